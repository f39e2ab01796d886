/*
 * Shows a unit's trigger functions and levels as a scrolling grid and edits one channel's levels
 * in a separate entry dialog. The grid works out the unit's flat channel numbers on opening, draws
 * its rows from the command object and the settings, and opens the dialog from a row's Set button.
 * The dialog handles trigger and alarm conditions through one set of level helpers: it formats the
 * kept levels, derives the allowed range as text, parses that text back to raw limits and checks
 * typed values against them. A set is written, read back and compared before the dialog closes.
 */
#include "pages/TrigLevelPage.h"

#include <vector>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberText.h"
#include "core/values/Value.h"
#include "pages/ids/LevelRowIds.h"
#include "pages/ids/TrigPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using LK = PageControlKind;

// The order must match kGridTexts: MakeGridControls takes the control id from this array and the
// text id from the row with the same index there.
constexpr int kLevelHeaders[7] = {IDC_LEVEL_TITLE_CHANNEL,
                                  IDC_LEVEL_TITLE_ANNOTATION,
                                  IDC_LEVEL_TITLE_FUNCTION,
                                  IDC_LEVEL_TITLE_UPPER,
                                  IDC_LEVEL_TITLE_LOWER,
                                  IDC_LEVEL_TITLE_UNIT,
                                  IDC_LEVEL_TITLE_SETTING};
// The headers a unit kind shows: analog (and LP units neither logic nor off), logic, LP of
// sub-kind 1 (off).
struct stLevelHeaderRow {
    int headerId;
    bool analog, logic, lpOff;
};
// A true in the annotation row does not last for LP units: ShowRowAnnotation hides that header
// again when the rows are drawn.
constexpr stLevelHeaderRow TrigLevelHeaderTable[7] = {{IDC_LEVEL_TITLE_CHANNEL, true, true, false},
                                                      {IDC_LEVEL_TITLE_ANNOTATION, true, true, false},
                                                      {IDC_LEVEL_TITLE_FUNCTION, true, true, false},
                                                      {IDC_LEVEL_TITLE_UPPER, true, false, false},
                                                      {IDC_LEVEL_TITLE_LOWER, true, false, false},
                                                      {IDC_LEVEL_TITLE_UNIT, true, false, false},
                                                      {IDC_LEVEL_TITLE_SETTING, true, false, false}};

constexpr stControlText kGridTexts[] = {{IDC_LEVEL_TITLE_CHANNEL, 260},
                                        {IDC_LEVEL_TITLE_ANNOTATION, 261},
                                        {IDC_LEVEL_TITLE_FUNCTION, 272},
                                        {IDC_LEVEL_TITLE_UPPER, 275},
                                        {IDC_LEVEL_TITLE_LOWER, 276},
                                        {IDC_LEVEL_TITLE_UNIT, 267},
                                        {IDC_LEVEL_TITLE_SETTING, 277},
                                        {0, 0}};
constexpr stControlText kSetTexts[] = {{IDC_FIELD_CH_LABEL, 260},
                                       {IDC_FIELD_AMP_LABEL, 259},
                                       {IDC_FIELD_UPPER_LABEL, 275},
                                       {IDC_FIELD_LOWER_LABEL, 276},
                                       {IDC_FIELD_UNIT_LABEL, 267},
                                       {IDC_PAGE_SET, 581},
                                       {kPageIdCancel, 584},
                                       {0, 0}};

// Rows of a Kelmar unit's grid by unit type (NC .. DUMMY_AMP).
// clang-format off
constexpr int KelmarLevelRowTable[27] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1, 10, 10, 10, 4, 4, 4, 4, 4, 1, 4, 8, 5, 5, 10,
                                         10, 10, 0};
// clang-format on

// The function choices by model and channel kind (1 analog, 2 pulse, 3 logic); every model has
// the same lists, models 0 and 12 none.
constexpr int kFunctionsFull[] = {1, 2, 3, 4, 5};
// Codes 4 and 5 work with an upper and a lower level (see StoreLevels), and a logic row shows no
// levels.
constexpr int kFunctionsLogic[] = {1, 2, 3};
struct stTrigFunctionKind {
    int kind;
    CodeList choices;
};
// The counts 5 and 3 are the lengths of the arrays and must change with them, since the list is
// given as a pointer and a count.
constexpr stTrigFunctionKind kEveryModelsFunctions[] = {
    {1, {kFunctionsFull, 5}}, {2, {kFunctionsFull, 5}}, {3, {kFunctionsLogic, 3}}};
struct stTrigFunctionModel {
    int model;
    const stTrigFunctionKind* kinds;
    int count;
};
constexpr stTrigFunctionModel TrigFunctionChoiceTable[] = {{1, kEveryModelsFunctions, 3},
                                                           {2, kEveryModelsFunctions, 3},
                                                           {3, kEveryModelsFunctions, 3},
                                                           {4, kEveryModelsFunctions, 3},
                                                           {5, kEveryModelsFunctions, 3},
                                                           {6, kEveryModelsFunctions, 3},
                                                           {7, kEveryModelsFunctions, 3},
                                                           {8, kEveryModelsFunctions, 3},
                                                           {9, kEveryModelsFunctions, 3},
                                                           {10, kEveryModelsFunctions, 3},
                                                           {11, kEveryModelsFunctions, 3}};

std::vector<stPageControl> MakeGridControls() {
    std::vector<stPageControl> c;
    for (int i = 0; i < 7; ++i) c.push_back({kLevelHeaders[i], LK::Static, kGridTexts[i].textId});
    // Most ids of a row are a base id plus the row number, so those id ranges must be consecutive;
    // the label and lower edit ids come from tables instead. OnCommand turns an id back into a row
    // by subtracting the base.
    for (int row = 0; row < 10; ++row) {
        c.push_back({kLevelLabelIds[row], LK::Static, 9});
        c.push_back({IDC_LEVEL_COLOUR_0 + row, LK::Button, 9});
        c.push_back({IDC_LEVEL_ANNOTATION_0 + row, LK::Edit, 9});
        c.push_back({IDC_LEVEL_FUNCTION_0 + row, LK::ComboBox, 9});
        c.push_back({IDC_LEVEL_UPPER_0 + row, LK::Edit, 9});
        c.push_back({kLevelLowerIds[row], LK::Edit, 9});
        c.push_back({IDC_LEVEL_UNIT_0 + row, LK::Edit, 9});
        c.push_back({IDC_LEVEL_SET_0 + row, LK::Button, 9});
    }
    c.push_back({IDC_LEVEL_SCROLL, LK::ScrollBar, 9});
    return c;
}

