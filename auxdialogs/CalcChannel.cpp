/*
 * Computes the values of calculated channels from rows of raw samples, either as a formula over
 * channels or as a straight line through two points. BuildCalcPlan resolves a definition against
 * the settings into terms with column, conversion and operator, and EvaluateCalcPlan then runs
 * that plan on a row; the Compute functions do both for a single call and drop the plan. A kept
 * plan carries copies of the definition and settings words it rests on, so it has to pass
 * IsCalcPlanOfDefinition and IsCalcPlanOfSettings before it is used again. MakeCalcFastFormula
 * reduces a suitable formula to plain numbers. The rest builds display texts and changes
 * definition lists under one mutex, raising a shared counter that readers can compare.
 */
#include "auxdialogs/CalcChannel.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "auxdialogs/CalcChannelPlan.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/values/Numeric.h"
#include "core/values/Value.h"
#include "platform/Text.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/NumericMaps.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

// An index without a power gives 0.0, so a finite engineering value then scales to 0 and not to
// kCalcNoValue.
double DecimalPower(int decimalIndex) noexcept {
    return DecimalPowerForExponent(decimalIndex).value_or(0.0);
}

namespace {
// The four operators by code; the classes below and the kept plans share it.
inline int ApplyOperator(int32_t code, double& accumulator, double operand) {
    // On return 0 the accumulator keeps its value: 12 divided by 0 stays 12, as does 12 under a
    // code outside 1 to 4.
    switch (code) {
        case 1:
            accumulator += operand;
            return 1;
        case 2:
            accumulator -= operand;
            return 1;
        case 3:
            accumulator *= operand;
            return 1;
        case 4:
            if (operand == 0.0) return 0;
            accumulator /= operand;
            return 1;
        default:
            return 0;
    }
}
}  // namespace

int CChCalMathAdd::Apply(double& accumulator, double operand) const {
    return ApplyOperator(1, accumulator, operand);
}
int CChCalMathSub::Apply(double& accumulator, double operand) const {
    return ApplyOperator(2, accumulator, operand);
}
int CChCalMathMul::Apply(double& accumulator, double operand) const {
    return ApplyOperator(3, accumulator, operand);
}
int CChCalMathDiv::Apply(double& accumulator, double operand) const {
    return ApplyOperator(4, accumulator, operand);
}

// The objects are function statics that live until the program ends, so callers keep the pointer
// freely and must not delete it. MakeTerm uses the null result only as a test for an unknown
// operator code.
const IChCalMath* CalcMathOf(int32_t operatorCode) noexcept {
    static const CChCalMathAdd add;
    static const CChCalMathSub sub;
    static const CChCalMathMul mul;
    static const CChCalMathDiv div;
    switch (operatorCode) {
        case 1:
            return &add;
        case 2:
            return &sub;
        case 3:
            return &mul;
        case 4:
            return &div;
        default:
            return nullptr;
    }
}

