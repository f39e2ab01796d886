// In-place updates on real files, and the checksum of a whole recording
// against an independent CRC-32C.
#include <gtest/gtest.h>

#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

// Bitwise CRC-32C, reflected 0x82F63B78, register from 0xFFFFFFFF, no final inversion.
uint32_t IndependentCrc(uint32_t reg, const std::string& bytes) {
    for (unsigned char b : bytes) {
        reg ^= b;
        for (int k = 0; k < 8; ++k) reg = (reg & 1u) ? (reg >> 1) ^ 0x82F63B78u : reg >> 1;
    }
    return reg;
}

// A written data-file header of the Kelmar fixture.
struct WrittenFile {
    TempFolder temp;
    ParamPtr settings = MakeModelSettings(ModelCases()[3]);
    std::wstring path = temp.File(L"rec.qzv");
    std::unique_ptr<CFileHeaderEx> header = MakeHeader(settings.get());

    WrittenFile() { EXPECT_TRUE(header->WriteHeader(path, settings.get())); }
};

TEST(HeaderPatch, RecordingEndRewritesCountsTimesAndChecksumInPlace) {
    TempFolder temp;
    ParamPtr original = MakeModelSettings(ModelCases()[3]);
    // The recording writes with a copy; the checksum object lives on the original.
    ParamPtr copy(CSettingParam::FactoryCopy(original.get()));
    const std::wstring path = temp.File(L"recording.qzv");
    std::unique_ptr<CFileHeaderEx> writer = MakeHeader(copy.get());
    ASSERT_TRUE(writer->WriteHeader(path, copy.get()));
    Crc32c* crc = GetAttachedChecksum(*original);
    ASSERT_NE(crc, nullptr);
    const std::string header = ReadBytes(path);

    // Data records after the header, fed to the checksum as the data-file writer does.
    std::string data;
    for (int i = 0; i < 5000; ++i) data.push_back(static_cast<char>((i * 7919) >> 3));
    WriteBytes(path, header + data);
    crc->Update(data.data(), static_cast<int>(data.size() / 2));
    crc->Update(data.data() + data.size() / 2, static_cast<int>(data.size() - data.size() / 2));

    stDeviceSetting& rec = *copy->GetRecord();
    rec.startTime = Ticks(2024, 6, 1, 10, 0, 0);
    rec.stopTime = Ticks(2024, 6, 1, 11, 22, 33);
    rec.timeValue = Ticks(2024, 6, 1, 10, 30, 0);
    std::unique_ptr<CFileHeaderEx> closer = MakeHeader(copy.get());
    ASSERT_TRUE(closer->UpdateHeaderTail(path, copy.get(), 987654321));

    const std::string after = ReadBytes(path);
    ASSERT_EQ(after.size(), header.size() + data.size()) << "no byte moved";
    EXPECT_EQ(after.substr(header.size()), data);
    EXPECT_EQ(FindLine(after, "$$Data", "  Counts"), "  Counts      = 987654321          ");
    EXPECT_EQ(FindLine(after, "$$Data", "  Trigger"), "  Trigger     = 56                 ");
    EXPECT_EQ(FindLine(after, "$$Time", "  Start"), "  Start       = 2024-06-01 10:00:00");
    EXPECT_EQ(FindLine(after, "$$Time", "  Stop"), "  Stop        = 2024-06-01 11:22:33");
    EXPECT_EQ(FindLine(after, "$$Time", "  Trigger"), "  Trigger     = 2024-06-01 10:30:00");
    EXPECT_EQ(FindLine(after, "$Common", "  HeaderSiz"), FindLine(header, "$Common", "  HeaderSiz"));

    // Data part, then the header from byte 35 up to HeaderSiz.
    const uint32_t expected =
        IndependentCrc(IndependentCrc(0xFFFFFFFFu, data), after.substr(35, header.size() - 35));
    char text[16];
    std::snprintf(text, sizeof text, "%08X", expected);
    EXPECT_EQ(FindLine(after, "$CheckSum", "  CheckSum"), std::string("  CheckSum  = ") + text);
    // The hub's whole-file verification agrees with the stored value.
    Crc32c check;
    EXPECT_EQ(check.ComputeFileChecksum(path), expected);
    EXPECT_EQ(check.GetStatus(), CrcStatus::Ok);
}

