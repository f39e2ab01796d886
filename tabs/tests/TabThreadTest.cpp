// A tab's background threads: the convert/read loop thins a unit's recorded file to the display
// rate (every tenth record, or the maxima of groups of ten), reports by posting only, stops within
// its bound when asked or when its tab goes and then leaves no partial file; the camera loader loads
// a picture once after the last of quick cursor moves and clears it for an empty list.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "auxdialogs/ChannelStatisticsFactory.h"
#include "connections/FastTrans.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/records/DataColumn.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "core/values/TimeText.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/tests/TabRig.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// The main view's window: takes what the threads post (from any thread) and frees it.
class CPostRecord : public IMessagePort {
public:
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        std::lock_guard hold(lock);
        if (message == WM_APP_PROGRESS) {
            std::unique_ptr<stProgressMessage> p(reinterpret_cast<stProgressMessage*>(lParam));
            progress.push_back(*p);
        } else if (message == WM_APP_CONVERTED_FILES) {
            std::unique_ptr<stLoopFinished> f(reinterpret_cast<stLoopFinished*>(lParam));
            finished.push_back(*f);
        } else if (message == WM_APP_TAB_CAMERA_IMAGE) {
            pictureWindows.push_back(static_cast<int>(wParam));
        }
        return true;
    }
    std::vector<int> PictureWindows() {
        std::lock_guard hold(lock);
        return pictureWindows;
    }
    intptr_t Send(uint32_t, uintptr_t, intptr_t) override { return 0; }
    size_t Finished() {
        std::lock_guard hold(lock);
        return finished.size();
    }
    std::mutex lock;
    std::vector<stProgressMessage> progress;
    std::vector<stLoopFinished> finished;
    std::vector<int> pictureWindows;
};

class CPartsHostRecord : public ITabPartsHost {
public:
    IFftScreenHost* GetFftHost() override { return nullptr; }
    bool HasFftDrawer(int) override { return true; }
    int GetFftCursorLayer(int) override { return 0; }
    std::unique_ptr<ITabLinkLog> MakeLinkLogWindow(int, const std::wstring&) override { return nullptr; }
    IMessagePort* GetViewPort() override { return &port; }
    CTabWindowCtrlEx* GetTabWindows() override { return control; }
    bool GetCursorTime(int, int64_t& fileTime) override {
        fileTime = cursorTime;
        return true;
    }
    std::unique_ptr<ITabImage> LoadImage(const std::wstring& path) override {
        std::lock_guard hold(lock);
        loaded.push_back(path);
        return std::make_unique<ITabImage>();
    }
    std::vector<std::wstring> Loaded() {
        std::lock_guard hold(lock);
        return loaded;
    }
    TabCameraLister MakeCameraLister(int) override { return lister; }
    TabCameraLister lister;
    CPostRecord port;
    CTabWindowCtrlEx* control = nullptr;
    int64_t cursorTime = 0;
    std::mutex lock;
    std::vector<std::wstring> loaded;
};

