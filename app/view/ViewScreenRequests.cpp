// The recorded screens of the display windows: a review tab's screens are read from its unit's
// temporary files only when their position changed, in blocks of at most 1000 (file tabs, CSV data)
// or 10000 records, asked one after another as each answer comes back. The window's cursor control
// shows the blocks done; a newer request for the same screen, or the tab's end, stops a read after
// the block in flight (the unit's reading is asked to end at once). Inertial scrolling moves a
// screen after a fling and comes to rest by itself.
#include <algorithm>
#include <cstdlib>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewTimeBaseRules.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/records/FftSetting.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftEx.h"

namespace {

// The wave window's wall offset is the axis position modulo this pitch, so it stays between 0 and
// 39: an axis position of 130 gives an offset of 10.
constexpr int kRequestGridPitch = 40;

// The unit's controller of a screen: the time line's for screen 1, else the main one; a group
// member's own for group tabs.
CTmpFileCtrlEx* ScreenController(CSlaveTable* unit, int screen, int member, bool group) {
    // A group request with a negative member falls through to the unit's plain controllers. The
    // cast at the end turns a missing controller and one of another class into the same null, so a
    // caller has one pointer to test.
    if (unit == nullptr) return nullptr;
    kx::ITmpFileCtrl* c = nullptr;
    if (group && member >= 0)
        c = screen == 1 ? unit->GetTmpFileCtrlExGroupTimeLine(member) : unit->GetTmpFileCtrlExGroup(member);
    else
        c = unit->GetTmpFileCtrl(screen == 1 ? 1 : 0);
    return dynamic_cast<CTmpFileCtrlEx*>(c);
}

// The command layer a unit's reads are queued on: its own, or for a file of a logger's memory the
// layer of the logger's slot whose link it borrows (the read names the unit's slot).
CSlaveCommand* ReadCommandOf(CTessaviewView& view, int slot) {
    if (CSlaveCommand* own = view.GetSlaveCommandOfSlot(slot)) return own;
    CMasterTable* table = view.GetMasterTable();
    // The slot is checked against 0 to 49 before the table is asked for it, and the source must be
    // another slot, since the slot's own command layer was already looked for above. Null tells
    // the caller that nothing can be queued for this slot.
    if (table == nullptr || slot < 0 || slot >= 50 || table->GetSlot(slot).IF != kx::kIfDeviceFile)
        return nullptr;
    const int source = table->FindSlotByIdentity(table->GetSlot(slot).sourceIdentity);
    return source >= 0 && source != slot ? view.GetSlaveCommandOfSlot(source) : nullptr;
}

}  // namespace

// Gives code outside this file the same lookup that the reads here use, borrowed link included.
CSlaveCommand* CTessaviewView::GetReadCommandOfSlot(int slot) {
    return ReadCommandOf(*this, slot);
}

namespace {

// Null covers a tab without parts, parts of another class and parts without an engine. The callers
// take each of these as a tab that has no FFT work to do.
CFftEx* FftEngineOf(const CTabEx& tab) {
    auto* parts = dynamic_cast<CTabParts*>(tab.GetParts());
    return parts ? parts->GetFftEngine() : nullptr;
}

}  // namespace

// Returns a reference into m_screenStates and creates the record with its defaults on first use.
// In a new record both counters are 0 and the drawing counts as finished, so nothing is read or
// redrawn until somebody raises a request.
kx::TabScreenState& CTessaviewView::ScreenState(const CTabEx& tab) {
    // A tab that went leaves its record behind; the records of tabs no longer in any window go
    // once enough of them gathered.
    if (m_screenStates.size() > 64 && GetTabWindows()) {
        // Mark and sweep: every record is unmarked, those whose tab still sits in one of the four
        // windows are marked, and the unmarked ones are erased. With more than 64 tabs really open
        // the pass runs on each call and erases nothing of theirs.
        for (auto& [id, state] : m_screenStates) state.seen = 0;
        for (int w = 0; w < 4; ++w)
            for (int t = 0; t < GetTabCount(w); ++t)
                if (const CTabEx* other = GetTab(w, t)) {
                    auto found = m_screenStates.find(other->tabId);
                    if (found != m_screenStates.end()) found->second.seen = 1;
                }
        std::erase_if(m_screenStates, [](const auto& entry) { return entry.second.seen == 0; });
    }
    return m_screenStates[tab.tabId];
}

// Looks the record up with find instead of ScreenState, so that a mere question never creates a
// record or starts the sweep. Screen 4 has no entry in the four reads and is answered with false.
bool CTessaviewView::IsScreenReadActive(const CTabEx* tab, int screen) {
    if (tab == nullptr || screen < 0 || screen > 3) return false;
    auto found = m_screenStates.find(tab->tabId);
    return found != m_screenStates.end() && found->second.reads[static_cast<size_t>(screen)].active != 0;
}

