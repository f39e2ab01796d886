#include "pages/ScalingPage.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include "commands/SlaveCommand.h"
#include "connections/ConnectionServices.h"
#include "connections/SlaveTable.h"
#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "core/util/TextUtil.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/TrigPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using SC = PageControlKind;

constexpr stPageControl kScalingControls[] = {
    {IDC_FIELD_AMP_LABEL, SC::Static, 259},   {IDC_SCAL_AMP, SC::Edit, 9},
    {IDC_FIELD_CH_LABEL, SC::Static, 260},    {IDC_SCAL_CH, SC::Edit, 9},
    {IDC_SCAL_INPUT_LABEL, SC::Static, 279},  {IDC_SCAL_SCALED_LABEL, SC::Static, 280},
    {IDC_FIELD_UPPER_LABEL, SC::Static, 275}, {IDC_FIELD_LOWER_LABEL, SC::Static, 276},
    {IDC_SCAL_INPUT_UPPER, SC::Edit, 9},      {IDC_SCAL_INPUT_LOWER, SC::Edit, 9},
    {IDC_SCAL_SCALED_UPPER, SC::Edit, 9},     {IDC_SCAL_SCALED_LOWER, SC::Edit, 9},
    {IDC_FIELD_UNIT_LABEL, SC::Static, 267},  {IDC_SCAL_UNIT, SC::Edit, 9},
    {IDC_SCAL_EXP_LABEL, SC::Static, 281},    {IDC_SCAL_EXP, SC::ComboBox, 9},
    {IDC_SCAL_CATEGORY, SC::ComboBox, 9},     {IDC_SCAL_UNIT_LIST, SC::ComboBox, 9},
    {IDC_SCAL_GET, SC::Button, 284},          {IDC_SCAL_RANGE, SC::Static, 9},
    {IDC_PAGE_SET, SC::Button, 581},          {IDC_PAGE_CLOSE, SC::Button, 584},
};

constexpr stControlText kScalingTexts[] = {{IDC_FIELD_CH_LABEL, 260},
                                           {IDC_FIELD_AMP_LABEL, 259},
                                           {IDC_SCAL_INPUT_LABEL, 279},
                                           {IDC_SCAL_SCALED_LABEL, 280},
                                           {IDC_FIELD_UPPER_LABEL, 275},
                                           {IDC_FIELD_LOWER_LABEL, 276},
                                           {IDC_SCAL_EXP_LABEL, 281},
                                           {IDC_FIELD_UNIT_LABEL, 267},
                                           {3, 581},
                                           {kPageIdCancel, 584},
                                           {0, 0}};

constexpr int kValueFields[4] = {
    IDC_SCAL_INPUT_UPPER, IDC_SCAL_INPUT_LOWER, IDC_SCAL_SCALED_UPPER, IDC_SCAL_SCALED_LOWER};

int64_t RoundTens(int64_t v) {
    return v > 0 ? (v + 5) / 10 * 10 : (v - 5) / 10 * 10;
}

// The calibration page's controls, which the scaling page keeps hidden.
constexpr int kCalibrationIds[] = {IDC_CAL_INPUT_UNIT,
                                   IDC_CAL_FACTOR_UNIT,
                                   IDC_CAL_CAPACITY_LABEL,
                                   IDC_CAL_CAPACITY,
                                   IDC_CAL_CAPACITY_UNIT,
                                   IDC_CAL_RATED_UNIT,
                                   IDC_CAL_OUTPUT_EXP_LABEL,
                                   IDC_CAL_CAPACITY_EXP,
                                   IDC_CAL_OUTPUT_EXP};

constexpr int kFreeCategoryTextId = 1880;

}  // namespace

const PageTemplate& ScalingPageTemplate() {
    static const PageTemplate page{IDD_SCALING_MENU,
                                   kScalingControls,
                                   static_cast<int>(sizeof(kScalingControls) / sizeof(kScalingControls[0]))};
    return page;
}

