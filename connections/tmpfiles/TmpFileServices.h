// What the temporary recording files need of their surroundings: the data files (`CDataFileEx`) and
// their headers (`CFileHeaderEx`) of the layers below, which they make through a factory only so a
// test can put a disk of its own in their place (`kx::SetRecordFileFactory`); the view, the mail
// worker and the temperature library reach the controllers through `kx::ITmpFileHost`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSettingParam;

namespace kx {

// One data file of a recording level (a `CDataFileEx` of the path's kind). Records are one 32-bit value
// per column in data-order sequence; the file stores them in its own format.
class IRecordDataFile {
public:
    virtual ~IRecordDataFile() = default;
    // mode 0: create for writing (appends after a header already written), 1: open for reading.
    virtual bool Open(const std::wstring& path, int mode, CSettingParam* settings) = 0;
    virtual bool Close() = 0;
    // Writes count records of bufferA; a paired file (QZW/DAT split files) takes the maxima of
    // bufferB beside them (bufferB is null for a file without pairs). count becomes the number written.
    virtual bool Write(const int32_t* bufferA, const int32_t* bufferB, int32_t& count, int32_t flag) = 0;
    // Reads up to count records from record first into bufferA (and bufferB when not null); count
    // becomes the number read (0 past the end).
    virtual bool Read(int64_t first, int32_t& count, int32_t* bufferA, int32_t* bufferB) = 0;
    // A new recording starts: the writer's record counter back to 0.
    virtual void ResetRecordCounter() {}
};

// The header operations of one data file (`CFileHeaderEx` for the settings' model); each call opens
// and closes the file itself.
class IRecordFileHeader {
public:
    virtual ~IRecordFileHeader() = default;
    virtual bool WriteHeader(const std::wstring& path, CSettingParam* settings) = 0;
    // Counts, start, stop and trigger fields after a recording.
    virtual bool UpdateHeaderTail(const std::wstring& path, CSettingParam* settings,
                                  int64_t recordsWritten) = 0;
    // The eight user-mark texts of the settings.
    virtual bool WriteUserMarks(const std::wstring& path, CSettingParam* settings) = 0;
    // One key line of a written header in place (47 "Counts", 48 "Trigger", 54 "$$Time" "Trigger").
    virtual bool PatchHeaderKey(const std::wstring& path, int32_t keyId, int64_t value) = 0;
    // Several key lines in one pass; an object kept for a recording remembers where they are.
    virtual bool PatchHeaderKeys(const std::wstring& path,
                                 const std::vector<std::pair<int32_t, int64_t>>& keys) {
        bool ok = true;
        for (const auto& [keyId, value] : keys) ok &= PatchHeaderKey(path, keyId, value);
        return ok;
    }
    // One field of a CSV header in place (20, 21, 24).
    virtual bool PatchCsvHeaderKey(const std::wstring& path, int32_t field, int64_t value) = 0;
    // A data file's header into the settings (review).
    virtual bool ReadSettings(const std::wstring& path, CSettingParam* settings) = 0;
};

// Makes the objects above; used from the free-run, writer and UI threads (so it must be safe to call
// from any thread). The built-in one makes the data files and headers themselves.
class IRecordFileFactory {
public:
    virtual ~IRecordFileFactory() = default;
    // `CDataFileEx::Create` (path, level): the object for the path's kind; null when none.
    virtual std::unique_ptr<IRecordDataFile> CreateDataFile(const std::wstring& path, int32_t level) = 0;
    // `CFileHeaderEx::CreateForModel` (settings); null when none.
    virtual std::unique_ptr<IRecordFileHeader> CreateHeaderForModel(CSettingParam* settings) = 0;
    // One record as the text of an alarm mail (`CDataFileExCsv::WriteColumnCaptions` of a mail-kind
    // data file: a date line, a line per set alarm, the record's line of the CSV data-file format,
    // each ended by "\n"); empty when not available.
    virtual std::wstring FormatCsvRecord(int64_t recordNumber, const int32_t* record,
                                         CSettingParam* settings) {
        (void)recordNumber;
        (void)record;
        (void)settings;
        return {};
    }
    // One record as the line the direct spreadsheet output splits into cells (the record line of
    // the CSV data-file format, numbered recordNumber + 1, without a line end); empty when not
    // available.
    virtual std::wstring FormatSpreadsheetRecord(int64_t recordNumber, const int32_t* record,
                                                 CSettingParam* settings) {
        (void)recordNumber;
        (void)record;
        (void)settings;
        return {};
    }
};

// A test's disk stand-in; null gives the built-in factory back. Not owned: it must outlive every
// controller that uses it.
void SetRecordFileFactory(IRecordFileFactory* factory);
// The installed stand-in, else the built-in factory (never null).
IRecordFileFactory* GetRecordFileFactory();

// The direct spreadsheet output of a recording (`CExcelEx`, an automation client above this layer).
// Level 0 of a recording chain owns one; only the writer thread uses it.
class ISpreadsheet {
public:
    virtual ~ISpreadsheet() = default;
    // The characters the record lines are split at and the decimal mark of their numbers.
    virtual void SetSeparators(wchar_t separator, wchar_t decimalMark) = 0;
    // Starts or attaches the application and opens the template of the settings' spreadsheet
    // settings; the current row becomes their first row.
    virtual bool Open(CSettingParam* settings) = 0;
    virtual bool IsOpen() const = 0;
    // Starts a block of rows rows; firstLine gives the number of fields.
    virtual bool WriteSeparatedLine(int32_t rows, const std::wstring& firstLine) = 0;
    // Row row of the block from one record line.
    virtual bool FormatCellValue(int32_t row, const std::wstring& line) = 0;
    // Writes the block at the current row, which then moves past it.
    virtual bool WriteCells() = 0;
    // The sheet where the next block goes: a new sheet from the template, or a new sheet of a new
    // workbook.
    virtual bool NewSheetFromTemplate() = 0;
    virtual bool AddSheet() = 0;
    virtual bool Release() = 0;
    virtual int32_t GetRow() const = 0;
    virtual void SetRow(int32_t row) = 0;
};

class ISpreadsheetFactory {
public:
    virtual ~ISpreadsheetFactory() = default;
    // Null when the spreadsheet application cannot be reached.
    virtual std::unique_ptr<ISpreadsheet> Create(CSettingParam* settings) = 0;
};

// Null removes it (no direct spreadsheet output); not owned.
void SetSpreadsheetFactory(ISpreadsheetFactory* factory);
ISpreadsheetFactory* GetSpreadsheetFactory();

// The alarm-mail worker of a recording (`CMail2`), set on recording level 0 by the recording start.
class IAlarmMail {
public:
    virtual ~IAlarmMail() = default;
    virtual bool IsRunning() const = 0;
    virtual bool IsStopping() const = 0;  // request state 2
    virtual int QueuedCount() const = 0;
    virtual void Queue(const std::wstring& text) = 0;  // appends and raises the pending flag
    virtual void StopWorker() = 0;
};

// Makes the alarm mail of a recording at its start (level 0); null when the logger's mail is off.
class IAlarmMailFactory {
public:
    virtual ~IAlarmMailFactory() = default;
    virtual std::unique_ptr<IAlarmMail> Create(CSettingParam* settings) = 0;
};

// Null: recordings send no alarm mail; not owned.
void SetAlarmMailFactory(IAlarmMailFactory* factory);
IAlarmMailFactory* GetAlarmMailFactory();

// The view and the outside components as the controllers see them. Every call may come from a
// worker thread: implementations post to windows, never touch them.
class ITmpFileHost {
public:
    virtual ~ITmpFileHost() = default;
    // A line for the device log of the logger in slot (`CSlaveTable::PutDevIoLog`).
    virtual void DeviceLog(int slot, const std::wstring& text) = 0;
    // A line for the view's debug log (`CTessaviewView::AddDebugLog`).
    virtual void AddDebugLog(const std::wstring& text) = 0;
    // A message box for the operator, posted to the main window (never shown by a worker itself).
    virtual void ReportError(const std::wstring& text) = 0;
    // The active channel tab needs its alarm display refreshed (a status bit changed).
    virtual void MarkAlarmRefresh() = 0;
    // The view's dummy-suppression flag.
    virtual bool IsDummySuppressed() const = 0;
    // The temperature library's ordinal 2; false when the library is not there (value unchanged).
    virtual bool ConvertTemperature(int32_t raw, int32_t sensor, int32_t unit, int32_t& result) = 0;
    // A private message to the main view (progress records of a conversion, its end).
    virtual void PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // The language word the controllers copy (2 without a language object).
    virtual int32_t LanguageWord() const = 0;
    // The application's "CSVConfig" values for the data-file writers.
    virtual void CsvConfig(int32_t& first, int32_t& second) const = 0;
};

// Installed before a controller is made, removed after the last one ends; not owned. With none
// installed GetTmpFileHost stops the program. Set answers the host it replaced; Remove takes the
// host out only while it is the installed one.
ITmpFileHost* SetTmpFileHost(ITmpFileHost* host);
void RemoveTmpFileHost(ITmpFileHost* host);
ITmpFileHost& GetTmpFileHost();

// The running statistics of a controller's rows (`CCalculationEx` of the auxiliary dialogs, above this
// layer), with the calculated channels of its settings. Used by one thread at a time.
class IChannelStatistics {
public:
    virtual ~IChannelStatistics() = default;
    virtual void Reset() = 0;
    // false: the row was refused. record is -1 for live records.
    virtual bool AddSample(const int32_t* row, int64_t record) = 0;
    // Statistic 0..4 (maximum, minimum, average, peak-to-peak, RMS) of a data column.
    virtual int32_t GetChannelResult(int column, int statistic) const = 0;
    // The records where a data column met its (first) minimum and maximum; false without a value.
    virtual bool GetExtremePositions(int column, int64_t& minimum, int64_t& maximum) const = 0;
    // The same of calculated channel k, with its own row counter.
    virtual int32_t GetCalcChannelResult(int k, int statistic) const = 0;
    // Calculated channel k's value for a row; false when it computes nothing.
    virtual bool ComputeCalcChannel(int k, const int32_t* row, int32_t& value) const = 0;
    // The value text of calculated channel k, with its unit when asked; its unit text alone.
    virtual std::wstring FormatCalcValue(int k, int32_t value, bool withUnit) const = 0;
    virtual std::wstring CalcUnitText(int k) const = 0;
};

class IChannelStatisticsFactory {
public:
    virtual ~IChannelStatisticsFactory() = default;
    // A new object for the settings' data order; null when none. live: the rows come from a link.
    virtual std::unique_ptr<IChannelStatistics> Create(CSettingParam* settings, bool live) = 0;
};

// Null removes it (controllers then keep no statistics); not owned.
void SetChannelStatisticsFactory(IChannelStatisticsFactory* factory);
IChannelStatisticsFactory* GetChannelStatisticsFactory();

}  // namespace kx
