#include "pages/FilterPage.h"

#include "commands/SlaveCommand.h"
#include "pages/AmpChoiceTables.h"
#include "pages/AmpPage.h"
#include "pages/ids/DataPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr int kHighPassKelmarCha[] = {1, 5, 6, 11};
constexpr int kFixedHighPassPlus[] = {6, 11};

using K = PageControlKind;
constexpr stPageControl kFilterControls[] = {
    {IDC_HPF_UNIT_LABEL, K::Static, 259},
    {IDC_HPF_UNIT, K::Edit, 9},
    {IDC_HPF_CHANNEL_LABEL, K::Static, 260},
    {IDC_HPF_CHANNEL, K::Edit, 9},
    {IDC_HPF_LPF_LABEL, K::Static, 501},
    {IDC_HPF_LPF, K::ComboBox, 9},
    {IDC_HPF_HPF_LABEL, K::Static, 502},
    {IDC_HPF_HPF, K::ComboBox, 9},
    {kPageIdCancel, K::Button, 314},
};
constexpr stControlText kFilterTexts[] = {{IDC_HPF_UNIT_LABEL, 259},
                                          {IDC_HPF_CHANNEL_LABEL, 260},
                                          {IDC_HPF_LPF_LABEL, 501},
                                          {IDC_HPF_HPF_LABEL, 502},
                                          {kPageIdCancel, 314},
                                          {0, 0}};

}  // namespace

const PageTemplate& FilterPageTemplate() {
    static const PageTemplate page{
        IDD_HPF_MENU, kFilterControls, static_cast<int>(std::size(kFilterControls))};
    return page;
}

CodeList HighPassChoices(int model, int unitType) {
    if (model == kModelKelmar && unitType == kUnitCha) return {kHighPassKelmarCha, 4};
    return {};
}

CDlgHpfMenu::CDlgHpfMenu(int unit, int channel, int firstFlat, int count, IPageHost* view,
                         IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_HPF_MENU, view, controls, hub),
      m_nUnit(unit),
      m_nChannel(channel),
      m_nFirstFlat(firstFlat),
      m_nCount(count),
      m_items(*this) {}

int CDlgHpfMenu::UnitType() const {
    CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? GetUnitSetting(*s->GetRecord(), m_nUnit).type : 0;
}

int CDlgHpfMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kFilterTexts);
    m_pControls->SetText(0, GetTextById(247));
    ShowHeader();
    FillLowPass();
    FillHighPass();
    return 1;
}

int CDlgHpfMenu::ShowHeader() {
    const int type = UnitType();
    for (const VocabularyRow& row : UnitTypeTable)
        if (row.code == type) {
            m_pControls->SetText(IDC_HPF_UNIT, AsciiToPageText(row.token));
            break;
        }
    m_pControls->SetText(IDC_HPF_CHANNEL, std::to_wstring(FlatChannel() + 1));
    return 1;
}

int CDlgHpfMenu::FillLowPass() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int code = 0;
    command->GetAmpFilter(FlatChannel(), code, 0, 0);
    m_items.Clear(IDC_HPF_LPF);
    m_items.AddCodes(IDC_HPF_LPF, FilterTable, AmpFilterChoices(m_nModelId, UnitType()));
    m_items.SelectCode(IDC_HPF_LPF, code);
    return 1;
}

int CDlgHpfMenu::FillHighPass() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    m_items.Clear(IDC_HPF_HPF);
    m_pControls->Enable(IDC_HPF_HPF, true);
    const int flat = FlatChannel();
    const int input = s->GetInputType(flat);
    if (input == kInpAc || input == kInpAcRms) {
        m_items.Add(IDC_HPF_HPF, L"AC", -1);
        m_pControls->SetComboSelection(IDC_HPF_HPF, 0);
        m_pControls->Enable(IDC_HPF_HPF, false);
        return 1;
    }
    if ((input == kInpIepe || input == kInpIepeRms || input == kInpMic) && s->ChannelFlagRef(flat) != 1)
        return FillFixedHighPass();
    const int32_t* block = s->GetChannelInputBlock(flat);
    m_items.AddCodes(IDC_HPF_HPF, FilterTable, HighPassChoices(m_nModelId, UnitType()));
    m_items.SelectCode(IDC_HPF_HPF, block ? block[0] : 0);
    return 1;
}

