/*
 * Runs the settings page of one input module: a table with a row per channel and a header row that
 * applies a choice to all matching rows. CreateModulePage picks the class by unit type, and the
 * subclasses replace the steps in which their module differs. A choice travels from the combo
 * through an Apply method to the logger; the settings that depend on it are then read again and
 * the row's cells refreshed from them. Input comes first in that order, because sensor, range,
 * span and scaling depend on it. The header commands reuse the row methods, row by row.
 */
#include "pages/BortzModulePage.h"

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/util/TextUtil.h"
#include "core/values/Value.h"
#include "pages/ATempPage.h"
#include "pages/AcCo2Pages.h"
#include "pages/AutoZeroPage.h"
#include "pages/ScalingPage.h"
#include "pages/SpanPage.h"
#include "pages/ids/AmpPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

// These label ids are not one unbroken run, so the row is looked up here instead of being added to
// a first id.
constexpr int kBortzLabelIds[CDlgAmpMenuBortz::kRows] = {
    1061, 1064, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074};

using BK = PageControlKind;

// Lists the titles and header controls once, then the cells of each row. Row ids are the column's
// first id plus the row, so every column needs kRows consecutive ids; the handlers get the row
// back by subtracting.
std::vector<stPageControl> MakeBortzControls() {
    std::vector<stPageControl> c = {
        {IDC_AMP_TITLE_CHANNEL, BK::Static, 260}, {IDC_AMP_TITLE_ANNOTATION, BK::Static, 261},
        {IDC_AMP_TITLE_INPUT, BK::Static, 263},   {IDC_AMP_TITLE_SENSOR, BK::Static, 265},
        {IDC_AMP_TITLE_RANGE, BK::Static, 264},   {IDC_AMP_TITLE_FILTER, BK::Static, 266},
        {IDC_AMP_TITLE_UNIT, BK::Static, 267},    {IDC_AMP_TITLE_SPAN, BK::Static, 268},
        {IDC_AMP_TITLE_SCALING, BK::Static, 269}, {IDC_AMP_TITLE_OTHER, BK::Static, 270},
        {IDC_AMP_INPUT_ALL, BK::ComboBox, 9},     {IDC_BORTZ_SENSOR_ALL, BK::ComboBox, 9},
        {IDC_AMP_RANGE_ALL, BK::ComboBox, 9},     {IDC_AMP_FILTER_ALL, BK::ComboBox, 9},
        {IDC_AMP_SPAN_ALL, BK::Button, 9},        {IDC_AMP_SCALCHECK_ALL, BK::CheckBox, 9},
        {IDC_AMP_SCALING_ALL, BK::Button, 9},     {IDC_BORTZ_EXTRA, BK::ComboBox, 9},
        {IDC_AMP_SCROLL, BK::ScrollBar, 9},
    };
    for (int r = 0; r < CDlgAmpMenuBortz::kRows; ++r) {
        c.push_back({kBortzLabelIds[r], BK::Static, 9});
        c.push_back({IDC_AMP_COLOUR_0 + r, BK::Button, 9});
        c.push_back({IDC_AMP_ANNOTATION_0 + r, BK::Edit, 9});
        c.push_back({IDC_AMP_INPUT_0 + r, BK::ComboBox, 9});
        c.push_back({IDC_BORTZ_SENSOR_0 + r, BK::ComboBox, 9});
        c.push_back({IDC_AMP_RANGE_0 + r, BK::ComboBox, 9});
        c.push_back({IDC_AMP_FILTER_0 + r, BK::ComboBox, 9});
        c.push_back({IDC_AMP_UNIT_0 + r, BK::Edit, 9});
        c.push_back({IDC_AMP_SPAN_0 + r, BK::Button, 9});
        c.push_back({IDC_AMP_SCALCHECK_0 + r, BK::CheckBox, 9});
        c.push_back({IDC_AMP_SCALING_0 + r, BK::Button, 9});
        c.push_back({IDC_AMP_OTHER_0 + r, BK::Button, 9});
    }
    return c;
}

}  // namespace

