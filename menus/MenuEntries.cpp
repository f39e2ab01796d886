// The leaf entries: their rows and their commands.
#include "menus/MenuEntries.h"

#include <array>
#include <cstdio>

#include "platform/AppMessages.h"

namespace kx {
namespace {

// Short alias that keeps the table columns narrow. ApplyRow turns it into an entry without an
// icon.
constexpr int N = kNoIcon;
// clang-format off
constexpr std::array<EntryRowData, static_cast<size_t>(EntryRow::Count)> kEntryRows{{
    // name                          text  icon cell   close sub  id  page
    {"CAmpSetting",                   211, 192,   0,   1,   0, -1,  0},
    {"CAmpViewerSetting",            1883, 144,  96,   1,   0, -1,  1},
    {"CDataSetting",                  212, 208,   0,   1,   0, -1,  2},
    {"CTriggerSetting",               213, 224,   0,   1,   0, -1,  3},
    {"CAlarmSetting",                 216,   0,  16,   1,   0, -1,  5},
    {"CMarkSetting",                  221,  16,  16,   1,   0, -1, 10},
    {"COptionSetting",                218,  32,  16,   1,   0, -1,  6},
    {"CExcelSetting",                 219,  48,  16,   1,   0, -1,  7},
    {"CXYSetting",                    222,  64,  16,   1,   0, -1,  8},
    {"CFFTSetting",                   244,  80,  16,   1,   0, -1,  9},
    {"CMailSetting",                  217,  96,  16,   1,   0, -1, 11},
    {"CIFSetting",                    239, 112,  16,   1,   0, -1, 12},
    {"CDeviceInformation",            209, 128,  16,   1,   0, -1, 13},
    {"CMainCopy",                    1576, 128,  80,   1,   0, -1, -1},
    {"CRLCopy",                      1577, 144,  80,   1,   0, -1, -1},
    {"CULCopy",                      1578, 160,  80,   1,   0, -1, -1},
    {"CRLMove",                      1579, 176,  80,   1,   0, 65, -1},
    {"CULMove",                      1580, 192,  80,   1,   0, -1, -1},
    {"CDeleteTab",                   1581, 208,  80,   1,   0, -1, -1},
    {"CPulseClear",                   115, 112,  32,   1,   0, -1, -1},
    {"CRamBlockClear",               1808,  64,  96,   1,   0, -1, -1},
    {"CCheckCrc",                    1968, 112,  64,   1,   0, -1, -1},
    {"CDcoOutput",                    197, 128,  32,   1,   0, -1, -1},
    {"CDCBAutobalance",              1678, 192,  96,   1,   0, -1, -1},
    {"CXYClear",                      116,   N,   0,   0,   1, -1, -1},
    {"CXYClearExec",                 1857, 144,  32,   1,   0, -1, -1},
    {"CProtect",                      140,  96,   0,   1,   0, -1, -1},
    {"CChangeWall",                    43, 112,   0,   1,   0, -1, -1},
    {"CChangeLang",                    78, 128,   0,   1,   0, -1, -1},
    {"CFileCsvConfig",                164, 144,   0,   1,   0, -1, -1},
    {"CCameraDlgExe",                1983, 240,  32,   1,   0, -1, -1},
    {"CInformation",                  172, 160,   0,   1,   0, -1, -1},
    {"CInitialize",                   165, 176,   0,   1,   0, -1, -1},
    {"CDebugMode",                   2027, 112,  80,   1,   0, -1, -1},
    {"CSearchConnect",               1595,   N,   0,   1,   0, -1, -1},
    {"CConnectInfoLog",              1720,   N,   0,   1,   0, -1, -1},
    {"CConnectInfoFileIconDelete",   1713,   N,   0,   1,   0, -1, -1},
    {"CLumpFileIconDelete",          1713,  48,   0,   1,   0, -1, -1},
    {"CConnectDelete",               1600,   N,   0,   1,   0, -1, -1},
    {"COpenConnectLog",              2031,   N,   0,   1,   0, -1, -1},
    {"CConnect",                     1599,   N,   0,   1,   0, -1, -1},
    {"CDeviceCut",                   1598,   N,   0,   1,   0, -1, -1},
    {"CDeviceInfo",                     9,   N,   0,   1,   0, -1, -1},
    {"CLumpConnect",                 1712,   0,   0,   1,   0, -1, -1},
    {"CDemo",                          41,  32,   0,   1,   0, -1, -1},
    {"CWsLoad",                       130,  64,   0,   1,   0, -1, -1},
    {"CWsSave",                       131,  80,   0,   1,   0, -1, -1},
    {"CWsMode",                      1691,  16,   0,   1,   0, -1, -1},
    {"COpenSaveFolder",              2026, 240,  48,   1,   0, -1, -1},
    {"CContainedFileReview",         1603, 144,  16,   1,   0, -1, -1},
    {"CReviwPc",                     1601, 160,  16,   1,   0, -1, -1},
    {"CFileHistory",                 1573,   N,   0,   0,   1, -1, -1},
    {"CFileHistorySubmenu",             9,   N,   0,   1,   0, -1, -1},
    {"COpenDataFolder",              1574, 192,  16,   1,   0, -1, -1},
    {"COpenUsedFolder",              1575, 208,  16,   1,   0, -1, -1},
    {"CChangeFileReview",            1689, 224,  16,   1,   0, -1, -1},
    {"CDeviceData",                  1602, 176,  16,   1,   0, -1, -1},
    {"CFileConvert",                  134,   0,  32,   1,   0, -1, -1},
    {"CCsvBatch",                     136,  16,  32,   1,   0, -1, -1},
    {"CFileCombine",                  137,  32,  32,   1,   0, -1, -1},
    {"CDataComposite",                138,  48,  32,   1,   0, -1, -1},
    {"CCsvOutput",                     74,  64,  32,   1,   0, -1, -1},
    {"CPrint",                         72,  80,  32,   1,   0, -1, -1},
    {"CDisplayCopy",                   73,  96,  32,   1,   0, -1, -1},
    {"CComment",                      114,  48,  96,   1,   0, -1, -1},
}};
// clang-format on

}  // namespace

// The enum value is the array index and nothing checks it, so the rows must stand in the order of
// EntryRow. A surplus row fails to compile, but a missing one leaves a zero-filled row at the end
// and shifts those after the gap. Count itself is not a valid argument.
const EntryRowData& RowOf(EntryRow row) {
    return kEntryRows[static_cast<size_t>(row)];
}

std::span<const EntryRowData> EntryRows() {
    return kEntryRows;
}

std::wstring AbbreviateRecentFile(const std::wstring& path) {
    if (path.size() <= 68) return path;
    // Keeps the first 32 and last 36 characters around three dots, so a 100-character path becomes
    // 71 and both the drive and the file name's end stay readable. The result is for display;
    // opening a recent file goes by index.
    return path.substr(0, 32) + L"..." + path.substr(path.size() - 36);
}

std::wstring DeviceInfoLabel(const SlotFacts& slot, int slotIndex) {
    std::wstring link;
    wchar_t buffer[64];
    switch (slot.kind) {
        case 4:
            link = L" Demo";
            break;
        case 5: {
            std::wstring name = slot.dataFile;
            // Drops the folders, accepting either slash; a name without one is kept whole. Names
            // over 20 characters are then cut to 17 plus three dots, which makes 20 again.
            const size_t cut = name.find_last_of(L"\\/");
            if (cut != std::wstring::npos) name = name.substr(cut + 1);
            if (name.size() > 20) name = name.substr(0, 17) + L"...";
            link = L" " + name;
            break;
        }
        case 1:
            std::swprintf(buffer, 64, L" USB:%d", slot.number);
            link = buffer;
            break;
        case 2:
            std::swprintf(buffer, 64, L" COM:%d", slot.number);
            link = buffer;
            break;
        default:
            // Kinds other than 1, 2, 4 and 5 show the host name if there is one, else the address
            // with its highest byte first: 0xC0A80001 reads 192.168.0.1.
            if (!slot.host.empty()) {
                link = L" " + slot.host;
            } else {
                const uint32_t a = slot.ipAddress;
                std::swprintf(buffer,
                              64,
                              L" IP:%u.%u.%u.%u",
                              (a >> 24) & 255u,
                              (a >> 16) & 255u,
                              (a >> 8) & 255u,
                              a & 255u);
                link = buffer;
            }
    }
    // The buffer can be reused because link already holds its own copy of the text. Slots count
    // from 0 but are shown from 1: name A, kind 1, number 3 at slot index 2 gives "A USB:3 No.3".
    std::swprintf(buffer, 64, L" No.%d", slotIndex + 1);
    return slot.name + link + buffer;
}

}  // namespace kx

