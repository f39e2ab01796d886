// The operations of the Ermak, Lumsar, Hovra and Istel command layers against the simulated logger.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

struct ModelRig : CommandRig {
    explicit ModelRig(int model, int version = 171, std::vector<UnitLayout> units = {{2}, {2}, {4, 2}})
        : CommandRig(SimModel::Kelmar, model, version, std::move(units)) {}
    template <class T>
    T& As() {
        T* typed = dynamic_cast<T*>(command.get());
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
};

}  // namespace

// ---- Ermak

// The command layer reads the generation of the record's main version text.
TEST(ErmakOperations, FirmwareGenerationsOfTheRecordsMainVersion) {
    struct Case {
        int model;
        int version;
        const wchar_t* text;  // the text the record keeps, when not the version's own
        int generation;
    };
    const Case cases[] = {
        {kx::kModelErmak, 120, nullptr, 1},
        {kx::kModelErmak, 171, nullptr, 3},
        {kx::kModelErmak, 99, nullptr, 3},
        {kx::kModelErmak, 171, L"1.71A02", 2},
        {kx::kModelLumsar, 120, nullptr, 3},
    };
    for (const Case& c : cases) {
        ModelRig rig(c.model, c.version);
        if (c.text) rig.table.settings->GetRecord()->versionMain = c.text;
        EXPECT_EQ(rig.As<CSlaveCommandErmak>().FirmwareGeneration(), c.generation) << c.version;
    }
}

TEST(ErmakOperations, FileNameModeIsALoggerSettingFromGenerationThreeOn) {
    {
        ModelRig rig(kx::kModelErmak, 171);
        auto& ermak = rig.As<CSlaveCommandErmak>();
        EXPECT_EQ(ermak.PutDataName(5), 0);
        EXPECT_EQ(ermak.PutDataName(0), 0);
        EXPECT_TRUE(rig.Sent().empty());
        ASSERT_EQ(ermak.PutDataName(3), 1);
        EXPECT_EQ(rig.Sent(), std::vector<std::string>{":DATA:NAME SERI"});
        int mode = 0;
        rig.Logger().SetValue(":DATA:NAME", "USER");
        ASSERT_EQ(ermak.GetDataName(mode, 1), 1);
        EXPECT_EQ(mode, 2);
        rig.table.unsupported.push_back(95);
        EXPECT_EQ(ermak.PutDataName(1), 0);
        EXPECT_EQ(rig.Record().fileNameType, 2);
    }
    {
        ModelRig rig(kx::kModelErmak, 120);
        auto& ermak = rig.As<CSlaveCommandErmak>();
        ASSERT_EQ(ermak.PutDataName(4), 1);
        EXPECT_EQ(rig.Record().fileNameType, 4);
        EXPECT_TRUE(rig.Sent().empty());
        // The capture's own path says the mode on these loggers.
        ASSERT_EQ(ermak.SetDataCaptureLocal(3, L"\\SD1\\DATA\\run.QZV"), 1);
        EXPECT_EQ(rig.Record().fileNameType, 2);
        EXPECT_EQ(rig.Record().captureDrive, 4);
        EXPECT_EQ(rig.Record().captureMode, 3);
        ASSERT_EQ(ermak.SetDataCaptureLocal(3, L"\\SD2\\DATA\\"), 1);
        EXPECT_EQ(rig.Record().fileNameType, 1);
        EXPECT_TRUE(rig.Sent().empty());
    }
}