namespace {

// trunc(x), or no value when x is not a number that fits 32 bits.
int32_t ScaledOrNoValue(double x) {
    // Casting a double outside the 32-bit range is undefined, so the test comes first. It is
    // written as a negated range because NaN fails both comparisons and so ends as no value. The
    // lower bound is one below INT32_MIN since the cast truncates: -2147483648.5 still gives
    // -2147483648, while 2147483648.0 is refused.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return kCalcNoValue;
    return static_cast<int32_t>(x);
}

// Translates a channel kind into the kind used by the data order's entries; whatever is neither
// pulse nor logic is looked up as analog.
int32_t OrderKindOf(int channelKind) {
    switch (channelKind) {
        case kKindPulse:
            return kDataPulse;
        case kKindLogic:
            return kDataLogic;
        default:
            return kDataAnalog;
    }
}

// A row value that is a reserved code: every form on measured channels, the 32-bit forms on
// pulse counts and logic words (their 16-bit forms are ordinary numbers there).
bool IsMarkValue(int32_t v, int channelKind) {
    // The conditional operator binds more loosely than the || before it, so both kinds select the
    // 32-bit test.
    return channelKind == kKindPulse || channelKind == kKindLogic ? IsReserved32(v) : IsAnyReservedForm(v);
}

// The value converter with its one division taken apart: which divisor, exponent and limits the
// conversion of a channel hands to ToRatio, and whether it hands over the raw value itself.
class RatioProbe final : public stValue {
public:
    explicit RatioProbe(const ISettingParam* settings) : stValue(settings) {}
    int32_t ToRatio(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                    int32_t min) override {
        // Each call overwrites the recorded arguments, so they describe the whole conversion only
        // when the count is exactly 1. The base version still runs, which lets the surrounding
        // conversion finish as usual.
        ++calls;
        lastDivisor = divisor;
        lastExponent = e;
        lastValue = value;
        lastMax = max;
        lastMin = min;
        return stValue::ToRatio(divisor, e, value, result, max, min);
    }
    int calls = 0;
    double lastDivisor = 0.0;
    int32_t lastExponent = 0, lastValue = 0, lastMax = 0, lastMin = 0;
};

// The usable width of a row: up to the order's end when dummy columns are present, otherwise the
// plain count. Negative values become 0, so a column test against the width fails for every
// column.
int RowColumnsOf(const stDeviceSetting& r) {
    const int n = r.dummyColumns != 0 ? r.dataOrderEnd : r.dataOrderCount;
    return n > 0 ? n : 0;
}

// Read straight from the record (the plans test them for every row); a position that names no
// stored channel gives words no channel has.
CalcChannelWords WordsOf(const stDeviceSetting& r, const stChannelPos& pos) {
    // The record holds a unit count and a vector of units separately, so both bounds are tested
    // before the vector is indexed.
    if (pos.unit < 0 || pos.unit >= r.unitCount || static_cast<size_t>(pos.unit) >= r.units.size())
        return {-1, -1, -1, -1, -1, -1, -1};
    const stUnitSetting& u = r.units[static_cast<size_t>(pos.unit)];
    if (pos.channel < 0 || static_cast<size_t>(pos.channel) >= u.channels.size())
        return {u.type, u.lpKind, -1, -1, -1, -1, -1};
    const stChannelSetting& c = u.channels[static_cast<size_t>(pos.channel)];
    return {u.type, u.lpKind, c.inputType, c.range, c.tempRange, c.scalingFunction, c.tedsFlag};
}

// Compares bit patterns, which is stricter than ==: 0.0 and -0.0 differ here, while two NaNs with
// the same bits are equal. The shortcut in TakeRatio is meant to reproduce the converter's result
// to the last bit.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The plain form of a measured channel's conversion, when the converter does nothing but divide the
// raw value inside its limits: probed at ordinary values, at the limits and just beyond them, and
// compared with the settings' own conversion.
void TakeRatio(const CSettingParam& s, CalcTermPlan& t) {
    // Logic words are used as plain numbers. Pulse channels leave at the next test without a
    // shortcut, so TermValue sends them through the settings' own conversion.
    if (t.channelKind == kKindLogic) {
        t.conversion = CalcTermPlan::Conversion::Identity;
        return;
    }
    if (t.channelKind != kKindAnalog) return;
    const stUnitSetting& unit = s.UnitAt(t.pos.unit);
    // Strain-bridge and charge values are corrected before the conversion.
    if (unit.type == kUnitDcb || unit.type == kUnitCha || unit.type == kUnitNc) return;
    const int flat = s.ToFlatChannel(t.pos.unit, t.pos.channel);
    if (flat < 0) return;
    RatioProbe probe(&s);
    double x = 0.0;
    probe.ToEngineering(flat, 7, x, 1, 0);
    // 7 is an ordinary raw value. One call that received exactly 7 shows that the converter
    // neither changed the value beforehand nor put its result together from several divisions.
    if (probe.calls != 1 || probe.lastValue != 7) return;
    const double divisor = probe.lastDivisor;
    const int32_t e = probe.lastExponent, max = probe.lastMax, min = probe.lastMin;
    if (max < min) return;
    const double scale = PowerOfTen(e);
    // This must stay the same arithmetic, in the same order, as the Ratio branch of TermValue,
    // because the probes below vouch for this expression only.
    auto plain = [&](int32_t v, double& out) {
        if (IsHardReserved(v) || v > max || v < min) return false;
        out = v / divisor / scale;
        return true;
    };
    // The values just outside the limits check that both ways refuse them. At INT32_MAX and
    // INT32_MIN the limit itself is probed again, since adding or subtracting 1 would overflow.
    const int32_t probes[] = {0,
                              1,
                              -1,
                              7,
                              12345,
                              -12345,
                              max,
                              min,
                              max == INT32_MAX ? max : max + 1,
                              min == INT32_MIN ? min : min - 1};
    for (int32_t v : probes) {
        double want = 0.0, got = 0.0;
        const bool converted = s.ConvertLevelValue(t.pos, v, want, 1, 0) != 0;
        if (converted != plain(v, got) || (converted && !SameBits(want, got))) return;
        // A second probe per value shows that divisor, exponent and limits do not depend on the
        // raw value. One difference keeps the term on the settings' own conversion, which is
        // slower but needs no assumption.
        RatioProbe again(&s);
        again.ToEngineering(flat, v, x, 1, 0);
        if (again.calls != 1 || again.lastValue != v || !SameBits(again.lastDivisor, divisor) ||
            again.lastExponent != e || again.lastMax != max || again.lastMin != min)
            return;
    }
    // Set only after every probe has agreed; the early returns above leave the term's conversion
    // as it was.
    t.conversion = CalcTermPlan::Conversion::Ratio;
    t.divisor = divisor;
    t.scale = scale;
    t.max = max;
    t.min = min;
    // True when both limits lie strictly inside the 16-bit reserved codes. The limit test then
    // rejects the codes as well, and the separate mark test can be dropped for each row.
    t.marksOutside = max < kRawOver16 && min > kRawUnder16;
}

// Finds where a term's channel sits in a row. A channel missing from the data order, or placed
// beyond the given width, gets column -1, which TermValue reads as the value 0 and not as a
// failure. With 8 columns, a channel found at column 8 is therefore treated as absent.
void FindColumn(const CSettingParam& s, int columns, CalcTermPlan& t) {
    t.orderKind = OrderKindOf(t.channelKind);
    t.column = t.number < 0 ? -1 : s.FindDataOrderItem(t.orderKind, t.number);
    if (t.column >= columns) t.column = -1;
    t.orderIndex = -1;
    if (t.column < 0) return;
    // The entry behind the column, so a plan can tell that the data order still has it there.
    const stDeviceSetting& r = *s.GetRecord();
    for (int i = 0; i < r.dataOrderEnd && i < kDataOrderSize; ++i) {
        const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
        if (c.kind == t.orderKind && c.number == t.number) {
            t.orderIndex = i;
            return;
        }
    }
}

CalcTermPlan MakeTerm(const CSettingParam& s, int columns, int32_t number, int32_t unit, int32_t channel,
                      double coefficient, int32_t op, bool fast) {
    CalcTermPlan t;
    t.number = number;
    t.pos = stChannelPos{unit, channel};
    t.channelKind = s.GetChannelKindOfPos(t.pos);
    t.coefficient = coefficient;
    // Operator 0 means that the term is not applied. It stands for an unused operand (number -1)
    // as well as for an unknown code, so the evaluation needs no further test of either.
    t.op = number == -1 || !CalcMathOf(op) ? 0 : op;
    FindColumn(s, columns, t);
    if (const stDeviceSetting* r = s.GetRecord()) t.words = WordsOf(*r, t.pos);
    // Probing costs 21 extra conversions when all probes agree, which pays off only for a plan
    // that is run on many rows; the Compute functions pass false.
    if (fast) TakeRatio(s, t);
    return t;
}

// The engineering value of a term for one row; false when the value has none.
inline bool TermValue(const CalcTermPlan& t, const CSettingParam& s, const int32_t* row, double& out) {
    if (t.column < 0 || !row) {
        // A channel outside the data order (or a missing row) reads the value 0.
        out = 0.0;
        if (t.conversion == CalcTermPlan::Conversion::Ratio) return true;
        // The settings' conversion decides what a raw 0 means for this channel. If it refuses, out
        // is put back to 0, so an absent channel does not turn the whole result into no value.
        if (s.ConvertLevelValue(t.pos, 0, out, 1, 0) == 0) out = 0.0;
        return true;
    }
    const int32_t v = row[t.column];
    if (t.conversion == CalcTermPlan::Conversion::Ratio) {
        // Limits inside the reserved codes leave the codes to the limit test.
        if (v > t.max || v < t.min || (!t.marksOutside && IsMarkValue(v, t.channelKind))) return false;
        // The converter's two divisions; one by exactly 1 changes nothing and is left out.
        double x = v;
        // The two divisions are not merged into one by divisor times scale, since the different
        // rounding could change the last bits. With divisor 2 and scale 100, a raw 12345 becomes
        // 6172.5 and then 61.725.
        if (t.divisor != 1.0) x /= t.divisor;
        if (t.scale != 1.0) x /= t.scale;
        out = x;
        return true;
    }
    if (IsMarkValue(v, t.channelKind)) return false;
    if (t.conversion == CalcTermPlan::Conversion::Identity) {
        out = v;
        return true;
    }
    return s.ConvertLevelValue(t.pos, v, out, 1, 0) != 0;
}

// Kind 2 on one row. The running term R starts at 0; each term T gives the result R op T + T's
// constant, then R becomes T. So only the last two terms reach the result: the one before the
// last as R (0 with no operand), the last as T (its constant is the definition's).
int32_t FormulaValue(const CalcPlan& plan, const CSettingParam& s, const int32_t* row, double& engineering) {
    // The plan must hold at least one term, or n - 1 wraps around; BuildCalcPlan puts the first
    // one in for every kind.
    const size_t n = plan.terms.size();
    const CalcTermPlan& t = plan.terms[n - 1];
    double r = 0.0;
    bool fail = false;
    if (n >= 2) fail = !TermValue(plan.terms[n - 2], s, row, r);
    r *= n >= 2 ? plan.terms[n - 2].coefficient : 1.0;
    // Worked example: a running term of 10 with coefficient 2, a last term of 4 with coefficient
    // 0.5 and operator 1, constant 1.5 and power 100 give 20 + 2 + 1.5 = 23.5 and the value 2350.
    // If the last operand is unused, its operator is 0 and the result is 20 + 1.5 = 21.5.
    if (t.op != 0) {
        double a = 0.0;
        // TermValue stands before the || so that it runs even when the running term has already
        // failed.
        fail = !TermValue(t, s, row, a) || fail;
        ApplyOperator(t.op, r, a * t.coefficient);
    }
    r += t.constant;
    // Written even when the function returns kCalcNoValue, so the return value alone tells whether
    // the number counts.
    engineering = r;
    return fail ? kCalcNoValue : ScaledOrNoValue(r * t.power);
}

int32_t ScaledValue(const CalcPlan& plan, const CSettingParam& s, const int32_t* row, double& engineering) {
    double x = 0.0;
    // Leaving here keeps engineering as the caller had it, unlike FormulaValue, which writes it in
    // every case.
    if (!plan.pointsValid || !TermValue(plan.terms.front(), s, row, x)) return kCalcNoValue;
    // The factor is applied before the line, so the definition's measured points are in millivolts
    // for these channels.
    if (plan.milli) x *= 1000.0;
    engineering = plan.gain * x + plan.intercept;
    return ScaledOrNoValue(engineering * plan.power);
}

}  // namespace

