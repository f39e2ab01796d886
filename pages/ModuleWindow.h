#pragma once
// The module window: one module of the selected logger with a tab strip of child pages (the
// module page, start and stop trigger levels, alarm levels), module buttons or the Bortz family's
// module list, the logic/pulse mode of LP units and the output-file line of output units. The
// model- and unit-specific behaviour lives in the tab set (CTabAmp family), the child pages come
// from its page factory (CFactoryTabAmpWindow family).
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commands/SlaveServices.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

class CDlgTabAmpMenu;

const PageTemplate& ModuleWindowTemplate();

class CTabAmp;

class CFactoryTabAmpWindow {
public:
    explicit CFactoryTabAmpWindow(CTabAmp& tabs) : m_tabs(tabs) {}
    virtual void CreateTabPage();
    virtual ~CFactoryTabAmpWindow();
    CDlgCommonMenu* Page() const { return m_page.get(); }

protected:
    // The module page of tab 0 (the amp page; other families override).
    virtual std::unique_ptr<CDlgCommonMenu> MakeModulePage();
    void Replace(std::unique_ptr<CDlgCommonMenu> page);
    CTabAmp& m_tabs;
    std::unique_ptr<CDlgCommonMenu> m_page;
};

class CFactoryTabAmpWindowLP : public CFactoryTabAmpWindow {
public:
    using CFactoryTabAmpWindow::CFactoryTabAmpWindow;
    void CreateTabPage() override;

protected:
    std::unique_ptr<CDlgCommonMenu> MakeModulePage() override;  // the logic/pulse page
};

class CFactoryTabAmpWindowDco : public CFactoryTabAmpWindow {
public:
    using CFactoryTabAmpWindow::CFactoryTabAmpWindow;
    void CreateTabPage() override;
};

class CFactoryTabAmpWindowBortz : public CFactoryTabAmpWindow {
public:
    using CFactoryTabAmpWindow::CFactoryTabAmpWindow;

protected:
    std::unique_ptr<CDlgCommonMenu> MakeModulePage() override;
};

class CFactoryTabAmpWindowLumsar : public CFactoryTabAmpWindowBortz {
public:
    using CFactoryTabAmpWindowBortz::CFactoryTabAmpWindowBortz;
};

class CTabAmp {
public:
    CTabAmp(CDlgTabAmpMenu& window, int unitCount, int module, int currentTab);
    virtual ~CTabAmp();
    virtual void OnTabChanged(int tab);
    virtual void FillTabs();
    virtual void Show();
    virtual void Layout() {}
    virtual void PlaceMainModuleButton();
    virtual void ShowModuleButtons();
    virtual std::wstring GetModuleLabel(int index);
    virtual int ModuleOfButton(int index) { return index; }
    virtual void SelectModule(int index);
    // The logic/pulse operations (LP tab sets override).
    virtual void OnLpKindChanged() {}
    virtual void UpdateOutputButton() {}
    virtual void UpdateLoadButton() {}
    // The output-file load's steps, on the window's thread (the worker posts them).
    virtual void UpdateLoadProgress(int phase, int value) {
        (void)phase;
        (void)value;
    }
    virtual void ShowLoadProgress(int result) { (void)result; }
    virtual void UpdateLoadButtonText() {}
    virtual void EnableModuleControls(int enable) { (void)enable; }

    CDlgTabAmpMenu& Window() { return m_window; }
    CFactoryTabAmpWindow* Factory() { return m_factory.get(); }
    void SetFactory(std::unique_ptr<CFactoryTabAmpWindow> factory) { m_factory = std::move(factory); }
    int m_nModule;
    int m_nCurrentTab;
    int m_nUnitCount;

protected:
    int UnitType(int unit) const;
    CDlgTabAmpMenu& m_window;
    std::unique_ptr<CFactoryTabAmpWindow> m_factory;
};

class CTabAmp_LP : public virtual CTabAmp {
public:
    CTabAmp_LP(CDlgTabAmpMenu& window, int unitCount, int module, int currentTab)
        : CTabAmp(window, unitCount, module, currentTab) {}
    void Show() override;
    std::wstring GetModuleLabel(int) override { return std::wstring(); }
    void FillLpKindCombo();
    void OnLpKindChanged() override;
    void ApplyLpKind(int code);
    void RereadLpChannels();
    virtual void RereadLogicChannel(int channel);
    void RereadPulseChannel(int channel);
    int m_nLpKind = 1;
};

