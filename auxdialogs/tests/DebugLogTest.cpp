// The link debug log without its window: the filters, the bounded ring between any thread and the
// window's, the lines of the file and its bound, the run's folder, and the end.
#include <gtest/gtest.h>

#include <map>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "auxdialogs/DebugLog.h"
#include "auxdialogs/DebugLogWindow.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"

namespace kx::test {
namespace {

// A fixed clock makes whole log lines comparable. It yields "Date=10/20/2019 Time=12:34:56.007",
// with the milliseconds padded to three digits.
stSystemTime Noon() {
    stSystemTime t;
    t.year = 2019;
    t.month = 10;
    t.day = 20;
    t.hour = 12;
    t.minute = 34;
    t.second = 56;
    t.milliseconds = 7;
    return t;
}

// Sets just the folder and the clock; the rest keeps its defaults, so a test changes the one
// option it is about, such as `notify` or `fileLimit`.
DebugLogOptions Options(const TempFolder& folder) {
    DebugLogOptions o;
    o.logFolder = folder.Path();
    o.now = Noon;
    return o;
}

// The file's lines (CR LF ends each).
std::vector<std::string> Lines(const std::wstring& path) {
    // Each search starts behind the previous CR LF. When the loop ends, `at` must equal the file's
    // size, otherwise the last line was left without its ending.
    std::vector<std::string> lines;
    const std::string bytes = ReadBytes(path);
    size_t at = 0;
    for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", at)) {
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    EXPECT_EQ(at, bytes.size());
    return lines;
}

TEST(DebugLog, FiltersHideTheAcquisitionsTraffic) {
    TempFolder folder;
    CDebugLog log(Options(folder));
    EXPECT_TRUE(log.FreeRunLogStop());  // on by default
    // A filtered line also returns true: the result tells whether the log took the call, not
    // whether the line will be shown. Hidden lines show up only as a smaller count from Flush.
    EXPECT_TRUE(log.AddDebugLog(L"SendCommand(Cmd=:MEAS:OUTP:ACK?) ret=0"));
    // The same query with a result other than 0 passes the filter, so a failing acknowledge stays
    // visible.
    EXPECT_TRUE(log.AddDebugLog(L"SendCommand(Cmd=:MEAS:OUTP:ACK?) ret=-3"));
    EXPECT_TRUE(log.AddDebugLog(L"x ReadBinary() RequestSize=512"));
    std::vector<std::wstring> shown;
    EXPECT_EQ(log.Flush([&](const std::wstring& l) { shown.push_back(l); }), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], L"Date=10/20/2019 Time=12:34:56.007 : SendCommand(Cmd=:MEAS:OUTP:ACK?) ret=-3");
    log.SetFreeRunLogStop(false);
    EXPECT_TRUE(log.AddDebugLog(L"SendCommand(Cmd=:MEAS:OUTP:ACK?) ret=0"));
    log.SetLogStop(true);  // hides everything, the typed lines too
    EXPECT_TRUE(log.AddDebugLog(L"[typed]"));
    // One line comes out although everything is hidden by now: the filters judge a line when it is
    // added, so the one queued before SetLogStop still gets through.
    EXPECT_EQ(log.Flush(), 1);
}

TEST(DebugLog, RingRefusesTheThousandAndFirstLine) {
    TempFolder folder;
    int notified = 0;
    DebugLogOptions o = Options(folder);
    o.notify = [&] { ++notified; };
    CDebugLog log(o);
    // Nothing is flushed while these are added, so the ring has to hold all 1000.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(log.AddDebugLog(L"line " + std::to_wstring(i)));
    EXPECT_FALSE(log.AddDebugLog(L"line 1000"));
    // The refused line caused no notification; there is one for each line accepted.
    EXPECT_EQ(notified, 1000);
    std::vector<std::wstring> shown;
    EXPECT_EQ(log.Flush([&](const std::wstring& l) { shown.push_back(l); }), 1000);
    EXPECT_NE(shown.back().find(L": line 999"), std::wstring::npos);
    EXPECT_TRUE(log.AddDebugLog(L"again"));
    shown.clear();
    log.Flush([&](const std::wstring& l) { shown.push_back(l); });
    // After the drain the ring takes lines again, and neither an old line nor the refused one
    // turns up with the new one.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L": again"), std::wstring::npos);
}

TEST(DebugLog, FileStartsWithItsPathAndHoldsEveryLine) {
    TempFolder folder;
    CDebugLog log(Options(folder));
    // The name has to be set before the first line is written, because that is when folder and
    // file are made.
    ASSERT_TRUE(log.SetLogFileName(L"CDevIoEx SlaveHandle=3"));
    const std::wstring path = log.LogFilePath();
    EXPECT_EQ(path, folder.Path() + GetRunTimeStamp() + L"\\CDevIoEx SlaveHandle=3.Log");
    EXPECT_FALSE(Exists(path));  // made with the first line
    // 1002 lines are more than the ring holds, so it is drained at 0, 500 and 1000 on the way. The
    // results of adding are not looked at; a lost line would show in the count of 1003, the path
    // line plus 1002.
    for (int i = 0; i < 1002; ++i) {
        log.AddDebugLog(L"line " + std::to_wstring(i));
        if (i % 500 == 0) log.Flush();
    }
    log.Flush();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 1003u);
    EXPECT_EQ(lines[0], std::string(path.begin(), path.end()));
    EXPECT_EQ(lines[1], "Date=10/20/2019 Time=12:34:56.007 : line 0");
    EXPECT_EQ(lines.back(), "Date=10/20/2019 Time=12:34:56.007 : line 1001");
    // Once the file is written, another name is refused; a second log of the run shares the folder.
    EXPECT_FALSE(log.SetLogFileName(L"other"));
    CDebugLog second(Options(folder));
    ASSERT_TRUE(second.SetLogFileName(L"ConnectInfoLog"));
    EXPECT_EQ(second.LogFolder(), log.LogFolder());
    // Nothing has been written by this log yet, so the refusal is due to the name, which would
    // lead out of the run's folder.
    EXPECT_FALSE(second.SetLogFileName(L"..\\outside"));
}

