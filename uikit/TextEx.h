#pragma once
// Text sets: lines of text the program draws itself onto an off-screen surface, read from a
// section of the layout file or built by code. Each line has its own position, font, colours and
// text; a text may hold segments separated by line feeds and inline colour markup. Lines can take
// typed input (TextExInput.cpp). User-interface thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uikit/Graphics.h"

class CDataEx;
class CTextReader;
class CWindowEx;

// The markup tags in the order they are applied, ended by an empty entry.
extern const wchar_t* const TextMarkupTags[5];

// "r,g,b" as a colour: at most three parts, missing parts 0, the low byte of each.
uint32_t ParseRgbText(const std::wstring& text);

namespace kx {
constexpr int32_t kTextCentred = -1073741823;  // 0xC0000001: the coordinate is centred
constexpr int kTextSegmentSlots = 100;
constexpr int kTextMaxSegments = 99;
}  // namespace kx

// One line of a text set.
struct CTextExItem {
    int32_t dirty = 0;
    int32_t state = 0;  // 0 free, 1 shown, 2 shown without input box, 3 hidden
    int32_t x = 0;
    int32_t y = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    std::wstring text;
    int32_t textId = -1;
    std::unique_ptr<kx::IFontObject> font;
    kx::stLogFont fontDesc;
    int32_t textColor = -2;
    int32_t backColor = -1;
    int32_t shade = 100;
    int32_t shadowColor = -1;
    int32_t moldColor = -1;
    int32_t bkMode = kx::kBkTransparent;
    std::array<kx::SizeI, kx::kTextSegmentSlots> segmentExtent{};
    std::array<int32_t, kx::kTextSegmentSlots> segmentLength{};
    std::array<std::wstring, kx::kTextSegmentSlots> segmentText{};
    int32_t segmentCount = 0;
    int32_t blink = 0;
    int32_t angle = 0;
    int32_t anchorMode = 1;
    int32_t keyInputKind = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t fontHeight = 0;
    int32_t caret = 0;
};

class CTextEx {
public:
    // An empty set; LoadLayout gives it lines.
    CTextEx();
    // A set for a window without a layout section: lineCount cleared lines with the given font
    // (height 0: Size5 of the second font description; empty face: its first face name).
    CTextEx(CWindowEx* owner, int lineCount, int fontHeight, const std::wstring& faceName, int charWidth);
    // The same for a given surface and data hub (the owner window may be none).
    static std::unique_ptr<CTextEx> CTextExOnSurface(kx::ISurface* surface, CDataEx* hub, CWindowEx* owner,
                                                     int lineCount, int fontHeight,
                                                     const std::wstring& faceName, int charWidth);
    virtual ~CTextEx();
    CTextEx(const CTextEx&) = delete;
    CTextEx& operator=(const CTextEx&) = delete;

    // Builds the set from a section of the layout file. The set is usable when it has lines.
    void LoadLayout(CWindowEx* owner, const std::wstring& section);
    // The same over layout text already read (tests and fuzz targets).
    void LoadLayoutFrom(CWindowEx* owner, CTextReader& reader);

    // --- lines ---
    int PutText(int line, const std::wstring& text, int x, int y, int offsetX, int offsetY, int shown);
    int SetText(int line, const std::wstring& text);
    int SetTextId(int textId);
    int SetFirstLineText(const std::wstring& text, int offsetX, int offsetY, int64_t colour);
    int ClearLine(int line, int fresh);
    int ClearAllLines(int fresh);
    int SetLineCount(int count);

    // --- queries ---
    std::wstring GetText(int line, int segment) const;
    std::wstring GetSegmentText(int line, int segment) const;
    int CountSegments(int line) const;
    kx::SizeI GetTextExtentOf(int line, int segment) const;
    int GetWidestSegment(int line) const;
    int GetKeyInputKind(int line) const;
    int32_t ResolveTextColor(int line) const;
    int32_t ResolveBackColor(int line) const;

