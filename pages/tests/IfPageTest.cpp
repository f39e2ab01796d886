// The interface page against the simulated logger: the USB ID written at each change, the network
// settings sent together by the restart and read back, nothing else of the logger touched, and
// texts that are not addresses or host names never sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "pages/IfPage.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "pages/tests/PageRig.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

// Opens one interface page on a rig for as long as a test needs it. The controls are filled from
// the page's own template and handed over before OnInitDialog, whose result is kept so that each
// test can check it. Declare the rig first: the page is given a pointer to rig.host, so the rig
// has to outlive this object.
struct IfPageUnderTest {
    explicit IfPageUnderTest(PageRig& rig, int model = 4) {
        page = CreateIfMenuForModel(model, &rig.host);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        initialised = page->OnInitDialog();
    }
    // Runs even when a failed ASSERT leaves the test early, so a page that was opened is also
    // closed.
    ~IfPageUnderTest() { page->OnDestroy(); }
    // Declared before page on purpose: members are destroyed in reverse order, so the page goes
    // while the controls it points to still exist.
    CMemoryDialogControls controls;
    std::unique_ptr<CDlgIfMenu> page;
    int initialised = 0;
};

TEST(IfPage, AddressesAndHostNamesAreCheckedBeforeTheyAreSent) {
    uint32_t a = 0;
    EXPECT_TRUE(ParseIpv4(L"127.0.0.66", a));
    // The first part of the address lands in the top byte: 127 is 0x7F and 66 is 0x42, with two
    // zero bytes between them.
    EXPECT_EQ(a, 0x7F000042u);
    EXPECT_EQ(FormatIpv4(a), L"127.0.0.66");
    // The texts cover the empty string, too few and too many parts, a part above 255, a sign, an
    // empty part, a trailing character and a part of four digits.
    for (const wchar_t* bad :
         {L"", L"1.2.3", L"1.2.3.4.5", L"256.0.0.1", L"1.2.3.-4", L"1..3.4", L"1.2.3.4;", L"1234.1.1.1"})
        EXPECT_FALSE(ParseIpv4(bad, a)) << bad;
    EXPECT_TRUE(IsSafeHostName(L"KX-SIM2"));
    // An empty host name is accepted, unlike an empty address.
    EXPECT_TRUE(IsSafeHostName(L""));
    // The name is sent inside quotes on a command line, so a quote, a semicolon or a line end in
    // it could end the string or the command early.
    for (const wchar_t* bad : {L"a\"b", L"a;*RST", L"a b", L"x\r\n"})
        EXPECT_FALSE(IsSafeHostName(bad)) << bad;
}

TEST(IfPage, TheUsbIdIsWrittenAtEachChangeWithinItsRange) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    IfPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    // A LAN link keeps the network rows usable (the restart reconnects the link); the DHCP
    // setting of the logger (off) enables the four addresses.
    for (int id : {IDC_IF_USBID, IDC_IF_DHCP_ON, IDC_IF_IP, IDC_IF_PORT, IDC_IF_KEEPALIVE, IDC_IF_RESTART})
        EXPECT_TRUE(t.controls.IsEnabled(id)) << id;
    stDeviceSetting* r = rig.Settings()->GetRecord();
    // A known start value that differs from the first key; if the cache already held 1, typing 1
    // would send nothing.
    r->connection.usbId = 0;
    // Lines() hands over what arrived since its last call, so a call with the result dropped
    // clears the lines of the opening.
    rig.Lines();
    t.controls.SetText(IDC_IF_USBID, L"1");  // typing "12": the first key sends 1
    t.page->OnCommand(IDC_IF_USBID);
    // 12 must be neither sent nor cached. Had it reached the cache, the 1 typed next would differ
    // from it and a second ":IF:ID 1" would show up below.
    t.controls.SetText(IDC_IF_USBID, L"12");
    t.page->OnCommand(IDC_IF_USBID);
    t.controls.SetText(IDC_IF_USBID, L"1");  // equal to the cache: nothing
    t.page->OnCommand(IDC_IF_USBID);
    t.controls.SetText(IDC_IF_USBID, L"3");
    t.page->OnCommand(IDC_IF_USBID);
    const std::vector<std::string> lines = rig.Lines();
    std::vector<std::string> ids;
    // rfind with position 0 tests for a prefix. The prefix has no space after it, so a query of
    // the ID would be collected too and would fail the comparison.
    for (const std::string& l : lines)
        if (l.rfind(":IF:ID", 0) == 0) ids.push_back(l);
    EXPECT_EQ(ids, (std::vector<std::string>{":IF:ID 1", ":IF:ID 3"}));
    EXPECT_EQ(r->connection.usbId, 3);
    EXPECT_EQ(rig.logger->Logger()->Value(":IF:ID"), "3");
}