// ---------------------------------------------------------------- requests and inertial scrolling

int CTessaviewView::ProcessScreenRequests(int window, int force) {
    // While drawing is locked the pass ends before any request flag is cleared, so the requests
    // stay pending and are handled by a later pass.
    if (window < 0 || window > 3 || m_bDrawLock != 0) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || record.created != 1 || GetWindowPlacement(window) == 0 ||
        !kx::IsRequestTabType(tab->GetTabType()))
        return 0;
    kx::TabScreenState& state = ScreenState(*tab);
    for (int s = 0; s < kx::kViewScreens; ++s) {
        // The inertia step comes first because it may move the screen and raise its request and
        // counter. The test below then sees them in this same pass, so the moved position is read
        // without waiting for the next one.
        ScrollInertiaStep(tab, s, window);
        if (tab->GetScreenRequest(s) != 0 || force == 1) {
            tab->ClearScreenRequest(s);
            if (s == 0 || s == 1) {
                // A new position reads again (and starts the screen's steps); an answer or a forced
                // request only draws what is there.
                if (RefreshScreenData(window, -1, s) == 0 && !IsScreenReadActive(tab, s)) {
                    // Restarted with a total of 0, the drawing finishes after a single CountStep.
                    // This is skipped while a chain of blocks is running, because the draw record
                    // then holds the step count of that read, and a restart would lose the steps
                    // already drawn.
                    state.draw[static_cast<size_t>(s)].Restart();
                    state.draw[static_cast<size_t>(s)].total = 0;
                }
                tab->SetScreenRedraw(1, s);
            } else if (s == 2 && m_listParts) {
                m_listParts->List().SetWindowListValue(1, window, 1);
            }
        } else if (s <= 1 && state.draw[static_cast<size_t>(s)].finished == 0) {
            tab->SetScreenRedraw(1, s);  // the screen's drawing goes on step by step
        }
    }
    return 1;
}

// With screen -1 nothing moves: the requests of screens 0, 1 and 3 are raised, but not the
// counters, so screens 0 and 1 are drawn again without being read. For a real screen the result is
// 1 when it moved a step and 0 when it was at rest.
int CTessaviewView::ScrollInertiaStep(CTabEx* tab, int screen, int window) {
    if (tab == nullptr || screen < -1 || screen >= kx::kViewScreens) return 0;
    kx::TabScreenState& state = ScreenState(*tab);
    if (screen == -1) {
        for (int s : {0, 1, 3}) tab->SetScreenRequest(s);
        return 1;
    }
    int32_t& speed = state.speed[static_cast<size_t>(screen)];
    if (speed == 0) return 0;
    const int axis = screen == 1 ? 1 : 0;
    // The speed in axis points as samples of the member's time base; never before the start.
    const int64_t samples = TimeToSampleIndex(axis, std::llabs(speed), window, -1, -1);
    kx::stScreenRecord& r = tab->Screen(screen);
    if (samples > 0) r.start = std::max<int64_t>(r.start + (speed < 0 ? -samples : samples), 0);
    // This is the free function in kx that derives the next speed from the present one, not a
    // recursion. Reaching the start ends the motion: from start 500 a step of -800 samples is held
    // at 0, and the speed becomes 0 whatever the function returned.
    int next = kx::ScrollInertiaStep(speed);
    if (r.start <= 0) next = 0;
    speed = next;
    // The time line's "V" band follows the wave window's start.
    const int v = GetTimeLineCursorSlot(3, window);
    if (v >= 0) SetCursorPosition(r.start, v, window, 1);
    tab->SetScreenRequest(screen);
    // RefreshScreenData reads only when this counter differs from the served one, so without the
    // increment the request raised above would merely redraw the old data.
    if (screen == 0 || screen == 1) ++state.requested[static_cast<size_t>(screen == 1 ? 1 : 0)];
    const int64_t axisPosition = SampleIndexToTime(axis, r.start, window, -1, -1);
    // Shifts the wave window's wall along with the scrolled axis. A negative axis position is left
    // out, as its remainder would be negative too.
    if (screen == 0 && axisPosition >= 0) {
        if (CWindowEx* wave = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt])
            wave->m_wallOffset.x = static_cast<int32_t>(axisPosition % kRequestGridPitch);
    }
    return 1;
}

// Only stores the speed for the window's selected tab; the screen moves when ProcessScreenRequests
// next runs the inertia step. A speed of 0 brings the screen to rest.
void CTessaviewView::SetScrollSpeed(int window, int screen, int speed) {
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || screen < 0 || screen >= kx::kViewScreens) return;
    ScreenState(*tab).speed[static_cast<size_t>(screen)] = speed;
}

