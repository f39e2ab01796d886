#pragma once
// The signal generators of the analog-output channels: one 16-bit value in output digits per
// sample index, from the channel's output record and the unit's output sampling. The output-data
// builder asks them block by block (Fill), so each wave fills its block in one tight loop.
#include <cstdint>
#include <memory>

#include "core/records/OutputRecords.h"

namespace kx {

// Digits per volt of an output range (11 "1V" .. 14 "10V"; full scale is 20000 digits in each);
// 0 for any other code.
int OutputRangeDigitsPerVolt(int range) noexcept;
// Volts in digits of an output range, truncated toward zero.
double ValueToRangeDigits(int range, double volts) noexcept;
// Seconds per sample of a SamplingIntervalTable code (0 for an unknown code).
double OutputSamplingStep(int samplingCode) noexcept;

}  // namespace kx

// A generator with the sample-index interface of the output builder.
class ISignal : public ISignalGenerator {
public:
    // The value of sample n in digits: truncated toward zero and, for every wave but the
    // constant, clipped to +-22000.
    virtual int ValueAt(int64_t n) const = 0;
    int16_t Value(int64_t step) const override;
};

// The shared fields of the waves. The record's settings are copied when the generator is made, so
// a generator (or its clone in a copied record) never reads a record that has gone.
class CSignalEx : public ISignal {
public:
    static constexpr int kClip = 22000;

    CSignalEx(const stOutputCh& record, int sampling);
    void Prepare(int) override {}
    int ValueAt(int64_t) const override { return -1; }

    double m_dAmplitude = 0;      // A, digits
    double m_dBase = 0;           // B, digits
    double m_dFrequency = 0;      // f, Hz
    double m_dDuty = 0;           // percent
    double m_dPeriod = 0;         // T, s
    double m_dHigh = 0;           // H, samples per period at the high level
    double m_dSlope = 0;          // S, digits per sample
    double m_dStep = 0;           // dt, s
    double m_dPeriodSamples = 0;  // P
    double m_dPhaseDeg = 0;
    double m_dPhaseRad = 0;
    double m_dAngleStep = 0;     // w, radians per sample
    double m_dPhaseTime = 0;     // s
    double m_dPhaseSamples = 0;  // Q

protected:
    // The record's settings as they were when the generator was made.
    struct Settings {
        double offset = 0, amplitude = 1, frequency = 1, phase = 0, delay = 0, duty = 50;
        int range = 11;
    };
    Settings m_set;
    int m_nSampling = 0;
    // Without a finite period (frequency 0, or no sampling step) a wave holds the value it starts
    // with; the remainder arithmetic would give NaN there.
    bool m_bHold = false;
    double m_dHoldValue = 0;

    void PrepareTiming();
    static int Clip(double v) noexcept;
};

class CDcWaveEx : public CSignalEx {
public:
    using CSignalEx::CSignalEx;
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CDcWaveEx>(*this); }
    void Prepare(int) override;
    int ValueAt(int64_t n) const override;
    void Fill(int64_t first, int count, int16_t* out) const override;
};

class CSineWaveEx : public CSignalEx {
public:
    using CSignalEx::CSignalEx;
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CSineWaveEx>(*this); }
    void Prepare(int) override;
    int ValueAt(int64_t n) const override;
    void Fill(int64_t first, int count, int16_t* out) const override;
};

class CTriWaveEx : public CSignalEx {
public:
    using CSignalEx::CSignalEx;
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CTriWaveEx>(*this); }
    void Prepare(int) override;
    int ValueAt(int64_t n) const override;
    void Fill(int64_t first, int count, int16_t* out) const override;
};

class CRampWaveEx : public CSignalEx {
public:
    using CSignalEx::CSignalEx;
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CRampWaveEx>(*this); }
    void Prepare(int) override;
    int ValueAt(int64_t n) const override;
    void Fill(int64_t first, int count, int16_t* out) const override;
};

class CPulseWaveEx : public CSignalEx {
public:
    using CSignalEx::CSignalEx;
    std::unique_ptr<ISignalGenerator> Clone() const override { return std::make_unique<CPulseWaveEx>(*this); }
    void Prepare(int) override;
    int ValueAt(int64_t n) const override;
    void Fill(int64_t first, int count, int16_t* out) const override;
};

namespace kx {

// The generator of an output channel by its output kind (3 constant .. 7 pulse), not yet
// prepared; none for the other kinds. This is what the program's output sources hand the
// output-data builder.
std::unique_ptr<ISignal> MakeOutputSignal(const stOutputCh& record, int samplingCode);

}  // namespace kx
