// The waveform cursors of the display windows in the running view: one cursor control a window (its
// Y-T area and time line), their ports over the view's time bases, the pointer step of each frame
// and their drawing over the composed back buffer; the cursor information texts in the Y-T area.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/fft/FftEx.h"

namespace kx {

namespace {

constexpr uint32_t kCursorTextColourA = 0x0000FF;  // the colours of cursors A and B
constexpr uint32_t kCursorTextColourB = 0xFF0000;
constexpr uint32_t kCursorTextColour = 0xFFFFFF;

}  // namespace

CCursorDrawExCtrl* CViewListParts::MakeCursors(int window, CWindowEx* wave, CWindowEx* line) {
    if (!Valid(window) || wave == nullptr) return nullptr;
    DropCursors(window);
    auto cursors = std::make_unique<CCursorDrawExCtrl>(m_view.Hub(), this);
    cursors->SetWindow(window);
    // The cursors draw over the composed back buffer (given at each draw).
    cursors->AddDefaultCursors(nullptr, wave, nullptr, line);
    // The six information lines in the Y-T area's top margin, drawn with the area.
    const int slot = wave->AddFontTextSet(0, L"", 0);
    CTextEx* texts = slot >= 0 ? wave->GetTextSet(slot) : nullptr;
    if (texts != nullptr && texts->SetLineCount(kWaveTextLines) != 0) {
        for (int i = kTimeAxisFirstLine; i < kWaveTextLines; ++i)
            texts->PutText(i, L"", 0, 0, 0, 0, 1);  // the time axis's rows, placed at each draw
        for (int i = 0; i < 6; ++i) {
            texts->PutText(i, L"", kCursorTextColumns[static_cast<size_t>(i)], 2, 0, 0, 1);
            const uint32_t colour = i < 2   ? kCursorTextColourA
                                    : i < 4 ? kCursorTextColourB
                                            : kCursorTextColour;
            texts->SetTextColor(i, static_cast<int32_t>(colour));
        }
        m_cursorTexts[static_cast<size_t>(window)] = texts;
    }
    m_cursors[static_cast<size_t>(window)] = std::move(cursors);
    return m_cursors[static_cast<size_t>(window)].get();
}

void CViewListParts::DropCursors(int window) {
    if (!Valid(window)) return;
    m_cursors[static_cast<size_t>(window)].reset();
    m_cursorTexts[static_cast<size_t>(window)] = nullptr;  // goes with its window
}

// ---------------------------------------------------------------- ICursorHost, ICursorInfoHost

CTabEx* CViewListParts::GetTab(int window, int tab) {
    return m_view.GetTab(window, tab);
}

int CViewListParts::GetActiveWindow() const {
    return m_view.GetActiveWindowIndex();
}

bool CViewListParts::SampleToAxis(int window, int screen, int64_t sample, int64_t& axis) {
    if (m_view.GetTimeBase(screen, window, -1, -1) == nullptr || sample < 0) return false;
    axis = m_view.SampleIndexToTime(screen, sample, window, -1, -1);
    return axis >= 0;
}

bool CViewListParts::AxisToSample(int window, int screen, int64_t axis, int64_t& sample) {
    if (m_view.GetTimeBase(screen, window, -1, -1) == nullptr || axis < 0) return false;
    sample = m_view.TimeToSampleIndex(screen, axis, window, -1, -1);
    return sample >= 0;
}

int64_t CViewListParts::GetScreenStartAxis(int window, int screen) {
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || (screen != 0 && screen != 1)) return 0;
    if (IsRequestTabType(tab->GetTabType())) {
        const int64_t axis = m_view.SampleIndexToTime(screen, tab->Screen(screen).shown, window, -1, -1);
        return std::max<int64_t>(axis, 0);
    }
    // A live screen ends at the newest data: its start is one area's width before it.
    const CWindowEx* area = screen == 0 ? Pane(window, kPaneSlotYt) : Pane(window, kPaneSlotTimeLine);
    const int current = tab->GetCurrentChannel();
    const int64_t last =
        current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    const int64_t end = last > 0 ? m_view.SampleIndexToTime(screen, last, window, -1, -1) : 0;
    const int width = area ? std::max(area->GetClientSize().cx, 0) : 0;
    return std::max<int64_t>(end - width, 0);
}

void CViewListParts::SetScreenStartAxis(int window, int screen, int64_t axis) {
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || (screen != 0 && screen != 1) || !IsRequestTabType(tab->GetTabType())) return;
    const int64_t sample = m_view.TimeToSampleIndex(screen, std::max<int64_t>(axis, 0), window, -1, -1);
    if (sample < 0) return;
    tab->Screen(screen).shown = sample;
    m_view.SetScreenStart(sample, screen, window, -1);
}

int CViewListParts::GetPenMarkRow(int window) {
    return m_pen->GetPenMarkRow(window);
}

bool CViewListParts::IsWhiteOutput() const {
    return m_view.IsPrintColourOn();
}

int CViewListParts::GetFftAverageMode(int window) {
    CTabEx* tab = GetTab(window, -1);
    auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
    const stFftSetting* fft = parts && parts->GetFftEngine() ? parts->GetFftEngine()->GetSetting() : nullptr;
    return fft ? fft->aveMode : 0;
}

