// Replay of recorded files: the order of the unit table's and the view's steps, what a failure
// gives back, dual-sampling lists, and the file filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "datafiles/DataFileEx.h"
#include "datafiles/replay/Review.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

// The unit table and the view as CReview sees them: answers from fields, every call recorded.
struct RecordingReviewHost : IReviewHost {
    // Not every answer leaves an entry here: messages, statuses, tabs and recent files go to
    // fields of their own. The exact list comparisons below therefore say nothing about when those
    // calls came.
    std::vector<std::string> calls;
    // FileExists looks a path up exactly, case included. The camera test also puts a folder in
    // here, since folders are asked for through the same call.
    std::set<std::wstring> files{L"C:\\Data\\rec.QZV", L"C:\\Data\\blk_EV001.QZV", L"C:\\Data\\x.CSV"};
    // Path to kind and key, the answer of FindDeviceByName. Empty means that no path has an entry
    // yet.
    std::map<std::wstring, std::pair<int32_t, int32_t>> entries;
    std::map<int32_t, int32_t> status;
    std::vector<std::pair<int32_t, std::wstring>> messages;
    std::vector<std::wstring> recent;
    std::wstring chosen;  // the dialog's answer; empty: cancelled
    // -1 stands for all slots being in use.
    int32_t freeSlot = 3;
    bool tmpFileOpens = true, unitObject = true, tabAdds = true;
    int64_t limit = 0;
    int32_t displayKind = -1;

