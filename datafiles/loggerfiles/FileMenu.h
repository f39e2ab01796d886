// The logger drive browser: a tree of the drives and folders of the logger selected in the
// active tab window and a list of the selected folder's files, asked from the logger through
// its command layer, with the browser's file operations (copy to the PC, delete, new folder,
// condition files saved and loaded) and its four variants. The logic runs without windows: the
// dialog's window shows the tree and rows this object keeps and passes clicks and selections
// in; what it asks of the user goes through kx::IFileMenuUi.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/FileWorkerServices.h"
#include "platform/WorkerThread.h"

class CSlaveCommand;

// One row of the list: the entry id and the visible columns (name, size, modified time).
struct stFileRow {
    int32_t id = 0;  // 0 for the row " --- NO ITEM --- "
    std::wstring name, size, modified;
};

// One entry of the tree (folders and files alike).
struct stFileNode {
    stFileNode* parent = nullptr;
    std::vector<std::unique_ptr<stFileNode>> children;
    intptr_t treeItem = 0;  // the tree item of a folder
    int32_t id = 0;         // the entry counter when it was accepted; 0 for an empty slot
    std::wstring fullPath;
    std::wstring name;
    int64_t size = 0;
    int64_t modified = 0;  // FILETIME
    int32_t kind = 0;      // 1 file, 2 folder with date, 3 drive or folder without date, 0 empty
    int32_t listed = 0;    // the children come from a full listing
};

namespace kx {

// What the browser asks of the user and of its window (UI thread; the workers' reports come
// through IFileBrowser, which the browser also is).
class IFileMenuUi {
public:
    virtual ~IFileMenuUi() = default;
    virtual void ShowMessage(int32_t textId, const std::wstring& extra) = 0;
    // The one-line entry (caption text id); false when cancelled.
    virtual bool PromptName(int32_t captionId, std::wstring& name) = 0;
    virtual bool BrowseForFolder(std::wstring& folder) = 0;
    virtual bool ConfirmDelete() = 0;
    // Ends the dialog with IDOK (1) or IDCANCEL (2).
    virtual void EndDialog(int result) = 0;
    virtual void EnableControls(bool enabled) = 0;
    virtual void TreeChanged() = 0;
};

// One logger file handed to the unit's high-speed transfer: its path and size (64-bit: files of
// 4 GiB and more keep their size).
struct stFastTransferFile {
    std::wstring path;
    int64_t size = 0;
};

// The unit's high-speed transfer as the browser hands files to it (the connection window's; the
// program installs it on the browser of such a unit).
class IFileMenuFastTransfer {
public:
    virtual ~IFileMenuFastTransfer() = default;
    // Whether the unit transfers at high speed (a KelmarPlus from main version 1.70 on).
    virtual bool IsFastTransSupported() = 0;
    // Queues the files for the PC folder and starts; false when the unit has no transfer object.
    virtual bool StartFastTransfer(const std::vector<stFastTransferFile>& files,
                                   const std::wstring& folder) = 0;
};

// The PC folder of the last transfer (empty at start, never saved; the UI thread's).
std::wstring& LastTransferFolder();

// Entries of a listing: 0 for an empty text or "NONE", else one more than its commas.
int CountListEntries(const std::wstring& text);
// Whether a name typed by the user may go into a logger command as a file or folder name.
bool IsSafeLoggerName(const std::wstring& name);

}  // namespace kx

class CDlgFileMenu : public IFileBrowser {
public:
    // mode 1 save, 2 load; result: the caller's text for the chosen path.
    CDlgFileMenu(CSlaveCommand* unit, kx::IFileMenuUi* ui, std::wstring* result, int mode);
    ~CDlgFileMenu() override;

    // ---- state the caller sets before the dialog runs ----
    void SetListFilter(const std::wstring& filter) { m_filter = filter; }
    void SetRootText(const std::wstring& root) { m_rootText = root; }
    void SetFolderOnly(int32_t flag) { m_folderOnly = flag; }
    void SetFileKind(int32_t kind) { m_fileKind = kind; }
    void SetAllDrives(int32_t flag) { m_allDrives = flag; }
    // The unit's high-speed transfer (none: copies always go through the command layer's worker).
    void SetFastTransfer(kx::IFileMenuFastTransfer* fast) { m_fast = fast; }
    // The internal-memory block list of the unit's settings (the fixed listing of "RAM\").
    void SetRamBlocks(int32_t model, std::vector<int32_t> blocks);

    // ---- the tree ----
    bool BuildTree();
    stFileNode* ListFolder(stFileNode* entry, const std::wstring& path, int recursive);
    stFileNode* ListFolderShallow(stFileNode* entry, const std::wstring& path);
    // The selected folder: listed in full when it was not, its files as the list's rows.
    void ShowFolder(stFileNode* entry, int recursive);
    bool ParseListEntry(const std::wstring& parentPath, std::wstring text, stFileNode& child);
    stFileNode* GetRoot() const { return m_root.get(); }
    stFileNode* FindNodeById(int32_t id) const;
    // The entry of a tree item (depth-first, children before the entry); null when none.
    stFileNode* FindNodeByItem(intptr_t item) const;
    // The tree item text of a folder or drive: its name without backslashes in angle brackets.
    static std::wstring FolderItemText(const stFileNode& node);
    // The tree's selection changed to an item / an item was expanded: its folder in the list (an
    // item without an entry, the "<ROOT>", empties the list).
    void OnTreeSelChanged(intptr_t item);
    void OnTreeItemExpanded(intptr_t item);
    stFileNode* FindNodeByPath(const std::wstring& fullPath) const;
    // The list's rows: entry ids of the shown folder's files (empty: " --- NO ITEM --- ").
    const std::vector<int32_t>& GetRows() const { return m_rows; }
    // The rows with their columns, the " --- NO ITEM --- " row when the folder has no file.
    const std::vector<stFileRow>& GetRowTexts() const { return m_rowTexts; }

