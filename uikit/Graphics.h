#pragma once
// What the toolkit sees of drawing: off-screen surfaces, fonts and the service that makes them.
// The Windows build draws with GDI (uikit/win: CBitmapDrawEx and its graphics service); the
// toolkit's logic and its native tests see only these interfaces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kx {

// Colours are COLORREF values: red in the low byte. The colour arguments that allow -1
// ("background", "fill colour") take a signed 64-bit value so both fit.
constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}
constexpr int RedOf(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr uint32_t kSkinKeyColour = 0xFF00FF;    // transparent colour of skin parts and overlays
inline constexpr unsigned kTextNoClipNoPrefix = 0x900;  // DT_NOCLIP | DT_NOPREFIX
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDot = 2;                 // PS_DOT
inline constexpr int kHatchBackwardDiagonal = 3;  // HS_BDIAGONAL
inline constexpr int kHatchDiagonalCross = 5;     // HS_DIAGCROSS
inline constexpr uint8_t kAnsiCharset = 0;
inline constexpr uint8_t kDraftQuality = 1;

struct PointI {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PointI&) const = default;
};

struct SizeI {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const SizeI&) const = default;
};

struct RectI {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const RectI&) const = default;
};

// A LOGFONTW in portable form.
struct stLogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = kAnsiCharset;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::wstring faceName;  // at most 31 characters
};

// A font made by the graphics service; selected into surfaces for measuring and drawing.
class IFontObject {
public:
    virtual ~IFontObject() = default;
    virtual const stLogFont& GetDescription() const = 0;
};

// An off-screen drawing surface: a memory drawing context with one bitmap, made compatible with
// an owner surface, and the drawing and copying operations of the program. Copies that name no
// target go to the owner. Positions are pixels; negative sizes are never passed.
class ISurface {
public:
    virtual ~ISurface() = default;

    // Binds and sizes the surface: false without an owner; an unchanged size keeps everything.
    virtual bool Create(int bitsPerPixel, ISurface* owner, int width, int height, const std::wstring& name,
                        uint32_t background) = 0;
    // Keeps a bitmap at least this large unless force is 1; false when kept or on failure.
    virtual bool CreateBitmap(int width, int height, int force) = 0;
    virtual void Release() = 0;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual uint32_t GetBackgroundColour() const = 0;
    virtual const std::wstring& GetName() const = 0;
    virtual ISurface* GetOwner() const = 0;
    virtual bool HasBitmap() const = 0;

