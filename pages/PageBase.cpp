/*
 * Gives the settings pages their common base: help and caption lookups, texts in the program's
 * language, the binding to the selected logger, and the opening and closing of a page. InitPage
 * binds first, and the editing rule and the close watch then work from the slot, settings and run
 * mode stored by that binding. Other calls ask the view for the current selection each time,
 * unless a CSelectionHold pins it. The close watch runs on its own thread, so each way of closing
 * a page stops it first. The folder chooser and page runner are installed program-wide and looked
 * up when needed.
 */
#include "pages/PageBase.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "commands/SlaveCommand.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "platform/AppMessages.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyRow.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

// Both ends are inclusive, so a single control has first equal to last.
struct HelpRange {
    int first;
    int last;
    int textId;
};

// Searched from the top with the first match winning, so if ranges overlapped, their order would
// decide. Several ranges may share one text.
constexpr HelpRange kHelpRanges[] = {
    // clang-format off
    {3, 3, 1438}, {1020, 1020, 1397}, {1024, 1024, 1397}, {1028, 1035, 1397}, {1036, 1036, 1399},
    {1038, 1038, 1406}, {1039, 1039, 1400}, {1055, 1055, 1401}, {1056, 1056, 1403}, {1057, 1057, 1404},
    {1059, 1059, 1402}, {1060, 1060, 1408}, {1063, 1063, 1405}, {1066, 1066, 1407}, {1075, 1084, 1412},
    {1089, 1099, 1413}, {1100, 1110, 1414}, {1111, 1121, 1415}, {1136, 1136, 1456}, {1138, 1148, 1416},
    {1163, 1173, 1423}, {1174, 1183, 1429}, {1187, 1187, 1453}, {1190, 1190, 1463}, {1192, 1192, 1454},
    {1194, 1194, 1417}, {1196, 1196, 1418}, {1204, 1204, 1424}, {1206, 1206, 1425}, {1207, 1207, 1426},
    {1208, 1208, 1427}, {1209, 1209, 1428}, {1215, 1215, 1433}, {1218, 1218, 1431}, {1219, 1219, 1432},
    {1220, 1220, 1441}, {1222, 1222, 1536}, {1236, 1236, 1443}, {1237, 1237, 1444}, {1240, 1240, 1445},
    {1241, 1241, 1450}, {1242, 1242, 1446}, {1243, 1243, 1451}, {1249, 1249, 1447}, {1250, 1250, 1452},
    {1254, 1254, 1449}, {1257, 1257, 1442}, {1261, 1261, 1559}, {1273, 1273, 1558}, {1280, 1280, 1467},
    {1295, 1295, 1398}, {1300, 1300, 1478}, {1305, 1305, 1498}, {1306, 1306, 1481}, {1311, 1320, 1411},
    {1323, 1323, 1563}, {1334, 1334, 1564}, {1339, 1339, 1565}, {1344, 1344, 1556}, {1345, 1345, 1554},
    {1346, 1346, 1514}, {1351, 1351, 1555}, {1353, 1353, 1419}, {1354, 1354, 1557}, {1357, 1357, 1553},
    {1360, 1360, 1439}, {1364, 1364, 1473}, {1366, 1366, 1474}, {1367, 1367, 1492}, {1368, 1368, 1468},
    {1370, 1370, 1475}, {1372, 1372, 1488}, {1373, 1373, 1469}, {1374, 1374, 1476}, {1375, 1375, 1490},
    {1379, 1379, 1470}, {1380, 1380, 1477}, {1381, 1381, 1491}, {1382, 1382, 1483}, {1385, 1385, 1493},
    {1387, 1387, 1494}, {1388, 1388, 1522}, {1389, 1389, 1521}, {1390, 1390, 1524}, {1391, 1391, 1525},
    {1392, 1392, 1526}, {1393, 1393, 1533}, {1394, 1401, 1531}, {1402, 1402, 1523}, {1403, 1403, 1527},
    {1404, 1404, 1528}, {1405, 1407, 1533}, {1408, 1415, 1532}, {1418, 1418, 1497}, {1419, 1419, 1489},
    {1420, 1420, 1495}, {1421, 1429, 1439}, {1431, 1431, 1496}, {1433, 1433, 1492}, {1434, 1434, 1503},
    {1435, 1435, 1507}, {1438, 1438, 1456}, {1440, 1440, 1457}, {1442, 1442, 1455}, {1443, 1444, 1459},
    {1445, 1445, 1460}, {1446, 1446, 1457}, {1447, 1448, 1459}, {1449, 1449, 1461}, {1450, 1450, 1462},
    {1451, 1464, 1458}, {1466, 1466, 1455}, {1477, 1486, 1435}, {1487, 1496, 1434}, {1500, 1500, 1479},
    {1501, 1501, 1480}, {1503, 1503, 1482}, {1504, 1504, 1484}, {1505, 1505, 1483}, {1644, 1653, 1409},
    {1654, 1654, 1410}, {1670, 1670, 1486}, {1672, 1674, 1486}, {1675, 1678, 1487}, {1679, 1682, 1485},
    {1713, 1713, 1499}, {1715, 1716, 1500}, {1717, 1717, 1501}, {1718, 1718, 1502}, {1719, 1719, 1504},
    {1720, 1720, 1505}, {1722, 1722, 1509}, {1724, 1724, 1506}, {1748, 1749, 1448}, {1758, 1758, 1471},
    {1760, 1766, 1471}, {1767, 1774, 1472}, {1789, 1799, 1420}, {1800, 1810, 1422}, {1811, 1821, 1421},
    {1822, 1822, 1508}, {1826, 1826, 1436}, {1827, 1827, 1437}, {1834, 1834, 1510}, {1835, 1835, 1511},
    {1836, 1836, 1512}, {1837, 1837, 1513}, {1840, 1840, 1516}, {1841, 1841, 1515}, {1906, 1906, 1530},
    {1908, 1908, 1529}, {1916, 1916, 1548}, {1919, 1927, 1567}, {1930, 1933, 1534}, {1934, 1934, 1549},
    {1943, 1943, 1552}, {1944, 1944, 1550}, {1952, 1952, 1551}, {1973, 1973, 1547}, {1975, 1975, 1536},
    {1976, 1976, 1542}, {1983, 1983, 1541}, {1985, 1985, 1543}, {1987, 1987, 1544}, {1993, 1993, 1545},
    {1994, 1994, 1537}, {1996, 1996, 1538}, {1998, 1998, 1546}, {2003, 2003, 1539}, {2008, 2008, 1540},
    {2009, 2019, 1415}, {2053, 2053, 1568}, {2054, 2054, 1569}, {2055, 2055, 1561}, {2056, 2056, 1562},
    {2058, 2058, 1560}, {2112, 2112, 1635}, {2117, 2117, 2047}, {2899, 2899, 2058},
    // clang-format on
};

