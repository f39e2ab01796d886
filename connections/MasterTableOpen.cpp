// Opening and closing slots: the link and the connection window of a logger, the short
// identification queries, the wireless-LAN check, and the slots of files and logger files.
#include <thread>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/SlaveTableModels.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "devicelink/TimeoutSets.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {
constexpr uint32_t kBoxWarning = 0x30;  // MB_ICONWARNING
}  // namespace

std::wstring CMasterTable::ModelNameOf(int modelId) const {
    return Utf8ToWide(ModelNameRow(modelId).name);
}

// ---------------------------------------------------------------- identification queries

int CMasterTable::QueryModel(CDevIoEx* link) {
    // Zero stands for both a missing link and an unanswered query, and OpenSlot relies on that: on
    // a COM port it treats 0 as no logger there and gives up.
    if (!link) return 0;
    std::wstring reply;
    if (link->SendQuery("*IDN?", reply, 1) != 0) return 0;
    return ModelFromText(std::wstring_view(reply));
}

// Asks the logger for its main version and parses the answer with the decimal sign the program is
// set to. Returns 0 without a link or an answer, the same value OpenSlot passes for windows that
// have no logger of their own.
int CMasterTable::QueryMainVersion(CDevIoEx* link) {
    if (!link) return 0;
    std::wstring reply;
    if (link->SendQuery(":INFO:VER:MAIN?", reply, 1) != 0) return 0;
    return ParseMainVersionAnswer(reply, IsDecimalComma());
}

// A failed query counts as not stand-alone. For a model marked standAloneOnly, IdentifyFromEntry
// then drops the link, so a silent logger is refused just like one in another mode.
bool CMasterTable::IsStandAlone(CDevIoEx* link) {
    if (!link) return false;
    std::wstring reply;
    if (link->SendQuery(":OPT:MODE?", reply, 1) != 0) return false;
    return IsStandAloneAnswer(reply);
}

// Falls back to the slot's model name when there is no link, the model has no name of its own, the
// query fails or the answer does not parse. The caller must therefore have stored modelId,
// modelName and link in the slot before calling this.
std::wstring CMasterTable::QueryLoggerName(int slot) {
    CDevIoEx* link = nullptr;
    int model = 0;
    std::wstring modelName;
    {
        // The values are copied under the lock and the query is sent after it is released, so a
        // slow logger does not hold up other users of the slots. The link pointer stays in use
        // meanwhile; the restore code holds a CSlotFill around this call so that CloseSlot cannot
        // delete it.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        const stLoggerDevice& s = GetSlot(slot);
        link = s.link;
        model = s.modelId;
        modelName = s.modelName;
    }
    if (link && ConnectionModelRowOf(model).loggerName) {
        std::wstring reply;
        std::wstring name;
        if (link->SendQuery(":IF:NAME?", reply, 1) == 0 && ParseHeaderText(reply, L":IF:NAME", name))
            return name;
    }
    return modelName;
}

std::wstring CMasterTable::QuerySerialNumber(int slot) {
    CDevIoEx* link = nullptr;
    int model = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        link = GetSlot(slot).link;
        model = GetSlot(slot).modelId;
    }
    // There are three kinds of answer: empty when there is no link, no serial number for the model
    // or an answer that does not parse; a fixed error text when the query fails; otherwise the
    // serial number. Callers store the result in the slot as it is, error text included.
    if (!link || !ConnectionModelRowOf(model).serialNumber) return {};
    std::wstring reply;
    if (link->SendQuery(":INFO:SERI?", reply, 1) != 0) return L":INFO:SERI? Error!!";
    std::wstring serial;
    return ParseHeaderText(reply, L":INFO:SERI", serial) ? serial : std::wstring();
}

// One unit is the default: it covers a missing link, a model that does not count units, a failed
// query and an answer without the expected header. Only an answer that carries the header is
// parsed for its first value.
int CMasterTable::QueryUnitCount(CDevIoEx* link, int modelId) {
    if (!link || !ConnectionModelRowOf(modelId).countsUnits) return 1;
    std::wstring reply;
    if (link->SendQuery(":INFO:AMP?", reply, 1) != 0 || reply.find(L":INFO:") == std::wstring::npos) return 1;
    return ParseFirstValue(reply);
}

