/*
 * Checks the code page conversion, the owning handle and the program folder against the real
 * Windows API.
 */
#include "platform/ProgramFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Handle.h"

#include <windows.h>
#include <gtest/gtest.h>

using namespace kx;

TEST(CodePage, ShiftJisRoundTrip) {
    const std::wstring text = L"\u6E29\u5EA6";  // two kanji
    const std::string sjis = WideToMultiByte(text, 932);
    EXPECT_EQ(sjis, "\x89\xB7\x93\x78");
    EXPECT_EQ(MultiByteToWide(sjis, 932), text);
}

TEST(Handle, ClosesOnceAndMoves) {
    CHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event.IsValid());
    CHandle other(std::move(event));
    // Moving empties the source, so a single owner is left to close the event.
    EXPECT_FALSE(event.IsValid());
    ::SetEvent(other);
    EXPECT_EQ(other.Wait(0), WAIT_OBJECT_0);
    EXPECT_TRUE(other.Close());
    // Closing a handle that is already closed counts as success.
    EXPECT_TRUE(other.Close());
}

TEST(ProgramFolder, EndsWithSeparatorAndHoldsTheProgram) {
    const std::wstring folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    // The trailing separator lets a file name be appended directly, as below.
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_NE(::GetFileAttributesW((folder + L"platform_win_tests.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}
