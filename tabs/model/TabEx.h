// A tab of a display window and its channel records: the unit, file or group it shows, up to 1000
// channels packed from index 0, the display and screen records the drawers read, the two data
// cursors and the per-tab switches. Portable: pens and brushes are described by colour and width,
// and the view, the channel list and the drawers are reached through kx::ITabHost.
//
// Threads: the user-interface thread; the drawers read the records on the same thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tabs/model/TabChannel.h"

class CMasterTable;
class CSettingParam;
struct stFftSetting;
class CTabDeviceManager;
class CTabEx;

namespace kx {

inline constexpr int kTabChannels = 1000;
inline constexpr int kTabScreens = 5;
inline constexpr int kTabXyRecords = 8;
inline constexpr int kTabStoredValues = 7;
inline constexpr int kTabSearchConditions = 4;

// The tab types (the unit kinds of the master table's slots, and the group types).
inline constexpr int32_t kTabTypeNone = -1;
inline constexpr int32_t kTabTypeStream = 4;  // a unit whose stored data plays as a stream
inline constexpr int32_t kTabTypeFile = 5;    // data held on the PC
inline constexpr int32_t kTabTypeMemory = 6;  // data held in the logger's memory
inline constexpr int32_t kTabTypeEmptyGroup = 7;
inline constexpr int32_t kTabTypeLiveGroup = 8;
inline constexpr int32_t kTabTypeFileGroup = 9;
inline constexpr int32_t kTabTypeCombined = 10;

// Wave kinds.
inline constexpr int32_t kWaveYt = 1;
inline constexpr int32_t kWaveXy = 2;
inline constexpr int32_t kWaveFft = 3;

// Live types draw every frame: units 0..4 and live groups.
constexpr bool IsLiveTabType(int32_t type) noexcept {
    return (type >= 0 && type <= 4) || type == kTabTypeLiveGroup;
}
// Types whose windows are drawn on request only.
constexpr bool IsRequestTabType(int32_t type) noexcept {
    return type == kTabTypeFile || type == kTabTypeMemory || type == kTabTypeFileGroup ||
           type == kTabTypeCombined;
}
// Group and combined types read one ring per channel.
constexpr bool IsGroupTabType(int32_t type) noexcept {
    return type >= kTabTypeEmptyGroup && type <= kTabTypeCombined;
}

// The stored-value defaults of a tab type (values 0..6).
std::array<int32_t, kTabStoredValues> StoredValueDefaults(int32_t type);

// Y-T display record of a channel index.
struct stYtDisplayRecord {
    int32_t stretchTop = -1;
    int32_t stretchBottom = -1;
    int32_t editScaleValue = 0;
    int32_t editScaleSwitch = 0;
    int32_t editScaleMode = 0;
};

// X-Y display record of an X-Y index (channel 2k = X, 2k + 1 = Y of pair k).
struct stXyDisplayRecord {
    int32_t stretchTop = -1;
    int32_t stretchBottom = -1;
    int32_t editScaleSwitch = 0;
    int32_t editScaleMode = 0;
    uint32_t colour = kGreyColour;
};

// Request and position record of one screen (0..4).
struct stScreenRecord {
    int32_t redraw = 0;
    int64_t start = 0;
    int32_t words[2] = {0, 0};
    int32_t rescale = 0;
    int32_t marks[3] = {0, 0, 0};
    int32_t more[2] = {0, 0};
    int64_t cursorA = 0;
    int64_t cursorB = 0;
    int64_t positionA = 0;
    int64_t positionB = 0;
    int64_t shown = 0;
    int64_t trigger = 0;  // the trigger and end positions the "T" and "E" cursors show
    int64_t end = 0;
    int32_t index[4] = {-1, -1, -1, -1};
    int32_t tail[3] = {0, 0, 0};
};

// One condition of the data search: mode 0 Off, 1 Level, 2 ChAlarm, 3 Alarm, 4 Date, 5 Time,
// 6 Point, 7 Mark; channel -1 = the tab's current channel.
struct stSearchCondition {
    int32_t mode = 0;
    int32_t channel = 0;
    int32_t subItem = 0;
    int32_t mark = 0;
    std::wstring text;
    int32_t detector = 0;
};

// The search block: combination word (0 OR, 1 AND, other Null) and four conditions.
struct stSearchBlock {
    int32_t combination = 0;
    std::array<stSearchCondition, kTabSearchConditions> conditions;
};

// An X-Y axis extent of the tab: start and length in pixels.
struct stAxisRecord {
    int32_t start = 0;
    int32_t length = 0;
};

// The time-axis labels the tab owns (made by the drawers' layer, which the tab cannot see).
class ITabTimeScale {
public:
    virtual ~ITabTimeScale() = default;
    virtual void ResetScroll() = 0;
    virtual void AddScroll(int64_t pixels) = 0;
    virtual int64_t GetScroll() const = 0;
};

// A link-event log window of a tab (the modeless debug log of the auxiliary dialogs), made only
// while the link debug-log option is on.
class ITabLinkLog {
public:
    virtual ~ITabLinkLog() = default;
    // One line in the log's "Date=%s Time=%s : %s" form.
    virtual void AddLine(const std::wstring& text) = 0;
    virtual bool IsShown() const = 0;
    virtual void Show(bool shown) = 0;
    // The user closed the window for good.
    virtual bool IsClosed() const = 0;
};

// What later layers hang on a tab: its FFT engine and cursors, and its two background threads (the
// convert/read loop and the camera-image loader). Destroying the parts ends both threads.
class ITabParts {
public:
    virtual ~ITabParts() = default;
    // The FFT engine keeps a running average of streaming data (1: the live types).
    virtual void SetStreaming(int live) = 0;
    // Starts the convert/read loop into the file; the loop's settings, null when nothing started.
    virtual CSettingParam* StartConvertReadLoop(const std::wstring& file) = 0;
    // Asks a running loop to stop and waits for it (bounded); 1 when it stopped, 0 otherwise.
    virtual int StopConvertReadLoop() = 0;
    // 0 idle, 1 running, -1 stop requested.
    virtual int GetConvertReadState() const = 0;
    // The camera image of the window's cursor time is wanted; starts the loader when needed.
    virtual void StartImageThread() = 0;
    // The FFT engine's settings (its four traces name their input channels); null without one.
    virtual const stFftSetting* GetFftSetting() = 0;
};

// Makes a new tab's parts of later layers for its window (the tab window control hands one to the
// tab device manager).
class ITabPartsMaker {
public:
    virtual ~ITabPartsMaker() = default;
    // The tab's time scale and parts; false when the window (-1: the active one) has no FFT drawer.
    virtual bool MakeTabParts(CTabEx& tab, int window) = 0;
    // A link-event log window: kind 0 reconnect, 1 retry; the name its log file takes.
    virtual std::unique_ptr<ITabLinkLog> MakeLinkLog(CTabEx& tab, int kind, const std::wstring& name) = 0;
};

// What a tab needs of the main view and its windows. Pure: a forgotten override must not compile.
class ITabHost {
public:
    virtual ~ITabHost() = default;
    // The active display window, -1 when none.
    virtual int GetActiveWindowIndex() const = 0;
    // The run mode of a window (1 Y-T, 2 X-Y, 3 FFT).
    virtual int GetWindowRunMode(int window) const = 0;
    // Height in pixels of the drawing area of a window.
    virtual int GetDrawingHeight(int window) const = 0;
    // Whether the channel list of a window lets an odd channel be selected in X-Y.
    virtual bool AllowsOddXySelection(int window) const = 0;
    // WM_APP + 0x2A to the main view: the current channel of the window's tab changed.
    virtual void PostCurrentChannel(int window, int channel) = 0;
    // The drawers' part of a current-channel change (stretch lines, X-Y cursor information).
    virtual void OnCurrentChannelChanged(int window, CTabEx& tab, int channel) = 0;
    virtual void RaiseViewRedraw() = 0;
    // The channel list of the window draws again (and its scroll bar).
    virtual void RefreshChannelList(int window) = 0;
    // A span changed: the same channel in every tab takes it.
    virtual void PropagateChannelSpan(CTabEx& tab, int channel) = 0;
    // The status texts of the active window.
    virtual void UpdateTabStatus() = 0;
    // Width in pixels of the drawing area of a window, and a pixel count of its Y-T window in samples.
    virtual int GetDrawingWidth(int window) const = 0;
    virtual int64_t PixelsToSamples(int window, int64_t pixels) const = 0;
    // Moves the shown range of a window to start at the sample (the view's cursor positioning).
    virtual void ScrollWindowTo(int window, int64_t start) = 0;
};

}  // namespace kx

