#include "core/util/Crc32c.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/util/FileIo.h"

#if defined(__i386__) || defined(__x86_64__)
#include <nmmintrin.h>
#define KX_CRC_X86 1
#endif

namespace {

using SliceTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr SliceTables MakeSliceTables() {
    SliceTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ Crc32c::kPolynomial : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
        for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
    return t;
}

constexpr SliceTables kSlices = MakeSliceTables();

inline uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::mutex g_readerLock;  // guards both installed services
Crc32c::HeaderSizeReader g_headerReader;
Crc32c::EnabledQuery g_enabledQuery;

// Built-in header-size scan: the number on the "HeaderSiz" line of the text header.
int64_t ScanHeaderSize(const std::wstring& path) {
    kx::CReadFile file;
    if (!file.Open(path)) return -1;
    std::string head(65536, '\0');
    int64_t n = file.Read(head.data(), head.size());
    if (n <= 0) return -1;
    head.resize(static_cast<std::size_t>(n));
    std::size_t p = head.find("HeaderSiz");
    if (p == std::string::npos) return -1;
    p += 9;
    while (p < head.size() && (head[p] == ' ' || head[p] == '\t')) ++p;
    if (p >= head.size() || head[p] != '=') return -1;
    ++p;
    while (p < head.size() && (head[p] == ' ' || head[p] == '\t')) ++p;
    int64_t value = 0;
    bool any = false;
    while (p < head.size() && head[p] >= '0' && head[p] <= '9' && value < (int64_t{1} << 40)) {
        value = value * 10 + (head[p] - '0');
        ++p;
        any = true;
    }
    return any ? value : -1;
}

}  // namespace

namespace kx {

uint32_t Crc32cUpdateBytewise(uint32_t reg, const void* bytes, std::size_t length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < length; ++i) reg = (reg >> 8) ^ kSlices[0][(reg ^ p[i]) & 0xFF];
    return reg;
}

uint32_t Crc32cUpdateTable(uint32_t reg, const void* bytes, std::size_t length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (length >= 8) {
        uint32_t lo = Load32(p) ^ reg;
        uint32_t hi = Load32(p + 4);
        reg = kSlices[7][lo & 0xFF] ^ kSlices[6][(lo >> 8) & 0xFF] ^ kSlices[5][(lo >> 16) & 0xFF] ^
              kSlices[4][lo >> 24] ^ kSlices[3][hi & 0xFF] ^ kSlices[2][(hi >> 8) & 0xFF] ^
              kSlices[1][(hi >> 16) & 0xFF] ^ kSlices[0][hi >> 24];
        p += 8;
        length -= 8;
    }
    return Crc32cUpdateBytewise(reg, p, length);
}

#ifdef KX_CRC_X86
__attribute__((target("sse4.2"))) uint32_t Crc32cUpdateHardware(uint32_t reg, const void* bytes,
                                                                std::size_t length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (length > 0 && (reinterpret_cast<uintptr_t>(p) & 7) != 0) {
        reg = _mm_crc32_u8(reg, *p++);
        --length;
    }
#ifdef __x86_64__
    uint64_t r64 = reg;
    while (length >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        r64 = _mm_crc32_u64(r64, v);
        p += 8;
        length -= 8;
    }
    reg = static_cast<uint32_t>(r64);
#endif
    while (length >= 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        reg = _mm_crc32_u32(reg, v);
        p += 4;
        length -= 4;
    }
    while (length > 0) {
        reg = _mm_crc32_u8(reg, *p++);
        --length;
    }
    return reg;
}

bool Crc32cHardwareAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse4.2") != 0;
    }();
    return available;
}
#else
uint32_t Crc32cUpdateHardware(uint32_t reg, const void* bytes, std::size_t length) {
    return Crc32cUpdateTable(reg, bytes, length);
}
bool Crc32cHardwareAvailable() {
    return false;
}
#endif

