// Settings classes of the logger model families.
#pragma once

#include "settings/SettingParam.h"

namespace kx {

// What tells the two-unit loggers (and the modular line built on them) apart
// where a model difference is a value, one row per model class.
struct TwoUnitTraits {
    // Not the object's own model id, so it can't be used to identify a model: Dulvo objects carry
    // kModelArvex here, Istel and Jorvan objects kModelHovra, and the whole modular line
    // kModelArvex.
    int32_t namedModel;       // model id whose name is the device name text
    // Integer division: with a group of 16, logic number 17 gives 17 / 16 + 1 = 2, so sixteen
    // neighbours share one label number. With a group of 1 the same input gives 18 and each has
    // its own. It is a divisor, so a new row must not use 0.
    int32_t logicLabelGroup;  // "Logic%d" numbers flat logic numbers / group + 1
    bool fixedPulseRate;      // pulse rate mode always 1, not the logger's
};

// clang-format off
inline constexpr TwoUnitTraits kArvexTraits{kModelArvex, 16, true};
// Same values as the Arvex row except for the name; the behaviour that sets the two classes apart
// is in their overrides.
inline constexpr TwoUnitTraits kHovraTraits{kModelHovra, 16, true};
// The one row that leaves the pulse rate mode to the logger's setting. Jorvan uses it too, as both
// ids create a CSettingParamIstel.
inline constexpr TwoUnitTraits kIstelTraits{kModelHovra,  1, false};
// Reaches further than Bortz: Cimra, Ermak, Lumsar and Fenzu are all built through the
// CSettingParamBortz constructor, so a change here changes them as well.
inline constexpr TwoUnitTraits kBortzTraits{kModelArvex,  1, true};
// clang-format on

// Two-unit loggers: unit 0 the analog channels, unit 1 the logic/pulse
// inputs. What Arvex, Hovra and their subclasses share.
class TwoUnitSettings : public CSettingParam {
public:
    // No class further down in this header replaces Init, while BuildUnits is replaced by Bortz. A
    // change here therefore also reaches the modular line, whose units are not the fixed pair
    // described above.
    int Init(stDeviceInfo& info) override;
    int BuildUnits(const stDeviceInfo& info) override;
    int FindAlarmChannelColumn(int unit, int channel, int third) const override;
    // Not overridden again below, so the row passed to the constructor is the place to change a
    // model's pulse rate rule.
    int GetPulseRateMode() const override;
    std::wstring FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                           int pulseFlag) const override;
    std::wstring GetUnitChannelLabel(int flat) const override;
    std::wstring GetShortChannelLabel(int flat) const override;
    std::wstring GetPulseLabel(int flat) const override;
    // The modular line replaces the captions and the unit channel label but not this label or
    // GetPulseLabel, so both must also work for its flat numbers, with a group of 1.
    std::wstring GetLogicLabel(int flat) const override;
    std::wstring ChannelKeyNameAt(int flat, const stChannelPos& pos) const override;
    void AppendChannelOrderTokenAt(std::wstring& text, int flat, const stChannelPos& pos) const override;
    std::wstring PulseKeyNameAt(int flatPulse, const stChannelPos& pos) const override;
    std::wstring LogicKeyNameAt(int flatLogic, const stChannelPos& pos) const override;
    std::wstring GetDeviceNameText() const override;

protected:
    // Keeps a reference, not a copy, so the row must outlive the object. The constexpr rows above
    // have static storage and meet this; a temporary passed here would leave the reference
    // dangling.
    explicit TwoUnitSettings(const TwoUnitTraits& traits) : m_traits(traits) {}

private:
    const TwoUnitTraits& m_traits;
};

}  // namespace kx

// Arvex and Dulvo; also the base of the modular line.
class CSettingParamArvex : public kx::TwoUnitSettings {
public:
    CSettingParamArvex() : TwoUnitSettings(kx::kArvexTraits) {}

    int GetMinRecordSamplingIndex() const override;
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
    int GetMemoryRecordBytes() const override;
    int GetDataOrderRecordByteCsv() const override;
    // Bortz and Cimra use this search and the pulse one below as they are; Ermak and Fenzu bring
    // their own. Check the modular models too when changing the column layout it expects.
    int FindAlarmLogicColumn(int unit, int channel, int third) const override;
    int FindAlarmPulseColumn(int unit, int channel, int third) const override;
    int GetAlarmLogicBit(int unit, int channel, int third) const override;
    int32_t GetScaledTempLimit(const stChannelPos& pos, int upper) const override;
    int GetFastestChannelSamplingIndex() const override;

