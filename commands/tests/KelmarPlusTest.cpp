// The KelmarPlus command layer against the simulated Kelmar logger: the microphone and strain-bridge
// extras, dual sampling, capacities, trigger sources and its steps of the bulk read and write.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/values/TimeText.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

// The lines in the order given, each after the one before; the index of the first missing one or -1.
int FirstOutOfOrder(const std::vector<std::string>& sent, const std::vector<std::string>& prefixes) {
    size_t from = 0;
    for (size_t k = 0; k < prefixes.size(); ++k) {
        bool found = false;
        for (size_t i = from; i < sent.size(); ++i) {
            if (sent[i].compare(0, prefixes[k].size(), prefixes[k]) == 0) {
                from = i + 1;
                found = true;
                break;
            }
        }
        if (!found) return static_cast<int>(k);
    }
    return -1;
}

// A KelmarPlus with a strain-bridge module (channels 0..9), a charge module (10..19) and a logic and
// a pulse unit.
struct PlusRig : CommandRig {
    PlusRig() : CommandRig(SimModel::KelmarPlus, kx::kModelKelmar, 171, {{8}, {7}, {4, 2}, {4, 3}}) {}
    CSlaveCommandKelmarPlus& Plus() { return *dynamic_cast<CSlaveCommandKelmarPlus*>(command.get()); }
};

stFileTime TimeOfDay(const wchar_t* text) {
    stFileTime t;
    EXPECT_EQ(ParseTimeText(text, t), 1);
    return t;
}

}  // namespace

TEST(KelmarPlus, FromMainVersion170On) {
    CommandRig older(SimModel::Kelmar, kx::kModelKelmar, 169);
    EXPECT_EQ(dynamic_cast<CSlaveCommandKelmarPlus*>(older.command.get()), nullptr);
    // The older Kelmar has no dual sampling: its drive types succeed without a command.
    EXPECT_EQ(older.command->PutDualEventDriveType(5, 1), 1);
    EXPECT_TRUE(older.Sent().empty());
    PlusRig rig;
    ASSERT_NE(dynamic_cast<CSlaveCommandKelmarPlus*>(rig.command.get()), nullptr);
}

TEST(KelmarPlusExtras, MicrophoneSettingsOnlyOnChargeChannels) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    int v = 0;
    // A strain-bridge channel has no microphone; nothing goes to the logger.
    EXPECT_EQ(cmd.GetAmpMicSensitivity(0, v, 1), 0);
    EXPECT_EQ(cmd.PutAmpMicLoss(0, L"1"), 0);
    EXPECT_EQ(cmd.PutAmpMicSensitivity(10, L"1", 3), 0);
    EXPECT_EQ(cmd.GetAmpMicSensitivity(1201, v, 1), 0);
    EXPECT_TRUE(rig.Sent().empty());

    ASSERT_EQ(cmd.PutAmpMicSensitivity(10, L"12,5", 2), 1);
    EXPECT_GE(IndexOf(rig.Sent(), ":AMP:CH11:MICSENS 12.5MV"), 0);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micUnit, 2);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micSensitivity, 125000);
    ASSERT_EQ(cmd.PutAmpMicLoss(10, L"3,25"), 1);
    EXPECT_GE(IndexOf(rig.Sent(), ":AMP:CH11:MICLOSS 3.25DB"), 0);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micLoss, 325);

    // The logger says dB: the unit follows the reply.
    rig.Logger().SetValue(":AMP:CH11:MICSENS", "-40.5DB");
    ASSERT_EQ(cmd.GetAmpMicSensitivity(10, v, 1), 1);
    EXPECT_EQ(v, -4050);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micUnit, 1);

    // A put the logger does not take leaves the cache.
    rig.table.unsupported.push_back(52);
    EXPECT_EQ(cmd.PutAmpMicLoss(10, L"9"), 0);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micLoss, 325);
}

TEST(KelmarPlusExtras, RatedRecordOfStrainBridgeChannels) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    stSensorRated rated;
    EXPECT_EQ(cmd.GetAmpRatedCapacity(10, rated, 1), 0);  // a charge channel

    ASSERT_EQ(cmd.GetAmpCalFactor(0, rated, 1), 1);
    EXPECT_EQ(rated.coefficient, 10000);
    EXPECT_EQ(rated.unitText, L"kN");
    EXPECT_EQ(rig.Settings().GetScalingBlock(0)->unitText, L"kN");

    rated.coefficient = 25000;
    rated.unitText = L"N";
    rig.ClearSent();
    ASSERT_EQ(cmd.PutAmpCalFactor(0, rated), 1);
    EXPECT_EQ(rig.Sent().front(), ":AMP:CH1:CFAC 2.5000,\"N\"");
    stSensorRated back;
    ASSERT_EQ(cmd.GetAmpCalFactor(0, back, 1), 1);
    EXPECT_EQ(back.coefficient, 25000);
    EXPECT_EQ(back.unitText, L"N");

    ASSERT_EQ(cmd.PutAmpRatedUnit(0, 2), 1);
    int unit = 0;
    ASSERT_EQ(cmd.GetAmpRatedUnit(0, unit, 1), 1);
    EXPECT_EQ(unit, 2);

    rig.table.unsupported.push_back(39);
    stSensorRated changed = back;
    changed.value = 77;
    EXPECT_EQ(cmd.PutAmpRatedCapacity(0, changed), 0);
    ASSERT_EQ(cmd.GetAmpCalFactor(0, back, 0), 1);
    EXPECT_NE(back.value, 77);
}

