// CSV data files: reading record lines back into raw values, and finding the line of a record
// by bisecting the data part on the numbers the lines carry.
//
// Lines come from files of other programs too: every line is bounded, a field is read only
// within its line, a quoted separator stays inside its field, blank lines are passed over and
// a line that is cut off at the end of the file is not a record yet.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "core/values/NumberFormat.h"
#include "core/values/Numeric.h"
#include "core/values/ValueFac.h"
#include "datafiles/CsvPlainNumber.h"
#include "datafiles/DataFileExCsv.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

// A record line is at most this long (1200 columns of 32 characters fit many times over).
constexpr size_t kMaxLine = 1 << 20;
constexpr size_t kSeekBlock = 8 * 1024;
constexpr size_t kReadBlock = 64 * 1024;
// The longest field read before a separator.
constexpr size_t kMaxField = 31;

bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

// The record number before the first separator; false for a line without one or whose first
// field is no integer.
bool LineNumber(std::string_view line, char separator, int64_t& number) {
    const size_t p = line.find(separator);
    if (p == std::string_view::npos) return false;
    std::string_view field = line.substr(0, p);
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    const auto r = std::from_chars(field.data(), field.data() + field.size(), number);
    return r.ec == std::errc() && r.ptr == field.data() + field.size() && !field.empty();
}

// The next field of a line, quotes honoured (the field keeps them); true when it was the last.
bool NextField(std::string_view& line, char separator, std::string_view& field) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t') && line[i] != separator) ++i;
    if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size(); ++i) {
            if (line[i] != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
                continue;
            }
            ++i;
            break;
        }
    }
    const size_t p = line.find(separator, std::min(i, line.size()));
    if (p == std::string_view::npos) {
        field = line;
        line = {};
        return true;
    }
    field = line.substr(0, p);
    line.remove_prefix(p + 1);
    return false;
}

// The text of a field: quotes taken off ("" is one quote), every blank removed.
void FieldText(std::string_view field, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    if (i < field.size() && field[i] == '"') {
        for (++i; i < field.size(); ++i) {
            if (field[i] == '"') {
                if (i + 1 < field.size() && field[i + 1] == '"') {
                    out.push_back('"');
                    ++i;
                    continue;
                }
                break;
            }
            if (field[i] != ' ' && field[i] != '\t') out.push_back(field[i]);
        }
        return;
    }
    for (; i < field.size(); ++i)
        if (field[i] != ' ' && field[i] != '\t' && field[i] != '\r') out.push_back(field[i]);
}

// A field with no quote or blank is its own text (no copy); else FieldText makes it in out.
std::string_view FieldView(std::string_view field, std::string& out) {
    bool plain = !field.empty() && field.front() != '"';
    for (size_t i = 0; i < field.size() && plain; ++i)
        plain = field[i] != ' ' && field[i] != '\t' && field[i] != '\r';
    if (plain) return field;
    FieldText(field, out);
    return out;
}

// A number as the program writes it: sign, digits with the program's decimal mark, an
// exponent; or one of the marks of a value that is not a number.
bool IsValueText(std::string_view t, char mark) {
    static constexpr std::string_view kMarks[] = {"BURNOUT", "+++++", "-----", "*****", "ERROR"};
    for (std::string_view m : kMarks)
        if (t.find(m) != std::string_view::npos) return true;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == mark) {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t e = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++e;
        if (e == 0) return false;
    }
    return i == t.size();
}

bool IsCountText(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > start && i == t.size();
}

// "H" and "L" bits, bit i from character i; false for any other character.
bool BitsOfText(std::string_view t, int32_t& value) {
    uint32_t v = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 'H') {
            if (i < 32) v |= 1u << i;
        } else if (t[i] != 'L') {
            return false;
        }
    }
    value = static_cast<int32_t>(v);
    return true;
}

bool IsValueKind(int32_t kind) {
    return (kind >= kDataAnalog && kind <= kDataAlarmOut) || kind == kDataAlarmPErmak ||
           kind == kDataAlarmCalc;
}

}  // namespace

// Lines of the text file from a position, read in blocks.
struct CDataFileExCsv::LineReader {
    explicit LineReader(CDataStream& f) : file(f) {}

