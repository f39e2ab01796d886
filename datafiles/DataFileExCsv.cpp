// CSV data files: opening, appending record lines and the fields of a line per column kind and
// model; the export and mail texts built from the same lines.
#include "datafiles/DataFileExCsv.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstring>

#include "core/hub/DataEx.h"
#include "core/util/Saturating.h"
#include "core/values/NumberFormat.h"
#include "core/values/Numeric.h"
#include "core/values/RangeInfo.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "fileheader/CsvColumns.h"
#include "fileheader/HeaderEnvironment.h"
#include "fileheader/HeaderFormat.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

constexpr uint32_t kCsvWriteFlags =
    kDataOpenWrite | kDataShareDenyNone | kDataOpenCreate | kDataOpenNoTruncate;
constexpr size_t kChunkBytes = 64 * 1024;

char CodeChar(int32_t code) {
    static constexpr char kCodes[] = "N.,;\tM";
    return code >= 2 && code <= 4 ? kCodes[code] : ',';
}

int EffectiveSamplingIndex(const stDeviceSetting& rec) {
    if (rec.externalSampling == kSwitchOn) return 36;
    if (rec.dualSampling == kSwitchOn) return rec.dualSamplingIndex;
    return rec.samplingIndex;
}

bool ModularModel(int32_t model) {
    return model == kModelBortz || model == kModelErmak || model == kModelLumsar || model == kModelCimra ||
           model == kModelFenzu;
}

// Kelmar, and a code no model has: the Kelmar class writes the header of both, so the records
// follow its columns.
bool KelmarColumns(int32_t model) {
    return model == kModelKelmar || model < kModelArvex || model > kModelFenzu;
}

// A value text as one field: quoted when it holds the separator or a quote (a decimal comma
// with the comma as separator), else as it is.
void AppendText(std::string& line, char separator, const std::wstring& text) {
    line.push_back(separator);
    bool quote = false;
    for (wchar_t c : text)
        if (c == static_cast<wchar_t>(separator) || c == L'"') quote = true;
    if (quote) line.push_back('"');
    for (wchar_t c : text) {
        const char b = static_cast<uint32_t>(c) < 0x80 ? static_cast<char>(c) : '?';
        if (b == '"') line.push_back('"');
        line.push_back(b);
    }
    if (quote) line.push_back('"');
}

// The dual-sampling block offset of the settings' logger (100 ns); 0 without one.
int64_t DualSamplingOffset(const stDeviceSetting& rec) {
    IFileHeaderEnvironment* env = GetFileHeaderEnvironment();
    if (env == nullptr || rec.slotNumber < 0) return 0;
    stDualSamplingState state;
    int partner = -1;
    if (!env->GetDualSampling(rec.slotNumber, state, partner)) return 0;
    if (state.active == 1) return state.triggerOffsetMs * 10000;
    if (partner == -1 || partner == kDualSamplingMaster) return 0;
    stDualSamplingState other;
    int otherPartner = -1;
    if (!env->GetDualSampling(partner, other, otherPartner)) return 0;
    const int unit = other.unitNumber;
    if (unit < 0 || static_cast<size_t>(unit) >= other.unitOffsets.size()) return 0;
    return other.unitOffsets[static_cast<size_t>(unit)].second * 10000;
}

}  // namespace

CDataFileExCsv::CDataFileExCsv() {
    SetCsvCodes(g_nCsvDelimiter.load(), g_nDecimalMark.load());
}

void CDataFileExCsv::SetCsvCodes(int32_t separatorCode, int32_t decimalMarkCode) {
    m_separator = CodeChar(separatorCode);
    m_decimalMark = decimalMarkCode;
}

int CDataFileExCsv::PositionAfterOpen() {
    if (!m_textFile) return 0;
    if (m_mode == 0) m_textFile->SeekToEnd();
    return 1;
}

// ---- writing ----

