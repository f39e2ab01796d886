// The remote link against the stand-in component, bound for real through COM: the component is
// registered in this Wine prefix and carries the texts to a loopback logger run by the test.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/mqtt/DevIoExMQTT.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/mqttstub/StubRegistration.h"

using namespace kx;

namespace {

// A loopback logger: one connection at a time, one reply line per known command.
class LoopbackLogger {
public:
    LoopbackLogger() {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        int len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackLogger() {
        m_stop = true;
        closesocket(m_listen);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_peer != INVALID_SOCKET) closesocket(m_peer);
        }
        m_thread.join();
        WSACleanup();
    }
    int Port() const { return m_port; }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int Accepted() const { return m_accepted; }
    // Connections this logger has closed on its side.
    int Dropped() const { return m_dropped; }

private:
    void Run() {
        while (!m_stop) {
            SOCKET peer = accept(m_listen, nullptr, nullptr);
            if (peer == INVALID_SOCKET) return;
            ++m_accepted;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_peer = peer;
            }
            Serve(peer);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_peer != INVALID_SOCKET) closesocket(m_peer);
            m_peer = INVALID_SOCKET;
            ++m_dropped;
        }
    }
    void Serve(SOCKET peer) {
        std::string inbox;
        char buf[512];
        for (;;) {
            const int n = recv(peer, buf, sizeof buf, 0);
            if (n <= 0) return;
            inbox.append(buf, static_cast<size_t>(n));
            size_t lf;
            while ((lf = inbox.find('\n')) != std::string::npos) {
                std::string line = inbox.substr(0, lf);
                inbox.erase(0, lf + 1);
                while (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty()) continue;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines.push_back(line);
                }
                if (line == "*BYE") return;  // the logger drops off
                const std::string answer = Answer(line);
                if (!answer.empty()) send(peer, answer.data(), static_cast<int>(answer.size()), 0);
            }
        }
    }
    static std::string Answer(const std::string& line) {
        if (line == "*IDN?") return "*IDN KX,Kelmar,1.00\r\n";
        if (line == ":LINE?") return "HELLO\r\n";
        if (line == ":DATA?") return std::string("\x01\x02\x03\x00\x05\x06\x07\x08\x09\x0A", 10);
        return {};
    }

    SOCKET m_listen = INVALID_SOCKET;
    SOCKET m_peer = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_dropped{0};
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::thread m_thread;
};

class FakeConnection final : public ILinkConnection {
public:
    int EventIndex() const override { return index; }
    void SetEventIndex(int i) override { index = i; }
    void SetEventCode(int, int code) override { codes.push_back(code); }
    int LinkState() const override { return state; }
    bool IsFreeRunHeld() const override { return false; }
    int SetOnceFlag() override {
        if (state == 0) state = 1;
        return state;
    }
    int index = 0;
    int state = 0;
    std::vector<int> codes;
};

class FakeOwner final : public ILinkOwner {
public:
    ILinkConnection* FindConnection(int slot) override { return slot == 0 ? &connection : nullptr; }
    void PostLinkEvent(int, int) override {}
    std::unique_ptr<ILinkDebugLog> CreateDebugLog(void*, intptr_t, int) override { return nullptr; }
    FakeConnection connection;
};

std::vector<std::string> JournalMethods(const std::wstring& path) {
    std::ifstream in(path.c_str());
    std::vector<std::string> methods;
    std::string line;
    while (std::getline(in, line)) methods.push_back(line.substr(0, line.find('|')));
    return methods;
}

class MqttComponent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stub.Loaded()) << "stand-in component not found";
        ASSERT_EQ(stub.Register(), S_OK);
        journal = folder.File("journal.txt").wstring();
        SetEnvironmentVariableW(L"KXMQTT_STUB_JOURNAL", journal.c_str());
        SetEnvironmentVariableW(L"KXMQTT_STUB_OVERREPORT", nullptr);
        broker = L"127.0.0.1:" + std::to_wstring(logger.Port());
    }
    void TearDown() override {
        stub.Unregister();
        SetEnvironmentVariableW(L"KXMQTT_STUB_JOURNAL", nullptr);
    }
    kx::test::MqttStubRegistration stub;
    kx::test::UniqueTempFolder folder{"kxmqtt"};
    LoopbackLogger logger;
    FakeOwner owner;
    std::wstring journal;
    std::wstring broker;
};

TEST_F(MqttComponent, UnregisteredComponentLeavesTheLinkUnavailable) {
    ASSERT_EQ(stub.Unregister(), S_OK);
    CDevIoExMQTT link(&owner, 0);
    EXPECT_EQ(link.BindResult(), -1);
    EXPECT_TRUE(link.IsUnavailable());
    EXPECT_EQ(link.OpenMqtt(broker, L"u", L"p", L"c", L"s"), 0);
    EXPECT_EQ(link.DummyQuery(), 1);
    std::wstring reply;
    EXPECT_EQ(link.SendQuery(std::string("*IDN?"), reply, 0), 1);
    EXPECT_EQ(logger.Accepted(), 0);
}

