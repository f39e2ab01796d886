// What a display window tells about what it shows: the logger's sampling interval, the time per
// division of the wave screen and of the time line, the time-axis labels, the two captions of the
// time scale; the shown tab of a window made current and everything depending on it refreshed; the
// window activation, the gliding scroll knobs and the analog output switch of the selected logger.
#include <algorithm>
#include <cmath>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewInfoRules.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "menus/ControlPanel.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/ScaleTimeEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"
#include "waveform/fft/FftEx.h"

namespace {

constexpr uint32_t kInfoAreaBack = 0x3E240D;
// Indexes into a window's text sets, matching the order in which CreateWindowTexts fills them: 0
// for the wave pane, 1 for the time line.
constexpr int kTextWave = 0;
constexpr int kTextTimeLine = 1;
// The time-per-division row that replaces both screens' own rows when the sampling index is 36 or
// externalSampling is 2.
constexpr int kExternalRow = 38;
constexpr int kCaptionFirst = 317;
constexpr int kCaptionSecond = 316;
constexpr int kFftPageMessage = 0x8038;
constexpr int kMarginWide = 6;

// The thinning level a controller shows its data at (-1: the recorded samples themselves).
int ThinningOf(kx::ITmpFileCtrl* controller) {
    // A null controller, or one of another class, fails the cast and counts as level 0, so it too
    // gives -1.
    auto* c = dynamic_cast<CTmpFileCtrlEx*>(controller);
    const int level = c ? c->GetDisplayTimeBase().level : 0;
    return level > 0 ? level : -1;
}

}  // namespace

// ---------------------------------------------------------------- texts

void CTessaviewView::UpdateSamplingText(int window) {
    if (window < 0 || window > 3 || GetWindowPlacement(window) == 0) return;
    CTextEx* texts = m_WindowRecord[static_cast<size_t>(window)].texts[kTextWave];
    const CTabEx* tab = GetTab(window, -1);
    if (texts == nullptr || tab == nullptr || !m_pDataEx) return;
    // The blanks are what gets written for an empty group or a tab without settings, so the
    // interval of the tab shown before does not stay on the screen.
    std::wstring text(8, L' ');
    if (tab->GetTabType() != kx::kTabTypeEmptyGroup) {
        if (const CSettingParam* settings = GetSettingParamOfSlot(tab->GetChannelDevice(-1))) {
            const VocabularyRow& row = FindTableRowById(settings->GetSamplingIndex(), SamplingIntervalTable);
            text = kx::FormatW(L"%-14ls", m_pDataEx->GetText(row.textId).c_str());
        }
    }
    texts->SetText(1, text);
}

void CTessaviewView::UpdateTimeDivTexts(int window) {
    if (window < 0 || window > 3 || GetWindowPlacement(window) == 0 || !m_pDataEx) return;
    WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    const CTabEx* tab = GetTab(window, -1);
    if (r.texts[kTextWave] == nullptr || r.texts[kTextTimeLine] == nullptr || tab == nullptr) return;
    std::wstring wave(15, L' ');
    std::wstring line(15, L' ');
    int rows[2] = {tab->screen0TimeDiv, tab->screen1TimeDiv};
    std::wstring suffix[2];
    const int slot = tab->GetChannelDevice(-1);
    const CSettingParam* settings = GetSettingParamOfSlot(slot);
    if (settings != nullptr && settings->GetRecord() != nullptr) {
        // A row outside 1..36 gives way to the record's value, timeDivA for the wave screen and
        // timeDivB for the time line. This needs the record, so without settings the tab's rows
        // are looked up as they are.
        for (int i = 0; i < 2; ++i)
            if (rows[i] < 1 || rows[i] > 36)
                rows[i] = i == 0 ? settings->GetRecord()->timeDivA : settings->GetRecord()->timeDivB;
        // Either condition overrides the rows chosen above. The suffixes stay empty then, because
        // the thinning is asked for only in the other branch.
        if (settings->GetSamplingIndex() == 36 || settings->GetRecord()->externalSampling == 2) {
            rows[0] = rows[1] = kExternalRow;
        } else if (CSlaveTable* unit = GetSlaveTable(slot)) {
            for (int i = 0; i < 2; ++i) suffix[i] = kx::ThinningSuffix(ThinningOf(unit->GetTmpFileCtrl(i)));
        }
    }
    if (tab->GetTabType() != kx::kTabTypeEmptyGroup) {
        wave = kx::FormatW(L"%-6ls/DIV %ls",
                           m_pDataEx->GetText(FindTableRowById(rows[0], TimeDivTable).textId).c_str(),
                           suffix[0].c_str());
        line = kx::FormatW(L"%-6ls/DIV %ls",
                           m_pDataEx->GetText(FindTableRowById(rows[1], TimeDivTable).textId).c_str(),
                           suffix[1].c_str());
    }
    r.texts[kTextWave]->SetText(0, wave);
    r.texts[kTextTimeLine]->SetText(0, line);
}

