#pragma once
// Portable stand-ins around the table of loggers: windows whose messages go straight to their
// objects (posts wait in a mailbox the test pumps), an owner view that answers and records, the
// simulated loggers behind the links by address, COM port and USB ID, a data hub whose boxes are
// recorded, and a temporary-file controller that keeps what it is given.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/ConnectionServices.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tests/NullConnectionViews.h"
#include "connections/tmpfiles/tests/NullTmpFileHost.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/MemoryLink.h"

namespace kx::test {

// Posted messages wait here until the test thread delivers them.
class CMailbox {
public:
    void Add(std::function<void()> delivery) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_items.push_back(std::move(delivery));
    }
    int Pump() {
        int delivered = 0;
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                if (m_items.empty()) return delivered;
                next = std::move(m_items.front());
                m_items.pop_front();
            }
            next();
            ++delivered;
        }
    }

private:
    std::mutex m_lock;
    std::deque<std::function<void()>> m_items;
};

class CDirectPort : public IWindowPort {
public:
    CDirectPort(IMessageTarget& target, CMailbox& mailbox) : m_target(target), m_mailbox(mailbox) {}
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        auto alive = m_alive;
        m_mailbox.Add([this, alive, message, wParam, lParam] {
            if (*alive && m_created) Send(message, wParam, lParam);
        });
        return m_created;
    }
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        bool handled = false;
        return m_target.OnWindowMessage(message, wParam, lParam, handled);
    }
    bool Create(const std::wstring& name, IWindowPort*, int) override {
        m_name = name;
        m_created = true;
        bool handled = false;
        if (m_target.OnWindowMessage(kWmCreate, 0, 0, handled) == -1) m_created = false;
        return m_created;
    }
    void Destroy() override {
        if (!m_created) return;
        bool handled = false;
        m_target.OnWindowMessage(kWmDestroy, 0, 0, handled);
        m_created = false;
    }
    bool HasHandle() const override { return m_created; }
    void* Handle() const override { return m_created ? const_cast<CDirectPort*>(this) : nullptr; }
    ~CDirectPort() override { *m_alive = false; }
    const std::wstring& Name() const { return m_name; }

private:
    IMessageTarget& m_target;
    CMailbox& m_mailbox;
    std::wstring m_name;
    bool m_created = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class CDirectPortFactory : public IWindowPortFactory {
public:
    std::unique_ptr<IWindowPort> MakePort(IMessageTarget& target, IMessagePort*) override {
        return std::make_unique<CDirectPort>(target, mailbox);
    }
    CMailbox mailbox;
};

