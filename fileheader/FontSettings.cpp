// The display font settings the main view takes at its start: the second one
// from language text 10 ("face, second face, size, size, ..."), so that every
// UI language brings its own fonts; the first one fixed.
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "fileheader/FileHeaderEx.h"

namespace {

constexpr int kFontTextId = 10;
constexpr int kSizes = 10;

}  // namespace

bool LoadFontSettings(AppSettingsRecord& record) {
    kx::FillFontSettings(record, GetText(kFontTextId));
    return true;
}

void kx::FillFontSettings(AppSettingsRecord& record, const std::wstring& text) {
    kx::CHeaderTokens tokens(text);
    FontSetting& second = record.SecondFont;
    second.FaceName = kx::RemoveHeaderQuotes(tokens.Next());
    second.SecondFaceName = kx::RemoveHeaderQuotes(tokens.Next());
    second.Value[0] = 0;
    // The list ends at the value with no separator after it; a list ending in a
    // separator gives one more size of 0.
    for (int k = 1; k <= kSizes; ++k) {
        second.Value[static_cast<size_t>(k)] = kx::HeaderInt(kx::RemoveHeaderQuotes(tokens.Next()));
        if (!tokens.SeparatorAfter()) break;
    }
    FontSetting& first = record.FirstFont;
    first.FaceName = L"Segoe UI";
    first.SecondFaceName = L"Consolas";
    static constexpr int32_t kFixed[9] = {0, 10, 11, 12, 14, 16, 20, 30, 40};
    for (size_t i = 0; i < 9; ++i) first.Value[i] = kFixed[i];
}
