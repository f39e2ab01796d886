/*
 * Shows and changes the bridge settings of one DCB channel, in a page that depends on the
 * channel's input type: strain gauge, strain sensor, or DC voltage and resistor.
 * CreateDcbInputPage picks the class; each class runs the common OnInitDialog first, then fills
 * the controls it needs and hides the others of one shared template. Displayed values come from
 * the cached sensor record, fetched by Sensor(), while changes go to the logger through the unit's
 * CSlaveCommand. Power, voltage, resistance and wiring limit one another, so a handler for one of
 * them redraws the others that depend on it.
 */
#include "pages/BridgeInputPage.h"

#include <cstdio>

#include "commands/SlaveCommand.h"
#include "core/values/Value.h"
#include "pages/CalPage.h"
#include "pages/MatrixButton.h"
#include "pages/TedsPage.h"
#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using BK = PageControlKind;

// The one template of all page kinds, so it holds more controls than any page shows. Some ids
// change their meaning with the page: IDC_DCBIN_LINE1 shows the bridge type for a gauge but the
// wire count for a sensor, and IDC_DCBIN_POWER lists the excitation for a gauge but the voltage
// for a sensor.
std::vector<stPageControl> MakeDcbInputControls() {
    std::vector<stPageControl> c = {
        {1622, BK::Static, 259},
        {IDC_DCBIN_UNIT, BK::Edit, 9},
        {1509, BK::Static, 260},
        {IDC_DCBIN_CHANNEL, BK::Edit, 9},
        {1516, BK::Static, 263},
        {IDC_DCBIN_INPUT, BK::Edit, 9},
        {1959, BK::Static, 9},
        {1973, BK::Static, 497},
        {1981, BK::Static, 9},
        {IDC_DCBIN_LINE1, BK::Edit, 9},
        {1980, BK::Static, 9},
        {IDC_DCBIN_LINE2, BK::Edit, 9},
        {IDC_DCBIN_SETTING, BK::Button, 277},
        {1977, BK::Static, 9},
        {IDC_DCBIN_RESIST_CHOICE, BK::ComboBox, 9},
        {IDC_DCBIN_RESIST_EDIT, BK::Edit, 9},
        {1528, BK::Static, 9},
        {IDC_DCBIN_RESIST_RANGE, BK::Static, 9},
        {IDC_DCBIN_OHM_LABEL, BK::Static, 9},
        {IDC_DCBIN_SENSOR_RANGE, BK::Static, 9},
        {1984, BK::Static, 9},
        {IDC_DCBIN_POWER, BK::ComboBox, 9},
        {IDC_DCBIN_VOLTAGE_LABEL, BK::Static, 9},
        {IDC_DCBIN_VOLTAGE, BK::ComboBox, 9},
        {1988, BK::Static, 9},
        {1989, BK::Edit, 9},
        {IDC_DCBIN_CURRENT_LABEL, BK::Static, 9},
        {IDC_DCBIN_CURRENT, BK::Edit, 9},
        {IDC_DCBIN_TEDS_LABEL, BK::Static, 9},
        {IDC_DCBIN_TEDS, BK::Button, 9},
        {1992, BK::Static, 9},
        {IDC_DCBIN_CALC, BK::Button, 9},
        {IDC_DCBIN_REVERSE_LABEL, BK::Static, 500},
        {IDC_DCBIN_REVERSE, BK::ComboBox, 9},
        {kPageIdOk, BK::Button, 583},
    };
    // Seven switch bars with their labels; ShowDipSwitches and GetPagePictures rely on the bars'
    // ids being consecutive.
    for (int i = 0; i < 7; ++i) {
        c.push_back({IDC_DCBIN_SWITCH_0 + i, BK::TrackBar, 9});
        c.push_back({1945 + i, BK::Static, 9});
    }
    return c;
}

constexpr stControlText kBaseTexts[] = {{kPageIdUnitHead, 259},
                                        {kPageIdChannelHead, 260},
                                        {IDC_DCBIN_INPUT_LABEL, 263},
                                        {IDC_DCBIN_NOTE, 497},
                                        {IDC_DCBIN_REVERSE_LABEL, 500},
                                        {kPageIdOk, 583},
                                        {0, 0}};
constexpr stControlText kGageTexts[] = {{IDC_DCBIN_LINE1_LABEL, 474},
                                        {IDC_DCBIN_LINE2_LABEL, 475},
                                        {IDC_DCBIN_SETTING, 277},
                                        {IDC_DCBIN_GAGE_LABEL, 479},
                                        {IDC_DCBIN_POWER_LABEL, 487},
                                        {IDC_DCBIN_VOLTAGE_LABEL, 483},
                                        {IDC_DCBIN_RESIST_LABEL, 480},
                                        {IDC_DCBIN_CURRENT_LABEL, 481},
                                        {0, 0}};
