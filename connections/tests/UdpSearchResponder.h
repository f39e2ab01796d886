/*
 * Stands in for loggers that answer a search by UDP. A test builds its replies, hands them to the
 * responder and sends its search to Port(). One thread receives the requests and sends every reply
 * back to the sender, building each from the request it answers. The list is fixed before the
 * thread starts; only the stop flag and the request counter are shared later, and both are atomic.
 */
#pragma once
// A logger search on loopback for Windows tests: a UDP responder answers every search request with
// its list of logger answers.
#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "connections/SearchDatagram.h"
#include "connections/tests/SearchAnswer.h"

namespace kx::test {

struct SearchReply {
    std::string model;
    std::string name;
    uint32_t address;
    int32_t busy = 0;
    int32_t id = 0;
    int32_t channels = 0;
    int32_t units = 0;
    std::string text156;
    // Spoils the first byte of the answer, for testing that such a datagram is rejected.
    bool wrongTag = false;
    // Number of bytes sent. A smaller value gives a truncated answer; it must not exceed the size
    // of the built datagram, because sendto reads that many bytes from it.
    size_t length = kDatagramBytes;
};

// Leaves text156, wrongTag and length at their defaults; a test that needs them sets them on the
// returned reply.
inline SearchReply MakeSearchReply(const std::string& model, const std::string& name, uint32_t address,
                                   int32_t busy = 0, int32_t id = 0, int32_t channels = 0,
                                   int32_t units = 0) {
    SearchReply a;
    a.model = model;
    a.name = name;
    a.address = address;
    a.busy = busy;
    a.id = id;
    a.channels = channels;
    a.units = units;
    return a;
}

// Answers every search request on loopback with its list, each as one datagram to the sender.
class CUdpSearchResponder {
public:
    explicit CUdpSearchResponder(std::vector<SearchReply> answers) : m_answers(std::move(answers)) {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        // The port stays zero, so the system picks a free one at the bind, and getsockname then
        // reads it back for Port().
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        int length = sizeof local;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
        // The timeout in milliseconds lets the blocking receive return regularly, so that Serve
        // can notice the stop flag.
        const DWORD wait = 100;
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
        // Started last, since Serve uses the socket, its timeout and the answers from its first
        // step.
        m_thread = std::thread([this] { Serve(); });
    }
    ~CUdpSearchResponder() {
        m_stop = true;
        // The thread may need up to one receive timeout to see the flag. The socket is closed only
        // after the join, so it is never closed under a running receive.
        m_thread.join();
        ::closesocket(m_socket);
        ::WSACleanup();
    }
    int Port() const { return m_port; }
    int Requests() const { return m_requests.load(); }

private:
    void Serve() {
        while (!m_stop) {
            Datagram request{};
            sockaddr_in from{};
            int fromLength = sizeof from;
            const int got = ::recvfrom(m_socket,
                                       reinterpret_cast<char*>(request.data()),
                                       static_cast<int>(request.size()),
                                       0,
                                       reinterpret_cast<sockaddr*>(&from),
                                       &fromLength);
            // A timeout or error returns a negative value, and a datagram of another size is no
            // request; both go back to the check of the stop flag.
            if (got != static_cast<int>(kDatagramBytes)) continue;
            // Counted before the replies go out, so a test may see the new count before it has
            // received them.
            ++m_requests;
            for (const SearchReply& a : m_answers) {
                SearchAnswer answer(request, a.model, a.name, a.address);
                answer.SetWords(a.busy, a.id, a.channels, a.units);
                answer.SetText156(a.text156);
                if (a.wrongTag) answer.Bytes()[0] = 'X';
                ::sendto(m_socket,
                         reinterpret_cast<const char*>(answer.Bytes()),
                         static_cast<int>(a.length),
                         0,
                         reinterpret_cast<const sockaddr*>(&from),
                         fromLength);
            }
        }
    }
    std::vector<SearchReply> m_answers;
    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

}  // namespace kx::test
