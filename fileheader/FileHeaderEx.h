// The header object: writes the sectioned text header of data files and
// condition files, and rewrites single lines of a written header in place.
// One class per logger model family decides which sections a header holds and
// in which order, and overrides the section writers whose lines differ.
//
// Objects are made per operation (CreateForModel), used by one thread and
// deleted by their maker; they hold no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "core/records/FftSetting.h"
#include "fileheader/AnsiCodec.h"
#include "fileheader/HeaderEnvironment.h"
#include "fileheader/HeaderFile.h"
#include "fileheader/HeaderFormat.h"
#include "fileheader/HeaderTokens.h"

class CSettingParam;
class Crc32c;
struct AppSettingsRecord;
struct stDeviceEntry;

namespace kx {

// Key ids of the header key table used by the in-place updates.
enum HeaderKeyId : int32_t {
    kKeyCheckSum = 2,
    kKeyCommon = 3,
    kKeyHeaderSiz = 7,
    kKeyCounts = 47,
    kKeyDataTrigger = 48,
    kKeyStart = 52,
    kKeyStop = 53,
    kKeyTimeTrigger = 54,
    kKeyUserMark = 179,
    kKeyIcon = 336,
    kKeyEndHeader = 428,
};

}  // namespace kx

// What a settings object for a list of recorded data columns is built from
// (the device tabs' settings of recorded data).
struct stHeaderLayout {
    stDeviceInfo info;  // reset for model id 4
    int32_t unitCodes[100];
    std::vector<stDataColumn> columns;
    int32_t count = 0;

    stHeaderLayout() {
        info.Reset(4);
        for (int32_t& c : unitCodes) c = -1;
    }
};

// A channel as the section writers see it: its position, records and key.
struct stHeaderChannelRow {
    stChannelPos pos;
    const stUnitSetting* unit = nullptr;
    const stChannelSetting* ch = nullptr;
    std::wstring key;
    // "  " + key in 12 columns + "= ", in the code page: in the rows' key-line
    // buffer (or the strategy's own for a row mapped on its own).
    std::string_view keyLine;
};
// Positions of the flat analog, pulse and logic numbers of a read.
struct stHeaderPositions {
    std::vector<stChannelPos> analog, pulse, logic;
};
// The analog, pulse and logic channels of the settings, mapped once per write.
struct stHeaderChannelRows {
    std::vector<stHeaderChannelRow> analog, pulse, logic;
    std::vector<std::wstring> operandKeys;  // filled as asked for
    bool keyed = false;                     // the keys and key lines are filled in
    std::string keyLines[3];                // the key lines of analog, pulse and logic rows
};

class CFileHeaderEx {
public:
    explicit CFileHeaderEx(CSettingParam* settings = nullptr);
    virtual ~CFileHeaderEx();
    CFileHeaderEx(const CFileHeaderEx&) = delete;
    CFileHeaderEx& operator=(const CFileHeaderEx&) = delete;

    // A new header object of the class for the settings' model (a plain
    // CFileHeaderEx without settings); the caller deletes it.
    static CFileHeaderEx* CreateForModel(CSettingParam* settings);

    // ---- file access ----
    // Opens in mode 1 read, 2 create or append, 3 create or truncate, 4 read
    // and write in place; modes 2 to 4 create the folders first. A failed
    // open is logged and tried again up to ten times, one second apart.
    bool Open(const std::wstring& path, int mode, bool buffered = true);
    bool Close();
    // Writes one line (converted to the ANSI code page, ended by CR LF) and
    // counts its bytes. False when the file is not open or the write failed.
    bool WriteLine(const std::wstring& line);
    void WriteLog(const std::wstring& text);

    // ---- writing a header ----
    // Entry by file kind: text headers for QZV/QZW/DAT, condition files when
    // the settings' recording format is 4, the CSV header for CSV files.
    bool WriteHeader(const std::wstring& path, CSettingParam* settings);
    // Opens, writes every section of the model in order, pads, closes,
    // patches "HeaderSiz" and attaches the checksum object.
    virtual bool WriteTextHeader(const std::wstring& path, CSettingParam* settings);
    // A new checksum object (when the setting is on) into the checksum slot
    // of the settings object the recording's settings were copied from.
    virtual bool AttachChecksum(CSettingParam* settings, int32_t headerSize);
    // The header of a CSV data file: the section operations below in the class's order, the
    // "Data" line and the two caption lines of the record columns. False without settings, for a
    // file that is not empty or cannot be opened, or when a write failed.
    bool WriteCsvHeader(const std::wstring& path, CSettingParam* settings);

    // ---- in-place updates (each opens and closes the file itself) ----
    bool PatchHeaderKey(const std::wstring& path, int32_t keyId, int64_t value);
    // Several key lines in one open of the file, each as PatchHeaderKey would patch it. The line
    // positions are kept for the path, so the next call of a recording seeks there instead of
    // reading the header again; a kept line that no longer holds its key is searched for again.
    bool PatchHeaderKeys(const std::wstring& path, const std::vector<std::pair<int32_t, int64_t>>& keys);
    // Forgets the kept line positions (the header was written again).
    void DropPatchPositions();
    bool UpdateHeaderTail(const std::wstring& path, CSettingParam* settings, int64_t count);
    bool UpdateCountAndTrigger(const std::wstring& path, CSettingParam* settings, int64_t count,
                               int64_t trigger);
    bool UpdateChecksum(const std::wstring& path, CSettingParam* settings, int64_t value);
    bool UpdateUserMarks(const std::wstring& path, CSettingParam* settings);
    bool PatchUserMarks(const std::wstring& path, int index, const std::wstring& text);
    bool PatchIcon(const std::wstring& path, int x, int y);
    // One line of a CSV header in place, by its key id: 20 "Total Data Points", 21 "Trigger"
    // (counts), 22 "Start time", 23 "End time", 24 "Trigger time" (file times), in the language of
    // the file. False when the file cannot be opened, the line is not in its header, another
    // code is given, or the new line would not have the old one's bytes (the records after the
    // header are never moved or overwritten).
    bool PatchCsvHeaderKey(const std::wstring& path, int field, int64_t value);
    // The eight "UserMark" lines of a CSV header in place, from the first one met: each text in
    // 30 bytes of the code page (cut at a whole character, blanks after it). True, changing
    // nothing, for a header without mark lines (the classes that write none).
    bool PatchCsvUserMarks(const std::wstring& path, CSettingParam* settings);
    bool PatchCsvUserMarks(const std::wstring& path, const std::wstring (&texts)[8]);