class CTabAmpArvex : public virtual CTabAmp {
public:
    CTabAmpArvex(CDlgTabAmpMenu& window, int unitCount, int module, int currentTab)
        : CTabAmp(window, unitCount, module, currentTab) {}
    std::wstring GetModuleLabel(int index) override { return index == 0 ? L"Amp" : L"LP"; }
};
class CTabAmpArvex_M : public CTabAmpArvex {
public:
    CTabAmpArvex_M(CDlgTabAmpMenu& w, int n, int m, int t) : CTabAmp(w, n, m, t), CTabAmpArvex(w, n, m, t) {}
};
class CTabAmpArvex_LP : public CTabAmpArvex, public CTabAmp_LP {
public:
    CTabAmpArvex_LP(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpArvex(w, n, m, t), CTabAmp_LP(w, n, m, t) {}
    std::wstring GetModuleLabel(int index) override { return CTabAmpArvex::GetModuleLabel(index); }
    void Show() override { CTabAmp_LP::Show(); }
};

class CTabAmpBortz : public virtual CTabAmp {
public:
    CTabAmpBortz(CDlgTabAmpMenu& w, int n, int m, int t) : CTabAmp(w, n, m, t) {}
    void Show() override;
    void ShowModuleButtons() override;
    std::wstring GetModuleLabel(int index) override;
};
class CTabAmpBortz_M : public CTabAmpBortz {
public:
    CTabAmpBortz_M(CDlgTabAmpMenu& w, int n, int m, int t) : CTabAmp(w, n, m, t), CTabAmpBortz(w, n, m, t) {}
};
class CTabAmpLumsar_M : public CTabAmpBortz_M {
public:
    CTabAmpLumsar_M(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpBortz_M(w, n, m, t) {}
};
class CTabAmpBortz_LP : public CTabAmpBortz, public CTabAmp_LP {
public:
    CTabAmpBortz_LP(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpBortz(w, n, m, t), CTabAmp_LP(w, n, m, t) {}
    void Show() override;
    std::wstring GetModuleLabel(int index) override { return CTabAmpBortz::GetModuleLabel(index); }
};
class CTabAmpLumsar_LP : public CTabAmpBortz_LP {
public:
    CTabAmpLumsar_LP(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpBortz_LP(w, n, m, t) {}
};

class CTabAmpKelmar : public virtual CTabAmp {
public:
    CTabAmpKelmar(CDlgTabAmpMenu& w, int n, int m, int t) : CTabAmp(w, n, m, t) {}
    std::wstring GetModuleLabel(int index) override;
    int ModuleOfButton(int index) override {
        return m_nUnitCount - 1 - index > 0 ? m_nUnitCount - 1 - index : 0;
    }
    void PlaceMainModuleButton() override;
};
class CTabAmpKelmar_V : public CTabAmpKelmar {
public:
    CTabAmpKelmar_V(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpKelmar(w, n, m, t) {}
};
class CTabAmpKelmar_LP : public CTabAmpKelmar, public CTabAmp_LP {
public:
    CTabAmpKelmar_LP(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpKelmar(w, n, m, t), CTabAmp_LP(w, n, m, t) {}
    std::wstring GetModuleLabel(int index) override { return CTabAmpKelmar::GetModuleLabel(index); }
    void Show() override { CTabAmp_LP::Show(); }
};
class CTabAmpKelmar_DCO : public CTabAmpKelmar {
public:
    CTabAmpKelmar_DCO(CDlgTabAmpMenu& w, int n, int m, int t)
        : CTabAmp(w, n, m, t), CTabAmpKelmar(w, n, m, t) {}
    void FillTabs() override;
    void Show() override;
    void OnTabChanged(int tab) override;
    void SelectModule(int index) override;
    void UpdateOutputButton() override;
    void UpdateLoadButton() override;
    void UpdateLoadProgress(int phase, int value) override;
    void ShowLoadProgress(int result) override;
    void UpdateLoadButtonText() override;
    void EnableModuleControls(int enable) override;
    int m_bCancelRequest = 0;
    int m_bLoading = 0;
    // The load clock: the bar's total and when the load started.
    int m_nLoadTotal = 0;
    std::chrono::steady_clock::time_point m_loadStart{};
};

// The worker side of the module window's output load: every step the command layer's worker
// reports is posted to the window (WM_APP_OUTPUT_LOAD_EVENT) and carried out there; the cancel
// request is the one word both threads touch.
class CModuleLoadContext : public IOutputLoadContext {
public:
    enum Event {
        kRange = 1,       // phase 1: the bar's range (value)
        kPosition = 2,    // phase 2: the bar's position (value)
        kFinish = 3,      // phase 3: the bar at its end, hidden
        kButtonText = 4,  // Load's text
        kResult = 5,      // the result box (value 1 loaded, 0 not)
        kEnable = 6,      // the module controls enabled (value)
        kOutputButton = 7,
        kLoadingEnded = 8,
    };
    CModuleLoadContext(std::shared_ptr<CPagePostBox> box, CSettingParam* settings)
        : m_box(std::move(box)), m_settings(settings) {}
    void RequestCancel() { m_cancel.store(true); }
    bool IsCancelled() const override { return m_cancel.load(); }
    void UpdateLoadProgress(int kind, int value, int) override {
        Post(kind == 1 ? kRange : kPosition, value);
    }
    void FinishProgress(int) override { Post(kFinish, 0); }
    void ShowLoadProgress(int result) override { Post(kResult, result); }
    void UpdateLoadButtonText() override { Post(kButtonText, 0); }
    void EnableModuleControls(int enable) override { Post(kEnable, enable); }
    void UpdateOutputButton() override { Post(kOutputButton, 0); }
    void ClearLoadingFlag() override { Post(kLoadingEnded, 0); }
    CSettingParam* UnitSettings() override { return m_settings; }

private:
    void Post(Event event, int value);
    std::shared_ptr<CPagePostBox> m_box;
    CSettingParam* m_settings;
    std::atomic<bool> m_cancel{false};
};

class CDlgTabAmpMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 0;
    static constexpr int kOwnLabel = 211;

