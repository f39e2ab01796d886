// The UDP search against loggers that answer on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "connections/tests/SearchAnswer.h"
#include "connections/tests/Win32Rig.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

struct Answer {
    std::string model;
    std::string name;
    uint32_t address;
    int32_t busy = 0;
    int32_t id = 0;
    int32_t channels = 0;
    int32_t units = 0;
    std::string text156;
    bool wrongTag = false;
    size_t length = kDatagramBytes;
};

Answer Make(const std::string& model, const std::string& name, uint32_t address, int32_t busy = 0,
            int32_t id = 0, int32_t channels = 0, int32_t units = 0) {
    Answer a;
    a.model = model;
    a.name = name;
    a.address = address;
    a.busy = busy;
    a.id = id;
    a.channels = channels;
    a.units = units;
    return a;
}

// Answers the first search request it gets with its list, each as one datagram to the sender.
class CUdpResponder {
public:
    explicit CUdpResponder(std::vector<Answer> answers) : m_answers(std::move(answers)) {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        int length = sizeof local;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
        const DWORD wait = 100;
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CUdpResponder() {
        m_stop = true;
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
            if (got != static_cast<int>(kDatagramBytes)) continue;
            ++m_requests;
            for (const Answer& a : m_answers) {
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
    std::vector<Answer> m_answers;
    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

TEST(SearchWin32, AnswersOpenSlotsOfTheLoggersThatMayBeOpened) {
    std::vector<Answer> answers = {Make("Kelmar", "K-1", 0x0A000001, 0, 7, 20, 2),
                                   Make("Nadrel", "N-1", 0x0A000002, 0, 8, 10, 1),
                                   Make("Kelmar", "busy", 0x0A000003, 1),
                                   Make("Lumsar", "remote", 0x0A000005),
                                   Make("Bortz", "open", 0x0A000004),
                                   Make("Cimra", "tagged", 0x0A000006),
                                   Make("Cimra", "short", 0x0A000007),
                                   Make("Istel", "I-1", 0x0A000008)};
    answers[3].text156 = "RT";   // a Lumsar with this text is no logger to open
    answers[5].wrongTag = true;  // another kind of datagram
    answers[6].length = 200;     // not an answer's length
    CUdpResponder responder(answers);
    Win32TableRig rig;
    rig.table->SetDatagramTarget(0x7F000001, responder.Port());
    stLoggerDevice& open = rig.table->GetSlot(0);
    open.IF = kIfLanSearch;
    open.ST = kStRegistered;
    open.request.address = 0x0A000004;
    open.request.port = 8023;
    rig.table->SearchLan();
    EXPECT_EQ(responder.Requests(), 1);
    ASSERT_EQ(rig.host.registered.size(), 3u);
    const stLoggerDevice& kelmar = rig.table->GetSlot(rig.host.registered[0]);
    EXPECT_EQ(kelmar.IF, kIfLanSearch);
    EXPECT_EQ(kelmar.modelId, kModelKelmar);
    EXPECT_EQ(kelmar.loggerName, L"K-1");
    EXPECT_EQ(kelmar.idNumber, 7);
    EXPECT_EQ(kelmar.channelCount, 20);
    EXPECT_EQ(kelmar.request.port, 8023);
    EXPECT_EQ(static_cast<uint32_t>(kelmar.request.address), 0x0A000001u);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[1]).modelId, kModelKelmar);  // "Nadrel"
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[2]).modelId, kModelIstel);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[2]).ST, kStRegistered);
}

TEST(SearchWin32, TheTwentiethAnswerIsOpenedAndEndsTheSearch) {
    std::vector<Answer> answers;
    for (uint32_t i = 0; i < 25; ++i)
        answers.push_back(Make("Kelmar", "K", 0x0A000100 + i, 0, static_cast<int32_t>(i), 10, 1));
    CUdpResponder responder(answers);
    Win32TableRig rig;
    rig.table->SetDatagramTarget(0x7F000001, responder.Port());
    rig.table->SearchLan();
    ASSERT_EQ(rig.host.registered.size(), 20u);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered.back()).idNumber, 19);
}

}  // namespace
