// The open FFT settings page's messages.
#include "app/view/ViewFftPage.h"

#include "app/view/ViewSystem.h"

namespace kx {

namespace {
constexpr uint32_t kWmClose = 0x0010;
}  // namespace

// The window index travels as the first message parameter, the tab as the second; -1 is
// sign-extended, so casting back to int restores it.
void CViewFftPage::Send(uint32_t message, int window, int tab) {
    if (!m_window) return;
    m_system.SendToWindow(
        m_window.window, message, static_cast<uintptr_t>(window), static_cast<intptr_t>(tab));
}

// The handle is dropped whatever the send returns, so a second Close or a later Send does nothing
// until Opened.
void CViewFftPage::Close() {
    if (m_window) m_system.SendToWindow(m_window.window, kWmClose, 0, 0);
    m_window = {};
}

}  // namespace kx
