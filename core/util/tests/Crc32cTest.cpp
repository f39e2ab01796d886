#include "core/util/Crc32c.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/util/tests/TempFiles.h"

namespace kx::test {
namespace {

// A data file: 35-byte checksum section, header text carrying HeaderSiz, then records.
std::string MakeDataFile(std::size_t recordBytes, int seed = 1) {
    std::string header = "$CheckSum\r\n  CheckSum  =         \r\n";
    EXPECT_EQ(header.size(), 35u);
    std::string body = "$Common\r\n  Model       = \"Hovra\"\r\n  HeaderSiz   = ";
    // The size text is fixed-width so the header size does not depend on its own digits.
    const std::size_t headerSize = header.size() + body.size() + 8 + 2;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", headerSize);
    std::string file = header + body + digits + "\r\n";
    EXPECT_EQ(file.size(), headerSize);
    std::mt19937 rng(static_cast<unsigned>(seed));
    for (std::size_t i = 0; i < recordBytes; ++i) file.push_back(static_cast<char>(rng() & 0xFF));
    return file;
}

std::size_t HeaderSizeOf(const std::string& file) {
    return file.find("\r\n", 80) + 2;
}

TEST(Crc32c, CheckValueAndTable) {
    Crc32c crc;
    EXPECT_EQ(crc.GetRegister(), 0xFFFFFFFFu);
    crc.Update("123456789", 9);
    EXPECT_EQ(crc.GetRegister(), 0x1CF96D7Cu);
    EXPECT_EQ(crc.GetByteCount(), 9u);
    EXPECT_EQ(crc.TableEntry(128), 0x82F63B78u);
    crc.Update("x", 0);
    crc.Update("x", -5);
    EXPECT_EQ(crc.GetRegister(), 0x1CF96D7Cu);
}

TEST(Crc32c, AllByteLoopsAgreeOnEveryLengthAndAlignment) {
    std::vector<uint8_t> data(4096 + 16);
    std::mt19937 rng(7);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t len : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 64u, 1000u, 4096u}) {
            const uint32_t ref = Crc32cUpdateBytewise(0xFFFFFFFFu, data.data() + offset, len);
            EXPECT_EQ(Crc32cUpdateTable(0xFFFFFFFFu, data.data() + offset, len), ref) << offset << "/" << len;
            if (Crc32cHardwareAvailable()) {
                EXPECT_EQ(Crc32cUpdateHardware(0xFFFFFFFFu, data.data() + offset, len), ref)
                    << offset << "/" << len;
            }
            EXPECT_EQ(Crc32cUpdate(0x12345678u, data.data() + offset, len),
                      Crc32cUpdateBytewise(0x12345678u, data.data() + offset, len));
        }
    }
}

// The folded loops work in blocks (2,560, 4,096 and 5,632 bytes by build and width) of a folded part
// and three streams joined at the end, then fold or step through the rest: lengths on and around
// those edges, at every start alignment, with registers that are not the initial one.
TEST(Crc32c, FoldedLoopsGiveTheByteLoopRegisterAcrossBlockEdges) {
    struct Loop {
        const char* name;
        uint32_t (*update)(uint32_t, const void*, std::size_t);
        bool runs;
    } loops[] = {{"folded", Crc32cUpdateFolded, Crc32cFoldedAvailable()},
                 {"wide", Crc32cUpdateWide, Crc32cWideAvailable()},
                 {"fastest", Crc32cUpdate, true}};
    std::vector<uint8_t> data(3 * 5632 + 300);
    std::mt19937 rng(11);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    std::vector<std::size_t> lengths = {15, 16, 17, 63, 64, 65, 127, 128, 255, 256, 257, 1000};
    for (std::size_t block : {2560u, 4096u, 5632u})
        for (std::size_t k : {1u, 2u, 3u})
            for (int d : {-17, -1, 0, 1, 16, 129})
                lengths.push_back(static_cast<std::size_t>(static_cast<long>(k * block) + d));
    for (const Loop& loop : loops) {
        if (!loop.runs) continue;  // it falls back to a slower loop, tested on its own
        for (std::size_t offset : {0u, 1u, 7u, 13u}) {
            for (std::size_t len : lengths) {
                if (offset + len > data.size()) continue;
                const uint32_t reg = static_cast<uint32_t>(rng());
                EXPECT_EQ(loop.update(reg, data.data() + offset, len),
                          Crc32cUpdateBytewise(reg, data.data() + offset, len))
                    << loop.name << " " << offset << "/" << len;
            }
        }
    }
    // A register carried over a split anywhere equals the register of the whole.
    const uint32_t whole = Crc32cUpdate(0xFFFFFFFFu, data.data(), data.size());
    for (std::size_t split : {1u, 100u, 4095u, 5633u, 9000u})
        EXPECT_EQ(
            Crc32cUpdate(
                Crc32cUpdate(0xFFFFFFFFu, data.data(), split), data.data() + split, data.size() - split),
            whole)
            << split;
}

