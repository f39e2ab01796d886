// The master table's worker walks the saved entries of the hub's settings record while the UI
// thread saves and loads that record on real files. Each pass of the worker must see the entries
// whole: every one of them, under its own name, never a record half reset by a load or half
// rewritten by a save. Run under ThreadSanitizer it also shows that no byte is read while written.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "connections/MasterTable.h"
#include "connections/tests/ConnectionRig.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "fileheader/SettingsFiles.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

constexpr int kEntries = 12;
constexpr wchar_t kReplayedFile[] = L"C:\\data\\never-there.QZV";

std::wstring EntryName(int i) {
    return L"replayed" + std::to_wstring(i);
}

struct SettingsRaceFixture : ::testing::Test {
    TempFolder documents;
    void SetUp() override {
        std::wstring folder = documents.Path();
        folder.pop_back();
        SetSpecialFolderOverride(kCsidlPersonal, folder);
        SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    }
    void TearDown() override {
        SetSettingsFileFormat(nullptr);
        SetSpecialFolderOverride(kCsidlPersonal, L"");
    }
};

// Replayed-file entries: saved without a settings object, kept while their file is a recent one.
void FillEntries(CDataEx& hub) {
    hub.SetAppDefaults();
    hub.ResetDeviceEntries();
    AppSettingsRecord& r = *hub.GetIniFile();
    r.RecentFiles.Add(kReplayedFile);
    for (int i = 0; i < kEntries; ++i) {
        stDeviceEntry& e = r.Device[static_cast<size_t>(i)];
        e.KeyCode = EntryName(i);
        e.IF = kIfFile;
        e.ST = kStRegisteredFile;
        e.MultiWindow = 1;
        e.ReviewFile = kReplayedFile;
        e.Key = kReplayedFile;
    }
}

int CountNamed(const CDataEx& hub) {
    int named = 0;
    for (const stDeviceEntry& e : hub.GetIniFile()->Device)
        if (!e.KeyCode.empty()) ++named;
    return named;
}

TEST_F(SettingsRaceFixture, TheRestoreWorkerSeesWholeEntriesWhileTheUiThreadSavesAndLoads) {
    TableRig rig;
    FillEntries(rig.hub);
    ASSERT_EQ(rig.hub.SaveSettingsFiles(L"", -1), 1);
    ASSERT_EQ(rig.hub.LoadAllSettings(), 1);
    // A save and a load keep every entry, so each consistent pass counts all of them.
    ASSERT_EQ(CountNamed(rig.hub), kEntries);

    std::atomic<bool> uiDone{false};
    std::atomic<int> passes{0};
    std::thread worker([&] {
        while (!uiDone.load()) {
            rig.table.RestoreDevices(0);
            rig.table.ConnectSavedEntries();
            ++passes;
            std::this_thread::yield();
        }
    });
    ASSERT_TRUE(WaitFor([&] { return passes.load() > 0; }));
    int failed = 0;
    for (int round = 0; round < 20; ++round) {
        if (rig.hub.SaveSettingsFiles(L"", -1) != 1) ++failed;
        if (rig.hub.LoadAllSettings() != 1) ++failed;
    }
    const int passesDuringUi = passes.load();
    uiDone = true;
    worker.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(CountNamed(rig.hub), kEntries);
    EXPECT_GT(passesDuringUi, 1);

    std::set<std::wstring> names;
    for (int i = 0; i < kEntries; ++i) names.insert(EntryName(i));
    const std::wstring counted = L"@@@@ Step0: Number of physical devices confirmed to react=";
    const std::wstring wholeCount = counted + std::to_wstring(kEntries);
    const std::wstring fileLine = L"@@@@ Step0: FILE(";
    const std::wstring fileTail = L") check device response";
    int countLines = 0;
    int torn = 0;
    for (const std::wstring& line : rig.owner.DebugLog()) {
        if (line.starts_with(counted)) {
            ++countLines;
            if (line != wholeCount) ++torn;
        } else if (line.starts_with(fileLine)) {
            const size_t end = line.rfind(fileTail);
            const std::wstring name =
                end == std::wstring::npos ? line : line.substr(fileLine.size(), end - fileLine.size());
            if (!names.contains(name)) ++torn;
        }
    }
    EXPECT_GT(countLines, 1);
    EXPECT_EQ(torn, 0) << "passes saw entries half reset or half rewritten";
    // The connect pass let go of every entry it could not open, and only of saved ones.
    for (int index : rig.owner.clearedEntries) EXPECT_LT(index, kEntries);
}

}  // namespace
}  // namespace kx::test
