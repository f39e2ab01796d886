#pragma once
// The control panel: one skinned window with one button set per page (connection, main, debug,
// remote). Its buttons open the pop-up menus, switch screens, search loggers and start or stop a
// recording; whether a button is shown, inert or hidden follows the selected tab's wave type and
// its logger's run mode through fixed tables.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CButtonEx;
class CWindowEx;
class CWindowExCtrl;

namespace kx {
// [wave type 0..3][panel state 0..13] → button state (1 shown, 2 hidden, 3 inert).
using PanelStateTable = std::array<std::array<int, 14>, 4>;
extern const PanelStateTable ShownStateTable;
extern const PanelStateTable InertStateTable;
extern const PanelStateTable StartStateTable;
extern const PanelStateTable SettingStateTable;
extern const PanelStateTable ActionStateTable;
}  // namespace kx

// The selected logger's run mode (1 without one); on a group tab the tab type + 3.
int GetPanelState();

class CPageBase;

class CButtonBase {
public:
    explicit CButtonBase(int id) : m_id(id) {}
    virtual ~CButtonBase() = default;
    virtual const char* ClassName() const { return "CButtonBase"; }
    virtual void Action() {}
    virtual int GetDisplayState() { return 2; }
    virtual void Refresh() {}
    int GetId() const { return m_id; }

protected:
    int m_id;
};

class CPageBase {
public:
    CPageBase(int id, std::wstring name) : m_id(id), m_name(std::move(name)) {}
    virtual ~CPageBase() = default;
    virtual void BuildButtons() {}
    virtual void Select();
    virtual CButtonBase& FindButton(int id);
    virtual void ClickButton(int id);
    virtual void RefreshImages();
    int GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }
    CButtonEx* GetButtonSet() const { return m_set; }
    void SetButtonSet(CButtonEx* set) { m_set = set; }
    const std::vector<std::unique_ptr<CButtonBase>>& Buttons() const { return m_buttons; }

protected:
    int m_id;
    std::wstring m_name;
    CButtonEx* m_set = nullptr;
    CButtonBase m_nullButton{-1};
    std::vector<std::unique_ptr<CButtonBase>> m_buttons;
};

class CPageNull : public CPageBase {
public:
    CPageNull() : CPageBase(-1, L"") {}
    void Select() override {}
    void ClickButton(int) override {}
    void RefreshImages() override {}
};
#define KX_PANEL_PAGE(Name)                                                 \
    class Name : public CPageBase {                                         \
    public:                                                                 \
        Name(int id, std::wstring name) : CPageBase(id, std::move(name)) {} \
        void BuildButtons() override;                                       \
    };
KX_PANEL_PAGE(CPageConnect)
KX_PANEL_PAGE(CPageMain)
KX_PANEL_PAGE(CPageDebug)
KX_PANEL_PAGE(CPageRemote)
#undef KX_PANEL_PAGE

class CControlPanelNew {
public:
    static CControlPanelNew& Instance();
    virtual ~CControlPanelNew();

    // Once, at the view's start-up: the four pages, their buttons, the window; page 0 selected.
    void CreatePages(CWindowExCtrl* windows);
    void CreateWindow(CWindowExCtrl* windows);
    void SelectPage(CPageBase& page);
    CPageBase& FindPage(int id);
    void ReturnToLastPage();
    int SwitchRemotePage(int id);
    // Drops the pages and the window (the view's shutdown; the window table deletes the window).
    void Destroy();

    CPageBase& CurrentPage() { return *m_current; }
    int CurrentPageId() const { return m_current->GetId(); }
    int LastPageId() const { return m_last->GetId(); }
    CWindowEx* GetWindow() const { return m_window; }
    // 1 while a recording stop or a file transfer runs: clicks are dropped (any thread sets it).
    std::atomic<int> m_bBusy{0};

private:
    CControlPanelNew();
    CPageNull m_nullPage;
    CPageBase* m_current = &m_nullPage;
    CPageBase* m_last = &m_nullPage;
    std::vector<std::unique_ptr<CPageBase>> m_pages;
    CWindowEx* m_window = nullptr;
};

// The panel buttons: each its display rule and its action.
#define KX_PANEL_BUTTON(Name)                                    \
    class Name : public CButtonBase {                            \
    public:                                                      \
        explicit Name(int id) : CButtonBase(id) {}               \
        const char* ClassName() const override { return #Name; } \
        void Action() override;                                  \
        int GetDisplayState() override;                          \
    };
KX_PANEL_BUTTON(CButtonScreenChange)
KX_PANEL_BUTTON(CButtonScreenChangeMain)
KX_PANEL_BUTTON(CButtonSearch)
KX_PANEL_BUTTON(CButtonLan)
KX_PANEL_BUTTON(CButtonConnectSetting)
KX_PANEL_BUTTON(CButtonWsFile)
KX_PANEL_BUTTON(CButtonConnectOption)
KX_PANEL_BUTTON(CButtonSetting)
KX_PANEL_BUTTON(CButtonFile)
KX_PANEL_BUTTON(CButtonConvert)
KX_PANEL_BUTTON(CButtonAction)
KX_PANEL_BUTTON(CButtonOption)
KX_PANEL_BUTTON(CButtonRemoteUnlock)
KX_PANEL_BUTTON(CButtonBack)
KX_PANEL_BUTTON(CButtonStopDraw)
KX_PANEL_BUTTON(CButtonYellowGrid)
KX_PANEL_BUTTON(CButtonDebugMonitor)
KX_PANEL_BUTTON(CButtonDebugCommand)
#undef KX_PANEL_BUTTON

class CButtonStart : public CButtonBase {
public:
    explicit CButtonStart(int id) : CButtonBase(id) {}
    const char* ClassName() const override { return "CButtonStart"; }
    void Action() override;
    int GetDisplayState() override;
    void Refresh() override;
    void ShowStartImage(int recording);
};
