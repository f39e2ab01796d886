// The X-Y range of an analog channel: the value of one 40-pixel grid division of the X-Y display at
// the vernier 1000 (100.0 %), from the channel's measuring range. The class follows the channel's
// input type; the value is set from the range code. The channel's settings hold it through their
// scale object (kx::CXyRangeScale), shared by copies of the channel's settings.
#pragma once

#include <cstdint>
#include <memory>

#include "core/records/ChannelRecords.h"

class CSettingParam;

class stXyRange {
public:
    virtual ~stXyRange() = default;
    // ---- the property record's operations ----
    virtual double GetDouble() const { return m_value; }
    virtual void ResetValue() { m_value = 0.0; }
    virtual int Accept(double value) const {
        (void)value;
        return 1;
    }
    virtual int SetDouble(double value) {
        if (!Accept(value)) return 0;
        m_value = value;
        return 1;
    }
    // ---- the range's operations ----
    virtual int SetRange(int32_t rangeCode) {
        const double step = StepOf(rangeCode);
        if (!Accept(step)) return 0;
        m_value = step;
        return 1;
    }
    virtual double Scale(double x) const { return m_value * x; }
    virtual double StepOf(int32_t rangeCode) const = 0;

protected:
    double m_value = 0.0;
};

class stXyRangeDc : public stXyRange {
public:
    double StepOf(int32_t rangeCode) const override;
};
class stXyRangeDcb : public stXyRange {
public:
    double StepOf(int32_t rangeCode) const override;
};
class stXyRangeCha : public stXyRange {
public:
    double StepOf(int32_t rangeCode) const override;
};
class stXyRangeTemp : public stXyRange {
public:
    double StepOf(int32_t rangeCode) const override;
};
class stXyRangeRms : public stXyRange {
public:
    double StepOf(int32_t rangeCode) const override;
};

// A new range object of the class for an input type; empty for type 1 (OFF).
std::shared_ptr<stXyRange> CreateXyRange(int32_t inputType);
// The holder takes a new object of the class for the input type; the old one goes when no other
// holder shares it.
void ResetXyRange(std::shared_ptr<stXyRange>& holder, int32_t inputType);

namespace kx {

// The range object as the channel's scale object: a new input type puts a new range object in
// place, a range code sets its step.
class CXyRangeScale : public IChannelScale {
public:
    explicit CXyRangeScale(int32_t inputType) : m_range(CreateXyRange(inputType)) {}
    void SetRange(int32_t code) override {
        if (m_range) m_range->SetRange(code);
    }
    void ResetInputType(int32_t type) override { ResetXyRange(m_range, type); }
    double UnitValue() const override { return m_range ? m_range->GetDouble() : 0.0; }
    void Notify(double value) override {
        if (m_range) m_range->SetDouble(value);
    }
    double ValueAt(double position) const override { return m_range ? m_range->Scale(position) : 0.0; }
    const std::shared_ptr<stXyRange>& Range() const { return m_range; }

private:
    std::shared_ptr<stXyRange> m_range;
};

// Gives every analog channel of the settings that has none a range holder of its input type, with
// its range code applied.
void AttachXyRanges(CSettingParam& settings);

}  // namespace kx