constexpr stControlText kSensorTexts[] = {{IDC_DCBIN_LINE1_LABEL, 475},
                                          {IDC_DCBIN_SETTING, 277},
                                          {IDC_DCBIN_LINE2_LABEL, 482},
                                          {IDC_DCBIN_TEDS_LABEL, 489},
                                          {IDC_DCBIN_POWER_LABEL, 483},
                                          {IDC_DCBIN_CALC_LABEL, 494},
                                          {0, 0}};
constexpr stControlText kDcTexts[] = {{IDC_DCBIN_GAGE_LABEL, 486}, {0, 0}};

// The choice lists by model: only the Kelmar has them.
constexpr int kDcbKelmarModel = 4;
constexpr int kGaugeCodes[] = {1, 2};
constexpr int kPowerCodes[] = {1, 2};
constexpr int kVoltageCodes[] = {1, 2, 3, 4, 5};
// Another model gets an empty list, so its combos stay empty and no code can be chosen.
// FillBridgePower checks for that case before it falls back to the first entry.
CodeList DcbModelCodes(int model, const int* codes, int count) {
    return model == kDcbKelmarModel ? CodeList{codes, count} : CodeList{};
}

constexpr int kDcbPolarityCodes[] = {1, 2};
constexpr int kDcbInputMaxFlat = 1200;

// Lower gauge resistance by excitation (bridge power 1 volt, else current) and voltage code 1..5.
constexpr double kLowerByVolt[] = {50, 95, 114, 330, 330};
constexpr double kLowerByCurrent[] = {50, 100, 120, 250, 500};

// Null for a code the table does not have; callers then leave the control's text as it was.
const VocabularyRow* DcbRowOf(const VocabularyTable& table, int code) {
    for (const VocabularyRow& row : table)
        if (row.code == code) return &row;
    return nullptr;
}

std::wstring DcbRangeText(const ResistanceLimits& l) {
    // Both limits are cut to whole numbers, so 114 and 10000 read "(114 to 10000)".
    wchar_t text[48];
    std::swprintf(text, 48, L"(%d to %d)", static_cast<int>(l.lower), static_cast<int>(l.upper));
    return text;
}

}  // namespace

