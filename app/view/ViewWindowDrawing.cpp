// The drawers bound to the display windows and one frame of the multi-window screen: each shown
// window's selected tab is drawn by the drawer of its run mode (Y-T, X-Y or FFT), its time line by
// the Y-T drawer, its scale strips over the Y-T area; the FFT coordinator takes its samples from the
// logger's display ring.
#include <algorithm>
#include <cwchar>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveGeometry.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx {

CViewDrawers::CViewDrawers(CTessaviewView& view)
    : m_view(view),
      m_yt(std::make_unique<CWaveDrawEx>(&view.Ports().WaveView())),
      m_xy(std::make_unique<CXYWaveDrawEx2>(&view.Ports().WaveView())),
      m_fft(std::make_unique<CFFTWaveDrawEx>(this)),
      m_scale(std::make_unique<CScaleEx>(&view.Ports().WaveView(), view.Hub())) {
    m_fft->BuildLogTable();
    m_coordinator = std::make_unique<CFftDrawCoordinator>(this, m_fft.get());
}

CViewDrawers::~CViewDrawers() {
    CloseFftRings();
    for (auto& lines : m_stretch) lines.reset();  // before the X-Y drawer they point to
}

CStretchLineExCtrl* CViewDrawers::MakeStretchLines(int window) {
    if (!Valid(window)) return nullptr;
    auto lines = std::make_unique<CStretchLineExCtrl>(&m_view.Ports().WaveView(), m_xy.get(), m_scale.get());
    const CWindowEx* frame = m_view.Record(window).panes[kPaneSlotXy];
    const int slot = m_xy->GetLayerSlot(kXyStretchLineLayer);
    lines->Init(m_view.Hub(), frame && slot >= 0 ? frame->GetLayer(slot) : nullptr, window);
    // The running program shows the pair markers and pans the plot.
    lines->modeFlag = 0;
    m_stretch[static_cast<size_t>(window)] = std::move(lines);
    return m_stretch[static_cast<size_t>(window)].get();
}

void CViewDrawers::DropStretchLines(int window) {
    if (Valid(window)) m_stretch[static_cast<size_t>(window)].reset();
}

int CViewDrawers::DrawStretchLines(int window) {
    CStretchLineExCtrl* lines = StretchLines(window);
    const CWindowEx* frame = Valid(window) ? m_view.Record(window).panes[kPaneSlotXy] : nullptr;
    const int slot = m_xy->GetLayerSlot(kXyStretchLineLayer);
    if (lines == nullptr || frame == nullptr || slot < 0) return 1;
    // The X-Y drawer makes its layers again with the window's; the control draws on the present one.
    lines->SetLayer(frame->GetLayer(slot));
    lines->modeFlag = 0;
    return lines->Draw();
}

CTabEx* CViewDrawers::TabOf(int window) const {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    return Valid(window) ? m_view.GetTab(window, -1) : nullptr;
}

int CViewDrawers::GetActiveWindow() const {
    return m_view.GetActiveWindowIndex();
}

IFftTab* CViewDrawers::GetCurrentTab(int window) {
    CTabEx* tab = TabOf(window);
    return tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
}

CWindowEx* CViewDrawers::GetFftWindow(int window) {
    return Valid(window) ? m_view.Record(window).panes[kPaneSlotFft] : nullptr;
}

int CViewDrawers::GetDecimalMark() const {
    return m_view.Hub() ? m_view.Hub()->GetWorkerSettings().DecimalMark : 1;
}

bool CViewDrawers::IsLightBackground() const {
    return m_view.IsPrintColourOn();
}

void CViewDrawers::SetRedrawFlag() {
    m_view.RequestWindowRedraw(0, -1);
}

CDataEx* CViewDrawers::GetDataHub() {
    return m_view.Hub();
}

CWindowExCtrl* CViewDrawers::GetWindowTable() {
    return m_view.WindowTable();
}

IFftTab* CViewDrawers::GetFftTab(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    if (!Valid(window) || m_view.GetWindowPlacement(window) == 0) return nullptr;
    CTabEx* tab = TabOf(window);
    if (tab == nullptr) return nullptr;
    const int slot = tab->GetChannelDevice(-1);
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr || slot < 0 || slot >= 50 || table->GetSettingParam(slot) == nullptr) return nullptr;
    if (tab->GetCurrentChannel() > 3) tab->SetCurrentChannel(0, 0);
    return dynamic_cast<CTabParts*>(tab->GetParts());
}

