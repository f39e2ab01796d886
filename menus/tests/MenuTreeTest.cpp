// Every root built fully; the roots the factory picks; the host call each entry makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "menus/ContextController.h"
#include "menus/MenuEntries.h"
#include "menus/MenuTrees.h"
#include "menus/PopupMenu.h"
#include "menus/WaveEntries.h"
#include "menus/tests/MenuRig.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

// A logger in free run with every optional entry's condition true.
MenuFacts RichFacts(int model) {
    MenuFacts f;
    // Mode 3 goes with the control-panel, tab and child-window roots in the factory test below,
    // and mode 2 with the connection roots.
    f.displayMode = 3;
    f.waveType = 1;
    f.tabType = 0;
    f.activeWindow = 0;
    f.selectedTab = 0;
    // Slot 0 is the logger that LiveWave() refers to as well, and it is the 0 in expected calls
    // such as ExecPulseClear(0) or CheckCrc(0). A test without a logger sets slot to -1
    // afterwards.
    f.slot = 0;
    f.runMode = 2;
    f.hasSettings = 1;
    f.hasCommands = 1;
    f.modelId = model;
    f.dcBridge = 1;
    f.replaySource = 1;
    f.recordingSource = 1;
    f.moduleList = 1;
    f.checkSum = 1;
    f.debugMode = 1;
    f.canMoveRight = 1;
    f.canMoveLower = 1;
    // The icon menus act on the focused button, so this is the 3 in ClickLoggerIcon(3),
    // DeleteSlot(3) and CutLogger(3). Tests that open those menus with these facts fill
    // host.slots[3] to match. analogReady and autoConnect are not set here; a test that depends on
    // them sets them after this call.
    f.focusedButton = 3;
    f.currentChannelMarked = 1;
    return f;
}

// Reads the size of the skin picture from the header of the BMP file, without decoding the
// picture. If the file cannot be read, the zeroed buffer gives a size of 0 by 0, which the caller
// catches with its ASSERT_GT.
kx::SizeI SkinSize() {
    std::string path;
    for (wchar_t c : std::wstring(UikitResFolder()) + L"System.bmp") path.push_back(static_cast<char>(c));
    std::ifstream file(path, std::ios::binary);
    // 26 bytes reach just to the end of the height: width at offset 18, height at offset 22, four
    // bytes each. The bytes are unsigned so that values from 0x80 up are not sign-extended when
    // they are combined.
    unsigned char header[26] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        // BMP fields are little-endian, so the first byte is the lowest: 00 04 00 00 gives 4 << 8
        // = 1024. The cast to int32_t makes FF in the top byte a negative number.
        return static_cast<int32_t>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                                    header[at + 3] << 24);
    };
    // A BMP stored top-down has a negative height, so the sign is dropped: -600 and 600 both mean
    // 600 rows.
    return {word(18), word(22) < 0 ? -word(22) : word(22)};
}

// Collects the entries in depth-first order, a parent before its children, and leaves out the
// entry it starts from. The pointers are borrowed from the tree, so the list is valid just while
// the root lives and its children are not rebuilt.
void Walk(const AbsContext& entry, std::vector<const AbsContext*>& all) {
    for (const auto& child : entry.Children()) {
        all.push_back(child.get());
        Walk(*child, all);
    }
}

// The ids of a list and of the lists shown beside it (its parents') are all different.
void CheckShownIds(const AbsContext& list, std::set<int> shown) {
    // The whole list is entered before the descent, so a sub-list is compared with all entries of
    // its parent and not just with those before it. shown is passed by value: each sub-list starts
    // from its own copy, and two sub-lists of one parent may use the same ids, since they are not
    // checked against each other.
    for (const auto& child : list.Children())
        EXPECT_TRUE(shown.insert(child->GetId()).second)
            << "id " << child->GetId() << " twice beside " << child->ClassName();
    for (const auto& child : list.Children())
        if (!child->HasNoChildren()) CheckShownIds(*child, shown);
}

