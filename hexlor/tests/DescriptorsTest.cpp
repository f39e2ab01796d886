#include "hexlor/HexlorDescriptors.h"

#include <gtest/gtest.h>

#include <vector>

using kx::FindBulkPipes;
using kx::HexlorReadRequestSize;

namespace {

struct Ep {
    uint8_t address, attributes;
    uint16_t packet;
};

// Configuration descriptor, then per interface its descriptor and endpoints.
std::vector<uint8_t> Config(const std::vector<std::vector<Ep>>& interfaces) {
    std::vector<uint8_t> d = {9, 2, 0, 0, static_cast<uint8_t>(interfaces.size()), 1, 0, 0x80, 50};
    for (const auto& eps : interfaces) {
        d.insert(d.end(), {9, 4, 0, 0, static_cast<uint8_t>(eps.size()), 0xff, 0, 0, 0});
        for (const auto& e : eps)
            d.insert(d.end(),
                     {7,
                      5,
                      e.address,
                      e.attributes,
                      static_cast<uint8_t>(e.packet & 0xff),
                      static_cast<uint8_t>(e.packet >> 8),
                      0});
    }
    d[2] = static_cast<uint8_t>(d.size());
    d[3] = static_cast<uint8_t>(d.size() >> 8);
    return d;
}

}  // namespace

TEST(HexlorDescriptors, FirstBulkPipesByPositionWithinTheirInterface) {
    // Interface 0: interrupt IN, then bulk OUT at position 1. Interface 1: isochronous, bulk IN at
    // position 1 with 512-byte packets, a second bulk IN that is ignored.
    const auto d = Config({{{0x81, 3, 8}, {0x02, 2, 64}}, {{0x83, 1, 256}, {0x84, 2, 512}, {0x85, 2, 64}}});
    const auto pipes = FindBulkPipes(d.data(), d.size());
    ASSERT_TRUE(pipes);
    EXPECT_EQ(pipes->outPipe, 1);
    EXPECT_EQ(pipes->inPipe, 1);
    EXPECT_EQ(pipes->inPacketSize, 512);
}

TEST(HexlorDescriptors, RefusesMissingDirectionsAndBrokenData) {
    const auto noOut = Config({{{0x81, 2, 64}, {0x02, 3, 64}}});
    EXPECT_FALSE(FindBulkPipes(noOut.data(), noOut.size()));
    const auto noIn = Config({{{0x01, 2, 64}}});
    EXPECT_FALSE(FindBulkPipes(noIn.data(), noIn.size()));
    const auto zeroPacket = Config({{{0x01, 2, 64}, {0x82, 2, 0}}});
    EXPECT_FALSE(FindBulkPipes(zeroPacket.data(), zeroPacket.size()));

    // A zero bLength, or a wTotalLength beyond the data, never runs the walk off the buffer.
    auto looping = Config({{{0x01, 2, 64}, {0x82, 2, 64}}});
    looping[9 + 9] = 0;
    EXPECT_FALSE(FindBulkPipes(looping.data(), looping.size()));
    auto truncated = Config({{{0x01, 2, 64}, {0x82, 2, 64}}});
    truncated[2] = 0xff;
    truncated[3] = 0xff;
    truncated.resize(9 + 9 + 7 + 3);  // IN endpoint cut before its packet size
    EXPECT_FALSE(FindBulkPipes(truncated.data(), truncated.size()));
    EXPECT_FALSE(FindBulkPipes(nullptr, 0));

    // Descriptors after wTotalLength do not count.
    auto beyond = Config({{{0x01, 2, 64}}});
    const auto tail = Config({{{0x82, 2, 64}}});
    beyond.insert(beyond.end(), tail.begin() + 9, tail.end());
    EXPECT_FALSE(FindBulkPipes(beyond.data(), beyond.size()));
}

TEST(HexlorDescriptors, ReadSizesAreWholePacketsUpToTheReadAheadBuffer) {
    struct Case {
        uint32_t wanted, packet, expected;
    };
    const Case cases[] = {
        {1, 64, 64},
        {64, 64, 64},
        {65, 64, 128},
        {100, 64, 128},
        {4096, 64, 4096},
        {5000, 64, 4096},
        {904, 64, 960},
        {1, 512, 512},
        {513, 512, 1024},
        {3000, 1024, 3072},
        {10, 8, 16},
        {4095, 8, 4096},
        {1000, 1000, 1000},
        {4000, 1000, 4000},
        {4001, 1000, 4000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexlorReadRequestSize(c.wanted, c.packet), c.expected) << c.wanted << " / " << c.packet;
}
