// Header classes of the logger model families.
#pragma once

#include "fileheader/FileHeaderEx.h"

// Arvex and Dulvo.
class CFileHeaderExArvex : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    // CSV data files
    bool WriteCsvDeviceLines() override;
    bool WriteCsvUserMarks() override;
    int GetLogicPulseMode() const override;
    void GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const override;
    bool GetValueDigits(int channel, std::wstring_view text, int& digits) const override;
    bool ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) override;
    bool ParseCsvColumnCaptions(std::wstring_view line) override;
    bool ParseCsvAmpRow(std::wstring_view line) override;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteMarkSection() override;
    bool WriteSpanSection() override;
    bool WriteUnitLines() override;
    bool WriteLogiPulSection() override;

    bool ReadLogicPulseFunction(std::wstring_view line) override;
    bool ReadScaleLine(std::wstring_view line) override;
    bool ReadPulseScaleLine(std::wstring_view line) override;
};

// Bortz and the modular models derived from it.
class CFileHeaderExBortz : public CFileHeaderExArvex {
public:
    using CFileHeaderExArvex::CFileHeaderExArvex;
    // ---- CSV data files ----
    bool WriteCsvIdentification() override;
    bool WriteCsvDeviceLines() override;
    bool WriteCsvAnalogCaption() override;
    bool WriteCsvAnalogRows() override;
    bool AppendCsvScalingCells(int flat, std::wstring& row) override;
    bool WriteCsvPulseCaption() override;
    bool WriteCsvLogicTable() override;
    bool WriteCsvPulseTable() override;
    bool WriteCsvAcMode() override;
    void AppendCsvTimeColumns(std::wstring& captions, std::wstring& units) override;
    void AppendCsvAnalogColumns(std::wstring& captions, std::wstring& units) override;
    void AppendCsvLogicPulseColumns(std::wstring& captions, std::wstring& units) override;
    void AppendCsvAlarmColumns(std::wstring& captions, std::wstring& units) override;
    void AppendCsvAlarmLogicPulseColumns(std::wstring& captions, std::wstring& units) override;
    void AppendCsvAlarmOutColumns(std::wstring& captions, std::wstring& units) override;
    // The lines and rows the modular models add.
    virtual bool WriteCsvGsStartLine();
    virtual bool WriteCsvWlStartLine();
    virtual bool WriteCsvRtStartLine();
    virtual bool WriteCsvMaxLogicLine();
    // "Logic/Pulse" with the mode of each family's logic/pulse unit (KX and WL1; seven
    // families in the Ermak class).
    virtual bool WriteCsvFamilyLpLine();
    virtual bool WriteCsvTempUnitLine();
    virtual bool WriteCsvAnalogRowEx(int flat);
    // The module-kind field of a row, separator included (combined modules by channel).
    virtual std::wstring GetCsvAmpText(int flat);
    virtual bool WriteCsvPulseRow(int index);
    virtual bool WriteCsvLogicRow(int index);

