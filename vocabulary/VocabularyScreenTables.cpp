// Rows of the setting vocabulary tables (generated transcription): FFT, cursor and display,
// trigger, alarm, timer and event marks, switches, storage and files, text-id lists.
#include "vocabulary/VocabularyTables.h"

using namespace kx;

// Rows stay one per line, as transcribed.
// clang-format off

namespace {

// Rows read as code, narrow spelling, wide spelling, a number, another number, text id, and a last
// number. Real choices come first (Fix is 0, Move is 1), then a row with empty names, then the row
// with code 9999999 that marks the end. Codes often equal the row position, but several tables
// below break that, so the code column is what identifies a row.
constexpr VocabularyRow kCursorModeTableRows[] = {
    {0, "Fix", L"Fix", 0, 0, 965, 0},
    {1, "Move", L"Move", 0, 0, 966, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// Dividing the array's bytes by the size of one row gives the row count at compile time. The count
// includes the closing rows: here 2 choices, 1 blank and 1 TERMINATOR make 4. The array bound is
// deduced from the rows, so without this check a dropped or doubled row would compile silently.
// Adding a row means raising the number too.
static_assert(sizeof(kCursorModeTableRows) / sizeof(VocabularyRow) == 4);

// The fourth column splits the modes: Linear, Power and PSD carry 1, the other named modes carry
// 2, and the blank row 0. Text ids follow 1018 plus the code for codes 1 to 7 (COP is 7, giving
// 1025), but Y-T at code 0 has 1026, so the id must be read from the row rather than computed.
constexpr VocabularyRow kFftModeTableRows[] = {
    {0, "Y-T", L"Y-T", 2, 0, 1026, 0},
    {1, "Linear", L"Linear", 1, 0, 1019, 0},
    {2, "Power", L"Power", 1, 0, 1020, 0},
    {3, "PSD", L"PSD", 1, 0, 1021, 0},
    {4, "Cross", L"Cross", 2, 0, 1022, 0},
    {5, "TRF", L"TRF", 2, 0, 1023, 0},
    {6, "Coherence", L"Coherence", 2, 0, 1024, 0},
    {7, "COP", L"COP", 2, 0, 1025, 0},
    {8, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftModeTableRows) / sizeof(VocabularyRow) == 10);

// The stored code is only a selector; the fourth column holds the actual count. Code 4 is labelled
// 10k and carries 10000, and 2k means exactly 2000, not 2048. The blank row carries 0, so a caller
// that divides by this column must rule that row out first.
constexpr VocabularyRow kFftPointsTableRows[] = {
    {0, "500", L"500", 500, 0, 1009, 0},
    {1, "1k", L"1k", 1000, 0, 1010, 0},
    {2, "2k", L"2k", 2000, 0, 1011, 0},
    {3, "4k", L"4k", 4000, 0, 1012, 0},
    {4, "10k", L"10k", 10000, 0, 1013, 0},
    {5, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftPointsTableRows) / sizeof(VocabularyRow) == 7);

// Spellings mix cases (Hanning beside HAMM and BLACKMAN), so a case-sensitive comparison has to
// use them exactly as written. Text ids are 1002 plus the code.
constexpr VocabularyRow kFftWindowTableRows[] = {
    {0, "Rectangular", L"Rectangular", 0, 0, 1002, 0},
    {1, "Hanning", L"Hanning", 0, 0, 1003, 0},
    {2, "HAMM", L"HAMM", 0, 0, 1004, 0},
    {3, "BLACKMAN", L"BLACKMAN", 0, 0, 1005, 0},
    {4, "FLATTOP", L"FLATTOP", 0, 0, 1006, 0},
    {5, "EXP", L"EXP", 0, 0, 1007, 0},
    {6, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftWindowTableRows) / sizeof(VocabularyRow) == 8);

// Exp here is code 3 with text id 1017, while EXP in the window table is code 5 with text id 1007.
// The two are separate settings, and their codes cannot be exchanged.
constexpr VocabularyRow kFftAverageTableRows[] = {
    {0, "Off", L"Off", 0, 0, 1014, 0},
    {1, "SumMove", L"SumMove", 0, 0, 1015, 0},
    {2, "Sum", L"Sum", 0, 0, 1016, 0},
    {3, "Exp", L"Exp", 0, 0, 1017, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftAverageTableRows) / sizeof(VocabularyRow) == 6);

// Code and row position part ways after PhLog: the blank row sits at position 4 but carries code
// 5, and no row has code 4. Indexing the array by code would therefore land on the wrong row from
// there on.
constexpr VocabularyRow kFftAxisTableRows[] = {
    {0, "HzLin", L"HzLin", 0, 0, 1029, 0},
    {1, "HzLog", L"HzLog", 0, 0, 1030, 0},
    {2, "PhLin", L"PhLin", 0, 0, 1031, 0},
    {3, "PhLog", L"PhLog", 0, 0, 1032, 0},
    {5, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftAxisTableRows) / sizeof(VocabularyRow) == 6);

// Linear and Log have neighbouring text ids, 1027 and 1028, but Phase jumps to 1034, so the id
// cannot be derived from the code.
constexpr VocabularyRow kFftScaleTableRows[] = {
    {0, "Linear", L"Linear", 0, 0, 1027, 0},
    {1, "Log", L"Log", 0, 0, 1028, 0},
    {2, "Phase", L"Phase", 0, 0, 1034, 0},
    {3, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftScaleTableRows) / sizeof(VocabularyRow) == 5);

// In this on/off table Off is 0 and On is 1. Other on/off tables below start at 1 or use other
// text ids, so a value must be looked up in the table that belongs to its setting.
constexpr VocabularyRow kOffOnTextTableRows[] = {
    {0, "Off", L"Off", 0, 0, 1036, 0},
    {1, "On", L"On", 0, 0, 1037, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnTextTableRows) / sizeof(VocabularyRow) == 4);

// Text ids run in step with the codes, 1040 plus the code: DInt is code 4 and has 1044.
constexpr VocabularyRow kFftDifferentialTableRows[] = {
    {0, "Off", L"Off", 0, 0, 1040, 0},
    {1, "Dif", L"Dif", 0, 0, 1041, 0},
    {2, "DDif", L"DDif", 0, 0, 1042, 0},
    {3, "Int", L"Int", 0, 0, 1043, 0},
    {4, "DInt", L"DInt", 0, 0, 1044, 0},
    {5, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftDifferentialTableRows) / sizeof(VocabularyRow) == 7);

// The label 1 belongs to code 0, while code 1 is Nyquist. Parsing the label as a number and
// storing it as the code would select the other choice.
constexpr VocabularyRow kFftFrequencyLimitTableRows[] = {
    {0, "1", L"1", 0, 0, 1038, 0},
    {1, "Nyquist", L"Nyquist", 0, 0, 1039, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftFrequencyLimitTableRows) / sizeof(VocabularyRow) == 4);

// Every row has the same text id, 9, so only the code and the spellings tell the modes apart. MAX
// has code 6, one past FFT at 5, and works as an exclusive upper bound for real modes; NOP at 0 is
// the placeholder below them.
constexpr VocabularyRow kDisplayModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "YT", L"YT", 0, 0, 9, 0},
    {2, "YTA", L"YTA", 0, 0, 9, 0},
    {3, "LOGG", L"LOGG", 0, 0, 9, 0},
    {4, "XY", L"XY", 0, 0, 9, 0},
    {5, "FFT", L"FFT", 0, 0, 9, 0},
    {6, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kDisplayModeTableRows) / sizeof(VocabularyRow) == 8);

// The narrow and wide spellings differ in case for code 2, DEVICE against Device, so text from one
// column does not match the other without folding case. The text ids run against the codes: PC is
// 1 with 511, DEVICE is 2 with 510.
constexpr VocabularyRow kSourceLocationTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "PC", L"PC", 0, 0, 511, 0},
    {2, "DEVICE", L"Device", 0, 0, 510, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSourceLocationTableRows) / sizeof(VocabularyRow) == 5);

