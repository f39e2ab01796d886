// The application settings file "IniFile.cnd", the condition files of the
// saved loggers and the group files: their writers (in the header line
// syntax) and the hub's reach to them. The hub saves every file by writing
// a new file beside the old one and replacing it only when the write is
// complete (kx::WriteFileReplacing).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "core/hub/SettingsFileFormat.h"
#include "fileheader/HeaderEnvironment.h"

class CFileHeaderEx;
class CSettingParam;

namespace kx {

// A group tab as the settings file writes it.
struct GroupTabState {
    int32_t window = 0;
    int32_t tab = 0;
    int32_t kind = 8;                      // tab kind 8, 9 or 10
    int32_t displayValue = 1;              // the tab's window display value
    CSettingParam* settings = nullptr;     // settings of the group tab's logger; none: no file
    stDeviceEntry entry;                   // TabSort, TimeDiv, TimeDivLine and the view state
    std::vector<stGroupChannel> channels;  // the tab's channels, of every kind
    // The tab's channel records as its calculation sections read them (calculated channels).
    std::vector<stHeaderTabChannel> calcChannels;
};

// What the writers ask of the running program (master table, main view).
// Empty functions: no master table, no view (every logger counts as known).
struct SettingsWriteContext {
    std::function<bool(const std::wstring& identity)> isSlotKnown;
    std::function<int(int slot)> parentSlot;
    std::vector<GroupTabState> groupTabs;
};

}  // namespace kx

// "IniFile.cnd" of the record at path (group files beside it in iniFolder);
// 1 on success, 0 when the file could not be opened or written.
int WriteSettingsFile(const std::wstring& path, AppSettingsRecord& record, const std::wstring& iniFolder,
                      const kx::SettingsWriteContext& context = {});
// The condition file of one entry: the logger's settings sections (with
// settings), "$Device", "$$Excel", "$$FFT", the view state, the calculated
// channels and "$DualSampling". 0 when opening fails, 1 otherwise (also
// when the entry's logger has no tab and nothing was written).
int WriteDeviceConditionFile(const std::wstring& path, stDeviceEntry& entry, CSettingParam* settings);
// The content of a group file into an open header object.
void WriteGroupSection(CFileHeaderEx& header, const std::wstring& path, const kx::GroupTabState& group);
// "$Device" and "$$Excel" of an entry, then the tab's "$$FFT" and "$$AppParam".
void WriteDeviceSection(CFileHeaderEx& header, stDeviceEntry& entry, CSettingParam* settings, int tabKind);
// "$$AppParam", "$$StretchParam", "$$EditScaleParam" of a view state; 1 when written.
int WriteAppParamSection(CFileHeaderEx& header, stEntryView& view, bool groupTab, bool hasSettings);

namespace kx {

// The hub's file format: the writers above and the reading frame.
std::shared_ptr<ISettingsFileFormat> CreateHeaderSettingsFileFormat();

}  // namespace kx
