/*
 * Keeps a fixed table of windows whose slot order is also their stacking order: drawing walks the
 * slots upwards so that later windows land on top, and hit testing walks them downwards so that
 * the topmost one answers. The table owns the windows, while the hover pointers merely refer to
 * them, so a window has to leave through DeleteWindow, which clears those pointers. Most changes
 * just mark a window for redraw; DrawWindowsOfLayer later redraws the marked ones into their own
 * buffers and copies the front buffers to the main surface.
 */
#include "uikit/WindowExCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"

using kx::kWindowTableSlots;

namespace {

// The parts of `parts` outside `cover`.
void SubtractRect(std::vector<kx::RectI>& parts, const kx::RectI& cover) {
    // An empty cover removes nothing. A front surface without a bitmap yields one, so the windows
    // below it are still copied whole.
    if (cover.left >= cover.right || cover.top >= cover.bottom) return;
    std::vector<kx::RectI> out;
    out.reserve(parts.size() + 4);
    for (const kx::RectI& r : parts) {
        if (r.right <= cover.left || cover.right <= r.left || r.bottom <= cover.top ||
            cover.bottom <= r.top) {
            out.push_back(r);
            continue;
        }
        // The strips above and below take the full width, the side pieces just the rows between,
        // so no two pieces overlap. {0,0,100,100} minus {20,30,60,70} gives {0,0,100,30},
        // {0,70,100,100}, {0,30,20,70} and {60,30,100,70}.
        if (r.top < cover.top) out.push_back({r.left, r.top, r.right, cover.top});
        if (cover.bottom < r.bottom) out.push_back({r.left, cover.bottom, r.right, r.bottom});
        const int top = std::max(r.top, cover.top), bottom = std::min(r.bottom, cover.bottom);
        if (r.left < cover.left) out.push_back({r.left, top, cover.left, bottom});
        if (cover.right < r.right) out.push_back({cover.right, top, r.right, bottom});
    }
    parts.swap(out);
}

}  // namespace

CWindowExCtrl::CWindowExCtrl(CDataEx* hub) : m_pData(hub) {}

CWindowExCtrl::~CWindowExCtrl() {
    for (auto& slot : m_slots) {
        if (slot.window) DeleteWindow(slot.window.get());
    }
}

CWindowEx* CWindowExCtrl::GetWindow(int slot) const {
    if (slot < 0 || slot >= kWindowTableSlots) return nullptr;
    return m_slots[static_cast<std::size_t>(slot)].window.get();
}

// Takes the lowest free slot, so a new window is not necessarily on top: with slots 0 and 2 in use
// it goes into 1, under the window in 2. A full table gives null.
CWindowEx* CWindowExCtrl::CreateWindowEx(const std::wstring& section) {
    for (auto& slot : m_slots) {
        if (slot.window) continue;
        slot.window = std::make_unique<CWindowEx>(this, m_pData);
        slot.window->LoadLayout(nullptr, section);
        slot.word = 0;
        slot.window->ClearBuffers();
        return slot.window.get();
    }
    return nullptr;
}

// The pointer is compared with the slots before anything is read through it, so one that is not in
// the table just returns 0.
int CWindowExCtrl::DeleteWindow(CWindowEx* window) {
    if (window == nullptr) return 0;
    for (auto& slot : m_slots) {
        if (slot.window.get() != window) continue;
        if (m_pData && m_pData->m_nFocusKey != -1 && m_pData->m_nFocusKey == window->GetWindowId())
            m_pData->m_nFocusKey = -1;
        // These must be cleared before the reset, because HitTest and GetHoverWindowId dereference
        // the hover pointer later.
        if (m_pHover == window) m_pHover = nullptr;
        if (m_pLastHover == window) m_pLastHover = nullptr;
        if (m_pRemembered == window) m_pRemembered = nullptr;
        slot.window.reset();
        return 1;
    }
    return 0;
}

CWindowEx* CWindowExCtrl::HitTest(int layer) {
    CWindowEx* found = nullptr;
    for (int i = kWindowTableSlots - 1; i >= 0; --i) {
        CWindowEx* w = m_slots[static_cast<std::size_t>(i)].window.get();
        if (w && w->GetShowState() == 1 && w->GetLayerLevel() == layer && w->IsMouseInside()) {
            found = w;
            break;
        }
    }
    // A miss leaves the previous hover window in place.
    if (found == nullptr) return nullptr;
    if (found == m_pHover || (m_pData && m_pData->m_bHoverLock != 0)) return kHitUnchanged;
    // The window losing the hover is marked for redraw here; the one gaining it is not.
    if (m_pHover) {
        m_pHover->RaiseRedraw();
        if (CButtonEx* system = m_pHover->GetSystemButtons()) system->SetFocusButton(-1);
    }
    m_pHover = found;
    return found;
}

// Not a plain getter: it also records the current hover window as the last one.
int CWindowExCtrl::GetHoverWindowId() {
    m_pLastHover = m_pHover;
    return m_pHover ? m_pHover->GetWindowId() : -1;
}

void CWindowExCtrl::SetHoverWindow(int slot) {
    if (CWindowEx* w = GetWindow(slot)) {
        m_pHover = w;
        m_pLastHover = w;
    }
}

