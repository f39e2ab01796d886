// "$Measure" with "$$Span", "$$Scale" (and its "$$$Pulse") and "$$Calculation".
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendInt;
using kx::AppendText;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

// Pulse function of the counters, whose span is shown as their full count.
constexpr int32_t kPulseCount = 26;

// Position is tested before row.ch is read, so a row whose unit or channel is negative is rejected
// without touching its channel. The analog writers below all skip on this test, so a channel that
// is missing from one section is missing from the others too.
bool InUse(const stHeaderChannelRow& row) {
    return row.pos.unit >= 0 && row.pos.channel >= 0 && kx::IsActiveInput(row.ch->inputType);
}

// Pass first for a value that directly follows the line's key; the others go through CommaInt.
void AppendSigned(kx::CHeaderLine& line, int64_t value, int width, bool first = false) {
    if (first) {
        line.Int(value, width, kx::kFmtPlus);
    } else {
        line.CommaInt(value, width, kx::kFmtPlus);
    }
}

// Null stands both for no entry and for an entry whose enabled is anything but 1, so callers need
// just one pointer test.
const stCalcChannel* EnabledCalc(const CSettingParam& s, const stChannelPos& pos) {
    const stCalcChannel* calc = s.FindCalcEntryByKey(pos.unit, pos.channel);
    return (calc != nullptr && calc->enabled == 1) ? calc : nullptr;
}

// A "$$Scale" line after its key.
void AppendScaleTail(kx::CHeaderLine& line, int32_t function, const stScaleSpan& scaling) {
    // The order of the values is fixed: switch word, input low and high, scale low and high,
    // decimals, unit text. The unit text goes through Quoted because it is free text from the
    // settings.
    AppendText(line, TextByIndex(OffOnTable, function), 3);
    AppendSigned(line, scaling.inputLow, 7);
    AppendSigned(line, scaling.inputHigh, 7);
    AppendSigned(line, scaling.scaleLow, 7);
    AppendSigned(line, scaling.scaleHigh, 7);
    AppendSigned(line, scaling.decimals, 3);
    line += L", ";
    line.Quoted(scaling.unitText);
}

// What a channel's "$$Scale" line after its key is made of.
struct ScaleTailKey {
    int32_t function = 0;
    const stScaleSpan* scaling = nullptr;
    // Compares the scalings themselves, not their addresses, so two channels with equal settings
    // match. Both pointers must be set when keys are compared.
    bool operator==(const ScaleTailKey& other) const {
        return function == other.function && *scaling == *other.scaling;
    }
};

}  // namespace

// ---- "$Measure" ----

bool CFileHeaderEx::WriteMeasureLines(bool calculation) {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Measure");
    WriteSpanSection();
    WriteScaleSection();
    if (calculation) WriteCalculationSection();
    return true;
}

// Chooses by model id. The range test leans on the order of the model constants: a model numbered
// outside Arvex to Fenzu gets no calculation section, and one added inside gets it unless it is
// excluded here.
bool CFileHeaderEx::WriteMeasureSection() {
    const int model = ModelIdOfSettings();
    const bool calculation = model >= kx::kModelArvex && model <= kx::kModelFenzu &&
                             model != kx::kModelHovra && model != kx::kModelIstel &&
                             model != kx::kModelJorvan;
    return WriteMeasureLines(calculation);
}

// The answer is fixed for this class, so the model id in the settings is not consulted.
bool CFileHeaderExArvex::WriteMeasureSection() {
    return WriteMeasureLines(true);
}

bool CFileHeaderExKelmar::WriteMeasureSection() {
    return WriteMeasureLines(true);
}

bool CFileHeaderExHovra::WriteMeasureSection() {
    return WriteMeasureLines(false);
}

// ---- "$$Span" ----

bool CFileHeaderEx::WriteSpanSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Span");
    WriteChannelSpanLines();
    WritePulseSpanLines();
    return true;
}

bool CFileHeaderExIstel::WriteSpanSection() {
    return CFileHeaderEx::WriteSpanSection();
}

