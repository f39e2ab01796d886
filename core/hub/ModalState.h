#pragma once
// The modal-state bracket of every modal box and dialog: the main view hears the
// modal-state message with 1 before the box opens and with 0 after it closed.
#include "core/hub/HubInterfaces.h"

namespace kx {

class ModalStateScope {
public:
    // view: the main view; nullptr brackets nothing.
    explicit ModalStateScope(IHubView* view);
    ~ModalStateScope();
    ModalStateScope(const ModalStateScope&) = delete;
    ModalStateScope& operator=(const ModalStateScope&) = delete;

    // The view's window as owner of the box (HWND); nullptr without view.
    void* Owner() const { return m_view ? m_view->GetWindowHandle() : nullptr; }

private:
    IHubView* m_view;
};

}  // namespace kx
