// What a tab gets beyond its own records when the tab bar makes it: the time-axis texts, the FFT
// engine and its twelve cursors, the link-event logs, and its two background threads: the
// convert/read loop (the tab's stored data, thinned to the display sampling rate, into a new data
// file) and the camera-picture loader. Both threads work on copies taken on the user-interface
// thread, stop when the tab goes (each waited for at most 100 x 100 ms), and reach the view only
// by posting to its window (the loader posts WM_APP_TAB_CAMERA_IMAGE when its picture changed).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tabs/model/TabEx.h"
#include "waveform/fft/FftScreenHost.h"

class CFftCursorExCtrl;
class CFftEx;
class CTabWindowCtrlEx;

namespace kx {

class IMessagePort;

// A loaded camera picture (a JPEG through the system's image loader in the program): 32-bit
// pixels, top row first.
class ITabImage {
public:
    virtual ~ITabImage() = default;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// One picture of a unit's camera: its capture time (decimal YYYYMMDDhhmm) and file.
struct stTabSnapshot {
    int64_t stamp = -1;
    std::wstring path;
};
// The pictures of a unit's camera, listed again at every lookup (a live unit's camera keeps adding
// files). Made on the user-interface thread, run on the loader thread: it reads only what it holds.
using TabCameraLister = std::function<std::vector<stTabSnapshot>()>;

// What the tab parts need of the view.
class ITabPartsHost {
public:
    virtual ~ITabPartsHost() = default;
    // The view's FFT ports; null: the tabs get no FFT objects.
    virtual IFftScreenHost* GetFftHost() = 0;
    // The window (-1: the active one) has its FFT drawer; the layer its FFT cursors draw on.
    virtual bool HasFftDrawer(int window) = 0;
    virtual int GetFftCursorLayer(int window) = 0;
    // A modeless debug-log window for a tab's link events (dialog template 175).
    virtual std::unique_ptr<ITabLinkLog> MakeLinkLogWindow(int kind, const std::wstring& name) = 0;
    // The main view's window: the background threads post to it and nothing else.
    virtual IMessagePort* GetViewPort() = 0;
    virtual CTabWindowCtrlEx* GetTabWindows() = 0;
    // The time (FILETIME) of a window's selected cursor; false when none.
    virtual bool GetCursorTime(int window, int64_t& fileTime) = 0;
    // A picture file; null when it cannot be loaded (called on the loader thread).
    virtual std::unique_ptr<ITabImage> LoadImage(const std::wstring& path) = 0;
    // The camera pictures of a unit (slot) when the unit has no snapshot list of its own; empty:
    // none (the camera function off, no unit).
    virtual TabCameraLister MakeCameraLister(int slot) {
        (void)slot;
        return {};
    }
};

// The hand-over record of a finished (or stopped) convert/read loop, posted with
// WM_APP_CONVERTED_FILES; the receiver owns it and passes it to CTabParts::OnLoopFinished.
struct stLoopFinished {
    int32_t window = -1;
    int32_t tab = -1;
    std::wstring path;
    int32_t stopped = 0;
    int64_t written = 0;
};

// One channel taken into the loop.
struct stLoopColumn {
    int32_t unit = -1, channel = -1, form = 0;
    int32_t unitType = 4;
    int32_t kind = 0;  // 1 analog, 3 pulse, 2 logic
    int32_t slot = -1;
    int64_t addId = 0;
    int32_t column = -1;  // the data-order column it reads
};

// Camera snapshots: the one of a time stamp (decimal YYYYMMDDhhmm), 0 exact, 1 nearest before, 2 an
// empty list or a time before the first picture.
int FindCameraSnapshotByTime(const std::vector<std::wstring>& names, int64_t stamp, int& index);
int FindCameraSnapshotByStamp(const std::vector<stTabSnapshot>& snapshots, int64_t stamp, int& index);
// The decimal stamp a snapshot's name carries (its first twelve digits), -1 when it has none.
int64_t SnapshotStamp(const std::wstring& name);

}  // namespace kx

class CTabParts : public kx::ITabParts, public kx::IFftTab {
public:
    CTabParts(CTabEx& tab, kx::ITabPartsHost* host, int window);
    ~CTabParts() override;

