/*
 * Puts the model name and five version texts of the selected logger into a fixed set of fields
 * when the page opens, and afterwards answers just OK and the page selector. The two tables
 * describe the controls and their label texts. Binding the unit has to come first, because the
 * command and settings objects read afterwards belong to the bound unit.
 */
#include "pages/InfoPage.h"

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using K = PageControlKind;
constexpr stPageControl kInfoControls[] = {
    {IDC_INFO_MODEL_LABEL, K::Static, 254},
    {IDC_INFO_MODEL, K::Edit, 9},
    {IDC_INFO_MAIN_LABEL, K::Static, 255},
    {IDC_INFO_MAIN, K::Edit, 9},
    {IDC_INFO_REVI_LABEL, K::Static, 253},
    {IDC_INFO_REVI, K::Edit, 9},
    {IDC_INFO_PAT_LABEL, K::Static, 256},
    {IDC_INFO_PAT, K::Edit, 9},
    {IDC_INFO_OS_LABEL, K::Static, 257},
    {IDC_INFO_OS, K::Edit, 9},
    {IDC_INFO_SYS_LABEL, K::Static, 258},
    {IDC_INFO_SYS, K::Edit, 9},
    {IDC_PAGE_SELECTOR, K::ComboBox, 9},
    {kPageIdOk, K::Button, 9},
};
// Ends with a {0, 0} row instead of carrying a count as kInfoControls does, so new labels go above
// that row.
constexpr stControlText kInfoTexts[] = {{IDC_INFO_MODEL_LABEL, 254},
                                        {IDC_INFO_MAIN_LABEL, 255},
                                        {IDC_INFO_REVI_LABEL, 253},
                                        {IDC_INFO_PAT_LABEL, 256},
                                        {IDC_INFO_OS_LABEL, 257},
                                        {IDC_INFO_SYS_LABEL, 258},
                                        {0, 0}};

}  // namespace

const PageTemplate& InfoPageTemplate() {
    static const PageTemplate page{IDD_INFO_MENU, kInfoControls, static_cast<int>(std::size(kInfoControls))};
    return page;
}

CDlgInformationMenu::CDlgInformationMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_INFO_MENU, view, controls, hub) {
    m_nNextPage = kOwnCode;
}

int CDlgInformationMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(243));
    SetControlTexts(kInfoTexts);
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    // By now the title and labels are set; without a bound logger the value fields and the page
    // selector stay unfilled.
    if (!command || !s) return 0;
    // Takes its text by value, so the decimal comma is applied to a copy and the caller's string
    // stays as it was read.
    auto show = [&](int id, std::wstring text) {
        ApplyDecimalComma(text);
        m_pControls->SetText(id, text);
    };
    // Stays empty for a model id that has no row in the table, which shows a blank field.
    std::wstring model;
    for (const VocabularyPair& row : ModelNameTable)
        if (row.code == s->GetModelId()) model = row.wname;
    show(IDC_INFO_MODEL, model);
    std::wstring text;
    command->GetMainVersion(text, 0);
    show(IDC_INFO_MAIN, text);
    command->GetRevisionVersion(text, 0);
    show(IDC_INFO_REVI, text);
    command->GetPatchVersion(text, 0);
    show(IDC_INFO_PAT, text);
    command->GetOsVersion(text, 0);
    show(IDC_INFO_OS, text);
    command->GetSystemVersion(text, 0);
    show(IDC_INFO_SYS, text);
    FillPageSelector(kOwnCode);
    return 1;
}

void CDlgInformationMenu::OnCommand(int id) {
    if (id == kPageIdOk) OnOK();
    if (id == IDC_PAGE_SELECTOR) OnPageSelectorChanged(kOwnLabel);
}

}  // namespace kx
