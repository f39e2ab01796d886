// The interface-settings dialog's readers of logger replies, over any text.
#include "brantel/BrantelReplies.h"
#include "platform/Text.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::wstring reply = kx::test::WideOf(in.Rest());

    // The marker text shows that a reply without a value leaves the caller's string untouched.
    std::wstring value = L"kept";
    if (!kx::ReplyValue(reply, value)) {
        KX_FUZZ_CHECK(value == L"kept");
        // Without a value the whole reply goes on to the readers below, so they also meet text
        // that was never split.
        value = reply;
    }
    KX_FUZZ_CHECK(value.size() <= reply.size());

    kx::IPv4Bytes bytes{};
    if (kx::ParseAddressValue(value, bytes)) {
        // What was read is what the logger said, apart from blanks and leading zeros.
        const std::wstring again = kx::FormatW(L"%d,%d,%d,%d", bytes[0], bytes[1], bytes[2], bytes[3]);
        kx::IPv4Bytes reread{};
        // An accepted address must survive being written in plain form and read again.
        KX_FUZZ_CHECK(kx::ParseAddressValue(again, reread) && reread == bytes);
    }
    std::wstring model;
    if (kx::IdnModel(reply, model)) KX_FUZZ_CHECK(model.size() < reply.size());
    const int usb = kx::UsbIdIndexOfValue(value, 10);
    KX_FUZZ_CHECK(usb >= -1 && usb < 10);
    const int drive = kx::DriveIndexOfValue(value);
    KX_FUZZ_CHECK(drive >= -1 && drive < 3);
    long status = -1;
    if (kx::ParseStatusWord(value, status)) KX_FUZZ_CHECK(status >= 0);
    // The answer is not checked; the call only has to cope with any text.
    kx::CdValueNamesDrive(value, L"SD");
    const std::vector<std::wstring> items = {L"Off", L"10s", L"30s", L"1m", L"10m", L"30m", L"1h"};
    const int keep = kx::KeepAliveIndex(items, value);
    // Seven items give indexes 0 to 6, with -1 for no match.
    KX_FUZZ_CHECK(keep >= -1 && keep < 7);
    return 0;
}