TEST(Crc32c, RecordingRoadEqualsWholeFileCheckAndCoversTheRightBytes) {
    TempFolder dir;
    const std::wstring path = dir.File(L"rec.QZV");
    const std::string file = MakeDataFile(200000);  // more than three blocks
    const std::size_t h = HeaderSizeOf(file);
    WriteBytes(path, file);

    Crc32c recording;
    for (std::size_t p = h; p < file.size(); p += 1000)
        recording.Update(file.data() + p, static_cast<int>(std::min<std::size_t>(1000, file.size() - p)));
    const uint32_t patched = recording.ComputeFile(path, -1);
    ASSERT_EQ(recording.GetStatus(), CrcStatus::Ok);

    Crc32c check;
    const uint32_t whole = check.ComputeFileChecksum(path);
    ASSERT_EQ(check.GetStatus(), CrcStatus::Ok);
    EXPECT_EQ(whole, patched);
    // Data part, then header from byte 35.
    uint32_t expected = Crc32cUpdateBytewise(0xFFFFFFFFu, file.data() + h, file.size() - h);
    expected = Crc32cUpdateBytewise(expected, file.data() + 35, h - 35);
    EXPECT_EQ(whole, expected);

    // A flip in the first 35 bytes changes nothing; one in the header or data changes the value.
    for (std::size_t at : {std::size_t{20}, std::size_t{40}, h + 5, file.size() - 1}) {
        std::string changed = file;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        WriteBytes(path, changed);
        Crc32c c;
        const uint32_t v = c.ComputeFileChecksum(path);
        if (at < 35) {
            EXPECT_EQ(v, whole) << at;
        } else {
            EXPECT_NE(v, whole) << at;
        }
    }
}

TEST(Crc32c, CancelFailureAndEmptyDataAreToldApart) {
    TempFolder dir;
    const std::wstring path = dir.File(L"a.QZV");
    WriteBytes(path, MakeDataFile(70000));

    Crc32c cancelled;
    int calls = 0;
    EXPECT_EQ(cancelled.ComputeFileChecksum(path,
                                            [&](uint32_t done, uint32_t total) {
                                                ++calls;
                                                EXPECT_LE(done, total);
                                                return 1;
                                            }),
              Crc32c::kCancelled);
    EXPECT_EQ(cancelled.GetStatus(), CrcStatus::Cancelled);
    EXPECT_EQ(calls, 1);

    Crc32c missing;
    EXPECT_EQ(missing.ComputeFileChecksum(dir.File(L"none.QZV")), 0u);
    EXPECT_EQ(missing.GetStatus(), CrcStatus::Failed);
    EXPECT_EQ(missing.ComputeFile(dir.File(L"none.QZV"), 100), 0u);
    EXPECT_EQ(missing.GetStatus(), CrcStatus::Failed);

    // No records: the data part leaves the register at FFFFFFFF, which is not a cancel.
    const std::wstring empty = dir.File(L"empty.QZV");
    const std::string onlyHeader = MakeDataFile(0);
    WriteBytes(empty, onlyHeader);
    Crc32c e;
    EXPECT_EQ(e.ComputeDataPart(
                  empty, static_cast<int64_t>(onlyHeader.size()), static_cast<int64_t>(onlyHeader.size())),
              0xFFFFFFFFu);
    EXPECT_EQ(e.GetStatus(), CrcStatus::Ok);
    Crc32c whole;
    const uint32_t v = whole.ComputeFileChecksum(empty);
    EXPECT_EQ(whole.GetStatus(), CrcStatus::Ok);
    EXPECT_EQ(v, Crc32cUpdateBytewise(0xFFFFFFFFu, onlyHeader.data() + 35, onlyHeader.size() - 35));
}

