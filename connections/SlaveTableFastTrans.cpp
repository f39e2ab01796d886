// The connection window's high-speed transfer: the transfer object, its dialog and the surroundings
// they reach through this window, made on first use and removed together.
#include <atomic>
#include <memory>

#include "connections/DualSamplingList.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"

namespace kx {

namespace {

class CSlaveFastTransHost : public IFastTransHost {
public:
    explicit CSlaveFastTransHost(CSlaveTable& window) : m_window(window) {}
    void Trace(const std::wstring& line) override { m_window.PutDevIoLog(line, 0); }
    std::wstring Text(int id) override {
        CDataEx* hub = m_window.GetMasterTable() ? m_window.GetMasterTable()->GetDataHub() : nullptr;
        return hub ? hub->GetText(id) : IFastTransHost::Text(id);
    }
    void PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (m_view && m_view->Post(message, wParam, lParam)) return;
        if (message == WM_APP_PROGRESS) delete reinterpret_cast<stProgressMessage*>(lParam);
    }
    void PostToConnection(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (m_window.Port()) m_window.Port()->Post(message, wParam, lParam);
    }
    void PublishState(int state) override { m_window.SetFastTransState(state); }
    std::wstring DebugParam() const override {
        CDataEx* hub = m_window.GetMasterTable() ? m_window.GetMasterTable()->GetDataHub() : nullptr;
        return hub ? hub->GetWorkerSettings().DebugParam : std::wstring();
    }
    uint32_t RecordBytes() const override {
        CSettingParam* settings = m_window.GetSettingParam();
        return settings && settings->GetRecord() ? static_cast<uint32_t>(settings->GetRecord()->recordBytes)
                                                 : 0;
    }
    // The fetched list as the dual-sampling reader gives it, read into a copy of our own (this runs on
    // the transfer's worker thread).
    bool ReadDualSamplingList(const std::wstring& path, DualSamplingFiles& files) override {
        stDualSamplingInfo info;
        if (::ParseDualSamplingList(path, 1, info) != 1) return false;
        m_window.ReadFetchedBlockList(path);
        files.currentFolder = info.currentPath;
        files.currentName = info.current.fileName;
        files.currentSize = info.current.fileSize > 0 ? static_cast<uint64_t>(info.current.fileSize) : 0;
        for (const stDualSamplingBlock& block : info.blocks)
            files.events.push_back({info.eventPath,
                                    block.fileName,
                                    block.fileSize > 0 ? static_cast<uint64_t>(block.fileSize) : 0});
        return true;
    }
    // The transfer goes on either way; a basic layer has no recording to wait for.
    bool IsRecordingStopped() override {
        kx::ISlaveCommandLayer* layer = m_window.GetSlaveCommand();
        return !layer || layer->isRecordingStop(0) == 1;
    }
    // The tab record as the UI thread last found it (the worker reads it while the file runs).
    int TabType() const override { return m_tabType.load(); }
    int WindowIndex() const override { return m_displayWindow.load(); }
    int TabIndex() const override { return m_tab.load(); }
    // On the UI thread: the logger's tab where it is now (tabs move as others close); a logger
    // without a tab keeps the plain type, whose failed reads are recovered.
    void LocateTab() {
        LoggerTabPlace place;
        IConnectionView* view = View();
        if (!view || !view->FindLoggerTab(m_window.GetSlot(), place)) place = LoggerTabPlace{};
        m_tabType = place.type;
        m_displayWindow = place.displayWindow;
        m_tab = place.tab;
    }
    // From any thread: the connection window looks the tab up again and refreshes it on its own.
    void RefreshTabStatus() override { PostToConnection(WM_APP_FAST_TRANS_TAB, 0, 0); }
    void DrawProgressPicture(int displayWindow, int x, int y, int width, int height) override {
        if (IConnectionView* view = View()) view->DrawStripPicture(displayWindow, x, y, width, height);
    }
    void FreerunLock() override { m_window.FreerunThreadLock(); }
    void FreerunUnlock() override { m_window.FreerunThreadUnLock(); }
    void OnQueueFinished(int mode) override {
        // The dual-sampling download's own end: its list path and its lock of the free run.
        if (mode == 1) m_window.EndBlockListDownload();
        m_window.SetSlaveRunMode(2);
    }
    // From the worker: the view shows the box (the text is the view's to free).
    void ShowFileError(const std::wstring& path) override {
        CDataEx* hub = m_window.GetMasterTable() ? m_window.GetMasterTable()->GetDataHub() : nullptr;
        if (!m_view || !hub) return;
        auto* text = new std::wstring(hub->GetText(kTextTransferNoTarget) + L"\n" + path);
        if (!m_view->Post(WM_APP_ERROR_BOX, reinterpret_cast<uintptr_t>(text), 0)) delete text;
    }
    // The view shows it: the box stays due when the transfer (and its window) goes before it.
    void ShowStoppedBox() override {
        CDataEx* hub = m_window.GetMasterTable() ? m_window.GetMasterTable()->GetDataHub() : nullptr;
        if (!m_view || !hub) return;
        auto* text = new std::wstring(hub->GetText(kTextTransferStopped));
        if (!m_view->Post(WM_APP_ERROR_BOX, reinterpret_cast<uintptr_t>(text), kInformationBox)) delete text;
    }
    void SetView(IMessagePort* view) { m_view = view; }

private:
    IConnectionView* View() const {
        return m_window.GetMasterTable() ? m_window.GetMasterTable()->View() : nullptr;
    }
    static constexpr intptr_t kInformationBox = 0x40;  // MB_ICONINFORMATION
    CSlaveTable& m_window;
    IMessagePort* m_view = nullptr;
    std::atomic<int> m_tabType{LoggerTabPlace{}.type};
    std::atomic<int> m_displayWindow{-1};
    std::atomic<int> m_tab{-1};
};

}  // namespace