// The count is written only when the logger answers, so on false the caller's variable keeps its
// previous value.
bool CMasterTable::QueryChannelCount(CDevIoEx* link, int& count) {
    if (!link) return false;
    std::wstring reply;
    if (link->SendQuery(":INFO:CHannel?", reply, 1) != 0) return false;
    count = ParseFirstValue(reply);
    return true;
}

// True when the logger's wireless LAN works as an access point and at least one of its five client
// places is on. CheckWirelessLink gives up the link in that case. A failed query for one place
// does not end the search; the next place is still asked.
bool CMasterTable::IsWlanApWithClient(CDevIoEx* link) {
    if (!link) return false;
    std::wstring reply;
    // The values, not the echoed headers (":WLAN:WLCONNECT1" holds "ON" itself).
    if (link->SendQuery(":WLAN:WLAN?", reply, 1) != 0 || AnswerValue(reply).find(L"AP") == std::wstring::npos)
        return false;
    for (int i = 1; i <= 5; ++i) {
        std::wstring connected;
        if (link->SendQuery(FormatA(":WLAN:WLCONNECT%d?", i), connected, 1) == 0 &&
            AnswerValue(connected).find(L"ON") != std::wstring::npos)
            return true;
    }
    return false;
}

// Takes over the link and hands back the one to use: the same link, a new one opened with wireless
// time-outs, or null when the old one was deleted and nothing replaced it. The caller must forget
// the pointer it passed in and go on with the result alone.
CDevIoEx* CMasterTable::CheckWirelessLink(CDevIoEx* link) {
    CDevIoEx* result = link;
    // A COM-port link has no address to reopen as wireless LAN: it is kept as it is.
    const bool checkable = link && link->GetLanType() != 2 && link->Kind() != kLinkCom;
    if (checkable) {
        const int model = QueryModel(link);
        // Without a usable model there is no row to judge by, so the link goes back unchanged.
        // With one, the version is also stored in the link's slot, provided the link carries a
        // valid slot number.
        if (model != kx::kModelNop && model != kModelMax) {
            const int version = QueryMainVersion(link);
            const int slot = link->SlotHandle();
            if (slot >= 0 && slot < kSlotCount) {
                std::lock_guard<std::recursive_mutex> hold(m_slotLock);
                m_stLoggerDevice[static_cast<size_t>(slot)].version = version;
            }
            const ConnectionModelRow& row = ConnectionModelRowOf(model);
            // The program's wireless mode or the model alone can settle the question. The logger
            // is asked about its interface only when neither does and the model's row says the
            // interface decides.
            bool wireless = IsWirelessMode() || row.alwaysWireless;
            if (!wireless && row.wirelessByInterface) {
                std::wstring reply;
                if (link->SendQuery(":IF:CONIF?", reply, 1) == 0 && IsWlanInterfaceAnswer(reply)) {
                    if (IsWlanApWithClient(link)) {
                        DeleteLink(link);
                        result = nullptr;
                    } else {
                        wireless = true;
                    }
                }
            }
            if (result && wireless) {
                // Everything needed to open the link again is copied first, because DeleteLink
                // destroys the object these values are read from. The old link goes before the new
                // one is made, so the two are not open to the logger at the same time.
                const int kind = link->Kind();
                const uint32_t address = link->Address();
                const int port = link->Port();
                const std::wstring host = link->HostName();
                DeleteLink(link);
                std::unique_ptr<CDevIoEx> made = m_links->MakeLink(kind, this, slot, true);
                made->SetTimeouts(std::make_unique<CTimeoutWirelessLAN>());
                const int opened =
                    host.empty() ? made->OpenIp(address, port, 10000) : made->OpenHost(host, port, 10000);
                // If the new link does not open, the unique_ptr destroys it and the result is
                // null. The old link is gone by then, so there is nothing to fall back to.
                result = opened ? made.release() : nullptr;
            }
        }
    }
    // This runs on each path, even for a null or unchecked link, so the connect button does not
    // stay in state 13 after the check.
    if (m_view && m_view->GetConnectButtonState() == 13) m_view->SetConnectButtonState(1);
    return result;
}

