// "$Amp": one line per analog channel, formatted by the kind of its module.
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendColorAndLine;
using kx::AppendField;
using kx::AppendIntField;
using kx::AppendText;
using kx::TextByCode;

namespace {

using namespace kx;

// The temperature input (RangeTable code) of the 105 degC sensors.
constexpr int32_t kTempInputTsrA = 142;

// What every "$Amp" line of a channel starts with and ends with.
struct AmpChannel {
    const CSettingParam& settings;
    int flat;
    const stHeaderChannelRow& row;
    const stChannelPos& pos;
    const stUnitSetting& unit;
    const stChannelSetting& ch;

    AmpChannel(const CSettingParam& s, int f, const stHeaderChannelRow& r)
        : settings(s), flat(f), row(r), pos(r.pos), unit(*r.unit), ch(*r.ch) {}

    // Key, module and input.
    void Begin(kx::CHeaderLine& line, int inputWidth = 7) const {
        line.Ascii(row.keyLine);
        ModuleAndInput(line, inputWidth);
    }
    void ModuleAndInput(kx::CHeaderLine& line, int inputWidth = 7) const {
        AppendText(line, TextByCode(UnitTypeTable, unit.type), 5);
        AppendField(line, TextByCode(InputTypeTable, ch.inputType), inputWidth);
    }
    int32_t RangeCode() const { return settings.GetRangeAt(pos.unit, pos.channel); }
    std::wstring_view Range() const { return TextByCode(RangeTable, RangeCode()); }
    std::wstring_view Filter() const { return TextByCode(FilterTable, ch.filter); }
    std::wstring_view HighPass() const { return TextByCode(FilterTable, ch.hpf); }
    std::wstring_view TempInput() const { return TextByCode(RangeTable, ch.tempInput); }
    std::wstring_view Current() const { return TextByCode(CurrentRangeTable, ch.appliedCurrent); }
    // The colour shown for the channel; the modular models keep the record's own.
    stRgb Color(bool own) const {
        if (own || ch.inputType == kInpNc || ch.inputType == kInpOff) return ch.color;
        if (const stCalcChannel* calc = settings.FindCalcEntryByKey(pos.unit, pos.channel);
            calc != nullptr && calc->enabled == 1)
            return calc->color;
        return ch.color;
    }
    int8_t LineSetting() const { return static_cast<int8_t>(ch.colorFlag); }
    void End(kx::CHeaderLine& line, bool ownColor, bool withValue16) const {
        if (withValue16) AppendIntField(line, ch.autoZeroPoint, 3);
        AppendColorAndLine(line, Color(ownColor), LineSetting());
    }
};

// What a voltage or multi-input module's line shows between its key and its colour.
struct AmpMiddle {
    bool withTemp = false;
    int32_t unitType = 0;
    int32_t inputType = 0;
    int32_t range = 0;
    int32_t filter = 0;
    int32_t tempInput = 0;
    int16_t autoZero = 0;
    bool operator==(const AmpMiddle&) const = default;
};

AmpMiddle MiddleOf(const AmpChannel& a, bool withTemp) {
    return {withTemp,
            a.unit.type,
            a.ch.inputType,
            a.RangeCode(),
            a.ch.filter,
            withTemp ? a.ch.tempInput : 0,
            a.ch.autoZeroPoint};
}

// The line of a voltage module (V, HSV, HV) or a multi-input one (M, OM, WV, SL ...: withTemp); with
// a memo, the middle is copied while it equals the previous channel's.
void FormatVoltageOrMulti(const AmpChannel& a, kx::CHeaderLine& line, bool withTemp,
                          kx::CTailMemo<AmpMiddle>* middles) {
    line.Ascii(a.row.keyLine);
    const auto middle = [&] {
        a.ModuleAndInput(line);
        AppendField(line, a.Range(), 9);
        AppendField(line, a.Filter(), 7);
        if (withTemp) AppendField(line, a.TempInput(), 7);
        AppendIntField(line, a.ch.autoZeroPoint, 3);
    };
    if (middles != nullptr)
        middles->Append(line, MiddleOf(a, withTemp), middle);
    else
        middle();
    AppendColorAndLine(line, a.Color(false), a.LineSetting());
}

}  // namespace

void CFileHeaderEx::CWriteHeaderAmpV::Format(int flat, kx::CHeaderLine& line) const {
    FormatVoltageOrMulti(AmpChannel(m_settings, flat, Row(flat)), line, false, nullptr);
}

void CFileHeaderEx::CWriteHeaderAmpM::Format(int flat, kx::CHeaderLine& line) const {
    FormatVoltageOrMulti(AmpChannel(m_settings, flat, Row(flat)), line, true, nullptr);
}