const PageTemplate& BridgeInputPageTemplate() {
    static const std::vector<stPageControl> controls = MakeDcbInputControls();
    static const PageTemplate page{IDD_DCB_INPUT, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// Limits are given upper first. The lower one depends on excitation and voltage code: power 1 with
// code 3 gives 114, any other power with code 5 gives 500; the upper is 10000 throughout. Without
// a sensor record, or with a voltage code outside 1 to 5, the lower limit is 0. The same limits
// serve the range text and the check of typed values, so display and check agree.
ResistanceLimits GetGageResistanceLimits(const CSettingParam& settings, int flat) {
    const stSensorSetting* sensor =
        flat >= 0 ? const_cast<CSettingParam&>(settings).GetSensorRecord(flat) : nullptr;
    if (!sensor || sensor->bridgeVoltage < 1 || sensor->bridgeVoltage > 5) return {10000.0, 0.0};
    const double* lower = sensor->bridgePower == 1 ? kLowerByVolt : kLowerByCurrent;
    return {10000.0, lower[sensor->bridgeVoltage - 1]};
}

// Returns the switch positions as bits, bit n for switch n. For a gauge in bridge type 1 or 2, a
// resistance below 350 adds bits 5 and 6 (96) to the pattern: type 2 with 3 wires gives 10
// (switches 1 and 3) at 350, and 106 (switches 1, 3, 5 and 6) at 120. A sensor and a gauge in
// bridge type 3 go by the wire count alone, and input types 3 and 17 have one fixed pattern. A
// combination not listed gives 0, all switches off.
int DipSwitchPattern(int t, int b, int w, double r) {
    const bool low = r < 350.0;
    if (t == 3 || t == 17) return 120;
    if (t == 16 || (t == 15 && b == 3)) return w == 3 ? 120 : w == 5 ? 108 : 0;
    if (t != 15) return 0;
    if (b == 1 && w == 1) return low ? 127 : 31;
    if (b == 1 && (w == 2 || w == 3)) return low ? 115 : 19;
    if (b == 2 && w == 2) return low ? 122 : 26;
    if (b == 2 && w == 3) return low ? 106 : 10;
    if (b == 2 && w == 4) return low ? 110 : 14;
    return 0;
}

// ---------------------------------------------------------------- the common part

CDlgDcbInput::CDlgDcbInput(IPageHost* view, int unit, int channel, int channelFlag, IDialogControls* controls,
                           CDataEx* hub)
    : CDlgCommonMenu(IDD_DCB_INPUT, view, controls, hub),
      m_nUnit(unit),
      m_nChannel(channel),
      m_nChannelFlag(channelFlag),
      m_items(*this) {}

// The channel's number in the logger's flat count, or -1 when there are no settings, when unit or
// channel is negative, or when the number is above 1200. Methods that read the record or send the
// polarity test for -1 first.
int CDlgDcbInput::FlatChannel() const {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || (m_nUnit < 0 && m_nChannel < 0 && m_nChannelFlag == 0)) return -1;
    if (m_nUnit < 0 || m_nChannel < 0) return -1;
    const int flat = s->ToFlatChannel(m_nUnit, m_nChannel);
    return flat <= kDcbInputMaxFlat ? flat : -1;
}

// Points into the cached settings, not to a copy: what a handler writes through it is what the
// fill methods show next. Null without settings or a flat channel, so it is fetched and tested
// anew in each method.
stSensorSetting* CDlgDcbInput::Sensor() const {
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    return s && flat >= 0 ? s->GetSensorRecord(flat) : nullptr;
}

int CDlgDcbInput::OnInitDialog() {
    // Binding comes before the first read of the settings. The derived pages call this method
    // first for the same reason.
    BindSelectedUnit();
    SetControlTexts(kBaseTexts);
    m_pControls->SetText(0, GetTextById(498, L"DCB INPUT"));
    FillHeader();
    ShowDipSwitches();
    return 1;
}

void CDlgDcbInput::FillHeader() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const int type = m_nUnit >= 0 ? GetUnitSetting(*s->GetRecord(), m_nUnit).type : 0;
    m_pControls->SetText(IDC_DCBIN_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
    // Unit and channel count from 0 inside and from 1 on the page: unit 0, channel 2 reads "1-3".
    m_pControls->SetText(IDC_DCBIN_CHANNEL,
                         std::to_wstring(m_nUnit + 1) + L"-" + std::to_wstring(m_nChannel + 1));
    const int flat = FlatChannel();
    const int input = flat >= 0 ? s->GetInputType(flat) : 0;
    if (const VocabularyRow* row = DcbRowOf(InputTypeTable, input))
        m_pControls->SetText(IDC_DCBIN_INPUT, GetRowText(*row));
}

void CDlgDcbInput::ShowDipSwitches() {
    CSettingParam* s = GetUnitSettings();
    const stSensorSetting* sensor = Sensor();
    const int flat = FlatChannel();
    // A sensor record implies settings, so s needs no test of its own here. Without a record the
    // switches are all shown off.
    const int pattern =
        sensor ? DipSwitchPattern(
                     s->GetInputType(flat), sensor->bridgeType, sensor->wireCount, sensor->gageResistance)
               : 0;
    for (int n = 0; n < 7; ++n) {
        m_switchOn[n] = (pattern >> n & 1) != 0;
        // The bars only display what the wiring requires, so they take no input.
        m_pControls->Enable(IDC_DCBIN_SWITCH_0 + n, false);
    }
}

// The pictures hang on the first switch's control, 21 apart, so switch 2 lies at 42. m_switchOn
// picks 752 for on or 768 for off, so ShowDipSwitches has to run before the drawing is right.
std::vector<stPagePicture> CDlgDcbInput::GetPagePictures() const {
    std::vector<stPagePicture> pictures;
    for (int n = 0; n < 7; ++n)
        pictures.push_back({m_switchOn[n] ? 752 : 768, 256, 16, 32, IDC_DCBIN_SWITCH_0, 21 * n, 0});
    return pictures;
}

void CDlgDcbInput::FillReverse() {
    m_pControls->Show(IDC_DCBIN_REVERSE_LABEL, true);
    m_pControls->Show(IDC_DCBIN_REVERSE, true);
    ApplyEnableRule(IDC_DCBIN_REVERSE);
    m_items.Clear(IDC_DCBIN_REVERSE);
    m_items.AddCodes(IDC_DCBIN_REVERSE, PolarityTable, CodeList{kDcbPolarityCodes, 2});
    // Without a sensor record the list is filled but nothing is selected.
    if (const stSensorSetting* sensor = Sensor()) m_items.SelectCode(IDC_DCBIN_REVERSE, sensor->polarity);
}

void CDlgDcbInput::OnReverseChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int flat = FlatChannel();
    const int code = m_items.SelectedCode(IDC_DCBIN_REVERSE);
    // A code of 0 or less means that nothing is selected, and then nothing is sent.
    if (command && flat >= 0 && code > 0) command->PutAmpPolarity(flat, code);
}

// The ids shared by the page kinds; a derived page tries its own table first and passes on what it
// does not know.
void CDlgDcbInput::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();
    else if (id == IDC_DCBIN_REVERSE)
        OnReverseChange();
}

// ---------------------------------------------------------------- strain gauge

int CDlgDcbInputGage::OnInitDialog() {
    // Must come first: it binds the unit whose settings the fills below read.
    CDlgDcbInput::OnInitDialog();
    SetControlTexts(kGageTexts);
    for (int id : {1989, 1988, IDC_DCBIN_SENSOR_RANGE}) m_pControls->Show(id, false);
    FillBridgeType();
    FillGageLine();
    FillResistance();
    for (int id : {IDC_DCBIN_TEDS_LABEL, IDC_DCBIN_TEDS}) m_pControls->Show(id, false);
    // Power goes before voltage because it may replace a power that the wiring does not allow, and
    // the label of the voltage list as well as the visibility of the current depend on the power.
    FillBridgePower();
    FillBridgeVoltage();
    ShowBridgeCurrent();
    for (int id : {1992, IDC_DCBIN_CALC}) m_pControls->Show(id, false);
    FillReverse();
    return 1;
}