// A result of 0 means either that the screen is at rest or that the window has no tab or the
// screen number is out of range.
int CTessaviewView::GetScrollSpeed(int window, int screen) {
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || screen < 0 || screen >= kx::kViewScreens) return 0;
    return ScreenState(*tab).speed[static_cast<size_t>(screen)];
}

// ---------------------------------------------------------------- one screen's read

int CTessaviewView::RefreshScreenData(int window, int tab, int screen) {
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || screen < -1 || screen > 3) return 0;
    kx::TabScreenState& state = ScreenState(*t);
    // Screens 0 and 2 share the first counter and screen 1 has the second, while screens -1 and 3
    // bypass the check. Several moves merge into one read: with 5 requested and 3 served, one read
    // starts and served becomes 5. Served is set before the read is queued, so a refused read is
    // not tried again until the position changes once more.
    if (screen >= 0 && screen != 3) {
        const size_t pair = screen == 1 ? 1 : 0;
        if (state.requested[pair] == state.served[pair]) return 0;
        state.served[pair] = state.requested[pair];
    }
    // A tab given as -1 is turned into its real index here, because the read outlives this call
    // and the selection may change before its answers arrive.
    const int tabIndex = tab == -1 ? GetSelectedTabIndex(window) : tab;
    const int type = t->GetTabType();
    int result = 0;
    if (type == kx::kTabTypeFileGroup || type == kx::kTabTypeCombined)
        result = ReadGroupScreen(t, window, screen, 0);
    else
        result = QueueScreenRead(t, window, screen, tabIndex);
    t->ClearScreenRequest(screen);
    return result != 0 ? 1 : 0;
}

namespace {

// Asks the next block of a screen's read of the unit; false when the unit took none.
bool AskBlock(CTessaviewView& view, CTabEx& tab, int screen, kx::ScreenRead& read) {
    // The record is changed only after the unit has taken the block, so a refusal leaves next and
    // inFlight as they were and the caller decides how the chain ends. Start and size are the same
    // for all blocks of a read; only the block number grows.
    CSlaveCommand* command = ReadCommandOf(view, read.slot);
    if (command == nullptr) return false;
    const int timeLine = screen == 1 ? 1 : 0;
    const int block = read.next;
    int queued = 0;
    if (tab.GetTabType() == kx::kTabTypeMemory)
        queued = command->QueueRecordedReadEx(read.window,
                                              read.tabIndex,
                                              block,
                                              static_cast<int>(read.size),
                                              read.start,
                                              timeLine,
                                              read.slot,
                                              read.member);
    else
        queued = command->QueueRecordedRead(read.window,
                                            read.tabIndex,
                                            block,
                                            static_cast<int>(read.size),
                                            read.start,
                                            timeLine,
                                            read.slot,
                                            read.member,
                                            read.rangeLength);
    if (queued == 0) return false;
    // From here one block is on its way, and AdvanceRead clears the mark when the answer comes.
    // QueueScreenRead and CancelScreenReads rely on it to know whether they must wait for an
    // answer or may act at once.
    ++read.next;
    read.inFlight = 1;
    return true;
}

}  // namespace

