/*
 * Puts three modal dialogs on the screen: file conversion, CSV settings and the logger drive
 * browser. Each window class owns a form object that makes the decisions; the window passes
 * commands to it and carries out what the form asks through a host interface or control wrapper.
 * Everything outside the dialogs, such as texts, message boxes and file pickers, goes through the
 * caller's DataFileDialogServices. Worker threads do not touch the controls: their reports are
 * posted as heap objects and freed by the window's thread. Both windows with workers wait for them
 * before they are destroyed.
 */
#include "datafiles/win/DataFileDialogs.h"

#include <commctrl.h>

#include <memory>
#include <mutex>
#include <thread>

#include "datafiles/convert/DlgConvert.h"
#include "datafiles/export/CsvConfig.h"
#include "datafiles/loggerfiles/FileMenu.h"
#include "datafiles/win/DataFileDialogResources.h"
#include "platform/AppMessages.h"
#include "platform/win/Dialog.h"
#include "platform/win/DialogObjectControls.h"

namespace kx {
namespace {

std::wstring ServiceText(const DataFileDialogServices& services, int id) {
    return services.text ? services.text(id) : std::wstring();
}

// ================================================================ conversion

// One event of a job, made on a worker and freed by the window.
struct stConvertEvent {
    // The kind decides how `value` is read: a percentage, a text id or the state at the end of a
    // run. `mode` is filled for kRunEnded only.
    enum Kind { kProgress, kStatus, kMessage, kWritten, kRunEnded } kind = kStatus;
    int value = 0;
    std::wstring text;
    int mode = 0;
};

// The window is also the host of its form and of the jobs. Calls of the first group arrive on the
// UI thread and act at once; the jobs' reports go through Post and come back in OnMessage.
class CConvertDialogWindow : public CDialogObject, public IConvertDialogHost {
public:
    CConvertDialogWindow(const DataFileDialogServices& services, int mode, std::wstring folder,
                         int sourceIndex, std::vector<std::wstring> files, const ConvertDialogUnits* units,
                         const ConvertDialogOptions& options)
        : CDialogObject(IDD_DATAFILE_CONVERT),
          m_services(services),
          m_controls(*this),
          m_form(m_controls, this, mode),
          m_folder(std::move(folder)),
          m_sourceIndex(sourceIndex),
          m_files(std::move(files)) {
        // A copy, so the caller's structure is not needed later. Without units the list stays
        // empty, and OnInitDialog prepares no unit jobs.
        if (units != nullptr) m_units = *units;
        m_form.SetNoHandOver(options.noHandOver);
        SetCentredOnOwner(true);
    }
    // Covers every way out of the dialog. The jobs must be idle while the form and the window
    // still exist, since they report to both.
    ~CConvertDialogWindow() override { StopJobs(); }

