/*
 * Supplies file objects, settings and generated records for tests of temporary recordings, all
 * working on real files. Data and header objects share a path: WriteHeader creates the file with a
 * fixed-length count line, Open in mode 0 appends 32-bit records after it, and later count patches
 * rewrite that line in place. Both objects hold the same RigDisk, through which a test injects
 * failures, delays and stalls while files are open. Record generators produce big-endian raw input
 * from a record number, so ReadRigFile and FirstRecordNotAsMade can check the stored result by
 * making the same records again.
 */
#include "connections/tmpfiles/tests/TmpFileRig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "connections/tmpfiles/TimeBase.h"
#include "core/records/DataColumn.h"
#include "core/util/FileIo.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

// Any width other than 4 emits just the low 16 bits, so 0x12345678 at width 2 gives 56 78.
// Shifting the unsigned copy keeps negatives well defined: -2 at width 2 gives FF FE.
void PutBigEndian(std::vector<uint8_t>& out, int32_t v, int width) {
    const auto u = static_cast<uint32_t>(v);
    if (width == 4) {
        out.push_back(static_cast<uint8_t>(u >> 24));
        out.push_back(static_cast<uint8_t>(u >> 16));
    }
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u));
}

constexpr int32_t kKinds[kRigColumns] = {1, 2, 3, 8, 10};
// Runs parallel to kKinds by column. The widths add up to kRigRawBytes (14), the size RawRecords
// reserves for each record.
constexpr int32_t kWidths[kRigColumns] = {2, 4, 2, 2, 4};

// The length must be the same for every count, because WriteCount overwrites the line with records
// already behind it. The prefix takes 13 characters and the zero-padded number 20; spaces fill up
// to 63 and the newline makes 64. Both readers rely on the number being at offset 13.
std::string HeaderLine(int64_t count) {
    char line[kRigHeaderBytes + 1];
    std::snprintf(line, sizeof line, "KXRIG Counts=%020lld", static_cast<long long>(count));
    std::string text(line);
    text.resize(kRigHeaderBytes - 1, ' ');
    return text + "\n";
}

bool WriteCount(const std::wstring& path, int64_t count) {
    // Mode "r+b" keeps the existing contents and starts at offset 0, so just the header line is
    // replaced. It fails when the file does not exist.
    std::FILE* f = std::fopen(ToFsPath(path).string().c_str(), "r+b");
    if (!f) return false;
    const std::string line = HeaderLine(count);
    const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose stands first in the condition so the handle is released even after a short write; it
    // also reports errors that surface when buffered bytes are flushed.
    return std::fclose(f) == 0 && ok;
}

