// A logger's high-speed transfer as the view starts and shows it: the panel's Start/Stop over a
// running transfer, its rows and status in the program's texts, a stop, and a target the PC cannot
// create; through the view's real ports and the simulated logger in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/view/ports/FileCommands.h"
#include "app/view/tests/FileCommandsRig.h"
#include "connections/ConnectionServices.h"
#include "connections/FastTrans.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsLock.h"
#include "menus/MenuHost.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "tests/loggersim/SimFastTrans.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// What the progress window was given: the row codes and whether it was told to show, read back in
// the program's texts. It outlives the window (which goes with its transfer).
struct FastTransDialogLog {
    bool Shown() {
        std::lock_guard<std::mutex> hold(lock);
        return shown;
    }
    bool Got(int code) {
        std::lock_guard<std::mutex> hold(lock);
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    // The row's and the status line's texts of a code.
    std::wstring RowText(int code) { return texts(RowCodeTextIds(code).rowTextId); }
    std::wstring StatusText(int code) { return texts(RowCodeTextIds(code).statusTextId); }
    std::function<std::wstring(int)> texts;
    std::mutex lock;
    std::vector<int> codes;
    bool shown = false;
};

struct CRecordedFastTransDialog : IFastTransDialog {
    explicit CRecordedFastTransDialog(FastTransDialogLog& log) : log(log) {}
    bool ResetList() override { return true; }
    void AddRow(const stFastTransFile&) override {}
    void SetCell(int, int, const std::wstring&) override {}
    void PostProgress(int row, int code) override {
        std::lock_guard<std::mutex> hold(log.lock);
        if (row >= 0 && (code < 0 || code > 99)) log.codes.push_back(code);
    }
    void SetFolderText(const std::wstring&) override {}
    void ResetButtons() override {}
    void Show(bool show) override {
        std::lock_guard<std::mutex> hold(log.lock);
        log.shown = show;
    }
    FastTransDialogLog& log;
};

// A high-speed transfer of one logger file that takes a few seconds (a pause before each of its
// pieces), started as the drive browser starts it, with the recorded progress window.
struct SlowFastTransfer {
    SlowFastTransfer(ReplayRig& r, LoggerWithRecording& l) : r(r), l(l), saved(GetConnectionEnvironment()) {
        sim.Attach(l.logger->Script());
        bytes.resize(16384 * 8 + 77);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        sim.AddFile("\\SD1\\LONG.QZV", bytes);
        {
            const SettingsWriteScope hold(r.rig.startup->Hub().LockSettings());
            r.rig.startup->Hub().GetIniFile()->DebugParam = L"FastTransWait 400";
        }
        ConnectionEnvironment environment = saved;
        CDataEx* hub = r.View().Hub();
        dialog.texts = [hub](int id) { return hub->GetText(id); };
        environment.makeFastTransDialog = [this](void*, std::function<std::wstring(int)>) {
            return std::unique_ptr<IFastTransDialog>(new CRecordedFastTransDialog(dialog));
        };
        SetConnectionEnvironment(environment);
        out = r.rig.folder.File("slow");
        std::filesystem::create_directories(out);
    }
    ~SlowFastTransfer() { SetConnectionEnvironment(saved); }
    bool Start() {
        CLoggerFastTransfer fast(r.View(), l.slot);
        return fast.StartFastTransfer({{L"\\SD1\\LONG.QZV", static_cast<int64_t>(bytes.size())}},
                                      out.wstring());
    }
    CSlaveTable& Window() { return *r.View().GetSlaveTable(l.slot); }
    bool WaitRunning() {
        return WaitFor(
            [&] {
                r.rig.Pump();
                return Window().GetFastTransState() == 2;
            },
            30s);
    }
    bool WaitEnded() {
        return WaitFor(
            [&] {
                r.rig.Pump();
                return Window().GetFastTransState() != 2 && dialog.Got(kRowQueueEnd);
            },
            60s);
    }
    // A box the user was shown, once the posts are delivered.
    bool BoxShown(const std::wstring& box) {
        return WaitFor(
            [&] {
                r.rig.Pump();
                const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
                return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
            },
            30s);
    }
    // The view's help line once its posts are delivered.
    bool HelpLineReads(const std::wstring& text) {
        return WaitFor(
            [&] {
                r.rig.Pump();
                CHelpEx* help = r.View().HelpScreen();
                return help && help->GetTextSet() && help->GetTextSet()->GetText(0, 0) == text;
            },
            30s);
    }
    ReplayRig& r;
    LoggerWithRecording& l;
    ConnectionEnvironment saved;
    CSimFastTrans sim;
    std::string bytes;
    std::filesystem::path out;
    FastTransDialogLog dialog;
};

// While a logger's high-speed transfer runs, the panel's Start/Stop shows its progress window and
// hides it again; a window left shown keeps the transfer's rows after the end until its OK.
TEST(FastTransferView, TheStartStopButtonShowsAndHidesTheProgressWindowOfARunningTransfer) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000050);
    ASSERT_TRUE(l.connected);
    SlowFastTransfer t(r, l);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitRunning());
    EXPECT_FALSE(t.dialog.Shown());
    IMenuHost& menu = r.View().Ports().MenuHost();
    // The button neither stops the transfer nor starts a recording: it only toggles the window.
    for (const bool shown : {true, false, true}) {
        EXPECT_EQ(menu.StartStopRecording(), 0);
        EXPECT_EQ(t.dialog.Shown(), shown);
    }
    EXPECT_EQ(t.Window().GetFastTransState(), 2);
    ASSERT_TRUE(t.WaitEnded());
    std::filesystem::path copied = t.out / "LONG.QZV";
    EXPECT_TRUE(ReadBytes(copied.wstring()) == t.bytes);
    // The row reads done and the queue ended, in words the user reads for a transfer.
    EXPECT_TRUE(t.dialog.Got(kRowDone));
    EXPECT_EQ(t.dialog.RowText(kRowDone), L"Done");
    EXPECT_EQ(t.dialog.StatusText(kRowDone), L"The file was transferred.");
    EXPECT_EQ(t.dialog.StatusText(kRowQueueEnd), L"The transfer has ended.");
    EXPECT_TRUE(t.HelpLineReads(L"The recorded data was copied."));
    // Shown at the end: the transfer and its window stay for the user to read, until OK.
    r.rig.Pump();
    CFastTrans* transfer = t.Window().FindFastTrans();
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(t.dialog.Shown());
    transfer->Port()->Post(WM_APP_FAST_TRANS_OK, 0, 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return t.Window().FindFastTrans() == nullptr;
        },
        30s));
    r.rig.Destroy();
}