void CDlgDcbInputGage::FillBridgeType() {
    if (const stSensorSetting* sensor = Sensor())
        if (const VocabularyRow* row = DcbRowOf(BridgeTypeTable, sensor->bridgeType))
            m_pControls->SetText(IDC_DCBIN_LINE1, GetRowText(*row));
    ApplyEnableRule(IDC_DCBIN_SETTING);
}

void CDlgDcbInputGage::FillGageLine() {
    if (const stSensorSetting* sensor = Sensor())
        if (const VocabularyRow* row = DcbRowOf(WireCountTable, sensor->wireCount))
            m_pControls->SetText(IDC_DCBIN_LINE2, GetRowText(*row));
    m_pControls->Show(IDC_DCBIN_OHM_LABEL, false);
}

void CDlgDcbInputGage::FillResistance() {
    const stSensorSetting* sensor = Sensor();
    if (!sensor) return;
    // Bridge type 3 takes a typed resistance with its range beside it; the other types choose
    // between two fixed values. The two ways share the place, so one is shown and the other hidden
    // on each call.
    const bool full = sensor->bridgeType == 3;
    for (int id : {IDC_DCBIN_RESIST_EDIT, 1528, IDC_DCBIN_RESIST_RANGE}) m_pControls->Show(id, full);
    m_pControls->Show(IDC_DCBIN_RESIST_CHOICE, !full);
    if (full) {
        wchar_t text[32];
        std::swprintf(text, 32, L"%.2f", sensor->gageResistance);
        m_pControls->SetText(IDC_DCBIN_RESIST_EDIT, text);
        ShowResistanceRange();
        ApplyEnableRule(IDC_DCBIN_RESIST_EDIT);
        return;
    }
    ApplyEnableRule(IDC_DCBIN_RESIST_CHOICE);
    m_items.Clear(IDC_DCBIN_RESIST_CHOICE);
    m_items.AddCodes(
        IDC_DCBIN_RESIST_CHOICE, GaugeResistanceTable, DcbModelCodes(m_nModelId, kGaugeCodes, 2));
    // Anything below 350 selects code 1 and the rest code 2: 120 gives 1, 350 gives 2.
    // OnResistanceChoiceChange turns the codes back into 120 and 350.
    m_items.SelectCode(IDC_DCBIN_RESIST_CHOICE, sensor->gageResistance < 350.0 ? 1 : 2);
}

void CDlgDcbInputGage::ShowResistanceRange() {
    if (CSettingParam* s = GetUnitSettings())
        m_pControls->SetText(IDC_DCBIN_RESIST_RANGE,
                             DcbRangeText(GetGageResistanceLimits(*s, FlatChannel())));
}

void CDlgDcbInputGage::FillBridgePower() {
    const stSensorSetting* sensor = Sensor();
    if (!GetUnitCommand() || !sensor) return;
    ApplyEnableRule(IDC_DCBIN_POWER);
    m_items.Clear(IDC_DCBIN_POWER);
    const int b = sensor->bridgeType, w = sensor->wireCount;
    // Wirings that a current excitation cannot drive.
    const bool voltOnly =
        (b == 1 && (w == 2 || w == 3)) || (b == 2 && (w == 3 || w == 4)) || (b == 3 && w == 5);
    for (int code : DcbModelCodes(m_nModelId, kPowerCodes, 2)) {
        // Code 2 is left out for those wirings, so the list then holds code 1 alone.
        if (code == 2 && voltOnly) continue;
        if (const VocabularyRow* row = DcbRowOf(VoltCurrentTable, code))
            m_items.Add(IDC_DCBIN_POWER, GetRowText(*row), code);
    }
    // Done when the cached power is in the list, or when the model has no list at all; in the
    // second case nothing is sent.
    if (m_items.SelectCode(IDC_DCBIN_POWER, sensor->bridgePower) || m_items.Count(IDC_DCBIN_POWER) == 0)
        return;
    // The cached power is not allowed with this wiring, for instance code 2 with bridge type 1 and
    // 2 wires. The first entry replaces it and is sent like a choice of the user.
    // OnBridgePowerChange does not call this method, so the two cannot loop.
    m_pControls->SetComboSelection(IDC_DCBIN_POWER, 0);
    OnBridgePowerChange();
}

void CDlgDcbInputGage::FillBridgeVoltage() {
    const stSensorSetting* sensor = Sensor();
    if (!GetUnitCommand() || !sensor) return;
    ApplyEnableRule(IDC_DCBIN_VOLTAGE);
    m_items.Clear(IDC_DCBIN_VOLTAGE);
    m_items.AddCodes(IDC_DCBIN_VOLTAGE, BridgeVoltageTable, DcbModelCodes(m_nModelId, kVoltageCodes, 5));
    m_items.SelectCode(IDC_DCBIN_VOLTAGE, sensor->bridgeVoltage);
    // The same codes serve both excitations; only the label tells which one they belong to.
    m_pControls->SetText(IDC_DCBIN_VOLTAGE_LABEL, GetTextById(sensor->bridgePower == 1 ? 483 : 484));
}

