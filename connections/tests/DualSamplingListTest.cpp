/*
 * Feeds list texts to kx::ReadDualSamplingText, and files on disk to ParseDualSamplingList, then
 * checks the stDualSamplingInfo they fill. A line starting with $ opens a section, and the
 * Key=Value lines after it go to the list head, the current file or the latest event block,
 * depending on that section. The fromLogger flag decides whether an event file named RAM keeps its
 * name or is resolved against the list's folder, for which the caller can pass its own file check.
 * A successful read replaces the whole info; a failed open leaves its blocks in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "connections/DualSamplingList.h"
#include "core/util/tests/TempFiles.h"

namespace {

// Mixes the forms the reader must accept: quoted and bare values, blanks around the equals sign,
// and numbers beyond 32 bits. $Evt003 stands after $DsaEnd, so two blocks must result, not three.
const char kFullList[] =
    "$Common\r\n"
    "ID = \"KP-01\"\r\n"
    "Model=KelmarPlus\r\n"
    "Software = 1.02 \r\n"
    "$Current\r\n"
    "Path = \"\\MEM\\DUAL\\\"\r\n"
    "Sample=10ms\r\n"
    "File=CUR0001.QZV\r\n"
    "Count = 12000\r\n"
    "Start = 2024/05/01,12:00:00\r\n"
    "Start_ms = 250\r\n"
    "Triger=2024/05/01,12:00:10\r\n"
    "Triger_ms=0\r\n"
    "FileSize=6000000000\r\n"
    "PreTrig=100\r\n"
    "Status=OK\r\n"  // the current section takes no status
    "$Event\r\n"
    "Path=\\MEM\\DUAL\\EV\\\r\n"
    "Sample=1ms\r\n"
    "FileCount=2\r\n"
    "$Evt001\r\n"
    "File=EV001.QZV\r\n"
    "Count=-5\r\n"
    "Stop=12:00:20\r\n"
    "Status=Done\r\n"
    "$Evt002\r\n"
    "File = EV002.QZV\r\n"
    "  PreTrig = 9223372036854775807\r\n"
    "$DsaEnd\r\n"
    "$Evt003\r\n"
    "File=LATE.QZV\r\n";

TEST(DualSamplingList, ReadsEverySectionAndStopsAtTheEnd) {
    stDualSamplingInfo info;
    kx::ReadDualSamplingText(kFullList, L"C:\\data\\list.DSA", true, info);
    EXPECT_EQ(info.loaded, 1);
    EXPECT_EQ(info.id, L"KP-01");
    EXPECT_EQ(info.model, L"KelmarPlus");
    EXPECT_EQ(info.software, L"1.02");
    EXPECT_EQ(info.currentPath, L"\\MEM\\DUAL\\");
    EXPECT_EQ(info.currentSample, L"10ms");
    EXPECT_EQ(info.current.fileName, L"CUR0001.QZV");
    EXPECT_EQ(info.current.count, 12000);
    EXPECT_EQ(info.current.startDate, L"2024/05/01");
    EXPECT_EQ(info.current.startTime, L"12:00:00");
    EXPECT_EQ(info.current.startMs, 250);
    // The value of Triger is split at its comma: 2024/05/01 is the date and 12:00:10 the time.
    EXPECT_EQ(info.current.trigTime, L"12:00:10");
    EXPECT_EQ(info.current.fileSize, 6000000000LL);  // above 4 GiB: kept whole
    EXPECT_EQ(info.current.preTrig, 100);
    EXPECT_EQ(info.current.status, L"");
    EXPECT_EQ(info.eventPath, L"\\MEM\\DUAL\\EV\\");
    EXPECT_EQ(info.eventSample, L"1ms");
    EXPECT_EQ(info.eventFileCount, 2);
    ASSERT_EQ(info.blocks.size(), 2u);
    EXPECT_EQ(info.blocks[0].fileName, L"EV001.QZV");
    EXPECT_EQ(info.blocks[0].count, -5);
    EXPECT_EQ(info.blocks[0].stopDate, L"");  // no comma: all of it is the time
    EXPECT_EQ(info.blocks[0].stopTime, L"12:00:20");
    EXPECT_EQ(info.blocks[0].status, L"Done");
    EXPECT_EQ(info.blocks[1].fileName, L"EV002.QZV");
    // The key has leading blanks, which are dropped, and the value is the largest that 64 bits
    // hold.
    EXPECT_EQ(info.blocks[1].preTrig, INT64_MAX);
}

// One text with its expected result. ramFilePresent is the answer given to the reader's file
// check. firstBlockName is null where no block may remain, because the test then must not touch
// blocks[0].
struct ListCase {
    const char* name;
    const char* text;
    bool fromLogger;
    bool ramFilePresent;
    int blocks;
    int eventFileCount;
    const wchar_t* firstBlockName;
    const wchar_t* model;
};

// clang-format off
const ListCase kCases[] = {
    {"RamOnPcWithRamFile", "$Current\nFile=REC01.QZV\n$Evt1\nFile=RAM\n", false, true, 1, 0, L"RAM.QZV", L""},
    {"RamOnPcWithoutRamFile", "$Current\nFile=REC01.qzv\n$Evt1\nFile=\"RAM\"\n", false, false, 1, 0,
     L"REC01_EV001.QZV", L""},
    {"RamCurrentWithoutExtension", "$Current\nFile=REC01\n$Evt1\nFile=RAM\n", false, false, 1, 0, L"_EV001.QZV", L""},
    {"RamFromLoggerStays", "$Current\nFile=REC01.QZV\n$Evt1\nFile=RAM\n", true, true, 1, 0, L"RAM", L""},
    {"NoDataRemovesTheOnlyBlock", "$Event\nFileCount=1\n$Evt1\nFile=A.QZV\nStatus=No Data\nFile=B.QZV\nCount=3\n",
     true, false, 0, 0, nullptr, L""},
    {"NoDataOnSecondBlockAddressesTheFirst", "$Event\nFileCount=2\n$Evt1\nFile=A.QZV\n$Evt2\nStatus=No Data\nCount=7\n",
     true, false, 1, 1, L"A.QZV", L""},
    {"NoDataWithoutBlocks", "$Event\nFileCount=3\nStatus=No Data\n", true, false, 0, 3, nullptr, L""},
    {"EvtFirstOpensABlock", "$Evt\nFile=A.QZV\n$Other\nModel=X\nFile=B.QZV\n", true, false, 1, 0, L"B.QZV", L""},
    {"CommonBeforeAnySection", "Model = \" M1 \"\n$Common\nVendor=V\n", true, false, 0, 0, nullptr, L"M1"},
    {"DsaEndStopsReading", "$Evt1\nFile=A.QZV\n$DsaEnd\n$Evt2\n$Common\nModel=late\n", true, false, 1, 0, L"A.QZV", L""},
    {"DsaEndWithTrailingBlankIsNoEnd", "$DsaEnd \nModel=M2\n", true, false, 0, 0, nullptr, L"M2"},
    {"KeysAreCaseSensitive", "model=m\nMODEL=m\nModel=M3\n", true, false, 0, 0, nullptr, L"M3"},
    {"LinesWithoutEqualsAreIgnored", "Model\n=M\nModel=M4\n\n\n", true, false, 0, 0, nullptr, L"M4"},
    {"LoneCrStaysInTheLine", "Model=M5\rVendor=V\n", true, false, 0, 0, nullptr, L"M5\rVendor=V"},
    {"LastLineWithoutNewline", "$Evt1\nFile=A.QZV", true, false, 1, 0, L"A.QZV", L""},
    {"EmptyText", "", true, false, 0, 0, nullptr, L""},
};
// clang-format on

class DualSamplingListCase : public ::testing::TestWithParam<ListCase> {};

// The RAM cases show the order of choices: RAM.QZV if the check finds it, otherwise the current
// file's name without its extension plus _EV001.QZV. REC01 without an extension adds nothing,
// which leaves _EV001.QZV. In the No Data cases a removed block also lowers eventFileCount, so 2
// becomes 1; with no block to remove, the 3 stays.
TEST_P(DualSamplingListCase, Reads) {
    const ListCase& c = GetParam();
    stDualSamplingInfo info;
    std::wstring asked;
    kx::ReadDualSamplingText(c.text, L"D:\\lists\\A.DSA", c.fromLogger, info, [&](const std::wstring& path) {
        asked = path;
        return c.ramFilePresent;
    });
    EXPECT_EQ(info.loaded, 1);
    // Has to be an ASSERT: with too few blocks, the access to blocks[0] below would be out of
    // range.
    ASSERT_EQ(static_cast<int>(info.blocks.size()), c.blocks);
    EXPECT_EQ(info.eventFileCount, c.eventFileCount);
    if (c.firstBlockName) {
        EXPECT_EQ(info.blocks[0].fileName, c.firstBlockName);
    }
    EXPECT_EQ(info.model, c.model);
    // The reader asks for RAM.QZV beside the list, so D:\lists\A.DSA leads to D:\lists\RAM.QZV.
    // For lists from the logger the question is not checked.
    if (!c.fromLogger && std::string(c.text).find("RAM") != std::string::npos) {
        EXPECT_EQ(asked, L"D:\\lists\\RAM.QZV");
    }
}

// The case name becomes part of the test name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, DualSamplingListCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second text has no Model line, so an empty model shows that the reader clears old values
// instead of merging into them.
TEST(DualSamplingList, ASecondListReplacesTheFirst) {
    stDualSamplingInfo info;
    kx::ReadDualSamplingText("Model=A\n$Evt1\nFile=1\n$Evt2\nFile=2\n", L"x.DSA", true, info);
    ASSERT_EQ(info.blocks.size(), 2u);
    kx::ReadDualSamplingText("$Evt1\nFile=3\n", L"x.DSA", true, info);
    ASSERT_EQ(info.blocks.size(), 1u);
    EXPECT_EQ(info.blocks[0].fileName, L"3");
    EXPECT_EQ(info.model, L"");
}

TEST(DualSamplingList, LongLinesAndManyBlocksStayInsideTheList) {
    std::string text = "Model=" + std::string(200000, 'x') + "\n";
    for (int i = 0; i < 5000; ++i)
        text += "$Evt\nFile=F" + std::to_string(i) + "\nStatus=" + (i % 2 ? "No Data" : "ok") + "\n";
    // The last section, i = 4999, was removed by its No Data status, so this Count goes to the
    // block that is now last, F4998.
    text += "Count=" + std::string(5000, '9') + "\n";  // saturates
    stDualSamplingInfo info;
    kx::ReadDualSamplingText(text, L"x.DSA", true, info);
    EXPECT_EQ(info.model.size(), 200000u);
    ASSERT_EQ(info.blocks.size(), 2500u);
    EXPECT_EQ(info.blocks.back().fileName, L"F4998");
    EXPECT_EQ(info.blocks.back().count, INT64_MAX);
    // The texts have no FileCount, so the count starts at 0 and drops by one for each of the 2500
    // removed blocks. It is not held at zero.
    EXPECT_EQ(info.eventFileCount, -2500);
}

// With 0 as second argument, RAM is resolved as for a list on the PC. The folder has no RAM.QZV at
// first, so the name is built from REC.QZV; once that file exists, reading the same list again
// gives RAM.QZV.
TEST(DualSamplingList, FileReaderOpensRealFilesAndKeepsTheListWhenItCannot) {
    kx::test::TempFolder folder;
    const std::wstring list = folder.File(L"LIST.DSA");
    kx::test::WriteBytes(list, "$Current\r\nFile=REC.QZV\r\n$Evt1\r\nFile=RAM\r\n");
    stDualSamplingInfo info;
    EXPECT_EQ(ParseDualSamplingList(list, 0, info), 1);
    ASSERT_EQ(info.blocks.size(), 1u);
    EXPECT_EQ(info.blocks[0].fileName, L"REC_EV001.QZV");

    kx::test::WriteBytes(folder.File(L"RAM.QZV"), "x");
    EXPECT_EQ(ParseDualSamplingList(list, 0, info), 1);
    EXPECT_EQ(info.blocks[0].fileName, L"RAM.QZV");

    // Cleared so that the check below proves the failing call sets loaded to 1 itself, although it
    // returns 0.
    info.loaded = 0;
    EXPECT_EQ(ParseDualSamplingList(folder.File(L"MISSING.DSA"), 0, info), 0);
    EXPECT_EQ(info.loaded, 1);
    EXPECT_EQ(info.blocks.size(), 1u);
}

TEST(DualSamplingList, TimesOfTheTriples) {
    const int64_t t0 = kx::DualSamplingTime(L"2024/05/01", L"12:00:00", 0);
    ASSERT_NE(t0, 0);
    // Times count in 100 ns ticks: 1 s and 250 ms are 1.25 s, or 12,500,000 ticks. An empty date
    // gives 0, so 0 means no time.
    EXPECT_EQ(kx::DualSamplingTime(L"2024/05/01", L"12:00:01", 250) - t0, 12500000);
    EXPECT_EQ(kx::DualSamplingTime(L"", L"12:00:00", 0), 0);
}

}  // namespace