constexpr stPageControl kSetControls[] = {
    {IDC_FIELD_AMP_LABEL, LK::Static, 259},
    {IDC_FIELD_AMP, LK::Edit, 9},
    {IDC_FIELD_CH_LABEL, LK::Static, 260},
    {IDC_FIELD_CH, LK::Edit, 9},
    {IDC_FIELD_UPPER_LABEL, LK::Static, 275},
    {IDC_LEVEL_SET_UPPER, LK::Edit, 9},
    {IDC_FIELD_LOWER_LABEL, LK::Static, 276},
    {IDC_LEVEL_SET_LOWER, LK::Edit, 9},
    {IDC_FIELD_UNIT_LABEL, LK::Static, 267},
    {IDC_FIELD_UNIT, LK::Edit, 9},
    {IDC_LEVEL_SET_RANGE, LK::Static, 9},
    {IDC_PAGE_SET, LK::Button, 581},
    {IDC_PAGE_CLOSE, LK::Button, 584},
};

// The members a mode keeps its levels in (tenths for temperature inputs of analog channels).
int32_t& LevelOf(stTrigCondition& c, bool tenths) {
    // The reference points into the condition passed in, so one selection serves reading and
    // writing. A temperature input in mode 2 uses level4, other channels level1.
    return tenths ? c.level4 : c.level1;
}
int32_t& UpperOf(stTrigCondition& c, bool tenths) {
    return tenths ? c.level5 : c.level2;
}
int32_t& LowerOf(stTrigCondition& c, bool tenths) {
    return tenths ? c.level6 : c.level3;
}

// Lets alarm conditions use the level helpers written for triggers. The braces fill
// stTrigCondition by position, so its members must stay in the order mode, level1 to level6.
stTrigCondition AsTrig(const stAlarmCondition& a) {
    return stTrigCondition{a.mode, a.level1, a.level2, a.level3, a.level4, a.level5, a.level6};
}
// Counterpart of AsTrig: it overwrites the mode and the six levels and touches nothing else in the
// alarm condition.
void StoreTrigInto(const stTrigCondition& t, stAlarmCondition& a) {
    a.mode = t.mode;
    a.level1 = t.level1;
    a.level2 = t.level2;
    a.level3 = t.level3;
    a.level4 = t.level4;
    a.level5 = t.level5;
    a.level6 = t.level6;
}

bool IsBortzFamily(int model) {
    return model == kModelBortz || model == kModelErmak || model == kModelLumsar || model == kModelCimra ||
           model == kModelFenzu;
}

}  // namespace

// Accepts an optional sign, digits with at most one point or comma when decimals is set, then an
// optional exponent; the whole text must be used up. With decimals, "+1,5e-3" and ".5" pass, while
// "1..5" stops at the second mark, "1e" lacks exponent digits and "-" lacks digits. Without
// decimals, "12.5" stops at the mark and fails. Blanks are not skipped, so ParseLevels removes
// them first.
bool IsLevelNumberText(const std::wstring& text, bool decimals) {
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    size_t digits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch >= L'0' && ch <= L'9') {
            ++digits;
        } else if (decimals && (ch == L'.' || ch == L',') && !mark) {
            mark = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (decimals && i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
        size_t exponent = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) ++exponent;
        if (exponent == 0) return false;
    }
    return i == text.size();
}

namespace {

// Turns the out parameter of FormatChannelValue into a return value. Callers pass passOn 0 for
// kept levels and 1 for range limits.
std::wstring RawText(stValue& value, int ch, int32_t raw, int scaled, int passOn) {
    std::wstring text;
    value.FormatChannelValue(ch, raw, text, scaled, passOn);
    return text;
}

}  // namespace

const PageTemplate& TrigLevelGridTemplate() {
    // The vector must be declared before the template and stay unchanged, because the template
    // keeps a pointer into its storage. Both are built once, on the first call.
    static const std::vector<stPageControl> controls = MakeGridControls();
    static const PageTemplate page{IDD_TRIG_LEVEL_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

const PageTemplate& TrigLevelSetTemplate() {
    static const PageTemplate page{
        IDD_TRIG_LEVEL_SET, kSetControls, static_cast<int>(sizeof(kSetControls) / sizeof(kSetControls[0]))};
    return page;
}

// Types outside 0 to 26 get no rows. Type 4 gives 16, more than the ten rows MakeGridControls
// creates, so OnInitDialog cuts the result to kRows.
int KelmarLevelRows(int unitType) {
    return unitType >= 0 && unitType < 27 ? KelmarLevelRowTable[unitType] : 0;
}

// An unknown model or channel kind gives an empty list, and FillFunctionCombo then leaves the
// combo without entries.
CodeList TrigFunctionChoices(int modelId, int channelKind) {
    for (const stTrigFunctionModel& model : TrigFunctionChoiceTable) {
        if (model.model != modelId) continue;
        for (int i = 0; i < model.count; ++i)
            if (model.kinds[i].kind == channelKind) return model.kinds[i].choices;
        return {};
    }
    return {};
}

// Picks the texts in a fixed order: unit type alone, then unit type 15 or 16 with its range, then
// the temperature range code. Type 15 with a range other than 110 or 112 goes on to the code test.
// Code 148 matches no row there, which GetTempRangeBortz uses to get empty texts.
bool BortzTempRangeTexts(int unitType, int range, int tempRange, bool celsius, std::wstring& min,
                         std::wstring& max) {
    struct Row {
        const wchar_t* cMin;
        const wchar_t* cMax;
        const wchar_t* fMin;
        const wchar_t* fMax;
    };
    // clang-format off
    static const Row kTh{L"-20.00", L"+85.00", L"-4.00", L"+185.00"};
    static const Row kAt{L"-10.00", L"+50.00", L"14.00", L"+122.00"};
    static const Row kVtK{L"-200.0", L"+1370.0", L"-328.0", L"+2498.0"};
    static const Row kVtT{L"-200.0", L"+400.0", L"-328.0", L"+752.0"};
    static const Row kTsrA{L"-40.00", L"+105.00", L"-40.00", L"+221.00"};
    static const Row kTsrJ{L"-40.00", L"+120.00", L"-40.00", L"+248.00"};
    // Indexed by code: 144 to 147 and 149 to 152 share these four rows, so 150 gives 150 - 149 =
    // 1, the row that starts at -40.00.
    static const Row kTemp[4] = {{L"-100.00", L"+100.00", L"-148.00", L"+212.00"},
                                 {L"-40.00", L"105.00", L"-40.00", L"+221.00"},
                                 {L"-273.0", L"+500.0", L"-454.0", L"+932.0"},
                                 {L"-273.0", L"+2000.0", L"-454.0", L"+3000.0"}};
    // clang-format on
    const Row* row = nullptr;
    if (unitType == 13 || unitType == 20 || unitType == 21)
        row = &kTh;
    else if (unitType == 14)
        row = &kAt;
    else if (unitType == 15 && range == 110)
        row = &kVtK;
    else if (unitType == 15 && range == 112)
        row = &kVtT;
    else if (unitType == 16 && range == 142)
        row = &kTsrA;
    else if (unitType == 16 && range == 143)
        row = &kTsrJ;
    else if (tempRange >= 144 && tempRange <= 147)
        row = &kTemp[tempRange - 144];
    else if (tempRange >= 149 && tempRange <= 152)
        row = &kTemp[tempRange - 149];
    // With both texts cleared the range counts as unknown: ParseLevels reads empty texts as 0 and
    // 0, and ValidateLevels does no range check for that pair.
    if (!row) {
        min.clear();
        max.clear();
        return false;
    }
    min = celsius ? row->cMin : row->fMin;
    max = celsius ? row->cMax : row->fMax;
    return true;
}

// ================================================================ level entry

CDlgTrigLevelSetMenu::CDlgTrigLevelSetMenu(IPageHost* view, int unitType, int kind, int flat,
                                           IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_TRIG_LEVEL_SET, view, controls, hub),
      m_nKind(kind),
      m_nUnitType(unitType),
      m_nChannel(flat) {}

// A pulse channel yields 0 without a lookup, because its m_nChannel is a number among the pulse
// channels and GetInputType is used with analog channel numbers.
int CDlgTrigLevelSetMenu::InputType() const {
    const CSettingParam* s = GetUnitSettings();
    return s && !IsPulse() ? s->GetInputType(m_nChannel) : 0;
}

bool CDlgTrigLevelSetMenu::IsTemperatureInput() const {
    // The kx:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    return !IsPulse() && kx::IsTemperatureInput(InputType());
}

int CDlgTrigLevelSetMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(m_nKind == 2 ? 224 : 225, L"TRIG LEVEL"));
    SetControlTexts(kSetTexts);
    m_range = stLevelRangeText{};
    m_nMax = m_nMin = 0;
    if (!GetUnitSettings() || !GetUnitCommand()) return 1;
    // The opening condition must be read before anything is written, because OnClose writes it
    // back.
    ReadCondition(m_openTrig, m_openAlarm);
    RefreshFields();
    return 1;
}

