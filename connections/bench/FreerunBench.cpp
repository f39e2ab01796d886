// The free-run data path per record, each against its floor in the same run.
// BM_FreerunExchange: the exchange itself (the acknowledge query, the block header, the body read
// into the window's buffer, the stream status check, the hand-over to the store), against a plain
// memcpy of the same record bytes: the one copy any program makes of them (a socket's receive). Its
// store takes the block as it is; what a store does with it is measured apart.
// BM_FreerunExchangeToStore: the program's whole path, the same exchange into the real store (the
// records split into the display chain's int32 columns), against BM_FreerunCopyAndSplit: the copy
// and a tight loop splitting the copied records into int32 columns.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/records/DeviceSetting.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

constexpr int kRecordBytes = 64;

// A logger on a byte pipe that answers the exchange at once: a block of `records` records for every
// acknowledge query and a status line whose record counter moves on by as many. What the logger
// does is not the program's work: the block goes out from the logger's own bytes (the program pays
// the read into its buffer), and the logger reads the queries and writes its lines without taking
// memory per exchange.
class CStreamingLogger : public kx::ISocketTransport {
public:
    CStreamingLogger(int records) : m_records(records) {
        m_body = kx::test::FreeRunAnalogRecords(records, kRecordBytes);
        char header[16];
        std::snprintf(header, sizeof header, "#6%06d", static_cast<int>(m_body.size()));
        m_block = std::string(header, 8) + m_body;
        m_line.reserve(256);
    }
    // Whole lines are answered where they lie; only a line cut by the write waits in m_line.
    int Write(const char* bytes, uint32_t& count, int) override {
        const char* at = bytes;
        const char* end = bytes + count;
        if (!m_line.empty()) {
            const char* lf = static_cast<const char*>(std::memchr(at, '\n', count));
            if (!lf) {
                m_line.append(at, count);
                return 0;
            }
            m_line.append(at, static_cast<size_t>(lf - at));
            Answer(m_line);
            m_line.clear();
            at = lf + 1;
        }
        while (at < end) {
            const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            if (!lf) {
                m_line.assign(at, static_cast<size_t>(end - at));
                break;
            }
            Answer(std::string_view(at, static_cast<size_t>(lf - at)));
            at = lf + 1;
        }
        return 0;
    }
    int Read(char* buffer, uint32_t& count, int) override {
        if (m_first == m_last) {
            count = 0;
            return 258;
        }
        const Piece& piece = m_pending[m_first % m_pending.size()];
        const size_t n = std::min<size_t>(piece.size - m_offset, count);
        std::memcpy(buffer, piece.bytes + m_offset, n);
        m_offset += n;
        if (m_offset == piece.size) {
            ++m_first;
            m_offset = 0;
        }
        count = static_cast<uint32_t>(n);
        return 0;
    }
    // What a socket's ring holds: the rest of the answer on its way.
    uint32_t PeekHeld(const char*& bytes) override {
        bytes = nullptr;
        if (m_first == m_last) return 0;
        const Piece& piece = m_pending[m_first % m_pending.size()];
        bytes = piece.bytes + m_offset;
        return static_cast<uint32_t>(piece.size - m_offset);
    }
    void SkipHeld(uint32_t count) override {
        if (m_first == m_last) return;
        m_offset += count;
        if (m_offset >= m_pending[m_first % m_pending.size()].size) {
            ++m_first;
            m_offset = 0;
        }
    }
    void DrainInput() override {
        m_first = m_last;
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
    struct Piece {
        const char* bytes = nullptr;
        size_t size = 0;
    };
    static constexpr std::string_view kAck = ":MEAS:OUTP:ACK?";
    static constexpr std::string_view kStat = ":MEAS:OUTP:STAT?";
    static constexpr std::string_view kStatReply = ":MEAS:OUTP:STAT 0,";

    void Answer(std::string_view line) {
        if (line.starts_with(kAck)) {
            Push(m_block.data(), m_block.size());
            m_counter += m_records;
        } else if (line.starts_with(kStat)) {
            std::array<char, 64>& status = m_status[m_nextStatus];
            m_nextStatus = (m_nextStatus + 1) % m_status.size();
            std::memcpy(status.data(), kStatReply.data(), kStatReply.size());
            char* at = std::to_chars(status.data() + kStatReply.size(), status.data() + 48, m_counter).ptr;
            std::memcpy(at, ",0\r\n", 4);
            Push(status.data(), static_cast<size_t>(at + 4 - status.data()));
        }
    }
    // Bytes on their way (its block or one of its lines), oldest first. The program reads each
    // answer before it asks again, so a few places are plenty; a full ring drops its oldest.
    void Push(const char* bytes, size_t size) {
        if (m_last - m_first == m_pending.size()) ++m_first;
        m_pending[m_last % m_pending.size()] = Piece{bytes, size};
        ++m_last;
    }
    int m_records;
    std::string m_body;
    std::string m_block;
    std::string m_line;
    std::array<std::array<char, 64>, 4> m_status{};
    size_t m_nextStatus = 0;
    std::array<Piece, 8> m_pending{};
    size_t m_first = 0;
    size_t m_last = 0;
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

// The store of the exchange alone: it counts the records it is handed and keeps the block's address
// (the program's stores read the block where the window read it).
class CCountingStore : public kx::ITmpFileCtrl {
public:
    int AppendRecords(int count, const uint8_t* data, int, const std::function<void()>&) override {
        m_records += count;
        m_last = data;
        return 1;
    }
    int AppendDummyRecords(int) override { return 1; }
    int64_t Records() const { return m_records; }

private:
    int64_t m_records = 0;
    const uint8_t* m_last = nullptr;
};

// A window of the Kelmar on the streaming logger, with the stream check on (one status query per
// block) and the given store.
struct ExchangeRig {
    CStreamingFactory factory;
    CFastLink link;
    CSlaveTable window;
    ExchangeRig(int records, std::unique_ptr<kx::ITmpFileCtrl> store)
        : factory(records),
          link(kx::kLinkTcp, nullptr, -1, factory),
          window(nullptr, nullptr, 0, kx::kModelKelmar, &link, L"", kx::kIfLan) {
        link.OpenIp(0x7F000001, 8023, 1000);
        stDeviceInfo info;
        info.Reset(kx::kModelKelmar);
        CSettingParam* settings = CSettingParam::Factory(info);
        settings->GetRecord()->recordBytes = kRecordBytes;
        settings->GetRecord()->versionMain = L"1.71";
        window.SetSettingParam(settings, false);
        window.SetDeviceCommand(std::make_unique<CFastCommand>(&window, &link));
        window.SetTmpFileCtrl(0, std::move(store));
    }
};

void BM_FreerunExchange(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    auto store = std::make_unique<CCountingStore>();
    CCountingStore* kept = store.get();
    ExchangeRig rig(records, std::move(store));
    for (auto _ : state) {
        if (rig.window.FreerunThreadDevicePhase2() != 1) state.SkipWithError("exchange");
    }
    if (kept->Records() != static_cast<int64_t>(state.iterations()) * records)
        state.SkipWithError("records lost");
    state.SetItemsProcessed(kept->Records());
    state.SetBytesProcessed(kept->Records() * kRecordBytes);
}
BENCHMARK(BM_FreerunExchange)->Arg(10)->Arg(100)->Arg(1000);

// The simulated logger's own part of an exchange, on the least reader there is: the two query
// lines written, the block read in one piece and the status line taken where it is held. Not the
// program's work (but for the copy of the block, which any reader makes); subtracted from
// BM_FreerunExchange it leaves what the program adds to that copy.
void BM_FreerunLoggerAlone(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CStreamingLogger logger(records);
    static constexpr char kAckLine[] = ":MEAS:OUTP:ACK?\r\n";
    static constexpr char kStatLine[] = ":MEAS:OUTP:STAT?\r\n";
    std::vector<char> block(static_cast<size_t>(records) * kRecordBytes + 64);
    int64_t bytes = 0;
    for (auto _ : state) {
        uint32_t count = sizeof kAckLine - 1;
        logger.Write(kAckLine, count, 0);
        count = static_cast<uint32_t>(block.size());
        logger.Read(block.data(), count, 0);
        bytes += count;
        count = sizeof kStatLine - 1;
        logger.Write(kStatLine, count, 0);
        const char* held = nullptr;
        const uint32_t line = logger.PeekHeld(held);
        benchmark::DoNotOptimize(held);
        logger.SkipHeld(line);
        benchmark::ClobberMemory();
    }
    if (bytes < static_cast<int64_t>(state.iterations()) * records * kRecordBytes)
        state.SkipWithError("short block");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * records);
}
BENCHMARK(BM_FreerunLoggerAlone)->Arg(10)->Arg(1000);

// The real store: the display chain of a controller set up for the records' layout (two 4-byte
// words, then 2-byte analog values), at a time division of one point per record or more.
void BM_FreerunExchangeToStore(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    std::unique_ptr<CSettingParam> layout = kx::test::MakeFreeRunAnalogSettings(kRecordBytes, 1000);
    auto store = std::make_unique<CTmpFileCtrlEx>(nullptr, kx::test::FastTiming());
    if (!store->Setup(layout.get(), 10, 0)) {
        state.SkipWithError("setup");
        return;
    }
    CTmpFileCtrlEx* kept = store.get();
    ExchangeRig rig(records, std::move(store));
    for (auto _ : state) {
        if (rig.window.FreerunThreadDevicePhase2() != 1) state.SkipWithError("exchange");
    }
    if (kept->GetDisplayLevel(0)->GetPointCount() < static_cast<int64_t>(state.iterations()) * records)
        state.SkipWithError("records lost");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * records * kRecordBytes);
}
BENCHMARK(BM_FreerunExchangeToStore)->Arg(1000);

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

