// How fast a control-panel menu opens with twenty connected loggers: a press on the panel's Option
// button through the view's pointer entry, then frames until the menu's rows are on the back
// buffer. The figures are test properties (the whole-program test measures the same click under
// Wine); what is checked: the frame shows the menu, a closed menu leaves nothing behind, a menu's
// open asks no display window to draw again and reads no layout file after the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/view/ViewMenus.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "menus/AbsContext.h"
#include "menus/ControlPanel.h"
#include "menus/PopupMenu.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/MemoryGraphics.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kSpeedFirstAddress = 0x0A000100;
constexpr int kSpeedLoggers = 20;
constexpr int kOptionButton = 6;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The view on the measurement screen with `count` LAN loggers connected from memory.
struct SpeedRig {
    explicit SpeedRig(int count) {
        rig.Start();
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, 1016, 800, -1);
        for (int slot = 0; slot < count; ++slot) {
            const uint32_t address = kSpeedFirstAddress + static_cast<uint32_t>(slot);
            CMemoryLogger& logger = rig.bus.AddTcp(address);
            logger.Logger()->SetArmOnReady(true);
            logger.Logger()->SetValue(":SYNC:MAS", "YES");
            PlaceSearchFound(*view.GetMasterTable(), slot, address);
        }
        for (int slot = 0; slot < count; ++slot)
            if (!RegisterAndConnect(rig, slot)) return;
        view.SetDisplayMode(3, 0);
        Frame();
        connected = true;
    }
    void Frame() {
        rig.Pump();
        rig.View().OnDraw();
    }
    // The Option button's middle in view points.
    bool OptionButtonAt(int& x, int& y) {
        CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
        CButtonEx* set = panel ? panel->GetButtonSet(panel->GetCurrentSetSlot()) : nullptr;
        const CButtonExItem* b = set ? set->GetRecord(kOptionButton) : nullptr;
        if (b == nullptr) return false;
        const PointI origin = panel->GetScreenPos();
        x = origin.x + b->x + b->width / 2;
        y = origin.y + b->y + b->height / 2;
        return true;
    }
    std::vector<int64_t> Pixels() {
        const ISurface* back = rig.View().GetViewSurface();
        if (const auto* memory = dynamic_cast<const CMemorySurface*>(back)) return memory->PixelValues();
        std::vector<int64_t> pixels;
        for (int y = 0; y < back->GetHeight(); ++y)
            for (int x = 0; x < back->GetWidth(); ++x) pixels.push_back(back->GetPixel(x, y));
        return pixels;
    }
    // Pixels inside the rectangle, off the control panel, that differ from the earlier picture.
    int ChangedInside(const std::vector<int64_t>& before, const kx::RectI& area) {
        const std::vector<int64_t> now = Pixels();
        const int width = rig.View().GetViewSurface()->GetWidth();
        CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
        const PointI p = panel ? panel->GetScreenPos() : PointI{-1, -1};
        int changed = 0;
        for (int y = std::max(area.top, 0); y < area.bottom; ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, width); ++x) {
                const bool onPanel = panel && x >= p.x && x < p.x + panel->GetWidth() && y >= p.y &&
                                     y < p.y + panel->GetHeight();
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                if (!onPanel && i < before.size() && i < now.size()) changed += before[i] != now[i] ? 1 : 0;
            }
        return changed;
    }
    CWindowEx* Popup() {
        const kx::CPopupMenuRun* run = rig.View().Menus().Run();
        return run && run->Root() ? run->Root()->GetPopupWindow() : nullptr;
    }
    CViewRig rig;
    bool connected = false;
};

struct PressFigures {
    std::vector<double> pressMs;  // the press handled (the menu built and laid out)
    std::vector<double> shownMs;  // press to the end of the first frame with the menu's rows
    int drawnFrames = 0;          // frames whose back buffer showed the menu's rows
    long laterReads = 0;          // layout files read by the second and later opens
    int wholeRedraws = 0;         // presses that asked every display window to be drawn again
    int traces = 0;               // pixels under a closed menu that differ from before its open
};

