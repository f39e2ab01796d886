/*
 * Feeds numbered records to a controller and checks the statistics it gathers and the cursor text
 * rows it builds from them. Live tests read the feeding controller itself; tests of recorded data
 * write the same records to a file and open it with a second controller that shares the settings.
 * The statistics factory and the evaluator of calculated channels are process-wide hooks holding
 * plain pointers, so a test installs them before its controller is set up and clears them before
 * the object behind them goes. Expected texts follow from the record number, which is also the
 * value of column 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "auxdialogs/CalculationEx.h"
#include "auxdialogs/ChannelStatisticsFactory.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "settings/tests/Fixtures.h"
#include "tests/common/TempFolder.h"

namespace kx::test {
namespace {

// What GetChannelResult answers for a column that has had no sample since the last reset; it lies
// one below the largest int32_t.
constexpr int32_t kNo = 0x7FFFFFFE;
const std::wstring kStars = L"*******";

// Holds the factory for as long as it is registered. The destructor's body runs before the member
// is destroyed, so the hook is cleared while the factory still exists.
struct StatisticsInstall {
    std::unique_ptr<IChannelStatisticsFactory> factory = CreateChannelStatisticsFactory();
    StatisticsInstall() { SetChannelStatisticsFactory(factory.get()); }
    ~StatisticsInstall() { SetChannelStatisticsFactory(nullptr); }
};

// Calculated channels of kind 2 give twice column 0.
class Doubler : public ICalcChannelEvaluator {
public:
    // Reads column 0 alone and ignores the channel and the settings. Values outside 0 to 1000000
    // are refused with `result` untouched, which also keeps the doubling far from int32_t
    // overflow.
    bool Compute(const stCalcChannel&, const int32_t* row, const CSettingParam&, int32_t& result) override {
        if (row[0] < 0 || row[0] > 1000000) return false;
        result = row[0] * 2;
        return true;
    }
};

// A controller with statistics, recording the rig's records into a temp folder.
struct Rig {
    // Member order matters: the hooks and fakes are built before the controller and, as members go
    // in reverse, outlive it. The settings stand above the controller because it is handed a plain
    // pointer to them.
    StatisticsInstall statistics;
    RigInstall files;
    HostInstall host;
    std::filesystem::path folder = MakeTempFolder("cursortext");
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(100000);
    std::unique_ptr<CTmpFileCtrlEx> ctrl = std::make_unique<CTmpFileCtrlEx>(nullptr, FastTiming());
    // Number of the next record. It advances with each Feed, so later calls go on counting:
    // Feed(300) after Recorded(300) gives records 300 to 599.
    int64_t fed = 0;

    Rig() {
        EXPECT_TRUE(ctrl->StartWriter(settings.get()));
        EXPECT_TRUE(ctrl->Setup(settings.get(), 10, 0));
    }
    // The controller goes before the folder it recorded into is removed. With the error_code
    // overload a failed removal is ignored instead of throwing a filesystem error out of a
    // destructor.
    ~Rig() {
        ctrl.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::wstring Path() const { return (folder / "rec.QZV").wstring(); }
    void Feed(int count) {
        const std::vector<uint8_t> raw = RawRecords(fed, count);
        EXPECT_EQ(ctrl->AppendRecords(count, raw.data(), kRigRawBytes, {}), 1);
        fed += count;
    }
    // Records 0..count-1 written to a file, then opened for review by a second controller.
    std::unique_ptr<CTmpFileCtrlEx> Recorded(int count) {
        // EXPECT is used since ASSERT needs a function returning void; a failed step is therefore
        // reported and the remaining ones still run.
        EXPECT_TRUE(ctrl->BeginRecording(Path(), 0, false, false, false, false));
        Feed(count);
        EXPECT_TRUE(ctrl->EndRecording(0));
        // The record count goes into the shared settings after the recording has ended and before
        // the second controller is set up with them and opens the file.
        settings->GetRecord()->dataPoints = count;
        auto review = std::make_unique<CTmpFileCtrlEx>(nullptr, FastTiming());
        EXPECT_TRUE(review->StartWriter(settings.get()));
        EXPECT_TRUE(review->Setup(settings.get(), 10, 0));
        EXPECT_TRUE(review->OpenForReview(Path(), false));
        return review;
    }
};

// The result of the export call is dropped, so a refused request and a row without texts both come
// back as an empty vector. A position of -1 stands for a cursor that is not placed; `calculated`
// selects the calculated channels, with `channel` as their index.
std::vector<std::wstring> Row(CTmpFileCtrlEx& ctrl, int channel, int viewKind, int64_t a, int64_t b,
                              bool calculated = false) {
    std::vector<std::wstring> texts;
    stCursorTextRequest request;
    request.texts = &texts;
    request.channel = channel;
    request.viewKind = viewKind;
    request.positionA = a;
    request.positionB = b;
    if (calculated)
        ctrl.ExportTextRange(request);
    else
        ctrl.ExportText(request);
    return texts;
}

TEST(ControllerStatistics, LiveRecordsFeedAndResetsEmpty) {
    Rig r;
    IChannelStatistics* calc = r.ctrl->GetCalculation();
    ASSERT_NE(calc, nullptr);
    r.Feed(100);
    // The second argument picks the statistic: 0 the largest, 1 the smallest, 2 the average with
    // its fraction cut off, 3 the span between the first two. Records 0 to 99 sum to 4950, so the
    // average 49.5 is given as 49.
    EXPECT_EQ(calc->GetChannelResult(0, 0), 99);
    EXPECT_EQ(calc->GetChannelResult(0, 1), 0);
    EXPECT_EQ(calc->GetChannelResult(0, 2), 49);  // 4950 / 100
    // For a logic column the same indexes mean something else: 0 is the OR and 1 the AND of the
    // samples. Record 0 has no bit set, which alone brings the AND to 0.
    EXPECT_EQ(calc->GetChannelResult(2, 0), 7);   // logic OR of n & 7
    EXPECT_EQ(calc->GetChannelResult(2, 1), 0);   // logic AND
    // The free run's block form feeds it too.
    const std::vector<uint8_t> raw = RawRecords(500, 1);
    // Without this reset the 500 pushed next would join the hundred rows already counted, and the
    // minimum and average would still reflect them.
    EXPECT_TRUE(r.ctrl->ResetCalculation());
    EXPECT_EQ(calc->GetChannelResult(0, 0), kNo);
    EXPECT_TRUE(r.ctrl->PushBlock(1, raw.data(), false, {}));
    EXPECT_EQ(calc->GetChannelResult(0, 0), 500);
    // The window's own rows: a short row is refused, a whole one counted.
    EXPECT_FALSE(r.ctrl->AddSample({1, 2}, 7));
    // The rig's rows have five columns, so {1, 2} above was refused. This row's 900 passes the 500
    // of the pushed block and becomes the maximum.
    EXPECT_TRUE(r.ctrl->AddSample({900, 0, 0, 0, 1}, 7));
    EXPECT_EQ(calc->GetChannelResult(0, 0), 900);
    // A recording start begins every statistic afresh.
    ASSERT_TRUE(r.ctrl->BeginRecording(r.Path(), 0, true, false, false, false));
    EXPECT_EQ(calc->GetChannelResult(0, 0), kNo);
}

TEST(ControllerStatistics, NoFactoryNoStatistics) {
    // Only the files are installed here, not the statistics, so Setup finds no factory and
    // GetCalculation stays null.
    RigInstall files;
    auto settings = MakeRigSettings(100000);
    CTmpFileCtrlEx ctrl(nullptr, FastTiming());
    ASSERT_TRUE(ctrl.Setup(settings.get(), 10, 0));
    EXPECT_EQ(ctrl.GetCalculation(), nullptr);
    EXPECT_FALSE(ctrl.ResetCalculation());
    EXPECT_FALSE(ctrl.AddSample({1, 2, 3, 4, 5}, 0));
    EXPECT_TRUE(Row(ctrl, 0, 5, 1, 2).empty());  // no calculation: nothing, but true
    settings->calcChannels.assign(1, stCalcChannel{});
    // A calculated row keeps its three cursor texts without statistics, against nine when they
    // exist; a data column's row is empty in the same state.
    EXPECT_EQ(Row(ctrl, 0, 0, -1, -1, true).size(), 3u);
}

// Keeps what a range read reports, so that the order of the positions can be compared and not just
// the last one.
class ProgressLog : public IRangeProgress {
public:
    void SetRange(int value) override { range = value; }
    void SetPosition(int value) override { positions.push_back(value); }
    void Repaint() override { ++repaints; }
    int range = -1;
    std::vector<int> positions;
    int repaints = 0;
};

TEST(ControllerStatistics, ReadRangeOverARecording) {
    Rig r;
    auto review = r.Recorded(5003);
    ProgressLog progress;
    // The bounds come in reverse, and 1000 to 4200 is read: 3201 rows with average (1000 + 4200) /
    // 2 = 2600 and span 3200.
    ASSERT_TRUE(review->ReadRange(4200, 1000, &progress));  // either order, both included
    IChannelStatistics* calc = review->GetCalculation();
    EXPECT_EQ(calc->GetChannelResult(0, 0), 4200);
    EXPECT_EQ(calc->GetChannelResult(0, 1), 1000);
    EXPECT_EQ(calc->GetChannelResult(0, 2), 2600);
    EXPECT_EQ(calc->GetChannelResult(0, 3), 3200);
    EXPECT_EQ(progress.range, 3);
    // The position goes back to 0 at the end, and there are as many repaints as position calls.
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(progress.repaints, 4);

    // A read past the recorded data fails.
    EXPECT_FALSE(review->ReadRange(5000, 5003));
    // The range asked for next lies well inside the 5003 records, so this time the failure comes
    // from the disk and not from the bounds.
    r.files.disk->failReadFrom = 100;
    EXPECT_FALSE(review->ReadRange(0, 200));
}

// A bar closes each text, so an empty text still counts: a row ending in "||" has an empty unit,
// while a missing text would leave one bar fewer.
std::wstring Joined(const std::vector<std::wstring>& row) {
    std::wstring line;
    for (const auto& t : row) line += t + L"|";
    return line;
}

TEST(CursorTexts, DataColumnRows) {
    Rig r;
    // The unit is set before the recording, so the writing and the reviewing controller work from
    // the same one.
    r.settings->GetRecord()->units[0].type = kUnitV;
    auto review = r.Recorded(300);
    // The five statistics come from this read and not from the cursors. Rows 0 to 299 give average
    // 149.5, cut to 149, and RMS sqrt(299 * 599 / 6) = 172.8, cut to 172; cursors at 10 and 250 do
    // not narrow them.
    ASSERT_TRUE(review->ReadRange(0, 299));
    // Recorded view: A, B, difference, five statistics, unit (the analog channel's range shows
    // counts as 1/10000).
    EXPECT_EQ(Joined(Row(*review, 0, 5, 10, 250)),
              L"+0.0010|+0.0250|+0.0240|+0.0299|+0.0000|+0.0149|+0.0299|+0.0172||");
    // Cursor A beyond the recorded data: A and the difference are not available.
    EXPECT_EQ(Joined(Row(*review, 0, 9, 300, 250)),
              L"*******|+0.0250|*******|+0.0299|+0.0000|+0.0149|+0.0299|+0.0172||");
    // Cursor B not placed.
    EXPECT_EQ(Joined(Row(*review, 0, 10, 10, -1)),
              L"+0.0010|*******|*******|+0.0299|+0.0000|+0.0149|+0.0299|+0.0172||");
    // Kinds without statistics (the alarm-output column).
    EXPECT_EQ(Joined(Row(*review, 3, 5, 10, 250)),
              L"+0.0000|+0.0000|+0.0000|*******|*******|*******|*******|*******||");
    // Unknown columns give nothing.
    EXPECT_TRUE(Row(*review, 7, 5, 10, 250).empty());
    EXPECT_TRUE(Row(*review, -1, 5, 10, 250).empty());
    // The monitor's values through the caller's reader.
    std::vector<std::wstring> texts;
    stCursorTextRequest monitor;
    monitor.texts = &texts;
    monitor.channel = 0;
    monitor.viewKind = 6;
    monitor.positionA = 1;
    monitor.positionB = 2;
    // Position 1 fills the row with 100, shown as +0.0100. For position 2 the row is filled too
    // but the answer is false, and that decides: B and the difference become stars.
    monitor.monitorRow = [](int64_t position, std::vector<int32_t>& row) {
        row.assign(kRigColumns, static_cast<int32_t>(position * 100));
        return position != 2;
    };
    ASSERT_TRUE(review->ExportText(monitor));
    EXPECT_EQ(Joined(texts), L"+0.0100|*******|*******|+0.0299|+0.0000|+0.0149|+0.0299|+0.0172||");

    // A live view: newest value, two unavailable texts, four statistics, no RMS (the statistics
    // hold every row since the recording start).
    r.Feed(300);
    // Records 300 to 599 joined the 300 recorded ones, so the newest value is 599 and the average
    // over all 600 rows is 299.5, cut to 299. The cursor positions 10 and 250 have no effect in a
    // live view.
    EXPECT_EQ(Joined(Row(*r.ctrl, 0, 0, 10, 250)),
              L"+0.0599|*******|*******|+0.0599|+0.0000|+0.0299|+0.0599|*******||");
}

// Statistics that answer one value for every column and statistic.
class FixedStatistics : public IChannelStatistics, public IChannelStatisticsFactory {
public:
    explicit FixedStatistics(int32_t v) : value(v) {}
    // Hands out a separate object with the same value, as the caller takes ownership while this
    // factory lives on the test's stack.
    std::unique_ptr<IChannelStatistics> Create(CSettingParam*, bool) override {
        return std::make_unique<FixedStatistics>(value);
    }
    void Reset() override {}
    bool AddSample(const int32_t*, int64_t) override { return true; }
    int32_t GetChannelResult(int, int) const override { return value; }
    bool GetExtremePositions(int, int64_t&, int64_t&) const override { return false; }
    int32_t GetCalcChannelResult(int, int) const override { return value; }
    bool ComputeCalcChannel(int, const int32_t*, int32_t&) const override { return false; }
    std::wstring FormatCalcValue(int, int32_t, bool) const override { return L"x"; }
    std::wstring CalcUnitText(int) const override { return {}; }
    int32_t value;
};

TEST(CursorTexts, ChargeChannelStatisticsBeyondItsRangeAreOverRange) {
    RigInstall files;
    // One charge unit; one analog column.
    stDeviceInfo info;
    info.modelId = kModelKelmar;
    info.unitCount = 1;
    info.channelCount = 2;
    info.unitType[0] = kUnitCha;
    info.lpKind[0] = 1;
    std::unique_ptr<CSettingParam> settings(CSettingParam::Factory(info));
    ASSERT_TRUE(settings && settings->GetRecord());
    stDeviceSetting& rec = *settings->GetRecord();
    // The column table is written by hand: one analog column, then the kDataEnd entry that closes
    // it. The items are counted once both entries are in place.
    rec.dataOrder[0] = stDataColumn{};
    rec.dataOrder[0].kind = kDataAnalog;
    rec.dataOrder[0].width = 4;
    rec.dataOrder[0].column = 0;
    rec.dataOrder[1] = stDataColumn{};
    rec.dataOrder[1].kind = kDataEnd;
    settings->CountDataOrderItems();
    std::wstring over;
    // The over-range text is taken from the settings by formatting kRawOver, so the comparison
    // does not depend on how that text is spelled.
    ASSERT_TRUE(settings->FormatAnalogValueWithOption(stChannelPos{0, 0}, kRawOver, over, 0) == 0);
    // Range word 1 limits to 20000, word 2 to 100000.
    for (const auto& [statistic, word, want] :
         {std::tuple{150000, 1, over}, std::tuple{150000, 2, over}, std::tuple{15000, 1, std::wstring()}}) {
        // 150000 passes both limits and must read as over range, while 15000 stays below 20000 and
        // must not. The factory is a local of the loop body, hence the hook is cleared at the end
        // of the pass.
        FixedStatistics fixed(statistic);
        SetChannelStatisticsFactory(&fixed);
        settings->SetScalingFunction(0, 0, word);
        ASSERT_EQ(settings->GetScalingFunction(0), word);
        CTmpFileCtrlEx ctrl(nullptr, FastTiming());
        ASSERT_TRUE(ctrl.Setup(settings.get(), 10, 0));
        // With no cursor placed the row still has nine texts; index 3 is the first statistic,
        // behind A, B and the difference.
        const auto row = Row(ctrl, 0, 5, -1, -1);
        ASSERT_EQ(row.size(), 9u);
        SCOPED_TRACE(word);
        if (want.empty())
            EXPECT_NE(row[3], over);
        else
            EXPECT_EQ(row[3], over);
        SetChannelStatisticsFactory(nullptr);
    }
}

TEST(CursorTexts, CalculatedChannelRows) {
    Rig r;
    Doubler doubler;
    SetCalcChannelEvaluator(&doubler);
    FakeEnvironment env;
    // The channel is defined before Recorded runs, so both controllers are set up with it.
    r.settings->calcChannels.assign(1, stCalcChannel{});
    r.settings->calcChannels[0].kind = 2;
    r.settings->calcChannels[0].scaling.decimals = 4;
    r.settings->calcChannels[0].scaling.unitText = L"V";
    auto review = r.Recorded(300);
    // The rows of the range and one more feed the calculated channel, whichever channel is shown.
    env.activeCalc = 1;
    ASSERT_TRUE(review->ReadRange(0, 9));
    // The sample is a raw row: its column 0 is 1, which the evaluator turns into 2. Unlike the
    // rows of the range it does not come from the file.
    ASSERT_TRUE(review->AddSample({1, 3, 1, 0, 1}, 10));
    // Values 0, 2, ..., 18 and 2 over 11 rows: average 92 / 11, RMS trunc(sqrt(1144 / 11)).
    EXPECT_EQ(Joined(Row(*review, 0, 5, 10, 250, true)), L"+20 V|+500 V|+480 V|+18|+0|+8|+18|+10|V|");
    // In view kind 0 the three cursor texts are stars. The 21 characters compared are two star
    // texts with their bars (16) and the first five stars of the third.
    EXPECT_EQ(Joined(Row(*review, 0, 0, 10, 250, true)).substr(0, 21), L"*******|*******|*****");
    // Cursor A beyond the data.
    EXPECT_EQ(Joined(Row(*review, 0, 9, 300, 250, true)), L"*******|+500 V|*******|+18|+0|+8|+18|+10|V|");
    // One calculated channel exists, so index 0 is the sole valid one, and -1 and 1 give no texts.
    EXPECT_TRUE(Row(*review, -1, 5, 10, 250, true).empty());
    EXPECT_TRUE(Row(*review, 1, 5, 10, 250, true).empty());
    // The hook points at the local `doubler`, so it is cleared before that goes out of scope.
    SetCalcChannelEvaluator(nullptr);
}

}  // namespace
}  // namespace kx::test