TEST(IfPage, TheRestartSendsTheNetworkTogetherAndReadsTheAddressesBack) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    IfPageUnderTest t(rig);
    ASSERT_EQ(t.initialised, 1);
    CSimLogger& logger = *rig.logger->Logger();
    // Two settings that do not belong to the interface page, remembered here to show after the
    // restart that they kept their values.
    const std::string samp = logger.Value(":DATA:SAMP");
    const std::string capt = logger.Value(":DATA:CAPT");
    rig.Lines();
    // DHCP has to be off for this part: with it on, the restart leaves the four addresses out.
    t.controls.SetChecked(IDC_IF_DHCP_ON, false);
    t.controls.SetChecked(IDC_IF_DHCP_OFF, true);
    t.controls.SetText(IDC_IF_IP, L"127.0.0.66");
    t.controls.SetText(IDC_IF_SUBNET, L"255.0.0.0");
    t.controls.SetText(IDC_IF_GATEWAY, L"127.0.0.1");
    t.controls.SetText(IDC_IF_DNS, L"not an address");
    // A field change sends nothing; a text that is no address is marked.
    for (int id : {IDC_IF_IP, IDC_IF_SUBNET, IDC_IF_GATEWAY, IDC_IF_DNS}) t.page->OnCommand(id);
    EXPECT_FALSE(t.page->HasErrorMark(IDC_IF_IP));
    EXPECT_TRUE(t.page->HasErrorMark(IDC_IF_DNS));
    EXPECT_TRUE(rig.Lines().empty());
    t.controls.SetText(IDC_IF_PORT, L"8024");
    t.controls.SetText(IDC_IF_HOST, L"BENCH-7");
    // The counter runs on over the page's life, so only the difference counts. It proves that the
    // window was shown at all, which its being hidden afterwards cannot.
    const int shown = t.page->WaitWindowShows();
    t.page->OnCommand(IDC_IF_RESTART);
    // The restart ran under the progress window, which is gone again.
    EXPECT_EQ(t.page->WaitWindowShows(), shown + 1);
    EXPECT_FALSE(t.page->IsWaitWindowShown());
    const std::vector<std::string> lines = rig.Lines();
    auto sent = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(sent(":IF:DHCP OFF"));
    EXPECT_TRUE(sent(":IF:IP 127,0,0,66"));
    EXPECT_TRUE(sent(":IF:SUBN 255,0,0,0"));
    EXPECT_TRUE(sent(":IF:GATEW 127,0,0,1"));
    EXPECT_TRUE(sent(":IF:PORT 8024"));
    // The restart is sent as a query, and either the short or the long spelling passes.
    EXPECT_TRUE(sent(":IF:RES?") || sent(":IF:RESET?"));
    // The space after DNS limits the match to a setting; the query of the read-back, which has a
    // question mark there, is allowed.
    EXPECT_FALSE(std::any_of(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(":IF:DNS ", 0) == 0; }));
    EXPECT_EQ(logger.Value(":IF:NAME"), "\"BENCH-7\"");
    // Read back: the page and the cache show what the logger reports.
    const stDeviceSetting* r = rig.Settings()->GetRecord();
    EXPECT_EQ(r->connection.ipAddress, 0x7F000042u);
    EXPECT_EQ(t.controls.GetText(IDC_IF_IP), L"127.0.0.66");
    EXPECT_EQ(r->connection.port, 8024);
    // Nothing else of the logger changed.
    EXPECT_EQ(logger.Value(":DATA:SAMP"), samp);
    EXPECT_EQ(logger.Value(":DATA:CAPT"), capt);
    // Queries may go to any part of the logger. A line that sets something must start with :IF:,
    // :STAT: or an asterisk.
    for (const std::string& l : lines)
        EXPECT_TRUE(l.rfind(":IF:", 0) == 0 || l.rfind(":STAT:", 0) == 0 || l[0] == '*' || l.back() == '?')
            << l;
    // DHCP on: the four addresses are skipped, port, keep-alive and host name still go.
    t.controls.SetChecked(IDC_IF_DHCP_ON, true);
    // Put between quotes unchecked, this text would close the string after the a and start a
    // second command, *RST.
    t.controls.SetText(IDC_IF_HOST, L"a\";*RST");
    t.page->OnCommand(IDC_IF_RESTART);
    // Holds the lines of the second restart only, as those of the first were already taken.
    const std::vector<std::string> again = rig.Lines();
    EXPECT_TRUE(std::find(again.begin(), again.end(), ":IF:DHCP ON") != again.end());
    EXPECT_FALSE(std::any_of(
        again.begin(), again.end(), [](const std::string& l) { return l.rfind(":IF:IP ", 0) == 0; }));
    // The name may still be asked for, hence the test of the last character; only a line that sets
    // it is a failure.
    EXPECT_FALSE(std::any_of(again.begin(), again.end(), [](const std::string& l) {
        return l.rfind(":IF:NAME", 0) == 0 && l.back() != '?';
    }));
    // The refused text does not stay in the box, which shows the logger's name again.
    EXPECT_EQ(t.controls.GetText(IDC_IF_HOST), L"BENCH-7");
}

