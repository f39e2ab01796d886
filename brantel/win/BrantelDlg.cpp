#include "brantel/win/BrantelDlg.h"

#include <commctrl.h>

#include <chrono>
#include <thread>
#include <vector>

#include "brantel/BrantelReplies.h"
#include "brantel/BrantelTexts.h"
#include "brantel/win/BrantelStrings.h"
#include "brantel/win/UpdateDlg.h"
#include "brantel/win/resource.h"
#include "devicelink/DevIo.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/win/Gdi.h"
#include "platform/win/Window.h"

using namespace kx;

namespace {

constexpr const wchar_t* kCaption = L"Brantel";
constexpr const wchar_t* kSettingsKey = L"Software\\VELTRANO\\BRANTEL\\Settings";
constexpr const wchar_t* kLanguageValue = L"LangType";
constexpr const char* kUsbIdQuery = ":IF:ID?";
constexpr int kFirstUsbId = 0;
constexpr int kLastUsbId = 9;
constexpr int kQuerySendTimeoutMs = 10000;
constexpr int kQueryReceiveTimeoutMs = 5000;
// The worker's first poll waits this long, so the logger has begun before its status is asked.
constexpr int kFormatStartMs = 100;
constexpr int kStopPolls = 300;
constexpr int kStopPollMs = 100;

const wchar_t* const kKeepAliveItems[] = {L"Off", L"10s", L"30s", L"1m", L"10m", L"30m", L"1h"};
const int kAddressControls[] = {IDC_IPADDRESS, IDC_SUBNET, IDC_GATEWAY, IDC_DNS};

// What a read row does with the reply.
enum class RowKind { UsbId, Dhcp, Address, Text, Unquoted, KeepAlive, UsbDrive, IdnModel };

struct ReadRow {
    const wchar_t* query;
    RowKind kind;
    int control;
};

// clang-format off
const ReadRow kUsbIdRows[] = {
    {L":IF:ID?", RowKind::UsbId, IDC_USBID},
};
const ReadRow kLanRows[] = {
    {L":IF:DHCP?", RowKind::Dhcp, 0},
    {L":IF:IP?", RowKind::Address, IDC_IPADDRESS},
    {L":IF:SUBN?", RowKind::Address, IDC_SUBNET},
    {L":IF:GATEW?", RowKind::Address, IDC_GATEWAY},
    {L":IF:DNS?", RowKind::Address, IDC_DNS},
    {L":IF:PORT?", RowKind::Text, IDC_PORT},
    {L":IF:NAME?", RowKind::Unquoted, IDC_IDNAME},
    {L":IF:KEEPA?", RowKind::KeepAlive, IDC_KEEPALIVE},
    {L":IF:MAC?", RowKind::Unquoted, IDC_MAC},
};
const ReadRow kUsbDriveRows[] = {
    {L":IF:USBDRIVE?", RowKind::UsbDrive, IDC_USB_DRIVE},
};
const ReadRow kInfoRows[] = {
    {L"*IDN?", RowKind::IdnModel, IDC_MODEL},
    {L":INFO:VER:MAIN?", RowKind::Text, IDC_VER_MAIN},
    {L":INFO:VER:REVISION?", RowKind::Text, IDC_VER_REVISION},
    {L":INFO:VER:PAT?", RowKind::Text, IDC_VER_PATTERN},
    {L":INFO:VER:OS?", RowKind::Text, IDC_VER_OS},
    {L":INFO:VER:SYS?", RowKind::Text, IDC_VER_SYSTEM},
};
// clang-format on

// The controls the first successful "Read" enables.
const int kEnabledByRead[] = {IDC_USBID,
                              IDC_FORMAT_DRIVE,
                              IDC_KEEPALIVE,
                              IDC_USB_DRIVE,
                              IDC_USBID_SET,
                              IDC_FORMAT_EXECUTE,
                              IDC_LAN_SET,
                              IDC_LAN_RESET,
                              IDC_USB_DRIVE_SET,
                              IDC_DHCP_OFF,
                              IDC_DHCP_ON,
                              IDC_PORT,
                              IDC_IDNAME};

// One registry key, closed with its owner.
class CRegistryKey {
public:
    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey() {
        if (m_key) ::RegCloseKey(m_key);
    }
    bool Open(HKEY parent, const wchar_t* path) {
        return ::RegOpenKeyExW(parent, path, 0, KEY_READ, &m_key) == ERROR_SUCCESS;
    }
    bool Create(HKEY parent, const wchar_t* path) {
        return ::RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_WRITE, nullptr, &m_key, nullptr) ==
               ERROR_SUCCESS;
    }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// "LangType": 0 English, 1 Japanese; 0 when missing, not a 4-byte number, or no language of ours.
int ReadLanguageIndex() {
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey)) return 0;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegQueryValueExW(
            key.Get(), kLanguageValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return 0;
    return value <= 1 ? static_cast<int>(value) : 0;
}

