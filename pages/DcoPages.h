#pragma once
// The analog-output pages: the module page of an output unit (one row per output channel with its
// kind button, file channel, range, filter and unit, and an "All" row), the channel page that
// edits what one channel (or all) plays, and the file page of the unit's file playback. Each page
// keeps its fields as binder rows; a control's command goes to the row that names it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/OutputRecords.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

namespace dcopage {
struct DcoValueForm;
}

const PageTemplate& DcoAmpPageTemplate();
const PageTemplate& DcoChPageTemplate();
const PageTemplate& DcoFilePageTemplate();

// Channel counts by unit type code (UnitTypeTable order); 0 for a code outside it.
int UnitTypeChannelCount(int unitType);

class CDlgDcoAmpMenu;

// ---------------------------------------------------------------- module page

// The module page's rows: per output channel its label, kind button, file channel, range, filter
// and unit (the channel is the rows' group), then the All rows (group -1).
class CDcoAmpRowList {
public:
    CDcoAmpRowList(CDlgDcoAmpMenu& page, int unit) : m_pPage(&page), m_nUnit(unit) {}
    void Build();
    // The command of a row's control; false when no row takes it.
    bool Command(int controlId) const { return m_rows.Command(controlId) >= 0; }
    void RefreshAll() const;
    void RefreshChannel(int channel) const { m_rows.RefreshGroup(channel); }
    // The rule read live from the selected logger's connection window: free run or demonstration
    // play and a state word outside 7..10; unlike the page base's rule it also enables.
    bool ApplyLiveEnableRule(int controlId, bool extraEnable = true);
    int ToFlatOutputChannel(int channel) const;
    // The module window's output button: the output stops and must be loaded again.
    void NotifyChange();

    CDlgDcoAmpMenu* m_pPage;
    int m_nUnit;
    int m_nRowCount = 0;

private:
    const stOutputCh* Output(int channel) const;
    // The row's control shown when its channel is on the page, enabled by the live rule.
    void ShowRuled(int channel, int controlId, bool extraEnable);
    void AddChannelRows(int channel);
    void AddAllRows();
    ComboRow RangeRow(int channel);
    ComboRow FilterRow(int channel);
    int ApplyRange(int channel, int code);
    int ApplyFilter(int channel, int code);
    int ApplyKind(int channel);
    int ApplyKindAll();
    // The model's output choices (none for a model without output units).
    CodeList RangeCodes() const;
    CodeList AllRangeCodes() const;
    CodeList FilterCodes() const;
    CPageRows m_rows;
};

class CDlgDcoAmpMenu : public CDlgCommonMenu {
public:
    CDlgDcoAmpMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgDcoAmpMenu() override;
    const PageTemplate* Template() const override { return &DcoAmpPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void HideAllRows();
    // Opens the channel page of channel (mode 0) or of all channels (mode 1); its end result.
    int RunChannelPage(int mode, int channel);

    int m_nUnit;
    std::unique_ptr<CDcoAmpRowList> m_pRows;
    CComboItems m_items;
    // The module window that owns the page (its enable message), and the runner of the channel page.
    CDlgCommonMenu* m_pParent = nullptr;
    IPageRunner* m_pRunner = nullptr;
};

// ---------------------------------------------------------------- channel page

// What one output channel (or all of them) plays: its kind, file channel and the values the kind
// takes (amplitude, offset, frequency, phase or pulse width, duty), read into m_output and written
// at OK.
class CDlgDcoChMenu : public CDlgCommonMenu {
public:
    CDlgDcoChMenu(IPageHost* view, int mode, int unit, int channel, stOutputCh* cached,
                  IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &DcoChPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }
    void OnOutputKindChange();
    void OnOK() override;
    int WriteOutputChannel();

    // Full scale of the working range in volts (0 for a code not in the range table).
    double FullScale() const;
    // A value in the working range's format: four decimals below range 13, else three.
    std::wstring Format(double value) const;

    stOutputCh m_output;
    int m_nMode;
    int m_nUnit;
    int m_nChannel;
    stOutputCh* m_pCached;
    CComboItems m_items;
    // The file-channel choices (unit, channel, order index) by item.
    struct Candidate {
        int unit, channel, order;
    };
    std::vector<Candidate> m_candidates;

private:
    void DisplayUnit();
    void DisplayChannel();
    void FillKinds();
    void ShowKind();
    int ReadKind();
    void FillFileChannels();
    void ShowFileChannel();
    int ReadFileChannel();
    // The value rows by their entry in the page's value table.
    const dcopage::DcoValueForm& FormOf(int row) const;
    std::wstring LimitsText(const dcopage::DcoValueForm& form) const;
    void ShowValue(int row);
    void DisplayValue(int row);
    int ReadValue(int row);
    CPageRows m_rows;
};

// ---------------------------------------------------------------- file page

// The unit's file playback: the file's source (PC or logger) and path, the output sampling, the
// points, the file's channel count, and the synchronised, repeat, stop alarm and stop level choices.
class CDlgDcoFileMenu : public CDlgCommonMenu {
public:
    CDlgDcoFileMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &DcoFilePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void DisplayAll() { m_rows.DisplayAll(); }
    // Writing controls: the output does not run and the page's enable rule passes.
    bool WritesAllowed() const;
    stOutput* Output() const;
    // Asks, then writes the chosen file's analog columns to the unit's first channels (and the
    // rest off).
    void AssignFileChannels();

    int m_nUnit;
    CComboItems m_items;
    CDlgCommonMenu* m_pParent = nullptr;
    // The file choices: a PC file (1 chosen, 0 cancelled, the path in and out) and a file on the
    // logger (1 chosen); none: the view's open dialog and the logger's drive browser.
    std::function<int(std::wstring&)> m_choosePcFile;
    std::function<int(std::wstring&)> m_chooseLoggerFile;
    // The assignment question (OK 1, Cancel 2); none: the page's message box.
    std::function<int(const std::wstring&)> m_askAssign;

private:
    void ShowSource();
    void DisplaySource();
    int ReadSource();
    void DisplayPath();
    int ReadPath();
    int ChoosePcFile();
    int ChooseLoggerFile();
    void SendSource();
    void ShowSampling();
    void DisplaySampling();
    void ShowPoints();
    void DisplayPoints();
    int ReadPoints();
    void DisplayMaxChannels();
    void NotifyChange();
    // A choice's write through the unit's command layer; 0 without one.
    std::function<int(int)> Put(int (CSlaveCommand::*write)(int));
    ComboRow m_samplingRow;
    CPageRows m_rows;
};

// Opens the file page of the module window's output unit modally; its end result.
int RunDcoFilePage(CDlgCommonMenu& moduleWindow, int unit, IPageRunner* runner);

}  // namespace kx
