// Sections of condition files: "$Memory", "$Option", "$Dco" with
// "$$DcoForm", "$$FFT" and "$DualSampling".
#include "core/values/TimeText.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/WriterSupport.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using kx::AppendFixed;
using kx::AppendInt;
using kx::AppendText;
using kx::QuoteHeaderText;
using kx::TextByCode;
using kx::TextByIndex;

namespace {

// SamplingIntervalTable code of external sampling.
constexpr int32_t kSamplingExternal = 36;

std::wstring Line(const wchar_t* key, std::wstring_view value) {
    return std::wstring(key) + std::wstring(value);
}

std::wstring Number(const wchar_t* key, int64_t value) {
    std::wstring line(key);
    AppendInt(line, value);
    return line;
}

// "%.Nf" followed by a unit, in a field of 10.
template <typename Line>
void AppendMeasure(Line& line, double value, int decimals, const wchar_t* unit) {
    std::wstring text;
    AppendFixed(text, value, decimals);
    text += unit;
    AppendText(line, text, 10);
}

}  // namespace

// ---- "$Memory" ----

bool CFileHeaderEx::WriteMemoryLines(const MemoryStyle& style) {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$Memory");
    const int32_t sample =
        rec.externalSampling == kx::kSwitchOn
            ? kSamplingExternal
            : (rec.dualSampling == kx::kSwitchOn ? rec.dualSamplingIndex : rec.samplingIndex);
    WriteLine(Line(L"  Sample      = ", TextByCode(SamplingIntervalTable, sample)));
    if (style.istel) WriteLine(Line(L"  PulSample   = ", TextByCode(SamplingIntervalTable, rec.dataPulses)));
    WriteLine(Number(L"  RAMCounts   = ", rec.dataPoints));
    WriteLine(Line(L"  Capture     = ", TextByCode(SaveDestinationTable, rec.captureMode)));
    WriteLine(L"  Destination = " + QuoteHeaderText(rec.dataPath));
    if (style.istel) {
        WriteLine(Line(L"  NameType    = ", TextByCode(FileNameModeTable, rec.fileNameType)));
        WriteLine(Line(L"  MemSize     = ", TextByCode(CountStepTable, rec.memoryPartition)));
        WriteLine(Line(L"  Overwrite   = ", TextByCode(OffOnTable, rec.memoryOverwrite)));
        WriteLine(Line(L"  PlayRamBlock = ", TextByCode(GroupNumberTable, m_settings->GetPlayRamBlock())));
    }
    WriteLine(Line(L"  CaptEnable  = ", TextByCode(OffOnTable, rec.dataRec)));
    WriteLine(Line(L"  FileFormat  = ", TextByCode(FileFormatTable, rec.dataFormat)));
    WriteLine(L"  AutoSave    = Off");
    WriteLine(Line(L"  ExtSampFilt = ", TextByCode(OffOnTable, rec.externalFilter)));
    WriteLine(L"  Backup      = Off");
    WriteLine(L"  BackupDrive = SDC");
    WriteLine(L"  BackupPath  = \"Backup\"");
    bool ringMode = style.ring == MemoryStyle::kRingMode;
    if (style.ring == MemoryStyle::kRingByModel) ringMode = rec.modelId == kx::kModelKelmar;
    WriteLine(Line(L"  RingCapt    = ",
                   ringMode ? TextByCode(AlarmOutputModeTable, rec.ringRelayMode)
                            : TextByCode(OffOnTable, rec.ringMode)));
    WriteLine(Number(L"  RingCount   = ", rec.ringCount));
    if (style.relay) {
        WriteLine(Line(L"  RelayMode   = ", TextByCode(AlarmOutputModeTable, rec.relayKind)));
        WriteLine(Number(L"  RelayTime   = ", rec.relayTime));
        WriteLine(Number(L"  RelayCapa   = ", rec.relayCapacity));
    }
    if (style.memoryLoop) WriteLine(Line(L"  MemoryLoop  = ", TextByCode(OffOnTable, rec.relayMemoryLoop)));
    return true;
}

