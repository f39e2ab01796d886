// Datagrams from the LAN against the search answer reader: any bytes are read inside their fields,
// an accepted answer echoes the request, and its logger name never exceeds its 16-byte field.
#include <cstring>

#include "connections/SearchDatagram.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The request the answer is read against: the transaction number the input itself carries, so
    // echoed answers reach the fields behind the checks.
    uint32_t transaction = 0;
    if (size >= 20)
        transaction =
            (uint32_t{data[16]} << 24) | (uint32_t{data[17]} << 16) | (uint32_t{data[18]} << 8) | data[19];
    const Datagram request = BuildSearchRequest(transaction);
    stSearchResult result;
    const bool accepted = ParseSearchReply(data, size, request, result);
    if (accepted) {
        KX_FUZZ_CHECK(size == kDatagramBytes);
        KX_FUZZ_CHECK(std::memcmp(data + 16, request.data() + 16, 4) == 0);
        KX_FUZZ_CHECK(std::memcmp(data + 24, request.data() + 24, 4) == 0);
        KX_FUZZ_CHECK(result.loggerName.size() <= 16);
        KX_FUZZ_CHECK(result.request.port == 8023);
        KX_FUZZ_CHECK(result.modelId >= 0 && result.modelId <= 11);
        if (result.modelId != 4) KX_FUZZ_CHECK(result.busy == 0);  // read for the Kelmar names only
    } else if (size == kDatagramBytes && std::memcmp(data, request.data(), 12) == 0) {
        // The tag and the transaction match: only another command code refuses it.
        KX_FUZZ_CHECK(std::memcmp(data + 24, request.data() + 24, 4) != 0);
    }
    return 0;
}
