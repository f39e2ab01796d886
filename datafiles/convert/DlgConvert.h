// The conversion dialog's logic without its window: the list of source files, the target folder
// and name, the Format, Area, Shrink and Calc choices, and Execute handing the jobs to
// CConvertJobs (batch, combination and file conversions; the view's modes go through the host).
// The controls are reached through kx::IDialogControls by the template's ids; the list view,
// the file dialogs and the messages through kx::IConvertDialogHost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/convert/ConvertJobs.h"
#include "platform/DialogControls.h"

namespace kx {

enum ConvertDialogControl : int {
    kIdConvAdd = 1636,
    kIdConvAllAdd = 1639,
    kIdConvDelete = 1635,
    kIdConvDeleteAll = 1633,
    kIdConvDirectory = 1022,
    kIdConvFolder = 1637,
    kIdConvFileName = 2105,
    kIdConvFormat = 1358,
    kIdConvArea = 1362,
    kIdConvShrink = 1333,
    kIdConvCalc = 1341,
    kIdConvCalcLabel = 1671,
    kIdConvShrinkLabel = 1667,
    kIdConvStatus = 1882,
    kIdConvExecute = 1027,
    kIdConvCancelRun = 1277,
    kIdConvClose = 2,
};

class IConvertDialogHost : public IConvertJobHost {
public:
    // The multi-select file dialog; false when cancelled.
    virtual bool BrowseFiles(std::vector<std::wstring>& paths) = 0;
    virtual bool BrowseForFolder(std::wstring& folder) = 0;
    // The files of a folder (names only, folders left out).
    virtual std::vector<std::wstring> ListFolderFiles(const std::wstring& folder) = 0;
    // The list view's rows (file-name parts).
    virtual void SetListRows(const std::vector<std::wstring>& names) = 0;
    virtual std::wstring Text(int32_t textId) = 0;
    // The whole dialog enabled or not (while a unit's file information is awaited).
    virtual void EnableDialog(bool /*enabled*/) {}
    // The save dialog for the target file (the Format's extension and filter); false when cancelled.
    virtual bool BrowseTargetFile(std::wstring& /*path*/, const std::wstring& /*extension*/,
                                  const std::wstring& /*filter*/) {
        return false;
    }
    // The files go to the view: job -1 the results it offers to open, 0 the listed files it shows
    // together (UI thread).
    virtual void HandOverToView(const std::vector<std::wstring>& /*files*/, int /*job*/) {}
    // Ends the dialog after ms (a hand-over and a finished automatic run close it).
    virtual void CloseAfter(int /*ms*/) {}
    // Tabs the view can still open (the hub's tab limit less the open ones).
    virtual int FreeTabPlaces() { return 1000; }
    // Whether the file is open as a file unit in a tab.
    virtual bool IsFileShown(const std::wstring& /*path*/) { return false; }
};

// The Shrink choices of a source sampling index: text and DecimationCode (empty without a
// valid index).
struct stShrinkChoice {
    std::wstring text;
    int32_t code;
};
std::vector<stShrinkChoice> MakeShrinkChoices(int32_t sourceIndex);

}  // namespace kx

class CDlgConvert {
public:
    // mode 1, 3, 4, 5 or 6 (see the table of openers).
    CDlgConvert(kx::IDialogControls& controls, kx::IConvertDialogHost* host, int32_t mode);
    ~CDlgConvert();

