// Tessaview.exe as an operator meets a broken link: a LAN logger records from the measurement
// screen's Start, its link breaks for a few seconds and comes back, the program connects again by
// itself and the recording goes on; after the Stop the file holds every record the logger had.
// The program's folders in this prefix's documents folder are moved aside for the test.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "connections/SlaveTable.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tests/UdpSearchResponder.h"
#include "core/records/DataColumn.h"
#include "core/util/ProgramFolders.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path ProgramFolder() {
    wchar_t documents[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
    return std::filesystem::path(documents) / L"Veltrano" / L"Tessaview";
}

// The program's folders, empty for the test and as they were after it.
class FolderAside {
public:
    FolderAside() : m_folder(ProgramFolder()), m_aside(m_folder) {
        m_aside += L".kxdrop-" + std::to_wstring(::GetCurrentProcessId());
        std::error_code error;
        if (std::filesystem::exists(m_folder, error)) std::filesystem::rename(m_folder, m_aside, error);
        std::filesystem::create_directories(m_folder / L"Ini", error);
    }
    ~FolderAside() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        if (std::filesystem::exists(m_aside, error)) std::filesystem::rename(m_aside, m_folder, error);
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_aside;
};

struct Search {
    DWORD pid;
    bool box;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<Search*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid) return TRUE;
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    const bool box = std::wstring(kind) == L"#32770" && ::IsWindowVisible(w);
    if (s->box ? !box : ::GetPropW(w, L"Tessaview") == nullptr) return TRUE;
    s->found = w;
    return FALSE;
}

