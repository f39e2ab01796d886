/*
 * Holds a tab's channels, screens and cursors, and keeps the copies of their values in step while
 * they are changed. Channels sit in a fixed array of slots of which the first m_count are in use;
 * adding fills the next slot and deleting moves the later ones down. AddUnitChannel is the way in
 * for the rebuild, FFT, XY and copy methods, which differ in the channels they choose and the wave
 * kind they set. Changes raise flags such as redraw, rescale and recompute, and the host is told
 * where the window must react. Host, manager and master table may be null, and the methods then
 * fall back to neutral answers.
 */
#include "tabs/model/TabEx.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/records/DataColumn.h"
#include "core/records/FftSetting.h"
#include "settings/SettingParam.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabColumns.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace kx {

std::array<int32_t, kTabStoredValues> StoredValueDefaults(int32_t type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {1, 1, 1, 0, 1, 1, 0};
        case kTabTypeFile:
        case kTabTypeMemory:
            return {1, 1, 1, 1, 0, 1, 1};
        case kTabTypeFileGroup:
            return {1, 1, 1, 1, 0, 0, 1};
        case kTabTypeCombined:
            return {1, 1, 1, 1, 1, 1, 0};
        // An unlisted type gets this row too, so each caller receives a full set of values.
        default:  // 4, 7, 8 and a reset (-1)
            return {1, 1, 1, 0, 0, 0, 0};
    }
}

uint32_t UnitPaletteColour(int slot) {
    static constexpr uint32_t kPalette[20] = {
        0x3129E2, 0xBC6C00, 0x44B648, 0xA800A8, 0x1080E0, 0xF3B829, 0x0ABCF4, 0x8E00E3, 0x3A5E8F, 0x00D898,
        0x8080F0, 0x228B22, 0xB48246, 0x006400, 0x9314FF, 0xA09E5F, 0x32CD21, 0xFF01FF, 0xEE687B, 0x2F6B55};
    // The second modulo brings a negative slot into range, since the remainder of a negative
    // number is negative in C++: slot -1 gives 19, and slot 23 gives 3.
    const int i = ((slot % 20) + 20) % 20;
    return kPalette[i];
}

// The first id is 1, and the atomic counter keeps ids distinct across threads. Each bulk method
// takes one id and gives it to all the channels it adds, which marks them as one batch.
int64_t NextChannelAddId() {
    static std::atomic<int64_t> counter{0};
    return ++counter;
}

double SamplingIntervalRatio(int a, int b) {
    const int64_t ia = SamplingIntervalMicros(a);
    const int64_t ib = SamplingIntervalMicros(b);
    // The result is b's interval over a's: 100000 µs for a and 500000 µs for b give 5.0. An
    // interval of 0 for a gives 0.0 and not a division by zero.
    return ia == 0 ? 0.0 : static_cast<double>(ib) / static_cast<double>(ia);
}

}  // namespace kx

// The arrays get their full size before the reset, which clears every slot. They keep that size,
// so an index below kTabChannels can be addressed even beyond m_count.
CTabEx::CTabEx(CMasterTable* masterTable, ITabHost* host, CTabDeviceManager* manager)
    : m_masterTable(masterTable), m_host(host), m_manager(manager) {
    m_channels.resize(kTabChannels);
    m_yt.resize(kTabChannels);
    ResetTab(1);
}

CTabEx::~CTabEx() {
    // The background threads end before the records they read go.
    parts.reset();
    m_reconnectLog.reset();
    m_retryLog.reset();
}

// ---------------------------------------------------------------- access and queries

bool CTabEx::IsInRange(int index) const {
    // Tests for a channel in use. Some methods below test against kTabChannels instead, which also
    // admits the empty slots after the last channel.
    return m_count > 0 && index >= 0 && index < m_count;
}

// Returns a slot even if no channel uses it, so a pointer that isn't null doesn't prove the
// channel exists; IsInRange does that.
CTabChannel* CTabEx::GetChannel(int index) {
    index = ResolveIndex(index);
    if (index < 0 || index >= kTabChannels) return nullptr;
    return &m_channels[static_cast<size_t>(index)];
}

const CTabChannel* CTabEx::GetChannel(int index) const {
    // The cast is harmless to a const tab because the other overload only looks up the slot.
    return const_cast<CTabEx*>(this)->GetChannel(index);
}

stYtDisplayRecord* CTabEx::GetYtDisplayRecord(int index) {
    if (index < 0 || index >= kTabChannels) return nullptr;
    return &m_yt[static_cast<size_t>(index)];
}

stXyDisplayRecord* CTabEx::GetXyDisplayRecord(int index) {
    if (index < 0 || index >= kTabXyRecords) return nullptr;
    return &m_xy[static_cast<size_t>(index)];
}

int CTabEx::GetChannelDevice(int index) const {
    index = ResolveIndex(index);
    return IsInRange(index) ? m_channels[static_cast<size_t>(index)].deviceSlot : -1;
}

// A missing channel and a kind of 0 both read as 1, the analog kind, so callers always get a kind
// they can work with.
int CTabEx::GetChannelKind(int index) const {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 1;
    const int kind = m_channels[static_cast<size_t>(index)].dataOrderKind;
    return kind == 0 ? 1 : kind;
}

// Returns 0 both for a missing channel and for channel number 0, so a caller that must tell them
// apart has to check the index first.
int CTabEx::GetChannelNumber(int index) const {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    const int n = m_channels[static_cast<size_t>(index)].channelNumber;
    return n == -1 ? 0 : n;
}

int CTabEx::GetChannelGroupKey(int index) const {
    index = ResolveIndex(index);
    return IsInRange(index) ? m_channels[static_cast<size_t>(index)].groupKey : -1;
}

int CTabEx::GetStretchTop(int index) const {
    index = ResolveIndex(index);
    return IsInRange(index) ? m_channels[static_cast<size_t>(index)].stretchTop : -1;
}

int CTabEx::GetStretchBottom(int index) const {
    index = ResolveIndex(index);
    return IsInRange(index) ? m_channels[static_cast<size_t>(index)].stretchBottom : -1;
}

int CTabEx::FindChannelByKind(int kind, int number) const {
    for (int i = 0; i < m_count; ++i) {
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        if (c.dataOrderKind == kind && c.channelNumber == number) return i;
    }
    return -1;
}

// No range check is made: the index must be that of an existing slot. The loops here use it with
// indices below m_count.
int CTabEx::KindClassOf(int index) const {
    return KindClass(m_channels[static_cast<size_t>(index)].dataOrderKind);
}

