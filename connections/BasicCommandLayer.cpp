/*
 * Answers a connection window's basic requests by going straight back to that window, with no
 * worker thread of its own. Version and condition are queried through the window's command calls,
 * and the version text is stored in the settings record.
 */
#include "connections/BasicCommandLayer.h"

#include <algorithm>
#include <chrono>

#include "connections/ConnectionRules.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "settings/SettingParam.h"

namespace kx {

bool CBasicCommandLayer::StartFirstRead() {
    CSettingParam* settings = m_window.GetSettingParam();
    if (!settings) return false;
    settings->BuildDataOrder(nullptr);
    return true;
}

int CBasicCommandLayer::ReadMainVersion() {
    CSettingParam* settings = m_window.GetSettingParam();
    if (!settings || !settings->GetRecord()) return 0;
    stFunctionParam out;
    if (!m_window.FunctionCall(kCmdInfoVerMain, nullptr, &out, 1)) return 0;
    std::wstring text = out.str1;
    // Every quote character goes, not just an outer pair: "1.20" in quotes is stored as 1.20.
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    settings->GetRecord()->versionMain = text;
    return 1;
}

// The count comes from the steady clock, so setting the system time does not move it: 1000 ms
// gives 5, 1199 ms still 5.
uint32_t CBasicCommandLayer::TickCounter() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 200);
}

int CBasicCommandLayer::ReadConditionStatus() {
    if (!m_window.IsCommandSupported(kCmdStatCond)) return 0;
    stFunctionParam out;
    if (!m_window.ExecDirect(kCmdStatCond, nullptr, &out)) return -1;
    const std::wstring value = AnswerValue(L"X " + out.str1);
    // An empty answer, or one with a character other than a digit or minus, counts as a failed
    // read: 12 passes, 1.5 gives -1.
    if (value.empty() || value.find_first_not_of(L"-0123456789") != std::wstring::npos) return -1;
    return ParseFirstValue(L"X " + value);
}

}  // namespace kx
