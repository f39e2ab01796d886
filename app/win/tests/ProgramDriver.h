// Tessaview.exe driven as a person would, for the whole-program tests: the program's folders set
// aside, the process started and ended, its windows found.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <shlobj.h>
#include <string>
#include <vector>
#include "app/startup/Startup.h"
#include "connections/tests/UdpSearchResponder.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/BuiltFiles.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace kx::test::program {

using namespace std::chrono_literals;

inline std::filesystem::path ProgramFolder() {
    wchar_t documents[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
    return std::filesystem::path(documents) / L"Veltrano" / L"Tessaview";
}

// The program's folders of this prefix, empty for the test and as they were after it.
class CProgramFolderScope {
public:
    explicit CProgramFolderScope(const wchar_t* tag = L"kxtest") : m_folder(ProgramFolder()) {
        m_aside = m_folder;
        m_aside += L"." + std::wstring(tag) + L"-" + std::to_wstring(::GetCurrentProcessId());
        std::error_code error;
        if (std::filesystem::exists(m_folder, error)) std::filesystem::rename(m_folder, m_aside, error);
        std::filesystem::create_directories(m_folder / L"Ini", error);
    }
    ~CProgramFolderScope() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        if (std::filesystem::exists(m_aside, error)) std::filesystem::rename(m_aside, m_folder, error);
    }
    std::filesystem::path Ini(const wchar_t* name) const { return m_folder / L"Ini" / name; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_aside;
};

// A top-level window of process pid: its main window, or a visible box (class #32770).
struct WindowSearch {
    DWORD pid;
    bool box;
    HWND found;
};

inline BOOL CALLBACK MatchProcessWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<WindowSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid) return TRUE;
    if (s->box) {
        wchar_t kind[16] = {};
        ::GetClassNameW(w, kind, 16);
        if (std::wstring(kind) != L"#32770" || !::IsWindowVisible(w)) return TRUE;
    } else if (::GetPropW(w, L"Tessaview") == nullptr) {
        return TRUE;
    }
    s->found = w;
    return FALSE;
}