TEST(IfPage, TheModelVariantsLockTheirRows) {
    {
        PageRig cimra(SimModel::Cimra, 10);
        ASSERT_NE(cimra.window, nullptr);
        // The inner scope closes this page and its rig before the next rig is built.
        IfPageUnderTest t(cimra, 10);  // Cimra: value rows hidden, every value control disabled
        EXPECT_FALSE(t.controls.IsShown(IDC_IF_IP));
        EXPECT_TRUE(t.controls.IsShown(IDC_IF_HOST));
        EXPECT_FALSE(t.controls.IsEnabled(IDC_IF_HOST));
        EXPECT_FALSE(t.controls.IsEnabled(IDC_IF_USBID));
    }
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    {
        // The rig still simulates a Kelmar: the variant under test follows from the number given
        // to CreateIfMenuForModel.
        IfPageUnderTest t(rig, 3);  // Hovra: no DHCP, gateway, DNS, keep-alive, host name or restart
        for (int id :
             {IDC_IF_DHCP_ON, IDC_IF_GATEWAY, IDC_IF_DNS, IDC_IF_KEEPALIVE, IDC_IF_HOST, IDC_IF_RESTART})
            EXPECT_FALSE(t.controls.IsEnabled(id)) << id;
        EXPECT_TRUE(t.controls.IsEnabled(IDC_IF_USBID));
    }
    {
        IfPageUnderTest t(rig, 4);
        EXPECT_EQ(t.controls.GetComboCount(IDC_IF_KEEPALIVE), 7);
    }
}

}  // namespace
}  // namespace kx::test

// The mark page lives beside the interface page's tests: both are single pages of text rows.
#include "pages/MarkPage.h"

