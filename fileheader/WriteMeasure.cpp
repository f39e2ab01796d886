// "$Measure" with "$$Span", "$$Scale" (and its "$$$Pulse") and "$$Calculation".
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendInt;
using kx::AppendText;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

constexpr int32_t kCount = 26;

bool InUse(const CSettingParam& s, int flat, stChannelPos& pos) {
    pos = s.ToUnitChannel(flat);
    return pos.unit >= 0 && pos.channel >= 0 && s.ChannelAt(pos.unit, pos.channel).inputType > 1;
}

void AppendSigned(std::wstring& line, int64_t value, int width, bool first = false) {
    if (!first) line += L", ";
    AppendInt(line, value, width, kx::kFmtPlus);
}

const stCalcChannel* EnabledCalc(const CSettingParam& s, int flat) {
    const stCalcChannel* calc = s.FindCalcEntry(flat);
    return (calc != nullptr && calc->enabled == 1) ? calc : nullptr;
}

}  // namespace

// ---- "$Measure" ----

bool CFileHeaderEx::WriteMeasureLines(bool calculation) {
    if (m_settings == nullptr) return false;
    WriteLine(L"$Measure");
    WriteSpanSection();
    WriteScaleSection();
    if (calculation) WriteCalculationSection();
    return true;
}

bool CFileHeaderEx::WriteMeasureSection() {
    const int model = ModelIdOfSettings();
    const bool calculation = model >= 1 && model <= 11 && model != 3 && model != 7 && model != 8;
    return WriteMeasureLines(calculation);
}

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
    WriteLine(L"$$Span");
    WriteChannelSpanLines();
    WritePulseSpanLines();
    return true;
}

bool CFileHeaderExIstel::WriteSpanSection() {
    return CFileHeaderEx::WriteSpanSection();
}

void CFileHeaderEx::WriteSimpleSpanLines() {
    const int count = Record().channelCount;
    stChannelPos pos;
    for (int flat = 0; flat < count; ++flat) {
        if (!InUse(*m_settings, flat, pos)) continue;
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        std::wstring& line = KeyLine(m_settings->ChannelKeyName(flat));
        AppendSigned(line, ch.span[1], 7, true);
        AppendSigned(line, ch.span[0], 7);
        AppendSigned(line, ch.tempSpan[1], 7);
        AppendSigned(line, ch.tempSpan[0], 7);
        FlushLine();
    }
}

bool CFileHeaderEx::WriteChannelSpanLines() {
    if (m_settings == nullptr) return false;
    const int count = Record().channelCount;
    kx::ScalingCalc scaling(m_settings);
    stChannelPos pos;
    for (int flat = 0; flat < count; ++flat) {
        if (!InUse(*m_settings, flat, pos)) continue;
        const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
        int32_t upper = ch.span[0], lower = ch.span[1];
        if (scaling.IsStrainsChannel(flat)) {
            upper = scaling.Apply(flat, upper);
            lower = scaling.Apply(flat, lower);
        }
        if (const stCalcChannel* calc = EnabledCalc(*m_settings, flat)) {
            upper = calc->scaling.scaleHigh;
            lower = calc->scaling.scaleLow;
        }
        std::wstring& line = KeyLine(m_settings->ChannelKeyName(flat));
        AppendSigned(line, lower, 7, true);
        AppendSigned(line, upper, 7);
        AppendSigned(line, ch.tempSpan[1], 7);
        AppendSigned(line, ch.tempSpan[0], 7);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WritePulseSpanLines() {
    if (m_settings == nullptr) return false;
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        if (m_settings->GetPulseFunction(n) <= 1) continue;
        const LimitPair span = m_settings->GetPulseSpan(n);
        WritePulseSpanLine(n, span.second, span.first);
    }
    return true;
}

void CFileHeaderEx::WritePulseSpanLine(int flatPulse, int64_t lower, int64_t upper) {
    std::wstring& line = KeyLine(m_settings->PulseKeyName(flatPulse));
    AppendSigned(line, lower, 9, true);
    AppendSigned(line, upper, 9);
    FlushLine();
}

bool CFileHeaderExIstel::WritePulseSpanLines() {
    if (m_settings == nullptr) return false;
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const int32_t function = m_settings->GetPulseFunction(n);
        if (function <= 1) continue;
        if (function == kCount) {
            WritePulseSpanLine(n, 0, 20000000);
        } else {
            const LimitPair span = m_settings->GetPulseSpan(n);
            WritePulseSpanLine(n, span.second, span.first);
        }
    }
    return true;
}

bool CFileHeaderEx::WriteRatioSpanSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$$Span");
    WriteSimpleSpanLines();
    // The span shown is the pulse count before scaling.
    kx::stValue value(m_settings);
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        if (m_settings->GetPulseFunction(n) <= 1) continue;
        const LimitPair span = m_settings->GetPulseSpan(n);
        WritePulseSpanLine(n, value.DivideByRatio(n, span.second), value.DivideByRatio(n, span.first));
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
    WriteLine(L"$$Span");
    WriteSimpleSpanLines();
    const int count = Record().pulseChannelCount;
    if (count == 0) return true;
    WriteLine(L"$$$Pulse");
    for (int n = 0; n < count; ++n) {
        if (m_settings->GetPulseFunction(n) <= 1) continue;
        const stChannelPos pos = m_settings->ToPulseUnitChannel(n);
        const LimitPair span = m_settings->GetPulseSpanAt(pos.unit, pos.channel);
        WritePulseSpanLine(n, span.second, span.first);
    }
    return true;
}

