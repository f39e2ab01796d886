// The first read of a newly connected logger (on its own thread) and the re-read of a connected one.
#include <cstdio>

#include "commands/FirstReadServices.h"
#include "commands/SlaveCommand.h"
#include "core/hub/AppSettings.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/AppMessages.h"

namespace kx {

// Brings a newly connected logger to a usable state and later refreshes a connected one. The first
// read takes the settings from the logger, or writes the held ones after a restart, then lays the
// saved entries over the record and hands over to the master table through the host interface. Its
// steps run in a fixed order, with the stop request checked between them. Both reads shorten the
// link's send delay through CSendDelayHold, which puts the old value back at the end of its scope.
std::wstring MakeConnectionLabel(int slot, const std::wstring& model, int linkKind, int usbId, int comPort,
                                 const std::wstring& host, uint32_t ip, int port, bool recording) {
    wchar_t text[160] = L"";
    switch (linkKind) {
        case 1:
            std::swprintf(text, 160, L"USB %d", usbId);
            break;
        case 2:
            std::swprintf(text, 160, L"COM %d", comPort);
            break;
        case 0:
        case 3:
            if (!host.empty()) {
                std::swprintf(text, 160, L"%ls Port:%d", host.c_str(), port);
            } else {
                // The highest byte is printed first: an ip whose top byte is 0x0A starts with 10.
                std::swprintf(text,
                              160,
                              L"LAN IP:%d.%d.%d.%d Port:%d",
                              static_cast<int>(ip >> 24),
                              static_cast<int>((ip >> 16) & 0xFF),
                              static_cast<int>((ip >> 8) & 0xFF),
                              static_cast<int>(ip & 0xFF),
                              port);
            }
            break;
        default:
            break;
    }
    // Slots count from 0 and labels from 1: slot 0, model M, link kind 2 and port 3 while
    // recording give "No.1: M(COM 3) [Rec]". An unknown link kind leaves the parentheses empty,
    // and without recording the label ends in a space.
    return L"No." + std::to_wstring(slot + 1) + L": " + model + L"(" + text + L") " +
           (recording ? L"[Rec]" : L"");
}

}  // namespace kx

namespace {

// The after-send delay of the link at 1 ms for the read, given back however the read ends.
class CSendDelayHold {
public:
    // A null link is accepted and makes the hold do nothing; RereadSettings relies on this when
    // there is no dispatcher. Holds on one link must end in reverse order, or the 1 ms would be
    // put back as the old value.
    explicit CSendDelayHold(CDevIoEx* link) : m_link(link) {
        if (m_link) {
            m_old = m_link->Timeouts().SendDelay;
            m_link->Timeouts().SendDelay = 1;
        }
    }
    ~CSendDelayHold() {
        if (m_link) m_link->Timeouts().SendDelay = m_old;
    }
    CSendDelayHold(const CSendDelayHold&) = delete;
    CSendDelayHold& operator=(const CSendDelayHold&) = delete;

private:
    CDevIoEx* m_link;
    int32_t m_old = 0;
};

}  // namespace

int CSlaveCommand::SlaveCommandFirstReadThreadProc(CSlaveCommand* command) {
    if (!command) return 0;
    command->RunFirstRead();
    return 0;
}