// This table closes with the blank row and has no 9999999 row, so a scan has to be bounded by the
// row count of 3. Off is 0 and On is 1, with the On text id, 1793, lower than the Off one, 1794.
constexpr VocabularyRow kOffOnLowerTableRows[] = {
    {0, "OFF", L"OFF", 0, 0, 1794, 0},
    {1, "ON", L"ON", 0, 0, 1793, 0},
    {2, "", L"", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnLowerTableRows) / sizeof(VocabularyRow) == 3);

// These rows have no code, so the position is the only key and reordering them changes what a
// stored index means. Each name is padded with trailing spaces to nine characters, the length of
// (1/10000), and the spaces are part of the string when comparing. The position is not a power of
// ten: index 2 is 1/100 but index 3 is 1/10000.
constexpr VocabularyName kDecimationNameTableRows[] = {
    {"(1/1)    ", L"(1/1)    "},
    {"(1/10)   ", L"(1/10)   "},
    {"(1/100)  ", L"(1/100)  "},
    {"(1/10000)", L"(1/10000)"},
    {"(0/0)    ", L"(0/0)    "},
};
static_assert(sizeof(kDecimationNameTableRows) / sizeof(VocabularyName) == 5);

// There is no placeholder at 0, so a value left at zero reads as START.
constexpr VocabularyRow kTrigStartStopTableRows[] = {
    {0, "START", L"START", 0, 0, 9, 0},
    {1, "STOP", L"STOP", 0, 0, 9, 0},
    {2, "TRIG_MAX", L"TRIG_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTrigStartStopTableRows) / sizeof(VocabularyRow) == 4);

// Two spellings are aliases: LDATE repeats code 3 of DATE, and LEVEL repeats code 2 of AMP, each
// with the same text id as its partner. They stand after TRIG_SRC_MAX, so a scan that stops at
// that row misses them. Order matters when going from code to name: the first row found for code 3
// is DATE.
constexpr VocabularyRow kTriggerSourceTableRows[] = {
    {0, "TRIG_SRC_NOP", L"TRIG_SRC_NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 915, 0},
    {2, "AMP", L"AMP", 0, 0, 916, 0},
    {3, "DATE", L"DATE", 0, 0, 917, 0},
    {4, "ALAR", L"Alarm", 0, 0, 918, 0},
    {5, "EXT", L"External", 0, 0, 919, 0},
    {6, "WEEK", L"Weekly", 0, 0, 920, 0},
    {7, "TIME", L"Time", 0, 0, 921, 0},
    {8, "TRIG_SRC_MAX", L"TRIG_SRC_MAX", 0, 0, 9, 0},
    {3, "LDATE", L"LDATE", 0, 0, 917, 0},
    {2, "LEVEL", L"Level", 0, 0, 916, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// The 12 rows are the placeholder, seven sources, the MAX row, two aliases and the terminator. The
// row count is therefore larger than the number of distinct codes and must not serve as a limit
// for them.
static_assert(sizeof(kTriggerSourceTableRows) / sizeof(VocabularyRow) == 12);

// Same codes, spellings and text ids as the table above, with DATE and LDATE swapped. Looking up
// either name gives 3 in both tables, but a front-to-back search for code 3 finds LDATE here and
// DATE there. Code 2 still finds AMP first in both. Keep the row order, since it is the only
// difference between the two.
constexpr VocabularyRow kTriggerSourceTable2Rows[] = {
    {0, "TRIG_SRC_NOP", L"TRIG_SRC_NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 915, 0},
    {2, "AMP", L"AMP", 0, 0, 916, 0},
    {3, "LDATE", L"LDATE", 0, 0, 917, 0},
    {4, "ALAR", L"Alarm", 0, 0, 918, 0},
    {5, "EXT", L"External", 0, 0, 919, 0},
    {6, "WEEK", L"Weekly", 0, 0, 920, 0},
    {7, "TIME", L"Time", 0, 0, 921, 0},
    {8, "TRIG_SRC_MAX", L"TRIG_SRC_MAX", 0, 0, 9, 0},
    {2, "LEVEL", L"Level", 0, 0, 916, 0},
    {3, "DATE", L"DATE", 0, 0, 917, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerSourceTable2Rows) / sizeof(VocabularyRow) == 12);

// The narrow names contain a comma, as in LEV,OR, so text holding them cannot simply be split at
// commas. The wide names have none and are spelled differently, LevelOR for the same row. Text ids
// are 923 plus the code.
constexpr VocabularyRow kTriggerCombinationTableRows[] = {
    {0, "TRIG_CMB_NOP", L"TRIG_CMB_NOP", 0, 0, 9, 0},
    {1, "LEV,OR", L"LevelOR", 0, 0, 924, 0},
    {2, "LEV,AND", L"LevelAND", 0, 0, 925, 0},
    {3, "EDGE,OR", L"EdgeOR", 0, 0, 926, 0},
    {4, "EDGE,AND", L"EdgeAND", 0, 0, 927, 0},
    {5, "TRIG_CMB_MAX", L"TRIG_CMB_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerCombinationTableRows) / sizeof(VocabularyRow) == 7);

// OFF at 1 and NONE at 6 are separate modes with their own text ids, 928 and 933, and should not
// be merged. The window modes have a comma inside the narrow name, and HI and LO shorten to H and
// L in the wide column.
constexpr VocabularyRow kTriggerModeTableRows[] = {
    {0, "TRIG_MODE_NOP", L"TRIG_MODE_NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 928, 0},
    {2, "HI", L"H", 0, 0, 929, 0},
    {3, "LO", L"L", 0, 0, 930, 0},
    {4, "WIND,IN", L"WinIn", 0, 0, 931, 0},
    {5, "WIND,OUT", L"WinOut", 0, 0, 932, 0},
    {6, "NONE", L"NONE", 0, 0, 933, 0},
    {7, "TRIG_MODE_MAX", L"TRIG_MODE_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerModeTableRows) / sizeof(VocabularyRow) == 9);

// The narrow names give only the first half of the wide ones: START stands beside START-START and
// STOP beside STOP-START. Both wide names end in START, so a match on the ending cannot tell them
// apart.
constexpr VocabularyRow kTriggerRepeatTableRows[] = {
    {0, "TRIG_REPEAT_NOP", L"TRIG_REPEAT_NOP", 0, 0, 9, 0},
    {1, "START", L"START-START", 0, 0, 1802, 0},
    {2, "STOP", L"STOP-START", 0, 0, 1803, 0},
    {3, "TRIG_REPEAT_MAX", L"TRIG_REPEAT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerRepeatTableRows) / sizeof(VocabularyRow) == 5);

// Code 0 is a placeholder, so a value left at zero selects neither REC nor TRIG.
constexpr VocabularyRow kPreTriggerTableRows[] = {
    {0, "TRIG_PRET_NOP", L"TRIG_PRET_NOP", 0, 0, 9, 0},
    {1, "REC", L"REC", 0, 0, 1800, 0},
    {2, "TRIG", L"TRIG", 0, 0, 1801, 0},
    {3, "TRIG_PRET_MAX", L"TRIG_PRET_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kPreTriggerTableRows) / sizeof(VocabularyRow) == 5);

// Text ids cannot be computed from the code here. YEAR, MON and DAY run from 426 to 428, HOUR
// jumps to 1974, and MIN returns to 430.
constexpr VocabularyRow kTriggerDateRepeatTableRows[] = {
    {0, "TRIG_DATER_NOP", L"TRIG_DATER_NOP", 0, 0, 9, 0},
    {1, "ABS", L"ABS", 0, 0, 408, 0},
    {2, "YEAR", L"YEAR", 0, 0, 426, 0},
    {3, "MON", L"MON", 0, 0, 427, 0},
    {4, "DAY", L"DAY", 0, 0, 428, 0},
    {5, "HOUR", L"HOUR", 0, 0, 1974, 0},
    {6, "MIN", L"MIN", 0, 0, 430, 0},
    {7, "TRIG_DATER_MAX", L"TRIG_DATER_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerDateRepeatTableRows) / sizeof(VocabularyRow) == 9);

// The four combined conditions have the same names and text ids as in the trigger combination
// table, but their codes are two higher because LEV and EDGE come first. LEV,OR is 3 here and 1
// there, so a code must not be carried from one table to the other. LEV is also the start of
// LEV,OR, so names need a full comparison, not a prefix match.
constexpr VocabularyRow kAlarmCombinationTableRows[] = {
    {0, "ALARM_CMB_NOP", L"ALARM_CMB_NOP", 0, 0, 9, 0},
    {1, "LEV", L"Level", 0, 0, 922, 0},
    {2, "EDGE", L"Edge", 0, 0, 923, 0},
    {3, "LEV,OR", L"LevelOR", 0, 0, 924, 0},
    {4, "LEV,AND", L"LevelAND", 0, 0, 925, 0},
    {5, "EDGE,OR", L"EdgeOR", 0, 0, 926, 0},
    {6, "EDGE,AND", L"EdgeAND", 0, 0, 927, 0},
    {7, "OR", L"OR", 0, 0, 9, 0},
    {8, "AND", L"AND", 0, 0, 9, 0},
    {9, "ALARM_COMB_MAX", L"ALARM_COMB_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAlarmCombinationTableRows) / sizeof(VocabularyRow) == 11);

// The fourth column maps several targets to one number. Plain targets carry their own number,
// while WL1 to WL5 and RT1 to RT5 both carry 5 to 9, which is the digit plus 4. WL3 (code 13), RT3
// (code 18) and plain 7 all carry 7, so the original choice can be recovered only from the code,
// never from that number.
constexpr VocabularyRow kAlarmTargetTableRows[] = {
    {0, "0", L"0", 0, 0, 9, 0},
    {1, "1", L"1", 1, 0, 9, 0},
    {2, "2", L"2", 2, 0, 9, 0},
    {3, "3", L"3", 3, 0, 9, 0},
    {4, "4", L"4", 4, 0, 9, 0},
    {5, "5", L"5", 5, 0, 9, 0},
    {6, "6", L"6", 6, 0, 9, 0},
    {7, "7", L"7", 7, 0, 9, 0},
    {8, "8", L"8", 8, 0, 9, 0},
    {9, "9", L"9", 9, 0, 9, 0},
    {10, "10", L"10", 10, 0, 9, 0},
    {11, "WL1", L"WL1", 5, 0, 9, 0},
    {12, "WL2", L"WL2", 6, 0, 9, 0},
    {13, "WL3", L"WL3", 7, 0, 9, 0},
    {14, "WL4", L"WL4", 8, 0, 9, 0},
    {15, "WL5", L"WL5", 9, 0, 9, 0},
    {16, "RT1", L"RT1", 5, 0, 9, 0},
    {17, "RT2", L"RT2", 6, 0, 9, 0},
    {18, "RT3", L"RT3", 7, 0, 9, 0},
    {19, "RT4", L"RT4", 8, 0, 9, 0},
    {20, "RT5", L"RT5", 9, 0, 9, 0},
    {21, "ALARM_COMB_MAX", L"ALARM_COMB_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// Codes 0 to 20 give 21 rows; the closing MAX row and the terminator bring the count to 23.
static_assert(sizeof(kAlarmTargetTableRows) / sizeof(VocabularyRow) == 23);

// Text ids are 933 plus the code for the four real modes, so Min at 4 has 937. Narrow names are in
// capitals and wide names in mixed case.
constexpr VocabularyRow kTimerModeTableRows[] = {
    {0, "TIMER_MODE_NOP", L"TIMER_MODE_NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 934, 0},
    {2, "DATE", L"Date", 0, 0, 935, 0},
    {3, "TIME", L"Time", 0, 0, 936, 0},
    {4, "MIN", L"Min", 0, 0, 937, 0},
    {5, "TIMER_MODE_MAX", L"TIMER_MODE_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTimerModeTableRows) / sizeof(VocabularyRow) == 7);

// Codes 3 to 10 share the name User and text id 962, so going from code to name loses which of the
// eight it was. Going from name to code, a first-match search for User gives 3. Store the code
// when the distinction matters.
constexpr VocabularyRow kEventMarkKindTableRows[] = {
    {0, "Alarm", L"Alarm", 0, 0, 957, 0},
    {1, "Info", L"Info", 0, 0, 958, 0},
    {2, "Trig", L"Trig", 0, 0, 959, 0},
    {3, "User", L"User", 0, 0, 962, 0},
    {4, "User", L"User", 0, 0, 962, 0},
    {5, "User", L"User", 0, 0, 962, 0},
    {6, "User", L"User", 0, 0, 962, 0},
    {7, "User", L"User", 0, 0, 962, 0},
    {8, "User", L"User", 0, 0, 962, 0},
    {9, "User", L"User", 0, 0, 962, 0},
    {10, "User", L"User", 0, 0, 962, 0},
    {11, "Max", L"Max", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kEventMarkKindTableRows) / sizeof(VocabularyRow) == 13);

// All text ids are 9, so the spellings are the only text these rows offer. NEV at 1 is a choice of
// its own, distinct from the NOP placeholder at 0.
constexpr VocabularyRow kEdgeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "NEV", L"NEV", 0, 0, 9, 0},
    {2, "RISE", L"RISE", 0, 0, 9, 0},
    {3, "FALL", L"FALL", 0, 0, 9, 0},
    {4, "BOTH", L"BOTH", 0, 0, 9, 0},
    {5, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kEdgeTableRows) / sizeof(VocabularyRow) == 7);

// RELAY is the beginning of both RELAYT and RELAYC, so names must be compared in full. Text ids
// run from 1636 to 1638 for the first three modes and then jump to 1033 and 1791.
constexpr VocabularyRow kAlarmOutputModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 1636, 0},
    {2, "RING", L"RING", 0, 0, 1637, 0},
    {3, "RELAY", L"RELAY", 0, 0, 1638, 0},
    {4, "RELAYT", L"RELAYT", 0, 0, 1033, 0},
    {5, "RELAYC", L"RELAYC", 0, 0, 1791, 0},
    {6, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAlarmOutputModeTableRows) / sizeof(VocabularyRow) == 8);

// OFF is 1 and ON is 2 here, with an empty name at 0. A value from this table is not a boolean:
// both OFF and ON are nonzero.
constexpr VocabularyRow kOffOnTableRows[] = {
    {0, "", L"", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 677, 0},
    {2, "ON", L"On", 0, 0, 678, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnTableRows) / sizeof(VocabularyRow) == 5);

// Same names and text ids as the table above, but the codes are one lower: OFF is 0 and ON is 1.
// The value 1 therefore means ON here and OFF there, which makes mixing the two tables a silent
// inversion.
constexpr VocabularyRow kOffOnShortTableRows[] = {
    {0, "OFF", L"Off", 0, 0, 677, 0},
    {1, "ON", L"On", 0, 0, 678, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnShortTableRows) / sizeof(VocabularyRow) == 3);

// YES is 0 and NO is 1, the reverse of the usual boolean conversion. Casting true to this code
// would select NO.
constexpr VocabularyRow kYesNoTableRows[] = {
    {0, "YES", L"YES", 0, 0, 9, 0},
    {1, "NO", L"NO", 0, 0, 9, 0},
    {2, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kYesNoTableRows) / sizeof(VocabularyRow) == 4);

// START is 0, so a zero value is a real choice and not an unset marker. The codes match those of
// the trigger start/stop table; only the name of the closing MAX row differs.
constexpr VocabularyRow kStartStopTableRows[] = {
    {0, "START", L"START", 0, 0, 9, 0},
    {1, "STOP", L"STOP", 0, 0, 9, 0},
    {2, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStartStopTableRows) / sizeof(VocabularyRow) == 4);

constexpr VocabularyRow kExternalInternalTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "EXTERNAL", L"Off", 0, 0, 938, 0},
    {2, "INTERNAL", L"On", 0, 0, 939, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kExternalInternalTableRows) / sizeof(VocabularyRow) == 5);

// The codes agree with the on/off table that starts at 1, but the text ids are 946 and 947 instead
// of 677 and 678, and code 0 is named NOP instead of being empty.
constexpr VocabularyRow kOffOnNopTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 946, 0},
    {2, "ON", L"On", 0, 0, 947, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnNopTableRows) / sizeof(VocabularyRow) == 5);

// MEM is 2 and DISK is 3 because OFF takes code 1.
constexpr VocabularyRow kSaveDestinationTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 896, 0},
    {2, "MEM", L"MEM", 0, 0, 897, 0},
    {3, "DISK", L"DISK", 0, 0, 898, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSaveDestinationTableRows) / sizeof(VocabularyRow) == 6);

// Without an OFF row the media move down by one compared with the save destinations: MEM is 1 and
// DISK is 2. Code 3 means SSD here and DISK there, although the text ids for MEM and DISK are the
// same in both.
constexpr VocabularyRow kStorageMediaTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "MEM", L"MEM", 0, 0, 897, 0},
    {2, "DISK", L"DISK", 0, 0, 898, 0},
    {3, "SSD", L"SSD", 0, 0, 901, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStorageMediaTableRows) / sizeof(VocabularyRow) == 6);

// The code is the step itself, so there are gaps: 3, 5, 6 and 7 have no row. Step 8 sits at row
// position 4, and MAX is 9, one past the largest step. A value below MAX is thus not necessarily
// valid; it has to be found in the table.
constexpr VocabularyRow kCountStepTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "1", L"1", 0, 0, 1781, 0},
    {2, "2", L"2", 0, 0, 1782, 0},
    {4, "4", L"4", 0, 0, 1783, 0},
    {8, "8", L"8", 0, 0, 1784, 0},
    {9, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCountStepTableRows) / sizeof(VocabularyRow) == 7);

// The double backslash is an escape, so each such name starts with a single backslash at run time.
// MEM and SD also appear without it, as aliases for codes 3 and 6; since they come later, a
// first-match search by code returns the form with the backslash. The SD name is also the start of
// the SD1 and SD2 names, so a prefix match would confuse three different drives.
constexpr VocabularyRow kDrivePathTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "\\OFF", L"\\OFF", 0, 0, 896, 0},
    {2, "\\RAM", L"\\RAM", 0, 0, 899, 0},
    {3, "\\MEM", L"\\MEM", 0, 0, 897, 0},
    {4, "\\SD1", L"\\SD1", 0, 0, 903, 0},
    {5, "\\SD2", L"\\SD2", 0, 0, 904, 0},
    {6, "\\SD", L"\\SD", 0, 0, 900, 0},
    {7, "\\SSD", L"\\SSD", 0, 0, 901, 0},
    {8, "\\USB1", L"\\USB1", 0, 0, 902, 0},
    {3, "MEM", L"MEM", 0, 0, 897, 0},
    {6, "SD", L"SD", 0, 0, 900, 0},
    {9, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// The count of 13 covers the placeholder, eight drives, two aliases, MAX and the terminator.
static_assert(sizeof(kDrivePathTableRows) / sizeof(VocabularyRow) == 13);

// The entries are names for the line endings, not the control characters themselves. There is no
// placeholder, so a zero value means CR_LF.
constexpr VocabularyRow kLineEndTableRows[] = {
    {0, "CR_LF", L"CR_LF", 0, 0, 9, 0},
    {1, "LF", L"LF", 0, 0, 9, 0},
    {2, "CR", L"CR", 0, 0, 9, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kLineEndTableRows) / sizeof(VocabularyRow) == 5);

// Codes 1 and 2 are the real choices; 0 and 3 only bracket them.
constexpr VocabularyRow kChannelNumberingTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UNIT", L"UNIT", 0, 0, 9, 0},
    {2, "SERI", L"SERI", 0, 0, 9, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kChannelNumberingTableRows) / sizeof(VocabularyRow) == 5);

// The placeholder and bound rows carry the longer FILE_LIST_FORM prefix, so code looking for a
// plain NOP or MAX by name will not find them here.
constexpr VocabularyRow kFileListFormTableRows[] = {
    {0, "FILE_LIST_FORM_NOP", L"FILE_LIST_FORM_NOP", 0, 0, 9, 0},
    {1, "SHORT", L"SHORT", 0, 0, 9, 0},
    {2, "LONG", L"LONG", 0, 0, 9, 0},
    {3, "FILE_LIST_FORM_MAX", L"FILE_LIST_FORM_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFileListFormTableRows) / sizeof(VocabularyRow) == 5);

// Zero is a placeholder, so a zero value names neither byte order; BigEndian is 1 and LittleEndian
// is 2.
constexpr VocabularyRow kEndianTableRows[] = {
    {0, "ENDIAN_NOP", L"ENDIAN_NOP", 0, 0, 9, 0},
    {1, "BigEndian", L"BigEndian", 0, 0, 9, 0},
    {2, "LittleEndian", L"LittleEndian", 0, 0, 9, 0},
    {3, "ENDIAN_MAX", L"ENDIAN_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kEndianTableRows) / sizeof(VocabularyRow) == 5);

// MAX at code 1 is a real statistic here, paired with MIN, and not the closing bound it is in many
// neighbouring tables. Code that stops at a row named MAX would lose every kind after NONE. Text
// ids are 434 plus the code for codes 1 to 5, while NONE at 0 has 440.
constexpr VocabularyRow kStatisticKindTableRows[] = {
    {0, "NONE", L"NONE", 0, 0, 440, 0},
    {1, "MAX", L"MAX", 0, 0, 435, 0},
    {2, "MIN", L"MIN", 0, 0, 436, 0},
    {3, "AVE", L"AVE", 0, 0, 437, 0},
    {4, "PEAK", L"PEAK", 0, 0, 438, 0},
    {5, "RMS", L"RMS", 0, 0, 439, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStatisticKindTableRows) / sizeof(VocabularyRow) == 7);

// OFF reuses text id 677 from the on/off tables, so a change to that text shows up under this
// setting as well.
constexpr VocabularyRow kDualSamplingTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 677, 0},
    {2, "NORMAL", L"NORMAL", 0, 0, 1891, 0},
    {3, "DUALS", L"DUALS", 0, 0, 1892, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kDualSamplingTableRows) / sizeof(VocabularyRow) == 6);

// CND, DAT and ACND share text id 908, so the id alone cannot tell these three formats apart; use
// the code or the name. The remaining formats have ids of their own.
constexpr VocabularyRow kFileFormatTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "QZV", L"QZV", 0, 0, 905, 0},
    {2, "CSV", L"CSV", 0, 0, 906, 0},
    {3, "QZN", L"QZN", 0, 0, 907, 0},
    {4, "CND", L"CND", 0, 0, 908, 0},
    {5, "DAT", L"DAT", 0, 0, 908, 0},
    {6, "ACND", L"ACND", 0, 0, 908, 0},
    {7, "DSA", L"DSA", 0, 0, 1915, 0},
    {8, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFileFormatTableRows) / sizeof(VocabularyRow) == 10);

// ON comes before OFF: ON is 1 and OFF is 2, the opposite of the on/off tables that also begin at
// 1. SAVE at 3 is a third state, so the setting does not fit in a boolean.
constexpr VocabularyRow kAutoSaveTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ON", L"ON", 0, 0, 1793, 0},
    {2, "OFF", L"OFF", 0, 0, 1794, 0},
    {3, "SAVE", L"SAVE", 0, 0, 1795, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAutoSaveTableRows) / sizeof(VocabularyRow) == 6);

// NOP and NONE both have code 0, and a first-match search for 0 returns NOP. The extra row shifts
// the groups, so group 1 is at row position 2 and group 8 at position 9.
constexpr VocabularyRow kGroupNumberTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {1, "1", L"1", 0, 0, 9, 0},
    {2, "2", L"2", 0, 0, 9, 0},
    {3, "3", L"3", 0, 0, 9, 0},
    {4, "4", L"4", 0, 0, 9, 0},
    {5, "5", L"5", 0, 0, 9, 0},
    {6, "6", L"6", 0, 0, 9, 0},
    {7, "7", L"7", 0, 0, 9, 0},
    {8, "8", L"8", 0, 0, 9, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kGroupNumberTableRows) / sizeof(VocabularyRow) == 12);

// Text ids are 909 and 910 for the first two modes but 1789 for SERI, so they do not follow the
// code.
constexpr VocabularyRow kFileNameModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "AUTO", L"AUTO", 0, 0, 909, 0},
    {2, "USER", L"USER", 0, 0, 910, 0},
    {3, "SERI", L"SERI", 0, 0, 1789, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFileNameModeTableRows) / sizeof(VocabularyRow) == 6);

constexpr VocabularyRow kOverwriteModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "PART", L"PART", 0, 0, 909, 0},
    {2, "OVERW", L"OVERW", 0, 0, 910, 0},
    {3, "NEXT", L"NEXT", 0, 0, 1789, 0},
    {4, "KIND", L"KIND", 0, 0, 9, 0},
    {5, "CLR", L"CLR", 0, 0, 9, 0},
    {6, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOverwriteModeTableRows) / sizeof(VocabularyRow) == 8);

// The names are words, not the separator characters: code 2 holds the text COMMA. Whoever writes
// the file has to translate the code into a character.
constexpr VocabularyRow kCsvSeparatorTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "DOT", L"DOT", 0, 0, 909, 0},
    {2, "COMMA", L"COMMA", 0, 0, 909, 0},
    {3, "SEMICOLON", L"SEMICOLON", 0, 0, 909, 0},
    {4, "TAB", L"TAB", 0, 0, 910, 0},
    {5, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCsvSeparatorTableRows) / sizeof(VocabularyRow) == 7);

// Zero is a placeholder here, so ALL has to be set explicitly as 1 and is not what a zeroed value
// means.
constexpr VocabularyRow kRangeSelectTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ALL", L"ALL", 0, 0, 955, 0},
    {2, "BETWEEN", L"BETWEEN", 0, 0, 956, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kRangeSelectTableRows) / sizeof(VocabularyRow) == 5);

