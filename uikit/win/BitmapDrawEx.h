#pragma once
// The off-screen drawing surface of the whole program: a memory device context compatible with an
// owner device context, one DIB section selected into it, and the drawing and copying operations.
// Through kx::ISurface it is what the toolkit draws on; the waveform drawers use it directly.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/win/Gdi.h"
#include "uikit/Graphics.h"

class CBitmapDrawEx : public kx::ISurface {
public:
    CBitmapDrawEx();
    ~CBitmapDrawEx() override;
    CBitmapDrawEx(const CBitmapDrawEx&) = delete;
    CBitmapDrawEx& operator=(const CBitmapDrawEx&) = delete;

    // Binds and sizes the surface against an owner device context (a window's, or another
    // surface's). False without an owner; an unchanged size keeps the bitmap and what it holds.
    bool Create(int bitsPerPixel, HDC ownerDc, int width, int height, const std::wstring& name,
                uint32_t background);
    // The same against another surface, which then receives the copies that name no target.
    bool Create(int bitsPerPixel, kx::ISurface* owner, int width, int height, const std::wstring& name,
                uint32_t background) override;
    bool CreateBitmap(int width, int height, int force) override;
    void Release() override;
    // Takes a loaded bitmap (the skin) into a new memory DC compatible with ownerDc.
    bool Adopt(HDC ownerDc, HBITMAP bitmap, const std::wstring& name);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    uint32_t GetBackgroundColour() const override { return m_background; }
    const std::wstring& GetName() const override { return m_name; }
    kx::ISurface* GetOwner() const override { return m_pOwner; }
    bool HasBitmap() const override { return m_bitmap.IsValid() && m_dc != nullptr; }
    HDC GetDc() const { return m_dc; }
    HDC GetOwnerDc() const { return m_ownerDc; }
    HBITMAP GetBitmap() const { return m_bitmap.Get(); }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }

    void FillRect(int64_t colour, int x, int y, int width, int height) override;
    int BitBltTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY) override;
    int BitBltTo(HDC target, int x, int y, int width, int height, int srcX, int srcY);
    int TransparentBltTo(kx::ISurface* target, uint32_t key, int x, int y, int width, int height, int srcX,
                         int srcY, int srcWidth, int srcHeight) override;
    int TransparentBltTo(HDC target, uint32_t key, int x, int y, int width, int height, int srcX, int srcY,
                         int srcWidth, int srcHeight);
    int StretchBltTo(HDC target, int width, int height, int srcWidth, int srcHeight);
    int AlphaBlendTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                     int srcWidth, int srcHeight, int alpha) override;
    int StretchOrTo(kx::ISurface* target, int x, int y, int width, int height, int srcX, int srcY,
                    int srcWidth, int srcHeight) override;

    void DrawLine(int x1, int y1, int x2, int y2, int penWidth, uint32_t colour, int penStyle) override;
    void DrawLine(HDC target, int x1, int y1, int x2, int y2, int penWidth, uint32_t colour, int penStyle);
    void DrawRect(int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen) override;
    void DrawRect(HDC target, int x1, int y1, int x2, int y2, int penWidth, uint32_t fill, int64_t pen);
    void DrawPolygon(const kx::PointI* points, int count, uint32_t fill, int64_t pen) override;
    void DrawCircle(int centreX, int centreY, int radius, uint32_t penColour, int penWidth, int64_t fill);
    void DrawHatchRect(int left, int top, int right, int bottom, uint32_t colour, int hatchStyle) override;
    void DrawFrameRect(int left, int top, int right, int bottom, uint32_t colour, int penStyle) override;
    void DrawFrame(int x1, int y1, int x2, int y2, uint32_t colour, int penStyle);

    uintptr_t SelectFont(const kx::IFontObject* font) override;
    void RestoreFont(uintptr_t previous) override;
    void SetBackgroundMode(int mode) override;
    void SetTextBackground(uint32_t colour) override;
    void SetTextColour(uint32_t colour) override;
    kx::SizeI MeasureText(const std::wstring& text) override;
    void DrawTextAt(const std::wstring& text, int x, int y, unsigned flags) override;
    void TextOutAt(int x, int y, const std::wstring& text) override;
    void SetClipRect(const kx::RectI* rect) override;
    bool IsClipEmpty() const override;
    int64_t GetPixel(int x, int y) const override;
    bool PutPixels(const uint32_t* pixels, int width, int height) override;
    std::vector<kx::RectI> OpaqueBands(uint32_t key, int bandRows) const override;

private:
    // The pixels of the DIB section, for the copies done without GDI.
    struct DibBits {
        uint8_t* bits = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        int bpp = 0;
        bool bottomUp = true;
        uint8_t* Row(int y) const {
            return bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
        }
    };
    bool GetDibBits(DibBits& dib) const;
    // Copies between DIB sections without GDI (which makes masks of the whole destination on every
    // transparent copy and converts pixel formats slowly under Wine). False when it cannot.
    bool CopyFast(CBitmapDrawEx& target, bool useKey, uint32_t key, int x, int y, int width, int height,
                  int srcX, int srcY, int srcWidth, int srcHeight);
    HDC TargetOf(kx::ISurface* target) const;
    void ReportFailure(int width, int height, DWORD error) const;

    std::wstring m_name;
    HDC m_dc = nullptr;  // owned memory DC
    HDC m_ownerDc = nullptr;
    kx::ISurface* m_pOwner = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 32;
    uint32_t m_background = 0;
    kx::CBrushOwner m_hatchBrush;
    int m_hatchStyle = -1;
    int64_t m_hatchColour = -1;
    kx::CBitmapOwner m_bitmap;
    HGDIOBJ m_initialBitmap = nullptr;  // the memory DC's own, selected back before it is deleted
};

namespace kx {

// Fonts and surfaces made with GDI. Installed once at start-up: SetGraphics(CreateGdiGraphics()).
std::shared_ptr<IGraphics> CreateGdiGraphics();

}  // namespace kx