// Kinds without a case of their own are kept as Static.
ControlKind MemoryKindOf(PageControlKind kind) {
    switch (kind) {
        case PageControlKind::Edit:
            return ControlKind::Edit;
        case PageControlKind::Button:
            return ControlKind::Button;
        case PageControlKind::CheckBox:
            return ControlKind::CheckBox;
        case PageControlKind::ComboBox:
            return ControlKind::ComboBox;
        case PageControlKind::Spin:
            return ControlKind::Spin;
        default:
            return ControlKind::Static;
    }
}

// The one model id for which StartCloseWatch starts its thread.
constexpr int kLumsarModel = 9;

// These modes make the close watch close a page; the replay modes 7 and 8 lie outside the range.
bool IsRecordingRunMode(int mode) {
    return mode >= 3 && mode <= 6;
}

}  // namespace

// Controls are added in template order, each under its template id.
void AddTemplateControls(CMemoryDialogControls& controls, const PageTemplate& page) {
    for (int i = 0; i < page.count; ++i)
        controls.AddControl(page.controls[i].id, MemoryKindOf(page.controls[i].kind));
}

// The caller's own text stands in when there is no id to look up or no hub to ask.
std::wstring GetTextById(CDataEx* hub, int textId, const std::wstring& own) {
    if (textId == kVocabularyNoTextId || hub == nullptr) return own;
    return hub->GetText(textId);
}

// Without a text id or a hub the row's token itself is shown, widened byte by byte.
std::wstring GetRowText(CDataEx* hub, const VocabularyRow& row) {
    if (row.textId == kVocabularyNoTextId || hub == nullptr) return AsciiToPageText(row.token);
    return hub->GetText(row.textId);
}