uint32_t Crc32cUpdate(uint32_t reg, const void* bytes, std::size_t length) {
    using Loop = uint32_t (*)(uint32_t, const void*, std::size_t);
    static const Loop fastest = Crc32cWideAvailable()       ? Crc32cUpdateWide
                                : Crc32cFoldedAvailable()   ? Crc32cUpdateFolded
                                : Crc32cHardwareAvailable() ? Crc32cUpdateHardware
                                                            : Crc32cUpdateTable;
    return fastest(reg, bytes, length);
}

// a·b mod P of reflected polynomials (bit 31 is x^0).
uint32_t Crc32cMultiply(uint32_t a, uint32_t b) {
    uint32_t product = 0;
    for (uint32_t m = 1u << 31; m != 0; m >>= 1) {
        if ((a & m) != 0) product ^= b;
        b = (b & 1) != 0 ? (b >> 1) ^ Crc32c::kPolynomial : b >> 1;
    }
    return product;
}

uint32_t Crc32cShift(uint32_t reg, uint64_t zeroBytes) {
    uint32_t power = 1u << 31;   // x^0
    uint32_t square = 1u << 30;  // x^1, squared per bit of the exponent
    for (uint64_t e = 8 * zeroBytes; e != 0; e >>= 1) {
        if ((e & 1) != 0) power = Crc32cMultiply(power, square);
        square = Crc32cMultiply(square, square);
    }
    return Crc32cMultiply(power, reg);
}

}  // namespace kx

Crc32c::Crc32c() {
    BuildTable();
}

Crc32c::~Crc32c() = default;

void Crc32c::BuildTable() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ m_polynomial : c >> 1;
        m_table[i] = c;
    }
}

uint32_t Crc32c::ProcessBytes(const void* bytes, int64_t length, uint32_t reg) const {
    if (length <= 0 || bytes == nullptr) return reg;
    return kx::Crc32cUpdate(reg, bytes, static_cast<std::size_t>(length));
}

void Crc32c::Update(const void* bytes, int length) {
    if (length <= 0) return;
    m_register = ProcessBytes(bytes, length, m_register);
    m_byteCount += static_cast<uint64_t>(length);
}

uint32_t Crc32c::ComputeFile(const std::wstring& path, int64_t headerSize) {
    m_status = kx::CrcStatus::Failed;
    if (headerSize == -1) headerSize = ReadHeaderSize(path);
    const int64_t fileSize = kx::FileSize(path);
    // A header size read from the file is only trusted within the file's own size.
    if (headerSize < m_headerStart || fileSize < 0 || headerSize > fileSize) return 0;
    kx::CReadFile file;
    if (!file.Open(path) || !file.Seek(m_headerStart)) return 0;
    std::vector<uint8_t> buffer(kBlockSize);
    int64_t remaining = headerSize - m_headerStart;
    uint32_t reg = m_register;
    while (remaining > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(remaining, kBlockSize));
        const int64_t got = file.Read(buffer.data(), want);
        if (got <= 0) return 0;  // read error, or the file shrank under us
        reg = ProcessBytes(buffer.data(), got, reg);
        remaining -= got;
    }
    m_status = kx::CrcStatus::Ok;
    return reg;
}

namespace {

// The pieces of a large data part, read and taken by the caller's thread and one more: each thread
// claims the next piece nobody has, reads it into a buffer of its own and takes its register from 0,
// so the bytes stay in the cache of the core that read them (a thread that only read, handing its
// buffers over, lost more on the move of the bytes between cores than it hid). The caller joins the
// pieces in file order: Update(r, AB) = Shift(Update(r, A), |B|) xor Update(0, B). While the piece
// it needs next is still in the other thread's hands it takes further pieces itself, and with none
// left to take it reads that piece too (whichever reader ends first gives the value): a second
// thread the system keeps waiting never holds the caller up.
class PieceReaders {
public:
    PieceReaders(kx::CReadFile& own, kx::CReadFile& other, int64_t start, int64_t total, std::size_t piece)
        : m_start(start),
          m_total(total),
          m_piece(piece),
          m_count((total + static_cast<int64_t>(piece) - 1) / static_cast<int64_t>(piece)),
          m_values(static_cast<std::size_t>(m_count)),
          m_states(new std::atomic<uint8_t>[m_count]),
          m_own(own, piece),
          m_other(other, piece) {
        for (int64_t k = 0; k < m_count; ++k) m_states[k].store(kOpen, std::memory_order_relaxed);
        m_worker = std::thread([this] { RunOther(); });
    }
    ~PieceReaders() {
        m_stop.store(true, std::memory_order_release);
        m_worker.join();
    }
    PieceReaders(const PieceReaders&) = delete;
    PieceReaders& operator=(const PieceReaders&) = delete;

