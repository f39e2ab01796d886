// Round trips: a settings object of each model class is written with the
// header writers and read back with CreateSettingParamFromFile; every setting
// the written header carries must come back as it was. What a section carries
// is a table below (one comparison per section, run when the header holds the
// section).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "core/hub/AppSettings.h"
#include "core/values/ScalingCalc.h"
#include "fileheader/WriterSupport.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "settings/SettingParam.h"
#include "tests/common/SourceFolders.h"
#include "vocabulary/Codes.h"
#include "vocabulary/NumericMaps.h"

namespace kx::test {
namespace {

// A settings object as the reading side builds it: the identification record
// completed by the reader's own rules.
struct RoundTripCase {
    const char* name;
    int32_t model;
    std::wstring firmware;
    std::function<stDeviceInfo()> info;
    // Unit types and logic/pulse units of the logger after the build.
    std::function<void(CSettingParam&)> shape;
};

stDeviceInfo ModularInfo(int32_t model, int32_t version, int32_t channels, std::vector<int32_t> functions,
                         int32_t logic, int32_t pulse) {
    stDeviceInfo info;
    info.Reset(model);
    info.firmwareVersion = version;
    info.channelCount = channels;
    // Sensor and wireless channels start after the own ones (none here); a Bortz-family header
    // carries one own unit, the rest is its wireless unit's.
    info.pzChannelCount = model == kModelBortz || model == kModelCimra ? std::min(channels, 10) : channels;
    info.wlChannelCount = channels;
    info.infoVector = std::move(functions);
    info.logicChannelCount = logic;
    info.pulseChannelCount = pulse;
    EXPECT_TRUE(CompleteDeviceInfo(info));
    return info;
}

void SetUnitType(CSettingParam& s, int unit, int32_t type) {
    GetUnitSettingPtr(*s.GetRecord(), unit)->type = type;
}

// The logic/pulse units of a modular logger in use are LP units.
void MakeLpUnitsReal(CSettingParam& s) {
    for (int u = 0; u < s.UnitCount(); ++u) {
        stUnitSetting* unit = GetUnitSettingPtr(*s.GetRecord(), u);
        if (unit->type == kUnitDummyLpAmp && unit->lpKind != kLpOff) unit->type = kUnitLp;
    }
}

const std::vector<RoundTripCase>& Cases() {
    static const std::vector<RoundTripCase> cases = {
        {"Arvex",
         kModelArvex,
         L"1.10",
         [] {
             return MakeInfo(1, {{2}, {4}}, 10, 4, 4);
         },
         [](CSettingParam& s) { GetUnitSettingPtr(*s.GetRecord(), 1)->lpKind = kLpPulse; }},
        {"Hovra",
         kModelHovra,
         L"1.20",
         [] {
             return MakeInfo(3, {{2}, {4}}, 8, 4, 4);
         },
         [](CSettingParam& s) { GetUnitSettingPtr(*s.GetRecord(), 1)->lpKind = kLpLogic; }},
        {"Istel",
         kModelIstel,
         L"1.30",
         [] {
             return MakeInfo(7, {{2}, {4}}, 8, 4, 4);
         },
         [](CSettingParam& s) { GetUnitSettingPtr(*s.GetRecord(), 1)->lpKind = kLpPulse; }},
        {"Kelmar",
         kModelKelmar,
         L"1.60",
         [] {
             return MakeInfo(4, {{8}, {1}, {7}, {2}, {4, 3}, {4, 2}}, 40, 16, 16);
         },
         nullptr},
        {"KelmarPlus",
         kModelKelmar,
         L"1.70",
         [] {
             return MakeInfo(4, {{8}, {7}, {2}, {4, 3}, {4, 2}}, 30, 16, 16);
         },
         nullptr},
        {"Bortz",
         kModelBortz,
         L"1.00",
         [] {
             return ModularInfo(5, 100, 20, {3, 2}, 8, 4);
         },
         [](CSettingParam& s) {
             SetUnitType(s, 1, kUnitThCo2);
             MakeLpUnitsReal(s);
         }},
        {"Cimra",
         kModelCimra,
         L"1.02",
         [] {
             return ModularInfo(10, 102, 20, {2, 3}, 4, 8);
         },
         [](CSettingParam& s) {
             SetUnitType(s, 0, kUnitThLu);
             SetUnitType(s, 1, kUnitAc);
             MakeLpUnitsReal(s);
         }},
        {"Fenzu",
         kModelFenzu,
         L"1.03",
         [] {
             return ModularInfo(11, 103, 30, {3, 1}, 0, 4);
         },
         [](CSettingParam& s) {
             SetUnitType(s, 1, kUnitVt);
             SetUnitType(s, 2, kUnitTsr);
             MakeLpUnitsReal(s);
         }},
        {"Ermak",
         kModelErmak,
         L"1.60",
         [] {
             return ModularInfo(6, 160, 20, {3, 1, 1, 1, 1, 1, 1}, 0, 4);
         },
         [](CSettingParam& s) {
             SetUnitType(s, 1, kUnitAt);
             MakeLpUnitsReal(s);
         }},
        {"Lumsar",
         kModelLumsar,
         L"1.05",
         [] { return ModularInfo(9, 105, 20, {2}, 4, 0); },
         [](CSettingParam& s) {
             SetUnitType(s, 0, kUnitLuCo2);
             MakeLpUnitsReal(s);
         }},
    };
    return cases;
}

// ---- values every carried setting takes, all of them representable ----

uint8_t Byte8(int v) {
    return static_cast<uint8_t>((8 * v) & 0xF8);
}

int32_t InputFor(int32_t unitType, int c) {
    auto pick = [c](std::initializer_list<int32_t> list) {
        return *(list.begin() + (static_cast<size_t>(c) % list.size()));
    };
    switch (unitType) {
        case kUnitV:
        case kUnitHsv:
        case kUnitHv:
            return pick({kInpDc, kInpRms, kInpTemp, kInpOff, kInpAc});
        case kUnitDcb:
            return pick({kInpStrainG,
                         kInpStrainS,
                         kInpResi,
                         kInpDc,
                         kInpOff,
                         kInpStrainG,
                         kInpStrainS,
                         kInpDc,
                         kInpNc,
                         kInpDc});
        case kUnitCha:
            return pick({kInpIepe,
                         kInpCharge,
                         kInpMic,
                         kInpAc,
                         kInpIepeRms,
                         kInpChargeRms,
                         kInpDc,
                         kInpOff,
                         kInpDcRms,
                         kInpMic});
        case kUnitTh:
            return c < 4 ? pick({kInpTemp, kInpRh, kInpDew, kInpATemp}) : kInpNc;
        case kUnitThLu:
            return c < 4 ? pick({kInpTemp, kInpRh, kInpTemp, kInpATemp})
                         : (c < 8 ? pick({kInpLux, kInpUv}) : kInpNc);
        case kUnitThCo2:
            return c < 4 ? pick({kInpTemp, kInpRh, kInpDew, kInpATemp}) : (c == 4 ? kInpCo2 : kInpNc);
        case kUnitLuCo2:
            return c < 4 ? pick({kInpLux, kInpUv}) : (c == 4 ? kInpCo2 : kInpNc);
        case kUnitAt:
            return c < 4 ? pick({kInpTemp, kInpDc}) : kInpNc;
        case kUnitAc:
            return c < 4 ? pick({kInpCurr, kInpPow}) : kInpNc;
        case kUnitVt:
            return pick({kInpDc, kInpTemp, kInpOff});
        case kUnitTsr:
            return c < 4 ? kInpTemp : kInpNc;
        default:
            return pick(
                {kInpDc, kInpTemp, kInpRh, kInpOff, kInpDc, kInpNc, kInpDc, kInpTemp, kInpDc, kInpDc});
    }
}

void FillAnalogChannel(CSettingParam& s, stChannelSetting& ch, int32_t unitType, int c, int flat,
                       bool modular) {
    const int i = flat;
    // A module has the channels of its kind; the records beyond them stay unused.
    ch.inputType = c < ChannelsPerUnitType(unitType) ? InputFor(unitType, c) : kInpNc;
    ch.range = unitType == kUnitDcb && IsActiveInput(ch.inputType) &&
                       (ch.inputType == kInpStrainG || ch.inputType == kInpStrainS)
                   ? 40 + i % 10
                   : 11 + i % 5;
    ch.filter = 1 + i % 3;
    ch.hpf = 2 + i % 3;
    ch.tempInput = i % 2 == 0 ? 110 : 142;
    ch.tempRange = 144 + i % 4;
    ch.autoZeroPoint = static_cast<int16_t>(i % 7 - 3);
    ch.color = stRgb{Byte8(31 - i % 31), Byte8(i % 32), Byte8((3 * i) % 32)};
    ch.colorFlag = static_cast<uint8_t>(i % 2 == 0 ? 1 : 0xFF);
    ch.appliedCurrent = 1 + i % 10;
    ch.sensitivity = 12345 + i;
    ch.tedsFlag = (i / 2) % 2;
    ch.mic = stMicSetting{1, 10000, 6, 5000 + i, 1 + i % 2, 250 + i};
    ch.sensor.bridgeType = 1 + i % 3;
    ch.sensor.wireCount = 1 + i % 5;
    ch.sensor.gageResistance = i % 2 == 0 ? 120.0 : 350.0;
    ch.sensor.polarity = 1 + i % 2;
    ch.sensor.bridgePower = 1 + i % 2;
    ch.sensor.bridgeVoltage = 1 + i % 5;
    ch.sensor.calcInput.value = 20000 + i;
    ch.sensor.calcInput.coefficient = 10000 + i;
    ch.sensor.rated.value = 1000;
    // A calibrated strain sensor: its value record holds the sensitivity.
    ch.sensor.rated.coefficient = ch.sensitivity;
    ch.sensor.rated.ratedCapacity = 500 + i;
    ch.sensor.rated.ratedCapacityUnit = 2;
    ch.sensor.rated.ratedOutput = 2000 + i;
    ch.sensor.rated.ratedOutputUnit = 1;
    ch.sensor.rated.ratedWord = 1 + i % 2;
    ch.span[0] = 10000 + i;
    ch.span[1] = -10000 - i;
    ch.tempSpan[0] = 2000 + i;
    ch.tempSpan[1] = -200 - i;
    ch.scalingFunction = 1 + i % 2;
    ch.scaling = stScaleSpan{1000 + i, -1000, 500, -500 - i, 2, i % 2 ? L"kPa" : L"mm/s", 1 + i % 3};
    ch.calc = stCalcSetting{2, {(i + 1) % 5, i % 5, 1 + i % 4, 1 + i % 5}, {300 + i, -300}, i % 3, L"mV"};
    ch.alarm =
        stAlarmCondition{2 + i % 4, 100, 200, -200, 300, 400, -400 - i, modular ? (i % 2 ? 12 : 3) : i % 11};
    ch.trig[0] = stTrigCondition{i % 6 + 1, 10 + i, 20, -20, 30, 40, -40};
    ch.trig[1] = stTrigCondition{3, -10 - i, 0, 5, 0, 0, 0};
    ch.annotation = L"Channel, \"" + std::to_wstring(i + 1) + L"\" = x";
    ch.xyPositionA.Set(1.5 * i);
    ch.vernier.Set(1000 + 10 * static_cast<uint32_t>(i));
    ch.acVolt.SetValue(100 + i);
    ch.acPowf.SetValue(30 + i);
    (void)s;
}

void FillLpChannel(stChannelSetting& ch, int c, int highSlope) {
    static const int32_t kFunctions[] = {24, 26, 25, 1};
    static const int32_t kFilters[] = {1, 3, 5, 11};
    ch.pulseFunction = kFunctions[c % 4];
    ch.pulseSlope = highSlope + c % 2;
    ch.pulseFilter = kFilters[c % 4];
    ch.logicFilter = kFilters[(c + 1) % 4];
    ch.revolutionCount = 60 + c;
    ch.pulseColor = stRgb{Byte8(c), 64, 248};
    ch.logicColor = stRgb{0, Byte8(c + 3), 128};
    ch.pulseSpan[0] = 5000 + 2 * c;
    ch.pulseSpan[1] = 2 * c;
    ch.pulseScalingFunction = 2;
    ch.pulseScaling = stScaleSpan{1, 1, 2, 1, 4, L"rpm", 1};
    ch.pulseAlarm = stAlarmCondition{2 + c % 2, 5 + c, 6, 7, 0, 0, 0, 2};
    ch.logicAlarm = stAlarmCondition{1 + c % 3, 0, 0, 0, 0, 0, 0, c % 5};
    ch.pulseTrig[0] = stTrigCondition{2 + c % 4, 1 + c, 2, 3, 0, 0, 0};
    ch.pulseTrig[1] = stTrigCondition{2, 4, 5, 6, 0, 0, 0};
    ch.logicTrig[0] = 1 + c % 3;
    ch.logicTrig[1] = 3 - c % 3;
    ch.pulseAnnotation = L"Pulse, \"" + std::to_wstring(c + 1) + L"\"";
    ch.logicAnnotation = L"Logic " + std::to_wstring(c + 1);
}

ParamPtr MakeRoundTripSettings(const RoundTripCase& c) {
    stDeviceInfo info = c.info();
    ParamPtr p = Make(info);
    EXPECT_TRUE(p) << c.name;
    if (!p) return p;
    if (c.shape) c.shape(*p);
    CSettingParam& s = *p;
    stDeviceSetting& rec = *s.GetRecord();
    rec.versionMain = c.firmware;
    const bool modular = c.model == kModelBortz || c.model == kModelCimra || c.model == kModelFenzu ||
                         c.model == kModelErmak || c.model == kModelLumsar;
    const int highSlope = c.model == kModelIstel ? 3 : 1;
    for (int u = 0; u < rec.unitCount; ++u) {
        stUnitSetting* unit = GetUnitSettingPtr(rec, u);
        unit->atemp = 2;
        unit->atempParam.SetValue(-150 + 10 * u, 1);
        unit->co2Calibration = 1 + u % 2;
        for (size_t k = 0; k < unit->channels.size(); ++k) {
            const int ch = static_cast<int>(k);
            if (unit->type == kUnitLp || unit->type == kUnitDummyLpAmp)
                FillLpChannel(unit->channels[k], ch, highSlope);
            else
                FillAnalogChannel(s, unit->channels[k], unit->type, ch, unit->firstChannel + ch, modular);
        }
        if (!unit->channels.empty()) unit->channels[0].outputValue = 1 + u % 3;
    }
    rec.versionSys = L"2.00";
    rec.versionOs = L"3.00";
    rec.byteOrder = 2;
    rec.setupConverted = 1;
    rec.samplingIndex = 13;
    rec.dataPulses = 14;
    rec.externalSampling = 1;
    rec.externalFilter = 2;
    rec.tempUnit = 1;
    rec.counts = 1234567890123LL;
    rec.triggerPosition = 56;
    rec.startTime = Ticks(2024, 5, 6, 7, 0, 0);
    rec.stopTime = Ticks(2024, 5, 6, 8, 1, 2);
    rec.timeValue = Ticks(2024, 5, 6, 7, 30, 0);
    rec.strainUnit = 1;
    rec.strainAdjust = 2;
    rec.alarmMode = 2;
    rec.alarmCombination = 5;
    rec.trigRepeat = 2;
    rec.trigRepeatTime = -3725;
    rec.repeatMode = 2;
    rec.preTrigger = 10;
    rec.preTriggerMode = 2;
    rec.trigSource[0].source = 2;
    rec.trigSource[0].dateTime.value = static_cast<uint64_t>(Ticks(2024, 1, 2, 3, 4, 5));
    rec.trigSource[0].timeOfDay.value = static_cast<uint64_t>(Ticks(1601, 1, 1, 6, 7, 8));
    rec.trigSource[0].weekTime.value = static_cast<uint64_t>(Ticks(1601, 1, 1, 9, 8, 7));
    rec.trigSource[0].timeValue = -3661;
    rec.trigSource[0].weekday = 0x85;
    rec.trigSource[0].alarmTarget = modular ? 13 : 6;
    rec.trigSource[1].source = 7;
    rec.trigSource[1].timeValue = 7322;
    rec.trigSource[1].alarmTarget = 2;
    rec.trigCombination[0] = 2;
    rec.trigCombination[1] = 4;
    rec.trigDateRepeat[0] = 4;
    rec.trigDateRepeat[1] = 6;
    rec.timerMode = 3;
    rec.timer[0].date.SetValue(Ticks(2024, 5, 7, 9, 0, 0));
    rec.timer[0].time.SetValue(Ticks(1601, 1, 1, 9, 30, 0));
    rec.timer[0].minutes.SetValue(125);
    rec.timer[1].date.SetValue(Ticks(2024, 5, 8, 9, 0, 0));
    rec.timer[1].time.SetValue(Ticks(1601, 1, 1, 10, 0, 5));
    rec.timer[1].minutes.SetValue(61);
    rec.markSetting.markStart = 2;
    rec.markSetting.markTrig = 1;
    rec.markSetting.markAlarm = 2;
    rec.markSetting.messages[0] = L"Start";
    rec.markSetting.messages[1] = L"Valve, open";
    rec.markSetting.messages[2] = L"Said \"stop\"";
    rec.markSetting.messages[7] = L"A text of thirty characters...";
    for (int p = 0; p < 4; ++p) {
        rec.xyPair[p].xChannel = p;
        rec.xyPair[p].yChannel = p + 1;
        rec.xyPair[p].trace = p == 0 ? 2 : 1;
        rec.xyPair[p].pairWord = p == 1 ? 2 : 1;
        rec.xyPair[p].color = stRgb{248, Byte8(p), 128};
    }
    rec.xyOrigin = 2;
    rec.xyPenDown = 1;
    rec.slotNumber = 3;
    return p;
}

// ---- the sections and what each carries ----

struct Pair {
    const CSettingParam& a;  // written
    const CSettingParam& b;  // read back
    const std::string& bytes;
    const RoundTripCase& c;
    const stDeviceSetting& ra() const { return *a.GetRecord(); }
    const stDeviceSetting& rb() const { return *b.GetRecord(); }
    bool Modular() const {
        return c.model == kModelBortz || c.model == kModelCimra || c.model == kModelFenzu ||
               c.model == kModelErmak || c.model == kModelLumsar;
    }
    bool Has(const std::string& section) const {
        return bytes.find("\r\n" + section + "\r\n") != std::string::npos;
    }
};

std::string Where(const Pair& p, const char* what, int n) {
    std::ostringstream s;
    s << p.c.name << " " << what << " " << n;
    return s.str();
}

// Every flat analog channel with its record in both objects.
void ForAnalog(const Pair& p, const std::function<void(int, const stChannelSetting&, const stChannelSetting&,
                                                       const stUnitSetting&)>& f) {
    for (int n = 0; n < p.ra().channelCount; ++n) {
        const stChannelPos pos = p.a.ToUnitChannel(n);
        if (pos.unit < 0) continue;
        f(n, p.a.ChannelAt(pos.unit, pos.channel), p.b.ChannelAtFlat(n), p.a.UnitAt(pos.unit));
    }
}

void ForPulse(const Pair& p,
              const std::function<void(int, const stChannelSetting&, const stChannelSetting&)>& f) {
    for (int n = 0; n < p.ra().pulseChannelCount; ++n) {
        const stChannelPos pa = p.a.ToPulseUnitChannel(n), pb = p.b.ToPulseUnitChannel(n);
        if (pa.unit < 0) continue;
        f(n, p.a.ChannelAt(pa.unit, pa.channel), p.b.ChannelAt(pb.unit, pb.channel));
    }
}

void ForLogic(const Pair& p,
              const std::function<void(int, const stChannelSetting&, const stChannelSetting&)>& f) {
    for (int n = 0; n < p.ra().logicChannelCount; ++n) {
        const stChannelPos pa = p.a.ToLogicUnitChannel(n), pb = p.b.ToLogicUnitChannel(n);
        if (pa.unit < 0) continue;
        f(n, p.a.ChannelAt(pa.unit, pa.channel), p.b.ChannelAt(pb.unit, pb.channel));
    }
}

bool HasEnabledCalc(const CSettingParam& s, int flat) {
    const stChannelPos pos = s.ToUnitChannel(flat);
    const stCalcChannel* calc = s.FindCalcEntryByKey(pos.unit, pos.channel);
    return calc != nullptr && calc->enabled == 1;
}

bool IsLp(int32_t type) {
    return type == kUnitLp || type == kUnitDummyLpAmp;
}

void CompareStructure(const Pair& p) {
    EXPECT_EQ(p.b.GetModelId(), p.a.GetModelId()) << p.c.name;
    ASSERT_EQ(p.rb().unitCount, p.ra().unitCount) << p.c.name;
    EXPECT_EQ(p.rb().channelCount, p.ra().channelCount) << p.c.name;
    EXPECT_EQ(p.rb().logicChannelCount, p.ra().logicChannelCount) << p.c.name;
    EXPECT_EQ(p.rb().pulseChannelCount, p.ra().pulseChannelCount) << p.c.name;
    for (int u = 0; u < p.ra().unitCount; ++u) {
        const stUnitSetting &ua = p.a.UnitAt(u), &ub = p.b.UnitAt(u);
        if (IsLp(ua.type)) {
            EXPECT_TRUE(IsLp(ub.type)) << Where(p, "unit", u);
            EXPECT_EQ(ub.lpKind, ua.lpKind) << Where(p, "logic/pulse unit", u);
        } else {
            EXPECT_EQ(ub.type, ua.type) << Where(p, "unit", u);
        }
        EXPECT_EQ(ub.family, ua.family) << Where(p, "unit", u);
    }
}

void CompareCommon(const Pair& p) {
    EXPECT_EQ(p.rb().versionMain, p.ra().versionMain) << p.c.name;
    EXPECT_EQ(p.rb().versionSys, p.ra().versionSys) << p.c.name;
    EXPECT_EQ(p.rb().versionOs, p.ra().versionOs) << p.c.name;
}

void CompareData(const Pair& p) {
    EXPECT_EQ(p.rb().byteOrder, p.ra().byteOrder) << p.c.name;
    EXPECT_EQ(p.rb().setupConverted, 1) << p.c.name;
    EXPECT_EQ(p.rb().samplingIndex, p.ra().samplingIndex) << p.c.name;
    EXPECT_EQ(p.rb().tempUnit, p.ra().tempUnit) << p.c.name;
    EXPECT_EQ(p.rb().counts, p.ra().counts) << p.c.name;
    EXPECT_EQ(p.rb().triggerPosition, p.ra().triggerPosition) << p.c.name;
    if (p.c.model == kModelIstel) {
        EXPECT_EQ(p.rb().dataPulses, p.ra().dataPulses) << p.c.name;
    } else {
        EXPECT_EQ(p.rb().externalSampling, p.ra().externalSampling) << p.c.name;
        EXPECT_EQ(p.rb().externalFilter, p.ra().externalFilter) << p.c.name;
    }
    if (p.Modular()) {
        // The AC wiring of the first unit of the own and the first wireless family.
        for (int family : {kFamilyKx, kFamilyWl1}) {
            const int u = p.a.FindUnitOfFamilyIndex(family);
            if (u < 0 || !IsAnalogUnitType(p.a.UnitAt(u).type)) continue;
            if (p.c.model != kModelErmak && p.c.model != kModelLumsar && family == kFamilyWl1 && u != 1)
                continue;
            EXPECT_EQ(p.b.ChannelAt(u, 0).outputValue, p.a.ChannelAt(u, 0).outputValue)
                << Where(p, "AcMode", u);
        }
    }
}

// The columns read back are those the list names: every channel in use in
// flat order (a two-word channel of the modular models twice, as its high and
// low word), the pulses in use, the alarm-output column; the record size is
// the sum of the widths.
void CompareOrder(const Pair& p) {
    const stDeviceSetting& got = p.rb();
    std::vector<int32_t> analog, pulses;
    int64_t bytes = 0;
    bool alarmOut = false;
    ASSERT_LT(got.dataOrderEnd, kDataOrderSize) << p.c.name;
    for (int i = 0; i < got.dataOrderEnd; ++i) {
        const stDataColumn& item = got.dataOrder[static_cast<size_t>(i)];
        EXPECT_EQ(item.column, i) << Where(p, "order item", i);
        if (item.kind == kDataAnalog && (analog.empty() || analog.back() != item.number))
            analog.push_back(item.number);
        if (item.kind == kDataPulse) pulses.push_back(item.number);
        if (item.kind == kDataAlarmOut) alarmOut = true;
        if (item.kind != kDataStatus) bytes += item.width;
    }
    EXPECT_EQ(got.dataOrder[static_cast<size_t>(got.dataOrderEnd)].kind, kDataEnd) << p.c.name;
    EXPECT_EQ(got.recordBytes, bytes) << p.c.name << "\n" << FindLine(p.bytes, "$$Data", "  Order");
    std::vector<int32_t> wantAnalog, wantPulses;
    for (int n = 0; n < p.ra().channelCount; ++n)
        if (IsActiveInput(p.a.ChannelAtFlat(n).inputType)) wantAnalog.push_back(n);
    for (int n = 0; n < p.ra().pulseChannelCount; ++n) {
        const stChannelPos pos = p.a.ToPulseUnitChannel(n);
        if (IsActiveInput(p.a.ChannelAt(pos.unit, pos.channel).pulseFunction)) wantPulses.push_back(n);
    }
    EXPECT_EQ(analog, wantAnalog) << p.c.name << "\n" << FindLine(p.bytes, "$$Data", "  Order");
    // The two-unit models list their pulses only while the unit counts pulses.
    if (p.Modular() || p.c.model == kModelKelmar || p.a.UnitAt(1).lpKind == kLpPulse) {
        EXPECT_EQ(pulses, wantPulses) << p.c.name << "\n" << FindLine(p.bytes, "$$Data", "  Order");
    }
    EXPECT_TRUE(alarmOut || p.c.model == kModelHovra) << p.c.name;
    EXPECT_EQ(got.alarmRecord, 2) << p.c.name;
}

void CompareTime(const Pair& p) {
    EXPECT_EQ(p.rb().startTime, p.ra().startTime) << p.c.name;
    EXPECT_EQ(p.rb().stopTime, p.ra().stopTime) << p.c.name;
    EXPECT_EQ(p.rb().timeValue, p.ra().timeValue) << p.c.name;
}

void CompareStrain(const Pair& p) {
    EXPECT_EQ(p.rb().strainUnit, p.ra().strainUnit) << p.c.name;
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        if (u.type != kUnitDcb || a.inputType == kInpNc) return;
        EXPECT_EQ(b.inputType, a.inputType) << Where(p, "strain", n);
        const stSensorSetting &sa = a.sensor, &sb = b.sensor;
        if (a.inputType == kInpStrainG) {
            EXPECT_EQ(sb.bridgeType, sa.bridgeType) << Where(p, "strain", n);
            EXPECT_EQ(sb.bridgeVoltage, sa.bridgeVoltage) << Where(p, "strain", n);
            EXPECT_EQ(sb.bridgePower, sa.bridgePower) << Where(p, "strain", n);
            EXPECT_EQ(sb.threeWire, sa.bridgeType == 1 && sa.wireCount == 2 ? 1 : 0) << Where(p, "strain", n);
        }
        if (a.inputType == kInpStrainG || a.inputType == kInpStrainS) {
            EXPECT_EQ(sb.wireCount, sa.wireCount) << Where(p, "strain", n);
            EXPECT_EQ(sb.gageResistance, sa.gageResistance) << Where(p, "strain", n);
            EXPECT_EQ(sb.polarity, sa.polarity) << Where(p, "strain", n);
        }
        if (a.inputType == kInpStrainS) {
            EXPECT_EQ(b.tedsFlag, a.tedsFlag) << Where(p, "strain TEDS", n);
            EXPECT_EQ(sb.rated.value, sa.rated.value) << Where(p, "strain", n);
            // "$$Calibration" gives the sensor value record the channel's sensitivity.
            EXPECT_EQ(sb.rated.coefficient, p.Has("$$Calibration") ? a.sensitivity : sa.rated.coefficient)
                << Where(p, "strain", n);
        }
    });
}