// Builds each root by name in 24 situations (two models, three wave types, four run modes),
// whether or not the factory would pick it there. Ids, texts and picture positions are checked for
// each entry, and the class names are gathered in reached over all rounds. The tables are compared
// with reached at the end, because an entry may show up in just some of the situations.
TEST(MenuTrees, EveryRootBuiltFullyIsConsistent) {
    CRecordingMenuHost host;
    host.recentFiles = {L"C:\\Data\\a.QZV", L"C:\\Data\\b.QZV"};
    // Key 3 matches focusedButton in RichFacts(), so the icon menus find a filled slot.
    host.slots[3] = SlotFacts{4, 1, 2, 0, L"Logger", L"", L"", 3, 0};
    CMenuScope scope(host);
    const kx::SizeI skin = SkinSize();
    // Stops here when the picture could not be read; otherwise the bounds checks below would fail
    // entry by entry and hide the cause.
    ASSERT_GT(skin.cx, 0);
    std::set<std::string> reached;
    // Every root in every wave type and run state (live, recording, PC and logger replay).
    for (int model : {4, 8})
        for (int wave : {1, 2, 3})
            for (int runMode : {2, 4, 7, 8}) {
                // RichFacts() replaces all facts, so the wave type and run mode of this round have
                // to be set after it. host.wave gets the same wave type, which keeps the window's
                // facts in step with the menu facts.
                host.facts = RichFacts(model);
                host.facts.waveType = wave;
                host.facts.runMode = runMode;
                host.wave = LiveWave(wave);
                host.wave.imageFunc = 1;
                for (const std::string& name : RootClassNames()) {
                    SCOPED_TRACE(name + " wave " + std::to_string(wave) + " mode " + std::to_string(runMode));
                    std::unique_ptr<AbsContext> root = MakeRootByName(name);
                    ASSERT_NE(root, nullptr);
                    EXPECT_STREQ(root->ClassName(), name.c_str());
                    BuildFully(*root);
                    // The ids exist just after BuildFully() has numbered the lists, so this check
                    // has to follow it. The empty set says that nothing is shown beside the root's
                    // own list.
                    CheckShownIds(*root, {});
                    std::vector<const AbsContext*> all;
                    Walk(*root, all);
                    for (const AbsContext* entry : all) {
                        SCOPED_TRACE(entry->ClassName());
                        reached.insert(entry->ClassName());
                        EXPECT_GE(entry->GetId(), kFirstEntryId);
                        const int text = entry->GetLabelTextId();
                        // Text id 9 is exempt from the check. For the others ShippedText() is
                        // asked, because GetText() would answer a missing id with the non-empty
                        // "#<id>".
                        if (text != 9) {
                            EXPECT_FALSE(host.ShippedText(text).empty()) << "text id " << text;
                        }
                        // Arrows and picture cells are faces, not labels.
                        if (entry->GetFixedId() < 0) {
                            EXPECT_FALSE(entry->GetLabel().empty());
                        }
                        // An icon counts when the entry flags it or when its point lies in the
                        // icon area from kEntryIconOriginX on. The 16 by 16 cell has to lie wholly
                        // inside the skin: in a skin 256 wide, x may be 240 at most, as 240 + 16 =
                        // 256.
                        if (entry->GetIconFlag() == 1 || entry->GetIconImagePoint().x >= kEntryIconOriginX) {
                            const kx::PointI p = entry->GetIconImagePoint();
                            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + 16 <= skin.cx && p.y + 16 <= skin.cy)
                                << "icon " << p.x << "," << p.y;
                        }
                        const kx::PointI face = entry->GetFaceImagePoint();
                        // A negative x means that the entry has no face picture, so there is
                        // nothing to check.
                        if (face.x >= 0) {
                            EXPECT_TRUE(face.x + 16 <= skin.cx && face.y + 16 <= skin.cy)
                                << "face " << face.x << "," << face.y;
                        }
                    }
                }
            }
    // Every entry class of the tables is reached from some root.
    for (const EntryRowData& row : EntryRows()) EXPECT_TRUE(reached.count(row.name)) << row.name;
    // The wave entries come in several tables, so there is one loop more than for EntryRows(). A
    // new row that no root lists fails here with its name.
    for (std::span<const WaveRowData> table : WaveRowTables())
        for (const WaveRowData& row : table)
            // CCreateTab is CCreateTabR's base; no menu lists it on its own.
            if (std::string(row.name) != "CCreateTab") {
                EXPECT_TRUE(reached.count(row.name)) << row.name;
            }
}

// ---- the root the factory picks

struct RootCase {
    const char* what;
    // display, wave, runMode and tabType are copied into the host's facts, while window and item
    // are the arguments of CreateContextMenuRoot().
    int display;
    int window;
    int item;
    int wave;
    // A negative run mode stands for no logger: the loop then sets slot to -1 too, and to 0 for
    // the others.
    int runMode;
    int tabType;
    const char* root;  // "" none
};

// Checks which root class belongs to a button in a given situation, including those where no menu
// may open. Small differences matter: the PC replay rows differ just in the tab type, yet 0
// expects CControlPanelData_XY_PCPlay_Ng and 10 expects CControlPanelData_XY_Play_G. A new root or
// rule in the factory needs its row here.
TEST(MenuRoots, FactoryPicksTheRootOfTheSituation) {
    // clang-format off
    const RootCase cases[] = {
        {"Setting, Y-T live",             3, 1, 2, 1, 2, 0,  "CControlPanelSettting_YT_Fr_Ng"},
        {"Setting, Y-T live group",       3, 1, 2, 1, 2, 8,  ""},
        {"Setting, X-Y live group",       3, 1, 2, 2, 2, 9,  "CControlPanelSettting_XY_Fr_G"},
        {"Setting, FFT replay",           3, 1, 2, 3, 8, 0,  "CControlPanelSettting_FFT_Play_Ng"},
        {"Setting, Y-T timer",            3, 1, 2, 1, 6, 0,  ""},
        {"Setting, no connection",        3, 1, 2, 1, 1, 0,  ""},
        {"Data, no logger",               3, 1, 3, 0, -1, -1, "CControlPanelData_Nop"},
        {"Data, PC replay",               3, 1, 3, 2, 7, 0,  "CControlPanelData_XY_PCPlay_Ng"},
        {"Data, PC replay group",         3, 1, 3, 2, 7, 10, "CControlPanelData_XY_Play_G"},
        {"Data, armed",                   3, 1, 3, 1, 3, 0,  "CControlPanelData_Rep_Armed"},
        {"Convert, recording",            3, 1, 4, 3, 4, 0,  "CControlPanelConvert_FFT_Rec_Ng"},
        {"Action, Y-T no logger",         3, 1, 5, 1, -1, -1, "CControlPanelAction_YT_Rec_Ng"},
        {"Action, FFT",                   3, 1, 5, 3, 2, 0,  ""},
        {"Option, recording",             3, 1, 6, 1, 4, 0,  "CControlPanelOption_Rec"},
        {"Option, no logger",             3, 1, 6, 0, -1, -1, "CControlPanelOption_Nop"},
        {"panel change",                  3, 1, 1, 1, 2, 0,  "CControlPanelChangeUnique"},
        {"tab menu, device replay Y-T",   3, 2, 37, 1, 8, 0, "CControlPanelTab_DeviceReplay"},
        {"child windows",                 3, 2, 36, 1, 2, 0, "CChildWindow"},
        {"connect setting",               2, 1, 4, 0, -1, -1, "CConnectSettingUnique"},
        {"connect option",                2, 1, 6, 0, -1, -1, "CConnectControlPanelOptionUnique"},
        {"connect search",                2, 1, 2, 0, -1, -1, "CDeviceSearchUnique"},
        {"connect unknown button",        2, 1, 9, 0, -1, -1, ""},
        {"other display mode",            5, 1, 2, 1, 2, 0,  ""},
    };
    // clang-format on
    CRecordingMenuHost host;
    CMenuScope scope(host);
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from default facts in each round keeps a value of one row from deciding the
        // next.
        host.facts = MenuFacts{};
        host.facts.displayMode = c.display;
        host.facts.waveType = c.wave;
        host.facts.runMode = c.runMode;
        // Slot and run mode have to agree: run mode 2 gives slot 0, and -1 gives slot -1.
        host.facts.slot = c.runMode >= 0 ? 0 : -1;
        host.facts.tabType = c.tabType;
        std::unique_ptr<AbsContext> root = CreateContextMenuRoot(c.window, c.item);
        // A null root is turned into an empty string, so "no menu" is compared like a class name
        // and a failure prints both sides.
        EXPECT_EQ(root ? std::string(root->ClassName()) : std::string(), c.root);
    }
}

