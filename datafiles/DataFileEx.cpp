// Binary data records: opening, appending, reading and the per-model
// encoders and decoders of the big-endian record layout.
#include "datafiles/DataFileEx.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/util/Crc32c.h"
#include "core/values/Value.h"
#include "datafiles/BigEndianRuns.h"
#include "datafiles/Calvix.h"
#include "datafiles/DataFileExCsv.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Nothing is denied to other programs, so one of them may keep the file open while it is read.
constexpr uint32_t kReadFlags = kDataOpenRead | kDataShareDenyNone;
// Creates a missing file but leaves the contents of an existing one in place, because records are
// added behind those already stored. Without the no-truncate flag, opening for writing would drop
// them.
constexpr uint32_t kWriteFlags = kDataOpenWrite | kDataShareDenyNone | kDataOpenCreate | kDataOpenNoTruncate;

// Returns the address just past the bytes written, so the encoders chain their writes and get a
// record's length as the difference of two pointers. Bits above the low 16 are dropped without a
// check: 0x12345 is stored as 23 45.
uint8_t* PutBig16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
    return p + 2;
}

uint8_t* PutBig32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
    return p + 4;
}

#if defined(__SSE2__)
// The low halves of four values as big-endian words: sign-extended first, so the saturating pack
// keeps them as they are, then their bytes swapped.
__m128i BigWords(__m128i low, __m128i high) {
    // Shifting up and back keeps the low 16 bits with their sign. A value of 0x00018001 becomes
    // -32767 and is stored as 80 01; packed directly it would saturate to 0x7FFF. The result
    // matches what PutBig16 stores.
    low = _mm_srai_epi32(_mm_slli_epi32(low, 16), 16);
    high = _mm_srai_epi32(_mm_slli_epi32(high, 16), 16);
    const __m128i words = _mm_packs_epi32(low, high);
    return _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
}

void PutEight16(uint8_t* out, const int32_t* values) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), BigWords(low, high));
}

// The same four values fill both halves of the register and the low half alone is stored, so
// exactly 8 bytes are written and nothing behind them is touched.
void PutFour16(uint8_t* out, const int32_t* values) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), BigWords(four, four));
}
#endif

// A run of 16-bit columns; the values and the bytes never overlap.
inline __attribute__((always_inline)) void PutRun16(uint8_t* __restrict out, const int32_t* __restrict values,
                                                    int count) {
#if defined(__SSE2__)
    // Whole groups, the last one overlapping the one before: its words are written twice, alike.
    if (count >= 8) {
        for (int n = 0; n + 8 <= count; n += 8) PutEight16(out + 2 * n, values + n);
        // With 11 columns the loop stores words 0 to 7 and this call stores 3 to 10. Starting at
        // count - 8 keeps the access inside the run, whereas a group starting at 8 would read and
        // write past its end.
        if (count % 8 != 0) PutEight16(out + 2 * (count - 8), values + count - 8);
        return;
    }
    if (count >= 4) {
        // Four to seven columns take two groups of four: for 6 columns they start at 0 and 2. For
        // exactly 4 both calls write the same words.
        PutFour16(out, values);
        PutFour16(out + 2 * (count - 4), values + count - 4);
        return;
    }
#endif
    for (int n = 0; n < count; ++n) PutBig16(out + 2 * n, static_cast<uint32_t>(values[n]));
}

// The cast through int16_t extends the sign: bytes FF FE give -2, not 65534.
int32_t GetBig16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int32_t GetBig32(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
                                uint32_t{p[3]});
}

// A double outside the int32_t range has no defined conversion, so the ends are clamped before the
// cast and NaN becomes 0. Within the range the fraction is cut towards zero: -2.7 gives -2.
int32_t TruncateToInt32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// Bytes a column of this width occupies (widths other than 2 and 4 store nothing).
int StoredWidth(int32_t width) {
    return (width == 2 || width == 4) ? width : 0;
}

// The ALARMOUT word as binary files keep it: bits 0-8, bit 9 for any of
// bits 9-13, bits 14 and 15 cleared.
int32_t ReduceAlarmOut(int32_t value) {
    // For example 0x2001 has bit 13 set and becomes 0x201, while 0xC001 loses its two top bits and
    // becomes 0x001.
    return (value & 0x1FF) | ((value & 0x3E00) != 0 ? 0x200 : 0);
}

// Samples per minute (or minutes per sample) of a sampling index 1..35, the
// factor revolution counts are multiplied by.
int32_t RevolutionFactor(int index) {
    // The result -1 tells the caller that no factor applies: for an index outside the range, for a
    // row with another code, and for an interval that is not positive.
    if (index < 1 || index > 35) return -1;
    const VocabularyRow& row = FindTableRowById(index, SamplingIntervalTable);
    if (row.code != index) return -1;
    static const int64_t kUnit[4] = {0, 1, 1000, 1000000};
    // The interval in microseconds, from the row's value and a unit of 1, 1000 or 1000000
    // microseconds. Another unit gives 0, which the next line turns into -1.
    const int64_t us = (row.unit >= 1 && row.unit <= 3) ? int64_t{row.value} * kUnit[row.unit] : 0;
    if (us <= 0) return -1;
    constexpr int64_t kMinute = 60000000;
    // Up to one minute the result is samples per minute: 500 ms is 500000, giving 120. Above it
    // the result is minutes per sample: 600 s is 600000000, giving 10. Both divisions cut the
    // remainder.
    return static_cast<int32_t>(us <= kMinute ? kMinute / us : us / kMinute);
}

// The object these settings were copied from is asked first, so writing through a copy continues
// the checksum of its source; the settings' own checksum is the fallback. The result may be null,
// and AppendRecords then updates none.
Crc32c* RunningChecksum(const CSettingParam& settings) {
    if (settings.sourceObject != nullptr)
        if (Crc32c* crc = GetAttachedChecksum(*settings.sourceObject)) return crc;
    return GetAttachedChecksum(settings);
}

// Kinds whose value the encoders neither store nor pass over.
bool TakesNoValue(int32_t kind, bool pairs) {
    // Kinds from kDataNo to kDataUms, and numbers outside the known range, have no entry in the
    // caller's values. The set must match the columns BuildPlan leaves as kOpNone, or the count
    // from ValuesTakenPerRecord no longer fits what the encoders read.
    if (kind >= kDataNo && kind <= kDataUms) return true;
    if (pairs && kind == kDataCalc) return true;
    return kind < 0 || kind > kDataEnd;
}

}  // namespace

int GetFileKindOfPath(const std::wstring& path) {
    // At least one character must stand before the extension, so a path of just ".csv" has no
    // kind. The comparison ignores case because the tail is raised to capitals first.
    if (path.size() <= 4) return kFileKindNone;
    std::wstring tail = path.substr(path.size() - 4);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towupper(c));
    if (tail == L".CSV") return kFileKindCsv;
    if (tail == L".QZV") return kFileKindQzv;
    if (tail == L".QZW") return kFileKindQzw;
    if (tail == L".DSA") return kFileKindDsa;
    if (tail == L".DAT") return kFileKindDat;
    return kFileKindNone;
}