// Without a record the width is 0; BuildCalcPlan then gives no term a column.
int CalcRowColumns(const CSettingParam& settings) {
    const stDeviceSetting* r = settings.GetRecord();
    return r ? RowColumnsOf(*r) : 0;
}

// A negative unit or channel marks an operand slot as unused. The texts below test this before
// they name the operand.
bool IsCalcOperandUsed(const stCalcOperand& operand) noexcept {
    return operand.unit >= 0 && operand.channel >= 0;
}

// The number counts within the channel's own kind, so analog 0 and pulse 0 are different channels;
// FindColumn searches by kind and number together. An unused position or an unknown kind gives -1,
// which MakeTerm turns into operator 0.
int CalcChannelNumber(const CSettingParam& s, int32_t unit, int32_t channel) {
    if (unit < 0 || channel < 0) return -1;
    switch (s.GetChannelKindOfPos(stChannelPos{unit, channel})) {
        case kKindAnalog:
            return s.ToFlatChannel(unit, channel);
        case kKindPulse:
            return s.ToFlatPulseNumber(unit, channel);
        case kKindLogic:
            return s.ToFlatLogicNumber(unit, channel);
        default:
            return -1;
    }
}

// The kind comes from the argument and not from the definition, so ComputeFormula and
// ComputeScaled can force theirs; anything but 2 or 3 is stored as 0 and evaluates to nothing. A
// negative column count means the full row width of the settings. Set fast for a plan that will be
// kept.
void BuildCalcPlan(const stCalcChannel& d, const CSettingParam& s, bool fast, CalcPlan& plan, int kind,
                   int columns) {
    plan = CalcPlan{};
    plan.kind = kind == 2 || kind == 3 ? kind : 0;
    plan.columns = CalcRowColumns(s);
    // The argument can only narrow the row: with 10 columns in the settings, 6 gives 6 and 12
    // leaves 10.
    if (columns >= 0 && columns < plan.columns) plan.columns = columns;
    if (const stDeviceSetting* r = s.GetRecord()) {
        // These three words are what IsCalcPlanOfSettings later compares, together with the row
        // width and the words of each channel.
        plan.orderEnd = r->dataOrderEnd;
        plan.orderCount = r->dataOrderCount;
        plan.tempUnit = r->tempUnit;
    }
    // Copies of the definition, kept for IsCalcPlanOfDefinition. A new definition field that
    // affects the value has to be added both here and in that comparison, or a kept plan would go
    // on giving results of the old definition.
    plan.enabled = d.enabled;
    plan.operandA = d.operandA;
    plan.unitA = d.targetUnit;
    plan.channelA = d.targetChannel;
    plan.decimals = d.scaling.decimals;
    plan.coefficientA = d.coefficient;
    plan.constantA = d.constant;
    plan.x1 = d.x1;
    plan.y1 = d.y1;
    plan.x2 = d.x2;
    plan.y2 = d.y2;
    for (const stCalcOperand& o : d.operands)
        plan.operands.push_back({o.unit, o.channel, o.operatorCode, o.coefficient});
    plan.power = DecimalPower(d.scaling.decimals);

    // The first term takes its number straight from the definition, while the operands' numbers
    // are worked out from unit and channel. Its operator is 0 because nothing stands before it.
    plan.terms.push_back(
        MakeTerm(s, plan.columns, d.operandA, d.targetUnit, d.targetChannel, d.coefficient, 0, fast));
    plan.channelKind = plan.terms.front().channelKind;
    if (plan.kind == 2) {
        // Unused operands get a term too, so terms and operands stay in step: operand i is term i
        // + 1.
        for (const stCalcOperand& o : d.operands)
            plan.terms.push_back(MakeTerm(s,
                                          plan.columns,
                                          CalcChannelNumber(s, o.unit, o.channel),
                                          o.unit,
                                          o.channel,
                                          o.coefficient,
                                          o.operatorCode,
                                          fast));
        // The last term carries the constant and the decimal index; the others 0 and index 0.
        for (CalcTermPlan& t : plan.terms) t.power = DecimalPower(0);
        // Has to follow the loop above, which gives all terms the power for index 0, the last one
        // included.
        plan.terms.back().constant = d.constant;
        plan.terms.back().power = plan.power;
    } else if (plan.kind == 3) {
        // A reference into the vector; adding a term while it is in use could move the storage and
        // leave it dangling.
        const CalcTermPlan& a = plan.terms.front();
        // Millivolt ranges of an unscaled channel are taken in millivolts.
        const int32_t range = a.channelKind == kKindAnalog ? s.GetRange(d.operandA) : 0;
        plan.milli = a.channelKind == kKindAnalog &&
                     s.ChannelAt(d.targetUnit, d.targetChannel).scalingFunction == kSwitchOff && range >= 2 &&
                     range <= 10;
        // Equal measured points give no line: no value.
        plan.pointsValid = d.x1 != d.y1;
        if (plan.pointsValid) {
            // x1 and y1 are the two measured points, x2 and y2 the values wanted for them. With x1
            // = 10, y1 = 2, x2 = 110 and y2 = 30 the gain is 80 / 8 = 10 and the intercept 30 - 10
            // * 2 = 10, so a measured 5 gives 60.
            plan.gain = (d.x2 - d.y2) / (d.x1 - d.y1);
            plan.intercept = d.y2 - plan.gain * d.y1;
        }
    }
}

