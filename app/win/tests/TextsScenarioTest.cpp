// Tessaview.exe in English and in Japanese as an operator meets it: the connection screen, the
// language dialog opened from the Option menu, and message boxes of texts the screens show. What
// the program shows is read back (control texts) and must be a real text: no "#id" of a text
// without an entry, no "Error Code=" of an id outside the table; in Japanese, Japanese. The faces
// the skin draws with have the glyphs of both languages in this prefix, and the caption buttons'
// symbol face is there.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramScreen.h"
#include "platform/AppMessages.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

// A text id's placeholder ("#963") or the look-up's error for an id outside the table.
bool IsPlaceholder(const std::wstring& text) {
    if (text.find(L"Error Code=") != std::wstring::npos) return true;
    for (size_t at = text.find(L'#'); at != std::wstring::npos; at = text.find(L'#', at + 1))
        if (at + 1 < text.size() && iswdigit(text[at + 1])) return true;
    return false;
}

bool HasJapanese(const std::wstring& text) {
    for (wchar_t c : text)
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
    return false;
}

// Every control text of a dialog, its caption first.
BOOL CALLBACK AppendChild(HWND w, LPARAM l) {
    auto* texts = reinterpret_cast<std::vector<std::wstring>*>(l);
    texts->push_back(WindowText(w));
    return TRUE;
}
std::vector<std::wstring> DialogTexts(HWND dialog) {
    std::vector<std::wstring> texts{WindowText(dialog)};
    ::EnumChildWindows(dialog, &AppendChild, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// With KX_TEXTS_HOLD_MS set, each screen stays that long, for a person taking screenshots.
void HoldForViewer() {
    char ms[16] = {};
    if (::GetEnvironmentVariableA("KX_TEXTS_HOLD_MS", ms, sizeof ms) > 0) ::Sleep(std::atoi(ms));
}

// Texts the screens show, by id: a question, dialog captions, column headers, labels, buttons, help
// lines; japanese: the Japanese text has Japanese words (not a code such as "CH").
struct ShownText {
    int id;
    bool japanese;
};
constexpr ShownText kShownTexts[] = {
    {963, true}, {1166, true}, {1167, true}, {242, true},  {240, true},  {402, true},  {424, true},
    {425, true}, {527, true},  {583, true},  {260, false}, {263, true},  {264, true},  {278, true},
    {587, true}, {214, true},  {215, true},  {351, true},  {375, true},  {1673, true}, {586, true},
    {294, true}, {300, true},  {303, true},  {305, true},  {1875, true}, {2046, true}, {252, true},
    {253, true}, {1503, true}, {1441, true}, {317, true},  {45, true},   {1318, true},
};

struct Language {
    int code;
    const char* name;
    const wchar_t* dialogCaption;
};

// The program in one language: its screen, the language dialog and the boxes, read back.
void CheckProgramTexts(const Language& language) {
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND window = WaitMainWindow(program);
    ASSERT_NE(window, nullptr);
    const Screen screen(window);
    ASSERT_NE(screen.view, nullptr);

    Seen seen;
    const HWND dialog = OpenLanguageDialog(
        screen, [&] { return program.MessageBoxWindow(); }, seen);
    ASSERT_NE(dialog, nullptr) << language.name << ": no language dialog";
    HoldForViewer();
    EXPECT_EQ(seen.caption, language.dialogCaption);
    // Each language by its own name, in both languages.
    EXPECT_EQ(WindowText(::GetDlgItem(dialog, kJapaneseButton)), L"\u65E5\u672C\u8A9E");
    EXPECT_EQ(WindowText(::GetDlgItem(dialog, kEnglishButton)), L"English");
    for (const std::wstring& text : DialogTexts(dialog))
        EXPECT_FALSE(IsPlaceholder(text)) << language.name << ": the language dialog shows " << text.size();
    ClickControl(dialog, IDOK);  // no new choice: the dialog closes
    ASSERT_TRUE(kx::test::WaitFor([&] { return program.MessageBoxWindow() == nullptr; }, 30s));
    Label measure;
    EXPECT_TRUE(SettledLabel([&] { return screen.ButtonLabel(1); }, measure));
    HoldForViewer();

    for (const ShownText& shown : kShownTexts) {
        ::PostMessageW(screen.view, kx::WM_APP_SHOW_TEXT_MESSAGE, static_cast<WPARAM>(shown.id), 0);
        HWND box = nullptr;
        ASSERT_TRUE(kx::test::WaitFor([&] { return (box = program.MessageBoxWindow()) != nullptr; }, 30s))
            << language.name << ": no box for text " << shown.id;
        std::wstring text;
        kx::test::WaitFor([&] { return !(text = StaticTexts(box)).empty(); }, 10s);
        EXPECT_FALSE(text.empty()) << language.name << ": text " << shown.id << " is empty";
        EXPECT_FALSE(IsPlaceholder(text)) << language.name << ": text " << shown.id << " is no text";
        if (language.code == 1 && shown.japanese) {
            EXPECT_TRUE(HasJapanese(text)) << "text " << shown.id << " is not in Japanese";
        }
        if (shown.id == kShownTexts[0].id) HoldForViewer();
        ClickControl(box, IDOK);
        ASSERT_TRUE(kx::test::WaitFor([&] { return !::IsWindow(box); }, 30s));
    }
    if (::GetEnvironmentVariableA("KX_TEXTS_HOLD_MS", nullptr, 0) > 0) {
        // The measurement screen too, for the person taking screenshots.
        Click(screen.view, screen.ButtonX(1), screen.buttonY);
        HoldForViewer();
    }
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
}

// Whether a face as the program asks for it has glyphs for every character of a text.
bool FaceHasGlyphs(const wchar_t* face, const std::wstring& text, std::wstring& chosen) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(lf.lfFaceName, LF_FACESIZE, face, _TRUNCATE);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(dc, font);
    wchar_t name[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, name);
    chosen = name;
    std::vector<WORD> glyphs(text.size());
    const DWORD got = ::GetGlyphIndicesW(
        dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    bool all = got == text.size();
    for (WORD g : glyphs) all = all && g != 0xFFFF;
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return all;
}

}  // namespace

TEST(TextsScenario, TheFacesOfTheSkinAndTheDialogsHaveTheGlyphsOfBothLanguages) {
    // 計測 接続 設定 (panel labels), a Latin text, and the language names of the dialog.
    const std::wstring text =
        L"\u8A08\u6E2C \u63A5\u7D9A \u8A2D\u5B9A Measure \u65E5\u672C\u8A9E \uD55C\uAD6D\uC5B4";
    for (const wchar_t* face : {L"Meiryo UI", L"MS Gothic", L"MS UI Gothic", L"Segoe UI", L"Consolas"}) {
        std::wstring chosen;
        EXPECT_TRUE(FaceHasGlyphs(face, text, chosen)) << "a face asked as " << face << " shows boxes";
        EXPECT_FALSE(chosen.empty());
    }
    // The caption buttons are glyphs of Wine's own symbol face.
    std::wstring chosen;
    EXPECT_TRUE(FaceHasGlyphs(L"Marlett", L"rs01", chosen));
    EXPECT_EQ(chosen, L"Marlett");
}

TEST(TextsScenario, TheScreensDialogsAndBoxesShowRealTextsInEnglishAndInJapanese) {
    CProgramFolderScope folders(L"kxtexts");
    const std::filesystem::path settings = folders.Ini(L"IniFile.cnd");
    // A first run writes the settings file, which keeps the language.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    CheckProgramTexts({2, "english", L"Language"});
    ASSERT_TRUE(SetSavedLanguage(settings, 1));
    CheckProgramTexts({1, "japanese", L"\u8A00\u8A9E"});  // 言語
}
