// The control panel: pages, buttons, their display tables and actions.
#include "menus/ControlPanel.h"

#include "menus/AbsContext.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx {

// clang-format off
const PanelStateTable ShownStateTable{{
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};
// Same layout as the shown table with 3 in place of 1. Column 0 stays 2, so a button that uses
// this table still disappears in panel state 0 instead of turning inert.
const PanelStateTable InertStateTable{{
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}};
// Wave type 1 leaves the start button usable in states 2 to 8, 12 and 13; types 2 and 3 only in
// states 2 to 6. So run mode 7 gives 1 for wave type 1 but 3 for wave type 2.
const PanelStateTable StartStateTable{{
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {2, 3, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 1, 1},
    {2, 3, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3},
    {2, 3, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3}}};
const PanelStateTable SettingStateTable{{
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {2, 3, 1, 3, 3, 3, 3, 1, 1, 1, 3, 3, 1, 3},
    {2, 3, 1, 3, 3, 3, 3, 1, 1, 1, 3, 1, 1, 3},
    {2, 3, 1, 3, 3, 3, 3, 1, 1, 1, 3, 1, 1, 3}}};
// The rows narrow with the wave type: type 1 is usable in states 2 to 7, type 2 in 2, 3, 4 and 11,
// and type 3 in none, where the button is inert at best.
const PanelStateTable ActionStateTable{{
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    {2, 3, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3},
    {2, 3, 1, 1, 1, 3, 3, 3, 3, 3, 3, 1, 3, 3},
    {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}};
// clang-format on

namespace {

IMenuHost* PanelHost() {
    return GetMenuEnvironment().host;
}
MenuFacts PanelFacts() {
    IMenuHost* host = PanelHost();
    return host ? host->GetMenuFacts() : MenuFacts{};
}
// Clamps both indices before the lookup. A wave type outside 1 to 3 is read as 1, so row 0 is not
// reached; a state outside 0 to 13 becomes 0, the hidden column. Example: wave type 0 in state 2
// reads row 1, column 2.
int StateOf(const PanelStateTable& table) {
    int kind = PanelFacts().waveType;
    if (kind < 1 || kind > 3) kind = 1;
    int state = GetPanelState();
    if (state < 0 || state > 13) state = 0;
    return table[static_cast<size_t>(kind)][static_cast<size_t>(state)];
}

// The buttons of each page, in creation order.
template <class T>
std::unique_ptr<CButtonBase> MakeButton(int id) {
    // Wraps each constructor in a plain function with one common signature, so the constant tables
    // below can hold a pointer to it.
    return std::make_unique<T>(id);
}
struct PanelButtonRow {
    std::unique_ptr<CButtonBase> (*make)(int id);
    int id;
};
// clang-format off
const PanelButtonRow kConnectButtons[] = {
    {MakeButton<CButtonScreenChange>, 1}, {MakeButton<CButtonSearch>, 2}, {MakeButton<CButtonLan>, 3},
    {MakeButton<CButtonConnectSetting>, 4}, {MakeButton<CButtonWsFile>, 5}, {MakeButton<CButtonConnectOption>, 6},
    {MakeButton<CButtonStart>, 7}};
// The ids are more than positions: several GetDisplayState methods compare m_id with a fixed
// number (setting 2, file 3, convert 4, action 5, option 6) and answer inert on a mismatch.
// Renumbering a row means changing that number too.
const PanelButtonRow kMainButtons[] = {
    {MakeButton<CButtonScreenChangeMain>, 1}, {MakeButton<CButtonSetting>, 2}, {MakeButton<CButtonFile>, 3},
    {MakeButton<CButtonConvert>, 4}, {MakeButton<CButtonAction>, 5}, {MakeButton<CButtonOption>, 6},
    {MakeButton<CButtonStart>, 7}};
// Ids need not be consecutive. RefreshImages and CButtonStart compare the id with the set's count
// before they touch a record.
const PanelButtonRow kDebugButtons[] = {
    {MakeButton<CButtonBack>, 0}, {MakeButton<CButtonStopDraw>, 1}, {MakeButton<CButtonYellowGrid>, 2},
    {MakeButton<CButtonDebugMonitor>, 3}, {MakeButton<CButtonDebugCommand>, 4}, {MakeButton<CButtonStart>, 22}};
const PanelButtonRow kRemoteButtons[] = {
    {MakeButton<CButtonScreenChangeMain>, 1}, {MakeButton<CButtonRemoteUnlock>, 2}, {MakeButton<CButtonStart>, 3}};
// clang-format on

template <size_t N>
void AddButtons(std::vector<std::unique_ptr<CButtonBase>>& list, const PanelButtonRow (&rows)[N]) {
    // Appends without clearing, so BuildButtons must run once per page; CreatePages does that on
    // freshly made pages.
    for (const PanelButtonRow& row : rows) list.push_back(row.make(row.id));
}

}  // namespace
}  // namespace kx

int GetPanelState() {
    const kx::MenuFacts f = kx::PanelFacts();
    // Group tabs take the columns after the run modes: tab type 7 gives state 10 and type 10 gives
    // 13. This test comes first, so the run mode is ignored on such a tab.
    if (f.tabType >= 7 && f.tabType <= 10) return f.tabType + 3;
    return f.runMode < 0 ? 1 : f.runMode;
}

// ================================================================ pages

void CPageBase::Select() {
    CWindowEx* window = CControlPanelNew::Instance().GetWindow();
    if (window == nullptr || m_id < 0 || m_id > 19) return;
    // The page id doubles as the button set slot. That holds because CreateWindow adds the sets in
    // page order with indices 0 to 3, the same numbers CreatePages uses as ids. An unchanged slot
    // causes no redraw.
    if (window->GetCurrentSetSlot() != m_id) {
        window->SetCurrentSet(m_id);
        window->RaiseRedraw();
    }
}

CButtonBase& CPageBase::FindButton(int id) {
    for (auto& button : m_buttons)
        if (button->GetId() == id) return *button;
    // An unknown id yields the null button, whose Action is empty and whose display state is 2, so
    // callers need no null test.
    return m_nullButton;
}

void CPageBase::ClickButton(int id) {
    if (CControlPanelNew::Instance().m_bBusy == 1) return;
    FindButton(id).Action();
}

void CPageBase::RefreshImages() {
    for (auto& button : m_buttons) {
        const int s = button->GetDisplayState();
        // The button id is also the record index in the set. The set is null when the window could
        // not be made, and an id beyond the count has no record; both cases skip the image but
        // still reach Refresh below.
        if (m_set != nullptr && button->GetId() >= 0 && button->GetId() < m_set->GetCount()) {
            CButtonExItem* record = m_set->GetRecord(button->GetId());
            // Only a changed state marks the record dirty and asks for a redraw, so repeated calls
            // with the same facts cost no painting here.
            if (record != nullptr && record->state != s) {
                record->state = s;
                record->dirty = 1;
                if (CWindowEx* window = m_set->GetWindow()) window->RaiseRedraw();
            }
        }
        button->Refresh();
    }
}

void CPageConnect::BuildButtons() {
    kx::AddButtons(m_buttons, kx::kConnectButtons);
}
void CPageMain::BuildButtons() {
    kx::AddButtons(m_buttons, kx::kMainButtons);
}
void CPageDebug::BuildButtons() {
    kx::AddButtons(m_buttons, kx::kDebugButtons);
}
void CPageRemote::BuildButtons() {
    kx::AddButtons(m_buttons, kx::kRemoteButtons);
}

// ================================================================ the panel

CControlPanelNew::CControlPanelNew() = default;
CControlPanelNew::~CControlPanelNew() = default;

CControlPanelNew& CControlPanelNew::Instance() {
    static CControlPanelNew panel;
    return panel;
}

void CControlPanelNew::CreatePages(CWindowExCtrl* windows) {
    // Makes a second call start from nothing instead of adding four more pages.
    Destroy();
    m_pages.push_back(std::make_unique<CPageConnect>(0, L"Button_CtrlPanel_Connect"));
    m_pages.push_back(std::make_unique<CPageMain>(1, L"Button_CtrlPanel_Main"));
    m_pages.push_back(std::make_unique<CPageDebug>(2, L"Button_CtrlPanel_Debug"));
    m_pages.push_back(std::make_unique<CPageRemote>(3, L"Button_CtrlPanel_Remote"));
    for (auto& page : m_pages) page->BuildButtons();
    CreateWindow(windows);
    // Comes last because Select needs the window and its sets. Without a window, page 0 still
    // becomes the current page; only the display step is skipped.
    SelectPage(FindPage(0));
}

void CControlPanelNew::CreateWindow(CWindowExCtrl* windows) {
    m_window = windows ? windows->CreateWindowEx(L"Window_CtrlPanel") : nullptr;
    if (m_window == nullptr) return;
    BitmapImage* skin = m_window->GetSkin();
    kx::ISurface* wall = m_window->GetWallSurface();
    // The panel's background is the strip of the skin that starts at x 1008. It is copied only if
    // the skin is wide enough: a window 100 pixels wide needs a skin of at least 1108.
    if (skin && skin->GetSurface() && wall && skin->GetWidth() >= 1008 + m_window->GetWidth())
        skin->GetSurface()->BitBltTo(wall, 0, 0, m_window->GetWidth(), m_window->GetHeight(), 1008, 0);
    int i = 0;
    for (auto& page : m_pages) {
        const int slot = m_window->AddButtonSet(page->GetName(), i++);
        CButtonEx* set = m_window->GetButtonSet(slot);
        if (set) set->SetButtonTextPosY(4, -1);
        page->SetButtonSet(set);
    }
}

void CControlPanelNew::SelectPage(CPageBase& page) {
    page.Select();
    // The null page, which FindPage returns for an unknown id, leaves the current and last pages
    // as they were.
    if (page.GetId() == -1) return;
    m_current = &page;
    // The debug page (2) is not remembered, which is what lets its back button work: main (1),
    // then debug (2), then ReturnToLastPage selects 1 again.
    if (page.GetId() == 0 || page.GetId() == 1 || page.GetId() == 3) m_last = &page;
}

CPageBase& CControlPanelNew::FindPage(int id) {
    for (auto& page : m_pages)
        if (page->GetId() == id) return *page;
    return m_nullPage;
}

void CControlPanelNew::ReturnToLastPage() {
    // An id of -1 means no page was selected since construction or Destroy. On the connect page
    // (0) the call does nothing.
    if (m_current->GetId() == 0 || m_last->GetId() == -1) return;
    SelectPage(*m_last);
}

int CControlPanelNew::SwitchRemotePage(int id) {
    const kx::MenuFacts f = kx::PanelFacts();
    if (f.slot < 0) return id;
    const bool locked = f.remoteLocked == 1;
    // Swaps the main page (1) and the remote page (3) to match the lock: locked turns 1 into 3,
    // unlocked turns 3 into 1, and other ids pass unchanged. It updates m_last but does not
    // select, so the caller has to use the returned id.
    if ((locked && id == 1) || (!locked && id == 3)) {
        const int other = id == 1 ? 3 : 1;
        m_last = &FindPage(other);
        if (kx::IMenuHost* host = kx::PanelHost()) host->RequestWindowRedraw(1, -1);
        return other;
    }
    return id;
}

void CControlPanelNew::Destroy() {
    // Both pointers move to the null page before the pages are deleted, so CurrentPage and
    // LastPageId stay usable afterwards.
    m_current = &m_nullPage;
    m_last = &m_nullPage;
    m_pages.clear();
    m_window = nullptr;
    m_bBusy = 0;
}

// ================================================================ buttons

namespace {
int TransferDisplay(int id, int ownId, const kx::PanelStateTable& table) {
    // Tested before the tables, so a fast transfer makes the button inert even in state 0, where
    // the tables would hide it.
    if (kx::PanelFacts().fastTransfer == 1) return 3;
    return kx::StateOf(id == ownId ? table : kx::InertStateTable);
}
void TogglePopup(int item) {
    // Items 4, 5 and 6 are each sent by two buttons, one on the connect page and one on the main
    // page, so the item alone does not tell which was clicked.
    if (kx::IMenuHost* host = kx::PanelHost()) host->TogglePopupMenu(item);
}
}  // namespace

#define KX_SHOWN_BUTTON(Name)                    \
    int Name::GetDisplayState() {                \
        return kx::StateOf(kx::ShownStateTable); \
    }
KX_SHOWN_BUTTON(CButtonScreenChange)
KX_SHOWN_BUTTON(CButtonSearch)
KX_SHOWN_BUTTON(CButtonLan)
KX_SHOWN_BUTTON(CButtonConnectSetting)
KX_SHOWN_BUTTON(CButtonWsFile)
KX_SHOWN_BUTTON(CButtonRemoteUnlock)
KX_SHOWN_BUTTON(CButtonBack)
KX_SHOWN_BUTTON(CButtonStopDraw)
KX_SHOWN_BUTTON(CButtonYellowGrid)
KX_SHOWN_BUTTON(CButtonDebugMonitor)
KX_SHOWN_BUTTON(CButtonDebugCommand)
#undef KX_SHOWN_BUTTON

int CButtonScreenChangeMain::GetDisplayState() {
    return kx::StateOf(m_id == 1 ? kx::ShownStateTable : kx::InertStateTable);
}
int CButtonFile::GetDisplayState() {
    return kx::StateOf(m_id == 3 ? kx::ShownStateTable : kx::InertStateTable);
}
int CButtonConvert::GetDisplayState() {
    return kx::StateOf(m_id == 4 ? kx::ShownStateTable : kx::InertStateTable);
}
int CButtonOption::GetDisplayState() {
    return TransferDisplay(m_id, 6, kx::ShownStateTable);
}
int CButtonConnectOption::GetDisplayState() {
    return TransferDisplay(m_id, 6, kx::ShownStateTable);
}
int CButtonSetting::GetDisplayState() {
    return TransferDisplay(m_id, 2, kx::SettingStateTable);
}
int CButtonAction::GetDisplayState() {
    return TransferDisplay(m_id, 5, kx::ActionStateTable);
}
int CButtonStart::GetDisplayState() {
    const int page = CControlPanelNew::Instance().CurrentPageId();
    // Recording cannot be started from the connect or remote page, nor while remoteService is 1.
    // The inert table is used rather than a bare 3, so state 0 still hides the button.
    if (page == 0 || page == 3 || kx::PanelFacts().remoteService == 1)
        return kx::StateOf(kx::InertStateTable);
    return kx::StateOf(kx::StartStateTable);
}

void CButtonScreenChange::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ToggleControlPanel();
}
void CButtonScreenChangeMain::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ToggleControlPanel();
}
void CButtonSearch::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ResetConnectWait();
}
void CButtonLan::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->OpenLanConnectDialog();
}
void CButtonSetting::Action() {
    TogglePopup(2);
}
void CButtonFile::Action() {
    TogglePopup(3);
}
void CButtonConvert::Action() {
    TogglePopup(4);
}
void CButtonConnectSetting::Action() {
    TogglePopup(4);
}
void CButtonAction::Action() {
    TogglePopup(5);
}
void CButtonWsFile::Action() {
    TogglePopup(5);
}
void CButtonOption::Action() {
    TogglePopup(6);
}
void CButtonConnectOption::Action() {
    TogglePopup(6);
}
void CButtonRemoteUnlock::Action() {
    const kx::MenuFacts f = kx::PanelFacts();
    // Acts only for a selected logger in lock state 11; in other states the click is dropped.
    if (f.slot < 0 || f.remoteLockState != 11) return;
    if (kx::IMenuHost* host = kx::PanelHost()) host->CancelRemoteLockout(f.slot);
}
void CButtonBack::Action() {
    CControlPanelNew::Instance().ReturnToLastPage();
}
void CButtonStopDraw::Action() {
    const int v = kx::PanelFacts().drawStopped;
    if (kx::IMenuHost* host = kx::PanelHost()) host->SetDrawStopAll(v != 1 ? 1 : 0);
}
void CButtonYellowGrid::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ToggleYellowGrid();
}
void CButtonDebugMonitor::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ToggleDebugMonitor();
}
void CButtonDebugCommand::Action() {
    if (kx::IMenuHost* host = kx::PanelHost()) host->ShowDebugCommandDialog();
}