std::wstring FormatScaledValue(int32_t value, int decimalIndex) {
    const int places = decimalIndex >= 0 && decimalIndex <= 4 ? 4 - decimalIndex : 0;
    const int64_t v = value;
    const uint64_t magnitude = static_cast<uint64_t>(v < 0 ? -v : v);
    uint64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    wchar_t text[40];
    if (places == 0)
        std::swprintf(text, 40, L"%c%llu", v < 0 ? L'-' : L'+', static_cast<unsigned long long>(magnitude));
    else
        std::swprintf(text,
                      40,
                      L"%c%llu.%0*llu",
                      v < 0 ? L'-' : L'+',
                      static_cast<unsigned long long>(magnitude / scale),
                      places,
                      static_cast<unsigned long long>(magnitude % scale));
    return text;
}

bool ParseScaledValueText(const std::wstring& original, int decimalIndex, int32_t& value) {
    std::wstring text = original;
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    if (!IsLevelNumberText(text, true)) return false;
    const double x = std::wcstod(text.c_str(), nullptr);
    const int places = decimalIndex >= 0 && decimalIndex <= 4 ? 4 - decimalIndex : 0;
    const double scaled = std::round(x * std::pow(10.0, places));
    if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0)) return false;
    value = static_cast<int32_t>(scaled);
    return true;
}

bool ScaledValueKept(int32_t written, int32_t kept) {
    const int64_t v = written;
    return kept == v || kept == RoundTens(v) || kept == v / 10 * 10;
}

int MeasuredTemperatureSample(int32_t raw, int tempUnit) {
    if (raw == 32765 || raw == 0x7FFFFFFD) return -1;
    const int32_t high = tempUnit == 1 ? 20000 : 30000;
    return raw >= -2000 && raw <= high ? 1 : 0;
}

CDlgScalingMenu::CDlgScalingMenu(IPageHost* view, int all, const stChannelPos& pos, int moduleKind,
                                 IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_SCALING_MENU, view, controls, hub),
      m_nAll(all),
      m_pos(pos),
      m_nModuleKind(moduleKind) {}

bool CDlgScalingMenu::IsTemperature() const {
    return !IsPulse() && IsTemperatureInput(m_nInputType);
}

int CDlgScalingMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(227, L"SCALING"));
    SetControlTexts(kScalingTexts);
    if (!GetUnitSettings() || !GetUnitCommand()) return 0;
    m_nCategory = 0;
    m_nUnitIndex = 0;
    ReadScaling();
    InitControls();
    UpdateUnitEditMode();
    UpdateLayout();
    FillExpCombo();
    m_pControls->SetText(IDC_SCAL_RANGE, L"----");
    return 1;
}

void CDlgScalingMenu::ReadScaling() {
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = GetUnitCommand();
    if (!s || !command) return;
    if (IsPulse()) {
        m_nFlat = s->ToFlatPulseNumber(m_pos.unit, m_pos.channel);
        m_nInputType = 0;
        command->GetPulseScaling(m_nFlat, m_current, 0);
    } else {
        m_nFlat = m_pos.unit == -1 && m_pos.channel == -1
                      ? -1
                      : s->CountChannelUnitsTimes10(m_pos.unit) + m_pos.channel;
        m_nInputType = m_pos.unit >= 0 && m_pos.channel >= 0 ? s->GetInputType(m_nFlat) : 0;
        command->GetScaling(m_nFlat, m_current, 0);
    }
    m_saved = m_current;
    m_nTempUnit = s->GetRecord() ? s->GetRecord()->tempUnit : 1;
}

void CDlgScalingMenu::InitControls() {
    CSettingParam* s = GetUnitSettings();
    m_pControls->SetText(IDC_SCAL_AMP, AsciiToPageText(FindTableRowById(m_nModuleKind, UnitTypeTable).token));
    if (m_nAll)
        m_pControls->SetText(IDC_SCAL_CH, L"All");
    else if (s)
        m_pControls->SetText(IDC_SCAL_CH,
                             IsPulse() ? s->GetPulseLabel(m_nFlat) : s->GetUnitChannelLabelAt(m_pos));
    m_pControls->Show(IDC_SCAL_GET, false);
    FindUnitCategory();
    FillCategoryCombo();
    FillUnitCombo(true);
}