    // Colour -1: the background colour. Negative x or y count back from the last column or row;
    // a width or height of 0 means the whole surface.
    virtual void FillRect(int64_t colour, int x, int y, int width, int height) = 0;
    // Plain copy; width or height 0: the surface's. Returns 0 when nothing was copied.
    virtual int BitBltTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY) = 0;
    // Copy leaving `key` transparent; destination size 0: the surface's, source size 0: the
    // destination's (stretched otherwise). 0 without a target or with an empty clip on it.
    virtual int TransparentBltTo(ISurface* target, uint32_t key, int x, int y, int width, int height,
                                 int srcX, int srcY, int srcWidth, int srcHeight) = 0;
    // Halftone stretch combined by bitwise OR with what the target holds (skin end caps).
    virtual int StretchOrTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                            int srcWidth, int srcHeight) = 0;
    // Stretch blended over the target with one alpha for the whole picture (0..255; 255: the picture
    // replaces what it covers). 0 without a target, with an empty clip on it or an empty size.
    virtual int AlphaBlendTo(ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                             int srcWidth, int srcHeight, int alpha) = 0;

    // Lines end before their far end point; the points are ordered by x, then by y.
    virtual void DrawLine(int x1, int y1, int x2, int y2, int penWidth, uint32_t colour, int penStyle) = 0;
    // Filled rectangle with an outline (pen colour -1: the fill colour); degenerate boxes are lines.
    virtual void DrawRect(int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen) = 0;
    // The rectangle from (left, top) to (right, bottom), right and bottom excluded, hatched in the
    // colour (kHatchBackwardDiagonal or kHatchDiagonalCross, in 8x8 cells from the surface's
    // origin); between the hatch lines the surface keeps what it holds.
    virtual void DrawHatchRect(int left, int top, int right, int bottom, uint32_t colour, int hatchStyle) = 0;
    // The 1-pixel frame of that rectangle (kPenSolid, or kPenDot: every other pixel on).
    virtual void DrawFrameRect(int left, int top, int right, int bottom, uint32_t colour, int penStyle) = 0;
    // Filled polygon with a 1-pixel outline (pen colour -1: the fill colour).
    virtual void DrawPolygon(const PointI* points, int count, uint32_t fill, int64_t pen) = 0;

    // Text through the surface's context: the font selected, background mode and colour, text colour.
    // SelectFont returns a token of the previous font for RestoreFont.
    virtual uintptr_t SelectFont(const IFontObject* font) = 0;
    virtual void RestoreFont(uintptr_t previous) = 0;
    virtual void SetBackgroundMode(int mode) = 0;
    virtual void SetTextBackground(uint32_t colour) = 0;
    virtual void SetTextColour(uint32_t colour) = 0;
    // Extent of a text in the selected font; line feeds are not interpreted.
    virtual SizeI MeasureText(const std::wstring& text) = 0;
    // Text with the point as the top-left corner of its rectangle (line feeds break lines).
    virtual void DrawTextAt(const std::wstring& text, int x, int y, unsigned flags) = 0;
    virtual void TextOutAt(int x, int y, const std::wstring& text) = 0;

    // Clip of the drawing context: none, or one rectangle.
    virtual void SetClipRect(const RectI* rect) = 0;
    // True when the clip box is empty or cannot be read.
    virtual bool IsClipEmpty() const = 0;

    // Colour of one pixel (COLORREF), for tests and checks; -1 outside or without a bitmap.
    virtual int64_t GetPixel(int x, int y) const = 0;
    // Writes a decoded picture into the top-left corner: 32-bit pixels 0xAARRGGBB (the system
    // decoder's form), top row first. False without a bitmap that large.
    virtual bool PutPixels(const uint32_t* pixels, int width, int height) {
        (void)pixels;
        (void)width;
        (void)height;
        return false;
    }
    // Where a transparent copy keyed on `key` writes anything: for each band of `bandRows` rows,
    // the columns from its first pixel other than the key to its last (bands without one are left
    // out). Copying only these rectangles gives the same target as copying the whole surface. This
    // reads every pixel through GetPixel; surfaces with their pixels at hand do it faster.
    virtual std::vector<RectI> OpaqueBands(uint32_t key, int bandRows) const;
};

// Makes surfaces and fonts. One program-wide service, installed at start-up.
class IGraphics {
public:
    virtual ~IGraphics() = default;
    virtual std::unique_ptr<ISurface> CreateSurface() = 0;
    // nullptr when the font cannot be made.
    virtual std::unique_ptr<IFontObject> CreateFontObject(const stLogFont& description) = 0;
    // A bitmap file in a surface of its own, compatible with owner. nullptr when it cannot be read.
    virtual std::unique_ptr<ISurface> LoadBitmapFile(const std::wstring& path, ISurface* owner) = 0;
};

void SetGraphics(std::shared_ptr<IGraphics> graphics);
// The installed service, or nullptr before start-up installed one.
IGraphics* GetGraphics();

// Selects a font into a surface for the scope and puts the previous one back.
class CFontSelection {
public:
    CFontSelection(ISurface* surface, const IFontObject* font)
        : m_surface(surface), m_previous(surface && font ? surface->SelectFont(font) : 0) {}
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;
    ~CFontSelection() {
        if (m_surface && m_previous) m_surface->RestoreFont(m_previous);
    }

private:
    ISurface* m_surface;
    uintptr_t m_previous;
};

}  // namespace kx
