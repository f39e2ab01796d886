// The menus' operations on the display windows: the window set, the run mode of a window's tab,
// holds, the X-Y pen and drawing, the FFT restart and zoom, a window drawn at once.
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ports/MenuHostPort.h"
#include "core/records/DeviceSetting.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace kx {

void CMenuHostPort::SetDrawStopAll(int stop) {
    m_view.SetDrawStopAll(stop);
}

int CMenuHostPort::ToggleChildWindowWave(int window, int kind) {
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr || kind < kWaveYt || kind > kWaveFft) return 0;
    if (window == -1) window = m_view.GetActiveWindowIndex();
    tab->SetWaveKind(kind);
    m_view.UpdateFftSettings(window, -1);  // the windows' buttons, trace kinds, X-Y ranges
    // The areas of the new run mode start clean.
    if (m_view.HasDrawers() && kind == kWaveXy && m_view.m_pXYWaveDraw) {
        m_view.m_pXYWaveDraw->Init(window);
        m_view.BindStretchLines(window);
    }
    if (m_view.HasDrawers() && kind == kWaveFft && m_view.m_pFFTWaveDraw) m_view.m_pFFTWaveDraw->Init(window);
    m_view.SetDisplayMode(0, 1);
    return 1;
}

int CMenuHostPort::AddWindow(int flag) {
    return m_view.AddWindow(flag);
}

void CMenuHostPort::LeaveControlPanelMode() {
    // From the connection screen back to the display windows.
    if (m_view.m_nDisplayMode.load() == 2) m_view.ToggleControlPanel();
}

int CMenuHostPort::ClearXyDrawing(int window) {
    if (m_view.m_pXYWaveDraw == nullptr) return 0;
    m_view.m_pXYWaveDraw->ClearPenScreen(window, 1);
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::SetTimeDivAll(int area, int64_t first, int64_t last, int window) {
    return m_view.SetTimeDivAll(area, first, last, window);
}

int CMenuHostPort::SetYtHold(int window, int hold) {
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr) return 0;
    tab->hold = hold != 0 ? 1 : 0;
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::SetFftHoldWord(int window, int word) {
    return SetYtHold(window, word);
}

int CMenuHostPort::SetPenDown(int down) {
    CSettingParam* settings = m_view.GetSettingParamOfSlot(m_view.GetSelectedLoggerSlot());
    if (settings == nullptr || settings->GetRecord() == nullptr) return 0;
    settings->GetRecord()->xyPenDown = down != 0 ? 1 : 0;
    return 1;
}

int CMenuHostPort::RestartFftAnalysis() {
    CTabEx* tab = m_view.GetTab(-1, -1);
    auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    if (engine == nullptr) return 0;
    engine->ResetAveraging();
    m_view.RequestWindowRedraw(1, -1);
    return 1;
}

int CMenuHostPort::SetZoomBetweenCursors(int window, int on) {
    if (m_view.m_pFFTWaveDraw == nullptr) return 0;
    const int result = m_view.m_pFFTWaveDraw->ZoomBetweenCursors(window, on);
    m_view.RequestWindowRedraw(1, window);
    return result;
}

int CMenuHostPort::DrawWindow(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    return m_view.DrawWindow(window, 0, 0);
}

// ---- the FFT pop-up menu's peak-filter pad
int CMenuHostPort::ShowPeakFilter(int x, int y, int show) {
    if (!m_view.m_pWindowExCtrl) return 0;
    CFftPeakFilter* pad = m_view.Drawers().MakePeakFilter();
    if (pad == nullptr) return 0;
    CWindowEx* window = pad->GetWindow();
    if (show == 1) {
        window->SetLocate(x, y);
        pad->SyncValues(1);
        window->SetShowState(1);
    } else {
        window->SetShowState(2);
    }
    window->RaiseRedraw();
    m_view.RequestWindowRedraw(1, -1);
    return 1;
}

// ---- the waveform display commands (the view's, ViewWaveCommands.cpp)
int CMenuHostPort::SetWaveSort(int type, int window, int tab) {
    const int result = m_view.SetWaveSort(type, window, tab);
    m_view.RequestWindowRedraw(1, -1);
    return result;
}
int CMenuHostPort::ChangeWaveType(int kind, int rebuild, int window, int tab) {
    m_view.ChangeWaveType(kind, rebuild, window, tab);
    return 1;
}
int CMenuHostPort::SetTimeAxisMode(int mode, int window, int tab) {
    return m_view.SetTimeAxisMode(mode, window, tab);
}
int CMenuHostPort::MoveToPosition(int where) {
    return m_view.MoveToPosition(where);
}
int CMenuHostPort::MoveCursorA(int window) {
    return m_view.MoveCursorA(window);
}
int CMenuHostPort::MoveCursorB(int window) {
    return m_view.MoveCursorB(window);
}
int CMenuHostPort::CallCursor(int cursor, int axis) {
    return m_view.CallCursor(cursor, axis);
}
int CMenuHostPort::JumpToEvent(int next) {
    return m_view.JumpToEvent(next);
}
int CMenuHostPort::MoveToMaxMin(int max) {
    return m_view.MoveToMaxMin(max);
}
int CMenuHostPort::SetTabCursorLink(int slot, int mode) {
    return m_view.SetTabCursorLink(slot, mode);
}
int CMenuHostPort::SetChannelDisplay(int window, int type) {
    return m_view.SetChannelDisplay(window, type);
}

}  // namespace kx