// ---------------------------------------------------------------- opening

int CMasterTable::OpenSlot(int slot, int modelId) {
    // Opens the window of a filled slot and returns the slot number, or -1 on failure. The slot's
    // record decides how: IF selects the kind of opening, and request, idNumber or path say what
    // to open. A slot whose logger gave no answer is refused before anything is touched.
    if (slot < 0 || slot >= kSlotCount) return -1;
    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
    if (s.ST == kStNoAnswer) return -1;

    if (s.window) {
        CSlaveTable* old = s.window;
        // Asked before the old window is deleted, since the command layer is reached through it.
        // If its worker was still running, the old window is removed all the same but the opening
        // ends with -1, and a later call starts with an empty slot.
        const bool busy = old->GetSlaveCommand() && old->GetSlaveCommand()->IsWorkerRunning();
        {
            // The pointer leaves the slot before the window is deleted, so code that reads the
            // slot under this lock does not pick up a window that is about to go.
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            s.window = nullptr;
        }
        if (old->Port() && old->Port()->HasHandle()) old->Port()->Destroy();
        delete old;
        if (busy) return -1;
    }

    int kind = s.IF;
    int model = modelId;
    int version = 0;
    CSlaveTable* window = nullptr;
    if (IsPhysicalKind(kind)) {
        if (s.link && s.link->Kind() == kLinkMqtt) {
            // The cloud link stays as the remote request opened it.
        } else if (s.link) {
            // A link left from an earlier opening or identification is used again: it gets a dummy
            // query and a reconnect instead of a second link to the same logger.
            s.link->DummyQuery();
            s.link->Reconnect(100);
        } else {
            const int linkKind = kind == kIfUsb ? kLinkUsb : kind == kIfCom ? kLinkCom : kLinkTcp;
            std::unique_ptr<CDevIoEx> made = m_links->MakeLink(linkKind, this, slot, false);
            if (kind == kIfUsb) {
                made->OpenUsb(":IF:ID?", s.idNumber);
                s.link = made.release();
            } else if (kind == kIfCom) {
                made->OpenCom(s.request.comNumber);
                s.link = made.release();
            } else {
                const std::wstring host = s.request.hostName;
                const auto address = static_cast<uint32_t>(s.request.address);
                int opened = host.empty() ? made->OpenIp(address, s.request.port, 10000)
                                          : made->OpenHost(host, s.request.port, 10000);
                if (!opened) {
                    // An open by host name has no address to restart or retry: it gives up.
                    const int retry = ConfirmNetworkRestart(model, host.empty() ? address : 0);
                    // The second attempt is made once, and only by address. With an empty host
                    // name and answer 1 the same address and port are opened again; with a host
                    // name, ConfirmNetworkRestart was given address 0 and no retry follows.
                    if (retry == 1 && host.empty()) opened = made->OpenIp(address, s.request.port, 10000);
                    if (!opened) {
                        // The unopened link is still stored in the slot, which becomes its owner.
                        // The next OpenSlot then finds a link and reconnects it instead of making
                        // another, and CloseSlot deletes it.
                        s.link = made.release();
                        return -1;
                    }
                }
                CDevIoEx* kept = CheckWirelessLink(made.release());
                // Null means CheckWirelessLink has already deleted the link, so s.link stays null
                // and there is nothing to release here.
                if (!kept) {
                    ShowBox(2024, kBoxWarning);
                    return -1;
                }
                s.link = kept;
            }
        }
        if (kind == kIfCom) {
            // A COM port may have another logger plugged in than the one registered. The model is
            // therefore taken from the answer, replacing the caller's modelId, and the name must
            // equal the stored one. On either mismatch the link stays in the slot for a later try
            // or for CloseSlot.
            const int found = QueryModel(s.link);
            if (found == 0) {
                ShowBox(2022, kBoxWarning);
                return -1;
            }
            model = found;
            if (QueryLoggerName(slot) != s.loggerName) {
                ShowBox(2023, kBoxWarning);
                return -1;
            }
        }
        version = QueryMainVersion(s.link);
        s.version = version;
        window = CreateSlaveTable(this, m_owner, slot, model, s.link, L"", kind, version);
        if (IsDebugMode() && s.link) s.link->OpenDebugLog(nullptr, 0);
    } else if (kind == kIfFree || kind == kIfDemo || kind == kIfFile) {
        // Only the local kind changes: the window is built as a demonstration while the slot's own
        // IF keeps its value.
        if (kind == kIfFree) kind = kIfDemo;
        window = CreateSlaveTable(this, m_owner, slot, model, nullptr, s.path, kind, 0);
    } else if (kind >= kIfDeviceFile && kind <= kIfGroupLast) {
        // These kinds may borrow a link. A logger file's slot carries the link pointer copied from
        // its source slot, and CloseSlot does not delete it there.
        window = CreateSlaveTable(this, m_owner, slot, model, s.link, s.path, kind, 0);
    } else {
        return -1;
    }
    if (!window) return -1;

    {
        // The window is entered in the slot before its port is created, so code that runs during
        // the creation can already find it through the slot. If the creation fails, the entry is
        // taken back first and the window deleted after that.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        s.window = window;
    }
    // The slot number makes the name distinct among windows of one model: for slot 3 it is
    // "SlaveTable-", the model name and "(03)".
    const std::wstring name = L"SlaveTable-" + window->GetModelName() + FormatW(L"(%02d)", slot);
    bool created = false;
    if (m_ports) {
        window->AttachPort(m_ports->MakePort(*window, m_port.get()));
        created = window->Port() && window->Port()->Create(name, m_port.get(), kChildWindowId);
    }
    if (!created) {
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            s.window = nullptr;
        }
        delete window;
        return -1;
    }
    if (window->IsClosePending()) {
        // The logger answered as another model. Its window has finished its creation: now it goes.
        CloseSlot(slot);
        if (m_owner) m_owner->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(slot), 0);
        // The status turns free only after CloseSlot, which resets the slot's kind only while the
        // status is something other than free.
        SetSlotStatus(slot, kStFree);
        return -1;
    }
    {
        // The window's answers are kept as a table of 1 and 0 per command id, so support can be
        // looked up without the window. CloseSlot sets the row back to 0.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        for (int id = 0; id < kCommandIdEnd; ++id)
            m_commandSupport[static_cast<size_t>(slot)][static_cast<size_t>(id)] =
                window->IsCommandSupported(id) ? 1 : 0;
    }
    return slot;
}