// A hub platform whose boxes are recorded and answered from a list (1, OK, when it runs out).
class CBoxPlatform : public IHubPlatform {
public:
    uint32_t GetTickCount() override { return 0; }
    stSystemTime GetLocalTime() override { return {}; }
    bool IsKeyDown(int key) override {
        return (key == kVkShift && shiftDown) || (key == kVkControl && ctrlDown);
    }
    int ShowMessage(void*, const std::wstring& text, uint32_t) override {
        std::lock_guard<std::mutex> hold(lock);
        boxes.push_back(text);
        if (answers.empty()) return 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void* LoadCursorHandle(int, int) override { return nullptr; }
    std::vector<std::wstring> Boxes() {
        std::lock_guard<std::mutex> hold(lock);
        return boxes;
    }
    std::mutex lock;
    std::vector<std::wstring> boxes;
    std::vector<int> answers;
    bool shiftDown = false;  // the SHIFT key held
    bool ctrlDown = false;   // the CTRL key held
};

// The main view as the table's owner: answers the table's messages and records them.
class CFakeOwner : public IMessagePort, public CNullConnectionView {
public:
    explicit CFakeOwner(CDataEx* hub) : m_hub(hub) {}
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        Record(message, wParam, lParam, true);
        // The view takes and frees a worker's error text; the rig keeps a copy.
        if (message == WM_APP_ERROR_BOX && wParam != 0) {
            std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(wParam));
            std::lock_guard<std::mutex> hold(m_lock);
            errorBoxes.push_back(*text);
        }
        return true;
    }
    std::vector<std::wstring> ErrorBoxes() {
        std::lock_guard<std::mutex> hold(m_lock);
        return errorBoxes;
    }
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        Record(message, wParam, lParam, false);
        switch (message) {
            case WM_APP_GET_DOCUMENT:
                *reinterpret_cast<CDataEx**>(lParam) = m_hub;
                return 0;
            case WM_APP_SLOT_STATUS:
                if (onSlotStatus) return onSlotStatus(static_cast<int>(wParam), static_cast<int>(lParam));
                return acceptStatus.load();
            case WM_APP_REGISTER_SLOT:
                registered.push_back(static_cast<int>(wParam));
                return acceptRegistration.load();
            case WM_APP_TAB_COUNT:
                return tabCount.load();
            case WM_APP_RECORDING:
                return onRecording ? onRecording(wParam, lParam) : 0;
            default:
                return 0;
        }
    }
    // SendMessageTimeout: recordingAnswered 0 stands for a view that answers late or never (the
    // time-out passed); the time-out asked for is kept.
    bool SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                     intptr_t& answer) override {
        lastTimeoutMs = timeoutMs;
        if (message == WM_APP_RECORDING && recordingAnswered.load() == 0) {
            Record(message, wParam, lParam, false);
            return false;
        }
        answer = Send(message, wParam, lParam);
        return true;
    }
    // The RAM-save event stack and the tabs deleted from it.
    void PushRamSaveEvent(int value) override {
        std::lock_guard<std::mutex> hold(m_lock);
        ramSaveStack.push_back(value);
    }
    bool PopRamSaveEvent(int& value) override {
        std::lock_guard<std::mutex> hold(m_lock);
        if (ramSaveStack.empty()) return false;
        value = ramSaveStack.back();
        ramSaveStack.pop_back();
        return true;
    }
    void DeleteTabOfSlot(int slot) override {
        std::lock_guard<std::mutex> hold(m_lock);
        deletedTabs.push_back(slot);
    }
    // The view's tab records: their member ids by (display window, tab).
    int* TabMemberId(int displayWindow, int tab) override {
        auto found = tabMemberIds.find({displayWindow, tab});
        return found == tabMemberIds.end() ? nullptr : &found->second;
    }
    struct Message {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool posted;
    };
    std::vector<Message> Messages() {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_messages;
    }
    int Count(uint32_t message) {
        std::lock_guard<std::mutex> hold(m_lock);
        return static_cast<int>(std::count_if(
            m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.message == message; }));
    }

    // IConnectionView
    int GetConnectButtonState() const override { return buttonState.load(); }
    void SetConnectButtonState(int state) override { buttonState = state; }
    int GetAutoConnectCopy() const override { return autoConnect.load(); }
    bool IsConnectStartSettled() const override { return startSettled.load(); }
    void AddDebugLog(const std::wstring& text) override {
        std::lock_guard<std::mutex> hold(m_lock);
        debugLog.push_back(text);
    }
    std::vector<std::wstring> DebugLog() {
        std::lock_guard<std::mutex> hold(m_lock);
        return debugLog;
    }
    int FindLinkedSlot(int slot) const override {
        return slot >= 0 && slot < 50 ? linkedSlot[slot].load() : -1;
    }
    void CloseStaleSlots() override { ++staleClosed; }
    void DeleteErrorIcons() override { ++errorIconsDeleted; }
    void ClearTabEntry(int index) override {
        std::lock_guard<std::mutex> hold(m_lock);
        clearedEntries.push_back(index);
    }

    // Recording groups: the slot linked after each slot (-1 none).
    std::atomic<int> linkedSlot[50] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::function<intptr_t(uintptr_t, intptr_t)> onRecording;
    // The view's handler of a slot-status change (slot, status): its answer; unset: acceptStatus.
    std::function<intptr_t(int, int)> onSlotStatus;
    std::atomic<int> recordingAnswered{1};
    std::atomic<int> lastTimeoutMs{0};
    std::map<std::pair<int, int>, int> tabMemberIds;
    std::vector<int> ramSaveStack;
    std::vector<int> deletedTabs;
    std::atomic<int> acceptStatus{1};
    std::atomic<int> acceptRegistration{1};
    std::atomic<int> tabCount{0};
    std::atomic<int> buttonState{1};
    std::atomic<int> autoConnect{0};
    std::atomic<bool> startSettled{true};
    std::atomic<int> staleClosed{0};
    std::atomic<int> errorIconsDeleted{0};
    std::vector<int> registered;
    std::vector<std::wstring> errorBoxes;
    std::vector<std::wstring> debugLog;
    std::vector<int> clearedEntries;

