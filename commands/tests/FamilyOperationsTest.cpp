// The operations of the Ermak, Lumsar, Hovra and Istel command layers against the simulated logger.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

int Count(const std::vector<std::string>& sent, const std::string& prefix) {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const std::string& l) {
        return l.compare(0, prefix.size(), prefix) == 0;
    }));
}

[[maybe_unused]] int IndexOf(const std::vector<std::string>& sent, const std::string& prefix) {
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
}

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

TEST(ErmakOperations, FirmwareGenerations) {
    struct Case {
        int model;
        int version;
        const wchar_t* identity;
        int generation;
    };
    const Case cases[] = {
        {kx::kModelErmak, 120, L"KX,Ermak,123,1.20", 1},
        {kx::kModelErmak, 120, L"KX,Ermak A02,123", 2},
        {kx::kModelErmak, 99, L"", 3},
        {kx::kModelErmak, 160, L"A02", 3},
        {kx::kModelLumsar, 120, L"", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kx::ErmakFirmwareGeneration(c.model, c.version, c.identity), c.generation) << c.version;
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
    rig.Logger().SetValue(":LOGIPUL:FUNC", "LOGI");
    int logic = -1, pulse = -1;
    ASSERT_EQ(ermak.GetInfoLogicPulse(logic, pulse, 1), 1);
    // The KX family's first unit is the analog one; WL2's logic unit makes 16.
    EXPECT_EQ(logic, 16);
    EXPECT_EQ(pulse, 0);
    rig.Logger().SetValue(":LOGIPUL:FUNC", "PUL");
    ASSERT_EQ(ermak.GetInfoLogicPulse(logic, pulse, 1), 1);
    EXPECT_EQ(logic, 0);
    EXPECT_EQ(pulse, 16);
    EXPECT_EQ(rig.Record().pulseChannelCount, 16);
    EXPECT_EQ(Count(rig.Sent(), ":LOGIPUL:"), 4);  // the first unit of families KX and WL2, twice
}

TEST(ErmakOperations, RelayUnitsAreReadInTwoQueries) {
    ModelRig rig(kx::kModelErmak, 171);
    auto& ermak = rig.As<CSlaveCommandErmak>();
    ASSERT_EQ(ermak.GetAmpUnit(0), 1);
    EXPECT_EQ(Count(rig.Sent(), ":AMP:"), 1);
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