// At the bound the file becomes the ".1" file and a new one begins: never more than twice the
// bound on disk, the newest lines in the current file.
TEST(DebugLog, FileStaysWithinItsBound) {
    TempFolder folder;
    DebugLogOptions o = Options(folder);
    // A line takes 44 to 46 bytes with its CR LF, so 900 lines make about 41000 bytes, ten times
    // this bound: the file is changed several times, not once.
    o.fileLimit = 4096;
    CDebugLog log(o);
    ASSERT_TRUE(log.SetLogFileName(L"ConnectInfoLog"));
    for (int i = 0; i < 900; ++i) {
        log.AddDebugLog(L"line " + std::to_wstring(i));
        log.Flush();
    }
    const std::wstring path = log.LogFilePath();
    // Takes off the four characters of ".Log" and puts ".1.Log" in their place.
    const std::wstring before = path.substr(0, path.size() - 4) + L".1.Log";
    EXPECT_LE(FileSize(path), 4096);
    EXPECT_LE(FileSize(before), 4096);
    // The earlier file must be well filled, which shows that the change comes near the bound and
    // not long before it.
    EXPECT_GT(FileSize(before), 3000);
    const std::vector<std::string> lines = Lines(path);
    // Each new file begins with the path line again, so the current one can be read without the
    // earlier one.
    EXPECT_EQ(lines[0], std::string(path.begin(), path.end()));
    EXPECT_EQ(lines.back(), "Date=10/20/2019 Time=12:34:56.007 : line 899");
}

// Lines from several threads while the window's thread drains: none waits, none is lost that the
// ring took.
TEST(DebugLog, ManyProducersOneDrain) {
    TempFolder folder;
    CDebugLog log(Options(folder));
    ASSERT_TRUE(log.SetLogFileName(L"threads"));
    std::atomic<int> accepted{0};
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            // Four threads offer 12000 lines to a ring of 1000, so some may be refused. The checks
            // therefore compare with the number accepted and not with the number offered.
            for (int i = 0; i < 3000; ++i)
                if (log.AddDebugLog(L"t" + std::to_wstring(t) + L" " + std::to_wstring(i))) ++accepted;
            // Raised after the thread's last add, so once it reaches 4 no more lines can come.
            ++done;
        });
    int drained = 0;
    while (done < 4) drained += log.Flush();
    for (std::thread& p : producers) p.join();
    // Lines may have been added after the loop's last Flush and before it saw `done` at 4; this
    // one collects them.
    drained += log.Flush();
    EXPECT_EQ(drained, accepted.load());
    EXPECT_EQ(log.FileLines(), accepted.load());
    // The extra line is the path at the head of the file.
    EXPECT_EQ(static_cast<int>(Lines(log.LogFilePath()).size()), accepted.load() + 1);
}

