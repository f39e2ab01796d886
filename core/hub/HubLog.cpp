// The diagnostic log and the debug monitor, reached through the hub from any thread.
#include "core/hub/DataEx.h"
#include "core/hub/LogEx.h"
#include "core/util/ProgramFolders.h"
#include "platform/Text.h"

namespace {

// Ctrl+Shift+F1..F4: the log's minimum level and the box that confirms it.
struct LevelKey {
    int key;
    int level;
    const wchar_t* message;
};
constexpr LevelKey kLevelKeys[] = {
    {kx::kVkF1, kx::kLogError, L"Log Level: ERROR"},
    {kx::kVkF2, kx::kLogWarning, L"Log Level: WARNING"},
    {kx::kVkF3, kx::kLogInfo, L"Log Level: INFO"},
    {kx::kVkF4, kx::kLogFull, L"Log Level: FULL"},
};

}  // namespace

int CDataEx::DebugLog(int level, const std::wstring& text) {
    std::lock_guard lock(m_logLock);
    return m_pDebugMonitor ? m_pDebugMonitor->SetRowValue(level, text) : 0;
}

int CDataEx::DebugLogAt(const std::wstring& text, long long value) {
    return DebugLog(1, kx::FormatW(L"%ls(%lld)", text.c_str(), value));
}

int CDataEx::DebugLogRect(const std::wstring& text, long long left, long long top, long long right,
                          long long bottom) {
    return DebugLog(1, kx::FormatW(L"%ls(%lld,%lld,%lld,%lld)", text.c_str(), left, top, right, bottom));
}

void CDataEx::SetDebugMonitor(std::unique_ptr<kx::IDebugMonitor> monitor) {
    std::unique_ptr<kx::IDebugMonitor> old;
    {
        std::lock_guard lock(m_logLock);
        old = std::move(m_pDebugMonitor);
        m_pDebugMonitor = std::move(monitor);
    }
}

void CDataEx::LogEvent(uint32_t address, const std::wstring& function, const std::wstring& message,
                       int level) {
    std::lock_guard lock(m_logLock);
    if (m_pLog) m_pLog->Write(address, function, message, level);
    if (m_pDebugMonitor) m_pDebugMonitor->SetRowValue(level, message);
}

bool CDataEx::IsLogOn() const {
    std::lock_guard lock(m_logLock);
    return m_bLogOn == 1 && m_pLog != nullptr;
}

void CDataEx::OnLogHotKey(int key) {
    const bool shift = m_platform->IsKeyDown(kx::kVkShift);
    const bool ctrl = m_platform->IsKeyDown(kx::kVkControl);
    if (shift && ctrl) {
        std::wstring message;
        if (key == 'L') {
            std::unique_ptr<CLogEx> closing;
            {
                std::lock_guard lock(m_logLock);
                if (m_pLog) {
                    closing = std::move(m_pLog);
                    m_bLogOn = 0;
                    message = L"Log Output Disable";
                } else {
                    kx::IHubPlatform* platform = m_platform.get();
                    std::wstring folder = m_logFolder.empty() ? GetIniFolder() : m_logFolder;
                    if (folder.rfind(L"../", 0) == 0) folder = ResolveModulePath(folder);
                    auto log =
                        std::make_unique<CLogEx>(folder, [platform] { return platform->GetLocalTime(); });
                    if (log->IsOpen()) {
                        m_pLog = std::move(log);
                        m_bLogOn = 1;
                        message = L"Log Output Enable";
                    } else {
                        // Never report a log as on that writes nowhere.
                        m_bLogOn = 0;
                        message = L"Log Output Error: the log file could not be created";
                    }
                }
            }
            closing.reset();
        } else {
            std::lock_guard lock(m_logLock);
            if (m_bLogOn == 1 && m_pLog) {
                if (key == 'M') m_pLog->Write(0, L"mark", L"", kx::kLogInfo);
                for (const LevelKey& k : kLevelKeys) {
                    if (k.key != key) continue;
                    m_pLog->SetMinLevel(k.level);
                    message = k.message;
                }
            }
        }
        // The box is modal: show it without holding the log lock.
        if (!message.empty()) ShowMessage(message);
    }
    const std::shared_ptr<kx::IShortcutKeyTable> keys = m_pShortcutKeys;
    if (keys) {
        const int table = (m_pView && m_pView->GetDisplayMode() == 2) ? 0 : 1;
        const int count = keys->GetCount(table);
        for (int i = 0; i < count; ++i) {
            // A shortcut's window runs a message loop, in which the program may close and take its
            // table away (the view's parts go): the keys end there.
            if (m_pShortcutKeys != keys) break;
            int c = 0, s = 0, k = 0;
            if (keys->GetEntry(table, i, c, s, k) && (c != 0) == ctrl && (s != 0) == shift && k == key)
                keys->Execute(table, i);
        }
    }
}