// The count is kept until m_recountNeeded is raised, so code that changes displayOn or adds or
// removes channels has to raise that flag. Channels hidden by filterVisible are counted here.
int CTabEx::CountShownChannels() {
    if (m_recountNeeded) {
        int n = 0;
        for (int i = 0; i < m_count; ++i) {
            const int k = KindClassOf(i);
            if (m_channels[static_cast<size_t>(i)].displayOn && k >= 1 && k <= 3) ++n;
        }
        m_shownCount = n;
        m_recountNeeded = 0;
    }
    return m_shownCount;
}

int CTabEx::CountActiveChannels() const {
    return CountShownChannelsBefore(m_count);
}

// Counts afresh at each call and, unlike CountShownChannels, leaves out channels hidden by the
// filter. An n above m_count is cut to m_count.
int CTabEx::CountShownChannelsBefore(int n) const {
    int count = 0;
    for (int i = 0; i < std::min(n, m_count); ++i) {
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        const int k = KindClassOf(i);
        if (c.filterVisible && c.displayOn && k >= 1 && k <= 3) ++count;
    }
    return count;
}

int CTabEx::GetChannelSamplingIndex(int index) const {
    index = ResolveIndex(index);
    if (!IsInRange(index) || !m_masterTable) return 0;
    CSettingParam* s = m_masterTable->GetSettingParam(m_channels[static_cast<size_t>(index)].deviceSlot);
    return s ? s->GetSamplingIndex() : 0;
}

// Picks the visible channel with the lowest sampling index; in a tie the first one stays, because
// only a lower index replaces it. Indices of 37 and above are not chosen.
int CTabEx::FindFastestShownChannel() const {
    int best = -1, bestIndex = 37;
    for (int i = 0; i < m_count; ++i) {
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        const int k = KindClassOf(i);
        if (!c.filterVisible || !c.displayOn || k < 1 || k > 3) continue;
        CSettingParam* s = m_masterTable ? m_masterTable->GetSettingParam(c.deviceSlot) : nullptr;
        // One visible channel without settings, or with a sampling index of 0, makes the whole
        // answer -1 and isn't just skipped.
        if (!s) return -1;
        const int sampling = s->GetSamplingIndex();
        if (sampling == 0) return -1;
        if (sampling < bestIndex) {
            bestIndex = sampling;
            best = i;
        }
    }
    return best;
}

int CTabEx::IsChannelListed(int index) const {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    const CTabChannel& c = m_channels[static_cast<size_t>(index)];
    // An FFT tab lists its channels even when displayOn is 0; in the other wave kinds both
    // switches must be on.
    return (m_waveKind == kWaveFft || c.displayOn) ? c.filterVisible : 0;
}

int CTabEx::IsFileTab() const {
    return IsRequestTabType(m_type) ? 1 : 0;
}

int64_t CTabEx::GetScreenPosition(int screen) const {
    if (screen < 0 || screen >= kTabScreens) return -1;
    return m_screens[static_cast<size_t>(screen)].start;
}

int CTabEx::GetScreenRedraw(int screen) const {
    // For -1 the flags of all screens are joined with OR, so the result is nonzero when any screen
    // needs a redraw.
    if (screen == -1) {
        int any = 0;
        for (const stScreenRecord& s : m_screens) any |= s.redraw;
        return any;
    }
    return screen >= 0 && screen < kTabScreens ? m_screens[static_cast<size_t>(screen)].redraw : 0;
}

int CTabEx::GetScreenRequest(int screen) const {
    if (screen == -1) {
        int any = 0;
        for (int s = 0; s < 4; ++s) any |= m_screens[static_cast<size_t>(s)].rescale;
        return any;
    }
    return screen >= 0 && screen < kTabScreens ? m_screens[static_cast<size_t>(screen)].rescale : 0;
}

std::pair<int, int> CTabEx::GetXyPair(int k) const {
    if (k < 0 || k > 1) return {0, 0};
    // Pair 0 is read from entries 0 and 1 and pair 1 from entries 2 and 3, the layout SetXyPair
    // writes.
    return {m_screens[0].index[2 * k], m_screens[0].index[2 * k + 1]};
}

// An index outside the table reads the one spare value, which SetStoredValue writes for such an
// index.
int32_t CTabEx::GetStoredValue(int i) const {
    return i >= 0 && i < kTabStoredValues ? m_stored[static_cast<size_t>(i)] : m_spareStored;
}

// ---------------------------------------------------------------- changes

void CTabEx::SetTabType(int32_t type) {
    m_type = type;
    // Before the parts exist only the type is stored. ResetTab assigns m_type directly and so
    // doesn't pass through here.
    if (parts) parts->SetStreaming(IsLiveTabType(type) ? 1 : 0);
}

// Returns 1 only on a real change, and only then asks screen 0 for a rescale, so setting the same
// value again costs nothing.
int CTabEx::SetScreen0Setting(int32_t value) {
    if (screen0TimeDiv == value) return 0;
    screen0TimeDiv = value;
    m_screens[0].rescale = 1;
    return 1;
}

int CTabEx::SetScreen1Setting(int32_t value) {
    if (screen1TimeDiv == value) return 0;
    screen1TimeDiv = value;
    m_screens[1].rescale = 1;
    return 1;
}

bool CTabEx::UsesXy() const {
    // This asks the window for its run mode, which is separate from the tab's own m_waveKind.
    return m_host && m_host->GetWindowRunMode(WindowOfTab()) == kWaveXy;
}

// A tab not tied to a window uses the active one. The result is -1 if there is no host either.
int CTabEx::WindowOfTab() const {
    if (windowIndex >= 0) return windowIndex;
    return m_host ? m_host->GetActiveWindowIndex() : -1;
}

// Converts only when the unit's temporary files have a second set; otherwise, or for a missing
// channel, the position comes back unchanged. TimeToPosition passes values through on the same
// conditions, so a round trip on one such channel gives the same number.
int64_t CTabEx::PositionToTime(int channel, int64_t position) const {
    if (position < 0 || !IsInRange(channel) || !m_masterTable) return position;
    CSlaveTable* window = m_masterTable->GetSlaveTable(m_channels[static_cast<size_t>(channel)].deviceSlot);
    auto* ctrl = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
    if (!ctrl || !ctrl->HasSecondSet()) return position;
    return ctrl->SampleCountToTime(position);
}

int64_t CTabEx::TimeToPosition(int channel, int64_t time) const {
    if (time < 0 || !IsInRange(channel) || !m_masterTable) return time;
    CSlaveTable* window = m_masterTable->GetSlaveTable(m_channels[static_cast<size_t>(channel)].deviceSlot);
    auto* ctrl = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
    if (!ctrl || !ctrl->HasSecondSet()) return time;
    return ctrl->TimeToSampleCount(time, 0);
}