// ---------------------------------------------------------------- unit categories

std::vector<ComboItem> DecimalItems(int32_t value) {
    std::vector<ComboItem> items;
    for (int index = 0; index <= 4; ++index) items.push_back({FormatScaledValue(value, index), index});
    return items;
}

void CDlgScalingMenu::FindUnitCategory() {
    if (m_units.empty()) BuildScaleUnitList(m_units);
    std::wstring text = m_current.unitText;
    while (!text.empty() && std::iswspace(text.back())) text.pop_back();
    kx::FindUnitCategory(m_units, text, m_nCategory, m_nUnitIndex);
}

void CDlgScalingMenu::FillCategoryCombo() {
    if (m_units.empty()) BuildScaleUnitList(m_units);
    // The names in the page's language (the category's own name reads the program's texts).
    std::vector<std::wstring> names;
    for (const auto& category : m_units) {
        std::wstring name = GetTextById(category->GetTextId());
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    FillItemsRow(*this, m_items, IDC_SCAL_CATEGORY, PlaceItems(names), m_nCategory);
}

void CDlgScalingMenu::FillUnitCombo(bool initial) {
    if (m_units.empty()) BuildScaleUnitList(m_units);
    const int chosen = m_pControls->GetComboSelection(IDC_SCAL_CATEGORY);
    if (!initial) {
        if (chosen == m_nCategory) return;
        if (chosen < 0 || chosen >= static_cast<int>(m_units.size())) return;
        m_nCategory = chosen;
        m_nUnitIndex = 0;
    }
    if (m_nCategory < 0 || m_nCategory >= static_cast<int>(m_units.size())) return;
    const IScaleUnit& category = *m_units[static_cast<size_t>(m_nCategory)];
    std::vector<std::wstring> units;
    for (int u = 0;; ++u) {
        std::wstring unit = category.GetUnit(u);
        if (unit.empty()) break;
        units.push_back(std::move(unit));
    }
    FillItemsRow(*this, m_items, IDC_SCAL_UNIT_LIST, PlaceItems(units), m_nUnitIndex);
    if (category.GetTextId() != kFreeCategoryTextId) OnUnitChanged();
}

void CDlgScalingMenu::OnCategoryChanged() {
    FillUnitCombo(false);
    UpdateUnitEditMode();
}

void CDlgScalingMenu::UpdateUnitEditMode() {
    const bool free = m_nCategory >= 0 && m_nCategory < static_cast<int>(m_units.size()) &&
                      m_units[static_cast<size_t>(m_nCategory)]->GetTextId() == kFreeCategoryTextId;
    // The seam has no read-only state: a unit taken from the list is not typed.
    m_pControls->Enable(IDC_SCAL_UNIT_LIST, !free);
    m_pControls->Enable(IDC_SCAL_UNIT, free);
}

void CDlgScalingMenu::OnUnitChanged() {
    const int index = m_pControls->GetComboSelection(IDC_SCAL_UNIT_LIST);
    if (index < 0) return;
    m_nUnitIndex = index;
    const std::wstring unit = m_pControls->GetComboItemText(IDC_SCAL_UNIT_LIST, index);
    m_pControls->SetText(IDC_SCAL_UNIT, unit);
    m_current.unitText = TruncateMultiByte(unit, 8);
}

// ---------------------------------------------------------------- values

void CDlgScalingMenu::UpdateLayout() {
    for (int id : kCalibrationIds) m_pControls->Show(id, false);
    if (IsPulse())
        FillPulseValues();
    else
        FillValues();
    if (!IsEditable())
        for (int id : {IDC_PAGE_SET,
                       IDC_SCAL_INPUT_UPPER,
                       IDC_SCAL_INPUT_LOWER,
                       IDC_SCAL_SCALED_UPPER,
                       IDC_SCAL_SCALED_LOWER,
                       IDC_SCAL_UNIT,
                       IDC_SCAL_GET,
                       IDC_SCAL_CATEGORY,
                       IDC_SCAL_UNIT_LIST,
                       IDC_SCAL_EXP})
            m_pControls->Enable(id, false);
}

void CDlgScalingMenu::FillValues() {
    if (IsTemperature())
        FillTemperatureValues();
    else
        FillAnalogValues();
}

void CDlgScalingMenu::FillAnalogValues() {
    stValue value(GetUnitSettings());
    std::wstring text;
    value.FormatMeasuredValue(m_nFlat, m_current.inputHigh, text, 0, 0);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, text);
    value.FormatMeasuredValue(m_nFlat, m_current.inputLow, text, 0, 0);
    m_pControls->SetText(IDC_SCAL_INPUT_LOWER, text);
    m_pControls->SetText(IDC_SCAL_SCALED_UPPER, FormatScaledValue(m_current.scaleHigh, m_current.decimals));
    m_pControls->SetText(IDC_SCAL_SCALED_LOWER, FormatScaledValue(m_current.scaleLow, m_current.decimals));
    m_pControls->SetText(IDC_SCAL_UNIT, m_current.unitText);
}