// A unit tab whose unit plays a recorded file of n records (column 0 of record i holds value(i)).
struct LoopRig : TabWindowsRig {
    explicit LoopRig(int64_t records) : n(records) {
        SetRecordFileFactory(nullptr);  // the built-in data files
        statistics = CreateChannelStatisticsFactory();
        SetChannelStatisticsFactory(statistics.get());
        host.control = &control;
        maker = std::make_unique<CTabPartsMaker>(&host);
        manager.SetTabPartsMaker(maker.get());
        unit = OpenLogger(0);
        if (!unit) return;
        CSettingParam& s = *unit->GetSettingParam();
        // 100 ms records shown at 1 s: ten records make one.
        loopRow = RowOf(100000);
        displayRow = RowOf(1000000);
        s.GetRecord()->samplingIndex = loopRow;
        source = folder.File(L"source.QZV");
        // Analog channel 0 measures. The records are written in the layout the file's header gives.
        s.SetInputType(0, kInpDc);
        auto header = GetRecordFileFactory()->CreateHeaderForModel(&s);
        ok = header && header->WriteHeader(source, &s);
        layout.reset(CSettingParam::FactoryCopy(&s));
        ok = ok && layout && header->ReadSettings(source, layout.get());
        auto file = GetRecordFileFactory()->CreateDataFile(source, 0);
        ok = ok && file && file->Open(source, 0, layout.get());
        columns = ok ? CountColumns(layout->GetRecord()->dataOrder.data()) : 0;
        column = ok ? layout->FindDataOrderItem(kDataAnalog, 0) : -1;
        std::vector<int32_t> record(static_cast<size_t>(std::max(columns, 1)), 0);
        for (int64_t i = 0; ok && i < n; ++i) {
            record[static_cast<size_t>(std::max(column, 0))] = Value(i);
            int32_t one = 1;
            ok = file->Write(record.data(), nullptr, one, 0);
        }
        if (file) file->Close();
        if (ok) header->UpdateHeaderTail(source, layout.get(), n);
        rig.table.GetSlot(0).path = source;
        tab = AddUnitTab(0, 0, kTabTypeFile);
        if (!tab) return;
        for (int i = 0; i < tab->GetChannelCount(); ++i)
            tab->GetChannel(i)->displayOn = tab->GetChannel(i)->filterVisible = 1;
        tab->SetChannelPosition64(n, -1);
        tab->displaySamplingRow = displayRow;
        parts = dynamic_cast<CTabParts*>(tab->GetParts());
    }
    ~LoopRig() {
        control.RemoveAllTabs();
        SetChannelStatisticsFactory(nullptr);
        SetRecordFileFactory(nullptr);
    }
    static int RowOf(int64_t micros) {
        for (int row = 1; row < 37; ++row)
            if (SamplingIntervalMicros(row) == micros) return row;
        return -1;
    }
    static int32_t Value(int64_t i) { return static_cast<int32_t>((i * 7) % 100); }
    std::vector<std::vector<int32_t>> ReadOutput(const std::wstring& path) {
        std::vector<std::vector<int32_t>> out;
        // The file read as its own header lays it out.
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(
            CSettingParam::FactoryCopy(unit->GetSettingParam()),
            [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
        auto header = GetRecordFileFactory()->CreateHeaderForModel(settings.get());
        auto file = GetRecordFileFactory()->CreateDataFile(path, 0);
        if (!header || !header->ReadSettings(path, settings.get()) || !file ||
            !file->Open(path, 1, settings.get()))
            return out;
        std::vector<int32_t> record(
            static_cast<size_t>(std::max(CountColumns(settings->GetRecord()->dataOrder.data()), 1)));
        for (int64_t i = 0;; ++i) {
            int32_t one = 1;
            if (!file->Read(i, one, record.data(), nullptr) || one != 1) break;
            out.push_back(record);
        }
        file->Close();
        return out;
    }

    TempFolder folder;
    std::unique_ptr<IChannelStatisticsFactory> statistics;
    CPartsHostRecord host;
    std::unique_ptr<CTabPartsMaker> maker;
    CSlaveTable* unit = nullptr;
    CTabEx* tab = nullptr;
    CTabParts* parts = nullptr;
    int64_t n;
    int loopRow = -1, displayRow = -1, columns = 0, column = -1;
    std::wstring source;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> layout{
        nullptr, [](CSettingParam* p) { CSettingParam::DeleteFactory(p); }};
    bool ok = false;
};

TEST(ConvertReadLoop, EveryTenthRecordOrTheMaximaOfGroupsOfTen) {
    for (int thinning : {0, 1}) {
        SCOPED_TRACE(thinning);
        LoopRig r(2000);
        ASSERT_TRUE(r.ok);
        ASSERT_NE(r.parts, nullptr);
        ASSERT_GE(r.column, 0);
        r.tab->thinningStatistic = thinning;
        const std::wstring out = r.folder.File(L"out.QZV");
        ASSERT_NE(r.tab->StartConvertReadLoop(out), nullptr);
        EXPECT_EQ(r.tab->GetRecordingState(), 1);
        ASSERT_TRUE(WaitFor([&] { return r.host.port.Finished() == 1; }));
        EXPECT_EQ(r.tab->GetConvertReadState(), 0);
        r.parts->OnLoopFinished(r.host.port.finished[0]);
        EXPECT_EQ(r.tab->GetRecordingState(), 0);
        EXPECT_EQ(r.host.port.finished[0].stopped, 0);
        EXPECT_EQ(r.host.port.finished[0].written, 200);  // as many as the header says
        const auto records = r.ReadOutput(out);
        ASSERT_EQ(records.size(), 200u);
        const size_t c = static_cast<size_t>(r.column);
        EXPECT_EQ(records[0][c], LoopRig::Value(0));  // the first output record is a plain one
        for (size_t k = 1; k < records.size(); ++k) {
            int32_t expected = LoopRig::Value(static_cast<int64_t>(10 * k));
            if (thinning == 1)
                for (int64_t i = 10 * static_cast<int64_t>(k) - 9; i <= 10 * static_cast<int64_t>(k); ++i)
                    expected = std::max(expected, LoopRig::Value(i));
            ASSERT_EQ(records[k][c], expected) << k;
        }
        // The last progress record is the final one; nothing was sent, everything posted.
        ASSERT_FALSE(r.host.port.progress.empty());
        EXPECT_EQ(r.host.port.progress.back().percent, 2147483647.0);
    }
}

TEST(ConvertReadLoop, NothingToReadStartsNothing) {
    LoopRig r(100);
    ASSERT_NE(r.tab, nullptr);
    EXPECT_EQ(r.tab->StartConvertReadLoop(L""), nullptr);  // no file
    for (int i = 0; i < r.tab->GetChannelCount(); ++i) r.tab->GetChannel(i)->effective = 0;
    EXPECT_EQ(r.tab->StartConvertReadLoop(r.folder.File(L"x.QZV")), nullptr);
    EXPECT_EQ(r.tab->GetConvertReadState(), 0);
    EXPECT_FALSE(Exists(r.folder.File(L"x.QZV")));
}

TEST(ConvertReadLoop, AStopAndAClosedTabEndTheLoopWithinItsBoundAndLeaveNoPartialFile) {
    for (bool closeTab : {false, true}) {
        SCOPED_TRACE(closeTab);
        LoopRig r(50000);
        ASSERT_TRUE(r.ok);
        std::atomic<int> blocks{0};
        r.parts->SetBlockObserver([&](int64_t, const std::atomic<int>& state) {
            // The second block waits until the stop has been asked for.
            if (blocks.fetch_add(1) == 1) WaitFor([&] { return state.load() == -1; });
        });
        const std::wstring out = r.folder.File(L"stopped.QZV");
        ASSERT_NE(r.tab->StartConvertReadLoop(out), nullptr);
        ASSERT_TRUE(WaitFor([&] { return blocks.load() >= 2; }));
        const auto begin = std::chrono::steady_clock::now();
        if (closeTab) {
            r.control.GetWindow(0)->RemoveTab(0);
        } else {
            EXPECT_EQ(r.tab->StopConvertReadLoop(), 1);
            EXPECT_EQ(r.tab->GetConvertReadState(), 0);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
        ASSERT_TRUE(WaitFor([&] { return r.host.port.Finished() == 1; }));
        EXPECT_EQ(r.host.port.finished[0].stopped, 1);
        EXPECT_FALSE(Exists(out));
        EXPECT_EQ(r.host.port.progress.back().percent, 2147483647.0);
    }
}

TEST(CameraImages, QuickMovesLoadOnceAfterTheLastAndAnEmptyListClears) {
    EXPECT_EQ(SnapshotStamp(L"C:\\img\\ImageTest_2019-10-20_12-34-56.jpg"), 201910201234);
    int index = -1;
    const std::vector<std::wstring> names = {L"a_2019-10-20_12-30.jpg", L"a_2019-10-20_12-34.jpg"};
    EXPECT_EQ(FindCameraSnapshotByTime(names, 201910201234, index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindCameraSnapshotByTime(names, 201910201232, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindCameraSnapshotByTime(names, 201910201229, index), 2);
    EXPECT_EQ(FindCameraSnapshotByTime({}, 201910201234, index), 2);

    LoopRig r(10);
    ASSERT_NE(r.parts, nullptr);
    r.control.GetWindow(1)->AddTab(kTabTypeEmptyGroup);
    r.control.SetActiveWindow(1);  // the tab is not the selected tab of the active window
    r.parts->SetSnapshotNames(names);
    stSystemTime t{2019, 10, 0, 20, 12, 34, 0, 0};
    r.host.cursorTime = static_cast<int64_t>(FileTimeOfFields(t).value);
    r.tab->StartImageThread();
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] { return r.parts->GetImageLoads() == 1; }));
    int64_t key = 0;
    bool fresh = false;
    EXPECT_NE(r.parts->GetImage(key, fresh), nullptr);
    EXPECT_EQ(key, 201910201234);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(r.host.Loaded(), std::vector<std::wstring>{names[1]});
    // An empty list clears the picture; the next empty result changes nothing further.
    r.parts->SetSnapshotNames({});
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] {
        int64_t k = -1;
        bool f = false;
        return r.parts->GetImage(k, f) == nullptr && k == 0;
    }));
    EXPECT_TRUE(r.parts->IsImageThreadRunning());
    // The loader ends with its tab, within its bound.
    const auto begin = std::chrono::steady_clock::now();
    r.control.GetWindow(0)->RemoveTab(0);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}