    // ---- sections ----
    virtual bool WriteCheckSumSection();
    virtual bool WriteCommonSection();
    virtual bool WriteUnitLines();
    virtual bool WriteDataSection();
    virtual bool BuildDataOrderList(std::wstring& text);
    bool WriteTimeSection();
    bool WriteStrainSection();
    virtual bool WriteCalibrationSection();
    virtual bool WriteMicSection();
    virtual bool WriteAmpSection();
    virtual bool WriteLogiPulSection();
    virtual bool WritePulseSection();
    virtual bool WriteLogicSection();
    virtual bool WriteMeasureSection();
    virtual bool WriteSpanSection();
    virtual bool WriteChannelSpanLines();
    virtual bool WritePulseSpanLines();
    virtual bool WriteScaleSection();
    virtual bool WriteChannelScaleLine();
    virtual bool WritePulseScaleSection();
    bool WriteCalculationSection();
    virtual bool WriteAlarmSection();
    virtual bool WriteTriggerSection();
    virtual bool WriteStartStopSections(int condition);
    virtual bool WriteWeeklyLines(int condition);
    bool WriteTimerSection();
    bool WriteTimerDateLines(int condition);
    bool WriteAnnotationSection();
    virtual bool WritePulseAnnotationSection();
    virtual bool WriteLogicAnnotationSection();
    virtual bool WriteMarkSection();
    bool WriteWaveformSection();
    bool WriteXyAppSection();
    bool WriteXyAppOtherSection();
    // The calculated-channel blocks; with no tab the header object asks the
    // main view for the tab that shows the logger.
    bool WriteCalculationExSections(const stHeaderTab* tab);
    bool WriteCalculationExMasLine(int line, const stCalcChannel& definition, std::wstring& heading);
    bool WriteCalculationExC1Line(int line, const stCalcOperand& operand, std::wstring& heading);
    virtual bool WriteMemorySection();
    bool WriteOptionSection();
    bool WriteDcoSection();
    bool WriteDcoFormSection();
    std::wstring FormatDcoWaveParams(int flatOutput) const;
    std::wstring FormatDcoPulseParams(int flatOutput) const;
    bool WriteFftSection(const stFftSetting& fft);
    virtual bool WriteDualSamplingSection(const stHeaderTab* tab);
    bool WriteEndHeader();

    // ---- reading a header ----
    // Identification pass: the model, units and channel counts of a file into
    // the record (text headers line by line; CSV files through the CSV
    // reader). False for a file that cannot be read, an unknown model, a
    // header without "$EndHeader" or one beyond the limits (GetReadError).
    bool ReadDeviceInfo(const std::wstring& path, stDeviceInfo& info);
    // The same pass over the NUL-terminated header text a logger sends (a file on the logger).
    bool ReadDeviceInfoFromBuffer(const char* text, stDeviceInfo& info);
    // One line of the identification pass: 0 go on, 1 "$EndHeader", -1 the
    // model is not recognised.
    virtual int IdentifyHeaderLine(std::wstring_view line, stDeviceInfo& info);
    // Settings pass of a data file into a settings object built for it.
    bool ReadSettings(const std::wstring& path, CSettingParam* settings);
    // The line loop over a text header; true only at "$EndHeader".
    bool ReadTextHeader(const std::wstring& path, CSettingParam* settings);
    // The same loop over the NUL-terminated header text a logger sends.
    bool ReadHeaderFromBuffer(const char* text, CSettingParam* settings);
    // "IniFile.cnd" and a logger's condition file: the loop from "$Common"
    // with the application record or the saved entry as the target.
    bool ReadAppSettings(const std::wstring& path, AppSettingsRecord* record);
    bool ReadConditionFile(const std::wstring& path, stDeviceEntry* entry, CSettingParam* settings);
    // The identification pass over a CSV data file, the same for every model class: up to
    // the second caption line, with the separator and decimal-mark checks (codes from the
    // record and the header object) and the first record's sub-second value.
    bool ReadCsvDeviceInfo(const std::wstring& path, stDeviceInfo& info);
    // The settings pass over a CSV data file: every key line applied (ApplyCsvKeyLine), up to
    // the second caption line; the byte position after it becomes the header size and the first
    // record's number the first record number. False at the end of the file without one.
    bool ReadCsvHeader(const std::wstring& path, CSettingParam* settings);
    // Why the last read failed ("" when it did not fail or gave no reason).
    const std::wstring& GetReadError() const { return m_readError; }

    // The key dispatcher of the settings pass: applies one line whose key id
    // is known. False for a "HeaderSiz" of 0 or less and a rejected "Model".
    bool ReadHeader(std::wstring_view line, int32_t keyId);
    // Keys of the application settings, the saved loggers and their view
    // state, the calculated channels and the dual-sampling paths, by key id:
    // a parser of its own (below) or a value stored here, into the
    // application record, the saved entry or the settings the read keeps.
    // False, changing nothing, when that target is not attached.
    bool ReadConditionKey(std::wstring_view line, int32_t keyId);
    AppSettingsRecord* GetAppTarget() const { return m_appTarget; }
    stDeviceEntry* GetEntryTarget() const { return m_entryTarget; }

    // Key of a line to its key id within the section last passed (the
    // header key table's order); tracks the sections.
    bool LookupHeaderKey(std::wstring_view key, int32_t& keyId);

    // The record and the records of a channel, writable; nullptr for a
    // position that names no stored channel.
    stDeviceSetting& WritableRecord();
    stChannelSetting* AnalogChannel(int flat);
    stChannelSetting* PulseChannel(int flatPulse);
    stChannelSetting* LogicChannel(int flatLogic);
    stChannelSetting* ChannelAtPos(const stChannelPos& pos);
    // Positions of flat numbers, mapped once while the units keep their types
    // and logic/pulse modes; a parser that changes them drops the map.
    const stChannelPos& AnalogPos(int flat);
    const stChannelPos& PulsePos(int flatPulse);
    const stChannelPos& LogicPos(int flatLogic);
    void InvalidatePositions() { m_positions.reset(); }
    // Drops the map when the unit of a flat channel changed its type.
    void SetUnitTypeOfChannel(int flat, int32_t type);
    // The first unit of a family (-1 none) and its first flat channel number.
    int FirstUnitOfFamily(int family) const;

