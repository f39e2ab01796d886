// The view's file commands against the program's own services: a recording of the simulated
// logger replayed as a file unit in a tab of its own, the analysis export of that tab written and
// read back, refusals that claim no slot, the dialogs reached through the file windows (recorded
// here), the folders and the workspace archive's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/tests/FileCommandsRig.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "auxdialogs/CameraSnapshots.h"
#include "connections/BackgroundWorker.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/Recording.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/CompressFile.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsLock.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "core/values/TimeText.h"
#include "datafiles/convert/DlgConvert.h"
#include "fileheader/FileHeaderEx.h"
#include "pages/PageHost.h"
#include "platform/DialogControls.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/SimFastTrans.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

TEST(FileCommands, ARecordedFileOpensAsAFileUnitInItsOwnTabAndReplays) {
    ReplayRig r;
    const int freeBefore = r.Table().FindFreeSlot();
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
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
    EXPECT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 0, 1), -1);
    EXPECT_EQ(r.Table().FindFileSlot(r.path), slot);
    EXPECT_EQ(r.rig.platform->Boxes().size(), 1u);
    r.rig.Destroy();
}

TEST(FileCommands, AReviewTabsFileIsChangedAfterItsQuestionAndOnlyForAReviewTabOfItsOwnUnit) {
    ReplayRig r;
    CTessaviewView& view = r.View();
    ASSERT_EQ(view.FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    const int window = view.GetActiveWindowIndex();
    const int tab = view.GetSelectedTabIndex(window);
    const std::wstring second = r.rig.folder.File("Run 2.QZV").wstring();
    ASSERT_EQ(demo::MakeDemoRecording(second, 600), L"");
    const auto boxes = [&](int id) {
        const std::vector<std::wstring> all = r.rig.platform->Boxes();
        return std::count(all.begin(), all.end(), view.Hub()->GetText(id));
    };
    const auto records = [&] { return view.GetSlaveTable(slot)->GetSettingParam()->GetRecord()->counts; };
    // Cancel in the question: the tab keeps its file.
    r.rig.platform->answers = {2};
    EXPECT_EQ(view.ChangeFileReview(second, window, tab, 0), 0);
    EXPECT_EQ(boxes(1817), 1);
    EXPECT_EQ(records(), 1200);
    // Refusals before anything is asked: a file that is not there, a tab that is no review tab, a
    // tab without a unit of its own.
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
    EXPECT_EQ(records(), 1200);
    // A data file dropped with SHIFT held on the multi-window screen takes the place of the
    // window's file, after the question; a list dropped so is refused.
    r.rig.platform->shiftDown = true;
    view.GetTabWindows()->SetActiveWindow(window);
    view.GetTabWindows()->GetWindow(window)->SelectTab(tab);
    view.OpenPassedFile(3, r.rig.folder.File("Run.DSA").wstring());
    EXPECT_EQ(boxes(1148), 3);
    view.OpenPassedFile(3, second);
    r.rig.platform->shiftDown = false;
    EXPECT_EQ(boxes(1817), 2);
    EXPECT_EQ(records(), 600);
    EXPECT_FALSE(view.IsReviewFileChanging());
    EXPECT_EQ(view.FindTabOfSlot(slot), view.GetTab(window, tab));
    r.rig.Destroy();
}

TEST(FileCommands, AReviewTabsFileIsNotChangedWhileAnAutomaticConnectionRuns) {
    ReplayRig r;
    CTessaviewView& view = r.View();
    ASSERT_EQ(view.FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    const int window = view.GetActiveWindowIndex();
    const int tab = view.GetSelectedTabIndex(window);
    const std::wstring second = r.rig.folder.File("Run 2.QZV").wstring();
    ASSERT_EQ(demo::MakeDemoRecording(second, 600), L"");
    // A pass without loggers to wait for runs ten polls of 2 s before it ends on its own.
    view.StartAutoConnect();
    ASSERT_TRUE(view.Connection().IsConnecting());
    EXPECT_EQ(view.ChangeFileReview(second, window, tab, 1), 0);
    const std::vector<std::wstring> all = r.rig.platform->Boxes();
    EXPECT_EQ(std::count(all.begin(), all.end(), view.Hub()->GetText(1148)), 1);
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
    EXPECT_EQ(r.View().FileCommands().ReviewDataFile(writeList("Away.DSA", "..\\Run 1.QZV"), 1, 1), -1);
    EXPECT_EQ(r.Table().FindFreeSlot(), freeBefore);
    EXPECT_LT(r.Table().FindFileSlot(r.path), 0);

    const std::wstring list = writeList("Run.DSA", "Run 1.QZV");
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(list, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(r.View().GetSlaveTable(slot)->GetSettingParam()->GetRecord()->counts, 1200);
    EXPECT_NE(r.View().FindTabOfSlot(slot), nullptr);
    EXPECT_EQ(r.rig.startup->Hub().GetRecentFile(0), list) << "the list is what the user opened";
    r.rig.Destroy();
}

TEST(FileCommands, TheConversionDialogsFilesGoToTheViewInADataBlock) {
    ReplayRig r;
    CTessaviewView& view = r.View();
    // Results (job -1): the view asks, then opens each one; the block is freed.
    r.rig.trace.Clear();
    const size_t boxes = r.rig.platform->Boxes().size();
    ASSERT_TRUE(view.FileCommands().HandOverConvertedFiles({r.path}, -1));
    EXPECT_EQ(view.DataBlocks().Count(), 1);
    r.rig.Pump();
    ASSERT_EQ(r.rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(r.rig.platform->Boxes().back(), r.rig.startup->Hub().GetText(1173));
    const int slot = r.Table().FindFileSlot(r.path);
    EXPECT_GE(slot, 0);  // opened for review
    EXPECT_NE(view.FindTabOfSlot(slot), nullptr);
    EXPECT_EQ(view.DataBlocks().Count(), 0);
    // Files shown together (job 0): opened without a question.
    const std::wstring other = r.rig.folder.File("Run 2.QZV").wstring();
    ASSERT_EQ(demo::MakeDemoRecording(other, 600), L"");
    ASSERT_TRUE(view.FileCommands().HandOverConvertedFiles({other}, 0));
    r.rig.Pump();
    EXPECT_EQ(r.rig.platform->Boxes().size(), boxes + 1);
    EXPECT_GE(r.Table().FindFileSlot(other), 0);
    // With every block in use nothing is handed over.
    std::vector<int> taken;
    for (int block; (block = view.DataBlocks().Alloc()) >= 0;) taken.push_back(block);
    EXPECT_FALSE(view.FileCommands().HandOverConvertedFiles({r.path}, -1));
    for (int block : taken) view.DataBlocks().Free(block);
    EXPECT_FALSE(view.FileCommands().HandOverConvertedFiles({}, -1));
    r.rig.Destroy();
}

// The companion files of split levels 1 to 3 of a data file, in their finished form.
// The compression's files of a data file in the Comp folder: as written (".DAT"), or renamed
// into their final names (".QZW").
std::vector<std::filesystem::path> CompanionFiles(const std::wstring& path, bool renamed = false) {
    std::vector<std::filesystem::path> files;
    for (int n = 1; n <= 3; ++n) {
        std::wstring name = path;
        if (!MakeTempQzwName(name, n, 1, 0)) continue;
        if (!renamed) ExtensionForKind2(name, 5);
        files.emplace_back(ToFsPath(name));
    }
    return files;
}

TEST(FileCommands, AReplayedRecordingTakesTheCameraPicturesOfItsTimeFromTheImageFolderBesideItsLogger) {
    ReplayRig r;
    // The camera function off: the replay looks for nothing.
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    EXPECT_EQ(r.View().FileCommands().GetCameraSnapshots(r.Table().FindFileSlot(r.path)), nullptr);

    // A recording kept under Logger07\2026, its pictures in the Image folder beside Logger07.
    const std::filesystem::path folder = r.rig.folder.File("Logger07") / "2026";
    std::filesystem::create_directories(folder);
    const std::wstring path = (folder / "rec.QZV").wstring();
    std::filesystem::copy_file(std::filesystem::path(r.path), std::filesystem::path(path));
    std::unique_ptr<CSettingParam, SettingsDeleter> recorded(CreateSettingParamFromFile(path, 0));
    ASSERT_TRUE(recorded);
    // Recorded on 4 May 2026 from 10:20 for five minutes.
    const int64_t start = 202605041020, stop = 202605041025;
    stFileTime from, to;
    MakeFileTime(from, start);
    MakeFileTime(to, stop);
    recorded->GetRecord()->startTime = static_cast<int64_t>(from.value);
    recorded->GetRecord()->stopTime = static_cast<int64_t>(to.value);
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(recorded.get()));
    ASSERT_TRUE(header && header->UpdateHeaderTail(path, recorded.get(), recorded->GetRecord()->counts));
    const std::filesystem::path images = r.rig.folder.File("Image");
    std::filesystem::create_directories(images);
    auto picture = [&](int64_t stamp) {
        const std::filesystem::path file = images / FormatA("photo_%08lld_%04lld00.jpg",
                                                            static_cast<long long>(stamp / 10000),
                                                            static_cast<long long>(stamp % 10000));
        std::ofstream(file, std::ios::binary) << "jpg";
        return file.filename().wstring();
    };
    const std::wstring inside = picture(start + 2);
    picture(stop + 1);               // a minute after the end
    picture(start + 10000 + 2);      // a day later
    picture(start + 2 - 100000000);  // a year before
    {
        const SettingsWriteScope hold(r.rig.startup->Hub().LockSettings());
        r.rig.startup->Hub().GetIniFile()->CameraFunc = 1;
    }
    // The copy has no split files yet: it replays from its records, the worker is to build them.
    for (int n = 1; n <= 3; ++n)
        for (const auto& form : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
            std::wstring name = path;
            ASSERT_TRUE(MakeTempQzwName(name, n, form.first, form.second));
            ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(name))) << name;
        }
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(path);
    ASSERT_GE(slot, 0);
    EXPECT_GE(GetBackgroundWorker().FindJob(path, slot), 0);
    const CCameraSnapshotList* pictures = r.View().FileCommands().GetCameraSnapshots(slot);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->Count(), 1);
    EXPECT_EQ(GetFileNamePart(pictures->At(0).path), inside);
    EXPECT_EQ(pictures->At(0).time, start + 2);
    r.rig.Destroy();
}

