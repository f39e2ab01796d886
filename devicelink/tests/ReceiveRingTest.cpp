#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devicelink/LineReader.h"
#include "devicelink/ReceiveRing.h"

using namespace kx;

TEST(ReceiveRing, SizeHoldsAndWraps) {
    CReceiveRing ring(20000);
    EXPECT_EQ(ring.Capacity(), 32767u);
    EXPECT_EQ(CReceiveRing(16).Capacity(), 15u);
    std::string chunk(20000, 'a');
    EXPECT_EQ(ring.Put(chunk.data(), 20000), 20000u);
    char out[20000];
    EXPECT_EQ(ring.Take(out, 19990), 19990u);
    // The next receive crosses the end of the array.
    std::string next = "OK\r\n" + std::string(19996, 'b');
    EXPECT_EQ(ring.Put(next.data(), 20000), 20000u);
    EXPECT_EQ(ring.Held(), 20010u);
    EXPECT_EQ(ring.Take(out, 10), 10u);
    char byte = 0;
    std::string line;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(ring.Take(&byte, 1), 1u);
        line.push_back(byte);
    }
    EXPECT_EQ(line, "OK\r\n");
    ring.Drop();
    EXPECT_TRUE(ring.Empty());
    EXPECT_EQ(ring.Take(&byte, 1), 0u);
    // Never more than the ring holds.
    std::string big(40000, 'c');
    EXPECT_EQ(ring.Put(big.data(), 40000), 32767u);
}

// The framing scans held bytes in place: a line across the ring's end comes in two runs, and a
// line read that way takes exactly the bytes a byte-by-byte read takes, whatever the runs' sizes.
TEST(ReceiveRing, HeldRunsReadLinesAsByteReadsDo) {
    CReceiveRing ring(16);
    char out[16];
    const std::string first = "0123456789AB";
    ASSERT_EQ(ring.Put(first.data(), 12), 12u);
    ASSERT_EQ(ring.Take(out, 12), 12u);
    const std::string next = "OK\r\n#6000";
    ASSERT_EQ(ring.Put(next.data(), 9), 9u);
    const char* run = nullptr;
    ASSERT_EQ(ring.Run(run), 4u);  // up to the array's end
    EXPECT_EQ(std::string(run, 4), "OK\r\n");
    ring.Skip(4);
    ASSERT_EQ(ring.Run(run), 5u);
    EXPECT_EQ(std::string(run, 5), "#6000");
    ring.Skip(99);
    EXPECT_TRUE(ring.Empty());

    struct Case {
        std::string bytes;
        uint32_t capacity;
    };
    const Case cases[] = {
        {"OK\r\n#6000012", 64},
        {"OK\n\n", 64},
        {std::string("A\0B", 3), 64},
        {"\r\n", 64},
        {"ABCDEFGH\r\nX", 5},
        {"ABCDE\r\nX", 5},
        {"ABCD\r\r\rE\n", 5},
        {"no end", 64},
        {"", 64},
        {"AB\r", 2},
        {"AB\rCD\n", 3},
        {"ABC\r\n", 3},
        {"A\rB\rC\rD\n", 64},
        {"X\n", 0},
    };
    for (const Case& c : cases) {
        for (uint32_t runSize : {1u, 2u, 3u, 7u, 100u}) {
            // The byte reads alone.
            size_t byteAt = 0;
            char byteLine[80];
            const LineRead byByte = ReadLineBytes(byteLine, c.capacity, [&](char* b, uint32_t& got) {
                got = byteAt < c.bytes.size() ? 1 : 0;
                if (got) *b = c.bytes[byteAt++];
                return 0;
            });
            // Held runs of runSize bytes, one byte read whenever nothing is held.
            size_t heldAt = 0;
            size_t heldEnd = 0;
            char heldLine[80];
            const LineRead held = ReadLineHeld(
                heldLine,
                c.capacity,
                [&](const char*& bytes) {
                    bytes = c.bytes.data() + heldAt;
                    return static_cast<uint32_t>(heldEnd - heldAt);
                },
                [&](uint32_t n) { heldAt += n; },
                [&](char* b, uint32_t& got) {
                    got = heldAt < c.bytes.size() ? 1 : 0;
                    if (got) *b = c.bytes[heldAt++];
                    heldEnd = std::min(c.bytes.size(), heldAt + runSize);
                    return 0;
                });
            const std::string label = c.bytes + " run " + std::to_string(runSize);
            EXPECT_EQ(held.end, byByte.end) << label;
            EXPECT_EQ(held.count, byByte.count) << label;
            EXPECT_STREQ(heldLine, byteLine) << label;
            EXPECT_EQ(heldAt, byteAt) << label;  // nothing after the line is taken
        }
    }
}
