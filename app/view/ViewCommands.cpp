// The main view's side of the pop-up menus and the control panel (their calling order, the
// pointer over their windows, the pop-up command message), and the commands that open pages and
// dialogs. A page or dialog that is not built yet is run through the page host, which says so.
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDataSearch.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewMenus.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "menus/ContextController.h"
#include "menus/ControlPanel.h"
#include "menus/PopupMenu.h"
#include "pages/DataPageMakers.h"
#include "pages/LanConnectPage.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

constexpr uint32_t kWmMouseMove = 0x0200;
constexpr uint32_t kWmLButtonDown = 0x0201;
constexpr uint32_t kWmLButtonUp = 0x0202;
constexpr uint32_t kWmRButtonDown = 0x0204;
constexpr uint32_t kMenuMbOkCancel = 0x1;
constexpr int kMenuIdOk = 1;

// The shown window under the pointer, topmost first (its slot in the window table; -1 none).
int WindowSlotUnderPointer(CWindowExCtrl& table) {
    for (int layer = 2; layer >= 0; --layer)
        for (int slot = kx::kWindowTableSlots - 1; slot >= 0; --slot) {
            CWindowEx* w = table.GetWindow(slot);
            if (w && w->GetShowState() == 1 && w->GetLayerLevel() == layer && w->IsMouseInside()) return slot;
        }
    return -1;
}

// The menus' windows changed: a frame now (the wave-draw thread may be paused). A menu opened,
// closed or hovered changes only the menus' layers; after a command the windows may show something
// else: a whole redraw.
enum class MenuChange { kMenusOnly, kCommandRan };
void RedrawMenus(CTessaviewView& view, MenuChange change = MenuChange::kCommandRan) {
    view.Menus().NoteOpenState();
    if (change == MenuChange::kMenusOnly)
        view.RequestMenuRedraw();
    else
        view.RequestWindowRedraw(1, -1);
    if (view.ModalState() != 1) view.System().InvalidateView();
}

CButtonEx* CurrentSetOf(CWindowEx* window) {
    return window ? window->GetButtonSet(window->GetCurrentSetSlot()) : nullptr;
}

// The area code of a press by the layout window under the pointer (its window id): the right-click
// menu of a waveform area opens for 8 and 9, the channel list's for 7.
struct PressedArea {
    int windowId;
    int area;
};
constexpr PressedArea kPressedAreas[] = {{3, 8}, {12, 9}, {4, 7}};

int PressedAreaOf(const CWindowEx* window) {
    if (window == nullptr) return -1;
    for (const PressedArea& row : kPressedAreas)
        if (row.windowId == window->GetWindowId()) return row.area;
    return -1;
}

}  // namespace

// ================================================================ menus and the control panel

void CTessaviewView::BuildMenus() {
    m_menus->Build(m_pWindowExCtrl.get(), m_ports->MenuHost());
    CControlPanelNew::Instance().CreatePages(m_pWindowExCtrl.get());
    if (CWindowEx* panel = CControlPanelNew::Instance().GetWindow()) {
        const kx::RectI client = m_system.ViewClientRect();
        panel->SetLocate(0, (client.bottom - client.top) - panel->GetHeight() - 24);
    }
    CControlPanelNew::Instance().CurrentPage().RefreshImages();
}

void CTessaviewView::DestroyMenus() {
    m_menus->Destroy();
    CControlPanelNew::Instance().Destroy();
}

int CTessaviewView::TogglePopupMenu(int item) {
    kx::CPopupMenuRun* run = m_menus->Run();
    if (!run || !m_pWindowExCtrl) return 0;
    m_menus->CountToggle();
    if (m_menus->Close()) {
        RedrawMenus(*this, MenuChange::kMenusOnly);
        return 1;
    }
    const int slot = WindowSlotUnderPointer(*m_pWindowExCtrl);
    CWindowEx* window = m_pWindowExCtrl->GetWindow(slot);
    if (window == nullptr) return 0;
    const kx::stIntPoint at = m_pDataEx ? m_pDataEx->m_ptMouse : kx::stIntPoint{};
    const bool opened = run->Toggle(window->GetWindowId(), slot, item, at.x, at.y);
    m_menus->ForgetHover();
    // A root without entries runs its command at once (the panel's screen change, search, LAN).
    const bool ranAtOnce = opened && !m_menus->IsOpen();
    RedrawMenus(*this, ranAtOnce ? MenuChange::kCommandRan : MenuChange::kMenusOnly);
    return opened ? 1 : 0;
}