class CTabEx {
public:
    CTabEx(CMasterTable* masterTable = nullptr, kx::ITabHost* host = nullptr,
           CTabDeviceManager* manager = nullptr);
    virtual ~CTabEx();
    CTabEx(const CTabEx&) = delete;
    CTabEx& operator=(const CTabEx&) = delete;

    void SetHost(kx::ITabHost* host) { m_host = host; }
    void SetMasterTable(CMasterTable* table) { m_masterTable = table; }
    CMasterTable* GetMasterTable() const { return m_masterTable; }
    CTabDeviceManager* GetDeviceManager() const { return m_manager; }

    // ---- access and queries (index -1: the current channel) ----
    CTabChannel* GetChannel(int index);
    const CTabChannel* GetChannel(int index) const;
    bool IsInRange(int index) const;
    kx::stYtDisplayRecord* GetYtDisplayRecord(int index);
    kx::stXyDisplayRecord* GetXyDisplayRecord(int index);
    int GetChannelDevice(int index) const;
    int GetChannelKind(int index) const;
    int GetChannelNumber(int index) const;
    int GetChannelGroupKey(int index) const;
    int GetStretchTop(int index) const;
    int GetStretchBottom(int index) const;
    int FindChannelByKind(int kind, int number) const;
    int CountShownChannels();
    int CountActiveChannels() const;
    int CountShownChannelsBefore(int n) const;
    int GetChannelSamplingIndex(int index) const;
    int FindFastestShownChannel() const;
    // The largest highest position of the shown channels in samples of the row; -1 for row 0.
    int64_t GetLongestDataLength(int row) const;
    // 0 when a channel's unit has units of the special unit types, else 1.
    int HasNoSpecialUnits() const;
    // The time stamp (FILETIME) of the current channel's unit and whether it counts on (flag 1).
    std::pair<int64_t, int> GetDeviceTime() const;
    int IsChannelListed(int index) const;
    int IsFileTab() const;
    // 1 when a unit tab's current unit is busy with a transfer; for group tabs the recording flag.
    int IsCurrentDeviceActive() const;
    int64_t GetScreenPosition(int screen) const;
    int GetScreenRedraw(int screen) const;
    int GetScreenRequest(int screen) const;
    std::pair<int, int> GetXyPair(int k) const;
    int32_t GetStoredValue(int i) const;

