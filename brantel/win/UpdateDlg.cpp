#include "brantel/win/UpdateDlg.h"

#include <commctrl.h>
#include <commdlg.h>

#include <chrono>
#include <cwchar>
#include <memory>
#include <vector>

#include "brantel/BrantelTexts.h"
#include "brantel/UpdateFile.h"
#include "brantel/win/BrantelStrings.h"
#include "brantel/win/resource.h"
#include "devicelink/DevIo.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/win/CodePage.h"
#include "platform/win/Handle.h"

using namespace kx;

namespace {

constexpr const wchar_t* kBoxCaption = L"Brantel";
constexpr int kDefaultPort = 8023;
constexpr std::size_t kHeaderLines = 4;
constexpr int kStopPolls = 300;
constexpr int kStopPollMs = 100;

// The transfer's texts go to the dialog's Status box.
class CStatusProgress : public IUpdateProgress {
public:
    using Sink = std::function<void(bool error, int messageId, int count)>;
    explicit CStatusProgress(Sink sink) : m_sink(std::move(sink)) {}
    void ShowText(int messageId, bool error) override { m_sink(error, messageId, -1); }
    void ShowRecordCount(int count) override { m_sink(false, kUpdRecordSending, count); }

private:
    Sink m_sink;
};

// Parts from files; a missing or wrong part is asked for on the dialog's thread.
class CDialogParts : public CUpdateFileSource {
public:
    explicit CDialogParts(std::function<bool(int)> ask) : m_ask(std::move(ask)) {}
    bool AskForPart(int part) override { return m_ask(part); }

private:
    std::function<bool(int)> m_ask;
};

class CProgramLinks : public IUpdateLinkMaker {
public:
    std::unique_ptr<CDevIo> MakeLink(uint8_t kind) override { return std::make_unique<CDevIo>(kind); }
};

std::wstring SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr,
        code,
        0,
        reinterpret_cast<LPWSTR>(&text),
        0,
        nullptr);
    std::wstring message =
        n && text ? std::wstring(text, n) : FormatW(L"Error %lu", static_cast<unsigned long>(code));
    if (text) ::LocalFree(text);
    return message;
}

// The lines after the ROM line run into the records, which are any bytes: what is not text there
// is shown as a dot (a NUL would end the text, and lone modifier marks upset some text shaping).
bool IsHeaderText(wchar_t c) {
    if (c == L'\r' || c == L'\n' || c == L'\t') return true;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (c >= 0x02B0 && c <= 0x036F) return false;  // modifier letters and combining marks
    return c != 0xFFFD;
}

}  // namespace

CKXUpdateDlg::CKXUpdateDlg(int language) : CDialogObject(IDD_UPDATE_DIALOG), m_language(language) {}

CKXUpdateDlg::~CKXUpdateDlg() = default;

std::wstring CKXUpdateDlg::Text(int messageId) const {
    return TableText(kUpdateRelabelTable, messageId, m_language);
}

bool CKXUpdateDlg::OnInitDialog() {
    for (std::size_t i = 0; i < UpdateModelCount(); ++i)
        AddComboItem(IDC_UPD_MODEL, kUpdateModelTable[i].name);
    SendItem(IDC_UPD_IPADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 0, 1));
    SetItemText(IDC_UPD_PORT, FormatW(L"%d", kDefaultPort));
    m_path.clear();
    m_fileName.clear();
    CheckItem(IDC_UPD_USB, true);
    CheckItem(IDC_UPD_TCP, false);
    m_usb = true;
    EnableAddress(false);
    SelectModel(0);
    RelabelControls(GetHandle(), kUpdateRelabelTable, IsUpdateMessageId, m_language);
    return true;
}

void CKXUpdateDlg::SelectModel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= UpdateModelCount()) return;
    m_modelIndex = index;
    m_model = kUpdateModelTable[index];
    SetComboSelection(IDC_UPD_MODEL, index);
}

