#pragma once
// What the toolkit needs of the main view. The view belongs to the application shell, built later
// on top of the toolkit; its adapter (app/view/ports/) implements this interface and is installed
// with SetUiView before any toolkit object is made, and removed after the last one is gone. Every
// operation is pure, so a forgotten one does not compile.
#include <cstdint>
#include <string>

class BalloonHelpCtl;
class CHelpEx;
class CTextEx;
class CWindowExCtrl;

namespace kx {

class IUiView {
public:
    virtual ~IUiView() = default;

    // Private messages to the view's window: posted (any thread) or sent (UI thread).
    virtual bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    // Drawing state.
    virtual int GetFrameCounter() const = 0;
    virtual bool IsPrinting() const = 0;
    virtual int GetPlainDrawMode() const = 0;
    virtual void SetRedrawFlag() = 0;
    virtual bool IsConnectionWindowMode() const = 0;
    virtual void RaiseRedrawBit(int bit) = 0;

    // Pointer and menus.
    virtual int GetMenuFlag() const = 0;
    virtual void OpenPopupMenu(int id, int hover) = 0;
    virtual void ScrollByWheel(int screen, double amount) = 0;

    // Text-set key input: the view's current input set and its active line.
    virtual CTextEx* GetCurrentInputSet() const = 0;
    virtual int GetCurrentInputLine() const = 0;

    // Tabs of the active display window, as the scroll bars, help texts and help tip read them.
    virtual bool HasActiveTab() const = 0;
    virtual int GetActiveTabType() const = 0;
    virtual int GetActiveTabDisplayValue() const = 0;
    virtual int GetActiveTabFastTransState() const = 0;
    // Channel information of the active tab (second channel index, or the current channel).
    virtual std::wstring FormatActiveTabChannelInfo(bool secondChannel) const = 0;
    // A vertical knob of a waveform window was dragged.
    virtual void SetTabKnobMoved() = 0;
    // Horizontal bar shorter than its knob: a limited logger's screen returns to position 0.
    virtual void ResetLimitedScreenPosition(int screen) = 0;
    // The current tab's four screens must be drawn again.
    virtual void RequestCurrentTabScreensRedraw() = 0;

    // Master-table slots (connection window icons).
    virtual int GetSlotStatus(int slot) const = 0;
    virtual int GetSlotInterfaceKind(int slot) const = 0;
    virtual bool IsMainFrameMaximized() const = 0;

    // Help devices and window table owned by the view.
    virtual BalloonHelpCtl* GetBalloonHelpCtl() const = 0;
    virtual CHelpEx* GetHelpScreen() const = 0;
    virtual bool IsHelpScreenShown() const = 0;
    virtual CWindowExCtrl* GetWindowTable() const = 0;
};

// The installed view; with none installed the program stops (a toolkit object outlived its view).
// Set answers the view it replaced; Remove takes the view out only while it is the installed one.
IUiView& GetUiView();
IUiView* SetUiView(IUiView* view);
void RemoveUiView(IUiView* view);

}  // namespace kx