// ================================================================ the row entry

CRowEntry::CRowEntry(AbsContext* parent, int enabled, kx::EntryRow row) : m_row(row) {
    // The row is applied after InitChild so that its values stand. A derived Reset cannot run from
    // this constructor, so labels and enabling that depend on the present facts appear only once
    // Reset is called on the finished entry.
    InitChild(parent, enabled);
    ApplyRow();
}

void CRowEntry::ApplyRow() {
    // Entry Resets call this first to return to the row's text, icon and flags, then apply what
    // the present facts change. It does not assign m_enabled itself.
    const kx::EntryRowData& r = kx::RowOf(m_row);
    m_menuLevel = 2;
    SetLabelById(r.textId);
    SetCloseFlag(r.closeFlag);
    m_subMenu = r.subMenu;
    // Without an icon the label starts at offset 0; with one it moves 30 to the right to leave
    // room for the cell.
    if (r.iconDx == kx::kNoIcon) {
        m_iconFlag = 0;
        m_labelOffset = 0;
    } else {
        m_iconFlag = 1;
        m_labelOffset = 30;
        SetIconCell(r.iconDx, r.iconDy);
    }
    // Only the CRLMove row carries an id of its own (65); the other rows leave the entry's id
    // untouched.
    if (r.fixedId != kx::kNoId) SetId(r.fixedId);
    m_settingPage = r.settingPage;
}