    // --- setters (a line of -1 does nothing and returns 1 unless said otherwise) ---
    int SetX(int line, int value);
    int SetY(int line, int value);
    int SetPosition(int line, int x, int y);
    int SetOffset(int line, int x, int y);
    int SetOffsetX(int line, int value);
    int SetOffsetY(int line, int value);
    int SetAnchor(int x, int y);
    int SetTextColor(int line, int32_t colour);
    int SetBackColor(int line, int32_t colour);
    int SetAllTextColor(int32_t colour);
    int SetAllBackColor(int32_t colour);
    int SetShadowColor(int line, int32_t colour);
    int ClearAllShadowColor();
    // Returns 1 and the stored value in `stored`.
    int SetMoldColor(int line, int32_t colour, int32_t* stored = nullptr);
    int SetAllMoldColor(int32_t colour);
    int SetTransparent(int line);
    int SetShade(int percentage);
    int SetLineState(int line, int state);
    int SetAllLineState(int state);
    int SetAngle(int line, int degrees);
    int SetFontHeight(int line, int height);

    // --- drawing ---
    int Draw(kx::ISurface* surface);
    int DrawLine(int line, kx::ISurface* surface);
    int LayoutLine(int line);

    // --- markup ---
    std::wstring ConvertMarkup(int line, const std::wstring& text);

    // --- key input (TextExInput.cpp) ---
    int HitTestInput(int line);
    int LayoutInputBox(int line);
    int OnKey(int line, int code);
    int NotifyInputDone(int line);
    std::wstring StepSignedValue(int line, int down);
    std::wstring StepUnsignedValue(int line, int down);
    std::wstring InsertChar(int line, wchar_t character);
    std::wstring DeleteChar(int line, int code);

    // --- fields read and written by the set's users ---
    int GetLineCount() const { return m_lineCount; }
    CTextExItem* GetLine(int line);
    const CTextExItem* GetLine(int line) const;
    CWindowEx* GetOwner() const { return m_pOwner; }
    // The window a set on a surface of its own belongs to, and where that surface lies in the
    // window's client area: the input boxes are hit-tested where the surface is copied to.
    void SetOwner(CWindowEx* owner) { m_pOwner = owner; }
    void SetHitOrigin(kx::PointI origin) { m_hitOrigin = origin; }
    kx::ISurface* GetSurface() const { return m_pSurface; }
    void SetSurface(kx::ISurface* surface) { m_pSurface = surface; }
    const kx::stLogFont& GetCurrentFont() const { return m_currentFont; }
    int GetActiveInputLine() const { return m_activeInputLine; }
    void SetInputStartMessage(int32_t message) { m_inputStartMessage = message; }
    int32_t GetInputStartMessage() const { return m_inputStartMessage; }
    void SetKeyInputKind(int kind) { m_keyInputKind = kind; }
    void SetBlink(int blink) { m_blink = blink; }

private:
    friend struct TextExTestAccess;

    bool IsValidLine(int line) const { return line >= 0 && line < m_lineCount; }
    void SetDefaults();
    void RaiseOwnerRedraw();
    kx::ISurface* DrawSurface(kx::ISurface* given) const;
    std::wstring LineDisplayText(const CTextExItem& item) const;
    int32_t ResolveCode(int32_t colour, bool shadowOrOutline) const;
    void InitFont(int fontHeight, const std::wstring& faceName, int charWidth);
    bool MakeLineFont(CTextExItem& item);

    int32_t m_lineCount = 0;
    std::unique_ptr<CTextReader> m_pReader;
    CWindowEx* m_pOwner = nullptr;
    std::vector<CTextExItem> m_lines;
    kx::ISurface* m_pSurface = nullptr;
    CDataEx* m_pData = nullptr;
    std::wstring m_faceName;
    kx::stLogFont m_currentFont;
    int32_t m_textColor = -2;
    int32_t m_backColor = -1;
    int32_t m_bkMode = kx::kBkTransparent;
    int32_t m_shadowColor = -1;
    int32_t m_moldColor = -1;
    int32_t m_blink = 0;
    int32_t m_angle = 0;
    int32_t m_keyInputKind = 0;
    int32_t m_activeInputLine = -1;
    int32_t m_inputStartMessage = -1;
    std::wstring m_savedText;
    kx::PointI m_hitOrigin{};
};