int CDataFileExCsv::Write(const int32_t* values, const int32_t*, int& count, int option) {
    const int requested = count;
    count = 0;
    if (m_mode == 1 || !m_textFile || !m_textFile->IsOpen() || values == nullptr || m_settings == nullptr ||
        requested < 0)
        return 0;
    const int64_t stride = WriteStride();
    if (!m_textFile->SeekToEnd()) return 0;
    std::string chunk, line;
    chunk.reserve(kChunkBytes + 4096);
    BuildWritePlan();
    struct PlanScope {
        Plan& plan;
        ~PlanScope() { plan.ready = false; }
    } scope{m_write};
    int pending = 0;
    // Each block reaches the system before its records count as written.
    auto flush = [&] {
        if (!chunk.empty() && (!m_textFile->Write(chunk.data(), chunk.size()) || !m_textFile->Flush()))
            return false;
        count += pending;
        pending = 0;
        chunk.clear();
        return true;
    };
    for (int k = 0; k < requested; ++k) {
        line.clear();
        if (!EncodeRecord(values + k * stride, line, option)) return 0;
        chunk += line;
        ++m_recordCounter;
        ++pending;
        if (chunk.size() >= kChunkBytes && !flush()) return 0;
    }
    return flush() ? 1 : 0;
}

int CDataFileExCsv::EncodeRecord(const int32_t* values, std::string& line, int option) {
    if (values == nullptr || m_settings == nullptr) return 0;
    // A line on its own (a mail, a spreadsheet row) settles its columns for itself.
    const bool own = !m_write.ready;
    if (own) BuildWritePlan();
    struct PlanScope {
        Plan& plan;
        bool own;
        ~PlanScope() {
            if (own) plan.ready = false;
        }
    } scope{m_write, own};
    AppendRecordNumber(line);
    AppendDateTime(line);
    AppendSubSecond(line);
    AppendColumns(line, values, option);
    line += "\r\n";
    return 1;
}

void CDataFileExCsv::AppendRecordNumber(std::string& line) {
    line += std::to_string(m_recordCounter + 1);
}

int64_t CDataFileExCsv::RecordTime(bool withDualOffset) const {
    int64_t t = kx::SaturatingAdd(m_write.firstTime,
                                  kx::SaturatingMul(static_cast<int64_t>(m_recordCounter), m_write.interval));
    if (withDualOffset) t = kx::SaturatingAdd(t, m_write.dualOffset);
    return t < 0 ? 0 : t;
}

bool CDataFileExCsv::PlainColumn(int flat, Step& step) const {
    if (!m_directPaths) return false;
    const stChannelPos pos = m_settings->ToUnitChannel(flat);
    if (pos.unit < 0 || pos.channel < 0) return false;
    const int32_t type = m_settings->UnitAt(pos.unit).type;
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    if (type == kUnitNc || ch.scalingFunction == kSwitchOn || !IsRangeNumberInput(ch.inputType)) return false;
    // What the value converter does for such a channel: its range's factor and exponent.
    const int32_t range = m_settings->GetRange(flat);
    const RangeInfo& r = GetRangeInfo(range);
    step.op = Step::kPlain;
    step.flat = flat;
    step.exponent = r.unit + r.prefixExp;
    step.divisor = RangeFactor(type, ch.inputType, range);
    step.factor = step.divisor;
    return true;
}