// Each byte becomes one character, and a null pointer gives an empty string. The step through
// unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not a value with all its upper
// bits set.
std::wstring AsciiToPageText(const char* text) {
    std::wstring out;
    for (; text != nullptr && *text != '\0'; ++text)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return out;
}

namespace {

// None of these ids lies in kHelpRanges, so the table alone would find no help for them.
bool IsTimerPicker(int controlId) {
    static constexpr int kPickers[] = {1846, 1857, 1860, 1862, 2078, 2079};
    return std::find(std::begin(kPickers), std::end(kPickers), controlId) != std::end(kPickers);
}

// Timer mode 2 dates, 3 times, 4 both; other modes have no help.
int TimerPickerHelpText(int timerMode) {
    switch (timerMode) {
        case 2:
            return 1464;
        case 3:
            return 1465;
        case 4:
            return 1466;
        default:
            return 0;
    }
}

}  // namespace

namespace {

struct PageCaption {
    int templateId;
    int textId;
};

// The templates name their pages in English ("AMP MENU"); the window shows the language's text.
constexpr PageCaption kPageCaptions[] = {
    {304, 210},   // the settings main menu
    {305, 212},   // data
    {187, 2077},  // the dual-sampling page
    {188, 1900},  // the dual-sampling trigger page
    {310, 227},   // scaling
    {311, 226},   // span
    {316, 213},   // trigger
    {319, 216},   // alarm
    {322, 211},   // the module window of the amplifier pages
};

}  // namespace

// Returns 0 for a template that is not listed; template 310, for example, gives text 227.
int PageCaptionTextId(int templateId) {
    for (const PageCaption& c : kPageCaptions)
        if (c.templateId == templateId) return c.textId;
    return 0;
}

// Control 1080 falls in 1075 to 1084 and gives text 1412; 1085 lies between two ranges and gives
// 0, which means no help.
int HelpTextIdOfControl(int controlId) {
    const auto found = std::find_if(std::begin(kHelpRanges), std::end(kHelpRanges), [&](const HelpRange& r) {
        return controlId >= r.first && controlId <= r.last;
    });
    return found == std::end(kHelpRanges) ? 0 : found->textId;
}

// Each size is halved as an integer before subtracting: width 300 against 801 gives 400 - 150 =
// 250. When the other window is not larger the offset is 0, never negative.
void CenterOffsets(int width, int height, int otherWidth, int otherHeight, int& dx, int& dy) {
    dx = otherWidth / 2 > width / 2 ? otherWidth / 2 - width / 2 : 0;
    dy = otherHeight / 2 > height / 2 ? otherHeight / 2 - height / 2 : 0;
}

// Days 0 to 6 give buttons 1451 to 1457 for flag 0 and 1458 to 1464 otherwise. The day is not
// checked: day 7 with flag 0 would land on the first button of the other row.
int GetWeekdayButton(int flag, int day) {
    return (flag == 0 ? 1451 : 1458) + day;
}

namespace {
// Guards the installed chooser, which is replaced and copied only under this lock.
std::mutex g_folderLock;
FolderChooser& InstalledFolderChooser() {
    // A function-local static is built at first use, so installing a chooser does not depend on
    // the order in which globals are initialised.
    static FolderChooser chooser;
    return chooser;
}
}  // namespace

// Replaces the earlier chooser; installing an empty one makes BrowseFolder answer 2.
void SetFolderChooser(FolderChooser chooser) {
    std::lock_guard<std::mutex> hold(g_folderLock);
    InstalledFolderChooser() = std::move(chooser);
}

// ---------------------------------------------------------------- page base

