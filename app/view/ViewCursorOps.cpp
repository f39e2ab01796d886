// The view's cursor positions and moves, the scrolling of a window's axes and the screen starts the
// reads of its recorded screens follow. Positions are 64-bit sample indexes of the tab's data, axis
// positions count points of the axis at its time division. Missing objects give -1 for positions
// and 0 for actions; under the display lock nothing moves.
#include <algorithm>
#include <cstdlib>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewTimeBaseRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/values/IntervalMath.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"

namespace {

// As this is an index, code that uses it first checks that the button count is above 9.
constexpr int kCursorScrollKnob = 9;  // the horizontal scroll bar of a window's system buttons

bool IsDataKind(int kind) {
    return kind == 5 || kind == 6 || kind == 9 || kind == 10;
}

}  // namespace

// Answers only for a tab whose logger has a window, settings and one of the data kinds above;
// otherwise -1, which SetScrollPosition takes as "no start known". The screen number may be 0 to
// 4.
int64_t CTessaviewView::GetScreenStart(int screen, int window, int tab) const {
    const CTabEx* t = GetTab(window, tab);
    if (t == nullptr || screen < 0 || screen > 4) return -1;
    const int slot = t->GetChannelDevice(-1);
    CMasterTable* table = GetMasterTable();
    if (slot < 0 || slot >= 50 || table == nullptr || GetSlaveTable(slot) == nullptr ||
        GetSettingParamOfSlot(slot) == nullptr || !IsDataKind(table->GetSlot(slot).IF))
        return -1;
    return t->GetScreenPosition(screen);
}

int64_t CTessaviewView::GetCursorPosition(int slot, int window) const {
    // Window -1 stands for the active window. The range test comes after it is replaced, so a view
    // without an active window is caught as well.
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3 || slot < 0 || slot >= kx::kCursorSlots) return -1;
    const CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    CCursorDrawEx* cursor = cursors ? cursors->GetCursor(slot) : nullptr;
    return cursor ? cursor->GetDataPosition() : -1;
}

int64_t CTessaviewView::CursorToTime(int axis, int slot, int window) const {
    const int64_t position = GetCursorPosition(slot, window);
    // The missing position is passed on as -1 instead of being converted, since a conversion could
    // turn it into a time that looks real.
    return position == -1 ? -1 : SampleIndexToTime(axis, position, window, -1, -1);
}

int64_t CTessaviewView::GetWaveCursorA(int window) const {
    // GetWindowRecord is not const, hence the cast; the record is only read here. In cursorSlots,
    // place 0 belongs to cursor A, place 1 to cursor B and places 5 to 9 to the time line.
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    return r ? GetCursorPosition(r->cursorSlots[0], window) : -1;
}

int64_t CTessaviewView::GetWaveCursorB(int window) const {
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    return r ? GetCursorPosition(r->cursorSlots[1], window) : -1;
}

// The start is the time of cursor A and the end that of cursor B. They are not sorted: with B to
// the left of A the start lies after the end.
int64_t CTessaviewView::GetWindowStartTime(int window) const {
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    return r ? CursorToTime(0, r->cursorSlots[0], window) : -1;
}

int64_t CTessaviewView::GetWindowEndTime(int window) const {
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    return r ? CursorToTime(0, r->cursorSlots[1], window) : -1;
}

int CTessaviewView::GetTimeLineCursorSlot(int index, int window) const {
    if (index < 0 || index > 4) return -1;
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    // Index 0..4 maps to places 5..9, so index 3 reads place 8. The result is a cursor slot to be
    // passed to GetCursorPosition, not a position.
    return r ? r->cursorSlots[static_cast<size_t>(5 + index)] : -1;
}

int64_t CTessaviewView::GetCursorAbsoluteTime(int window, const std::wstring& name) const {
    const WindowRecord* r = const_cast<CTessaviewView*>(this)->GetWindowRecord(window);
    const CTabEx* tab = GetTab(window, -1);
    if (r == nullptr || tab == nullptr) return -1;
    std::wstring which = name;
    // An empty name means the active cursor, or A if the window has no cursor control. Names other
    // than A and B are refused.
    if (which.empty()) which = r->cursors ? r->cursors->GetActiveCursor() : L"A";
    if (which != L"A" && which != L"B") return -1;
    const int64_t position = which == L"A" ? GetWaveCursorA(window) : GetWaveCursorB(window);
    const CSettingParam* settings = GetSettingParamOfSlot(tab->GetChannelDevice(-1));
    if (position < 0 || settings == nullptr || settings->GetRecord() == nullptr) return -1;
    // The same time the cursor information texts show: from the logger's start at its trigger.
    return IntervalSpan(kx::EffectiveSamplingIndex(*settings),
                        position,
                        settings->GetRecord()->triggerPosition,
                        settings->GetStartTimeEx(0, 1));
}

