// The settings object of one logger, one opened data file or one calculation
// settings object: owns the settings record and holds, in its virtual
// operations, everything that differs between logger models.
//
// Threads: the record carries no lock. The UI thread, the first-read thread,
// the free-run thread and the command layer's workers all read and write it;
// the connection code serialises writers by pausing the free-run thread
// around setting changes. Objects must not be created, copied or destroyed
// while another thread uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "core/records/RecordAccess.h"
#include "core/records/SettingParamIface.h"
#include "vocabulary/Codes.h"

struct stCalcDeviceInfo;

// An object other parts hang on a settings object; freed with it.
class ISettingAttachment {
public:
    virtual ~ISettingAttachment() = default;
};

namespace kx {
using LimitPair = std::pair<int32_t, int32_t>;  // upper, lower
struct ChannelView;

// A logger exchanges a span as (low, high): the pair of the two values its span commands carry, in
// the settings' order.
inline LimitPair SpanFromLogger(int32_t low, int32_t high) {
    return {high, low};
}
}  // namespace kx

class CSettingParam : public ISettingParam {
public:
    CSettingParam();
    ~CSettingParam() override;
    CSettingParam(const CSettingParam&) = delete;
    CSettingParam& operator=(const CSettingParam&) = delete;

    // ---- factories ----
    // New object of the class for the model id of info, initialised from it
    // (info may be changed by the build); the caller owns it.
    static CSettingParam* Factory(stDeviceInfo& info);
    static CSettingParam* FactoryCopy(const CSettingParam* source);
    static void DeleteFactory(CSettingParam* obj);
    static std::unique_ptr<CSettingParam> CreateForModel(int32_t modelId);

    // ---- ISettingParam ----
    stDeviceSetting* GetRecord() override { return m_record.get(); }
    const stDeviceSetting* GetRecord() const override { return m_record.get(); }
    int32_t GetModelId() const override { return m_record ? m_record->modelId : 0; }
    int32_t GetRangeCheckOff() const override { return m_rangeCheckOff; }
    int32_t GetLines() const override { return m_lines; }
    int32_t GetInputType(int flat) const override;
    int32_t GetRange(int flat) const override;
    int32_t GetRangeOfPos(int flat, const stChannelPos& pos) const override;
    int32_t GetTempRangeAt(const stChannelPos& pos) const override;
    int32_t GetSensorRangeCode(int flat) const override;
    int GetChannelKindOfPos(const stChannelPos& pos) const override;
    stScaleSpan GetPulseScalingAt(int unit, int index) const override;
    int32_t GetChannelFlag(int flat) const override;
    int GetMainVersionNumber() const override;
    int GetSecondVersionNumber() const override;

    // ---- writers of the object's own words ----
    // Set around one conversion by callers that need values beyond the limits.
    void SetRangeCheckOff(int32_t value) { m_rangeCheckOff = value; }
    void SetLines(int32_t value) { m_lines = value; }
    // The channel's strain flag, writable; an unmapped number gives a scratch
    // word, never the shared default record's.
    int32_t& ChannelFlagRef(int flat);

