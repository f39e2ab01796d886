#include "core/hub/LogEx.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/hub/tests/HubFakes.h"

namespace kx::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    return lines;
}

struct Clock {
    stSystemTime m_now{2024, 5, 0, 6, 7, 8, 9, 250};
    CLogEx::Clock Get() {
        return [this] { return m_now; };
    }
};

TEST(LogEx, HeaderTimepassLevelsAndFlushedLines) {
    TempFolder dir;
    Clock clock;
    CLogEx log(dir.Path(), clock.Get());
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(log.GetPath(), dir.File(L"LOG_2024-05-06_07-08-09.csv"));
    EXPECT_EQ(log.Write(0x1234, L"Open", L"first", kLogInfo), 1);
    clock.m_now.second = 10;
    clock.m_now.milliseconds = 750;  // 1.5 s later
    log.Write(0, L"f", L"second", kLogError);
    EXPECT_EQ(log.Write(0, L"f", L"dropped", kLogFull), 0);
    log.SetMinLevel(kLogFull);
    log.Write(0, L"f", L"one", 1);
    log.Write(0, L"f", L"seven", 7);
    log.Write(0, L"f", L"warn", kLogWarning);

    // Read while the log is still open: every line is already in the file.
    const auto lines = Lines(ReadBytes(log.GetPath()));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "date,time,msec,timepass,level,address,function,message");
    EXPECT_EQ(lines[1], "2024/05/06,07:08:09,250,0.000,INFO,0x00001234,Open,first");
    EXPECT_EQ(lines[2], "2024/05/06,07:08:10,750,1.500,ERROR,0x00000000,f,second");
    EXPECT_EQ(lines[3], "2024/05/06,07:08:10,750,0.000,???,0x00000000,f,one");
    EXPECT_EQ(lines[4], "2024/05/06,07:08:10,750,0.000,???,0x00000000,f,seven");
    EXPECT_EQ(lines[5], "2024/05/06,07:08:10,750,0.000,WRNING,0x00000000,f,warn");
}

TEST(LogEx, OutsideTextIsQuotedSoItCannotAddColumnsOrRows) {
    TempFolder dir;
    Clock clock;
    CLogEx log(dir.Path(), clock.Get());
    log.Write(1, L"Read", L"OK,1\r\n\"x\"", kLogInfo);
    const auto lines = Lines(ReadBytes(log.GetPath()));
    ASSERT_EQ(lines.size(), 2u + 1u);  // the CR LF inside the quotes splits only our naive reader
    const std::string text = ReadBytes(log.GetPath());
    EXPECT_NE(text.find(",Read,\"OK,1\r\n\"\"x\"\"\"\r\n"), std::string::npos);
    EXPECT_EQ(CLogEx::QuoteCsvField("plain"), "plain");
    EXPECT_EQ(CLogEx::QuoteCsvField("a\"b"), "\"a\"\"b\"");
}

TEST(LogEx, SwitchingOnTwiceInOneSecondKeepsTheEarlierFile) {
    TempFolder dir;
    Clock clock;
    std::wstring first;
    {
        CLogEx log(dir.Path(), clock.Get());
        log.Write(0, L"f", L"keep me", kLogInfo);
        first = log.GetPath();
    }
    CLogEx again(dir.Path(), clock.Get());
    ASSERT_TRUE(again.IsOpen());
    EXPECT_NE(again.GetPath(), first);
    EXPECT_NE(ReadBytes(first).find("keep me"), std::string::npos);
}

TEST(LogEx, MissingFolderGivesAClosedLog) {
    TempFolder dir;
    Clock clock;
    CLogEx log(dir.File(L"no\\such\\folder"), clock.Get());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Write(0, L"f", L"x", kLogError), 0);
}

TEST(LogEx, ThreadsWriteOnlyWholeLines) {
    TempFolder dir;
    Clock clock;
    CLogEx log(dir.Path(), clock.Get());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i)
                log.Write(static_cast<uint32_t>(t), L"worker", std::wstring(50, L'a' + t), kLogInfo);
        });
    }
    for (auto& t : threads) t.join();
    const auto lines = Lines(ReadBytes(log.GetPath()));
    ASSERT_EQ(lines.size(), 801u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string tail = lines[i].substr(lines[i].size() - 50);
        EXPECT_EQ(tail, std::string(50, tail[0])) << i;
    }
}

}  // namespace
}  // namespace kx::test
