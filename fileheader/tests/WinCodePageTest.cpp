// Double-byte code pages (Windows conversions only): byte counts and fixed fields.
#include <gtest/gtest.h>

#include "fileheader/tests/HeaderFixtures.h"

#ifdef _WIN32

namespace kx::test {
namespace {

TEST(WinCodePage, DoubleByteTextsCountTwoBytesAndFitTheirFields) {
    std::unique_ptr<IAnsiCodec> sjis = CreateCodePageCodec(932);
    ASSERT_NE(sjis, nullptr);
    TempFolder temp;
    ParamPtr s = MakeModelSettings(ModelCases()[3]);
    stMarkSetting marks = s->GetMarkSetting();
    marks.messages[0] = L"\u958b\u59cb";  // two characters, four bytes
    s->SetMarkSetting(marks);
    std::unique_ptr<CFileHeaderEx> h = MakeHeader(s.get());
    h->SetAnsiCodec(sjis.get());
    const std::wstring path = temp.File(L"sjis.qzv");
    ASSERT_TRUE(h->WriteHeader(path, s.get()));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size() % 2048, 0u);
    EXPECT_EQ(FindLine(bytes, "$Common", "  HeaderSiz"),
              "  HeaderSiz   = " + std::to_string(bytes.size()) + "     ");
    const std::string mark = FindLine(bytes, "$Mark", "  UserMark1");
    // 32 characters of which two take two bytes.
    EXPECT_EQ(mark.size(), std::string("  UserMark1  = ").size() + 34);
    EXPECT_EQ(sjis->FromAnsi(mark), L"  UserMark1  = \"\u958b\u59cb\"" + std::wstring(28, L' '));
    // A patch keeps the line's bytes: a longer double-byte text is fitted.
    EXPECT_TRUE(h->PatchUserMarks(path, 0, std::wstring(20, L'\u6e2c')));
    const std::string after = ReadBytes(path);
    EXPECT_EQ(after.size(), bytes.size());
    const std::string patched = FindLine(after, "$Mark", "  UserMark1");
    EXPECT_EQ(patched.size(), mark.size());
    EXPECT_EQ(sjis->FromAnsi(patched), L"  UserMark1  = \"" + std::wstring(16, L'\u6e2c') + L" ");
    EXPECT_EQ(FindLine(after, "$Mark", "  UserMark2"), FindLine(bytes, "$Mark", "  UserMark2"));
}

}  // namespace
}  // namespace kx::test

#endif