void WriteLanguageIndex(int index) {
    CRegistryKey key;
    if (!key.Create(HKEY_CURRENT_USER, kSettingsKey)) return;
    const DWORD value = index < 0 ? 0 : static_cast<DWORD>(index);
    ::RegSetValueExW(
        key.Get(), kLanguageValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits `ms` in short steps; false as soon as the worker is asked to stop.
bool WaitUnlessStopped(const CWorkerThread& worker, int ms) {
    const int64_t end = NowMs() + ms;
    while (!worker.IsStopRequested()) {
        const int64_t left = end - NowMs();
        if (left <= 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(left < 20 ? left : 20));
    }
    return false;
}

}  // namespace

CmdlsDialg::CmdlsDialg() : CDialogObject(IDD_FORMAT_POPUP) {}

CAboutDlg::CAboutDlg() : CDialogObject(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog() {
    SetItemText(IDC_ABOUT_TEXT, FormatW(L"%ls %ls", L"Brantel", L"V1.01"));
    return true;
}

CBrantelDlg::CBrantelDlg() : CDialogObject(IDD_BRANTEL_DIALOG) {}

CBrantelDlg::~CBrantelDlg() = default;

bool CBrantelDlg::OnInitDialog() {
    if (HMENU menu = ::GetSystemMenu(GetHandle(), FALSE)) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, LoadText(kStrAboutMenu).c_str());
    }
    const HINSTANCE module = GetOwnModule();
    m_icon = static_cast<HICON>(::LoadImageW(module,
                                             MAKEINTRESOURCEW(IDR_MAINFRAME),
                                             IMAGE_ICON,
                                             ::GetSystemMetrics(SM_CXICON),
                                             ::GetSystemMetrics(SM_CYICON),
                                             LR_SHARED));
    m_smallIcon = static_cast<HICON>(::LoadImageW(module,
                                                  MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                  IMAGE_ICON,
                                                  ::GetSystemMetrics(SM_CXSMICON),
                                                  ::GetSystemMetrics(SM_CYSMICON),
                                                  LR_SHARED));
    ::SendMessageW(GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    ::SendMessageW(GetHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    ::SetWindowTextW(GetHandle(), kCaption);

    for (const wchar_t* item : kKeepAliveItems) AddComboItem(IDC_KEEPALIVE, item);
    for (int id = kFirstUsbId; id <= kLastUsbId; ++id) AddComboItem(IDC_USBID, std::to_wstring(id));
    AddComboItem(IDC_LANGUAGE, L"English");
    AddComboItem(IDC_LANGUAGE, L"Japanese");
    SetComboSelection(IDC_LANGUAGE, ReadLanguageIndex());
    OnLanguageChange();

    m_link = std::make_unique<CDevIo>(kLinkUsb);
    return true;
}

bool CBrantelDlg::OnCommand(int id, int notifyCode) {
    // A command still running (a message box of it is open, or a format) takes no second one.
    if (m_busy || m_formatPopup) return true;
    struct CBusyScope {
        bool& busy;
        explicit CBusyScope(bool& flag) : busy(flag) { busy = true; }
        ~CBusyScope() { busy = false; }
    } busyScope(m_busy);
    if (id == IDC_LANGUAGE) {
        if (notifyCode == CBN_SELCHANGE) OnLanguageChange();
        return true;
    }
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDC_READ:
            OnReadAll();
            return true;
        case IDC_READ_LAN:
            OnReadLan();
            return true;
        case IDC_READ_INFO:
            OnReadInfo();
            return true;
        case IDC_USBID_SET:
            OnSetUsbId();
            return true;
        case IDC_LAN_SET:
            OnSetLan();
            return true;
        case IDC_LAN_RESET:
            OnResetLan();
            return true;
        case IDC_FORMAT_EXECUTE:
            OnFormat();
            return true;
        case IDC_USB_DRIVE_SET:
            OnSetUsbDrive();
            return true;
        case IDC_FIRMWARE_UPDATE:
            OnFirmwareUpdate();
            return true;
        case IDC_DHCP_ON:
            EnableAddressControls(false);
            return true;
        case IDC_DHCP_OFF:
            EnableAddressControls(true);
            return true;
        default:
            return CDialogObject::OnCommand(id, notifyCode);
    }
}

bool CBrantelDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) != IDM_ABOUTBOX) return false;
            {
                CAboutDlg about;
                about.RunModal(GetHandle());
            }
            result = 0;
            return true;
        case WM_PAINT:
            if (!::IsIconic(GetHandle())) return false;
            PaintIconic();
            result = 0;
            return true;
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<INT_PTR>(m_icon);
            return true;
        case WM_APP_FORMAT_DONE:
            OnFormatDone(static_cast<FormatPollResult>(wParam));
            result = 0;
            return true;
        case WM_DESTROY:
            OnDestroy();
            return false;
        default:
            return false;
    }
}