void CTessaviewView::OpenPopupMenu(int id, int hover) {
    if (!m_menus->Run()) return;
    m_menus->Run()->Choose(id, hover);
    // A hover opens at most a sub-menu; a click runs the entry's command.
    RedrawMenus(*this, hover == 1 ? MenuChange::kMenusOnly : MenuChange::kCommandRan);
}

// WM_APP+0x58: the control panel's current page shows its buttons as the loggers' states are now.
intptr_t CTessaviewView::OnUserControlPanelRefresh(uint32_t, uintptr_t, intptr_t) {
    if (m_bDestroying) return 1;
    CControlPanelNew::Instance().CurrentPage().RefreshImages();
    RedrawMenus(*this, MenuChange::kMenusOnly);
    return 1;
}

// WM_APP+0x50 (page, value): a settings page asked for by the module list and other pages.
intptr_t CTessaviewView::OnUserOpenMainMenuPage(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (m_bDestroying) return 0;
    OpenMainMenuPage(static_cast<int>(wParam), static_cast<int>(lParam), 1);
    return 1;
}

void CTessaviewView::CloseOpenPopupMenu() {
    if (!m_menus->Close()) return;
    RedrawMenus(*this, MenuChange::kMenusOnly);
}

void CTessaviewView::HidePopupMenus(int) {
    if (CContextController* controller = m_menus->Controller()) controller->HidePopupWindows();
}

bool CTessaviewView::RoutePointerToMenus(uint32_t message, int x, int y) {
    if (!m_pWindowExCtrl || !m_pDataEx || m_bInitialUpdateDone == 0) return false;
    m_pDataEx->m_ptMouse = {x, y};
    const int slot = WindowSlotUnderPointer(*m_pWindowExCtrl);
    CWindowEx* window = m_pWindowExCtrl->GetWindow(slot);
    CControlPanelNew& panel = CControlPanelNew::Instance();
    const bool overPanel = window != nullptr && window == panel.GetWindow();
    CContextController* controller = m_menus->Controller();
    const bool overPopup = controller != nullptr && controller->IsPopupWindow(window);
    if (message == kWmRButtonDown || message == kWmLButtonDown) m_menus->NotePress(PressedAreaOf(window));
    if (message == kWmRButtonDown) {
        // The window under the pointer becomes the active one before its menu opens.
        if (m_nDisplayMode == 3 && !m_menus->IsOpen()) {
            const int active = GetTabWindows() ? GetTabWindows()->GetActiveWindow() : -1;
            ActivateWindowUnderPointer();
            // Another active window shows in its frame and the panel: more than the menus changed.
            if (GetTabWindows() && GetTabWindows()->GetActiveWindow() != active) RequestWindowRedraw(1, -1);
        }
        if (m_menus->Close()) {
            RedrawMenus(*this, MenuChange::kMenusOnly);
        } else {
            TogglePopupMenu(-1);
        }
        return true;
    }
    CButtonEx* set = CurrentSetOf(window);
    const int button = set && (overPanel || overPopup) ? set->FindButtonUnderMouse() : -1;
    if (message == kWmMouseMove) {
        if (overPopup && button >= kx::kFirstEntryId && m_menus->Hover(button)) OpenPopupMenu(button, 1);
        if (overPanel) panel.CurrentPage().RefreshImages();
        if (overPanel || overPopup) RedrawMenus(*this, MenuChange::kMenusOnly);
        return overPanel || overPopup;
    }
    if (message == kWmLButtonUp) return overPanel || overPopup;
    if (message != kWmLButtonDown) return false;
    if (overPopup) {
        if (button >= kx::kFirstEntryId) OpenPopupMenu(button, 0);
        return true;
    }
    if (overPanel) {
        // A button that opened or closed its menu ran no command (the toggle asked its frame).
        const int toggles = m_menus->Toggles();
        if (button >= 0) panel.CurrentPage().ClickButton(button);
        panel.CurrentPage().RefreshImages();
        RedrawMenus(*this, m_menus->Toggles() != toggles ? MenuChange::kMenusOnly : MenuChange::kCommandRan);
        return true;
    }
    if (m_menus->Close()) RedrawMenus(*this, MenuChange::kMenusOnly);  // a click elsewhere closes the menu
    return false;
}

