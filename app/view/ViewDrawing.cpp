// The first drawing of the view: the layout windows of the toolkit composed into the view surface,
// once a frame and only when something changed. The frame composition of the screen layout
// (wallpaper, display windows, overlays, the connection screen) replaces it.
#include "app/view/TessaviewView.h"
#include "core/hub/DataEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

bool CTessaviewView::OnDraw() {
    if (!m_pViewSurface || !m_pWindowExCtrl || m_bDrawLock != 0 || m_bInitialUpdateDone == 0) return false;
    const int bits = m_nRedrawBits.exchange(0);
    const bool full = m_bRedrawAll != 0 || (bits & 2) != 0;
    m_bRedrawAll = 0;
    if (m_pHelp) m_pHelp->Animate();
    if (!full && !AnyWindowToRedraw()) return false;  // nothing new: no copy at all
    if (full) m_pViewSurface->FillRect(m_colourPanel, 0, 0, 0, 0);
    int drawn = 0;
    for (int layer = 0; layer < 3; ++layer) drawn |= m_pWindowExCtrl->DrawWindowsOfLayer(full ? 1 : 0, layer);
    return full || drawn != 0;
}

bool CTessaviewView::AnyWindowToRedraw() const {
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot) {
        const CWindowEx* w = m_pWindowExCtrl->GetWindow(slot);
        if (w != nullptr && w->GetShowState() == 1 && w->GetRedraw() == 1) return true;
    }
    return false;
}

void CTessaviewView::RequestWindowRedraw(int full, int window) {
    // The display windows are the screen layout's; a whole redraw covers every window today.
    (void)window;
    if (full != 0) m_bRedrawAll = 1;
    int zero = 0;
    m_nRedrawBits.compare_exchange_strong(zero, 1);
}