    bool BrowseFile(std::wstring& path, int32_t) override {
        calls.push_back("BrowseFile");
        path = chosen;
        return !chosen.empty();
    }
    bool BrowseFiles(std::vector<std::wstring>& paths, int32_t) override {
        paths = {chosen};
        return !chosen.empty();
    }
    bool BrowseLoggerFile(int32_t, std::wstring& path) override {
        calls.push_back("BrowseLoggerFile");
        path = chosen;
        return !chosen.empty();
    }
    void ShowMessage(int32_t id, const std::wstring& extra) override { messages.push_back({id, extra}); }
    bool FileExists(const std::wstring& path) override { return files.count(path) != 0; }
    // One list only has a current block. For any other path the answer is an empty string.
    std::wstring ResolveDualSamplingList(const std::wstring& list) override {
        return list == L"C:\\Data\\list.DSA" ? L"C:\\Data\\rec.QZV" : L"";
    }
    bool FindDeviceByName(const std::wstring& path, int32_t& kind, int32_t& key) override {
        auto it = entries.find(path);
        if (it == entries.end()) return false;
        kind = it->second.first;
        key = it->second.second;
        return true;
    }
    int32_t FindFreeSlot() override { return freeSlot; }
    bool OpenFileSlot(int32_t slot, const std::wstring&) override {
        calls.push_back("OpenFileSlot " + std::to_string(slot));
        // The claimed slot starts with 6, so a 7 seen later must have come through SetSlotStatus.
        status[slot] = 6;
        return true;
    }
    bool OpenSlotTmpFile(int32_t, const std::wstring&) override { return tmpFileOpens; }
    bool HasUnitObject(int32_t) override { return unitObject; }
    int64_t GetRecordLimit(int32_t) override { return limit; }
    int32_t SetSlotStatus(int32_t slot, int32_t value) override {
        // The value is stored before the answer is given, so a refused status is still found in
        // `status`.
        status[slot] = value;
        return statusAccepted;
    }
    int32_t GetFileMoveFlag(int32_t) override { return fileMove; }
    int32_t statusAccepted = 1;
    int32_t fileMove = 1;
    bool CloseSlotDataFile(int32_t) override { return true; }
    void ReleaseSlot(int32_t slot) override { calls.push_back("ReleaseSlot " + std::to_string(slot)); }
    bool OpenDualSamplingReview(int32_t, const std::wstring& list) override {
        calls.push_back("OpenDualSamplingReview");
        return list == L"C:\\Data\\list.DSA";
    }
    void QueueFileMove(int32_t, const std::wstring&) override { calls.push_back("QueueFileMove"); }
    int32_t OpenDeviceFileSlot(int32_t, const std::wstring& path, int32_t, int32_t) override {
        // The path is narrowed character by character, which is enough for the plain ASCII paths
        // used here. The answer 9 differs from freeSlot's 3, so a test can tell which way a slot
        // was obtained.
        calls.push_back("OpenDeviceFileSlot " + std::string(path.begin(), path.end()));
        return 9;
    }
    int32_t BuildUnitButtons(int32_t) override {
        calls.push_back("BuildUnitButtons");
        return 2;
    }
    void RemoveDeviceEntry(int32_t) override { calls.push_back("RemoveDeviceEntry"); }
    int32_t GetActiveWindow(bool) override { return 1; }
    int32_t AddTabReview(int32_t, int32_t, int32_t kind) override {
        // The kind is kept even when no tab is added and the answer is -1.
        displayKind = kind;
        return tabAdds ? 4 : -1;
    }
    void AddRecentFile(const std::wstring& path) override { recent.push_back(path); }
    bool IsNotifySuppressed() override { return false; }
    void NotifyUnitOpened(int32_t, int32_t) override { calls.push_back("NotifyUnitOpened"); }
    bool LoadCameraImages(int32_t, const std::wstring& folder) override {
        calls.push_back("LoadCameraImages");
        cameraFolder = folder;
        return true;
    }
    // Starts as "none" so that a call with an empty folder can be told from no call at all.
    std::wstring cameraFolder = L"none";
    // Borrowed from the test, which keeps the owner alive. Null plays a slot without a file unit.
    CSettingParam* unitSettings = nullptr;
    // The answer of NotifySlotStatus; 0 makes the view refuse a changed file.
    intptr_t statusAnswer = 1;
    void SaveSettingsFiles() override { calls.push_back("SaveSettingsFiles"); }
    CSettingParam* GetFileUnitSettings(int32_t) override { return unitSettings; }
    void StopUnitWork(int32_t) override { calls.push_back("StopUnitWork"); }
    bool IsEntryTextEmpty(int32_t) override { return true; }
    void TakeOverSettings(int32_t, CSettingParam& s) override {
        // Records the count of the settings handed over and copies nothing, so the unit's own
        // settings stay as the test made them.
        calls.push_back("TakeOverSettings " + std::to_string(s.GetRecord()->counts));
    }
    void RefreshAfterFileChange(int32_t) override { calls.push_back("RefreshAfterFileChange"); }
    void RewriteIdentity(int32_t, const std::wstring&) override { calls.push_back("RewriteIdentity"); }
    intptr_t NotifySlotStatus(int32_t) override { return statusAnswer; }
};

TEST(Review, OpensAFileAsAFileUnitInAReplayTab) {
    RecordingReviewHost host;
    CReview review(&host);
    ASSERT_EQ(review.OpenFile(L"C:\\Data\\rec.QZV", 1, -1, -1, 0, 1), 1);
    EXPECT_EQ(review.GetSlot(), 3);
    EXPECT_EQ(review.GetWindow(), 1);
    EXPECT_EQ(review.GetTab(), 4);
    // 7 has replaced the 6 stored by OpenFileSlot, so the slot went on from opened to replay.
    EXPECT_EQ(host.status[3], 7);
    EXPECT_EQ(host.displayKind, 1);
    EXPECT_EQ(host.recent, std::vector<std::wstring>{L"C:\\Data\\rec.QZV"});
    // The whole list is compared, so an added, lost or moved call fails here. The notification
    // must come after the buttons are built, and the pictures are looked for last.
    EXPECT_EQ(
        host.calls,
        (std::vector<std::string>{
            "OpenFileSlot 3", "BuildUnitButtons", "QueueFileMove", "NotifyUnitOpened", "LoadCameraImages"}));
    EXPECT_TRUE(host.messages.empty());
}