TEST(DebugLog, FileThatCannotBeMadeAndTheEnd) {
    TempFolder folder;
    // A file that bears the run folder's name keeps the folder from being made, so the log file
    // cannot be opened. The lines must still reach the window.
    WriteBytes(folder.File(GetRunTimeStamp()), "a file where the folder should be");
    CDebugLog log(Options(folder));
    log.SetLogFileName(L"blocked");
    log.AddDebugLog(L"still shown");
    std::vector<std::wstring> shown;
    log.Flush([&](const std::wstring& l) { shown.push_back(l); });
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(log.FileFailed());

    TempFolder other;
    CDebugLog ending(Options(other));
    ASSERT_TRUE(ending.SetLogFileName(L"ending"));
    ending.AddDebugLog(L"written");
    ending.Flush();
    ending.AddDebugLog(L"queued at the end");
    // Close does not write what is still in the ring: the line queued just before it is missing
    // from the file, which holds the path and the first line.
    ending.Close();
    EXPECT_FALSE(ending.AddDebugLog(L"after the end"));
    EXPECT_FALSE(ending.SetLogFileName(L"again"));
    EXPECT_EQ(Lines(ending.LogFilePath()).size(), 2u);  // the path and the line written before

    // The link's side writes into the same log.
    auto shared = std::make_shared<CDebugLog>(Options(other));
    // The link's object and the test share the log through a shared_ptr, and a line added through
    // the link is drained by the log's own Flush.
    std::unique_ptr<ILinkDebugLog> link = MakeLinkDebugLog(shared);
    link->Add(L"from the link");
    EXPECT_EQ(shared->Flush(), 1);
}

// The window's layout: margins of 8, buttons keep their sizes, the list takes what is left.
TEST(DebugLogWindow, LayoutAndWriteLine) {
    using DL = CDlgModelessDebugLayout;
    // Each box is x, y, width, height. The controls enter with x and y at 0, and the list has no
    // entry because its size is what remains.
    const std::map<int, DL::Box> sizes = {{DL::kDescription, {0, 0, 300, 12}},
                                          {DL::kFileLabel, {0, 0, 40, 12}},
                                          {DL::kFileName, {0, 0, 10, 12}},
                                          {DL::kOpen, {0, 0, 60, 20}},
                                          {DL::kEditLabel, {0, 0, 40, 12}},
                                          {DL::kEdit, {0, 0, 10, 20}},
                                          {DL::kWrite, {0, 0, 50, 20}},
                                          {DL::kLogClear, {0, 0, 50, 20}},
                                          {DL::kLogStop, {0, 0, 70, 16}},
                                          {DL::kFreeRunStop, {0, 0, 110, 16}},
                                          {DL::kClose, {0, 0, 60, 20}}};
    const auto out = DL::Arrange(800, 400, sizes);
    // x is 800 - 8 - 60 = 732; y is 28, below the 12 high description with 8 above and below it.
    EXPECT_EQ(out.at(DL::kOpen), (DL::Box{732, 28, 60, 20}));
    EXPECT_EQ(out.at(DL::kFileName), (DL::Box{56, 28, 800 - 56 - 60 - 16, 12}));
    EXPECT_EQ(out.at(DL::kClose), (DL::Box{732, 372, 60, 20}));
    // The clear button starts at 8 and is 50 wide, so the next control begins at 8 + 50 + 8 = 66;
    // the one after it at 66 + 70 + 8 = 144.
    EXPECT_EQ(out.at(DL::kLogStop).x, 66);
    EXPECT_EQ(out.at(DL::kFreeRunStop).x, 50 + 70 + 24);
    EXPECT_EQ(out.at(DL::kWrite), (DL::Box{742, 344, 50, 20}));
    // The edit starts behind its 40 wide label at 8 + 40 + 8 = 56 and ends at 726, 16 before the
    // write button.
    EXPECT_EQ(out.at(DL::kEdit), (DL::Box{56, 344, 742 - 16 - 56, 20}));
    // The list begins 8 below the open button, at 28 + 20 + 8 = 56, and ends at 336, 8 above the
    // row with the edit.
    EXPECT_EQ(out.at(DL::kList), (DL::Box{8, 56, 784, 344 - 8 - 56}));
    EXPECT_EQ(DL::WriteLine(L"x"), L"[x]");
    // An empty entry gives no brackets, so it can be told from typed text.
    EXPECT_EQ(DL::WriteLine(L""), L"");
}

}  // namespace
}  // namespace kx::test