const PageTemplate& BortzModulePageTemplate() {
    // Must be declared before page and never changed afterwards, since the template keeps a
    // pointer into this vector's storage.
    static const std::vector<stPageControl> controls = MakeBortzControls();
    static const PageTemplate page{IDD_AMP_MENU_BORTZ, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// The list order is the refresh order of a row and has to keep input ahead of sensor and range,
// whose refresh reads the input combo. The scaling check has no refresh step of its own because
// RefreshScalingRow sets it together with the button.
CDlgAmpMenuBortz::CDlgAmpMenuBortz(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub)
    : CModulePage(IDD_AMP_MENU_BORTZ, view, module, controls, hub) {
    // The columns in the order a row is refreshed; each handler takes the header's or a row's id.
    BuildColumnRows({
        {0,
         nullptr,
         {},
         [this](int) { OnExtraChoiceChanged(); },
         IDC_BORTZ_EXTRA,
         [this] { ShowExtraChoice(0); }},
        {IDC_AMP_LABEL_0, kBortzLabelIds, [this](int row) { RefreshChannelLabel(row); }},
        {IDC_AMP_COLOUR_0,
         nullptr,
         [this](int row) { RefreshColourButton(row); },
         [this](int id) { OnColourButton(id); }},
        {IDC_AMP_ANNOTATION_0,
         nullptr,
         [this](int row) { RefreshAnnotation(row); },
         [this](int id) { OnAnnotationChanged(id - IDC_AMP_ANNOTATION_0); }},
        {IDC_AMP_INPUT_0,
         nullptr,
         [this](int row) { RefreshInputRow(row); },
         [this](int id) { OnInputCombo(id); },
         IDC_AMP_INPUT_ALL,
         [this] { FillInputHeader(0, IDC_AMP_INPUT_ALL); }},
        {IDC_SENSOR_0,
         nullptr,
         [this](int row) { RefreshSensorRow(row); },
         [this](int id) { OnSensorCombo(id); },
         IDC_SENSOR_ALL,
         [this] { FillSensorHeader(0, IDC_SENSOR_ALL); }},
        {IDC_AMP_RANGE_0,
         nullptr,
         [this](int row) { RefreshRangeRow(row); },
         [this](int id) { OnRangeCombo(id); },
         IDC_AMP_RANGE_ALL,
         [this] { FillRangeHeader(IDC_AMP_RANGE_ALL); }},
        {IDC_AMP_FILTER_0,
         nullptr,
         [this](int row) { RefreshFilterRow(row); },
         [this](int id) { OnFilterCombo(id); },
         IDC_AMP_FILTER_ALL,
         [this] { FillFilterHeader(IDC_AMP_FILTER_ALL); }},
        {IDC_AMP_SPAN_0,
         nullptr,
         [this](int row) { RefreshSpanButton(row); },
         [this](int id) { OnSpanButton(id); },
         IDC_AMP_SPAN_ALL},
        {IDC_AMP_SCALING_0,
         nullptr,
         [this](int row) { RefreshScalingRow(row); },
         [this](int id) { OnScalingButton(id); },
         IDC_AMP_SCALING_ALL},
        {IDC_AMP_SCALCHECK_0, nullptr, {}, [this](int id) { OnScalingCheck(id); }, IDC_AMP_SCALCHECK_ALL},
        {IDC_AMP_OTHER_0,
         nullptr,
         [this](int row) { RefreshOtherButton(row); },
         [this](int id) { OnOtherButton(id); }},
        {IDC_AMP_UNIT_0, nullptr, [this](int row) { RefreshUnitText(row); }},
    });
}

// The unit is bound before anything is read, and the module's data is loaded before the rows that
// show it. The wait window lasts until the function returns.
int CDlgAmpMenuBortz::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(ModuleColumnTitles());
    LoadModuleInfo();
    // The rows ask the logger (sensors, detection, wiring): the wait window stands over the page.
    CWaitWindowScope wait(*this);
    ResetScroll();
    RefreshRows();
    return 1;
}

// The clamp to kRows keeps row numbers within the controls the template has; a larger row would
// run past the column's ids and the label table.
void CDlgAmpMenuBortz::ComputeVisibleRows() {
    m_nVisibleRows = std::clamp(AmpChannelsPerUnitType(m_nUnitType), 0, kRows);
}

// The base page has no extra choice: this and the next three methods do nothing beyond hiding the
// combo and reporting success. The AC page defines its own.
int CDlgAmpMenuBortz::FillExtraChoices(int, int, int) {
    return 1;
}

void CDlgAmpMenuBortz::ShowExtraChoice(int) {
    m_pControls->Show(IDC_BORTZ_EXTRA, false);
}

int CDlgAmpMenuBortz::GetExtraChoice(int) const {
    return 0;
}

int CDlgAmpMenuBortz::ApplyExtraChoice(int) {
    return 1;
}

// ---------------------------------------------------------------- message map

void CDlgAmpMenuBortz::OnCommand(int id) {
    CSelectionHold hold(*this);
    if (id == kPageIdOk)
        OnOK();
    else
        RunColumnCommand(id);
}

void CDlgAmpMenuBortz::OnColourButton(int id) {
    EditRowColour(id - IDC_AMP_COLOUR_0);
}

// As in the handlers after it, the header's id goes to the "to all" method and any other id is
// turned into a row by subtracting the column's first id.
void CDlgAmpMenuBortz::OnInputCombo(int id) {
    if (id == IDC_AMP_INPUT_ALL)
        ApplyInputToAll();
    else
        ChangeInputRow(id - IDC_AMP_INPUT_0);
}

void CDlgAmpMenuBortz::OnSensorCombo(int id) {
    if (id == IDC_SENSOR_ALL)
        ApplySensorToAll();
    else
        ApplySensorRow(id - IDC_SENSOR_0);
}

void CDlgAmpMenuBortz::OnRangeCombo(int id) {
    if (id == IDC_AMP_RANGE_ALL) {
        ApplyRangeToAll();
        return;
    }
    // The 1 marks a change to a single row, which lets a scaling that does not fit the range be
    // reported; the header's pass uses 0 and stays silent.
    ApplyRangeRow(id - IDC_AMP_RANGE_0, 1);
    RefreshUnitText(id - IDC_AMP_RANGE_0);
}

void CDlgAmpMenuBortz::OnFilterCombo(int id) {
    if (id == IDC_AMP_FILTER_ALL)
        ApplyFilterToAll();
    else
        ApplyFilterRow(id - IDC_AMP_FILTER_0);
}

void CDlgAmpMenuBortz::OnSpanButton(int id) {
    if (id == IDC_AMP_SPAN_ALL)
        ApplySpanToAll();
    else
        OpenSpanDialog(id - IDC_AMP_SPAN_0, 0);
}

void CDlgAmpMenuBortz::OnScalingCheck(int id) {
    if (id == IDC_AMP_SCALCHECK_ALL)
        ApplyScalingCheckToAll();
    else
        ApplyScalingCheck(id - IDC_AMP_SCALCHECK_0);
}

void CDlgAmpMenuBortz::OnScalingButton(int id) {
    if (id == IDC_AMP_SCALING_ALL)
        ApplyScalingToAll();
    else
        OpenScalingDialog(id - IDC_AMP_SCALING_0, 0);
}

void CDlgAmpMenuBortz::OnOtherButton(int id) {
    OpenOtherDialog(id - IDC_AMP_OTHER_0);
}

void CDlgAmpMenuBortz::OnExtraChoiceChanged() {
    ApplyExtraChoice(0);
}

// ---------------------------------------------------------------- rows

void CDlgAmpMenuBortz::RefreshRows() {
    CSelectionHold hold(*this);
    // Without a logger or its settings the rows are left as they stand.
    if (!Command() || !GetUnitSettings()) return;
    RefreshColumnRows();
}

// A row beyond the last flat channel gets an empty label.
void CDlgAmpMenuBortz::RefreshChannelLabel(int row) {
    ShowRowControl(kBortzLabelIds[row], row);
    const CSettingParam* s = GetUnitSettings();
    std::wstring label;
    if (s && FlatChannelOfRow(row) <= kMaxFlat)
        label = s->GetUnitChannelLabelAt(s->ToUnitChannel(FlatChannelOfRow(row)));
    m_pControls->SetText(kBortzLabelIds[row], label);
}

// ---------------------------------------------------------------- input

void CDlgAmpMenuBortz::FillInputHeader(int, int comboId) {
    FillColumnHeader(comboId, InputTypeTable, BortzInputChoices(m_nModelId, m_nUnitType));
}

int CDlgAmpMenuBortz::FillInputRow(int row, int current, int comboId) {
    return FillFixedInputs(BortzInputChoices(m_nModelId, m_nUnitType), row, current, comboId);
}

// Fills the input combo with the given list and selects the current input. Returns 0, with the
// combo untouched, when there is no logger, the channel lies beyond kMaxFlat or the unit type is
// kUnitNc.
int CDlgAmpMenuBortz::FillFixedInputs(CodeList inputs, int row, int current, int comboId) {
    if (!Command() || FlatChannelOfRow(row) > kMaxFlat || m_nUnitType == kUnitNc) return 0;
    FillColumnRow(comboId, InputTypeTable, inputs, current);
    return 1;
}

// The environment modules' fixed channel roles: each row offers OFF and its own input.
namespace {

// clang-format off
constexpr int kRowTemp[] = {kInpOff, kInpTemp}, kRowRh[] = {kInpOff, kInpRh}, kRowDew[] = {kInpOff, kInpDew};
constexpr int kRowAtemp[] = {kInpOff, kInpATemp}, kRowLux[] = {kInpOff, kInpLux}, kRowUv[] = {kInpOff, kInpUv};
constexpr int kRowAlux[] = {kInpOff, kInpALux}, kRowAuv[] = {kInpOff, kInpAuv};
constexpr int kRowAccX[] = {kInpOff, kInpAccX}, kRowAccY[] = {kInpOff, kInpAccY}, kRowAccZ[] = {kInpOff, kInpAccZ};
// kRowOff is for a channel that the module's wiring leaves unused: it can only be off.
constexpr int kRowOff[] = {kInpOff}, kRowCurr[] = {kInpOff, kInpCurr}, kRowPower[] = {kInpOff, kInpPow, kInpAPow};
constexpr int kDetectionKinds[] = {1, 2, 3};  // PEAK, AVE, RMS
constexpr int kAcWirings[] = {1, 2, 3};       // AC1_2, AC1_3, AC3_3
// clang-format on

}  // namespace

// The rows of this module have different inputs, so no single input could apply to all; the header
// offers just "All", which changes nothing.
void CDlgAmpMenuTH::FillInputHeader(int, int comboId) {
    FillColumnItems(comboId, {AllItem()}, 0, false);
}

// The variants' rows by their fixed role.
namespace {

// The position in the table is the row's role: row 0 offers temperature, row 1 humidity, row 2 dew
// point, row 3 kInpATemp, each beside OFF.
constexpr CodeList kThRows[] = {CodesOf(kRowTemp), CodesOf(kRowRh), CodesOf(kRowDew), CodesOf(kRowAtemp)};
constexpr CodeList kLuRows[] = {CodesOf(kRowLux), CodesOf(kRowUv), CodesOf(kRowAlux), CodesOf(kRowAuv)};
constexpr CodeList kAtRows[] = {CodesOf(kRowTemp), CodesOf(kRowAccX), CodesOf(kRowAccY), CodesOf(kRowAccZ)};

// The row's list; an empty one for a row the table does not have.
template <std::size_t N>
CodeList RoleOf(const CodeList (&rows)[N], int row) {
    // Guards both ends, since rows past the table's last entry are also asked for; FillRoleRow
    // treats the empty list as "no such row".
    return row >= 0 && row < static_cast<int>(N) ? rows[row] : CodeList{};
}

}  // namespace

// For an empty list the combo's items are cleared, so that no choice from an earlier fill can
// still be read from it and sent.
int CDlgAmpMenuBortz::FillRoleRow(CodeList inputs, int row, int current, int comboId) {
    if (inputs.empty()) {
        m_items.Clear(comboId);
        return 0;
    }
    return FillFixedInputs(inputs, row, current, comboId);
}

int CDlgAmpMenuTH::FillInputRow(int row, int current, int comboId) {
    return FillRoleRow(RoleOf(kThRows, row), row, current, comboId);
}

int CDlgAmpMenuLU::FillInputRow(int row, int current, int comboId) {
    return FillRoleRow(RoleOf(kLuRows, row), row, current, comboId);
}

int CDlgAmpMenuAT::FillInputRow(int row, int current, int comboId) {
    return FillRoleRow(RoleOf(kAtRows, row), row, current, comboId);
}

// Rows 4 to 7 are the light module's, the others the thermo-hygro module's.
int CDlgAmpMenuTH_LU::FillInputRow(int row, int current, int comboId) {
    // The offset of 4 maps the row to the light table: row 5 becomes index 1 and offers OFF and
    // UV. Rows from 8 up reach the thermo-hygro table, which has no entry for them, and are
    // cleared.
    if (row >= 4 && row < 8) return FillRoleRow(RoleOf(kLuRows, row - 4), row, current, comboId);
    return CDlgAmpMenuTH::FillInputRow(row, current, comboId);
}

// Row 4 of the CO2 combinations offers the module's own list (OFF, CO2).
int CDlgAmpMenuTH_CO2::FillInputRow(int row, int current, int comboId) {
    return row == 4 ? CDlgAmpMenuBortz::FillInputRow(row, current, comboId)
                    : CDlgAmpMenuTH::FillInputRow(row, current, comboId);
}
// Rows 0 to 3 take the light module's roles; row 4 differs, as in the thermo-hygro combination.
int CDlgAmpMenuLU_CO2::FillInputRow(int row, int current, int comboId) {
    return row == 4 ? CDlgAmpMenuBortz::FillInputRow(row, current, comboId)
                    : CDlgAmpMenuLU::FillInputRow(row, current, comboId);
}

// By the module's wiring (kept in its first channel's record): AC1_2 has two power channels,
// the other wirings one.
int CDlgAmpMenuAC::FillInputRow(int row, int current, int comboId) {
    // Without a settings record wiring 1 is assumed. Only row 1 depends on the wiring: with 1 it
    // offers the two power inputs, with 2 or 3 just OFF. Rows 0 and 2 are current channels and row
    // 3 is a power channel under each wiring.
    const CSettingParam* s = GetUnitSettings();
    const int wiring = s && s->GetRecord() ? GetChannelSetting(*s->GetRecord(), m_nModule, 0).outputValue : 1;
    const CodeList rows[] = {CodesOf(kRowCurr),
                             wiring == 1 ? CodesOf(kRowPower) : CodesOf(kRowOff),
                             CodesOf(kRowCurr),
                             CodesOf(kRowPower)};
    return FillRoleRow(RoleOf(rows, row), row, current, comboId);
}

// Shows the input kept in the settings; the logger is not asked, so a new input must have been
// read back before.
void CDlgAmpMenuBortz::RefreshInputRow(int row) {
    const int id = IDC_AMP_INPUT_0 + row;
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_INPUT_ALL);
    ShowRowControl(id, row);
    FillInputRow(row, CachedInput(row), id);
}

