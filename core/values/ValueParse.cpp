// Value texts to raw digits of a channel.
#include <atomic>

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"

using namespace kx;

namespace {
// Null until SetLeadByteTest stores a test. KeepDigitsOnly loads it once per call, so a change
// from another thread cannot switch tests halfway through a text.
std::atomic<LeadByteTest> g_leadByteTest{nullptr};

// Steps shared by the fixed-point parsers: blanks removed and the decimal
// mark read as the setting says (in the caller's text), the exponent taken
// from the text when asked, limited to 0..4; the text's number.
double ReadFixedText(std::wstring& text, int32_t& e, int32_t exponentFromText) {
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    // For values other than 1 the caller's e is kept, so e must be set before the call.
    if (exponentFromText == 1) DecimalExponentOfText(text, e);
    // Runs after the text's exponent is taken, so both sources are limited: 6 becomes 4 and -1
    // becomes 0, and the caller sees the limited e.
    e = e < 0 ? 0 : (e > 4 ? 4 : e);
    return ReadReal(text);
}
}  // namespace

// Passing null turns the pair handling in KeepDigitsOnly off again.
void kx::SetLeadByteTest(LeadByteTest test) noexcept {
    g_leadByteTest.store(test);
}

// Returns 1 with raw set when the text holds a mark. On 0 raw is untouched, but the text has
// already lost its blanks, and the callers go on with that edited text.
int32_t ParseMarkText(std::wstring& text, int32_t& raw) {
    RemoveBlanks(text);
    TrimTrailingSpace(text);
    struct Mark {
        const wchar_t* sub;
        int32_t raw;
    };
    static constexpr Mark kMarks[] = {
        {L"BURNOUT", kRawBurnout16},
        {L"+++++", kRawOver},
        {L"-----", kRawUnder},
        {L"*****", kRawNoValue},
        {L"ERROR", kRawNoValue},
    };
    for (const Mark& m : kMarks) {
        // A mark counts anywhere in the text and the first table entry found wins. The search is
        // case-sensitive, and a sign mark needs five signs in a row, so "-5" goes on as a number.
        if (text.find(m.sub) != std::wstring::npos) {
            raw = m.raw;
            return 1;
        }
    }
    return 0;
}

// The order decides: an unconnected channel gets its code without the text being read, marks come
// before numbers, and a channel with scaling on never reaches the input-type switch of
// ValueTextToRaw.
int32_t stValue::TextToRaw(int ch, std::wstring& text, int32_t& raw, int32_t scaled) {
    const ChannelView v = View(ch);
    if (v.unitType == kUnitNc) {
        raw = kRawNoValue16;
        return 1;
    }
    if (ParseMarkText(text, raw)) return 1;
    if (v.channel->scalingFunction == kSwitchOn) return ParseScaledToRaw(ch, text, raw, 0, scaled);
    return ValueTextToRaw(ch, v, text, raw, scaled);
}

// Skips the scaling switch that TextToRaw checks. A strain sensor can still reach ParseScaledToRaw
// through ParseStrainText.
int32_t stValue::ParseValueText(int ch, std::wstring& text, int32_t& raw, int32_t scaled) {
    return ValueTextToRaw(ch, View(ch), text, raw, scaled);
}

