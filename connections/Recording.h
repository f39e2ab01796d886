// Recording start and stop of a recording group: every member is prepared first, then every member
// is told to start; a stop walks the members from the last one back to the head. Runs on the UI
// thread. What it needs of the view goes through IRecordingView; each logger's recording commands
// through CRecordingCommands (the command layer's base forms).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CMasterTable;
class CSlaveTable;
class CSlaveCommand;
class CDataEx;

namespace kx {

// The main view and the application shell, as far as a recording start or stop uses them.
class IRecordingView {
public:
    virtual ~IRecordingView() = default;
    virtual void AddDebugLog(const std::wstring& text) = 0;
    // An OK box of a UI text; an OK/Cancel box answers true for OK.
    virtual void ShowText(int textId) = 0;
    virtual bool AskOkCancel(int textId) = 0;
    virtual void ShowWaitMessage() = 0;
    virtual void CloseWaitMessage() = 0;
    // "StartStopMsgFlag" On: ask before a start and before a stop.
    virtual bool AskBeforeStartStop() const = 0;
    // The tab that shows the logger (signal) or the active window's selected tab; false when none.
    virtual bool FindRecordingTab(int slot, bool signal, int& tab, int& state, int& dataBlock) = 0;
    virtual void FreeTabDataBlock(int tab) = 0;
    // Recording state of the tab that shows the slot (0 none, 2 started); false when state 2 found
    // no recording file begun.
    virtual bool SetTabRecordingState(int slot, int state) = 0;
    virtual bool RecreateRecordingTabs(int slot) = 0;
    // Stops the group's recording on every member's tabs.
    virtual void StopGroupRecording(int head) = 0;
    // The control panel's busy word.
    virtual void SetRunningStopMark(int value) = 0;
    virtual void AddRecentFile(const std::wstring& path) = 0;
    // The logger selected in display window 0..3 (-1 the active one); -1 when none.
    virtual int SelectedSlot(int window) const = 0;
    virtual void ToggleTransferDialog(int slot) = 0;
    // The PC save folder exists.
    virtual bool DirectoryExists(const std::wstring& path) const = 0;
};

// The recording commands of one logger: the model's forms through the window's command layer; the
// base forms here for a layer that has none.
class CRecordingCommands {
public:
    virtual ~CRecordingCommands() = default;
    // The pre-check, the first, second and third start check: 1 passes.
    virtual int StartCheck(CSlaveTable& window, int which);
    // SYNC_MAS: false when the query failed.
    virtual bool QuerySyncMaster(CSlaveTable& window, int& value);
    // SYNC_READY answered with "OK".
    virtual int SyncReady(CSlaveTable& window, int& failed);
    // SYNC_START and run mode 3.
    virtual int SyncStart(CSlaveTable& window, int& failed);
    virtual int SyncStop(CSlaveTable& window);
    virtual void StampRecordStartTime(CSlaveTable& window);
    virtual int UpdateRecordingTimes(CSlaveTable& window);
    // The logger no longer measures (":STAT:COND?" bit 0 clear), polled a few times.
    virtual int IsRecordingStop(CSlaveTable& window, int context);
    // DATA_MEM_NEXT where the command layer reads it; false when it does not.
    virtual bool ReadMemoryNext(CSlaveTable& window, int& number);
    // Repeat ON with the repeat time 0.
    virtual int PutTrigRepeatOn(CSlaveTable& window);
    // The group may be started only after the head's repeat time was confirmed.
    virtual bool HasRepeatTime(CSlaveTable& window);
};

}  // namespace kx

class CRecording {
public:
    CRecording(kx::IRecordingView* view, CMasterTable* table, kx::CRecordingCommands* commands = nullptr);
    virtual ~CRecording() = default;

    int StartStopButton();
    bool RecordingStart(int slot, int signal, int remote);
    bool DualSamplingRecordingStart(int slot, int signal, int remote);
    bool RecordingSyncStart(int slot, int signal, int remote);
    bool RecordingStop(int slot, int signal, int remote);
    bool RecordingStopEmergency(int slot);
    int GetSelectedRecordState(int window);
    void ApplyDataPathAfterRecording(int slot);
    void ShowRecordingError(CDataEx* hub, CSlaveTable* window);
    bool CanStartGroup(int slot);
    void PrepareTrigRepeatTime(CSlaveTable& window);
    bool PrepareMemberStart(int slot, int& failed, int remote, int signal);
    int StopGroupMembers(int slot, int signal, int remote);

    int ErrorCode() const { return m_error; }
    void SetErrorCode(int code) {
        m_error = code;
        m_reasonText = m_reasonFor = 0;
        m_reasonDetail.clear();
    }
    // The UI text the error code shows (0 none) and what the log adds to it (a folder, a file).
    int ErrorTextId() const;
    const std::wstring& ErrorDetail() const { return m_reasonDetail; }
    // The free-run pause counter shared by every recording stop.
    static int SharedPauseCount() { return s_pauseCount.load(); }

private:
    bool StartGroup(int slot, int signal, int remote, bool dual);
    bool Abort(int slot, int remote, bool dual);
    // From the head through the linked slots until the head comes again.
    std::vector<int> Members(int head) const;
    // Members from the last one back to the head along the chain links.
    std::vector<int> MembersFromLast(int head) const;
    int GroupRepeat(int head) const;
    void ResetTabsTowardsHead(int slot);
    // A start failure: its code, the text naming its reason (0: the code's) and the detail the log
    // adds.
    void SetStartError(int code, int text = 0, const std::wstring& detail = {});
    void Log(const std::wstring& text);
    CSlaveCommand* CommandOf(CSlaveTable* window) const;
    kx::CRecordingCommands& Commands() { return m_commands ? *m_commands : m_baseCommands; }

    kx::IRecordingView* m_view;
    CMasterTable* m_table;
    kx::CRecordingCommands* m_commands;
    kx::CRecordingCommands m_baseCommands;
    int m_error = 0;
    int m_reasonText = 0;  // a start failure's own text in place of its code's
    int m_reasonFor = 0;   // the code it belongs to
    std::wstring m_reasonDetail;
    static std::atomic<int> s_pauseCount;
};
