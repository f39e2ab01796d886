#pragma once
// The data page: how a logger records (sampling, recording switch, destination, data points, file
// rows, ring and relay) and the PC-side file settings of its data. One page class per model line,
// each only its habits (DataPageHabits: limits and the rows it chooses), which the base page's rows
// read; the values that differ by model id are rows of one table (DataModelTraits).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

struct stFunctionParam;

namespace kx {

const PageTemplate& DataPageTemplate();

// What the data page offers a model (codes in list order; empty: no list).
struct stDataModelTraits {
    int model;
    CodeList sampling;  // SamplingIntervalTable codes
    CodeList record;    // OffOnTable codes of the recording switch
    int pointMin;       // data-point limits (0, 0: none)
    int pointMax;
    CodeList destinations;  // DrivePathTable codes
    CodeList nameTypes;     // FileNameModeTable codes
    CodeList ringModes;     // AlarmOutputModeTable codes of the mode combo
    CodeList memoryLoop;    // OffOnTable codes of the memory-loop row
};
// The row of a model id; a row with empty lists for a model the table does not know.
const stDataModelTraits& DataModelTraits(int model);

// The rows a page class shows where a model's logger differs (data of the page classes).
enum class DataRecordRows {
    Switch,         // the recording switch of the model's list
    DualSampling,   // the switch offers dual sampling, which ends the page (record mode 3)
    PulseInterval,  // the row is the pulse-data interval
};
enum class DataRingRows {
    Count,         // the ring switch (or mode combo) with its count
    Hidden,        // no ring group
    RingRelay,     // the variants' ring and relay rows, the mode sent as chosen
    RingMode,      // the same rows, sent by ApplyRingMode (RING with the count, RELAY by size)
    LoggerRelay,   // the relay rows read from the logger, without memory loop, sent by ApplyRingMode
    ByGeneration,  // the firmware of generation 3 RingMode, any other Count
};
enum class DataRelayWrite {
    Ring,        // the relay kind and amount through the ring command
    Memory,      // through the relay memory (the first firmware: the mode alone, then its amount)
    MemoryLoop,  // through the relay memory; a memory loop without end puts the amount back
};
enum class DataMediumCheck {
    None,
    FileKind,  // Hovra: sampling faster than a medium records at (by file kind) is named
    Ram,       // Istel: the same by medium (the internal RAM from the fastest)
};

// The habits of a page class that its operations read (limits, choices and rows of Part's
// variants).
struct DataPageHabits {
    bool samplingExtSwitch = false;  // external sampling is a switch of its own (DATA_EXT), label shown
    bool chooseByFastest = false;    // the shown sampling is at least the fastest allowed index
    bool recordByMedium = false;     // no recording switch: recording follows the medium (Hovra)
    bool destinationAlways = false;  // the destination row stays shown with recording off
    bool noRing = false;             // no ring group
    int ringCountMin = 1000;
    int ringCountMax = 2000000;
    int relaySizeMin = 0;
    int relaySizeMax = 0;
    int64_t relayTimeMin = 60;
    int64_t relayTimeMax = 86400;
    DataRecordRows record = DataRecordRows::Switch;
    DataRingRows ring = DataRingRows::Count;
    DataRelayWrite relayWrite = DataRelayWrite::Ring;
    DataMediumCheck mediumCheck = DataMediumCheck::None;
    bool namesBeforeSerial = false;    // the naming list ends before SERI
    bool capacityAfterFormat = false;  // a format sent shows the relay capacity again
    bool remainingByLoop = false;      // the remaining time through the memory-loop check
    bool externalRamOnly = false;      // under an external clock the destination is the RAM only
    bool formatAfterFiles = false;     // a changed destination, naming or path sends the format again
    // The sampling sent refreshes the destination row (with the pulse-interval row also the
    // min/max output step, the destination sent again under an external clock, the row itself).
    bool destinationAfterSampling = false;
    // On the internal RAM the format, name and path rows are the memory partition, overwrite and
    // clear, the point row shows the recorded blocks and a part holds its share of the points.
    bool memoryRows = false;
};

// Interval of a sampling code in microseconds (0 for a code without time).
int64_t SamplingMicroseconds(int code);
// Points of a typed text in a unit (0 points, 1 s, 2 ms, 3 us) at a sampling code; -1 when the text
// is not a number or the code has no time.
int64_t PointsFromText(const std::wstring& text, int unit, int samplingIndex);
// Text of a point count in a unit at a sampling code.
std::wstring FormatPoints(int unit, int64_t points, int samplingIndex);
// "(min to max step=s)" of the point limits in a unit (0 points, 1 s, 2 ms, 3 us; another unit
// gives an empty text), and the four texts it chooses from.
std::wstring FormatPointRange(int unit, int minPoints, int maxPoints, int samplingIndex);
std::wstring FormatPointRangeCount(int minPoints, int maxPoints);
std::wstring FormatPointRangeSeconds(int minPoints, int maxPoints, int samplingIndex);
std::wstring FormatPointRangeMilliseconds(int minPoints, int maxPoints, int samplingIndex);
std::wstring FormatPointRangeMicroseconds(int minPoints, int maxPoints, int samplingIndex);
// The process-wide unit of the data points (0..3), kept from one data page to the next.
int DataPointUnit();
void SetDataPointUnit(int unit);

// A logger-side destination as the page sends it: a drive token of the table, "\" and folders, and
// with a naming other than automatic a file name with the format's extension. Only letters,
// digits, "_" and "-" in names of at most 32 characters; nothing that could end or split a command
// (quotes, ";", ":", control characters) and no "." or ".." folders.
bool IsSafeLoggerDataPath(const std::wstring& path, int nameType);
// A PC folder (or folder and file name) the program can write to: absolute, without characters
// Windows refuses in names; with makeFolder the folder is created when missing. False otherwise.
bool CheckPcDataPath(const std::wstring& path, int nameType, bool makeFolder);

class CDlgDataMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 2;
    static constexpr int kOwnLabel = 212;

    CDlgDataMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr,
                 const DataPageHabits& habits = DataPageHabits());
    ~CDlgDataMenu() override;
    const PageTemplate* Template() const override { return &DataPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    // WM_APP+0x33 (a queued command ran) and WM_APP+0x17 (the logger file browser closed).
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    // Commands the page queued report before it goes: the logger's queue is drained first (at most
    // 10 s).
    void OnDestroy() override;
    const DataPageHabits& Habits() const { return m_habits; }
    // The page's members from the logger's cached settings (format, paths, PC format and naming);
    // 0 when the logger has gone.
    int LoadPageMembers();

    // ---- sampling, recording switch, data points: each row as the page class's habits choose
    // External sampling as its own switch, and the recording switch following the medium, are
    // habits of the model.
    int ShowSamplingExtLabel();
    int ChooseSamplingIndex(int shown, int logger, std::wstring& reason);
    int RefreshSamplingRow(int notify, const std::wstring& reason);
    int RefreshExternalSamplingRow();
    int ApplySampling();
    int OpenExternalSamplingPage();
    int FillRecordCombo();
    int GetRecordSelection();
    int RefreshRecordRow();
    int ApplyRecord();
    int OnCaptureMediumChanged(int medium);
    // ---- destination and file rows
    int FillDestinationCombo();
    int RefreshDestinationRow();
    int ShowDataPoints();
    int RefreshDataPointRow();
    int ShowDataPointRange();
    int FillRingModeCombo();
    int FillFileFormatCombo();
    int RefreshFileFormatRow();
    int ApplyFileFormat();
    int FillNameTypeCombo();
    int GetNameTypeAt(int row, int* code);
    int RefreshNameTypeRow();
    int ApplyNameType();
    int AfterFileSettingsChanged() { return m_habits.formatAfterFiles ? ApplyFileFormat() : 1; }
    int ShowDestinationPath();
    int RefreshDestinationPathRow();
    int RereadDestinationPath();
    // ---- ring and relay
    int RefreshRingRow();
    int ApplyRing();
    int GetRingCountLimits(int* min, int* max);
    int GetRelaySizeLimits(int* minMb, int* maxMb);
    int ClampToFreeSpace(int* a, int* b);
    int GetRelayTimeLimits(int64_t* minSeconds, int64_t* maxSeconds);
    int RefreshRemainingTime();
    // The relay kinds, for the ring rows that have relay modes.
    int FillRelayKindCombo();
    int RefreshRelayTimeRow();
    int ApplyRelayTime();
    int ShowRelayCapacityTime();
    // The ring and relay apply of the Ermak line and Cimra (one body for all of them): the mode
    // combo's RING sends the stored count, its RELAY row relay by size with 1000 MB; a count the
    // logger did not keep is reported (text 1168) and written back as the logger has it.
    int ApplyRingMode();

    // ---- the rows' parts
    int GetCaptureKind();
    int GetCaptureMedium();
    int FillSamplingCombo(const std::wstring& reason);
    int ReadLoggerSampling(CSlaveCommand& command, int& current);
    void ShowSamplingChange(const std::wstring& reason, int oldIndex, int newIndex);
    void FillSamplingList(int selected, int fastest);
    void OnDataPointsChanged();
    int ApplyDataPoints();
    void OnPointUnitChanged();
    void FillPointUnitCombo();
    int ApplyDestination();
    int ApplyDestinationPath();
    int BrowseDeviceDestination();
    int OnBrowserClosed();
    void OnRingOff();
    void OnRingOn();
    void OnRingCountChanged();
    int ShowRingCountLimits();
    // The relay limits text.
    int ShowRelayLimits();
    // The ring and relay group of the variants: the mode combo with the ring count or the relay
    // kind with its time or size; on the internal RAM only Off/On.
    int FillRingRelayRows();
    int ApplyRingRelayChoice();
    void OnRelayTimeChange();
    void OnRelaySizeChange();
    // The relay time picker's change: the time is taken from its edit, so nothing happens.
    void OnRelayTimePickerChange() {}
    // The memory-loop row of the relay modes (models with a memory-loop list only), its change,
    // and the check that refuses memory loop while the remaining time is unlimited (text 2044):
    // with report 1 only the answer 1, else the loop is switched off again.
    int FillMemoryLoopRow();
    void OnMemoryLoopChange();
    int CheckMemoryLoop(int report);
    int OnHelpRecordMode();
    // PC rows
    int FillPcEnableCombo();
    int GetPcEnable();
    int ApplyPcEnable();
    void OnPcEnableChanged();
    int FillPcFileFormatCombo();
    int RefreshPcFileFormatRow();
    int ApplyPcFileFormat();
    int FillPcNameTypeCombo();
    int RefreshPcNameTypeRow();
    int ApplyPcNameType();
    int RefreshTransferAfterRow();
    int ApplyTransferAfter();
    int RefreshPcDestinationRow();
    int ApplyPcDestination();
    int OnBrowsePcDestination();
    void ShowPcFolder(int editId);
    // A queued command of the logger has run (WM_APP+0x33): DATA_SAMP refreshes the sampling row
    // and the view's time axes. The result block belongs to the page.
    int OnUnitCommandDone(int commandId, std::unique_ptr<::stFunctionParam> result);

    // An edit whose entry is refused (painted white on red).
    bool IsMarkedInvalid(int id) const { return HasErrorMark(id); }

    // Members as the page keeps them.
    std::wstring m_strDataPath;
    std::wstring m_strDataFileName;
    int m_nFileFormat = 0;
    std::wstring m_strPcFolder;
    std::wstring m_strPcFileName;
    int m_nPcFileFormat = 0;
    int m_nPcNameType = 0;
    int m_nMaxPoints = 0;
    int m_nMinPoints = 0;
    int m_nRecordModeResult = 0;
    // Where the opener reads the record-mode result after the page has gone (null: nowhere).
    int* m_pRecordModeOut = nullptr;

    // Windows the page opens (the program's window side sets the PC ones; none: nothing opens).
    // The logger's file browser (the view's, unless replaced) writes the chosen destination into
    // the path; 1 on OK.
    std::function<int(std::wstring& path, int nameType, int fileFormat)> m_browseLoggerPath;
    // The PC side: a file dialog (extension, name, filter) or a folder browser; 1 on a choice.
    std::function<int(std::wstring& path, const std::wstring& ext, const std::wstring& name,
                      const std::wstring& filter)>
        m_choosePcFile;
    std::function<int(std::wstring& folder, const std::wstring& title)> m_choosePcFolder;
    // The external-sampling page run modally over this page (null: the page runner's).
    int RunExternalPage();
    std::function<int(CDlgDataMenu& page)> m_runExternalPage;

protected:
    void BuildRows();
    void BuildPcRows();
    void BuildLoggerRows();
    // A combo row over the settings record: a value its list does not offer shows the first.
    ComboRow RecordRow(int id, const VocabularyTable& table, std::function<CodeList()> codes,
                       std::function<int()> get, std::function<int(int)> put);
    ComboRow RecordRow(int id, const VocabularyTable& table, CodeList codes, std::function<int()> get,
                       std::function<int(int)> put);
    // The writes of the destination, format and naming rows (the code chosen).
    int PutDestination(int code);
    int PutFileFormat(int code);
    int PutNameType(int naming);
    bool HasUnit() const;
    bool RingRelaySupported();
    bool HasTransferAfterRecording();
    int EffectiveIndex();
    void Mark(int id, bool invalid);
    void ShowIds(std::initializer_list<int> ids, bool shown);
    // The ring row's controls, all shown or all hidden.
    void ShowRingRow(bool shown);
    // The remaining-time and disk rows: hidden while the logger records to its medium alone;
    // false then.
    bool ShowRemainingRows();
    static const std::initializer_list<int>& RemainingRowIds();
    void EnableIds(std::initializer_list<int> ids, bool enabled);
    void RuleIds(std::initializer_list<int> ids);
    void FillCodes(int comboId, const VocabularyTable& table, CodeList codes, int selected);
    // The relay kinds by time and by size, the logger's kind selected.
    int FillRelayKinds();
    // The variants' ring and relay group; fromLogger reads the mode first, withLoop fills the
    // memory-loop row of the relay modes.
    int RingRelayRows(bool fromLogger, bool withLoop);
    // Language text 1168 with the count the logger kept.
    std::wstring KeptCountMessage(int reported);
    // The rows a changed setting refreshes (the sampling row with the reason's text, notify given).
    void RefreshAllRows(int notify, int reasonTextId);
    // The edits checked as typed (a refused entry marked red), over the page class's limits.
    void BuildEditRows();
    // The rows of the page classes beyond the base rows (DataPageModels.cpp).
    int SendSampling();
    int ShowMediumLimit(int medium);
    int ApplyRecordSwitch();
    int FillDualSamplingSwitch();
    int RefreshDualSamplingRow();
    int ApplyDualSamplingSwitch();
    void RedrawFourWindows();
    int FillPulseIntervalCombo();
    int RefreshPulseIntervalRow();
    int ApplyPulseInterval();
    bool OnRam() { return GetCaptureMedium() == 2; }
    int ShowPartitionPoints();
    int RefreshMemoryBlocks();
    int RefreshPartitionRow();
    int ApplyPartition();
    int ApplyFileFormatAndNaming();
    int RefreshOverwriteRow();
    int ApplyMemoryNaming();
    int RefreshClearRow();
    int ClearMemory();
    // The ring rows of the page class, the generation's resolved.
    DataRingRows RingRows();
    int RefreshCountRingRow();
    int ApplyCountRing();
    int RefreshLoggerRelayRows();
    int ApplyRelayByRing();
    int ApplyRelayMemory();
    int ApplyRelayMemoryLoop();
    int RefreshRemainingThroughLoop();
    // The relay kind and its time or size as typed, raised to the models' minimum (3600 s, 100 MB);
    // false when the kind row has no kind or the edit no value.
    bool ReadRelayEntry(int& kind, int& value);
    int GenerationFlag();
    EditRow m_pointsRow;
    EditRow m_ringCountRow;
    EditRow m_relayTimeRow;
    EditRow m_relaySizeRow;
    CComboItems m_items;
    // The page's rows in their order: each shown by its model's refresh, a control's change run
    // by the row that names it; the PC side's combos are bound to the settings record.
    CPageRows m_rows;
    ComboRow m_destinationRow;
    ComboRow m_formatRow;
    ComboRow m_nameRow;
    ComboRow m_pcEnableRow;
    ComboRow m_pcFormatRow;
    ComboRow m_pcNameRow;
    ComboRow m_transferRow;
    int m_refreshNotify = 0;
    std::wstring m_refreshReason;
    DataPageHabits m_habits;
    bool m_ringCombo = false;
};