// ---------------------------------------------------------------- cursor moves

int CTessaviewView::SetCursorPosition(int64_t position, int slot, int window, int follow) {
    // Returns 1 when the request was accepted, even if the cursor already stood there, and 0 when
    // it was refused. -1 is no position and is turned down.
    if (position == -1 || m_bDrawLock != 0) return 0;
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return 0;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    CCursorDrawEx* cursor = cursors ? cursors->GetCursor(slot) : nullptr;
    CTabEx* tab = GetTab(window, -1);
    if (cursor == nullptr || tab == nullptr) return 0;
    // Only a real change moves the cursor, but the step below runs either way. SetScrollPosition
    // relies on this: it sets the "V" cursor to the place it already has, just to bring the wave
    // window along.
    if (cursor->GetDataPosition() != position) cursor->MoveToPosition(position, 1);
    // The "V" band of the time line drags the wave window's shown range along.
    if (follow == 1 && cursor->GetKind() == kx::kCursorLineV)
        ShowFromSample(0, position, window, GetSelectedTabIndex(window), 0);
    return 1;
}

int64_t CTessaviewView::MoveWaveCursorA(int64_t position, int window) {
    const WindowRecord* r = GetWindowRecord(window);
    if (r == nullptr) return 0;
    // -1 asks for the cursor's present position, so the call then repeats the placing. The result
    // is not a position: 1 or 0 from SetCursorPosition, or -1 if the cursor has none.
    if (position == -1) position = GetWaveCursorA(window);
    if (position == -1) return -1;
    return SetCursorPosition(position, r->cursorSlots[0], window, 1);
}

int64_t CTessaviewView::MoveWaveCursorB(int64_t position, int window) {
    const WindowRecord* r = GetWindowRecord(window);
    if (r == nullptr) return 0;
    // The same rule as for cursor A, with the slot of cursor B.
    if (position == -1) position = GetWaveCursorB(window);
    if (position == -1) return -1;
    return SetCursorPosition(position, r->cursorSlots[1], window, 1);
}

bool CTessaviewView::SetCursorToElapsedTime(int keepAtEnd, int64_t span, int window,
                                            const std::wstring& name) {
    CTabEx* tab = GetTab(window, -1);
    const WindowRecord* r = GetWindowRecord(window);
    if (tab == nullptr || r == nullptr) return false;
    std::wstring which = name;
    if (which.empty()) which = r->cursors ? r->cursors->GetActiveCursor() : L"A";
    const CSettingParam* settings = GetSettingParamOfSlot(tab->GetChannelDevice(-1));
    if (settings != nullptr && settings->GetRecord() != nullptr) {
        // The elapsed span is turned into a sample index with the logger's effective sampling
        // interval and its trigger position, rounding up.
        const int64_t target = static_cast<int64_t>(IntervalCeilCount(
            kx::EffectiveSamplingIndex(*settings), span, settings->GetRecord()->triggerPosition));
        const int current = tab->GetCurrentChannel();
        const int64_t count =
            current >= 0 && current < kx::kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
        const int64_t at = which == L"A" ? GetWaveCursorA(window) : GetWaveCursorB(window);
        // With keepAtEnd 1, a cursor standing exactly at the current channel's data count is left
        // there. With 5000 samples a cursor at 5000 stays, while one at 4999 moves to the target.
        const bool stay = keepAtEnd == 1 && at == count;
        if (!stay) {
            if (which == L"A") MoveWaveCursorA(target, window);
            if (which == L"B") MoveWaveCursorB(target, window);
        }
    }
    // The scroll is asked for even when the cursor stayed or the logger has no settings, and the
    // result is true in those cases too.
    ScrollToCursor(which == L"A" ? 1 : 0, window);
    return true;
}