    // ---- IConvertDialogHost (UI thread)
    bool BrowseFiles(std::vector<std::wstring>& paths) override {
        // A service that was not supplied behaves like a cancelled picker.
        return m_services.browseFiles && m_services.browseFiles(paths);
    }
    bool BrowseForFolder(std::wstring& folder) override {
        return m_services.browseFolder && m_services.browseFolder(folder);
    }
    std::vector<std::wstring> ListFolderFiles(const std::wstring& folder) override {
        std::vector<std::wstring> names;
        std::wstring pattern = folder;
        // Both "C:\Data" and "C:\" must end in a single separator before the star: "C:\Data\*" and
        // "C:\*".
        if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
        pattern += L"*";
        WIN32_FIND_DATAW found{};
        HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
        // A folder that cannot be searched gives an empty list and no message.
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }
    void SetListRows(const std::vector<std::wstring>& names) override {
        SendItem(IDC_CONVERT_FILE_LIST, LB_RESETCONTENT, 0, 0);
        for (const std::wstring& n : names)
            SendItem(IDC_CONVERT_FILE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    }
    std::wstring Text(int32_t textId) override {
        std::wstring text = ServiceText(m_services, textId);
        // The two format names have a built-in fallback, so they are never blank. Any other
        // missing text stays empty.
        return text.empty() ? (textId == 905 ? L"QZV" : textId == 906 ? L"CSV" : L"") : text;
    }
    void EnableDialog(bool enabled) override {
        // The inputs of a conversion only. The buttons for running and cancelling are not switched
        // here.
        for (int id :
             {kIdConvFormat, kIdConvArea, kIdConvShrink, kIdConvCalc, kIdConvDirectory, kIdConvFileName})
            m_controls.Enable(id, enabled);
    }

    bool BrowseTargetFile(std::wstring& path, const std::wstring& extension,
                          const std::wstring& filter) override {
        return m_services.browseSave && m_services.browseSave(path, extension, filter);
    }
    void HandOverToView(const std::vector<std::wstring>& files, int job) override {
        if (m_services.handOver) m_services.handOver(files, job);
    }
    // The closing itself happens in OnMessage, so the form's method that asked for it has returned
    // before the dialog ends.
    void CloseAfter(int ms) override { ::SetTimer(GetHandle(), kCloseTimer, static_cast<UINT>(ms), nullptr); }
    // Without the service the answer is 1000, which leaves the number of files practically
    // unlimited.
    int FreeTabPlaces() override { return m_services.freeTabPlaces ? m_services.freeTabPlaces() : 1000; }
    bool IsFileShown(const std::wstring& path) override {
        return m_services.isFileShown && m_services.isFileShown(path);
    }

    // ---- the jobs' reports (worker threads): posted to the window
    void SetProgress(int percent) override { Post({stConvertEvent::kProgress, percent, {}}); }
    void SetStatusText(const std::wstring& text) override { Post({stConvertEvent::kStatus, 0, text}); }
    void ShowMessage(int textId) override { Post({stConvertEvent::kMessage, textId, {}}); }
    void TargetWritten(const std::wstring& path) override { Post({stConvertEvent::kWritten, 0, path}); }
    void OnRunFinished(int32_t mode, int32_t state) override {
        Post({stConvertEvent::kRunEnded, state, {}, mode});
    }

protected:
    bool OnInitDialog() override {
        // The form is set up before it receives any files. The auto mode and the cursor area are
        // set before PrepareUnitJobs, so they are in place when the unit jobs are made.
        m_form.OnInitDialog(m_folder, m_sourceIndex);
        if (!m_files.empty()) m_form.SetFiles(m_files);
        if (!m_units.units.empty()) {
            m_form.SetAutoMode(m_units.autoMode);
            m_form.SetCursorArea(m_units.cursorA, m_units.cursorB);
            m_form.PrepareUnitJobs(m_units.units, m_units.targetName);
            // The logger's file opens on its link: asked until its header is in.
            if (m_units.poll) ::SetTimer(GetHandle(), kUnitPollTimer, 100, nullptr);
        }
        return true;
    }
    bool OnCommand(int id, int code) override {
        switch (id) {
            case kIdConvAdd:
                m_form.OnAdd();
                return true;
            case kIdConvAllAdd:
                m_form.OnAllAdd();
                return true;
            case kIdConvDelete: {
                std::vector<int> rows;
                const auto count = static_cast<int>(SendItem(IDC_CONVERT_FILE_LIST, LB_GETCOUNT, 0, 0));
                for (int i = 0; i < count; ++i)
                    if (SendItem(IDC_CONVERT_FILE_LIST, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                        rows.push_back(i);
                m_form.OnDelete(rows);
                return true;
            }
            case kIdConvDeleteAll:
                m_form.OnDeleteAll();
                return true;
            case kIdConvDirectory:
                m_form.OnDirectory();
                return true;
            case kIdConvFormat:
                // Combo boxes send other notifications too. They are reported as handled but
                // change nothing.
                if (code == CBN_SELCHANGE) m_form.OnFormatChanged();
                return true;
            case kIdConvShrink:
                if (code == CBN_SELCHANGE) m_form.OnShrinkChanged();
                return true;
            case kIdConvExecute:
                m_form.OnExecute();
                return true;
            case kIdConvCancelRun:
                m_form.OnCancelRun();
                return true;
            case IDCANCEL:
                // The jobs stop while the window handle is still valid, because StopJobs takes
                // their reports out of this window's queue.
                StopJobs();
                End(IDCANCEL);
                return true;
            default:
                return false;
        }
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) override {
        if (message == WM_TIMER && wParam == kUnitPollTimer) {
            PollUnits();
            result = 0;
            return true;
        }
        if (message == WM_TIMER && wParam == kCloseTimer) {
            ::KillTimer(GetHandle(), kCloseTimer);
            // A timer set with SetTimer repeats, so it has been killed first: the close must run
            // once only.
            StopJobs();
            End(IDCANCEL);
            result = 0;
            return true;
        }
        if (message != WM_APP_CONVERT_EVENT) return false;
        // Takes over the event that Post released, so it is freed on every path from here on.
        std::unique_ptr<stConvertEvent> event(reinterpret_cast<stConvertEvent*>(wParam));
        result = 0;
        if (!event) return true;
        switch (event->kind) {
            case stConvertEvent::kProgress:
                m_controls.SetText(kIdConvStatus, std::to_wstring(event->value) + L" %");
                break;
            case stConvertEvent::kStatus:
                m_controls.SetText(kIdConvStatus, event->text);
                break;
            case stConvertEvent::kMessage:
                // The false marks a plain message. ConfirmDelete below passes true and uses the
                // answer.
                if (m_services.message) m_services.message(Text(event->value), false);
                break;
            case stConvertEvent::kWritten:
                if (m_services.addRecentFile) m_services.addRecentFile(event->text);
                m_controls.SetText(kIdConvStatus, event->text);
                break;
            case stConvertEvent::kRunEnded:
                // Posted messages arrive in order, so what a job reported before its end has
                // already been shown.
                m_form.OnRunEnded(event->mode, event->value);
                break;
        }
        return true;
    }

private:
    static constexpr UINT_PTR kUnitPollTimer = 1;
    static constexpr UINT_PTR kCloseTimer = 2;
    // Runs on each timer tick and asks every job still in state 0. Answer 0 means ask again later,
    // 1 means ready, and anything else is passed to the form as a failure. With the answers 1, 0
    // and 2 the first job is ready, the third has failed, and the timer goes on because of the
    // second.
    void PollUnits() {
        bool waiting = false;
        for (const stConvertJob& job : m_form.Jobs().GetJobs()) {
            if (job.state != 0) continue;
            // `row` is the index into the units given at the start. The poll receives a copy to
            // fill, so m_units keeps its first values.
            stConvertUnit unit = m_units.units[static_cast<size_t>(job.row)];
            const int answer = m_units.poll(job.row, unit);
            if (answer == 0) {
                waiting = true;
                continue;
            }
            m_form.OnUnitJobReady(job.row, answer == 1, unit.settings, unit.device);
        }
        if (!waiting) ::KillTimer(GetHandle(), kUnitPollTimer);
    }
    // Called from worker threads. The heap event belongs to the message once it is posted; without
    // a window, or when posting fails, it is freed here, as no one would receive it.
    void Post(stConvertEvent event) {
        auto* heap = new stConvertEvent(std::move(event));
        std::lock_guard<std::mutex> hold(m_postLock);
        const HWND window = GetHandle();
        if (window == nullptr ||
            !::PostMessageW(window, WM_APP_CONVERT_EVENT, reinterpret_cast<WPARAM>(heap), 0))
            delete heap;
    }
    // The jobs use this window: they end before it does.
    void StopJobs() {
        // Cancelling only asks the jobs to end, so the loop waits for them in steps of 100 ms.
        // Between the steps it removes their queued reports and frees them, since nobody will
        // handle those any more. The wait cannot block a reporting job, because reports are posted
        // and not sent.
        m_form.Jobs().Cancel();
        while (!m_form.Jobs().WaitUntilIdle(100)) {
            MSG pending;
            while (
                ::PeekMessageW(&pending, GetHandle(), WM_APP_CONVERT_EVENT, WM_APP_CONVERT_EVENT, PM_REMOVE))
                delete reinterpret_cast<stConvertEvent*>(pending.wParam);
        }
    }

    // Only a reference: the services must stay alive until the modal call returns.
    const DataFileDialogServices& m_services;
    // Declared before m_form, which receives it in its constructor; members are built in this
    // order and destroyed in reverse.
    CDialogObjectControls m_controls;
    CDlgConvert m_form;
    std::wstring m_folder;
    int m_sourceIndex;
    std::vector<std::wstring> m_files;
    ConvertDialogUnits m_units;
    std::mutex m_postLock;
};

// ================================================================ CSV output settings

class CCsvConfigWindow : public CDialogObject {
public:
    // The text function captures the services by reference and the record is passed as a plain
    // pointer, so both must outlive the window.
    CCsvConfigWindow(const DataFileDialogServices& services, AppSettingsRecord* record)
        : CDialogObject(IDD_DATAFILE_CSV_CONFIG),
          m_controls(*this),
          m_form(m_controls, record, [&services](int id) { return ServiceText(services, id); }) {
        SetCentredOnOwner(true);
    }

protected:
    bool OnInitDialog() override {
        m_form.OnInitDialog();
        // An empty title leaves the caption of the dialog template.
        if (!m_form.GetTitle().empty()) ::SetWindowTextW(GetHandle(), m_form.GetTitle().c_str());
        return true;
    }
    bool OnCommand(int id, int code) override {
        // The form sees a click first. OK and Cancel end the dialog only when the form did not
        // take the click itself.
        if (code == BN_CLICKED && m_form.OnClicked(id)) return true;
        if (id == IDOK || id == IDCANCEL) {
            End(id);
            return true;
        }
        return false;
    }

private:
    CDialogObjectControls m_controls;
    CDlgCsvConfig m_form;
};

// ================================================================ the logger drive browser

class CFileMenuWindow : public CDialogObject, public IFileMenuUi {
public:
    CFileMenuWindow(const DataFileDialogServices& services, CSlaveCommand* unit, int variant,
                    std::wstring& result)
        : CDialogObject(IDD_DATAFILE_FILE_MENU),
          m_services(services),
          m_uiThread(std::this_thread::get_id()) {
        // The variant picks the form class. Every value not listed gives the plain load form. All
        // forms write the chosen path through the pointer to `result`, which must therefore
        // outlive the window.
        switch (variant) {
            case 1:
                m_form = std::make_unique<CDlgFileMenuSave>(unit, this, &result);
                break;
            case 3:
                m_form = std::make_unique<CDlgFileMenuQzvLoad>(unit, this, &result);
                break;
            case 4:  // a TEDS file: the typed name with ".CSV"
                m_form = std::make_unique<CDlgFileMenuSave>(unit, this, &result);
                m_form->SetFileKind(2);
                break;
            case 5:
                m_form = std::make_unique<CDlgFileMenuTedsLoad>(unit, this, &result);
                m_form->SetFileKind(2);
                break;
            default:
                m_form = std::make_unique<CDlgFileMenuLoad>(unit, this, &result);
                break;
        }
    }
    ~CFileMenuWindow() override {
        // A worker calls back into this object, so it has to end before any member goes.
        if (m_form) m_form->WaitForWorker();
    }
    void SetFastTransfer(IFileMenuFastTransfer* fast) { m_form->SetFastTransfer(fast); }
    void SetSaveForm(int folderOnly, int fileKind) {
        if (!m_form) return;
        // Other values, 0 among them, leave the form as it was built.
        if (folderOnly == 1 || folderOnly == 2) m_form->SetFolderOnly(folderOnly);
        // 1 or more replaces the kind 2 that variants 4 and 5 set in the constructor; 0 keeps it.
        if (fileKind >= 1) m_form->SetFileKind(fileKind);
    }

    // ---- IFileMenuUi: the workers' calls are carried to the window's thread
    void ShowMessage(int32_t textId, const std::wstring& extra) override {
        if (!OnUiThread()) {
            // The message has room for one pointer, so the id and the text travel in one string:
            // 1117 with "a.QZV" becomes "1117\na.QZV". OnMessage splits it and calls this method
            // again, then on the UI thread.
            auto* heap = new std::wstring(std::to_wstring(textId) + L"\n" + extra);
            if (!::PostMessageW(GetHandle(), WM_APP_FILE_MENU_WORK, 2, reinterpret_cast<LPARAM>(heap)))
                delete heap;
            return;
        }
        std::wstring text = ServiceText(m_services, textId);
        // A missing text is shown as its number, such as "(1117)", so the message is never blank.
        if (text.empty()) text = L"(" + std::to_wstring(textId) + L")";
        if (!extra.empty()) text += L"\n" + extra;
        if (m_services.message) m_services.message(text, false);
    }
    bool PromptName(int32_t captionId, std::wstring& name) override {
        return m_services.promptName && m_services.promptName(ServiceText(m_services, captionId), name);
    }
    bool BrowseForFolder(std::wstring& folder) override {
        return m_services.browseFolder && m_services.browseFolder(folder);
    }
    bool ConfirmDelete() override {
        // Without a message service the answer is no, and the deletion is not confirmed.
        return m_services.message && m_services.message(ServiceText(m_services, 1140), true);
    }
    void EndDialog(int result) override { End(result); }
    void EnableControls(bool enabled) override {
        if (!OnUiThread()) {
            ::PostMessageW(GetHandle(), WM_APP_FILE_MENU_WORK, enabled ? 1 : 0, 0);
            return;
        }
        // Cancel is not in the list, so a running transfer can still be stopped from the dialog.
        for (int id : {IDC_FILE_MENU_TREE,
                       IDC_FILE_MENU_LIST,
                       IDC_FILE_MENU_TRANSFER,
                       IDC_FILE_MENU_DELETE,
                       IDC_FILE_MENU_NEW_FOLDER,
                       IDC_FILE_MENU_SELECT})
            EnableItem(id, enabled);
        // Controls are enabled again after work that may have changed the folder, so its rows are
        // read anew before the user can choose one.
        if (enabled) RefreshShownFolder();
    }
    // The tree is filled again after the notification or call that changed it has returned (its
    // items must not go while the tree control is still inside a selection change).
    void TreeChanged() override {
        // Before the window exists there is nothing to refill; OnInitDialog fills the tree itself.
        if (GetHandle() != nullptr) ::PostMessageW(GetHandle(), WM_APP_FILE_MENU_WORK, 3, 0);
    }

protected:
    bool OnInitDialog() override {
        // Shown while BuildTree runs, then replaced by an error text or cleared.
        SetItemText(IDC_FILE_MENU_STATUS, L"...");
        if (!m_form->BuildTree()) {
            SetItemText(IDC_FILE_MENU_STATUS, ServiceText(m_services, 1117));
        } else {
            SetItemText(IDC_FILE_MENU_STATUS, L"");
        }
        // Also done after a failed BuildTree; FillTree copes with a missing root and then leaves
        // the tree empty.
        FillTree();
        if (stFileNode* root = m_form->GetRoot()) {
            m_form->SelectTreeNode(root);
            FillList();
        }
        return true;
    }
    bool OnCommand(int id, int code) override {
        switch (id) {
            case IDC_FILE_MENU_LIST:
                if (code == LBN_SELCHANGE) TakeRowSelection();
                if (code == LBN_DBLCLK) {
                    // A double click is a selection followed by OK. Here, as before every action
                    // below, the marked rows are handed to the form first, so that it works on
                    // what is selected now.
                    TakeRowSelection();
                    m_form->OnOkClicked();
                }
                return true;
            case IDC_FILE_MENU_TRANSFER:
                TakeRowSelection();
                m_form->OnTransfer();
                return true;
            case IDC_FILE_MENU_DELETE:
                TakeRowSelection();
                m_form->OnDelete();
                return true;
            case IDC_FILE_MENU_NEW_FOLDER:
                m_form->OnMakeFolder();
                // The refill is only posted, so asking for it once more does no harm when the form
                // has already reported the change.
                TreeChanged();
                return true;
            case IDC_FILE_MENU_SELECT:
            case IDOK:
                TakeRowSelection();
                m_form->OnOkClicked();
                return true;
            case IDCANCEL:
                // While a worker runs, Cancel stops the job and leaves the dialog open. Only a
                // press with no work going on closes it.
                if (m_form->IsWorking()) {
                    m_form->OnCancelJob();
                    return true;
                }
                m_form->OnCloseClicked();
                return true;
            default:
                return false;
        }
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // FillTree deletes and selects items itself, which also raises this notification.
            // m_filling keeps those from being taken for a choice of the user.
            if (header && header->idFrom == IDC_FILE_MENU_TREE && header->code == TVN_SELCHANGEDW &&
                !m_filling) {
                const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
                // Lists the folder when it was not; the "<ROOT>" item empties the list.
                m_form->OnTreeSelChanged(reinterpret_cast<intptr_t>(change->itemNew.hItem));
                FillList();
                result = 0;
                return true;
            }
            return false;
        }
        if (message != WM_APP_FILE_MENU_WORK) return false;
        result = 0;
        // The message number is shared, and wParam tells the requests apart: 3 refills the tree, 2
        // carries a text in lParam, 1 enables the controls and 0 disables them.
        if (wParam == 3) {
            FillTree();
        } else if (wParam == 2) {
            std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
            // Cut at the first line break only, so the extra text may have several lines:
            // "1117\nA\nB" gives the id 1117 and "A\nB".
            const size_t cut = text->find(L'\n');
            ShowMessage(std::stoi(text->substr(0, cut)), text->substr(cut + 1));
        } else {
            EnableControls(wParam == 1);
        }
        return true;
    }

private:
    bool OnUiThread() const { return std::this_thread::get_id() == m_uiThread; }

    // A folder or drive as the last child of its parent item ("<ROOT>" for the root).
    void InsertFolderItem(stFileNode& node, HTREEITEM parent) {
        if (node.kind == 1) return;  // files are the list's
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // A local, writable string, because pszText is not const. It has to live until the insert
        // message returns, by which time the control has copied the text.
        std::wstring name = node.parent == nullptr ? L"<ROOT>" : CDlgFileMenu::FolderItemText(node);
        insert.item.pszText = name.data();
        // The item points at the node without owning it. The tree must be filled again whenever
        // nodes were replaced.
        insert.item.lParam = reinterpret_cast<LPARAM>(&node);
        const auto item = reinterpret_cast<HTREEITEM>(
            SendItem(IDC_FILE_MENU_TREE, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        // Kept in the node so that a selection change, which reports only the item handle, can be
        // traced back to it, and so that FillTree can select the node again.
        node.treeItem = reinterpret_cast<intptr_t>(item);
        // The children go in before the expand below, since an item without children cannot be
        // expanded.
        for (auto& child : node.children)
            if (child) InsertFolderItem(*child, item);
        SendItem(IDC_FILE_MENU_TREE, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
    void FillTree() {
        m_filling = true;
        SendItem(IDC_FILE_MENU_TREE, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        if (stFileNode* root = m_form->GetRoot()) InsertFolderItem(*root, TVI_ROOT);
        // The old handles ended with the deleted items. The selected node's handle was renewed by
        // the insertion just above, so the selection survives the refill.
        if (stFileNode* selected = m_form->GetSelectedNode(0); selected && selected->treeItem)
            SendItem(IDC_FILE_MENU_TREE, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(selected->treeItem));
        m_filling = false;
    }
    void FillList() {
        SendItem(IDC_FILE_MENU_LIST, LB_RESETCONTENT, 0, 0);
        // Row i of the list box belongs to m_rowIds[i], so both are filled together and in the
        // same order.
        m_rowIds = m_form->GetRows();
        // Name, size and time in the list's tab columns (" --- NO ITEM --- " for an empty folder).
        for (const stFileRow& row : m_form->GetRowTexts()) {
            std::wstring text = row.name;
            // A row with neither size nor time stays a bare name without tabs.
            if (!row.size.empty() || !row.modified.empty()) text += L"\t" + row.size + L"\t" + row.modified;
            SendItem(IDC_FILE_MENU_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        if (m_form->GetRowTexts().empty())
            SendItem(IDC_FILE_MENU_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L" --- NO ITEM --- "));
    }
    void TakeRowSelection() {
        std::vector<int32_t> ids;
        // Counts over the ids and not over the list box rows, so the " --- NO ITEM --- " line,
        // which has no id, can never be handed to the form.
        for (size_t i = 0; i < m_rowIds.size(); ++i)
            if (SendItem(IDC_FILE_MENU_LIST, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                ids.push_back(m_rowIds[i]);
        m_form->SelectRows(ids);
    }
    // After a worker: the shown folder is listed again when its listing went stale.
    void RefreshShownFolder() {
        // Without a selected node, nothing is listed again.
        if (stFileNode* node = m_form->GetSelectedNode(0)) {
            m_form->ShowFolder(node, 0);
            TreeChanged();
            FillList();
        }
    }

    const DataFileDialogServices& m_services;
    std::thread::id m_uiThread;
    std::unique_ptr<CDlgFileMenu> m_form;
    std::vector<int32_t> m_rowIds;
    // True only inside FillTree, and used on the UI thread alone.
    bool m_filling = false;
};

}  // namespace

INT_PTR RunConvertDialog(HWND owner, const DataFileDialogServices& services, int mode,
                         const std::wstring& folder, int sourceSamplingIndex,
                         const std::vector<std::wstring>& files, const ConvertDialogUnits* units,
                         const ConvertDialogOptions& options) {
    // The window is local: when the modal loop returns, its destructor waits for any job still
    // running.
    CConvertDialogWindow window(services, mode, folder, sourceSamplingIndex, files, units, options);
    return window.RunModal(owner);
}

INT_PTR RunCsvConfigDialog(HWND owner, const DataFileDialogServices& services, AppSettingsRecord* record) {
    CCsvConfigWindow window(services, record);
    return window.RunModal(owner);
}

INT_PTR RunFileMenuDialog(HWND owner, const DataFileDialogServices& services, CSlaveCommand* unit,
                          int variant, std::wstring& result, int folderOnly, int fileKind,
                          IFileMenuFastTransfer* fast) {
    // The template contains a tree control, whose window class must be registered before the
    // dialog is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    CFileMenuWindow window(services, unit, variant, result);
    // The transfer and the form's options are set before RunModal, because OnInitDialog already
    // uses the form to build the tree.
    window.SetFastTransfer(fast);
    window.SetSaveForm(folderOnly, fileKind);
    return window.RunModal(owner);
}

}  // namespace kx