TEST(KelmarPlusDuals, SwitchesAndRanges) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    EXPECT_EQ(cmd.PutDualSamplingFunction(3), 0);
    EXPECT_EQ(cmd.PutDualCurrentSampling(37), 0);
    EXPECT_EQ(cmd.PutDualEventSampling(0), 0);
    EXPECT_EQ(cmd.PutPcAutoCopy(3), 0);
    EXPECT_TRUE(rig.Sent().empty());

    ASSERT_EQ(cmd.PutDualSamplingFunction(2), 1);
    ASSERT_EQ(cmd.PutDualSamplingAutoSave(3), 1);
    ASSERT_EQ(cmd.PutDualCurrentSampling(12), 1);
    ASSERT_EQ(cmd.PutDualSamplingWait(2), 1);
    ASSERT_EQ(cmd.ExecDualSamplingWaitClear(), 1);
    const auto sent = rig.Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], ":DUALS:FUNC ON");
    EXPECT_EQ(sent[1].compare(0, 12, ":DUALS:ASAV "), 0);
    EXPECT_EQ(sent[2].compare(0, 17, ":DUALS:CURR:SAMP "), 0);
    EXPECT_EQ(sent[3], ":DUALS:WAIT:SET ON");
    EXPECT_EQ(sent[4], ":DUALS:WAIT:CLR");
    int v = 0;
    ASSERT_EQ(cmd.GetDualSamplingFunction(v, 1), 1);
    EXPECT_EQ(v, 2);
    ASSERT_EQ(cmd.GetDualSamplingAutoSave(v, 1), 1);
    EXPECT_EQ(v, 3);
    ASSERT_EQ(cmd.GetDualCurrentSampling(v, 1), 1);
    EXPECT_EQ(v, 12);
    std::wstring list;
    ASSERT_EQ(cmd.GetDualSamplingCapture(list, 1), 1);
    EXPECT_EQ(list, L"\\SD1\\");

    // The PC auto copy stays on the PC.
    rig.ClearSent();
    ASSERT_EQ(cmd.PutPcAutoCopy(2), 1);
    ASSERT_EQ(cmd.GetPcAutoCopy(v), 1);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(rig.Sent().empty());

    // A refused set keeps the cache.
    rig.table.unsupported.push_back(115);
    EXPECT_EQ(cmd.PutDualSamplingFunction(1), 0);
    EXPECT_EQ(rig.Record().dualSampling, 2);
}

