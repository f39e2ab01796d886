// Restoring the loggers of the previous run from the saved entries of the application settings.
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/util/ConnectionString.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {

// The restore flag of a saved entry.
// The host name a saved logger is opened by: only a logger known by its host name (its identity
// names the domain) is; one found by its address keeps it, whatever name the logger calls itself.
std::wstring RestoreHostOf(const stDeviceEntry& entry) {
    // The domain in the key decides, not the stored HostName. An entry with HostName set but no
    // domain in its key gives an empty text, and the link is then opened by IpAddr and PortNo.
    if (ConnectionString(entry.KeyCode).GetDomainName().empty()) return {};
    return entry.HostName.empty() ? entry.DomainName : entry.HostName;
}

// The key a saved file entry names its file by: its key text, else its identity (a file key).
std::wstring FileKeyOf(const stDeviceEntry& entry) {
    return entry.Key.empty() ? entry.KeyCode : entry.Key;
}

// The settings file marks a logger that was connected at the end of the run with its window
// (the restore mark of its entry line); the record's own flag may say so too.
bool RestoreFlagOf(const stDeviceEntry& entry) {
    return entry.Int1 != 0 || entry.RestoreMark != 0;
}

bool FileExists(const std::wstring& path) {
    // A check supplied by the environment replaces the file system entirely. The call below uses
    // the error_code form, so a path that cannot be examined counts as absent instead of throwing.
    const auto& exists = GetConnectionEnvironment().fileExists;
    if (exists) return exists(path);
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}

// What a pass changed of its copy of a saved entry goes back into the record.
void WriteBack(CDataEx& hub, const stSavedEntryCopy& before, const stDeviceEntry& after) {
    // Only Slave and ST go back, and only when the pass changed them. An unchanged value is passed
    // as empty, so what the UI thread wrote to it meanwhile is not overwritten by the older copy.
    // The key goes along with the index to name the entry.
    std::optional<int32_t> slave;
    std::optional<int32_t> state;
    if (after.Slave != before.entry.Slave) slave = after.Slave;
    if (after.ST != before.entry.ST) state = after.ST;
    if (slave || state) hub.UpdateDeviceEntryLink(before.index, before.entry.KeyCode, slave, state);
}

const wchar_t* KindLabel(int kind) {
    switch (kind) {
        case kIfUsb:
            return L"USB";
        case kIfCom:
            return L"Com";
        case kIfDemo:
            return L"DEMO";
        case kIfFile:
            return L"FILE";
        default:
            return L"LAN";
    }
}

}  // namespace

// ---------------------------------------------------------------- passes