int CTabEx::SetCurrentChannel(int index, int post) {
    const int window = WindowOfTab();
    if (UsesXy() && m_host && !m_host->AllowsOddXySelection(window)) {
        // The channels of an XY tab come in pairs with the X channel at the even index, so 5
        // becomes 4 where the window doesn't allow the odd one to be selected.
        index &= ~1;
        if (CTabChannel* c = GetChannel(index)) c->marked = 1;
    }
    const int old = m_current;
    // The cursors are turned into times while the old channel is still at hand, because the same
    // position can mean another time on the new channel's unit. A value of -1 stands for a cursor
    // not set and is left alone below.
    const int64_t timeA = m_cursorA >= 0 ? PositionToTime(old, m_cursorA) : -1;
    const int64_t timeB = m_cursorB >= 0 ? PositionToTime(old, m_cursorB) : -1;
    if (!m_host || m_host->GetActiveWindowIndex() == -1) return 0;
    if (index < 0 || index >= kTabChannels) return 0;
    // From here on the change takes place. The refusals above for no host, no active window or a
    // bad index leave m_current as it was.
    m_current = index;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    if (m_waveKind == kWaveXy)
        m_host->OnCurrentChannelChanged(window, *this, index);
    else
        c.marked = 1;
    c.recompute = 1;
    // The cursor keeps its time and not its sample number: the time saved above is turned into a
    // position on the new channel's unit.
    if (timeA >= 0) SetCursorA(TimeToPosition(index, timeA), 1);
    if (timeB >= 0) SetCursorB(TimeToPosition(index, timeB), 1);
    for (int s = 0; s < 4; ++s) m_screens[static_cast<size_t>(s)].redraw = 1;
    m_host->RaiseViewRedraw();
    // Only a caller that passes 1 has the change posted to the window; the redraw is raised in
    // both cases.
    if (post == 1) m_host->PostCurrentChannel(window, index);
    return 1;
}

void CTabEx::FixCurrentChannel() {
    if (m_count <= 0) return;
    // A current index beyond the last channel, as can remain after a deletion, is moved to the
    // last one without a look at its visibility.
    if (m_current >= m_count) {
        SetCurrentChannel(m_count - 1, 1);
        return;
    }
    if (m_current == -1) return;
    for (int k = 0; k < m_count; ++k) {
        // The search starts at the current channel and wraps round: 3 of 5 tries 3, 4, 0, 1 and 2.
        // If none is visible, the current channel stays.
        const int i = (m_current + k) % m_count;
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        if ((c.displayOn || m_waveKind == kWaveFft) && c.filterVisible) {
            if (i != m_current) SetCurrentChannel(i, 1);
            return;
        }
    }
}

// The new top is also written to the display record of the current wave kind, so the drawing and
// the channel don't differ. The XY table is shorter than the channel table, hence the extra index
// check. A negative top is refused, not clamped.
int CTabEx::SetStretchTop(int top, int index) {
    index = ResolveIndex(index);
    if (top < 0 || !IsInRange(index)) return 0;
    m_channels[static_cast<size_t>(index)].stretchTop = top;
    if (m_waveKind == kWaveYt) m_yt[static_cast<size_t>(index)].stretchTop = top;
    if (m_waveKind == kWaveXy && index < kTabXyRecords) m_xy[static_cast<size_t>(index)].stretchTop = top;
    return 1;
}

int CTabEx::SetStretchBottom(int bottom, int index) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    const int height = m_host ? m_host->GetDrawingHeight(WindowOfTab()) : 0;
    // The lowest edge allowed is the drawing height less 80, rounded down to a multiple of 40: a
    // height of 500 gives 420 and so 400. Without a host the height is 0 and the limit -80, so
    // ordinary bottoms are refused.
    if (bottom > (height - 80) / 40 * 40) return 0;
    m_channels[static_cast<size_t>(index)].stretchBottom = bottom;
    if (m_waveKind == kWaveYt) m_yt[static_cast<size_t>(index)].stretchBottom = bottom;
    if (m_waveKind == kWaveXy && index < kTabXyRecords)
        m_xy[static_cast<size_t>(index)].stretchBottom = bottom;
    return 1;
}

// Moves the edge by d pixels through SetStretchTop, so its limit applies here too, and a refused
// step returns 0 and changes nothing.
int CTabEx::StepStretchTop(int index, int d) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    return SetStretchTop(m_channels[static_cast<size_t>(index)].stretchTop + d, index);
}

int CTabEx::StepStretchBottom(int index, int d) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    return SetStretchBottom(m_channels[static_cast<size_t>(index)].stretchBottom + d, index);
}

// Returns 1 if at least one channel had another value, even though the value is written to all the
// chosen ones. An index of -1 means all channels here.
int CTabEx::SetChannelMode(int32_t value, int index) {
    int changed = 0;
    auto apply = [&](int i) {
        if (!IsInRange(i)) return;
        CTabChannel& c = m_channels[static_cast<size_t>(i)];
        if (c.effective != value) changed = 1;
        c.effective = value;
        if (m_waveKind == kWaveYt) m_yt[static_cast<size_t>(i)].editScaleMode = value;
        if (m_waveKind == kWaveXy && i < kTabXyRecords) m_xy[static_cast<size_t>(i)].editScaleMode = value;
    };
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) apply(i);
    } else if (m_waveKind == kWaveXy) {
        // Both channels of an XY pair must share the mode: index 4 and index 5 each set 4 and 5.
        apply(index & ~1);
        apply(index | 1);
    } else {
        apply(index);
    }
    return changed;
}

// Writes secondSwitch and its copy in the display record, not displayOn, so the number of shown
// channels isn't affected. Index -1 and XY pairs are handled as in SetChannelMode.
int CTabEx::SetChannelShown(int32_t value, int index) {
    int changed = 0;
    auto apply = [&](int i) {
        if (!IsInRange(i)) return;
        CTabChannel& c = m_channels[static_cast<size_t>(i)];
        if (c.secondSwitch != value) changed = 1;
        c.secondSwitch = value;
        if (m_waveKind == kWaveYt) m_yt[static_cast<size_t>(i)].editScaleSwitch = value;
        if (m_waveKind == kWaveXy && i < kTabXyRecords) m_xy[static_cast<size_t>(i)].editScaleSwitch = value;
    };
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) apply(i);
    } else if (m_waveKind == kWaveXy) {
        apply(index & ~1);
        apply(index | 1);
    } else {
        apply(index);
    }
    return changed;
}

int CTabEx::SetChannelUnitColour(uint32_t colour, int index) {
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) m_channels[static_cast<size_t>(i)].unitColour = colour;
        return 1;
    }
    if (!IsInRange(index)) return 0;
    m_channels[static_cast<size_t>(index)].unitColour = colour;
    return 1;
}

