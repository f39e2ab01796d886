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
      m_items(*this) {
    m_lowPass = {IDC_HPF_LPF,
                 &FilterTable,
                 [this] { return LowPassCodes(); },
                 [this] { return LowPassCode(); },
                 [this](int code) { return PutLowPass(code); },
                 false,
                 {},
                 false};
    m_highPass = {IDC_HPF_HPF,
                  &FilterTable,
                  [this] { return HighPassCodes(); },
                  [this] { return HighPassCode(); },
                  [this](int code) { return PutHighPass(code); },
                  false,
                  [this] {
                      return FormOfHighPass() == HighPassForm::Ac ? std::vector<ComboItem>{{L"AC", -1}}
                                                                  : std::vector<ComboItem>{};
                  },
                  false};
}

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
    if (!GetUnitCommand()) return 0;
    FillComboRow(*this, m_items, m_lowPass);
    return 1;
}

int CDlgHpfMenu::FillHighPass() {
    if (!GetUnitCommand() || !GetUnitSettings()) return 0;
    m_pControls->Enable(IDC_HPF_HPF, true);
    FillComboRow(*this, m_items, m_highPass);
    const HighPassForm form = FormOfHighPass();
    if (form == HighPassForm::Ac || (form == HighPassForm::Fixed && FixedHighPassLocked()))
        m_pControls->Enable(IDC_HPF_HPF, false);
    return 1;
}

int CDlgHpfMenu::OnRowChanged(const ComboRow& row) {
    const int code = m_items.SelectedCode(row.id, -1);
    if (!GetUnitCommand() || code < 0) return 0;
    return row.put(code);
}

CDlgHpfMenu::HighPassForm CDlgHpfMenu::FormOfHighPass() const {
    CSettingParam* s = GetUnitSettings();
    if (!s) return HighPassForm::Choice;
    const int flat = FlatChannel();
    const int input = s->GetInputType(flat);
    if (input == kInpAc || input == kInpAcRms) return HighPassForm::Ac;
    if ((input == kInpIepe || input == kInpIepeRms || input == kInpMic) && s->ChannelFlagRef(flat) != 1)
        return HighPassForm::Fixed;
    return HighPassForm::Choice;
}

CodeList CDlgHpfMenu::LowPassCodes() const {
    return AmpFilterChoices(m_nModelId, UnitType());
}

int CDlgHpfMenu::LowPassCode() const {
    int code = 0;
    if (CSlaveCommand* command = GetUnitCommand()) command->GetAmpFilter(FlatChannel(), code, 0, 0);
    return code;
}

int CDlgHpfMenu::PutLowPass(int code) {
    GetUnitCommand()->PutAmpFilter(FlatChannel(), code);
    return FillLowPass();
}

CodeList CDlgHpfMenu::HighPassCodes() const {
    switch (FormOfHighPass()) {
        case HighPassForm::Ac:
            return {};
        case HighPassForm::Fixed:
            return FixedHighPassCodes();
        case HighPassForm::Choice:
            break;
    }
    return HighPassChoices(m_nModelId, UnitType());
}

int CDlgHpfMenu::HighPassCode() const {
    if (FormOfHighPass() == HighPassForm::Ac) return -1;
    if (FormOfHighPass() == HighPassForm::Fixed && FixedHighPassLocked())
        return FixedHighPassCodes().codes[0];
    CSettingParam* s = GetUnitSettings();
    const int32_t* block = s ? s->GetChannelInputBlock(FlatChannel()) : nullptr;
    return block ? block[0] : 0;
}

int CDlgHpfMenu::PutHighPass(int code) {
    GetUnitCommand()->PutAmpHpf(FlatChannel(), code);
    return FillHighPass();
}

CodeList CDlgHpfMenu::FixedHighPassCodes() const {
    return {kFixedHighPassPlus, 1};
}

void CDlgHpfMenu::OnCommand(int id) {
    using P = CDlgHpfMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_HPF_LPF, [](P& p, int) { p.OnLowPassChange(); }},
        {IDC_HPF_HPF, [](P& p, int) { p.OnHighPassChange(); }},
        {kPageIdCancel, [](P& p, int) { p.OnCancel(); }},
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

CodeList CDlgHpfMenuKelmarPlus::FixedHighPassCodes() const {
    return {kFixedHighPassPlus, 2};
}

int CDlgHpfMenuAll::ShowHeader() {
    CDlgHpfMenu::ShowHeader();
    m_pControls->SetText(IDC_HPF_CHANNEL, L"All");
    return 1;
}

CodeList CDlgHpfMenuAll::LowPassCodes() const {
    return AmpFilterChoices(m_nModelId, kUnitCha);
}

int CDlgHpfMenuAll::LowPassCode() const {
    const CodeList codes = LowPassCodes();
    return codes.empty() ? -1 : codes.codes[0];
}

int CDlgHpfMenuAll::PutLowPass(int code) {
    CSlaveCommand* command = GetUnitCommand();
    CFreeRunPause pause(command);
    for (int i = 0; i < m_nCount; ++i) command->PutAmpFilter(m_nFirstFlat + i, code);
    return 1;
}

CodeList CDlgHpfMenuAll::HighPassCodes() const {
    return HighPassChoices(m_nModelId, kUnitCha);
}

int CDlgHpfMenuAll::HighPassCode() const {
    const CodeList codes = HighPassCodes();
    return codes.empty() ? -1 : codes.codes[0];
}

int CDlgHpfMenuAll::PutHighPass(int code) {
    CSlaveCommand* command = GetUnitCommand();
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