// ---------------------------------------------------------------- closing

int CMasterTable::CloseSlot(int slot) {
    // Takes window and link out of the slot and destroys them, either at once or on a closing
    // thread. Returns 0 for a slot out of range and 1 otherwise, including when the close is only
    // noted for later, so 1 does not promise that the window is gone. The slot's status is left to
    // the caller.
    if (slot < 0 || slot >= kSlotCount) return 0;
    {
        // The worker is asking the logger through the link it holds: taking the link from under it
        // would leave it calling a deleted object. The worker closes the slot when its fill ends.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        uint8_t& fill = m_fill[static_cast<size_t>(slot)];
        if (fill != 0) {
            fill = kClosedWhileFilling;
            return 1;
        }
    }
    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
    // The logger files read through this logger's link close first: their windows use its
    // command layer and threads up to their end.
    if (s.IF != kIfDeviceFile && s.window != nullptr && !s.identity.empty())
        for (int i = 0; i < kSlotCount; ++i) {
            const stLoggerDevice& other = m_stLoggerDevice[static_cast<size_t>(i)];
            // Matched by the identity copied when the file was opened. An empty identity is
            // excluded above, since it would match slots without a source. The nested call is for
            // a logger-file slot, which skips this search, so the recursion ends after one level.
            if (i != slot && other.IF == kIfDeviceFile && other.window != nullptr &&
                other.sourceIdentity == s.identity)
                CloseSlot(i);
        }
    CSlaveTable* window = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        s.clearedWord = 0;
        window = s.window;
    }
    // What the link is told at the end, taken before the slot is emptied.
    const bool sayGoodbye = s.IF != kIfDeviceFile && s.ST != kStNoAnswer;
    const int goodbyePauseMs = ConnectionModelRowOf(s.modelId).goodbyePauseMs;
    const bool ownThreads = s.IF != kIfDeviceFile;  // a kind-6 window runs on its source's
    bool quick = true;
    if (window) {
        if (s.IF != kIfDeviceFile) {
            // Units on this slot's link are told first. Status 7 is also a replayed file's, which
            // has no link: file units share nothing, and closing one leaves the others open.
            for (int i = 0; i < kSlotCount && s.link != nullptr; ++i) {
                if (i == slot) continue;
                const stLoggerDevice& other = m_stLoggerDevice[static_cast<size_t>(i)];
                if (other.ST == kStSharedLink && other.link == s.link && other.window && m_owner)
                    m_owner->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(i), 0);
            }
            // The closing thread (the UI thread in the program) waits a moment for the free run; a
            // logger gone silent keeps its threads in their link time-outs and recoveries for many
            // seconds, and those waits go to a closing thread of their own.
            quick = window->StopFreerunThread(kCloseFreerunPolls);
            const kx::ISlaveCommandLayer* layer = window->GetSlaveCommand();
            if (layer && layer->IsWorkerRunning()) quick = false;
        }
        // Destroyed here while the close is still on the calling thread. The later step tests
        // HasHandle again, so the port is not destroyed twice.
        if (quick && window->Port() && window->Port()->HasHandle()) window->Port()->Destroy();
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        s.window = nullptr;
    }
    CDevIoEx* link = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        link = s.link;
        s.link = nullptr;
    }
    if (s.IF == kIfDeviceFile) link = nullptr;  // the source slot's
    // Holds copies of all it needs and does not look at the slot again, so the slot can be filled
    // anew while this still runs on a closing thread. The order matters: threads stop, then the
    // port and window go, and the link goes last because those threads may still be using it.
    auto finish = [this, window, link, sayGoodbye, goodbyePauseMs, ownThreads]() mutable {
        if (window) {
            if (ownThreads) {
                window->StopFreerunThread();
                // The UI thread's short stop may have left the thread running: it still uses the
                // window's parts that its destruction takes down.
                window->JoinLeftoverThread();
                if (kx::ISlaveCommandLayer* layer = window->GetSlaveCommand()) layer->StopFileWorker();
            }
            if (window->Port() && window->Port()->HasHandle()) window->Port()->Destroy();
            delete window;
        }
        if (link) {
            if (sayGoodbye) {
                // The logger is told to leave remote control while the link still exists, and
                // models with a goodbye pause get that time before the link is deleted. A slot
                // marked as not answering skips both.
                link->SendCommand(":STAT:REM OFF", 1);
                if (goodbyePauseMs > 0) Pause(goodbyePauseMs);
            }
            DeleteLink(link);
        }
    };
    if (quick) {
        finish();
    } else {
        std::lock_guard<std::mutex> hold(m_closerLock);
        // Counted before the thread starts, so WaitClosingSlots cannot see zero while a close is
        // about to begin. The thread lowers the count after its last use of the window and link,
        // and its handle is kept for the final join.
        ++m_closing;
        m_closers.emplace_back([this, finish]() mutable {
            finish();
            --m_closing;
        });
    }
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    if (s.ST != kStFree) s.IF = kIfFree;
    // Cleared only now, because the search for logger files read through this slot needed the
    // identity above.
    s.identity.clear();
    s.remote.Reset();
    m_commandSupport[static_cast<size_t>(slot)].fill(0);
    return 1;
}

