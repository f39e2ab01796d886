// A small settings object for the converter tests: units are added with their
// channels; flat analog numbers run across units in order, pulse numbers across
// the LP units.
#pragma once

#include <vector>

#include "core/records/SettingParamIface.h"

namespace kx::test {

class FakeSettingParam : public ISettingParam {
public:
    FakeSettingParam();
    // Adds a unit of the type with channels of the input type and range; returns its index.
    int AddUnit(int32_t type, int channels, int32_t inputType = 3, int32_t range = 11);
    stChannelSetting& Ch(int flat);
    stChannelSetting& PulseCh(int flat);
    stDeviceSetting& Rec() { return m_record; }

    stDeviceSetting* GetRecord() override { return &m_record; }
    const stDeviceSetting* GetRecord() const override { return &m_record; }
    int32_t GetModelId() const override { return m_record.modelId; }
    int32_t GetRangeCheckOff() const override { return m_rangeCheckOff; }
    int32_t GetLines() const override { return 0; }
    void SetRangeCheckOff(int32_t value) { m_rangeCheckOff = value; }
    stChannelPos ToUnitChannel(int flat) const override;
    stChannelPos ToPulseUnitChannel(int flat) const override;
    stChannelPos ToLogicUnitChannel(int) const override { return {}; }
    int ToFlatPulseNumber(int, int) const override { return -1; }
    int32_t GetInputType(int flat) const override;
    int32_t GetRange(int flat) const override;
    int32_t GetTempRangeAt(const stChannelPos& pos) const override;
    int32_t GetSensorRangeCode(int) const override { return sensorRange; }
    int GetChannelKindOfPos(const stChannelPos& pos) const override;
    stScaleSpan GetPulseScalingAt(int unit, int index) const override;
    int32_t GetChannelFlag(int flat) const override;
    int GetMainVersionNumber() const override { return mainVersion; }
    int GetSecondVersionNumber() const override { return secondVersion; }

    int mainVersion = 171;
    int secondVersion = 0;
    int32_t sensorRange = 0;

private:
    stDeviceSetting m_record;
    int32_t m_rangeCheckOff = 0;
    int m_nextFlat = 0;
    int m_nextPulse = 0;
};

}  // namespace kx::test
