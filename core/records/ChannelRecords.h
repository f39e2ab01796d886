// Unit and channel records of a logger's settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ChannelPos.h"
#include "core/records/OutputRecords.h"
#include "core/records/ValueRecords.h"

struct stRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const stRgb&) const = default;
};

using stBridgeCalcInput = stRangeText;  // AMP CALC
using stSensorRated = stRangeTextEx;    // AMP RATEDCAPA, RATEDOUT, RATEDUNIT, CFAC

// Strain-bridge and sensor part of a channel.
struct stSensorSetting {
    int32_t autoBalance = 0;
    int32_t shuntCal = 0;
    int32_t bridgeType = 0;  // 1 selects the first gauge-resistance list
    int32_t wireCount = 0;
    int32_t bridgePower = 0;    // bridge power selection 1..5
    int32_t bridgeVoltage = 0;  // selects the strain range list
    double gageResistance = 10000.0;
    double sensorFactor = 1.0;
    int32_t sensorWord = 1;
    stBridgeCalcInput calcInput;
    stSensorRated rated;   // rated.value: rated capacity, rated.coefficient: rated-output coefficient
    int32_t polarity = 1;  // reverse selection: 2 reversed
    int32_t sensorWord2 = 1;
    int32_t sensorWord3 = 0;
    int32_t sensorWord4 = 0;
    int32_t sensorWord5 = 0;
    int32_t sensorWord6 = 1;
    int32_t sensorWord7 = 0;
    int32_t sensorWord8 = 0;
    double sensorValue = 0.0;
    int32_t threeWire = 0;         // 1: a quarter bridge wired with three wires
    double threeWireFactor = 0.0;  // its step of the range (the small-step map)

    stBridgeCalcInput GetCalcInput() const { return calcInput; }
    stSensorRated GetRated() const { return rated; }
    void SetRated(const stSensorRated& r) { rated = r; }
    void CopyFrom(const stSensorSetting& o) { *this = o; }
    bool operator==(const stSensorSetting&) const = default;
};

// IEPE, charge and microphone part.
struct stMicSetting {
    int32_t micWord = 1;
    int32_t micCoefficient = 10000;
    int32_t micWord2 = 6;
    int32_t micSensitivity = 10000;  // x100 when micUnit is 1 (decibels), else x10000
    int32_t micUnit = 0;             // 1 DB (the decibel flag), 2 MV
    int32_t micLoss = 0;             // microphone gain, x100 (hundredths of a decibel)
    bool operator==(const stMicSetting&) const = default;
};

// Trigger condition of one channel: mode and six level words.
struct stTrigCondition {
    int32_t mode = 1;
    int32_t level1 = 0, level2 = 0, level3 = 0, level4 = 0, level5 = 0, level6 = 0;
    bool operator==(const stTrigCondition&) const = default;
};

struct stAlarmCondition {
    int32_t mode = 1;
    int32_t level1 = 0, level2 = 0, level3 = 0, level4 = 0, level5 = 0, level6 = 0;
    int32_t output = 1;
    bool operator==(const stAlarmCondition&) const = default;
};

// The channel's scale object (an X-Y range object of the waveform views);
// shared between copies of a channel record.
class IChannelScale {
public:
    virtual ~IChannelScale() = default;
    virtual void SetRange(int32_t code) = 0;
    // A new input type: the view puts a range object of that kind in place.
    virtual void ResetInputType(int32_t /*type*/) {}
    // The scale's value per division unit, a notification of a new value and
    // the scale evaluated at a position (0 where a scale has none).
    virtual double UnitValue() const { return 0.0; }
    virtual void Notify(double /*value*/) {}
    virtual double ValueAt(double /*position*/) const { return 0.0; }
};

struct stChannelBlock {
    int64_t value = 0;
    int32_t word = 0;
    uint8_t bytes[16] = {};
    int32_t word2 = 0;
    bool operator==(const stChannelBlock&) const = default;
};

