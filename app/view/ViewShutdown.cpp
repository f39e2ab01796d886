// The view's shutdown (WM_DESTROY) in its fixed order: threads and timers first, then the settings
// save, the loggers, the temporary files and last the view's objects; then, when a restart was
// asked for, the program starts again. Every wait is bounded, and the UI thread keeps answering
// what other threads send it while it waits.
#include <chrono>
#include <thread>

#include "app/view/AgingScript.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewLogWindows.h"
#include "app/view/ViewRequestThread.h"
#include "app/view/ViewTimers.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/LanguageChoice.h"
#include "connections/AppGateway.h"
#include "connections/BackgroundWorker.h"
#include "connections/MasterTable.h"
#include "connections/Recording.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "platform/Text.h"
#include "uikit/BalloonHelp.h"
#include "uikit/BitmapImage.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowExCtrl.h"

using kx::view::kSpanTimer;
using kx::view::SleepMs;

namespace {

constexpr int kIdOk = 1;
constexpr uint32_t kMbOkCancel = 0x1;

}  // namespace

intptr_t CTessaviewView::OnDestroyMessage(uint32_t, uintptr_t, intptr_t) {
    OnDestroy();
    return 0;
}

void CTessaviewView::OnDestroy() {
    // 1. A maximised main window goes back to its normal size unless the view covers the screen.
    if (m_pDataEx && m_pDataEx->GetIniFile()->MaxSizeFlag == 0) m_system.RestoreMainWindow();
    // 2.
    if (!m_bDestroying) m_fftPage->Close();
    m_system.KillTimer(kSpanTimer);
    m_bDestroying = 1;
    // 3.
    StopAutoConnect();
    // 4. The request thread ends within one of its passes.
    m_requests->Stop();
    // 5.
    m_dataBlocks->FreeAll();
    // 6. A view whose initial update never ran ends here.
    if (m_bInitialUpdateDone == 0 && m_bBalloonMade == 0) {
        StopWaveDrawThread();
        return;
    }
    if (m_bBalloonMade) {
        CBalloonHelp* balloon = kx::GetBalloonHelp();
        kx::SetBalloonHelp(nullptr);
        delete balloon;
        m_bBalloonMade = 0;
    }
    m_aging->Stop();
    // 7.
    GetBackgroundWorker().Stop();
    // 8. The debug monitor goes; the hub keeps its level.
    if (m_pDataEx && m_pDataEx->GetDebugMonitor()) m_pDataEx->SetDebugMonitor(nullptr);
    // 9. An FFT peak-list export waiting for its data: at most 10 s, its end message handled.
    for (int i = 0; i < 100 && m_fileCommands->IsFftCaptureAwaited(); ++i) {
        m_system.PumpPendingMessages();
        SleepMs(100);
    }
    // 10. The search dialog (its worker stops first).
    CloseDataSearch();
    // 11.
    StopWaveDrawThread();
    // 12. The settings, unless a restart or an initialisation asked not to.
    if (m_pDataEx && m_bSettingsInitRequested == 0 && m_bNoSaveOnExit == 0) {
        StoreTabStates();  // ViewTabs.cpp
        m_pDataEx->SaveSettingsFiles(L"", -1);
    }
    // 13. Every logger is told that the remote control ends; the worker stops (at most 30 s).
    if (CMasterTable* table = GetMasterTable()) {
        table->CloseAllSlots();
        // A silent logger's window goes on a closing thread: it must be gone (and its temporary
        // files closed) before the folder is emptied.
        table->WaitClosingSlots();
        table->StopWorker();
    }
    // 14.
    EmptyTempFolder();
    // 15.
    m_pProcessorLoad.reset();
    // 16.
    m_pMeasureText.reset();
    // 17.
    if (m_pDataEx)
        for (int& region : m_nHitRegion) {
            if (region >= 0) m_pDataEx->FreeHitRegion(region, L"CTessaviewView");
            region = -1;
        }
    // 18.
    for (int window = 0; window < 4; ++window) {
        DestroyWindowLayout(window);  // ViewLayout.cpp: the windows go while their table lives
        DeleteWindowRecordObjects(m_WindowRecord[static_cast<size_t>(window)]);
    }
    // 19. The view's objects. The help strip's window lives in the window table: it goes first.
    DestroyMenus();  // the open menu, the pop-up controller, the control panel (ViewCommands.cpp)
    m_pHelp.reset();
    if (m_drawers) m_drawers->ReleasePeakFilter();  // its window lives in the window table
    m_pWindowExCtrl.reset();
    m_pWindowBase = m_pWindowConnect = m_pWindowNavi = m_pWindowConText = nullptr;
    m_pLogoButtons = m_pConnectButtons = nullptr;
    m_pBaseTexts = nullptr;
    if (m_pDataEx) m_pDataEx->m_pSkinBitmap = nullptr;
    m_pSystemBitmap.reset();
    m_pGridBitmapB.reset();
    m_pGridBitmapW.reset();
    m_pViewSurface.reset();
    m_pViewExSurface.reset();
    m_pBalloonCtl.reset();
    m_pTextReader.reset();
    m_pRecording.reset();
    DestroyTabWindows();     // ViewTabs.cpp: the tabs before the table of loggers
    DestroyWindowDrawers();  // ViewWindowDrawing.cpp: after the tabs, whose FFT parts reach them
    m_dialogs.CloseWindows(*this);
    m_fftPage->Forget();
    m_wallpaper.reset();
    if (m_pDocument) {
        m_pDocument->m_pMasterTable = nullptr;
        m_pDocument->m_pAppGateway = nullptr;
    }
    m_pGateway.reset();
    // 20. The hub: the ports that lead to the view are removed first.
    m_ports->Remove();
    if (m_pDataEx) {
        kx::DeleteDataEx();
        m_pDataEx = nullptr;
    }
    // 21.
    m_logWindows->CloseDebugWindow();
    m_logWindows->CloseConnectInfoLog();
    m_linkLogs->Close();
    // 22. The restart: this instance still holds its mutex, the switch keeps the new one from
    // handing over to it.
    if (m_bFirstStartRestart) m_strRestartArgs = FirstStartRestartArgs();
    if (!m_strRestartArgs.empty()) m_system.StartProgram(m_strRestartArgs);
}