    // ---- changes ----
    void SetTabType(int32_t type);
    int32_t GetTabType() const { return m_type; }
    void SetWaveKind(int32_t kind) { m_waveKind = kind; }
    int32_t GetWaveKind() const { return m_waveKind; }
    int SetScreen0Setting(int32_t value);
    int SetScreen1Setting(int32_t value);
    int SetCurrentChannel(int index, int post);
    int GetCurrentChannel() const { return m_current; }
    void FixCurrentChannel();
    int SetStretchTop(int top, int index);
    int SetStretchBottom(int bottom, int index);
    int StepStretchTop(int index, int d);
    int StepStretchBottom(int index, int d);
    int SetChannelMode(int32_t value, int index);
    int SetChannelShown(int32_t value, int index);
    int SetChannelUnitColour(uint32_t colour, int index);
    int SetChannelColour(int64_t colour, int index);
    void MarkAllChannels(int32_t value);
    void MarkAllChannelsKeepCurrent(int32_t value);
    void InvalidateChannel(int index);
    void SetRecordingState(int32_t value);
    int32_t GetRecordingState() const { return m_recording; }
    int SetStoredValue(int i, int32_t value);
    int SetXyPair(int k, int x, int y);
    int AdvanceDrawState();
    // The window's content mode (1: the channel list's grid): stored, screen 2 (the list) drawn
    // again, which fills the active window's list surface with its background first.
    void ClearWindowSurface(int mode);
    // The shown-channel count must be taken again.
    void RequestRecount() { m_recountNeeded = 1; }

