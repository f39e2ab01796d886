// The display windows in the running view, natively: windows added and deleted with their layout
// objects from the shipped layout file, each tab's run mode bound to its drawer's area, and a
// connected simulated logger's live data drawn into its window and composed onto the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/SystemMessages.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFft.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewMenus.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/values/TimeText.h"
#include "menus/ContextController.h"
#include "menus/ControlPanel.h"
#include "menus/MenuHost.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "vocabulary/Codes.h"
#include "waveform/StretchLineEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftWaveDrawEx.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// The processor time of the whole process so far (all its threads), in milliseconds.
double ProcessCpuMs() {
#ifdef _WIN32
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
#else
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

constexpr uint32_t kTraceColour = 0x0000FF;

// Whether the pane lies inside its frame.
bool Inside(const CWindowEx* pane, const CWindowEx* frame) {
    const PointI p = pane->GetLocate();
    const PointI f = frame->GetLocate();
    return p.x >= f.x && p.y >= f.y && p.x + pane->GetWidth() <= f.x + frame->GetWidth() &&
           p.y + pane->GetHeight() <= f.y + frame->GetHeight();
}

// Pixels of the colour in a rectangle of a surface.
int CountColour(const ISurface& s, int left, int top, int width, int height, uint32_t colour) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (s.GetPixel(x, y) == colour) ++count;
    return count;
}

// Pixels of the colour on a window's content surface and its layers.
int CountOnLayers(const CWindowEx& window, uint32_t colour) {
    int count = 0;
    if (const ISurface* content = window.GetContentSurface())
        count += CountColour(*content, 0, 0, content->GetWidth(), content->GetHeight(), colour);
    for (int slot = 0; slot < kWindowLayerSlots; ++slot)
        if (const ISurface* layer = window.GetLayer(slot))
            count += CountColour(*layer, 0, 0, layer->GetWidth(), layer->GetHeight(), colour);
    return count;
}