private:
    void Record(uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_messages.push_back({message, wParam, lParam, posted});
    }
    CDataEx* m_hub;
    std::mutex m_lock;
    std::vector<Message> m_messages;
};

// Simulated loggers reachable by IPv4 address (TCP), COM port number and USB ID number.
class CLoggerBus : public ITransportFactory {
public:
    CMemoryLogger& AddTcp(uint32_t address, SimModel model = SimModel::Kelmar) {
        return *(m_tcp[address] = std::make_unique<CMemoryLogger>(model));
    }
    CMemoryLogger& AddCom(int port, SimModel model = SimModel::Kelmar) {
        return *(m_com[port] = std::make_unique<CMemoryLogger>(model));
    }
    CMemoryLogger& AddUsb(int id, SimModel model = SimModel::Kelmar) {
        return *(m_usb[id] = std::make_unique<CMemoryLogger>(model));
    }
    std::unique_ptr<ISocketTransport> MakeSocket() override;
    std::unique_ptr<IComTransport> MakeCom() override;
    std::unique_ptr<IUsbTransport> MakeUsb() override;
    // Lines every logger of the bus has received so far: a long exchange's progress.
    size_t LinesSeen() const {
        size_t lines = 0;
        for (const auto& logger : m_tcp) lines += logger.second->Script().LinesSeen();
        for (const auto& logger : m_com) lines += logger.second->Script().LinesSeen();
        for (const auto& logger : m_usb) lines += logger.second->Script().LinesSeen();
        return lines;
    }

    std::map<uint32_t, std::unique_ptr<CMemoryLogger>> m_tcp;
    std::map<int, std::unique_ptr<CMemoryLogger>> m_com;
    std::map<int, std::unique_ptr<CMemoryLogger>> m_usb;
};

// A link to a simulated logger in memory. That logger has answered by the time a write returns,
// so the pause around each write that gives a real logger time (the link's SendDelay: 5 ms, 50 on
// wireless) only yields: a page or first read of hundreds of exchanges takes milliseconds instead
// of seconds. The value stays as the link kind sets it; every other pause of the link (a
// reconnect's, a probe's) is slept as it is.
template <class Link>
class CMemoryPacedLink : public Link {
public:
    using Link::Link;

protected:
    void Pause(int ms) override {
        if (ms > 0 && ms == this->Timeouts().SendDelay)
            std::this_thread::yield();
        else
            Link::Pause(ms);
    }
};

// Links of the slots on the bus; the cloud link is a TCP link to a logger of the bus when given.
class CBusLinkFactory : public ILinkFactory {
public:
    explicit CBusLinkFactory(CLoggerBus& bus) : m_bus(bus) {}
    std::unique_ptr<CDevIoEx> MakeLink(int kind, ILinkOwner* owner, int slot, bool wireless) override {
        if (onMake) onMake(kind, slot);
        ++made[kind];
        if (wireless) ++wirelessMade;
        if (wireless)
            return std::make_unique<CMemoryPacedLink<CDevIoWirelessEx>>(
                static_cast<uint8_t>(kind), owner, slot, m_bus);
        return std::make_unique<CMemoryPacedLink<CDevIoEx>>(static_cast<uint8_t>(kind), owner, slot, m_bus);
    }
    std::unique_ptr<CDevIoEx> MakeMqttLink(ILinkOwner* owner, int slot) override;
    std::map<int, int> made;
    std::function<void(int kind, int slot)> onMake;  // on the thread asking for the link
    int wirelessMade = 0;
    uint32_t cloudAddress = 0;  // 0: the MQTT component is missing

private:
    CLoggerBus& m_bus;
};