void CTessaviewView::DrawTimeAxis(int window, int scrollOffset, int source) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3 || GetWindowRunMode(window) != kx::kWaveYt || !m_pDataEx) return;
    WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    // Without a print window, source 1 falls back to the window's own Y-T pane.
    CWindowEx* target = source == 1 && m_pPrintWindow ? m_pPrintWindow : r.panes[kx::kPaneSlotYt];
    CTextEx* texts = r.texts[kTextWave];
    CTabEx* tab = GetTab(window, -1);
    if (target == nullptr || texts == nullptr || tab == nullptr) return;
    if (tab->GetTabType() == kx::kTabTypeEmptyGroup) {
        // An empty group has no times to show, so all six lines are cleared instead of keeping
        // those of the tab before.
        for (int line = 2; line <= 7; ++line) texts->SetText(line, L"");
        target->RaiseRedraw();
        return;
    }
    // On the screen the labels stand in the cursor texts' rows of the bottom margin (ViewTimeAxis.cpp,
    // which moves them with live data); the print window takes the whole set of label texts here.
    if (source != 1) {
        // The int64_t zero selects the two-argument overload, so this method does not call itself.
        DrawTimeAxis(window, int64_t{0});
        return;
    }
    const CSettingParam* settings = GetSettingParamOfSlot(tab->GetChannelDevice(-1));
    if (settings == nullptr || settings->GetRecord() == nullptr) return;
    // The row is chosen as in UpdateTimeDivTexts for screen 0, so the axis agrees with the time
    // per division shown above it.
    int row = tab->screen0TimeDiv >= 1 && tab->screen0TimeDiv <= 36 ? tab->screen0TimeDiv
                                                                    : settings->GetRecord()->timeDivA;
    if (settings->GetSamplingIndex() == 36 || settings->GetRecord()->externalSampling == 2)
        row = kExternalRow;
    kx::stScaleTimeText text;
    text.timeDivIndex = row;
    text.timeMode = GetTimeAxisMode(window, -1);
    text.decimalMark = m_pDataEx->GetWorkerSettings().DecimalMark;
    text.dayText = L"day";
    const int width = std::max(target->GetClientSize().cx, 0);
    const int sampling = kx::EffectiveSamplingIndex(*settings);
    const int64_t base = settings->GetStartTimeEx(0, 1);
    const int64_t first = settings->GetRecord()->triggerPosition;
    int64_t start = 0;
    // A recorded tab starts where it is scrolled to, others at the latest screenful. With 10000
    // samples and 600 across the width, start is 9400 and end 10000. With only 200 samples start
    // is held at 0 and end is 600, past the data.
    if (kx::IsRequestTabType(tab->GetTabType())) {
        start = std::max<int64_t>(tab->GetScreenPosition(0), 0);
    } else {
        const int current = tab->GetCurrentChannel();
        // Without a valid current channel the count is taken as 0, and the axis starts at sample
        // 0.
        const int64_t last =
            current >= 0 && current < kx::kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
        start = std::max<int64_t>(last - TimeToSampleIndex(0, width, window, -1, -1), 0);
    }
    const int64_t end = start + std::max<int64_t>(TimeToSampleIndex(0, width, window, -1, -1), 0);
    text.startSample = start;
    text.endSample = end;
    text.startTime = IntervalSpan(sampling, start, first, base);
    text.endTime = IntervalSpan(sampling, end, first, base);
    // Mode 4 shows times relative to the settings' start time, so the base handed to IntervalSpan
    // is taken off both ends.
    if (text.timeMode == 4) {
        text.startTime -= base;
        text.endTime -= base;
    }
    // Only -1 means that no offset was given; 0 is a real one. Other negative values are raised to
    // 0 in the next step.
    const int64_t offset = scrollOffset != -1 ? scrollOffset : SampleIndexToTime(0, start, window, -1, -1);
    text.labelPhase = kx::FirstLabelOffset(std::max<int64_t>(offset, 0));
    CScaleTimeEx formatter;
    // The tab's own scale is preferred. The local formatter serves tabs without one and has to
    // live until the labels are formatted, since scale is only a reference to it.
    auto* own = dynamic_cast<CScaleTimeEx*>(tab->timeScale.get());
    const CScaleTimeEx& scale = own ? *own : formatter;
    // Both calls work on the same record, so its samples, times, mode and phase must be set before
    // this point.
    scale.ComputeTimePosition(text);
    scale.FormatTimeLabels(text, width, kx::IsLiveTabType(tab->GetTabType()) ? 1 : 0);
    const std::wstring lines[6] = {
        text.labelsA, text.labelsB, text.startA, text.startB, text.endA, text.endB};
    const int top = target->GetHeight() - target->GetBottomMargin() + 2;
    for (int i = 0; i < 6; ++i) {
        texts->SetText(2 + i, lines[i]);
        // Only the two label lines shift with the scroll phase; the start and end times stay in
        // place.
        if (i < 2) texts->SetOffsetX(2 + i, text.labelPhase);
        texts->SetY(2 + i, top + (i % 2) * 13);
    }
    target->RaiseRedraw();
}