void CDlgDcbInputGage::ShowBridgeCurrent() {
    const stSensorSetting* sensor = Sensor();
    if (!sensor) return;
    // The current matters only for an excitation other than code 1; for code 1 its label and field
    // are hidden, though the text is still kept up to date.
    const bool current = sensor->bridgePower != 1;
    m_pControls->Show(IDC_DCBIN_CURRENT_LABEL, current);
    m_pControls->Show(IDC_DCBIN_CURRENT, current);
    const VocabularyRow* row = DcbRowOf(BridgeVoltageTable, sensor->bridgeVoltage);
    // A resistance of 0 would divide by zero, and an unknown voltage code has no value; the old
    // text then stays.
    if (!row || sensor->gageResistance <= 0.0) return;
    wchar_t text[32];
    // Ohm's law in milliamperes: 2 V across 120 ohm is 2 / 120 * 1000, shown as "16.67 mA".
    std::swprintf(
        text, 32, L"%.2f mA", DivideByPrefix(row->value, row->unit) / sensor->gageResistance * 1000.0);
    m_pControls->SetText(IDC_DCBIN_CURRENT, text);
}

// Bridge type 3 is left out, so LimitBridgeVoltage is not reached for it; 120 itself still counts
// as low.
bool CDlgDcbInputGage::IsLowResistanceBridge() const {
    const stSensorSetting* sensor = Sensor();
    return sensor && sensor->bridgeType != 3 && sensor->gageResistance <= 120.0;
}

// Voltage codes 4 and 5. The answer comes from the cached record, not from the combo.
bool CDlgDcbInputGage::IsHighBridgeVoltage() const {
    const stSensorSetting* sensor = Sensor();
    return sensor && sensor->bridgeVoltage > 3;
}

// A low-resistance bridge takes at most 2.5 V: the cached level is lowered (the logger does it).
void CDlgDcbInputGage::LimitBridgeVoltage() {
    stSensorSetting* sensor = Sensor();
    // Codes 1 to 3 are left as they are, with nothing redrawn.
    if (!sensor || !IsHighBridgeVoltage()) return;
    sensor->bridgeVoltage = 3;
    // The list and the current are drawn from the record, so they follow only after it was
    // lowered.
    FillBridgeVoltage();
    ShowBridgeCurrent();
}

// The counterpart of LimitBridgeVoltage: when the user picks a high voltage, the resistance gives
// way instead. The new value goes into the record and to the logger, and the switches are redrawn
// because they change at 350.
void CDlgDcbInputGage::RaiseResistanceForVoltage() {
    stSensorSetting* sensor = Sensor();
    CSlaveCommand* command = GetUnitCommand();
    if (!sensor || !command) return;
    // Bridge type 3 is raised from 120 or less, so 100 becomes 350 and 200 stays. The other types
    // are raised only from exactly 120, the lower of their two choices.
    if (sensor->bridgeType == 3 ? sensor->gageResistance > 120.0 : sensor->gageResistance != 120.0) return;
    sensor->gageResistance = 350.0;
    FillResistance();
    command->PutAmpGageResistance(sensor->gageResistance, FlatChannel());
    ShowBridgeCurrent();
    ShowDipSwitches();
}

void CDlgDcbInputGage::OnResistanceChoiceChange() {
    stSensorSetting* sensor = Sensor();
    CSlaveCommand* command = GetUnitCommand();
    if (!sensor || !command) return;
    // Any code but 1 gives 350, including no selection. The record is set before the check below,
    // which reads it: choosing 120 while voltage code 5 is set brings the voltage down to code 3.
    sensor->gageResistance = m_items.SelectedCode(IDC_DCBIN_RESIST_CHOICE) == 1 ? 120.0 : 350.0;
    command->PutAmpGageResistance(sensor->gageResistance, FlatChannel());
    if (IsLowResistanceBridge()) LimitBridgeVoltage();
    ShowBridgeCurrent();
    ShowDipSwitches();
}

// Every change of the typed resistance: a value outside what the excitation allows (or no number)
// is refused before anything is sent; the edit shows white on red until the next change.
void CDlgDcbInputGage::OnResistanceEditChange() {
    stSensorSetting* sensor = Sensor();
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!sensor || !command || !s) return;
    // The limits follow the present excitation: with power 1 and voltage code 4, a typed 200 is
    // refused because the lower limit is 330.
    const ResistanceLimits limits = GetGageResistanceLimits(*s, FlatChannel());
    double typed = 0.0;
    if (ParsePageValue(m_pControls->GetText(IDC_DCBIN_RESIST_EDIT), limits.lower, limits.upper, typed) !=
        ValueCheck::Ok) {
        m_bResistError = true;
        return;
    }
    sensor->gageResistance = typed;
    command->PutAmpGageResistance(typed, FlatChannel());
    double back = 0.0;
    const int read = command->GetAmpGageResistance(FlatChannel(), back);
    m_bResistError = false;
    // The value counts as accepted only when the logger returns exactly what was typed; a failed
    // read or a changed value marks the edit as an error.
    if (read == 1 && back == typed) {
        if (IsLowResistanceBridge()) LimitBridgeVoltage();
        ShowBridgeCurrent();
    } else {
        m_bResistError = true;
    }
}