// Fills only one of the two records: the alarm for kind 2, the trigger otherwise. The other one,
// and both when there is no command object, keep what the caller passed in.
void CDlgTrigLevelSetMenu::ReadCondition(stTrigCondition& trig, stAlarmCondition& alarm) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    if (m_nKind == 2) {
        if (IsPulse())
            command->GetAlarmPulseCondition(m_nChannel, alarm, 0);
        else
            command->GetAlarmChannelCondition(m_nChannel, alarm, 0);
    } else if (IsPulse()) {
        command->GetTrigPulseCondition(m_nKind, m_nChannel, trig, 0);
    } else {
        command->GetTrigChannelCondition(m_nKind, m_nChannel, trig, 0);
    }
}

// Reads the condition again on each call, so the dialog has no mode member that could fall out of
// step with it.
int CDlgTrigLevelSetMenu::GetMode() {
    stTrigCondition trig;
    stAlarmCondition alarm;
    ReadCondition(trig, alarm);
    return m_nKind == 2 ? alarm.mode : trig.mode;
}

void CDlgTrigLevelSetMenu::FormatLevelPair(const stTrigCondition& trig, const stAlarmCondition& alarm,
                                           std::wstring& upper, std::wstring& lower) {
    // UpperOf and LowerOf need a changeable record, hence the copy; it is only read here.
    stTrigCondition c = m_nKind == 2 ? AsTrig(alarm) : trig;
    const bool tenths = IsTemperatureInput();
    stValue value(GetUnitSettings());
    if (IsPulse()) {
        value.FormatCountText(m_nChannel, UpperOf(c, false), upper, 1, 1, 1);
        value.FormatCountText(m_nChannel, LowerOf(c, false), lower, 1, 1, 1);
    } else {
        upper = RawText(value, m_nChannel, UpperOf(c, tenths), 1, 0);
        lower = RawText(value, m_nChannel, LowerOf(c, tenths), 1, 0);
    }
}

// Text of the single level that modes 2 and 3 use. RefreshFields puts it into the upper edit for
// mode 2 and the lower edit for mode 3.
std::wstring CDlgTrigLevelSetMenu::FormatLevel() {
    stTrigCondition trig;
    stAlarmCondition alarm;
    ReadCondition(trig, alarm);
    stTrigCondition c = m_nKind == 2 ? AsTrig(alarm) : trig;
    stValue value(GetUnitSettings());
    std::wstring text;
    if (IsPulse())
        value.FormatCountText(m_nChannel, LevelOf(c, false), text, 1, 1, 1);
    else
        text = RawText(value, m_nChannel, LevelOf(c, IsTemperatureInput()), 1, 0);
    return text;
}

void CDlgTrigLevelSetMenu::FormatWindowLevels(std::wstring& upper, std::wstring& lower) {
    stTrigCondition trig;
    stAlarmCondition alarm;
    ReadCondition(trig, alarm);
    FormatLevelPair(trig, alarm, upper, lower);
}