// Baseline of the whole path: the copy, then the copied records split into int32 columns of a ring
// as a store that keeps nothing else would.
void BM_FreerunCopyAndSplit(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const int columns = kx::test::FreeRunColumns(kRecordBytes);
    const std::string source = kx::test::FreeRunAnalogRecords(records, kRecordBytes);
    std::vector<uint8_t> target(source.size());
    std::vector<int32_t> ring(static_cast<size_t>(16 * records) * static_cast<size_t>(columns));
    size_t at = 0;
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        const uint8_t* p = target.data();
        for (int n = 0; n < records; ++n, p += kRecordBytes) {
            if (at == ring.size()) at = 0;
            int32_t* out = ring.data() + at;
            for (int w = 0; w < 2; ++w)
                out[w] = static_cast<int32_t>(static_cast<uint32_t>(p[4 * w]) << 24 |
                                              static_cast<uint32_t>(p[4 * w + 1]) << 16 |
                                              static_cast<uint32_t>(p[4 * w + 2]) << 8 | p[4 * w + 3]);
            for (int c = 2; c < columns; ++c) {
                const uint8_t* q = p + 8 + 2 * (c - 2);
                out[c] = static_cast<int16_t>(static_cast<uint16_t>(q[0] << 8 | q[1]));
            }
            at += static_cast<size_t>(columns);
        }
        benchmark::DoNotOptimize(ring.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * records * kRecordBytes);
}
BENCHMARK(BM_FreerunCopyAndSplit)->Arg(1000);

}  // namespace
