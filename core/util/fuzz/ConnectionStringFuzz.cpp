// Connection descriptors: every reader over any text, the number reader against the C library's,
// and descriptors written from known values read back to those values.
#include <cstdlib>

#include "core/util/ConnectionString.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

// The six characters that isspace accepts in the C locale, which strtol skips.
bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// strtol's reading of the same text (white space, sign, digits), saturated to 32 bits.
int32_t ExpectedPrefix(const std::wstring& t) {
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i])) ++i;
    // Receives just an optional sign and ASCII digits, so narrowing each character loses nothing.
    std::string digits;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) digits.push_back(static_cast<char>(t[i++]));
    for (; i < t.size() && t[i] >= L'0' && t[i] <= L'9'; ++i) digits.push_back(static_cast<char>(t[i]));
    // An empty text or a lone sign gives 0. strtoll itself saturates at 64 bits, so a digit run of
    // any length is still clamped correctly below: 99999999999 becomes 2147483647.
    const long long v = std::strtoll(digits.c_str(), nullptr, 10);
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

void ReadAnyText(const std::wstring& text) {
    KX_FUZZ_CHECK(kx::ParseDecimalPrefix(text) == ExpectedPrefix(text));
    // The readers' results are dropped here, since arbitrary text has no expected values; they
    // only have to return. The host name is the exception, as a part of the text cannot be longer
    // than the text.
    const ConnectionString s(text);
    s.GetModelCode();
    s.GetMaxCh();
    s.GetUsbNo();
    s.GetComNo();
    s.GetPort();
    s.GetIpAddress();
    const std::wstring host = s.GetDomainName();
    KX_FUZZ_CHECK(host.size() <= text.size());
}

// A descriptor as the program writes it, from values of the input.
void RoundTrip(FuzzInput& in) {
    // The values are drawn from the input in a fixed order, so moving a draw changes what a saved
    // input stands for.
    const int usb = in.Number<uint8_t>() % 128;
    const uint32_t ip = in.Number<uint32_t>();
    const int port = in.Number<uint16_t>();
    const int maxCh = in.Number<uint16_t>() % 2000;
    const int com = in.Number<uint8_t>();
    std::wstring host;
    for (char c : in.Bytes(20)) {
        // Bytes other than digits, "-" and "." become lower-case letters, such as "A" (65) to "n"
        // (65 % 26 = 13). The host therefore never holds the ")" that closes its field.
        const char k = static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
        host.push_back(static_cast<wchar_t>(c >= '0' && c <= '9' ? c : (c == '-' || c == '.' ? c : k)));
    }
    const bool byName = (in.Byte() & 1) != 0;
    std::wstring text = L"Tessaview-UsbNo" + std::to_wstring(usb) + L"-";
    // Just one of the two address forms is written, so the checks below can also require the other
    // reader to report nothing. The highest byte of ip is the first octet.
    if (byName)
        text += L"DomainName(" + host + L")-";
    else
        text += L"IPAdd(" + std::to_wstring(ip >> 24) + L"." + std::to_wstring((ip >> 16) & 0xFF) + L"." +
                std::to_wstring((ip >> 8) & 0xFF) + L"." + std::to_wstring(ip & 0xFF) + L")-";
    // A "-" follows each number, because a number without one may read as 0, as MaxCh does.
    text += L"Port" + std::to_wstring(port) + L"-MaxCh" + std::to_wstring(maxCh) + L"-ComNo" +
            std::to_wstring(com) + L"-Hovra";
    const ConnectionString s(text);
    KX_FUZZ_CHECK(s.GetUsbNo() == usb);
    KX_FUZZ_CHECK(s.GetPort() == port);
    KX_FUZZ_CHECK(s.GetMaxCh() == maxCh);
    KX_FUZZ_CHECK(s.GetComNo() == com);
    KX_FUZZ_CHECK(s.GetModelCode() == 3);
    if (byName) {
        KX_FUZZ_CHECK(s.GetDomainName() == host);
        KX_FUZZ_CHECK(s.GetIpAddress() == -1);
    } else {
        KX_FUZZ_CHECK(s.GetIpAddress() == static_cast<int32_t>(ip));
        KX_FUZZ_CHECK(s.GetDomainName().empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same bytes serve twice: first as raw descriptor text, then as the source of the values
    // for a well-formed one.
    ReadAnyText(kx::test::WideOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    FuzzInput in(data, size);
    RoundTrip(in);
    return 0;
}