// ---- life and opening ----

CDataFileEx::CDataFileEx() {
    // Reads go through the second buffer, the one SetReadBuffer can replace with a shared one.
    m_buffers[0] = std::make_shared<CBufferRamEx<char>>();
    m_buffers[1] = std::make_shared<CBufferRamEx<char>>();
}

CDataFileEx::~CDataFileEx() = default;

// Picks the class by extension; .QZW and .DAT share one. A .DSA path and an unknown extension get
// the base class, but Open refuses the unknown one because its kind is none. The caller owns the
// returned object.
CDataFileEx* CDataFileEx::Create(const std::wstring& path, int32_t owner) {
    CDataFileEx* file = nullptr;
    switch (GetFileKindOfPath(path)) {
        case kFileKindQzv:
            file = new CDataFileExQzv();
            break;
        case kFileKindCsv:
            file = new CDataFileExCsv();
            break;
        case kFileKindQzw:
        case kFileKindDat:
            file = new CDataFileExQzw();
            break;
        default:
            return new CDataFileEx();
    }
    file->m_owner = owner;
    return file;
}

// Mode 1 opens for reading and any other mode for writing. The settings are kept as a pointer, not
// copied, so they must outlive the reads and writes that follow. Close runs before the new open,
// so one object can go from file to file.
int CDataFileEx::Open(const std::wstring& path, int mode, CSettingParam* settings) {
    m_path = path;
    m_mode = mode;
    m_settings = settings;
    // An empty path keeps the kind of the earlier open, unless the files were borrowed.
    if (m_borrowedFiles == 1 || !path.empty()) m_fileKind = GetFileKindOfPath(path);
    if (m_fileKind == kFileKindNone) return 0;
    m_borrowedFiles = 0;
    Close();
    if (!OpenFile(mode == 1 ? kReadFlags : kWriteFlags)) return 0;
    return PositionAfterOpen() ? 1 : 0;
}

int CDataFileEx::OpenFile(uint32_t flags) {
    flags |= kDataOpenBinary;
    // Kept, with the path, for ReopenDataFile, which opens the file again the same way after a
    // failed read.
    m_openFlags = flags;
    m_dataFile = std::make_unique<CDataStream>();
    if (!m_dataFile->Open(m_path, flags)) {
        // A stream that did not open is dropped, so the null tests in PositionAfterOpen and Close
        // tell whether there is a file.
        m_dataFile.reset();
        return 0;
    }
    return 1;
}

int CDataFileEx::PositionAfterOpen() {
    if (!m_dataFile) return 0;
    // Writing starts behind what the file holds. AppendRecords seeks to the end again on each
    // call, so this sets just the starting position.
    if (m_mode == 0) m_dataFile->SeekToEnd();
    return 1;
}

// Can be called twice in a row: the streams are reset after closing, and a missing one is passed
// over.
int CDataFileEx::Close() {
    // A failing close of the file layer is not the caller's concern here.
    if (m_dataFile) m_dataFile->Close();
    if (m_textFile) m_textFile->Close();
    m_dataFile.reset();
    m_textFile.reset();
    return 1;
}

// Replaces the stream with a new one after a failed seek or read, so the next read does not go on
// with the old one. The call that failed still returns 0; nothing is read again here.
void CDataFileEx::ReopenDataFile() {
    m_dataFile = std::make_unique<CDataStream>();
    m_dataFile->Open(m_path, m_openFlags);
}

// A null buffer is ignored, so m_buffers[1] stays usable. With a shared buffer, the bytes returned
// by ReadRecordBytes hold until another object reads into it, and must be decoded or copied before
// that.
void CDataFileEx::SetReadBuffer(std::shared_ptr<CBufferRamEx<char>> buffer) {
    if (buffer) m_buffers[1] = std::move(buffer);
}

// ---- sizes ----

int CDataFileEx::GetRecordSize() const {
    return m_settings ? m_settings->GetRecord()->recordBytes : 0;
}

// The pair array may be null; just the values are required.
bool CDataFileEx::CheckOutputs(const int32_t* values, const int32_t*) const {
    return values != nullptr;
}

int CDataFileEx::EntryCount() const {
    if (!m_settings) return 0;
    // The number comes from the settings, so it is held within the size of the order list; the
    // loops over dataOrder rely on this instead of checking each index.
    return std::clamp(m_settings->GetRecord()->dataOrderEnd, 0, kDataOrderSize);
}

int64_t CDataFileEx::EncodeBufferSize() const {
    // Every column's own width, not only the kinds a table says are stored:
    // NOP and DUMMY columns are written too, and the pulse-alarm words go
    // ahead of an ALARMOUT column.
    int64_t size = 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    for (int i = 0; i < EntryCount(); ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        size += StoredWidth(e.width);
        // Room for the two pulse-alarm words EncodePlanned may put before this column. They are
        // reserved even when fewer are written, because AppendRecords takes this size as the
        // largest a record can have.
        if (e.kind == kDataAlarmOut) size += 4;
    }
    return size;
}

// Counts the values an encoder consumes for one record, including those it passes over without
// storing, such as kDataCalc columns. AppendRecords compares it with the stride to find records
// whose values would run past the caller's array.
int CDataFileEx::ValuesTakenPerRecord() const {
    int taken = 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    for (int i = 0; i < EntryCount(); ++i) {
        const int32_t kind = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (kind == kDataEnd) break;
        if (!TakesNoValue(kind, false)) ++taken;
    }
    return taken;
}

int CDataFileEx::WriteStride() const {
    const stDeviceSetting& rec = *m_settings->GetRecord();
    // With dummy columns the caller's records have one value for every entry of the order list.
    // Otherwise the stride counts just the kinds tested below.
    if (rec.dummyColumns != 0) return EntryCount();
    int values = 0;
    for (int i = 0; i < EntryCount(); ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if ((k >= kDataAnalog && k <= kDataStatus) || k == kDataTemp || k == kDataAlarmPErmak ||
            k == kDataAlarmCalc)
            ++values;
    }
    return values;
}

// A closed file passes -1 as its length, so the answer falls back to the settings' count.
int64_t CDataFileEx::GetAvailableRecords() {
    return AvailableRecords(IsOpen() ? m_dataFile->Length() : -1);
}

int64_t CDataFileEx::AvailableRecords(int64_t length) const {
    if (!m_settings) return 0;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const int64_t counts = std::max<int64_t>(rec.counts, 0);
    const int64_t recordSize = GetRecordSize();
    if (recordSize <= 0 || rec.headerSize < 0 || length <= rec.headerSize) return counts;
    // The larger count wins. With a header of 1000 bytes, records of 20 and a length of 1250,
    // (1250 - 1000) / 20 gives 12, and the half record at the end is left out; a stored count of
    // 10 is then raised to 12.
    return std::max(counts, (length - rec.headerSize) / recordSize);
}

