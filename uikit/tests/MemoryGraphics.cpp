/*
 * Draws into plain memory behind the toolkit's surface, font and graphics interfaces, so that
 * tests can read back exact pixels. CMemoryGraphics makes the surfaces and fonts, and fills a
 * loaded surface from a registered bitmap or a BMP file. Shapes and text go pixel by pixel through
 * Put, which checks the surface bounds and the clip. FillRect and the plain and keyed copies ask
 * VisibleBox for the paintable part first and then work on whole rows without further target
 * checks. A surface needs an owner and a Create call before it holds pixels, and the owner is also
 * the default target of its copies.
 */
#include "uikit/tests/MemoryGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/Text.h"

namespace kx::test {

namespace {

// The rows of the fills and copies run outside the sanitizers' per-pixel checks (and the file has no fuzzer
// hooks): the tests compose full-HD frames with them, and each row lies in the visible box, checked
// once per row by the caller.
#if defined(__clang__)
#define KX_PIXEL_ROW __attribute__((no_sanitize("address", "undefined")))
#else
#define KX_PIXEL_ROW
#endif

// to[k] = from[k] for k in [0, n), in order (a copy onto itself reads each pixel before writing it).
KX_PIXEL_ROW void CopyRow(uint32_t* to, const uint32_t* from, int n) {
    // The mask drops the top byte, so values handed raw to SetPixels leave a copy as plain 24-bit
    // colours.
    for (int k = 0; k < n; ++k) to[k] = from[k] & 0xFFFFFF;
}

// to[k] = colour for k in [0, n).
KX_PIXEL_ROW void FillRow(uint32_t* to, int n, uint32_t colour) {
    // Nothing is masked here, so the caller passes a colour that already fits in 24 bits.
    for (int k = 0; k < n; ++k) to[k] = colour;
}

// As CopyRow, leaving the target where the source has the transparent colour.
KX_PIXEL_ROW void CopyRowKeyed(uint32_t* to, const uint32_t* from, int n, uint32_t transparent) {
    for (int k = 0; k < n; ++k)
        if (from[k] != transparent) to[k] = from[k] & 0xFFFFFF;
}

// to[k] = from[sx] for the columns i0 + k of a row stretched from srcWidth to width pixels, where
// sx = srcX + i * srcWidth / width lies in [0, fromWidth) and from[sx] is not transparent; the
// quotient steps along instead of being divided out per pixel (i0 >= 0).
KX_PIXEL_ROW void StretchRowKeyed(uint32_t* to, const uint32_t* from, int i0, int i1, int srcX, int srcWidth,
                                  int width, int fromWidth, uint32_t transparent) {
    // A 64-bit product, since column times source width can exceed an int. With srcWidth 5 and
    // width 3 the steps are 1 remainder 2, and columns 0, 1, 2 read source offsets 0, 1, 3, the
    // same as i * 5 / 3.
    const int64_t first = static_cast<int64_t>(i0) * srcWidth;
    int64_t q = first / width;
    int64_t r = first % width;
    const int64_t qStep = srcWidth / width;
    const int64_t rStep = srcWidth % width;
    for (int i = i0; i < i1; ++i, ++to) {
        const int64_t sx = srcX + q;
        // Columns that fall outside the source are skipped, so the target keeps its pixel there.
        if (sx >= 0 && sx < fromWidth && from[sx] != transparent) *to = from[sx] & 0xFFFFFF;
        q += qStep;
        r += rStep;
        // One correction is enough: r and rStep are both below width, so their sum is below 2 *
        // width.
        if (r >= width) {
            r -= width;
            ++q;
        }
    }
}

}  // namespace

// The sign of the described height is ignored and 0 falls back to 16, so the text loops get a
// positive line height.
int CMemoryFont::Height() const {
    const int h = m_desc.height < 0 ? -m_desc.height : m_desc.height;
    return h == 0 ? 16 : h;
}

// A width of 0 means half the height, and never less than 1: height 20 gives 10, and height 1
// gives 1 instead of 0.
int CMemoryFont::CharWidth() const {
    if (m_desc.width != 0) return m_desc.width < 0 ? -m_desc.width : m_desc.width;
    return std::max(Height() / 2, 1);
}

// ------------------------------------------------------------------ surface

void CPixelRaster::Zeroed(std::size_t count) {
    // The element count and size go to calloc separately, so it can refuse a product that
    // overflows. A count of 0 holds no block, which is what empty() reports.
    m_data.reset(count == 0 ? nullptr : static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
    if (count != 0 && !m_data) throw std::bad_alloc();
    m_size = count;
}

void CPixelRaster::Assign(const std::vector<uint32_t>& pixels) {
    // The size drops to 0 before the allocation, so if malloc fails and this throws, the raster
    // reads as empty instead of claiming pixels it no longer has.
    m_size = 0;
    m_data.reset(pixels.empty() ? nullptr
                                : static_cast<uint32_t*>(std::malloc(pixels.size() * sizeof(uint32_t))));
    if (!pixels.empty() && !m_data) throw std::bad_alloc();
    m_size = pixels.size();
    if (m_size != 0) std::memcpy(m_data.get(), pixels.data(), m_size * sizeof(uint32_t));
}

// The depth, background, owner and name are stored even when the call then fails for want of an
// owner. If the size is unchanged the present pixels stay as they are; they are not cleared to the
// background.
bool CMemorySurface::Create(int bitsPerPixel, ISurface* owner, int width, int height,
                            const std::wstring& name, uint32_t background) {
    m_bits = bitsPerPixel;
    m_background = background;
    m_owner = owner;
    m_name = name;
    if (owner == nullptr) return false;
    if (width == m_width && height == m_height) return true;
    Release();
    // Force 1 is needed because Release keeps the old width and height, and a smaller request
    // would otherwise be turned down as already covered.
    CreateBitmap(width, height, 1);
    return true;
}

// Without force 1, a surface already at least as large in both directions is left alone and the
// answer is false. Otherwise the pixels are replaced by zeroed ones and the old content is lost.
bool CMemorySurface::CreateBitmap(int width, int height, int force) {
    if (m_width >= width && m_height >= height && force != 1) return false;
    m_width = width;
    m_height = height;
    if (m_owner == nullptr) return false;
    // Negative sizes count as 0 here, which leaves the raster empty and HasBitmap false.
    m_pixels.Zeroed(static_cast<std::size_t>(std::max(width, 0)) *
                    static_cast<std::size_t>(std::max(height, 0)));
    return true;
}

// Drops the pixels but not the recorded width and height, so code that indexes pixels has to test
// m_pixels.empty() as well as the bounds.
void CMemorySurface::Release() {
    m_pixels.clear();
}

// The bounds and the clip are half-open: a pixel at x == m_clip.right is not written. Callers may
// pass coordinates far outside and rely on them being ignored.
void CMemorySurface::Put(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return;
    if (m_clipSet && (x < m_clip.left || x >= m_clip.right || y < m_clip.top || y >= m_clip.bottom)) return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
        colour & 0xFFFFFF;
}

// The results are offsets from x and y, not surface coordinates, so a copy can use them directly
// to find its source pixels. For x = -5 and width 20 on a surface 10 wide, i0 is 5 and i1 is 15.
// When the answer is false the four outputs are not set.
bool CMemorySurface::VisibleBox(int x, int y, int width, int height, int& i0, int& j0, int& i1,
                                int& j1) const {
    if (m_pixels.empty() || width <= 0 || height <= 0) return false;
    int64_t left = std::max<int64_t>(x, 0);
    int64_t top = std::max<int64_t>(y, 0);
    // The edges are summed in 64 bits so that a large x plus a large width cannot wrap round and
    // look visible.
    int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, m_width);
    int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, m_height);
    if (m_clipSet) {
        left = std::max<int64_t>(left, m_clip.left);
        top = std::max<int64_t>(top, m_clip.top);
        right = std::min<int64_t>(right, m_clip.right);
        bottom = std::min<int64_t>(bottom, m_clip.bottom);
    }
    if (left >= right || top >= bottom) return false;
    i0 = static_cast<int>(left - x);
    j0 = static_cast<int>(top - y);
    i1 = static_cast<int>(right - x);
    j1 = static_cast<int>(bottom - y);
    return true;
}

