#pragma once
// The view's menus as it owns them: the controller of the pop-up windows and the control panel's
// pages, the run of the open pop-up menu, and what the pointer's routing keeps between messages
// (the entry hovered, the toggles counted, the area of the last press) and whether a settings
// page runs. The menus' calling order and the control panel are the view's (ViewCommands.cpp).
#include <atomic>
#include <memory>

class CContextController;
class CWindowExCtrl;

namespace kx {

class CPopupMenuRun;
class IMenuHost;

class CViewMenus {
public:
    CViewMenus();
    ~CViewMenus();
    CViewMenus(const CViewMenus&) = delete;
    CViewMenus& operator=(const CViewMenus&) = delete;

    // The controller and the run over the window table; the menus' environment names them with
    // the view's menu host until Destroy.
    void Build(CWindowExCtrl* table, IMenuHost& host);
    // The open menu closed, the environment cleared, both gone.
    void Destroy();
    // Null before Build and after Destroy.
    CContextController* Controller() const { return m_controller.get(); }
    CPopupMenuRun* Run() const { return m_run.get(); }
    // A pop-up menu is open.
    bool IsOpen() const;
    // The open state as the view's thread last saw it after a change (other threads read this).
    void NoteOpenState() { m_openSeen = IsOpen(); }
    bool WasOpenSeen() const { return m_openSeen.load(); }
    // Closes an open pop-up menu; true when one was open.
    bool Close();

    // Each open or close of a pop-up menu counts (a panel click that toggled one ran no command).
    void CountToggle() { ++m_toggles; }
    int Toggles() const { return m_toggles; }
    // The entry the pointer rests on: true when it is another than the last one.
    bool Hover(int entry);
    void ForgetHover() { m_hover = -1; }
    // The area code of the last press (8 the Y-T waveform, 9 the FFT area, 7 the channel list;
    // -1 elsewhere): the right-click roots read it.
    void NotePress(int area) { m_lastPressedArea = area; }
    int LastPressedArea() const { return m_lastPressedArea; }
    // A settings page runs (its dialog is modal): its page number and the logger selected when it
    // opened (the connection windows' workers ask which page is up for their logger).
    void SetPageOpen(bool open, int page = -1, int slot = -1) {
        m_openPage = open ? page : -1;
        m_pageSlot = open ? slot : -1;
        m_pageOpen = open;
    }
    bool IsPageOpen() const { return m_pageOpen.load(); }
    bool IsPageOpenFor(int page, int slot) const {
        return m_pageOpen.load() && m_openPage.load() == page && m_pageSlot.load() == slot && slot >= 0;
    }

private:
    std::unique_ptr<CContextController> m_controller;
    std::unique_ptr<CPopupMenuRun> m_run;
    int m_hover = -1;
    int m_toggles = 0;
    int m_lastPressedArea = -1;
    std::atomic<bool> m_pageOpen{false};
    std::atomic<int> m_openPage{-1};
    std::atomic<int> m_pageSlot{-1};
    std::atomic<bool> m_openSeen{false};
};

}  // namespace kx
