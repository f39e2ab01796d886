// Tessaview.exe as an operator meets a broken link: a LAN logger records from the measurement
// screen's Start, its link breaks for a few seconds and comes back, the program connects again by
// itself and the recording goes on; after the Stop the file holds every record the logger had.
// The program's folders in this prefix's documents folder are moved aside for the test.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "connections/tests/UdpSearchResponder.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(LinkDropScenario, ARecordingLoggerWhoseLinkBreaksAndComesBackIsRecordedWithoutAGap) {
    const auto began = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxdrop");
    // A first run writes the settings.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    CSearchedLoggerSession session(logger, "KX-DROP");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    CProgram& program = session.program;
    const HWND window = session.window;
    const HWND view = session.view;
    const int panelY = session.panelY;
    // The panel's Start records.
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
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(logger, layout));

    // The logger measures; the program takes its records.
    CMeasuring measuring(logger, layout);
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