// In the connection view the root depends on the focused button. 179 and 180 have roots of their
// own, without an entry in slots; the small numbers are slots, and their status decides: 4 gives
// the device menu, 7 the file menu, 1 none. With -1 no button is focused and no menu is expected.
TEST(MenuRoots, ConnectionIconsPickTheirRoots) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts.displayMode = 2;
    host.slots[5].status = 4;
    host.slots[6].status = 7;
    host.slots[7].status = 1;
    const std::pair<int, const char*> cases[] = {{179, "CConnectWindowPCIconUnique"},
                                                 {180, "CConnectWindowTrashIconUnique"},
                                                 {5, "CDeviceIconConnect"},
                                                 {6, "CFileIconConnect"},
                                                 {7, ""},
                                                 {-1, ""}};
    for (auto [button, name] : cases) {
        host.facts.focusedButton = button;
        std::unique_ptr<AbsContext> root = CreateContextMenuRoot(8, -1);
        EXPECT_EQ(root ? std::string(root->ClassName()) : std::string(), name) << button;
    }
}

// ---- what the menus list under their conditions

TEST(MenuTrees, ConditionsDecideTheChildren) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    // The facts carry over from step to step, and each step changes just the fields it names. The
    // order of the steps therefore matters: moving one changes the conditions of those after it.
    host.facts = RichFacts(4);
    host.facts.dcBridge = 0;
    host.facts.analogReady = 0;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelSettting_YT_Fr_Ng")).size(), 11u);
    // Position 1 and position 5 are checked besides the count, so an entry that is replaced or
    // moved is noticed even when the number stays at 11.
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelSettting_YT_Fr_Ng"))[1], "CAmpViewerSetting");
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelSettting_YT_Fr_Ng"))[5], "CMarkSetting");
    // Kelmar without a DCB unit and with the analog output not ready: the DCO entry is dropped.
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelAction_YT_Fr_Ng")), std::vector<std::string>{"CPulseClear"});
    host.facts.analogReady = 1;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelAction_YT_Fr_Ng")),
              (std::vector<std::string>{"CPulseClear", "CDcoOutput"}));

    // RichFacts() resets all fields, so analogReady goes back to its default and dcBridge is 1
    // again. That matters for the Action menu below, which expects CDCBAutobalance and no
    // CDcoOutput.
    host.facts = RichFacts(7);
    host.facts.moduleList = 0;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelSettting_YT_Fr_Ng")).size(), 9u);
    host.facts.modelId = 8;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelAction_YT_Fr_Ng")),
              (std::vector<std::string>{"CPulseClear", "CDCBAutobalance", "CRamBlockClear"}));

    // CCheckCrc depends on checkSum. With it at 0 this root ends up with no children at all, which
    // HasNoChildren() shows.
    host.facts.checkSum = 0;
    EXPECT_TRUE(OpenRoot("CControlPanelAction_YT_Play_Ng")->HasNoChildren());
    host.facts.replaySource = 0;
    // host.recentFiles is empty in this test, and CFileHistory is expected all the same: the
    // history entry does not depend on there being files.
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelData_YT_PCPlay_Ng")),
              (std::vector<std::string>{
                  "CReviwPc", "CFileHistory", "COpenSaveFolder", "COpenDataFolder", "COpenUsedFolder"}));
    host.facts.cloud = 1;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelConvert_YT_Play_Ng")).size(), 6u);
    host.facts.dualSamplingActive = 1;
    EXPECT_EQ(ChildNames(*OpenRoot("CControlPanelData_YT_Rec_Ng")).front(), "CReviwPc");
}

TEST(MenuTrees, ConnectionIconMenus) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts.displayMode = 2;
    host.facts.focusedButton = 2;
    // Key 2 equals focusedButton, which is how the menu finds this slot. The fourth value is the
    // network address packed into 32 bits with the first part in the highest byte: 0xC0 is 192 and
    // 0xA8 is 168.
    host.slots[2] = SlotFacts{4, 0, 0, 0xC0A80005u, L"Bench", L"", L"", 2, 0};
    host.facts.debugMode = 0;
    EXPECT_EQ(ChildNames(*OpenRoot("CDeviceIconConnect")),
              (std::vector<std::string>{"CDeviceCut", "CConnectDelete", "CDeviceInfo"}));
    host.facts.debugMode = 1;
    // The tree is kept in a variable here, because caption points into it and is used after this
    // statement.
    std::unique_ptr<AbsContext> menu = OpenRoot("CDeviceIconConnect");
    EXPECT_EQ(ChildNames(*menu),
              (std::vector<std::string>{"CDeviceCut", "CConnectDelete", "COpenConnectLog", "CDeviceInfo"}));
    // debugMode adds COpenConnectLog in front of CDeviceInfo, which moves the caption from
    // position 2 to 3. OpenRoot() itself does not call FormatLabel(), so the test does it before
    // reading the label. The number shown counts from 1, so slot 2 reads No.3.
    AbsContext* caption = menu->GetChild(3);
    caption->FormatLabel();
    EXPECT_EQ(caption->GetLabel(), L"<Bench IP:192.168.0.5 No.3>");
    // debugMode is still 1 here, so the drop from four entries to three comes from the tab type
    // alone.
    host.slots[2].tabType = 4;
    EXPECT_EQ(ChildNames(*OpenRoot("CDeviceIconConnect")).size(), 3u);
    EXPECT_EQ(ChildNames(*OpenRoot("CFileIconConnect")), std::vector<std::string>{"CDeviceCut"});
    EXPECT_EQ(ChildNames(*OpenRoot("CConnectControlPanelOptionUnique")).size(), 8u);
}