    // ---- channels ----
    // New channel of a unit; the new index or -1 (see the failure rules of the channel adders).
    int AddUnitChannel(int64_t addId, int slot, int kind, int number, int orderIndex, int64_t colour,
                       int groupKey);
    void FillChannelRecord(int index, int64_t addId, int slot, int kind, int number, int orderIndex);
    int RebuildChannels(int slot, int clear);
    // The unit's four FFT inputs (trace k at index k); a trace naming no analog channel of the unit
    // takes the unit's first one. Only into an empty tab; the channel count.
    int AddFftChannelsOfUnit(int slot, int clear);
    int AddXyChannelsOfUnit(int slot, int clear);
    int CopyChannelsFrom(CTabEx& other);
    int ClearChannel(int index);
    void CompactChannelsFrom(int index);
    int DeleteChannel(int index);
    int RemoveChannel(int index, int keepCalc);
    int GetChannelCount() const { return m_count; }

    // ---- span editing ----
    int ZoomChannelSpan(int index, int step, int topEdge);
    int ZoomMarkedChannelSpans(int step, int topEdge);
    int ShiftChannelSpan(int index, int step);
    int StretchMarkedChannels(int d, int move, int topOnly);
    // The smallest span a channel accepts and its level limits (upper, lower) from its unit.
    int32_t MinimumSpan(int index) const;
    std::pair<int32_t, int32_t> LevelLimits(int index) const;

    // ---- screens and positions ----
    void ResetScreenRecords();
    void SetScreenRedraw(int32_t value, int screen);
    void SetScreenRequest(int screen);
    void ClearScreenRequest(int screen);
    void SetScreenPosition(int64_t position, int screen);
    void SetScreensPosition(int64_t position);
    void ClearScreenMark(int screen);
    void ResetChannelPositions(int index);
    void SetChannelPositionPair(int32_t a, int32_t b, int index);
    void SetChannelPosition64(int64_t position, int index);
    void SetCursorA(int64_t position, int inform);
    void SetCursorB(int64_t position, int inform);
    int64_t GetCursorA() const { return m_cursorA; }
    int64_t GetCursorB() const { return m_cursorB; }
    // Brings cursor A (which = 1) or B into the window's shown range, 20 pixels inside the nearer
    // edge; 1 when the range moved.
    int ScrollToCursor(int which);
    kx::stScreenRecord& Screen(int screen) { return m_screens[static_cast<size_t>(ScreenIndex(screen))]; }

    // ---- whole tab ----
    void ResetTab(int full);