TEST(FileCommands, TwoReplayedFilesCloseOneByOne) {
    ReplayRig r;
    const std::wstring copy = r.rig.folder.File("copy.QZV").wstring();
    std::filesystem::copy_file(std::filesystem::path(r.path), std::filesystem::path(copy));
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(copy, 1, 1), 1);
    const int first = r.Table().FindFileSlot(r.path), second = r.Table().FindFileSlot(copy);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Both are replayed (status 7, as units sharing a logger's link are): closing one is not
    // closing the other.
    ASSERT_EQ(r.Table().SetSlotStatus(first, 0), 1);
    EXPECT_EQ(r.Table().FindFileSlot(r.path), -1);
    EXPECT_EQ(r.View().GetSlaveTable(first), nullptr);
    ASSERT_EQ(r.Table().FindFileSlot(copy), second);
    EXPECT_NE(r.View().GetSlaveTable(second), nullptr);
    EXPECT_NE(r.View().FindTabOfSlot(second), nullptr);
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
        EXPECT_EQ(r.View().FileCommands().ReviewDataFile(path, 1, 1), -1);
        EXPECT_EQ(r.Table().FindFileSlot(path), -1);
    }
    EXPECT_EQ(r.Table().FindFreeSlot(), freeBefore);
    EXPECT_EQ(r.View().GetTabCount(-1), 0);
    const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find(missing), std::wstring::npos);  // the missing file is named
    EXPECT_EQ(r.View().ModalState(), 0);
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
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    CTabEx* tab = r.View().FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    tab->SetCursorA(100, 0);
    tab->SetCursorB(600, 0);
    // Cancelled save: nothing written.
    EXPECT_EQ(r.View().FileCommands().RunCsvOutput(), 0);
    const std::wstring out = r.rig.folder.File("export.CSV").wstring();
    r.windows.saveAnswer = out;
    ASSERT_EQ(r.View().FileCommands().RunCsvOutput(), 1);
    EXPECT_TRUE(r.windows.Called(L"BrowseSave CSVExport CSV"));
    stAnalysisCsv read;
    ASSERT_TRUE(ReadAnalysisCsv(out, ',', read));
    ASSERT_FALSE(read.version.empty());
    EXPECT_EQ(read.cursors.size(), 3u);  // A, B and B-A
    ASSERT_GE(read.channels.size(), static_cast<size_t>(demo::kDemoChannels));
    // Each channel's values are the file's: the records at the cursors and the statistics of the
    // records from A to B, in the channel's own format.
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(r.View().GetSlaveTable(slot)->GetTmpFileCtrl(0));
    CSettingParam* settings = r.View().GetSettingParamOfSlot(slot);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(settings, nullptr);
    for (size_t i = 0; i < static_cast<size_t>(demo::kDemoChannels); ++i) {
        const std::vector<std::string>& row = read.channels[i];
        // Eight setting fields and the values A .. unit.
        ASSERT_GE(row.size(), 17u);
        EXPECT_FALSE(row[0].empty());
        const CTabChannel* channel = tab->GetChannel(static_cast<int>(i));
        ASSERT_NE(channel, nullptr);
        const stDataColumn& order =
            settings->GetRecord()->dataOrder[static_cast<size_t>(channel->channelItem)];
        auto text = [&](int64_t raw) {
            std::wstring t;
            settings->FormatAnalogValueWithOption(
                {order.unit, order.channel}, static_cast<int32_t>(raw), t, 0);
            return WideToUtf8(t);
        };
        int64_t maximum = INT32_MIN, minimum = INT32_MAX, sum = 0;
        double squares = 0;
        for (int64_t n = 100; n <= 600; ++n) {
            const int64_t v = main->GetFileInfo(0)->ReadValueAt(n, channel->channelItem);
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
            sum += v;
            squares += static_cast<double>(v) * static_cast<double>(v);
        }
        const std::string expected[] = {text(main->GetFileInfo(0)->ReadValueAt(100, channel->channelItem)),
                                        text(main->GetFileInfo(0)->ReadValueAt(600, channel->channelItem)),
                                        text(maximum),
                                        text(minimum),
                                        text(sum / 501),
                                        text(maximum - minimum),
                                        text(static_cast<int64_t>(std::sqrt(squares / 501)))};
        const size_t fields[] = {8, 9, 11, 12, 13, 14, 15};
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(row[fields[k]], expected[k]) << "channel " << i << ", field " << fields[k];
    }
    // Cursor B beyond the recorded records: no value at B and no difference.
    tab->SetCursorB(5000, 0);
    ASSERT_EQ(r.View().FileCommands().RunCsvOutput(), 1);
    ASSERT_TRUE(ReadAnalysisCsv(out, ',', read));
    ASSERT_FALSE(read.channels.empty());
    ASSERT_GE(read.channels[0].size(), 17u);
    EXPECT_NE(read.channels[0][8], "*******");
    EXPECT_EQ(read.channels[0][9], "*******");
    EXPECT_EQ(read.channels[0][10], "*******");
    EXPECT_EQ(r.rig.startup->Hub().GetRecentFile(0), out);
    r.rig.Destroy();
}

