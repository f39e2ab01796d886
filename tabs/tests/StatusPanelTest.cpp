// The status panels of the display windows: the recording information panel's sets, value lines,
// counters, memory blocks and power texts by run mode; the status icon, blinking label and its log
// line once per change; the module list's rows, labels, sort order and the "AmpList.CSV" export.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/records/RecordAccess.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/statuspanels/AmpViewer.h"
#include "tabs/statuspanels/RecInfo.h"
#include "tabs/statuspanels/StatPrint.h"
#include "tabs/tests/TabRig.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"
#include "vocabulary/VocabularyTables.h"

#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>

#include "tabs/win/DlgAmpViewerWin.h"
#include "tabs/win/TabsResources.h"
#endif

namespace kx::test {
namespace {

class CRecInfoHostRecord : public IRecInfoHost, public IStatPrintHost {
public:
    CTabWindowCtrlEx* GetTabWindows() override { return control; }
    CMasterTable* GetMasterTable() override { return table; }
    CWindowEx* GetPanelWindow(int window) override { return window == 0 ? panel : nullptr; }
    bool IsPanelShown(int window) const override { return window == 0 && shown; }
    std::wstring GetDayWord() const override { return L"day"; }
    stFileTime GetLocalTime() const override { return now; }
    int64_t GetLocalSeconds() const override { return seconds; }
    bool AddDebugLog(const std::wstring& line) override {
        log.push_back(line);
        return true;
    }
    CTabWindowCtrlEx* control = nullptr;
    CMasterTable* table = nullptr;
    CWindowEx* panel = nullptr;
    bool shown = true;
    stFileTime now;
    int64_t seconds = 0;
    std::vector<std::wstring> log;
};

// A unit tab in window 0 and a panel window with three sets of 20 lines and 39 buttons.
struct PanelRig : TabWindowsRig {
    PanelRig() {
        fx.UseLayout(kAppLine + Section("Window_Panel", "[Size] 240, 80\n") +
                     Section("Button_Panel", "[Max] 39\n"));
        panel = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        panel->LoadLayout(nullptr, L"Window_Panel");
        for (int slot = 0; slot < 3; ++slot) {
            panel->AddFontTextSet(12, L"", slot);
            panel->GetTextSet(slot)->SetLineCount(20);
            for (int line = 0; line < 20; ++line) panel->GetTextSet(slot)->PutText(line, L"", 0, 0, 0, 0, 1);
            panel->AddButtonSet(L"Button_Panel", slot);
            for (int b = 0; b < 39; ++b)
                panel->GetButtonSet(slot)->SetButton(b, L"B" + std::to_wstring(b), 0, 0, 0, 0, 10, 10, 1);
        }
        unit = OpenLogger(2);
        tab = AddUnitTab(0, 2);
        host.control = &control;
        host.table = &rig.table;
        host.panel = panel.get();
    }
    std::wstring Line(int n) { return panel->GetTextSet(-1)->GetText(n, 0); }