TEST(MenuEntries, RecentFileLabelsAndDeviceCaptions) {
    const std::wstring path68(68, L'a');
    EXPECT_EQ(AbbreviateRecentFile(path68), path68);
    // One character over the limit of 68: 32 + 1 + 36 = 69. The first 32 and the last 36
    // characters remain, and the X between them gives way to three dots. Distinct letters on both
    // sides show where the cut lies.
    std::wstring path69 = std::wstring(32, L'b') + L"X" + std::wstring(36, L'c');
    EXPECT_EQ(AbbreviateRecentFile(path69), std::wstring(32, L'b') + L"..." + std::wstring(36, L'c'));
    // The second value differs with the kind of link: 1 here, where the label shows USB and the
    // third value, and 3 below, where it shows the name lab-7. The slot is passed counting from 0
    // and shown from 1, so 0 reads No.1 and 9 reads No.10.
    SlotFacts usb{3, 1, 2, 0, L"Kx", L"", L"", -1, -1};
    EXPECT_EQ(DeviceInfoLabel(usb, 0), L"Kx USB:2 No.1");
    SlotFacts net{3, 3, 0, 0, L"Kx", L"lab-7", L"", -1, -1};
    EXPECT_EQ(DeviceInfoLabel(net, 9), L"Kx lab-7 No.10");
}

// ---- numbering and the calling order

TEST(PopupMenu, NumbersChildrenAndCascades) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = RichFacts(4);
    host.recentFiles = {L"one.QZV", L"two.QZV", L"three.QZV"};
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelData_YT_Fr_Ng"), 0, 3, 10, 10));
    // root and history point into the tree that run owns. The last Choose() below closes the menu,
    // so neither may be used after it.
    AbsContext* root = run.Root();
    ASSERT_EQ(root->ChildCount(), 4u);
    // The four entries get 50 to 53 in order. A sub-menu goes on from there, so the files are 54,
    // 55 and 56, and ids stay distinct among the lists shown together.
    EXPECT_EQ(root->GetChild(0)->GetId(), 50);
    EXPECT_EQ(root->GetChild(3)->GetId(), 53);
    run.Choose(52, 1);  // the recent files: a sub-menu opens on hover
    AbsContext* history = root->GetChild(2);
    ASSERT_EQ(history->ChildCount(), 3u);
    EXPECT_EQ(history->GetChild(0)->GetId(), 54);
    EXPECT_EQ(history->GetChild(1)->GetLabel(), L"two.QZV");  // the reset on opening keeps the path
    EXPECT_TRUE(run.IsShown());
    // 55 is the second file. The second argument 0 is a click, where 1 above was a hover: the
    // click runs the entry, and the menu closes after it.
    run.Choose(55, 0);
    EXPECT_EQ(host.calls.back(), "OpenRecentFile(two.QZV)");
    EXPECT_EQ(run.Root(), nullptr);
}

// An id arrives as a plain number and may not belong to the menu that is open. Such a number has
// to be ignored: no call reaches the host and the menu stays as it is.
TEST(PopupMenu, IdsFromAMessageNeverReachPastTheTree) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = RichFacts(4);
    CPopupMenuRun run;
    run.Choose(50, 0);  // no menu: nothing
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelOption_Nop"), 0, 6, 0, 0));
    // The menu has seven entries with the ids 50 to 56, so 49 and 57 test the numbers just outside
    // on both sides. The others cover a negative id, zero and the largest int.
    for (int id : {-1, 0, 49, 57, 1000, 0x7FFFFFFF}) run.Choose(id, 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(run.IsShown());
    // The recent-file list shrank after the menu was built: the entry does nothing.
    host.recentFiles = {L"a", L"b"};
    CPopupMenuRun data;
    ASSERT_TRUE(data.Open(MakeRootByName("CControlPanelData_Nop"), 0, 3, 0, 0));
    // The hover builds the sub-menu while the list still has two files, which gives the second one
    // an id. The list is then cut to one, so the entry's index 1 lies past the end when it is
    // clicked. host.calls must still be empty, counting both menus.
    data.Choose(51, 1);
    host.recentFiles = {L"a"};
    data.Choose(55, 0);
    EXPECT_TRUE(host.calls.empty());
}

// The facts are read again when an entry is chosen, not just when the menu is built. The first
// entry of this menu would record ExecPulseClear(0) if the logger were still there.
TEST(PopupMenu, ACommandWithoutALoggerChangesNothing) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = RichFacts(8);
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelAction_YT_Fr_Ng"), 0, 5, 0, 0));
    host.facts.slot = -1;  // the logger went while the menu was open
    host.facts.runMode = -1;
    run.Choose(50, 0);
    EXPECT_TRUE(host.calls.empty());
}

