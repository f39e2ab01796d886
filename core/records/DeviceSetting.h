// The settings record of one logger: the cached copy of all its settings.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records/ChannelRecords.h"
#include "core/records/DataColumn.h"
#include "core/records/ExcelSetting.h"
#include "core/records/OutputRecords.h"
#include "core/records/TimeRecords.h"
#include "core/records/ValueRecords.h"
#include "vocabulary/Codes.h"

// Timer values: one 64-bit value each.
class stTimerInterface {
public:
    virtual ~stTimerInterface() = default;
    virtual int64_t GetValue() const { return m_value; }
    virtual void SetValue(int64_t v) { m_value = v; }
    virtual int SetFromText(const std::wstring& text) = 0;
    virtual int ToText(std::wstring& out) const = 0;

protected:
    int64_t m_value = 0;
};

// A date and time (file time).
class stTimerDate : public stTimerInterface {
public:
    int SetFromText(const std::wstring& text) override;
    int ToText(std::wstring& out) const override;  // "%4d-%02d-%02d %02d:%02d:%02d"
};

// A time of day (file time).
class stTimerTime : public stTimerInterface {
public:
    int SetFromText(const std::wstring& text) override;
    int ToText(std::wstring& out) const override;  // "%02d:%02d:%02d"
};

// Minutes and seconds: low word holds seconds.
class stTimerMin : public stTimerInterface {
public:
    int SetFromText(const std::wstring& text) override;
    int ToText(std::wstring& out) const override;  // "%02d:%02d"
};

struct stTimerCondition {
    stTimerDate date;
    stTimerTime time;
    stTimerMin minutes;
    // kind 2 date, 3 time, 4 minutes.
    int PartToText(int kind, std::wstring& out) const;
};
int TimerPartToText(int kind, const stTimerCondition& cond, std::wstring& out);
// Sets the part of that kind from the text; 1 when it parsed, 0 otherwise.
int TimerPartFromText(int kind, const std::wstring& text, stTimerCondition& cond);

// Dual-sampling timer condition as plain values.
struct stDualTimer {
    int64_t date = 0;
    int64_t time = 0;
    int64_t minutes = 0;
    bool operator==(const stDualTimer&) const = default;
};

struct stTrigSource {
    int32_t source = 0;  // 1 OFF, 2 AMP, 3 DATE, 4 ALAR, 5 EXT, 6 WEEK, 7 TIME
    int32_t sourceWord = 0;
    int64_t timeValue = 0;  // interval in seconds
    stFileTime dateTime;
    stFileTime timeOfDay;
    stFileTime weekTime;
    int32_t alarmTarget = 0;
    int32_t weekday = 0;
    bool operator==(const stTrigSource&) const = default;
};

struct stXyPair {
    int32_t xChannel = 0;
    int32_t yChannel = 0;
    int32_t trace = 0;
    int32_t pairWord = 0;
    stRgb color;
    bool operator==(const stXyPair&) const = default;
};

struct stMarkSetting {
    int32_t markStart = 0;
    int32_t markTrig = 0;
    int32_t markAlarm = 0;
    std::wstring messages[8];
    void AssignFrom(const stMarkSetting& o) { *this = o; }
    bool operator==(const stMarkSetting&) const = default;
};

// PC recording record; its owner fills it.
struct stPcRecordBlock {
    int32_t words[4] = {0, 0, 0, 0};
    std::wstring text;
};

// A further operand of a calculated channel.
struct stCalcOperand {
    int32_t unit = -1;
    int32_t channel = -1;
    int32_t operatorCode = 0;
    int32_t operand = 0;
    double coefficient = 1.0;
    bool operator==(const stCalcOperand&) const = default;
};

// One calculated-channel definition, as a new definition holds it.
struct stCalcChannel {
    int32_t enabled = 0;  // 1 enabled
    int32_t targetUnit = -1;
    int32_t targetChannel = -1;
    int32_t operandA = -1;  // operand-A channel reference (flat number)
    int32_t operandAValue = 4;
    double coefficient = 1.0;
    double constant = 0.0;
    stScaleSpan scaling;
    stRgb color{128, 128, 128};
    int32_t kind = 2;  // 2 formula, 3 two-point scaling
    double x1 = 1.0, y1 = -1.0, x2 = 1.0, y2 = -1.0;
    std::vector<stCalcOperand> operands;
    bool operator==(const stCalcChannel&) const = default;
};