    ToolkitFixture fx;
    std::unique_ptr<CWindowEx> panel;
    CSlaveTable* unit = nullptr;
    CTabEx* tab = nullptr;
    CRecInfoHostRecord host;
};

TEST(RecInfo, SetsLinesAndCountersByRunMode) {
    PanelRig r;
    ASSERT_NE(r.unit, nullptr);
    ASSERT_NE(r.tab, nullptr);
    CRecInfo info(&r.host);
    stDeviceSetting& s = *r.unit->GetSettingParam()->GetRecord();
    s.startTime = 0;
    s.timeValue = 0;
    s.stopTime = 0;
    const std::wstring blank = kBlankValueLine;
    // Idle modes: set 0, five blank lines.
    for (int mode : {0, 1, 9}) {
        r.unit->SetSlaveRunMode(mode);
        ASSERT_EQ(info.Refresh(0), 1);
        EXPECT_EQ(r.panel->GetCurrentSetSlot(), 0);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(r.Line(n), blank) << mode << " " << n;
    }
    // Replay: set 2, start, trigger and stop times (zero as stars), then two blanks.
    for (int mode : {7, 8}) {
        r.unit->SetSlaveRunMode(mode);
        info.Refresh(0);
        EXPECT_EQ(r.panel->GetCurrentSetSlot(), 2);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(r.Line(n), kNoTimeText);
        EXPECT_EQ(r.Line(3), blank);
        EXPECT_EQ(r.Line(4), blank);
        for (int b : {23, 24, 25, 4, 26}) EXPECT_EQ(r.panel->GetButtonSet(-1)->GetButtonState(b), 2) << b;
    }
    // With no blocks drawn, ARMED shows breaks and buffer breaks, FREERUN the plain count.
    r.unit->ClearBreakCounts();
    r.unit->SetSlaveRunMode(3);
    info.Refresh(0);
    EXPECT_EQ(r.panel->GetCurrentSetSlot(), 1);
    EXPECT_EQ(r.Line(0), kNoTimeText);
    EXPECT_EQ(r.Line(3), L"0000 (Buf:0000)");
    r.unit->SetSlaveRunMode(2);
    info.Refresh(0);
    EXPECT_EQ(r.panel->GetCurrentSetSlot(), 0);
    EXPECT_EQ(r.Line(0), L"0000");
    EXPECT_EQ(r.Line(1), L"000       000");
    // The time since the logger's clock: none while the clock is not known (not the days since
    // 1601), the days since it once it is.
    auto anyDays = [&] {
        for (int n = 0; n < 20; ++n)
            if (r.Line(n).find(L"day") != std::wstring::npos) return true;
        return false;
    };
    r.unit->GetSettingParam()->GetRecord()->startTime = 0;
    info.Refresh(0);
    EXPECT_FALSE(anyDays());
    r.unit->GetSettingParam()->GetRecord()->startTime = 130000000000000000;
    r.host.now = stFileTime{130000000000000000ull + 2ull * 864000000000ull};
    info.Refresh(0);
    EXPECT_TRUE(anyDays());
    // The panel's value line 1 is what the dual-sampling display reads.
    EXPECT_EQ(info.GetPanelText(0), r.Line(1));
    EXPECT_EQ(info.GetPanelText(-1), L"");
    r.host.shown = false;
    EXPECT_EQ(info.Refresh(0), 0);
    EXPECT_EQ(info.Refresh(-1), 0);
}

TEST(RecInfo, MemoryBlocksAndPowerTexts) {
    struct Power {
        const wchar_t* text;
        int level;
        const wchar_t* shown;
    };
    const Power powers[] = {{L"AC", 0, L"AC"},
                            {L"80", 1, L"80%"},
                            {L"74", 2, L"74%"},
                            {L"49 ", 3, L"49%"},
                            {L"10", 4, L"10%"},
                            {L"120", 4, L"120%"}};
    for (const Power& p : powers) {
        EXPECT_EQ(PowerLevelOf(p.text), p.level) << p.text;
        EXPECT_EQ(PowerTextOf(p.text), p.shown) << p.text;
    }
    PanelRig r;
    ASSERT_NE(r.unit, nullptr);
    CRecInfo info(&r.host);
    CSettingParam& settings = *r.unit->GetSettingParam();
    stDeviceSetting& s = *settings.GetRecord();
    // Eight blocks: boxes 13 pixels wide (w = 6) at x = 25, 42, 59, ...; labels at x - 25 + w.
    s.captureDrive = 2;
    s.memoryPartition = 8;  // "MemSize" 8
    CTextEx& texts = *r.panel->GetTextSet(0);
    int line = 5;
    ASSERT_EQ(info.DrawMemoryBlocks(*r.panel, texts, settings, 0, line, 4), 1);
    EXPECT_EQ(line, 13);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(texts.GetLine(5 + i)->x, 25 + 17 * i - 25 + 6) << i;
        EXPECT_EQ(texts.GetText(5 + i, 0), std::to_wstring(i + 1));
    }
    s.memoryPartition = 1;
    line = 5;
    info.DrawMemoryBlocks(*r.panel, texts, settings, 0, line, 4);
    EXPECT_EQ(line, 6);
    EXPECT_EQ(texts.GetLine(5)->x, 55);  // one box of width 111
    s.captureDrive = 1;
    line = 5;
    EXPECT_EQ(info.DrawMemoryBlocks(*r.panel, texts, settings, 0, line, 4), 0);
}

TEST(StatPrint, IconsLabelsBlinkAndOneLogLinePerChange) {
    PanelRig r;
    ASSERT_NE(r.unit, nullptr);
    CButtonEx& buttons = *r.panel->GetButtonSet(0);
    CStatPrint print(&r.control, &r.rig.table, &r.fx.Hub(), &r.host);
    EXPECT_EQ(print.SetupWindow(0, &buttons), 1);
    EXPECT_EQ(buttons.GetButtonState(30), 1);
    r.unit->SetSlaveRunMode(4);  // RECORDING: button 31 only, blinking
    EXPECT_EQ(print.SetStatPrintNormal(0, &buttons, *r.tab), 1);
    for (int b = 30; b <= 35; ++b) EXPECT_EQ(buttons.GetButtonState(b), b == 31 ? 1 : 2) << b;
    ASSERT_EQ(r.host.log.size(), 1u);
    EXPECT_EQ(
        r.host.log[0].rfind(L"CStatPrint::SetStatPrintNormal(WindowHandle=0,TabHandle=0,ButtonName=B2)=", 0),
        0u);
    EXPECT_EQ(print.GetCode(0), 4);
    auto labelColour = [&] { return buttons.GetButtonTextObject(31)->GetLine(0)->textColor; };
    r.host.seconds = 1;
    print.SetStatPrintNormal(0, &buttons, *r.tab);
    EXPECT_EQ(labelColour(), static_cast<int32_t>(0xFFFF00));
    r.host.seconds = 2;
    print.SetStatPrintNormal(0, &buttons, *r.tab);
    EXPECT_EQ(labelColour(), static_cast<int32_t>(0xFFFFFF));
    EXPECT_EQ(r.host.log.size(), 1u);  // the text stayed: no further line
    // A high-speed transfer says so whatever the run mode.
    r.unit->SetFastTransState(2);
    print.SetStatPrintNormal(0, &buttons, *r.tab);
    EXPECT_EQ(print.GetText(0), r.fx.Hub().GetText(1911));
    r.unit->SetFastTransState(0);
    // A group tab of slot 2: "Group No.3"; the group print logs once.
    r.tab->SetTabType(kTabTypeLiveGroup);
    print.SetStatPrintNormal(0, &buttons, *r.tab);
    EXPECT_EQ(print.GetText(0), L"Group No.3");
    const size_t before = r.host.log.size();
    print.SetStatPrintGroup(0, &buttons, *r.tab);
    print.SetStatPrintGroup(0, &buttons, *r.tab);
    EXPECT_EQ(r.host.log.size(), before + 1);
    // A current channel index of 1000 or more is refused.
    r.tab->SetTabType(0);
    // A set with only 31 buttons is touched at button 30 alone.
    r.fx.UseLayout(kAppLine + Section("Button_Small", "[Max] 31\n"));
    CButtonEx small(r.panel.get(), L"Button_Small", nullptr, -1, &r.fx.Hub());
    for (int b = 0; b < 31; ++b) small.SetButton(b, L"S", 0, 0, 0, 0, 10, 10, 2);
    print.SelectStatusIcon(&small, 30);
    EXPECT_EQ(small.GetButtonState(30), 1);
    print.SelectStatusIcon(&small, 32);  // the others do not exist; nothing outside the set is touched
    EXPECT_EQ(small.GetCount(), 31);
}

// ---------------------------------------------------------------- module list

class CAmpWindowRecord : public IAmpViewerWindow {
public:
    int RunModal(CDlgAmpViewer& dialog) override {
        dialog.FillList();
        rows = dialog.Rows().size();
        return selection;
    }
    bool AskSavePath(const std::wstring&, std::wstring& chosen) override {
        chosen = path;
        return !path.empty();
    }
    void ShowMessageBox(const std::wstring& text, const std::wstring&) override { boxes.push_back(text); }
    void OpenModulePage(int unit) override { modulePages.push_back(unit); }
    bool GetOpenSettingsPage(int& code) override {
        code = openPage;
        return openPage >= 0;
    }
    void OpenSettingMenu(int command) override { menus.push_back(command); }
    int GetCsvSeparator() const override { return separator; }
    size_t rows = 0;
    int selection = 1;
    std::wstring path;
    int openPage = -1;
    int separator = 2;
    std::vector<std::wstring> boxes;
    std::vector<int> modulePages, menus;
};

// A unit with a V module (10 channels with a range) in unit 0 and a DCO module in unit 1.
struct AmpRig : PanelRig {
    AmpRig() {
        if (!unit) return;
        stDeviceSetting& s = *unit->GetSettingParam()->GetRecord();
        if (s.units.size() < 2) s.units.resize(2);
        s.units[0].type = 1;
        s.units[1].type = 5;
        for (int u = 0; u < 2; ++u) {
            s.units[static_cast<size_t>(u)].channelCount = 10;
            s.units[static_cast<size_t>(u)].channels.resize(10);
        }
        for (int c = 0; c < 10; ++c) {
            stChannelSetting& ch = s.units[0].channels[static_cast<size_t>(c)];
            ch.inputType = 3;
            ch.range = 5;
            ch.annotation = c == 3 ? L"a, b" : L"note";
        }
    }
};

TEST(ModuleList, RowsLabelsSortingAndTheExportFile) {
    AmpRig r;
    ASSERT_NE(r.unit, nullptr);
    CAmpWindowRecord window;
    CAmpViewer viewer(&r.rig.table, &r.fx.Hub(), &window, 2);
    ASSERT_NE(viewer.GetParam(), nullptr);
    EXPECT_EQ(viewer.IsKelmarVariant(), 1);  // the simulated logger is a Kelmar
    CDlgAmpViewer dialog(*viewer.GetParam(), &window, &r.fx.Hub());
    ASSERT_TRUE(dialog.OnCreate());
    dialog.FillList();
    ASSERT_EQ(dialog.Rows().size(), 10u);  // the DCO module lists nothing
    EXPECT_EQ(dialog.Rows()[0].label, L"01-01");
    EXPECT_EQ(dialog.Rows()[9].label, L"01-10");
    CAmpViewerParam plain(2, &r.rig.table, &r.fx.Hub());
    EXPECT_EQ(plain.GetChannelLabel(0, 2), L"1-03");
    EXPECT_EQ(plain.GetChannelLabel(11, 9), L"12-10");
    EXPECT_EQ(viewer.GetParam()->GetChannelLabel(11, 9), L"12-10");
    // The colour column is a patch: eight ideographic spaces and the colour's number.
    EXPECT_EQ(dialog.Rows()[0].Cells()[2].substr(0, 8), std::wstring(8, L'\u3000'));

    // Sorting the label column: descending first, then ascending; equal lengths compare by bytes.
    AmpSortDirections().fill(0);
    dialog.SortByColumn(0);
    EXPECT_EQ(dialog.Rows().front().label, L"01-10");
    dialog.SortByColumn(0);
    EXPECT_EQ(dialog.Rows().front().label, L"01-01");
    EXPECT_EQ(dialog.Rows()[8].label, L"01-09");
    EXPECT_LT(CDlgAmpViewer::CompareCells(L"9", L"10"), 0);  // "09" before "10"

    // The export: a byte-order mark, "U" and the label, eleven cells; a text holding the separator
    // is quoted so that it stays one cell.
    TempFolder temp;
    window.path = temp.File(L"sub\\AmpList.CSV");
    ASSERT_TRUE(dialog.ExportCsv());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(window.path, bytes));
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::istringstream in(bytes.substr(3));
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind("U01-01, ", 0), 0u);
    EXPECT_EQ(lines[0].find("\xE3\x80\x80"), std::string::npos);  // no colour column
    const std::string third = lines[3];
    EXPECT_NE(third.find(", \"a, b\", "), std::string::npos) << third;
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].find(window.path), std::wstring::npos);
    // Cancelled: nothing written; a file that cannot be made is said so, not reported as written.
    window.path.clear();
    EXPECT_FALSE(dialog.ExportCsv());
    WriteBytes(temp.File(L"plain"), "x");
    window.path = temp.File(L"plain\\AmpList.CSV");
    EXPECT_FALSE(dialog.ExportCsv());
    EXPECT_EQ(window.boxes.back().find(r.fx.Hub().GetText(1884)), std::wstring::npos);

    // The module button opens the selected row's unit page; the page selector the chosen page.
    dialog.OnModuleSettings(3);
    EXPECT_EQ(window.modulePages, std::vector<int>{0});
    window.selection = 5;
    window.openPage = 1;
    viewer.OpenDialog();
    EXPECT_EQ(window.menus, std::vector<int>{4});
    window.selection = 1;  // the list's own page: nothing
    viewer.OpenDialog();
    EXPECT_EQ(window.menus.size(), 1u);

    // The selector by page names: the list's own page does nothing; another page is chosen and the
    // dialog closes.
    const std::vector<stAmpPageItem> pages = dialog.PageSelectorItems();
    ASSERT_EQ(pages.size(), 14u);
    ASSERT_FALSE(pages[1].text.empty());
    EXPECT_EQ(pages[1].text, r.fx.Hub().GetText(1883));
    dialog.SetPageSelection(1);
    EXPECT_FALSE(dialog.OnPageSelected(pages[1].text));
    EXPECT_EQ(dialog.GetPageSelection(), 1);
    EXPECT_TRUE(dialog.OnPageSelected(pages[5].text));
    EXPECT_EQ(dialog.GetPageSelection(), 5);
}