int CTessaviewView::ScrollToCursor(int isA, int window) {
    CTabEx* tab = GetTab(window, -1);
    const WindowRecord* r = GetWindowRecord(window);
    // Scrolling to a cursor is done only for the Y-t waveform of a tab whose logger has a window.
    if (tab == nullptr || r == nullptr || r->cursors == nullptr || tab->GetWaveKind() != kx::kWaveYt ||
        GetSlaveTable(tab->GetChannelDevice(-1)) == nullptr)
        return 0;
    return tab->ScrollToCursor(isA == 1 ? 1 : 0);
}

int CTessaviewView::MoveScreenToActiveCursor(int window) {
    if (m_bDrawLock != 0) return 0;
    CTabEx* tab = GetTab(window, -1);
    const WindowRecord* r = GetWindowRecord(window);
    if (tab == nullptr || r == nullptr || r->cursors == nullptr) return 0;
    const bool a = r->cursors->GetActiveCursor() == L"A";
    // The start is written before the request is raised, so that a read of screen 2 begins at the
    // cursor.
    tab->Screen(2).start = a ? tab->GetCursorA() : tab->GetCursorB();
    tab->SetScreenRequest(2);
    return 1;
}

void CTessaviewView::RequestCursorRedraw() {
    const CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return;
    // More than one window's cursor control may hold this tab, so each of them places its cursors
    // again.
    for (WindowRecord& r : m_WindowRecord)
        if (r.cursors != nullptr && r.cursors->GetTab() == tab) r.cursors->PlaceCursors();
    // A window index outside 0..3 is replaced by -1 in the redraw request.
    RequestWindowRedraw(0, tab->windowIndex >= 0 && tab->windowIndex < 4 ? tab->windowIndex : -1);
}

void CTessaviewView::SetActiveCursorLink(int mode) {
    if (CTabEx* tab = GetTab(-1, -1)) tab->cursorLinkMode = mode;
}

// ---------------------------------------------------------------- scrolling and screen starts

int CTessaviewView::SetScrollPosition(int axis, int64_t time, int window, int tab, int follow) {
    if (m_bDrawLock != 0) return 0;
    // Time -1 means "stay where the screen starts": the time is worked out from the stored screen
    // start. If there is none it stays -1, and the steps below that store a time are skipped.
    if (time == -1) {
        const int64_t start = GetScreenStart(axis == 1 ? 1 : 0, window, tab);
        time = start == -1 ? -1 : SampleIndexToTime(axis, start, window, tab, -1);
    }
    const int r = ShowFromSample(axis, TimeToSampleIndex(axis, time, window, tab, -1), window, tab, follow);
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    CTabEx* t = GetTab(window, tab);
    // Axis 1 belongs to the time line window, any other value to the wave window. Without a tab or
    // a drawing window the function ends with the result of ShowFromSample.
    CWindowEx* object = w >= 0 && w < 4 ? (axis == 1 ? GetTimeLineWindow(w) : GetWaveDrawer(w)) : nullptr;
    if (t == nullptr || object == nullptr) return r;
    if (CButtonEx* bar = object->GetSystemButtons(); bar && bar->GetCount() > kCursorScrollKnob && time != -1)
        bar->SetScrollValue(kCursorScrollKnob, time);
    if (time != -1) ScreenState(*t).axisStart[static_cast<size_t>(axis == 1 ? 1 : 0)] = time;
    // Time-line cursor 3 is set to its own position with follow 1. If it is the "V" band, this
    // moves the shown range of the wave window to match.
    const int v = GetTimeLineCursorSlot(3, w);
    if (v >= 0) SetCursorPosition(GetCursorPosition(v, w), v, w, 1);
    // Comes last and turns down a negative time itself, so an unknown time asks for no read.
    SetScreenStartFromAxis(time, axis == 1 ? 1 : 0, w, tab);
    return 1;
}

// Returns 0 whether or not it scrolled, so the result says nothing about success.
int CTessaviewView::ApplyScrollKnob(int axis, double knob) {
    if (m_bDrawLock != 0) return 0;
    const int w = GetActiveWindowIndex();
    CWindowEx* object = axis == 1 ? GetTimeLineWindow(w) : GetWaveDrawer(w);
    CButtonEx* bar = object ? object->GetSystemButtons() : nullptr;
    if (bar == nullptr) return 0;
    if (knob == -1.0) knob = bar->GetScrollKnobPos(kCursorScrollKnob);
    // The knob is set to a whole step, with the fraction cut off: 12.7 becomes 12.
    bar->PlaceScrollKnob(kCursorScrollKnob, static_cast<double>(static_cast<int64_t>(knob)), 1);
    bar->LayoutButton(kCursorScrollKnob);
    const CButtonExItem* record =
        bar->GetCount() > kCursorScrollKnob ? bar->GetRecord(kCursorScrollKnob) : nullptr;
    // The time is read from the button's record after the knob was placed and laid out, so it
    // belongs to the rounded position and not to the one passed in.
    SetScrollPosition(axis, record ? record->value : 0, -1, -1, 1);
    return 0;
}

