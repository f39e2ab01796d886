// A recorded file as the operator meets it in Tessaview.exe: opened from the measurement screen's
// Data menu it replays, the right-click menu of its Y-T window brings the whole file into the
// window and calls cursors A and B into it, and the Convert menu's analysis export writes the
// file's channels with the cursor block, read back through the export's reader; its first entry's
// conversion dialog writes the replayed file as CSV, whose records are the file's.
// Its wave menu's "Move to maximum" puts cursor A on the record of the current channel's maximum.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "app/win/tests/ProgramDriver.h"
#include "app/win/tests/ProgramScreen.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "datafiles/DataFileEx.h"
#include "datafiles/convert/DlgConvert.h"
#include "datafiles/convert/RecordLayout.h"
#include "datafiles/export/AnalysisExport.h"
#include "datafiles/win/DataFileDialogResources.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace std::chrono_literals;
using namespace kx::test::program;

constexpr int kRecords = 1200;
constexpr int kTextChecksumCorrect = 1971;  // "The checksum of the file is correct."

// The visible top-level windows of a process: the main window (property "Tessaview"), the system's
// file dialog (its file-name field), the window holding a control id, and the other boxes.
struct ProcessWindows {
    DWORD pid = 0;
    int controlId = 0;
    HWND main = nullptr;
    HWND fileDialog = nullptr;
    HWND withControl = nullptr;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectWindow(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<ProcessWindows*>(l);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    if (pid != s->pid || !::IsWindowVisible(w)) return TRUE;
    if (::GetPropW(w, L"Tessaview") != nullptr) {
        s->main = w;
        return TRUE;
    }
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (s->controlId != 0 && ::GetDlgItem(w, s->controlId) != nullptr)
        s->withControl = w;
    else if (::GetDlgItem(w, 0x47c) != nullptr || ::GetDlgItem(w, 0x480) != nullptr)
        s->fileDialog = w;
    else if (std::wstring(kind) == L"#32770")
        s->boxes.push_back(w);
    return TRUE;
}

ProcessWindows Windows(const CProgram& program, int controlId = 0) {
    ProcessWindows found;
    found.pid = program.Id();
    found.controlId = controlId;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Answers the boxes the program shows meanwhile (a report of the start-up search).
void AnswerBoxes(const CProgram& program) {
    for (HWND box : Windows(program).boxes) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The system's file dialog of the program: the path typed into its name field and taken.
bool AnswerFileDialog(const CProgram& program, const std::wstring& path) {
    HWND dialog = nullptr;
    kx::test::WaitFor(
        [&] {
            const ProcessWindows now = Windows(program);
            for (HWND box : now.boxes) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            dialog = now.fileDialog;
            return dialog != nullptr;
        },
        60s);
    if (dialog == nullptr) return false;
    for (int id : {0x47c, 0x480})
        if (HWND field = ::GetDlgItem(dialog, id))
            ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return kx::test::WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 30s);
}

void RightClick(HWND view, int x, int y) {
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

// The view as the operator sees it: its control panel (eight buttons of 88 points at the bottom)
// and the pop-up menus (rows of 24 points, 8 above the first row, fitted into the view).
struct ViewPlace {
    HWND view = nullptr;
    POINT origin{0, 0};
    int height = 0;
    int panelY = 0;  // the row of the panel's buttons (view points)

    explicit ViewPlace(HWND frame) : view(::GetWindow(frame, GW_CHILD)) {
        RECT client{};
        ::GetClientRect(view, &client);
        ::ClientToScreen(view, &origin);
        height = client.bottom;
        panelY = client.bottom - 48 - 24 + 24;
    }
    static int ButtonX(int button) { return 8 + 88 * button + 40; }
    int MenuTop(int y, int rows) const { return std::max(0, std::min(y, height - (16 + 24 * rows))); }
    COLORREF At(int x, int y) const { return ScreenPixel(origin.x + x, origin.y + y); }
    // The skin's dark menu rows at the pointer.
    bool MenuAt(int x, int y, int tolerance) const {
        return Near(At(x + 36, y + 10), 33, 41, 57, tolerance) &&
               Near(At(x + 36, y + 34), 33, 41, 57, tolerance);
    }
};

// The control panel's menu of a button (rows of it), opened: a click again until its rows show.
bool OpenPanelMenu(const CProgram& program, const ViewPlace& place, int button, int rows) {
    const int x = ViewPlace::ButtonX(button);
    // (A row's colour at the pointer, over the panel's button; the view's bare background above
    // the panel is near the rows' colour.)
    const auto shown = [&] { return Near(place.At(x + 36, place.panelY + 10), 33, 41, 57, 8); };
    (void)rows;
    // The rows of a menu whose entry ran stay on the screen until the view repaints after the
    // entry's dialogs: taken for an open menu, they would get the next click. Under load that
    // repaint came later than the wait, so the view is asked for it.
    kx::test::WaitFor(
        [&] {
            ::InvalidateRect(place.view, nullptr, FALSE);
            return kx::test::WaitFor([&] { return !shown(); }, 1s);
        },
        10s);
    return kx::test::WaitFor(
        [&] {
            AnswerBoxes(program);
            if (!shown()) Click(place.view, x, place.panelY);
            return kx::test::WaitFor(shown, 3s);
        },
        60s);
}

// The waveform's right-click menu of a replay (eight rows from "time/div down"), opened at the
// point: its row clicked, and the menu closed again once it took the click.
constexpr int kMenuX = 450, kMenuY = 300;
constexpr int kFlagY = 150;  // the cursors' flags over the wave window
bool ChooseWaveMenuRow(const CProgram& program, const ViewPlace& place, int row) {
    const int top = place.MenuTop(kMenuY, 8);
    const auto shown = [&] { return place.MenuAt(kMenuX, top, 8); };
    if (!kx::test::WaitFor(
            [&] {
                AnswerBoxes(program);
                if (!shown()) RightClick(place.view, kMenuX, kMenuY);
                return kx::test::WaitFor(shown, 3s);
            },
            60s))
        return false;
    Click(place.view, kMenuX + 60, top + 20 + 24 * row);
    if (kx::test::WaitFor([&] { return !shown(); }, 5s)) return true;
    RightClick(place.view, 300, place.height - 200);  // a stepper row keeps its menu open
    return kx::test::WaitFor([&] { return !shown(); }, 60s);
}

using Settings = std::unique_ptr<CSettingParam, void (*)(CSettingParam*)>;
Settings ReadSettings(const std::wstring& path) {
    return Settings(CreateSettingParamFromFile(path, 0), &CSettingParam::DeleteFactory);
}

// The analog columns of a file's record layout, in their order.
std::vector<int> AnalogColumns(const CSettingParam& settings) {
    std::vector<int> analog;
    const stDeviceSetting& r = *settings.GetRecord();
    for (int i = 0; i < r.dataOrderEnd; ++i)
        if (r.dataOrder[static_cast<size_t>(i)].kind == kx::kDataAnalog) analog.push_back(i);
    return analog;
}

// The analog values of a data file's records (binary or CSV), read through its own header, as
// 16-bit words (a CSV reader gives them unsigned, the binary decoder signed).
std::vector<int16_t> AnalogValues(const std::wstring& path, int64_t& records) {
    records = -1;
    Settings settings = ReadSettings(path);
    if (!settings) return {};
    const kx::stRecordLayout layout = kx::MakeRecordLayout(*settings);
    const int kind = GetFileKindOfPath(path);
    std::unique_ptr<CDataFileEx> file(CDataFileEx::Create(path, 0));
    if (!file || file->Open(path, 1, settings.get()) != 1) return {};
    int count = static_cast<int>(settings->GetRecord()->counts);
    std::vector<int32_t> read(static_cast<size_t>(std::max(count, 1)) *
                              static_cast<size_t>(std::max(layout.ReadStride(kind), layout.WriteStride())));
    if (count > 0 && file->Read(0, count, read.data(), nullptr) != 1) return {};
    std::vector<int32_t> written(static_cast<size_t>(std::max(count, 1)) *
                                 static_cast<size_t>(std::max(1, layout.WriteStride())));
    layout.Pack(kind, read.data(), count, written.data());
    std::vector<int16_t> analog;
    for (int r = 0; r < count; ++r)
        for (int v = 0; v < layout.WriteStride(); ++v)
            if (layout.kinds[static_cast<size_t>(v)] == kx::kDataAnalog)
                analog.push_back(static_cast<int16_t>(
                    written[static_cast<size_t>(r) * static_cast<size_t>(layout.WriteStride()) +
                            static_cast<size_t>(v)]));
    records = count;
    return analog;
}

// A cursor's record number from its relative time in the export's cursor block (" hhhh:mm:ss" and
// "mmm uuu"), at the file's sampling interval.
int64_t CursorRecord(const std::vector<std::string>& line, const CSettingParam& settings) {
    if (line.size() < 5) return -1;
    int64_t seconds = 0;
    for (size_t at = 0, next = 0; at < line[3].size(); at = next + 1) {
        next = line[3].find(':', at);
        if (next == std::string::npos) next = line[3].size();
        seconds = seconds * 60 + std::atoll(line[3].substr(at, next - at).c_str());
    }
    const std::string& fraction = line[4];
    const int64_t micros = std::atoll(fraction.substr(0, 3).c_str()) * 1000 +
                           (fraction.size() >= 7 ? std::atoll(fraction.substr(4, 3).c_str()) : 0);
    const int64_t interval = kx::IntervalTime(settings.GetSamplingIndex());
    if (interval <= 0) return -1;
    return (seconds * 1000000 + micros) / interval + settings.GetRecord()->triggerPosition;
}

// A value text of the export against the raw value it should show: within one step of the
// channel's format (the step of one raw count, or of the text's last decimal when that is coarser);
// beyond the channel's range both are its range mark.
// Starts the program and replays `recording` as a user does: once the panel's buttons are drawn, the
// measurement screen's page (button 1), its Data menu (button 3), its first entry (replay of a file
// on this computer) and the file dialog answered; `frame` is the program's window.
void StartAndReplayFromTheDataMenu(CProgram& program, const std::wstring& recording, HWND& frame) {
    ASSERT_TRUE(program.Start(L""));
    ASSERT_TRUE(kx::test::WaitFor([&] { return (frame = Windows(program).main) != nullptr; }, 90s));
    const ViewPlace place(frame);
    ASSERT_NE(place.view, nullptr);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return Near(place.At(ViewPlace::ButtonX(6), place.panelY - 14), 58, 70, 92, 40); }, 60s));
    Click(place.view, ViewPlace::ButtonX(1), place.panelY);
    ASSERT_TRUE(OpenPanelMenu(program, place, 3, 4));
    Click(place.view, ViewPlace::ButtonX(3) + 60, place.MenuTop(place.panelY, 4) + 20);
    ASSERT_TRUE(AnswerFileDialog(program, recording));
}