TEST(KelmarPlusDuals, LocalCaptureStoresDriveAndFileNameMode) {
    struct Case {
        const wchar_t* path;
        int drive;
        int mode;
    };
    const Case cases[] = {
        {L"\\SD1\\DATA\\run.QZV", 4, 2},
        {L"\\SD1\\DATA\\", 4, 1},
        {L"\\SSD\\", 7, 1},
        {L"", 0, 0},
    };
    PlusRig rig;
    for (const Case& c : cases) {
        ASSERT_EQ(rig.Plus().SetDualCurrentCapturePath(2, c.path), 1);
        EXPECT_EQ(rig.Record().currentDriveType, c.drive) << c.path;
        EXPECT_EQ(rig.Record().fileNameType, c.mode) << c.path;
        EXPECT_EQ(rig.Record().currentPath, c.path);
        EXPECT_EQ(rig.Record().currentCaptDest, 2);
    }
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(KelmarPlusDuals, DriveTypeDestinations) {
    const int expected[] = {0, 0, 1, 2, 2, 2, 2, 3, 2};
    for (int drive = 0; drive <= 8; ++drive) EXPECT_EQ(kx::DriveTypeDestination(drive), expected[drive]);
    EXPECT_EQ(kx::DriveTypeDestination(9), 0);
    EXPECT_EQ(kx::DriveTypeDestination(-1), 0);
}

TEST(KelmarPlusDuals, CaptureOfBothRecordings) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    // The event recording in the RAM keeps its path.
    rig.Record().eventPath = L"\\SD1\\EV\\";
    rig.Logger().SetValue(":DUALS:EVENT:CAPT", "MEM");
    int v = 0;
    ASSERT_EQ(cmd.GetDualEventCapture(v, 1), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(rig.Record().eventDriveType, 2);
    EXPECT_EQ(rig.Record().eventPath, L"\\SD1\\EV\\");

    // On a drive the event recording takes the path and its drive; the file-name mode is the current's.
    rig.Record().fileNameType = 2;
    rig.Logger().SetValue(":DUALS:EVENT:CAPT", "DISK,\"\\SD2\\EV2\\\"");
    ASSERT_EQ(cmd.GetDualEventCapture(v, 1), 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(rig.Record().eventDriveType, 5);
    EXPECT_EQ(rig.Record().eventPath, L"\\SD2\\EV2\\");
    EXPECT_EQ(rig.Record().fileNameType, 2);
    // The current recording in the RAM keeps its path too (a RAM capture names no path to take).
    rig.Record().currentPath = L"\\SD1\\CUR\\";
    rig.Logger().SetValue(":DUALS:CURR:CAPT", "MEM");
    ASSERT_EQ(cmd.GetDualCurrentCapture(v, 1), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(rig.Record().currentDriveType, 2);
    EXPECT_EQ(rig.Record().currentPath, L"\\SD1\\CUR\\");

    // A drive type on a card builds the path on that card and sends the capture.
    rig.Record().fileNameType = 1;
    rig.ClearSent();
    ASSERT_EQ(rig.command->PutDualCurrentDriveType(5, 1), 1);  // through the command layer's slot
    EXPECT_EQ(rig.Record().currentDriveType, 5);
    EXPECT_EQ(rig.Record().currentPath.compare(0, 5, L"\\SD2\\"), 0);
    ASSERT_EQ(rig.Sent().size(), 1u);
    EXPECT_EQ(rig.Sent()[0].compare(0, 23, ":DUALS:CURR:CAPT DISK,\""), 0) << rig.Sent()[0];
    ASSERT_EQ(cmd.GetDualCurrentCaptureDrive(v, 1), 1);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(rig.Record().currentCaptDest, 2);

    // The setter succeeds once the drive type is stored, even when the logger refuses the capture.
    rig.table.unsupported.push_back(124);
    EXPECT_EQ(cmd.PutDualEventDriveType(7, 0), 1);
    EXPECT_EQ(rig.Record().eventDriveType, 7);
    EXPECT_EQ(cmd.PutDualEventDriveType(9, 0), 0);
    EXPECT_EQ(cmd.PutDualCurrentPath(L""), 0);
}

TEST(KelmarPlusDuals, TimerSourceIsSentWithoutSeconds) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    stTrigSource source;
    source.source = 3;
    source.timeOfDay = TimeOfDay(L"12:34:56");
    ASSERT_EQ(cmd.PutDualTimerSource(0, source), 1);
    ASSERT_EQ(rig.Sent().size(), 1u);
    EXPECT_EQ(rig.Sent()[0], ":DUALS:CURR:TIMER:COND0:SOUR LDATE,\"12:34\"");
    EXPECT_EQ(rig.Record().dualTimerSwitch[0], 2);

    stTrigSource back;
    ASSERT_EQ(cmd.GetDualTimerSource(0, back, 1), 1);
    EXPECT_EQ(back.source, 3);
    EXPECT_EQ(back.timeOfDay, TimeOfDay(L"12:34:00"));
    EXPECT_EQ(cmd.PutDualTimerSource(2, source), 0);
    source.source = 6;
    EXPECT_EQ(cmd.PutDualTimerSource(1, source), 0);
}

TEST(KelmarPlusCapacity, RecordsBeyondTwoGibibytes) {
    struct Case {
        int64_t space;
        int ringRelayMode;
        int64_t usable;  // bytes before the 4096 kept back
    };
    const int64_t sixGiB = int64_t{6} << 30;
    const int64_t threeGiB = int64_t{3} << 30;
    const Case cases[] = {
        {sixGiB, 1, 0xFBFFFFFF},  // 4 GiB or more outside relay recording: below 4 GiB
        {sixGiB, 3, sixGiB},      // relay recording takes the whole drive
        {threeGiB, 1, threeGiB},  // beyond the 2 GiB of the older Kelmar
    };
    PlusRig rig;
    auto& cmd = rig.Plus();
    rig.Record().dataFormat = 1;
    rig.Record().captureDrive = 4;  // \SD1
    int64_t bytes = rig.Settings().GetMemoryRecordBytes();
    if (bytes <= 0) bytes = 1;
    for (const Case& c : cases) {
        rig.Logger().SetDriveSpace("\\SD1", c.space);
        rig.Record().ringRelayMode = c.ringRelayMode;
        EXPECT_EQ(cmd.GetRecordCapacity(), (c.usable - 4096) / bytes) << c.space << " " << c.ringRelayMode;
    }
}

// The capture drives as the logger has them: each its own free space, a port without a stick none.
TEST(KelmarPlusCapacity, DualSamplingNeedsSpaceOnBothDrives) {
    struct Case {
        int dual;
        int currentDrive;  // drive types: 2 \RAM, 4 \SD1, 5 \SD2, 8 \USB1
        int eventDrive;
        int64_t sd2Space;
        int expected;
    };
    const Case cases[] = {
        {2, 2, 5, 4096, 0},  // the RAM always has room, the event drive not
        {2, 2, 5, 8192, 1},
        {2, 4, 5, 8191, 0},  // the current drive has room, the event drive not
        {2, 5, 4, 8191, 0},
        {2, 4, 5, 1 << 20, 1},
        {2, 4, 8, 1 << 20, 0},  // no stick: no space, not the space of the folder before
        {1, 4, 8, 0, 1},        // dual sampling off: the capture drive alone (\SD1)
    };
    for (const Case& c : cases) {
        PlusRig rig;
        rig.Logger().SetDriveSpace("\\SD2", c.sd2Space);
        rig.Record().dualSampling = c.dual;
        rig.Record().captureDrive = 4;
        rig.Record().currentDriveType = c.currentDrive;
        rig.Record().eventDriveType = c.eventDrive;
        EXPECT_EQ(rig.Plus().HasCaptureFreeSpace(), c.expected)
            << c.dual << " " << c.currentDrive << " " << c.eventDrive << " " << c.sd2Space;
    }
    // A capture drive that cannot be entered has no space.
    PlusRig rig;
    rig.Record().dualSampling = 1;
    rig.Record().captureDrive = 8;
    EXPECT_EQ(rig.Plus().HasCaptureFreeSpace(), 0);
}

TEST(KelmarPlusTrigger, SourceTakesTheNormalRepeatUnderDualSampling) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    // Trigger repeat on, its dual-sampling copy off: a DATE source is a time of day.
    rig.Record().dualSampling = 2;
    rig.Record().trigRepeat = 2;
    rig.Record().dualTrigRepeat = 1;
    stTrigSource source;
    source.source = 3;
    source.timeOfDay = TimeOfDay(L"08:15:00");
    ASSERT_EQ(cmd.PutTrigSource(0, source), 1);
    EXPECT_EQ(rig.Sent().front(), ":TRIG:COND0:SOUR LDATE,\"08:15:00\"");
    stTrigSource back;
    ASSERT_EQ(cmd.GetTrigSource(0, back, 1), 1);
    EXPECT_EQ(back.source, 3);
    EXPECT_EQ(back.timeOfDay, TimeOfDay(L"08:15:00"));

    // The repeat reads of this logger fill the normal repeat, not the dual-sampling copy.
    rig.Logger().SetValue(":TRIG:REP", "OFF");
    int v = 0;
    ASSERT_EQ(cmd.GetDualTrigRepeat(v, 1), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(rig.Record().trigRepeat, 1);
}

TEST(KelmarPlusWrite, DualSamplingGroupAndCapture) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.dualSampling = 2;
    s.dualSamplingIndex = 14;
    s.eventSamplingIndex = 3;
    s.currentPath = L"\\SD1\\CUR\\";
    s.currentCaptDest = 2;
    s.eventPath = L"\\SD2\\EV\\";
    s.eventCaptDest = 2;
    s.dualTimerSwitch[0] = 2;
    s.dualTimer[0].time = static_cast<int64_t>(TimeOfDay(L"06:30:00").value);
    s.dualTrigRepeat = 2;

    EXPECT_EQ(cmd.PutAllCapture(*saved, nullptr), 0);
    EXPECT_TRUE(rig.Sent().empty());  // no capture and no sampling under dual sampling

    EXPECT_EQ(cmd.PutAllModelExtras(*saved, nullptr), 0);
    const std::vector<std::string> order = {":DUALS:FUNC ON",
                                            ":DUALS:CURR:SAMP ",
                                            ":DUALS:CURR:CAPT DISK,\"\\SD1\\CUR\\\"",
                                            ":DUALS:CURR:TIMER:COND0:SOUR LDATE,\"06:30\"",
                                            ":DUALS:CURR:TIMER:COND1:SOUR OFF",
                                            ":DUALS:CURR:TIMER:REP ON",
                                            ":DUALS:EVENT:SAMP ",
                                            ":DUALS:EVENT:CAPT DISK,\"\\SD2\\EV\\\""};
    EXPECT_EQ(FirstOutOfOrder(rig.Sent(), order), -1);
    EXPECT_EQ(rig.Sent().size(), order.size());

    // With dual sampling off the event settings are left out and the capture group writes again.
    rig.ClearSent();
    s.dualSampling = 1;
    EXPECT_EQ(cmd.PutAllModelExtras(*saved, nullptr), 0);
    EXPECT_EQ(IndexOf(rig.Sent(), ":DUALS:EVENT"), -1);
    EXPECT_GE(IndexOf(rig.Sent(), ":DUALS:CURR:TIMER:REP"), 0);
    rig.ClearSent();
    cmd.PutAllCapture(*saved, nullptr);
    EXPECT_GE(IndexOf(rig.Sent(), ":DATA:CAPT"), 0);
    EXPECT_GE(IndexOf(rig.Sent(), ":DATA:SAMP"), 0);
}

TEST(KelmarPlusWrite, BridgeGroupWritesTheRatedRecordInPlaceOfTheCalibration) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    saved->GetSensorRecord(0)->rated.ratedWord = 2;
    cmd.PutAllBridgeSettings(*saved, nullptr);
    const auto sent = rig.Sent();
    EXPECT_EQ(FirstOutOfOrder(sent,
                              {":AMP:CH1:BTYPE",
                               ":AMP:CH1:WIRE",
                               ":AMP:CH1:BPOW",
                               ":AMP:CH1:BVOLT",
                               ":AMP:CH1:GAGER",
                               ":AMP:CH1:BPOW",
                               ":AMP:CH1:RATEDCAPA",
                               ":AMP:CH1:RATEDOUT",
                               ":AMP:CH1:RATEDUNIT",
                               ":AMP:CH1:CFAC",
                               ":AMP:CH1:RANG",
                               ":AMP:CH1:POLA"}),
              -1);
    EXPECT_EQ(IndexOf(sent, ":AMP:CH1:CAL "), -1);
    EXPECT_EQ(IndexOf(sent, ":AMP:CH11:"), -1);  // the charge module is not a bridge
}

