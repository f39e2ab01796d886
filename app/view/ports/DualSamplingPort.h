#pragma once
// The main view as a dual-sampling logger's block list sees it (kx::IDualSamplingView): the
// logger's setting, its window and tabs, their cursors, the review of a block's file and the saved
// entries that keep a list with its tabs.
#include "app/view/ports/ViewPorts.h"
#include "connections/DualSampling.h"

class CTabEx;

namespace kx {

class CDualSamplingViewPort : public IDualSamplingView {
public:
    explicit CDualSamplingViewPort(CViewPort& port) : m_port(port), m_view(port.View()) {}
    void PostToView(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    bool IsDualSamplingOn(int slot) override;
    int GetRunMode(int slot) override;
    // The status strip and the block markers: the layout has no dual-sampling strip to draw on.
    void ShowStatusStrip(int, const DualSamplingStrip&) override {}
    void HideStatusStrip(int) override {}
    bool GetBlockWindow(int slot, BlockWindow& window) override;
    double SecondsToSampleIndex(int window, double seconds) override;
    void DrawBlockMarkers(int, int, const std::vector<BlockSpan>&, int) override {}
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
    void ClearStripImages(int) override {}
    void ResetStripButtons(int) override {}
    void HideEventButton(int) override {}

private:
    CTabEx* TabAt(int window, int tab) const;
    CViewPort& m_port;
    CTessaviewView& m_view;
};

}  // namespace kx