stLevelRangeText CDlgTrigLevelSetMenu::GetPulseRange() {
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    // The maximum is 500000000 counts unless a Bortz-family model has unit type 15 or 16 and the
    // scaling function is not 2; then it is 65535. Without a command object function stays 0, so
    // those types get 65535.
    int32_t max = 500000000;
    if (s && IsBortzFamily(s->GetModelId())) {
        const stChannelPos pos = s->ToPulseUnitChannel(m_nChannel);
        const stDeviceSetting* record = s->GetRecord();
        const int family = record && pos.unit >= 0 ? GetUnitSetting(*record, pos.unit).family : 0;
        const int first = s->FindUnitOfFamilyIndex(family);
        // The type tested is that of the unit found for the family of the channel's unit. A
        // missing record or a negative index gives type 0 and so leaves the large maximum.
        const int type = record && first >= 0 ? GetUnitSetting(*record, first).type : 0;
        int function = 0;
        if (CSlaveCommand* command = GetUnitCommand())
            command->GetPulseScalingFunction(m_nChannel, function, 0);
        if ((type == 15 || type == 16) && function != 2) max = 65535;
    }
    stValue value(s);
    value.FormatCountText(m_nChannel, max, r.max, 1, 1, 1);
    value.FormatCountText(m_nChannel, 0, r.min, 1, 1, 1);
    value.GetPulseUnitText(m_nChannel, r.unit);
    return r;
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTempRangeArvexScaled() {
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return r;
    stValue value(s);
    // The raw limits are tenths of a degree: 20000 and -2700 correspond to the fixed texts +2000.0
    // and -270.0 in GetTempRangeArvex, and 30000 to its +3000.0.
    r.max = RawText(value, m_nChannel, s->GetRecord()->tempUnit == 1 ? 20000 : 30000, 1, 1);
    r.min = RawText(value, m_nChannel, -2700, 1, 1);
    return r;
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTempRangeArvex() {
    const CSettingParam* s = GetUnitSettings();
    const bool celsius = !s || !s->GetRecord() || s->GetRecord()->tempUnit == 1;
    return stLevelRangeText{celsius ? L"+2000.0" : L"+3000.0", L"-270.0", std::wstring()};
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTempRangeBortzScaled() {
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return r;
    const bool celsius = s->GetRecord()->tempUnit == 1;
    const int tempRange = s->GetTempRange(m_nChannel);
    const int second = s->GetSecondVersionNumber();
    // clang-format off
    struct Limits { int code; int32_t cMax, cMin, fMax, fMin; };
    // The raw steps per degree differ by code. For 146, BortzTempRangeTexts shows +500.0 degrees
    // where this table has 20000, which is 40 steps a degree; its Fahrenheit maximum of +932.0
    // times 40 gives the 37280 here, and -273.0 times 40 gives -10920.
    static constexpr Limits kLimits[] = {{144, 20000, -20000, 42400, -29600},
                                         {145, 20000, -20000, 40000, -32800},
                                         {146, 20000, -10920, 37280, -18160},
                                         {147, 20000, -2730, 30000, -4540}};
    // clang-format on
    int32_t max = 0, min = 0;
    // Code 146 with a second version number from 1 to 229 keeps both limits at 0, as does a code
    // without a row. Version 0 and versions from 230 on use the table.
    if (!(tempRange == 146 && second > 0 && second < 230))
        for (const Limits& l : kLimits)
            if (l.code == tempRange) {
                max = celsius ? l.cMax : l.fMax;
                min = celsius ? l.cMin : l.fMin;
            }
    stValue value(s);
    r.max = RawText(value, m_nChannel, max, 1, 1);
    r.min = RawText(value, m_nChannel, min, 1, 1);
    return r;
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTempRangeBortz() {
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return r;
    int tempRange = s->GetTempRange(m_nChannel);
    const int second = s->GetSecondVersionNumber();
    const stChannelPos pos = s->ToUnitChannel(m_nChannel);
    const int unitType = pos.unit >= 0 ? GetUnitSetting(*s->GetRecord(), pos.unit).type : 0;
    // Code 148 has no row in BortzTempRangeTexts, so this case ends with empty texts unless the
    // unit type has already picked a row. Version 229 turns 146 into 148, version 230 keeps 146.
    if (tempRange == 146 && second > 0 && second < 230) tempRange = 148;
    BortzTempRangeTexts(
        unitType, s->GetRange(m_nChannel), tempRange, s->GetRecord()->tempUnit == 1, r.min, r.max);
    return r;
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTempRangeIstel() {
    const CSettingParam* s = GetUnitSettings();
    const bool celsius = !s || !s->GetRecord() || s->GetRecord()->tempUnit == 1;
    return stLevelRangeText{
        celsius ? L"+2000.0" : L"+3000.0", celsius ? L"-273.0" : L"-459.0", std::wstring()};
}

stLevelRangeText CDlgTrigLevelSetMenu::GetTemperatureRange() {
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return r;
    const int model = s->GetModelId();
    // Scaling function 2 selects the variants that format raw limits for the channel; the others
    // return fixed texts. Istel and Jorvan use fixed texts in either case.
    const bool scaled = s->GetScalingFunction(m_nChannel) == 2;
    if (model >= kModelArvex && model <= kModelHovra) {
        r = scaled ? GetTempRangeArvexScaled() : GetTempRangeArvex();
    } else if (IsBortzFamily(model)) {
        r = scaled ? GetTempRangeBortzScaled() : GetTempRangeBortz();
    } else if (model == kModelIstel || model == kModelJorvan) {
        r = GetTempRangeIstel();
    } else {
        stValue value(s);
        r.max = RawText(value, m_nChannel, 100000, 1, 1);
        r.min = RawText(value, m_nChannel, -10000, 1, 1);
    }
    // Applied after all branches because the fixed texts are written with a point. A comma still
    // parses later, since IsLevelNumberText takes it as a decimal mark too.
    ApplyDecimalComma(r.max);
    ApplyDecimalComma(r.min);
    stValue value(s);
    value.GetInputUnitText(m_nChannel, r.unit);
    return r;
}

// Pulse channels and temperature or dew inputs leave early; the rest start from raw -20000 to
// 20000, and the first matching case sets both ends. The texts returned are also the source of the
// limits: RefreshFields parses them back into m_nMax and m_nMin.
stLevelRangeText CDlgTrigLevelSetMenu::GetLevelRange() {
    if (IsPulse()) return GetPulseRange();
    const int input = InputType();
    if (input == kInpTemp || input == kInpDew) return GetTemperatureRange();
    stLevelRangeText r;
    CSettingParam* s = GetUnitSettings();
    if (!s) return r;
    const int model = s->GetModelId();
    const stChannelPos pos = s->ToUnitChannel(m_nChannel);
    int32_t max = 20000, min = -20000;
    bool rmsMin = false;
    if (input == kInpStrainS && s->ChannelFlagRef(m_nChannel) == 0) {
        max = 20000;
        min = -20000;
    } else if (input == kInpATemp || input == kInpAuv || input == kInpALux || input == kInpAPow) {
        max = s->GetInputLimit(pos, 1);
        min = s->GetInputLimit(pos, 0);
    } else if (model >= kModelBortz && model <= kModelFenzu && input == kInpRh) {
        max = 20000;
        min = 0;
    } else if (s->GetScalingFunction(m_nChannel) == 1 && IsBortzFamily(model) &&
               (input == kInpUv || input == kInpLux || input == kInpCo2 || input == kInpPow)) {
        max = 20000;
        min = 0;
    } else if ((model == kModelIstel || model == kModelJorvan) && input == kInpRms) {
        max = 10000;
        min = 0;
        rmsMin = true;
    }
    stValue value(s);
    r.max = RawText(value, m_nChannel, max, 1, 1);
    r.min = rmsMin ? RawText(value, m_nChannel, min, 0, 1) : RawText(value, m_nChannel, min, 1, 1);
    // A run of signs in place of a number would fail in ParseLevels, because "+++++++" has a
    // second sign where a digit is expected. The maximum is then formatted again from 100000 with
    // scaling argument 0, the minimum from -100000.
    if (r.max.find(L"+++++++") != std::wstring::npos) r.max = RawText(value, m_nChannel, 100000, 0, 1);
    if (r.min.find(L"-------") != std::wstring::npos) r.min = RawText(value, m_nChannel, -100000, 0, 1);
    value.GetInputUnitText(m_nChannel, r.unit);
    return r;
}

bool CDlgTrigLevelSetMenu::ParseLevels(const std::wstring& upperText, const std::wstring& lowerText,
                                       int32_t& upper, int32_t& lower) {
    stValue value(GetUnitSettings());
    const auto parse = [&](const std::wstring& original, int32_t& raw) {
        raw = 0;
        std::wstring text = original;
        RemoveBlanks(text);
        // A blank text succeeds as 0. This lets the blank, disabled edit of a one-level function
        // pass, and it makes an empty range text a limit of 0.
        if (text.empty()) return true;
        // Only a number goes on to the converters (they read "abc" as 0 and "1..5" as 1).
        if (!IsLevelNumberText(text, !IsPulse())) return false;
        if (IsPulse()) return value.ParsePulseText(m_nChannel, text, raw, 1) != 0;
        return value.TextToRaw(m_nChannel, text, raw, 1) != 0;
    };
    // Both calls run before the results are combined, so both raw values are set even when the
    // first text is unreadable.
    const bool a = parse(upperText, upper);
    const bool b = parse(lowerText, lower);
    return a && b;
}

// Fills the dialog from the condition as the command object has it and then derives the limits.
// ValidateLevels also runs it after a write, to replace the typed texts with the kept levels.
void CDlgTrigLevelSetMenu::RefreshFields() {
    CSettingParam* s = GetUnitSettings();
    if (!s) return;
    m_pControls->SetText(IDC_FIELD_AMP, AsciiToPageText(FindTableRowById(m_nUnitType, UnitTypeTable).token));
    const stChannelPos pos = IsPulse() ? s->ToPulseUnitChannel(m_nChannel) : s->ToUnitChannel(m_nChannel);
    m_pControls->SetText(IDC_FIELD_CH,
                         IsPulse() ? s->GetPulseLabel(m_nChannel) : s->GetUnitChannelLabelAt(pos));
    const int mode = GetMode();
    // With a mode outside 1 to 5 the level edits, the range and the limits stay as they were.
    if (mode < 1 || mode > 5) return;
    if (mode == 1) {
        m_range = stLevelRangeText{};
        // Limits of 0 and two blank, disabled edits leave ValidateLevels nothing to refuse in mode
        // 1.
        m_nMax = m_nMin = 0;
        for (int id : {IDC_LEVEL_SET_UPPER, IDC_LEVEL_SET_LOWER}) {
            m_pControls->SetText(id, std::wstring());
            m_pControls->Enable(id, false);
        }
        m_pControls->SetText(IDC_LEVEL_SET_RANGE, L"----");
        return;
    }
    if (mode == 4 || mode == 5) {
        std::wstring upper, lower;
        FormatWindowLevels(upper, lower);
        m_pControls->SetText(IDC_LEVEL_SET_UPPER, upper);
        m_pControls->SetText(IDC_LEVEL_SET_LOWER, lower);
    } else {
        // Mode 2 uses only the upper edit and mode 3 only the lower one; the other edit is blanked
        // here and disabled at the end.
        const int level = mode == 2 ? IDC_LEVEL_SET_UPPER : IDC_LEVEL_SET_LOWER;
        const int other = mode == 2 ? IDC_LEVEL_SET_LOWER : IDC_LEVEL_SET_UPPER;
        m_pControls->SetText(level, FormatLevel());
        m_pControls->SetText(other, std::wstring());
    }
    m_range = GetLevelRange();
    // The range is shown as text but checked as raw values, so the limits go through the same
    // conversion as typed levels. If either text is unreadable both limits become 0, which turns
    // the range check off.
    if (!ParseLevels(m_range.max, m_range.min, m_nMax, m_nMin)) m_nMax = m_nMin = 0;
    m_pControls->SetText(IDC_FIELD_UNIT, m_range.unit);
    m_pControls->SetText(IDC_LEVEL_SET_RANGE, m_range.min + L" to " + m_range.max);
    m_pControls->Enable(IDC_LEVEL_SET_UPPER, mode != 3);
    m_pControls->Enable(IDC_LEVEL_SET_LOWER, mode != 2);
}

// The mode selects which levels change; the rest of the condition stays as read. In mode 2 on a
// temperature input, a raw upper of 250 goes to level4 and lower is ignored. Mode 1 stores
// nothing.
void CDlgTrigLevelSetMenu::StoreLevels(int32_t upper, int32_t lower, stTrigCondition& trig,
                                       stAlarmCondition& alarm) {
    stTrigCondition c = m_nKind == 2 ? AsTrig(alarm) : trig;
    const bool tenths = IsTemperatureInput();
    switch (c.mode) {
        case 4:
        case 5:
            UpperOf(c, tenths) = upper;
            LowerOf(c, tenths) = lower;
            break;
        case 2:
            LevelOf(c, tenths) = upper;
            break;
        case 3:
            LevelOf(c, tenths) = lower;
            break;
        default:
            break;
    }
    if (m_nKind == 2)
        StoreTrigInto(c, alarm);
    else
        trig = c;
}

// The records are not const because a write may change them: ValidateLevels relies on the analog
// calls handing back the kept values. Callers that still need the sent values must copy them
// first.
int CDlgTrigLevelSetMenu::WriteCondition(stTrigCondition& trig, stAlarmCondition& alarm) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    if (m_nKind == 2)
        return IsPulse() ? command->PutAlarmPulseCondition(m_nChannel, alarm)
                         : command->PutAlarmChannelCondition(m_nChannel, alarm);
    return IsPulse() ? command->PutTrigPulseCondition(m_nKind, m_nChannel, trig)
                     : command->PutTrigChannelCondition(m_nKind, m_nChannel, trig);
}

// The mode read back decides where a single-level difference is shown: the upper edit for mode 2,
// the lower edit otherwise. A difference that sets no mark still returns 0.
int CDlgTrigLevelSetMenu::CompareReadBack(const stTrigCondition& trigBack, const stAlarmCondition& alarmBack,
                                          const stTrigCondition& trigSent,
                                          const stAlarmCondition& alarmSent) {
    const stTrigCondition back = m_nKind == 2 ? AsTrig(alarmBack) : trigBack;
    const stTrigCondition sent = m_nKind == 2 ? AsTrig(alarmSent) : trigSent;
    if (back == sent) return 1;
    if (back.level1 != sent.level1 || back.level4 != sent.level4)
        SetErrorMark(back.mode == 2 ? IDC_LEVEL_SET_UPPER : IDC_LEVEL_SET_LOWER, true);
    if (back.level2 != sent.level2 || back.level5 != sent.level5) SetErrorMark(IDC_LEVEL_SET_UPPER, true);
    if (back.level3 != sent.level3 || back.level6 != sent.level6) SetErrorMark(IDC_LEVEL_SET_LOWER, true);
    return 0;
}

// Returns 1 only if the levels pass and, with apply, only if the logger also kept them. Unreadable
// text ends the check first, then come the range and the order of upper and lower; nothing is
// written until all have passed. Old marks are cleared at the start, so the marks shown belong to
// the latest check.
int CDlgTrigLevelSetMenu::ValidateLevels(int apply) {
    const std::wstring upperText = m_pControls->GetText(IDC_LEVEL_SET_UPPER);
    const std::wstring lowerText = m_pControls->GetText(IDC_LEVEL_SET_LOWER);
    SetErrorMark(IDC_LEVEL_SET_UPPER, false);
    SetErrorMark(IDC_LEVEL_SET_LOWER, false);
    int32_t upper = 0, lower = 0;
    int result = 1;
    if (!ParseLevels(upperText, lowerText, upper, lower)) {
        // A text that is no value of the channel never becomes a raw value.
        if (m_pControls->IsEnabled(IDC_LEVEL_SET_UPPER)) SetErrorMark(IDC_LEVEL_SET_UPPER, true);
        if (m_pControls->IsEnabled(IDC_LEVEL_SET_LOWER)) SetErrorMark(IDC_LEVEL_SET_LOWER, true);
        return 0;
    }
    // Limits of 0 and 0 mean that no range is known, and then no value is refused for its range.
    // Otherwise the limits themselves are allowed: with 0 to 65535, 65535 passes and 65536 is
    // marked.
    const bool known = !(m_nMax == 0 && m_nMin == 0);
    const auto outside = [&](int32_t v) { return v > m_nMax || v < m_nMin; };
    if (m_pControls->IsEnabled(IDC_LEVEL_SET_UPPER) && known && outside(upper)) {
        SetErrorMark(IDC_LEVEL_SET_UPPER, true);
        result = 0;
    }
    if (m_pControls->IsEnabled(IDC_LEVEL_SET_LOWER) && known && outside(lower)) {
        SetErrorMark(IDC_LEVEL_SET_LOWER, true);
        result = 0;
    }
    const int mode = GetMode();
    // Two-level functions need lower strictly below upper, so equal values are refused too. Both
    // edits are marked, as either could be the one to change.
    if ((mode == 4 || mode == 5) && lower >= upper) {
        SetErrorMark(IDC_LEVEL_SET_UPPER, true);
        SetErrorMark(IDC_LEVEL_SET_LOWER, true);
        return 0;
    }
    if (!apply || result == 0) return result;
    stTrigCondition trig;
    stAlarmCondition alarm;
    // Read afresh so that the mode and the levels not being edited go back as they are.
    ReadCondition(trig, alarm);
    StoreLevels(upper, lower, trig, alarm);
    // Copied before the write, which may overwrite trig and alarm with what the logger kept;
    // without the copies there would be nothing left to compare with.
    const stTrigCondition trigSent = trig;
    const stAlarmCondition alarmSent = alarm;
    WriteCondition(trig, alarm);
    // Has to run before the edits are parsed again below, because it puts the kept levels into
    // them.
    RefreshFields();
    stTrigCondition trigBack;
    stAlarmCondition alarmBack;
    ReadCondition(trigBack, alarmBack);
    // The analog writes hand back what the logger kept; pulse conditions compare with the cache.
    if (!IsPulse()) {
        trigBack = m_nKind == 2 ? trigBack : trig;
        if (m_nKind == 2) alarmBack = alarm;
    }
    // What the edits show now, as raw values, against what was typed: a value the logger rounded
    // differs; "1.5" shown again as "+1.500" does not.
    int32_t upperShown = 0, lowerShown = 0;
    // A disabled edit is left out of the comparison: its text is blank after the refresh and
    // parses as 0 whatever the logger kept.
    const bool textsKept = ParseLevels(m_pControls->GetText(IDC_LEVEL_SET_UPPER),
                                       m_pControls->GetText(IDC_LEVEL_SET_LOWER),
                                       upperShown,
                                       lowerShown) &&
                           (!m_pControls->IsEnabled(IDC_LEVEL_SET_UPPER) || upperShown == upper) &&
                           (!m_pControls->IsEnabled(IDC_LEVEL_SET_LOWER) || lowerShown == lower);
    const int same = CompareReadBack(trigBack, alarmBack, trigSent, alarmSent);
    if (!textsKept && same) {
        // The logger rounded what was typed: the edits show its value and the dialog stays.
        if (upperShown != upper) SetErrorMark(IDC_LEVEL_SET_UPPER, true);
        if (lowerShown != lower) SetErrorMark(IDC_LEVEL_SET_LOWER, true);
    }
    // Both tests must hold: CompareReadBack looks at the records, textsKept at what the edits
    // show. A 0 makes OnSet return without ending the dialog.
    return textsKept && same ? 1 : 0;
}

void CDlgTrigLevelSetMenu::OnSet() {
    if (ValidateLevels(1) != 1) return;
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

// Writes the opening condition back, which also undoes a Set that was written but did not come
// back as typed. Copies are passed because the write may change its arguments.
void CDlgTrigLevelSetMenu::OnClose() {
    stTrigCondition trig = m_openTrig;
    stAlarmCondition alarm = m_openAlarm;
    WriteCondition(trig, alarm);
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

// Apply 0 updates the error marks after a change to an edit and writes nothing.
void CDlgTrigLevelSetMenu::OnLevelChange() {
    ValidateLevels(0);
}

void CDlgTrigLevelSetMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    if (id == IDC_PAGE_SET)
        OnSet();
    else if (id == IDC_PAGE_CLOSE)
        OnClose();
    else if (id == IDC_LEVEL_SET_UPPER || id == IDC_LEVEL_SET_LOWER)
        OnLevelChange();
}

// ================================================================ level grid

CDlgTrigLevelMenu::CDlgTrigLevelMenu(IPageHost* view, int module, int condition, IDialogControls* controls,
                                     CDataEx* hub)
    : CDlgCommonMenu(IDD_TRIG_LEVEL_MENU, view, controls, hub),
      m_nCondition(condition),
      m_nModule(module),
      m_items(*this) {
    m_bShown = 1;  // a child page: showing it is no modal state of the view
}

// Uses the kind codes of TrigFunctionChoices. An LP unit that is off also gives 2, but
// OnInitDialog sets its row count to 0.
int CDlgTrigLevelMenu::ChannelKind() const {
    if (m_nUnitType != kUnitLp) return 1;
    return m_nLpKind == kLpLogic ? 3 : 2;
}

// Source 2 is what a row's function combo, level edits, unit edit and Set button need to be
// enabled; ApplyEnableRule runs after that test.
bool CDlgTrigLevelMenu::IsLevelSource() const {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() && s->GetRecord()->trigSource[m_nCondition].source == 2;
}

int CDlgTrigLevelMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kGridTexts);
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || !GetUnitCommand()) return 0;
    const stDeviceSetting& r = *s->GetRecord();
    const stUnitSetting& unit = GetUnitSetting(r, m_nModule);
    m_nUnitType = unit.type;
    m_nLpKind = unit.lpKind;
    m_nChannelCount = unit.channelCount;
    if (s->GetModelId() == kModelHovra && m_nModule == 0) m_nChannelCount = r.channelCount;
    // Analog, logic and pulse channels are numbered separately, so the first flat number is
    // counted in the numbering that fits the unit. An LP unit that is off keeps 0.
    if (m_nUnitType != kUnitLp)
        m_nFirstChannel = s->CountChannelUnitsTimes10(m_nModule);
    else if (m_nLpKind == kLpLogic)
        m_nFirstChannel = s->CountLogicChannels(m_nModule);
    else if (m_nLpKind == kLpPulse)
        m_nFirstChannel = s->CountPulseChannels(m_nModule);
    else
        m_nFirstChannel = 0;
    m_nEndChannel = m_nFirstChannel + m_nChannelCount;
    m_nRowCount = s->GetModelId() == kModelKelmar ? KelmarLevelRows(m_nUnitType) : m_nChannelCount;
    if (m_nRowCount > kRows) m_nRowCount = kRows;
    if (m_nUnitType == kUnitLp && m_nLpKind == kLpOff) m_nRowCount = 0;
    LayoutRows();
    // Pulse units share column 0 with the analog ones, as their rows also have two levels, a unit
    // and a Set button.
    const int column = m_nUnitType != kUnitLp ? 0 : m_nLpKind == kLpLogic ? 1 : m_nLpKind == kLpOff ? 2 : 0;
    for (const stLevelHeaderRow& header : TrigLevelHeaderTable)
        m_pControls->Show(header.headerId,
                          column == 0   ? header.analog
                          : column == 1 ? header.logic
                                        : header.lpOff);
    // Must be reset before the rows are drawn, because the analog labels are built from m_nScroll
    // plus the row.
    m_nScroll = 0;
    m_pControls->Show(IDC_LEVEL_SCROLL, ScrollMax() > 0);
    RefreshRows();
    return 1;
}

// Spaces all rows from the height of row 0's annotation edit. With a height of 20 the pitch is 21,
// row 3 moves to 63 below row 0 and the client height becomes 273. Without a window or that
// control nothing is moved and 0 is returned.
int CDlgTrigLevelMenu::LayoutRows() {
    stPageRect first;
    if (!m_pWindow || !m_pWindow->GetControlRect(IDC_LEVEL_ANNOTATION_0, first)) return 0;
    const int pitch = first.height + 1;
    m_pWindow->SetClientHeight(13 * pitch);
    for (int row = 0; row < kRows; ++row) {
        const int top = first.top + row * pitch;
        for (int id : {kLevelLabelIds[row],
                       IDC_LEVEL_COLOUR_0 + row,
                       IDC_LEVEL_ANNOTATION_0 + row,
                       IDC_LEVEL_FUNCTION_0 + row,
                       IDC_LEVEL_UPPER_0 + row,
                       kLevelLowerIds[row],
                       IDC_LEVEL_UNIT_0 + row,
                       IDC_LEVEL_SET_0 + row}) {
            stPageRect r;
            if (!m_pWindow->GetControlRect(id, r)) continue;
            r.top = top;
            m_pWindow->MoveControl(id, r);
        }
    }
    return 1;
}

// The order within a row counts: ShowRowLevels enables the Set button by mode alone, and
// ShowRowSetButton must follow because it also looks at the trigger source.
void CDlgTrigLevelMenu::RefreshRows() {
    for (int row = 0; row < kRows; ++row) {
        ShowLevelRowLabel(row);
        ShowRowColor(row);
        ShowRowAnnotation(row);
        if (GetUnitSettings()) {
            const int id = IDC_LEVEL_FUNCTION_0 + row;
            m_pControls->Enable(id, RowInUse(row) && IsLevelSource());
            ApplyEnableRule(id);
            m_pControls->Show(id, RowInUse(row));
            FillFunctionCombo(row);
        }
        ShowRowLevels(row);
        ShowRowUnit(row);
        ShowRowSetButton(row);
    }
}

void CDlgTrigLevelMenu::ShowLevelRowLabel(int row) {
    CSettingParam* s = GetUnitSettings();
    m_pControls->Show(kLevelLabelIds[row], RowInUse(row));
    if (!s || !RowInUse(row)) return;
    const int flat = FlatOfRow(row);
    std::wstring label;
    if (ChannelKind() == 3)
        label = s->GetLogicLabel(flat);
    else if (ChannelKind() == 2)
        label = s->GetPulseLabel(flat);
    else
        label = s->GetUnitChannelLabelAt(stChannelPos{m_nModule, m_nScroll + row, 0});
    m_pControls->SetText(kLevelLabelIds[row], label);
}

void CDlgTrigLevelMenu::ShowRowColor(int row) {
    const int id = IDC_LEVEL_COLOUR_0 + row;
    ApplyEnableRule(id);
    m_pControls->Show(id, RowInUse(row));
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !RowInUse(row)) return;
    stRgb rgb;
    if (ChannelKind() == 1)
        command->GetChannelColor(FlatOfRow(row), rgb, 0);
    else
        command->GetLogicPulseColor(FlatOfRow(row), rgb, ChannelKind() == 3 ? 1 : 0, 0);
    // Packs the colour with red in the lowest byte: red 255, green 128 and blue 0 give 0x0080FF.
    m_colour[row] = static_cast<uint32_t>(rgb.red) | (static_cast<uint32_t>(rgb.green) << 8) |
                    (static_cast<uint32_t>(rgb.blue) << 16);
}

void CDlgTrigLevelMenu::ShowRowAnnotation(int row) {
    const int id = IDC_LEVEL_ANNOTATION_0 + row;
    if (m_nUnitType == kUnitLp) {
        // The header goes as well as the edit, since none of an LP unit's rows shows an
        // annotation.
        m_pControls->Show(IDC_LEVEL_TITLE_ANNOTATION, false);
        m_pControls->Show(id, false);
        return;
    }
    m_pControls->Show(id, RowInUse(row));
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !RowInUse(row)) return;
    std::wstring text;
    command->GetAnnotation(FlatOfRow(row), text, 0);
    m_pControls->SetText(id, text);
    m_pControls->Enable(id, !IsBoundLoggerReplaying());
}

