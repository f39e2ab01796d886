// Conversion of a binary recording of 32 analog channels into CSV through the engine, against
// reading the same records and writing their numbers with std::to_chars into one buffered file;
// combining two recordings against copying their bytes into one file.
//
// The figures use KX_CONVERT_BENCH_RECORDS (default 20000 records; 1 GB of records is about
// 16,000,000 of these 64-byte records).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/util/FileIo.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/bench/BenchFolder.h"
#include "datafiles/bench/BenchSettings.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/tests/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using kx::test::Make;
using kx::test::MakeInfo;
using kx::test::ParamPtr;

constexpr int kConvChannels = 32;
constexpr int kConvBlock = 10000;

int64_t ConvertRecords() {
    static const int64_t n = [] {
        const char* text = std::getenv("KX_CONVERT_BENCH_RECORDS");
        const long long v = text ? std::atoll(text) : 0;
        return v > 0 ? static_cast<int64_t>(v) : int64_t{20000};
    }();
    return n;
}

const kx::bench::BenchFolder& ConvertFolder() {
    static const kx::bench::BenchFolder folder("kx_convert_bench_");
    return folder;
}

// A path in the program's form ("\\" separators), as the engine builds names with them.
std::wstring ProgramPath(const fs::path& p) {
    std::wstring text = p.wstring();
    for (wchar_t& c : text)
        if (c == L'/') c = L'\\';
    return text;
}

// A Kelmar of four 10-channel units, 32 DC channels in the 1 V range, sampling at 1 ms.
ParamPtr ConvertSettings() {
    ParamPtr p = Make(MakeInfo(4, {{8}, {8}, {8}, {8}}, 40));
    kx::bench::UseDcChannels(*p, 4, kConvChannels);
    return p;
}

// A recording with its header: ConvertRecords() records.
const std::wstring& Recording(const char* name) {
    static std::vector<std::unique_ptr<std::wstring>> made;
    for (const auto& m : made)
        if (m->find(std::wstring(name, name + std::char_traits<char>::length(name))) != std::wstring::npos)
            return *m;
    const fs::path p = ConvertFolder().File(name);
    ParamPtr settings = ConvertSettings();
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
    header->WriteHeader(ProgramPath(p), settings.get());
    ParamPtr file(CreateSettingParamFromFile(ProgramPath(p), 0));
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> dist(-20000, 20000);
    std::vector<int32_t> values(static_cast<size_t>(kConvBlock) * kConvChannels);
    for (int32_t& x : values) x = dist(random);
    CDataFileEx out;
    out.Open(ProgramPath(p), 0, file.get());
    for (int64_t done = 0; done < ConvertRecords(); done += kConvBlock) {
        int count = static_cast<int>(std::min<int64_t>(kConvBlock, ConvertRecords() - done));
        out.Write(values.data(), nullptr, count, 1);
    }
    out.Close();
    header->UpdateHeaderTail(ProgramPath(p), file.get(), ConvertRecords());
    made.push_back(std::make_unique<std::wstring>(ProgramPath(p)));
    return *made.back();
}

void BM_ConvertQzvToCsv(benchmark::State& state) {
    const std::wstring& source = Recording("source.QZV");
    ParamPtr settings(CreateSettingParamFromFile(source, 0));
    const std::wstring target = ProgramPath(ConvertFolder().File("out.CSV"));
    for (auto _ : state) {
        fs::remove(kx::ToFsPath(target));
        std::wstring used = target;
        CConvertEx engine;
        if (!engine.Convert(nullptr, nullptr, settings.get(), source, used, 2, -1, -1, 1, -1, 0))
            state.SkipWithError(("conversion failed, state " + std::to_string(engine.GetState()) +
                                 (settings ? "" : ", no settings"))
                                    .c_str());
    }
    state.SetItemsProcessed(state.iterations() * ConvertRecords());
}
BENCHMARK(BM_ConvertQzvToCsv)->Unit(benchmark::kMillisecond);

