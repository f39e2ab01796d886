// The skinned buttons' protocol: WM_APP+0x01 turns a release over an enabled button into a button
// command (WM_APP+0x04), and the view's share of that command: the debug page, the display windows'
// own buttons (tab bar, panes, scroll steps), the system buttons of the base window and the text
// boxes the view shows. The menus and the control panel take their own commands first
// (ViewCommands.cpp); button sets are only compared with the view's own, never followed blindly.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewInputRules.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewLogWindows.h"
#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

// Bit tested in a button record's flags. A system button that carries it is ignored while
// PollArmedFlag() answers 1.
constexpr int kFlagArmed = 0x40;
constexpr int kHelpPageWindowText = 29;
constexpr int kHelpPageText = 1396;
constexpr int kExitQuestion = 963;
constexpr uint32_t kBoxOkCancel = 1;
constexpr int kAnswerOk = 1;
// "Button_Main": menus, maximise, close tab.
constexpr int kMenuButtonA = 36;
// Besides opening a menu, this button changes state with the layout: 2 when a window is maximised
// from the tab bar, 1 when the windows are restored. Sets may be shorter than this index, hence
// the GetCount() tests before those changes.
constexpr int kMenuButtonB = 37;
constexpr int kMainMaximiseButton = 38;
constexpr int kCloseTabButton = 39;

}  // namespace

// ---------------------------------------------------------------- WM_APP+0x01

intptr_t CTessaviewView::OnUserButtonEvent(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // wParam 0 is a pointer move and 1 a button event, whose lParam is 0 for the release. Other
    // values of wParam are ignored, and so is everything once destruction has begun.
    if (m_bDestroying != 0 || !m_pWindowExCtrl || !m_pDataEx) return 0;
    if (wParam == 0) {
        // The pointer moved: the topmost shown window under it becomes the hover window.
        CWindowEx* found = m_pWindowExCtrl->HitTest(1);
        if (found == nullptr) found = m_pWindowExCtrl->HitTest(0);
        // kHitUnchanged is a marker and not a window, so it must be ruled out before found is
        // dereferenced below.
        if (found == nullptr || found == kHitUnchanged) return 0;
        AddDebugLog(kx::FormatW(L"Forcas Window=%ls,ID=%d",
                                m_pDataEx->GetText(found->GetCaptionTextId()).c_str(),
                                found->GetWindowId()));
        m_pDataEx->m_nActiveWindowId = found->GetWindowId();
        if (found->GetCaptionTextId() == kHelpPageWindowText && m_pHelp)
            m_pHelp->ShowPage(m_pDataEx->GetText(kHelpPageText), -1);
        m_pDataEx->PollArmedFlag();
        return 0;
    }
    if (wParam != 1) return 0;
    CWindowEx* hover = m_pWindowExCtrl->GetHoverWindow();
    if (hover == nullptr) return 0;
    // Raised before the buttons are looked up, so the window repaints even when the pointer is
    // over none of them.
    hover->RaiseRedraw();
    const bool release = lParam == 0;
    CButtonEx* own = hover->GetSystemButtons();
    CButtonEx* current = hover->GetButtonSet(-1);
    const int ownButton = own ? own->FindButtonUnderMouse() : -1;
    // The order of the tests matters: PollArmedFlag() is called here only when the button under
    // the pointer carries the flag.
    if (ownButton >= 0 && (own->GetRecord(ownButton)->flags & kFlagArmed) != 0 &&
        m_pDataEx->PollArmedFlag() == 1)
        return 0;
    // The window's system buttons come before its current set. The return at the end of this block
    // holds for a press and for a disabled button too, so nothing lying under a system button gets
    // the event.
    if (hover->GetShowState() == 1 && ownButton >= 0) {
        m_pDataEx->DebugLog(2, kx::FormatW(L"Forcus ButtonID %d,%d", ownButton, static_cast<int>(lParam)));
        if (release) {
            own->ToggleButton(ownButton);
            // The state is read after the toggle here, whereas the child and current sets below
            // are tested before theirs. Only state 1 leads to a command.
            if (own->GetButtonState(ownButton) == 1) {
                m_system.PostToView(kx::WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(own), ownButton);
                m_pDataEx->DebugLog(2, kx::FormatW(L"Click ButtonID %d", ownButton));
            }
        }
        return 0;
    }
    if (current == nullptr) return 0;
    if (release) {
        // A child set's button in front of its parent's.
        for (int i = 0; i < current->GetCount(); ++i) {
            CButtonEx* child = current->GetChildSet(i);
            const int b = child ? child->FindButtonUnderMouse() : -1;
            // A child button in another state does not block the search: the loop goes on, and the
            // parent's own button under the pointer may still take the release.
            if (b < 0 || child->GetButtonState(b) != 1) continue;
            m_pDataEx->DebugLog(2, kx::FormatW(L"Child Button Forcus ButtonID %d,%d", b, 0));
            child->ToggleButton(b);
            m_system.PostToView(kx::WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(child), b);
            return 0;
        }
    }
    const int b = current->FindButtonUnderMouse();
    // A press gets this far as well, but it is merely logged; the toggle and the command belong to
    // the release.
    if (b < 0 || current->GetButtonState(b) != 1) return 0;
    m_pDataEx->DebugLog(2, kx::FormatW(L"Forcus ButtonID %d,%d", b, static_cast<int>(lParam)));
    // The logger buttons' releases are the connection screen's (ViewConnection.cpp).
    if (release && current != m_pConnectButtons) {
        current->ToggleButton(b);
        m_system.PostToView(kx::WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(current), b);
    }
    return 0;
}