void CompareCalibration(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        if (u.type != kUnitDcb || a.inputType != kInpStrainS) return;
        const stSensorRated &ra = a.sensor.rated, &rb = b.sensor.rated;
        EXPECT_EQ(rb.ratedCapacity, ra.ratedCapacity) << Where(p, "calibration", n);
        EXPECT_EQ(rb.ratedCapacityUnit, ra.ratedCapacityUnit) << Where(p, "calibration", n);
        EXPECT_EQ(rb.ratedOutput, ra.ratedOutput) << Where(p, "calibration", n);
        EXPECT_EQ(rb.ratedOutputUnit, ra.ratedOutputUnit) << Where(p, "calibration", n);
        EXPECT_EQ(rb.ratedWord, ra.ratedWord) << Where(p, "calibration", n);
        EXPECT_EQ(b.sensitivity, a.sensitivity) << Where(p, "calibration", n);
    });
}

void CompareMic(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        if (u.type != kUnitCha || a.inputType != kInpMic) return;
        EXPECT_EQ(b.mic.micSensitivity, a.mic.micSensitivity) << Where(p, "mic", n);
        EXPECT_EQ(b.mic.micUnit, a.mic.micUnit) << Where(p, "mic", n);
        EXPECT_EQ(b.mic.micLoss, a.mic.micLoss) << Where(p, "mic", n);
    });
}

