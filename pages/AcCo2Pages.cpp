#include "pages/AcCo2Pages.h"

#include <cstdio>

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "pages/AutoZeroPage.h"
#include "pages/ids/AmpPageIds.h"
#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr stControlText kAcTexts[] = {{kPageIdChannelHead, 260},
                                      {kPageIdUnitHead, 259},
                                      {IDC_AZERO_EXECUTE_LABEL, 285},
                                      {IDC_AZERO_RESET_LABEL, 286},
                                      {IDC_AZERO_VALUE_LABEL, 288},
                                      {IDC_AZERO_AUX1_LABEL, 292},
                                      {IDC_AZERO_AUX3_LABEL, 293},
                                      {kPageIdOk, 583},
                                      {0, 0}};
constexpr stControlText kCo2Texts[] = {{kPageIdChannelHead, 260},
                                       {kPageIdUnitHead, 259},
                                       {IDC_ATEMP_SLOPE_LABEL, 291},
                                       {kPageIdOk, 584},
                                       {0, 0}};
constexpr int kAcCurr = 37, kAcPow = 38, kAcApow = 39;
constexpr int kCo2OffOn[] = {1, 2};

int AcFlatOf(const CSettingParam& s, const stChannelPos& pos) {
    if (pos.unit == -1 && pos.channel == -1 && pos.family == 0) return -1;
    return s.ToFlatChannel(pos.unit, pos.channel);
}

std::wstring AcUnitToken(const CSettingParam& s, int unit) {
    const int type = unit >= 0 ? GetUnitSetting(*s.GetRecord(), unit).type : 0;
    return AsciiToPageText(FindTableRowById(type, UnitTypeTable).token);
}

}  // namespace

// ---------------------------------------------------------------- AC channel

CDlgAcMenu::CDlgAcMenu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_AUTO_ZERO_MENU, view, controls, hub), m_pos(pos) {}

const PageTemplate* CDlgAcMenu::Template() const {
    return &AutoZeroPageTemplate();
}

int CDlgAcMenu::Input() const {
    CSettingParam* s = GetUnitSettings();
    return s && m_nChannel >= 0 ? s->GetInputType(m_nChannel) : 0;
}

int CDlgAcMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(228, L"AUTO ZERO"));
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return 0;
    m_nChannel = AcFlatOf(*s, m_pos);
    SetControlTexts(kAcTexts);
    ShowLabels();
    ReadZeroPoint();
    ReadVoltage();
    ReadPowerFactor();
    ShowByInput();
    const int input = Input();
    const bool power = input == kAcPow || input == kAcApow;
    for (int id : {IDC_AZERO_AUX1_LABEL, IDC_AZERO_VOLTAGE, IDC_AZERO_VOLTAGE_LIMITS})
        m_pControls->Show(id, power);
    for (int id : {IDC_AZERO_AUX3_LABEL, IDC_AZERO_FACTOR, IDC_AZERO_FACTOR_LIMITS})
        m_pControls->Show(id, power);
    if (power) {
        ShowVoltageControls();
        ShowPowerFactorControls();
    }
    return 1;
}

void CDlgAcMenu::ShowLabels() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    m_pControls->SetText(IDC_AZERO_UNIT, AcUnitToken(*s, m_pos.unit));
    m_pControls->SetText(IDC_AZERO_CHANNEL, s->GetUnitChannelLabelAt(m_pos));
    m_pControls->Show(IDC_AZERO_LIMITS, false);
    for (int id : kAutoZeroInputFields) m_pControls->Show(id, false);
}

void CDlgAcMenu::ReadZeroPoint() {
    CSlaveCommand* command = GetUnitCommand();
    std::wstring text;
    if (command && m_nChannel >= 0 && command->GetAmpAutoZeroPoint(m_nChannel, text)) m_strZeroPoint = text;
}

void CDlgAcMenu::ReadVoltage() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || m_nChannel < 0) return;
    const stChannelSetting& c = GetChannelSetting(*s->GetRecord(), m_pos.unit, m_pos.channel);
    m_nVoltage = c.acVolt.GetValue();
    m_nVoltageHigh = c.acVolt.GetHigh();
    m_nVoltageLow = c.acVolt.GetLow();
}

