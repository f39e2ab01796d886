#pragma once
// A skinned window of the main screen: not an operating-system window but a rectangle the main
// view composes onto its drawing surface. It has a skin frame, up to 20 button sets and 20 text
// sets (one of each shown, chosen by the current slot), system buttons, 20 drawing layers and a
// content surface that may scroll. Record and layout here; surfaces and drawing in WindowExDraw.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/Graphics.h"

class BitmapImage;
class CButtonEx;
class CDataEx;
class CTextEx;
class CTextReader;
class CWindowExCtrl;

namespace kx {

constexpr int kWindowSetSlots = 20;
constexpr int kWindowLayerSlots = 20;

// One drawing layer of a window.
struct WindowLayer {
    std::unique_ptr<ISurface> surface;
    int32_t shown = 0;
    int32_t level = 0;  // 0 under the button set, clipped to the client area; 1 over it
    int32_t x = 0;
    int32_t y = 0;
    int64_t colour = -1;  // transparent colour of the copy
};

}  // namespace kx

class CWindowEx {
public:
    // hub none: the window table's data hub, or the program-wide one.
    explicit CWindowEx(CWindowExCtrl* owner, CDataEx* hub = nullptr);
    virtual ~CWindowEx();
    CWindowEx(const CWindowEx&) = delete;
    CWindowEx& operator=(const CWindowEx&) = delete;

    bool LoadLayout(CWindowEx* parent, const std::wstring& section);
    // The keys of an open section (tests and fuzz targets); the layout's end steps included.
    bool LoadLayoutFrom(CWindowEx* parent, CTextReader& reader);

    int SetShowState(int state);
    // Stores the state without posting or redrawing (the window table hides windows itself).
    void SetShowStateQuiet(int state) { m_showState = state; }
    int SetCurrentSet(int slot);
    CTextEx* GetTextSet(int slot);
    CButtonEx* GetButtonSet(int slot);
    CButtonEx* GetSystemButtons() const { return m_pSystemButtons.get(); }
    int AddButtonSet(const std::wstring& section, int slot);
    int AddButtonSetByName(const std::wstring& section);
    int AddTextSet(const std::wstring& section, int slot);
    int AddTextSetByName(const std::wstring& section);
    int AddFontTextSet(int fontHeight, const std::wstring& faceName, int slot);
    int DeleteButtonSets();

    kx::SizeI GetClientSize() const;
    kx::PointI GetClientOrigin() const;
    kx::PointI GetScreenPos() const;
    bool IsMouseInside() const;
    int SetInnerMargins(int left, int top, int right, int bottom);
    void ShowScrollBarX(int show);
    void ShowScrollBarY(int show);
    bool IsScrollBarYShown() const { return m_barYShown != 0; }
    void SetScrollModeX(int mode);
    void SetScrollModeY(int mode);
    int ResetScrollOffset(int toEnd);

    // --- surfaces and drawing (WindowExDraw.cpp) ---
    int SetSize(int width, int height);
    int Resize(int width, int height) { return SetSize(width, height); }
    int SetContentSize(int width, int height);
    int DrawFrame();
    int DrawBackground();
    int DrawGrid();
    int RingScroll(int n, int x);
    int ScrollLayer(int n) { return RingScroll(n, 0); }
    int ResetRingScroll();
    int RedrawScrollLayer();
    int AddLayer(const std::wstring& name, int level, int shown, int slot, int width, int height);
    int DeleteLayer(int slot);
    int ResizeLayer(int width, int height, int slot);
    kx::ISurface* GetLayer(int slot) const;
    kx::WindowLayer* GetLayerRecord(int slot);
    void DrawLayers(int level);
    void DrawContent();
    int Draw(int drawOption);
    void ClearBuffers();
    void ClearToBlack();

