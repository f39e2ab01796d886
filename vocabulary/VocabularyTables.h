#pragma once
// The setting vocabulary tables: constant, built before main, never changed.
// Generated from the vocabulary transcription; edit the rows only together with their tests.
#include "vocabulary/NumericMaps.h"
#include "vocabulary/VocabularyRow.h"

// ---- Models, unit families, unit types, interface kinds and slot/run-mode names
extern const kx::VocabularyNameTable LinkStateNameTable;  // 13 texts
extern const kx::VocabularyNameTable OnOffNameTable;      // 4 texts
extern const kx::VocabularyNameTable RunModeNameTable;    // 11 texts
extern const kx::VocabularyPairTable ModelNameTable;      // 13 rows
extern const kx::VocabularyTable UnitFamilyTable;         // 14 rows
extern const kx::VocabularyTable UnitTypeTable;           // 31 rows
extern const kx::VocabularyNameTable DataKindNameTable;   // 21 texts
extern const kx::VocabularyTable InterfaceKindTable;      // 6 rows
// ---- Command-id names
extern const kx::VocabularyPairTable CommandIdNameTable;  // 308 rows
// ---- Input types, measuring ranges and filters
extern const kx::VocabularyTable InputTypeTable;  // 43 rows
extern const kx::VocabularyTable RangeTable;      // 173 rows
extern const kx::VocabularyTable FilterTable;     // 33 rows
// ---- Header keys, CSV information keys and dual-sampling list keys
extern const kx::HeaderKeyTableView HeaderKeyTable;          // 431 rows, in header order
extern const kx::DeviceInfoKeyTableView DeviceInfoKeyTable;  // 53 rows
extern const kx::VocabularyPairTable InfoKeyTable;           // 25 rows
// ---- Module and sensor settings
extern const kx::VocabularyTable LogicPulseTable;           // 6 rows
extern const kx::VocabularyTable HiLoEdgeTable;             // 7 rows
extern const kx::VocabularyTable CalcOperatorTable;         // 7 rows
extern const kx::VocabularyTable CalcFactorTable;           // 8 rows
extern const kx::VocabularyTable BridgeTypeTable;           // 7 rows
extern const kx::VocabularyTable WireCountTable;            // 10 rows
extern const kx::VocabularyTable VoltCurrentTable;          // 6 rows
extern const kx::VocabularyTable BridgeVoltageTable;        // 9 rows
extern const kx::VocabularyTable CurrentRangeTable;         // 14 rows
extern const kx::VocabularyTable GaugeResistanceTable;      // 5 rows
extern const kx::VocabularyTable PolarityTable;             // 5 rows
extern const kx::VocabularyTable StrainUnitTable;           // 5 rows
extern const kx::VocabularyNameTable StrainUnitNameTable;   // 4 texts
extern const kx::VocabularyTable SensitivityUnitTable;      // 6 rows
extern const kx::VocabularyTable VibrationKindTable;        // 7 rows
extern const kx::VocabularyTable MicUnitTable;              // 5 rows
extern const kx::VocabularyTable TempUnitTable;             // 5 rows
extern const kx::VocabularyNameTable TempUnitNameTable;     // 8 texts
extern const kx::VocabularyTable LineFrequencyTable;        // 5 rows
extern const kx::VocabularyTable OutputHoldTable;           // 5 rows
extern const kx::VocabularyTable WaveformTable;             // 10 rows
extern const kx::VocabularyTable HiLoTable;                 // 5 rows
extern const kx::VocabularyTable AcWiringTable;             // 6 rows
extern const kx::VocabularyTable DetectionKindTable;        // 6 rows
extern const kx::VocabularyTable CalcOperationTable;        // 7 rows
extern const kx::VocabularyTable ChannelCalcOperatorTable;  // 8 rows
extern const kx::VocabularyTable ChannelCalcFactorTable;    // 7 rows
// ---- Sampling, time division and notify interval
extern const kx::VocabularyPairTable TimeUnitNameTable;  // 4 rows
extern const kx::VocabularyTable SamplingIntervalTable;  // 40 rows
extern const kx::VocabularyTable TimeDivTable;           // 40 rows
extern const kx::VocabularyTable NotifyIntervalTable;    // 9 rows
extern const kx::VocabularyTable SamplingRateTable;      // 39 rows
// ---- Numeric maps
// (IntPairMapA, IntPairMapA2, IntPairMapB, IntTripleMap, SmallStepMap, SiFactorMap and
// DecimalPowerTable: see NumericMaps.h)
// ---- FFT, cursor and display
extern const kx::VocabularyTable CursorModeTable;          // 4 rows
extern const kx::VocabularyTable FftModeTable;             // 10 rows
extern const kx::VocabularyTable FftPointsTable;           // 7 rows
extern const kx::VocabularyTable FftWindowTable;           // 8 rows
extern const kx::VocabularyTable FftAverageTable;          // 6 rows
extern const kx::VocabularyTable FftAxisTable;             // 6 rows
extern const kx::VocabularyTable FftScaleTable;            // 5 rows
extern const kx::VocabularyTable OffOnTextTable;           // 4 rows
extern const kx::VocabularyTable FftDifferentialTable;     // 7 rows
extern const kx::VocabularyTable FftFrequencyLimitTable;   // 4 rows
extern const kx::VocabularyTable DisplayModeTable;         // 8 rows
extern const kx::VocabularyTable SourceLocationTable;      // 5 rows
extern const kx::VocabularyTable OffOnLowerTable;          // 3 rows
extern const kx::VocabularyNameTable DecimationNameTable;  // 5 texts
// ---- Trigger, alarm, timer and event marks
extern const kx::VocabularyTable TrigStartStopTable;       // 4 rows
extern const kx::VocabularyTable TriggerSourceTable;       // 12 rows
extern const kx::VocabularyTable TriggerSourceTable2;      // 12 rows
extern const kx::VocabularyTable TriggerCombinationTable;  // 7 rows
extern const kx::VocabularyTable TriggerModeTable;         // 9 rows
extern const kx::VocabularyTable TriggerRepeatTable;       // 5 rows
extern const kx::VocabularyTable PreTriggerTable;          // 5 rows
extern const kx::VocabularyTable TriggerDateRepeatTable;   // 9 rows
extern const kx::VocabularyTable AlarmCombinationTable;    // 11 rows
extern const kx::VocabularyTable AlarmTargetTable;         // 23 rows
extern const kx::VocabularyTable TimerModeTable;           // 7 rows
extern const kx::VocabularyTable EventMarkKindTable;       // 13 rows
extern const kx::VocabularyTable EdgeTable;                // 7 rows
extern const kx::VocabularyTable AlarmOutputModeTable;     // 8 rows
// ---- Switches
extern const kx::VocabularyTable OffOnTable;             // 5 rows
extern const kx::VocabularyTable OffOnShortTable;        // 3 rows
extern const kx::VocabularyTable YesNoTable;             // 4 rows
extern const kx::VocabularyTable StartStopTable;         // 4 rows
extern const kx::VocabularyTable ExternalInternalTable;  // 5 rows
extern const kx::VocabularyTable OffOnNopTable;          // 5 rows
// ---- Storage, drives, files and data handling
extern const kx::VocabularyTable SaveDestinationTable;   // 6 rows
extern const kx::VocabularyTable StorageMediaTable;      // 6 rows
extern const kx::VocabularyTable CountStepTable;         // 7 rows
extern const kx::VocabularyTable DrivePathTable;         // 13 rows
extern const kx::VocabularyTable LineEndTable;           // 5 rows
extern const kx::VocabularyTable ChannelNumberingTable;  // 5 rows
extern const kx::VocabularyTable FileListFormTable;      // 5 rows
extern const kx::VocabularyTable EndianTable;            // 5 rows
extern const kx::VocabularyTable StatisticKindTable;     // 7 rows
extern const kx::VocabularyTable DualSamplingTable;      // 6 rows
extern const kx::VocabularyTable FileFormatTable;        // 10 rows
extern const kx::VocabularyTable AutoSaveTable;          // 6 rows
extern const kx::VocabularyTable GroupNumberTable;       // 12 rows
extern const kx::VocabularyTable FileNameModeTable;      // 6 rows
extern const kx::VocabularyTable OverwriteModeTable;     // 8 rows
extern const kx::VocabularyTable CsvSeparatorTable;      // 7 rows
extern const kx::VocabularyTable RangeSelectTable;       // 5 rows
extern const kx::VocabularyTable CaptureModeTable;       // 6 rows
// ---- Text-id lists and name arrays
extern const kx::VocabularyTable SettingsPageTable;          // 15 rows
extern const kx::VocabularyNameTable PulseKindNameTable;     // 4 texts
extern const kx::VocabularyNameTable CalcOperatorNameTable;  // 5 texts
extern const kx::VocabularyPairTable LogLevelTable;          // 7 rows
extern const kx::VocabularyNameTable ImageFilePrefixTable;   // 5 texts
extern const kx::VocabularyPairTable ChannelEventTable;      // 5 rows
extern const kx::VocabularyNameTable ButtonTimeNameTable;    // 5 texts
extern const kx::VocabularyTable TextListTable1;             // 7 rows
extern const kx::VocabularyTable TextListTable2;             // 6 rows
extern const kx::VocabularyTable TextListTable3;             // 4 rows
extern const kx::VocabularyTable TextListTable4;             // 10 rows
extern const kx::VocabularyTable TextListTable5;             // 6 rows
extern const kx::VocabularyTable TextListTable6;             // 5 rows
extern const kx::VocabularyTable TextListTable7;             // 4 rows
extern const kx::VocabularyTable TextListTable8;             // 3 rows
