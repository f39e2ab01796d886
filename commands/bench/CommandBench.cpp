// Command-layer hot paths: the reply parsers of unit reads (one channel's reply part into the cached
// settings, ns per reply) and the assembly of analog-output blocks against a plain loop that writes
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "commands/tests/CommandRig.h"
#include "commands/tests/OutputFakes.h"

using namespace kx::test;

namespace {

const wchar_t* const kAmpPart =
    L"AMP:CH3:ABAL OFF;APPCURR 4MA;ATEMP HI,0;BPOW 2V;BRIDGER 350;BTYPE HALF;BVOLT 2V;CAL 1,1.0000,\"V\";"
    L"CFAC 1,\"kN\";CLAMPM AC1_2;CO2CAL OFF;FILT ON;GAGER 120;HPF OFF;INP DC;MICLOSS 0.0;MICSENS 50.0 MV;"
    L"POLA NORM;POWF 80;RANG 10V;RANGI \"10V\";RATEDCAPA 1,\"kN\";RATEDOUT 2,\"mV/V\";SENSI 1.000;"
    L"SHCAL OFF;SUBS RMS;TEDS OFF;TEMPI K;TEMPR 2000C;TYP V;VOLT 100;WIRE 4;";
const wchar_t* const kPulsePart =
    L"PUL:CH2:ANN \"\";FILT OFF;FUNC REVO;RPMC 60;SCAL:FUNC ON;SCAL:SET 100,0,50,0,4,\"RPM\";SLOP RISE;"
    L"SPAN 10,2000;";

void BM_AmpReplyPart(benchmark::State& state) {
    CommandRig rig;
    const std::wstring part = kAmpPart;
    for (auto _ : state) benchmark::DoNotOptimize(rig.command->ParseAmpChannelReply(part));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AmpReplyPart);

void BM_PulseReplyPart(benchmark::State& state) {
    CommandRig rig;
    const std::wstring part = kPulsePart;
    for (auto _ : state) benchmark::DoNotOptimize(rig.command->ParsePulseChannelReply(part));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PulseReplyPart);

// One block of 10,922 points of three generator channels (65,532 bytes).
constexpr int kPoints = 65536 / 6;

void BM_OutputBlock(benchmark::State& state) {
    OutputRig rig;
    rig.SetWaveforms({3, 4, 1, 5});
    rig.command->MakeSignalGenerators(0);
    std::vector<uint8_t> block;
    std::vector<uint8_t> records;
    int64_t position = 0;
    for (auto _ : state) {
        rig.command->BuildOutputBlock(position, kPoints, nullptr, block, records);
        benchmark::DoNotOptimize(block.data());
        position += kPoints;
    }
    rig.command->MakeSignalGenerators(1);
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * kPoints * 6);
}
BENCHMARK(BM_OutputBlock);

// The same bytes from a plain loop: the values computed inline, high byte first.
void BM_OutputBlockPlainLoop(benchmark::State& state) {
    const int channels[3] = {0, 1, 3};
    std::vector<uint8_t> block(static_cast<size_t>(kPoints) * 6);
    int64_t position = 0;
    for (auto _ : state) {
        uint8_t* out = block.data();
        for (int i = 0; i < kPoints; ++i) {
            for (int k : channels) {
                const int16_t v = CFakeGenerator::At(position + i, k);
                out[0] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
                out[1] = static_cast<uint8_t>(v & 0xFF);
                out += 2;
            }
        }
        benchmark::DoNotOptimize(block.data());
        position += kPoints;
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * kPoints * 6);
}
BENCHMARK(BM_OutputBlockPlainLoop);

}  // namespace
