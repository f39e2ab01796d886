// The connection window's side of dual sampling: fetching the block list after a recording through
// the high-speed transfer, the end of that download, and the free-run thread's status read.
#include <chrono>

#include "connections/DualSampling.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "fileheader/HeaderEnvironment.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"

namespace kx {

namespace {

// The list fetch as CDualSampling drives it, over this window. Holds nothing of its own, so one is
// made wherever the window needs it.
class CBlockListFetchHost : public IBlockListFetchHost {
public:
    explicit CBlockListFetchHost(CSlaveTable& window) : m_window(window) {}
    void FreerunThreadLock() override { m_window.FreerunThreadLock(); }
    void FreerunThreadUnlock() override { m_window.FreerunThreadUnLock(); }
    void ResetTransferCounters() override {
        if (CFastTrans* transfer = m_window.GetFastTrans()) transfer->ResetCounters();
    }
    bool GetSaveFolder(std::wstring& folder) override {
        ISlaveCommandLayer* layer = m_window.GetSlaveCommand();
        return layer && layer->GetSaveFolder(folder) == 1 && !folder.empty();
    }
    bool GetListPathOnLogger(std::wstring& path) override {
        ISlaveCommandLayer* layer = m_window.GetSlaveCommand();
        return layer && layer->GetDualsCapture(path, 1) == 1;
    }
    bool StartListTransfer(const std::wstring& loggerPath, const std::wstring& saveFolder) override {
        CFastTrans* transfer = m_window.GetFastTrans();
        if (!transfer) return false;
        if (!transfer->AddFastTransFile(loggerPath, 0, L"")) {
            // An idle transfer with nothing queued would keep the free run locked until the window goes.
            m_window.DeleteFastTrans();
            return false;
        }
        transfer->Start(saveFolder, 0, 1);
        return true;
    }
    void RecordListPath(const std::wstring& path) override {
        CMasterTable* master = m_window.GetMasterTable();
        CDataEx* hub = master ? master->GetDataHub() : nullptr;
        if (hub) hub->AddRecentFile(path);
    }

private:
    CSlaveTable& m_window;
};

int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The reply record keeps the fields of ":DUALS:STAT?" in the dispatcher's slots (s1 s2 s3 s0 s5 s6 s4
// in reply order); the status record keeps them in reply order.
void TakeStatusReply(const stDualsStatusReply& reply, stDualSamplingStatus& status) {
    const std::wstring* inReplyOrder[7] = {
        &reply.s1, &reply.s2, &reply.s3, &reply.s0, &reply.s5, &reply.s6, &reply.s4};
    for (int i = 0; i < 7; ++i) status.field[i] = *inReplyOrder[i];
    status.valid = 1;
}

}  // namespace

}  // namespace kx

int CSlaveTable::FetchDualSamplingBlockList() {
    // A transfer already running keeps its queue and its lock of the free run.
    if (GetFastTransState() == 2) return 0;
    CDualSampling* dual = GetDualSampling();
    if (!dual) return 0;
    kx::CBlockListFetchHost host(*this);
    return dual->FetchBlockList(host);
}

bool CSlaveTable::FetchBlockListAfterRecording() {
    const stDeviceSetting* record = m_settings ? m_settings->GetRecord() : nullptr;
    if (!record || record->pcAutoCopy != 2) return false;
    CDualSampling* dual = GetDualSampling();
    if (!dual || !dual->IsActive()) return false;
    return FetchDualSamplingBlockList() == 1;
}

void CSlaveTable::ReadFetchedBlockList(const std::wstring& path) {
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    if (!m_dualSampling) return;
    // A fresh download replaces the list: blocks of an earlier list must not stay behind it.
    m_dualSampling->Info() = stDualSamplingInfo();
    m_dualSampling->ParseDualSamplingList(path, 1);
}

void CSlaveTable::EndBlockListDownload() {
    kx::CBlockListFetchHost host(*this);
    CDualSampling* dual = m_dualSampling.get();
    if (!dual) {
        FreerunThreadUnLock();
        return;
    }
    dual->EndBlockListFetch(host, dual->GetFileName());
}

void CSlaveTable::SetStatusClock(std::function<int64_t()> clock) {
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    m_statusClock = std::move(clock);
}

int CSlaveTable::GetDualSamplingStatusCode() {
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    if (!m_dualSampling) return 0;
    int recording = 0;
    return kx::DualSamplingStatusCode(m_dualSampling->Status(), m_dualSampling->GetListTransfer(), recording);
}

int CSlaveTable::UpdateDualSamplingStrip(int window) {
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    return m_dualSampling ? m_dualSampling->UpdateStatusStrip(window) : 0;
}

void CSlaveTable::DualSamplingStatusPass() {
    const stDeviceSetting* record = m_settings ? m_settings->GetRecord() : nullptr;
    if (!record || record->dualSampling != 2 || !m_command || GetFastTransState() == 2) return;
    {
        std::lock_guard<std::mutex> hold(m_dualSamplingLock);
        if (!m_dualSampling) return;
        const int64_t now = m_statusClock ? m_statusClock() : kx::WallSeconds();
        if (!m_dualSampling->TakeStatusSecond(now)) return;
    }
    // The read runs unlocked: the UI thread may delete the object meanwhile.
    stDualsStatusReply reply;
    const bool read = m_command->GetDualsStatus(reply, 1) == 1 && reply.flag != 0;
    ++m_dualsStatusReads;
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    if (!m_dualSampling) return;
    if (read)
        kx::TakeStatusReply(reply, m_dualSampling->Status());
    else
        m_dualSampling->Status().valid = 0;
}

void CSlaveTable::GetDualSamplingState(stDualSamplingState& state) const {
    state = stDualSamplingState();
    std::lock_guard<std::mutex> hold(m_dualSamplingLock);
    if (!m_dualSampling) return;
    const stDualSamplingInfo& info = m_dualSampling->Info();
    state.active = info.loaded == 1 ? 1 : 0;
    state.stopOffsetMs = info.current.stopMs;
    state.triggerOffsetMs = info.current.trigMs;
    state.unitNumber = m_dualSampling->GetSelectedBlock();
    for (const stDualSamplingBlock& block : info.blocks)
        state.unitOffsets.emplace_back(block.stopMs, block.trigMs);
}

bool CSlaveTable::GetDualOffsets(stDualOffsets& offsets) const {
    {
        std::lock_guard<std::mutex> hold(m_dualSamplingLock);
        if (m_dualSampling && m_dualSampling->Info().loaded) {
            offsets = {m_dualSampling->Info().current.startMs, m_dualSampling->Info().current.stopMs};
            return true;
        }
    }
    // A block's file: the list's logger names the block it shows.
    const int owner = m_listOwnerSlot;
    if (owner < 0 || owner == kx::kListOwnerOfLoadedList || owner == m_slot || !m_master) return false;
    const CSlaveTable* list = m_master->GetSlaveTable(owner);
    if (list == nullptr) return false;
    std::lock_guard<std::mutex> hold(list->m_dualSamplingLock);
    if (!list->m_dualSampling) return false;
    const stDualSamplingInfo& info = list->m_dualSampling->Info();
    const int block = list->m_dualSampling->GetSelectedBlock();
    if (block < 0 || static_cast<size_t>(block) >= info.blocks.size()) return false;
    offsets = {info.blocks[static_cast<size_t>(block)].startMs,
               info.blocks[static_cast<size_t>(block)].stopMs};
    return true;
}
