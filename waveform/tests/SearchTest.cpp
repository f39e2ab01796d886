// The data search: detectors and combinations as tables; the walk in blocks of 1000 both ways, its
// progress and cancel; conditions over a recorded data file on disk and over the simulated logger's
// memory through the command layer; a failed memory read ends the search with an error instead of
// searching stale data.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/util/ProgramFolders.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/SearchEx.h"
#include "waveform/tests/WaveRig.h"

namespace {

using namespace kx;
using namespace kx::test;

class CProgressRecord : public ISearchProgress {
public:
    void SetRange(int low, int high) override { range = {low, high}; }
    void SetPos(int position) override { positions.push_back(position); }
    std::pair<int, int> range{-1, -1};
    std::vector<int> positions;
};

// Which samples of a value list a detector matches, forward or backward.
std::vector<int> Matches(int family, int choice, const std::vector<int64_t>& values, int64_t threshold,
                         int forward) {
    auto detector = CreateSearchDetect(family, choice);
    std::vector<int> hits;
    for (size_t i = 0; i < values.size(); ++i)
        if (detector->Test(values[i], threshold, forward)) hits.push_back(static_cast<int>(i));
    return hits;
}

TEST(SearchDetectors, EdgesLevelsBitsAndPositions) {
    struct Case {
        int family, choice;
        std::vector<int64_t> values;
        int64_t threshold;
        int forward;
        std::vector<int> hits;
    };
    const std::vector<Case> cases = {
        {0, 0, {5, 3, 7}, 4, 1, {2}},                    // HiEdge: armed below, fires above
        {0, 0, {5, 7}, 4, 1, {}},                        // never armed
        {0, 0, {3, 7, 8}, 4, 0, {}},                     // backward: armed above, fires below
        {0, 0, {7, 3, 2}, 4, 0, {1, 2}},                 // ... and stays armed
        {0, 1, {3, 5, 2}, 4, 1, {2}},                    // LoEdge
        {0, 2, {10, 11, 9}, 10, 1, {1}},                 // HiLevel: 10 is not above 10
        {0, 3, {10, 9}, 10, 1, {1}},                     // LoLevel
        {0, 2, {0x7FFFFFFD, 20}, 10, 1, {1}},            // burnout never satisfies a level
        {0, 0, {0x7FFFFFFD, 3, 0x7FFFFFFD}, 4, 1, {2}},  // ... but arms and fires an edge
        {0, 2, {0x7FFFFFFE, 0x7FFFFFFC, -2147483647}, -2147483648LL, 1, {}},  // reserved values never match
        {1, 0, {1, 0, 1, 1}, 0, 1, {2, 3}},                                   // High: the rise
        {1, 0, {1, 0}, 0, 0, {1}},              // backward (scan order): the sample before the rise
        {1, 1, {0, 1, 0}, 0, 1, {2}},           // Low
        {1, 2, {0, 0, 1, 1, 0}, 0, 1, {2, 4}},  // Both: every change after the first sample
        {2, 0, {3, 4, 5}, 4, 1, {1, 2}},        // Next
        {2, 1, {3, 4, 5}, 4, 1, {0, 1}},        // Prev
        {3, 0, {0, 8, 0}, 0, 1, {1}},           // Match
        {0, 9, {1, 2, 3}, 0, 1, {}},            // an unknown choice: Null
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(c.family, c.choice, c.values, c.threshold, c.forward), c.hits)
            << c.family << "/" << c.choice << " forward " << c.forward;
}

TEST(SearchCombinations, OrAndNull) {
    auto combine = [](int32_t word, std::vector<std::vector<int64_t>> lists) {
        auto combi = CreateSearchCombi(word);
        for (size_t i = 0; i < lists.size(); ++i) combi->results[i] = lists[i];
        return combi->Combine();
    };
    EXPECT_EQ(combine(0, {{-1, -1, 7}, {-1, 5, -1}}), 5);  // OR: the first index either holds
    EXPECT_EQ(combine(0, {{-1, 6}, {-1, 6}}), 6);
    EXPECT_EQ(combine(1, {{-1, 5, 7}, {-1, -1, 7}}), 7);  // AND: every condition at one index
    EXPECT_EQ(combine(1, {{}, {-1, 5}}), 5);              // an Off condition takes no part
    EXPECT_EQ(combine(1, {{}, {}}), -1);
    EXPECT_EQ(combine(7, {{1, 2}}), -1);  // any other word: Null
}

// A tab of the rig's logger: channel 0 counts the records, channel 1 counts twice as fast.
struct SearchRig {
    SearchRig() {
        tab.SetMasterTable(&logger.rig.table);
        tab.SetHost(&view);
        view.table = &logger.rig.table;
        CSettingParam* live = logger.Settings();
        ready = live && logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(10000));
        if (!ready) return;
        for (int c = 0; c < 2; ++c) {
            live->GetRecord()->units[0].channels[static_cast<size_t>(c)].inputType = kInpDc;
            live->GetRecord()->units[0].channels[static_cast<size_t>(c)].range =
                FindTableRowByText(L"5V", RangeTable).code;
        }
        tab.RebuildChannels(0, 1);
        tab.SetCurrentChannel(0, 0);
    }
    // The text of a raw value of a channel, as the search dialog would show it, and the raw value
    // that text reads back as.
    std::wstring TextOf(int channel, int32_t raw) {
        std::wstring text;
        FormatChannelValueText(logger.Settings(), channel, raw, text);
        return text;
    }
    int32_t RawOf(int channel, int32_t raw) {
        std::wstring text = TextOf(channel, raw);
        int32_t back = 0;
        stValue(logger.Settings()).TextToRaw(channel, text, back, 1);
        return back;
    }
    void Condition(int n, int mode, int channel, const std::wstring& text, int detector) {
        stSearchCondition& c = tab.search.conditions[static_cast<size_t>(n)];
        c.mode = mode;
        c.channel = channel;
        c.text = text;
        c.detector = detector;
    }

