// The drawers' test set-up: a view with four display windows (real skinned windows on the memory
// graphics), the table of loggers with a simulated logger in memory whose connection window feeds
// real temporary-file controllers, and a tab of that logger's channels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"
#include "waveform/WaveView.h"

namespace kx::test {

// The view as the drawers see it; every answer is a field a test sets.
class CWaveViewRig : public IWaveView, public ITabHost {
public:
    // IWaveView
    int GetActiveWindowIndex() const override { return active; }
    CTabEx* GetSelectedTab(int window) override {
        return Ok(window) ? tabs[static_cast<size_t>(window)] : nullptr;
    }
    CWindowEx* GetYtWindow(int window, int mode) override {
        if (!Ok(window)) return nullptr;
        return mode == 0 ? yt[static_cast<size_t>(window)] : focus[static_cast<size_t>(window)];
    }
    CWindowEx* GetXyFrame(int window) override {
        return Ok(window) ? xy[static_cast<size_t>(window)] : nullptr;
    }
    int GetTabRunMode(int window) const override {
        return Ok(window) ? runMode[static_cast<size_t>(window)] : 0;
    }
    bool IsWindowOpen(int window) const override { return Ok(window); }
    CMasterTable* GetMasterTable() override { return table; }
    int GetSelectedRecordState(int) const override { return recordState; }
    bool TakeSpanAdjustRequest() override { return Take(spanAdjust); }
    bool TakePulseRangeRequest() override { return Take(pulseRange); }
    void SetScaleValue(int window, int changed, int channel, int kind, int32_t upper,
                       int32_t lower) override {
        scales.push_back({window, changed, channel, kind, upper, lower});
    }
    int64_t SampleIndexToTime(int, int64_t position) override { return position; }
    int GetDebugButton(int button) const override {
        return button == 9 ? debug9 : button == 11 ? debug11 : 0;
    }
    ISurface* GetIconImage() override { return icons; }
    bool IsPrintingWhite() const override { return printing; }
    void RequestRedrawCurrentTab(int) override { ++redrawRequests; }
    void RequestRescaleCurrentTab(int) override { ++rescaleRequests; }
    void RefreshCurrentChannel(int, int channel) override { refreshed.push_back(channel); }
    void SpanAdjust(int window) override { spanAdjusted.push_back(window); }
    void PostMainWindow(uint32_t message, uintptr_t wParam, intptr_t) override {
        posted.emplace_back(message, wParam);
    }
    void SetViewTimer(int id, int periodMs) override { timers.emplace_back(id, periodMs); }
    std::wstring GetViewText(int id) const override { return L"T" + std::to_wstring(id); }

    // ITabHost
    int GetWindowRunMode(int window) const override { return GetTabRunMode(window); }
    int GetDrawingHeight(int) const override { return drawingHeight; }
    bool AllowsOddXySelection(int) const override { return oddXy; }
    void PostCurrentChannel(int window, int channel) override { currentPosts.emplace_back(window, channel); }
    void OnCurrentChannelChanged(int, CTabEx&, int channel) override { xyChanges.push_back(channel); }
    void RaiseViewRedraw() override { ++viewRedraws; }
    void RefreshChannelList(int) override { ++listRefreshes; }
    void PropagateChannelSpan(CTabEx&, int channel) override { propagated.push_back(channel); }
    void UpdateTabStatus() override { ++statusUpdates; }

    struct ScaleCall {
        int window, changed, channel, kind;
        int32_t upper, lower;
    };
    int active = 0;
    std::array<CTabEx*, 4> tabs{};
    std::array<CWindowEx*, 4> yt{};
    std::array<CWindowEx*, 4> focus{};
    std::array<CWindowEx*, 4> xy{};
    std::array<int, 4> runMode{1, 1, 1, 1};
    CMasterTable* table = nullptr;
    int recordState = 2;
    bool spanAdjust = false;
    bool pulseRange = false;
    int debug9 = 0, debug11 = 0;
    ISurface* icons = nullptr;
    bool printing = false;
    int drawingHeight = 1000;
    bool oddXy = false;
    std::vector<ScaleCall> scales;
    int redrawRequests = 0, rescaleRequests = 0, viewRedraws = 0, listRefreshes = 0, statusUpdates = 0;
    std::vector<int> refreshed, spanAdjusted, propagated, xyChanges;
    std::vector<std::pair<uint32_t, uintptr_t>> posted;
    std::vector<std::pair<int, int>> timers, currentPosts;

private:
    static bool Ok(int window) { return window >= 0 && window < 4; }
    static bool Take(bool& flag) {
        const bool was = flag;
        flag = false;
        return was;
    }
};

// A skinned window of the given size from a layout section of its own (ring scrolling, no bars).
std::unique_ptr<CWindowEx> MakeWaveWindow(ToolkitFixture& fx, int width, int height, int contentWidth,
                                          const std::string& extra = "");

// The time/div row of an interval (-1 when none); the sampling row: SamplingRowOf (TmpFileRig.h).
int TimeDivRowOf(int64_t micros);

// The logger side: a simulated logger in memory in slot 0 whose window's controllers are real.
// Its settings are cut down to a small data order: analog channels 0..3, a logic word, marks and
// status; every record the logger sends says its own number in analog channel 0.
struct LoggerRig {
    explicit LoggerRig(int analogChannels = 4);
    ~LoggerRig();
    // Binds the window's display controllers to the settings at a time/div row and a sampling row.
    bool SetupDisplay(int samplingRow, int timeDivRow);
    // Records first..first+count-1 as the logger streams them: analog 0 = n, analog 1 = 2n (mod
    // 20000), analog 2 = -n (mod 20000), analog 3 = 100, further channels a triangle wave each,
    // logic = n & 0xFF, mark = bit 3 every 50th, status 1.
    std::string Records(int64_t first, int count) const;
    static int32_t AnalogValue(int channel, int64_t n);
    CTmpFileCtrlEx* Display() const;
    CSettingParam* Settings() const;

    TableRig rig;
    CMemoryLogger* logger = nullptr;
    CSlaveTable* window = nullptr;
    int recordBytes = 0;
    int analogChannels = 4;
};

}  // namespace kx::test