std::wstring CTessaviewView::GetStatusLineText() {
    return CaptionText(0, kCaptionFirst);
}

std::wstring CTessaviewView::GetStatusLineTextEx() {
    return CaptionText(1, kCaptionSecond);
}

// Serves both captions, each with its own cache entry chosen by which. The width is worked out
// again only when the text differs from the kept one: 20 characters give 160.
std::wstring CTessaviewView::CaptionText(int which, int textId) {
    if (!m_pDataEx) return L"";
    const std::wstring text = m_pDataEx->GetText(textId);
    Caption& c = m_captions[static_cast<size_t>(which)];
    if (text != c.text) {
        c.text = text;
        // Fonts of 8 pixels a character.
        c.width = static_cast<int>(text.size()) * 8;
    }
    return kx::PadCaption(which, c.text, c.width);
}

// ---------------------------------------------------------------- knobs

void CTessaviewView::GlideWaveKnob(int window) {
    if (window < 0 || window > 3) return;
    CWindowEx* wave = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt];
    CButtonEx* set = wave ? wave->GetSystemButtons() : nullptr;
    // The knob is button 6, so the set needs at least seven buttons.
    if (set == nullptr || set->GetCount() <= 6) return;
    double& target = m_knobTargets[static_cast<size_t>(window)];
    const double value = set->GetScrollKnobPos(6);
    const double d = target - value;
    // One call moves the knob one step, so a glide takes repeated calls until less than 1 is left.
    if (std::fabs(d) < 1.0) return;
    const double step = kx::GlideStep(d);
    const double next = std::max(0.0, value + step);
    set->PlaceScrollKnob(6, next, 1);
    set->LayoutButton(6);
    // Close to the end the target is pulled to the knob: with a target of 100 and next at 98.5,
    // the target becomes 98.5 and no distance remains to glide.
    if (std::fabs(target - next) < 2.0) target = next;
    if (CTabEx* tab = GetTab(window, -1)) tab->SetScreenRedraw(1, 0);
    m_redraws.RaiseIfIdle(1);
}