TEST(Crc32c, HeaderSizesFromTheFileAreBoundedAndShrinkingFilesEndThePass) {
    TempFolder dir;
    const std::wstring path = dir.File(L"bad.QZV");
    struct Case {
        const char* headerSize;
    } cases[] = {{"4000000000"}, {"34"}, {"0"}};
    for (const auto& c : cases) {
        WriteBytes(path,
                   std::string("$CheckSum\r\n  CheckSum  =         \r\n  HeaderSiz = ") + c.headerSize +
                       "\r\nrecords");
        Crc32c crc;
        EXPECT_EQ(crc.ComputeFileChecksum(path), 0u) << c.headerSize;
        EXPECT_EQ(crc.GetStatus(), CrcStatus::Failed) << c.headerSize;
        EXPECT_EQ(crc.ComputeFile(path, -1), 0u);
        EXPECT_EQ(crc.GetStatus(), CrcStatus::Failed);
    }
    // The data part asked for runs past the end: the pass ends with a failure, not a value.
    WriteBytes(path, MakeDataFile(1000));
    Crc32c crc;
    EXPECT_EQ(crc.ComputeDataPart(path, 100, 1000000), 0u);
    EXPECT_EQ(crc.GetStatus(), CrcStatus::Failed);
}

TEST(Crc32c, ShiftEqualsTheRegisterOverZeroBytes) {
    const std::vector<uint8_t> zeros(70000, 0);
    for (uint32_t reg : {0u, 1u, 0xFFFFFFFFu, 0x12345678u})
        for (std::size_t n :
             {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4096}, zeros.size()})
            EXPECT_EQ(Crc32cShift(reg, n), Crc32cUpdateBytewise(reg, zeros.data(), n)) << reg << " " << n;
}

// Data parts of many pieces are read by two threads: the value, the progress sequence (every
// block once, in file order), a cancel within the second piece and a file cut short
// during the pass must come out as from one reader.
TEST(Crc32c, LargeDataPartsKeepValueProgressCancelAndFailure) {
    TempFolder dir;
    const std::wstring path = dir.File(L"big.QZV");
    const std::string file = MakeDataFile(12 * 1000 * 1000 + 17);
    const std::size_t h = HeaderSizeOf(file);
    WriteBytes(path, file);
    const int64_t start = static_cast<int64_t>(h);
    const int64_t end = static_cast<int64_t>(file.size());
    const uint32_t expected = Crc32cUpdateBytewise(0xFFFFFFFFu, file.data() + h, file.size() - h);

    Crc32c whole;
    std::vector<uint32_t> done;
    EXPECT_EQ(whole.ComputeDataPart(path,
                                    start,
                                    end,
                                    [&](uint32_t d, uint32_t total) {
                                        EXPECT_EQ(total, static_cast<uint32_t>(end - start));
                                        done.push_back(d);
                                        return 0;
                                    }),
              expected);
    EXPECT_EQ(whole.GetStatus(), CrcStatus::Ok);
    const std::size_t blocks = (file.size() - h + Crc32c::kBlockSize - 1) / Crc32c::kBlockSize;
    ASSERT_EQ(done.size(), blocks);
    for (std::size_t i = 0; i + 1 < blocks; ++i) EXPECT_EQ(done[i], (i + 1) * Crc32c::kBlockSize) << i;
    EXPECT_EQ(done.back(), static_cast<uint32_t>(end - start));

    // Call 12 falls in the second piece of eight blocks.
    Crc32c cancelled;
    int calls = 0;
    EXPECT_EQ(cancelled.ComputeDataPart(
                  path, start, end, [&](uint32_t, uint32_t) { return ++calls == 12 ? 1 : 0; }),
              Crc32c::kCancelled);
    EXPECT_EQ(cancelled.GetStatus(), CrcStatus::Cancelled);
    EXPECT_EQ(calls, 12);

    // Cut to 1 MB at the first block: no more than ten pieces are claimed before two are joined, so the
    // eleventh is read after the cut and can no longer be read in full.
    Crc32c cut;
    bool once = false;
    EXPECT_EQ(cut.ComputeDataPart(path,
                                  start,
                                  end,
                                  [&](uint32_t, uint32_t) {
                                      if (!once) WriteBytes(path, file.substr(0, 1000 * 1000));
                                      once = true;
                                      return 0;
                                  }),
              0u);
    EXPECT_EQ(cut.GetStatus(), CrcStatus::Failed);
}

TEST(Crc32c, CreateIfEnabledAsksTheInstalledCheckSumQuery) {
    EXPECT_NE(Crc32c::CreateIfEnabled(), nullptr);  // no query: the settings do not exist yet
    bool on = false;
    Crc32c::SetEnabledQuery([&on] { return on; });
    EXPECT_EQ(Crc32c::CreateIfEnabled(), nullptr);
    EXPECT_FALSE(Crc32c::IsEnabled());
    on = true;
    EXPECT_NE(Crc32c::CreateIfEnabled(), nullptr);
    EXPECT_TRUE(Crc32c::IsEnabled());
    Crc32c::SetEnabledQuery(nullptr);
    on = false;
    EXPECT_NE(Crc32c::CreateIfEnabled(), nullptr);
}

}  // namespace
}  // namespace kx::test