    // ---- designators (in range of the settings' channels) ----
    bool ParseCsvChannelName(std::wstring_view text, int& flat) const;
    bool ParseCsvPulseName(std::wstring_view text, int& number) const;
    bool ParseCsvLogicName(std::wstring_view text, int& number) const;
    // "U" u "-" c or a plain number, to a flat analog number.
    bool ParseOperandRef(std::wstring_view text, int& number) const;
    // The same parsers by the names the column-tag readers use.
    bool GetChannelTagIndex(std::wstring_view text, int& flat) const {
        return ParseCsvChannelName(text, flat);
    }
    bool GetPulseTagIndex(std::wstring_view text, int& number) const {
        return ParseCsvPulseName(text, number);
    }
    bool GetLogicTagIndex(std::wstring_view text, int& number) const {
        return ParseCsvLogicName(text, number);
    }
    bool GetUnitOrFlatIndex(std::wstring_view text, int& number) const {
        return ParseOperandRef(text, number);
    }

    // ---- "$Common" and "$$Data" ----
    bool ReadModel(std::wstring_view line);
    bool IdentifyModel(std::wstring_view line, stDeviceInfo& info);
    int ReadUnitCount(std::wstring_view line, stDeviceInfo* info);
    int ReadUnitOrder(std::wstring_view line, stDeviceInfo* info);
    int ReadUnitLogicPulse(std::wstring_view line, stDeviceInfo& info);
    int IdentifyLogicPulseFunction(std::wstring_view line, stDeviceInfo& info);
    int ReadFirmware(std::wstring_view line);
    int ReadDataType(std::wstring_view line);
    int ReadSampling(std::wstring_view line);
    virtual int ReadAcMode(std::wstring_view line);
    virtual int ApplyAcWiringList(const std::vector<int32_t>& codes);
    // The same, by the name the model classes' operation lists use.
    int ApplyAcModes(const std::vector<int32_t>& codes) { return ApplyAcWiringList(codes); }

    // ---- the data-order list ----
    virtual int ReadDataOrder(std::wstring_view line);
    virtual int ReadOrderTemperature(std::wstring_view text, stDataColumn& item, int n, int tchCount);
    virtual bool ReadOrderPulse(std::wstring_view text, stDataColumn& item, int n);
    virtual bool ReadOrderRevolutionPulse(std::wstring_view text, stDataColumn& item, int n);
    virtual void ReadOrderDummy(std::wstring_view text, int& columns, int& words);

    // ---- "$$Time", "$Strain", "$$Calibration", "$Mic" ----
    bool ReadStartTime(std::wstring_view line);
    bool ReadStopTime(std::wstring_view line);
    bool ReadTriggerTime(std::wstring_view line);
    bool ReadStrainChannel(std::wstring_view line);
    bool ReadStrainGValues(int flat, kx::CHeaderTokens& tokens);
    bool ReadStrainSValues(int flat, kx::CHeaderTokens& tokens);
    bool ReadCalibrationChannel(std::wstring_view line);
    bool ReadMicChannel(std::wstring_view line);

    // ---- "$Amp" ----
    virtual bool ReadAmpChannel(std::wstring_view line);
    bool ReadAmpVTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpMTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpChaTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpIepeTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpDcbTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpChargeTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpSensorTail(int flat, kx::CHeaderTokens& tokens);
    bool ReadAmpColourTail(int flat, kx::CHeaderTokens& tokens);

    // ---- "$LogiPul", "$Pulse", "$Logic" ----
    virtual bool ReadLogicPulseFunction(std::wstring_view line);
    virtual bool ReadPulseLine(std::wstring_view line);
    bool ReadLogicFilters(std::wstring_view line);
    bool ReadLogicColours(std::wstring_view line);
    virtual bool ReadLogicLine(std::wstring_view line);

    // ---- "$Measure" ----
    virtual bool ReadSpanLine(std::wstring_view line);
    virtual bool ReadScaleLine(std::wstring_view line);
    virtual bool ReadPulseScaleLine(std::wstring_view line);
    bool ReadCalculationLine(std::wstring_view line);
    bool ReadSetupLine(std::wstring_view line);

    // ---- "$Alarm" ----
    bool ReadAlarmLine(std::wstring_view line);
    bool ReadPulseAlarmLine(std::wstring_view line);
    bool ReadAlarmPattern(std::wstring_view line);
    bool ReadAlarmPorts(std::wstring_view line);
    virtual bool ReadLogicAlarmLine(std::wstring_view line);
    virtual bool ReadAlarmOutput(std::wstring_view token, int32_t& output);
    // The mode, the levels in the line's order and the output that follow an alarm line's channel
    // name; false when the line ends before the output (the channel then keeps its alarm).
    bool ReadAlarmFields(kx::CHeaderTokens& tokens, stAlarmCondition& alarm,
                         std::initializer_list<int32_t*> levels);

    // ---- "$Trigger" and "$Timer" (c: 0 start, 1 stop) ----
    virtual bool ReadTriggerRepeat(std::wstring_view line);
    bool ReadTriggerSource(std::wstring_view line, int c);
    bool ReadTriggerCombination(std::wstring_view line, int c);
    bool ReadTriggerCondition(std::wstring_view line, int c);
    bool ReadTriggerLogic(std::wstring_view line, int c);
    virtual bool ReadLogicTriggerLine(std::wstring_view line, int c);
    bool ReadTimeRange(std::wstring_view line, int c);
    bool ReadAbsTime(std::wstring_view line, int c);
    bool ReadRecTime(std::wstring_view line, int c);
    bool ReadRelTime(std::wstring_view line, int c);
    bool ReadWeeklyFlag(std::wstring_view line, int c);
    bool ReadWeeklyTime(std::wstring_view line, int c);
    virtual bool ReadTriggerAlarm(std::wstring_view line, int c);
    bool ReadTimerDate(std::wstring_view line, int c);
    bool ReadTimerTime(std::wstring_view line, int c);
    bool ReadTimerMinute(std::wstring_view line, int c);