int CViewDrawers::GetCurrentTrace(int window) {
    const CTabEx* tab = TabOf(window);
    return tab ? std::clamp(tab->GetCurrentChannel(), 0, 3) : 0;
}

void CViewDrawers::GetFftSampleWindow(FftSampleWindow& out, int needed, int window, int) {
    out = FftSampleWindow{};
    if (window == -1) window = m_view.GetActiveWindowIndex();
    CTabEx* tab = TabOf(window);
    if (!Valid(window) || tab == nullptr) return;
    const CTabChannel* current = tab->GetChannel(std::max(tab->GetCurrentChannel(), 0));
    CSlaveTable* slave = current ? m_view.GetSlaveTable(current->deviceSlot) : nullptr;
    auto* display = slave ? dynamic_cast<CTmpFileCtrlEx*>(slave->GetTmpFileCtrl(0)) : nullptr;
    CDisplayRing& ring = m_fftRings[static_cast<size_t>(window)];
    ring.Close();
    // The records level: one sample a record, read with the window's own position.
    if (display == nullptr || !ring.Open(display, 0, &m_fftRead[static_cast<size_t>(window)])) return;
    out.available = ring.Pending();
    out.ready = out.available >= needed ? 1 : 0;
    out.readIndex = ring.ReadIndex();
    out.writeIndex = ring.WriteIndex();
    out.ringSize = ring.Size();
    out.stride = ring.Stride();
    out.column = current->tmpFileItem;
    out.info = &ring;
}

int32_t CViewDrawers::GetFftSample(const FftSampleWindow& samples, int index, int channel) {
    const auto* ring = static_cast<const CDisplayRing*>(samples.info);
    if (ring == nullptr || !ring->IsOpen() || index < 0 || index >= ring->Pending()) return 0;
    // The flat channel's value column: the tab channel of that number on the ring's logger.
    int column = samples.column;
    for (int w = 0; w < 4; ++w) {
        if (&m_fftRings[static_cast<size_t>(w)] != ring) continue;
        if (const CTabEx* tab = TabOf(w)) {
            for (int i = 0; i < tab->GetChannelCount(); ++i) {
                const CTabChannel* c = tab->GetChannel(i);
                if (c && c->channelNumber == channel && c->tmpFileItem >= 0) {
                    column = c->tmpFileItem;
                    break;
                }
            }
        }
    }
    if (column < 0 || column >= ring->Stride()) return 0;
    return ring->First(index)[column];
}

bool CViewDrawers::GetFftCalcSamples(const FftSampleWindow& samples, int trace, int n, double* out) {
    const auto* ring = static_cast<const CDisplayRing*>(samples.info);
    if (ring == nullptr || !ring->IsOpen() || out == nullptr) return false;
    const CTabEx* tab = nullptr;
    for (int w = 0; w < 4 && tab == nullptr; ++w)
        if (&m_fftRings[static_cast<size_t>(w)] == ring) tab = TabOf(w);
    const CTabChannel* c = tab ? tab->GetChannel(trace) : nullptr;
    if (c == nullptr || c->calcIndex < 0) return false;
    CSettingParam* settings = m_view.GetSettingParamOfSlot(c->deviceSlot);
    const stCalcChannel* d = c->IsCalcActive(settings) ? c->GetCalcChannelRecord(settings) : nullptr;
    // The ring is the logger's own display level; its statistics compute the definition over a row.
    CSlaveTable* slave = d ? m_view.GetSlaveTable(c->deviceSlot) : nullptr;
    auto* display = slave ? dynamic_cast<CTmpFileCtrlEx*>(slave->GetTmpFileCtrl(0)) : nullptr;
    const IChannelStatistics* calc = display ? display->GetCalculation() : nullptr;
    if (calc == nullptr) return false;
    const int pending = ring->Pending();
    for (int i = 0; i < n; ++i) {
        int32_t value = kRawNoValue;
        double engineering = 0.0;
        out[i] = i < pending && calc->ComputeCalcChannel(c->calcIndex, ring->First(i), value) &&
                         CalcEngineering(d->scaling.decimals, value, engineering)
                     ? engineering
                     : 0.0;
    }
    return true;
}

