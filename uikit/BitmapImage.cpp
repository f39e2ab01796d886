/*
 * Wraps one bitmap file in a memory surface and copies parts of it to a target. LoadFromFile fills
 * the surface and the size that both draw methods use for their defaults, so before a first
 * successful load they draw nothing. The owner serves both as fallback reference surface for
 * loading and as fallback target for drawing.
 */
#include "uikit/BitmapImage.h"

BitmapImage::BitmapImage(kx::ISurface* owner) : m_pOwner(owner) {}

BitmapImage::~BitmapImage() = default;

int BitmapImage::LoadFromFile(kx::ISurface* window, const std::wstring& path) {
    kx::IGraphics* graphics = kx::GetGraphics();
    if (graphics == nullptr) return 1;
    auto bitmap = graphics->LoadBitmapFile(path, window ? window : m_pOwner);
    if (!bitmap) return 1;
    // The members change only after a successful load, so a failed one keeps the previous picture.
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
    m_pBitmap = std::move(bitmap);
    return 0;
}

void BitmapImage::DrawTransparent(kx::ISurface* target, int x, int y, int w, int h, int srcX, int srcY,
                                  int srcW, int srcH) const {
    // A negative size draws nothing; 0 stands for the whole image.
    if (!m_pBitmap || w < 0 || h < 0 || srcW < 0 || srcH < 0) return;
    if (target == nullptr) target = m_pOwner;
    if (target == nullptr) return;
    if (w == 0) w = m_width;
    if (h == 0) h = m_height;
    // The source defaults come after the target's: w 32 with srcW 0 copies 32 pixels unscaled.
    if (srcW == 0) srcW = w;
    if (srcH == 0) srcH = h;
    m_pBitmap->TransparentBltTo(target, kx::kSkinKeyColour, x, y, w, h, srcX, srcY, srcW, srcH);
}

void BitmapImage::DrawOr(kx::ISurface* target, int x, int y, int w, int h, int srcX, int srcY, int srcW,
                         int srcH) const {
    // A negative size draws nothing; 0 stands for the whole image.
    if (!m_pBitmap || w < 0 || h < 0 || srcW < 0 || srcH < 0) return;
    if (target == nullptr) target = m_pOwner;
    if (target == nullptr) return;
    if (w == 0) w = m_width;
    if (h == 0) h = m_height;
    if (srcW == 0) srcW = w;
    if (srcH == 0) srcH = h;
    m_pBitmap->StretchOrTo(target, x, y, w, h, srcX, srcY, srcW, srcH);
}
