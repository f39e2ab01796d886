/*
 * Turns a tab's two cursor positions, kept as sample indexes, into the texts of a window's six
 * panel lines or of one cursor. Draw takes each line's value and kind; FormatCursorValue settles
 * the time mode, then either writes sample numbers or picks the start time that FormatTimeTextFrom
 * counts from. Tabs, settings and text sets are asked of the host again on each call, so the
 * object keeps only the host pointer and the six values last drawn.
 */
#include "waveform/cursors/CursorInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "connections/tmpfiles/TimeBase.h"
#include "core/hub/HubDefaults.h"
#include "core/values/IntervalMath.h"
#include "core/values/TimeText.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"

using namespace kx;

namespace kx {

// External sampling is tested first, so it wins when both flags are 2. Without a record the result
// is 0, a valid-looking index.
int EffectiveSamplingIndex(const CSettingParam& settings) {
    const stDeviceSetting* r = settings.GetRecord();
    if (!r) return 0;
    if (r->externalSampling == 2) return 36;
    if (r->dualSampling == 2) return r->dualSamplingIndex;
    return settings.GetSamplingIndex();
}

}  // namespace kx

namespace {

// Line number -> text kind: A time, A sub-second, B time, B sub-second, span, frequency.
constexpr int kLineKinds[6] = {1, 3, 1, 3, 2, 4};

std::wstring Digits3(int64_t v) {
    wchar_t buffer[8];
    std::swprintf(buffer, 8, L"%03d", static_cast<int>(v));
    return buffer;
}

}  // namespace

int CCursorInfo::GetLineKind(int line) {
    return line >= 0 && line < 6 ? kLineKinds[line] : 0;
}

// The last two lines share the signed span: A at 100 and B at 350 give 250, swapped they give
// -250.
int64_t CCursorInfo::GetLineValue(int line, const CTabEx& tab) const {
    switch (line) {
        case 0:
        case 1:
            return tab.GetCursorA();
        case 2:
        case 3:
            return tab.GetCursorB();
        case 4:
        case 5:
            return tab.GetCursorB() - tab.GetCursorA();
        default:
            return 0;
    }
}

wchar_t CCursorInfo::DecimalMark() const {
    static const wchar_t kMarks[] = L"N.,;\tM";
    const int code = m_host ? m_host->GetDecimalMark() : 1;
    return code >= 0 && code <= 5 ? kMarks[code] : L'.';
}

// Only mode 2 is looked up. A missing tab leaves it at 2, which the formatting treats as absolute
// because it tests only for relative and sample numbers. A live tab stored as sample numbers turns
// absolute, but a caller passing kTimePoints itself still gets numbers.
int CCursorInfo::ResolveMode(int window, int tab, int mode) {
    if (mode != 2) return mode;
    const CTabEx* t = m_host ? m_host->GetTab(window, tab) : nullptr;
    int stored = m_host ? m_host->GetStoredTimeAxisMode(window, tab) : 2;
    if (!t) return 2;
    if (stored == 2) stored = kTimeAbsolute;
    if (IsLiveTabType(t->GetTabType()) && stored == kTimePoints) stored = kTimeAbsolute;
    return stored;
}

std::wstring CCursorInfo::FormatCursorValue(int window, int tab, int kind, int64_t value,
                                            const CSettingParam& settings, int mode) {
    mode = ResolveMode(window, tab, mode);
    const stDeviceSetting* r = settings.GetRecord();
    const bool external = r && r->externalSampling == 2;
    if (external || EffectiveSamplingIndex(settings) == 36 || mode == kTimePoints) {
        // Nine blanks and ten digits make 19 characters, the length at which an absolute kind 1
        // text is cut: 1234 becomes nine blanks and 0000001234. Kinds 3 and 4 need a sampling
        // interval, so they are blanked to the same width.
        if (kind == 1 || kind == 2) {
            wchar_t buffer[40];
            std::swprintf(buffer, 40, L"         %010lld", static_cast<long long>(value));
            return buffer;
        }
        if (kind == 3 || kind == 4) return std::wstring(19, L' ');
        return L"";
    }
    // A live tab's records have no start time before a recording stamps one: its samples count back
    // from its newest record's time, as its time axis does.
    const CTabEx* t = m_host ? m_host->GetTab(window, tab) : nullptr;
    if (t && IsLiveTabType(t->GetTabType()) && mode != kTimeRelative)
        return FormatTimeTextFrom(kind, value, settings, mode, LiveDataStart(*t, settings));
    return FormatTimeText(kind, value, settings, mode);
}

int64_t CCursorInfo::LiveDataStart(const CTabEx& tab, const CSettingParam& settings) {
    const stDeviceSetting* r = settings.GetRecord();
    const int current = std::clamp(tab.GetCurrentChannel(), 0, static_cast<int>(tab.dataCount.size()) - 1);
    const int64_t newest = tab.dataCount.empty() ? 0 : tab.dataCount[static_cast<size_t>(current)];
    const auto [device, known] = tab.GetDeviceTime();
    // The device time counts only when flagged as known and above 0; otherwise the local clock
    // stands in, and the result then depends on the moment of the call.
    const int64_t end = known != 0 && device > 0 ? device : static_cast<int64_t>(GetLocalFileTime().value);
    return end - IntervalSpan(EffectiveSamplingIndex(settings), newest, r ? r->triggerPosition : 0, 0);
}