// OFF is 1, not 0, so testing the code for nonzero does not tell whether capturing is on. Its text
// id, 677, is shared with the on/off tables.
constexpr VocabularyRow kCaptureModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 677, 0},
    {2, "CURR", L"CURR", 0, 0, 1903, 0},
    {3, "EVENT", L"EVENT", 0, 0, 1904, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCaptureModeTableRows) / sizeof(VocabularyRow) == 6);

// Names are not unique: SETTAMP covers codes 0 and 1, SETTTRIG 3 and 4, SETTINF 13 and 14. Within
// each pair only the code and the text id differ, for example 213 against 1900 for SETTTRIG, so a
// page must be identified by code. The table has no 9999999 row and ends with the last page, which
// means a scan has to be bounded by the row count.
constexpr VocabularyRow kSettingsPageTableRows[] = {
    {0, "SETTAMP", L"SETTAMP", 0, 0, 211, 0},
    {1, "SETTAMP", L"SETTAMP", 0, 0, 1883, 0},
    {2, "SETTDETA", L"SETTDATA", 0, 0, 212, 0},
    {3, "SETTTRIG", L"SETTTRIG", 0, 0, 213, 0},
    {4, "SETTTRIG", L"SETTTRIG", 0, 0, 1900, 0},
    {5, "SETTALARM", L"SETTALARM", 0, 0, 216, 0},
    {6, "SETTOPTION", L"SETTOPTION", 0, 0, 218, 0},
    {7, "SETTEXCEL", L"SETTEXCEL", 0, 0, 219, 0},
    {8, "SETTXY", L"SETTXY", 0, 0, 222, 0},
    {9, "SETTFFT", L"SETTFFT", 0, 0, 244, 0},
    {10, "SETTMARKER", L"SETTMARKER", 0, 0, 221, 0},
    {11, "SETTMAIL", L"SETTMAIL", 0, 0, 217, 0},
    {12, "SETTIF", L"SETTIF", 0, 0, 239, 0},
    {13, "SETTINF", L"SETTINF", 0, 0, 209, 0},
    {14, "SETTINF", L"SETTINF", 0, 0, 9, 0},
};
static_assert(sizeof(kSettingsPageTableRows) / sizeof(VocabularyRow) == 15);