void CDlgScalingMenu::FillTemperatureValues() {
    m_pControls->Show(IDC_SCAL_EXP_LABEL, false);
    m_pControls->Show(IDC_SCAL_EXP, false);
    m_pControls->SetText(IDC_SCAL_GET, GetTextById(284, L"Get"));
    m_pControls->SetText(IDC_FIELD_UPPER_LABEL, GetTextById(288, L"VALUE"));
    m_pControls->Show(IDC_FIELD_LOWER_LABEL, false);
    stValue value(GetUnitSettings());
    std::wstring text;
    value.FormatChannelValue(m_nFlat, m_current.inputHigh, text, 0, 0);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, text);
    m_pControls->Enable(IDC_SCAL_INPUT_LOWER, false);
    m_pControls->SetText(IDC_SCAL_SCALED_UPPER, FormatScaledValue(m_current.scaleHigh, m_current.decimals));
    m_pControls->Enable(IDC_SCAL_SCALED_LOWER, false);
    m_pControls->SetText(IDC_SCAL_UNIT, m_nTempUnit == 1 ? L"degC" : m_nTempUnit == 2 ? L"degF" : L"");
    m_pControls->Enable(IDC_SCAL_UNIT, false);
    m_pControls->Enable(IDC_SCAL_CATEGORY, false);
    m_pControls->Enable(IDC_SCAL_UNIT_LIST, false);
    m_pControls->Show(IDC_SCAL_GET, m_nAll == 0);
}

void CDlgScalingMenu::FillPulseValues() {
    m_pControls->Show(IDC_SCAL_EXP_LABEL, false);
    m_pControls->Show(IDC_SCAL_EXP, false);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, std::to_wstring(m_current.inputHigh));
    m_pControls->SetText(IDC_SCAL_INPUT_LOWER, L"0");
    m_pControls->Enable(IDC_SCAL_INPUT_LOWER, false);
    m_pControls->SetText(IDC_SCAL_SCALED_UPPER, std::to_wstring(m_current.scaleHigh));
    m_pControls->SetText(IDC_SCAL_SCALED_LOWER, L"0");
    m_pControls->Enable(IDC_SCAL_SCALED_LOWER, false);
    m_pControls->SetText(IDC_SCAL_UNIT, m_current.unitText);
}

void CDlgScalingMenu::FillExpCombo() {
    FillItemsRow(*this, m_items, IDC_SCAL_EXP, DecimalItems(m_current.scaleHigh), m_current.decimals);
}

void CDlgScalingMenu::OnExpChanged() {
    const int index = m_pControls->GetComboSelection(IDC_SCAL_EXP);
    if (index < 0 || index > 4) return;
    m_current.decimals = index;
    UpdateLayout();
    WriteScaling(0);
}

int CDlgScalingMenu::WriteScaling(int field) {
    const int result = IsPulse() ? WritePulseScaling(field) : WriteByInputType(field);
    FillExpCombo();
    return result;
}

int CDlgScalingMenu::WriteByInputType(int field) {
    return IsTemperature() ? WriteTemperatureScaling(field) : WriteAnalogScaling(field);
}