void CDlgAcMenu::ReadPowerFactor() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || m_nChannel < 0) return;
    const stChannelSetting& c = GetChannelSetting(*s->GetRecord(), m_pos.unit, m_pos.channel);
    m_nPowerFactor = c.acPowf.GetValue();
    m_nPowerFactorHigh = c.acPowf.GetHigh();
    m_nPowerFactorLow = c.acPowf.GetLow();
}

void CDlgAcMenu::ShowByInput() {
    const int input = Input();
    if (input == kAcCurr)
        ShowZeroControls();
    else if (input == kAcPow)
        ShowPowerZeroControls();
    else if (input == kAcApow)
        DisableZeroControls();
}

void CDlgAcMenu::ShowPowerZeroControls() {
    ShowZeroControls();
}

void CDlgAcMenu::ShowZeroControls() {
    std::wstring text = m_strZeroPoint;
    ApplyDecimalComma(text);
    m_pControls->SetText(IDC_AZERO_OFFSET, text);
    m_pControls->Show(IDC_AZERO_OFFSET_SHOWN, false);
    ApplyEnableRule(IDC_AZERO_EXECUTE);
    ApplyEnableRule(IDC_AZERO_RESET);
}

void CDlgAcMenu::DisableZeroControls() {
    for (int id : {IDC_AZERO_OFFSET, IDC_AZERO_OFFSET_SHOWN, IDC_AZERO_EXECUTE, IDC_AZERO_RESET})
        m_pControls->Enable(id, false);
}

void CDlgAcMenu::ShowVoltageControls() {
    m_pControls->Enable(IDC_AZERO_VOLTAGE, true);
    m_pControls->SetText(IDC_AZERO_VOLTAGE, std::to_wstring(m_nVoltage));
    m_pControls->Enable(IDC_AZERO_VOLTAGE_LIMITS, true);
    m_pControls->SetText(IDC_AZERO_VOLTAGE_LIMITS,
                         std::to_wstring(m_nVoltageLow) + L" to " + std::to_wstring(m_nVoltageHigh));
}

void CDlgAcMenu::ShowPowerFactorControls() {
    wchar_t value[32], range[64];
    std::swprintf(value, 32, L"%.2f", m_nPowerFactor / 100.0);
    std::swprintf(range, 64, L"%.2f to %.2f", m_nPowerFactorLow / 100.0, m_nPowerFactorHigh / 100.0);
    std::wstring v = value, r = range;
    ApplyDecimalComma(v);
    ApplyDecimalComma(r);
    m_pControls->Enable(IDC_AZERO_FACTOR, true);
    m_pControls->SetText(IDC_AZERO_FACTOR, v);
    m_pControls->Enable(IDC_AZERO_FACTOR_LIMITS, true);
    m_pControls->SetText(IDC_AZERO_FACTOR_LIMITS, r);
}

void CDlgAcMenu::OnExecuteZero() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || m_nChannel < 0) return;
    command->ExecAmpAutoZeroSet(m_nChannel);
    ReadZeroPoint();
    ShowByInput();
}

void CDlgAcMenu::OnResetZero() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || m_nChannel < 0) return;
    command->ExecAmpAutoZeroReset(m_nChannel);
    ReadZeroPoint();
    ShowByInput();
}

// A value outside the range the page shows (when it knows one) is marked and never sent.
static bool AcValueInRange(int value, int low, int high) {
    return high <= low || (value >= low && value <= high);
}

void CDlgAcMenu::OnVoltageChanged() {
    bool valid = false;
    const int value = m_pControls->GetInt(IDC_AZERO_VOLTAGE, &valid);
    m_nVoltage = valid ? value : 0;
    SetErrorMark(IDC_AZERO_VOLTAGE, !valid || !AcValueInRange(m_nVoltage, m_nVoltageLow, m_nVoltageHigh));
}