class RigDataFile : public IRecordDataFile {
public:
    explicit RigDataFile(std::shared_ptr<RigDisk> disk) : m_disk(std::move(disk)) {}
    ~RigDataFile() override { Close(); }
    bool Open(const std::wstring& path, int mode, CSettingParam* settings) override {
        // Drops an earlier handle before anything can fail, so a refused Open leaves the object
        // with no file.
        Close();
        if (m_disk->failOpen) return false;
        m_columns = settings && settings->GetRecord() ? settings->GetRecord()->dataOrderCount : kRigColumns;
        // Appending puts records behind the header that WriteHeader has already made; any other
        // mode opens for reading only.
        m_file = std::fopen(ToFsPath(path).string().c_str(), mode == 0 ? "ab" : "rb");
        return m_file != nullptr;
    }
    bool Close() override {
        if (!m_file) return true;
        const bool ok = std::fclose(m_file) == 0;
        m_file = nullptr;
        return ok;
    }
    // A null b means plain records; otherwise each record of a is followed by its partner from b.
    bool Write(const int32_t* a, const int32_t* b, int32_t& count, int32_t) override {
        // The gate and the delay come before the counter, so a write held at a closed gate is not
        // yet included in writes, while one that then fails is.
        m_disk->PassGate();
        if (const int delay = m_disk->writeDelayMs.load(); delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ++m_disk->writes;
        if (!m_file || m_disk->failWrite) {
            count = 0;
            return false;
        }
        const size_t cols = static_cast<size_t>(m_columns);
        const size_t values = static_cast<size_t>(count) * cols;
        if (!b) {
            if (std::fwrite(a, sizeof(int32_t), values, m_file) != values) return false;
        } else {
            // Two rows are stored per record: a at row 2r and b at row 2r + 1. With 5 columns,
            // record 1 takes a[5..9] to positions 10..14 and b[5..9] to 15..19. The buffer is a
            // member so its capacity is reused between writes.
            m_pairs.resize(values * 2);
            for (int32_t r = 0; r < count; ++r) {
                std::copy(
                    a + r * cols, a + (r + 1) * cols, m_pairs.begin() + static_cast<ptrdiff_t>(2 * r * cols));
                std::copy(b + r * cols,
                          b + (r + 1) * cols,
                          m_pairs.begin() + static_cast<ptrdiff_t>((2 * r + 1) * cols));
            }
            if (std::fwrite(m_pairs.data(), sizeof(int32_t), m_pairs.size(), m_file) != m_pairs.size())
                return false;
        }
        // Flushing after each write lets a reader with its own handle see the records while this
        // file stays open.
        return std::fflush(m_file) == 0;
    }
    // count is the wanted number on entry and the number of whole records read on return. Passing
    // b selects the paired layout, so it must match how the file was written.
    bool Read(int64_t first, int32_t& count, int32_t* a, int32_t* b) override {
        if (!m_file) return false;
        // Only the starting record is compared: with failReadFrom at 100, a read of 20 records
        // from 90 still succeeds.
        if (const int64_t from = m_disk->failReadFrom.load(); from >= 0 && first >= from) return false;
        const size_t cols = static_cast<size_t>(m_columns);
        const long recordBytes = static_cast<long>(cols * sizeof(int32_t) * (b ? 2 : 1));
        // Paired records are twice as long. With 5 columns, pair 3 starts at 64 + 3 * 40 = 184.
        if (std::fseek(m_file, kRigHeaderBytes + static_cast<long>(first) * recordBytes, SEEK_SET) != 0)
            return false;
        int32_t n = 0;
        for (; n < count; ++n) {
            if (std::fread(a + n * cols, sizeof(int32_t), cols, m_file) != cols) break;
            if (b && std::fread(b + n * cols, sizeof(int32_t), cols, m_file) != cols) break;
        }
        // Reaching the end of the file is a success with a smaller count, possibly 0. A record cut
        // off midway is not counted.
        count = n;
        return true;
    }

private:
    std::shared_ptr<RigDisk> m_disk;
    std::FILE* m_file = nullptr;
    int m_columns = kRigColumns;
    std::vector<int32_t> m_pairs;
};

class RigHeader : public IRecordFileHeader {
public:
    explicit RigHeader(std::shared_ptr<RigDisk> disk) : m_disk(std::move(disk)) {}
    // Truncates whatever is at the path, so it has to run before records are appended. The count
    // starts at 0 until UpdateHeaderTail or PatchHeaderKey replaces it.
    bool WriteHeader(const std::wstring& path, CSettingParam*) override {
        std::FILE* f = std::fopen(ToFsPath(path).string().c_str(), "wb");
        if (!f) return false;
        const std::string line = HeaderLine(0);
        const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
        return std::fclose(f) == 0 && ok;
    }
    bool UpdateHeaderTail(const std::wstring& path, CSettingParam*, int64_t written) override {
        return WriteCount(path, written);
    }
    bool WriteUserMarks(const std::wstring&, CSettingParam*) override { return true; }
    // Key 47 is the only one that changes the file, rewriting the record count. Keys 48 and 54 are
    // merely tallied, and the remaining keys are accepted without effect.
    bool PatchHeaderKey(const std::wstring& path, int32_t key, int64_t value) override {
        if (key == 48 || key == 54) ++m_disk->triggerPatches;
        if (key != 47) return true;
        ++m_disk->patches;
        return WriteCount(path, value);
    }
    bool PatchCsvHeaderKey(const std::wstring&, int32_t, int64_t) override { return false; }
    bool ReadSettings(const std::wstring& path, CSettingParam* settings) override {
        std::ifstream in(ToFsPath(path), std::ios::binary);
        std::string line;
        // A file without the rig's prefix is refused before the settings are touched.
        if (!std::getline(in, line) || line.rfind("KXRIG Counts=", 0) != 0) return false;
        settings->GetRecord()->dataPoints = static_cast<int32_t>(std::stoll(line.substr(13, 20)));
        return true;
    }

private:
    std::shared_ptr<RigDisk> m_disk;
};

}  // namespace

