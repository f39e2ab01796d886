#pragma once
// The analog-output pages: the module page of an output unit (one row per output channel with its
// kind button, file channel, range, filter and unit, and an "All" row), the channel page that
// edits what one channel (or all) plays, and the file page of the unit's file playback. Each page
// keeps one small row object per column or field, looked up by key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/OutputRecords.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& DcoAmpPageTemplate();
const PageTemplate& DcoChPageTemplate();
const PageTemplate& DcoFilePageTemplate();

// Channel counts by unit type code (UnitTypeTable order); 0 for a code outside it.
int UnitTypeChannelCount(int unitType);

class CDlgDcoAmpMenu;
class CDcoAmpRowList;

// ---------------------------------------------------------------- module page rows

class IDcoAmpRow {
public:
    virtual ~IDcoAmpRow() = default;
    virtual void Place() = 0;
    virtual void Show() = 0;
    virtual void Fill() = 0;
    virtual int Apply() = 0;
};

class CDcoAmpAbstruct : public IDcoAmpRow {
public:
    CDcoAmpAbstruct(CDcoAmpRowList& list, int unit, int channel)
        : m_nUnit(unit), m_nChannel(channel), m_pList(&list) {}
    // The template places every row's controls already.
    void Place() override {}
    void Show() override {}
    void Fill() override {}
    int Apply() override { return 1; }
    int m_nUnit;
    int m_nChannel;

protected:
    // The row's control of its column (or the All control), and whether it is shown.
    void ShowRuled(int controlId, bool extraEnable);
    const stOutputCh* Output() const;
    CDlgDcoAmpMenu& Page() const;
    CDcoAmpRowList* m_pList;
};

class CDcoAmpCh : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
};
class CDcoAmpInput : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
    int Apply() override;
};
class CDcoAmpInputAll : public CDcoAmpInput {
public:
    using CDcoAmpInput::CDcoAmpInput;
    void Show() override;
    void Fill() override;
    int Apply() override;
};
class CDcoAmpFileCh : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
};
class CDcoAmpRange : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
    int Apply() override;
    virtual void FillChoices(int inputType, int code);
    virtual int ApplyCode(int code);
};
class CDcoAmpRangeAll : public CDcoAmpRange {
public:
    using CDcoAmpRange::CDcoAmpRange;
    void Show() override;
    void Fill() override;
    int Apply() override;
    void FillAllChoices();
};
class CDcoAmpFilter : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
    int Apply() override;
    virtual void FillChoices();
    virtual int ApplyCode(int code);
};
class CDcoAmpFilterAll : public CDcoAmpFilter {
public:
    using CDcoAmpFilter::CDcoAmpFilter;
    void Show() override;
    void Fill() override;
    int Apply() override;
    void FillChoices() override;
};
class CDcoAmpUnit : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
    void Show() override;
    void Fill() override;
};
class CDcoAmpMessage : public CDcoAmpAbstruct {
public:
    using CDcoAmpAbstruct::CDcoAmpAbstruct;
};

// The rows' kinds (the order a channel's rows are made in, then the All rows).
enum DcoAmpRowKind {
    kDcoRowChannel = 1,
    kDcoRowKind = 4,
    kDcoRowKindAll = 5,
    kDcoRowFileChannel = 6,
    kDcoRowRange = 7,
    kDcoRowRangeAll = 8,
    kDcoRowFilter = 9,
    kDcoRowFilterAll = 10,
    kDcoRowUnit = 11,
    kDcoRowMessage = 12,
};

class CDcoAmpRowList {
public:
    struct Entry {
        int kind;
        int channel;
        IDcoAmpRow* row;
    };
    CDcoAmpRowList(CDlgDcoAmpMenu& page, int unit) : m_pPage(&page), m_nUnit(unit) {}
    void Build();
    // The entries as they are now (the rows shared), so a refresh in a handler cannot disturb it.
    std::vector<Entry> Snapshot() const;
    IDcoAmpRow* Find(int kind, int channel) const;
    void RefreshChannel(int channel);
    // The rule read live from the selected logger's connection window: free run or demonstration
    // play and a state word outside 7..10; unlike the page base's rule it also enables.
    bool ApplyLiveEnableRule(int controlId, bool extraEnable = true);
    int ToFlatOutputChannel(int channel) const;
    // WM_APP+0x05 (1261, 0) to the module window: the output stops and must be loaded again.
    void NotifyChange();

