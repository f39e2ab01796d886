#pragma once
// The borderless frame moved by a press on the bare base window and sized by its grip, as the
// view's pointer hands it the press, the moves and the release: the drag's start and the frame's
// rectangle at the start, the pointer held by the view meanwhile. The view decides where a drag
// may start (ViewInput.cpp).
#include "uikit/Graphics.h"

namespace kx {

class IViewSystem;

class CViewFrameDrag {
public:
    explicit CViewFrameDrag(IViewSystem& system) : m_system(system) {}

    // ---- the move: the client point under the pointer stays where it was pressed
    void BeginMove(PointI at);
    // 1 when the frame moved.
    int Move(PointI at);
    void EndMove();
    bool IsMoving() const { return m_moving; }

    // ---- the size: the frame's lower right corner follows the pointer past 10 pixels
    // False without the frame's rectangle.
    bool BeginResize(PointI at);
    // 1 when the frame was sized.
    int Resize(PointI at);
    void EndResize();
    bool IsResizing() const { return m_resizing; }

    // Another window took the pointer: its release will not come here.
    void PointerLost() { m_moving = m_resizing = false; }

private:
    IViewSystem& m_system;
    bool m_moving = false;
    PointI m_moveStart{};
    bool m_resizing = false;
    PointI m_resizeStart{};
    RectI m_frameAtResize{};
};

}  // namespace kx
