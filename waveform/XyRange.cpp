/*
 * Works out a channel's step per grid division from its range code. Except for temperature, which
 * uses fixed steps, StepOf finds the code's row in RangeTable and divides its scaled value by a
 * number of divisions. CreateXyRange picks the class, and AttachXyRanges puts the result on the
 * channels of analog units. A new range object holds 0 until SetRange is called, so creation must
 * be followed by the range code.
 */
#include "waveform/XyRange.h"

#include <cmath>

#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace {

const VocabularyRow& RangeRow(int32_t code) {
    return FindTableRowById(code, RangeTable);
}

// The full-scale value of a row: its value over 10 to the power (4 - unit).
double FullScale(const VocabularyRow& row) {
    // Value 5000 with unit 3 gives 5000 / 10 = 500.
    return row.value / std::pow(10.0, 4 - row.unit);
}

double DivisionOf(int32_t value) {
    // 5000 / 25 gives 200, and 2000 / 20 gives 100.
    return value == 5000 ? 25.0 : 20.0;
}

// The row's value over entry (unit + 3) of the powers of ten (10^7 down to 10^0); 0 outside.
double PowerScaled(int32_t value, int32_t unit) {
    static constexpr double kPowers[8] = {1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
    // Units -3 to 4 pick 10^7 to 10^0, the same divisor as in FullScale; only units outside that
    // span differ, giving a step of 0.
    const int index = unit + 3;
    if (index < 0 || index >= 8) return 0.0;
    return value / kPowers[index];
}

}  // namespace

double stXyRangeDc::StepOf(int32_t rangeCode) const {
    const VocabularyRow& row = RangeRow(rangeCode);
    return FullScale(row) / DivisionOf(row.value);
}

double stXyRangeDcb::StepOf(int32_t rangeCode) const {
    const VocabularyRow& row = RangeRow(rangeCode);
    return PowerScaled(row.value, row.unit) / DivisionOf(row.value);
}

double stXyRangeCha::StepOf(int32_t rangeCode) const {
    const VocabularyRow& row = RangeRow(rangeCode);
    return PowerScaled(row.value, row.unit) / DivisionOf(row.value);
}

double stXyRangeTemp::StepOf(int32_t rangeCode) const {
    switch (rangeCode) {
        case 144:
            return 2.0;
        case 145:
            return 5.0;
        case 146:
            return 10.0;
        // Unlisted codes also end up here.
        default:
            return 50.0;
    }
}

double stXyRangeRms::StepOf(int32_t rangeCode) const {
    const VocabularyRow& row = RangeRow(rangeCode);
    // Ten divisions whatever the value: 5000 with unit 3 gives 50, where stXyRangeDc gives 20.
    return FullScale(row) / 10.0;
}

std::shared_ptr<stXyRange> CreateXyRange(int32_t inputType) {
    switch (inputType) {
        case kx::kInpOff:
            return nullptr;
        case kx::kInpRms:
            return std::make_shared<stXyRangeRms>();
        case kx::kInpTemp:
            return std::make_shared<stXyRangeTemp>();
        case kx::kInpStrainG:
        case kx::kInpStrainS:
            return std::make_shared<stXyRangeDcb>();
        case kx::kInpIepe:
        case kx::kInpCharge:
        case kx::kInpIepeRms:
        case kx::kInpChargeRms:
            return std::make_shared<stXyRangeCha>();
        default:
            return std::make_shared<stXyRangeDc>();
    }
}

void ResetXyRange(std::shared_ptr<stXyRange>& holder, int32_t inputType) {
    // Other sharers of the old object keep it unchanged.
    holder = CreateXyRange(inputType);
}

namespace kx {

void AttachXyRanges(CSettingParam& settings) {
    stDeviceSetting* r = settings.GetRecord();
    if (!r) return;
    for (stUnitSetting& unit : r->units) {
        if (!IsAnalogUnitType(unit.type)) continue;
        for (stChannelSetting& channel : unit.channels) {
            // An existing scale stays as it is, so its range code is not applied again.
            if (channel.scale) continue;
            // An OFF channel gets a holder too, with no range inside; ResetInputType can fill it
            // later.
            auto scale = std::make_shared<CXyRangeScale>(channel.inputType);
            scale->SetRange(channel.range);
            channel.scale = std::move(scale);
        }
    }
}

}  // namespace kx
