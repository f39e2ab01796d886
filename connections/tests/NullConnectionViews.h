/*
 * Gives three view interfaces bodies that do nothing, so that a test can derive from one and
 * override just the calls it watches. Setters and notifications drop their arguments, and queries
 * return a constant, often -1, 0, false or a null pointer. A few answer with consent instead, such
 * as the true of AskOkCancel, so that the code under test goes on. The classes hold no data, so no
 * call changes what a later one answers. Output parameters stay as the caller set them, except in
 * FindRecordingTab.
 */
#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "connections/ConnectionServices.h"
#include "connections/DualSampling.h"
#include "connections/Recording.h"

namespace kx {

// Answers "none" to every call.
class CNullDualSamplingView : public IDualSamplingView {
public:
    void PostToView(unsigned, uintptr_t, intptr_t) override {}
    bool IsDualSamplingOn(int) override { return false; }
    int GetRunMode(int) override { return -1; }
    void ShowStatusStrip(int, const DualSamplingStrip&) override {}
    void HideStatusStrip(int) override {}
    // The false comes without a write to the output parameter, so a caller must test the result
    // before it reads the window. The same holds for GetListOwner, GetCursorTime, GetTabFile,
    // OpenReviewFile and GetSavedEntry.
    bool GetBlockWindow(int, BlockWindow&) override { return false; }
    double SecondsToSampleIndex(int, double) override { return 0; }
    void DrawBlockMarkers(int, int, const std::vector<BlockSpan>&, int) override {}
    void MarkForRedraw(int) override {}
    // A loop bounded by this count ends before its first pass; the -1 of the two queries below
    // reaches just a caller that asks for a tab directly.
    int GetTabCount(int) override { return 0; }
    int GetTabKind(int, int) override { return -1; }
    int GetTabUnit(int, int) override { return -1; }
    bool GetListOwner(int, int&) override { return false; }
    bool IsSelectedTab(int, int) override { return false; }
    void ChangeFileReview(int, int, const std::wstring&, bool) override {}
    bool GetCursorTime(int, int, bool, int64_t&) override { return false; }
    bool GetTabFile(int, int, ReviewTabFile&) override { return false; }
    void SetCursor(int, int, bool, int64_t) override {}
    void ScrollToCursor(int, int, bool) override {}
    void RefreshInfoTexts(int) override {}
    void MoveCursor(int, bool) override {}
    void PauseWaveDraw() override {}
    void ResumeWaveDraw() override {}
    int ReviewFile(const std::wstring&) override { return -1; }
    bool OpenReviewFile(const std::wstring&, int&) override { return false; }
    void CloseSlot(int) override {}
    void SetListOwner(int, int) override {}
    void SelectUnitTab(int, int) override {}
    void SetSavedEntry(int, int, const std::wstring&) override {}
    bool GetSavedEntry(int, int&, std::wstring&) override { return false; }
    CDualSampling* GetDualSamplingOf(int) override { return nullptr; }
    void ClearStripImages(int) override {}
    void ResetStripButtons(int) override {}
    void HideEventButton(int) override {}
};

// Answers "none" to every call.
class CNullConnectionView : public IConnectionView {
public:
    // A constant: SetConnectButtonState drops its value, so a set followed by a get still gives 1.
    // A test that follows the button overrides both.
    int GetConnectButtonState() const override { return 1; }
    void SetConnectButtonState(int state) override { (void)state; }
    int GetAutoConnectCopy() const override { return 0; }
    void AddDebugLog(const std::wstring&) override {}
    void AppendConnectLog(const std::wstring&) override {}
    void CloseStaleSlots() override {}
    void DeleteErrorIcons() override {}
    bool IsConnectionSequenceActive() const override { return false; }
    void ClearConnectionState() override {}
    // Not zero like the count of CountTabsOfSlot, so code that compares the two still finds room
    // for a tab.
    int GetTabLimit() const override { return 34; }
    int FindLinkedSlot(int slot) const override {
        (void)slot;
        return -1;
    }
    // Hands the key back whole; the caller gets the text it passed in and not an empty string.
    std::wstring ParseFileKey(const std::wstring& key) const override { return key; }
    void ClearSlotButtonFlag(int slot) override { (void)slot; }
    void ClearTabEntry(int index) override { (void)index; }
    int GetSelectedSlot() const override { return -1; }
    std::unique_ptr<ILinkDebugLog> CreateLinkDebugLog(int slot) override {
        (void)slot;
        return nullptr;
    }
    bool IsConversionDialogOpen() const override { return false; }
    bool IsAmpViewerShownFor(int slot) const override {
        (void)slot;
        return false;
    }
    bool IsCommandMenuOpen() const override { return false; }
    void RedrawAllWindows() override {}
    void RefreshSlotTab(int slot) override { (void)slot; }
    int CountTabsOfSlot(int slot) const override {
        (void)slot;
        return 0;
    }
    void DeleteTabOfSlot(int slot) override { (void)slot; }
    void PushRamSaveEvent(int value) override { (void)value; }
    // A loop that pops until false ends at its first call, with value untouched.
    bool PopRamSaveEvent(int& value) override {
        (void)value;
        return false;
    }
    // A derived view that wants ids to last returns the address of an int it keeps itself.
    int* TabMemberId(int displayWindow, int tab) override {
        (void)displayWindow;
        (void)tab;
        return nullptr;
    }
    bool FindLoggerTab(int slot, LoggerTabPlace& place) const override {
        (void)slot;
        (void)place;
        return false;
    }
    void DrawStripPicture(int displayWindow, int x, int y, int width, int height) override {
        (void)displayWindow;
        (void)x;
        (void)y;
        (void)width;
        (void)height;
    }
};

// Answers "none" to every call.
class CNullRecordingView : public IRecordingView {
public:
    void AddDebugLog(const std::wstring& text) override { (void)text; }
    void ShowText(int textId) override { (void)textId; }
    // True takes the OK path, so a question that no user can answer does not end the recording.
    bool AskOkCancel(int textId) override {
        (void)textId;
        return true;
    }
    void ShowWaitMessage() override {}
    void CloseWaitMessage() override {}
    bool AskBeforeStartStop() const override { return false; }
    bool FindRecordingTab(int slot, bool signal, int& tab, int& state, int& dataBlock) override {
        (void)slot;
        (void)signal;
        // Zeroed before the false, so a caller that reads them regardless gets 0. An override
        // replaces this body and must set the three itself.
        tab = state = dataBlock = 0;
        return false;
    }
    void FreeTabDataBlock(int tab) override { (void)tab; }
    bool SetTabRecordingState(int slot, int state) override {
        (void)slot;
        (void)state;
        return true;
    }
    bool RecreateRecordingTabs(int slot) override {
        (void)slot;
        return true;
    }
    void StopGroupRecording(int head) override { (void)head; }
    void SetRunningStopMark(int value) override { (void)value; }
    void AddRecentFile(const std::wstring& path) override { (void)path; }
    int SelectedSlot(int window) const override {
        (void)window;
        return -1;
    }
    void ToggleTransferDialog(int slot) override { (void)slot; }
    // Does not look at the disk, so a made-up folder passes; a test of a missing folder overrides
    // this.
    bool DirectoryExists(const std::wstring& path) const override {
        (void)path;
        return true;
    }
};

}  // namespace kx
