// The Y-T drawer over real display rings: a streaming simulated logger's every display point reaches
// the screen in order while the writer never waits; traces land on the rows of their values, with
// gaps at no-value points, reserved values at the band's edges and min/max bars; a busy tab keeps
// its rings; the span adjust fits the data on screen.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/records/DeviceSetting.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/tests/WaveRig.h"

namespace {

using namespace kx;
using namespace kx::test;
using namespace std::chrono_literals;

constexpr uint32_t kColour = 0x0000FF;

// The first (and second) values of analog channel 0 of every point a frame consumes, in order.
class CPointTap : public IWaveTap {
public:
    void OnConsume(int, const CDisplayRing& ring, int count) override {
        for (int i = 0; i < count; ++i) {
            first.push_back(ring.First(i)[0]);
            second.push_back(ring.Second(i)[0]);
        }
    }
    std::vector<int32_t> first, second;
};

// A view with one Y-T window showing a tab of the rig's logger: every channel shown in a band of
// its own, span +-20000.
struct YtRig {
    explicit YtRig(int samplingMicros, int timeDivMicros, int width = 440) {
        window = MakeWaveWindow(fx, width, 240, 2 * width);
        view.table = &logger.rig.table;
        view.yt[0] = window.get();
        view.tabs[0] = &tab;
        setUp =
            logger.window && logger.SetupDisplay(SamplingRowOf(samplingMicros), TimeDivRowOf(timeDivMicros));
        tab.SetHost(&view);
        tab.SetMasterTable(&logger.rig.table);
        tab.RebuildChannels(0, 1);
        for (int i = 0; i < tab.GetChannelCount(); ++i) {
            CTabChannel* c = tab.GetChannel(i);
            c->displayOn = 1;
            c->SetValueA(20000);
            c->SetValueB(-20000);
        }
        tab.SetChannelColour(kColour, 0);
        CTabChannel* c0 = tab.GetChannel(0);
        c0->stretchTop = 0;
        c0->stretchBottom = 80;
    }
    // Appends records straight into the display controller, as the free run would.
    void Append(const std::vector<std::array<int32_t, 4>>& analog) {
        std::string bytes;
        for (const auto& a : analog) {
            for (int32_t v : a) {
                bytes += static_cast<char>((v >> 8) & 0xFF);
                bytes += static_cast<char>(v & 0xFF);
            }
            bytes += std::string("\0\0\0\0\0\1", 6);
        }
        logger.Display()->AppendRecords(static_cast<int>(analog.size()),
                                        reinterpret_cast<const uint8_t*>(bytes.data()),
                                        logger.recordBytes,
                                        {});
    }
    ISurface& Surface() { return *window->GetContentSurface(); }
    // Whether the channel's colour lies at (x, y) or a pixel next to it.
    bool Painted(int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Surface().GetPixel(x + dx, y + dy) == kColour) return true;
        return false;
    }

    ToolkitFixture fx;
    LoggerRig logger;
    CWaveViewRig view;
    CTabEx tab;
    std::unique_ptr<CWindowEx> window;
    bool setUp = false;
};

