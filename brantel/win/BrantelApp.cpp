#include "brantel/win/BrantelApp.h"

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include "brantel/BrantelTexts.h"
#include "brantel/win/BrantelDlg.h"
#include "brantel/win/BrantelStrings.h"

namespace {

CBrantelApp theApp;

// Windows sockets for the program's life.
class CSocketsScope {
public:
    CSocketsScope() {
        WSADATA data{};
        m_ok = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    CSocketsScope(const CSocketsScope&) = delete;
    CSocketsScope& operator=(const CSocketsScope&) = delete;
    ~CSocketsScope() {
        if (m_ok) ::WSACleanup();
    }
    bool IsReady() const { return m_ok; }

private:
    bool m_ok = false;
};

}  // namespace

int CBrantelApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&controls);
    // The system may restart the tool after an update or a hang, with no arguments.
    ::RegisterApplicationRestart(nullptr, 0);

    CSocketsScope sockets;
    if (!sockets.IsReady()) {
        ::MessageBoxW(nullptr, kx::LoadText(kx::kStrSocketsFailed).c_str(), L"Brantel", MB_OK | MB_ICONSTOP);
        return 1;
    }
    CBrantelDlg dialog;
    dialog.RunModal(nullptr);
    return 0;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return theApp.InitInstance();
}