// A simulated logger in memory connected into slot 2, its tab in window 0 of the measurement screen.
CMemoryLogger& ConnectExportLogger(CViewRig& rig, uint32_t address) {
    CTessaviewView& view = rig.View();
    view.RebuildScreen(0, 1016, 800, -1);
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    for (const char* channel : {"1", "2"})
        logger.Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
    PlaceSearchFound(*view.GetMasterTable(), 2, address);
    EXPECT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 2, 0), -1);
    EXPECT_TRUE(ConnectUntilReady(rig, 2));
    view.SetDisplayMode(3, 0);
    return logger;
}

TEST(FileCommands, TheAnalysisExportOfAnFftWindowWaitsForTheDrawingsCaptureAndWritesItsBlocks) {
    CViewRig rig;
    CScriptedFileWindows windows;
    rig.Start();
    CTessaviewView& view = rig.View();
    CMemoryLogger& logger = ConnectExportLogger(rig, 0x0A000060);
    CTabEx* tab = view.FindTabOfSlot(2);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveFft, 1, 0, -1), 1);
    auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    ASSERT_NE(engine, nullptr);
    const CSettingParam& live = *view.GetSlaveTable(2)->GetSettingParam();
    int64_t sent = 0;
    auto stream = [&] {
        logger.Logger()->QueueRecords(StreamRecords(live, sent, 200), 200);
        sent += 200;
        rig.Pump();
        view.OnDraw();
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            stream();
            return engine->GetAveragedCount() > 0;
        },
        30s));
    const std::wstring out = rig.folder.File("spectrum.CSV").wstring();
    windows.saveAnswer = out;
    // The command asks the drawing for its capture and waits: no file, no message yet.
    const size_t boxes = rig.platform->Boxes().size();
    ASSERT_EQ(view.FileCommands().RunCsvOutput(), 1);
    EXPECT_TRUE(view.FileCommands().IsCsvExportPending());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out)));
    EXPECT_EQ(rig.platform->Boxes().size(), boxes);
    ASSERT_TRUE(WaitFor(
        [&] {
            stream();
            return !view.FileCommands().IsCsvExportPending();
        },
        30s));
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(out)));
    ASSERT_EQ(rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(rig.platform->Boxes().back(), rig.startup->Hub().GetText(1128));
    stAnalysisCsv read;
    ASSERT_TRUE(ReadAnalysisCsv(out, ',', read));
    ASSERT_EQ(read.fftSettings.size(), 13u);
    const stFftSetting& s = *engine->GetSetting();
    // The range the spectrum was computed for.
    const VocabularyRow* rate = SamplingRateTable.At(s.FrequencyRange());
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(read.fftSettings[0], (std::vector<std::string>{"Frequency", WideToUtf8(rate->text)}));
    EXPECT_EQ(read.fftSettings[1][1], WideToUtf8(RowAtCode(s.func, FftModeTable)->text));
    EXPECT_EQ(read.fftSettings[2][1], WideToUtf8(RowAtCode(s.count, FftPointsTable)->text));
    // Trace 1 alone is on: its number stands in the second column, its inputs as CH unit-channel.
    EXPECT_EQ(read.fftSettings[5], (std::vector<std::string>{"FFT CH", "1"}));
    ASSERT_GE(read.fftSettings[6].size(), 3u);
    EXPECT_EQ(read.fftSettings[6][1].rfind("CH1-", 0), 0u);
    // The over-all value of the captured pass (none is -1).
    ASSERT_EQ(read.overAll.size(), 2u);
    EXPECT_NE(read.overAll[1], "-1.000");
    // Ten peak rows: the peak markers are not shown, so each has two blank fields.
    ASSERT_EQ(read.peaks.size(), 10u);
    for (size_t k = 0; k < read.peaks.size(); ++k)
        EXPECT_EQ(read.peaks[k], (std::vector<std::string>{std::to_string(k + 1), " ", " "}));
    // The spectrum between the FFT cursors: point numbers rising, every amplitude a number.
    ASSERT_FALSE(read.points.empty());
    int previous = 0;
    for (const std::vector<std::string>& row : read.points) {
        ASSERT_EQ(row.size(), 3u);
        const int number = std::stoi(row[0]);
        EXPECT_GT(number, previous);
        previous = number;
        EXPECT_NO_THROW((void)std::stod(row[2]));
    }
    rig.Destroy();
}

