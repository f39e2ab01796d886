// Dispatcher hot paths: a command line built and its reply parsed, per command; a binary block read
// through the link into the caller's buffer, against a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "devicelink/DevIo.h"
#include "devicelink/dispatch/BinaryBlock.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "vocabulary/VocabularyTables.h"

namespace {

struct CommandCase {
    int id;
    const wchar_t* set;    // the set format as the row composes it
    const wchar_t* query;  // the query format
    const kx::VocabularyTable* table;
    int index;
    int number;
    int code;
    const wchar_t* strs[6];
    const wchar_t* reply;
};

// clang-format off
const CommandCase kCases[] = {
    {13, L":AMP:CH%d:INP %s", L":AMP:CH%d:INP?", &InputTypeTable, 4, -1, 3, {}, L":AMP:CH5:INP DC"},
    {91, L":DATA:SAMP %s", L":DATA:SAMP?", &SamplingIntervalTable, -1, -1, 12, {}, L":DATA:SAMP 1MS"},
    {53, L":ANN:CH%d %s", L":ANN:CH%d?", nullptr, 0, -1, 0, {L"Motor A"}, L":ANN:CH1 \"Motor A\""},
    {59, L":SCAL:CH%d:SET %s,%s,%s,%s,%s", L":SCAL:CH%d:SET?", nullptr, 0, -1, 0, {L"1", L"2", L"3", L"4", L"mV"}, L":SCAL:CH1:SET 1,2,0,3,4,\"mV\""},
    {144, L":TRIG:COND%d:CH%d:SET %s", L":TRIG:COND%d:CH%d:SET?", &TriggerModeTable, 2, 0, 4, {L"", L"1.5", L"2.5"}, L":TRIG:COND0:CH3:SET WIND,IN,1.5,2.5"},
    {252, L":IF:IP %s", L":IF:IP?", nullptr, -1, -1, 0, {L"192", L"168", L"0", L"10"}, L":IF:IP 192,168,0,10"},
};
// clang-format on

void BM_BuildAndParse(benchmark::State& state) {
    const CommandCase& c = kCases[state.range(0)];
    CDeviceCommand command(nullptr, nullptr);
    stFunctionParam inp;
    stFunctionParam out;
    inp.code = c.code;
    std::wstring* fields[] = {&inp.str1, &inp.str2, &inp.str3, &inp.str4, &inp.str5, &inp.str6};
    for (int i = 0; i < 6; ++i) {
        if (c.strs[i]) *fields[i] = c.strs[i];
    }
    stCommandRequest record;
    record.id = c.id;
    record.commandText = c.set;
    record.queryText = c.query;
    record.table = c.table;
    record.index = c.index;
    record.number = c.number;
    record.inp = &inp;
    record.out = &out;
    const std::wstring reply = c.reply;
    std::wstring line;
    for (auto _ : state) {
        bool ok = command.BuildSetText(record, line);
        benchmark::DoNotOptimize(command.BuildQueryText(record));
        ok = command.ParseReply(record, reply) && ok;
        if (!ok) state.SkipWithError("rule failed");
        benchmark::DoNotOptimize(out.code);
    }
    state.SetLabel("id " + std::to_string(c.id));
}
BENCHMARK(BM_BuildAndParse)->DenseRange(0, static_cast<int>(std::size(kCases)) - 1);

// The largest block a six-digit length announces is 999,999 bytes: 960 KiB stays below it.
constexpr size_t kBlockBytes = 960 * 1024;

// Serves one prepared block per query straight from memory, as the socket's receive ring does.
class CBlockSource : public kx::ISocketTransport {
public:
    explicit CBlockSource(const std::string& block) : m_block(block) {}
    int Write(const char*, uint32_t& count, int) override {
        m_offset = 0;  // a new query: the block again
        (void)count;
        return 0;
    }
    int Read(char* buffer, uint32_t& count, int) override {
        const size_t left = m_block.size() - m_offset;
        const uint32_t n = count < left ? count : static_cast<uint32_t>(left);
        std::memcpy(buffer, m_block.data() + m_offset, n);
        m_offset += n;
        count = n;
        return n ? 0 : 258;
    }
    bool IsOpen() const override { return true; }
    void Close() override {}
    bool Create(bool) override { return true; }
    bool Connect(uint32_t, uint16_t, int) override { return true; }
    bool SetBroadcast(bool) override { return true; }
    bool Resolve(const std::string&, uint32_t&) override { return false; }
    int SendTo(const char*, uint32_t&, const kx::LinkAddress&, int) override { return 0; }
    int RecvFrom(char*, uint32_t& count, kx::LinkAddress&) override {
        count = 0;
        return 258;
    }
    void DrainInput() override {}
    void SetLastError(int) override {}

private:
    const std::string& m_block;
    size_t m_offset = 0;
};

class CSourceFactory : public kx::ITransportFactory {
public:
    explicit CSourceFactory(const std::string& block) : m_block(block) {}
    std::unique_ptr<kx::ISocketTransport> MakeSocket() override {
        return std::make_unique<CBlockSource>(m_block);
    }
    std::unique_ptr<kx::IComTransport> MakeCom() override { return nullptr; }
    std::unique_ptr<kx::IUsbTransport> MakeUsb() override { return nullptr; }

private:
    const std::string& m_block;
};

class CFastLink : public CDevIoEx {
public:
    using CDevIoEx::CDevIoEx;

protected:
    void Pause(int) override {}
};

class CFastCommand : public CDeviceCommand {
public:
    using CDeviceCommand::CDeviceCommand;

protected:
    void Pause(int) override {}
};

std::string MakeBlock() {
    std::string block(8, '\0');
    kx::WriteBlockHeader(reinterpret_cast<uint8_t*>(block.data()), kBlockBytes);
    block.resize(8 + kBlockBytes);
    for (size_t i = 8; i < block.size(); ++i) block[i] = static_cast<char>(i);
    return block;
}

void BM_BlockRead(benchmark::State& state) {
    const std::string block = MakeBlock();
    CSourceFactory factory(block);
    CFastLink link(kx::kLinkTcp, nullptr, 0, factory);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFastCommand command(nullptr, &link);
    std::vector<uint8_t> buffer(kBlockBytes);
    stFunctionParam inp;
    stFunctionParam out;
    for (auto _ : state) {
        if (command.FunctionCall(182, &inp, &out) != 1 ||
            out.binLength != static_cast<int32_t>(kBlockBytes)) {
            state.SkipWithError("the header announced another length");
            break;
        }
        out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
        if (command.FunctionCall(184, &inp, &out) != 1 ||
            buffer.back() != static_cast<uint8_t>(block.back())) {
            state.SkipWithError("the body was not read whole");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBlockBytes));
}
BENCHMARK(BM_BlockRead);

// Baseline: the same bytes copied once.
void BM_BlockMemcpy(benchmark::State& state) {
    const std::string block = MakeBlock();
    std::vector<uint8_t> buffer(kBlockBytes);
    for (auto _ : state) {
        std::memcpy(buffer.data(), block.data() + 8, kBlockBytes);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBlockBytes));
}
BENCHMARK(BM_BlockMemcpy);

}  // namespace
