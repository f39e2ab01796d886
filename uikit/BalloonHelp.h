#pragma once
// Balloon help: the button label overlay (one label beside the pointer, or a label for every shown
// button of a window, laid out around keep-out zones and each other) and the help tip, a light-yellow
// box near the pointer that fades in and out in steps of the wave-draw thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "uikit/Graphics.h"

class CButtonEx;
class CDataEx;
class CTextEx;
class CWindowEx;

// One label of the overlay.
struct BalloonLabel {
    std::wstring text;
    uint32_t textColour = 0;
    uint32_t lineColour = 0;
    uint32_t backColour = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t priority = 0;
    int32_t move = 0;  // 0 left, 1 right, 2 up, 3 down
    int32_t keepOutLX = 0;
    int32_t keepOutLY = 0;
    int32_t keepOutRX = 0;
    int32_t keepOutRY = 0;
    int32_t frameType = 0;  // 0 square, 1 convex left, 2 convex right, 3 hexagon
    const CButtonEx* set = nullptr;
    int32_t windowId = 0;
    int32_t group = 0;  // 0 single label, 1 label list
    int32_t buttonIndex = -1;
};

// Draws labels onto the overlay surface.
class BalloonPainter {
public:
    BalloonPainter(kx::ISurface* surface, CDataEx* hub);
    virtual ~BalloonPainter();
    kx::SizeI GetTextExtent(const std::wstring& text);
    void DrawLabel(const BalloonLabel& label);
    void DrawConvexLeft(uint32_t colour, int x, int y, int width, int height);
    void DrawConvexRight(uint32_t colour, int x, int y, int width, int height);
    void DrawHexagon(uint32_t colour, int x, int y, int width, int height);

private:
    kx::ISurface* m_pSurface;
    std::unique_ptr<kx::IFontObject> m_pFont;
};

namespace kx {
// Shape width of a label text: the text's width plus the frame of the shape.
int32_t BalloonShapeWidth(int32_t textWidth, int32_t frameType);
}  // namespace kx

class BalloonHelpCtl {
public:
    BalloonHelpCtl();
    virtual ~BalloonHelpCtl();
    BalloonHelpCtl(const BalloonHelpCtl&) = delete;
    BalloonHelpCtl& operator=(const BalloonHelpCtl&) = delete;

    // The overlay surface (view size) and its painter; target: the view's drawing surface.
    void Create(int width, int height, CDataEx* hub);
    void AddLabel(const CButtonEx* set, const std::wstring& text, int windowId, int buttonIndex, int px,
                  int py);
    void AddButtonLabels(CWindowEx* window);
    void AddButtonLabel(CWindowEx* window, int index);
    void RemoveWindowLabels(int windowId);
    void ClearLabels();
    void ApplyKeepOut();
    void ResolveOverlaps();
    void SpreadGroup(const std::vector<int>& members);
    void PushApart(BalloonLabel& label, const BalloonLabel& reference);
    void Redraw();

    int m_nGroup = -1;  // -1 none, 0 the single label, 1 the label list; set by the users
    kx::ISurface* m_pTarget = nullptr;

    kx::ISurface* GetSurface() const { return m_pSurface.get(); }
    const std::vector<BalloonLabel>& GetLabels() const { return m_labels; }
    std::vector<BalloonLabel>& GetLabels() { return m_labels; }
    // Label extents come from the painter; tests may give a measurer of their own.
    void SetTextMeasurer(std::function<kx::SizeI(const std::wstring&)> measurer) {
        m_measure = std::move(measurer);
    }

private:
    kx::SizeI Measure(const std::wstring& text);
    kx::SizeI SurfaceSize() const;

    std::unique_ptr<kx::ISurface> m_pSurface;
    std::unique_ptr<BalloonPainter> m_pPainter;
    std::vector<BalloonLabel> m_labels;
    CDataEx* m_pData = nullptr;
    std::function<kx::SizeI(const std::wstring&)> m_measure;
};

class CBalloonHelp {
public:
    CBalloonHelp(kx::ISurface* surface, CDataEx* hub);
    virtual ~CBalloonHelp();
    CBalloonHelp(const CBalloonHelp&) = delete;
    CBalloonHelp& operator=(const CBalloonHelp&) = delete;

    void Init();
    void Show(const std::wstring& text, const void* owner, int x, int y);
    void Hide();
    void Release();
    void ShowForRegion(int regionKind, int x, int y);
    void Draw();

    // One fade step of the wave-draw thread (every eighth cycle); true when the view must redraw.
    bool StepFade();
    // A pointer move over the view lowers a running fade.
    void OnPointerMove();

    std::atomic<int32_t> m_bShown{0};
    std::atomic<int32_t> m_nFade{0};  // -1 frozen, 0 to 6 running; drawn at 4 to 6
    int32_t m_textColour = 0;

    kx::PointI GetPosition() const { return {m_x, m_y}; }
    const void* GetOwner() const { return m_pOwner; }
    CTextEx* GetLine() const { return m_pLine.get(); }
    kx::SizeI GetBoxSize() const { return {m_boxWidth, m_boxHeight}; }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::unique_ptr<CTextEx> m_pLine;
    int32_t m_boxWidth = 0;
    int32_t m_boxHeight = 0;
    const void* m_pOwner = nullptr;
    kx::ISurface* m_pSurface;
    CDataEx* m_pData;
    FontSetting m_font;
};

namespace kx {
// The program-wide help tip, or nullptr (made and released by the main view).
CBalloonHelp* GetBalloonHelp();
void SetBalloonHelp(CBalloonHelp* tip);
}  // namespace kx