TEST(ErmakOperations, RecordableTimeFromTheRelayMemory) {
    ModelRig rig(kx::kModelErmak, 171);
    auto& ermak = rig.As<CSlaveCommandErmak>();
    int64_t bytes = rig.Settings().GetDataOrderRecordByteCsv();
    if (bytes <= 0) bytes = 1;
    rig.Record().dataFormat = 2;
    const int index = rig.command->EffectiveSamplingIndex();
    auto timeOf = [&](int64_t count) {
        return FormatTimeByInterval(count, GetText(431), GetText(430), GetText(429), GetText(428), index);
    };
    std::wstring text;
    rig.Record().relayCapacity = 0;
    ASSERT_EQ(ermak.GetRecordableTimeText(text), 1);
    EXPECT_EQ(text, timeOf(0));
    rig.Record().relayCapacity = 3;
    ASSERT_EQ(ermak.GetRelayTimeText(text), 1);
    EXPECT_EQ(text, timeOf((3 * 1048576 - 8192) / bytes));
    EXPECT_TRUE(rig.Sent().empty());

    ModelRig older(kx::kModelErmak, 120);
    EXPECT_EQ(older.As<CSlaveCommandErmak>().GetRecordableTimeText(text), 0);
    EXPECT_TRUE(text.empty());
}

TEST(ErmakOperations, LogicAndPulseCountsByUnitFamily) {
    ModelRig rig(kx::kModelErmak, 171, {{2}, {4, 2}, {4, 3}});
    auto& ermak = rig.As<CSlaveCommandErmak>();
    rig.Record().units[1].family = 0;  // KX
    rig.Record().units[2].family = 3;  // WL2
    // The mode of a module's terminals is asked per family: AMP1 the KX family, AMP2 the others.
    rig.Logger().SetValue(":LOGIPUL:AMP1", "OFF");
    rig.Logger().SetValue(":LOGIPUL:AMP2", "LOGI");
    int logic = -1, pulse = -1;
    ASSERT_EQ(ermak.GetInfoLogicPulse(logic, pulse, 1), 1);
    // The KX family's first unit is the analog one; WL2's logic unit makes 16.
    EXPECT_EQ(logic, 16);
    EXPECT_EQ(pulse, 0);
    rig.Logger().SetValue(":LOGIPUL:AMP2", "PUL");
    ASSERT_EQ(ermak.GetInfoLogicPulse(logic, pulse, 1), 1);
    EXPECT_EQ(logic, 0);
    EXPECT_EQ(pulse, 16);
    EXPECT_EQ(rig.Record().pulseChannelCount, 16);
    EXPECT_EQ(CountPrefix(rig.Sent(), ":LOGIPUL:"), 4);  // the first unit of families KX and WL2, twice
}

TEST(ErmakOperations, RelayUnitsAreReadInTwoQueries) {
    ModelRig rig(kx::kModelErmak, 171);
    auto& ermak = rig.As<CSlaveCommandErmak>();
    ASSERT_EQ(ermak.GetAmpUnit(0), 1);
    EXPECT_EQ(CountPrefix(rig.Sent(), ":AMP:"), 1);
    rig.ClearSent();
    rig.Record().units[1].family = 7;  // RT1
    rig.Record().units[1].relayChannelBase = 0;
    rig.Script().SetDefault(Rule::Garbage(":AMP:RT1-1:TYP NC\r\n"));
    ASSERT_EQ(ermak.GetAmpUnit(1), 1);
    const auto sent = rig.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], ":AMP:RT1-1?;RT1-2?;RT1-3?;RT1-4?;RT1-5?;RT1-6?;RT1-7?;RT1-8?;RT1-9?;RT1-10?;");
    EXPECT_EQ(sent[1],
              ":AMP:RT1-11?;RT1-12?;RT1-13?;RT1-14?;RT1-15?;RT1-16?;RT1-17?;RT1-18?;RT1-19?;RT1-20?;");
    // A failed query fails the read and sends no more.
    rig.ClearSent();
    rig.Script().Set(":AMP:RT1-1?;RT1-2?;RT1-3?;RT1-4?;RT1-5?;RT1-6?;RT1-7?;RT1-8?;RT1-9?;RT1-10?;",
                     Rule::Silence());
    EXPECT_EQ(ermak.GetAmpUnit(1), 0);
    EXPECT_EQ(rig.Sent().size(), 1u);
}