// ---- writing ----

int CDataFileEx::Write(const int32_t* values, const int32_t* pairValues, int& count, int) {
    const int requested = count;
    // count goes in as the records offered and comes back as the records written, so it is cleared
    // before the checks: a refused call reports 0. Negative counts and files opened for reading
    // are refused.
    count = 0;
    if (values == nullptr || m_mode == 1 || !IsOpen() || !m_settings || requested < 0) return 0;
    return AppendRecords(values, pairValues, false, requested, RunningChecksum(*m_settings), count);
}

int CDataFileEx::AppendRecords(const int32_t* values, const int32_t* pairValues, bool pairsAdvance,
                               int requested, Crc32c* crc, int& count) {
    // Records are encoded into one buffer of up to kChunkBytes and written
    // with one call: the file layer's cost per call would dominate otherwise
    // (a recording's block of 10,000 records is one call).
    constexpr int64_t kChunkBytes = 1024 * 1024;
    // The stride is how far one record's values lie from the next in the caller's array; taken is
    // how many values the encoder reads for a record. They are counted by different rules and may
    // differ.
    const int64_t stride = WriteStride();
    const int64_t taken = ValuesTakenPerRecord();
    const int64_t total = int64_t{requested} * stride;
    const int64_t recordMax = std::max<int64_t>(EncodeBufferSize(), 1);
    // Keeps the sizes derived from it within an int, such as the one passed to the checksum.
    if (recordMax > INT_MAX / 2) return 0;
    // The buffer grows to the largest write asked for, up to the chunk.
    const int64_t perChunk =
        std::min<int64_t>(std::max<int64_t>(1, kChunkBytes / recordMax), std::max<int64_t>(1, requested));
    try {
        // For records of 40 bytes the chunk holds 1048576 / 40 = 26214 of them, but a request for
        // 100 needs just 4000 bytes. A buffer grown by an earlier call keeps its size and is used
        // in full.
        if (m_encodeBuffer.size() < static_cast<size_t>(perChunk * recordMax))
            m_encodeBuffer.resize(static_cast<size_t>(perChunk * recordMax));
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a failed write, with nothing written and count
        // still 0.
        return 0;
    }
    // Moves to the end on each call, so records are appended wherever an earlier operation left
    // the position.
    if (!m_dataFile->SeekToEnd()) return 0;
    uint8_t* buffer = m_encodeBuffer.data();
    size_t used = 0;
    int pending = 0;
    // Each block reaches the system before its records count as written: a
    // program that ends without closing the file loses none of them.
    auto writePending = [&]() {
        // On failure the lambda leaves before the checksum and the counters change, so these
        // describe just the blocks that were written and flushed whole. The loop then ends, the
        // result is 0, and count tells how many records came through.
        if (used > 0 && (!m_dataFile->Write(buffer, used) || !m_dataFile->Flush())) return false;
        if (crc != nullptr && used > 0) crc->Update(buffer, static_cast<int>(used));
        m_recordCounter += static_cast<uint64_t>(pending);
        count += pending;
        used = 0;
        pending = 0;
        return true;
    };
    // The cache and the plan live for this one call. Both are derived from the settings, so
    // starting empty picks up changes made between two calls; during the call the settings must
    // stay as they are.
    m_activeUnits.clear();
    m_cacheActiveUnits = true;
    m_planValid = false;
    // The base encoders (no kind of file of its own overrides them) go to the plan at once, without
    // the model's dispatch for every record.
    const bool planned = typeid(*this) == typeid(CDataFileEx) || typeid(*this) == typeid(CDataFileExQzv);
    const EncodeForm form = FormOfModel(m_settings->GetModelId());
    if (planned) PreparePlan(form);
    // Records whose values lie wholly in the caller's array (the last ones may not).
    int64_t whole = requested;
    // Example: stride 10, taken 12 and 5 records make a total of 50, so whole is (50 - 12) / 10 +
    // 1 = 4. Record 3 reads values 30 to 41; record 4 would need 40 to 51 and is padded below. A
    // stride of 0 with values taken leaves no whole record.
    if (stride > 0)
        whole = std::clamp<int64_t>(total >= taken ? (total - taken) / stride + 1 : 0, 0, requested);
    else if (taken > 0)
        whole = 0;
    bool ok = true;
    for (int k = 0; k < requested && ok;) {
        // Makes room for one more record of the largest size before anything is encoded, since the
        // encoders do not check the buffer's end. After writePending the buffer is empty and holds
        // at least one.
        if (used + static_cast<size_t>(recordMax) > m_encodeBuffer.size()) ok = writePending();
        if (!ok) break;
        if (planned && k < whole) {
            // A run of records through the plan, as many as the buffer holds.
            const int64_t room = static_cast<int64_t>(m_encodeBuffer.size() - used) / recordMax;
            // At least 1, because the check above left room for a record and k is below whole, so
            // the loop moves on.
            const int run = static_cast<int>(std::min<int64_t>(room, whole - k));
            used =
                static_cast<size_t>(EncodePlanned(values + k * stride, stride, run, buffer + used) - buffer);
            pending += run;
            k += run;
            continue;
        }
        const int32_t* record = values + k * stride;
        const int64_t left = total - k * stride;  // values of the caller's array from this record on
        if (taken > left) {
            // The encoder would read past the caller's array: give it what
            // is left there followed by zeros.
            m_padded.assign(static_cast<size_t>(taken), 0);
            std::copy(record, record + left, m_padded.begin());
            record = m_padded.data();
        }
        // The pair values either step with the records or, without pairsAdvance, are the same for
        // each of them. The planned path does without them, since the base encoders do not read
        // them.
        const int32_t* pair =
            pairValues == nullptr ? nullptr : (pairsAdvance ? pairValues + k * stride : pairValues);
        int length = 0;
        if (planned)
            EncodeWith(form, record, buffer + used, length);
        else
            EncodeRecord(record, pair, buffer + used, length);
        used += static_cast<size_t>(length);
        ++pending;
        ++k;
    }
    // Cleared on leaving, otherwise a later EncodeRecord outside a Write would use activity flags
    // and a plan taken from older settings.
    m_cacheActiveUnits = false;
    m_planValid = false;
    if (ok) ok = writePending();
    return ok ? 1 : 0;
}

bool CDataFileEx::UnitHasActiveChannel(int unit) const {
    // Outside a Write, and for unit numbers the cache does not cover, the settings are asked
    // directly. In the cache -1 means not asked yet, 0 no active channel and 1 at least one; the
    // limit of 1024 bounds how far the vector grows.
    if (!m_cacheActiveUnits) return m_settings->CountActiveChannelsOfUnit(unit) > 0;
    if (unit < 0 || unit >= 1024) return m_settings->CountActiveChannelsOfUnit(unit) > 0;
    if (m_activeUnits.size() <= static_cast<size_t>(unit))
        m_activeUnits.resize(static_cast<size_t>(unit) + 1, -1);
    int8_t& known = m_activeUnits[static_cast<size_t>(unit)];
    if (known < 0) known = m_settings->CountActiveChannelsOfUnit(unit) > 0 ? 1 : 0;
    return known == 1;
}