// Looks through rows 1 to 39 and returns the first match; row 0 is never considered.
int SamplingRowOf(int64_t micros) {
    for (int row = 1; row < 40; ++row)
        if (SamplingIntervalMicros(row) == micros) return row;
    return -1;
}

// Returns null when the factory gives no settings or no record, so callers must check before use.
std::unique_ptr<CSettingParam> MakeRigSettings(int64_t intervalMicros) {
    stDeviceInfo info;
    std::unique_ptr<CSettingParam> settings(CSettingParam::Factory(info));
    if (!settings || !settings->GetRecord()) return nullptr;
    stDeviceSetting& r = *settings->GetRecord();
    for (int c = 0; c < kRigColumns; ++c) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        row.kind = kKinds[c];
        row.width = kWidths[c];
        row.column = c;
        row.channel = c;
    }
    // The end marker follows the last column and has to be in place before the items are counted.
    r.dataOrder[kRigColumns].kind = kDataEnd;
    settings->CountDataOrderItems();
    r.samplingIndex = SamplingRowOf(intervalMicros);
    r.fastDisplay = 1;
    r.slotNumber = 3;
    return settings;
}

// The modulo keeps column 0 within a positive 16-bit value, while column 1 still tells apart
// records where it wraps. Record 30001 becomes 1, 90003, 1, 0, flags.
void MakeRecord(int64_t n, int32_t* record, int32_t flags) {
    record[0] = static_cast<int32_t>(n % 30000);
    record[1] = static_cast<int32_t>(n * 3);
    record[2] = static_cast<int32_t>(n & 7);
    record[3] = 0;
    record[4] = flags;
}

// Encodes exactly what MakeRecord yields, so with flags 1 the stored file can be checked by
// FirstRecordNotAsMade. Record 2 becomes 00 02, 00 00 00 06, 00 02, 00 00, 00 00 00 01.
std::vector<uint8_t> RawRecords(int64_t first, int count, int32_t flags) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(count) * kRigRawBytes);
    int32_t record[kRigColumns];
    for (int i = 0; i < count; ++i) {
        MakeRecord(first + i, record, flags);
        for (int c = 0; c < kRigColumns; ++c) PutBigEndian(out, record[c], kWidths[c]);
    }
    return out;
}

// Holds writes that reach PassGate from now on; one that has already passed carries on.
void RigDisk::CloseGate() {
    std::lock_guard<std::mutex> hold(lock);
    gateClosed = true;
}

void RigDisk::OpenGate() {
    {
        // Changing the flag under the lock prevents a lost wake-up between a waiter's check and
        // its sleep. Notifying after the block ends spares woken threads from running into a held
        // lock.
        std::lock_guard<std::mutex> hold(lock);
        gateClosed = false;
    }
    opened.notify_all();
}

void RigDisk::PassGate() {
    std::unique_lock<std::mutex> hold(lock);
    if (!gateClosed) return;
    // Raised before sleeping so a test can poll WaitingAtGate to learn that a write is really
    // held.
    ++waiting;
    // The predicate covers spurious wake-ups and a gate that was closed again before this thread
    // ran.
    opened.wait(hold, [this] { return !gateClosed; });
    --waiting;
}