std::wstring CViewDrawers::GetRangeUnitText(int window) {
    IFftTab* tab = GetCurrentTab(window);
    IFftChannels* channels = tab ? tab->GetChannels() : nullptr;
    const CTabEx* t = TabOf(window);
    const CTabChannel* c = t ? t->GetChannel(std::max(t->GetCurrentChannel(), 0)) : nullptr;
    if (c != nullptr && c->calcIndex >= 0) {
        // A calculated channel's values are in its definition's unit.
        CSettingParam* settings = m_view.GetSettingParamOfSlot(c->deviceSlot);
        if (const stCalcChannel* d = c->IsCalcActive(settings) ? c->GetCalcChannelRecord(settings) : nullptr)
            return d->scaling.unitText;
    }
    return channels && c ? channels->GetUnitText(c->channelNumber) : std::wstring();
}

void CViewDrawers::SetProgress(int window, int state, const std::wstring& label, int percent) {
    if (!Valid(window)) return;
    CButtonEx* bar = m_view.Record(window).fftProgressButtons;
    if (bar == nullptr || bar->GetCount() < 1) return;
    bar->SetButtonState(0, state);
    if (!label.empty()) bar->SetButtonName(0, label);
    bar->SetButtonPercent(0, percent);
}

void CViewDrawers::MarkWaveScreenRedraw(int window) {
    if (Valid(window)) m_waveMarked[static_cast<size_t>(window)] = true;
}

bool CViewDrawers::IsWaveScreenMarked(int window) {
    if (!Valid(window)) return false;
    const bool marked = m_waveMarked[static_cast<size_t>(window)];
    m_waveMarked[static_cast<size_t>(window)] = false;
    return marked;
}

void CViewDrawers::MarkFftWindowDirty(int window) {
    if (CWindowEx* w = GetFftWindow(window)) w->RaiseRedraw();
}

bool CViewDrawers::IsFftHeld(int window) {
    const CTabEx* tab = TabOf(window);
    return tab != nullptr && tab->hold != 0;
}

void CViewDrawers::ConsumeSamples(int window, const FftSampleWindow& samples, int count) {
    if (!Valid(window)) return;
    CDisplayRing& ring = m_fftRings[static_cast<size_t>(window)];
    if (samples.info == &ring && ring.IsOpen()) ring.Consume(std::min(count, ring.Pending()));
}

void CViewDrawers::ReportFftProblem(const std::wstring& text) {
    // Once per problem: a new text is logged, a repeated one is not.
    if (text == m_lastProblem) return;
    m_lastProblem = text;
    m_view.AddDebugLog(text);
}

void CViewDrawers::OnFftPeakExportComplete(FftPeakExportSnapshot& snapshot) {
    // The capture goes to the export with its end message.
    m_view.FileCommands().PostFftCapture(snapshot);
}

void CViewDrawers::CloseFftRings() {
    for (CDisplayRing& ring : m_fftRings) ring.Close();
}

}  // namespace kx

kx::CViewDrawers& CTessaviewView::Drawers() {
    if (!m_drawers) {
        m_drawers.reset(new kx::CViewDrawers(*this));
    }
    return *m_drawers;
}

CWaveDrawEx* CTessaviewView::YtDrawer() const {
    return m_drawers ? &m_drawers->Yt() : nullptr;
}

CXYWaveDrawEx2* CTessaviewView::XyDrawer() const {
    return m_drawers ? &m_drawers->Xy() : nullptr;
}

CFFTWaveDrawEx* CTessaviewView::FftDrawer() const {
    return m_drawers ? &m_drawers->Fft() : nullptr;
}

CScaleEx* CTessaviewView::ScaleStrips() const {
    return m_drawers ? &m_drawers->Scale() : nullptr;
}

void CTessaviewView::DestroyWindowDrawers() {
    DestroyListParts();
    if (m_drawers) m_drawers->ReleasePeakFilter();                              // the pad reads the drawers
    for (WindowRecord& record : m_WindowRecord) record.stretchLines = nullptr;  // the drawers own them
    m_drawers.reset();
}