// The colour a line shows: an enabled calculated channel's own on the older models.
stRgb ShownColour(const Pair& p, int n, const stChannelSetting& a) {
    if (p.Modular() || !IsActiveInput(a.inputType)) return a.color;
    const stChannelPos pos = p.a.ToUnitChannel(n);
    const stCalcChannel* calc = p.a.FindCalcEntryByKey(pos.unit, pos.channel);
    return calc != nullptr && calc->enabled == 1 ? calc->color : a.color;
}

void CompareAmpBase(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        // An "NC" line names no input: the channel keeps the one it was built with.
        if (a.inputType == kInpNc) return;
        EXPECT_EQ(b.inputType, a.inputType) << Where(p, "amp input", n);
        if (!IsActiveInput(a.inputType)) return;
        const int32_t t = u.type;
        const bool v = t == kUnitV || t == kUnitHsv || t == kUnitHv;
        const bool m = t == kUnitM || t == kUnitOm || t == kUnitWv || t == kUnitSl;
        const bool dcbResistor = t == kUnitDcb && a.inputType == kInpResi;
        const bool chaSensor = t == kUnitCha && (a.inputType == kInpIepe || a.inputType == kInpIepeRms ||
                                                 a.inputType == kInpMic);
        const bool chaCharge = t == kUnitCha && (a.inputType == kInpCharge || a.inputType == kInpChargeRms);
        const bool chaPlain = t == kUnitCha && !chaSensor && !chaCharge && a.inputType != kInpRms;
        EXPECT_EQ(b.range, a.range) << Where(p, "amp range", n);
        EXPECT_EQ(b.filter, a.filter) << Where(p, "amp filter", n);
        if (v || m || (t == kUnitDcb && a.inputType == kInpDc) || chaPlain) {
            EXPECT_EQ(b.autoZeroPoint, a.autoZeroPoint) << Where(p, "amp value16", n);
        }
        if (m) {
            EXPECT_EQ(b.tempInput, a.tempInput) << Where(p, "amp temperature input", n);
        }
        if (t == kUnitCha) {
            EXPECT_EQ(b.hpf, a.hpf) << Where(p, "amp high-pass", n);
        }
        if (chaSensor || dcbResistor) {
            EXPECT_EQ(b.appliedCurrent, a.appliedCurrent) << Where(p, "amp current", n);
        }
        if (chaSensor) {
            EXPECT_EQ(b.tedsFlag, a.tedsFlag) << Where(p, "amp TEDS", n);
        }
        if (chaCharge || a.inputType == kInpIepe || a.inputType == kInpIepeRms) {
            EXPECT_EQ(b.sensitivity, a.sensitivity) << Where(p, "amp sensitivity", n);
        }
        if (a.inputType == kInpMic) {
            EXPECT_EQ(b.mic.micSensitivity, a.mic.micSensitivity) << Where(p, "amp mic sensitivity", n);
        }
        if (v || m || t == kUnitDcb || t == kUnitCha) {
            EXPECT_EQ(b.color, ShownColour(p, n, a)) << Where(p, "amp colour", n);
            EXPECT_EQ(b.colorFlag, a.colorFlag) << Where(p, "amp line", n);
        }
        if (t == kUnitDcb && a.inputType == kInpStrainG && a.sensor.bridgeType == 1 &&
            a.sensor.wireCount == 2) {
            const double* step = SmallStepMap.Find(p.a.GetRange(n));
            EXPECT_EQ(b.sensor.threeWireFactor, step ? *step : 0.0) << Where(p, "three-wire factor", n);
        }
    });
}

