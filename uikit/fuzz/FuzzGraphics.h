/*
 * Supplies the graphics interfaces with objects that only remember state. CNullGraphics hands each
 * new surface or font to the caller, who owns it. A surface keeps its owner and its selected font
 * as bare pointers, so both must outlive their use. The selected font decides what MeasureText
 * returns, so pairing SelectFont with RestoreFont matters to code that measures text.
 */
#pragma once
// Graphics for the fuzz targets: surfaces keep their sizes and draw nothing, fonts measure each
// character as half their height. Layouts may ask for large surfaces; nothing is allocated for them.
#include <memory>
#include <string>

#include "uikit/Graphics.h"

namespace kx::test {

class CNullFont : public IFontObject {
public:
    explicit CNullFont(const stLogFont& d) : m_desc(d) {}
    const stLogFont& GetDescription() const override { return m_desc; }

private:
    stLogFont m_desc;
};

class CNullSurface : public ISurface {
public:
    bool Create(int, ISurface* owner, int width, int height, const std::wstring& name,
                uint32_t background) override {
        // These are stored before the owner check, so a call with a null owner still changes them,
        // but leaves the size as it was and returns false.
        m_owner = owner;
        m_name = name;
        m_background = background;
        if (owner == nullptr) return false;
        m_width = width;
        m_height = height;
        return true;
    }
    bool CreateBitmap(int width, int height, int force) override {
        // A surface that already covers the request is left alone unless force is 1. At 800 x 600,
        // a request for 640 x 480 returns false; 900 x 100 is taken as it is, so the height
        // shrinks.
        if (m_width >= width && m_height >= height && force != 1) return false;
        m_width = width;
        m_height = height;
        return m_owner != nullptr;
    }
    void Release() override {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    uint32_t GetBackgroundColour() const override { return m_background; }
    const std::wstring& GetName() const override { return m_name; }
    ISurface* GetOwner() const override { return m_owner; }
    bool HasBitmap() const override { return m_owner != nullptr; }
    void FillRect(int64_t, int, int, int, int) override {}
    int BitBltTo(ISurface*, int, int, int, int, int, int) override { return 1; }
    int TransparentBltTo(ISurface*, uint32_t, int, int, int, int, int, int, int, int) override { return 1; }
    int StretchOrTo(ISurface*, int, int, int, int, int, int, int, int) override { return 1; }
    int AlphaBlendTo(ISurface*, int, int, int, int, int, int, int, int, int) override { return 1; }
    void DrawLine(int, int, int, int, int, uint32_t, int) override {}
    void DrawRect(int, int, int, int, int, uint32_t, int64_t) override {}
    void DrawHatchRect(int, int, int, int, uint32_t, int) override {}
    void DrawFrameRect(int, int, int, int, uint32_t, int) override {}
    void DrawPolygon(const PointI*, int, uint32_t, int64_t) override {}
    uintptr_t SelectFont(const IFontObject* font) override {
        // The low bit makes the result non-zero even when no font was selected. Font objects have
        // virtual functions and so pointer alignment, which leaves that bit free for RestoreFont
        // to clear.
        const uintptr_t previous = reinterpret_cast<uintptr_t>(m_font) | 1;
        m_font = font;
        return previous;
    }
    void RestoreFont(uintptr_t previous) override {
        m_font = reinterpret_cast<const IFontObject*>(previous & ~static_cast<uintptr_t>(1));
    }
    void SetBackgroundMode(int) override {}
    void SetTextBackground(uint32_t) override {}
    void SetTextColour(uint32_t) override {}
    SizeI MeasureText(const std::wstring& text) override {
        const int h = m_font ? (m_font->GetDescription().height < 0 ? -m_font->GetDescription().height
                                                                    : m_font->GetDescription().height)
                             : 16;
        // A font height of -12 gives h = 12 and 7 per character, so three characters measure 21 x
        // 12; without a font h is 16 and a character takes 9. The remainders keep both values
        // below 100000.
        return {static_cast<int32_t>(text.size() * static_cast<std::size_t>(h / 2 + 1) % 100000), h % 100000};
    }
    void DrawTextAt(const std::wstring&, int, int, unsigned) override {}
    void TextOutAt(int, int, const std::wstring&) override {}
    void SetClipRect(const RectI*) override {}
    bool IsClipEmpty() const override { return false; }
    int64_t GetPixel(int, int) const override { return -1; }

private:
    std::wstring m_name;
    ISurface* m_owner = nullptr;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_background = 0;
    const IFontObject* m_font = nullptr;
};

class CNullGraphics : public IGraphics {
public:
    std::unique_ptr<ISurface> CreateSurface() override { return std::make_unique<CNullSurface>(); }
    std::unique_ptr<IFontObject> CreateFontObject(const stLogFont& d) override {
        return std::make_unique<CNullFont>(d);
    }
    std::unique_ptr<ISurface> LoadBitmapFile(const std::wstring&, ISurface* owner) override {
        auto s = std::make_unique<CNullSurface>();
        // The path is ignored and the result of Create is not checked: with a null owner the
        // caller still gets a surface, of size 0 x 0.
        s->Create(32, owner, 512, 384, L"skin", 0);
        return s;
    }
};

}  // namespace kx::test
