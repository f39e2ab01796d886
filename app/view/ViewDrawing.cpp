// The first drawing of the view: the layout windows of the toolkit composed into the view surface,
// once a frame and only when something changed. The frame composition of the screen layout
// (wallpaper, display windows, overlays, the connection screen) replaces it.
#include "app/view/TessaviewView.h"

#include <cmath>
#include <numbers>
#include <utility>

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
    if (StepConnectPulse() && m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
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

bool CTessaviewView::StepConnectPulse() {
    const int radius = m_nPulseRadius.load();
    if (m_nPulseLayer == -1 || radius == -1 || !m_pWindowConnect) return false;
    kx::ISurface* layer = m_pWindowConnect->GetLayer(m_nPulseLayer);
    if (layer == nullptr) {
        m_nPulseRadius = -1;
        return false;
    }
    layer->FillRect(0xFF00FF, 0, 0, 0, 0);  // transparent
    const int width = m_pWindowConnect->GetWidth();
    const int height = m_pWindowConnect->GetHeight();
    // The hub button's place belongs to the connection screen's drawing; until it lands the circle
    // starts at the window's centre.
    const int cx = width / 2;
    const int cy = height / 2;
    if (radius > 0) {
        constexpr int kSegments = 64;
        auto point = [&](int i) {
            const double a = 2.0 * std::numbers::pi * i / kSegments;
            return kx::PointI{cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround(radius * std::sin(a)))};
        };
        for (int i = 0; i < kSegments; ++i) {
            kx::PointI a = point(i);
            kx::PointI b = point(i + 1);
            if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
            layer->DrawLine(a.x, a.y, b.x, b.y, 1, 0, 0);
        }
    }
    if (radius < width || radius < height)
        m_nPulseRadius = radius + 100;
    else
        m_nPulseRadius = -1;
    return true;
}
