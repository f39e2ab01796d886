// What the value converters and other early code read of a logger's settings
// object. The settings model (settings/CSettingParam) implements it. Every
// operation but the writable record only reads; the settings object itself
// offers the writers (CSettingParam::SetRangeCheckOff, SetLines,
// ChannelFlagRef).
#pragma once

#include <cstdint>

#include "core/records/DeviceSetting.h"

class ISettingParam {
public:
    virtual ~ISettingParam() = default;

    // The settings record (never null once the object is built); the writable
    // form for code that writes a record back (the span of a header read).
    virtual stDeviceSetting* GetRecord() = 0;
    virtual const stDeviceSetting* GetRecord() const = 0;
    virtual int32_t GetModelId() const = 0;

    // While non-zero, value converters mark only reserved values, not values
    // outside the limits. Callers set it around one conversion.
    virtual int32_t GetRangeCheckOff() const = 0;
    // The Lines value written into condition files.
    virtual int32_t GetLines() const = 0;

    // Flat analog / pulse / logic number to a position; -1 indexes for none.
    virtual stChannelPos ToUnitChannel(int flat) const = 0;
    virtual stChannelPos ToPulseUnitChannel(int flat) const = 0;
    virtual stChannelPos ToLogicUnitChannel(int flat) const = 0;
    virtual int ToFlatPulseNumber(int unit, int index) const = 0;

    // Input-type code of a flat analog channel; 0 for none.
    virtual int32_t GetInputType(int flat) const = 0;
    // Range code; DCB units give the code in the logger's strain-unit form.
    virtual int32_t GetRange(int flat) const = 0;
    // The same for a caller that already holds ToUnitChannel(flat): the settings model skips the
    // second mapping (a per-channel look-up of every drawn value).
    virtual int32_t GetRangeOfPos(int flat, const stChannelPos&) const { return GetRange(flat); }
    // Temperature range with the old-firmware rule (146 reads as 148).
    virtual int32_t GetTempRangeAt(const stChannelPos& pos) const = 0;
    // Sensor range code (modular models only; 0 otherwise).
    virtual int32_t GetSensorRangeCode(int flat) const = 0;
    // 1 analog unit, 2 LP unit in pulse mode, 3 in logic mode, 0 otherwise.
    virtual int GetChannelKindOfPos(const stChannelPos& pos) const = 0;
    virtual stScaleSpan GetPulseScalingAt(int unit, int index) const = 0;
    // The channel's strain flag; the default record's for an unmapped number.
    virtual int32_t GetChannelFlag(int flat) const = 0;

    // Firmware texts as integers with the decimal point removed (1.71 -> 171).
    virtual int GetMainVersionNumber() const = 0;
    virtual int GetSecondVersionNumber() const = 0;

    // Bounds-safe record access (shared read-only defaults outside).
    const stUnitSetting& UnitAt(int unit) const;
    const stChannelSetting& ChannelAt(int unit, int channel) const;
    const stChannelSetting& ChannelAtFlat(int flat) const;
};

// A settings object without units over a record of its own: every flat number names no channel,
// every code is 0. The converters' fallback before the settings model is up, and the base of
// stand-ins that answer a few queries themselves.
class CBlankSettingParam : public ISettingParam {
public:
    stDeviceSetting* GetRecord() override { return &m_record; }
    const stDeviceSetting* GetRecord() const override { return &m_record; }
    int32_t GetModelId() const override { return m_record.modelId; }
    int32_t GetRangeCheckOff() const override { return 0; }
    int32_t GetLines() const override { return 0; }
    stChannelPos ToUnitChannel(int) const override { return {}; }
    stChannelPos ToPulseUnitChannel(int) const override { return {}; }
    stChannelPos ToLogicUnitChannel(int) const override { return {}; }
    int ToFlatPulseNumber(int, int) const override { return -1; }
    int32_t GetInputType(int) const override { return 0; }
    int32_t GetRange(int) const override { return 0; }
    int32_t GetTempRangeAt(const stChannelPos&) const override { return 0; }
    int32_t GetSensorRangeCode(int) const override { return 0; }
    int GetChannelKindOfPos(const stChannelPos&) const override { return 0; }
    stScaleSpan GetPulseScalingAt(int, int) const override { return {}; }
    int32_t GetChannelFlag(int) const override { return 0; }
    int GetMainVersionNumber() const override { return 0; }
    int GetSecondVersionNumber() const override { return 0; }

private:
    stDeviceSetting m_record;
};

namespace kx {

// The shared default settings object, for converters given none; read-only.
// The settings model installs its provider at start-up; nullptr until then.
using DefaultSettingParamFn = const ISettingParam& (*)();
void RegisterDefaultSettingParam(DefaultSettingParamFn fn);
const ISettingParam* DefaultSettingParamOrNull();

}  // namespace kx