bool CFileHeaderEx::WriteMemorySection() {
    return WriteMemoryLines(MemoryStyle{});
}

bool CFileHeaderExIstel::WriteMemorySection() {
    MemoryStyle s;
    s.istel = true;
    s.ring = MemoryStyle::kRingMode;
    s.relay = true;
    return WriteMemoryLines(s);
}

bool CFileHeaderExKelmarPlus::WriteMemorySection() {
    MemoryStyle s;
    s.ring = MemoryStyle::kRingMode;
    s.relay = true;
    return WriteMemoryLines(s);
}

bool CFileHeaderExBortz::WriteMemorySection() {
    MemoryStyle s;
    s.ring = MemoryStyle::kRingSwitch;
    return WriteMemoryLines(s);
}

bool CFileHeaderExCimra::WriteMemorySection() {
    MemoryStyle s;
    s.ring = MemoryStyle::kRingMode;
    s.relay = true;
    s.memoryLoop = true;
    return WriteMemoryLines(s);
}

// ---- "$Option" ----

bool CFileHeaderEx::WriteOptionSection() {
    if (m_settings == nullptr) return false;
    const stDeviceSetting& rec = Record();
    WriteLine(L"$Option");
    WriteLine(Line(L"  PowerOn     = ", TextByCode(OffOnTable, rec.optPower)));
    WriteLine(Line(L"  RtaMode     = ", TextByCode(OffOnTable, rec.optTemp)));
    WriteLine(Line(L"  BurnOut     = ", TextByCode(OffOnTable, rec.burnout)));
    WriteLine(Line(L"  TempUnit    = ", rec.tempUnit == 1 ? L"C" : L"F"));
    WriteLine(Line(L"  BurnAlm     = ", TextByCode(OffOnTable, rec.alarmBurnout)));
    WriteLine(Line(L"  AlmHold     = ", TextByCode(OffOnTable, rec.alarmHold)));
    WriteLine(Line(L"  ACCycle     = ", TextByCode(LineFrequencyTable, rec.optAcc)));
    return true;
}

// ---- "$Dco" and "$$DcoForm" ----

bool CFileHeaderEx::WriteDcoSection() {
    if (m_settings == nullptr) return false;
    const stOutput& out = Record().output;
    WriteLine(L"$Dco");
    WriteLine(Line(L"  Synchronize           = ", TextByCode(OffOnShortTable, out.synchronize)));
    WriteLine(Line(L"  Repeat                = ", TextByCode(OffOnShortTable, out.repeat)));
    WriteLine(Line(L"  EmergencyStopAlarmCH  = ",
                   out.stopAlarmChannel == -1 ? std::wstring(L"Off")
                                              : L"CH" + std::to_wstring(out.stopAlarmChannel + 1)));
    WriteLine(Line(L"  StopLevel             = ", TextByCode(OutputHoldTable, out.stopLevel)));
    WriteLine(Line(L"  OutputSource          = ", out.outputSource == 2 ? L"RAM" : L"File"));
    const std::wstring& file = out.fileSource == 2 ? out.firstPath : out.secondPath;
    WriteLine(L"  FileName              = " + QuoteHeaderText(file));
    WriteLine(Line(L"  SamplingInterval      = ", TextByCode(SamplingIntervalTable, out.samplingIndex)));
    WriteLine(Number(L"  DataPoints            = ", out.dataPoints));
    WriteDcoFormSection();
    return true;
}

std::wstring CFileHeaderEx::FormatDcoWaveParams(int flatOutput) const {
    const stChannelPos pos = m_settings->ToOutputUnitChannel(flatOutput);
    const double* v = m_settings->ChannelAt(pos.unit, pos.channel).output.values;
    std::wstring text;
    AppendMeasure(text, v[0], 4, L"V");
    text += L',';
    AppendMeasure(text, v[1], 4, L"V");
    text += L',';
    AppendMeasure(text, v[2], 2, L"Hz");
    text += L',';
    AppendMeasure(text, v[3], 1, L"deg");
    return text;
}

