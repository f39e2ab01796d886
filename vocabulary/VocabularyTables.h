#pragma once
// The setting vocabulary tables: constant, built before main, never changed.
// Generated from the vocabulary transcription; edit the rows only together with their tests.
#include "vocabulary/NumericMaps.h"
#include "vocabulary/VocabularyRow.h"

// ---- Models, unit families, unit types, interface kinds and slot/run-mode names
extern const VocabularyNameTable LinkStateNameTable;  // 13 texts
extern const VocabularyNameTable OnOffNameTable;      // 4 texts
extern const VocabularyNameTable RunModeNameTable;    // 11 texts
extern const VocabularyPairTable ModelNameTable;      // 13 rows
extern const VocabularyTable UnitFamilyTable;         // 14 rows
extern const VocabularyTable UnitTypeTable;           // 31 rows
extern const VocabularyNameTable DataKindNameTable;   // 21 texts
extern const VocabularyTable InterfaceKindTable;      // 6 rows
// ---- Command-id names
extern const VocabularyPairTable CommandIdNameTable;  // 308 rows
// ---- Input types, measuring ranges and filters
extern const VocabularyTable InputTypeTable;  // 43 rows
extern const VocabularyTable RangeTable;      // 173 rows
extern const VocabularyTable FilterTable;     // 33 rows
// ---- Header keys, CSV information keys and dual-sampling list keys
extern const HeaderKeyTableView HeaderKeyTable;          // 431 rows, in header order
extern const DeviceInfoKeyTableView DeviceInfoKeyTable;  // 53 rows
extern const VocabularyPairTable InfoKeyTable;           // 25 rows
// ---- Module and sensor settings
extern const VocabularyTable LogicPulseTable;           // 6 rows
extern const VocabularyTable HiLoEdgeTable;             // 7 rows
extern const VocabularyTable CalcOperatorTable;         // 7 rows
extern const VocabularyTable CalcFactorTable;           // 8 rows
extern const VocabularyTable BridgeTypeTable;           // 7 rows
extern const VocabularyTable WireCountTable;            // 10 rows
extern const VocabularyTable VoltCurrentTable;          // 6 rows
extern const VocabularyTable BridgeVoltageTable;        // 9 rows
extern const VocabularyTable CurrentRangeTable;         // 14 rows
extern const VocabularyTable GaugeResistanceTable;      // 5 rows
extern const VocabularyTable PolarityTable;             // 5 rows
extern const VocabularyTable StrainUnitTable;           // 5 rows
extern const VocabularyNameTable StrainUnitNameTable;   // 4 texts
extern const VocabularyTable SensitivityUnitTable;      // 6 rows
extern const VocabularyTable VibrationKindTable;        // 7 rows
extern const VocabularyTable MicUnitTable;              // 5 rows
extern const VocabularyTable TempUnitTable;             // 5 rows
extern const VocabularyNameTable TempUnitNameTable;     // 8 texts
extern const VocabularyTable LineFrequencyTable;        // 5 rows
extern const VocabularyTable OutputHoldTable;           // 5 rows
extern const VocabularyTable WaveformTable;             // 10 rows
extern const VocabularyTable HiLoTable;                 // 5 rows
extern const VocabularyTable AcWiringTable;             // 6 rows
extern const VocabularyTable DetectionKindTable;        // 6 rows
extern const VocabularyTable CalcOperationTable;        // 7 rows
extern const VocabularyTable ChannelCalcOperatorTable;  // 8 rows
extern const VocabularyTable ChannelCalcFactorTable;    // 7 rows
// ---- Sampling, time division and notify interval
extern const VocabularyPairTable TimeUnitNameTable;  // 4 rows
extern const VocabularyTable SamplingIntervalTable;  // 40 rows
extern const VocabularyTable TimeDivTable;           // 40 rows
extern const VocabularyTable NotifyIntervalTable;    // 9 rows
extern const VocabularyTable SamplingRateTable;      // 39 rows
// ---- Numeric maps
// (IntPairMapA, IntPairMapA2, IntPairMapB, IntTripleMap, SmallStepMap, SiFactorMap and
// DecimalPowerTable: see NumericMaps.h)
// ---- FFT, cursor and display
extern const VocabularyTable CursorModeTable;          // 4 rows
extern const VocabularyTable FftModeTable;             // 10 rows
extern const VocabularyTable FftPointsTable;           // 7 rows
extern const VocabularyTable FftWindowTable;           // 8 rows
extern const VocabularyTable FftAverageTable;          // 6 rows
extern const VocabularyTable FftAxisTable;             // 6 rows
extern const VocabularyTable FftScaleTable;            // 5 rows
extern const VocabularyTable OffOnTextTable;           // 4 rows
extern const VocabularyTable FftDifferentialTable;     // 7 rows
extern const VocabularyTable FftFrequencyLimitTable;   // 4 rows
extern const VocabularyTable DisplayModeTable;         // 8 rows
extern const VocabularyTable SourceLocationTable;      // 5 rows
extern const VocabularyTable OffOnLowerTable;          // 3 rows
extern const VocabularyNameTable DecimationNameTable;  // 5 texts
// ---- Trigger, alarm, timer and event marks
extern const VocabularyTable TrigStartStopTable;       // 4 rows
extern const VocabularyTable TriggerSourceTable;       // 12 rows
extern const VocabularyTable TriggerSourceTable2;      // 12 rows
extern const VocabularyTable TriggerCombinationTable;  // 7 rows
extern const VocabularyTable TriggerModeTable;         // 9 rows
extern const VocabularyTable TriggerRepeatTable;       // 5 rows
extern const VocabularyTable PreTriggerTable;          // 5 rows
extern const VocabularyTable TriggerDateRepeatTable;   // 9 rows
extern const VocabularyTable AlarmCombinationTable;    // 11 rows
extern const VocabularyTable AlarmTargetTable;         // 23 rows
extern const VocabularyTable TimerModeTable;           // 7 rows
extern const VocabularyTable EventMarkKindTable;       // 13 rows
extern const VocabularyTable EdgeTable;                // 7 rows
extern const VocabularyTable AlarmOutputModeTable;     // 8 rows
// ---- Switches
extern const VocabularyTable OffOnTable;             // 5 rows
extern const VocabularyTable OffOnShortTable;        // 3 rows
extern const VocabularyTable YesNoTable;             // 4 rows
extern const VocabularyTable StartStopTable;         // 4 rows
extern const VocabularyTable ExternalInternalTable;  // 5 rows
extern const VocabularyTable OffOnNopTable;          // 5 rows
// ---- Storage, drives, files and data handling
extern const VocabularyTable SaveDestinationTable;   // 6 rows
extern const VocabularyTable StorageMediaTable;      // 6 rows
extern const VocabularyTable CountStepTable;         // 7 rows
extern const VocabularyTable DrivePathTable;         // 13 rows
extern const VocabularyTable LineEndTable;           // 5 rows
extern const VocabularyTable ChannelNumberingTable;  // 5 rows
extern const VocabularyTable FileListFormTable;      // 5 rows
extern const VocabularyTable EndianTable;            // 5 rows
extern const VocabularyTable StatisticKindTable;     // 7 rows
extern const VocabularyTable DualSamplingTable;      // 6 rows
extern const VocabularyTable FileFormatTable;        // 10 rows
extern const VocabularyTable AutoSaveTable;          // 6 rows
extern const VocabularyTable GroupNumberTable;       // 12 rows
extern const VocabularyTable FileNameModeTable;      // 6 rows
extern const VocabularyTable OverwriteModeTable;     // 8 rows
extern const VocabularyTable CsvSeparatorTable;      // 7 rows
extern const VocabularyTable RangeSelectTable;       // 5 rows
extern const VocabularyTable CaptureModeTable;       // 6 rows
// ---- Text-id lists and name arrays
extern const VocabularyTable SettingsPageTable;          // 15 rows
extern const VocabularyNameTable PulseKindNameTable;     // 4 texts
extern const VocabularyNameTable CalcOperatorNameTable;  // 5 texts
extern const VocabularyPairTable LogLevelTable;          // 7 rows
extern const VocabularyNameTable ImageFilePrefixTable;   // 5 texts
extern const VocabularyPairTable ChannelEventTable;      // 5 rows
extern const VocabularyNameTable ButtonTimeNameTable;    // 5 texts
extern const VocabularyTable TextListTable1;             // 7 rows
extern const VocabularyTable TextListTable2;             // 6 rows
extern const VocabularyTable TextListTable3;             // 4 rows
extern const VocabularyTable TextListTable4;             // 10 rows
extern const VocabularyTable TextListTable5;             // 6 rows
extern const VocabularyTable TextListTable6;             // 5 rows
extern const VocabularyTable TextListTable7;             // 4 rows
extern const VocabularyTable TextListTable8;             // 3 rows
