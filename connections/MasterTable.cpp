// The table of connected loggers: building and destruction, the window and its message map, and the
// accessors every other part uses to reach a logger by slot.
#include "connections/MasterTable.h"

#include "connections/ConnectionRules.h"
#include "connections/FastTrans.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"

using namespace kx;

CMasterTable::CMasterTable(IMessagePort* owner, IConnectionView* view, IWindowPortFactory* ports,
                           ILinkFactory* links)
    : m_owner(owner), m_view(view), m_ports(ports), m_links(links ? links : &DefaultLinkFactory()) {
    BuildTable();
    const SearchTarget target = GetSearchTarget();
    m_datagramAddress = target.address;
    m_datagramPort = target.port;
    m_foundLoggerPort = target.loggerPort;
}

void CMasterTable::BuildTable() {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    for (stLoggerDevice& s : m_stLoggerDevice) {
        s = stLoggerDevice{};
        s.block2[0] = s.block2[1] = s.block2[2] = s.block2[3] = 0;
        s.block2[4] = s.block2[5] = s.block2[6] = s.block2[7] = 0;
    }
    for (auto& row : m_commandSupport) row.fill(0);
    m_restoredPhysical = m_restoredLogical = -1;
    m_recordingOwnerSlot = -1;
}

CMasterTable::~CMasterTable() {
    StopTransfers();
    CloseAllSlots();
    WaitClosingSlots();
    StopWorker();
    if (m_port) m_port->Destroy();
    m_port.reset();
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    for (stLoggerDevice& s : m_stLoggerDevice) {
        if (s.IF != kIfDeviceFile) delete s.link;
        s.link = nullptr;
    }
}

void CMasterTable::SetSlotIdentity(int slot, const std::wstring& identity) {
    if (slot < 0 || slot >= kSlotCount) return;
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    m_stLoggerDevice[static_cast<size_t>(slot)].identity = identity;
}

bool CMasterTable::StopTransfers() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CSlaveTable* window = GetSlaveTable(slot);
        CFastTrans* transfer = window ? window->FindFastTrans() : nullptr;
        if (transfer && !transfer->IsStopRequested()) transfer->StartStopThread();
    }
    for (int pass = 0; pass < 300; ++pass) {
        bool transferring = false;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            CSlaveTable* window = GetSlaveTable(slot);
            CFastTrans* transfer = window ? window->FindFastTrans() : nullptr;
            if (!transfer) continue;
            if (transfer->GetState() == 2)
                transferring = true;
            else
                window->DeleteFastTrans();  // joins the worker and the stop threads
        }
        if (!transferring) return true;
        Pause(100);
    }
    return false;
}

// ---------------------------------------------------------------- the window

bool CMasterTable::Create() {
    if (!m_ports) return false;
    m_port = m_ports->MakePort(*this, m_owner);
    return m_port && m_port->Create(L"MasterTable", nullptr, kChildWindowId);
}

int CMasterTable::OnCreate() {
    StopWorker();
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        m_starting = true;
    }
    m_workerState = 0;
    m_workerStarted = true;
    m_worker = std::thread([this] { MasterTableWorker(); });
    return 0;
}