TEST(KelmarPlusWrite, TimingGroupWritesTheRepeatModeUnderRepeat) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.dualSampling = 2;
    s.trigRepeat = 2;
    s.dualTrigRepeat = 1;
    s.repeatMode = 2;
    cmd.PutAllTrigTiming(*saved, nullptr);
    EXPECT_EQ(FirstOutOfOrder(rig.Sent(), {":TRIG:REP ON", ":TRIG:REPEATM ", ":TRIG:PRET "}), -1);
    rig.ClearSent();
    s.trigRepeat = 1;
    cmd.PutAllTrigTiming(*saved, nullptr);
    EXPECT_EQ(IndexOf(rig.Sent(), ":TRIG:REPEATM"), -1);
}

TEST(KelmarPlusRead, DualSamplingReadsInPlaceOfTheSampling) {
    CommandRig rig(SimModel::Kelmar, kx::kModelKelmar, 171);
    rig.Logger().SetValue(":DUALS:FUNC", "ON");
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    const auto sent = rig.Sent();
    EXPECT_EQ(rig.Record().dualSampling, 2);
    EXPECT_EQ(FirstOutOfOrder(sent,
                              {":DUALS:FUNC?",
                               ":DUALS:WAIT:SET?",
                               ":DUALS:ASAV?",
                               ":DUALS:CAPT?",
                               ":DUALS:CURR:SAMP?",
                               ":DUALS:CURR:CAPT?",
                               ":DUALS:EVENT:SAMP?",
                               ":DUALS:EVENT:CAPT?",
                               ":DATA:POINT?",
                               ":TRIG:PRET?",
                               ":TRIG:REP?",
                               ":DUALS:CURR:TIMER:COND0:SOUR?",
                               ":DUALS:CURR:TIMER:COND1:SOUR?",
                               ":DUALS:CURR:TIMER:REP?"}),
              -1);
    EXPECT_EQ(IndexOf(sent, ":DATA:SAMP"), -1);

    // Off: the plain sampling reads and none of the dual-sampling ones.
    rig.ClearSent();
    rig.Logger().SetValue(":DUALS:FUNC", "OFF");
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    EXPECT_GE(IndexOf(rig.Sent(), ":DATA:SAMP?"), 0);
    EXPECT_EQ(IndexOf(rig.Sent(), ":DUALS:CURR"), -1);
}

TEST(KelmarPlusDuals, StatusAndRecordableTime) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    rig.Logger().SetValue(":DUALS:STAT", "\"ON\",\"\\SD1\\A\",\"12\",\"ON\",\"\",\"\",\"OFF\"");
    stDualsStatusReply status;
    ASSERT_EQ(cmd.GetDualSamplingStatus(status, 1), 1);
    EXPECT_EQ(status.s1, L"ON");
    EXPECT_EQ(status.flag, 1);
    // A status that cannot be read is marked not valid.
    rig.table.unsupported.push_back(122);
    stDualsStatusReply unread;
    unread.flag = 1;
    EXPECT_EQ(cmd.GetDualSamplingStatus(unread, 0), 0);
    EXPECT_EQ(unread.flag, 0);

    // The command table sends nothing for the recordable time: no reply, no time.
    rig.ClearSent();
    std::wstring text = L"x";
    EXPECT_EQ(cmd.GetRelayTimeText(text), 1);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(rig.Sent().empty());
}

// A synchronised start with the dual flag and the dual-sampling repeat on asks the logger for its
// dual-sampling function and gives it 5 s when that is on; the older Kelmar never waits.
TEST(KelmarPlus, SynchronisedReadyWaitsForDualSampling) {
    struct Case {
        int dual;
        int dualRepeat;
        const char* function;  // the logger's; nullptr: the query is refused
        int queries;
        int waits;
    };
    const Case cases[] = {
        {1, 2, "ON", 1, 1},
        {1, 2, "OFF", 1, 0},
        {1, 2, nullptr, 0, 0},
        {1, 1, "ON", 0, 0},
        {0, 2, "ON", 0, 0},
    };
    for (const Case& c : cases) {
        PlusRig rig;
        rig.Record().dualTrigRepeat = c.dualRepeat;
        if (c.function) {
            rig.Logger().SetValue(":DUALS:FUNC", c.function);
        } else {
            rig.table.unsupported.push_back(115);
        }
        rig.Logger().QueueConditions({4});
        int failed = 0;
        EXPECT_EQ(rig.command->SyncReady(failed, c.dual), 1) << c.dual << " " << c.dualRepeat;
        const auto sent = rig.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ":DUALS:FUNC?"), c.queries)
            << c.dual << " " << c.dualRepeat;
        EXPECT_EQ(std::count(rig.commandPauses.begin(), rig.commandPauses.end(), 5000), c.waits)
            << c.dual << " " << c.dualRepeat;
    }
    CommandRig older(SimModel::Kelmar, kx::kModelKelmar, 169);
    older.Record().dualTrigRepeat = 2;
    older.Logger().SetValue(":DUALS:FUNC", "ON");
    older.Logger().QueueConditions({4});
    int failed = 0;
    EXPECT_EQ(older.command->SyncReady(failed, 1), 1);
    EXPECT_EQ(std::count(older.commandPauses.begin(), older.commandPauses.end(), 5000), 0);
}