// Writes the spans just as they are stored, with neither the strain conversion nor the calculation
// override of WriteChannelSpanLines. It has no null test of its own: callers must have checked
// m_settings.
void CFileHeaderEx::WriteSimpleSpanLines() {
    RowScope scope(*this);
    const int count = Record().channelCount;
    kx::CSignedSets spans;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (!InUse(row)) continue;
        const stChannelSetting& ch = *row.ch;
        kx::CHeaderLine& line = KeyLine(row);
        // Index 0 of a span holds the upper end and index 1 the lower, while the line wants the
        // lower first, hence the swapped indexes.
        spans.Append(line, {ch.span[1], ch.span[0], ch.tempSpan[1], ch.tempSpan[0]}, 4, 7, false);
        FlushLine();
    }
}

bool CFileHeaderEx::WriteChannelSpanLines() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const int count = Record().channelCount;
    ScalingCalc scaling(m_settings);
    kx::CSignedSets spans;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (!InUse(row)) continue;
        const stChannelSetting& ch = *row.ch;
        int32_t upper = ch.span[0], lower = ch.span[1];
        // Only strain inputs of bridge units convert their span. The line holds
        // it before the conversion, which the reader applies again.
        if (row.unit->type == kx::kUnitDcb && ch.inputType == kx::kInpStrainS &&
            scaling.IsStrainsChannel(flat)) {
            upper = scaling.Unapply(flat, upper);
            lower = scaling.Unapply(flat, lower);
        }
        // This comes after the strain step on purpose: an enabled calculation replaces both ends,
        // whatever they were. With scaleLow -50 and scaleHigh 150 the line shows -50 and 150,
        // while the temperature span stays the channel's own.
        if (const stCalcChannel* calc = EnabledCalc(*m_settings, row.pos)) {
            upper = calc->scaling.scaleHigh;
            lower = calc->scaling.scaleLow;
        }
        kx::CHeaderLine& line = KeyLine(row);
        spans.Append(line, {lower, upper, ch.tempSpan[1], ch.tempSpan[0]}, 4, 7, false);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WritePulseSpanLines() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const stChannelSetting& ch = *PulseRow(n).ch;
        // A skipped pulse still uses up its number: n is the flat pulse index that PulseRow and
        // WritePulseSpanLine share, not a count of lines written.
        if (ch.pulseFunction <= kx::kPulseOff) continue;
        WritePulseSpanLine(n, ch.pulseSpan[1], ch.pulseSpan[0]);
    }
    return true;
}

// Takes the lower end first, so callers pass pulseSpan[1] before pulseSpan[0]. It does not check
// the pulse function; that is left to the caller.
void CFileHeaderEx::WritePulseSpanLine(int flatPulse, int64_t lower, int64_t upper) {
    RowScope scope(*this);
    kx::CHeaderLine& line = KeyLine(PulseRow(flatPulse));
    AppendSigned(line, lower, 9, true);
    AppendSigned(line, upper, 9);
    FlushLine();
}

bool CFileHeaderExIstel::WritePulseSpanLines() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const stChannelSetting& ch = *PulseRow(n).ch;
        if (ch.pulseFunction <= kx::kPulseOff) continue;
        // For a counter the stored pulseSpan is ignored and the line always runs from 0 to
        // 20000000. With its sign the upper end has nine characters, the width WritePulseSpanLine
        // asks for.
        if (ch.pulseFunction == kPulseCount)
            WritePulseSpanLine(n, 0, 20000000);
        else
            WritePulseSpanLine(n, ch.pulseSpan[1], ch.pulseSpan[0]);
    }
    return true;
}

bool CFileHeaderEx::WriteRatioSpanSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Span");
    WriteSimpleSpanLines();
    // A scaled channel shows its span as the pulse count before scaling. Only a scaling that is on
    // divides: the reader multiplies back only then, and an unused ratio would grow the span at
    // every rewrite.
    stValue value(m_settings);
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const stChannelSetting& ch = *PulseRow(n).ch;
        if (ch.pulseFunction <= kx::kPulseOff) continue;
        if (ch.pulseScalingFunction != kx::kSwitchOn) {
            WritePulseSpanLine(n, ch.pulseSpan[1], ch.pulseSpan[0]);
            continue;
        }
        // Both ends are divided by the ratio of the same pulse n. With a ratio of 10, a stored
        // span of 0 to 5000 is written as 0 and 500.
        WritePulseSpanLine(
            n, value.DivideByRatio(n, ch.pulseSpan[1]), value.DivideByRatio(n, ch.pulseSpan[0]));
    }
    return true;
}

