// The link's line framing and binary reads over the tests' in-memory transport, the MQTT line
// rule and the receive ring: whatever the logger sends, the results are those of a plain
// byte-by-byte reading, and no read goes past the caller's buffer (each buffer has exactly the
// size the caller states).
#include <deque>
#include <memory>
#include <vector>

#include "devicelink/ReceiveRing.h"
#include "devicelink/mqtt/MqttLineScan.h"
#include "devicelink/tests/FakeTransports.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;
using namespace kx;
using namespace kx::test;

namespace {

constexpr int kErrors[] = {kLinkTimedOut, 10054, 10060, 2, kLinkEmptyReply};

// What the logger does, step by step: bytes (with or without an error at their end), an error,
// or a read that brings nothing.
std::deque<ReadStep> ReadSteps(FuzzInput& in) {
    std::deque<ReadStep> steps;
    while (!in.Empty() && steps.size() < 64) {
        const uint8_t kind = in.Byte();
        const int error = kErrors[(kind >> 2) % (sizeof kErrors / sizeof kErrors[0])];
        switch (kind & 3) {
            case 0:
                steps.emplace_back(std::string(in.Bytes(in.Number<uint16_t>() % 2200)));
                break;
            case 1:
                steps.emplace_back(std::string(), error);
                break;
            case 2:
                steps.emplace_back(std::string(), 0, true);
                break;
            default:
                steps.emplace_back(std::string(in.Bytes(in.Byte())), error);
                break;
        }
    }
    return steps;
}

struct Fixture {
    CFakeFactory factory;
    CQuiet<CDevIoEx> link{kLinkTcp, nullptr, -1, factory};
    StreamScript& script() { return factory.socket->script; }
};

// One reply piece read the plain way from the same script: a byte at a time; LF or NUL ends the
// line, CR is dropped, a full buffer ends the piece; an error (or a read with nothing) ends it
// with that result.
struct Piece {
    int result = 0;
    std::string text;
    bool continues = false;
};
Piece PlainPiece(StreamScript& script, uint32_t capacity) {
    Piece p;
    while (p.text.size() < capacity) {
        char byte = 0;
        uint32_t got = 1;
        const int r = script.Read(&byte, got, 0);
        if (r != 0 || got == 0) {
            p.result = r != 0 ? r : kLinkEmptyReply;
            return p;
        }
        if (byte == '\n' || byte == '\0') return p;
        if (byte != '\r') p.text.push_back(byte);
    }
    p.continues = true;
    return p;
}

void CheckQuery(FuzzInput& in) {
    // Commands are texts: WriteLn's contract ends them at a NUL.
    std::string command(in.Bytes(in.Number<uint16_t>() % 2100));
    for (char& c : command) c = c == '\0' ? ' ' : c;
    const std::deque<ReadStep> steps = ReadSteps(in);
    Fixture f;
    f.script().reads = steps;
    std::string reply = "stale";
    const int result = f.link.CDevIo::SendQuery(command, reply, 10, 10);
    if (command.size() > kQueryMaxChars) {
        KX_FUZZ_CHECK(result == kLinkLineTooLong && f.script().written.empty() && reply == "stale");
        return;
    }
    KX_FUZZ_CHECK(f.script().written == command + "\r\n");

    // Pieces until a line ends; a failed piece is dropped and read again, the fourth failure is the
    // answer; an empty piece ends a reply that has text, else it is an empty reply.
    StreamScript plain;
    plain.reads = steps;
    std::string expected;
    int expectedResult = 0;
    for (int repeats = 0;;) {
        const Piece p = PlainPiece(plain, kReplyPieceChars);
        if (p.result != 0) {
            if (repeats++ >= 3) {
                expectedResult = p.result;
                break;
            }
            continue;
        }
        if (p.text.empty()) {
            if (expected.empty()) expectedResult = kLinkEmptyReply;
            break;
        }
        expected += p.text;
        if (!p.continues) break;
    }
    KX_FUZZ_CHECK(result == expectedResult);
    KX_FUZZ_CHECK(reply == expected);
}

void CheckReadLn(FuzzInput& in) {
    const uint32_t size = in.Number<uint16_t>() % 3000;
    const std::deque<ReadStep> steps = ReadSteps(in);
    Fixture f;
    f.script().reads = steps;
    auto buffer = std::make_unique<char[]>(size + 1);  // the stated size plus the NUL
    uint32_t got = size;
    int continues = -1;
    const int result = f.link.CDevIo::ReadLn(buffer.get(), got, continues, 10);

    StreamScript plain;
    plain.reads = steps;
    const Piece p = PlainPiece(plain, size);
    KX_FUZZ_CHECK(result == p.result);
    KX_FUZZ_CHECK(continues == (p.continues ? 1 : 0));
    KX_FUZZ_CHECK(std::string(buffer.get(), p.text.size()) == p.text && buffer[p.text.size()] == '\0');
    if (result == 0) KX_FUZZ_CHECK(got == p.text.size());
}

void CheckReadBinary(FuzzInput& in) {
    const uint32_t wanted = in.Number<uint16_t>() % 5000;
    const std::deque<ReadStep> steps = ReadSteps(in);
    Fixture f;
    f.script().reads = steps;
    auto buffer = std::make_unique<char[]>(wanted);
    uint32_t count = wanted;
    const int result = f.link.CDevIo::ReadBinary(buffer.get(), count, 10);

    // The bytes sent before the first read that brings none, in order, up to the count asked for.
    std::string sent;
    for (const ReadStep& s : steps) {
        if (s.bytes.empty()) break;
        sent += s.bytes;
    }
    const size_t expected = std::min<size_t>(wanted, sent.size());
    KX_FUZZ_CHECK(count == expected);
    KX_FUZZ_CHECK(std::string(buffer.get(), count) == sent.substr(0, count));
    if (count < wanted) KX_FUZZ_CHECK(result != 0);
}

void CheckMqttLine(FuzzInput& in) {
    const uint32_t size = in.Number<uint16_t>() % 3000;
    const int32_t given = static_cast<int32_t>(in.Number<uint16_t>() % 3000) - 100;
    const std::string_view rest = in.Rest();
    const size_t available = given > 0 ? std::min<size_t>(static_cast<size_t>(given), rest.size()) : 0;
    std::vector<uint8_t> bytes(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(available));
    auto buffer = std::make_unique<char[]>(size + 1);
    uint32_t got = size;
    ScanMqttLine(available ? bytes.data() : nullptr, static_cast<int32_t>(available), buffer.get(), got);
    std::string expected;
    for (uint8_t b : bytes) {
        if (expected.size() >= size || b == '\0' || b == '\n') break;
        if (b != '\r') expected.push_back(static_cast<char>(b));
    }
    KX_FUZZ_CHECK(got == expected.size() && std::string(buffer.get(), got) == expected &&
                  buffer[got] == '\0');
}

void CheckRing(FuzzInput& in) {
    CReceiveRing ring(in.Number<uint16_t>() % 70000);
    std::deque<char> model;
    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        const uint32_t n = in.Number<uint16_t>() % 1200;
        switch (op % 4) {
            case 0: {
                std::string bytes(n, '\0');
                for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(op + i);
                const uint32_t put = ring.Put(bytes.data(), n);
                KX_FUZZ_CHECK(put ==
                              std::min<uint32_t>(n, ring.Capacity() - static_cast<uint32_t>(model.size())));
                model.insert(model.end(), bytes.begin(), bytes.begin() + put);
                break;
            }
            case 1: {
                auto out = std::make_unique<char[]>(n ? n : 1);
                const uint32_t took = ring.Take(out.get(), n);
                KX_FUZZ_CHECK(took == std::min<uint32_t>(n, static_cast<uint32_t>(model.size())));
                for (uint32_t i = 0; i < took; ++i) {
                    KX_FUZZ_CHECK(out[i] == model.front());
                    model.pop_front();
                }
                break;
            }
            case 2:
                ring.Drop();
                model.clear();
                break;
            default:
                ring.Reset();
                model.clear();
                break;
        }
        KX_FUZZ_CHECK(ring.Held() == model.size() && ring.Empty() == model.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.Byte() % 5) {
        case 0:
            CheckQuery(in);
            break;
        case 1:
            CheckReadLn(in);
            break;
        case 2:
            CheckReadBinary(in);
            break;
        case 3:
            CheckMqttLine(in);
            break;
        default:
            CheckRing(in);
            break;
    }
    return 0;
}
