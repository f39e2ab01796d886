// The USB descriptor walk and the read sizes: any bytes the driver returns are walked without
// reading outside them (the buffer has exactly their size), well-formed descriptors give the
// first bulk pipes they were built with, and read sizes are whole packets within the buffer.
#include <memory>
#include <optional>
#include <vector>

#include "hexlor/HexlorDescriptors.h"
#include "hexlor/HexlorReadAhead.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

void WalkAnyBytes(std::string_view bytes) {
    // A copy of exactly this size: a read past it is an ASan report.
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    const auto pipes = kx::FindBulkPipes(bytes.empty() ? nullptr : copy.get(), bytes.size());
    if (pipes) KX_FUZZ_CHECK(pipes->inPacketSize >= 1 && pipes->inPacketSize <= kx::kHexlorReadAheadSize);
}

// A configuration built from the input: interfaces with endpoints of any type and direction.
void WalkBuiltConfiguration(FuzzInput& in) {
    std::vector<uint8_t> d = {9, 2, 0, 0, 0, 1, 0, 0x80, 50};
    std::optional<kx::BulkPipes> expected;
    bool haveIn = false, haveOut = false;
    kx::BulkPipes first;
    const int interfaces = in.Byte() % 5;
    for (int i = 0; i < interfaces; ++i) {
        const uint8_t endpoints = in.Byte() % 6;
        d.insert(d.end(), {9, 4, static_cast<uint8_t>(i), 0, endpoints, 0xff, 0, 0, 0});
        for (uint8_t e = 0; e < endpoints; ++e) {
            const uint8_t address = in.Byte();
            const uint8_t attributes = in.Byte();
            const uint16_t packet = in.Number<uint16_t>() % 5000;
            d.insert(d.end(),
                     {7,
                      5,
                      address,
                      attributes,
                      static_cast<uint8_t>(packet),
                      static_cast<uint8_t>(packet >> 8),
                      0});
            if ((attributes & 3) != 2) continue;
            if ((address & 0x80) && !haveIn) {
                haveIn = true;
                first.inPipe = e;
                first.inPacketSize = packet;
            } else if (!(address & 0x80) && !haveOut) {
                haveOut = true;
                first.outPipe = e;
            }
        }
    }
    d[2] = static_cast<uint8_t>(d.size());
    d[3] = static_cast<uint8_t>(d.size() >> 8);
    d[4] = static_cast<uint8_t>(interfaces);
    if (haveIn && haveOut && first.inPacketSize >= 1 && first.inPacketSize <= kx::kHexlorReadAheadSize)
        expected = first;

    const auto got = kx::FindBulkPipes(d.data(), d.size());
    KX_FUZZ_CHECK(got.has_value() == expected.has_value());
    if (got) {
        KX_FUZZ_CHECK(got->inPipe == expected->inPipe && got->outPipe == expected->outPipe &&
                      got->inPacketSize == expected->inPacketSize);
    }
    // The same bytes cut short, or with a total length beyond them, stay within the buffer.
    const size_t cut = in.Number<uint16_t>() % (d.size() + 1);
    WalkAnyBytes(std::string_view(reinterpret_cast<const char*>(d.data()), cut));
}

void CheckReadSizes(FuzzInput& in) {
    const uint32_t wanted = in.Number<uint32_t>();
    const uint32_t packet = in.Number<uint16_t>() % 5000;
    const uint32_t n = kx::HexlorReadRequestSize(wanted, packet);
    KX_FUZZ_CHECK(n >= 1 && n <= kx::kHexlorReadAheadSize);
    if (packet == 0 || packet > kx::kHexlorReadAheadSize) {
        KX_FUZZ_CHECK(n == kx::kHexlorReadAheadSize);
        return;
    }
    const uint32_t most = kx::kHexlorReadAheadSize - kx::kHexlorReadAheadSize % packet;
    KX_FUZZ_CHECK(n % packet == 0 && n >= packet && n >= std::min(wanted, most));
}

// Read-ahead: the bytes of each transfer come out in order, split across reads of any size.
void CheckReadAhead(FuzzInput& in) {
    auto ahead = std::make_unique<kx::HexlorReadAhead>();
    std::vector<uint8_t> pending;
    while (!in.Empty()) {
        const uint32_t wanted = in.Number<uint16_t>() % 5000;
        auto dest = std::make_unique<uint8_t[]>(wanted ? wanted : 1);
        if (ahead->Held() == 0) {
            const uint32_t got = in.Number<uint16_t>() % (kx::kHexlorReadAheadSize + 1);
            for (uint32_t i = 0; i < got; ++i)
                ahead->TransferBuffer()[i] = static_cast<uint8_t>(i * 7 + wanted);
            pending.assign(ahead->TransferBuffer(), ahead->TransferBuffer() + got);
            const uint32_t n = ahead->DeliverTransfer(dest.get(), wanted, got);
            KX_FUZZ_CHECK(n == std::min(wanted, got));
            KX_FUZZ_CHECK(std::equal(dest.get(), dest.get() + n, pending.begin()));
            pending.erase(pending.begin(), pending.begin() + n);
        } else {
            const uint32_t n = ahead->Take(dest.get(), wanted);
            KX_FUZZ_CHECK(n == std::min<size_t>(wanted, pending.size()));
            KX_FUZZ_CHECK(std::equal(dest.get(), dest.get() + n, pending.begin()));
            pending.erase(pending.begin(), pending.begin() + n);
        }
        KX_FUZZ_CHECK(ahead->Held() == pending.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.Byte() % 4) {
        case 0:
            WalkAnyBytes(in.Rest());
            break;
        case 1:
            WalkBuiltConfiguration(in);
            break;
        case 2:
            CheckReadSizes(in);
            break;
        default:
            CheckReadAhead(in);
            break;
    }
    return 0;
}