std::wstring CFileHeaderEx::FormatDcoPulseParams(int flatOutput) const {
    const stChannelPos pos = m_settings->ToOutputUnitChannel(flatOutput);
    const double* v = m_settings->ChannelAt(pos.unit, pos.channel).output.values;
    std::wstring text;
    AppendMeasure(text, v[0], 4, L"V");
    text += L',';
    AppendMeasure(text, v[1], 4, L"V");
    text += L',';
    AppendMeasure(text, v[2], 2, L"Hz");
    text += L',';
    AppendMeasure(text, v[4], 5, L"s");
    text += L',';
    AppendMeasure(text, v[5], 2, L"%");
    return text;
}

bool CFileHeaderEx::WriteDcoFormSection() {
    if (m_settings == nullptr) return false;
    WriteLine(L"$$DcoForm");
    const int units = Record().unitCount;
    int dcoUnits = 0;
    for (int u = 0; u < units; ++u) {
        if (m_settings->UnitAt(u).type != kx::kUnitDco) continue;
        for (int c = 0; c < 10; ++c) {
            const int flat = 10 * dcoUnits + c;
            const stChannelPos pos = m_settings->ToOutputUnitChannel(flat);
            const stOutputCh& out = m_settings->ChannelAt(pos.unit, pos.channel).output;
            kx::CHeaderLine& line = KeyLine(m_settings->PrefixedKeyName(L"CHU", u, c));
            const std::wstring_view function = TextByCode(WaveformTable, out.waveform);
            if (out.waveform == 0 || out.waveform == 1) {
                line += function;
                FlushLine();
                continue;
            }
            AppendText(line, function, 12);
            line += L',';
            AppendText(line, TextByCode(RangeTable, out.range), 3);
            line += L',';
            AppendText(line, TextByCode(FilterTable, out.filter), 5);
            line += L',';
            switch (out.waveform) {
                case 2:
                    line += m_settings->UnitChannelKeyName(out.sourceUnit, out.sourceIndex);
                    break;
                case 3:
                    AppendMeasure(line, out.values[0], 4, L"V");
                    break;
                case 4:
                case 5:
                case 6:
                    line += FormatDcoWaveParams(flat);
                    break;
                case 7:
                    line += FormatDcoPulseParams(flat);
                    break;
                default:
                    break;
            }
            FlushLine();
        }
        ++dcoUnits;
    }
    return true;
}

// ---- "$$FFT" ----

bool CFileHeaderEx::WriteFftSection(const stFftSetting& f) {
    WriteLine(L"$$FFT");
    const struct {
        const wchar_t* key;
        int32_t value;
    } kLines[] = {{L"  Data        = ", f.data},
                  {L"  Count       = ", f.count},
                  {L"  Window      = ", f.window},
                  {L"  AveMode     = ", f.aveMode},
                  {L"  AveCount    = ", f.aveCount},
                  {L"  Form        = ", f.form},
                  {L"  Func        = ", f.func},
                  {L"  AxisX       = ", f.axisX},
                  {L"  AxisY       = ", f.axisY},
                  {L"  PeakHold    = ", f.peakHold}};
    for (const auto& l : kLines) WriteLine(Number(l.key, l.value));
    std::wstring filter = Number(L"  PeakFilter  = ", f.peakFilter[0]);
    filter += L',';
    AppendInt(filter, f.peakFilter[1]);
    WriteLine(filter);
    WriteLine(Number(L"  Nyquist     = ", f.nyquist));
    WriteLine(Number(L"  TrigCh      = ", f.trigCh));
    WriteLine(Number(L"  TrigDetect  = ", f.trigDetect));
    WriteLine(Number(L"  TrigLevel   = ", f.trigLevel));
    WriteLine(L"$$$Zone");
    for (int t = 0; t < 4; ++t) {
        const stFftTrace& z = f.trace[t];
        kx::CHeaderLine& line = BeginLine();
        line = L"  CH" + std::to_wstring(t + 1) + L"        = ";
        const int64_t values[] = {z.values1[0],
                                  int64_t{z.values1[1]} + 1,
                                  int64_t{z.values1[2]} + 1,
                                  z.values2[1],
                                  z.values2[2],
                                  z.values2[0],
                                  z.byte2,
                                  z.byte1,
                                  z.color.red,
                                  z.color.green,
                                  z.color.blue};
        for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
            if (i > 0) line += L", ";
            AppendInt(line, values[i]);
        }
        FlushLine();
    }
    return true;
}

