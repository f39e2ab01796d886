/*
 * Shows a running file transfer in a modeless dialog and passes the user's Stop and OK back to the
 * transfer's port as posted messages. Two private messages bring work in from other threads: one
 * carries a row and a progress code, the other a heap-allocated function that the dialog's thread
 * runs and frees. The methods that touch the controls directly belong to that thread; the
 * interface methods at the end may be called from elsewhere and go through the messages. The
 * thread that calls Create becomes the dialog's thread and has to pump messages for the posted
 * work to happen.
 */
#include "connections/win/DlgFastTrans.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "connections/win/FastTransResources.h"
#include "platform/AppMessages.h"

namespace {

// Caption text ids of the six columns; the last two are hidden (width 0).
constexpr int kColumnTexts[6] = {0, 309, 310, 1963, 1899, 308};

// Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00. Negative spans
// show as zero. Even the largest int64_t needs only 16 hour digits, so 32 characters are enough.
std::wstring TimeSpanText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    wchar_t text[32];
    std::swprintf(text,
                  32,
                  L"%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// A label and its value one blank apart (a label text may end with its own blank).
std::wstring Labelled(const std::wstring& label, const std::wstring& value) {
    // The empty test comes first because back() on an empty string is undefined; an empty label
    // still puts a blank before the value.
    return !label.empty() && label.back() == L' ' ? label + value : label + L" " + value;
}

}  // namespace

CDlgFastTrans::CDlgFastTrans(std::function<std::wstring(int)> texts)
    : kx::CDialogObject(IDD_FAST_TRANS), m_texts(std::move(texts)) {}

CDlgFastTrans::~CDlgFastTrans() {
    // Calls posted but never delivered are freed here.
    if (GetHandle()) {
        // PeekMessage sees only the calling thread's queue, so the dialog has to be destroyed on
        // the thread that created it. The waiting functions are deleted without being run; the
        // filter leaves other messages queued.
        MSG message;
        while (::PeekMessageW(
            &message, GetHandle(), kx::WM_APP_FAST_TRANS_ROW, kx::WM_APP_FAST_TRANS_ROW, PM_REMOVE))
            delete reinterpret_cast<std::function<void()>*>(message.lParam);
    }
}

bool CDlgFastTrans::Create(HWND owner) {
    // Set before the window exists, so that as soon as there is a handle OnDialogThread compares
    // against the right thread.
    m_threadId = ::GetCurrentThreadId();
    if (!CreateModeless(owner)) return false;
    ::ShowWindow(GetHandle(), SW_HIDE);
    return true;
}

bool CDlgFastTrans::OnInitDialog() {
    ::EnableMenuItem(::GetSystemMenu(GetHandle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    RECT box{};
    ::GetWindowRect(GetHandle(), &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    ::SetWindowPos(GetHandle(),
                   nullptr,
                   (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                   0,
                   0,
                   SWP_NOSIZE | SWP_NOZORDER);
    // With this range OnProgress can pass a percentage straight on as the bar's position.
    SendItem(IDC_FAST_PROGRESS, PBM_SETRANGE32, 0, 100);
    InitList();
    ::SetWindowTextW(GetHandle(), Text(1962).c_str());
    SetItemText(IDC_FAST_OPEN, Text(600));
    SetItemText(IDC_FAST_FOLDER, L"");
    SetItemText(IDC_FAST_COUNTS, L"");
    SetItemText(IDOK, Text(kx::kTextTransferOkButton));
    SetItemText(IDC_FAST_STATUS, Text(kx::kTextTransferWait));
    SetItemText(IDC_FAST_REMAINING, Text(1629));
    // SetRunningState ignores a state equal to the current one; starting from 1 makes the call
    // with 0 really set the buttons.
    m_runningState = 1;
    SetRunningState(0);
    m_queuedText = Text(1956);
    m_doneText = Text(1957);
    m_leftText = Text(1958);
    m_elapsedText = Text(1964);
    SetItemText(IDC_FAST_ELAPSED, m_elapsedText);
    m_resetText = Labelled(Text(1629), L"00:00:00");
    return true;
}

// Rebuilds the list from nothing, columns included, with redrawing off meanwhile. Returns 0, or 1
// when a column could not be inserted.
int CDlgFastTrans::InitList() {
    const HWND list = GetItem(IDC_FAST_LIST);
    SendItem(IDC_FAST_PROGRESS, PBM_SETPOS, 0, 0);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    m_rowCount = 0;
    ListView_DeleteAllItems(list);
    // The remaining columns move left after each deletion, so column 0 is deleted until the call
    // fails.
    while (ListView_DeleteColumn(list, 0)) {}
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    int failed = 0;
    for (int column = 0; column < m_columnCount; ++column) {
        std::wstring caption = column == 0 ? L"#" : Text(kColumnTexts[column]);
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        item.pszText = caption.data();
        // A provisional width of 16 pixels per character; FillFileList replaces it.
        item.cx = 16 * static_cast<int>(caption.size());
        item.iSubItem = column;
        if (ListView_InsertColumn(list, column, &item) == -1) {
            failed = 1;
            break;
        }
    }
    // Reached after a failed column too, so that redrawing is turned on again below in either
    // case.
    FillFileList();
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    ::UpdateWindow(list);
    return failed;
}

// Sizes the columns to their content. Autosizing measures the cells and not the header, so a row
// holding the caption texts is added, measured together with the real rows and removed again. Each
// column thus becomes at least as wide as those texts.
void CDlgFastTrans::FillFileList() {
    const HWND list = GetItem(IDC_FAST_LIST);
    stFastTransFile captions;
    captions.no = Text(526);
    captions.source = Text(309);
    captions.sizeText = Text(310);
    captions.progress = Text(1963);
    captions.target = Text(1899);
    captions.sizeBytes = Text(308);
    const int row = AddRowNow(captions);
    for (int column = 0; column < m_columnCount; ++column) {
        const bool hidden = column == 4 || column == 5;
        ListView_SetColumnWidth(list, column, hidden ? 0 : LVSCW_AUTOSIZE);
    }
    // A negative index means the caption row was not inserted: there is nothing to delete, and
    // AddRowNow did not count it.
    if (row >= 0) {
        ListView_DeleteItem(list, row);
        --m_rowCount;
    }
}

// Appends a row and returns its index, or a negative value when the insertion fails; m_rowCount
// grows only on success. Must run on the dialog's thread.
int CDlgFastTrans::AddRowNow(const stFastTransFile& row) {
    const HWND list = GetItem(IDC_FAST_LIST);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = ListView_GetItemCount(list);
    std::wstring no = row.no;
    item.pszText = no.data();
    const int index = ListView_InsertItem(list, &item);
    if (index < 0) return index;
    const std::wstring cells[6] = {row.no, row.source, row.sizeText, row.progress, row.target, row.sizeBytes};
    // Starts at 1 because the inserted item itself already carries the text of column 0.
    for (int column = 1; column < 6; ++column) SetCellNow(index, column, cells[column]);
    ++m_rowCount;
    return index;
}

// Returns 1 with all six texts filled in, or 0 with entry untouched when the row is outside the
// list. A cell longer than 1023 characters is cut to fit the buffer.
int CDlgFastTrans::GetRow(stFastTransFile& entry, int row) const {
    const HWND list = GetItem(IDC_FAST_LIST);
    if (row < 0 || row >= ListView_GetItemCount(list)) return 0;
    std::wstring* cells[6] = {
        &entry.no, &entry.source, &entry.sizeText, &entry.progress, &entry.target, &entry.sizeBytes};
    for (int column = 0; column < 6; ++column) {
        std::vector<wchar_t> text(1024);
        ListView_GetItemText(list, row, column, text.data(), static_cast<int>(text.size()));
        *cells[column] = text.data();
    }
    return 1;
}

void CDlgFastTrans::SetCellNow(int row, int column, const std::wstring& text) {
    // The list-view macro takes a pointer to writable text, which a const string does not give.
    std::wstring copy = text;
    ListView_SetItemText(GetItem(IDC_FAST_LIST), row, column, copy.data());
}

// State -1 means a stop is under way: both buttons are disabled until another state is set. Other
// states look alike, with the normal caption and both buttons enabled, and setting the current one
// again does nothing.
void CDlgFastTrans::SetRunningState(int state) {
    if (state == -1) {
        SetItemText(IDC_FAST_STOP, Text(kx::kTextTransferWait));
        EnableItem(IDC_FAST_STOP, false);
        EnableItem(IDOK, false);
        m_runningState = -1;
        return;
    }
    if (state == m_runningState) return;
    m_runningState = state;
    SetItemText(IDC_FAST_STOP, Text(603));
    EnableItem(IDC_FAST_STOP, true);
    EnableItem(IDOK, true);
}

void CDlgFastTrans::OnProgress(int row, int code) {
    // Row -1 addresses the progress bar instead of a file, and code is then its position.
    if (row == -1) {
        SendItem(IDC_FAST_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(code), 0);
        return;
    }
    // Texts that stay empty below still reach the status and time fields and clear them; only an
    // empty rowText leaves its cell as it was.
    std::wstring remaining, elapsed, rowText, status;
    std::wstring clockRemaining;
    int64_t seconds = 0;
    if (m_transfer && m_transfer->GetClockFigures(clockRemaining, seconds)) {
        remaining = Labelled(Text(1629), clockRemaining);
        elapsed = Labelled(m_elapsedText, TimeSpanText(seconds));
    }
    const kx::RowCodeTexts texts = kx::RowCodeTextIds(code);
    // Here the code is itself the percentage: 45 is shown as "45%".
    if (texts.rowTextId == -1)
        rowText = std::to_wstring(code) + L"%";
    else if (texts.rowChanges)
        rowText = Text(texts.rowTextId);
    if (texts.statusTextId != 0) status = Text(texts.statusTextId);
    // Comes after the clock reading so that the end of the queue shows 00:00:00 whatever the clock
    // said.
    if (code == kx::kRowQueueEnd) remaining = m_resetText;
    if (!rowText.empty()) {
        SetCellNow(row, 3, rowText);
        // Plain percentages from 0 to 99 skip the costly measuring of all columns; 100 and the
        // negative codes trigger it.
        if (code < 0 || code > 99) FillFileList();
    }
    SetItemText(IDC_FAST_STATUS, status);
    SetItemText(IDC_FAST_REMAINING, remaining);
    SetItemText(IDC_FAST_ELAPSED, elapsed);
    const int queued = m_transfer ? m_transfer->GetFilesQueued() : 0;
    const int done = m_transfer ? m_transfer->GetFilesDone() : 0;
    // Tabs separate the three figures: 5 queued and 2 done leave 3. Without a transfer all are 0.
    SetItemText(IDC_FAST_COUNTS,
                m_queuedText + L"=" + std::to_wstring(queued) + L"\t" + m_doneText + L"=" +
                    std::to_wstring(done) + L"\t" + m_leftText + L"=" + std::to_wstring(queued - done));
}

void CDlgFastTrans::OnStop() {
    if (!m_transfer || m_transfer->GetState() != 2) return;
    // Disabling the buttons first keeps a second press from posting another stop request;
    // ResetButtons enables them again.
    SetRunningState(-1);
    if (m_transfer->Port()) m_transfer->Port()->Post(kx::WM_APP_HIGH_SPEED_EVENT, 0, 0);
}

void CDlgFastTrans::OnOK() {
    // The window is only hidden, so Show can bring the same dialog back.
    if (m_transfer && m_transfer->Port()) m_transfer->Port()->Post(kx::WM_APP_FAST_TRANS_OK, 0, 0);
    ::ShowWindow(GetHandle(), SW_HIDE);
}

void CDlgFastTrans::OnOpen() {
    if (!m_transfer) return;
    const std::wstring folder = m_transfer->GetStartFolder();
    if (folder.empty()) return;
    ::ShellExecuteW(GetHandle(), L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool CDlgFastTrans::OnCommand(int id, int) {
    switch (id) {
        case IDC_FAST_STOP:
            OnStop();
            return true;
        case IDOK:
            OnOK();
            return true;
        case IDC_FAST_OPEN:
            OnOpen();
            return true;
        // Escape arrives as IDCANCEL too; answering true marks it as handled.
        case IDCANCEL:
            return true;  // the dialog is closed only by OK
        default:
            return false;
    }
}

bool CDlgFastTrans::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == kx::WM_APP_FAST_TRANS_PROGRESS) {
        // PostProgress widened the row with its sign, so this narrowing gives -1 back intact on
        // 64-bit Windows as well.
        OnProgress(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        result = 0;
        return true;
    }
    if (message == kx::WM_APP_FAST_TRANS_ROW) {
        // Takes ownership before the call, so the function is freed even if it throws. Whoever
        // posts this message must pass a heap-allocated std::function or null.
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        if (call && *call) (*call)();
        result = 0;
        return true;
    }
    return false;
}

// Without a window the call is dropped silently. A call made on the dialog's own thread runs at
// once and so can overtake calls that other threads posted earlier.
void CDlgFastTrans::OnDialogThread(std::function<void()> call) {
    if (!GetHandle()) return;
    if (::GetCurrentThreadId() == m_threadId) {
        call();
        return;
    }
    // Once posted, the function belongs to the message and is freed by OnMessage or the
    // destructor; if posting fails, it is freed here.
    auto* posted = new std::function<void()>(std::move(call));
    if (!::PostMessageW(GetHandle(), kx::WM_APP_FAST_TRANS_ROW, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

// Only on the dialog's thread does the result tell whether the list was rebuilt; from another
// thread true comes back before InitList has run.
bool CDlgFastTrans::ResetList() {
    if (::GetCurrentThreadId() == m_threadId) return GetHandle() && InitList() == 0;
    OnDialogThread([this] { InitList(); });
    return true;
}

// Each queued row sizes the columns again, so a row shows whole while its file is fetched.
void CDlgFastTrans::AddRow(const stFastTransFile& row) {
    // The row is captured by value because the caller's object may be gone when the posted call
    // runs.
    OnDialogThread([this, row] {
        AddRowNow(row);
        FillFileList();
    });
}

void CDlgFastTrans::SetCell(int row, int column, const std::wstring& text) {
    OnDialogThread([this, row, column, text] { SetCellNow(row, column, text); });
}

// Always posts, even on the dialog's own thread, so OnProgress runs after this returns. Messages
// posted by one thread keep their order, so a row it added earlier exists by then.
void CDlgFastTrans::PostProgress(int row, int code) {
    if (GetHandle())
        ::PostMessageW(GetHandle(),
                       kx::WM_APP_FAST_TRANS_PROGRESS,
                       static_cast<WPARAM>(static_cast<INT_PTR>(row)),
                       static_cast<LPARAM>(code));
}

void CDlgFastTrans::SetFolderText(const std::wstring& text) {
    OnDialogThread([this, text] {
        SetItemText(IDC_FAST_FOLDER, text);
        const LPARAM end = static_cast<LPARAM>(text.size());
        // Equal start and end select nothing and put the caret after the last character: 40 and 40
        // for a text of 40.
        SendItem(IDC_FAST_FOLDER, EM_SETSEL, static_cast<WPARAM>(end), end);
    });
}

void CDlgFastTrans::ResetButtons() {
    OnDialogThread([this] {
        // Passing through 1 makes the change to 0 take effect even when the state is already 0.
        SetRunningState(1);
        SetRunningState(0);
    });
}

void CDlgFastTrans::Show(bool show) {
    OnDialogThread([this, show] { ::ShowWindow(GetHandle(), show ? SW_SHOW : SW_HIDE); });
}

// Returns null when the window cannot be created. ownerWindow must be an HWND. Until SetTransfer
// is called, Stop and Open do nothing and OK only hides the dialog.
std::unique_ptr<kx::IFastTransDialog> kx::MakeFastTransDialog(void* ownerWindow,
                                                              std::function<std::wstring(int)> texts) {
    auto dialog = std::make_unique<CDlgFastTrans>(std::move(texts));
    if (!dialog->Create(static_cast<HWND>(ownerWindow))) return nullptr;
    return dialog;
}
