#pragma once
// What the toolkit needs of the main view. The view belongs to the application shell, built later
// on top of the toolkit; it implements this interface and installs itself with SetUiView. Every
// operation has a harmless default, so a host implements only what it has.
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
    virtual bool PostViewMessage(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
        return true;
    }
    virtual intptr_t SendViewMessage(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
        return 0;
    }

    // Drawing state.
    virtual int GetFrameCounter() const { return 0; }  // incremented once per frame by the wave-draw thread
    virtual bool IsPrinting() const { return false; }
    virtual int GetPlainDrawMode() const { return 0; }  // 1 drops label background colours
    virtual void SetRedrawFlag() {}
    virtual bool IsConnectionWindowMode() const { return false; }
    virtual void RaiseRedrawBit(int /*bit*/) {}

    // Pointer and menus.
    virtual int GetMenuFlag() const { return 0; }  // radio buttons do not act while it is set
    virtual void OpenPopupMenu(int /*id*/, int /*hover*/) {}
    virtual void ScrollByWheel(int /*screen*/, double /*amount*/) {}

    // Text-set key input: the view's current input set and its active line.
    virtual CTextEx* GetCurrentInputSet() const { return nullptr; }
    virtual int GetCurrentInputLine() const { return -1; }

    // Tabs of the active display window, as the scroll bars, help texts and help tip read them.
    virtual bool HasActiveTab() const { return false; }
    virtual int GetActiveTabType() const { return -1; }           // tab kind 0..10
    virtual int GetActiveTabDisplayValue() const { return 0; }    // display-mode value of the tab
    virtual int GetActiveTabFastTransState() const { return 0; }  // 2 while a high-speed transfer runs
    // Channel information of the active tab (second channel index, or the current channel).
    virtual std::wstring FormatActiveTabChannelInfo(bool /*secondChannel*/) const { return std::wstring(); }
    // A vertical knob of a waveform window was dragged.
    virtual void SetTabKnobMoved() {}
    // Horizontal bar shorter than its knob: a limited logger's screen returns to position 0.
    virtual void ResetLimitedScreenPosition(int /*screen*/) {}
    // The current tab's four screens must be drawn again.
    virtual void RequestCurrentTabScreensRedraw() {}

    // Master-table slots (connection window icons).
    virtual int GetSlotStatus(int /*slot*/) const { return 0; }
    virtual int GetSlotInterfaceKind(int /*slot*/) const { return 0; }
    virtual bool IsMainFrameMaximized() const { return false; }

    // Help devices and window table owned by the view.
    virtual BalloonHelpCtl* GetBalloonHelpCtl() const { return nullptr; }
    virtual CHelpEx* GetHelpScreen() const { return nullptr; }
    virtual bool IsHelpScreenShown() const { return false; }
    virtual CWindowExCtrl* GetWindowTable() const { return nullptr; }
};

// The installed view, or a view that does nothing (never null).
IUiView& GetUiView();
void SetUiView(IUiView* view);

}  // namespace kx