// The window's Stop (in the window the panel's Start/Stop showed): the transfer ends stopped, its
// row, the help line and the box say so.
TEST(FastTransferView, AStoppedHighSpeedTransferSaysItWasStopped) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000060);
    ASSERT_TRUE(l.connected);
    SlowFastTransfer t(r, l);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitRunning());
    CFastTrans* transfer = t.Window().FindFastTrans();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(r.View().Ports().MenuHost().StartStopRecording(), 0);
    ASSERT_TRUE(t.dialog.Shown());
    transfer->Port()->Post(WM_APP_HIGH_SPEED_EVENT, 0, 0);  // as the window's Stop posts it
    ASSERT_TRUE(t.WaitEnded());
    EXPECT_TRUE(t.dialog.Got(kRowStopped));
    EXPECT_EQ(t.dialog.RowText(kRowStopped), L"Stopped");
    EXPECT_EQ(t.dialog.StatusText(kRowStopped), L"The transfer was stopped.");
    EXPECT_TRUE(t.HelpLineReads(L"The transfer was stopped."));
    EXPECT_TRUE(t.BoxShown(L"The transfer was stopped."));
    r.rig.Destroy();
}

// A stop of a transfer whose window is hidden: the transfer goes at its end (with its window and
// what was posted to it), and the user still gets the stop's box.
TEST(FastTransferView, AStopOfATransferWhoseWindowIsHiddenStillShowsItsBox) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000064);
    ASSERT_TRUE(l.connected);
    SlowFastTransfer t(r, l);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitRunning());
    CFastTrans* transfer = t.Window().FindFastTrans();
    ASSERT_NE(transfer, nullptr);
    ASSERT_FALSE(t.dialog.Shown());
    transfer->Port()->Post(WM_APP_HIGH_SPEED_EVENT, 0, 0);
    EXPECT_TRUE(t.HelpLineReads(L"The transfer was stopped."));
    EXPECT_TRUE(t.BoxShown(L"The transfer was stopped."));
    EXPECT_EQ(t.Window().FindFastTrans(), nullptr);
    r.rig.Destroy();
}

