#pragma once
// What the simulated logger answers: one rule per command line, with scripted delays, silence and
// dropped connections. Pure logic, shared by every transport the simulator serves.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace loggersim {

struct Rule {
    std::string reply;        // bytes sent back as they are (put the CR LF in yourself)
    int delayMs = 0;          // wait before answering
    bool silent = false;      // never answer
    bool closeAfter = false;  // drop the connection after answering (or instead, when silent)
};

// One action the transport carries out for a received line.
struct Action {
    std::string reply;
    int delayMs = 0;
    bool close = false;
};

class CLoggerScript {
public:
    // Rules by exact command line (without its CR LF).
    void SetReply(const std::string& command, const std::string& replyLine, int delayMs = 0) {
        Set(command, Rule{replyLine + "\r\n", delayMs, false, false});
    }
    void Set(const std::string& command, const Rule& rule);
    // The rule for any command without its own; silence unless set.
    void SetDefault(const Rule& rule);

    // Splits received bytes into lines (CR dropped, LF ends a line) and answers each.
    std::vector<Action> Feed(const char* bytes, size_t count);
    std::vector<std::string> Received() const;
    void ClearReceived();

private:
    mutable std::mutex m_lock;
    std::map<std::string, Rule> m_rules;
    Rule m_default{std::string(), 0, true, false};
    std::string m_partial;
    std::vector<std::string> m_received;
};

}  // namespace loggersim