int32_t stValue::ValueTextToRaw(int ch, const ChannelView& v, std::wstring& text, int32_t& raw,
                                int32_t scaled) {
    if (v.unitType == kUnitNc) {
        raw = kRawNoValue16;
        return 1;
    }
    // Has to precede the switch, because the cases hand the text straight to ReadReal.
    CommaToPointIfSet(text);
    // TextToRaw has checked for marks already, but ParseValueText comes in without that check.
    if (ParseMarkText(text, raw)) return 1;
    switch (v.inputType) {
        case kInpRms: {
            const RangeInfo& r = GetRangeInfo(v.range);
            raw = DigitsAt(
                r.unit + r.prefixExp, ReadReal(text), RmsRangeFactor(v.unitType, v.inputType, v.range));
            return 1;
        }
        case kInpTemp:
        case kInpDew: {
            // The digits follow the conversion range, which need not equal v.range.
            const int32_t t = ConversionTempRange(ch, v);
            raw = DigitsAt(GetRangeInfo(t).unit, ReadReal(text), TempRangeFactor(t));
            return 1;
        }
        case kInpRh: {
            const int32_t model = ModelId();
            if (model == kModelArvex || model == kModelDulvo || model == kModelHovra)
                return RangeTextToRaw(v, text, raw);
            RemoveBlanks(text);
            CommaToPointIfSet(text);
            // Two raw steps per hundredth: 45.5 gives 100 * 45.5 * 2 = 9100.
            const double m = 100.0 * ReadReal(text) * 2.0;
            raw = TruncToInt32(scaled == 1 ? ScaleToGrid(m, 1.0, 0.0) : m);
            return 1;
        }
        case kInpStrainG:
        case kInpStrainS:
            return ParseStrainText(ch, text, raw, scaled);
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
            return ParseToRaw(ch, text, raw, scaled);
        case kInpATemp:
            raw = TruncToInt32(100.0 * ReadReal(text) * TempRangeFactor(144));
            return 1;
        case kInpUv:
        case kInpAuv:
            // Worked through, 1.5 gives 150 * 20 / 3 = 1000.
            raw = TruncToInt32(100.0 * ReadReal(text) * 20.0 / 3.0);
            return 1;
        case kInpLux:
            raw = RangeDigits(v, ReadReal(text));
            return 1;
        case kInpALux: {
            // The range comes from the channel two places before when that one is a kInpLux input,
            // otherwise 132 is used. The factor is looked up with that channel's input type but
            // this channel's unit type.
            const ChannelView v2 = View(ch - 2);
            const int32_t r = v2.inputType == kInpLux ? v2.range : 132;
            raw = DigitsAt(GetRangeInfo(r).unit, ReadReal(text), RangeFactor(v.unitType, v2.inputType, r));
            return 1;
        }
        case kInpCo2:
            raw = DigitsAt(GetRangeInfo(141).unit, ReadReal(text), RangeFactor(v.unitType, v.inputType, 141));
            return 1;
        case kInpPow:
        case kInpAPow: {
            const int32_t p = PowerRange(ch);
            raw = DigitsAt(GetRangeInfo(p).unit, ReadReal(text), RangeFactor(v.unitType, v.inputType, p));
            return 1;
        }
        default:
            return RangeTextToRaw(v, text, raw);
    }
}

// Runs no mark, blank or comma step of its own, so a text that needs them must be prepared by the
// caller.
int32_t stValue::ParseRangeText(int ch, std::wstring& text, int32_t& raw) {
    return RangeTextToRaw(View(ch), text, raw);
}

int32_t stValue::RangeTextToRaw(const ChannelView& v, std::wstring& text, int32_t& raw) {
    const RangeInfo& r = GetRangeInfo(v.range);
    raw = DigitsAt(r.unit + r.prefixExp, ReadReal(text), RangeFactor(v.unitType, v.inputType, v.range));
    return 1;
}

int32_t stValue::ParseStrainText(int ch, std::wstring& text, int32_t& raw, int32_t scaled) {
    const ChannelView v = View(ch);
    raw = RangeDigits(v, ReadReal(text));
    // For a strain sensor whose flag is 0 the digits just computed are overwritten by the scaled
    // reading of the same text. In the other cases they are the result.
    if (v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0)
        return ParseScaledToRaw(ch, text, raw, 0, scaled);
    return 1;
}

// The unnamed last parameter is ignored, so scaled and unscaled calls give the same digits.
int32_t stValue::ParseToRaw(int ch, std::wstring& text, int32_t& raw, int32_t) {
    raw = RangeDigits(View(ch), ReadReal(text));
    return 1;
}

int32_t stValue::ParseScaledToRaw(int ch, std::wstring& text, int32_t& raw, int32_t exponentFromText,
                                  int32_t scaled) {
    return ScaledTextToRaw(ch, text, raw, exponentFromText, scaled, 1.0);
}