void CTessaviewView::SetListKnob(int window, double value) {
    if (window < 0 || window > 3) return;
    CWindowEx* list = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotChList];
    CButtonEx* set = list ? list->GetSystemButtons() : nullptr;
    if (set == nullptr || set->GetCount() <= 6) return;
    const double before = set->GetScrollKnobPos(6);
    set->PlaceScrollKnob(6, std::max(value, 0.0), 1);
    set->LayoutButton(6);
    // The list gets 1 when the requested value is at least 1 away from the old position, and 2 for
    // a smaller change.
    if (m_listParts)
        m_listParts->List().SetWindowListValue(std::fabs(value - before) >= 1.0 ? 1 : 2, window, 1);
}

double CTessaviewView::GetListKnob(int window) const {
    if (window < 0 || window > 3) return 0;
    const CWindowEx* list = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotChList];
    const CButtonEx* set = list ? list->GetSystemButtons() : nullptr;
    // A missing pane or a set without the knob reads as 0, which callers cannot tell from a knob
    // at its start.
    return set && set->GetCount() > 6 ? set->GetScrollKnobPos(6) : 0;
}

// ---------------------------------------------------------------- activation

int CTessaviewView::ActivateWindow(int window) {
    // Activating the window that is already active returns 0 and repeats none of the work below.
    if (!GetTabWindows() || window < 0 || window > 3 || GetTabWindows()->GetActiveWindow() == window ||
        m_WindowRecord[static_cast<size_t>(window)].mainWindow == nullptr)
        return 0;
    // The bar settles its current tab first, because the lookups with tab -1 below depend on it.
    if (CTabWindowEx* bar = GetTabWindows()->GetWindow(window)) bar->EnsureCurrentTab();
    GetTabWindows()->SetActiveWindow(window);
    if (CTabEx* tab = GetTab(window, -1)) {
        if (m_fftPage->IsOpen()) {
            // An open FFT page follows the activation: it is told the new window and tab if that
            // tab shows an FFT, and is closed otherwise.
            if (tab->GetWaveKind() == kx::kWaveFft)
                m_fftPage->Send(kFftPageMessage, window, GetSelectedTabIndex(window));
            else
                CloseFftSetting();
        }
        RefreshControlPanelPage();
        if (CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors)
            cursors->PlaceCursors();
    }
    BringWindowToFront(window, -1);
    return 1;
}

