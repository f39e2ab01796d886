// "$$Data": byte order, value type, the data-order list, sampling intervals,
// channel counts, record count and trigger position.
#include <algorithm>

#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendInt;
using kx::TextByCode;

namespace {

bool TakesPartInAcMode(int32_t type) {
    return type != kx::kUnitNc && type != kx::kUnitLp && type != kx::kUnitDco && type != kx::kUnitDummyLpAmp;
}

bool IsMultiInputType(int32_t type) {
    return type == kx::kUnitM || type == kx::kUnitOm || type == kx::kUnitWv || type == kx::kUnitSl ||
           type == kx::kUnitM2 || type == kx::kUnitSl2 || type == kx::kUnitSl3;
}

int RtChannelSum(const stDeviceSetting& rec) {
    int sum = 0;
    for (int32_t c : rec.rtChannelCount) sum += c;
    return sum;
}

}  // namespace

CFileHeaderEx::DataStyle CFileHeaderEx::BaseDataStyle() const {
    const int model = ModelIdOfSettings();
    DataStyle s;
    s.revolution = model == kx::kModelKelmar;
    s.lowerSample = false;
    s.logicPulseCounts = model == kx::kModelKelmar ? DataStyle::kCountsBoth : DataStyle::kCountsNone;
    return s;
}

bool CFileHeaderEx::WriteDataLines(const DataStyle& style, const std::function<void()>& afterType,
                                   const std::function<void()>& afterCounts) {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$$Data");
    std::wstring format = L"  Format      = BinaryData";
    if (style.logicFormat && rec.logicChannelCount >= 1) format += L", Logic";
    WriteLine(format);
    std::wstring type = L"  Type        = ";
    type += TextByCode(EndianTable, rec.byteOrder == 2 ? 2 : 1);
    type += L", Short";
    if (style.setupAlways || rec.setupConverted == 1) type += L", Setup";
    if (style.revolution) type += L", RPM";
    WriteLine(type);
    if (afterType) afterType();
    std::wstring order;
    BuildDataOrderList(order);
    kx::CHeaderLine& orderLine = BeginLine();
    orderLine += L"  Order       = ";
    orderLine += order;
    FlushLine();
    std::wstring sample(TextByCode(SamplingIntervalTable, m_settings->GetSamplingIndex()));
    if (style.lowerSample)
        for (wchar_t& c : sample)
            if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    WriteLine(L"  Sample      = " + sample);
    if (style.pulseSample)
        WriteLine(L"  PulSample   = " + std::wstring(TextByCode(SamplingIntervalTable, rec.dataPulses)));
    if (style.externalLines) {
        WriteLine(L"  ExtSamp     = " + std::wstring(TextByCode(OffOnTable, rec.externalSampling)));
        WriteLine(L"  ExtSampFilt = " + std::wstring(TextByCode(OffOnTable, rec.externalFilter)));
    }
    WriteLine(std::wstring(L"  TempUnit    = ") + (rec.tempUnit == 1 ? L"C" : L"F"));
    if (style.maxChannels) {
        kx::CHeaderLine& line = BeginLine();
        line = L"  MaxCH       = ";
        AppendInt(line, rec.channelCount);
        FlushLine();
    }
    bool logic = style.logicPulseCounts == DataStyle::kCountsBoth;
    bool pulse = logic;
    if (style.logicPulseCounts == DataStyle::kCountsOfUnit1) {
        const int32_t kind = m_settings->UnitAt(1).lpKind;
        logic = kind == kx::kLpLogic;
        pulse = kind == kx::kLpPulse;
    }
    if (logic) {
        kx::CHeaderLine& line = BeginLine();
        line = L"  LogicCH     = ";
        AppendInt(line, rec.logicChannelCount);
        FlushLine();
    }
    if (pulse) {
        kx::CHeaderLine& line = BeginLine();
        line = L"  PulseCH     = ";
        AppendInt(line, rec.pulseChannelCount);
        FlushLine();
    }
    if (afterCounts) afterCounts();
    kx::CHeaderLine& counts = BeginLine();
    counts = L"  Counts      = ";
    AppendInt(counts, rec.counts, 19, kx::kFmtLeft);
    FlushLine();
    kx::CHeaderLine& trigger = BeginLine();
    trigger = L"  Trigger     = ";
    AppendInt(trigger, rec.triggerPosition, 19, kx::kFmtLeft);
    FlushLine();
    if (style.statLine) WriteLine(L"  Stat        = Off");
    return true;
}

bool CFileHeaderEx::WriteDataSection() {
    return WriteDataLines(BaseDataStyle(), nullptr, nullptr);
}

bool CFileHeaderExArvex::WriteDataSection() {
    DataStyle s;
    s.lowerSample = true;
    return WriteDataLines(s, nullptr, nullptr);
}

bool CFileHeaderExKelmar::WriteDataSection() {
    DataStyle s;
    s.revolution = true;
    s.lowerSample = true;
    s.logicPulseCounts = DataStyle::kCountsBoth;
    return WriteDataLines(s, nullptr, nullptr);
}