TEST(ErmakOperations, RingRelayInTwoCommands) {
    ModelRig rig(kx::kModelErmak, 171);
    ASSERT_EQ(rig.command->PutRingRelay(4, 600, -1), 1);
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{":DATA:RINGRELAY RELAY", ":DATA:RINGRELAY:RELAYM RELAYT,600s"}));
    int mode = 0, count = 0;
    ASSERT_EQ(rig.command->GetRingRelay(mode, count, 1), 1);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(count, 600);
}

// ---- Lumsar

TEST(LumsarOperations, TriggerSourceReadLeavesTheRepeatAlone) {
    ModelRig rig(kx::kModelLumsar);
    rig.Logger().SetValue(":TRIG:REP", "ON");
    rig.Record().trigRepeat = 2;
    stTrigSource source;
    int rule = 0;
    ASSERT_EQ(rig.command->ReadTrigSourceAndCombination(0, source, rule), 1);
    EXPECT_EQ(CountPrefix(rig.Sent(), ":TRIG:REP"), 0);
    EXPECT_EQ(rig.Logger().Value(":TRIG:REP"), "ON");
    EXPECT_EQ(rig.Record().trigRepeat, 2);
    EXPECT_GE(IndexOf(rig.Sent(), ":TRIG:COND0:SOUR?"), 0);
    EXPECT_GE(IndexOf(rig.Sent(), ":TRIG:COND0:COMB?"), 0);
}

TEST(LumsarOperations, MemoryRootIsTheInternalMemory) {
    ModelRig rig(kx::kModelLumsar);
    rig.command->GetMemoryRoot();
    const auto sent = rig.Sent();
    ASSERT_GE(IndexOf(sent, ":FILE:CD"), 0);
    EXPECT_NE(sent[static_cast<size_t>(IndexOf(sent, ":FILE:CD"))].find("\\MEM\\"), std::string::npos);
    for (const auto& line : sent) EXPECT_EQ(line.find("SD"), std::string::npos) << line;
}

// ---- Hovra and Istel

TEST(HovraOperations, StopIsConfirmedOnlyByTheBitsThatSaySo) {
    struct Case {
        long condition;      // -1: the condition query fails
        const char* events;  // nullptr: the event-register query fails
        int expected;
    };
    const Case cases[] = {
        {0, "0", 1},  // not recording: confirmed without the event register
        {1, "1", 1},  // recording, and the register says the recording ended
        {1, "0", 0},  // the register answers but does not say so
        {1, nullptr, 0},
        {-1, "1", 1},  // an unreadable condition confirms nothing; the register does
        {-1, "4", 0},
    };
    for (const Case& c : cases) {
        ModelRig rig(kx::kModelHovra);
        if (c.condition < 0) {
            rig.table.unsupported.push_back(297);
        } else {
            rig.Logger().QueueConditions({c.condition});
        }
        if (c.events) {
            rig.Logger().SetValue(":STAT:EESR", c.events);
        } else {
            rig.table.unsupported.push_back(296);
        }
        EXPECT_EQ(rig.command->isRecordingStop(0), c.expected)
            << c.condition << " " << (c.events ? c.events : "-");
        // One read at most, no polling and no stop of its own.
        EXPECT_LE(CountPrefix(rig.Sent(), ":STAT:EESR?"), 1);
        EXPECT_EQ(CountPrefix(rig.Sent(), ":MEAS:STOP"), 0);
    }
}

TEST(HovraOperations, RecordingStatesFromTheConditionBits) {
    struct Case {
        long condition;
        int hovra;
        int istel;
    };
    const Case cases[] = {
        {0x00, 2, 2},
        {0x01, 5, 5},
        {0x11, 6, 5},
        {0x09, 4, 4},
        {0x05, 3, 3},
        {0x1D, 4, 4},
        {0x10, 2, 2},
    };
    for (const Case& c : cases) {
        ModelRig hovra(kx::kModelHovra);
        hovra.Logger().QueueConditions({c.condition});
        EXPECT_EQ(hovra.command->GetRecordingState(), c.hovra) << c.condition;
        ModelRig istel(kx::kModelIstel);
        istel.Logger().QueueConditions({c.condition});
        EXPECT_EQ(istel.command->GetRecordingState(), c.istel) << c.condition;
    }
    // A logger that does not answer is not recording.
    ModelRig rig(kx::kModelHovra);
    rig.table.unsupported.push_back(297);
    EXPECT_EQ(rig.command->GetRecordingState(), 2);
}

