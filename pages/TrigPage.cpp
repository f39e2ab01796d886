/*
 * Shows and edits the start and stop trigger conditions of a unit, with the pre-trigger and repeat
 * settings that go with them. Index 0 is the start condition and index 1 the stop condition
 * throughout. FillPage reads the repeat state first, then each condition into m_source and
 * m_nCombination, and shows the controls that belong to the condition's source. A change by the
 * user enters through OnCommand, which updates the member copy and sends it through CSlaveCommand,
 * often followed by a refill of the page. Free helpers turn dates, times and sample counts into
 * text and back, per-model tables decide which choices exist, and CreateTrigMenu picks the page
 * class for a model.
 */
#include "pages/TrigPage.h"

#include <cstdio>
#include <cwchar>
#include <vector>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/values/TimeText.h"
#include "pages/OutputSignals.h"
#include "pages/TrigPageParts.h"
#include "pages/TrigTimers.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace trigpage;

namespace {

using TK = PageControlKind;

// Pairs of control id and text id. The start and stop sides share the weekday, date repeat and
// date field texts, so a new caption needs an entry for each side. The {0, 0} pair stays last.
constexpr stControlText kTrigTexts[] = {
    {IDC_TRIG_START_GROUP, 319},         {IDC_TRIG_STOP_GROUP, 320},
    {IDC_TRIG_START_SOURCE_LABEL, 321},  {IDC_TRIG_STOP_SOURCE_LABEL, 322},
    {IDC_TRIG_START_SUN_LABEL, 326},     {IDC_TRIG_STOP_SUN_LABEL, 326},
    {IDC_TRIG_START_MON_LABEL, 327},     {IDC_TRIG_STOP_MON_LABEL, 327},
    {IDC_TRIG_START_TUE_LABEL, 328},     {IDC_TRIG_STOP_TUE_LABEL, 328},
    {IDC_TRIG_START_WED_LABEL, 329},     {IDC_TRIG_STOP_WED_LABEL, 329},
    {IDC_TRIG_START_THU_LABEL, 330},     {IDC_TRIG_STOP_THU_LABEL, 330},
    {IDC_TRIG_START_FRI_LABEL, 331},     {IDC_TRIG_STOP_FRI_LABEL, 331},
    {IDC_TRIG_START_SAT_LABEL, 332},     {IDC_TRIG_STOP_SAT_LABEL, 332},
    {IDC_TRIG_PRET_LABEL, 334},          {IDC_TRIG_REPEAT_LABEL, 336},
    {IDC_TRIG_REPTIME_LABEL, 337},       {IDC_TRIG_PRET_MODE_LABEL, 1799},
    {IDC_TRIG_REPMODE_LABEL, 1798},      {IDC_TRIG_START_DATEREP_LABEL, 1797},
    {IDC_TRIG_STOP_DATEREP_LABEL, 1797}, {IDC_TRIG_START_YEAR_CAPTION, 426},
    {IDC_TRIG_STOP_YEAR_CAPTION, 426},   {IDC_TRIG_START_MONTH_CAPTION, 427},
    {IDC_TRIG_STOP_MONTH_CAPTION, 427},  {IDC_TRIG_START_DAY_CAPTION, 428},
    {IDC_TRIG_STOP_DAY_CAPTION, 428},    {IDC_TRIG_START_HOUR_CAPTION, 1974},
    {IDC_TRIG_STOP_HOUR_CAPTION, 1974},  {IDC_TRIG_START_MINUTE_CAPTION, 430},
    {IDC_TRIG_STOP_MINUTE_CAPTION, 430}, {IDC_TRIG_START_SECOND_CAPTION, 431},
    {IDC_TRIG_STOP_SECOND_CAPTION, 431}, {0, 0}};

// ---------------------------------------------------------------- per-model tables

struct ModelCodes {
    int model;
    CodeList codes;
};

// Source codes as ShowSourceRow uses them: 1 off, 2 level, 3 date, 4 alarm, 5 external, 6 weekly,
// 7 elapsed time. The list functions below pass the length of an array as a literal count, so
// adding a code means changing the count there too.
constexpr int kSourcesHovra[] = {1, 2, 5, 7};
constexpr int kSourcesAll[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kCombinations[] = {1, 2, 3, 4};
constexpr int kAlarms10[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kAlarms4[] = {1, 2, 3, 4};
constexpr int kAlarms4Wl[] = {1, 2, 3, 4, 11};
constexpr int kAlarms4WlRt[] = {1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int kRepeats[] = {1, 2};

// The Hovra test comes first because the range test below would otherwise be free to give that
// model the full list. The range test also relies on the model constants from kModelArvex to
// kModelFenzu holding no model that lacks these sources.
CodeList SourceList(int model) {
    if (model == kModelHovra) return {kSourcesHovra, 4};
    if (model >= kModelArvex && model <= kModelFenzu) return {kSourcesAll, 7};
    return {};
}

CodeList CombinationList(int model) {
    return model >= kModelArvex && model <= kModelFenzu ? CodeList{kCombinations, 4} : CodeList{};
}

// An empty list has a meaning of its own: FillAlarmCombo disables the alarm combo for a model that
// gets one. kModelHovra falls to the default, in step with its source list, which has no alarm
// source (4).
CodeList AlarmTargetList(int model) {
    switch (model) {
        case kModelKelmar:
            return {kAlarms10, 10};
        case kModelArvex:
        case kModelDulvo:
        case kModelIstel:
        case kModelJorvan:
        case kModelLumsar:
        case kModelFenzu:
            return {kAlarms4, 4};
        case kModelBortz:
        case kModelCimra:
            return {kAlarms4Wl, 5};
        case kModelErmak:
            return {kAlarms4WlRt, 14};
        default:
            return {};
    }
}

// Agrees with SourceList, where the Hovra list has no weekly source (6). FillWeekly uses this to
// disable the day boxes, so the two must change together.
bool HasWeekly(int model) {
    return model >= kModelArvex && model <= kModelFenzu && model != kModelHovra;
}
bool HasDateEntry(int model) {
    return model >= kModelArvex && model <= kModelFenzu;
}
// Models whose repeat time is shown and read. For the others ReadRepeatInputs reports 0 seconds
// without looking at the edit.
bool HasRepeatTime(int model) {
    return model == kModelHovra || model == kModelKelmar || model == kModelIstel || model == kModelJorvan;
}
// The pre-trigger range in the logger's units; false for a model without one.
bool PreTriggerRange(int model, int64_t& low, int64_t& high) {
    // low is set before the switch, so it is written even when the result is false; high is
    // written only with true. Callers therefore start both at 0.
    low = 0;
    switch (model) {
        case kModelKelmar:
            // The limits apply to the value after ConvertPreTrigger(count, 1), not to the number
            // the user typed, which may be in seconds or another unit. ApplyPreTrigger checks the
            // data points as a second limit.
            high = 2000000;
            return true;
        case kModelHovra:
            high = 10;
            return true;
        case kModelIstel:
        case kModelJorvan:
            high = 4000000;
            return true;
        default:
            return false;
    }
}

// Adds the controls that exist once per condition, then those the whole page shares. istelFields
// adds the date repeat combo and the six separate date fields with their spins and captions, which
// only the IDD_TRIG_MENU template carries.
void AddGroupControls(std::vector<stPageControl>& c, bool istelFields) {
    for (int index = 0; index < 2; ++index) {
        c.push_back({kSourceCombo[index], TK::ComboBox, 9});
        c.push_back({kCombCombo[index], TK::ComboBox, 9});
        c.push_back({kLevelButton[index], TK::Button, 9});
        c.push_back({kAlarmCombo[index], TK::ComboBox, 9});
        c.push_back({kDatePicker[index], TK::Edit, 9});
        c.push_back({kTimePicker[index], TK::Edit, 9});
        c.push_back({kWeekTime[index], TK::Edit, 9});
        c.push_back({kElapsed[index], TK::Edit, 9});
        for (int day = 0; day < 7; ++day) {
            // The weekday texts are consecutive: 326 is Sunday and 326 + 6 = 332 Saturday, the
            // same ids as in kTrigTexts. The check box ids must run on in the same day order from
            // kFirstDay.
            c.push_back({kDayCaptions[index][day], TK::Static, 326 + day});
            c.push_back({kFirstDay[index] + day, TK::CheckBox, 9});
        }
        if (istelFields) {
            // Works only while the stop label's id directly follows the start label's id in the id
            // header.
            c.push_back({IDC_TRIG_START_DATEREP_LABEL + index, TK::Static, 1797});
            c.push_back({kDateRepeat[index], TK::ComboBox, 9});
            for (int field = 0; field < 6; ++field) {
                c.push_back({kFieldIds[index][field], TK::Edit, 9});
                c.push_back({kFieldSpins[index][field], TK::Spin, 9});
                c.push_back({kFieldCaptions[index][field], TK::Static, 9});
            }
        }
    }
    c.insert(c.end(),
             {{1556, TK::Button, 319},
              {1043, TK::Button, 320},
              {1563, TK::Static, 321},
              {1564, TK::Static, 322},
              {IDC_TRIG_PRET_LABEL, TK::Static, 334},
              {IDC_TRIG_PRET, TK::Edit, 9},
              {IDC_TRIG_PRET_UNIT, TK::ComboBox, 9},
              {IDC_TRIG_PRET_RANGE, TK::Static, 9},
              {IDC_TRIG_REPEAT_LABEL, TK::Static, 336},
              {IDC_TRIG_REPEAT, TK::ComboBox, 9},
              {IDC_TRIG_REPTIME_LABEL, TK::Static, 337},
              {IDC_TRIG_REPTIME, TK::Edit, 9},
              {IDC_TRIG_REPMODE_LABEL, TK::Static, 1798},
              {IDC_TRIG_REPMODE, TK::ComboBox, 9},
              {IDC_TRIG_MARK_1, TK::Static, 9},
              {IDC_TRIG_MARK_2, TK::Static, 9},
              {IDC_TRIG_MARK_3, TK::Static, 9},
              {IDC_TRIG_MARK_L, TK::Static, 9},
              {kPageSelectorId, TK::ComboBox, 9},
              {kPageIdOk, TK::Button, 9}});
}

// The caller has to keep the returned vector alive and unchanged, since a PageTemplate holds a
// bare pointer to its elements. An id that is neither of the two tested gets the dual sampling
// controls.
std::vector<stPageControl> MakeTrigControls(int templateId) {
    std::vector<stPageControl> c;
    AddGroupControls(c, templateId == IDD_TRIG_MENU);
    if (templateId == IDD_TRIG_MENU) {
        c.insert(c.end(),
                 {{IDC_TRIG_PRET_MODE_LABEL, TK::Static, 1799},
                  {IDC_TRIG_PRET_MODE, TK::ComboBox, 9},
                  {IDC_TRIG_MARK_4, TK::Static, 9}});
    } else if (templateId == IDD_TRIG_MENU_HOVRA) {
        c.insert(c.end(),
                 {{IDC_TRIG_PRET_MODE_LABEL, TK::Static, 1799},
                  {IDC_TRIG_PRET_MODE, TK::ComboBox, 9},
                  {IDC_TRIG_TIMER_GROUP_START, TK::Button, 319},
                  {IDC_TRIG_TIMER_GROUP_STOP, TK::Button, 320},
                  {IDC_TRIG_TIMER_MODE_LABEL, TK::Static, 338},
                  {IDC_TRIG_TIMER_MODE, TK::ComboBox, 9},
                  {IDC_TRIG_TIMER_START_DATE, TK::Edit, 9},
                  {IDC_TRIG_TIMER_START_TIME, TK::Edit, 9},
                  {IDC_TRIG_TIMER_STOP_DATE, TK::Edit, 9},
                  {IDC_TRIG_TIMER_STOP_TIME, TK::Edit, 9},
                  {IDC_TRIG_TIMER_START_MIN, TK::Edit, 9},
                  {IDC_TRIG_TIMER_STOP_MIN, TK::Edit, 9}});
    } else {
        c.insert(c.end(),
                 {{IDC_TRIG_TIMER_GROUP_START, TK::Button, 319},
                  {IDC_TRIG_TIMER_GROUP_STOP, TK::Button, 320},
                  {IDC_TRIG_DUALS_EVENT_GROUP, TK::Button, 1901},
                  {IDC_TRIG_DUALS_TIMER_GROUP, TK::Button, 1902},
                  {IDC_TRIG_DUALS_START, TK::ComboBox, 9},
                  {IDC_TRIG_DUALS_STOP, TK::ComboBox, 9},
                  {IDC_TRIG_TIMER_START_TIME, TK::Edit, 9},
                  {IDC_TRIG_TIMER_STOP_TIME, TK::Edit, 9},
                  {IDC_TRIG_DUALS_REPEAT, TK::ComboBox, 9},
                  {IDC_TRIG_DUALS_REPEAT_LABEL, TK::Static, 336},
                  {IDC_TRIG_DUALS_DATE_LABEL_1, TK::Static, 311},
                  {IDC_TRIG_DUALS_DATE_LABEL_2, TK::Static, 311}});
    }
    return c;
}

// Without a hub or a loaded language the code is 2, which GetDatePickerFormat turns into
// MM/dd/yyyy.
int LanguageCode(CDataEx* hub) {
    return hub != nullptr && hub->GetLanguage() != nullptr ? g_nLanguageType.load() : 2;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

const PageTemplate& TrigPageTemplate(int templateId) {
    // The three vectors come before the page table because the table stores their data() pointers
    // and sizes. All are static and never altered afterwards, so the pointers and the returned
    // reference stay valid for the rest of the run.
    static const std::vector<stPageControl> base = MakeTrigControls(IDD_TRIG_MENU);
    static const std::vector<stPageControl> hovra = MakeTrigControls(IDD_TRIG_MENU_HOVRA);
    static const std::vector<stPageControl> duals = MakeTrigControls(IDD_TRIG_MENU_DUALS);
    static const PageTemplate pages[] = {{IDD_TRIG_MENU, base.data(), static_cast<int>(base.size())},
                                         {IDD_TRIG_MENU_HOVRA, hovra.data(), static_cast<int>(hovra.size())},
                                         {IDD_TRIG_MENU_DUALS, duals.data(), static_cast<int>(duals.size())}};
    for (const PageTemplate& page : pages)
        if (page.templateId == templateId) return page;
    // An unknown template id gets the IDD_TRIG_MENU page, so the caller has a template in every
    // case.
    return pages[0];
}

// Entry 0 is the fallback for codes outside 1 to 8, the other entries are indexed by the language
// code itself. Code 4 gives dd.MM.yyyy, code 5 yyyy/MM/dd, code 9 the fallback MM/dd/yyyy. A new
// language needs both an entry and a higher limit in the test below. FormatPickerDate and
// ParsePickerDate understand just the parts yyyy, MM and dd.
const wchar_t* GetDatePickerFormat(int languageCode) {
    static const wchar_t* const kFormats[] = {L"MM/dd/yyyy",
                                              L"yyyy-MM-dd",
                                              L"MM/dd/yyyy",
                                              L"dd/MM/yyyy",
                                              L"dd.MM.yyyy",
                                              L"yyyy/MM/dd",
                                              L"yyyy-MM-dd",
                                              L"MM/dd/yyyy",
                                              L"dd.MM.yyyy"};
    return languageCode >= 1 && languageCode <= 8 ? kFormats[languageCode] : kFormats[0];
}

// Walks the format once: a yyyy, MM or dd part is replaced by the zero-padded number, any other
// character is copied. With dd.MM.yyyy, 5 March 2024 becomes 05.03.2024. The eight-character
// buffer suffices because a 16-bit number has at most five digits.
std::wstring FormatPickerDate(const wchar_t* format, const stSystemTime& date) {
    std::wstring text;
    for (const wchar_t* f = format; *f != 0;) {
        wchar_t part[8];
        if (std::wcsncmp(f, L"yyyy", 4) == 0) {
            std::swprintf(part, 8, L"%04u", static_cast<unsigned>(date.year));
            f += 4;
        } else if (std::wcsncmp(f, L"MM", 2) == 0) {
            std::swprintf(part, 8, L"%02u", static_cast<unsigned>(date.month));
            f += 2;
        } else if (std::wcsncmp(f, L"dd", 2) == 0) {
            std::swprintf(part, 8, L"%02u", static_cast<unsigned>(date.day));
            f += 2;
        } else {
            part[0] = *f++;
            part[1] = 0;
        }
        text += part;
    }
    return text;
}

// Reads a date in the given format's order and changates nothing on failure: date is written only
// at the very end. Its time of day is kept on success, which lets ReadDateControls parse date and
// time into the same structure one after the other.
bool ParsePickerDate(const wchar_t* format, const std::wstring& text, stSystemTime& date) {
    // The three numbers in the format's order; any single non-digit separates them.
    int fields[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    while (count < 3 && i < text.size()) {
        // Each number must start with a digit, so an empty text, a sign or two separators in a row
        // are refused.
        if (text[i] < L'0' || text[i] > L'9') return false;
        int value = 0;
        int digits = 0;
        // The limit of five digits keeps value far below the range of int however long the text
        // is.
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9' && digits < 5) {
            value = value * 10 + (text[i++] - L'0');
            ++digits;
        }
        fields[count++] = value;
        if (i < text.size()) ++i;
    }
    // Fewer than three numbers, or more than one character behind the third, make the text
    // invalid.
    if (count != 3 || i < text.size()) return false;
    const wchar_t* y = std::wcsstr(format, L"yyyy");
    const wchar_t* m = std::wcsstr(format, L"MM");
    const wchar_t* d = std::wcsstr(format, L"dd");
    // Counts how many of the three parts start before p, which is the position of that part among
    // the numbers. In dd.MM.yyyy the parts start at 0, 3 and 6, so the day gets fields[0], the
    // month fields[1] and the year fields[2]. This needs all three parts to be present in the
    // format.
    const auto order = [&](const wchar_t* p) { return static_cast<int>((p > y) + (p > m) + (p > d)); };
    stSystemTime st = date;
    st.year = static_cast<uint16_t>(fields[order(y)]);
    st.month = static_cast<uint16_t>(fields[order(m)]);
    st.day = static_cast<uint16_t>(fields[order(d)]);
    stFileTime check;
    // The conversion is used only as a check of the date; its result is dropped. Because st is a
    // copy, a refusal leaves the caller's date as it was.
    if (!SystemTimeToFileTimeKx(st, check)) return false;
    date = st;
    return true;
}

std::wstring FormatPickerTime(const stSystemTime& time) {
    wchar_t text[16];
    std::swprintf(text,
                  16,
                  L"%02u:%02u:%02u",
                  static_cast<unsigned>(time.hour),
                  static_cast<unsigned>(time.minute),
                  static_cast<unsigned>(time.second));
    return text;
}

// Accepts hours, minutes and seconds with or without leading zeros, and touches neither the date
// nor, on failure, the time. The extra %lc catches trailing text: 12:30:15 converts three items,
// 12:30:15x four and is refused. A negative number wraps to a large unsigned value and fails the
// range test.
bool ParsePickerTime(const std::wstring& text, stSystemTime& time) {
    unsigned h = 0, m = 0, s = 0;
    wchar_t rest = 0;
    if (std::swscanf(text.c_str(), L"%u:%u:%u%lc", &h, &m, &s, &rest) != 3) return false;
    if (h > 23 || m > 59 || s > 59) return false;
    time.hour = static_cast<uint16_t>(h);
    time.minute = static_cast<uint16_t>(m);
    time.second = static_cast<uint16_t>(s);
    return true;
}

namespace {
// Seconds per sample of a unit: 1 s, 1e-3, 1e-6.
constexpr double kUnitSeconds[4] = {0.0, 1.0, 1e-3, 1e-6};
}  // namespace

// Units are 0 samples, 1 s, 2 ms, 3 µs. With a step of 0.1 s, 25 samples show as 2 in unit 1 and
// as 2500 in unit 2. A unit outside 1 to 3, or a sampling index without a positive step, shows the
// plain sample count.
std::wstring FormatPointsInUnit(int unit, int64_t count, int samplingIndex) {
    const double step = OutputSamplingStep(samplingIndex);
    int64_t shown = count;
    if (unit >= 1 && unit <= 3 && step > 0) {
        // Whole units, truncated; the small margin keeps 3 x 0.1 s from showing as 0.29999.
        shown = static_cast<int64_t>(static_cast<double>(count) * step / kUnitSeconds[unit] + 1e-9);
    }
    return std::to_wstring(shown);
}

// The reverse of FormatPointsInUnit, for whole numbers with optional spaces behind them: 1.5 is
// refused because reading stops at the point. With a step of 0.1 s, 2 in unit 1 gives 20 samples.
// Negative numbers pass here, so the range check is the caller's task; count is left alone on
// failure.
bool ParsePointsInUnit(const std::wstring& text, int unit, int samplingIndex, int64_t& count) {
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return false;
    while (*end == L' ') ++end;
    if (*end != 0) return false;
    if (unit < 1 || unit > 3) {
        count = value;
        return true;
    }
    const double step = OutputSamplingStep(samplingIndex);
    // A time cannot be turned into samples without a step. FormatPointsInUnit falls back to the
    // plain count in this case, whereas here the text is refused.
    if (step <= 0) return false;
    const double samples = static_cast<double>(value) * kUnitSeconds[unit] / step;
    // Converting a double outside the range of int64_t is undefined behaviour, so such values are
    // refused before the cast.
    if (samples > 9.0e18 || samples < -9.0e18) return false;
    // The cast truncates toward zero, and the margin makes up for rounding in the division. 300 ms
    // at 0.1 s per sample comes out as 2.9999999999999996 and would give 2 samples without it. The
    // sign of the margin follows the value so that negative numbers are treated alike.
    count = static_cast<int64_t>(samples + (samples >= 0 ? 1e-6 : -1e-6));
    return true;
}

// One unit choice for the whole program run, shared by every page that calls this and kept after a
// page closes. It is returned by reference because OnCommand and FillPreTrigger assign to it. 0
// means samples, 1 to 3 the time units of kUnitSeconds.
int& PreTriggerUnitIndex() {
    static int unit = 0;
    return unit;
}

// Gives 0 for an index or field out of range. Fields count from 0 for the year to 5 for the
// second.
int IstelDateFieldId(int index, int field) {
    return index >= 0 && index < 2 && field >= 0 && field < 6 ? kFieldIds[index][field] : 0;
}

// Bit n stands for date field n, year as bit 0 up to second as bit 5. Each further repeat code
// closes one more field from the large end: code 3 gives 0x3C, binary 111100, so year and month
// are closed and day to second stay open.
int DateRepeatOpenFields(int code) {
    switch (code) {
        case 1:
            return 0x3F;  // ABS: year .. second
        case 2:
            return 0x3E;  // YEAR: month .. second
        case 3:
            return 0x3C;  // MON: day .. second
        case 4:
            return 0x38;  // DAY: hour .. second
        case 5:
            return 0x30;  // HOUR: minute, second
        default:
            return 0x20;  // MIN and any other: second
    }
}

// ---------------------------------------------------------------- the page

namespace {
constexpr int kPreTriggerModes[] = {1, 2};
constexpr int kDateRepeats[] = {1, 2, 3, 4, 5, 6};
}  // namespace

// Sets up the combo rows as small tables of functions: the codes offered, the present value and,
// for some, the write. The functions look at m_habits and the command when they are called, not
// here, so later changes to either take effect. They capture this, so the page must stay at its
// address while the rows are in use.
CDlgTrigMenu::CDlgTrigMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub, int templateId)
    : CDlgCommonMenu(templateId, view, controls, hub), m_items(*this) {
    m_nNextPage = kOwnCode;
    m_repeatModeRow = {IDC_TRIG_REPMODE,
                       &TriggerRepeatTable,
                       [this] {
                           return m_habits.repeatMode ? CodeList{kRepeats, 2} : CodeList{};
                       },
                       [this] {
                           // Without a command the value stays 0, which is not among the codes 1
                           // and 2 the row offers.
                           int mode = 0;
                           if (Command()) Command()->GetTrigRepeatMode(mode, 0);
                           return mode;
                       },
                       [this](int v) { return Command() ? Command()->PutTrigRepeatMode(v) : 0; },
                       false};
    m_preTriggerModeRow = {IDC_TRIG_PRET_MODE,
                           &PreTriggerTable,
                           [this] {
                               return m_habits.preTriggerMode ? CodeList{kPreTriggerModes, 2} : CodeList{};
                           },
                           [this] {
                               int mode = 0;
                               if (Command()) Command()->GetPreTriggerMode(mode, 0);
                               return mode;
                           },
                           [this](int v) { return Command() ? Command()->PutPreTriggerMode(v) : 0; },
                           false};
    // index is captured by value in the functions below, because they run long after the loop
    // variable is gone.
    for (int index = 0; index < 2; ++index)
        m_dateRepeatRows[index] = {
            kDateRepeat[index],
            &TriggerDateRepeatTable,
            [this] {
                return m_habits.dateFields ? CodeList{kDateRepeats, 6} : CodeList{};
            },
            [this, index] {
                int code = 0;
                if (Command()) Command()->GetTrigDateRepeat(index, code, 0);
                return code;
            },
            [this, index](int v) { return Command() ? Command()->PutTrigDateRepeat(index, v) : 0; },
            false};
    BuildConditionRows();
}

// The conditions' combos: the sources and alarm targets the logger offers, the level rule; the
// repeat switch. Each is written by the page's own apply.
void CDlgTrigMenu::BuildConditionRows() {
    // The rows carry no write function because source and alarm target are fields of one m_source
    // record that PutTrigSource sends whole. ApplySource and ApplyAlarmTarget change their field
    // and then send the record, while ApplyCombination sends the level rule by itself.
    for (int index = 0; index < 2; ++index) {
        m_sourceRows[index] = {kSourceCombo[index],
                               &TriggerSourceTable2,
                               [this, index] { return OfferedSources(index); },
                               [this, index] { return m_source[index].source; },
                               nullptr,
                               false,
                               {},
                               false};
        m_combinationRows[index] = {kCombCombo[index],
                                    &TriggerCombinationTable,
                                    [this] { return CombinationList(ModelId()); },
                                    [this, index] { return m_nCombination[index]; },
                                    nullptr};
        m_alarmRows[index] = {kAlarmCombo[index],
                              &AlarmTargetTable,
                              [this, index] { return OfferedAlarmTargets(index); },
                              [this, index] { return m_source[index].alarmTarget; },
                              nullptr,
                              false,
                              {},
                              false};
    }
    m_repeatRow = {IDC_TRIG_REPEAT,
                   &OffOnTable,
                   [] {
                       return CodeList{kRepeats, 2};
                   },
                   [this] { return m_nRepeat; },
                   nullptr,
                   false};
}

// Filters the model's sources through IsSourceOffered. The returned list points into
// m_offeredSources[index], so it is good only until the next call for the same condition. Each
// condition has its own vector, so filling one combo does not disturb the other's list.
CodeList CDlgTrigMenu::OfferedSources(int index) {
    std::vector<int>& offered = m_offeredSources[index];
    offered.clear();
    for (int code : SourceList(ModelId()))
        if (IsSourceOffered(code)) offered.push_back(code);
    return {offered.data(), static_cast<int>(offered.size())};
}

// Returns 0 and leaves the combo alone when the page's habits give the row no codes.
int CDlgTrigMenu::FillModeRow(const ComboRow& row) {
    if (row.codes().empty()) return 0;
    FillComboRow(*this, m_items, row);
    return 1;
}

// An empty code list means the page lacks this setting, so nothing is written even if a command
// for the control arrives.
int CDlgTrigMenu::ApplyModeRow(const ComboRow& row) {
    if (!Command() || row.codes().empty()) return 0;
    return ApplyComboRow(m_items, row);
}

int CDlgTrigMenu::ApplyDateRepeat(int index) {
    CSlaveCommand* command = Command();
    // The fallback code 0 makes a combo without a selection fail the test, so no date repeat is
    // written for it.
    if (!command || m_items.SelectedCode(kDateRepeat[index], 0) <= 0 || !m_habits.dateFields) return 0;
    ApplyModeRow(m_dateRepeatRows[index]);
    stTrigSource fresh;
    command->GetTrigSource(index, fresh, 1);
    UpdateDateFieldStates(index);
    RefreshDateRow(index);
    return 1;
}

// Releases the timers while the other members of the page still exist; leaving it to the member
// destructors would tie the moment to the order of declaration.
CDlgTrigMenu::~CDlgTrigMenu() {
    m_timers.reset();
}

int CDlgTrigMenu::SourceComboId(int index) {
    return kSourceCombo[index];
}

const wchar_t* CDlgTrigMenu::DateFormat() const {
    return GetDatePickerFormat(LanguageCode(Hub()));
}

int CDlgTrigMenu::ModelId() const {
    const CSettingParam* s = GetUnitSettings();
    return s ? s->GetModelId() : 0;
}

int CDlgTrigMenu::EffectiveSamplingIndex() const {
    const CSettingParam* s = GetUnitSettings();
    return s ? s->GetSamplingIndex() : 0;
}

// The record uses 2 for on. Without settings or a record the answer is no.
bool CDlgTrigMenu::ExternalSampling() const {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() && s->GetRecord()->externalSampling == 2;
}

// The 0 returned without a record also limits ApplyPreTrigger, which refuses values above the data
// points.
int CDlgTrigMenu::DataPoints() const {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? s->GetRecord()->dataPoints : 0;
}

// Title and captions are set even when there is no unit; the page then stops there and still
// reports 1. With a unit, the controls are placed before they are filled, and the page selector is
// locked if m_nNavigationLock asks for it.
int CDlgTrigMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(kOwnLabel, L"TRIG MENU"));
    SetControlTexts(kTrigTexts);
    if (!GetUnitSettings() || !GetUnitCommand()) return 1;
    LayoutControls();
    FillPage();
    if (m_nNavigationLock == 1) m_pControls->Enable(kPageSelectorId, false);
    FillPageSelector(kOwnCode);
    return 1;
}

namespace {

// The controls of each row marker: the first rows by condition group, the Istel date fields on
// the fourth.
constexpr int kRowOneIds[] = {
    IDC_TRIG_START_COMB,      IDC_TRIG_START_LEVELS,    IDC_TRIG_STOP_COMB,       IDC_TRIG_STOP_LEVELS,
    IDC_TRIG_START_ALARM,     IDC_TRIG_STOP_ALARM,      IDC_TRIG_START_SUN_LABEL, IDC_TRIG_START_MON_LABEL,
    IDC_TRIG_START_TUE_LABEL, IDC_TRIG_START_WED_LABEL, IDC_TRIG_START_THU_LABEL, IDC_TRIG_START_FRI_LABEL,
    IDC_TRIG_START_SAT_LABEL, IDC_TRIG_STOP_SUN_LABEL,  IDC_TRIG_STOP_MON_LABEL,  IDC_TRIG_STOP_TUE_LABEL,
    IDC_TRIG_STOP_WED_LABEL,  IDC_TRIG_STOP_THU_LABEL,  IDC_TRIG_STOP_FRI_LABEL,  IDC_TRIG_STOP_SAT_LABEL,
    IDC_TRIG_START_ELAPSED,   IDC_TRIG_STOP_ELAPSED};
constexpr int kDateRepeatIds[] = {
    IDC_TRIG_START_DATEREP_LABEL, IDC_TRIG_STOP_DATEREP_LABEL, IDC_TRIG_START_DATEREP, IDC_TRIG_STOP_DATEREP};
constexpr int kPickerIds[] = {
    IDC_TRIG_START_DATE, IDC_TRIG_START_TIME, IDC_TRIG_STOP_DATE, IDC_TRIG_STOP_TIME};
constexpr int kWeeklyTimeIds[] = {IDC_TRIG_START_WEEKTIME, IDC_TRIG_STOP_WEEKTIME};
constexpr int kFieldCaptionIds[] = {IDC_TRIG_START_YEAR_CAPTION,
                                    IDC_TRIG_START_MONTH_CAPTION,
                                    IDC_TRIG_START_DAY_CAPTION,
                                    IDC_TRIG_START_HOUR_CAPTION,
                                    IDC_TRIG_START_MINUTE_CAPTION,
                                    IDC_TRIG_START_SECOND_CAPTION,
                                    IDC_TRIG_STOP_YEAR_CAPTION,
                                    IDC_TRIG_STOP_MONTH_CAPTION,
                                    IDC_TRIG_STOP_DAY_CAPTION,
                                    IDC_TRIG_STOP_HOUR_CAPTION,
                                    IDC_TRIG_STOP_MINUTE_CAPTION,
                                    IDC_TRIG_STOP_SECOND_CAPTION};
constexpr int kLayoutFieldIds[] = {
    IDC_TRIG_START_FIELD_YEAR, IDC_TRIG_START_FIELD_MONTH,  IDC_TRIG_START_FIELD_DAY,
    IDC_TRIG_START_FIELD_HOUR, IDC_TRIG_START_FIELD_MINUTE, IDC_TRIG_START_FIELD_SECOND,
    IDC_TRIG_STOP_FIELD_YEAR,  IDC_TRIG_STOP_FIELD_MONTH,   IDC_TRIG_STOP_FIELD_DAY,
    IDC_TRIG_STOP_FIELD_HOUR,  IDC_TRIG_STOP_FIELD_MINUTE,  IDC_TRIG_STOP_FIELD_SECOND,
    IDC_TRIG_START_SPIN_YEAR,  IDC_TRIG_START_SPIN_MONTH,   IDC_TRIG_START_SPIN_DAY,
    IDC_TRIG_START_SPIN_HOUR,  IDC_TRIG_START_SPIN_MINUTE,  IDC_TRIG_START_SPIN_SECOND,
    IDC_TRIG_STOP_SPIN_YEAR,   IDC_TRIG_STOP_SPIN_MONTH,    IDC_TRIG_STOP_SPIN_DAY,
    IDC_TRIG_STOP_SPIN_HOUR,   IDC_TRIG_STOP_SPIN_MINUTE,   IDC_TRIG_STOP_SPIN_SECOND};

}  // namespace

// Places controls by the tops of marker controls instead of fixed coordinates. A page with date
// fields uses the first row for the date repeat, so its pickers move from marker 1 to marker 3.
// Marker 4 exists only in the IDD_TRIG_MENU template and is used in the date field branch alone.
// Returns 0 when there is no window to lay out.
int CDlgTrigMenu::LayoutControls() {
    if (!m_pWindow) return 0;
    stPageRect end;
    // The client area ends where the last marker begins, so anything placed below that marker is
    // cut off.
    if (m_pWindow->GetControlRect(IDC_TRIG_MARK_L, end)) m_pWindow->SetClientHeight(end.top);
    const bool istel = m_habits.dateFields;
    for (int id : kRowOneIds) AlignTopWith(id, IDC_TRIG_MARK_1);
    for (int id : kPickerIds) AlignTopWith(id, istel ? IDC_TRIG_MARK_3 : IDC_TRIG_MARK_1);
    for (int day = 0; day < 7; ++day) {
        AlignTopWith(IDC_TRIG_START_DAY_0 + day, IDC_TRIG_MARK_2);
        AlignTopWith(IDC_TRIG_STOP_DAY_0 + day, IDC_TRIG_MARK_2);
    }
    for (int id : kWeeklyTimeIds) AlignTopWith(id, IDC_TRIG_MARK_3);
    if (istel) {
        for (int id : kDateRepeatIds) AlignTopWith(id, IDC_TRIG_MARK_1);
        for (int id : kFieldCaptionIds) AlignTopWith(id, IDC_TRIG_MARK_3);
        for (int id : kLayoutFieldIds) AlignTopWith(id, IDC_TRIG_MARK_4);
    }
    return 1;
}

int CDlgTrigMenu::FillPage() {
    CSlaveCommand* command = Command();
    if (!command || !GetUnitSettings()) return 0;
    // The repeat state has to be known before the rows are shown: ShowDateRow chooses between date
    // and time or time of day by m_nRepeat, and EnableRepeatTime opens the repeat time only when
    // m_nRepeat is 2.
    command->GetTrigRepeatTime(m_nRepeat, m_nRepeatTime, 0);
    RefreshRepeatRow();
    RefreshPreTriggerRow();
    SetupDateFields();
    // Within a condition the order is fixed too. The read supplies the source that FillSourceCombo
    // selects and ShowSourceRow switches on. The rows come after the repeat and pre-trigger
    // refresh above because they decide the final enabling: the start row that of the pre-trigger,
    // the stop row that of the repeat.
    for (int index = 0; index < 2; ++index) {
        ReadCondition(index);
        ApplyEnableRule(kSourceCombo[index]);
        FillSourceCombo(index);
        ShowSourceRow(index);
    }
    return 1;
}

// The source and the rule one by one: a command class's combined read may switch the logger's
// repeat off, and a page that only opens changes nothing in the logger. A replayed file has no
// logger to ask: its page shows the file's conditions.
void CDlgTrigMenu::ReadCondition(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    const bool replayed = ShowsReplayedSettings();
    // The last argument is 1 to ask the logger and 0 for a replayed file, where there is none to
    // answer.
    command->GetTrigSource(index, m_source[index], replayed ? 0 : 1);
    if (!replayed) return (void)command->GetTrigCombination(index, m_nCombination[index]);
    if (auto* r = GetUnitSettings()->GetRecord()) m_nCombination[index] = r->trigCombination[index];
}

void CDlgTrigMenu::FillSourceCombo(int index) {
    FillComboRow(*this, m_items, m_sourceRows[index]);
}

// Only the external source (5) can be withheld. Pages with a plain repeat switch withhold it while
// sampling is external; the others withhold it at sampling index 36 unless their habits allow all
// sources. With index 36 and no such habit, the full list becomes 1, 2, 3, 4, 6, 7.
bool CDlgTrigMenu::IsSourceOffered(int code) {
    if (m_habits.repeatSwitch) return !(code == 5 && ExternalSampling());
    return m_habits.allSources || !(code == 5 && EffectiveSamplingIndex() == 36);
}

// Turns the source code into the matching row. Code 1 and any unknown code show the off row, so an
// unexpected value leaves no condition controls open.
void CDlgTrigMenu::ShowSourceRow(int index) {
    if (!GetUnitSettings()) return;
    switch (m_source[index].source) {
        case 2:
            ShowLevelRow(index);
            break;
        case 3:
            ShowDateRow(index);
            break;
        case 4:
            ShowAlarmRow(index);
            break;
        case 5:
            ShowExternalRow(index);
            break;
        case 6:
            ShowWeeklyRow(index);
            break;
        case 7:
            ShowTimeRow(index);
            break;
        default:
            ShowOffRow(index);
            break;
    }
}

int CDlgTrigMenu::GetCaptureSetting() {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? s->GetRecord()->captureMode : 0;
}

// Hides the controls of the groups not chosen and shows the chosen one, except for the date group.
// Which date controls appear depends on the repeat state, so ShowDateRow shows them itself right
// after this call.
void CDlgTrigMenu::ShowOnly(int index, int group) {
    ShowLevelControls(index, group == kLevelGroup);
    ShowAlarmControls(index, group == kAlarmGroup);
    if (group != kDateGroup) ShowDateControls(index, 3, false);
    ShowWeeklyControls(index, group == kWeeklyGroup);
    ShowTimeControls(index, group == kTimeGroup);
}

// Each condition governs one part of the page below: the start condition the pre-trigger, the stop
// condition the repeat. A start that is off disables the pre-trigger. A stop that is off disables
// the repeat, unless the page's habits allow it and the capture mode is 2.
void CDlgTrigMenu::ShowOffRow(int index) {
    ShowOnly(index, kNoGroup);
    if (index == 0) {
        EnablePreTrigger(0);
    } else {
        const int on = m_habits.offRepeats && GetCaptureSetting() == 2 ? 1 : 0;
        EnableRepeat(on);
        EnableRepeatTime(on);
    }
}

// Common enabling for sources other than off. The start condition opens the pre-trigger only in
// capture mode 2, while the stop condition opens the repeat in any mode; EnableRepeatTime still
// checks that the repeat is on.
void CDlgTrigMenu::EnableAsLevel(int index) {
    if (index == 0) {
        EnablePreTrigger(GetCaptureSetting() == 2);
    } else {
        EnableRepeat(1);
        EnableRepeatTime(1);
    }
}

void CDlgTrigMenu::ShowLevelRow(int index) {
    ShowOnly(index, kLevelGroup);
    EnableAsLevel(index);
    FillCombinationCombo(index);
}

// With the repeat off (1) the condition is a single date and time, otherwise a time of day. The
// controls are shown before RefreshDateRow because FillDateControls hides the pickers again for a
// model without date entry.
void CDlgTrigMenu::ShowDateRow(int index) {
    ShowOnly(index, kDateGroup);
    if (m_nRepeat == 1)
        ShowDateAndTimePickers(index);
    else
        ShowTimeOfDayPicker(index);
    RefreshDateRow(index);
}

void CDlgTrigMenu::ShowDateAndTimePickers(int index) {
    ShowDateControls(index, 3, true);
    EnableAsLevel(index);
}

void CDlgTrigMenu::ShowTimeOfDayPicker(int index) {
    ShowDateControls(index, 2, true);
    EnableAsLevel(index);
}

void CDlgTrigMenu::ShowAlarmRow(int index) {
    ShowOnly(index, kAlarmGroup);
    EnableAsLevel(index);
    // The enable rule runs before the fill, since FillAlarmCombo may disable the combo for a model
    // without alarm targets and that decision has to be the last one.
    ApplyEnableRule(kAlarmCombo[index]);
    FillAlarmCombo(index);
}

void CDlgTrigMenu::ShowExternalRow(int index) {
    ShowOnly(index, kNoGroup);
    EnableAsLevel(index);
}

void CDlgTrigMenu::ShowWeeklyRow(int index) {
    ShowOnly(index, kWeeklyGroup);
    EnableAsLevel(index);
    FillWeekly(index);
}

// Some pages do not combine an elapsed start time with a pre-trigger; their habit
// elapsedNoPreTrigger closes it here for the start condition. The stop condition is treated like a
// level.
void CDlgTrigMenu::ShowTimeRow(int index) {
    ShowOnly(index, kTimeGroup);
    if (index == 0 && m_habits.elapsedNoPreTrigger)
        EnablePreTrigger(0);
    else
        EnableAsLevel(index);
    RefreshElapsedTimeRow(index);
}

void CDlgTrigMenu::ShowLevelControls(int index, bool show) {
    m_pControls->Show(kCombCombo[index], show);
    m_pControls->Show(kLevelButton[index], show);
}

void CDlgTrigMenu::ShowAlarmControls(int index, bool show) {
    m_pControls->Show(kAlarmCombo[index], show);
}

// parts is a bit mask: 1 the date picker, 2 the time picker, 3 both. Both are hidden first, so
// going from 3 to 2 leaves no date picker behind. On a page with date fields the pickers stay
// hidden and ShowDateFields takes over.
void CDlgTrigMenu::ShowDateControls(int index, int parts, bool show) {
    m_pControls->Show(kDatePicker[index], false);
    m_pControls->Show(kTimePicker[index], false);
    if (m_habits.dateFields) return ShowDateFields(index, show);
    if (parts & 1) m_pControls->Show(kDatePicker[index], show);
    if (parts & 2) m_pControls->Show(kTimePicker[index], show);
}

void CDlgTrigMenu::ShowWeeklyControls(int index, bool show) {
    for (int day = 0; day < 7; ++day) {
        m_pControls->Show(kDayCaptions[index][day], show);
        m_pControls->Show(kFirstDay[index] + day, show);
    }
    m_pControls->Show(kWeekTime[index], show);
}

void CDlgTrigMenu::ShowTimeControls(int index, bool show) {
    m_pControls->Show(kElapsed[index], show);
}

void CDlgTrigMenu::EnablePreTrigger(int on) {
    for (int id : {IDC_TRIG_PRET_LABEL,
                   IDC_TRIG_PRET_RANGE,
                   IDC_TRIG_PRET_MODE_LABEL,
                   IDC_TRIG_PRET,
                   IDC_TRIG_PRET_MODE,
                   IDC_TRIG_PRET_UNIT})
        m_pControls->Enable(id, on != 0);
    // Changes need a logger that takes them (the enables above must not open a locked page).
    for (int id : {IDC_TRIG_PRET, IDC_TRIG_PRET_MODE, IDC_TRIG_PRET_UNIT}) ApplyEnableRule(id);
}

void CDlgTrigMenu::EnableRepeat(int on) {
    m_pControls->Enable(IDC_TRIG_REPEAT_LABEL, on != 0);
    m_pControls->Enable(IDC_TRIG_REPEAT, on != 0);
    ApplyEnableRule(IDC_TRIG_REPEAT_LABEL);
    ApplyEnableRule(IDC_TRIG_REPEAT);
}

void CDlgTrigMenu::EnableRepeatTime(int on) {
    // Three things must agree: the stop condition allows a repeat, the repeat is on (2), and the
    // page has more than a plain switch. With the repeat off, on == 1 alone leaves the time edit
    // disabled.
    const bool enabled = on == 1 && m_nRepeat == 2 && !m_habits.repeatSwitch;
    m_pControls->Enable(IDC_TRIG_REPTIME_LABEL, enabled);
    m_pControls->Enable(IDC_TRIG_REPTIME, enabled);
    // A page with a plain repeat switch has no time to enter, so it leaves here with the time
    // disabled and the repeat mode controls untouched.
    if (m_habits.repeatSwitch) return;
    if (m_habits.repeatMode) {
        m_pControls->Enable(IDC_TRIG_REPMODE_LABEL, enabled);
        m_pControls->Enable(IDC_TRIG_REPMODE, enabled);
        ApplyEnableRule(IDC_TRIG_REPMODE);
    }
    ApplyEnableRule(IDC_TRIG_REPTIME);
}

void CDlgTrigMenu::ApplySource(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    // With nothing selected the source stays as it was. The record is then sent whole, dates and
    // alarm target included, so m_source must already hold what was read for this condition.
    m_source[index].source = m_items.SelectedCode(kSourceCombo[index], m_source[index].source);
    command->PutTrigSource(index, m_source[index]);
    if (m_habits.repeatSwitch) {
        // A switch of its own: a stop condition off (either condition's change) sends it off.
        if (m_source[1].source == 1) command->PutTrigRepeat(1);
        return;
    }
    // Fetched again because the call below sends the repeat time along with the switch; without
    // it, an outdated m_nRepeatTime could replace the present one.
    command->GetTrigRepeatTime(m_nRepeat, m_nRepeatTime, 0);
    // A stop condition switched off ends the repeat, its time kept.
    if (index == 1 && m_source[1].source == 1 && m_nRepeat == 2) command->PutTrigRepeatTime(1, m_nRepeatTime);
}

// ---- level

void CDlgTrigMenu::FillCombinationCombo(int index) {
    FillComboRow(*this, m_items, m_combinationRows[index]);
}

void CDlgTrigMenu::ApplyCombination(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    // The combo position is used as an index into the model's list, the same list that filled the
    // combo, so position 2 means code 3. The combo's entries must stay in list order for this to
    // hold.
    const CodeList codes = CombinationList(ModelId());
    const int position = m_pControls->GetComboSelection(kCombCombo[index]);
    const int code = !codes.empty() && position >= 0 && position < codes.count ? codes.codes[position] : 0;
    m_nCombination[index] = code;
    command->PutTrigCombination(index, code);
}

// Opens the level grid on the first unit that is not an output unit. The second argument is the
// tab of the module window, 1 for start and 2 for stop, hence index + 1. Nothing happens, and no
// modal start is reported, when there is no such unit or no function has been set to open the
// grid.
void CDlgTrigMenu::OpenLevelGrid(int index) {
    CSettingParam* s = GetUnitSettings();
    if (!s) return;
    const int unit = s->FindFirstNonOutputUnit();
    if (unit < 0 || !m_openLevelGrid) return;
    NotifyModalStart();
    m_openLevelGrid(unit, index + 1);
}

// ---- date

void CDlgTrigMenu::RefreshDateRow(int index) {
    ApplyEnableRule(kElapsed[index]);
    FillDateControls(index);
    FillDateRepeat(index);
    UpdateDateFieldStates(index);
}

void CDlgTrigMenu::FillDateControls(int index) {
    // Pages with date fields have their own display; the pickers below are for the others. Of
    // those, repeat off shows dateTime in both pickers, and repeat on shows only timeOfDay in the
    // time picker.
    if (m_habits.dateFields) return FillDateFields(index);
    if (!HasDateEntry(ModelId())) {
        m_pControls->Show(kDatePicker[index], false);
        m_pControls->Show(kTimePicker[index], false);
        return;
    }
    stTrigSource& source = m_source[index];
    if (m_nRepeat == 1) {
        // A date already past is moved to now (and the logger told) so the row never shows it.
        const stFileTime now = LocalFileTimeNow();
        if (source.dateTime.value < now.value) {
            source.dateTime = now;
            if (CSlaveCommand* command = Command()) command->PutTrigSource(index, source);
        }
        const stSystemTime st = SystemTimeOf(source.dateTime);
        m_pControls->SetText(kDatePicker[index], FormatPickerDate(DateFormat(), st));
        m_pControls->SetText(kTimePicker[index], FormatPickerTime(st));
    } else if (m_nRepeat == 2) {
        m_pControls->SetText(kTimePicker[index], FormatPickerTime(SystemTimeOf(source.timeOfDay)));
    }
}

// Starts from the stored value and lays the typed texts over it. The parse functions leave their
// target alone on failure, so an unreadable date or time keeps its stored part and the result is
// always built from complete fields.
stFileTime CDlgTrigMenu::ReadDateControls(int index) {
    if (m_habits.dateFields) return ReadDateFields(index);
    stSystemTime st;
    // Must follow the same choice as FillDateControls, since ApplyDate stores the result in
    // dateTime or timeOfDay by the same repeat state.
    if (m_nRepeat == 1) {
        st = SystemTimeOf(m_source[index].dateTime);
        ParsePickerDate(DateFormat(), m_pControls->GetText(kDatePicker[index]), st);
    } else {
        st = SystemTimeOf(m_source[index].timeOfDay);
    }
    ParsePickerTime(m_pControls->GetText(kTimePicker[index]), st);
    st.dayOfWeek = 0;
    st.milliseconds = 0;
    return FileTimeOf(st);
}

void CDlgTrigMenu::ApplyDate(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    const stFileTime value = ReadDateControls(index);
    // The date fields always make a date and time.
    if (m_nRepeat == 1 || m_habits.dateFields)
        m_source[index].dateTime = value;
    else
        m_source[index].timeOfDay = value;
    command->PutTrigSource(index, m_source[index]);
}

// ---- alarm

void CDlgTrigMenu::FillAlarmCombo(int index) {
    FillComboRow(*this, m_items, m_alarmRows[index]);
    // Disabled only for a model without alarm targets: one whose units offer none stays enabled.
    if (AlarmTargetList(ModelId()).empty()) m_pControls->Enable(kAlarmCombo[index], false);
}

void CDlgTrigMenu::ApplyAlarmTarget(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    // Keeps the present target when the combo has no selection, so the record is sent with a code
    // it already held.
    m_source[index].alarmTarget = m_items.SelectedCode(kAlarmCombo[index], m_source[index].alarmTarget);
    command->PutTrigSource(index, m_source[index]);
}

// ---- weekly

void CDlgTrigMenu::FillWeekly(int index) {
    if (!HasWeekly(ModelId())) {
        for (int day = 0; day < 7; ++day) m_pControls->Enable(kFirstDay[index] + day, false);
        return;
    }
    // Bit n of the mask is day n, counted from Sunday as 0. A mask of 34 is 2 + 32, that is Monday
    // and Friday.
    for (int day = 0; day < 7; ++day)
        if (m_source[index].weekday & (1 << day)) m_pControls->SetChecked(kFirstDay[index] + day, true);
    m_pControls->SetText(kWeekTime[index], FormatPickerTime(SystemTimeOf(m_source[index].weekTime)));
    for (int day = 0; day < 7; ++day) ApplyEnableRule(kFirstDay[index] + day);
}

void CDlgTrigMenu::ApplyWeekly(int index) {
    CSlaveCommand* command = Command();
    if (!command) return;
    // Built anew from the seven boxes on every change, in the bit order FillWeekly reads.
    int days = 0;
    for (int day = 0; day < 7; ++day)
        if (m_pControls->IsChecked(kFirstDay[index] + day)) days |= 1 << day;
    stSystemTime st = SystemTimeOf(m_source[index].weekTime);
    ParsePickerTime(m_pControls->GetText(kWeekTime[index]), st);
    // 1 January 1601 is day zero of the file time scale, so weekTime holds nothing but the time
    // since midnight. 08:30:00 is stored as 30600 seconds in units of 100 ns, whatever date the
    // record held before.
    st.year = 1601;
    st.month = 1;
    st.day = 1;
    st.dayOfWeek = 0;
    st.milliseconds = 0;
    m_source[index].weekday = days;
    m_source[index].weekTime = FileTimeOf(st);
    command->PutTrigSource(index, m_source[index]);
}

// ---- elapsed time

void CDlgTrigMenu::RefreshElapsedTimeRow(int index) {
    ApplyEnableRule(kElapsed[index]);
    FillElapsedTime(index);
}

void CDlgTrigMenu::FillElapsedTime(int index) {
    if (!HasDateEntry(ModelId())) {
        m_pControls->Show(kElapsed[index], false);
        return;
    }
    std::wstring text;
    FormatElapsedHms(text, m_source[index].timeValue);
    // Setting an equal text again would move the caret and raise another change in an edit the
    // user may be typing in, so only a different text is written.
    if (m_pControls->GetText(kElapsed[index]) != text) m_pControls->SetText(kElapsed[index], text);
}

void CDlgTrigMenu::ApplyElapsedTime(int index) {
    const int id = kElapsed[index];
    // The mark of an earlier attempt is cleared first and comes back if this one fails. On
    // failure, which includes having no command, the stored time stays as it was and nothing is
    // sent.
    SetErrorMark(id, false);
    CSlaveCommand* command = Command();
    std::wstring text = m_pControls->GetText(id);
    int64_t seconds = 0;
    if (!command || !ValidateTimeText(text) || !ParseHmsText(text, seconds)) {
        SetErrorMark(id, true);
        return;
    }
    m_source[index].timeValue = seconds;
    command->PutTrigSource(index, m_source[index]);
}

// ---- pre-trigger

void CDlgTrigMenu::FillPreTriggerUnits() {
    // Time units need a known sampling step. External sampling and sampling index 36 offer only
    // the first unit, labelled % for one model and pt for the others.
    const bool timed = !ExternalSampling() && EffectiveSamplingIndex() != 36;
    FillPointUnitRow(*this,
                     m_items,
                     IDC_TRIG_PRET_UNIT,
                     PointUnitItems(ModelId() == kModelHovra ? L"%" : L"pt", timed),
                     PreTriggerUnitIndex());
}

// The mode rows shown by the habits (with a pre-trigger mode the repeat mode keeps the template's
// visibility).
void CDlgTrigMenu::RefreshPreTriggerRow() {
    ApplyEnableRule(IDC_TRIG_PRET);
    if (m_habits.preTriggerMode) ApplyEnableRule(IDC_TRIG_PRET_MODE);
    for (int id : {IDC_TRIG_PRET_MODE, IDC_TRIG_PRET_MODE_LABEL})
        m_pControls->Show(id, m_habits.preTriggerMode);
    if (!m_habits.preTriggerMode)
        for (int id : {IDC_TRIG_REPMODE, IDC_TRIG_REPMODE_LABEL}) m_pControls->Show(id, m_habits.repeatMode);
    FillPreTrigger();
    if (m_habits.preTriggerMode) FillPreTriggerMode();
}

void CDlgTrigMenu::FillPreTrigger() {
    ShowPreTriggerRange();
    CSlaveCommand* command = Command();
    // Direction 0 of ConvertPreTrigger turns the logger's value into the shown count, and
    // direction 1 in ApplyPreTrigger turns it back.
    if (command) command->GetPreTrigger(m_nPreTrigger, 0);
    int64_t low = 0, high = 0;
    int& unit = PreTriggerUnitIndex();
    if (!PreTriggerRange(ModelId(), low, high)) {
        m_pControls->Enable(IDC_TRIG_PRET, false);
    } else {
        // Without a usable time step a unit chosen earlier, possibly on another page, would make
        // no sense, so the shared choice goes back to samples.
        if (ExternalSampling() || EffectiveSamplingIndex() == 36) unit = 0;
        const std::wstring text =
            FormatPointsInUnit(unit, ConvertPreTrigger(m_nPreTrigger, 0), EffectiveSamplingIndex());
        if (m_pControls->GetText(IDC_TRIG_PRET) != text) m_pControls->SetText(IDC_TRIG_PRET, text);
    }
    // unit is a reference to the shared choice, so this corrects it for later callers as well. A
    // value out of range can come from the unit combo when it has no selection; the formatting
    // above already treats it as samples.
    if (unit < 0 || unit > 3) unit = 0;
    ApplyEnableRule(IDC_TRIG_PRET_UNIT);
    FillPreTriggerUnits();
}

void CDlgTrigMenu::ShowPreTriggerRange() {
    if (!GetUnitSettings()) return;
    const int unit = PreTriggerUnitIndex();
    // A step that truncates to nothing is shown as 1. With 0.1 s sampling and 1000 data points,
    // unit 2 reads (0 to 100000 step=100), while unit 1 has a step of 0.1 s, cut to 0, and reads
    // (0 to 100 step=1).
    std::wstring step = FormatPointsInUnit(unit, 1, EffectiveSamplingIndex());
    if (step == L"0") step = L"1";
    m_pControls->SetText(IDC_TRIG_PRET_RANGE,
                         L"(0 to " + FormatPointsInUnit(unit, DataPoints(), EffectiveSamplingIndex()) +
                             L" step=" + step + L")");
}

void CDlgTrigMenu::ApplyPreTrigger() {
    CSlaveCommand* command = Command();
    int64_t low = 0, high = 0;
    // A model without a pre-trigger leaves quietly, with no error mark, since its edit is disabled
    // anyway.
    if (!command || !GetUnitSettings() || !PreTriggerRange(ModelId(), low, high)) return;
    SetErrorMark(IDC_TRIG_PRET, false);
    int64_t count = 0;
    const bool read = ParsePointsInUnit(
        m_pControls->GetText(IDC_TRIG_PRET), PreTriggerUnitIndex(), EffectiveSamplingIndex(), count);
    // The typed number goes through two steps: from the chosen unit to samples, then to the
    // logger's value. The limits are checked on that last value, against both the model's range
    // and the data points, so with 1000 data points 1001 is marked as an error even where the
    // model allows far more.
    const int64_t v = read ? ConvertPreTrigger(count, 1) : -1;
    if (!read || v < low || v > high || v > DataPoints()) {
        SetErrorMark(IDC_TRIG_PRET, true);
        return;
    }
    // An unchanged value is not sent, and the edit is not rewritten either. After a real change
    // the row is read and shown again, so a value rounded to whole samples appears as it was
    // taken.
    if (v != GetUnitSettings()->GetRecord()->preTrigger) {
        command->PutPreTrigger(static_cast<int>(v));
        RefreshPreTriggerRow();
    }
}

// ---- repeat

void CDlgTrigMenu::RefreshRepeatRow() {
    for (int id : {IDC_TRIG_REPEAT, IDC_TRIG_REPTIME, IDC_TRIG_REPMODE}) ApplyEnableRule(id);
    FillRepeatCombo();
    FillRepeatMode();
}

void CDlgTrigMenu::FillRepeatCombo() {
    FillComboRow(*this, m_items, m_repeatRow);
    if (HasRepeatTime(ModelId())) {
        std::wstring text;
        FormatElapsedHms(text, m_nRepeatTime);
        if (m_pControls->GetText(IDC_TRIG_REPTIME) != text) m_pControls->SetText(IDC_TRIG_REPTIME, text);
    }
}

// position is the selection in the repeat combo; one that gives no code keeps m_nRepeat. An
// unreadable time is replaced by 00:00:00 in the edit as well as in seconds. OnRepeatTimeChanged
// therefore checks the text before it gets here, or an edit being typed in would be reset.
bool CDlgTrigMenu::ReadRepeatInputs(int position, int& repeatSwitch, int64_t& seconds) {
    repeatSwitch = m_items.CodeAt(IDC_TRIG_REPEAT, position, m_nRepeat);
    seconds = 0;
    if (!HasRepeatTime(ModelId())) return true;
    std::wstring text = m_pControls->GetText(IDC_TRIG_REPTIME);
    if (ParseHmsText(text, seconds)) return true;
    m_pControls->SetText(IDC_TRIG_REPTIME, L"00:00:00");
    text = L"00:00:00";
    return ParseHmsText(text, seconds) != 0;
}

// Writes the switch and the time, then reads both back. The result is 1 only if the time read back
// equals the one sent; 0 also covers a missing command or inputs that do not read. Pages with a
// plain repeat switch take their own way.
int CDlgTrigMenu::ApplyRepeat() {
    if (m_habits.repeatSwitch) return ApplySwitchRepeat();
    CSlaveCommand* command = Command();
    int repeatSwitch = 0;
    int64_t seconds = 0;
    if (!command || !ReadRepeatInputs(m_pControls->GetComboSelection(IDC_TRIG_REPEAT), repeatSwitch, seconds))
        return 0;
    m_nRepeat = repeatSwitch;
    m_nRepeatTime = seconds;
    command->PutTrigRepeat(repeatSwitch);
    command->PutTrigRepeatTime(repeatSwitch, seconds);
    int64_t back = 0;
    // m_nRepeat takes over what is read back, so the page goes on with the state the logger
    // reports rather than the one requested.
    command->GetTrigRepeatTime(m_nRepeat, back, 1);
    return back == seconds ? 1 : 0;
}

// The result of ApplyRepeat is not needed because FillPage reads the state again. The full refill
// is required: turning the repeat on or off changes a date condition between date and time and
// time of day. The repeat mode is written only while the repeat is on.
void CDlgTrigMenu::OnRepeatChanged() {
    ApplyRepeat();
    EnableRepeat(1);
    EnableRepeatTime(1);
    if (m_nRepeat == 2) ApplyRepeatMode();
    FillPage();
}

void CDlgTrigMenu::OnRepeatTimeChanged() {
    SetErrorMark(IDC_TRIG_REPTIME, false);
    // A time being typed that does not read yet (an emptied edit) is marked, not sent as 0 s.
    std::wstring text = m_pControls->GetText(IDC_TRIG_REPTIME);
    int64_t seconds = 0;
    if (HasRepeatTime(ModelId()) && !ParseHmsText(text, seconds)) {
        SetErrorMark(IDC_TRIG_REPTIME, true);
        return;
    }
    // A 0 means the logger did not keep the time that was sent, or that there was nothing to send
    // it with; either way the edit is marked.
    if (ApplyRepeat() == 0) SetErrorMark(IDC_TRIG_REPTIME, true);
}

void CDlgTrigMenu::SelectPage() {
    OnPageSelectorChanged(OwnLabelTextId());
}

void CDlgTrigMenu::OnCommand(int id) {
    // Lives until the handler returns by any path, so it also covers the refills made below.
    CSelectionHold hold(*this);
    for (int index = 0; index < 2; ++index) {
        // The new source changes which controls are shown and which parts of the page are enabled,
        // so the whole page is filled again. Most other changes concern one control and need no
        // refill.
        if (id == kSourceCombo[index]) {
            ApplySource(index);
            FillPage();
            return;
        }
        if (id == kCombCombo[index]) return ApplyCombination(index);
        if (id == kLevelButton[index]) return OpenLevelGrid(index);
        if (id == kAlarmCombo[index]) return ApplyAlarmTarget(index);
        if (id == kDatePicker[index] || id == kTimePicker[index]) return ApplyDate(index);
        // The seven day boxes are recognised by their consecutive ids. They and the weekly time
        // share one handler because mask and time are sent together.
        if ((id >= kFirstDay[index] && id < kFirstDay[index] + 7) || id == kWeekTime[index])
            return ApplyWeekly(index);
        if (id == kElapsed[index]) return ApplyElapsedTime(index);
        if (id == kDateRepeat[index]) {
            ApplyDateRepeat(index);
            return;
        }
        for (int field = 0; field < 6 && m_habits.dateFields; ++field)
            if (id == kFieldIds[index][field]) return OnDateFieldChanged(index, field);
    }
    using P = CDlgTrigMenu;
    // Commands that belong to the page as a whole, looked up after the per-condition controls
    // above. The functions capture nothing and receive the page as p, which is what lets the table
    // be constexpr.
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_TRIG_PRET, [](P& p, int) { p.ApplyPreTrigger(); }},
        {IDC_TRIG_PRET_UNIT,
         [](P& p, int) {
             // The position in the unit combo is the unit index itself, so the order of its
             // entries must match kUnitSeconds. Only the display changes: the pre-trigger is read
             // and shown again in the new unit, and nothing is written.
             PreTriggerUnitIndex() = p.m_pControls->GetComboSelection(IDC_TRIG_PRET_UNIT);
             p.RefreshPreTriggerRow();
         }},
        {IDC_TRIG_PRET_MODE, [](P& p, int) { p.ApplyPreTriggerMode(); }},
        {IDC_TRIG_REPEAT, [](P& p, int) { p.OnRepeatChanged(); }},
        {IDC_TRIG_REPTIME, [](P& p, int) { p.OnRepeatTimeChanged(); }},
        {IDC_TRIG_REPMODE, [](P& p, int) { p.ApplyRepeatMode(); }},
        {kPageSelectorId, [](P& p, int) { p.SelectPage(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

// ---------------------------------------------------------------- factory

std::unique_ptr<CDlgTrigMenu> CreateTrigMenu(int modelId, IPageHost* view, IDialogControls* controls,
                                             CDataEx* hub) {
    // Gives no page unless the view, its slave table, the settings and their record all exist;
    // callers must be ready for a null result.
    if (!view || !view->GetSlaveTable(-1)) return nullptr;
    CSettingParam* s = view->GetSettingParamOfSlot(-1);
    if (!s || !s->GetRecord()) return nullptr;
    const bool duals = s->GetRecord()->dualSampling == 2;
    const int version = s->GetMainVersionNumber();
    // The page class follows the modelId argument, while dual sampling and version come from the
    // settings. A model without a case of its own gets the base page.
    switch (modelId) {
        case kModelArvex:
        case kModelDulvo:
        case kModelBortz:
        case kModelErmak:
            return std::make_unique<CDlgTrigMenuArvex>(view, controls, hub);
        case kModelHovra:
            return std::make_unique<CDlgTrigMenuHovra>(view, controls, hub);
        case kModelKelmar:
            // Dual sampling is tested before the version, so it wins at any version. Without it,
            // version 170 gets the Plus page and 169 the plain one.
            if (duals) return std::make_unique<CDlgTrigMenuKelmarPlusDuals>(view, controls, hub);
            if (version >= 170) return std::make_unique<CDlgTrigMenuKelmarPlus>(view, controls, hub);
            return std::make_unique<CDlgTrigMenuKelmar>(view, controls, hub);
        case kModelIstel:
        case kModelJorvan:
            return std::make_unique<CDlgTrigMenuIstel>(view, controls, hub);
        case kModelLumsar:
            return std::make_unique<CDlgTrigMenuLumsar>(view, controls, hub);
        case kModelCimra:
        case kModelFenzu:
            return std::make_unique<CDlgTrigMenuCimra>(view, controls, hub);
        default:
            return std::make_unique<CDlgTrigMenu>(view, controls, hub);
    }
}

}  // namespace kx
