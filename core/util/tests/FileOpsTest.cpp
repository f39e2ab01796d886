#include "core/util/FileOps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"

namespace kx::test {
namespace {

TEST(FileOps, DeleteFilesLeavesSubFoldersAndCndMatchesAnyCase) {
    TempFolder dir;
    kx::CreateFolders(dir.File(L"sub"));
    WriteBytes(dir.File(L"sub\\keep.txt"), "k");
    WriteBytes(dir.File(L"a.cnd"), "a");
    WriteBytes(dir.File(L"B.CND"), "b");
    WriteBytes(dir.File(L"c.txt"), "c");
    EXPECT_EQ(DeleteCndFiles(dir.Path()), 1);
    EXPECT_FALSE(kx::Exists(dir.File(L"a.cnd")));
    EXPECT_FALSE(kx::Exists(dir.File(L"B.CND")));
    EXPECT_TRUE(kx::Exists(dir.File(L"c.txt")));
    EXPECT_EQ(DeleteCndFiles(dir.Path()), 0);
    EXPECT_EQ(DeleteFilesInFolder(dir.Path()), 1);
    EXPECT_FALSE(kx::Exists(dir.File(L"c.txt")));
    EXPECT_TRUE(kx::Exists(dir.File(L"sub\\keep.txt")));
    EXPECT_EQ(DeleteFilesInFolder(dir.File(L"none")), 0);
}

TEST(FileOps, DeleteFolderTree) {
    TempFolder dir;
    EXPECT_EQ(DeleteFolderTree(dir.File(L"none")), 0);
    kx::CreateFolders(dir.File(L"t\\a\\b"));
    WriteBytes(dir.File(L"t\\a\\b\\f.txt"), "f");
    WriteBytes(dir.File(L"t\\g.txt"), "g");
    EXPECT_NE(DeleteFolderTree(dir.File(L"t\\")), 0);  // trailing backslash
    EXPECT_FALSE(kx::Exists(dir.File(L"t")));
    kx::CreateFolders(dir.File(L"empty"));
    EXPECT_NE(DeleteFolderTree(dir.File(L"empty")), 0);
}

#ifndef _WIN32
TEST(FileOps, DeleteFolderTreeDoesNotFollowLinks) {
    TempFolder dir;
    kx::CreateFolders(dir.File(L"outside"));
    WriteBytes(dir.File(L"outside\\precious.txt"), "p");
    kx::CreateFolders(dir.File(L"tree"));
    std::filesystem::create_directory_symlink(kx::ToFsPath(dir.File(L"outside")),
                                              kx::ToFsPath(dir.File(L"tree\\link")));
    EXPECT_NE(DeleteFolderTree(dir.File(L"tree")), 0);
    EXPECT_FALSE(kx::Exists(dir.File(L"tree")));
    EXPECT_TRUE(kx::Exists(dir.File(L"outside\\precious.txt")));
}
#endif

TEST(FileOps, CompanionFiles) {
    TempFolder dir;
    const std::wstring data = dir.File(L"a.QZV");
    EXPECT_EQ(DeleteTempQzwFiles(data), 1);  // none exists
    for (const wchar_t* n : {L"a.QZV", L"a_T1.QZW", L"a_T3.QZW"}) WriteBytes(dir.File(n), "x");
    EXPECT_FALSE(HasAllSplitFiles(data, 0));  // number 2 missing
    WriteBytes(dir.File(L"a_T2.QZW"), "x");
    EXPECT_TRUE(HasAllSplitFiles(data, 0));
    EXPECT_FALSE(HasAllTaggedSplitFiles(data));
    for (const wchar_t* n : {L"a_QZV_T1.QZW", L"a_QZV_T2.QZW", L"a_QZV_T3.QZW"}) WriteBytes(dir.File(n), "x");
    EXPECT_TRUE(HasAllTaggedSplitFiles(data));
    EXPECT_EQ(DeleteTempQzwFiles(data), 1);
    for (const wchar_t* n : {L"a.QZV", L"a_T1.QZW", L"a_T2.QZW", L"a_T3.QZW"})
        EXPECT_FALSE(kx::Exists(dir.File(n))) << n;
    EXPECT_TRUE(kx::Exists(dir.File(L"a_QZV_T1.QZW")));
}

// A folder browser opens on the field's folder, or on the nearest folder of it that exists.
TEST(FileIo, TheBrowsersStartFolderIsTheFieldsFolderOrItsNearestExistingParent) {
    TempFolder dir;
    const auto program = [](std::wstring path) {
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        return path;
    };
    const std::wstring records = dir.File(L"Records");
    kx::CreateFolders(records);
    WriteBytes(dir.File(L"Records\\run.QZV"), "x");
    std::wstring slashed = records;
    for (wchar_t& c : slashed)
        if (c == L'\\') c = L'/';
    struct Case {
        std::wstring field;
        std::wstring opened;
    };
    const Case cases[] = {
        {records, records},
        {records + L"\\not made\\yet", records},  // a folder the program makes later
        {records + L"\\run.QZV", records},        // a file: its folder
        {slashed, records},
        {L" \"" + records + L"\\\" ", records + L"\\"},  // quoted, with its separator
        {L"", L""},
        {L"\\kx-nowhere-at-all\\deeper", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowseStartFolder(c.field), program(c.opened)) << c.field.size();
}

}  // namespace
}  // namespace kx::test