TEST(HovraOperations, FreeSpaceReservesAndPulseSpanLimits) {
    struct Case {
        int model;
        const char* free;
        int has;
        int64_t usable;
    };
    const Case cases[] = {
        {kx::kModelHovra, "100000", 1, 28320},
        {kx::kModelHovra, "70000", 0, 0},
        {kx::kModelIstel, "100000", 1, 26272},
        {kx::kModelIstel, "8192", 1, 0},
    };
    for (const Case& c : cases) {
        ModelRig rig(c.model);
        rig.Logger().SetValue(":FILE:SPACE", c.free);
        EXPECT_EQ(rig.command->HasCaptureFreeSpace(), c.has) << c.free;
        EXPECT_EQ(rig.command->GetCaptureFreeSpaceValue(), c.usable) << c.free;
    }
    ModelRig hovra(kx::kModelHovra);
    EXPECT_EQ(hovra.command->ClampPulseCount(20000000), 16777216);
    EXPECT_EQ(hovra.command->ClampPulseCount(-5), 0);
    ModelRig istel(kx::kModelIstel);
    EXPECT_EQ(istel.command->ClampPulseCount(20000000), 20000000);
    EXPECT_EQ(istel.command->ClampPulseCount(25000000), 20000000);
}

TEST(HovraOperations, RecordingFollowsTheCaptureDestination) {
    ModelRig rig(kx::kModelHovra);
    rig.Record().dataRec = 1;
    rig.Logger().SetValue(":DATA:CAPT", "MEM");
    int mode = 0;
    ASSERT_EQ(rig.command->GetDataCapture(mode, 1), 1);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(rig.Record().dataRec, 2);
    ASSERT_EQ(rig.command->PutCaptureDestination(1, 0), 1);
    EXPECT_EQ(rig.Record().dataRec, 1);
    ASSERT_EQ(rig.command->PutCaptureDestination(4, 0), 1);
    EXPECT_EQ(rig.Record().dataRec, 2);
    // A capture the logger refused changes neither the destination nor the recording flag.
    rig.table.unsupported.push_back(94);
    EXPECT_EQ(rig.command->PutCaptureDestination(1, 0), 0);
    EXPECT_EQ(rig.Record().dataRec, 2);
    int count = 0;
    EXPECT_EQ(rig.command->GetRingRelay(mode, count, 1), 0);
}

TEST(HovraOperations, SynchronisedStop) {
    {
        // Trigger repeat on with a context: the logger runs on, only the stop time is stamped.
        ModelRig rig(kx::kModelHovra);
        rig.Record().trigRepeat = 2;
        rig.Record().stopTime = 0;
        EXPECT_EQ(rig.command->SyncStop(1, 0, 0), 1);
        EXPECT_EQ(CountPrefix(rig.Sent(), ":MEAS:STOP"), 0);
        EXPECT_NE(rig.Record().stopTime, 0);
    }
    {
        ModelRig rig(kx::kModelHovra);
        rig.Record().trigRepeat = 2;
        rig.Logger().Answer(":MEAS:START");
        EXPECT_EQ(rig.command->SyncStop(0, 0, 0), 1);
        EXPECT_FALSE(rig.Logger().IsMeasuring());
        // A stop that is not confirmed is no success.
        rig.Logger().Answer(":MEAS:START");
        rig.table.unsupported.push_back(166);
        rig.Logger().SetValue(":STAT:EESR", "0");
        EXPECT_EQ(rig.command->SyncStop(0, 0, 0), 0);
    }
}