    // ---- virtual operations in slot order ----
    virtual int GetInfoChannelCount(const stDeviceInfo& info) const;                   // 1
    virtual int Init(stDeviceInfo& info);                                              // 2
    virtual void CopyDeviceInfo(const stDeviceInfo& info);                             // 3
    virtual int AllocateUnits(stDeviceInfo& info);                                     // 4
    virtual void BuildPlaceholderUnit(stDeviceInfo& info);                             // 5
    virtual int BuildUnits(const stDeviceInfo& info);                                  // 6
    stChannelPos ToUnitChannel(int flat) const override;                               // 7
    virtual int ToFamilyChannelNumber(int unit, int channel, int family) const;        // 8
    virtual int ToFamilyLogicPulseNumber(int unit, int channel, int family) const;     // 9
    virtual stChannelPos ToOtherLpUnitChannel(int n, int subKind) const;               // 10
    stChannelPos ToLogicUnitChannel(int flat) const override;                          // 11
    stChannelPos ToPulseUnitChannel(int flat) const override;                          // 12
    virtual int ToFlatLogicPulseNumber(int unit, int index) const;                     // 13
    virtual int ToFlatLogicNumber(int unit, int index) const;                          // 14
    int ToFlatPulseNumber(int unit, int index) const override;                         // 15
    virtual int FinishBuild();                                                         // 16
    virtual void NameAnalogChannels(int unit);                                         // 17
    virtual void NameLogicPulseChannels(int unit);                                     // 18
    virtual int SetUnitTypeLogicPulse(int unit);                                       // 19
    virtual void SetDefaults();                                                        // 20
    virtual int CountAnalogUnits() const;                                              // 21
    virtual int CountLogicPulseUnits() const;                                          // 22
    virtual int CountAnalogChannels() const;                                           // 23
    virtual int CountLogicChannels(int n) const;                                       // 24
    virtual int CountPulseChannels(int n) const;                                       // 25
    virtual void SetUnitTypeIfUnset(int flat, int32_t type);                           // 26
    virtual bool HasEnvironmentUnits() const;                                          // 27
    virtual bool HasAcUnit() const;                                                    // 28
    virtual int CountTempChannels() const;                                             // 29
    virtual int32_t GetChannelWord(int flat) const;                                    // 30
    virtual int32_t GetChannelWordAt(int unit, int index) const;                       // 31
    virtual void SetChannelWord(int flat, int32_t value);                              // 32
    virtual void SetChannelWordAt(int unit, int index, int32_t value);                 // 33
    virtual bool IsLogicPulseUnit(int unit) const;                                     // 34
    virtual int IsFeatureEnabled(int arg) const;                                       // 35
    virtual void SetLogicFilterAt(int unit, int index, int32_t value);                 // 36
    virtual void SetPulseFilterAt(int unit, int index, int32_t value);                 // 37
    virtual int32_t ToScaleValue(int kind, int unit, int index, int32_t value) const;  // 38
    virtual int32_t ScaleRawValue(int unit, int index, int32_t value) const;           // 39
    virtual bool HasLongRepeat() const;                                                // 40
    virtual void ClearRepeatTime();                                                    // 41
    virtual std::wstring GetPulseAnnotation(int flat) const;                           // 42
    virtual std::wstring GetPulseAnnotationAt(int unit, int index) const;              // 43
    virtual std::wstring GetLogicAnnotation(int flat) const;                           // 44
    virtual std::wstring GetLogicAnnotationAt(int unit, int index) const;              // 45
    virtual int GetMinRecordSamplingIndex() const;                                     // 46
    virtual int32_t GetMemoryWord() const;                                             // 47
    virtual int BuildDataOrder(const stCalcDeviceInfo* source);                        // 48
    virtual int GetMemoryRecordBytes() const;                                          // 49
    virtual int GetDataOrderRecordByteCsv() const;                                     // 50
    virtual int FindAlarmChannelColumn(int unit, int channel, int third) const;        // 51
    virtual int FindAlarmLogicColumn(int unit, int channel, int third) const;          // 52
    virtual int FindAlarmPulseColumn(int unit, int channel, int third) const;          // 53
    virtual int GetAlarmChannelBit(int unit, int channel, int third) const;            // 54
    virtual int GetAlarmLogicBit(int unit, int channel, int third) const;              // 55
    virtual int GetAlarmPulseBit(int unit, int channel, int third) const;              // 56
    virtual bool IsPairedRecording() const;                                            // 57
    virtual int GetPulseRateMode() const;                                              // 58
    virtual int GetPulseMinuteFactor(const stChannelPos& pos) const;                   // 59
    virtual std::wstring FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                   int pulseFlag) const;            // 60
    virtual int32_t GetValueLimit(const stChannelPos& pos, int upper) const;        // 61
    virtual int32_t GetCountLimit(const stChannelPos& pos, int upper) const;        // 62
    virtual int32_t GetAnalogValueLimit(const stChannelPos& pos, int upper) const;  // 63
    virtual int32_t GetInputLimit(const stChannelPos& pos, int upper) const;        // 64
    virtual int32_t GetTempLimit(const stChannelPos& pos, int upper) const;         // 65
    virtual int32_t GetScaledInputLimit(const stChannelPos& pos, int upper) const;  // 66
    virtual int32_t GetHumidityLimit(const stChannelPos& pos, int upper) const;     // 67
    virtual int32_t GetScaledTempLimit(const stChannelPos& pos, int upper) const;   // 68
    virtual kx::LimitPair GetRangeLimits(const stChannelPos& pos) const;            // 69
    virtual kx::LimitPair GetScaleLimits(const stChannelPos& pos) const;            // 70
    virtual std::wstring GetStChannelLabel(int n) const;                            // 71
    virtual std::wstring GetStXyLabel(int n) const;                                 // 72
    virtual std::wstring GetEsChannelLabel(int n) const;                            // 73
    virtual std::wstring GetEsXyLabel(int n) const;                                 // 74
    virtual std::wstring GetUnitChannelLabel(int flat) const;                       // 75
    virtual std::wstring GetUnitChannelLabelAt(const stChannelPos& pos) const;      // 76
    virtual std::wstring GetShortChannelLabel(int flat) const;                      // 77
    virtual std::wstring GetPulseLabel(int flat) const;                             // 78
    virtual std::wstring GetLogicLabel(int flat) const;                             // 79
    virtual std::wstring GetChannelCaption(int flat) const;                         // 80
    virtual std::wstring GetPulseCaption(int flat) const;                           // 81
    virtual std::wstring GetLogicCaption(int flat) const;                           // 82
    virtual int GetFastestChannelSamplingIndex() const;                             // 83
    virtual std::wstring GetDeviceNameText() const;                                 // 84
    virtual int GetHardwareVariant() const;                                         // 85

    // ---- build helpers ----
    void CopyAllFrom(const CSettingParam& source);
    int BuildFromCalcSources(const stCalcDeviceInfo& info);

    // ---- mappings, counts and searches ----
    stChannelPos ToOutputUnitChannel(int flat) const;
    stChannelPos ToUnitChannelByKind(int kind, int flat) const;
    stChannelPos ToUnitChannelSum(int flat) const;
    int ToFlatChannel(int unit, int index) const;
    int CountChannelUnitsTimes10(int n) const;
    int FindFirstNonOutputUnit() const;
    bool HasUnitOfFamily(int family) const;
    int FindUnitOfFamilyIndex(int family) const;
    int FindLogicPulseUnitOfFamily(int family) const;
    int FindFirstWirelessUnit() const;
    int FindFirstRelayUnit() const;
    int32_t GetUnitTypeOfChannel(int flat) const;
    int CountUnitsOfType(int32_t type) const;
    int CountActiveAnalogChannels() const;
    int CountChannelsOn() const { return CountActiveAnalogChannels(); }
    int FindFirstActiveChannel() const;
    int CountActiveChannelsOfUnit(int unit) const;
    int CountActivePulseChannels() const;
    int UnitCount() const;

    // ---- accessors (setters refuse positions that name no stored channel) ----
    int32_t GetInputTypeAt(int unit, int index) const;
    void SetInputType(int flat, int32_t type);
    void SetInputTypeAt(int unit, int index, int32_t type);
    int32_t GetRangeAt(int unit, int index) const;
    void SetRangeAt(int unit, int index, int32_t code);
    void SetRange(int flat, int32_t code);
    int32_t GetTempInput(int flat) const;
    void SetTempInputAt(int unit, int index, int32_t code);
    void SetTempInput(int flat, int32_t code);
    int32_t GetTempRange(int flat) const;
    void SetTempRangeAt(int unit, int index, int32_t code);
    void SetTempRange(int flat, int32_t code);
    void SetFilter(int flat, int32_t code);
    void SetAutoZeroPoint(int flat, int32_t value);
    int32_t GetPulseFunction(int flatPulse) const;
    void SetPulseFunction(int flatPulse, int32_t value);
    void SetPulseFunctionAt(int unit, int index, int32_t value);
    void SetPulseSlope(int flatPulse, int32_t value);
    void SetPulseFilter(int flatPulse, int32_t value);
    void SetLogicFilter(int flatLogic, int32_t value);
    kx::LimitPair GetSpanAt(int unit, int index) const;
    kx::LimitPair GetSpan(int flat) const;
    void SetSpan(int flat, int32_t upper, int32_t lower);
    kx::LimitPair GetTempSpan(int flat) const;
    void SetTempSpan(int flat, int32_t upper, int32_t lower);
    kx::LimitPair GetPulseSpan(int flatPulse) const;
    void SetPulseSpan(int flatPulse, int32_t upper, int32_t lower);
    kx::LimitPair GetPulseSpanAt(int unit, int index) const;
    void SetScalingFunction(int unit, int index, int32_t value);
    void SetScalingFunctionFlat(int flat, int32_t value);
    void SetPulseScalingFunction(int flatPulse, int32_t value);
    int32_t GetScalingFunction(int flat) const;
    int32_t GetPulseScalingFunction(int flatPulse) const;
    void SetScalingAt(int unit, int index, const stScaleSpan& s);
    void SetScaling(int flat, const stScaleSpan& s);
    // The flag of a flat analog channel that tells whether its row's scaling was applied (the CSV
    // channel-row readers clear it before a row and set it when the scaling was applied); a number
    // outside the structure changes nothing and reads 0.
    void SetChannelScalingFlag(int flat, int32_t value);
    int32_t GetChannelScalingFlag(int flat) const;
    stScaleSpan GetScaling(int flat) const;
    void SetPulseScalingAt(int unit, int index, const stScaleSpan& s);
    void SetPulseScaling(int flatPulse, const stScaleSpan& s);
    stScaleSpan GetPulseScaling(int flatPulse) const;
    int32_t GetPulseRpmCount(int flatPulse, int mode) const;
    void SetPulseRpmc(int flatPulse, int32_t count);
    stCalcSetting GetCalcSettingAt(int unit, int index) const;
    void SetCalcSettingAt(int unit, int index, const stCalcSetting& c);
    stSensorSetting GetSensorRecordAt(int unit, int index) const;
    stSensorSetting* GetSensorRecord(int flat);
    int32_t* GetChannelInputBlock(int flat);  // hpf, sensitivity, appliedCurrent
    stMicSetting* GetChannelUnitBlock(int flat);
    stScaleSpan* GetScalingBlock(int flat);
    stOutputCh* GetOutputBlock(int flatOutput);
    stTrigCondition GetTrigCondition(int flat, int which) const;
    void SetTrigCondition(int flat, int which, const stTrigCondition& c);
    stTrigCondition GetPulseTrigCondition(int flatPulse, int which) const;
    void SetPulseTrigCondition(int flatPulse, int which, const stTrigCondition& c);
    int32_t GetLogicTrigCondition(int flatLogic, int which) const;
    void SetLogicTrigCondition(int flatLogic, int which, int32_t value);
    stTrigSource GetTrigSource(int which) const;
    void SetTrigSource(int which, const stTrigSource& s);
    stAlarmCondition GetAlarm(int flat) const;
    void SetAlarm(int flat, const stAlarmCondition& a);
    void SetPulseAlarm(int flatPulse, const stAlarmCondition& a);
    void SetLogicAlarm(int flatLogic, const stAlarmCondition& a);
    void SetTimerConditionValues(int which, int64_t date, int64_t time, int64_t minutes);
    stDualTimer GetTimerCondition(int which) const;
    void SetDualTimerCondition(int which, const stDualTimer& t);
    std::wstring GetAnnotation(int flat) const;
    void SetAnnotation(int flat, const std::wstring& text);
    void SetPulseAnnotation(int flatPulse, const std::wstring& text);
    void SetLogicAnnotation(int flatLogic, const std::wstring& text);
    stRgb GetChannelColorRgb(int flat) const;
    stRgb GetChannelColor(int flat) const;
    void SetChannelColor(int flat, stRgb c);
    void SetLogicColor(int flatLogic, stRgb c);
    stRgb GetPulseColor(int flatPulse) const;
    void SetPulseColor(int flatPulse, stRgb c);
    stRgb GetXyColor(int pair) const;
    kx::LimitPair GetCalcSpan(int flat) const;
    int32_t GetUnitAtemp(int unit) const;
    void SetAtempFromText(int unit, const std::wstring& text);
    void SetOutputValue(int flat, int32_t value);
    int32_t GetAmpVolt(int flat) const;
    int SetAmpVolt(int flat, int32_t v);
    int32_t GetAmpPowf(int flat) const;
    int SetAmpPowf(int flat, int32_t v);
    void SetDataPrefix(const std::wstring& t);
    std::wstring GetDataPath() const;
    void SetDataPath(const std::wstring& t);
    std::wstring GetCurrentPath() const;
    void SetCurrentPath(const std::wstring& t);
    std::wstring GetEventPath() const;
    void SetEventPath(const std::wstring& t);
    void SetMarkSetting(const stMarkSetting& m);
    // The logger's network name and MAC address text, as the interface reads give them.
    void SetInterfaceName(const std::wstring& text) { m_record->connection.domainName = text; }
    void SetMacAddress(const std::wstring& text) { m_record->connection.macAddress = text; }
    int SetCalcEntryState(int index, int32_t function);
    int CountCalcEntriesInState2() const;

    // ---- sampling, versions, ranges ----
    int GetSamplingIndex() const;
    int GetFastSamplingIndex() const;
    int GetClampedSamplingIndex() const;
    int GetFastestUnitSamplingIndex() const;
    void UpdateTimeDivAFromSampling(int samplingIndex);
    void UpdateTimeDivBFromSampling(int samplingIndex);
    int StepRange(int unit, int index, int step, int32_t& code) const;
    int32_t MapTempRangeForUnit(int32_t range) const;

    // ---- scaling ----
    int32_t ApplyScaling(int kind, int flat, int32_t value) const;
    int32_t ApplyScalingByKind(int kind, int flat, int32_t value) const;
    int32_t ToScaleValueFlat(int kind, int flat, int32_t value) const;
    static int32_t ScaleByRevolution(int64_t value, int64_t divisor, int64_t multiplier);
    int32_t ComputePulseValue(int flatPulse, int64_t count) const;

    // ---- data order ----
    void ClearDataOrderEntry(int n);
    void CountDataOrderItems();
    const stDataColumn& GetDataOrderEntry(int n) const;
    int FindDataOrderKind(int32_t kind) const;
    int FindDataOrderItem(int32_t kind, int32_t number) const;
    int GetDataOrderRecordByteQzvSsd(int ignored = 0) const;
    int GetDataOrderRecordByteQzvDetail() const;
    int BindCalcDataOrder(const stCalcDeviceInfo& source);
    void MapCalcSourceUnits(const int32_t (&sourceSlots)[100]);

    // ---- labels, parsers, limits and times ----
    int ToFlatOutputChannel(const std::wstring& text) const;
    std::wstring FormatConnectionText(int kind) const;
    int GetPulseValueFactor(int flatPulse) const;
    int32_t GetLimitByKind(int flat, int kind, int upper) const;
    kx::LimitPair GetRangeLimitsAt(const stChannelPos& pos) const;
    kx::LimitPair GetScaleLimitsAt(const stChannelPos& pos) const;
    int64_t GetStartTime(int dual) const;
    int64_t GetStartTimeEx(int offsetOnly, int dual) const;
    int64_t GetTriggerTimeFraction() const;
    std::wstring GetSaveFolder() const;
    std::wstring GetFileNameText() const;
    const stCalcChannel* FindCalcEntry(int flat) const;
    const stCalcChannel* FindCalcEntryByKey(int unit, int channel) const;

    // ---- value texts of a channel (through the value converters) ----
    int FormatValueByKind(const stChannelPos& pos, int32_t value, std::wstring& out, int option);
    int FormatLpValueText(const stChannelPos& pos, int32_t value, std::wstring& out) const;
    int GetChannelUnitText(const stChannelPos& pos, std::wstring& out) const;
    int FormatValueWithOption(int flat, int32_t value, std::wstring& out, int option);
    // The same with the channel's converter view taken once by the caller (stValue::View of flat on
    // this object).
    int FormatValueWithOption(int flat, const kx::ChannelView& view, int32_t value, std::wstring& out,
                              int option);
    int FormatAnalogValueWithOption(const stChannelPos& pos, int32_t value, std::wstring& out, int option);
    int ConvertLevelValue(const stChannelPos& pos, int32_t value, double& out, int scaled,
                          int inPrefixUnits) const;
    int FormatPulseLevelText(int flatPulse, int32_t value, std::wstring& out, int flag) const;
    int FormatValueText(int flatPulse, int32_t value, std::wstring& out, int option, int flag) const;
    int FormatPulseValue(int unit, int channel, int32_t value, std::wstring& out, int option, int flag) const;
    int GetPulseUnitTextAt(int unit, int channel, std::wstring& out) const;
    int GetRangeLimitTexts(const stChannelPos& pos, std::wstring& upper, std::wstring& lower) const;
    int GetScaleLimitTexts(const stChannelPos& pos, std::wstring& upper, std::wstring& lower) const;
    int64_t GetTimeAt(int64_t n) const;
    std::wstring FormatDateTimeAt(int64_t n) const;
    std::wstring FormatElapsedTimeAt(int64_t n) const;
    double GetScaleValueAtDivision(const stChannelPos& pos) const;
    int NotifyScaleObject(const stChannelPos& pos, double value);
    double GetScaleValuePer40(const stChannelPos& pos, int count) const;
    // Samples-per-minute factor and revolution count used by the count texts.
    void RevolutionArguments(const stChannelPos& pos, int32_t& factor, int32_t& revolutions) const;

    // ---- names and values the data-file headers write ----
    // Header keys of a channel line and order tokens: the model's labels.
    std::wstring ChannelKeyName(int flat) const { return GetUnitChannelLabel(flat); }
    std::wstring PulseKeyName(int flatPulse) const { return GetPulseLabel(flatPulse); }
    std::wstring LogicKeyName(int flatLogic) const { return GetLogicLabel(flatLogic); }
    std::wstring OperandKeyName(int flat) const { return GetShortChannelLabel(flat); }
    // The same keys of a flat number whose position is already known, as
    // MapFlatPositions gives it (labels that need no second walk of the units).
    virtual std::wstring ChannelKeyNameAt(int flat, const stChannelPos& pos) const;
    virtual std::wstring PulseKeyNameAt(int flatPulse, const stChannelPos& pos) const;
    virtual std::wstring LogicKeyNameAt(int flatLogic, const stChannelPos& pos) const;
    // Positions of the flat numbers 0 .. count-1 of a kind (0 analog, kLpLogic,
    // kLpPulse), as ToUnitChannel, ToLogicUnitChannel and ToPulseUnitChannel
    // give them, in one walk of the units: the header writers map every channel.
    virtual void MapFlatPositions(int kind, int count, std::vector<stChannelPos>& out) const;
    std::wstring ChannelOrderToken(int flat) const { return GetChannelCaption(flat); }
    // The same token of a flat number at its known position, added to text:
    // the order list names every channel, so neither a walk of the units nor
    // a string per token.
    virtual void AppendChannelOrderTokenAt(std::wstring& text, int flat, const stChannelPos& pos) const;
    std::wstring PulseOrderToken(int flatPulse) const { return GetPulseCaption(flatPulse); }
    std::wstring LogicOrderToken() const { return GetLogicCaption(0); }
    // "CHU%d-%d" of a position, in every model.
    std::wstring UnitChannelKeyName(int unit, int channel) const;
    // prefix + "%d-%d" of a position.
    std::wstring PrefixedKeyName(const std::wstring& prefix, int unit, int channel) const;
    // Alarm words for every channel group: the record's flag for the Kelmar
    // settings, always 1 for the two-unit and modular models.
    int GetAllGroupsFlag() const;
    // Play-RAM block of the Istel settings; -1 for every other model.
    int GetPlayRamBlock() const;
    std::wstring GetMemoryPathText() const;
    std::wstring GetMediaPathText() const;
    const stMarkSetting& GetMarkSetting() const;
    // Bit i set when calculated-channel entry i is in state 2.
    uint32_t GetCalcEntryState2Mask() const;

    // ---- object fields ----
    const CSettingParam* sourceObject = nullptr;  // not owned
    std::vector<stCalcEntry> calcEntries;
    int32_t auxWord = 0;
    int32_t revolutionDisplay = 0;
    int32_t formatOption = 0;
    std::vector<stCalcChannel> calcChannels;
    int32_t recordingOption = 0;
    std::unique_ptr<ISettingAttachment> attachment;
    mutable int32_t hardwareVariant = 0;  // filled on first use