namespace kx::test {
namespace {

// The first constructor argument selects the mode. With 1 the set buttons are off and OK writes
// the texts; with 0 a set button writes its own text, puts the mark and leaves the page open.
TEST(MarkPage, EditModeWritesAllEightTextsAndMarkModePutsAMark) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    {
        CDlgMarkMenu page(1, &rig.host, nullptr);
        CMemoryDialogControls controls;
        AddTemplateControls(controls, *page.Template());
        controls.AddControl(0, ControlKind::Static);
        page.SetControls(&controls);
        ASSERT_EQ(page.OnInitDialog(), 1);
        for (int id = IDC_MARK_SET_1; id <= IDC_MARK_SET_8; ++id) EXPECT_FALSE(controls.IsEnabled(id));
        EXPECT_TRUE(controls.IsEnabled(IDC_PAGE_SELECTOR));
        // Ten characters more than are kept: the cache is expected to hold the first 30. Text 2 is
        // messages[1], since the controls count from 1 and the array from 0.
        controls.SetText(IDC_MARK_TEXT_2, std::wstring(40, L'A'));
        rig.Lines();
        page.OnCommand(kPageIdOk);
        const std::vector<std::string> lines = rig.Lines();
        // All eight are written although only one text was edited; queries are left out of the
        // count.
        EXPECT_EQ(
            std::count_if(lines.begin(),
                          lines.end(),
                          [](const std::string& l) { return l.rfind(":MARK:", 0) == 0 && l.back() != '?'; }),
            8);
        EXPECT_EQ(rig.Settings()->GetMarkSetting().messages[1], std::wstring(30, L'A'));
        EXPECT_EQ(page.EndResult(), kPageIdOk);
        // Called while the controls still exist: they are declared after the page and so are
        // destroyed before it.
        page.OnDestroy();
    }
    CDlgMarkMenu page(0, &rig.host, nullptr);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page.Template());
    controls.AddControl(0, ControlKind::Static);
    page.SetControls(&controls);
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_TRUE(controls.IsEnabled(IDC_MARK_SET_3));
    EXPECT_FALSE(controls.IsEnabled(IDC_PAGE_SELECTOR));
    controls.SetText(IDC_MARK_TEXT_3, L"Valve open");
    rig.Lines();
    page.OnCommand(IDC_MARK_SET_3);
    const std::vector<std::string> lines = rig.Lines();
    // The whole list is compared, so order matters and nothing else may be sent: the text has to
    // arrive before the mark is executed, or the mark would carry the old one.
    EXPECT_EQ(lines, (std::vector<std::string>{":MARK:SET3:MESS \"Valve open\"", ":MARK:SET3:EXEC"}));
    EXPECT_EQ(rig.Settings()->GetMarkSetting().messages[2], L"Valve open");
    EXPECT_EQ(page.EndResult(), 0);  // the page stays open
    page.OnDestroy();
}

}  // namespace
}  // namespace kx::test

#include "pages/InfoPage.h"

namespace kx::test {
namespace {

TEST(InfoPage, ShowsTheCachedVersionsAndSendsNothing) {
    PageRig rig;
    ASSERT_NE(rig.window, nullptr);
    // A value set only in the cache; seeing it in the control proves that the page reads the cache
    // and not the logger.
    rig.Settings()->GetRecord()->versionOs = L"3.1";
    CDlgInformationMenu page(&rig.host, nullptr);
    CMemoryDialogControls controls;
    AddTemplateControls(controls, *page.Template());
    controls.AddControl(0, ControlKind::Static);
    page.SetControls(&controls);
    // Cleared just before OnInitDialog, so the check that follows covers the opening of the page
    // itself.
    rig.Lines();
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_TRUE(rig.Lines().empty());
    EXPECT_EQ(controls.GetText(IDC_INFO_MODEL), L"Kelmar");
    EXPECT_EQ(controls.GetText(IDC_INFO_OS), L"3.1");
    EXPECT_EQ(controls.GetText(IDC_INFO_MAIN), rig.Settings()->GetRecord()->versionMain);
    page.OnDestroy();
}

}  // namespace
}  // namespace kx::test

// The filter page shares this file: another small page of one module's rows.
#include "pages/AmpChoiceTables.h"
#include "pages/FilterPage.h"

