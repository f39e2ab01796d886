// Tessaview.exe as an operator switches its language: the control panel's Option menu opens the
// language dialog, Japanese is chosen and confirmed, the program starts again by itself and shows
// its panel, menu and dialog texts in Japanese; the same way back to English. What is checked is
// what a person sees: the dialog's and the question's texts, the panel and menu labels on the
// screen, and the settings file that keeps the choice. The program's folders in this prefix's
// documents folder are moved aside for the test.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramScreen.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A program that the previous one started when it restarted: found by its main window, ended at
// the test's end if it still runs.
class CRestartedProgram {
public:
    CRestartedProgram() = default;
    CRestartedProgram(const CRestartedProgram&) = delete;
    CRestartedProgram& operator=(const CRestartedProgram&) = delete;
    ~CRestartedProgram() { Reset(); }
    void Reset() {
        if (m_process) {
            if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) ::TerminateProcess(m_process, 99);
            ::CloseHandle(m_process);
        }
        m_process = nullptr;
        m_id = 0;
    }
    // Waits for a visible main window of a process other than `previous`; false when none came.
    bool Find(DWORD previous) {
        Reset();
        HWND window = nullptr;
        kx::test::WaitFor(
            [&] {
                window = OtherMainWindow(previous);
                return window != nullptr && ::IsWindowVisible(window);
            },
            90s);
        if (window == nullptr) return false;
        ::GetWindowThreadProcessId(window, &m_id);
        m_process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, m_id);
        return m_process != nullptr;
    }
    DWORD Id() const { return m_id; }
    HWND MainWindow() const { return FindWindowOf(m_id, false); }
    HWND Box() const { return FindWindowOf(m_id, true); }
    bool WaitExit(DWORD ms, DWORD& code) const {
        return ::WaitForSingleObject(m_process, ms) == WAIT_OBJECT_0 &&
               ::GetExitCodeProcess(m_process, &code);
    }

private:
    struct Search {
        DWORD previous;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND w, LPARAM l) {
        auto* s = reinterpret_cast<Search*>(l);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(w, &pid);
        if (pid == s->previous || ::GetPropW(w, L"Tessaview") == nullptr) return TRUE;
        s->found = w;
        return FALSE;
    }
    static HWND OtherMainWindow(DWORD previous) {
        Search search{previous, nullptr};
        ::EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// The value of the setting "Language" in the settings file; -1 when there is none.
int SavedLanguage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "  Language    = ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + key.size());
}

// Clicks the language's button and OK, then answers the question with OK; the question's text.
template <class Box>
std::wstring ChooseAndConfirm(HWND dialog, int button, Box box) {
    ClickControl(dialog, button);
    EXPECT_TRUE(kx::test::WaitFor([&] { return ::IsDlgButtonChecked(dialog, button) == BST_CHECKED; }, 10s));
    ClickControl(dialog, IDOK);
    HWND question = nullptr;
    kx::test::WaitFor(
        [&] {
            const HWND b = box();
            if (b != nullptr && b != dialog && ::GetDlgItem(b, kEnglishButton) == nullptr) question = b;
            return question != nullptr;
        },
        30s);
    if (question == nullptr) return std::wstring();
    const std::wstring text = StaticTexts(question);
    ClickControl(question, IDOK);
    return text;
}

}  // namespace