void CFileHeaderEx::CWriteHeaderAmpDcb::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    switch (a.ch.inputType) {
        case kInpOff:
        case kInpDc:
            CWriteHeaderAmpV(m_settings, m_rows).Format(flat, line);
            return;
        case kInpStrainG:
        case kInpStrainS:
            a.Begin(line);
            AppendField(line, a.Range(), 9);
            AppendField(line, a.Filter(), 7);
            a.End(line, false, false);
            return;
        case kInpResi:
            a.Begin(line);
            AppendField(line, a.Range(), 9);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.Current(), 7);
            a.End(line, false, false);
            return;
        default:
            CWriteHeaderAmp(m_settings, m_rows).Format(flat, line);
    }
}

void CFileHeaderEx::CWriteHeaderAmpCha::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    switch (a.ch.inputType) {
        case kInpOff:
        case kInpAc:
        case kInpDc:
        case kInpAcRms:
        case kInpDcRms:
            a.Begin(line);
            AppendField(line, a.Range(), 7);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.HighPass(), 7);
            a.End(line, false, true);
            return;
        case kInpIepe:
        case kInpIepeRms:
        case kInpMic:
            a.Begin(line);
            AppendField(line, a.Range(), 7);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.HighPass(), 7);
            AppendField(line, a.Current(), 7);
            AppendField(
                line,
                std::to_wstring(a.ch.inputType == kInpMic ? a.ch.mic.micSensitivity : a.ch.sensitivity),
                7);
            AppendField(line, a.ch.tedsFlag == 1 ? L"On" : L"Off", 7);
            a.End(line, false, false);
            return;
        case kInpCharge:
        case kInpChargeRms:
            a.Begin(line);
            AppendField(line, a.Range(), 7);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.HighPass(), 7);
            AppendField(line, std::to_wstring(a.ch.sensitivity), 7);
            a.End(line, false, false);
            return;
        default:
            CWriteHeaderAmp(m_settings, m_rows).Format(flat, line);
    }
}

bool CFileHeaderEx::WriteAmpSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const stHeaderChannelRows* rows = &Rows();
    WriteLine(L"$Amp");
    kx::CTailMemo<AmpMiddle> middles;
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        kx::CHeaderLine& line = BeginLine();
        switch (AnalogRow(flat).unit->type) {
            case kUnitV:
            case kUnitHsv:
            case kUnitHv:
                FormatVoltageOrMulti(AmpChannel(*m_settings, flat, AnalogRow(flat)), line, false, &middles);
                break;
            case kUnitM:
            case kUnitOm:
            case kUnitWv:
            case kUnitSl:
            case kUnitM2:
            case kUnitSl2:
            case kUnitSl3:
                FormatVoltageOrMulti(AmpChannel(*m_settings, flat, AnalogRow(flat)), line, true, &middles);
                break;
            case kUnitCha:
                CWriteHeaderAmpCha(*m_settings, rows).Format(flat, line);
                break;
            case kUnitDcb:
                CWriteHeaderAmpDcb(*m_settings, rows).Format(flat, line);
                break;
            default:
                CWriteHeaderAmp(*m_settings, rows).Format(flat, line);
        }
        FlushLine();
    }
    return true;
}

// ---- the modular models ----

namespace {

std::wstring TempRange(const AmpChannel& a) {
    return kx::TemperatureRangeText(a.settings, a.ch);
}

}  // namespace

void CFileHeaderExBortz::CWriteHeaderAmpM::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendField(line, a.Filter(), 7);
    AppendField(line, a.TempInput(), 7);
    AppendField(line, TempRange(a), 9);
    a.End(line, true, true);
}

void CFileHeaderExBortz::CWriteHeaderAmpVT::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendField(line, a.TempInput(), 7);
    AppendField(line, TempRange(a), 9);
    a.End(line, true, true);
}

void CFileHeaderExBortz::CWriteHeaderAmpTSR::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    const wchar_t* limit = L"NONE";
    if (a.ch.inputType > kInpOff) limit = a.ch.tempInput == kTempInputTsrA ? L"105degC" : L"120degC";
    AppendField(line, limit, 9);
    AppendField(line, a.TempInput(), 7);
    AppendField(line, TempRange(a), 9);
    a.End(line, true, false);
}