    // The ALARMLP column whose unit, channel and sub-index match; -1 when none.
    int FindAlarmLpColumn(int ignored, int unit, int channel, int subIndex) const;

protected:
    // Lets a subclass keep the Arvex behaviour with another traits row, which is how Bortz gets
    // labels numbered one by one instead of in groups of 16.
    explicit CSettingParamArvex(const kx::TwoUnitTraits& traits) : TwoUnitSettings(traits) {}
};

// A sibling of Arvex, not a subclass: the alarm and data order methods that both declare are
// separate implementations, so a change to one does not carry over to the other. Istel builds on
// this class, the modular line on Arvex.
class CSettingParamHovra : public kx::TwoUnitSettings {
public:
    CSettingParamHovra() : TwoUnitSettings(kx::kHovraTraits) {}

    int GetInfoChannelCount(const stDeviceInfo& info) const override;
    // Declared together with ClearRepeatTime in this class alone, so Hovra, Istel and Jorvan share
    // the pair while Arvex and the modular line keep the CSettingParam behaviour.
    bool HasLongRepeat() const override;
    void ClearRepeatTime() override;
    int GetMinRecordSamplingIndex() const override;
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
    int GetMemoryRecordBytes() const override;
    int GetDataOrderRecordByteCsv() const override;
    int FindAlarmLogicColumn(int unit, int channel, int third) const override;
    int FindAlarmPulseColumn(int unit, int channel, int third) const override;
    int GetAlarmLogicBit(int unit, int channel, int third) const override;
    // Arvex has no counterpart to this override and falls back on CSettingParam for the pulse bit;
    // Istel replaces it once more.
    int GetAlarmPulseBit(int unit, int channel, int third) const override;
    int32_t GetScaledTempLimit(const stChannelPos& pos, int upper) const override;

protected:
    explicit CSettingParamHovra(const kx::TwoUnitTraits& traits) : TwoUnitSettings(traits) {}
};

// Istel and Jorvan.
class CSettingParamIstel : public CSettingParamHovra {
public:
    CSettingParamIstel() : CSettingParamHovra(kx::kIstelTraits) {}

    std::wstring GetPulseAnnotation(int flat) const override;
    std::wstring GetPulseAnnotationAt(int unit, int index) const override;
    std::wstring GetLogicAnnotation(int flat) const override;
    std::wstring GetLogicAnnotationAt(int unit, int index) const override;
    int GetMinRecordSamplingIndex() const override;
    int32_t GetMemoryWord() const override;
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
    int GetMemoryRecordBytes() const override;
    int GetDataOrderRecordByteCsv() const override;
    int GetAlarmPulseBit(int unit, int channel, int third) const override;
    bool IsPairedRecording() const override;
    int GetPulseMinuteFactor(const stChannelPos& pos) const override;
    int32_t GetCountLimit(const stChannelPos& pos, int upper) const override;
    int32_t GetInputLimit(const stChannelPos& pos, int upper) const override;
    int32_t GetScaledInputLimit(const stChannelPos& pos, int upper) const override;
    kx::LimitPair GetRangeLimits(const stChannelPos& pos) const override;
    // Marked virtual rather than override, like GetTempInputLimit below: these two start at this
    // level, so callers need a CSettingParamIstel to reach them.
    virtual int BuildPairedDataOrder();                                           // 86
    virtual int32_t GetTempInputLimit(const stChannelPos& pos, int upper) const;  // 87
    // The logger sends min/max pairs in place of records: not on external sampling, faster than
    // "1MS" and capturing into its memory.
    bool IsMinMaxMode() const;

private:
    // Private and non-virtual: a subclass that needs another order has to replace BuildDataOrder
    // or BuildPairedDataOrder instead.
    int BuildIstelOrder(int paired);
};

// The modular line: own unit (KX), sensor (PZ), wireless (WL1-5) and relay
// (RT1-5) units.
class CSettingParamBortz : public CSettingParamArvex {
public:
    CSettingParamBortz() : CSettingParamArvex(kx::kBortzTraits) {}