    void OnInitDialog(const std::wstring& defaultFolder, int32_t sourceSamplingIndex);
    // The files the dialog starts with (mode 1: the unit's own file), up to the list's limit.
    void SetFiles(const std::vector<std::wstring>& files);
    // Mode 1: one job per unit (row = index), "Wait" for a unit whose file information is awaited
    // (the dialog stays disabled until every answer is in), "Ready" otherwise; the target's file
    // name. Returns the target path.
    std::wstring PrepareUnitJobs(const std::vector<kx::stConvertUnit>& units, const std::wstring& targetName);
    // The file information of the unit of row arrived (ok: its settings and records' source) or
    // failed ("Err"). With every answer in, Execute is offered (and run at once in the automatic
    // mode).
    void OnUnitJobReady(int row, bool ok, std::shared_ptr<CSettingParam> settings = nullptr,
                        std::shared_ptr<kx::IDeviceRecordSource> device = nullptr);
    // Opened for the automatic conversion after a recording: the first Shrink entry, the whole
    // file, no statistic, and Execute as soon as the units are ready.
    void SetAutoMode(bool on) { m_auto = on; }
    // The record positions of the selected tab's cursors A and B (the Area choice BETWEEN).
    void SetCursorArea(int64_t a, int64_t b) {
        m_cursorA = a;
        m_cursorB = b;
    }
    void OnAdd();
    void OnAllAdd();
    void OnDelete(const std::vector<int>& selectedRows);
    void OnDeleteAll();
    void OnFormatChanged();
    void OnShrinkChanged();
    void OnExecute();
    void OnCancelRun();
    // Directory: the target's file (folder in mode 3) chosen in the file dialog.
    void OnDirectory();
    // The last running job of an Execute ended (UI thread): the controls back, the batch's closing
    // message, the results handed to the view (not with the no-hand-over option).
    void OnRunEnded(int32_t mode, int32_t state);
    // The view's and workers' reports (WM_APP+0x3E): lParam -1 or 1 close after 1000 ms, 0 the job
    // of row wParam finished.
    void OnConvertState(intptr_t wParam, intptr_t lParam);
    // Column 1 of a job's row: its result.
    void OnJobFinished(int row, bool ok);
    // The result (empty: the target path) to the view, which offers to open it; closes after 1000 ms.
    void HandOverToView(const std::wstring& path);
    // Format 1 passes only when no listed source holds environment-sensor units (message 1674; the
    // automatic conversion switches to CSV instead).
    bool CheckBinaryTarget(int32_t format);
    // Jobs in the state (-1 all), and whether any (all false) or every one (all true) is in it.
    int CountJobs(int32_t state) const;
    bool AnyJobInState(int32_t state, bool all) const;
    // Editing controls with the flag; Execute too unless in the automatic mode.
    void SetControlsEnabled(bool enabled);
    void SetListText(int row, int column, const std::wstring& text);
    // The sampling index the Shrink choices start from (mode 5: the smallest of the listed files).
    int32_t GetSourceSamplingIndex() const { return m_sourceIndex; }
    // The opener's no-hand-over option: a finished conversion stays where it is.
    void SetNoHandOver(bool on) { m_noHandOver = on; }

    int32_t GetFormat() const;
    int32_t GetDecimationCode() const;
    int32_t GetArea() const;
    int32_t GetStatistic() const;
    std::wstring GetTargetPath() const;
    const std::vector<std::wstring>& GetFiles() const { return m_files; }
    kx::CConvertJobs& Jobs() { return *m_jobs; }
    // Files the list takes: 10000 in a batch, 10 to bind (the view shows no more together), else 1000.
    size_t ListLimit() const { return m_mode == 3 ? 10000 : (m_mode == 5 ? 10 : 1000); }

private:
    void Refill();
    void FillShrink(int32_t sourceIndex);
    // Mode 5: the listed files to the view, to be shown together; the Shrink choices of the fastest
    // of them.
    void BindFiles();
    void RefillShrinkForFiles();
    kx::IDialogControls& m_controls;
    kx::IConvertDialogHost* m_host;
    int32_t m_mode;
    std::vector<std::wstring> m_files;
    std::vector<int32_t> m_shrinkCodes;
    std::unique_ptr<kx::CConvertJobs> m_jobs;
    bool m_auto = false;
    bool m_noHandOver = false;
    int32_t m_sourceIndex = 0;
    int64_t m_cursorA = -1, m_cursorB = -1;
};