int CMasterTable::RestoreDevices(int pass) {
    // Returns 1 when the restore is over and 0 when at least one entry did not answer, so that the
    // caller can run another pass. Pass 0 gives the entries their slots; later passes, handed down
    // as laterPass, mainly test whether the loggers and files respond. Connect button state 4 ends
    // it at once.
    if (m_view && m_view->GetConnectButtonState() == 4) return 1;
    CDataEx* hub = GetDataHub();
    int physical = 0;
    int logical = 0;
    int unresponsive = 0;
    int toRestore = 0;
    if (hub) {
        // The UI thread may save or load the record meanwhile: the pass walks a copy taken whole,
        // and what it changes goes back entry by entry.
        for (const stSavedEntryCopy& saved : hub->SnapshotDeviceEntries()) {
            stDeviceEntry entry = saved.entry;
            if (entry.IF == kIfFree) continue;
            const bool restore = RestoreFlagOf(entry);
            if (restore) ++toRestore;
            // Counted but not opened: logger files and first group entries, and loggers without a
            // restore mark. Demonstration and file entries go on even without the mark.
            if (entry.IF == kIfDeviceFile || entry.IF == kIfGroupFirst ||
                (!restore && entry.IF != kIfDemo && entry.IF != kIfFile)) {
                ++logical;
                continue;
            }
            int result = 0;
            if (entry.IF == kIfLan || entry.IF == kIfLanSearch || entry.IF == kIfCom) {
                // The entry's own link, never a request left by a search or an earlier entry.
                std::lock_guard<std::mutex> hold(m_requestLock);
                auto pending = std::make_unique<stConnectRequest>();
                pending->address = static_cast<int32_t>(entry.IpAddr);
                pending->port = entry.PortNo;
                pending->hostName = RestoreHostOf(entry);
                pending->comNumber = entry.IF == kIfCom ? entry.ComPortNo : -1;
                m_pendingRequest = std::move(pending);
            }
            switch (entry.IF) {
                case kIfLan:
                case kIfLanSearch:
                    result = RestoreLanEntry(&entry, 1, pass);
                    break;
                case kIfUsb:
                    result = ProbeUsb(&entry, 1, pass);
                    break;
                case kIfCom:
                    result = RestoreComEntry(&entry, 1, pass);
                    break;
                case kIfDemo:
                    result = RestoreDemoEntry(&entry, 1, pass);
                    break;
                case kIfFile:
                    result = RestoreFileEntry(&entry, 1, pass);
                    break;
                default:
                    ++logical;
                    // Goes on to the next saved entry, not just out of the switch: a kind without
                    // a restore step is neither written back nor logged.
                    continue;
            }
            // Written back before the result is judged. A silent logger's slot number is thus kept
            // in the record, and the next pass asks for the same slot again.
            WriteBack(*hub, saved, entry);
            const wchar_t* label = KindLabel(entry.IF);
            if (result == kStNoAnswer) {
                ++unresponsive;
                if (entry.IF == kIfUsb)
                    LogRestore(FormatW(L"@@@@ Step%d: USB(%d) device is unresponsive", pass, entry.UsbId));
                else if (entry.IF == kIfFile)
                    LogRestore(FormatW(
                        L"@@@@ Setp%d: FILE(%ls) device is unresponsive", pass, entry.KeyCode.c_str()));
                else
                    LogRestore(FormatW(
                        L"@@@@ Step%d: %ls(%ls) device is unresponsive", pass, label, entry.KeyCode.c_str()));
            } else {
                ++physical;
                LogRestore(FormatW(
                    L"@@@@ Step%d: %ls(%ls) check device response", pass, label, entry.KeyCode.c_str()));
                // The entry's Slave is used after the restore step, which may have moved it to
                // another slot than the saved one.
                if (m_view) m_view->ClearSlotButtonFlag(entry.Slave);
            }
        }
    }
    m_restoredPhysical = physical;
    m_restoredLogical = logical;
    LogRestore(FormatW(L"@@@@ Step%d: Number of devices to be restored    =%d", pass, toRestore));
    LogRestore(FormatW(L"@@@@ Step%d: Number of physical devices confirmed to react=%d", pass, physical));
    LogRestore(FormatW(L"@@@@ Step%d: Close icon or number of logical devices=%d", pass, logical));
    LogRestore(FormatW(L"@@@@ Step%d: Number of unresponsive physical devices   =%d", pass, unresponsive));
    // Nothing was marked for restoring, so there is nothing to wait for, whatever the other
    // counters say: the error icons go and normal connection may start.
    if (toRestore == 0) {
        LogRestore(L"@@@@ Since the device to be restored is 0, it transitions to normal connection.");
        if (m_view) m_view->DeleteErrorIcons();
        return 1;
    }
    if (unresponsive > 0) {
        LogRestore(
            L"@@@@ We have detected no response in some of the devices that are scheduled to return, so we "
            L"will wait.");
        // One silent entry is enough to hold back the whole restore. The totals for this pass have
        // been stored already.
        return 0;
    }
    LogRestore(
        pass == 0 ? L"@@@@ Since there was a reaction from all the devices scheduled to return, it shifts to "
                    L"the connection mode"
                  : L"@@@@ 復帰を予定しているデバイス群の全てに接続を依頼しました");
    return 1;
}

