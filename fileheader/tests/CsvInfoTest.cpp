// The identification pass over a CSV data file: the model and layout it reads, the
// checks of the separator and the decimal mark with their messages, and the first
// record's sub-second value.
#include <gtest/gtest.h>

#include <limits>

#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"
#include "fileheader/CsvFields.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx::test {
namespace {

struct CsvInfoFixture : ::testing::Test {
    TempFolder temp;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    int savedSeparator = g_nCsvDelimiter;
    int savedMark = g_nDecimalMark;
    void SetUp() override {
        SetDataExPlatform(platform);
        OpenDataEx();
    }
    void TearDown() override {
        DeleteDataEx();
        SetDataExPlatform(nullptr);
        g_nCsvDelimiter = savedSeparator;
        g_nDecimalMark = savedMark;
    }
    // Reads the text as a CSV file with the program's separator and decimal-mark codes.
    bool Read(const std::string& text, int separator, int mark, stDeviceInfo& info, int readMode = 1) {
        g_nCsvDelimiter = separator;
        g_nDecimalMark = mark;
        const std::wstring path = temp.File(L"input.csv");
        WriteBytes(path, text);
        CFileHeaderEx h(nullptr);
        h.SetOpenRetryDelay(0);
        h.m_readMode = readMode;
        return h.ReadDeviceInfo(path, info);
    }
    int64_t Subsecond(const stDeviceInfo& info) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(info.infoWord5)) << 32) |
                                    static_cast<uint32_t>(info.infoWord4));
    }
};

const std::string kHeader =
    "Vendor,KX\r\nModel,\"Kelmar\"\r\nVersion,Ver1.60\r\nMaxCH,10\r\nUnitOrder,M,,LP\r\n"
    "AMP settings\r\nCH1,DC\r\nCH4,DC\r\nData\r\nNumber,Date&Time,ms,CH1\r\n";

TEST_F(CsvInfoFixture, ReadsTheModelAndLayoutAndTheFirstRecord) {
    stDeviceInfo info;
    ASSERT_TRUE(Read(kHeader + "NO.,,,V\r\n1,2024/05/01 10:00:00,250,0.1\r\n", 2, 1, info));
    EXPECT_EQ(info.modelId, kModelKelmar);
    EXPECT_EQ(info.channelCount, 10);  // rows CH1 to CH4 do not lower it
    EXPECT_EQ(info.unitType[0], FindTableRowByText(L"M", UnitTypeTable).code);
    EXPECT_EQ(info.unitType[1], FindTableRowByText(L"LP", UnitTypeTable).code);
    EXPECT_EQ(Subsecond(info), 250);
    EXPECT_TRUE(platform->m_shown.empty());

    stDeviceInfo split;
    ASSERT_TRUE(Read(kHeader + "NO.,,,V\r\n1,2024/05/01,10:00:00,250,0.1\r\n", 2, 1, split));
    EXPECT_EQ(Subsecond(split), 250);

    // Rows beyond "MaxCH" raise it; a caption line that ends the file still identifies it.
    stDeviceInfo rows;
    const std::string more = "Vendor,KX\r\nModel,Bortz\r\nMaxCH,4\r\nCH8,DC\r\nNumber,x\r\nNO.,y";
    ASSERT_TRUE(Read(more, 2, 1, rows));
    EXPECT_EQ(rows.channelCount, 8);
    EXPECT_EQ(Subsecond(rows), 0);

    stDeviceInfo none;
    EXPECT_FALSE(Read("Vendor,KX\r\nModel,Bortz\r\nNumber,x\r\n", 2, 1, none));
}

TEST_F(CsvInfoFixture, TheFirstRecordAndAFileThatCannotBeOpened) {
    // The sub-second field is a 32-bit integer, sign-extended.
    stDeviceInfo negative;
    ASSERT_TRUE(Read(kHeader + "NO.,,,V\r\n1,2024/05/01 10:00:00,-5,0.1\r\n", 2, 1, negative));
    EXPECT_EQ(Subsecond(negative), -5);
    stDeviceInfo large;
    ASSERT_TRUE(Read(kHeader + "NO.,,,V\r\n1,2024/05/01,10:00:00,4294967296,0.1\r\n", 2, 1, large));
    EXPECT_EQ(Subsecond(large), std::numeric_limits<int32_t>::max());

    // A file that cannot be opened leaves the record as it was, not completed.
    stDeviceInfo info;
    info.modelId = kModelBortz;
    info.channelCount = 20;
    CFileHeaderEx h(nullptr);
    h.SetOpenRetryDelay(0);
    EXPECT_FALSE(h.ReadCsvDeviceInfo(temp.File(L"missing.csv"), info));
    EXPECT_EQ(info.wlChannelCount, 0);
    EXPECT_EQ(info.channelCount, 20);
}