    // Replaces the fixed two-unit layout. With a variable set of units, a flat number no longer
    // tells its unit by itself, which is why the position, counting and unit type methods below
    // are overridden along with it.
    int BuildUnits(const stDeviceInfo& info) override;
    stChannelPos ToUnitChannel(int flat) const override;
    int ToFamilyChannelNumber(int unit, int channel, int family) const override;
    int ToFamilyLogicPulseNumber(int unit, int channel, int family) const override;
    stChannelPos ToOtherLpUnitChannel(int n, int subKind) const override;
    stChannelPos ToLogicUnitChannel(int flat) const override;
    stChannelPos ToPulseUnitChannel(int flat) const override;
    void MapFlatPositions(int kind, int count, std::vector<stChannelPos>& out) const override;
    // Runs the opposite way to ToLogicUnitChannel, as ToFlatPulseNumber does to
    // ToPulseUnitChannel. A change to the numbering has to be made in both directions, or settings
    // would be read from one channel and written to another.
    int ToFlatLogicNumber(int unit, int index) const override;
    int ToFlatPulseNumber(int unit, int index) const override;
    int SetUnitTypeLogicPulse(int unit) override;
    int CountAnalogUnits() const override;
    int CountLogicPulseUnits() const override;
    int CountAnalogChannels() const override;
    int CountLogicChannels(int n) const override;
    int CountPulseChannels(int n) const override;
    void SetUnitTypeIfUnset(int flat, int32_t type) override;
    bool HasAcUnit() const override;
    int CountTempChannels() const override;
    int32_t GetChannelWord(int flat) const override;
    int32_t GetChannelWordAt(int unit, int index) const override;
    void SetChannelWord(int flat, int32_t value) override;
    void SetChannelWordAt(int unit, int index, int32_t value) override;
    bool IsLogicPulseUnit(int unit) const override;
    int IsFeatureEnabled(int family) const override;
    void SetLogicFilterAt(int unit, int index, int32_t value) override;
    void SetPulseFilterAt(int unit, int index, int32_t value) override;
    int GetMinRecordSamplingIndex() const override;
    // Ermak and Lumsar inherit this order, whereas Cimra and Fenzu declare their own.
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
    int GetMemoryRecordBytes() const override;
    int GetDataOrderRecordByteCsv() const override;
    std::wstring FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                           int pulseFlag) const override;
    int32_t GetValueLimit(const stChannelPos& pos, int upper) const override;
    kx::LimitPair GetRangeLimits(const stChannelPos& pos) const override;
    kx::LimitPair GetScaleLimits(const stChannelPos& pos) const override;
    std::wstring GetUnitChannelLabel(int flat) const override;
    std::wstring GetChannelCaption(int flat) const override;
    void AppendChannelOrderTokenAt(std::wstring& text, int flat, const stChannelPos& pos) const override;
    std::wstring GetPulseCaption(int flat) const override;
    std::wstring GetLogicCaption(int flat) const override;
    int GetFastestChannelSamplingIndex() const override;
    int32_t GetSensorRangeCode(int flat) const override;

    virtual stChannelPos ToLpUnitChannel(int n) const;                                    // 86
    virtual int FindLpUnitOfFamily(int family) const;                                     // 87
    virtual int GetLpNumberBase(int family) const;                                        // 88
    virtual int32_t GetScaledInputLimitByType(const stChannelPos& pos, int upper) const;  // 89
    virtual int32_t GetScaledHumidityLimit(const stChannelPos& pos, int upper) const;     // 90
    virtual int32_t GetScaledTempRangeLimit(const stChannelPos& pos, int upper) const;    // 91
    virtual int32_t GetInputLimitByType(const stChannelPos& pos, int upper) const;        // 92
    virtual int32_t GetDefaultInputLimit(const stChannelPos& pos, int upper) const;       // 93
    virtual int32_t GetAtempLimit(const stChannelPos& pos, int upper) const;              // 94
    virtual int32_t GetApowLimit(const stChannelPos& pos, int upper) const;               // 95
    virtual int32_t GetLuxLimit(const stChannelPos& pos, int upper) const;                // 96
    virtual int32_t GetAluxLimit(const stChannelPos& pos, int upper) const;               // 97
    virtual int32_t GetUvLimit(const stChannelPos& pos, int upper) const;                 // 98
    virtual int32_t GetAuvLimit(const stChannelPos& pos, int upper) const;                // 99
    virtual int32_t GetTempRangeLimit(const stChannelPos& pos, int upper) const;          // 100
    virtual int32_t GetHumidityInputLimit(const stChannelPos& pos, int upper) const;      // 101
    virtual int32_t GetCountLimitLp(const stChannelPos& pos, int upper) const;            // 102
    virtual std::wstring GetPzChannelLabel(const stChannelPos& pos) const;                // 103
    virtual std::wstring GetWlChannelLabel(const stChannelPos& pos) const;                // 104
    virtual std::wstring GetRtChannelLabel(int flat) const;                               // 105
    virtual std::wstring GetPzChannelCaption(int flat, const stChannelPos& pos) const;    // 106
    virtual std::wstring GetWlChannelCaption(int flat, const stChannelPos& pos) const;    // 107
    virtual std::wstring GetRtChannelCaption(int flat, const stChannelPos& pos) const;    // 108

