/*
 * Turns the bytes a transport receives into the replies, delays and hang-ups it should carry out.
 * Feed first passes bytes to a transfer in progress, collects the rest into lines and puts them
 * through Answer, which picks between a rule, the responder, the logger and the default. Partial
 * lines and transfers carry over between calls, so the input may be cut anywhere. One mutex guards
 * the shared state, so tests can change rules while a transport feeds.
 */
#include "tests/loggersim/LoggerScript.h"

#include "tests/loggersim/SimFirmwareUpdate.h"
#include "tests/loggersim/SimLogger.h"

namespace kx::test {

void CLoggerScript::Set(const std::string& command, const Rule& rule) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_rules[command] = rule;
}

void CLoggerScript::Clear(const std::string& command) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_rules.erase(command);
}

void CLoggerScript::SetDefault(const Rule& rule) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_default = rule;
}

void CLoggerScript::SetLogger(CSimLogger* logger) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_logger = logger;
}

// Runs with m_lock already held by Feed. The responder is called under that lock too, so it must
// not call back into this object's public methods.
Action CLoggerScript::Answer(const std::string& line) {
    auto found = m_rules.find(line);
    // A rule still skipping counts as absent: Nth(3, rule) starts with skip 2, so lines one and
    // two fall through and the third gets the rule.
    if (found != m_rules.end() && found->second.skip > 0) {
        --found->second.skip;
        found = m_rules.end();
    }
    std::string own;
    const bool responded = m_responder && m_responder(line, own);
    if (found == m_rules.end()) {
        if (responded) return Action{std::move(own), 0, false};
        if (m_logger) return Action{m_logger->Answer(line), 0, false};
        if (m_default.silent && !m_default.closeAfter) return Action{};
        return Action{
            m_default.silent ? std::string() : m_default.reply, m_default.delayMs, m_default.closeAfter};
    }
    Rule& rule = found->second;
    Action action{rule.silent ? std::string() : rule.reply, rule.delayMs, rule.closeAfter};
    // Drops the delay as well, so that Feed sees nothing to do and sends no action.
    if (rule.silent && !rule.closeAfter) action = Action{};
    action.stallAfter = rule.stallAfter;
    action.stallMs = rule.stallMs;
    if (rule.edit && responded)
        action.reply = rule.edit(own);
    else if (rule.edit && m_logger)
        action.reply = rule.edit(m_logger->Answer(line));
    // Must come last, since rule refers into the map entry being erased. A negative count never
    // runs down.
    if (rule.times > 0 && --rule.times == 0) m_rules.erase(found);
    return action;
}

std::vector<Action> CLoggerScript::Feed(const char* bytes, size_t count) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<Action> actions;
    for (size_t i = 0; i < count; ++i) {
        if (m_update && m_update->PendingBytes() > 0) {
            const size_t pending = m_update->PendingBytes();
            const size_t take = pending < count - i ? pending : count - i;
            std::string answer = m_update->Consume(bytes + i, take);
            // The loop's own ++i adds the last step: with 4 bytes taken at i = 10, i becomes 13
            // and the next pass starts at 14.
            i += take - 1;
            if (!answer.empty()) actions.push_back(Action{std::move(answer), 0, false});
            continue;
        }
        if (m_logger && m_logger->PendingRawBytes() > 0) {
            const size_t take =
                m_logger->PendingRawBytes() < count - i ? m_logger->PendingRawBytes() : count - i;
            std::string reply = m_logger->ConsumeRaw(bytes + i, take);
            i += take - 1;
            if (!reply.empty()) actions.push_back(Action{std::move(reply), 0, false});
            continue;
        }
        const char c = bytes[i];
        if (c == '\r') continue;
        if (c != '\n') {
            m_partial.push_back(c);
            continue;
        }
        const std::string line = std::move(m_partial);
        m_partial.clear();
        m_received.push_back(line);
        ++m_linesSeen;
        // The line is recorded, but while an update side is set no rule or logger answers it.
        if (m_update && line == ":UP:EXEC") {
            m_update->Begin();
            continue;
        }
        Action action = Answer(line);
        if (action.reply.empty() && action.delayMs == 0 && !action.close) continue;
        actions.push_back(std::move(action));
    }
    return actions;
}

void CLoggerScript::SetFirmwareUpdate(CSimFirmwareUpdate* update) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_update = update;
}

void CLoggerScript::SetResponder(Responder responder) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_responder = std::move(responder);
}

std::vector<std::string> CLoggerScript::Received() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_received;
}

size_t CLoggerScript::LinesSeen() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_linesSeen;
}

void CLoggerScript::ClearReceived() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_received.clear();
}

}  // namespace kx::test
