// Bytes of a logger read as binary blocks: stream header and body, transfer block with word and
// trailer, the 40-byte acknowledge block. Whatever the lengths say, nothing goes past a buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"

namespace {

// Serves the fuzz input as what the logger sends; writes go nowhere.
class CInputSource : public kx::ISocketTransport {
public:
    // Borrows the bytes without copying them, so the input must outlive every source made from it.
    CInputSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int Write(const char*, uint32_t&, int) override { return 0; }
    // Hands out at most what is left and reports the real number in count. With 10 bytes left, a
    // request for 16 returns 0 with count 10; the next one returns 258 with count 0. A request for
    // zero bytes also returns 258.
    int Read(char* buffer, uint32_t& count, int) override {
        const size_t left = m_size - m_offset;
        const uint32_t n = count < left ? count : static_cast<uint32_t>(left);
        if (n) std::memcpy(buffer, m_data + m_offset, n);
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
    // Moves to the end of the input, so after a drain every further Read gives 258 and the
    // remaining fuzz bytes are lost to later rounds.
    void DrainInput() override { m_offset = m_size; }
    void SetLastError(int) override {}

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

class CInputFactory : public kx::ITransportFactory {
public:
    CInputFactory(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Each socket starts again at offset 0 with its own position, so a second socket would replay
    // the same bytes.
    std::unique_ptr<kx::ISocketTransport> MakeSocket() override {
        return std::make_unique<CInputSource>(m_data, m_size);
    }
    std::unique_ptr<kx::IComTransport> MakeCom() override { return nullptr; }
    std::unique_ptr<kx::IUsbTransport> MakeUsb() override { return nullptr; }

private:
    const uint8_t* m_data;
    size_t m_size;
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

}  // namespace

// Runs header calls and their body calls over one link. A body is read only when its header call
// succeeded, since that call leaves the length in the parameters that the body call is given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes are taken as settings; with fewer, size - 2 below would wrap to a huge length.
    if (size < 2) return 0;
    // The first byte chooses the buffer the caller hands (0..255 bytes, exactly sized on the heap).
    const size_t capacity = data[0];
    const int packet = data[1];
    CInputFactory factory(data + 2, size - 2);
    CFastLink link(kx::kLinkTcp, nullptr, 0, factory);
    link.OpenIp(0x7F000001, 8023, 1000);
    CFastCommand command(nullptr, &link);
    std::vector<uint8_t> buffer(capacity);
    stFunctionParam inp;
    stFunctionParam out;
    inp.packetSize = packet;
    // Link, inp and out live through all three rounds, so later rounds start from whatever
    // position and values the earlier ones left, including the form set at the end of a round.
    for (int round = 0; round < 3; ++round) {
        if (command.FunctionCall(182, &inp, &out)) {
            out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
            command.FunctionCall(184, &inp, &out);
        }
        if (command.FunctionCall(183, &inp, &out)) {
            out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
            command.FunctionCall(184, &inp, &out);
        }
        if (command.FunctionCall(220, &inp, &out)) {
            out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
            command.FunctionCall(221, &inp, &out);
        }
        // A fresh parameter without a buffer, so this call cannot use the caller's buffer and has
        // to work with storage of its own.
        stFunctionParam capture;
        command.FunctionCall(228, &inp, &capture);
        // The same byte as the packet size, now a word count of 0 to 255. A 40-byte block holds 20
        // words, so larger values test the bound.
        inp.form = data[1];
        out.SetBinBuffer(buffer.data(), static_cast<uint32_t>(buffer.size()));
        command.FunctionCall(340, &inp, &out);
    }
    return 0;
}