// The module of a channel on a combined unit, as its line names it.
int32_t LineModule(int32_t type, int index) {
    switch (type) {
        case kUnitThLu:
            return index < 4 ? kUnitTh : kUnitLu;
        case kUnitThCo2:
            return index == 4 ? kUnitCo2 : kUnitTh;
        case kUnitLuCo2:
            return index == 4 ? kUnitCo2 : kUnitLu;
        default:
            return type;
    }
}

void CompareAmpModular(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        if (a.inputType == kInpNc) return;
        EXPECT_EQ(b.inputType, a.inputType) << Where(p, "amp input", n);
        if (!IsActiveInput(a.inputType)) return;
        const int32_t m = LineModule(u.type, p.a.ToUnitChannel(n).channel);
        const bool limitText = m == kUnitTh || m == kUnitTsr || (m == kUnitAt && a.inputType == kInpTemp);
        if (!limitText) {
            EXPECT_EQ(b.range, a.range) << Where(p, "amp range", n);
        }
        if (m == kUnitM) {
            EXPECT_EQ(b.filter, a.filter) << Where(p, "amp filter", n);
        }
        if (m == kUnitM || m == kUnitVt || m == kUnitTsr) {
            EXPECT_EQ(b.tempInput, a.tempInput) << Where(p, "amp temperature input", n);
            EXPECT_EQ(b.channelWord, a.tempInput) << Where(p, "amp sensor range", n);
        }
        if (m == kUnitTh || m == kUnitAt) {
            EXPECT_EQ(b.tempInput, 0) << Where(p, "amp temperature input", n);
        }
        if (m != kUnitLu && m != kUnitCo2 && m != kUnitAc) {
            EXPECT_EQ(b.tempRange, a.tempRange) << Where(p, "amp temperature range", n);
        }
        if (m == kUnitM || m == kUnitVt || m == kUnitAt || m == kUnitLu || m == kUnitAc) {
            EXPECT_EQ(b.autoZeroPoint, a.autoZeroPoint) << Where(p, "amp value16", n);
        }
        if (m == kUnitAc) {
            EXPECT_EQ(b.acVolt.GetValue(), a.acVolt.GetValue()) << Where(p, "amp AC", n);
            EXPECT_EQ(b.acPowf.GetValue(), a.acPowf.GetValue()) << Where(p, "amp AC", n);
        }
        EXPECT_EQ(b.color, a.color) << Where(p, "amp colour", n);
        EXPECT_EQ(b.colorFlag, a.colorFlag) << Where(p, "amp line", n);
        const stUnitSetting& ub = p.b.UnitAt(n / 10);
        if (m == kUnitTh && n % 10 == 3) {
            if (a.inputType == kInpATemp) {
                EXPECT_EQ(ub.atempParam.GetValue(), u.atempParam.GetValue()) << Where(p, "ATEMP offset", n);
            }
            EXPECT_EQ(ub.atemp, a.inputType == kInpATemp ? u.atemp : 1) << Where(p, "ATEMP level", n);
        }
        if (m == kUnitCo2) {
            EXPECT_EQ(ub.co2Calibration, u.co2Calibration) << Where(p, "CO2 switch", n);
        }
    });
}

