// Surfaces and drawing of a skinned window: frame from 16 x 16 skin tiles, background, grid
// pattern, ring-scrolled content, layers and the composition of the back buffer.
#include <algorithm>

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

using kx::kWindowLayerSlots;
using kx::WindowLayer;

namespace {

// DrawGrid fills with this colour first and draws both sets of lines over it, so it stays visible
// only between the lines.
constexpr uint32_t kGridBack = 0x000800;
constexpr uint32_t kGridMinor = 0x202020;
constexpr uint32_t kGridMajor = 0x404040;
// Distance between two lines of the same kind. RingScroll counts its phase modulo this value and
// copies slices of this width, so the pattern DrawGrid paints has to repeat at exactly this
// period.
constexpr int kGridPeriod = 40;

// Turns a colour that may be negative, meaning none, into a usable key colour. AddLayer fills a
// new layer with the same key that DrawLayers later skips, so both must go through this function.
uint32_t KeyOf(int64_t colour) {
    return colour < 0 ? kx::kSkinKeyColour : static_cast<uint32_t>(colour);
}

}  // namespace

// Position of the window's skin block, counted in 16-pixel tiles and not in pixels; callers
// multiply by 16. Each frame style of an active window lies 3 tile rows below the one before:
// style 2 with m_activeImage.y = 4 gives row 10. An active window whose m_activeImage.x is -1 uses
// the ordinary block.
kx::PointI CWindowEx::FrameBlock() const {
    if (m_activeFlag == 1 && m_activeImage.x != -1)
        return {m_activeImage.x, m_frameStyle * 3 + m_activeImage.y};
    return m_imagePoint;
}

// Recreates the content surface and the grid that belongs to it. Returns 1 also when the size is
// unchanged and nothing was done. It does not paint the background; SetSize does that afterwards
// through DrawBackground.
int CWindowEx::SetContentSize(int width, int height) {
    if (width == m_contentSize.cx && height == m_contentSize.cy) return 1;
    m_contentSize = {width, height};
    kx::ISurface* owner = m_pSkin ? m_pSkin->GetOwner() : nullptr;
    if (!m_pContent) m_pContent = NewSurface();
    if (m_pContent) m_pContent->Create(m_bitsPerPixel, owner, width, height, Caption(), 0);
    // The grid is two periods wide so that RingScroll can read a slice of up to 40 columns from
    // any phase: phase 39 plus 40 columns ends at 79, still inside the 80.
    m_gridSize = {80, height};
    if (m_pGrid) {
        m_pGrid->Create(m_bitsPerPixel, m_pContent.get(), 80, height, Caption() + L"-Grid", 0);
        DrawGrid();
    }
    LayoutBars();
    return 1;
}

// Buttons 6 and 9 are the records whose length and knob position DrawContent turns into the
// vertical and the horizontal scroll offset. They are laid out again whenever the window or its
// content changes size, and on each completed Draw.
void CWindowEx::LayoutBars() {
    if (!m_pSystemButtons) return;
    m_pSystemButtons->LayoutButton(6);
    m_pSystemButtons->LayoutButton(9);
}