TEST(HeaderPatch, TriggerOfDataAndOfTimeAreToldApartBySection) {
    WrittenFile f;
    const int64_t t = Ticks(2030, 1, 2, 3, 4, 5);
    EXPECT_TRUE(f.header->PatchHeaderKey(f.path, kKeyTimeTrigger, t));
    EXPECT_TRUE(f.header->UpdateCountAndTrigger(f.path, f.settings.get(), 10, 77));
    const std::string bytes = ReadBytes(f.path);
    EXPECT_EQ(FindLine(bytes, "$$Data", "  Trigger"), "  Trigger     = 77                 ");
    EXPECT_EQ(FindLine(bytes, "$$Data", "  Counts"), "  Counts      = 10                 ");
    EXPECT_EQ(FindLine(bytes, "$$Time", "  Trigger"), "  Trigger     = 2030-01-02 03:04:05");
}

TEST(HeaderPatch, FailedPatchesAreReportedAndChangeNothing) {
    WrittenFile f;
    const std::string before = ReadBytes(f.path);
    // A count wider than its field would shift the next line.
    EXPECT_FALSE(f.header->PatchHeaderKey(f.path, kKeyCounts, INT64_MIN));
    // A key the header does not hold.
    EXPECT_FALSE(f.header->PatchHeaderKey(f.path, kKeyIcon, 1));
    EXPECT_FALSE(f.header->PatchHeaderKey(f.path, 999, 1));
    EXPECT_EQ(ReadBytes(f.path), before);
    // A file that cannot be opened: ten attempts, logged, then failure.
    CFakeHeaderEnvironment env;
    EXPECT_FALSE(f.header->PatchHeaderKey(f.temp.File(L"missing.qzv"), kKeyCounts, 1));
    ASSERT_EQ(env.log.size(), 10u);
    EXPECT_NE(env.log[0].find(L"!!Warning!! CFileHeaderEx::Open"), std::wstring::npos);
    EXPECT_NE(env.log[8].find(L"RetryCounter=9"), std::wstring::npos);
    EXPECT_NE(env.log[9].find(L"Retry over!!"), std::wstring::npos);
    // Every patch of the recording end is tried; one failure fails the update.
    EXPECT_FALSE(f.header->UpdateHeaderTail(f.temp.File(L"missing.qzv"), f.settings.get(), 1));
    EXPECT_FALSE(f.header->UpdateHeaderTail(L"", f.settings.get(), 1));
    EXPECT_FALSE(f.header->UpdateHeaderTail(f.temp.File(L"x.txt"), f.settings.get(), 1));
    // A header written with the checksum setting off has no line for a checksum attached later: it
    // has none by design, the update makes the other patches and succeeds.
    ParamPtr original = MakeModelSettings(ModelCases()[3]);
    ParamPtr copy(CSettingParam::FactoryCopy(original.get()));
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(copy.get());
    const std::wstring plain = f.temp.File(L"plain.qzv");
    {
        CChecksumSetting off(false);
        ASSERT_TRUE(h->WriteHeader(plain, copy.get()));
        EXPECT_EQ(GetAttachedChecksum(*original), nullptr);
    }
    h->AttachChecksum(copy.get(), 0);
    ASSERT_NE(GetAttachedChecksum(*original), nullptr);
    EXPECT_TRUE(h->UpdateHeaderTail(plain, copy.get(), 5));
    EXPECT_EQ(FindLine(ReadBytes(plain), "$$Data", "  Counts"), "  Counts      = 5                  ");
    EXPECT_EQ(ReadBytes(plain).find("CheckSum"), std::string::npos);
    // A key every data header has, missing (a cut header): failure, nothing written.
    std::string cut = ReadBytes(plain);
    cut.erase(cut.find("  Counts"), cut.find('\n', cut.find("  Counts")) - cut.find("  Counts") + 1);
    const std::wstring cutPath = f.temp.File(L"cut.qzv");
    WriteBytes(cutPath, cut);
    EXPECT_FALSE(h->PatchHeaderKey(cutPath, kKeyCounts, 5));
    EXPECT_EQ(ReadBytes(cutPath), cut);
}

TEST(HeaderPatch, AHeaderIsNeverAppendedToAnExistingFile) {
    WrittenFile f;
    const std::string before = ReadBytes(f.path);
    CFakeHeaderEnvironment env;
    EXPECT_FALSE(f.header->WriteHeader(f.path, f.settings.get()));
    EXPECT_EQ(ReadBytes(f.path), before);
    // A condition file only for settings of the condition-file format.
    EXPECT_FALSE(f.header->WriteHeader(f.temp.File(L"unit.cnd"), f.settings.get()));
    f.settings->GetRecord()->dataFormat = 4;
    EXPECT_TRUE(f.header->WriteHeader(f.temp.File(L"unit.cnd"), f.settings.get()));
    // A CSV data file gets the CSV header.
    ASSERT_TRUE(f.header->WriteHeader(f.temp.File(L"data.csv"), f.settings.get()));
    EXPECT_EQ(ReadBytes(f.temp.File(L"data.csv")).rfind("Vendor,", 0), 0u);
}