// Applies the row's chosen input, then refreshes the cells that depend on it. The input cell comes
// first: if the logger refused the choice, it falls back to the kept input, and the sensor and
// range cells that read this combo follow it.
void CDlgAmpMenuBortz::ChangeInputRow(int row) {
    if (!Command() || !IsVisibleRow(row)) return;
    {
        // The inner block ends the wait window and the pause before the cells are refreshed.
        CWaitWindowScope wait(*this);
        CFreeRunPause pause(Command());
        CheckSamplingAfterInput(ApplyInputRow(row));
    }
    RefreshInputRow(row);
    RefreshSensorRow(row);
    RefreshRangeRow(row);
    RefreshFilterRow(row);
    RefreshSpanButton(row);
    RefreshScalingRow(row);
    RefreshOtherButton(row);
    RefreshUnitText(row);
}

// Writes the row's input and reads it back; the comparison, not the write's own result, decides
// success. Returns 1 when the logger took it, 0 when it was refused or could not be sent. A hidden
// row counts as success, so that it is not reported as a refusal.
int CDlgAmpMenuBortz::ApplyInputRow(int row) {
    CSlaveCommand* command = Command();
    if (!command) return 0;
    if (!IsVisibleRow(row)) return 1;
    const int flat = FlatChannelOfRow(row);
    // Only an input the row offers goes to the logger (none selected: nothing).
    const int code = GetInputChoice(row);
    if (flat > kMaxFlat || code <= 0) return 0;
    CFreeRunPause pause(command);
    command->PutAmpInput(flat, code);
    int back = 0;
    command->GetAmpInput(flat, back, 1);
    // On a refusal the dependent settings have not changed, so they are not read again.
    if (back != code) return 0;
    // The values read from here on are thrown away: the calls are made to renew the kept settings,
    // as a new input brings its own scaling, range, filter, span, trigger and alarm conditions.
    // The range is asked for with the input just confirmed.
    int value = 0;
    LimitPair span;
    stTrigCondition trig;
    stAlarmCondition alarm;
    command->GetScalingFunction(flat, value, 1);
    command->RefreshScaling(flat);
    command->RefreshAmpTempInput(flat);
    command->GetAmpRange(flat, value, back, 1);
    command->RefreshAmpTempRange(flat);
    command->GetAmpFilter(flat, value, 0, 1);
    command->GetSpan(flat, span, 1);
    command->GetTrigChannelCondition(0, flat, trig, 1);
    command->GetTrigChannelCondition(1, flat, trig, 1);
    command->GetAlarmChannelCondition(flat, alarm, 1);
    return 1;
}