// Returns 0 when the size is unchanged, otherwise rebuilds each surface that depends on it.
// Content, layers and frame are repainted before the final Draw, because Draw only composes what
// these surfaces already hold.
int CWindowEx::SetSize(int width, int height) {
    if (width == m_size.cx && height == m_size.cy) return 0;
    m_size = {width, height};
    // The content grows with the window but never shrinks here: a window of 800 x 600 over a
    // content of 1600 x 300 gives a content of 1600 x 600.
    if (width > m_contentSize.cx || height > m_contentSize.cy)
        SetContentSize(std::max(width, m_contentSize.cx), std::max(height, m_contentSize.cy));
    kx::ISurface* owner = m_pSkin ? m_pSkin->GetOwner() : nullptr;
    const std::wstring caption = Caption();
    const wchar_t* kBufferNames[2] = {L"_DB0", L"_DB1"};
    for (int i = 0; i < 2; ++i) {
        auto& buffer = m_pDraw[static_cast<std::size_t>(i)];
        if (!buffer) buffer = NewSurface();
        if (!buffer) continue;
        buffer->Create(m_bitsPerPixel, owner, width, height, caption + kBufferNames[i], 0);
        buffer->FillRect(m_transparentColour, 0, 0, 0, 0);
    }
    if (!m_pFrame) m_pFrame = NewSurface();
    if (m_pFrame) m_pFrame->Create(m_bitsPerPixel, owner, width, height, caption + L"_Rect", 0);
    // Draw copies the wall from an offset taken modulo 40. The 40 spare pixels in each direction
    // keep an offset of up to 39 inside the surface.
    if (m_pWall) {
        m_pWall->Create(m_bitsPerPixel, owner, width + 40, height + 40, caption + L"_Wall", 0);
        m_pWall->FillRect(m_transparentColour, 0, 0, 0, 0);
    }
    if (m_pEventView)
        m_pEventView->Create(m_bitsPerPixel, m_pContent.get(), width, height, caption + L"-EventViewBox", 0);
    LayoutBars();
    DrawBackground();
    // Slot -1 resizes every existing layer to the content size, which may be larger than the
    // window. The layers are refilled on the way, so their owners have to draw them again.
    ResizeLayer(m_contentSize.cx, m_contentSize.cy, -1);
    DrawFrame();
    Draw(0);
    return 1;
}

// Paints the border, title and caption onto a surface of their own. What no tile covers keeps the
// key colour, and Draw lets the composed content show through there.
int CWindowEx::DrawFrame() {
    if (!m_pFrame || !m_pFrame->HasBitmap()) return 1;
    m_pFrame->FillRect(kx::kSkinKeyColour, 0, 0, 0, 0);
    if (m_pSkin == nullptr) return 1;
    const kx::PointI block = FrameBlock();
    const int k = block.x;
    const int r = block.y;
    const int w = m_size.cx;
    const int h = m_size.cy;
    const int top = std::max(m_margins[1], 16);
    // Source row, in pixels, of the side borders. With bar kind 0 the title takes two tile rows,
    // so the sides start two rows lower: r = 3 and a top margin of 20 give (3 + 2) * 16 + 20 =
    // 100. With another kind and no margin it is 3 * 16 + 16 = 64.
    const int l = (m_barKind == 0 ? (r + 2) * 16 : r * 16) + top;
    kx::ISurface* f = m_pFrame.get();
    // Whatever the size of the destination, the source is one 16 x 16 cell of the skin.
    auto tile = [&](int x, int y, int dw, int dh, int sx, int sy) {
        m_pSkin->DrawTransparent(f, x, y, dw, dh, sx, sy, 16, 16);
    };
    tile(0, top, 16, h - top - 16, k * 16, l);
    tile(0, h - 16, 16, 16, k * 16, l + 16);
    tile(16, h - 16, w - 32, 16, (k + 1) * 16, l + 16);
    tile(w - 16, h - 16, 16, 16, (k + 2) * 16, l + 16);
    tile(w - 16, top, 16, h - top - 16, (k + 2) * 16, l);
    // The five title pieces add up to the window's width: 16 + (w - 112) + 16 + 64 + 16. For w =
    // 400 they start at 0, 16, 304, 320 and 384. Only the second piece changes with the width.
    if (m_barKind == 0) {
        tile(0, 0, 16, 32, k * 16, r * 16);
        tile(16, 0, w - 112, 32, (k + 1) * 16, r * 16);
        tile(w - 96, 0, 16, 32, (k + 2) * 16, r * 16);
        tile(w - 80, 0, 64, 32, (k + 3) * 16, r * 16);
        tile(w - 16, 0, 16, 32, (k + 4) * 16, r * 16);
    } else {
        tile(0, 0, 16, 16, k * 16, r * 16);
        tile(16, 0, w - 32, 16, (k + 1) * 16, r * 16);
        tile(w - 16, 0, 16, 16, (k + 2) * 16, r * 16);
    }
    if ((m_barKind == 0 || m_barKind == 1) && m_captionTextId != -1) {
        // Stands in when there is no data hub or no settings object, so the caption can still be
        // drawn.
        static const FontSetting kDefault;
        const FontSetting& font =
            m_pData && m_pData->GetIniFile() ? m_pData->GetIniFile()->SecondFont : kDefault;
        kx::stLogFont description;
        description.height = font.Size(3);
        // A Windows face name holds 31 characters and the terminator; longer names are cut.
        description.faceName = font.FaceName.substr(0, 31);
        description.charSet = kx::kAnsiCharset;
        description.quality = kx::kDraftQuality;
        kx::IGraphics* graphics = kx::GetGraphics();
        auto captionFont = graphics ? graphics->CreateFontObject(description) : nullptr;
        // Declared after captionFont, so it is destroyed first and the font outlives its selection
        // on the surface.
        kx::CFontSelection selection(f, captionFont.get());
        const std::wstring text = Caption() + L" ";
        const int x = m_barKind == 0 ? 8 : m_margins[0] + 8;
        const int y = m_barKind == 0 ? 6 : 2;
        // The caption is written twice, first in grey one pixel down and to the right, then in
        // white on top. Transparent mode keeps the white pass from wiping out the grey one with a
        // background box.
        f->SetBackgroundMode(kx::kBkTransparent);
        f->SetTextColour(0x646464);
        f->TextOutAt(x + 1, y + 1, text);
        f->SetTextColour(0xFFFFFF);
        f->TextOutAt(x, y, text);
    }
    return 1;
}