// The whole write of a saved condition with dual sampling on, relay recording by time, a rated
// strain-bridge channel and a microphone channel: what the logger received, what it holds, and what
// the closing read brought back into the cache.
TEST(KelmarPlusWrite, WholeWriteWithDualSamplingReachesTheLoggerAndReadsBack) {
    PlusRig rig;
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.dualSampling = 2;
    s.dualSamplingIndex = 14;
    s.eventSamplingIndex = 3;
    s.currentPath = L"\\SD1\\CUR\\";
    s.currentCaptDest = 2;
    s.eventPath = L"\\SD2\\EV\\";
    s.eventCaptDest = 2;
    s.dualTimerSwitch[0] = 2;
    s.dualTimer[0].time = static_cast<int64_t>(TimeOfDay(L"06:30:00").value);
    s.dualTrigRepeat = 2;
    s.ringRelayMode = 4;
    s.relayTime = 600;
    stSensorRated& rated = saved->GetSensorRecord(0)->rated;
    rated.ratedCapacity = 500;
    rated.ratedCapacityUnit = 3;
    rated.ratedOutput = 1500;
    rated.ratedOutputUnit = 2;
    rated.ratedWord = 2;
    rated.coefficient = 25000;
    rated.unitText = L"N";
    saved->SetInputType(10, 22);  // a microphone on the charge module
    stMicSetting& mic = *saved->GetChannelUnitBlock(10);
    mic.micUnit = 2;
    mic.micSensitivity = 455000;
    mic.micLoss = 325;
    const stDeviceSetting expected = s;
    const stSensorRated expectedRated = rated;
    const stMicSetting expectedMic = mic;
    CSettingParam* handed = saved.release();
    rig.command->SetSavedSettingsSource([&handed](int) { return std::exchange(handed, nullptr); });
    rig.ClearSent();

    EXPECT_EQ(rig.command->PutAllSettings(nullptr), 1);
    const auto sent = rig.Sent();
    EXPECT_EQ(FirstOutOfOrder(sent,
                              {":AMP:CH1:RATEDCAPA 500,3",
                               ":AMP:CH1:RATEDOUT 1500,2",
                               ":AMP:CH1:RATEDUNIT MV",
                               ":AMP:CH1:CFAC 2.5000,\"N\"",
                               ":AMP:CH11:SENSI",
                               ":AMP:CH11:MICSENS 45.5000MV",
                               ":AMP:CH11:MICLOSS 3.25DB",
                               ":AMP:CH11:APPCURR",
                               ":DUALS:FUNC ON",
                               ":DUALS:CURR:CAPT DISK,\"\\SD1\\CUR\\\"",
                               ":DUALS:CURR:TIMER:COND0:SOUR LDATE,\"06:30\"",
                               ":DUALS:EVENT:CAPT DISK,\"\\SD2\\EV\\\"",
                               ":DATA:RINGRELAY RELAYT,600s",
                               "*SAV"}),
              -1);
    // An empty annotation is written as one, not counted as a failed put.
    EXPECT_GE(IndexOf(sent, ":ANN:CH11 \"\""), 0);
    // Under dual sampling the dual-sampling group carries the capture and the sampling.
    const int save = IndexOf(sent, "*SAV");
    for (int i = 0; i < save; ++i) {
        EXPECT_NE(sent[static_cast<size_t>(i)].compare(0, 11, ":DATA:CAPT "), 0)
            << sent[static_cast<size_t>(i)];
        EXPECT_NE(sent[static_cast<size_t>(i)].compare(0, 11, ":DATA:SAMP "), 0)
            << sent[static_cast<size_t>(i)];
    }
    for (const std::string& error : rig.Logger().Errors()) {
        EXPECT_EQ(error.find(":DUALS"), std::string::npos) << error;
        EXPECT_EQ(error.find(":DATA:RINGRELAY"), std::string::npos) << error;
        EXPECT_EQ(error.find(":AMP:"), std::string::npos) << error;
    }
    EXPECT_EQ(rig.Logger().Value(":DUALS:FUNC"), "ON");
    EXPECT_EQ(rig.Logger().Value(":DATA:RINGRELAY"), "RELAYT,600S");

    // The closing read filled the cache from the logger.
    const stDeviceSetting& r = rig.Record();
    EXPECT_EQ(r.dualSampling, 2);
    EXPECT_EQ(r.dualSamplingIndex, expected.dualSamplingIndex);
    EXPECT_EQ(r.eventSamplingIndex, expected.eventSamplingIndex);
    EXPECT_EQ(r.currentPath, expected.currentPath);
    EXPECT_EQ(r.currentDriveType, 4);
    EXPECT_EQ(r.currentCaptDest, 2);
    EXPECT_EQ(r.eventPath, expected.eventPath);
    EXPECT_EQ(r.eventDriveType, 5);
    EXPECT_EQ(r.dualTimerSwitch[0], 2);
    EXPECT_EQ(r.dualTimer[0].time, expected.dualTimer[0].time);
    EXPECT_EQ(r.dualTrigRepeat, 2);
    EXPECT_EQ(r.ringRelayMode, 4);
    EXPECT_EQ(r.relayTime, 600);
    const stSensorRated& back = rig.Settings().GetSensorRecord(0)->rated;
    EXPECT_EQ(back.ratedCapacity, expectedRated.ratedCapacity);
    EXPECT_EQ(back.ratedCapacityUnit, expectedRated.ratedCapacityUnit);
    EXPECT_EQ(back.ratedOutput, expectedRated.ratedOutput);
    EXPECT_EQ(back.ratedOutputUnit, expectedRated.ratedOutputUnit);
    EXPECT_EQ(back.ratedWord, expectedRated.ratedWord);
    EXPECT_EQ(back.coefficient, expectedRated.coefficient);
    EXPECT_EQ(back.unitText, expectedRated.unitText);
    EXPECT_EQ(rig.Settings().GetInputType(10), 22);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micSensitivity, expectedMic.micSensitivity);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micUnit, expectedMic.micUnit);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micLoss, expectedMic.micLoss);
}