// Puts the header's input into each visible row's combo and applies it from there, so a row is
// handled just as if the user had chosen it. Position 0 is "All" and -1 no selection; both end the
// method.
void CDlgAmpMenuBortz::ApplyInputToAll() {
    CSlaveCommand* command = Command();
    const int s = m_pControls->GetComboSelection(IDC_AMP_INPUT_ALL);
    if (!command || s <= 0) return;
    CWaitWindowScope wait(*this);
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        // The header has "All" ahead of the inputs, so its position is one higher than in a row:
        // position 3 in the header is position 2 in the row.
        m_pControls->SetComboSelection(IDC_AMP_INPUT_0 + row, s - 1);
        ApplyInputRow(row);
        RefreshInputRow(row);
        RefreshSensorRow(row);
        RefreshRangeRow(row);
        // Needs the range combo filled for the new input by the line before; it then sends the
        // range shown there.
        ApplyRangeRow(row, 0);
        RefreshFilterRow(row);
        RefreshSpanButton(row);
        RefreshScalingRow(row);
        RefreshOtherButton(row);
        RefreshUnitText(row);
    }
    // The channels now on may need a slower sampling (no message for refused inputs).
    CheckSamplingAfterInput(1);
}

// ---------------------------------------------------------------- sensor

void CDlgAmpMenuBortz::FillSensorRow(int row, int, int current, int comboId) {
    if (!Command() || FlatChannelOfRow(row) > kMaxFlat || m_nUnitType == kUnitNc) return;
    const CodeList codes = BortzSensorChoices(m_nModelId, m_nUnitType);
    FillColumnRow(comboId, RangeTable, codes, current);
    // An empty list means that the module has no sensor to choose, so the combo is switched off.
    if (codes.empty()) m_pControls->Enable(comboId, false);
}

void CDlgAmpMenuBortz::FillSensorHeader(int, int comboId) {
    const CodeList codes = BortzSensorChoices(m_nModelId, m_nUnitType);
    FillColumnHeader(comboId, RangeTable, codes);
    m_pControls->Enable(comboId, !codes.empty());
    ApplyEnableRule(comboId);
}

// Reads the channel's sensor from the logger and fills the combo. The list is filled for other
// inputs too, but only a TEMP row keeps it enabled.
void CDlgAmpMenuBortz::RefreshSensorRow(int row) {
    const int id = IDC_SENSOR_0 + row;
    const int flat = FlatChannelOfRow(row);
    m_pControls->Enable(id, GetInputChoice(row) != kInpOff);
    ApplyEnableRule(id);
    ShowRowControl(id, row);
    if (!IsVisibleRow(row)) return;  // a hidden row asks the logger nothing
    const int input = CachedInput(row);
    int sensor = 0;
    if (flat <= kMaxFlat) Command()->GetAmpTempInput(flat, sensor, 1);
    if (input != kInpTemp) m_pControls->Enable(id, false);
    FillSensorRow(row, input, sensor, id);
}

// Sends the row's sensor if the module offers it. On success the range cell is refreshed, because
// the ranges on offer depend on the sensor (FillRangeRow drops some for sensor 115). The span is
// read again in either case.
int CDlgAmpMenuBortz::ApplySensorRow(int row) {
    CSlaveCommand* command = Command();
    if (!command) return 0;
    if (!IsVisibleRow(row)) return 1;
    const int flat = FlatChannelOfRow(row);
    const int sensor = GetSensorRowChoice(row);
    if (flat > kMaxFlat || !BortzSensorChoices(m_nModelId, m_nUnitType).Contains(sensor)) return 0;
    const int result = command->PutAmpTempInput(flat, sensor);
    if (result) RefreshRangeRow(row);
    LimitPair span;
    command->GetSpan(flat, span, 1);
    return result;
}

void CDlgAmpMenuBortz::ApplySensorToAll() {
    CSlaveCommand* command = Command();
    const int code = m_items.SelectedCode(IDC_BORTZ_SENSOR_ALL, 0);
    if (!command || code == 0) return;  // "All" itself changes nothing
    // Only rows whose input belongs to the code's class are touched: sensor 112 gives the
    // temperature class, so a DC row is passed over.
    const int cls = BortzSensorHeaderClass(code);
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        if (AmpInputClass(GetInputChoice(row)) != cls) continue;
        // ApplySensorRow reads the combo, so the code is first selected there by filling the row
        // with it as the current value.
        FillSensorRow(row, GetInputChoice(row), code, IDC_SENSOR_0 + row);
        if (GetSensorRowChoice(row) != code) continue;  // the row does not offer it
        ApplySensorRow(row);
    }
}

// ---------------------------------------------------------------- range

// A range as the page shows it: a Celsius range in Fahrenheit when the logger shows that.
ComboItem CDlgAmpMenuBortz::RangeItem(int code) const {
    const CSettingParam* s = GetUnitSettings();
    const bool fahrenheit = s && s->GetRecord() && s->GetRecord()->tempUnit == 2;
    // Only the text moves, by 5 codes: range 144 is shown with the text of 149. The item keeps
    // code 144, and that is what gets sent and compared.
    const int shown = fahrenheit && code >= 144 && code <= 147 ? code + 5 : code;
    return {GetRowText(FindTableRowById(shown, RangeTable)), code};
}

// Fills the range combo with what the model, unit and input allow. When the row cannot be served
// the items are cleared and the combo disabled, so no range from an earlier fill can be picked.
void CDlgAmpMenuBortz::FillRangeRow(int row, int input, int current, int comboId) {
    const CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (!Command() || !s || flat > kMaxFlat || m_nUnitType == kUnitNc) {
        m_items.Clear(comboId);
        m_pControls->Enable(comboId, false);
        return;
    }
    // With sensor 115 ranges 144 and 149 are left out; 149 is the code whose text stands for 144
    // in Fahrenheit.
    const bool tcb = s->GetTempInput(flat) == 115;
    std::vector<ComboItem> items;
    for (int code : BortzRangeChoices(m_nModelId, m_nUnitType, input))
        if (!tcb || (code != 144 && code != 149)) items.push_back(RangeItem(code));
    FillColumnItems(comboId, std::move(items), current, true);
}

void CDlgAmpMenuBortz::FillRangeHeader(int comboId) {
    std::vector<ComboItem> items{AllItem()};
    for (int code : BortzRangeHeaderChoices(m_nModelId, m_nUnitType))
        if (code != 1) items.push_back(RangeItem(code));
    FillColumnItems(comboId, std::move(items), 0, false);
}

// Refreshes the range cell for the input now chosen in the row's combo, so the input and sensor
// cells must be up to date first. Hidden rows and channels beyond kMaxFlat stop before any read.
void CDlgAmpMenuBortz::RefreshRangeRow(int row) {
    const int id = IDC_AMP_RANGE_0 + row;
    const int flat = FlatChannelOfRow(row);
    const int input = GetInputChoice(row);
    CSlaveCommand* command = Command();
    const CSettingParam* s = GetUnitSettings();
    m_pControls->Enable(id, input != kInpOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_RANGE_ALL);
    ShowRowControl(id, row);
    if (!command || !s || flat > kMaxFlat || !IsVisibleRow(row)) return;
    int cachedSensor = 0;
    command->GetAmpTempInput(flat, cachedSensor, 0);
    // The logger is asked only when the combos differ from the kept settings, in input or in
    // sensor; if both agree, the kept range will do. This flag serves the other inputs: a
    // temperature range is read from the logger each time.
    const int read = (s->GetInputType(flat) != input || cachedSensor != GetSensorRowChoice(row)) ? 1 : 0;
    int current = 1;
    if (input == kInpOff) {
        current = 1;
    } else if (IsTemperatureInput(input)) {
        command->GetAmpTempRange(flat, current, 1);
    } else {
        // Humidity has a single entry (OFF or 153, by unit), so there is nothing to choose.
        if (input == kInpRh) m_pControls->Enable(id, false);
        command->GetAmpRange(flat, current, input, read);
    }
    FillRangeRow(row, input, current, id);
}

