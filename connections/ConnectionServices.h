// What the table of connected loggers and its connection windows need of their surroundings: the
// windows themselves (a Win32 hidden window in the program, a direct stand-in in portable tests), the
// main view and tab bar, the command layer, the temporary-file controllers, the link objects and the
// header reader of data files. The program installs the real ones; tests use their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "connections/ConnectionTypes.h"
#include "devicelink/DevIo.h"

class CSlaveTable;
class CDataEx;
struct stDeviceInfo;
struct stFunctionParam;

namespace kx {

// Anything that takes window messages (a window of ours, the main view).
class IMessagePort {
public:
    virtual ~IMessagePort() = default;
    virtual bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // A send that gives up after timeoutMs; false when it failed or timed out.
    virtual bool SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                             intptr_t& answer) {
        (void)timeoutMs;
        answer = Send(message, wParam, lParam);
        return true;
    }
};

// The message map of one of our windows.
class IMessageTarget {
public:
    virtual ~IMessageTarget() = default;
    // handled false leaves the message to the default procedure.
    virtual intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) = 0;
};

// A window of ours seen from portable code.
class IWindowPort : public IMessagePort {
public:
    // Creates the window as a hidden child (WS_CHILD, 0, 0, 100, 100) of parent, or of the owner's
    // window when parent is null; WM_CREATE has reached the target when this returns. False when the
    // creation failed.
    virtual bool Create(const std::wstring& name, IWindowPort* parent, int childId) = 0;
    // Destroys the window; WM_DESTROY reaches the target first.
    virtual void Destroy() = 0;
    virtual bool HasHandle() const = 0;
    virtual void* Handle() const = 0;
};

class IWindowPortFactory {
public:
    virtual ~IWindowPortFactory() = default;
    // parentHint: the window the new one will be a child of (the owner for the master table).
    virtual std::unique_ptr<IWindowPort> MakePort(IMessageTarget& target, IMessagePort* parentHint) = 0;
    // A pause of the windows' own thread that still answers what other threads send to its windows
    // (a worker waiting for the UI thread must not wait for the pause to end).
    virtual void WaitPause(int ms);
};

// The main view and its tab bar, as far as the connection code calls them directly.
class IConnectionView {
public:
    virtual ~IConnectionView() = default;
    // Connect-button state (1, 4 and 13 are read here) and the view's copy of "AutoConnectFlag".
    virtual int GetConnectButtonState() const { return 1; }
    virtual void SetConnectButtonState(int state) { (void)state; }
    virtual int GetAutoConnectCopy() const { return 0; }
    // The view's debug-log window (any thread); false when it has none.
    virtual bool AddDebugLog(const std::wstring& text) {
        (void)text;
        return false;
    }
    virtual void CloseStaleSlots() {}
    virtual void DeleteErrorIcons() {}
    // The connection sequence of the view runs or has started.
    virtual bool IsConnectionSequenceActive() const { return false; }
    virtual void ClearConnectionState() {}
    // Tabs: limit (34, 4 fewer unless a recorded file is being opened).
    virtual int GetTabLimit() const { return 34; }
    // Recording groups: first active slot whose link names the slot; -1 none.
    virtual int FindLinkedSlot(int slot) const {
        (void)slot;
        return -1;
    }
    // The tab manager's file-key parser: the file path held in a key text.
    virtual std::wstring ParseFileKey(const std::wstring& key) const { return key; }
    // Clears the flag of the owner's button of a slot (a restored entry answered).
    virtual void ClearSlotButtonFlag(int slot) { (void)slot; }
    // Replaces the tab manager's entry of that index by an empty one.
    virtual void ClearTabEntry(int index) { (void)index; }
    // The tab window control: slot of the selected member of the active window's selected tab; -1.
    virtual int GetSelectedSlot() const { return -1; }
    // Debug-log window of a link (null: none).
    virtual std::unique_ptr<ILinkDebugLog> CreateLinkDebugLog(int slot) {
        (void)slot;
        return nullptr;
    }
};

// The command layer of one logger (CSlaveCommand) as the connection window and the table use it.
class ISlaveCommandLayer {
public:
    virtual ~ISlaveCommandLayer() = default;
    // Starts the first read of all settings (or the write-back after "/restart") on its own thread.
    virtual bool StartFirstRead() = 0;
    // The first read or a logger-file worker still runs.
    virtual bool IsWorkerRunning() const = 0;
    virtual void StopFileWorker() = 0;
    // Reads all settings (WM_APP+0x22).
    virtual int GetAllSettings(int a, int b) = 0;
    // Reads the main version into the settings.
    virtual int ReadMainVersion() = 0;
    // Advanced every 200 ms by the layer's tick.
    virtual uint32_t TickCounter() const = 0;
    // The condition status (":STAT:COND?"): 0 for models without it, -1 when the query failed.
    virtual int ReadConditionStatus() = 0;
    // Result of a queued DATA_SAMP (id 91).
    virtual void OnSamplingResult(const stFunctionParam& out) { (void)out; }
    // The dual-sampling auto-copy setting (1 ON, 2 OFF, 3 SAVE); 0 when it failed.
    virtual int GetDualsAutoCopy(int& value) {
        (void)value;
        return 0;
    }
    virtual int PutDualsAutoCopy(int value) {
        (void)value;
        return 0;
    }
};

// Makes the command layer of a window (model, main version, slot, window).
using SlaveCommandFactory =
    std::function<std::unique_ptr<ISlaveCommandLayer>(int model, int version, int slot, CSlaveTable& window)>;

// One temporary-file controller (CTmpFileCtrlEx) as the free-run data path uses it.
class ITmpFileCtrl {
public:
    virtual ~ITmpFileCtrl() = default;
    // Appends count records of recordBytes each; completion runs when the controller takes the
    // trigger time. The records are copied before this returns. Answer 0 refuses.
    virtual int AppendRecords(int count, const uint8_t* data, int recordBytes,
                              const std::function<void()>& completion) = 0;
    // Appends count empty records (records the logger reported lost); count is at least 1.
    virtual int AppendDummyRecords(int count) = 0;
    // The controller's file is writing a recording's data file.
    virtual bool IsWritingDataFile() const { return false; }
};

// The link objects of the slots (real transports in the program, simulated ones in tests).
class ILinkFactory {
public:
    virtual ~ILinkFactory() = default;
    // kind 0 TCP, 1 USB, 2 COM port, 3 UDP; wireless: the wireless-LAN class.
    virtual std::unique_ptr<CDevIoEx> MakeLink(int kind, ILinkOwner* owner, int slot, bool wireless);
    // The cloud link; null when the MQTT component cannot be used.
    virtual std::unique_ptr<CDevIoEx> MakeMqttLink(ILinkOwner* owner, int slot);
};

// The process-wide services of the connection code (set once at start-up).
struct ConnectionEnvironment {
    SlaveCommandFactory commandFactory;  // empty: the built-in basic layer
    // Reads a data file's header into the logger information; false on failure.
    std::function<bool(const std::wstring& path, stDeviceInfo& info)> readDeviceInfo;
    // The file exists (data-file and demonstration restores).
    std::function<bool(const std::wstring& path)> fileExists;
    // The program was started with "/restart".
    bool restartFlag = false;
};
void SetConnectionEnvironment(ConnectionEnvironment environment);
const ConnectionEnvironment& GetConnectionEnvironment();

// The default link factory (plain CDevIoEx objects of the link library).
ILinkFactory& DefaultLinkFactory();

}  // namespace kx
