#pragma once
// The help screen: a one-line strip in its own skinned window ("Window_Help") that shows the status
// text or the version line, the date line and the paged help text of what lies under the pointer,
// with a short scroll between them, over a coloured bar that runs colour sequences and a progress.
// User-interface thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/hub/AppSettings.h"
#include "core/util/TimerEx.h"

class BitmapImage;
class CButtonEx;
class CDataEx;
class CTextEx;
class CWindowEx;
class CWindowExCtrl;

namespace kx {
class ISurface;
}

struct HelpColorEntry {
    int32_t duration;  // ms; 0 ends the sequence, -1 starts it again
    uint32_t colour;
};
namespace kx {
constexpr int kHelpSequenceCount = 6;
constexpr int kHelpSequenceLength = 20;
}  // namespace kx
extern const HelpColorEntry HelpColorSequences[kx::kHelpSequenceCount][kx::kHelpSequenceLength];

class CHelpEx {
public:
    // ticks: the millisecond tick of the timers (none: the hub platform's).
    explicit CHelpEx(CDataEx* hub, CTimerEx::TickSource ticks = nullptr);
    virtual ~CHelpEx();
    CHelpEx(const CHelpEx&) = delete;
    CHelpEx& operator=(const CHelpEx&) = delete;

    void Create(CWindowExCtrl* table);
    void SetPosition(int x, int y);
    void Animate();

    // Line 0: status text.
    void SetHelpText(const std::wstring& text, int64_t colour);
    void ShowTextById(int textId, int64_t colour);
    void ShowText(const std::wstring& text, int64_t colour);
    void Unlock();
    void ShowVersionLine();

    // Line 2: help pages.
    void ShowPage(const std::wstring& text, int64_t colour);
    void ShowPageById(int textId, int64_t colour);
    std::wstring GetButtonHelpText(int windowId, const CButtonEx* set, int slot, int index) const;
    std::wstring GetRegionHelpText(int regionKind) const;
    void ShowRegionHelp(int regionKind);
    void Reset();
    void ClearArea(int line);

    // Mode and timing.
    void SetMode(int mode);
    void RestartScrollTimer(int milliseconds);

    // Bar colour.
    void FadeBarTo(uint32_t colour, int duration);
    void StopColorSequence();
    void StartColorSequence(int index);
    void RedrawBar();
    void DrawBar(int width, int height);

    // Progress of a WM_APP + 0x36 record: percentage (-100..100) or none.
    void SetProgress(double percentage) { m_progress = percentage; }
    void SetProgressColour(uint32_t colour) { m_progressColour = colour; }
    static constexpr double kNoProgress = 2147483647.0;

    // --- state read by the view and the tests ---
    CWindowEx* GetWindow() const { return m_pWindow; }
    CTextEx* GetTextSet() const { return m_pTextSet.get(); }
    int GetMode() const { return m_mode; }
    int GetShownMode() const { return m_shownMode; }
    int GetState() const { return m_state; }
    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetRowPitch() const { return m_rowPitch; }
    int GetSequence() const { return m_sequence; }
    bool IsLocked() const { return m_locked != 0; }
    int GetNewText() const { return m_newText; }
    uint32_t GetTargetColour() const { return m_targetColour; }
    int64_t GetFromColour() const { return m_fromColour; }
    int64_t GetLastFilledColour() const { return m_lastFilled; }
    int GetCurrentX() const { return m_current[0]; }
    int GetCurrentY() const { return m_current[1]; }
    int GetTargetX() const { return m_target[0]; }
    int GetTargetY() const { return m_target[1]; }
    const std::wstring& GetVersionText() const { return m_versionText; }
    const std::wstring& GetHelpText() const { return m_helpText; }
    CTimerEx& GetTimers() { return m_timers; }
    int GetScrollTimer() const { return m_scrollTimer; }
    int GetColourTimer() const { return m_colourTimer; }

private:
    void PlaceLine(int line, int y, int64_t colour);
    void FadeToBlack(int duration);

    BitmapImage* m_pSkin = nullptr;
    CWindowEx* m_pWindow = nullptr;
    std::unique_ptr<CTextEx> m_pTextSet;
    CDataEx* m_pData = nullptr;
    std::wstring m_helpText;
    int64_t m_fromColour = 0;
    uint32_t m_targetColour = 0;
    int32_t m_shownMode = -1;
    int32_t m_mode = -1;
    int32_t m_layerSlot = -1;
    kx::ISurface* m_pLayerSurface = nullptr;
    int32_t m_pageCount = 1;
    int32_t m_page = 1;
    int32_t m_state = 0;
    std::array<int32_t, 2> m_from{};
    std::array<int32_t, 2> m_current{};
    std::array<int32_t, 2> m_target{};
    int32_t m_newText = 0;
    double m_progress = kNoProgress;
    uint32_t m_progressColour = 0;
    std::wstring m_versionText;
    CTimerEx m_timers;
    std::wstring m_lastText;
    int32_t m_scrollTimer = -1;
    int32_t m_colourTimer = -1;
    int32_t m_sequence = -1;
    int32_t m_step = 0;
    int32_t m_locked = 0;
    int32_t m_stripX = -1;
    int32_t m_stripY = -1;
    FontSetting m_font;
    int32_t m_lineHeight = 16;
    // The strip's lines stand a strip's height apart, so that a line at rest shows alone.
    int32_t m_rowPitch = 24;
    std::wstring m_lastRegionText;
    int64_t m_lastFilled = -1;
    // What the bar was last drawn with: a frame that changes none of it leaves the wall as it is (the
    // stretched skin cost most of each frame on a slow machine).
    struct BarLook {
        const void* wall = nullptr;
        const void* skin = nullptr;
        uint32_t colour = 0;
        double progress = 0;
        uint32_t progressColour = 0;
        int mode = -1;
        int width = -1;
        int height = -1;
        int imageX = 0;
        int imageY = 0;
        bool operator==(const BarLook&) const = default;
    };
    BarLook m_lastBar;
    bool m_barDrawn = false;
};
