// CSV data files: records as text lines after the CSV header (fileheader/), one field per
// column of the settings' data order, joined by the program's separator. Written by recording
// and conversion, read back (and positioned by record number) for replay and conversion.
//
// A field that does not parse as its column's value (another decimal mark, a stray text) is
// read as "no value", never as a number that looks valid; a line whose separator is not the
// program's has a single field and fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/CsvPlainNumber.h"
#include "datafiles/DataFileEx.h"

struct stDataColumn;

class CDataFileExCsv : public CDataFileEx {
public:
    CDataFileExCsv();
    ~CDataFileExCsv() override;

    int Write(const int32_t* values, const int32_t* pairValues, int& count, int option) override;
    int Read(int64_t start, int& count, int32_t* values, int32_t* pairValues) override;
    int ReadRaw(int64_t start, int& count, char* bytes) override;
    int PositionAfterOpen() override;
    int OpenFile(uint32_t flags) override;

    // One record line, line end included, numbered and timed by the record counter; 0 without
    // values.
    using CDataFileEx::EncodeRecord;
    virtual int EncodeRecord(const int32_t* values, std::string& line, int option);
    // One line into raw values, one per value column of the order list (the value-entry
    // count); 1 when the line had at least two fields.
    using CDataFileEx::DecodeRecord;
    virtual int DecodeRecord(std::string_view line, int32_t* values);
    // The binary record layout of a line (2 bytes an analog value or bit column, 4 a pulse
    // count, high byte first); length gets the bytes, at most capacity of them.
    int ParseLineToRecord(std::string_view line, uint8_t* out, int capacity, int& length);
    // Puts the file at the start of the line of record index (the number N0 + index, N0 the
    // header's first record number); 0 when no line carries it.
    int SeekToRecord(int64_t index);
    // The records a reader can have: the header's count, or, when a writer ended before the
    // count was patched, up to the number the last complete line carries.
    int64_t GetCsvRecordCount();

    // Finished text lines (line ends included) appended to a file of a data-file path; 0 when
    // it cannot be opened or written.
    static int WriteExport(const std::wstring& path, const std::vector<std::string>& lines);
    // The text of one record for a notification mail: a date line, the lines of its set
    // alarms and the record line; 0 without settings or when the record cannot be built.
    int BuildMailText(int64_t recordIndex, const int32_t* values, std::wstring& text,
                      CSettingParam* settings);

