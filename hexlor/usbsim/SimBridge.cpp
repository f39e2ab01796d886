// Winsock before the driver seam's windows.h.
#include <winsock2.h>
#include <windows.h>

#include "hexlor/usbsim/SimBridge.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kx {

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

// One device's connection to its logger; made again when the logger dropped it.
class CBridge {
public:
    CBridge(UsbSimDriver& sim, size_t device, uint16_t port) : m_sim(sim), m_device(device), m_port(port) {}

    void Send(const std::string& bytes) {
        std::lock_guard<std::mutex> hold(m_lock);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (m_socket == INVALID_SOCKET && !Connect()) return;
            if (SendAll(bytes)) return;
            ::closesocket(m_socket);  // the reader sees it go and ends
            m_socket = INVALID_SOCKET;
        }
    }

private:
    bool Connect() {
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = ::htons(m_port);
        to.sin_addr.s_addr = ::htonl(kLoopback);
        if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            ::closesocket(s);
            return false;
        }
        BOOL noDelay = TRUE;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        m_socket = s;
        // The reader lives as long as its socket; the library is never unloaded while devices exist.
        std::thread([this, s] { Read(s); }).detach();
        return true;
    }

    bool SendAll(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const int n = ::send(m_socket, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    void Read(SOCKET s) {
        char buffer[8192];
        for (;;) {
            const int n = ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            m_sim.PushIn(m_device, std::string(buffer, static_cast<size_t>(n)));
        }
    }

    UsbSimDriver& m_sim;
    size_t m_device;
    uint16_t m_port;
    std::mutex m_lock;
    SOCKET m_socket = INVALID_SOCKET;
};

}  // namespace

bool InstallSimBridge(UsbSimDriver& sim, const std::string& entries) {
    std::vector<std::pair<uint32_t, uint16_t>> parsed;
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = entries.find(',', start);
        if (end == std::string::npos) end = entries.size();
        const std::string entry = entries.substr(start, end - start);
        const size_t at = entry.find('@');
        if (at == std::string::npos) return false;
        char* stop = nullptr;
        const unsigned long identity = std::strtoul(entry.c_str(), &stop, 10);
        if (stop != entry.c_str() + at) return false;
        const unsigned long port = std::strtoul(entry.c_str() + at + 1, &stop, 10);
        if (*stop != '\0' || port == 0 || port > 65535) return false;
        parsed.emplace_back(static_cast<uint32_t>(identity), static_cast<uint16_t>(port));
        start = end + 1;
    }
    if (parsed.empty()) return false;

    WSADATA data{};
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    // Never freed: devices may be used until the process ends.
    auto* bridges = new std::vector<std::unique_ptr<CBridge>>;
    for (const auto& [identity, port] : parsed) {
        const size_t device = sim.AddDevice(UsbSimDevice::Logger(identity));
        if (bridges->size() <= device) bridges->resize(device + 1);
        (*bridges)[device] = std::make_unique<CBridge>(sim, device, port);
    }
    sim.SetRawSink([bridges](size_t device, const std::string& bytes) {
        if (device < bridges->size() && (*bridges)[device]) (*bridges)[device]->Send(bytes);
    });
    return true;
}

void InstallSimBridgeFromEnvironment(UsbSimDriver& sim) {
    char value[1024];
    const DWORD n = ::GetEnvironmentVariableA("HEXLOR_SIM_BRIDGE", value, sizeof value);
    if (n == 0 || n >= sizeof value) return;
    InstallSimBridge(sim, std::string(value, n));
}

}  // namespace kx
