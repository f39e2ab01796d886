// Writer throughput against a plain buffered write of the same bytes in the same run (read the
// bytes_per_second figures as ratios, scripts/bench-ratio): the writer alone draining queued blocks
// to a real file (each block patches the header's count, which keeps a killed recording readable), and the
// whole hand-over (copy into the queue, reset of the block, writing). BM_DataFileDrain writes through the
// program's own data files and headers on the disk of the temp folder, 200 KB per block, against
// BM_PlainBlockWrite of the same bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "datafiles/DataFileEx.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr int kBlockRecords = 9999;  // one record short of level 0's flush point at 1 ms
constexpr int kBlocks = 20;

// Each round records into a file of its own (started, ended and removed untimed), as the baseline
// truncates its file: a file that grew through every round would measure the disk's dirty pages.
bool BeginRigRound(CTmpFileCtrlEx& ctrl, const std::filesystem::path& folder, const std::vector<uint8_t>& raw,
                   benchmark::State& state) {
    for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file);
    if (!ctrl.BeginRecording((folder / "bench.QZV").wstring(), 0, false, false, false, false)) {
        state.SkipWithError("the recording could not start");
        return false;
    }
    ctrl.AppendRecords(kBlockRecords, raw.data(), kRigRawBytes, {});
    return true;
}