void CMemorySurface::SetPixel(int x, int y, uint32_t colour) {
    Put(x, y, colour);
}

// Places the image at the top-left corner and refuses one larger than the surface. A smaller one
// leaves the rest as it was, and the clip applies because the pixels go through Put.
bool CMemorySurface::PutPixels(const uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > m_width || height > m_height ||
        m_pixels.empty())
        return false;
    // 0xAARRGGBB to the COLORREF this raster keeps.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source rows are packed at the image's own width, not the surface's. For
            // 0x80FF0000 the alpha 0x80 is dropped and the red part is 255.
            const uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)];
            Put(x,
                y,
                Rgb(static_cast<int>((p >> 16) & 0xFF),
                    static_cast<int>((p >> 8) & 0xFF),
                    static_cast<int>(p & 0xFF)));
        }
    return true;
}

// Reading ignores the clip. The wide return type keeps -1, for no pixel, apart from every 32-bit
// colour.
int64_t CMemorySurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return -1;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

std::vector<int64_t> CMemorySurface::PixelValues() const {
    const std::size_t count =
        static_cast<std::size_t>(std::max(m_width, 0)) * static_cast<std::size_t>(std::max(m_height, 0));
    // A surface without pixels still gives width * height entries, all -1, to match GetPixel. The
    // copy below relies on the raster holding exactly that many pixels, so SetPixels must be given
    // a full bitmap.
    if (m_pixels.empty()) return std::vector<int64_t>(count, -1);
    return std::vector<int64_t>(m_pixels.data(), m_pixels.data() + count);
}

