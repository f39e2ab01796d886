// The archiver's add command: switches by format, the archive path, and texts that could change
// what the command does.
#include <gtest/gtest.h>

#include "connections/ArchiveCommand.h"

using namespace kx;

TEST(ArchiveCommand, SwitchesExtensionAndPathByFormat) {
    struct Case {
        int format;
        const wchar_t* folder;
        const wchar_t* extension;
        const wchar_t* path;
        const wchar_t* command;
    };
    const Case cases[] = {
        {2,
         L"C:\\out",
         L"",
         L"C:\\out\\ws.7Z",
         L"a -t7z -y -ms=off -mmt=on -uz0  \"C:\\out\\ws.7Z\" \"C:\\Ini\\*.cnd\""},
        {1,
         L"C:\\out\\",
         L"",
         L"C:\\out\\ws.ZIP",
         L"a -tzip -y   -uz0 -mx=0 \"C:\\out\\ws.ZIP\" \"C:\\Ini\\*.cnd\""},
        {0,
         L"C:\\my out",
         L"kxw",
         L"C:\\my out\\ws.kxw",
         L"a -tzip -y   -uz0 -mx=0 \"C:\\my out\\ws.kxw\" \"C:\\Ini\\*.cnd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The folder goes in as a folder and comes back as the full archive path, so each case
        // needs its own copy.
        std::wstring folder = c.folder;
        std::wstring command;
        ASSERT_TRUE(MakeArchiveAddCommand(L"C:\\Ini", folder, L"ws", c.extension, c.format, command));
        EXPECT_EQ(folder, c.path);
        EXPECT_EQ(command, c.command);
    }
}

TEST(ArchiveCommand, RefusesWhatWouldChangeTheCommand) {
    const struct {
        const wchar_t* source;
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* extension;
    } cases[] = {
        {L"C:\\Ini", L"", L"ws", L""},                           // no archive folder
        {L"", L"C:\\out", L"ws", L""},                           // no source: the drive's root
        {L"C:\\Ini", L"C:\\out", L"ws\" \"C:\\secret\\*", L""},  // a quote ends the quoted place
        {L"C:\\Ini\" -p\"x", L"C:\\out", L"ws", L""},
        {L"C:\\Ini", L"C:\\out", L"ws", L"7z\"\r\nx"},
    };
    for (const auto& c : cases) {
        std::wstring folder = c.folder;
        const std::wstring before = folder;
        // Filled beforehand, so the check below shows that a refusal empties the command and does
        // not just leave it alone. The folder, in contrast, must keep its value.
        std::wstring command = L"stale";
        EXPECT_FALSE(MakeArchiveAddCommand(c.source, folder, c.name, c.extension, kArchive7z, command));
        EXPECT_TRUE(command.empty());
        EXPECT_EQ(folder, before);
    }
}
