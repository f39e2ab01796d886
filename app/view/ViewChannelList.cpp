// The channel list, the tab status texts and the pen marks of the display windows in the running
// view: the bundle's ports over the view's windows and tabs, and each window's share of a frame
// (its list, status texts, cursor texts and pen marks after its screens are drawn).
#include <chrono>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/ViewPorts.h"
#include "core/hub/DataEx.h"
#include "core/util/Clock.h"
#include "core/values/TimeText.h"
#include "menus/MenuHost.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx {

namespace {

constexpr int kRecInfoLines = 20;

}  // namespace

CViewListParts::CViewListParts(CTessaviewView& view) : m_view(view) {
    m_list = std::make_unique<CChListEx>(this);
    m_cursorInfo = std::make_unique<CCursorInfo>(this);
    m_pen = std::make_unique<CPenEx>(this);
    m_status =
        std::make_unique<CStatPrint>(view.GetTabWindows(), view.GetMasterTable(), view.m_pDataEx, this);
    m_recInfo = std::make_unique<CRecInfo>(this);
}

CViewListParts::~CViewListParts() {
    for (int w = 0; w < 4; ++w) DropCursors(w);
}

CWindowEx* CViewListParts::Pane(int window, int slot) const {
    if (!Valid(window)) return nullptr;
    const WindowRecord& record = m_view.m_WindowRecord[static_cast<size_t>(window)];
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
    return m_view.m_pDataEx;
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
    if (list == nullptr) return RectI{0, 0, 0, 0};
    const PointI at = list->GetClientOrigin();
    const SizeI size = list->GetClientSize();
    const PointI origin = list->GetLocate();
    return RectI{origin.x + at.x, origin.y + at.y, origin.x + at.x + size.cx, origin.y + at.y + size.cy};
}

CButtonEx* CViewListParts::GetListButtons(int window) {
    return Valid(window) && m_view.m_WindowRecord[static_cast<size_t>(window)].created == 1
               ? m_view.m_WindowRecord[static_cast<size_t>(window)].chListButtons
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
    return m_view.m_bDrawLock != 0;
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

void CViewListParts::RefreshControlPanel(int) {
    m_view.RefreshControlPanelPage();
}

void CViewListParts::RefreshTabStatus(int window) {
    m_view.Parts().UpdateTabStatus(m_view, window);
}

void CViewListParts::ShowWindowContent(int window, int runMode) {
    m_view.Ports().MenuHost().ToggleChildWindowWave(window, runMode);
}

void CViewListParts::ShowMessageBox(int textId) {
    if (m_view.m_pDataEx && !m_view.m_bDestroying)
        m_view.m_pDataEx->ShowMessage(m_view.m_pDataEx->GetText(textId), 0);
}

bool CViewListParts::IsInTabBar(int window, PointI p) const {
    const CWindowEx* frame =
        Valid(window) ? m_view.m_WindowRecord[static_cast<size_t>(window)].mainWindow : nullptr;
    if (frame == nullptr || frame->GetShowState() != 1) return false;
    const PointI at = frame->GetLocate();
    return p.x >= at.x && p.x < at.x + frame->GetWidth() && p.y >= at.y &&
           p.y < at.y + frame->GetMargins()[1];
}

bool CViewListParts::IsInWindow(int window, PointI p) const {
    const CWindowEx* frame =
        Valid(window) ? m_view.m_WindowRecord[static_cast<size_t>(window)].mainWindow : nullptr;
    if (frame == nullptr || frame->GetShowState() != 1) return false;
    const PointI at = frame->GetLocate();
    return p.x >= at.x && p.x < at.x + frame->GetWidth() && p.y >= at.y && p.y < at.y + frame->GetHeight();
}

void CViewListParts::CopyByButton(int code, int sourceWindow, int sourceTab) {
    m_view.Parts().DropChannels(m_view, code, sourceWindow, sourceTab, -1, -1);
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
    return m_view.m_pDataEx && m_view.m_pDataEx->m_bLButtonDown ? 1 : 0;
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

void CTessaviewView::ListPartsDeleter::operator()(kx::CViewListParts* p) const {
    delete p;
}

kx::CViewListParts& CTessaviewView::ListParts() {
    if (!m_listParts) {
        m_listParts.reset(new kx::CViewListParts(*this));
        // The menus' and ports' seams reach them through these.
        m_pChList = &m_listParts->List();
        m_pCursorInfo = &m_listParts->CursorInfo();
        m_pPen = &m_listParts->Pen();
        m_pStatPrint = &m_listParts->Status();
        m_pRecInfo = &m_listParts->RecInfo();
    }
    return *m_listParts;
}

void CTessaviewView::DestroyListParts() {
    m_pChList = nullptr;
    m_pCursorInfo = nullptr;
    m_pPen = nullptr;
    m_pStatPrint = nullptr;
    m_pRecInfo = nullptr;
    m_listParts.reset();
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
    const int listRedraw = tab->GetScreenRedraw(2);
    if (kx::IsLiveTabType(type)) {
        if (screenDrawn || listRedraw != 0 || parts.List().GetWindowListValue(window) != 0) {
            parts.List().DrawList(window, 1, drawMode == 2 ? 1 : 0);
            parts.List().SetWindowListValue(0, window, 1);
            tab->SetScreenRedraw(0, 2);
        }
    } else if (listRedraw != 0 || parts.List().GetWindowListValue(window) != 0) {
        parts.List().DrawList(window, 1, listRedraw == 2 ? 0 : 1);
        parts.List().SetWindowListValue(0, window, 1);
        tab->SetScreenRedraw(0, 2);
    }
    parts.RecInfo().Refresh(window);
    if (GetWindowRunMode(window) == kx::kWaveYt) {
        parts.Pen().Draw(window);
        parts.CursorInfo().Draw(window);
    }
}
