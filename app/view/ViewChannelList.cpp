// The channel list, the tab status texts and the pen marks of the display windows in the running
// view: the bundle's ports over the view's windows and tabs, and each window's share of a frame
// (its list, status texts, cursor texts and pen marks after its screens are drawn).
#include <algorithm>
#include <chrono>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/MenuHostPort.h"
#include "app/view/ports/ViewPorts.h"
#include "commands/SlaveCommand.h"
#include "core/hub/DataEx.h"
#include "core/util/Clock.h"
#include "core/values/TimeText.h"
#include "menus/MenuHost.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx {

namespace {

constexpr int kRecInfoLines = 20;
constexpr int kPointerIdle = 1;     // the hub's pointer kind with nothing under the pointer
constexpr int kPointerOnLine = 7;   // over a channel line of the list
constexpr int kFeedbackFirst = 13;  // the drop feedback while channels are dragged (13 to 16)
constexpr int kFeedbackLast = 16;
// The buttons of the drop-target selector "Window_Navi" that take channels.
constexpr int kNaviCopyRight = 0;
constexpr int kNaviCopyLower = 1;
constexpr int kNaviCopyHere = 4;
constexpr int kNaviTrash = 5;

}  // namespace

CViewListParts::CViewListParts(CTessaviewView& view) : m_view(view) {
    m_list = std::make_unique<CChListEx>(this);
    m_cursorInfo = std::make_unique<CCursorInfo>(this);
    m_pen = std::make_unique<CPenEx>(this);
    m_status = std::make_unique<CStatPrint>(view.GetTabWindows(), view.GetMasterTable(), view.Hub(), this);
    m_recInfo = std::make_unique<CRecInfo>(this);
}

CViewListParts::~CViewListParts() {
    for (int w = 0; w < 4; ++w) DropCursors(w);
}

CWindowEx* CViewListParts::Pane(int window, int slot) const {
    if (!Valid(window)) return nullptr;
    const WindowRecord& record = m_view.Record(window);
    return record.created == 1 ? record.panes[static_cast<size_t>(slot)] : nullptr;
}

// ---------------------------------------------------------------- IChListHost

CTabWindowCtrlEx* CViewListParts::GetTabWindows() {
    return m_view.GetTabWindows();
}

CMasterTable* CViewListParts::GetMasterTable() {
    return m_view.GetMasterTable();
}

CDataEx* CViewListParts::GetDataHub() {
    return m_view.Hub();
}

ISurface* CViewListParts::GetListSurface(int window) {
    CWindowEx* list = Pane(window, kPaneSlotChList);
    return list ? list->GetContentSurface() : nullptr;
}

bool CViewListParts::IsListShown(int window) const {
    const CWindowEx* list = Pane(window, kPaneSlotChList);
    return list != nullptr && list->GetShowState() == 1;
}

RectI CViewListParts::GetListArea(int window) const {
    const CWindowEx* list = Pane(window, kPaneSlotChList);
    // A hidden list keeps its last place: it answers no pointer there.
    if (list == nullptr || list->GetShowState() != 1) return RectI{0, 0, 0, 0};
    const PointI at = list->GetClientOrigin();
    const SizeI size = list->GetClientSize();
    const PointI origin = list->GetLocate();
    return RectI{origin.x + at.x, origin.y + at.y, origin.x + at.x + size.cx, origin.y + at.y + size.cy};
}

int64_t CViewListParts::GetWindowColour(int window) const {
    // The list pane's own back colour; -1 (the surface's) without a pane.
    const CWindowEx* list = Pane(window, kPaneSlotChList);
    return list ? list->GetBackColour() : -1;
}

CButtonEx* CViewListParts::GetListButtons(int window) {
    return Valid(window) && m_view.Record(window).created == 1 ? m_view.Record(window).chListButtons
                                                               : nullptr;
}

std::wstring CViewListParts::GetActiveCursor(int window) const {
    const CCursorDrawExCtrl* cursors = Cursors(window);
    return cursors ? cursors->GetActiveCursor() : L"A";
}

int CViewListParts::GetTabRunMode(int window) const {
    return m_view.GetWindowRunMode(window);
}

bool CViewListParts::IsViewLocked() const {
    return m_view.IsDrawLocked();
}

void CViewListParts::RaiseViewRedraw() {
    m_view.RequestWindowRedraw(0, -1);
}

void CViewListParts::RaiseListDrawn() {
    for (int w = 0; w < 4; ++w)
        if (CWindowEx* list = Pane(w, kPaneSlotChList)) list->RaiseRedraw();
}

void CViewListParts::RefreshActiveChannelList() {
    m_list->SetWindowListValue(1, -1, 1);
}

