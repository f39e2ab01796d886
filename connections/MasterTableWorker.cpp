// The master-table worker: the restore at start, then the step machine that probes the USB ID
// numbers, searches the LAN and serves the connection requests of the connect dialogs.
#include <chrono>
#include <thread>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "platform/Text.h"
#include "platform/WorkerThread.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {
constexpr int kIdentifyProbe = 0;
constexpr int kIdentifyRequest = 1;
constexpr int kIdentifyRemote = 2;

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What the user reads when a connection the connect dialog asked for could not be made.
std::wstring ConnectFailureText(const stConnectRequest& request, bool com, bool nameFound) {
    if (com) return L"The port COM" + std::to_wstring(request.comNumber) + L" could not be opened.";
    if (!request.hostName.empty() && !nameFound)
        return L"The host name \"" + request.hostName + L"\" was not found.";
    std::wstring where = request.hostName;
    if (where.empty()) {
        const auto a = static_cast<uint32_t>(request.address);
        where = std::to_wstring(a >> 24) + L"." + std::to_wstring((a >> 16) & 0xFFu) + L"." +
                std::to_wstring((a >> 8) & 0xFFu) + L"." + std::to_wstring(a & 0xFFu);
    }
    return L"No logger answered at " + where + L", port " + std::to_wstring(request.port) + L".";
}
}  // namespace

bool CMasterTable::StopWorker() {
    if (!m_workerStarted.load()) {
        m_workerState = -1;
        return true;
    }
    bool answered = m_workerState.load() == 2;
    if (m_workerState.load() != -1 && !answered) {
        m_workerState = 1;
        for (int i = 0; i < 300 && !answered; ++i) {
            Pause(100);
            answered = m_workerState.load() == 2;
        }
    }
    // Even a worker that did not answer in time is waited for: it uses this table.
    if (m_worker.joinable()) m_worker.join();
    m_workerStarted = false;
    m_workerState = -1;
    // A worker stopped within its start-up leaves a dialog's request waiting as any other.
    std::lock_guard<std::mutex> hold(m_requestLock);
    if (m_starting && m_requestDuringStart) {
        m_pendingRequest = std::move(m_requestDuringStart);
        m_savedStep = m_step.load();
        m_step = m_requestDuringStartStep;
    }
    m_starting = false;
    return answered;
}

void CMasterTable::EndStartUp(int step) {
    std::lock_guard<std::mutex> hold(m_requestLock);
    m_starting = false;
    m_pendingRequest = std::move(m_requestDuringStart);
    if (m_pendingRequest) {
        m_savedStep = step;
        m_step = m_requestDuringStartStep;
    } else if (m_step.load() >= 15) {
        m_savedStep = step;  // a cloud request came meanwhile: it goes first
    } else {
        m_step = step;
    }
}

void CMasterTable::MasterTableWorker() {
    SetCurrentThreadName("master-table");
    SetCurrentThreadLowestPriority();
    GetDataHub();
    // The view's start (which made this table) settles both values first; read before, the path
    // would depend on how far its initial update had come.
    bool stopped = false;
    while (m_view && !m_view->IsConnectStartSettled() && !stopped) {
        stopped = m_workerState.load() == 1;
        if (!stopped) Sleep(10);
    }
    const int autoConnect = m_view ? m_view->GetAutoConnectCopy() : 0;
    const int button = m_view ? m_view->GetConnectButtonState() : 1;
    if (stopped) {
        // A stop during the view's start: straight to the teardown.
    } else if (autoConnect == 0) {
        ConnectSavedEntries();
        EndStartUp(0);
    } else if (button == 1) {
        RestoreDevices(0);
        // An automatic connection started later (its state 2 follows the idle state 1) waits for
        // this flag, so the one pass sets it too.
        m_restoreFinished = 1;
        EndStartUp(0);
    } else {
        m_restoreFinished = 0;
        for (;;) {
            if (m_workerState.load() == 1) {
                stopped = true;
                break;
            }
            Sleep(100);
            if (RestoreDevices(m_restoreFinished.load()) == 1) break;
            if (m_restoreFinished.load()) m_restoreFinished = 0;
        }
        if (!stopped) {
            EndStartUp(14);
            if (!m_restoreFinished.load()) {
                m_restoreFinished = 1;
            } else if (m_closeStaleRequest.load() == 1) {
                m_closeStaleRequest = 0;
                if (m_view) m_view->CloseStaleSlots();
            }
        }
    }
    int pauseMs = 10;
    while (!stopped && m_workerState.load() != 1) {
        Sleep(pauseMs);
        ++m_workerTicks;
        const int step = m_step.load();
        const WorkerStep action = WorkerStepOf(step, pauseMs);
        pauseMs = action.pauseMs;
        switch (action.action) {
            case WorkerAction::ProbeUsb:
                ProbeUsb(nullptr, 0, 0);
                break;
            case WorkerAction::SearchLan:
                SearchLan();
                break;
            case WorkerAction::Idle:
                if (m_restoreFinished.load() == 1 && m_closeStaleRequest.load() == 1) {
                    m_closeStaleRequest = 0;
                    if (m_view) m_view->CloseStaleSlots();
                }
                break;
            case WorkerAction::LanRequest:
                ConnectLanRequest();
                break;
            case WorkerAction::ComRequest:
                ConnectComRequest();
                break;
            case WorkerAction::RemoteRequest:
                ConnectRemoteRequest();
                break;
            case WorkerAction::Nothing:
                break;
        }
        // A request the UI thread set meanwhile is not stepped over.
        int seen = step;
        if (step < 14) m_step.compare_exchange_strong(seen, NextWorkerStep(step));
    }
    CloseAllSlots();
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        for (stLoggerDevice& s : m_stLoggerDevice)
            if (s.IF != kIfDeviceFile && s.link) DeleteLink(s.link);
    }
    m_workerState = 2;
}