void CompareLogiPul(const Pair& p) {
    for (int u = 0; u < p.ra().unitCount; ++u)
        if (IsLp(p.a.UnitAt(u).type)) {
            EXPECT_EQ(p.b.UnitAt(u).lpKind, p.a.UnitAt(u).lpKind) << Where(p, "logic/pulse function", u);
        }
}

// The modular models keep no filter for the inputs of their wireless units.
int32_t FilterOf(const Pair& p, const stChannelPos& pos, int32_t filter) {
    return p.Modular() && p.a.UnitAt(pos.unit).family != kFamilyKx ? 0 : filter;
}

void ComparePulse(const Pair& p) {
    const bool modular = p.Modular();
    ForPulse(p, [&p, modular](int n, const stChannelSetting& a, const stChannelSetting& b) {
        EXPECT_EQ(b.pulseFunction, a.pulseFunction) << Where(p, "pulse function", n);
        EXPECT_EQ(b.pulseSlope, a.pulseSlope) << Where(p, "pulse slope", n);
        EXPECT_EQ(b.pulseFilter, FilterOf(p, p.a.ToPulseUnitChannel(n), a.pulseFilter))
            << Where(p, "pulse filter", n);
        EXPECT_EQ(b.pulseColor, a.pulseColor) << Where(p, "pulse colour", n);
        if (a.pulseFunction == kPulseRevolution) {
            EXPECT_EQ(b.revolutionCount, a.revolutionCount) << Where(p, "pulse revolutions", n);
        }
        (void)modular;
    });
}

void CompareLogic(const Pair& p) {
    ForLogic(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        EXPECT_EQ(b.logicFilter, FilterOf(p, p.a.ToLogicUnitChannel(n), a.logicFilter))
            << Where(p, "logic filter", n);
        if (!p.Modular()) {
            EXPECT_EQ(b.logicColor, a.logicColor) << Where(p, "logic colour", n);
        }
    });
}

void CompareMeasure(const Pair& p) {
    // The Kelmar loggers' strain inputs convert their span on the way.
    int converted = 0;
    const ScalingCalc scaling(static_cast<const ISettingParam*>(&p.a));
    for (int n = 0; n < p.ra().channelCount; ++n)
        if (scaling.IsStrainsChannel(n) && scaling.GetGainOffset(n).exponent != 32766 &&
            scaling.Apply(n, p.a.ChannelAtFlat(n).span[0]) != p.a.ChannelAtFlat(n).span[0])
            ++converted;
    if (p.c.model == kModelKelmar) {
        EXPECT_GT(converted, 0) << p.c.name;
    }
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting& u) {
        if (!IsActiveInput(a.inputType)) return;
        const bool calc = !p.Modular() && HasEnabledCalc(p.a, n);
        if (!calc) {
            // A strain input's span is written before its conversion: in steps of its gain.
            const ScalingCalc sc(static_cast<const ISettingParam*>(&p.a));
            const auto carried = [&](int32_t v) {
                return sc.IsStrainsChannel(n) ? sc.Apply(n, sc.Unapply(n, v)) : v;
            };
            EXPECT_EQ(b.span[0], carried(a.span[0])) << Where(p, "span", n);
            EXPECT_EQ(b.span[1], carried(a.span[1])) << Where(p, "span", n);
        }
        EXPECT_EQ(b.tempSpan[0], a.tempSpan[0]) << Where(p, "temperature span", n);
        EXPECT_EQ(b.tempSpan[1], a.tempSpan[1]) << Where(p, "temperature span", n);
        EXPECT_EQ(b.scalingFunction, a.scalingFunction) << Where(p, "scaling function", n);
        if (calc) return;
        EXPECT_EQ(b.scaling.inputHigh, a.scaling.inputHigh) << Where(p, "scaling", n);
        EXPECT_EQ(b.scaling.inputLow, a.scaling.inputLow) << Where(p, "scaling", n);
        EXPECT_EQ(b.scaling.scaleHigh, a.scaling.scaleHigh) << Where(p, "scaling", n);
        EXPECT_EQ(b.scaling.scaleLow, a.scaling.scaleLow) << Where(p, "scaling", n);
        EXPECT_EQ(b.scaling.decimals, a.scaling.decimals) << Where(p, "scaling", n);
        EXPECT_EQ(b.scaling.unitText, a.scaling.unitText) << Where(p, "scaling", n);
        if (u.type == kUnitCha && !p.Modular()) {
            EXPECT_EQ(b.scaling.flag, a.scaling.flag) << Where(p, "vibration", n);
        }
    });
    ForPulse(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        if (a.pulseFunction <= kPulseOff) return;
        // Istel writes a counter's span as its full count.
        const bool fullCount = p.c.model == kModelIstel && a.pulseFunction == 26;
        EXPECT_EQ(b.pulseSpan[0], fullCount ? 20000000 : a.pulseSpan[0]) << Where(p, "pulse span", n);
        EXPECT_EQ(b.pulseSpan[1], fullCount ? 0 : a.pulseSpan[1]) << Where(p, "pulse span", n);
        EXPECT_EQ(b.pulseScalingFunction, a.pulseScalingFunction) << Where(p, "pulse scaling", n);
        EXPECT_EQ(b.pulseScaling.inputHigh, a.pulseScaling.inputHigh) << Where(p, "pulse scaling", n);
        EXPECT_EQ(b.pulseScaling.scaleHigh, a.pulseScaling.scaleHigh) << Where(p, "pulse scaling", n);
        EXPECT_EQ(b.pulseScaling.unitText, a.pulseScaling.unitText) << Where(p, "pulse scaling", n);
    });
}

void CompareCalculation(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting&) {
        if (!IsActiveInput(a.inputType)) return;
        EXPECT_EQ(b.calc, a.calc) << Where(p, "calculation", n);
    });
}

void CompareAlarm(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting&) {
        if (p.Modular() && !IsActiveInput(a.inputType)) return;
        EXPECT_EQ(b.alarm, a.alarm) << Where(p, "alarm", n);
    });
    ForPulse(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        stAlarmCondition want = a.pulseAlarm;
        want.level4 = want.level5 = want.level6 = 0;
        EXPECT_EQ(b.pulseAlarm, want) << Where(p, "pulse alarm", n);
    });
    ForLogic(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        EXPECT_EQ(b.logicAlarm.mode, a.logicAlarm.mode) << Where(p, "logic alarm", n);
        EXPECT_EQ(b.logicAlarm.output, a.logicAlarm.output) << Where(p, "logic alarm", n);
    });
    if (p.Has("$$Condition") && p.Modular()) {
        EXPECT_EQ(p.rb().alarmCombination, p.ra().alarmCombination) << p.c.name;
    }
}

