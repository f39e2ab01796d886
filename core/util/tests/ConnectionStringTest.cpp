/*
 * Pins down what the descriptor readers return for complete, partial and damaged texts, and how
 * the decimal reader treats signs, stray characters and overflow. A table runs every reader over
 * each text, so absent fields are checked as well as present ones. The checks do not stop at a
 * failure and print the descriptor, so one run shows all the cases that broke.
 */
#include "core/util/ConnectionString.h"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(ConnectionString, ReadersOverDescriptorForms) {
    // An absent number or address is expected as -1, an absent host as empty and an unknown model
    // as 0. Addresses hold the first octet in the highest byte; in the last row 300 & 0xFF is 44,
    // or 0x2C.
    struct Case {
        const wchar_t* text;
        int usb, com, port, maxCh;
        int32_t ip;
        const wchar_t* host;
        int model;
    } cases[] = {
        {L"Tessaview-UsbNo0-IPAdd(192.168.0.5)-Port8023-MaxCh30-Hovra",
         0,
         -1,
         8023,
         30,
         static_cast<int32_t>(0xC0A80005u),
         L"",
         3},
        {L"Tessaview-BtComNo3-Kelmar", -1, 3, -1, -1, -1, L"", 4},
        {L"Tessaview-DomainName(lab-pc-01)-Port8023-MaxCh10-", -1, -1, 8023, 10, -1, L"lab-pc-01", 0},
        {L"Tessaview-UsbNo1-MaxCh30", 1, -1, -1, 0, -1, L"", 0},    // no "-" after the number gives 0
        {L"Fenzu Arvex", -1, -1, -1, -1, -1, L"", 1},               // lower code wins
        {L"IPAdd(10.0.0.1", -1, -1, -1, -1, 0, L"", 0},             // missing ")" gives 0
        {L"IPAdd(1.2.3.300)", -1, -1, -1, -1, 0x0102032C, L"", 0},  // low 8 bits of each octet
    };
    for (const auto& c : cases) {
        ConnectionString s(c.text);
        EXPECT_EQ(s.GetUsbNo(), c.usb) << c.text;
        EXPECT_EQ(s.GetComNo(), c.com) << c.text;
        EXPECT_EQ(s.GetPort(), c.port) << c.text;
        EXPECT_EQ(s.GetMaxCh(), c.maxCh) << c.text;
        EXPECT_EQ(s.GetIpAddress(), c.ip) << c.text;
        EXPECT_EQ(s.GetDomainName(), c.host) << c.text;
        EXPECT_EQ(s.GetModelCode(), c.model) << c.text;
    }
}

TEST(ConnectionString, DecimalPrefixLikeTheCLibrary) {
    EXPECT_EQ(ParseDecimalPrefix(L"  -12x"), -12);
    EXPECT_EQ(ParseDecimalPrefix(L"+7"), 7);
    // No digits gives 0, the same as a real zero.
    EXPECT_EQ(ParseDecimalPrefix(L"abc"), 0);
    EXPECT_EQ(ParseDecimalPrefix(L""), 0);
    EXPECT_EQ(ParseDecimalPrefix(L"99999999999"), INT32_MAX);
}

}  // namespace
}  // namespace kx::test
