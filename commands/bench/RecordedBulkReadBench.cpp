// The reply parsing and cache updates of a whole bulk read of a 1,000-channel logger, from recorded
// replies: every line the read sends is answered from a table recorded once (the simulated logger's
// answer for the same setting of one of its 20 channels, with the channel numbers moved back), so a
// timed read costs the link, the dispatcher, our parsers and the cache, not the simulator. The
// baseline sends as many recorded identity queries through the same link and dispatcher: the
// difference is what our parsing and caching add.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/SimLogger.h"

using namespace kx::test;

namespace {

constexpr int kSimChannels = 20;  // the simulated logger's analog channels

// Moves every "CH<n>" of a text by delta (only numbers above -delta when delta is negative).
std::string MoveChannels(const std::string& text, int delta) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "CH") == 0 && i + 2 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
            size_t end = i + 2;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            const int n = std::stoi(text.substr(i + 2, end - i - 2));
            out += "CH" + std::to_string(n + delta > 0 ? n + delta : n);
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The first channel number of a line; 0 when it names none.
int FirstChannel(const std::string& line) {
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        if (line.compare(i, 2, "CH") == 0 && std::isdigit(static_cast<unsigned char>(line[i + 2])))
            return std::atoi(line.c_str() + i + 2);
    }
    return 0;
}

// Answers each line from the recording; a line not recorded yet is recorded from the simulated logger.
class CRecordedReplies {
public:
    const std::string& Reply(const std::string& line) {
        ++m_lines;
        auto found = m_replies.find(line);
        if (found != m_replies.end()) return found->second;
        const int first = FirstChannel(line);
        const int offset = first > kSimChannels ? (first - 1) / kSimChannels * kSimChannels : 0;
        const std::string reply = offset == 0
                                      ? m_logger.Answer(line)
                                      : MoveChannels(m_logger.Answer(MoveChannels(line, -offset)), offset);
        return m_replies.emplace(line, reply).first->second;
    }
    size_t Size() const { return m_replies.size(); }
    size_t Lines() const { return m_lines; }

private:
    size_t m_lines = 0;
    CSimLogger m_logger{SimModel::Kelmar};
    std::unordered_map<std::string, std::string> m_replies;
};

class CReplaySocket : public kx::ISocketTransport {
public:
    explicit CReplaySocket(CRecordedReplies& replies) : m_replies(replies) {}
    int Write(const char* bytes, uint32_t& count, int) override {
        if (m_offset == m_pending.size()) {
            m_pending.clear();
            m_offset = 0;
        }
        m_line.append(bytes, count);
        size_t end;
        while ((end = m_line.find('\n')) != std::string::npos) {
            std::string line = m_line.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_line.erase(0, end + 1);
            m_pending += m_replies.Reply(line);
        }
        return 0;
    }
    int Read(char* buffer, uint32_t& count, int) override {
        const size_t available = m_pending.size() - m_offset;
        if (available == 0) {
            count = 0;
            return 258;
        }
        const uint32_t n = count < available ? count : static_cast<uint32_t>(available);
        std::memcpy(buffer, m_pending.data() + m_offset, n);
        m_offset += n;
        count = n;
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
    bool Resolve(const std::string&, uint32_t& address) override {
        address = 0x7F000001;
        return true;
    }
    int SendTo(const char*, uint32_t& count, const kx::LinkAddress&, int) override {
        count = 0;
        return 10041;
    }
    int RecvFrom(char*, uint32_t& count, kx::LinkAddress&) override {
        count = 0;
        return 258;
    }
    void SetLastError(int) override {}

private:
    CRecordedReplies& m_replies;
    std::string m_line;
    std::string m_pending;
    size_t m_offset = 0;
};

class CReplayFactory : public kx::ITransportFactory {
public:
    std::unique_ptr<kx::ISocketTransport> MakeSocket() override {
        return std::make_unique<CReplaySocket>(replies);
    }
    std::unique_ptr<kx::IComTransport> MakeCom() override { return nullptr; }
    std::unique_ptr<kx::IUsbTransport> MakeUsb() override { return nullptr; }
    CRecordedReplies replies;
};

// A Kelmar of 100 input modules (1,000 channels) on recorded replies.
struct ReplayRig {
    ReplayRig() : link(kx::kLinkTcp, nullptr, 0, factory), dispatcher(&table, &link) {
        link.OpenIp(0x7F000001, 8023, 1000);
        // 100 units is the most a logger has.
        std::vector<UnitLayout> units(100, UnitLayout{kx::kUnitM});
        table.settings.reset(MakeSettings(kx::kModelKelmar, units, 160));
        table.dispatcher = &dispatcher;
        command.reset(CreateSlaveCommand(kx::kModelKelmar, 160, 3, &table));
        command->SetPauseFunction([](int) {});
        // A fixed clock, so the clock setting of the read is the same line every time.
        command->SetLocalTimeSource([] {
            stSystemTime t;
            t.year = 2026;
            t.month = 12;
            t.day = 17;
            t.hour = 12;
            return t;
        });
    }
    ~ReplayRig() { command.reset(); }
    // One read records every reply the read needs; the read after it is answered from the recording.
    size_t Record() {
        command->GetAllSettings(nullptr, 1);
        const size_t before = factory.replies.Size();
        command->GetAllSettings(nullptr, 1);
        return factory.replies.Size() - before;
    }

    CReplayFactory factory;
    CQuiet<CDevIoEx> link;
    CFakeSlaveTable table;
    CQuiet<CDeviceCommand> dispatcher;
    std::unique_ptr<CSlaveCommand> command;
};

// The exchanges of one read: the lines written to the link.
size_t ExchangesOfOneRead(ReplayRig& rig) {
    const size_t before = rig.factory.replies.Lines();
    rig.command->GetAllSettings(nullptr, 1);
    return rig.factory.replies.Lines() - before;
}

void BM_RecordedBulkRead1000(benchmark::State& state) {
    ReplayRig rig;
    const size_t unrecorded = rig.Record();
    const size_t exchanges = ExchangesOfOneRead(rig);
    for (auto _ : state) benchmark::DoNotOptimize(rig.command->GetAllSettings(nullptr, 1));
    state.counters["channels"] = rig.table.settings->GetRecord()->channelCount;
    state.counters["exchanges"] = static_cast<double>(exchanges);
    state.counters["unrecorded"] = static_cast<double>(unrecorded);  // 0: every reply came from the table
}
BENCHMARK(BM_RecordedBulkRead1000)->Unit(benchmark::kMicrosecond);

// Baseline: as many recorded identity exchanges through the same link and dispatcher.
void BM_RecordedBareExchanges(benchmark::State& state) {
    ReplayRig rig;
    rig.Record();
    const size_t exchanges = ExchangesOfOneRead(rig);
    for (auto _ : state) {
        for (size_t i = 0; i < exchanges; ++i) {
            stFunctionParam out;
            benchmark::DoNotOptimize(rig.command->FunctionCall(7, nullptr, &out, 1));
        }
    }
    state.counters["exchanges"] = static_cast<double>(exchanges);
}
BENCHMARK(BM_RecordedBareExchanges)->Unit(benchmark::kMicrosecond);

}  // namespace