TEST(Review, RefusalsAndFailuresShowTheirTextAndGiveTheSlotBack) {
    // `text` 0 means that no message may appear, and `claimed` tells whether OpenFileSlot was
    // reached. Whether the slot must be given back follows from `claimed` and `result`, so it has
    // no field of its own.
    struct Case {
        const char* what;
        std::function<void(RecordingReviewHost&)> set;
        std::wstring path;
        int result;
        int32_t text;
        bool claimed;
    };
    // An empty path brings up the dialog, and cancelling it counts as result 1 without a message.
    // The two rows with limit -1 differ only in the file name: rec.QZV fails with 1148, while
    // blk_EV001.QZV opens although its file did not.
    const Case cases[] = {
        {"cancelled dialog", [](RecordingReviewHost&) {}, L"", 1, 0, false},
        {"missing file", [](RecordingReviewHost&) {}, L"C:\\Data\\gone.QZV", 0, 1657, false},
        {"all slots in use",
         [](RecordingReviewHost& h) { h.freeSlot = -1; },
         L"C:\\Data\\rec.QZV",
         0,
         1145,
         false},
        {"open as another kind",
         [](RecordingReviewHost& h) {
             // The path already has an entry of kind 7, which refuses the open before a slot is
             // claimed. With kind 6 the entry is reused instead, as the next test shows.
             h.entries[L"C:\\Data\\rec.QZV"] = {7, 1};
         },
         L"C:\\Data\\rec.QZV",
         0,
         1135,
         false},
        {"file not opened, limit -1",
         [](RecordingReviewHost& h) { h.tmpFileOpens = false, h.limit = -1; },
         L"C:\\Data\\rec.QZV",
         0,
         1148,
         true},
        {"event file goes on",
         [](RecordingReviewHost& h) { h.tmpFileOpens = false, h.limit = -1; },
         L"C:\\Data\\blk_EV001.QZV",
         1,
         0,
         true},
        {"no tab place",
         [](RecordingReviewHost& h) { h.tabAdds = false; },
         L"C:\\Data\\rec.QZV",
         0,
         1145,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host for each case keeps calls, messages and changed answers from leaking into
        // the next one.
        RecordingReviewHost host;
        c.set(host);
        CReview review(&host);
        EXPECT_EQ(review.OpenFile(c.path, 1, -1, -1, 0, 1), c.result);
        const bool released = std::count(host.calls.begin(), host.calls.end(), "ReleaseSlot 3") == 1;
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "OpenFileSlot 3") == 1, c.claimed);
        // A slot is given back exactly when it was claimed and the open failed. "missing file"
        // fails unclaimed, so nothing is released; "file not opened" claims slot 3 and fails, so
        // one release is expected; "event file goes on" claims it and keeps it.
        EXPECT_EQ(released, c.claimed && c.result == 0);
        if (c.text != 0) {
            // ASSERT rather than EXPECT, because the next line reads the first message and must
            // not run on an empty list.
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].first, c.text);
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        if (c.text == 1657) {
            EXPECT_EQ(host.messages[0].second, c.path) << "the name on its own line";
        }
        // `what` is a character pointer; the std::string makes this a comparison of the text and
        // not of addresses.
        if (c.what == std::string("no tab place")) {
            // When the tab fails the slot is back at 6, and the entry made with the unit buttons
            // is removed once.
            EXPECT_EQ(host.status[3], 6);
            EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "RemoveDeviceEntry"), 1);
        }
    }
}

