// The CRC-32C loops over one data block against a copy of the same bytes (BM_Crc32cUpdate is the
// loop the program picks on this processor; BM_VectorCopy the baseline: glibc's memcpy of 64 KiB
// takes rep movsb on some processors, at a fraction of what the caches carry), and the whole-file
// checksum of a cached data file against reading it the way `dd bs=1M` does (read(2) of 1 MiB into
// one buffer). Each pair does the same work per iteration: read the pairs as ratios
// (scripts/bench-ratio).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/Crc32c.h"

using kx::Crc32cHardwareAvailable;
using kx::Crc32cUpdate;
using kx::Crc32cUpdateBytewise;
using kx::Crc32cUpdateHardware;
using kx::Crc32cUpdateTable;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> BlockOf(std::size_t n) {
    std::vector<uint8_t> data(n);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131u ^ (i >> 9));
    return data;
}

template <uint32_t (*Loop)(uint32_t, const void*, std::size_t)>
void BM_Crc32c(benchmark::State& state) {
    const std::vector<uint8_t> data = BlockOf(static_cast<std::size_t>(state.range(0)));
    uint32_t reg = 0xFFFFFFFFu;
    for (auto _ : state) {
        reg = Loop(reg, data.data(), data.size());
        benchmark::DoNotOptimize(reg);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Hardware(benchmark::State& state) {
    if (!Crc32cHardwareAvailable()) {
        state.SkipWithError("no CRC32 instruction on this processor");
        return;
    }
    BM_Crc32c<Crc32cUpdateHardware>(state);
}

// The loop of the Windows programs (the wide one is not built there).
void BM_Folded(benchmark::State& state) {
    if (!kx::Crc32cFoldedAvailable()) {
        state.SkipWithError("no SSE4.2 and PCLMULQDQ on this processor");
        return;
    }
    BM_Crc32c<kx::Crc32cUpdateFolded>(state);
}

void BM_Wide(benchmark::State& state) {
    if (!kx::Crc32cWideAvailable()) {
        state.SkipWithError("no AVX-512 VPCLMULQDQ on this processor or in this build");
        return;
    }
    BM_Crc32c<kx::Crc32cUpdateWide>(state);
}

// Baseline: memcpy of the same bytes.
void BM_Memcpy(benchmark::State& state) {
    const std::vector<uint8_t> data = BlockOf(static_cast<std::size_t>(state.range(0)));
    std::vector<uint8_t> target(data.size());
    for (auto _ : state) {
        std::memcpy(target.data(), data.data(), data.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The same bytes copied 64 at a time through vector registers: what the caches carry, whatever
// the C library's memcpy does for the size.
void BM_VectorCopy(benchmark::State& state) {
    const std::vector<uint8_t> data = BlockOf(static_cast<std::size_t>(state.range(0)));
    std::vector<uint8_t> target(data.size());
    for (auto _ : state) {
        const uint8_t* in = data.data();
        uint8_t* out = target.data();
        std::size_t n = data.size();
#if defined(__SSE2__)
        for (; n >= 64; n -= 64, in += 64, out += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 48));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), c);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), d);
        }
#endif
        if (n > 0) std::memcpy(out, in, n);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_Crc32c<Crc32cUpdate>)->Name("BM_Crc32cUpdate")->Arg(64)->Arg(65536);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(65536);
BENCHMARK(BM_VectorCopy)->Arg(64)->Arg(65536);
BENCHMARK(BM_Wide)->Arg(64)->Arg(65536);
BENCHMARK(BM_Folded)->Arg(64)->Arg(65536);
BENCHMARK(BM_Hardware)->Arg(64)->Arg(65536);
BENCHMARK(BM_Crc32c<Crc32cUpdateTable>)->Name("BM_TableSliceBy8")->Arg(64)->Arg(65536);
BENCHMARK(BM_Crc32c<Crc32cUpdateBytewise>)->Name("BM_TableBytewise")->Arg(64)->Arg(65536);

// ---- the whole-file checksum ----

namespace {

// 1 GiB in a release build, 16 MiB under the sanitizers (the smoke test); KX_BENCH_CHECKSUM_MIB
// sets another size.
std::size_t ChecksumFileBytes() {
    if (const char* mib = std::getenv("KX_BENCH_CHECKSUM_MIB"))
        return std::size_t{std::strtoul(mib, nullptr, 10)} << 20;
#ifdef NDEBUG
    return std::size_t{1} << 30;
#else
    return std::size_t{16} << 20;
#endif
}

// A data file of that size: the checksum section, a header carrying HeaderSiz, then records. Read
// once, so the runs find it in the page cache. Removed when the program ends.
class ChecksumFile {
public:
    ChecksumFile()
        : m_path(fs::temp_directory_path() / ("kx_crc_bench_" + std::to_string(getpid()) + ".QZV")) {
        const std::size_t size = ChecksumFileBytes();
        std::string header = "$CheckSum\r\n  CheckSum  =         \r\n$Common\r\n  HeaderSiz   = ";
        header += "00000080\r\n";
        header.resize(128, ' ');
        std::vector<uint8_t> chunk = BlockOf(1 << 20);
        std::FILE* f = std::fopen(m_path.c_str(), "wb");
        if (f == nullptr) return;
        std::fwrite(header.data(), 1, header.size(), f);
        for (std::size_t written = header.size(); written < size;) {
            const std::size_t n = std::min(chunk.size(), size - written);
            std::fwrite(chunk.data(), 1, n, f);
            written += n;
        }
        std::fclose(f);
        m_size = static_cast<int64_t>(fs::file_size(m_path));
        ReadAll();
    }
    ~ChecksumFile() {
        std::error_code ec;
        fs::remove(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }
    int64_t Size() const { return m_size; }
    // The baseline: read(2) of 1 MiB at a time into one buffer, as `dd bs=1M of=/dev/null` does.
    bool ReadAll() const {
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        static std::vector<char> buffer(1 << 20);
        int64_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += n;
        ::close(fd);
        return total == m_size;
    }

private:
    fs::path m_path;
    int64_t m_size = 0;
};

const ChecksumFile& TheFile() {
    static const ChecksumFile file;
    return file;
}

void BM_FileChecksum(benchmark::State& state) {
    const ChecksumFile& file = TheFile();
    Crc32c crc;
    int calls = 0;
    const auto progress = [&calls](uint32_t, uint32_t) {
        ++calls;
        return 0;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc.ComputeFileChecksum(file.Path().wstring(), progress));
        if (crc.GetStatus() != kx::CrcStatus::Ok) state.SkipWithError("checksum failed");
    }
    state.counters["progress_calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file.Size());
}
// Two threads read and take the pieces: compare wall times (scripts/bench-ratio --real).
BENCHMARK(BM_FileChecksum)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReadLikeDd(benchmark::State& state) {
    const ChecksumFile& file = TheFile();
    for (auto _ : state)
        if (!file.ReadAll()) state.SkipWithError("read failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file.Size());
}
BENCHMARK(BM_ReadLikeDd)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