    bool Seek(int64_t position) {
        // Within the bytes held: no new read.
        if (position >= start && position <= start + static_cast<int64_t>(end)) {
            begin = static_cast<size_t>(position - start);
            return true;
        }
        if (!file.Seek(position)) return false;
        start = position;
        begin = end = 0;
        atEnd = false;
        block = kSeekBlock;
        return true;
    }
    int64_t Position() const { return start + static_cast<int64_t>(begin); }

    // The next line without its line end; false at the end of the file, or (failed) for a read
    // error or a line over the bound. A last line without a line end counts only when complete
    // is false.
    bool Next(std::string_view& line, bool complete = true) {
        for (;;) {
            const char* from = buffer.data() + begin;
            const void* nl = end > begin ? std::memchr(from, '\n', end - begin) : nullptr;
            if (nl != nullptr) {
                const size_t n = static_cast<size_t>(static_cast<const char*>(nl) - from);
                line = std::string_view(from, n);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                begin += n + 1;
                return true;
            }
            if (end - begin > kMaxLine) {
                failed = true;
                return false;
            }
            if (atEnd) {
                if (complete || begin == end) return false;
                line = std::string_view(from, end - begin);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                begin = end;
                return true;
            }
            // Keep what is held of the line, read the next block after it.
            if (begin > 0) {
                std::memmove(buffer.data(), buffer.data() + begin, end - begin);
                start += static_cast<int64_t>(begin);
                end -= begin;
                begin = 0;
            }
            if (buffer.size() < end + block) buffer.resize(end + block);
            const int64_t got = file.Read(buffer.data() + end, block);
            if (got < 0) {
                failed = true;
                return false;
            }
            if (got == 0) atEnd = true;
            end += static_cast<size_t>(got);
            block = kReadBlock;
        }
    }

    // The next line that is not blank.
    bool NextRecordLine(std::string_view& line, bool complete = true) {
        while (Next(line, complete))
            if (!IsBlankLine(line)) return true;
        return false;
    }

    CDataStream& file;
    std::vector<char> buffer;
    int64_t start = 0;
    size_t begin = 0, end = 0;
    size_t block = kSeekBlock;
    bool atEnd = false;
    bool failed = false;
};

CDataFileExCsv::~CDataFileExCsv() = default;

int CDataFileExCsv::OpenFile(uint32_t flags) {
    m_openFlags = flags;
    m_knownRecords = -1;
    m_reader.reset();
    m_textFile = std::make_unique<CDataStream>();
    if (!m_textFile->Open(m_path, flags)) {
        m_textFile.reset();
        return 0;
    }
    return 1;
}

bool CDataFileExCsv::ReadNextLine(std::string_view& line) {
    return m_reader && m_reader->NextRecordLine(line, false);
}

int64_t CDataFileExCsv::GetCsvRecordCount() {
    if (!m_settings || !m_textFile || !m_textFile->IsOpen()) return 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const int64_t counts = std::max<int64_t>(rec.counts, 0);
    const int64_t length = m_textFile->Length();
    const int64_t header = std::max<int64_t>(rec.headerSize, 0);
    if (length <= header) return counts;
    // The number of the last complete line, from the file's tail.
    LineReader tail(*m_textFile);
    for (int64_t window = 64 * 1024; window <= static_cast<int64_t>(4 * kMaxLine); window *= 4) {
        const int64_t from = std::max(header, length - window);
        if (!tail.Seek(from)) return counts;
        std::string_view line;
        if (from > header && !tail.Next(line)) continue;  // the partial line before the window
        std::string last;
        bool any = false;
        while (tail.NextRecordLine(line)) {
            last.assign(line);
            any = true;
        }
        if (tail.failed) return counts;
        if (!any) {
            if (from == header) return counts;
            continue;
        }
        int64_t number = 0;
        if (!LineNumber(last, m_separator, number)) return counts;
        const int64_t n = number - rec.csvFirstRecord + 1;
        return std::max(counts, n);
    }
    return counts;
}

