#pragma once
// The table of loggers as the program runs it on Win32: a host window of the test stands in for the
// main view (it answers the table's messages on this thread), real hidden windows, real threads.
#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "connections/MasterTable.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tests/NullConnectionViews.h"
#include "connections/win/WindowPorts.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace kx::test {

// Pumps this thread's messages until the condition holds or the bound passes.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD boundMs = 30000) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpPendingMessages();
        if (condition()) return true;
        if (::GetTickCount() - start > boundMs) return condition();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// The main view's stand-in: a hidden window that answers as the view does and records the rest. A
// logger that becomes ready (status 4) gets its free run, as the view's handler starts it.
class CHostWindow : public CWindowObject, public CNullConnectionView {
public:
    explicit CHostWindow(CDataEx* hub) : m_hub(hub) {}
    bool CreateHidden() { return Create(L"KxTestHost", WS_POPUP, 0, RECT{0, 0, 200, 200}); }
    CMasterTable* table = nullptr;
    std::vector<std::pair<int, int>> statuses;  // (slot, status) as the table asked
    std::vector<int> registered;
    std::vector<UINT> messages;
    std::vector<std::pair<WPARAM, LPARAM>> linkEvents;
    int Count(UINT message) const {
        int n = 0;
        for (UINT m : messages) n += m == message ? 1 : 0;
        return n;
    }

protected:
    const wchar_t* GetKindName() const override { return L"KxTestHostWindow"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_APP) messages.push_back(message);
        switch (message) {
            case WM_APP_GET_DOCUMENT:
                *reinterpret_cast<CDataEx**>(lParam) = m_hub;
                return 0;
            case WM_APP_SLOT_STATUS: {
                const int slot = static_cast<int>(wParam);
                statuses.emplace_back(slot, static_cast<int>(lParam));
                if (lParam == kStReady && table) {
                    if (!table->GetSettingParam(slot)) return 0;
                    table->StartFreeRun(slot);
                }
                return 1;
            }
            case WM_APP_REGISTER_SLOT:
                registered.push_back(static_cast<int>(wParam));
                return 1;
            case WM_APP_TAB_COUNT:
                return 0;
            case WM_APP_LINK_ERROR:
                linkEvents.emplace_back(wParam, lParam);
                return 0;
            default:
                return DefaultProc(message, wParam, lParam);
        }
    }

private:
    CDataEx* m_hub;
};

// The whole program around a table of loggers on this thread. The windows' temporary files are
// stores that keep every record (made by the windows' first reads).
struct Win32TableRig {
    explicit Win32TableRig(ILinkFactory* links = nullptr)
        : hub(platform, L""), host(&hub), previous(GetConnectionEnvironment()) {
        ConnectionEnvironment environment = previous;
        environment.createTmpFileCtrl = [](CDataEx*) -> std::unique_ptr<ITmpFileCtrl> {
            return std::make_unique<CRecordingStore>();
        };
        SetConnectionEnvironment(environment);
        host.CreateHidden();
        owner.SetHandle(host.GetHandle());
        table = std::make_unique<CMasterTable>(&owner, &host, &ports, links);
        host.table = table.get();
        // The worker's search stays on this machine.
        table->SetDatagramTarget(0x7F000001, 9);
    }
    ~Win32TableRig() {
        table.reset();
        host.table = nullptr;
        PumpPendingMessages();
        SetConnectionEnvironment(previous);
    }
    // The slot's logger has been read and is ready (its first read has ended): its window, else null.
    CSlaveTable* WaitReady(int slot, DWORD boundMs = 60000) {
        const bool ready = PumpUntil(
            [&] {
                CSlaveTable* window = table->GetSlaveTable(slot);
                return window && table->GetSlotStatus(slot) == kStReady &&
                       !(window->GetSlaveCommand() && window->GetSlaveCommand()->IsWorkerRunning());
            },
            boundMs);
        return ready ? table->GetSlaveTable(slot) : nullptr;
    }
    // The store the window's first read made for its main temporary file.
    static CRecordingStore* StoreOf(CSlaveTable* window) {
        return window ? dynamic_cast<CRecordingStore*>(window->GetTmpFileCtrl(0)) : nullptr;
    }
    HWND FindChild(HWND parent, const wchar_t* name) const {
        return ::FindWindowExW(parent, nullptr, L"KxConnectionWindow", name);
    }

    std::shared_ptr<CBoxPlatform> platform = std::make_shared<CBoxPlatform>();
    CDataEx hub;
    CHostWindow host;
    CHwndPort owner;
    CWin32PortFactory ports;
    ConnectionEnvironment previous;
    std::unique_ptr<CMasterTable> table;
};

}  // namespace kx::test