// Destroyed in reverse: the transfer (which waits for its threads) before its dialog and host.
struct FastTransParts {
    std::unique_ptr<CSlaveFastTransHost> host;
    std::unique_ptr<IFastTransDialog> dialog;
    std::unique_ptr<CFastTrans> transfer;
};

void FastTransPartsDeleter::operator()(FastTransParts* parts) const {
    delete parts;
}

}  // namespace kx

CFastTrans* CSlaveTable::GetFastTrans() {
    if (m_fastTrans) return m_fastTrans->transfer.get();
    auto parts = std::make_unique<kx::FastTransParts>();
    parts->host = std::make_unique<kx::CSlaveFastTransHost>(*this);
    parts->host->SetView(OwnerView());
    parts->host->LocateTab();
    const kx::ConnectionEnvironment& environment = kx::GetConnectionEnvironment();
    if (environment.makeFastTransDialog) {
        kx::CSlaveFastTransHost* host = parts->host.get();
        parts->dialog = environment.makeFastTransDialog(m_port ? m_port->Handle() : nullptr,
                                                        [host](int id) { return host->Text(id); });
    }
    parts->transfer = std::make_unique<CFastTrans>(*parts->host, parts->dialog.get(), m_link, m_slot);
    if (parts->dialog) parts->dialog->SetTransfer(parts->transfer.get());
    kx::IWindowPortFactory* ports = m_master ? m_master->GetPortFactory() : nullptr;
    if (ports) {
        parts->transfer->AttachPort(ports->MakePort(*parts->transfer, m_port.get()));
        parts->transfer->Create(m_port.get());
    }
    m_fastTrans.reset(parts.release());
    return m_fastTrans->transfer.get();
}

CFastTrans* CSlaveTable::FindFastTrans() const {
    return m_fastTrans ? m_fastTrans->transfer.get() : nullptr;
}

void CSlaveTable::ToggleFastTransDialog() {
    if (CFastTrans* transfer = FindFastTrans()) transfer->ToggleDialog();
}

void CSlaveTable::OnFastTransEvent(int result, int keep) {
    CDataEx* hub = m_master ? m_master->GetDataHub() : nullptr;
    if (m_ownerView) {
        m_ownerView->Post(kx::WM_APP_PROGRESS_PERCENT, 0x7FFFFFFF, 0);
        std::wstring text;
        if (hub && result == kx::kFastTransOk) text = hub->GetText(kx::kTextTransferCopied);
        if (hub && result == kx::kFastTransStopped) text = hub->GetText(kx::kTextTransferStopped);
        if (hub && result < 0)
            text = hub->GetText(kx::kTextTransferFailed) + L" ErrorCode = " + std::to_wstring(result);
        if (!text.empty()) {
            auto record = std::make_unique<stProgressMessage>();
            record->kind = 0;
            record->text = text;
            record->textColor = 0xFFFF00;
            if (m_ownerView->Post(kx::WM_APP_PROGRESS, 0, reinterpret_cast<intptr_t>(record.get())))
                record.release();
        }
    }
    if (keep == 0) DeleteFastTrans();
}

void CSlaveTable::OnFastTransTab() {
    if (m_fastTrans) m_fastTrans->host->LocateTab();
    if (IConnectionView* view = View()) view->RefreshSlotTab(m_slot);
}

int CSlaveTable::DeleteFastTrans() {
    m_fastTrans.reset();
    return 1;
}