protected:
    // Writable channel for a position, nullptr when it names no stored channel.
    stChannelSetting* ChannelPtr(int unit, int index);
    stChannelSetting* ChannelPtr(const stChannelPos& p) { return ChannelPtr(p.unit, p.channel); }
    stUnitSetting* UnitPtr(int unit);
    const stUnitSetting* UnitConstPtr(int unit) const;
    // Slots 11 and 12: flat logic (kind 2) or pulse (kind 3) number to a position.
    stChannelPos ToLogicPulseOfKind(int flat, int kind) const;
    // Shared frame of every data-order builder.
    struct OrderWriter {
        stDeviceSetting& rec;
        int count = 0;
        int bytes = 0;
        stDataColumn* Add(int32_t kind, int32_t number, int32_t unit, int32_t channel, int32_t width);
    };
    OrderWriter BeginDataOrder();
    void EndDataOrder(OrderWriter& w, int fixedBytes = -1);
    void DebugLog(const std::wstring& line) const;
    std::wstring ModelName(int32_t modelId) const;
    // Tells the channel's scale object a new code.
    static void Tell(stChannelSetting& ch, int32_t code);

    std::unique_ptr<stDeviceSetting> m_record;
    int32_t m_rangeCheckOff = 0;
    int32_t m_lines = 0;

    friend CSettingParam& ConstructDefaultSettingParamImpl();
};