int CDataFileExCsv::SeekToRecord(int64_t index) {
    if (!m_settings || !m_textFile || !m_textFile->IsOpen() || index < 0) return 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    if (m_knownRecords <= index) {
        m_knownRecords = GetCsvRecordCount();
        // The header's count bounds the records once it was written: a gap in the numbering
        // puts a larger number on the last line. A header never completed (0) leaves the lines.
        if (rec.counts > 0) m_knownRecords = std::min<int64_t>(m_knownRecords, rec.counts);
    }
    if (index >= m_knownRecords) return 0;
    const int64_t size = m_textFile->Length();
    if (size < 0) return 0;
    if (!m_reader) m_reader = std::make_shared<LineReader>(*m_textFile);
    LineReader& r = *m_reader;
    const int64_t first = rec.csvFirstRecord;
    const int64_t header = std::max<int64_t>(rec.headerSize, 0);
    bool found = false;
    std::string_view line;
    int64_t k = 0;
    // Lines from x on until the target (found, positioned at its start) or a line past it.
    auto scan = [&](int64_t x) -> int {
        if (!r.Seek(x)) return found ? 1 : 0;
        for (;;) {
            const int64_t q = r.Position();
            if (!r.NextRecordLine(line, false) || !LineNumber(line, m_separator, k)) return found ? 1 : 0;
            if (k - first == index) return r.Seek(q) ? 1 : (found ? 1 : 0);
            if (k - first > index) return found ? 1 : 0;
        }
    };
    if (m_knownRecords < 3) return scan(header);
    int64_t lo = header, hi = size;
    // Each step halves the byte range by the number of the line met; near the target the lines
    // are walked one by one.
    for (int step = 0; step < 128; ++step) {
        if (!r.Seek(lo + (hi - lo) / 2) || !r.Next(line)) return 0;
        for (;;) {
            const int64_t p = r.Position();
            if (!r.NextRecordLine(line, false)) return 0;
            if (!LineNumber(line, m_separator, k)) return 0;
            const int64_t d = k - first;
            if (d < 0) return 0;
            if (d == 0 && index != 0) continue;
            if (d == index) {
                found = true;
                return scan(p);
            }
            if (d > index) {
                hi = p;
                if (d - index < 5) return scan(lo);
            } else {
                lo = p;
                if (index - d < 5) return scan(p);
            }
            break;
        }
        if (hi <= lo) return 0;
    }
    return 0;
}

int CDataFileExCsv::Read(int64_t start, int& count, int32_t* values, int32_t*) {
    const int requested = count;
    count = 0;
    if (m_mode != 1 || values == nullptr || requested < 0 || !SeekToRecord(start)) return 0;
    const int64_t stride = WriteStride();
    const int64_t n = std::min<int64_t>(requested, m_knownRecords - start);
    std::string_view line;
    BuildReadPlan();
    // The order index of every column is stored with the first record.
    struct IndexOnce {
        bool& flag;
        ~IndexOnce() { flag = true; }
    } restore{m_indexOrder};
    for (int64_t k = 0; k < n; ++k) {
        if (!ReadNextLine(line)) return m_reader && m_reader->failed ? 0 : 1;
        m_indexOrder = k == 0;
        if (!DecodeRecord(line, values + k * stride)) return 0;
        ++count;
    }
    return 1;
}

int CDataFileExCsv::ReadRaw(int64_t start, int& count, char* bytes) {
    const int requested = count;
    count = 0;
    if (m_mode != 1 || bytes == nullptr || requested < 0 || !SeekToRecord(start)) return 0;
    const int recordSize = GetRecordSize();
    if (recordSize <= 0) return 0;
    const int64_t n = std::min<int64_t>(requested, m_knownRecords - start);
    std::string_view line;
    for (int64_t k = 0; k < n; ++k) {
        if (!ReadNextLine(line)) return m_reader && m_reader->failed ? 0 : 1;
        int length = 0;
        auto* out = reinterpret_cast<uint8_t*>(bytes) + k * recordSize;
        if (!ParseLineToRecord(line, out, recordSize, length)) return 0;
        // A line that fills less than a record leaves the rest zero.
        if (length < recordSize) std::memset(out + length, 0, static_cast<size_t>(recordSize - length));
        ++count;
    }
    return 1;
}