void CViewListParts::RebuildScales(int window, bool) {
    if (!m_view.HasDrawers()) return;
    for (int w = 0; w < 4; ++w)
        if ((window == -1 || w == window) && Pane(w, kPaneSlotYt) != nullptr)
            m_view.Drawers().Scale().Init(w);
    m_view.RequestWindowRedraw(0, window);
}

void CViewListParts::RefreshControlPanel(int dragging) {
    // Dragged channels go where the selector at the pointer says: a copy or the trash.
    m_view.ShowListNavi(dragging != 0 ? 1 : 0);
    m_view.RefreshControlPanelPage();
}

void CViewListParts::RefreshTabStatus(int window) {
    m_view.UpdateTabStatus(window);
}

void CViewListParts::ShowWindowContent(int window, int runMode) {
    m_view.Ports().MenuHost().ToggleChildWindowWave(window, runMode);
}

void CViewListParts::ShowMessageBox(int textId) {
    if (m_view.Hub() && !m_view.IsDestroying()) m_view.Hub()->ShowMessage(m_view.Hub()->GetText(textId), 0);
}

bool CViewListParts::IsInTabBar(int window, PointI p) const {
    const CWindowEx* frame = Valid(window) ? m_view.Record(window).mainWindow : nullptr;
    if (frame == nullptr || frame->GetShowState() != 1) return false;
    const PointI at = frame->GetLocate();
    return p.x >= at.x && p.x < at.x + frame->GetWidth() && p.y >= at.y &&
           p.y < at.y + frame->GetMargins()[1];
}

bool CViewListParts::IsInWindow(int window, PointI p) const {
    const CWindowEx* frame = Valid(window) ? m_view.Record(window).mainWindow : nullptr;
    if (frame == nullptr || frame->GetShowState() != 1) return false;
    const PointI at = frame->GetLocate();
    return p.x >= at.x && p.x < at.x + frame->GetWidth() && p.y >= at.y && p.y < at.y + frame->GetHeight();
}

bool CViewListParts::HitTab(PointI, int& window, int& tab) const {
    window = tab = -1;
    CTabWindowCtrlEx* bars = m_view.GetTabWindows();
    for (int w = 0; w < 4 && bars != nullptr; ++w) {
        const WindowRecord& record = m_view.Record(w);
        CButtonEx* set = record.created == 1 ? record.tabButtons : nullptr;
        if (set == nullptr || record.mainWindow == nullptr || record.mainWindow->GetShowState() != 1)
            continue;
        for (int b = 0; b < std::min(set->GetCount(), bars->GetTabCount(w)); ++b) {
            const CButtonExItem* button = set->GetRecord(b);
            if (button == nullptr || button->kind != kStretchTabW || set->GetButtonState(b) != 1 ||
                set->IsMouseOver(b) != 1 || bars->GetTab(w, b) == nullptr)
                continue;
            window = w;
            tab = b;
            return true;
        }
    }
    return false;
}

int CViewListParts::HitViewButton(PointI) const {
    CButtonEx* selector = m_view.ListNaviButtons();
    if (selector == nullptr) return -1;
    for (int button : {kNaviCopyRight, kNaviCopyLower, kNaviCopyHere, kNaviTrash})
        if (button < selector->GetCount() && selector->IsMouseOver(button) == 1) return button;
    return -1;
}

void CViewListParts::OnFftChannelSwitchedOn(int window) {
    (void)window;  // the message acts on the active window, where the list was switched
    m_view.System().PostToView(WM_APP_FFT_MENU_ACTION, 1, 0);
}

void CViewListParts::CopyByButton(int code, int sourceWindow, int sourceTab) {
    // Marked channels dropped on the view's copy buttons: a new group tab of them in the active
    // window (9), or in the source window's right (11) or lower (12) neighbour.
    if (m_view.IsDestroying()) return;
    if (code == 9)
        m_view.ChMainCopy(sourceWindow, sourceTab, -1, 0, 0);
    else if (code == 11)
        m_view.ChRLCopy(sourceWindow);
    else if (code == 12)
        m_view.ChULCopy(sourceWindow);
}

void CViewListParts::EditCalcChannel(int window, int channel, int, int) {
    // The definition of the window's current channel; the dialog works on the active window.
    if (!Valid(window) || m_view.IsDestroying()) return;
    if (CTabWindowCtrlEx* bars = m_view.GetTabWindows()) bars->SetActiveWindow(window);
    RunNamedPage(m_view, L"Calculated channel", channel);
}