    // ---- creation, channel defaults and labels ----
    // Attaches the tab to its window and makes its objects; 1 when ready, 0 when the window has no
    // FFT drawer (the caller drops the tab). id 0 takes the next id of the manager's counter.
    int Create(int tabIndex, int window, CMasterTable* masterTable, CTabDeviceManager* manager, uint64_t id);
    void DestroyDrawingObjects();
    // Display defaults by data kind; settings (optional): values copied into the unit's own first.
    void InitChannelDisplay(int index, const CSettingParam* settings, int keepSpan);
    void SetAnalogChannelDefaults(int index, const CSettingParam* settings, int keepSpan);
    void SetLogicChannelDefaults(int index, const CSettingParam* settings, int keepSpan);
    void SetPulseChannelDefaults(int index, const CSettingParam* settings, int keepSpan);
    void TakeAnalogChannelColour(int index, const CSettingParam* settings);
    void TakeLogicChannelColour(int index, const CSettingParam* settings);
    void TakePulseChannelColour(int index, const CSettingParam* settings);
    void FormatChannelAnnotation(int index, const CSettingParam* settings);
    void FormatLogicAnnotation(int index, const CSettingParam* settings);
    void FormatPulseAnnotation(int index, const CSettingParam* settings);
    void BuildChannelLabel(int index);
    void BuildAnalogLabel(int index);
    void ClearReconnectCount();
    void LogReconnect(const std::wstring& text);
    void LogRetry(const std::wstring& text);
    int SetChannelColourList(const kx::stColourList& list, int index);
    const kx::stColourList* GetChannelColourList(int index) const;
    void RefreshChannelScale(int kind, int index);
    void RefreshAllChannelScales();

    // ---- background threads (through the tab's parts) ----
    void PrepareConvertReadLoop(const std::wstring& file) { convertReadFile = file; }
    CSettingParam* StartConvertReadLoop(const std::wstring& file);
    int StopConvertReadLoop();
    int GetConvertReadState() const;
    void StartImageThread();
    kx::ITabParts* GetParts() const { return parts.get(); }
    kx::ITabLinkLog* GetLinkLog(int kind) const {
        return kind == 0 ? m_reconnectLog.get() : m_retryLog.get();
    }

    // ---- identity and placement ----
    uint64_t tabId = 0;
    std::wstring identityKey;
    int32_t tabIndex = -1;
    int32_t windowIndex = -1;
    int32_t ownedSlot = -1;
    int32_t memberList = -1;
    // The key of the group members its channels read through (made with the first one; -1 none).
    int32_t memberId = -1;

