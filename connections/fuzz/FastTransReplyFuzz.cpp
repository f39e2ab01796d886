// The logger's answers to the high-speed transfer against its readers: any bytes as the memory
// header, the size reply and a memory block. Reads stay inside their buffers, a header is valid only
// with a length, and a transfer without recovery ends with a result code of its table.
#include <filesystem>

#include "connections/FastTrans.h"
#include "devicelink/DevIo.h"
#include "devicelink/LinkTypes.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/loggersim/MemoryLink.h"

using namespace kx;

namespace {

class QuietHost : public IFastTransHost {
public:
    void Trace(const std::wstring&) override {}
    void PostToView(uint32_t, uintptr_t, intptr_t lParam) override {
        delete reinterpret_cast<stProgressMessage*>(lParam);
    }
    void PostToConnection(uint32_t, uintptr_t, intptr_t) override {}
    void PublishState(int) override {}
    int TabType() const override { return 3; }  // read by the worker only; the calls below recover
    uint32_t RecordBytes() const override { return 4; }
    void Sleep(int) override {}
};

const std::filesystem::path& Target() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "kx_fasttrans_fuzz.QZV";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    kx::test::CMemoryLogger logger;
    logger.Script().Set(":TRANS:OPEN?", kx::test::Rule(std::string("\x01\x00\x00", 3)));
    logger.Script().Set(":TRANS:CLOSE?", kx::test::Rule(std::string(2, '\0')));
    logger.Script().Set(":TRANS:OUTP:HEAD?", kx::test::Rule(answer));
    logger.Script().Set(":TRANS:OUTP:DATA?", kx::test::Rule(answer));
    logger.Script().Set(":FILE:TRANS:SIZE?", kx::test::Rule(answer));
    CDevIoEx link(kLinkTcp, nullptr, 0, logger);
    link.OpenIp(0x7F000001, 8023, 1000);
    // The link's pauses around writes and after commands injected as none as well.
    link.Timeouts().SendDelay = 0;
    link.Timeouts().CommandDelay = 0;
    QuietHost host;
    CFastTrans transfer(host, nullptr, &link, 1);
    // Every pause of the exchanges and of their recoveries injected as none (the link's reconnect
    // pause too): an input reaches the readers at once, whatever recoveries it causes.
    FastTransTiming timing;
    timing.replyMs = 50;
    timing.closeStatusMs = 10;
    timing.cleaningReadMs = 1;
    timing.cleaningGapMs = 0;
    timing.reconnectMs = 0;
    timing.reopenSettleMs = 0;
    timing.stopSettleMs = 0;
    timing.stopPollMs = 0;
    timing.recordingPollMs = 0;
    transfer.SetTiming(timing);

    transfer.QueryFileSize(L"\\SD1\\A.QZV");
    transfer.ReadRamHeader();
    const stFastTransRamHeader& header = transfer.GetRamHeader();
    if (header.valid) {
        KX_FUZZ_CHECK(header.headerSize > 0);
        KX_FUZZ_CHECK(header.recordSize == 4);
        KX_FUZZ_CHECK(RamSize(header) >= header.headerSize);
        if (header.recordCount <= 6000) {
            const int result = transfer.TransferRam(Target().wstring());
            KX_FUZZ_CHECK(result == 0 || result == 1 || result == -1 || result == -2 || result == -5);
        }
    }
    return 0;
}