namespace {
// The selected tab's window, adding one when none is shown (the tab entries' first step).
int SettleTargetWindow(kx::IMenuHost& host) {
    // With no active window it adds one, and the result can still be negative, which CMainCopy
    // tests. Otherwise it leaves control panel mode and redraws the window. Callers run this
    // before SelectedTabOf, so the tab is read from facts taken after the window was settled.
    int w = host.GetMenuFacts().activeWindow;
    if (w < 0) {
        w = host.AddWindow(1);
    } else {
        host.LeaveControlPanelMode();
        host.RequestWindowRedraw(1, w);
    }
    return w;
}
int SelectedTabOf(kx::IMenuHost& host) {
    return host.GetMenuFacts().selectedTab;
}
// A modal dialog between the view's modal-state messages (1 before, 0 after).
int RunModal(kx::IMenuHost& host, kx::MenuDialog dialog, int mode) {
    // The two state messages must stay paired around the dialog, or the view would remain modal
    // after it closes.
    host.SetModalState(1);
    const int r = host.RunDialog(dialog, mode);
    host.SetModalState(0);
    return r;
}
}  // namespace

// Declares hostPtr and host and returns the given value when there is no host. It expands to
// several statements, so it belongs once at the top of a method body and not under an unbraced if.
// The last statement has no semicolon because the use supplies it.
#define KX_HOST_OR(value)                 \
    kx::IMenuHost* hostPtr = Host();      \
    if (hostPtr == nullptr) return value; \
    kx::IMenuHost& host = *hostPtr

