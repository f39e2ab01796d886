// Replay of recorded files: a data file (or the block a dual-sampling list names, or a file on
// a logger's drive) opened as a file unit in a slot of the unit table and shown in a replay
// tab. CReview lives for one action on the user-interface thread; what it needs of the unit
// table and the main view comes through kx::IReviewHost (the program's adapter over the master
// table and the view; tests record the calls).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSettingParam;

namespace kx {

// Flags of the replay file filters.
enum ReplayFileFlag : int32_t {
    kReplayQzv = 0x01,
    kReplayCsv = 0x02,
    kReplayDsa = 0x40,
};

// The filter text of a file dialog for the flags.
std::wstring MakeReplayFileFilter(int32_t flags);
// Whether the name is an event block file: "_EV", three characters and ".QZV" at its end.
bool IsEventFileName(const std::wstring& path);
// The camera folder of a recording: walking up from the file's folder to the first folder whose
// name begins with "Logger", the "Image" folder beside that one, when it exists (exists answers
// for folders). Empty when there is none: the application's camera folder is taken then.
std::wstring CameraFolderOf(const std::wstring& path, const std::function<bool(const std::wstring&)>& exists);

class IReviewHost {
public:
    virtual ~IReviewHost() = default;
    // ---- dialogs and messages (UI thread) ----
    // The open dialog with the filter of the flags; false when cancelled.
    virtual bool BrowseFile(std::wstring& path, int32_t flags) = 0;
    virtual bool BrowseFiles(std::vector<std::wstring>& paths, int32_t flags) = 0;
    // The logger drive browser in load mode on the unit's logger; false when cancelled.
    virtual bool BrowseLoggerFile(int32_t unitSlot, std::wstring& loggerPath) = 0;
    // An OK box with the language text of the id, extra on a line of its own when not empty.
    virtual void ShowMessage(int32_t textId, const std::wstring& extra) = 0;
    // ---- files ----
    virtual bool FileExists(const std::wstring& path) = 0;
    // The block file a dual-sampling list names as its current file; empty when none.
    virtual std::wstring ResolveDualSamplingList(const std::wstring& listPath) = 0;
    // ---- the unit table ----
    // A saved unit entry whose file identity is the path: its kind and numeric key.
    virtual bool FindDeviceByName(const std::wstring& path, int32_t& kind, int32_t& key) = 0;
    // A free slot, taken for the file at once (other threads search for free slots too); a refusal
    // after it gives it back through ReleaseSlot.
    virtual int32_t FindFreeSlot() = 0;
    // Makes the slot a file unit of the path (interface kind 5, status 6) and opens it.
    virtual bool OpenFileSlot(int32_t slot, const std::wstring& path) = 0;
    virtual bool OpenSlotTmpFile(int32_t slot, const std::wstring& path) = 0;
    virtual bool HasUnitObject(int32_t slot) = 0;
    virtual int64_t GetRecordLimit(int32_t slot) = 0;
    virtual int32_t SetSlotStatus(int32_t slot, int32_t status) = 0;
    virtual bool CloseSlotDataFile(int32_t slot) = 0;
    // Gives the slot back (the master table's release message).
    virtual void ReleaseSlot(int32_t slot) = 0;
    // The dual-sampling object of the slot's unit opens the list for replay.
    virtual bool OpenDualSamplingReview(int32_t slot, const std::wstring& listPath) = 0;
    // The file-move job when the slot's file was not moved yet and the unit wants it moved.
    virtual void QueueFileMove(int32_t slot, const std::wstring& path) = 0;
    // A slot for a file on the logger of the unit in `unitSlot`; -1 when it cannot be opened.
    virtual int32_t OpenDeviceFileSlot(int32_t unitSlot, const std::wstring& loggerPath, int32_t mode,
                                       int32_t option) = 0;
    // ---- the main view ----
    virtual int32_t BuildUnitButtons(int32_t slot) = 0;
    virtual void RemoveDeviceEntry(int32_t slot) = 0;
    // The active window, adding one when there is none and add is set; -1 without any.
    virtual int32_t GetActiveWindow(bool add) = 0;
    // Adds the replay tab; -1 when it could not be added.
    virtual int32_t AddTabReview(int32_t slot, int32_t window, int32_t displayKind) = 0;
    virtual void AddRecentFile(const std::wstring& path) = 0;
    virtual bool IsNotifySuppressed() = 0;
    // The unit of the slot was opened: the buttons' answer, or -1 when its saved unit was reused.
    virtual void NotifyUnitOpened(int32_t buttonIndex, int32_t slot) = 0;
    // The camera pictures of the slot's recording from the folder (empty: the application's camera
    // folder) between its start and end; false when the camera function is off.
    virtual bool LoadCameraImages(int32_t slot, const std::wstring& folder) = 0;
    // The unit's file-move setting: whether a replayed file gets its split files built.
    virtual int32_t GetFileMoveFlag(int32_t /*slot*/) { return 1; }
    // ---- changing a replay tab's file ----
    virtual void SaveSettingsFiles() = 0;
    // The settings of the slot's unit when it is a file unit (interface kind 5); null otherwise.
    virtual CSettingParam* GetFileUnitSettings(int32_t slot) = 0;
    // Stops the unit's file worker and clears its command queue.
    virtual void StopUnitWork(int32_t slot) = 0;
    // Whether the further text of the slot's tab-manager entry is empty.
    virtual bool IsEntryTextEmpty(int32_t slot) = 0;
    // Takes the new file's values into the unit shown by the slot's tab (channels, counts,
    // times, labels, scales) and redraws.
    virtual void TakeOverSettings(int32_t slot, CSettingParam& settings) = 0;
    // Positions, scroll axes, cursors and channel lists of the windows after a new file.
    virtual void RefreshAfterFileChange(int32_t slot) = 0;
    // The new file's identity key and path in the slot entry, the tab-manager entry, the
    // application record and the unit.
    virtual void RewriteIdentity(int32_t slot, const std::wstring& path) = 0;
    // The slot's status to the main view (WM_APP+0x0A); its answer.
    virtual intptr_t NotifySlotStatus(int32_t slot) = 0;
};

}  // namespace kx

