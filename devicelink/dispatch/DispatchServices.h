// What the dispatcher needs of later subsystems: the logger's connection window and the program around
// it (master table, main view, channel list, data hub). The program implements them; tests use fakes.
#pragma once

#include <cstdint>
#include <string>

class ISettingParam;

// The connection window of one logger (CSlaveTable).
class IDispatchConnection {
public:
    virtual ~IDispatchConnection() = default;
    // Appends a line to the link log unless logging is off for the unit; answers whether it wrote.
    virtual bool PutDevIoLog(const std::wstring& text, int flag) = 0;
    // The logger's settings object (model id, unit records); null while it has none.
    virtual const ISettingParam* SettingParam() const = 0;
    virtual int UnitNumber() const = 0;
    // Stream record counter of the last check; 0 after a stream clear.
    virtual int32_t LastHandle() const = 0;
    virtual void SetLastHandle(int32_t handle) = 0;
    // Whether the logger's model and firmware keep the stream record counter.
    virtual bool SupportsStreamRetry() = 0;
    // "FreeRunLog stop" box of the link's debug-log window; false without a window.
    virtual bool IsFreeRunLogStopped() const = 0;

    // Recorded data and logger files (internal ids).
    virtual int ReadSettingFile(const std::wstring& path, int& channel, int slot) = 0;
    virtual int ReadDeviceFileBlock(int64_t start, int step, int count, int timeLine, int groupKey,
                                    int flag) = 0;
    virtual int SetOnceFlag() = 0;
    virtual int NextEventIndex() = 0;  // 0..9
    virtual void SetEventCode(int index, int code) = 0;
    // The command layer's seek of recorded data and its unit number.
    virtual int SeekRecordedBlock(int count, int step, int64_t first, int timeLine, int groupKey,
                                  int64_t limit) = 0;
    virtual int CommandUnitNumber() const = 0;
    // CTmpFileCtrlEx::Setup (settings, 0, 1) of the main or time-line controller; false without one.
    virtual bool SetupTmpFileController(bool timeLine) = 0;
    // The two extreme positions (which 0 first, else second) of a statistics entry of the temporary-
    // file controller of a member key (-1 own); false without controller. Entry -1 gives 0, 0.
    virtual bool StatisticsExtreme(int memberKey, int entry, int which, int32_t& low, int32_t& high) = 0;
};

// The program around the dispatcher.
class IDispatchHost {
public:
    virtual ~IDispatchHost() = default;
    // Connection window of a master-table slot 0..49; null for an empty slot.
    virtual IDispatchConnection* ConnectionOfSlot(int slot) = 0;
    // Application settings: DebugMode (1 on) and the debug-log option word (1 on).
    virtual int DebugMode() const = 0;
    virtual int DebugLogOption() const = 0;
    // Main view.
    virtual bool IsWindowReadBusy(int window) const = 0;
    virtual void ApplySamplingToTmpFiles(int window, int start, int code, int value, int low, int high,
                                         int64_t position) = 0;
    // The tab (window, tab; -1 the selected one): false when there is none; its selected member slot.
    virtual bool FindTab(int window, int tab, int& selectedSlot) = 0;
    // The calculation-entry index of a tab channel (-1 none); false when the channel is missing.
    virtual bool TabChannelEntry(int window, int channel, int& entry) = 0;
    // The text that names the window's active cursor is "A".
    virtual bool IsActiveCursorA(int window) = 0;
    virtual void PostLinkEvent(int slot, int index) = 0;
    // Channel list.
    virtual int ReadCursorValues(int slot, int key, int aLow, int aHigh, int bLow, int bHigh) = 0;
    virtual int ComputeCursorStatistics(int slot, int key, int aLow, int aHigh, int bLow, int bHigh,
                                        int progress) = 0;
};
