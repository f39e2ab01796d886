// Block-list texts against the reader: any bytes stay inside the block list, the list never has
// more blocks than the text has "$Evt" lines, and a second read of the same text gives the same
// list (the reader starts from an empty one).
#include <string>
#include <string_view>

#include "connections/DualSamplingList.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

size_t CountEvtLines(std::string_view text) {
    size_t count = 0;
    for (size_t pos = text.find("$Evt"); pos != std::string_view::npos; pos = text.find("$Evt", pos + 1))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool fromLogger = (data[0] & 1) != 0;
    const bool ramPresent = (data[0] & 2) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const kx::FileExistsQuery exists = [ramPresent](const std::wstring&) { return ramPresent; };

    stDualSamplingInfo info;
    kx::ReadDualSamplingText(text, L"C:\\lists\\x.DSA", fromLogger, info, exists);
    KX_FUZZ_CHECK(info.loaded == 1);
    KX_FUZZ_CHECK(info.blocks.size() <= CountEvtLines(text));
    for (const stDualSamplingBlock& block : info.blocks) KX_FUZZ_CHECK(block.status != L"No Data");

    stDualSamplingInfo again = info;
    kx::ReadDualSamplingText(text, L"C:\\lists\\x.DSA", fromLogger, again, exists);
    KX_FUZZ_CHECK(again.blocks.size() == info.blocks.size());
    KX_FUZZ_CHECK(again.model == info.model && again.eventFileCount == info.eventFileCount);
    return 0;
}