    // ---- the fields of one record line, in order ----
    virtual void AppendRecordNumber(std::string& line);
    virtual void AppendDateTime(std::string& line);
    virtual void AppendDateTimeTwoFields(std::string& line);
    virtual void AppendDateTimeOneField(std::string& line);
    virtual void AppendSubSecond(std::string& line);
    virtual void AppendColumns(std::string& line, const int32_t* values, int option);
    virtual void AppendAnalog(std::string& line, const stDataColumn& entry, int32_t value, int option);
    virtual void AppendPulse(std::string& line, const stDataColumn& entry, int32_t value, int option);
    virtual void AppendPulseKelmar(std::string& line, const stDataColumn& entry, int32_t value, int option);
    virtual void AppendPulseFixedUnit(std::string& line, const stDataColumn& entry, int32_t value,
                                      int option);
    virtual void AppendPulseOwnUnit(std::string& line, const stDataColumn& entry, int32_t value, int option);
    virtual void AppendLogic(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLogicKelmar(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLogicFixedUnit(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLogicOwnUnit(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmChannels(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLpAlarm(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLpAlarmKelmar(std::string& line, const stDataColumn& entry, int32_t value);
    // Whether the header gives the alarm column of the unit a caption.
    bool AlarmColumnShown(int unit) const;
    virtual void AppendLpAlarmArvex(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLpAlarmHovra(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLpAlarmBortz(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendLpAlarmIstel(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmOut(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmOutKelmar(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmOutStd(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmOutBortz(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendAlarmOutErmak(std::string& line, const stDataColumn& entry, int32_t value);
    virtual void AppendMark(std::string& line, const stDataColumn& entry, int32_t value);

    // The separator and decimal mark of the lines (the program's CSV settings when the object
    // is made; a test or a caller with its own settings may set them).
    void SetCsvCodes(int32_t separatorCode, int32_t decimalMarkCode);
    char GetSeparator() const { return m_separator; }
    // Test seam: the analog columns of plain ranges (most channels) are written and read
    // through the general value converters instead of their direct path.
    void SetDirectValuePaths(bool on) { m_directPaths = on; }

private:
    struct LineReader;
    // What one column of the order list does, settled once per call of Write or Read.
    struct Step {
        enum Op : uint8_t {
            kNone,    // no value, no field
            kTake,    // a value, no field
            kPlain,   // an analog value of a plain range: value / divisor / 10^(4 - e)
            kAnalog,  // an analog value through the value converter
            kOther,   // through the column kind's operation
        };
        Op op = kNone;
        int entry = 0;
        int flat = 0;
        int32_t exponent = 0;
        double divisor = 1.0;
        double factor = 1.0;   // reading: digits per unit
        kx::PlainScale scale;  // reading: the factor and exponent in integers
    };
    struct Plan {
        std::vector<Step> steps;
        int64_t firstTime = 0;  // the time of record 0 (100 ns) without the dual-sampling offset
        int64_t interval = 0;
        int64_t dualOffset = 0;
        int samplingIndex = 0;
        bool rangeCheckOff = false;
        bool ready = false;
    };
    void BuildWritePlan();
    // A plain analog column of a flat channel into the step; false for one the converters
    // compute otherwise (or when the direct paths are off).
    bool PlainColumn(int flat, Step& step) const;
    void AppendPlainValue(std::string& line, int32_t value, const Step& step) const;
    // The raw value of a plain analog column's text; false when the text is no plain number.
    bool ParsePlainValue(std::string_view text, const Step& step, int32_t& raw) const;
    void BuildReadPlan();
    // The time of the record counter's record (100 ns), with and without the dual-sampling offset.
    int64_t RecordTime(bool withDualOffset) const;
    void PrepareLine();
    void AppendBits(std::string& line, uint32_t value, int count) const;
    // The raw value (or a neighbour) that shows as the text of an analog field.
    int32_t NearestRaw(const stDataColumn& entry, int32_t raw, std::string_view text);
    // The count of a revolution channel whose per-minute value was read.
    int32_t RevolutionCount(const stDataColumn& entry, int32_t value) const;
    bool ReadNextLine(std::string_view& line);

    char m_separator = ',';
    int32_t m_decimalMark = 1;
    // Per line: the pulse-alarm flag and words, the mark extension, the first ALARMP_Ermak value.
    bool m_pulseAlarm = false;
    uint16_t m_pulseAlarmWords[2] = {0, 0};
    uint16_t m_markExtension = 0;
    int64_t m_firstErmakAlarm = -1;
    // The date and time fields of the second last formatted.
    int64_t m_cachedSecond = -1;
    std::string m_cachedDate, m_cachedTime;
    std::shared_ptr<LineReader> m_reader;  // shared: the type is complete only where it reads
    int64_t m_knownRecords = -1;
    Plan m_write;
    std::vector<Step> m_readSteps;  // per entry of the decode source's order list
    const CSettingParam* m_readStepsOf = nullptr;
    bool m_directPaths = true;
    std::string m_fieldText, m_shownText;
};

// The CSV output of the main view and the analysis export (finished lines through WriteExport),
// the record text of a notification mail, and the recorder's spreadsheet output (lines through
// EncodeRecord): the same line builder under their own names.
class CDataFileExCsvOutput : public CDataFileExCsv {};
class CDataFileExMail : public CDataFileExCsv {};
class CDataFileExExcel : public CDataFileExCsv {
public:
    // The line of one record (numbered recordIndex + 1, in the program's separator and decimal
    // mark, without its line end); 0 without settings or values.
    int FormatRecord(int64_t recordIndex, const int32_t* values, CSettingParam* settings, std::string& line);
};
