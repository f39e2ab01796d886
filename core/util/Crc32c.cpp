#include "core/util/Crc32c.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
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

uint32_t Crc32c::ComputeDataPart(const std::wstring& path, int64_t start, int64_t end,
                                 const ProgressCallback& callback) {
    // The data part is read eight of its blocks at a time straight into one buffer (no stream
    // buffer between), which still fits the processor's second-level cache for the CRC after it;
    // the progress callback follows every block. The file is opened for sequential reading: the
    // system reads ahead while the CRC runs. (A reader thread of its own, measured, lost more on
    // the hand-over of its buffers between cores than it hid.)
    constexpr std::size_t kReadBytes = 8 * kBlockSize;
    m_status = kx::CrcStatus::Failed;
    kx::CReadFile file;
    if (start < 0 || end < start || !file.Open(path, true) || !file.Seek(start)) return 0;
    const int64_t total = end - start;
    int64_t remaining = total;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(std::min<int64_t>(total, kReadBytes)));
    while (remaining > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(remaining, kReadBytes));
        const int64_t got = file.Read(buffer.data(), want);
        if (got <= 0) return 0;  // read error, or the file shrank under us: never a checksum
        for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += kBlockSize) {
            const std::size_t n = std::min(static_cast<std::size_t>(got) - at, kBlockSize);
            m_register = ProcessBytes(buffer.data() + at, static_cast<int64_t>(n), m_register);
            remaining -= static_cast<int64_t>(n);
            if (callback &&
                callback(static_cast<uint32_t>(total - remaining), static_cast<uint32_t>(total)) == 1) {
                m_status = kx::CrcStatus::Cancelled;
                return kCancelled;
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