CDlgCommonMenu::CDlgCommonMenu(int templateId, IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : m_pView(view), m_pControls(controls), m_pDataEx(hub ? hub : GetDataEx()), m_nTemplateId(templateId) {}

// The watch thread uses this object, and destroying a std::thread that is still joinable would
// terminate the program.
CDlgCommonMenu::~CDlgCommonMenu() {
    StopCloseWatch();
}

// The watch needs the slot and settings that binding stores, so binding comes first. The result
// tells only whether the binding succeeded.
int CDlgCommonMenu::InitPage(int watch) {
    const int bound = BindSelectedUnit();
    if (watch == 1) StartCloseWatch();
    return bound;
}

// Returns 1 only when session, settings, command and a real model are all there. A 0 can still
// leave the slot, settings or session set, depending on how far the binding got, so callers should
// go by the result and not by one pointer.
int CDlgCommonMenu::BindSelectedUnit() {
    m_pSettings = nullptr;
    m_pSession = nullptr;
    m_nSlot = -1;
    if (m_pView == nullptr) return 0;
    CSlaveTable* session = m_pView->GetSlaveTable(-1);
    if (session == nullptr) return 0;
    m_nSlot = session->GetSlot();
    // Valid slots are 0 to 49.
    if (m_nSlot < 0 || m_nSlot > 49) return 0;
    m_pSettings = session->GetSettingParam();
    if (m_pSettings == nullptr) return 0;
    m_pSession = session;
    CSlaveCommand* command = m_pView->GetSlaveCommandOfSlot(-1);
    m_nModelId = m_pSettings->GetModelId();
    if (command == nullptr || m_nModelId == kModelNop) return 0;
    // Run mode and link kind are snapshots: IsEditable judges by these values until the next
    // binding, even if the logger changes meanwhile.
    m_nBindRunMode = session->GetSlaveRunMode();
    m_nBindState = session->GetLinkKind();
    command->GetUnitCount(m_nUnitCount);
    // Caps the count reported by the command at 10 units.
    m_nUnitCount = std::min(m_nUnitCount, 10);
    command->GetChannelCount(m_nChannelCount);
    command->GetLogicChannelCount(m_nLogicChannelCount);
    command->GetPulseChannelCount(m_nPulseChannelCount);
    return 1;
}

// Goes through GetUnitSession, so a selection hold applies here too.
CSettingParam* CDlgCommonMenu::GetUnitSettings() const {
    CSlaveTable* session = GetUnitSession();
    return session ? session->GetSettingParam() : nullptr;
}

// Follows the view's selection at each call, so two calls can return different loggers unless a
// hold is active. A held null stays null even if a logger is selected later.
CSlaveTable* CDlgCommonMenu::GetUnitSession() const {
    if (m_bHeld) return m_pHeldSession;
    return m_pView ? m_pView->GetSlaveTable(-1) : nullptr;
}

CSlaveCommand* CDlgCommonMenu::GetUnitCommand() const {
    if (m_bHeld) return m_pHeldCommand;
    return m_pView ? m_pView->GetSlaveCommandOfSlot(-1) : nullptr;
}

// Pins the selected session and command for the life of the scope. Holds may nest: only the
// outermost one takes the pointers and releases them, so an inner scope cannot end the hold early.
CDlgCommonMenu::CSelectionHold::CSelectionHold(CDlgCommonMenu& page) : m_page(page), m_outer(!page.m_bHeld) {
    if (!m_outer) return;
    // Both pointers must be fetched before m_bHeld is set; after that the getters would hand back
    // the old held values.
    m_page.m_pHeldSession = m_page.GetUnitSession();
    m_page.m_pHeldCommand = m_page.GetUnitCommand();
    m_page.m_bHeld = true;
}

CDlgCommonMenu::CSelectionHold::~CSelectionHold() {
    if (m_outer) m_page.m_bHeld = false;
}

// Needs a binding made in free run or demo play, and a link kind outside 7 to 10: kinds 6 and 11
// allow editing, 7 does not.
bool CDlgCommonMenu::IsEditable() const {
    const bool mode = m_nBindRunMode == kRunFreeRun || m_nBindRunMode == kRunDemoPlay;
    return mode && (m_nBindState < 7 || m_nBindState > 10);
}

bool CDlgCommonMenu::ShowsReplayedSettings() const {
    // Asks the current or held session rather than the values stored by the binding.
    CSlaveTable* session = GetUnitSession();
    const int mode = session ? session->RunMode() : 0;
    return mode == kRunPcFileReplay || mode == kRunDeviceReplay;
}

void CDlgCommonMenu::SetErrorMark(int controlId, bool marked) {
    const bool had = HasErrorMark(controlId);
    // Setting a mark to the state it already has is not recorded as a change. A control marked and
    // then cleared between two TakeChangedMarks calls is listed twice, so the reader should look
    // up its present state.
    if (marked == had) return;
    if (marked)
        m_errorMarks.insert(controlId);
    else
        m_errorMarks.erase(controlId);
    m_changedMarks.push_back(controlId);
}

std::vector<int> CDlgCommonMenu::TakeChangedMarks() {
    std::vector<int> changed;
    // The swap empties the member list, so each change is handed out once.
    changed.swap(m_changedMarks);
    return changed;
}

// Only ever disables. A control that the page turned off for its own reasons therefore stays off
// on an editable page.
void CDlgCommonMenu::ApplyEnableRule(int controlId) {
    if (!IsEditable()) m_pControls->Enable(controlId, false);
}

// The table ends at the entry with control id 0. The result is 1 as soon as one text could be set,
// so it does not prove that all of them were.
int CDlgCommonMenu::SetControlTexts(const stControlText* table) {
    int set = 0;
    for (; table != nullptr && table->controlId != 0; ++table)
        if (m_pControls->SetText(table->controlId, GetTextById(table->textId))) set = 1;
    return set;
}

std::wstring CDlgCommonMenu::GetTextById(int textId, const std::wstring& own) const {
    return kx::GetTextById(m_pDataEx, textId, own);
}

std::wstring CDlgCommonMenu::GetRowText(const VocabularyRow& row) const {
    return kx::GetRowText(m_pDataEx, row);
}

// The view is told of the modal state before the box opens and released after it closes. Without a
// hub no box appears and the answer is 1.
int CDlgCommonMenu::ShowMessageBox(const std::wstring& text, uint32_t style) {
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 1, 0);
    const int pressed = m_pDataEx ? m_pDataEx->ShowMessage(text, style) : 1;
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 0, 0);
    return pressed;
}

