// The view's menus: the pop-up controller and the menu run, made and ended together.
#include "app/view/ViewMenus.h"

#include "menus/AbsContext.h"
#include "menus/ContextController.h"
#include "menus/PopupMenu.h"

namespace kx {

CViewMenus::CViewMenus() = default;

CViewMenus::~CViewMenus() {
    // A set that was never built, or already destroyed, skips this and leaves the shared
    // environment alone.
    if (m_controller || m_run) Destroy();
}

void CViewMenus::Build(CWindowExCtrl* table, IMenuHost& host) {
    m_controller = std::make_unique<CContextController>();
    m_controller->Init(table);
    m_run = std::make_unique<CPopupMenuRun>();
    m_run->SetWindowTable(table);
    SetMenuEnvironment({&host, m_controller.get()});
}

// Safe to repeat: each step tolerates a null member. The run closes and goes before the
// controller, and the open flag is reset by hand because NoteOpenState is not called here.
void CViewMenus::Destroy() {
    if (m_run) m_run->Close();
    m_run.reset();
    m_openSeen = false;
    // An environment that has since been set to another controller stays in place.
    if (GetMenuEnvironment().controller == m_controller.get()) SetMenuEnvironment({});
    m_controller.reset();
}

bool CViewMenus::IsOpen() const {
    return m_run != nullptr && m_run->Root() != nullptr;
}

bool CViewMenus::Close() {
    if (!IsOpen()) return false;
    m_run->Close();
    return true;
}

bool CViewMenus::Hover(int entry) {
    if (entry == m_hover) return false;
    m_hover = entry;
    return true;
}

}  // namespace kx
