// What the waveform drawers need of the main view: its four display windows with their tabs and
// skinned windows, the table of loggers, the view's requests and conversions. The view implements
// it through a port; tests and the toolkit's demonstration have small ones of their own. Pure: a
// forgotten override must not compile.
#pragma once

#include <cstdint>
#include <string>

class CMasterTable;
class CTabEx;
class CWindowEx;

namespace kx {

class ISurface;

class IWaveView {
public:
    virtual ~IWaveView() = default;

    // ---- windows and tabs ----
    // The active display window 0..3, -1 when none (the tab window control's GetActiveWindow).
    virtual int GetActiveWindowIndex() const = 0;
    // The selected tab of a display window; null when it has none.
    virtual CTabEx* GetSelectedTab(int window) = 0;
    // The skinned Y-T window of a display window (mode 0) or its focus window (mode 1).
    virtual CWindowEx* GetYtWindow(int window, int mode) = 0;
    // The X-Y frame of a display window.
    virtual CWindowEx* GetXyFrame(int window) = 0;
    // The run mode of a display window's tab: 1 Y-T, 2 X-Y, 3 FFT; 0 none.
    virtual int GetTabRunMode(int window) const = 0;
    virtual bool IsWindowOpen(int window) const = 0;
    // The table of connected loggers.
    virtual CMasterTable* GetMasterTable() = 0;
    // The run mode word of the logger a window's tab selects (2 FREERUN, 4 RECORDING, 7 PCFILEREPLAY,
    // 8 DEVICEREPLAY, 9 DEMOPLAY), 0 when none.
    virtual int GetSelectedRecordState(int window) const = 0;

    // ---- the Y-T drawer ----
    // The span-adjust and pulse-range requests; taking one clears it.
    virtual bool TakeSpanAdjustRequest() = 0;
    virtual bool TakePulseRangeRequest() = 0;
    // A span found by the drawer: kind 0 analog, 1 pulse.
    virtual void SetScaleValue(int window, int changed, int channel, int kind, int32_t upper,
                               int32_t lower) = 0;
    // A shown position (sample index) of a window in its scroll unit.
    virtual int64_t SampleIndexToTime(int window, int64_t position) = 0;
    // A state of the control panel's debug page buttons (9, 11); 0 off.
    virtual int GetDebugButton(int button) const = 0;
    // The view's icon image (mark icons at x = 224, one per bit), null when none.
    virtual ISurface* GetIconImage() = 0;
    // The view draws for a printout on white.
    virtual bool IsPrintingWhite() const = 0;

    // ---- scale strips, stretch lines and the X-Y drawer ----
    // The tab window control: redraw or rescale the current tab of a window (-1: all four).
    virtual void RequestRedrawCurrentTab(int window) = 0;
    virtual void RequestRescaleCurrentTab(int window) = 0;
    // Re-applies the current channel of a window's tab after a stretch-line change.
    virtual void RefreshCurrentChannel(int window, int channel) = 0;
    // The view's span adjust of the active window.
    virtual void SpanAdjust(int window) = 0;
    // A message to the main window (WM_APP + n).
    virtual void PostMainWindow(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // The view's timer (200 + window) at a period; 0 stops it.
    virtual void SetViewTimer(int id, int periodMs) = 0;
    // A UI text by id.
    virtual std::wstring GetViewText(int id) const = 0;
};

}  // namespace kx
