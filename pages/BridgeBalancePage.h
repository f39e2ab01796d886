#pragma once
// The balance of all units: auto balance (Execute) or its reset (Reset) for any set of the
// strain-bridge channels of the selected logger, one channel after another on a worker thread.
// The worker only posts to the dialog (WM_APP_BALANCE_STEP, WM_APP_BALANCE_DONE); the dialog shows
// the progress window's state (the window form draws it) and ends the run on its own thread.
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "pages/PageBase.h"
#include "platform/WorkerThread.h"

namespace kx {

const PageTemplate& BridgeBalancePageTemplate();

// The check box of running number n (0..39): its unit row's box for channel n % 4.
int LumpCheckBoxId(int n);

class CDlgDcbLumpMenu : public CDlgCommonMenu {
public:
    static constexpr int kRows = 10;
    static constexpr int kBoxes = 40;
    // One check box: the unit and channel it stands for, whether the channel takes a balance.
    struct stLumpBox {
        int unit = -1;
        int channel = 0;
        int enabled = 0;
    };

    CDlgDcbLumpMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgDcbLumpMenu() override;
    const PageTemplate* Template() const override { return &BridgeBalancePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void OnDestroy() override;
    void OnCancel() override;

    void FillUnitRows();
    void SetChannelChecks(int n, int unit);
    // The progress window's state for a new run (hidden, empty, at 0; the worker shows it).
    void CreateProgress();
    void DestroyWindow();
    void EnableControls(int on);
    void OnExecute() { Start(1); }
    void OnReset() { Start(0); }
    void OnStop();
    void OnReversal();
    void OnAllOn();
    void OnAllOff();
    void OnBalanceDone(int result);
    void ShowBalanceStatus(int index);
    bool IsRunning() const { return m_bRunning; }

    // The waits of a balance (10 s, then 1 s a poll); tests shorten them.
    std::function<void(int ms)> m_pause;

    int m_nDcbUnitCount = 0;
    std::array<stLumpBox, kBoxes> m_boxes{};
    int m_nTicked = 0;
    std::atomic<int> m_bStop{0};
    // The progress window as the window form shows it.
    bool m_bProgressShown = false;
    std::wstring m_progressText;
    int m_nProgressRange = 100;
    int m_nProgressPosition = 0;

private:
    void Start(int mode);
    void SetAllChecks(int how);  // 0 off, 1 on, 2 inverted
    void BalanceWorker(int mode, std::vector<int> ticked);
    bool m_bRunning = false;
    bool m_bPaused = false;
    CWorkerThread m_worker;
};

// The balance of all units run modally through the installed runner; 0 when it could not run.
int RunBridgeBalancePage(IPageHost* view, CDataEx* hub);

}  // namespace kx