// Path and level are ignored. Each file is a new object on the shared disk, so switches set later
// also reach files created earlier.
std::unique_ptr<IRecordDataFile> RigFileFactory::CreateDataFile(const std::wstring&, int32_t) {
    return std::make_unique<RigDataFile>(m_disk);
}

std::unique_ptr<IRecordFileHeader> RigFileFactory::CreateHeaderForModel(CSettingParam*) {
    return std::make_unique<RigHeader>(m_disk);
}

// A missing file, short header or wrong prefix returns headerCount -1 with no values. The records
// are read to the end of the file regardless of headerCount, so a test can compare the two. Pass
// columns for plain files and twice that for paired ones; an incomplete last record is dropped.
RigFile ReadRigFile(const std::filesystem::path& path, int valuesPerRecord) {
    RigFile file;
    std::ifstream in(path, std::ios::binary);
    std::string header(kRigHeaderBytes, '\0');
    if (!in.read(header.data(), kRigHeaderBytes) || header.rfind("KXRIG Counts=", 0) != 0) return file;
    file.headerCount = std::stoll(header.substr(13, 20));
    std::vector<int32_t> record(static_cast<size_t>(valuesPerRecord));
    while (in.read(reinterpret_cast<char*>(record.data()),
                   static_cast<std::streamsize>(record.size() * sizeof(int32_t))))
        file.values.insert(file.values.end(), record.begin(), record.end());
    return file;
}

// A missing record counts as a mismatch: a matching file of 3 records checked for 5 returns 3.
// Records beyond count are not examined, and neither is headerCount.
int64_t FirstRecordNotAsMade(const RigFile& file, int64_t count) {
    int32_t expected[kRigColumns];
    for (int64_t n = 0; n < count; ++n) {
        if (n >= file.Records(kRigColumns)) return n;
        MakeRecord(n, expected);
        for (int c = 0; c < kRigColumns; ++c)
            if (file.values[static_cast<size_t>(n * kRigColumns + c)] != expected[c]) return n;
    }
    return -1;
}

// The slot is dropped, and the text joins the same list as AddDebugLog, so HasLine finds lines
// from either. Errors are kept apart.
void RigHost::DeviceLog(int, const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_lines.push_back(text);
}

void RigHost::AddDebugLog(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_lines.push_back(text);
}

void RigHost::ReportError(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_errors.push_back(text);
}

bool RigHost::HasLine(const std::wstring& part) const {
    std::lock_guard<std::mutex> hold(m_lock);
    for (const std::wstring& line : m_lines)
        if (line.find(part) != std::wstring::npos) return true;
    return false;
}

// Returns a copy made under the lock, so the caller can walk it while more errors arrive.
std::vector<std::wstring> RigHost::Errors() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_errors;
}

}  // namespace kx::test

namespace kx::test {

// Starts from the rig's settings and replaces the data order. For recordBytes 20 there are 8
// columns: two of 4 bytes and six of 2.
std::unique_ptr<CSettingParam> MakeFreeRunSettings(int recordBytes, int64_t intervalMicros) {
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(intervalMicros);
    if (!settings) return settings;
    stDeviceSetting& r = *settings->GetRecord();
    const int columns = FreeRunColumns(recordBytes);
    for (int c = 0; c < columns; ++c) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        // Clears what MakeRigSettings left in the row, such as its channel number.
        row = stDataColumn{};
        row.kind = c == 0 ? kDataPulse : c == 1 ? kDataStatus : kDataMark;
        row.width = c < 2 ? 4 : 2;
        row.column = c;
    }
    r.dataOrder[static_cast<size_t>(columns)] = stDataColumn{};
    r.dataOrder[static_cast<size_t>(columns)].kind = kDataEnd;
    settings->CountDataOrderItems();
    return settings;
}

