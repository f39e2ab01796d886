// Tessaview.exe as an operator meets it after a crash: the program is ended by the system (as the
// task manager's "end task" does) while a LAN logger records into a file of the PC; the file holds
// every block the program wrote until then, its header counts them, and the next start, given the
// file as the shell gives it, replays it. The program's folders in this prefix's documents folder
// are moved aside for the test.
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
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramRecords.h"
#include "app/win/tests/SearchedLoggerSession.h"
#include "connections/tests/UdpSearchResponder.h"
#include "connections/tmpfiles/TimeBase.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/LoggerSim.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The texts of the program's boxes, each answered as the user does (OK).
void AnswerBoxes(const CProgram& program, std::vector<std::wstring>& texts) {
    const HWND box = program.MessageBoxWindow();
    if (box == nullptr) return;
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    if (texts.empty() || texts.back() != text) texts.emplace_back(text);
    AnswerBox(program);
}

std::string Narrow(const std::vector<std::wstring>& texts) {
    std::string out;
    for (const std::wstring& text : texts) {
        for (wchar_t ch : text) out += ch < 0x80 ? static_cast<char>(ch) : '?';
        out += " | ";
    }
    return out;
}

// The settings files' text, all of them.
std::string SettingsText(const CProgramFolderScope& folders) {
    std::string text;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folders.Ini(L"").parent_path(), error);
         !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        if (it->path().extension() != L".cnd") continue;
        std::ifstream in(it->path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

// The size of a recording file's header and of its stored records, as its header gives them.
bool StoredLayout(const std::filesystem::path& path, int64_t& headerBytes, int64_t& recordBytes) {
    CSettingParam* settings = CreateSettingParamFromFile(path.wstring(), 0, nullptr);
    if (settings == nullptr) return false;
    headerBytes = settings->GetRecord()->headerSize;
    recordBytes = settings->GetRecord()->recordBytes;
    CSettingParam::DeleteFactory(settings);
    return headerBytes > 0 && recordBytes > 0;
}

// The records a recording file's header counts; -1 while it does not read.
int64_t HeaderCount(const std::filesystem::path& path) {
    CSettingParam* settings = CreateSettingParamFromFile(path.wstring(), 0, nullptr);
    if (settings == nullptr) return -1;
    const int64_t counts = settings->GetRecord()->counts;
    CSettingParam::DeleteFactory(settings);
    return counts;
}

}  // namespace

