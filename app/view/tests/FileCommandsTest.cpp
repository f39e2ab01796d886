// The view's file commands against the program's own services: a recording of the simulated
// logger replayed as a file unit in a tab of its own, the analysis export of that tab written and
// read back, refusals that claim no slot, the dialogs reached through the file windows (recorded
// here), the folders and the workspace archive's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/tests/ViewRig.h"
#include "connections/BackgroundWorker.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/CompressFile.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/convert/DlgConvert.h"
#include "pages/PageHost.h"
#include "platform/DialogControls.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// The file windows as a test answers them; every call recorded.
class CScriptedFileWindows : public IFileWindows {
public:
    CScriptedFileWindows() { SetFileWindows(this); }
    ~CScriptedFileWindows() override { SetFileWindows(nullptr); }
    CScriptedFileWindows(const CScriptedFileWindows&) = delete;
    CScriptedFileWindows& operator=(const CScriptedFileWindows&) = delete;

    bool BrowseOpen(std::wstring& path, const std::wstring& filter) override {
        calls.push_back(L"BrowseOpen " + filter);
        path = openAnswer;
        return !openAnswer.empty();
    }
    bool BrowseOpenMany(std::vector<std::wstring>&, const std::wstring&) override { return false; }
    bool BrowseSave(std::wstring& path, const std::wstring& extension, const std::wstring&) override {
        calls.push_back(L"BrowseSave " + path + L" " + extension);
        path = saveAnswer;
        return !saveAnswer.empty();
    }
    bool BrowseFolder(std::wstring&) override { return false; }
    bool ShowFolder(const std::wstring& folder) override {
        calls.push_back(L"ShowFolder " + folder);
        return true;
    }
    std::wstring LastUsedFolder() override { return lastUsed; }
    bool RunArchiver(const std::wstring& command) override {
        calls.push_back(L"RunArchiver " + command);
        return onArchiver ? onArchiver(command) : true;
    }
    bool AddToArchive(const std::wstring& settings, const std::wstring& folder, const std::wstring& name,
                      const std::wstring& extension) override {
        calls.push_back(L"AddToArchive " + settings + L"|" + folder + L"|" + name + L"|" + extension);
        // The archiver writes the archive where it was asked to (a fault writes nothing).
        if (!archiveWrites) return false;
        std::ofstream(ToFsPath(folder + name + L"." + extension), std::ios::binary) << "archive";
        return true;
    }
    int RunConvertDialog(const ConvertDialogRequest& request) override {
        convert = request;
        calls.push_back(L"RunConvertDialog " + std::to_wstring(request.mode));
        if (onConvert) onConvert(request);
        return 2;
    }
    int RunCsvConfigDialog(AppSettingsRecord* record) override {
        calls.push_back(record ? L"RunCsvConfigDialog record" : L"RunCsvConfigDialog none");
        return 1;
    }
    int RunFileMenuDialog(CSlaveCommand*, int variant, std::wstring& result) override {
        calls.push_back(L"RunFileMenuDialog " + std::to_wstring(variant));
        result = loggerFileAnswer;
        return loggerFileAnswer.empty() ? 2 : 1;
    }
    bool Called(const std::wstring& prefix) const {
        for (const std::wstring& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    std::wstring openAnswer, saveAnswer, lastUsed, loggerFileAnswer;
    bool archiveWrites = true;
    std::function<bool(const std::wstring& command)> onArchiver;  // the extraction, when set
    ConvertDialogRequest convert;
    std::function<void(const ConvertDialogRequest&)> onConvert;  // the dialog's run (modal)
    std::vector<std::wstring> calls;
};

// A view with a recording of the simulated logger in its temp folder.
struct ReplayRig {
    ReplayRig() {
        path = rig.folder.File("Run 1.QZV").wstring();
        EXPECT_EQ(demo::MakeDemoRecording(path, 1200), L"");
        rig.Start();
    }
    CTessaviewView& View() { return rig.View(); }
    CMasterTable& Table() { return *rig.View().GetMasterTable(); }
    CViewRig rig;
    CScriptedFileWindows windows;
    std::wstring path;
};

TEST(FileCommands, ARecordedFileOpensAsAFileUnitInItsOwnTabAndReplays) {
    ReplayRig r;
    const int freeBefore = r.Table().FindFreeSlot();
    ASSERT_EQ(ReviewDataFile(r.View(), r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(slot, freeBefore);
    EXPECT_EQ(r.Table().GetSlot(slot).IF, kIfFile);
    EXPECT_EQ(r.Table().GetSlotStatus(slot), 7);
    CSlaveTable* window = r.View().GetSlaveTable(slot);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunPcFileReplay);
    ASSERT_NE(window->GetSettingParam(), nullptr);
    EXPECT_EQ(window->GetSettingParam()->GetRecord()->counts, 1200);
    // Its own tab, selected in the active window, showing the file's four channels.
    CTabEx* tab = r.View().FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(r.View().GetTab(r.View().GetActiveWindowIndex(),
                              r.View().GetSelectedTabIndex(r.View().GetActiveWindowIndex())),
              tab);
    EXPECT_GE(tab->GetChannelCount(), demo::kDemoChannels);
    EXPECT_EQ(r.rig.startup->Hub().GetRecentFile(0), r.path);
    EXPECT_TRUE(r.rig.platform->Boxes().empty());
    // The unit reads the file's records back as they were recorded (what its tab draws).
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->FindRecord(0, 100), 1);
    const stDeviceSetting& record = *window->GetSettingParam()->GetRecord();
    std::vector<int> analog;
    for (int i = 0; i < record.dataOrderEnd; ++i)
        if (record.dataOrder[static_cast<size_t>(i)].kind == kDataAnalog) analog.push_back(i);
    ASSERT_EQ(analog.size(), static_cast<size_t>(demo::kDemoChannels));
    for (int64_t n : {int64_t{0}, int64_t{377}, int64_t{1199}})
        for (int c = 0; c < demo::kDemoChannels; ++c)
            EXPECT_EQ(main->GetFileInfo(0)->ReadValueAt(n, analog[static_cast<size_t>(c)]),
                      demo::DemoWave(c, n))
                << "record " << n << ", channel " << c;
    // The same file again while it is shown: refused with its message, no second slot.
    EXPECT_EQ(ReviewDataFile(r.View(), r.path, 0, 1), -1);
    EXPECT_EQ(r.Table().FindFileSlot(r.path), slot);
    EXPECT_EQ(r.rig.platform->Boxes().size(), 1u);
    r.rig.Destroy();
}

TEST(FileCommands, AReviewTabsFileIsChangedAfterItsQuestionAndOnlyForAReviewTabOfItsOwnUnit) {
    ReplayRig r;
    CTessaviewView& view = r.View();
    ASSERT_EQ(ReviewDataFile(view, r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    const int window = view.GetActiveWindowIndex();
    const int tab = view.GetSelectedTabIndex(window);
    const std::wstring second = r.rig.folder.File("Run 2.QZV").wstring();
    ASSERT_EQ(demo::MakeDemoRecording(second, 600), L"");
    const auto boxes = [&](int id) {
        const std::vector<std::wstring> all = r.rig.platform->Boxes();
        return std::count(all.begin(), all.end(), view.m_pDataEx->GetText(id));
    };
    const auto records = [&] { return view.GetSlaveTable(slot)->GetSettingParam()->GetRecord()->counts; };
    // Cancel in the question: the tab keeps its file.
    r.rig.platform->answers = {2};
    EXPECT_EQ(view.ChangeFileReview(second, window, tab, 0), 0);
    EXPECT_EQ(boxes(1817), 1);
    EXPECT_EQ(records(), 1200);
    // Refusals before anything is asked: a file that is not there, a tab that is no review tab, a
    // tab without a unit of its own, the automatic connection running.
    EXPECT_EQ(view.ChangeFileReview(r.rig.folder.File("gone.QZV").wstring(), window, tab, 1), 0);
    EXPECT_EQ(boxes(1148), 1);
    CTabEx* review = view.GetTab(window, tab);
    review->SetTabType(1);
    EXPECT_EQ(view.ChangeFileReview(second, window, tab, 1), 0);
    EXPECT_EQ(boxes(1733), 1);
    review->SetTabType(kTabTypeFile);
    const int empty = view.GetTabWindows()->AddTabChecked(window, kTabTypeFile, 1);
    ASSERT_GE(empty, 0);
    EXPECT_EQ(view.ChangeFileReview(second, window, empty, 1), 0);
    EXPECT_EQ(boxes(1148), 2);
    view.GetTabWindows()->GetWindow(window)->RemoveTab(empty);
    view.m_bAutoConnecting = 1;
    EXPECT_EQ(view.ChangeFileReview(second, window, tab, 1), 0);
    EXPECT_EQ(boxes(1148), 3);
    view.m_bAutoConnecting = 0;
    EXPECT_EQ(records(), 1200);
    // A data file dropped with SHIFT held on the multi-window screen takes the place of the
    // window's file, after the question; a list dropped so is refused.
    r.rig.platform->shiftDown = true;
    view.GetTabWindows()->SetActiveWindow(window);
    view.GetTabWindows()->GetWindow(window)->SelectTab(tab);
    view.OpenPassedFile(3, r.rig.folder.File("Run.DSA").wstring());
    EXPECT_EQ(boxes(1148), 4);
    view.OpenPassedFile(3, second);
    r.rig.platform->shiftDown = false;
    EXPECT_EQ(boxes(1817), 2);
    EXPECT_EQ(records(), 600);
    EXPECT_EQ(view.m_bReviewFileChanging, 0);
    EXPECT_EQ(view.FindTabOfSlot(slot), view.GetTab(window, tab));
    r.rig.Destroy();
}

TEST(FileCommands, ADualSamplingListOpensTheBlockFileItNamesInItsFolder) {
    ReplayRig r;
    auto writeList = [&](const char* name, const std::string& file) {
        const std::filesystem::path list = r.rig.folder.File(name);
        std::ofstream(list, std::ios::binary) << "$Common\r\nModel=Kelmar\r\n$Current\r\nFile=" << file
                                              << "\r\nCount=1200\r\n$Event\r\n$DsaEnd\r\n";
        return list.wstring();
    };
    // A name that would leave the list's folder is not followed: refused, no slot claimed.
    const int freeBefore = r.Table().FindFreeSlot();
    EXPECT_EQ(ReviewDataFile(r.View(), writeList("Away.DSA", "..\\Run 1.QZV"), 1, 1), -1);
    EXPECT_EQ(r.Table().FindFreeSlot(), freeBefore);
    EXPECT_LT(r.Table().FindFileSlot(r.path), 0);

    const std::wstring list = writeList("Run.DSA", "Run 1.QZV");
    ASSERT_EQ(ReviewDataFile(r.View(), list, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(r.View().GetSlaveTable(slot)->GetSettingParam()->GetRecord()->counts, 1200);
    EXPECT_NE(r.View().FindTabOfSlot(slot), nullptr);
    EXPECT_EQ(r.rig.startup->Hub().GetRecentFile(0), list) << "the list is what the user opened";
    r.rig.Destroy();
}

TEST(FileCommands, AFileThatIsNotADataFileIsRefusedWithoutClaimingASlotOrTab) {
    ReplayRig r;
    const std::wstring broken = r.rig.folder.File("broken.QZV").wstring();
    {
        std::ofstream out(std::filesystem::path(broken), std::ios::binary);
        out << "not a data file";
    }
    const std::wstring missing = r.rig.folder.File("gone.QZV").wstring();
    const int freeBefore = r.Table().FindFreeSlot();
    for (const std::wstring& path : {broken, missing}) {
        EXPECT_EQ(ReviewDataFile(r.View(), path, 1, 1), -1);
        EXPECT_EQ(r.Table().FindFileSlot(path), -1);
    }
    EXPECT_EQ(r.Table().FindFreeSlot(), freeBefore);
    EXPECT_EQ(r.View().GetTabCount(-1), 0);
    const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find(missing), std::wstring::npos);  // the missing file is named
    EXPECT_EQ(r.View().m_nModalState.load(), 0);
    r.rig.Destroy();
}

TEST(FileCommands, TheFileMenuPicksTheFileInTheOpenDialogAndACancelClaimsNothing) {
    ReplayRig r;
    IMenuHost& menu = r.View().Ports().MenuHost();
    // Cancelled: nothing opened, nothing said.
    menu.ReviewFile(L"", 0, 1);
    EXPECT_TRUE(r.windows.Called(L"BrowseOpen QZV CSV DSA Files"));
    EXPECT_EQ(r.Table().FindFileSlot(r.path), -1);
    EXPECT_TRUE(r.rig.platform->Boxes().empty());
    r.windows.openAnswer = r.path;
    ASSERT_EQ(menu.ReviewFile(L"", 0, 1), 1);
    EXPECT_GE(r.Table().FindFileSlot(r.path), 0);
    r.rig.Destroy();
}

TEST(FileCommands, TheAnalysisExportOfAReplayTabWritesItsChannelsBetweenTheCursors) {
    ReplayRig r;
    ASSERT_EQ(ReviewDataFile(r.View(), r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    CTabEx* tab = r.View().FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    tab->SetCursorA(100, 0);
    tab->SetCursorB(600, 0);
    // Cancelled save: nothing written.
    EXPECT_EQ(RunCsvOutput(r.View()), 0);
    const std::wstring out = r.rig.folder.File("export.CSV").wstring();
    r.windows.saveAnswer = out;
    ASSERT_EQ(RunCsvOutput(r.View()), 1);
    EXPECT_TRUE(r.windows.Called(L"BrowseSave CSVExport CSV"));
    stAnalysisCsv read;
    ASSERT_TRUE(ReadAnalysisCsv(out, ',', read));
    ASSERT_FALSE(read.version.empty());
    EXPECT_EQ(read.cursors.size(), 3u);  // A, B and B-A
    ASSERT_GE(read.channels.size(), static_cast<size_t>(demo::kDemoChannels));
    for (const std::vector<std::string>& row : read.channels) {
        // Eight setting fields and the values A .. unit.
        ASSERT_GE(row.size(), 17u);
        EXPECT_FALSE(row[0].empty());
        EXPECT_NE(row[11], "");  // maximum
    }
    EXPECT_EQ(r.rig.startup->Hub().GetRecentFile(0), out);
    r.rig.Destroy();
}

TEST(FileCommands, DialogsAndFoldersGoThroughTheFileWindows) {
    ReplayRig r;
    IMenuHost& menu = r.View().Ports().MenuHost();
    menu.RunDialog(MenuDialog::CsvConfig, 0);
    EXPECT_TRUE(r.windows.Called(L"RunCsvConfigDialog record"));
    menu.RunDialog(MenuDialog::Convert, 4);
    EXPECT_EQ(r.windows.convert.mode, 4);
    EXPECT_EQ(r.View().m_pDlgConvert, nullptr);  // the request thread is free again
    // The data folder; the last used folder falls back to it while it does not exist.
    r.windows.lastUsed = r.rig.folder.File("not there").wstring();
    menu.OpenFolderOf(0);
    menu.OpenFolderOf(1);
    const std::vector<std::wstring> shown = r.windows.calls;
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 1], L"ShowFolder " + GetDataFolder());
    EXPECT_EQ(shown[shown.size() - 2], L"ShowFolder " + GetDataFolder());
    // The unit's own file: the folder of the replayed file; its conversion starts with it.
    ASSERT_EQ(ReviewDataFile(r.View(), r.path, 1, 1), 1);
    menu.OpenFolderOf(2);
    EXPECT_EQ(r.windows.calls.back(), L"ShowFolder " + GetFolderPart(r.path));
    menu.OpenFileConvert(-1, 0, 0, 0, 0);
    EXPECT_EQ(r.windows.convert.mode, 1);
    ASSERT_EQ(r.windows.convert.files.size(), 1u);
    EXPECT_EQ(r.windows.convert.files[0], r.path);
    EXPECT_GT(r.windows.convert.sourceSamplingIndex, 0);
    // The demonstration without a chosen file starts nothing; the logger's data without a logger
    // asks nothing.
    EXPECT_FALSE(r.View().StartDemo(L""));
    EXPECT_TRUE(r.windows.Called(L"BrowseOpen QZV Files"));
    r.rig.Destroy();
}

// The companion files of split levels 1 to 3 of a data file, in their finished form.
std::vector<std::filesystem::path> CompanionFiles(const std::wstring& path) {
    std::vector<std::filesystem::path> files;
    for (int n = 1; n <= 3; ++n) {
        std::wstring name = path;
        if (!MakeTempQzwName(name, n, 0, 0)) continue;
        ExtensionForKind2(name, 5);
        files.emplace_back(name);
    }
    return files;
}

TEST(FileCommands, CompressingARecordingBuildsItsCompanionFilesAndACancelLeavesNone) {
    ReplayRig r;
    const std::vector<std::filesystem::path> companions = CompanionFiles(r.path);
    ASSERT_EQ(companions.size(), 3u);
    for (const auto& f : companions) std::filesystem::remove(f);
    // Cancelled before it starts: false, nothing left behind, the source untouched.
    const auto sourceSize = std::filesystem::file_size(std::filesystem::path(r.path));
    const std::atomic<int> cancelled{1};
    int state = 0;
    EXPECT_FALSE(CompressFile(r.path, &cancelled, &r.rig.startup->Hub(), {}, {}, &state));
    EXPECT_EQ(state, kCompressFailed);
    for (const auto& f : companions) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(r.path)), sourceSize);
    EXPECT_FALSE(CompressFile(L"", nullptr, nullptr, {}, {}, &state));
    EXPECT_EQ(state, kCompressNoPath);
    // The background worker's converter builds them.
    std::unique_ptr<IBackgroundConverter> converter = r.View().Ports().BackgroundView().CreateConverter();
    ASSERT_NE(converter, nullptr);
    stBackgroundJob job;
    job.path = r.path;
    const std::atomic<int> running{0};
    EXPECT_EQ(converter->Compress(job, running), 1);
    int percent = -1;
    EXPECT_TRUE(CompressFile(r.path, &running, &r.rig.startup->Hub(), [&](int p) { percent = p; }));
    EXPECT_GE(percent, 0);  // the progress was reported
    for (const auto& f : companions) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_GT(std::filesystem::file_size(f), 0u);
    }
    for (const auto& f : companions) std::filesystem::remove(f);
    r.rig.Destroy();
}

TEST(FileCommands, AReplayedFileWithoutSplitFilesGetsThemFromTheBackgroundWorkerAndTakesThemUp) {
    ReplayRig r;
    const std::vector<std::filesystem::path> companions = CompanionFiles(r.path);
    for (const auto& f : companions) std::filesystem::remove(f);
    ASSERT_EQ(ReviewDataFile(r.View(), r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    BackgroundWorker& worker = GetBackgroundWorker();
    ASSERT_GE(worker.FindJob(r.path, slot), 0) << "queued by the replay";
    IBackgroundView& view = r.View().Ports().BackgroundView();
    std::wstring replayed;
    ASSERT_TRUE(view.GetReplayedFile(slot, replayed));
    EXPECT_EQ(replayed, r.path);
    EXPECT_FALSE(view.GetReplayedFile(slot + 1, replayed)) << "no unit there";

    // The worker's pass: the split files built, renamed into their names, taken up by the unit.
    worker.Setup(&view);
    while (worker.NextJob() == 1) {
        const bool ours = worker.GetJobs()[static_cast<size_t>(worker.GetJobCursor())].path == r.path;
        worker.ProcessJob();
        if (ours) break;
    }
    for (const auto& f : companions) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    const std::vector<uint32_t> posted = r.rig.system.PostedMessages();
    EXPECT_NE(std::find(posted.begin(), posted.end(), WM_APP_REDRAW), posted.end());
    r.rig.Pump();  // the worker's status record goes to the view
    // A second replay of a file that has them queues nothing.
    worker.CancelJob(r.path, slot);
    CReviewHostPort host(r.View());
    const size_t jobs = worker.GetJobs().size();
    host.QueueFileMove(slot, r.path);
    EXPECT_EQ(worker.GetJobs().size(), jobs);
    worker.Setup(nullptr);
    for (const auto& f : companions) std::filesystem::remove(f);
    r.rig.Destroy();
}

TEST(FileCommands, TheWorkspaceArchiveNamesAndItsSaveAndLoad) {
    struct Case {
        const wchar_t* chosen;
        const wchar_t* folder;
        const wchar_t* name;
    };
    for (const Case& c : {Case{L"C:\\w\\set.acnd", L"C:\\w\\", L"set"},
                          Case{L"C:\\w\\set.cnd", L"C:\\w\\", L"set.cnd"},
                          Case{L"C:\\w\\set", L"C:\\w\\", L"set"},
                          Case{L"plain.acnd", L"", L"plain"}}) {
        std::wstring folder, name;
        SplitWorkspacePath(c.chosen, folder, name);
        EXPECT_EQ(folder, c.folder) << c.chosen;
        EXPECT_EQ(name, c.name) << c.chosen;
    }
    ReplayRig r;
    IMenuHost& menu = r.View().Ports().MenuHost();
    // Cancel in the question: nothing asked of the archiver.
    r.rig.platform->answers = {2};
    EXPECT_EQ(menu.SaveWorkspace(), 0);
    EXPECT_FALSE(r.windows.Called(L"BrowseSave"));
    const std::wstring kept = r.rig.folder.Path().wstring() + L"\\kept\\";
    ASSERT_TRUE(CreateFolders(kept));
    r.windows.saveAnswer = kept + L"mine.acnd";
    EXPECT_EQ(menu.SaveWorkspace(), 1);
    std::wstring settings = GetIniFolder();
    while (!settings.empty() && (settings.back() == L'\\' || settings.back() == L'/')) settings.pop_back();
    EXPECT_TRUE(r.windows.Called(L"AddToArchive " + settings + L"|" + kept + L"|mine|acnd"));
    r.rig.system.Pump();
    const auto boxes = [&](int id) {
        const std::vector<std::wstring> all = r.rig.platform->Boxes();
        return std::count(all.begin(), all.end(), r.View().m_pDataEx->GetText(id));
    };
    EXPECT_EQ(boxes(1128), 1);
    // An archive the archiver did not write is not reported saved.
    r.windows.archiveWrites = false;
    r.windows.saveAnswer = kept + L"other.acnd";
    EXPECT_EQ(menu.SaveWorkspace(), 0);
    r.rig.system.Pump();
    EXPECT_EQ(boxes(1645), 1);
    EXPECT_EQ(boxes(1128), 1);
    r.rig.Destroy();
}

TEST(FileCommands, AWorkspaceLoadReplacesTheConditionFilesOnlyFromAnArchiveThatReads) {
    ReplayRig r;
    IMenuHost& menu = r.View().Ports().MenuHost();
    std::wstring settings = GetIniFolder();
    while (!settings.empty() && (settings.back() == L'\\' || settings.back() == L'/')) settings.pop_back();
    // The workspace now: the settings file and two condition files.
    const auto write = [](const std::wstring& path, const std::string& text) {
        std::ofstream(ToFsPath(path), std::ios::binary) << text;
    };
    const auto read = [](const std::wstring& path) {
        std::string bytes;
        ReadWholeFile(path, bytes);
        return bytes;
    };
    write(settings + L"\\Device1.cnd", "one");
    write(settings + L"\\Device2.cnd", "two");
    const std::string ini = read(settings + L"\\IniFile.cnd");
    const std::wstring archive = r.rig.folder.Path().wstring() + L"\\bench.acnd";
    write(archive, "damaged");
    r.windows.openAnswer = archive;
    const auto boxes = [&](int id) {
        const std::vector<std::wstring> all = r.rig.platform->Boxes();
        return std::count(all.begin(), all.end(), r.View().m_pDataEx->GetText(id));
    };
    // A damaged archive (the archiver fails) and one without condition files: the current files
    // stay as they were, nothing restarts, and the user is told.
    std::wstring target;
    for (const bool fails : {true, false}) {
        r.windows.onArchiver = [&, fails](const std::wstring& command) {
            const size_t at = command.find(L"-o\"");
            target = command.substr(at + 3, command.size() - at - 4);
            if (!fails) write(target + L"\\readme.txt", "not a condition file");
            return !fails;
        };
        EXPECT_EQ(menu.LoadWorkspace(), 0);
        EXPECT_EQ(read(settings + L"\\Device1.cnd"), "one");
        EXPECT_EQ(read(settings + L"\\Device2.cnd"), "two");
        EXPECT_EQ(read(settings + L"\\IniFile.cnd"), ini);
        EXPECT_FALSE(r.rig.trace.Has("CloseMainWindow"));
        EXPECT_FALSE(Exists(target));  // nothing left of the extraction
    }
    EXPECT_EQ(boxes(1652), 2);
    EXPECT_TRUE(
        r.windows.Called(L"RunArchiver x -hide -aoa -y \"" + archive + L"\" -o\"" + settings + L"\\"));
    // An archive that reads: its condition files replace the workspace's, the others go, and the
    // program starts again (the settings are not saved over the loaded ones).
    r.windows.onArchiver = [&](const std::wstring& command) {
        const size_t at = command.find(L"-o\"");
        target = command.substr(at + 3, command.size() - at - 4);
        write(target + L"\\IniFile.cnd", "loaded settings");
        write(target + L"\\Device1.cnd", "loaded one");
        return true;
    };
    EXPECT_EQ(menu.LoadWorkspace(), 1);
    EXPECT_EQ(read(settings + L"\\Device1.cnd"), "loaded one");
    EXPECT_EQ(read(settings + L"\\IniFile.cnd"), "loaded settings");
    EXPECT_FALSE(Exists(settings + L"\\Device2.cnd"));
    EXPECT_FALSE(Exists(target));
    EXPECT_TRUE(r.rig.trace.Has("CloseMainWindow"));
    EXPECT_EQ(r.View().m_strRestartArgs, L"/restart");
    EXPECT_EQ(r.View().m_bNoSaveOnExit, 1);
    r.rig.Destroy();
}

// ---- conversion of a file in a logger's memory

// The conversion dialog's form as its window runs it: the unit jobs prepared, their file asked
// for while the view's messages go on, then Execute, until the jobs are done.
struct ConvertDialogRun : IConvertDialogHost {
    bool BrowseFiles(std::vector<std::wstring>&) override { return false; }
    bool BrowseForFolder(std::wstring&) override { return false; }
    std::vector<std::wstring> ListFolderFiles(const std::wstring&) override { return {}; }
    void SetListRows(const std::vector<std::wstring>& names) override { rows = names; }
    std::wstring Text(int32_t) override { return L"t"; }
    void OnJobFinished(int, bool ok, const std::wstring& result) override {
        std::lock_guard<std::mutex> hold(lock);
        (ok ? written : failed).push_back(result);
    }
    std::vector<std::wstring> rows;
    std::mutex lock;
    std::vector<std::wstring> written, failed;
};

TEST(FileCommands, AFileInALoggersMemoryConvertsThroughItsLinkRecordForRecord) {
    ReplayRig r;
    // The logger holds the recording in its memory: header and records as the file has them.
    const std::string file = ReadBytes(r.path);
    std::unique_ptr<CSettingParam, SettingsDeleter> recorded(CreateSettingParamFromFile(r.path, 0));
    ASSERT_TRUE(recorded);
    const size_t headerSize = static_cast<size_t>(recorded->GetRecord()->headerSize);
    const int recordBytes = recorded->GetRecord()->recordBytes;
    constexpr uint32_t kAddress = 0x0A000020;
    CMemoryLogger& logger = r.rig.bus.AddTcp(kAddress);
    logger.Logger()->SetTransferHeader(file.substr(0, headerSize));
    logger.Logger()->SetTransferData(file.substr(headerSize), static_cast<uint32_t>(recordBytes));
    const int slot = r.Table().FindFreeSlot();
    {
        stLoggerDevice& s = r.Table().GetSlot(slot);
        s.IF = kIfLanSearch;
        s.ST = kStAnsweredFirst;
        s.request.address = static_cast<int32_t>(kAddress);
        s.request.port = 8023;
        s.modelId = kModelKelmar;
        s.modelName = L"Kelmar";
        s.channelCount = 20;
    }
    ASSERT_NE(r.rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0), -1);
    r.View().HandleConnectButton(nullptr, slot);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return r.Table().GetSlotStatus(slot) == kStReady;
        },
        60s));
    CTabWindowCtrlEx& tabs = *r.View().GetTabWindows();
    const int window = tabs.FindWindowOfDevice(slot);
    ASSERT_GE(window, 0);
    tabs.SetActiveWindow(window);
    tabs.GetWindow(window)->SelectTab(tabs.FindTabOfDevice(slot, window));