// Streams records from the simulated logger through the free run into the controllers while frames
// draw: every point reaches the screen once, in order; the writer goes on while a reader holds the
// ring.
void StreamAndDraw(int timeDivMicros, int recordsPerPoint) {
    YtRig r(1000, timeDivMicros);
    ASSERT_TRUE(r.setUp);
    CWaveDrawEx drawer(&r.view);
    CPointTap tap;
    drawer.SetTap(&tap);
    CTmpFileEx* level0 = r.logger.Display()->GetDisplayLevel(0);
    r.logger.rig.table.StartFreeRun(0);
    ASSERT_TRUE(WaitStreaming(*r.logger.logger));
    constexpr int kRecords = 6000;
    constexpr int kChunk = 500;
    for (int first = 0; first < kRecords; first += kChunk) {
        if (first == 2000) {
            // A reader holding the ring does not hold the writer up.
            CDisplayRing held;
            ASSERT_TRUE(held.Open(r.logger.Display()));
            const int64_t before = level0->GetStoredCount();
            r.logger.logger->Logger()->QueueRecords(r.logger.Records(first, kChunk), kChunk);
            ASSERT_TRUE(WaitFor([&] { return level0->GetStoredCount() >= before + kChunk; }, 30s));
        } else {
            r.logger.logger->Logger()->QueueRecords(r.logger.Records(first, kChunk), kChunk);
            ASSERT_TRUE(WaitFor([&] { return level0->GetStoredCount() >= first + kChunk; }, 30s)) << first;
        }
        EXPECT_GE(drawer.DrawWindow(r.window.get(), 0, 0), 0);
        EXPECT_EQ(drawer.GetFrameStats().pointsLost, 0);
    }
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), -1);  // nothing new: no frame
    const size_t points = static_cast<size_t>(kRecords / recordsPerPoint);
    ASSERT_EQ(tap.first.size(), points);
    for (size_t i = 0; i < points; ++i) {
        // Each point covers its own records: the first is the minimum, the last the maximum.
        ASSERT_EQ(tap.first[i], static_cast<int32_t>(i * recordsPerPoint)) << i;
        ASSERT_EQ(tap.second[i], static_cast<int32_t>(i * recordsPerPoint + recordsPerPoint - 1)) << i;
    }
    // And they are on screen: the newest value's row in channel 0's band.
    const int row = 80 - (80 * (20000 + kRecords - 1) / 40000);
    bool painted = false;
    for (int x = 0; x < r.Surface().GetWidth() && !painted; ++x)
        painted = r.Surface().GetPixel(x, row) == kColour;
    EXPECT_TRUE(painted);
}

TEST(YtDrawer, EveryPointOfAStreamingLoggerReachesTheScreenInOrder) {
    StreamAndDraw(10000, 1);     // 1 ms per record, 10 ms per division: each record spans 4 pixels
    StreamAndDraw(1000000, 25);  // 1 s per division: the minimum and maximum of 25 records a pixel
}

TEST(YtDrawer, TracesLandOnTheRowsOfTheirValues) {
    YtRig r(1000, 10000);  // records of 4 pixels each
    ASSERT_TRUE(r.setUp);
    CTabChannel* c = r.tab.GetChannel(0);
    c->SetValueA(1000);
    c->SetValueB(-1000);
    CWaveDrawEx drawer(&r.view);
    // Points at x = 3, 7, 11, ... (the frame starts at column 0).
    r.Append({{1000, 0, 0, 0},
              {1000, 0, 0, 0},
              {-1000, 0, 0, 0},
              {-1000, 0, 0, 0},
              {500, 0, 0, 0},
              {kRawNoValue16, 0, 0, 0},
              {500, 0, 0, 0},
              {500, 0, 0, 0},
              {kRawOver16, 0, 0, 0},
              {0, 0, 0, 0},
              {kRawUnder16, 0, 0, 0}});
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 44);
    EXPECT_TRUE(r.Painted(5, 0));    // 1000 at the band's top
    EXPECT_TRUE(r.Painted(13, 80));  // -1000 at its bottom
    EXPECT_TRUE(r.Painted(9, 40));   // the edge between them
    // No value at x = 23: the segments to it and from it are missing.
    for (int x = 21; x <= 25; ++x) EXPECT_NE(r.Surface().GetPixel(x, 20), kColour) << x;
    EXPECT_TRUE(r.Painted(29, 20));  // 500 .. 500 again
    // Over range (x = 35) reaches the band's top edge and no further; under range (x = 43) its bottom.
    EXPECT_TRUE(r.Painted(31, 1));
    EXPECT_NE(r.Surface().GetPixel(31, -1), kColour);
    EXPECT_TRUE(r.Painted(39, 79));
    for (int y = 82; y < 240; ++y) ASSERT_NE(r.Surface().GetPixel(39, y), kColour) << y;
    // The next frame goes on from the last point.
    r.Append({{0, 0, 0, 0}});
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 4);
    EXPECT_TRUE(r.Painted(46, 41));
}

TEST(YtDrawer, MinMaxBarsCoverEachColumnsExtremes) {
    YtRig r(1000, 1000000);  // 25 records a pixel
    ASSERT_TRUE(r.setUp);
    CTabChannel* c = r.tab.GetChannel(0);
    c->SetValueA(1000);
    c->SetValueB(-1000);
    CWaveDrawEx drawer(&r.view);
    std::vector<std::array<int32_t, 4>> records;
    for (int n = 0; n < 25 * 6; ++n) {
        // Column 3 swings from -500 to 500; the others stay at 0.
        const int32_t v = n / 25 == 3 ? (n % 2 ? 500 : -500) : 0;
        records.push_back({v, 0, 0, 0});
    }
    r.Append(records);
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 6);
    EXPECT_TRUE(r.Painted(3, 20));  // the bar of column 3 from 500 ...
    EXPECT_TRUE(r.Painted(3, 60));  // ... down to -500
    EXPECT_TRUE(r.Painted(3, 40));
    EXPECT_NE(r.Surface().GetPixel(1, 20), kColour);  // its neighbours only around zero
}

