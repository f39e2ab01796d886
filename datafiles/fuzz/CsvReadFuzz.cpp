// Arbitrary bytes as a CSV data file, read with the separator and decimal mark the first byte
// chooses: records read in blocks and at positions found by number, as raw values and as
// binary records, never outside a line or the file, never in a loop. Written again, every
// record field stands under a caption; a file of ours read and written again gives the same
// lines: what the reader makes of a field is a value that shows as the field the writer makes
// of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/hub/DataEx.h"
#include "core/records/RecordAccess.h"
#include "core/util/FileIo.h"
#include "datafiles/DataFileExCsv.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

namespace {

[[noreturn]] void Fail(int line) {
    if (std::getenv("KX_FUZZ_DEBUG")) std::fprintf(stderr, "failed at line %d\n", line);
    __builtin_trap();
}
#define KX_FAIL() Fail(__LINE__)

constexpr int kMaxRecords = 200;

int ValueCount(const CSettingParam& s) {
    const stDeviceSetting& rec = *s.GetRecord();
    int n = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if ((k >= kx::kDataAnalog && k <= kx::kDataStatus) || k == kx::kDataTemp ||
            k == kx::kDataAlarmPErmak || k == kx::kDataAlarmCalc)
            ++n;
    }
    return n;
}

// A file of the settings' header and the values' records, as a conversion writes it.
void WriteFile(CSettingParam& s, const std::vector<int32_t>& values, int count, const std::wstring& path) {
    kx::DeleteOneFile(path);
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(&s));
    header->SetOpenRetryDelay(0);
    if (!header->WriteHeader(path, &s)) KX_FAIL();
    CDataFileExCsv writer;
    writer.SetFromCsv(true);
    if (writer.Open(path, 0, &s) != 1) KX_FAIL();
    int n = count;
    if (count > 0 && writer.Write(values.data(), nullptr, n, 1) != 1) KX_FAIL();
    writer.Close();
    if (!header->UpdateHeaderTail(path, &s, count)) KX_FAIL();
}

// The settings and the records of a file.
struct Read {
    CSettingParam* settings = nullptr;
    std::vector<int32_t> values;
    int count = 0;
    ~Read() { CSettingParam::DeleteFactory(settings); }
    bool From(const std::wstring& path, bool positions) {
        settings = CreateSettingParamFromFile(path, 0);
        if (settings == nullptr) return false;
        const int stride = ValueCount(*settings);
        if (stride <= 0) return false;
        CDataFileExCsv reader;
        if (reader.Open(path, 1, settings) != 1) return false;
        values.assign(static_cast<size_t>(stride) * kMaxRecords, 0);
        count = kMaxRecords;
        const bool read = reader.Read(0, count, values.data(), nullptr) == 1;
        if (count < 0 || count > kMaxRecords) KX_FAIL();
        if (positions) {
            // Positions found by number, from the data itself; binary records.
            const int64_t available = reader.GetCsvRecordCount();
            std::vector<int32_t> single(static_cast<size_t>(stride));
            for (int64_t index : {available - 1, available / 2, available / 3}) {
                int one = 1;
                reader.Read(index, one, single.data(), nullptr);
            }
            const int bytes = reader.GetRecordSize();
            if (bytes > 0 && bytes <= 65536) {
                std::vector<char> raw(static_cast<size_t>(bytes) * 4);
                int four = 4;
                reader.ReadRaw(0, four, raw.data());
            }
        }
        reader.Close();
        return read && count > 0;
    }
};

// The record lines of a file, their date and time fields too, past the header its own settings
// give.
std::string Records(const std::wstring& path) {
    Read file;
    file.settings = CreateSettingParamFromFile(path, 0);
    if (file.settings == nullptr) KX_FAIL();
    std::string bytes;
    kx::ReadWholeFile(path, bytes);
    const size_t at = static_cast<size_t>(std::max(file.settings->GetRecord()->headerSize, 0));
    return at < bytes.size() ? bytes.substr(at) : std::string();
}

bool SameColumns(const CSettingParam& a, const CSettingParam& b) {
    const stDeviceSetting& x = *a.GetRecord();
    const stDeviceSetting& y = *b.GetRecord();
    if (x.dataOrderEnd != y.dataOrderEnd) return false;
    for (int i = 0; i < x.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& p = x.dataOrder[static_cast<size_t>(i)];
        const stDataColumn& q = y.dataOrder[static_cast<size_t>(i)];
        if (p.kind != q.kind || p.unit != q.unit || p.channel != q.channel || p.number != q.number)
            return false;
    }
    return true;
}