int CTessaviewView::GetWindowRunMode(int window) const {
    const CTabEx* tab = window >= 0 && window < 4 ? GetTab(window, -1) : nullptr;
    if (tab == nullptr) return 0;
    const int kind = tab->GetWaveKind();
    return kind >= kx::kWaveYt && kind <= kx::kWaveFft ? kind : 0;
}

CWindowEx* CTessaviewView::GetWaveDrawer(int window) const {
    if (window < 0 || window > 3) return nullptr;
    const WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    switch (GetWindowRunMode(window)) {
        case kx::kWaveXy:
            return r.panes[kx::kPaneSlotXy];
        case kx::kWaveFft:
            return r.panes[kx::kPaneSlotFft];
        default:
            return r.panes[kx::kPaneSlotYt];
    }
}

CWindowEx* CTessaviewView::GetTimeLineWindow(int window) const {
    return window >= 0 && window < 4
               ? m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotTimeLine]
               : nullptr;
}

void CTessaviewView::DrawMultiWindowScreen(int drawMode) {
    // A divider being dragged moves the split first; that frame draws no window.
    if (ResizeViewSplit(0) != 0) return;
    // The press and click states of the interactive regions (cursors, channel lists) once a frame.
    if (m_pDataEx) m_pDataEx->UpdateHitRegions();
    // Moved cursors leave no stale labels on the panel surface.
    int cursorsRedrawn = 0;
    for (WindowRecord& r : m_WindowRecord)
        if (r.cursors != nullptr && r.cursors->IsDirty() != 0) cursorsRedrawn = 1;
    if (cursorsRedrawn != 0) ClearPanelSurface();
    for (int window = 0; window < 4; ++window) DrawWindow(window, drawMode, cursorsRedrawn);
    // Over a divider the pointer becomes the divider's (not while a button is held).
    if (m_pDataEx && m_pDataEx->m_bLButtonDown == 0) {
        if (m_dividers.hit != 0)
            m_pDataEx->SetPointerMode(m_dividers.hit);
        else if (m_pDataEx->m_nCursorMode >= kx::kHitVerticalDivider &&
                 m_pDataEx->m_nCursorMode <= kx::kHitDividerCross)
            m_pDataEx->SetPointerMode(1);
    }
}

