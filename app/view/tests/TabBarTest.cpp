// The tab bar of the measurement screen, natively against simulated loggers in memory: each
// connected logger's tab has a button in its window's frame captioned with the logger's name, side
// by side and inside the frame; the selected one is drawn pressed with a white caption, the others
// grey; a click on a button selects its tab; the button's image follows the tab's read state; a
// right click on a button opens the tab's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/ViewMenus.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "menus/AbsContext.h"
#include "menus/PopupMenu.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

constexpr int kSecondSlot = 6;
constexpr uint32_t kSecondAddress = 0x0A000061;

// One logger connected (slot 5), a second one on demand (slot 6); the measurement screen.
struct TabBarRig : LiveLoggerRig<5> {
    TabBarRig() : LiveLoggerRig(0x0A000060, {"1"}) {}
    bool ConnectSecond() {
        rig.bus.AddTcp(kSecondAddress);
        PlaceSearchFound(*rig.View().GetMasterTable(), kSecondSlot, kSecondAddress);
        if (!RegisterAndConnect(rig, kSecondSlot) || rig.View().FindTabOfSlot(kSecondSlot) == nullptr)
            return false;
        Frame();
        return true;
    }
    CTessaviewView& View() { return rig.View(); }
    // The window and tab of a slot's tab.
    TabPlace PlaceOf(int slot) { return View().GetTabWindows()->LocateDevice(slot); }
    CButtonEx& Buttons(int window) { return *View().Record(window).tabButtons; }
    std::wstring Caption(int window, int tab) {
        const CTextEx* label = Buttons(window).GetButtonTextObject(tab);
        const CTextExItem* line = label ? label->GetLine(0) : nullptr;
        return line ? line->text : L"";
    }
    int CaptionColour(int window, int tab) {
        const CTextEx* label = Buttons(window).GetButtonTextObject(tab);
        const CTextExItem* line = label ? label->GetLine(0) : nullptr;
        return line ? line->textColor : -1;
    }
    std::wstring NameOf(int slot) { return View().GetSlaveTable(slot)->GetDisplayName(); }
};

// Where a tab's button lies in its frame: [left, right) along the bar.
struct Span {
    int left, right;
};
Span SpanOf(const CButtonEx& buttons, int tab) {
    const CButtonExItem* b = buttons.GetRecord(tab);
    return {b->offsetX, b->offsetX + b->knob};
}

// The button is shown, lies inside its frame and is hit where the pointer finds it.
void ExpectShownInside(TabBarRig& r, int window, int tab) {
    CButtonEx& buttons = r.Buttons(window);
    const CWindowEx* frame = r.View().Record(window).mainWindow;
    ASSERT_NE(frame, nullptr);
    const CButtonExItem* b = buttons.GetRecord(tab);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state, kButtonNormal) << tab;
    const Span span = SpanOf(buttons, tab);
    EXPECT_GE(span.left, 0) << tab;
    EXPECT_GT(span.right - span.left, 40) << tab;  // room for a caption
    EXPECT_LE(span.right, frame->GetWidth()) << tab;
    EXPECT_GE(b->y, 0) << tab;
    EXPECT_LE(b->y + b->height, frame->GetHeight()) << tab;
    int x = 0, y = 0;
    EXPECT_TRUE(FindButtonPoint(*r.View().Hub(), buttons, tab, x, y)) << tab;
}

TEST(TabBar, AConnectedLoggersTabShowsItsButtonWithTheLoggersName) {
    TabBarRig r;
    ASSERT_TRUE(r.Connect());
    r.Frame();
    const TabPlace place = r.PlaceOf(TabBarRig::kSlot);
    ASSERT_GE(place.first, 0);
    ASSERT_GE(place.second, 0);
    ExpectShownInside(r, place.first, place.second);
    EXPECT_FALSE(r.NameOf(TabBarRig::kSlot).empty());
    EXPECT_EQ(r.Caption(place.first, place.second), r.NameOf(TabBarRig::kSlot));
    // Its window's only tab is the selected one: drawn pressed, captioned in white.
    EXPECT_EQ(r.Buttons(place.first).GetButtonEnable(place.second), 1);
    EXPECT_EQ(r.CaptionColour(place.first, place.second), 0xFFFFFF);
    // No button for tabs the window does not have.
    const int count = r.View().GetTabWindows()->GetWindow(place.first)->GetTabCount();
    for (int h = count; h < 30; ++h) EXPECT_EQ(r.Buttons(place.first).GetButtonState(h), kButtonHidden) << h;
    r.rig.Destroy();
}