TEST(KilledRecordingScenario, TheNextStartReplaysTheFileOfARecordingKilledMidwayUpToItsLastBlock) {
    const auto began = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxkill");
    // A first run writes the settings.
    ASSERT_NO_FATAL_FAILURE(StartOnceAndClose());
    // A logger that leads its own synchronised start: it measures from the program's :SYNC:START.
    kx::test::CLoggerSim logger(kx::test::SimModel::Kelmar);
    logger.Logger()->SetArmOnReady(true);
    logger.Logger()->SetValue(":SYNC:MAS", "YES");
    MeasureSomeChannels(*logger.Logger());
    // Sampling every 100 ms: a block of the file (10 s of records) is 100 records.
    logger.Logger()->SetValue(":DATA:SAMP", "100MS");
    CSearchedLoggerSession session(logger, "KX-KILL");
    ASSERT_NO_FATAL_FAILURE(session.StartAndShowMeasurementScreen());
    CProgram& program = session.program;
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
            return logger.Logger()->IsMeasuring() && !files.empty() &&
                   std::filesystem::file_size(file, error) > 0 && !error;
        },
        60s))
        << LinesFrom(logger, before);

    // The logger measures twenty blocks and a half (a block holds 10 s of records at its sampling
    // interval), faster than it would; the program takes them all and writes the whole blocks.
    const ServicesScope services;
    stRecordLayout layout;
    ASSERT_TRUE(ReadRecordLayout(logger, layout));
    const int64_t interval = kx::SamplingIntervalMicros(layout.samplingIndex);
    ASSERT_EQ(interval, 100000) << "the sampling interval as the logger gives it";
    const int64_t block = std::max<int64_t>(1, 10000000 / interval);
    const int64_t whole = 20 * block;
    const int64_t sent = whole + block / 2;
    // The file's own layout: its header's size and stored record size.
    int64_t headerBytes = 0, storedBytes = 0;
    ASSERT_TRUE(StoredLayout(file, headerBytes, storedBytes));
    CMeasuring measuring(logger, layout, sent);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Logger()->StreamHandle() == sent; }, 120s))
        << logger.Logger()->StreamHandle() << " of " << sent << " taken";
    measuring.Stop();
    // The whole blocks are on the disk once the header counts them (it is patched after each).
    std::error_code error;
    const auto written = [&] {
        const uintmax_t size = std::filesystem::file_size(file, error);
        return !error && size == static_cast<uintmax_t>(headerBytes + whole * storedBytes) &&
               HeaderCount(file) == whole;
    };
    ASSERT_TRUE(kx::test::WaitFor(written, 60s))
        << std::filesystem::file_size(file, error) << " bytes, " << headerBytes << " of them the header's, "
        << HeaderCount(file) << " records counted";
    EXPECT_FALSE(LoggerGot(logger, {":MEAS:STOP", ":SYNC:STOP"}, before)) << "the recording ended by itself";
    EXPECT_TRUE(logger.Logger()->IsMeasuring());

    // The program ends with no clean-up of any kind while the logger measures.
    ASSERT_TRUE(::TerminateProcess(program.Process(), 9));
    DWORD code = 0;
    ASSERT_TRUE(program.WaitExit(30000, code));
    // The file as the kill left it: through its own header, the whole blocks, every record as the
    // logger sent it (the half block was still in the program's memory).
    kx::test::ReadBack killed;
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, whole, &killed));
    std::printf("killed recording: %lld of %lld records in the file (blocks of %lld)\n",
                static_cast<long long>(killed.records),
                static_cast<long long>(sent),
                static_cast<long long>(block));

    // The next start, given the file as the shell gives it, replays it: its window comes, no box
    // reports an error, the file's Y-T window is in the measurement screen, and the settings written
    // at its end keep the file as the recent file and as a saved file unit.
    std::vector<std::wstring> boxes;
    {
        CProgram next;
        ASSERT_TRUE(next.Start(L"\"" + file.wstring() + L"\""));
        // The file opens before the window shows; a box on the way is kept and answered.
        HWND shown = nullptr;
        kx::test::WaitFor(
            [&] {
                AnswerBoxes(next, boxes);
                shown = next.MainWindow();
                return (shown != nullptr && ::IsWindowVisible(shown)) || !next.IsRunning();
            },
            90s);
        ASSERT_TRUE(shown != nullptr && next.IsRunning())
            << "the program ended at the file: " << Narrow(boxes);
        // A box the replay would show a moment later (none comes when the file reads).
        kx::test::WaitFor(
            [&] {
                AnswerBoxes(next, boxes);
                return false;
            },
            3s);
        EXPECT_TRUE(next.IsRunning());
        // The program goes to the measurement screen itself, which shows the file's Y-T window (its
        // dark blue ground; without a file the screen is bare), and a right click on it opens the
        // replay's menu of eight rows.
        const HWND nextView = ::GetWindow(shown, GW_CHILD);
        ASSERT_NE(nextView, nullptr);
        POINT at{0, 0};
        ::ClientToScreen(nextView, &at);
        RECT area{};
        ::GetClientRect(nextView, &area);
        const auto pixel = [&](int x, int y) { return ScreenPixel(at.x + x, at.y + y); };
        constexpr int kWaveX = 450, kWaveY = 300;
        EXPECT_TRUE(kx::test::WaitFor([&] { return Near(pixel(kWaveX, kWaveY), 13, 36, 62, 8); }, 30s))
            << "no Y-T window of the file";
        const int top = std::max(0, std::min<int>(kWaveY, area.bottom - (16 + 24 * 8)));
        const auto row = [&](int n) { return Near(pixel(kWaveX + 36, top + 10 + 24 * n), 33, 41, 57, 4); };
        const auto replayMenu = [&] { return row(0) && row(7) && !row(8); };
        const auto rightClick = [&] {
            ::PostMessageW(nextView, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(kWaveX, kWaveY));
            ::PostMessageW(nextView, WM_RBUTTONUP, 0, MAKELPARAM(kWaveX, kWaveY));
        };
        EXPECT_TRUE(kx::test::WaitFor(
            [&] {
                if (!replayMenu()) rightClick();
                return kx::test::WaitFor(replayMenu, 3s);
            },
            30s));
        rightClick();  // closes it again
        EXPECT_TRUE(kx::test::WaitFor([&] { return !row(0); }, 30s));
        DWORD nextCode = 99;
        CloseAndWait(next, shown, nextCode);
        EXPECT_EQ(nextCode, 0u);
    }
    EXPECT_TRUE(boxes.empty()) << Narrow(boxes);
    const std::string settings = SettingsText(folders);
    const std::string name = file.filename().string();
    size_t count = 0;
    for (size_t at = settings.find(name); at != std::string::npos; at = settings.find(name, at + 1)) ++count;
    EXPECT_GE(count, 2u) << name << ": " << settings.substr(0, 2000);
    // The replay changed nothing in the file.
    EXPECT_TRUE(kx::test::ReadBackAsSent(file, whole));
    std::printf("scenario wall time %.1f s\n", Since(began));
}