// ---------------------------------------------------------------- WM_APP+0x04, the view's share

intptr_t CTessaviewView::OnDisplayButtonCommand(const CButtonEx* set, int index) {
    if (!m_pDataEx || set == nullptr) return 0;
    // Commands wait while a tab is dragged or any other drag decides the pointer.
    const int kind = m_pDataEx->m_nCursorMode;
    // In any other mode the command ends here with 0; this function does not store it for later.
    if (kind != 1 && kind != 4 && kind != 5 && kind != 7) return 0;
    // The debug page: maximise or restore the active window, the debug window.
    CControlPanelNew& panel = CControlPanelNew::Instance();
    CPageBase& debug = panel.FindPage(2);
    // The debug page's set is used up here whatever the index, so its indexes never reach the
    // window handlers below, where the same numbers mean other buttons.
    if (debug.GetButtonSet() != nullptr && debug.GetButtonSet() == set) {
        if (index == 5 && GetTabWindows()) {
            // A negative index means that no window is maximised, so the same button switches
            // between the two layouts.
            if (GetTabWindows()->GetMaximizedWindow() < 0)
                MaximiseWindow(GetActiveWindowIndex());
            else
                RestoreWindows();
        }
        if (index == 8) m_logWindows->ToggleDebugWindow();
        return 0;
    }
    // A missing tab window object or a negative active window becomes 0, because the value indexes
    // m_WindowRecord further down.
    const int active = GetTabWindows() ? std::max(GetTabWindows()->GetActiveWindow(), 0) : 0;
    // The set is looked for in all four windows, not just the active one, so a button works in a
    // window that is not active. A match does not return; the set still passes through the checks
    // after the loop.
    for (int w = 0; w < 4; ++w) {
        WindowRecord& r = m_WindowRecord[static_cast<size_t>(w)];
        if (r.waveButtons != nullptr && r.waveButtons == set && index == 0) SetTimeAxisMode(0, w, -1);
        if (r.chListButtons != nullptr && r.chListButtons == set && m_listParts) {
            if (index == 0) m_listParts->List().SetWindowListValue(1, w, 1);
            if (index == 2)
                if (CTabEx* tab = GetTab(w, -1))
                    m_listParts->EditCalcChannel(w, -1, tab->GetCurrentChannel(), 0);
        }
        // The index is passed on as the kind of step, and the button's repeat count goes with it.
        if (r.cameraButtons != nullptr && r.cameraButtons == set && index >= 0 && index <= 3)
            StepCameraSnapshot(w, index, set->GetRepeatCount(index));
    }
    if (m_pLogoButtons != nullptr && m_pLogoButtons == set) {
        OnSystemButton(m_pLogoButtons, index);
        return 0;
    }
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(active)];
    if (record.mainWindow != nullptr || (panel.GetWindow() && panel.GetWindow()->GetSystemButtons() == set)) {
        // Both handlers run, and their results are kept first, because || on the calls would skip
        // the second one. They share the tab bar: index 38 is taken by OnPaneButton, while index 2
        // is refused there and selects the third tab in OnInfoPaneButton. The casts are needed
        // because the handlers change button states.
        const bool pane = OnPaneButton(active, const_cast<CButtonEx*>(set), index);
        const bool info = OnInfoPaneButton(active, const_cast<CButtonEx*>(set), index);
        // ScrollButtonCommand's outcome does not count towards the ComposeFrame() below, which
        // depends on the two handlers above.
        ScrollButtonCommand(active, const_cast<CButtonEx*>(set), index);
        if (pane || info) ComposeFrame(-1, -1);
    }
    m_redraws.RaiseIfIdle(1);
    return 0;
}