int CViewListParts::GetFftPoints(int window) {
    CTabEx* tab = GetTab(window, -1);
    auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
    const stFftSetting* fft = parts && parts->GetFftEngine() ? parts->GetFftEngine()->GetSetting() : nullptr;
    const int points = fft ? FindTableRowById(fft->count, FftPointsTable).value : 0;
    return points > 0 ? points : 1000;
}

void CViewListParts::OnCursorColumnChanged(int window, int) {
    // The camera picture at the cursor's time: the tab's loader looks it up (while the program's
    // camera function is on).
    if (m_view.Hub() == nullptr || m_view.Hub()->GetWorkerSettings().CameraFunc == 0) return;
    CTabEx* tab = GetTab(window, -1);
    if (auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr) parts->StartImageThread();
}

CTextEx* CViewListParts::GetChannelInfoTexts(int window) {
    return Valid(window) && Pane(window, kPaneSlotYt) != nullptr ? m_cursorTexts[static_cast<size_t>(window)]
                                                                 : nullptr;
}

CSettingParam* CViewListParts::GetSettings(int slot) {
    return slot >= 0 && slot < 50 ? m_view.GetSettingParamOfSlot(slot) : nullptr;
}

}  // namespace kx

void CTessaviewView::CreateWindowCursors(int window) {
    if (window < 0 || window > 3) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    record.cursors =
        ListParts().MakeCursors(window, record.panes[kx::kPaneSlotYt], record.panes[kx::kPaneSlotTimeLine]);
    // The control's slots by role: Y-T A, B, T, (none), E; time line A, B, T, V, E.
    record.cursorSlots = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    if (record.cursors == nullptr) return;
    static constexpr std::array<int, 10> kRoleKinds = {kx::kCursorWaveA,
                                                       kx::kCursorWaveB,
                                                       kx::kCursorWaveT,
                                                       -1,
                                                       kx::kCursorWaveE,
                                                       kx::kCursorLineA,
                                                       kx::kCursorLineB,
                                                       kx::kCursorLineT,
                                                       kx::kCursorLineV,
                                                       kx::kCursorLineE};
    for (size_t role = 0; role < kRoleKinds.size(); ++role)
        for (int slot = 0; slot < kx::kCursorSlots && kRoleKinds[role] != -1; ++slot)
            if (const CCursorDrawEx* c = record.cursors->GetCursor(slot);
                c && c->GetKind() == kRoleKinds[role])
                record.cursorSlots[role] = slot;
}

void CTessaviewView::DestroyWindowCursors(int window) {
    if (window < 0 || window > 3) return;
    m_WindowRecord[static_cast<size_t>(window)].cursors = nullptr;
    m_WindowRecord[static_cast<size_t>(window)].cursorSlots = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    if (m_listParts) m_listParts->DropCursors(window);
}

void CTessaviewView::UpdateWindowCursors(int cursorsRedrawn, int window) {
    if (window == -1) {
        for (int w = 0; w < 4; ++w) UpdateWindowCursors(cursorsRedrawn, w);
        return;
    }
    if (window < 0 || window > 3 || m_bDrawLock != 0) return;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    CTabEx* tab = GetTab(window, -1);
    if (cursors == nullptr || GetWindowRunMode(window) != kx::kWaveYt || tab == nullptr) return;
    // A live tab's data reach as far as its loggers' display records (the cursors stop there).
    if (kx::IsLiveTabType(tab->GetTabType())) {
        for (int i = 0; i < tab->GetChannelCount() && i < kx::kTabChannels; ++i) {
            const CTabChannel* c = tab->GetChannel(i);
            CSlaveTable* unit = c && c->deviceSlot >= 0 ? GetSlaveTable(c->deviceSlot) : nullptr;
            const auto* display =
                unit ? dynamic_cast<const CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0)) : nullptr;
            const CTmpFileEx* level = display ? display->GetDisplayLevel(0) : nullptr;
            tab->dataCount[static_cast<size_t>(i)] = level ? level->GetStoredCount() : 0;
        }
    }
    // The pointer step: a press on a cursor of the active window drags it; the columns follow the
    // cursors' sample positions.
    cursors->Update(0, window);
}

void CTessaviewView::DrawWindowCursors() {
    if (!m_listParts || !m_pViewSurface || m_bDrawLock != 0) return;
    for (int w = 0; w < 4; ++w) {
        WindowRecord& record = m_WindowRecord[static_cast<size_t>(w)];
        CCursorDrawExCtrl* cursors = record.cursors;
        CWindowEx* area = record.panes[kx::kPaneSlotYt];
        if (record.created != 1 || cursors == nullptr || area == nullptr || area->GetShowState() != 1 ||
            GetWindowRunMode(w) != kx::kWaveYt || GetTab(w, -1) == nullptr)
            continue;
        // The pen marks of the window's last drawing, on the frame (the cursors lie over them).
        m_listParts->Pen().Paint(w, m_pViewSurface.get());
        cursors->DrawCursor(w, -1, m_pViewSurface.get(), 0);
        // A moved cursor: the areas are composed again, so its old place is cleared.
        if (cursors->IsDirty() != 0) {
            cursors->ClearDirty();
            area->RaiseRedraw();
            if (CWindowEx* line = record.panes[kx::kPaneSlotTimeLine]) line->RaiseRedraw();
        }
    }
}
