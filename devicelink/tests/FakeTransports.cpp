/*
 * Plays scripted traffic back to a link: a write meets scripted failures, a stall and a size cap
 * before its bytes are captured, while a read works on the front step of a queue. The factory
 * gives each fake away and keeps a plain pointer that is good only while the new owner keeps the
 * fake.
 */
#include "devicelink/tests/FakeTransports.h"

namespace kx::test {

int StreamScript::Write(const char* bytes, uint32_t& count, int) {
    const size_t call = static_cast<size_t>(writeCalls++);
    if (call < writeResults.size() && writeResults[call] != 0) {
        count = 0;
        return writeResults[call];
    }
    if (writeStalls) {
        count = 0;
        return 0;
    }
    if (writeChunk != 0 && count > writeChunk) count = writeChunk;
    written.append(bytes, count);
    return 0;
}

int StreamScript::Read(char* buffer, uint32_t& count, int) {
    ++readCalls;
    if (reads.empty()) {
        count = 0;
        return silenceCode;
    }
    ReadStep& step = reads.front();
    if ((step.error != 0 && step.bytes.empty()) || step.nothing) {
        const int code = step.error;
        reads.pop_front();
        count = 0;
        return code;
    }
    uint32_t n = count < step.bytes.size() ? count : static_cast<uint32_t>(step.bytes.size());
    step.bytes.copy(buffer, n);
    step.bytes.erase(0, n);
    const int code = step.error;  // an error may come with the last bytes of a step
    const bool done = step.bytes.empty();
    if (done) reads.pop_front();
    count = n;
    // The error waits for the last byte: a step "abcde" with error 5, read 3 at a time, gives
    // "abc" with 0, then "de" with 5.
    return done ? code : 0;
}

std::unique_ptr<ISocketTransport> CFakeFactory::MakeSocket() {
    auto made = std::make_unique<CFakeSocket>();
    socket = made.get();
    return made;
}
std::unique_ptr<IComTransport> CFakeFactory::MakeCom() {
    auto made = std::make_unique<CFakeCom>();
    com = made.get();
    return made;
}
std::unique_ptr<IUsbTransport> CFakeFactory::MakeUsb() {
    auto made = std::make_unique<CFakeUsb>();
    usb = made.get();
    return made;
}

int CDiagnosticsCapture::Count(const std::string& function) const {
    int n = 0;
    for (const auto& e : entries) n += e.function == function ? 1 : 0;
    return n;
}

}  // namespace kx::test