TEST(FileCommands, DialogsAndFoldersGoThroughTheFileWindows) {
    ReplayRig r;
    IMenuHost& menu = r.View().Ports().MenuHost();
    menu.RunDialog(MenuDialog::CsvConfig, 0);
    EXPECT_TRUE(r.windows.Called(L"RunCsvConfigDialog record"));
    menu.RunDialog(MenuDialog::Convert, 4);
    EXPECT_EQ(r.windows.convert.mode, 4);
    EXPECT_FALSE(r.View().FileCommands().IsConvertDialogOpen());  // the request thread is free again
    // The data folder; the last used folder falls back to it while it does not exist.
    r.windows.lastUsed = r.rig.folder.File("not there").wstring();
    menu.OpenFolderOf(0);
    menu.OpenFolderOf(1);
    const std::vector<std::wstring> shown = r.windows.calls;
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 1], L"ShowFolder " + GetDataFolder());
    EXPECT_EQ(shown[shown.size() - 2], L"ShowFolder " + GetDataFolder());
    // The unit's own file: the folder of the replayed file; its conversion starts with it.
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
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

TEST(FileCommands, CompressingARecordingBuildsItsCompanionFilesAndACancelLeavesNone) {
    ReplayRig r;
    const std::vector<std::filesystem::path> companions = CompanionFiles(r.path);
    ASSERT_EQ(companions.size(), 3u);
    for (const auto& f : companions) std::filesystem::remove(f);
    // The file's own split files beside it (as the demonstration ships them) are never the
    // compression's to delete or write, whether it ends or is cancelled.
    std::vector<std::filesystem::path> own;
    for (int n = 1; n <= 3; ++n) {
        std::wstring name = r.path;
        ASSERT_TRUE(MakeTempQzwName(name, n, 0, 0));
        own.emplace_back(ToFsPath(name));
        std::ofstream(own.back(), std::ios::binary) << "own split file";
    }
    const auto ownKept = [&] {
        for (const auto& f : own)
            if (!std::filesystem::exists(f) || std::filesystem::file_size(f) != 14u) return false;
        return true;
    };
    // Cancelled before it starts: false, nothing left behind, the source untouched.
    const auto sourceSize = std::filesystem::file_size(std::filesystem::path(r.path));
    const std::atomic<int> cancelled{1};
    int state = 0;
    EXPECT_FALSE(CompressFile(r.path, &cancelled, &r.rig.startup->Hub(), {}, {}, &state));
    EXPECT_EQ(state, kCompressFailed);
    for (const auto& f : companions) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(r.path)), sourceSize);
    EXPECT_TRUE(ownKept());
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
    EXPECT_TRUE(ownKept());
    for (const auto& f : companions) std::filesystem::remove(f);
    for (const auto& f : own) std::filesystem::remove(f);
    r.rig.Destroy();
}

