// "$$Time", "$Strain" with "$$Other", "$$Calibration" and "$Mic".
#include <cmath>

#include "core/values/Numeric.h"
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "settings/ValueTexts.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendField;
using kx::AppendText;
using kx::TextByCode;

namespace {

using kx::kInpMic;
using kx::kInpStrainG;
using kx::kInpStrainS;
using kx::kUnitCha;
using kx::kUnitDcb;

std::wstring OhmText(double resistance) {
    return std::to_wstring(kx::TruncToInt32(resistance)) + L"OHM";
}

const wchar_t* TedsText(int32_t flag) {
    return flag == 1 ? L"On" : L"Off";
}

bool HasUnitOfType(const CSettingParam& s, int32_t type) {
    const stDeviceSetting& rec = *s.GetRecord();
    for (int u = 0; u < rec.unitCount; ++u)
        if (s.UnitAt(u).type == type) return true;
    return false;
}

// The channel of a row when it lies on a unit of `type` within the unit's
// channel count and has an input; nullptr otherwise.
const stChannelSetting* ChannelOnUnit(const stHeaderChannelRow& row, int32_t type) {
    if (row.pos.unit < 0) return nullptr;
    if (row.unit->type != type || row.pos.channel >= kx::ChannelsPerUnitType(type)) return nullptr;
    return row.ch->inputType == kx::kInpNc ? nullptr : row.ch;
}

}  // namespace

// ---- "$$Time" ----

int64_t CFileHeaderEx::DualSamplingAdjusted(int64_t time, bool stop) const {
    IFileHeaderEnvironment* env = kx::GetFileHeaderEnvironment();
    if (env == nullptr || m_settings == nullptr) return time;
    stDualSamplingState state;
    int partner = -1;
    if (!env->GetDualSampling(Record().slotNumber, state, partner)) return time;
    if (state.active == 1) return time + (stop ? state.stopOffsetMs : state.triggerOffsetMs) * 10000;
    if (partner == kx::kDualSamplingMaster || partner == -1) return time;
    stDualSamplingState partnerState;
    int partnerOfPartner = -1;
    if (!env->GetDualSampling(partner, partnerState, partnerOfPartner)) return time;
    const int unit = partnerState.unitNumber;
    if (unit < 0 || static_cast<size_t>(unit) >= partnerState.unitOffsets.size()) return time;
    const auto& offsets = partnerState.unitOffsets[static_cast<size_t>(unit)];
    return time + (stop ? offsets.first : offsets.second) * 10000;
}

bool CFileHeaderEx::WriteTimeSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    auto timeLine = [this](const wchar_t* key, int64_t value) {
        std::wstring text;
        FormatFileTime(stFileTime{static_cast<uint64_t>(value)}, text);
        kx::CHeaderLine& line = BeginLine();
        line = key;
        AppendText(line, text, 19);
        FlushLine();
    };
    WriteLine(L"$$Time");
    timeLine(L"  Start       = ", rec.startTime);
    timeLine(L"  Stop        = ", DualSamplingAdjusted(rec.stopTime, true));
    timeLine(L"  Trigger     = ", DualSamplingAdjusted(rec.timeValue, false));
    return true;
}

// ---- channel line strategies ----

const stHeaderChannelRow& CFileHeaderEx::CChannelLineRows::Row(int flat) const {
    if (m_rows != nullptr && flat >= 0 && static_cast<size_t>(flat) < m_rows->analog.size())
        return m_rows->analog[static_cast<size_t>(flat)];
    m_scratch.pos = m_settings.ToUnitChannel(flat);
    m_scratch.unit = &m_settings.UnitAt(m_scratch.pos.unit);
    m_scratch.ch = &m_settings.ChannelAt(m_scratch.pos.unit, m_scratch.pos.channel);
    m_scratch.key = m_settings.ChannelKeyName(flat);
    m_scratchKeyLine = kx::HeaderKeyBytes(m_scratch.key, kx::SystemAnsiCodec());
    m_scratch.keyLine = m_scratchKeyLine;
    return m_scratch;
}

void CFileHeaderEx::CWriteHeaderStrainNone::Format(int flat, kx::CHeaderLine& line) const {
    line.Ascii(Row(flat).keyLine);
    line += L"NC";
}

void CFileHeaderEx::CWriteHeaderStrainG::Format(int flat, kx::CHeaderLine& line) const {
    const stHeaderChannelRow& row = Row(flat);
    const stChannelSetting& ch = *row.ch;
    line.Ascii(row.keyLine);
    AppendText(line, TextByCode(InputTypeTable, ch.inputType), 7);
    AppendField(line, TextByCode(BridgeTypeTable, ch.sensor.bridgeType), 7);
    AppendField(line, TextByCode(WireCountTable, ch.sensor.wireCount), 7);
    AppendField(line, OhmText(ch.sensor.gageResistance), 9);
    AppendField(line, TextByCode(OffOnTable, ch.sensor.polarity), 7);
    AppendField(line, TextByCode(VoltCurrentTable, ch.sensor.bridgePower), 7);
    AppendField(line, TextByCode(BridgeVoltageTable, ch.sensor.bridgeVoltage), 7);
}

