#include "auxdialogs/CalcChannelEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "auxdialogs/CalcChannel.h"
#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "core/values/RangeInfo.h"
#include "core/values/Value.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {
namespace {

constexpr int kSpanLimit = 100000;
constexpr int kMaxTabChannels = 1000;

bool DecimalComma() {
    return g_nDecimalMark.load() == 2;
}

// The number of a text with either decimal mark read as the point.
std::wstring WithPoint(std::wstring text) {
    if (DecimalComma()) std::replace(text.begin(), text.end(), L',', L'.');
    return text;
}

std::wstring WithoutBlanks(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
    return text;
}

// The text without signs and decimal mark: the digits the span and scaling checks count.
std::wstring DigitsOnly(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text)
        if (c != L'+' && c != L'-' && c != L'.' && c != L',') out += c;
    return out;
}

// The text with its decimal mark taken out, read as an integer.
int64_t IntegerWithoutMark(const std::wstring& text) {
    std::wstring t;
    for (wchar_t c : text)
        if (c != L'.' && c != L',') t += c;
    return std::wcstoll(t.c_str(), nullptr, 10);
}

// A limit text: non-empty, within +-100000 as an integer without its mark, fewer than 7 digits.
bool CheckLimitText(const std::wstring& text, bool upper, int32_t& value) {
    if (text.empty()) return false;
    const int64_t v = IntegerWithoutMark(text);
    if (upper ? v > kSpanLimit : v < -kSpanLimit) return false;
    if (v > INT32_MAX || v < INT32_MIN || DigitsOnly(text).size() >= 7) return false;
    value = static_cast<int32_t>(v);
    return true;
}

double Power10(int exponent) {
    return std::pow(10.0, exponent);
}

}  // namespace

double LeadingNumber(const std::wstring& text) {
    const std::wstring t = WithPoint(text);
    const wchar_t* begin = t.c_str();
    wchar_t* end = nullptr;
    const double v = std::wcstod(begin, &end);
    return end == begin || !std::isfinite(v) ? 0.0 : v;
}

CCalcChannelEdit::CCalcChannelEdit(const stCalcChannel& definition, const CSettingParam* settings,
                                   std::vector<CalcTabChannel> tab, int channelIndex, int operandListIndex)
    : m_definition(definition),
      m_settings(settings),
      m_tab(std::move(tab)),
      m_channelIndex(channelIndex),
      m_operandListIndex(operandListIndex),
      m_span(definition.scaling) {
    BuildScaleUnitList(m_units);
}

const CalcTabChannel* CCalcChannelEdit::TabChannel(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_tab.size()) return nullptr;
    return &m_tab[static_cast<size_t>(index)];
}

void CCalcChannelEdit::TakeSpanOfChannelA() {
    m_span = stScaleSpan{};
    if (!m_settings) {
        m_span.scaleHigh = 50000;
        m_span.scaleLow = -50000;
        m_span.decimals = 0;
        m_span.unitText = L"V";
        return;
    }
    const CalcTabChannel* a = TabChannel(m_channelIndex);
    const int flat = a ? a->number : -1;
    const stChannelPos pos = m_settings->ToUnitChannel(flat);
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    const bool temperature = ch.inputType == kInpTemp;
    const LimitPair span = temperature ? m_settings->GetTempSpan(flat) : m_settings->GetSpan(flat);
    double upper = span.first, lower = span.second;
    if (ch.scalingFunction == kSwitchOff) {
        const int32_t range =
            temperature ? m_settings->GetTempRangeAt(pos) : m_settings->GetRangeAt(pos.unit, pos.channel);
        const RangeInfo& row = GetRangeInfo(range);
        m_span.decimals = row.unit + (temperature ? 0 : row.prefixExp);
        stValue conv(m_settings);
        const double factor = conv.ChannelRangeFactor(flat);
        if (factor != 0.0) {
            upper /= factor;
            lower /= factor;
        }
    } else {
        m_span.decimals = ch.scaling.decimals;
    }
    m_span.scaleHigh = static_cast<int32_t>(upper);
    m_span.scaleLow = static_cast<int32_t>(lower);
    m_settings->GetChannelUnitText(pos, m_span.unitText);
}

int CCalcChannelEdit::GetMeasuredDecimals() const {
    if (!m_settings) return 2;
    const CalcTabChannel* a = TabChannel(m_channelIndex);
    const int flat = a ? a->number : -1;
    const stChannelPos pos = m_settings->ToUnitChannel(flat);
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    const int32_t input = m_settings->GetInputType(flat);
    if (m_settings->GetModelId() == kModelKelmar && m_settings->UnitAt(pos.unit).type == kUnitDcb &&
        (input == 15 || input == kInpStrainS))
        return GetRangeInfo(m_settings->GetRange(flat)).unit;
    if (ch.scalingFunction != kSwitchOff) return ch.scaling.decimals;
    const bool temperature = ch.inputType == kInpTemp;
    const RangeInfo& row = GetRangeInfo(temperature ? m_settings->GetTempRangeAt(pos)
                                                    : m_settings->GetRangeAt(pos.unit, pos.channel));
    return row.unit + (temperature ? 0 : row.prefixExp);
}