    int64_t Count() const { return m_count; }
    // Piece k's register from 0; false when it could not be read in full (a read error, or a file
    // that ended early). Pieces before k must have been asked for.
    bool Take(int64_t k, uint32_t& value) {
        while (m_states[k].load(std::memory_order_acquire) == kOpen)
            if (!ClaimAndRead(m_own, k + kLead)) Read(m_own, k);
        uint8_t state;
        while ((state = m_states[k].load(std::memory_order_acquire)) == kBusy) std::this_thread::yield();
        m_taken.store(k + 1, std::memory_order_release);
        value = m_values[static_cast<std::size_t>(k)];
        return state == kDone;
    }

private:
    enum : uint8_t { kOpen, kBusy, kDone, kFailed };  // kBusy: its value being stored
    // Pieces claimed ahead of the caller at most (a cancel wastes no more).
    static constexpr int64_t kLead = 8;

    struct Reader {
        Reader(kx::CReadFile& f, std::size_t piece) : file(f), buffer(piece) {}
        kx::CReadFile& file;
        std::vector<uint8_t> buffer;
    };

    // Claims the next piece nobody has claimed, up to limit, and reads it; false when there was none.
    bool ClaimAndRead(Reader& reader, int64_t limit) {
        int64_t k = m_next.load(std::memory_order_acquire);
        if (k >= m_count || k > limit || !m_next.compare_exchange_strong(k, k + 1)) return false;
        Read(reader, k);
        return true;
    }
    // Reads piece k; the first reader to end stores what it found.
    void Read(Reader& reader, int64_t k) {
        const int64_t at = k * static_cast<int64_t>(m_piece);
        const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(m_total - at, m_piece));
        const bool read = reader.file.Seek(m_start + at) &&
                          reader.file.Read(reader.buffer.data(), want) == static_cast<int64_t>(want);
        const uint32_t value = read ? kx::Crc32cUpdate(0, reader.buffer.data(), want) : 0;
        uint8_t open = kOpen;
        if (!m_states[k].compare_exchange_strong(open, kBusy, std::memory_order_acq_rel)) return;
        m_values[static_cast<std::size_t>(k)] = value;
        m_states[k].store(read ? kDone : kFailed, std::memory_order_release);
    }

    void RunOther() {
        while (!m_stop.load(std::memory_order_acquire) && m_next.load(std::memory_order_acquire) < m_count) {
            if (!ClaimAndRead(m_other, m_taken.load(std::memory_order_acquire) + kLead))
                std::this_thread::yield();
        }
    }

    const int64_t m_start;
    const int64_t m_total;
    const std::size_t m_piece;
    const int64_t m_count;
    std::vector<uint32_t> m_values;  // written by the piece's reader before its state turns kDone
    std::unique_ptr<std::atomic<uint8_t>[]> m_states;
    Reader m_own;
    Reader m_other;
    std::atomic<int64_t> m_next{0};   // the first piece nobody has claimed
    std::atomic<int64_t> m_taken{0};  // pieces the caller has joined
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

}  // namespace