TEST(FileCommands, AReplayedFileWithoutSplitFilesGetsThemFromTheBackgroundWorkerAndTakesThemUp) {
    ReplayRig r;
    const std::vector<std::filesystem::path> companions = CompanionFiles(r.path);
    for (const auto& f : companions) std::filesystem::remove(f);
    // A file without split files of its own beside it (the recording left them there).
    for (int n = 1; n <= 3; ++n) {
        std::wstring name = r.path;
        ASSERT_TRUE(MakeTempQzwName(name, n, 0, 0));
        std::filesystem::remove(ToFsPath(name));
    }
    ASSERT_EQ(r.View().FileCommands().ReviewDataFile(r.path, 1, 1), 1);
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
    CTabEx* tab = r.View().FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    const auto before = r.View().ScreenState(*tab).requested;
    worker.Setup(&view);
    while (worker.NextJob() == 1) {
        const bool ours = worker.GetJobs()[static_cast<size_t>(worker.GetJobCursor())].path == r.path;
        worker.ProcessJob();
        if (ours) break;
    }
    // Renamed in the Comp folder into their final names (nothing written beside the data file),
    // and the unit's levels read them.
    const std::vector<std::filesystem::path> renamed = CompanionFiles(r.path, true);
    for (const auto& f : companions) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const auto& f : renamed) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(r.View().GetSlaveTable(slot)->GetTmpFileCtrl(0));
    ASSERT_NE(main, nullptr);
    for (int level = 1; level <= 3; ++level) {
        const CTmpFileEx* file = main->GetFileInfo(level);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->IsDataFileOpen()) << level;
        EXPECT_EQ(ToFsPath(file->GetPath()), renamed[static_cast<size_t>(level - 1)]) << level;
    }
    const std::vector<uint32_t> posted = r.rig.system.PostedMessages();
    EXPECT_NE(std::find(posted.begin(), posted.end(), WM_APP_COMPRESSED_FILES_TAKEN), posted.end());
    r.rig.Pump();  // the worker's status record goes to the view
    // The screens showing the unit read again under the time base of the levels now open.
    const auto after = r.View().ScreenState(*tab).requested;
    EXPECT_GT(after[0], before[0]);
    EXPECT_GT(after[1], before[1]);
    // A second replay of a file that has them queues nothing.
    worker.CancelJob(r.path, slot);
    CReviewHostPort host(r.View());
    const size_t jobs = worker.GetJobs().size();
    host.QueueFileMove(slot, r.path);
    EXPECT_EQ(worker.GetJobs().size(), jobs);
    worker.Setup(nullptr);
    r.rig.Destroy();
    // The unit held them open until now.
    std::error_code gone;
    for (const auto& f : renamed) std::filesystem::remove(f, gone);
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
        return std::count(all.begin(), all.end(), r.View().Hub()->GetText(id));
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
        return std::count(all.begin(), all.end(), r.View().Hub()->GetText(id));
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
    EXPECT_EQ(ViewTestAccess::RestartArgs(r.View()), L"/restart");
    EXPECT_EQ(ViewTestAccess::NoSaveOnExit(r.View()), 1);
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