void CompareTrigger(const Pair& p) {
    const stDeviceSetting &a = p.ra(), &b = p.rb();
    EXPECT_EQ(b.trigRepeat, a.trigRepeat) << p.c.name;
    if (p.bytes.find("RepeatMode") != std::string::npos ||
        (p.c.model == kModelKelmar && p.c.firmware == L"1.70")) {
        EXPECT_EQ(b.repeatMode, a.repeatMode) << p.c.name;
    }
    if (p.bytes.find("RepeatTime") != std::string::npos) {
        EXPECT_EQ(b.trigRepeatTime, a.trigRepeatTime) << p.c.name;
    }
    if (p.bytes.find("  Pret") != std::string::npos) {
        EXPECT_EQ(b.preTrigger, a.preTrigger) << p.c.name;
    }
    if (p.bytes.find("PretTriggerMode") != std::string::npos) {
        EXPECT_EQ(b.preTriggerMode, a.preTriggerMode) << p.c.name;
    }
    for (int c = 0; c < 2; ++c) {
        const stTrigSource &sa = a.trigSource[c], &sb = b.trigSource[c];
        EXPECT_EQ(sb.source, sa.source) << Where(p, "trigger source", c);
        EXPECT_EQ(b.trigCombination[c], a.trigCombination[c]) << Where(p, "trigger combination", c);
        EXPECT_EQ(sb.dateTime, sa.dateTime) << Where(p, "trigger time", c);
        EXPECT_EQ(sb.timeOfDay, sa.timeOfDay) << Where(p, "trigger time", c);
        EXPECT_EQ(sb.timeValue, sa.timeValue) << Where(p, "recording time", c);
        if (p.bytes.find("TimeRange") != std::string::npos) {
            EXPECT_EQ(b.trigDateRepeat[c], a.trigDateRepeat[c]) << Where(p, "time range", c);
        }
        if (p.bytes.find("WeeklyFlag") != std::string::npos) {
            EXPECT_EQ(sb.weekday, sa.weekday) << Where(p, "weekly flag", c);
            EXPECT_EQ(sb.weekTime, sa.weekTime) << Where(p, "weekly time", c);
            EXPECT_EQ(sb.alarmTarget, sa.alarmTarget) << Where(p, "trigger alarm", c);
        }
        ForAnalog(
            p, [&p, c](int n, const stChannelSetting& x, const stChannelSetting& y, const stUnitSetting&) {
                stTrigCondition want = x.trig[c];
                if (want.mode == 6) want = stTrigCondition{6, 0, 0, 0, 0, 0, 0};
                EXPECT_EQ(y.trig[c], want) << Where(p, c == 0 ? "start condition" : "stop condition", n);
            });
        ForPulse(p, [&p, c](int n, const stChannelSetting& x, const stChannelSetting& y) {
            stTrigCondition want = x.pulseTrig[c];
            want.level4 = want.level5 = want.level6 = 0;
            EXPECT_EQ(y.pulseTrig[c], want) << Where(p, "pulse condition", n);
        });
        ForLogic(p, [&p, c](int n, const stChannelSetting& x, const stChannelSetting& y) {
            EXPECT_EQ(y.logicTrig[c], x.logicTrig[c]) << Where(p, "logic condition", n);
        });
    }
}

void CompareTimer(const Pair& p) {
    EXPECT_EQ(p.rb().timerMode, p.ra().timerMode) << p.c.name;
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(p.rb().timer[c].date.GetValue(), p.ra().timer[c].date.GetValue()) << Where(p, "timer", c);
        EXPECT_EQ(p.rb().timer[c].time.GetValue(), p.ra().timer[c].time.GetValue()) << Where(p, "timer", c);
        EXPECT_EQ(p.rb().timer[c].minutes.GetValue(), p.ra().timer[c].minutes.GetValue())
            << Where(p, "timer", c);
    }
}

void CompareAnnotation(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting&) {
        if (IsActiveInput(a.inputType)) {
            EXPECT_EQ(b.annotation, a.annotation) << Where(p, "annotation", n);
        }
    });
    if (p.c.model != kModelIstel) return;
    ForPulse(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        EXPECT_EQ(b.pulseAnnotation, a.pulseAnnotation) << Where(p, "pulse annotation", n);
    });
    ForLogic(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b) {
        EXPECT_EQ(b.logicAnnotation, a.logicAnnotation) << Where(p, "logic annotation", n);
    });
}

void CompareMark(const Pair& p) {
    EXPECT_EQ(p.rb().markSetting, p.ra().markSetting) << p.c.name;
}

void CompareWaveform(const Pair& p) {
    for (int pen = 0; pen < 4; ++pen) {
        const stXyPair &a = p.ra().xyPair[pen], &b = p.rb().xyPair[pen];
        const auto inUse = [&p](int n) { return IsActiveInput(p.a.ChannelAtFlat(n).inputType); };
        EXPECT_EQ(b.xChannel, inUse(a.xChannel) ? a.xChannel : p.a.FindFirstActiveChannel())
            << Where(p, "pen", pen);
        EXPECT_EQ(b.yChannel, inUse(a.yChannel) ? a.yChannel : p.a.FindFirstActiveChannel())
            << Where(p, "pen", pen);
        EXPECT_EQ(b.trace, a.trace) << Where(p, "pen", pen);
        EXPECT_EQ(b.pairWord, a.pairWord) << Where(p, "pen", pen);
        EXPECT_EQ(b.color, a.color) << Where(p, "pen", pen);
    }
}

void CompareXyApp(const Pair& p) {
    ForAnalog(p, [&p](int n, const stChannelSetting& a, const stChannelSetting& b, const stUnitSetting&) {
        EXPECT_EQ(b.xyPositionA.Get(), a.xyPositionA.Get()) << Where(p, "X-Y position", n);
        EXPECT_EQ(b.vernier.Get(), a.vernier.Get()) << Where(p, "X-Y vernier", n);
    });
    EXPECT_EQ(p.rb().xyOrigin, p.ra().xyOrigin) << p.c.name;
    EXPECT_EQ(p.rb().xyPenDown, p.ra().xyPenDown) << p.c.name;
}

struct SectionCheck {
    const char* section;
    void (*compare)(const Pair&);
    bool modularOnly = false;
    bool baseOnly = false;
};

// What each section carries.
const SectionCheck kSections[] = {
    {"$Common", CompareCommon},
    {"$$Data", CompareData},
    {"$$Data", CompareOrder},
    {"$$Time", CompareTime},
    {"$Strain", CompareStrain},
    {"$$Calibration", CompareCalibration},
    {"$Mic", CompareMic},
    {"$Amp", CompareAmpBase, false, true},
    {"$Amp", CompareAmpModular, true, false},
    {"$LogiPul", CompareLogiPul},
    {"$Pulse", ComparePulse},
    {"$Logic", CompareLogic},
    {"$Measure", CompareMeasure},
    {"$$Calculation", CompareCalculation},
    {"$Alarm", CompareAlarm},
    {"$Trigger", CompareTrigger},
    {"$Timer", CompareTimer},
    {"$Annotation", CompareAnnotation},
    {"$Mark", CompareMark},
    {"$Waveform", CompareWaveform},
    {"$$XYApp", CompareXyApp},
};

std::string WriteHeaderOf(CSettingParam& settings, const std::wstring& path) {
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(&settings);
    EXPECT_TRUE(h->WriteHeader(path, &settings));
    return ReadBytes(path);
}