    CDlgDcoAmpMenu* m_pPage;
    int m_nUnit;
    int m_nRowCount = 0;

private:
    struct Owned {
        int kind;
        int channel;
        std::unique_ptr<IDcoAmpRow> row;
    };
    std::vector<Owned> m_rows;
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

class CDlgDcoChMenu;

class IDcoCh {
public:
    virtual ~IDcoCh() = default;
    virtual void Fill() = 0;
    virtual void Show() = 0;
    virtual void Display() = 0;
    virtual int Read() = 0;
};

class CDcoCh : public IDcoCh {
public:
    explicit CDcoCh(CDlgDcoChMenu& page) : m_page(page) {}
    void Fill() override {}
    void Show() override {}
    void Display() override {}
    int Read() override { return 1; }
    static int InRange(double x, double high, double low) { return low <= x && x <= high ? 1 : 0; }
    // Full scale of the working range in volts (0 for a code not in the range table).
    double FullScale() const;
    // The value format of the working range: "%.4f" below range 13, else "%.3f".
    const wchar_t* ValueFormat() const;
    std::wstring Format(double value) const;

protected:
    CDlgDcoChMenu& m_page;
};

// The numeric edits' rows, one table entry each (amplitude, offset, frequency, phase, duty).
class CDcoChValue : public CDcoCh {
public:
    CDcoChValue(CDlgDcoChMenu& page, int key) : CDcoCh(page), m_nKey(key) {}
    void Show() override;
    void Display() override;
    int Read() override;
    int m_nKey;
};

class CDcoChAmp : public CDcoCh {
public:
    using CDcoCh::CDcoCh;
    void Display() override;
};
class CDcoChCh : public CDcoCh {
public:
    using CDcoCh::CDcoCh;
    void Display() override;
};
class CDcoChOutput : public CDcoCh {
public:
    using CDcoCh::CDcoCh;
    void Fill() override;
    void Show() override;
    void Display() override { Fill(); }
    int Read() override;
};
class CDcoChFileCh : public CDcoCh {
public:
    using CDcoCh::CDcoCh;
    void Fill() override;
    void Show() override;
    void Display() override { Fill(); }
    int Read() override;
};
class CDcoChAmptd : public CDcoChValue {
public:
    explicit CDcoChAmptd(CDlgDcoChMenu& page) : CDcoChValue(page, 4) {}
};
class CDcoChOffset : public CDcoChValue {
public:
    explicit CDcoChOffset(CDlgDcoChMenu& page) : CDcoChValue(page, 5) {}
};
class CDcoChFreq : public CDcoChValue {
public:
    explicit CDcoChFreq(CDlgDcoChMenu& page) : CDcoChValue(page, 6) {}
};
class CDcoChPhase : public CDcoChValue {
public:
    explicit CDcoChPhase(CDlgDcoChMenu& page) : CDcoChValue(page, 7) {}
};
class CDcoChDuty : public CDcoChValue {
public:
    explicit CDcoChDuty(CDlgDcoChMenu& page) : CDcoChValue(page, 8) {}
};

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
    IDcoCh* Row(int key) const;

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
    std::vector<std::pair<int, std::unique_ptr<IDcoCh>>> m_rows;
};

// ---------------------------------------------------------------- file page

class CDlgDcoFileMenu;

class CDcoFile : public IDcoCh {
public:
    explicit CDcoFile(CDlgDcoFileMenu& page) : m_page(page) {}
    void Fill() override {}
    void Show() override {}
    void Display() override {}
    int Read() override { return 1; }

protected:
    CDlgDcoFileMenu& m_page;
};

class CDcoFileSour : public CDcoFile {
public:
    using CDcoFile::CDcoFile;
    void Show() override;
    void Display() override;
    int Read() override;
};
class CDcoFileOutp : public CDcoFile {
public:
    using CDcoFile::CDcoFile;
    void Show() override;
    void Display() override;
    int Read() override;
    int ChoosePcFile();
    int ChooseLoggerFile();
    void SendSource();
    void AssignFileChannels();
};
class CDcoFileSamp : public CDcoFile {
public:
    using CDcoFile::CDcoFile;
    void Fill() override;
    void Show() override;
    void Display() override;
    int Read() override;
};
class CDcoFileCounts : public CDcoFile {
public:
    using CDcoFile::CDcoFile;
    void Fill() override;
    void Show() override;
    void Display() override {
        Fill();
        Show();
    }
    int Read() override;
};
class CDcoFileMaxCh : public CDcoFile {
public:
    using CDcoFile::CDcoFile;
    void Display() override;
};
// Synchronised, repeat, stop alarm channel and stop level: one combo row each, from one table.
class CDcoFileChoice : public CDcoFile {
public:
    CDcoFileChoice(CDlgDcoFileMenu& page, int key) : CDcoFile(page), m_nKey(key) {}
    void Fill() override;
    void Show() override;
    void Display() override { Fill(); }
    int Read() override;
    int m_nKey;
};
class CDcoFileSync : public CDcoFileChoice {
public:
    explicit CDcoFileSync(CDlgDcoFileMenu& page) : CDcoFileChoice(page, 5) {}
};
class CDcoFileRepeat : public CDcoFileChoice {
public:
    explicit CDcoFileRepeat(CDlgDcoFileMenu& page) : CDcoFileChoice(page, 6) {}
};
class CDcoFileAlarm : public CDcoFileChoice {
public:
    explicit CDcoFileAlarm(CDlgDcoFileMenu& page) : CDcoFileChoice(page, 7) {}
};
class CDcoFileStopLevel : public CDcoFileChoice {
public:
    explicit CDcoFileStopLevel(CDlgDcoFileMenu& page) : CDcoFileChoice(page, 8) {}
};

class CDlgDcoFileMenu : public CDlgCommonMenu {
public:
    CDlgDcoFileMenu(IPageHost* view, int unit, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &DcoFilePageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    IDcoCh* Row(int key) const;
    void DisplayAll();
    // Writing controls: the output does not run and the page's enable rule passes.
    bool WritesAllowed() const;
    stOutput* Output() const;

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
    std::vector<std::pair<int, std::unique_ptr<IDcoCh>>> m_rows;
};

// Opens the file page of the module window's output unit modally; its end result.
int RunDcoFilePage(CDlgCommonMenu& moduleWindow, int unit, IPageRunner* runner);

}  // namespace kx