int CTabEx::SetChannelColour(int64_t colour, int index) {
    index = ResolveIndex(index);
    // The colour is passed in 64 bits so that -1 can mean no colour without clashing with a 32-bit
    // colour value.
    if (colour == -1 || index < 0 || index >= kTabChannels) return 0;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    c.channelColour = static_cast<uint32_t>(colour);
    // The pens depend on the colour and are rebuilt at once, with the logic variant for logic
    // channels. The kind must therefore be in the record before this is called.
    if (c.dataOrderKind == kDataLogic)
        c.SetPensLogic(1, c.channelColour);
    else
        c.SetPens(1, c.channelColour);
    return 1;
}

void CTabEx::MarkAllChannels(int32_t value) {
    for (int i = 0; i < m_count; ++i) m_channels[static_cast<size_t>(i)].marked = value;
}

// Clearing the marks leaves the current channel marked, so the methods that work on marked
// channels still have one to act on.
void CTabEx::MarkAllChannelsKeepCurrent(int32_t value) {
    MarkAllChannels(value);
    if (value == 0 && IsInRange(m_current)) m_channels[static_cast<size_t>(m_current)].marked = 1;
}

// Only raises the recompute flag; the work itself isn't done here. An index of -1 covers all
// channels in use, and any other one outside the range is ignored.
void CTabEx::InvalidateChannel(int index) {
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) m_channels[static_cast<size_t>(i)].recompute = 1;
        return;
    }
    if (IsInRange(index)) m_channels[static_cast<size_t>(index)].recompute = 1;
}

void CTabEx::SetRecordingState(int32_t value) {
    // An unchanged state returns early, so the host refreshes the tab status only on a real
    // change.
    if (value == m_recording) return;
    m_recording = value;
    if (m_host) m_host->UpdateTabStatus();
}

int CTabEx::SetStoredValue(int i, int32_t value) {
    if (i >= 0 && i < kTabStoredValues) {
        m_stored[static_cast<size_t>(i)] = value;
        // The changed flag is raised even if the value is the same as before. The spare value for
        // an index outside the table has no such flag.
        m_storedChanged[static_cast<size_t>(i)] = 1;
    } else {
        m_spareStored = value;
    }
    return 1;
}

int CTabEx::SetXyPair(int k, int x, int y) {
    if (k < 0 || k >= 2) return 0;
    m_screens[0].index[2 * k] = x;
    m_screens[0].index[2 * k + 1] = y;
    for (int s = 0; s < 4; ++s) m_screens[static_cast<size_t>(s)].redraw = 1;
    if (m_host) m_host->RaiseViewRedraw();
    return 1;
}

// Moves state 2 on to 3 and leaves the others as they are, so after the first call the answer
// stays 3 until ResetTab puts 2 back.
int CTabEx::AdvanceDrawState() {
    if (drawCounts[1] == 2) drawCounts[1] = 3;
    return drawCounts[1];
}

void CTabEx::ClearWindowSurface(int mode) {
    windowContentMode = mode;
    m_screens[2].redraw = 1;
    if (m_host) m_host->RefreshChannelList(m_host->GetActiveWindowIndex());
}

// ---------------------------------------------------------------- channels

int CTabEx::AddUnitChannel(int64_t addId, int slot, int kind, int number, int orderIndex, int64_t colour,
                           int groupKey) {
    // All the refusals come before m_count is raised, so a return of -1 means that the tab is
    // unchanged. Slots run from 0 to 49.
    if (slot < 0 || slot > 49 || number == -1 || !m_masterTable) return -1;
    if (!m_masterTable->GetSlaveTable(slot)) return -1;
    CSettingParam* settings = m_masterTable->GetSettingParam(slot);
    if (!settings || m_count >= kTabChannels) return -1;
    const stTabColumns columns = FindTabColumns(*settings, kind, number);
    // A channel without a column has no samples to draw and is refused, except for a status
    // channel, which may be added without one.
    if (columns.valueColumn < 0 && kind != kDataStatus) return -1;
    m_recountNeeded = 1;
    // The count is raised first because the methods called below check the index with IsInRange
    // and would ignore a channel not yet counted.
    const int index = m_count++;
    // This resets tmpFileItem, itemPosition and statusItem to -1, so it has to run before the
    // columns are stored.
    FillChannelRecord(index, addId, slot, kind, number, orderIndex);
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    // Where the samples lie.
    c.tmpFileItem = columns.valueColumn;
    c.itemPosition = columns.bit;
    c.statusItem = columns.statusColumn;
    c.kindItem = columns.valueColumn;
    c.channelItem = columns.valueColumn;
    c.alarmItem = columns.alarmColumn;
    c.alarmBit = columns.alarmBit;
    if (kind == kDataLogic) {
        // A logic channel is one bit wide: its samples are shifted by its bit number in the shared
        // column, with 0 if the bit is unknown.
        c.logicShift = columns.bit < 0 ? 0 : columns.bit;
        c.logicBits = 1;
    }
    // Besides the new channel this also zeroes positionA and positionB of screens 0, 1 and 3.
    SetChannelPositionPair(0, 0, index);
    c.name = columns.name;
    c.texts[1] = columns.name;
    // The display defaults, colours, captions and label of the kind; a given colour wins.
    InitChannelDisplay(index, nullptr, 0);
    // The given colour must come after the defaults, which set the unit's colour and would
    // overwrite it. A value of -1 keeps the default.
    if (colour != -1) SetChannelColour(colour, index);
    BuildChannelLabel(index);
    // Stretch band: the first channel is marked; the next start 4 pixels below the one before.
    if (index == 0) {
        c.marked = 1;
    } else {
        const CTabChannel& previous = m_channels[static_cast<size_t>(index - 1)];
        int top = previous.stretchBottom + 4;
        // A band is 40 pixels high and must end above 1000. After a bottom of 40 the next band is
        // 44 to 84; after a bottom of 956 the top would be 960, whose end at 1000 is too far, so
        // it starts again at 0.
        if (top + 40 >= 1000) top = 0;
        c.stretchTop = top;
        c.stretchBottom = top + 40;
    }
    // Needs deviceSlot and kindItem to be filled, since it compares the new channel with the
    // others by these two.
    UpdateColumnOwner(index);
    PromoteGroupType(slot);
    c.groupKey = groupKey;
    return index;
}

// Slots are reused, so the switches and item numbers are set again here and don't carry over from
// an earlier channel.
void CTabEx::FillChannelRecord(int index, int64_t addId, int slot, int kind, int number, int orderIndex) {
    if (index < 0 || index >= kTabChannels) return;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    CSettingParam* settings = m_masterTable ? m_masterTable->GetSettingParam(slot) : nullptr;
    c.modelId = settings ? settings->GetModelId() : 0;
    c.dataOrderKind = kind;
    c.channelNumber = number;
    c.deviceSlot = slot;
    c.tmpFileItem = c.itemPosition = c.statusItem = -1;
    c.effective = 1;
    c.secondSwitch = 0;
    c.editScaleValue = 0;
    c.marked = 0;
    c.filterVisible = 0;
    c.displayOn = 0;
    c.unitColour = UnitPaletteColour(slot);
    c.addId = addId;
    c.deviceEntry = m_manager ? m_manager->FindDevice(slot) : -1;
    // A unit the manager doesn't know, or a tab without a manager, gives an empty device name.
    c.deviceName = m_manager && c.deviceEntry >= 0 ? m_manager->GetDeviceEntry(c.deviceEntry).Text2 : L"";
    c.dataOrderIndex = orderIndex;
    // Only while screen 0 has no time division yet are both taken from the unit, so channels added
    // later from other units don't change the time scale.
    if (settings && screen0TimeDiv == 0 && settings->GetRecord()) {
        SetScreen0Setting(settings->GetRecord()->timeDivA);
        SetScreen1Setting(settings->GetRecord()->timeDivB);
    }
}

