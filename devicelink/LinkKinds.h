#pragma once
// What a link of each kind owns and does. Every kind-dependent step of the link reads its kind's
// row here instead of testing the kind.
#include <cstdint>
#include <memory>

#include "devicelink/TimeoutInterface.h"

class CDevIo;

namespace kx {

// The transport object a link of the kind owns.
enum class LinkTransport : uint8_t { kNone, kSocket, kUsb, kCom };

// The one open that works on a link of the kind; the other opens answer 0.
enum class LinkOpen : uint8_t { kNone, kTcp, kUdp, kUsb, kCom };

struct LinkKindTraits {
    LinkTransport transport;
    LinkOpen open;
    // Raw writes and reads, and the drop of stale input, reach the transport (stream kinds).
    bool streams;
    // The port before any open (-1: none).
    int firstPort;
    std::unique_ptr<CTimeoutInterface> (*makeTimeouts)();
    // Opens the link again with what its last open stored: 1 when open. Null: never reopened.
    int (*reopen)(CDevIo& link);
};

// The row of a kind; every kind without a row of its own is built like USB but neither opens nor
// moves data.
const LinkKindTraits& LinkKindTraitsOf(uint8_t kind);

}  // namespace kx