inline HWND FindWindowOf(DWORD pid, bool box) {
    WindowSearch search{pid, box, nullptr};
    ::EnumWindows(&MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class CProgram {
public:
    ~CProgram() {
        if (m_process.hProcess) {
            if (IsRunning()) ::TerminateProcess(m_process.hProcess, 99);
            ::CloseHandle(m_process.hThread);
            ::CloseHandle(m_process.hProcess);
        }
    }
    bool Start(const std::wstring& arguments) {
        // The tests' runs start with a chosen language (no first-start language page) unless a
        // test clears languageChosen.
        ::SetEnvironmentVariableW(L"KX_LANGUAGE_CHOSEN", languageChosen ? L"2" : nullptr);
        // A test stays on loopback: a run whose test names no search target searches a silent port
        // of its own (not the broadcast address).
        const bool ownSearch = ::GetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr, 0) == 0;
        if (ownSearch) {
            if (!m_search)
                m_search =
                    std::make_unique<kx::test::CUdpSearchResponder>(std::vector<kx::test::SearchReply>{});
            const std::wstring target = L"127.0.0.1:" + std::to_wstring(m_search->Port());
            ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
        }
        std::wstring line = L"\"" + std::wstring(kx::test::TessaviewExe()) + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        m_started = std::chrono::steady_clock::now();
        const bool started =
            ::CreateProcessW(
                nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process) !=
            FALSE;
        if (ownSearch) ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
        return started;
    }
    bool IsRunning() const { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitExit(DWORD ms, DWORD& code) const {
        if (::WaitForSingleObject(m_process.hProcess, ms) != WAIT_OBJECT_0) return false;
        return ::GetExitCodeProcess(m_process.hProcess, &code) != FALSE;
    }
    DWORD Id() const { return m_process.dwProcessId; }
    HANDLE Process() const { return m_process.hProcess; }
    bool languageChosen = true;
    // The program's main window: a top-level window of the process with the property "Tessaview".
    HWND MainWindow() const { return FindWindowOf(Id(), false); }
    // A visible box of the process (class #32770); null when none.
    HWND MessageBoxWindow() const { return FindWindowOf(Id(), true); }
    double SecondsSinceStart() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    }

private:
    std::unique_ptr<kx::test::CUdpSearchResponder> m_search;  // outlives the process (ended first)
    PROCESS_INFORMATION m_process{};
    std::chrono::steady_clock::time_point m_started;
};

// Waits for the visible main window; null when it did not come.
inline HWND WaitMainWindow(const CProgram& program) {
    HWND window = nullptr;
    kx::test::WaitFor(
        [&] {
            window = program.MainWindow();
            return window != nullptr && ::IsWindowVisible(window);
        },
        90s);
    return window;
}

// Closes the program as the user does and waits for its end; the seconds it took.
inline double CloseAndWait(const CProgram& program, HWND window, DWORD& code) {
    const auto start = std::chrono::steady_clock::now();
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitExit(90000, code));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A first start, closed again as the user closes it: it writes the settings (a very first start
// opens no file). Fatal failures end the caller through ASSERT_NO_FATAL_FAILURE.
inline void StartOnceAndClose() {
    CProgram first;
    ASSERT_TRUE(first.Start(L""));
    const HWND shown = WaitMainWindow(first);
    ASSERT_NE(shown, nullptr);
    DWORD code = 99;
    CloseAndWait(first, shown, code);
    EXPECT_EQ(code, 0u);
}

// Sets the setting "Language" of the settings file a first run wrote (1 Japanese, 2 English).
inline bool SetSavedLanguage(const std::filesystem::path& file, int code) {
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string key = "  Language    = ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at + key.size(), end - at - key.size(), std::to_string(code));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Answers a box of the program with OK (a report of the search, a question before a start); a LAN
// dialog (a second click's, once the typed one is sent) is cancelled: its OK would ask for the
// address it shows.
inline void AnswerBox(const CProgram& program) {
    if (const HWND box = program.MessageBoxWindow())
        ::PostMessageW(box, WM_COMMAND, ::GetDlgItem(box, 1436) != nullptr ? IDCANCEL : IDOK, 0);
}

// A click of the pointer at a point of the view.
inline void Click(HWND view, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    ::PostMessageW(view, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
}

// A pixel of the screen.
inline COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return c;
}

// A colour within a tolerance of each component.
inline bool Near(COLORREF c, int r, int g, int b, int tolerance) {
    return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
           std::abs(GetBValue(c) - b) <= tolerance;
}

// Lines the logger received from line `from` on: whether one begins with any of `lines`.
inline bool LoggerGot(kx::test::CLoggerSim& logger, std::initializer_list<const char*> lines,
                      size_t from = 0) {
    const std::vector<std::string> received = logger.Script().Received();
    for (size_t i = from; i < received.size(); ++i)
        for (const char* line : lines)
            if (received[i].rfind(line, 0) == 0) return true;
    return false;
}

// The lines the logger received from line `from` on, for a failure's message.
inline std::string LinesFrom(kx::test::CLoggerSim& logger, size_t from) {
    const std::vector<std::string> received = logger.Script().Received();
    std::string text;
    for (size_t i = from; i < received.size() && text.size() < 3000; ++i) text += received[i] + " | ";
    return text;
}

// The recording files (.QZV) under the program's folders.
inline std::vector<std::filesystem::path> RecordingFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(ProgramFolder(), error);
         !error && it != std::filesystem::recursive_directory_iterator();
         it.increment(error)) {
        std::wstring extension = it->path().extension().wstring();
        for (wchar_t& c : extension) c = static_cast<wchar_t>(::towupper(c));
        if (extension == L".QZV") files.push_back(it->path());
    }
    return files;
}

// This process's services (the readers of data files), with their folders in a temp folder.
class ServicesScope {
public:
    ServicesScope() : m_folder("kx-program-readback") {
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, m_folder.Path().wstring());
        m_startup = std::make_unique<kx::ProgramStartup>();
    }
    ~ServicesScope() {
        m_startup.reset();
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    }

private:
    kx::test::UniqueTempFolder m_folder;
    std::unique_ptr<kx::ProgramStartup> m_startup;
};

