#include "tests/loggersim/LoggerScript.h"

namespace loggersim {

void CLoggerScript::Set(const std::string& command, const Rule& rule) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_rules[command] = rule;
}

void CLoggerScript::SetDefault(const Rule& rule) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_default = rule;
}

std::vector<Action> CLoggerScript::Feed(const char* bytes, size_t count) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<Action> actions;
    for (size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\r') continue;
        if (c != '\n') {
            m_partial.push_back(c);
            continue;
        }
        m_received.push_back(m_partial);
        const auto found = m_rules.find(m_partial);
        const Rule& rule = found != m_rules.end() ? found->second : m_default;
        m_partial.clear();
        if (rule.silent && !rule.closeAfter) continue;
        actions.push_back(Action{rule.silent ? std::string() : rule.reply, rule.delayMs, rule.closeAfter});
    }
    return actions;
}

std::vector<std::string> CLoggerScript::Received() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_received;
}

void CLoggerScript::ClearReceived() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_received.clear();
}

}  // namespace loggersim