intptr_t CMasterTable::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = true;
    const int slot = static_cast<int>(wParam);
    switch (message) {
        case kWmCreate:
            return OnCreate();
        case WM_APP_REDRAW:
            if (m_owner) m_owner->Post(WM_APP_REDRAW, reinterpret_cast<uintptr_t>(this), 0);
            return 0;
        case WM_APP_TABLE_IDLE:
            return 0;
        case WM_APP_EXEC_SUPPORTED:
            ExecSupportedCommand(slot, static_cast<int>(lParam));
            return 0;
        case WM_APP_OPEN_SLOT:
            return OpenSlot(slot, static_cast<int>(lParam));
        case WM_APP_DEBUG_LINE:
            return m_owner ? m_owner->Send(WM_APP_DEBUG_LINE, wParam, lParam) : 0;
        case WM_APP_DEBUG_LINE_POSTED:
            // The heap text goes on with the message that frees it (as 0x09 it would leak).
            if (m_owner)
                m_owner->Post(WM_APP_DEBUG_LINE_POSTED, wParam, lParam);
            else
                delete reinterpret_cast<std::wstring*>(lParam);
            return 0;
        case WM_APP_SLOT_STATUS:
            return SetSlotStatus(slot, static_cast<int>(lParam));
        case WM_APP_CLOSE_SLOT:
            CloseSlot(slot);
            if (lParam == 0 && m_owner) m_owner->Send(WM_APP_SLOT_CLOSED, wParam, 0);
            return 0;
        case WM_APP_CONNECT_LOG_VALUE:
            return m_owner ? m_owner->Send(WM_APP_DEBUG_LINE, 2, lParam) : 0;
        case WM_APP_CONNECT_REQUEST: {
            const auto* request = reinterpret_cast<const stConnectRequest*>(wParam);
            std::lock_guard<std::mutex> hold(m_requestLock);
            // One request at a time.
            if (!request ||
                (m_starting ? m_requestDuringStart || m_pendingRemote : m_pendingRequest != nullptr))
                return 0;
            auto pending = std::make_unique<stConnectRequest>();
            pending->address = request->address;
            pending->port = request->port;
            pending->hostName = request->hostName;
            pending->comNumber = request->comNumber;
            if (m_starting) {
                m_requestDuringStart = std::move(pending);
                m_requestDuringStartStep = lParam != 0 ? 16 : 15;
                return 0;
            }
            m_pendingRequest = std::move(pending);
            m_savedStep = m_step.load();
            m_step = lParam != 0 ? 16 : 15;
            return 0;
        }
        case WM_APP_REMOTE_REQUEST: {
            const auto* record = reinterpret_cast<const stRemoteServiceParam*>(wParam);
            std::lock_guard<std::mutex> hold(m_requestLock);
            if (!record || m_pendingRemote || m_requestDuringStart) return 0;
            auto pending = std::make_unique<stRemoteServiceParam>();
            pending->brokerHost = record->brokerHost;
            pending->userName = record->userName;
            pending->password = record->password;
            pending->serviceText3 = record->serviceText3;
            pending->loggerSerial = record->loggerSerial;
            m_pendingRemote = std::move(pending);
            m_savedStep = m_step.load();
            m_step = 17;
            return 0;
        }
        case WM_APP_SLOT_IDENTITY: {
            auto* text = reinterpret_cast<std::wstring*>(lParam);
            if (!text) return 0;
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            *text = slot >= 0 && slot < kSlotCount ? m_stLoggerDevice[static_cast<size_t>(slot)].identity
                                                   : std::wstring();
            return 0;
        }
        case WM_APP_NETWORK_RESTART: {
            auto* result = reinterpret_cast<int*>(wParam);
            const int answer = ConfirmNetworkRestart(static_cast<int>(lParam), 0xFFFFFFFFu);
            if (result) *result = answer;
            return 0;
        }
        case WM_APP_RECORDING_OWNER:
            m_recordingOwnerSlot = slot;
            m_recordingOwnerFlag = static_cast<int>(lParam);
            return 0;
        default:
            handled = false;
            return 0;
    }
}

// ---------------------------------------------------------------- accessors

stLoggerDevice& CMasterTable::GetSlot(int slot) {
    static stLoggerDevice empty;  // stands in for any index outside 0..49
    if (slot < 0 || slot >= kSlotCount) {
        empty = stLoggerDevice{};
        return empty;
    }
    return m_stLoggerDevice[static_cast<size_t>(slot)];
}

stLoggerDevice CMasterTable::SlotCopy(int slot) {
    if (slot < 0 || slot >= kSlotCount) return stLoggerDevice{};
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return m_stLoggerDevice[static_cast<size_t>(slot)];
}

bool CMasterTable::HasSession(int slot) {
    return GetSlaveTable(slot) != nullptr;
}

CSlaveTable* CMasterTable::GetSlaveTable(int slot) {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return m_stLoggerDevice[static_cast<size_t>(slot)].window;
}

CSettingParam* CMasterTable::GetSettingParam(int slot) {
    CSlaveTable* window = GetSlaveTable(slot);
    return window ? window->GetSettingParam() : nullptr;
}

int CMasterTable::GetSlotStatus(int slot) {
    if (slot < 0 || slot >= kSlotCount) return 0;
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return m_stLoggerDevice[static_cast<size_t>(slot)].ST;
}

int CMasterTable::SetSlotStatus(int slot, int status) {
    if (slot < 0 || slot >= kSlotCount) return 1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        if (m_stLoggerDevice[static_cast<size_t>(slot)].ST == status) return 1;
    }
    return SendSlotStatus(slot, status);
}

int CMasterTable::SendSlotStatus(int slot, int status) {
    if (slot < 0 || slot >= kSlotCount) return 1;
    const intptr_t answer =
        m_owner ? m_owner->Send(WM_APP_SLOT_STATUS, static_cast<uintptr_t>(slot), status) : 1;
    if (answer == 1) {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        m_stLoggerDevice[static_cast<size_t>(slot)].ST = status;
    }
    if (status == kStFree) CloseSlot(slot);
    return static_cast<int>(answer);
}