// Works on the logo set alone; any other set is ignored. Buttons 1 to 3 act on the main window,
// and button 4 shows or hides the control panel and swaps its state with theirs.
void CTessaviewView::OnSystemButton(CButtonEx* set, int index) {
    if (set == nullptr || set != m_pLogoButtons || !m_pDataEx) return;
    switch (index) {
        case 0: {
            // The maker's page in the language the texts were loaded in.
            const int language = m_pDataEx->GetLanguage() ? m_pDataEx->GetLanguage()->GetLanguage() : 0;
            // Without a language object the value is 0, which leads to the English page like every
            // value other than 1 and 5.
            m_system.OpenAddress(language == 1   ? L"https://www.kx-loggers.example/ja/"
                                 : language == 5 ? L"https://www.kx-loggers.example/zh/"
                                                 : L"https://www.kx-loggers.example/en/");
            break;
        }
        case 1:
            m_system.MinimiseMainWindow();
            break;
        case 2:
            ToggleMaximize();
            break;
        case 3:
            // Cleared before the question is asked, so it stays 0 even when the user cancels the
            // exit.
            m_bNoSaveOnExit = 0;
            if (m_pDataEx->ShowMessage(m_pDataEx->GetText(kExitQuestion), kBoxOkCancel) == kAnswerOk) {
                // Drawing is stopped in all tabs before the window is asked to close.
                SetAllTabsDrawStop(1);
                m_system.CloseMainWindow();
            }
            break;
        case 4: {
            CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
            // An enable value of 0 just hides the panel. Otherwise the protect dialog comes first,
            // and its outcome is read from m_bInputLocked: while that is not 0, the panel and the
            // buttons stay as they were.
            if (set->GetButtonEnable(4) == 0) {
                if (panel) panel->SetShowState(2);
            } else {
                OpenProtectDialog(0);
                if (m_pDataEx->m_bInputLocked == 0) {
                    if (panel) panel->SetShowState(1);
                    // The reverse of the lock branch in OnPaneButton, which sets button 4 to 1 and
                    // buttons 1 to 3 to 2. Change both places together.
                    set->SetButtonState(4, 2);
                    for (int b : {1, 2, 3}) set->SetButtonState(b, 1);
                }
            }
            // The windows take the strip's rows back, or leave them again.
            LayoutWindow(0, -1);
            // The layout and the redraw follow in either branch, also when the dialog left the
            // input locked.
            LayoutConnectScreen();
            RequestWindowRedraw(1, -1);
            break;
        }
        default:
            break;
    }
}