void CDlgDcbInputGage::OnBridgePowerChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DCBIN_POWER);
    if (!command || code < 1) return;
    command->PutAmpBridgePower(FlatChannel(), code);
    // The voltage label, the current field and the resistance limits all depend on the power, so
    // they are redrawn after the command. With voltage code 5 a change from power 1 to 2 moves the
    // lower limit from 330 to 500.
    FillBridgeVoltage();
    ShowBridgeCurrent();
    double r = 0.0;
    // r itself is not used; FillResistance shows the cached record.
    command->GetAmpGageResistance(FlatChannel(), r);
    FillResistance();
    ShowResistanceRange();
}

void CDlgDcbInputGage::OnBridgeVoltageChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DCBIN_VOLTAGE);
    if (!command || code < 1) return;
    command->PutAmpBridgeVoltage(FlatChannel(), code);
    // Reads the voltage from the record, so the command has to come before this test. Codes 4 and
    // 5 push a 120 ohm gauge up to 350.
    if (IsHighBridgeVoltage()) RaiseResistanceForVoltage();
    ShowBridgeCurrent();
    double r = 0.0;
    command->GetAmpGageResistance(FlatChannel(), r);
    FillResistance();
    // The lower limit moves with the voltage: for power 1, from 50 at code 1 to 330 at code 4.
    ShowResistanceRange();
}

namespace {

// The matrix button dialog of a strain-bridge channel, run modally; the choice lands in the
// channel's cached sensor record.
void RunBridgeMatrix(CDlgDcbInput& page, int rows, int columns) {
    IPageRunner* runner = GetPageRunner();
    if (!runner) return;
    // The dialog keeps a plain pointer to the contents. Declared first, the contents are destroyed
    // last and outlive it.
    CDcbMatrixButton contents(rows, columns, page.FlatChannel(), page.GetUnitSettings());
    CDlgMatrixButton dialog(page.View(), nullptr, page.Hub());
    dialog.m_pContents = &contents;
    // Comes before RunModal, as with the other dialogs started from these pages.
    dialog.NotifyModalStart();
    runner->RunModal(dialog);
}

}  // namespace

// The gauge chooses bridge type and wire count together in a 3 by 3 matrix. The dialog's result is
// not asked for, so both values are sent even when nothing was changed.
void CDlgDcbInputGage::OnSetting() {
    RunBridgeMatrix(*this, 3, 3);
    CSlaveCommand* command = GetUnitCommand();
    const stSensorSetting* sensor = Sensor();
    if (!command || !sensor) return;
    command->PutAmpBridgeType(FlatChannel(), sensor->bridgeType);
    command->PutAmpWire(FlatChannel(), sensor->wireCount);
    FillBridgeType();
    FillGageLine();
    // A new wiring can rule out the present power, so this may itself send a replacement; voltage,
    // resistance and current are filled after it to show the final state.
    FillBridgePower();
    FillBridgeVoltage();
    FillResistance();
    ShowBridgeCurrent();
    ShowDipSwitches();
}

void CDlgDcbInputGage::OnCommand(int id) {
    using P = CDlgDcbInputGage;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_DCBIN_SETTING, [](P& p, int) { p.OnSetting(); }},
        {IDC_DCBIN_RESIST_CHOICE, [](P& p, int) { p.OnResistanceChoiceChange(); }},
        {IDC_DCBIN_RESIST_EDIT, [](P& p, int) { p.OnResistanceEditChange(); }},
        {IDC_DCBIN_POWER, [](P& p, int) { p.OnBridgePowerChange(); }},
        {IDC_DCBIN_VOLTAGE, [](P& p, int) { p.OnBridgeVoltageChange(); }},
    };
    // OK and the polarity combo are not in the table and reach the base class here.
    if (!RunPageCommand(*this, kCommands, id)) CDlgDcbInput::OnCommand(id);
}

// ---------------------------------------------------------------- strain sensor

int CDlgDcbInputSensor::OnInitDialog() {
    // The base call binds the unit; everything below reads its settings.
    CDlgDcbInput::OnInitDialog();
    SetControlTexts(kSensorTexts);
    FillWiring();
    FillResistanceEdit();
    m_pControls->Show(IDC_DCBIN_TEDS_LABEL, true);
    m_pControls->Show(IDC_DCBIN_TEDS, true);
    ApplyEnableRule(IDC_DCBIN_TEDS);
    FillBridgeVoltage();
    // These ids are consecutive, so renumbering one of them would break the loop.
    for (int id = 1988; id <= 1991; ++id) m_pControls->Show(id, false);
    EnableCalcInput();
    FillReverse();
    return 1;
}

