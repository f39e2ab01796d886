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
    int IsChannelListed(int index) const;
    int IsFileTab() const;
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
    // The shown-channel count must be taken again.
    void RequestRecount() { m_recountNeeded = 1; }

    // ---- channels ----
    // New channel of a unit; the new index or -1 (see the failure rules of the channel adders).
    int AddUnitChannel(int64_t addId, int slot, int kind, int number, int orderIndex, int64_t colour,
                       int groupKey);
    void FillChannelRecord(int index, int64_t addId, int slot, int kind, int number, int orderIndex);
    int RebuildChannels(int slot, int clear);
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
    kx::stScreenRecord& Screen(int screen) { return m_screens[static_cast<size_t>(ScreenIndex(screen))]; }

    // ---- whole tab ----
    void ResetTab(int full);

    // ---- identity and placement ----
    uint64_t tabId = 0;
    std::wstring identityKey;
    int32_t tabIndex = -1;
    int32_t windowIndex = -1;
    int32_t ownedSlot = -1;
    int32_t memberList = -1;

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
    int32_t roundingOff = 0;  // 1: spans are shown as stored
    int32_t groupFlag = 0;
    int32_t windowContentMode = 0;
    int32_t loopSamplingRow = 37;
    int32_t displaySamplingRow = 37;
    double scaleFactor = 1.0;
    int32_t useCursorRange = 0;
    int32_t thinningStatistic = 0;
    int32_t channelListState = 0;
    std::wstring convertReadFile;
    int32_t convertReadState = 0;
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
};

namespace kx {
// The 20-entry unit palette (slot modulo 20).
uint32_t UnitPaletteColour(int slot);
// A global 64-bit counter: one value per add operation.
int64_t NextChannelAddId();
// Interval of sampling row b divided by that of row a.
double SamplingIntervalRatio(int a, int b);
}  // namespace kx