int CTessaviewView::DrawWindow(int window, int drawMode, int) {
    const int runMode = GetWindowRunMode(window);
    if (m_bDrawLock != 0) return 1;
    if (runMode == 0 || window < 0 || window > 3 || !m_drawers) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    if (record.created != 1) return 0;
    CTabEx* tab = GetTab(window, -1);
    CWindowEx* screen = GetWaveDrawer(window);
    if (tab == nullptr || screen == nullptr || screen->GetShowState() != 1) return 0;
    if (GetWindowPlacement(window) == 0) return 0;
    kx::CViewDrawers& d = *m_drawers;
    CWindowEx* line = GetTimeLineWindow(window);
    const bool live = kx::IsLiveTabType(tab->GetTabType());
    const bool stopped = m_bDrawStopAll != 0 || tab->hold != 0;
    const bool screenDrawn = (live && !stopped) || (!live && drawMode != 0);
    if (live && !stopped) {
        switch (runMode) {
            case kx::kWaveYt: {
                const int advance = d.Yt().DrawWindow(screen, window, 0);
                if (line && line->GetShowState() == 1) d.Yt().DrawWindow(line, window, 1);
                DrawTimeAxis(window, advance);
                break;
            }
            case kx::kWaveXy:
                d.BindXyRanges(window);  // settings read again come without range objects
                if (tab->xyStop == 0) d.Xy().DrawWindow(screen, window);
                screen->RaiseRedraw();
                break;
            case kx::kWaveFft:
                d.Coordinator().DrawFftWindow(screen, window, 0);
                d.CloseFftRings();
                break;
            default:
                break;
        }
    } else if (!live) {
        // Recorded data: each screen whose redraw flag is set, one step a frame (ViewScreenRequests.cpp
        // reads the data and sets the flags). The drawers read the positioned temporary files: the
        // unit's seek for the window's next block waits until they are done.
        struct ReadingMark {
            kx::CViewRedraws& redraws;
            int window;
            ~ReadingMark() { redraws.EndWindowReading(window); }
        } reading{m_redraws, window};
        m_redraws.BeginWindowReading(window);
        kx::TabScreenState& state = ScreenState(*tab);
        for (int s = 0; s < 2; ++s) {
            if (tab->GetScreenRedraw(s) == 0) continue;
            tab->SetScreenRedraw(0, s);
            if (s == 0) {
                if (runMode == kx::kWaveYt) {
                    d.Yt().SyncGridPhase(window, -1, 0);
                    d.Yt().DrawWindow(screen, window, 0);
                } else if (runMode == kx::kWaveXy) {
                    d.BindXyRanges(window);
                    d.Xy().DrawWindow(screen, window);
                    if (record.cursors) record.cursors->PlaceCursors();
                    screen->RaiseRedraw();
                } else {
                    d.Coordinator().DrawFftWindow(screen, window, 1);
                    d.CloseFftRings();
                    screen->RaiseRedraw();
                }
            } else if (line && line->GetShowState() == 1) {
                d.Yt().SyncGridPhase(window, -1, 1);
                d.Yt().DrawWindow(line, window, 1);
                line->RaiseRedraw();
            }
            state.draw[static_cast<size_t>(s)].CountStep();
        }
    }
    // The stretch-line control of an X-Y window every frame: its pair markers follow the pens, and a
    // drag in the plot or its margins pans it (also while the data stand still).
    if (runMode == kx::kWaveXy && d.DrawStretchLines(window) != 1) screen->RaiseRedraw();
    // The cursors' pointer step, then the list, status and cursor texts (ViewCursors.cpp,
    // ViewChannelList.cpp).
    UpdateWindowCursors(0, window);
    DrawWindowPanels(window, drawMode, screenDrawn);
    // The window's texts: sampling interval, time per division, the time axis of a Y-T window.
    UpdateSamplingText(window);
    UpdateTimeDivTexts(window);
    // (a live window's labels moved with its drawing above)
    if (runMode == kx::kWaveYt && !live && (screenDrawn || drawMode != 0)) DrawTimeAxis(window, -1, 0);
    // The requests of the recorded screens: the reads of moved screens and their inertial scrolling.
    ProcessScreenRequests(window, 0);
    // A logger under remote lockout shows the lock picture over its window.
    if (CSlaveTable* unit = GetSlaveTable(tab->GetChannelDevice(-1)); unit && unit->GetRemoteLockout() == 1)
        m_lockedWindows[static_cast<size_t>(window)] = 1;
    else
        m_lockedWindows[static_cast<size_t>(window)] = 0;
    // The camera picture of the cursor's time (ViewCamera.cpp).
    DrawCameraSnapshot(window);
    return 1;
}

kx::ISurface* CTessaviewView::GetSystemSheet() const {
    return m_pSystemBitmap ? m_pSystemBitmap->GetSurface() : nullptr;
}

void CTessaviewView::DrawLockPictures() {
    kx::ISurface* sheet = GetSystemSheet();
    if (sheet == nullptr || !m_pViewSurface) return;
    for (int w = 0; w < 4; ++w) {
        const CWindowEx* frame = m_WindowRecord[static_cast<size_t>(w)].mainWindow;
        if (m_lockedWindows[static_cast<size_t>(w)] == 0 || frame == nullptr || frame->GetShowState() != 1)
            continue;
        // The 128 x 80 lock picture of the sheet, centred on the window, magenta transparent.
        const kx::PointI at = frame->GetLocate();
        sheet->TransparentBltTo(m_pViewSurface.get(),
                                0xFF00FF,
                                at.x + frame->GetWidth() / 2 - 64,
                                at.y + frame->GetHeight() / 2 - 40,
                                128,
                                80,
                                1296,
                                512,
                                128,
                                80);
    }
}

