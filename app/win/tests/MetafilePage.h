// A printed page as the tests look at it: an enhanced metafile played back onto a page bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kx::test::program {

// The metafile played onto a page bitmap of that size (black first, so a page that paints
// nothing shows it); its pixels as COLORREF values, row by row. Empty when it cannot be played.
inline std::vector<COLORREF> PlayMetafilePage(const std::wstring& path, int width, int height) {
    std::vector<COLORREF> out;
    HENHMETAFILE file = ::GetEnhMetaFileW(path.c_str());
    if (file == nullptr) return out;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::PatBlt(dc, 0, 0, width, height, BLACKNESS);
        const RECT page{0, 0, width, height};
        if (::PlayEnhMetaFile(dc, file, &page)) {
            ::GdiFlush();
            const auto* p = static_cast<const uint32_t*>(bits);  // 0x00RRGGBB in the DIB
            out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (int i = 0; i < width * height; ++i)
                out.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
        }
        ::SelectObject(dc, old);
    }
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::DeleteEnhMetaFile(file);
    return out;
}

}  // namespace kx::test::program