// Identification record of a logger.
struct stDeviceInfo {
    int32_t modelId = 0;
    int32_t unitCount = 0;
    int32_t infoWord1 = 0, infoWord2 = 0, infoWord3 = 0;
    int32_t channelCount = 0;
    int32_t pzChannelCount = 0;
    int32_t wlChannelCount = 0;
    int32_t rtStartChannel = 0;
    int32_t logicChannelCount = 0;
    int32_t pulseChannelCount = 0;
    int32_t wlUnitList[5] = {};
    int32_t rtUnitList[5] = {};
    int32_t rtChannelCount[5] = {};
    int32_t infoTable[20][5] = {};
    int32_t infoWord4 = 0, infoWord5 = 0;
    int32_t unitType[100] = {};
    int32_t lpKind[100];
    int32_t infoList[100] = {};
    int32_t csvSeparator = 2;
    int32_t decimalMark = 1;
    std::vector<int32_t> infoVector;
    int32_t firmwareVersion = 0;  // x100
    int32_t slotNumber = -1;

    stDeviceInfo() {
        for (int32_t& k : lpKind) k = kx::kLpOff;
    }
    // Every field except slotNumber.
    void CopyFrom(const stDeviceInfo& o) {
        const int32_t slot = slotNumber;
        *this = o;
        slotNumber = slot;
    }
    // Per-model reset; csvSeparator and decimalMark come from the application.
    void Reset(int32_t modelId, int32_t appCsvSeparator = 2, int32_t appDecimalMark = 1);
};

// One channel reference of a calculation settings object.
struct stCalcEntry {
    int32_t sourcePos[2] = {-1, -1};
    int32_t sourceSub = 0;
    int32_t unit = -1;
    int32_t channel = -1;
    int32_t entryWord = 0;
    int32_t unitType = 0;
    int32_t lpKind = 0;  // 1 analog, 2 logic, 3 pulse
    int32_t sourceSlot = -1;
    int32_t entryWord2 = 0;
    int32_t groupKey[2] = {0, 0};
    const stCalcChannel* calcDefinition = nullptr;  // not owned
    int32_t entryWord3 = 0;
};
// Entry i, or a shared read-only default entry for an index outside the list.
const stCalcEntry& GetCalcEntryOrDefault(const std::vector<stCalcEntry>& list, int index);

namespace kx {
using IntMap = std::map<int32_t, int32_t>;
}  // namespace kx