TEST(TabBar, TwoLoggersGiveTwoButtonsSideBySideAndAClickSelectsTheOther) {
    TabBarRig r;
    ASSERT_TRUE(r.Connect());
    ASSERT_TRUE(r.ConnectSecond());
    const TabPlace first = r.PlaceOf(TabBarRig::kSlot);
    const TabPlace second = r.PlaceOf(kSecondSlot);
    ASSERT_GE(first.second, 0);
    ASSERT_GE(second.second, 0);
    const std::pair<int, TabPlace> tabs[] = {{TabBarRig::kSlot, first}, {kSecondSlot, second}};
    for (const auto& [slot, place] : tabs) {
        ExpectShownInside(r, place.first, place.second);
        EXPECT_EQ(r.Caption(place.first, place.second), r.NameOf(slot)) << slot;
    }
    EXPECT_NE(r.NameOf(TabBarRig::kSlot), r.NameOf(kSecondSlot));
    ASSERT_EQ(first.first, second.first);  // both in the window they connected into
    const int window = first.first;
    CButtonEx& buttons = r.Buttons(window);
    const Span a = SpanOf(buttons, first.second);
    const Span b = SpanOf(buttons, second.second);
    EXPECT_TRUE(a.right <= b.left || b.right <= a.left)
        << a.left << "-" << a.right << " " << b.left << "-" << b.right;

    // Exactly the selected tab's button is marked; a click on the other one moves the mark.
    CTabWindowEx* bar = r.View().GetTabWindows()->GetWindow(window);
    auto expectMarked = [&](int selected) {
        for (int tab : {first.second, second.second}) {
            EXPECT_EQ(buttons.GetButtonEnable(tab), tab == selected ? 1 : 0) << tab;
            EXPECT_EQ(r.CaptionColour(window, tab), tab == selected ? 0xFFFFFF : 0xA0A0A0) << tab;
        }
    };
    const int selected = bar->GetCurrentTab();
    ASSERT_TRUE(selected == first.second || selected == second.second);
    expectMarked(selected);
    const int other = selected == first.second ? second.second : first.second;
    int x = 0, y = 0;
    ASSERT_TRUE(FindButtonPoint(*r.View().Hub(), buttons, other, x, y));
    r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
    r.rig.Dispatch(sys::kWmLButtonDown, 1, PointerAt(x, y));
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x, y));
    r.Frame();
    r.Frame();
    EXPECT_EQ(bar->GetCurrentTab(), other);
    expectMarked(other);

    // A right click on a tab button opens the tab's own menu.
    r.rig.Dispatch(sys::kWmRButtonDown, 0, PointerAt(x, y));
    r.rig.Dispatch(sys::kWmRButtonUp, 0, PointerAt(x, y));
    const AbsContext* root = r.View().Menus().Run() ? r.View().Menus().Run()->Root() : nullptr;
    EXPECT_EQ(root ? root->ClassName() : "", std::string("CMainTabUnique"));
    if (r.View().Menus().Run()) r.View().Menus().Run()->Close();
    r.rig.Destroy();
}

TEST(TabBar, TheButtonsImageFollowsTheTabsReadStateAndTheWindowsFocus) {
    TabBarRig r;
    ASSERT_TRUE(r.Connect());
    const TabPlace place = r.PlaceOf(TabBarRig::kSlot);
    ASSERT_GE(place.second, 0);
    CTabEx* tab = r.View().GetTab(place.first, place.second);
    ASSERT_NE(tab, nullptr);
    CButtonEx& buttons = r.Buttons(place.first);
    struct Case {
        int state;   // the tab's read state
        int window;  // the window in focus
        int column, row;
    };
    const int elsewhere = (place.first + 1) % 4;
    const Case cases[] = {
        {1, place.first, 22, 17},
        {2, place.first, 24, 17},
        {0, place.first, 20, 17},
        {1, elsewhere, 22, 19},
    };
    for (const Case& c : cases) {
        tab->SetRecordingState(c.state);
        r.View().UpdateTabStatus(c.window);
        const PointI image = buttons.GetButtonImagePoint(place.second);
        EXPECT_EQ(image.x, c.column) << c.state << " " << c.window;
        EXPECT_EQ(image.y, c.row) << c.state << " " << c.window;
    }
    r.rig.Destroy();
}

// The tab bar's close button on a logger's only tab: the tab goes with the connection and its
// button with it, from the bar and from the frame's picture (the window left without tabs selects
// none, which had kept the button shown).
TEST(TabBar, ClosingALoggersOnlyTabTakesItsButtonFromTheBar) {
    TabBarRig r;
    ASSERT_TRUE(r.Connect());
    r.Frame();
    const TabPlace place = r.PlaceOf(TabBarRig::kSlot);
    ASSERT_GE(place.second, 0);
    ASSERT_EQ(r.Buttons(place.first).GetButtonState(place.second), kButtonNormal);
    int x = 0, y = 0;
    ASSERT_TRUE(FindButtonPoint(*r.View().Hub(), r.Buttons(place.first), place.second, x, y));
    x += 30;  // off the caption's start
    const int height = r.Buttons(place.first).GetRecord(place.second)->height;
    // The button's column, top to bottom, as the view shows it.
    const auto column = [&] {
        std::vector<int64_t> pixels;
        for (int j = 0; j < height - 1; ++j) pixels.push_back(r.View().GetViewSurface()->GetPixel(x, y + j));
        return pixels;
    };
    const std::vector<int64_t> face = column();
    // Traces in the window's Y-T area (its content: lit where not the area's back colour).
    const auto traced = [&] {
        const CWindowEx* area = r.View().Record(place.first).panes[kPaneSlotYt];
        const ISurface* content = area ? area->GetContentSurface() : nullptr;
        int lit = 0;
        for (int y = 0; content && y < content->GetHeight(); ++y)
            for (int x = 0; x < content->GetWidth(); ++x) lit += content->GetPixel(x, y) != 0x3E240D ? 1 : 0;
        return lit;
    };
    ASSERT_TRUE(WaitFor([&] {
        r.Frame(20);
        return traced() > 0;
    }));
    r.rig.Dispatch(WM_APP_DELETE_TAB, static_cast<uintptr_t>(place.first), place.second);
    ASSERT_TRUE(WaitFor([&] {
        r.Frame();
        return r.View().FindTabOfSlot(TabBarRig::kSlot) == nullptr;
    }));
    r.Frame();
    EXPECT_EQ(r.View().GetTabWindows()->GetWindow(place.first)->GetTabCount(), 0);
    EXPECT_EQ(r.Buttons(place.first).GetButtonState(place.second), kButtonHidden);
    const std::vector<int64_t> now = column();
    EXPECT_EQ(traced(), 0);
    // Every row the button's face showed in shows something else now.
    for (size_t j = 0; j < face.size(); ++j)
        if (face[j] == face[0]) {
            EXPECT_NE(now[j], face[j]) << "row " << y + static_cast<int>(j);
        }
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