// Makes a tab the shown one of its window and rebuilds what depends on it. A window of -1 stands
// for the active one, a tab of -1 for the current one. It returns 0 while the refresh lock is set
// or when the window or tab cannot be found, and 1 otherwise, also when the tab was already shown
// and nothing had to be rebuilt.
int CTessaviewView::RefreshInfoDisplay(int tab, int window, int force) {
    if (m_bTabRefreshLock != 0 || !GetTabWindows()) return 0;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    if (window < 0 || window > 3) return 0;
    CTabWindowEx* bar = GetTabWindows()->GetWindow(window);
    if (bar == nullptr || bar->GetCurrentTab() < 0) return 0;
    if (tab == -1) tab = bar->GetCurrentTab();
    if (tab < 0 || tab >= m_nMaxTab) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    bar->SelectTab(tab);
    CTabEx* shown = GetTab(window, tab);
    if (shown == nullptr) return 0;
    // The tab and run mode of the last refresh are read before they are overwritten; the
    // comparison further down needs the old values.
    const int previousTab = m_nShownTab[static_cast<size_t>(window)];
    const int previousRunMode = m_nShownRunMode[static_cast<size_t>(window)];
    m_nShownTab[static_cast<size_t>(window)] = tab;
    // Read on entry because the active cursor may be set again below; the cursor move at the end
    // goes by this name.
    const std::wstring activeCursor = record.cursors ? record.cursors->GetActiveCursor() : L"A";
    // Only the active window can skip the work. Another window is rebuilt even for the same tab,
    // and a nonzero force rebuilds in every case.
    if (window == GetTabWindows()->GetActiveWindow() && previousTab == tab && force == 0) return 1;
    UpdateTabButtons();
    // The tab's own panes (a group tab shows fewer than a logger's).
    WindowAutoOnOffSwitch(window);
    for (int slot : {kx::kPaneSlotYt, kx::kPaneSlotTimeLine})
        if (CWindowEx* area = record.panes[static_cast<size_t>(slot)]) {
            // The pane goes back to offset 0 and its kept picture is wiped, so the traces of the
            // tab before do not remain under the new ones.
            area->SetScrollOffsetX(0);
            area->SetContentBackColour(kInfoAreaBack);  // a live sweep clears to it as it goes
            if (kx::ISurface* back = area->GetContentSurface(); back && back->HasBitmap())
                back->FillRect(kInfoAreaBack, 0, 0, 0, 0);
        }
    if (CTextEx* line = record.texts[kTextTimeLine]; line && m_pDataEx) {
        const int row = shown->screen1TimeDiv;
        // This puts in the bare interval only; UpdateTimeDivTexts near the end writes the full
        // text with the unit and the thinning suffix.
        if (row >= 1 && row <= 36)
            line->SetText(0, m_pDataEx->GetText(FindTableRowById(row, TimeDivTable).textId));
    }
    RequestWindowRedraw(1, window);
    SetPendingClickTarget(window, tab, 0);
    if (record.chListButtons && m_listParts) m_listParts->List().SetWindowListValue(1, window, 1);
    shown->SetScreenRedraw(1, -1);
    m_redraws.RaiseIfIdle(1);
    // The scroll bars by tab class: recorded data scroll at will, live data run as a ring.
    const bool review = kx::IsRequestTabType(shown->GetTabType());
    for (int slot : {kx::kPaneSlotYt, kx::kPaneSlotTimeLine}) {
        CWindowEx* area = record.panes[static_cast<size_t>(slot)];
        if (area == nullptr) continue;
        area->SetScrollModeY(review ? 1 : 0);
        area->SetScrollModeX(review ? 3 : 2);
        area->ShowScrollBarX(review ? 1 : 0);
    }
    if (record.waveButtons) record.waveButtons->SetFirstButtonOffsetY(review ? -16 : 0);
    if (review) {
        RefreshTabDataCounts(*shown);
        const kx::TabScreenState& state = ScreenState(*shown);
        // The tab comes back where it was shown last (its first time: from its start).
        SetScrollPosition(0, state.axisStart[0], window, tab, 1);
        SetScrollPosition(1, state.axisStart[1], window, tab, 0);
        // A first showing reads its screens even when the position did not change.
        kx::TabScreenState& mutableState = ScreenState(*shown);
        for (int s = 0; s < 2; ++s) {
            // Equal counters mean that no read is outstanding, so one is asked for: 5 and 5 become
            // 6 and 5. Counters that already differ are left alone, as a read is still due.
            if (mutableState.requested[static_cast<size_t>(s)] == mutableState.served[static_cast<size_t>(s)])
                ++mutableState.requested[static_cast<size_t>(s)];
            shown->SetScreenRequest(s);
        }
    }
    // For an empty group in Y-T mode this call clears the six axis lines, which would otherwise
    // keep the times of the tab before.
    if (shown->GetTabType() == kx::kTabTypeEmptyGroup) DrawTimeAxis(window, -1, 0);
    const int runMode = GetWindowRunMode(window);
    // The content is switched only for another tab or run mode. A forced refresh of the same tab
    // skips that step and still redoes the cursors, scales and texts.
    const bool changed = runMode != previousRunMode || previousTab != tab;
    m_nShownRunMode[static_cast<size_t>(window)] = runMode;
    if (runMode == kx::kWaveYt) {
        if (changed) ShowWindowContent(kx::kWaveYt, 0, window, tab);
    } else if (runMode == kx::kWaveXy) {
        // The stretch lines are created on first need, before the X-Y content is shown.
        if (record.stretchLines == nullptr) RefreshStretchLines(0);
        if (changed) {
            ShowWindowContent(kx::kWaveXy, 0, window, tab);
            if (HasDrawers()) Drawers().Xy().ClearPenScreen(window, 0);
        }
        if (review) UpdateWindowCursors(0, window);
    } else if (runMode == kx::kWaveFft) {
        if (changed) ShowWindowContent(kx::kWaveFft, 0, window, tab);
        RefreshCursorOrder(window);
        // The page is told on each refresh in FFT mode, changed or not, and without the test for
        // an open page that ActivateWindow makes.
        m_fftPage->Send(kFftPageMessage, window, tab);
    }
    RequestScaleRebuild(window);
    if (HasDrawers()) Drawers().Xy().ResetLastPoints(window, -1);
    shown->SetScreenRequest(-1);
    shown->SetScreenRedraw(1, -1);
    // Tabs without such parts or without an FFT engine are passed over; for the others the spectra
    // computed earlier are dropped.
    if (auto* parts = dynamic_cast<CTabParts*>(shown->GetParts()))
        if (CFftEx* engine = parts->GetFftEngine()) engine->ClearSpectra();
    if (record.cursors != nullptr && record.cursors->GetActiveCursor().empty())
        record.cursors->SetActiveCursor(L"A", 1);
    SetTimeAxisMode(1, window, tab);
    RequestPenMarkRedraw(window);
    UpdateWindowButtons(window);
    RefreshWidePane(window);
    UpdateSamplingText(window);
    UpdateTimeDivTexts(window);
    // Cursors are moved only in the active window, and only the one that was active on entry.
    if (window == GetTabWindows()->GetActiveWindow()) {
        if (activeCursor == L"A") MoveCursorA(window);
        if (activeCursor == L"B") MoveCursorB(window);
    }
    return 1;
}