TEST(DisplayWindows, WindowsAreAddedWithTheirLayoutAndEachTabKindShowsItsDrawersArea) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1016, 800, -1);  // the program's window size reaches the view
    ASSERT_NE(view.GetTabWindows(), nullptr);
    // Four windows: the whole screen, then split right, below and below again (four quarters).
    const int first = view.AddWindow(1);
    ASSERT_EQ(first, 0);
    EXPECT_EQ(view.GetWindowLayoutKind(), 1);
    for (int side : {2, 4}) ASSERT_GE(view.AddWindow(side), 0) << side;
    view.GetTabWindows()->SetActiveWindow(0);
    ASSERT_GE(view.AddWindow(4), 0);
    EXPECT_EQ(view.GetWindowLayoutKind(), 8);
    EXPECT_EQ(view.AddWindow(2), -1);  // no fifth window

    // One tab per window, of each run mode; the display mode shows exactly the area of that mode.
    const int kinds[4] = {kWaveYt, kWaveXy, kWaveFft, kWaveYt};
    for (int w = 0; w < 4; ++w) {
        ASSERT_GE(view.AddTab(w, 1, 1), 0) << w;
        view.GetTab(w, -1)->SetWaveKind(kinds[w]);
    }
    view.SetDisplayMode(3, 0);
    EXPECT_EQ(view.DisplayMode(), 3);
    EXPECT_NE(ViewTestAccess::WindowConnect(view)->GetShowState(), 1);
    const int expectedPane[4] = {kPaneSlotYt, kPaneSlotXy, kPaneSlotFft, kPaneSlotYt};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const WindowRecord& r = view.Record(w);
        ASSERT_EQ(r.created, 1);
        ASSERT_NE(r.mainWindow, nullptr);
        EXPECT_EQ(r.mainWindow->GetShowState(), 1);
        EXPECT_EQ(view.GetWaveDrawer(w), r.panes[static_cast<size_t>(expectedPane[w])]);
        for (int slot : {kPaneSlotXy, kPaneSlotFft, kPaneSlotYt}) {
            const CWindowEx* pane = r.panes[static_cast<size_t>(slot)];
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->GetShowState(), slot == expectedPane[w] ? 1 : 2) << slot;
        }
        EXPECT_TRUE(Inside(view.GetWaveDrawer(w), r.mainWindow))
            << view.GetWaveDrawer(w)->GetLocate().x << "," << view.GetWaveDrawer(w)->GetLocate().y << " "
            << view.GetWaveDrawer(w)->GetWidth() << "x" << view.GetWaveDrawer(w)->GetHeight() << " in "
            << r.mainWindow->GetLocate().x << "," << r.mainWindow->GetLocate().y << " "
            << r.mainWindow->GetWidth() << "x" << r.mainWindow->GetHeight();
        EXPECT_TRUE(Inside(view.GetTimeLineWindow(w), r.mainWindow));
        // The window ids the input code relies on.
        EXPECT_EQ(r.panes[kPaneSlotYt]->GetWindowId(), 3);
        EXPECT_EQ(r.panes[kPaneSlotXy]->GetWindowId(), 11);
        EXPECT_EQ(r.panes[kPaneSlotFft]->GetWindowId(), 12);
        EXPECT_EQ(r.panes[kPaneSlotTimeLine]->GetWindowId(), 7);
        // Each drawer has its layers on its area.
        EXPECT_NE(r.panes[kPaneSlotXy]->GetLayer(view.Drawers().Xy().GetLayerSlot(kXyPenLayer)), nullptr);
        EXPECT_NE(
            r.panes[kPaneSlotFft]->GetLayer(view.Drawers().Fft().GetLayerSlot(w, CFFTWaveDrawEx::kGridLayer)),
            nullptr);
        EXPECT_EQ(view.DrawWindow(w, 1, 0), 1);
    }
    // The menus' seams act on these windows: a tab switched to X-Y shows the X-Y area.
    IMenuHost& menus = view.Ports().MenuHost();
    EXPECT_EQ(menus.ChangeWaveType(kWaveXy, 1, 3, -1), 1);
    EXPECT_EQ(view.GetWaveDrawer(3), view.Record(3).panes[kPaneSlotXy]);
    EXPECT_EQ(view.Record(3).panes[kPaneSlotXy]->GetShowState(), 1);
    EXPECT_EQ(view.Record(3).panes[kPaneSlotYt]->GetShowState(), 2);
    EXPECT_EQ(menus.ChangeWaveType(7, 1, 3, -1), 0);  // not a run mode
    EXPECT_EQ(menus.SetYtHold(0, 1), 1);
    EXPECT_EQ(view.GetTab(0, -1)->hold, 1);
    // The scale strips and the drawers answer the menus' steps now.
    EXPECT_EQ(menus.XyStepRangeSpan(1, 1, 1), 1);
    EXPECT_EQ(menus.XyStepPosition(0, 1, 1), 1);
    EXPECT_EQ(menus.StepSpan(0, 0, 1), 1);
    EXPECT_EQ(menus.StepStretch(0, 0, 4), 1);
    EXPECT_EQ(menus.ResetSpan(), 1);
    EXPECT_EQ(menus.FftStepPosition(2, 10, 0), 1);
    EXPECT_EQ(menus.ClearXyDrawing(1), 1);
    EXPECT_EQ(menus.DrawWindow(0), 1);
    EXPECT_EQ(menus.SetTimeDivAll(0, 0, 1000, 0), 0);  // a live tab keeps the logger's division

    // Back to the connection screen: every display window is hidden, the loggers' screen shown.
    view.SetDisplayMode(2, 0);
    EXPECT_EQ(view.Record(0).mainWindow->GetShowState(), 2);
    EXPECT_EQ(ViewTestAccess::WindowConnect(view)->GetShowState(), 1);
    view.SetDisplayMode(3, 0);

    // A deleted window gives its layout objects back to the window table; its neighbour grows.
    int before = 0;
    for (int slot = 0; slot < kWindowTableSlots; ++slot)
        before += view.WindowTable()->GetWindow(slot) ? 1 : 0;
    EXPECT_EQ(view.DelWindow(3), 1);
    int after = 0;
    for (int slot = 0; slot < kWindowTableSlots; ++slot) after += view.WindowTable()->GetWindow(slot) ? 1 : 0;
    EXPECT_EQ(view.Record(3).mainWindow, nullptr);
    EXPECT_EQ(view.Record(3).created, 0);
    EXPECT_EQ(before - after, 10);  // the frame and the nine panes of the shipped file
    EXPECT_EQ(view.GetWindowLayoutKind(), 4);
    EXPECT_EQ(view.DrawWindow(3, 1, 0), 0);
    // A window left without tabs goes at the next adjustment (WM_APP+0x21).
    ASSERT_EQ(view.DelTab(2, 0, 1), 1);
    rig.Dispatch(WM_APP_ADJUST_WINDOW);
    EXPECT_EQ(view.Record(2).created, 0);
    EXPECT_EQ(view.GetWindowPlacement(2), 0);
    EXPECT_EQ(view.Record(0).created, 1);
    rig.Destroy();
}

// A LAN logger the search has found in a slot, answering from memory.
CMemoryLogger& PlaceDrawnLogger(CViewRig& rig, int slot, uint32_t address) {
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    for (const char* channel : {"1", "2", "5"})
        logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
    PlaceSearchFound(*rig.View().GetMasterTable(), slot, address);
    return logger;
}