void BM_WriterQueue(benchmark::State& state) {
    RigInstall rig;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(1000);
    stTmpFileTiming timing;
    timing.pollMs = 1;
    timing.idleWaitMs = 1;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    ctrl.StartWriter(settings.get());
    ctrl.Setup(settings.get(), 10, 0);
    const std::vector<uint8_t> raw = RawRecords(0, kBlockRecords);
    for (auto _ : state) {
        state.PauseTiming();
        if (!BeginRigRound(ctrl, folder, raw, state)) break;
        CTmpFileEx* level0 = ctrl.GetFileInfo(0);
        state.ResumeTiming();
        for (int i = 0; i < kBlocks; ++i) ctrl.PushTmpWriteThread(level0, false);
        if (!ctrl.WaitUntilWritten(60000)) {
            state.SkipWithError("the writer did not drain its queue");
            break;
        }
        state.PauseTiming();
        ctrl.EndRecording(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriterQueue)->UseRealTime()->Unit(benchmark::kMillisecond);

// The writer alone: the blocks are queued while it is held (untimed), then it drains them.
void BM_WriterDrain(benchmark::State& state) {
    RigInstall rig;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(1000);
    stTmpFileTiming timing;
    timing.pollMs = 1;
    timing.idleWaitMs = 1;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    ctrl.StartWriter(settings.get());
    ctrl.Setup(settings.get(), 10, 0);
    const std::vector<uint8_t> raw = RawRecords(0, kBlockRecords);
    for (auto _ : state) {
        state.PauseTiming();
        if (!BeginRigRound(ctrl, folder, raw, state)) break;
        CTmpFileEx* level0 = ctrl.GetFileInfo(0);
        SetTmpWriteThreadCtrlCommand(&ctrl, kCommandHold);
        while (ctrl.GetWriterState() != kWriterHeld)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        for (int i = 0; i < kBlocks; ++i) ctrl.PushTmpWriteThread(level0, false);
        state.ResumeTiming();
        SetTmpWriteThreadCtrlCommand(&ctrl, kCommandDrain);
        // Woken by the writer's last block: no polling that takes the writer's processor.
        if (!ctrl.WaitUntilWritten(60000)) {
            state.SkipWithError("the writer did not drain its queue");
            break;
        }
        state.PauseTiming();
        ctrl.EndRecording(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriterDrain)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same blocks written with one buffered fwrite each into a file kept open, and
// truncated (untimed) before each round: a run must not write gigabytes.
void BM_PlainBufferedWrite(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    std::vector<int32_t> block(static_cast<size_t>(kBlockRecords) * kRigColumns);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int32_t>(i);
    std::FILE* f = std::fopen((folder / "plain.bin").string().c_str(), "wb");
    for (auto _ : state) {
        state.PauseTiming();
        const bool truncated = ftruncate(fileno(f), 0) == 0;
        std::rewind(f);
        state.ResumeTiming();
        if (!truncated) {
            state.SkipWithError("truncate");
            break;
        }
        for (int i = 0; i < kBlocks; ++i) std::fwrite(block.data(), sizeof(int32_t), block.size(), f);
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainBufferedWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- through the real data file ----

constexpr int kFileRecordBytes = kMarkFileRecordBytes;
constexpr int kRawRecordBytes = kMarkRawRecordBytes;

ParamPtr FileSettings() {
    return MarkFileSettings(1000);
}

void HoldWriter(CTmpFileCtrlEx& ctrl) {
    SetTmpWriteThreadCtrlCommand(&ctrl, kCommandHold);
    while (ctrl.GetWriterState() != kWriterHeld) std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// Each round is a recording of its own (started untimed: a new data file and header, the split
// files beside it), whose blocks are queued while the writer is held; the writer then drains them.
void BM_DataFileDrain(benchmark::State& state) {
    SetRecordFileFactory(nullptr);  // the built-in data files
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    const std::wstring path = (folder / "bench.QZV").wstring();
    ParamPtr settings = FileSettings();
    stTmpFileTiming timing;
    timing.pollMs = 1;
    timing.idleWaitMs = 1;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    ctrl.StartWriter(settings.get());
    ctrl.Setup(settings.get(), 10, 0);
    const std::string raw = RawMarkRecords(kBlockRecords);
    for (auto _ : state) {
        state.PauseTiming();
        if (!ctrl.BeginRecording(path, 0, false, false, false, false)) {
            state.SkipWithError("the recording could not start");
            break;
        }
        ctrl.AppendRecords(kBlockRecords, reinterpret_cast<const uint8_t*>(raw.data()), kRawRecordBytes, {});
        CTmpFileEx* level0 = ctrl.GetFileInfo(0);
        HoldWriter(ctrl);
        for (int i = 0; i < kBlocks; ++i) ctrl.PushTmpWriteThread(level0, false);
        state.ResumeTiming();
        SetTmpWriteThreadCtrlCommand(&ctrl, kCommandDrain);
        // Woken by the writer's last block: no polling that takes the writer's processor.
        if (!ctrl.WaitUntilWritten(60000)) {
            state.SkipWithError("the writer did not drain its queue");
            break;
        }
        state.PauseTiming();
        const bool ended = ctrl.EndRecording(0) && !ctrl.HasWriteFailed();
        // A header starts a new file only: the next round records into a new one.
        for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file);
        state.ResumeTiming();
        if (!ended) {
            state.SkipWithError("the recording failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kFileRecordBytes);
    SetRecordFileFactory(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DataFileDrain)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor under the recording's writer: the blocks encoded and written by the recording's data-file
// object into a file kept open (a new file each round, made untimed), without the per-block open,
// close and count patch that keep a killed recording readable. Arg 0: one block written again and
// again, hot in the writer's cache as the baseline's bytes are; arg 1: as the writer gets them, a
// block of its own each, copied in by another thread (the queue's hand-over) and cold.
void BM_DataFileEncodeOnly(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    SetRecordFileFactory(nullptr);
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    ParamPtr settings = FileSettings();
    stTmpFileTiming timing;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    ctrl.StartWriter(settings.get());
    ctrl.Setup(settings.get(), 10, 0);
    if (!ctrl.BeginRecording((folder / "bench.QZV").wstring(), 0, false, false, false, false)) {
        state.SkipWithError("the recording could not start");
        return;
    }
    const std::string raw = RawMarkRecords(kBlockRecords);
    ctrl.AppendRecords(kBlockRecords, reinterpret_cast<const uint8_t*>(raw.data()), kRawRecordBytes, {});
    CTmpFileEx* level0 = ctrl.GetFileInfo(0);
    std::vector<int32_t> block, pairs;
    level0->HandOverBlock(block, pairs);
    std::vector<std::vector<int32_t>> blocks(cold ? kBlocks : 0);
    const std::wstring path = (folder / "plain.QZV").wstring();
    std::unique_ptr<CDataFileEx> file(CDataFileEx::Create(path, 0));
    for (auto _ : state) {
        state.PauseTiming();
        file->Close();
        std::filesystem::remove(path);
        const bool opened = file->Open(path, 0, level0->GetSettings()) == 1;
        std::thread([&] {
            for (std::vector<int32_t>& b : blocks) b = block;
        }).join();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("open");
            break;
        }
        for (int i = 0; i < kBlocks; ++i) {
            int count = kBlockRecords;
            const std::vector<int32_t>& values = cold ? blocks[static_cast<size_t>(i)] : block;
            if (file->Write(values.data(), nullptr, count, 1) != 1 || count != kBlockRecords) {
                state.SkipWithError("write");
                break;
            }
        }
    }
    file->Close();
    ctrl.EndRecording(0);
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kFileRecordBytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DataFileEncodeOnly)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same bytes, one buffered fwrite per block into a file kept open, truncated
// (untimed) at the start of each round as the recording above starts a new file.
void BM_PlainBlockWrite(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    std::vector<char> block(static_cast<size_t>(kBlockRecords) * kFileRecordBytes);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
    std::FILE* f = std::fopen((folder / "plain.bin").string().c_str(), "wb");
    for (auto _ : state) {
        state.PauseTiming();
        std::fflush(f);
        const bool truncated = ftruncate(fileno(f), 0) == 0;
        std::rewind(f);
        state.ResumeTiming();
        if (!truncated) {
            state.SkipWithError("truncate");
            break;
        }
        for (int i = 0; i < kBlocks; ++i) std::fwrite(block.data(), 1, block.size(), f);
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kFileRecordBytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainBlockWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
