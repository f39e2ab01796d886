#pragma once
// A bitmap file in a memory surface: the skin "System.bmp" that every button and window frame
// copies its pictures from, with 0xFF00FF as the transparent colour.
#include <memory>
#include <string>

#include "uikit/Graphics.h"

class BitmapImage {
public:
    // owner: the main drawing surface, the default target of DrawTransparent.
    explicit BitmapImage(kx::ISurface* owner);
    virtual ~BitmapImage();
    BitmapImage(const BitmapImage&) = delete;
    BitmapImage& operator=(const BitmapImage&) = delete;

    // Loads the file (path as given). 0 on success, 1 on failure. window: the surface the bitmap's
    // memory surface is made compatible with (none: the owner).
    int LoadFromFile(kx::ISurface* window, const std::wstring& path);
    // Copies a source rectangle with the skin's transparent colour, stretching when the sizes
    // differ. Target none: the owner; w or h 0: the bitmap's width or height; source w or h 0: w or h.
    void DrawTransparent(kx::ISurface* target, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                         int srcH) const;
    // The same with a halftone stretch combined by bitwise OR.
    void DrawOr(kx::ISurface* target, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                int srcH) const;

    kx::ISurface* GetOwner() const { return m_pOwner; }
    void SetOwner(kx::ISurface* owner) { m_pOwner = owner; }
    kx::ISurface* GetSurface() const { return m_pBitmap.get(); }
    // True when the skin can be drawn: a loaded bitmap and a main surface to draw on.
    bool HasSurface() const { return m_pOwner != nullptr && m_pBitmap != nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    kx::ISurface* m_pOwner;
    std::unique_ptr<kx::ISurface> m_pBitmap;
    int m_width = 0;
    int m_height = 0;
};