void CCalcChannelEdit::ApplyNewDefinitionDefaults() {
    stCalcChannel& d = m_definition;
    d.coefficient = 1.0;
    d.constant = 0.0;
    TakeSpanOfChannelA();
    const CalcTabChannel* a = TabChannel(m_channelIndex);
    const uint32_t c = BlendColor(255, 128, a ? a->color : 0x808080u, 0);
    d.color = stRgb{static_cast<uint8_t>(c & 0xFF),
                    static_cast<uint8_t>((c >> 8) & 0xFF),
                    static_cast<uint8_t>((c >> 16) & 0xFF)};
    d.operandAValue = 4;
    stCalcOperand b;
    b.unit = -1;
    b.channel = -1;
    b.operatorCode = 1;
    b.operand = 4;
    b.coefficient = 1.0;
    d.operands.assign(1, b);
    d.kind = 2;
    d.x1 = 1.0;
    d.x2 = 1.0;
    d.y1 = -1.0;
    d.y2 = -1.0;
}

int CCalcChannelEdit::ChannelBNumber() const {
    if (m_operandListIndex != -1) {
        const CalcTabChannel* b = TabChannel(m_operandListIndex);
        return b ? b->number : -1;
    }
    if (m_definition.operands.empty() || !m_settings) return -1;
    const stCalcOperand& o = m_definition.operands.front();
    return IsCalcOperandUsed(o) ? CalcChannelNumber(*m_settings, o.unit, o.channel) : -1;
}

std::vector<CalcChoice> CCalcChannelEdit::ChannelBChoices(int& selected) const {
    std::vector<CalcChoice> choices{{L"OFF", -1}};
    selected = 0;
    const int number = ChannelBNumber();
    for (size_t i = 0; i < m_tab.size() && i < static_cast<size_t>(kMaxTabChannels); ++i) {
        const CalcTabChannel& c = m_tab[i];
        if (c.kind != kKindAnalog || c.inputType <= 1) continue;
        if (number != -1 && c.number == number && selected == 0) selected = static_cast<int>(choices.size());
        choices.push_back({c.name, static_cast<int>(i)});
    }
    return choices;
}

std::wstring CCalcChannelEdit::Formatted(double value, int decimals) const {
    std::wstring text;
    stValue conv(m_settings);
    conv.FormatSigned(decimals, static_cast<int32_t>(value * Power10(4 - decimals)), text);
    return text;
}

CalcEditTexts CCalcChannelEdit::Initialise() {
    CalcEditTexts t;
    if (!m_settings) return t;
    stCalcChannel& d = m_definition;
    m_span = d.scaling;
    if (d.enabled == 0) ApplyNewDefinitionDefaults();
    m_measuredDecimals = GetMeasuredDecimals();

    // Channel A: the tab channel's name (a pulse or logic channel by its kind and number).
    if (const CalcTabChannel* a = TabChannel(m_channelIndex)) {
        t.channelA = a->kind == kKindAnalog
                         ? a->name
                         : std::wstring(PulseKindName(a->kind)) + L" " + std::to_wstring(a->number + 1);
        const stChannelPos pos = m_settings->ToUnitChannelByKind(a->kind, a->number);
        d.operandA = a->number;
        d.targetUnit = pos.unit;
        d.targetChannel = pos.channel;
    }

    int selected = 0;
    const std::vector<CalcChoice> b = ChannelBChoices(selected);
    t.channelB = b[static_cast<size_t>(selected)].text;
    t.channelBItem = b[static_cast<size_t>(selected)].item;
    // A definition read from elsewhere may have no operand: channel B shows "OFF".
    const stCalcOperand operand = d.operands.empty() ? stCalcOperand{} : d.operands.front();
    t.operatorItem = operand.operatorCode >= 1 && operand.operatorCode <= 4 ? operand.operatorCode : -1;
    t.coefficientA = FormatW(L"%.3f", d.coefficient);
    t.coefficientB = FormatW(L"%.3f", operand.coefficient);
    t.constant = FormatW(L"%.3f", d.constant);
    if (DecimalComma())
        for (std::wstring* s : {&t.coefficientA, &t.coefficientB, &t.constant})
            std::replace(s->begin(), s->end(), L'.', L',');
    stValue conv(m_settings);
    conv.FormatSigned(m_span.decimals, m_span.scaleHigh, t.spanUpper);
    conv.FormatSigned(m_span.decimals, m_span.scaleLow, t.spanLower);
    m_measuredUpper = d.x1;
    m_measuredLower = d.y1;
    m_calculatedUpper = d.x2;
    m_calculatedLower = d.y2;
    t.measuredUpper = Formatted(d.x1, m_measuredDecimals);
    t.measuredLower = Formatted(d.y1, m_measuredDecimals);
    t.calculatedUpper = Formatted(d.x2, m_span.decimals);
    t.calculatedLower = Formatted(d.y2, m_span.decimals);
    t.unitText = m_span.unitText;
    FindUnitCategory(m_units, t.unitText, m_category, m_unit);
    FillUnitList(true, m_category, t);
    return t;
}