TEST(DisplayWindows, AConnectedLoggersLiveDataIsDrawnInItsWindowAndOnTheBackBuffer) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1016, 800, -1);  // the program's window size reaches the view
    CMemoryLogger& logger = PlaceDrawnLogger(rig, 2, 0x0A000040);
    ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 2, 0), -1);
    ASSERT_TRUE(ConnectUntilReady(rig, 2));
    // The logger's tab lives in window 0, whose layout its first tab made.
    CTabEx* tab = view.FindTabOfSlot(2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(view.Record(0).created, 1);
    EXPECT_EQ(view.IsWindowLive(0), 1);
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->SetChannelColour(kTraceColour, i);
    // Connected from the connection screen: that screen stays (more loggers may be connected) and
    // the window shows on the measurement screen.
    EXPECT_EQ(view.DisplayMode(), 2);
    ASSERT_NE(view.Record(0).mainWindow, nullptr);
    EXPECT_EQ(view.Record(0).mainWindow->GetShowState(), 2);
    EXPECT_EQ(view.Record(0).panes[kPaneSlotYt]->GetShowState(), 2);
    view.SetDisplayMode(3, 0);
    EXPECT_EQ(view.Record(0).mainWindow->GetShowState(), 1);
    CWindowEx* area = view.GetWaveDrawer(0);
    ASSERT_EQ(area, view.Record(0).panes[kPaneSlotYt]);
    ASSERT_EQ(area->GetShowState(), 1);
    EXPECT_EQ(CountOnLayers(*area, kTraceColour), 0);

    // The logger streams; frames are composed as the program's window asks for them. Its first
    // traces come after some 5,000 records (200 a frame keeps that within a few dozen frames under
    // load; the wait once ended at the first frame on the pen marks drawn into the content).
    CSlaveTable* window = view.GetSlaveTable(2);
    ASSERT_NE(window, nullptr);
    auto* display = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
    ASSERT_NE(display, nullptr);
    const CSettingParam& live = *window->GetSettingParam();
    int64_t sent = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            logger.Logger()->QueueRecords(StreamRecords(live, sent, 200), 200);
            sent += 200;
            rig.Pump();
            view.OnDraw();
            return CountOnLayers(*area, kTraceColour) > 20;
        },
        60s))
        << "records sent " << sent << " stored " << display->GetDisplayLevel(0)->GetStoredCount() << " drawn "
        << view.Drawers().Yt().GetFrameStats().pointsDrawn << " painted "
        << view.Drawers().Yt().GetFrameStats().channelsPainted << " shown " << tab->GetChannel(0)->displayOn
        << tab->GetChannelCount();
    // The composed back buffer shows the traces inside the Y-T area.
    view.RequestWindowRedraw(1, -1);
    view.OnDraw();
    const PointI at = area->GetLocate();
    EXPECT_GT(
        CountColour(*view.GetViewSurface(), at.x, at.y, area->GetWidth(), area->GetHeight(), kTraceColour),
        20);
    // The scale strips of the shown channels lie over the Y-T area.
    ISurface& back = *view.GetViewSurface();
    back.FillRect(0, 0, 0, 0, 0);
    view.DrawWindowScales();
    const int all = area->GetWidth() * area->GetHeight();
    EXPECT_GT(all - CountColour(back, at.x, at.y, area->GetWidth(), area->GetHeight(), 0), 20);
    // The control panel over the area: the scales and cursors stay behind it, the panel shows whole.
    CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
    ASSERT_NE(panel, nullptr);
    panel->SetShowState(1);
    panel->SetLocate(at.x, at.y);
    view.RequestWindowRedraw(1, -1);
    view.OnDraw();
    const ISurface* front = panel->GetFrontBuffer();
    ASSERT_NE(front, nullptr);
    const PointI shown = panel->GetScreenPos();
    int covered = 0;
    for (int y = 0; y < panel->GetHeight() && shown.y + y < back.GetHeight(); ++y)
        for (int x = 0; x < panel->GetWidth() && shown.x + x < back.GetWidth(); ++x)
            covered += back.GetPixel(shown.x + x, shown.y + y) != front->GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(covered, 0);
    // The same tab as X-Y with the logger's first pen on: the pair's segments are drawn.
    window->GetSettingParam()->GetRecord()->xyPair[0].trace = 2;
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, 0, -1), 1);
    CWindowEx* xy = view.GetWaveDrawer(0);
    ASSERT_EQ(xy, view.Record(0).panes[kPaneSlotXy]);
    EXPECT_EQ(xy->GetShowState(), 1);
    // The pair's axes follow its channels' ranges (about +-3.8 V here): the values start again
    // from 0, inside them, whatever the Y-T part sent.
    int64_t xySent = 0;
    const bool xyDrawn = WaitFor(
        [&] {
            logger.Logger()->QueueRecords(StreamRecords(live, xySent, 50), 50);
            xySent += 50;
            rig.Pump();
            view.OnDraw();
            // The free run draws the growing tail on the live layer.
            const ISurface* pen = xy->GetLayer(view.Drawers().Xy().GetLayerSlot(kXyCursorLayer));
            if (pen == nullptr) return false;
            const auto blank = static_cast<uint32_t>(pen->GetPixel(0, 0));
            const int all = pen->GetWidth() * pen->GetHeight();
            return all - CountColour(*pen, 0, 0, pen->GetWidth(), pen->GetHeight(), blank) > 20;
        },
        60s);
    EXPECT_TRUE(xyDrawn);
    // And as FFT: the coordinator takes the logger's samples from its display ring.
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveFft, 1, 0, -1), 1);
    CWindowEx* fft = view.GetWaveDrawer(0);
    ASSERT_EQ(fft, view.Record(0).panes[kPaneSlotFft]);
    int fftPixels = 0;
    const bool fftDrawn = WaitFor(
        [&] {
            logger.Logger()->QueueRecords(StreamRecords(live, sent, 200), 200);
            sent += 200;
            rig.Pump();
            view.OnDraw();
            const ISurface* curves =
                fft->GetLayer(view.Drawers().Fft().GetLayerSlot(0, CFFTWaveDrawEx::kWaveLayer));
            if (curves == nullptr) return false;
            const auto blank = static_cast<uint32_t>(curves->GetPixel(0, 0));
            fftPixels = curves->GetWidth() * curves->GetHeight() -
                        CountColour(*curves, 0, 0, curves->GetWidth(), curves->GetHeight(), blank);
            return fftPixels > 20;
        },
        30s);
    EXPECT_TRUE(fftDrawn) << fftPixels << " pixels on the curves' layer";
    // Stopped drawing: the area keeps what it showed and takes nothing new.
    view.Ports().MenuHost().SetDrawStopAll(1);
    EXPECT_EQ(view.DrawWindow(0, 1, 0), 1);
    view.Ports().MenuHost().SetDrawStopAll(0);
    rig.Destroy();
}

