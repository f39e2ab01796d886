#include "core/util/ProgramFolders.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"

namespace kx::test {
namespace {

TEST(ProgramFolders, FolderTreeUnderTheDocumentsFolder) {
    SetSpecialFolderOverride(kCsidlPersonal, L"D:\\Docs");
    EXPECT_EQ(GetLoggerRootFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\");
    EXPECT_EQ(GetIniFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Ini\\");
    EXPECT_EQ(GetLogFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Log\\");
    EXPECT_EQ(GetTempFolderPath(), L"D:\\Docs\\Veltrano\\Tessaview\\Temp\\");
    EXPECT_EQ(GetTempFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Data\\Tmp\\");
    EXPECT_EQ(GetCompFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Data\\Comp\\");
    EXPECT_EQ(GetImageFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Data\\Image");
    // A documents folder given with its separator gets no second one.
    for (const wchar_t* given : {L"D:\\Docs\\", L"D:\\Docs/"}) {
        SetSpecialFolderOverride(kCsidlPersonal, given);
        EXPECT_EQ(GetDataFolder(), L"D:\\Docs\\Veltrano\\Tessaview\\Data\\") << given;
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    const std::wstring res = GetResFolder();
    EXPECT_EQ(res, GetProgramFolderText() + L"Res\\");
}

TEST(ProgramFolders, ExtensionsAndKinds) {
    EXPECT_EQ(FileKindOfPath(L"x.qzv.txt"), 1);
    EXPECT_EQ(FileKindOfPath(L"x.cnd"), 4);
    EXPECT_EQ(FileKindOfPath(L"x.txt"), 0);
    EXPECT_EQ(FindDataExtension(L"x.Qzv"), 1);
    EXPECT_EQ(FindDataExtension(L"ab.QZW"), 2);
    EXPECT_EQ(FindDataExtension(L"abc"), -1);
    EXPECT_EQ(FindDataExtension(L"a.QZV.b"), 1);
    EXPECT_EQ(DefaultDataFileName(4), L"");
    EXPECT_EQ(DefaultDataFileName(7), L"DEFAULT.DSA");
    std::wstring t = L"a";
    ExtensionForKind(t, 5);
    EXPECT_EQ(t, L"a.QZV");
    std::wstring p = L"x.CSV";
    ExtensionForKind2(p, 4);
    EXPECT_EQ(p, L"x.QZV");
    EXPECT_EQ(GetDataExtensionTail(L"D:\\a.QZV"), L".QZV");
    EXPECT_EQ(DataFileKind(L""), 0);
    EXPECT_EQ(DataFileKind(L"abc"), 1);
}

TEST(ProgramFolders, PathTextOperations) {
    std::wstring p = L"D:\\a\\";
    EXPECT_EQ(RemoveFileName(p), 2);
    EXPECT_EQ(p, L"D:\\");
    p = L"D:\\";
    EXPECT_EQ(RemoveFileName(p), -1);
    EXPECT_EQ(p, L"D:\\");
    p = L"abcd";
    EXPECT_EQ(RemoveFileName(p), -1);
    EXPECT_EQ(p, L"");
    EXPECT_EQ(MakeFolderName(L"D:\\a\\b\\"), L"b");
    EXPECT_EQ(MakeFolderName(L"D:\\a\\b.QZV"), L"b.QZV");
    EXPECT_EQ(GetFileNamePart(L"D:\\a\\b.QZV"), L"b.QZV");
    EXPECT_EQ(GetFolderPart(L"D:\\a\\b.QZV"), L"D:\\a\\");
    EXPECT_EQ(GetFolderPart(L"b.QZV"), L"");
    std::wstring f = L"D:\\x";
    AppendPath(f, L"y");
    EXPECT_EQ(f, L"D:\\x\\y");
    EXPECT_EQ(MakeRamPath(-1), L"\\RAM\\InternalRAM");
    EXPECT_EQ(MakeRamPath(0), L"\\RAM\\InternalRAM_0");
    EXPECT_TRUE(FindRamPath(L"x\\RAM\\InternalRAM_3"));
    EXPECT_FALSE(FindRamPath(L"x\\RAM"));
    std::wstring r = L"a.b\\c";
    EXPECT_EQ(MakeReplayFileName(r, 0), 1);
    EXPECT_EQ(r, L"a_REP1.b\\c");
    EXPECT_EQ(ResolveModulePathFrom(L"D:\\P\\Q\\R", L"../../Res/x.txt"), L"D:\\P\\Res/x.txt");
    EXPECT_EQ(ResolveModulePathFrom(L"D:\\P", L"Res\\LanguageTable.txt"), L"D:\\P\\Res\\LanguageTable.txt");
    const std::wstring path = L"C:\\Data\\run 1\\a.QZV";
    EXPECT_EQ(EscapePathText(path), L"C@;@@Data@@run 1@@a.QZV");
    EXPECT_EQ(UnescapePathText(EscapePathText(path)), path);
    // Any path without "@" comes back, ";" and ":" next to a "\" too.
    for (const std::wstring odd : {L"D:\\a\\;b", L"\\;:\\", L";;\\\\::", L"a;b:c", L""})
        EXPECT_EQ(UnescapePathText(EscapePathText(odd)), odd);
    std::wstring split = L"D:\\r\\a.QZV", name;
    SplitDataFilePath(split, name, 1, 1);
    EXPECT_EQ(split, L"D:\\r\\");
    EXPECT_EQ(name, L"a.QZV");
    std::wstring join = L"D:\\r";
    std::wstring empty;
    SplitDataFilePath(join, empty, 2, 2);
    EXPECT_EQ(join, L"D:\\r\\DEFAULT.CSV");
    EXPECT_EQ(SplitDataFilePath(join, empty, 9, 2), 0);
}

TEST(ProgramFolders, CompanionFileNames) {
    SetSpecialFolderOverride(kCsidlPersonal, L"D:\\Docs");
    std::wstring a = L"D:\\r\\a.QZV";
    EXPECT_EQ(MakeTempQzwName(a, 2, 0, 0), 1);
    EXPECT_EQ(a, L"D:\\r\\a_T2.QZW");
    a = L"D:\\r\\a.QZV";
    MakeTempQzwName(a, 2, 0, 1);
    EXPECT_EQ(a, L"D:\\r\\a_QZV_T2.QZW");
    a = L"D:\\r\\a.QZVX";
    EXPECT_EQ(MakeTempQzwName(a, 2, 0, 0), 0);
    a = L"D:\\r\\a.QZV";
    EXPECT_EQ(MakeTempQzwName(a, 0, 0, 0), 0);
    EXPECT_EQ(a, L"D:\\r\\a.QZV");
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

TEST(ProgramFolders, NamesFollowTheGivenDateOrder) {
    const stSystemTime t{2024, 2, 0, 3, 4, 5, 6, 0};
    EXPECT_EQ(MakeDatedFileName(1, t, DateOrder::Mdy), L"020324-040506.QZV");
    EXPECT_EQ(MakeDatedFileName(3, t, DateOrder::Mdy), L"020324-040506.QZN");
    EXPECT_EQ(MakeDatedFileName(1, t, DateOrder::Ymd), L"240203-040506.QZV");
    EXPECT_EQ(MakeDatedFileName(1, t, DateOrder::Dmy), L"030224-040506.QZV");
    EXPECT_EQ(MakeArchiveName(t, DateOrder::Dmy), L"030224-040506.ACND");
    EXPECT_EQ(FormatShortDateParts(t, DateOrder::Ymd), L"240203");
    EXPECT_EQ(MakeUnitFilePrefix(L"pre", t, 2, DateOrder::Mdy), L"preNo3_02-03-2024_04-05-06");
    EXPECT_EQ(MakeUnitFilePrefix(L"pre", t, -1, DateOrder::Mdy), L"pre02-03-2024_04-05-06");
    EXPECT_EQ(AppendDateStamp(L"x", t, DateOrder::Ymd), L"x2024-02-03_04-05-06");
}

TEST(ProgramFolders, AutomaticNamesUseTheDateFolderAndTheTableToken) {
    const stSystemTime t{2024, 2, 0, 3, 4, 5, 6, 0};
    std::wstring folder = L"D:\\rec";
    ASSERT_EQ(MakeAutoDataFileName(folder, 3, 2, L"pre", t, DateOrder::Mdy), 1);
    EXPECT_EQ(folder, L"D:\\rec\\02-03-2024\\preNo3_02-03-2024_04-05-06.QZN");
    folder = L"D:\\rec\\";
    MakeAutoDataFileName(folder, 1, -1, L"", t, DateOrder::Dmy);
    EXPECT_EQ(folder, L"D:\\rec\\03-02-2024\\03-02-2024_04-05-06.QZV");
}

TEST(ProgramFolders, CopyNamesAreReservedOnceEach) {
    TempFolder dir;
    WriteBytes(dir.File(L"a.QZV"), "x");
    std::wstring p = dir.File(L"a.QZV");
    ASSERT_EQ(MakeCopyFileName(p), 1);
    EXPECT_EQ(p, dir.File(L"a_CP1.QZV"));
    EXPECT_TRUE(kx::Exists(p));
    p = dir.File(L"a.QZV");
    MakeCopyFileName(p);
    EXPECT_EQ(p, dir.File(L"a_CP2.QZV"));

    WriteBytes(dir.File(L"b_REP1.QZV"), "x");
    p = dir.File(L"b_REP1.QZV");
    MakeCopyFileName(p);
    EXPECT_EQ(p, dir.File(L"b_CP1_REP1.QZV"));

    WriteBytes(dir.File(L"c_CP3.QZV"), "x");
    p = dir.File(L"c_CP3.QZV");
    MakeCopyFileName(p);
    EXPECT_EQ(p, dir.File(L"c_CP4.QZV"));

    std::wstring folder = dir.Path();
    folder.pop_back();
    EXPECT_EQ(MakeCopyFileName(folder), 0);
    p = dir.File(L"d_CP1");
    EXPECT_EQ(MakeCopyFileName(p), 0);

    // A name that cannot be created is a failure, not a reservation.
    p = dir.File(L"missing\\e.QZV");
    EXPECT_EQ(MakeCopyFileName(p), 0);
    EXPECT_EQ(p, dir.File(L"missing\\e.QZV"));

    // Concurrent callers never get the same name.
    WriteBytes(dir.File(L"m.QZV"), "x");
    std::vector<std::wstring> got(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i) {
        threads.emplace_back([&, i] {
            std::wstring q = dir.File(L"m.QZV");
            if (MakeCopyFileName(q)) got[i] = q;
        });
    }
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FALSE(got[i].empty());
        for (std::size_t j = i + 1; j < got.size(); ++j) EXPECT_NE(got[i], got[j]);
    }
}

TEST(ProgramFolders, CreateFolderPathCutsAFileName) {
    TempFolder dir;
    CreateFolderPath(dir.File(L"x\\y.QZV"));
    EXPECT_TRUE(kx::IsDirectory(dir.File(L"x")));
    EXPECT_FALSE(kx::Exists(dir.File(L"x\\y.QZV")));
    CreateFolderPath(dir.File(L"x\\y.data"));
    EXPECT_TRUE(kx::IsDirectory(dir.File(L"x\\y.data")));
}

TEST(ProgramFolders, SafeFileNames) {
    EXPECT_TRUE(IsSafeFileName(L"Tessaview-UsbNo0-IPAdd(192.168.0.5)-Port8023-MaxCh30-Hovra"));
    for (const wchar_t* bad : {L"", L".", L"..", L"..\\x", L"a/b", L"C:x", L"a\nb"})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
}

}  // namespace
}  // namespace kx::test