TEST(FileCommands, AFileOnALoggersDriveReplaysInItsOwnTabThroughTheLoggersLink) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000030);
    ASSERT_TRUE(l.connected);
    ASSERT_GE(l.window, 0);
    // Cancelled in the drive browser: nothing opened.
    const int freeBefore = r.Table().FindFreeSlot();
    IMenuHost& menu = r.View().Ports().MenuHost();
    menu.OpenDeviceData(0, -1);
    EXPECT_TRUE(r.windows.Called(L"RunFileMenuDialog 3"));
    EXPECT_EQ(r.Table().FindFreeSlot(), freeBefore);
    // The browser has the unit's high-speed transfer, which the simulated logger (a Kelmar from main
    // version 1.70 on) offers.
    EXPECT_EQ(r.windows.fastTransfer, 2);
    // The file chosen on the logger's drive: a unit of its own, read through the logger's link.
    r.windows.loggerFileAnswer = L"SD1\\RUN1.QZV";
    menu.OpenDeviceData(0, -1);
    const int slot = freeBefore;
    ASSERT_EQ(r.Table().GetSlot(slot).IF, kIfDeviceFile);
    CTabEx* tab = nullptr;
    CTmpFileEx* shown = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            tab = r.View().FindTabOfSlot(slot);
            CSlaveTable* window = r.View().GetSlaveTable(slot);
            auto* main = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
            shown = main ? main->GetDisplayLevel(0) : nullptr;
            return tab != nullptr && shown != nullptr && shown->GetStoredCount() > 0 &&
                   window->GetLoggerFileReads() > 0;
        },
        60s))
        << "tab " << (tab != nullptr) << " display " << (shown != nullptr) << " run mode "
        << (r.View().GetSlaveTable(slot) ? r.View().GetSlaveTable(slot)->GetSlaveRunMode() : -1) << " reads "
        << (r.View().GetSlaveTable(slot) ? r.View().GetSlaveTable(slot)->GetLoggerFileReads() : -1)
        << " data " << l.Received(":TRANS:OUTP:DATA?");
    CSlaveTable* window = r.View().GetSlaveTable(slot);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunDeviceReplay);
    EXPECT_EQ(r.Table().GetSlotStatus(slot), 7);
    EXPECT_EQ(window->GetSettingParam()->GetRecord()->counts, l.recorded->GetRecord()->counts);
    // Its own tab, selected in the active window; the records came over the logger's transfer.
    const int active = r.View().GetActiveWindowIndex();
    EXPECT_EQ(r.View().GetTab(active, r.View().GetSelectedTabIndex(active)), tab);
    EXPECT_NE(tab, r.View().FindTabOfSlot(l.slot));
    EXPECT_TRUE(l.Received(":TRANS:OUTP:DATA?"));
    r.rig.Pump();
    r.rig.Destroy();
}

