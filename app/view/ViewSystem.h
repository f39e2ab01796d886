#pragma once
// What the portable main view needs of its window and of the system: the Win32 form lives in
// app/win/ (the view's window), tests give a recording one. Every call is made on the UI thread
// unless it says otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uikit/Graphics.h"

namespace kx {

// The processor-load counter ("% Processor Time" of "_Total"); the wave-draw thread samples it.
class IProcessorLoad {
public:
    virtual ~IProcessorLoad() = default;
    // Collects a sample; false when none could be read.
    virtual bool Sample(double& percent) = 0;
};

// One print job on a printer the user chose (or an output file standing in for one).
class IPrintJob {
public:
    virtual ~IPrintJob() = default;
    // The printable page in printer pixels (the physical page less twice its offsets).
    virtual SizeI PageSize() const = 0;
    // One page: white, then the `from` part of the source stretched onto `to` (page coordinates,
    // clipped to the page). False when the printer refused it.
    virtual bool PrintPage(const ISurface& source, const RectI& from, const RectI& to) = 0;
    // The document ends; false when it could not be finished.
    virtual bool End() = 0;
};

class IViewSystem {
public:
    virtual ~IViewSystem() = default;

    // ---- the view's own window
    // Any thread; false when the message was not queued.
    virtual bool PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // The window (HWND); null before it exists.
    virtual void* ViewHandle() const = 0;
    virtual void InvalidateView() = 0;
    virtual bool SetTimer(int id, int ms) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void HideView() = 0;
    virtual void AcceptDroppedFiles() = 0;
    virtual RectI ViewClientRect() const = 0;
    // The surface the view's surfaces are made compatible with (the window's).
    virtual ISurface* RootSurface() = 0;

    // ---- other windows: a message sent to a window handle (a page, the FFT settings window)
    virtual intptr_t SendToWindow(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    // ---- the main window (the frame)
    virtual void RestoreMainWindow() = 0;  // WM_SYSCOMMAND SC_RESTORE
    virtual void CloseMainWindow() = 0;    // WM_CLOSE posted
    virtual bool IsMainWindowMinimised() const = 0;
    // The main window's rectangle on the screen (the settings keep it); false when unknown.
    virtual bool GetMainWindowRect(RectI& rect) const = 0;
    virtual void SetMainWindowRect(const RectI& rect) = 0;

    // ---- pointer, shell and printing
    virtual void MinimiseMainWindow() = 0;  // WM_SYSCOMMAND SC_MINIMIZE posted
    // The pointer's messages to the view's window wherever the pointer is (a frame drag), or back
    // to the window under it.
    virtual void CapturePointer(bool capture) = 0;
    // The primary button's state now and the pointer's place in the view's client coordinates, not
    // as the queued messages tell them (a release may have gone to another window already).
    virtual bool IsPrimaryButtonHeld() const = 0;
    virtual bool GetPointerInView(PointI& point) const = 0;
    // The work area of the monitor nearest to the point (screen coordinates); false when unknown.
    virtual bool GetWorkAreaAt(PointI point, RectI& area) const = 0;
    // A pointer shape of the hub's cursor table (HCURSOR).
    virtual void SetPointerShape(void* shape) = 0;
    // The edit menu (cut, copy, paste) at a point of the view's window.
    virtual void ShowEditMenu(PointI at) = 0;
    // A web address in the user's browser.
    virtual void OpenAddress(const std::wstring& address) = 0;
    // The user picks a bitmap file (filter "BMP Files (*.bmp)"); empty when cancelled.
    virtual std::wstring ChooseBitmapFile() = 0;
    // The system's print dialog, then a job of that name on the chosen printer; null when the user
    // cancelled or no printer could be had.
    virtual std::unique_ptr<IPrintJob> BeginPrint(const std::wstring& documentName) = 0;

    // ---- the UI thread and the program
    // Dispatches what waits for the calling thread (the UI thread's windows keep answering).
    virtual void PumpPendingMessages() = 0;
    // Starts the program's own file again with these arguments, in the current folder.
    virtual bool StartProgram(const std::wstring& arguments) = 0;
    // The processor-load counter; null when it cannot be opened.
    virtual std::unique_ptr<IProcessorLoad> OpenProcessorLoad() = 0;

    // ---- pictures
    // A picture file (a camera's JPG) as 32-bit pixels, top row first; false when it cannot be
    // decoded (none without the system's decoder). Any thread.
    virtual bool DecodePicture(const std::wstring& path, int& width, int& height,
                               std::vector<uint32_t>& pixels) {
        (void)path;
        width = height = 0;
        pixels.clear();
        return false;
    }
};

}  // namespace kx