    // --- what the window's users read ---
    CDataEx* GetDataHub() const { return m_pData; }
    CWindowExCtrl* GetOwnerTable() const { return m_pOwner; }
    BitmapImage* GetSkin() const { return m_pSkin; }
    kx::ISurface* GetContentSurface() const { return m_pContent.get(); }
    kx::ISurface* GetBackBuffer() const { return m_pDraw[m_backIndex].get(); }
    kx::ISurface* GetFrontBuffer() const { return m_pDraw[m_frontIndex].get(); }
    kx::ISurface* GetFrameSurface() const { return m_pFrame.get(); }
    kx::ISurface* GetWallSurface() const { return m_pWall.get(); }
    kx::ISurface* GetGridSurface() const { return m_pGrid.get(); }
    kx::ISurface* GetEventViewBox() const { return m_pEventView.get(); }
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    kx::SizeI GetContentSize() const { return m_contentSize; }
    int GetShowState() const { return m_showState; }
    int GetCurrentSetSlot() const { return m_currentSlot; }
    int GetWindowId() const { return m_windowId; }
    int GetCaptionTextId() const { return m_captionTextId; }
    int GetBarKind() const { return m_barKind; }
    int GetLayerLevel() const { return m_layer; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    int64_t GetTransparentColour() const { return m_transparentColour; }
    int64_t GetTransparentRectColour() const { return m_transparentRectColour; }
    int64_t GetBackColour() const { return m_backColour; }
    void SetBackColour(int64_t colour) { m_backColour = colour; }
    // The colour a content drawn straight on its own back (no wall, no grid) was cleared with: the
    // ring's columns ahead go back to it (-1: none, the ring scroll leaves such a content alone).
    int64_t GetContentBackColour() const { return m_contentBackColour; }
    void SetContentBackColour(int64_t colour) { m_contentBackColour = colour; }
    kx::PointI GetLocate() const { return m_position; }
    void SetLocate(int x, int y) { m_position = {x, y}; }
    kx::PointI GetImagePoint() const { return m_imagePoint; }
    kx::PointI GetScrollOffset() const { return m_scrollOffset; }
    void SetScrollOffsetX(int x);
    void SetScrollOffsetY(int y);
    // Left, top, right and bottom margins from the file.
    const std::array<int32_t, 4>& GetMargins() const { return m_margins; }
    const std::array<int32_t, 4>& GetExtraMargins() const { return m_extraMargins; }
    int GetLeftMargin() const { return m_margins[0]; }
    int GetTopMargin() const { return m_margins[1]; }
    int GetRightMargin() const { return m_margins[2]; }
    int GetBottomMargin() const { return m_margins[3]; }
    bool IsBarXShown() const { return m_barXShown != 0; }
    bool IsBarYShown() const { return m_barYShown != 0; }
    bool IsFreeScrollX() const { return m_freeScrollX != 0; }
    bool IsFreeScrollY() const { return m_freeScrollY != 0; }
    int GetScrollModeX() const { return m_scrollModeX; }
    int GetScrollModeY() const { return m_scrollModeY; }
    bool IsRingX() const { return m_ringX != 0; }
    bool IsRingY() const { return m_ringY != 0; }
    // Where the content was last copied from: the origin of what the window shows of its content.
    kx::PointI GetContentOrigin() const { return m_lastSource; }
    int GetActiveFlag() const { return m_activeFlag; }
    void SetActiveFlag(int flag) { m_activeFlag = flag; }
    kx::PointI GetActiveImage() const { return m_activeImage; }
    int GetActiveKind() const { return m_activeKind; }
    int GetRingPhase() const { return m_ringPhase; }

    void RaiseRedraw() { m_redraw = 1; }
    int GetRedraw() const { return m_redraw; }
    void ClearRedraw() { m_redraw = 0; }
    // The next two draws (one into each buffer) start from the back colour: a window without a
    // wall keeps what it drew before, so a button hidden or moved since would stay on its ground.
    void ClearGround() {
        m_groundClears = 2;
        m_redraw = 1;
    }

    // Fields written by the window's users.
    kx::PointI m_ringWrite;    // where the content drawers last wrote
    kx::PointI m_wallOffset;   // used modulo 40
    int32_t m_frameStyle = 0;  // active image row = style x 3 + the active image's row
    int32_t m_wallValueA = 0;  // stored by the window table for windows with a wall
    int32_t m_wallValueB = 0;
    int32_t m_restartX = 0;  // ring restart position of the content drawers

private:
    friend struct WindowExTestAccess;

    bool ApplyKey(CTextReader& reader, std::wstring& token, kx::SizeI& size, kx::SizeI& maxSize,
                  bool& maxSizeRead);
    void SetSystemButtonState(int index, int state);
    kx::PointI FrameBlock() const;
    std::wstring Caption() const;
    std::unique_ptr<kx::ISurface> NewSurface() const;
    void LayoutBars();

    int64_t m_backColour = 0;
    int64_t m_contentBackColour = -1;
    int32_t m_currentSlot = 0;
    int32_t m_showState = 0;
    std::unique_ptr<CButtonEx> m_pSystemButtons;
    std::array<std::unique_ptr<CButtonEx>, kx::kWindowSetSlots> m_buttonSets;
    std::array<std::unique_ptr<CTextEx>, kx::kWindowSetSlots> m_textSets;
    std::array<kx::WindowLayer, kx::kWindowLayerSlots> m_layers;
    BitmapImage* m_pSkin = nullptr;
    std::unique_ptr<kx::ISurface> m_pContent;
    std::unique_ptr<kx::ISurface> m_pWall;
    std::unique_ptr<kx::ISurface> m_pFrame;
    std::array<std::unique_ptr<kx::ISurface>, 2> m_pDraw;
    std::unique_ptr<kx::ISurface> m_pGrid;
    std::unique_ptr<kx::ISurface> m_pEventView;
    int32_t m_ringPhase = 0;
    int32_t m_backIndex = 0;
    int32_t m_frontIndex = 1;
    CDataEx* m_pData = nullptr;
    int32_t m_bitsPerPixel = 16;
    CWindowExCtrl* m_pOwner = nullptr;
    int32_t m_windowId = 0;
    int32_t m_captionTextId = 9;
    int32_t m_barKind = 0;
    kx::PointI m_activeImage{-1, -1};
    int32_t m_activeKind = 0;
    kx::PointI m_imagePoint;
    kx::SizeI m_contentSize;
    kx::SizeI m_gridSize;
    kx::SizeI m_size;
    kx::PointI m_position;
    kx::PointI m_scrollOffset;
    std::array<int32_t, 4> m_margins{};
    CWindowEx* m_pParent = nullptr;
    kx::PointI m_lastSource;
    kx::SizeI m_ringExtent;
    int32_t m_redraw = 0;
    int32_t m_groundClears = 0;
    int32_t m_barXShown = 0;
    int32_t m_barYShown = 0;
    int32_t m_freeScrollX = 0;
    int32_t m_freeScrollY = 0;
    std::array<int32_t, 4> m_extraMargins{};
    int32_t m_ringX = 0;
    int32_t m_ringY = 0;
    int32_t m_scrollModeX = 0;
    int32_t m_scrollModeY = 0;
    int32_t m_activeFlag = 0;
    int32_t m_layer = 0;
    int64_t m_transparentColour = -1;
    int64_t m_transparentRectColour = -1;
};
