// The simulated hexlor.dll through its import library, the way a program's USB link test uses it.
#include "hexlor/hexlor_sim.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ReadLine(uint32_t handle) {
    std::string line;
    for (;;) {
        char c = 0;
        uint32_t got = 0;
        if (!Hexlor_ReadDevice(handle, &c, 1, &got, 2000) || c == '\n') return line;
        line.push_back(c);
    }
}

bool WriteText(uint32_t handle, const std::string& text) {
    uint32_t written = 0;
    return Hexlor_WriteDevice(handle, text.data(), static_cast<uint32_t>(text.size()), &written, 200) &&
           written == text.size();
}

uint32_t HEXLOR_CALL Echo(void* context, uint32_t device, uint32_t, const char* line, uint32_t length,
                          char* reply, uint32_t capacity) {
    ++*static_cast<int*>(context);
    const std::string text(line, length);
    if (text != "ECHO?") return HEXLOR_SIM_DEFAULT_REPLY;
    const std::string answer = "ECHO " + std::to_string(device) + "\r\n";
    if (answer.size() > capacity) return 0;
    memcpy(reply, answer.data(), answer.size());
    return static_cast<uint32_t>(answer.size());
}

}  // namespace

TEST(SimDll, LoggersAnswerTheirIdentityAndCustomLines) {
    HexlorSim_Reset();
    EXPECT_EQ(Hexlor_OpenDevice(), 0u);
    EXPECT_EQ(Hexlor_GetLastError(), 1167u);

    EXPECT_EQ(HexlorSim_AddDevice(3, 64), 0u);
    EXPECT_EQ(HexlorSim_AddDevice(7, 512), 1u);
    const uint32_t a = Hexlor_OpenDevice();
    const uint32_t b = Hexlor_OpenDevice();
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(Hexlor_OpenDevice(), 0u);
    EXPECT_EQ(Hexlor_GetLastError(), 1248u);

    ASSERT_TRUE(WriteText(b, ":IF:ID?\r\n"));
    EXPECT_EQ(ReadLine(b), ":IF:ID 7\r");
    ASSERT_TRUE(WriteText(a, "*IDN?\r\n"));
    EXPECT_EQ(ReadLine(a), "KX,SIM,3,1.00\r");

    int calls = 0;
    HexlorSim_SetResponder(Echo, &calls);
    ASSERT_TRUE(WriteText(a, "ECHO?\r\n:IF:ID?\r\n"));
    EXPECT_EQ(ReadLine(a), "ECHO 0\r");
    EXPECT_EQ(ReadLine(a), ":IF:ID 3\r");
    EXPECT_EQ(calls, 2);

    // A silent logger: the read times out with nothing.
    ASSERT_TRUE(WriteText(a, ":STAT:REM OFF\r\n"));
    char c;
    uint32_t got = 5;
    EXPECT_FALSE(Hexlor_ReadDevice(a, &c, 1, &got, 50));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(Hexlor_GetLastError(), 1460u);

    ASSERT_EQ(HexlorSim_PushInput(b, "unasked\n", 8), 0);  // device index, not handle: 2 does not exist
    ASSERT_EQ(HexlorSim_PushInput(1, "unasked\n", 8), 1);
    EXPECT_EQ(ReadLine(b), "unasked");

    // A reset while devices are open: they are no longer found, but close cleanly.
    HexlorSim_Reset();
    EXPECT_EQ(Hexlor_OpenDevice(), 0u);
    EXPECT_EQ(Hexlor_GetLastError(), 1167u);
    EXPECT_TRUE(Hexlor_CloseDevice(a));
    EXPECT_TRUE(Hexlor_CloseDevice(b));
    HexlorSim_Reset();
    EXPECT_EQ(HexlorSim_AddDevice(12, 0), 0u);
    const uint32_t third = Hexlor_OpenDevice();
    EXPECT_EQ(third, 1u);
    ASSERT_TRUE(WriteText(third, ":IF:ID?\r\n"));
    EXPECT_EQ(ReadLine(third), ":IF:ID 12\r");
    EXPECT_TRUE(Hexlor_CloseDevice(third));
    HexlorSim_Reset();
}