void CBrantelDlg::PaintIconic() {
    CPaintDcScope paint(GetHandle());
    ::SendMessageW(GetHandle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(paint.Get(), x, y, m_icon);
}

void CBrantelDlg::OnDestroy() {
    // The format worker uses the link: it ends first; one that does not end keeps the link until
    // the dialog object goes, whose worker waits for it.
    const bool workerEnded = m_formatWorker.Stop(kStopPolls, kStopPollMs);
    if (m_formatPopup) {
        m_formatPopup->End(0);
        m_formatPopup.reset();
    }
    if (workerEnded) {
        CloseLink();
        m_link.reset();
    }
    WriteLanguageIndex(GetComboSelection(IDC_LANGUAGE));
}

void CBrantelDlg::CloseLink() {
    if (m_link) m_link->CloseTransport();
}

int CBrantelDlg::ShowMessage(int messageId, UINT type) {
    return ::MessageBoxW(
        GetHandle(), TableText(kMainRelabelTable, messageId, m_language).c_str(), kCaption, type);
}

bool CBrantelDlg::ConnectUsb() {
    CloseLink();
    for (int id = kFirstUsbId; id <= kLastUsbId; ++id)
        if (m_link && m_link->OpenUsb(kUsbIdQuery, id) == 1) return true;
    ShowMessage(kMsgConnectionFailed);
    return false;
}

bool CBrantelDlg::QueryValue(const std::wstring& command, std::wstring& value, std::wstring* reply) {
    std::wstring text;
    if (m_link->SendQueryWide(command, text, kQuerySendTimeoutMs, kQueryReceiveTimeoutMs) != 0) return false;
    if (reply) *reply = text;
    return ReplyValue(text, value);
}

bool CBrantelDlg::SendCommandText(const std::wstring& command) {
    return m_link->SendCommand(LinkNarrow(command)) == 0;
}

void CBrantelDlg::EnableAddressControls(bool enabled) {
    for (int id : kAddressControls) EnableItem(id, enabled);
}

void CBrantelDlg::SetAddressControl(int id, const std::wstring& value) {
    IPv4Bytes bytes{};
    if (!ParseAddressValue(value, bytes)) return;
    SendItem(id, IPM_SETADDRESS, 0, MAKEIPADDRESS(bytes[0], bytes[1], bytes[2], bytes[3]));
}

void CBrantelDlg::ReadRows(ReadPart part) {
    const ReadRow* rows = nullptr;
    std::size_t count = 0;
    switch (part) {
        case ReadPart::UsbId:
            rows = kUsbIdRows;
            count = std::size(kUsbIdRows);
            break;
        case ReadPart::Lan:
            rows = kLanRows;
            count = std::size(kLanRows);
            break;
        case ReadPart::UsbDrive:
            rows = kUsbDriveRows;
            count = std::size(kUsbDriveRows);
            break;
        case ReadPart::Info:
            rows = kInfoRows;
            count = std::size(kInfoRows);
            break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ReadRow& row = rows[i];
        std::wstring value;
        std::wstring reply;
        if (!QueryValue(row.query, value, &reply)) continue;
        switch (row.kind) {
            case RowKind::UsbId: {
                const int index = UsbIdIndexOfValue(value, GetComboCount(row.control));
                if (index >= 0) SetComboSelection(row.control, index);
                break;
            }
            case RowKind::Dhcp: {
                const bool on = DhcpValueIsOn(value);
                CheckItem(IDC_DHCP_ON, on);
                CheckItem(IDC_DHCP_OFF, !on);
                EnableAddressControls(!on);
                break;
            }
            case RowKind::Address:
                SetAddressControl(row.control, value);
                break;
            case RowKind::Text:
                SetItemText(row.control, value);
                break;
            case RowKind::Unquoted:
                SetItemText(row.control, RemoveChars(value, L"\""));
                break;
            case RowKind::KeepAlive: {
                std::vector<std::wstring> items;
                for (int k = 0; k < GetComboCount(row.control); ++k)
                    items.push_back(GetComboItemText(row.control, k));
                const int index = KeepAliveIndex(items, value);
                // Any other value selects nothing, so "Set" sends no keep-alive it was not shown.
                SetComboSelection(row.control, index);
                break;
            }
            case RowKind::UsbDrive: {
                const int index = DriveIndexOfValue(value);
                if (index >= 0) SetComboSelection(row.control, index);
                break;
            }
            case RowKind::IdnModel: {
                std::wstring model;
                if (IdnModel(reply, model)) SetItemText(row.control, model);
                break;
            }
        }
    }
}

void CBrantelDlg::OnReadAll() {
    if (!ConnectUsb()) return;
    ReadRows(ReadPart::UsbId);
    ReadRows(ReadPart::Lan);
    ReadRows(ReadPart::UsbDrive);
    ReadRows(ReadPart::Info);
    for (int id : kEnabledByRead) EnableItem(id, true);
    CloseLink();
}

void CBrantelDlg::OnReadLan() {
    if (!ConnectUsb()) return;
    ReadRows(ReadPart::Lan);
    CloseLink();
}

void CBrantelDlg::OnReadInfo() {
    if (!ConnectUsb()) return;
    ReadRows(ReadPart::Info);
    CloseLink();
}

void CBrantelDlg::OnSetUsbId() {
    const int index = GetComboSelection(IDC_USBID);
    if (index < 0) return;
    if (!ConnectUsb()) return;
    // The ID is kept only once it was taken.
    const bool ok = SendInOrder({UsbIdCommand(index), L"*SAV"},
                                [this](const std::wstring& command) { return SendCommandText(command); });
    CloseLink();
    if (!ok) ShowMessage(kMsgSetFailed);
}

void CBrantelDlg::OnSetLan() {
    LanSettings lan;
    lan.dhcpOn = IsItemChecked(IDC_DHCP_ON);
    for (int i = 0; i < 4; ++i) {
        DWORD address = 0;
        const LRESULT filled =
            SendItem(kAddressControls[i], IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
        lan.filled[i] = filled == 4;
        lan.addresses[i] = {static_cast<uint8_t>(FIRST_IPADDRESS(address)),
                            static_cast<uint8_t>(SECOND_IPADDRESS(address)),
                            static_cast<uint8_t>(THIRD_IPADDRESS(address)),
                            static_cast<uint8_t>(FOURTH_IPADDRESS(address))};
    }
    lan.port = GetItemText(IDC_PORT);
    lan.name = GetItemText(IDC_IDNAME);
    const int keepAlive = GetComboSelection(IDC_KEEPALIVE);
    if (keepAlive >= 0) lan.keepAlive = GetComboItemText(IDC_KEEPALIVE, keepAlive);

    std::vector<std::wstring> commands;
    if (!BuildLanCommands(lan, commands)) {
        ShowMessage(kMsgCheckSettings);
        return;
    }
    if (!ConnectUsb()) return;
    // "*SAV" is the last command: it goes only when every setting before it went.
    const bool ok =
        SendInOrder(commands, [this](const std::wstring& command) { return SendCommandText(command); });
    CloseLink();
    if (!ok) ShowMessage(kMsgSetFailed);
}

void CBrantelDlg::OnResetLan() {
    if (!ConnectUsb()) return;
    std::string reply;
    const int sendTimeout = m_link->Timeouts().SendTimeout;
    const bool ok = m_link->SendQuery(":IF:RESET?", reply, sendTimeout, sendTimeout) == 0 &&
                    reply.find("OK") != std::string::npos;
    if (ok) {
        for (const ReadRow& row : kLanRows) {
            if (row.kind != RowKind::Address) continue;
            std::wstring value;
            if (QueryValue(row.query, value)) SetAddressControl(row.control, value);
        }
    }
    CloseLink();
    ShowMessage(ok ? kMsgResetComplete : kMsgResetFailed);
}

void CBrantelDlg::OnSetUsbDrive() {
    const int index = GetComboSelection(IDC_USB_DRIVE);
    if (index < 0 || index >= kDriveCount) return;
    if (!ConnectUsb()) return;
    const bool ok = SendCommandText(UsbDriveCommand(AsciiToWide(kDriveTokens[index])));
    CloseLink();
    if (!ok) ShowMessage(kMsgSetFailed);
}

void CBrantelDlg::OnFormat() {
    const int index = GetComboSelection(IDC_FORMAT_DRIVE);
    if (index < 0 || index >= kDriveCount) return;
    if (!ConnectUsb()) return;
    const std::wstring token = AsciiToWide(kDriveTokens[index]);

    // The drive's root must be the drive chosen; a reply without a value skips the check.
    std::wstring value;
    if (QueryValue(CdQuery(token), value) && !CdValueNamesDrive(value, token)) {
        CloseLink();
        ShowMessage(kMsgCheckTarget);
        return;
    }
    if (ShowMessage(kMsgAreYouSure, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        CloseLink();
        return;
    }
    if (!SendCommandText(FormatCommand(token))) {
        CloseLink();
        ShowMessage(kMsgConnectionFailed);
        return;
    }

    m_formatPopup = std::make_unique<CmdlsDialg>();
    if (m_formatPopup->CreateModeless(GetHandle())) {
        m_formatPopup->SetItemText(IDC_POPUP_TEXT,
                                   TableText(kMainRelabelTable, kMsgNowFormatting, m_language));
        ::EnableWindow(m_formatPopup->GetHandle(), FALSE);
        ::ShowWindow(m_formatPopup->GetHandle(), SW_SHOW);
        ::UpdateWindow(m_formatPopup->GetHandle());
    }
    // The dialog takes no input until the drive is done; the poll runs off this thread.
    ::EnableWindow(GetHandle(), FALSE);

    CDevIo* link = m_link.get();
    const HWND window = GetHandle();
    const bool started = m_formatWorker.Start(
        [link, window](CWorkerThread& worker) {
            // The dialog hears of the end however the body ends (a body that throws: no value).
            struct CDoneNotice {
                HWND window;
                FormatPollResult result = FormatPollResult::NoValue;
                ~CDoneNotice() { ::PostMessageW(window, WM_APP_FORMAT_DONE, static_cast<WPARAM>(result), 0); }
            } done{window};
            if (!WaitUnlessStopped(worker, kFormatStartMs)) {
                done.result = FormatPollResult::Stopped;
            } else {
                FormatPollHooks hooks;
                const int timeout = link->Timeouts().SendTimeout;
                hooks.query = [link, timeout](long& status) {
                    std::string reply;
                    if (link->SendQuery(":STAT:COND?", reply, timeout, timeout) != 0) return false;
                    std::wstring value;
                    return ReplyValue(LinkWide(reply), value) && ParseStatusWord(value, status);
                };
                hooks.wait = [&worker](int ms) { return WaitUnlessStopped(worker, ms); };
                hooks.now = NowMs;
                done.result = PollFormatStatus(hooks);
            }
        },
        "BrantelFormatPoll");
    if (!started) OnFormatDone(FormatPollResult::NoValue);
}

void CBrantelDlg::OnFormatDone(FormatPollResult result) {
    m_formatWorker.Join();
    if (m_formatPopup) {
        m_formatPopup->End(0);
        m_formatPopup.reset();
    }
    ::EnableWindow(GetHandle(), TRUE);
    ::SetActiveWindow(GetHandle());
    CloseLink();
    switch (result) {
        case FormatPollResult::Complete:
            ShowMessage(kMsgFormatComplete, MB_OK | MB_ICONINFORMATION);
            break;
        case FormatPollResult::NoValue:
            ShowMessage(kMsgFormatNoReply);
            break;
        case FormatPollResult::TimedOut:
            ShowMessage(kMsgFormatTimedOut);
            break;
        case FormatPollResult::Stopped:
            break;
    }
}

void CBrantelDlg::OnLanguageChange() {
    const int index = GetComboSelection(IDC_LANGUAGE);
    m_language = index + 1;
    RelabelControls(GetHandle(), kMainRelabelTable, IsMainMessageId, m_language);
    FillDriveCombos();
}

void CBrantelDlg::FillDriveCombos() {
    for (int id : {IDC_FORMAT_DRIVE, IDC_USB_DRIVE}) {
        const int selection = GetComboSelection(id);
        ClearCombo(id);
        for (const RelabelRow* row = kMemoryNameTable; row->id != kBrantelTableEnd; ++row)
            AddComboItem(id, LoadText(RowString(*row, m_language)));
        if (selection >= 0 && selection < GetComboCount(id)) SetComboSelection(id, selection);
    }
}

void CBrantelDlg::OnFirmwareUpdate() {
    CKXUpdateDlg update(m_language);
    update.RunModal(GetHandle());
}