// The four-window Y-T screen, each window a logger of its own with 16 live channels, at 1920 x
// 1080: the frame time against one plain copy of the same back buffer (figures as test properties;
// the pace the drawing thread asks for is 25 frames a second).
TEST(DisplayWindows, FourLiveWindowsFrameTimeAgainstACopyOfTheBackBuffer) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1920, 1080, -1);
    constexpr int kFirstSlot = 3;
    std::array<CMemoryLogger*, 4> loggers{};
    for (int i = 0; i < 4; ++i) {
        loggers[static_cast<size_t>(i)] =
            &PlaceDrawnLogger(rig, kFirstSlot + i, 0x0A000041 + static_cast<uint32_t>(i));
        for (int channel = 1; channel <= 16; ++channel)
            loggers[static_cast<size_t>(i)]->Logger()->SetValue(":AMP:CH" + std::to_string(channel) + ":INP",
                                                                "DC");
        // One after the other: the rig delivers a connection's status on the connecting thread.
        ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(kFirstSlot + i), 0), -1);
        ASSERT_TRUE(ConnectUntilReady(rig, kFirstSlot + i));
    }
    // Window 0 shows the last logger's tab; three more windows (four quarters) one logger each.
    ASSERT_GE(view.AddWindow(2), 0);
    ASSERT_GE(view.AddWindow(4), 0);
    view.GetTabWindows()->SetActiveWindow(0);
    ASSERT_GE(view.AddWindow(4), 0);
    std::array<const CSettingParam*, 4> settings{};
    for (int w = 0; w < 4; ++w) {
        if (view.GetTab(w, -1) == nullptr) {
            const int index = view.AddTab(w, 1, 1);
            ASSERT_GE(index, 0);
            view.GetTab(w, index)->RebuildChannels(kFirstSlot + w - 1, 1);
        }
        EXPECT_GE(view.GetTab(w, -1)->GetChannelCount(), 16) << w;
        settings[static_cast<size_t>(w)] = view.GetSlaveTable(kFirstSlot + w)->GetSettingParam();
    }
    view.SetDisplayMode(3, 0);
    int64_t sent = 0;
    // The figure is read under Wine. Natively, under the sanitizers, a frame takes half a second and
    // its time says nothing: a few frames check the drawing there.
#ifdef _WIN32
    constexpr int kFrames = 60;
#else
    constexpr int kFrames = 6;
#endif
    constexpr int kRecordsPerFrame = 40;  // 1 ms a record at 25 frames a second
    auto feed = [&] {
        for (int i = 0; i < 4; ++i)
            loggers[static_cast<size_t>(i)]->Logger()->QueueRecords(
                StreamRecords(*settings[static_cast<size_t>(i)], sent, kRecordsPerFrame), kRecordsPerFrame);
        sent += kRecordsPerFrame;
        rig.Pump();
    };
    for (int i = 0; i < 5; ++i) feed(), view.OnDraw();
    std::chrono::steady_clock::duration drawing{};
    const double cpuStart = ProcessCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        feed();
        const auto start = std::chrono::steady_clock::now();
        view.OnDraw();
        drawing += std::chrono::steady_clock::now() - start;
    }
    // The whole process's processor time a frame: the frame, the loggers' links, the records'
    // decoding and the drawing thread.
    const double cpuMs = (ProcessCpuMs() - cpuStart) / kFrames;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count() /
        kFrames;
    // The baseline: one copy of the back buffer, as each frame ends with.
    ISurface* back = view.GetViewSurface();
    std::unique_ptr<ISurface> screen = GetGraphics()->CreateSurface();
    screen->Create(32, back, back->GetWidth(), back->GetHeight(), L"Screen", 0);
    const auto copyStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) back->BitBltTo(screen.get(), 0, 0, 0, 0, 0, 0);
    const auto copying = std::chrono::steady_clock::now() - copyStart;
    const double frameMs = std::chrono::duration<double, std::milli>(drawing).count() / kFrames;
    const double copyMs = std::chrono::duration<double, std::milli>(copying).count() / kFrames;
    RecordProperty("four_window_frame_us", static_cast<int>(frameMs * 1000));
    RecordProperty("back_buffer_copy_us", static_cast<int>(copyMs * 1000));
    RecordProperty("process_cpu_per_frame_us", static_cast<int>(cpuMs * 1000));
    std::cout << "four live windows, 16 channels each: " << frameMs << " ms a frame (" << 1000.0 / frameMs
              << " frames/s); one copy of the back buffer " << copyMs << " ms; the process's processor "
              << cpuMs << " ms a frame of " << wallMs << " ms (feed and frame)\n";
    for (int w = 0; w < 4; ++w) {
        const WindowRecord& r = view.Record(w);
        ASSERT_EQ(r.created, 1) << w;
        EXPECT_EQ(view.IsWindowLive(w), 1) << w;
    }
    rig.Destroy();
}