TEST(HeaderRoundTrip, EveryModelClassReadsBackWhatItsHeaderCarries) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    TempFolder temp;
    for (const RoundTripCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ParamPtr written = MakeRoundTripSettings(c);
        ASSERT_TRUE(written);
        const std::wstring path = temp.File(std::wstring(c.name, c.name + std::strlen(c.name)) + L".qzv");
        const std::string bytes = WriteHeaderOf(*written, path);
        std::wstring error;
        ParamPtr read(CreateSettingParamFromFile(path, 0, &error));
        ASSERT_TRUE(read) << std::string(error.begin(), error.end());
        const Pair p{*written, *read, bytes, c};
        CompareStructure(p);
        std::set<std::string> compared;
        for (const SectionCheck& s : kSections) {
            if (!p.Has(s.section)) continue;
            if ((s.modularOnly && !p.Modular()) || (s.baseOnly && p.Modular())) continue;
            SCOPED_TRACE(s.section);
            s.compare(p);
            compared.insert(s.section);
        }
        for (const char* section : {"$Common",
                                    "$$Data",
                                    "$$Time",
                                    "$Amp",
                                    "$LogiPul",
                                    "$Pulse",
                                    "$Logic",
                                    "$Measure",
                                    "$Alarm",
                                    "$Trigger",
                                    "$Annotation",
                                    "$$XYApp"})
            EXPECT_EQ(compared.count(section), 1u) << c.name << " " << section;
        // A second read into the same settings object changes nothing.
        std::unique_ptr<CFileHeaderEx> again(CFileHeaderEx::CreateForModel(read.get()));
        ParamPtr copy(CSettingParam::FactoryCopy(read.get()));
        ASSERT_TRUE(again->ReadSettings(path, read.get()));
        const Pair twice{*copy, *read, bytes, c};
        CompareStructure(twice);
        EXPECT_EQ(read->GetRecord()->dataOrderEnd, copy->GetRecord()->dataOrderEnd);
        EXPECT_EQ(read->calcChannels.size(), copy->calcChannels.size());
    }
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The output sections of a condition file read back as written: the header of
// the logger, then "$Memory" and "$Dco" with its "$$DcoForm" lines.
TEST(HeaderRoundTrip, ConditionFileOutputSectionsReadBack) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    TempFolder temp;
    ParamPtr written = Make(MakeInfo(4, {{2}, {5}, {5}}, 10));
    stDeviceSetting& rec = *written->GetRecord();
    rec.dataPath = L"\\SD1\\Run, \"2\"";
    rec.ringRelayMode = 2;
    rec.ringMode = 2;
    rec.output.secondPath = L"C:\\Out\\wave, 1.qzv";
    auto output = [](CSettingParam& s, int unit, int channel) -> stOutputCh& {
        return GetChannelSettingPtr(*s.GetRecord(), unit, channel)->output;
    };
    output(*written, 1, 0) = [] {
        stOutputCh o;
        o.waveform = 3;
        o.values[0] = 1.5;
        o.range = 11;
        o.filter = 2;
        return o;
    }();
    output(*written, 1, 1).waveform = 4;
    output(*written, 1, 1).values[0] = -2.25;
    output(*written, 1, 1).values[1] = 0.5;
    output(*written, 1, 1).values[2] = 10;
    output(*written, 1, 1).values[3] = 90;
    output(*written, 2, 1).waveform = 7;
    for (int k : {0, 1, 2, 4, 5}) output(*written, 2, 1).values[k] = (k + 1) * 1.25;

    std::unique_ptr<CFileHeaderEx> h = MakeHeader(written.get());
    const std::wstring dataPath = temp.File(L"logger.qzv");
    ASSERT_TRUE(h->WriteHeader(dataPath, written.get()));
    std::string text = ReadBytes(dataPath);
    const std::string end = "$EndHeader\r\n";
    // The sections go where the end line stood (the padding after it goes too).
    const size_t endAt = text.rfind(end);
    ASSERT_NE(endAt, std::string::npos);
    text.resize(endAt);
    const std::wstring sectionPath = temp.File(L"sections.txt");
    ASSERT_TRUE(h->Open(sectionPath, kOpenTruncate));
    ASSERT_TRUE(h->WriteMemorySection());
    ASSERT_TRUE(h->WriteDcoSection());
    ASSERT_TRUE(h->Close());
    text += ReadBytes(sectionPath) + end;
    const std::wstring path = temp.File(L"logger.cnd");
    WriteBytes(path, text);

    stDeviceInfo info;
    CFileHeaderEx identification(nullptr);
    ASSERT_TRUE(identification.ReadDeviceInfo(path, info)) << std::string(text);
    ParamPtr read(CSettingParam::Factory(info));
    ASSERT_TRUE(read);
    std::unique_ptr<CFileHeaderEx> reader(CFileHeaderEx::CreateForModel(read.get()));
    stDeviceEntry entry;
    ASSERT_TRUE(reader->ReadConditionFile(path, &entry, read.get()));
    const stDeviceSetting& back = *read->GetRecord();
    EXPECT_EQ(back.dataPath, rec.dataPath);
    EXPECT_EQ(back.ringRelayMode, rec.ringRelayMode);
    EXPECT_EQ(back.ringMode, rec.ringMode);
    EXPECT_EQ(back.output.secondPath, rec.output.secondPath);
    for (int unit : {1, 2}) {
        for (int channel = 0; channel < written->UnitAt(unit).channelCount; ++channel) {
            const stOutputCh& a = output(*written, unit, channel);
            const stOutputCh& b = output(*read, unit, channel);
            SCOPED_TRACE("output " + std::to_string(unit) + "-" + std::to_string(channel));
            EXPECT_EQ(b.waveform, a.waveform);
            if (a.waveform == 1) continue;
            EXPECT_EQ(b.range, a.range);
            EXPECT_EQ(b.filter, a.filter);
            const int used = a.waveform == 3 ? 1 : a.waveform == 7 ? 6 : 4;
            for (int k = 0; k < used; ++k) {
                if (a.waveform == 7 && k == 3) continue;  // the pulse wave has no phase
                EXPECT_DOUBLE_EQ(b.values[k], a.values[k]) << "value " << k;
            }
        }
    }
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// Headers that the reader accepts, written and read again: the second write gives the bytes of the
// first (the settings came back the same). Each case is a seed header of the reading fuzz target
// with one change that once did not survive.
struct RewriteCase {
    const char* name;
    const char* seed;
    std::string from, to;  // the change to the seed (empty: the seed as it is)
    std::function<void(const CSettingParam&, const std::string& written)> check;
};

