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
