#include <gtest/gtest.h>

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