// The unit text comes from the settings, so it is refreshed after a change of range or scaling has
// been read back. A hidden row or a missing channel shows an empty text.
void CDlgAmpMenuBortz::RefreshUnitText(int row) {
    const int id = IDC_AMP_UNIT_0 + row;
    ApplyEnableRule(id);
    ShowRowControl(id, row);
    CSettingParam* s = GetUnitSettings();
    std::wstring text;
    if (s && IsVisibleRow(row) && FlatChannelOfRow(row) <= kMaxFlat) {
        s->GetChannelUnitText(s->ToUnitChannel(FlatChannelOfRow(row)), text);
    }
    m_pControls->SetText(id, text);
}

// Channels switched on may need a slower sampling than the logger has: the fastest it allows is
// written and the user told; an input the logger refused is explained.
void CDlgAmpMenuBortz::CheckSamplingAfterInput(int result) {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return;
    const stDeviceSetting& r = *s->GetRecord();
    const int fastest = s->GetSamplingIndex();
    // External sampling counts as index 36; with dual sampling its own index is used, otherwise
    // the normal one.
    const int present =
        r.externalSampling == 2 ? 36 : (r.dualSampling == 2 ? r.dualSamplingIndex : r.samplingIndex);
    // A higher index is a slower sampling: with 10 set and 12 the fastest allowed, 12 is written
    // and the change shown. The return keeps the refusal message from following it.
    if (present < fastest) {
        command->PutSampling(fastest);
        ShowSamplingChanged(present, fastest);
        return;
    }
    // Reached only when the sampling can stay as it is. A result of 0 means that the input was
    // refused, and the user gets text 1163 with the name of interval 18 put in place of "%s".
    if (result != 0) return;
    std::wstring text = GetTextById(1163);
    const size_t at = text.find(L"%s");
    const std::wstring interval = GetRowText(FindTableRowById(18, SamplingIntervalTable));
    if (at != std::wstring::npos) text.replace(at, 2, interval);
    ShowMessageBox(text);
}

void CDlgAmpMenuBortz::ShowSamplingChanged(int oldIndex, int newIndex) {
    ShowMessageBox(GetTextById(1162) + L"\n" + GetRowText(FindTableRowById(oldIndex, SamplingIntervalTable)) +
                   L" -> " + GetRowText(FindTableRowById(newIndex, SamplingIntervalTable)));
}

// Fits the channel's scaling points to a new range and sends them. A channel whose scaling is off
// (function other than 2) needs nothing. If the points do not fit, a single change shows a message
// and returns false with nothing sent; a change to all rows skips the message and sends the points
// worked out for the range.
bool CDlgAmpMenuBortz::ConvertScalingForRange(int flat, int range, int single) {
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = Command();
    if (!s || !command || s->GetScalingFunction(flat) != 2) return true;
    stValue value(s);
    if (!value.CheckScalingForRange(flat, range) && single) {
        ShowMessageBox(GetTextById(1916));
        return false;
    }
    stScaleSpan points;
    value.GetScalingPoints(points, flat, range);
    command->PutScaling(flat, points);
    return true;
}

// Sends the row's chosen range. Returns 1 for a hidden row and for an input that is off, where
// there is nothing to send, and 0 when the range is not offered or not taken.
int CDlgAmpMenuBortz::ApplyRangeRow(int row, int single) {
    if (!IsVisibleRow(row)) return 1;
    CSlaveCommand* command = Command();
    if (!command) return 0;
    const int id = IDC_AMP_RANGE_0 + row;
    const int flat = FlatChannelOfRow(row);
    const int input = GetInputChoice(row);
    const int range = GetRangeChoice(row);
    CFreeRunPause pause(command);
    if (input == kInpOff) {
        m_pControls->Enable(id, false);
        return 1;
    }
    m_pControls->Enable(id, true);
    ApplyEnableRule(id);
    // A range the row does not offer (none selected) is never sent.
    if (flat > kMaxFlat || !BortzRangeChoices(m_nModelId, m_nUnitType, input).Contains(range)) return 0;
    // The scaling is adapted while the channel still has its old range. Temperature ranges skip
    // this step.
    if (!IsTemperatureInput(input)) ConvertScalingForRange(flat, range, single);
    const int result =
        IsTemperatureInput(input) ? command->PutAmpTempRange(flat, range) : command->PutAmpRange(flat, range);
    // After a refusal the combo still shows the rejected choice, so the cell is refreshed from the
    // settings.
    if (!result) RefreshRangeRow(row);
    int value = 0;
    LimitPair span;
    // Scaling and span belong to the range, so the kept copies are renewed; the local values are
    // not used.
    command->GetScalingFunction(flat, value, 1);
    command->RefreshScaling(flat);
    command->GetSpan(flat, span, 1);
    return result;
}

// Applies a header range to the rows of its class: code 131 is a light range and reaches only rows
// whose input class is iLUX. "All" has code 0 and ends the method.
void CDlgAmpMenuBortz::ApplyRangeToAll() {
    CSlaveCommand* command = Command();
    const int code = m_items.SelectedCode(IDC_AMP_RANGE_ALL, 0);
    if (!command || code == 0) return;
    const int cls = BortzRangeHeaderClass(code);
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        if (AmpInputClass(GetInputChoice(row)) != cls) continue;
        // Filling the row with the header's code as current selects it if the row offers it; the
        // next line finds out whether it did.
        FillRangeRow(row, GetInputChoice(row), code, IDC_AMP_RANGE_0 + row);
        if (GetRangeChoice(row) != code) continue;  // not offered by this row: nothing is sent
        ApplyRangeRow(row, 0);
    }
}

// ---- the acceleration module: its sensor column is the module's detection kind

void CDlgAmpMenuAT::FillSensorHeader(int, int comboId) {
    // The detection kind is chosen in the rows, so the header has only "All".
    FillColumnItems(comboId, {AllItem()}, 0, false);
}

// Shows the detection kind in place of a sensor. It is read per unit, not per channel, so each
// acceleration row gets the same value. The temperature row has no detection kind: its combo is
// disabled and not filled.
void CDlgAmpMenuAT::RefreshSensorRow(int row) {
    const int id = IDC_SENSOR_0 + row;
    m_pControls->Enable(id, GetInputChoice(row) != kInpOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_SENSOR_ALL);
    ShowRowControl(id, row);
    const CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (!IsVisibleRow(row) || !s || !Command() || flat > kMaxFlat) return;
    int kind = 0;
    Command()->GetAmpSubs(s->ToUnitChannel(flat).unit, kind, 1);
    const int input = CachedInput(row);
    if (input == kInpTemp) {
        m_pControls->Enable(id, false);
        return;
    }
    FillDetectionRow(row, input, kind, id);
}

int CDlgAmpMenuAT::FillDetectionRow(int row, int, int current, int comboId) {
    if (!Command() || FlatChannelOfRow(row) > kMaxFlat || m_nUnitType == kUnitNc) return 0;
    FillColumnRow(comboId, DetectionKindTable, CodesOf(kDetectionKinds), current);
    return 1;
}

// The detection kind belongs to the whole module: every row shows the new one.
int CDlgAmpMenuAT::ApplySensorRow(int row) {
    CSlaveCommand* command = Command();
    const CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    if (!IsVisibleRow(row)) return 1;
    const int flat = FlatChannelOfRow(row);
    const int code = GetSensorRowChoice(row);
    // 1 to 3 are the codes of kDetectionKinds; a combo with no selection falls outside and nothing
    // is sent.
    if (flat > kMaxFlat || code < 1 || code > 3) return 0;
    const int result = command->PutAmpSubs(s->ToUnitChannel(flat).unit, code);
    for (int r = 0; r < m_nVisibleRows; ++r) RefreshSensorRow(r);
    return result;
}

