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
#include "app/win/tests/ProgramDriver.h"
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
using namespace kx::test::program;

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

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(LinkDropScenario, ARecordingLoggerWhoseLinkBreaksAndComesBackIsRecordedWithoutAGap) {
    const auto began = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxdrop");
    {
        // A first run writes the settings.
        CProgram first;
        ASSERT_TRUE(first.Start(L""));
        const HWND shown = WaitMainWindow(first);
        ASSERT_NE(shown, nullptr);
        DWORD code = 99;
        CloseAndWait(first, shown, code);
        EXPECT_EQ(code, 0u);
    }
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    kx::test::CUdpSearchResponder responder(
        {kx::test::MakeSearchReply("Kelmar", "KX-DROP", kx::test::CLoggerSim::kLoopback, 0, 1, 20, 2)});
    const std::wstring target =
        L"127.0.0.1:" + std::to_wstring(responder.Port()) + L":" + std::to_wstring(logger.Port());
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", target.c_str());
    CProgram program;
    const bool started = program.Start(L"");
    ::SetEnvironmentVariableW(L"KX_SEARCH_TARGET", nullptr);
    ASSERT_TRUE(started);
    const HWND window = WaitMainWindow(program);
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
            AnswerBox(program);
            if (logger.Connections() == 0 && std::chrono::steady_clock::now() - clicked > 10s) {
                clicked = std::chrono::steady_clock::now();
                Click(view, kButtonX, kButtonY);
            }
            return LoggerGot(logger, {":MEAS:OUTP:ACK?"}, 0);
        },
        120s))
        << LinesFrom(logger, 0);

    // The measurement screen (button 1); its Setting menu (button 2) shows the logger's tab is
    // there; closed again by a right click, the panel's Start records.
    const int settingX = 8 + 88 * 2 + 40;
    const auto settingShown = [&] {
        return MenuRow(ScreenPixel(origin.x + settingX + 36, origin.y + panelY + 10));
    };
    clickPanel(1);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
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
            AnswerBox(program);
            const auto files = RecordingFiles();
            if (!files.empty()) file = files.front();
            std::error_code error;
            return LoggerGot(logger, {":SYNC:READY?"}, before) && !files.empty() &&
                   std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s))
        << LinesFrom(logger, before);
    const auto recording = std::chrono::steady_clock::now();
    // This process's data-file readers.
    const ServicesScope services;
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
        << LinesFrom(logger, before);
    const auto back = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= atCut + 200; }, 60s));
    std::printf("link back %.1f s after the first connection turned away (%d turned away)\n",
                std::chrono::duration<double>(back - cut).count(),
                logger.Refused());
    // The logger stops measuring; once the program has taken everything, the user stops the recording.
    const int64_t made = measuring.Stop();
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() == made; }, 60s))
        << logger.Logger()->StreamHandle() << " of " << made;
    EXPECT_FALSE(LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, before)) << "the recording ended by itself";
    const size_t running = logger.Script().Received().size();
    Click(view, 624 + 40, panelY);
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            return LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, running);
        },
        60s))
        << LinesFrom(logger, running);
    std::printf("recorded %lld records over %.1f s\n", static_cast<long long>(made), Since(recording));
    DWORD code = 99;
    CloseAndWait(program, window, code);
    EXPECT_EQ(code, 0u);
    // Every record the logger sent, in order from the first, each once; the header counts them.
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, made));
    std::printf("scenario wall time %.1f s\n", Since(began));
}
