#pragma once
// CRC-32C of data files: Castagnoli polynomial, reflected 0x82F63B78, register
// starting at 0xFFFFFFFF and no final inversion. Covers the data part (from the
// header size to the end) and then the header from byte 35 on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kx {

// Byte loops. All give identical registers; a loop the processor cannot run falls back to the next
// slower one.
uint32_t Crc32cUpdateBytewise(uint32_t reg, const void* bytes, std::size_t length);  // one lookup per byte
uint32_t Crc32cUpdateTable(uint32_t reg, const void* bytes, std::size_t length);     // eight bytes per step
uint32_t Crc32cUpdateHardware(uint32_t reg, const void* bytes, std::size_t length);  // CRC32 instruction
bool Crc32cHardwareAvailable();
// The CRC32 instruction in three interleaved streams beside a carry-less-multiply fold (x86 with
// SSE4.2 and PCLMULQDQ, 32- and 64-bit).
uint32_t Crc32cUpdateFolded(uint32_t reg, const void* bytes, std::size_t length);
bool Crc32cFoldedAvailable();
// The same with 512-bit folds (AVX-512 VPCLMULQDQ; 64-bit builds outside Windows).
uint32_t Crc32cUpdateWide(uint32_t reg, const void* bytes, std::size_t length);
bool Crc32cWideAvailable();
// The fastest loop this processor runs, chosen once.
uint32_t Crc32cUpdate(uint32_t reg, const void* bytes, std::size_t length);
// The register continued over that many zero bytes (R·x^(8n) mod P): a piece's register taken from 0
// joins the register before it as Crc32cShift(before, piece length) xor piece.
uint32_t Crc32cShift(uint32_t reg, uint64_t zeroBytes);
// a·b mod P of reflected polynomials (bit 31 is x^0): Crc32cShift(reg, n) is reg times Crc32cShift(1 << 31,
// n).
uint32_t Crc32cMultiply(uint32_t a, uint32_t b);

enum class CrcStatus {
    Ok,
    Cancelled,
    Failed,  // file missing, unreadable, shrunk while read, or header size not valid
};

}  // namespace kx

class Crc32c {
public:
    static constexpr uint32_t kPolynomial = 0x82F63B78u;
    static constexpr int kHeaderStart = 35;  // "$CheckSum" section before it is not covered
    static constexpr uint32_t kCancelled = 0xFFFFFFFFu;
    static constexpr std::size_t kBlockSize = 65535;

    // bytes done and total bytes of the data part; return 1 to cancel.
    using ProgressCallback = std::function<int(uint32_t done, uint32_t total)>;
    // Header size (HeaderSiz) of a data file; -1 when the header cannot be read.
    using HeaderSizeReader = std::function<int64_t(const std::wstring& path)>;
    // The CheckSum setting: false when it is Off.
    using EnabledQuery = std::function<bool()>;

    Crc32c();
    virtual ~Crc32c();

    virtual void BuildTable();
    virtual void Update(const void* bytes, int length);
    // Register continued over the header part; the object's register is unchanged.
    // headerSize -1 reads it from the file. 0 on failure (see GetStatus).
    virtual uint32_t ComputeFile(const std::wstring& path, int64_t headerSize);
    virtual uint32_t ProcessBytes(const void* bytes, int64_t length, uint32_t reg) const;

    // Register continued over bytes start..end-1 and stored. kCancelled when the callback
    // cancelled, 0 on failure; GetStatus tells them apart from a register of that value.
    uint32_t ComputeDataPart(const std::wstring& path, int64_t start, int64_t end,
                             const ProgressCallback& callback = nullptr);
    // Whole-file value; kCancelled when cancelled, 0 on failure (check GetStatus).
    uint32_t ComputeFileChecksum(const std::wstring& path, const ProgressCallback& callback = nullptr);

    // Outcome of the last ComputeFile / ComputeDataPart / ComputeFileChecksum.
    kx::CrcStatus GetStatus() const { return m_status; }
    uint32_t GetRegister() const { return m_register; }
    uint64_t GetByteCount() const { return m_byteCount; }
    uint32_t TableEntry(int i) const { return m_table[static_cast<std::size_t>(i) & 0xFF]; }

    // A new object unless the installed CheckSum query says Off; without a query
    // (before the settings exist) always a new object.
    static std::unique_ptr<Crc32c> CreateIfEnabled();
    // The same answer without making an object (the header writers ask it for
    // the "$CheckSum" block).
    static bool IsEnabled();
    // The start-up code installs the query over the settings record (nullptr removes it).
    static void SetEnabledQuery(EnabledQuery query);

    // The header reader of the data-file headers replaces the built-in "HeaderSiz" scan.
    static void SetHeaderSizeReader(HeaderSizeReader reader);
    static int64_t ReadHeaderSize(const std::wstring& path);

private:
    uint64_t m_byteCount = 0;
    int32_t m_headerStart = kHeaderStart;
    uint32_t m_polynomial = kPolynomial;
    uint32_t m_table[256] = {};
    uint32_t m_register = 0xFFFFFFFFu;
    kx::CrcStatus m_status = kx::CrcStatus::Ok;
};