// Returns true when the button was taken, which makes OnDisplayButtonCommand compose a new frame.
// The set decides the meaning of the index: the control panel's lock button, the tab bar, or the
// system buttons of one pane.
bool CTessaviewView::OnPaneButton(int window, CButtonEx* set, int index) {
    if (set == nullptr) return false;
    bool handled = false;
    // The control panel's lock button closes it behind the operation lock.
    CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
    // Tested before the window range, since the control panel belongs to none of the four windows.
    if (panel && panel->GetSystemButtons() == set && index == 26 && panel->GetShowState() == 1) {
        LockOperation();
        if (m_pLogoButtons) {
            // Must mirror OnSystemButton's button 4, which puts these states back when the panel
            // is opened again.
            m_pLogoButtons->SetButtonState(4, 1);
            for (int b : {1, 2, 3}) m_pLogoButtons->SetButtonState(b, 2);
        }
        panel->SetShowState(2);
        LayoutWindow(0, -1);
        LayoutConnectScreen();
        RequestWindowRedraw(1, -1);
        handled = true;
    }
    if (window < 0 || window > 3) return handled;
    WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    if (r.mainWindow == nullptr) return handled;
    CTabEx* tab = GetTab(window, -1);
    if (r.tabButtons != nullptr && r.tabButtons == set) {
        if (index == kMenuButtonA || index == kMenuButtonB) {
            TogglePopupMenu(index);
            handled = true;
        } else if (index == kMainMaximiseButton && GetTabWindows()) {
            if (GetTabWindows()->GetMaximizedWindow() < 0) {
                // With layout kind 1 nothing is maximised, yet the click still counts as handled
                // and the button is redrawn.
                if (GetWindowLayoutKind() != 1) {
                    MaximiseWindow(GetActiveWindowIndex());
                    // The index is valid only in a set of at least 38 buttons; a set of 37 ends at
                    // index 36 and is left alone.
                    if (set->GetCount() > kMenuButtonB) set->SetButtonState(kMenuButtonB, 2);
                }
            } else {
                RestoreWindows();
                if (set->GetCount() > kMenuButtonB) set->SetButtonState(kMenuButtonB, 1);
            }
            set->Invalidate(kMainMaximiseButton);
            // While the current device is active the close button does nothing, and the click is
            // reported as not handled.
            handled = true;
        } else if (index == kCloseTabButton && tab != nullptr && tab->IsCurrentDeviceActive() == 0) {
            RestoreWindows();
            set->SetButtonState(kCloseTabButton, 3);
            if (set->GetCount() > kMenuButtonB) set->SetButtonState(kMenuButtonB, 1);
            // Posted, so this handler is done with the tab and its set before the deletion is
            // processed. The selected tab's index is read now, not when the message arrives.
            m_system.PostToView(
                kx::WM_APP_DELETE_TAB, static_cast<uintptr_t>(window), GetSelectedTabIndex(window));
            handled = true;
        }
        // Indexes not taken above return false, which leaves the tab buttons themselves to
        // OnInfoPaneButton.
        return handled;
    }
    // The panes' own buttons (their system buttons): close, enlarge, their menus.
    auto paneOf = [&](int slot) { return r.panes[static_cast<size_t>(slot)]; };
    auto ownOf = [&](int slot) {
        CWindowEx* p = paneOf(slot);
        return p ? p->GetSystemButtons() : nullptr;
    };
    // Closes a pane for the current tab. The pane's state is cleared only if the pane was shown
    // and there is a tab; the restore and the layout run regardless. The layout comes last, once
    // the steps before it have changed what there is to place.
    auto closePane = [&](int slot, int kind) {
        CWindowEx* p = paneOf(slot);
        if (p != nullptr && p->GetShowState() == 1 && tab != nullptr)
            tab->paneState[static_cast<size_t>(kind)] = 0;
        RequestWindowRedraw(1, window);
        if (kind == 0 && tab) tab->SetScreenRedraw(1, -1);
        RestorePane(window, p);
        WindowAutoOnOffSwitch(window);
        LayoutWindow(PlaceControlPanel().cx, window);
    };
    // slot indexes the window's panes and kind indexes the tab's paneState. The X-Y, FFT and Y-T
    // panes share kind 0, so closing one of them clears the same state entry.
    struct PaneRow {
        int slot;
        int kind;
    };
    static constexpr PaneRow kPanes[] = {{kx::kPaneSlotAlarm, 5},
                                         {kx::kPaneSlotRecInfo, 4},
                                         {kx::kPaneSlotChInfo, 3},
                                         {kx::kPaneSlotChList, 2},
                                         {kx::kPaneSlotCamera, 6},
                                         {kx::kPaneSlotTimeLine, 1},
                                         {kx::kPaneSlotXy, 0},
                                         {kx::kPaneSlotFft, 0},
                                         {kx::kPaneSlotYt, 0}};
    for (const PaneRow& row : kPanes) {
        CButtonEx* own = ownOf(row.slot);
        if (own == nullptr || own != set) continue;
        // Taken as handled from the start; the last branch withdraws it for an unknown index. The
        // break after the branches ends the search at the first pane that owns the set.
        handled = true;
        if (index == 0) {
            // Read before closePane(), which may change the enlargement. If the list is enlarged
            // (2) and the time line is closed, the 2 is written back below and the time line's
            // window is set to state 2. If the time line itself was enlarged (1), nothing is put
            // back.
            const int zoomed = tab ? tab->zoomedPane : -1;
            closePane(row.slot, row.kind);
            // The time line closed under an enlarged area, list or camera: the enlargement stays.
            if (row.slot == kx::kPaneSlotTimeLine && tab && (zoomed == 0 || zoomed == 2 || zoomed == 6)) {
                tab->zoomedPane = zoomed;
                if (CWindowEx* line = paneOf(kx::kPaneSlotTimeLine)) line->SetShowState(2);
            }
        } else if (index == 1) {
            TogglePane(window, paneOf(row.slot), row.kind);
            WindowAutoOnOffSwitch(window);
            LayoutWindow(PlaceControlPanel().cx, window);
        } else if ((row.slot == kx::kPaneSlotChList || row.slot == kx::kPaneSlotTimeLine ||
                    row.slot == kx::kPaneSlotYt) &&
                   (index == 7 || index == 8)) {
            if (row.slot == kx::kPaneSlotChList) {
                CButtonEx* bar = own;
                // Button 9 is the scroll knob, so the set needs at least ten buttons before its
                // extent is read.
                if (bar->GetCount() > 9) {
                    const kx::SizeI extent = bar->GetButtonExtent(9);
                    // One step is a quarter of the knob's width. With a width of 40 and the knob
                    // at 100, index 7 moves it to 90 and index 8 to 110. The integer division
                    // makes the step 0 for a width below 4.
                    bar->PlaceScrollKnob(
                        9, bar->GetScrollKnobPos(9) + (index == 7 ? -1 : 1) * extent.cx / 4, 1);
                    bar->LayoutButton(9);
                }
            } else {
                // The first argument is 1 for the time line and 0 for the Y-T pane; the last is 1
                // for index 7 and 0 for index 8.
                ShowValueAtCursor(row.slot == kx::kPaneSlotTimeLine ? 1 : 0, window, index == 7 ? 1 : 0);
            }
        } else if (row.slot == kx::kPaneSlotYt && (index == 21 || index == 22)) {
            if (index == 21)
                ZoomTimeOut(0, window);
            else
                ZoomTimeIn(0, window);
        } else if (row.slot == kx::kPaneSlotChList && index == 14 && tab != nullptr &&
                   (tab->GetTabType() == 5 || tab->GetTabType() == 6 || tab->GetTabType() == 9 ||
                    tab->GetTabType() == 10)) {
            // For other tab types index 14 matches no later branch either and ends as not handled.
            RequestReplayCursorRange(window, GetSelectedTabIndex(window), 1);
        } else if (index == 10 || index == 12 || index == 15 || index == 18 || index == 20 || index == 23 ||
                   index == 25) {
            // These indexes open a menu from whichever pane owns the set, so the number alone
            // selects the menu.
            TogglePopupMenu(index);
        } else {
            handled = false;
        }
        break;
    }
    if (handled) {
        m_redraws.RaiseIfIdle(1);
    }
    return handled;
}