TEST(HovraOperations, ReducedBulkWriteGroups) {
    ModelRig rig(kx::kModelHovra);
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    saved->GetRecord()->dataPoints = 1000;
    EXPECT_EQ(rig.command->PutAllDataSettings(*saved, nullptr), 0);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":DATA:POINT 1000"});
    rig.ClearSent();
    rig.command->PutAllColors(*saved, nullptr);
    EXPECT_GE(IndexOf(rig.Sent(), ":FORM:CH1:COL"), 0);
    EXPECT_GE(IndexOf(rig.Sent(), ":FORM:XY1:TRACE"), 0);
    EXPECT_EQ(IndexOf(rig.Sent(), ":FORM:LOGI"), -1);
    EXPECT_EQ(IndexOf(rig.Sent(), ":FORM:XY1:COL"), -1);
    rig.ClearSent();
    rig.command->PutAllTimer(*saved, nullptr);
    EXPECT_EQ(CountPrefix(rig.Sent(), ":TIMER:COND0:MODE "), 1);
    EXPECT_EQ(CountPrefix(rig.Sent(), ":TIMER:COND1:MODE "), 1);
    rig.ClearSent();
    for (auto group : {&CSlaveCommand::PutAllModuleSettings,
                       &CSlaveCommand::PutAllRevolutionCounts,
                       &CSlaveCommand::PutAllAlarmCombination,
                       &CSlaveCommand::PutAllMarkMessages,
                       &CSlaveCommand::PutAllBurnout})
        EXPECT_EQ(((*rig.command).*group)(*saved, nullptr), 0);
    EXPECT_TRUE(rig.Sent().empty());

    // The Istel writes no timer conditions.
    ModelRig istel(kx::kModelIstel);
    istel.command->PutAllTimer(*saved, nullptr);
    EXPECT_EQ(CountPrefix(istel.Sent(), ":TIMER:COND"), 0);
}

TEST(IstelOperations, SynchronisedStopWaitsForTheWriterAtMostSoLong) {
    struct Case {
        int stopAfter;
        int result;
        int requests;
    };
    const Case cases[] = {{3, 1, 3}, {-1, 0, CSlaveCommandIstel::kWriterStopPolls}};
    for (const Case& c : cases) {
        ModelRig rig(kx::kModelIstel);
        rig.Record().captureMode = 3;
        rig.Record().trigRepeat = 1;
        rig.table.mainController.writing = true;
        rig.table.mainController.stopAfter = c.stopAfter;
        EXPECT_EQ(rig.command->SyncStop(0, 0, 0), c.result);
        EXPECT_EQ(rig.table.mainController.writerStops, c.requests);
        EXPECT_EQ(std::count(rig.commandPauses.begin(), rig.commandPauses.end(), 10), c.requests);
        EXPECT_GE(CountPrefix(rig.Sent(), ":MEAS:STOP"), 1);
    }
}

TEST(IstelOperations, AnnotationsTheLoggerRefusedAreNotCached) {
    ModelRig rig(kx::kModelIstel, 171, {{2}, {4, 2}, {4, 3}});
    ASSERT_EQ(rig.command->PutLogicAnnotation(0, L"door"), 1);
    std::wstring text;
    ASSERT_EQ(rig.command->GetLogicAnnotation(0, text, 1), 1);
    EXPECT_EQ(text, L"door");
    rig.table.unsupported = {54, 55};
    EXPECT_EQ(rig.command->PutLogicAnnotation(0, L"window"), 0);
    ASSERT_EQ(rig.command->GetLogicAnnotation(0, text, 0), 1);
    EXPECT_EQ(text, L"door");
    EXPECT_EQ(rig.command->PutPulseAnnotation(0, L"pump"), 0);
    ASSERT_EQ(rig.command->GetPulseAnnotation(0, text, 0), 1);
    EXPECT_EQ(text, L"");
}