// Makes the recorded screen 0 or 1 follow its axis. It returns 1 only if a new read was requested.
int CTessaviewView::SetScreenStartFromAxis(int64_t time, int screen, int window, int tab) {
    if (m_bDrawLock != 0 || (screen != 0 && screen != 1) || time < 0) return 0;
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || !kx::IsRequestTabType(t->GetTabType())) return 0;
    const int64_t position = TimeToSampleIndex(screen, time, window, tab, -1);
    // An unchanged start asks for nothing, so repeated scroll calls at the same place do not pile
    // up reads.
    if (position < 0 || position == t->GetScreenPosition(screen)) return 0;
    t->SetScreenPosition(position, screen);
    t->SetScreenRequest(screen);
    ++ScreenState(*t).requested[static_cast<size_t>(screen)];
    // Screen 3 shares the start of screen 0 and is only redrawn; it gets no read request of its
    // own.
    if (screen == 0) {
        t->SetScreenPosition(position, 3);
        t->SetScreenRedraw(1, 3);
    }
    return 1;
}

// ---------------------------------------------------------------- time division over the cursors

int CTessaviewView::SetTimeDivBetweenCursors(int window) {
    const int64_t a = GetWaveCursorA(window);
    const int64_t b = GetWaveCursorB(window);
    // Both cursors must have a position. They are passed on as A and B, without being put in
    // order.
    if (a < 0 || b < 0) return 0;
    return SetTimeDivAll(0, a, b, window);
}

int CTessaviewView::SetTimeDivMax(int window) {
    ChangeTimeDiv(0, kx::kTimeDivMaxCode, 0, window, -1);
    ChangeTimeDiv(1, kx::kTimeDivMaxCode, 0, window, -1);
    return 1;
}

// ---------------------------------------------------------------- values

int32_t CTessaviewView::ParseChannelValueText(const std::wstring& text, int window, int tab,
                                              int channel) const {
    const CTabEx* t = GetTab(window, tab);
    // Channel -1 means the tab's current channel. A missing tab or channel leaves settings null,
    // so the single test below also covers the use of c after it.
    const CTabChannel* c = t ? t->GetChannel(channel == -1 ? t->GetCurrentChannel() : channel) : nullptr;
    const CSettingParam* settings = c ? GetSettingParamOfSlot(c->deviceSlot) : nullptr;
    if (settings == nullptr || c->channelNumber < 0) return -1;
    return ValueTextToRawForChannel(settings, c->channelNumber, text);
}

int CTessaviewView::SetScaleValue(int window, int channel, int allChannels, int32_t valueA, int32_t valueB) {
    CTabEx* tab = GetTab(window, -1);
    // The result is 1 on each path, also when nothing was set, so it cannot be used to detect a
    // missing tab.
    if (tab == nullptr || !HasDrawers()) return 1;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    CTabChannel* current = tab->GetChannel(channel == -1 ? tab->GetCurrentChannel() : channel);
    if (current == nullptr) return 1;
    current->SetValueA(valueA);
    current->SetValueB(valueB);
    // The same scale kind on the tab's other channels: all of them, or the marked ones.
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* c = tab->GetChannel(i);
        // Channels with another dataOrderKind are left alone even when allChannels is 1, because
        // the two values are meant for the current channel's kind of scale.
        if (c == nullptr || c == current || c->dataOrderKind != current->dataOrderKind) continue;
        if (allChannels != 1 && c->marked == 0) continue;
        c->SetValueA(valueA);
        c->SetValueB(valueB);
    }
    tab->SetScreenRedraw(1, 0);
    Drawers().Scale().RequestRedraw(w, 1);
    // The scales of all four windows are rebuilt, while the redraw is requested for window w
    // alone.
    for (int i = 0; i < 4; ++i) Drawers().Scale().RequestRebuild(i, 1);
    RequestWindowRedraw(0, w);
    return 1;
}