// Writes one stored value and returns the next free position. A width other than 2 or 4 writes
// nothing, the same rule as StoredWidth, so sizes worked out from the widths agree with the bytes.
uint8_t* CDataFileEx::PutValue(int width, int32_t value, int32_t, uint8_t* out) {
    if (width == 2) return PutBig16(out, static_cast<uint32_t>(value));
    if (width == 4) return PutBig32(out, static_cast<uint32_t>(value));
    return out;
}

// Groups the models as EncodeRecord does. The two must agree: AppendRecords uses this choice for
// the classes it plans and EncodeRecord for the others, and a model listed differently would be
// stored in two layouts.
CDataFileEx::EncodeForm CDataFileEx::FormOfModel(int32_t model) {
    switch (model) {
        case kx::kModelArvex:
        case kx::kModelDulvo:
            return EncodeForm::kArvex;
        case kx::kModelHovra:
        case kx::kModelIstel:
        case kx::kModelJorvan:
            return EncodeForm::kHovra;
        case kx::kModelErmak:
            return EncodeForm::kErmak;
        default:
            return EncodeForm::kStd;  // Bortz and Lumsar through EncodeRecordStd too
    }
}

// Dispatches by model for the classes AppendRecords does not plan itself. The base functions
// reached from here end in EncodeWith with their form, so a record encoded singly gets the same
// bytes as one from a run.
int CDataFileEx::EncodeRecord(const int32_t* values, const int32_t* pairValues, uint8_t* out, int& length) {
    switch (m_settings ? m_settings->GetModelId() : 0) {
        case kx::kModelArvex:
        case kx::kModelDulvo:
            return EncodeRecordArvex(values, pairValues, out, length);
        case kx::kModelHovra:
        case kx::kModelIstel:
        case kx::kModelJorvan:
            return EncodeRecordHovra(values, pairValues, out, length);
        case kx::kModelBortz:
            return EncodeRecordBortz(values, pairValues, out, length);
        case kx::kModelErmak:
            return EncodeRecordErmak(values, pairValues, out, length);
        case kx::kModelLumsar:
            return EncodeRecordLumsar(values, pairValues, out, length);
        default:
            return EncodeRecordStd(values, pairValues, out, length);
    }
}

int CDataFileEx::EncodeRecordStd(const int32_t* values, const int32_t*, uint8_t* out, int& length) {
    return EncodeWith(EncodeForm::kStd, values, out, length);
}
int CDataFileEx::EncodeRecordArvex(const int32_t* values, const int32_t*, uint8_t* out, int& length) {
    return EncodeWith(EncodeForm::kArvex, values, out, length);
}
int CDataFileEx::EncodeRecordHovra(const int32_t* values, const int32_t*, uint8_t* out, int& length) {
    return EncodeWith(EncodeForm::kHovra, values, out, length);
}
int CDataFileEx::EncodeRecordBortz(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                   int& length) {
    return EncodeRecordStd(values, pairValues, out, length);
}
int CDataFileEx::EncodeRecordErmak(const int32_t* values, const int32_t*, uint8_t* out, int& length) {
    return EncodeWith(EncodeForm::kErmak, values, out, length);
}
int CDataFileEx::EncodeRecordLumsar(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                    int& length) {
    return EncodeRecordStd(values, pairValues, out, length);
}

// Returns false when the column has no value to store: a negative unit or channel, or an input
// that is off. The short sentinel is applied before the channel's check, while sum inputs go to
// the check as they are.
bool CDataFileEx::PrepareAnalogValue(const stDataColumn& entry, int32_t& value) const {
    if (entry.unit < 0 || entry.channel < 0) return false;
    const stChannelPos pos{entry.unit, entry.channel, 0};
    const int32_t input = m_settings->ChannelAt(entry.unit, entry.channel).inputType;
    if (input <= kInpOff) return false;
    if (!IsSumInput(input)) value = ToShortSentinel(value);
    const stValue conv(m_settings);
    value = conv.CheckedChannelValue(value, pos);
    return true;
}

void CDataFileEx::PreparePulseValue(const stDataColumn& entry, int32_t& value, uint16_t (&alarmWords)[2],
                                    int& pulseCount) const {
    // Without bit 0 of reserved1 the value is left whole and does not count as a pulse.
    if ((entry.reserved1 & 1) == 0) return;
    // Bit 24 of the value is the pulse's alarm and is collected by the column's number: number 17
    // sets bit 1 of the second word. It must be read before the mask below removes it and leaves
    // the low 24 bits.
    if ((value & 0x01000000) != 0 && entry.number >= 0 && entry.number < 32)
        alarmWords[entry.number / 16] |= static_cast<uint16_t>(1u << (entry.number % 16));
    value &= 0x00FFFFFF;
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const stChannelSetting& ch = m_settings->ChannelAt(entry.unit, entry.channel);
    const bool rpm = rec.revolutionFlag != 0;
    const bool revolution = ch.pulseFunction == kPulseRevolution;
    const int64_t revolutions = (rpm || !revolution) ? -1 : ch.revolutionCount;
    // An override comes first, then external sampling, then dual sampling. External sampling is
    // given 36, outside 1 to 35, so no interval factor is worked out for it.
    int sampling = rec.samplingIndex;
    if (rec.samplingIndexOverride != 0)
        sampling = rec.samplingIndexOverride;
    else if (rec.externalSampling == kSwitchOn)
        sampling = 36;
    else if (rec.dualSampling == kSwitchOn)
        sampling = rec.dualSamplingIndex;
    // The -1 stands for not applicable, here and for revolutions above. BuildPlan makes the same
    // choices once per column, so a change to one belongs in the other too.
    int64_t factor = -1;
    if (!rpm && sampling >= 1 && sampling <= 35 && rec.externalSampling != kSwitchOn && revolution)
        factor = RevolutionFactor(sampling);
    value = CSettingParam::ScaleByRevolution(value, revolutions, factor);
    ++pulseCount;
}

// What an encoder does with one column; everything but the values is known
// before the first record, so a block of records runs through a plan.
enum CDataFileEx::PlanOp : uint8_t {
    // Neither reads a value nor writes a byte, unlike kOpSkip, which moves past its values.
    kOpNone,
    kOpSkip,
    kOpPut,
    kOpPutRun16,  // count 16-bit columns as they are
    kOpPutShift4,
    kOpAnalogRun,  // count columns through their channels' limits (and the short sentinels)
    kOpPulsePut,   // alarm flag, mask and revolution scaling, then put
    kOpPulseSkip,  // the same bookkeeping, nothing stored
    // This and kOpAlarmOutWhole first write the alarm words gathered from the pulse columns before
    // them.
    kOpAlarmOutReduced,
    kOpAlarmOutWhole,
};