TEST_F(MqttComponent, HalfABindingIsNoBinding) {
    struct Case {
        const wchar_t* variable;
        const wchar_t* value;
        int32_t bindResult;
    };
    for (const Case& c : {Case{L"KXMQTT_STUB_HIDE", L"GetIsOffline", -1},
                          Case{L"KXMQTT_STUB_HIDE", L"Msg", -1},
                          Case{L"KXMQTT_STUB_NO_DISPATCH", L"1", -3}}) {
        SetEnvironmentVariableW(c.variable, c.value);
        {
            CDevIoExMQTT link(&owner, 0);
            EXPECT_EQ(link.BindResult(), c.bindResult);
            EXPECT_TRUE(link.IsUnavailable());
            EXPECT_EQ(link.OpenMqtt(broker, L"u", L"p", L"c", L"s"), 0);
        }
        SetEnvironmentVariableW(c.variable, nullptr);
    }
    // A class that is known but cannot be made.
    HKEY key = nullptr;
    ASSERT_EQ(stub.Unregister(), S_OK);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT,
                              L"kxmqtt.KxMqttDll\\CLSID",
                              0,
                              nullptr,
                              0,
                              KEY_SET_VALUE,
                              nullptr,
                              &key,
                              nullptr),
              ERROR_SUCCESS);
    const wchar_t clsid[] = L"{0D5C3E4A-9B1F-4C7E-8A2D-6F3B1E9C7A55}";
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid), sizeof clsid);
    RegCloseKey(key);
    {
        CDevIoExMQTT link(&owner, 0);
        EXPECT_EQ(link.BindResult(), -2);
        EXPECT_TRUE(link.IsUnavailable());
    }
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"kxmqtt.KxMqttDll");
    EXPECT_TRUE(JournalMethods(journal).empty());  // not one method was called
    EXPECT_EQ(logger.Accepted(), 0);
}

TEST_F(MqttComponent, CommandsQueriesLinesAndBlocksReachTheLogger) {
    {
        CDevIoExMQTT link(&owner, 0);
        ASSERT_FALSE(link.IsUnavailable()) << "bind answered " << link.BindResult();
        EXPECT_EQ(link.BindResult(), 0);
        ASSERT_EQ(link.OpenMqtt(broker, L"user", L"pw", L"client-1", L"SN0042"), 1);

        std::wstring reply;
        EXPECT_EQ(link.SendQuery(std::string("*IDN?"), reply, 0), 0);
        EXPECT_EQ(reply, L"*IDN KX,Kelmar,1.00");
        EXPECT_TRUE(link.IsAlive());
        EXPECT_EQ(link.SendCommand(std::string(":STAT:REM ON"), 0), 0);
        EXPECT_EQ(link.SendCommand(std::string(":MEAS:STAR")), 0);

        EXPECT_EQ(link.SendCommand(std::string(":LINE?"), 0), 0);
        char line[64];
        uint32_t size = 63;
        int continues = 0;
        EXPECT_EQ(link.ReadLn(line, size, continues, 2000), 0);
        EXPECT_STREQ(line, "HELLO");
        EXPECT_EQ(size, 5u);

        EXPECT_EQ(link.SendCommand(std::string(":DATA?"), 0), 0);
        char block[10];
        uint32_t count = 10;
        EXPECT_EQ(link.ReadBinary(block, count, 2000, 0), 0);
        ASSERT_EQ(count, 10u);
        EXPECT_EQ(std::string(block, 10), std::string("\x01\x02\x03\x00\x05\x06\x07\x08\x09\x0A", 10));

        // A component that over-reports its count cannot write past the caller's buffer.
        SetEnvironmentVariableW(L"KXMQTT_STUB_OVERREPORT", L"4000");
        EXPECT_EQ(link.SendCommand(std::string(":DATA?"), 0), 0);
        char guarded[16];
        std::memset(guarded, 0x55, sizeof guarded);
        count = 4;
        EXPECT_EQ(link.ReadBinary(guarded, count, 2000, 0), 0);
        EXPECT_EQ(count, 4u);
        for (size_t i = 4; i < sizeof guarded; ++i) ASSERT_EQ(static_cast<unsigned char>(guarded[i]), 0x55u);
    }
    EXPECT_EQ(logger.Lines(),
              (std::vector<std::string>{
                  "*IDN?", "*IDN?", ":STAT:REM ON", ":MEAS:STAR", ":LINE?", ":DATA?", ":DATA?"}));
    const std::vector<std::string> methods = JournalMethods(journal);
    ASSERT_GE(methods.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 7),
              (std::vector<std::string>{"Create",
                                        "SetBrokerAddressReturnString",
                                        "SetUserNameReturnString",
                                        "SetPassWordReturnString",
                                        "SetClientIdReturnString",
                                        "SetSerialReturnString",
                                        "Open"}));
    EXPECT_EQ(methods.back(), "Close");  // the link's end closes the component
}

TEST_F(MqttComponent, LoggerDroppingOffIsReportedAndRecoveredByReopening) {
    CDevIoExMQTT link(&owner, 0);
    ASSERT_EQ(link.OpenMqtt(broker, L"u", L"p", L"c", L"s"), 1);
    EXPECT_EQ(link.SendCommand(std::string("*BYE"), 0), 0);
    ASSERT_TRUE(kx::test::WaitFor([&] { return logger.Dropped() == 1; }));  // its end is closed
    char line[16];
    uint32_t size = 15;
    int continues = 0;
    EXPECT_NE(link.ReadLn(line, size, continues, 500), 0);  // offline
    EXPECT_EQ(size, 0u);

    std::wstring reply;
    EXPECT_EQ(link.SendQueryRecover(L"*IDN?", reply, 0), 1);
    EXPECT_EQ(owner.connection.codes, (std::vector<int>{kLinkEventReconnect, kLinkEventConnected}));
    // The reopened connection is complete once connected; the logger's thread accepts it later.
    EXPECT_TRUE(kx::test::WaitFor([&] { return logger.Accepted() == 2; })) << logger.Accepted();
    owner.connection.state = 3;
    EXPECT_EQ(link.SendQueryRecover(L"*IDN?", reply, 0), 0);
    EXPECT_EQ(reply, L"*IDN KX,Kelmar,1.00");
    EXPECT_EQ(owner.connection.codes.back(), kLinkEventConnected);
    EXPECT_EQ(owner.connection.codes.size(), 3u);
}

}  // namespace