std::vector<std::wstring> CCalcChannelEdit::DecimalChoices() const {
    std::vector<std::wstring> texts;
    stValue conv(m_settings);
    for (int i = 0; i <= 4; ++i) {
        std::wstring text;
        conv.FormatIntValue(1, i, m_span.scaleHigh, text, kSpanLimit, -kSpanLimit);
        texts.push_back(text);
    }
    return texts;
}

std::optional<std::wstring> CCalcChannelEdit::Preview(const CalcEditTexts& t) const {
    std::wstring text = L"( " + t.coefficientA + L" * " + t.channelA + L" ) ";
    if (t.channelB != L"OFF") {
        if (t.operatorItem == -1) return std::nullopt;
        for (const VocabularyRow& row : CalcOperationTable)
            if (row.code == t.operatorItem && !row.IsTerminator()) text += GetText(row.textId);
        text += L" ( " + t.coefficientB + L" * " + t.channelB + L" ) ";
    }
    if (LeadingNumber(t.constant) >= 0.0) text += L"+ ";
    return text + t.constant;
}

void CCalcChannelEdit::SetDecimals(int index, CalcEditTexts& t) {
    m_span.decimals = index;
    stValue conv(m_settings);
    conv.FormatSigned(index, m_span.scaleHigh, t.spanUpper);
    conv.FormatSigned(index, m_span.scaleLow, t.spanLower);
    t.calculatedUpper = Formatted(m_calculatedUpper, index);
    t.calculatedLower = Formatted(m_calculatedLower, index);
}

bool CCalcChannelEdit::IsFreeUnit() const {
    return m_category == static_cast<int>(m_units.size()) - 1;
}

std::vector<std::wstring> CCalcChannelEdit::FillUnitList(bool initial, int selection, CalcEditTexts& t) {
    std::vector<std::wstring> units;
    if (!initial && selection == m_category) return units;
    if (!initial) {
        m_category = selection;
        m_unit = 0;
    }
    if (m_category < 0 || static_cast<size_t>(m_category) >= m_units.size()) return units;
    for (int u = 0;; ++u) {
        std::wstring name = m_units[static_cast<size_t>(m_category)]->GetUnit(u);
        if (name.empty()) break;
        units.push_back(std::move(name));
    }
    if (!IsFreeUnit()) SelectUnit(m_unit, t);
    return units;
}

void CCalcChannelEdit::SelectUnit(int index, CalcEditTexts& t) {
    m_unit = index;
    if (m_category >= 0 && static_cast<size_t>(m_category) < m_units.size())
        t.unitText = m_units[static_cast<size_t>(m_category)]->GetUnit(index);
}

bool CCalcChannelEdit::LimitUnitText(std::wstring& text) {
    const std::wstring cut = TruncateMultiByte(text, 8);
    if (cut == text) return false;
    text = cut;
    return true;
}

bool CCalcChannelEdit::ValidateSpan(CalcEditTexts& t, CalcEditErrors& e) {
    e.spanUpper = !CheckLimitText(t.spanUpper, true, m_span.scaleHigh);
    e.spanLower = !CheckLimitText(t.spanLower, false, m_span.scaleLow);
    return !e.spanUpper && !e.spanLower;
}