void CMemorySurface::FillRect(int64_t colour, int x, int y, int width, int height) {
    const uint32_t c = colour == -1 ? m_background : static_cast<uint32_t>(colour);
    // Negative positions count from the far edge: on a surface 100 wide, x = -1 becomes 98. This
    // has to come before VisibleBox, which would just cut off the negative part.
    if (x < 0) x = m_width - 1 + x;
    if (y < 0) y = m_height - 1 + y;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    int i0, j0, i1, j1;
    if (!VisibleBox(x, y, width, height, i0, j0, i1, j1)) return;
    for (int j = j0; j < j1; ++j) {
        uint32_t* row =
            m_pixels.data() + static_cast<std::size_t>(y + j) * static_cast<std::size_t>(m_width) + x;
        FillRow(row + i0, i1 - i0, c & 0xFFFFFF);
    }
}

// A null target means the owner, and a width or height of 0 means that of this surface. The result
// is 0 when there is no memory surface to draw on or no source pixels, and 1 otherwise, even if
// nothing was visible.
int CMemorySurface::BitBltTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY) {
    if (target == nullptr) target = m_owner;
    auto* t = dynamic_cast<CMemorySurface*>(target);
    if (t == nullptr || m_pixels.empty()) return 0;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    int i0, j0, i1, j1;
    if (!t->VisibleBox(x, y, width, height, i0, j0, i1, j1)) return 1;
    // Row by row over the pixel arrays, in the order of a pixel-by-pixel copy (a copy onto itself
    // reads each pixel before it is written as before): the tests compose full-HD frames with it.
    for (int j = j0; j < j1; ++j) {
        uint32_t* to = t->Row(y + j) + (x + i0);
        const int sy = srcY + j;
        // Rows above or below the source are painted black, whereas TransparentBltTo leaves the
        // target alone there.
        if (sy < 0 || sy >= m_height) {
            FillRow(to, i1 - i0, 0);
            continue;
        }
        // Columns left and right of the source are black; the rest is one copied run.
        const int a = std::clamp(-srcX, i0, i1), b = std::clamp(m_width - srcX, a, i1);
        // a and b bound the columns that exist in the source. With srcX -3, a source 5 wide and
        // columns 0 to 10, a is 3 and b is 8: three black pixels, five copied, two black. Clamping
        // b from a keeps the run length from going negative when the source is missed entirely.
        FillRow(to, a - i0, 0);
        CopyRow(to + (a - i0), Row(sy) + (srcX + a), b - a);
        FillRow(to + (b - i0), i1 - b, 0);
    }
    return 1;
}