TEST(IstelOperations, MemoriesSamplingAndPreTrigger) {
    ModelRig rig(kx::kModelJorvan);
    std::vector<int32_t> kinds;
    ASSERT_EQ(rig.command->GetMemoryList(kinds, 1), 1);
    EXPECT_EQ(kinds.size(), 8u);
    auto sent = rig.Sent();
    ASSERT_EQ(sent.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sent[static_cast<size_t>(i)], ":DATA:MEM:KIND " + std::to_string(i + 1) + "?");

    rig.ClearSent();
    rig.Record().captureMode = 2;
    rig.command->PutSampling(11);
    EXPECT_GE(IndexOf(rig.Sent(), ":MEAS:OUTP:MINMAX:CLR?"), 0);
    rig.ClearSent();
    rig.command->PutSampling(12);
    EXPECT_GE(IndexOf(rig.Sent(), ":MEAS:OUTP:DATA:CLR?"), 0);
    EXPECT_EQ(IndexOf(rig.Sent(), ":MEAS:OUTP:MINMAX"), -1);

    rig.ClearSent();
    ASSERT_EQ(rig.command->PutPreTrigger(30), 1);
    EXPECT_EQ(rig.Sent().front(), ":TRIG:PRET:SET 30");
    int v = 0;
    ASSERT_EQ(rig.command->GetPreTrigger(v, 1), 1);
    EXPECT_EQ(v, 30);
}

TEST(IstelOperations, CapacityKeepsTheFileReserve) {
    ModelRig rig(kx::kModelIstel);
    rig.Record().dataFormat = 1;
    int64_t bytes = rig.Settings().GetMemoryRecordBytes();
    if (bytes <= 0) bytes = 1;
    const int64_t usable = int64_t{5} << 30;
    rig.Logger().SetValue(":FILE:SPACE", std::to_string(usable + 73728));
    rig.Record().ringRelayMode = 2;
    EXPECT_EQ(rig.command->GetRecordCapacity(), (int64_t{4227858431} - 4096 - 451400) / bytes);
    rig.Record().ringRelayMode = 3;
    EXPECT_EQ(rig.command->GetRecordCapacity(), (usable - 4096 - 451400) / bytes);
}

TEST(IstelOperations, DateTriggerByItsDateRepeatKind) {
    struct Case {
        int kind;
        const char* sent;
    };
    const Case cases[] = {
        {1, ":TRIG:COND0:SOUR DATE,\"2026-03-04 05:06:07\""},
        {2, ":TRIG:COND0:SOUR DATE,\"03-04 05:06:07\""},
        {3, ":TRIG:COND0:SOUR DATE,\"04 05:06:07\""},
        {4, ":TRIG:COND0:SOUR DATE,\"05:06:07\""},
        {5, ":TRIG:COND0:SOUR DATE,\"06:07\""},
        {6, ":TRIG:COND0:SOUR DATE,\"07\""},
    };
    stSystemTime when;
    when.year = 2026;
    when.month = 3;
    when.day = 4;
    when.hour = 5;
    when.minute = 6;
    when.second = 7;
    for (const Case& c : cases) {
        ModelRig rig(kx::kModelIstel);
        rig.Record().trigRepeat = 1;
        rig.Record().trigDateRepeat[0] = c.kind;
        stTrigSource source;
        source.source = 3;
        ASSERT_TRUE(SystemTimeToFileTimeKx(when, source.dateTime));
        rig.command->PutTrigSource(0, source);
        ASSERT_FALSE(rig.Sent().empty());
        EXPECT_EQ(rig.Sent().front(), c.sent) << c.kind;
    }
    // Read back, the date's parts are kept per trigger.
    ModelRig rig(kx::kModelIstel);
    rig.Record().trigRepeat = 1;
    rig.Record().trigDateRepeat[1] = 1;
    stTrigSource source;
    source.source = 3;
    ASSERT_TRUE(SystemTimeToFileTimeKx(when, source.dateTime));
    ASSERT_EQ(rig.command->PutTrigSource(1, source), 1);
    stSystemTime parts;
    ASSERT_EQ(rig.command->GetTrigDateTime(1, parts), 1);
    EXPECT_EQ(parts.year, 2026);
    EXPECT_EQ(parts.second, 7);
}