    ToolkitFixture fx;
    LoggerRig logger;
    CWaveViewRig view;
    CTabEx tab;
    bool ready = false;
};

TEST(Search, BlocksProgressAndCancel) {
    SearchRig r;
    ASSERT_TRUE(r.ready);
    r.tab.SetTabType(kTabTypeFile);
    r.tab.dataCount[0] = 5000;
    r.Condition(0, 6, -1, L"99999", 0);  // a sample number never reached
    CSearchEx search(&r.tab, &r.logger.rig.table);
    CProgressRecord progress;
    EXPECT_EQ(search.Search(nullptr, 4700, 1, &progress), -1);
    EXPECT_EQ(search.Blocks(), (std::vector<std::pair<int64_t, int>>{{4700, 300}}));
    EXPECT_EQ(progress.range, (std::pair<int, int>{0, 100}));
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 100}));
    r.Condition(0, 6, -1, L"-1", 1);
    EXPECT_EQ(search.Search(nullptr, 2500, 0, nullptr), -1);
    EXPECT_EQ(search.Blocks(),
              (std::vector<std::pair<int64_t, int>>{{2500, -1000}, {1500, -1000}, {500, -500}}));
    // Found: the sample number itself, forward and backward.
    r.Condition(0, 6, -1, L"3333", 0);
    EXPECT_EQ(search.Search(nullptr, 10, 1, nullptr), 3333);
    r.Condition(0, 6, -1, L"3333", 1);
    EXPECT_EQ(search.Search(nullptr, 4000, 0, nullptr), 3333);
    // Cancelled before the first block; a start outside the data searches nothing.
    std::atomic<int> cancel{1};
    EXPECT_EQ(search.Search(&cancel, 10, 1, nullptr), -1);
    EXPECT_TRUE(search.Blocks().empty());
    EXPECT_EQ(search.Search(nullptr, 5001, 1, nullptr), -1);
    EXPECT_EQ(search.Search(nullptr, 0, 0, nullptr), -1);  // nothing before the first sample
}