// Tells whether a kept plan still matches its definition. The kind is reduced in the same way as
// in BuildCalcPlan before it is compared. The unit text is not part of the plan, so changing it
// needs no rebuild. A NaN among the numbers compares unequal to itself, and such a plan is rebuilt
// at each check.
bool IsCalcPlanOfDefinition(const CalcPlan& plan, const stCalcChannel& d) {
    if (plan.kind != (d.kind == 2 || d.kind == 3 ? d.kind : 0) || plan.enabled != d.enabled ||
        plan.operandA != d.operandA || plan.unitA != d.targetUnit || plan.channelA != d.targetChannel ||
        plan.decimals != d.scaling.decimals || plan.coefficientA != d.coefficient ||
        plan.constantA != d.constant || plan.x1 != d.x1 || plan.y1 != d.y1 || plan.x2 != d.x2 ||
        plan.y2 != d.y2 || plan.operands.size() != d.operands.size())
        return false;
    for (size_t i = 0; i < d.operands.size(); ++i) {
        const CalcPlan::Operand& p = plan.operands[i];
        const stCalcOperand& o = d.operands[i];
        if (p.unit != o.unit || p.channel != o.channel || p.operatorCode != o.operatorCode ||
            p.coefficient != o.coefficient)
            return false;
    }
    return true;
}