int CTessaviewView::QueueScreenRead(CTabEx* tab, int window, int screen, int tabIndex) {
    if (tab == nullptr || window < 0 || window > 3 || screen < 0 || screen > 3) return 0;
    const CTabChannel* current = tab->GetChannel(tab->GetCurrentChannel());
    if (current == nullptr || current->deviceSlot < 0 || current->deviceSlot >= 50) return 0;
    const int slot = current->deviceSlot;
    kx::TabScreenState& state = ScreenState(*tab);
    // The blocks of a long read are counted on the window's cursor control (SetReadBlocks).
    const int64_t size = GetScreenReadSize(window, tabIndex, screen, slot, -1);
    // Only 0 means that there is nothing to read. X-Y and FFT screens return negative sizes, which
    // must pass this test.
    if (size == 0) return 0;
    // The list's screen follows the cursors: its values come with the cursor-range reads.
    if (screen == 2) return RefreshListCursorRange(window, tabIndex);
    if (screen == 3) {
        // The print screen is positioned at once on this thread.
        CSlaveTable* unit = GetSlaveTable(slot);
        return unit ? unit->SeekRecordedBlock(
                          0, static_cast<int>(size), tab->GetScreenPosition(3), 0, -1, tab->rangeLength)
                    : 0;
    }
    // The new read is put together in a separate record, since the old one is still needed: its
    // inFlight mark decides how to start, and for the time line its blocks field carries the count
    // just worked out.
    kx::ScreenRead& read = state.reads[static_cast<size_t>(screen)];
    const CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    const int blocks = screen == 0 && cursors ? std::max(cursors->GetProgressTotal(), 1) : 1;
    kx::ScreenRead next;
    next.active = 1;
    next.window = window;
    next.tabIndex = tabIndex;
    next.slot = slot;
    next.member = -1;
    next.start = tab->GetScreenPosition(screen);
    next.size = size;
    next.blocks = screen == 1 ? state.reads[1].blocks : blocks;
    next.rangeLength = tab->rangeLength;
    if (screen == 1) next.blocks = std::max(next.blocks, 1);
    kx::ProgressiveDraw& draw = state.draw[static_cast<size_t>(screen == 1 ? 1 : 0)];
    // Restart sets the total to 0, so the block count has to be assigned after it.
    draw.Restart();
    draw.total = next.blocks;
    // The new read takes over the pending answer of the old one and waits with restart set. If yet
    // another request comes before that answer, it overwrites the waiting one in the same way, so
    // only the newest position is read.
    if (read.inFlight != 0) {
        // A block of the older read is still under way: it is stopped, and this read starts when
        // its answer is in.
        next.inFlight = 1;
        next.cancelled = 1;
        next.restart = 1;
        read = next;
        if (CTmpFileCtrlEx* c = ScreenController(GetSlaveTable(slot), screen, -1, false))
            c->SetAbortReading(true);
        return 1;
    }
    read = next;
    // If the first block is refused, the chain is closed again, as no answer will come to move it
    // on and IsScreenReadActive would otherwise go on reporting a read.
    if (!AskBlock(*this, *tab, screen, read)) {
        read.active = 0;
        return 0;
    }
    return 1;
}

// Returns how many chains were running. A chain with a block in flight stays active until
// AdvanceRead gets that answer and lifts the abort; one without is closed here. Clearing restart
// also drops a newer request that was waiting.
int CTessaviewView::CancelScreenReads(CTabEx* tab) {
    if (tab == nullptr) return 0;
    auto found = m_screenStates.find(tab->tabId);
    if (found == m_screenStates.end()) return 0;
    int stopped = 0;
    for (int s = 0; s < 4; ++s) {
        kx::ScreenRead& read = found->second.reads[static_cast<size_t>(s)];
        if (read.active == 0) continue;
        ++stopped;
        read.restart = 0;
        if (read.inFlight != 0) {
            read.cancelled = 1;
            if (CTmpFileCtrlEx* c = ScreenController(GetSlaveTable(read.slot), s, -1, false))
                c->SetAbortReading(true);
        } else {
            read.active = 0;
        }
    }
    return stopped;
}

// ---------------------------------------------------------------- read sizes

int64_t CTessaviewView::GetScreenReadSize(int window, int tab, int screen, int slot, int member) {
    // The size is the length of one block, not of the whole read; the number of blocks goes
    // separately through SetReadBlocks. Zero means no read, and X-Y and FFT sizes are negated.
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    switch (screen) {
        case 0: {
            const int kind = t->GetWaveKind();
            // The last position counts from 0, so one more is the number of samples, and a last
            // position of -1 gives an empty record with 0 samples.
            const int64_t samples = GetLastDataPosition(window, tab, -1) + 1;
            if (kind == kx::kWaveYt) return GetWaveReadSize(window, tab, slot, member);
            if (kind == kx::kWaveXy) {
                const int64_t blocks = kx::XyReadBlocks(samples);
                if (blocks > 0 && SetReadBlocks(static_cast<int>(blocks), tab, window, 0) == 0) return 0;
                return -kx::kXyReadBlock;
            }
            if (kind == kx::kWaveFft) {
                CFftEx* engine = FftEngineOf(*t);
                const stFftSetting* s = engine ? engine->GetSetting() : nullptr;
                const int points = kx::FftPointCount(s ? s->count : 1);
                const bool whole = s != nullptr && s->aveMode == 2;
                const int64_t blocks = kx::FftReadBlocks(samples, points, whole);
                // At least one block is counted even for a record too short for a transform. For
                // an FFT tab SetReadBlocks also hands this count to the engine as its average
                // count.
                if (SetReadBlocks(static_cast<int>(std::max<int64_t>(blocks, 1)), tab, window, 0) == 0)
                    return 0;
                return -points;
            }
            return 0;
        }
        case 1:
            return GetTimeLineReadSize(window, tab, slot, member);
        case 2:
            // The value only has to differ from 0: QueueScreenRead goes over to the cursor-range
            // read right after its zero test and does not use the size.
            return 1;
        case 3:
            return GetPrintReadSize(window, tab, slot, member);
        default:
            return 0;
    }
}

