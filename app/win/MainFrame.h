#pragma once
// The main frame: the one top-level window of Tessaview, borderless, its client area the view's
// window. It takes a second instance's file paths (WM_COPYDATA) and the shell's DDE open command,
// keeps the smallest size, removes the single-instance property when it goes, and keeps the
// visual-style choice in the profile.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win/Window.h"

namespace kx {

inline constexpr wchar_t kInstanceName[] = L"Tessaview";  // mutex and window property
inline constexpr int kMinTrackWidth = 800;
inline constexpr int kMinTrackHeight = 568;
inline constexpr int kLookFirst = 147;
inline constexpr int kLookLast = 157;
inline constexpr int kLookDefault = 153;

class CMainFrame : public CWindowObject {
public:
    // openFile: CTessaviewApp::OpenDataFile; ddeCommand: CTessaviewApp::OnDDECommand.
    CMainFrame(std::function<int(const std::wstring&)> openFile,
               std::function<bool(const std::wstring&)> ddeCommand);

    // PreCreateWindow and the window: the styles of the frame, the saved visual style.
    bool CreateFrame(const RECT& rect);
    // The view's window fills the client area.
    void SetViewWindow(HWND view) { m_view = view; }
    // Commands 147..157: the visual style (kept in the profile; the skin draws the screen).
    void OnApplicationLook(int id);
    int GetApplicationLook() const { return m_look; }
    // A copy-data message: a path of a second instance opens when dwData is 0x8064.
    LRESULT OnCopyData(const COPYDATASTRUCT* data);

protected:
    const wchar_t* GetKindName() const override { return L"KxTessaviewFrame"; }
    void DescribeKind(WNDCLASSEXW& windowClass) const override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnDdeExecute(HWND client, LPARAM lParam);
    // A close while boxes or dialogs of the program are open: they are cancelled and the close
    // comes again once their loops have returned (true), so the shutdown never runs inside one.
    bool DeferCloseForBoxes();

    std::function<int(const std::wstring&)> m_openFile;
    std::function<bool(const std::wstring&)> m_ddeCommand;
    HWND m_view = nullptr;
    int m_look = kLookDefault;
    int m_closeTries = 0;
    bool m_previewShown = false;
};

// The class library's profile of Tessaview: HKCU\Software\Veltrano\Tessaview\<section>.
int GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);

}  // namespace kx
