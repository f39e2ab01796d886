#include "app/win/TessaviewApp.h"
#include "app/win/ProgramViewDialogs.h"

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <chrono>
#include <thread>

#include "app/shell/AppFlags.h"
#include "app/shell/HandOver.h"
#include "app/view/ViewConnectionPass.h"
#include "app/win/resource.h"
#include "connections/ConnectionRules.h"
#include "connections/DualSamplingList.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "platform/win/Dialog.h"
#include "platform/win/MessageLoop.h"
#include "tabs/model/DeviceManager.h"

namespace {

constexpr int32_t kEntryFileOpen = 7;  // a saved entry whose file a tab shows

std::wstring LoadResourceText(UINT id) {
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

class CAboutDlg : public kx::CDialogObject {
public:
    CAboutDlg() : CDialogObject(IDD_ABOUTBOX) {}
};

void PumpAndSleep() {
    kx::PumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace

CTessaviewApp::CTessaviewApp() = default;

CTessaviewApp::~CTessaviewApp() {
    if (m_hMutex) ::CloseHandle(m_hMutex);
}

bool CTessaviewApp::InitInstance() {
    int argc = 0;
    if (wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc)) {
        for (int i = 1; i < argc; ++i) m_args.emplace_back(argv[i]);
        ::LocalFree(argv);
    }
    // 1. The restart switches of a single argument.
    const kx::stStartSwitches switches = kx::ScanStartSwitches(m_args);
    if (switches.aging) kx::SetAgingMode(true);
    if (switches.restart) kx::SetRestartFlag(true);
    m_bReplayPassedFiles = switches.replayFiles;
    // 2.
    CKXCommandLineInfo info;
    ParseOwnCommandLine(info);
    // 3, 4. The instance mutex.
    m_hMutex = ::CreateMutexW(nullptr, TRUE, kx::kInstanceName);
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (!switches.skipInstanceTest && existed) {
        // 5. A second instance.
        if (m_hMutex) {
            ::ReleaseMutex(m_hMutex);
            ::CloseHandle(m_hMutex);
            m_hMutex = nullptr;
        }
        HandOver(info);
        return false;
    }
    // 6. Common controls and Winsock.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);
    WSADATA sockets{};
    m_socketsReady = ::WSAStartup(MAKEWORD(2, 2), &sockets) == 0;
    if (!m_socketsReady) {
        DoMessageBox(LoadResourceText(IDS_SOCKETS_FAILED), MB_OK | MB_ICONSTOP, 0);
        return false;
    }
    // 7. OLE.
    m_oleReady = SUCCEEDED(::OleInitialize(nullptr));
    if (!m_oleReady) {
        DoMessageBox(LoadResourceText(IDS_OLE_FAILED), MB_OK | MB_ICONSTOP, 0);
        return false;
    }
    // 8. The profile under "Veltrano" (its recent files: eight).
    kx::WriteProfileInt(L"Settings", L"MaxRecentFiles", 8);
    PreLoadState();
    // 9, 10. The document template and the shell's open.
    RegisterShellFileTypes();
    // 11.
    if (ProcessShellCommandAndFiles(info) != 1) return false;
    // 12. The property of the single instance; the window shows.
    ::SetPropW(MainWindow(), kx::kInstanceName, reinterpret_cast<HANDLE>(1));
    ::ShowWindow(MainWindow(), SW_SHOW);
    ::UpdateWindow(MainWindow());
    m_bStartupPending = 0;
    if (m_bReplayPassedFiles) ReplayPassedFiles(info);
    return true;
}

void CTessaviewApp::HandOver(const CKXCommandLineInfo& info) {
    HWND found = nullptr;
    for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w != nullptr;
         w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (::GetPropW(w, kx::kInstanceName) != nullptr) {
            found = w;
            break;
        }
    }
    if (found == nullptr) return;
    if (::IsIconic(found)) ::ShowWindow(found, SW_RESTORE);
    ::BringWindowToTop(found);
    HWND popup = ::GetLastActivePopup(found);
    if (popup != found) ::BringWindowToTop(popup);
    ::SetForegroundWindow(popup ? popup : found);
    if (!info.m_bHasFiles) return;
    for (const std::wstring& path : info.m_files) {
        // A path that does not fit the 260-character buffer is not handed over.
        const std::optional<std::string> buffer = kx::MakeHandOverBuffer(path);
        if (!buffer) continue;
        COPYDATASTRUCT data{};
        data.dwData = kx::kCopyDataOpenFile;
        data.cbData = static_cast<DWORD>(buffer->size());
        data.lpData = const_cast<char*>(buffer->data());
        ::SendMessageW(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
}

int CTessaviewApp::ExitInstance(int code) {
    if (m_oleReady) ::OleUninitialize();
    m_oleReady = false;
    if (m_socketsReady) ::WSACleanup();
    m_socketsReady = false;
    if (m_hMutex) {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    return code;
}

void CTessaviewApp::ParseOwnCommandLine(CKXCommandLineInfo& info) const {
    kx::ParseOwnCommandLine(m_args, info);
}

int CTessaviewApp::ProcessShellCommandAndFiles(const CKXCommandLineInfo& info) {
    if (!ProcessShellCommand()) return 0;
    int result = 1;
    if (info.m_bHasFiles) {
        for (const std::wstring& path : info.m_files) {
            result = OpenDataFile(path);
            if (result != 1) break;
        }
    }
    return result;
}

bool CTessaviewApp::ProcessShellCommand() {
    // Tests point the search at simulated loggers on loopback ("address:port[:loggerPort]"); a
    // text that is not of that form leaves the broadcast search as it is.
    wchar_t target[64] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"KX_SEARCH_TARGET", target, 64);
    kx::SearchTarget search;
    if (length > 0 && length < 64 && kx::ParseSearchTarget(target, search)) kx::SetSearchTarget(search);
    m_dialogs = std::make_unique<kx::CProgramViewDialogs>();
    m_document = std::make_unique<CTessaviewDoc>();
    m_frame = std::make_unique<kx::CMainFrame>(
        [this](const std::wstring& path) { return OpenDataFile(path); },
        [this](const std::wstring& command) { return OnDDECommand(command); });
    // The frame takes the saved window rectangle when there is one (the view's initial update reads it
    // again); else a window of 1024 x 768 on the screen.
    RECT rect{0, 0, 1024, 768};
    if (!m_frame->CreateFrame(rect)) return false;
    m_viewWindow = std::make_unique<kx::CTessaviewViewWnd>();
    if (!m_viewWindow->CreateView(m_frame->GetHandle(), *m_dialogs, *m_document)) return false;
    m_frame->SetViewWindow(m_viewWindow->GetHandle());
    m_viewWindow->View()->OnInitialUpdate();
    if (CDataEx* hub = m_viewWindow->View()->Hub()) {
        const kx::stIntRect& saved = hub->GetIniFile()->WindowRect;
        // A maximised frame was put onto its work area by the settings' load and stays there.
        if (hub->m_bIniFileLoaded && hub->GetIniFile()->MaxSizeFlag != 1 && saved.right > saved.left &&
            saved.bottom > saved.top)
            ::MoveWindow(m_frame->GetHandle(),
                         saved.left,
                         saved.top,
                         saved.right - saved.left,
                         saved.bottom - saved.top,
                         FALSE);
    }
    // The screen takes the client size the start left (the settings' maximise came while the view
    // did not follow sizes yet); laid out again also when the view was built at that size already,
    // so that the panels find the client area the frame now has.
    m_viewWindow->View()->RebuildScreen(1, -1, -1, -1);
    ::ShowWindow(m_viewWindow->GetHandle(), SW_SHOW);
    return true;
}

void CTessaviewApp::RegisterShellFileTypes() {
    // The document type and its open command with its DDE form, in the user's classes.
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring open = L"\"" + std::wstring(module) + L"\" \"%1\"";
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER,
                          L"Software\\Classes\\Tessaview.Document\\shell\\open\\command",
                          0,
                          nullptr,
                          0,
                          KEY_SET_VALUE,
                          nullptr,
                          &key,
                          nullptr) == ERROR_SUCCESS) {
        ::RegSetValueExW(key,
                         nullptr,
                         0,
                         REG_SZ,
                         reinterpret_cast<const BYTE*>(open.c_str()),
                         static_cast<DWORD>((open.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    const std::wstring ddeexec = L"[Open(\"%1\")]";
    if (::RegCreateKeyExW(HKEY_CURRENT_USER,
                          L"Software\\Classes\\Tessaview.Document\\shell\\open\\ddeexec",
                          0,
                          nullptr,
                          0,
                          KEY_SET_VALUE,
                          nullptr,
                          &key,
                          nullptr) == ERROR_SUCCESS) {
        ::RegSetValueExW(key,
                         nullptr,
                         0,
                         REG_SZ,
                         reinterpret_cast<const BYTE*>(ddeexec.c_str()),
                         static_cast<DWORD>((ddeexec.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
}

void CTessaviewApp::ReplayPassedFiles(const CKXCommandLineInfo& info) {
    CTessaviewView* view = View();
    CMasterTable* table = view ? view->GetMasterTable() : nullptr;
    if (table == nullptr || view->ConnectButtons() == nullptr) return;
    // Each file's unit button, clicked as the user clicks it; then the measurement screen.
    for (const std::wstring& path : info.m_files)
        for (int slot = 0; slot < kx::kSlotCount; ++slot)
            if (table->GetSlotStatus(slot) == 6 && table->SlotCopy(slot).path == path) {
                view->HandleConnectButton(view->ConnectButtons(), slot);
                kx::PumpPendingMessages();
                break;
            }
    if (view->DisplayMode() != 3) view->ToggleControlPanel();
    kx::PumpPendingMessages();
}

int CTessaviewApp::OpenDataFile(const std::wstring& path) {
    CTessaviewView* view = View();
    if (path.empty() || view == nullptr) return 0;
    if (::IsIconic(MainWindow())) ::ShowWindow(MainWindow(), SW_RESTORE);
    // The very first start opens nothing: its restart after the language choice does.
    if (view->Hub() == nullptr) return 1;
    if (view->Hub()->m_bIniFileLoaded == 0) {
        view->AddFirstStartFile(path);
        return 1;
    }
    int mode = view->DisplayMode();
    // The automatic connection first (at most a minute).
    int waits = 0;
    while (view->Connection().IsConnecting() && waits++ < 600) PumpAndSleep();
    if (waits <= 600) PumpAndSleep();
    std::wstring dataPath = path;
    if (FileKindOfPath(path) == 7) {
        stDualSamplingInfo list;
        ParseDualSamplingList(path, 0, list);
        dataPath = GetFolderPart(path) + GetFileNamePart(list.currentPath);
    }
    // A file its tab shows already (its saved entry in use, the file open) is not opened again.
    bool shown = false;
    if (CTabDeviceManager* manager = view->GetTabDeviceManager())
        for (int i = 0; i < kx::kTabDeviceEntries && !shown; ++i)
            if (const stDeviceEntry* entry = manager->GetDeviceEntryPtr(i))
                shown = entry->InUse == 1 && entry->ReviewFile == dataPath && entry->ST == kEntryFileOpen;
    if (!shown) {
        if (mode != 2) {
            view->ToggleControlPanel();
            kx::PumpPendingMessages();
            mode = view->DisplayMode();
        }
        view->OpenPassedFile(mode, path);
        kx::PumpPendingMessages();
    }
    if (view->DisplayMode() != 3) {
        view->ToggleControlPanel();
        kx::PumpPendingMessages();
    }
    return 1;
}

bool CTessaviewApp::OnDDECommand(const std::wstring& command) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(MainWindow(), &placement) || placement.showCmd == SW_SHOWMINIMIZED)
        ::ShowWindow(MainWindow(), SW_SHOWNORMAL);
    if (MainWindow() != nullptr && !::IsWindowEnabled(MainWindow())) return false;
    const std::optional<std::wstring> path = kx::ParseDdeOpenCommand(command);
    if (!path || m_bStartupPending) return false;
    return OpenDataFile(*path) != 0;
}

int CTessaviewApp::DoMessageBox(const std::wstring& prompt, UINT type, UINT) {
    return ::MessageBoxW(MainWindow(), prompt.c_str(), L"Tessaview", type);
}

void CTessaviewApp::OnAppAbout() {
    CAboutDlg about;
    about.RunModal(MainWindow());
}

void CTessaviewApp::PreLoadState() {
    // The edit menu's name (the pop-up menu of the context-menu manager, which the skin replaces).
    m_loadedText300 = LoadResourceText(IDS_EDIT_MENU);
}