// Channels that share a slot and a column have one owner among them, the one added last. For
// sixteen logic channels in one column that is the sixteenth; each earlier one loses the mark when
// the next is added.
void CTabEx::UpdateColumnOwner(int index) {
    const CTabChannel& added = m_channels[static_cast<size_t>(index)];
    int last = -1;
    for (int i = 0; i < m_count; ++i) {
        CTabChannel& c = m_channels[static_cast<size_t>(i)];
        if (c.deviceSlot == added.deviceSlot && c.kindItem == added.kindItem) {
            c.columnOwner = 0;
            last = i;
        }
    }
    if (last >= 0) m_channels[static_cast<size_t>(last)].columnOwner = 1;
}

void CTabEx::PromoteGroupType(int slot) {
    // Only an empty group changes its type, so the first unit added decides between a live and a
    // file group and later ones leave it alone.
    if (m_type != kTabTypeEmptyGroup || !m_masterTable) return;
    const int kind = m_masterTable->GetSlot(slot).IF;
    if (kind >= 0 && kind <= 4)
        SetTabType(kTabTypeLiveGroup);
    else if (kind == 5 || kind == 6 || kind == 9 || kind == 10)
        SetTabType(kTabTypeFileGroup);
    else
        SetTabType(kind);
}

int CTabEx::RebuildChannels(int slot, int clear) {
    if (!m_masterTable) return 0;
    CSettingParam* settings = m_masterTable->GetSettingParam(slot);
    if (!settings || !settings->GetRecord()) return 0;
    if (clear) DeleteChannel(-1);
    const int group = GetChannelGroupKey(-1);
    // One id is taken for the whole rebuild, so all the channels added below belong to the same
    // batch.
    const int64_t addId = NextChannelAddId();
    const stDeviceSetting& r = *settings->GetRecord();
    int added = 0;
    // The outer loop goes by kind, so channels are listed as analog, pulse, logic even where the
    // data order mixes them; within a kind the data order is kept.
    for (int32_t kind : {kDataAnalog, kDataPulse, kDataLogic}) {
        for (int i = 0; i < r.dataOrderCount; ++i) {
            const stDataColumn& column = settings->GetDataOrderEntry(i);
            if (column.kind != kind) continue;
            if (kind == kDataLogic) {
                // One channel per bit of the logic column.
                const int first = LogicColumnOrdinal(*settings, i) * 16;
                // The last logic column may be partly used. With 20 logic channels the first
                // column gives 16, the second starts at 16 and gives 4, and a third would start at
                // 32 and give max(-12, 0) = 0.
                const int bits = std::min(16, std::max(r.logicChannelCount - first, 0));
                for (int b = 0; b < bits; ++b)
                    if (AddUnitChannel(addId, slot, kind, first + b, i, -1, group) >= 0) ++added;
            } else if (AddUnitChannel(addId, slot, kind, column.number, i, -1, group) >= 0) {
                ++added;
            }
        }
    }
    // If nothing is shown after the rebuild, units of these kinds get a status channel so that the
    // tab isn't left empty. It isn't included in the returned count.
    if (CountShownChannels() == 0) {
        const int kind = m_masterTable->GetSlot(slot).IF;
        if (kind == 5 || kind == 6 || kind == 9 || kind == 10 || kind == 11)
            AddUnitChannel(addId, slot, kDataStatus, 0, -1, -1, group);
    }
    const int slotKind = m_masterTable->GetSlot(slot).IF;
    // A group tab keeps its type, as it can hold units of several kinds; any other tab takes the
    // kind of its unit.
    if (!IsGroupTabType(m_type)) SetTabType(slotKind);
    m_waveKind = kWaveYt;
    return added;
}

int CTabEx::AddFftChannelsOfUnit(int slot, int clear) {
    if (!m_masterTable) return 0;
    CSettingParam* settings = m_masterTable->GetSettingParam(slot);
    if (!settings || !settings->GetRecord()) return 0;
    if (clear) DeleteChannel(-1);
    // An FFT tab is built from empty, so with clear at 0 and channels still present the call does
    // nothing and returns 0.
    if (m_count != 0) return 0;
    const int first = FirstColumnOfKind(*settings, kDataAnalog);
    if (first < 0) return 0;
    const int32_t firstNumber = settings->GetDataOrderEntry(first).number;
    // Without an engine (no FFT drawer) the inputs are those of the default settings.
    const stFftSetting defaults;
    const stFftSetting* fft = parts ? parts->GetFftSetting() : nullptr;
    // From here fft isn't null, so the loop needs no case of its own for a tab without an engine.
    if (!fft) fft = &defaults;
    const int64_t addId = NextChannelAddId();
    for (const stFftTrace& trace : fft->trace) {
        int32_t number = trace.ChannelA();
        // A trace whose input is unset or not recorded falls back to the unit's first analog
        // channel, so that channel n still belongs to trace n and two traces may show the same
        // input.
        if (number < 0 || FindTabColumns(*settings, kDataAnalog, number).valueColumn < 0)
            number = firstNumber;
        const uint32_t colour = Rgb24(trace.color.red, trace.color.green, trace.color.blue);
        if (AddUnitChannel(addId, slot, kDataAnalog, number, -1, colour, -1) < 0) break;
    }
    const int row = settings->GetSamplingIndex();
    // A live unit is held to row 12 or above: row 5 becomes 12 and row 15 stays. Files use their
    // own row.
    fftSamplingRow = IsLiveTabType(m_masterTable->GetSlot(slot).IF) ? std::max(row, 12) : row;
    m_waveKind = kWaveFft;
    return m_count;
}