void CTessaviewView::DrawWindowScales() {
    if (!m_drawers || !m_pViewSurface || m_bDrawLock != 0) return;
    for (int w = 0; w < 4; ++w) {
        const CWindowEx* area = m_WindowRecord[static_cast<size_t>(w)].panes[kx::kPaneSlotYt];
        if (m_WindowRecord[static_cast<size_t>(w)].created != 1 || GetWindowRunMode(w) != kx::kWaveYt ||
            area == nullptr || area->GetShowState() != 1)
            continue;
        m_drawers->Scale().Draw(w, 1, m_pViewSurface.get());
    }
    DrawWindowCursors();
    DrawLockPictures();
    DrawTransferPictures();
}

intptr_t CTessaviewView::OnUserScaleText(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window = GetActiveWindowIndex();
    const auto* sent = reinterpret_cast<const CTextEx*>(wParam);  // compared, never followed
    CTextEx* labels = m_drawers && window >= 0 ? m_drawers->Scale().GetLabelSet(window) : nullptr;
    // Other key-input lines: the line the toolkit named at its start (WM_APP+0x28).
    if (labels == nullptr || sent != labels || (lParam != 1 && lParam != 99))
        return TakeKeyInputValue(wParam, lParam);
    CTabEx* tab = GetTab(window, -1);
    const CTabChannel* c = tab ? tab->GetChannel(-1) : nullptr;
    CSettingParam* settings = c ? GetSettingParamOfSlot(c->deviceSlot) : nullptr;
    if (c == nullptr || settings == nullptr) return -1;
    const CTextExItem* line = labels->GetLine(static_cast<int>(lParam));
    std::wstring text = line ? line->text : std::wstring();
    // A span end is a number (the value converter reads any text, a word as 0).
    if (std::none_of(text.begin(), text.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; }))
        return -1;
    int32_t raw = 0;
    if (c->dataOrderKind == kx::kDataPulse) {
        // A pulse span is a count.
        wchar_t* end = nullptr;
        const long long count = std::wcstoll(text.c_str(), &end, 10);
        if (end == text.c_str() || count < 0 || count > 2147483647LL) return -1;
        raw = static_cast<int32_t>(count);
    } else {
        stValue value(settings);
        if (value.TextToRaw(c->channelNumber, text, raw, 0) != 1) return -1;
    }
    // Line 1 is the upper end (value A), line 99 the lower (value B).
    m_drawers->Scale().SetSpanEnd(window, lParam == 1 ? 0 : 1, raw);
    RequestWindowRedraw(1, window);
    return 0;
}

int CTessaviewView::SpanAdjust() {
    m_redraws.AskSpanAdjust();
    CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return 0;
    tab->InvalidateChannel(-1);
    tab->SetScreenRedraw(1, -1);
    RequestWindowRedraw(1, GetActiveWindowIndex());
    return 1;
}

void CTessaviewView::SetDrawStopAll(int stop) {
    m_bDrawStopAll = stop != 0 ? 1 : 0;
    RequestWindowRedraw(1, -1);
}

void CTessaviewView::ScrollWindowToEnd(int window, int axis) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    const int runMode = GetWindowRunMode(window);
    auto toEnd = [](CWindowEx* area) {
        if (area == nullptr) return;
        const int x = std::max(area->GetContentSize().cx - area->GetWidth(), 0);
        if (area->GetScrollOffset().x != x || area->GetScrollOffset().y != 0) {
            area->SetScrollOffsetX(x);
            area->SetScrollOffsetY(0);
        }
        area->m_ringWrite = {area->GetContentSize().cx - 1, 0};
        area->RaiseRedraw();
    };
    if (axis == -1 || axis == 0) {
        if (runMode == kx::kWaveYt) toEnd(record.panes[kx::kPaneSlotYt]);
        if (runMode == kx::kWaveXy) toEnd(record.panes[kx::kPaneSlotXy]);
    }
    if (axis == -1 || axis == 1) toEnd(record.panes[kx::kPaneSlotTimeLine]);
}

void CTessaviewView::RefreshCursorOrder(int window) {
    if (m_bCursorLock == 1) return;
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return;
    const int runMode = GetWindowRunMode(window);
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    if ((runMode != kx::kWaveXy && runMode != kx::kWaveFft) || cursors == nullptr) return;
    AlignScrollPosition(window, -1);
    cursors->OrderCursorPair();
    m_redraws.RaiseIfIdle(1);
}