// ---- settings pages
int CAmpSetting::Execute() {
    KX_HOST_OR(1);
    // The number passed here is not the row's page column. The two agree for some entries (data 2,
    // trigger 3, option 6), but the alarm entry passes 4 with page 5 and the mail entry passes 9
    // with page 11.
    return host.OpenSettingMenu(1);
}
int CAmpViewerSetting::Execute() {
    KX_HOST_OR(1);
    // Without a selected logger the command ends quietly and still returns 1.
    if (host.GetMenuFacts().slot < 0) return 1;
    host.OpenAmpViewer();
    return 1;
}
int CDataSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(2);
}
void CTriggerSetting::Reset() {
    // ApplyRow brings back text 213 before the test. Without it, text 1900 would remain after
    // dualSamplingSetting had left 2.
    ApplyRow();
    if (Facts().dualSamplingSetting == 2) SetLabelById(1900);
}
int CTriggerSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(3);
}
int CAlarmSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(4);
}
int CMarkSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(5);
}
int COptionSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(6);
}
int CExcelSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(7);
}
int CXYSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(8);
}
int CFFTSetting::Execute() {
    KX_HOST_OR(1);
    // Does not go through OpenSettingMenu like its neighbours, so it has no number in that series.
    return host.OpenFftSetting();
}
int CMailSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(9);
}
int CIFSetting::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(10);
}
int CDeviceInformation::Execute() {
    KX_HOST_OR(1);
    return host.OpenSettingMenu(11);
}

// ---- tabs
int CMainCopy::Execute() {
    KX_HOST_OR(0);
    const int w = SettleTargetWindow(host);
    // Only windows 0 to 3 can take the copy. Unlike the other tab entries, this one returns 0 on
    // failure. Source and target window are the same.
    if (w < 0 || w > 3) return 0;
    return host.CopyTab(w, SelectedTabOf(host), w, -1, 0) ? 1 : 0;
}
int CRLCopy::Execute() {
    KX_HOST_OR(1);
    const int w = SettleTargetWindow(host);
    host.CopyTabToRight(w, SelectedTabOf(host));
    return 1;
}
int CULCopy::Execute() {
    KX_HOST_OR(1);
    const int w = SettleTargetWindow(host);
    host.CopyTabToLower(w, SelectedTabOf(host));
    return 1;
}
void CRLMove::Reset() {
    ApplyRow();
    const kx::MenuFacts f = Facts();
    // A maximised window blocks the move for every tab. Tab type 10 is exempt from the other two
    // tests: with recordingMember 1 in a normal window it stays available, while a tab of type 3
    // is disabled.
    if (f.windowMaximised || (m_tabType != 10 && (f.recordingMember == 1 || f.canMoveRight != 1)))
        m_enabled = 0;
}
int CRLMove::Execute() {
    KX_HOST_OR(1);
    const int w = SettleTargetWindow(host);
    host.MoveTabToRight(w, SelectedTabOf(host));
    return 1;
}
void CULMove::Reset() {
    ApplyRow();
    const kx::MenuFacts f = Facts();
    // Same rule as CRLMove::Reset, with room below in place of room to the right.
    if (f.windowMaximised || (m_tabType != 10 && (f.recordingMember == 1 || f.canMoveLower != 1)))
        m_enabled = 0;
}
int CULMove::Execute() {
    KX_HOST_OR(1);
    const int w = SettleTargetWindow(host);
    host.MoveTabToLower(w, SelectedTabOf(host));
    return 1;
}
void CDeleteTab::Reset() {
    ApplyRow();
    if (Facts().recordingMember == 1) m_enabled = 0;
}
int CDeleteTab::Execute() {
    KX_HOST_OR(1);
    // The window is settled before the question is asked, so leaving control panel mode and the
    // redraw happen even if the user declines.
    const int w = SettleTargetWindow(host);
    if (host.ConfirmTabDelete() == 1) host.DeleteTabEntry(w, SelectedTabOf(host));
    return 1;
}

