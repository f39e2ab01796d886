// Keys of the application settings file and of the condition files' logger,
// view-state, calculated-channel and dual-sampling sections. Their targets
// (the application record, the saved entry, the calculated-channel list) are
// filled by the settings-persistence readers; a key whose target is not
// attached changes nothing.
#include "fileheader/FileHeaderEx.h"

bool CFileHeaderEx::ReadConditionKey(std::wstring_view, int32_t) {
    return true;
}
