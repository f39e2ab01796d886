// Value texts to raw values over a small logger of many input kinds: any text reads without a
// fault, a value's text reads back to a raw value that shows the same text, and a frame of value
// texts shows what the converter shows.
#include <cmath>

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "core/values/ValueTextFrame.h"
#include "core/values/tests/FakeSettingParam.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

constexpr int kChannels = 23;  // flat analog channels of the layout below
constexpr int kPulseChannels = 4;

// The converter tests' logger: DC ranges, RMS, RH, UV, CO2, TEMP, LUX, scaling, AC power,
// IEPE/MIC, strain; then a pulse unit.
kx::test::FakeSettingParam& Settings() {
    static kx::test::FakeSettingParam s = [] {
        kx::test::FakeSettingParam f;
        f.AddUnit(1, 15);
        f.Ch(1).range = 2;
        f.Ch(2).range = 10;
        f.Ch(3).inputType = 4;
        f.Ch(3).range = 24;
        f.Ch(4).inputType = 10;
        f.Ch(5).inputType = 32;
        f.Ch(6).inputType = 33;
        f.Ch(7).inputType = 36;
        f.Ch(8).inputType = 9;
        f.Ch(8).tempRange = 145;
        f.Ch(9).inputType = 28;
        f.Ch(10).inputType = 34;
        f.Ch(10).range = 131;
        f.Ch(12).inputType = 35;
        f.Ch(13).inputType = 1;
        f.Ch(14).scalingFunction = 2;
        f.Ch(14).scaling = {0, 20000, 0, 1000, 4, L"k g", 1};
        f.AddUnit(19, 4, 37, 135);
        f.Ch(18).inputType = 38;
        f.Ch(18).range = 0;
        f.Ch(15).outputValue = 1;
        f.AddUnit(7, 2, 18, 81);
        f.Ch(20).inputType = 22;
        f.Ch(20).range = 95;
        f.AddUnit(8, 2, 16, 44);
        f.Ch(22).inputType = 15;
        f.Ch(21).tedsFlag = 1;
        f.AddUnit(4, kPulseChannels);
        return f;
    }();
    return s;
}

void ReadAnyText(stValue& v, int ch, int32_t scaled, const std::wstring& text) {
    std::wstring t = text;
    int32_t raw = 0;
    KX_FUZZ_CHECK(v.TextToRaw(ch, t, raw, scaled) == 1);
    t = text;
    v.ParseValueText(ch, t, raw, scaled);
    t = text;
    v.ParseRangeText(ch, t, raw);
    t = text;
    v.ParseScaledToRaw(ch, t, raw, scaled, scaled);
    t = text;
    v.ParsePulseText(ch % (kPulseChannels + 1), t, raw, scaled);

    int32_t e = ch % 6 - 1;
    t = text;
    ParseFixedText(t, e, raw, scaled);
    KX_FUZZ_CHECK(e >= 0 && e <= 4);
    ParseDigitsIgnoringMark(text, raw);
    ParseNumberDigits(text, e);
    double d = 0;
    ParseAtExponent(text, d, ch % 6);
    t = text;
    KeepDigitsOnly(t);
    for (wchar_t c : t) KX_FUZZ_CHECK(c >= L'0' && c <= L'9');

    const std::string narrow = kx::WideToUtf8(text);
    int32_t mantissa = 0;
    ParseDigitText(mantissa, e, narrow.data(), narrow.size());
    KX_FUZZ_CHECK(mantissa == 0 || (mantissa >= 10000 && mantissa <= 100000) ||
                  (mantissa <= -10000 && mantissa >= -100000));
}

double Shown(std::wstring text) {
    kx::ReplaceChar(text, L',', L'.');
    return kx::ReadReal(text);
}

// A value shown as a number reads back to a raw value shown by (nearly) the same text. Value texts
// read with truncation ("136.17" may come back as 13616 of 0.01), so the value read back may lie
// one raw step and one step of the text's last digit below; the sign of a zero may go ("-0.00").
void RoundTrip(stValue& v, int ch, int32_t scaled, int32_t raw) {
    std::wstring text;
    if (v.FormatChannelValue(ch, raw, text, scaled, 0) != 1) return;
    // Mark texts read through one fixed table ("BURNOUT" is the 16-bit mark), whatever the channel.
    if (text.find_first_of(L"0123456789") == std::wstring::npos) return;
    std::wstring parsed = text;
    int32_t back = 0;
    v.TextToRaw(ch, parsed, back, scaled);
    std::wstring again;
    v.FormatChannelValue(ch, back, again, scaled, 0);
    if (again == text) return;
    std::wstring next;
    const int32_t neighbour = raw == INT32_MAX ? raw - 1 : raw + 1;
    v.FormatChannelValue(ch, neighbour, next, scaled, 0);
    const size_t mark = text.find_first_of(L".,");
    double digitStep = 1.0;
    for (size_t i = mark == std::wstring::npos ? text.size() : mark + 1; i < text.size(); ++i)
        digitStep /= 10;
    const double rawStep = std::fabs(Shown(next) - Shown(text));
    const bool near = std::fabs(Shown(again) - Shown(text)) <= (rawStep + 2 * digitStep) * 1.000001;
    if (!near) {
        std::fprintf(stderr,
                     "ch %d scaled %d raw %d -> \"%ls\" -> raw %d -> \"%ls\"\n",
                     ch,
                     scaled,
                     raw,
                     text.c_str(),
                     back,
                     again.c_str());
    }
    KX_FUZZ_CHECK(near);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t select = in.Byte();
    const uint8_t flags = in.Byte();
    const int ch = select % (kChannels + 1);  // the last one names no channel
    const int32_t scaled = flags & 1;
    kx::ThreadDecimalMark mark((flags & 2) ? kx::kDecimalMarkComma : kx::kDecimalMarkPeriod);
    stValue plain(&Settings());
    stValueFac fac(&Settings());
    stValue& v = (flags & 4) ? static_cast<stValue&>(fac) : plain;
    const int32_t raw = in.Number<int32_t>();
    RoundTrip(v, ch, scaled, raw);
    // A frame's text of the value is the converter's.
    {
        kx::CValueTextFrame frame(&Settings());
        frame.Resolve(kChannels, scaled, 0);
        std::wstring want, got;
        const int32_t wantResult = plain.FormatChannelValue(ch, raw, want, scaled, 0);
        KX_FUZZ_CHECK(frame.Format(ch, raw, got) == wantResult && got == want);
    }
    ReadAnyText(v, ch, scaled, kx::test::WideOf(in.Rest()));
    return 0;
}