// A recording of the logger starts without the replay of a file read through its link: the
// recording front has the file's tab closed first, the logger's own tab stays.
TEST(FileCommands, ARecordingStartClosesTheReplayTabOfAFileReadThroughTheLoggersLink) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000031);
    ASSERT_TRUE(l.connected);
    const int slot = r.Table().FindFreeSlot();
    r.windows.loggerFileAnswer = L"SD1\\RUN1.QZV";
    r.View().Ports().MenuHost().OpenDeviceData(0, -1);
    ASSERT_EQ(r.Table().GetSlot(slot).IF, kIfDeviceFile);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return r.View().FindTabOfSlot(slot) != nullptr;
        },
        60s));
    EXPECT_TRUE(r.View().Ports().RecordingView().RecreateRecordingTabs(l.slot));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return r.View().FindTabOfSlot(slot) == nullptr;
        },
        60s));
    EXPECT_NE(r.View().FindTabOfSlot(l.slot), nullptr);
    // A logger with no such file: nothing to close, the start goes on.
    EXPECT_TRUE(r.View().Ports().RecordingView().RecreateRecordingTabs(l.slot));
    r.rig.Pump();
    r.rig.Destroy();
}

// The high-speed transfer's progress window where none is shown.
struct CQuietFastTransDialog : IFastTransDialog {
    bool ResetList() override { return true; }
    void AddRow(const stFastTransFile&) override {}
    void SetCell(int, int, const std::wstring&) override {}
    void PostProgress(int, int) override {}
    void SetFolderText(const std::wstring&) override {}
    void ResetButtons() override {}
    void Show(bool) override {}
};