// The shared default object: built once, thread-safe; one LP placeholder
// unit, no default pass. Read-only for its users.
const CSettingParam& ConstructDefaultSettingParam();
// The raw value of a value text for a flat analog channel, converted with settings (none: the
// shared default object).
int32_t ValueTextToRawForChannel(const CSettingParam* settings, int flat, const std::wstring& text);

// Makes the default object the one value converters use when given none.
namespace kx {
void InstallDefaultSettingParam();
}  // namespace kx

// Strain range codes 40-49 pair with 50-59; mode 1 maps the 50s to the 40s,
// any other mode the 40s to the 50s.
int32_t ConvertDcbRangeCode(int32_t code, int mode);
// Range lists of the range stepping (lists end before 154).
std::vector<int32_t> GetRangeLabelTable(int32_t inputType, int32_t bridgeKind, int32_t strainUnit);
std::vector<int32_t> GetRangeLabelByValue(double sensitivity, int32_t inputType);

// Default waveform colours (20 entries).
namespace kx {
stRgb DefaultChannelColor(int index);
}  // namespace kx

// A channel value as text; the shared default object when none is given.
int FormatChannelValueText(const CSettingParam* settings, int flat, int32_t raw, std::wstring& out);
int FormatChannelValueText(const CSettingParam* settings, int flat, const kx::ChannelView& view, int32_t raw,
                           std::wstring& out);

// Channel-name parsers.
stChannelPos ParseChannelName(const std::wstring& text);
int ParseChannelNumberText(const std::wstring& text, const CSettingParam& param);