void CDlgTrigLevelMenu::FillFunctionCombo(int row) {
    const int id = IDC_LEVEL_FUNCTION_0 + row;
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !RowInUse(row)) return;
    // The starting value 1 matters only for logic channels, where the call fills mode directly;
    // the other kinds overwrite it from the condition.
    int mode = 1;
    const int flat = FlatOfRow(row);
    stTrigCondition c;
    if (ChannelKind() == 1) {
        command->GetTrigChannelCondition(m_nCondition, flat, c, 0);
        mode = c.mode;
    } else if (ChannelKind() == 2) {
        command->GetTrigPulseCondition(m_nCondition, flat, c, 0);
        mode = c.mode;
    } else {
        command->GetTrigLogicCondition(m_nCondition, flat, mode, 0);
    }
    // The list is rebuilt on each refresh because the row may stand for another channel after
    // scrolling. The codes must be added before SelectCode can pick one.
    m_items.Clear(id);
    m_pControls->SetComboSelection(id, 0);
    const CodeList codes = TrigFunctionChoices(s->GetModelId(), ChannelKind());
    if (codes.empty()) return;
    m_items.AddCodes(id, TriggerModeTable, codes);
    m_items.SelectCode(id, mode);
}

// Changes only the mode of an analog or pulse condition: the current one is read first so that its
// levels go back as they were, and it is read again after the write. For a logic channel only the
// mode is filled in.
void CDlgTrigLevelMenu::ApplyFunction(int row) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !RowInUse(row)) return;
    const int flat = FlatOfRow(row);
    const int mode = m_items.SelectedCode(IDC_LEVEL_FUNCTION_0 + row, 0);
    // Without a usable selection the code is 0, and the logger is left alone.
    if (mode <= 0) return;
    stTrigCondition c;
    if (ChannelKind() == 1) {
        command->GetTrigChannelCondition(m_nCondition, flat, c, 0);
        c.mode = mode;
        command->PutTrigChannelCondition(m_nCondition, flat, c);
        command->GetTrigChannelCondition(m_nCondition, flat, c, 1);
    } else if (ChannelKind() == 2) {
        command->GetTrigPulseCondition(m_nCondition, flat, c, 0);
        c.mode = mode;
        command->PutTrigPulseCondition(m_nCondition, flat, c);
        command->GetTrigPulseCondition(m_nCondition, flat, c, 1);
    } else {
        c.mode = mode;
        command->PutTrigLogicCondition(m_nCondition, flat, c);
        command->RefreshTrigLogicCondition(m_nCondition, flat);
    }
}