void CDlgDcbInputSensor::FillWiring() {
    // The gauge's resistance controls; a sensor types its resistance in the second line instead.
    for (int id : {1977, IDC_DCBIN_RESIST_CHOICE, IDC_DCBIN_RESIST_EDIT, 1528, IDC_DCBIN_RESIST_RANGE})
        m_pControls->Show(id, false);
    if (const stSensorSetting* sensor = Sensor())
        if (const VocabularyRow* row = DcbRowOf(WireCountTable, sensor->wireCount))
            m_pControls->SetText(IDC_DCBIN_LINE1, GetRowText(*row));
    ApplyEnableRule(IDC_DCBIN_SETTING);
}

void CDlgDcbInputSensor::FillResistanceEdit() {
    const stSensorSetting* sensor = Sensor();
    CSettingParam* s = GetUnitSettings();
    if (!sensor || !s) return;
    // The fraction is cut off, so 350.7 is shown as 350.
    m_pControls->SetText(IDC_DCBIN_LINE2, std::to_wstring(static_cast<int>(sensor->gageResistance)));
    ApplyEnableRule(IDC_DCBIN_LINE2);
    m_pControls->Show(IDC_DCBIN_SENSOR_RANGE, true);
    m_pControls->SetText(IDC_DCBIN_SENSOR_RANGE, DcbRangeText(GetGageResistanceLimits(*s, FlatChannel())));
}

void CDlgDcbInputSensor::FillBridgeVoltage() {
    const stSensorSetting* sensor = Sensor();
    if (!GetUnitCommand() || !sensor) return;
    // A sensor has no choice of excitation. Its voltages go into the combo that holds the power on
    // the gauge page, and the voltage combo stays hidden.
    m_pControls->Show(IDC_DCBIN_VOLTAGE_LABEL, false);
    m_pControls->Show(IDC_DCBIN_VOLTAGE, false);
    ApplyEnableRule(IDC_DCBIN_POWER);
    m_items.Clear(IDC_DCBIN_POWER);
    m_items.AddCodes(IDC_DCBIN_POWER, BridgeVoltageTable, DcbModelCodes(m_nModelId, kVoltageCodes, 5));
    m_items.SelectCode(IDC_DCBIN_POWER, sensor->bridgeVoltage);
}

void CDlgDcbInputSensor::EnableCalcInput() {
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    // Disabled only for a channel whose flag is 1; without settings or a flat channel the button
    // stays enabled.
    m_pControls->Enable(IDC_DCBIN_CALC, !(s && flat >= 0 && s->GetChannelFlag(flat) == 1));
}

void CDlgDcbInputSensor::OnResistanceEditChange() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    // Cleared at the start of each change, so an earlier error does not outlast a valid value.
    m_bSensorResistError = false;
    if (!command || !s) return;
    const ResistanceLimits limits = GetGageResistanceLimits(*s, FlatChannel());
    double typed = 0.0;
    if (ParsePageValue(m_pControls->GetText(IDC_DCBIN_LINE2), limits.lower, limits.upper, typed) !=
        ValueCheck::Ok) {
        m_bSensorResistError = true;
        return;
    }
    double back = 0.0;
    // The tests run in order: a failed command skips the read back, a failed read skips the
    // comparison, and any of the three marks the error. Unlike the gauge page, this method does
    // not write the record itself.
    if (command->PutAmpGageResistance(typed, FlatChannel()) == 0 ||
        command->GetAmpGageResistance(FlatChannel(), back) == 0 || back != typed)
        m_bSensorResistError = true;
}

void CDlgDcbInputSensor::OnBridgeVoltageChange() {
    CSlaveCommand* command = GetUnitCommand();
    // On this page the power combo holds voltage codes; see FillBridgeVoltage.
    const int code = m_items.SelectedCode(IDC_DCBIN_POWER);
    if (!command || code < 1) return;
    command->PutAmpBridgeVoltage(FlatChannel(), code);
    double r = 0.0;
    command->GetAmpGageResistance(FlatChannel(), r);
    // The voltage sets the lower resistance limit, so the range text has to be written again along
    // with the value.
    FillResistanceEdit();
}

void CDlgDcbInputSensor::OnSetting() {
    // One row of two choices: a sensor varies only in its wire count, so no bridge type is sent.
    RunBridgeMatrix(*this, 1, 2);
    CSlaveCommand* command = GetUnitCommand();
    const stSensorSetting* sensor = Sensor();
    if (!command || !sensor) return;
    command->PutAmpWire(FlatChannel(), sensor->wireCount);
    FillWiring();
    ShowDipSwitches();
}