// Picks one of three grounds in a fixed order: the scrolling grid, a plain fill with the
// transparent colour, or a skin tile. Each way ends in RaiseRedraw.
int CWindowEx::DrawBackground() {
    if (!m_pContent) return 1;
    const kx::PointI block = FrameBlock();
    int rowOffset = m_barKind == 0 ? 3 : 1;
    if (m_pGrid) {
        ScrollLayer(m_contentSize.cx);
        RaiseRedraw();
        return 1;
    }
    int pixelOffset = 0;
    // A top margin replaces the row offset with a pixel offset. For block.y = 2 and bar kind 0 the
    // source row is (2 + 3) * 16 = 80 without a margin, and 2 * 16 + 24 = 56 with a margin of 24.
    if (m_margins[1] > 0) {
        pixelOffset = m_margins[1];
        rowOffset = 0;
    }
    if (m_transparentColour != -1) {
        m_pContent->FillRect(m_transparentColour, 0, 0, 0, 0);
        RaiseRedraw();
        return 1;
    }
    if (m_pSkin && m_contentSize.cx > 0 && m_contentSize.cy > 0)
        m_pSkin->DrawTransparent(m_pContent.get(),
                                 0,
                                 0,
                                 m_contentSize.cx,
                                 m_contentSize.cy,
                                 (block.x + 1) * 16,
                                 (block.y + rowOffset) * 16 + pixelOffset,
                                 16,
                                 16);
    RaiseRedraw();
    return 1;
}

// Paints the repeating pattern that RingScroll copies from. Returns 0 without a grid, and 1 for a
// surface of no size, which is left alone.
int CWindowEx::DrawGrid() {
    if (!m_pGrid) return 0;
    kx::ISurface* g = m_pGrid.get();
    const int gw = g->GetWidth();
    const int gh = g->GetHeight();
    if (gw <= 0 || gh <= 0) return 1;
    g->FillRect(kGridBack, 0, 0, 0, 0);
    // Minor lines lie halfway between the major ones. On a grid 80 pixels wide the count is 79 /
    // 40 + 1 = 2, which puts them at 20 and 60, with major lines at 0 and 40. Major lines are
    // drawn last and so win at the crossings.
    for (int i = 0, x = 20; i < (gw - 1) / kGridPeriod + 1; ++i, x += kGridPeriod)
        g->DrawLine(x, 0, x, gh, 1, kGridMinor, kx::kPenSolid);
    for (int i = 0, y = 20; i < (gh - 1) / kGridPeriod + 1; ++i, y += kGridPeriod)
        g->DrawLine(0, y, gw, y, 1, kGridMinor, kx::kPenSolid);
    for (int x = 0; x < gw; x += kGridPeriod) g->DrawLine(x, 0, x, gh, 1, kGridMajor, kx::kPenSolid);
    for (int y = 0; y < gh; y += kGridPeriod) g->DrawLine(0, y, gw, y, 1, kGridMajor, kx::kPenSolid);
    return 1;
}