namespace {

// The records an area of `width` points needs under the controller's time base, split into blocks.
kx::ReadSplit AreaRead(const CTmpFileCtrlEx& controller, int width, int64_t lastPosition, int64_t block) {
    // Two samples are added to what the width needs, then the count is held to the recorded ones:
    // a width worth 1000 samples asks for 1002, but with a last position of 499 only 500 remain. A
    // negative last position sets no limit.
    int64_t n = controller.TimeToSampleCount(width, 1) + 2;
    if (lastPosition >= 0) n = std::min(n, lastPosition + 1);
    return kx::SplitScreenRead(n, controller.RecordDecimation(), block);
}

// A tab's screens: read in a file's blocks or a live unit's, from the unit's or a group's controller.
struct AreaSource {
    int64_t block;
    bool group;
};

AreaSource AreaSourceOf(CTabEx& t, CSlaveTable* unit) {
    const CSettingParam* settings = unit ? unit->GetSettingParam() : nullptr;
    // A memory tab counts as a file whatever its unit's settings say; other tabs do so through the
    // record's fileKind. The choice sets the block length and with it how many blocks the same
    // area needs.
    const bool file = t.GetTabType() == kx::kTabTypeMemory ||
                      (settings && settings->GetRecord() && settings->GetRecord()->fileKind == 2);
    return {file ? kx::kFileReadBlock : kx::kLiveReadBlock,
            t.GetTabType() == kx::kTabTypeFileGroup || t.GetTabType() == kx::kTabTypeCombined};
}

}  // namespace

int64_t CTessaviewView::GetWaveReadSize(int window, int tab, int slot, int member) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || window < 0 || window > 3) return 0;
    CSlaveTable* unit = GetSlaveTable(slot);
    const AreaSource source = AreaSourceOf(*t, unit);
    const int64_t block = source.block;
    const bool group = source.group;
    const CTmpFileCtrlEx* controller = ScreenController(unit, 0, member, group);
    // Without a controller there is no time base to convert the width, so one full block is
    // returned and the total on the cursor control stays as it was.
    if (unit == nullptr || controller == nullptr) return block;
    const CWindowEx* area = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt];
    const int width = area ? std::max(area->GetClientSize().cx, 0) : 0;
    const kx::ReadSplit split = AreaRead(*controller, width, GetLastDataPosition(window, tab, -1), block);
    // A window without a cursor control cannot count blocks, so the size becomes 0 and no read
    // starts. When the split gives no blocks, the total is set to 1, which keeps the count of an
    // earlier, longer read from being used.
    if (split.blocks > 0 && SetReadBlocks(static_cast<int>(split.blocks), tab, window, 0) == 0) return 0;
    if (split.blocks == 0) SetReadBlocks(1, tab, window, 0);
    return split.size;
}

int64_t CTessaviewView::GetTimeLineReadSize(int window, int tab, int slot, int member) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || window < 0 || window > 3) return 0;
    CSlaveTable* unit = GetSlaveTable(slot);
    const AreaSource source = AreaSourceOf(*t, unit);
    const int64_t block = source.block;
    const bool group = source.group;
    const CTmpFileCtrlEx* controller = ScreenController(unit, 1, member, group);
    if (unit == nullptr || controller == nullptr) return block;
    const CWindowEx* line = GetTimeLineWindow(window);
    const int width = line ? std::max(line->GetClientSize().cx, 0) : 0;
    const kx::ReadSplit split = AreaRead(*controller, width, GetLastDataPosition(window, tab, -1), block);
    // The count travels to QueueScreenRead through this field because SetReadBlocks keeps the wave
    // screen's total when it is called for the time line. QueueScreenRead copies it before it
    // overwrites the record.
    ScreenState(*t).reads[1].blocks = static_cast<int32_t>(std::max<int64_t>(split.blocks, 1));
    if (split.blocks > 0) SetReadBlocks(static_cast<int>(split.blocks), tab, window, 1);
    return split.size;
}

int64_t CTessaviewView::GetPrintReadSize(int window, int tab, int slot, int) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || window < 0 || window > 3) return 0;
    // The print window's width is used when there is one, else that of the wave pane.
    const CWindowEx* area =
        m_pPrintWindow ? m_pPrintWindow : m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt];
    const int width = area ? std::max(area->GetClientSize().cx, 0) : 0;
    CSlaveTable* unit = GetSlaveTable(slot);
    if (unit == nullptr) return width;
    const CTmpFileCtrlEx* controller = ScreenController(unit, 0, -1, false);
    if (controller == nullptr) return 0;
    // The print screen is not split into blocks: the samples under the width are held to the
    // recorded ones and divided by the decimation, so 5000 samples at a decimation of 10 give 500
    // records. An empty record gives 0, and nothing is positioned.
    int64_t n = controller->TimeToSampleCount(width, 1);
    n = std::min(n, GetLastDataPosition(window, tab, -1) + 1);
    return std::max<int64_t>(n, 0) / std::max<int64_t>(controller->RecordDecimation(), 1);
}