void CViewListParts::ListPointerStep(int window) {
    CDataEx* hub = m_view.Hub();
    if (hub == nullptr || !Valid(window) || window != m_view.GetActiveWindowIndex()) return;
    m_list->ProcessListPointer(window);
    int& mode = hub->m_nCursorMode;
    if (m_list->GetDragging() != 0) {
        // The drop feedback is the pointer kind while the channels are dragged.
        if (hub->m_bLButtonDown) mode = m_list->GetDragFeedback();
        return;
    }
    if (hub->m_bLButtonDown) return;
    if (m_list->GetPointerState() == kPointerOnLine && mode == kPointerIdle)
        mode = kPointerOnLine;
    else if (m_list->GetPointerState() != kPointerOnLine &&
             (mode == kPointerOnLine || (mode >= kFeedbackFirst && mode <= kFeedbackLast)))
        mode = kPointerIdle;
}

bool CViewListParts::DropDraggedChannels() {
    if (m_list->GetDragging() == 0) return false;
    CDataEx* hub = m_view.Hub();
    // The last place the pointer reached decides the drop.
    if (hub) hub->m_nCursorMode = m_list->GetDragFeedback();
    std::array<const CTabEx*, 4> shown{};
    for (int w = 0; w < 4; ++w) shown[static_cast<size_t>(w)] = GetTab(w, -1);
    const int done = m_list->OnDropChannels(nullptr);
    m_list->SetDragging(0);
    if (done == 0) return true;
    // A window whose shown tab went (a tab emptied into the trash) shows the one it has now, with
    // that tab's panes and tab bar.
    for (int w = 0; w < 4; ++w)
        if (GetTab(w, -1) != nullptr && GetTab(w, -1) != shown[static_cast<size_t>(w)])
            m_view.RefreshInfoDisplay(-1, w, 1);
    m_view.RequestWindowRedraw(1, -1);
    return true;
}