    // ---- kx::ITabParts
    void SetStreaming(int live) override;
    CSettingParam* StartConvertReadLoop(const std::wstring& file) override;
    int StopConvertReadLoop() override;
    int GetConvertReadState() const override;
    void StartImageThread() override;
    const stFftSetting* GetFftSetting() override;

    // ---- the loop's parts
    std::vector<kx::stLoopColumn> CollectChannelColumns();
    CSettingParam* BuildLoopSettings(int row, int64_t length, int64_t start);
    // The view's handling of WM_APP_CONVERTED_FILES (user-interface thread).
    void OnLoopFinished(const kx::stLoopFinished& record);
    // A test seam: called on the loop thread before each block is read, with the loop's state word.
    using BlockObserver = std::function<void(int64_t, const std::atomic<int>&)>;
    void SetBlockObserver(BlockObserver observer) { m_blockObserver = std::move(observer); }

    // ---- the camera picture (the drawers read it under the tab's lock)
    std::shared_ptr<kx::ITabImage> GetImage(int64_t& key, bool& fresh);
    // The stamp the loader searched last and what it found (0 that picture, 1 the nearest earlier
    // one, 2 none).
    int64_t GetSearchedStamp() const;
    // The capture time of the picture loaded now (0 none), leaving its new-picture flag.
    int64_t GetImageKey() const;
    int GetSearchResult() const;
    int GetImageLoads() const;
    bool IsImageThreadRunning() const;
    // The camera list the next lookup searches (copied from the unit's snapshot list).
    void SetSnapshotNames(std::vector<std::wstring> names);

    // ---- kx::IFftTab
    CFftEx* GetFftEngine() override { return m_fft.get(); }
    CFftCursorExCtrl* GetFftCursors() override { return m_fftCursors.get(); }
    kx::IFftChannels* GetChannels() override;
    int GetDisplayWindow() const override { return m_tab.windowIndex; }
    bool IsSelectedInWindow() const override;
    bool ShowsFft() const override { return m_tab.GetWaveKind() == kx::kWaveFft; }
    int GetConversionState() const override { return GetConvertReadState() == 1 ? 1 : 0; }
    int GetSelectedTabState() const override;
    bool IsLiveTab() const override { return kx::IsLiveTabType(m_tab.GetTabType()); }
    bool IsTraceSelected(int trace) const override;
    int GetSamplingIndex() const override;
    void RequestScreensRedraw() override { m_tab.SetScreenRedraw(1, -1); }
    void SetZoomToCursorState(int on) override { m_zoomToCursor = on; }
    bool StoreSavedPeakFilter(int value1, int value2) override;

private:
    // The loop's state shared with its thread (the thread never reads the tab).
    struct LoopState;
    struct ImageState;
    static void ConvertReadLoopThread(std::shared_ptr<LoopState> loop);
    static void ImageThread(std::shared_ptr<ImageState> image);

    CTabEx& m_tab;
    kx::ITabPartsHost* m_host;
    std::unique_ptr<CFftEx> m_fft;
    std::unique_ptr<CFftCursorExCtrl> m_fftCursors;
    std::unique_ptr<kx::CFftSettingChannels> m_channels;
    std::shared_ptr<LoopState> m_loop;
    std::shared_ptr<ImageState> m_image;
    BlockObserver m_blockObserver;
    int m_zoomToCursor = 0;
};

namespace kx {

// Makes each new tab's parts (the tab device manager hands it to every tab it creates).
class CTabPartsMaker : public ITabPartsMaker {
public:
    explicit CTabPartsMaker(ITabPartsHost* host) : m_host(host) {}
    bool MakeTabParts(CTabEx& tab, int window) override;
    std::unique_ptr<ITabLinkLog> MakeLinkLog(CTabEx& tab, int kind, const std::wstring& name) override;

private:
    ITabPartsHost* m_host;
};

}  // namespace kx