// Every record line of a file has as many fields as the caption line above them: a field is
// never left without its caption, nor under another one.
void CheckFieldsUnderCaptions(const std::wstring& path, char separator) {
    Read file;
    file.settings = CreateSettingParamFromFile(path, 0);
    if (file.settings == nullptr) KX_FAIL();
    std::string bytes;
    kx::ReadWholeFile(path, bytes);
    const size_t header = static_cast<size_t>(std::max(file.settings->GetRecord()->headerSize, 0));
    if (header > bytes.size()) KX_FAIL();
    auto fields = [separator](std::string_view line) {
        size_t n = 1;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (c == separator && !quoted) ++n;
        }
        return n;
    };
    // The caption line: the one before the last line of the header.
    std::string_view head(bytes.data(), header);
    if (!head.empty() && head.back() == '\n') head.remove_suffix(1);
    const size_t unitsLine = head.rfind('\n');
    if (unitsLine == std::string_view::npos) KX_FAIL();
    const size_t captionLine = head.rfind('\n', unitsLine - 1);
    std::string_view captions =
        head.substr(captionLine == std::string_view::npos ? 0 : captionLine + 1,
                    unitsLine - (captionLine == std::string_view::npos ? 0 : captionLine + 1));
    if (!captions.empty() && captions.back() == '\r') captions.remove_suffix(1);
    size_t limit = fields(captions);
    // A caption cell ends with the separator.
    if (!captions.empty() && captions.back() == separator) --limit;
    for (size_t at = header; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (fields(line) != limit) {
            if (std::getenv("KX_FUZZ_DEBUG"))
                std::fprintf(stderr,
                             "%.*s\n%.*s\n",
                             static_cast<int>(captions.size()),
                             captions.data(),
                             static_cast<int>(line.size()),
                             line.data());
            KX_FAIL();
        }
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kx::test::UniqueTempFolder folder("kx_datafiles_csv_fuzz");
    static const std::wstring input = folder.File("input.csv").wstring();
    static const std::wstring written = folder.File("written.csv").wstring();
    static const std::wstring again = folder.File("again.csv").wstring();
    static const std::wstring third = folder.File("third.csv").wstring();
    const int choice = size > 0 ? data[0] : 0;
    g_nCsvDelimiter = 2 + choice % 3;
    g_nDecimalMark = 1 + (choice / 3) % 2;
    const char separator = ",;\t"[(g_nCsvDelimiter - 2) % 3];
    {
        std::ofstream out(folder.File("input.csv"), std::ios::binary | std::ios::trunc);
        if (size > 1)
            out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    Read first;
    if (!first.From(input, true)) return 0;
    // As a conversion: the settings' header and the records read, written. Settings of a file
    // that is not ours may give other columns (key lines that contradict the captions); from
    // there on the file is ours: every field under a caption, and read, written, read and
    // written once more, the same records.
    WriteFile(*first.settings, first.values, first.count, written);
    Read second;
    // Such settings may leave no value column at all, or fields a reader refuses.
    if (!second.From(written, false)) return 0;
    if (second.count != first.count) KX_FAIL();
    WriteFile(*second.settings, second.values, second.count, again);
    Read reread;
    if (!reread.From(again, false) || reread.count != second.count) KX_FAIL();
    // From the file of ours on, the columns are settled: written and read again, the same ones.
    if (!SameColumns(*second.settings, *reread.settings)) {
        if (std::getenv("KX_FUZZ_DEBUG")) std::fprintf(stderr, "unsettled\n");
        KX_FAIL();
    }
    CheckFieldsUnderCaptions(again, separator);
    WriteFile(*reread.settings, reread.values, reread.count, third);
    const std::string once = Records(again);
    const std::string twice = Records(third);
    if (once != twice) {
        if (std::getenv("KX_FUZZ_DEBUG")) {
            std::fprintf(stderr, "A:\n%s\nB:\n%s\n", once.c_str(), twice.c_str());
            for (const Read* r : {&second, &reread}) {
                const stDeviceSetting& o = *r->settings->GetRecord();
                std::fprintf(stderr, "model %d end %d:", r->settings->GetModelId(), o.dataOrderEnd);
                for (int i = 0; i < o.dataOrderEnd; ++i)
                    std::fprintf(
                        stderr, " %d/%d/%d", o.dataOrder[i].kind, o.dataOrder[i].unit, o.dataOrder[i].number);
                std::fprintf(stderr, "\n");
            }
        }
        KX_FAIL();
    }
    return 0;
}
