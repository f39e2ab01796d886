// The frame's move and size drags over the view's system.
#include "app/view/ViewFrameDrag.h"

#include <cstdlib>

#include "app/view/ViewSystem.h"

namespace kx {

void CViewFrameDrag::BeginMove(PointI at) {
    m_moving = true;
    m_moveStart = at;
    m_system.CapturePointer(true);
}

int CViewFrameDrag::Move(PointI at) {
    if (!m_moving) return 0;
    RectI frame;
    if (!m_system.GetMainWindowRect(frame)) return 0;
    const int dx = at.x - m_moveStart.x;
    const int dy = at.y - m_moveStart.y;
    if (dx == 0 && dy == 0) return 0;
    m_system.SetMainWindowRect({frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy});
    return 1;
}

void CViewFrameDrag::EndMove() {
    if (m_moving) m_system.CapturePointer(false);
    m_moving = false;
}

bool CViewFrameDrag::BeginResize(PointI at) {
    if (!m_system.GetMainWindowRect(m_frameAtResize)) return false;
    m_resizing = true;
    m_resizeStart = at;
    // The frame grows under the pointer only when the moves past its edge still come here.
    m_system.CapturePointer(true);
    return true;
}

int CViewFrameDrag::Resize(PointI at) {
    if (!m_resizing) return 0;
    const int dx = at.x - m_resizeStart.x;
    const int dy = at.y - m_resizeStart.y;
    if (std::abs(dx) <= 10 && std::abs(dy) <= 10) return 0;
    const RectI& r = m_frameAtResize;
    m_system.SetMainWindowRect({r.left, r.top, r.right + dx, r.bottom + dy});
    return 1;
}

void CViewFrameDrag::EndResize() {
    if (m_resizing) m_system.CapturePointer(false);
    m_resizing = false;
}

}  // namespace kx