// Ring/relay amounts go with the unit of their mode and come back as the amount of that mode.
TEST(KelmarPlusData, RingRelayAmountsByMode) {
    struct Case {
        int mode;
        int amount;
        const char* line;
    };
    const Case cases[] = {
        {2, 150, ":DATA:RINGRELAY RING,150"},
        {4, 600, ":DATA:RINGRELAY RELAYT,600s"},
        {5, 64, ":DATA:RINGRELAY RELAYC,64MB"},
        {1, 0, ":DATA:RINGRELAY OFF"},
    };
    for (const Case& c : cases) {
        PlusRig rig;
        auto& cmd = rig.Plus();
        rig.Record().relayKind = c.mode;
        ASSERT_EQ(cmd.PutRingRelay(c.mode, c.amount, 12345), 1) << c.line;
        ASSERT_EQ(rig.Sent().size(), 1u);
        EXPECT_EQ(rig.Sent()[0], c.line);
        EXPECT_TRUE(rig.Logger().Errors().empty()) << c.line;
        rig.Record() = stDeviceSetting{};
        int mode = 0, amount = -1;
        ASSERT_EQ(cmd.GetRingRelay(mode, amount, 1), 1);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(amount, c.amount) << c.line;
    }
    // A refused put keeps the cache.
    PlusRig rig;
    rig.table.unsupported.push_back(99);
    const stDeviceSetting before = rig.Record();
    EXPECT_EQ(rig.Plus().PutRingRelay(4, 61, 0), 0);
    EXPECT_EQ(rig.Record().relayTime, before.relayTime);
    EXPECT_EQ(rig.Record().ringRelayMode, before.ringRelayMode);
}

TEST(KelmarPlusData, RepeatTimeAndRecordTimeTexts) {
    struct Case {
        const char* reply;
        int repeat;
        int64_t time;
    };
    const Case cases[] = {{"ON,3600", 2, 3600}, {"OFF", 1, 0}, {"ON,-5", 2, 0}};
    PlusRig rig;
    auto& cmd = rig.Plus();
    for (const Case& c : cases) {
        rig.Record().trigRepeatTime = 99;
        rig.Logger().SetValue(":TRIG:REP", c.reply);
        int repeat = 0;
        int64_t time = -1;
        ASSERT_EQ(cmd.GetDualTrigRepeatTime(repeat, time, 1), 1) << c.reply;
        EXPECT_EQ(repeat, c.repeat) << c.reply;
        EXPECT_EQ(time, c.time) << c.reply;
        EXPECT_EQ(rig.Record().trigRepeatTime, c.time) << c.reply;
    }

    // The capacity's time under relay recording says so in front.
    rig.Record().captureDrive = 4;
    rig.Logger().SetDriveSpace("\\SD1", int64_t{1} << 30);
    std::wstring plain, relay;
    rig.Record().ringRelayMode = 1;
    ASSERT_EQ(cmd.GetRecordTimeText(-1, plain), 1);
    rig.Record().ringRelayMode = 4;
    ASSERT_EQ(cmd.GetRecordTimeText(-1, relay), 1);
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(relay, GetText(1973) + plain);
    // A count given by the caller is only a time.
    std::wstring given;
    ASSERT_EQ(cmd.GetRecordTimeText(1000, given), 1);
    EXPECT_EQ(given.find(GetText(1973)), std::wstring::npos);
}

TEST(KelmarPlusExtras, LossAndRatedOutputFollowTheLogger) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    int v = -1;
    EXPECT_EQ(cmd.GetAmpMicLoss(0, v, 1), 0);  // a strain-bridge channel
    EXPECT_EQ(v, 0);
    rig.Logger().SetValue(":AMP:CH12:MICLOSS", "1.50DB");
    ASSERT_EQ(cmd.GetAmpMicLoss(11, v, 1), 1);
    EXPECT_EQ(v, 150);
    EXPECT_EQ(rig.Settings().GetChannelUnitBlock(11)->micLoss, 150);
    // Without the read flag the cache answers and nothing is asked.
    rig.Logger().SetValue(":AMP:CH12:MICLOSS", "7.00DB");
    rig.ClearSent();
    ASSERT_EQ(cmd.GetAmpMicLoss(11, v, 0), 1);
    EXPECT_EQ(v, 150);
    EXPECT_TRUE(rig.Sent().empty());

    stSensorRated rated;
    EXPECT_EQ(cmd.GetAmpRatedOutput(12, rated, 1), 0);  // a charge channel
    ASSERT_EQ(cmd.GetAmpRatedOutput(2, rated, 1), 1);
    EXPECT_EQ(rated.ratedOutput, 2000);
    EXPECT_EQ(rated.ratedOutputUnit, 1);
    rated.ratedOutput = 1234;
    rated.ratedOutputUnit = 3;
    rig.ClearSent();
    ASSERT_EQ(cmd.PutAmpRatedOutput(2, rated), 1);
    ASSERT_EQ(rig.Sent().size(), 1u);
    EXPECT_EQ(rig.Sent()[0], ":AMP:CH3:RATEDOUT 1234,3");
    EXPECT_EQ(rig.Logger().Value(":AMP:CH3:RATEDOUT"), "1234,3");
    EXPECT_EQ(rig.Settings().GetSensorRecord(2)->rated.ratedOutput, 1234);
    // A refused rated output keeps the cache; a refused read leaves it too.
    rig.table.unsupported.push_back(41);
    stSensorRated other = rated;
    other.ratedOutput = 9;
    EXPECT_EQ(cmd.PutAmpRatedOutput(2, other), 0);
    EXPECT_EQ(cmd.GetAmpRatedOutput(2, other, 1), 0);
    EXPECT_EQ(rig.Settings().GetSensorRecord(2)->rated.ratedOutput, 1234);
    EXPECT_EQ(cmd.PutAmpRatedUnit(2, 4), 0);  // codes 1 to 3 only
}