    // ---- "$Annotation" and "$Mark" ----
    bool ReadAnnotationLine(std::wstring_view line);
    virtual bool ReadLogicAnnotationLine(std::wstring_view line);
    virtual bool ReadPulseAnnotationLine(std::wstring_view line);
    bool ReadUserMarkLine(std::wstring_view line);
    // member 0 start/stop, 1 trigger, 2 alarm
    bool ReadMarkSwitch(std::wstring_view line, int member);

    // ---- "$Waveform", "$$XYApp", "$Memory", "$Dco" ----
    bool ReadLineColour(std::wstring_view line);
    bool ReadXyPenLine(std::wstring_view line);
    bool ReadXyPenColour(std::wstring_view line);
    bool ReadXyAppLine(std::wstring_view line);
    bool ReadCaptureDestination(std::wstring_view line);
    virtual bool ReadRingCapture(std::wstring_view line);
    bool ReadDcoFileName(std::wstring_view line);
    bool ReadDcoFormLine(std::wstring_view line);
    bool ReadDcoWaveTail(stOutputCh* output, kx::CHeaderTokens& tokens);
    bool ReadDcoPulseTail(stOutputCh* output, kx::CHeaderTokens& tokens);

    // ---- CSV data files: the header's lines (written in this order by WriteCsvHeader) ----
    // Vendor, Model, Version and the channel-count line.
    virtual bool WriteCsvIdentification();
    // The structure lines of the class (counts, unit lists, sensor and wireless starts).
    virtual bool WriteCsvDeviceLines();
    // "Sampling interval", "Total Data Points", "Trigger" (counts in 19 characters).
    bool WriteCsvSamplingLines();
    // "Start time", "End time", "Trigger time" (date and time as two fields), "Offset time".
    bool WriteCsvTimeLines();
    // "AMP settings", its caption line and one row per analog channel in use.
    virtual bool WriteCsvAnalogTable();
    virtual bool WriteCsvAnalogCaption();
    virtual bool WriteCsvAnalogRows();
    // The row of a flat analog channel (base form); false when the channel gets none.
    virtual bool FormatCsvAnalogRow(int flat, std::wstring& row);
    // The six scaling fields of a row (six empty ones where they do not apply, base form).
    virtual bool AppendCsvScalingCells(int flat, std::wstring& row);
    // The line after the analog table: the "Logic/Pulse" line of the unit's mode (the two-unit
    // models) or the caption line of the logic and pulse rows.
    virtual bool WriteCsvPulseCaption();
    bool WriteCsvLogicPulseLine();
    virtual bool WriteCsvLogicTable();
    virtual bool WriteCsvPulseTable();
    virtual bool WriteCsvAcMode();
    virtual bool WriteCsvUserMarks();
    // The caption line and the unit line of the record columns.
    virtual bool WriteCsvColumnCaptions();
    virtual void AppendCsvTimeColumns(std::wstring& captions, std::wstring& units);
    virtual void AppendCsvAnalogColumns(std::wstring& captions, std::wstring& units);
    virtual void AppendCsvLogicPulseColumns(std::wstring& captions, std::wstring& units);
    virtual void AppendCsvAlarmColumns(std::wstring& captions, std::wstring& units);
    virtual void AppendCsvAlarmLogicPulseColumns(std::wstring& captions, std::wstring& units);
    virtual void AppendCsvAlarmOutColumns(std::wstring& captions, std::wstring& units);
    // The unit-line texts of the bit columns and the channels one alarm column covers.
    virtual std::wstring GetCsvLogicPlaceholder() const;
    virtual std::wstring GetCsvAlarmPlaceholder() const;
    virtual std::wstring GetCsvAlarmLogicPlaceholder() const;
    virtual std::wstring GetCsvAlarmPulsePlaceholder() const;
    virtual int GetCsvAlarmBlockSize() const;

    // ---- CSV data files: the names and modes the writers and readers share ----
    // Caption of the alarm column of analog channels index.. (level: the end of the range).
    virtual std::wstring GetAlarmColumnName(int index, int level) const;
    virtual std::wstring GetLogicAlarmColumnName(int index, int level) const;
    virtual std::wstring GetPulseAlarmColumnName(int index, int level) const;
    // 1 off, 2 logic, 3 pulse: of the logic/pulse unit (unit 1 of the two-unit models) or by
    // the channel counts.
    virtual int GetLogicPulseMode() const;
    int GetLogicMode() const;
    int GetPulseMode() const;
    // Which bit columns the record has: logic, alarm-logic, pulse, alarm-pulse (only the flags
    // the class decides are set).
    virtual void GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const;
    // Decimals of a value text; 3 for a thermocouple channel in the classes after Kelmar.
    virtual bool GetValueDigits(int channel, std::wstring_view text, int& digits) const;
    bool GetDecimalDigits(int channel, std::wstring_view text, int& digits) const {
        return GetValueDigits(channel, text, digits);
    }
    // The channel offsets of the relay units (Ermak and Lumsar with the RT data mode 3).
    virtual bool BuildRtChannelOffsets();