TEST(IstelOperations, RamBlocksAndCaptureDrives) {
    ModelRig rig(kx::kModelIstel);
    int number = 0, flag = 0;
    EXPECT_EQ(rig.command->OpenRamTransfer(L"\\RAM\\BLOCK", number, flag, 0), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(rig.Sent().empty());  // left to the normal transfer opening
    ASSERT_EQ(rig.command->OpenRamTransfer(L"\\RAM\\DATA_3", number, flag, 0), 1);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(number, CSlaveCommandIstel::kRamTransferNumber);
    ASSERT_FALSE(rig.Sent().empty());
    EXPECT_EQ(rig.Sent().front().rfind(":CAPT:MEM", 0), 0u);
    rig.table.unsupported.push_back(225);
    EXPECT_EQ(rig.command->OpenRamTransfer(L"\\RAM\\DATA_3", number, flag, 0), -1);

    // A drive on a card with the path rebuilt: recording on, the capture sent with the new path.
    rig.ClearSent();
    rig.Record().dataRec = 1;
    rig.Record().fileNameType = 1;
    ASSERT_EQ(rig.command->PutCaptureDestination(4, 1), 1);
    EXPECT_EQ(rig.Record().dataRec, 2);
    EXPECT_EQ(rig.Record().captureDrive, 4);
    EXPECT_EQ(rig.Record().captureMode, 3);
    EXPECT_GE(IndexOf(rig.Sent(), ":DATA:CAPT DISK,\"\\SD1\\"), 0);
    EXPECT_GE(IndexOf(rig.Sent(), ":DATA:REC ON"), 0);
    // With recording off the capture goes OFF without a capture command.
    rig.ClearSent();
    rig.Record().dataRec = 1;
    ASSERT_EQ(rig.command->PutDataCapture(2), 1);
    EXPECT_EQ(rig.Record().captureMode, 1);
    EXPECT_EQ(IndexOf(rig.Sent(), ":DATA:CAPT"), -1);
}

TEST(IstelOperations, BulkWriteGroupsInTheirOrder) {
    ModelRig rig(kx::kModelIstel);
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        CSettingParam::FactoryCopy(&rig.Settings()), &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.dataRec = 2;
    s.fileNameType = 1;
    s.dataPath = L"\\SD1\\DATA\\";
    s.captureMode = 3;
    s.samplingIndex = 14;
    s.trigRepeat = 2;
    s.repeatMode = 1;
    s.trigDateRepeat[0] = 4;
    s.trigDateRepeat[1] = 1;
    s.ringRelayMode = 4;
    s.relayKind = 4;
    s.relayTime = 90;
    s.dataPulses = 14;
    s.memoryPartition = 1;
    s.memoryOverwrite = 1;
    auto inOrder = [&](const std::vector<std::string>& prefixes) {
        const auto sent = rig.Sent();
        size_t from = 0;
        for (const std::string& p : prefixes) {
            bool found = false;
            for (size_t i = from; i < sent.size() && !found; ++i) {
                if (sent[i].compare(0, p.size(), p) == 0) {
                    from = i + 1;
                    found = true;
                }
            }
            if (!found) return p;
        }
        return std::string();
    };
    rig.command->PutAllCapture(*saved, nullptr);
    EXPECT_EQ(inOrder({":DATA:REC ON",
                       ":DATA:NAME AUTO",
                       ":DATA:CAPT DISK,\"\\SD1\\DATA\\\"",
                       ":DATA:SAMP ",
                       ":DATA:PULSES"}),
              "");
    rig.ClearSent();
    rig.command->PutAllDataSettings(*saved, nullptr);
    EXPECT_EQ(
        inOrder(
            {":DATA:POINT", ":DATA:MEM:PART", ":DATA:MEM:OVERW", ":DATA:FORM", ":DATA:RINGRELAY RELAYT,90s"}),
        "");
    rig.ClearSent();
    rig.command->PutAllTrigConditions(*saved, nullptr);
    EXPECT_EQ(inOrder({":TRIG:COND0:DATER DAY",
                       ":TRIG:COND1:DATER ABS",
                       ":TRIG:COND0:SOUR",
                       ":TRIG:COND1:SOUR",
                       ":TRIG:COND0:COMB"}),
              "");
    rig.ClearSent();
    rig.command->PutAllTrigTiming(*saved, nullptr);
    EXPECT_EQ(inOrder({":TRIG:REP ON", ":TRIG:REPEATM", ":TRIG:PRET:SET", ":TRIG:PRET:MODE"}), "");
}

TEST(HovraOperations, SynchronisedReadyAndStartWithTheTimerWait) {
    ModelRig rig(kx::kModelHovra);
    rig.Record().trigRepeat = 2;
    int failed = 0;
    ASSERT_EQ(rig.command->SyncReady(failed, 0), 1);
    EXPECT_EQ(failed, 0);
    const auto sent = rig.Sent();
    const int clear = IndexOf(sent, ":MEAS:OUTP:CLR?");
    const int wait = IndexOf(sent, ":MEAS:WAIT:SET ON");
    const int start = IndexOf(sent, ":MEAS:START");
    ASSERT_GE(clear, 0);
    EXPECT_LT(clear, wait);
    EXPECT_LT(wait, start);
    EXPECT_TRUE(rig.Logger().IsMeasuring());

    struct Case {
        long bits;
        int runMode;
    };
    for (const Case& c : {Case{0x01, 3}, Case{0x11, 6}}) {
        std::vector<int> modes;
        rig.command->SetRunModeSink([&](int m) { modes.push_back(m); });
        rig.Logger().SetConditionBits(c.bits);
        ASSERT_EQ(rig.command->SyncStart(failed), 1);
        EXPECT_EQ(modes, std::vector<int>{c.runMode}) << c.bits;
    }
    // Without trigger repeat the wait is set OFF; a refused start is a failed ready.
    ModelRig other(kx::kModelHovra);
    other.Record().trigRepeat = 1;
    other.table.unsupported.push_back(165);
    EXPECT_EQ(other.command->SyncReady(failed, 0), 0);
    EXPECT_EQ(failed, 1);
    EXPECT_GE(IndexOf(other.Sent(), ":MEAS:WAIT:SET OFF"), 0);
}

TEST(IstelOperations, CaptureReadFollowsTheRecordingFlag) {
    ModelRig rig(kx::kModelIstel);
    // Capture off: the logger is asked whether it records; ON makes the destination MEM.
    rig.Record().captureMode = 1;
    rig.Logger().SetValue(":DATA:REC", "ON");
    int mode = 0;
    ASSERT_EQ(rig.command->GetDataCapture(mode, 1), 1);
    EXPECT_EQ(rig.Sent().front(), ":DATA:REC?");
    EXPECT_EQ(mode, 2);
    // On a drive the path and the file-name mode come with it.
    rig.ClearSent();
    rig.Logger().SetValue(":DATA:CAPT", "DISK,\"\\SD2\\RUN\\\"");
    rig.Logger().SetValue(":DATA:NAME", "USER");
    ASSERT_EQ(rig.command->GetDataCapture(mode, 1), 1);
    EXPECT_EQ(rig.Sent().front(), ":DATA:CAPT?");
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(rig.Record().dataPath, L"\\SD2\\RUN\\");
    EXPECT_EQ(rig.Record().captureDrive, 5);
    EXPECT_EQ(rig.Record().fileNameType, 2);
}