CDataEx* CMasterTable::GetDataHub() {
    CDataEx* hub = m_hub.load();
    if (!hub && m_owner) {
        CDataEx* asked = nullptr;
        m_owner->Send(WM_APP_GET_DOCUMENT, 0, reinterpret_cast<intptr_t>(&asked));
        if (asked) m_hub = hub = asked;
    }
    return hub;
}

int CMasterTable::FindFreeSlot() {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return FindFreeSlotIn(m_stLoggerDevice.data(), kSlotCount, m_fill.data());
}

int CMasterTable::TakeFreeSlot(int kind) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    const int slot = FindFreeSlotIn(m_stLoggerDevice.data(), kSlotCount, m_fill.data());
    if (slot < 0) return -1;
    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
    s.IF = kind;
    s.ST = kStReserved;
    return slot;
}

int CMasterTable::TakeRestoreSlot(int saved, int kind) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    if (saved >= 0 && saved < kSlotCount && !m_fill[static_cast<size_t>(saved)]) {
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(saved)];
        if (s.IF == kIfFree) s.ST = kStFree;
        if (s.ST == kStFree || s.ST == kStReusable) {
            s.IF = kind;
            s.ST = kStReserved;
            return saved;
        }
    }
    // Taken meanwhile (a file opened during the start-up): the unit moves to a free slot.
    return TakeFreeSlot(kind);
}

void CMasterTable::ReleaseRestoreSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
    if (s.ST != kStReserved || s.window) return;
    s.ST = kStFree;
    s.IF = kIfFree;
}

int CMasterTable::GetFreeReviewCount() {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return GetFreeReviewCountIn(m_stLoggerDevice.data(), kSlotCount);
}

int CMasterTable::FindSlotByIdentity(const std::wstring& identity) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return FindSlotByIdentityIn(m_stLoggerDevice.data(), kSlotCount, identity);
}

int CMasterTable::FindSlotByAddress(const stConnectRequest& request) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return FindSlotByAddressIn(m_stLoggerDevice.data(), kSlotCount, request);
}

int CMasterTable::FindSlotByRemoteService(const stRemoteServiceParam& record) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return FindSlotByRemoteServiceIn(m_stLoggerDevice.data(), kSlotCount, record);
}

int CMasterTable::FindFileSlot(const std::wstring& path) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return FindFileSlotIn(m_stLoggerDevice.data(), kSlotCount, path);
}

int CMasterTable::FindChainHead(int slot) {
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    int current = slot;
    for (int steps = 0; steps <= kSlotCount; ++steps) {
        if (current < 0 || current >= kSlotCount) return -1;
        const int link = m_stLoggerDevice[static_cast<size_t>(current)].chainLink;
        if (link == kChainHead) return current;
        if (link == -1) return -1;
        current = link;
    }
    return -1;  // a loop
}

int CMasterTable::GetGroupSize(int slot) {
    if (slot == -1) return 0;
    const int head = FindChainHead(slot);
    if (head < 0) return 0;
    // From the head along the view's linked-slot function, until it ends or comes back.
    int size = 1;
    int current = head;
    for (int steps = 0; steps < kSlotCount; ++steps) {
        const int next = m_view ? m_view->FindLinkedSlot(current) : -1;
        if (next < 0 || next == head) break;
        ++size;
        current = next;
    }
    return size;
}

bool CMasterTable::IsAnyGroupRecording() {
    for (int i = 0; i < kSlotCount; ++i) {
        CSlaveTable* window = nullptr;
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            const stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(i)];
            if (s.ST == kStFree || s.ST == kStReserved || !IsPhysicalKind(s.IF)) continue;
            window = s.window;
        }
        if (!window) continue;
        const int mode = window->GetSlaveRunMode();
        if (mode < kRunArmed || mode > kRunTimer) continue;
        const int head = FindChainHead(i);
        CSlaveTable* headWindow = GetSlaveTable(head);
        if (!headWindow || !headWindow->IsTriggerRepeatOn()) continue;
        for (int m = 0; m < kSlotCount; ++m) {
            if (FindChainHead(m) != head) continue;
            CSettingParam* settings = GetSettingParam(m);
            if (settings && settings->GetRecord() && settings->GetRecord()->captureMode == 2) return true;
        }
    }
    return false;
}

bool CMasterTable::IsCommandSupportedBySlot(int slot, int id) {
    if (slot < 0 || slot >= kSlotCount || id < 0 || id >= kCommandIdEnd) return false;
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    return m_commandSupport[static_cast<size_t>(slot)][static_cast<size_t>(id)] == 1;
}