bool CFileHeaderExArvex::WriteSpanSection() {
    return WriteRatioSpanSection();
}

bool CFileHeaderExHovra::WriteSpanSection() {
    return WriteRatioSpanSection();
}

bool CFileHeaderExBortz::WriteSpanSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Span");
    WriteSimpleSpanLines();
    const int count = Record().pulseChannelCount;
    // The pulse heading depends on there being pulse channels, not on one being switched on: with
    // none it is left out, with all of them off it stands alone.
    if (count == 0) return true;
    WriteLine(L"$$$Pulse");
    for (int n = 0; n < count; ++n) {
        const stHeaderChannelRow& row = PulseRow(n);
        if (row.ch->pulseFunction <= kx::kPulseOff) continue;
        // Looked up by unit and channel, not by the flat number n. The pair holds the upper end
        // first, so it is swapped in the call below.
        const kx::LimitPair span = m_settings->GetPulseSpanAt(row.pos.unit, row.pos.channel);
        WritePulseSpanLine(n, span.second, span.first);
    }
    return true;
}

// ---- "$$Scale" ----

void CFileHeaderEx::CWriteHeaderMeasScale::Format(int flat, kx::CHeaderLine& line) const {
    const stHeaderChannelRow& row = Row(flat);
    const stChannelSetting& ch = *row.ch;
    // A copy, so the values replaced below change this line and not the channel's stored scaling.
    stScaleSpan scaling = ch.scaling;
    if (const stCalcChannel* calc = EnabledCalc(m_settings, row.pos);
        calc != nullptr && kx::IsActiveInput(ch.inputType)) {
        // A calculated channel shows its own decimals and unit; the channel is
        // scaled from then on.
        m_settings.SetScalingFunction(row.pos.unit, row.pos.channel, 2);
        // An identity scaling, 0 to 1 onto 0 to 1: the calculation's own scale ends are shown in
        // the span line, not here.
        scaling.inputLow = 0;
        scaling.inputHigh = 1;
        scaling.scaleLow = 0;
        scaling.scaleHigh = 1;
        scaling.decimals = calc->scaling.decimals;
        scaling.unitText = calc->scaling.unitText;
    }
    line.Ascii(row.keyLine);
    // The function is read from ch only now, after SetScalingFunction. Reading it into a local at
    // the top would miss a change made by that call.
    AppendScaleTail(line, ch.scalingFunction, scaling);
}

void CFileHeaderEx::CWriteHeaderMeasScaleCha::Format(int flat, kx::CHeaderLine& line) const {
    CWriteHeaderMeasScale::Format(flat, line);
    line += L", ";
    // The extra word comes from the channel's own scaling, even where a calculation replaced the
    // rest of the line.
    line += TextByCode(VibrationKindTable, Row(flat).ch->scaling.flag);
}

void CFileHeaderEx::CWriteHeaderMeasScalePulse::Format(int flatPulse, kx::CHeaderLine& line) const {
    const stHeaderChannelRow* row = nullptr;
    // The prepared rows are used when they cover this pulse. The sign is tested before the cast,
    // since a negative number would turn into a huge index.
    if (m_rows != nullptr && flatPulse >= 0 && static_cast<size_t>(flatPulse) < m_rows->pulse.size()) {
        row = &m_rows->pulse[static_cast<size_t>(flatPulse)];
    } else {
        // Without a prepared row, one is put together in the scratch members. They are shared by
        // all calls on this object, so the next such call overwrites them.
        m_scratch.pos = m_settings.ToPulseUnitChannel(flatPulse);
        m_scratch.ch = &m_settings.ChannelAt(m_scratch.pos.unit, m_scratch.pos.channel);
        m_scratch.key = m_settings.PulseKeyName(flatPulse);
        m_scratchKeyLine = kx::HeaderKeyBytes(m_scratch.key, kx::SystemAnsiCodec());
        m_scratch.keyLine = m_scratchKeyLine;
        row = &m_scratch;
    }
    const stChannelSetting& ch = *row->ch;
    line.Ascii(row->keyLine);
    AppendText(line, TextByIndex(OffOnTable, ch.pulseScalingFunction), 3);
    // Both low ends are written as a fixed +1. With inputHigh 10 and scaleHigh 25 the four numbers
    // read +1, +10, +1, +25.
    line += L", +1, ";
    AppendInt(line, ch.pulseScaling.inputHigh, 0, kx::kFmtPlus);
    line += L", +1, ";
    AppendInt(line, ch.pulseScaling.scaleHigh, 0, kx::kFmtPlus);
    line += L", ";
    line.Quoted(ch.pulseScaling.unitText);
}

