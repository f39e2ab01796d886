// The shortcut actions over the view: each runs what the menu entry or button of the same name runs.
#include "app/view/ports/ShortcutHostPort.h"
#include "app/view/AgingScript.h"

#include <algorithm>
#include <cmath>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FftSetting.h"
#include "menus/ControlPanel.h"
#include "menus/MenuHost.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/StretchLineEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"

namespace kx {

int CShortcutHostPort::ToggleControlPanel() {
    return m_view.ToggleControlPanel();
}
// The menu host's version returns nothing, so the 1 only says that the call was made.
int CShortcutHostPort::ResetConnectWait() {
    m_menus.ResetConnectWait();
    return 1;
}
int CShortcutHostPort::OpenLanConnectDialog() {
    return m_view.OpenLanConnectDialog();
}
int CShortcutHostPort::ShowInformation() {
    return m_view.ShowInformation();
}
int CShortcutHostPort::ReviewFile(const std::wstring& path, int option, int flag) {
    return m_view.ReviewFile(path, option, flag);
}

int CShortcutHostPort::GetActiveWindow() const {
    return m_view.GetActiveWindowIndex();
}
// Index -1 stands for the window's selected tab here and in the other GetTab calls below, so a
// null answer means that the window has none.
bool CShortcutHostPort::HasSelectedTab(int window) const {
    return m_view.GetTab(window, -1) != nullptr;
}
int CShortcutHostPort::GetTabRunMode(int window) const {
    return m_view.GetTabWaveKind(window, -1);
}
// Without a selected tab the answer is 0, so a caller that must tell this from a tab whose type is
// 0 has to ask HasSelectedTab first.
int CShortcutHostPort::GetTabKind(int window) const {
    const CTabEx* tab = m_view.GetTab(window, -1);
    return tab ? tab->GetTabType() : 0;
}
// The window argument is ignored: -1 looks up the logger of the current selection whichever window
// is named. Without such a logger the answer is -1, which keeps it apart from a run mode of 0.
int CShortcutHostPort::GetMemberRunMode(int) const {
    const CSlaveTable* table = m_view.GetSlaveTable(-1);
    return table ? table->GetSlaveRunMode() : -1;
}
void CShortcutHostPort::RequestWindowRedraw(int value, int window) {
    m_view.RequestWindowRedraw(value, window);
}
int CShortcutHostPort::SetChannelDisplay(int window, int kind) {
    return m_view.SetChannelDisplay(window, kind);
}

int CShortcutHostPort::ZoomTimeOut(int area, int window) {
    return m_view.ZoomTimeOut(area, window);
}
int CShortcutHostPort::ZoomTimeIn(int area, int window) {
    return m_view.ZoomTimeIn(area, window);
}
int CShortcutHostPort::StepStretch(int window, int mode, int step) {
    return m_menus.StepStretch(window, mode, step);
}

int CShortcutHostPort::OpenSettingMenu(int page) {
    return m_view.OpenSettingMenu(page);
}
int CShortcutHostPort::OpenDeviceData(int flags, int slot) {
    return m_view.OpenDeviceData(flags, slot);
}
int CShortcutHostPort::OpenPrintDialog(int mode) {
    return m_view.OpenPrintDialog(mode);
}
int CShortcutHostPort::OpenDataSearch() {
    return m_view.OpenDataSearch();
}

int CShortcutHostPort::CallCursor(int cursor, int area) {
    return m_view.CallCursor(cursor, area);
}
bool CShortcutHostPort::IsTextInputActive() const {
    return m_view.KeyInputText() != nullptr;
}
int CShortcutHostPort::SyncCursors(int flag) {
    return m_menus.SyncCursors(flag);
}

int CShortcutHostPort::JumpToEvent(int direction) {
    return m_view.JumpToEvent(direction);
}
int CShortcutHostPort::GetTabCount(int window) const {
    return m_view.GetTabCount(window);
}
int CShortcutHostPort::GetSelectedTabIndex(int window) const {
    return m_view.GetSelectedTabIndex(window);
}

namespace {

constexpr int kDebugPage = 2;
constexpr int kFftCursorA = 11;  // the FFT cursors' slots: "a" and "b"
constexpr int kFftCursorB = 10;

// Gives null for a null tab, for a tab without parts and for parts of another class, so the FFT
// methods below need just one test of the result.
CTabParts* PartsOf(CTabEx* tab) {
    return tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
}

}  // namespace

int CShortcutHostPort::SelectTabMember(int window, int index) {
    CTabWindowCtrlEx* bars = m_view.GetTabWindows();
    // These tests guard the GetWindow call below, whose result is used without a null check. With
    // three tabs in the window, indexes 0 to 2 pass and 3 returns 0 with nothing changed.
    if (window < 0 || window > 3 || bars == nullptr || index < 0 || index >= m_view.GetTabCount(window))
        return 0;
    // As a click on the tab's button: the bar's selection, the window's refresh, the status.
    bars->GetWindow(window)->SelectTab(index);
    m_view.RefreshInfoDisplay(index, window, 0);
    m_view.UpdateTabStatus(window);
    return 1;
}

// ---- the control panel

int CShortcutHostPort::GetPanelPageId() const {
    return CControlPanelNew::Instance().CurrentPageId();
}
bool CShortcutHostPort::IsDebugPageEnabled() const {
    return IsDebugSettingOn();
}
bool CShortcutHostPort::SelectPanelPage(int pageId) {
    CControlPanelNew& panel = CControlPanelNew::Instance();
    CPageBase& page = panel.FindPage(pageId);
    // FindPage returns a reference and so can't report a miss with null. Comparing the id catches
    // an answer that is a different page, and the panel then keeps its present page.
    if (page.GetId() != pageId) return false;
    panel.SelectPage(page);
    m_view.RequestWindowRedraw(0, -1);
    return true;
}
// Reads the same word that the recording port's SetRunningStopMark writes; any value other than 0
// counts as busy.
bool CShortcutHostPort::IsPanelBusy() const {
    return CControlPanelNew::Instance().m_bBusy.load() != 0;
}
// The button number applies to whichever page is current, so a caller aiming at a certain page
// must have SelectPanelPage succeed first. The 1 doesn't tell whether the page had such a button.
int CShortcutHostPort::ClickPanelButton(int button) {
    CControlPanelNew::Instance().CurrentPage().ClickButton(button);
    return 1;
}

// ---- the tab's stored values and screens

int CShortcutHostPort::GetStoredValue(int window, int k) const {
    const CTabEx* tab = m_view.GetTab(window, -1);
    return tab ? tab->GetStoredValue(k) : 0;
}
// Without a selected tab the value is dropped silently. With one, all its screens are marked, but
// no window redraw is requested here; RequestTabScreensRedraw does both.
void CShortcutHostPort::SetStoredValue(int window, int k, int value) {
    if (CTabEx* tab = m_view.GetTab(window, -1)) {
        tab->SetStoredValue(k, value);
        tab->SetScreenRedraw(1, -1);
    }
}
void CShortcutHostPort::RequestTabScreensRedraw(int window) {
    if (CTabEx* tab = m_view.GetTab(window, -1)) tab->SetScreenRedraw(1, -1);
    m_view.RequestWindowRedraw(1, window);
}

// ---- the wave window's time axis

double CShortcutHostPort::PositionToTime(int window) const {
    // A negative start means that there is no screen position to convert, and it is answered as
    // time 0. Axis 0 is used throughout this group, so these times can be compared with each
    // other.
    const int64_t start = m_view.GetScreenStart(0, window, -1);
    if (start < 0) return 0;
    return static_cast<double>(m_view.SampleIndexToTime(0, start, window, -1, -1));
}
double CShortcutHostPort::SampleIndexToTime(int window, int samples) const {
    return static_cast<double>(m_view.SampleIndexToTime(0, samples, window, -1, -1));
}
double CShortcutHostPort::GetScrollPosition(int window) const {
    // The furthest the screen may start: the last data position's time.
    const int64_t last = m_view.GetLastDataPosition(window, -1, -1);
    return last < 0 ? 0 : static_cast<double>(m_view.SampleIndexToTime(0, last, window, -1, -1));
}
int CShortcutHostPort::SetScrollPosition(int area, double time, int window, int tab, int follow) {
    // NaN has to be turned away before the clamp: it compares false with both limits, would come
    // through unchanged and then reach the integer cast.
    if (!std::isfinite(time)) return 0;
    // The cast to int64_t is defined only for values that fit, so the range is limited first. The
    // upper limit lies just below 2^53 (about 9.007e15), where a double still holds each whole
    // number exactly. For example, -250.0 becomes 0, 1234.9 is cut to 1234 and 1e18 becomes
    // 9.0e15.
    const double to = std::clamp(time, 0.0, 9.0e15);
    return m_view.SetScrollPosition(area, static_cast<int64_t>(to), window, tab, follow);
}
int CShortcutHostPort::SetTimeDivAll(int mode, int window) {
    const int64_t last = m_view.GetLastDataPosition(window, -1, -1);
    // A negative last position means no data to fit. A last position of 0 still goes through, as
    // the range 0 to 0.
    if (last < 0) return 0;
    return m_view.SetTimeDivAll(mode, 0, last, window);
}

// ---- spans, scroll knob, stretch lines, FFT cursors

int CShortcutHostPort::StepSpanZoom(int flag) {
    // 0 narrows the marked channels' spans, 1 widens them.
    return m_menus.StepSpan(m_view.GetActiveWindowIndex(), 3, flag == 0 ? 1 : 0);
}
// Mode 2 shifts the span, while StepSpanZoom passes mode 3 to change its width. In both the flag
// is turned round for the menu host: flag 0 is passed as direction 1, and any other flag as
// direction 0.
int CShortcutHostPort::StepSpanMove(int flag) {
    // 0 moves both span ends down, 1 up.
    return m_menus.StepSpan(m_view.GetActiveWindowIndex(), 2, flag == 0 ? 1 : 0);
}
int CShortcutHostPort::StepLinesX(int flag) {
    const WindowRecord* record = m_view.GetWindowRecord(m_view.GetActiveWindowIndex());
    // A window may have a record and yet no stretch lines, so both are tested. The 0 tells the
    // caller that no line was moved and no redraw requested.
    if (record == nullptr || record->stretchLines == nullptr) return 0;
    record->stretchLines->StepLinesX(flag);
    m_view.RequestWindowRedraw(1, m_view.GetActiveWindowIndex());
    return 1;
}
int CShortcutHostPort::StepLinesY(int flag) {
    const WindowRecord* record = m_view.GetWindowRecord(m_view.GetActiveWindowIndex());
    if (record == nullptr || record->stretchLines == nullptr) return 0;
    record->stretchLines->StepLinesY(flag);
    m_view.RequestWindowRedraw(1, m_view.GetActiveWindowIndex());
    return 1;
}
CButtonEx* CShortcutHostPort::GetWindowButtonSet(int window) const {
    // The Y-T area's own buttons hold its vertical scroll bar (button 6).
    const WindowRecord* record = m_view.GetWindowRecord(window);
    const CWindowEx* area = record ? record->panes[kPaneSlotYt] : nullptr;
    if (area == nullptr) return nullptr;
    // This lookup has a side effect in spite of its const: it marks the selected tab's screen 0
    // for redraw, so that a scroll made through the returned buttons shows. Without a Y-T area the
    // method has already returned and nothing is marked.
    if (CTabEx* tab = m_view.GetTab(window, -1)) tab->SetScreenRedraw(1, 0);
    return area->GetSystemButtons();
}
CButtonEx* CShortcutHostPort::GetViewRecordButtonSet(int window) const {
    // "Button_ChList": button 0 is the list's first switch.
    const WindowRecord* record = m_view.GetWindowRecord(window);
    return record ? record->chListButtons : nullptr;
}
// Follows tab, parts, engine and setting in turn. A gap at any step gives 0, the same answer as an
// axisX of 0.
int CShortcutHostPort::GetFftDisplayMode(int window) const {
    CTabParts* parts = PartsOf(m_view.GetTab(window, -1));
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    const stFftSetting* setting = engine ? engine->GetSetting() : nullptr;
    return setting ? setting->axisX : 0;
}
// Moves the hot cursor, taking "a" unless "b" is hot. Only the lower end is limited here: from
// point 5 a delta of -8 gives max(-3, 0) = 0, while a point past the upper end is stored as it is.
int CShortcutHostPort::MoveFftCursorPoint(int window, int delta) {
    CTabParts* parts = PartsOf(m_view.GetTab(window, -1));
    CFftCursorExCtrl* cursors = parts ? parts->GetFftCursors() : nullptr;
    if (cursors == nullptr) return 0;
    const int slot = cursors->GetHotSlot() == kFftCursorB ? kFftCursorB : kFftCursorA;
    CFftCursorEx* cursor = cursors->GetCursor(slot);
    if (cursor == nullptr) return 0;
    // The cursor's point clamps itself to the axis when it is next read.
    cursor->SetRequestedPoint(std::max(cursors->GetPoint(slot) + delta, 0));
    cursors->MarkDirty();
    return 1;
}
// Only slot 10 switches to 11; any other value switches to 10. With no hot cursor the first call
// therefore picks "b" and the second "a".
int CShortcutHostPort::ToggleFftCursorKind(int window) {
    CTabParts* parts = PartsOf(m_view.GetTab(window, -1));
    CFftCursorExCtrl* cursors = parts ? parts->GetFftCursors() : nullptr;
    if (cursors == nullptr) return 0;
    // No hot cursor yet counts as "a".
    cursors->SetHotSlot(cursors->GetHotSlot() == kFftCursorB ? kFftCursorA : kFftCursorB);
    cursors->MarkDirty();
    return 1;
}

// ---- the channel list

int CShortcutHostPort::SelectPrevChannel(int window) {
    // ListParts returns a reference, so HasListParts must be asked first, here and in the two
    // methods below.
    return m_view.HasListParts() ? m_view.ListParts().List().SelectPrevChannel(window) : 0;
}
int CShortcutHostPort::SelectNextChannel(int window) {
    return m_view.HasListParts() ? m_view.ListParts().List().SelectNextChannel(window) : 0;
}
int CShortcutHostPort::UpdateWindowList(int window) {
    if (!m_view.HasListParts()) return 0;
    m_view.ListParts().List().SetWindowListValue(1, window, 1);
    return 1;
}
int CShortcutHostPort::ChMainCopy(int window, int tab, int target, int channelFlag, int force) {
    return m_view.ChMainCopy(window, tab, target, channelFlag, force);
}

// ---- the window's cursors

std::wstring CShortcutHostPort::GetActiveCursor(int window) const {
    const WindowRecord* record = m_view.GetWindowRecord(window);
    // "A" is also the answer without a record or a cursor control, and GetCursorIndex then falls
    // back to the first cursor slot.
    return record && record->cursors ? record->cursors->GetActiveCursor() : L"A";
}
void CShortcutHostPort::SetActiveCursor(int window, const std::wstring& name) {
    const WindowRecord* record = m_view.GetWindowRecord(window);
    if (record && record->cursors) record->cursors->SetActiveCursor(name, 0);
    m_view.RequestCursorRedraw();
}
// The first argument is ignored. cursorSlots holds the view's index of cursor A at 0 and of cursor
// B at 1; -1 means that the window has no record.
int CShortcutHostPort::GetCursorIndex(int, int window) {
    const WindowRecord* record = m_view.GetWindowRecord(window);
    if (record == nullptr) return -1;
    return record->cursorSlots[GetActiveCursor(window) == L"B" ? 1 : 0];
}
int CShortcutHostPort::SyncScreenToCursor(int window) {
    return m_view.MoveScreenToActiveCursor(window);
}
int64_t CShortcutHostPort::GetCursorPosition(int cursor, int window) const {
    const WindowRecord* record = m_view.GetWindowRecord(window);
    if (record == nullptr) return 0;
    // The caller's numbers run opposite to the array: cursor 1 is A and reads cursorSlots[0],
    // while 0, like any other value, is B and reads cursorSlots[1]. SetCursorPosition must keep
    // the same mapping.
    const int64_t at = m_view.GetCursorPosition(record->cursorSlots[cursor == 1 ? 0 : 1], window);
    // A negative position is reported as 0, so the caller can't tell it from a cursor on the first
    // sample.
    return at < 0 ? 0 : at;
}
int CShortcutHostPort::SetCursorPosition(int64_t position, int cursor, int window, int follow) {
    const WindowRecord* record = m_view.GetWindowRecord(window);
    if (record == nullptr) return 0;
    const int result =
        m_view.SetCursorPosition(position, record->cursorSlots[cursor == 1 ? 0 : 1], window, follow);
    // Requested whatever the view answered, so a refused move also redraws the cursors.
    m_view.RequestCursorRedraw();
    return result;
}

// ---- the scripted operation timer

bool CShortcutHostPort::IsDebugSettingOn() const {
    const AppSettingsRecord* ini = m_view.Hub() ? m_view.Hub()->GetIniFile() : nullptr;
    // Either setting is enough, but it must be exactly 1. IsDebugPageEnabled gives this same
    // answer, so a change here also affects access to the debug page.
    return ini != nullptr && (ini->DebugMode == 1 || ini->DebugLogOn == 1);
}
bool CShortcutHostPort::IsKeyTimerRunning() const {
    return m_view.Aging().IsRunning();
}
// The 1 is returned whatever Start did; IsKeyTimerRunning tells whether the script is in fact
// running.
int CShortcutHostPort::StartKeyTimer() {
    m_view.Aging().Start();
    return 1;
}
int CShortcutHostPort::StopKeyTimer() {
    m_view.Aging().Stop();
    return 1;
}

}  // namespace kx