void CButtonStart::Action() {
    kx::IMenuHost* host = kx::PanelHost();
    if (host == nullptr) return;
    host->StartStopRecording();
    // Runs after the start or stop call because Refresh reads the facts anew and picks the picture
    // from them.
    Refresh();
    for (int w = 0; w < 4; ++w) host->UpdateFftSettings(w, -1);
}

void CButtonStart::Refresh() {
    const kx::MenuFacts f = kx::PanelFacts();
    if (f.slot < 0) return;
    CButtonEx* set = CControlPanelNew::Instance().CurrentPage().GetButtonSet();
    kx::IMenuHost* host = kx::PanelHost();
    // The id is checked against the current page's set, since the start button has a different id
    // on some pages: 7 on connect and main, 22 on debug, 3 on remote.
    if (set == nullptr || host == nullptr || m_id >= set->GetCount()) return;
    // Modes 7 and 8 get their own name and picture column, with y 36 while a replay runs and 29
    // otherwise. The label is blanked only outside a fast transfer, so a transfer's label
    // survives.
    if (f.runMode == 7 || f.runMode == 8) {
        set->SetButtonName(m_id, host->GetText(1334));
        set->SetButtonImagePoint(m_id, 100, f.replayRunning == 1 ? 36 : 29);
        if (f.fastTransfer != 1) set->SetButtonLabel(m_id, L"", 0xFFFFFF, 0, 0, 0, L"");
        return;
    }
    ShowStartImage(f.runMode >= 3 && f.runMode <= 6 ? 1 : 0);
}

void CButtonStart::ShowStartImage(int recording) {
    CButtonEx* set = CControlPanelNew::Instance().CurrentPage().GetButtonSet();
    kx::IMenuHost* host = kx::PanelHost();
    if (set == nullptr || host == nullptr || m_id >= set->GetCount()) return;
    // Clears the label and restores text position 4 first, because an earlier call during a fast
    // transfer may have left its own text and position 1 behind.
    set->SetButtonLabel(m_id, L"", 0xFFFFFF, 0, 0, 0, L"");
    set->SetButtonTextPosY(4, m_id);
    std::wstring name = host->GetText(1333);
    int x = 90;
    int y = 36;
    if (recording == 0) {
        y = 29;
        // Reached only when not recording. The results are (90, 36) while recording, (90, 29) when
        // idle and (110, 36) during a fast transfer.
        if (kx::PanelFacts().fastTransfer == 1) {
            set->SetButtonTextById(m_id, 1914, 16);
            set->SetButtonTextPosY(1, m_id);
            name = host->GetText(1965);
            x = 110;
            y = 36;
        }
    }
    set->SetButtonName(m_id, name);
    set->SetButtonImagePoint(m_id, x, y);
}