// Returns 2 when no chooser is installed or the chooser reports no choice; the caller's path is
// then untouched.
int CDlgCommonMenu::BrowseFolder(std::wstring& path) {
    FolderChooser chooser;
    {
        // The chooser is copied under the lock and called after its release, so an open folder
        // dialog does not block SetFolderChooser.
        std::lock_guard<std::mutex> hold(g_folderLock);
        chooser = InstalledFolderChooser();
    }
    std::wstring chosen = path;
    if (!chooser || !chooser(chosen, GetTextById(1142))) return 2;
    if (chosen.size() < 512) path = chosen;
    return 1;
}

int CDlgCommonMenu::DoModal() {
    // The runner is checked before the view is told of a modal page; otherwise the view would be
    // put in the modal state with no page coming to end it.
    IPageRunner* runner = GetPageRunner();
    if (!runner) return -1;
    NotifyModalStart();
    return runner->RunModal(*this);
}

bool CDlgCommonMenu::ChooseColour(uint32_t& colour) {
    if (!m_chooseColour) return false;
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 1, 0);
    // The chooser works on a copy, so a cancelled choice leaves the caller's colour as it was.
    uint32_t chosen = colour;
    const bool taken = m_chooseColour(chosen);
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 0, 0);
    if (taken) colour = chosen;
    return taken;
}

void CDlgCommonMenu::FillPageSelector(int ownCode) {
    // Stored before the early return, since OnPageSelectorChanged compares against it in either
    // case.
    m_nOwnSelectorCode = ownCode;
    std::vector<IPageHost::SettingMenuEntry> entries;
    if (m_pView == nullptr || !m_pView->GetSettingMenuEntries(entries)) {
        m_selectorItems.Clear(kPageSelectorId);
        m_pControls->SetComboSelection(kPageSelectorId, 0);
        return;
    }
    std::vector<ComboItem> pages;
    for (const IPageHost::SettingMenuEntry& entry : entries)
        pages.push_back({GetTextById(entry.textId), entry.code});
    FillItemsRow(*this, m_selectorItems, kPageSelectorId, pages, ownCode);
}

// Picking another page stores its code in m_nNextPage and closes this page as OK would, so the
// page's OK handling runs before the change.
void CDlgCommonMenu::OnPageSelectorChanged(int ownLabelTextId) {
    const int row = m_pControls->GetComboSelection(kPageSelectorId);
    const std::wstring picked = m_pControls->GetComboItemText(kPageSelectorId, row);
    // The page's own row picked again keeps the page (its label may be another text, as the
    // trigger entry's in dual sampling).
    const int rowCode = m_selectorItems.CodeAt(kPageSelectorId, row);
    if (picked == GetTextById(ownLabelTextId) || (rowCode >= 0 && rowCode == m_nOwnSelectorCode)) return;
    // The row's stored code is preferred; the shown text is matched against the page names only
    // when the row has none.
    const int code = rowCode >= 0
                         ? rowCode
                         : SettingsPageFromText(picked, [&](int textId) { return GetTextById(textId); });
    // An unrecognised text leaves m_nNextPage alone, yet the page still closes.
    if (code >= 0) m_nNextPage = code;
    if (m_pWindow)
        m_pWindow->PostOk();
    else
        OnOK();
}