class CReview {
public:
    explicit CReview(kx::IReviewHost* host);
    static CReview CReviewForSlot(kx::IReviewHost* host, int32_t slot);
    virtual ~CReview() = default;

    void Reset();
    // Opens the file (or, for an empty path, the one chosen in the dialog; cancel gives 1 and
    // claims nothing) as a file unit in a replay tab. 1 opened; 0 failed (a message was shown
    // and a claimed slot given back). kind 11: the tab draws X-Y and nothing is queued.
    int OpenFile(const std::wstring& path, int newEntry, int32_t window, int32_t slot, int32_t kind,
                 int addToRecent);
    // The replay tab of a file unit shows another file of the same structure (empty path: the
    // dialog's; cancel gives 1). 0 without a change: no file unit, an unreadable header or
    // another structure (no message), or a failure with its message.
    int ChangeFile(const std::wstring& path, int32_t slot);
    // A file on the logger of the unit in the slot (-1: none given) for replay from the logger.
    int SelectDeviceFile(int32_t mode, int32_t unitSlot, int32_t option, const std::wstring& loggerPath);
    // The replay tab of the slot's file unit once its file is open (a logger's file whose header
    // arrived): status 7 and the tab in the window (-1 the active one). 1 added; 0 failed (error
    // 9 shown, the slot given back).
    int OpenTab(int32_t window);
    int BrowseFile(std::wstring& path);
    // The camera pictures of the replayed recording; 1 when they were looked for.
    int LoadCameraImages(const std::wstring& path);
    // The file-move setting of the slot's unit (1 without a unit).
    int32_t GetFileMoveFlag(int32_t slot);
    // The new file's values into the unit shown by the slot's replay tab.
    int TakeOverSettings(int32_t slot, CSettingParam& settings);
    static int BrowseFiles(kx::IReviewHost* host, std::vector<std::wstring>& paths, int32_t flags);
    void ShowError(int32_t code);

    int32_t GetSlot() const { return m_slot; }
    int32_t GetTab() const { return m_tab; }
    int32_t GetWindow() const { return m_window; }
    const std::wstring& GetPath() const { return m_path; }

private:
    int Fail(int32_t textId, bool buttonsBuilt);

    kx::IReviewHost* m_host;
    int32_t m_slot = -1;
    int32_t m_tab = -1;
    int32_t m_window = -1;
    std::wstring m_path;
};