// Called after OnPaneButton for the same set. It takes the tab buttons and the buttons inside the
// two information panes, matched by their current set, whereas OnPaneButton matches the panes'
// system buttons.
bool CTessaviewView::OnInfoPaneButton(int window, CButtonEx* set, int index) {
    if (window < 0 || window > 3 || set == nullptr) return false;
    WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    if (r.tabButtons != nullptr && r.tabButtons == set) {
        // A tab button selects its tab (the tab bar's selection and the window's refresh).
        if (index >= 0 && index < GetTabCount(window) && GetTabWindows()) {
            GetTabWindows()->GetWindow(window)->SelectTab(index);
            RefreshInfoDisplay(index, window, 0);
            UpdateTabStatus(window);
            return true;
        }
        return false;
    }
    CWindowEx* recInfo = r.panes[kx::kPaneSlotRecInfo];
    if (recInfo != nullptr && recInfo->GetButtonSet(-1) == set && m_listParts) {
        CTabEx* tab = GetTab(window, -1);
        // Several buttons share one action: 0, 3 and 23 clear the break count, while 1, 2, 24 and
        // 25 clear the reconnect count. The latter are reported as handled even without a tab.
        switch (index) {
            case 0:
            case 23:
            case 3:
                m_listParts->RecInfo().ClearBreakCount(window);
                return true;
            case 1:
            case 24:
            case 2:
            case 25:
                if (tab) tab->ClearReconnectCount();
                return true;
            default:
                return false;
        }
    }
    CWindowEx* chInfo = r.panes[kx::kPaneSlotChInfo];
    if (chInfo != nullptr && chInfo->GetButtonSet(-1) == set) {
        if (index == 0 || index == 1) {
            // The cursor argument is the reverse of the index: button 0 passes 1 and button 1
            // passes 0.
            CallCursor(index == 0 ? 1 : 0, 0);
            return true;
        }
        if (index == 2) {
            SetTimeDivBetweenCursors(window);
            return true;
        }
    }
    return false;
}