// Marks a slot as being filled for as long as this object lives. Identification asks the logger
// with the slot lock released; the mark makes CloseSlot note the close instead of deleting the
// link in use.
CMasterTable::CSlotFill::CSlotFill(CMasterTable& table, int slot) : m_table(table), m_slot(slot) {
    std::lock_guard<std::recursive_mutex> hold(m_table.m_slotLock);
    // Within a fill that holds the slot already, a close asked for meanwhile stays asked for.
    uint8_t& fill = m_table.m_fill[static_cast<size_t>(m_slot)];
    if (fill == 0) fill = kFilling;
}

CMasterTable::CSlotFill::CSlotFill(CMasterTable& table) : m_table(table), m_slot(-1) {
    std::lock_guard<std::recursive_mutex> hold(m_table.m_slotLock);
    // The search and the mark happen under one hold of the lock, so two threads cannot take the
    // same free slot. Without a free slot m_slot is -1 and the object is inactive, and Finish then
    // does nothing.
    m_slot = FindFreeSlotIn(m_table.m_stLoggerDevice.data(), kSlotCount, m_table.m_fill.data());
    if (m_slot < 0) {
        m_active = false;
        return;
    }
    m_table.m_fill[static_cast<size_t>(m_slot)] = kFilling;
}

CMasterTable::CSlotFill::~CSlotFill() {
    // Covers the early returns of the filling code: a close noted meanwhile is carried out even
    // when Finish was not called.
    Finish();
}