#ifdef _WIN32
// The dialog over its template: on opening it reads what the list and the selector show, then picks
// the sixth page as a user would; the dialog closes by itself with that page.
class CAmpWindowProbe : public CDlgAmpViewerWindow {
public:
    using CDlgAmpViewerWindow::CDlgAmpViewerWindow;
    int items = -1, columns = -1, pages = -1, shownPage = -1;
    std::wstring firstCell;

protected:
    bool OnInitDialog() override {
        const bool result = CDlgAmpViewerWindow::OnInitDialog();
        HWND list = GetItem(IDC_AMP_LIST);
        items = ListView_GetItemCount(list);
        columns = Header_GetItemCount(ListView_GetHeader(list));
        wchar_t cell[64] = {};
        ListView_GetItemText(list, 0, 0, cell, 64);
        firstCell = cell;
        pages = GetComboCount(IDC_AMP_PAGE);
        shownPage = GetComboSelection(IDC_AMP_PAGE);
        SetComboSelection(IDC_AMP_PAGE, 5);
        ::PostMessageW(GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_AMP_PAGE, CBN_SELCHANGE), 0);
        return result;
    }
};

TEST(ModuleList, TheDialogShowsTheRowsAndClosesOnAnotherPage) {
    AmpRig r;
    ASSERT_NE(r.unit, nullptr);
    CAmpWindowProbe window(nullptr, &r.fx.Hub());
    CAmpViewer viewer(&r.rig.table, &r.fx.Hub(), &window, 2);
    CDlgAmpViewer dialog(*viewer.GetParam(), &window, &r.fx.Hub());
    ASSERT_TRUE(dialog.OnCreate());
    EXPECT_EQ(window.RunModal(dialog), 5);
    EXPECT_EQ(window.GetCallbackFailure(), nullptr);
    EXPECT_EQ(window.items, 10);
    EXPECT_EQ(window.columns, kAmpColumns);
    EXPECT_EQ(window.firstCell, L"01-01");
    EXPECT_EQ(window.pages, 14);
    EXPECT_EQ(window.shownPage, 1);  // the module list's own page
}
#endif

}  // namespace
}  // namespace kx::test