void CSlaveCommand::RunFirstRead() {
    IFirstReadHost* host = m_firstReadHost;
    if (!owner || !host) {
        fileWorkerBusy.store(0);
        return;
    }
    CDeviceCommand* dispatcher = Dispatcher();
    CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr;
    if (!link) {
        host->NotifyMasterTable(-1, 9);
        fileWorkerBusy.store(0);
        return;
    }
    CSendDelayHold delay(link);
    const int slot = host->Slot();
    // Common ending for most exits: it sets the progress display back to 0 before it clears the
    // busy flag. The failed settings read further down reports status 9 instead and clears the
    // flag itself.
    auto finish = [&] {
        if (m_progressReceiver) m_progressReceiver->PostProgress(kx::WM_APP_READ_PERCENT, slot, 0);
        fileWorkerBusy.store(0);
    };
    // The order matters: the master table is not told about slot -1, and a table that answers 0 to
    // status 1 ends the read before anything is sent to the logger.
    if (slot == -1 || host->NotifyMasterTable(slot, 1) == 0 || !Settings()) return finish();
    fileWorkerBusy.store(1);
    if (!link->IsAlive()) return finish();
    if (!host->IsRestart()) {
        if (GetAllSettings(nullptr, 1) == 0) {
            host->NotifyMasterTable(slot, 9);
            fileWorkerBusy.store(0);
            return;
        }
        if (IsRemoteReadSupported() == 1) {
            owner->SetRemoteLockoutFlag(0);
            ExecRemoteLockoutCancel(1);
        }
    } else if (PutAllSettings(nullptr) == 0) {
        // After a restart the held settings go to the logger instead of being read from it. The
        // connection line is logged when PutAllSettings returns 0; any other result carries on
        // without it.
        host->AppendConnectLog(kx::MakeConnectionLabel(slot,
                                                       host->ModelName(),
                                                       host->LinkKind(),
                                                       host->UsbId(),
                                                       host->ComPort(),
                                                       host->HostName(),
                                                       host->IpAddress(),
                                                       host->Port(),
                                                       IsRecording(1) == 1));
    }
    if (m_stopRequest.load() == 1) return finish();
    ApplySavedEntries();
    if (m_stopRequest.load() == 1) return finish();
    host->PrepareTmpFiles();
    if (m_stopRequest.load() != 1 && host->HasMasterTable()) {
        // When the table accepts status 4 and there is an owner view, the temporary files stay for
        // the view to use. In the other cases, a stop request included, they are dropped below.
        if (host->NotifyMasterTable(slot, 4) != 0 && host->HasOwnerView()) return finish();
    }
    host->DropTmpFiles();
    finish();
}

int CSlaveCommand::ApplySavedEntries() {
    IFirstReadHost* host = m_firstReadHost;
    if (!owner || !host || host->Slot() == -1) return 0;
    const std::wstring identity = host->IdentityText(host->Slot());
    stDeviceSetting* r = Record();
    if (identity.empty() || !r) return 0;
    for (int i = 0; i < 100; ++i) {
        const stDeviceEntry* e = host->SavedEntry(i);
        // The loop does not end at a match, so with two entries of the same key the later one
        // wins: of entries 3 and 7, the values of 7 remain.
        if (e && !e->KeyCode.empty() && e->KeyCode == identity) {
            r->pcAutoName = e->NameType;
            r->pcAutoWord = e->FileFormat;
            r->pcAutoRecord = e->PCCaptEnable;
            r->pcAutoCopy = e->PCTransAfterRec;
            r->pcSaveFolder = e->FilePath;
            r->excel = e->Excel;
            // A DeviceCaptEnable of 0 means no preference here: the record and the logger keep
            // their recording setting. Any other value goes to both.
            if (e->DeviceCaptEnable != 0) {
                r->dataRec = e->DeviceCaptEnable;
                PutDataRec(e->DeviceCaptEnable);
            }
        }
        if (m_stopRequest.load() == 1) return 0;
    }
    return 1;
}

int CSlaveCommand::RereadSettings(int full, IProgressBar* bar) {
    IFirstReadHost* host = m_firstReadHost;
    if (!owner || owner->RunMode() != 2) return 0;
    // The background worker and the free run are halted before the link is reconnected or read, so
    // their traffic does not mix with the settings read. Everything halted here is started again
    // at the end, even when there are no settings.
    if (host) host->StopBackgroundWorker();
    PauseFreeRun();
    if (full == 1 && host) host->Reconnect();
    int result = 0;
    if (Settings()) {
        if (full != 0) {
            CDeviceCommand* dispatcher = Dispatcher();
            // The hold ends with this block, so the normal send delay is back before the free run
            // restarts.
            CSendDelayHold delay(dispatcher ? dispatcher->Link() : nullptr);
            GetAllSettings(bar, 0);
        } else {
            int logic = 0, pulse = 0;
            GetInfoLogicPulse(logic, pulse, 1);
        }
        if (host) host->ApplyExcelSetting();
        result = 1;
    }
    RestartFreeRun();
    if (host) {
        // The view and the free run's buffer are brought up to date first; the background worker
        // starts last, on the refreshed state.
        host->RefreshView();
        host->FreerunClearBuffer();
        host->StartBackgroundWorker();
    }
    return result;
}