void CDataFileExCsv::BuildWritePlan() {
    Plan& p = m_write;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    p.samplingIndex = EffectiveSamplingIndex(rec);
    p.interval = RowTimeMicroseconds(FindTableRowById(p.samplingIndex, SamplingIntervalTable)) * 10;
    // The first record's fraction of a second, as a file read back gives it (ms from 1 ms on).
    const int64_t correction = rec.startFraction * (p.samplingIndex < 12 ? 1 : 1000) * 10;
    p.firstTime = kx::SaturatingSub(kx::SaturatingAdd(rec.timeValue, correction),
                                    kx::SaturatingMul(rec.triggerPosition, p.interval));
    p.dualOffset = DualSamplingOffset(rec);
    p.rangeCheckOff = m_settings->GetRangeCheckOff() != 0;
    m_decimalMark = GetDecimalMark();
    const int32_t model = m_settings->GetModelId();
    p.steps.clear();
    const int entries = EntryCount();
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        Step step;
        step.entry = i;
        switch (e.kind) {
            case kDataAnalog: {
                step.op = Step::kAnalog;
                const int flat = e.number >= 0 ? e.number : m_settings->ToFlatChannel(e.unit, e.channel);
                // A field under every caption the header gave, none for a channel it left out.
                const bool field =
                    e.unit >= 0 && e.channel >= 0 &&
                    m_settings->ChannelAt(e.unit, e.channel).inputType > kInpOff &&
                    CsvAnalogColumnShown(*m_settings, m_settings->ToFlatChannel(e.unit, e.channel));
                if (!field)
                    step.op = Step::kTake;
                else
                    PlainColumn(flat, step);
                break;
            }
            case kDataPulse:
            case kDataLogic:
            case kDataMark:
                step.op = Step::kOther;
                break;
            // The header gives alarm columns only with alarm recording on, and the alarm-output
            // column of the classes other than the modular ones only with its value 2: no field
            // without a caption.
            case kDataAlarmCh:
            case kDataAlarmLp:
            case kDataAlarmL:
            case kDataAlarmP:
            case kDataAlarmPErmak:
                step.op = rec.alarmRecord == 1 ? Step::kTake : Step::kOther;
                break;
            case kDataAlarmOut:
                step.op = rec.alarmRecord == 1 || (!ModularModel(model) && rec.alarmRecord != 2)
                              ? Step::kTake
                              : Step::kOther;
                break;
            case kDataAlarmCalc:
                step.op = (model == kModelCimra || model == kModelFenzu || rec.alarmRecord == 1)
                              ? Step::kTake
                              : Step::kOther;
                break;
            case kDataTemp:
            case kDataStatus:
                // No field; the value stays taken so the columns after it keep their values.
                step.op = Step::kTake;
                break;
            default:
                break;
        }
        p.steps.push_back(step);
    }
    p.ready = true;
}

namespace {
// The mark a value converter shows for a value that is not a number.
const char* MarkText(int32_t v, int32_t max, int32_t min) {
    if (v == kRawBurnout || v == kRawBurnout16) return "BURNOUT";
    if (v == kRawOver2 || v == kRawOver2_16 || v == kRawOver) return "+++++++";
    if (v == kRawNoValue || v == kRawNoValue16) return "*******";
    if (v == kRawUnder) return "-------";
    if (v > max) return "+++++++";
    if (v < min) return "-------";
    return "";
}
}  // namespace

void CDataFileExCsv::AppendPlainValue(std::string& line, int32_t value, const Step& step) const {
    constexpr int32_t kMax = 22000, kMin = -22000;
    line.push_back(m_separator);
    const bool mark = value == kRawOver || value == kRawBurnout || value == kRawNoValue ||
                      value == kRawOver2 || value == kRawUnder || value == kRawBurnout16 ||
                      value == kRawNoValue16 || value == kRawOver2_16;
    if (mark || (!m_write.rangeCheckOff && (value > kMax || value < kMin))) {
        line += MarkText(value, kMax, kMin);
        return;
    }
    int32_t v = value, e = step.exponent;
    NormaliseExponent(v, e);
    char buffer[64];
    char* start = buffer + 1;
    const auto r = std::to_chars(start,
                                 buffer + sizeof buffer,
                                 v / step.divisor / PowerOfTen(e),
                                 std::chars_format::fixed,
                                 std::clamp(4 - e, 0, 17));
    if (*start != '-') *--start = '+';
    if (m_decimalMark == kDecimalMarkComma) {
        char* point = std::find(start, r.ptr, '.');
        if (point != r.ptr) *point = ',';
        if (m_separator == ',') {
            line.push_back('"');
            line.append(start, r.ptr);
            line.push_back('"');
            return;
        }
    }
    line.append(start, r.ptr);
}