TEST(HeaderPatch, UserMarks) {
    WrittenFile f;
    EXPECT_TRUE(f.header->PatchUserMarks(f.path, 7, L"Eight, \"8\""));
    EXPECT_FALSE(f.header->PatchUserMarks(f.path, 8, L"x"));
    std::string bytes = ReadBytes(f.path);
    EXPECT_EQ(FindLine(bytes, "$Mark", "  UserMark8"),
              "  UserMark8  = \"Eight, \"\"8\"\"\"" + std::string(18, ' '));
    stMarkSetting marks = f.settings->GetMarkSetting();
    marks.messages[0] = L"New start";
    f.settings->SetMarkSetting(marks);
    EXPECT_TRUE(f.header->UpdateUserMarks(f.path, f.settings.get()));
    bytes = ReadBytes(f.path);
    EXPECT_EQ(FindLine(bytes, "$Mark", "  UserMark1"), "  UserMark1  = \"New start\"                     ");
    EXPECT_EQ(FindLine(bytes, "$Mark", "  UserMark8"), "  UserMark8  = \"\"                              ");
    // A header of a model without marks has nothing to update.
    ParamPtr arvex = MakeModelSettings(ModelCases()[0]);
    std::unique_ptr<CFileHeaderEx> a = MakeHeader(arvex.get());
    const std::wstring path = f.temp.File(L"arvex.qzv");
    ASSERT_TRUE(a->WriteHeader(path, arvex.get()));
    const std::string before = ReadBytes(path);
    EXPECT_TRUE(a->UpdateUserMarks(path, arvex.get()));
    EXPECT_TRUE(a->PatchUserMarks(path, 0, L"x"));
    EXPECT_EQ(ReadBytes(path), before);
    // Marks, but not that one (a cut header): failure. A file that cannot be opened: failure.
    std::string cut = ReadBytes(f.path);
    cut.erase(cut.find("  UserMark3"), cut.find('\n', cut.find("  UserMark3")) - cut.find("  UserMark3") + 1);
    const std::wstring cutPath = f.temp.File(L"cutmarks.qzv");
    WriteBytes(cutPath, cut);
    EXPECT_FALSE(f.header->PatchUserMarks(cutPath, 2, L"x"));
    EXPECT_EQ(ReadBytes(cutPath), cut);
    CFakeHeaderEnvironment quiet;
    EXPECT_FALSE(f.header->PatchUserMarks(f.temp.File(L"missing.qzv"), 0, L"x"));
}

