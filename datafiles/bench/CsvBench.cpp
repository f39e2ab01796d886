// CSV data files of analog channels: writing records of 32 channels through the data-file object
// against std::to_chars of the same numbers into one buffer written once; reading records of 16
// channels back against splitting the same bytes into fields and std::from_chars; positioning at
// random records.
//
// The figures use 1,000,000 records (KX_CSV_BENCH_RECORDS=1000000); the smoke run a few
// thousand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/hub/DataEx.h"
#include "core/values/NumberFormat.h"
#include "datafiles/DataFileExCsv.h"
#include "datafiles/bench/BenchFolder.h"
#include "datafiles/bench/BenchSettings.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/tests/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using kx::test::Make;
using kx::test::MakeInfo;
using kx::test::ParamPtr;

constexpr int kChannels = 32;
// The channels of the read file: those of the first two units, which its header gives back.
constexpr int kReadChannels = 16;
constexpr int kCsvBlock = 10000;  // records per write and read call, as the conversion moves them

int64_t Records() {
    static const int64_t n = [] {
        const char* text = std::getenv("KX_CSV_BENCH_RECORDS");
        const long long v = text ? std::atoll(text) : 0;
        return v > 0 ? static_cast<int64_t>(v) : int64_t{4000};
    }();
    return n;
}

const kx::bench::BenchFolder& CsvFolder() {
    static const kx::bench::BenchFolder folder("kx_csv_bench_");
    return folder;
}

// A logger of four 10-channel units with `channels` DC channels in the 1 V range and a column
// list of those channels, sampling at 1 ms, recording no alarms.
ParamPtr AnalogSettings(int channels = kChannels) {
    ParamPtr p = Make(MakeInfo(5, {{2}, {2}, {2}, {2}}, 40));
    kx::bench::UseDcChannels(*p, 4, channels);
    return p;
}

// A block of records of 32 channels (the first 16 of each, for the read file).
const std::vector<int32_t>& Values(int channels = kChannels) {
    static const std::vector<int32_t> values = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> dist(-20000, 20000);
        std::vector<int32_t> v(static_cast<size_t>(kCsvBlock) * kChannels);
        for (int32_t& x : v) x = dist(random);
        return v;
    }();
    static const std::vector<int32_t> narrow = [] {
        std::vector<int32_t> v;
        for (size_t r = 0; r < static_cast<size_t>(kCsvBlock); ++r)
            v.insert(v.end(), values.begin() + r * kChannels, values.begin() + r * kChannels + kReadChannels);
        return v;
    }();
    return channels == kChannels ? values : narrow;
}

// The file the read and seek benchmarks use: the header and Records() records.
const fs::path& WrittenFile() {
    static const fs::path path = [] {
        const fs::path p = CsvFolder().File("read.csv");
        ParamPtr settings = AnalogSettings(kReadChannels);
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
        header->WriteHeader(p.wstring(), settings.get());
        CDataFileExCsv file;
        file.Open(p.wstring(), 0, settings.get());
        for (int64_t done = 0; done < Records(); done += kCsvBlock) {
            int count = static_cast<int>(std::min<int64_t>(kCsvBlock, Records() - done));
            file.Write(Values(kReadChannels).data(), nullptr, count, 1);
        }
        file.Close();
        header->UpdateHeaderTail(p.wstring(), settings.get(), Records());
        return p;
    }();
    return path;
}

void BM_CsvWrite(benchmark::State& state) {
    ParamPtr settings = AnalogSettings();
    const fs::path path = CsvFolder().File("write.csv");
    for (auto _ : state) {
        fs::remove(path);
        CDataFileExCsv file;
        if (file.Open(path.wstring(), 0, settings.get()) != 1) {
            state.SkipWithError("open failed");
            return;
        }
        for (int64_t done = 0; done < Records(); done += kCsvBlock) {
            int count = static_cast<int>(std::min<int64_t>(kCsvBlock, Records() - done));
            if (file.Write(Values().data(), nullptr, count, 1) != 1) state.SkipWithError("write failed");
        }
        file.Close();
    }
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_CsvWrite)->Unit(benchmark::kMillisecond);