// Statistics whose only calculated channel is twice a row's first column (no value where the column
// has none), installed for the controllers made while it lives.
class CTwiceFirstColumn final : public IChannelStatistics, public IChannelStatisticsFactory {
public:
    CTwiceFirstColumn() { SetChannelStatisticsFactory(this); }
    ~CTwiceFirstColumn() override { SetChannelStatisticsFactory(nullptr); }
    CTwiceFirstColumn(const CTwiceFirstColumn&) = delete;
    CTwiceFirstColumn& operator=(const CTwiceFirstColumn&) = delete;
    std::unique_ptr<IChannelStatistics> Create(CSettingParam*, bool) override {
        return std::make_unique<CTwiceFirstColumn>(0);
    }
    explicit CTwiceFirstColumn(int) {}
    void Reset() override {}
    bool AddSample(const int32_t*, int64_t) override { return true; }
    int32_t GetChannelResult(int, int) const override { return 0; }
    bool GetExtremePositions(int, int64_t&, int64_t&) const override { return false; }
    int32_t GetCalcChannelResult(int, int) const override { return 0; }
    bool ComputeCalcChannel(int k, const int32_t* row, int32_t& value) const override {
        if (k != 0 || row[0] == kRawNoValue16) return false;
        value = 2 * row[0];
        return true;
    }
    std::wstring FormatCalcValue(int, int32_t, bool) const override { return {}; }
    std::wstring CalcUnitText(int) const override { return {}; }
};

// A calculated channel draws its computed values, records and minimum/maximum pairs alike, while the
// measured channel beside it keeps its own; no value of the definition is a gap.
TEST(YtDrawer, ACalculatedChannelDrawsItsComputedValues) {
    for (const int timeDiv : {10000, 1000000}) {
        SCOPED_TRACE(timeDiv);
        const bool minMax = timeDiv == 1000000;  // 25 records a pixel
        CTwiceFirstColumn statistics;
        YtRig r(1000, timeDiv);
        ASSERT_TRUE(r.setUp);
        ASSERT_NE(r.logger.Display()->GetCalculation(), nullptr);
        stCalcChannel twice;
        twice.enabled = 1;
        r.logger.Settings()->calcChannels = {twice};
        CTabChannel* measured = r.tab.GetChannel(0);
        measured->SetValueA(1000);
        measured->SetValueB(-1000);
        // The calculated channel reads channel 0 in a band of its own below (80..160), same span.
        CTabChannel* calc = r.tab.GetChannel(1);
        *calc = *measured;
        calc->calcIndex = 0;
        calc->stretchTop = 80;
        calc->stretchBottom = 160;
        for (int i = 2; i < r.tab.GetChannelCount(); ++i) r.tab.GetChannel(i)->displayOn = 0;
        CWaveDrawEx drawer(&r.view);
        // 250 for six points, then no value for two, then -250 for two.
        const int per = minMax ? 25 : 1;
        std::vector<std::array<int32_t, 4>> records;
        for (int n = 0; n < 10 * per; ++n) {
            const int point = n / per;
            records.push_back({point < 6 ? 250 : point < 8 ? kRawNoValue16 : -250, 0, 0, 0});
        }
        r.Append(records);
        ASSERT_GT(drawer.DrawWindow(r.window.get(), 0, 0), 0);
        const int x = minMax ? 3 : 13;   // inside the first six points
        EXPECT_TRUE(r.Painted(x, 30));   // 250 in the measured band
        EXPECT_TRUE(r.Painted(x, 100));  // 500 in the calculated band
        for (int y = 81; y < 160; ++y) {
            if (y >= 98 && y <= 102) continue;
            ASSERT_NE(r.Surface().GetPixel(x, y), kColour) << y;
        }
        // The points without a value leave the calculated band empty there.
        const int gapX = minMax ? 7 : 27;
        for (int y = 81; y < 160; ++y) ASSERT_NE(r.Surface().GetPixel(gapX, y), kColour) << y;
        // -500 after the gap.
        const int lastX = minMax ? 9 : 39;
        EXPECT_TRUE(r.Painted(lastX, 140));
    }
}