int CMasterTable::ConnectSavedEntries() {
    CDataEx* hub = GetDataHub();
    // With no record there is nothing to connect, which counts as done. The function returns 1 in
    // either case; single failures show in the tabs and entries, not in the return value.
    if (!hub) return 1;
    // A copy taken whole: the UI thread may save or load the record while the entries connect.
    for (const stSavedEntryCopy& saved : hub->SnapshotDeviceEntries()) {
        stDeviceEntry entry = saved.entry;
        const int index = saved.index;
        // Stays -1 for an entry whose status or kind leads to no attempt. That value is not among
        // the results tested at the end, so the entry's tab is left alone.
        int result = -1;
        // Run just before a LAN or COM entry is opened, so that RestoreLinkEntry uses this entry's
        // address and not one left by a search.
        auto request = [&] {
            std::lock_guard<std::mutex> hold(m_requestLock);
            auto pending = std::make_unique<stConnectRequest>();
            pending->address = static_cast<int32_t>(entry.IpAddr);
            pending->port = entry.PortNo;
            pending->hostName = RestoreHostOf(entry);
            pending->comNumber = entry.IF == kIfCom ? entry.ComPortNo : -1;
            m_pendingRequest = std::move(pending);
        };
        if (entry.ST == kStRegistered || entry.ST == kStReview) {
            switch (entry.IF) {
                case kIfLan:
                case kIfLanSearch:
                    request();
                    result = RestoreLanEntry(&entry, 0, 0);
                    break;
                case kIfUsb:
                    // USB loggers are chosen here by step and not by entry: a saved id of 0 sets
                    // step 1, an id of 3 sets step 4. The entry itself is not passed, so the probe
                    // does not change it.
                    m_step = entry.UsbId + 1;
                    result = ProbeUsb(nullptr, 0, 0);
                    break;
                case kIfCom:
                    request();
                    result = RestoreComEntry(&entry, 0, 0);
                    break;
                case kIfDemo:
                    result = RestoreDemoEntry(&entry, 0, 0);
                    break;
                case kIfFile:
                    result = RestoreFileEntry(&entry, 0, 0);
                    break;
                default:
                    break;
            }
        } else if ((entry.ST == kStRegisteredFile || entry.ST == kStSharedLink) && entry.IF == kIfFile) {
            // File entries that were already registered or shared are opened too; a logger entry
            // with these statuses is skipped.
            result = RestoreFileEntry(&entry, 0, 0);
        }
        WriteBack(*hub, saved, entry);
        if (result == 0 || result == 5 || result == 8 || result == 9) {
            // The tab goes by the entry's place in the saved record, not by the slot it was opened
            // in.
            if (m_view) m_view->ClearTabEntry(index);
        }
    }
    return 1;
}

// ---------------------------------------------------------------- USB

int CMasterTable::ProbeUsbEntry(stDeviceEntry* entry, int, int laterPass) {
    // Works in one of two ways. If a slot already holds this USB id, its silent link is opened
    // again. Otherwise a slot is taken, filled from the saved key and registered, even if the
    // logger stays silent, so that a later pass can find it there.
    const int id = entry->UsbId;
    int existing = -1;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        for (int i = 0; i < kSlotCount; ++i) {
            const stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(i)];
            if (s.ST != kStFree && s.ST != kStReserved && s.IF == kIfUsb && s.idNumber == id) existing = i;
        }
    }
    if (existing >= 0) {
        // Marked before the link is read, because closing and reopening it runs without the slot
        // lock; a close asked for meanwhile waits until Finish.
        CSlotFill fill(*this, existing);
        CDevIoEx* link = nullptr;
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(existing)];
            // A slot that is not marked silent is left as it is and its status reported. The fill
            // ends with its destructor on this return.
            if (s.ST != kStNoAnswer) return s.ST;
            if (!s.link) s.link = m_links->MakeLink(kLinkUsb, this, existing, false).release();
            link = s.link;
        }
        link->Close();
        const bool answered = link->OpenUsbRetry(":IF:ID?", id, 3) && link->IsAlive();
        // An entry that had answered first keeps that status; any other becomes a reconnect. For
        // example, an entry stored as kStNoAnswer that now opens and is alive ends as
        // kStAnsweredReconnect.
        const int result = answered
                               ? (entry->ST == kStAnsweredFirst ? kStAnsweredFirst : kStAnsweredReconnect)
                               : kStNoAnswer;
        entry->ST = result;
        // The slot was closed during the reopening, and its link with it. Its status must not be
        // set again, though the entry keeps the result.
        if (fill.Finish()) return result;
        SetSlotStatus(existing, result);
        return result;
    }
    const int slot = TakeRestoreSlot(entry->Slave, kIfUsb);
    if (slot < 0) return 0;
    // The saved slot may have gone to another unit, so the entry is made to follow the slot it
    // really got.
    entry->Slave = slot;
    CDevIoEx* link = m_links->MakeLink(kLinkUsb, this, slot, false).release();
    const bool answered = link->OpenUsbRetry(":IF:ID?", id, 3) && link->IsAlive();
    // A later pass only asks whether the logger is there: the trial link and the slot are given
    // back at once and the answer is all that remains.
    if (laterPass) {
        DeleteLink(link);
        ReleaseRestoreSlot(slot);
        return answered ? kStRegistered : 0;
    }
    SetSlotStatus(slot, answered ? kStAnsweredFirst : kStNoAnswer);
    const ConnectionString text(entry->KeyCode);
    const int model = ModelFromText(std::wstring_view(entry->KeyCode));
    CSlotFill fill(*this, slot);
    {
        // Filled from the saved key and not from the logger, so a silent logger still shows its
        // model, channel count and address. Model and link must be in place before the name and
        // serial queries below, which read them from the slot.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.IF = kIfUsb;
        s.link = link;
        s.modelId = model;
        s.modelName = ModelNameOf(model);
        s.channelCount = text.GetMaxCh();
        s.request.address = text.GetIpAddress();
        s.request.port = text.GetPort();
        s.request.comNumber = -1;
        s.request.hostName.clear();
        s.idNumber = id;
        s.identity = entry->KeyCode;
    }
    // A silent logger is not asked: it gets 1 unit and version 0, the same values the queries
    // return on failure.
    const int units = answered ? QueryUnitCount(link, model) : 1;
    const int version = answered ? QueryMainVersion(link) : 0;
    const std::wstring name = QueryLoggerName(slot);
    const std::wstring serial = QuerySerialNumber(slot);
    // An answer alone is not enough: if the saved key names no known model, the slot is marked as
    // not answering.
    const int status = answered && model != kx::kModelNop ? kStAnsweredFirst : kStNoAnswer;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.unitCount = units;
        s.version = version;
        s.loggerName = name;
        s.serialNumber = serial;
        s.ST = status;
    }
    // A close asked for during the queries has now taken the link, so the emptied slot is not
    // announced to the owner.
    if (fill.Finish()) return status;
    SendRegisterSlot(slot);
    return status;
}