// The message form of the refresh: the tab comes in the first parameter, the window in the second.
// It never forces, so a tab already shown in the active window is not rebuilt. A window of -1 is
// resolved only inside RefreshInfoDisplay; UpdateTabStatus gets it as it came.
intptr_t CTessaviewView::OnUserInfoRefresh(uint32_t, uintptr_t tab, intptr_t window) {
    const int result = RefreshInfoDisplay(static_cast<int>(tab), static_cast<int>(window), 0);
    UpdateTabStatus(static_cast<int>(window));
    return result;
}

int CTessaviewView::ToggleDcoOutput() {
    return Ports().MenuHost().ToggleDcoOutput();
}

// ---------------------------------------------------------------- the window's text sets

void CTessaviewView::CreateWindowTexts(int window) {
    if (window < 0 || window > 3) return;
    WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    // Gives null when the pane is missing, no set could be added or its lines could not be made.
    // The text updates check for that null and return without writing.
    auto make = [](CWindowEx* pane, int lines, uint32_t colour) -> CTextEx* {
        if (pane == nullptr) return nullptr;
        const int slot = pane->AddFontTextSet(0, L"", -1);
        CTextEx* texts = slot >= 0 ? pane->GetTextSet(slot) : nullptr;
        if (texts == nullptr || texts->SetLineCount(lines) == 0) return nullptr;
        for (int i = 0; i < lines; ++i) {
            texts->PutText(i, L"", 4, 2, 0, 0, 1);
            texts->SetTextColor(i, static_cast<int32_t>(colour));
        }
        return texts;
    };
    // "Text_Wave": the time per division, the sampling interval and the six time-axis lines.
    CWindowEx* wave = r.panes[kx::kPaneSlotYt];
    r.texts[0] = make(wave, 8, 0xFFFFFF);
    if (r.texts[0] != nullptr && wave != nullptr) {
        const int right = std::max(wave->GetWidth() - 160, kMarginWide);
        r.texts[0]->SetPosition(0, right, 2);
        r.texts[0]->SetPosition(1, std::max(right - 120, kMarginWide), 2);
        // This is only a starting place: DrawTimeAxis sets the height of these six lines again
        // when it fills them for printing.
        for (int i = 2; i < 8; ++i) r.texts[0]->SetPosition(i, wave->GetLeftMargin(), wave->GetHeight() - 28);
    }
    // "Text_TimeLine": the time line's time per division.
    r.texts[1] = make(r.panes[kx::kPaneSlotTimeLine], 1, 0xFFFFFF);
    // "Text_Camera": the picture's capture time and how much earlier than the cursor it was taken.
    r.texts[5] = make(r.panes[kx::kPaneSlotCamera], 2, 0xFFFFFF);
}
