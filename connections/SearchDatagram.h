// The UDP search and network-restart datagrams: 256 bytes each, built and read byte by byte with
// their stated byte order (never by casting a struct).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "connections/ConnectionTypes.h"

namespace kx {

constexpr size_t kDatagramBytes = 256;
constexpr int kSearchCommandCode = 3;
constexpr int kRestartCommandCode = 2;
constexpr int kSearchAnswerLimit = 20;
constexpr char kDatagramTag[] = "VELTRANO-RD";

using Datagram = std::array<uint8_t, kDatagramBytes>;

// The transaction number: the low 32 bits of a file time (100 ns units).
inline uint32_t TransactionOfFileTime(uint64_t fileTime) {
    return static_cast<uint32_t>(fileTime);
}
// Search (word 20 = 1, command 3) and restart (word 20 = 0, command 2) requests.
Datagram BuildSearchRequest(uint32_t transaction);
Datagram BuildRestartRequest(uint32_t transaction);

// One accepted search answer.
struct stSearchResult {
    int32_t busy = 0;
    int32_t modelId = 0;
    std::wstring loggerName;
    int32_t channelCount = 0;
    int32_t unitCount = 0;
    int32_t idNumber = 0;
    stConnectRequest request;
};

// The logger name of an answer is 8-bit text in the PC's ANSI code page.
using AnsiToWide = std::wstring (*)(const std::string& bytes);
// Bytes as the characters of the same codes (the portable default).
std::wstring Latin1ToWide(const std::string& bytes);

// Reads one received datagram as an answer to the request. False when it is not one (another
// length, tag, transaction number or command): it is then ignored and not counted.
bool ParseSearchReply(const uint8_t* bytes, size_t length, const Datagram& request, stSearchResult& result,
                      AnsiToWide decode = Latin1ToWide);
// The model of an answer's model name (and the text at offset 156 for Lumsar); 0 when none.
int ModelOfSearchName(const std::string& name, bool lumsarTextEmpty);

}  // namespace kx
