#include "tests/loggersim/LoggerSim.h"

#include <vector>

namespace kx::test {

CLoggerSim::CLoggerSim() {
    Start();
}

CLoggerSim::CLoggerSim(SimModel model) : m_logger(std::make_unique<CSimLogger>(model)) {
    m_script.SetLogger(m_logger.get());
    Start();
}

CLoggerSim::CLoggerSim(SimModel model, uint32_t address, uint16_t port)
    : m_logger(std::make_unique<CSimLogger>(model)) {
    m_script.SetLogger(m_logger.get());
    Start(address, port);
}

void CLoggerSim::Start(uint32_t address, uint16_t port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_address = address;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    if (bind(m_listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(m_listener, 4) != 0) {
        m_port = 0;
    } else {
        int length = sizeof local;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    m_thread = std::thread([this] { Serve(); });
}

CLoggerSim::~CLoggerSim() {
    m_stop = true;
    WakeServe();
    closesocket(m_listener);
    DropConnection();
    if (m_thread.joinable()) m_thread.join();
    WSACleanup();
}

// A connection to the listener ends the server thread's wait at once, whatever closing its sockets
// does to a select() in progress.
void CLoggerSim::WakeServe() {
    if (m_port == 0) return;
    const SOCKET wake = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (wake == INVALID_SOCKET) return;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(m_address);
    peer.sin_port = htons(m_port);
    connect(wake, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    closesocket(wake);
}

void CLoggerSim::DropConnection() {
    const SOCKET client = m_client.exchange(INVALID_SOCKET);
    if (client != INVALID_SOCKET) {
        shutdown(client, SD_BOTH);
        closesocket(client);
    }
}

bool CLoggerSim::Push(const std::string& bytes) {
    const SOCKET client = m_client.load();
    return client != INVALID_SOCKET &&
           send(client, bytes.data(), static_cast<int>(bytes.size()), 0) != SOCKET_ERROR;
}

void CLoggerSim::CutAfter(const std::string& command, int ms) {
    std::lock_guard<std::mutex> hold(m_cutLock);
    m_cutCommand = command;
    m_cutMs = ms;
}

void CLoggerSim::Serve() {
    std::vector<char> buffer(65536);
    while (!m_stop) {
        // Wait for a new connection or bytes on the current one, whichever comes.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_listener, &readable);
        const SOCKET client = m_client.load();
        if (client != INVALID_SOCKET) FD_SET(client, &readable);
        // Under Wine every wait is a few requests to the wineserver that every test of the run shares:
        // fifty loggers polling every 50 ms took a quarter of the fifty-logger program test's
        // processor time. Bytes and connections end the wait; the tick only bounds how late a socket
        // closed by another thread is seen.
        timeval tick{1, 0};
        if (select(0, &readable, nullptr, nullptr, &tick) <= 0 || m_stop) continue;
        if (FD_ISSET(m_listener, &readable)) {
            const SOCKET accepted = accept(m_listener, nullptr, nullptr);
            bool refused = false;
            {
                std::lock_guard<std::mutex> hold(m_cutLock);
                refused = std::chrono::steady_clock::now() < m_refuseUntil;
            }
            if (accepted != INVALID_SOCKET && refused) {
                closesocket(accepted);
                ++m_refused;
            } else if (accepted != INVALID_SOCKET) {
                const BOOL noDelay = TRUE;  // answer at once, as a logger does
                setsockopt(accepted,
                           IPPROTO_TCP,
                           TCP_NODELAY,
                           reinterpret_cast<const char*>(&noDelay),
                           sizeof noDelay);
                DropConnection();
                m_client = accepted;
                ++m_connections;
            }
            continue;
        }
        if (client == INVALID_SOCKET || !FD_ISSET(client, &readable)) continue;
        const int got = recv(client, buffer.data(), static_cast<int>(buffer.size()), 0);
        if (got <= 0) {
            if (m_client.load() == client) DropConnection();
            continue;
        }
        std::string cut;
        {
            std::lock_guard<std::mutex> hold(m_cutLock);
            cut = m_cutCommand;
        }
        const size_t known = cut.empty() ? 0 : m_script.Received().size();
        for (const Action& action : m_script.Feed(buffer.data(), static_cast<size_t>(got))) {
            if (action.delayMs > 0) Sleep(static_cast<DWORD>(action.delayMs));
            // Blocks can be large: send until all is out or the peer is gone.
            size_t sent = 0;
            while (sent < action.reply.size()) {
                size_t end = action.reply.size();
                const bool stalls = action.stallAfter >= 0 && sent < static_cast<size_t>(action.stallAfter);
                if (stalls && static_cast<size_t>(action.stallAfter) < end)
                    end = static_cast<size_t>(action.stallAfter);
                const int n = send(client, action.reply.data() + sent, static_cast<int>(end - sent), 0);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
                if (stalls && sent == end && action.stallMs > 0) Sleep(static_cast<DWORD>(action.stallMs));
            }
            if (action.close) DropConnection();
        }
        if (cut.empty()) continue;
        const std::vector<std::string> lines = m_script.Received();
        for (size_t i = known; i < lines.size(); ++i) {
            if (lines[i].compare(0, cut.size(), cut) != 0) continue;
            {
                std::lock_guard<std::mutex> hold(m_cutLock);
                m_refuseUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_cutMs);
                m_cutCommand.clear();
            }
            DropConnection();
            break;
        }
    }
}

}  // namespace kx::test
