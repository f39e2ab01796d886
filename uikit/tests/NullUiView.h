#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "uikit/UiView.h"

namespace kx {

// A view that answers "none": no messages taken, no tabs, no slots, no help devices.
class CNullUiView : public IUiView {
public:
    bool PostViewMessage(uint32_t, uintptr_t, intptr_t) override { return true; }
    intptr_t SendViewMessage(uint32_t, uintptr_t, intptr_t) override { return 0; }
    int GetFrameCounter() const override { return 0; }
    bool IsPrinting() const override { return false; }
    int GetPlainDrawMode() const override { return 0; }
    void SetRedrawFlag() override {}
    bool IsConnectionWindowMode() const override { return false; }
    void RaiseRedrawBit(int) override {}
    int GetMenuFlag() const override { return 0; }
    void OpenPopupMenu(int, int) override {}
    void ScrollByWheel(int, double) override {}
    CTextEx* GetCurrentInputSet() const override { return nullptr; }
    int GetCurrentInputLine() const override { return -1; }
    bool HasActiveTab() const override { return false; }
    int GetActiveTabType() const override { return -1; }
    int GetActiveTabDisplayValue() const override { return 0; }
    int GetActiveTabFastTransState() const override { return 0; }
    std::wstring FormatActiveTabChannelInfo(bool) const override { return std::wstring(); }
    void SetTabKnobMoved() override {}
    void ResetLimitedScreenPosition(int) override {}
    void RequestCurrentTabScreensRedraw() override {}
    int GetSlotStatus(int) const override { return 0; }
    int GetSlotInterfaceKind(int) const override { return 0; }
    bool IsMainFrameMaximized() const override { return false; }
    BalloonHelpCtl* GetBalloonHelpCtl() const override { return nullptr; }
    CHelpEx* GetHelpScreen() const override { return nullptr; }
    bool IsHelpScreenShown() const override { return false; }
    CWindowExCtrl* GetWindowTable() const override { return nullptr; }
};

// For the time of a test: a view answering "none", unless one is installed already.
class CNullUiViewScope {
public:
    CNullUiViewScope() : m_previous(SetUiView(&m_view)) {
        if (m_previous) SetUiView(m_previous);
    }
    ~CNullUiViewScope() { RemoveUiView(&m_view); }
    CNullUiViewScope(const CNullUiViewScope&) = delete;
    CNullUiViewScope& operator=(const CNullUiViewScope&) = delete;

private:
    CNullUiView m_view;
    IUiView* m_previous;
};

}  // namespace kx