// An empty clip on the target gives 0, but a box that is merely out of sight gives 1. Zero sizes
// are filled in order: the target size from this surface, then the source size from the target
// size, which makes the copy unscaled.
int CMemorySurface::TransparentBltTo(ISurface* target, uint32_t key, int x, int y, int width, int height,
                                     int srcX, int srcY, int srcWidth, int srcHeight) {
    if (target == nullptr) target = m_owner;
    auto* t = dynamic_cast<CMemorySurface*>(target);
    if (t == nullptr || t->IsClipEmpty()) return 0;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    if (srcWidth == 0) srcWidth = width;
    if (srcHeight == 0) srcHeight = height;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
    int i0, j0, i1, j1;
    if (!t->VisibleBox(x, y, width, height, i0, j0, i1, j1)) return 1;
    if (m_pixels.empty()) return 1;
    // Row by row as in BitBltTo: the visible box lies inside the target and its clip.
    const uint32_t transparent = key & 0xFFFFFF;
    for (int j = j0; j < j1; ++j) {
        // Nearest row, rounded down: 10 source rows over 20 target rows take row 2 for j = 5. j
        // counts from the unclipped top, so clipping does not shift the picture.
        const int sy = srcY + static_cast<int>(static_cast<int64_t>(j) * srcHeight / height);
        if (sy < 0 || sy >= m_height) continue;
        const uint32_t* from = Row(sy);
        uint32_t* to = t->Row(y + j) + (x + i0);
        if (srcWidth == width) {
            // Unscaled: columns outside the source are left as they are.
            const int a = std::clamp(-srcX, i0, i1), b = std::clamp(m_width - srcX, a, i1);
            CopyRowKeyed(to + (a - i0), from + (srcX + a), b - a, transparent);
            continue;
        }
        StretchRowKeyed(to, from, i0, i1, srcX, srcWidth, width, m_width, transparent);
    }
    return 1;
}

// Gives one rectangle per band of rows, just wide enough for the pixels that differ from the key.
// Its top and bottom are those of the band, not trimmed to the pixels, and a band with nothing but
// the key gives none.
std::vector<RectI> CMemorySurface::OpaqueBands(uint32_t key, int bandRows) const {
    // The pixels compared as TransparentBltTo compares them.
    std::vector<RectI> bands;
    if (m_pixels.empty()) return bands;
    const uint32_t transparent = key & 0xFFFFFF;
    // A step of 0 or less would never get past the first band.
    bandRows = std::max(bandRows, 1);
    for (int top = 0; top < m_height; top += bandRows) {
        // The last band may be shorter: 100 rows in bands of 64 give 0 to 64 and 64 to 100.
        const int bottom = std::min(top + bandRows, m_height);
        int left = m_width, right = 0;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* row = Row(y);
            int first = 0;
            while (first < m_width && row[first] == transparent) ++first;
            // Skipping a blank row here also guarantees that the backward scan below meets an
            // opaque pixel before it runs off the row's start.
            if (first == m_width) continue;
            int last = m_width;
            while (row[last - 1] == transparent) --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (left < right) bands.push_back({left, top, right, bottom});
    }
    return bands;
}

// Shared by StretchOrTo and AlphaBlendTo, which differ in the combine function. Unlike in the
// other copies, sizes of 0 are not filled in but give 0.
int CMemorySurface::CopyScaled(ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                               int srcWidth, int srcHeight,
                               const std::function<uint32_t(uint32_t, uint32_t)>& combine) {
    auto* t = dynamic_cast<CMemorySurface*>(target ? target : m_owner);
    if (t == nullptr || t->IsClipEmpty() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    int i0, j0, i1, j1;
    if (!t->VisibleBox(x, y, width, height, i0, j0, i1, j1)) return 1;
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            const int64_t p = GetPixel(srcX + static_cast<int>(static_cast<int64_t>(i) * srcWidth / width),
                                       srcY + static_cast<int>(static_cast<int64_t>(j) * srcHeight / height));
            const int64_t q = t->GetPixel(x + i, y + j);
            // GetPixel answers -1 outside the source, and such pixels leave the target unchanged.
            if (p < 0 || q < 0) continue;
            t->Put(x + i, y + j, combine(static_cast<uint32_t>(p), static_cast<uint32_t>(q)));
        }
    }
    return 1;
}

int CMemorySurface::StretchOrTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                                int srcWidth, int srcHeight) {
    return CopyScaled(
        target, x, y, width, height, srcX, srcY, srcWidth, srcHeight, [](uint32_t p, uint32_t q) {
            return p | q;
        });
}

int CMemorySurface::AlphaBlendTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                                 int srcWidth, int srcHeight, int alpha) {
    // Clamped so that 255 - a below cannot wrap round in unsigned arithmetic.
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    return CopyScaled(
        target, x, y, width, height, srcX, srcY, srcWidth, srcHeight, [a](uint32_t p, uint32_t q) {
            uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (p >> shift) & 0xFF;
                const uint32_t d = (q >> shift) & 0xFF;
                // Adding 127 rounds to the nearest value. With s = 200, d = 100 and a = 128 this
                // is 38427 / 255 = 150; a = 255 gives exactly s and a = 0 exactly d.
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            return out;
        });
}

