// The workspace archive through the program's archiver ("7-zip32.dll", here the stand-in beside
// the test): a saved workspace loads back and replaces the condition files, while a damaged archive
// leaves them untouched and starts nothing again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/view/tests/ViewRig.h"
#include "app/win/ProgramFileWindows.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "menus/MenuHost.h"

namespace kx::test {
namespace {

// The program's file windows with the file dialogs answered by the test.
class CAnsweredFileWindows : public CProgramFileWindows {
public:
    CAnsweredFileWindows() { m_previousWindows = SetFileWindows(this); }
    ~CAnsweredFileWindows() override { SetFileWindows(m_previousWindows); }
    CAnsweredFileWindows(const CAnsweredFileWindows&) = delete;
    CAnsweredFileWindows& operator=(const CAnsweredFileWindows&) = delete;
    IFileWindows* m_previousWindows = nullptr;
    bool BrowseOpen(std::wstring& path, const std::wstring&) override {
        path = answer;
        return true;
    }
    bool BrowseSave(std::wstring& path, const std::wstring&, const std::wstring&) override {
        path = answer;
        return true;
    }
    std::wstring answer;
};

void WriteText(const std::wstring& path, const std::string& text) {
    std::ofstream(ToFsPath(path), std::ios::binary) << text;
}

std::string ReadText(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

TEST(WorkspaceArchive, ASavedWorkspaceLoadsBackAndADamagedArchiveChangesNothing) {
    CViewRig rig;
    rig.Start();
    CAnsweredFileWindows windows;
    IMenuHost& menu = rig.View().Ports().MenuHost();
    std::wstring settings = GetIniFolder();
    while (!settings.empty() && settings.back() == L'\\') settings.pop_back();
    WriteText(settings + L"\\Bench 1.cnd", "first bench");
    // Saved: the archive holds the workspace's condition files.
    const std::wstring folder = rig.folder.Path().wstring() + L"\\";
    windows.answer = folder + L"Work space.acnd";
    ASSERT_EQ(menu.SaveWorkspace(), 1);
    const std::string archive = ReadText(folder + L"Work space.acnd");
    EXPECT_EQ(archive.rfind("KXARC1 zip", 0), 0u);
    EXPECT_NE(archive.find("Bench 1.cnd"), std::string::npos);
    // The workspace changes afterwards.
    WriteText(settings + L"\\Bench 1.cnd", "changed");
    WriteText(settings + L"\\Bench 2.cnd", "added later");
    // A damaged archive: the archiver refuses it, the files stay, the program goes on.
    WriteText(folder + L"Damaged.acnd", "KXARC1 zip\nF 99999 Bench 1.cnd\nshort");
    windows.answer = folder + L"Damaged.acnd";
    EXPECT_EQ(menu.LoadWorkspace(), 0);
    EXPECT_EQ(ReadText(settings + L"\\Bench 1.cnd"), "changed");
    EXPECT_EQ(ReadText(settings + L"\\Bench 2.cnd"), "added later");
    EXPECT_FALSE(rig.trace.Has("CloseMainWindow"));
    // The saved archive: its files come back, the later one goes, the program starts again.
    windows.answer = folder + L"Work space.acnd";
    EXPECT_EQ(menu.LoadWorkspace(), 1);
    EXPECT_EQ(ReadText(settings + L"\\Bench 1.cnd"), "first bench");
    EXPECT_FALSE(Exists(settings + L"\\Bench 2.cnd"));
    EXPECT_TRUE(Exists(settings + L"\\IniFile.cnd"));
    EXPECT_TRUE(rig.trace.Has("CloseMainWindow"));
    rig.Destroy();
}

}  // namespace
}  // namespace kx::test
