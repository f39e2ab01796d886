#pragma once
// The main view's window: a child of the main frame that fills its client area. It carries the
// portable view's messages to its map, paints the view's surface, and is the view's window and
// system (kx::IViewSystem) on Win32.
#include <windows.h>

#include <memory>

#include "app/view/TessaviewView.h"
#include "app/view/ViewSystem.h"
#include "connections/win/WindowPorts.h"
#include "platform/win/Window.h"

class CBitmapDrawEx;

namespace kx {

class CTessaviewViewWnd : public CWindowObject, public IViewSystem {
public:
    CTessaviewViewWnd();
    ~CTessaviewViewWnd() override;

    // Makes the view (over the parts object given) and its window as a child of the frame; the view's
    // creation message has run when this returns.
    bool CreateView(HWND frame, IViewDialogs& dialogs, CTessaviewDoc& document);
    CTessaviewView* View() const { return m_view.get(); }

    // ---- IViewSystem
    bool PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void* ViewHandle() const override { return GetHandle(); }
    void InvalidateView() override;
    bool SetTimer(int id, int ms) override;
    void KillTimer(int id) override;
    void HideView() override;
    void AcceptDroppedFiles() override;
    RectI ViewClientRect() const override;
    ISurface* RootSurface() override;
    intptr_t SendToWindow(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void RestoreMainWindow() override;
    void CloseMainWindow() override;
    bool IsMainWindowMinimised() const override;
    bool GetMainWindowRect(RectI& rect) const override;
    void SetMainWindowRect(const RectI& rect) override;
    void PumpPendingMessages() override;
    bool StartProgram(const std::wstring& arguments) override;
    std::unique_ptr<IProcessorLoad> OpenProcessorLoad() override;
    void MinimiseMainWindow() override;
    void CapturePointer(bool capture) override;
    bool IsPrimaryButtonHeld() const override;
    bool GetPointerInView(PointI& point) const override;
    bool GetWorkAreaAt(PointI point, RectI& area) const override;
    void SetPointerShape(void* shape) override;
    void ShowEditMenu(PointI at) override;
    void OpenAddress(const std::wstring& address) override;
    std::wstring ChooseBitmapFile() override;
    // The print dialog's printer; with KX_PRINT_OUTPUT set (automated runs) no dialog: the printer
    // KX_PRINTER names prints into that file, or without one each page becomes
    // "<KX_PRINT_OUTPUT>.<n>.emf" (an A4 page at 150 dpi).
    std::unique_ptr<IPrintJob> BeginPrint(const std::wstring& documentName) override;
    bool DecodePicture(const std::wstring& path, int& width, int& height,
                       std::vector<uint32_t>& pixels) override;

    // Start to first frame: the first paint that showed the view's surface (0 before it).
    DWORD FirstFrameTick() const { return m_firstFrameTick; }

protected:
    const wchar_t* GetKindName() const override { return L"KxTessaviewView"; }
    void DescribeKind(WNDCLASSEXW& windowClass) const override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    HWND m_frame = nullptr;
    CWin32PortFactory m_ports;
    std::unique_ptr<CTessaviewView> m_view;
    std::unique_ptr<CBitmapDrawEx> m_root;
    DWORD m_firstFrameTick = 0;
    // A frame composed by InvalidateView that its paint has not copied yet.
    bool m_frameComposed = false;
};

}  // namespace kx