// Returns true when a close was asked for during the fill and has now been done. The caller must
// then leave the link alone and not register the slot. Only the first call has an effect; a later
// one, such as the destructor's, returns false.
bool CMasterTable::CSlotFill::Finish() {
    if (!m_active) return false;
    m_active = false;
    {
        std::lock_guard<std::recursive_mutex> hold(m_table.m_slotLock);
        uint8_t& fill = m_table.m_fill[static_cast<size_t>(m_slot)];
        // Read and cleared under one lock hold: a close that came before is seen here, and one
        // that comes after finds no mark and runs directly. The mark must be 0 before CloseSlot is
        // called below, or that call would only note the close again.
        const bool closed = fill == kClosedWhileFilling;
        fill = 0;
        if (!closed) return false;
    }
    // The close asked for meanwhile, now that nothing uses the link (the slot has no window yet).
    m_table.CloseSlot(m_slot);
    return true;
}

bool CMasterTable::WaitClosingSlots() {
    // Their windows are destroyed on this thread: the wait answers what they send here.
    while (m_closing.load() > 0) Pause(10);
    std::vector<std::thread> done;
    {
        // The handles are moved out under the lock and joined without it, so a slot closing at
        // that moment can still add its thread to the list.
        std::lock_guard<std::mutex> hold(m_closerLock);
        done.swap(m_closers);
    }
    for (std::thread& t : done)
        if (t.joinable()) t.join();
    return true;
}

void CMasterTable::CloseAllSlots() {
    // Logger files read through another slot's link first (they use its window to their end).
    for (int i = 0; i < kSlotCount; ++i)
        if (m_stLoggerDevice[static_cast<size_t>(i)].IF == kIfDeviceFile) CloseSlot(i);
    for (int i = 0; i < kSlotCount; ++i) CloseSlot(i);
}

// ---------------------------------------------------------------- registration

int CMasterTable::RegisterSlot(int slot) {
    // Asks the owner to register the slot and waits at most 10 seconds. An answer of 0 or -1, a
    // time-out or a missing owner leaves the status as it was. The return value is the slot's
    // status either way, so the caller reads the outcome from it.
    if (slot < 0 || slot >= kSlotCount) return 0;
    intptr_t answer = 0;
    const bool sent =
        m_owner && m_owner->SendTimeout(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0, 10000, answer);
    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
    if (sent && answer != 0 && answer != -1) {
        s.window = nullptr;
        s.ST = (s.IF == kIfFile || s.IF == kIfDeviceFile || s.IF == kIfGroupLast) ? kStRegisteredFile
                                                                                  : kStRegistered;
    }
    return s.ST;
}

intptr_t CMasterTable::SendRegisterSlot(int slot) {
    // Unlike RegisterSlot, this neither sets a time limit nor changes the slot's status, so a
    // status such as kStNoAnswer, set just before, is not overwritten here.
    return m_owner ? m_owner->Send(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0) : 0;
}

// ---------------------------------------------------------------- file, demonstration and logger-file slots

int CMasterTable::OpenFileSlot(int kind) {
    // The slot gets a fixed model and no path, since no file is known yet; the kind passed in
    // decides which window OpenSlot makes.
    const int slot = TakeFreeSlot(kind);
    if (slot < 0) return -1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.IF = kind;
        s.ST = kStRegistered;
        s.unitCount = 1;
        s.channelCount = 0;
        s.link = nullptr;
        s.window = nullptr;
        s.modelName.clear();
        s.modelId = kModelKelmar;
        s.path.clear();
        s.chainLink = -1;
        s.oneWord = 1;
    }
    return OpenSlot(slot, kModelKelmar) < 0 ? -1 : slot;
}