// TEDS data changes scaling, span, range, triggers and alarms in the logger: all read again.
void CDlgDcbInputSensor::OnTeds() {
    if (IPageRunner* runner = GetPageRunner()) {
        CDlgTedsMenu teds(View(), m_nUnit, m_nChannel, m_nChannelFlag, nullptr, Hub());
        teds.NotifyModalStart();
        runner->RunModal(teds);
    }
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    // Runs however the dialog ended, and even when no runner was there to show it.
    if (command && s && flat >= 0) {
        // The locals only receive the answers and are not used afterwards.
        int value = 0;
        LimitPair span;
        stTrigCondition trig;
        command->GetScalingFunction(flat, value, 1);
        command->RefreshScaling(flat);
        command->GetSpan(flat, span, 1);
        command->GetAmpRange(flat, value, s->GetInputType(flat), 1);
        command->GetTrigChannelCondition(0, flat, trig, 1);
        command->GetTrigChannelCondition(1, flat, trig, 1);
        command->RefreshAlarmChannelCondition(flat);
    }
    // Comes after the dialog and the reads, because the channel's flag decides whether the
    // calibration button may be used.
    EnableCalcInput();
}

void CDlgDcbInputSensor::OnCommand(int id) {
    using P = CDlgDcbInputSensor;
    // The second line is the resistance edit here and the power combo the voltage list, so these
    // ids lead to other handlers than on the gauge page.
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_DCBIN_SETTING, [](P& p, int) { p.OnSetting(); }},
        {IDC_DCBIN_LINE2, [](P& p, int) { p.OnResistanceEditChange(); }},
        {IDC_DCBIN_POWER, [](P& p, int) { p.OnBridgeVoltageChange(); }},
        {IDC_DCBIN_TEDS, [](P& p, int) { p.OnTeds(); }},
        {IDC_DCBIN_CALC, [](P& p, int) { p.OnCalcInput(); }},
    };
    if (!RunPageCommand(*this, kCommands, id)) CDlgDcbInput::OnCommand(id);
}

// The calibration page of the sensor's channel (its class by the logger's main version).
void CDlgDcbInputSensor::OnCalcInput() {
    // A callback that has been set takes the place of the calibration page.
    if (m_openCalc)
        m_openCalc();
    else
        RunCalPage(View(), Hub(), stChannelPos{m_nUnit, m_nChannel, 0}, 8);
}

// ---------------------------------------------------------------- DC voltage and resistor

int CDlgDcbInputDc::OnInitDialog() {
    // The base part already shows the header and the switches, whose pattern is fixed for these
    // inputs. Of the rest only the polarity is set here, so the bridge controls are hidden.
    CDlgDcbInput::OnInitDialog();
    SetControlTexts(kDcTexts);
    for (int id : {IDC_DCBIN_SETTING,
                   IDC_DCBIN_LINE1,
                   1981,
                   1980,
                   IDC_DCBIN_LINE2,
                   IDC_DCBIN_SENSOR_RANGE,
                   IDC_DCBIN_OHM_LABEL,
                   IDC_DCBIN_RESIST_EDIT,
                   IDC_DCBIN_RESIST_RANGE,
                   1528,
                   1984,
                   IDC_DCBIN_POWER,
                   IDC_DCBIN_VOLTAGE_LABEL,
                   IDC_DCBIN_VOLTAGE,
                   IDC_DCBIN_TEDS_LABEL,
                   IDC_DCBIN_TEDS,
                   1992,
                   IDC_DCBIN_CALC,
                   1988,
                   1989,
                   IDC_DCBIN_CURRENT_LABEL,
                   IDC_DCBIN_CURRENT,
                   IDC_DCBIN_RESIST_CHOICE,
                   1977})
        m_pControls->Show(id, false);
    FillReverse();
    return 1;
}

// ---------------------------------------------------------------- factory

std::unique_ptr<CDlgDcbInput> CreateDcbInputPage(IPageHost* view, int unit, int channel, int channelFlag,
                                                 IDialogControls* controls, CDataEx* hub) {
    CSettingParam* s = view ? view->GetSettingParamOfSlot(-1) : nullptr;
    // A page exists only for a channel of a DCB unit; a missing view, missing settings or a
    // negative unit give null as well.
    if (!s || !s->GetRecord() || unit < 0 || GetUnitSetting(*s->GetRecord(), unit).type != kUnitDcb)
        return nullptr;
    const int flat = s->ToFlatChannel(unit, channel);
    // A channel without a flat number counts as input 0 and ends in the default branch, without a
    // page.
    switch (flat >= 0 ? s->GetInputType(flat) : 0) {
        case 3:
        case 17:
            return std::make_unique<CDlgDcbInputDc>(view, unit, channel, channelFlag, controls, hub);
        case 15:
            return std::make_unique<CDlgDcbInputGage>(view, unit, channel, channelFlag, controls, hub);
        case 16:
            return std::make_unique<CDlgDcbInputSensor>(view, unit, channel, channelFlag, controls, hub);
        default:
            return nullptr;
    }
}

int RunDcbInputPage(IPageHost* view, CDataEx* hub, int unit, int channel) {
    IPageRunner* runner = GetPageRunner();
    std::unique_ptr<CDlgDcbInput> page = CreateDcbInputPage(view, unit, channel, 0, nullptr, hub);
    // 0 when no runner is installed or the channel has no page of this kind; otherwise the
    // runner's result is passed on unchanged.
    if (!runner || !page) return 0;
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

}  // namespace kx