void CDlgScalingMenu::ClearValueMarks() {
    for (int id : kValueFields) SetErrorMark(id, false);
}

namespace {
// The unit text as the logger keeps it: eight bytes at most, whole characters.
std::wstring CutUnitText(const std::wstring& text) {
    return TruncateMultiByte(text, 8);
}
}  // namespace

int CDlgScalingMenu::WriteAnalogScaling(int field) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    ClearValueMarks();
    stValue value(s);
    stScaleSpan next = m_current;
    bool readable = true;
    const auto readInput = [&](int id, int32_t& target) {
        std::wstring text = m_pControls->GetText(id);
        RemoveBlanks(text);
        int32_t raw = 0;
        if (!IsLevelNumberText(text, true) || value.ParseValueText(m_nFlat, text, raw, 0) == 0) {
            SetErrorMark(id, true);
            readable = false;
            return;
        }
        target = raw;
    };
    const auto readScaled = [&](int id, int32_t& target) {
        if (!ParseScaledValueText(m_pControls->GetText(id), m_current.decimals, target)) {
            SetErrorMark(id, true);
            readable = false;
        }
    };
    if (field == 0 || field == 1) readInput(IDC_SCAL_INPUT_UPPER, next.inputHigh);
    if (field == 0 || field == 2) readInput(IDC_SCAL_INPUT_LOWER, next.inputLow);
    if (field == 0 || field == 3) readScaled(IDC_SCAL_SCALED_UPPER, next.scaleHigh);
    if (field == 0 || field == 4) readScaled(IDC_SCAL_SCALED_LOWER, next.scaleLow);
    if (field == 0 || field == 5) next.unitText = CutUnitText(m_pControls->GetText(IDC_SCAL_UNIT));
    // A value that is no number is never sent (it would go as 0).
    if (!readable) return 0;
    if (field >= 1 && field <= 4 && next == m_current) return 1;
    m_current = next;
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    if (mode == 7 || mode == 8) {
        s->SetScaling(m_nFlat, m_current);
        return 1;
    }
    command->PutScaling(m_nFlat, m_current);
    stScaleSpan kept;
    command->GetScaling(m_nFlat, kept, 0);
    const int same = CompareScaling(m_current, kept);
    if (same) RefreshAfterScaling();
    return same;
}

void CDlgScalingMenu::NormalizeTemperatureDecimals(stScaleSpan& record) {
    record.scaleHigh = ShiftDecimal(record.scaleHigh, record.decimals, 3);
    record.decimals = 3;
}

void CDlgScalingMenuBortz::NormalizeTemperatureDecimals(stScaleSpan& record) {
    const CSettingParam* s = GetUnitSettings();
    int range = s ? s->GetTempRange(m_nFlat) : 0;
    const int second = s ? s->GetSecondVersionNumber() : 0;
    if (range == 146 && second > 0 && second < 230) range = 148;
    const int target = FindTableRowById(range, RangeTable).unit;
    record.scaleHigh = ShiftDecimal(record.scaleHigh, record.decimals, target);
    record.decimals = target;
}

int CDlgScalingMenu::WriteTemperatureScaling(int field) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    ClearValueMarks();
    stValue value(s);
    if (field == 0 || field == 1) {
        std::wstring text = m_pControls->GetText(IDC_SCAL_INPUT_UPPER);
        RemoveBlanks(text);
        int32_t raw = 0;
        if (!IsLevelNumberText(text, true) || value.ParseValueText(m_nFlat, text, raw, 0) == 0) {
            SetErrorMark(IDC_SCAL_INPUT_UPPER, true);
            return 0;
        }
        m_current.inputHigh = m_current.inputLow = raw;
    }
    if (field == 0 || field == 3) {
        // The decimal index the typed text carries (four places and more: index 0).
        const std::wstring text = m_pControls->GetText(IDC_SCAL_SCALED_UPPER);
        const size_t mark = text.find_first_of(L".,");
        int places = mark == std::wstring::npos ? 0 : static_cast<int>(text.size() - mark - 1);
        if (places > 4) places = 4;
        const int index = 4 - places;
        int32_t scaled = 0;
        if (!ParseScaledValueText(text, index, scaled)) {
            SetErrorMark(IDC_SCAL_SCALED_UPPER, true);
            return 0;
        }
        m_current.scaleHigh = scaled;
        m_current.decimals = index;
        NormalizeTemperatureDecimals(m_current);
        m_current.scaleLow = m_current.scaleHigh;
    }
    if (field == 0 || field == 5) m_current.unitText = m_pControls->GetText(IDC_SCAL_UNIT);
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    if (mode == 7 || mode == 8) {
        s->SetScaling(m_nFlat, m_current);
        return 1;
    }
    command->PutScaling(m_nFlat, m_current);
    stScaleSpan kept;
    command->GetScaling(m_nFlat, kept, 0);
    const int same = CompareScaling(m_current, kept);
    if (same) RefreshAfterScaling();
    return same;
}

