// Log lines of a link: the wireless key and passphrase are masked.
#include <string>

#include <gtest/gtest.h>

#include "devicelink/LinkLogMask.h"

namespace {

TEST(LinkLogMask, SecretMembersAreMasked) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"({"wlan_setting":{"ssid":"Shop","wepkey":"0123456789","pass":"my pass"}})",
         LR"({"wlan_setting":{"ssid":"Shop","wepkey":"***","pass":"***"}})"},
        {LR"(Rcv={"pass" : "a\"b\\", "ch":"6"})", LR"(Rcv={"pass" : "***", "ch":"6"})"},
        {LR"({"pass":12345,"wepkey":null})", LR"({"pass":***,"wepkey":***})"},
        {LR"(SendQuery(Cmd=:JSON:WLAN?, Rcv={"pass":"cut off here) ret=10054)",
         LR"(SendQuery(Cmd=:JSON:WLAN?, Rcv={"pass":"***")"},
        {LR"({"passphrase":"kept","pass":"x","pass":"y"})",
         LR"({"passphrase":"kept","pass":"***","pass":"***"})"},
        {LR"(the word "pass" alone)", LR"(the word "pass" alone)"},
        {L"", L""},
    };
    for (const auto& [in, out] : cases) {
        std::wstring text = in;
        kx::MaskLinkLogSecrets(text);
        EXPECT_EQ(text, out);
    }
}

}  // namespace
