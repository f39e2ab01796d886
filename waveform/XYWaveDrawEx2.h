// The X-Y drawer: channel 2k of an X-Y tab is the X input and channel 2k + 1 the Y input of pen k.
// Each draw takes the samples that arrived since the last one from the logger's records and draws
// them as segments from each pen's last point: a growing tail on the live layer and, while
// recording, replaying or with the pen down, a lasting trace. It also keeps the grid, the two
// measuring cursors with their values, the information box of the current pair, and answers the
// X-Y position, vernier, range and origin commands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/Graphics.h"
#include "waveform/DisplayRing.h"

class CSettingParam;
class CTabEx;
class CWindowEx;

namespace kx {
class ISurface;
class IFontObject;
class IWaveView;

inline constexpr int kXyPens = 10;
inline constexpr int kXyLayers = 5;
// The layers in creation order.
enum XyLayer {
    kXyPenLayer = 0,
    kXyCursorLayer = 1,
    kXyStretchLineLayer = 2,
    kXyDeltaLayer = 3,
    kXyScaleLayer = 4
};
inline constexpr int kXyChannelOfY = 2147483647;  // channel argument: the Y channel of the current pair
inline constexpr int kCursorInfoTicks = 30;

// Where a sample lands on the plot, from its engineering values.
struct stXyMapping {
    int clientLeft = 0, clientTop = 0;
    int width = 0, height = 0;  // the plot
    double positionX = 0, positionY = 0;
    bool centred = true;
    double xNegative = 0, xPositive = 0;  // values covered by the negative and positive extents
    double yNegative = 0, yPositive = 0;
};
// The pixel of (x, y) values; coordinates stay within 32 bits at any zoom.
PointI MapXyPoint(const stXyMapping& m, double x, double y);
// The value covered by `pixels` of an axis: vernier / 1000 x pixels / 40 x step; 0 for no pixels, and
// 5000 in size when the step gives 0.
double AxisExtentValue(int pixels, uint32_t vernier, double step);

}  // namespace kx

class CXYWaveDrawEx2 {
public:
    explicit CXYWaveDrawEx2(kx::IWaveView* view);
    virtual ~CXYWaveDrawEx2();
    CXYWaveDrawEx2(const CXYWaveDrawEx2&) = delete;
    CXYWaveDrawEx2& operator=(const CXYWaveDrawEx2&) = delete;

    void Init(int window);
    void ResizeLayers(int window);
    void ResetLastPoints(int window, int pen);
    void ClearPenScreen(int window, int alsoTrace);
    void DrawWindow(CWindowEx* frame, int window);
    void DrawScaleScreen(int window, int flag);
    void DrawGrid(int window);
    void DrawCursorScreen(int window);
    void ResetAxes(int window);
    void RestoreCursorButtons(int window);
    int GetAxisPosition(int window, int tab, int channel);
    void SetAxisPosition(int value, int window, int tab, int channel);
    void MoveXPosition(int pixels, int window);
    void MoveYPosition(int pixels, int window);
    // axis 0 X, 1 Y; up 1 or down 0.
    void StepPosition(int axis, int up, int window);
    void ResetPositions(int window);
    int GetAxisRange(int window, int tab, int channel);
    void SetAxisRange(int value, int window, int channel);
    void StepRangeSpan(int axis, int up, int window);
    void RangeUpAt(int window, int channel);
    void RangeDownAt(int window, int channel);
    void SetOrigin(int origin, int window);
    bool IsOriginCenter(int window, int tab);
    void SetCursorInfoVisible(int value, int window);
    void StartCursorInfoTimer(int window);
    void ResetCursorInfo(int window);
    // The view's timer 200 + window: counts the countdown down.
    void OnCursorInfoTimer(int window);
    // A measuring cursor's point (client coordinates of the frame); the view moves the two buttons.
    kx::PointI GetCursorPoint(int window, int cursor);
    void SetCursorPoint(int window, int cursor, kx::PointI point);
    std::wstring FormatAxisValue(int window, int channel, int pixels);
    double GetAxisStep(int window, int channel);

    kx::PointI GetLastPoint(int window, int pen) const;
    int GetCursorInfoFlag(int window) const {
        return Valid(window) ? m_cursorInfo[static_cast<size_t>(window)] : 0;
    }
    int GetCursorInfoCountdown(int window) const {
        return Valid(window) ? m_countdown[static_cast<size_t>(window)] : 0;
    }
    int GetLayerSlot(int layer) const { return m_layers[static_cast<size_t>(layer)]; }

private:
    static bool Valid(int window) { return window >= 0 && window < 4; }
    int Resolve(int window) const;
    CTabEx* TabOf(int window) const;
    CSettingParam* SettingsOf(const CTabEx& tab, int channel) const;
    int ResolveChannel(const CTabEx& tab, int channel) const;
    kx::ISurface* Layer(int window, int layer) const;
    const kx::IFontObject* Font();
    bool Mapping(int window, const CTabEx& tab, int pair, kx::stXyMapping& out);

    kx::IWaveView* m_view;
    std::array<int, kx::kXyLayers> m_layers{-1, -1, -1, -1, -1};
    std::array<std::array<kx::PointI, kx::kXyPens>, 4> m_last{};
    std::array<int, 4> m_cursorInfo{};
    std::array<int, 4> m_countdown{};
    std::array<std::array<kx::PointI, 2>, 4> m_cursors{};
    std::array<bool, 4> m_cursorsSet{};
    std::array<std::array<kx::stRingPosition, 50>, 4> m_read{};
    std::unique_ptr<kx::IFontObject> m_font;
};
