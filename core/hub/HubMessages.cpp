// The hub's own modal boxes and the debug command page.
#include "core/hub/DataEx.h"
#include "core/hub/ModalState.h"

int CDataEx::ShowMessage(const std::wstring& text, uint32_t type) {
    kx::ModalStateScope modal(m_pView);
    return m_platform->ShowMessage(modal.Owner(), text, type);
}

void CDataEx::ShowDebugCommandDialog() {
    if (!m_pView) return;
    // The modal state ends with the page, as for every other modal box.
    kx::ModalStateScope modal(m_pView);
    m_pView->RunDebugCommandDialog();
}