    bool ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) override;
    bool ParseCsvColumnCaptions(std::wstring_view line) override;
    bool ParseCsvAmpRow(std::wstring_view line) override;
    bool ParseCsvLogicPulseRow(std::wstring_view line) override;
    bool ParseCsvLogicRow(std::wstring_view line) override;
    bool ParseCsvAcWiringRow(std::wstring_view line) override;
    // The columns of the caption line: each stores its item at the position and moves it on;
    // true when it stored one.
    virtual bool AddCsvNumberColumn(int& position);
    virtual bool AddCsvDateTimeColumn(int& position);
    virtual bool AddCsvSubsecondColumn(int& position);
    virtual bool AddCsvChannelColumn(std::wstring_view field, int& position);
    virtual bool AddCsvPzColumn(std::wstring_view field, int& position);
    virtual bool AddCsvWlColumn(std::wstring_view field, int& position);
    virtual bool AddCsvRtColumn(std::wstring_view field, int& position);
    virtual bool AddCsvLogicColumn(std::wstring_view field, int& position);
    virtual bool AddCsvPulseColumn(std::wstring_view field, int& position);
    virtual bool AddCsvAlarmColumn(std::wstring_view field, int& position, int& alarmCount);
    virtual bool AddCsvAlarmLogicPulseColumn(std::wstring_view field, int& position);
    virtual bool AddCsvAlarmCalcColumn(std::wstring_view field, int& position);
    virtual bool AddCsvAlarmOutColumn(std::wstring_view field, int& position);
    virtual bool AddCsvCalcColumn(std::wstring_view field, int& position);
    virtual bool AddCsvEndColumn(int& position);

    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteAlarmSection() override;
    bool WriteSpanSection() override;
    bool WriteLogiPulSection() override;
    bool WritePulseSection() override;
    bool WriteLogicSection() override;
    bool WriteCommonSection() override;
    bool WriteAmpSection() override;
    bool WriteStartStopSections(int condition) override;
    bool WriteMemorySection() override;

    // "$$Data" of the modular models with at least that many AC-mode entries.
    bool WriteModularDataSection(int acEntries);
    // "$$Data" lines of the modular models.
    virtual bool WritePzStartCh();
    virtual bool WriteWlStartCh();
    virtual bool WriteRtStartCh();
    virtual bool WriteWirelessUnitLines();
    virtual bool WriteAcModeLine(int minimum);
    virtual bool WriteAccModeLine(int minimum);
    // Parts of the data-order list.
    virtual bool AppendOrderChannels(std::wstring& text);
    virtual bool AppendOrderChannel(int flat, std::wstring& text);
    virtual bool AppendOrderPulses(std::wstring& text);
    virtual bool AppendOrderLogic(std::wstring& text);
    virtual bool AppendOrderAlarms(std::wstring& text);
    virtual bool AppendOrderAlarmLogicPulse(std::wstring& text);
    virtual bool AppendOrderAlarmOut(std::wstring& text);

    // Pulse tokens; the Ermak form leaves a gap of four before the wireless
    // units when there are no sensor units.
    bool AppendModularPulses(std::wstring& text, bool wirelessGap);

    // ---- reading ----
    int ReadDataOrder(std::wstring_view line) override;
    int ReadAcMode(std::wstring_view line) override;
    int ApplyAcWiringList(const std::vector<int32_t>& codes) override;
    bool ReadAmpChannel(std::wstring_view line) override;
    bool ReadLogicPulseFunction(std::wstring_view line) override;
    bool ReadPulseLine(std::wstring_view line) override;
    bool ReadLogicLine(std::wstring_view line) override;
    bool ReadLogicAlarmLine(std::wstring_view line) override;
    bool ReadAlarmOutput(std::wstring_view token, int32_t& output) override;
    bool ReadLogicTriggerLine(std::wstring_view line, int c) override;
    bool ReadTriggerAlarm(std::wstring_view line, int c) override;

    // Columns of the data-order list: each stores its item at i (and moves i on).
    using CFileHeaderEx::ReadOrderPulse;
    virtual bool ReadOrderChannel(std::wstring_view token, int& i);
    virtual bool ReadOrderPz(std::wstring_view token, int& i);
    virtual bool ReadOrderWl(std::wstring_view token, int& i);
    virtual bool ReadOrderRt(std::wstring_view token, int& i);
    virtual bool ReadOrderPulse(std::wstring_view token, int& i);
    virtual bool ReadOrderLogic(std::wstring_view token, int& i, bool& logicHigh);
    virtual bool ReadOrderAlarm(std::wstring_view token, int& i, int& alarmCount);
    virtual bool ReadOrderAlarmLogicPulse(std::wstring_view token, int& i, bool& alarmHigh);
    virtual bool ReadOrderAlarmOut(std::wstring_view token, int& i);
    virtual bool ReadOrderStatus(std::wstring_view token, int& i);
    virtual bool ReadOrderEnd(int& i);

    // "$Amp" lines: one operation per value (true when its token was the
    // last of the line) and one chain per module kind.
    virtual bool ReadAmpDesignator(kx::CHeaderTokens& tokens, int& flat);
    virtual bool ReadAmpModule(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpInputType(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpRange(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpFilter(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpTempInput(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpTempRange(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpValue16(kx::CHeaderTokens& tokens, int flat, int32_t& value);
    virtual bool ReadAmpAtempOffset(kx::CHeaderTokens& tokens, int flat, int32_t& value);
    virtual bool ReadAmpAtempLevel(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpCo2Switch(kx::CHeaderTokens& tokens, int flat, int32_t& code);
    virtual bool ReadAmpAcValue1(kx::CHeaderTokens& tokens, int flat, int32_t& value);
    virtual bool ReadAmpAcValue2(kx::CHeaderTokens& tokens, int flat, int32_t& value);
    virtual bool ReadAmpM(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpVT(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpTSR(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpTH(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpLU(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpCO2(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpAT(kx::CHeaderTokens& tokens, int flat);
    virtual bool ReadAmpAC(kx::CHeaderTokens& tokens, int flat);

protected:
    // The data-order list with or without the alarm words of the calculated channels.
    int ReadModularDataOrder(std::wstring_view line, bool alarmCalc);
    // Input type and range, which every chain reads first; true when the chain ends there.
    bool ReadAmpInputAndRange(kx::CHeaderTokens& tokens, int flat);

    // "$Amp" lines of the modular models' modules.
    class CWriteHeaderAmpM : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpVT : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTSR : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpAT : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpAC : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpLU : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpCO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH_LU : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpTH_CO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
    class CWriteHeaderAmpLU_CO2 : public CWriteHeaderStrainNone {
    public:
        using CWriteHeaderStrainNone::CWriteHeaderStrainNone;
        void Format(int flat, kx::CHeaderLine& line) const override;
    };
};

class CFileHeaderExCimra : public CFileHeaderExBortz {
public:
    using CFileHeaderExBortz::CFileHeaderExBortz;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMemorySection() override;
    int ReadDataOrder(std::wstring_view line) override;
    bool ReadRingCapture(std::wstring_view line) override;
    // The alarm word of the next block of ten calculated channels.
    virtual bool ReadOrderAlarmCalc(std::wstring_view token, int& i);
    // Alarm words of the calculated channels in the data-order list.
    virtual bool AppendOrderAlarmCalc(std::wstring& text);

protected:
    int StoredAlarmCalcWords() const;
};

class CFileHeaderExFenzu : public CFileHeaderExCimra {
public:
    using CFileHeaderExCimra::CFileHeaderExCimra;
    bool AppendOrderAlarmCalc(std::wstring& text) override;
};

class CFileHeaderExErmak : public CFileHeaderExBortz {
public:
    using CFileHeaderExBortz::CFileHeaderExBortz;
    // CSV data files
    bool WriteCsvDeviceLines() override;
    bool WriteCsvGsStartLine() override;
    bool WriteCsvWlStartLine() override;
    bool WriteCsvFamilyLpLine() override;
    // "WLUnit", and at feature level 3 "RTUnit" and "MaxRTChannel".
    virtual bool WriteCsvWirelessRelayLines();
    bool AddCsvPulseColumn(std::wstring_view field, int& position) override;
    bool BuildRtChannelOffsets() override;
    // Caption of the alarm column of relay antenna, channels index.. (level: the range's end).
    virtual std::wstring GetRtAlarmColumnName(int antenna, int index, int level) const;
    bool WriteDataSection() override;
    bool WriteLogiPulSection() override;
    bool WritePzStartCh() override;
    bool WriteWlStartCh() override;
    bool WriteRtStartCh() override;
    bool WriteWirelessUnitLines() override;
    bool AppendOrderPulses(std::wstring& text) override;
    int ApplyAcWiringList(const std::vector<int32_t>& codes) override;
    bool ReadOrderRt(std::wstring_view token, int& i) override;
};

class CFileHeaderExLumsar : public CFileHeaderExErmak {
public:
    using CFileHeaderExErmak::CFileHeaderExErmak;
    bool WriteCsvDeviceLines() override;
};

// Kelmar below main version 170, and every model id outside 1 to 11.
class CFileHeaderExKelmar : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    // CSV data files
    bool WriteCsvDeviceLines() override;
    bool WriteCsvPulseCaption() override;
    int GetLogicPulseMode() const override;
    std::wstring GetAlarmColumnName(int index, int level) const override;
    std::wstring GetLogicAlarmColumnName(int index, int level) const override;
    std::wstring GetPulseAlarmColumnName(int index, int level) const override;
    bool ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) override;
    bool ParseCsvColumnCaptions(std::wstring_view line) override;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteMarkSection() override;
    bool ReadTriggerRepeat(std::wstring_view line) override;
};

// Kelmar from main version 170.
class CFileHeaderExKelmarPlus : public CFileHeaderExKelmar {
public:
    using CFileHeaderExKelmar::CFileHeaderExKelmar;
    bool WriteTriggerSection() override;
    bool WriteCalibrationSection() override;
    bool WriteMicSection() override;
    bool WriteMemorySection() override;
    bool WriteDualSamplingSection(const stHeaderTab* tab) override;
};

class CFileHeaderExHovra : public CFileHeaderEx {
public:
    using CFileHeaderEx::CFileHeaderEx;
    // CSV data files
    bool WriteCsvDeviceLines() override;
    bool WriteCsvUserMarks() override;
    std::wstring GetCsvLogicPlaceholder() const override;
    std::wstring GetCsvAlarmPlaceholder() const override;
    std::wstring GetCsvAlarmLogicPlaceholder() const override;
    std::wstring GetCsvAlarmPulsePlaceholder() const override;
    int GetCsvAlarmBlockSize() const override;
    std::wstring GetAlarmColumnName(int index, int level) const override;
    int GetLogicPulseMode() const override;
    void GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const override;
    bool GetValueDigits(int channel, std::wstring_view text, int& digits) const override;
    bool ReadCsvDeviceInfoFromText(const char* text, stDeviceInfo& info) override;
    bool ParseCsvColumnCaptions(std::wstring_view line) override;
    bool ParseCsvAmpRow(std::wstring_view line) override;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteMeasureSection() override;
    bool WriteAlarmSection() override;
    bool WriteTriggerSection() override;
    bool WriteWeeklyLines(int condition) override;
    bool WriteMarkSection() override;
    bool WriteSpanSection() override;
    bool WriteUnitLines() override;
    bool WriteLogiPulSection() override;

    bool ReadLogicPulseFunction(std::wstring_view line) override;
    bool ReadScaleLine(std::wstring_view line) override;
    bool ReadPulseScaleLine(std::wstring_view line) override;
    void ReadOrderDummy(std::wstring_view text, int& columns, int& words) override;
};

// Istel and Jorvan.
class CFileHeaderExIstel : public CFileHeaderExHovra {
public:
    using CFileHeaderExHovra::CFileHeaderExHovra;
    // CSV data files
    bool WriteCsvDeviceLines() override;
    bool WriteCsvPulseCaption() override;
    bool WriteCsvLogicTable() override;
    bool WriteCsvPulseTable() override;
    std::wstring GetCsvAlarmPlaceholder() const override;
    std::wstring GetAlarmColumnName(int index, int level) const override;
    void GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const override;
    bool ParseCsvPulseRow(std::wstring_view line) override;
    bool ParseCsvLogicRow(std::wstring_view line) override;
    bool WriteTextHeader(const std::wstring& path, CSettingParam* settings) override;
    bool WriteDataSection() override;
    bool BuildDataOrderList(std::wstring& text) override;
    bool WriteTriggerSection() override;
    bool WriteStartStopSections(int condition) override;
    bool WriteWeeklyLines(int condition) override;
    bool WriteSpanSection() override;
    bool WritePulseSpanLines() override;
    bool WritePulseSection() override;
    bool WriteMemorySection() override;
    bool WritePulseAnnotationSection() override;
    bool WriteLogicAnnotationSection() override;

    int ReadOrderTemperature(std::wstring_view text, stDataColumn& item, int n, int tchCount) override;
    bool ReadOrderPulse(std::wstring_view text, stDataColumn& item, int n) override;
    bool ReadOrderRevolutionPulse(std::wstring_view text, stDataColumn& item, int n) override;
    bool ReadPulseLine(std::wstring_view line) override;
    // Istel's "$$Span" holds the pulse span as stored: nothing to convert back.
    bool ReadPulseScaleLine(std::wstring_view line) override;
    bool ReadLogicAnnotationLine(std::wstring_view line) override;
    bool ReadPulseAnnotationLine(std::wstring_view line) override;
};