// ---------------------------------------------------------------- LAN and COM

int CMasterTable::RestoreLanEntry(stDeviceEntry* entry, int restore, int laterPass) {
    return RestoreLinkEntry(entry, restore, laterPass, false);
}

int CMasterTable::RestoreComEntry(stDeviceEntry* entry, int restore, int laterPass) {
    return RestoreLinkEntry(entry, restore, laterPass, true);
}

// Shared by LAN and COM. With restore set on the first pass, a slot is filled even for a silent
// logger; on a later pass the link is kept only if it opens, and the slot is registered. Without
// restore the logger is connected and identified. If a slot already has this address, its silent
// link is reopened instead.
int CMasterTable::RestoreLinkEntry(stDeviceEntry* entry, int restore, int laterPass, bool com) {
    stConnectRequest request;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        // The pending request comes first; the entry's own fields are used only when none is set.
        // With neither, the request keeps its default values.
        if (m_pendingRequest) {
            request = *m_pendingRequest;
        } else if (entry) {
            request.address = static_cast<int32_t>(entry->IpAddr);
            request.port = entry->PortNo;
            request.hostName = RestoreHostOf(*entry);
            request.comNumber = com ? entry->ComPortNo : -1;
        }
    }
    const int kind = com ? kIfCom : kIfLan;
    const std::wstring connection = entry ? entry->KeyCode : std::wstring();
    const ConnectionString text(connection);
    // The port named in the saved key wins when there is one: key 3 with request 5 opens port 3,
    // while a key without a port, read as negative, leaves 5.
    if (com && entry) request.comNumber = text.GetComNo() >= 0 ? text.GetComNo() : request.comNumber;
    int slot = -1;
    int result = 0;
    CDevIoEx* link = nullptr;
    const int existing = FindSlotByAddress(request);
    if (existing < 0) {
        slot = TakeRestoreSlot(entry ? entry->Slave : -1, kind);
        if (slot < 0) {
            DropRequest();
            return 0;
        }
        std::unique_ptr<CDevIoEx> opened = OpenRequestLink(slot, request, com, com ? 0 : 1000);
        // A null pointer is the whole sign of failure here. The first pass goes on with it and
        // fills the slot without a link.
        const bool answered = opened != nullptr;
        link = opened.release();
        if (restore && !laterPass) {
            if (entry) entry->Slave = slot;
            SetSlotStatus(slot, answered ? kStAnsweredFirst : kStNoAnswer);
            const int model = text.GetModelCode();
            // As with USB, a logger that answers but whose saved key gives no known model is
            // marked silent; its link stays in the slot.
            const int status = answered && model != kx::kModelNop ? kStAnsweredFirst : kStNoAnswer;
            CSlotFill fill(*this, slot);
            {
                std::lock_guard<std::recursive_mutex> hold(m_slotLock);
                stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
                s.link = link;
                s.IF = kind;
                s.modelId = model;
                s.modelName = ModelNameOf(model);
                s.channelCount = text.GetMaxCh();
                s.unitCount = 0;
                s.request = request;
                s.idNumber = entry ? entry->UsbId : 0;
                s.identity = connection;
            }
            // Called after the slot is filled, since both queries read the link and model from it.
            // For a silent logger the link is null, so the name becomes the model name and the
            // serial number stays empty.
            const std::wstring name = QueryLoggerName(slot);
            const std::wstring serial = QuerySerialNumber(slot);
            {
                std::lock_guard<std::recursive_mutex> hold(m_slotLock);
                stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
                s.loggerName = name;
                s.serialNumber = serial;
                s.ST = status;
            }
            // Registration is skipped when the slot was closed during the queries, but the saved
            // step and the request are tidied up either way.
            if (!fill.Finish()) SendRegisterSlot(slot);
            RestoreSavedStep();
            DropRequest();
            return status;
        }
        if (restore) {
            result = answered ? kStRegistered : 0;
            if (!answered) {
                DeleteLink(link);
                ReleaseRestoreSlot(slot);
            }
        } else if (!answered) {
            // A plain connect leaves no trace of a silent logger: the slot is given back and the
            // request dropped, so a later attempt starts fresh.
            ReleaseRestoreSlot(slot);
            DropRequest();
            return 0;
        } else {
            // Leads to IdentifyFromEntry below, while the kStRegistered of a later restore pass
            // goes straight to RegisterSlot.
            result = 1;
        }
        if (link) {
            // The link passes to the slot here, and the entry follows to the slot that was taken.
            if (entry) entry->Slave = slot;
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
            s.link = link;
            s.IF = kind;
            s.request = request;
        }
    } else {
        slot = existing;
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        if (s.ST != kStNoAnswer) {
            RestoreSavedStep();
            return s.ST;
        }
        // Without an entry there is nothing to restore the silent slot from, so it is closed and
        // reported as not answering.
        if (!entry) {
            CloseSlot(slot);
            DropRequest();
            return kStNoAnswer;
        }
        // Held over the close, the pause and the reopening, which all use the link without the
        // slot lock. The pointer read below therefore stays valid until Finish.
        CSlotFill fill(*this, slot);
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            if (!s.link) s.link = m_links->MakeLink(com ? kLinkCom : kLinkTcp, this, slot, false).release();
            link = s.link;
        }
        link->Close();
        Pause(500);
        int reopened = 0;
        if (com)
            reopened = link->OpenCom(request.comNumber);
        else if (!request.hostName.empty())
            reopened = link->OpenHost(request.hostName, request.port, 10000);
        else
            reopened = link->OpenIp(static_cast<uint32_t>(request.address), request.port, 10000);
        result = reopened ? (entry->ST == kStAnsweredFirst ? kStAnsweredFirst : kStAnsweredReconnect)
                          : kStNoAnswer;
        entry->ST = result;
        // A close asked for during the reopening was carried out just now and deleted the link, so
        // the steps below, which would use it, are left out.
        if (fill.Finish()) {
            DropRequest();
            RestoreSavedStep();
            return result;
        }
    }
    DropRequest();
    if (result == kStReserved && GetSlotStatus(slot) == kStReserved)
        SendSlotStatus(slot, result);  // reserved here: the view has not been told of it
    else
        SetSlotStatus(slot, result);
    // Only a new connection or a reconnect is identified. A result of kStAnsweredFirst or
    // kStNoAnswer ends with the status set above.
    if (result == 1 || result == kStAnsweredReconnect) {
        result = IdentifyFromEntry(slot, link, kind, entry, result);
        // The saved request stays the slot's address.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.request.address = request.address;
        s.request.port = request.port;
        s.request.hostName = request.hostName;
        s.request.comNumber = request.comNumber;
    } else if (result == kStRegistered) {
        result = RegisterSlot(slot);
    }
    RestoreSavedStep();
    return result;
}

