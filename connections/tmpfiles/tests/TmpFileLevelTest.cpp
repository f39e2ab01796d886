#include <gtest/gtest.h>

#include <filesystem>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace kx;
using namespace kx::test;

struct Levels {
    RigInstall rig;
    HostInstall host;
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(100000);
    CTmpFileCtrlEx ctrl{nullptr, Timing()};
    static stTmpFileTiming Timing() {
        stTmpFileTiming t;
        t.pollMs = 5;
        t.beginWaitMs = t.idleWaitMs = t.stopDrainWaitMs = t.stopWaitMs = 5;
        t.idleTries = 20;
        return t;
    }
    Levels() {
        EXPECT_TRUE(ctrl.StartWriter(settings.get()));
        EXPECT_TRUE(ctrl.Setup(settings.get(), 10, 0));
    }
};

TEST(TmpFileLevel, TriggerGateStoresFromTheFirstTriggeredRecordAndCallsBackOnce) {
    Levels l;
    CTmpFileEx* level0 = l.ctrl.GetFileInfo(0);
    ASSERT_TRUE(level0->BeginRecording(L"unused.QZV", true, false, true, true));
    int calls = 0;
    const std::function<void()> first = [&] { ++calls; };
    int32_t record[kRigColumns];
    // Dummy records before the trigger are skipped, like records without bit 0 of the flag word.
    EXPECT_TRUE(level0->AppendRecords(2, nullptr, nullptr, &first));
    for (int n = 0; n < 3; ++n) {
        MakeRecord(n, record, 0);
        level0->AppendRecords(1, record, nullptr, &first);
    }
    EXPECT_EQ(level0->GetRecordedCount(), 0);
    EXPECT_EQ(calls, 0);
    for (int n = 3; n < 6; ++n) {
        MakeRecord(n, record, n == 5 ? 3 : 1);
        level0->AppendRecords(1, record, nullptr, &first);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(level0->GetRecordedCount(), 3);
    EXPECT_TRUE(level0->IsStopSeen());
    level0->AppendRecords(1, nullptr, nullptr, &first);
    EXPECT_EQ(level0->GetRecordedCount(), 4);
    EXPECT_EQ(level0->BufferA()[3 * kRigColumns], kNoValue);
    EXPECT_EQ(level0->BufferA()[3 * kRigColumns + kRigFlagColumn], 1);
    EXPECT_EQ(level0->BufferA()[0], 3);
    EXPECT_EQ(calls, 1);
}

TEST(TmpFileLevel, MergeKeepsRangeMarkersAndLogicToggles) {
    const stDataColumn order[3] = {[] {
                                       stDataColumn c;
                                       c.kind = 1;
                                       return c;
                                   }(),
                                   [] {
                                       stDataColumn c;
                                       c.kind = 3;
                                       return c;
                                   }(),
                                   [] {
                                       stDataColumn c;
                                       c.kind = 20;
                                       return c;
                                   }()};
    int32_t mn[2] = {0x7FFFFFFF, 0x7FFFFFFF};
    int32_t mx[2] = {static_cast<int32_t>(0x80000000), 0};
    const int32_t a[2] = {50, 0b0101};
    const int32_t burnout[2] = {0x7FFFFFFD, 0b0110};
    const int32_t b[2] = {-20, 0b0110};
    CTmpFileEx::MergeMinMax(2, order, mn, mx, a, false);
    EXPECT_EQ(mn[0], 50);
    EXPECT_EQ(mx[0], 50);
    CTmpFileEx::MergeMinMax(2, order, mn, mx, burnout, false);
    EXPECT_EQ(mn[0], 0x7FFFFFFD);
    EXPECT_EQ(mx[0], 0x7FFFFFFD);
    EXPECT_EQ(mx[1], 0b0011);  // bits that toggled
    CTmpFileEx::MergeMinMax(2, order, mn, mx, b, false);
    EXPECT_EQ(mn[0], -20);  // the next normal value replaces the marker
    EXPECT_EQ(mx[0], -20);
    EXPECT_EQ(mn[1], 0b0110);
}

TEST(TmpFileLevel, DisplayRingWrapsAtItsBlock) {
    Levels l;
    const std::vector<uint8_t> raw = RawRecords(0, 21001);
    ASSERT_EQ(l.ctrl.AppendRecords(21001, raw.data(), kRigRawBytes, {}), 1);
    CTmpFileEx* display = l.ctrl.GetDisplayLevel(0);
    EXPECT_EQ(display->GetWriteIndex(), 1);
    EXPECT_EQ(display->BufferA()[1], 21000 * 3);  // record 21000 in slot 0
    EXPECT_EQ(display->BufferA()[kRigColumns + 1], 3);
}

TEST(TmpFileLevel, ChainAbortFlagReachesTheFileAndEveryFileBehindIt) {
    Levels l;
    CTmpFileEx* first = l.ctrl.GetDisplayLevel(0);
    CTmpFileEx* last = l.ctrl.GetDisplayLevel(1);
    ASSERT_EQ(first->GetNext(), last);
    ASSERT_EQ(last->GetNext(), nullptr);
    SetChainAbortFlag(last);
    EXPECT_FALSE(first->IsDirectWrite());
    EXPECT_TRUE(last->IsDirectWrite());
    SetChainAbortFlag(first);
    EXPECT_TRUE(first->IsDirectWrite());
    SetChainAbortFlag(nullptr);
}

TEST(TmpFileLevel, SplitReadFailingInItsSecondHalfFails) {
    Levels l;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_read");
    const std::wstring path = (folder / "r.QZV").wstring();
    ASSERT_TRUE(l.ctrl.BeginRecording(path, 0, false, false, false, false));
    const std::vector<uint8_t> raw = RawRecords(0, 200);
    l.ctrl.AppendRecords(200, raw.data(), kRigRawBytes, {});
    ASSERT_TRUE(l.ctrl.EndRecording(0));
    ASSERT_TRUE(l.ctrl.OpenForReview(path, false));
    CTmpFileEx* level0 = l.ctrl.GetFileInfo(0);
    // Past the end nothing arrives: the slots take the no-value code and the count is kept.
    ASSERT_EQ(level0->ReadRecords(1000, 20990, true), 20990);
    EXPECT_EQ(level0->BufferA()[0], kNoValue);
    l.rig.disk->failReadFrom = 10;
    EXPECT_EQ(level0->ReadRecords(0, 20, false), -1);
    l.rig.disk->failReadFrom = -1;
    EXPECT_EQ(level0->ReadRecords(0, 20, false), 20);
    CloseChainDataFiles(level0);
    std::filesystem::remove_all(folder);
}

TEST(TmpFileLevel, ReviewOfAnEmptyFileIsRefusedWithTheMessage) {
    Levels l;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_empty");
    const std::wstring path = (folder / "e.QZV").wstring();
    ASSERT_TRUE(l.ctrl.BeginRecording(path, 0, false, false, false, false));
    ASSERT_TRUE(l.ctrl.EndRecording(0));
    EXPECT_FALSE(l.ctrl.OpenForReview(path, false));
    ASSERT_EQ(l.host.host.Errors().size(), 1u);
    EXPECT_EQ(l.host.host.Errors()[0], L"Error: Data Point 0.");
    EXPECT_FALSE(l.ctrl.GetFileInfo(0)->IsDataFileOpen());
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(TmpFileLevel, RecordShorterThanItsDataOrderIsReadNoFurther) {
    Levels l;
    // The free run's record is 6 bytes; the data order wants 14: the rest has no value.
    const std::vector<uint8_t> raw = RawRecords(7, 1);
    const std::vector<uint8_t> shortRecord(raw.begin(), raw.begin() + 6);
    ASSERT_EQ(l.ctrl.AppendRecords(1, shortRecord.data(), 6, {}), 1);
    const CTmpFileEx* display = l.ctrl.GetDisplayLevel(0);
    EXPECT_EQ(display->BufferA()[0], 7);
    EXPECT_EQ(display->BufferA()[1], 21);
    EXPECT_EQ(display->BufferA()[2], 0);
    EXPECT_EQ(display->BufferA()[kRigFlagColumn], 0);
}

}  // namespace

namespace {

// Analog, pulse, logic, a column of 3 bytes (read past, no value), alarm output, the flag word and
// analog again: every kind the merge tells apart, with adjacent and separated columns of each width.
// The second layout holds 2-byte columns alone (the free run's words one after the other), with a
// run of ten measured columns.
struct MixLayout {
    std::vector<int32_t> kinds;
    std::vector<int32_t> widths;
};
const MixLayout kMixed{{1, 1, 2, 3, 9, 8, 10, 1}, {2, 2, 4, 2, 3, 2, 4, 2}};
const MixLayout kWords{{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 3, 9, 8, 10, 1}, std::vector<int32_t>(15, 2)};

// Values of a column's width, with the range markers, the no-value codes and the plain numbers
// around them now and then; logic bits that change every 37 records (record n), so that a
// point's toggles show where each change fell.
// edgeEvery: about one measured value in that many is a marker or an edge (rare: most points hold
// plain numbers only).
int32_t MixValue(const MixLayout& layout, uint32_t& seed, int column, int64_t n, uint32_t edgeEvery) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t r = seed >> 8;
    switch (layout.kinds[static_cast<size_t>(column)]) {
        case 1: {
            static constexpr int32_t kEdges[] = {32764, 32765, 32766, 32767, -32767, -32766, 32763, -32768};
            return r % edgeEvery == 0 ? kEdges[(r >> 3) % 8] : static_cast<int32_t>(r % 4001) - 2000;
        }
        case 2: {
            static constexpr int32_t kEdges[] = {
                0x7FFFFFFE, 0x7FFFFFFC, static_cast<int32_t>(0x80000001), 32766, 100000};
            return r % edgeEvery == 0 ? kEdges[(r >> 3) % 5] : static_cast<int32_t>(r % 60001) - 30000;
        }
        case 3:
            return r % 500 == 0 ? 32766 : static_cast<int32_t>((n / 37) * 5 % 16);
        case 10:
            return 1;
        default:
            return static_cast<int32_t>(r % 4);
    }
}

}  // namespace

