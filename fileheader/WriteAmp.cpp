// "$Amp": one line per analog channel, formatted by the kind of its module.
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendColorAndLine;
using kx::AppendField;
using kx::AppendIntField;
using kx::AppendText;
using kx::TextByCode;

namespace {

enum : int32_t {
    kInputNC = 0,
    kInputOff = 1,
    kInputAc = 2,
    kInputDc = 3,
    kInputAcRms = 5,
    kInputDcRms = 6,
    kInputTemp = 9,
    kInputRh = 10,
    kInputStrainG = 15,
    kInputStrainS = 16,
    kInputResistor = 17,
    kInputIepe = 18,
    kInputCharge = 19,
    kInputIepeRms = 20,
    kInputChargeRms = 21,
    kInputMic = 22,
    kInputDew = 27,
    kInputAtemp = 28,
};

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
        AppendText(line, TextByCode(UnitTypeTable, unit.type), 5);
        AppendField(line, TextByCode(InputTypeTable, ch.inputType), inputWidth);
    }
    std::wstring_view Range() const {
        return TextByCode(RangeTable, settings.GetRangeAt(pos.unit, pos.channel));
    }
    std::wstring_view Filter() const { return TextByCode(FilterTable, ch.filter); }
    std::wstring_view HighPass() const { return TextByCode(FilterTable, ch.hpf); }
    std::wstring_view TempInput() const { return TextByCode(RangeTable, ch.tempInput); }
    std::wstring_view Current() const { return TextByCode(CurrentRangeTable, ch.appliedCurrent); }
    // The colour shown for the channel; the modular models keep the record's own.
    stRgb Color(bool own) const {
        if (own || ch.inputType == kInputNC || ch.inputType == kInputOff) return ch.color;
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

}  // namespace

void CFileHeaderEx::CWriteHeaderAmpV::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendField(line, a.Filter(), 7);
    a.End(line, false, true);
}

void CFileHeaderEx::CWriteHeaderAmpM::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.Range(), 9);
    AppendField(line, a.Filter(), 7);
    AppendField(line, a.TempInput(), 7);
    a.End(line, false, true);
}

void CFileHeaderEx::CWriteHeaderAmpDcb::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    switch (a.ch.inputType) {
        case kInputOff:
        case kInputDc:
            CWriteHeaderAmpV(m_settings, m_rows).Format(flat, line);
            return;
        case kInputStrainG:
        case kInputStrainS:
            a.Begin(line);
            AppendField(line, a.Range(), 9);
            AppendField(line, a.Filter(), 7);
            a.End(line, false, false);
            return;
        case kInputResistor:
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
        case kInputOff:
        case kInputAc:
        case kInputDc:
        case kInputAcRms:
        case kInputDcRms:
            a.Begin(line);
            AppendField(line, a.Range(), 7);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.HighPass(), 7);
            a.End(line, false, true);
            return;
        case kInputIepe:
        case kInputIepeRms:
        case kInputMic:
            a.Begin(line);
            AppendField(line, a.Range(), 7);
            AppendField(line, a.Filter(), 7);
            AppendField(line, a.HighPass(), 7);
            AppendField(line, a.Current(), 7);
            AppendField(
                line,
                std::to_wstring(a.ch.inputType == kInputMic ? a.ch.mic.micSensitivity : a.ch.sensitivity),
                7);
            AppendField(line, a.ch.tedsFlag == 1 ? L"On" : L"Off", 7);
            a.End(line, false, false);
            return;
        case kInputCharge:
        case kInputChargeRms:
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
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat) {
        kx::CHeaderLine& line = BeginLine();
        switch (AnalogRow(flat).unit->type) {
            case 1:
            case 3:
            case 6:
                CWriteHeaderAmpV(*m_settings, rows).Format(flat, line);
                break;
            case 2:
            case 10:
            case 11:
            case 12:
            case 23:
            case 24:
            case 25:
                CWriteHeaderAmpM(*m_settings, rows).Format(flat, line);
                break;
            case 7:
                CWriteHeaderAmpCha(*m_settings, rows).Format(flat, line);
                break;
            case 8:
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
    if (a.ch.inputType > kInputOff) limit = a.ch.tempInput == 142 ? L"105degC" : L"120degC";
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
    if (input == kInputTemp || input == kInputDew || input == kInputAtemp)
        limit = L"85degC";
    else if (input == kInputRh)
        limit = L"100%";
    AppendField(line, limit, 9);
    AppendField(line, TempRange(a), 9);
    line += L", ";
    kx::AppendInt(line, input == kInputAtemp ? a.unit.atempParam.GetValue() : 0, 4, kx::kFmtPlus);
    AppendField(
        line, input == kInputAtemp ? TextByCode(HiLoTable, a.unit.atemp) : TextByCode(HiLoTable, 1), 5);
    a.End(line, true, false);
}

void CFileHeaderExBortz::CWriteHeaderAmpAT::Format(int flat, kx::CHeaderLine& line) const {
    const AmpChannel a(m_settings, flat, Row(flat));
    a.Begin(line);
    AppendField(line, a.ch.inputType == kInputTemp ? std::wstring_view(L"50degC") : a.Range(), 9);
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
        if (row.ch->inputType == kInputNC) continue;
        kx::CHeaderLine& line = BeginLine();
        switch (row.unit->type) {
            case 2:
            case 10:
            case 11:
            case 12:
            case 23:
            case 24:
            case 25:
                CWriteHeaderAmpM(*m_settings, rows).Format(flat, line);
                break;
            case 13:
                CWriteHeaderAmpTH(*m_settings, rows).Format(flat, line);
                break;
            case 14:
                CWriteHeaderAmpAT(*m_settings, rows).Format(flat, line);
                break;
            case 15:
                CWriteHeaderAmpVT(*m_settings, rows).Format(flat, line);
                break;
            case 16:
                CWriteHeaderAmpTSR(*m_settings, rows).Format(flat, line);
                break;
            case 17:
                CWriteHeaderAmpLU(*m_settings, rows).Format(flat, line);
                break;
            case 18:
                CWriteHeaderAmpCO2(*m_settings, rows).Format(flat, line);
                break;
            case 19:
                CWriteHeaderAmpAC(*m_settings, rows).Format(flat, line);
                break;
            case 20:
                CWriteHeaderAmpTH_LU(*m_settings, rows).Format(flat, line);
                break;
            case 21:
                CWriteHeaderAmpTH_CO2(*m_settings, rows).Format(flat, line);
                break;
            case 22:
                CWriteHeaderAmpLU_CO2(*m_settings, rows).Format(flat, line);
                break;
            default:
                CWriteHeaderAmp(*m_settings, rows).Format(flat, line);
        }
        FlushLine();
    }
    return true;
}