protected:
    // Active channels counted by the fastest-index rule.
    virtual bool CountsForFastestIndex(int32_t family) const { return family == kx::kFamilyKx; }
    // Non-virtual and protected, so the subclasses with their own BuildDataOrder can reach the
    // same builder and differ in the argument alone.
    int BuildModularOrder(int calcAlarmColumns);
    // The method is const and returns the limit itself, so known is the channel through which it
    // can report a yes or no beside that number.
    int32_t TempRangeLimitRule(const stChannelPos& pos, int upper, bool& known) const;
};

// Behaves as Bortz except for copying the device info and building the data order. It keeps the
// Bortz rule for the fastest index, so relay units don't count.
class CSettingParamCimra : public CSettingParamBortz {
public:
    void CopyDeviceInfo(const stDeviceInfo& info) override;
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
};

// Replaces the three alarm column searches that Bortz takes over from its bases, and adds a unit
// mapping that depends on the hardware variant. Lumsar and Fenzu start from here.
class CSettingParamErmak : public CSettingParamBortz {
public:
    int CountAnalogChannels() const override;
    int IsFeatureEnabled(int family) const override;
    int GetLpNumberBase(int family) const override;
    int FindAlarmChannelColumn(int unit, int channel, int third) const override;
    int FindAlarmLogicColumn(int unit, int channel, int third) const override;
    int FindAlarmPulseColumn(int unit, int channel, int third) const override;
    int GetHardwareVariant() const override;

protected:
    // Wider than in Bortz: a relay unit counts here as well as a KX unit.
    // GetFastestChannelSamplingIndex itself is not redeclared in Ermak, so this hook is where the
    // two models part on that rule.
    bool CountsForFastestIndex(int32_t family) const override {
        return family == kx::kFamilyKx || kx::IsRelayFamily(family);
    }
    // Unit index among the non-DUMMY_AMP units under variant 3.
    int MapUnitForVariant(int unit) const;
};

// Differs from Ermak in the reported hardware variant alone. Ermak code must ask
// GetHardwareVariant rather than assume its own value, or Lumsar would get Ermak's answer.
class CSettingParamLumsar : public CSettingParamErmak {
public:
    int GetHardwareVariant() const override;
};

// Takes structure from Ermak but replaces nearly all of its overrides, so a change in Ermak often
// has to be repeated here to take effect for Fenzu.
class CSettingParamFenzu : public CSettingParamErmak {
public:
    void CopyDeviceInfo(const stDeviceInfo& info) override;
    int CountAnalogChannels() const override;
    int IsFeatureEnabled(int family) const override;
    int GetLpNumberBase(int family) const override;
    int BuildDataOrder(const stCalcDeviceInfo* source) override;
    int FindAlarmChannelColumn(int unit, int channel, int third) const override;
    int FindAlarmLogicColumn(int unit, int channel, int third) const override;
    int FindAlarmPulseColumn(int unit, int channel, int third) const override;
    int GetFastestChannelSamplingIndex() const override;
    int GetHardwareVariant() const override;

protected:
    // Goes back to the Bortz rule. Without this override Fenzu would inherit Ermak's version and
    // count relay units too.
    bool CountsForFastestIndex(int32_t family) const override { return family == kx::kFamilyKx; }
};

// Identification record of a calculation settings object.
struct stCalcDeviceInfo : stDeviceInfo {
    // An entry of -1 means no logger. Zero can't play that part, because slots are numbered from
    // 0.
    int32_t sourceSlots[100];
    // Exists in this type only: copying the record into a plain stDeviceInfo drops the entries and
    // the slots, so pass it by reference or pointer.
    std::vector<stCalcEntry> entries;

    // Plain integers in an array start out indeterminate, so without this loop a fresh record
    // could seem to refer to real slots.
    stCalcDeviceInfo() {
        for (int32_t& s : sourceSlots) s = -1;
    }
    // Groups the references into units and counts channels; 0 on failure.
    int BuildFromCalcEntries(std::vector<stCalcEntry>& list);
    int GroupCalcEntries();
    // Settings of the logger that reference n points to; nullptr when none.
    CSettingParam* GetSourceSettings(int n) const;
};
