// The connection screen's pulse circle (the frames themselves are ViewFrame.cpp's).
#include "app/view/TessaviewView.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "app/view/ViewLoggerRules.h"
#include "core/hub/DataEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

// Draws one frame of the growing circle and moves the radius on for the next call. It returns true
// for each frame drawn, the last one included; that frame leaves the radius at -1, so the
// following call returns false.
bool CTessaviewView::StepConnectPulse() {
    const int radius = m_nPulseRadius.load();
    if (m_nPulseLayer == -1 || radius == -1 || !m_pWindowConnect) return false;
    kx::ISurface* layer = m_pWindowConnect->GetLayer(m_nPulseLayer);
    if (layer == nullptr) {
        // Without the layer the pulse is ended here, so later calls stop at the first check.
        m_nPulseRadius = -1;
        return false;
    }
    layer->FillRect(0xFF00FF, 0, 0, 0, 0);  // transparent
    const int width = m_pWindowConnect->GetWidth();
    const int height = m_pWindowConnect->GetHeight();
    // Around the hub button's centre (the window's centre without one).
    int cx = width / 2;
    int cy = height / 2;
    if (m_pConnectButtons && kx::view::HasButton(m_pConnectButtons, kx::view::kHubButton)) {
        const kx::PointI at = m_pConnectButtons->GetButtonXY(kx::view::kHubButton);
        const kx::SizeI size = m_pConnectButtons->GetButtonExtent(kx::view::kHubButton);
        cx = at.x + size.cx / 2;
        cy = at.y + size.cy / 2;
    }
    if (radius > 0) {
        constexpr int kSegments = 64;
        auto point = [&](int i) {
            const double a = 2.0 * std::numbers::pi * i / kSegments;
            return kx::PointI{cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround(radius * std::sin(a)))};
        };
        // The last edge runs to point(64), a full turn, and so closes on point(0).
        for (int i = 0; i < kSegments; ++i) {
            kx::PointI a = point(i);
            kx::PointI b = point(i + 1);
            if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
            layer->DrawLine(a.x, a.y, b.x, b.y, 1, 0, 0);
        }
    }
    // In an 800 by 600 window a pulse starting at 0 draws nothing but the cleared layer first,
    // then circles of 100, 200 and so on; 800 is still drawn and then ends it, as it is below
    // neither side.
    if (radius < width || radius < height)
        m_nPulseRadius = radius + 100;
    else
        m_nPulseRadius = -1;
    return true;
}