// The ends are ordered left to right, or top to bottom for a vertical line, and the last point is
// left out. From (5, 0) to (0, 0) it paints x = 0 to 4, and a line of no length paints nothing.
// Pen width and style are ignored.
void CMemorySurface::DrawLine(int x1, int y1, int x2, int y2, int, uint32_t colour, int) {
    if (x2 < x1 || (x1 == x2 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int s = 0; s < steps; ++s) {
        // Steps follow the longer axis, so the line has no gaps: (0, 0) to (4, 2) paints (0, 0),
        // (1, 1), (2, 1) and (3, 2).
        const int x = x1 + static_cast<int>(std::lround(static_cast<double>(dx) * s / steps));
        const int y = y1 + static_cast<int>(std::lround(static_cast<double>(dy) * s / steps));
        Put(x, y, colour);
    }
}

// The right and bottom edges are exclusive and the border lies inside the box. A pen of -1 draws
// the border in the fill colour.
void CMemorySurface::DrawRect(int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen) {
    const uint32_t p = pen == -1 ? fill : static_cast<uint32_t>(pen);
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Handled apart because DrawLine paints nothing between two equal points.
    if (x1 == x2 && y1 == y2) {
        Put(x1, y1, p);
        return;
    }
    if (y1 == y2 || x1 == x2) {
        DrawLine(x1, y1, x2, y2, penWidth, p, kPenSolid);
        return;
    }
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    for (int y = top; y < bottom; ++y) {
        for (int x = x1; x < x2; ++x) {
            const bool edge = x == x1 || x == x2 - 1 || y == top || y == bottom - 1;
            Put(x, y, edge ? p : fill);
        }
    }
}

// GDI's 8x8 hatch cells from the origin: "/" lines on (x + y) % 8 == 7, the cross adds "\\" on
// x % 8 == y % 8.
void CMemorySurface::DrawHatchRect(int left, int top, int right, int bottom, uint32_t colour,
                                   int hatchStyle) {
    // Besides saving work, starting at 0 or above keeps the remainders below from being negative,
    // which would break the pattern.
    const int x0 = std::max(left, 0), x1 = std::min(right, m_width);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, m_height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool slash = (x + y) % 8 == 7;
            const bool back = hatchStyle == kHatchDiagonalCross && x % 8 == y % 8;
            if (slash || back) Put(x, y, colour);
        }
}

void CMemorySurface::DrawFrameRect(int left, int top, int right, int bottom, uint32_t colour, int penStyle) {
    if (right <= left || bottom <= top) return;
    // The dots run round the frame from its top-left corner.
    int step = 0;
    // The counter also advances for dots that are skipped or off the surface, so the on-off rhythm
    // carries on round the corners.
    const auto dot = [&](int x, int y) {
        if (penStyle != kPenDot || step % 2 == 0) Put(x, y, colour);
        ++step;
    };
    // The limits reach one pixel past the surface because each side leaves its last pixel to the
    // next one. Stopping at m_width would lose the last visible column of a frame that runs off to
    // the right. The loops stay short however large the frame is.
    const int x0 = std::max(left, -1), x1 = std::min(right, m_width + 1);
    const int y0 = std::max(top, -1), y1 = std::min(bottom, m_height + 1);
    if (x1 <= x0 || y1 <= y0) return;
    // Each corner belongs to one side, so a 4 x 3 frame takes 3 + 2 + 3 + 2 = 10 dots and none is
    // counted twice.
    for (int x = x0; x < x1 - 1; ++x) dot(x, top);
    for (int y = y0; y < y1 - 1; ++y) dot(right - 1, y);
    for (int x = x1 - 1; x > x0; --x) dot(x, bottom - 1);
    for (int y = y1 - 1; y > y0; --y) dot(left, y);
}