// ---------------------------------------------------------------- identification

int CMasterTable::Identify(int slot, CDevIoEx* link, int kind, int form) {
    CSlotFill fill(*this, slot);
    auto fail = [&](int result) {
        DeleteLink(link);
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.link = nullptr;
        s.IF = kIfFree;
        return result;
    };
    if (link->SendCommand(":STAT:REM OFF", 1) != 0) return fail(kStIdentifyFailed);
    const int model = QueryModel(link);
    if (model == kx::kModelNop || model == kModelMax) return fail(kStIdentifyFailed);
    if (ConnectionModelRowOf(model).standAloneOnly && !IsStandAlone(link)) return fail(0);
    const int version = QueryMainVersion(link);
    int channels = 0;
    if (!QueryChannelCount(link, channels)) return fail(kStIdentifyFailed);
    int units = 1;
    if (form == kIdentifyProbe) {
        units = QueryUnitCount(link, model);
    } else if (ConnectionModelRowOf(model).countsUnits) {
        std::wstring reply;
        if (link->SendQuery(":INFO:AMP?", reply, 1) == 0) units = ParseFirstValue(reply);
    }
    int idNumber = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        idNumber = m_stLoggerDevice[static_cast<size_t>(slot)].idNumber;
    }
    if (form != kIdentifyProbe) {
        std::wstring reply;
        if (link->SendQuery(":IF:ID?", reply, 1) != 0) return fail(kStIdentifyFailed);
        idNumber = ParseFirstValue(reply);
    }
    {
        // The name and serial queries read the link and model from the slot.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.link = link;
        s.IF = kind;  // a slot holding a link is never taken as free meanwhile
        s.modelId = model;
        s.modelName = ModelNameOf(model);
    }
    const std::wstring name = QueryLoggerName(slot);
    const std::wstring serial = QuerySerialNumber(slot);
    uint32_t address = 0;
    int port = 0;
    if (form == kIdentifyProbe || form == kIdentifyRemote) {
        if (form == kIdentifyRemote || ConnectionModelRowOf(model).probesAddress) {
            std::wstring reply;
            if (link->SendQuery(":IF:IP?", reply, 1) == 0) address = ParseAddressValues(reply);
            if (link->SendQuery(":IF:PORT?", reply, 1) == 0) port = ParseFirstValue(reply);
            link->SendCommand(":STAT:REM OFF", 1);
        }
    } else {
        link->SendCommand(":STAT:REM OFF", 1);
    }
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        if (form == kIdentifyProbe) {
            s.request.address = static_cast<int32_t>(address);
            s.request.port = port;
            s.request.comNumber = -1;
            s.request.hostName.clear();
        } else if (form == kIdentifyRemote) {
            s.remote.serviceId = static_cast<int32_t>(address);
            s.remote.serviceWord = port;
        } else {
            s.request.hostName = link->HostName();
        }
        s.IF = kind;
        s.channelCount = channels;
        s.unitCount = units;
        s.version = version;
        s.loggerName = name;
        s.serialNumber = serial;
        s.idNumber = idNumber;
        s.clearedWord = 0;
    }
    if (fill.Finish()) return kStFree;
    return RegisterSlot(slot);
}

// ---------------------------------------------------------------- USB probe

int CMasterTable::ProbeUsb(stDeviceEntry* entry, int restore, int laterPass) {
    if (entry) return ProbeUsbEntry(entry, restore, laterPass);
    if (FindFreeSlot() < 0) return 0;
    const int id = m_step.load() - 1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        for (const stLoggerDevice& s : m_stLoggerDevice)
            if (s.ST != kStFree && s.ST != kStReserved && s.IF == kIfUsb && s.idNumber == id) return 0;
    }
    // The link is opened before a slot is taken: nearly every probe finds nobody, and one that
    // held the first free slot meanwhile would push a file the user opens to the next one.
    CDevIoEx* link = m_links->MakeLink(kLinkUsb, this, -1, false).release();
    if (!link->OpenUsbRetry(":IF:ID?", id, 3) || !link->IsAlive()) {
        DeleteLink(link);
        return 1;  // no slot was taken: they all stay free
    }
    // Held from here on: a file opened meanwhile takes another slot, and the writes below never
    // land on it.
    CSlotFill held(*this);
    const int slot = held.Slot();
    if (slot < 0) {
        DeleteLink(link);
        return 0;
    }
    link->SetSlotHandle(slot);
    SetSlotStatus(slot, kStReserved);
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        m_stLoggerDevice[static_cast<size_t>(slot)].idNumber = id;
    }
    return Identify(slot, link, kIfUsb, kIdentifyProbe);
}

