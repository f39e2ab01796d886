/*
 * Checks who owns the extras and buffers of stFunctionParam after copying, assigning and moving,
 * and how its 64-bit values split into two words. Owned objects must be duplicated, while borrowed
 * ones are passed on as the same pointer. CountedExtra counts its live objects, so a missed or
 * repeated delete leaves a count other than 0.
 */
#include <gtest/gtest.h>

#include "core/records/FunctionParam.h"

namespace {

struct CountedExtra : kx::FunctionExtra {
    static inline int alive = 0;
    int value = 0;
    explicit CountedExtra(int v) : value(v) { ++alive; }
    // Clone comes through here, so copies must raise the count that every destructor lowers.
    CountedExtra(const CountedExtra& o) : kx::FunctionExtra(), value(o.value) { ++alive; }
    ~CountedExtra() override { --alive; }
    std::unique_ptr<kx::FunctionExtra> Clone() const override {
        return std::make_unique<CountedExtra>(*this);
    }
};

TEST(FunctionParam, NewRecordValues) {
    stFunctionParam p;
    EXPECT_EQ(p.form, 0);
    EXPECT_EQ(p.channel, -1);
    EXPECT_EQ(p.pos, (stChannelPos{-1, -1, 0}));
    EXPECT_EQ(p.index2, -1);
    EXPECT_EQ(p.binBuffer, nullptr);
    EXPECT_TRUE(p.ext1.IsEmpty());
    EXPECT_TRUE(p.str8.empty());
}

TEST(FunctionParam, CopiesOwnTheirExtrasAndBuffers) {
    // The counter is static and shared with the other tests of this process.
    CountedExtra::alive = 0;
    {
        stFunctionParam a;
        a.ext1.Own(std::make_unique<CountedExtra>(5));
        // The length has to be set before allocating; with binLength 0 the allocation returns
        // false.
        a.binLength = 16;
        ASSERT_TRUE(AllocateBinaryBuffer(a));
        a.binBuffer += 4;  // a body further into the owned storage
        a.binStorage[4] = 0x5A;
        a.str3 = L"text";
        // Covers both ways of copying: b by construction, then c by assignment from a record that
        // is itself a copy.
        stFunctionParam b(a);
        stFunctionParam c;
        c = b;
        EXPECT_EQ(CountedExtra::alive, 3);  // one each, none shared
        EXPECT_NE(c.ext1.Get(), a.ext1.Get());
        EXPECT_EQ(c.ext1.As<CountedExtra>()->value, 5);
        // The copy's buffer lies in the copy's own storage, at the same offset.
        EXPECT_EQ(b.binBuffer, b.binStorage.data() + 4);
        EXPECT_EQ(c.binBuffer, c.binStorage.data() + 4);
        EXPECT_EQ(*c.binBuffer, 0x5A);
        EXPECT_EQ(c.str3, L"text");
        stFunctionParam& same = a;
        a = same;  // self-assignment keeps everything
        EXPECT_EQ(a.binBuffer, a.binStorage.data() + 4);
        EXPECT_EQ(a.ext1.As<CountedExtra>()->value, 5);
    }
    EXPECT_EQ(CountedExtra::alive, 0);  // each freed once
}

TEST(FunctionParam, BorrowedExtrasAndCallerBuffersStayTheCallers) {
    // Both objects live on the stack, so a record that tried to free them would break the test
    // run.
    CountedExtra mine(7);
    uint8_t buffer[8] = {};
    stFunctionParam a;
    a.ext2.Borrow(&mine);
    a.SetBinBuffer(buffer, sizeof buffer);
    {
        stFunctionParam b = a;
        EXPECT_EQ(b.ext2.Get(), &mine);
        EXPECT_EQ(b.binBuffer, buffer);
        EXPECT_EQ(b.binCapacity, 8u);
    }
    EXPECT_EQ(mine.value, 7);  // not deleted by either record
    stFunctionParam moved = std::move(a);
    EXPECT_EQ(moved.ext2.Get(), &mine);
}

TEST(FunctionParam, SixtyFourBitPairs) {
    stFunctionParam p;
    // As 64 bits, -2 has the low word 0xFFFFFFFE, read as -2, and a high word of all ones, read as
    // -1.
    p.SetInt67(-2);
    EXPECT_EQ(p.int6, -2);  // low word first
    EXPECT_EQ(p.int7, -1);
    EXPECT_EQ(p.Int67(), -2);
    p.int4 = 5;
    p.int5 = 1;
    EXPECT_EQ(p.Int45(), (int64_t{1} << 32) + 5);
    EXPECT_FALSE(AllocateBinaryBuffer(p));  // binLength 0
}

}  // namespace
