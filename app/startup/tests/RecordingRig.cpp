#include "app/startup/tests/RecordingRig.h"

#include <fstream>
#include <vector>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/FileIo.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/DataFileExCsv.h"
#include "fileheader/FileHeaderEx.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

struct SettingsDeleter {
    void operator()(CSettingParam* p) const { CSettingParam::DeleteFactory(p); }
};

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t ch : text) out += ch < 0x80 ? static_cast<char>(ch) : '?';
    return out;
}

}  // namespace

bool MeasureSomeChannels(CSettingParam& live) {
    stDeviceSetting& r = *live.GetRecord();
    if (r.units.empty() || r.units[0].channels.size() < 5) return false;
    for (size_t channel : {0u, 1u, 4u}) r.units[0].channels[channel].inputType = kInpDc;
    return live.BuildDataOrder(nullptr) == 1 && r.recordBytes > 0;
}

int32_t SentValue(const stDataColumn& column, int64_t n) {
    switch (column.kind) {
        case kDataAnalog:
            return static_cast<int32_t>(n % 20000) + column.unit * 16 + column.channel;
        case kDataPulse:
            return static_cast<int32_t>(n & 0xFFFFFF);
        case kDataStatus:
            return 1;
        default:
            return 0;
    }
}

std::string StreamRecords(const CSettingParam& live, int64_t first, int count) {
    return StreamRecords(live, first, count, &SentValue);
}

std::string StreamRecords(const CSettingParam& live, int64_t first, int count,
                          const std::function<int32_t(const stDataColumn&, int64_t)>& analog) {
    const stDeviceSetting& r = *live.GetRecord();
    std::string out;
    for (int64_t n = first; n < first + count; ++n) {
        std::string record;
        for (int i = 0; i < r.dataOrderEnd; ++i) {
            const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
            const auto v = static_cast<uint32_t>(c.kind == kDataAnalog ? analog(c, n) : SentValue(c, n));
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(r.recordBytes), '\0');
        out += record;
    }
    return out;
}

::testing::AssertionResult StartSimRecording(TableRig& rig, int slot, uint32_t address, SimModel sim,
                                             int model, const std::filesystem::path& path, SimRecording& out,
                                             bool bulkRead) {
    out.logger = &rig.bus.AddTcp(address, sim);
    out.window = OpenLanSlot(rig, slot, address, model);
    if (!out.window) return ::testing::AssertionFailure() << "the logger did not open";
    if (bulkRead &&
        (!out.window->GetSlaveCommand() || out.window->GetSlaveCommand()->GetAllSettings(0, 0) != 1))
        return ::testing::AssertionFailure() << "the logger's settings did not read";
    CSettingParam* live = out.window->GetSettingParam();
    if (!live || live->GetModelId() != model)
        return ::testing::AssertionFailure() << "no settings of the model";
    if (!MeasureSomeChannels(*live)) return ::testing::AssertionFailure() << "no channels to measure";
    if (out.window->CreateTmpFileCtrls() != 1 || out.window->StartTmpFileWriters() != 1)
        return ::testing::AssertionFailure() << "the controllers did not start";
    out.ctrl = dynamic_cast<CTmpFileCtrlEx*>(out.window->GetTmpFileCtrl(0));
    if (!out.ctrl) return ::testing::AssertionFailure() << "the installed factory made no CTmpFileCtrlEx";
    if (!out.ctrl->BeginRecording(path.wstring(), 0, false, false, false, false))
        return ::testing::AssertionFailure() << "the recording did not begin";
    rig.table.StartFreeRun(slot);
    if (!WaitStreaming(*out.logger)) return ::testing::AssertionFailure() << "the free run did not start";
    return ::testing::AssertionSuccess();
}

int64_t RecordedCount(const SimRecording& recording) {
    return recording.ctrl ? recording.ctrl->GetFileInfo(0)->GetRecordedCount() : 0;
}