std::string SeedHeader(const char* seed) {
    const std::filesystem::path path =
        std::filesystem::path(FileheaderTestFolder()) / ".." / "fuzz" / "read-corpus" / seed;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A reader puts the first channel in use in place of a pen channel of "$$XY" that is not in use:
// such a pen is written once as it was, then as the reader made it. Those lines are not compared.
std::string WithoutPenLines(const std::string& header) {
    const size_t from = header.find("$$XY\r\n");
    const size_t to = header.find("$$XYLine\r\n");
    if (from == std::string::npos || to == std::string::npos || to < from) return header;
    return header.substr(0, from) + header.substr(to);
}

std::string LineOf(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\r', at) - at);
}

TEST(HeaderRewrite, ReadWriteReadWriteGivesTheSameBytes) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    TempFolder temp;
    const std::vector<RewriteCase> cases = {
        // The wireless units the reader builds from "WlUnit" are placeholders until a module
        // answers: still present, still written ON.
        {"Ermak wireless units",
         "ermak-relay",
         "",
         "",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  WlUnit"), "  WlUnit    = ON,OFF,OFF,OFF,OFF");
             EXPECT_GE(s.FindUnitOfFamilyIndex(kFamilyWl1), 0);
         }},
        // "Function = Off" while the Order list has the pulse columns: the unit is in pulse mode
        // with its four pulse channels, and says so.
        {"Fenzu pulse columns with the function Off",
         "fenzu-header",
         "  Function    = Pulse, Off",
         "  Function    = Off, Off",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(s.GetRecord()->pulseChannelCount, 4);
             EXPECT_EQ(LineOf(written, "  PulseCH"), "  PulseCH     = 4");
             EXPECT_EQ(LineOf(written, "  Function"), "  Function    = Pulse, Off");
         }},
        // "Function = Logic" for a unit the Order list puts in pulse mode: its logic channels go
        // with the logic mode, not announced by "Format" and "LogicCH" for the next read to drop.
        {"Cimra pulse columns with the function Logic",
         "cimra-header",
         "  Function    = Pulse, Off",
         "  Function    = Logic, Off",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(s.GetRecord()->logicChannelCount, 0);
             EXPECT_EQ(s.GetRecord()->pulseChannelCount, 4);
             EXPECT_EQ(LineOf(written, "  Format      = B"), "  Format      = BinaryData");
             EXPECT_EQ(LineOf(written, "  LogicCH"), "  LogicCH     = 0");
         }},
        // Ermak channel counts that disagree with the start keys and the wireless flags: the channel
        // count is that of the groups the header builds, so the start keys written from it build
        // the same units and the own channels stay own channels.
        {"Ermak wireless flag the channel counts leave no room for",
         "ermak-header",
         "  WlUnit    = OFF,OFF",
         "  WlUnit    = ON,OFF",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  Order").substr(0, 25), "  Order       = CH1, CH2,");
             EXPECT_EQ(LineOf(written, "  PzStartCH"), "  PzStartCH   = 4CH");
             EXPECT_GE(s.FindUnitOfFamilyIndex(kFamilyWl1), 0);
         }},
        {"Ermak channel count that is no number",
         "ermak-header",
         "  MaxCH       = 4",
         "  MaxCH       = X",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  Order").find("Alarm1, AlarmLPL"), std::string::npos);
         }},
        {"Ermak channel count beyond its groups",
         "ermak-header",
         "  MaxCH       = 4",
         "  MaxCH       = 40",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  Order").find("Alarm1, AlarmLPL"), std::string::npos);
             EXPECT_EQ(LineOf(written, "  PzStartCH"), "  PzStartCH   = 4CH");
         }},
        // A pulse span is shown divided by the scaling ratio only while the scaling is on: the reader
        // multiplies back only then.
        {"Hovra pulse scaling off",
         "hovra-header",
         "  Pulse1      = On , +1, +1000",
         "  Pulse1      = Off, +1, +1000",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(s.GetPulseSpan(0), (kx::LimitPair{500000, 0}));
             EXPECT_EQ(LineOf(written, "  Pulse1      =        +0"), "  Pulse1      =        +0,   +500000");
         }},
        {"Hovra pulse scaling of no known switch",
         "hovra-header",
         "  Pulse1      = On , +1, +1000",
         "  Pulse1      = 0  , +1, +1000",
         [](const CSettingParam& s, const std::string&) {
             EXPECT_EQ(s.GetPulseSpan(0), (kx::LimitPair{500000, 0}));
         }},
        // A Kelmar header reads any repeat text but "Off" as on: a repeat of no known code (a dual
        // sampling repeat the header gave as an unknown text) is written as the "On" it reads back as.
        {"Kelmar repeat of no known code",
         "kelmar-header",
         "$EndHeader",
         "$DualSampling\r\n  DualsFunc = On\r\n  CurrentStopTimer = Off,00:00:00,X\r\n$EndHeader",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  Repeat "), "  Repeat      = On");
             EXPECT_EQ(s.GetRecord()->trigRepeat, kSwitchOn);
         }},
        // An input that names none leaves the channel as built: a channel line for it, not a gap
        // that shifts the channel keys of the rewritten header.
        {"Channel line with an input that names none",
         "bortz-header",
         "  CH1         = M    , DC     ,",
         "  CH1         = M    , U0-0,",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  CH1         = M").substr(0, 26), "  CH1         = M    , OFF");
         }},
        // An X-Y origin the writers print as nothing reads back as none, not as "LeftDown".
        {"X-Y origin of no kind",
         "kelmar-header",
         "  Origin      = Center",
         "  Origin      = ",
         [](const CSettingParam& s, const std::string&) { EXPECT_EQ(s.GetRecord()->xyOrigin, 0); }},
        // A version text cut to its 15 characters where blanks end the cut.
        {"Hardware text cut in its blanks",
         "kelmar-header",
         "  Hardware    = \"Ver2.00\"",
         "  Hardware    = \"Ver2.00            X12345\"",
         [](const CSettingParam& s, const std::string&) { EXPECT_EQ(s.GetRecord()->versionSys, L"2.00"); }},
        // A section line where a channel line was: the real "$Amp" is not read, the channels keep
        // what "$Strain" gave them. An NC channel's line ("= NC") reads back as NC, and a "$Strain"
        // line "NC" (no strain input) takes no input away, so the keys stay on their channels.
        {"An $Amp line where a $$Other line was",
         "kelmar-header",
         "  StrainUnit  = uE",
         "$Amp",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  CHU1-3      = "), "  CHU1-3      = NC");
             EXPECT_EQ(LineOf(written, "  CHU1-4      = D").substr(0, 30), "  CHU1-4      = DCB  , OFF    ");
         }},
        {"A $$Other line where a channel line was",
         "kelmarplus-header",
         "  CHU1-4      = NC\r\n",
         "$$Other\r\n",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  CHU2-2      = "), "  CHU2-2      = NC");
         }},
        // The logic and pulse counts of a modular model are those its "Function" line gives: without
        // a "Unit" line the plain form's "Off,Pulse" counted 8 pulses for a logger whose own unit
        // holds the 4 pulses of its Order list.
        {"Plain Bortz header without its unit count",
         "plain-bortz-header",
         "  Unit        = 2\r\n",
         "",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  PulseCH"), "  PulseCH     = 4");
             EXPECT_EQ(s.GetRecord()->pulseChannelCount, 4);
         }},
        // A TEDS strain sensor is always scaled: without a "$$Scale" line (its lines then read as
        // span lines) it reads as scaled all the same, as its written "Off" would read back.
        {"TEDS strain sensor without a scaling line",
         "kelmar-header",
         "$$Scale\r\n",
         "",
         [](const CSettingParam&, const std::string& written) {
             const std::string scale = written.substr(written.find("$$Scale"));
             EXPECT_EQ(LineOf(scale, "  CHU1-2").substr(0, 20), "  CHU1-2      = On ,");
         }},
        // Without "$Mic" its lines are not read: the microphone's unit was never set and is written
        // "NOP", which reads back as that, not as mV/Pa.
        {"Microphone unit never set",
         "kelmarplus-header",
         "$Mic\r\n",
         "",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  CHU2-1      = MIC").find(", NOP  ,"), std::string::npos);
         }},
        // Without "$$Calibration" its lines read as strain lines: a polarity of no known text is
        // written as an empty field, which reads back as that, not as Off.
        {"Strain polarity of no known text",
         "kelmarplus-header",
         "$$Calibration\r\n",
         "",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  CHU1-2      = StrainS").find(", Off      ,        , NOP"),
                       std::string::npos);
         }},
        // Relay channel counts with no relay unit to hold them (a Lumsar has none, the first Ermak
        // firmware none, and none past the last antenna flagged): they belong to no channel, or the
        // start keys written from the channel count would fall below zero and the header would not
        // read back.
        {"Lumsar relay channel counts",
         "lumsar-header",
         "  RtUnit    = OFF,OFF,OFF,OFF,OFF\r\n  RtMaxCh    = 0,0,0,0,0",
         "  RtUnit    = ON,OFF,OFF,OFF,OFF\r\n  RtMaxCh    = 10,0,0,0,0",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  PzStartCH"), "  PzStartCH   = 4CH");
         }},
        {"Relay channel counts on the first Ermak firmware",
         "ermak-relay",
         "  Firmware = \"Ver1.60\"",
         "  Firmware = \"Ver1.50\"",
         [](const CSettingParam& s, const std::string&) {
             EXPECT_LT(s.FindUnitOfFamilyIndex(kFamilyRt1), 0);
         }},
        {"Relay channel counts past the last antenna with a unit",
         "ermak-relay",
         "  RtMaxCh    = 10,0,0,0,0",
         "  RtMaxCh    = 10,20,0,0,0",
         [](const CSettingParam& s, const std::string& written) {
             EXPECT_GE(s.FindUnitOfFamilyIndex(kFamilyRt1), 0);
             EXPECT_LT(s.FindUnitOfFamilyIndex(kFamilyRt1 + 1), 0);
             EXPECT_EQ(LineOf(written, "  RtMaxCh"), "  RtMaxCh    = 10,0,0,0,0");
         }},
        // A NUL (or another control character) in a quoted text is written as a blank: read as that
        // blank, it is trimmed on the first read as on the next one.
        {"NUL bytes in the hardware and OS texts",
         "kelmar-header",
         "  Hardware    = \"Ver2.00\"\r\n  Firmware    = \"Ver1.60\"\r\n  OS          = \"Ver3.00\"",
         std::string("  Hardware    = \"Ver2.00\0\"\r\n  Firmware    = \"Ver1.60\x01\"\r\n  OS          = "
                     "\"Ver3.00\0\0\"",
                     83),
         [](const CSettingParam& s, const std::string&) {
             EXPECT_EQ(s.GetRecord()->versionSys, L"2.00");
             EXPECT_EQ(s.GetRecord()->versionMain, L"1.60");
             EXPECT_EQ(s.GetRecord()->versionOs, L"3.00");
         }},
        // The Order list names the columns the records hold, by the column list: a pulse the list
        // leaves out, a further calculated-channel alarm word, more alarm words than channel
        // groups, a second logic/pulse alarm word, a mark word of a two-unit model.
        {"Bortz pulse the Order list leaves out",
         "bortz-header",
         "Pulse3H, Pulse3L, ",
         "",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(
                 LineOf(written, "  Order"),
                 "  Order       = CH1, CH2, Pulse1H, Pulse1L, Pulse2H, Pulse2L, Alarm1, AlarmLPL, AlarmOut");
         }},
        {"Cimra second calculated-channel alarm word",
         "cimra-header",
         "AlarmCalc1, ",
         "AlarmCalc1, AlarmCalc2, ",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  Order").find("AlarmLPL, AlarmCalc1, AlarmCalc2, AlarmOut"),
                       std::string::npos);
         }},
        {"Arvex more alarm words than channel groups",
         "arvex-header",
         "Alarm1, ",
         "Alarm1, Alarm2, ",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  Order"),
                       "  Order       = CH1, CH2, Logic, Alarm1, Alarm2, AlarmLP, AlarmOut");
         }},
        {"Istel second logic/pulse alarm word",
         "istel-header",
         "AlarmLP, ",
         "AlarmLP, AlarmLP, ",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_NE(LineOf(written, "  Order").find("Alarm1, AlarmLP, AlarmLP, AlarmOut"),
                       std::string::npos);
         }},
        {"Hovra mark word",
         "hovra-header",
         "Alarm, AlOut",
         "Alarm, AlOut, Event",
         [](const CSettingParam&, const std::string& written) {
             EXPECT_EQ(LineOf(written, "  Order"),
                       "  Order       = CH1, CH2, Pulse1, Pulse2, Pulse3, Alarm, AlOut, Event");
         }},
        {"Firmware text cut in its blanks",
         "kelmar-header",
         "  Firmware    = \"Ver1.60\"",
         "  Firmware    = \"Ver1.60            X12345\"",
         [](const CSettingParam& s, const std::string&) { EXPECT_EQ(s.GetRecord()->versionMain, L"1.60"); }},
    };
    int n = 0;
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring tag = std::to_wstring(++n);
        std::string input = SeedHeader(c.seed);
        ASSERT_FALSE(input.empty()) << c.seed;
        if (!c.from.empty()) {
            const size_t at = input.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            input.replace(at, c.from.size(), c.to);
        }
        const std::wstring source = temp.File(L"input" + tag + L".qzv");
        WriteBytes(source, input);
        std::wstring error;
        ParamPtr first(CreateSettingParamFromFile(source, 0, &error));
        ASSERT_TRUE(first) << std::string(error.begin(), error.end());
        const std::wstring once = temp.File(L"once" + tag + L".qzv");
        const std::string written = WriteHeaderOf(*first, once);
        ParamPtr again(CreateSettingParamFromFile(once, 0, &error));
        ASSERT_TRUE(again) << std::string(error.begin(), error.end());
        const std::string rewritten = WriteHeaderOf(*again, temp.File(L"twice" + tag + L".qzv"));
        EXPECT_EQ(WithoutPenLines(rewritten), WithoutPenLines(written));
        if (c.check) c.check(*again, rewritten);
    }
}

}  // namespace
}  // namespace kx::test
