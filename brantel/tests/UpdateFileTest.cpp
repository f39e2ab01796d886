// The update file: paths of parts, lines, records, and whole images checked before anything is sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "brantel/BrantelTexts.h"
#include "brantel/UpdateFile.h"
#include "brantel/tests/UpdateFiles.h"
#include "tests/common/TempFolder.h"

using namespace kx;
using namespace kx::test;

namespace {

// Checks the reading side of an update: the helpers that build part paths and cut out lines and
// records come first, then LoadUpdateImage, which joins them. Apart from the last test, the loader
// reads from CMemoryParts, a map of paths to bytes that also logs each prompt for a part. A test
// fills the map with headers and sections from UpdateFiles.h, loads an image, then compares the
// result, the records in each section and the prompts. Kelmar() returns the same table entry that
// KelmarLine() takes its ROM lines from, so headers and model agree unless a test makes them
// differ.
const UpdateModel& Kelmar() {
    return kUpdateModelTable[0];
}

// Parts by path, in memory; AskForPart records the prompts and answers from a list.
class CMemoryParts : public IUpdatePartSource {
public:
    // Keys are compared as plain strings, so an entry is found only under exactly the path the
    // loader builds for that part.
    std::map<std::wstring, std::string> files;
    // Part numbers in the order of the prompts. Empty means the loader found every part it wanted
    // by itself.
    std::vector<int> asked;
    std::vector<std::pair<std::wstring, std::string>> swapOnAsk;  // files put in place at each OK

    // An unknown path gives false and leaves `bytes` untouched, which is how a missing disk is
    // played.
    bool ReadPart(const std::wstring& path, std::string& bytes) override {
        const auto found = files.find(path);
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    }
    // Each prompt uses up one entry of swapOnAsk. An empty list plays Cancel, so a loader that
    // keeps asking comes to an end as soon as the entries run out.
    bool AskForPart(int part) override {
        asked.push_back(part);
        if (swapOnAsk.empty()) return false;
        // The assignment adds a new path or replaces the file already there. It has to come before
        // the erase, which destroys the entry being copied.
        files[swapOnAsk.front().first] = swapOnAsk.front().second;
        swapOnAsk.erase(swapOnAsk.begin());
        return true;
    }
};

}  // namespace

