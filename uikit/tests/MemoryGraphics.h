#pragma once
// A small software raster behind the toolkit's drawing interfaces, for the native tests, the
// benchmark and the fuzz targets: 32-bit pixels, nearest-neighbour stretching, and a text drawing
// that paints one block per character so tests can probe where and in which colour text lands.
// Text extents are deterministic: each character is as wide as the font's width, or half its height.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uikit/Graphics.h"

namespace kx::test {

// The surface's pixels. Allocated zeroed by one call and copied whole by memcpy: a std::vector fill
// is a template whose instance the test programs' link may take from one of their unoptimised,
// sanitized units, and it cost a tenth of a display test's run. calloc, since a large block comes
// zeroed from the system untouched: a full-screen surface whose pixels are not all drawn does not
// fault in and clear every page.
class CPixelRaster {
public:
    void Zeroed(std::size_t count);
    void Assign(const std::vector<uint32_t>& pixels);
    void clear() {
        m_data.reset();
        m_size = 0;
    }
    bool empty() const { return m_size == 0; }
    uint32_t* data() { return m_data.get(); }
    const uint32_t* data() const { return m_data.get(); }
    uint32_t& operator[](std::size_t i) { return m_data.get()[i]; }
    uint32_t operator[](std::size_t i) const { return m_data.get()[i]; }

private:
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t, Free> m_data;
    std::size_t m_size = 0;
};

class CMemoryFont : public IFontObject {
public:
    explicit CMemoryFont(const stLogFont& d) : m_desc(d) {}
    const stLogFont& GetDescription() const override { return m_desc; }
    int Height() const;
    int CharWidth() const;

private:
    stLogFont m_desc;
};

struct TextCall {
    std::wstring text;
    int x;
    int y;
    uint32_t colour;
    int height;  // of the selected font
};

class CMemorySurface : public ISurface {
public:
    bool Create(int bitsPerPixel, ISurface* owner, int width, int height, const std::wstring& name,
                uint32_t background) override;
    bool CreateBitmap(int width, int height, int force) override;
    void Release() override;
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    uint32_t GetBackgroundColour() const override { return m_background; }
    const std::wstring& GetName() const override { return m_name; }
    ISurface* GetOwner() const override { return m_owner; }
    bool HasBitmap() const override { return !m_pixels.empty(); }
    void FillRect(int64_t colour, int x, int y, int width, int height) override;
    int BitBltTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY) override;
    int TransparentBltTo(ISurface* target, uint32_t key, int x, int y, int width, int height, int srcX,
                         int srcY, int srcWidth, int srcHeight) override;
    int StretchOrTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                    int srcHeight) override;
    int AlphaBlendTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                     int srcHeight, int alpha) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penWidth, uint32_t colour, int penStyle) override;
    void DrawRect(int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen) override;
    void DrawHatchRect(int left, int top, int right, int bottom, uint32_t colour, int hatchStyle) override;
    void DrawFrameRect(int left, int top, int right, int bottom, uint32_t colour, int penStyle) override;
    void DrawPolygon(const PointI* points, int count, uint32_t fill, int64_t pen) override;
    uintptr_t SelectFont(const IFontObject* font) override;
    void RestoreFont(uintptr_t previous) override;
    void SetBackgroundMode(int mode) override { m_bkMode = mode; }
    void SetTextBackground(uint32_t colour) override { m_textBack = colour; }
    void SetTextColour(uint32_t colour) override { m_textColour = colour; }
    SizeI MeasureText(const std::wstring& text) override;
    void DrawTextAt(const std::wstring& text, int x, int y, unsigned flags) override;
    void TextOutAt(int x, int y, const std::wstring& text) override;
    void SetClipRect(const RectI* rect) override;
    bool IsClipEmpty() const override;
    int64_t GetPixel(int x, int y) const override;
    bool PutPixels(const uint32_t* pixels, int width, int height) override;
    std::vector<RectI> OpaqueBands(uint32_t key, int bandRows) const override;

    // Test access.
    void SetPixel(int x, int y, uint32_t colour);
    // The whole bitmap at once (same size).
    void SetPixels(const std::vector<uint32_t>& pixels) { m_pixels.Assign(pixels); }
    // Every pixel as GetPixel reads it, row by row.
    std::vector<int64_t> PixelValues() const;
    std::vector<TextCall> m_textCalls;
    int m_measureCalls = 0;
    bool m_measureZero = false;  // every measurement gives (0, 0)

private:
    void Put(int x, int y, uint32_t colour);
    // Scaled copy of this surface onto the target, each visible pixel combined (source, destination).
    int CopyScaled(ISurface* target, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                   int srcHeight, const std::function<uint32_t(uint32_t, uint32_t)>& combine);
    // The part of [x, x + width) x [y, y + height) that Put would write (surface and clip); false when
    // nothing. Loops run over this box only, so large copies outside stay cheap.
    bool VisibleBox(int x, int y, int width, int height, int& i0, int& j0, int& i1, int& j1) const;
    // The first pixel of row y (0 <= y < height, pixels present).
    uint32_t* Row(int y) {
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    const uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    void PaintText(const std::wstring& text, int x, int y, bool lineFeeds);

    std::wstring m_name;
    ISurface* m_owner = nullptr;
    int m_bits = 32;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_background = 0;
    CPixelRaster m_pixels;
    const CMemoryFont* m_font = nullptr;
    int m_bkMode = kBkOpaque;
    uint32_t m_textBack = 0xFFFFFF;
    uint32_t m_textColour = 0;
    bool m_clipSet = false;
    RectI m_clip;
};

class CMemoryGraphics : public IGraphics {
public:
    std::unique_ptr<ISurface> CreateSurface() override;
    std::unique_ptr<IFontObject> CreateFontObject(const stLogFont& description) override;
    std::unique_ptr<ISurface> LoadBitmapFile(const std::wstring& path, ISurface* owner) override;

    // Bitmaps LoadBitmapFile hands out by name before it looks at the disk.
    void AddBitmap(const std::wstring& name, int width, int height, std::vector<uint32_t> pixels);
    int m_fontsMade = 0;

private:
    struct Bitmap {
        int width;
        int height;
        std::vector<uint32_t> pixels;
    };
    std::map<std::wstring, Bitmap> m_bitmaps;
};

// A skin whose 16 x 16 tile at column c, row r is filled with TileColour(c, r), with a 1-pixel
// magenta border in the tiles of row 63 (to see transparency).
uint32_t TileColour(int column, int row);
const std::vector<uint32_t>& MakeTileSkin(int columns, int rows);

}  // namespace kx::test
