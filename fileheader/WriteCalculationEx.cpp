// The calculated channels of the PC side: "$$CalculationEx_Mas" (main
// values), "$$CalculationEx_C1" (first further operand) and
// "$$CalculationEx_4P" (two-point scaling).
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"

using kx::AppendFixed;
using kx::AppendInt;
using kx::QuoteHeaderText;

namespace {

constexpr size_t kMaxTabChannels = 1000;

const stCalcChannel& EmptyDefinition() {
    static const stCalcChannel empty;
    return empty;
}

}  // namespace

bool CFileHeaderEx::WriteCalculationExMasLine(int line, const stCalcChannel& d, std::wstring& heading) {
    if (!heading.empty()) {
        WriteLine(heading);
        heading.clear();
    }
    kx::CHeaderLine& text = BeginLine();
    text = L"  NO";
    AppendInt(text, line + 1);
    text += L" = ";
    text += m_settings->UnitChannelKeyName(d.targetUnit, d.targetChannel);
    text += L", ";
    AppendInt(text, d.operandAValue);
    text += L", ";
    AppendFixed(text, d.coefficient, 5);
    text += L", ";
    AppendFixed(text, d.constant, 5);
    text += L", ";
    AppendInt(text, d.scaling.scaleHigh);
    text += L", ";
    AppendInt(text, d.scaling.scaleLow);
    text += L", ";
    AppendInt(text, d.scaling.decimals);
    text += L", ";
    text.Quoted(d.scaling.unitText);
    text += L", ";
    AppendInt(text, d.color.red);
    text += L',';
    AppendInt(text, d.color.green);
    text += L',';
    AppendInt(text, d.color.blue);
    return FlushLine();
}

bool CFileHeaderEx::WriteCalculationExC1Line(int line, const stCalcOperand& operand, std::wstring& heading) {
    if (!heading.empty()) {
        WriteLine(heading);
        heading.clear();
    }
    kx::CHeaderLine& text = BeginLine();
    text = L"  NO";
    AppendInt(text, line + 1);
    text += L" = ";
    text += m_settings->UnitChannelKeyName(operand.unit, operand.channel);
    text += L", ";
    AppendInt(text, operand.operatorCode);
    text += L", ";
    AppendInt(text, operand.operand);
    text += L", ";
    AppendFixed(text, operand.coefficient, 5);
    return FlushLine();
}

bool CFileHeaderEx::WriteCalculationExSections(const stHeaderTab* tab) {
    if (m_settings == nullptr) return false;
    IFileHeaderEnvironment* env = kx::GetFileHeaderEnvironment();
    if (env == nullptr || !env->HasMainView()) return false;
    stHeaderTab found;
    if (tab == nullptr) {
        const int slot = Record().slotNumber;
        if (slot == -1 || !env->FindTabOfSlot(slot, found)) return false;
        tab = &found;
    }

    // The definitions in writing order, and whether each gives Mas and 4P lines.
    std::vector<const stCalcChannel*> definitions;
    const bool fromTab = tab->kind >= 7 && tab->kind <= 10;
    if (fromTab) {
        const size_t n = tab->channels.size() < kMaxTabChannels ? tab->channels.size() : kMaxTabChannels;
        for (size_t i = 0; i < n; ++i) {
            const stHeaderTabChannel& c = tab->channels[i];
            const stCalcChannel* d = &EmptyDefinition();
            if (c.calcIndex != -1)
                if (const CSettingParam* s = env->GetSlotSettings(c.slot);
                    s != nullptr && c.calcIndex >= 0 &&
                    static_cast<size_t>(c.calcIndex) < s->calcChannels.size())
                    d = &s->calcChannels[static_cast<size_t>(c.calcIndex)];
            definitions.push_back(d);
        }
    } else {
        for (const stCalcChannel& d : m_settings->calcChannels)
            if (d.enabled != 0) definitions.push_back(&d);
    }

    std::wstring heading = L"$$CalculationEx_Mas";
    for (size_t i = 0; i < definitions.size(); ++i)
        WriteCalculationExMasLine(static_cast<int>(i), *definitions[i], heading);
    heading = L"$$CalculationEx_C1";
    for (size_t i = 0; i < definitions.size(); ++i)
        if (!definitions[i]->operands.empty())
            WriteCalculationExC1Line(static_cast<int>(i), definitions[i]->operands.front(), heading);
    heading = L"$$CalculationEx_4P";
    for (size_t i = 0; i < definitions.size(); ++i) {
        const stCalcChannel& d = *definitions[i];
        if (!heading.empty()) {
            WriteLine(heading);
            heading.clear();
        }
        kx::CHeaderLine& text = BeginLine();
        text = L"  NO";
        AppendInt(text, static_cast<int64_t>(i) + 1);
        text += L" = ";
        AppendInt(text, d.kind);
        for (double v : {d.x1, d.y1, d.x2, d.y2}) {
            text += L", ";
            AppendFixed(text, v, 5);
        }
        FlushLine();
    }
    return true;
}