// A connected logger's tab with the camera function on: a cursor move makes its loader list the
// camera folder (a real one in the test's folder), take the picture of the cursor's time and post
// the change to the view.
TEST(DisplayWindows, ACursorMoveOnALiveTabLoadsTheCameraPictureOfItsTime) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1016, 800, -1);
    PlaceDrawnLogger(rig, 2, 0x0A000060);
    ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 2, 0), -1);
    view.HandleConnectButton(nullptr, 2);
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(2) == kStReady;
        },
        60s));
    CTabEx* tab = view.FindTabOfSlot(2);
    ASSERT_NE(tab, nullptr);
    auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
    ASSERT_NE(parts, nullptr);
    // The logger's clock gives the start; the picture of its minute, named as the camera names it.
    view.GetSettingParamOfSlot(2)->GetRecord()->stopTime =
        static_cast<int64_t>(FileTimeOfFields(stSystemTime{2019, 10, 0, 20, 12, 34, 0, 0}).value);
    const stFileTime start{static_cast<uint64_t>(view.GetSettingParamOfSlot(2)->GetStartTimeEx(0, 1))};
    const stSystemTime t = FieldsOfFileTime(start);
    const std::filesystem::path images = rig.folder.File("Camera");
    std::filesystem::create_directories(images);
    const std::filesystem::path picture =
        images / FormatA("photo_%04d%02d%02d_%02d%02d00.jpg", t.year, t.month, t.day, t.hour, t.minute);
    std::ofstream(picture, std::ios::binary) << "jpg";
    {
        const SettingsWriteScope hold(rig.startup->Hub().LockSettings());
        rig.startup->Hub().GetIniFile()->CameraFunc = 1;
        rig.startup->Hub().GetIniFile()->CameraPath = images.wstring();
    }
    const size_t posts = rig.system.PostedMessages().size();
    view.ListParts().OnCursorColumnChanged(tab->windowIndex, 0);
    ASSERT_TRUE(WaitFor([&] { return parts->GetImageLoads() == 1; }, 30s));
    int64_t key = 0, stamp = 0;
    bool fresh = false;
    parts->GetImage(key, fresh);  // no picture natively (the system's decoder is the program's)
    FileTimeToDecimalStamp(start, stamp);
    EXPECT_EQ(key, stamp);
    ASSERT_TRUE(WaitFor([&] {
        rig.Pump();
        const std::vector<uint32_t> posted = rig.system.PostedMessages();
        return std::count(posted.begin() + static_cast<std::ptrdiff_t>(std::min(posts, posted.size())),
                          posted.end(),
                          WM_APP_TAB_CAMERA_IMAGE) == 1;
    }));
    rig.Destroy();
}

// ---- the FFT settings page, its actions and the peak-filter pad; the X-Y range objects

// A connected logger's tab shown as FFT in window 0, its engine fed from the logger's records.
struct FftRoad {
    CViewRig rig;
    CMemoryLogger* logger = nullptr;
    CTabEx* tab = nullptr;
    CFftEx* engine = nullptr;
    int64_t sent = 0;

    bool Connect() {
        rig.Start();
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, 1016, 800, -1);
        logger = &PlaceDrawnLogger(rig, 2, 0x0A000050);
        if (!RegisterAndConnect(rig, 2)) return false;
        tab = view.FindTabOfSlot(2);
        if (tab == nullptr) return false;
        view.SetDisplayMode(3, 0);
        if (view.Ports().MenuHost().ChangeWaveType(kWaveFft, 1, 0, -1) != 1) return false;
        auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
        engine = parts ? parts->GetFftEngine() : nullptr;
        return engine != nullptr;
    }
    // Streams records and draws until the engine has averaged a pass.
    bool Analyse() {
        const CSettingParam& live = *rig.View().GetSlaveTable(2)->GetSettingParam();
        return WaitFor(
            [&] {
                logger->Logger()->QueueRecords(StreamRecords(live, sent, 200), 200);
                sent += 200;
                rig.Pump();
                rig.View().OnDraw();
                return engine->GetAveragedCount() > 0;
            },
            30s);
    }
    stDeviceEntry* Entry() {
        CTabDeviceManager* manager = rig.View().GetTabDeviceManager();
        const int index = manager ? manager->FindDevice(2) : -1;
        return index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr;
    }
};