void CDlgTrigLevelMenu::ShowRowLevels(int row) {
    const int upperId = IDC_LEVEL_UPPER_0 + row;
    const int lowerId = kLevelLowerIds[row];
    if (ChannelKind() == 3) {
        m_pControls->Show(upperId, false);
        m_pControls->Show(lowerId, false);
        return;
    }
    for (int id : {upperId, lowerId}) {
        m_pControls->Enable(id, IsLevelSource());
        ApplyEnableRule(id);
        m_pControls->Show(id, RowInUse(row));
    }
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !RowInUse(row)) return;
    const int flat = FlatOfRow(row);
    stTrigCondition c;
    stValue value(s);
    // Stays false for pulse channels, whose levels are kept in level1 to level3; for an analog
    // channel the input type decides, as in the entry dialog.
    bool tenths = false;
    if (ChannelKind() == 1) {
        command->GetTrigChannelCondition(m_nCondition, flat, c, 0);
        int input = 0;
        command->GetAmpInput(flat, input, 0);
        tenths = kx::IsTemperatureInput(input);
    } else {
        command->GetTrigPulseCondition(m_nCondition, flat, c, 0);
    }
    const auto text = [&](int32_t raw) {
        std::wstring t;
        if (ChannelKind() == 2)
            value.FormatCountText(flat, raw, t, 1, 1, 1);
        else
            value.FormatChannelValue(flat, raw, t, 1, 0);
        return t;
    };
    // Both texts start empty, so an edit whose level the mode does not use is cleared of what an
    // earlier mode or channel left there. Mode 1 clears both.
    std::wstring upper, lower;
    switch (c.mode) {
        case 2:
            upper = text(LevelOf(c, tenths));
            break;
        case 3:
            lower = text(LevelOf(c, tenths));
            break;
        case 4:
        case 5:
            upper = text(UpperOf(c, tenths));
            lower = text(LowerOf(c, tenths));
            break;
        default:
            break;
    }
    m_pControls->SetText(upperId, upper);
    m_pControls->SetText(lowerId, lower);
    m_pControls->Enable(IDC_LEVEL_SET_0 + row, c.mode >= 2 && c.mode <= 5);
}