int CTabEx::AddXyChannelsOfUnit(int slot, int clear) {
    if (!m_masterTable) return 0;
    CSettingParam* settings = m_masterTable->GetSettingParam(slot);
    if (!settings || !settings->GetRecord()) return 0;
    if (clear) DeleteChannel(-1);
    if (m_count != 0) return 0;
    const int64_t addId = NextChannelAddId();
    const stDeviceSetting& r = *settings->GetRecord();
    for (int k = 0; k < 4; ++k) {
        const stXyPair& pair = r.xyPair[k];
        // Reading stops at the first pair that lacks a channel, so pairs after a gap aren't used.
        if (pair.xChannel < 0 || pair.yChannel < 0) break;
        const uint32_t colour = Rgb24(pair.color.red, pair.color.green, pair.color.blue);
        // X is added directly before Y, which puts pair k at indices 2k and 2k + 1. The pair
        // handling in SetCurrentChannel and SetChannelMode, with its index & ~1 and index | 1,
        // rests on this order.
        const int x = AddUnitChannel(addId, slot, kDataAnalog, pair.xChannel, -1, colour, -1);
        const int y = AddUnitChannel(addId, slot, kDataAnalog, pair.yChannel, -1, colour, -1);
        if (x < 0 || y < 0) break;
    }
    m_waveKind = kWaveXy;
    return m_count;
}

// Adds each channel anew through AddUnitChannel and then lays the source's edited values over the
// defaults. Doing it this way looks the columns up again in the unit's present settings, where a
// copied record would keep old ones.
int CTabEx::CopyChannelsFrom(CTabEx& other) {
    const int64_t addId = NextChannelAddId();
    for (int i = 0; i < other.m_count; ++i) {
        const CTabChannel& source = other.m_channels[static_cast<size_t>(i)];
        const int index = AddUnitChannel(addId,
                                         source.deviceSlot,
                                         source.dataOrderKind,
                                         source.channelNumber,
                                         source.dataOrderIndex,
                                         source.channelColour,
                                         -1);
        // A channel that cannot be added is skipped (its unit has gone, or the tab is full).
        if (index < 0) continue;
        CTabChannel& c = m_channels[static_cast<size_t>(index)];
        c.groupKey = source.groupKey;
        c.editScaleValue = source.editScaleValue;
        if (m_waveKind == kWaveYt) m_yt[static_cast<size_t>(index)].editScaleValue = source.editScaleValue;
        c.valueA = source.valueA;
        c.valueB = source.valueB;
        c.stretchTop = source.stretchTop;
        c.stretchBottom = source.stretchBottom;
        c.effective = source.effective;
        c.secondSwitch = source.secondSwitch;
        // A source channel that is switched off is also taken out of the filter in the copy,
        // except for an FFT source, whose list ignores displayOn.
        c.filterVisible = other.m_waveKind == kWaveFft || source.displayOn ? source.filterVisible : 0;
        c.displayOn = source.displayOn;
        FixCurrentChannel();
    }
    // Skipped channels can leave this tab shorter than the source, so the index is cut to the last
    // channel, or to 0 if there is none.
    m_current = std::min(other.m_current, std::max(m_count - 1, 0));
    SetTabType(other.m_type);
    m_waveKind = other.m_waveKind;
    screen0TimeDiv = other.screen0TimeDiv;
    screen1TimeDiv = other.screen1TimeDiv;
    drawCounts[0] = other.drawCounts[0];
    drawCounts[1] = other.drawCounts[1];
    m_screens = other.m_screens;
    // displayOn was written straight into the records after they were added, so the kept count has
    // to be worked out again.
    m_recountNeeded = 1;
    CountShownChannels();
    m_stored = other.m_stored;
    m_storedChanged = other.m_storedChanged;
    return 1;
}

int CTabEx::ClearChannel(int index) {
    if (index < 0 || index >= kTabChannels) return 0;
    m_channels[static_cast<size_t>(index)].Clear();
    // The Yt display record has the same index as the channel and is cleared with it, so the next
    // channel in this slot doesn't inherit its values.
    m_yt[static_cast<size_t>(index)] = stYtDisplayRecord{};
    return 1;
}

// Closes the gap at index by moving each later channel and its Yt record down by one. It expects
// the old m_count, which DeleteChannel lowers afterwards.
void CTabEx::CompactChannelsFrom(int index) {
    if (index < 0 || index >= m_count - 1) {
        // The last channel has nothing behind it, so clearing its slot is enough.
        if (index == m_count - 1) ClearChannel(index);
        return;
    }
    for (int k = index; k < m_count - 1; ++k) {
        m_channels[static_cast<size_t>(k)] = m_channels[static_cast<size_t>(k + 1)];
        m_yt[static_cast<size_t>(k)] = m_yt[static_cast<size_t>(k + 1)];
        // The selection follows its channel: with 3 current, deleting 1 makes it 2. If the current
        // channel is the one deleted, the index stays and names the channel that moved in.
        if (m_current == k + 1) m_current = k;
    }
    ClearChannel(m_count - 1);
    m_screens[2].redraw = 1;
    NotifyList();
}

int CTabEx::DeleteChannel(int index) {
    int removed = 0;
    if (index == -1) {
        // All at once, ending as deleting the first channel until none is left would: those
        // channels cleared and the first current. One by one each deletion moved all the rest.
        const int count = m_count;
        if (count > 0) {
            for (int i = 0; i < count; ++i) ClearChannel(i);
            if (m_current >= 0 && m_current < count) m_current = 0;
            if (count > 1) m_screens[2].redraw = 1;
            m_count = 0;
            removed = 1;
        }
    } else if (IsInRange(index)) {
        CompactChannelsFrom(index);
        // The count drops only after the move, which needs the old one. If the last channel was
        // current, m_current now equals m_count; FixCurrentChannel moves it back while channels
        // remain.
        --m_count;
        // The channels left are all marked for recomputing, also those before the deleted one.
        for (int i = 0; i < m_count; ++i) m_channels[static_cast<size_t>(i)].recompute = 1;
        removed = 1;
    }
    m_recountNeeded = 1;
    NotifyList();
    return removed;
}

int CTabEx::RemoveChannel(int index, int keepCalc) {
    if (keepCalc == 0 && IsInRange(index)) m_channels[static_cast<size_t>(index)].calcIndex = -1;
    return DeleteChannel(index);
}

void CTabEx::NotifyList() const {
    if (m_host) m_host->RefreshChannelList(WindowOfTab());
}

// ---------------------------------------------------------------- span editing

std::pair<int32_t, int32_t> CTabEx::LevelLimits(int index) const {
    // The full 32-bit range stands for no limit, so the comparisons in the zoom and shift methods
    // need no special case. The upper limit comes first in the pair.
    if (!IsInRange(index) || !m_masterTable) return {2147483647, -2147483647 - 1};
    const CTabChannel& c = m_channels[static_cast<size_t>(index)];
    CSettingParam* s = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!s) return {2147483647, -2147483647 - 1};
    if (c.dataOrderKind == kDataPulse) return {500000000, 0};
    const stChannelPos pos = s->ToUnitChannel(c.channelNumber);
    const LimitPair limits = s->GetRangeLimits(pos);
    // Limits that are equal or in the wrong order can't bound a span and are treated as no limit.
    if (limits.first <= limits.second) return {2147483647, -2147483647 - 1};
    return {limits.first, limits.second};
}