// The same numbers (record number, date and time, milliseconds, 32 values as the channels show
// them) through std::to_chars into one buffer, written with one call.
void BM_CsvWriteBaseline(benchmark::State& state) {
    const fs::path path = CsvFolder().File("baseline.csv");
    const std::vector<int32_t>& values = Values();
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        char field[64];
        for (int64_t r = 0; r < Records(); ++r) {
            const int32_t* v = values.data() + (r % kCsvBlock) * kChannels;
            buffer.append(field, std::to_chars(field, field + sizeof field, r + 1).ptr);
            buffer += ",2024-05-06 07:30:00,";
            buffer.append(field, std::to_chars(field, field + sizeof field, r % 1000).ptr);
            for (int c = 0; c < kChannels; ++c) {
                buffer += ',';
                if (v[c] >= 0) buffer += '+';
                buffer.append(
                    field,
                    std::to_chars(field, field + sizeof field, v[c] / 10000.0, std::chars_format::fixed, 4)
                        .ptr);
            }
            buffer += "\r\n";
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(buffer.data(), 1, buffer.size(), f) != buffer.size()) {
            state.SkipWithError("write failed");
        }
        if (f) std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_CsvWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_CsvRead(benchmark::State& state) {
    const fs::path& path = WrittenFile();
    std::wstring error;
    ParamPtr settings(CreateSettingParamFromFile(path.wstring(), 0, &error));
    if (!settings) {
        state.SkipWithError("header not read");
        return;
    }
    std::vector<int32_t> values(static_cast<size_t>(kCsvBlock) * kReadChannels);
    int64_t sum = 0;
    for (auto _ : state) {
        CDataFileExCsv file;
        if (file.Open(path.wstring(), 1, settings.get()) != 1) {
            state.SkipWithError("open failed");
            return;
        }
        for (int64_t done = 0; done < Records(); done += kCsvBlock) {
            int count = kCsvBlock;
            if (file.Read(done, count, values.data(), nullptr) != 1) state.SkipWithError("read failed");
            sum += values[0];
        }
        file.Close();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_CsvRead)->Unit(benchmark::kMillisecond);

// The same bytes read at once, split into lines and fields, every value field through
// std::from_chars.
void BM_CsvReadBaseline(benchmark::State& state) {
    const fs::path& path = WrittenFile();
    std::string bytes;
    double sum = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) {
            state.SkipWithError("open failed");
            return;
        }
        bytes.resize(static_cast<size_t>(fs::file_size(path)));
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read failed");
        std::fclose(f);
        // The records after the second caption line.
        size_t at = bytes.find("\nNO.");
        at = bytes.find('\n', at + 1) + 1;
        while (at < bytes.size()) {
            const size_t end = bytes.find('\n', at);
            const char* p = bytes.data() + at;
            const char* e = bytes.data() + (end == std::string::npos ? bytes.size() : end);
            int field = 0;
            while (p < e) {
                const char* q = p;
                while (q < e && *q != ',' && *q != '\r') ++q;
                if (field >= 3) {
                    double x = 0;
                    std::from_chars(*p == '+' ? p + 1 : p, q, x);
                    sum += x;
                }
                ++field;
                p = q + 1;
            }
            at = end == std::string::npos ? bytes.size() : end + 1;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Records());
}
BENCHMARK(BM_CsvReadBaseline)->Unit(benchmark::kMillisecond);

// 100 random records, each found by its number and read.
void BM_CsvSeek(benchmark::State& state) {
    const fs::path& path = WrittenFile();
    std::wstring error;
    ParamPtr settings(CreateSettingParamFromFile(path.wstring(), 0, &error));
    if (!settings) {
        state.SkipWithError("header not read");
        return;
    }
    CDataFileExCsv file;
    if (file.Open(path.wstring(), 1, settings.get()) != 1) {
        state.SkipWithError("open failed");
        return;
    }
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int64_t> dist(0, Records() - 1);
    std::vector<int32_t> values(kReadChannels);
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            int count = 1;
            if (file.Read(dist(random), count, values.data(), nullptr) != 1 || count != 1)
                state.SkipWithError("seek failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CsvSeek)->Unit(benchmark::kMillisecond);

}  // namespace
