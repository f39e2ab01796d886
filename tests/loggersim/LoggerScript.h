#pragma once
// What the simulated logger answers: one rule per command line, with scripted delays, silence and
// dropped connections, on top of an optional stateful logger (CSimLogger) that answers every command
// without a rule of its own. Pure logic, shared by every transport the simulator serves.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kx::test {

class CSimLogger;
class CSimFirmwareUpdate;

struct Rule {
    Rule() = default;
    Rule(std::string replyBytes, int delay = 0, bool isSilent = false, bool close = false)
        : reply(std::move(replyBytes)), delayMs(delay), silent(isSilent), closeAfter(close) {}
    // Faults by name.
    static Rule Silence() { return Rule({}, 0, true, false); }
    static Rule HangUp() { return Rule({}, 0, true, true); }
    static Rule Garbage(const std::string& bytes) { return Rule(bytes); }
    // The answer stops after `bytes` bytes for `ms` (in memory: the next read times out once).
    static Rule Stall(size_t bytes, int ms, int count = -1) {
        Rule rule = Edit([](const std::string& answer) { return answer; }, count);
        rule.stallAfter = static_cast<long>(bytes);
        rule.stallMs = ms;
        return rule;
    }
    // The stateful logger's own answer, changed; for the next `count` lines (-1: always).
    static Rule Edit(std::function<std::string(const std::string&)> change, int count = -1) {
        Rule rule;
        rule.edit = std::move(change);
        rule.times = count;
        return rule;
    }

    // The rule for the nth matching line only (the ones before go to the logger): a fault in the nth
    // block of a transfer.
    static Rule Nth(int n, Rule rule) {
        rule.skip = n > 1 ? n - 1 : 0;
        rule.times = 1;
        return rule;
    }

    std::string reply;        // bytes sent back as they are (put the CR LF in yourself)
    int delayMs = 0;          // wait before answering
    bool silent = false;      // never answer
    bool closeAfter = false;  // drop the connection after answering (or instead, when silent)
    // With a stateful logger: the logger's own answer, changed (a block cut short, a wrong length).
    std::function<std::string(const std::string&)> edit;
    int times = -1;        // how many lines the rule serves before the logger answers again; -1 always
    long stallAfter = -1;  // bytes sent before the answer stalls; -1 no stall
    int stallMs = 0;
    int skip = 0;  // matching lines passed on to the logger (or the default) before the rule applies
};

// One action the transport carries out for a received line.
struct Action {
    std::string reply;
    int delayMs = 0;
    bool close = false;
    long stallAfter = -1;  // the reply stops after this many bytes for stallMs
    int stallMs = 0;
};

class CLoggerScript {
public:
    // Rules by exact command line (without its CR LF).
    void SetReply(const std::string& command, const std::string& replyLine, int delayMs = 0) {
        Set(command, Rule(replyLine + "\r\n", delayMs));
    }
    void Set(const std::string& command, const Rule& rule);
    void Clear(const std::string& command);
    // The rule for any command without its own; silence unless set (a stateful logger answers instead).
    void SetDefault(const Rule& rule);
    // Every command without a rule goes to this logger (not owned; null: the default rule).
    void SetLogger(CSimLogger* logger);

    // Splits received bytes into lines (CR dropped, LF ends a line) and answers each; raw bytes that
    // the logger expects after an announcement go to it unsplit.
    std::vector<Action> Feed(const char* bytes, size_t count);
    std::vector<std::string> Received() const;
    void ClearReceived();
    // Every line received so far, cleared or not: how far a long exchange has come.
    size_t LinesSeen() const;
    // The logger's update side (not owned): ":UP:EXEC" hands the bytes that follow to it until
    // its transfer ends.
    void SetFirmwareUpdate(CSimFirmwareUpdate* update);
    // Answers lines before the stateful logger (not owned): true when it took the line. Its answer
    // is what Edit and Stall rules change, as the logger's own.
    using Responder = std::function<bool(const std::string& line, std::string& reply)>;
    void SetResponder(Responder responder);

private:
    Action Answer(const std::string& line);

    mutable std::mutex m_lock;
    std::map<std::string, Rule> m_rules;
    Rule m_default = Rule::Silence();
    CSimLogger* m_logger = nullptr;
    std::string m_partial;
    std::vector<std::string> m_received;
    size_t m_linesSeen = 0;
    CSimFirmwareUpdate* m_update = nullptr;
    Responder m_responder;
};

}  // namespace kx::test