    // ---- CSV data files: reading ----
    // Applies one key line of the settings pass by its key id (ids without a parser: nothing).
    bool ApplyCsvKeyLine(std::wstring_view line, int32_t keyId);
    bool ApplyCsvHeaderLine(std::wstring_view line, int32_t keyId) { return ApplyCsvKeyLine(line, keyId); }
    // "Start time", "End time", "Trigger time" (the trigger time plus the span up to the
    // trigger record); true.
    bool ParseCsvStartTime(std::wstring_view line);
    bool ParseCsvEndTime(std::wstring_view line);
    bool ParseCsvTriggerTime(std::wstring_view line);
    // The identification pass over a CSV header held in memory (NUL-terminated, code page).
    virtual bool ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info);
    // The record-column caption line into the data order and the CSV record size.
    virtual bool ParseCsvColumnCaptions(std::wstring_view line);
    bool ParseCsvCaptionLine(std::wstring_view line) { return ParseCsvColumnCaptions(line); }
    // Table rows: amplifier, logic/pulse mode, pulse, logic, AC wiring, logic colours, user
    // marks, X-Y pairs. False when the row's first field names no channel or item.
    virtual bool ParseCsvAmpRow(std::wstring_view line);
    virtual bool ParseCsvLogicPulseRow(std::wstring_view line);
    virtual bool ParseCsvPulseRow(std::wstring_view line);
    virtual bool ParseCsvLogicRow(std::wstring_view line);
    virtual bool ParseCsvAcWiringRow(std::wstring_view line);
    bool ParseCsvLogicColorRow(std::wstring_view line);
    bool ParseCsvUserMarkRow(std::wstring_view line);
    bool ParseCsvXyRow(std::wstring_view line);
    bool ParseCsvChannelLine(std::wstring_view line) { return ParseCsvAmpRow(line); }
    bool ParseCsvLogicPulseLine(std::wstring_view line) { return ParseCsvLogicPulseRow(line); }
    bool ParseCsvPulseLine(std::wstring_view line) { return ParseCsvPulseRow(line); }
    bool ParseCsvLogicLine(std::wstring_view line) { return ParseCsvLogicRow(line); }
    bool ParseCsvAcModeLine(std::wstring_view line) { return ParseCsvAcWiringRow(line); }
    // The checks of the identification pass: 1 the file's first field holds no other
    // separator after "Vendor", else 0 (with its message in read mode 1); 255 a line that
    // settles nothing, 1 its version has the program's decimal mark, 0 another one.
    int CheckCsvDelimiter(std::wstring_view firstField);
    int CheckCsvDecimalMark(std::wstring_view line);
    // "Model": the model id of the line's value (without its quotes) into the record; false,
    // leaving it, for a name no model has.
    bool IdentifyCsvModel(std::wstring_view line, stDeviceInfo& info);
    // The key id of a CSV line's key in the column of the file's "Vendor" line, searched from
    // the row of the last match on; false when no row has it.
    bool LookupCsvKey(std::wstring_view key, int32_t& keyId);
    bool LookupCsvLabel(std::wstring_view key, int32_t& keyId) { return LookupCsvKey(key, keyId); }
    // The separator of the header object (the program's CSV setting, or the file's once read).
    wchar_t GetCsvSeparatorChar() const { return m_csvSeparatorChar; }
    void SetCsvCodes(int32_t separatorCode, int32_t decimalMarkCode);
    bool IsJapaneseLabels() const { return m_japaneseLabels == 1; }
    void SetJapaneseLabels(bool japanese) { m_japaneseLabels = japanese ? 1 : 0; }

    // ---- state ----
    CSettingParam* GetSettings() const { return m_settings; }
    void SetSettings(CSettingParam* settings) {
        m_settings = settings;
        m_rows.reset();
        m_positions.reset();
    }
    int32_t GetByteCount() const { return m_byteCount; }
    void SetByteCount(int32_t count) { m_byteCount = count; }
    int32_t GetModelId() const { return m_modelId; }
    int32_t GetFileKind() const { return m_fileKind; }
    int32_t m_readMode = 1;
    int32_t m_firmwareBlank = 0;  // the file conversion sets 1 for QZV files made from CSV files

    // Test seams: the code page, the clock of the header id and the pause
    // between open attempts.
    void SetAnsiCodec(const kx::IAnsiCodec* codec) {
        m_codec = codec ? codec : &kx::SystemAnsiCodec();
        m_line.SetCodec(m_codec);
    }
    void SetClock(std::function<kx::stHeaderClock()> clock) { m_clock = std::move(clock); }
    void SetOpenRetryDelay(int milliseconds) { m_retryDelayMs = milliseconds; }
    // Test seam: the size up to which a header is held and written in one piece.
    void SetPendingLimit(size_t bytes) { m_pendingLimit = bytes; }

    // The channel rows of the settings: mapped when a write begins, kept
    // while it lasts (a section written on its own maps them for itself).
    // Their keys and key lines are kept for later writes (of a few loggers)
    // while the settings' class, model, code page and channel positions stay
    // the same (a recording writes a header per file).
    // Inline: the channel lines ask for a row at every field.
    const stHeaderChannelRows& Rows() { return m_rows ? *m_rows : MapChannelRows(); }
    const stHeaderChannelRows& MapChannelRows();

    // ---- nested line strategies ----
    // What the channel-line strategies read: the settings and the section's rows.
    class CChannelLineRows {
    protected:
        CChannelLineRows(CSettingParam& settings, const stHeaderChannelRows* rows)
            : m_settings(settings), m_rows(rows) {}
        ~CChannelLineRows() = default;
        // The row of a flat analog channel (mapped here when there are no rows).
        const stHeaderChannelRow& Row(int flat) const;
        CSettingParam& m_settings;
        const stHeaderChannelRows* m_rows;
        mutable stHeaderChannelRow m_scratch;
        mutable std::string m_scratchKeyLine;  // what m_scratch.keyLine shows
    };
    // "$Strain", "$$Calibration", "$Mic" and "$Amp" channel lines: one format
    // operation each, made on the stack for one line.
    class CWriteHeaderStrainNone : public CChannelLineRows {
    public:
        explicit CWriteHeaderStrainNone(CSettingParam& settings, const stHeaderChannelRows* rows = nullptr)
            : CChannelLineRows(settings, rows) {}
        virtual ~CWriteHeaderStrainNone() = default;
        virtual void Format(int flat, kx::CHeaderLine& line) const;
    };
    using CWriteHeaderAmp = CWriteHeaderStrainNone;
    class CWriteHeaderStrainG : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderStrainS : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderStrainCalibration : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderStrainMic : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpV : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpM : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpDcb : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpCha : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    // "$$Scale" lines.
    class CWriteHeaderMeasScale : public CChannelLineRows {
    public:
        explicit CWriteHeaderMeasScale(CSettingParam& settings, const stHeaderChannelRows* rows = nullptr)
            : CChannelLineRows(settings, rows) {}
        virtual ~CWriteHeaderMeasScale() = default;
        virtual void Format(int flat, kx::CHeaderLine& line) const;
    };
    class CWriteHeaderMeasScaleCha : public CWriteHeaderMeasScale {
    public:
        using CWriteHeaderMeasScale::CWriteHeaderMeasScale;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderMeasScalePulse : public CWriteHeaderMeasScale {
    public:
        using CWriteHeaderMeasScale::CWriteHeaderMeasScale;
        void Format(int flatPulse, kx::CHeaderLine& line) const override;
    };

protected:
    // Keeps the channel rows for the time of a section (or a whole header).
    class RowScope {
    public:
        explicit RowScope(CFileHeaderEx& header);
        ~RowScope();
        RowScope(const RowScope&) = delete;
        RowScope& operator=(const RowScope&) = delete;

    private:
        CFileHeaderEx& m_header;
        bool m_owner;
    };
    const stHeaderChannelRow& AnalogRow(int flat) { return Rows().analog[static_cast<size_t>(flat)]; }
    const stHeaderChannelRow& PulseRow(int n) { return Rows().pulse[static_cast<size_t>(n)]; }
    const stHeaderChannelRow& LogicRow(int n) { return Rows().logic[static_cast<size_t>(n)]; }
    // The operand name of a flat analog number (CSettingParam::OperandKeyName), kept per write.
    const std::wstring& OperandKey(int flat);
    // The frame of every text header: the section writers run between the
    // open and the end line.
    bool WriteTextHeaderFrame(const std::wstring& path, CSettingParam* settings,
                              const std::function<void()>& sections);
    // Which "$$Data" lines a model class writes.
    struct DataStyle {
        enum Counts { kCountsNone, kCountsBoth, kCountsOfUnit1 };
        bool logicFormat = false;  // ", Logic" after "BinaryData" with logic channels
        bool setupAlways = false;
        bool revolution = false;  // ", RPM"
        bool lowerSample = false;
        bool pulseSample = false;
        bool externalLines = true;
        bool maxChannels = true;
        Counts logicPulseCounts = kCountsNone;
        bool statLine = true;
    };
    DataStyle BaseDataStyle() const;
    bool WriteDataLines(const DataStyle& style, const std::function<void()>& afterType,
                        const std::function<void()>& afterCounts);
    // "$Pulse" of the modular models and Istel: "H" for that slope code.
    bool WriteModularPulseLines(int32_t highSlope);
    // How a model class writes "$Alarm".
    struct AlarmStyle {
        enum Condition { kNone, kCombinationText, kDetectBase, kDetectKelmar };
        bool modular = false;  // only channels in use; outputs as alarm target values
        Condition condition = kNone;
    };
    bool WriteAlarmLines(const AlarmStyle& style);
    // "$Trigger" with its class lines between "Repeat" and the blocks.
    bool WriteTriggerLines(const std::wstring& repeat, const std::function<void()>& classLines);
    std::wstring RepeatText(bool byCode) const;
    void WriteRepeatTimeAndPret();
    // "$$Start"/"$$Stop" blocks; the modular form adds its sub-blocks.
    bool WriteStartStopLines(int condition, bool modular, bool timeRange);
    // "$Mark"; the Kelmar class looks the switch texts up by code.
    bool WriteMarkLines(bool switchesByCode);
    // "$Memory" lines of the model classes.
    struct MemoryStyle {
        enum Ring { kRingByModel, kRingMode, kRingSwitch };
        bool istel = false;  // pulse sampling and the file-name and memory lines
        Ring ring = kRingByModel;
        bool relay = false;
        bool memoryLoop = false;
    };
    bool WriteMemoryLines(const MemoryStyle& style);
    // "$Measure" with or without "$$Calculation".
    bool WriteMeasureLines(bool calculation);
    // Analog span lines as stored, and one pulse span line.
    void WriteSimpleSpanLines();
    void WritePulseSpanLine(int flatPulse, int64_t lower, int64_t upper);
    // "$$Span" of the two-unit models: pulse spans before scaling.
    bool WriteRatioSpanSection();
    // Parts of the data-order lists.
    bool StoredAnalogChannels(std::vector<int>& flats) const;
    void AppendListedChannels(std::wstring& text, int* listed);
    void AppendUnitLogicPulseTokens(std::wstring& text, bool highLow);
    void AppendGroupAlarms(std::wstring& text) const;
    // "AlarmN" for every analog alarm word of the column list the records hold (N: the word's
    // place among the list's alarm words); false for settings without a column list.
    bool AppendStoredAlarmWords(std::wstring& text) const;
    // How the two-unit models name their columns.
    struct TwoUnitNames {
        bool highLow;         // a pulse as its high and low word
        bool numberedAlarms;  // "Alarm1", "Alarm2" rather than "Alarm"
        const wchar_t* alarmOut;
    };
    bool AppendTwoUnitColumns(std::wstring& text, const TwoUnitNames& names);
    // Whether the records hold the logic word, and the logic alarm word, of a logic/pulse unit.
    bool IsLogicWordStored(int unit) const;
    bool IsLogicAlarmStored(int unit) const;
    void AppendKelmarGroups(std::wstring& text, int listedAnalog, bool everyGroupWhenFlagged);
    bool AppendKelmarColumns(std::wstring& text);
    // Whether the column list holds a column of the kind (true without a column list).
    bool ListHoldsKind(int32_t kind) const;
    // How many columns of the kind the column list holds (1 without a column list).
    int ListKindCount(int32_t kind) const;
    // "$Common" with or without the user lines of the older models.
    bool WriteCommonLines(bool userLines);
    // Writes the line composed in m_line. Inline, as the next two: a large header has some 15,000
    // lines, and their calls were a tenth of its cost.
    bool FlushLine() {
        m_byteCount += static_cast<int32_t>(m_line.Size() + 2);
        if (!m_open) {
            m_line.Begin();
            return false;
        }
        m_line.End();
        return m_line.All().size() < m_pendingLimit || FlushPending();
    }
    // Starts a line in m_line: two blanks, the key in 12 columns and "= ".
    kx::CHeaderLine& KeyLine(std::wstring_view key, int width = 12);
    kx::CHeaderLine& KeyLine(const stHeaderChannelRow& row) {
        m_line.Begin();
        m_line.Ascii(row.keyLine);
        return m_line;
    }
    // "  CH%-10d= "
    kx::CHeaderLine& ChannelNumberLine(int number);
    kx::CHeaderLine& BeginLine() {
        m_line.Begin();
        return m_line;
    }
    // Gives the finished lines to the file.
    bool FlushPending();
    // File position of the line being composed.
    int64_t LinePosition() const {
        return m_fileBytes + static_cast<int64_t>(m_line.All().size() - m_line.Size());
    }
    // Fills the header size into the "HeaderSiz" line while the line is still
    // held, exactly as the in-place update would; false when it is not held.
    bool FillHeaderSize();

    const stDeviceSetting& Record() const;
    int ModelIdOfSettings() const;
    // Line of an in-place update for a key id; empty when the id has none.
    std::wstring PatchLineFor(int32_t keyId, int64_t value) const;
    // Walks the lines of an open file; calls visit(line without its end, key,
    // key id, position) until it returns true (then true), "$EndHeader" (then
    // endResult) or the end of the file (then false).
    bool ScanHeaderLines(const std::function<bool(const std::wstring&, int32_t, int64_t)>& visit,
                         bool endResult);
    // The trigger or stop time as "$$Time" writes it (dual-sampling offsets).
    int64_t DualSamplingAdjusted(int64_t time, bool stop) const;
    void ResetKeyCursor(int row);
    // True when the line at position (of the open file) holds the key of the patch line and has
    // length bytes before its line end (read as length + 1 bytes, no line read around them).
    bool LineHoldsKey(int64_t position, const std::wstring& patchLine, size_t length);

    CSettingParam* m_settings = nullptr;
    int32_t m_modelId = 0;
    int32_t m_fileKind = 0;
    int32_t m_csvSeparator = 2;
    wchar_t m_csvSeparatorChar = L',';
    int32_t m_decimalMark = 1;
    wchar_t m_decimalMarkChar = L'.';
    int32_t m_japaneseLabels = 0;
    bool m_open = false;
    kx::CHeaderFile m_file;
    int32_t m_keyStartRow = 1;
    int32_t m_sectionStartRow = 0;
    int32_t m_sectionId = 0;
    int32_t m_byteCount = 0;
    int32_t m_retryCounter = 0;
    std::wstring m_path;
    const kx::IAnsiCodec* m_codec;
    kx::CHeaderLine m_line;       // lines not yet given to the file, then the one being composed
    size_t m_pendingLimit;        // finished lines held up to this size
    int64_t m_fileBytes = 0;      // bytes given to the file since it was opened
    int64_t m_headerSizeAt = -1;  // file position of the "HeaderSiz" line being written
    std::function<kx::stHeaderClock()> m_clock;
    int m_retryDelayMs = 1000;
    std::shared_ptr<stHeaderChannelRows> m_rows;
    std::wstring m_operandScratch;
    std::wstring m_patchPath;                            // the file the positions below belong to
    std::vector<std::pair<int32_t, int64_t>> m_patchAt;  // key id -> start of its line

    // ---- reading ----
    // The tokens of a key line; a token over the bound refuses the header.
    kx::CHeaderTokens Tokens(std::wstring_view line, wchar_t separator = L',') {
        return kx::CHeaderTokens(line, separator, &m_tokenOverflow);
    }
    // Marks the read as failed with the reason (logged once); false.
    bool RefuseHeader(const std::wstring& reason);
    // The next line of a header text into m_wideLine; false (refused) at the text's end or for
    // a line too long.
    bool TakeBufferLine(const char*& position);
    // The loop of every text read: each line of the file (converted from the
    // code page, its line end removed) to perLine until it answers 1 (done,
    // true) or -1 (failed, false); false at the end of the file.
    bool ReadFileLines(const std::wstring& path, const std::function<int(std::wstring_view)>& perLine);
    // The same over the file already open for reading; closes it.
    bool ReadOpenFileLines(const std::function<int(std::wstring_view)>& perLine);
    // One line of a settings pass: 0 go on, 1 "$EndHeader", -1 refused.
    int ReadSettingsLine(std::wstring_view line);
    // The modular models: the logic and pulse counts the "Function" line written from the units
    // gives on the next read.
    void SettleLogicPulseCounts();
    // ---- CSV data files ----
    // The lines of the open file from its position: each without its line end (converted from
    // the code page, or from UTF-8 after a UTF-8 byte-order mark) to perLine, until perLine
    // answers non-zero (then true for 1); false at the end. A UTF-16 file and a line over the
    // bound are refused.
    bool ReadCsvLines(const std::function<int(std::wstring_view)>& perLine);
    // A line of the written header, counted and composed as WriteLine does.
    bool WriteCsvLine(const std::wstring& line) { return WriteLine(line); }
    // The label of a key id in the header's language.
    std::wstring CsvLabel(int32_t keyId) const;
    // Vendor, Model, Version and the channel count under that key id; the Kelmar unit lists.
    bool WriteCsvIdentificationLines(int32_t countKeyId);
    bool WriteCsvUnitListLines();
    // The identification pass per class: the base and modular form, the Kelmar form, the
    // two-unit form.
    enum class CsvInfoForm { kFull, kKelmar, kTwoUnit };
    bool ReadCsvDeviceInfoText(const char* text, stDeviceInfo& info, CsvInfoForm form);
    // The token-table design of the caption line and the forms of its alarm tokens.
    enum class CsvCaptionForm { kBase, kKelmar, kArvex, kHovra };
    bool ParseCsvCaptionTokens(std::wstring_view line, CsvCaptionForm form);
    // The base and two-unit forms of the amplifier row.
    bool ParseCsvAmpRowBase(std::wstring_view line, bool twoUnit);
    // The span up to the trigger record in 100 ns, as the "Trigger time" line adds it.
    int64_t CsvTriggerSpan(int64_t triggerPosition) const;
    // What the "Trigger time" line holds for a trigger time: the time of the first record (the
    // trigger time less the span up to the trigger record, the first record's fraction added), so
    // that a read that adds the span gives the trigger time again.
    int64_t CsvTriggerLineTime(int64_t triggerTime, int64_t triggerPosition) const;
    size_t m_csvKeyCursor = 0;
    bool m_csvUtf8 = false;
    std::unique_ptr<stHeaderPositions> m_positions;
    AppSettingsRecord* m_appTarget = nullptr;
    stDeviceEntry* m_entryTarget = nullptr;
    std::wstring m_readError;
    bool m_tokenOverflow = false;
    std::string m_byteLine;
    std::wstring m_wideLine;

private:
    // ---- keys of the application settings file and the condition files ----
    // Each takes the line and writes into the target the header object keeps: the application
    // record, the saved entry or the settings. Without that target it changes nothing and gives
    // false. ReadConditionKey dispatches to them by key id.
    // "$Application", "$$Print", "$$FilePath", "$$Image"
    bool ReadPcIcon(std::wstring_view line);
    bool ReadTrashIcon(std::wstring_view line);
    bool ReadMultiWindow(std::wstring_view line);
    bool ReadCsvConfig(std::wstring_view line);
    bool ReadWindowRect(std::wstring_view line);
    bool ReadDebugMode(std::wstring_view line);       // false when more values follow
    bool ReadMaxTab(std::wstring_view line);          // false when more values follow
    bool ReadCheckSumSwitch(std::wstring_view line);  // false when more values follow
    bool ReadLanSetting(std::wstring_view line);
    bool ReadAppRemotePass(std::wstring_view line);
    bool ReadPrintSetting(std::wstring_view line, int32_t keyId);  // false for ids other than 301..305
    bool ReadRecentFile(std::wstring_view line);                   // false without "NO"
    bool ReadImagePosition(std::wstring_view line);
    bool ReadImageSize(std::wstring_view line);
    // "$$DeviceEx"; false without "NOE"
    bool ReadDeviceListEntry(std::wstring_view line);
    // "$Device", "$$Excel", "$Group"
    bool ReadDeviceRemotePass(std::wstring_view line);
    bool ReadDeviceIcon(std::wstring_view line);
    bool ReadMailEnable(std::wstring_view line);
    bool ReadExcelEnable(std::wstring_view line);
    bool ReadGroupChannel(std::wstring_view line);
    // "$$AppParam", "$$StretchParam", "$$EditScaleParam", "$$FFT" (stretch keys: false
    // without their prefix)
    bool ReadListFilter(std::wstring_view line);
    bool ReadFftZoomF(std::wstring_view line);
    bool ReadFftZoomN(std::wstring_view line);
    bool ReadFftSpanMax(std::wstring_view line);
    bool ReadFftSpanMin(std::wstring_view line);
    bool ReadXyCursorA(std::wstring_view line);
    bool ReadXyCursorB(std::wstring_view line);
    bool ReadCursorLinkFlag(std::wstring_view line);
    bool ReadDualSamplingMode(std::wstring_view line);
    bool ReadStretchChannel(std::wstring_view line);
    bool ReadStretchXy(std::wstring_view line);
    bool ReadEditScaleChannel(std::wstring_view line);
    bool ReadEditScaleXy(std::wstring_view line);
    bool ReadPeakFilter(std::wstring_view line);
    bool ReadFftZone(std::wstring_view line);
    // Calculated channels, into the saved entry's list and the settings' list (whichever are
    // there); false for a malformed key or channel, or a definition a list does not hold.
    bool ReadCalcDefinition(std::wstring_view line);
    bool ReadCalcOperand(std::wstring_view line);
    bool ReadCalcScalingPoints(std::wstring_view line);
    // "$DualSampling", into the settings
    bool ReadCurrentFilePath(std::wstring_view line);
    bool ReadCurrentStartTimer(std::wstring_view line);
    bool ReadCurrentStopTimer(std::wstring_view line);
    bool ReadEventFilePath(std::wstring_view line);
};