TEST(Review, ReusesASavedFileUnitAndOpensDualSamplingBlocks) {
    RecordingReviewHost host;
    // Kind 6 with key 12: the key becomes the slot, and the free slot 3 is not used.
    host.entries[L"C:\\Data\\rec.QZV"] = {6, 12};
    CReview review(&host);
    ASSERT_EQ(review.OpenFile(L"C:\\Data\\rec.QZV", 1, 2, -1, 0, 0), 1);
    EXPECT_EQ(review.GetSlot(), 12);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "BuildUnitButtons"), 0) << "no new entry";
    // The last argument is 0 here. In the first test it is 1, and the path was put among the
    // recent files.
    EXPECT_TRUE(host.recent.empty());

    RecordingReviewHost dual;
    CReview list(&dual);
    // The list itself is not in the host's files, yet the open succeeds. The review's path becomes
    // the block rec.QZV, while the recent files get the list.
    ASSERT_EQ(list.OpenFile(L"C:\\Data\\list.DSA", 0, -1, -1, 0, 1), 1);
    EXPECT_EQ(list.GetPath(), L"C:\\Data\\rec.QZV") << "the list's current block";
    EXPECT_EQ(dual.recent, std::vector<std::wstring>{L"C:\\Data\\list.DSA"});
    EXPECT_EQ(std::count(dual.calls.begin(), dual.calls.end(), "OpenDualSamplingReview"), 1);

    // Kind 11: an X-Y tab, no background job, no recent file.
    RecordingReviewHost xy;
    CReview x(&xy);
    ASSERT_EQ(x.OpenFile(L"C:\\Data\\x.CSV", 0, -1, -1, 11, 1), 1);
    // 2 for the X-Y tab, where an ordinary replay asks for 1.
    EXPECT_EQ(xy.displayKind, 2);
    EXPECT_EQ(std::count(xy.calls.begin(), xy.calls.end(), "QueueFileMove"), 0);
    EXPECT_TRUE(xy.recent.empty());
}

TEST(Review, ReplayFromALoggerDriveOpensASlotForTheLoggerFile) {
    RecordingReviewHost host;
    CReview review(&host);
    // The drive name in front is cut off: "SD1\DATA\rec.QZV" reaches the host as "\DATA\rec.QZV".
    ASSERT_EQ(review.SelectDeviceFile(0, 1, 0, L"SD1\\DATA\\rec.QZV"), 1);
    EXPECT_EQ(review.GetSlot(), 9);
    EXPECT_EQ(host.calls.front(), "OpenDeviceFileSlot \\DATA\\rec.QZV");
    host.chosen.clear();
    // An empty path opens the logger browser. Cancelling it gives 0, unlike the cancelled dialog
    // of OpenFile, which gives 1.
    EXPECT_EQ(review.SelectDeviceFile(0, 1, 0, L""), 0) << "browser cancelled";
    host.unitObject = false;
    EXPECT_EQ(review.SelectDeviceFile(0, 1, 0, L"SD1\\x.QZV"), 0);
    // Without a unit object the call fails with the general error 1117.
    EXPECT_EQ(host.messages.back().first, 1117);
}

// A recorded file of the model class with `records` records, under its header.
std::wstring RecordedFile(const TempFolder& temp, const char* model, const std::wstring& name, int records) {
    // The first model case stays chosen when no name matches, so `model` has to be spelt as in
    // ModelCases.
    const ModelCase* c = &ModelCases().front();
    for (const ModelCase& m : ModelCases())
        if (std::string(m.name) == model) c = &m;
    ParamPtr live = MakeModelSettings(*c);
    const std::wstring path = temp.File(name);
    std::unique_ptr<CFileHeaderEx> header = MakeHeader(live.get());
    EXPECT_TRUE(header->WriteHeader(path, live.get()));
    // The settings are read back from the header just written, so the record size used below is
    // the one that the file itself describes.
    ParamPtr file(CreateSettingParamFromFile(path, 0));
    // Zero values, dataOrderEnd of them for each record: 10 records need 10 times dataOrderEnd.
    std::vector<int32_t> values(static_cast<size_t>(records) *
                                static_cast<size_t>(file->GetRecord()->dataOrderEnd));
    CDataFileEx writer;
    EXPECT_EQ(writer.Open(path, 0, file.get()), 1);
    int count = records;
    writer.Write(values.data(), nullptr, count, 1);
    // Closed before the header's tail is rewritten in the same file. The tail receives the record
    // count, which the test below reads back as 25 for the second file.
    writer.Close();
    EXPECT_TRUE(header->UpdateHeaderTail(path, file.get(), records));
    return path;
}

