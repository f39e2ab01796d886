#include "tabs/win/DlgAmpViewerWin.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <array>

#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/win/Dialog.h"
#include "tabs/win/TabsResources.h"

namespace kx {

static_assert(IDD_AMP_VIEWER == kAmpDialogTemplate && IDC_AMP_LIST == kAmpListControl &&
              IDC_AMP_EXPORT == kAmpExportButton && IDC_AMP_MODULE == kAmpModuleButton &&
              IDC_AMP_PAGE == kAmpPageSelector);

CDlgAmpViewerWindow::CDlgAmpViewerWindow(HWND owner, CDataEx* hub)
    : CDialogObject(IDD_AMP_VIEWER), m_owner(owner), m_hub(hub) {}

std::wstring CDlgAmpViewerWindow::Text(int id) const {
    return m_hub ? m_hub->GetText(id) : std::wstring();
}

int CDlgAmpViewerWindow::RunModal(CDlgAmpViewer& dialog) {
    m_dialog = &dialog;
    CDialogObject::RunModal(m_owner);
    m_dialog = nullptr;
    return dialog.GetPageSelection();
}

bool CDlgAmpViewerWindow::OnInitDialog() {
    RECT r{};
    ::GetWindowRect(GetHandle(), &r);
    m_minimum = {r.right - r.left, r.bottom - r.top};
    ::SetWindowTextW(GetHandle(), Text(1882).c_str());
    SetItemText(IDC_AMP_EXPORT, Text(74));
    SetItemText(IDC_AMP_MODULE, Text(211));
    SetItemText(IDOK, Text(44));
    SendItem(IDC_AMP_LIST, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    if (m_dialog) m_dialog->FillList();
    FillListControl();
    ClearCombo(IDC_AMP_PAGE);
    if (m_dialog) {
        for (const stAmpPageItem& item : m_dialog->PageSelectorItems()) {
            const int index = AddComboItem(IDC_AMP_PAGE, item.text);
            if (item.code == 1) SetComboSelection(IDC_AMP_PAGE, index);
        }
    }
    return true;
}

void CDlgAmpViewerWindow::FillListControl() {
    HWND list = GetItem(IDC_AMP_LIST);
    if (!list || !m_dialog) return;
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    while (ListView_DeleteColumn(list, 0)) {}
    for (int c = 0; c < kAmpColumns; ++c) {
        std::wstring title = Text(kAmpColumnTitles[static_cast<size_t>(c)]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = static_cast<int>(16 * std::max<size_t>(title.size(), 2));
        column.pszText = title.data();
        if (::SendMessageW(
                list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)) < 0)
            break;
    }
    const std::vector<stAmpViewerRow>& rows = m_dialog->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        std::array<std::wstring, kAmpColumns> cells = rows[i].Cells();
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = cells[0].data();
        item.lParam = static_cast<LPARAM>(i);
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 1; c < kAmpColumns; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c;
            sub.pszText = cells[static_cast<size_t>(c)].data();
            ::SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&sub));
        }
    }
    for (int c = 0; c < kAmpColumns; ++c) ListView_SetColumnWidth(list, c, LVSCW_AUTOSIZE_USEHEADER);
    const int remembered = m_dialog->GetRememberedItem();
    if (remembered >= 0 && remembered < static_cast<int>(rows.size())) {
        ListView_SetItemState(list, remembered, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, remembered, FALSE);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

bool CDlgAmpViewerWindow::OnCommand(int id, int notifyCode) {
    if (!m_dialog) return CDialogObject::OnCommand(id, notifyCode);
    switch (id) {
        case IDC_AMP_EXPORT:
            m_dialog->ExportCsv();
            return true;
        case IDC_AMP_MODULE:
            m_dialog->OnModuleSettings(ListView_GetNextItem(GetItem(IDC_AMP_LIST), -1, LVNI_SELECTED));
            FillListControl();
            return true;
        case IDC_AMP_PAGE:
            if (notifyCode == CBN_SELCHANGE &&
                m_dialog->OnPageSelected(GetComboItemText(IDC_AMP_PAGE, GetComboSelection(IDC_AMP_PAGE))))
                ::PostMessageW(GetHandle(), WM_COMMAND, IDOK, 0);
            return true;
        default:
            return CDialogObject::OnCommand(id, notifyCode);
    }
}

bool CDlgAmpViewerWindow::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (m_minimum.cx > 0) info->ptMinTrackSize = POINT{m_minimum.cx, m_minimum.cy};
        result = 0;
        return true;
    }
    if (message != WM_NOTIFY || !m_dialog) return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_AMP_LIST) return false;
    if (header->code == LVN_COLUMNCLICK) {
        m_dialog->SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        FillListControl();
        result = 0;
        return true;
    }
    if (header->code == NM_CLICK) {
        m_dialog->RememberItem(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        return false;
    }
    if (header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        switch (draw->nmcd.dwDrawStage) {
            case CDDS_PREPAINT:
            case CDDS_ITEMPREPAINT:
                result = CDRF_NOTIFYSUBITEMDRAW;
                break;
            case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
                const size_t row = static_cast<size_t>(draw->nmcd.dwItemSpec);
                if (draw->iSubItem == 2 && row < m_dialog->Rows().size()) {
                    // The colour column shows a patch of the channel's colour.
                    const COLORREF colour = m_dialog->Rows()[row].colour;
                    draw->clrText = colour;
                    draw->clrTextBk = colour;
                } else {
                    draw->clrText = RGB(0, 0, 0);
                    draw->clrTextBk = RGB(255, 255, 255);
                }
                result = CDRF_NEWFONT;
                break;
            }
            default:
                result = CDRF_DODEFAULT;
                break;
        }
        return true;  // the dialog procedure hands `result` on as the message's result
    }
    return false;
}

bool CDlgAmpViewerWindow::AskSavePath(const std::wstring& proposed, std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    proposed.copy(buffer, MAX_PATH - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = GetHandle();
    ofn.lpstrFilter = L"CSV File(*.CSV)\0*.CSV\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"CSV";
    ofn.Flags = OFN_EXPLORER;
    CentreFileDialogOnOwner(ofn);
    if (!::GetSaveFileNameW(&ofn)) return false;
    path = buffer;
    return true;
}

void CDlgAmpViewerWindow::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    ::MessageBoxW(GetHandle(), text.c_str(), caption.c_str(), MB_OK);
}

void CDlgAmpViewerWindow::OpenModulePage(int unit) {
    if (m_owner) ::PostMessageW(m_owner, WM_APP_OPEN_MAIN_MENU_PAGE, 1, static_cast<LPARAM>(unit));
}

bool CDlgAmpViewerWindow::GetOpenSettingsPage(int& pageCode) {
    pageCode = m_openPage;
    return m_openPage >= 0;
}

void CDlgAmpViewerWindow::OpenSettingMenu(int command) {
    m_menus.push_back(command);
}

int CDlgAmpViewerWindow::GetCsvSeparator() const {
    return m_hub ? m_hub->GetIniFile()->CsvDelimiter : 2;
}

}  // namespace kx