// Name-only rows: the position serves as the code, so CH is 1 and PULSE is 2, and inserting a row
// would renumber what follows.
constexpr VocabularyName kPulseKindNameTableRows[] = {
    {"NOP", L"NOP"},
    {"CH", L"CH"},
    {"PULSE", L"PULSE"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kPulseKindNameTableRows) / sizeof(VocabularyName) == 4);

// The empty name at position 0 keeps the operators starting at 1, so index 3 gives Mul. Removing
// that row would shift every operator by one.
constexpr VocabularyName kCalcOperatorNameTableRows[] = {
    {"", L""},
    {"Add", L"Add"},
    {"Sub", L"Sub"},
    {"Mul", L"Mul"},
    {"Div", L"Div"},
};
static_assert(sizeof(kCalcOperatorNameTableRows) / sizeof(VocabularyName) == 5);

// Rows of this type carry a code and two spellings but no text id. There is no 9999999 row either;
// MAX at 6 comes last, one past RELEASE at 5.
constexpr VocabularyPair kLogLevelTableRows[] = {
    {0, "FULL", L"FULL"},
    {1, "DEBUG", L"DEBUG"},
    {2, "INFO", L"INFO"},
    {3, "WRNING", L"WRNING"},
    {4, "ERROR", L"ERROR"},
    {5, "RELEASE", L"RELEASE"},
    {6, "MAX", L"MAX"},
};
static_assert(sizeof(kLogLevelTableRows) / sizeof(VocabularyPair) == 7);

