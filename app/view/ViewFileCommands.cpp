// What the view's file commands keep between messages: the analysis export waiting for the FFT
// drawing's capture and the camera pictures of the replayed units.
#include "app/view/ViewFileCommands.h"

#include <algorithm>
#include <utility>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ports/FileCommands.h"
#include "auxdialogs/CameraSnapshots.h"
#include "connections/MasterTable.h"
#include "datafiles/export/AnalysisExport.h"
#include "platform/AppMessages.h"
#include "waveform/fft/FftDrawCoordinator.h"

namespace kx {

CViewFileCommands::CViewFileCommands(CTessaviewView& view) : m_view(view) {}

CViewFileCommands::~CViewFileCommands() = default;

void CViewFileCommands::RequestFftCapture() {
    const int window = m_view.GetActiveWindowIndex();
    if (window < 0) return;
    m_captureEndMessage = static_cast<int>(WM_APP_CSV_ANALYSIS_DONE);
    CFftDrawCoordinator& coordinator = m_view.Drawers().Coordinator();
    // One capture at a time: an export asked for while one is under way takes that one.
    if (!coordinator.IsExporting()) coordinator.BeginFftPeakExport(window, -1);
    // The captured pass computes the traces' over-all values too.
    coordinator.RequestOverallValue();
    m_view.RequestWindowRedraw(1, window);
}

void CViewFileCommands::PostFftCapture(const FftPeakExportSnapshot& snapshot) {
    const int message = m_captureEndMessage.load();
    if (message == 0) return;
    auto block = std::make_unique<stFftCaptureBlock>();
    block->window = snapshot.window;
    block->tab = snapshot.tab;
    block->posted = 1;
    block->points = std::clamp(snapshot.lines, 0, static_cast<int>(snapshot.spectrum[0].size()));
    block->cursorA = snapshot.cursorA;
    block->cursorB = snapshot.cursorB;
    for (size_t t = 0; t < 4; ++t) {
        block->traceFlags[t] = snapshot.captured[t];
        if (snapshot.captured[t] != 0)
            block->amplitudes[t].assign(snapshot.spectrum[t].begin(),
                                        snapshot.spectrum[t].begin() + block->points);
        block->overAll[t] = snapshot.overall[t];
        for (size_t k = 0; k < 10 && k < snapshot.cursors[t].size(); ++k) {
            const FftPeakEntry& peak = snapshot.cursors[t][k];
            // A peak marker that is not shown holds no peak (its entry is filled with 32767).
            block->peaks[t][k] = {peak.level, peak.frequency, peak.state == 1 && peak.column >= 0 ? 1 : 0};
        }
    }
    if (m_view.System().PostToView(
            static_cast<uint32_t>(message), reinterpret_cast<uintptr_t>(block.get()), 0))
        block.release();
}

intptr_t CViewFileCommands::FinishCsvExport(stFftCaptureBlock* block) {
    std::unique_ptr<stFftCaptureBlock> owned(block);
    m_captureEndMessage = 0;
    if (!m_pendingExport) return 0;
    std::unique_ptr<CCsvExportCtrl> export_ = std::move(m_pendingExport);
    std::unique_ptr<CCsvExportHostPort> host = std::move(m_exportHost);
    return export_->WriteAnalysisCsv(owned.get());
}

CCameraSnapshotList& CViewFileCommands::CameraPaneList(int window) {
    std::unique_ptr<CCameraSnapshotList>& list = m_panes[static_cast<size_t>(std::clamp(window, 0, 3))];
    if (!list) list = std::make_unique<CCameraSnapshotList>(CurrentCameraSettings());
    return *list;
}

void CViewFileCommands::KeepCameraSnapshots(int slot, const std::wstring& file,
                                            std::unique_ptr<CCameraSnapshotList> list) {
    if (slot < 0 || slot >= kSlotCount) return;
    Cameras& kept = m_cameras[static_cast<size_t>(slot)];
    kept.file = file;
    kept.list = std::move(list);
}

const CCameraSnapshotList* CViewFileCommands::GetCameraSnapshots(int slot) const {
    CMasterTable* table = m_view.GetMasterTable();
    if (table == nullptr || slot < 0 || slot >= kSlotCount) return nullptr;
    // Pictures of a slot that now holds another unit or file are not that unit's.
    const Cameras& kept = m_cameras[static_cast<size_t>(slot)];
    const stLoggerDevice& s = table->GetSlot(slot);
    return s.IF == kIfFile && s.path == kept.file ? kept.list.get() : nullptr;
}

}  // namespace kx
