#include "pages/ExternalPage.h"

#include "commands/SlaveCommand.h"
#include "pages/ids/DataPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using K = PageControlKind;
constexpr stPageControl kExternalControls[] = {
    {IDC_EXT_ENABLE_LABEL, K::Static, 294},
    {IDC_EXT_ENABLE, K::ComboBox, 9},
    {IDC_EXT_ACC_LABEL, K::Static, 295},
    {IDC_EXT_ACC, K::ComboBox, 9},
    {IDC_EXT_MAX_LABEL, K::Static, 297},
    {IDC_EXT_MAX, K::Static, 9},
    {kPageIdCancel, K::Button, 583},
};
constexpr stControlText kExternalTexts[] = {{IDC_EXT_ENABLE_LABEL, 294},
                                            {IDC_EXT_ACC_LABEL, 295},
                                            {IDC_EXT_MAX_LABEL, 297},
                                            {kPageIdCancel, 583},
                                            {0, 0}};
constexpr int kAccCodes[] = {1, 2};

}  // namespace

const PageTemplate& ExternalPageTemplate() {
    static const PageTemplate page{
        IDD_EXT_MENU, kExternalControls, static_cast<int>(std::size(kExternalControls))};
    return page;
}

CDlgExternalMenu::CDlgExternalMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_EXT_MENU, view, controls, hub), m_items(*this) {
    m_acc = {IDC_EXT_ACC,
             &OffOnTable,
             [] { return CodesOf(kAccCodes); },
             [this] { return GetUnitSettings()->GetRecord()->dataAcc; },
             [this](int code) {
                 CSlaveCommand* command = GetUnitCommand();
                 command->PutDataAcc(code);
                 int acc = 0;
                 command->GetDataAcc(acc);
                 return ShowMaxSampling();
             },
             false};
}

int CDlgExternalMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kExternalTexts);
    m_pControls->SetText(0, GetTextById(294));
    m_pControls->Show(IDC_EXT_ENABLE_LABEL, false);
    m_pControls->Show(IDC_EXT_ENABLE, false);
    FillAccCombo();
    ShowMaxSampling();
    return 1;
}

int CDlgExternalMenu::FillAccCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return 0;
    FillComboRow(*this, m_items, m_acc);
    return 1;
}

int CDlgExternalMenu::OnAccChange() {
    const int code = m_items.SelectedCode(IDC_EXT_ACC, -1);
    if (!GetUnitCommand() || code < 1) return 0;
    return m_acc.put(code);
}

int CDlgExternalMenu::ShowMaxSampling() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    m_pControls->Show(IDC_EXT_MAX, true);
    m_pControls->Show(IDC_EXT_MAX_LABEL, true);
    std::wstring text;
    for (const VocabularyRow& row : SamplingIntervalTable)
        if (row.code == s->GetRecord()->dataAccCode && row.code >= 1 && row.code <= 36) {
            text = GetTextById(row.textId);
            break;
        }
    m_pControls->SetText(IDC_EXT_MAX, text);
    return 1;
}

void CDlgExternalMenu::OnCommand(int id) {
    using P = CDlgExternalMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_EXT_ACC, [](P& p, int) { p.OnAccChange(); }},
        {kPageIdCancel, [](P& p, int) { p.OnCancel(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

std::unique_ptr<CDlgExternalMenu> CreateExternalMenu(IPageHost* view, CDataEx* hub) {
    return std::make_unique<CDlgExternalMenu>(view, nullptr, hub);
}

}  // namespace kx