// Tells whether the settings still have what the plan was resolved against. The width is compared
// with the record's own, so a plan narrowed by the columns argument does not match and is good for
// its one call only.
bool IsCalcPlanOfSettings(const CalcPlan& plan, const stDeviceSetting* r) {
    if (!r || r->dataOrderEnd != plan.orderEnd || r->dataOrderCount != plan.orderCount ||
        r->tempUnit != plan.tempUnit || RowColumnsOf(*r) != plan.columns)
        return false;
    for (const CalcTermPlan& t : plan.terms) {
        // A count alone would miss two entries that changed places, so the remembered entry must
        // still name the same channel.
        if (t.orderIndex >= 0) {
            const stDataColumn& c = r->dataOrder[static_cast<size_t>(t.orderIndex)];
            if (c.kind != t.orderKind || c.number != t.number) return false;
        }
        // A changed range, input type or scaling can alter the conversion that the term has fixed,
        // even though its column stays where it is.
        if (!(WordsOf(*r, t.pos) == t.words)) return false;
    }
    return true;
}

// Return 0 leaves the result untouched. Return 1 means that the plan was evaluated, and the value
// may still be kCalcNoValue. Kind 3 ignores the second row and does not write the second fields.
// For kind 2 a null second row is allowed, because TermValue reads its channels as 0.
int EvaluateCalcPlan(const CalcPlan& plan, const CSettingParam& s, const int32_t* row, const int32_t* second,
                     CalcFormulaResult& result) {
    if (plan.enabled == 0 || plan.kind == 0) return 0;
    if (plan.kind == 3) {
        result.value = ScaledValue(plan, s, row, result.engineering);
        return 1;
    }
    result.value = FormulaValue(plan, s, row, result.engineering);
    result.secondValue = FormulaValue(plan, s, second, result.secondEngineering);
    return 1;
}