void CKXUpdateDlg::EnableAddress(bool enabled) {
    EnableItem(IDC_UPD_IPADDRESS, enabled);
    EnableItem(IDC_UPD_PORT, enabled);
}

bool CKXUpdateDlg::OnCommand(int id, int notifyCode) {
    // While the worker runs, nothing changes what it was given, and the dialog stays open.
    if (m_worker.IsRunning()) return true;
    switch (id) {
        case IDC_UPD_MODEL:
            if (notifyCode == CBN_SELCHANGE) SelectModel(GetComboSelection(IDC_UPD_MODEL));
            return true;
        case IDC_UPD_TCP:
            if (notifyCode != BN_CLICKED) return false;
            m_usb = false;
            EnableAddress(true);
            return true;
        case IDC_UPD_USB:
            if (notifyCode != BN_CLICKED) return false;
            m_usb = true;
            EnableAddress(false);
            return true;
        case IDC_UPD_BROWSE:
            if (notifyCode == BN_CLICKED) OnBrowse();
            return true;
        case IDC_UPD_START:
            if (notifyCode == BN_CLICKED) OnStart();
            return true;
        default:
            return CDialogObject::OnCommand(id, notifyCode);
    }
}

bool CKXUpdateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_APP_UPDATE_STATUS:
            ShowQueuedStatus();
            result = 0;
            return true;
        case WM_APP_UPDATE_DISK:
            OnDiskPrompt(static_cast<int>(wParam));
            result = 0;
            return true;
        case WM_APP_UPDATE_DONE:
            m_worker.Join();
            ShowQueuedStatus();
            FreezeControls(false);
            result = 0;
            return true;
        case WM_DESTROY:
            // A worker waiting for a disk answer gives up; a transfer ends by its own time-outs.
            m_worker.Stop(kStopPolls, kStopPollMs);
            return false;
        default:
            return false;
    }
}

