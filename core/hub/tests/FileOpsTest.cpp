#include "core/hub/FileOps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/hub/FileIo.h"
#include "core/hub/tests/TestSupport.h"

namespace {

TEST(FileOps, DeleteFilesLeavesSubFoldersAndCndMatchesAnyCase) {
    hubtest::TempFolder dir;
    hubfs::CreateFolders(dir.File(L"sub"));
    hubtest::WriteBytes(dir.File(L"sub\\keep.txt"), "k");
    hubtest::WriteBytes(dir.File(L"a.cnd"), "a");
    hubtest::WriteBytes(dir.File(L"B.CND"), "b");
    hubtest::WriteBytes(dir.File(L"c.txt"), "c");
    EXPECT_EQ(DeleteCndFiles(dir.Path()), 1);
    EXPECT_FALSE(hubfs::Exists(dir.File(L"a.cnd")));
    EXPECT_FALSE(hubfs::Exists(dir.File(L"B.CND")));
    EXPECT_TRUE(hubfs::Exists(dir.File(L"c.txt")));
    EXPECT_EQ(DeleteCndFiles(dir.Path()), 0);
    EXPECT_EQ(DeleteFilesInFolder(dir.Path()), 1);
    EXPECT_FALSE(hubfs::Exists(dir.File(L"c.txt")));
    EXPECT_TRUE(hubfs::Exists(dir.File(L"sub\\keep.txt")));
    EXPECT_EQ(DeleteFilesInFolder(dir.File(L"none")), 0);
}

TEST(FileOps, DeleteFolderTree) {
    hubtest::TempFolder dir;
    EXPECT_EQ(DeleteFolderTree(dir.File(L"none")), 0);
    hubfs::CreateFolders(dir.File(L"t\\a\\b"));
    hubtest::WriteBytes(dir.File(L"t\\a\\b\\f.txt"), "f");
    hubtest::WriteBytes(dir.File(L"t\\g.txt"), "g");
    EXPECT_NE(DeleteFolderTree(dir.File(L"t\\")), 0);  // trailing backslash
    EXPECT_FALSE(hubfs::Exists(dir.File(L"t")));
    hubfs::CreateFolders(dir.File(L"empty"));
    EXPECT_NE(DeleteFolderTree(dir.File(L"empty")), 0);
}

#ifndef _WIN32
TEST(FileOps, DeleteFolderTreeDoesNotFollowLinks) {
    hubtest::TempFolder dir;
    hubfs::CreateFolders(dir.File(L"outside"));
    hubtest::WriteBytes(dir.File(L"outside\\precious.txt"), "p");
    hubfs::CreateFolders(dir.File(L"tree"));
    std::filesystem::create_directory_symlink(hubfs::ToFsPath(dir.File(L"outside")),
                                              hubfs::ToFsPath(dir.File(L"tree\\link")));
    EXPECT_NE(DeleteFolderTree(dir.File(L"tree")), 0);
    EXPECT_FALSE(hubfs::Exists(dir.File(L"tree")));
    EXPECT_TRUE(hubfs::Exists(dir.File(L"outside\\precious.txt")));
}
#endif

TEST(FileOps, CompanionFiles) {
    hubtest::TempFolder dir;
    const std::wstring data = dir.File(L"a.QZV");
    EXPECT_EQ(DeleteTempQzwFiles(data), 1);  // none exists
    for (const wchar_t* n : {L"a.QZV", L"a_T1.QZW", L"a_T3.QZW"}) hubtest::WriteBytes(dir.File(n), "x");
    EXPECT_EQ(HasAllSplitFiles(data, 0), 0);  // number 2 missing
    hubtest::WriteBytes(dir.File(L"a_T2.QZW"), "x");
    EXPECT_EQ(HasAllSplitFiles(data, 0), 1);
    EXPECT_EQ(HasAllTaggedSplitFiles(data), 0);
    for (const wchar_t* n : {L"a_QZV_T1.QZW", L"a_QZV_T2.QZW", L"a_QZV_T3.QZW"})
        hubtest::WriteBytes(dir.File(n), "x");
    EXPECT_EQ(HasAllTaggedSplitFiles(data), 1);
    EXPECT_EQ(DeleteTempQzwFiles(data), 1);
    for (const wchar_t* n : {L"a.QZV", L"a_T1.QZW", L"a_T2.QZW", L"a_T3.QZW"})
        EXPECT_FALSE(hubfs::Exists(dir.File(n))) << n;
    EXPECT_TRUE(hubfs::Exists(dir.File(L"a_QZV_T1.QZW")));
}

}  // namespace