// Walks the order list once and turns it into steps, so that encoding a record needs no settings
// lookups. The steps must consume values in list order, one per column that has one, because
// EncodePlanned keeps a single running pointer into them.
void CDataFileEx::BuildPlan(EncodeForm form, std::vector<PlanStep>& plan) {
    const stDeviceSetting& rec = *m_settings->GetRecord();
    const bool rpm = rec.revolutionFlag != 0;
    // For pulse, logic and the LP alarm columns, the standard and Ermak forms judge by the kind of
    // the column's own unit; the other two forms judge by unit 1 for the whole record.
    const bool generic = form == EncodeForm::kStd || form == EncodeForm::kErmak;
    const int32_t mode1 = m_settings->UnitAt(1).lpKind;
    const stValue conv(m_settings);
    plan.clear();
    m_analogColumns.clear();
    const int entries = EntryCount();
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = rec.dataOrder[static_cast<size_t>(i)];
        if (e.kind == kDataEnd) break;
        // With the revolution flag set, units count as active without being asked.
        const bool active = rpm || UnitHasActiveChannel(e.unit);
        const int32_t mode = m_settings->UnitAt(e.unit).lpKind;
        PlanOp op = kOpNone;
        switch (e.kind) {
            case kDataAnalog: {
                // Columns without a unit or channel get a fixed type, so ChannelAt is not called
                // with a negative index.
                const int32_t input = (e.unit < 0 || e.channel < 0)
                                          ? kInpNc
                                          : m_settings->ChannelAt(e.unit, e.channel).inputType;
                op = input <= kInpOff ? kOpSkip : kOpAnalogRun;
                break;
            }
            case kDataPulse: {
                const bool function = m_settings->ChannelAt(e.unit, e.channel).pulseFunction > 1;
                // In the generic forms a pulse column that is not stored still becomes
                // kOpPulseSkip, because its alarm bit and its count go into the words before
                // ALARMOUT.
                if (generic)
                    op = (mode == kLpPulse && function) ? kOpPulsePut : kOpPulseSkip;
                else
                    op = (mode1 == kLpPulse && function) ? kOpPut : kOpSkip;
                break;
            }
            case kDataLogic:
                op = (generic ? mode : mode1) == kLpLogic ? kOpPut : kOpSkip;
                break;
            case kDataAlarmCh:
            case kDataAlarmCalc:
                op = active ? kOpPut : kOpSkip;
                break;
            case kDataAlarmLp:
            case kDataAlarmL:
            case kDataAlarmP:
            case kDataAlarmPErmak:
                // The generic forms store these words just for an active unit whose kind is above
                // 1. The others drop them when unit 1 has kind 1, and the Arvex form with logic
                // inputs stores them four bits lower, so 0x00F0 becomes 0x000F, unless the records
                // come from a CSV file.
                if (generic)
                    op = (active && mode > 1) ? kOpPut : kOpSkip;
                else if (mode1 == 1)
                    op = kOpSkip;
                else
                    op = (form == EncodeForm::kArvex && mode1 == kLpLogic && !m_fromCsv) ? kOpPutShift4
                                                                                         : kOpPut;
                break;
            case kDataAlarmOut:
                // The standard form stores the reduced word and the Ermak form the whole one, both
                // behind the alarm words. The other two forms use a plain put, since their pulse
                // steps gather no alarm words.
                op = form == EncodeForm::kStd ? kOpAlarmOutReduced
                                              : (form == EncodeForm::kErmak ? kOpAlarmOutWhole : kOpPut);
                break;
            case kDataMark:
            case kDataDummy:
            case kDataNop:
                op = kOpPut;
                break;
            // These kinds have a place in the caller's values but none in the file, so they are
            // passed over and not left as kOpNone.
            case kDataStatus:
            case kDataCalc:
            case kDataTemp:
                op = kOpSkip;
                break;
            default:
                break;
        }
        const uint8_t width = static_cast<uint8_t>(StoredWidth(e.width));
        PlanStep step{op, width, i, 1};
        if (op == kOpAnalogRun) {
            const int32_t input = m_settings->ChannelAt(e.unit, e.channel).inputType;
            // The check is fetched once per column here and applied for each record. The columns
            // of one run lie next to each other in m_analogColumns, in list order.
            m_analogColumns.push_back(
                AnalogColumn{conv.ChannelCheck(stChannelPos{e.unit, e.channel, 0}), !IsSumInput(input)});
            // Neighbouring analog columns of one width make one step.
            if (!plan.empty() && plan.back().op == kOpAnalogRun && plan.back().width == width) {
                // A run has one width for all its columns, so another width starts a new step, and
                // so does a step of another kind in between.
                ++plan.back().count;
                continue;
            }
            // For an analog step, first is the index in m_analogColumns, not in the order list.
            step.first = static_cast<int>(m_analogColumns.size()) - 1;
        } else if (op == kOpPulsePut || op == kOpPulseSkip) {
            // What PreparePulseValue reads of the settings, once.
            step.pulseCounted = (e.reserved1 & 1) != 0;
            // The -1 keeps numbers outside the two 16-bit words from setting a bit; the pulse is
            // counted all the same.
            step.alarmNumber = e.number >= 0 && e.number < 32 ? e.number : -1;
            const stChannelSetting& ch = m_settings->ChannelAt(e.unit, e.channel);
            const bool revolution = ch.pulseFunction == kPulseRevolution;
            step.revolutions = (rpm || !revolution) ? -1 : ch.revolutionCount;
            int sampling = rec.samplingIndex;
            if (rec.samplingIndexOverride != 0)
                sampling = rec.samplingIndexOverride;
            else if (rec.externalSampling == kSwitchOn)
                sampling = 36;
            else if (rec.dualSampling == kSwitchOn)
                sampling = rec.dualSamplingIndex;
            if (!rpm && sampling >= 1 && sampling <= 35 && rec.externalSampling != kSwitchOn && revolution)
                step.factor = RevolutionFactor(sampling);
        } else if (op == kOpSkip) {
            // Neighbouring skipped columns become one step, which also gives EncodePlanned the
            // shape its short path looks for: one skip followed by one run.
            if (!plan.empty() && plan.back().op == kOpSkip) {
                ++plan.back().count;
                continue;
            }
        } else if (op == kOpPut && width == 2) {
            // Neighbouring 16-bit columns stored as they are make one step.
            if (!plan.empty() && plan.back().op == kOpPutRun16) {
                ++plan.back().count;
                continue;
            }
            step.op = kOpPutRun16;
        }
        plan.push_back(step);
    }
}