// Each setting goes to the logger, comes back through a read into an emptied cache, and a value out
// of its range is refused without a line.
TEST(KelmarPlusDuals, SettingsGoToTheLoggerAndReadBack) {
    struct Case {
        const char* name;
        const char* header;
        int value;
        int outOfRange;
        int (*put)(CSlaveCommandKelmarPlus&, int);
        int (*get)(CSlaveCommandKelmarPlus&, int&);
        int32_t stDeviceSettingBody::*field;
    };
    const Case cases[] = {
        {"wait",
         ":DUALS:WAIT:SET ",
         2,
         3,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutDualSamplingWait(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetDualSamplingWait(v, 1); },
         nullptr},
        {"event sampling",
         ":DUALS:EVENT:SAMP ",
         7,
         37,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutDualEventSampling(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetDualEventSampling(v, 1); },
         &stDeviceSettingBody::eventSamplingIndex},
        {"timer repeat",
         ":DUALS:CURR:TIMER:REP ",
         2,
         3,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutDualTimerRepeat(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetDualTimerRepeat(v, 1); },
         &stDeviceSettingBody::dualTrigRepeat},
        {"repeat mode",
         ":TRIG:REPEATM ",
         2,
         3,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutRepeatMode(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetRepeatMode(v, 1); },
         &stDeviceSettingBody::repeatMode},
        {"current capture",
         ":DUALS:CURR:CAPT DISK,\"\\SD2\\RUN\\\"",
         2,
         4,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutDualCurrentCapture(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetDualCurrentCapture(v, 1); },
         &stDeviceSettingBody::currentCaptDest},
        {"event capture",
         ":DUALS:EVENT:CAPT DISK,\"\\SD2\\RUN\\\"",
         2,
         0,
         [](CSlaveCommandKelmarPlus& c, int v) { return c.PutDualEventCapture(v); },
         [](CSlaveCommandKelmarPlus& c, int& v) { return c.GetDualEventCapture(v, 1); },
         &stDeviceSettingBody::eventCaptDest},
    };
    for (const Case& c : cases) {
        PlusRig rig;
        auto& cmd = rig.Plus();
        rig.Record().currentPath = L"\\SD2\\RUN\\";
        rig.Record().eventPath = L"\\SD2\\RUN\\";
        EXPECT_EQ(c.put(cmd, c.outOfRange), 0) << c.name;
        EXPECT_TRUE(rig.Sent().empty()) << c.name;
        ASSERT_EQ(c.put(cmd, c.value), 1) << c.name;
        ASSERT_EQ(rig.Sent().size(), 1u) << c.name;
        EXPECT_EQ(rig.Sent()[0].compare(0, std::string(c.header).size(), c.header), 0)
            << c.name << ": " << rig.Sent()[0];
        EXPECT_TRUE(rig.Logger().Errors().empty()) << c.name;
        if (c.field) rig.Record().*c.field = 0;
        rig.Record().dualWaitSet[0] = 0;
        int v = 0;
        ASSERT_EQ(c.get(cmd, v), 1) << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
}

TEST(KelmarPlusDuals, FreeSpaceOfBothRecordings) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    const int64_t space = int64_t{3} << 30;
    rig.Logger().SetDriveSpace("\\SD2", space);
    rig.Record().currentDriveType = 5;  // \SD2
    rig.Record().eventDriveType = 8;    // \USB1: no stick in the port
    EXPECT_EQ(cmd.GetDualCurrentFreeSpace(), space);
    std::wstring text;
    ASSERT_EQ(cmd.GetDualCurrentFreeText(text), 1);
    EXPECT_EQ(text, FormatUnitSize(static_cast<uint64_t>(space)));
    EXPECT_EQ(cmd.GetDualEventFreeSpace(), 0);
    ASSERT_EQ(cmd.GetDualEventFreeText(text), 1);
    EXPECT_EQ(text, FormatUnitSize(0));

    // The older Kelmar has no dual sampling: no space, no text, no line.
    CommandRig older(SimModel::Kelmar, kx::kModelKelmar, 169);
    older.Record().currentDriveType = 5;
    EXPECT_EQ(older.command->GetDualCurrentFreeSpace(), 0);
    ASSERT_EQ(older.command->GetDualEventFreeText(text), 1);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(older.Sent().empty());
}

// Before the first read has made the settings every operation fails and the logger hears nothing.
TEST(KelmarPlus, WithoutSettingsNothingIsSent) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    rig.table.settings.reset();
    int v = 0;
    int64_t time = 0;
    std::wstring text;
    stSensorRated rated;
    stTrigSource source;
    source.source = 3;
    stDualsStatusReply status;
    status.flag = 1;
    const std::vector<std::pair<const char*, int>> results = {
        {"mic sensitivity", cmd.GetAmpMicSensitivity(10, v, 1)},
        {"mic loss", cmd.PutAmpMicLoss(10, L"1")},
        {"rated capacity", cmd.GetAmpRatedCapacity(0, rated, 1)},
        {"calibration factor", cmd.PutAmpCalFactor(0, rated)},
        {"rated unit", cmd.PutAmpRatedUnit(0, 2)},
        {"function", cmd.GetDualSamplingFunction(v, 1)},
        {"function put", cmd.PutDualSamplingFunction(2)},
        {"wait", cmd.PutDualSamplingWait(2)},
        {"wait clear", cmd.ExecDualSamplingWaitClear()},
        {"auto copy", cmd.GetDualSamplingAutoSave(v, 1)},
        {"list path", cmd.GetDualSamplingCapture(text, 1)},
        {"current sampling", cmd.PutDualCurrentSampling(3)},
        {"event sampling", cmd.GetDualEventSampling(v, 1)},
        {"current capture", cmd.GetDualCurrentCapture(v, 1)},
        {"event capture", cmd.PutDualEventCapture(2)},
        {"current drive", cmd.PutDualCurrentDriveType(4, 1)},
        {"event drive", cmd.PutDualEventDriveType(4, 1)},
        {"local capture", cmd.SetDualCurrentCapturePath(2, L"\\SD1\\")},
        {"current path", cmd.PutDualCurrentPath(L"\\SD1\\")},
        {"event path", cmd.GetDualEventPath(text)},
        {"timer source", cmd.GetDualTimerSource(0, source, 1)},
        {"timer source put", cmd.PutDualTimerSource(1, source)},
        {"timer repeat", cmd.PutDualTimerRepeat(2)},
        {"pc auto copy", cmd.PutPcAutoCopy(2)},
        {"status", cmd.GetDualSamplingStatus(status, 0)},
        {"ring relay", cmd.PutRingRelay(4, 60, 0)},
        {"capacity", cmd.GetRecordCapacity() != 0 ? 1 : 0},
        {"capture space", cmd.HasCaptureFreeSpace()},
        {"recordable time", cmd.GetRelayTimeText(text)},
        {"trigger repeat", cmd.GetDualTrigRepeatTime(v, time, 1)},
        {"free text", cmd.GetDualEventFreeText(text)},
    };
    for (const auto& [name, result] : results) EXPECT_EQ(result, 0) << name;
    EXPECT_EQ(status.flag, 0);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(rig.Sent().empty());
}