uint32_t Crc32c::ComputeDataPart(const std::wstring& path, int64_t start, int64_t end,
                                 const ProgressCallback& callback) {
    // The data part is read eight of its blocks at a time straight into one buffer (no stream
    // buffer between), which still fits the processor's second-level cache for the CRC after it;
    // the progress callback follows every block, in file order, from the caller's thread. The file
    // is opened for sequential reading. Beyond a few pieces a second thread shares the reading and
    // the CRC (PieceReaders).
    constexpr std::size_t kReadBytes = 8 * kBlockSize;
    m_status = kx::CrcStatus::Failed;
    kx::CReadFile file;
    if (start < 0 || end < start || !file.Open(path, true) || !file.Seek(start)) return 0;
    const int64_t total = end - start;
    int64_t remaining = total;
    // Progress over the blocks of n bytes just taken; false when the callback cancels.
    const auto advance = [&](std::size_t n) {
        for (std::size_t at = 0; at < n; at += kBlockSize) {
            remaining -= static_cast<int64_t>(std::min(n - at, kBlockSize));
            if (callback &&
                callback(static_cast<uint32_t>(total - remaining), static_cast<uint32_t>(total)) == 1)
                return false;
        }
        return true;
    };
    const auto cancelled = [this] {
        m_status = kx::CrcStatus::Cancelled;
        return kCancelled;
    };

    kx::CReadFile second;
    std::unique_ptr<PieceReaders> pieces;
    if (total > 4 * static_cast<int64_t>(kReadBytes) && second.Open(path, true)) {
        try {
            pieces = std::make_unique<PieceReaders>(file, second, start, total, kReadBytes);
        } catch (const std::system_error&) {
            // No thread to be had: one thread reads everything below.
        }
    }
    if (pieces) {
        const uint32_t fullShift = kx::Crc32cShift(1u << 31, kReadBytes);  // x^(8·piece)
        for (int64_t k = 0; k < pieces->Count(); ++k) {
            const std::size_t n = static_cast<std::size_t>(
                std::min<int64_t>(total - k * static_cast<int64_t>(kReadBytes), kReadBytes));
            uint32_t value = 0;
            if (!pieces->Take(k, value)) return 0;  // never a checksum of what could not be read
            m_register = (n == kReadBytes ? kx::Crc32cMultiply(fullShift, m_register)
                                          : kx::Crc32cShift(m_register, n)) ^
                         value;
            if (!advance(n)) return cancelled();
        }
    } else {
        std::vector<uint8_t> buffer(static_cast<std::size_t>(std::min<int64_t>(total, kReadBytes)));
        while (remaining > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(remaining, kReadBytes));
            const int64_t got = file.Read(buffer.data(), want);
            if (got <= 0) return 0;  // read error, or the file shrank under us: never a checksum
            for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += kBlockSize) {
                const std::size_t b = std::min(static_cast<std::size_t>(got) - at, kBlockSize);
                m_register = ProcessBytes(buffer.data() + at, static_cast<int64_t>(b), m_register);
                if (!advance(b)) return cancelled();
            }
        }
    }
    m_status = kx::CrcStatus::Ok;
    return m_register;
}

uint32_t Crc32c::ComputeFileChecksum(const std::wstring& path, const ProgressCallback& callback) {
    const int64_t h = ReadHeaderSize(path);
    const int64_t size = kx::FileSize(path);
    if (h < m_headerStart || size < 0 || h > size) {
        m_status = kx::CrcStatus::Failed;
        return 0;
    }
    uint32_t v = ComputeDataPart(path, h, size, callback);
    if (m_status != kx::CrcStatus::Ok) return v;
    v = ComputeFile(path, h);
    if (m_status != kx::CrcStatus::Ok) return 0;
    m_register = v;
    return v;
}

bool Crc32c::IsEnabled() {
    EnabledQuery query;
    {
        std::lock_guard lock(g_readerLock);
        query = g_enabledQuery;
    }
    return !query || query();
}

std::unique_ptr<Crc32c> Crc32c::CreateIfEnabled() {
    if (!IsEnabled()) return nullptr;
    return std::make_unique<Crc32c>();
}

void Crc32c::SetEnabledQuery(EnabledQuery query) {
    std::lock_guard lock(g_readerLock);
    g_enabledQuery = std::move(query);
}

void Crc32c::SetHeaderSizeReader(HeaderSizeReader reader) {
    std::lock_guard lock(g_readerLock);
    g_headerReader = std::move(reader);
}

int64_t Crc32c::ReadHeaderSize(const std::wstring& path) {
    HeaderSizeReader reader;
    {
        std::lock_guard lock(g_readerLock);
        reader = g_headerReader;
    }
    return reader ? reader(path) : ScanHeaderSize(path);
}
