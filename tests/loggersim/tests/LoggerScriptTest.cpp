/*
 * Feeds a rule script a line split over two calls, then checks the replies, the delay, the close
 * request, the log of received lines and the default rule.
 */
#include <gtest/gtest.h>

#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

TEST(LoggerScript, AnswersLinesByRule) {
    CLoggerScript script;
    script.SetReply("*IDN?", "KX,SIM,1", 20);
    script.Set(":STAT:REM OFF", Rule{"", 0, true, true});
    std::string bytes = "*ID";
    EXPECT_TRUE(script.Feed(bytes.data(), bytes.size()).empty());
    bytes = "N?\r\n:UNKNOWN\r\n:STAT:REM OFF\n";
    const auto actions = script.Feed(bytes.data(), bytes.size());
    // Three lines give two actions: :UNKNOWN has no rule and no default is set yet.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].reply, "KX,SIM,1\r\n");
    EXPECT_EQ(actions[0].delayMs, 20);
    EXPECT_TRUE(actions[1].reply.empty());
    EXPECT_TRUE(actions[1].close);
    EXPECT_EQ(script.Received(), (std::vector<std::string>{"*IDN?", ":UNKNOWN", ":STAT:REM OFF"}));
    script.SetDefault(Rule{"ERR\r\n", 0, false, false});
    bytes = "X\n";
    EXPECT_EQ(script.Feed(bytes.data(), bytes.size()).at(0).reply, "ERR\r\n");
}
