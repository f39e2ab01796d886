/*
 * Holds a settings record in memory that tests build unit by unit, and answers channel lookups
 * from it. AddUnit numbers channels in a row from two separate counters, one for type 4 units and
 * one for the others. The position lookups walk the units to turn such a number back into a unit
 * and channel index, so units must be added before their channels are reached.
 */
#include "FakeSettingParam.h"

namespace kx::test {

FakeSettingParam::FakeSettingParam() {
    m_record.modelId = 5;
    // The unit texts show code 1 as degC.
    m_record.tempUnit = 1;
}

int FakeSettingParam::AddUnit(int32_t type, int channels, int32_t inputType, int32_t range) {
    stUnitSetting u;
    u.type = type;
    u.channelCount = channels;
    if (type == 4) {
        // As the settings model builds it: LP units have no flat analog number.
        u.lpKind = 3;
        u.firstChannel = -1;
        u.firstLogicPulse = m_nextPulse;
        u.firstPulse = m_nextPulse;
        m_nextPulse += channels;
    } else {
        // Type 4 units do not advance this counter, so one placed between analog units leaves no
        // gap in the flat numbers.
        u.firstChannel = m_nextFlat;
        m_nextFlat += channels;
    }
    u.channels.resize(static_cast<size_t>(channels));
    for (auto& c : u.channels) {
        c.inputType = inputType;
        c.range = range;
    }
    m_record.units.push_back(std::move(u));
    m_record.unitCount = static_cast<int32_t>(m_record.units.size());
    return m_record.unitCount - 1;
}

stChannelPos FakeSettingParam::ToUnitChannel(int flat) const {
    for (int i = 0; i < static_cast<int>(m_record.units.size()); ++i) {
        const auto& u = m_record.units[static_cast<size_t>(i)];
        // With firstChannel -1, a type 4 unit of 4 channels would otherwise claim flat numbers 0
        // to 2.
        if (u.type == 4) continue;
        if (flat >= u.firstChannel && flat < u.firstChannel + u.channelCount)
            return {i, flat - u.firstChannel, 0};
    }
    return {};
}

stChannelPos FakeSettingParam::ToPulseUnitChannel(int flat) const {
    for (int i = 0; i < static_cast<int>(m_record.units.size()); ++i) {
        const auto& u = m_record.units[static_cast<size_t>(i)];
        if (u.type != 4) continue;
        if (flat >= u.firstPulse && flat < u.firstPulse + u.channelCount) return {i, flat - u.firstPulse, 0};
    }
    return {};
}

// flat must be a number AddUnit has given out, because the position found is used as an index
// without a check.
stChannelSetting& FakeSettingParam::Ch(int flat) {
    const stChannelPos p = ToUnitChannel(flat);
    return m_record.units[static_cast<size_t>(p.unit)].channels[static_cast<size_t>(p.channel)];
}

stChannelSetting& FakeSettingParam::PulseCh(int flat) {
    const stChannelPos p = ToPulseUnitChannel(flat);
    return m_record.units[static_cast<size_t>(p.unit)].channels[static_cast<size_t>(p.channel)];
}

int32_t FakeSettingParam::GetInputType(int flat) const {
    return ChannelAtFlat(flat).inputType;
}

int32_t FakeSettingParam::GetRange(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    if (p.unit < 0) return 0;
    return ChannelAt(p.unit, p.channel).range;
}

int32_t FakeSettingParam::GetTempRangeAt(const stChannelPos& pos) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).tempRange;
    // Range 146 reads as 148 for a set version below 230: 229 gives 148, while 230 and 0 keep 146.
    return (t == 146 && secondVersion != 0 && secondVersion < 230) ? 148 : t;
}

int FakeSettingParam::GetChannelKindOfPos(const stChannelPos& pos) const {
    if (pos.unit < 0) return 0;
    const auto& u = UnitAt(pos.unit);
    // AddUnit sets lpKind to 3, so its type 4 units give 2 unless a test changes that field.
    if (u.type == 4) return u.lpKind == 3 ? 2 : 3;
    return 1;
}

stScaleSpan FakeSettingParam::GetPulseScalingAt(int unit, int index) const {
    return ChannelAt(unit, index).pulseScaling;
}

// A flag of 1 makes StrainUnitText take the scaling's unit instead of the sensor's rated one.
int32_t FakeSettingParam::GetChannelFlag(int flat) const {
    return ChannelAtFlat(flat).tedsFlag;
}

}  // namespace kx::test
