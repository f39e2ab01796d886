// Tessaview.exe as an operator meets it on the next day: a LAN logger recorded from the measurement
// screen's Start, the program closed, started again, the same logger connected again and recorded
// again; the second file holds every record too. The program's folders in this prefix's documents
// folder are moved aside for the test.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

// One run of the program up to a closed recording: connected by its button, the panel's Start, the
// logger's records taken, the panel's Stop, the program closed. The file it wrote (none: empty).
std::filesystem::path RecordOnce(kx::test::CLoggerSim& logger, const std::filesystem::path& earlier,
                                 stRecordLayout& layout, int64_t& made) {
    std::filesystem::path file;
    CSearchedLoggerSession session(logger, "KX-AGAIN");
    session.StartAndShowMeasurementScreen();
    if (::testing::Test::HasFatalFailure()) return {};
    CProgram& program = session.program;
    const size_t before = logger.Script().Received().size();
    Click(session.view, 624 + 40, session.panelY);
    const bool began = kx::test::WaitFor(
        [&] {
            AnswerBox(program);
            // The recording's own file: the first one that was not there before.
            file.clear();
            for (const std::filesystem::path& f : RecordingFiles())
                if (f != earlier && file.empty()) file = f;
            std::error_code error;
            return LoggerGot(logger, {":SYNC:READY?"}, before) && !file.empty() &&
                   std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s);
    EXPECT_TRUE(began) << "no recording: " << LinesFrom(logger, before);
    if (began) {
        if (layout.recordBytes == 0) {
            EXPECT_TRUE(ReadRecordLayout(logger, layout));
        }
        CMeasuring measuring(logger, layout, 600);
        EXPECT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() >= 600; }, 60s))
            << logger.Logger()->StreamHandle() << " of 600 taken";
        made = measuring.Stop();
        const size_t running = logger.Script().Received().size();
        Click(session.view, 624 + 40, session.panelY);
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                AnswerBox(program);
                return LoggerGot(logger, {":SYNC:STOP", ":MEAS:STOP"}, running);
            },
            60s))
            << LinesFrom(logger, running);
    }
    DWORD code = 99;
    CloseAndWait(program, session.window, code);
    EXPECT_EQ(code, 0u);
    return began ? file : std::filesystem::path();
}

}  // namespace

TEST(RestartRecordingScenario, ALoggerRecordedBeforeARestartRecordsAgainAfterIt) {
    CProgramFolderScope folders(L"kxagain");
    // A first run writes the settings.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    MeasureSomeChannels(*logger.Logger());
    // This process's data-file readers.
    const ServicesScope services;
    stRecordLayout layout;
    int64_t made = 0;
    const std::filesystem::path first = RecordOnce(logger, {}, layout, made);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(kx::test::ReadBackAsSent(first, made));

    // The next day: the program starts again and the same logger connects; its saved entry is known.
    logger.Script().ClearReceived();
    int64_t again = 0;
    const std::filesystem::path second = RecordOnce(logger, first, layout, again);
    ASSERT_FALSE(second.empty()) << "the logger of the saved entry did not record";
    EXPECT_NE(second, first);
    EXPECT_TRUE(kx::test::ReadBackAsSent(second, again));
    std::printf("recorded %lld records, then %lld after the restart\n",
                static_cast<long long>(made),
                static_cast<long long>(again));
}
