// Queries per second of the framing over an in-memory transport that answers at once.
#include <benchmark/benchmark.h>

#include "devicelink/tests/FakeTransports.h"

using namespace kx;
using namespace kx::test;

namespace {

// Answers every written line with the same reply, served from memory like the socket ring.
class CEchoSocket : public CFakeSocket {
public:
    std::string reply;
    size_t pos = 0;
    int Write(const char*, uint32_t& count, int) override {
        pos = 0;
        return 0 * static_cast<int>(count);
    }
    int Read(char* buffer, uint32_t& count, int) override {
        uint32_t n = 0;
        while (n < count && pos < reply.size()) buffer[n++] = reply[pos++];
        count = n;
        return n == 0 ? kLinkTimedOut : 0;
    }
};

class CEchoFactory : public CFakeFactory {
public:
    CEchoSocket* echo = nullptr;
    std::unique_ptr<ISocketTransport> MakeSocket() override {
        auto made = std::make_unique<CEchoSocket>();
        echo = made.get();
        return made;
    }
};

void QueryLines(benchmark::State& state) {
    CEchoFactory factory;
    CQuiet<CDevIo> link(kLinkTcp, factory);
    factory.echo->reply = std::string(static_cast<size_t>(state.range(0)), '7') + "\r\n";
    std::string reply;
    for (auto _ : state) {
        link.SendQuery(":MEAS:OUTP:ACK?", reply, 1000, 1000);
        link.pauses.clear();
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations());  // lines per second
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(QueryLines)->Arg(16)->Arg(200)->Arg(5000);

}  // namespace