// Typed as the program shows numbers (a "," decimal mark under the comma setting); not a number: 0.
void CDlgAcMenu::OnPowerFactorChanged() {
    double value = 0.0;
    const bool valid =
        ParsePageValue(m_pControls->GetText(IDC_AZERO_FACTOR), -1e9, 1e9, value) == ValueCheck::Ok;
    m_nPowerFactor = valid ? static_cast<int>(value * 100.0 + (value >= 0 ? 1e-9 : -1e-9)) : 0;
    SetErrorMark(IDC_AZERO_FACTOR,
                 !valid || !AcValueInRange(m_nPowerFactor, m_nPowerFactorLow, m_nPowerFactorHigh));
}

void CDlgAcMenu::OnClose() {
    // A marked entry stays on the page until it is valid (Esc leaves without writing).
    if (HasErrorMark(IDC_AZERO_VOLTAGE) || HasErrorMark(IDC_AZERO_FACTOR)) return;
    CSlaveCommand* command = GetUnitCommand();
    if (command && m_nChannel >= 0) {
        command->PutAmpVoltage(m_nChannel, m_nVoltage);
        command->PutAmpPowerFactor(m_nChannel, m_nPowerFactor);
    }
    OnOK();
}

void CDlgAcMenu::OnCommand(int id) {
    using P = CDlgAcMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnClose(); }},
        {IDC_AZERO_EXECUTE, [](P& p, int) { p.OnExecuteZero(); }},
        {IDC_AZERO_RESET, [](P& p, int) { p.OnResetZero(); }},
        {IDC_AZERO_VOLTAGE, [](P& p, int) { p.OnVoltageChanged(); }},
        {IDC_AZERO_FACTOR, [](P& p, int) { p.OnPowerFactorChanged(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

// ---------------------------------------------------------------- CO2 calibration

void CCo2Cal::FillChoices(int value) {
    m_dialog.m_items.Clear(m_nControl);
    m_dialog.m_items.AddCodes(m_nControl, OffOnTable, CodeList{kCo2OffOn, 2});
    m_dialog.m_items.SelectCode(m_nControl, value);
}

CDlgCo2Menu::CDlgCo2Menu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_ATEMP_MENU, view, controls, hub), m_pos(pos), m_items(*this) {}

int CDlgCo2Menu::OnInitDialog() {
    BindSelectedUnit();
    m_pRow = std::make_unique<CCo2Cal>(*this, m_pos, IDC_ATEMP_SLOPE);
    m_pControls->SetText(0, GetTextById(251, L"CO2"));
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !s || !s->GetRecord()) return 0;
    m_nChannel = AcFlatOf(*s, m_pos);
    SetControlTexts(kCo2Texts);
    ShowLabels();
    int code = m_nCo2Cal;
    if (command->GetAmpCo2Cal(m_pos.unit, code, 1)) m_nCo2Cal = code;
    ShowControls();
    return 1;
}

void CDlgCo2Menu::ShowLabels() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    m_pControls->SetText(IDC_ATEMP_UNIT, AcUnitToken(*s, m_pos.unit));
    m_pControls->SetText(IDC_ATEMP_CHANNEL, s->GetUnitChannelLabelAt(m_pos));
}

void CDlgCo2Menu::ShowControls() {
    for (int id : {IDC_ATEMP_VALUE_LABEL, IDC_ATEMP_VALUE, IDC_ATEMP_LIMIT}) m_pControls->Show(id, false);
    ApplyEnableRule(IDC_ATEMP_SLOPE);
    m_pRow->FillChoices(m_nCo2Cal);
}

void CDlgCo2Menu::OnApply() {
    CSlaveCommand* command = GetUnitCommand();
    m_nCo2Cal = m_items.SelectedCode(IDC_ATEMP_SLOPE, m_nCo2Cal);
    if (command) command->PutAmpCo2Cal(m_pos.unit, m_nCo2Cal);
    OnOK();
}

void CDlgCo2Menu::OnCommand(int id) {
    if (id == IDC_ATEMP_OK)
        OnApply();
    else if (id == kPageIdOk)
        EndDialog(kPageIdCancel);  // Cancel: nothing written
}

}  // namespace kx