// The 1 at the end of the file name gives way to the part number, with or without an extension,
// and a dot in a folder name is not taken for the extension. Paths with Main, Emg or Pattern in
// them come back unchanged, even where the word is in the folder, as in C:\Emg\x1.Kelmar.
TEST(UpdateFile, DiskPaths) {
    struct Case {
        const wchar_t* first;
        int part;
        const wchar_t* path;
    } cases[] = {
        {L"C:\\fw\\image1.Kelmar", 2, L"C:\\fw\\image2.Kelmar"},
        {L"C:\\fw\\image1.Kelmar", 6, L"C:\\fw\\image6.Kelmar"},
        {L"C:\\fw\\image1", 3, L"C:\\fw\\image3"},
        {L"C:\\fw\\a.b\\image1.x", 2, L"C:\\fw\\a.b\\image2.x"},
        {L"C:\\fw\\Main.Kelmar", 2, L"C:\\fw\\Main.Kelmar"},
        {L"C:\\Emg\\x1.Kelmar", 3, L"C:\\Emg\\x1.Kelmar"},
        {L"D:\\Pattern1.Kelmar", 2, L"D:\\Pattern1.Kelmar"},
        {L"", 2, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildDiskPath(c.first, c.part), c.path) << c.first;
}

TEST(UpdateFile, HeaderLines) {
    // The second line is 101 bytes long with its LF, so it comes back in two pieces of 64 and 37
    // bytes. The last one has no line end at all.
    const std::string bytes = std::string("line one\r\n") + std::string(100, 'x') + "\nlast";
    std::size_t offset = 0;
    // The line end stays in the result, and `offset` moves on by the bytes returned, so repeated
    // calls walk through the text.
    EXPECT_EQ(ReadUpdateLine(bytes, offset), "line one\r\n");
    EXPECT_EQ(ReadUpdateLine(bytes, offset), std::string(64, 'x'));  // at most 64 bytes
    EXPECT_EQ(ReadUpdateLine(bytes, offset), std::string(36, 'x') + "\n");
    EXPECT_EQ(ReadUpdateLine(bytes, offset), "last");
    // An empty string means the end of the bytes, since even a blank line would bring back its
    // line end.
    EXPECT_EQ(ReadUpdateLine(bytes, offset), "");
}

TEST(UpdateFile, Records) {
    // Data bytes 0xF0 to 0xF5 add up to 1455, or 0x5AF, so the stored checksum is 0xAF. The record
    // is 8 bytes: length, six data bytes and checksum.
    const std::string good = UpdateRecord(3, 0xF0);  // the sum wraps
    std::string bad = good;
    // Only the checksum changes, so the record still has its full length and can fail on the sum
    // alone.
    bad.back() = static_cast<char>(bad.back() + 1);
    const std::string biggest = UpdateRecord(255, 7);
    struct Case {
        const char* what;
        std::string bytes;
        UpdateRecordRead result;
        std::size_t offsetAfter;
    } cases[] = {
        {"record", good + "rest", UpdateRecordRead::Record, good.size()},
        {"largest record", biggest, UpdateRecordRead::Record, 512},
        {"END", std::string(1, '\0') + "x", UpdateRecordRead::End, 1},
        {"end of part", "", UpdateRecordRead::EndOfPart, 0},
        {"checksum off by one", bad, UpdateRecordRead::ChecksumError, good.size()},
        {"cut inside the data", good.substr(0, 4), UpdateRecordRead::Truncated, 4},
        {"cut before the checksum",
         good.substr(0, good.size() - 1),
         UpdateRecordRead::Truncated,
         good.size() - 1},
    };
    for (const Case& c : cases) {
        // Every case starts at 0, so offsetAfter is also the number of bytes used. A bad checksum
        // still uses up the whole record, a cut record uses up what there is, and END uses just
        // its zero byte.
        std::size_t offset = 0;
        std::string record = "kept";
        EXPECT_EQ(ReadUpdateRecord(c.bytes, offset, record), c.result) << c.what;
        EXPECT_EQ(offset, c.offsetAfter) << c.what;
        // A record comes back raw, with its length byte and checksum, and `record` is compared
        // only when one was read.
        if (c.result == UpdateRecordRead::Record) {
            EXPECT_EQ(record, c.bytes.substr(0, c.offsetAfter)) << c.what;
        }
    }
    // The longest length byte is 255 words: 1 + 2 * 255 + 1 = 512 bytes. This ties the constant to
    // the layout.
    EXPECT_EQ(biggest.size(), kUpdateMaxRecordSize);
}

TEST(UpdateFile, RomTypesAndFits) {
    EXPECT_EQ(UpdateModelCount(), 1u);
    // Counting up with ++ relies on the ROM type constants from kRomMain to kRomPattern being
    // consecutive.
    for (int type = kRomMain; type <= kRomPattern; ++type) {
        const std::string header = UpdateHeader(KelmarLine(type), 1);
        EXPECT_EQ(FindRomType(Kelmar(), header), type);
        EXPECT_TRUE(PartFits(header, 1, Kelmar(), type));
        // A type of -1 accepts any ROM type the model knows, as needed while the type is still
        // open. The part number has to match all the same.
        EXPECT_TRUE(PartFits(header, 1, Kelmar(), -1));
        EXPECT_FALSE(PartFits(header, 2, Kelmar(), type));
    }
    EXPECT_EQ(RomTypeSections(kRomMain), 1);
    EXPECT_EQ(RomTypeSections(kRomSub), 2);
    EXPECT_EQ(RomTypeSections(kRomPatternTwoSections), 2);
    // The number is right here, so the type alone rules the part out.
    EXPECT_FALSE(PartFits(UpdateHeader(KelmarLine(kRomMain), 1), 1, Kelmar(), kRomSub));
    EXPECT_EQ(FindRomType(Kelmar(), UpdateHeader("VELTRANO Kelmar BOOT ROM      ", 1)), -1);
    std::string noLineEnd = UpdateHeader(KelmarLine(kRomMain), 1);
    // The ROM line is 30 characters, with CR at 30 and LF at 31. Without the LF the line no longer
    // matches, although its text is unchanged.
    noLineEnd[31] = ' ';
    EXPECT_EQ(FindRomType(Kelmar(), noLineEnd), -1);

    // The model whose PATTERN image has two sections.
    UpdateModel pelvo = Kelmar();
    // Only the name differs from the Kelmar entry, and the header still carries Kelmar's PATTERN
    // line. The model's name therefore decides between one section and two.
    pelvo.name = L"Pelvo";
    EXPECT_EQ(FindRomType(pelvo, UpdateHeader(KelmarLine(kRomPattern), 1)), kRomPatternTwoSections);
    EXPECT_TRUE(PartFits(UpdateHeader(KelmarLine(kRomPattern), 2), 2, pelvo, kRomPatternTwoSections));

    std::string header = UpdateHeader(KelmarLine(kRomMain), 12);
    EXPECT_EQ(PartNumberOf(header), 12);
    // Both digits must be digits: with the tens blanked, " 2" is no number and does not count as
    // 2.
    header[48] = ' ';
    EXPECT_EQ(PartNumberOf(header), -1);
    EXPECT_FALSE(PartFits(header.substr(0, 55), 12, Kelmar(), -1));
}

// Loading stops once the ROM type's sections have each met their END. PATTERN has one section on
// this model, so the second one in its body is left out, just like the trailing text. A section
// without records still counts as a section.
TEST(UpdateFile, ImagesThatLoad) {
    struct Case {
        const char* what;
        int romType;
        std::string body;  // after the header of part 1
        std::vector<std::size_t> recordsPerSection;
    } cases[] = {
        {"MAIN, 1 + 64 records", kRomMain, UpdateSection(65), {65}},
        {"EMG, empty section", kRomEmg, UpdateSection(0), {0}},
        {"SUB, two sections", kRomSub, UpdateSection(11) + UpdateSection(3, 255), {11, 3}},
        {"PATTERN, records of every size", kRomPattern, UpdateSection(1, 1) + UpdateSection(1, 255), {1}},
        {"bytes after the last section", kRomMain, UpdateSection(2) + "trailing", {2}},
    };
    for (const Case& c : cases) {
        CMemoryParts parts;
        parts.files[L"fw1.Kelmar"] = UpdateHeader(KelmarLine(c.romType), 1) + c.body;
        UpdateImage image;
        ASSERT_EQ(LoadUpdateImage(parts, L"fw1.Kelmar", Kelmar(), image), UpdateLoadResult::Ok) << c.what;
        EXPECT_EQ(image.romType, c.romType) << c.what;
        EXPECT_EQ(image.header, parts.files[L"fw1.Kelmar"].substr(0, 56)) << c.what;
        // Stops here on a mismatch, because the loop below uses the same index for both lists.
        ASSERT_EQ(image.sections.size(), c.recordsPerSection.size()) << c.what;
        for (std::size_t s = 0; s < image.sections.size(); ++s)
            EXPECT_EQ(image.sections[s].size(), c.recordsPerSection[s]) << c.what;
        EXPECT_TRUE(parts.asked.empty()) << c.what;
    }
}

TEST(UpdateFile, ImagesRefusedBeforeSending) {
    const std::string main1 = UpdateHeader(KelmarLine(kRomMain), 1);
    std::string badSum = UpdateSection(5);
    // Records are 18 bytes, so 2 * 18 + 5 = 41 falls into the third one, which covers 36 to 53.
    // Flipping the lowest bit moves the sum by one, which the low byte always shows.
    badSum[UpdateRecord(8, 1).size() * 2 + 5] ^= 0x01;  // a data byte of the third record
    // 30 bytes hold one whole record of 18 and 12 bytes of the next.
    const std::string cut = UpdateSection(5).substr(0, 30);
    struct Case {
        const char* what;
        std::string file;
        UpdateLoadResult result;
        int message;
    } cases[] = {
        {"header cut short", main1.substr(0, 55), UpdateLoadResult::Inaccurate, kUpdInputInaccurate},
        {"unknown ROM line",
         UpdateHeader("VELTRANO Other MAIN ROM       ", 1) + UpdateSection(1),
         UpdateLoadResult::InvalidRomType,
         kUpdInvalidRomType},
        {"checksum", main1 + badSum, UpdateLoadResult::ChecksumError, kUpdChecksumError},
        {"record cut short", main1 + cut, UpdateLoadResult::Inaccurate, kUpdInputInaccurate},
        {"SUB with one section, no more parts",
         UpdateHeader(KelmarLine(kRomSub), 1) + UpdateSection(2),
         UpdateLoadResult::Cancelled,
         kUpdInterrupted},
    };
    for (const Case& c : cases) {
        CMemoryParts parts;
        parts.files[L"fw1.Kelmar"] = c.file;
        UpdateImage image;
        const UpdateLoadResult result = LoadUpdateImage(parts, L"fw1.Kelmar", Kelmar(), image);
        EXPECT_EQ(result, c.result) << c.what;
        // Each load result also has to lead to the right text for the user. Giving up at a prompt
        // shows the interrupted text.
        EXPECT_EQ(UpdateLoadMessage(result), c.message) << c.what;
    }
}

TEST(UpdateFile, PartsFollowInOrderWithTheirOwnNumbers) {
    const std::string sub = KelmarLine(kRomSub);
    CMemoryParts parts;
    // Section 1 over parts 1 and 2, section 2 in part 3.
    parts.files[L"C:\\fw\\sub1.Kelmar"] = UpdateHeader(sub.c_str(), 1) + UpdateSection(3).substr(0, 20);
    parts.files[L"C:\\fw\\sub2.Kelmar"] = UpdateHeader(sub.c_str(), 2) +
                                          UpdateSection(3).substr(20, UpdateRecord(8, 1).size() - 20) +
                                          UpdateSection(3).substr(UpdateRecord(8, 1).size());
    parts.files[L"C:\\fw\\sub3.Kelmar"] = UpdateHeader(sub.c_str(), 3) + UpdateSection(4, 2);
    UpdateImage image;
    // The first part ends inside a record: that is a cut record, not a record continued elsewhere.
    EXPECT_EQ(LoadUpdateImage(parts, L"C:\\fw\\sub1.Kelmar", Kelmar(), image), UpdateLoadResult::Inaccurate);

    // Now the break falls between two records. Part 1 has one record and no END, so section 1 goes
    // on in part 2 with two more records and ends there.
    parts.files[L"C:\\fw\\sub1.Kelmar"] = UpdateHeader(sub.c_str(), 1) + UpdateRecord(8, 1);
    parts.files[L"C:\\fw\\sub2.Kelmar"] = UpdateHeader(sub.c_str(), 2) + UpdateSection(2, 8, 2);
    // The image object of the failed load is used again, so the counts below also show that
    // nothing of that attempt is left in it.
    ASSERT_EQ(LoadUpdateImage(parts, L"C:\\fw\\sub1.Kelmar", Kelmar(), image), UpdateLoadResult::Ok);
    EXPECT_EQ(image.parts, 3);
    ASSERT_EQ(image.sections.size(), 2u);
    EXPECT_EQ(image.sections[0].size(), 3u);
    EXPECT_EQ(image.sections[1].size(), 4u);
    EXPECT_TRUE(parts.asked.empty());
}

TEST(UpdateFile, MissingOrWrongPartsAreAskedFor) {
    const std::string sub = KelmarLine(kRomSub);
    const std::wstring first = L"C:\\fw\\sub1.Kelmar";
    {
        // Part 2 missing: the prompt names 2; Cancel gives up.
        CMemoryParts parts;
        // Section 1 is complete, but SUB needs two, so the end of the file leads on to part 2.
        parts.files[first] = UpdateHeader(sub.c_str(), 1) + UpdateSection(2);
        UpdateImage image;
        EXPECT_EQ(LoadUpdateImage(parts, first, Kelmar(), image), UpdateLoadResult::Cancelled);
        EXPECT_EQ(parts.asked, std::vector<int>{2});
    }
    {
        // Part 2 carries part number 3, then the right one is put in place.
        CMemoryParts parts;
        parts.files[first] = UpdateHeader(sub.c_str(), 1) + UpdateSection(2);
        // The path is the expected one, yet the number in the header decides, so this file is
        // turned down.
        parts.files[L"C:\\fw\\sub2.Kelmar"] = UpdateHeader(sub.c_str(), 3) + UpdateSection(2);
        parts.swapOnAsk = {{L"C:\\fw\\sub2.Kelmar", UpdateHeader(sub.c_str(), 2) + UpdateSection(2)}};
        UpdateImage image;
        EXPECT_EQ(LoadUpdateImage(parts, first, Kelmar(), image), UpdateLoadResult::Ok);
        EXPECT_EQ(parts.asked, std::vector<int>{2});
        EXPECT_EQ(image.parts, 2);
    }
    {
        // A part of another ROM type does not fit.
        CMemoryParts parts;
        parts.files[first] = UpdateHeader(sub.c_str(), 1) + UpdateSection(2);
        // The number 2 is right, which leaves the ROM type as the only reason to refuse.
        parts.files[L"C:\\fw\\sub2.Kelmar"] = UpdateHeader(KelmarLine(kRomMain), 2) + UpdateSection(2);
        UpdateImage image;
        EXPECT_EQ(LoadUpdateImage(parts, first, Kelmar(), image), UpdateLoadResult::Cancelled);
        EXPECT_EQ(parts.asked, std::vector<int>{2});
    }
    {
        // The first part must carry 1.
        CMemoryParts parts;
        // Both sections are here, so only the part number stands in the way.
        parts.files[first] = UpdateHeader(sub.c_str(), 2) + UpdateSection(2) + UpdateSection(2);
        UpdateImage image;
        EXPECT_EQ(LoadUpdateImage(parts, first, Kelmar(), image), UpdateLoadResult::Cancelled);
        EXPECT_EQ(parts.asked, std::vector<int>{1});
    }
}

TEST(UpdateFile, ASameNamedPathIsNeverSentTwice) {
    // "Main" paths stay the same for every part: the user changes the disk. The file still in place
    // carries part number 1, so it never stands for part 2: the user is asked, and Cancel ends it.
    CMemoryParts parts;
    const std::wstring path = L"A:\\Main.Kelmar";
    // 3 * 18 = 54 bytes keep the three records and drop the END byte, so the section has to go on
    // in a part 2.
    parts.files[path] = UpdateHeader(KelmarLine(kRomMain), 1) + UpdateSection(3).substr(0, 3 * 18);
    UpdateImage image;
    EXPECT_EQ(LoadUpdateImage(parts, path, Kelmar(), image), UpdateLoadResult::Cancelled);
    EXPECT_EQ(parts.asked, std::vector<int>{2});

    // With the second disk put in, the image loads from the same path.
    parts.asked.clear();
    // The swap happens only at the prompt, after part 1 has been read from this path. Its single
    // record joins the three before it, which makes four.
    parts.swapOnAsk = {{path, UpdateHeader(KelmarLine(kRomMain), 2) + UpdateSection(1, 8, 40)}};
    ASSERT_EQ(LoadUpdateImage(parts, path, Kelmar(), image), UpdateLoadResult::Ok);
    EXPECT_EQ(image.parts, 2);
    EXPECT_EQ(image.sections[0].size(), 4u);
}

TEST(UpdateFile, SixPartsWithoutEnd) {
    CMemoryParts parts;
    // Every part is valid and holds one whole record, but none has an END. More files are there
    // than the loader may use, so it stops at its own limit and not at a missing file.
    for (int k = 1; k <= 7; ++k)
        parts.files[L"img" + std::to_wstring(k) + L".Kelmar"] =
            UpdateHeader(KelmarLine(kRomEmg), k) + UpdateRecord(4, static_cast<uint8_t>(k));
    UpdateImage image;
    EXPECT_EQ(LoadUpdateImage(parts, L"img1.Kelmar", Kelmar(), image), UpdateLoadResult::NoEnd);
    EXPECT_EQ(image.parts, kUpdateMaxParts);
    EXPECT_TRUE(parts.asked.empty());
}

TEST(UpdateFile, RealFiles) {
    const UniqueTempFolder folder("kxupdate");
    const std::filesystem::path file = folder.File("fw1.Kelmar");
    {
        // The block closes the stream, so all bytes are on disk before the load. Binary mode
        // matters because data bytes of 0x0A would otherwise gain a CR on Windows.
        std::ofstream out(file, std::ios::binary);
        const std::string bytes = UpdateHeader(KelmarLine(kRomMain), 1) + UpdateSection(130);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    CUpdateFileSource source;
    UpdateImage image;
    EXPECT_EQ(LoadUpdateImage(source, file.wstring(), Kelmar(), image), UpdateLoadResult::Ok);
    EXPECT_EQ(image.sections[0].size(), 130u);
    // A missing file: the plain file source gives up at once.
    EXPECT_EQ(LoadUpdateImage(source, folder.File("none1.Kelmar").wstring(), Kelmar(), image),
              UpdateLoadResult::Cancelled);
}