intptr_t CTessaviewView::OnPointerMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const int x = static_cast<int16_t>(lParam & 0xFFFF);
    const int y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    if (RoutePointerToMenus(message, x, y)) return 0;
    // The connection screen's buttons: clicks, drags and drops (ViewButtonDrag.cpp).
    if (PointerOnConnectScreen(message, wParam, x, y)) return 0;
    // Then the display windows' own input (ViewInput.cpp); other pointer messages are not the view's.
    switch (message) {
        case kx::sys::kWmLButtonDown:
            return OnLButtonDown(message, wParam, lParam);
        case kx::sys::kWmLButtonUp:
            return OnLButtonUp(message, wParam, lParam);
        case kx::sys::kWmMouseMove:
            return OnMouseMove(message, wParam, lParam);
        default:
            return 0;
    }
}

// WM_APP+0x04: the set is compared with the sets the menus own, never followed blindly.
intptr_t CTessaviewView::OnButtonCommand(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const auto* set = reinterpret_cast<const CButtonEx*>(wParam);
    const int index = static_cast<int>(lParam);
    // The connection screen's logger buttons and their child buttons (ViewConnection.cpp); the
    // pointer is only compared with the view's own sets.
    if (CButtonEx* connect = FindConnectButtonSet(set)) {
        HandleConnectButton(connect, index);
        return 0;
    }
    if (set != nullptr && set != m_pConnectButtons) {
        if (m_menus->IsOpen() && index >= kx::kFirstEntryId) {
            for (int slot = 0; slot < kx::kWindowTableSlots && m_pWindowExCtrl; ++slot) {
                CWindowEx* popup = m_pWindowExCtrl->GetWindow(slot);
                if (popup && m_menus->Controller() && m_menus->Controller()->IsPopupWindow(popup) &&
                    CurrentSetOf(popup) == set) {
                    OpenPopupMenu(index, 0);
                    return 0;
                }
            }
        }
        CControlPanelNew& panel = CControlPanelNew::Instance();
        for (int page : {0, 1, 2, 3}) {
            CPageBase& p = panel.FindPage(page);
            if (p.GetButtonSet() != nullptr && p.GetButtonSet() == set) {
                p.ClickButton(index);
                return 0;
            }
        }
        // The switch and calculated-channel buttons of a display window's channel list.
        if (m_listParts && m_listParts->ClickListButton(set, index)) return 0;
    }
    // The display windows' and the base window's own buttons (ViewButtons.cpp).
    // A button of no set the view knows does nothing.
    OnDisplayButtonCommand(set, index);
    return 0;
}

void CTessaviewView::RefreshControlPanelPage() {
    if (m_nDisplayMode != 3) return;
    CControlPanelNew& panel = CControlPanelNew::Instance();
    CPageBase& page = panel.FindPage(panel.SwitchRemotePage(1));
    page.RefreshImages();
    panel.SelectPage(page);
}

int CTessaviewView::ToggleControlPanel() {
    CControlPanelNew& panel = CControlPanelNew::Instance();
    CWindowEx* window = panel.GetWindow();
    if (window == nullptr || window->GetShowState() != 1) return 0;
    if (kx::CPopupMenuRun* run = m_menus->Run()) run->Close();
    if (m_nDisplayMode == 3) {
        CloseDataSearch();
        SetDisplayMode(2, 0);
        CPageBase& page = panel.FindPage(0);
        panel.SelectPage(page);
        page.RefreshImages();
    } else {
        SetDisplayMode(3, 0);
        CPageBase& page = panel.FindPage(panel.SwitchRemotePage(1));
        panel.SelectPage(page);
        page.RefreshImages();
    }
    RedrawMenus(*this);
    return 1;
}

// ================================================================ pages and dialogs

namespace {
// The settings pages by number (1..11), as the page selector names them.
const wchar_t* const kSettingPageNames[] = {L"Settings main menu",
                                            L"Amplifier settings",
                                            L"Data settings",
                                            L"Trigger settings",
                                            L"Alarm settings",
                                            L"Mark settings",
                                            L"Option settings",
                                            L"Excel settings",
                                            L"X-Y settings",
                                            L"Mail settings",
                                            L"Interface settings",
                                            L"Device information"};
}  // namespace

int CTessaviewView::OpenSettingMenu(int page) {
    if (GetSlaveTable(-1) == nullptr) return 0;
    const int r = OpenMainMenuPage(page, 0, 0);
    RedrawMenus(*this);
    return r == 0 ? 0 : 1;
}

