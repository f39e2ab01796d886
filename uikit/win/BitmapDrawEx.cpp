/*
 * Implements drawing surfaces as GDI memory DCs, each with a bitmap selected into it, and the
 * factory that makes surfaces and fonts and loads bitmap files. A surface becomes usable through
 * Create or Adopt, which set up the DC and its bitmap; Release undoes both, and without a DC the
 * drawing methods do nothing or report failure. Copies addressed to a surface first try CopyFast
 * on the raw pixels and fall back to the HDC overloads, which call GDI. A null target means the
 * owner in a copy, but the surface itself in the line and rectangle methods.
 */
#include "uikit/win/BitmapDrawEx.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/hub/DataEx.h"
#include "platform/Text.h"

namespace {

// A copy the system reports as failed is tried again, a few times at once.
constexpr int kCopyAttempts = 3;

// Pairs a GDI font with the description it was made from. SelectFont finds the handle by casting
// to this type, so another kind of font object is refused there. The font has to outlive its
// selection into a DC, because GDI cannot properly delete a selected object.
class CGdiFont : public kx::IFontObject {
public:
    CGdiFont(const kx::stLogFont& d, HFONT font) : m_desc(d), m_font(font) {}
    const kx::stLogFont& GetDescription() const override { return m_desc; }
    HFONT Get() const { return m_font.Get(); }

private:
    kx::stLogFont m_desc;
    kx::CFontOwner m_font;
};

// Failures come back as null pointers. CreateSurface is different: it returns an object without a
// DC, which needs a successful Create before it can draw.
class CGdiGraphics : public kx::IGraphics {
public:
    std::unique_ptr<kx::ISurface> CreateSurface() override { return std::make_unique<CBitmapDrawEx>(); }

    std::unique_ptr<kx::IFontObject> CreateFontObject(const kx::stLogFont& d) override {
        LOGFONTW lf{};
        lf.lfHeight = d.height;
        lf.lfWidth = d.width;
        lf.lfEscapement = d.escapement;
        lf.lfOrientation = d.orientation;
        lf.lfWeight = d.weight;
        lf.lfItalic = d.italic;
        lf.lfUnderline = d.underline;
        lf.lfStrikeOut = d.strikeOut;
        lf.lfCharSet = d.charSet;
        lf.lfOutPrecision = d.outPrecision;
        lf.lfClipPrecision = d.clipPrecision;
        lf.lfQuality = d.quality;
        lf.lfPitchAndFamily = d.pitchAndFamily;
        // At most 31 characters are copied into the 32-element array. The structure starts zeroed,
        // so the terminator is there even for a name that was cut.
        const std::wstring face = d.faceName.substr(0, LF_FACESIZE - 1);
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = ::CreateFontIndirectW(&lf);
        if (font == nullptr) return nullptr;
        return std::make_unique<CGdiFont>(d, font);
    }