TEST(DisplayWindows, TheFftSettingsPageChangesTheTabsEngineAndRestartsItsAnalysis) {
    FftRoad road;
    ASSERT_TRUE(road.Connect());
    CTessaviewView& view = road.rig.View();
    std::optional<FftPagePlan> plan = PrepareFftPage(view);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->context.setting, plan->record.get());  // the page's copy of the tab's record
    EXPECT_EQ(*plan->context.setting, *road.engine->GetSetting());
    EXPECT_TRUE(plan->context.bound);
    EXPECT_EQ(plan->context.slot, 2);
    EXPECT_FALSE(plan->context.channels.empty());
    CMemoryDialogControls controls;
    AddTableControls(controls, CDlgFFTMenu::kControls);
    CDlgFFTMenu page(controls, {}, plan->context, plan->view);
    page.OnInitDialog();

    // A change on the page is in the engine's record at once; its restart empties the averaging.
    ASSERT_TRUE(road.Analyse());
    const int window = road.engine->GetSetting()->window == 1 ? 2 : 1;
    page.SelectData(CDlgFFTMenu::kWindow, window);
    ASSERT_TRUE(page.OnCommand(CDlgFFTMenu::kWindow));
    EXPECT_EQ(road.engine->GetSetting()->window, window);
    EXPECT_GT(road.engine->GetAveragedCount(), 0);
    road.rig.Pump();  // WM_APP+0x37 (1, 0) reaches the view
    EXPECT_EQ(road.engine->GetAveragedCount(), 0);
    EXPECT_TRUE(road.Analyse());  // and the analysis runs on with the new window

    // The peak hold's switch resets the held band only; the averaging goes on.
    auto& band = road.engine->GetWorkData()->output[0].peakMax;
    band.fill(123.0);
    const int averaged = road.engine->GetAveragedCount();
    controls.SetChecked(CDlgFFTMenu::kPeakHold, true);
    ASSERT_TRUE(page.OnCommand(CDlgFFTMenu::kPeakHold));
    road.rig.Pump();
    EXPECT_NE(band[0], 123.0);
    EXPECT_EQ(road.engine->GetAveragedCount(), averaged);

    // OK keeps the record in the logger's saved entry.
    ASSERT_NE(road.Entry(), nullptr);
    page.OnOK();
    road.rig.Pump();
    EXPECT_EQ(road.Entry()->View.Fft.window, window);
    EXPECT_EQ(road.Entry()->View.Fft.peakHold, 1);

    // The trace kinds follow the logger's settings when the view applies the settings.
    road.engine->GetSetting()->trace[0].DbKind() = 0;
    EXPECT_EQ(view.UpdateFftSettings(0, -1), 1);
    EXPECT_EQ(road.engine->GetSetting()->trace[0].DbKind(), 1);
    // The same when a page asks it through its host.
    road.engine->GetSetting()->trace[0].DbKind() = 0;
    view.Ports().PageHost().UpdateFftSettings(0, -1);
    EXPECT_EQ(road.engine->GetSetting()->trace[0].DbKind(), 1);

    // The tab deleted while the page is open: the page's changes go nowhere (no freed record is
    // written) and no restart is asked for.
    ASSERT_EQ(view.DelTab(0, 0, 1), 1);
    ASSERT_EQ(view.FindTabOfSlot(2), nullptr);
    road.rig.Pump();
    const auto actions = [&] {
        const std::vector<uint32_t> posted = road.rig.system.PostedMessages();
        return std::count(posted.begin(), posted.end(), WM_APP_FFT_MENU_ACTION);
    };
    const auto before = actions();
    page.SelectData(CDlgFFTMenu::kWindow, 0);
    EXPECT_TRUE(page.OnCommand(CDlgFFTMenu::kWindow));
    EXPECT_EQ(actions(), before);
    road.rig.Destroy();
}