int CDlgHpfMenu::FillFixedHighPass() {
    m_items.Clear(IDC_HPF_HPF);
    m_items.AddCodes(IDC_HPF_HPF, FilterTable, {kFixedHighPassPlus, 1});
    m_pControls->SetComboSelection(IDC_HPF_HPF, 0);
    m_pControls->Enable(IDC_HPF_HPF, false);
    return 1;
}

int CDlgHpfMenu::OnLowPassChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_HPF_LPF, -1);
    if (!command || code < 0) return 0;
    command->PutAmpFilter(FlatChannel(), code);
    return FillLowPass();
}

int CDlgHpfMenu::OnHighPassChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_HPF_HPF, -1);
    if (!command || code < 0) return 0;
    command->PutAmpHpf(FlatChannel(), code);
    return FillHighPass();
}

void CDlgHpfMenu::OnCommand(int id) {
    if (id == IDC_HPF_LPF) OnLowPassChange();
    if (id == IDC_HPF_HPF) OnHighPassChange();
    if (id == kPageIdCancel) OnCancel();
    if (id == kPageIdOk) OnOK();
}

int CDlgHpfMenuKelmarPlus::FillFixedHighPass() {
    CSettingParam* s = GetUnitSettings();
    m_items.Clear(IDC_HPF_HPF);
    m_items.AddCodes(IDC_HPF_HPF, FilterTable, {kFixedHighPassPlus, 2});
    const int32_t* block = s ? s->GetChannelInputBlock(FlatChannel()) : nullptr;
    m_items.SelectCode(IDC_HPF_HPF, block ? block[0] : 0);
    return 1;
}

int CDlgHpfMenuAll::ShowHeader() {
    CDlgHpfMenu::ShowHeader();
    m_pControls->SetText(IDC_HPF_CHANNEL, L"All");
    return 1;
}

int CDlgHpfMenuAll::FillLowPass() {
    if (!GetUnitCommand()) return 0;
    m_items.Clear(IDC_HPF_LPF);
    m_items.AddCodes(IDC_HPF_LPF, FilterTable, AmpFilterChoices(m_nModelId, kUnitCha));
    m_pControls->SetComboSelection(IDC_HPF_LPF, 0);
    return 1;
}

int CDlgHpfMenuAll::FillHighPass() {
    if (!GetUnitCommand()) return 0;
    m_items.Clear(IDC_HPF_HPF);
    m_items.AddCodes(IDC_HPF_HPF, FilterTable, HighPassChoices(m_nModelId, kUnitCha));
    m_pControls->SetComboSelection(IDC_HPF_HPF, 0);
    return 1;
}

int CDlgHpfMenuAll::OnLowPassChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_HPF_LPF, -1);
    if (!command || code < 0) return 0;
    CFreeRunPause pause(command);
    for (int i = 0; i < m_nCount; ++i) command->PutAmpFilter(m_nFirstFlat + i, code);
    return 1;
}

int CDlgHpfMenuAll::OnHighPassChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_HPF_HPF, -1);
    if (!command || code < 0) return 0;
    CFreeRunPause pause(command);
    for (int i = 0; i < m_nCount; ++i) command->PutAmpHpf(m_nFirstFlat + i, code);
    return 1;
}

int RunFilterPage(CDlgAmpMenu& amp, int row, int all) {
    IPageRunner* runner = GetPageRunner();
    CSettingParam* s = amp.GetUnitSettings();
    if (!runner || !s) return -1;
    const int channel = all ? -1 : amp.FlatChannelOfRow(row) - amp.m_nFirstChannel;
    std::unique_ptr<CDlgHpfMenu> page;
    if (all)
        page = std::make_unique<CDlgHpfMenuAll>(
            amp.m_nModule, -1, amp.m_nFirstChannel, amp.m_nChannels, amp.View(), nullptr, amp.Hub());
    else if (s->GetModelId() == kModelKelmar && s->GetMainVersionNumber() > 169)
        page = std::make_unique<CDlgHpfMenuKelmarPlus>(
            amp.m_nModule, channel, amp.m_nFirstChannel, amp.m_nChannels, amp.View(), nullptr, amp.Hub());
    else
        page = std::make_unique<CDlgHpfMenu>(
            amp.m_nModule, channel, amp.m_nFirstChannel, amp.m_nChannels, amp.View(), nullptr, amp.Hub());
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

}  // namespace kx