int CDlgScalingMenu::WritePulseScaling(int field) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    ClearValueMarks();
    const auto read = [&](int id, int32_t& target) { target = ReadInt(m_pControls->GetText(id)); };
    if (field == 0 || field == 1) read(IDC_SCAL_INPUT_UPPER, m_current.inputHigh);
    if (field == 0 || field == 2) read(IDC_SCAL_INPUT_LOWER, m_current.inputLow);
    if (field == 0 || field == 3) read(IDC_SCAL_SCALED_UPPER, m_current.scaleHigh);
    if (field == 0 || field == 4) read(IDC_SCAL_SCALED_LOWER, m_current.scaleLow);
    if (field == 0 || field == 5) m_current.unitText = CutUnitText(m_pControls->GetText(IDC_SCAL_UNIT));
    command->PutPulseScaling(m_nFlat, m_current);
    stScaleSpan kept;
    command->GetPulseScaling(m_nFlat, kept, 0);
    const int same = CompareScaling(m_current, kept);
    if (same) RefreshAfterPulseScaling();
    return same;
}

void CDlgScalingMenu::RefreshAfterPulseScaling() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    LimitPair span;
    command->GetPulseSpan(m_nFlat, span, 1, 0);
    stTrigCondition c;
    command->GetTrigPulseCondition(0, m_nFlat, c, 1);
    command->GetTrigPulseCondition(1, m_nFlat, c, 1);
    stAlarmCondition a;
    command->GetAlarmPulseCondition(m_nFlat, a, 1);
}

int CDlgScalingMenu::CompareScaling(stScaleSpan& written, const stScaleSpan& kept) {
    if (written.inputHigh == kept.inputHigh && written.inputLow == kept.inputLow &&
        written.scaleHigh == kept.scaleHigh && written.scaleLow == kept.scaleLow)
        return 1;
    const CSettingParam* s = GetUnitSettings();
    int result = 1;
    const auto mark = [&](bool differs, int id) {
        if (!differs) return;
        SetErrorMark(id, true);
        result = 0;
    };
    if (s && s->GetModelId() == kModelKelmar) {
        mark(written.inputHigh != kept.inputHigh, IDC_SCAL_INPUT_UPPER);
        mark(written.inputLow != kept.inputLow, IDC_SCAL_INPUT_LOWER);
        mark(written.scaleHigh != kept.scaleHigh, IDC_SCAL_SCALED_UPPER);
        mark(written.scaleLow != kept.scaleLow, IDC_SCAL_SCALED_LOWER);
        return result;
    }
    return CompareScalingTolerant(written, kept);
}

int CDlgScalingMenu::CompareScalingTolerant(stScaleSpan& written, const stScaleSpan& kept) {
    int result = 1;
    const auto mark = [&](bool differs, int id) {
        if (!differs) return;
        SetErrorMark(id, true);
        result = 0;
    };
    mark(written.inputHigh != kept.inputHigh, IDC_SCAL_INPUT_UPPER);
    mark(written.inputLow != kept.inputLow, IDC_SCAL_INPUT_LOWER);
    written.scaleHigh = ShiftDecimal(written.scaleHigh, written.decimals, kept.decimals);
    written.scaleLow = ShiftDecimal(written.scaleLow, written.decimals, kept.decimals);
    mark(!ScaledValueKept(written.scaleHigh, kept.scaleHigh), IDC_SCAL_SCALED_UPPER);
    mark(!ScaledValueKept(written.scaleLow, kept.scaleLow), IDC_SCAL_SCALED_LOWER);
    return result;
}

