// The fast CRC-32C loops of x86: the CRC32 instruction in three interleaved streams beside a
// carry-less-multiply fold of 16-byte lanes (SSE4.2 and PCLMULQDQ, both widths of the program), and
// the same with 512-bit folds (AVX-512 VPCLMULQDQ, 64-bit builds outside Windows, whose compilers
// cannot keep 64-byte stack alignment). Every loop gives the register of the byte loops.
//
// The arithmetic: with a reflected register, the CRC of a message is M(x)·x^32 mod P, and a message
// that the register XORed into its first four bytes has the same CRC with a register of 0. A 16-byte
// lane A followed by n more bytes may be replaced by any B ≡ A·x^(8·16k) (mod P) placed k lanes
// later: with A = H·x^64 + L (H its first eight bytes), B = H·(x^(8·16k+64) mod P) +
// L·(x^(8·16k) mod P), two carry-less multiplies (each of reflected operands adds a factor x, so the
// constants carry one power less). The streams' registers are joined the same way: a register moved
// over n zero bytes is R·x^(8n) mod P, one multiply and one CRC32 instruction over the product.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/util/Crc32c.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define KX_CRC_FOLD 1
#if defined(__x86_64__) && !defined(_WIN32)
#define KX_CRC_WIDE 1
#endif
#endif

#ifdef KX_CRC_FOLD

#define KX_CRC_SSE __attribute__((target("sse4.2,pclmul")))
#define KX_CRC_AVX512 __attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.2")))

namespace {

// ---- constants, computed by the compiler ----

constexpr uint32_t kPolynomialNormal = 0x1EDC6F41u;  // the Castagnoli polynomial, x^32 implied

// a·b mod P of polynomials in normal bit order (bit d is x^d).
constexpr uint32_t MulMod(uint32_t a, uint32_t b) {
    uint32_t r = 0;
    for (int i = 31; i >= 0; --i) {
        const bool top = (r >> 31) != 0;
        r <<= 1;
        if (top) r ^= kPolynomialNormal;
        if (((b >> i) & 1) != 0) r ^= a;
    }
    return r;
}

constexpr uint32_t XPowMod(uint64_t e) {
    uint32_t result = 1, square = 2;
    for (; e != 0; e >>= 1) {
        if ((e & 1) != 0) result = MulMod(result, square);
        square = MulMod(square, square);
    }
    return result;
}

constexpr uint32_t Reflect32(uint32_t v) {
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        if (((v >> i) & 1) != 0) r |= 1u << (31 - i);
    return r;
}

static_assert(XPowMod(32) == kPolynomialNormal && Reflect32(kPolynomialNormal) == Crc32c::kPolynomial);

// The multipliers of a lane folded forward by `bytes`: for its first eight bytes and its last
// eight, each x^e mod P reflected into the upper half of a 64-bit operand.
struct FoldConstants {
    uint32_t firstHigh, lastHigh;
};
constexpr FoldConstants FoldBy(uint64_t bytes) {
    return {Reflect32(XPowMod(8 * bytes + 63)), Reflect32(XPowMod(8 * bytes - 1))};
}

// The multiplier that moves a register over `bytes` zero bytes (bytes > 4).
constexpr uint32_t ShiftBy(uint64_t bytes) {
    return Reflect32(XPowMod(8 * bytes - 33));
}

KX_CRC_SSE inline __m128i Constants(FoldConstants k) {
    return _mm_set_epi32(static_cast<int>(k.lastHigh), 0, static_cast<int>(k.firstHigh), 0);
}

KX_CRC_SSE inline __m128i Load16(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// a moved forward by the constants' distance, XORed into the lane d found there.
KX_CRC_SSE inline __m128i Fold16(__m128i a, __m128i k, __m128i d) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11)),
                         d);
}

// ---- the CRC32 instruction ----

#ifdef __x86_64__
constexpr std::size_t kWord = 8;
KX_CRC_SSE inline uint32_t CrcWord(uint32_t reg, const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return static_cast<uint32_t>(_mm_crc32_u64(reg, v));
}
#else
constexpr std::size_t kWord = 4;
KX_CRC_SSE inline uint32_t CrcWord(uint32_t reg, const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_crc32_u32(reg, v);
}
#endif