TEST(FileCommands, TheDriveBrowsersHighSpeedTransferCopiesThroughTheUnitsConnection) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000040);
    ASSERT_TRUE(l.connected);
    CSimFastTrans sim;
    sim.Attach(l.logger->Script());
    sim.AddFile("\\SD1\\RUN1.QZV", l.file);
    const std::filesystem::path out = r.rig.folder.File("fast");
    std::filesystem::create_directories(out);
    CLoggerFastTransfer fast(r.View(), l.slot);
    ASSERT_TRUE(fast.IsFastTransSupported());
    // Without its progress window nothing is queued, and the unit is not left locked.
    EXPECT_FALSE(fast.StartFastTransfer({{L"\\SD1\\RUN1.QZV", 1}}, out.wstring()));
    EXPECT_EQ(r.View().GetSlaveTable(l.slot)->FindFastTrans(), nullptr);
    const ConnectionEnvironment saved = GetConnectionEnvironment();
    ConnectionEnvironment environment = saved;
    environment.makeFastTransDialog = [](void*, std::function<std::wstring(int)>) {
        return std::unique_ptr<IFastTransDialog>(new CQuietFastTransDialog());
    };
    SetConnectionEnvironment(environment);
    ASSERT_TRUE(
        fast.StartFastTransfer({{L"\\SD1\\RUN1.QZV", static_cast<int64_t>(l.file.size())}}, out.wstring()));
    std::filesystem::path copied;
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            std::error_code error;
            for (const auto& e : std::filesystem::recursive_directory_iterator(out, error))
                if (e.path().filename() == "RUN1.QZV" && e.file_size(error) == l.file.size())
                    copied = e.path();
            return !copied.empty();
        },
        60s));
    EXPECT_TRUE(ReadBytes(copied.wstring()) == l.file);
    CSlaveTable* window = r.View().GetSlaveTable(l.slot);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return window->FindFastTrans() == nullptr;
        },
        30s));
    SetConnectionEnvironment(saved);
    r.rig.Destroy();
}

TEST(FileCommands, AFileInALoggersMemoryConvertsThroughItsLinkRecordForRecord) {
    ReplayRig r;
    LoggerWithRecording l(r, 0x0A000020);
    ASSERT_TRUE(l.connected);
    ASSERT_GE(l.window, 0);
    const int slot = l.slot;
    const std::string& file = l.file;
    const size_t headerSize = l.headerSize;
    std::unique_ptr<CSettingParam, SettingsDeleter>& recorded = l.recorded;
    CMemoryLogger& logger = *l.logger;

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
    const int slot = r.Table().TakeFreeSlot(kIfLanSearch);
    PlaceSearchFound(r.Table(), slot, kAddress);
    ASSERT_NE(r.rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0), -1);
    ASSERT_TRUE(ConnectUntilReady(r.rig, slot));
    // The last run replayed a file of this logger's drive in the second window.
    {
        AppSettingsRecord& settings = *r.View().Hub()->GetIniFile();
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
    EXPECT_EQ(r.View().Connection().State(), 9);
    // A unit of its own reads the file through the logger's link and shows it in its own tab.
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
            return r.View().FileCommands().PollConvertUnit(replay, unit) == 1;
        },
        60s));
    // Its tab shows the file's first records, read through the logger's link.
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            CSlaveTable* unit = r.View().GetSlaveTable(replay);
            auto* main = unit ? dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0)) : nullptr;
            CTmpFileEx* shown = main ? main->GetDisplayLevel(0) : nullptr;
            return r.View().FindTabOfSlot(replay) != nullptr && shown != nullptr &&
                   shown->GetStoredCount() > 0 && unit->GetLoggerFileReads() > 0;
        },
        60s));
    // A saved replay whose logger is not connected opens nothing.
    const int units = [&] {
        int n = 0;
        for (int s = 0; s < kSlotCount; ++s) n += r.Table().GetSlot(s).IF == kIfDeviceFile ? 1 : 0;
        return n;
    }();
    for (stDeviceEntry& e : r.View().Hub()->GetIniFile()->Device)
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
    ASSERT_EQ(view.FileCommands().ReviewDataFile(r.path, 1, 1), 1);
    const int slot = r.Table().FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    CTabEx* tab = view.FindTabOfSlot(slot);
    ASSERT_NE(tab, nullptr);
    view.SetDisplayMode(3, 0);
    ASSERT_NE(view.ChannelList(), nullptr);
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(view.GetSlaveTable(slot)->GetTmpFileCtrl(0));
    ASSERT_NE(main, nullptr);
    const int column = tab->GetChannel(0)->tmpFileItem;
    ASSERT_GE(column, 0);
    ChObserverTable& cells = view.ChannelList()->Observers();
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
    CWindowEx* area = view.Record(window).panes[2];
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