int CTessaviewView::SetReadBlocks(int blocks, int tab, int window, int timeLine) {
    // A count of 0 or less changes nothing and still reports success; 0 is returned only when the
    // window or its cursor control is missing.
    if (blocks <= 0) return 1;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    if (w < 0 || w > 3) return 0;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(w)].cursors;
    if (cursors == nullptr) return 0;
    if (timeLine != 0) {
        // The total belongs to the wave screen, so a time line read keeps it, at least 1, and only
        // sets the blocks done back to 0.
        cursors->SetProgress(std::max(cursors->GetProgressTotal(), 1), 0);
    } else {
        cursors->SetProgress(blocks, 0);
        // The FFT averages over the blocks of the record.
        CTabEx* t = GetTab(w, tab);
        if (CFftEx* engine = t ? FftEngineOf(*t) : nullptr) {
            if (stFftSetting* s = engine->GetSetting()) s->aveCount = blocks;
            engine->OpenTempFile(1);
        }
    }
    return 1;
}

// ---------------------------------------------------------------- group tabs

int CTessaviewView::ReadGroupScreen(CTabEx* tab, int window, int screen, int readMode) {
    if (tab == nullptr) return 0;
    const int current = tab->GetCurrentChannel();
    const CTabChannel* c = tab->GetChannel(current);
    if (c == nullptr || c->deviceSlot < 0 || c->deviceSlot >= 50) return 0;
    const int64_t start = screen == -1 ? -1 : tab->GetScreenPosition(screen);
    // The start's time under the current member's time base, in every member's samples.
    const CTmpFileCtrlEx* own = ScreenController(GetSlaveTable(c->deviceSlot), screen, c->groupKey, true);
    const int64_t time = own && start >= 0 ? own->SampleCountToTime(start) : 0;
    const int tabIndex = GetSelectedTabIndex(window);
    std::array<bool, 50> asked{};
    int result = 0;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        // The time line shows the current member alone. This test stands before the unit is marked
        // as asked, so an earlier channel on the same unit cannot keep the current one from being
        // read.
        if (screen == 1 && i != current) continue;
        const CTabChannel* ch = tab->GetChannel(i);
        if (ch == nullptr || ch->deviceSlot < 0 || ch->deviceSlot >= 50 ||
            asked[static_cast<size_t>(ch->deviceSlot)])
            continue;
        // One read serves all channels of a unit, so each unit is asked once, with the group key
        // of its first channel in the list.
        asked[static_cast<size_t>(ch->deviceSlot)] = true;
        CSlaveTable* unit = GetSlaveTable(ch->deviceSlot);
        if (unit == nullptr) continue;
        const CTmpFileCtrlEx* member = ScreenController(unit, screen, ch->groupKey, true);
        const int64_t n = member ? member->TimeToSampleCount(time, 0) : 0;
        const int64_t size = GetScreenReadSize(window, tabIndex, screen, ch->deviceSlot, ch->groupKey);
        if (size == 0) return 0;
        CSlaveCommand* command = ReadCommandOf(*this, ch->deviceSlot);
        if (command == nullptr) return result;
        if (screen == 3) {
            result =
                command->SeekRecordedBlock(0, static_cast<int>(size), n, 3, ch->groupKey, tab->rangeLength);
            tab->MarkAllChannels(1);
        } else {
            // readMode stands where AskBlock passes a block number. No ScreenRead is filled for a
            // group read, so it does not appear among the reads that CancelScreenReads stops.
            result = command->QueueRecordedRead(window,
                                                tabIndex,
                                                readMode,
                                                static_cast<int>(size),
                                                n,
                                                screen == 1 ? 1 : 0,
                                                ch->deviceSlot,
                                                ch->groupKey,
                                                tab->rangeLength);
        }
    }
    return result;
}

// ---------------------------------------------------------------- cursor-range reads

int CTessaviewView::RequestReplayCursorRange(int window, int tab, int flag) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    // X-Y, FFT and live tabs have no replay range to ask for and report success without queuing
    // anything.
    if (t->GetWaveKind() == kx::kWaveXy || t->GetWaveKind() == kx::kWaveFft ||
        kx::IsLiveTabType(t->GetTabType()))
        return 1;
    return QueueCursorRangeRead(window, tab, 0, flag);
}