// Each recording counts the records that fit on its own drive, in the record size of its drive and
// interval, and below 4 GiB.
TEST(KelmarPlusCapacity, EachRecordingCountsItsOwnDrive) {
    PlusRig rig;
    auto& cmd = rig.Plus();
    const CSettingParam& s = rig.Settings();
    rig.Logger().SetDriveSpace("\\SD2", int64_t{6} << 30);
    rig.Logger().SetDriveSpace("\\SSD", int64_t{1} << 30);
    rig.Record().dataFormat = 1;
    rig.Record().currentDriveType = 5;  // \SD2
    rig.Record().dualSamplingIndex = 14;
    rig.Record().eventDriveType = 7;  // \SSD at a fast interval
    rig.Record().eventSamplingIndex = 5;
    const auto atLeastOne = [](int64_t bytes) { return bytes > 0 ? bytes : 1; };
    const int64_t detail = atLeastOne(2 * int64_t{s.GetDataOrderRecordByteQzvDetail()});
    const int64_t ssd = atLeastOne(2 * int64_t{s.GetDataOrderRecordByteQzvSsd(7)});
    EXPECT_EQ(cmd.GetDualRecordCapacity(1), (0xFBFFFFFF - 4096) / detail);
    EXPECT_EQ(cmd.GetDualRecordCapacity(0), ((int64_t{1} << 30) - 4096) / ssd);
    // The SSD at a slow interval takes the detailed record; a CSV file its own.
    rig.Record().eventSamplingIndex = 12;
    EXPECT_EQ(cmd.GetDualRecordCapacity(0), ((int64_t{1} << 30) - 4096) / detail);
    rig.Record().dataFormat = 2;
    EXPECT_EQ(cmd.GetDualRecordCapacity(0),
              ((int64_t{1} << 30) - 4096) / atLeastOne(s.GetDataOrderRecordByteCsv()));
    // A drive without a medium holds nothing.
    rig.Record().currentDriveType = 8;
    EXPECT_EQ(cmd.GetDualRecordCapacity(1), 0);

    // The time texts are those of the counts at each recording's own interval.
    rig.Record().currentDriveType = 5;
    std::wstring computed, given;
    ASSERT_EQ(cmd.GetDualRecordTimeText(1, -1, computed), 1);
    ASSERT_EQ(cmd.GetDualRecordTimeText(1, cmd.GetDualRecordCapacity(1), given), 1);
    EXPECT_FALSE(computed.empty());
    EXPECT_EQ(computed, given);
    std::wstring slow, fast;
    ASSERT_EQ(cmd.GetDualRecordTimeText(0, 36000, slow), 1);
    rig.Record().eventSamplingIndex = 1;
    ASSERT_EQ(cmd.GetDualRecordTimeText(0, 36000, fast), 1);
    EXPECT_NE(slow, fast);
}

// The whole read of the KelmarPlus model, with dual sampling on and off: every line is one the
// logger knows, and the dual-sampling settings arrive in the cache.
TEST(KelmarPlusRead, WholeReadOfTheModelIsClean) {
    for (const char* function : {"ON", "OFF"}) {
        // The units as the simulated logger has them: a strain-bridge and a charge module.
        CommandRig rig(SimModel::KelmarPlus, kx::kModelKelmar, 171, {{8}, {7}});
        rig.Logger().SetValue(":DUALS:FUNC", function);
        rig.Logger().SetValue(":DUALS:CURR:CAPT", "DISK,\"\\SD2\\CUR\\run.QZV\"");
        rig.Logger().SetValue(":DUALS:EVENT:CAPT", "SSD,\"\\SSD\\EV\\\"");
        ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1) << function;
        for (const std::string& error : rig.Logger().Errors()) ADD_FAILURE() << function << ": " << error;
        const bool on = std::string(function) == "ON";
        EXPECT_EQ(rig.Record().dualSampling, on ? 2 : 1);
        // The module reads bring the microphone and rated settings a later bulk write sends.
        EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micUnit, 2);
        EXPECT_EQ(rig.Settings().GetChannelUnitBlock(10)->micSensitivity, 500000);
        EXPECT_EQ(rig.Settings().GetSensorRecord(0)->rated.ratedCapacity, 1000);
        EXPECT_EQ(rig.Settings().GetSensorRecord(0)->rated.ratedCapacityUnit, 2);
        if (!on) continue;
        EXPECT_EQ(rig.Record().currentDriveType, 5);
        EXPECT_EQ(rig.Record().currentPath, L"\\SD2\\CUR\\run.QZV");
        EXPECT_EQ(rig.Record().fileNameType, 2);
        EXPECT_EQ(rig.Record().eventDriveType, 7);
        EXPECT_EQ(rig.Record().eventCaptDest, 3);
        EXPECT_EQ(rig.Record().eventPath, L"\\SSD\\EV\\");
    }
}

// A drive type sends the capture of its destination; with the rebuild flag the current recording
// gets a new path on a file drive only, the event recording on any drive but the RAM.
TEST(KelmarPlusDuals, DriveTypesSendTheCaptureOfTheirDestination) {
    struct Case {
        bool current;
        int driveType;
        const char* line;  // the start of the line sent
        const wchar_t* path;
    };
    const Case cases[] = {
        {true, 2, ":DUALS:CURR:CAPT MEM", L"\\SD1\\OLD\\"},
        {true, 4, ":DUALS:CURR:CAPT DISK,\"\\SD1\\", L"\\SD1\\"},
        {true, 7, ":DUALS:CURR:CAPT SSD,\"\\SD1\\OLD\\\"", L"\\SD1\\OLD\\"},
        {false, 2, ":DUALS:EVENT:CAPT MEM", L"\\SD1\\OLD\\"},
        {false, 5, ":DUALS:EVENT:CAPT DISK,\"\\SD2\\", L"\\SD2\\"},
        {false, 7, ":DUALS:EVENT:CAPT SSD,\"\\SSD\\", L"\\SSD\\"},
    };
    for (const Case& c : cases) {
        PlusRig rig;
        auto& cmd = rig.Plus();
        rig.Record().currentPath = L"\\SD1\\OLD\\";
        rig.Record().eventPath = L"\\SD1\\OLD\\";
        rig.Record().fileNameType = 1;
        ASSERT_EQ(c.current ? cmd.PutDualCurrentDriveType(c.driveType, 1)
                            : cmd.PutDualEventDriveType(c.driveType, 1),
                  1);
        ASSERT_EQ(rig.Sent().size(), 1u) << c.line;
        EXPECT_EQ(rig.Sent()[0].rfind(c.line, 0), 0u) << rig.Sent()[0];
        const std::wstring& path = c.current ? rig.Record().currentPath : rig.Record().eventPath;
        EXPECT_EQ(path.rfind(c.path, 0), 0u) << c.line;
        EXPECT_EQ(c.current ? rig.Record().currentDriveType : rig.Record().eventDriveType, c.driveType);
        EXPECT_EQ(c.current ? rig.Record().currentCaptDest : rig.Record().eventCaptDest,
                  kx::DriveTypeDestination(c.driveType));
    }
}