// ---- "$DualSampling" ----

bool CFileHeaderEx::WriteDualSamplingSection(const stHeaderTab*) {
    return true;
}

bool CFileHeaderExKelmarPlus::WriteDualSamplingSection(const stHeaderTab* tab) {
    if (m_settings == nullptr) return false;
    if (tab == nullptr || m_settings->GetModelId() != kx::kModelKelmar ||
        m_settings->GetMainVersionNumber() < kx::kKelmarPlusVersion)
        return true;
    WriteLine(L"$DualSampling");
    if (tab->kind > 3) return true;
    const int current = tab->currentChannel;
    const int slot = (current >= 0 && static_cast<size_t>(current) < tab->channels.size())
                         ? tab->channels[static_cast<size_t>(current)].slot
                         : -1;
    IFileHeaderEnvironment* env = kx::GetFileHeaderEnvironment();
    if (env == nullptr || !env->HasConnection(slot)) return true;
    const stDeviceSetting& rec = Record();
    WriteLine(Line(L"  DualsFunc = ", TextByIndex(OffOnTable, rec.dualSampling)));
    WriteLine(Line(L"  DualsWaitSet = ", TextByIndex(OffOnTable, rec.dualWaitSet[0])));
    WriteLine(Line(L"  PcAutoCopy = ", TextByIndex(OffOnTable, rec.pcAutoCopy)));
    WriteLine(Line(L"  CurrentDualsamp = ", TextByIndex(SamplingIntervalTable, rec.dualSamplingIndex)));
    WriteLine(Line(L"  CurrentCaptDest = ", TextByIndex(StorageMediaTable, rec.currentCaptDest)));
    WriteLine(Line(L"  CurrentDriveType = ", TextByIndex(DrivePathTable, rec.currentDriveType)));
    WriteLine(L"  CurrentFilePath = " + kx::QuoteHeaderTextIfNeeded(m_settings->GetMemoryPathText()));
    auto timerText = [&rec](int c) {
        std::wstring time;
        FormatFileTimeHms(stFileTime{static_cast<uint64_t>(rec.dualTimer[c].time)}, time);
        const int32_t on = rec.dualTimerSwitch[c];
        return std::wstring(on == 0 || on == 1 ? L"Off" : L"On") + L"," + time;
    };
    WriteLine(L"  CurrentStartTimer = " + timerText(0));
    WriteLine(L"  CurrentStopTimer = " + timerText(1) + L"," +
              std::wstring(TextByIndex(OffOnTable, rec.dualTrigRepeat)));
    WriteLine(Line(L"  EventDualsamp = ", TextByIndex(SamplingIntervalTable, rec.eventSamplingIndex)));
    WriteLine(Line(L"  EventCaptDest = ", TextByIndex(StorageMediaTable, rec.eventCaptDest)));
    WriteLine(Line(L"  EventDriveType = ", TextByIndex(DrivePathTable, rec.eventDriveType)));
    WriteLine(L"  EventFilePath = " + kx::QuoteHeaderTextIfNeeded(m_settings->GetMediaPathText()));
    return true;
}