// A command's modal dialog runs a message loop: a click queued before it closes the menu, or opens
// another, while the chosen entry is still running. The entry's tree outlives its command.
struct CReentrantMenuHost : CRecordingMenuHost {
    // Borrowed, and null until the test sets it. It has to point to the open menu before the
    // information entry is chosen, because ShowInformation() uses it without a check.
    CPopupMenuRun* run = nullptr;
    bool reopen = false;
    int ShowInformation() override {
        // The qualified call records "ShowInformation()", which the test's loop waits for; without
        // the qualifier this method would call itself without end.
        CRecordingMenuHost::ShowInformation();
        // Runs inside run->Choose(), so the tree of the chosen entry is closed while that entry's
        // command is still on the stack. With reopen set, the next line also puts a new tree in
        // its place.
        run->Close();
        if (reopen) run->Open(MakeRootByName("CControlPanelOption_Nop"), 0, 6, 0, 0);
        return 1;
    }
};

// Runs the same steps twice: once the command just closes its menu, once it opens another. After
// the command returns, Choose() must neither close the new menu nor touch the old one as if it
// were still shown.
TEST(PopupMenu, AMenuClosedOrReplacedWhileItsEntryRunsIsLeftAloneAfterIt) {
    for (bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "replaced" : "closed");
        CReentrantMenuHost host;
        CMenuScope scope(host);
        host.facts = RichFacts(4);
        host.reopen = reopen;
        CPopupMenuRun run;
        host.run = &run;
        // Every entry of the Option menu once; the information entry's command closes the menu.
        for (int id = 50;
             id < 60 && host.calls.end() ==
                            std::find(host.calls.begin(), host.calls.end(), std::string("ShowInformation()"));
             ++id) {
            // Choosing an entry may close the menu, so it is opened again for the next id. The
            // loop tries ids from 50 until the call is recorded, which spares the test from
            // knowing the place of the information entry.
            if (run.Root() == nullptr) {
                ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelOption_Nop"), 0, 6, 0, 0));
            }
            run.Choose(id, 0);
        }
        // Without this check the loop could end at id 60 with the command not run, and the checks
        // on the open menu would then say nothing about the case.
        ASSERT_NE(std::find(host.calls.begin(), host.calls.end(), std::string("ShowInformation()")),
                  host.calls.end());
        // The menu opened meanwhile stays open and shown; a closed one stays closed.
        EXPECT_EQ(run.Root() != nullptr, reopen);
        // Compared with reopen itself, so one line covers both rounds: shown after a replacement,
        // not shown after a plain close.
        EXPECT_EQ(run.IsShown(), reopen);
        // Ends the replacement menu in the second round; in the first round there is nothing left
        // to close.
        run.Close();
    }
}

// ---- the host call of each entry

struct CallCase {
    const char* root;
    // The last name is the entry that is clicked, and those before it are hovered to open their
    // sub-menus. {"CXYClear", "CXYClearExec"} opens one sub-menu and clicks inside it.
    std::vector<const char*> path;  // class names from the root
    const char* call;
    bool staysOpen = false;  // steppers and radio lists keep the menu open
};