TEST(LanguageScenario, JapaneseIsChosenFromTheOptionMenuShownAfterTheRestartAndEnglishComesBack) {
    const auto began = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxlang");
    const std::filesystem::path settings = folders.Ini(L"IniFile.cnd");
    // A first run writes the settings: the language dialog asks its question only then.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    if (HasFatalFailure()) return;
    ASSERT_EQ(SavedLanguage(settings), 2);

    // English: the panel and the menu in English, the dialog with English checked.
    CProgram program;
    ASSERT_TRUE(program.Start(L""));
    const HWND englishWindow = WaitMainWindow(program);
    ASSERT_NE(englishWindow, nullptr);
    const Screen english(englishWindow);
    ASSERT_NE(english.view, nullptr);
    Seen inEnglish;
    HWND dialog = OpenLanguageDialog(
        english, [&] { return program.MessageBoxWindow(); }, inEnglish);
    ASSERT_NE(dialog, nullptr) << "the Option menu's language entry opened no dialog";
    EXPECT_EQ(inEnglish.caption, L"Language");
    EXPECT_EQ(inEnglish.japaneseButton, L"\u65E5\u672C\u8A9E");  // named in its own language
    EXPECT_EQ(WindowText(::GetDlgItem(dialog, kEnglishButton)), L"English");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, kEnglishButton), static_cast<UINT>(BST_CHECKED));
    const auto chose = std::chrono::steady_clock::now();
    const std::wstring askedInEnglish =
        ChooseAndConfirm(dialog, kJapaneseButton, [&] { return program.MessageBoxWindow(); });
    EXPECT_EQ(askedInEnglish, L"The program restarts to show the chosen language. Continue?");
    // The program ends and starts again by itself.
    DWORD code = 99;
    ASSERT_TRUE(program.WaitExit(90000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(SavedLanguage(settings), 1) << "the choice is kept in the settings file";
    CRestartedProgram japanese;
    ASSERT_TRUE(japanese.Find(program.Id())) << "no program came after the restart";
    std::printf("OK to the restarted window: %.1f s\n", Since(chose));

    // Japanese: the panel's and the menu's labels are drawn otherwise, the dialog is in Japanese
    // with Japanese checked.
    const Screen inJapaneseScreen(japanese.MainWindow());
    ASSERT_NE(inJapaneseScreen.view, nullptr);
    Seen inJapanese;
    dialog = OpenLanguageDialog(
        inJapaneseScreen, [&] { return japanese.Box(); }, inJapanese);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(inJapanese.caption, L"\u8A00\u8A9E");               // 言語
    EXPECT_EQ(inJapanese.japaneseButton, L"\u65E5\u672C\u8A9E");  // 日本語
    EXPECT_EQ(::IsDlgButtonChecked(dialog, kJapaneseButton), static_cast<UINT>(BST_CHECKED));
    EXPECT_NE(inJapanese.measure.pixels, inEnglish.measure.pixels) << "the panel's label is still English";
    EXPECT_NE(inJapanese.language.pixels, inEnglish.language.pixels) << "the menu's row is still English";
    std::printf("ink of the Measure label: English %d, Japanese %d; of the language row: %d, %d\n",
                inEnglish.measure.ink,
                inJapanese.measure.ink,
                inEnglish.language.ink,
                inJapanese.language.ink);
    const std::wstring askedInJapanese =
        ChooseAndConfirm(dialog, kEnglishButton, [&] { return japanese.Box(); });
    EXPECT_EQ(askedInJapanese.rfind(L"\u9078\u629E\u3057\u305F\u8A00\u8A9E", 0), 0u)  // 選択した言語
        << "the question is not in Japanese";
    ASSERT_TRUE(japanese.WaitExit(90000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(SavedLanguage(settings), 2);

    // English again: the same labels as before the switch.
    CRestartedProgram back;
    ASSERT_TRUE(back.Find(japanese.Id()));
    const Screen againScreen(back.MainWindow());
    ASSERT_NE(againScreen.view, nullptr);
    Seen again;
    dialog = OpenLanguageDialog(
        againScreen, [&] { return back.Box(); }, again);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(again.caption, L"Language");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, kEnglishButton), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(again.measure.pixels, inEnglish.measure.pixels) << "the panel's label differs from English";
    EXPECT_EQ(again.language.pixels, inEnglish.language.pixels) << "the menu's row differs from English";
    // OK without a new choice closes the dialog and keeps the program.
    ClickControl(dialog, IDOK);
    EXPECT_TRUE(kx::test::WaitFor([&] { return back.Box() == nullptr; }, 30s));
    const HWND last = back.MainWindow();
    ASSERT_NE(last, nullptr);
    ::PostMessageW(last, WM_CLOSE, 0, 0);
    EXPECT_TRUE(back.WaitExit(90000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(SavedLanguage(settings), 2);
    std::printf("scenario wall time %.1f s\n", Since(began));
}