// The register of a lane's 16 bytes, from a register of 0.
KX_CRC_SSE inline uint32_t CrcOfLane(__m128i a) {
#ifdef __x86_64__
    const uint64_t first = _mm_crc32_u64(0, static_cast<uint64_t>(_mm_cvtsi128_si64(a)));
    return static_cast<uint32_t>(_mm_crc32_u64(first, static_cast<uint64_t>(_mm_extract_epi64(a, 1))));
#else
    uint32_t r = _mm_crc32_u32(0, static_cast<uint32_t>(_mm_cvtsi128_si32(a)));
    r = _mm_crc32_u32(r, static_cast<uint32_t>(_mm_extract_epi32(a, 1)));
    r = _mm_crc32_u32(r, static_cast<uint32_t>(_mm_extract_epi32(a, 2)));
    return _mm_crc32_u32(r, static_cast<uint32_t>(_mm_extract_epi32(a, 3)));
#endif
}

// The register of the low eight bytes, from a register of 0.
KX_CRC_SSE inline uint32_t CrcOfLow8(__m128i a) {
#ifdef __x86_64__
    return static_cast<uint32_t>(_mm_crc32_u64(0, static_cast<uint64_t>(_mm_cvtsi128_si64(a))));
#else
    const uint32_t r = _mm_crc32_u32(0, static_cast<uint32_t>(_mm_cvtsi128_si32(a)));
    return _mm_crc32_u32(r, static_cast<uint32_t>(_mm_extract_epi32(a, 1)));
#endif
}

// ---- the layout of a block: a folded part, then three parts of one stream each ----

template <std::size_t Steps, std::size_t VectorStep, std::size_t StreamStep>
struct BlockLayout {
    static constexpr std::size_t kSteps = Steps;
    static constexpr std::size_t kVectorStep = VectorStep;
    static constexpr std::size_t kStreamStep = StreamStep;
    static constexpr std::size_t kVector = Steps * VectorStep;
    static constexpr std::size_t kStream = Steps * StreamStep;
    static constexpr std::size_t kBytes = kVector + 3 * kStream;
};

// One step of the three streams, each at the same offset of its own part.
template <std::size_t StreamStep, std::size_t Gap>
KX_CRC_SSE inline void StreamsStep(uint32_t& c0, uint32_t& c1, uint32_t& c2, const uint8_t* s) {
    for (std::size_t w = 0; w < StreamStep; w += kWord) {
        c0 = CrcWord(c0, s + w);
        c1 = CrcWord(c1, s + Gap + w);
        c2 = CrcWord(c2, s + 2 * Gap + w);
    }
}

// The block's register: reg carried over the whole block, the folded part's register over the
// three stream parts, each stream's over the parts after it.
template <typename Layout>
KX_CRC_SSE inline uint32_t JoinBlock(uint32_t reg, uint32_t folded, uint32_t c0, uint32_t c1, uint32_t c2) {
    static constexpr uint32_t kBlock = ShiftBy(Layout::kBytes), kThree = ShiftBy(3 * Layout::kStream),
                              kTwo = ShiftBy(2 * Layout::kStream), kOne = ShiftBy(Layout::kStream);
    const __m128i x1 = _mm_set_epi32(0, static_cast<int>(folded), 0, static_cast<int>(reg));
    const __m128i k1 = _mm_set_epi32(0, static_cast<int>(kThree), 0, static_cast<int>(kBlock));
    const __m128i x2 = _mm_set_epi32(0, static_cast<int>(c1), 0, static_cast<int>(c0));
    const __m128i k2 = _mm_set_epi32(0, static_cast<int>(kOne), 0, static_cast<int>(kTwo));
    const __m128i t =
        _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x1, k1, 0x00), _mm_clmulepi64_si128(x1, k1, 0x11)),
                      _mm_xor_si128(_mm_clmulepi64_si128(x2, k2, 0x00), _mm_clmulepi64_si128(x2, k2, 0x11)));
    return CrcOfLow8(t) ^ c2;
}

// ---- 16-byte lanes ----

// The lane a, the 16-byte lanes after it, then the bytes left (fewer than 16).
KX_CRC_SSE uint32_t FinishLanes(__m128i a, const uint8_t* p, std::size_t n) {
    static constexpr FoldConstants k16 = FoldBy(16);
    const __m128i k = Constants(k16);
    for (; n >= 16; p += 16, n -= 16) a = Fold16(a, k, Load16(p));
    return kx::Crc32cUpdateHardware(CrcOfLane(a), p, n);
}