void CDataFileExCsv::AppendDateTime(std::string& line) {
    const int32_t model = m_settings->GetModelId();
    if (ModularModel(model))
        AppendDateTimeOneField(line);
    else
        AppendDateTimeTwoFields(line);
}

namespace {
// "%4d-%02d-%02d" and "%02d:%02d:%02d" of a time, the second as the cache key.
void DateAndTime(int64_t time, int64_t& cachedSecond, std::string& date, std::string& clock) {
    const int64_t second = time / 10000000;
    if (second == cachedSecond) return;
    cachedSecond = second;
    std::wstring text;
    FormatFileTime(stFileTime{static_cast<uint64_t>(second * 10000000)}, text);
    date.assign(text.begin(), text.begin() + std::min<size_t>(10, text.size()));
    clock.assign(text.size() > 11 ? text.begin() + 11 : text.end(), text.end());
    if (clock.size() > 8) clock.resize(8);
}
}  // namespace

void CDataFileExCsv::AppendDateTimeTwoFields(std::string& line) {
    if (m_write.samplingIndex == 36) {
        line.push_back(m_separator);
        line.push_back(m_separator);
        return;
    }
    DateAndTime(RecordTime(true), m_cachedSecond, m_cachedDate, m_cachedTime);
    line.push_back(m_separator);
    line += m_cachedDate;
    line.push_back(m_separator);
    line += m_cachedTime;
}

void CDataFileExCsv::AppendDateTimeOneField(std::string& line) {
    if (m_write.samplingIndex == 36) {
        line.push_back(m_separator);
        line.push_back(m_separator);
        return;
    }
    DateAndTime(RecordTime(false), m_cachedSecond, m_cachedDate, m_cachedTime);
    line.push_back(m_separator);
    line += m_cachedDate;
    line.push_back(' ');
    line += m_cachedTime;
}

void CDataFileExCsv::AppendSubSecond(std::string& line) {
    line.push_back(m_separator);
    const int index = m_write.samplingIndex;
    if (index == 36) return;
    const int64_t r = RecordTime(true) % 10000000;
    line += std::to_string(index < 12 ? r / 10 : r / 10000);
}

void CDataFileExCsv::AppendBits(std::string& line, uint32_t value, int count) const {
    line.push_back(m_separator);
    for (int i = 0; i < count; ++i) line.push_back(i < 32 && ((value >> i) & 1u) != 0 ? 'H' : 'L');
}

void CDataFileExCsv::PrepareLine() {
    m_pulseAlarm = false;
    m_pulseAlarmWords[0] = m_pulseAlarmWords[1] = 0;
    m_markExtension = 0;
    m_firstErmakAlarm = -1;
}

void CDataFileExCsv::AppendColumns(std::string& line, const int32_t* values, int option) {
    PrepareLine();
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const int32_t* v = values;
    for (const Step& step : m_write.steps) {
        switch (step.op) {
            case Step::kNone:
                break;
            case Step::kTake:
                ++v;
                break;
            case Step::kPlain:
                AppendPlainValue(line, *v++, step);
                break;
            case Step::kAnalog:
                AppendAnalog(line, rec.dataOrder[static_cast<size_t>(step.entry)], *v++, option);
                break;
            case Step::kOther: {
                const stDataColumn& e = rec.dataOrder[static_cast<size_t>(step.entry)];
                const int32_t value = *v++;
                switch (e.kind) {
                    case kDataPulse:
                        AppendPulse(line, e, value, option);
                        break;
                    case kDataLogic:
                        AppendLogic(line, e, value);
                        break;
                    case kDataAlarmCh:
                    case kDataAlarmCalc:
                        AppendAlarmChannels(line, e, value);
                        break;
                    case kDataAlarmPErmak:
                        if (m_firstErmakAlarm < 0) m_firstErmakAlarm = static_cast<uint32_t>(value);
                        AppendLpAlarm(line, e, value);
                        break;
                    case kDataAlarmLp:
                    case kDataAlarmL:
                    case kDataAlarmP:
                        AppendLpAlarm(line, e, value);
                        break;
                    case kDataAlarmOut:
                        AppendAlarmOut(line, e, value);
                        break;
                    case kDataMark:
                        AppendMark(line, e, value);
                        break;
                    default:
                        break;
                }
                break;
            }
        }
    }
}