// Fills the reduced form only for an enabled formula whose needed terms are plain divisions. On
// false, f may already be partly filled and must not be used.
bool MakeCalcFastFormula(const CalcPlan& plan, CalcFastFormula& f) {
    if (plan.kind != 2 || plan.enabled == 0 || plan.terms.empty()) return false;
    auto take = [](const CalcTermPlan& t, CalcFastFormula::Term& out) {
        // The reduced term has no field for a mark test, so the limits alone must reject the
        // reserved codes. A term without a column is refused as well, since the reduced form has
        // no way to say "reads 0".
        if (t.conversion != CalcTermPlan::Conversion::Ratio || t.column < 0 || !t.marksOutside) return false;
        out.column = t.column;
        out.max = t.max;
        out.min = t.min;
        out.divisor = t.divisor;
        out.scale = t.scale;
        out.coefficient = t.coefficient;
        out.divide = t.divisor != 1.0;
        out.rescale = t.scale != 1.0;
        return true;
    };
    f = CalcFastFormula{};
    const size_t n = plan.terms.size();
    const CalcTermPlan& last = plan.terms[n - 1];
    f.hasRunning = n >= 2;
    // Only the last two terms are taken, the same two that FormulaValue reads; an earlier operand
    // with a special conversion does not prevent the reduced form.
    if (f.hasRunning && !take(plan.terms[n - 2], f.running)) return false;
    f.op = last.op;
    // With operator 0 the last term's channel is not read, so its conversion does not matter; its
    // constant and power still count.
    if (f.op != 0 && !take(last, f.last)) return false;
    f.constant = last.constant;
    f.power = last.power;
    return true;
}