void CDataFileEx::PreparePlan(EncodeForm form) {
    // Within one Write the plan is built once. Outside it m_cacheActiveUnits is false, so the plan
    // is not marked valid and each single record builds it afresh from the current settings.
    if (m_planValid && m_planForm == form) return;
    BuildPlan(form, m_plan);
    m_planForm = form;
    m_planValid = m_cacheActiveUnits;  // kept only for the records of one Write
}

int CDataFileEx::EncodeWith(EncodeForm form, const int32_t* values, uint8_t* out, int& length) {
    PreparePlan(form);
    // With one record the stride has no effect, and the length is how far the output pointer
    // moved.
    length = static_cast<int>(EncodePlanned(values, 0, 1, out) - out);
    return 1;
}

// Encodes count records whose values start stride apart and returns the end of the output. It
// checks neither array: the caller must provide every value the plan consumes and room for
// EncodeBufferSize bytes per record.
uint8_t* CDataFileEx::EncodePlanned(const int32_t* values, int64_t stride, int count, uint8_t* out) {
    uint8_t* p = out;
    const PlanStep* const steps = m_plan.data();
    const PlanStep* const end = steps + m_plan.size();
    // A record of one run of 16-bit columns (after the columns passed over): the common form of
    // marks and logic words, without the steps' dispatch.
    // (An empty plan, of a list without columns, has no last step.)
    if (const PlanStep* run = steps == end ? end : end - 1;
        steps != end && run->op == kOpPutRun16 &&
        (run == steps || (run == steps + 1 && steps->op == kOpSkip))) {
        // With 3 columns passed over and a run of 10, each record copies values 3 to 12 and moves
        // the output 20 bytes. The run is the plan's last step, so no column behind it is missed.
        const int32_t* v = values + (run == steps ? 0 : steps->count);
        const int columns = run->count;
        for (int record = 0; record < count; ++record, v += stride, p += 2 * columns) PutRun16(p, v, columns);
        return p;
    }
    for (int record = 0; record < count; ++record, values += stride) {
        // Gathered anew for each record: pulse steps set bits here and the ALARMOUT step writes
        // them, so a pulse column takes part just when it comes before ALARMOUT in the list.
        uint16_t alarmWords[2] = {0, 0};
        int pulseCount = 0;
        const int32_t* v = values;
        for (const PlanStep* s = steps; s != end; ++s) {
            const PlanStep& step = *s;
            const int width = step.width;
            // The base encoders write the base layout (qualified: no virtual call per column).
            switch (step.op) {
                case kOpNone:
                    break;
                case kOpSkip:
                    v += step.count;
                    break;
                case kOpPut:
                    p = CDataFileEx::PutValue(width, *v++, 0, p);
                    break;
                case kOpPutRun16:
                    PutRun16(p, v, step.count);
                    p += 2 * step.count;
                    v += step.count;
                    break;
                case kOpPutShift4:
                    p = CDataFileEx::PutValue(width, *v++ >> 4, 0, p);
                    break;
                case kOpAnalogRun: {
                    const AnalogColumn* column = m_analogColumns.data() + step.first;
                    for (int n = 0; n < step.count; ++n, ++v, ++column) {
                        // The value is brought to its short sentinel first and checked second, the
                        // order PrepareAnalogValue uses too.
                        const int32_t value =
                            column->check.Apply(column->shortSentinel ? ToShortSentinel(*v) : *v);
                        if (width == 2)
                            p = PutBig16(p, static_cast<uint32_t>(value));
                        else
                            p = CDataFileEx::PutValue(width, value, 0, p);
                    }
                    break;
                }
                case kOpPulsePut:
                case kOpPulseSkip: {
                    int32_t value = *v++;
                    if (step.pulseCounted) {
                        // For example 0x01000005 with alarm number 18 sets bit 2 of the second
                        // word, and the scaling then gets 5.
                        if ((value & 0x01000000) != 0 && step.alarmNumber >= 0)
                            alarmWords[step.alarmNumber / 16] |=
                                static_cast<uint16_t>(1u << (step.alarmNumber % 16));
                        value = CSettingParam::ScaleByRevolution(
                            value & 0x00FFFFFF, step.revolutions, step.factor);
                        ++pulseCount;
                    }
                    if (step.op == kOpPulsePut) p = CDataFileEx::PutValue(width, value, 0, p);
                    break;
                }
                case kOpAlarmOutReduced:
                case kOpAlarmOutWhole: {
                    const int32_t value = step.op == kOpAlarmOutReduced ? ReduceAlarmOut(*v) : *v;
                    ++v;
                    // Up to 16 counted pulses add one word before the column and more add two: 5
                    // pulses give 2 extra bytes, 20 give 4. The count comes from the plan, not
                    // from the values, so records of one plan have one length.
                    if (pulseCount > 0) {
                        p = PutBig16(p, alarmWords[0]);
                        if (pulseCount > 16) p = PutBig16(p, alarmWords[1]);
                    }
                    p = CDataFileEx::PutValue(width, value, 0, p);
                    break;
                }
            }
        }
    }
    return p;
}

// ---- reading ----

const uint8_t* CDataFileEx::ReadRecordBytes(int64_t start, int& count, bool& ok) {
    // ok and the pointer answer separately: a request for 0 records gives null with ok set, while
    // a refused one gives null with ok clear. Callers must look at ok before the pointer.
    ok = false;
    const int requested = count;
    count = 0;
    if (m_mode != 1 || !m_settings || !IsOpen() || requested < 0) return nullptr;
    const int64_t headerSize = m_settings->GetRecord()->headerSize;
    const int64_t recordSize = GetRecordSize();
    if (headerSize < 0 || recordSize <= 0) return nullptr;
    const int64_t length = m_dataFile->Length();
    const int64_t available = AvailableRecords(length);
    if (start < 0 || start >= available) return nullptr;
    // A request past the end is cut: 100 records from record 95 of 120 give 25.
    int64_t n = std::min<int64_t>(requested, available - start);
    // Keeps n * recordSize within the int passed to GetBuffer. A longer request is shortened, and
    // count tells the caller.
    n = std::min<int64_t>(n, INT_MAX / recordSize);
    if (n == 0) {
        ok = true;
        return nullptr;
    }
    // Records have a fixed size, so record 3 of 20 bytes behind a 1000-byte header starts at 1060.
    if (!m_dataFile->Seek(headerSize + start * recordSize)) {
        ReopenDataFile();
        return nullptr;
    }
    char* buffer = m_buffers[1]->GetBuffer(static_cast<int>(n * recordSize));
    if (buffer == nullptr || length <= 0) {
        ReopenDataFile();
        return nullptr;
    }
    const int64_t got = m_dataFile->Read(buffer, static_cast<size_t>(n * recordSize));
    if (got < 0) {
        ReopenDataFile();
        return nullptr;
    }
    // Part of a record at the end is dropped: 250 bytes of 40-byte records count as 6.
    // AvailableRecords can promise more than the file holds when the settings' count is larger, so
    // a short read still sets ok, and a caller that needs all records must compare count with its
    // request.
    count = static_cast<int>(got / recordSize);
    ok = true;
    return reinterpret_cast<const uint8_t*>(buffer);
}