void CFileHeaderExBortz::CWriteHeaderAmpTH::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    const int32_t input = a.ch.inputType;
    const wchar_t* limit = L"";
    if (input == kInpTemp || input == kInpDew || input == kInpATemp)
        limit = L"85degC";
    else if (input == kInpRh)
        limit = L"100%";
    AppendField(line, limit, 9);
    AppendField(line, TempRange(a), 9);
    line += L", ";
    kx::AppendInt(line, input == kInpATemp ? a.unit.atempParam.GetValue() : 0, 4, kx::kFmtPlus);
    AppendField(line, input == kInpATemp ? TextByCode(HiLoTable, a.unit.atemp) : TextByCode(HiLoTable, 1), 5);
    a.End(line, true, false);
}

void CFileHeaderExBortz::CWriteHeaderAmpAT::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.ch.inputType == kInpTemp ? std::wstring_view(L"50degC") : a.Range(), 9);
    AppendField(line, TempRange(a), 9);
    a.End(line, true, true);
}

void CFileHeaderExBortz::CWriteHeaderAmpAC::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendIntField(line, a.ch.acVolt.GetValue(), 4);
    AppendIntField(line, a.ch.acPowf.GetValue(), 4);
    a.End(line, true, true);
}

void CFileHeaderExBortz::CWriteHeaderAmpLU::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    a.End(line, true, true);
}

void CFileHeaderExBortz::CWriteHeaderAmpCO2::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendField(line, TextByCode(OffOnTable, a.unit.co2Calibration), 4);
    a.End(line, true, false);
}

void CFileHeaderExBortz::CWriteHeaderAmpTH_LU::Format(int flat, kx::CHeaderLine& line) const {
    if (Row(flat).pos.channel < 4)
        CWriteHeaderAmpTH(m_settings, m_rows).Format(flat, line);
    else
        CWriteHeaderAmpLU(m_settings, m_rows).Format(flat, line);
}

void CFileHeaderExBortz::CWriteHeaderAmpTH_CO2::Format(int flat, kx::CHeaderLine& line) const {
    if (Row(flat).pos.channel == 4)
        CWriteHeaderAmpCO2(m_settings, m_rows).Format(flat, line);
    else
        CWriteHeaderAmpTH(m_settings, m_rows).Format(flat, line);
}

void CFileHeaderExBortz::CWriteHeaderAmpLU_CO2::Format(int flat, kx::CHeaderLine& line) const {
    if (Row(flat).pos.channel == 4)
        CWriteHeaderAmpCO2(m_settings, m_rows).Format(flat, line);
    else
        CWriteHeaderAmpLU(m_settings, m_rows).Format(flat, line);
}

bool CFileHeaderExBortz::WriteAmpSection() {
    if (m_settings == nullptr) return false;
    RowScope scope(*this);
    const stHeaderChannelRows* rows = &Rows();
    WriteLine(L"$Amp");
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        const stHeaderChannelRow& row = AnalogRow(flat);
        if (row.pos.unit < 0 || row.pos.channel < 0) continue;
        if (row.ch->inputType == kInpNc) continue;
        kx::CHeaderLine& line = BeginLine();
        switch (row.unit->type) {
            case kUnitM:
            case kUnitOm:
            case kUnitWv:
            case kUnitSl:
            case kUnitM2:
            case kUnitSl2:
            case kUnitSl3:
                CWriteHeaderAmpM(*m_settings, rows).Format(flat, line);
                break;
            case kUnitTh:
                CWriteHeaderAmpTH(*m_settings, rows).Format(flat, line);
                break;
            case kUnitAt:
                CWriteHeaderAmpAT(*m_settings, rows).Format(flat, line);
                break;
            case kUnitVt:
                CWriteHeaderAmpVT(*m_settings, rows).Format(flat, line);
                break;
            case kUnitTsr:
                CWriteHeaderAmpTSR(*m_settings, rows).Format(flat, line);
                break;
            case kUnitLu:
                CWriteHeaderAmpLU(*m_settings, rows).Format(flat, line);
                break;
            case kUnitCo2:
                CWriteHeaderAmpCO2(*m_settings, rows).Format(flat, line);
                break;
            case kUnitAc:
                CWriteHeaderAmpAC(*m_settings, rows).Format(flat, line);
                break;
            case kUnitThLu:
                CWriteHeaderAmpTH_LU(*m_settings, rows).Format(flat, line);
                break;
            case kUnitThCo2:
                CWriteHeaderAmpTH_CO2(*m_settings, rows).Format(flat, line);
                break;
            case kUnitLuCo2:
                CWriteHeaderAmpLU_CO2(*m_settings, rows).Format(flat, line);
                break;
            default:
                CWriteHeaderAmp(*m_settings, rows).Format(flat, line);
        }
        FlushLine();
    }
    return true;
}