// Gives the smallest distance allowed between the two span ends, in the same raw units as valueA
// and valueB. Without a channel or settings the general minimum of 20 applies.
int32_t CTabEx::MinimumSpan(int index) const {
    if (!IsInRange(index) || !m_masterTable) return 20;
    const CTabChannel& c = m_channels[static_cast<size_t>(index)];
    CSettingParam* s = m_masterTable->GetSettingParam(c.deviceSlot);
    if (!s) return 20;
    const int32_t unitType = s->GetUnitTypeOfChannel(c.channelNumber);
    if (unitType == kUnitLp) return 50;
    const int32_t input = s->GetInputType(c.channelNumber);
    if (input == kInpTemp || input == kInpDew || input == kInpATemp) return 500;
    return 20;
}

// Drags one edge of the band and changes that end of the span in proportion, so the value per
// pixel stays the same and the curve doesn't move under the mouse. Everything is checked before
// anything is stored.
int CTabEx::ZoomChannelSpan(int index, int step, int topEdge) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    const int64_t a = c.valueA, b = c.valueB;
    // A band without height counts as one pixel, so the division below is defined.
    const int64_t height = std::max(1, c.stretchBottom - c.stretchTop);
    // For a span from 1000 to 0 over 100 pixels, a step of 10 gives -100. The top edge then stands
    // for 900 over 90 pixels, and the bottom edge would stand for -100 over 110; both are still 10
    // per pixel.
    const int64_t delta = (b - a) * step / height;
    int64_t newA = a, newB = b;
    if (topEdge)
        newA = a + delta;
    else
        newB = b + delta;
    const auto [upper, lower] = LevelLimits(index);
    const int64_t minimum = MinimumSpan(index);
    // The distance is taken without its sign, so a span whose valueA lies below valueB is tested
    // in the same way.
    if (std::llabs(newA - newB) < minimum) return 0;
    if (std::max(newA, newB) > upper || std::min(newA, newB) < lower) return 0;
    // The edge can still be refused by its own limit, so the new span is stored only after the
    // move has succeeded. Otherwise band and span would no longer fit together.
    const int moved = topEdge ? StepStretchTop(index, step) : StepStretchBottom(index, step);
    if (!moved) return 0;
    c.valueA = static_cast<int32_t>(newA);
    c.valueB = static_cast<int32_t>(newB);
    if (m_host) m_host->PropagateChannelSpan(*this, index);
    return 1;
}

// Covers marked, visible channels of classes 1 and 2. The result is that of the last channel
// zoomed, or 1 if there was none.
int CTabEx::ZoomMarkedChannelSpans(int step, int topEdge) {
    int result = 1;
    for (int i = 0; i < m_count; ++i) {
        const CTabChannel& c = m_channels[static_cast<size_t>(i)];
        const int k = KindClassOf(i);
        if (c.marked && c.filterVisible && c.displayOn && (k == 1 || k == 2))
            result = ZoomChannelSpan(i, step, topEdge);
    }
    return result;
}

// Moves both ends of the span by the same amount, so the curve shifts within its band and the
// scale stays the same. If either end would pass its limit, nothing is changed.
int CTabEx::ShiftChannelSpan(int index, int step) {
    index = ResolveIndex(index);
    if (!IsInRange(index)) return 0;
    CTabChannel& c = m_channels[static_cast<size_t>(index)];
    // A band of no height moves nothing (the span is not divided by zero).
    const int64_t height = c.stretchBottom - c.stretchTop;
    if (height <= 0) return 0;
    // A span from 1000 to 0 over 100 pixels and a step of 5 give -50, so the new span is 950 to
    // -50. The product is formed in 64 bits, as a wide span times the step can exceed 32.
    int64_t m = (static_cast<int64_t>(c.valueB) - c.valueA) * step / height;
    // A narrow span can round to no movement at all: 10 to 0 over 100 pixels with a step of 5
    // gives -50 / 100 = 0. It is then moved by 1 in the right direction, here -1, so that each
    // step has an effect.
    if (m == 0 && step != 0 && c.valueB != c.valueA)
        m = ((static_cast<int64_t>(c.valueB) - c.valueA) * step > 0) ? 1 : -1;
    const int64_t newA = static_cast<int64_t>(c.valueA) + m;
    const int64_t newB = static_cast<int64_t>(c.valueB) + m;
    const auto [upper, lower] = LevelLimits(index);
    if (std::max(newA, newB) > upper || std::min(newA, newB) < lower) return 0;
    c.valueA = static_cast<int32_t>(newA);
    c.valueB = static_cast<int32_t>(newB);
    if (m_host) m_host->PropagateChannelSpan(*this, index);
    return 1;
}

// Moves or resizes the bands of the marked, visible channels. One refusal makes the result 0, but
// the remaining channels are still handled.
int CTabEx::StretchMarkedChannels(int d, int move, int topOnly) {
    int result = 1;
    for (int i = 0; i < m_count; ++i) {
        CTabChannel& c = m_channels[static_cast<size_t>(i)];
        const int k = KindClassOf(i);
        if (!c.marked || !c.filterVisible || !c.displayOn || (k != 1 && k != 2)) continue;
        if (move == 1) {
            if (!StepStretchTop(i, d)) {
                result = 0;
                continue;
            }
            if (!StepStretchBottom(i, d)) {
                // The top has already moved when the bottom is refused, so it is put back; the
                // band would otherwise change its height during a plain move.
                StepStretchTop(i, -d);
                result = 0;
            }
            continue;
        }
        // A positive d makes the band smaller, and one already under 40 pixels high isn't reduced
        // further.
        if (d > 0 && c.stretchBottom - c.stretchTop < 40) {
            result = 0;
            continue;
        }
        if (topOnly == 1) {
            if (!StepStretchTop(i, d)) result = 0;
        } else if (!StepStretchBottom(i, -d)) {
            result = 0;
        }
    }
    return result;
}

// ---------------------------------------------------------------- screens and positions

void CTabEx::ResetScreenRecords() {
    for (stScreenRecord& s : m_screens) s = stScreenRecord{};
}

void CTabEx::SetScreenRedraw(int32_t value, int screen) {
    // The call for all screens also tells the host to redraw. The call for one screen only sets
    // its flag, so the caller has to see to the redraw.
    if (screen == -1) {
        for (int s = 0; s < 4; ++s) m_screens[static_cast<size_t>(s)].redraw = value;
        if (m_host) m_host->RaiseViewRedraw();
        return;
    }
    if (screen >= 0 && screen < kTabScreens) m_screens[static_cast<size_t>(screen)].redraw = value;
}