// The underscore belongs to the prefix in photo_ and Image_, while Manual and P have none, so code
// joining a number to the prefix must not assume a separator. The last entry is an empty prefix,
// and as the rows have no code, position alone selects one.
constexpr VocabularyName kImageFilePrefixTableRows[] = {
    {"Manual", L"Manual"},
    {"photo_", L"photo_"},
    {"Image_", L"Image_"},
    {"P", L"P"},
    {"", L""},
};
static_assert(sizeof(kImageFilePrefixTableRows) / sizeof(VocabularyName) == 5);

// The last row, CHALARM, is a real event; neither a MAX row nor a terminator follows, so the row
// count of 5 is the only limit.
constexpr VocabularyPair kChannelEventTableRows[] = {
    {0, "NOP", L"NOP"},
    {1, "RESET", L"RESET"},
    {2, "CHON", L"CHON"},
    {3, "CHOFF", L"CHOFF"},
    {4, "CHALARM", L"CHALARM"},
};
static_assert(sizeof(kChannelEventTableRows) / sizeof(VocabularyPair) == 5);

// Position is the only key here. The first four names are times and the fifth is a count, so a
// loop treating the whole table as times would include one entry that is not.
constexpr VocabularyName kButtonTimeNameTableRows[] = {
    {"BUTTON_START_TIME", L"BUTTON_START_TIME"},
    {"BUTTON_TRIG_TIME", L"BUTTON_TRIG_TIME"},
    {"BUTTON_STOP_TIME", L"BUTTON_STOP_TIME"},
    {"BUTTON_REC_TIME", L"BUTTON_REC_TIME"},
    {"BUTTON_BREAK_COUNT", L"BUTTON_BREAK_COUNT"},
};
static_assert(sizeof(kButtonTimeNameTableRows) / sizeof(VocabularyName) == 5);

