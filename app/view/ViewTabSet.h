#pragma once
// The view's tabs as it owns them: the manager of the saved logger entries, the four tab bars
// with their tabs, and the hosts through which bars and tabs reach the view (ViewTabSet.cpp).
// Made by the initial update, ended by the shutdown before the table of loggers. The view's tab
// operations (adding, deleting, copies, moves) are its own (ViewTabs.cpp, ViewTabBar.cpp).
#include <cstdint>
#include <memory>
#include <vector>

class CDataEx;
class CMasterTable;
class CTabDeviceManager;
class CTabWindowCtrlEx;
class CTessaviewView;

namespace kx {

class CViewTabHosts;
struct stLoopFinished;

// lParam of WM_APP_CONVERTED_FILES (wParam -1) when finished loops wait in the hosts' queue: the
// message carries no pointer, so nothing another process posts is ever freed or read as one.
inline constexpr intptr_t kLoopResultsWaiting = -2;

class CViewTabSet {
public:
    explicit CViewTabSet(CTessaviewView& view);
    ~CViewTabSet();
    CViewTabSet(const CViewTabSet&) = delete;
    CViewTabSet& operator=(const CViewTabSet&) = delete;

    // The manager and the bars over the table of loggers; the settings' saved entries go to the
    // manager without slots (they come when their loggers are registered again).
    void Build(CMasterTable* table, CDataEx* hub);
    // The bars first (their tabs end their threads), the manager after them.
    void Destroy();
    // Null before Build and after Destroy.
    CTabDeviceManager* Manager() const { return m_manager.get(); }
    CTabWindowCtrlEx* Bars() const { return m_bars.get(); }
    // The convert/read loops the tabs' threads finished since the last call.
    std::vector<std::unique_ptr<stLoopFinished>> TakeFinishedLoops();

private:
    CTessaviewView& m_view;
    std::unique_ptr<CViewTabHosts> m_hosts;
    std::unique_ptr<CTabDeviceManager> m_manager;
    std::unique_ptr<CTabWindowCtrlEx> m_bars;
};

}  // namespace kx