void CDataFileExCsv::AppendAnalog(std::string& line, const stDataColumn& entry, int32_t value, int option) {
    if (entry.unit < 0 || entry.channel < 0) return;
    if (m_settings->ChannelAt(entry.unit, entry.channel).inputType <= kInpOff) return;
    const int flat = entry.number >= 0 ? entry.number : m_settings->ToFlatChannel(entry.unit, entry.channel);
    stValueFac conv(m_settings);
    std::wstring text;
    conv.FormatChannelValue(flat, conv.AdjustStrainValue(option, flat, value), text, option, option);
    AppendText(line, m_separator, text);
}

void CDataFileExCsv::AppendPulse(std::string& line, const stDataColumn& entry, int32_t value, int option) {
    const int32_t model = m_settings->GetModelId();
    if (KelmarColumns(model))
        AppendPulseKelmar(line, entry, value, option);
    else if (ModularModel(model))
        AppendPulseOwnUnit(line, entry, value, option);
    else
        AppendPulseFixedUnit(line, entry, value, option);
}

namespace {
// The count text of a pulse column: revolution factor and count as the count formatter takes them.
std::wstring CountText(CSettingParam& s, const stDataColumn& entry, const stChannelSetting& ch, int32_t value,
                       int option) {
    const stDeviceSetting& rec = *s.GetRecord();
    const int32_t factor = s.GetPulseValueFactor(entry.number);
    const int32_t revolutions =
        (rec.revolutionFlag != 0 || ch.pulseFunction != kPulseRevolution) ? -1 : ch.revolutionCount;
    stValue conv(&s);
    std::wstring text;
    conv.FormatCountText(entry.number, value, text, factor, revolutions, option);
    return text;
}
}  // namespace

void CDataFileExCsv::AppendPulseKelmar(std::string& line, const stDataColumn& entry, int32_t value,
                                       int option) {
    if (m_settings->UnitAt(entry.unit).lpKind != kLpPulse) return;
    if ((entry.reserved1 & 1) != 0) {
        if ((value & 0x01000000) != 0 && entry.number >= 0 && entry.number < 32)
            m_pulseAlarmWords[entry.number / 16] |= static_cast<uint16_t>(1u << (entry.number % 16));
        if ((value & 0x02000000) != 0 && entry.number >= 0 && entry.number < 16)
            m_markExtension |= static_cast<uint16_t>(1u << entry.number);
        value &= 0x00FFFFFF;
        m_pulseAlarm = true;
    }
    const stChannelSetting& ch = m_settings->ChannelAt(entry.unit, entry.channel);
    if (ch.pulseFunction <= kPulseOff) return;
    AppendText(line, m_separator, CountText(*m_settings, entry, ch, value, option));
}

void CDataFileExCsv::AppendPulseFixedUnit(std::string& line, const stDataColumn& entry, int32_t value,
                                          int option) {
    if (m_settings->UnitAt(1).lpKind != kLpPulse) return;
    const stChannelSetting& ch = m_settings->ChannelAt(1, entry.channel);
    if (ch.pulseFunction <= kPulseOff) return;
    AppendText(line, m_separator, CountText(*m_settings, entry, ch, value, option));
}

void CDataFileExCsv::AppendPulseOwnUnit(std::string& line, const stDataColumn& entry, int32_t value,
                                        int option) {
    if (m_settings->UnitAt(entry.unit).lpKind != kLpPulse) return;
    const stChannelSetting& ch = m_settings->ChannelAt(entry.unit, entry.channel);
    if (ch.pulseFunction <= kPulseOff) return;
    AppendText(line, m_separator, CountText(*m_settings, entry, ch, value, option));
}

