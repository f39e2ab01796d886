// The calling order of a pop-up menu: open, choose, close.
#include "menus/PopupMenu.h"

#include "menus/ContextController.h"
#include "uikit/BalloonHelp.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx {

void FitPopupIntoView(int& x, int& y, int w, int h, int viewWidth, int viewHeight) {
    if (viewWidth > 0 && x + w > viewWidth) x = viewWidth - w;
    if (viewHeight > 0 && y + h > viewHeight) y = viewHeight - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
}

void CPopupMenuRun::HidePopups() {
    if (CContextController* controller = GetMenuEnvironment().controller) controller->HidePopupWindows();
}

void CPopupMenuRun::Close() {
    if (!m_root) return;
    if (m_windows != nullptr && m_originWindow >= 0) m_windows->SetHoverWindow(m_originWindow);
    HidePopups();
    // A tree whose entry is still running its command is kept until the command returns.
    if (m_executing > 0)
        m_retired.push_back(std::move(m_root));
    else
        m_root.reset();
    m_shown = false;
}

bool CPopupMenuRun::Toggle(int windowId, int originWindow, int item, int x, int y) {
    if (m_root) {
        Close();
        return false;
    }
    return Open(CreateContextMenuRoot(windowId, item), originWindow, item, x, y);
}

bool CPopupMenuRun::Open(std::unique_ptr<AbsContext> root, int originWindow, int item, int x, int y) {
    if (!root) return false;
    Close();
    root->BuildChildren();
    CContextController* controller = GetMenuEnvironment().controller;
    root->SetPopupWindow(controller ? controller->GetPopupWindow(root->GetMenuLevel()) : nullptr);
    root->AttachView();
    root->Attach(originWindow, item);
    for (const auto& child : root->Children()) child->Attach(originWindow, item);
    root->DropHiddenChildren();
    root->NumberChildren();
    m_originWindow = originWindow;
    m_root = std::move(root);
    // A root that runs at once (the panel's screen change, search, LAN): its command, no list.
    if (m_root->HasNoChildren() && m_root->GetCloseFlag() == 1) {
        m_root->Execute();
        m_root.reset();
        return true;
    }
    m_root->Show(0);
    if (CWindowEx* window = m_root->GetPopupWindow()) {
        // At the pointer, moved back inside the view when it would run past its edge (the control
        // panel lies at the view's bottom: its menus would otherwise show only their first rows).
        const MenuFacts facts =
            GetMenuEnvironment().host ? GetMenuEnvironment().host->GetMenuFacts() : MenuFacts{};
        FitPopupIntoView(x, y, window->GetWidth(), window->GetHeight(), facts.viewWidth, facts.viewHeight);
        window->SetLocate(x, y);
        window->SetShowState(1);
        window->RaiseRedraw();
    }
    m_shown = true;
    return true;
}

void CPopupMenuRun::Choose(int id, int hover) {
    if (!m_root || id < kFirstEntryId) return;
    AbsContext* entry = m_root->FindById(id);
    if (entry == nullptr || entry == m_root.get() || entry->IsHeading()) return;
    entry->CloseSubMenusOf(1);
    if (hover == 1) {
        if (entry->IsSubMenu() == 0) return;
        entry->CloseSubMenusOf(1);
    }
    if (entry->HasNoChildren()) {
        entry->BuildChildren();
        if (!entry->HasNoChildren()) {
            CContextController* controller = GetMenuEnvironment().controller;
            entry->SetPopupWindow(controller ? controller->GetPopupWindow(entry->GetMenuLevel()) : nullptr);
        }
    }
    const int close = entry->GetCloseFlag();
    entry->InheritFromParent();
    if (close == 1) {
        if (m_windows != nullptr && entry->GetOriginWindow() >= 0)
            m_windows->SetHoverWindow(entry->GetOriginWindow());
        HidePopups();
    }
    entry->NumberChildren();
    // The command may run a modal dialog whose message loop closes this menu or opens another
    // (a click that was queued, the program closing): the entry's tree lives on until it returns,
    // and then only the menu it belongs to is touched.
    AbsContext* const root = m_root.get();
    ++m_executing;
    entry->Execute();
    --m_executing;
    if (m_root.get() != root) {
        if (m_executing == 0) m_retired.clear();
        return;
    }
    if (CWindowEx* window = entry->GetPopupWindow())
        entry->ShowAt(window->GetLocate().x, window->GetLocate().y);
    if (close == 1) {
        if (CBalloonHelp* balloon = GetBalloonHelp()) balloon->Hide();
        m_shown = false;
        m_root.reset();
    }
}

}  // namespace kx