// Prepares the n columns from x on for new drawing. Over a wall they are filled with the
// transparent colour, with a grid the pattern is copied in, and otherwise they are filled with the
// content's own back colour if one is set. Returns 0, with the phase unchanged, when there is
// nothing to restore them with.
int CWindowEx::RingScroll(int n, int x) {
    if (n < 0) n = 0;
    if (m_pWall && m_pContent) {
        m_pContent->FillRect(m_transparentColour, x, 0, n, m_contentSize.cy);
    } else if (!m_pGrid) {
        // Nothing under the content: where its owner named the colour it clears to, the columns
        // ahead go back to it (else a sweep draws over the traces of its earlier rounds).
        if (!m_pContent || m_contentBackColour == -1) return 0;
        if (n > 0) m_pContent->FillRect(m_contentBackColour, x, 0, n, m_contentSize.cy);
    } else if (m_pContent) {
        // With a grid, a width of 0 or one beyond the content means the whole content. The changed
        // n also counts in the phase below.
        if (n == 0 || n > m_contentSize.cx) n = m_contentSize.cx;
        const int slice = std::min(n, kGridPeriod);
        // Each slice starts at the same phase, because the slices lie one full period apart and
        // the pattern repeats there.
        for (int offset = 0; offset < n && slice > 0; offset += kGridPeriod)
            m_pGrid->BitBltTo(m_pContent.get(), x + offset, 0, slice, m_gridSize.cy, m_ringPhase, 0);
    }
    // The phase carries the grid on from one call to the next: phase 30 and n = 25 give 55 % 40 =
    // 15. The sum is formed in 64 bits so that a large n cannot overflow it.
    m_ringPhase = static_cast<int32_t>((static_cast<int64_t>(m_ringPhase) + n) % kGridPeriod);
    return 1;
}

// Phase and write position go back to their start before ScrollLayer runs, so the repaint does not
// continue from the old place.
int CWindowEx::ResetRingScroll() {
    m_ringPhase = 0;
    m_ringWrite = {};
    ScrollLayer(m_contentSize.cx);
    return 1;
}

// Returns 0 without a grid. With a grid but no wall it returns 1 and paints nothing.
int CWindowEx::RedrawScrollLayer() {
    if (!m_pGrid) return 0;
    if (m_pWall && m_pContent) m_pContent->FillRect(m_transparentColour, 0, 0, 0, 0);
    return 1;
}

// Returns the slot used, or -1 when the table is full or the slot is out of range. Slot -1 takes
// the first one without a surface; naming an occupied slot deletes the layer that is there.
int CWindowEx::AddLayer(const std::wstring& name, int level, int shown, int slot, int width, int height) {
    if (slot == -1) {
        for (int i = 0; i < kWindowLayerSlots; ++i) {
            if (!m_layers[static_cast<std::size_t>(i)].surface) {
                slot = i;
                break;
            }
        }
        if (slot == -1) return -1;
    }
    if (slot < 0 || slot >= kWindowLayerSlots) return -1;
    if (m_layers[static_cast<std::size_t>(slot)].surface) DeleteLayer(slot);
    WindowLayer& layer = m_layers[static_cast<std::size_t>(slot)];
    layer.surface = NewSurface();
    // Without a transparent colour of the window the layer keeps the skin's key colour as background.
    const uint32_t key = KeyOf(m_transparentColour);
    if (layer.surface) layer.surface->Create(m_bitsPerPixel, m_pContent.get(), width, height, name, key);
    layer.shown = shown;
    layer.level = level;
    layer.x = layer.y = 0;
    // The raw colour is kept, negative values included. DrawLayers resolves it again through KeyOf
    // and so arrives at the key used for the fill, even if the window's own colour changes later.
    layer.colour = m_transparentColour;
    if (layer.surface) layer.surface->FillRect(key, 0, 0, 0, 0);
    return slot;
}

