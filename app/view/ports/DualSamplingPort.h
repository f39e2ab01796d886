#pragma once
// The main view as a dual-sampling logger's block list sees it (kx::IDualSamplingView): the
// logger's setting, its window and tabs, their cursors, the review of a block's file and the saved
// entries that keep a list with its tabs.
#include "app/view/ports/ViewPorts.h"
#include "connections/DualSampling.h"
#include "uikit/Graphics.h"

class CTabEx;
class CWindowEx;

namespace kx {

class CDualSamplingViewPort : public IDualSamplingView {
public:
    explicit CDualSamplingViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    void PostToView(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    bool IsDualSamplingOn(int slot) override;
    int GetRunMode(int slot) override;
    // The strip lies in the recording pane's lower rows, which the pane has while the logger's dual
    // sampling is on: the two fill bars while the logger records, else the block markers of a
    // loaded list over the file its tab shows.
    void ShowStatusStrip(int window, const DualSamplingStrip& strip) override;
    void HideStatusStrip(int window) override;
    bool GetBlockWindow(int slot, BlockWindow& window) override;
    double SecondsToSampleIndex(int window, double seconds) override;
    void DrawBlockMarkers(int window, int strip, const std::vector<BlockSpan>& spans, int selected) override;
    void MarkForRedraw(int window) override;
    int GetTabCount(int window) override;
    int GetTabKind(int window, int tab) override;
    int GetTabUnit(int window, int tab) override;
    bool GetListOwner(int slot, int& owner) override;
    bool IsSelectedTab(int window, int tab) override;
    void ChangeFileReview(int window, int tab, const std::wstring& path, bool) override;
    bool GetCursorTime(int window, int tab, bool cursorA, int64_t& time) override;
    bool GetTabFile(int window, int tab, ReviewTabFile& file) override;
    void SetCursor(int window, int tab, bool cursorA, int64_t position) override;
    void ScrollToCursor(int window, int tab, bool cursorA) override;
    void RefreshInfoTexts(int window) override;
    void MoveCursor(int window, bool cursorA) override;
    void PauseWaveDraw() override;
    void ResumeWaveDraw() override;
    int ReviewFile(const std::wstring& path) override;
    bool OpenReviewFile(const std::wstring& path, int& slot) override;
    void CloseSlot(int slot) override;
    void SetListOwner(int slot, int owner) override;
    void SelectUnitTab(int window, int slot) override;
    void SetSavedEntry(int slot, int listFlag, const std::wstring& listPath) override;
    bool GetSavedEntry(int slot, int& listFlag, std::wstring& listPath) override;
    CDualSampling* GetDualSamplingOf(int slot) override;
    void ClearStripImages(int window) override;
    void ResetStripButtons(int window) override;
    void HideEventButton(int window) override;
    // One pass of a display window's strip, each time its panels are drawn: the status of the
    // logger of its tab, else the blocks of its list; what neither drew is taken away.
    void RefreshStrip(int window);

    // Where the strip lies in the pane (client coordinates); empty while the pane has no rows for it.
    static RectI StripRect(int paneHeight, int clientWidth, int clientHeight);
    // Where the channel list's strip lies: its foot (client coordinates); empty in a list too low.
    static RectI ListStripRect(int paneHeight, int clientTop, int clientWidth, int clientHeight);

private:
    CTabEx* TabAt(int window, int tab) const;
    CWindowEx* RecordingPane(int window) const;
    // The pane of strip 0 (the recording pane) or 1 (the channel list).
    CWindowEx* StripPane(int window, int strip) const;
    struct StripState {
        bool statusShown = false;
        bool statusDrawn = false;  // in this pass
        bool blocksDrawn = false;  // in this pass
        int layer = -1;
        std::vector<BlockSpan> spans;
        int selected = -2;
        int width = 0;
    };
    StripState& Strip(int window, int strip);
    void ShowBlockLayer(int window, int strip, bool shown);
    StripState m_strips[4];
    StripState m_listStrips[4];
    CViewPort& m_port;
    CTessaviewView& m_view;
};

}  // namespace kx
