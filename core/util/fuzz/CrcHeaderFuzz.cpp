// Checksums of data files: the header size read from any file, and the whole-file value against a
// plain byte loop over the same bytes (data part, then the header from byte 35), or a failure
// when the header size is not within the file.
#include "core/util/Crc32c.h"
#include "core/util/tests/TempFiles.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::Crc32cHardwareAvailable;
using kx::Crc32cUpdateBytewise;
using kx::Crc32cUpdateHardware;
using kx::Crc32cUpdateTable;

namespace {

const std::wstring& FilePath() {
    static kx::test::TempFolder folder;
    static const std::wstring path = folder.File(L"fuzz.QZV");
    return path;
}

// The "HeaderSiz" line read the plain way: key, blanks, "=", blanks, digits.
int64_t PlainHeaderSize(const std::string& file) {
    const std::string head = file.substr(0, 65536);
    size_t p = head.find("HeaderSiz");
    if (p == std::string::npos) return -1;
    p += 9;
    while (p < head.size() && (head[p] == ' ' || head[p] == '\t')) ++p;
    if (p >= head.size() || head[p] != '=') return -1;
    for (++p; p < head.size() && (head[p] == ' ' || head[p] == '\t');) ++p;
    int64_t v = 0;
    size_t end = p;
    // Beyond any file size the exact value does not matter: it only has to stay beyond.
    for (; end < head.size() && head[end] >= '0' && head[end] <= '9'; ++end)
        v = v < 1000000000000000 ? v * 10 + (head[end] - '0') : v;
    return end == p ? -1 : v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    kx::test::WriteBytes(FilePath(), file);

    const int64_t h = Crc32c::ReadHeaderSize(FilePath());
    const int64_t plain = PlainHeaderSize(file);
    KX_FUZZ_CHECK((h < 0) == (plain < 0));
    if (plain >= 0 && plain <= static_cast<int64_t>(size)) KX_FUZZ_CHECK(h == plain);
    if (plain > static_cast<int64_t>(size)) KX_FUZZ_CHECK(h > static_cast<int64_t>(size));

    Crc32c crc;
    const uint32_t value = crc.ComputeFileChecksum(FilePath());
    if (h >= Crc32c::kHeaderStart && h <= static_cast<int64_t>(size)) {
        KX_FUZZ_CHECK(crc.GetStatus() == kx::CrcStatus::Ok);
        uint32_t reg = Crc32cUpdateBytewise(0xFFFFFFFFu, data + h, size - static_cast<size_t>(h));
        reg = Crc32cUpdateBytewise(
            reg, data + Crc32c::kHeaderStart, static_cast<size_t>(h) - Crc32c::kHeaderStart);
        KX_FUZZ_CHECK(value == reg);
    } else {
        KX_FUZZ_CHECK(crc.GetStatus() == kx::CrcStatus::Failed && value == 0);
    }

    // The three byte loops agree at every start.
    for (size_t start = 0; start < 8 && start <= size; ++start) {
        const uint32_t ref = Crc32cUpdateBytewise(0x12345678u, data + start, size - start);
        KX_FUZZ_CHECK(Crc32cUpdateTable(0x12345678u, data + start, size - start) == ref);
        if (Crc32cHardwareAvailable())
            KX_FUZZ_CHECK(Crc32cUpdateHardware(0x12345678u, data + start, size - start) == ref);
    }
    return 0;
}