bool CFileHeaderEx::WriteScaleSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Scale");
    WriteChannelScaleLine();
    WritePulseScaleSection();
    return true;
}

bool CFileHeaderEx::WriteChannelScaleLine() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const stHeaderChannelRows* rows = &Rows();
    const int count = Record().channelCount;
    kx::CTailMemo<ScaleTailKey> tails;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (!InUse(row)) continue;
        // BeginLine and not KeyLine, because every branch below writes the key itself.
        kx::CHeaderLine& line = BeginLine();
        // A channel's own scaling (nearly all): its line's rest copied where the one before had it.
        if (row.unit->type != kx::kUnitCha && EnabledCalc(*m_settings, row.pos) == nullptr) {
            const stChannelSetting& ch = *row.ch;
            line.Ascii(row.keyLine);
            tails.Append(line, {ch.scalingFunction, &ch.scaling}, [&] {
                AppendScaleTail(line, ch.scalingFunction, ch.scaling);
            });
        } else if (row.unit->type == kx::kUnitCha)
            CWriteHeaderMeasScaleCha(*m_settings, rows).Format(flat, line);
        else
            CWriteHeaderMeasScale(*m_settings, rows).Format(flat, line);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WritePulseScaleSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const stHeaderChannelRows* rows = &Rows();
    // Written even when no pulse is switched on, so the heading can stand without lines below it.
    WriteLine(L"$$$Pulse");
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        if (PulseRow(n).ch->pulseFunction <= kx::kPulseOff) continue;
        CWriteHeaderMeasScalePulse(*m_settings, rows).Format(n, BeginLine());
        FlushLine();
    }
    return true;
}

// ---- "$$Calculation" ----

bool CFileHeaderEx::WriteCalculationSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$$Calculation");
    kx::CTailMemo<kx::SameRecord<stCalcSetting>> tails;
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (!InUse(row)) continue;
        const stCalcSetting& calc = row.ch->calc;
        kx::CHeaderLine& line = KeyLine(row);
        // The copied rest of a line is keyed by the calculation record alone, so the lambda may
        // use nothing else that differs between channels; anything from the row belongs before
        // this call.
        tails.Append(line, {&calc}, [&] {
            AppendText(line, TextByIndex(OffOnTable, calc.function), 3);
            line += L", ";
            // The operand array is not in line order: 0 and 1 are the two operands, 2 the operator
            // between them, 3 the factor. Operands {3, 5, 1, 0} give the key of 3, operator entry
            // 1, the key of 5, then factor entry 0.
            line += OperandKey(calc.operand[0]);
            line += L", ";
            AppendText(line, TextByIndex(CalcOperatorTable, calc.operand[2]), 3);
            line += L", ";
            line += OperandKey(calc.operand[1]);
            line += L", ";
            line += TextByIndex(CalcFactorTable, calc.operand[3]);
            // As with the spans, index 1 is written before index 0.
            AppendSigned(line, calc.constant[1], 7);
            AppendSigned(line, calc.constant[0], 7);
            line += L", ";
            AppendInt(line, calc.calcWord, 3, kx::kFmtLeft);
            line += L", ";
            line.Quoted(calc.unitText);
        });
        FlushLine();
    }
    return true;
}