// The setting areas of the record, from samplingIndex to the end of the
// record and file state: assigned as a whole by copies.
struct stDeviceSettingBody {
    // data, sampling and memory
    int32_t samplingIndex = 0;
    int32_t externalSampling = 0;  // 2 on
    int32_t dataAcc = 0;
    int32_t dataAccCode = 0;
    int32_t timeDivA = 0;
    int32_t timeDivB = 0;
    int32_t dataRec = 0;
    int32_t captureMode = 0;
    int32_t captureDrive = 0;
    int32_t dataFormat = 0;
    int32_t fileNameType = 0;
    int32_t ringMode = 0;
    int32_t ringRelayMode = 0;
    int32_t ringCount = 0;
    std::wstring dataPath;
    int32_t relayCapacity = 0;
    int32_t relayTime = 0;
    int32_t relayKind = 0;
    int32_t dataPulses = 0;
    std::wstring dataPrefix;
    int32_t dataPoints = 0;
    int64_t minMaxInterval = 0;  // the Istel min/max output interval the logger was given
    int32_t memoryPartition = 0;
    int32_t memoryOverwrite = 1;
    int32_t memoryNext = 1;
    int32_t memoryWord = 1;
    std::vector<int32_t> memoryPartitionList;
    int32_t relayMemoryLoop = 0;
    int32_t dataWord = 0;
    int32_t alarmRecord = 2;
    std::wstring recordFileName;
    std::wstring dataText;
    // options
    int32_t alarmHold = 0;
    int32_t alarmBurnout = 0;
    uint8_t optionFlag = 0;
    int32_t tempUnit = 0;  // 1 Celsius, 2 Fahrenheit
    int32_t optPower = 0;
    int32_t optTemp = 0;
    int32_t optAcc = 0;
    int32_t burnout = 0;
    // trigger and timer
    int32_t trigRepeat = 0;
    int64_t trigRepeatTime = 0;
    int32_t trigReserve[2] = {0, 0};
    stTrigSource trigSource[2];
    int32_t trigCombination[2] = {0, 0};
    int32_t trigDateRepeat[2] = {0, 0};
    stSystemTime trigDateTime[2];
    int32_t preTriggerMode = 0;
    int32_t repeatMode = 0;
    int32_t preTrigger = 0;
    int32_t alarmMode = 0;
    int32_t alarmCombination = 0;
    int32_t timerMode = 0;
    stTimerCondition timer[2];
    // identification texts, marks, X-Y pairs, interface
    std::wstring versionSys, versionMain, versionRevi, versionPat, versionOs, versionSub;
    stMarkSetting markSetting;
    stXyPair xyPair[4];
    int32_t xyPenDown = 0;
    int32_t xyOrigin = 0;
    stDeviceConnection connection;
    stWlanSetting wlan;
    std::wstring textList[10];
    stTextBlock textBlock;
    int32_t bridgeMode = 1;
    int32_t strainUnit = 1;  // 1 microstrain, 2 mV/V
    int32_t strainAdjust = 1;
    int32_t optWord = 0;
    stOutput output;
    // dual sampling and calculated channels
    int32_t dualSampling = 1;  // 2 on
    int32_t dualSamplingIndex = 12;
    int32_t eventSamplingIndex = 1;
    int32_t dualAutoSave = 1;
    std::wstring dualCaptureText;
    int32_t currentCaptDest = 2;
    int32_t currentDriveType = 3;
    std::wstring currentPath;
    int32_t eventCaptDest = 1;
    int32_t eventDriveType = 2;
    std::wstring eventPath;
    int32_t dualWaitSet[2] = {1, 1};
    int32_t dualTrigRepeat = 1;
    stDualTimer dualTimer[2];
    int32_t dualWord[2] = {1, 0};
    std::vector<stCalcSetting> calcList;
    int32_t fastDisplay = 0;  // 0 file/replay/demo, 1 live, 2 after a free-run pause
    // data order
    std::array<stDataColumn, kx::kDataOrderSize> dataOrder;
    // record and file state
    int32_t dataOrderEnd = 0;
    int32_t dataOrderCount = 0;
    int32_t fileKind = 0;  // 1 QZV, 2 CSV, 3 QZW/DAT, 4 CND, 7 DSA
    int32_t recordBytes = 0;
    int32_t headerSize = 0;
    int32_t checkSum = 0;
    int64_t counts = 0;
    int64_t triggerPosition = 0;
    int64_t timeValue = 0;  // trigger time, FILETIME ("$$Time" Trigger)
    int64_t startTime = 0;
    int64_t stopTime = 0;
    int64_t startFraction = 0;
    int64_t fileInt64B = 0;
    int32_t binaryFormat = 0;
    int32_t setupConverted = 0;
    int32_t shrink = 0;
    int32_t samplingIndexOverride = 0;
    int32_t csvSeparator = 0;
    int32_t decimalMark = 0;
    int32_t fileWord = 0;
    int32_t pulseRateMode = 0;
    int32_t dummyColumns = 0;
    int32_t firmwareMark = 0;
    int32_t exportWord = 0;
    kx::IntMap sourceMaps[2];
    int32_t pcAutoRecord = 0;
    int32_t pcAutoName = 0;
    int32_t pcAutoWord = 0;
    std::wstring pcSaveFolder;
    std::wstring pcFileName;
    stExcelSetting excel;
    stPcRecordBlock pcRecordBlock;
    int32_t pcAutoCopy = 0;
    int32_t pcWords[2] = {0, 0};
    int32_t pcWord = 1;
    // read and written by the data-file headers
    int32_t byteOrder = 1;                // 1 big-endian, 2 little-endian
    int32_t revolutionFlag = 0;           // "RPM" in the header's data type
    int32_t cloudService = 0;             // 1: the header came from the cloud service
    int32_t autoSpan = 0;                 // 1: a CSV header's "AutoSpan" line said "On"
    int64_t csvFirstRecord = 1;           // the number the first record line of a CSV file carries
    int32_t externalFilter = 0;           // external-sampling filter, OffOnTable code
    int32_t allGroupsAlarm = 1;           // alarm words for every channel group
    int32_t playRamBlock = 0;             // GroupNumberTable code (Istel)
    int32_t dualTimerSwitch[2] = {0, 0};  // dual-sampling start and stop timer: 2 on
    int32_t orderColumns = 0;             // columns of the record, as a header's "Order" list names them
    int32_t pulseMauColumns = 0;          // 1: that list holds PULSEMAU columns
};

// The whole record: identification copy, unit list, setting areas,
// identification record.
struct stDeviceSetting : stDeviceSettingBody {
    // identification copy
    int32_t modelId = 0;
    int32_t unitCount = 0;
    int32_t channelCount = 0;
    int32_t infoChannelCount = 0;
    int32_t pzChannelCount = 0;
    int32_t wlChannelCount = 0;
    int32_t infoWord = 0;
    int32_t wlUnitList[5] = {};
    int32_t rtUnitList[5] = {};
    int32_t rtChannelCount[5] = {};
    int32_t infoTable[20][5] = {};
    int32_t logicChannelCount = 0;
    int32_t pulseChannelCount = 0;
    int32_t outputChannelCount = 0;
    int32_t bridgeUnit = 0;  // 1 once a bulk read met a strain-bridge unit

    std::vector<stUnitSetting> units;

    stDeviceInfo deviceInfo;
    int32_t slotNumber = -1;

    stDeviceSettingBody& Body() { return *this; }
    const stDeviceSettingBody& Body() const { return *this; }

    // Rebuilds the general part with its construction values; the unit list
    // and the identification copy are left alone.
    void InitGeneralPart();
};