// A temporary-file controller that keeps every record (and counts the empty ones).
class CRecordingStore : public ITmpFileCtrl {
public:
    int AppendRecords(int count, const uint8_t* data, int recordBytes,
                      const std::function<void()>&) override {
        std::lock_guard<std::mutex> hold(m_lock);
        bytes.insert(bytes.end(), data, data + static_cast<size_t>(count) * static_cast<size_t>(recordBytes));
        records += count;
        ++appends;
        return 1;
    }
    int AppendDummyRecords(int count) override {
        std::lock_guard<std::mutex> hold(m_lock);
        dummies.push_back(count);
        return 1;
    }
    int Records() {
        std::lock_guard<std::mutex> hold(m_lock);
        return records;
    }
    std::vector<int> Dummies() {
        std::lock_guard<std::mutex> hold(m_lock);
        return dummies;
    }
    std::vector<uint8_t> Bytes() {
        std::lock_guard<std::mutex> hold(m_lock);
        return bytes;
    }
    std::mutex m_lock;
    std::vector<uint8_t> bytes;
    std::vector<int> dummies;
    int records = 0;
    int appends = 0;
};

// Records of the free run that say their own number: record n is recordBytes bytes, the first four
// the number big-endian, the rest a pattern of it.
std::string NumberedRecords(int first, int count, int recordBytes);
// Reads the numbers back; false when a record's pattern is broken.
bool ReadRecordNumbers(const std::vector<uint8_t>& bytes, int recordBytes, std::vector<int>& numbers);

// The table, its owner and the simulated loggers, in one object.
struct TableRig {
    TableRig() : hub(platform, L""), owner(&hub), links(bus), table(&owner, &owner, &ports, &links) {
        hub.SetLogFolder(L"");
    }
    ~TableRig() { Pump(); }
    int Pump() { return ports.mailbox.Pump(); }

    CNullTmpFileHostScope tmpFileHost;  // first made, last gone: the table's controllers use it
    std::shared_ptr<CBoxPlatform> platform = std::make_shared<CBoxPlatform>();
    CDataEx hub;
    CFakeOwner owner;
    CLoggerBus bus;
    CBusLinkFactory links;
    CDirectPortFactory ports;
    CMasterTable table;
};

// A LAN logger at the address, registered in the slot as the search would leave it.
inline stLoggerDevice& RegisterLanSlot(TableRig& rig, int slot, uint32_t address, int model) {
    stLoggerDevice& s = rig.table.GetSlot(slot);
    s.IF = kIfLan;
    s.ST = kStRegistered;
    s.request.address = static_cast<int32_t>(address);
    s.request.port = 8023;
    s.modelId = model;
    return s;
}

// The window's first read of the logger's settings has ended (bounded wait); true without one.
inline bool WaitFirstRead(CSlaveTable* window) {
    ISlaveCommandLayer* layer = window ? window->GetSlaveCommand() : nullptr;
    return !layer || WaitFor([&] { return !layer->IsWorkerRunning(); });
}

// The same, for a window on the rig's bus: the wait lasts while the read still moves (its logger
// receives lines), so a sanitized read on a loaded machine is not cut off at a fixed limit.
inline bool WaitFirstRead(TableRig& rig, CSlaveTable* window) {
    ISlaveCommandLayer* layer = window ? window->GetSlaveCommand() : nullptr;
    return !layer ||
           WaitWhileMoving([&] { return !layer->IsWorkerRunning(); }, [&] { return rig.bus.LinesSeen(); });
}

// Registers and opens it: its connection window once its first read has ended, null when the open
// failed.
inline CSlaveTable* OpenLanSlot(TableRig& rig, int slot, uint32_t address, int model) {
    RegisterLanSlot(rig, slot, address, model);
    CSlaveTable* window = rig.table.OpenSlot(slot, model) == slot ? rig.table.GetSlaveTable(slot) : nullptr;
    return WaitFirstRead(rig, window) ? window : nullptr;
}

// The free run has started asking the logger for data (bounded wait); family "DATA:" also
// takes that family's acknowledgement.
inline bool WaitStreaming(CMemoryLogger& logger, const std::string& family = "") {
    const std::string ack = family == "DATA:" ? ":MEAS:OUTP:DATA:ACK?" : std::string();
    return WaitFor([&] {
        for (const std::string& line : logger.Script().Received())
            if (line == ":MEAS:OUTP:ACK?" || line == ":MEAS:OUTP:DATA?" || line == ":MEAS:OUTP:DATAN?" ||
                (!ack.empty() && line == ack))
                return true;
        return false;
    });
}

}  // namespace kx::test
