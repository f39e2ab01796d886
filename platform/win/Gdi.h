#pragma once
// GDI: owners of pens, brushes, fonts, bitmaps and regions; a selection that puts the previous
// object back; device contexts that are released or deleted at the end of their scope.
// Declare the object before the selection so the selection ends first.
#include <windows.h>

#include <utility>

namespace kx {

template <class H>
class CGdiOwner {
public:
    CGdiOwner() = default;
    explicit CGdiOwner(H handle) : m_handle(handle) {}
    CGdiOwner(const CGdiOwner&) = delete;
    CGdiOwner& operator=(const CGdiOwner&) = delete;
    CGdiOwner(CGdiOwner&& other) noexcept : m_handle(other.Detach()) {}
    CGdiOwner& operator=(CGdiOwner&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    ~CGdiOwner() { Reset(); }

    H Get() const { return m_handle; }
    operator H() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr; }

    void Reset(H handle = nullptr) {
        if (m_handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }
    H Detach() { return std::exchange(m_handle, nullptr); }

private:
    H m_handle = nullptr;
};

using CPenOwner = CGdiOwner<HPEN>;
using CBrushOwner = CGdiOwner<HBRUSH>;
using CFontOwner = CGdiOwner<HFONT>;
using CBitmapOwner = CGdiOwner<HBITMAP>;
using CRegionOwner = CGdiOwner<HRGN>;

// Selects a pen, brush, font or bitmap and selects the previous one again at the end.
// Not for regions: SelectObject copies a region into the clip and returns no previous object.
class CSelectScope {
public:
    CSelectScope(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;
    ~CSelectScope() {
        if (IsSelected()) ::SelectObject(m_dc, m_previous);
    }
    bool IsSelected() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// WM_PAINT: BeginPaint and EndPaint.
class CPaintDcScope {
public:
    explicit CPaintDcScope(HWND hwnd) : m_hwnd(hwnd), m_dc(::BeginPaint(hwnd, &m_paint)) {}
    CPaintDcScope(const CPaintDcScope&) = delete;
    CPaintDcScope& operator=(const CPaintDcScope&) = delete;
    ~CPaintDcScope() { ::EndPaint(m_hwnd, &m_paint); }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    const RECT& GetDirtyRect() const { return m_paint.rcPaint; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};

// The client area's DC of a window (null: the screen), released at the end.
class CWindowDcScope {
public:
    explicit CWindowDcScope(HWND hwnd) : m_hwnd(hwnd), m_dc(::GetDC(hwnd)) {}
    CWindowDcScope(const CWindowDcScope&) = delete;
    CWindowDcScope& operator=(const CWindowDcScope&) = delete;
    ~CWindowDcScope() {
        if (m_dc) ::ReleaseDC(m_hwnd, m_dc);
    }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    bool IsValid() const { return m_dc != nullptr; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// A memory DC compatible with another (off-screen drawing), deleted at the end.
class CCompatibleDcScope {
public:
    explicit CCompatibleDcScope(HDC other) : m_dc(::CreateCompatibleDC(other)) {}
    CCompatibleDcScope(const CCompatibleDcScope&) = delete;
    CCompatibleDcScope& operator=(const CCompatibleDcScope&) = delete;
    ~CCompatibleDcScope() {
        if (m_dc) ::DeleteDC(m_dc);
    }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    bool IsValid() const { return m_dc != nullptr; }

private:
    HDC m_dc;
};

}  // namespace kx