// ---- logger commands and drawing
int CPulseClear::Execute() {
    KX_HOST_OR(1);
    const int slot = host.GetMenuFacts().slot;
    // A negative slot means no logger is selected, and nothing is sent. The two commands below
    // follow the same rule.
    if (slot >= 0) host.ExecPulseClear(slot);
    return 1;
}
int CRamBlockClear::Execute() {
    KX_HOST_OR(1);
    const int slot = host.GetMenuFacts().slot;
    if (slot >= 0) host.ClearMemory(slot);
    return 1;
}
int CCheckCrc::Execute() {
    KX_HOST_OR(1);
    const int slot = host.GetMenuFacts().slot;
    if (slot >= 0) host.CheckCrc(slot);
    return 1;
}
void CDcoOutput::Reset() {
    ApplyRow();
    const kx::MenuFacts f = Facts();
    if (f.analogRunning == 1) SetLabelById(198);
    // Only ever raises the flag: when analogReady is not 1, the entry keeps the enabled value it
    // had before.
    if (f.analogReady == 1) m_enabled = 1;
}
int CDcoOutput::Execute() {
    KX_HOST_OR(1);
    host.ToggleDcoOutput();
    return 1;
}
int CDCBAutobalance::Execute() {
    KX_HOST_OR(1);
    RunModal(host, kx::MenuDialog::DcbLumpMenu, 0);
    return 1;
}
void CXYClear::Reset() {
    ApplyRow();
    // Set after ApplyRow, which would put the offset at 0 because this row has no icon. The offset
    // of 30 lines the text up with entries that have one, except when button 5 has the focus.
    m_labelOffset = Facts().focusedButton == 5 ? 0 : 30;
}
void CXYClear::BuildChildren() {
    AppendChild(std::make_unique<CXYClearExec>(this, 1));
}
int CXYClearExec::Execute() {
    KX_HOST_OR(1);
    // Works on the active window rather than on a logger slot, so it needs no selected logger.
    const int w = host.GetMenuFacts().activeWindow;
    if (w >= 0) host.ClearXyDrawing(w);
    return 1;
}

// ---- tools
int CProtect::Execute() {
    KX_HOST_OR(1);
    return host.OpenProtectDialog(1);
}
int CChangeWall::Execute() {
    KX_HOST_OR(1);
    host.ChangeWallpaper();
    return 1;
}
int CChangeLang::Execute() {
    KX_HOST_OR(1);
    return host.OpenLanguageDialog();
}
int CFileCsvConfig::Execute() {
    KX_HOST_OR(1);
    RunModal(host, kx::MenuDialog::CsvConfig, 0);
    return 1;
}
int CCameraDlgExe::Execute() {
    KX_HOST_OR(1);
    RunModal(host, kx::MenuDialog::CameraSetting, 0);
    return 1;
}
int CInformation::Execute() {
    KX_HOST_OR(1);
    return host.ShowInformation();
}
int CInitialize::Execute() {
    KX_HOST_OR(1);
    return host.InitializeSettings();
}
void CDebugMode::Reset() {
    ApplyRow();
    // Outside debug mode the entry swaps its text and drops its icon. The label offset stays at 30
    // from the row, so the text does not shift between the two forms.
    if (Facts().debugMode != 1) {
        SetLabelById(2028);
        m_iconFlag = 0;
    }
}
int CDebugMode::Execute() {
    KX_HOST_OR(1);
    host.ToggleDebugMode();
    return 1;
}