// ---- "$$Scale" ----

void CFileHeaderEx::CWriteHeaderMeasScale::Format(int flat, std::wstring& line) const {
    const stChannelPos pos = m_settings.ToUnitChannel(flat);
    stScaleSpan scaling = m_settings.ChannelAt(pos.unit, pos.channel).scaling;
    if (const stCalcChannel* calc = EnabledCalc(m_settings, flat);
        calc != nullptr && m_settings.ChannelAt(pos.unit, pos.channel).inputType > 1) {
        // A calculated channel shows its own decimals and unit; the channel is
        // scaled from then on.
        m_settings.SetScalingFunction(pos.unit, pos.channel, 2);
        scaling.inputLow = 0;
        scaling.inputHigh = 1;
        scaling.scaleLow = 0;
        scaling.scaleHigh = 1;
        scaling.decimals = calc->scaling.decimals;
        scaling.unitText = calc->scaling.unitText;
    }
    kx::AppendKey(line, m_settings.ChannelKeyName(flat));
    AppendText(line, TextByIndex(OffOnTable, m_settings.ChannelAt(pos.unit, pos.channel).scalingFunction), 3);
    AppendSigned(line, scaling.inputLow, 7);
    AppendSigned(line, scaling.inputHigh, 7);
    AppendSigned(line, scaling.scaleLow, 7);
    AppendSigned(line, scaling.scaleHigh, 7);
    AppendSigned(line, scaling.decimals, 3);
    line += L", ";
    line += QuoteHeaderText(scaling.unitText);
}

void CFileHeaderEx::CWriteHeaderMeasScaleCha::Format(int flat, std::wstring& line) const {
    CWriteHeaderMeasScale::Format(flat, line);
    const stChannelPos pos = m_settings.ToUnitChannel(flat);
    line += L", ";
    line += TextByCode(VibrationKindTable, m_settings.ChannelAt(pos.unit, pos.channel).scaling.flag);
}

void CFileHeaderEx::CWriteHeaderMeasScalePulse::Format(int flatPulse, std::wstring& line) const {
    const stChannelPos pos = m_settings.ToPulseUnitChannel(flatPulse);
    const stChannelSetting& ch = m_settings.ChannelAt(pos.unit, pos.channel);
    kx::AppendKey(line, m_settings.PulseKeyName(flatPulse));
    AppendText(line, TextByIndex(OffOnTable, ch.pulseScalingFunction), 3);
    line += L", +1, ";
    AppendInt(line, ch.pulseScaling.inputHigh, 0, kx::kFmtPlus);
    line += L", +1, ";
    AppendInt(line, ch.pulseScaling.scaleHigh, 0, kx::kFmtPlus);
    line += L", ";
    line += QuoteHeaderText(ch.pulseScaling.unitText);
}

bool CFileHeaderEx::WriteScaleSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$$Scale");
    WriteChannelScaleLine();
    WritePulseScaleSection();
    return true;
}

bool CFileHeaderEx::WriteChannelScaleLine() {
    if (m_settings == nullptr) return false;
    const int count = Record().channelCount;
    stChannelPos pos;
    for (int flat = 0; flat < count; ++flat) {
        if (!InUse(*m_settings, flat, pos)) continue;
        std::wstring& line = BeginLine();
        if (m_settings->UnitAt(pos.unit).type == 7)
            CWriteHeaderMeasScaleCha(*m_settings).Format(flat, line);
        else
            CWriteHeaderMeasScale(*m_settings).Format(flat, line);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WritePulseScaleSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$$$Pulse");
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        if (m_settings->GetPulseFunction(n) <= 1) continue;
        CWriteHeaderMeasScalePulse(*m_settings).Format(n, BeginLine());
        FlushLine();
    }
    return true;
}

// ---- "$$Calculation" ----

bool CFileHeaderEx::WriteCalculationSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$$Calculation");
    const int count = Record().channelCount;
    stChannelPos pos;
    for (int flat = 0; flat < count; ++flat) {
        if (!InUse(*m_settings, flat, pos)) continue;
        const stCalcSetting& calc = m_settings->ChannelAt(pos.unit, pos.channel).calc;
        std::wstring& line = KeyLine(m_settings->ChannelKeyName(flat));
        AppendText(line, TextByIndex(OffOnTable, calc.function), 3);
        line += L", ";
        line += m_settings->OperandKeyName(calc.operand[0]);
        line += L", ";
        AppendText(line, TextByIndex(CalcOperatorTable, calc.operand[2]), 3);
        line += L", ";
        line += m_settings->OperandKeyName(calc.operand[1]);
        line += L", ";
        line += TextByIndex(CalcFactorTable, calc.operand[3]);
        AppendSigned(line, calc.constant[1], 7);
        AppendSigned(line, calc.constant[0], 7);
        line += L", ";
        AppendInt(line, calc.calcWord, 3, kx::kFmtLeft);
        line += L", ";
        line += QuoteHeaderText(calc.unitText);
        FlushLine();
    }
    return true;
}