// Both spellings are empty in the choice rows, and the text id in the sixth column is the only
// content, running from 360 to 364. An empty name therefore cannot be taken as the end of the list
// in these text-id tables; the end is marked by the 9999999 row.
constexpr VocabularyRow kTextListTable1Rows[] = {
    {0, "", L"", 0, 0, 360, 0},
    {1, "", L"", 0, 0, 361, 0},
    {2, "", L"", 0, 0, 362, 0},
    {3, "", L"", 0, 0, 363, 0},
    {4, "", L"", 0, 0, 364, 0},
    {5, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable1Rows) / sizeof(VocabularyRow) == 7);

// Continues the id range of the list above, 365 to 368 for codes 0 to 3.
constexpr VocabularyRow kTextListTable2Rows[] = {
    {0, "", L"", 0, 0, 365, 0},
    {1, "", L"", 0, 0, 366, 0},
    {2, "", L"", 0, 0, 367, 0},
    {3, "", L"", 0, 0, 368, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable2Rows) / sizeof(VocabularyRow) == 6);

constexpr VocabularyRow kTextListTable3Rows[] = {
    {0, "", L"", 0, 0, 403, 0},
    {1, "", L"", 0, 0, 404, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable3Rows) / sizeof(VocabularyRow) == 4);

// The first id, 390, stands apart; codes 1 to 7 then follow 404 plus the code, so code 7 has 411.
// Computing code 0 the same way would give 404, which is the second entry of the previous list.
constexpr VocabularyRow kTextListTable4Rows[] = {
    {0, "", L"", 0, 0, 390, 0},
    {1, "", L"", 0, 0, 405, 0},
    {2, "", L"", 0, 0, 406, 0},
    {3, "", L"", 0, 0, 407, 0},
    {4, "", L"", 0, 0, 408, 0},
    {5, "", L"", 0, 0, 409, 0},
    {6, "", L"", 0, 0, 410, 0},
    {7, "", L"", 0, 0, 411, 0},
    {8, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable4Rows) / sizeof(VocabularyRow) == 10);