// ---- connection window
int CSearchConnect::Execute() {
    KX_HOST_OR(1);
    // The same host call takes slot numbers in CConnect and CLumpConnect; 179 lies outside the
    // slots 0 to 49 walked there.
    host.ClickLoggerIcon(179);
    return 1;
}
int CConnectInfoLog::Execute() {
    KX_HOST_OR(1);
    host.OpenConnectInfoLog();
    return 1;
}
int CConnectInfoFileIconDelete::Execute() {
    KX_HOST_OR(1);
    return host.DeleteFileIcons();
}
int CLumpFileIconDelete::Execute() {
    KX_HOST_OR(1);
    return host.DeleteFileIcons();
}
void CConnectDelete::Reset() {
    ApplyRow();
    // The target is fixed here, when the entry is reset, and Execute uses the stored number. A
    // later change of focus therefore does not change which slot is deleted. A negative value
    // means no slot and makes Execute do nothing.
    m_nValue = Facts().focusedButton;
}
int CConnectDelete::Execute() {
    KX_HOST_OR(1);
    if (m_nValue >= 0) host.DeleteSlot(m_nValue);
    return 1;
}
void COpenConnectLog::Reset() {
    ApplyRow();
    m_nValue = Facts().focusedButton;
}
int COpenConnectLog::Execute() {
    KX_HOST_OR(1);
    if (m_nValue >= 0) host.ShowLinkLog(m_nValue);
    return 1;
}
void CConnect::Reset() {
    m_nValue = Facts().focusedButton;
    ApplyRow();
    // Must follow ApplyRow, which would overwrite the text. The slot number is tested before
    // GetSlotFacts is called, so a missing focus keeps the row's text 1599.
    if (Host() && m_nValue >= 0 && Host()->GetSlotFacts(m_nValue).status == 6) SetLabelById(1597);
}
int CConnect::Execute() {
    KX_HOST_OR(1);
    if (m_nValue >= 0) host.ClickLoggerIcon(m_nValue);
    return 1;
}
void CDeviceCut::Reset() {
    m_nValue = Facts().focusedButton;
    ApplyRow();
    // Status 7 changes the text only; Execute makes the same CutLogger call whatever the status.
    if (Host() && m_nValue >= 0 && Host()->GetSlotFacts(m_nValue).status == 7) SetLabelById(44);
}
int CDeviceCut::Execute() {
    KX_HOST_OR(1);
    if (m_nValue >= 0) host.CutLogger(m_nValue);
    return 1;
}
void CDeviceInfo::Reset() {
    ApplyRow();
    m_nValue = Facts().focusedButton;
    // The row's text 9 is only a stand-by: it stays when there is no host or no focused slot, and
    // is replaced by the logger's description otherwise.
    if (Host() && m_nValue >= 0) m_label = kx::DeviceInfoLabel(Host()->GetSlotFacts(m_nValue), m_nValue);
}
int CDeviceInfo::Execute() {
    return 1;  // a caption: never run
}
int CLumpConnect::Execute() {
    KX_HOST_OR(1);
    // Clicks the icon of each slot whose status is 3. The status is read just before each click,
    // so a change caused by an earlier click is taken into account. The tab buttons are updated
    // once, after the loop.
    for (int slot = 0; slot < 50; ++slot)
        if (host.GetSlotFacts(slot).status == 3) host.ClickLoggerIcon(slot);
    host.UpdateTabButtons();
    return 1;
}
int CDemo::Execute() {
    KX_HOST_OR(1);
    host.StartDemo(std::wstring());
    return 1;
}
int CWsLoad::Execute() {
    KX_HOST_OR(1);
    return host.LoadWorkspace();
}
int CWsSave::Execute() {
    KX_HOST_OR(1);
    return host.SaveWorkspace();
}
void CWsMode::Reset() {
    ApplyRow();
    // Same scheme as CDebugMode::Reset: other text, no icon, unchanged label offset.
    if (Facts().autoConnect != 1) {
        SetLabelById(1692);
        m_iconFlag = 0;
    }
}
int CWsMode::Execute() {
    KX_HOST_OR(1);
    // Read once before the change, so the message and the new value come from the same old state.
    // Word 0 posts text 1646 and becomes 1; any other value posts 1647 and becomes 0.
    const int word = host.GetMenuFacts().autoConnect;
    host.PostViewMessage(kx::WM_APP_SHOW_TEXT_MESSAGE, word != 0 ? 1647 : 1646, 0);
    host.SetAutoConnectWord(word == 0 ? 1 : 0);
    return 1;
}

