// Writer throughput against a plain buffered write of the same bytes in the same run (read the
// bytes_per_second figures as ratios): the writer alone draining queued blocks to a real file (each
// block reopens the file and patches the header's count, which keeps a killed recording readable),
// and the whole hand-over (copy into the queue, reset of the block, writing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr int kBlockRecords = 9999;  // one record short of level 0's flush point at 1 ms
constexpr int kBlocks = 20;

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
    ctrl.BeginRecording((folder / "bench.QZV").wstring(), 0, false, false, false, false);
    const std::vector<uint8_t> raw = RawRecords(0, kBlockRecords);
    ctrl.AppendRecords(kBlockRecords, raw.data(), kRigRawBytes, {});
    CTmpFileEx* level0 = ctrl.GetFileInfo(0);
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) ctrl.PushTmpWriteThread(level0, false);
        while (ctrl.QueueFill() != 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    ctrl.EndRecording(0);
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
    ctrl.BeginRecording((folder / "bench.QZV").wstring(), 0, false, false, false, false);
    const std::vector<uint8_t> raw = RawRecords(0, kBlockRecords);
    ctrl.AppendRecords(kBlockRecords, raw.data(), kRigRawBytes, {});
    CTmpFileEx* level0 = ctrl.GetFileInfo(0);
    for (auto _ : state) {
        state.PauseTiming();
        SetTmpWriteThreadCtrlCommand(&ctrl, kCommandHold);
        while (ctrl.GetWriterState() != kWriterHeld)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        for (int i = 0; i < kBlocks; ++i) ctrl.PushTmpWriteThread(level0, false);
        state.ResumeTiming();
        SetTmpWriteThreadCtrlCommand(&ctrl, kCommandDrain);
        while (ctrl.QueueFill() != 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    ctrl.EndRecording(0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriterDrain)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the same blocks written with one buffered fwrite each into a file kept open.
void BM_PlainBufferedWrite(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_bench");
    std::vector<int32_t> block(static_cast<size_t>(kBlockRecords) * kRigColumns);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int32_t>(i);
    std::FILE* f = std::fopen((folder / "plain.bin").string().c_str(), "wb");
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) std::fwrite(block.data(), sizeof(int32_t), block.size(), f);
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * kBlocks * kBlockRecords * kRigColumns * 4);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainBufferedWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
