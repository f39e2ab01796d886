// The logger drive browser against the simulated logger's drive (its long listing): the tree and
// the rows, the listing entries, the buttons' refusals, names typed by the user, the variants'
// results and the copy of selected files to the PC.
#include <gtest/gtest.h>

#include <mutex>

#include "commands/tests/CommandRig.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/loggerfiles/FileMenu.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// Plays a user at the logger's file browser without a window or a device, and checks what the
// browser shows, sends and returns. MenuUi hands out scripted answers and records the message ids
// and the closing result, while the fixture puts five files on the simulated drive. The tests call
// the button handlers directly, then look at the rows, the commands the rig has sent or the files
// copied to the PC. One MenuUi serves several browsers within a test, so its messages and result
// stay until a test resets them. Its lock covers the message list, which is polled while a copy is
// still working.
struct MenuUi : IFileMenuUi {
    std::mutex lock;
    std::vector<std::pair<int32_t, std::wstring>> messages;
    std::vector<std::wstring> answers;  // the names typed, in turn
    std::wstring folder;
    int ended = 0;
    bool confirm = true;
    void ShowMessage(int32_t id, const std::wstring& extra) override {
        std::lock_guard<std::mutex> l(lock);
        messages.push_back({id, extra});
    }
    // Each prompt uses up one answer, and an empty list acts as the user cancelling. A test that
    // presses two buttons therefore has to fill the list twice.
    bool PromptName(int32_t, std::wstring& name) override {
        if (answers.empty()) return false;
        name = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    // An empty folder stands for a cancelled choice, so a test sets it before it starts a
    // transfer.
    bool BrowseForFolder(std::wstring& f) override {
        f = folder;
        return !folder.empty();
    }
    bool ConfirmDelete() override { return confirm; }
    void EndDialog(int result) override { ended = result; }
    void EnableControls(bool) override {}
    void TreeChanged() override {}
    // Gives 0 when nothing was shown, which lets the tests wait for "a message came" and use 0 as
    // "accepted".
    int32_t LastMessage() {
        std::lock_guard<std::mutex> l(lock);
        return messages.empty() ? 0 : messages.back().first;
    }
};

struct FileMenuFixture : ::testing::Test {
    CommandRig rig;
    MenuUi ui;
    TempFolder temp;
    // The lengths of the contents are the sizes the tests expect later: "aaaa" is listed with 4
    // and "bb" with 2. LOG holds four different extensions because the load variant treats them
    // differently.
    void SetUp() override {
        rig.Logger().SetLongFileListing(true);
        rig.Logger().AddFile("\\SD1\\C.QZV", "ccc");
        rig.Logger().AddFile("\\SD1\\LOG\\A.QZV", "aaaa");
        rig.Logger().AddFile("\\SD1\\LOG\\B.CSV", "bb");
        rig.Logger().AddFile("\\SD1\\LOG\\L.DSA", "l");
        rig.Logger().AddFile("\\SD1\\LOG\\S.CND", "s");
    }
    // Works only for rows that stand for real entries, since the node found for an id is used
    // without a null check. The placeholder row of an empty folder is read through GetRowTexts
    // instead.
    std::vector<std::wstring> RowNames(const CDlgFileMenu& menu) {
        std::vector<std::wstring> names;
        for (int32_t id : menu.GetRows()) names.push_back(menu.FindNodeById(id)->name);
        return names;
    }
    // The browser with the LOG folder selected and the rows of the given names selected.
    void Open(CDlgFileMenu& menu, const std::vector<std::wstring>& rows) {
        // A failed ASSERT leaves this helper but not the test that called it; the failure is
        // recorded and the test goes on.
        ASSERT_TRUE(menu.BuildTree());
        stFileNode* log = menu.FindNodeByPath(L"\\SD1\\LOG\\");
        ASSERT_NE(log, nullptr);
        // Has to come before the lookups below: BuildTree knows LOG by name only, and its files
        // get their nodes when the folder is selected.
        menu.SelectTreeNode(log);
        std::vector<int32_t> ids;
        for (const std::wstring& r : rows) ids.push_back(menu.FindNodeByPath(L"\\SD1\\LOG\\" + r)->id);
        menu.SelectRows(ids);
    }
};

TEST_F(FileMenuFixture, TheTreeShowsDrivesFoldersAndTheSelectedFoldersFiles) {
    std::wstring result;
    CDlgFileMenuLoad menu(rig.command.get(), &ui, &result);
    ASSERT_TRUE(menu.BuildTree());
    const stFileNode* root = menu.GetRoot();
    // A Kelmar in load mode: the internal memory first, then the logger's drives.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->name, L"RAM\\");
    EXPECT_EQ(root->children[0]->id, 1);
    const stFileNode& drive = *root->children[1];
    EXPECT_EQ(drive.name, L"SD1\\");
    // The kinds are 3 for a drive, 2 for a folder and 1 for a file; names of drives and folders
    // keep their closing backslash.
    EXPECT_EQ(drive.kind, 3);
    EXPECT_EQ(drive.fullPath, L"\\SD1\\");
    // One level below the listed folders is known: the drive's folder and file.
    ASSERT_EQ(drive.children.size(), 2u);
    EXPECT_EQ(drive.children[0]->name, L"LOG\\");
    EXPECT_EQ(drive.children[0]->kind, 2);
    // The folder is known from the drive's listing, but its own content has not been listed yet.
    EXPECT_EQ(drive.children[0]->listed, 0);

    menu.SelectTreeNode(menu.FindNodeByPath(L"\\SD1\\"));
    EXPECT_EQ(RowNames(menu), std::vector<std::wstring>{L"C.QZV"});
    menu.SelectTreeNode(menu.FindNodeByPath(L"\\SD1\\LOG\\"));
    EXPECT_EQ(RowNames(menu), (std::vector<std::wstring>{L"A.QZV", L"B.CSV", L"L.DSA", L"S.CND"}));
    const stFileNode* a = menu.FindNodeByPath(L"\\SD1\\LOG\\A.QZV");
    EXPECT_EQ(a->size, 4);
    // Counted in 100 ns steps from 1601, as a Windows FILETIME: 13359452889 seconds x 10^7. The
    // listed time is taken as it stands, with no time zone shift.
    EXPECT_EQ(a->modified, 133594528890000000) << "2024-05-06 07:08:09";
    // The rows' columns: name, size and time (an internal-memory block has none).
    ASSERT_EQ(menu.GetRowTexts().size(), 4u);
    EXPECT_EQ(menu.GetRowTexts()[0].name, L"A.QZV");
    EXPECT_FALSE(menu.GetRowTexts()[0].size.empty());
    EXPECT_FALSE(menu.GetRowTexts()[0].modified.empty());
    EXPECT_EQ(CDlgFileMenu::FolderItemText(drive), L"<SD1>");
    // The internal memory's blocks, listed by the program without asking the logger.
    {
        CDlgFileMenuLoad blocks(rig.command.get(), &ui, &result);
        // A flag of 1 gives a row and 0 leaves it out, while the number in the name follows the
        // position: {1, 0, 1} gives blocks 1 and 3, not 1 and 2.
        blocks.SetRamBlocks(4, {1, 0, 1});
        ASSERT_TRUE(blocks.BuildTree());
        stFileNode* ram = blocks.FindNodeByPath(L"\\RAM\\");
        ASSERT_NE(ram, nullptr);
        blocks.SelectTreeNode(ram);
        const std::vector<stFileRow>& rows = blocks.GetRowTexts();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, L"InternalRAM_1");
        EXPECT_EQ(rows[1].name, L"InternalRAM_3");
        for (const stFileRow& row : rows) {
            EXPECT_EQ(row.size, L"----");
            EXPECT_EQ(row.modified, L"----/--/--");
        }
    }
    // A folder without files shows the one row " --- NO ITEM --- "; the tree's items find their
    // entries, an item without one empties the list.
    stFileNode* sd1 = menu.FindNodeByPath(L"\\SD1\\");
    // Set by hand because no tree control is there to give out item handles. 77 then leads to the
    // drive, and 78 belongs to no node.
    sd1->treeItem = 77;
    EXPECT_EQ(menu.FindNodeByItem(77), sd1);
    menu.OnTreeSelChanged(77);
    EXPECT_EQ(RowNames(menu), std::vector<std::wstring>{L"C.QZV"});
    menu.OnTreeSelChanged(78);
    EXPECT_TRUE(menu.GetRows().empty());
    EXPECT_EQ(menu.GetSelectedNode(0), nullptr);
    // A node outside the tree, marked as listed and without children, so it counts as a folder
    // known to be empty.
    stFileNode empty;
    empty.fullPath = L"\\SD1\\E\\";
    empty.listed = 1;
    menu.ShowFolder(&empty, 0);
    ASSERT_EQ(menu.GetRowTexts().size(), 1u);
    EXPECT_EQ(menu.GetRowTexts()[0].name, L" --- NO ITEM --- ");
    // Real entries are numbered from 1, so id 0 cannot be mistaken for a file.
    EXPECT_EQ(menu.GetRowTexts()[0].id, 0);
}

