// "$LogiPul", "$Pulse" and "$Logic".
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendField;
using kx::AppendInt;
using kx::AppendIntField;
using kx::AppendShiftedColor;
using kx::AppendText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

std::wstring FamilyFunctionText(const CSettingParam& s, int family) {
    const int unit = s.FindLogicPulseUnitOfFamily(family);
    if (unit < 0) return L"Off";
    return std::wstring(TextByIndex(LogicPulseTable, s.UnitAt(unit).lpKind));
}

void FamilyFunctionLine(CFileHeaderEx& header, const CSettingParam& s, int families) {
    std::wstring line = L"  Function    = ";
    for (int f = 0; f < families; ++f) {
        if (f > 0) line += L", ";
        // The modular models: the first unit of family 0, then that of family 2 (WL1).
        const int family = families == 2 ? (f == 0 ? kx::kFamilyKx : kx::kFamilyWl1) : f;
        line += FamilyFunctionText(s, family);
    }
    header.WriteLine(line);
}

}  // namespace

bool CFileHeaderEx::WriteLogiPulSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$LogiPul");
    kx::CHeaderLine& line = BeginLine();
    line = L"  Function    = ";
    const int units = Record().unitCount;
    for (int u = 0; u < units; ++u) {
        if (u > 0) line += L',';
        const stUnitSetting& unit = m_settings->UnitAt(u);
        line +=
            unit.type == kx::kUnitLp ? TextByIndex(LogicPulseTable, unit.lpKind) : std::wstring_view(L"Off");
    }
    FlushLine();
    return true;
}

bool CFileHeaderExArvex::WriteLogiPulSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$LogiPul");
    const stUnitSetting& unit = m_settings->UnitAt(1);
    WriteLine(L"  Function    = " + std::wstring(unit.type == kx::kUnitLp
                                                     ? TextByIndex(LogicPulseTable, unit.lpKind)
                                                     : std::wstring_view(L"Off")));
    return true;
}

bool CFileHeaderExHovra::WriteLogiPulSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$LogiPul");
    const stUnitSetting& unit = m_settings->UnitAt(1);
    WriteLine(L"  Function    = " + std::wstring(unit.type == kx::kUnitLp
                                                     ? TextByIndex(LogicPulseTable, unit.lpKind)
                                                     : std::wstring_view(L"Off")));
    return true;
}

bool CFileHeaderExBortz::WriteLogiPulSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$LogiPul");
    FamilyFunctionLine(*this, *m_settings, 2);
    return true;
}

bool CFileHeaderExErmak::WriteLogiPulSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$LogiPul");
    FamilyFunctionLine(*this, *m_settings, 7);
    return true;
}

// ---- "$Pulse" ----

bool CFileHeaderEx::WritePulseSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Pulse");
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const stHeaderChannelRow& row = PulseRow(n);
        const stChannelSetting& ch = *row.ch;
        kx::CHeaderLine& line = KeyLine(row);
        AppendText(line, TextByCode(InputTypeTable, ch.pulseFunction), 5);
        AppendField(line, ch.pulseSlope == 1 ? L"H" : L"L", 4);
        line += L", ";
        line += TextByCode(FilterTable, ch.pulseFilter);
        AppendShiftedColor(line, ch.pulseColor, 0);
        line += L", 1, ";
        AppendInt(line, ch.pulseFunction == kx::kPulseRevolution ? ch.revolutionCount : -1);
        FlushLine();
    }
    return true;
}

bool CFileHeaderEx::WriteModularPulseLines(int32_t highSlope) {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Pulse");
    const int count = Record().pulseChannelCount;
    for (int n = 0; n < count; ++n) {
        const stHeaderChannelRow& row = PulseRow(n);
        const stChannelSetting& ch = *row.ch;
        kx::CHeaderLine& line = KeyLine(row);
        AppendText(line, TextByCode(InputTypeTable, ch.pulseFunction), 5);
        AppendField(line, ch.pulseSlope == highSlope ? L"H" : L"L", 3);
        AppendField(line, TextByCode(FilterTable, ch.pulseFilter), 5);
        const bool revolution = ch.pulseFunction == kx::kPulseRevolution && ch.revolutionCount != -1;
        AppendIntField(line, revolution ? ch.revolutionCount : 360, 5);
        AppendShiftedColor(line, ch.pulseColor, 3);
        line += L", 1";
        FlushLine();
    }
    return true;
}

bool CFileHeaderExBortz::WritePulseSection() {
    return WriteModularPulseLines(1);
}

bool CFileHeaderExIstel::WritePulseSection() {
    return WriteModularPulseLines(3);
}

// ---- "$Logic" ----

bool CFileHeaderEx::WriteLogicSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Logic");
    const int count = Record().logicChannelCount;
    kx::CHeaderLine& filters = BeginLine();
    filters = L"  Filter      = ";
    for (int n = 0; n < count; ++n) {
        if (n > 0) filters += L", ";
        filters += TextByCode(FilterTable, LogicRow(n).ch->logicFilter);
    }
    FlushLine();
    kx::CHeaderLine& colors = BeginLine();
    colors = L"  Format      = ";
    for (int n = 0; n < count; ++n) {
        const stRgb& c = LogicRow(n).ch->logicColor;
        if (n > 0) colors += L',';
        AppendInt(colors, c.red >> 3);
        colors += L", ";
        AppendInt(colors, c.green >> 3);
        colors += L", ";
        AppendInt(colors, c.blue >> 3);
    }
    FlushLine();
    return true;
}

bool CFileHeaderExBortz::WriteLogicSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    WriteLine(L"$Logic");
    const int count = Record().logicChannelCount;
    for (int n = 0; n < count; ++n) {
        const stHeaderChannelRow& logic = LogicRow(n);
        // The pulse channel of the same number (the default record beyond the pulse channels).
        const stChannelPos pulse = m_settings->ToPulseUnitChannel(n);
        kx::CHeaderLine& line = KeyLine(logic);
        AppendText(line, TextByCode(FilterTable, logic.ch->logicFilter), 5);
        AppendShiftedColor(line, m_settings->ChannelAt(pulse.unit, pulse.channel).pulseColor, 3);
        FlushLine();
    }
    return true;
}