bool CFileHeaderExHovra::WriteDataSection() {
    DataStyle s;
    s.setupAlways = true;
    s.lowerSample = true;
    return WriteDataLines(s, nullptr, nullptr);
}

bool CFileHeaderExIstel::WriteDataSection() {
    DataStyle s;
    s.setupAlways = true;
    s.pulseSample = true;
    s.externalLines = false;
    s.maxChannels = false;
    s.statLine = false;
    s.logicPulseCounts = DataStyle::kCountsOfUnit1;
    return WriteDataLines(s, nullptr, nullptr);
}

bool CFileHeaderExBortz::WriteDataSection() {
    return WriteModularDataSection(2);
}

bool CFileHeaderExErmak::WriteDataSection() {
    return WriteModularDataSection(12);
}

bool CFileHeaderExBortz::WriteModularDataSection(int acEntries) {
    DataStyle s;
    s.logicFormat = true;
    s.revolution = true;
    s.lowerSample = true;
    s.logicPulseCounts = DataStyle::kCountsBoth;
    return WriteDataLines(
        s,
        [this] {
            WritePzStartCh();
            WriteWlStartCh();
            WriteRtStartCh();
            WriteWirelessUnitLines();
        },
        [this, acEntries] {
            WriteAcModeLine(acEntries);
            WriteAccModeLine(acEntries);
        });
}

bool CFileHeaderExBortz::WritePzStartCh() {
    return true;
}

bool CFileHeaderExBortz::WriteWlStartCh() {
    WriteLine(L"  WlStartCH   = 10CH");
    return true;
}

bool CFileHeaderExBortz::WriteRtStartCh() {
    return true;
}

bool CFileHeaderExBortz::WriteWirelessUnitLines() {
    return true;
}

bool CFileHeaderExErmak::WritePzStartCh() {
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& line = BeginLine();
    line = L"  PzStartCH   = ";
    AppendInt(line, rec.channelCount - RtChannelSum(rec) - rec.wlChannelCount - rec.pzChannelCount);
    line += L"CH";
    FlushLine();
    return true;
}

bool CFileHeaderExErmak::WriteWlStartCh() {
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& line = BeginLine();
    line = L"  WlStartCH   = ";
    AppendInt(line, rec.channelCount - RtChannelSum(rec) - rec.wlChannelCount);
    line += L"CH";
    FlushLine();
    return true;
}

bool CFileHeaderExErmak::WriteRtStartCh() {
    if (m_settings->GetHardwareVariant() != 3) return true;
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& line = BeginLine();
    line = L"  RtStartCH   = ";
    AppendInt(line, rec.channelCount - RtChannelSum(rec));
    line += L"CH";
    FlushLine();
    return true;
}

bool CFileHeaderExErmak::WriteWirelessUnitLines() {
    // A family is present when it has a unit, placeholder or not: the logger's wireless units stay
    // placeholders (DUMMY_AMP) until a module answers, and a reader builds them from these flags.
    // Judged by the module types alone, a file would lose its wireless units and their columns.
    auto flags = [this](int firstFamily) {
        std::wstring text;
        for (int f = 0; f < 5; ++f) {
            if (f > 0) text += L',';
            text += m_settings->FindUnitOfFamilyIndex(firstFamily + f) >= 0 ? L"ON" : L"OFF";
        }
        return text;
    };
    WriteLine(L"  WlUnit    = " + flags(2));
    if (m_settings->GetHardwareVariant() == 3) {
        WriteLine(L"  RtUnit    = " + flags(7));
        kx::CHeaderLine& line = BeginLine();
        line = L"  RtMaxCh    = ";
        for (int i = 0; i < 5; ++i) {
            if (i > 0) line += L',';
            AppendInt(line, Record().rtChannelCount[i]);
        }
        FlushLine();
    }
    return true;
}

bool CFileHeaderExBortz::WriteAcModeLine(int minimum) {
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& line = BeginLine();
    line = L"  AcMode      = ";
    int entries = 0;
    bool multiSeen = false;
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        if (!TakesPartInAcMode(unit.type)) continue;
        if (IsMultiInputType(unit.type)) {
            if (multiSeen) continue;
            multiSeen = true;
        }
        if (entries++ > 0) line += L", ";
        line += TextByCode(AcWiringTable, m_settings->ChannelAt(u, 0).outputValue);
    }
    for (; entries < minimum; ++entries) line += entries > 0 ? L", AC1_2" : L"AC1_2";
    FlushLine();
    return true;
}

bool CFileHeaderExBortz::WriteAccModeLine(int minimum) {
    const stDeviceSetting& rec = Record();
    kx::CHeaderLine& line = BeginLine();
    line = L"  AccMode     = ";
    int entries = 0;
    bool multiSeen = false;
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        if (!TakesPartInAcMode(unit.type)) continue;
        if (IsMultiInputType(unit.type)) {
            if (multiSeen) continue;
            multiSeen = true;
        }
        if (entries++ > 0) line += L", ";
        line += TextByCode(DetectionKindTable, unit.detectionKind);
    }
    for (; entries < minimum; ++entries) line += entries > 0 ? L", PEAK" : L"PEAK";
    FlushLine();
    return true;
}