// Blocks of the free run, in both kinds of time base and across a change between them, with
// markers often and rarely, past the end of the ring: each record in the display ring is the record
// as decoded one at a time, and each display point holds the minimum and maximum the
// record-by-record merge gives.
class TmpFileLevelBlocks : public ::testing::TestWithParam<std::tuple<const MixLayout*, uint32_t>> {};

TEST_P(TmpFileLevelBlocks, KeepTheRecordByRecordValuesAndPoints) {
    const MixLayout& layout = *std::get<0>(GetParam());
    const uint32_t edgeEvery = std::get<1>(GetParam());
    const int columns = static_cast<int>(layout.kinds.size());
    int recordBytes = 0;
    for (const int32_t w : layout.widths) recordBytes += w;
    const auto kindOf = [&](int c) { return layout.kinds[static_cast<size_t>(c)]; };
    const auto widthOf = [&](int c) { return layout.widths[static_cast<size_t>(c)]; };
    RigInstall rig;
    HostInstall host;
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(1000);
    stDeviceSetting& r = *settings->GetRecord();
    for (int c = 0; c < columns; ++c) {
        r.dataOrder[static_cast<size_t>(c)].kind = kindOf(c);
        r.dataOrder[static_cast<size_t>(c)].width = widthOf(c);
        r.dataOrder[static_cast<size_t>(c)].column = c;
    }
    r.dataOrder[static_cast<size_t>(columns)] = stDataColumn{};
    r.dataOrder[static_cast<size_t>(columns)].kind = kDataEnd;
    settings->CountDataOrderItems();
    CTmpFileCtrlEx ctrl(nullptr, FastTiming());
    ASSERT_TRUE(ctrl.Setup(settings.get(), 20, 0));
    const CTmpFileEx* level0 = ctrl.GetDisplayLevel(0);
    const CTmpFileEx* level1 = ctrl.GetDisplayLevel(1);
    ASSERT_EQ(level0->GetColumns(), columns);
    ASSERT_EQ(level0->GetTimeBase().mode, 1);

    std::vector<stDataColumn> order(ctrl.GetDataOrder(), ctrl.GetDataOrder() + columns);
    std::vector<int32_t> mn(columns, 0);
    std::vector<int32_t> mx(columns, 0);
    auto reset = [&] {
        for (int c = 0; c < columns; ++c) {
            if (kindOf(c) == 1 || kindOf(c) == 2) {
                mn[c] = 0x7FFFFFFF;
                mx[c] = static_cast<int32_t>(0x80000000);
            } else {
                if (kindOf(c) != 3) mn[c] = 0;
                mx[c] = 0;
            }
        }
    };
    reset();
    int64_t phase = 0;
    int64_t records = 0;
    int points = 0;
    uint32_t seed = 7;
    std::vector<int32_t> expected;
    // Time divisions in turn: several records per point, a point per record or more, and back.
    for (const int division : {20, 10, 20}) {
        ASSERT_TRUE(ctrl.UpdateTimeBase(division));
        const stTimeBase tb = level0->GetTimeBase();
        ASSERT_EQ(tb.mode, division == 20 ? 1 : 0);
        for (const int block : {1, 7, 250, 333, 409, 7000}) {
            std::vector<uint8_t> raw;
            for (int n = 0; n < block; ++n)
                for (int c = 0; c < columns; ++c) {
                    const int32_t v = MixValue(layout, seed, c, records + n, edgeEvery);
                    for (int b = widthOf(c) - 1; b >= 0; --b)
                        raw.push_back(static_cast<uint8_t>(v >> (8 * b)));
                }
            ASSERT_EQ(ctrl.AppendRecords(block, raw.data(), recordBytes, {}), 1);
            for (int n = 0; n < block; ++n, ++records) {
                ASSERT_EQ(ctrl.DecodeRecord(raw.data() + n * recordBytes, expected),
                          raw.data() + (n + 1) * recordBytes);
                const int32_t* slot = level0->BufferA().data() + (records % level0->GetBlockSize()) * columns;
                for (int c = 0; c < columns; ++c) ASSERT_EQ(slot[c], expected[c]) << records << " " << c;
                CTmpFileEx::MergeMinMax(columns, order.data(), mn.data(), mx.data(), expected.data(), false);
                if (tb.mode != 1) {
                    reset();
                    continue;
                }
                phase += tb.step;
                if (phase < tb.period) continue;
                const int slot1 = points % level1->GetBlockSize();
                const int32_t* low = level1->BufferA().data() + slot1 * columns;
                const int32_t* high = level1->BufferB().data() + slot1 * columns;
                for (int c = 0; c < columns; ++c) {
                    ASSERT_EQ(low[c], mn[c]) << "point " << points << " column " << c;
                    ASSERT_EQ(high[c], mx[c]) << "point " << points << " column " << c;
                }
                ++points;
                reset();
                phase -= tb.period;
            }
        }
    }
    EXPECT_EQ(level1->GetWriteIndex(), points % level1->GetBlockSize());
    EXPECT_GT(records, level0->GetBlockSize());
    EXPECT_GT(points, 30);
}

INSTANTIATE_TEST_SUITE_P(TmpFileLevel, TmpFileLevelBlocks,
                         ::testing::Combine(::testing::Values(&kMixed, &kWords),
                                            ::testing::Values(8u, 997u)));
