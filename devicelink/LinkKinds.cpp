// The table of link kinds.
#include "devicelink/LinkKinds.h"

#include <iterator>
#include <string>

#include "devicelink/DevIo.h"
#include "devicelink/TimeoutSets.h"

namespace kx {

namespace {

template <class Set>
std::unique_ptr<CTimeoutInterface> MakeSet() {
    return std::make_unique<Set>();
}

constexpr int kReopenTimeoutMs = 10000;

// By host name when one is stored (it may resolve elsewhere now), else by address.
int ReopenByAddress(CDevIo& link) {
    if (!link.HostName().empty()) {
        const std::wstring name = link.HostName();
        return link.OpenHost(name, link.Port(), kReopenTimeoutMs);
    }
    if (link.Address() != 0) return link.OpenIp(link.Address(), link.Port(), kReopenTimeoutMs);
    return 0;
}

int ReopenByIdentity(CDevIo& link) {
    if (link.UsbIdentity() == -1) return 0;
    const std::string query = link.UsbQuery();
    return link.OpenUsb(query, link.UsbIdentity());
}

int ReopenByPort(CDevIo& link) {
    return link.Port() == -1 ? 0 : link.OpenCom(link.Port());
}

// clang-format off
constexpr LinkKindTraits kKinds[] = {
    // transport             open            streams port time-out set                reopen
    {LinkTransport::kSocket, LinkOpen::kTcp,  true,  0,  &MakeSet<CTimeoutWiredLAN>, &ReopenByAddress},   // 0 TCP
    {LinkTransport::kUsb,    LinkOpen::kUsb,  true,  -1, &MakeSet<CTimeoutUSB>,      &ReopenByIdentity},  // 1 USB
    {LinkTransport::kCom,    LinkOpen::kCom,  true,  -1, &MakeSet<CTimeoutCOM>,      &ReopenByPort},      // 2 COM
    {LinkTransport::kSocket, LinkOpen::kUdp,  false, 0,  &MakeSet<CTimeoutWiredLAN>, nullptr},            // 3 UDP
    {LinkTransport::kNone,   LinkOpen::kNone, false, -1, &MakeSet<CTimeoutMQTT>,     nullptr},            // 4 MQTT
};
constexpr LinkKindTraits kOtherKind =
    {LinkTransport::kUsb,    LinkOpen::kNone, false, -1, &MakeSet<CTimeoutUSB>,      nullptr};
// clang-format on

static_assert(std::size(kKinds) == kLinkMqtt + 1, "one row per link kind");

}  // namespace

const LinkKindTraits& LinkKindTraitsOf(uint8_t kind) {
    return kind < std::size(kKinds) ? kKinds[kind] : kOtherKind;
}

}  // namespace kx