std::string FreeRunRecords(int first, int count, int recordBytes) {
    std::string out;
    for (int n = first; n < first + count; ++n) {
        const auto v = static_cast<uint32_t>(n);
        out += static_cast<char>(v >> 24);
        out += static_cast<char>(v >> 16);
        out += static_cast<char>(v >> 8);
        out += static_cast<char>(v);
        // The explicit length is needed because the literal begins with a zero byte and would
        // otherwise end there.
        out += std::string("\0\0\0\1", 4);
        // recordBytes must be at least 8, since a negative difference would turn into a huge size.
        out.append(static_cast<size_t>(recordBytes - 8), '\0');
    }
    return out;
}

std::unique_ptr<CSettingParam> MakeFreeRunAnalogSettings(int recordBytes, int64_t intervalMicros) {
    std::unique_ptr<CSettingParam> settings = MakeFreeRunSettings(recordBytes, intervalMicros);
    if (!settings) return settings;
    stDeviceSetting& r = *settings->GetRecord();
    // Retags the mark columns only; widths and positions stay, so the byte layout is that of
    // MakeFreeRunSettings. The items are counted again afterwards.
    for (int c = 2; c < FreeRunColumns(recordBytes); ++c)
        r.dataOrder[static_cast<size_t>(c)].kind = kDataAnalog;
    settings->CountDataOrderItems();
    return settings;
}

std::string FreeRunAnalogRecords(int count, int recordBytes) {
    std::string raw = FreeRunRecords(0, count, recordBytes);
    for (int n = 0; n < count; ++n)
        for (int c = 0; c < FreeRunColumns(recordBytes) - 2; ++c) {
            // Values stay within -2000..1999, and the column term shifts each sawtooth against its
            // neighbour. For n = 1, c = 2 the result is 239 - 2000 = -1761, stored as F9 1F; with
            // 20-byte records it lands at offset 20 + 8 + 4 = 32.
            const int v = (n * 37 + c * 101) % 4000 - 2000;
            const size_t at =
                static_cast<size_t>(n) * static_cast<size_t>(recordBytes) + 8 + 2 * static_cast<size_t>(c);
            raw[at] = static_cast<char>((v >> 8) & 0xFF);
            raw[at + 1] = static_cast<char>(v & 0xFF);
        }
    return raw;
}

// Builds 11 columns: the 4-byte flag word and ten 2-byte marks, matching the byte order of
// RawMarkRecords.
ParamPtr MarkFileSettings(int64_t intervalMicros) {
    constexpr int kMarks = kMarkFileRecordBytes / 2;
    ParamPtr p = Make(MakeInfo(4, {{8}}, 4));
    stDeviceSetting& r = *p->GetRecord();
    const int columns = 1 + kMarks;
    for (int c = 0; c < columns; ++c) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        row = stDataColumn{};
        row.kind = c == 0 ? kDataStatus : kDataMark;
        row.width = c == 0 ? 4 : 2;
        row.column = c;
    }
    r.dataOrder[static_cast<size_t>(columns)] = stDataColumn{};
    r.dataOrder[static_cast<size_t>(columns)].kind = kDataEnd;
    p->CountDataOrderItems();
    // This is the raw size of 24 bytes including the flag word, not the 20 bytes a record takes in
    // the file.
    r.recordBytes = kMarkRawRecordBytes;
    r.samplingIndex = SamplingRowOf(intervalMicros);
    r.fastDisplay = 1;
    return p;
}

std::string RawMarkRecords(int count) {
    constexpr int kMarks = kMarkFileRecordBytes / 2;
    std::string raw;
    for (int n = 0; n < count; ++n) {
        raw += std::string("\0\0\0\1", 4);
        for (int m = 0; m < kMarks; ++m) {
            // Masking the high byte keeps each mark non-negative as a signed 16-bit value.
            raw += static_cast<char>((n >> 8) & 0x7F);
            // The low byte wraps without carrying into the high one: n = 255, m = 1 gives 00 00,
            // and n = 258, m = 3 gives 01 05.
            raw += static_cast<char>(n + m);
        }
    }
    return raw;
}

}  // namespace kx::test