// `count` presses on the Option button, each menu closed by a right click elsewhere after its
// rows were drawn; where the menu lay the back buffer is as before its open once it closed.
PressFigures MeasurePresses(SpeedRig& r, int count) {
    PressFigures figures;
    int x = 0, y = 0;
    if (!r.OptionButtonAt(x, y)) return figures;
    CTessaviewView& view = r.rig.View();
    ISurface* back = view.GetViewSurface();
    for (int i = 0; i < count; ++i) {
        r.Frame();
        r.Frame();
        const long reads = LayoutFileReads();
        const std::vector<int64_t> before = r.Pixels();
        const Clock::time_point pressed = Clock::now();
        r.rig.Dispatch(sys::kWmLButtonDown, 0, PointerAt(x, y));
        r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x, y));
        figures.pressMs.push_back(MsSince(pressed));
        figures.wholeRedraws += view.Redraws().IsRebuildAsked() ? 1 : 0;
        CWindowEx* popup = r.Popup();
        if (popup == nullptr) break;
        r.Frame();
        figures.shownMs.push_back(MsSince(pressed));
        if (i > 0) figures.laterReads += LayoutFileReads() - reads;
        // The frame shows the menu's own picture where it lies.
        const PointI at = popup->GetScreenPos();
        ISurface* rows = popup->GetFrontBuffer();
        int differing = 0;
        for (int dy = 2; dy < popup->GetHeight(); dy += 5)
            for (int dx = 2; dx < popup->GetWidth(); dx += 5)
                differing += back->GetPixel(at.x + dx, at.y + dy) != rows->GetPixel(dx, dy) ? 1 : 0;
        figures.drawnFrames += differing == 0 ? 1 : 0;
        // Closed by a right click elsewhere: the next frame is the screen of before there (the
        // panel itself may show the pointer on its button).
        const kx::RectI menu{at.x, at.y, at.x + popup->GetWidth(), at.y + popup->GetHeight()};
        r.rig.Dispatch(sys::kWmRButtonDown, 0, PointerAt(x, y - 300));
        r.rig.Dispatch(sys::kWmRButtonUp, 0, PointerAt(x, y - 300));
        if (view.Menus().Run() && view.Menus().Run()->Root()) break;
        r.Frame();
        figures.traces += r.ChangedInside(before, menu);
    }
    return figures;
}

TEST(MenuSpeed, TheOptionMenuOfTwentyConnectedLoggersIsDrawnInTheNextFrameAndLeavesNoTrace) {
    for (int loggers : {0, kSpeedLoggers}) {
        SpeedRig r(loggers);
        ASSERT_TRUE(r.connected) << loggers << " loggers";
        constexpr int kPresses = 8;
        const PressFigures f = MeasurePresses(r, kPresses);
        ASSERT_EQ(f.shownMs.size(), static_cast<size_t>(kPresses)) << loggers << " loggers: no menu";
        EXPECT_EQ(f.drawnFrames, kPresses) << loggers << " loggers: the frame missed the menu's rows";
        EXPECT_EQ(f.traces, 0) << loggers << " loggers: the closed menu left pixels behind";
        EXPECT_EQ(f.wholeRedraws, 0) << loggers << " loggers: opening a menu redraws every window";
        EXPECT_EQ(f.laterReads, 0) << loggers << " loggers: a layout file was read again";
        const std::string name = std::to_string(loggers) + "_loggers";
        RecordProperty("option_first_press_to_drawn_" + name + "_ms",
                       static_cast<int>(f.shownMs.front() + 0.5));
        RecordProperty("option_press_" + name + "_median_ms", static_cast<int>(Median(f.pressMs) + 0.5));
        RecordProperty("option_press_to_drawn_" + name + "_median_ms",
                       static_cast<int>(Median(f.shownMs) + 0.5));
        std::cout << "[figures] " << loggers << " loggers: first press to drawn " << f.shownMs.front()
                  << " ms; press handled median " << Median(f.pressMs) << " ms, press to drawn median "
                  << Median(f.shownMs) << " ms\n";
        r.rig.Destroy();
    }
}

}  // namespace
}  // namespace kx::test