TEST(FileMenuListing, EntriesParseAsTheLoggerListsThem) {
    struct Case {
        const wchar_t* text;
        bool accepted;
        int32_t kind;
        const wchar_t* name;
        int64_t size;
    };
    const Case cases[] = {
        {L"A.QZV 2024/05/06 07:08:09 4 -w-", true, 1, L"A.QZV", 4},
        {L"MY FILE.QZV 2024/05/06 07:08:09 40 -w-", true, 1, L"MY FILE.QZV", 40},
        {L"A.QZV 2024/05/06 07:08:09 x 5000000000 -w-", true, 1, L"A.QZV", 5000000000},
        {L"LOG\\ 2024/05/06 07:08:09 d-w-", true, 2, L"LOG\\", 0},
        {L"OLD\\ 2024/05/06 07:08:09 12 d-w-", true, 2, L"OLD\\", 0},
        {L"SD1\\ 0 d--", true, 3, L"SD1\\", 0},
        {L"InternalRAM_1 ----/--/-- --:--:-- 0 -w-", true, 1, L"InternalRAM_1", 0},
        {L"\"Q.QZV\" 2024/05/06 07:08:09 4 -w-", true, 1, L"Q.QZV", 4},
        {L"junk", false, 0, L"", 0},
        {L"", false, 0, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        // A new browser for each entry, because the check for id 1 holds just for the first entry
        // a browser accepts. Parsing gets by without a command layer or a user interface, hence
        // the null pointers.
        CDlgFileMenu menu(nullptr, nullptr, nullptr, 2);
        stFileNode child;
        ASSERT_EQ(menu.ParseListEntry(L"\\SD1\\", c.text, child), c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(child.kind, c.kind);
        EXPECT_EQ(child.name, c.name);
        EXPECT_EQ(child.size, c.size);
        EXPECT_EQ(child.fullPath, std::wstring(L"\\SD1\\") + c.name);
        EXPECT_EQ(child.id, 1);
    }
    // A date the logger got wrong gives no time, never an overflow (found by the listing fuzz target).
    for (const wchar_t* text :
         {L"A.QZV 999999999/05/06 07:08:09 4 -w-", L"A.QZV 2024/05/06 99999999999:08:09 4 -w-"}) {
        CDlgFileMenu menu(nullptr, nullptr, nullptr, 2);
        stFileNode child;
        // The entry itself is still accepted with its name; a bad year or hour costs it the time
        // alone.
        ASSERT_TRUE(menu.ParseListEntry(L"\\", text, child));
        EXPECT_EQ(child.modified, 0);
    }
    // Single-drive mode takes only the drive of the root text.
    CDlgFileMenu single(nullptr, nullptr, nullptr, 1);
    single.SetAllDrives(0);
    single.SetRootText(L"SD2\\");
    stFileNode a, b;
    EXPECT_FALSE(single.ParseListEntry(L"\\", L"SD1\\ 0 d--", a));
    EXPECT_TRUE(single.ParseListEntry(L"\\", L"SD2\\ 0 d--", b));
    // Counts the commas plus one, so "a," gives 2 with an empty last entry. Empty text and the
    // word NONE both mean no entries.
    for (const auto& [text, n] : std::vector<std::pair<std::wstring, int>>{
             {L"", 0}, {L"NONE", 0}, {L"a", 1}, {L"a,b,c", 3}, {L"a,", 2}})
        EXPECT_EQ(CountListEntries(text), n) << std::string(text.begin(), text.end());
}

TEST_F(FileMenuFixture, TypedNamesAreCheckedBeforeTheyReachACommand) {
    CDlgFileMenuSave menu(rig.command.get(), &ui, nullptr);
    ASSERT_TRUE(menu.BuildTree());
    menu.SelectTreeNode(menu.FindNodeByPath(L"\\SD1\\"));
    // The names go into command texts, where a quote, a semicolon or a line end could close the
    // name or begin another command. A backslash, a colon or ".." would point away from the
    // selected folder.
    for (const wchar_t* bad : {L"A;:FILE:FORM", L"..", L"X\\Y", L"Q\"Z", L"C:", L"N\r\n"}) {
        SCOPED_TRACE(std::string(bad, bad + std::wcslen(bad)));
        // Forgets the commands of the listing and of the name before, so the counts below belong
        // to this name.
        rig.ClearSent();
        ui.answers = {bad};
        menu.OnMakeFolder();
        EXPECT_EQ(ui.LastMessage(), 1108);
        EXPECT_EQ(CountPrefix(rig.Sent(), ":FILE:MD"), 0);
        // Filled again because the prompt for the folder name took the first answer out.
        ui.answers = {bad};
        menu.OnSaveSettings();
        // Only the missing command is checked here, since message 1108 is already the last one
        // from the folder button and would prove nothing.
        EXPECT_EQ(CountPrefix(rig.Sent(), ":FILE:SAVE"), 0);
    }
    ui.answers = {L"NEW"};
    menu.OnMakeFolder();
    // The new folder lands below the selected drive, and the simulated logger keeps folder names
    // with a closing backslash.
    EXPECT_EQ(rig.Logger().Folders().count("\\SD1\\NEW\\"), 1u);
    ASSERT_NE(menu.FindNodeByPath(L"\\SD1\\NEW\\"), nullptr) << "listed again with the new folder";

    // A file name typed with another kind's extension keeps it and gets the expected one.
    ui.answers = {L"ABC.CSV"};
    menu.OnFileName();
    EXPECT_EQ(menu.GetFileName(), L"ABC.CSV.QZV");
}

TEST_F(FileMenuFixture, VariantsGiveTheirResults) {
    {
        std::wstring result;
        CDlgFileMenuSave save(rig.command.get(), &ui, &result);
        Open(save, {L"A.QZV"});
        ui.answers = {L"TEST"};
        save.OnFileName();
        save.ConfirmSelection();
        EXPECT_EQ(result, L"\\SD1\\LOG\\TEST.QZV") << "a selected file stands for its folder";
        EXPECT_EQ(ui.ended, 1);
    }
    struct Case {
        const wchar_t* row;
        int32_t message;
    };
    // A message of 0 marks the accepted file. The refused kinds each have a message of their own
    // and leave the dialog open with no result.
    for (const Case& c : {Case{L"L.DSA", 1967}, Case{L"B.CSV", 1146}, Case{L"A.QZV", 0}}) {
        // The interface object outlives each browser, so the result and messages of the case
        // before must go first.
        ui.ended = 0;
        ui.messages.clear();
        std::wstring result;
        CDlgFileMenuLoad load(rig.command.get(), &ui, &result);
        Open(load, {c.row});
        load.OnSelectFile();
        EXPECT_EQ(ui.LastMessage(), c.message);
        EXPECT_EQ(ui.ended, c.message == 0 ? 1 : 0);
        if (c.message == 0) {
            EXPECT_EQ(result, L"\\SD1\\LOG\\A.QZV");
        }
    }
    {
        std::wstring result;
        CDlgFileMenuTedsLoad teds(rig.command.get(), &ui, &result);
        // Kind 2 stands for CSV. The extension of the selected row is replaced, so A.QZV gives
        // A.CSV, whereas a name typed in the save variant keeps its extension and gets another one
        // added.
        teds.SetFileKind(2);
        Open(teds, {L"A.QZV"});
        teds.ConfirmSelection();
        EXPECT_EQ(result, L"\\SD1\\LOG\\A.CSV");
    }
    CDlgFileMenu loadSettings(rig.command.get(), &ui, nullptr, 2);
    Open(loadSettings, {L"A.QZV"});
    loadSettings.OnLoadSettings();
    EXPECT_EQ(ui.LastMessage(), 1147);
    // The refusal comes before any work is started, so there is nothing to wait for.
    EXPECT_FALSE(loadSettings.IsWorking());
}

TEST_F(FileMenuFixture, SelectedFilesAreCopiedToThePcInListOrder) {
    CDlgFileMenu menu(rig.command.get(), &ui, nullptr, 2);
    // Selected in the reverse of the list order, so that a copy in the order of selection would
    // fail the check of the commands below.
    Open(menu, {L"B.CSV", L"A.QZV"});
    ui.folder = temp.Path();
    menu.OnTransfer();
    // The copy goes on after OnTransfer returns. Waiting for both the end of the work and a
    // message makes sure the checks below see the finished files.
    ASSERT_TRUE(WaitFor([&] { return !menu.IsWorking() && ui.LastMessage() != 0; }));
    EXPECT_EQ(ui.LastMessage(), 1128);
    EXPECT_EQ(ReadBytes(temp.File(L"A.QZV")), "aaaa");
    EXPECT_EQ(ReadBytes(temp.File(L"B.CSV")), "bb");
    const std::vector<std::string> sent = rig.Sent();
    // The copied bytes cannot show which file went first; the positions of the two commands can.
    EXPECT_LT(IndexOf(sent, ":FILE:TRANS:SOUR \"\\SD1\\LOG\\A.QZV\""),
              IndexOf(sent, ":FILE:TRANS:SOUR \"\\SD1\\LOG\\B.CSV\""));

    // Nothing selected; nothing chosen as the folder.
    menu.SelectRows({});
    menu.OnTransfer();
    EXPECT_EQ(ui.LastMessage(), 964);
}

// The unit's high-speed transfer as the program installs it: answers and hand-overs recorded.
struct RecordingFastTransfer : IFileMenuFastTransfer {
    bool supported = true;
    std::vector<stFastTransferFile> files;
    std::wstring folder;
    bool IsFastTransSupported() override { return supported; }
    // Keeps copies of what it is handed and returns true, which tells the browser that the files
    // were taken over.
    bool StartFastTransfer(const std::vector<stFastTransferFile>& f, const std::wstring& to) override {
        files = f;
        folder = to;
        return true;
    }
};

TEST_F(FileMenuFixture, AUnitWithTheHighSpeedTransferGetsTheFilesAndTheBrowserCloses) {
    RecordingFastTransfer fast;
    CDlgFileMenu menu(rig.command.get(), &ui, nullptr, 2);
    // The browser is given a pointer, so the transfer object is declared before it and outlives
    // it.
    menu.SetFastTransfer(&fast);
    Open(menu, {L"B.CSV", L"A.QZV"});
    ui.folder = temp.Path();
    // Counted after Open, whose listings send commands of their own.
    const size_t sentBefore = rig.Sent().size();
    menu.OnTransfer();
    // In list order with their listed sizes; nothing copied through the command layer.
    ASSERT_EQ(fast.files.size(), 2u);
    EXPECT_EQ(fast.files[0].path, L"\\SD1\\LOG\\A.QZV");
    EXPECT_EQ(fast.files[0].size, 4);
    EXPECT_EQ(fast.files[1].path, L"\\SD1\\LOG\\B.CSV");
    EXPECT_EQ(fast.files[1].size, 2);
    EXPECT_EQ(fast.folder, temp.Path());
    // The hand-over closes the dialog with 2, while a confirmed selection closes it with 1.
    EXPECT_EQ(ui.ended, 2);
    EXPECT_FALSE(menu.IsWorking());
    EXPECT_EQ(rig.Sent().size(), sentBefore);
    // The last folder is offered again.
    EXPECT_EQ(LastTransferFolder(), temp.Path());
    // A unit without it: the browser's own copy, the browser stays open.
    fast.supported = false;
    // Emptied so that a second hand-over would show. The rows are still selected from before, and
    // OnTransfer can simply be called again.
    fast.files.clear();
    ui.ended = 0;
    menu.OnTransfer();
    ASSERT_TRUE(WaitFor([&] { return !menu.IsWorking() && ui.LastMessage() != 0; }));
    EXPECT_TRUE(fast.files.empty());
    EXPECT_EQ(ui.ended, 0);
    // The recording transfer writes no files, so this one can only come from the browser's own
    // copy.
    EXPECT_EQ(ReadBytes(temp.File(L"A.QZV")), "aaaa");
    // Sizes of 4 GiB and more are kept whole.
    stFileNode big;
    ASSERT_TRUE(menu.ParseListEntry(L"\\SD1\\", L"BIG.QZV 2024/01/02 03:04:05 5368709120 -w-", big));
    // 5368709120 is 5 x 2^30; cut to 32 bits it would read as 1073741824.
    EXPECT_EQ(big.size, int64_t{5368709120});
}

}  // namespace
}  // namespace kx::test