namespace kx {

// The checksum object in the checksum slot of a settings object; nullptr
// when none is attached. The data-file writer feeds it every data byte.
Crc32c* GetAttachedChecksum(const CSettingParam& settings);

// The value field of a user-mark line: the quoted text, exactly 32 characters.
std::wstring FormatUserMarkValue(const std::wstring& text);

constexpr size_t kMaxHeaderKey = 31;

// Forgets the channel rows kept for later headers: the next header maps its
// channels and makes their keys anew, as the first header of a program run.
void DropKeptHeaderRows();

// Reads a settings object from a data file's header (the header reader);
// installed by the reading side, nullptr until then.
using SettingsFromFileReader = CSettingParam* (*)(const std::wstring& path, int readMode);
void SetSettingsFromFileReader(SettingsFromFileReader reader);

}  // namespace kx

// Key of a header line: the leading run of letters, digits, "_" and "$"
// (at most kx::kMaxHeaderKey characters; false for a longer run).
bool ExtractHeaderKey(const std::wstring& line, std::wstring& key);
bool ExtractHeaderKey(std::wstring_view line, std::wstring_view& key);

// 1 when none of the readable files comes from a logger with environment
// units, 0 as soon as one does.
int FilesHaveNoEnvironmentUnits(const std::vector<std::wstring>& paths);