    // ---- words the view and the drawers read and write ----
    int32_t listSuppress = 0;
    int32_t drawCounts[2] = {3, 2};
    int32_t screen0TimeDiv = 0;
    int32_t screen1TimeDiv = 0;
    int32_t groupRecordingMark = 0;
    int32_t tabState = -1;
    int32_t busy = 0;         // 1: the drawers leave the tab alone
    int32_t completion = 0;   // file tabs: the last data has arrived
    int32_t spanChanged = 0;  // a span was changed by the drawers
    int32_t drawFlag = 0;     // the windows draw the tab again
    int32_t knobMoved = 0;    // a vertical knob of the tab's window was dragged
    int32_t roundingOff = 0;  // 1: spans are shown as stored
    int32_t groupFlag = 0;
    int32_t windowContentMode = 0;
    int32_t loopSamplingRow = 37;
    int32_t displaySamplingRow = 37;
    int32_t fftSamplingRow = 37;  // the FFT inputs' row (at least 12 on live tabs)
    double scaleFactor = 1.0;
    int32_t useCursorRange = 0;
    int32_t thinningStatistic = 0;
    int32_t channelListState = 0;
    std::wstring convertReadFile;
    // The panes of the tab's window by kind (0 the waveform area, 1 time line, 2 channel list, 3
    // channel information, 4 recording information, 5 alarm, 6 camera): the requested state (0 off,
    // 1 on, another value leaves the pane as it is), the fit the view worked out for the window's
    // size, and the pane zoomed to fill the window (-1 none).
    std::array<int32_t, 7> paneState{1, 1, 1, 1, 1, 1, 0};
    std::array<int32_t, 7> paneFit{1, 1, 1, 1, 1, 1, 0};
    int32_t zoomedPane = -1;
    // The camera picture the window's camera buttons stepped to (index in the unit's list, its
    // stamp yyyyMMddhhmm, -1 none) and the camera pane's redraw request.
    int32_t cameraSnapshot = -1;
    int64_t cameraStamp = -1;
    int32_t cameraRedraw = 0;
    // X-Y drawing.
    int32_t xyStop = 0;
    std::array<kx::stAxisRecord, kx::kTabXyRecords> axes{};
    int32_t savedCursorButtons[2][2] = {{0, 0}, {0, 0}};  // (x, y) of the two cursor buttons
    int32_t savedCursorValid = 0;
    int32_t clearTraceRequest = 0;
    int32_t hold = 0;
    // Stretch-line positions per axis (0 Y, 1 X) and line (0, 1), pixels.
    int32_t stretchLines[2][2] = {{0, 0}, {0, 0}};
    // The alternate pen and brush of the debug page.
    kx::stPen alternatePen{0x808080, 1, kx::kTabPenSolid};
    uint32_t alternateBrush = 0x808080;
    // The data search and each channel's data count.
    kx::stSearchBlock search;
    std::array<int64_t, kx::kTabChannels> dataCount{};
    std::unique_ptr<kx::ITabTimeScale> timeScale;
    std::unique_ptr<kx::ITabParts> parts;
    // The tab's own pens (black, white, grey, white of width 2) and brushes (black, white, grey).
    std::array<kx::stPen, 4> tabPens{};
    std::array<uint32_t, 3> tabBrushes{};
    // The tab channel-list filter of each wave kind (1 all, 2 effective, 3 invalid, 4 alarm).
    int32_t listFilter[3] = {1, 1, 1};
    int32_t pointedChannel = -1;  // the channel line under the pointer
    int32_t unitFamily = -1;      // the unit-button family last labelled
    int32_t listPending = 0;
    int32_t cursorLinkMode = 0;  // 1: A and B move together
    // X-Y and FFT: the range between the cursors asked of the view.
    int64_t rangeLength = 0;
    int32_t rangeRequest = 0;
    int32_t rangeChanged = 0;
    int64_t shownTime = 0;  // the axis time of the shown position (the "V" cursor)

private:
    static int ScreenIndex(int screen) { return screen >= 0 && screen < kx::kTabScreens ? screen : 0; }
    int ResolveIndex(int index) const { return index == -1 ? m_current : index; }
    bool UsesXy() const;
    int WindowOfTab() const;
    int KindClassOf(int index) const;
    void ResolveTmpFileItem(int index);
    void UpdateColumnOwner(int index);
    void PromoteGroupType(int slot);
    // Converts a sample index of the current channel's unit to its time, and back.
    int64_t PositionToTime(int channel, int64_t position) const;
    int64_t TimeToPosition(int channel, int64_t time) const;
    void NotifyList() const;

    CMasterTable* m_masterTable = nullptr;
    kx::ITabHost* m_host = nullptr;
    CTabDeviceManager* m_manager = nullptr;
    int32_t m_type = kx::kTabTypeNone;
    int32_t m_waveKind = kx::kWaveYt;
    int32_t m_current = 0;
    int32_t m_count = 0;
    int32_t m_recountNeeded = 1;
    int32_t m_shownCount = 0;
    int32_t m_recording = 0;
    int32_t m_runningGroup = 0;  // the per-unit group count of the channel adders
    int32_t m_lastUnit = -1;
    int64_t m_cursorA = 0;
    int64_t m_cursorB = 0;
    std::vector<CTabChannel> m_channels;  // kTabChannels records, made once
    std::vector<kx::stYtDisplayRecord> m_yt;
    std::array<kx::stXyDisplayRecord, kx::kTabXyRecords> m_xy{};
    std::array<kx::stScreenRecord, kx::kTabScreens> m_screens{};
    std::array<int32_t, kx::kTabStoredValues> m_stored{};
    std::array<int32_t, kx::kTabStoredValues> m_storedChanged{};
    int32_t m_spareStored = 0;
    std::unique_ptr<kx::ITabLinkLog> m_reconnectLog;
    std::unique_ptr<kx::ITabLinkLog> m_retryLog;
};

namespace kx {
// The 20-entry unit palette (slot modulo 20).
uint32_t UnitPaletteColour(int slot);
// A global 64-bit counter: one value per add operation.
int64_t NextChannelAddId();
// Interval of sampling row b divided by that of row a.
double SamplingIntervalRatio(int a, int b);
}  // namespace kx
