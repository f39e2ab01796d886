#pragma once
// The bridge settings page of one strain-bridge channel: the channel's auto balance and shunt
// calibration in the logger (Execute and Reset), the bridge input page of its sensor connection
// and the logger's strain unit. Execute waits for the logger on a worker thread that only posts
// to the page; the progress window's Stop ends the wait at its next poll.
#include <atomic>
#include <functional>
#include <string>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"
#include "platform/WorkerThread.h"

namespace kx {

const PageTemplate& BridgeSettingsPageTemplate();

class CDlgDcbMenu : public CDlgCommonMenu {
public:
    CDlgDcbMenu(IPageHost* view, int unit, int channel, int channelFlag, int* strainUnitChanged,
                IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgDcbMenu() override;
    const PageTemplate* Template() const override { return &BridgeSettingsPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void OnDestroy() override;
    void OnCancel() override;

    void FillHeader();
    void FillStrainUnit();
    void OnStrainUnitChange();
    void OnAutoBalanceExecute();
    void OnAutoBalanceReset();
    void OnShuntCalExecute();
    void OnShuntCalReset();
    void OnSensor();
    // The progress window's Stop: the wait ends at its next poll, as a failure.
    void OnStop() { m_bStop = 1; }
    void ShowBalanceStatus(int index);
    void ShowProgress(bool on, int textId);
    bool IsShuntCalPossible() const;
    bool IsRunning() const { return m_bRunning; }
    int FlatChannel() const;

    int m_nUnit;
    int m_nChannel;
    int m_nChannelFlag;
    int* m_pStrainUnitChanged;
    // The waits (10 s, then 1 s a poll); tests shorten them. The default ends early on Stop.
    std::function<void(int ms)> m_pause;
    // Opens the bridge input page of the channel (Sensor); none: nothing opens.
    std::function<void()> m_openSensor;
    std::atomic<int> m_bStop{0};
    // The progress window as the window form shows it (its Stop button included).
    bool m_bProgressShown = false;
    std::wstring m_progressText;

private:
    // Execute of auto balance (shunt 0) or shunt calibration (shunt 1) on the worker.
    void Start(bool shunt);
    int WaitBalanceEnd(bool checkShunt);
    int StartAutoBalance(CSlaveCommand& command, int flat, int input);
    int ReadShuntCalState(CSlaveCommand& command);
    void EnableButtons(bool on);
    CComboItems m_items;
    bool m_bRunning = false;
    CWorkerThread m_worker;
};

// The bridge settings page of a strain-bridge channel run modally through the installed runner;
// the page's result, 0 when it could not run.
int RunBridgeSettingsPage(IPageHost* view, CDataEx* hub, int unit, int channel, int* strainUnitChanged);

}  // namespace kx
