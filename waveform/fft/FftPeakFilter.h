#pragma once
// The peak-filter pad: a small skinned pop-up ("Window_PeakParam") whose two scroll values are the
// two peak-filter integers of the active tab's FFT settings: across (button 9) the distance, down
// (button 6) the hysteresis of the peak search. The FFT cursor control draws it and follows the
// mouse on it. UI thread only.
#include <cstdint>
#include <string>

#include "uikit/Graphics.h"

class CDataEx;
class CWindowEx;
class CWindowExCtrl;

namespace kx {
class IFftScreenHost;
inline constexpr int kFftPadButtonAcross = 9;
inline constexpr int kFftPadButtonDown = 6;
}  // namespace kx

class CFftPeakFilter {
public:
    explicit CFftPeakFilter(kx::IFftScreenHost* view);
    virtual ~CFftPeakFilter();
    CFftPeakFilter(const CFftPeakFilter&) = delete;
    CFftPeakFilter& operator=(const CFftPeakFilter&) = delete;

    // Builds the pad window again (hidden): 1, or 0 without a window table or when the window cannot
    // be made.
    int Show();
    // The pad's window; without one, a single empty window made once for the process.
    CWindowEx* GetWindow();
    // 1: the active tab's values onto the pad; any other mode: the pad's values into the active tab's
    // settings and its saved logger entry.
    void SyncValues(int mode);
    // The pad's two values (0 without a pad).
    int GetValue1();
    int GetValue2();
    int GetDrawLayer() const { return m_layer; }

    int32_t m_fontIndex = 4;
    uint32_t m_textColour = kx::Rgb(180, 180, 180);
    std::wstring m_layerName = L"PadPen";

private:
    CWindowEx* m_window = nullptr;  // owned by the window table
    kx::IFftScreenHost* m_view;
    CDataEx* m_hub = nullptr;
    CWindowExCtrl* m_windowTable = nullptr;
    int m_layer = -1;
};