// Fills and registers a slot whose link is open. Model and channel count come from the saved key,
// not from the logger. Returns the status after registration, kStIdentifyFailed without a link or
// when a new link refuses its first command, and 0 when a model that must be stand-alone is not.
int CMasterTable::IdentifyFromEntry(int slot, CDevIoEx* link, int kind, stDeviceEntry* entry, int result) {
    if (!link) return kStIdentifyFailed;
    CSlotFill fill(*this, slot);
    {
        // The slot's status went to the view before this: a close then took the link with it.
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        // The mark is set before this test. A close that came earlier has already cleared the
        // slot's link, which shows here; one that comes later waits for the fill. The pointer is
        // only compared, not used, until this has passed.
        if (m_stLoggerDevice[static_cast<size_t>(slot)].link != link) return result;
    }
    // Clears the slot's pointer before deleting, so that a close waiting for the end of the fill
    // does not find the same link and delete it again.
    auto drop = [&] {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        if (s.link == link) s.link = nullptr;
        DeleteLink(link);
    };
    if (link->SendCommand(":STAT:REM OFF", 1) != 0) {
        // A reconnected logger keeps its link and status when the command fails; only a newly
        // opened link is given up for it.
        if (result == kStAnsweredReconnect) return result;
        drop();
        return kStIdentifyFailed;
    }
    const ConnectionString text(entry ? entry->KeyCode : std::wstring());
    const int model = text.GetModelCode();
    if (ConnectionModelRowOf(model).standAloneOnly && !IsStandAlone(link)) {
        drop();
        return 0;
    }
    const int channels = text.GetMaxCh();
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.link = link;
        s.IF = kind;
        s.modelId = model;
        s.modelName = ModelNameOf(model);
        s.channelCount = channels;
        // Models that count units have ten channels to a unit: 40 channels give 4 units, and the
        // whole-number division drops a remainder, so 45 also give 4. Other models count as one
        // unit.
        s.unitCount = ConnectionModelRowOf(model).countsUnits ? channels / 10 : 1;
        s.idNumber = entry ? entry->UsbId : 0;
    }
    // The model name was stored just above because QueryLoggerName returns it when the logger
    // gives no name of its own.
    const std::wstring name = QueryLoggerName(slot);
    const std::wstring serial = QuerySerialNumber(slot);
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.loggerName = name;
        s.serialNumber = serial;
    }
    // The fill is still held during the registration. A close asked for meanwhile is carried out
    // when the function returns, after the status has been read.
    return RegisterSlot(slot);
}