::testing::AssertionResult ReadBackAsSent(const std::filesystem::path& path, int64_t expected, ReadBack* got,
                                          int64_t firstSent) {
    std::wstring error;
    std::unique_ptr<CSettingParam, SettingsDeleter> file(
        CreateSettingParamFromFile(path.wstring(), 0, &error));
    if (!file) return ::testing::AssertionFailure() << "the header does not read: " << Narrow(error);
    const stDeviceSetting& rec = *file->GetRecord();
    if (rec.recordBytes <= 0) return ::testing::AssertionFailure() << "the header gives no record size";
    const int64_t size = FileSize(path.wstring());
    if ((size - rec.headerSize) % rec.recordBytes != 0)
        return ::testing::AssertionFailure()
               << "the data (" << size - rec.headerSize << " bytes) is no whole number of the header's "
               << rec.recordBytes << "-byte records";
    CDataFileEx reader;
    if (reader.Open(path.wstring(), 1, file.get()) != 1) return ::testing::AssertionFailure() << "no reader";
    const int64_t available = reader.GetAvailableRecords();
    if (got) {
        got->headerCount = rec.counts;
        got->records = available;
        got->firstSent = std::max<int64_t>(firstSent, 0);
    }
    if (expected >= 0 && (available != expected || rec.counts != expected))
        return ::testing::AssertionFailure()
               << "the file holds " << available << " records, its header counts " << rec.counts
               << ", the logger sent " << expected;
    const int columns = rec.dataOrderEnd;
    int compared = 0;
    constexpr int kChunk = 1000;
    std::vector<int32_t> values(static_cast<size_t>(kChunk) * static_cast<size_t>(columns));
    for (int64_t first = 0; first < available; first += kChunk) {
        int count = static_cast<int>(std::min<int64_t>(kChunk, available - first));
        const int asked = count;
        if (reader.Read(first, count, values.data(), nullptr) != 1 || count != asked)
            return ::testing::AssertionFailure() << "records from " << first << " do not read";
        if (first == 0 && firstSent < 0) {
            // The first analog value carries the record's number (below 20000).
            firstSent = 0;
            for (int i = 0; i < columns; ++i)
                if (rec.dataOrder[static_cast<size_t>(i)].kind == kDataAnalog) {
                    firstSent =
                        values[static_cast<size_t>(i)] - SentValue(rec.dataOrder[static_cast<size_t>(i)], 0);
                    break;
                }
            if (got) got->firstSent = firstSent;
        }
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < columns; ++i) {
                const stDataColumn& col = rec.dataOrder[static_cast<size_t>(i)];
                if (col.kind != kDataAnalog && col.kind != kDataPulse) continue;
                const int32_t value = values[static_cast<size_t>(k * columns + i)];
                const int64_t n = firstSent + first + k;
                if (value != SentValue(col, n))
                    return ::testing::AssertionFailure()
                           << "record " << first + k << ", column " << i << ": " << value
                           << " where the logger sent " << SentValue(col, n);
                ++compared;
            }
    }
    if (available > 0 && compared == 0)
        return ::testing::AssertionFailure() << "no measured column in the file";
    return ::testing::AssertionSuccess();
}

namespace {

int Separators(const std::string& line, char sep) {
    int n = 0;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        if (!quoted && ch == sep) ++n;
    }
    return n;
}

}  // namespace

