#include "core/hub/LanguageEx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/hub/tests/HubFakes.h"
#include "core/util/FileIo.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

// Nine fields per entry: reference text, then languages 1..8.
std::wstring Entry(const std::wstring& ref, const std::wstring& tag) {
    std::wstring line = ref;
    for (int i = 1; i <= 8; ++i) line += L",\t" + tag + std::to_wstring(i);
    return line;
}

int LoadText(CLanguageEx& lang, const std::wstring& text, int language) {
    const std::string bytes = Utf16File(text);
    return lang.LoadFromBytes(bytes.data(), bytes.size(), language);
}

TEST(LanguageEx, EntriesSplitOverLinesLoadLikeOneLinePerEntry) {
    CLanguageEx a(L""), b(L"");
    LoadText(a, Entry(L"One", L"a") + L"\n" + Entry(L"Two", L"b") + L"\n", 2);
    LoadText(
        b, L"One,\ta1,\ta2,\ta3,\ta4\na5,\ta6,\ta7,\ta8\nTwo,\tb1,\tb2,\tb3,\tb4\nb5,\tb6,\tb7,\tb8\n", 2);
    ASSERT_EQ(a.GetCount(), 2u);
    ASSERT_EQ(b.GetCount(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.GetText(i), b.GetText(i));
        EXPECT_EQ(a.GetTextAt(i), b.GetTextAt(i));
    }
    EXPECT_EQ(a.GetText(1), L"b2");
    EXPECT_EQ(a.GetTextAt(0), L"One");
}

TEST(LanguageEx, CommentsBlankLinesLineBreaksAndBlanks) {
    CLanguageEx lang(L"");
    // A//B gives A; comment-only and empty lines are skipped; blanks before a comment are a field.
    LoadText(lang,
             L"// header comment\n\nA//B,\tx1\n,\tx2,\tx3,\tx4,\tx5,\tx6,\tx7,\tx8\n"
             L"First<CR>Second,\tq1,\tq2,\tq3,\tq4,\tq5,\tq6,\tq7,\tq8\n"
             L"  // blanks\n,\tr1,\tr2,\tr3,\tr4,\tr5,\tr6,\tr7,\tr8\n",
             0);
    ASSERT_EQ(lang.GetReferenceCount(), 1u);  // ",\tx2" starts with an empty field: the table ends
    EXPECT_EQ(lang.GetTextAt(0), L"A");

    CLanguageEx lang2(L"");
    LoadText(lang2,
             L"First<CR>Second,\tq1,\tq2,\tq3,\tq4,\tq5,\tq6,\tq7,\tq8\n"
             L"  // blanks\nr1,\tr2,\tr3,\tr4,\tr5,\tr6,\tr7,\tr8\n",
             0);
    ASSERT_EQ(lang2.GetReferenceCount(), 2u);
    EXPECT_EQ(lang2.GetTextAt(0), L"First\nSecond");
    EXPECT_EQ(lang2.GetText(0), L"First\nSecond");  // language 0: reference texts in both lists
    EXPECT_EQ(lang2.GetTextAt(1), L"  ");
}

TEST(LanguageEx, DoubleSeparatorEndsTheTableMidEntry) {
    CLanguageEx lang(L"");
    LoadText(lang, Entry(L"One", L"a") + L"\nTwo,\tb1,\t,\tb3\n" + Entry(L"Three", L"c") + L"\n", 3);
    EXPECT_EQ(lang.GetReferenceCount(), 2u);
    EXPECT_EQ(lang.GetCount(), 1u);  // entry two ended before its language-3 field
    EXPECT_EQ(lang.GetText(1), L"Error Code=1");
    EXPECT_EQ(lang.GetText(-1), L"Error Code=-1");
}