TEST(Review, ChangeFileTakesAnotherFileOfTheSameStructure) {
    CFakeHeaderEnvironment env;
    env.mainView = false;
    CChecksumSetting checksum(false);
    TempFolder temp;
    const std::wstring first = RecordedFile(temp, "Kelmar", L"first.QZV", 10);
    const std::wstring second = RecordedFile(temp, "Kelmar", L"second.QZV", 25);
    const std::wstring other = RecordedFile(temp, "Arvex", L"other.QZV", 5);
    // Declared before the hosts, which only borrow the pointer, so it outlives them.
    ParamPtr unit(CreateSettingParamFromFile(first, 0));

    RecordingReviewHost host;
    host.files.insert(second);
    host.unitSettings = unit.get();
    CReview review(&host);
    ASSERT_EQ(review.ChangeFile(second, 4), 1);
    // The settings are saved before anything changes and again at the end. The unit's work stops
    // before the new settings are taken over, and the view is refreshed only after that. The 25
    // shows that the settings come from the second file and not from the first with its 10
    // records.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"SaveSettingsFiles",
                                        "StopUnitWork",
                                        "TakeOverSettings 25",
                                        "QueueFileMove",
                                        "RefreshAfterFileChange",
                                        "RewriteIdentity",
                                        "LoadCameraImages",
                                        "SaveSettingsFiles"}));
    EXPECT_EQ(host.status[4], 7);
    EXPECT_EQ(host.recent, std::vector<std::wstring>{second});

    // Another structure, no file unit, an unreadable file: nothing changes, no message.
    for (const std::wstring& path : {other, temp.File(L"missing.QZV")}) {
        RecordingReviewHost h;
        // The unit still has the structure of the first file, so the Arvex file does not fit it.
        h.unitSettings = unit.get();
        CReview r(&h);
        EXPECT_EQ(r.ChangeFile(path, 4), 0);
        EXPECT_TRUE(h.messages.empty());
        EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "RewriteIdentity"), 0);
    }
    // unitSettings is null in a new host, which is the case without a file unit.
    RecordingReviewHost none;
    CReview r(&none);
    EXPECT_EQ(r.ChangeFile(second, 4), 0);

    // The view refuses the new file: the slot is given back with the general error.
    RecordingReviewHost refused;
    refused.unitSettings = unit.get();
    // The file fits, but the answer 0 comes at the status notification, when the change is already
    // under way. This is why the slot is released here, whereas the mismatches above leave
    // everything alone.
    refused.statusAnswer = 0;
    CReview q(&refused);
    EXPECT_EQ(q.ChangeFile(second, 4), 0);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].first, 1117);
    EXPECT_EQ(std::count(refused.calls.begin(), refused.calls.end(), "ReleaseSlot 4"), 1);
}

TEST(Review, ALoggersFileWhoseHeaderArrivedGetsItsReplayTab) {
    {
        RecordingReviewHost host;
        // Starts from a slot that is already claimed, so OpenFile is not involved and only the tab
        // steps run.
        CReview review = CReview::CReviewForSlot(&host, 9);
        ASSERT_EQ(review.OpenTab(-1), 1);
        EXPECT_EQ(host.status[9], 7);
        EXPECT_EQ(review.GetWindow(), 1);  // the active window
        EXPECT_EQ(review.GetTab(), 4);
        EXPECT_EQ(host.displayKind, 1);
        EXPECT_TRUE(host.messages.empty());
    }
    // The view refuses the replay status, or no tab can be added: error 9, the slot given back.
    for (const bool refused : {true, false}) {
        RecordingReviewHost host;
        if (refused)
            host.statusAccepted = 0;
        else
            host.tabAdds = false;
        CReview review = CReview::CReviewForSlot(&host, 9);
        EXPECT_EQ(review.OpenTab(2), 0) << refused;
        // The full list again: after a failure nothing but the release may be recorded, in
        // particular no notification that a unit was opened.
        EXPECT_EQ(host.calls, std::vector<std::string>{"ReleaseSlot 9"}) << refused;
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].first, 1117);
        if (!refused) {
            // No OpenFileSlot ran in this test, so the 6 was set through SetSlotStatus. It is
            // checked only for the missing tab, as the host also stores a status that it refuses.
            EXPECT_EQ(host.status[9], 6);
        }
    }
}