void CDataFileExCsv::AppendLogic(std::string& line, const stDataColumn& entry, int32_t value) {
    const int32_t model = m_settings->GetModelId();
    if (KelmarColumns(model))
        AppendLogicKelmar(line, entry, value);
    else if (ModularModel(model))
        AppendLogicOwnUnit(line, entry, value);
    else
        AppendLogicFixedUnit(line, entry, value);
}

void CDataFileExCsv::AppendLogicKelmar(std::string& line, const stDataColumn&, int32_t value) {
    // As the header's captions: logic columns for a logger with logic channels.
    if (m_settings->GetRecord()->logicChannelCount > 0) AppendBits(line, static_cast<uint32_t>(value), 16);
}

void CDataFileExCsv::AppendLogicFixedUnit(std::string& line, const stDataColumn&, int32_t value) {
    if (m_settings->UnitAt(1).lpKind == kLpLogic) AppendBits(line, static_cast<uint32_t>(value), 4);
}

void CDataFileExCsv::AppendLogicOwnUnit(std::string& line, const stDataColumn& entry, int32_t value) {
    if (m_settings->UnitAt(entry.unit).lpKind == kLpLogic)
        AppendBits(line, static_cast<uint32_t>(value), m_settings->GetRecord()->logicChannelCount);
}

void CDataFileExCsv::AppendAlarmChannels(std::string& line, const stDataColumn& entry, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    switch (m_settings->GetModelId()) {
        case kModelHovra:
            AppendBits(line, bits, 16);
            break;
        case kModelIstel:
        case kModelJorvan:
            AppendBits(line, bits, m_settings->GetRecord()->channelCount);
            break;
        case kModelArvex:
        case kModelDulvo:
        case kModelBortz:
        case kModelErmak:
        case kModelLumsar:
        case kModelCimra:
        case kModelFenzu:
            AppendBits(line, bits, 10);
            break;
        default:
            // Kelmar, and any other code, whose header the Kelmar class writes.
            if (AlarmColumnShown(entry.unit)) AppendBits(line, bits, 10);
            break;
    }
}

bool CDataFileExCsv::AlarmColumnShown(int unit) const {
    // CsvAlarmColumnShown with the active units kept; a field without a caption would move every
    // column after it.
    return m_settings->GetAllGroupsFlag() != 0 || UnitHasActiveChannel(unit);
}

void CDataFileExCsv::AppendLpAlarm(std::string& line, const stDataColumn& entry, int32_t value) {
    switch (m_settings->GetModelId()) {
        case kModelArvex:
        case kModelDulvo:
            AppendLpAlarmArvex(line, entry, value);
            break;
        case kModelHovra:
            AppendLpAlarmHovra(line, entry, value);
            break;
        case kModelBortz:
        case kModelErmak:
        case kModelLumsar:
        case kModelCimra:
        case kModelFenzu:
            AppendLpAlarmBortz(line, entry, value);
            break;
        case kModelIstel:
        case kModelJorvan:
            AppendLpAlarmIstel(line, entry, value);
            break;
        default:
            AppendLpAlarmKelmar(line, entry, value);
            break;
    }
}

void CDataFileExCsv::AppendLpAlarmKelmar(std::string& line, const stDataColumn& entry, int32_t value) {
    // As the header's captions: logic alarm columns for a logger with logic channels, pulse
    // alarm columns for one with pulse channels where the unit's alarm columns are shown.
    const stDeviceSetting& rec = *m_settings->GetRecord();
    if (entry.kind == kDataAlarmL) {
        if (rec.logicChannelCount <= 0) return;
    } else if (entry.kind == kDataAlarmP) {
        if (rec.pulseChannelCount <= 0 || !AlarmColumnShown(entry.unit)) return;
    } else if (!AlarmColumnShown(entry.unit) || m_settings->UnitAt(entry.unit).lpKind <= kLpOff) {
        return;
    }
    if (m_firstErmakAlarm < 0) {
        AppendBits(line, static_cast<uint32_t>(value), 16);
        return;
    }
    const int k = entry.subIndex >= 1 && entry.subIndex <= 6 ? entry.subIndex : 0;
    AppendBits(line, static_cast<uint32_t>(m_firstErmakAlarm >> (4 * k)) & 0xFu, 4);
}