void CDlgTrigLevelMenu::ShowRowUnit(int row) {
    const int id = IDC_LEVEL_UNIT_0 + row;
    if (ChannelKind() == 3) {
        m_pControls->Show(id, false);
        return;
    }
    m_pControls->Enable(id, IsLevelSource());
    ApplyEnableRule(id);
    m_pControls->Show(id, RowInUse(row));
    CSettingParam* s = GetUnitSettings();
    if (!s || !RowInUse(row)) return;
    stValue value(s);
    std::wstring unit;
    if (ChannelKind() == 2)
        value.GetPulseUnitText(FlatOfRow(row), unit);
    else
        value.GetInputUnitText(FlatOfRow(row), unit);
    m_pControls->SetText(id, unit);
}

void CDlgTrigLevelMenu::ShowRowSetButton(int row) {
    const int id = IDC_LEVEL_SET_0 + row;
    if (ChannelKind() == 3) {
        m_pControls->Show(id, false);
        return;
    }
    CSettingParam* s = GetUnitSettings();
    m_pControls->Enable(id, RowInUse(row));
    // Starts as true so that the button stays disabled for a row out of use or without settings.
    // Mode 1 has no levels to enter and disables it too.
    bool off = true;
    if (s && RowInUse(row)) {
        const stTrigCondition c = ChannelKind() == 2 ? s->GetPulseTrigCondition(FlatOfRow(row), m_nCondition)
                                                     : s->GetTrigCondition(FlatOfRow(row), m_nCondition);
        off = c.mode == 1;
    }
    if (!IsLevelSource() || off) m_pControls->Enable(id, false);
    ApplyEnableRule(id);
    m_pControls->Show(id, RowInUse(row));
}