// Tessaview.exe in a process of its own (ended at the scope's end if still running).
class Program {
public:
    ~Program() {
        if (!m_process.hProcess) return;
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_process.hProcess, 99);
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    bool Start() {
        ::SetEnvironmentVariableW(L"KX_LANGUAGE_CHOSEN", L"2");
        std::wstring line = L"\"" + std::wstring(TESSAVIEW_EXE) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        return ::CreateProcessW(nullptr,
                                line.data(),
                                nullptr,
                                nullptr,
                                FALSE,
                                0,
                                nullptr,
                                nullptr,
                                &startup,
                                &m_process) != FALSE;
    }
    HWND Find(bool box) const {
        Search search{m_process.dwProcessId, box, nullptr};
        ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    HWND WaitMain() const {
        HWND window = nullptr;
        kx::test::WaitFor(
            [&] {
                window = Find(false);
                return window != nullptr && ::IsWindowVisible(window);
            },
            90s);
        return window;
    }
    // Closes whatever box is up (reports of the search, questions before a start).
    void AnswerBoxes() const {
        if (const HWND box = Find(true)) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    // The close the user makes; the exit code (99 when the program did not end).
    DWORD Close(HWND window) const {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        DWORD code = 99;
        if (::WaitForSingleObject(m_process.hProcess, 90000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION m_process{};
};

COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return c;
}

// The skin's menu rows (dark blue-grey).
bool MenuRow(COLORREF c) {
    return std::abs(GetRValue(c) - 36) <= 40 && std::abs(GetGValue(c) - 44) <= 40 &&
           std::abs(GetBValue(c) - 60) <= 40;
}

void Click(HWND view, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    ::PostMessageW(view, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(view, WM_LBUTTONUP, 0, at);
}

// Lines the logger received from `from` on: whether one begins with any of `lines`, and the text.
bool Got(kx::test::CLoggerSim& logger, std::initializer_list<const char*> lines, size_t from) {
    const std::vector<std::string> received = logger.Script().Received();
    for (size_t i = from; i < received.size(); ++i)
        for (const char* line : lines)
            if (received[i].rfind(line, 0) == 0) return true;
    return false;
}
std::string Since(kx::test::CLoggerSim& logger, size_t from) {
    const std::vector<std::string> received = logger.Script().Received();
    std::string text;
    for (size_t i = from; i < received.size() && text.size() < 3000; ++i) text += received[i] + " | ";
    return text;
}

std::vector<std::filesystem::path> Recordings() {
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

// Channels 1, 2 and 5 of the logger measure.
void MeasureSomeChannels(kx::test::CSimLogger& logger) {
    for (const char* channel : {"1", "2", "5"})
        logger.SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
}

// The live column list the program builds for the logger as it is now: a logger of the model
// that took every setting the program wrote to the simulated one, read as the program reads it.
// The logger streams its records in that layout.
bool RecordLayout(kx::test::CLoggerSim& logger, std::vector<stDataColumn>& columns, int& recordBytes) {
    constexpr uint32_t kAddress = 0x0A000078;
    kx::test::TableRig rig;
    kx::test::CSimLogger& copy = *rig.bus.AddTcp(kAddress, kx::test::SimModel::Kelmar).Logger();
    MeasureSomeChannels(copy);
    for (const std::string& line : logger.Script().Received())
        if (line.find('?') == std::string::npos && line.rfind(":MEAS", 0) != 0 && line.rfind(":SYNC", 0) != 0)
            copy.Answer(line);
    CSlaveTable* window = kx::test::OpenLanSlot(rig, 0, kAddress, kx::kModelKelmar);
    // Every setting read, as the first read of a connection does.
    if (!window || !window->GetSlaveCommand() || window->GetSlaveCommand()->GetAllSettings(0, 0) != 1)
        return false;
    CSettingParam* live = window->GetSettingParam();
    if (live == nullptr || live->BuildDataOrder(nullptr) != 1) return false;
    const stDeviceSetting& r = *live->GetRecord();
    columns.assign(r.dataOrder.begin(), r.dataOrder.begin() + r.dataOrderEnd);
    recordBytes = r.recordBytes;
    return recordBytes > 0;
}

// The logger measuring: records n, n+1, ... (the values the read-back expects) come into its
// stream, 20 every 50 ms, until Stop().
class Measuring {
public:
    Measuring(kx::test::CLoggerSim& logger, std::vector<stDataColumn> columns, int recordBytes)
        : m_thread([this, &logger, columns, recordBytes] {
              while (!m_stop.load()) {
                  std::string block;
                  for (int64_t n = m_made; n < m_made + 20; ++n) {
                      std::string record;
                      for (const stDataColumn& c : columns) {
                          const auto v = static_cast<uint32_t>(kx::test::SentValue(c, n));
                          for (int b = c.width - 1; b >= 0; --b)
                              record += static_cast<char>((v >> (8 * b)) & 0xFF);
                      }
                      record.resize(static_cast<size_t>(recordBytes), '\0');
                      block += record;
                  }
                  logger.Logger()->QueueRecords(block, 20);
                  m_made += 20;
                  std::this_thread::sleep_for(50ms);
              }
          }) {}
    ~Measuring() { Stop(); }
    int64_t Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_made.load();
    }
    int64_t Made() const { return m_made.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_made{0};
    std::thread m_thread;
};

// This process's services (the data-file readers), with their folders in a temp folder.
class Services {
public:
    Services() : m_folder("kx-drop-readback") {
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, m_folder.Path().wstring());
        m_startup = std::make_unique<kx::ProgramStartup>();
    }
    ~Services() {
        m_startup.reset();
        kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    }

private:
    kx::test::UniqueTempFolder m_folder;
    std::unique_ptr<kx::ProgramStartup> m_startup;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(LinkDropScenario, ARecordingLoggerWhoseLinkBreaksAndComesBackIsRecordedWithoutAGap) {
    const auto began = std::chrono::steady_clock::now();
    FolderAside folders;
    {
        // A first run writes the settings.
        Program first;
        ASSERT_TRUE(first.Start());
        const HWND shown = first.WaitMain();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(first.Close(shown), 0u);
    }
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-DROP", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
    Program program;
    const bool started = program.Start();
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = program.WaitMain();
    ASSERT_NE(window, nullptr);
    const HWND view = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(view, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    RECT client{};
    ::GetClientRect(view, &client);
    const int panelY = client.bottom - 48;
    const auto clickPanel = [&](int n) { Click(view, 8 + 88 * n + 40, panelY); };

    // The connection screen's first logger button once the search answer is drawn on it; a click
    // that came before the button could take it is made again while no link came.
    constexpr int kButtonX = 48, kButtonY = 152;
    const COLORREF bare = ScreenPixel(origin.x + kButtonX, origin.y + kButtonY);
    if (!kx::test::WaitFor([&] { return responder.Requests() > 0; }, 20s)) clickPanel(2);
    ASSERT_TRUE(kx::test::WaitFor([&] { return responder.Requests() > 0; }, 120s));
    kx::test::WaitFor([&] { return ScreenPixel(origin.x + kButtonX, origin.y + kButtonY) != bare; }, 60s);
    auto clicked = std::chrono::steady_clock::now();
    Click(view, kButtonX, kButtonY);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            program.AnswerBoxes();
            if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                clicked = std::chrono::steady_clock::now();
                Click(view, kButtonX, kButtonY);
            }
            return Got(logger, {":MEAS:OUTP:ACK?"}, 0);
        },
        120s))
        << Since(logger, 0);

    // The measurement screen (button 1); its Setting menu (button 2) shows the logger's tab is
    // there; closed again by a right click, the panel's Start records.
    const int settingX = 8 + 88 * 2 + 40;
    const auto settingShown = [&] {
        return MenuRow(ScreenPixel(origin.x + settingX + 36, origin.y + panelY + 10));
    };
    clickPanel(1);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            program.AnswerBoxes();
            if (!settingShown()) clickPanel(2);
            return kx::test::WaitFor(settingShown, 3s);
        },
        60s));
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(settingX, panelY - 300));
    ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(settingX, panelY - 300));
    ASSERT_TRUE(kx::test::WaitFor([&] { return !settingShown(); }, 30s));
    const size_t before = logger.Script().Received().size();
    Click(view, 624 + 40, panelY);
    std::filesystem::path file;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            program.AnswerBoxes();
            const auto files = Recordings();
            if (!files.empty()) file = files.front();
            std::error_code error;
            return Got(logger, {":SYNC:READY?"}, before) && !files.empty() &&
                   std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s))
        << Since(logger, before);
    const auto recording = std::chrono::steady_clock::now();
    // This process's data-file readers.
    const Services services;
    std::vector<stDataColumn> columns;
    int recordBytes = 0;
    ASSERT_TRUE(RecordLayout(logger, columns, recordBytes));

    // The logger measures; the program takes its records.
    Measuring measuring(logger, columns, recordBytes);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= 200; }, 60s));
    // The link breaks after a whole exchange (no block on the way) and stays down for 4 s.
    const int connections = logger.Connections();
    logger.CutAfter(":MEAS:OUTP:STAT?", 4000);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Refused() > 0; }, 60s)) << "no attempt while cut";
    const auto cut = std::chrono::steady_clock::now();
    const int32_t atCut = logger.Logger()->StreamHandle();
    // The program connects again by itself and goes on taking the records the logger kept meanwhile.
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Connections() > connections; }, 60s))
        << Since(logger, before);
    const auto back = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= atCut + 200; }, 60s));
    std::printf("link back %.1f s after the first connection turned away (%d turned away)\n",
                std::chrono::duration<double>(back - cut).count(),
                logger.Refused());
    // The logger stops measuring; once the program has taken everything, the user stops the recording.
    const int64_t made = measuring.Stop();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() == made; }, 60s))
        << logger.Logger()->StreamHandle() << " of " << made;
    EXPECT_FALSE(Got(logger, {":MEAS:STOP", ":SYNC:STOP"}, before)) << "the recording ended by itself";
    const size_t running = logger.Script().Received().size();
    Click(view, 624 + 40, panelY);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            program.AnswerBoxes();
            return Got(logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
        },
        60s))
        << Since(logger, running);
    std::printf("recorded %lld records over %.1f s\n", static_cast<long long>(made), Since(recording));
    EXPECT_EQ(program.Close(window), 0u);
    // Every record the logger sent, in order from the first, each once; the header counts them.
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, made));
    std::printf("scenario wall time %.1f s\n", Since(began));
}
