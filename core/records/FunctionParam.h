// The in and out record of every device command (FunctionCall of the command layer, the connection
// window and the dispatcher), and the caller records that can hang on it.
//
// Ownership: the texts, the byte vector and the records held as owned extras belong to the record.
// A copy gets its own of each (an owned extra is cloned; a body buffer that lies in the byte vector
// points into the copy's vector), so no copy can free or dangle into another record's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ChannelPos.h"

namespace kx {

// Base of the caller records that an ext1/ext2 field can carry.
class FunctionExtra {
public:
    virtual ~FunctionExtra() = default;
    virtual std::unique_ptr<FunctionExtra> Clone() const = 0;
};

// One ext field: none, a record the caller keeps (borrowed for one call), or one the record owns.
class FunctionExtraRef {
public:
    FunctionExtraRef() = default;
    FunctionExtraRef(const FunctionExtraRef& other);
    FunctionExtraRef& operator=(const FunctionExtraRef& other);
    FunctionExtraRef(FunctionExtraRef&&) noexcept = default;
    FunctionExtraRef& operator=(FunctionExtraRef&&) noexcept = default;

    void Borrow(FunctionExtra* record) {
        m_owned.reset();
        m_borrowed = record;
    }
    void Own(std::unique_ptr<FunctionExtra> record) {
        m_borrowed = nullptr;
        m_owned = std::move(record);
    }
    void Reset() {
        m_owned.reset();
        m_borrowed = nullptr;
    }
    FunctionExtra* Get() const { return m_owned ? m_owned.get() : m_borrowed; }
    bool IsOwned() const { return m_owned != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(Get());
    }

private:
    std::unique_ptr<FunctionExtra> m_owned;
    FunctionExtra* m_borrowed = nullptr;
};

}  // namespace kx

struct stFunctionParam {
    stFunctionParam() = default;
    stFunctionParam(const stFunctionParam& other) { *this = other; }
    // Field by field; the byte vector by content (not for a self-assignment); a body buffer that lies
    // in the source's vector is moved to the same offset of this record's vector; owned extras cloned.
    stFunctionParam& operator=(const stFunctionParam& other);
    stFunctionParam(stFunctionParam&&) noexcept = default;
    stFunctionParam& operator=(stFunctionParam&&) noexcept = default;
    ~stFunctionParam() = default;

    // A queued recorded-data request keeps the asking tab's two window pointers here.
    uintptr_t word1 = 0;
    uintptr_t word2 = 0;
    int32_t form = 0;      // 1 plain command, 2 set, 3 query, 4 set then query
    int32_t channel = -1;  // flat channel; ids 10, 78, 80, 315: low 16 bits first, high 16 bits end
    stChannelPos pos;
    int32_t code = 0;
    int32_t value = 0;
    int32_t unit = 0;
    int32_t index2 = -1;

    // One binary transfer.
    int32_t binKind = 0;  // 1 block with header (and trailer), 2 headerless block of known length
    int32_t binLength = 0;
    int32_t binWord = 0;
    int32_t binTrailer = 0;
    int32_t packetSize = 0;
    int32_t rangeFirst = 0;  // 1-based, inclusive, sent unsigned
    int32_t rangeLast = 0;
    uint8_t* binBuffer = nullptr;  // where a body goes; holds binCapacity bytes
    uint32_t binCapacity = 0;
    std::vector<uint8_t> binStorage;

    int64_t position = 0;
    kx::FunctionExtraRef ext1;
    kx::FunctionExtraRef ext2;
    int32_t freeRun = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
    int32_t int3 = 0;
    int32_t int4 = 0;
    int32_t int5 = 0;
    int32_t int6 = 0;
    int32_t int7 = 0;
    std::wstring str1;
    std::wstring str2;
    std::wstring str3;
    std::wstring str4;
    std::wstring str5;
    std::wstring str6;
    std::wstring str7;
    std::wstring str8;

    // A body buffer of the caller's (it must outlive the call).
    void SetBinBuffer(void* buffer, uint32_t capacity) {
        binBuffer = static_cast<uint8_t*>(buffer);
        binCapacity = buffer ? capacity : 0;
    }
    // int4:int5 and int6:int7 read as one 64-bit value, low word first.
    int64_t Int45() const { return Join(int4, int5); }
    int64_t Int67() const { return Join(int6, int7); }
    void SetInt45(int64_t v) { Split(v, int4, int5); }
    void SetInt67(int64_t v) { Split(v, int6, int7); }

private:
    static int64_t Join(int32_t low, int32_t high) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                    static_cast<uint32_t>(low));
    }
    static void Split(int64_t v, int32_t& low, int32_t& high) {
        low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
        high = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    }
};

// Sizes binStorage to binLength bytes and points binBuffer at it; false for binLength <= 0.
bool AllocateBinaryBuffer(stFunctionParam& param);

// The dual-sampling status of id 122; the caller points out.ext1 at it for the call.
struct stDualsStatusReply : kx::FunctionExtra {
    std::wstring s0, s1, s2, s3, s4, s5, s6;
    int32_t flag = 0;
    std::unique_ptr<kx::FunctionExtra> Clone() const override {
        return std::make_unique<stDualsStatusReply>(*this);
    }
};