// After the write all visible rows are refreshed, not only the changed one, so that a range the
// module's channels share shows the same everywhere.
int CDlgAmpMenuAT::ApplyRangeRow(int row, int single) {
    const int result = CDlgAmpMenuBortz::ApplyRangeRow(row, single);
    for (int r = 0; r < m_nVisibleRows; ++r) {
        RefreshRangeRow(r);
        RefreshUnitText(r);
    }
    return result;
}

// ---- the light module: the ALUX row has the range of its LUX row

void CDlgAmpMenuBortz::FillPresentRangeOnly(int current, int comboId) {
    // A list of one item: the user sees the range but has no other to pick, because it follows
    // from another row.
    FillColumnItems(comboId, {RangeItem(current)}, current, false);
}

// Refreshes a row whose range may have changed along with another row's, and renews its span. Rows
// that are not visible are skipped, so callers may name a row without checking that the module has
// it.
void CDlgAmpMenuBortz::RereadRangeOfRow(int row) {
    if (!IsVisibleRow(row) || FlatChannelOfRow(row) > kMaxFlat || !Command()) return;
    RefreshRangeRow(row);
    RefreshUnitText(row);
    LimitPair span;
    Command()->GetSpan(FlatChannelOfRow(row), span, 1);
}

// The ALUX row has no range of its own to choose, so it shows just the present one; other rows get
// the normal list.
void CDlgAmpMenuLU::FillRangeRow(int row, int input, int current, int comboId) {
    if (input == kInpALux && Command() && FlatChannelOfRow(row) <= kMaxFlat && m_nUnitType != kUnitNc)
        FillPresentRangeOnly(current, comboId);
    else
        CDlgAmpMenuBortz::FillRangeRow(row, input, current, comboId);
}

int CDlgAmpMenuLU::ApplyRangeRow(int row, int single) {
    const int result = CDlgAmpMenuBortz::ApplyRangeRow(row, single);
    // In the light table ALUX stands two rows below LUX, so a change in row 0 refreshes row 2.
    if (IsVisibleRow(row) && GetInputChoice(row) == kInpLux) RereadRangeOfRow(row + 2);
    return result;
}

// ---- the AC module: its wiring in combo 2130; the power rows follow the current rows' range

int CDlgAmpMenuAC::FillExtraChoices(int, int value, int comboId) {
    FillColumnRow(comboId, AcWiringTable, CodesOf(kAcWirings), value);
    return 1;
}

// The wiring is read from the logger; if it cannot be, 0 is passed on, which is none of the three
// wirings.
void CDlgAmpMenuAC::ShowExtraChoice(int row) {
    m_pControls->Show(IDC_BORTZ_EXTRA, true);
    int wiring = 0;
    if (Command() && FlatChannelOfRow(row) <= kMaxFlat)
        Command()->GetAmpClampMeter(FlatChannelOfRow(row), wiring, 1);
    FillExtraChoices(row, wiring, IDC_BORTZ_EXTRA);
    ApplyEnableRule(IDC_BORTZ_EXTRA);
}

int CDlgAmpMenuAC::GetExtraChoice(int) const {
    return m_items.SelectedCode(IDC_BORTZ_EXTRA, 0);
}

// A new wiring changes which inputs the module's channels have: they are read again and the
// page filled anew.
int CDlgAmpMenuAC::ApplyExtraChoice(int row) {
    CSlaveCommand* command = Command();
    const int flat = FlatChannelOfRow(row);
    const int code = GetExtraChoice(row);
    // Anything outside the codes of kAcWirings, such as no selection, is not sent.
    if (!command || flat > kMaxFlat || code < 1 || code > 3) return 0;
    const int result = command->PutAmpClampMeter(flat, code);
    // The module has four channels. Their inputs are read before RefreshRows, which fills the
    // input cells from the kept settings and would otherwise show those of the old wiring.
    for (int c = 0; c < 4 && flat + c <= kMaxFlat; ++c) {
        int input = 0;
        command->GetAmpInput(flat + c, input, 1);
    }
    RefreshRows();
    return result;
}

// Only current rows, and rows that are off, get the normal list. A power row shows its present
// range alone, as that follows from the current range.
void CDlgAmpMenuAC::FillRangeRow(int row, int input, int current, int comboId) {
    if (input != kInpCurr && input != kInpOff && Command() && FlatChannelOfRow(row) <= kMaxFlat &&
        m_nUnitType != kUnitNc)
        FillPresentRangeOnly(current, comboId);
    else
        CDlgAmpMenuBortz::FillRangeRow(row, input, current, comboId);
}

int CDlgAmpMenuAC::ApplyRangeRow(int row, int single) {
    const int result = CDlgAmpMenuBortz::ApplyRangeRow(row, single);
    // Rows 1 and 3 are the power channels. They are read again after any range change, since their
    // range goes with the current rows'.
    RereadRangeOfRow(1);
    RereadRangeOfRow(3);
    return result;
}

// ---------------------------------------------------------------- unit, span and scaling

void CDlgAmpMenuBortz::RefreshSpanButton(int row) {
    const int id = IDC_AMP_SPAN_0 + row;
    m_pControls->Enable(id, CachedInput(row) != kInpOff);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_SPAN_ALL);
    ShowRowControl(id, row);
}

// Opens the span page for the row's channel; all is passed on to it. The unit type comes from the
// kept settings (last argument 0), and without a page for it nothing opens.
void CDlgAmpMenuBortz::OpenSpanDialog(int row, int all) {
    CSlaveCommand* command = Command();
    const int flat = FlatChannelOfRow(row);
    if (!command || !IsVisibleRow(row) || flat > kMaxFlat) return;
    int unitType = 0;
    command->GetAmpType(flat, unitType, 0);
    int32_t span[2] = {0, 0};
    auto page = CreateSpanMenu(all, flat, unitType, span, m_nModelId, m_pView, nullptr, Hub());
    if (page) page->DoModal();
}

void CDlgAmpMenuBortz::ApplySpanToAll() {
    CSlaveCommand* command = Command();
    if (!command) return;
    // Row 0 is the model for the others: its span is edited first, then taken from the settings
    // and copied. Reading it before the page closes would copy the old span.
    OpenSpanDialog(0, 1);
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    LimitPair span;
    command->GetSpan(FlatChannelOfRow(0), span, 0);
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        const int input = GetInputChoice(row);
        // Temperature rows match whatever their range; other inputs need the same input and range
        // as row 0. A DC row with another range is therefore left alone, while a TEMP row with
        // another range gets the span.
        const bool same =
            input0 == kInpTemp ? input == kInpTemp : input == input0 && GetRangeChoice(row) == range0;
        if (same && FlatChannelOfRow(row) <= kMaxFlat)
            command->PutSpan(FlatChannelOfRow(row), span.first, span.second, 0);
    }
}