// Ids are 412 plus the code, up to 415 for code 3.
constexpr VocabularyRow kTextListTable5Rows[] = {
    {0, "", L"", 0, 0, 412, 0},
    {1, "", L"", 0, 0, 413, 0},
    {2, "", L"", 0, 0, 414, 0},
    {3, "", L"", 0, 0, 415, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable5Rows) / sizeof(VocabularyRow) == 6);

constexpr VocabularyRow kTextListTable6Rows[] = {
    {0, "", L"", 0, 0, 417, 0},
    {1, "", L"", 0, 0, 418, 0},
    {2, "", L"", 0, 0, 419, 0},
    {3, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable6Rows) / sizeof(VocabularyRow) == 5);

// The ids descend, 421 for code 0 and 420 for code 1. Sorting the rows by id would swap the
// meaning of the two codes.
constexpr VocabularyRow kTextListTable7Rows[] = {
    {0, "", L"", 0, 0, 421, 0},
    {1, "", L"", 0, 0, 420, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable7Rows) / sizeof(VocabularyRow) == 4);

// A list with a single choice, id 416, followed by the usual blank row and terminator.
constexpr VocabularyRow kTextListTable8Rows[] = {
    {0, "", L"", 0, 0, 416, 0},
    {1, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable8Rows) / sizeof(VocabularyRow) == 3);

}  // namespace

