// The free-run data path per record: the acknowledge query, the block header and body, the stream
// status check and the store append, against a plain memcpy of the same record bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "connections/SlaveTable.h"
#include "core/records/DeviceSetting.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

constexpr int kRecordBytes = 64;

// A logger on a byte pipe that answers the exchange at once: a block of `records` records for every
// acknowledge query and a status line whose record counter moves on by as many. The block goes out
// from the logger's own bytes (a logger's sending is not the program's work): what the program pays
// is the read into its buffer.
class CStreamingLogger : public kx::ISocketTransport {
public:
    CStreamingLogger(int records) : m_records(records) {
        m_body.resize(static_cast<size_t>(records) * kRecordBytes);
        for (size_t i = 0; i < m_body.size(); ++i) m_body[i] = static_cast<char>(i * 7);
        char header[16];
        std::snprintf(header, sizeof header, "#6%06d", static_cast<int>(m_body.size()));
        m_block = std::string(header, 8) + m_body;
    }
    int Write(const char* bytes, uint32_t& count, int) override {
        m_line.append(bytes, count);
        size_t end;
        while ((end = m_line.find('\n')) != std::string::npos) {
            const std::string line = m_line.substr(0, end);
            m_line.erase(0, end + 1);
            if (line.compare(0, 15, ":MEAS:OUTP:ACK?") == 0) {
                m_pending.push_back(Piece{{}, &m_block});
                m_counter += m_records;
            } else if (line.compare(0, 16, ":MEAS:OUTP:STAT?") == 0) {
                m_pending.push_back(
                    Piece{":MEAS:OUTP:STAT 0," + std::to_string(m_counter) + ",0\r\n", nullptr});
            }
        }
        return 0;
    }
    int Read(char* buffer, uint32_t& count, int) override {
        if (m_pending.empty()) {
            count = 0;
            return 258;
        }
        const std::string& piece = m_pending.front().Bytes();
        const size_t n = std::min<size_t>(piece.size() - m_offset, count);
        std::memcpy(buffer, piece.data() + m_offset, n);
        m_offset += n;
        if (m_offset == piece.size()) {
            m_pending.pop_front();
            m_offset = 0;
        }
        count = static_cast<uint32_t>(n);
        return 0;
    }
    void DrainInput() override {
        m_pending.clear();
        m_offset = 0;
    }
    bool IsOpen() const override { return true; }
    void Close() override {}
    bool Create(bool) override { return true; }
    bool Connect(uint32_t, uint16_t, int) override { return true; }
    bool SetBroadcast(bool) override { return true; }
    bool Resolve(const std::string&, uint32_t&) override { return false; }
    int SendTo(const char*, uint32_t&, const kx::LinkAddress&, int) override { return 1; }
    int RecvFrom(char*, uint32_t&, kx::LinkAddress&) override { return 1; }
    void SetLastError(int) override {}

private:
    // Bytes on their way: a line of the logger's own, or its block.
    struct Piece {
        std::string line;
        const std::string* block;
        const std::string& Bytes() const { return block ? *block : line; }
    };
    int m_records;
    std::string m_body;
    std::string m_block;
    std::string m_line;
    std::deque<Piece> m_pending;
    size_t m_offset = 0;
    int32_t m_counter = 0;
};

class CStreamingFactory : public kx::ITransportFactory {
public:
    explicit CStreamingFactory(int records) : m_records(records) {}
    std::unique_ptr<kx::ISocketTransport> MakeSocket() override {
        return std::make_unique<CStreamingLogger>(m_records);
    }
    std::unique_ptr<kx::IComTransport> MakeCom() override { return nullptr; }
    std::unique_ptr<kx::IUsbTransport> MakeUsb() override { return nullptr; }

private:
    int m_records;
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

// The store: records copied into a buffer that is reused (a temporary file's write buffer).
class CAppendStore : public kx::ITmpFileCtrl {
public:
    int AppendRecords(int count, const uint8_t* data, int recordBytes,
                      const std::function<void()>&) override {
        const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(recordBytes);
        if (m_used + bytes > m_buffer.size()) m_used = 0;
        if (bytes > m_buffer.size()) m_buffer.resize(bytes);
        std::memcpy(m_buffer.data() + m_used, data, bytes);
        m_used += bytes;
        m_records += count;
        return 1;
    }
    int AppendDummyRecords(int) override { return 1; }
    int64_t Records() const { return m_records; }

private:
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(1 << 20);
    size_t m_used = 0;
    int64_t m_records = 0;
};

void BM_FreerunExchange(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CStreamingFactory factory(records);
    CFastLink link(kx::kLinkTcp, nullptr, -1, factory);
    link.OpenIp(0x7F000001, 8023, 1000);
    CSlaveTable window(nullptr, nullptr, 0, kx::kModelKelmar, &link, L"", kx::kIfLan);
    stDeviceInfo info;
    info.Reset(kx::kModelKelmar);
    CSettingParam* settings = CSettingParam::Factory(info);
    settings->GetRecord()->recordBytes = kRecordBytes;
    settings->GetRecord()->versionMain = L"1.71";  // the stream check is on: one status query per block
    window.SetSettingParam(settings, false);
    window.SetDeviceCommand(std::make_unique<CFastCommand>(&window, &link));
    auto store = std::make_unique<CAppendStore>();
    CAppendStore* kept = store.get();
    window.SetTmpFileCtrl(0, std::move(store));
    for (auto _ : state) {
        if (window.FreerunThreadDevicePhase2() != 1) state.SkipWithError("exchange");
    }
    if (kept->Records() != static_cast<int64_t>(state.iterations()) * records)
        state.SkipWithError("records lost");
    state.SetItemsProcessed(kept->Records());
    state.SetBytesProcessed(kept->Records() * kRecordBytes);
}
BENCHMARK(BM_FreerunExchange)->Arg(10)->Arg(100)->Arg(1000);

// Baseline: the same record bytes copied once.
void BM_FreerunMemcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * kRecordBytes;
    std::vector<uint8_t> source(bytes, 0x5A);
    std::vector<uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FreerunMemcpy)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