TEST(CsvSteps, AmplifierRowNumbers) {
    const struct {
        const wchar_t* text;
        bool found;
        int number;
    } cases[] = {
        {L"CH5", true, 4},
        {L"PZ1CH7", true, 6},
        {L"CH", true, -1},
        {L"CHU1-2", false, 0},
        {L"PZ3", false, 0},
        {L"ch8", false, 0},
    };
    for (const auto& c : cases) {
        int number = 0;
        EXPECT_EQ(ParseCsvChannelNumber(c.text, number), c.found) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST_F(CsvInfoFixture, AFileOfAnotherSeparatorOrDecimalMarkIsRefusedWithItsMessage) {
    struct Case {
        std::string text;
        int separator, mark;
        const wchar_t* message;
    };
    const Case cases[] = {
        {kHeader + "NO.,,\r\n",
         3,
         1,
         L"This csv file is invalid CsvConfig delimiter.\n This csv delimiter is Comma(,)"},
        {"Vendor\tKX\r\nNumber\tx\r\nNO.\t\r\n",
         2,
         1,
         L"This csv file is invalid CsvConfig delimiter.\n This csv delimiter is Tab"},
        {"Vendor;KX\r\nVersion;Ver1.00\r\nNumber;x\r\nNO,;\r\n",
         3,
         2,
         L"This csv file is invalid CsvConfig period."},
    };
    for (const Case& c : cases) {
        platform->m_shown.clear();
        stDeviceInfo info;
        EXPECT_FALSE(Read(c.text, c.separator, c.mark, info));
        ASSERT_EQ(platform->m_shown.size(), 1u);
        EXPECT_EQ(platform->m_shown[0], c.message);
        // Other read modes refuse the same file without a message.
        platform->m_shown.clear();
        EXPECT_FALSE(Read(c.text, c.separator, c.mark, info, 0));
        EXPECT_TRUE(platform->m_shown.empty());
    }
    // The decimal comma with a version line that holds one passes.
    stDeviceInfo info;
    EXPECT_TRUE(Read("Vendor;KX\r\nVersion;Ver1,00\r\nNumber;x\r\nNO,;\r\n", 3, 2, info));
    // Only the first keyed line is checked for its separator.
    EXPECT_TRUE(Read("Model;Bortz\r\nVendor,KX\r\nNumber;x\r\nNO.;\r\n", 3, 1, info));
    // A line that starts with the separator is keyed (its key is empty): the first.
    EXPECT_TRUE(Read(",x\r\nVendor;KX\r\nNumber,x\r\nNO.,\r\n", 2, 1, info));
}

TEST_F(CsvInfoFixture, ListsStayWithinTheUnitsAndJapaneseKeysAreRead) {
    std::string order = "Vendor,KX\r\nUnitOrder";
    for (int i = 0; i < 150; ++i) order += ",M";
    order += "\r\nNumber,x\r\nNO.,y\r\n";
    stDeviceInfo info;
    EXPECT_TRUE(Read(order, 2, 1, info));

    // Keys by the column of the file's "Vendor" line, designators by their family, from
    // the last match on and then once from the start.
    CsvKeyLookup ja;
    ja.japanese = true;
    EXPECT_EQ(ja.Find(L"\u6700\u5927CH\u6570"), 4);
    EXPECT_EQ(ja.Find(L"MaxChannel"), -1);
    CsvKeyLookup en;
    EXPECT_EQ(en.Find(L"CH3"), 28);
    EXPECT_EQ(en.Find(L"CHU1-2"), 28);
    EXPECT_EQ(en.Find(L"usermark2"), 35);
    EXPECT_EQ(en.Find(L"CH3"), 39);   // the table's second channel row, after the cursor
    EXPECT_EQ(en.Find(L"Model"), 2);  // before the cursor: found on the second round
    EXPECT_EQ(en.Find(L"Number"), 45);
}

}  // namespace
}  // namespace kx::test