// Inputs without scaling: off, humidity and the ambient kinds (their value comes with another row).
void CDlgAmpMenuBortz::RefreshScalingRow(int row) {
    const int check = IDC_AMP_SCALCHECK_0 + row;
    const int button = IDC_AMP_SCALING_0 + row;
    const int input = CachedInput(row);
    const bool enabled = input != kInpNc && input != kInpOff && input != kInpRh && input != kInpATemp &&
                         input != kInpAuv && input != kInpALux && input != kInpAPow;
    m_pControls->Enable(check, enabled);
    m_pControls->Enable(button, enabled);
    ApplyEnableRule(check);
    ApplyEnableRule(IDC_AMP_SCALCHECK_ALL);
    ApplyEnableRule(IDC_AMP_SCALING_ALL);
    ShowRowControl(check, row);
    ShowRowControl(button, row);
    const int flat = FlatChannelOfRow(row);
    int function = 0;
    if (Command() && flat <= kMaxFlat) Command()->GetScalingFunction(flat, function, 0);
    // Function 2 is scaling on, 1 is off; ApplyScalingCheck writes the same two values.
    m_pControls->SetChecked(check, function == 2);
}

// Turns the row's scaling on or off as its check box now stands. The unit text is refreshed last,
// after the new function is in the settings, because the scaled unit may differ.
void CDlgAmpMenuBortz::ApplyScalingCheck(int row) {
    CSlaveCommand* command = Command();
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (!command || !s || !IsVisibleRow(row) || flat > kMaxFlat) return;
    const int function = m_pControls->IsChecked(IDC_AMP_SCALCHECK_0 + row) ? 2 : 1;
    if (IsBoundLoggerReplaying()) {
        // A replay: only what the page shows changes; nothing goes to a logger.
        const stChannelPos pos = s->ToUnitChannel(flat);
        s->SetScalingFunction(pos.unit, pos.channel, function);
    } else {
        command->PutScalingFunction(flat, function);
        RereadAfterScaling(row);
    }
    RefreshUnitText(row);
}

// Span, trigger and alarm conditions go with the scaling, so the kept copies are renewed after it
// changes. The values read are dropped here.
void CDlgAmpMenuBortz::RereadAfterScaling(int row) {
    CSlaveCommand* command = Command();
    const int flat = FlatChannelOfRow(row);
    if (!command || flat > kMaxFlat) return;
    CFreeRunPause pause(command);
    LimitPair span;
    stTrigCondition trig;
    stAlarmCondition alarm;
    command->RefreshScaling(flat);
    command->GetSpan(flat, span, 1);
    command->GetTrigChannelCondition(0, flat, trig, 1);
    command->GetTrigChannelCondition(1, flat, trig, 1);
    command->GetAlarmChannelCondition(flat, alarm, 1);
}

// Gives the header's check state to the rows with the same input and range as row 0, row 0
// included. Inputs that AllowsScalingCopy turns down end it before any row changes.
void CDlgAmpMenuBortz::ApplyScalingCheckToAll() {
    if (!Command()) return;
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    const bool checked = m_pControls->IsChecked(IDC_AMP_SCALCHECK_ALL);
    CFreeRunPause pause(Command());
    if (!AllowsScalingCopy(input0)) return;
    for (int row = 0; row < m_nVisibleRows; ++row) {
        if (GetInputChoice(row) != input0 || GetRangeChoice(row) != range0) continue;
        // ApplyScalingCheck reads the row's check box, so it has to be set first.
        m_pControls->SetChecked(IDC_AMP_SCALCHECK_0 + row, checked);
        ApplyScalingCheck(row);
    }
}

// Returns 1 only when the scaling page was closed with OK. With all set, the unit text is left to
// the caller, which refreshes each row it copies to.
int CDlgAmpMenuBortz::OpenScalingDialog(int row, int all) {
    const CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannelOfRow(row);
    if (!Command() || !s || !IsVisibleRow(row) || flat > kMaxFlat) return 0;
    auto page = CreateScalingMenu(all, s->ToUnitChannel(flat), m_nUnitType, m_pView, nullptr, Hub());
    if (!page || page->DoModal() != kPageIdOk) return 0;
    if (!all) RefreshUnitText(row);
    return 1;
}

// Row 0's scaling to every row of its input and range, once the scaling page took it.
void CDlgAmpMenuBortz::ApplyScalingToAll() {
    CSlaveCommand* command = Command();
    if (!command) return;
    const int taken = OpenScalingDialog(0, 1);
    const int input0 = GetInputChoice(0);
    const int range0 = GetRangeChoice(0);
    stScaleSpan scaling;
    // Read after the page closes, so it holds the scaling just entered; the last argument 0 takes
    // it from the kept settings.
    command->GetScaling(FlatChannelOfRow(0), scaling, 0);
    CFreeRunPause pause(command);
    // Unless the page was left with OK, no row gets a copy.
    if (!taken) return;
    // Row 0 matches itself and is written again, which also renews its dependent settings and unit
    // text.
    for (int row = 0; row < m_nVisibleRows; ++row) {
        if (GetInputChoice(row) != input0 || GetRangeChoice(row) != range0) continue;
        if (FlatChannelOfRow(row) > kMaxFlat) continue;
        const stScaleSpan copy = scaling;
        command->PutScaling(FlatChannelOfRow(row), copy);
        RereadAfterScaling(row);
        RefreshUnitText(row);
    }
}

// ---------------------------------------------------------------- filter

void CDlgAmpMenuBortz::FillFilterHeader(int comboId) {
    FillColumnHeader(comboId, FilterTable, BortzFilterChoices(m_nModelId, m_nUnitType));
}

// Units without filters get an empty list, and the combo is switched off.
void CDlgAmpMenuBortz::FillFilterRow(int, int current, int comboId) {
    const CodeList codes = BortzFilterChoices(m_nModelId, m_nUnitType);
    FillColumnRow(comboId, FilterTable, codes, current);
    if (codes.empty()) m_pControls->Enable(comboId, false);
}

void CDlgAmpMenuBortz::RefreshFilterRow(int row) {
    const int id = IDC_AMP_FILTER_0 + row;
    const int flat = FlatChannelOfRow(row);
    // Input 1 is OFF and 0 none, so a filter can be chosen only above 1.
    m_pControls->Enable(id, CachedInput(row) > 1);
    ApplyEnableRule(id);
    ApplyEnableRule(IDC_AMP_FILTER_ALL);
    ShowRowControl(id, row);
    int current = 0;
    if (Command() && flat <= kMaxFlat) Command()->GetAmpFilter(flat, current, 0, 0);
    FillFilterRow(row, current, id);
}

// Sends the row's filter if the unit offers it. No selection gives code 0, which is in no filter
// list, and returns 0; a hidden row counts as done.
int CDlgAmpMenuBortz::ApplyFilterRow(int row) {
    CSlaveCommand* command = Command();
    if (!command) return 0;
    if (!IsVisibleRow(row)) return 1;
    const int flat = FlatChannelOfRow(row);
    const int code = m_items.SelectedCode(IDC_AMP_FILTER_0 + row, 0);
    if (flat > kMaxFlat || !BortzFilterChoices(m_nModelId, m_nUnitType).Contains(code)) return 0;
    return command->PutAmpFilter(flat, code);
}

void CDlgAmpMenuBortz::ApplyFilterToAll() {
    CSlaveCommand* command = Command();
    const int code = m_items.SelectedCode(IDC_AMP_FILTER_ALL, 0);
    // Keeps out "All", which has code 0, and codes above 30. The finer check against the unit's
    // own list follows in ApplyFilterRow.
    if (!command || code < 1 || code > 30) return;
    CFreeRunPause pause(command);
    for (int row = 0; row < m_nVisibleRows; ++row) {
        // Selects the header's code in the row's combo, where ApplyFilterRow reads it.
        FillFilterRow(row, code, IDC_AMP_FILTER_0 + row);
        ApplyFilterRow(row);
    }
}