TEST(HeaderPatch, IconOfAConditionFile) {
    TempFolder temp;
    const std::wstring path = temp.File(L"unit.cnd");
    const std::string text =
        "$Common\r\n  Model       = \"Kelmar\"\r\n$Device\r\n  KeyCode     = \"A\"\r\n"
        "  Icon        =   10,   20\r\n  MailEnable  = On\r\n$EndHeader\r\n";
    WriteBytes(path, text);
    CFileHeaderEx h(nullptr);
    h.SetOpenRetryDelay(0);
    EXPECT_TRUE(h.PatchIcon(path, -999, 1234));
    std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_NE(bytes.find("  Icon        = -999, 1234\r\n  MailEnable  = On\r\n"), std::string::npos);
    // A coordinate wider than four characters never overwrites the next line:
    // the caller writes the whole file again.
    for (auto xy : {std::pair{10000, 5}, std::pair{5, -1000}}) {
        EXPECT_FALSE(h.PatchIcon(path, xy.first, xy.second));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_FALSE(h.PatchIcon(temp.File(L"missing.cnd"), 1, 1));
    WriteBytes(path, "$Common\r\n$Device\r\n  KeyCode     = \"A\"\r\n$EndHeader\r\n");
    EXPECT_FALSE(h.PatchIcon(path, 1, 1));
}

TEST(HeaderPatch, HeaderSizeOfTheWrittenHeader) {
    WrittenFile f;
    const std::string bytes = ReadBytes(f.path);
    EXPECT_EQ(FindLine(bytes, "$Common", "  HeaderSiz"), "  HeaderSiz   = 10240     ");
    EXPECT_EQ(f.header->GetByteCount(), 10240);
    // The checksum object goes to the settings the recording's copy came from;
    // settings that are no copy get none.
    EXPECT_EQ(GetAttachedChecksum(*f.settings), nullptr);
}

// A header is held and written in one piece with its size filled in; one
// larger than the held limit goes out in parts and has its size patched into
// the file. Both give the same bytes.
TEST(HeaderPatch, HeaderWrittenInPartsIsTheSameAsInOnePiece) {
    TempFolder temp;
    CFakeHeaderEnvironment env;
    env.tabs[3] = stHeaderTab{};
    env.tabs[3].kind = 1;
    for (const ModelCase& c : ModelCases()) {
        ParamPtr settings = MakeModelSettings(c);
        const std::wstring name(c.name, c.name + std::char_traits<char>::length(c.name));
        const std::wstring whole = temp.File(name + L"-whole.qzv");
        const std::wstring parts = temp.File(name + L"-parts.qzv");
        ASSERT_TRUE(MakeHeader(settings.get())->WriteHeader(whole, settings.get())) << c.name;
        std::unique_ptr<CFileHeaderEx> header = MakeHeader(settings.get());
        header->SetPendingLimit(100);
        ASSERT_TRUE(header->WriteHeader(parts, settings.get())) << c.name;
        const std::string bytes = ReadBytes(parts);
        EXPECT_EQ(bytes, ReadBytes(whole)) << c.name;
        EXPECT_EQ(FindLine(bytes, "$Common", "  HeaderSiz"),
                  "  HeaderSiz   = " + std::to_string(bytes.size()) +
                      std::string(10 - std::to_string(bytes.size()).size(), ' '))
            << c.name;
    }
}

// The writer patches the counts after every block through one object kept for the recording.
TEST(HeaderPatch, SeveralKeysInOnePassEqualSinglePatches) {
    WrittenFile f;
    const std::wstring single = f.temp.File(L"single.qzv");
    WriteBytes(single, ReadBytes(f.path));
    std::unique_ptr<CFileHeaderEx> one = MakeHeader(f.settings.get());
    const struct {
        int64_t count, trigger, time;
    } rounds[] = {
        {1, 0, 0}, {250, 77, Ticks(2030, 1, 2, 3, 4, 5)}, {987654321, 78, Ticks(2031, 6, 7, 8, 9, 10)}};
    for (const auto& r : rounds) {
        EXPECT_TRUE(f.header->PatchHeaderKeys(
            f.path, {{kKeyCounts, r.count}, {kKeyDataTrigger, r.trigger}, {kKeyTimeTrigger, r.time}}));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyCounts, r.count));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyDataTrigger, r.trigger));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyTimeTrigger, r.time));
        EXPECT_EQ(ReadBytes(f.path), ReadBytes(single)) << r.count;
    }
    EXPECT_EQ(FindLine(ReadBytes(f.path), "$$Data", "  Counts"), "  Counts      = 987654321          ");

    // A key the header lacks by design (no checksum line when the setting was off) is logged and
    // leaves the file as it is; the other keys are patched and the pass succeeds.
    const std::wstring plain = f.temp.File(L"plain.qzv");
    {
        CChecksumSetting off(false);
        ASSERT_TRUE(one->WriteHeader(plain, f.settings.get()));
    }
    WriteBytes(single, ReadBytes(plain));
    CFakeHeaderEnvironment env;
    EXPECT_TRUE(f.header->PatchHeaderKeys(plain, {{kKeyCounts, 5}, {kKeyCheckSum, 1}}));
    EXPECT_TRUE(one->PatchHeaderKey(single, kKeyCheckSum, 1));
    EXPECT_TRUE(one->PatchHeaderKey(single, kKeyCounts, 5));
    EXPECT_EQ(ReadBytes(plain), ReadBytes(single));
    ASSERT_EQ(env.log.size(), 2u);
    const std::wstring missing = L"PatchHeaderKey key " + std::to_wstring(kKeyCheckSum) + L" not in ";
    EXPECT_NE(env.log[0].find(missing + plain), std::wstring::npos) << env.log[0];
    EXPECT_NE(env.log[1].find(missing + single), std::wstring::npos) << env.log[1];
    // A value that does not fit its line changes nothing.
    const std::string before = ReadBytes(f.path);
    EXPECT_FALSE(f.header->PatchHeaderKeys(f.path, {{kKeyCounts, INT64_MIN}}));
    EXPECT_EQ(ReadBytes(f.path), before);
}