void CDataFileExCsv::BuildReadPlan() {
    m_readSteps.clear();
    m_readStepsOf = DecodeSource();
    m_decimalMark = GetDecimalMark();
    if (m_readStepsOf == nullptr) return;
    const stDeviceSetting& order = *m_readStepsOf->GetRecord();
    const int entries = std::min(std::clamp(order.dataOrderEnd, 0, kDataOrderSize), EntryCount());
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = order.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        Step step;
        step.entry = i;
        step.op = Step::kOther;
        if (e.kind == kDataAnalog && !PlainColumn(e.number, step)) step.op = Step::kAnalog;
        if (step.op == Step::kPlain) step.scale = kx::PlainScaleOf(step.exponent, step.factor);
        m_readSteps.push_back(step);
    }
}

bool CDataFileExCsv::ParsePlainValue(std::string_view text, const Step& step, int32_t& raw) const {
    // Sign, digits with the program's decimal mark, an exponent; nothing else.
    const char mark = m_decimalMark == kDecimalMarkComma ? ',' : '.';
    return kx::PlainRaw(text, mark, step.exponent, step.factor, raw);
}

int CDataFileExCsv::DecodeRecord(std::string_view line, int32_t* values) {
    if (values == nullptr || m_settings == nullptr) return 0;
    const CSettingParam* source = DecodeSource();
    if (source == nullptr) return 0;
    if (m_readStepsOf != source) BuildReadPlan();
    const stDeviceSetting& order = *source->GetRecord();
    stDeviceSetting* own = (m_indexOrder && source == m_settings) ? m_settings->GetRecord() : nullptr;
    const int stride = WriteStride();
    const char mark = m_decimalMark == kDecimalMarkComma ? ',' : '.';
    stValueFac conv(m_settings);
    std::string_view text;
    int fields = 0, out = 0;
    bool started = false, more = !line.empty();
    for (const Step& step : m_readSteps) {
        // A plain field read where it lies, in one pass; any other form the general way below.
        int32_t raw = 0;
        size_t length = 0;
        if (step.op == Step::kPlain && more && out < stride &&
            kx::PlainFieldRaw(
                line.data(), line.data() + line.size(), m_separator, mark, step.scale, raw, length) &&
            length <= kMaxField) {
            // "-0.0": a value just below zero that shows no digit, which the integers read as
            // zero (shown "+0.0"); the neighbour that shows as the text again.
            if (raw == 0 && line.front() == '-')
                raw =
                    NearestRaw(order.dataOrder[static_cast<size_t>(step.entry)], raw, line.substr(0, length));
            more = length < line.size();
            line.remove_prefix(more ? length + 1 : line.size());
            ++fields;
            started = true;
            if (own != nullptr && own->dataOrder[static_cast<size_t>(step.entry)].column != out)
                own->dataOrder[static_cast<size_t>(step.entry)].column = out;
            values[out++] = raw;
            continue;
        }
        const stDataColumn& e = order.dataOrder[static_cast<size_t>(step.entry)];
        bool present = false;
        if (more) {
            std::string_view field;
            const bool last = NextField(line, m_separator, field);
            if (!last && field.size() > kMaxField) return 0;
            more = !last;
            present = true;
            ++fields;
            text = FieldView(field, m_fieldText);
        }
        const bool value = IsValueKind(e.kind) || (e.kind == kDataMark && started);
        if (!value) continue;
        started = true;
        if (out >= stride) continue;
        raw = 0;
        if (e.kind == kDataAnalog) {
            raw = kRawNoValue;
            if (present && step.op == Step::kPlain && ParsePlainValue(text, step, raw)) {
                if (raw == 0 && text.front() == '-') raw = NearestRaw(e, raw, text);
            } else if (present && IsValueText(text, mark)) {
                std::wstring wide(text.begin(), text.end());
                conv.TextToRaw(e.number, wide, raw, 1);
                raw = NearestRaw(e, raw, text);
            }
        } else if (e.kind == kDataPulse) {
            raw = kRawNoValue;
            if (present && IsCountText(text)) {
                std::wstring wide(text.begin(), text.end());
                conv.ParsePulseText(e.number, wide, raw, 1);
                raw = RevolutionCount(e, raw);
            }
        } else if (present && !BitsOfText(text, raw)) {
            return 0;
        }
        if (own != nullptr && own->dataOrder[static_cast<size_t>(step.entry)].column != out)
            own->dataOrder[static_cast<size_t>(step.entry)].column = out;
        values[out++] = raw;
    }
    return fields >= 2 ? 1 : 0;
}