// ---- files and output
int COpenSaveFolder::Execute() {
    KX_HOST_OR(1);
    // Folder 2 needs a selected logger; folders 0 and 1, opened by the entries further down, do
    // not.
    if (host.GetMenuFacts().slot < 0) return 1;
    host.OpenFolderOf(2);
    return 1;
}
int CContainedFileReview::Execute() {
    KX_HOST_OR(1);
    const kx::MenuFacts f = host.GetMenuFacts();
    // Needs a selected logger in run mode 4; otherwise the command returns 1 without doing
    // anything.
    if (f.slot < 0 || f.runMode != 4) return 1;
    return host.ReviewContainedFile();
}
int CReviwPc::Execute() {
    KX_HOST_OR(1);
    host.ReviewFile(std::wstring(), 0, 1);
    return 1;
}
void CFileHistory::BuildChildren() {
    kx::IMenuHost* host = Host();
    if (host == nullptr) return;
    // Children are added in the order of the recent-file list, because
    // CFileHistorySubmenu::Execute finds its path again by position. An empty list gives an empty
    // sub-menu.
    for (const std::wstring& path : host->GetRecentFiles()) {
        auto child = std::make_unique<CFileHistorySubmenu>(this, 1);
        child->SetIconFlag(0);
        child->SetLabel(kx::AbbreviateRecentFile(path));
        child->SetLabelOffset(0);
        AppendChild(std::move(child));
    }
}
void CFileHistorySubmenu::Reset() {
    // The recent file's path is the label its builder gave; a reset keeps it.
    const std::wstring label = m_label;
    // Would replace the path with the row's text 9, hence the copy taken above and put back below.
    ApplyRow();
    m_label = label;
}
int CFileHistorySubmenu::Execute() {
    KX_HOST_OR(1);
    // The list is read again because the label may be shortened and cannot serve as a path. It may
    // have changed since the menu was built, so the index is checked against its present length.
    const std::vector<std::wstring> files = host.GetRecentFiles();
    if (m_index < 0 || m_index >= static_cast<int>(files.size())) return 1;
    host.OpenRecentFile(files[static_cast<size_t>(m_index)]);
    return 1;
}
int COpenDataFolder::Execute() {
    KX_HOST_OR(1);
    host.OpenFolderOf(0);
    return 1;
}
int COpenUsedFolder::Execute() {
    KX_HOST_OR(1);
    host.OpenFolderOf(1);
    return 1;
}
int CChangeFileReview::Execute() {
    KX_HOST_OR(1);
    return host.ChangeFileReview(std::wstring(), -1, -1, 1);
}
void CDeviceData::Reset() {
    ApplyRow();
    // The entry is unavailable while a fast transfer runs; CCsvOutput::Reset applies the same
    // rule.
    if (Facts().fastTransfer == 1) m_enabled = 0;
}
int CDeviceData::Execute() {
    KX_HOST_OR(1);
    host.OpenDeviceData(0, -1);
    return 1;
}
int CFileConvert::Execute() {
    KX_HOST_OR(1);
    host.OpenFileConvert(-1, 0, 0, 0, 0);
    return 1;
}
int CCsvBatch::Execute() {
    KX_HOST_OR(1);
    // Batch, combine and composite share one dialog and differ only in the mode passed: 3, 4 and
    // 5.
    RunModal(host, kx::MenuDialog::Convert, 3);
    return 1;
}
int CFileCombine::Execute() {
    KX_HOST_OR(1);
    RunModal(host, kx::MenuDialog::Convert, 4);
    return 1;
}
int CDataComposite::Execute() {
    KX_HOST_OR(1);
    RunModal(host, kx::MenuDialog::Convert, 5);
    return 1;
}
void CCsvOutput::Reset() {
    ApplyRow();
    if (Facts().fastTransfer == 1) m_enabled = 0;
}
int CCsvOutput::Execute() {
    KX_HOST_OR(1);
    return host.OpenCsvOutput();
}
int CPrint::Execute() {
    KX_HOST_OR(1);
    return host.OpenPrintDialog(0);
}
int CDisplayCopy::Execute() {
    KX_HOST_OR(1);
    // Shares the print dialog with CPrint; the argument 1 instead of 0 is the only difference.
    return host.OpenPrintDialog(1);
}
void CComment::Reset() {
    ApplyRow();
    // Enables the entry for this one model. For others the value given at construction is left as
    // it was.
    if (Facts().modelId == kx::kModelKelmar) m_enabled = 1;
}
int CComment::Execute() {
    KX_HOST_OR(1);
    // The mark-text page between the modal-state messages (0 after it too, so the view never
    // stays modal).
    host.SetModalState(1);
    host.OpenMarkPage();
    host.SetModalState(0);
    return 1;
}

// ---- the root entries behind a window button
int CControlPanelChangeUnique::Execute() {
    KX_HOST_OR(1);
    // The three entries from here on make the same host calls as the panel's CButtonScreenChange,
    // CButtonSearch and CButtonLan, so a change to one path usually concerns the other.
    return host.ToggleControlPanel();
}
int CDeviceSearchUnique::Execute() {
    KX_HOST_OR(1);
    host.ResetConnectWait();
    return 1;
}
int CLANConnectUnique::Execute() {
    KX_HOST_OR(1);
    return host.OpenLanConnectDialog();
}