// ---------------------------------------------------------------- demonstration and data files

std::wstring CMasterTable::SavedFilePath(const stDeviceEntry& entry) const {
    // The review file is taken as a plain path. Only the key goes through the view's parser, and
    // without a view it is returned unparsed.
    if (!entry.ReviewFile.empty()) return entry.ReviewFile;
    // Else its key text, or its identity (a file key), as the view reads a file key.
    const std::wstring key = FileKeyOf(entry);
    return m_view ? m_view->ParseFileKey(key) : key;
}

// Restores a file shown as a demonstration. The result depends on the mode: kStAnsweredFirst or
// kStNoAnswer on the first restore pass, kStRegistered or 0 on a later one, and kStRegisteredFile
// or 0 on a plain connect, the first of each pair when the file exists.
int CMasterTable::RestoreDemoEntry(stDeviceEntry* entry, int restore, int laterPass) {
    const std::wstring path = SavedFilePath(*entry);
    const int shown = FindFileSlot(path);
    const bool exists = FileExists(path);
    int result = 0;
    if (restore) {
        if (!laterPass) {
            if (shown >= 0) entry->Slave = shown;
            result = exists ? kStAnsweredFirst : kStNoAnswer;
        } else {
            result = exists ? kStRegistered : 0;
        }
    } else {
        result = exists ? kStRegisteredFile : 0;
    }
    if (result == kStAnsweredFirst || result == kStRegistered || result == 0) {
        // The file takes a free slot of its own; the entry follows it there.
        const int opened = exists ? OpenDemoSlot(nullptr, path) : -1;
        // If the file is shown already, OpenDemoSlot refuses it with -1 and the entry keeps the
        // slot found above. If the file is missing, nothing is opened at all.
        if (opened >= 0 && restore && !laterPass) entry->Slave = opened;
    } else if (shown < 0) {
        // Reached for a file found on a plain connect and for one missing on the first pass. The
        // entry gets a slot in both cases, with the result as its status, and the header is not
        // read: model and counts are fixed values.
        const int slot = TakeRestoreSlot(entry->Slave, kIfDemo);
        if (slot < 0) return 0;
        entry->Slave = slot;
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
            s.IF = kIfDemo;
            s.ST = result;
            s.unitCount = s.channelCount = 0;
            s.link = nullptr;
            s.window = nullptr;
            s.modelId = kModelKelmar;
            s.modelName = ModelNameOf(kModelKelmar);
            s.path = path;
            s.identity = entry->KeyCode;
        }
        RegisterSlot(slot);
    }
    // The result found above is returned, not the status that RegisterSlot leaves in the slot.
    return result;
}