int CMasterTable::ExecSupportedCommand(int slot, int id) {
    CSlaveTable* window = GetSlaveTable(slot);
    if (!window || id > kCommandIdEnd - 1 || !IsCommandSupportedBySlot(slot, id)) return 0;
    return window->FunctionCall(id, nullptr, nullptr, 1);
}

void CMasterTable::StartFreeRun(int slot) {
    CSlaveTable* window = GetSlaveTable(slot);
    if (!window || window->GetLinkKind() == kIfDeviceFile) return;
    window->m_freerunRequested = 1;
    window->StopFreerunThread();
    window->StartFreerunThread();
}

int CMasterTable::AddGroupMember(int slot, int window, int tab, int a, int b, int c) {
    CSlaveTable* slave = slot >= 0 && slot < kSlotCount ? GetSlaveTable(slot) : nullptr;
    if (!slave) return 0;
    const int key = MakeGroupMemberKey(m_view, window, tab);
    if (key < 0) return -1;
    if (!slave->GetTmpFileCtrlExGroup(key)) {
        const TmpFileCtrlFactory& make = GetConnectionEnvironment().createTmpFileCtrl;
        if (!make) return -1;
        if (!slave->AddGroupMember(key, make(GetDataHub()), make(GetDataHub()))) return -1;
        if (!slave->AttachGroupMemberSources(key)) {
            slave->RemoveGroupMember(key);
            return -1;
        }
    }
    if (!slave->SetupGroupMember(key, a, b, c)) {
        slave->RemoveGroupMember(key);
        return -1;
    }
    return key;
}

// The temporary-file items come with the temporary-file classes.
int CMasterTable::GetTmpFileItemClass(int slot, int) {
    return GetSlaveTable(slot) ? 0 : -1;
}
int CMasterTable::FindTmpFileItemKind(int, int) {
    return -1;
}
int CMasterTable::FindTmpFileItem(int, int, int) {
    return -1;
}
int CMasterTable::CountTmpFileItems(int, int) {
    return 0;
}
bool CMasterTable::OpenSlotTmpFile(int, const std::wstring&) {
    return false;
}
int CMasterTable::CloseSlotDataFile(int) {
    return 1;
}

bool CMasterTable::HasPendingRequest() const {
    std::lock_guard<std::mutex> hold(m_requestLock);
    return m_pendingRequest != nullptr || m_requestDuringStart != nullptr;
}

// ---------------------------------------------------------------- link owner

ILinkConnection* CMasterTable::FindConnection(int slotHandle) {
    return GetSlaveTable(slotHandle);
}

void CMasterTable::PostLinkEvent(int slotHandle, int eventIndex) {
    if (m_owner) m_owner->Post(WM_APP_LINK_ERROR, static_cast<uintptr_t>(slotHandle), eventIndex);
}

std::unique_ptr<ILinkDebugLog> CMasterTable::CreateDebugLog(void*, intptr_t, int slotHandle) {
    return m_view ? m_view->CreateLinkDebugLog(slotHandle) : nullptr;
}

// ---------------------------------------------------------------- settings and helpers

int CMasterTable::DebugModeValue() const {
    CDataEx* hub = const_cast<CMasterTable*>(this)->GetDataHub();
    return hub ? hub->GetWorkerSettings().DebugMode : 0;
}

bool CMasterTable::IsDebugMode() const {
    return DebugModeValue() != 0;
}

bool CMasterTable::IsWirelessMode() const {
    CDataEx* hub = const_cast<CMasterTable*>(this)->GetDataHub();
    return hub && hub->GetWorkerSettings().WirelessMode == 1;
}

bool CMasterTable::IsDecimalComma() const {
    CDataEx* hub = const_cast<CMasterTable*>(this)->GetDataHub();
    return hub && hub->GetWorkerSettings().DecimalMark == 2;
}

int CMasterTable::ShowBox(int textId, uint32_t type, const std::wstring& suffix) {
    CDataEx* hub = GetDataHub();
    if (!hub) return 1;
    return hub->ShowMessage(hub->GetText(textId) + suffix, type);
}

void CMasterTable::LogRestore(const std::wstring& line) {
    if (m_view) m_view->AddDebugLog(line);
}

void CMasterTable::Pause(int ms) const {
    if (m_ports)
        m_ports->WaitPause(ms);
    else if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CMasterTable::DeleteLink(CDevIoEx*& link) {
    if (!link) return;
    link->Close();
    delete link;
    link = nullptr;
}