    CDlgTabAmpMenu(IPageHost* view, int module, IDialogControls* controls, CDataEx* hub = nullptr,
                   int firstTab = 0);
    ~CDlgTabAmpMenu() override;
    const PageTemplate* Template() const override { return &ModuleWindowTemplate(); }
    int OnInitDialog() override;
    void OnModuleButton(int index);
    void OnModuleListChanged();
    void OnOutputButton();
    void OnLoadButton();
    void OnSettingButton();
    void OnEnableControl(int controlId, int enable);
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void OnDestroy() override;
    // The load bar's state (the window form shows it on control 1878).
    int m_nLoadRange = 100;
    int m_nLoadPosition = 0;
    // The result box's text of the last load (tests read it).
    std::wstring m_lastLoadMessage;
    // The child page enabled (the module controls while no load runs).
    bool m_bChildEnabled = true;
    void OnCommand(int controlId) override;
    void OnTabSelected(int index) override;

    CTabAmp* TabSet() { return m_pTabAmp.get(); }
    CDlgCommonMenu* ChildPage() {
        return m_pTabAmp && m_pTabAmp->Factory() ? m_pTabAmp->Factory()->Page() : nullptr;
    }
    // The runner that creates the child pages' windows (none: the pages are made without windows).
    void SetRunner(IPageRunner* runner) { m_pRunner = runner; }
    IPageRunner* Runner() const { return m_pRunner; }
    CComboItems& Items() { return m_items; }

    int m_nModule;
    int m_nFirstTab;
    int m_bNested = 0;
    std::vector<std::wstring> m_tabTexts;  // the tab strip's items (the window form shows them)
    int m_nSelectedTab = 0;

private:
    // Waits for a load still running (cancelled first): the worker uses the context.
    void EndLoad();
    IPageRunner* m_pRunner = nullptr;
    CComboItems m_items;
    std::unique_ptr<CModuleLoadContext> m_pLoad;
    std::unique_ptr<CTabAmp> m_pTabAmp;
    friend std::unique_ptr<CTabAmp> CreateTabAmp(CDlgTabAmpMenu& window);
};

std::unique_ptr<CTabAmp> CreateTabAmp(CDlgTabAmpMenu& window);
std::unique_ptr<CFactoryTabAmpWindow> CreateTabAmpWindowFactory(CTabAmp& tabs);

}  // namespace kx