int CWindowExCtrl::DrawWindowsOfLayer(int force, int layer) {
    int drawn = 0;
    BitmapImage* skin = m_pData ? static_cast<BitmapImage*>(m_pData->m_pSkinBitmap) : nullptr;
    kx::ISurface* main = skin ? skin->GetOwner() : nullptr;
    // The windows draw first (a draw reads only the window's own surfaces), then their images are
    // copied in slot order.
    struct Copy {
        kx::ISurface* front;
        kx::RectI place;  // where the copy goes
        kx::RectI cover;  // what it writes for certain: the part its image reaches
    };
    std::vector<Copy> copies;
    for (auto& slot : m_slots) {
        CWindowEx* w = slot.window.get();
        if (w == nullptr || w->GetLayerLevel() != layer || w->GetShowState() != 1) continue;
        // The mark is cleared only once the window is drawn, so a window that is not shown keeps
        // it until it is.
        if (w->GetRedraw() == 1 || force == 1) {
            w->Draw(m_pData ? m_pData->m_nDrawOption : 0);
            w->ClearRedraw();
            drawn = 1;
        }
        kx::ISurface* front = w->GetFrontBuffer();
        if (front == nullptr || main == nullptr) continue;
        const kx::PointI pos = w->GetScreenPos();
        // A size of 0 copies the image's own.
        const int width = w->GetWidth() == 0 ? front->GetWidth() : w->GetWidth();
        const int height = w->GetHeight() == 0 ? front->GetHeight() : w->GetHeight();
        // The cover can be smaller than the place: a window 300 wide with an image 200 wide covers
        // 200 columns, and the windows below still fill the other 100.
        kx::RectI cover{};
        if (front->HasBitmap())
            cover = {pos.x,
                     pos.y,
                     pos.x + std::min(width, front->GetWidth()),
                     pos.y + std::min(height, front->GetHeight())};
        copies.push_back({front, {pos.x, pos.y, pos.x + width, pos.y + height}, cover});
    }
    // A copy is plain, so what a later window's copy covers is not copied from the earlier ones:
    // the big windows under the panes cost only their visible edges.
    std::vector<kx::RectI> parts;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Copy& c = copies[i];
        parts.assign(1, c.place);
        for (std::size_t j = i + 1; j < copies.size() && !parts.empty(); ++j)
            SubtractRect(parts, copies[j].cover);
        for (const kx::RectI& p : parts) {
            if (p.right <= p.left || p.bottom <= p.top) continue;
            // The parts are in main surface coordinates; taking off the corner of the place gives
            // the position in the buffer. With the place at 50, a part starting at 70 reads from
            // column 20.
            c.front->BitBltTo(main,
                              p.left,
                              p.top,
                              p.right - p.left,
                              p.bottom - p.top,
                              p.left - c.place.left,
                              p.top - c.place.top);
        }
    }
    // Copies made without a redraw do not count: unless forced, the result is 1 only if some
    // window was drawn.
    return force == 1 || drawn ? 1 : 0;
}

int CWindowExCtrl::InvalidateAll() {
    for (auto& slot : m_slots) {
        if (slot.window) slot.window->RaiseRedraw();
    }
    return 0;
}

void CWindowExCtrl::HideAllWindows() {
    for (auto& slot : m_slots) {
        CWindowEx* w = slot.window.get();
        if (w == nullptr || w->GetShowState() == 2) continue;
        w->SetShowStateQuiet(2);
        // With a focus key set, only the window whose id matches it posts the event; with no hub
        // or a key of -1, each window hidden here posts one.
        if (m_pData == nullptr || m_pData->m_nFocusKey == -1 || m_pData->m_nFocusKey == w->GetWindowId())
            kx::GetUiView().PostViewMessage(kx::WM_APP_POINTER_EVENT, 0, 0);
        w->RaiseRedraw();
    }
}

// The two slots trade places, nothing in between shifts. With front in 2 and behind in 5, behind
// ends up in 2, below the windows in 3 and 4 as well. If front is already in the later slot, both
// are just marked for redraw.
bool CWindowExCtrl::BringToFront(CWindowEx* front, CWindowEx* behind) {
    int f = -1;
    int b = -1;
    for (int i = 0; i < kWindowTableSlots; ++i) {
        CWindowEx* w = m_slots[static_cast<std::size_t>(i)].window.get();
        if (w == front) f = i;
        if (w == behind) b = i;
    }
    if (f < 0 || b < 0) return false;
    // Later slots are drawn over earlier ones.
    if (f < b) std::swap(m_slots[static_cast<std::size_t>(f)], m_slots[static_cast<std::size_t>(b)]);
    front->RaiseRedraw();
    behind->RaiseRedraw();
    return true;
}

// The result tells whether the window to activate is in the table, even if it has no active image
// and so does not change. If both arguments name the same window, activation wins.
bool CWindowExCtrl::SetActiveWindow(CWindowEx* activate, CWindowEx* deactivate) {
    bool found = false;
    for (auto& slot : m_slots) {
        CWindowEx* w = slot.window.get();
        if (w == nullptr) continue;
        if (w == activate) found = true;
        bool changed = false;
        if (w == activate && w->GetActiveImage().x != -1) {
            w->SetActiveFlag(1);
            changed = true;
        } else if (w == deactivate && w->GetActiveImage().x != -1) {
            w->SetActiveFlag(0);
            changed = true;
        }
        if (changed) {
            if (w->GetActiveKind() == 1) w->DrawFrame();
            if (w->GetActiveKind() == 2) {
                w->DrawFrame();
                w->DrawBackground();
            }
            w->RaiseRedraw();
        }
    }
    return found;
}

// The result speaks for the last occupied slot alone: a wall in slot 0 and none in slot 3 gives
// false, though slot 0 took the values.
bool CWindowExCtrl::SetAllWindowsValue(int32_t a, int32_t b) {
    bool lastHadWall = false;
    for (auto& slot : m_slots) {
        CWindowEx* w = slot.window.get();
        if (w == nullptr) continue;
        lastHadWall = w->GetWallSurface() != nullptr;
        if (lastHadWall) {
            w->m_wallValueA = a;
            w->m_wallValueB = b;
        }
    }
    return lastHadWall;
}