// ---------------------------------------------------------------- connection requests

void CMasterTable::DropRequest() {
    std::lock_guard<std::mutex> hold(m_requestLock);
    m_pendingRequest.reset();
}

std::unique_ptr<CDevIoEx> CMasterTable::OpenRequestLink(int slot, const stConnectRequest& request, bool com,
                                                        int timeoutMs, bool* nameFound) {
    std::unique_ptr<CDevIoEx> link = m_links->MakeLink(com ? kLinkCom : kLinkTcp, this, slot, false);
    int opened = 0;
    if (com)
        opened = link->OpenCom(request.comNumber);
    else if (!request.hostName.empty())
        opened = link->OpenHost(request.hostName, request.port, timeoutMs);
    else
        opened = link->OpenIp(static_cast<uint32_t>(request.address), request.port, timeoutMs);
    // A name that resolved leaves its address on the link, also when nobody answered there.
    if (nameFound) *nameFound = request.hostName.empty() || link->Address() != 0;
    if (!opened) return nullptr;
    return std::unique_ptr<CDevIoEx>(CheckWirelessLink(link.release()));
}

int CMasterTable::ConnectRequest(bool com) {
    stConnectRequest request;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        if (m_pendingRequest) request = *m_pendingRequest;
    }
    CSlotFill held(*this);  // through the link's opening, which may take seconds
    const int slot = held.Slot();
    if (slot < 0) {
        RestoreSavedStep();
        return 0;
    }
    std::unique_ptr<CDevIoEx> link;
    const bool known = FindSlotByAddress(request) >= 0;
    bool nameFound = true;
    if (!known) link = OpenRequestLink(slot, request, com, 10000, &nameFound);
    DropRequest();
    SetSlotStatus(slot, link ? kStReserved : kStFree);
    if (!link) {
        // The dialog has closed by now: the user hears why nothing connected (the view shows the box).
        if (!known && m_owner) {
            auto* text = new std::wstring(ConnectFailureText(request, com, nameFound));
            if (!m_owner->Post(WM_APP_ERROR_BOX, reinterpret_cast<uintptr_t>(text), 0)) delete text;
        }
        RestoreSavedStep();
        return 0;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.request.address = request.address;
        s.request.port = request.port;
        s.request.comNumber = com ? request.comNumber : -1;
        // A reserved slot of no kind counts as free to the other threads' slot searches: the kind
        // keeps it this connection's while the logger is identified.
        s.IF = com ? kIfCom : kIfLan;
    }
    const int result = Identify(slot, link.release(), com ? kIfCom : kIfLan, kIdentifyRequest);
    RestoreSavedStep();
    return result;
}

int CMasterTable::ConnectLanRequest() {
    return ConnectRequest(false);
}

int CMasterTable::ConnectComRequest() {
    return ConnectRequest(true);
}

int CMasterTable::ConnectRemoteRequest() {
    stRemoteServiceParam record;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        if (m_pendingRemote) record = *m_pendingRemote;
    }
    auto drop = [this] {
        std::lock_guard<std::mutex> hold(m_requestLock);
        m_pendingRemote.reset();
    };
    CSlotFill held(*this);
    const int slot = held.Slot();
    if (slot < 0 || FindSlotByRemoteService(record) >= 0) {
        drop();
        RestoreSavedStep();
        return 0;
    }
    std::unique_ptr<CDevIoEx> link = m_links->MakeMqttLink(this, slot);
    if (!link) {
        ShowBox(2049, 0);
        if (m_view) m_view->SetConnectButtonState(1);
        drop();
        RestoreSavedStep();
        return 0;
    }
    if (!link->OpenMqtt(
            record.brokerHost, record.userName, record.password, record.GetClientId(), record.loggerSerial))
        link.reset();
    if (m_view && m_view->GetConnectButtonState() == 13) m_view->SetConnectButtonState(1);
    drop();
    SetSlotStatus(slot, link ? kStReserved : kStFree);
    if (!link) {
        RestoreSavedStep();
        return 0;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        m_stLoggerDevice[static_cast<size_t>(slot)].remote = record;
    }
    // A cloud logger is a live logger on its MQTT link: its slot takes the LAN kind, so the table
    // never counts it free and opening it keeps the link.
    const int result = Identify(slot, link.release(), kIfLan, kIdentifyRemote);
    RestoreSavedStep();
    return result;
}