::testing::AssertionResult WithinOneStep(const std::string& shown, int64_t raw, CSettingParam& settings,
                                         const stDataColumn& column) {
    auto text = [&](int64_t v) {
        std::wstring t;
        settings.FormatAnalogValueWithOption({column.unit, column.channel}, static_cast<int32_t>(v), t, 0);
        return kx::WideToUtf8(t);
    };
    const std::string expected = text(raw);
    if (shown == expected) return ::testing::AssertionSuccess();  // also a range mark ("+++++++")
    char* end = nullptr;
    const double value = std::strtod(shown.c_str(), &end);
    if (shown.empty() || end == shown.c_str())
        return ::testing::AssertionFailure() << "\"" << shown << "\" for " << expected;
    const double want = std::strtod(expected.c_str(), nullptr);
    const size_t dot = expected.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(expected.size() - dot - 1);
    const double step =
        std::max(std::abs(std::strtod(text(raw + 1).c_str(), nullptr) - want), std::pow(10.0, -decimals));
    if (std::abs(value - want) <= step * 1.001) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << shown << "\" for " << expected << " (raw " << raw << ")";
}

}  // namespace

TEST(ReplayScenario, AReplayedFileTakesItsWaveMenusCursorCallsAndTheConvertMenuExportsItsChannels) {
    const auto started = std::chrono::steady_clock::now();
    CProgramFolderScope folders(L"kxreplay");
    kx::test::UniqueTempFolder data("kx-replay-scenario");
    const std::wstring recording = data.File("Run 1.QZV").wstring();
    const std::filesystem::path exported = data.Path() / "Analysis.CSV";
    // This process's readers of data files, with their folders in the temp folder.
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, data.Path().wstring());
    kx::ProgramStartup services;
    ASSERT_EQ(kx::demo::MakeDemoRecording(recording, kRecords), L"");

    CProgram program;
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndReplayFromTheDataMenu(program, recording, frame));
    const ViewPlace place(frame);

    // The replay's right-click menu: the whole file into the window ("time/div all"), then cursor
    // A called (a quarter into the window) and cursor B (three quarters).
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 2));
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 3));
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 4));

    // The Action menu's one entry: the replayed file's checksum, computed on the logger window's
    // thread; the program shows its result in a box and takes clicks again after it.
    ASSERT_TRUE(OpenPanelMenu(program, place, 5, 1));
    Click(place.view, ViewPlace::ButtonX(5) + 60, place.MenuTop(place.panelY, 1) + 20);
    const std::wstring correct = GetText(kTextChecksumCorrect);
    std::wstring shown;
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            for (HWND box : Windows(program).boxes) {
                shown = StaticTexts(box);
                if (shown.find(correct) == std::wstring::npos) continue;
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            }
            return false;
        },
        60s))
        << kx::WideToUtf8(shown);
    EXPECT_TRUE(
        kx::test::WaitFor([&] { return Windows(program).boxes.empty() && ::IsWindowEnabled(frame); }, 30s));

    // The Convert menu of the replay (seven rows): its fifth entry, the analysis export, asks
    // for the file's name.
    ASSERT_TRUE(OpenPanelMenu(program, place, 4, 7));
    Click(place.view, ViewPlace::ButtonX(4) + 60, place.MenuTop(place.panelY, 7) + 20 + 24 * 4);
    ASSERT_TRUE(AnswerFileDialog(program, exported.wstring()));
    std::error_code error;
    // A box up while the file is still empty asks before the export writes; one up once the file
    // has its bytes is the export's report (answering it here would leave nothing to wait for).
    HWND report = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            const std::vector<HWND> boxes = Windows(program).boxes;
            const bool written = std::filesystem::file_size(exported, error) > 0 && !error;
            if (!written) {
                if (!boxes.empty()) AnswerBoxes(program);
                return false;
            }
            if (!boxes.empty()) report = boxes.front();
            return true;
        },
        60s));
    // The export's report, answered as the user does.
    EXPECT_TRUE(kx::test::WaitFor(
        [&] {
            if (report == nullptr) {
                const std::vector<HWND> boxes = Windows(program).boxes;
                if (!boxes.empty()) report = boxes.front();
            }
            return report != nullptr;
        },
        30s));
    if (report != nullptr) ::PostMessageW(report, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(kx::test::WaitFor([&] { return Windows(program).boxes.empty(); }, 30s));

    // The Convert menu's first entry, "Convert data file": the conversion dialog with the replayed
    // file, into CSV in a folder of the user's, from its Execute button; closed once written.
    const std::filesystem::path converted = data.Path() / "converted";
    std::filesystem::create_directories(converted);
    ASSERT_TRUE(OpenPanelMenu(program, place, 4, 7));
    Click(place.view, ViewPlace::ButtonX(4) + 60, place.MenuTop(place.panelY, 7) + 20);
    HWND convert = nullptr;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] { return (convert = Windows(program, kx::kIdConvExecute).withControl) != nullptr; }, 60s));
    ASSERT_GT(::SendDlgItemMessageW(convert, IDC_CONVERT_FILE_LIST, LB_GETCOUNT, 0, 0), 0);
    ::SendDlgItemMessageW(
        convert, kx::kIdConvFolder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(converted.wstring().c_str()));
    ::SendDlgItemMessageW(convert, kx::kIdConvFormat, CB_SETCURSEL, 1, 0);  // CSV
    ::SendMessageW(convert,
                   WM_COMMAND,
                   MAKEWPARAM(kx::kIdConvFormat, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(convert, kx::kIdConvFormat)));
    ClickControl(convert, kx::kIdConvExecute);
    std::filesystem::path csv;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            // Done when the final name holds the output and no work file ("name.partN.CSV") is left.
            std::filesystem::path final;
            for (const auto& f : std::filesystem::directory_iterator(converted, error)) {
                if (f.path().stem().wstring().find(L".part") != std::wstring::npos) return false;
                if ((f.path().extension() == L".CSV" || f.path().extension() == L".csv") &&
                    std::filesystem::file_size(f.path(), error) > 0)
                    final = f.path();
            }
            csv = final;
            return !csv.empty();
        },
        120s));
    // The dialog's end of the run and the view's offer to open the converted file: not now. Then
    // the dialog is closed, and no box is left (none comes for two seconds).
    auto quiet = std::chrono::steady_clock::now();
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            const std::vector<HWND> boxes = Windows(program).boxes;
            for (HWND box : boxes) ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            if (!boxes.empty()) quiet = std::chrono::steady_clock::now();
            if (boxes.empty() && ::IsWindow(convert)) ::PostMessageW(convert, WM_COMMAND, IDCANCEL, 0);
            return !::IsWindow(convert) && std::chrono::steady_clock::now() - quiet > 2s;
        },
        60s));

    DWORD code = 1;
    CloseAndWait(program, frame, code);
    EXPECT_EQ(code, 0u);

    Settings file = ReadSettings(recording);
    ASSERT_TRUE(file);
    const std::vector<int> analog = AnalogColumns(*file);
    ASSERT_EQ(analog.size(), static_cast<size_t>(kx::demo::kDemoChannels));

    // The export: the cursor block and one row per channel of the file.
    kx::stAnalysisCsv analysis;
    ASSERT_TRUE(kx::ReadAnalysisCsv(exported.wstring(), ',', analysis));
    // (A, B and B-A; the file's channels, their setting fields and the nine value fields.)
    EXPECT_EQ(analysis.cursors.size(), 3u);
    ASSERT_GE(analysis.channels.size(), static_cast<size_t>(kx::demo::kDemoChannels));
    for (int c = 0; c < kx::demo::kDemoChannels; ++c) {
        const std::vector<std::string>& row = analysis.channels[static_cast<size_t>(c)];
        ASSERT_GE(row.size(), 17u);
        EXPECT_EQ(row[0], "CH1-" + std::to_string(c + 1));
        EXPECT_EQ(row[3], "DC");
    }

    // The CSV: every record of the replayed file, with its values (the CSV keeps four decimals:
    // within one step of the stored value).
    int64_t recorded = 0;
    int64_t written = 0;
    const std::vector<int16_t> fileValues = AnalogValues(recording, recorded);
    const std::vector<int16_t> csvValues = AnalogValues(csv.wstring(), written);
    EXPECT_EQ(recorded, kRecords);
    EXPECT_EQ(written, recorded);
    ASSERT_EQ(fileValues.size(), static_cast<size_t>(kRecords) * kx::demo::kDemoChannels);
    ASSERT_EQ(csvValues.size(), fileValues.size());
    size_t differing = 0;
    for (size_t i = 0; i < fileValues.size(); ++i)
        if (std::abs(csvValues[i] - fileValues[i]) > 1) ++differing;
    EXPECT_EQ(differing, 0u);

    // The export's values are the file's: the records at cursors A and B, and the maximum,
    // minimum, average, peak-to-peak and RMS of the records from A to B (the unit's statistics
    // work on the raw values; the average and RMS are cut to whole counts).
    ASSERT_EQ(analysis.cursors.size(), 3u);
    const int64_t a = CursorRecord(analysis.cursors[0], *file);
    const int64_t b = CursorRecord(analysis.cursors[1], *file);
    std::cout << "cursors at records " << a << " and " << b << "\n";
    ASSERT_GE(a, 0);
    ASSERT_LT(a, b);  // A was called a quarter into the window, B three quarters
    ASSERT_LT(b, kRecords);
    const auto at = [&](int64_t record, int c) {
        return static_cast<int64_t>(fileValues[static_cast<size_t>(record) * kx::demo::kDemoChannels + c]);
    };
    for (int c = 0; c < kx::demo::kDemoChannels; ++c) {
        const std::vector<std::string>& row = analysis.channels[static_cast<size_t>(c)];
        const stDataColumn& column =
            file->GetRecord()->dataOrder[static_cast<size_t>(analog[static_cast<size_t>(c)])];
        int64_t maximum = INT32_MIN, minimum = INT32_MAX, sum = 0;
        double squares = 0;
        for (int64_t n = a; n <= b; ++n) {
            const int64_t v = at(n, c);
            maximum = std::max(maximum, v);
            minimum = std::min(minimum, v);
            sum += v;
            squares += static_cast<double>(v) * static_cast<double>(v);
        }
        const int64_t count = b - a + 1;
        SCOPED_TRACE("channel " + std::to_string(c + 1));
        EXPECT_TRUE(WithinOneStep(row[8], at(a, c), *file, column)) << "at A";
        EXPECT_TRUE(WithinOneStep(row[9], at(b, c), *file, column)) << "at B";
        EXPECT_TRUE(WithinOneStep(row[10], at(b, c) - at(a, c), *file, column)) << "B-A";
        EXPECT_TRUE(WithinOneStep(row[11], maximum, *file, column)) << "maximum";
        EXPECT_TRUE(WithinOneStep(row[12], minimum, *file, column)) << "minimum";
        EXPECT_TRUE(WithinOneStep(row[13], sum / count, *file, column)) << "average";
        EXPECT_TRUE(WithinOneStep(row[14], maximum - minimum, *file, column)) << "peak-to-peak";
        EXPECT_TRUE(WithinOneStep(
            row[15], static_cast<int64_t>(std::sqrt(squares / static_cast<double>(count))), *file, column))
            << "RMS";
    }

    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    std::cout << "scenario wall time: "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
}

