/*
 * Checks the table that holds the windows: finding the one under the pointer, copying them to the
 * main surface, hiding, deleting and activating them. The fixture writes three window sections,
 * and each test creates the windows it needs by section name, which fills the slots in the order
 * of the calls. That order matters, since a later slot lies above an earlier one in hit tests and
 * in drawing. Pointer position, hover lock and focus key are set in the shared hub.
 */
#include "uikit/WindowExCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/AppMessages.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/MemoryGraphics.h"
#include "uikit/tests/ToolkitFixture.h"

namespace {

using kx::test::kAppLine;
using kx::test::Section;

// The table is declared after fx and so destroyed before it, while hub and graphics are still in
// place.
struct TableFixture : ::testing::Test {
    kx::test::ToolkitFixture fx;
    std::unique_ptr<CWindowExCtrl> table;

    void SetUp() override {
        // Window_A covers 10 to 109 both ways and Window_B 50 to 149, so they overlap from 50 to
        // 109. Window_Hi covers both but lies in another layer.
        fx.UseLayout(kAppLine + Section("Window_A", "[WindowID] 1, a\n[Locate] 10, 10\n[Size] 100, 100\n") +
                     Section("Window_B", "[WindowID] 2, b\n[Locate] 50, 50\n[Size] 100, 100\n") +
                     Section("Window_Hi",
                             "[WindowID] 3, c\n[Layer] Hi\n[Locate] 0, 0\n[Size] 300, 300\n"
                             "[ActiveWindowImage] 4, 0, F\n"));
        table = std::make_unique<CWindowExCtrl>(&fx.Hub());
    }
};

TEST_F(TableFixture, HitTestPrefersLaterSlotsAndKeepsTheHover) {
    CWindowEx* a = table->CreateWindowEx(L"Window_A");
    CWindowEx* b = table->CreateWindowEx(L"Window_B");
    ASSERT_NE(b, nullptr);
    fx.MoveMouse(60, 60);  // inside both
    EXPECT_EQ(table->HitTest(0), b);
    // A second test at the same place reports no change instead of the window, so a caller has
    // three results to tell apart: a new window, no change, and null for none.
    EXPECT_EQ(table->HitTest(0), kHitUnchanged);
    EXPECT_EQ(table->GetHoverWindow(), b);
    // No window of that layer exists, which gives null. The hover window of the other layer is
    // left alone.
    EXPECT_EQ(table->HitTest(1), nullptr);
    fx.MoveMouse(20, 20);
    // The pointer is now over Window_A alone, but the lock keeps Window_B as the hover window.
    // Once it is released, the same position finds Window_A.
    fx.Hub().m_bHoverLock = 1;
    EXPECT_EQ(table->HitTest(0), kHitUnchanged);
    EXPECT_EQ(table->GetHoverWindow(), b);
    fx.Hub().m_bHoverLock = 0;
    EXPECT_EQ(table->HitTest(0), a);
    EXPECT_EQ(table->GetHoverWindowId(), 1);
    EXPECT_EQ(table->GetLastHoverWindow(), a);
    fx.MoveMouse(500, 500);
    EXPECT_EQ(table->HitTest(0), nullptr);
    EXPECT_EQ(table->GetHoverWindow(), a);  // none found: the hover window stays
}

TEST_F(TableFixture, DrawingCopiesEveryShownWindowOfTheLayer) {
    CWindowEx* a = table->CreateWindowEx(L"Window_A");
    table->CreateWindowEx(L"Window_Hi");
    // A width and height of 0 fill the whole buffer. The colour is put there directly, so the
    // pixel test below can tell a copy from a redraw.
    a->GetFrontBuffer()->FillRect(0x112233, 0, 0, 0, 0);
    a->ClearRedraw();
    fx.Main().FillRect(0, 0, 0, 0, 0);
    // The return value concerns redrawn windows and not copied ones, so it is 0 here although the
    // pixels arrive.
    EXPECT_EQ(table->DrawWindowsOfLayer(0, 0), 0);  // nothing dirty, and still copied
    EXPECT_EQ(fx.Main().GetPixel(60, 60), 0x112233);
    // Window_A begins at 10, so this point keeps the background. Window_Hi would cover it, but its
    // layer is not the one drawn.
    EXPECT_EQ(fx.Main().GetPixel(5, 5), 0);
    a->RaiseRedraw();
    EXPECT_EQ(table->DrawWindowsOfLayer(0, 0), 1);
    EXPECT_EQ(a->GetRedraw(), 0);
    EXPECT_EQ(table->DrawWindowsOfLayer(1, 1), 1);
}

// Overlapping windows (one inside another, one over two, one half off the surface): the copies
// leave out what later windows cover, and the surface ends as after whole copies in slot order.
TEST_F(TableFixture, CopiesLeaveOutWhatLaterWindowsCoverAndComposeTheSameScreen) {
    const struct {
        int x, y, width, height;
    } places[] = {
        {0, 0, 300, 200}, {10, 10, 100, 100}, {50, 50, 100, 100}, {20, 20, 30, 30}, {-20, -20, 60, 60}};
    std::vector<CWindowEx*> windows;
    for (const auto& p : places) {
        CWindowEx* w = table->CreateWindowEx(L"Window_A");
        ASSERT_NE(w, nullptr);
        // Place and size are set before the front buffer is fetched below, so that the stripes
        // fill the final area.
        w->SetLocate(p.x, p.y);
        w->SetSize(p.width, p.height);
        windows.push_back(w);
    }
    // Stripes in each window's own colours, so a copy from a wrong place shows.
    for (size_t i = 0; i < windows.size(); ++i) {
        kx::ISurface* front = windows[i]->GetFrontBuffer();
        ASSERT_NE(front, nullptr);
        for (int y = 0; y < front->GetHeight(); y += 4)
            front->FillRect(static_cast<int64_t>(0x101010 * (i + 1) + static_cast<uint32_t>(y)), 0, y, 0, 4);
        // A window still marked would be redrawn by the table, and its stripes could be lost
        // before they are compared.
        windows[i]->ClearRedraw();
    }
    // This surface is the reference: each window is copied whole, in slot order, over the same
    // background as the main surface. Areas that no window covers therefore compare as equal too.
    kx::test::CMemorySurface whole;
    whole.Create(32, &whole, fx.Main().GetWidth(), fx.Main().GetHeight(), L"Whole", 0);
    whole.FillRect(0x777777, 0, 0, 0, 0);
    fx.Main().FillRect(0x777777, 0, 0, 0, 0);
    for (CWindowEx* w : windows)
        w->GetFrontBuffer()->BitBltTo(
            &whole, w->GetScreenPos().x, w->GetScreenPos().y, w->GetWidth(), w->GetHeight(), 0, 0);
    table->DrawWindowsOfLayer(0, 0);
    int differing = 0;
    for (int y = 0; y < whole.GetHeight(); ++y)
        for (int x = 0; x < whole.GetWidth(); ++x)
            differing += fx.Main().GetPixel(x, y) != whole.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(fx.Main().GetPixel(30, 30), whole.GetPixel(30, 30));
    // Two untouched surfaces would also be equal, so this makes sure something was copied. The
    // point lies in four of the five windows, with the last one, from -20 to 39, on top.
    EXPECT_NE(fx.Main().GetPixel(30, 30), 0x777777);
}

TEST_F(TableFixture, HidingPostsOncePerWindowThatWasShown) {
    table->CreateWindowEx(L"Window_A");
    CWindowEx* b = table->CreateWindowEx(L"Window_B");
    table->CreateWindowEx(L"Window_Hi");
    b->SetShowStateQuiet(2);
    // Messages from creating the windows must not be counted.
    fx.view.messages.clear();
    table->HideAllWindows();
    // Of the three windows Window_B was already hidden, so two messages are posted. The second
    // call finds none shown and adds nothing.
    EXPECT_EQ(fx.view.Count(kx::WM_APP_POINTER_EVENT), 2);
    table->HideAllWindows();
    EXPECT_EQ(fx.view.Count(kx::WM_APP_POINTER_EVENT), 2);
}

TEST_F(TableFixture, DeletingForgetsTheWindowEverywhere) {
    CWindowEx* a = table->CreateWindowEx(L"Window_A");
    fx.MoveMouse(20, 20);
    table->HitTest(0);
    table->GetHoverWindowId();
    table->SetRememberedWindow(a);
    // This is the id of Window_A, so deleting that window has to set the key back to -1.
    fx.Hub().m_nFocusKey = 1;
    CWindowEx other(nullptr, &fx.Hub());
    // A window that is not in the table is refused with 0, and the table stays as it was.
    EXPECT_EQ(table->DeleteWindow(&other), 0);
    EXPECT_EQ(table->DeleteWindow(a), 1);
    EXPECT_EQ(fx.Hub().m_nFocusKey, -1);
    // The table remembers a window in several places besides its slot. Each one has to be emptied,
    // or it would keep a pointer to a window that is gone.
    EXPECT_EQ(table->GetHoverWindow(), nullptr);
    EXPECT_EQ(table->GetLastHoverWindow(), nullptr);
    EXPECT_EQ(table->GetRememberedWindow(), nullptr);
    EXPECT_EQ(table->GetWindow(0), nullptr);
    table->SetHoverWindow(0);  // an empty slot is ignored
    EXPECT_EQ(table->GetHoverWindow(), nullptr);
}

TEST_F(TableFixture, FullTableAndActiveImages) {
    CWindowEx* hi = table->CreateWindowEx(L"Window_Hi");
    CWindowEx* a = table->CreateWindowEx(L"Window_A");
    // The first argument becomes active and the second gives it up. The flag changes only for a
    // window whose layout names an active image, which Window_Hi does and Window_A does not.
    EXPECT_TRUE(table->SetActiveWindow(hi, a));
    EXPECT_EQ(hi->GetActiveFlag(), 1);
    EXPECT_EQ(a->GetActiveFlag(), 0);  // no active image: unchanged
    EXPECT_TRUE(table->SetActiveWindow(a, hi));
    EXPECT_EQ(hi->GetActiveFlag(), 0);
    EXPECT_FALSE(table->SetActiveWindow(nullptr, nullptr));
    // Two slots are taken, so the loop starts at 2 and fills the rest. A section name that the
    // layout lacks still gives a window, which makes this a cheap way to fill the table. After
    // that even a valid section gets null.
    for (int i = 2; i < kx::kWindowTableSlots; ++i) ASSERT_NE(table->CreateWindowEx(L"Missing"), nullptr);
    EXPECT_EQ(table->CreateWindowEx(L"Window_A"), nullptr);
    EXPECT_FALSE(table->SetAllWindowsValue(1, 2));
}

}  // namespace