TEST(Review, CameraPicturesComeFromTheImageFolderBesideTheLoggersFolder) {
    const std::set<std::wstring> folders{L"C:\\Rec\\Image", L"D:\\Image"};
    auto exists = [&](const std::wstring& f) { return folders.count(f) != 0; };
    // The search climbs from the file to a folder whose name begins with Logger and takes Image
    // beside it. For C:\Rec\Logger01\2026\05\rec.QZV it passes 05 and 2026, stops at Logger01 and
    // answers C:\Rec\Image. An empty answer means no such folder, no Image beside it, or a path
    // without folders.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Rec\\Logger01\\2026\\05\\rec.QZV", L"C:\\Rec\\Image"},
        {L"C:\\Rec\\Logger01\\rec.QZV", L"C:\\Rec\\Image"},
        {L"D:\\Logger\\a\\rec.QZV", L"D:\\Image"},
        {L"C:\\Rec\\Data\\rec.QZV", L""},  // no Logger folder on the way up
        {L"E:\\Logger2\\rec.QZV", L""},    // its Image folder is not there
        {L"rec.QZV", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(CameraFolderOf(c.first, exists), c.second) << c.first;
    // The replay looks for pictures with the folder it found; without a unit, not at all.
    RecordingReviewHost host;
    // The folder is entered as a file, because the host answers for both from the same set.
    host.files.insert(L"C:\\Rec\\Image");
    host.files.insert(L"C:\\Rec\\Logger01\\rec.QZV");
    CReview review(&host);
    ASSERT_EQ(review.OpenFile(L"C:\\Rec\\Logger01\\rec.QZV", 1, -1, -1, 0, 1), 1);
    EXPECT_EQ(host.cameraFolder, L"C:\\Rec\\Image");
    host.unitObject = false;
    EXPECT_EQ(review.LoadCameraImages(L"C:\\Rec\\Logger01\\rec.QZV"), 0);
}

TEST(Review, AUnitWithoutFileMoveQueuesNoSplitFiles) {
    RecordingReviewHost host;
    host.fileMove = 0;
    CReview review(&host);
    ASSERT_EQ(review.OpenFile(L"C:\\Data\\rec.QZV", 1, -1, -1, 0, 1), 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "QueueFileMove"), 0);
    EXPECT_EQ(review.GetFileMoveFlag(3), 0);
    // The host would still answer 0, so the 1 comes from the review itself once the unit object is
    // gone.
    host.unitObject = false;
    EXPECT_EQ(review.GetFileMoveFlag(3), 1);  // no unit: moved as the default is
}

TEST(Review, FileFiltersAndEventNames) {
    // 1 stands for QZV and 2 for CSV. 0x40 adds DSA only when both of them are set or neither is:
    // 0x43 lists three types and 0x40 DSA alone, but 0x41 and 0x42 leave DSA out. 0 gives an empty
    // filter.
    const std::pair<int32_t, const wchar_t*> filters[] = {
        {0x43, L"QZV CSV DSA Files (*.qzv;*.csv;*.dsa)|*.qzv;*.csv;*.dsa|"},
        {0x03, L"QZV CSV Files (*.qzv;*.csv)|*.qzv;*.csv|"},
        {0x41, L"QZV Files (*.qzv)|*.qzv|"},
        {0x42, L"CSV Files (*.csv)|*.csv|"},
        {0x40, L"DSA Files (*.dsa)|*.dsa|"},
        {0x00, L""},
    };
    for (const auto& f : filters) EXPECT_EQ(MakeReplayFileFilter(f.first), f.second) << f.first;
    // An event name ends in _EV, three digits and .QZV, in upper or lower case. Two digits or
    // another extension do not count.
    EXPECT_TRUE(IsEventFileName(L"C:\\a\\rec_EV012.QZV"));
    EXPECT_TRUE(IsEventFileName(L"rec_ev012.qzv"));
    EXPECT_FALSE(IsEventFileName(L"rec_EV01.QZV"));
    EXPECT_FALSE(IsEventFileName(L"rec_EV012.CSV"));
}

}  // namespace
}  // namespace kx::test
