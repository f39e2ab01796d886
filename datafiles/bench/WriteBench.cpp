// Appending 64-byte records through the data-file object against writing the
// same bytes with a plain buffered fwrite, blocks of 100 records each, both
// flushed once per block as the recorder's writer does; reading them back
// decoded against copying their bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/util/FileIo.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/bench/BenchFolder.h"
#include "settings/tests/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using kx::test::Make;
using kx::test::MakeInfo;
using kx::test::ParamPtr;

// One iteration handles one block: 100 records x 32 columns x 2 bytes = 6400 bytes. The byte rates
// of the four benchmarks can be compared only while all of them move this same amount.
constexpr int kBlock = 100;
constexpr int kColumns = 32;  // 32 x 2 bytes

const kx::bench::BenchFolder& Folder() {
    static const kx::bench::BenchFolder folder("kx_datafiles_bench_");
    return folder;
}

// A logger whose records are 32 mark words: every value stored as given.
ParamPtr MarkSettings() {
    ParamPtr p = Make(MakeInfo(4, {{8}}, 4));
    stDeviceSetting& rec = *p->GetRecord();
    for (int i = 0; i < kColumns; ++i) {
        rec.dataOrder[static_cast<size_t>(i)] = stDataColumn{};
        rec.dataOrder[static_cast<size_t>(i)].kind = kx::kDataMark;
        rec.dataOrder[static_cast<size_t>(i)].width = 2;
    }
    // The end entry stands right behind the 32 columns, at index 32, and is set before
    // CountDataOrderItems runs, so that the count is taken over the finished list.
    rec.dataOrder[kColumns] = stDataColumn{};
    rec.dataOrder[kColumns].kind = kx::kDataEnd;
    p->CountDataOrderItems();
    // Set by hand, as no header is written here: records of 64 bytes that begin at byte 0 of the
    // file.
    rec.recordBytes = 2 * kColumns;
    rec.headerSize = 0;
    return p;
}

void BM_DataFileWrite(benchmark::State& state) {
    ParamPtr settings = MarkSettings();
    const fs::path path = Folder().File("write.QZV");
    // The library may call this function several times while it settles the iteration count, so
    // the file of the previous call is removed first.
    fs::remove(path);
    CDataFileEx file;
    if (file.Open(path.wstring(), 0, settings.get()) != 1) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<int32_t> values(kBlock * kColumns);
    // The mask keeps each value within 0 to 32767, which fits a signed 16-bit column; with 3200
    // values the numbers run from 0 to 3199.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int32_t>(i & 0x7FFF);
    for (auto _ : state) {
        int count = kBlock;
        if (file.Write(values.data(), nullptr, count, 1) != 1) state.SkipWithError("write failed");
    }
    file.Close();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlock * kColumns * 2);
}
BENCHMARK(BM_DataFileWrite);

void BM_PlainBufferedWrite(benchmark::State& state) {
    const fs::path path = Folder().File("plain.bin");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<unsigned char> bytes(kBlock * kColumns * 2);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i);
    for (auto _ : state) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainBufferedWrite);

// Reading blocks of the same records back (decoded) against copying their bytes.
void BM_DataFileRead(benchmark::State& state) {
    ParamPtr settings = MarkSettings();
    const fs::path path = Folder().File("read.QZV");
    fs::remove(path);
    {
        // The inner scope ends the writer's life before the same path is opened for reading. It
        // leaves ten blocks of 100 records, 64,000 bytes.
        CDataFileEx writer;
        writer.Open(path.wstring(), 0, settings.get());
        std::vector<int32_t> values(kBlock * kColumns, 7);
        for (int i = 0; i < 10; ++i) {
            int count = kBlock;
            writer.Write(values.data(), nullptr, count, 1);
        }
    }
    // There is no header to take the record count from, so it is set here to the number just
    // written: 10 x 100 = 1000.
    settings->GetRecord()->counts = 10 * kBlock;
    CDataFileEx file;
    if (file.Open(path.wstring(), 1, settings.get()) != 1) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<int32_t> values(kBlock * kColumns);
    int64_t start = 0;
    for (auto _ : state) {
        int count = kBlock;
        if (file.Read(start, count, values.data(), nullptr) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(values.data());
        // Steps through the ten blocks and wraps: 0, 100, up to 900, then 0 again, so a read never
        // asks for records behind the 1000 in the file.
        start = (start + kBlock) % (10 * kBlock);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlock * kColumns * 2);
}
BENCHMARK(BM_DataFileRead);

void BM_CopyRecordBytes(benchmark::State& state) {
    std::vector<char> from(kBlock * kColumns * 2, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Without this the compiler could drop the copy, since nothing else reads the destination.
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_CopyRecordBytes);

}  // namespace