// Slot -1 empties all slots by calling itself for each one. An empty slot or one out of range
// returns 0.
int CWindowEx::DeleteLayer(int slot) {
    if (slot == -1) {
        for (int i = 0; i < kWindowLayerSlots; ++i) {
            if (m_layers[static_cast<std::size_t>(i)].surface) DeleteLayer(i);
        }
        return 1;
    }
    if (slot < 0 || slot >= kWindowLayerSlots || !m_layers[static_cast<std::size_t>(slot)].surface) return 0;
    WindowLayer& layer = m_layers[static_cast<std::size_t>(slot)];
    layer.surface.reset();
    layer.shown = layer.level = layer.x = layer.y = 0;
    return 1;
}

int CWindowEx::ResizeLayer(int width, int height, int slot) {
    if (slot == -1) {
        for (int i = 0; i < kWindowLayerSlots; ++i) {
            if (m_layers[static_cast<std::size_t>(i)].surface) ResizeLayer(width, height, i);
        }
        return 1;
    }
    if (slot < 0 || slot >= kWindowLayerSlots || !m_layers[static_cast<std::size_t>(slot)].surface) return 0;
    kx::ISurface* s = m_layers[static_cast<std::size_t>(slot)].surface.get();
    s->CreateBitmap(width, height, 0);
    s->FillRect(-1, 0, 0, 0, 0);
    return 1;
}

// Null both for a slot out of range and for an empty one.
kx::ISurface* CWindowEx::GetLayer(int slot) const {
    if (slot < 0 || slot >= kWindowLayerSlots) return nullptr;
    return m_layers[static_cast<std::size_t>(slot)].surface.get();
}

// Unlike GetLayer, this also returns the record of an empty slot, so a caller has to check its
// surface before drawing on it.
WindowLayer* CWindowEx::GetLayerRecord(int slot) {
    if (slot < 0 || slot >= kWindowLayerSlots) return nullptr;
    return &m_layers[static_cast<std::size_t>(slot)];
}

// Layers of level 0 are placed relative to the margins and clipped to the client area; those of
// other levels use window coordinates and no clipping.
void CWindowEx::DrawLayers(int level) {
    kx::ISurface* back = GetBackBuffer();
    if (back == nullptr) return;
    bool clipped = false;
    for (auto& layer : m_layers) {
        if (!layer.surface || layer.shown != 1 || layer.level != level) continue;
        int x = layer.x;
        int y = layer.y;
        if (level == 0) {
            x += m_margins[0];
            y += m_margins[1];
            // The clip is set once, at the first layer that needs it. Negative client sizes count
            // as 0, so the rectangle cannot turn inside out.
            if (!clipped) {
                const kx::PointI origin = GetClientOrigin();
                const kx::SizeI client = GetClientSize();
                const kx::RectI clip{
                    origin.x, origin.y, origin.x + std::max(client.cx, 0), origin.y + std::max(client.cy, 0)};
                back->SetClipRect(&clip);
                clipped = true;
            }
        }
        layer.surface->TransparentBltTo(back, KeyOf(layer.colour), x, y, 0, 0, 0, 0, 0, 0);
    }
    // Lifted before returning, since Draw goes on to paint texts, frame and buttons outside the
    // client area on the same buffer.
    if (clipped) back->SetClipRect(nullptr);
}