TEST(DisplayWindows, TheOpenFftPageFollowsTheActiveWindowsTabAndClosesWhenItShowsNoFft) {
    FftRoad road;
    ASSERT_TRUE(road.Connect());
    CTessaviewView& view = road.rig.View();
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int window = windows.FindWindowOfDevice(2);
    const int fftTab = windows.FindTabOfDevice(2, window);
    ASSERT_GE(window, 0);
    void* const page = reinterpret_cast<void*>(0x5A5A);
    view.FftPage().Opened(page);
    auto& sent = road.rig.system.windowMessages;
    // The window shows its FFT tab: the page takes that window's tab (WM_APP+0x38).
    EXPECT_EQ(view.FollowFftPage(window), 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().window, page);
    EXPECT_EQ(sent.back().message, WM_APP_FFT_MENU_RETARGET);
    EXPECT_EQ(sent.back().wParam, static_cast<uintptr_t>(window));
    EXPECT_EQ(sent.back().lParam, fftTab);
    // What the page then takes: that tab's record and the actions on its engine.
    std::optional<FftPagePlan> plan = PrepareFftPage(view, window, fftTab);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(*plan->context.setting, *road.engine->GetSetting());
    EXPECT_GT(plan->view.frequencyOfPoint(1), 0.0);
    EXPECT_DOUBLE_EQ(plan->view.frequencyOfPoint(1), road.engine->FrequencyOfPoint(-1.0, 1));
    // A colour picked on the page reaches the curve without a restart of the analysis.
    plan->context.setting->trace[0].color = {1, 2, 3};
    const size_t posts = road.rig.system.PostedMessages().size();
    plan->view.store();
    EXPECT_EQ(road.engine->GetSetting()->trace[0].color.green, 2);
    EXPECT_EQ(road.rig.system.PostedMessages().size(), posts);
    // A trace's channel changed: the tab takes the logger's channels for the traces again and
    // keeps its current channel.
    CTabEx* tab = view.GetTab(window, fftTab);
    tab->SetCurrentChannel(1, 0);
    plan->view.channelChanged();
    EXPECT_EQ(tab->GetChannelCount(), 4);
    EXPECT_EQ(tab->GetCurrentChannel(), 1);
    // Another tab of the window without an FFT becomes current: the page goes.
    ASSERT_EQ(view.CopyTab(window, fftTab, window, -1, 0), 1);
    const int copy = view.GetTabCount(window) - 1;
    ASSERT_NE(copy, fftTab);
    view.GetTab(window, copy)->SetWaveKind(kWaveYt);
    windows.GetWindow(window)->SelectTab(fftTab);
    if (!view.FftPage().IsOpen()) view.FftPage().Opened(page);  // a copy may have selected itself
    windows.GetWindow(window)->SelectTab(copy);
    EXPECT_FALSE(view.FftPage().IsOpen());
    EXPECT_EQ(sent.back().window, page);
    EXPECT_EQ(sent.back().message, 0x0010u);  // WM_CLOSE
    road.rig.Destroy();
}

TEST(DisplayWindows, ThePeakFilterPadOfTheFftMenuStoresItsValuesInTheTabAndTheSavedEntry) {
    FftRoad road;
    ASSERT_TRUE(road.Connect());
    CTessaviewView& view = road.rig.View();
    EXPECT_EQ(view.Drawers().GetPeakFilter(), nullptr);  // made when the menu first shows it
    ASSERT_EQ(view.Ports().MenuHost().ShowPeakFilter(135, 155, 1), 1);
    CFftPeakFilter* pad = view.Drawers().GetPeakFilter();
    ASSERT_NE(pad, nullptr);
    // The pop-up controller owns it: the same pad for every opening of the menu.
    ASSERT_NE(view.Menus().Controller(), nullptr);
    EXPECT_EQ(view.Menus().Controller()->GetPeakFilterWindow(), pad);
    CWindowEx* window = pad->GetWindow();
    EXPECT_EQ(window->GetShowState(), 1);
    EXPECT_EQ(window->GetLocate().x, 135);
    EXPECT_EQ(window->GetLocate().y, 155);
    // The tab's values on the pad (defaults 2 and 6); the pad's change reaches the tab and the entry.
    EXPECT_EQ(pad->GetValue1(), 2);
    EXPECT_EQ(pad->GetValue2(), 6);
    window->GetButtonSet(window->GetCurrentSetSlot())->SetScrollValue(kFftPadButtonAcross, 5);
    pad->SyncValues(0);
    EXPECT_EQ(road.engine->GetSetting()->peakFilter[0], 5);
    ASSERT_NE(road.Entry(), nullptr);
    EXPECT_EQ(road.Entry()->View.Fft.peakFilter[0], 5);
    // The menu closing hides it; the pad is kept for the next time.
    ASSERT_EQ(view.Ports().MenuHost().ShowPeakFilter(0, 0, 0), 1);
    EXPECT_EQ(window->GetShowState(), 2);
    EXPECT_EQ(view.Drawers().GetPeakFilter(), pad);
    road.rig.Destroy();
}

TEST(DisplayWindows, AnXyWindowGivesItsLoggersChannelsTheirRangeObjects) {
    FftRoad road;
    ASSERT_TRUE(road.Connect());
    CTessaviewView& view = road.rig.View();
    CSettingParam* live = view.GetSlaveTable(2)->GetSettingParam();
    stChannelSetting& first = live->GetRecord()->units[0].channels[0];
    EXPECT_EQ(first.scale, nullptr);
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, 0, -1), 1);
    ASSERT_NE(first.scale, nullptr);
    EXPECT_NE(first.scale->UnitValue(), 0.0);  // the 5 V range's step, not the drawer's fallback
    // Settings read again (no range objects) get theirs at the next X-Y frame.
    first.scale = nullptr;
    view.OnDraw();
    EXPECT_NE(first.scale, nullptr);
    road.rig.Destroy();
}