int CDataFileEx::Read(int64_t start, int& count, int32_t* values, int32_t* pairValues) {
    if (!CheckOutputs(values, pairValues)) {
        count = 0;
        return 0;
    }
    bool ok = false;
    const uint8_t* bytes = ReadRecordBytes(start, count, ok);
    if (!ok) return 0;
    const int recordSize = GetRecordSize();
    // Each record has EntryCount places, one per column of the list, whether or not the column is
    // stored; the caller's array must have room for count times that.
    const int64_t stride = EntryCount();
    // The order index of every column is stored with the first record.
    struct IndexOnce {
        bool& flag;
        ~IndexOnce() { flag = true; }
    } restore{m_indexOrder};
    for (int k = 0; k < count; ++k) {
        // DecodeColumns stores the indexes while this is set, so later records skip that work. The
        // struct above sets the flag again on each way out.
        m_indexOrder = k == 0;
        if (!DecodeRecord(bytes + int64_t{k} * recordSize,
                          recordSize,
                          values + k * stride,
                          pairValues ? pairValues + k * stride : nullptr))
            return 0;
        // After the first record (which stores the order's indexes), the plain decoder's records go
        // through the columns' offsets worked out once: no walk of the order list, no dispatch.
        if (k == 0 && count > 1 && PlainDecodePlan(recordSize)) {
            // The first record is already decoded, so the bytes and the values both start one
            // record further on.
            DecodePlanned(bytes + recordSize, recordSize, count - 1, values + stride, stride);
            return 1;
        }
    }
    return 1;
}

// Turns the order list into runs of equal width that DecodePlanned copies without looking at the
// settings. It returns false where a value can depend on more than its own bytes, as with the
// Hovra and Istel decoders or strain adjustment, and Read then goes on with DecodeRecord for each
// record.
bool CDataFileEx::PlainDecodePlan(int recordSize) {
    m_decodePlan.clear();
    // Only where DecodeRecord would take DecodeRecordStd, without the strain inputs' adjustment.
    if (typeid(*this) != typeid(CDataFileEx) && typeid(*this) != typeid(CDataFileExQzv)) return false;
    const int32_t model = m_settings ? m_settings->GetModelId() : 0;
    if (model == kx::kModelHovra || model == kx::kModelIstel || model == kx::kModelJorvan ||
        m_settings->GetRecord()->strainAdjust == kSwitchOn)
        return false;
    const CSettingParam* source = DecodeSource();
    if (source == nullptr) return false;
    const stDeviceSetting& order = *source->GetRecord();
    // The same limit as in DecodeColumns, so both ways fill the same values.
    const int entries = std::min(std::clamp(order.dataOrderEnd, 0, kDataOrderSize), EntryCount());
    int pos = 0;
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = order.dataOrder[static_cast<size_t>(i)];
        const int width = StoredWidth(e.width);
        // An unstored column takes no bytes but still has its value place, so it ends the run.
        // Widths 2, 2, 0, 4 give a run of two words at offset 0 for values 0 and 1, and a long at
        // offset 4 for value 3; value 2 stays as the caller had it.
        if (width == 0) continue;
        if (recordSize - pos < width) return false;  // no record decodes: the decoder tells
        // Columns that follow each other in the record and in the values make one run.
        DecodeColumn* run = m_decodePlan.empty() ? nullptr : &m_decodePlan.back();
        if (run && run->wide == (width == 4) && run->offset + run->count * width == pos &&
            run->value + run->count == i)
            ++run->count;
        else
            m_decodePlan.push_back(DecodeColumn{pos, i, 1, width == 4});
        pos += width;
    }
    return true;
}

void CDataFileEx::DecodePlanned(const uint8_t* bytes, int recordSize, int count, int32_t* values,
                                int64_t stride) const {
    // Records of words alone that fill their values are one stream of words.
    if (m_decodePlan.size() == 1 && !m_decodePlan[0].wide && m_decodePlan[0].offset == 0 &&
        m_decodePlan[0].value == 0 && m_decodePlan[0].count == stride && recordSize == 2 * stride &&
        count < INT_MAX / std::max(recordSize, 1)) {
        // For 20 word columns in 40-byte records, 100 records become one call over 2000 words
        // instead of 100 calls. The limit on count above keeps the product within an int.
        GetBig16Run(bytes, count * static_cast<int>(stride), values);
        return;
    }
    for (int k = 0; k < count; ++k, bytes += recordSize, values += stride) {
        for (const DecodeColumn& run : m_decodePlan) {
            // The values never overlap the read buffer.
            if (run.wide)
                GetBig32Run(bytes + run.offset, run.count, values + run.value);
            else
                GetBig16Run(bytes + run.offset, run.count, values + run.value);
        }
    }
}

int CDataFileEx::DecodeRecords(CSettingParam* settings, const uint8_t* bytes, int count, int32_t* values) {
    // Decodes bytes the caller already holds. Without an open file the settings passed in replace
    // m_settings and stay there after the call; with one, the settings in use are kept and the
    // argument is ignored.
    if (!IsOpen() && settings != nullptr) m_settings = settings;
    if (bytes == nullptr || values == nullptr || count < 0 || m_settings == nullptr) return 0;
    // The caller must hold count * recordSize bytes, since there is no length argument to check
    // against.
    const int recordSize = GetRecordSize();
    const int64_t stride = EntryCount();
    if (recordSize <= 0) return 0;
    struct IndexOnce {
        bool& flag;
        ~IndexOnce() { flag = true; }
    } restore{m_indexOrder};
    for (int k = 0; k < count; ++k) {
        m_indexOrder = k == 0;
        if (!DecodeRecord(bytes + int64_t{k} * recordSize, recordSize, values + k * stride, nullptr))
            return 0;
    }
    return 1;
}

int CDataFileEx::ReadRaw(int64_t start, int& count, char* bytes) {
    if (bytes == nullptr) {
        count = 0;
        return 0;
    }
    bool ok = false;
    const uint8_t* read = ReadRecordBytes(start, count, ok);
    if (!ok) return 0;
    // With a count of 0 the pointer may be null, which memcpy must not be given even for zero
    // bytes. The caller's array needs count times GetRecordSize bytes.
    if (count > 0)
        std::memcpy(bytes, read, static_cast<size_t>(count) * static_cast<size_t>(GetRecordSize()));
    return 1;
}

// The decoders take the order list and its widths from this object, while channels and options
// come from m_settings.
const CSettingParam* CDataFileEx::DecodeSource() const {
    const CSettingParam* s = m_settings;
    // A chain of copies ends at the object that was not copied; a cycle
    // (never made by the factories) ends the walk too.
    for (int guard = 0; s && s->sourceObject && guard < 64; ++guard) s = s->sourceObject;
    return s;
}