// The page classes of the model lines: their habits and rows (DataPageModels.cpp).
class CDlgDataMenuArvex : public CDlgDataMenu {
public:
    CDlgDataMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);

protected:
    CDlgDataMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub, const DataPageHabits& habits)
        : CDlgDataMenu(view, controls, hub, habits) {}
};

// The generation flag of an Ermak-line logger's firmware (3 for Lumsar and the RT firmware).
int DataPageGenerationFlag(const CSlaveCommand* command, int model);

class CDlgDataMenuErmak : public CDlgDataMenuArvex {
public:
    CDlgDataMenuErmak(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);

protected:
    CDlgDataMenuErmak(IPageHost* view, IDialogControls* controls, CDataEx* hub, const DataPageHabits& habits)
        : CDlgDataMenuArvex(view, controls, hub, habits) {}
};

class CDlgDataMenuErmakRT : public CDlgDataMenuErmak {
public:
    CDlgDataMenuErmakRT(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgDataMenuLumsar : public CDlgDataMenuErmak {
public:
    CDlgDataMenuLumsar(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgDataMenuCimra : public CDlgDataMenuArvex {
public:
    CDlgDataMenuCimra(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgDataMenuHovra : public CDlgDataMenu {
public:
    CDlgDataMenuHovra(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgDataMenuIstel : public CDlgDataMenu {
public:
    CDlgDataMenuIstel(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgDataMenuKelmarPlus : public CDlgDataMenu {
public:
    CDlgDataMenuKelmarPlus(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

// The page class of the selected logger's model; null without a selected logger or its settings.
std::unique_ptr<CDlgDataMenu> CreateDataMenu(IPageHost* view, IDialogControls* controls = nullptr,
                                             CDataEx* hub = nullptr);

}  // namespace kx