// Fills between pairs of edge crossings on each row, so areas covered twice by the outline stay
// open, and then draws the outline over the fill.
void CMemorySurface::DrawPolygon(const PointI* points, int count, uint32_t fill, int64_t pen) {
    if (count < 3) return;
    int top = points[0].y;
    int bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    for (int y = top; y <= bottom; ++y) {
        std::vector<double> xs;
        // Rows are sampled at their centre. Corners have whole coordinates, so none lies on a
        // sample line, horizontal edges never cross it, and the division below cannot be by zero.
        const double cy = y + 0.5;
        for (int i = 0; i < count; ++i) {
            const PointI a = points[i];
            const PointI b = points[(i + 1) % count];
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Paints the pixels whose centres lie between the crossings: 1.5 and 4.2 give x = 1 to
            // 3. Two shapes sharing an edge therefore do not both fill the same pixel.
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5));
                 x < static_cast<int>(std::ceil(xs[k + 1] - 0.5));
                 ++x)
                Put(x, y, fill);
        }
    }
    const uint32_t p = pen == -1 ? fill : static_cast<uint32_t>(pen);
    for (int i = 0; i < count; ++i) {
        const PointI a = points[i];
        const PointI b = points[(i + 1) % count];
        DrawLine(a.x, a.y, b.x, b.y, 1, p, kPenSolid);
        // DrawLine leaves out one end of the edge, so the corner is set here; the edge that ends
        // at the other corner sets that one.
        Put(b.x, b.y, p);
    }
}

// The low bit is free in an aligned pointer and marks the value, so having had no font comes back
// as 1. The surface does not own the font, which must outlive its selection. A null or foreign
// font selects the default 16 by 8 cell.
uintptr_t CMemorySurface::SelectFont(const IFontObject* font) {
    const uintptr_t previous = reinterpret_cast<uintptr_t>(m_font) | 1;  // never 0
    m_font = dynamic_cast<const CMemoryFont*>(font);
    return previous;
}

void CMemorySurface::RestoreFont(uintptr_t previous) {
    // Clearing the mark turns 1 back into a null pointer. Pass only values that came from
    // SelectFont.
    m_font = reinterpret_cast<const CMemoryFont*>(previous & ~static_cast<uintptr_t>(1));
}

// Calls are counted even when m_measureZero forces an empty size. The text is taken as a single
// line, with a line feed as wide as any other character: three characters of the default font give
// 24 x 16.
SizeI CMemorySurface::MeasureText(const std::wstring& text) {
    ++m_measureCalls;
    if (m_measureZero) return {};
    const int h = m_font ? m_font->Height() : 16;
    const int w = m_font ? m_font->CharWidth() : 8;
    return {static_cast<int32_t>(text.size()) * w, h};
}

void CMemorySurface::PaintText(const std::wstring& text, int x, int y, bool lineFeeds) {
    const int h = m_font ? m_font->Height() : 16;
    const int w = m_font ? m_font->CharWidth() : 8;
    // Recorded before painting, so text that is clipped away entirely is listed too.
    m_textCalls.push_back({text, x, y, m_textColour, h});
    int cx = x;
    int cy = y;
    for (wchar_t c : text) {
        // When line feeds are off, as from TextOutAt, the character falls through and is painted
        // as a block like any other.
        if (c == L'\n' && lineFeeds) {
            cx = x;
            cy += h;
            continue;
        }
        if (m_bkMode == kBkOpaque) {
            for (int j = 0; j < h; ++j) {
                for (int i = 0; i < w; ++i) Put(cx + i, cy + j, m_textBack);
            }
        }
        // The block leaves the top and bottom rows and the right column of its cell free, so
        // neighbours stay apart: an 8 x 16 cell gets 7 x 14 pixels of text colour. A space shows
        // just the background, if that is opaque.
        if (c != L' ') {
            for (int j = 1; j < h - 1; ++j) {
                for (int i = 0; i < w - 1; ++i) Put(cx + i, cy + j, m_textColour);
            }
        }
        cx += w;
    }
}

void CMemorySurface::DrawTextAt(const std::wstring& text, int x, int y, unsigned) {
    PaintText(text, x, y, true);
}

void CMemorySurface::TextOutAt(int x, int y, const std::wstring& text) {
    PaintText(text, x, y, false);
}

// Null removes the clip. The rectangle is copied, so the caller's may go away, and it is in
// surface coordinates with right and bottom exclusive.
void CMemorySurface::SetClipRect(const RectI* rect) {
    m_clipSet = rect != nullptr;
    if (rect) m_clip = *rect;
}

// Having no clip is not the same as an empty one: without a clip the answer is false.
bool CMemorySurface::IsClipEmpty() const {
    return m_clipSet && (m_clip.right <= m_clip.left || m_clip.bottom <= m_clip.top);
}

// ------------------------------------------------------------------ graphics