int CTessaviewView::OpenMainMenuPage(int page, int a, int b) {
    (void)a;
    (void)b;
    const CTabEx* selected = GetTab(-1, -1);
    m_menus->SetPageOpen(true, page, selected ? selected->GetChannelDevice(-1) : -1);
    int r = 0;
    if (page == 12) {
        OpenFftSetting();
    } else if (page == 13) {
        r = m_ports->PageHost().RunPage(L"Module list", 0);
    } else if (page == 0 || page == 1 || page == 3 || page == 4 || page == 6) {
        // The pages built so far: the settings main menu, the amp, trigger, alarm and option pages.
        r = m_ports->PageHost().OpenSettingMenu(page);
    } else if (kx::IsSettingScreenBuilt(page)) {
        // The pages installed with their makers (data, interface, mark, information).
        r = m_ports->PageHost().OpenSettingMenu(page);
    } else {
        const int index = page >= 1 && page <= 11 ? page : 0;
        r = m_ports->PageHost().RunPage(kSettingPageNames[index], page);
    }
    m_menus->SetPageOpen(false);
    for (int w = 0; w < 4; ++w) UpdateFftSettings(w, -1);
    return page == 1 || page == 8 || page < 1 || page > 13 ? r : 0;
}

int CTessaviewView::ShowInformation() {
    return m_ports->PageHost().RunPage(L"Information", 9) != 0 ? 1 : 1;
}

int CTessaviewView::OpenLanConnectDialog() {
    // The connect-by-address dialog over the window form; without one it is not available.
    kx::IPageRunner* runner = kx::GetPageRunner();
    if (runner == nullptr) {
        m_ports->PageHost().RunPage(L"LAN connection", 0);
        return 1;
    }
    kx::CDlgLanConnect dialog(&m_ports->PageHost(), nullptr, m_pDataEx);
    dialog.NotifyModalStart();
    runner->RunModal(dialog);
    return 1;
}

int CTessaviewView::OpenPrintDialog(int mode) {
    if (m_ports->PageHost().RunPage(mode == 1 ? L"Screen copy" : L"Print", mode) != 1) return 1;
    // OK: the print or the copy runs on a held screen with the settings the dialog stored.
    const int held = m_bScreenHold.load();
    SetScreenHold(1);
    PrintScreen(mode);
    SetScreenHold(held);
    return 1;
}

int CTessaviewView::OpenProtectDialog(int mode) {
    // Unlocking without a stored password: nothing to ask.
    if (mode == 0 && (m_pDataEx == nullptr || m_pDataEx->GetIniFile()->Password.empty())) return 1;
    return m_ports->PageHost().RunPage(L"Operation lock", mode) == 1 ? 1 : 0;
}

int CTessaviewView::OpenLanguageDialog() {
    // The menu's entry; the first start's page is the parts' (the initial update).
    return m_ports->PageHost().RunPage(L"Language", 0) == 1 ? 1 : 0;
}

int CTessaviewView::InitializeSettings() {
    if (m_pDataEx == nullptr) return 0;
    m_nModalState = 1;
    const int answer = m_pDataEx->ShowMessage(m_pDataEx->GetText(1141), kMenuMbOkCancel);
    m_nModalState = 0;
    if (answer != kMenuIdOk) return 0;
    m_bSettingsInitRequested = 1;
    m_bNoSaveOnExit = 1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetIniFolder(), error))
        if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    // The compressed copies go on a thread of their own: it only deletes files.
    std::thread([folder = GetCompFolder()] {
        std::error_code e;
        for (const auto& entry : std::filesystem::directory_iterator(folder, e))
            if (entry.is_regular_file(e)) std::filesystem::remove(entry.path(), e);
    }).detach();
    return 1;
}

int CTessaviewView::OpenDataSearch() {
    if (GetActiveWindowIndex() < 0) return 0;
    // Only a tab whose current channel belongs to a unit is searched.
    CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr || tab->GetChannelDevice(-1) < 0) return 0;
    // A dialog still open goes (its worker stopped) before the new one.
    m_dataSearch->Begin(tab);
    m_ports->PageHost().RunPage(L"Data search", 0);
    return 1;
}

int CTessaviewView::CloseDataSearch() {
    m_dataSearch->End();
    return 1;
}

int CTessaviewView::OpenCsvOutput() {
    m_fileCommands->RunCsvOutput();
    return 1;
}