// The skin's menu rows (dark blue-grey).
inline bool MenuRow(COLORREF c) {
    return Near(c, 36, 44, 60, 40);
}

// The connection screen's plain background over the middle of the view at `origin` (the
// measurement screen has its waveform areas there).
inline bool ConnectScreenShown(POINT origin) {
    for (const POINT p : {POINT{400, 300}, POINT{600, 450}, POINT{300, 500}})
        if (!Near(ScreenPixel(origin.x + p.x, origin.y + p.y), 41, 49, 57, 6)) return false;
    return true;
}

// The view's client area as the screen shows it (0x00RRGGBB per pixel).
struct ViewPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool Take(HWND view) {
        RECT client{};
        ::GetClientRect(view, &client);
        POINT origin{0, 0};
        ::ClientToScreen(view, &origin);
        width = client.right;
        height = client.bottom;
        if (width <= 0 || height <= 0) return false;
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bool taken = false;
        if (bitmap != nullptr && bits != nullptr) {
            HGDIOBJ old = ::SelectObject(memory, bitmap);
            ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
            ::GdiFlush();
            const auto* p = static_cast<const uint32_t*>(bits);
            pixels.assign(p, p + static_cast<size_t>(width) * static_cast<size_t>(height));
            ::SelectObject(memory, old);
            ::DeleteObject(bitmap);
            taken = true;
        }
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return taken;
    }
    // The picture as a 32-bit bitmap file (a run's screens to look at).
    bool SaveAs(const std::string& path) const {
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        info.biSize = sizeof info;
        info.biWidth = width;
        info.biHeight = -height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size() * 4));
        return static_cast<bool>(out);
    }
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF000000u;
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
               0xFFFFFF;
    }
};

// The visible top-level windows of the process and whether one of them holds a control of that id
// (at any depth: a page may sit in a frame of its own).
struct ControlDialogSearch {
    DWORD pid;
    int controlId;
    HWND found;
    std::vector<HWND> others;  // visible boxes without it
};

inline BOOL CALLBACK MatchControlId(HWND w, LPARAM l) {
    auto* wanted = reinterpret_cast<int*>(l);
    if (::GetDlgCtrlID(w) != *wanted) return TRUE;
    *wanted = -1;
    return FALSE;
}

inline BOOL CALLBACK MatchControlDialog(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<ControlDialogSearch*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid || !::IsWindowVisible(w) || ::GetPropW(w, L"Tessaview") != nullptr) return TRUE;
    int wanted = s->controlId;
    ::EnumChildWindows(w, &MatchControlId, reinterpret_cast<LPARAM>(&wanted));
    if (wanted == -1) {
        s->found = w;
        return FALSE;
    }
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (std::wstring(kind) == L"#32770") s->others.push_back(w);
    return TRUE;
}

// The window holding the control; other boxes of the program (reports of the search) are answered.
inline HWND FindDialogWith(const CProgram& program, int controlId, bool answerOthers = false) {
    ControlDialogSearch search{program.Id(), controlId, nullptr, {}};
    ::EnumWindows(&MatchControlDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr && answerOthers)
        for (HWND box : search.others) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return search.found;
}

// Pixels of the picture near a colour inside a rectangle; the mean column of them (-1 none).
inline int CountNear(const ViewPicture& p, int left, int top, int right, int bottom, uint32_t colour,
                     int tolerance, int* meanX = nullptr) {
    int count = 0;
    int64_t sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t c = p.At(x, y);
            const int dr = static_cast<int>((c >> 16) & 0xFF) - static_cast<int>((colour >> 16) & 0xFF);
            const int dg = static_cast<int>((c >> 8) & 0xFF) - static_cast<int>((colour >> 8) & 0xFF);
            const int db = static_cast<int>(c & 0xFF) - static_cast<int>(colour & 0xFF);
            if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance) {
                ++count;
                sum += x;
            }
        }
    if (meanX) *meanX = count > 0 ? static_cast<int>(sum / count) : -1;
    return count;
}

}  // namespace kx::test::program
