#pragma once
// The display windows' rigs of the view's tests: a replayed recording in its own tab on the
// multi-window screen (the demonstration recording appended to itself for long screens), and a
// connected simulated logger streaming into a live tab; pointer events at view points.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/demo/DemoRecording.h"
#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "datafiles/DataFileCtrlEx.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx::test {

using namespace std::chrono_literals;

// A view point over a button of a set: the first point of the set's window where the set finds it.
inline bool FindButtonPoint(CDataEx& hub, CButtonEx& set, int button, int& x, int& y) {
    const CWindowEx* w = set.GetWindow();
    if (w == nullptr) return false;
    const PointI at = w->GetScreenPos();
    const kx::stIntPoint kept = hub.m_ptMouse;
    for (int j = 0; j < w->GetHeight(); j += 2)
        for (int i = 0; i < w->GetWidth(); i += 2) {
            hub.m_ptMouse = {at.x + i, at.y + j};
            if (set.FindButtonUnderMouse() == button) {
                x = at.x + i + 1;
                y = at.y + j + 1;
                hub.m_ptMouse = kept;
                return true;
            }
        }
    hub.m_ptMouse = kept;
    return false;
}

// The demonstration recording at path, appended to itself `doublings` times (copy: a scratch file);
// its record count.
inline int64_t MakeLongRecording(const std::wstring& path, const std::wstring& copy, int doublings) {
    EXPECT_EQ(demo::MakeDemoRecording(path, demo::kDemoRecords), L"");
    int64_t records = demo::kDemoRecords;
    for (int i = 0; i < doublings; ++i) {
        // mingw's copy_file throws on an existing target even when asked to overwrite it.
        std::error_code gone;
        std::filesystem::remove(copy, gone);
        std::filesystem::copy_file(path, copy);
        std::unique_ptr<CSettingParam, SettingsDeleter> target(CreateSettingParamFromFile(path, 0));
        std::unique_ptr<CSettingParam, SettingsDeleter> source(CreateSettingParamFromFile(copy, 0));
        CDataFileCtrlEx pair;
        EXPECT_EQ(pair.AppendRecords(path, copy, target.get(), source.get(), nullptr, nullptr, records), 1);
        records *= 2;
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(target.get()));
        EXPECT_TRUE(header->UpdateCountAndTrigger(path, target.get(), records, 0));
    }
    return records;
}

// A view showing a recording of the simulated logger replayed in its own tab on the multi-window
// screen.
struct ScreenRig {
    // doublings: the demonstration recording appended to itself that many times.
    explicit ScreenRig(int doublings) {
        path = rig.folder.File("Screens.QZV").wstring();
        records = MakeLongRecording(path, rig.folder.File("Copy.QZV").wstring(), doublings);
        rig.Start();
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, 1016, 800, -1);
        EXPECT_EQ(view.FileCommands().ReviewDataFile(path, 1, 1), 1);
        slot = view.GetMasterTable()->FindFileSlot(path);
        tab = slot >= 0 ? view.FindTabOfSlot(slot) : nullptr;
        view.SetDisplayMode(3, 0);
        window = view.GetActiveWindowIndex();
        // Nothing from before the test's own requests: the replay's first screen read has ended.
        Settle();
    }
    CTessaviewView& View() { return rig.View(); }
    CTmpFileCtrlEx* Main() {
        CSlaveTable* unit = View().GetSlaveTable(slot);
        return unit ? dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0)) : nullptr;
    }
    // The records the wave screen's display ring holds.
    int64_t RingRecords() {
        CTmpFileCtrlEx* main = Main();
        const CTmpFileEx* level = main ? main->GetDisplayLevel(0) : nullptr;
        return level ? level->GetStoredCount() : -1;
    }
    CCursorDrawExCtrl* Cursors() { return View().Record(window).cursors; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.Pump();
            View().OnDraw();
        }
    }
    // Frames until the screen's read has ended.
    bool ReadEnds(std::chrono::milliseconds limit = 60s) {
        const bool ended = WaitFor(
            [&] {
                Frames(1);
                return !View().IsScreenReadActive(tab, 0);
            },
            limit);
        if (!ended) {
            const kx::ScreenRead& read = View().ScreenState(*tab).reads[0];
            ADD_FAILURE() << "read: active " << read.active << " in flight " << read.inFlight << " cancelled "
                          << read.cancelled << " restart " << read.restart << " next " << read.next << " of "
                          << read.blocks << " answered " << read.answered << " answers " << Answers();
        }
        return ended;
    }
    // Frames until every read is answered and its records handed back.
    void Settle() {
        WaitFor(
            [&] {
                Frames(1);
                return tab == nullptr ||
                       (!View().IsScreenReadActive(tab, 0) && !View().IsScreenReadActive(tab, 1));
            },
            60s);
        Frames(3);
    }
    void Finish() {
        Settle();
        rig.Destroy();
    }
    size_t Answers() {
        const std::vector<uint32_t> posted = rig.system.PostedMessages();
        return static_cast<size_t>(std::count(posted.begin(), posted.end(), WM_APP_FILE_READ_RESULT));
    }

    CViewRig rig;
    std::wstring path;
    int64_t records = 0;
    int slot = -1;
    int window = 0;
    CTabEx* tab = nullptr;
};

// A connected LAN logger of the simulated Kelmar model streaming from memory, its live tab in
// window 0 of the multi-window screen.
struct LiveRig : LiveLoggerRig<5> {
    // A pointer message through the view's map, then what it posted.
    void Pointer(uint32_t message, uintptr_t keys, int x, int y) {
        rig.Dispatch(message, keys, PointerAt(x, y));
        rig.Pump();
    }
};

}  // namespace kx::test