    std::unique_ptr<kx::ISurface> LoadBitmapFile(const std::wstring& path, kx::ISurface* owner) override {
        // A null owner, or a surface of another class, ends here as a null result, since there is
        // no DC to be compatible with.
        auto* ownerSurface = dynamic_cast<CBitmapDrawEx*>(owner);
        HDC ownerDc = ownerSurface ? ownerSurface->GetDc() : nullptr;
        if (ownerDc == nullptr) return nullptr;
        // Loading as a DIB section keeps the pixels in memory where GetDibBits can reach them. A
        // device-dependent bitmap would push every copy from this surface onto the slower GDI
        // path.
        auto bitmap = static_cast<HBITMAP>(
            ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (bitmap == nullptr) return nullptr;
        auto surface = std::make_unique<CBitmapDrawEx>();
        // Adopt owns the bitmap from the call on and deletes it when it fails, so it must not be
        // deleted again here.
        if (!surface->Adopt(ownerDc, bitmap, path)) return nullptr;
        return surface;
    }
};

}  // namespace

namespace kx {

std::shared_ptr<IGraphics> CreateGdiGraphics() {
    return std::make_shared<CGdiGraphics>();
}

}  // namespace kx

CBitmapDrawEx::CBitmapDrawEx() = default;

CBitmapDrawEx::~CBitmapDrawEx() {
    Release();
}

bool CBitmapDrawEx::Create(int bitsPerPixel, kx::ISurface* owner, int width, int height,
                           const std::wstring& name, uint32_t background) {
    auto* surface = dynamic_cast<CBitmapDrawEx*>(owner);
    // Kept as a plain pointer and used later as the default target of copies, so the owner has to
    // outlive this surface or at least its last copy. The HDC overload below leaves this field
    // alone.
    m_pOwner = owner;
    return Create(bitsPerPixel, surface ? surface->GetDc() : nullptr, width, height, name, background);
}

bool CBitmapDrawEx::Create(int bitsPerPixel, HDC ownerDc, int width, int height, const std::wstring& name,
                           uint32_t background) {
    // These fields are taken over before any check, so they change even when the call then fails
    // or keeps the present bitmap.
    m_bitsPerPixel = bitsPerPixel;
    m_background = background;
    m_ownerDc = ownerDc;
    m_name = name;
    if (ownerDc == nullptr) return false;
    // An unchanged size keeps everything; a fresh surface of 0 x 0 has no memory DC at all.
    if (width == m_width && height == m_height && (m_dc != nullptr || (width == 0 && height == 0)))
        return true;
    Release();
    m_dc = ::CreateCompatibleDC(ownerDc);
    m_width = 0;
    m_height = 0;
    // Force 1 skips the test for a large enough bitmap: the DC is new and has only its initial
    // bitmap.
    CreateBitmap(width, height, 1);
    if (m_dc) ::SetBkColor(m_dc, background);
    return true;
}

void CBitmapDrawEx::ReportFailure(int width, int height, DWORD error) const {
    // A missing hub (tests, early start-up) gets no box: the result says it.
    if (CDataEx* hub = kx::PeekDataEx())
        hub->ShowMessage(kx::FormatW(L"CreateBitmap Error=%ls(SizeX=%d,SizeY=%d), ErrorNo.=%d",
                                     m_name.c_str(),
                                     width,
                                     height,
                                     static_cast<int>(error)));
}

// Without force 1, a bitmap that already covers the wanted size is kept and the result is false: a
// 560 x 300 surface asked for 500 x 200 stays as it is. Otherwise a new bitmap of exactly the
// given size replaces the old one, and the old pixels are not carried over.
bool CBitmapDrawEx::CreateBitmap(int width, int height, int force) {
    if (m_width >= width && m_height >= height && force != 1) return false;
    m_width = width;
    m_height = height;
    if (m_ownerDc == nullptr || m_dc == nullptr) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows run from the bottom up in memory. GetDibBits passes this on
    // as bottomUp, so code that walks the pixels must go through Row and not compute addresses
    // from the top.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(m_bitsPerPixel & 0xFFFF);
    // With BI_RGB a 16-bit section holds 5-5-5 pixels, the layout that CopyFast and OpaqueBands
    // expect.
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = width > 0 && height > 0
                         ? ::CreateDIBSection(m_ownerDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                         : nullptr;
    if (bitmap == nullptr) {
        // The error is read at once, because later system calls may overwrite the thread's last
        // error.
        ReportFailure(width, height, ::GetLastError());
        return false;
    }
    // The new bitmap is selected before the old one is freed: GDI does not delete a bitmap that is
    // still selected into a DC.
    HGDIOBJ previous = ::SelectObject(m_dc, bitmap);
    // Only the first selection yields the bitmap the DC was born with. Later ones return our own
    // previous bitmap, which must not end up here, since Release puts the initial one back.
    if (m_initialBitmap == nullptr) m_initialBitmap = previous;
    m_bitmap.Reset(bitmap);  // frees the bitmap that was selected before
    return true;
}

// Takes ownership of the bitmap whatever the result: it is deleted on failure and held by the
// surface on success. Size and depth come from the bitmap itself, so a loaded picture keeps the
// format of its file.
bool CBitmapDrawEx::Adopt(HDC ownerDc, HBITMAP bitmap, const std::wstring& name) {
    Release();
    m_ownerDc = ownerDc;
    m_name = name;
    m_dc = ::CreateCompatibleDC(ownerDc);
    if (m_dc == nullptr) {
        ::DeleteObject(bitmap);
        return false;
    }
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
    m_bitsPerPixel = info.bmBitsPixel;
    m_initialBitmap = ::SelectObject(m_dc, bitmap);
    m_bitmap.Reset(bitmap);
    return true;
}

// Can be called again without effect, as the handles are cleared. Size, depth, owner and name
// stay; Create zeroes the size itself and Adopt overwrites it.
void CBitmapDrawEx::Release() {
    // The DC goes first: the hatch brush and the bitmap may still be selected into it.
    if (m_dc) {
        // Putting the initial bitmap back frees ours from the DC, so that it can be deleted
        // further down.
        if (m_initialBitmap) ::SelectObject(m_dc, m_initialBitmap);
        ::DeleteDC(m_dc);
    }
    m_dc = nullptr;
    m_initialBitmap = nullptr;
    m_bitmap.Reset();
    m_hatchBrush.Reset();
    m_hatchStyle = -1;
    m_hatchColour = -1;
}

// Null stands for the DC given to Create or Adopt. A surface of another class yields null, which
// the copy methods turn into the result 0.
HDC CBitmapDrawEx::TargetOf(kx::ISurface* target) const {
    if (target == nullptr) return m_ownerDc;
    auto* surface = dynamic_cast<CBitmapDrawEx*>(target);
    return surface ? surface->GetDc() : nullptr;
}

void CBitmapDrawEx::FillRect(int64_t colour, int x, int y, int width, int height) {
    if (m_dc == nullptr) return;
    // The colour is 64 bits wide so that -1, meaning the background colour, cannot be mistaken for
    // a 32-bit colour value.
    const COLORREF c = colour == -1 ? m_background : static_cast<COLORREF>(colour);
    // Negative positions count back from the far edge: on a surface 560 wide, x = -16 becomes 560
    // - 1 - 16 = 543.
    if (x < 0) x = m_width - 1 + x;
    if (y < 0) y = m_height - 1 + y;
    // Zero means the full size of the surface, whatever the start position; what reaches past the
    // edge is cut off by GDI.
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    // Declared before the selection scope and therefore destroyed after it. The same order is kept
    // wherever a pen or brush is made here, because an object must leave the DC before it is
    // deleted.
    kx::CBrushOwner brush(::CreateSolidBrush(c));
    kx::CSelectScope select(m_dc, brush);
    ::PatBlt(m_dc, x, y, width, height, PATCOPY);
}

int CBitmapDrawEx::BitBltTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY) {
    // A null target is the owner surface here, so the fast path also serves copies to the owner.
    // The fallback goes by the stored owner DC instead.
    auto* surface = dynamic_cast<CBitmapDrawEx*>(target ? target : m_pOwner);
    if (surface && surface->GetDc() && m_dc) {
        const int w = width == 0 ? m_width : width;
        const int h = height == 0 ? m_height : height;
        RECT clip{};
        const int region = ::GetClipBox(surface->GetDc(), &clip);
        // The system copies a clipped-out target to nothing as well.
        if (region == NULLREGION) return 1;
        // Only for a simple region is the clip box the clip region itself. A complex one is
        // smaller than its box, and CopyFast would paint outside it, so GDI does that copy.
        if (region == SIMPLEREGION && w > 0 && h > 0 &&
            CopyFast(*surface, false, 0, x, y, w, h, srcX, srcY, w, h))
            return 1;
    }
    return BitBltTo(TargetOf(target), x, y, width, height, srcX, srcY);
}

// Zero width or height means that of the whole surface. The result is nonzero once one of the
// attempts succeeds and 0 when all of them fail or a DC is absent.
int CBitmapDrawEx::BitBltTo(HDC target, int x, int y, int width, int height, int srcX, int srcY) {
    if (m_dc == nullptr || target == nullptr) return 0;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    BOOL result = FALSE;
    for (int attempt = 0; attempt < kCopyAttempts && !result; ++attempt)
        result = ::BitBlt(target, x, y, width, height, m_dc, srcX, srcY, SRCCOPY);
    return result;
}

int CBitmapDrawEx::TransparentBltTo(kx::ISurface* target, uint32_t key, int x, int y, int width, int height,
                                    int srcX, int srcY, int srcWidth, int srcHeight) {
    auto* surface = dynamic_cast<CBitmapDrawEx*>(target ? target : m_pOwner);
    if (surface && surface->GetDc() && m_dc) {
        RECT clip{};
        const int region = ::GetClipBox(surface->GetDc(), &clip);
        // A fully clipped target gives 0 here, while BitBltTo reports it as done.
        if (region == NULLREGION || region == ERROR) return 0;
        if (width == 0) width = m_width;
        if (height == 0) height = m_height;
        // A source size left at zero follows the target size, which means no stretching: a 16 x 16
        // copy reads 16 x 16 pixels. This has to come after the target sizes are filled in.
        if (srcWidth == 0) srcWidth = width;
        if (srcHeight == 0) srcHeight = height;
        if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
        if (region == SIMPLEREGION &&
            CopyFast(*surface, true, key, x, y, width, height, srcX, srcY, srcWidth, srcHeight))
            return 1;
    }
    return TransparentBltTo(TargetOf(target), key, x, y, width, height, srcX, srcY, srcWidth, srcHeight);
}

// Gives direct access to the pixels, or false when the bitmap is not a DIB section or has a layout
// the copy loops cannot read. The pointer belongs to the bitmap and is dead once the bitmap is
// replaced or released.
bool CBitmapDrawEx::GetDibBits(DibBits& dib) const {
    if (!m_bitmap.IsValid()) return false;
    DIBSECTION section{};
    // For a bitmap that is no DIB section the system fills in only the shorter BITMAP part, so the
    // returned size tells the two apart.
    if (::GetObjectW(m_bitmap.Get(), sizeof section, &section) != sizeof section ||
        section.dsBm.bmBits == nullptr)
        return false;
    // Plain RGB, or the same layout given as bit fields: 5-5-5 in 16 bits, 8-8-8 in 32.
    if (section.dsBmih.biCompression == BI_BITFIELDS) {
        const DWORD* masks = section.dsBitfields;
        const bool rgb555 = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
        const bool rgb888 = masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
        if (!(section.dsBm.bmBitsPixel == 16 && rgb555) && !(section.dsBm.bmBitsPixel == 32 && rgb888))
            return false;
    } else if (section.dsBmih.biCompression != BI_RGB) {
        return false;
    }
    dib.bits = static_cast<uint8_t*>(section.dsBm.bmBits);
    dib.width = section.dsBm.bmWidth;
    dib.height = section.dsBm.bmHeight;
    dib.stride = section.dsBm.bmWidthBytes;
    dib.bpp = section.dsBm.bmBitsPixel;
    dib.bottomUp = section.dsBmih.biHeight > 0;
    return true;
}

// Cuts the surface into strips of bandRows rows and gives for each the narrowest rectangle that
// holds all its pixels differing from the key. With bandRows 16 and 40 rows the strips are 0-16,
// 16-32 and 32-40. Right and bottom are exclusive, strips of key colour alone are left out, and a
// rectangle may still contain key pixels between the opaque ones.
std::vector<kx::RectI> CBitmapDrawEx::OpaqueBands(uint32_t key, int bandRows) const {
    DibBits dib;
    if (!GetDibBits(dib) || (dib.bpp != 16 && dib.bpp != 24 && dib.bpp != 32)) {
        // Pixels out of reach: the whole surface is one band.
        if (m_width <= 0 || m_height <= 0) return {};
        return {kx::RectI{0, 0, m_width, m_height}};
    }
    ::GdiFlush();
    // The key in the source's own format, as the transparent copy compares it.
    const uint32_t key888 = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    // The key arrives as a COLORREF with red in the low byte and is turned round first, because
    // pixels hold blue there. In 16 bits each channel then keeps its top five bits: 0xFF00FF
    // becomes 31 << 10 | 31 = 0x7C1F.
    const uint32_t sourceKey = dib.bpp == 16 ? ((((key888 >> 16) & 0xFF) >> 3) << 10 |
                                                (((key888 >> 8) & 0xFF) >> 3) << 5 | ((key888 & 0xFF) >> 3))
                                             : key888;
    const int bytes = dib.bpp / 8;
    auto pixel = [&](const uint8_t* row, int x) {
        const uint8_t* q = row + x * bytes;
        // The top bit of a 5-5-5 pixel carries no colour and could spoil the comparison, so it is
        // masked off.
        if (dib.bpp == 16) return static_cast<uint32_t>(q[0] | q[1] << 8) & 0x7FFF;
        // 24 and 32 bits: blue, green, red (the fourth byte of 32 is not compared).
        return static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8 |
               static_cast<uint32_t>(q[2]) << 16;
    };
    std::vector<kx::RectI> bands;
    // A step of zero or less would keep the loop below from advancing.
    bandRows = std::max(bandRows, 1);
    for (int top = 0; top < dib.height; top += bandRows) {
        const int bottom = std::min(top + bandRows, dib.height);
        // Starting with the edges crossed lets a strip without opaque pixels fail the left < right
        // test at the end.
        int left = dib.width, right = 0;
        for (int y = top; y < bottom; ++y) {
            const uint8_t* row = dib.Row(y);
            int first = 0;
            while (first < dib.width && pixel(row, first) == sourceKey) ++first;
            // Skipping a row of key pixels also protects the next search, which has no bound of
            // its own and relies on the opaque pixel at first to stop it.
            if (first == dib.width) continue;
            int last = dib.width;
            while (pixel(row, last - 1) == sourceKey) --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (left < right) bands.push_back({left, top, right, bottom});
    }
    return bands;
}

// The skin's transparent copies done on the DIB sections' pixels: the system's TransparentBlt
// makes masks of the whole destination on every call, which costs most of a frame under Wine.
// Nearest-pixel stretching, the key compared in the source's format, the target's clip box kept.
bool CBitmapDrawEx::CopyFast(CBitmapDrawEx& target, bool useKey, uint32_t key, int x, int y, int width,
                             int height, int srcX, int srcY, int srcWidth, int srcHeight) {
    // False hands the whole copy to GDI; true means nothing is left to do. GDI may hold back
    // batched drawing, so it is flushed before the first pixel is touched, or stale pixels could
    // be read and later output land on top.
    DibBits src;
    DibBits dst;
    if (!GetDibBits(src) || !target.GetDibBits(dst)) return false;
    // 24 bits are accepted only as a source, for loaded pictures; the loops below write just 16
    // and 32 bits.
    const bool srcOk = src.bpp == 16 || src.bpp == 24 || src.bpp == 32;
    const bool dstOk = dst.bpp == 16 || dst.bpp == 32;
    if (!srcOk || !dstOk) return false;
    RECT clip{};
    ::GetClipBox(target.GetDc(), &clip);
    // The target rectangle is cut by the clip box and by the bitmap, since writing outside the
    // bitmap would hit foreign memory. With x = -5 and width 20 the columns 0 to 14 remain, and
    // the source offset is still measured from x, so reading starts 5 pixels in.
    const int left = std::max({x, static_cast<int>(clip.left), 0});
    const int top = std::max({y, static_cast<int>(clip.top), 0});
    const int right = std::min({x + width, static_cast<int>(clip.right), dst.width});
    const int bottom = std::min({y + height, static_cast<int>(clip.bottom), dst.height});
    // Nothing visible counts as done, so the caller does not try again through GDI.
    if (left >= right || top >= bottom) return true;
    ::GdiFlush();
    // Pixels travel as 0x00RRGGBB; 16-bit DIB sections hold 5-5-5.
    auto to888 = [](uint32_t v) {
        // The top bits of each channel are repeated at the bottom so that the full range is
        // reached: 31 becomes 255 and 16 becomes 132, where a plain shift would stop at 248.
        const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
    };
    auto to555 = [](uint32_t v) {
        // Drops the low three bits of each channel. A value widened by to888 comes back unchanged.
        return static_cast<uint16_t>((((v >> 16) & 0xFF) >> 3) << 10 | (((v >> 8) & 0xFF) >> 3) << 5 |
                                     ((v & 0xFF) >> 3));
    };
    const uint32_t key888 = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    // The key is compared in the source's own format.
    const uint32_t sourceKey = src.bpp == 16 ? to555(key888) : key888;
    if (!useKey && src.bpp == dst.bpp && srcWidth == width && srcHeight == height) {
        // A plain copy between surfaces of one format: row by row.
        const int bytes = src.bpp / 8;
        for (int j = top; j < bottom; ++j) {
            const int sy = srcY + (j - y);
            const int sx = srcX + (left - x);
            // A source rectangle that leaves the bitmap is left to GDI. Rows copied before that
            // point are simply drawn again by it.
            if (sy < 0 || sy >= src.height || sx < 0 || sx + (right - left) > src.width) return false;
            std::memmove(dst.Row(j) + left * bytes,
                         src.Row(sy) + sx * bytes,
                         static_cast<std::size_t>(right - left) * bytes);
        }
        return true;
    }
    if (!useKey && src.bpp == 16 && dst.bpp == 32 && srcWidth == width && srcHeight == height) {
        // 5-5-5 to 8-8-8 without stretching: the view's copy of 16-bit windows.
        for (int j = top; j < bottom; ++j) {
            const int sy = srcY + (j - y);
            const int sx = srcX + (left - x);
            if (sy < 0 || sy >= src.height || sx < 0 || sx + (right - left) > src.width) return false;
            const uint8_t* in = src.Row(sy) + sx * 2;
            uint8_t* out = dst.Row(j) + left * 4;
            for (int n = right - left; n > 0; --n, in += 2, out += 4) {
                uint16_t v;
                // Copying the bytes avoids reading through a pointer of another type.
                std::memcpy(&v, in, 2);
                const uint32_t c = to888(v);
                std::memcpy(out, &c, 4);
            }
        }
        return true;
    }
    // The source column for each visible target column is worked out once and used for all rows.
    // Stretching 16 pixels to 32, target column 5 takes 5 * 16 / 32 = 2. Counting from x and not
    // from the clipped left edge keeps the scale fixed when part of the picture is hidden; the
    // 64-bit product cannot overflow.
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int i = left; i < right; ++i)
        columns[static_cast<std::size_t>(i - left)] =
            srcX + static_cast<int>(static_cast<int64_t>(i - x) * srcWidth / width);
    for (int j = top; j < bottom; ++j) {
        const int sy = srcY + static_cast<int>(static_cast<int64_t>(j - y) * srcHeight / height);
        // Rows and columns outside the source are skipped here and leave the target as it was,
        // whereas the unstretched loops above give up and return false.
        if (sy < 0 || sy >= src.height) continue;
        const uint8_t* in = src.Row(sy);
        uint8_t* out = dst.Row(j);
        for (int i = left; i < right; ++i) {
            const int sx = columns[static_cast<std::size_t>(i - left)];
            if (sx < 0 || sx >= src.width) continue;
            uint32_t p;
            if (src.bpp == 32) {
                std::memcpy(&p, in + sx * 4, 4);
                // The fourth byte may hold anything and must not take part in the key comparison.
                p &= 0xFFFFFF;
            } else if (src.bpp == 24) {
                const uint8_t* q = in + sx * 3;
                p = static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
                    (static_cast<uint32_t>(q[2]) << 16);
            } else {
                uint16_t v;
                std::memcpy(&v, in + sx * 2, 2);
                p = v & 0x7FFF;
            }
            // The test comes before any conversion, because p and sourceKey share the source's
            // format only at this point.
            if (useKey && p == sourceKey) continue;
            if (dst.bpp == 32) {
                // Between two 16-bit surfaces the pixel passes unchanged; only differing depths
                // are converted. The fourth byte of a 32-bit target pixel becomes 0.
                const uint32_t v = src.bpp == 16 ? to888(p) : p;
                std::memcpy(out + i * 4, &v, 4);
            } else {
                const uint16_t v = src.bpp == 16 ? static_cast<uint16_t>(p) : to555(p);
                std::memcpy(out + i * 2, &v, 2);
            }
        }
    }
    return true;
}

// The GDI route for complex clip regions, unsupported formats and bare DCs. It applies the same
// zero defaults as the surface overload, since it can also be called directly.
int CBitmapDrawEx::TransparentBltTo(HDC target, uint32_t key, int x, int y, int width, int height, int srcX,
                                    int srcY, int srcWidth, int srcHeight) {
    if (target == nullptr || m_dc == nullptr) return 0;
    RECT clip{};
    const int region = ::GetClipBox(target, &clip);
    if (region == NULLREGION || region == ERROR) return 0;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    if (srcWidth == 0) srcWidth = width;
    if (srcHeight == 0) srcHeight = height;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
    ::TransparentBlt(target, x, y, width, height, m_dc, srcX, srcY, srcWidth, srcHeight, key);
    return 1;
}

// Scales the top-left part of this surface onto the top-left corner of the target. A source size
// of zero takes the target size: asking a 560 x 300 surface for 280 x 150 with no source size
// copies its upper left quarter unscaled. The brush origin is set after choosing HALFTONE, which
// needs it for an aligned pattern.
int CBitmapDrawEx::StretchBltTo(HDC target, int width, int height, int srcWidth, int srcHeight) {
    if (target == nullptr) target = m_ownerDc;
    if (target == nullptr || m_dc == nullptr) return 0;
    RECT clip{};
    const int region = ::GetClipBox(target, &clip);
    if (region == NULLREGION || region == ERROR) return 0;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    if (srcWidth == 0) srcWidth = width;
    if (srcHeight == 0) srcHeight = height;
    ::SetStretchBltMode(target, HALFTONE);
    ::SetBrushOrgEx(target, 0, 0, nullptr);
    ::StretchBlt(target, 0, 0, width, height, m_dc, 0, 0, srcWidth, srcHeight, SRCCOPY);
    return 1;
}

// Combines the stretched picture with the target by a bitwise OR: black source pixels leave the
// target alone and white ones turn it white. Sizes have no zero default here; zero or less gives
// 0.
int CBitmapDrawEx::StretchOrTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                               int srcWidth, int srcHeight) {
    HDC dc = TargetOf(target);
    if (dc == nullptr || m_dc == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    ::SetStretchBltMode(dc, HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    return ::StretchBlt(dc, x, y, width, height, m_dc, srcX, srcY, srcWidth, srcHeight, SRCPAINT);
}

int CBitmapDrawEx::AlphaBlendTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                                int srcWidth, int srcHeight, int alpha) {
    HDC dc = TargetOf(target);
    if (dc == nullptr || m_dc == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    RECT clip{};
    const int region = ::GetClipBox(dc, &clip);
    if (region == NULLREGION || region == ERROR) return 0;
    // One constant alpha; the pictures carry no alpha of their own.
    BLENDFUNCTION blend{};
    blend.BlendOp = AC_SRC_OVER;
    // Limited before the narrowing to a byte: 300 becomes 255, where a bare cast would wrap to 44
    // and make the picture nearly invisible.
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    // Zero tells the system to use the constant alpha alone and not to look at a fourth byte in
    // the source pixels.
    blend.AlphaFormat = 0;
    return ::AlphaBlend(dc, x, y, width, height, m_dc, srcX, srcY, srcWidth, srcHeight, blend) ? 1 : 0;
}

void CBitmapDrawEx::DrawLine(int x1, int y1, int x2, int y2, int penWidth, uint32_t colour, int penStyle) {
    DrawLine(nullptr, x1, y1, x2, y2, penWidth, colour, penStyle);
}

void CBitmapDrawEx::DrawLine(HDC target, int x1, int y1, int x2, int y2, int penWidth, uint32_t colour,
                             int penStyle) {
    // Null means this surface, not the owner as in the copy methods.
    if (target == nullptr) target = m_dc;
    if (target == nullptr) return;
    // LineTo leaves out its end point. Ordering the ends makes a line cover the same pixels from
    // either side: (2, 5) to (10, 5) and the reverse both paint columns 2 to 9 with a pen of width
    // 1.
    if (x2 < x1 || (x1 == x2 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    kx::CPenOwner pen(::CreatePen(penStyle, penWidth, colour));
    kx::CSelectScope select(target, pen);
    ::MoveToEx(target, x1, y1, nullptr);
    ::LineTo(target, x2, y2);
}

void CBitmapDrawEx::DrawRect(int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen) {
    DrawRect(nullptr, x1, y1, x2, y2, penWidth, fill, pen);
}

void CBitmapDrawEx::DrawRect(HDC target, int x1, int y1, int x2, int y2, int penWidth, uint32_t fill,
                             int64_t pen) {
    if (target == nullptr) target = m_dc;
    if (target == nullptr) return;
    // A pen of -1 draws the border in the fill colour, so that the rectangle looks borderless.
    const COLORREF penColour = pen == -1 ? fill : static_cast<COLORREF>(pen);
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Rectangle excludes the right and bottom edges, so a shape without extent would disappear. A
    // single point is set as a pixel and a flat shape is drawn as a line.
    if (x1 == x2 && y1 == y2) {
        ::SetPixelV(target, x1, y1, penColour);
        return;
    }
    if (x1 == x2 || y1 == y2) {
        DrawLine(target, x1, y1, x2, y2, penWidth, penColour, PS_SOLID);
        return;
    }
    kx::CPenOwner p(::CreatePen(PS_SOLID, penWidth, penColour));
    kx::CBrushOwner b(::CreateSolidBrush(fill));
    kx::CSelectScope selectPen(target, p);
    kx::CSelectScope selectBrush(target, b);
    ::Rectangle(target, x1, y1, x2, y2);
}

// Fewer than three points draw nothing. The system joins the last point to the first, so the
// caller need not repeat it.
void CBitmapDrawEx::DrawPolygon(const kx::PointI* points, int count, uint32_t fill, int64_t pen) {
    if (m_dc == nullptr || count < 3) return;
    std::vector<POINT> p(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) p[static_cast<std::size_t>(i)] = {points[i].x, points[i].y};
    kx::CPenOwner penObject(::CreatePen(PS_SOLID, 1, pen == -1 ? fill : static_cast<COLORREF>(pen)));
    kx::CBrushOwner brush(::CreateSolidBrush(fill));
    kx::CSelectScope selectPen(m_dc, penObject);
    kx::CSelectScope selectBrush(m_dc, brush);
    ::Polygon(m_dc, p.data(), count);
}

void CBitmapDrawEx::DrawCircle(int centreX, int centreY, int radius, uint32_t penColour, int penWidth,
                               int64_t fill) {
    if (m_dc == nullptr) return;
    kx::CPenOwner pen(::CreatePen(PS_SOLID, penWidth, penColour));
    kx::CSelectScope selectPen(m_dc, pen);
    // A fill of -1 leaves the inside untouched. Arc with equal start and end points draws the full
    // outline, while Ellipse would also fill it with whatever brush the DC holds.
    if (fill == -1) {
        ::Arc(m_dc,
              centreX - radius,
              centreY - radius,
              centreX + radius,
              centreY + radius,
              centreX,
              centreY + radius,
              centreX,
              centreY + radius);
        return;
    }
    kx::CBrushOwner brush(::CreateSolidBrush(static_cast<COLORREF>(fill)));
    kx::CSelectScope selectBrush(m_dc, brush);
    ::Ellipse(m_dc, centreX - radius, centreY - radius, centreX + radius, centreY + radius);
}

void CBitmapDrawEx::DrawHatchRect(int left, int top, int right, int bottom, uint32_t colour, int hatchStyle) {
    if (m_dc == nullptr || right <= left || bottom <= top) return;
    // The brush is kept between calls and remade only for another style or colour. Replacing it is
    // possible because the scope below takes it out of the DC before the method returns.
    if (!m_hatchBrush.IsValid() || m_hatchStyle != hatchStyle || m_hatchColour != colour) {
        m_hatchBrush.Reset(::CreateHatchBrush(hatchStyle, colour));
        m_hatchStyle = hatchStyle;
        m_hatchColour = colour;
    }
    // Transparent: the gaps between the hatch lines keep the picture under them.
    const int mode = ::SetBkMode(m_dc, TRANSPARENT);
    {
        kx::CSelectScope brush(m_dc, m_hatchBrush);
        kx::CSelectScope pen(m_dc, ::GetStockObject(NULL_PEN));
        // Without a pen the fill stops one pixel short of the right and bottom edges.
        ::Rectangle(m_dc, left, top, right + 1, bottom + 1);
    }
    ::SetBkMode(m_dc, mode);
}

// Draws only the border: the null brush keeps the inside, and the transparent mode keeps the
// picture in the gaps of a dashed pen. Right and bottom are exclusive, so (0, 0, 10, 10) ends at
// column 9.
void CBitmapDrawEx::DrawFrameRect(int left, int top, int right, int bottom, uint32_t colour, int penStyle) {
    if (m_dc == nullptr || right <= left || bottom <= top) return;
    const int mode = ::SetBkMode(m_dc, TRANSPARENT);
    {
        kx::CPenOwner pen(::CreatePen(penStyle, 1, colour));
        kx::CSelectScope selectPen(m_dc, pen);
        kx::CSelectScope brush(m_dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(m_dc, left, top, right, bottom);
    }
    ::SetBkMode(m_dc, mode);
}

// Corners may come in any order. The lines lie on the given coordinates themselves, so a frame
// from 0 to 10 touches column 10, unlike DrawFrameRect.
void CBitmapDrawEx::DrawFrame(int x1, int y1, int x2, int y2, uint32_t colour, int penStyle) {
    DrawLine(nullptr, std::min(x1, x2), y1, std::max(x1, x2), y1, 1, colour, penStyle);
    DrawLine(nullptr, std::min(x1, x2), y2, std::max(x1, x2), y2, 1, colour, penStyle);
    DrawLine(nullptr, x2, std::min(y1, y2), x2, std::max(y1, y2), 1, colour, penStyle);
    DrawLine(nullptr, x1, std::min(y1, y2), x1, std::max(y1, y2), 1, colour, penStyle);
}

// Returns the font selected before, as a number to hand to RestoreFont, or 0 when nothing was
// selected. Restore it before the font object is destroyed.
uintptr_t CBitmapDrawEx::SelectFont(const kx::IFontObject* font) {
    const auto* gdi = dynamic_cast<const CGdiFont*>(font);
    if (m_dc == nullptr || gdi == nullptr) return 0;
    return reinterpret_cast<uintptr_t>(::SelectObject(m_dc, gdi->Get()));
}

void CBitmapDrawEx::RestoreFont(uintptr_t previous) {
    // Zero is ignored, so the result of a failed SelectFont can be passed on unchecked.
    if (m_dc && previous) ::SelectObject(m_dc, reinterpret_cast<HGDIOBJ>(previous));
}

void CBitmapDrawEx::SetBackgroundMode(int mode) {
    // Any mode other than kBkOpaque counts as transparent.
    if (m_dc) ::SetBkMode(m_dc, mode == kx::kBkOpaque ? OPAQUE : TRANSPARENT);
}

void CBitmapDrawEx::SetTextBackground(uint32_t colour) {
    // Shows only in opaque mode, and replaces the background colour that Create gave the DC.
    if (m_dc) ::SetBkColor(m_dc, colour);
}

void CBitmapDrawEx::SetTextColour(uint32_t colour) {
    if (m_dc) ::SetTextColor(m_dc, colour);
}

// Measures with the font currently selected, so SelectFont has to come first. Line breaks do not
// start a new line in the result, and a failure gives an empty size.
kx::SizeI CBitmapDrawEx::MeasureText(const std::wstring& text) {
    SIZE size{};
    if (m_dc == nullptr || !::GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size))
        return {};
    return {size.cx, size.cy};
}

void CBitmapDrawEx::DrawTextAt(const std::wstring& text, int x, int y, unsigned flags) {
    if (m_dc == nullptr) return;
    // The rectangle has no extent and serves only as an anchor. The flags need DT_NOCLIP for the
    // text to show beyond it; DT_CENTER and DT_RIGHT then align the text about x.
    RECT rect{x, y, x, y};
    ::DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

void CBitmapDrawEx::TextOutAt(int x, int y, const std::wstring& text) {
    if (m_dc) ::TextOutW(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Null removes the clipping. A rectangle forms a simple region, so copies onto this surface can
// still take the fast path.
void CBitmapDrawEx::SetClipRect(const kx::RectI* rect) {
    if (m_dc == nullptr) return;
    if (rect == nullptr) {
        ::SelectClipRgn(m_dc, nullptr);
        return;
    }
    // The DC takes a copy of the region, so ours can be freed on return.
    kx::CRegionOwner region(::CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom));
    ::SelectClipRgn(m_dc, region);
}

bool CBitmapDrawEx::IsClipEmpty() const {
    if (m_dc == nullptr) return true;
    RECT clip{};
    const int region = ::GetClipBox(m_dc, &clip);
    // An error counts as empty, like an absent DC, since nothing can be drawn in these cases.
    return region == NULLREGION || region == ERROR;
}

// Puts the block into the top-left corner. One larger than the surface is refused as a whole, not
// cut; a smaller one leaves the rest of the surface unchanged.
bool CBitmapDrawEx::PutPixels(const uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || m_dc == nullptr || width <= 0 || height <= 0 || width > m_width ||
        height > m_height)
        return false;
    // A top-down 32-bit block: its bytes are the decoder's blue, green, red and alpha.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height marks the first row as the top one; a positive height would turn the
    // picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The system converts to the surface's own depth on the way, so a 16-bit surface takes the
    // same 32-bit input.
    const int rows = ::SetDIBitsToDevice(m_dc,
                                         0,
                                         0,
                                         static_cast<DWORD>(width),
                                         static_cast<DWORD>(height),
                                         0,
                                         0,
                                         0,
                                         static_cast<UINT>(height),
                                         pixels,
                                         &info,
                                         DIB_RGB_COLORS);
    return rows == height;
}

int64_t CBitmapDrawEx::GetPixel(int x, int y) const {
    if (m_dc == nullptr) return -1;
    const COLORREF c = ::GetPixel(m_dc, x, y);
    // Points outside the bitmap or the clip region are reported as -1. The result is 64 bits wide,
    // so no colour can equal it; a colour has red in its low byte.
    return c == CLR_INVALID ? -1 : static_cast<int64_t>(c);
}