void CTessaviewView::DeleteWindowRecordObjects(WindowRecord& record) {
    record.surfaces = {};
    record.entryMarker = -1;
    record.created = 0;
}

void CTessaviewView::ExitForRestart(const std::wstring& arguments) {
    m_strRestartArgs = arguments;
    m_bNoSaveOnExit = 1;
    // Every tab stops drawing: the tab manager marks them once it is built.
    m_system.CloseMainWindow();
}

void CTessaviewView::RestartProgram() {
    ExitForRestart(L"/reboot");
}

bool CTessaviewView::ApplyLanguageAndRestart(int code) {
    if (m_pDataEx == nullptr) return false;
    const bool firstStart = m_pDataEx->m_bIniFileLoaded == 0;
    if (!kx::ApplyLanguage(*m_pDataEx, code)) return false;
    RestartProgram();
    // The files are read at the restart itself: the first start's files arrive after its dialog.
    if (firstStart) m_bFirstStartRestart = 1;
    return true;
}

std::wstring CTessaviewView::FirstStartRestartArgs() const {
    std::vector<std::wstring> files = m_firstStartFiles;
    if (files.empty()) {
        const std::wstring demo = kx::GetProgramFolderText() + L"Data\\Demo.QZV";
        if (kx::Exists(demo)) files.push_back(demo);
    }
    std::wstring args = L"/reboot";
    for (const std::wstring& file : files) args += L" \"" + file + L"\"";
    return args;
}

void CTessaviewView::ToggleDebugMode() {
    if (m_pDataEx == nullptr) return;
    const std::wstring text = m_pDataEx->GetText(2029) + L"\r\n" + m_pDataEx->GetText(2030);
    if (m_pDataEx->ShowMessage(text, kMbOkCancel) != kIdOk) return;
    AppSettingsRecord& settings = *m_pDataEx->GetIniFile();
    settings.DebugMode = settings.DebugMode != 0 ? 0 : 1;
    m_pDataEx->SaveSettingsFiles(L"", -1);
    RestartProgram();
}