// ---- reading: the frame's free parts ----

// A new settings object from a data file's header (both passes), or nullptr
// when the file is missing, its header cannot be read or breaks the limits;
// the reason goes to *error when given. The caller frees the object with
// CSettingParam::DeleteFactory. readMode 1 lets the CSV checks show their
// messages.
CSettingParam* CreateSettingParamFromFile(const std::wstring& path, int readMode,
                                          std::wstring* error = nullptr);
// Installs CreateSettingParamFromFile as the reader of the environment-unit
// check (program start-up) and removes it again.
void InstallHeaderReader();
void RemoveHeaderReader();
// Completes the unit lists of an identification record from its model and
// counts; false when they do not fit the record's 100 units.
bool CompleteDeviceInfo(stDeviceInfo& info);
// At most 100 units and 1200 analog, logic and pulse channels in all, no
// negative count; the reason when not.
bool CheckDeviceInfoLimits(const stDeviceInfo& info, std::wstring& reason);
// The number before "CH" of the first value; false without "CH".
bool ParseChannelCountText(std::wstring_view line, int32_t& value);
void ReadWirelessUnitFlags(std::wstring_view line, stDeviceInfo& info);
void ReadRtUnitFlags(std::wstring_view line, stDeviceInfo& info);
void ReadRtMaxChannels(std::wstring_view line, stDeviceInfo& info);
// The LogicPulseTable codes of a "Function" line (separator: the first of
// ",", ";", TAB and "." in the line).
std::vector<int32_t> ReadLogicPulseFunctionList(std::wstring_view line);
// One line of a logger's header text, up to and including its LF, converted;
// the position after it, nullptr when the text ends before an LF.
const char* ReadBufferLine(const char* position, std::wstring& line);
// The two display font settings of the application: the second from the
// language text 10, the first fixed.
bool LoadFontSettings(AppSettingsRecord& record);
namespace kx {
// The same from a given language text.
void FillFontSettings(AppSettingsRecord& record, const std::wstring& text);
}  // namespace kx