int32_t CDataFileExCsv::NearestRaw(const stDataColumn& entry, int32_t raw, std::string_view text) {
    // The converter cuts where the text was rounded: of the raw value and its neighbours, the
    // one that shows as the text again.
    if (IsAnyReservedForm(raw)) return raw;
    std::string& shown = m_shownText;
    for (int32_t delta : {0, 1, -1, 2, -2}) {
        const int64_t candidate = int64_t{raw} + delta;
        if (candidate > INT32_MAX || candidate < INT32_MIN) continue;
        shown.clear();
        AppendAnalog(shown, entry, static_cast<int32_t>(candidate), 1);
        std::string_view s(shown);
        if (!s.empty()) s.remove_prefix(1);
        if (!s.empty() && s.front() == '"') s = s.substr(1, s.size() >= 2 ? s.size() - 2 : 0);
        if (s == text) return static_cast<int32_t>(candidate);
    }
    return raw;
}

int32_t CDataFileExCsv::RevolutionCount(const stDataColumn& entry, int32_t value) const {
    // The writer shows a revolution channel per minute (count x factor / pulses per turn): the
    // count is the smallest one that shows as the text again.
    // Only the Kelmar and modular classes convert revolutions (the two-unit models show counts).
    const int32_t model = m_settings->GetModelId();
    const bool twoUnit = model == kModelArvex || model == kModelDulvo || model == kModelHovra ||
                         model == kModelIstel || model == kModelJorvan;
    if (twoUnit || value == kRawNoValue) return value;
    const stChannelPos pos = m_settings->ToPulseUnitChannel(entry.number);
    const stChannelSetting& ch = m_settings->ChannelAt(pos.unit, pos.channel);
    if (m_settings->GetRecord()->revolutionFlag != 0 || ch.pulseFunction != kPulseRevolution) return value;
    const int64_t factor = m_settings->GetPulseValueFactor(entry.number);
    const int64_t turns = ch.revolutionCount;
    int64_t n = value;
    if (turns != 0 && turns != -1) n *= turns;
    if (factor != 0 && factor != -1) n = n >= 0 ? (n + factor - 1) / factor : -((-n) / factor);
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

int CDataFileExCsv::ParseLineToRecord(std::string_view line, uint8_t* out, int capacity, int& length) {
    length = 0;
    if (out == nullptr || m_settings == nullptr) return 0;
    const stDeviceSetting& order = *m_settings->GetRecord();
    const int entries = EntryCount();
    const char mark = m_decimalMark == 2 ? ',' : '.';
    stValueFac conv(m_settings);
    std::string text;
    std::wstring wide;
    int fields = 0;
    bool more = !line.empty();
    auto put = [&](uint32_t v, int bytes) {
        if (length + bytes > capacity) return false;
        for (int b = bytes - 1; b >= 0; --b) out[length++] = static_cast<uint8_t>(v >> (8 * b));
        return true;
    };
    for (int i = 0; i < entries && more; ++i) {
        const stDataColumn& e = order.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        std::string_view field;
        more = !NextField(line, m_separator, field);
        ++fields;
        FieldText(field, text);
        if (e.kind == kDataAnalog) {
            int32_t raw = kRawNoValue16;
            if (IsValueText(text, mark)) {
                wide.assign(text.begin(), text.end());
                conv.TextToRaw(e.number, wide, raw, 1);
                raw = conv.CheckedChannelValue(raw, stChannelPos{e.unit, e.channel, 0});
            }
            if (!put(static_cast<uint32_t>(raw), 2)) return 0;
        } else if (e.kind == kDataPulse) {
            int32_t count = kRawNoValue;
            if (IsCountText(text)) {
                wide.assign(text.begin(), text.end());
                conv.ParsePulseText(e.number, wide, count, 0);
            }
            if (!put(static_cast<uint32_t>(count), 4)) return 0;
        } else if ((e.kind >= kDataLogic && e.kind <= kDataMark) || e.kind == kDataAlarmPErmak ||
                   e.kind == kDataAlarmCalc) {
            int32_t bits = 0;
            if (!BitsOfText(text, bits) || !put(static_cast<uint32_t>(bits) & 0xFFFFu, 2)) return 0;
        }
    }
    return fields >= 2 ? 1 : 0;
}