// Without a page runner the dialog is not run and the result is 0.
int CDlgTrigLevelMenu::RunLevelEntry(CDlgTrigLevelSetMenu& dialog) {
    IPageRunner* runner = GetPageRunner();
    dialog.NotifyModalStart();
    return runner ? runner->RunModal(dialog) : 0;
}

void CDlgTrigLevelMenu::OpenLevelEntry(int row) {
    if (!RowInUse(row)) return;
    CDlgTrigLevelSetMenu dialog(View(), m_nUnitType, m_nCondition, FlatOfRow(row), nullptr, Hub());
    // Set and Close in the dialog both end with kPageIdOk, so either one redraws the levels. The
    // function combo needs no refresh, because the dialog leaves the mode as it is.
    if (RunLevelEntry(dialog) == kPageIdOk) ShowRowLevels(row);
}

// Codes 0 and 1 move by one channel, 2 and 3 by five, and 4 and 5 go to the thumb position; other
// codes change nothing. The result is then held between 0 and ScrollMax: code 2 at position 3
// gives -2, which becomes 0.
void CDlgTrigLevelMenu::OnVScroll(int code, int thumb) {
    int position = m_nScroll;
    switch (code) {
        case 0:
            position -= 1;
            break;
        case 1:
            position += 1;
            break;
        case 2:
            position -= 5;
            break;
        case 3:
            position += 5;
            break;
        case 4:
        case 5:
            position = thumb;
            break;
        default:
            return;
    }
    if (position < 0) position = 0;
    if (position > ScrollMax()) position = ScrollMax();
    m_nScroll = position;
    RefreshRows();
}

void CDlgTrigLevelMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    if (id >= IDC_LEVEL_FUNCTION_0 && id < IDC_LEVEL_FUNCTION_0 + kRows) {
        // The new function must be applied before the row is redrawn, since both the levels shown
        // and the state of the Set button depend on the mode. ShowRowSetButton comes last here
        // too, for the same reason as in RefreshRows.
        ApplyFunction(id - IDC_LEVEL_FUNCTION_0);
        ShowRowLevels(id - IDC_LEVEL_FUNCTION_0);
        ShowRowSetButton(id - IDC_LEVEL_FUNCTION_0);
    } else if (id >= IDC_LEVEL_SET_0 && id < IDC_LEVEL_SET_0 + kRows) {
        OpenLevelEntry(id - IDC_LEVEL_SET_0);
    }
}

}  // namespace kx
