// The worker bodies of the logger-file browser: copy files to the PC, load a settings file on the
// logger, delete files and folders. Each reports through the browser's interface only.
#include "commands/FileWorkerServices.h"
#include "commands/SlaveCommand.h"
#include "core/util/ProgramFolders.h"
#include "vocabulary/CommandIds.h"

namespace {

// Runs the three jobs of the logger-file browser on a worker thread and copies a recorded file to
// the PC when called directly. Each thread body takes its own copy of m_fileJob, works through the
// logger command object and ends by telling the browser the outcome. The copy and delete workers
// hold the busy flag and the browser's controls through CBusyHold, so every return path gives them
// back. CopyTarget decides the PC file name for both ways of copying.
constexpr int kTextCopied = 1128;
constexpr int kTextLoadFailed = 1129;
constexpr int kTextCopyFailed = 1130;
constexpr int kTextDeleteFailed = 1109;
constexpr int kTextRecordedCopied = 1111;

// The target of one copy: a folder gets the logger file's name; then a free name.
bool CopyTarget(const std::wstring& loggerPath, const std::wstring& pcTarget, std::wstring& target) {
    // With the target D:\Data, where FindDataExtension finds no data-file extension, the logger
    // path /a/b/x1 becomes D:\Data\x1. A target that already has such an extension keeps its own
    // name. An empty target gets no backslash, so the bare file name is left.
    target = pcTarget;
    if (FindDataExtension(target) < 0) {
        if (!target.empty() && target.back() != L'\\') target += L'\\';
        std::wstring name = loggerPath;
        const size_t slash = name.find_last_of(L"\\/");
        if (slash != std::wstring::npos) name.erase(0, slash + 1);
        target += name;
    }
    return MakeCopyFileName(target) != 0;
}

// Busy while a worker runs, however its body ends.
class CBusyHold {
public:
    // The flag goes up before the controls are disabled and comes down after they are enabled
    // again, so anyone reading the flag sees the worker as busy for the whole of its window work.
    // A null browser is allowed; then just the flag is held.
    CBusyHold(std::atomic<int>& busy, IFileBrowser* browser) : m_busy(busy), m_browser(browser) {
        m_busy.store(1);
        if (m_browser) m_browser->BeginWork();
    }
    ~CBusyHold() {
        if (m_browser) m_browser->EndWork();
        m_busy.store(0);
    }
    CBusyHold(const CBusyHold&) = delete;
    CBusyHold& operator=(const CBusyHold&) = delete;

private:
    std::atomic<int>& m_busy;
    IFileBrowser* m_browser;
};

}  // namespace

int CSlaveCommand::FileTransferThreadProc(CSlaveCommand* command) {
    if (!command) return 0;
    // The job is copied, so a later change to m_fileJob does not reach the running loop. The
    // browser pointer inside it is still shared and must outlive the worker.
    const stFileJob job = command->m_fileJob;
    IFileBrowser* browser = job.browser;
    CBusyHold busy(command->fileWorkerBusy, browser);
    IProgressBar* bar = browser ? browser->ProgressBar() : nullptr;
    std::wstring last;
    int message = kTextCopied;
    for (const std::wstring& path : job.copyList) {
        if (bar) bar->SetPos(0);
        std::wstring target;
        // The transfer starts only once a target name was found. The first failure ends the loop:
        // later files are not tried, files already copied stay on the PC, and none is added to the
        // recent list.
        if (!CopyTarget(path, job.pcTarget, target) ||
            command->TransferFileToPc(path, target, bar, browser ? browser->StatusText() : nullptr) == 0) {
            message = kTextCopyFailed;
            break;
        }
        if (bar) bar->SetPos(100);
        command->Pause(100);
        last = target;
    }
    // A cancel may leave the loop without a failed transfer, so the flag is checked once more
    // here. It turns the result into the failure text and also keeps the last file out of the
    // recent list.
    if (message == kTextCopied && command->fileWorkerCancel.load() == 1) message = kTextCopyFailed;
    if (message == kTextCopied && browser && !last.empty()) browser->AddRecentFile(last);
    if (browser) browser->ShowMessage(message, std::wstring());
    return 0;
}

int CSlaveCommand::LoadFileThreadProc(CSlaveCommand* command) {
    if (!command) return 0;
    const stFileJob job = command->m_fileJob;
    IFileBrowser* browser = job.browser;
    int message = kTextLoadFailed;
    if (command->Settings()) {
        stFunctionParam cls;
        cls.form = 1;
        command->FunctionCall(kx::kCmdComCls, &cls, nullptr, 0);
        stFunctionParam load;
        load.form = 2;
        load.str1 = job.loggerPath;
        if (command->FunctionCall(kx::kCmdFileLoad, &load, nullptr, 0) != 0) {
            int code = -1;
            // That the load command went through is not enough. The logger must also answer the
            // error query with code 0; code starts at -1 so that an unanswered query cannot pass
            // for success.
            if (command->GetErrorCode(code) == 1 && code == 0) {
                if (browser) browser->NotifySettingsLoaded();
                message = kTextCopied;
            }
        }
    }
    if (browser) browser->ShowMessage(message, std::wstring());
    return 0;
}

int CSlaveCommand::DeleteFilesThreadProc(CSlaveCommand* command) {
    if (!command) return 0;
    const stFileJob job = command->m_fileJob;
    IFileBrowser* browser = job.browser;
    // The question comes before CBusyHold, so a refused delete leaves the controls and the busy
    // flag untouched.
    if (!job.node || !browser || !browser->ConfirmDelete()) return 0;
    CBusyHold busy(command->fileWorkerBusy, browser);
    browser->MarkNotExpanded(job.node);
    if (command->DeleteRecursive(job.node, browser->ProgressBar()) != 0)
        browser->SelectNextAndRefresh(job.node);
    else
        browser->ShowMessage(kTextDeleteFailed, std::wstring());
    return 0;
}

int CSlaveCommand::CopyRecordedFileToPc(const std::wstring& loggerPath, const std::wstring& pcTarget,
                                        IProgressBar* bar, int quiet) {
    std::wstring target;
    // A copy that failed is reported as a failure.
    if (!CopyTarget(loggerPath, pcTarget, target) || TransferFileToPc(loggerPath, target, bar, nullptr) == 0)
        return 0;
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    IFileBrowser* browser = m_fileJob.browser;
    // With dualSampling 2 the repeat setting of the dual trigger counts, otherwise the ordinary
    // one. The message box appears just for repeat 1 with quiet 0, so a repeating recording is not
    // held up by a box after each file; the recent list gets the file either way.
    const int repeat = r->dualSampling == 2 ? r->dualTrigRepeat : r->trigRepeat;
    if (browser) {
        if (repeat == 1 && quiet == 0) browser->ShowMessage(kTextRecordedCopied, target);
        browser->AddRecentFile(target);
    }
    return 1;
}