TEST(YtDrawer, ABusyTabKeepsItsRingsAndAHiddenWindowDrawsNothing) {
    YtRig r(1000, 10000);
    ASSERT_TRUE(r.setUp);
    CWaveDrawEx drawer(&r.view);
    r.Append({{1, 0, 0, 0}, {2, 0, 0, 0}});
    r.tab.busy = 1;
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), -1);
    r.tab.busy = 0;
    r.window->SetShowStateQuiet(2);
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), -1);
    r.window->SetShowStateQuiet(1);
    CPointTap tap;
    drawer.SetTap(&tap);
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 8);
    EXPECT_EQ(tap.first, (std::vector<int32_t>{1, 2}));
    // Nothing new: no frame.
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), -1);
    // No tab, an index without a window: -1, never a crash.
    r.view.tabs[1] = nullptr;
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 1, 0), -1);
    EXPECT_EQ(drawer.DrawWindow(nullptr, 0, 0), -1);
}

TEST(YtDrawer, OneSampleOnlyGivesTheTraceItsStart) {
    YtRig r(1000, 10000);
    ASSERT_TRUE(r.setUp);
    CWaveDrawEx drawer(&r.view);
    r.Append({{0, 0, 0, 0}});
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 4);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 82; ++y) ASSERT_NE(r.Surface().GetPixel(x, y), kColour) << x << "," << y;
    EXPECT_EQ(r.tab.GetChannel(0)->remembered[0].valid, true);
    EXPECT_EQ(r.tab.GetChannel(0)->remembered[0].rows[0], 40);  // where the pen mark's tip goes
    r.Append({{1000, 0, 0, 0}});
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 4);
    EXPECT_TRUE(r.Painted(5, 39));  // from 0 (row 40) at x = 3 to 1000 (row 38 of +-20000) at x = 7
    EXPECT_EQ(r.tab.GetChannel(0)->remembered[0].rows[0], 38);
}

TEST(YtDrawer, AChannelCountBeyondTheRowsAndColumnsIsReadSafely) {
    YtRig r(1000, 10000);
    ASSERT_TRUE(r.setUp);
    // A record whose column lies beyond the ring's rows reads as 0, and a channel without a span
    // (upper equal to lower) is left out; neither reads or divides out of bounds.
    CTabChannel* c = r.tab.GetChannel(1);
    c->tmpFileItem = 999;
    r.tab.GetChannel(2)->SetValueA(5);
    r.tab.GetChannel(2)->SetValueB(5);
    CWaveDrawEx drawer(&r.view);
    r.Append({{1, 2, 3, 4}, {1, 2, 3, 4}});
    EXPECT_EQ(drawer.DrawWindow(r.window.get(), 0, 0), 8);
    EXPECT_EQ(CWaveDrawEx::ReadPointValue(*c, r.logger.Settings(), nullptr, 0), 0);
    EXPECT_EQ(drawer.GetPulseRangeRow(500), 0);
}

TEST(YtDrawer, SpanAdjustFitsTheDataOnScreen) {
    YtRig r(1000, 10000);
    ASSERT_TRUE(r.setUp);
    CWaveDrawEx drawer(&r.view);
    std::vector<std::array<int32_t, 4>> records(20, {1000, 1000, -3000, 100});
    records[5] = {1000, 4000, kRawNoValue16, 100};
    r.Append(records);
    r.view.spanAdjust = true;
    ASSERT_GT(drawer.DrawWindow(r.window.get(), 0, 0), 0);
    auto span = [&](int channel) {
        for (const auto& s : r.view.scales)
            if (s.channel == channel && s.kind == 0) return std::make_pair(s.upper, s.lower);
        return std::make_pair(0, 0);
    };
    EXPECT_EQ(span(0), std::make_pair(1100, 900));     // all 1000: the minimum span around them
    EXPECT_EQ(span(1), std::make_pair(4300, 700));     // 1000 .. 4000 and 10 % beyond
    EXPECT_EQ(span(2), std::make_pair(-2900, -3100));  // the no-value point left out
    EXPECT_EQ(r.tab.spanChanged, 1);
    EXPECT_FALSE(r.view.spanAdjust);
}

}  // namespace