int CTessaviewView::QueueCursorRangeRead(int window, int tab, int c, int d) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    const int type = t->GetTabType();
    // The group types are tested as a range, so this relies on the order of the tab type
    // constants: one placed between these two is treated as a group as well.
    if (type >= kx::kTabTypeLiveGroup && type <= kx::kTabTypeCombined)
        return QueueGroupCursorRangeRead(window, tab, c, d);
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    if (w < 0 || w > 3 || m_WindowRecord[static_cast<size_t>(w)].cursors == nullptr) return 0;
    const int slot = t->GetChannelDevice(-1);
    CSlaveCommand* command = ReadCommandOf(*this, slot);
    if (command == nullptr) return 0;
    const int tabIndex = tab == -1 ? GetSelectedTabIndex(w) : tab;
    // Cursors before the start of the record are read from sample 0. The two are passed on in
    // their own order, unsorted.
    const int64_t a = std::max<int64_t>(t->GetCursorA(), 0);
    const int64_t b = std::max<int64_t>(t->GetCursorB(), 0);
    command->QueueRecordedReadRange(w, tabIndex, slot, -1, a, b, c, d);
    return 1;
}

int CTessaviewView::QueueGroupCursorRangeRead(int window, int tab, int c, int d) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    const CTabChannel* current = t->GetChannel(t->GetCurrentChannel());
    if (current == nullptr || GetSlaveTable(current->deviceSlot) == nullptr) return 0;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    const int tabIndex = tab == -1 ? GetSelectedTabIndex(w) : tab;
    const int64_t a = std::max<int64_t>(t->GetCursorA(), 0);
    const int64_t b = std::max<int64_t>(t->GetCursorB(), 0);
    const CTmpFileCtrlEx* own =
        ScreenController(GetSlaveTable(current->deviceSlot), 0, current->groupKey, current->groupKey >= 0);
    const int64_t ta = own ? own->SampleCountToTime(a) : 0;
    const int64_t tb = own ? own->SampleCountToTime(b) : 0;
    std::array<bool, 50> asked{};
    for (int i = 0; i < t->GetChannelCount(); ++i) {
        const CTabChannel* ch = t->GetChannel(i);
        if (ch == nullptr || ch->deviceSlot < 0 || ch->deviceSlot >= 50 ||
            asked[static_cast<size_t>(ch->deviceSlot)])
            continue;
        asked[static_cast<size_t>(ch->deviceSlot)] = true;
        CSlaveCommand* command = ReadCommandOf(*this, ch->deviceSlot);
        // A unit without a command layer is passed over and the others are still asked, unlike
        // ReadGroupScreen, which stops there.
        if (command == nullptr) continue;
        int64_t first = a;
        int64_t second = b;
        // The current unit takes the cursor samples as they are, since a or b could shift by
        // rounding on the way to time and back. The others get the same moments in their own
        // samples, or 0 without a controller.
        if (ch->deviceSlot != current->deviceSlot) {
            const CTmpFileCtrlEx* member =
                ScreenController(GetSlaveTable(ch->deviceSlot), 0, ch->groupKey, ch->groupKey >= 0);
            first = member ? member->TimeToSampleCount(ta, 0) : 0;
            second = member ? member->TimeToSampleCount(tb, 0) : 0;
        }
        command->QueueRecordedReadRange(w, tabIndex, ch->deviceSlot, ch->groupKey, first, second, c, d);
    }
    return 1;
}

// ---------------------------------------------------------------- the units' answers

namespace {

// One block of a screen's read answered: the next is asked, or a stopped read ends (and a newer one
// starts); 1 when the read goes on.
int AdvanceRead(CTessaviewView& view, CTabEx& tab, int screen) {
    if (screen < 0 || screen > 1) return 0;
    kx::TabScreenState& state = view.ScreenState(tab);
    kx::ScreenRead& read = state.reads[static_cast<size_t>(screen)];
    // An answer that belongs to no running chain, such as one for a group read, ends here and
    // starts no further block.
    if (read.active == 0) return 0;
    read.inFlight = 0;
    if (read.cancelled != 0) {
        // The stop is lifted before the waiting read is asked below; otherwise its first block
        // would go out with the abort still set on the controller. The stopped block counts as
        // stale and not as answered, so it does not move the progress.
        ++read.stale;
        // The unit may read again: the stop was for the block that just ended.
        if (CSlaveTable* unit = view.GetSlaveTable(read.slot))
            if (auto* c = dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(screen == 1 ? 1 : 0)))
                c->SetAbortReading(false);
        read.cancelled = 0;
        if (read.restart == 0) {
            read.active = 0;
            return 0;
        }
        // The waiting read already holds its new start, size and block count, so only the chain's
        // counters go back to 0 before its first block is asked.
        read.restart = 0;
        read.next = 0;
        read.answered = 0;
        read.cancelled = 0;
        if (!AskBlock(view, tab, screen, read)) read.active = 0;
        return read.active;
    }
    ++read.answered;
    // Only the wave screen moves the cursor control, whose total is its own. The count passed is
    // the number of the block just answered, from 0, hence one less than the answers so far.
    if (screen == 0) {
        if (CCursorDrawExCtrl* cursors = view.Record(read.window).cursors)
            cursors->SetProgress(cursors->GetProgressTotal(),
                                 static_cast<int>(kx::BlockDoneCount(read.answered - 1, read.blocks)));
    }
    // With 3 blocks, next is 1 after the first ask. The first two answers ask blocks 1 and 2, and
    // at the third next is 3, so the chain ends. A refused block ends it early.
    if (read.next < read.blocks && AskBlock(view, tab, screen, read)) return 1;
    read.active = 0;
    return 0;
}

}  // namespace