// The modal state is raised before the box opens and lowered after it closes, so the two calls
// must stay paired around ShowMessage(). The result is the box's answer, or 0 when there is no
// data object to show it.
int CTessaviewView::ShowTextMessage(int textId) {
    if (!m_pDataEx) return 0;
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
    const int answer = m_pDataEx->ShowMessage(m_pDataEx->GetText(textId), 0);
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
    return answer;
}

intptr_t CTessaviewView::OnUserPrintScale(uint32_t, uintptr_t wParam, intptr_t) {
    // Both the printer's page size and the drawn surface are needed for a scale; without either
    // one the answer is 0.
    if (!m_printerPage.has_value() || !m_pViewSurface) return 0;
    // The control panel's strip lies below the windows: the whole width is printed.
    const int width = m_pViewSurface->GetWidth();
    const int height = m_pViewSurface->GetHeight();
    return kx::PrintScaleAnswer(
        static_cast<int>(wParam), width, height, m_printerPage->cx, m_printerPage->cy);
}

// Returns false and leaves m_bInputLocked as it was when there is no settings file or its password
// is empty. OnSystemButton reads the same flag after the protect dialog to decide whether the
// panel may open.
bool CTessaviewView::LockOperation() {
    // The operation lock needs a stored password to be opened again.
    if (!m_pDataEx || !m_pDataEx->GetIniFile() || m_pDataEx->GetIniFile()->Password.empty()) return false;
    m_pDataEx->m_bInputLocked = 1;
    return true;
}
