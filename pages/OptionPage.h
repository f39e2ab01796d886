#pragma once
// The option page: the logger's general options (room temperature compensation, temperature unit,
// AC line, burn-out detection, start at power-on), the program's start-message switch and the
// logger's factory initialisation. The options are binder rows; a combo's command goes to its row.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& OptionPageTemplate();

class CDlgOptionMenu;

// Factory initialisation: asks first, then runs on a worker thread of the lowest priority; the
// page keeps its controls (and OK, selector and close) off until the worker is done.
class COptionInit {
public:
    explicit COptionInit(CDlgOptionMenu& page) : m_page(page) {}
    ~COptionInit();
    void Init();
    void Apply();
    bool IsRunning() const { return m_bRunning.load(); }
    // Waits for the worker (the page's end and the tests).
    void Join();

private:
    static void FactoryInitThreadProc(CDlgOptionMenu* page, COptionInit* row);
    CDlgOptionMenu& m_page;
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
};

class CDlgOptionMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 6;
    static constexpr int kOwnLabel = 218;
    CDlgOptionMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgOptionMenu() override;
    const PageTemplate* Template() const override { return &OptionPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    // The factory initialisation's worker posts its end (WM_APP_OPTION_INIT_DONE).
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void EnableControls(int enable);
    void InitOptions();
    void SelectPage();
    // The UI thread's end of the factory initialisation: controls back, rows refilled, the message.
    void FinishFactoryInit();
    COptionInit* InitRow() { return m_pInit.get(); }

    int m_SettingType = kOwnCode;
    CComboItems m_items;

private:
    // The temperature unit: written with the free run paused, then each channel's span and
    // scaling read again and (to Celsius) its levels clamped.
    int ApplyTempUnit(int code);
    void RefreshChannel(int channel, int code);
    void LimitCelsiusLevels(int channel);
    void LimitAtempLevels(int channel);
    // A choice's write through the unit's command layer (none without one; code 0 writes nothing).
    std::function<int(int)> Put(std::function<void(CSlaveCommand&, int)> write);
    CPageRows m_rows;
    std::unique_ptr<COptionInit> m_pInit;
};

}  // namespace kx