    // The TEDS page's files are chosen in the same drive browser, in its TEDS forms.
    {
        std::wstring teds;
        r.windows.loggerFileAnswer = L"SD1\\PROBE.CSV";
        EXPECT_EQ(r.View().Ports().PageHost().BrowseLoggerFile(slot, IPageHost::kBrowseTedsLoad, teds), 1);
        EXPECT_EQ(teds, L"SD1\\PROBE.CSV");
        EXPECT_TRUE(r.windows.Called(L"RunFileMenuDialog 5"));
    }
    // Conversion of the live logger: its file is chosen on its drive, the job waits for the
    // file's header, then reads the records through the logger's link.
    const std::wstring out = r.rig.folder.File("converted").wstring() + L"\\";
    ASSERT_TRUE(CreateFolders(out));
    r.windows.loggerFileAnswer = L"SD1\\RUN1.QZV";
    ConvertDialogRun run;
    bool waited = false;
    r.windows.onConvert = [&](const ConvertDialogRequest& request) {
        ASSERT_EQ(request.units.size(), 1u);
        EXPECT_EQ(request.units[0].source, L"SD1\\RUN1.QZV");
        EXPECT_EQ(request.targetName.rfind(FormatW(L"Convert_No%d_", slot + 1), 0), 0u);
        CMemoryDialogControls controls;
        for (int id : {kIdConvExecute, kIdConvCancelRun}) controls.AddControl(id, ControlKind::Button);
        for (int id : {kIdConvFolder, kIdConvFileName}) controls.AddControl(id, ControlKind::Edit);
        for (int id : {kIdConvFormat, kIdConvArea, kIdConvShrink, kIdConvCalc})
            controls.AddControl(id, ControlKind::ComboBox);
        for (int id : {kIdConvCalcLabel, kIdConvShrinkLabel, kIdConvStatus})
            controls.AddControl(id, ControlKind::Static);
        CDlgConvert dialog(controls, &run, 1);
        dialog.OnInitDialog(out, request.sourceSamplingIndex);
        dialog.PrepareUnitJobs(request.units, L"memory.QZV");
        waited = request.units[0].waiting;
        ASSERT_TRUE(WaitFor(
            [&] {
                r.rig.Pump();
                stConvertUnit unit = request.units[0];
                const int answer = request.pollUnit(0, unit);
                if (answer != 0) dialog.OnUnitJobReady(0, answer == 1, unit.settings, unit.device);
                return answer != 0;
            },
            60s));
        ASSERT_TRUE(controls.IsEnabled(kIdConvExecute));
        dialog.OnExecute();
        ASSERT_TRUE(WaitFor([&] { return !dialog.Jobs().IsRunning(); }, 120s));
    };
    IMenuHost& menu = r.View().Ports().MenuHost();
    menu.OpenFileConvert(-1, 0, 0, 0, 0);
    EXPECT_TRUE(r.windows.Called(L"RunFileMenuDialog 3"));
    EXPECT_TRUE(waited);
    {
        std::lock_guard<std::mutex> hold(run.lock);
        EXPECT_TRUE(run.failed.empty());
        ASSERT_EQ(run.written, std::vector<std::wstring>{out + L"memory.QZV"});
    }
    // Every record as the logger stores it, under a header that counts them.
    std::unique_ptr<CSettingParam, SettingsDeleter> converted(
        CreateSettingParamFromFile(out + L"memory.QZV", 0));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->GetRecord()->counts, recorded->GetRecord()->counts);
    const std::string bytes = ReadBytes(out + L"memory.QZV");
    EXPECT_TRUE(bytes.substr(static_cast<size_t>(converted->GetRecord()->headerSize)) ==
                file.substr(headerSize));
    const std::vector<std::string> received = logger.Script().Received();
    EXPECT_NE(std::find(received.begin(), received.end(), ":TRANS:OUTP:DATA?"), received.end());
    r.rig.Pump();  // the file command's result record goes to its window before the windows close
    r.rig.Destroy();
}

