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

    int32_t GetFormat() const;
    int32_t GetDecimationCode() const;
    int32_t GetArea() const;
    int32_t GetStatistic() const;
    std::wstring GetTargetPath() const;
    const std::vector<std::wstring>& GetFiles() const { return m_files; }
    kx::CConvertJobs& Jobs() { return *m_jobs; }
    size_t ListLimit() const { return m_mode == 3 ? 10000 : 1000; }

private:
    void Refill();
    void FillShrink(int32_t sourceIndex);
    kx::IDialogControls& m_controls;
    kx::IConvertDialogHost* m_host;
    int32_t m_mode;
    std::vector<std::wstring> m_files;
    std::vector<int32_t> m_shrinkCodes;
    std::unique_ptr<kx::CConvertJobs> m_jobs;
    bool m_auto = false;
    int64_t m_cursorA = -1, m_cursorB = -1;
};