TEST(Search, ConditionsOverARecordedFileOnDisk) {
    RigInstall files;
    HostInstall host;
    const std::filesystem::path folder = MakeTempFolder("waveform_search");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        SearchRig r;
        ASSERT_TRUE(r.ready);
        // The window's controller records 5000 records into a data file.
        CTmpFileCtrlEx* ctrl = r.logger.Display();
        ASSERT_TRUE(ctrl->StartWriter(r.logger.Settings()));
        const std::filesystem::path path = folder / "search.QZV";
        ASSERT_TRUE(ctrl->BeginRecording(path.wstring(), 0, false, false, false, false));
        constexpr int kRecords = 5000;
        const std::string bytes = r.logger.Records(0, kRecords);
        ASSERT_EQ(ctrl->AppendRecords(
                      kRecords, reinterpret_cast<const uint8_t*>(bytes.data()), r.logger.recordBytes, {}),
                  1);
        ASSERT_TRUE(ctrl->EndRecording(0));
        ASSERT_TRUE(std::filesystem::exists(path));
        r.tab.SetTabType(kTabTypeFile);
        r.tab.dataCount[0] = kRecords;

        // Channel 0 above 1500, or channel 1 (twice as fast) above 1000.
        r.Condition(0, 1, 0, r.TextOf(0, 1500), 2);
        r.Condition(1, 1, 1, r.TextOf(1, 1000), 2);
        r.tab.search.combination = 0;
        CSearchEx search(&r.tab, &r.logger.rig.table);
        const int32_t a = r.RawOf(0, 1500), b = r.RawOf(1, 1000);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), b / 2 + 1);
        r.tab.search.combination = 1;
        EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), a + 1);
        // Backward from the end: the last sample where channel 0 is at most 1500 ... rising edge
        // backwards: armed above, fires at 1500.
        r.tab.search.combination = 0;
        r.Condition(1, 0, 0, L"", 0);
        r.Condition(0, 1, 0, r.TextOf(0, 1500), 0);
        EXPECT_EQ(search.Search(nullptr, 4000, 0, nullptr), a - 1);
        // An Off condition joined by AND: the Level condition alone.
        r.tab.search.combination = 1;
        r.Condition(0, 1, 0, r.TextOf(0, 4321), 2);
        EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), r.RawOf(0, 4321) + 1);
        // A threshold that does not parse leaves its condition out.
        r.Condition(0, 1, 0, L"not a value", 2);
        EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), -1);
        EXPECT_EQ(search.GetError(), SearchError::None);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

TEST(Search, OverTheLoggersMemoryAndAFailedRead) {
    SearchRig r;
    ASSERT_TRUE(r.ready);
    constexpr int kRecords = 3000;
    r.logger.logger->Logger()->SetTransferData(r.logger.Records(0, kRecords), r.logger.recordBytes);
    r.tab.SetTabType(kTabTypeMemory);
    r.tab.dataCount[0] = kRecords;
    r.Condition(0, 1, 0, r.TextOf(0, 2100), 2);
    CSearchEx search(&r.tab, &r.logger.rig.table);
    EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), r.RawOf(0, 2100) + 1);
    EXPECT_EQ(search.GetError(), SearchError::None);
    // The reads went to the logger while its free run paused.
    bool read = false;
    for (const std::string& line : r.logger.logger->Script().Received())
        read |= line.rfind(":TRANS:OUTP:DATA ", 0) == 0;
    EXPECT_TRUE(read);
    // A read that fails ends the search with an error, never a match in stale data.
    r.logger.logger->Script().SetReply(":TRANS:OUTP:DATA?", ":TRANS:OUTP:DATA ERR", 0);
    EXPECT_EQ(search.Search(nullptr, 0, 1, nullptr), -1);
    EXPECT_EQ(search.GetError(), SearchError::ReadFailed);
}

}  // namespace