TEST(FileCommands, TheConnectionSequenceReplaysASavedLoggerFileInItsWindow) {
    ReplayRig r;
    const std::string file = ReadBytes(r.path);
    std::unique_ptr<CSettingParam, SettingsDeleter> recorded(CreateSettingParamFromFile(r.path, 0));
    ASSERT_TRUE(recorded);
    const size_t headerSize = static_cast<size_t>(recorded->GetRecord()->headerSize);
    constexpr uint32_t kAddress = 0x0A000021;
    CMemoryLogger& logger = r.rig.bus.AddTcp(kAddress);
    logger.Logger()->SetTransferHeader(file.substr(0, headerSize));
    logger.Logger()->SetTransferData(file.substr(headerSize),
                                     static_cast<uint32_t>(recorded->GetRecord()->recordBytes));
    const int slot = r.Table().FindFreeSlot();
    {
        stLoggerDevice& s = r.Table().GetSlot(slot);
        s.IF = kIfLanSearch;
        s.ST = kStAnsweredFirst;
        s.request.address = static_cast<int32_t>(kAddress);
        s.request.port = 8023;
        s.modelId = kModelKelmar;
        s.modelName = L"Kelmar";
        s.channelCount = 20;
    }
    ASSERT_NE(r.rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0), -1);
    r.View().HandleConnectButton(nullptr, slot);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return r.Table().GetSlotStatus(slot) == kStReady;
        },
        60s));
    // The last run replayed a file of this logger's drive in the second window.
    {
        AppSettingsRecord& settings = *r.View().m_pDataEx->GetIniFile();
        stDeviceEntry* free = nullptr;
        for (stDeviceEntry& e : settings.Device)
            if (e.KeyCode.empty() && free == nullptr) free = &e;
        ASSERT_NE(free, nullptr);
        stDeviceEntry::Reset(*free);
        free->IF = kIfDeviceFile;
        free->ReplayText = r.Table().GetSlot(slot).identity;
        free->KeyCode = free->ReviewFile = L"SD1\\RUN1.QZV";
        free->MultiWindow = r.View().GetTabWindows()->FindWindowOfDevice(slot) + 1;
    }
    r.View().RunConnectionSequence(3, 0);
    EXPECT_EQ(r.View().m_nConnectState.load(), 9);
    // A unit of its own reads the file through the logger's link (its tab is the logger-file
    // review's, which is not built yet).
    int replay = -1;
    for (int s = 0; s < kSlotCount; ++s)
        if (r.Table().GetSlot(s).IF == kIfDeviceFile) replay = s;
    ASSERT_GE(replay, 0);
    const std::wstring opened = r.Table().GetSlot(replay).path;
    ASSERT_GE(opened.size(), 8u);
    EXPECT_EQ(opened.substr(opened.size() - 8), L"RUN1.QZV");
    EXPECT_EQ(r.Table().GetSlot(replay).sourceIdentity, r.Table().GetSlot(slot).identity);
    EXPECT_NE(r.View().GetSlaveTable(replay), nullptr);
    EXPECT_EQ(r.View().GetActiveWindowIndex(), r.View().GetTabWindows()->FindWindowOfDevice(slot));
    // The file opens into the unit through the logger's link (its result reaches the unit's window).
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            stConvertUnit unit;
            return PollConvertUnit(r.View(), replay, unit) == 1;
        },
        60s));
    // A saved replay whose logger is not connected opens nothing.
    const int units = [&] {
        int n = 0;
        for (int s = 0; s < kSlotCount; ++s) n += r.Table().GetSlot(s).IF == kIfDeviceFile ? 1 : 0;
        return n;
    }();
    for (stDeviceEntry& e : r.View().m_pDataEx->GetIniFile()->Device)
        if (e.IF == kIfDeviceFile) e.ReplayText = L"gone";
    r.View().RunConnectionSequence(3, 0);
    int after = 0;
    for (int s = 0; s < kSlotCount; ++s) after += r.Table().GetSlot(s).IF == kIfDeviceFile ? 1 : 0;
    EXPECT_EQ(after, units);
    r.rig.Pump();
    r.rig.Destroy();
}