// Opens the modal state that the first OnShowWindow ends again, which covers the time until the
// page is visible.
void CDlgCommonMenu::NotifyModalStart() {
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 1, 0);
}

void CDlgCommonMenu::OnShowWindow(bool shown) {
    // Only the first showing counts. Hiding and showing the page again later must not clear a
    // modal state that a message box has set since.
    if (!shown || m_bShown) return;
    m_bShown = 1;
    if (m_pView) m_pView->SendViewMessage(WM_APP_MODAL_STATE, 0, 0);
}

void CDlgCommonMenu::OnHelpNeedText(int controlId) {
    int textId = HelpTextIdOfControl(controlId);
    if (IsTimerPicker(controlId)) {
        // The trigger timer's pickers say what the logger's timer mode makes of them.
        const CSettingParam* settings = GetUnitSettings();
        const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
        // For a picker this replaces the table's answer: timer mode 3 gives text 1465, and a
        // missing record gives no help at all.
        textId = record ? TimerPickerHelpText(record->timerMode) : 0;
    }
    if (textId != 0 && m_pView) m_pView->PostViewMessage(WM_APP_HELP_TEXT, static_cast<uintptr_t>(textId), 0);
}

void CDlgCommonMenu::OnOK() {
    // The watch is joined before the dialog ends, so it can no longer ask a closing window to
    // close. The join may wait for the rest of a 100 ms sleep.
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgCommonMenu::OnCancel() {
    StopCloseWatch();
    EndDialog(kPageIdCancel);
}

// Covers a window that goes away without OK or Cancel; after either of them the extra stop does
// nothing.
void CDlgCommonMenu::OnDestroy() {
    StopCloseWatch();
}

CDlgCommonMenu::CWaitWindowScope::CWaitWindowScope(CDlgCommonMenu& page, int textId)
    : m_page(page), m_textId(textId) {
    // Nested scopes share one wait window: only the step from depth 0 to 1 shows it, with the
    // outermost scope's text.
    if (m_page.m_nWaitDepth++ != 0) return;
    ++m_page.m_nWaitShows;
    if (m_page.m_pWindow) m_page.m_pWindow->ShowWaitWindow(true, m_textId);
}

CDlgCommonMenu::CWaitWindowScope::~CWaitWindowScope() {
    // The window stays until the outermost scope ends, so a helper with its own scope does not
    // hide its caller's wait window.
    if (--m_page.m_nWaitDepth != 0) return;
    if (m_page.m_pWindow) m_page.m_pWindow->ShowWaitWindow(false, m_textId);
}

// The result is stored even without a window, so a page run without one still reports how it
// ended.
void CDlgCommonMenu::EndDialog(int result) {
    m_nEndResult = result;
    if (m_pWindow) m_pWindow->EndDialog(result);
}

// The watch looks the logger up through its slot at every pass: a logger that went away leaves
// no window behind to read.
void CDlgCommonMenu::StartCloseWatch() {
    if (m_nSlot < 0 || m_pSettings == nullptr || m_pSettings->GetModelId() != kLumsarModel) return;
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // watch is joined first.
    StopCloseWatch();
    m_bWatchStop = false;
    m_bWatchRunning = true;
    // The thread gets its own copy of the slot, so a later binding does not change which logger it
    // watches.
    const int slot = m_nSlot;
    m_watch = std::thread([this, slot] {
        for (;;) {
            CSlaveTable* session = m_pView ? m_pView->GetSlaveTable(slot) : nullptr;
            if (session && IsRecordingRunMode(session->GetSlaveRunMode())) {
                // The thread only posts a request or records a result. Calling OnCancel here would
                // make the watch join itself. The loop goes on afterwards and asks again at each
                // pass until it is stopped.
                if (m_pWindow)
                    m_pWindow->PostClose();
                else
                    m_nEndResult = kPageIdCancel;
            }
            // Ten short sleeps give about one check a second while a stop request is noticed
            // within about 100 ms.
            for (int i = 0; i < 10; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (m_bWatchStop) {
                    m_bWatchRunning = false;
                    return;
                }
            }
        }
    });
}

// May be called repeatedly, since an idle or already joined thread returns at once. It must not
// run on the watch thread itself.
void CDlgCommonMenu::StopCloseWatch() {
    if (!m_watch.joinable()) return;
    m_bWatchStop = true;
    m_watch.join();
    // Reset only after the join; cleared earlier, the thread could miss the request and the join
    // would never return.
    m_bWatchStop = false;
    m_bWatchRunning = false;
}

// ---------------------------------------------------------------- runner

namespace {
// Atomic, so it can be set and read from different threads. The pointer is not owned: the runner
// must live as long as it is installed.
std::atomic<IPageRunner*> g_pageRunner{nullptr};
}

void SetPageRunner(IPageRunner* runner) {
    g_pageRunner = runner;
}
IPageRunner* GetPageRunner() {
    return g_pageRunner.load();
}

// ---------------------------------------------------------------- rows of channels

bool CDlgCommonMenu::IsBoundLoggerReplaying() const {
    // The session is the one from the last binding, but its run mode is read now, unlike the
    // snapshot used by IsEditable.
    const int mode = m_pSession ? m_pSession->GetSlaveRunMode() : 0;
    return mode == 7 || mode == 8;
}

// A negative channel index shows an empty text. The field is locked during replay and enabled
// otherwise, whatever its earlier state.
void CDlgCommonMenu::RefreshAnnotationControl(CSlaveCommand& command, int controlId, int flat) {
    std::wstring text;
    if (flat >= 0) command.GetAnnotation(flat, text, 0);
    m_pControls->SetText(controlId, text);
    m_pControls->Enable(controlId, !IsBoundLoggerReplaying());
}

void CDlgCommonMenu::ApplyAnnotationControl(CSlaveCommand& command, int controlId, int flat) {
    // The annotations shown during a replay are never written back.
    if (IsBoundLoggerReplaying()) return;
    const std::wstring typed = m_pControls->GetText(controlId);
    const std::wstring cut = TruncateMultiByte(typed, 31);
    // The field is rewritten only if the text was cut at the limit of 31, so it shows exactly what
    // is stored.
    if (cut != typed) m_pControls->SetText(controlId, cut);
    command.PutAnnotation(flat, cut);
}

// Codes 0 and 1 move by one row, 2 and 3 by five, and 4 and 5 jump to the thumb. The position is
// not limited here: 3 with code 2 becomes -2 and still returns true. Other codes leave it
// unchanged and return false.
bool CDlgCommonMenu::ScrolledRowPosition(int code, int thumb, int& position) {
    switch (code) {
        case 0:
            position -= 1;
            return true;
        case 1:
            position += 1;
            return true;
        case 2:
            position -= 5;
            return true;
        case 3:
            position += 5;
            return true;
        case 4:
        case 5:
            position = thumb;
            return true;
        default:
            return false;
    }
}

}  // namespace kx

// ---------------------------------------------------------------- view time axes

namespace kx {

int CDlgCommonMenu::RefreshViewTimeAxes() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* settings = GetUnitSettings();
    if (!command || !settings || !settings->GetRecord() || !m_pView) return 0;
    // Created after the checks, so a call that returns 0 pauses nothing. It lasts to the end of
    // the function and so covers both axes.
    CFreeRunPause pause(command);
    m_pView->ApplySamplingToTmpFiles(-1, 0, settings->GetRecord()->timeDivA, 0, -1, -1, -1);
    m_pView->ApplySamplingToTmpFiles(-1, 1, settings->GetRecord()->timeDivB, 0, -1, -1, -1);
    return 1;
}

bool CDlgCommonMenu::AlignTopWith(int controlId, int anchorId) {
    stPageRect control, anchor;
    if (!m_pWindow || !m_pWindow->GetControlRect(controlId, control) ||
        !m_pWindow->GetControlRect(anchorId, anchor))
        return false;
    // Only the top is replaced; the rest of the rectangle goes back as it was read. If either
    // rectangle is unavailable, nothing moves.
    control.top = anchor.top;
    return m_pWindow->MoveControl(controlId, control);
}

}  // namespace kx
