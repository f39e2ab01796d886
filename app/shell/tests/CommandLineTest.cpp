// The program's outside texts: start switches, the own option scan, the hand-over buffer of a
// second instance and the DDE open command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/CommandLine.h"
#include "app/shell/HandOver.h"

namespace kx {
namespace {

TEST(StartSwitches, OnlyASingleArgumentIsSearchedCaseSensitivelyAsASubstring) {
    struct Case {
        std::vector<std::wstring> args;
        bool aging, restart, skip;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{L"/restart"}, false, true, true},
        {{L"/reaging"}, true, false, true},
        {{L"/reboot"}, false, false, true},
        {{L"/rebootXY"}, false, false, true},  // a substring is enough
        {{L"x/restart"}, false, true, true},
        {{L"/REBOOT"}, false, false, false},             // case-sensitive
        {{L"/restart", L"a.qzv"}, false, false, false},  // two arguments: nothing is searched
        // The first start's restart hands its data files on; anything else keeps the test.
        {{L"/reboot", L"Z:\\d\\Demo.QZV", L"b.csv"}, false, false, true},
        {{L"/reboot", L"a.qzv", L"b.txt"}, false, false, false},
        {{L"a.qzv", L"/reboot"}, false, false, false},
    };
    for (const Case& c : cases) {
        const stStartSwitches s = ScanStartSwitches(c.args);
        const std::wstring first = c.args.empty() ? L"" : c.args.front();
        EXPECT_EQ(s.aging, c.aging) << first.c_str();
        EXPECT_EQ(s.restart, c.restart) << first.c_str();
        EXPECT_EQ(s.skipInstanceTest, c.skip) << first.c_str();
        EXPECT_EQ(s.replayFiles, c.skip && c.args.size() > 1) << first.c_str();
    }
}

TEST(OwnCommandLine, KeepsDataFilesAndStopsAtAnUnknownOption) {
    struct Case {
        std::vector<std::wstring> args;
        std::vector<std::wstring> files;
        int switchSeen, dde, stop;
    };
    const Case cases[] = {
        {{L"a.txt", L"b.csv"}, {L"b.csv"}, 0, 0, 0},
        {{L"C:\\d\\x.QZV", L"y.Dsa", L"z.qzw"}, {L"C:\\d\\x.QZV", L"y.Dsa"}, 0, 0, 0},
        {{L"-foo", L"a.qzv"}, {}, 0, 0, 1},             // the unknown option stops before the path
        {{L"/REBOOT", L"a.qzv"}, {L"a.qzv"}, 1, 0, 0},  // the option scan ignores case
        {{L"-dde", L"/Restart"}, {}, 1, 1, 0},
        {{L"C:\\v1.2\\noext"}, {}, 0, 0, 0},  // a dot in a folder is no extension
    };
    for (const Case& c : cases) {
        CKXCommandLineInfo info;
        ParseOwnCommandLine(c.args, info);
        EXPECT_EQ(info.m_files, c.files);
        EXPECT_EQ(info.m_nFileCount, static_cast<int>(c.files.size()));
        EXPECT_EQ(info.m_bHasFiles, c.files.empty() ? 0 : 1);
        EXPECT_EQ(info.m_bSwitchSeen, c.switchSeen);
        EXPECT_EQ(info.m_bDde, c.dde);
        EXPECT_EQ(info.m_bStop, c.stop);
    }
}

TEST(HandOver, APathTravelsInAWhole260CharacterBufferAndIsReadWithinItsBytes) {
    const std::wstring path = L"C:\\Data\\\u65e5\u672c.QZV";
    const auto buffer = MakeHandOverBuffer(path);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->size(), 520u);
    EXPECT_EQ(ReadHandOverBuffer(buffer->data(), buffer->size()), path);

    // 259 characters fit with the terminator, 260 do not.
    EXPECT_TRUE(MakeHandOverBuffer(std::wstring(259, L'a')));
    EXPECT_FALSE(MakeHandOverBuffer(std::wstring(260, L'a')));

    // From another process: no terminator within the bytes given, or within 260 characters.
    const std::string noEnd(520, 'a');
    EXPECT_FALSE(ReadHandOverBuffer(noEnd.data(), noEnd.size()));
    std::string longer(2000, 'a');
    longer[1200] = longer[1201] = '\0';
    EXPECT_FALSE(ReadHandOverBuffer(longer.data(), longer.size()));
    EXPECT_FALSE(ReadHandOverBuffer(buffer->data(), 10));  // cut before the terminator
    EXPECT_FALSE(ReadHandOverBuffer(nullptr, 520));
    EXPECT_FALSE(ReadHandOverBuffer(std::string(520, '\0').data(), 520));  // empty
}

TEST(DdeOpen, OnlyTheExactOpeningWordWithAClosingQuote) {
    EXPECT_EQ(ParseDdeOpenCommand(L"[Open(\"C:\\a.qzv\")]"), L"C:\\a.qzv");
    EXPECT_FALSE(ParseDdeOpenCommand(L"[open(\"C:\\a.qzv\")]"));
    EXPECT_FALSE(ParseDdeOpenCommand(L"[Open(\"C:\\a.qzv"));
    EXPECT_FALSE(ParseDdeOpenCommand(L"[Print(\"C:\\a.qzv\")]"));
    EXPECT_TRUE(ParseDdeOpenCommand(L"[Open(\"" + std::wstring(259, L'p') + L"\")]"));
    EXPECT_FALSE(ParseDdeOpenCommand(L"[Open(\"" + std::wstring(260, L'p') + L"\")]"));
}

}  // namespace
}  // namespace kx