// The baseline: the records read (decoded) in the same blocks, their numbers (record number,
// date and time, milliseconds, the 32 analog values as the channels show them) through std::to_chars into
// one buffer, written with one call.
void BM_ConvertQzvToCsvBaseline(benchmark::State& state) {
    const std::wstring& source = Recording("source.QZV");
    ParamPtr settings(CreateSettingParamFromFile(source, 0));
    const fs::path path = ConvertFolder().File("baseline.csv");
    // A read gives one value per entry of the file's column list.
    const int stride = settings->GetRecord()->dataOrderEnd;
    std::vector<int32_t> values(static_cast<size_t>(kConvBlock) * static_cast<size_t>(stride));
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        CDataFileEx in;
        in.Open(source, 1, settings.get());
        char field[64];
        for (int64_t r0 = 0; r0 < ConvertRecords(); r0 += kConvBlock) {
            int count = static_cast<int>(std::min<int64_t>(kConvBlock, ConvertRecords() - r0));
            if (in.Read(r0, count, values.data(), nullptr) != 1) state.SkipWithError("read failed");
            for (int k = 0; k < count; ++k) {
                const int64_t r = r0 + k;
                const int32_t* v = values.data() + static_cast<size_t>(k) * static_cast<size_t>(stride);
                buffer.append(field, std::to_chars(field, field + sizeof field, r + 1).ptr);
                buffer += ",2024-05-06,07:30:00,";
                buffer.append(field, std::to_chars(field, field + sizeof field, r % 1000).ptr);
                for (int c = 0; c < kConvChannels; ++c) {
                    buffer += ',';
                    if (v[c] >= 0) buffer += '+';
                    buffer.append(
                        field,
                        std::to_chars(
                            field, field + sizeof field, v[c] / 10000.0, std::chars_format::fixed, 4)
                            .ptr);
                }
                buffer += "\r\n";
            }
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(buffer.data(), 1, buffer.size(), f) != buffer.size())
            state.SkipWithError("write failed");
        if (f) std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * ConvertRecords());
}
BENCHMARK(BM_ConvertQzvToCsvBaseline)->Unit(benchmark::kMillisecond);

void BM_CombineTwo(benchmark::State& state) {
    const std::wstring& a = Recording("a.QZV");
    const std::wstring& b = Recording("b.QZV");
    const std::wstring target = ProgramPath(ConvertFolder().File("joined.QZV"));
    for (auto _ : state) {
        fs::remove(kx::ToFsPath(target));
        std::wstring used = target;
        CConvertEx engine;
        if (!engine.CombineFile(used, a, 0, nullptr) || !engine.CombineFile(used, b, 1, nullptr) ||
            !engine.CombineFinish(used))
            state.SkipWithError("combination failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(kx::ToFsPath(a)) * 2));
}
BENCHMARK(BM_CombineTwo)->Unit(benchmark::kMillisecond);

// The baseline: both files' bytes copied into one, 1 MiB at a time.
void BM_CombineTwoBaseline(benchmark::State& state) {
    const std::wstring& a = Recording("a.QZV");
    const std::wstring& b = Recording("b.QZV");
    const fs::path target = ConvertFolder().File("copied.QZV");
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        for (const std::wstring* in : {&a, &b}) {
            std::FILE* f = std::fopen(kx::ToFsPath(*in).c_str(), "rb");
            size_t n;
            while (f != nullptr && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
                std::fwrite(buffer.data(), 1, n, out);
            if (f) std::fclose(f);
        }
        std::fclose(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(kx::ToFsPath(a)) * 2));
}
BENCHMARK(BM_CombineTwoBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Replay: one display frame's read, the records of a 10 s window at 1 ms (10,000 records) decoded
// from the recording at a moving position, against copying the same bytes; a frame every
// 1/30 s makes the share of one core 30 x the time per frame.
constexpr int kFrameRecords = 10000;

void BM_ReplayFrameRead(benchmark::State& state) {
    const std::wstring& source = Recording("source.QZV");
    ParamPtr settings(CreateSettingParamFromFile(source, 0));
    CDataFileEx in;
    in.Open(source, 1, settings.get());
    std::vector<int32_t> values(static_cast<size_t>(kFrameRecords) *
                                static_cast<size_t>(settings->GetRecord()->dataOrderEnd));
    const int64_t last = std::max<int64_t>(1, ConvertRecords() - kFrameRecords);
    int64_t at = 0;
    for (auto _ : state) {
        int count = static_cast<int>(std::min<int64_t>(kFrameRecords, ConvertRecords()));
        if (in.Read(at, count, values.data(), nullptr) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(values.data());
        at = (at + 997) % last;
    }
    state.SetItemsProcessed(state.iterations() * kFrameRecords);
}
BENCHMARK(BM_ReplayFrameRead)->Unit(benchmark::kMicrosecond);

void BM_ReplayFrameReadBaseline(benchmark::State& state) {
    const std::wstring& source = Recording("source.QZV");
    ParamPtr settings(CreateSettingParamFromFile(source, 0));
    CDataFileEx in;
    in.Open(source, 1, settings.get());
    const int recordSize = in.GetRecordSize();
    std::vector<char> bytes(static_cast<size_t>(kFrameRecords) * static_cast<size_t>(recordSize));
    const int64_t last = std::max<int64_t>(1, ConvertRecords() - kFrameRecords);
    int64_t at = 0;
    for (auto _ : state) {
        int count = static_cast<int>(std::min<int64_t>(kFrameRecords, ConvertRecords()));
        if (in.ReadRaw(at, count, bytes.data()) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
        at = (at + 997) % last;
    }
    state.SetItemsProcessed(state.iterations() * kFrameRecords);
}
BENCHMARK(BM_ReplayFrameReadBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