// Four lanes folded 64 bytes at a time; n >= 64.
KX_CRC_SSE uint32_t FoldLanes(uint32_t reg, const uint8_t* p, std::size_t n) {
    static constexpr FoldConstants k64 = FoldBy(64), k16 = FoldBy(16);
    const __m128i four = Constants(k64), one = Constants(k16);
    __m128i a0 = _mm_xor_si128(Load16(p), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i a1 = Load16(p + 16), a2 = Load16(p + 32), a3 = Load16(p + 48);
    for (p += 64, n -= 64; n >= 64; p += 64, n -= 64) {
        a0 = Fold16(a0, four, Load16(p));
        a1 = Fold16(a1, four, Load16(p + 16));
        a2 = Fold16(a2, four, Load16(p + 32));
        a3 = Fold16(a3, four, Load16(p + 48));
    }
    a1 = Fold16(a0, one, a1);
    a2 = Fold16(a1, one, a2);
    a3 = Fold16(a2, one, a3);
    return FinishLanes(a3, p, n);
}

// Blocks of four folded lanes beside three streams; the rest folded or through the instruction.
#ifdef __x86_64__
using SseBlock = BlockLayout<16, 64, 64>;
#else
using SseBlock = BlockLayout<16, 64, 32>;  // eight 4-byte words per stream and step
#endif

KX_CRC_SSE uint32_t UpdateFolded(uint32_t reg, const uint8_t* p, std::size_t n) {
    using L = SseBlock;
    static constexpr FoldConstants k64 = FoldBy(64), k16 = FoldBy(16);
    const __m128i four = Constants(k64), one = Constants(k16);
    for (; n >= L::kBytes; p += L::kBytes, n -= L::kBytes) {
        const uint8_t* v = p;
        const uint8_t* s = p + L::kVector;
        __m128i a0 = Load16(v), a1 = Load16(v + 16), a2 = Load16(v + 32), a3 = Load16(v + 48);
        uint32_t c0 = 0, c1 = 0, c2 = 0;
        StreamsStep<L::kStreamStep, L::kStream>(c0, c1, c2, s);
        for (std::size_t step = 1; step < L::kSteps; ++step) {
            v += L::kVectorStep;
            s += L::kStreamStep;
            a0 = Fold16(a0, four, Load16(v));
            a1 = Fold16(a1, four, Load16(v + 16));
            a2 = Fold16(a2, four, Load16(v + 32));
            a3 = Fold16(a3, four, Load16(v + 48));
            StreamsStep<L::kStreamStep, L::kStream>(c0, c1, c2, s);
        }
        a1 = Fold16(a0, one, a1);
        a2 = Fold16(a1, one, a2);
        a3 = Fold16(a2, one, a3);
        reg = JoinBlock<L>(reg, CrcOfLane(a3), c0, c1, c2);
    }
    return n >= 64 ? FoldLanes(reg, p, n) : kx::Crc32cUpdateHardware(reg, p, n);
}

#ifdef KX_CRC_WIDE

// ---- 64-byte lanes (four 16-byte lanes each) ----

// (The forms of the intrinsics without an undefined source: GCC 12 warns about those.)
KX_CRC_AVX512 inline __m512i Wide(FoldConstants k) {
    return _mm512_set4_epi32(static_cast<int>(k.lastHigh), 0, static_cast<int>(k.firstHigh), 0);
}

KX_CRC_AVX512 inline __m512i Fold64(__m512i a, __m512i k, __m512i d) {
    return _mm512_ternarylogic_epi64(
        _mm512_clmulepi64_epi128(a, k, 0x00), _mm512_clmulepi64_epi128(a, k, 0x11), d, 0x96);
}

// The four lanes of a into one 16-byte lane at the place of the last.
KX_CRC_AVX512 inline __m128i NarrowLanes(__m512i a) {
    static constexpr FoldConstants k48 = FoldBy(48), k32 = FoldBy(32), k16 = FoldBy(16);
    const __m128i zero = _mm_setzero_si128();
    alignas(64) uint8_t lanes[64];
    _mm512_store_si512(lanes, a);
    const __m128i l0 = Load16(lanes), l1 = Load16(lanes + 16), l2 = Load16(lanes + 32),
                  l3 = Load16(lanes + 48);
    return _mm_xor_si128(_mm_xor_si128(Fold16(l0, Constants(k48), l3), Fold16(l1, Constants(k32), zero)),
                         Fold16(l2, Constants(k16), zero));
}

// Two 64-byte lanes folded 128 bytes at a time; the rest in 16-byte lanes.
KX_CRC_AVX512 uint32_t FoldWide(uint32_t reg, const uint8_t* p, std::size_t n) {
    if (n < 256) return n >= 64 ? FoldLanes(reg, p, n) : kx::Crc32cUpdateHardware(reg, p, n);
    static constexpr FoldConstants k128 = FoldBy(128), k64 = FoldBy(64);
    const __m512i two = Wide(k128), one = Wide(k64);
    const __m512i first =
        _mm512_inserti32x4(_mm512_setzero_si512(), _mm_cvtsi32_si128(static_cast<int>(reg)), 0);
    __m512i a0 = _mm512_xor_si512(_mm512_loadu_si512(p), first), a1 = _mm512_loadu_si512(p + 64);
    for (p += 128, n -= 128; n >= 128; p += 128, n -= 128) {
        a0 = Fold64(a0, two, _mm512_loadu_si512(p));
        a1 = Fold64(a1, two, _mm512_loadu_si512(p + 64));
    }
    return FinishLanes(NarrowLanes(Fold64(a0, one, a1)), p, n);
}

using WideBlock = BlockLayout<32, 128, 16>;

KX_CRC_AVX512 uint32_t UpdateWide(uint32_t reg, const uint8_t* p, std::size_t n) {
    using L = WideBlock;
    static constexpr FoldConstants k128 = FoldBy(128), k64 = FoldBy(64);
    const __m512i two = Wide(k128), one = Wide(k64);
    for (; n >= L::kBytes; p += L::kBytes, n -= L::kBytes) {
        const uint8_t* v = p;
        const uint8_t* s = p + L::kVector;
        __m512i a0 = _mm512_loadu_si512(v), a1 = _mm512_loadu_si512(v + 64);
        uint32_t c0 = 0, c1 = 0, c2 = 0;
        StreamsStep<L::kStreamStep, L::kStream>(c0, c1, c2, s);
        for (std::size_t step = 1; step < L::kSteps; ++step) {
            v += L::kVectorStep;
            s += L::kStreamStep;
            a0 = Fold64(a0, two, _mm512_loadu_si512(v));
            a1 = Fold64(a1, two, _mm512_loadu_si512(v + 64));
            StreamsStep<L::kStreamStep, L::kStream>(c0, c1, c2, s);
        }
        reg = JoinBlock<L>(reg, CrcOfLane(NarrowLanes(Fold64(a0, one, a1))), c0, c1, c2);
    }
    return FoldWide(reg, p, n);
}

#endif  // KX_CRC_WIDE

}  // namespace