// The data section's count and trigger lines swapped: each kept position now starts the other
// key's line of the same length.
std::string SwapCountAndTrigger(const std::string& bytes) {
    const size_t data = bytes.find("$$Data");
    const size_t counts = bytes.find("\n  Counts ", data) + 1;
    const size_t trigger = bytes.find("\n  Trigger ", data) + 1;
    const size_t length = bytes.find('\n', counts) - counts;
    EXPECT_EQ(length, bytes.find('\n', trigger) - trigger);
    std::string swapped = bytes;
    swapped.replace(counts, length, bytes, trigger, length);
    swapped.replace(trigger, length, bytes, counts, length);
    return swapped;
}

// Another line ahead of them all: every kept position falls inside some other line.
std::string InsertComment(const std::string& bytes) {
    const size_t firstEnd = bytes.find('\n') + 1;
    return bytes.substr(0, firstEnd) + "# a comment line that moves every later line\r\n" +
           bytes.substr(firstEnd);
}

// The count of every block goes to the line found once: the header is not read through again. A
// header whose lines ahead of the count changed behind the object's back (the data section's tag
// unknown now: a scan would find no count there) still gets its count at the kept line.
TEST(HeaderPatch, KeptLinePositionsAreUsedWithoutReadingTheHeaderAgain) {
    WrittenFile f;
    ASSERT_TRUE(f.header->PatchHeaderKeys(
        f.path, {{kKeyCounts, 1}, {kKeyDataTrigger, 0}, {kKeyTimeTrigger, Ticks(2030, 1, 2, 3, 4, 5)}}));
    std::string bytes = ReadBytes(f.path);
    bytes.replace(bytes.find("$$Data"), 6, "$$Xata");
    WriteBytes(f.path, bytes);
    CFakeHeaderEnvironment env;
    EXPECT_FALSE(MakeHeader(f.settings.get())->PatchHeaderKeys(f.path, {{kKeyCounts, 5}}));
    for (const int64_t count : {4242, 987654321}) {
        EXPECT_TRUE(f.header->PatchHeaderKeys(f.path, {{kKeyCounts, count}}));
        const std::string value = std::to_string(count);
        EXPECT_EQ(FindLine(ReadBytes(f.path), "$$Xata", "  Counts"),
                  "  Counts      = " + value + std::string(19 - value.size(), ' '));
    }
    EXPECT_EQ(ReadBytes(f.path).size(), bytes.size());
}

TEST(HeaderPatch, KeptLinePositionsThatNoLongerHoldTheirKeyAreFoundAgain) {
    WrittenFile f;
    std::unique_ptr<CFileHeaderEx> one = MakeHeader(f.settings.get());
    const std::wstring single = f.temp.File(L"single.qzv");
    int64_t count = 1;
    for (auto rewrite : {SwapCountAndTrigger, InsertComment}) {
        ASSERT_TRUE(f.header->PatchHeaderKeys(
            f.path, {{kKeyCounts, count}, {kKeyDataTrigger, 2}, {kKeyTimeTrigger, 0}}));
        // The file written again behind the object's back with another layout.
        const std::string moved = rewrite(ReadBytes(f.path));
        WriteBytes(f.path, moved);
        WriteBytes(single, moved);

        count += 4241;
        const int64_t t = Ticks(2030, 1, 2, 3, 4, 5);
        EXPECT_TRUE(f.header->PatchHeaderKeys(
            f.path, {{kKeyCounts, count}, {kKeyDataTrigger, 77}, {kKeyTimeTrigger, t}}));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyCounts, count));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyDataTrigger, 77));
        EXPECT_TRUE(one->PatchHeaderKey(single, kKeyTimeTrigger, t));
        const std::string after = ReadBytes(f.path);
        EXPECT_EQ(after, ReadBytes(single));
        ASSERT_EQ(after.size(), moved.size());
        EXPECT_EQ(FindLine(after, "$$Data", "  Counts").substr(0, 20),
                  "  Counts      = " + std::to_string(count));
        EXPECT_EQ(FindLine(after, "$$Data", "  Trigger"), "  Trigger     = 77                 ");
        EXPECT_EQ(FindLine(after, "$$Time", "  Trigger"), "  Trigger     = 2030-01-02 03:04:05");
    }

    // Written again through the object (a new recording on the same path): nothing kept survives.
    ASSERT_TRUE(DeleteOneFile(f.path));
    {
        CChecksumSetting off(false);
        ASSERT_TRUE(f.header->WriteHeader(f.path, f.settings.get()));
    }
    EXPECT_TRUE(f.header->PatchHeaderKeys(f.path, {{kKeyCounts, 9}}));
    EXPECT_EQ(FindLine(ReadBytes(f.path), "$$Data", "  Counts"), "  Counts      = 9                  ");
}

}  // namespace
}  // namespace kx::test