::testing::AssertionResult ReadBackCsvAsSent(const std::filesystem::path& path, int64_t expected) {
    std::wstring error;
    std::unique_ptr<CSettingParam, SettingsDeleter> file(
        CreateSettingParamFromFile(path.wstring(), 0, &error));
    if (!file) return ::testing::AssertionFailure() << "the header does not read: " << Narrow(error);
    std::unique_ptr<CDataFileEx> reader(CDataFileEx::Create(path.wstring(), 0));
    if (!reader || reader->Open(path.wstring(), 1, file.get()) != 1)
        return ::testing::AssertionFailure() << "no reader";
    auto* csv = dynamic_cast<CDataFileExCsv*>(reader.get());
    if (!csv) return ::testing::AssertionFailure() << "not read as a CSV file";
    const char sep = csv->GetSeparator();

    // The caption line starts with the record number's caption; the unit line follows, then the
    // records: each holds a field under every caption.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int captions = -1;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (captions < 0) {
            if (line.rfind("Number", 0) == 0 || line.rfind("\"Number", 0) == 0) {
                captions = Separators(line, sep);
                std::getline(in, line);  // the unit line
            }
            continue;
        }
        if (line.empty()) continue;
        if (Separators(line, sep) != captions)
            return ::testing::AssertionFailure()
                   << "record line " << lines.size() << " has " << Separators(line, sep)
                   << " separators, the caption line " << captions << ": " << line;
        lines.push_back(line);
    }
    if (captions < 0) return ::testing::AssertionFailure() << "no caption line";
    if (static_cast<int64_t>(lines.size()) != expected)
        return ::testing::AssertionFailure()
               << "the file holds " << lines.size() << " lines, the logger sent " << expected;

    const stDeviceSetting& rec = *file->GetRecord();
    const int64_t available = reader->GetAvailableRecords();
    if (available != expected || rec.counts != expected)
        return ::testing::AssertionFailure()
               << "the reader has " << available << " records, the header counts " << rec.counts
               << ", the logger sent " << expected;
    // One value a value column (the number and time columns hold none), unless the order list
    // keeps dummy columns.
    std::vector<int> slot(static_cast<size_t>(rec.dataOrderEnd), -1);
    int stride = 0;
    int timeFields = 0;
    for (int i = 0; i < rec.dataOrderEnd; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (rec.dummyColumns != 0 || (k >= kDataAnalog && k <= kDataStatus) || k == kDataTemp ||
            k == kDataAlarmPErmak || k == kDataAlarmCalc)
            slot[static_cast<size_t>(i)] = stride++;
        if (k >= kDataNo && k <= kDataUms && timeFields == i) ++timeFields;
    }
    std::vector<int32_t> values(static_cast<size_t>(std::max<int64_t>(available, 1) * std::max(stride, 1)));
    int count = static_cast<int>(available);
    if (reader->Read(0, count, values.data(), nullptr) != 1 || count != available)
        return ::testing::AssertionFailure() << "the records do not read (" << count << ")";

    // A field is the value as it shows: the line of the values the logger sent, and the line of
    // the values read back, show as the file's line after its number and time fields.
    const auto valueFields = [&](const std::string& text) {
        size_t at = 0;
        for (int f = 0; f < timeFields; ++f) {
            at = text.find(sep, f == 0 ? 0 : at + 1);
            if (at == std::string::npos) return std::string();
        }
        std::string tail = text.substr(timeFields == 0 ? 0 : at + 1);
        while (!tail.empty() && (tail.back() == '\r' || tail.back() == '\n')) tail.pop_back();
        return tail;
    };
    int compared = 0;
    std::vector<int32_t> sent(static_cast<size_t>(std::max(stride, 1)));
    for (int64_t n = 0; n < available; ++n) {
        for (int i = 0; i < rec.dataOrderEnd; ++i) {
            const int at = slot[static_cast<size_t>(i)];
            if (at < 0) continue;
            const stDataColumn& col = rec.dataOrder[static_cast<size_t>(i)];
            sent[static_cast<size_t>(at)] = SentValue(col, n);
            if (col.kind == kDataAnalog || col.kind == kDataPulse) ++compared;
        }
        std::string fromSent, fromRead;
        if (!csv->EncodeRecord(sent.data(), fromSent, 0) ||
            !csv->EncodeRecord(values.data() + n * stride, fromRead, 0))
            return ::testing::AssertionFailure() << "record " << n << " does not encode";
        const std::string inFile = valueFields(lines[static_cast<size_t>(n)]);
        if (valueFields(fromSent) != inFile || valueFields(fromRead) != inFile)
            return ::testing::AssertionFailure()
                   << "record " << n << " holds " << inFile << ", the logger sent " << valueFields(fromSent)
                   << ", it reads back as " << valueFields(fromRead);
    }
    if (available > 0 && compared == 0)
        return ::testing::AssertionFailure() << "no measured column in the file";
    return ::testing::AssertionSuccess();
}

}  // namespace kx::test