    // ---- selection, as the window reports it ----
    void SelectTreeNode(stFileNode* node);
    void SelectRows(const std::vector<int32_t>& ids);
    stFileNode* GetSelectedNode(int how) const;
    std::vector<stFileNode*> GetSelectedFileNodes() const;

    // ---- buttons ----
    void OnTransfer();
    void OnDelete();
    void OnMakeFolder();
    void OnFileName();
    void OnSelectFile();
    void OnSaveSettings();
    void OnLoadSettings();
    void OnCancelJob();
    void OnCloseClicked();
    void OnOkClicked() { ConfirmSelection(); }
    virtual void ConfirmSelection();

    const std::wstring& GetFileName() const { return m_fileName; }
    bool IsWorking() const { return m_worker.IsRunning(); }
    // Waits for a running worker (the dialog does before it goes away).
    void WaitForWorker() { m_worker.Join(); }

    // ---- IFileBrowser (the command layer's workers) ----
    void BeginWork() override;
    void EndWork() override;
    IProgressBar* ProgressBar() override { return nullptr; }
    IRateLabel* StatusText() override { return nullptr; }
    void ShowMessage(int textId, const std::wstring& extra) override;
    bool ConfirmDelete() override;
    void MarkNotExpanded(const stFileListEntry* node) override;
    void SelectNextAndRefresh(const stFileListEntry* node) override;
    void AddRecentFile(const std::wstring& path) override { lastCopied = path; }
    void NotifySettingsLoaded() override {}

    std::wstring lastCopied;  // the last PC file a transfer wrote

protected:
    void FreeTree();
    bool GetListing(const std::wstring& path, std::wstring& listing);
    // The internal memory's listing the program makes for the models that keep blocks there (in
    // load mode): fixed receives the text put in front of the logger's reply; false when the
    // logger is not asked at all (the drive's own listing).
    bool GetFixedListing(std::wstring& fixed) const;
    // "InternalRAM_n" for each memory block present, without date, time or size.
    std::wstring MakeRamBlockListing() const;
    // The list's rows of the entry's files.
    void ShowFileRows(const stFileNode& entry);
    void AddFileRows(const stFileNode& entry);
    void AddFileRow(const stFileNode& node);
    void AddRamBlockRow(const stFileNode& node);
    void StartWorker(int (*body)(CSlaveCommand*));
    // The command layer's copy of the entries' files into the PC folder, on its worker.
    void StartFileTransfer(const std::vector<stFileNode*>& nodes, const std::wstring& folder);

    CSlaveCommand* m_unit;
    kx::IFileMenuUi* m_ui;
    kx::IFileMenuFastTransfer* m_fast = nullptr;
    std::wstring* m_result;
    int m_mode;
    std::wstring m_fileName;
    std::unique_ptr<stFileNode> m_root;
    std::wstring m_filter = L"OFF";
    std::wstring m_rootText = L"ROOT\\";
    int32_t m_folderOnly = 2;
    int32_t m_fileKind = 1;
    int32_t m_allDrives = 1;
    bool m_nameEntered = false;
    int32_t m_counter = 0;
    int32_t m_model = 0;
    std::vector<int32_t> m_ramBlocks;
    stFileNode* m_treeSelection = nullptr;
    std::vector<int32_t> m_rows;
    std::vector<stFileRow> m_rowTexts;
    std::vector<int32_t> m_selectedRows;
    // The delete worker's copy of the entry it deletes (the command layer's form).
    std::unique_ptr<stFileListEntry> m_deleteEntry;
    kx::CWorkerThread m_worker;
};

class CDlgFileMenuSave : public CDlgFileMenu {
public:
    CDlgFileMenuSave(CSlaveCommand* unit, kx::IFileMenuUi* ui, std::wstring* result)
        : CDlgFileMenu(unit, ui, result, 1) {}
    void ConfirmSelection() override;
};

class CDlgFileMenuLoad : public CDlgFileMenu {
public:
    CDlgFileMenuLoad(CSlaveCommand* unit, kx::IFileMenuUi* ui, std::wstring* result)
        : CDlgFileMenu(unit, ui, result, 2) {}
    void ConfirmSelection() override;
};

class CDlgFileMenuTedsLoad : public CDlgFileMenu {
public:
    CDlgFileMenuTedsLoad(CSlaveCommand* unit, kx::IFileMenuUi* ui, std::wstring* result)
        : CDlgFileMenu(unit, ui, result, 2) {}
    void ConfirmSelection() override;
};

class CDlgFileMenuQzvLoad : public CDlgFileMenuTedsLoad {
public:
    using CDlgFileMenuTedsLoad::CDlgFileMenuTedsLoad;
};
