/*
 * Holds the one process-wide environment, built on first use, and the default link makers, which a
 * derived factory can override. The environment is swapped without a lock, so install it before
 * other threads read it.
 */
#include "connections/ConnectionServices.h"

#include <chrono>
#include <thread>
#include <utility>

#include "devicelink/mqtt/DevIoExMQTT.h"

namespace kx {

namespace {
ConnectionEnvironment& Environment() {
    static ConnectionEnvironment environment;
    return environment;
}
}  // namespace

// This base form blocks the calling thread and answers no sends meanwhile; zero or negative
// returns at once.
void IWindowPortFactory::WaitPause(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::unique_ptr<CDevIoEx> ILinkFactory::MakeLink(int kind, ILinkOwner* owner, int slot, bool wireless) {
    if (wireless) return std::make_unique<CDevIoWirelessEx>(static_cast<uint8_t>(kind), owner, slot);
    return std::make_unique<CDevIoEx>(static_cast<uint8_t>(kind), owner, slot);
}

std::unique_ptr<CDevIoEx> ILinkFactory::MakeMqttLink(ILinkOwner* owner, int slot) {
    auto link = std::make_unique<CDevIoExMQTT>(owner, slot);
    // Returning null here also destroys the link just made.
    if (link->IsUnavailable()) return nullptr;
    return link;
}

void SetConnectionEnvironment(ConnectionEnvironment environment) {
    Environment() = std::move(environment);
}

// The reference stays the same across a later set, but its contents change.
const ConnectionEnvironment& GetConnectionEnvironment() {
    return Environment();
}

ILinkFactory& DefaultLinkFactory() {
    static ILinkFactory factory;
    return factory;
}

}  // namespace kx