// Does not test for a disabled plan or for kind 0, unlike EvaluateCalcPlan: a kind other than 3
// runs as a formula, so the caller checks first.
int32_t EvaluateCalcPlanValue(const CalcPlan& plan, const CSettingParam& s, const int32_t* row) {
    double engineering = 0.0;
    return plan.kind == 3 ? ScaledValue(plan, s, row, engineering) : FormulaValue(plan, s, row, engineering);
}

// Builds a plan for this one call and ignores the definition's kind. Code that works through many
// rows is better served by a kept plan. A disabled definition returns 0 before the build and
// leaves the result as it was.
int ComputeFormula(const stCalcChannel& d, const int32_t* row, const int32_t* second, int columns,
                   const CSettingParam& s, CalcFormulaResult& result) {
    if (d.enabled == 0) return 0;
    CalcPlan plan;
    BuildCalcPlan(d, s, false, plan, 2, columns);
    return EvaluateCalcPlan(plan, s, row, second, result);
}

// Returns 1 for an enabled definition even if the line has no value, for example with equal
// measured points; result is then kCalcNoValue.
int ComputeScaled(const stCalcChannel& d, const int32_t* row, int columns, const CSettingParam& s,
                  int32_t& result) {
    if (d.enabled == 0) return 0;
    CalcPlan plan;
    BuildCalcPlan(d, s, false, plan, 3, columns);
    CalcFormulaResult r;
    EvaluateCalcPlan(plan, s, row, nullptr, r);
    result = r.value;
    return 1;
}

// Chooses by the definition's own kind. For a disabled definition or a kind other than 2 and 3 it
// returns 0 and does not touch result.
int ComputeCalcChannel(const stCalcChannel& d, const int32_t* row, int columns, const CSettingParam& s,
                       int32_t& result) {
    if (d.kind == 2) {
        CalcFormulaResult r;
        if (ComputeFormula(d, row, nullptr, columns, s, r) == 0) return 0;
        result = r.value;
        return 1;
    }
    if (d.kind == 3) return ComputeScaled(d, row, columns, s, result);
    return 0;
}

// ---- texts ----

namespace {

std::wstring OperatorText(int32_t code) {
    // The table's end row carries a code as well, so it is excluded explicitly. A code without a
    // row gives an empty text.
    for (const VocabularyRow& row : CalcOperationTable)
        if (row.code == code && !row.IsTerminator()) return GetText(row.textId);
    return std::wstring();
}

std::wstring ChannelName(const CSettingParam& s, int32_t unit, int32_t channel) {
    return s.FormatPrefixedChannelText(L"CH", unit, channel, 0);
}

}  // namespace

// Names the first channel and, for a formula, the first operand only; further operands do not
// appear. A disabled definition has an empty label, where FormatCalcFormulaText shows a text.
std::wstring BuildCalcLabel(const stCalcChannel& d, const CSettingParam& s) {
    if (d.enabled == 0) return std::wstring();
    const std::wstring nameA = ChannelName(s, d.targetUnit, d.targetChannel);
    if (d.kind == 3 || d.operands.empty() || !IsCalcOperandUsed(d.operands.front())) return nameA;
    const stCalcOperand& b = d.operands.front();
    return nameA + L" " + OperatorText(b.operatorCode) + L" " + ChannelName(s, b.unit, b.channel);
}

