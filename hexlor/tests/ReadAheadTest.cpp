#include "hexlor/HexlorReadAhead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kx::HexlorReadAhead;

namespace {

std::string Fill(HexlorReadAhead& r, const std::string& bytes) {
    std::copy(bytes.begin(), bytes.end(), r.TransferBuffer());
    return bytes;
}

}  // namespace

TEST(HexlorReadAhead, SurplusOfATransferServesLaterReadsInOrder) {
    auto r = std::make_unique<HexlorReadAhead>();
    Fill(*r, "0123456789");
    uint8_t out[16] = {};
    EXPECT_EQ(r->DeliverTransfer(out, 1, 10), 1u);
    EXPECT_EQ(out[0], '0');
    EXPECT_EQ(r->Held(), 9u);
    std::string got;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(r->Take(out, 1), 1u);
        got.push_back(static_cast<char>(out[0]));
    }
    EXPECT_EQ(got, "1234");
    EXPECT_EQ(r->Take(out, 16), 5u);  // only what is held
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "56789");
    EXPECT_EQ(r->Held(), 0u);
    EXPECT_EQ(r->Take(out, 1), 0u);

    // A transfer that brings exactly or less than wanted keeps nothing.
    Fill(*r, "abc");
    EXPECT_EQ(r->DeliverTransfer(out, 5, 3), 3u);
    EXPECT_EQ(r->Held(), 0u);
    EXPECT_EQ(r->DeliverTransfer(out, 5, 0), 0u);
    // A count beyond the buffer (a misbehaving driver) is bounded.
    EXPECT_EQ(r->DeliverTransfer(out, 0, 100000), 0u);
    EXPECT_EQ(r->Held(), kx::kHexlorReadAheadSize);
}