// The row arrays sit in an unnamed namespace, so other source files can reach them only through
// tables like these. A constexpr variable at namespace scope has internal linkage unless an
// earlier declaration makes it extern, so sharing these names depends on the included header
// declaring them. Being constexpr, they are initialised before any dynamic initialisation runs and
// can be used from other static constructors.
constexpr VocabularyTable CursorModeTable{kCursorModeTableRows};
constexpr VocabularyTable FftModeTable{kFftModeTableRows};
constexpr VocabularyTable FftPointsTable{kFftPointsTableRows};
constexpr VocabularyTable FftWindowTable{kFftWindowTableRows};
constexpr VocabularyTable FftAverageTable{kFftAverageTableRows};
constexpr VocabularyTable FftAxisTable{kFftAxisTableRows};
constexpr VocabularyTable FftScaleTable{kFftScaleTableRows};
constexpr VocabularyTable OffOnTextTable{kOffOnTextTableRows};
constexpr VocabularyTable FftDifferentialTable{kFftDifferentialTableRows};
constexpr VocabularyTable FftFrequencyLimitTable{kFftFrequencyLimitTableRows};
constexpr VocabularyTable DisplayModeTable{kDisplayModeTableRows};
constexpr VocabularyTable SourceLocationTable{kSourceLocationTableRows};
constexpr VocabularyTable OffOnLowerTable{kOffOnLowerTableRows};
// Name tables use a different row type, without a code, so the table type has to match the array
// it wraps.
constexpr VocabularyNameTable DecimationNameTable{kDecimationNameTableRows};
constexpr VocabularyTable TrigStartStopTable{kTrigStartStopTableRows};
constexpr VocabularyTable TriggerSourceTable{kTriggerSourceTableRows};
// Differs from TriggerSourceTable only in which date spelling comes first; choose between them by
// whether code 3 should read LDATE or DATE.
constexpr VocabularyTable TriggerSourceTable2{kTriggerSourceTable2Rows};
constexpr VocabularyTable TriggerCombinationTable{kTriggerCombinationTableRows};
constexpr VocabularyTable TriggerModeTable{kTriggerModeTableRows};
constexpr VocabularyTable TriggerRepeatTable{kTriggerRepeatTableRows};
constexpr VocabularyTable PreTriggerTable{kPreTriggerTableRows};
constexpr VocabularyTable TriggerDateRepeatTable{kTriggerDateRepeatTableRows};
constexpr VocabularyTable AlarmCombinationTable{kAlarmCombinationTableRows};
constexpr VocabularyTable AlarmTargetTable{kAlarmTargetTableRows};
constexpr VocabularyTable TimerModeTable{kTimerModeTableRows};
constexpr VocabularyTable EventMarkKindTable{kEventMarkKindTableRows};
constexpr VocabularyTable EdgeTable{kEdgeTableRows};
constexpr VocabularyTable AlarmOutputModeTable{kAlarmOutputModeTableRows};
constexpr VocabularyTable OffOnTable{kOffOnTableRows};
// Not interchangeable with OffOnTable: this one counts from OFF at 0, the other from OFF at 1.
constexpr VocabularyTable OffOnShortTable{kOffOnShortTableRows};
constexpr VocabularyTable YesNoTable{kYesNoTableRows};
constexpr VocabularyTable StartStopTable{kStartStopTableRows};
constexpr VocabularyTable ExternalInternalTable{kExternalInternalTableRows};
constexpr VocabularyTable OffOnNopTable{kOffOnNopTableRows};
constexpr VocabularyTable SaveDestinationTable{kSaveDestinationTableRows};
constexpr VocabularyTable StorageMediaTable{kStorageMediaTableRows};
constexpr VocabularyTable CountStepTable{kCountStepTableRows};
constexpr VocabularyTable DrivePathTable{kDrivePathTableRows};
constexpr VocabularyTable LineEndTable{kLineEndTableRows};
constexpr VocabularyTable ChannelNumberingTable{kChannelNumberingTableRows};
constexpr VocabularyTable FileListFormTable{kFileListFormTableRows};
constexpr VocabularyTable EndianTable{kEndianTableRows};
constexpr VocabularyTable StatisticKindTable{kStatisticKindTableRows};
constexpr VocabularyTable DualSamplingTable{kDualSamplingTableRows};
constexpr VocabularyTable FileFormatTable{kFileFormatTableRows};
constexpr VocabularyTable AutoSaveTable{kAutoSaveTableRows};
constexpr VocabularyTable GroupNumberTable{kGroupNumberTableRows};
constexpr VocabularyTable FileNameModeTable{kFileNameModeTableRows};
constexpr VocabularyTable OverwriteModeTable{kOverwriteModeTableRows};
constexpr VocabularyTable CsvSeparatorTable{kCsvSeparatorTableRows};
constexpr VocabularyTable RangeSelectTable{kRangeSelectTableRows};
constexpr VocabularyTable CaptureModeTable{kCaptureModeTableRows};
constexpr VocabularyTable SettingsPageTable{kSettingsPageTableRows};
constexpr VocabularyNameTable PulseKindNameTable{kPulseKindNameTableRows};
constexpr VocabularyNameTable CalcOperatorNameTable{kCalcOperatorNameTableRows};
// Pair tables hold a code and spellings without a text id, so displayed text can come only from
// the spellings.
constexpr VocabularyPairTable LogLevelTable{kLogLevelTableRows};
constexpr VocabularyNameTable ImageFilePrefixTable{kImageFilePrefixTableRows};
constexpr VocabularyPairTable ChannelEventTable{kChannelEventTableRows};
constexpr VocabularyNameTable ButtonTimeNameTable{kButtonTimeNameTableRows};
// The text lists are told apart only by number and by their ids, as their choice rows have no
// names. Passing the wrong list would still find a row for small codes, just with another text.
constexpr VocabularyTable TextListTable1{kTextListTable1Rows};
constexpr VocabularyTable TextListTable2{kTextListTable2Rows};
constexpr VocabularyTable TextListTable3{kTextListTable3Rows};
constexpr VocabularyTable TextListTable4{kTextListTable4Rows};
constexpr VocabularyTable TextListTable5{kTextListTable5Rows};
constexpr VocabularyTable TextListTable6{kTextListTable6Rows};
constexpr VocabularyTable TextListTable7{kTextListTable7Rows};
constexpr VocabularyTable TextListTable8{kTextListTable8Rows};
// clang-format on