// One channel of a unit. Analog, logic and pulse settings share the record.
struct stChannelSetting {
    stChannelSetting() = default;
    ~stChannelSetting() = default;
    // Copy construction shares the scale object; assignment keeps the target's.
    stChannelSetting(const stChannelSetting& o) : scale(o.scale) { AssignFields(o); }
    stChannelSetting& operator=(const stChannelSetting& o) {
        if (this != &o) AssignFields(o);
        return *this;
    }
    void CopyFrom(const stChannelSetting& o) {
        scale = o.scale;
        AssignFields(o);
    }
    void DestroyRangeBlock() {
        sensor.calcInput.unitText.clear();
        sensor.rated.unitText.clear();
    }

    int32_t inputType = 0;
    int32_t channelWord = 0;  // sensor-range field of the modular models
    int32_t range = 0;
    int32_t tempInput = 0;
    int32_t tempRange = 0;
    int32_t filter = 0;
    int16_t autoZeroPoint = 0;
    int32_t pulseFunction = 0;  // 24 revolution
    int32_t pulseWord = 0;
    int32_t pulseSlope = 0;
    int32_t pulseFilter = 0;
    int32_t logicFilter = 0;
    int32_t revolutionCount = 1;
    stSensorSetting sensor;
    int32_t hpf = 1;
    int32_t sensitivity = 10000;  // IEPE and charge sensitivity x10000 (0 counts as 1)
    int32_t appliedCurrent = 6;
    stMicSetting mic;
    int32_t tedsFlag = 0;  // the strain flag
    std::wstring sensorText[2];
    uint8_t sensorBytes[2] = {0, 0};
    int16_t sensorShort = 0;
    // The three span pairs are (upper, lower) everywhere in the program; a logger's span commands
    // and a header's span lines carry the lower value first (kx::SpanFromLogger).
    int32_t span[2] = {0, 0};
    int32_t tempSpan[2] = {0, 0};
    int32_t pulseSpan[2] = {0, 0};
    int32_t scalingFunction = 0;  // 2 on
    stScaleSpan scaling;
    int32_t scalingWord = 0;
    int32_t pulseScalingFunction = 0;  // 2 on
    stScaleSpan pulseScaling;
    stTrigCondition trig[2];
    stTrigCondition pulseTrig[2];
    int32_t logicTrig[2] = {0, 0};
    stAlarmCondition alarm;
    stAlarmCondition pulseAlarm;
    stAlarmCondition logicAlarm;
    stCalcSetting calc;
    int32_t setupBlock[5] = {0, 0, 0, 0, 0};  // the "$$Setup" values of a recorded file
    stChannelBlock channelBlock;
    stRgb color;
    uint8_t colorFlag = 0;
    int32_t colorWord = 0;
    stRgb pulseColor;
    stRgb logicColor;
    uint8_t lpColorFlag = 0;
    int32_t lpColorWord = 0;
    std::wstring annotation;
    std::wstring logicAnnotation;
    std::wstring pulseAnnotation;
    stOutputCh output;
    int32_t outputValue = 0;  // first channel of an AC unit: its AC wiring
    CWlAcVolt acVolt;
    CWlAcPf acPowf;
    int32_t calcSourceSlot = -1;
    int32_t calcSourcePos[2] = {-1, -1};
    int32_t calcSourceSub = 0;
    std::shared_ptr<IChannelScale> scale;
    stXyPosition xyPositionA;
    stXyPosition xyPositionB;
    stXyVernier vernier;

private:
    void AssignFields(const stChannelSetting& o);
};

// One input, output or logic/pulse unit (module) of a logger.
struct stUnitSetting {
    int32_t type = 0;    // unit type: 0 NC, 4 LP, 5 DCO, 7 CHA, 8 DCB, 19 AC ...
    int32_t family = 0;  // 0 KX, 1 PZ, 2-6 WL1-5, 7-11 RT1-5
    int32_t lpKind = 0;  // 2 logic, 3 pulse; 1 other units after the build
    int32_t atemp = 1;
    CWlThTemp atempParam;  // value 0, limits -200 and 850
    int32_t unitWord = 0;
    int32_t co2Calibration = 1;
    int32_t detectionKind = 1;
    int32_t relayChannelBase = 0;  // RT units: first channel within the relay group; -1 otherwise
    int32_t channelCount = 0;
    int32_t firstChannel = 0;
    int32_t firstLogicPulse = 0;
    int32_t firstLogic = 0;
    int32_t firstPulse = 0;
    int32_t endChannel = 0;
    std::vector<stChannelSetting> channels;
};