bool CCalcChannelEdit::ValidateScaling(CalcEditTexts& t, CalcEditErrors& e) {
    e.measuredUpper = e.measuredLower = e.calculatedUpper = e.calculatedLower = false;
    double max = 0.0, min = 0.0;
    if (m_settings) {
        const CalcTabChannel* a = TabChannel(m_channelIndex);
        const int flat = a ? a->number : -1;
        const stChannelPos pos = m_settings->ToUnitChannel(flat);
        std::wstring upper, lower;
        if (m_settings->GetModelId() == kModelKelmar && m_settings->UnitAt(pos.unit).type == kUnitDcb &&
            m_settings->GetInputType(flat) == kInpStrainS) {
            const double range =
                GetRangeInfo(m_settings->GetRange(flat)).value / Power10(4 - m_measuredDecimals);
            max = range;
            min = -range;
        } else {
            m_settings->GetRangeLimitTexts(pos, upper, lower);
            max = LeadingNumber(upper);
            min = LeadingNumber(lower);
        }
    }
    auto measured = [&](const std::wstring& text, double& into) {
        const double v = LeadingNumber(text);
        if (WithoutBlanks(text).empty() || v < min || v > max) return false;
        into = v;
        return true;
    };
    e.measuredUpper = !measured(t.measuredUpper, m_measuredUpper);
    e.measuredLower = !measured(t.measuredLower, m_measuredLower);
    auto calculated = [&](std::wstring& text, bool upper, double& into) {
        // Written back in the decimal index, then checked as the span limits are.
        const int decimals = std::clamp(m_span.decimals, 0, 4);
        text = FormatW(L"%.*f", 4 - decimals, LeadingNumber(text));
        if (DecimalComma()) std::replace(text.begin(), text.end(), L'.', L',');
        int32_t digits = 0;
        if (!CheckLimitText(text, upper, digits)) return false;
        into = digits / Power10(4 - decimals);
        return true;
    };
    e.calculatedUpper = !calculated(t.calculatedUpper, true, m_calculatedUpper);
    e.calculatedLower = !calculated(t.calculatedLower, false, m_calculatedLower);
    if (!e.measuredUpper && !e.measuredLower && m_measuredLower >= m_measuredUpper)
        e.measuredUpper = e.measuredLower = true;
    return !e.measuredUpper && !e.measuredLower && !e.calculatedUpper && !e.calculatedLower;
}

bool CCalcChannelEdit::OnKindChange(int kind, CalcEditTexts& t, CalcEditErrors& e) {
    if (!ValidateScaling(t, e) || !ValidateSpan(t, e)) return false;
    m_definition.kind = kind;
    return true;
}

bool CCalcChannelEdit::OnOK(CalcEditTexts& t, CalcEditErrors& e, uint32_t color) {
    if (!ValidateScaling(t, e) || !ValidateSpan(t, e)) return false;
    stCalcChannel& d = m_definition;
    m_span.decimals = std::clamp(m_span.decimals, 0, 4);
    const double scale = Power10(4 - m_span.decimals);
    // Rounded, not truncated: 12.34 x 100 is 1233.999... in binary.
    m_span.scaleHigh = static_cast<int32_t>(std::llround(LeadingNumber(WithoutBlanks(t.spanUpper)) * scale));
    m_span.scaleLow = static_cast<int32_t>(std::llround(LeadingNumber(WithoutBlanks(t.spanLower)) * scale));
    d.enabled = 1;
    if (d.operands.empty()) d.operands.push_back(stCalcOperand{});
    stCalcOperand& b = d.operands.front();
    d.coefficient = LeadingNumber(t.coefficientA);
    b.coefficient = LeadingNumber(t.coefficientB);
    b.operatorCode = t.operatorItem;
    d.constant = LeadingNumber(t.constant);
    m_span.unitText = t.unitText;
    d.scaling = m_span;
    d.color = stRgb{static_cast<uint8_t>(color & 0xFF),
                    static_cast<uint8_t>((color >> 8) & 0xFF),
                    static_cast<uint8_t>((color >> 16) & 0xFF)};
    if (t.channelBItem == -1) {
        b.unit = -1;
        b.channel = -1;
    } else {
        const CalcTabChannel* c = TabChannel(t.channelBItem);
        const int number = c ? c->number : 0;
        const stChannelPos pos =
            m_settings ? m_settings->ToUnitChannelByKind(c ? c->kind : kKindAnalog, number) : stChannelPos{};
        b.unit = pos.unit;
        b.channel = pos.channel;
        if (m_operandListIndex == -1) m_operandListIndex = t.channelBItem;
    }
    // Empty texts leave the points as they were.
    if (!WithoutBlanks(t.measuredUpper).empty()) d.x1 = LeadingNumber(t.measuredUpper);
    if (!WithoutBlanks(t.measuredLower).empty()) d.y1 = LeadingNumber(t.measuredLower);
    if (!WithoutBlanks(t.calculatedUpper).empty()) d.x2 = m_calculatedUpper;
    if (!WithoutBlanks(t.calculatedLower).empty()) d.y2 = m_calculatedLower;
    return true;
}

void CCalcChannelEdit::OnDelete() {
    m_definition.enabled = 0;
    m_definition.operands.clear();
}

}  // namespace kx