TEST(FileCommands, AReplayedFilesChannelListTakesTheValuesAtItsCursorsReadThroughTheUnitsCommands) {
    ReplayRig r;
    CTessaviewView& view = r.View();
    view.RebuildScreen(0, 1016, 800, -1);
    ASSERT_EQ(ReviewDataFile(view, r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    CTabEx* tab = view.FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    view.SetDisplayMode(3, 0);
    ASSERT_NE(view.m_pChList, nullptr);
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(view.GetSlaveTable(slot)->GetTmpFileCtrl(0));
    ASSERT_NE(main, nullptr);
    const int column = tab->GetChannel(0)->tmpFileItem;
    ASSERT_GE(column, 0);
    ChObserverTable& cells = view.m_pChList->Observers();
    // The cursors' records reach the list's cells 0 (A) and 1 (B) once the queued read has run.
    auto readsAt = [&](int64_t a, int64_t b) {
        return WaitFor(
            [&] {
                r.rig.Pump();
                view.OnDraw();
                return cells.GetData(slot, 0) != nullptr && cells.GetData(slot, 1) != nullptr &&
                       cells.GetValue(slot, 0, column, -1) == main->GetFileInfo(0)->ReadValueAt(a, column) &&
                       cells.GetValue(slot, 1, column, -1) == main->GetFileInfo(0)->ReadValueAt(b, column);
            },
            30s);
    };
    tab->SetCursorA(100, 0);
    tab->SetCursorB(377, 0);
    EXPECT_TRUE(readsAt(100, 377));
    // A cursor moved: read again.
    tab->SetCursorA(900, 0);
    EXPECT_TRUE(readsAt(900, 377));
    // The entry of the channel shows the value at the active cursor A.
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            view.OnDraw();
            return !tab->GetChannel(0)->info.aText.empty() && tab->GetChannel(0)->info.aText[0] != L'*';
        },
        30s))
        << WideToUtf8(tab->GetChannel(0)->info.aText);
    // A recorded window drawn again takes its grid phase from the position it shows.
    const int window = view.GetActiveWindowIndex();
    CWindowEx* area = view.m_WindowRecord[static_cast<size_t>(window)].panes[2];
    ASSERT_NE(area, nullptr);
    tab->Screen(0).shown = 333;
    tab->SetScreenRedraw(1, -1);
    view.RequestWindowRedraw(1, window);
    const int64_t axis = view.SampleIndexToTime(0, 333, window, -1, -1);
    ASSERT_GT(axis, 0);
    ASSERT_NE(axis % 40, area->m_wallOffset.x % 40);  // the phase changes with the position
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            view.OnDraw();
            return area->m_wallOffset.x == static_cast<int32_t>(axis % 40);
        },
        10s))
        << area->m_wallOffset.x << " for axis " << axis;
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