TEST(LanguageEx, StripMarkersTable) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Open $<m1>file", L"Openfile"},
        {L"$<m>Text", L"Text"},
        {L"a $<x>b $<y>c", L"abc"},
        {L"A $<B", L"A $<B"},
        {L"x $<1>y $<2", L"x $<1>y $<2"},  // unclosed later marker: the whole text comes back
        {L"plain", L"plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(CLanguageEx::StripMarkers(c.in), c.out) << c.in;
}

TEST(LanguageEx, FindTextGivesFirstIdAndStripsMarkers) {
    CLanguageEx lang(L"");
    std::wstring text;
    for (int i = 1; i <= 9; ++i) {
        std::wstring ref = (i == 5 || i == 9) ? L"Same" : L"T" + std::to_wstring(i);
        if (i == 3) ref = L"Save $<k>file";
        text += Entry(ref, L"x") + L"\n";
    }
    LoadText(lang, text, 1);
    EXPECT_EQ(lang.FindText(L"Same"), 5);
    EXPECT_EQ(lang.FindText(L"Savefile"), 3);
    EXPECT_EQ(lang.FindText(L""), -1);
    EXPECT_EQ(lang.FindText(L"none"), -1);
}

TEST(LanguageEx, ReloadSwitchesLanguageAndFailedLoadKeepsTexts) {
    TempFolder dir;
    const std::wstring path = dir.File(L"LanguageTable.txt");
    WriteBytes(path, Utf16File(Entry(L"Ref", L"L") + L"\n"));
    CLanguageEx lang(path);
    ASSERT_EQ(lang.Load(2), 1);
    EXPECT_EQ(lang.GetText(0), L"L2");
    ASSERT_EQ(lang.Load(1), 1);
    EXPECT_EQ(lang.GetText(0), L"L1");
    EXPECT_EQ(lang.GetTextAt(0), L"Ref");
    EXPECT_EQ(lang.GetLanguage(), 1);

    CLanguageEx missing(dir.File(L"nothing.txt"));
    EXPECT_EQ(missing.Load(2), 0);
    EXPECT_FALSE(missing.HasTexts());
    EXPECT_EQ(missing.GetText(8), L"Error Code=8");

    // The loaded object keeps its texts when the file goes away.
    ASSERT_TRUE(kx::DeleteOneFile(path));
    EXPECT_EQ(lang.Load(3), 0);
    EXPECT_EQ(lang.GetText(0), L"L1");
    EXPECT_EQ(lang.GetLanguage(), 1);
}

TEST(LanguageEx, DamagedBytesNeverCrash) {
    CLanguageEx lang(L"");
    const std::string odd = std::string("\xFF\xFEO\0n\0e\0,\0\t\0X", 13);  // odd length, no line end
    EXPECT_EQ(lang.LoadFromBytes(odd.data(), odd.size(), 0), 1);
    EXPECT_EQ(lang.GetReferenceCount(), 1u);
    EXPECT_EQ(lang.GetTextAt(0), L"One");
    const std::string junk = "\x00\xD8\x00\xDC\x41";  // surrogate pair and a stray byte
    EXPECT_EQ(lang.LoadFromBytes(junk.data(), junk.size(), 1), 1);
    EXPECT_EQ(lang.LoadFromBytes(nullptr, 0, 1), 1);
    EXPECT_EQ(lang.GetCount(), 0u);
}