namespace kx {

bool Crc32cFoldedAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse4.2") != 0 && __builtin_cpu_supports("pclmul") != 0;
    }();
    return available;
}

uint32_t Crc32cUpdateFolded(uint32_t reg, const void* bytes, std::size_t length) {
    if (!Crc32cFoldedAvailable()) return Crc32cUpdateHardware(reg, bytes, length);
    return UpdateFolded(reg, static_cast<const uint8_t*>(bytes), length);
}

#ifdef KX_CRC_WIDE
bool Crc32cWideAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return Crc32cFoldedAvailable() && __builtin_cpu_supports("avx512f") != 0 &&
               __builtin_cpu_supports("vpclmulqdq") != 0;
    }();
    return available;
}

uint32_t Crc32cUpdateWide(uint32_t reg, const void* bytes, std::size_t length) {
    if (!Crc32cWideAvailable()) return Crc32cUpdateFolded(reg, bytes, length);
    return UpdateWide(reg, static_cast<const uint8_t*>(bytes), length);
}
#else
bool Crc32cWideAvailable() {
    return false;
}

uint32_t Crc32cUpdateWide(uint32_t reg, const void* bytes, std::size_t length) {
    return Crc32cUpdateFolded(reg, bytes, length);
}
#endif

}  // namespace kx

#else  // no x86: the table loop

namespace kx {

bool Crc32cFoldedAvailable() {
    return false;
}
bool Crc32cWideAvailable() {
    return false;
}
uint32_t Crc32cUpdateFolded(uint32_t reg, const void* bytes, std::size_t length) {
    return Crc32cUpdateTable(reg, bytes, length);
}
uint32_t Crc32cUpdateWide(uint32_t reg, const void* bytes, std::size_t length) {
    return Crc32cUpdateTable(reg, bytes, length);
}

}  // namespace kx

#endif