// Works out which part of the content is visible, from the scroll bars or from the ring's write
// position, and copies it to the back buffer.
void CWindowEx::DrawContent() {
    kx::ISurface* back = GetBackBuffer();
    if (m_size.cx == 0 || back == nullptr || !m_pContent) return;
    // Visible width: for a window 400 wide with the vertical bar shown, side margins of 8 and no
    // extra margins it is 400 - 16 - 16 + 2 = 370.
    const int vw = m_size.cx - (m_barYShown ? 16 : 0) - m_extraMargins[2] - m_extraMargins[0] - m_margins[2] -
                   m_margins[0] + 2;
    const int vh = m_size.cy - (m_barXShown ? 16 : 0) - m_extraMargins[3] - m_extraMargins[1] - m_margins[3] -
                   m_margins[1] + 2;
    const CButtonExItem* bar9 = m_pSystemButtons ? m_pSystemButtons->GetRecord(9) : nullptr;
    const CButtonExItem* bar6 = m_pSystemButtons ? m_pSystemButtons->GetRecord(6) : nullptr;
    int64_t sx = 0;
    switch (m_scrollModeX) {
        case 1: {
            const int64_t range = bar9 ? bar9->lengthW : 0;
            const double value = bar9 && m_barXShown ? bar9->knobPos : 0.0;
            // A horizontal range of 0 shows the start of the content.
            sx = range != 0 ? static_cast<int64_t>(m_contentSize.cx * value / static_cast<double>(range)) : 0;
            // Upper limit of the scroll. A content of 1000, a range of 200 and a knob at 50 give
            // 250; with 370 visible columns the limit is 1000 - 370 - 12 = 618.
            sx = std::min<int64_t>(sx, m_contentSize.cx - vw - 12);
            break;
        }
        case 2:
            // Puts the newest column at the right edge. The result is negative until the write
            // position has passed the visible width; the wrapped copy at the end handles that.
            sx = static_cast<int64_t>(m_ringWrite.x) - vw;
            break;
        default:
            break;
    }
    int64_t sy = 0;
    switch (m_scrollModeY) {
        case 1: {
            const int64_t range = bar6 ? bar6->lengthH : 0;
            // Unlike the horizontal case, a vertical range of 0 ends the method: no content is
            // copied and m_lastSource keeps its value.
            if (range == 0) return;
            const double value = bar6 ? bar6->knobPos : 0.0;
            sy = static_cast<int64_t>(m_contentSize.cy * value / static_cast<double>(range));
            break;
        }
        case 2:
            sy = static_cast<int64_t>(m_ringWrite.y) - vh;
            break;
        case 3:
            // Mode 3 stays at the row of the previous draw, which is why m_lastSource is stored
            // below.
            sy = m_lastSource.y;
            break;
        default:
            break;
    }
    m_lastSource = {static_cast<int32_t>(sx), static_cast<int32_t>(sy)};
    if (vw <= 0 || vh <= 0) return;
    const int dx = m_extraMargins[0] + m_margins[0];
    const int dy = m_extraMargins[1] + m_margins[1];
    auto copy = [&](int x, int w, int srcX) {
        if (w <= 0) return;
        if (m_transparentColour == -1)
            m_pContent->BitBltTo(back, x, dy, w, vh, srcX, static_cast<int>(sy));
        else
            m_pContent->TransparentBltTo(back,
                                         static_cast<uint32_t>(m_transparentColour),
                                         x,
                                         dy,
                                         w,
                                         vh,
                                         srcX,
                                         static_cast<int>(sy),
                                         w,
                                         vh);
    };
    if (sx >= 0) {
        copy(dx, vw, static_cast<int>(sx));
    } else {
        // The view spans the seam of the ring, so it is copied in two parts. With 370 visible
        // columns, a write position of 100 and an extent of 1000, the left 270 columns come from
        // 730 to 999 and the right 100 from 0 to 99.
        const int d = vw - m_ringWrite.x;
        copy(dx, d, m_ringExtent.cx - d);
        if (m_ringWrite.x != 0) copy(dx + d, m_ringWrite.x, 0);
    }
}