// The transfer reports its progress with the logger's own tab (type, window, index), and while it
// runs the logger's window shows the animation of the skin's picture strip, centred; after the end
// the window shows its own picture again.
TEST(FastTransferView, ARunningTransferShowsItsAnimationOverTheWindowOfItsLoggersTab) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000068);
    ASSERT_TRUE(l.connected);
    SlowFastTransfer t(r, l);
    CTessaviewView& view = r.View();
    view.SetDisplayMode(3, 0);
    const TabPlace place = view.GetTabWindows()->LocateDevice(l.slot);
    ASSERT_GE(place.first, 0);
    ASSERT_GE(place.second, 0);
    const CTabEx* tab = view.GetTab(place.first, place.second);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.WaitRunning());
    CFastTrans* transfer = t.Window().FindFastTrans();
    ASSERT_NE(transfer, nullptr);
    const LoggerTabPlace reported = transfer->GetTabPlace();
    EXPECT_EQ(reported.type, tab->GetTabType());
    EXPECT_EQ(reported.displayWindow, place.first);
    EXPECT_EQ(reported.tab, place.second);

    // The logger's display (a green line on dark) of the strip's first frame, at the window's centre.
    ISurface* sheet = view.GetSystemSheet();
    ASSERT_NE(sheet, nullptr);
    const CWindowEx* frame = view.Record(place.first).mainWindow;
    ASSERT_NE(frame, nullptr);
    const int x = frame->GetLocate().x + frame->GetWidth() / 2 - 80 + 25;
    const int y = frame->GetLocate().y + frame->GetHeight() / 2 - 56 + 37;
    const int64_t display = sheet->GetPixel(1280 + 25, 592 + 37);
    ASSERT_NE(display, sheet->GetPixel(1280, 592));  // not the sheet's transparent colour
    const auto shown = [&] {
        r.rig.Pump();
        view.RequestWindowRedraw(1, -1);
        view.OnDraw();
        return view.GetViewSurface()->GetPixel(x, y) == display;
    };
    EXPECT_TRUE(WaitFor(shown, 30s));
    ASSERT_TRUE(t.WaitEnded());
    EXPECT_TRUE(WaitFor([&] { return !shown(); }, 30s));
    r.rig.Destroy();
}

// A target the PC cannot create (its folder lies under a file): the user is told so, with the path,
// and the help line names the failure.
TEST(FastTransferView, AHighSpeedTransferWhoseFileCannotBeCreatedSaysSo) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000070);
    ASSERT_TRUE(l.connected);
    SlowFastTransfer t(r, l);
    const std::filesystem::path blocker = r.rig.folder.File("blocker");
    std::ofstream(blocker) << "a file, not a folder";
    t.out = blocker / "inside";
    ASSERT_TRUE(t.Start());
    const std::wstring box = L"The file could not be created on the PC.\n" + (t.out / "LONG.QZV").wstring();
    EXPECT_TRUE(t.BoxShown(box));
    EXPECT_TRUE(t.HelpLineReads(L"Transfer failed ErrorCode = -2"));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return t.Window().GetFastTransState() != 2 && t.Window().FindFastTrans() == nullptr;
        },
        30s));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