TEST(ReplayScenario, TheWaveMenusMaximumEntryMovesCursorAToTheCurrentChannelsMaximum) {
    CProgramFolderScope folders(L"kxreplaymax");
    kx::test::UniqueTempFolder data("kx-replay-maximum");
    const std::wstring recording = data.File("Run 1.QZV").wstring();
    const std::filesystem::path exported = data.Path() / "Analysis.CSV";
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, data.Path().wstring());
    kx::ProgramStartup services;
    ASSERT_EQ(kx::demo::MakeDemoRecording(recording, kRecords), L"");

    CProgram program;
    HWND frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndReplayFromTheDataMenu(program, recording, frame));
    const ViewPlace place(frame);
    // The whole file into the window, cursors A and B called into it.
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 2));
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 3));
    ASSERT_TRUE(ChooseWaveMenuRow(program, place, 4));
    // The menu's "move" row, then its maximum entry.
    const int top = place.MenuTop(kMenuY, 8);
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            AnswerBoxes(program);
            if (!place.MenuAt(kMenuX, top, 8)) RightClick(place.view, kMenuX, kMenuY);
            return kx::test::WaitFor([&] { return place.MenuAt(kMenuX, top, 8); }, 3s);
        },
        60s));
    Click(place.view, kMenuX + 60, top + 20 + 24 * 6);
    // Its sub-menu opens beside the row, its first row level with it.
    const int subX = kMenuX + 200, subTop = top + 24 * 6 + 10;
    ASSERT_TRUE(kx::test::WaitFor([&] { return place.MenuAt(subX, subTop, 8); }, 30s));
    // Cursor A's red flag over the wave window: it moves once the logger window's search answered.
    const auto flagA = [&] {
        for (int x = 40; x < 1360; ++x)
            if (Near(place.At(x, kFlagY), 255, 0, 0, 10)) return x;
        return -1;
    };
    const int before = flagA();
    Click(place.view, subX + 60, subTop + 10 + 24 * 6);  // "Move to maximum"
    ASSERT_TRUE(kx::test::WaitFor([&] { return !place.MenuAt(subX, subTop, 8); }, 30s));
    EXPECT_TRUE(kx::test::WaitFor([&] { return flagA() != before; }, 30s)) << before;

    // Where cursor A now is: the analysis export's cursor block.
    ASSERT_TRUE(OpenPanelMenu(program, place, 4, 7));
    Click(place.view, ViewPlace::ButtonX(4) + 60, place.MenuTop(place.panelY, 7) + 20 + 24 * 4);
    ASSERT_TRUE(AnswerFileDialog(program, exported.wstring()));
    std::error_code error;
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            const std::vector<HWND> boxes = Windows(program).boxes;
            const bool written = std::filesystem::file_size(exported, error) > 0 && !error;
            if (!written) {
                if (!boxes.empty()) AnswerBoxes(program);
                return false;
            }
            for (HWND box : boxes) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        },
        60s));
    ASSERT_TRUE(kx::test::WaitFor(
        [&] {
            for (HWND box : Windows(program).boxes) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return Windows(program).boxes.empty();
        },
        30s));
    DWORD code = 1;
    CloseAndWait(program, frame, code);
    EXPECT_EQ(code, 0u);

    // The file's first record with the maximum of the current channel (its first one).
    Settings file = ReadSettings(recording);
    ASSERT_TRUE(file);
    int64_t recorded = 0;
    const std::vector<int16_t> values = AnalogValues(recording, recorded);
    ASSERT_EQ(recorded, kRecords);
    int64_t expected = 0;
    for (int64_t n = 1; n < kRecords; ++n)
        if (values[static_cast<size_t>(n) * kx::demo::kDemoChannels] >
            values[static_cast<size_t>(expected) * kx::demo::kDemoChannels])
            expected = n;
    kx::stAnalysisCsv analysis;
    ASSERT_TRUE(kx::ReadAnalysisCsv(exported.wstring(), ',', analysis));
    ASSERT_EQ(analysis.cursors.size(), 3u);
    EXPECT_EQ(CursorRecord(analysis.cursors[0], *file), expected);
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
}
