/*
 * Moves eight texts between a logger's settings and the edit fields of one dialog, and can execute
 * a single one of them as a mark. The mode picks between two uses of the same template: mode 1
 * fills the page selector, mode 0 enables the set buttons. Texts are loaded when the dialog opens
 * and leave by two paths, one at a time through OnSetMark or all eight through OnOK. Both paths
 * cut the text first and store it through the logger's slave command.
 */
#include "pages/MarkPage.h"

#include "commands/SlaveCommand.h"
#include "core/records/FunctionParam.h"
#include "core/util/TextUtil.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/CommandIds.h"

namespace kx {

namespace {

// The three id tables run in step: index i names the same mark here, in kEdits and in kSetButtons,
// and it is also the index handed to PutMarkMessage. Reordering one table alone would store a text
// under another mark's number.
constexpr int kLabels[8] = {IDC_MARK_LABEL_1,
                            IDC_MARK_LABEL_2,
                            IDC_MARK_LABEL_3,
                            IDC_MARK_LABEL_4,
                            IDC_MARK_LABEL_5,
                            IDC_MARK_LABEL_6,
                            IDC_MARK_LABEL_7,
                            IDC_MARK_LABEL_8};
constexpr int kEdits[8] = {IDC_MARK_TEXT_1,
                           IDC_MARK_TEXT_2,
                           IDC_MARK_TEXT_3,
                           IDC_MARK_TEXT_4,
                           IDC_MARK_TEXT_5,
                           IDC_MARK_TEXT_6,
                           IDC_MARK_TEXT_7,
                           IDC_MARK_TEXT_8};
constexpr int kSetButtons[8] = {IDC_MARK_SET_1,
                                IDC_MARK_SET_2,
                                IDC_MARK_SET_3,
                                IDC_MARK_SET_4,
                                IDC_MARK_SET_5,
                                IDC_MARK_SET_6,
                                IDC_MARK_SET_7,
                                IDC_MARK_SET_8};
constexpr stControlText kMarkTexts[] = {{IDC_MARK_SET_1, 263},
                                        {IDC_MARK_SET_2, 263},
                                        {IDC_MARK_SET_3, 263},
                                        {IDC_MARK_SET_4, 263},
                                        {IDC_MARK_SET_5, 263},
                                        {IDC_MARK_SET_6, 263},
                                        {IDC_MARK_SET_7, 263},
                                        {IDC_MARK_SET_8, 263},
                                        {0, 0}};

std::vector<stPageControl> MakeMarkControls() {
    std::vector<stPageControl> c;
    for (int i = 0; i < 8; ++i) {
        c.push_back({kLabels[i], PageControlKind::Static, 9});
        c.push_back({kEdits[i], PageControlKind::Edit, 9});
        c.push_back({kSetButtons[i], PageControlKind::Button, 263});
    }
    c.push_back({IDC_PAGE_SELECTOR, PageControlKind::ComboBox, 9});
    c.push_back({kPageIdOk, PageControlKind::Button, 9});
    return c;
}

}  // namespace

const PageTemplate& MarkPageTemplate() {
    static const std::vector<stPageControl> controls = MakeMarkControls();
    // The template takes a bare pointer into the vector, so the vector has to be static as well
    // and initialised first. It holds 8 * 3 + 2 = 26 controls.
    static const PageTemplate page{IDD_MARK_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

std::wstring TruncateMarkText(const std::wstring& text) {
    return TruncateMultiByte(text, 30);
}

CDlgMarkMenu::CDlgMarkMenu(int mode, IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_MARK_MENU, view, controls, hub), m_nMode(mode) {
    // With the own code preset, leaving without a choice in the selector reads as no change of
    // page.
    m_nNextPage = kOwnCode;
}

int CDlgMarkMenu::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(kOwnLabel));
    SetControlTexts(kMarkTexts);
    CSettingParam* s = GetUnitSettings();
    // Without a settings record the caption and button texts are set, but the fields are not
    // filled and nothing is enabled or disabled by mode.
    if (!s || !s->GetRecord()) return 0;
    const stMarkSetting mark = s->GetMarkSetting();
    m_nMarkStart = mark.markStart;
    m_nMarkTrigger = mark.markTrig;
    m_nMarkAlarm = mark.markAlarm;
    for (int i = 0; i < 8; ++i) {
        m_strMessage[i] = mark.messages[i];
        m_pControls->SetText(kEdits[i], m_strMessage[i]);
        m_pControls->Enable(kSetButtons[i], m_nMode == 0);
    }
    if (m_nMode == 1)
        FillPageSelector(kOwnCode);
    else
        m_pControls->Enable(IDC_PAGE_SELECTOR, false);
    return 1;
}

// Returns 0 without a command or for an index outside 0 to 7, which also keeps the access to
// kEdits in bounds.
int CDlgMarkMenu::OnSetMark(int index) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || index < 0 || index > 7) return 0;
    // Stored before the command is issued, so the logger's text matches the field at that moment
    // and not the one loaded at opening.
    command->PutMarkMessage(index, TruncateMarkText(m_pControls->GetText(kEdits[index])));
    if (GetUnitSettings()) {
        stFunctionParam inp;
        inp.form = 2;
        // The mark's index travels in the channel field: the third set button sends 2.
        inp.channel = index;
        inp.index2 = -1;
        command->FunctionCall(kCmdMarkSetxExec, &inp, nullptr, 0);
    }
    return 1;
}

void CDlgMarkMenu::OnOK() {
    // Writes all eight fields, changed or not, so edits that were not sent with a set button are
    // stored too. Without a command nothing is written, but the dialog still ends.
    if (CSlaveCommand* command = GetUnitCommand())
        for (int i = 0; i < 8; ++i)
            command->PutMarkMessage(i, TruncateMarkText(m_pControls->GetText(kEdits[i])));
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgMarkMenu::OnCommand(int id) {
    for (int i = 0; i < 8; ++i)
        if (id == kSetButtons[i]) {
            OnSetMark(i);
            return;
        }
    if (id == kPageIdOk) OnOK();
    if (id == IDC_PAGE_SELECTOR) OnPageSelectorChanged(kOwnLabel);
}

int RunMarkPage(IPageHost* view, CDataEx* hub) {
    IPageRunner* runner = GetPageRunner();
    // Checked before the page is built, so no modal start is announced for a page that cannot run.
    if (!runner || !view || !view->GetSlaveTable(-1)) return 0;
    CDlgMarkMenu page(0, view, nullptr, hub);
    page.NotifyModalStart();
    return runner->RunModal(page);
}

}  // namespace kx