std::wstring FormatCalcFormulaText(const stCalcChannel& d, const CSettingParam* s) {
    if (!s) return std::wstring();
    if (d.enabled == 0) return GetText(1822);
    const std::wstring nameA = ChannelName(*s, d.targetUnit, d.targetChannel);
    if (d.kind == 3) return nameA;
    // The format prints the minus itself, so only the plus is added by hand: 2.5 becomes "+2.5"
    // and -2.5 becomes "-2.5".
    const std::wstring constant = FormatW(L"%ls%0.1f", d.constant >= 0.0 ? L"+" : L"", d.constant);
    if (!d.operands.empty() && IsCalcOperandUsed(d.operands.front())) {
        const stCalcOperand& b = d.operands.front();
        // The temporary strings behind the c_str() calls live until the end of this full
        // expression, so the pointers must not be stored for later use. With coefficients 2 and
        // 0.5 and constant 1.5, the text reads (2.0*first)operator(0.5*second)+1.5.
        return FormatW(L"(%.1f*%ls)%ls(%.1f*%ls)%ls",
                       d.coefficient,
                       nameA.c_str(),
                       OperatorText(b.operatorCode).c_str(),
                       b.coefficient,
                       ChannelName(*s, b.unit, b.channel).c_str(),
                       constant.c_str());
    }
    return FormatW(L"(%.1f*%ls)%ls", d.coefficient, nameA.c_str(), constant.c_str());
}

void FormatCalcValueAndUnit(const stCalcChannel& d, int32_t value, const CSettingParam* s,
                            std::wstring& unitText, std::wstring& valueText) {
    stValue conv(s);
    // Emptied first so that nothing of the caller's earlier text is left in it.
    valueText.clear();
    conv.FormatIntValue(1, d.scaling.decimals, value, valueText, kLevelLimit, -kLevelLimit);
    unitText = d.scaling.unitText;
}

// ---- lists ----

const stCalcChannel& SharedEmptyCalcChannel() {
    static const stCalcChannel empty;
    return empty;
}

// The reference into the list holds only until the list is assigned anew. No lock is taken here,
// so a caller sharing the list with a writer has to hold CalcListLock itself.
const stCalcChannel& GetCalcChannelAt(const std::vector<stCalcChannel>& list, int index) {
    // The second empty definition, for indexes outside a list.
    static const stCalcChannel outside;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return outside;
    return list[static_cast<size_t>(index)];
}

// Index -1 counts as disabled even without settings; any other index without settings counts as
// enabled. An index outside the list answers with the empty definition's flag.
int IsCalcChannelEnabled(int index, const CSettingParam* settings) {
    if (index == -1) return 0;
    if (!settings) return 1;
    return GetCalcChannelAt(settings->calcChannels, index).enabled;
}

namespace {
// One counter for all lists, so a change to one list also looks like a change to the others; that
// costs a needless check but misses nothing.
std::atomic<uint64_t> g_generation{0};
}  // namespace

uint64_t CalcChannelGeneration() noexcept {
    // Pairs with the increments below: whoever reads a new number also sees the list writes made
    // before it. Reading the list itself still needs the lock, since the next change may already
    // be running.
    return g_generation.load(std::memory_order_acquire);
}

// Return 0 does not mean that nothing changed: an empty source empties the list, raises the
// counter and returns 0. Only assigning a list to itself leaves both alone. The lock is taken
// inside, and since std::mutex is not recursive, the caller must not hold it.
int AssignCalcChannelList(std::vector<stCalcChannel>& list, const std::vector<stCalcChannel>& source) {
    if (&list == &source) return 0;
    {
        std::lock_guard<std::mutex> hold(CalcListLock());
        list = source;
        // Raised after the copy and still under the lock, so the new number is not visible before
        // the new content is complete.
        g_generation.fetch_add(1, std::memory_order_acq_rel);
    }
    return list.empty() ? 0 : 1;
}

bool StoreCalcChannelLocked(std::vector<stCalcChannel>& list, int index, const stCalcChannel& definition) {
    std::lock_guard<std::mutex> hold(CalcListLock());
    // Tested under the lock, because another thread could otherwise shorten the list between the
    // test and the write. A refused index leaves the counter as it is.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    list[static_cast<size_t>(index)] = definition;
    g_generation.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

}  // namespace kx
