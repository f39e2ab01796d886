// Writing the header of a large logger against writing its bytes in one
// buffered write, the whole-file checksum against memcpy, and reading the
// header into settings against splitting its bytes into lines and tokens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "core/util/Crc32c.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/tests/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using kx::test::Make;
using kx::test::MakeInfo;
using kx::test::ParamPtr;
using kx::test::UnitSpec;

// A folder of this run, removed when the program ends.
class BenchFolderOwner {
public:
    BenchFolderOwner() : m_path(fs::temp_directory_path() / ("kx_header_bench_" + std::to_string(getpid()))) {
        fs::create_directories(m_path);
    }
    ~BenchFolderOwner() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

fs::path BenchFolder() {
    static const BenchFolderOwner folder;
    return folder.Path();
}

// 100 units: 67 multi-input units (670 analog channels) and 33 logic/pulse
// units with 272 logic and 258 pulse channels: 1,200 channels.
ParamPtr MakeLargeSettings() {
    std::vector<UnitSpec> units;
    for (int u = 0; u < 67; ++u) units.push_back({2});
    for (int u = 0; u < 17; ++u) units.push_back({4, 2});
    for (int u = 0; u < 16; ++u) units.push_back({4, 3});
    ParamPtr p = Make(MakeInfo(4, units, 670, 272, 258));
    stDeviceSetting& rec = *p->GetRecord();
    for (int flat = 0; flat < rec.channelCount; ++flat) {
        p->SetInputType(flat, flat % 7 == 0 ? 9 : 3);
        p->SetAnnotation(flat, L"Channel " + std::to_wstring(flat + 1));
    }
    for (int n = 0; n < rec.pulseChannelCount; ++n) p->SetPulseFunction(n, 26);
    return p;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_WriteHeader(benchmark::State& state) {
    ParamPtr settings = MakeLargeSettings();
    const fs::path path = BenchFolder() / "large.qzv";
    size_t bytes = 0;
    for (auto _ : state) {
        fs::remove(path);
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
        if (!h->WriteHeader(path.wstring(), settings.get())) state.SkipWithError("write failed");
        bytes = static_cast<size_t>(h->GetByteCount());
    }
    state.counters["header_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteHeader)->Unit(benchmark::kMicrosecond);

// The same header as the first of a program run (or the first after the
// channels moved): no channel keys kept from an earlier header. A recording
// writes one header per file, so this is the program's usual write.
void BM_WriteHeaderFirst(benchmark::State& state) {
    ParamPtr settings = MakeLargeSettings();
    const fs::path path = BenchFolder() / "first.qzv";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        kx::DropKeptHeaderRows();
        state.ResumeTiming();
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
        if (!h->WriteHeader(path.wstring(), settings.get())) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteHeaderFirst)->Unit(benchmark::kMicrosecond);

// Baseline: the same bytes in one buffered write to a new file.
void BM_WriteSameBytesOnce(benchmark::State& state) {
    ParamPtr settings = MakeLargeSettings();
    const fs::path source = BenchFolder() / "source.qzv";
    fs::remove(source);
    std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
    h->WriteHeader(source.wstring(), settings.get());
    const std::string bytes = ReadAll(source);
    const fs::path path = BenchFolder() / "copy.qzv";
    for (auto _ : state) {
        fs::remove(path);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMicrosecond);

// Baseline: the integers of the header's values (after "= " on each line),
// converted with the bare std::to_chars into one buffer with their separators:
// what formatting the numbers alone costs.
void BM_FormatSameNumbers(benchmark::State& state) {
    ParamPtr settings = MakeLargeSettings();
    const fs::path source = BenchFolder() / "numbers.qzv";
    fs::remove(source);
    std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
    h->WriteHeader(source.wstring(), settings.get());
    const std::string bytes = ReadAll(source);
    std::vector<int64_t> numbers;
    for (size_t line = 0; line < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', line), bytes.size());
        const size_t value = bytes.find("= ", line);
        for (size_t i = value; value < end && i < end;) {
            int64_t n = 0;
            const auto r = std::from_chars(bytes.data() + i, bytes.data() + end, n);
            if (r.ec == std::errc()) {
                numbers.push_back(n);
                i = static_cast<size_t>(r.ptr - bytes.data());
            } else {
                ++i;
            }
        }
        line = end + 1;
    }
    std::string out(numbers.size() * 24, '\0');
    for (auto _ : state) {
        char* p = out.data();
        for (int64_t n : numbers) {
            p = std::to_chars(p, p + 22, n).ptr;
            *p++ = ',';
            *p++ = ' ';
        }
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.counters["numbers"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_FormatSameNumbers)->Unit(benchmark::kMicrosecond);

constexpr size_t kFileBytes = 16 << 20;

fs::path ChecksumFile() {
    static const fs::path path = [] {
        ParamPtr settings = MakeLargeSettings();
        const fs::path p = BenchFolder() / "data.qzv";
        fs::remove(p);
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
        h->WriteHeader(p.wstring(), settings.get());
        std::string data(kFileBytes, '\0');
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 2654435761u >> 13);
        std::ofstream(p, std::ios::binary | std::ios::app) << data;
        return p;
    }();
    return path;
}

void BM_WholeFileChecksum(benchmark::State& state) {
    const fs::path path = ChecksumFile();
    const auto size = static_cast<int64_t>(fs::file_size(path));
    Crc32c crc;
    for (auto _ : state) benchmark::DoNotOptimize(crc.ComputeFileChecksum(path.wstring()));
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WholeFileChecksum)->Unit(benchmark::kMicrosecond);

// Baseline: memcpy of as many bytes.
void BM_MemcpySameBytes(benchmark::State& state) {
    const auto size = static_cast<size_t>(fs::file_size(ChecksumFile()));
    std::string from(size, 'x'), to(size, '\0');
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- reading ----

fs::path LargeHeaderFile() {
    static const fs::path path = [] {
        ParamPtr settings = MakeLargeSettings();
        const fs::path p = BenchFolder() / "read.qzv";
        fs::remove(p);
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
        h->WriteHeader(p.wstring(), settings.get());
        return p;
    }();
    return path;
}

// The header of a 1,200-channel, 100-unit file into a new settings object:
// both passes, the settings object built between them.
void BM_ReadHeader(benchmark::State& state) {
    const fs::path path = LargeHeaderFile();
    for (auto _ : state) {
        CSettingParam* settings = CreateSettingParamFromFile(path.wstring(), 0);
        if (settings == nullptr) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(settings);
        CSettingParam::DeleteFactory(settings);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_ReadHeader)->Unit(benchmark::kMicrosecond);

// Baseline: the same bytes read once and split into lines and tokens, nothing applied.
void BM_SplitLinesAndTokens(benchmark::State& state) {
    const fs::path path = LargeHeaderFile();
    std::string bytes;
    std::wstring line;
    size_t tokens = 0;
    for (auto _ : state) {
        bytes = ReadAll(path);
        tokens = 0;
        size_t p = 0;
        while (p < bytes.size()) {
            size_t e = bytes.find('\n', p);
            if (e == std::string::npos) e = bytes.size();
            size_t n = e;
            if (n > p && bytes[n - 1] == '\r') --n;
            line.resize(n - p);
            for (size_t i = p; i < n; ++i)
                line[i - p] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
            kx::CHeaderTokens t(line);
            do {
                benchmark::DoNotOptimize(t.Next());
                ++tokens;
            } while (!t.Last());
            if (line == L"$EndHeader") break;
            p = e + 1;
        }
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_SplitLinesAndTokens)->Unit(benchmark::kMicrosecond);

// The parts of a read: the identification pass, building the settings, the settings pass.
void BM_ReadHeaderIdentification(benchmark::State& state) {
    const fs::path path = LargeHeaderFile();
    for (auto _ : state) {
        CFileHeaderEx header(nullptr);
        stDeviceInfo info;
        if (!header.ReadDeviceInfo(path.wstring(), info)) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadHeaderIdentification)->Unit(benchmark::kMicrosecond);

void BM_ReadHeaderBuildSettings(benchmark::State& state) {
    const fs::path path = LargeHeaderFile();
    CFileHeaderEx header(nullptr);
    stDeviceInfo info;
    header.ReadDeviceInfo(path.wstring(), info);
    for (auto _ : state) {
        stDeviceInfo copy = info;
        CSettingParam::DeleteFactory(CSettingParam::Factory(copy));
    }
}
BENCHMARK(BM_ReadHeaderBuildSettings)->Unit(benchmark::kMicrosecond);

void BM_ReadHeaderSettingsPass(benchmark::State& state) {
    const fs::path path = LargeHeaderFile();
    CFileHeaderEx identification(nullptr);
    stDeviceInfo info;
    identification.ReadDeviceInfo(path.wstring(), info);
    ParamPtr settings(CSettingParam::Factory(info));
    for (auto _ : state) {
        std::unique_ptr<CFileHeaderEx> h(CFileHeaderEx::CreateForModel(settings.get()));
        if (!h->ReadSettings(path.wstring(), settings.get())) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadHeaderSettingsPass)->Unit(benchmark::kMicrosecond);

// ---- the writer's count patch after every block ----

namespace {

fs::path PatchFile(const char* name) {
    const fs::path path = BenchFolder() / name;
    fs::copy_file(LargeHeaderFile(), path, fs::copy_options::overwrite_existing);
    return path;
}

// Before: each key its own open, a read of the header from the start, a rewrite.
void BM_PatchCountsKeyByKey(benchmark::State& state) {
    const std::wstring path = PatchFile("patch_single.qzv").wstring();
    CFileHeaderEx header(nullptr);
    int64_t count = 0;
    for (auto _ : state) {
        ++count;
        if (!header.PatchHeaderKey(path, kx::kKeyCounts, count) ||
            !header.PatchHeaderKey(path, kx::kKeyDataTrigger, 0) ||
            !header.PatchHeaderKey(path, kx::kKeyTimeTrigger, 0))
            state.SkipWithError("patch failed");
    }
}
BENCHMARK(BM_PatchCountsKeyByKey)->Unit(benchmark::kMicrosecond);

// The three keys in one open at the line positions kept from the first pass.
void BM_PatchCountsKeptPositions(benchmark::State& state) {
    const std::wstring path = PatchFile("patch_kept.qzv").wstring();
    CFileHeaderEx header(nullptr);
    int64_t count = 0;
    for (auto _ : state) {
        ++count;
        if (!header.PatchHeaderKeys(
                path, {{kx::kKeyCounts, count}, {kx::kKeyDataTrigger, 0}, {kx::kKeyTimeTrigger, 0}}))
            state.SkipWithError("patch failed");
    }
}
BENCHMARK(BM_PatchCountsKeptPositions)->Unit(benchmark::kMicrosecond);

// Baseline: the bare calls of one in-place rewrite of three lines of known position.
void BM_OpenSeekWriteThreeLines(benchmark::State& state) {
    const fs::path path = PatchFile("patch_bare.qzv");
    const std::string line(35, ' ');
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        for (long at : {1000L, 1100L, 1200L}) {
            std::fseek(f, at, SEEK_SET);
            std::fwrite(line.data(), 1, line.size(), f);
        }
        std::fclose(f);
    }
}
BENCHMARK(BM_OpenSeekWriteThreeLines)->Unit(benchmark::kMicrosecond);

}  // namespace
