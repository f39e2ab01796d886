/*
 * Runs a modeless monitor window with a table of named values and a log whose newest line stands
 * on top. ToggleDebugMonitor creates the dialog, OnInitDialog fills its lists and level box, and
 * the hub then owns it. Lines come in through AddLog, which drops them by level and by the logging
 * check box. The level lives in m_level while the monitor exists and in the hub's m_nDebugLevel
 * between two monitors.
 */
#include "uikit/win/DebugEx.h"

#include <commctrl.h>

#include <memory>

#include "core/hub/DataEx.h"
#include "platform/Text.h"
#include "uikit/win/UiKitResources.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// A level without a table row gives an empty string instead of null.
const wchar_t* LevelName(int level) {
    const VocabularyPair* row = LogLevelTable.At(level);
    return row ? row->wname : L"";
}

bool InsertColumn(HWND list, int index, const wchar_t* title, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title);
    column.iSubItem = index;
    return ::SendMessageW(
               list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)) >= 0;
}

bool InsertRow(HWND list, int row, const std::wstring& first) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(first.c_str());
    return ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) >= 0;
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

CDebugEx::CDebugEx() : kx::CDialogObject(IDD_DEBUG_MONITOR) {}

CDebugEx::~CDebugEx() = default;

bool CDebugEx::OnInitDialog() {
    const HWND values = GetItem(IDC_DEBUG_VALUES);
    const HWND log = GetItem(IDC_DEBUG_LOG);
    bool columns = InsertColumn(values, 0, L"Name", 80) && InsertColumn(values, 1, L"Data", 80);
    // The earlier result is tested last, so the log gets its columns even when the value list
    // failed.
    columns = InsertColumn(log, 0, L"No.", 30) && InsertColumn(log, 1, L"Function", 150) &&
              InsertColumn(log, 2, L"Log", 200) && columns;
    if (columns) {
        static const wchar_t* const kNames[] = {L"Mouse X",
                                                L"Mouse Y",
                                                L"Mouse L",
                                                L"Mouse LDrag",
                                                L"Mouse R",
                                                L"WindowID",
                                                L"ButtonID",
                                                L"LDragX",
                                                L"LDragY",
                                                L"Wave Cmp",
                                                L"Wave inc",
                                                L"Wave flag",
                                                L"Wave Sth",
                                                L"Wave Counter",
                                                L"Wave Wait",
                                                L"Drag WinId",
                                                L"Wave Track"};
        int row = 0;
        for (const wchar_t* name : kNames) {
            if (!InsertRow(values, row, name)) break;
            SetCell(values, row, 1, kx::FormatW(L"%d", 0));
            ++row;
        }
    }
    CheckItem(IDC_DEBUG_ON, true);
    // Entries go in by rising level because OnCommand takes the selected index as the level
    // itself.
    for (int level = 0; level < 6; ++level) AddComboItem(IDC_DEBUG_LEVEL, LevelName(level));
    return true;
}

void CDebugEx::SetLevel(int level) {
    m_level = level;
    if (GetHandle()) SetComboSelection(IDC_DEBUG_LEVEL, level);
}

// With the initial m_level of 2, a line of level 1 is dropped and one of level 2 or 3 is shown.
// The result is 1 either way, so it does not tell whether a line was added.
int CDebugEx::AddLog(int level, const std::wstring& text) {
    if (GetHandle() == nullptr || level < m_level || !IsItemChecked(IDC_DEBUG_ON)) return 1;
    const HWND log = GetItem(IDC_DEBUG_LOG);
    if (InsertRow(log, 0, kx::FormatW(L"%d", m_lineCount))) {
        // Counted only after a successful insert, so the numbers have no gaps. This is a line
        // number, not a row: the newest line sits in row 0.
        ++m_lineCount;
        SetCell(log, 0, 1, LevelName(level));
        SetCell(log, 0, 2, text);
    }
    return 1;
}

bool CDebugEx::OnCommand(int id, int notifyCode) {
    switch (id) {
        case IDC_DEBUG_CLEAR:
            SendItem(IDC_DEBUG_LOG, LVM_DELETEALLITEMS, 0, 0);
            m_lineCount = 0;
            return true;
        case IDC_DEBUG_LEVEL:
            if (notifyCode == CBN_SELCHANGE) SetLevel(GetComboSelection(IDC_DEBUG_LEVEL));
            return true;
        case IDOK:
        case IDCANCEL:
            // Hidden, not destroyed: the next press of the monitor button destroys it.
            ::ShowWindow(GetHandle(), SW_HIDE);
            // AddLog tests this box, so a hidden monitor stops collecting lines.
            CheckItem(IDC_DEBUG_ON, false);
            return true;
        default:
            return id == 8;
    }
}

namespace kx {

void ToggleDebugMonitor(CDataEx& hub, HWND parent) {
    if (kx::IDebugMonitor* open = hub.GetDebugMonitor()) {
        // Read before the next call, which destroys the object open points to.
        hub.m_nDebugLevel = open->GetLevel();
        hub.SetDebugMonitor(nullptr);
        return;
    }
    auto monitor = std::make_unique<CDebugEx>();
    if (!monitor->CreateModeless(parent)) return;
    ::ShowWindow(monitor->GetHandle(), SW_SHOW);
    // Needs the window, since SetLevel selects the combo box entry only when a handle exists, and
    // must come before the move empties monitor.
    monitor->SetLevel(hub.m_nDebugLevel);
    hub.SetDebugMonitor(std::move(monitor));
}

}  // namespace kx