std::unique_ptr<ISurface> CMemoryGraphics::CreateSurface() {
    return std::make_unique<CMemorySurface>();
}

std::unique_ptr<IFontObject> CMemoryGraphics::CreateFontObject(const stLogFont& description) {
    // This one face name gives callers a predictable way to meet a failed font creation, and it is
    // not counted in m_fontsMade.
    if (description.faceName == L"NoSuchFontAtAll") return nullptr;
    ++m_fontsMade;
    return std::make_unique<CMemoryFont>(description);
}

// A second bitmap under the same name replaces the first. The pixels must be width * height
// values, top row first, since they are later handed to the surface as they are.
void CMemoryGraphics::AddBitmap(const std::wstring& name, int width, int height,
                                std::vector<uint32_t> pixels) {
    m_bitmaps[name] = Bitmap{width, height, std::move(pixels)};
}

// Gives null for a file that cannot be opened or is not a supported BMP. Registered pixels are
// copied, so the same name can be loaded again and again.
std::unique_ptr<ISurface> CMemoryGraphics::LoadBitmapFile(const std::wstring& path, ISurface* owner) {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (auto it = m_bitmaps.find(path); it != m_bitmaps.end()) {
        width = it->second.width;
        height = it->second.height;
        pixels = it->second.pixels;
    } else {
        // Uncompressed 24- and 32-bit BMP files.
        std::FILE* f = std::fopen(WideToUtf8(path).c_str(), "rb");
        if (f == nullptr) return nullptr;
        std::vector<unsigned char> bytes;
        unsigned char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
        // Reads a little-endian value byte by byte, so alignment does not matter, and gives 0 past
        // the end of the data.
        auto u32 = [&](std::size_t at) {
            return at + 4 <= bytes.size()
                       ? static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                               static_cast<uint32_t>(bytes[at + 3]) << 24)
                       : 0u;
        };
        // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed offsets
        // read below are present.
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
        const uint32_t offset = u32(10);
        width = static_cast<int32_t>(u32(18));
        const int32_t rawHeight = static_cast<int32_t>(u32(22));
        const int bits = bytes[28];
        if ((bits != 24 && bits != 32) || u32(30) != 0 || width <= 0 || rawHeight == 0) return nullptr;
        height = rawHeight < 0 ? -rawHeight : rawHeight;
        // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and a
        // stride of 12.
        const std::size_t stride =
            (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~static_cast<std::size_t>(3);
        if (offset + stride * static_cast<std::size_t>(height) > bytes.size()) return nullptr;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            // A positive height means the bottom row is stored first, so with 4 rows y = 0 reads
            // stored row 3. A negative height is already top-down.
            const int row = rawHeight < 0 ? y : height - 1 - y;
            const unsigned char* p = &bytes[offset + stride * static_cast<std::size_t>(row)];
            for (int x = 0; x < width; ++x, p += bits / 8)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] = Rgb(p[2], p[1], p[0]);
        }
    }
    auto surface = std::make_unique<CMemorySurface>();
    surface->Create(32, owner, width, height, path, 0);
    // Without an owner Create makes no bitmap and the pixels are not set, yet the surface is still
    // returned, so callers check HasBitmap as well as null.
    if (surface->HasBitmap()) surface->SetPixels(pixels);
    return surface;
}

// Steps of 4 keep neighbouring tiles distinct: column or row 63 gives 253, the last that fits in a
// byte.
uint32_t TileColour(int column, int row) {
    return Rgb(column * 4 + 1, row * 4 + 1, 0x40);
}

const std::vector<uint32_t>& MakeTileSkin(int columns, int rows) {
    // Each size is built once and kept for the life of the program. References handed out stay
    // valid when other sizes are added, because a std::map does not move its elements.
    static std::map<std::pair<int, int>, std::vector<uint32_t>> made;
    auto found = made.find({columns, rows});
    if (found != made.end()) return found->second;
    const int width = columns * 16;
    std::vector<uint32_t>& pixels = made[{columns, rows}];
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 16);
    for (int y = 0; y < rows * 16; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = TileColour(x / 16, y / 16);
            // The key colour goes on the left column and top row of each tile in row 63, so a skin
            // needs at least 64 rows to have any.
            if (y / 16 == 63 && (x % 16 == 0 || y % 16 == 0)) c = kSkinKeyColour;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = c;
        }
    }
    return pixels;
}

}  // namespace kx::test
