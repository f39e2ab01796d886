// A calculated-channel definition prepared for many rows: the columns of its channels found once,
// its operators resolved, and each channel's raw-to-engineering conversion reduced to the one
// division the value converter makes where that is all it does. A plan stays valid while the
// definition, the data order and the channels' conversion words are those it was made from
// (IsCurrent); the evaluator keeps plans and remakes stale ones.
#pragma once

#include <cstdint>
#include <vector>

#include "auxdialogs/CalcChannel.h"
#include "core/records/ChannelPos.h"

namespace kx {

// The words of a channel that decide a plain conversion.
struct CalcChannelWords {
    int32_t unitType = 0;
    int32_t lpKind = 0;
    int32_t inputType = 0;
    int32_t range = 0;
    int32_t tempRange = 0;
    int32_t scalingFunction = 0;
    int32_t flag = 0;
    bool operator==(const CalcChannelWords&) const = default;
};

struct CalcTermPlan {
    enum class Conversion { Converter, Ratio, Identity };

    int32_t number = -1;  // flat number within its kind
    int32_t column = -1;  // -1: the channel reads 0
    int32_t orderIndex = -1;
    int32_t orderKind = 0;  // data-order kind of the column
    stChannelPos pos;
    int channelKind = 0;  // 1 analog, 2 pulse, 3 logic, 0 other
    double coefficient = 1.0;
    int32_t op = 0;  // operator code 1..4; 0 none
    double constant = 0.0;
    double power = 0.0;

    Conversion conversion = Conversion::Converter;
    double divisor = 1.0;  // Ratio: value / divisor / scale, inside min..max
    double scale = 1.0;
    int32_t max = 0;
    int32_t min = 0;
    bool marksOutside = false;  // every reserved code lies beyond max or min
    CalcChannelWords words;     // Ratio: what the conversion was taken from
};

struct CalcPlan {
    int kind = 0;  // 2, 3; 0 computes nothing
    int columns = 0;
    int channelKind = 0;  // of channel A
    int32_t orderEnd = 0;
    int32_t orderCount = 0;
    int32_t tempUnit = 0;
    std::vector<CalcTermPlan> terms;  // kind 2: A then the operands; kind 3: A
    // kind 3
    bool milli = false;
    double gain = 0.0;
    double intercept = 0.0;
    bool pointsValid = false;
    double power = 0.0;
    // The evaluation fields of the definition the plan was made from.
    struct Operand {
        int32_t unit, channel, operatorCode;
        double coefficient;
    };
    int32_t enabled = 0, operandA = -1, unitA = -1, channelA = -1, decimals = 0;
    double coefficientA = 1.0, constantA = 0.0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<Operand> operands;
};

// The plan of the definition evaluated as kind (2 or 3; others compute nothing) on rows of columns
// values (-1: the settings' row length). fast: take the plain conversions (probed against the
// converter) where a channel has one.
void BuildCalcPlan(const stCalcChannel& definition, const CSettingParam& settings, bool fast, CalcPlan& plan,
                   int kind, int columns = -1);
// The plan was made from this definition (its evaluation fields).
bool IsCalcPlanOfDefinition(const CalcPlan& plan, const stCalcChannel& definition);
// The data order and the channel words are still those the plan was made from; record is the
// settings' record now.
bool IsCalcPlanOfSettings(const CalcPlan& plan, const stDeviceSetting* record);
inline bool IsCalcPlanCurrent(const CalcPlan& plan, const stCalcChannel& definition,
                              const stDeviceSetting* record) {
    return IsCalcPlanOfDefinition(plan, definition) && IsCalcPlanOfSettings(plan, record);
}
// Kind 2: both rows (either may be null). Kind 3: row only, the result in result.value.
int EvaluateCalcPlan(const CalcPlan& plan, const CSettingParam& settings, const int32_t* row,
                     const int32_t* secondRow, CalcFormulaResult& result);
// The value of row alone, for an enabled plan of kind 2 or 3.
int32_t EvaluateCalcPlanValue(const CalcPlan& plan, const CSettingParam& settings, const int32_t* row);

// An enabled kind-2 plan whose terms that reach the result read columns of the row and convert by
// the plain division (with every reserved code beyond their limits): its evaluation in a few
// instructions, the same arithmetic as EvaluateCalcPlanValue.
struct CalcFastFormula {
    struct Term {
        int32_t column = 0;
        int32_t max = 0, min = 0;
        double divisor = 1.0, scale = 1.0, coefficient = 1.0;
        bool divide = false, rescale = false;
    };
    bool hasRunning = false;  // a term before the last (there is an operand)
    Term running, last;
    int32_t op = 0;  // the last term's operator; 0: it takes no part
    double constant = 0.0;
    double power = 0.0;
};
bool MakeCalcFastFormula(const CalcPlan& plan, CalcFastFormula& fast);

inline bool CalcFastTermValue(const CalcFastFormula::Term& t, const int32_t* row, double& out) {
    const int32_t v = row[t.column];
    if (v > t.max || v < t.min) return false;
    double x = v;
    if (t.divide) x /= t.divisor;
    if (t.rescale) x /= t.scale;
    out = x * t.coefficient;
    return true;
}

inline int32_t CalcFastFormulaValue(const CalcFastFormula& f, const int32_t* row) {
    double r = 0.0, a = 0.0;
    bool ok = !f.hasRunning || CalcFastTermValue(f.running, row, r);
    if (f.op != 0) {
        ok = CalcFastTermValue(f.last, row, a) && ok;
        switch (f.op) {
            case 1:
                r += a;
                break;
            case 2:
                r -= a;
                break;
            case 3:
                r *= a;
                break;
            default:
                if (a != 0.0) r /= a;
                break;
        }
    }
    const double y = (r + f.constant) * f.power;
    return ok && y > -2147483649.0 && y < 2147483648.0 ? static_cast<int32_t>(y) : kCalcNoValue;
}

}  // namespace kx
