#pragma once
// What the FFT screen, its cursors, the peak filter and the drawing coordinator need of the view,
// of a tab and of a logger's channels. The main view and the tab model implement these ports;
// tests use rigs of their own. UI thread only.
#include <cstdint>
#include <string>

#include "uikit/Graphics.h"

class CDataEx;
class CFftCursorExCtrl;
class CFftEx;
class CFftPeakFilter;
class CWindowEx;
class CWindowExCtrl;
class ISettingParam;

namespace kx {

// A logger's channels by flat channel number, as the FFT parts read them.
class IFftChannels {
public:
    virtual ~IFftChannels() = default;
    // Engineering value of a raw value; false when it cannot be converted.
    virtual bool ToEngineering(int channel, int32_t raw, double& value) = 0;
    virtual std::wstring GetUnitText(int channel) = 0;
    // The channel's scaling is on: its unit is "EU".
    virtual bool IsScaled(int channel) = 0;
    // A value as the channel's texts show it.
    virtual std::wstring FormatValue(int channel, double value) = 0;
};

// The channels of a logger's settings through the value converters (core/values).
class CFftSettingChannels : public IFftChannels {
public:
    explicit CFftSettingChannels(const ISettingParam* settings) : m_settings(settings) {}
    bool ToEngineering(int channel, int32_t raw, double& value) override;
    std::wstring GetUnitText(int channel) override;
    bool IsScaled(int channel) override;
    std::wstring FormatValue(int channel, double value) override;

private:
    const ISettingParam* m_settings;
};

// One tab as the FFT parts see it.
class IFftTab {
public:
    virtual ~IFftTab() = default;
    virtual CFftEx* GetFftEngine() = 0;
    virtual CFftCursorExCtrl* GetFftCursors() = 0;
    // Its logger's channels; nullptr when it has no logger settings.
    virtual IFftChannels* GetChannels() = 0;
    // The display window 0..3 that holds the tab; -1 none.
    virtual int GetDisplayWindow() const = 0;
    // The tab is the selected tab of its display window.
    virtual bool IsSelectedInWindow() const = 0;
    // The tab runs the FFT display.
    virtual bool ShowsFft() const = 0;
    // 1 while its data are converted: nothing is drawn.
    virtual int GetConversionState() const = 0;
    // The state word of the selected tab of the tab's window (drawn at 0 and -1).
    virtual int GetSelectedTabState() const = 0;
    // A live logger tab (types 0 to 4 and 8).
    virtual bool IsLiveTab() const = 0;
    // The channel entry of a trace is marked selected (wheel and drag change its Y range).
    virtual bool IsTraceSelected(int trace) const = 0;
    // The logger's sampling index clamped to the FFT ranges; -1 without a logger.
    virtual int GetSamplingIndex() const = 0;
    // Redraw of the tab's four screens.
    virtual void RequestScreensRedraw() = 0;
    virtual void SetZoomToCursorState(int on) = 0;
    // The saved logger entry of the tab keeps the peak-filter pair too; false without one.
    virtual bool StoreSavedPeakFilter(int value1, int value2) = 0;
};

// The view.
class IFftScreenHost {
public:
    virtual ~IFftScreenHost() = default;
    virtual int GetActiveWindow() const = 0;
    // The current tab of a display window 0..3; nullptr none.
    virtual IFftTab* GetCurrentTab(int window) = 0;
    // The display window's FFT screen window; nullptr none.
    virtual CWindowEx* GetFftWindow(int window) = 0;
    // The view draws in its white-background colour mode.
    virtual bool IsLightBackground() const = 0;
    // 2: decimal comma.
    virtual int GetDecimalMark() const = 0;
    // The window's background colour override; -1 none.
    virtual int64_t GetOverrideColour(int window) const = 0;
    virtual void SetRedrawFlag() = 0;
    virtual CDataEx* GetDataHub() = 0;
    // The view's window table (skinned windows from the layout file); nullptr none.
    virtual CWindowExCtrl* GetWindowTable() = 0;
    // The peak-filter pad of the context controller; nullptr until it was made.
    virtual CFftPeakFilter* GetPeakFilter() = 0;
};

}  // namespace kx