void CDlgScalingMenu::RefreshAfterScaling() {
    CSlaveCommand* command = GetUnitCommand();
    command->ResendSpan(m_nFlat);
    LimitPair span;
    command->GetSpan(m_nFlat, span, 1);
    command->PutSpan(m_nFlat, span.first, span.second, 0);
    stTrigCondition c;
    command->GetTrigChannelCondition(0, m_nFlat, c, 1);
    command->GetTrigChannelCondition(1, m_nFlat, c, 1);
    stAlarmCondition a;
    command->GetAlarmChannelCondition(m_nFlat, a, 1);
}

void CDlgScalingMenu::RestoreScaling() {
    CSlaveCommand* command = GetUnitCommand();
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    if (!command || mode == 7 || mode == 8) return;
    if (IsPulse())
        command->PutPulseScaling(m_nFlat, m_saved);
    else
        command->PutScaling(m_nFlat, m_saved);
}

void CDlgScalingMenu::OnSet() {
    if (WriteScaling(0) != 1 && !m_nAll) return;
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgScalingMenu::OnClose() {
    RestoreScaling();
    StopCloseWatch();
    EndDialog(kPageIdCancel);
}

void CDlgScalingMenu::OnUnitTextChanged() {
    const std::wstring text = m_pControls->GetText(IDC_SCAL_UNIT);
    const std::wstring cut = CutUnitText(text);
    if (cut != text) m_pControls->SetText(IDC_SCAL_UNIT, cut);
    m_current.unitText = cut;
}

// ---------------------------------------------------------------- typed values, ranges, Get

void CDlgScalingMenu::OnInputUpperChanged() {
    std::wstring text = m_pControls->GetText(IDC_SCAL_INPUT_UPPER);
    RemoveBlanks(text);
    stValue value(GetUnitSettings());
    int32_t raw = 0;
    if (IsLevelNumberText(text, true) && value.ParseValueText(m_nFlat, text, raw, 0) != 0)
        m_current.inputHigh = raw;
}

void CDlgScalingMenu::OnInputLowerChanged() {
    std::wstring text = m_pControls->GetText(IDC_SCAL_INPUT_LOWER);
    RemoveBlanks(text);
    stValue value(GetUnitSettings());
    int32_t raw = 0;
    if (IsLevelNumberText(text, true) && value.ParseValueText(m_nFlat, text, raw, 0) != 0)
        m_current.inputLow = raw;
}

void CDlgScalingMenu::OnScaledUpperChanged() {
    if (IsTemperature() || IsPulse()) return;
    int32_t scaled = 0;
    if (!ParseScaledValueText(m_pControls->GetText(IDC_SCAL_SCALED_UPPER), m_current.decimals, scaled))
        return;
    if (scaled == m_current.scaleHigh) return;
    m_current.scaleHigh = scaled;
    FillExpCombo();
}

void CDlgScalingMenu::OnScaledLowerChanged() {
    if (IsTemperature() || IsPulse()) return;
    int32_t scaled = 0;
    if (ParseScaledValueText(m_pControls->GetText(IDC_SCAL_SCALED_LOWER), m_current.decimals, scaled))
        m_current.scaleLow = scaled;
}

void CDlgScalingMenu::ShowRangeText(int id) {
    CSettingParam* s = GetUnitSettings();
    std::wstring upper, lower;
    bool known = false;
    if (s && (id == IDC_SCAL_INPUT_UPPER || id == IDC_SCAL_INPUT_LOWER))
        known = s->GetRangeLimitTexts(m_pos, upper, lower) != 0;
    else if (s && (id == IDC_SCAL_SCALED_UPPER || id == IDC_SCAL_SCALED_LOWER))
        known = s->GetScaleLimitTexts(m_pos, upper, lower) != 0;
    m_pControls->SetText(IDC_SCAL_RANGE, known ? lower + L" to " + upper : std::wstring(L"----"));
}

void CDlgScalingMenu::OnFieldFocus(int id) {
    if ((id >= IDC_SCAL_AMP && id <= IDC_CAL_CAPACITY) || (id >= IDC_SCAL_CATEGORY && id <= IDC_SCAL_INTEG))
        ShowRangeText(id);
}

void CDlgScalingMenu::OnGetMeasuredValue() {
    CSettingParam* s = GetUnitSettings();
    CSlaveTable* session = GetUnitSession();
    if (!s || !session || m_nSlot < 0 || m_nSlot > 49 || !IsTemperature()) return;
    // The newest record the slot's display controller stored (it holds its lock while copying).
    ITmpFileCtrl* ctrl = session->GetTmpFileCtrl(0);
    const int column = s->FindDataOrderItem(kDataAnalog, m_nFlat);
    std::vector<uint8_t> record;
    if (!ctrl || column < 0 || !ctrl->LastWrittenRecord(record) ||
        record.size() < (static_cast<size_t>(column) + 1) * sizeof(int32_t))
        return;
    int32_t raw = 0;
    std::memcpy(&raw, record.data() + static_cast<size_t>(column) * sizeof(int32_t), sizeof raw);
    const int taken = MeasuredTemperatureSample(raw, m_nTempUnit);
    if (taken < 0) {
        ShowMessageBox(L"Burnout", 0);
        return;
    }
    if (taken == 0) return;
    stValue value(s);
    std::wstring text;
    value.FormatChannelValue(m_nFlat, raw, text, 0, 0);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, text);
    OnInputUpperChanged();
}

void CDlgScalingMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    using P = CDlgScalingMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_PAGE_SET, [](P& p, int) { p.OnSet(); }},
        {IDC_PAGE_CLOSE, [](P& p, int) { p.OnClose(); }},
        {IDC_SCAL_EXP, [](P& p, int) { p.OnExpChanged(); }},
        {IDC_SCAL_UNIT, [](P& p, int) { p.OnUnitTextChanged(); }},
        {IDC_SCAL_INPUT_UPPER, [](P& p, int) { p.OnInputUpperChanged(); }},
        {IDC_SCAL_INPUT_LOWER, [](P& p, int) { p.OnInputLowerChanged(); }},
        {IDC_SCAL_SCALED_UPPER, [](P& p, int) { p.OnScaledUpperChanged(); }},
        {IDC_SCAL_SCALED_LOWER, [](P& p, int) { p.OnScaledLowerChanged(); }},
        {IDC_SCAL_CATEGORY, [](P& p, int) { p.OnCategoryChanged(); }},
        {IDC_SCAL_UNIT_LIST, [](P& p, int) { p.OnUnitChanged(); }},
        {IDC_SCAL_GET, [](P& p, int) { p.OnGetMeasuredValue(); }},
        {IDC_CAL_CAPACITY_EXP, [](P& p, int) { p.OnCapacityExpChanged(); }},
        {IDC_CAL_OUTPUT_EXP, [](P& p, int) { p.OnOutputExpChanged(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

std::unique_ptr<CDlgScalingMenu> CreateScalingMenu(int all, const stChannelPos& pos, int moduleKind,
                                                   IPageHost* view, IDialogControls* controls, CDataEx* hub) {
    CSettingParam* s = view ? view->GetSettingParamOfSlot(-1) : nullptr;
    if (!s) return nullptr;
    switch (s->GetModelId()) {
        case kModelLumsar:
            return std::make_unique<CDlgScalingMenuLumsar>(view, all, pos, moduleKind, controls, hub);
        case kModelBortz:
        case kModelErmak:
        case kModelCimra:
        case kModelFenzu:
            return std::make_unique<CDlgScalingMenuBortz>(view, all, pos, moduleKind, controls, hub);
        default:
            return std::make_unique<CDlgScalingMenu>(view, all, pos, moduleKind, controls, hub);
    }
}

}  // namespace kx