// ---------------------------------------------------------------- other

void CDlgAmpMenuBortz::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    const int input = CachedInput(row);
    m_pControls->Enable(id, input != kInpOff && input != kInpTemp);
    ShowRowControl(id, row);
}

// The auto zero page of the row's channel.
int CDlgAmpMenuBortz::OpenOtherDialog(int row) {
    const CSettingParam* s = GetUnitSettings();
    if (!Command() || !s || !IsVisibleRow(row)) return -1;
    const int flat = FlatChannelOfRow(row);
    return RunAutoZeroPage(m_pView, m_pDataEx, m_nModelId, 0, s->ToUnitChannel(flat), CachedInput(row));
}

// Like the CO2 and ATEMP variants below, runs its page for the row's channel and returns -1 when
// it cannot be opened.
int CDlgAmpMenuBortz::OpenAcDialog(int row) {
    const CSettingParam* s = GetUnitSettings();
    if (!Command() || !s || !IsVisibleRow(row)) return -1;
    CDlgAcMenu page(m_pView, s->ToUnitChannel(FlatChannelOfRow(row)), nullptr, m_pDataEx);
    return page.DoModal();
}

int CDlgAmpMenuBortz::OpenCo2Dialog(int row) {
    const CSettingParam* s = GetUnitSettings();
    if (!Command() || !s || !IsVisibleRow(row)) return -1;
    CDlgCo2Menu page(m_pView, s->ToUnitChannel(FlatChannelOfRow(row)), nullptr, m_pDataEx);
    return page.DoModal();
}

void CDlgAmpMenuAC::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    m_pControls->Enable(id, CachedInput(row) != kInpOff);
    ShowRowControl(id, row);
}

int CDlgAmpMenuAC::OpenOtherDialog(int row) {
    return OpenAcDialog(row);
}

void CDlgAmpMenuTH_CO2::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    const int input = CachedInput(row);
    // Only these two inputs have a page in this combination, and OpenOtherDialog tells them apart
    // by the same kept input.
    m_pControls->Enable(id, input == kInpATemp || input == kInpCo2);
    ShowRowControl(id, row);
}

int CDlgAmpMenuTH_CO2::OpenOtherDialog(int row) {
    return CachedInput(row) == kInpCo2 ? OpenCo2Dialog(row) : OpenATempPage(row);
}

void CDlgAmpMenuLU_CO2::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    const int input = CachedInput(row);
    // CO2 opens its own page; UV and LUX go to the base class's auto zero page.
    m_pControls->Enable(id, input == kInpUv || input == kInpLux || input == kInpCo2);
    ShowRowControl(id, row);
}

int CDlgAmpMenuLU_CO2::OpenOtherDialog(int row) {
    return CachedInput(row) == kInpCo2 ? OpenCo2Dialog(row) : CDlgAmpMenuBortz::OpenOtherDialog(row);
}

void CDlgAmpMenuTH::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    // Of the thermo-hygro inputs only ATEMP has settings of its own, so the other rows' buttons
    // stay disabled.
    m_pControls->Enable(id, CachedInput(row) == kInpATemp);
    ShowRowControl(id, row);
}

int CDlgAmpMenuTH::OpenATempPage(int row) {
    const CSettingParam* s = GetUnitSettings();
    if (!Command() || !s || !IsVisibleRow(row)) return -1;
    CDlgATempMenu page(m_pView, s->ToUnitChannel(FlatChannelOfRow(row)), nullptr, m_pDataEx);
    return page.DoModal();
}

int CDlgAmpMenuTH::OpenOtherDialog(int row) {
    return OpenATempPage(row);
}

void CDlgAmpMenuAT::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    // Every visible row has the page, whatever its input, so the button stays available for a
    // channel that is off.
    m_pControls->Enable(id, IsVisibleRow(row));
    ShowRowControl(id, row);
}

void CDlgAmpMenuLU::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    // Decided by row, not input: rows 0 and 1 are LUX and UV in kLuRows, the two this module can
    // zero. Rows 2 and 3 are the ambient kinds.
    m_pControls->Enable(id, row == 0 || row == 1);
    ShowRowControl(id, row);
}

void CDlgAmpMenuTH_LU::RefreshOtherButton(int row) {
    const int id = IDC_AMP_OTHER_0 + row;
    const int input = CachedInput(row);
    // A module with both parts: ATEMP comes from the thermo-hygro rows and opens that page, while
    // UV and LUX come from the light rows and open auto zero.
    m_pControls->Enable(id, input == kInpATemp || input == kInpUv || input == kInpLux);
    ShowRowControl(id, row);
}

int CDlgAmpMenuTH_LU::OpenOtherDialog(int row) {
    return CachedInput(row) == kInpATemp ? OpenATempPage(row) : CDlgAmpMenuBortz::OpenOtherDialog(row);
}

// ---------------------------------------------------------------- factory

namespace {

// Gives the different constructors one function type, so that their addresses can stand in a
// constant table.
template <class T>
std::unique_ptr<CDlgAmpMenuBortz> MakeBortz(IPageHost* v, int m, IDialogControls* c, CDataEx* h) {
    return std::make_unique<T>(v, m, c, h);
}
using BortzMaker = std::unique_ptr<CDlgAmpMenuBortz> (*)(IPageHost*, int, IDialogControls*, CDataEx*);
struct BortzKindRow {
    int unitType;
    BortzMaker make;
};
// Unit types that have a page class of their own. A type not listed here falls through to the
// choice by model in CreateModulePage.
constexpr BortzKindRow kBortzKinds[] = {
    {kUnitTh, &MakeBortz<CDlgAmpMenuTH>},
    {kUnitAt, &MakeBortz<CDlgAmpMenuAT>},
    {kUnitLu, &MakeBortz<CDlgAmpMenuLU>},
    {kUnitCo2, &MakeBortz<CDlgAmpMenuCO2>},
    {kUnitAc, &MakeBortz<CDlgAmpMenuAC>},
    {kUnitThLu, &MakeBortz<CDlgAmpMenuTH_LU>},
    {21, &MakeBortz<CDlgAmpMenuTH_CO2>},
    {22, &MakeBortz<CDlgAmpMenuLU_CO2>},
};

}  // namespace

// The caller owns the page returned. Null means that no page can be made, because the view, its
// session or the settings record is missing; callers have to test for it.
std::unique_ptr<CDlgAmpMenuBortz> CreateModulePage(int modelId, IPageHost* view, int module,
                                                   IDialogControls* controls, CDataEx* hub) {
    CSlaveTable* session = view ? view->GetSlaveTable(-1) : nullptr;
    CSettingParam* s = session ? session->GetSettingParam() : nullptr;
    if (!s || !s->GetRecord()) return nullptr;
    const int unitType = GetUnitSetting(*s->GetRecord(), module).type;
    // The unit type is looked up before the model, so a listed module gets its own page even on
    // Ermak or Lumsar.
    for (const BortzKindRow& k : kBortzKinds)
        if (k.unitType == unitType) return k.make(view, module, controls, hub);
    if (modelId == kModelErmak) return std::make_unique<CDlgAmpMenuErmak>(view, module, controls, hub);
    if (modelId == kModelLumsar) return std::make_unique<CDlgAmpMenuLumsar>(view, module, controls, hub);
    return std::make_unique<CDlgAmpMenuBortz>(view, module, controls, hub);
}

}  // namespace kx