intptr_t CTessaviewView::OnUserScreenReadDone(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // The window is in the upper 16 bits and the tab index in the lower ones: 0x00020003 means
    // window 2, tab 3.
    const int window = static_cast<int>((wParam >> 16) & 0xFFFF);
    const int tabIndex = static_cast<int>(wParam & 0xFFFF);
    if (CTabEx* tab = window >= 0 && window < 4 ? GetTab(window, tabIndex) : nullptr) {
        const int screen = static_cast<int>(lParam);
        if (screen == -1) {
            for (int s = 0; s < 4; ++s) tab->SetScreenRedraw(1, s);
            RequestWindowRedraw(0, window);
        } else if (screen >= 0 && screen <= 4) {
            // The chain moves on before the request is raised. The request does not raise the
            // counter, so the next pass finds no new position and draws the block that arrived
            // instead of reading the screen again.
            if (screen <= 1) AdvanceRead(*this, *tab, screen);
            tab->SetScreenRequest(screen);
        }
        tab->MarkAllChannels(1);
    }
    m_redraws.RaiseIfIdle(1);
    return 0;
}

intptr_t CTessaviewView::OnCompressedFilesTaken(uint32_t, uintptr_t wParam, intptr_t) {
    const int slot = static_cast<int>(wParam);
    CSlaveTable* unit = slot >= 0 && slot < 50 ? GetSlaveTable(slot) : nullptr;
    if (unit == nullptr) return 0;
    // The unit's thread is held while both of its controllers take the new time base, and it is
    // started again only if the pause reported success.
    const bool paused = unit->FreerunThreadPause();
    for (int which : {0, 1})
        if (kx::ITmpFileCtrl* controller = unit->GetTmpFileCtrl(which)) controller->UpdateTimeBase(0);
    if (paused) unit->FreerunThreadStart();
    // What a screen of the unit holds was read under the old time base: it is read again.
    for (int w = 0; w < 4; ++w) {
        // Only the selected tab of each window is looked at, and it is reached when any one of its
        // channels comes from this unit.
        CTabEx* tab = GetTab(w, -1);
        if (tab == nullptr || !kx::IsRequestTabType(tab->GetTabType())) continue;
        bool shows = false;
        for (int i = 0; i < tab->GetChannelCount() && !shows; ++i)
            if (const CTabChannel* c = tab->GetChannel(i)) shows = c->deviceSlot == slot;
        if (!shows) continue;
        kx::TabScreenState& state = ScreenState(*tab);
        for (int s : {0, 1}) {
            // The position did not change, so the counter must be raised by hand, or
            // RefreshScreenData would draw the old records again. Screen 3 has no counter, and its
            // request flag is enough.
            ++state.requested[static_cast<size_t>(s)];
            tab->SetScreenRequest(s);
        }
        tab->SetScreenRequest(3);
    }
    m_redraws.RaiseIfIdle(1);
    return 0;
}

intptr_t CTessaviewView::OnUserBlockReadDone(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window =
        wParam == static_cast<uintptr_t>(-1) ? GetActiveWindowIndex() : static_cast<int>(wParam);
    if (window < 0 || window > 3) return 0;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    if (cursors == nullptr) return 0;
    // A late or repeated answer never shows more blocks than the read has.
    const int total = cursors->GetProgressTotal();
    // The answer's block number is limited by the total, then AdvanceRead below sets the progress
    // again from its own count of answers if a chain is running.
    cursors->SetProgress(total, static_cast<int>(kx::BlockDoneCount(static_cast<int64_t>(lParam), total)));
    if (CTabEx* tab = GetTab(window, -1)) {
        // The average ring moves one place for each answered block, before the next block is
        // asked.
        if (CFftEx* engine = FftEngineOf(*tab)) engine->AdvanceAverageRing();
        AdvanceRead(*this, *tab, 0);
        tab->SetScreenRequest(0);
        // The list screen is only redrawn, not requested, so a finished wave block starts no
        // cursor-range read.
        tab->SetScreenRedraw(1, 2);
    }
    m_redraws.RaiseIfIdle(1);
    return 0;
}