// Composes the window from the bottom up, so the order of the calls decides what covers what.
// Returns 1 also when the window is not shown or has no buffer; the buffers are then not swapped.
int CWindowEx::Draw(int drawOption) {
    if (m_showState != 1) return 1;
    kx::ISurface* back = GetBackBuffer();
    if (back == nullptr || !back->HasBitmap()) return 1;
    const kx::SizeI client = GetClientSize();
    int wx = m_wallOffset.x % 40;
    // The remainder keeps the sign in C++: an offset of -7 gives -7, which becomes 33 here.
    if (m_ringX && wx < 0) wx += 40;
    const int wy = m_wallOffset.y % 40;
    const kx::PointI origin = GetClientOrigin();
    // m_groundClears counts the draws that still need a full clear. Because the two buffers
    // alternate, clearing both takes two draws. With extra margins the clear happens on each draw.
    if (m_groundClears > 0 || m_extraMargins != std::array<int32_t, 4>{}) {
        back->FillRect(m_backColour, 0, 0, 0, 0);
        if (m_groundClears > 0) --m_groundClears;
    }
    if (m_pWall && client.cx > 0 && client.cy > 0) {
        m_pWall->BitBltTo(back, origin.x, origin.y, client.cx, client.cy, wx, wy);
        if (m_scrollModeX == 3 && m_pEventView)
            m_pEventView->TransparentBltTo(back,
                                           KeyOf(m_transparentColour),
                                           origin.x,
                                           m_extraMargins[1] != 0 ? 33 : 17,
                                           client.cx,
                                           3,
                                           0,
                                           0,
                                           client.cx,
                                           client.cy);
    }
    DrawContent();
    DrawLayers(0);
    CButtonEx* buttons = GetButtonSet(m_currentSlot);
    // A button set of layer 0 goes below the level 1 layers, the texts and the frame; one of layer
    // 1 is drawn after the frame.
    if (buttons && buttons->GetLayer() == 0) buttons->Draw(drawOption, back);
    DrawLayers(1);
    if (CTextEx* texts = GetTextSet(m_currentSlot)) texts->Draw(back);
    if (m_pFrame && !back->IsClipEmpty()) {
        // The frame surface is transparent but for the title and the border strips: copying those
        // strips gives the same picture as copying the whole surface, at a fraction of the cost.
        const int w = m_size.cx;
        const int h = m_size.cy;
        const int title = m_barKind == 0 ? 32 : 16;
        const int top = std::max(m_margins[1], 16);
        const kx::RectI strips[4] = {
            {0, 0, w, title}, {0, top, 16, h}, {w - 16, top, w, h}, {0, h - 16, w, h}};
        for (const kx::RectI& r : strips) {
            // In a very small window the strips reach past the edges: with w = 10 the right strip
            // would start at -6. Source and destination are the same rectangle, so clamping trims
            // both alike.
            const int left = std::max(r.left, 0);
            const int upper = std::max(r.top, 0);
            const int right = std::min(r.right, w);
            const int lower = std::min(r.bottom, h);
            if (right > left && lower > upper)
                m_pFrame->TransparentBltTo(back,
                                           kx::kSkinKeyColour,
                                           left,
                                           upper,
                                           right - left,
                                           lower - upper,
                                           left,
                                           upper,
                                           right - left,
                                           lower - upper);
        }
    }
    if (buttons && buttons->GetLayer() == 1) buttons->Draw(drawOption, back);
    LayoutBars();
    if (m_pSystemButtons) m_pSystemButtons->Draw(drawOption, back);
    // Done last, so the front buffer always holds a finished picture; callers read it after Draw.
    std::swap(m_backIndex, m_frontIndex);
    return 1;
}

void CWindowEx::ClearBuffers() {
    for (auto& buffer : m_pDraw) {
        if (buffer) buffer->FillRect(0, 0, 0, 0, 0);
    }
}

// Clears the content only. The composed buffers keep their last picture until the next Draw.
void CWindowEx::ClearToBlack() {
    if (m_pContent) m_pContent->FillRect(0, 0, 0, 0, 0);
}