bool CViewListParts::ClickListButton(const CButtonEx* set, int button) {
    for (int w = 0; w < 4; ++w) {
        if (set == nullptr || GetListButtons(w) != set) continue;
        if (button == 0)
            m_list->ApplyFirstSwitch(w);
        else if (button == 1)
            m_list->ApplySecondSwitch(w);
        else if (button == 2 && GetTab(w, -1) != nullptr)
            EditCalcChannel(w, GetTab(w, -1)->GetCurrentChannel(), -1, -1);
        m_list->SetWindowListValue(1, w, 1);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- IPenHost

CWindowEx* CViewListParts::GetWaveWindow(int window) {
    CWindowEx* wave = Pane(window, kPaneSlotYt);
    return wave && wave->GetShowState() == 1 ? wave : nullptr;
}

bool CViewListParts::IsReviewDisplay(int window) {
    const CTabEx* tab = GetTab(window, -1);
    return tab != nullptr && IsRequestTabType(tab->GetTabType());
}

int CViewListParts::GetVerticalScroll(int window) {
    const CWindowEx* wave = Pane(window, kPaneSlotYt);
    return wave ? wave->GetScrollOffset().y : 0;
}

int CViewListParts::GetViewButtonState() {
    return m_view.Hub() && m_view.Hub()->m_bLButtonDown ? 1 : 0;
}

bool CViewListParts::HasVerticalScrollBar(int window) {
    const CWindowEx* wave = Pane(window, kPaneSlotYt);
    return wave != nullptr && wave->IsScrollBarYShown();
}

int CViewListParts::GetDecimalMark() const {
    return m_view.Hub() ? m_view.Hub()->GetWorkerSettings().DecimalMark : 1;
}

std::wstring CViewListParts::GetDayWord() const {
    // The day word of elapsed times (the time scale's first caption).
    return m_view.Hub() ? m_view.Hub()->GetText(317) : std::wstring();
}

void CViewListParts::GlideWaveKnob(int window, int amount) {
    if (CWindowEx* wave = Pane(window, kPaneSlotYt))
        wave->SetScrollOffsetY(wave->GetScrollOffset().y + amount);
}

// ---------------------------------------------------------------- IStatPrintHost

int64_t CViewListParts::GetLocalSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool CViewListParts::AddDebugLog(const std::wstring& line) {
    m_view.AddDebugLog(line);
    return true;
}

// ---------------------------------------------------------------- IRecInfoHost

CWindowEx* CViewListParts::GetPanelWindow(int window) {
    return Pane(window, kPaneSlotRecInfo);
}

bool CViewListParts::IsPanelShown(int window) const {
    const CWindowEx* panel = Pane(window, kPaneSlotRecInfo);
    return panel != nullptr && panel->GetShowState() == 1;
}

stFileTime CViewListParts::GetLocalTime() const {
    return FileTimeOfFields(LocalTimeNow());
}

void CViewListParts::SetUpRecInfoPanel(CWindowEx* panel) {
    if (panel == nullptr) return;
    // Three sets of twenty lines, five a column, and the panel's buttons.
    for (int set = 0; set < 3; ++set) {
        if (panel->GetTextSet(set) == nullptr && panel->AddFontTextSet(0, L"", set) < 0) continue;
        CTextEx* texts = panel->GetTextSet(set);
        texts->SetLineCount(kRecInfoLines);
        for (int line = 0; line < kRecInfoLines; ++line)
            texts->PutText(line, L"", 4 + (line / 5) * 120, 2 + (line % 5) * 15, 0, 0, 1);
        if (panel->GetButtonSet(set) == nullptr) panel->AddButtonSet(L"Button_RecInfo", set);
    }
    panel->SetCurrentSet(0);
}

}  // namespace kx

kx::CViewListParts& CTessaviewView::ListParts() {
    if (!m_listParts) {
        m_listParts.reset(new kx::CViewListParts(*this));
    }
    return *m_listParts;
}

CChListEx* CTessaviewView::ChannelList() const {
    return m_listParts ? &m_listParts->List() : nullptr;
}

CPenEx* CTessaviewView::PenMarks() const {
    return m_listParts ? &m_listParts->Pen() : nullptr;
}

CCursorInfo* CTessaviewView::CursorTexts() const {
    return m_listParts ? &m_listParts->CursorInfo() : nullptr;
}

CRecInfo* CTessaviewView::RecordInfo() const {
    return m_listParts ? &m_listParts->RecInfo() : nullptr;
}

CStatPrint* CTessaviewView::StatusTexts() const {
    return m_listParts ? &m_listParts->Status() : nullptr;
}

void CTessaviewView::DestroyListParts() {
    m_listParts.reset();
}

int CTessaviewView::RefreshListCursorRange(int window, int tab) {
    CTabEx* shown = window >= 0 && window < 4 ? GetTab(window, tab) : nullptr;
    if (shown == nullptr || shown->GetWaveKind() == kx::kWaveFft || !m_listParts) return 1;
    // Live tabs: the list takes the newest record itself at each draw.
    if (kx::IsLiveTabType(shown->GetTabType())) return 1;
    kx::CViewListParts::CursorRead& last = m_listParts->LastCursorRead(window);
    const bool moved = last.tab != shown || last.a != shown->GetCursorA() || last.b != shown->GetCursorB();
    if (!moved && shown->rangeRequest == 0) return 1;
    if (QueueCursorRangeRead(window, tab, 1, 0) == 0) return 0;
    last = {shown, shown->GetCursorA(), shown->GetCursorB()};
    shown->rangeRequest = 0;
    return 1;
}

void CTessaviewView::DrawWindowPanels(int window, int drawMode, bool screenDrawn) {
    if (!m_listParts || window < 0 || window > 3) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CTabEx* tab = GetTab(window, -1);
    if (record.created != 1 || tab == nullptr) return;
    kx::CViewListParts& parts = *m_listParts;
    // The status texts of the tab on the window's tab bar.
    const int type = tab->GetTabType();
    if (type == 7 || type == 10)
        parts.Status().SetStatPrintGroup(window, record.tabButtons, *tab);
    else
        parts.Status().SetStatPrintNormal(window, record.tabButtons, *tab);
    // The channel list: live tabs with every drawn screen (only changed entries are drawn again),
    // recorded ones when their list screen asks for it (2: the values only).
    // A logger's status word changed: the active tab's list (and so its alarm pane) again, but for
    // tabs of recorded data, whose alarms are those at their cursors.
    const bool recorded = type == 5 || type == 6 || type == 9 || type == 10;
    if (window == GetActiveWindowIndex() && m_redraws.TakeAlarmRefresh() && !recorded)
        tab->SetScreenRedraw(1, 2);
    const int listRedraw = tab->GetScreenRedraw(2);
    if (kx::IsLiveTabType(type)) {
        if (screenDrawn || listRedraw != 0 || parts.List().GetWindowListValue(window) != 0) {
            parts.List().DrawList(window, 1, drawMode == 2 ? 1 : 0);
            parts.List().SetWindowListValue(0, window, 1);
            tab->SetScreenRedraw(0, 2);
        }
    } else {
        // A recorded tab's values at its cursors, read again when they moved (the read's end asks
        // the list to draw again).
        RefreshListCursorRange(window, -1);
        if (listRedraw != 0 || parts.List().GetWindowListValue(window) != 0) {
            parts.List().DrawList(window, 1, listRedraw == 2 ? 0 : 1);
            parts.List().SetWindowListValue(0, window, 1);
            tab->SetScreenRedraw(0, 2);
        }
    }
    // The list under the pointer (the active window's): selection, the drag of channels.
    parts.ListPointerStep(window);
    parts.RecInfo().Refresh(window);
    Ports().RefreshDualSamplingStrip(window);
    if (GetWindowRunMode(window) == kx::kWaveYt) {
        parts.Pen().Draw(window);
        parts.CursorInfo().Draw(window);
    }
    DrawInfoPanes(window);
}
