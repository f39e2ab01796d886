/*
 * Checks how a layout file is searched for a section, cut into tokens and turned into numbers, and
 * how lines are written back. Most tests run a table of small cases through one call and print the
 * input of a case that fails. The syntax tests read from memory with OpenBytes, while the last two
 * use real files in the temp folder of a ToolkitFixture. Open must succeed before ReadToken gives
 * anything but the end token.
 */
#include "uikit/TextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/tests/ToolkitFixture.h"

namespace {

// Returns the tokens of the body, with the closing [EMPTY] included so that the cases also fix
// where reading ends. The limit keeps a reader that never reached its end from looping for ever;
// the comparison would then fail on the extra tokens.
std::vector<std::wstring> Tokens(const std::string& body, const std::wstring& section = L"S",
                                 int limit = 40) {
    CTextReader reader;
    // The body comes last in the file and gets no end marker, so a case decides for itself whether
    // [/Section] or the end of the file closes the section.
    const std::string file = "[ApplicationID] Tessaview\n[Section] S\n" + body;
    std::vector<std::wstring> out;
    if (!reader.OpenBytes(file, section)) return {L"<not found>"};
    for (int i = 0; i < limit; ++i) {
        out.push_back(reader.ReadToken());
        if (out.back() == L"[EMPTY]") break;
    }
    return out;
}

TEST(TextReader, TokensOfTheLayoutSyntax) {
    struct Case {
        const char* body;
        std::vector<std::wstring> tokens;
    };
    // In the third case the comma after 1 leaves an empty token at the end of the line. The next
    // line continues the values and loses its first character, so 22 is read as 2. A key without
    // its closing bracket gives one error token, the rest of that line is dropped, and reading
    // goes on with the next line. Blank lines and lines with only a comment give an empty token
    // each.
    const Case cases[] = {
        {"[Size] 640, 480\n", {L"[Size]", L"640", L"480", L"[EMPTY]"}},
        // The first character after a key is always dropped.
        {"[Size]640,480\n", {L"[Size]", L"40", L"480", L"[EMPTY]"}},
        // A continued value list loses its first character.
        {"[Pos] 1,\n22, 3\n", {L"[Pos]", L"1", L"", L"2", L"3", L"[EMPTY]"}},
        // An indented key is one value token; the key is found by containment elsewhere.
        {"  [Size] 640\n", {L"[Size] 640", L"[EMPTY]"}},
        {"[Size] 640 // the width\n", {L"[Size]", L"640", L"[EMPTY]"}},
        {"\n// only a comment\n[Key]   \n", {L"", L"", L"[Key]", L"", L"[EMPTY]"}},
        {"[Broken 12, 3\n[Next] 1\n", {L"[ERROR] Code=01", L"[Next]", L"1", L"[EMPTY]"}},
        {"[A] 1\n[/Section]\n[B] 2\n", {L"[A]", L"1", L"[EMPTY]"}},
        {"[A] x // [/Section] in a comment does not end it\n[B] 2\n",
         {L"[A]", L"x", L"[B]", L"2", L"[EMPTY]"}},
        // Without "[/Section]" a section runs into the next one, whose start is an ordinary key.
        {"[A] 1\n[Section] T\n", {L"[A]", L"1", L"[Section]", L"T", L"[EMPTY]"}},
        {"[Text] a b c \r\n", {L"[Text]", L"a b c", L"[EMPTY]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens(c.body), c.tokens) << c.body;
    }
}

// Past the end each read answers [EMPTY] again and leaves the line count as it was, so a loop may
// ask once too often without moving the reader.
TEST(TextReader, EmptyIsStickyAndCountsOnce) {
    CTextReader reader;
    ASSERT_TRUE(reader.OpenBytes("[Section] S\n[A] 1\n", L"S"));
    EXPECT_EQ(reader.ReadToken(), L"[A]");
    EXPECT_EQ(reader.ReadToken(), L"1");
    EXPECT_EQ(reader.ReadToken(), L"[EMPTY]");
    const int lines = reader.GetLineCount();
    EXPECT_EQ(lines, 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.ReadToken(), L"[EMPTY]");
    EXPECT_EQ(reader.GetLineCount(), lines);
}

// A section name must match exactly, including upper and lower case, after the spaces around it
// are dropped. An application line that comes first and names another program rules the file out.
// A file without such a line is accepted.
TEST(TextReader, FindsSectionsAndChecksTheApplication) {
    struct Case {
        const char* file;
        const wchar_t* section;
        bool found;
    };
    // Bytes that are not valid UTF-8 do not stop the search when they stand before the marker, but
    // one inside the marker spoils it.
    const Case cases[] = {
        {"[Section] A\n[Section] B\n", L"B", true},
        {"[Section]   B  \n", L"B", true},
        {"[Section] b\n", L"B", false},
        {"[ApplicationID] Other\n[Section] B\n", L"B", false},
        {"[Section] B\n[ApplicationID] Other\n", L"B", true},  // only a line before the section counts
        {"[ApplicationID]   Tessaview \n[Section] B\n", L"B", true},
        {"[ApplicationID] tessaview\n[Section] B\n", L"B", false},
        {"// [Section] B\n", L"B", true},                          // the scan does not cut comments
        {"[Section] B // a comment\n", L"B", false},               // nor does it trim them from the name
        {"[ApplicationID] Tessaview [Section] B\n", L"B", false},  // an id line is not tested for a section
        {"[Size] 1\r\n\xff\xfe [Section] B\r\n", L"B", true},      // other bytes before the marker
        {"[Sec\xfftion] B\n", L"B", false},
        {"", L"B", false},
    };
    for (const Case& c : cases) {
        CTextReader reader;
        EXPECT_EQ(reader.OpenBytes(c.file, c.section), c.found) << c.file;
        if (!c.found) {
            // A reader that found nothing behaves like one at the end of its section.
            EXPECT_EQ(reader.ReadToken(), L"[EMPTY]");
        }
    }
}

// The first character is dropped without a look, then the token runs up to the delimiter. The
// delimiter stays at the front of the rest, where the next call drops it: "(a.b),c" gives "a.b)"
// and leaves ",c", from which a second call would take "c". With "::" only one character is
// dropped, so "a::b::c" gives an empty token. An empty delimiter takes the whole rest.
TEST(TextReader, CutToken) {
    struct Case {
        const wchar_t* line;
        const wchar_t* delimiter;
        const wchar_t* token;
        const wchar_t* rest;
    };
    const Case cases[] = {
        {L"(a.b),c", L",", L"a.b)", L",c"},
        {L"", L",", L"", L""},
        {L",x", L",", L"x", L""},
        {L"abc", L",", L"bc", L""},
        {L"a::b::c", L"::", L"", L"::b::c"},
        {L"xab", L"", L"ab", L""},
    };
    for (const Case& c : cases) {
        // CutToken shortens the string it is given, so each case works on a copy and checks both
        // the token and what is left.
        std::wstring line = c.line;
        EXPECT_EQ(CTextReader::CutToken(line, c.delimiter), c.token) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// Blanks in front are skipped, a sign is accepted, and reading stops at the first character that
// is not a digit. Without digits the result is 0, and a number too large for an int ends at the
// nearest limit.
TEST(TextReader, NumbersAsTheFilesWriteThem) {
    struct Case {
        const wchar_t* text;
        int value;
    };
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    const Case cases[] = {{L"12", 12},
                          {L"  -7x", -7},
                          {L"+3", 3},
                          {L"abc", 0},
                          {L"", 0},
                          {L"99999999999", 2147483647},
                          {L"-99999999999", -2147483647 - 1},
                          {L"1,2", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(kx::LayoutNumber(c.text), c.value) << c.text;
    }
    int v = 0;
    // The limit is inclusive and holds for both signs: 100 passes at a limit of 100, while -101
    // does not.
    EXPECT_TRUE(kx::LayoutNumberWithin(L"100", 100, v));
    EXPECT_FALSE(kx::LayoutNumberWithin(L"-101", 100, v));
}

TEST(TextReader, FilesAreReadWholeAndNeverHeld) {
    kx::test::ToolkitFixture fx;
    // This also sets the path that GetLayoutFilePath returns, so it has to run before the readers
    // open it.
    fx.UseLayout("[ApplicationID] Tessaview\r\n[Section] W\r\n[Size] 1, 2\r\n");
    CTextReader a;
    ASSERT_TRUE(a.Open(kx::GetLayoutFilePath(), L"W"));
    // A second reader opens the same file while the first one is still reading it.
    CTextReader b;
    EXPECT_TRUE(b.Open(kx::GetLayoutFilePath(), L"W"));
    EXPECT_EQ(a.ReadToken(), L"[Size]");
    EXPECT_EQ(a.ReadToken(), L"1");
    // A missing file is made empty, and has no section.
    CTextReader c;
    EXPECT_FALSE(c.Open(fx.TempFile(L"Missing.txt"), L"W"));
    CTextReader d;
    // Now the file exists, left empty by the first try, and the answer is the same.
    EXPECT_FALSE(d.Open(fx.TempFile(L"Missing.txt"), L"W"));
}

TEST(TextReader, WriteLine) {
    kx::test::ToolkitFixture fx;
    CTextReader writer;
    // Without an opened file a write is refused and reported by the return value.
    EXPECT_FALSE(writer.WriteLine(L"nowhere"));
    ASSERT_TRUE(writer.OpenForWriting(fx.TempFile(L"out.txt")));
    EXPECT_TRUE(writer.WriteLine(L"[Section] X"));
    EXPECT_TRUE(writer.WriteLine(L"[A] 1"));
    EXPECT_EQ(writer.GetLineCount(), 2);
    // The writer is still alive and was not closed, so this also shows that written lines are in
    // the file as soon as WriteLine returns.
    CTextReader reader;
    ASSERT_TRUE(reader.Open(fx.TempFile(L"out.txt"), L"X"));
    EXPECT_EQ(reader.ReadToken(), L"[A]");
    EXPECT_EQ(reader.ReadToken(), L"1");
}

}  // namespace