namespace kx::test {
namespace {

// A Kelmar with a charge module followed by a voltage module. The first three channels each get a
// different input, AC, IEPE and DC, because the high-pass list depends on it.
PageRig ChargeRig() {
    return PageRig(SimModel::Kelmar, 4, [](CSimLogger& l) {
        l.SetValue(":INFO:TYP", "\"CHA,V\"");
        l.SetValue(":INFO:VER:MAIN", "\"1.60\"");
        l.SetValue(":AMP:CH1:INP", "AC");
        l.SetValue(":AMP:CH2:INP", "IEPE");
        l.SetValue(":AMP:CH3:INP", "DC");
    });
}

// Keeps the order of the list, so a comparison checks the sequence of the entries as well as their
// texts.
std::vector<std::wstring> ComboTexts(IDialogControls& c, int id) {
    std::vector<std::wstring> items;
    for (int i = 0; i < c.GetComboCount(id); ++i) items.push_back(c.GetComboItemText(id, i));
    return items;
}

TEST(FilterPage, TheHighPassListFollowsTheChannelsInputAndAChoiceIsWrittenAtOnce) {
    PageRig rig = ChargeRig();
    ASSERT_NE(rig.window, nullptr);
    CSettingParam& s = *rig.Settings();
    s.ChannelFlagRef(1) = 0;  // IEPE without TEDS
    // The caller owns the controls and declares them before the page, so they outlive it. The
    // lambda returns a value, which rules out ASSERT inside it, hence the EXPECT.
    auto open = [&](int channel, CMemoryDialogControls& controls) {
        auto page = std::make_unique<CDlgHpfMenu>(0, channel, 0, 10, &rig.host, nullptr);
        AddTemplateControls(controls, *page->Template());
        controls.AddControl(0, ControlKind::Static);
        page->SetControls(&controls);
        EXPECT_EQ(page->OnInitDialog(), 1);
        return page;
    };
    {
        CMemoryDialogControls c;
        auto page = open(0, c);
        // With an AC input there is a single entry and nothing to choose, so the combo is
        // disabled.
        EXPECT_EQ(ComboTexts(c, IDC_HPF_HPF), (std::vector<std::wstring>{L"AC"}));
        EXPECT_FALSE(c.IsEnabled(IDC_HPF_HPF));
        EXPECT_EQ(c.GetText(IDC_HPF_UNIT), L"CHA");
        EXPECT_EQ(c.GetText(IDC_HPF_CHANNEL), L"1");
        page->OnDestroy();
    }
    {
        CMemoryDialogControls c;
        auto page = open(1, c);
        EXPECT_EQ(c.GetComboCount(IDC_HPF_HPF), 1);  // 1Hz only
        EXPECT_FALSE(c.IsEnabled(IDC_HPF_HPF));
        page->OnDestroy();
    }
    CMemoryDialogControls c;
    auto page = open(2, c);
    EXPECT_EQ(c.GetComboCount(IDC_HPF_HPF), 4);  // OFF, 0.15Hz, 1Hz, 10Hz
    EXPECT_TRUE(c.IsEnabled(IDC_HPF_HPF));
    // The expected count comes from the choice table itself, so the test follows a change of that
    // table.
    EXPECT_EQ(c.GetComboCount(IDC_HPF_LPF), static_cast<int>(AmpFilterChoices(4, 7).count));
    rig.Lines();
    // Entry 3 of OFF, 0.15Hz, 1Hz, 10Hz is 10Hz, and channel index 2 is CH3, which gives
    // ":AMP:CH3:HPF 10HZ".
    c.SetComboSelection(IDC_HPF_HPF, 3);
    page->OnCommand(IDC_HPF_HPF);
    c.SetComboSelection(IDC_HPF_LPF, 1);
    page->OnCommand(IDC_HPF_LPF);
    const std::vector<std::string> lines = rig.Lines();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), ":AMP:CH3:HPF 10HZ") != lines.end());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), ":AMP:CH3:FILT LINE") != lines.end());
    EXPECT_EQ(c.GetComboSelection(IDC_HPF_HPF), 3);  // refilled from the cache
    page->OnDestroy();
}

TEST(FilterPage, TheAllChannelsPageWritesEveryChannelOfTheModule) {
    PageRig rig = ChargeRig();
    ASSERT_NE(rig.window, nullptr);
    // The channel argument -1 stands for all channels, and the page shows "All" in place of a
    // number.
    CDlgHpfMenuAll page(0, -1, 0, 10, &rig.host, nullptr);
    CMemoryDialogControls c;
    AddTemplateControls(c, *page.Template());
    c.AddControl(0, ControlKind::Static);
    page.SetControls(&c);
    ASSERT_EQ(page.OnInitDialog(), 1);
    EXPECT_EQ(c.GetText(IDC_HPF_CHANNEL), L"All");
    EXPECT_EQ(c.GetComboSelection(IDC_HPF_LPF), 0);
    rig.Lines();
    // Entry 2 goes out as 1HZ to each channel, including the first two, whose own pages offer no
    // choice.
    c.SetComboSelection(IDC_HPF_HPF, 2);
    page.OnCommand(IDC_HPF_HPF);
    const std::vector<std::string> lines = rig.Lines();
    // The search text cannot match 10HZ, as an H must follow the 1. A count above ten would mean
    // that channels outside this module were written as well.
    EXPECT_EQ(std::count_if(lines.begin(),
                            lines.end(),
                            [](const std::string& l) { return l.find(":HPF 1HZ") != std::string::npos; }),
              10);
    page.OnDestroy();
}

}  // namespace
}  // namespace kx::test