// A live unit has no snapshot list of its own: its camera folder is listed again at each lookup, so
// a picture the camera writes meanwhile is found; each change of the picture is posted to the view
// with the tab's window, and an emptied folder clears it.
TEST(CameraImages, ALiveUnitsFolderIsListedAtEachLookupAndEachChangeIsPosted) {
    LoopRig r(10);
    ASSERT_NE(r.parts, nullptr);
    const std::filesystem::path images = r.folder.File(L"Image");
    std::filesystem::create_directories(images);
    auto picture = [&](const wchar_t* name) {
        const std::filesystem::path file = images / name;
        std::ofstream(file, std::ios::binary) << "jpg";
        return file.wstring();
    };
    std::atomic<int> listings{0};
    r.host.lister = [&listings, images] {
        ++listings;
        std::vector<stTabSnapshot> found;
        for (const auto& entry : std::filesystem::directory_iterator(images))
            found.push_back({SnapshotStamp(entry.path().wstring()), entry.path().wstring()});
        return found;
    };
    const std::wstring first = picture(L"ImageTest_2019-10-20_12-30-05.jpg");
    stSystemTime t{2019, 10, 0, 20, 12, 34, 0, 0};
    r.host.cursorTime = static_cast<int64_t>(FileTimeOfFields(t).value);
    int64_t key = 0;
    bool fresh = false;
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] { return r.parts->GetImageLoads() == 1; }));
    r.parts->GetImage(key, fresh);
    EXPECT_EQ(key, 201910201230);
    ASSERT_TRUE(WaitFor([&] { return r.host.port.PictureWindows() == std::vector<int>{0}; }));
    // The camera writes the picture of the cursor's minute: the next lookup lists it.
    const std::wstring second = picture(L"ImageTest_2019-10-20_12-34-00.jpg");
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] { return r.parts->GetImageLoads() == 2; }));
    r.parts->GetImage(key, fresh);
    EXPECT_EQ(key, 201910201234);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(r.host.Loaded(), (std::vector<std::wstring>{first, second}));
    ASSERT_TRUE(WaitFor([&] { return r.host.port.PictureWindows().size() == 2; }));
    // The same picture again is neither loaded nor posted; an emptied folder clears it.
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] { return listings.load() == 3; }));
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    r.tab->StartImageThread();
    ASSERT_TRUE(WaitFor([&] {
        int64_t k = -1;
        bool f = false;
        return r.parts->GetImage(k, f) == nullptr && k == 0;
    }));
    ASSERT_TRUE(WaitFor([&] { return r.host.port.PictureWindows() == std::vector<int>{0, 0, 0}; }));
    EXPECT_EQ(r.parts->GetImageLoads(), 2);
    const auto begin = std::chrono::steady_clock::now();
    r.control.GetWindow(0)->RemoveTab(0);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}

}  // namespace
}  // namespace kx::test