void CDataFileExCsv::AppendLpAlarmArvex(std::string& line, const stDataColumn&, int32_t value) {
    const int32_t mode = m_settings->UnitAt(1).lpKind;
    if (mode == kLpOff) return;
    if (mode == kLpLogic && !IsFromCsv()) value >>= 4;
    AppendBits(line, static_cast<uint32_t>(value), 4);
}

void CDataFileExCsv::AppendLpAlarmHovra(std::string&, const stDataColumn&, int32_t) {}

void CDataFileExCsv::AppendLpAlarmBortz(std::string& line, const stDataColumn& entry, int32_t value) {
    if (m_settings->UnitAt(entry.unit).lpKind <= kLpOff) return;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    AppendBits(line, static_cast<uint32_t>(value), std::max(rec.logicChannelCount, rec.pulseChannelCount));
}

void CDataFileExCsv::AppendLpAlarmIstel(std::string& line, const stDataColumn&, int32_t value) {
    if (m_settings->UnitAt(1).lpKind == kLpOff) return;
    AppendBits(line, static_cast<uint32_t>(value), 4);
}

void CDataFileExCsv::AppendAlarmOut(std::string& line, const stDataColumn& entry, int32_t value) {
    switch (m_settings->GetModelId()) {
        case kModelBortz:
        case kModelLumsar:
            AppendAlarmOutBortz(line, entry, value);
            break;
        case kModelErmak:
            AppendAlarmOutErmak(line, entry, value);
            break;
        case kModelArvex:
        case kModelDulvo:
        case kModelHovra:
        case kModelIstel:
        case kModelJorvan:
        case kModelCimra:
        case kModelFenzu:
            AppendAlarmOutStd(line, entry, value);
            break;
        default:
            AppendAlarmOutKelmar(line, entry, value);
            break;
    }
}

void CDataFileExCsv::AppendAlarmOutKelmar(std::string& line, const stDataColumn&, int32_t value) {
    if (m_pulseAlarm) {
        const int groups = (std::max(m_settings->GetRecord()->pulseChannelCount, 0) + 15) / 16;
        for (int g = 0; g < groups && g < 2; ++g) AppendBits(line, m_pulseAlarmWords[g], 16);
    }
    const int32_t reduced = (value & 0x1FF) | ((value & 0x3E00) != 0 ? 0x200 : 0);
    AppendBits(line, static_cast<uint32_t>(reduced), 10);
}

void CDataFileExCsv::AppendAlarmOutStd(std::string& line, const stDataColumn&, int32_t value) {
    AppendBits(line, static_cast<uint32_t>(value), 4);
}

void CDataFileExCsv::AppendAlarmOutBortz(std::string& line, const stDataColumn&, int32_t value) {
    AppendBits(line, static_cast<uint32_t>(value), 9);
}

void CDataFileExCsv::AppendAlarmOutErmak(std::string& line, const stDataColumn&, int32_t value) {
    // The settings hold no alarm-output extension flags: the nine outputs of the logger.
    AppendBits(line, static_cast<uint32_t>(value), 9);
}

void CDataFileExCsv::AppendMark(std::string& line, const stDataColumn&, int32_t value) {
    if (m_pulseAlarm) value |= m_markExtension;
    AppendBits(line, static_cast<uint32_t>(value), 11);
}

// ---- export and mail texts ----

int CDataFileExCsv::WriteExport(const std::wstring& path, const std::vector<std::string>& lines) {
    if (GetFileKindOfPath(path) == kFileKindNone) return 0;
    CDataStream file;
    if (!file.Open(path, kCsvWriteFlags)) return 0;
    bool ok = file.SeekToEnd();
    for (const std::string& line : lines) ok = ok && file.Write(line.data(), line.size());
    ok = file.Close() && ok;
    return ok ? 1 : 0;
}