void CTabEx::SetScreenRequest(int screen) {
    if (screen == -1) {
        // Screen 2 is left out of a general request, though it can still be asked for by its
        // number. ClearScreenRequest clears all four.
        for (int s : {0, 1, 3}) m_screens[static_cast<size_t>(s)].rescale = 1;
        return;
    }
    if (screen >= 0 && screen < kTabScreens) m_screens[static_cast<size_t>(screen)].rescale = 1;
}

void CTabEx::ClearScreenRequest(int screen) {
    if (screen == -1) {
        for (int s = 0; s < 4; ++s) m_screens[static_cast<size_t>(s)].rescale = 0;
        return;
    }
    if (screen >= 0 && screen < kTabScreens) m_screens[static_cast<size_t>(screen)].rescale = 0;
}

// Negative positions become 0. Moving screen 0 by its number also marks the channels in use for
// recomputing, since their data then starts elsewhere.
void CTabEx::SetScreenPosition(int64_t position, int screen) {
    position = std::max<int64_t>(position, 0);
    if (screen == -1) {
        for (int s = 0; s < 4; ++s) m_screens[static_cast<size_t>(s)].start = position;
    } else if (screen >= 0 && screen < kTabScreens) {
        m_screens[static_cast<size_t>(screen)].start = position;
    }
    if (screen == 0)
        for (int i = 0; i < m_count; ++i) m_channels[static_cast<size_t>(i)].recompute = 1;
}

void CTabEx::SetScreensPosition(int64_t position) {
    // Here -1 means no position and changes nothing, while other negative values become 0. The
    // value goes to shown and not to start, so the position set by SetScreenPosition is kept.
    if (position == -1) return;
    position = std::max<int64_t>(position, 0);
    for (int s : {0, 1, 3})
        if (m_screens[static_cast<size_t>(s)].shown != position)
            m_screens[static_cast<size_t>(s)].shown = position;
}

void CTabEx::ClearScreenMark(int screen) {
    for (int s : {0, 1})
        if (screen == -1 || screen == s)
            for (int32_t& m : m_screens[static_cast<size_t>(s)].marks) m = 0;
    for (int s : {0, 1, 3}) {
        m_screens[static_cast<size_t>(s)].positionA = 0;
        m_screens[static_cast<size_t>(s)].positionB = 0;
    }
}

void CTabEx::ResetChannelPositions(int index) {
    // Index -1 covers all slots, including those no channel uses yet, so nothing old is left for
    // channels added later.
    if (index == -1) {
        for (CTabChannel& c : m_channels) c.positionPair[0] = c.positionPair[1] = 0;
    } else if (index >= 0 && index < kTabChannels) {
        CTabChannel& c = m_channels[static_cast<size_t>(index)];
        c.positionPair[0] = c.positionPair[1] = 0;
    }
    for (int s : {0, 1, 3}) {
        m_screens[static_cast<size_t>(s)].positionA = 0;
        m_screens[static_cast<size_t>(s)].positionB = 0;
    }
}

void CTabEx::SetChannelPositionPair(int32_t a, int32_t b, int index) {
    if (index == -1) {
        for (CTabChannel& c : m_channels) {
            c.positionPair[0] = a;
            c.positionPair[1] = b;
        }
    } else if (index >= 0 && index < kTabChannels) {
        CTabChannel& c = m_channels[static_cast<size_t>(index)];
        c.positionPair[0] = a;
        c.positionPair[1] = b;
    }
    // The pair is also stored in screens 0, 1 and 3 whatever the index, so the screens hold the
    // pair given last.
    for (int s : {0, 1, 3}) {
        m_screens[static_cast<size_t>(s)].positionA = a;
        m_screens[static_cast<size_t>(s)].positionB = b;
    }
}

// The position only rises: after 500 a value of 300 is ignored. GetLongestDataLength relies on
// this to find how far each channel's data reaches.
void CTabEx::SetChannelPosition64(int64_t position, int index) {
    auto raise = [position](CTabChannel& c) {
        if (position >= c.highestPosition) c.highestPosition = position;
    };
    if (index == -1) {
        for (CTabChannel& c : m_channels) raise(c);
    } else if (index >= 0 && index < kTabChannels) {
        raise(m_channels[static_cast<size_t>(index)]);
    }
}

void CTabEx::SetCursorA(int64_t position, int inform) {
    (void)inform;
    // A value of -1 is ignored, so an unset position can be passed without losing the cursor.
    // Other negative values become 0.
    if (position == -1) return;
    position = std::max<int64_t>(position, 0);
    if (position == m_cursorA) return;
    m_cursorA = position;
    // Each of these screens keeps its own copy of the cursor, which must change together with
    // m_cursorA.
    for (int s : {0, 1, 3}) m_screens[static_cast<size_t>(s)].cursorA = position;
}

void CTabEx::SetCursorB(int64_t position, int inform) {
    (void)inform;
    if (position == -1) return;
    position = std::max<int64_t>(position, 0);
    if (position == m_cursorB) return;
    m_cursorB = position;
    for (int s : {0, 1, 3}) m_screens[static_cast<size_t>(s)].cursorB = position;
}

// ---------------------------------------------------------------- whole tab

void CTabEx::ResetTab(int full) {
    // The reading loop is stopped before the channels are cleared under it. During construction
    // there are no parts yet, and the call just returns 0.
    StopConvertReadLoop();
    // The end has to be taken before m_count is set to 0 below, or a partial reset would clear no
    // channels.
    const int end = full ? kTabChannels : m_count;
    for (int i = 0; i < end; ++i) ClearChannel(i);
    // All stored values count as changed, because they are replaced by the defaults further down.
    for (int32_t& changed : m_storedChanged) changed = 1;
    m_type = kTabTypeNone;
    m_current = 0;
    m_count = 0;
    m_waveKind = kWaveYt;
    // The kept count of shown channels belongs to the cleared ones, so the next request must count
    // again.
    m_recountNeeded = 1;
    m_recording = 0;
    listSuppress = 0;
    drawCounts[0] = 3;
    drawCounts[1] = 2;
    memberList = -1;
    // A partial reset keeps the file name, sampling rows, scale and XY records; only a full one
    // returns them to their defaults.
    if (full) {
        convertReadFile.clear();
        loopSamplingRow = 37;
        displaySamplingRow = 37;
        scaleFactor = 1.0;
        useCursorRange = 0;
        thinningStatistic = 0;
        channelListState = 0;
        for (stXyDisplayRecord& r : m_xy) r = stXyDisplayRecord{};
        // The first two XY records start with scale mode 1, unlike the rest, so this must follow
        // the loop that clears them.
        m_xy[0].editScaleMode = 1;
        m_xy[1].editScaleMode = 1;
    }
    ResetScreenRecords();
    m_stored = StoredValueDefaults(kTabTypeStream);
    tabState = -1;
    dataCount.fill(0);
}