int32_t stValue::ScaledTextToRaw(int ch, std::wstring& text, int32_t& raw, int32_t exponentFromText,
                                 int32_t scaled, double stepRatio) {
    if (ParseMarkText(text, raw)) return 1;
    const ChannelView v = View(ch);
    int32_t e = v.channel->scaling.decimals;
    // Limits e to 0..4 before ShownGainOffset may replace it. In the other order the limit would
    // also cut the sensor's exponent.
    const double x = ReadFixedText(text, e, exponentFromText);
    // The gain is only used scaled; the strain-sensor exponent also unscaled.
    double gain = 1.0, offset = 0.0;
    ShownGainOffset(ch, v, stepRatio, gain, offset, e);
    raw = scaled == 1 ? TruncToInt32(ShownToGrid(PowerOfTen(e) * x, gain, offset)) : DigitsAt(e, x);
    return 1;
}

int32_t stValue::ParsePulseText(int pulseCh, std::wstring& text, int32_t& count, int32_t scaled) {
    CommaToPointIfSet(text);
    int32_t n = ReadInt(text);
    const stChannelSetting& c = PulseChannel(pulseCh);
    if (ModelId() == kModelHovra) {
        if (scaled == 1 && c.pulseScalingFunction == kSwitchOn) n = DivideByRatio(pulseCh, n);
        // The limit is applied after the ratio is undone and before the division by 60, so a
        // scaled revolution count ends at 16777216 / 60 = 279620. Only the upper side is limited.
        if (n > 16777216) n = 16777216;
        count = (scaled == 1 && c.pulseFunction == kPulseRevolution) ? n / 60 : n;
        return 1;
    }
    if (scaled == 1 && c.pulseScalingFunction == kSwitchOn) n = DivideByRatio(pulseCh, n);
    count = n;
    return 1;
}

// e is both input and output: the caller's value is used unless exponentFromText is 1, and it
// comes back limited to 0..4.
int32_t ParseFixedText(std::wstring& text, int32_t& e, int32_t& raw, int32_t exponentFromText) {
    // Read first: the reading sets e (argument order is not sequenced).
    const double x = ReadFixedText(text, e, exponentFromText);
    raw = DigitsAt(e, x);
    return 1;
}

// Works on its own copy of the text. One mark is taken out, a point before a comma, so "12.34"
// gives 1234.
int32_t ParseDigitsIgnoringMark(std::wstring text, int32_t& n) {
    size_t mark = text.find(L'.');
    if (mark == std::wstring::npos) mark = text.find(L',');
    if (mark != std::wstring::npos) text.erase(mark, 1);
    n = ReadInt(text);
    return 1;
}

// Sets e to 4 less the digits after the mark: "1.25" gives 2, "12" and "12." give 4, and five
// decimals give -1, as nothing limits e at 0.
int32_t ParseNumberDigits(std::wstring text, int32_t& e) {
    CommaToPointIfSet(text);
    const size_t mark = text.find(L'.');
    if (mark == std::wstring::npos) {
        e = 4;
    } else {
        const size_t after = text.size() - mark - 1;
        // Tails above 1000 digits share the result for 1000, 4 - 1000 = -996, which keeps the cast
        // within int32_t.
        e = after > 1000 ? -996 : 4 - static_cast<int32_t>(after);
    }
    return 1;
}

// Returns 0 only for an empty text. A text without digits returns 1 and may end up empty; signs
// and marks go too, so "-1.5" becomes "15" when no lead test matches.
int32_t KeepDigitsOnly(std::wstring& text) {
    if (text.empty()) return 0;
    const LeadByteTest lead = g_leadByteTest.load();
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Only the low eight bits are tested. A lead and its follower are copied as a pair, so the
        // follower is not judged as a digit; a lead at the very end is copied alone.
        if (lead && lead(static_cast<unsigned char>(c & 0xFF))) {
            out.push_back(c);
            if (i + 1 < text.size()) out.push_back(text[++i]);
            continue;
        }
        if (c >= L'0' && c <= L'9') out.push_back(c);
    }
    text.swap(out);
    return 1;
}