int CDataFileExExcel::FormatRecord(int64_t recordIndex, const int32_t* values, CSettingParam* settings,
                                   std::string& line) {
    line.clear();
    if (settings == nullptr || values == nullptr) return 0;
    m_settings = settings;
    m_recordCounter = static_cast<uint64_t>(std::max<int64_t>(recordIndex, 0));
    if (!EncodeRecord(values, line, 1)) return 0;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
    return 1;
}

int CDataFileExCsv::BuildMailText(int64_t recordIndex, const int32_t* values, std::wstring& text,
                                  CSettingParam* settings) {
    m_recordCounter = static_cast<uint64_t>(std::max<int64_t>(recordIndex, 0));
    if (settings == nullptr) return 0;
    m_settings = settings;
    BuildWritePlan();
    struct PlanScope {
        Plan& plan;
        ~PlanScope() { plan.ready = false; }
    } scope{m_write};
    std::string date = "Date";
    AppendDateTime(date);
    AppendSubSecond(date);
    date += "\n";
    std::string record;
    const int ok = EncodeRecord(values, record, 1);
    ++m_recordCounter;
    if (!ok) {
        text.append(record.begin(), record.end());
        return 0;
    }
    if (record.size() >= 2) record.replace(record.size() - 2, 2, "\n");
    text.append(date.begin(), date.end());
    // One line per set alarm bit of the analog alarm columns, with the value of its channel.
    const stDeviceSetting& rec = *settings->GetRecord();
    const int entries = EntryCount();
    std::vector<int> valueAt(static_cast<size_t>(entries), -1);
    for (int i = 0, v = 0; i < entries; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (k == kDataEnd) break;
        if ((k >= kDataAnalog && k <= kDataMark) || k == kDataTemp || k == kDataStatus ||
            k == kDataAlarmPErmak || k == kDataAlarmCalc)
            valueAt[static_cast<size_t>(i)] = v++;
    }
    auto valueOf = [&](int i) {
        return valueAt[static_cast<size_t>(i)] >= 0 ? values[valueAt[static_cast<size_t>(i)]] : 0;
    };
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        if (e.kind != kDataAlarmCh || e.unit < 0) continue;
        const int base = settings->UnitAt(e.unit).firstChannel + std::max(e.channel, 0);
        const auto bits = static_cast<uint32_t>(valueOf(i));
        for (int b = 0; b < 10; ++b) {
            if (((bits >> b) & 1u) == 0) continue;
            const int flat = base + b;
            const stChannelPos pos = settings->ToUnitChannel(flat);
            if (pos.unit < 0 || settings->UnitAt(pos.unit).type == kUnitNc) continue;
            const stChannelSetting& ch = settings->ChannelAt(pos.unit, pos.channel);
            if (ch.inputType < kInpAc) continue;
            std::wstring l = settings->GetUnitChannelLabel(flat) + static_cast<wchar_t>(m_separator);
            l += ch.annotation + static_cast<wchar_t>(m_separator);
            l += std::wstring(TextByCode(InputTypeTable, ch.inputType)) + static_cast<wchar_t>(m_separator);
            l += std::wstring(TextByCode(RangeTable, settings->GetRange(flat)));
            for (int j = 0; j < entries; ++j) {
                const stDataColumn& a = rec.dataOrder[static_cast<size_t>(j)];
                if (a.kind == kDataEnd) break;
                if (a.kind != kDataAnalog || a.number != flat) continue;
                std::string field;
                AppendAnalog(field, a, valueOf(j), 1);
                if (field.size() > 1) {
                    l += static_cast<wchar_t>(m_separator);
                    l.append(field.begin() + 1, field.end());
                    stValue conv(settings);
                    std::wstring unit;
                    conv.GetInputUnitText(flat, unit);
                    unit.erase(std::remove(unit.begin(), unit.end(), L' '), unit.end());
                    l += unit;
                }
                break;
            }
            text += l + L"\n";
        }
    }
    text.append(record.begin(), record.end());
    return 1;
}