// Each row opens a root, walks to one entry by class names and checks the text of the host call.
// The arguments depend on the facts set in the loop below: window and tab 0 come from LiveWave()
// or RichFacts(), icon 3 from focusedButton. A change to those helpers shows up here as many
// failing rows. Entries that step a value expect the menu to stay open, so that they can be
// clicked repeatedly.
TEST(PopupMenu, EachEntryMakesItsHostCall) {
    // clang-format off
    const CallCase cases[] = {
        {"CControlPanelSettting_YT_Fr_Ng", {"CAmpSetting"}, "OpenSettingMenu(1)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CAmpViewerSetting"}, "OpenAmpViewer()"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CDataSetting"}, "OpenSettingMenu(2)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CTriggerSetting"}, "OpenSettingMenu(3)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CAlarmSetting"}, "OpenSettingMenu(4)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CMarkSetting"}, "OpenSettingMenu(5)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"COptionSetting"}, "OpenSettingMenu(6)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CExcelSetting"}, "OpenSettingMenu(7)"},
        {"CControlPanelSettting_XY_Fr_Ng", {"CXYSetting"}, "OpenSettingMenu(8)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CMailSetting"}, "OpenSettingMenu(9)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CIFSetting"}, "OpenSettingMenu(10)"},
        {"CControlPanelSettting_YT_Fr_Ng", {"CDeviceInformation"}, "OpenSettingMenu(11)"},
        {"CControlPanelSettting_FFT_Fr_G", {"CFFTSetting"}, "OpenFftSetting()"},
        {"CMainTabUnique", {"CMainCopy"}, "CopyTab(0,0,0,-1,0)"},
        {"CMainTabUnique", {"CRLCopy"}, "CopyTabToRight(0,0)"},
        {"CMainTabUnique", {"CULCopy"}, "CopyTabToLower(0,0)"},
        {"CMainTabUnique", {"CRLMove"}, "MoveTabToRight(0,0)"},
        {"CMainTabUnique", {"CULMove"}, "MoveTabToLower(0,0)"},
        {"CMainTabUnique", {"CDeleteTab"}, "DeleteTabEntry(0,0)"},
        {"CMainTabPlay_NG", {"COpenSaveFolder"}, "OpenFolderOf(2)"},
        {"CControlPanelAction_YT_Fr_Ng", {"CPulseClear"}, "ExecPulseClear(0)"},
        {"CControlPanelAction_YT_Fr_Ng", {"CDCBAutobalance"}, "RunDialog(0,0)"},
        {"CControlPanelAction_YT_Rec_Ng", {"CDcoOutput"}, "ToggleDcoOutput()"},
        {"CControlPanelAction_XY_Fr_Ng", {"CRamBlockClear"}, "ClearMemory(0)"},
        {"CControlPanelAction_YT_Play_Ng", {"CCheckCrc"}, "CheckCrc(0)"},
        {"CControlPanelAction_XY_Fr_Ng", {"CXYClear", "CXYClearExec"}, "ClearXyDrawing(0)"},
        {"CControlPanelOption_Nop", {"CCameraDlgExe"}, "RunDialog(2,0)"},
        {"CControlPanelOption_Nop", {"CProtect"}, "OpenProtectDialog(1)"},
        {"CControlPanelOption_Nop", {"CChangeWall"}, "ChangeWallpaper()"},
        {"CControlPanelOption_Nop", {"CChangeLang"}, "OpenLanguageDialog()"},
        {"CControlPanelOption_Nop", {"CFileCsvConfig"}, "RunDialog(1,0)"},
        {"CControlPanelOption_Nop", {"CInformation"}, "ShowInformation()"},
        {"CControlPanelOption_Nop", {"CInitialize"}, "InitializeSettings()"},
        {"CConnectControlPanelOptionUnique", {"CDebugMode"}, "ToggleDebugMode()"},
        {"CControlPanelData_YT_Fr_Ng", {"CReviwPc"}, "ReviewFile(,0,1)"},
        {"CControlPanelData_YT_Fr_Ng", {"CDeviceData"}, "OpenDeviceData(0,-1)"},
        {"CControlPanelData_YT_Fr_Ng", {"CFileHistory", "CFileHistorySubmenu"}, "OpenRecentFile(C:\\Data\\a.QZV)"},
        {"CControlPanelData_YT_Fr_Ng", {"COpenDataFolder"}, "OpenFolderOf(0)"},
        {"CControlPanelData_Nop", {"COpenUsedFolder"}, "OpenFolderOf(1)"},
        {"CControlPanelData_YT_Play_Ng", {"CChangeFileReview"}, "ChangeFileReview(,-1,-1,1)"},
        {"CControlPanelConvert_YT_Play_Ng", {"CFileConvert"}, "OpenFileConvert(-1,0,0,0,0)"},
        {"CControlPanelConvert_NOP", {"CCsvBatch"}, "RunDialog(3,3)"},
        {"CControlPanelConvert_NOP", {"CFileCombine"}, "RunDialog(3,4)"},
        {"CControlPanelConvert_NOP", {"CDataComposite"}, "RunDialog(3,5)"},
        {"CControlPanelConvert_YT_Fr_Ng", {"CCsvOutput"}, "OpenCsvOutput()"},
        {"CControlPanelConvert_YT_Fr_Ng", {"CPrint"}, "OpenPrintDialog(0)"},
        {"CControlPanelConvert_YT_Fr_Ng", {"CDisplayCopy"}, "OpenPrintDialog(1)"},
        {"CConnectWindowPCIconUnique", {"CSearchConnect"}, "ClickLoggerIcon(179)"},
        {"CConnectWindowPCIconUnique", {"CConnectInfoLog"}, "OpenConnectInfoLog()"},
        {"CConnectWindowTrashIconUnique", {"CConnectInfoFileIconDelete"}, "DeleteFileIcons()"},
        {"CConnectSettingUnique", {"CLumpFileIconDelete"}, "DeleteFileIcons()"},
        {"CConnectSettingUnique", {"CLumpConnect"}, "UpdateTabButtons()"},
        {"CConnectSettingUnique", {"CDemo"}, "StartDemo()"},
        {"CConnectSettingUnique", {"CWsMode"}, "SetAutoConnectWord(0)"},
        {"CWsFileUnique", {"CWsLoad"}, "LoadWorkspace()"},
        {"CWsFileUnique", {"CWsSave"}, "SaveWorkspace()"},
        {"CDeviceIcon", {"CConnect"}, "ClickLoggerIcon(3)"},
        {"CDeviceIcon", {"CConnectDelete"}, "DeleteSlot(3)"},
        {"CDeviceIconConnect", {"CDeviceCut"}, "CutLogger(3)"},
        {"CDeviceIconConnect", {"COpenConnectLog"}, "ShowLinkLog(3)"},
        {"CChildWindow", {"CWindowOnOff", "CChildWindowList"}, "ToggleChildWindowWave(0,2)"},
        {"CChildWindow", {"CDispDigitalWave"}, "SetChannelDisplay(0,0)"},
        // Waveform-area menus: right click.
        {"CCWaveRButtonClick_YT_Fr_Rec", {"CTimeDivDown"}, "ChangeTimeDiv(0,0,1,0,-1)", true},
        {"CCWaveRButtonClick_YT_Fr_Rec", {"CTimeDivUp"}, "ChangeTimeDiv(0,0,0,0,-1)", true},
        {"CCWaveRButtonClick_YT_Fr_Rec", {"CYTWaveStartStop"}, "SetYtHold(0,1)"},
        {"CCWaveRButtonClick_YT_Play", {"CTimeDivAll"}, "SetTimeDivAll(0,0,999,0)", true},
        {"CCWaveRButtonClick_YT_Play", {"CCallA"}, "CallCursor(1,0)"},
        {"CCWaveRButtonClick_YT_Play", {"CCallB"}, "CallCursor(0,0)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveA"}, "MoveCursorA(0)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveTrigger"}, "MoveToTrigger(0,400,0)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveCenter"}, "MoveToPosition(1)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveStart"}, "MoveToPosition(0)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveEnd"}, "MoveToPosition(2)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveMax"}, "MoveToMaxMin(1)"},
        {"CCWaveRButtonClick_YT_Play", {"CMoveRClick", "CMoveMin"}, "MoveToMaxMin(0)"},
        {"CCWaveRButtonClick_YT_Play", {"CDataSearch"}, "OpenDataSearch()"},
        {"CCWaveRButtonClick_YT_Play_Ng_Ds", {"CEventNext"}, "JumpToEvent(1)", true},
        {"CCWaveRButtonClick_YT_Play_Ng_Ds", {"CEventBack"}, "JumpToEvent(0)", true},
        {"CCWaveRButtonClick_YT_Play_Ng_Ds", {"CMoveRClickDs", "CMoveB"}, "MoveCursorB(0)"},
        {"CCWaveRButtonClick_FFT_Fr_Rec", {"CBetweenCursorsUp"}, "SetZoomBetweenCursors(0,1)"},
        {"CCWaveRButtonClick_FFT_Fr_Rec", {"CBetweenCursorsDown"}, "SetZoomBetweenCursors(0,0)"},
        {"CCWaveRButtonClick_FFT_Fr_Rec", {"CFFTWaveStartStop"}, "SetFftHoldWord(0,1)"},
        // Cursor menus.
        {"CWaveCursor_YT_Play_Ng", {"CCursorSync"}, "SyncCursors(1)"},
        {"CWaveCursor_YT_Play_Ng", {"CMove", "CMoveEnd"}, "MoveToPosition(2)"},
        {"CWaveCursor_YT_Play_Ng", {"CTabCursorLink", "CTabCursorLinkPosition"}, "SetTabCursorLink(0,2)"},
        {"CWaveCursor_YT_Play_Ng", {"CTabCursorLink", "CTabCursorLinkBegin"}, "SetTabCursorLink(0,1)"},
        {"CWaveCursor_YT_Play_Ng", {"CTabCursorLink", "CTabCursorLinkOff"}, "SetTabCursorLink(0,0)"},
        {"CWaveCursor_YT_Rec_Ng", {"CComment"}, "OpenMarkPage()"},
        // Waveform control: Y-T panels, sort and wave type.
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanDown"}, "StepSpan(0,3,1)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanUp"}, "StepSpan(0,3,0)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanMoveDown"}, "StepSpan(0,2,0)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanMoveUp"}, "StepSpan(0,2,1)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanAdjust"}, "SpanAdjust()", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CSpanControl", "CSpanReset"}, "ResetSpan()", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveDataControl", "CStretchDown"}, "StepStretch(0,3,40)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveDataControl", "CStretchUp"}, "StepStretch(0,3,-40)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveDataControl", "CStrechPosUp"}, "StepStretch(0,2,-40)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveDataControl", "CStrechPosdown"}, "StepStretch(0,2,40)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveSort", "CWaveSortAll"}, "SetWaveSort(4,0,0)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveSort", "CWaveSortScreenAve"}, "SetWaveSort(5,0,0)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveSort", "CWaveSortFullAve"}, "SetWaveSort(6,0,0)", true},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveChange", "CWaveChangeYT"}, "ChangeWaveType(1,1,0,0)"},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveChange", "CWaveChangeXY"}, "ChangeWaveType(2,1,0,0)"},
        {"CCWaveformControl_YT_Fr_Ng", {"CWaveChange", "CWaveChangeFFT"}, "ChangeWaveType(3,1,0,0)"},
        // X-Y.
        {"CCWaveformControl_XY_Fr_Ng", {"COrigAdjust", "CAutoZeroLeft"}, "XySetOrigin(0,0,0)"},
        {"CCWaveformControl_XY_Fr_Ng", {"COrigAdjust", "CAutoZeroCenter"}, "XySetOrigin(1,0,0)"},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYRangeSpan", "CXRangeSpanUp"}, "XyStepRangeSpan(1,1,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYRangeSpan", "CXRangeSpanDown"}, "XyStepRangeSpan(1,0,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYRangeSpan", "CYRangeSpanUp"}, "XyStepRangeSpan(0,1,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYRangeSpan", "CYRangeSpanDown"}, "XyStepRangeSpan(0,0,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYWavePosition", "CXPositionUp"}, "XyStepPosition(1,1,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYWavePosition", "CXPositionDown"}, "XyStepPosition(1,0,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYWavePosition", "CYPositionUp"}, "XyStepPosition(0,1,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYWavePosition", "CYPositionDown"}, "XyStepPosition(0,0,0)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYWavePosition", "CXYPositionReset"},
         "XySetAxisPosition(0,0,-1,2147483647)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYVernie"}, "OpenVernier()"},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYPen", "CXYPenDown"}, "SetPenDown(1)", true},
        {"CCWaveformControl_XY_Fr_Ng", {"CXYPen", "CXYPenUp"}, "SetPenDown(0)", true},
        {"CCWaveformControl_XY_Rec_Ng", {"CXYClear", "CXYClearExec"}, "ClearXyDrawing(0)"},
        // FFT.
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTSpan", "CFFTYSpanUp"}, "FftStepSpan(1,1,0,2)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTSpan", "CFFTYSpanDown"}, "FftStepSpan(0,1,0,2)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTSpan", "CFFTXSpanUp"}, "FftStepSpan(1,1,0,1)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTSpan", "CFFTXSpanDown"}, "FftStepSpan(0,1,0,1)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTPosition", "CFFTYPosUp"}, "FftStepPosition(0,0,40)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTPosition", "CFFTYPosDown"}, "FftStepPosition(0,0,-40)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTPosition", "CFFTXPosLeft"}, "FftStepPosition(0,40,0)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTPosition", "CFFTXPosRight"}, "FftStepPosition(0,-40,0)", true},
        {"CCWaveformControl_FFT_Fr_Ng", {"CFFTReset"}, "RestartFftAnalysis()"},
        // Monitor and channel lists.
        {"CMonitor_YT_Fr_Ng", {"CAllChSelect"}, "MarkAllChannels(0,0)"},
        {"CMonitor_YT_Fr_Ng", {"CChSetting", "CEffectiveCh"}, "FilterChannels(0)"},
        {"CMonitor_YT_Fr_Ng", {"CChSetting", "CInvalidCh"}, "FilterChannels(1)"},
        {"CMonitor_YT_Fr_Ng", {"CChSetting", "CAlarm"}, "FilterChannels(2)"},
        {"CMonitor_YT_Fr_Ng", {"CChSetting", "CFilterReset"}, "FilterChannels(3)"},
        {"CMonitor_YT_Fr_Ng", {"CMonitorDispChange", "CDispDigital"}, "SetChannelDisplay(0,0)"},
        {"CMonitor_YT_Fr_Ng", {"CMonitorDispChange", "CDispCalc"}, "SetChannelDisplay(0,1)"},
        {"CMonitor_YT_Fr_Ng", {"CMonitorDispChange", "CDispForcusDigital"}, "SetChannelDisplay(0,2)"},
        {"CMonitor_YT_Fr_G", {"CChCalc"}, "EditCalcChannel(2,0)"},
        {"CMonitorCHlist_Fr_Play_G", {"CCreateTabR", "CChMainCopy"}, "CopyChannelsToTab(0,0,0)"},
        {"CMonitorCHlist_Fr_Play_G", {"CCreateTabR", "CChRLCopy"}, "CopyChannelsToTab(1,0,0)"},
        {"CMonitorCHlist_Fr_Play_G", {"CCreateTabR", "CChULCopy"}, "CopyChannelsToTab(2,0,0)"},
        {"CMonitorCHlist_Fr_Play_G", {"CChDelete"}, "DeleteMarkedChannels(0,0)"},
        {"CMonitorBiglistUnique", {"CNumberOfLinesChange", "CLinesTen"}, "SetListLines(10)"},
        {"CMonitorBiglistUnique", {"CNumberOfLinesChange", "CLinesFive"}, "SetListLines(5)"},
        // Time line, status, alarm.
        {"CTimeLine_Play", {"CTimeDivDownTimeLine"}, "ChangeTimeDiv(1,0,1,0,-1)", true},
        {"CTimeLine_Play", {"CTimeDivUpTimeLine"}, "ChangeTimeDiv(1,0,0,0,-1)", true},
        {"CTimeLine_Play", {"CTimeDivAllTimeLine"}, "SetTimeDivAll(1,0,999,0)", true},
        {"CStatusYT_XY", {"CChangeTimeScale", "CTimeAbsolute"}, "SetTimeAxisMode(3,0,0)"},
        {"CStatusYT_XY", {"CChangeTimeScale", "CTimeRelative"}, "SetTimeAxisMode(4,0,0)"},
        {"CStatusYT_XY", {"CClearReConnectCount"}, "ClearReconnectCount(0)"},
        {"CStatusYT_XY", {"CClearReTryCount"}, "ClearReconnectCount(0)"},
        {"CStatusYT_XY", {"CClearBreakCount"}, "ClearBreakCount(0)"},
        {"CStatusPlay", {"CPointScale"}, "SetTimeAxisMode(5,0,0)"},
        {"CAlarmUnique", {"CAlarmClear"}, "CancelAlarm(0)"},
    };
    // clang-format on
    for (const CallCase& c : cases) {
        SCOPED_TRACE(std::string(c.root) + "/" + c.path.back());
        // A new host for each row starts with empty calls, so a record left by an earlier row
        // cannot satisfy this one.
        CRecordingMenuHost host;
        // The X-Y Action root is opened with model 8 and the others with model 4; its rows look
        // for CRamBlockClear. Wrapping the literal in std::string compares the text, where two
        // const char* would compare addresses.
        host.facts = RichFacts(c.root == std::string("CControlPanelAction_XY_Fr_Ng") ? 8 : 4);
        // Needed by the CDcoOutput row, as the entry is dropped for model 4 when this is 0 and
        // there is no DCB unit.
        host.facts.analogReady = 1;
        // CWsMode switches the word over, so starting from 1 the row expects
        // SetAutoConnectWord(0).
        host.facts.autoConnect = 1;
        host.recentFiles = {L"C:\\Data\\a.QZV"};
        host.slots[3] = SlotFacts{4, 1, 2, 0, L"Logger", L"", L"", 3, 0};
        // The window facts keep wave type 1 for all rows, also for the X-Y and FFT roots, because
        // roots are made by name here and not picked by the factory.
        host.wave = LiveWave();
        CMenuScope scope(host);
        CPopupMenuRun run;
        ASSERT_TRUE(run.Open(MakeRootByName(c.root), 0, 0, 0, 0));
        AbsContext* at = run.Root();
        for (const char* step : c.path) {
            AbsContext* next = nullptr;
            // Looks through the children that exist at this moment, so the hover of the previous
            // step must already have built them. There is no break: if several children share the
            // class name, the last one is taken.
            for (const auto& child : at->Children())
                if (std::string(child->ClassName()) == step) next = child.get();
            ASSERT_NE(next, nullptr) << step;
            // Compares pointers, not text. That works because step and c.path.back() come from the
            // same vector, so they are equal at its last element.
            const bool last = step == c.path.back();
            // A hover (1) opens the sub-menu for the next step and a click (0) runs the entry. The
            // id is read from the entry itself, so the rows do not depend on positions in the
            // menu.
            run.Choose(next->GetId(), last ? 0 : 1);
            at = next;
        }
        // The call may be anywhere in the record, because an entry can make others around it: a
        // dialog entry also records SetModalState(1) and SetModalState(0).
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), c.call), host.calls.end());
        if (c.staysOpen) {
            EXPECT_NE(run.Root(), nullptr) << "the menu stays open";
        } else {
            EXPECT_EQ(run.Root(), nullptr) << "a leaf closes the menu";
        }
    }
}

// A dialog has to be announced before it runs and withdrawn after it returns. The complete record
// is compared, so a missing, extra or misplaced call fails.
TEST(PopupMenu, ModalDialogsAreBracketed) {
    CRecordingMenuHost host;
    CMenuScope scope(host);
    host.facts = RichFacts(4);
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelConvert_NOP"), 0, 4, 0, 0));
    // 50 is the first entry of this root, CCsvBatch, whose call is RunDialog(3,3).
    run.Choose(50, 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"SetModalState(1)", "RunDialog(3,3)", "SetModalState(0)"}));
}

}  // namespace
}  // namespace kx::test