int CMasterTable::OpenDemoSlot(const stDeviceEntry* entry, const std::wstring& path) {
    // A saved entry takes precedence over the path argument. The tests for an empty name, a file
    // already shown, a saved slot number out of range and an unreadable header all come before a
    // slot is taken, so these failures leave no slot reserved.
    const std::wstring file = entry ? SavedFilePath(*entry) : path;
    if (file.empty()) return -1;
    if (FindFileSlot(file) >= 0) return -1;
    if (entry && (entry->Slave < -1 || entry->Slave >= kSlotCount)) return -1;
    stDeviceInfo info;
    CFileHeaderEx reader;
    if (!reader.ReadDeviceInfo(file, info)) return -1;
    const int slot = entry ? TakeRestoreSlot(entry->Slave, kIfDemo) : TakeFreeSlot(kIfDemo);
    if (slot < 0) return -1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.IF = kIfDemo;
        s.ST = kStRegisteredFile;
        s.unitCount = info.unitCount;
        s.channelCount = info.channelCount;
        s.link = nullptr;
        s.window = nullptr;
        s.modelId = info.modelId;
        s.modelName = ModelNameOf(info.modelId);
        s.path = file;
    }
    // Sent after the lock is released, so an owner working on another thread can take the slot
    // lock while it handles the message. The slot has no window at this point.
    if (m_owner) m_owner->Send(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0);
    return slot;
}

// Opens a file stored on a logger in a slot of its own, which borrows the link and threads of the
// source slot. Returns the new slot, or -1 if the path is empty, the source is out of range, no
// slot is free or one of the two windows is missing.
int CMasterTable::OpenDeviceFileSlot(int source, const std::wstring& path, int a, int b, int64_t c) {
    if (path.empty() || source < 0 || source >= kSlotCount) return -1;
    const int slot = TakeFreeSlot(kIfDeviceFile);
    if (slot < 0) return -1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice copy = m_stLoggerDevice[static_cast<size_t>(source)];
        copy.window = nullptr;
        copy.IF = kIfDeviceFile;
        copy.path = path;
        copy.chainLink = -1;
        // This is how CloseSlot finds the borrowers: closing the source first closes the slots
        // whose sourceIdentity equals its identity, before the shared link goes.
        copy.sourceIdentity = m_stLoggerDevice[static_cast<size_t>(source)].identity;
        m_stLoggerDevice[static_cast<size_t>(slot)] = copy;
    }
    if (OpenSlot(slot, m_stLoggerDevice[static_cast<size_t>(slot)].modelId) < 0) return -1;
    CSlaveTable* window = GetSlaveTable(slot);
    CSlaveTable* sourceWindow = GetSlaveTable(source);
    if (!window || !sourceWindow) {
        CloseSlot(slot);
        return -1;
    }
    window->ShareFreerunOf(*sourceWindow);
    if (CSettingParam* settings = sourceWindow->GetSettingParam()) {
        CSettingParam* copy = CSettingParam::FactoryCopy(settings);
        // The new window gets its own copy of the settings, so writing the slot number here does
        // not change the record the source window works with.
        if (copy && copy->GetRecord()) copy->GetRecord()->slotNumber = slot;
        window->SetSettingParam(copy, false);
    }
    auto in = std::make_unique<stFunctionParam>();
    in->form = 4;
    in->code = 0;
    in->str1 = path;
    in->int1 = slot;
    in->freeRun = slot;  // the slot the dispatcher opens the file into
    in->int2 = a;
    in->int3 = b;
    in->SetInt45(c);
    // The file command runs on the source window, whose thread holds the link.
    sourceWindow->QueueCommand(
        347, sourceWindow->Port(), std::move(in), std::make_unique<stFunctionParam>(), 0, 0);
    // Returned once the command is handed to the source window; its result is not looked at here.
    return slot;
}