std::wstring CCursorInfo::FormatTimeText(int kind, int64_t value, const CSettingParam& settings,
                                         int mode) const {
    int64_t start = settings.GetStartTimeEx(0, 1);
    // This shift reaches only kind 3: relative kind 1 counts from the trigger position, and kinds
    // 2 and 4 use no start at all.
    if (mode == kTimeRelative) start -= settings.GetStartTimeEx(1, 1);
    return FormatTimeTextFrom(kind, value, settings, mode, start);
}

std::wstring CCursorInfo::FormatTimeTextFrom(int kind, int64_t value, const CSettingParam& settings, int mode,
                                             int64_t start) const {
    const stDeviceSetting* r = settings.GetRecord();
    if (!r) return L"";
    const int row = EffectiveSamplingIndex(settings);
    const int64_t interval = IntervalTime(row);  // microseconds
    const int64_t first = r->triggerPosition;
    const wchar_t mark = DecimalMark();
    switch (kind) {
        case 1: {
            if (mode == kTimeRelative) {
                // Microseconds times 10 give the 100-ns units of stFileTime: an interval of 1000
                // and 50 samples past the trigger make 500000 units, or 50 ms.
                const int64_t elapsed = interval * (value - first) * 10;
                return FormatElapsedDays(L"", stFileTime{static_cast<uint64_t>(elapsed)});
            }
            const int64_t t = IntervalSpan(row, value, first, start);
            std::wstring text =
                FormatDateTimeBySetting(FieldsOfFileTime(stFileTime{static_cast<uint64_t>(t)}));
            // The second remainder keeps the fraction within 0 to 9999999 for a negative t as
            // well, since % keeps the sign: -1 gives 9999999. Of 1234567, the digits 123 and 456
            // are written and the last one is dropped.
            const int64_t rest = ((t % 10000000) + 10000000) % 10000000;
            text += mark;
            text += Digits3(rest / 10000) + L" " + Digits3(rest / 10 % 1000);
            // A date text of 19 characters pushes the mark and fraction out; kind 3 supplies them
            // as its last 8 characters, such as ".123 456".
            return text.substr(0, 19);
        }
        case 3: {
            const int64_t t = IntervalSpan(row, value, first, start);
            const stSystemTime s = FieldsOfFileTime(stFileTime{static_cast<uint64_t>(t)});
            const int64_t rest = ((t % 10000000) + 10000000) % 10000000;
            wchar_t buffer[64];
            std::swprintf(buffer,
                          64,
                          L"%04d-%02d-%02d %02d:%02d:%02d%lc%03d %03d",
                          s.year,
                          s.month,
                          s.day,
                          s.hour,
                          s.minute,
                          s.second,
                          static_cast<wint_t>(mark),
                          static_cast<int>(rest / 10000),
                          static_cast<int>(rest / 10 % 1000));
            const std::wstring text = buffer;
            return text.size() > 8 ? text.substr(text.size() - 8) : text;
        }
        case 2:
            return FormatElapsedMicros(interval * value);
        case 4: {
            // The rate of the span (microseconds; 0 gives 0 Hz, the sign is dropped).
            std::wstring text = FormatRateText(static_cast<double>(interval * value), L"%16lf Hz");
            if (m_host && m_host->GetDecimalMark() == 2)
                for (wchar_t& c : text)
                    if (c == L'.') c = L',';
            return text;
        }
        default:
            return L"";
    }
}

// A failed check returns 0 before any line is touched, leaving the earlier texts and stored values
// in place. Passing mode 2 makes the lines follow the tab's own time-axis mode.
int CCursorInfo::Draw(int window) {
    if (window < 0 || window > 3 || !m_host) return 0;
    CTextEx* texts = m_host->GetChannelInfoTexts(window);
    CTabEx* tab = m_host->GetTab(window, -1);
    if (!texts || !tab || !tab->IsInRange(tab->GetCurrentChannel())) return 0;
    CSettingParam* settings = m_host->GetSettings(tab->GetChannelDevice(-1));
    if (!settings) return 0;
    for (int line = 0; line < 6; ++line) {
        const int64_t value = GetLineValue(line, *tab);
        m_values[static_cast<size_t>(line)] = value;
        texts->SetText(line, FormatCursorValue(window, -1, GetLineKind(line), value, *settings, 2));
    }
    return 1;
}

// Cursor 1 is A and any other number is B. The mode is forced to absolute whatever the tab shows,
// and the date text is joined to its fraction. Under external sampling the result is the sample
// number followed by 19 blanks.
std::wstring CCursorInfo::FormatCursorText(int cursor, int window, int tab) {
    if (window < 0 || window > 3 || !m_host || !m_host->GetChannelInfoTexts(window)) return L"";
    CTabEx* t = m_host->GetTab(window, tab);
    if (!t || !t->IsInRange(t->GetCurrentChannel())) return L"";
    CSettingParam* settings = m_host->GetSettings(t->GetChannelDevice(-1));
    if (!settings) return L"";
    const int64_t value = cursor == 1 ? t->GetCursorA() : t->GetCursorB();
    return FormatCursorValue(window, tab, 1, value, *settings, kTimeAbsolute) +
           FormatCursorValue(window, tab, 3, value, *settings, kTimeAbsolute);
}
