// The small dialogs without their windows: the debug command on the simulated logger, the
// operation lock's password and the language choice.
#include <gtest/gtest.h>

#include <string>

#include "auxdialogs/DebugCommand.h"
#include "auxdialogs/LanguageChoice.h"
#include "auxdialogs/Protect.h"
#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/hub/SettingsFileFormat.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "fileheader/SettingsFiles.h"

namespace kx::test {
namespace {

bool SentLine(CommandRig& rig, const std::string& line) {
    for (const std::string& s : rig.Sent())
        if (s.find(line) != std::string::npos) return true;
    return false;
}

// A query shows the logger's reply; a command leaves the box alone; both inside a pause of the
// free run that nests within another holder's.
TEST(DebugCommand, QueriesAndCommandsInsideAFreeRunPause) {
    CommandRig rig;
    std::wstring reply = L"before";
    EXPECT_EQ(SendDebugCommand(L"*IDN?", &rig.link, rig.command.get(), reply), DebugCommandOutcome::Query);
    EXPECT_EQ(reply.rfind(L"*IDN ", 0), 0u) << std::string(reply.begin(), reply.end());
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);

    reply = L"kept";
    EXPECT_EQ(SendDebugCommand(L":STAT:REM OFF", &rig.link, rig.command.get(), reply),
              DebugCommandOutcome::Command);
    EXPECT_EQ(reply, L"kept");
    EXPECT_TRUE(SentLine(rig, ":STAT:REM OFF"));

    // A "?" anywhere, in a compound line too, makes it a query.
    EXPECT_EQ(SendDebugCommand(L":STAT:REM OFF;*IDN?", &rig.link, rig.command.get(), reply),
              DebugCommandOutcome::Query);
    EXPECT_TRUE(SentLine(rig, ":STAT:REM OFF;*IDN?"));

    // Inside another holder's pause only the nesting changes.
    ASSERT_EQ(rig.command->PauseFreeRun(), 1);
    const int pauses = rig.table.pauses, resumes = rig.table.resumes;
    SendDebugCommand(L"*IDN?", &rig.link, rig.command.get(), reply);
    EXPECT_EQ(rig.table.pauses, pauses);
    EXPECT_EQ(rig.table.resumes, resumes);
    EXPECT_EQ(rig.command->RestartFreeRun(), 1);
    EXPECT_EQ(rig.table.resumes, resumes + 1);
}

TEST(DebugCommand, NoLinkAndLinesThatAreNotOne) {
    CommandRig rig;
    std::wstring reply;
    EXPECT_EQ(SendDebugCommand(L"*IDN?", nullptr, rig.command.get(), reply), DebugCommandOutcome::NoLink);
    EXPECT_EQ(rig.table.pauses, 0);
    rig.ClearSent();
    for (const std::wstring& text : {std::wstring(L"*RST\r\n:STAT:REM OFF"),
                                     std::wstring(L"*IDN?\n"),
                                     std::wstring(L"A\0B", 3),
                                     std::wstring()}) {
        EXPECT_EQ(SendDebugCommand(text, &rig.link, rig.command.get(), reply), DebugCommandOutcome::Refused);
    }
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.table.pauses, 0);
    EXPECT_TRUE(IsSendableDebugCommand(L":FILE:CD \"\\SD\";CD?"));
}

TEST(Protect, PasswordStoredAndCompared) {
    const std::wstring stored = LockPasswordToStore(L"Bench7");
    EXPECT_NE(stored, L"Bench7");  // never held as typed
    EXPECT_EQ(LockPasswordShown(ProtectMode::Set, stored), L"Bench7");
    EXPECT_EQ(LockPasswordShown(ProtectMode::Unlock, stored), L"");
    EXPECT_TRUE(UnlocksWith(L"Bench7", stored, L""));
    EXPECT_FALSE(UnlocksWith(L"bench7", stored, L""));  // letter case counts
    EXPECT_FALSE(UnlocksWith(L"Bench", stored, L""));
    EXPECT_FALSE(UnlocksWith(L"Bench77", stored, L""));
    EXPECT_FALSE(UnlocksWith(L"1234", stored, L""));  // no master code set: only the password
    EXPECT_TRUE(UnlocksWith(L"1234", stored, L"1234"));
    EXPECT_TRUE(UnlocksWith(L"", LockPasswordToStore(L""), L""));  // no password: an empty entry
    EXPECT_EQ(LockPasswordToStore(L""), L"");
    const std::wstring japanese = LockPasswordToStore(L"\u30D1\u30B9");
    EXPECT_TRUE(UnlocksWith(L"\u30D1\u30B9", japanese, L""));

    CDataEx hub;
    EXPECT_EQ(OnProtectOK(ProtectMode::Set, L"Bench7", hub), ProtectResult::Stored);
    EXPECT_EQ(DecodeProtectedText(hub.GetIniFile()->Password), L"Bench7");
    EXPECT_EQ(OnProtectOK(ProtectMode::Unlock, L"wrong", hub), ProtectResult::Wrong);
    EXPECT_EQ(OnProtectOK(ProtectMode::Unlock, L"Bench7", hub), ProtectResult::Unlocked);
    EXPECT_EQ(OnProtectOK(ProtectMode::Set, L"", hub), ProtectResult::Stored);
    EXPECT_EQ(hub.GetIniFile()->Password, L"");
}

TEST(LanguageChoice, ButtonsAndWhatOkDoes) {
    // A first start shows English checked and applies it without a click or a question.
    CLanguageChoice first(2, true);
    EXPECT_EQ(first.CheckedControl(), 1750);
    EXPECT_EQ(first.OnOK(), CLanguageChoice::Action::Apply);
    EXPECT_EQ(first.SelectedCode(), 2);

    // The checked button clicked again still counts as a change: the question comes.
    CLanguageChoice again(1, false);
    EXPECT_EQ(again.CheckedControl(), 1751);
    EXPECT_EQ(again.OnOK(), CLanguageChoice::Action::Close);
    again.OnRadio(1751);
    EXPECT_EQ(again.OnOK(), CLanguageChoice::Action::Ask);
    again.OnRadio(1757);
    EXPECT_EQ(again.SelectedCode(), 5);
    again.OnRadio(1755);  // not a language button
    EXPECT_EQ(again.SelectedCode(), 5);

    // A code no row has checks nothing; OK closes unless a button is clicked.
    CLanguageChoice none(0, false);
    EXPECT_EQ(none.CheckedControl(), 0);
    EXPECT_EQ(none.OnOK(), CLanguageChoice::Action::Close);
}

// Applying a language saves it as the settings file's "Language" with the language's number format.
TEST(LanguageChoice, ApplySavesTheLanguage) {
    TempFolder folder;
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path());
    SetSettingsFileFormat(CreateHeaderSettingsFileFormat());
    {
        CDataEx hub;
        EXPECT_TRUE(ApplyLanguage(hub, 3));
        EXPECT_EQ(g_nLanguageType.load(), 3);
        EXPECT_EQ(hub.GetIniFile()->Language, 3);
        EXPECT_EQ(hub.GetIniFile()->DecimalMark, 2);  // code 3: the decimal comma
        const std::string saved = ReadBytes(GetIniFolder() + L"\\IniFile.cnd");
        EXPECT_NE(saved.find("Language    = 3"), std::string::npos);
    }
    g_nLanguageType = 0;
    g_nDecimalMark = 1;
    SetSettingsFileFormat(nullptr);
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

}  // namespace
}  // namespace kx::test
