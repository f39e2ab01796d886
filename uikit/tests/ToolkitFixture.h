/*
 * Lets a test steer the toolkit and watch it from outside: some fields of the fake view are the
 * answers it gives, others collect what it was told. A test declares one ToolkitFixture, joins
 * kAppLine and Section blocks into a layout, passes it to UseLayout, and then creates windows or
 * text sets on Hub(). The fixture owns its surfaces and the skin, but only points to the hub,
 * which lives on for the next test.
 */
#pragma once
// The toolkit's test set-up: a data hub with the shipped language texts, the memory graphics with a
// main surface and a tile skin, a view that records what the toolkit tells it, and layout files
// written into a temp folder of the test's own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/UiView.h"
#include "uikit/tests/MemoryGraphics.h"

namespace kx::test {

// One list holds sent and posted messages, so their order to each other can be seen; the last
// field tells them apart.
struct ViewMessage {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool posted;
};

// Most getters just return a public field, so a test changes an answer by assigning it, even
// between two calls. Counters and lists keep growing until the test clears them.
class CFakeUiView : public IUiView {
public:
    // The message is recorded even when postResult makes the call report failure, so a test can
    // also see posts that were turned down.
    bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        messages.push_back({message, wParam, lParam, true});
        return postResult;
    }
    intptr_t SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int GetFrameCounter() const override { return frame; }
    bool IsPrinting() const override { return printing; }
    int GetPlainDrawMode() const override { return plainDraw; }
    void SetRedrawFlag() override { ++redrawFlags; }
    bool IsConnectionWindowMode() const override { return connectionMode; }
    // Bits add up over several calls, so the field shows what was raised but not how often.
    void RaiseRedrawBit(int bit) override { redrawBits |= bit; }
    int GetMenuFlag() const override { return menuFlag; }
    // Menu and hover entry are packed into one number: id 3 with hover 1 is stored as 31. They can
    // be told apart while hover is between 0 and 9.
    void OpenPopupMenu(int id, int hover) override { popups.push_back(id * 10 + hover); }
    // Only the latest call is kept; an earlier one is overwritten.
    void ScrollByWheel(int screen, double amount) override {
        wheelScreen = screen;
        wheelAmount = amount;
    }
    CTextEx* GetCurrentInputSet() const override { return inputSet; }
    int GetCurrentInputLine() const override { return inputLine; }
    bool HasActiveTab() const override { return activeTab; }
    int GetActiveTabType() const override { return tabType; }
    int GetActiveTabDisplayValue() const override { return tabDisplayValue; }
    int GetActiveTabFastTransState() const override { return fastTrans; }
    std::wstring FormatActiveTabChannelInfo(bool second) const override {
        return second ? infoSecond : infoCurrent;
    }
    void SetTabKnobMoved() override { ++knobMoved; }
    void ResetLimitedScreenPosition(int screen) override { resetScreens.push_back(screen); }
    void RequestCurrentTabScreensRedraw() override { ++tabScreenRedraws; }
    // These two answers are fixed by slot and not settable. Slot 1 gives status 4, slot 2 gives 3
    // and others 0, while slot 3 alone has interface kind 5.
    int GetSlotStatus(int slot) const override { return slot == 1 ? 4 : slot == 2 ? 3 : 0; }
    int GetSlotInterfaceKind(int slot) const override { return slot == 3 ? 5 : 1; }
    bool IsMainFrameMaximized() const override { return maximized; }
    BalloonHelpCtl* GetBalloonHelpCtl() const override { return balloon; }
    CHelpEx* GetHelpScreen() const override { return help; }
    bool IsHelpScreenShown() const override { return helpShown; }
    CWindowExCtrl* GetWindowTable() const override { return table; }

    int Count(uint32_t message) const;

    std::vector<ViewMessage> messages;
    bool postResult = true;
    intptr_t valueAnswer = 0;  // answer to WM_APP + 0x29
    int frame = 0;
    bool printing = false;
    int plainDraw = 0;
    int redrawFlags = 0;
    bool connectionMode = false;
    int redrawBits = 0;
    int menuFlag = 0;
    std::vector<int> popups;
    int wheelScreen = -1;
    double wheelAmount = 0;
    CTextEx* inputSet = nullptr;
    int inputLine = -1;
    bool activeTab = false;
    int tabType = 0;
    int tabDisplayValue = 0;
    int fastTrans = 0;
    std::wstring infoSecond;
    std::wstring infoCurrent;
    int knobMoved = 0;
    std::vector<int> resetScreens;
    int tabScreenRedraws = 0;
    bool maximized = false;
    BalloonHelpCtl* balloon = nullptr;
    CHelpEx* help = nullptr;
    bool helpShown = false;
    CWindowExCtrl* table = nullptr;
};

// Installs everything for one test and removes it again.
class ToolkitFixture {
public:
    explicit ToolkitFixture(int mainWidth = 800, int mainHeight = 600);
    ~ToolkitFixture();
    // A copy would stand for the same temp folder and the same process-wide settings, and both
    // objects would take them down.
    ToolkitFixture(const ToolkitFixture&) = delete;
    ToolkitFixture& operator=(const ToolkitFixture&) = delete;

    // Writes the layout file every section loader reads. "\n" ends lines.
    void UseLayout(const std::string& text);
    void UseShortcuts(const std::string& text);
    std::wstring TempFile(const std::wstring& name) const;

    // The references to graphics, surface and skin hold only as long as the fixture does.
    CDataEx& Hub() { return *m_hub; }
    CMemoryGraphics& Graphics() { return *m_graphics; }
    CMemorySurface& Main() { return *m_main; }
    BitmapImage& Skin() { return *m_skin; }
    // Writes the pointer position straight into the hub and sends no message, so nothing reacts
    // until the test calls the code that reads it.
    void MoveMouse(int x, int y) {
        m_hub->m_ptMouse.x = x;
        m_hub->m_ptMouse.y = y;
    }

    // The toolkit is given the address of this member in the constructor and loses it at the start
    // of the destructor.
    CFakeUiView view;

private:
    std::wstring m_folder;
    std::shared_ptr<CMemoryGraphics> m_graphics;
    // Not owned: it points to the one hub that all fixtures use, so it must not be deleted here.
    CDataEx* m_hub = nullptr;
    std::unique_ptr<CMemorySurface> m_main;
    std::unique_ptr<BitmapImage> m_skin;
};

// A layout file made of sections: each text is the body of one "[Section] name" block.
std::string Section(const std::string& name, const std::string& body);
// Belongs in front of the first section, because an application line after the section sought is
// not looked at.
inline const std::string kAppLine = "[ApplicationID] Tessaview\n";

}  // namespace kx::test