void CKXUpdateDlg::OnBrowse() {
    // The filter text takes the extension for each "%s"; "|" separates its parts.
    std::wstring filter = Text(kUpdFileFilter);
    for (std::size_t at = filter.find(L"%s"); at != std::wstring::npos; at = filter.find(L"%s", at)) {
        filter.replace(at, 2, m_model.extension);
        at += std::wcslen(m_model.extension);
    }
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetHandle();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!::GetOpenFileNameW(&dialog)) return;

    m_path = file.data();
    m_fileName = m_path.substr(dialog.nFileOffset < m_path.size() ? dialog.nFileOffset : 0);
    SetItemText(IDC_UPD_FILE, m_fileName);

    CHandle handle(::CreateFileW(m_path.c_str(),
                                 GENERIC_READ,
                                 FILE_SHARE_READ,
                                 nullptr,
                                 OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
    if (!handle.IsValid()) {
        ::MessageBoxW(
            GetHandle(), SystemErrorText(::GetLastError()).c_str(), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char head[kHeaderLines * kUpdateHeaderLineMax];
    DWORD got = 0;
    if (!::ReadFile(handle, head, sizeof head, &got, nullptr)) {
        ::MessageBoxW(
            GetHandle(), SystemErrorText(::GetLastError()).c_str(), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string_view bytes(head, got);
    std::string lines;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < kHeaderLines; ++i) lines += ReadUpdateLine(bytes, offset);
    std::wstring shown = MultiByteToWide(lines, CP_ACP);
    for (wchar_t& c : shown)
        if (!IsHeaderText(c)) c = L'.';
    SetItemText(IDC_UPD_HEADER, shown);
    EnableItem(IDC_UPD_START, true);
}

void CKXUpdateDlg::OnStart() {
    DWORD address = 0;
    SendItem(IDC_UPD_IPADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    m_address = address;
    bool valid = false;
    const int port = GetItemInt(IDC_UPD_PORT, &valid);
    m_port = valid ? port : 0;

    m_job = UpdateJob{m_path, m_model, m_usb, m_address, m_port};
    m_window = GetHandle();
    FreezeControls(true);
    if (!m_worker.Start([this](CWorkerThread& worker) { UpdateWorker(worker); }, "BrantelUpdate"))
        FreezeControls(false);
}

void CKXUpdateDlg::FreezeControls(bool running) {
    for (int id : {IDC_UPD_START, IDCANCEL, IDC_UPD_BROWSE, IDC_UPD_MODEL, IDC_UPD_USB, IDC_UPD_TCP})
        EnableItem(id, !running);
    EnableAddress(!running && !m_usb);
}

void CKXUpdateDlg::UpdateWorker(CWorkerThread& worker) {
    // The dialog hears of the end however the body ends, so it never stays frozen.
    struct CDoneNotice {
        HWND window;
        ~CDoneNotice() { ::PostMessageW(window, WM_APP_UPDATE_DONE, 0, 0); }
    } done{m_window};
    CStatusProgress progress([this](bool error, int messageId, int count) {
        if (count >= 0) {
            QueueStatus(StatusKind::ReplaceLast, FormatW(Text(messageId).c_str(), count));
            return;
        }
        QueueStatus(error ? StatusKind::ErrorText : StatusKind::Text, Text(messageId));
    });
    CDialogParts parts([this, &worker](int part) { return AskForDisk(worker, part); });
    CProgramLinks links;
    RunUpdateJob(m_job, parts, links, progress);
}

void CKXUpdateDlg::QueueStatus(StatusKind kind, std::wstring text) {
    {
        std::lock_guard<std::mutex> hold(m_statusLock);
        m_status.push_back(StatusEntry{kind, std::move(text)});
    }
    ::PostMessageW(m_window, WM_APP_UPDATE_STATUS, 0, 0);
}

void CKXUpdateDlg::ShowQueuedStatus() {
    std::deque<StatusEntry> entries;
    {
        std::lock_guard<std::mutex> hold(m_statusLock);
        entries.swap(m_status);
    }
    const HWND box = GetItem(IDC_UPD_STATUS);
    for (const StatusEntry& entry : entries) {
        const LRESULT length = ::GetWindowTextLengthW(box);
        LRESULT from = length;
        if (entry.kind == StatusKind::ReplaceLast) {
            const LRESULT lines = ::SendMessageW(box, EM_GETLINECOUNT, 0, 0);
            const LRESULT start = ::SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
            if (start >= 0) from = start;
        }
        // An error text stands apart; a text after the record counter starts a line of its own.
        std::wstring text = entry.text;
        if (entry.kind == StatusKind::ErrorText || (entry.kind == StatusKind::Text && m_counterShown))
            text = L"\r\n" + text;
        m_counterShown = entry.kind == StatusKind::ReplaceLast;
        ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(from), length);
        ::SendMessageW(box, EM_SCROLLCARET, 0, 0);
        ::SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

bool CKXUpdateDlg::AskForDisk(const CWorkerThread& worker, int part) {
    std::unique_lock<std::mutex> hold(m_diskLock);
    m_diskAnswer = kNoAnswer;
    if (!::PostMessageW(m_window, WM_APP_UPDATE_DISK, static_cast<WPARAM>(part), 0)) return false;
    while (m_diskAnswer == kNoAnswer) {
        if (worker.IsStopRequested()) return false;
        m_diskAnswered.wait_for(hold, std::chrono::milliseconds(100));
    }
    return m_diskAnswer == IDOK;
}

void CKXUpdateDlg::OnDiskPrompt(int part) {
    const std::wstring text = FormatW(Text(kUpdInsertDisk).c_str(), part);
    const int answer =
        ::MessageBoxW(GetHandle(), text.c_str(), kBoxCaption, MB_OKCANCEL | MB_ICONINFORMATION);
    {
        std::lock_guard<std::mutex> hold(m_diskLock);
        m_diskAnswer = answer;
    }
    m_diskAnswered.notify_all();
}
