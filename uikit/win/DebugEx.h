#pragma once
// The debug monitor: a modeless developer dialog with a list of named values and a running log of
// the diagnostic lines the program hands to the data hub, filtered by level.
#include <windows.h>

#include <string>

#include "core/hub/HubInterfaces.h"
#include "platform/win/Dialog.h"

class CDataEx;

class CDebugEx : public kx::CDialogObject, public kx::IDebugMonitor {
public:
    CDebugEx();
    ~CDebugEx() override;

    // Adds a line at the top of the log when its level reaches the monitor's and logging is on.
    int AddLog(int level, const std::wstring& text);
    void SetLevel(int level);

    // The hub's view of the monitor.
    int SetRowValue(int level, const std::wstring& text) override { return AddLog(level, text); }
    int GetLevel() const override { return m_level; }

    int GetLineCount() const { return m_lineCount; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;

private:
    int m_lineCount = 0;
    int m_level = 2;
};

namespace kx {

// The debug-monitor button: destroys an open monitor (its level is kept in the hub) or opens a new
// one beside parent with the kept level.
void ToggleDebugMonitor(CDataEx& hub, HWND parent);

}  // namespace kx