// The grouping differs from the encoders': Jorvan is written in the Hovra form but read with the
// Istel decoder. Arvex, Dulvo, Ermak and the remaining models take the standard decoder.
int CDataFileEx::DecodeRecord(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues) {
    switch (m_settings ? m_settings->GetModelId() : 0) {
        case kx::kModelHovra:
            return DecodeRecordHovra(bytes, length, values, pairValues);
        case kx::kModelIstel:
        case kx::kModelJorvan:
            return DecodeRecordIstel(bytes, length, values, pairValues);
        default:
            return DecodeRecordStd(bytes, length, values, pairValues);
    }
}

namespace {

// The frame the three decoders share: every column of the source's order
// list, bounds-checked against the record, one output value per column.
template <typename Column>
int DecodeColumns(CSettingParam* settings, const CSettingParam* source, const uint8_t* bytes, int length,
                  int32_t* values, int entryCount, bool indexOrder, Column column) {
    if (bytes == nullptr || values == nullptr || settings == nullptr || source == nullptr) return 0;
    const stDeviceSetting& order = *source->GetRecord();
    // The shorter of the source's list and the caller's entry count sets the limit, so values gets
    // no more entries than the caller counted on.
    const int entries = std::min(std::clamp(order.dataOrderEnd, 0, kDataOrderSize), entryCount);
    // Indexes are stored just when the settings decode by their own list. For a copied object own
    // stays null, so reading does not change the source.
    stDeviceSetting* own = (indexOrder && source == settings) ? settings->GetRecord() : nullptr;
    int pos = 0;
    for (int i = 0; i < entries; ++i) {
        const stDataColumn& e = order.dataOrder[static_cast<size_t>(i)];
        const int width = StoredWidth(e.width);
        if (width > 0) {
            // A record shorter than its columns fails here; the values of the columns before this
            // one are already written.
            if (length - pos < width) return 0;
            // The callback gets the position before it moves on, and the whole length, so that a
            // decoder can look at the word behind its own.
            values[i] = column(e, bytes, pos, length);
            pos += width;
        }
        if (own && own->dataOrder[static_cast<size_t>(i)].column != i)
            own->dataOrder[static_cast<size_t>(i)].column = i;
    }
    return 1;
}

}  // namespace

int CDataFileEx::DecodeRecordStd(const uint8_t* bytes, int length, int32_t* values, int32_t*) {
    CSettingParam* settings = m_settings;
    // The adjustment applies to 16-bit analog columns of channels whose threeWire is 1; other
    // values come back as read.
    const bool adjust = settings && settings->GetRecord()->strainAdjust == kSwitchOn;
    return DecodeColumns(settings,
                         DecodeSource(),
                         bytes,
                         length,
                         values,
                         EntryCount(),
                         m_indexOrder,
                         [&](const stDataColumn& e, const uint8_t* b, int pos, int) -> int32_t {
                             if (e.width == 4) return GetBig32(b + pos);
                             const int32_t v = GetBig16(b + pos);
                             if (!adjust || e.kind != kDataAnalog) return v;
                             const stChannelPos at = settings->ToUnitChannel(e.number);
                             const stChannelSetting& ch = settings->ChannelAt(at.unit, at.channel);
                             if (ch.sensor.threeWire != 1) return v;
                             const double x = v;
                             // Adds a quadratic term: a reading of 1000 with a factor of 0.000001
                             // becomes 1000 + 1000000 * 0.000001 = 1001. The result is cut to a
                             // whole number and held in the int32_t range.
                             return TruncateToInt32(x + x * x * ch.sensor.threeWireFactor);
                         });
}

int CDataFileEx::DecodeRecordHovra(const uint8_t* bytes, int length, int32_t* values, int32_t*) {
    CSettingParam* settings = m_settings;
    if (settings == nullptr) return 0;
    const stDeviceSetting& rec = *settings->GetRecord();
    // Once the setup is marked as converted, values come back as read: the halves stay in place
    // and temperature words do not go to the library.
    const bool setup = rec.setupConverted != 0;
    const bool swapHalves = settings->GetModelId() == kx::kModelHovra && !setup;
    const int32_t fahrenheit = rec.tempUnit == 2 ? 1 : 0;
    ICalvix* calvix = GetCalvix();
    return DecodeColumns(settings,
                         DecodeSource(),
                         bytes,
                         length,
                         values,
                         EntryCount(),
                         m_indexOrder,
                         [&](const stDataColumn& e, const uint8_t* b, int pos, int size) -> int32_t {
                             if (e.width == 4) {
                                 const uint32_t v = static_cast<uint32_t>(GetBig32(b + pos));
                                 // The record holds the low word first: bytes 56 78 12 34 read as
                                 // 0x56781234 and swap to 0x12345678.
                                 return swapHalves ? static_cast<int32_t>((v << 16) | (v >> 16))
                                                   : static_cast<int32_t>(v);
                             }
                             const int32_t v = GetBig16(b + pos);
                             if (setup || e.kind != kDataAnalog || calvix == nullptr) return v;
                             const stChannelSetting& ch = settings->ChannelAt(e.unit, e.channel);
                             if (!IsTemperatureInput(ch.inputType)) return v;
                             // The reference word follows in the record; a last column has none.
                             const int32_t following = size - pos >= 4 ? GetBig16(b + pos + 2) : 0;
                             // The test above needs 4 bytes from pos, this word's 2 and the next
                             // 2. Handing over the following word does not consume it;
                             // DecodeColumns still decodes those bytes with the next stored
                             // column.
                             return calvix->ConvertWithReference(
                                 v, following, ch.setupBlock[4], ch.tempInput - 110, fahrenheit);
                         });
}

int CDataFileEx::DecodeRecordIstel(const uint8_t* bytes, int length, int32_t* values, int32_t*) {
    CSettingParam* settings = m_settings;
    if (settings == nullptr) return 0;
    const int32_t fahrenheit = settings->GetRecord()->tempUnit == 2 ? 1 : 0;
    ICalvix* calvix = GetCalvix();
    return DecodeColumns(settings,
                         DecodeSource(),
                         bytes,
                         length,
                         values,
                         EntryCount(),
                         m_indexOrder,
                         [&](const stDataColumn& e, const uint8_t* b, int pos, int) -> int32_t {
                             // The column's pairFlag decides, not its kind. A flagged 4-byte value
                             // goes through ComputePulseValue whether or not the library is
                             // installed; a flagged word needs the library and stays as stored
                             // without it.
                             const bool converted = e.pairFlag != 0;
                             if (e.width == 4) {
                                 const int32_t v = GetBig32(b + pos);
                                 return converted ? settings->ComputePulseValue(e.number, v) : v;
                             }
                             const int32_t v = GetBig16(b + pos);
                             if (!converted || calvix == nullptr) return v;
                             const stChannelSetting& ch = settings->ChannelAt(e.unit, e.channel);
                             return calvix->Convert(v, ch.tempInput - 110, fahrenheit);
                         });
}
