#include "pages/ATempPage.h"

#include <cstdio>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "pages/ids/AmpPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using AK = PageControlKind;

const stPageControl kATempControls[] = {
    {kPageIdUnitHead, AK::Static, 259},
    {IDC_ATEMP_UNIT, AK::Edit, 9},
    {kPageIdChannelHead, AK::Static, 260},
    {IDC_ATEMP_CHANNEL, AK::Edit, 9},
    {IDC_ATEMP_SLOPE_LABEL, AK::Static, 289},
    {IDC_ATEMP_SLOPE, AK::ComboBox, 9},
    {IDC_ATEMP_VALUE_LABEL, AK::Static, 290},
    {IDC_ATEMP_VALUE, AK::Edit, 9},
    {IDC_ATEMP_LIMIT, AK::Edit, 9},
    {IDC_ATEMP_OK, AK::Button, 9},
    {kPageIdOk, AK::Button, 584},
};

constexpr stControlText kATempTexts[] = {{kPageIdChannelHead, 260},
                                         {kPageIdUnitHead, 259},
                                         {IDC_ATEMP_SLOPE_LABEL, 289},
                                         {IDC_ATEMP_VALUE_LABEL, 290},
                                         {kPageIdOk, 584},
                                         {0, 0}};

constexpr int kSlopeHiLo[] = {1, 2};
constexpr int kSlopeIstel[] = {3, 4};

CodeList SlopeChoices(int model) {
    switch (model) {
        case kModelIstel:
        case kModelJorvan:
            return {kSlopeIstel, 2};
        case kModelArvex:
        case kModelDulvo:
        case kModelHovra:
        case kModelKelmar:
        case kModelBortz:
        case kModelErmak:
        case kModelLumsar:
        case kModelCimra:
        case kModelFenzu:
            return {kSlopeHiLo, 2};
        default:
            return {};
    }
}

std::wstring Tenths(int tenths) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1f", tenths / 10.0);
    return text;
}

}  // namespace

const PageTemplate& ATempPageTemplate() {
    static const PageTemplate page{
        IDD_ATEMP_MENU, kATempControls, static_cast<int>(sizeof(kATempControls) / sizeof(kATempControls[0]))};
    return page;
}

CATempAbs::CATempAbs(CDlgATempMenu& page, const stChannelPos& pos, int controlId)
    : m_pos(pos), m_page(page), m_nControl(controlId) {
    m_pCommand = page.GetUnitCommand();
    m_pSettings = page.GetUnitSettings();
    m_nModelId = m_pSettings && m_pSettings->GetRecord() ? m_pSettings->GetRecord()->modelId : 0;
    if (m_pSettings && !(pos.unit == -1 && pos.channel == -1))
        m_nFlat = m_pSettings->CountChannelUnitsTimes10(pos.unit) + pos.channel;
}

void CATempSlope::Fill(int current) {
    m_page.m_items.Clear(m_nControl);
    const CodeList codes = SlopeChoices(m_nModelId);
    m_page.m_items.AddCodes(m_nControl, HiLoTable, codes);
    m_page.m_items.SelectCode(m_nControl, current);
    if (codes.empty()) m_page.Controls().Enable(m_nControl, false);
    m_page.ApplyEnableRule(m_nControl);
}

void CATempValue::Fill(int tenths, const std::wstring& unit) {
    m_page.Controls().SetText(m_nControl, Tenths(tenths) + L" " + unit);
    m_page.ApplyEnableRule(m_nControl);
}

void CATempValueLimit::Fill(int upper, int lower, const std::wstring& unit) {
    m_page.Controls().SetText(m_nControl, Tenths(lower) + L" to " + Tenths(upper) + L" " + unit);
    m_page.ApplyEnableRule(m_nControl);
}

CDlgATempMenu::CDlgATempMenu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls,
                             CDataEx* hub)
    : CDlgCommonMenu(IDD_ATEMP_MENU, view, controls, hub), m_pos(pos), m_items(*this) {}

CDlgATempMenu::~CDlgATempMenu() = default;

int CDlgATempMenu::TempUnit() const {
    const CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? s->GetRecord()->tempUnit : 1;
}

int CDlgATempMenu::OnInitDialog() {
    BindSelectedUnit();
    m_slope = std::make_unique<CATempSlope>(*this, m_pos, IDC_ATEMP_SLOPE);
    m_value = std::make_unique<CATempValue>(*this, m_pos, IDC_ATEMP_VALUE);
    m_limit = std::make_unique<CATempValueLimit>(*this, m_pos, IDC_ATEMP_LIMIT);
    m_pControls->SetText(0, GetTextById(250, L"ATEMP MENU"));
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = GetUnitCommand();
    if (!s || !command) return 1;
    m_nFlat = m_slope->m_nFlat;
    SetControlTexts(kATempTexts);
    ShowHeader();
    // The command layer keeps slope and value in the unit's record (the logger's answer, or what it
    // held when the query fails).
    if (auto* bortz = dynamic_cast<CSlaveCommandBortz*>(command))
        bortz->GetAmbientTemp(m_pos.unit, m_nSlope, m_temp, 1);
    ShowRows();
    return 1;
}

void CDlgATempMenu::ShowHeader() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const int type = GetUnitSetting(*s->GetRecord(), m_pos.unit).type;
    m_pControls->SetText(IDC_ATEMP_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
    m_pControls->SetText(IDC_ATEMP_CHANNEL, s->GetUnitChannelLabelAt(m_pos));
}

void CDlgATempMenu::ShowRows() {
    CSettingParam* s = GetUnitSettings();
    std::wstring unit;
    if (s) s->GetChannelUnitText(stChannelPos{m_pos.unit, 0, m_pos.family}, unit);
    m_slope->Fill(m_nSlope);
    m_value->Fill(m_temp.GetValue(), unit);
    m_limit->Fill(m_temp.GetHigh(TempUnit()), m_temp.GetLow(TempUnit()), unit);
}

void CDlgATempMenu::OnCommand(int id) {
    if (id == kPageIdOk)
        OnOK();  // Cancel: closes without writing
    else if (id == IDC_ATEMP_OK)
        OnWrite();
}

void CDlgATempMenu::OnWrite() {
    CSlaveCommand* command = GetUnitCommand();
    auto* bortz = dynamic_cast<CSlaveCommandBortz*>(command);
    if (!bortz) return;
    const int slope = m_items.SelectedCode(IDC_ATEMP_SLOPE, m_nSlope);
    // The number at the start of the field (the page shows it with its unit text after it).
    const std::wstring text = m_pControls->GetText(IDC_ATEMP_VALUE);
    wchar_t* end = nullptr;
    const double x = std::wcstod(text.c_str(), &end);
    const double tenths = x * 10.0;
    CWlThTemp typed;
    typed.CopyValues(m_temp);
    const bool number = end != text.c_str() && tenths > -1e9 && tenths < 1e9;
    const int v = number ? static_cast<int>(tenths >= 0 ? tenths + 0.5 : tenths - 0.5) : 0;
    if (!number || !typed.SetValue(v, TempUnit())) {
        // Refused before anything is sent: the range beside the field says what is allowed.
        m_pControls->SetText(IDC_ATEMP_VALUE, Tenths(m_temp.GetValue()));
        return;
    }
    if (bortz->PutAmbientTemp(m_pos.unit, slope, typed)) {
        m_nSlope = slope;
        m_temp.CopyValues(typed);
    }
    StopCloseWatch();
    EndDialog(IDC_ATEMP_OK);
}

}  // namespace kx