TEST(LanguageEx, ReadersSeeWholeListsWhileTheUiThreadReloads) {
    CLanguageEx lang(L"");
    std::wstring text;
    for (int i = 0; i < 200; ++i) text += Entry(L"R" + std::to_wstring(i), L"t") + L"\n";
    const std::string bytes = Utf16File(text);
    lang.LoadFromBytes(bytes.data(), bytes.size(), 1);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                const std::wstring t = lang.GetText(150);
                if (t != L"t1" && t != L"t2") ++bad;
            }
        });
    }
    for (int i = 0; i < 50; ++i) lang.LoadFromBytes(bytes.data(), bytes.size(), 1 + i % 2);
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(LanguageEx, ShippedLanguageTableServesEveryTextId) {
    CLanguageEx lang(std::wstring(HubResFolder()) + L"LanguageTable.txt");
    ASSERT_EQ(lang.Load(2), 1);
    ASSERT_GE(lang.GetCount(), 2066u);
    for (int id = 9; id <= 2066; ++id) {
        const std::wstring text = lang.GetText(id - 1);
        EXPECT_EQ(text.find(L"Error Code"), std::wstring::npos) << id;
        EXPECT_FALSE(text.empty()) << id;
    }
    EXPECT_EQ(lang.GetText(1130 - 1), L"The checksum check was cancelled.");
    EXPECT_EQ(lang.GetText(1972 - 1), L"The checksum of the file does not match.\nThe file may be damaged.");
    for (int language = 0; language <= 8; ++language) {
        ASSERT_EQ(lang.Load(language), 1);
        EXPECT_EQ(lang.GetCount(), lang.GetReferenceCount()) << language;
    }
}

// The unit categories' names of the scaling page and the calculated channels (the voltage one's
// id stands apart): a text of their own in English and Japanese, none a bare "#id".
TEST(LanguageEx, ShippedTableNamesTheScalingUnitCategories) {
    CLanguageEx lang(std::wstring(HubResFolder()) + L"LanguageTable.txt");
    std::vector<int> ids = {1881};
    for (int id = 1076; id <= 1090; ++id) ids.push_back(id);
    for (int language : {2, 1}) {
        ASSERT_EQ(lang.Load(language), 1);
        for (int id : ids) {
            const std::wstring text = lang.GetText(id - 1);
            EXPECT_FALSE(text.empty() || text[0] == L'#') << language << " " << id;
        }
    }
    ASSERT_EQ(lang.Load(2), 1);
    EXPECT_EQ(lang.GetText(1881 - 1), L"Voltage");
}

// The Japanese column: the texts of the panels, the Option menu and the language dialog are
// Japanese, text 10 names fonts with Japanese glyphs and keeps the English sizes; the reference
// column stays English, so a layout's English text still finds its id.
TEST(LanguageEx, ShippedJapaneseColumnTranslatesThePanelsMenusAndLanguageDialog) {
    CLanguageEx lang(std::wstring(HubResFolder()) + L"LanguageTable.txt");
    ASSERT_EQ(lang.Load(1), 1);
    const struct {
        int id;
        const wchar_t* english;
        const wchar_t* japanese;
    } rows[] = {
        {1335, L"Measure", L"\u8A08\u6E2C"},
        {1347, L"Option", L"\u30AA\u30D7\u30B7\u30E7\u30F3"},
        {78, L"Language", L"\u8A00\u8A9E"},
        {241, L"Language", L"\u8A00\u8A9E"},
        {34, L"\u65E5\u672C\u8A9E", L"\u65E5\u672C\u8A9E"},  // a language by its own name
    };
    for (const auto& row : rows) {
        EXPECT_EQ(lang.GetText(row.id - 1), row.japanese) << row.id;
        EXPECT_EQ(lang.GetTextAt(row.id - 1), row.english) << row.id;
    }
    EXPECT_EQ(lang.FindText(L"Measure"), 1335);
    const std::wstring japaneseFonts = lang.GetText(10 - 1);
    EXPECT_EQ(japaneseFonts.rfind(L"\"Meiryo UI\"", 0), 0u);
    ASSERT_EQ(lang.Load(2), 1);
    const std::wstring englishFonts = lang.GetText(10 - 1);
    EXPECT_EQ(englishFonts, L"\"Segoe UI\", \"Consolas\", 10, 11, 12, 14, 16, 20, 30, 40");
    const auto sizes = [](const std::wstring& fonts) { return fonts.substr(fonts.find(L", 1")); };
    EXPECT_EQ(sizes(japaneseFonts), sizes(englishFonts));
    EXPECT_EQ(lang.GetText(1335 - 1), L"Measure");
}

}  // namespace
}  // namespace kx::test