// Restores a data file in one of two ways. Without auto-connect, an existing file is put in a slot
// and registered, whatever the restore arguments say. With it, only marked entries on a restore
// pass are handled, and their slot is filled from the saved key even if the file is gone.
int CMasterTable::RestoreFileEntry(stDeviceEntry* entry, int restore, int laterPass) {
    const std::wstring path = SavedFilePath(*entry);
    const int shown = FindFileSlot(path);
    const bool exists = FileExists(path);
    // Without a view this is false, so the simpler registration below is used.
    const bool autoConnect = m_view && m_view->GetAutoConnectCopy() != 0;
    // The saved slot unless another unit took it meanwhile; a file shown already keeps its own.
    auto takeSlot = [&] { return shown >= 0 ? shown : TakeRestoreSlot(entry->Slave, kIfFile); };
    if (!autoConnect) {
        if (!exists) return 0;
        const int slot = takeSlot();
        if (slot < 0) return 0;
        entry->Slave = slot;
        {
            std::lock_guard<std::recursive_mutex> hold(m_slotLock);
            stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
            s.IF = kIfFile;
            s.ST = kStRegisteredFile;
            s.link = nullptr;
            s.window = nullptr;
            s.modelId = kModelKelmar;
            s.modelName = ModelNameOf(kModelKelmar);
            s.channelCount = 0;
            s.path = path;
        }
        return RegisterSlot(slot);
    }
    // A plain connect passes restore as 0, so with auto-connect on it ends here with 0 and leaves
    // these files to the restore passes.
    if (!restore || !RestoreFlagOf(*entry)) return 0;
    if (shown >= 0) {
        // Changes only the copy of the entry; the caller's WriteBack carries it to the record. An
        // entry that answered first keeps that status.
        if (entry->ST != kStAnsweredFirst) entry->ST = exists ? kStRegisteredFile : kStNoAnswer;
    }
    // A later pass only reports whether the file exists, before takeSlot is called, so no second
    // slot is taken for it.
    if (laterPass) return exists ? kStRegistered : 0;
    const int slot = takeSlot();
    if (slot < 0) return 0;
    entry->Slave = slot;
    const ConnectionString text(entry->KeyCode);
    const int model = text.GetModelCode();
    int result = exists ? kStRegisteredFile : kStNoAnswer;
    SetSlotStatus(slot, result);
    // A key that names no known model makes the slot count as not answering even when the file
    // exists.
    if (model == kx::kModelNop) result = kStNoAnswer;
    {
        std::lock_guard<std::recursive_mutex> hold(m_slotLock);
        stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
        s.IF = kIfFile;
        s.ST = result;
        s.link = nullptr;
        s.modelId = model;
        s.modelName = ModelNameOf(model);
        s.channelCount = text.GetMaxCh();
        s.unitCount = 0;
        s.request.address = text.GetIpAddress();
        s.request.port = text.GetPort();
        s.request.comNumber = text.GetComNo();
        s.request.hostName = text.GetDomainName();
        s.idNumber = -1;
        s.identity = entry->KeyCode;
        s.path = entry->ReviewFile;
        // There is no link to ask for a name, so the model name stands in, as QueryLoggerName
        // would also return without a link.
        s.loggerName = s.modelName;
        s.Key = entry->Key;
        s.DCF = entry->DCF;
        for (int i = 0; i < 3; ++i) s.tailWords[i] = entry->TailInts[static_cast<size_t>(i)];
    }
    RegisterSlot(slot);
    // The result decided above goes back to the caller; the status RegisterSlot returns is not
    // used.
    return result;
}