TEST(DisplayWindows, AnXyWindowsStretchLinesMarkItsPairsFollowItsCurrentChannelAndPanThePlot) {
    FftRoad road;
    ASSERT_TRUE(road.Connect());
    CTessaviewView& view = road.rig.View();
    CSettingParam* live = view.GetSlaveTable(2)->GetSettingParam();
    for (int pair = 0; pair < 2; ++pair) live->GetRecord()->xyPair[pair].trace = 2;
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, 0, -1), 1);
    CStretchLineExCtrl* lines = view.Record(0).stretchLines;
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines, view.Drawers().StretchLines(0));
    CWindowEx* xy = view.Record(0).panes[kPaneSlotXy];
    ASSERT_NE(xy, nullptr);
    view.OnDraw();
    // The running program shows the pair markers: the box of pair 1 in the top margin, in the
    // pair's colour.
    EXPECT_EQ(lines->modeFlag, 0);
    const ISurface* layer = xy->GetLayer(view.Drawers().Xy().GetLayerSlot(kXyStretchLineLayer));
    ASSERT_NE(layer, nullptr);
    const PointI origin = xy->GetClientOrigin();
    const int boxX = origin.x + xy->GetClientSize().cx / 2 - 44;
    const int top = xy->GetMargins()[1];
    const stRgb& rgb = live->GetRecord()->xyPair[0].color;
    const uint32_t colour = static_cast<uint32_t>(rgb.red) | static_cast<uint32_t>(rgb.green) << 8 |
                            static_cast<uint32_t>(rgb.blue) << 16;
    EXPECT_EQ(static_cast<uint32_t>(layer->GetPixel(boxX + 1, top + 1)), colour);
    EXPECT_EQ(static_cast<uint32_t>(layer->GetPixel(boxX + 18 + 1, top + 1)),
              static_cast<uint32_t>(live->GetRecord()->xyPair[1].color.red) |
                  static_cast<uint32_t>(live->GetRecord()->xyPair[1].color.green) << 8 |
                  static_cast<uint32_t>(live->GetRecord()->xyPair[1].color.blue) << 16);
    // An odd channel made current in X-Y is its pair's X channel; the stretch lines take the pair.
    CTabEx* tab = road.tab;
    ASSERT_GE(tab->GetChannelCount(), 4);
    EXPECT_FALSE(view.Ports().TabHost().AllowsOddXySelection(0));
    tab->SetCurrentChannel(3, 0);
    EXPECT_EQ(tab->GetCurrentChannel(), 2);
    EXPECT_EQ(lines->GetCurrentPair(), 2);
    // The view's current-channel message (WM_APP+0x2A) hands the channel to the stretch lines.
    road.rig.Dispatch(WM_APP_WINDOW_REFRESH, 0, 0);
    EXPECT_EQ(lines->GetCurrentPair(), 0);
    EXPECT_EQ(tab->GetCurrentChannel(), 0);
    // A drag inside the plot pans it.
    view.OnDraw();
    const int before = view.Drawers().Xy().GetAxisPosition(0, -1, -1);
    const PointI at = xy->GetLocate();
    const int x = at.x + origin.x + xy->GetClientSize().cx / 2;
    const int y = at.y + origin.y + xy->GetClientSize().cy / 2;
    auto pointer = [](int px, int py) {
        return static_cast<intptr_t>((static_cast<uint32_t>(py) << 16) | static_cast<uint32_t>(px & 0xFFFF));
    };
    road.rig.Dispatch(sys::kWmMouseMove, 0, pointer(x, y));
    view.OnDraw();
    road.rig.Dispatch(sys::kWmLButtonDown, 1, pointer(x, y));
    view.OnDraw();
    EXPECT_EQ(lines->GetDragCode(), 31) << "at " << x << "," << y;
    road.rig.Dispatch(sys::kWmMouseMove, 1, pointer(x + 30, y));
    // The plot follows the pointer by its movement, once (the frames after it see no movement).
    EXPECT_TRUE(WaitFor(
        [&] {
            road.rig.Pump();
            view.OnDraw();
            return view.Drawers().Xy().GetAxisPosition(0, -1, -1) != before;
        },
        10s));
    road.rig.Dispatch(sys::kWmLButtonUp, 0, pointer(x + 30, y));
    view.OnDraw();
    view.OnDraw();
    EXPECT_EQ(view.Drawers().Xy().GetAxisPosition(0, -1, -1), before + 30);
    EXPECT_EQ(lines->GetDragCode(), 0);
    // The channel list's first switch turns the marked pair off in the logger's X-Y settings (its
    // box goes) and on again.
    CButtonEx* buttons = view.Record(0).chListButtons;
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->GetCount(), 1);
    tab->MarkAllChannels(0);
    tab->GetChannel(0)->marked = 1;
    for (int on : {0, 1}) {
        buttons->SetButtonEnable(0, on);
        road.rig.Dispatch(WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(buttons), 0);
        EXPECT_EQ(live->GetRecord()->xyPair[0].trace, on == 1 ? 2 : 1);
        EXPECT_EQ(tab->GetChannel(0)->effective, on);
        view.OnDraw();
        EXPECT_EQ(static_cast<uint32_t>(layer->GetPixel(boxX + 1, top + 1)) == colour, on == 1);
    }
    road.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