void CFileHeaderEx::CWriteHeaderStrainS::Format(int flat, kx::CHeaderLine& line) const {
    const stHeaderChannelRow& row = Row(flat);
    const stChannelSetting& ch = *row.ch;
    line.Ascii(row.keyLine);
    AppendText(line, TextByCode(InputTypeTable, ch.inputType), 5);
    AppendField(line, TextByCode(WireCountTable, ch.sensor.wireCount), 5);
    AppendField(line, OhmText(ch.sensor.gageResistance), 5);
    AppendField(line, TedsText(ch.tedsFlag), 9);
    AppendField(line, TextByCode(OffOnTable, ch.sensor.polarity), 7);
    AppendField(line, TextByCode(BridgeVoltageTable, ch.sensor.bridgeVoltage), 7);
    // The sensor's value record, which the strain scaling of the channel reads.
    AppendField(line, std::to_wstring(ch.sensor.rated.value), 7);
    AppendField(line, std::to_wstring(ch.sensor.rated.coefficient), 7);
}

void CFileHeaderEx::CWriteHeaderStrainCalibration::Format(int flat, kx::CHeaderLine& line) const {
    const stHeaderChannelRow& row = Row(flat);
    const stChannelSetting& ch = *row.ch;
    const stSensorRated& rated = ch.sensor.rated;
    line.Ascii(row.keyLine);
    AppendText(line, TextByCode(InputTypeTable, ch.inputType), 5);
    AppendField(line, FormatRatedCapacityText(rated), 7);
    AppendField(line, FormatRatedCapacityUnitText(rated), 5);
    AppendField(line, FormatRatedOutputText(rated), 7);
    AppendField(line, FormatRatedOutputUnitText(rated), 5);
    AppendField(line, TextByCode(SensitivityUnitTable, rated.ratedWord), 5);
    AppendField(line, std::to_wstring(ch.sensitivity), 9);
}

void CFileHeaderEx::CWriteHeaderStrainMic::Format(int flat, kx::CHeaderLine& line) const {
    const stHeaderChannelRow& row = Row(flat);
    const stChannelSetting& ch = *row.ch;
    line.Ascii(row.keyLine);
    AppendText(line, TextByCode(InputTypeTable, ch.inputType), 7);
    AppendField(line, std::to_wstring(ch.mic.micSensitivity), 9);
    AppendField(line, TextByCode(MicUnitTable, ch.mic.micUnit), 5);
    AppendField(line, std::to_wstring(ch.mic.micLoss), 9);
}

// ---- sections ----

bool CFileHeaderEx::WriteStrainSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    if (rec.unitCount > 0 && !HasUnitOfType(*m_settings, kUnitDcb)) return false;
    RowScope scope(*this);
    const stHeaderChannelRows& rows = Rows();
    WriteLine(L"$Strain");
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        const stChannelSetting* ch = ChannelOnUnit(AnalogRow(flat), kUnitDcb);
        if (ch == nullptr) continue;
        kx::CHeaderLine& line = BeginLine();
        if (ch->inputType == kInpStrainG)
            CWriteHeaderStrainG(*m_settings, &rows).Format(flat, line);
        else if (ch->inputType == kInpStrainS)
            CWriteHeaderStrainS(*m_settings, &rows).Format(flat, line);
        else
            CWriteHeaderStrainNone(*m_settings, &rows).Format(flat, line);
        FlushLine();
    }
    WriteCalibrationSection();
    WriteLine(L"$$Other");
    kx::CHeaderLine& unit = KeyLine(L"StrainUnit");
    unit += TextByCode(StrainUnitTable, rec.strainUnit);
    FlushLine();
    return true;
}

bool CFileHeaderEx::WriteCalibrationSection() {
    return true;
}

bool CFileHeaderEx::WriteMicSection() {
    return true;
}

bool CFileHeaderExKelmarPlus::WriteCalibrationSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    RowScope scope(*this);
    const stHeaderChannelRows& rows = Rows();
    bool any = false;
    for (int flat = 0; flat < rec.channelCount && !any; ++flat) {
        const stChannelSetting& ch = *AnalogRow(flat).ch;
        any = ch.inputType == kInpStrainS && ch.sensor.rated.ratedWord != 0;
    }
    if (!any) return true;
    WriteLine(L"$$Calibration");
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        const stChannelSetting* ch = ChannelOnUnit(AnalogRow(flat), kUnitDcb);
        if (ch == nullptr) continue;
        kx::CHeaderLine& line = BeginLine();
        if (ch->inputType == kInpStrainS)
            CWriteHeaderStrainCalibration(*m_settings, &rows).Format(flat, line);
        else
            CWriteHeaderStrainNone(*m_settings, &rows).Format(flat, line);
        FlushLine();
    }
    return true;
}

bool CFileHeaderExKelmarPlus::WriteMicSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    if (rec.unitCount > 0 && !HasUnitOfType(*m_settings, kUnitCha)) return false;
    RowScope scope(*this);
    const stHeaderChannelRows& rows = Rows();
    WriteLine(L"$Mic");
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        const stChannelSetting* ch = ChannelOnUnit(AnalogRow(flat), kUnitCha);
        if (ch == nullptr) continue;
        kx::CHeaderLine& line = BeginLine();
        if (ch->inputType == kInpMic)
            CWriteHeaderStrainMic(*m_settings, &rows).Format(flat, line);
        else
            CWriteHeaderStrainNone(*m_settings, &rows).Format(flat, line);
        FlushLine();
    }
    return true;
}
