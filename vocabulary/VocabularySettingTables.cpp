// Rows of the setting vocabulary tables (generated transcription): module and sensor settings,
// sampling, time division, notify interval and the numeric maps.
#include "vocabulary/VocabularyTables.h"

using namespace kx;

// Rows stay one per line, as transcribed.
// clang-format off

namespace {

// Holds the setting choices of measuring modules and sensors as compile-time rows, so that a
// choice can be moved between its id, its narrow text, its wide text and the numbers tied to it.
// Each vocabulary array is followed by a static_assert on its row count and is wrapped near the
// end by a table object of the matching kind. Every VocabularyRow array here closes with a
// TERMINATOR row of id 9999999, which the asserted count includes. Some arrays repeat an id under
// a second text, so row order decides which text comes first for it.
constexpr VocabularyRow kLogicPulseTableRows[] = {
    {0, "LOGIPUL_NOP", L"LOGIPUL_NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 893, 0},
    {2, "LOGI", L"Logic", 0, 0, 894, 0},
    {3, "PUL", L"Pulse", 0, 0, 895, 0},
    {4, "LOGIPUL_MAX", L"LOGIPUL_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// The 6 is five choices plus the TERMINATOR row. Adding or dropping a row without changing this
// number stops the build. Swapped rows or edited values still pass, since only the size is
// compared.
static_assert(sizeof(kLogicPulseTableRows) / sizeof(VocabularyRow) == 6);

// States and edges share one id run: HI and LO are 1 and 2, RISE and FALL are 3 and 4. NOP at 0
// and MAX at 5 bracket them, so a real choice satisfies 0 < id < 5.
constexpr VocabularyRow kHiLoEdgeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "HI", L"Hi", 0, 0, 796, 0},
    {2, "LO", L"Lo", 0, 0, 797, 0},
    {3, "RISE", L"Rise", 0, 0, 1772, 0},
    {4, "FALL", L"Fall", 0, 0, 1773, 0},
    {5, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kHiLoEdgeTableRows) / sizeof(VocabularyRow) == 7);

// ADD is 1 here but 2 in ChannelCalcOperatorTable, where NONE takes id 1 and moves the four
// operators up by one. An id therefore has to stay with the table it came from.
constexpr VocabularyRow kCalcOperatorTableRows[] = {
    {0, "CALC_OPE_NOP", L"CALC_OPE_NOP", 0, 0, 9, 0},
    {1, "ADD", L"ADD", 0, 0, 9, 0},
    {2, "SUB", L"SUB", 0, 0, 9, 0},
    {3, "MULT", L"MULT", 0, 0, 9, 0},
    {4, "DIV", L"DIV", 0, 0, 9, 0},
    {5, "CALC_OPE_MAX", L"CALC_OPE_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCalcOperatorTableRows) / sizeof(VocabularyRow) == 7);

// Runs from D1000000 at 1 through M1 at 3 to M1000000 at 5. ChannelCalcFactorTable lists the same
// D and M texts in the opposite direction and starts at 0, so M1000 is 4 here and 1 there.
constexpr VocabularyRow kCalcFactorTableRows[] = {
    {0, "CALC_FACT_NOP", L"CALC_FACT_NOP", 0, 0, 9, 0},
    {1, "D1000000", L"D1000000", 0, 0, 9, 0},
    {2, "D1000", L"D1000", 0, 0, 9, 0},
    {3, "M1", L"M1", 0, 0, 9, 0},
    {4, "M1000", L"M1000", 0, 0, 9, 0},
    {5, "M1000000", L"M1000000", 0, 0, 9, 0},
    {6, "CALC_FACT_MAX", L"CALC_FACT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCalcFactorTableRows) / sizeof(VocabularyRow) == 8);

// Id 0 has two rows. A top-down search by id meets NOP first, while the text NONE, placed after
// MAX, leads back to 0 as well. Putting NONE above NOP would change which text stands for 0.
constexpr VocabularyRow kBridgeTypeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "QUART", L"Quarter", 0, 0, 1048, 0},
    {2, "HALF", L"Half", 0, 0, 1049, 0},
    {3, "FULL", L"Full", 0, 0, 1050, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kBridgeTypeTableRows) / sizeof(VocabularyRow) == 7);

// The narrow text is the number of wires and the id is one less: "4" has id 3 and the wide text
// 4Wire. NOP, NONE and "0" all carry id 0, so three texts fold into one id.
constexpr VocabularyRow kWireCountTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "2", L"2Wire", 0, 0, 1053, 0},
    {2, "3", L"3Wire", 0, 0, 1054, 0},
    {3, "4", L"4Wire", 0, 0, 1055, 0},
    {4, "5", L"5Wire", 0, 0, 1056, 0},
    {5, "6", L"6Wire", 0, 0, 1057, 0},
    {6, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {0, "0", L"NOP", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kWireCountTableRows) / sizeof(VocabularyRow) == 10);

constexpr VocabularyRow kVoltCurrentTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "VOLT", L"VOLT", 0, 0, 1051, 0},
    {2, "CURR", L"CURR", 0, 0, 1052, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kVoltCurrentTableRows) / sizeof(VocabularyRow) == 6);

// The fourth and fifth fields encode the voltage as field4 * 10^field5 / 10000. For 2.5V that is
// 25000 * 1 / 10000 = 2.5, and for 5V it is 5000 * 10 / 10000 = 5. The ids are local to this
// table: 5V is 4 here and 13 in RangeTable.
constexpr VocabularyRow kBridgeVoltageTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "1V", L"1V", 10000, 0, 717, 0},
    {2, "2V", L"2V", 20000, 0, 718, 0},
    {3, "2.5V", L"2.5V", 25000, 0, 719, 0},
    {4, "5V", L"5V", 5000, 1, 720, 0},
    {5, "10V", L"10V", 10000, 1, 721, 0},
    {6, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kBridgeVoltageTableRows) / sizeof(VocabularyRow) == 9);

// Follows the encoding of the bridge voltages, with a result in amperes although the texts are in
// milliamperes: 0.5mA is 5000 * 10^-3 / 10000 = 0.0005. A caller that wants milliamperes has to
// multiply by 1000.
constexpr VocabularyRow kCurrentRangeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "0.1MAMPE", L"0.1mA", 10000, -4, 1061, 0},
    {2, "0.2MAMPE", L"0.2mA", 20000, -4, 1062, 0},
    {3, "0.5MAMPE", L"0.5mA", 5000, -3, 1063, 0},
    {4, "1MAMPE", L"1mA", 10000, -3, 1064, 0},
    {5, "2MAMPE", L"2mA", 20000, -3, 1065, 0},
    {6, "4MAMPE", L"4mA", 4000, -2, 1066, 0},
    {7, "5MAMPE", L"5mA", 5000, -2, 1067, 0},
    {8, "8MAMPE", L"8mA", 8000, -2, 1068, 0},
    {9, "10MAMPE", L"10mA", 10000, -2, 1069, 0},
    {10, "20MAMPE", L"20mA", 20000, -2, 1070, 0},
    {11, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCurrentRangeTableRows) / sizeof(VocabularyRow) == 14);

// The resistance uses the same encoding: 350 is 35000 * 10^2 / 10000. There is no NONE row here,
// so NOP is the one text for id 0.
constexpr VocabularyRow kGaugeResistanceTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "120", L"120", 12000, 2, 1059, 0},
    {2, "350", L"350", 35000, 2, 1060, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kGaugeResistanceTableRows) / sizeof(VocabularyRow) == 5);

// The narrow and wide texts use different words: POSI pairs with Off and NEGA with On. The sixth
// fields 677 and 678 are the ones OffOnTable uses for Off and On.
constexpr VocabularyRow kPolarityTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "POSI", L"Off", 0, 0, 677, 0},
    {2, "NEGA", L"On", 0, 0, 678, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kPolarityTableRows) / sizeof(VocabularyRow) == 5);

constexpr VocabularyRow kStrainUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UE", L"uE", 0, 0, 1071, 0},
    {2, "MVPV", L"mV/V", 0, 0, 1072, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStrainUnitTableRows) / sizeof(VocabularyRow) == 5);

// A name row has no id, so position is the only key. Index 1 is uE and index 2 is mV/V, the
// numbers StrainUnitTable gives them as ids. Inserting a row would shift every later name away
// from its id.
constexpr VocabularyName kStrainUnitNameTableRows[] = {
    {"NOP", L"NOP"},
    {"uE", L"uE"},
    {"mV/V", L"mV/V"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kStrainUnitNameTableRows) / sizeof(VocabularyName) == 4);

// mV/V is id 2 with sixth field 1072 here and in StrainUnitTable, but the narrow texts differ: MV
// here, MVPV there. A narrow text from one table does not find the row in the other.
constexpr VocabularyRow kSensitivityUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UV", L"uV/V", 0, 0, 1931, 0},
    {2, "MV", L"mV/V", 0, 0, 1072, 0},
    {3, "UST", L"uST", 0, 0, 1932, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSensitivityUnitTableRows) / sizeof(VocabularyRow) == 6);

constexpr VocabularyRow kVibrationKindTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ACCE", L"ACCELE", 0, 0, 1073, 0},
    {2, "VELO", L"VELOCI", 0, 0, 1074, 0},
    {3, "DISPL", L"DISPLA", 0, 0, 1075, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kVibrationKindTableRows) / sizeof(VocabularyRow) == 7);

constexpr VocabularyRow kMicUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "DB", L"dB re. 1V/Pa", 0, 0, 1951, 0},
    {2, "MV", L"mV/Pa", 0, 0, 1952, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kMicUnitTableRows) / sizeof(VocabularyRow) == 5);

constexpr VocabularyRow kTempUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "CELS", L"C", 0, 0, 940, 0},
    {2, "FAHR", L"F", 0, 0, 941, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTempUnitTableRows) / sizeof(VocabularyRow) == 5);

// Two positions belong to each TempUnitTable id, so index / 2 gives the id: 2 and 3 are CELS (1),
// 4 and 5 are FAHR (2). Dropping one of an equal-looking pair would break that step.
constexpr VocabularyName kTempUnitNameTableRows[] = {
    {"", L""},
    {"", L""},
    {"degC", L"degC"},
    {"degC", L"degC"},
    {"degF", L"degF"},
    {"degF", L"degF"},
    {"", L""},
    {"", L""},
};
static_assert(sizeof(kTempUnitNameTableRows) / sizeof(VocabularyName) == 8);

// The frequency itself exists only as text. The fourth and fifth fields are 0, so a caller that
// needs 50 or 60 as a number has to derive it from the text or the id.
constexpr VocabularyRow kLineFrequencyTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "50", L"50", 0, 0, 944, 0},
    {2, "60", L"60", 0, 0, 945, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kLineFrequencyTableRows) / sizeof(VocabularyRow) == 5);

constexpr VocabularyRow kOutputHoldTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "0V", L"0V", 0, 0, 1091, 0},
    {2, "HOLD", L"Hold", 0, 0, 1092, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOutputHoldTableRows) / sizeof(VocabularyRow) == 5);

// The sixth field does not follow the ids in one direction: it rises from 1093 to 1094 for ids 2
// and 3, then falls from 1098 to 1095 for ids 4 to 7. It has to be read from the row and not
// computed from an id.
constexpr VocabularyRow kWaveformTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 390, 0},
    {2, "FILED", L"DataFile", 0, 0, 1093, 0},
    {3, "DCD", L"DC", 0, 0, 1094, 0},
    {4, "SINW", L"SineWave", 0, 0, 1098, 0},
    {5, "TRIA", L"TriangleWave", 0, 0, 1097, 0},
    {6, "RAMP", L"RampWave", 0, 0, 1096, 0},
    {7, "PULS", L"PulseWave", 0, 0, 1095, 0},
    {8, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kWaveformTableRows) / sizeof(VocabularyRow) == 10);

// HI and LO have the same ids as in HiLoEdgeTable but other wide texts and sixth fields: HI is
// HIGH with 1099 here, and Hi with 796 there.
constexpr VocabularyRow kHiLoTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "HI", L"HIGH", 0, 0, 1099, 0},
    {2, "LO", L"LO", 0, 0, 1100, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kHiLoTableRows) / sizeof(VocabularyRow) == 5);

constexpr VocabularyRow kAcWiringTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "AC1_2", L"AC1_2", 0, 0, 1101, 0},
    {2, "AC1_3", L"AC1_3", 0, 0, 1102, 0},
    {3, "AC3_3", L"AC3_3", 0, 0, 1103, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAcWiringTableRows) / sizeof(VocabularyRow) == 6);

constexpr VocabularyRow kDetectionKindTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "PEAK", L"PEAK", 0, 0, 1104, 0},
    {2, "AVE", L"AVE", 0, 0, 1105, 0},
    {3, "RMS", L"RMS", 0, 0, 1106, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kDetectionKindTableRows) / sizeof(VocabularyRow) == 6);

// Operators are spelled as full words. Ids 1 to 4 agree with CalcOperatorTable, but of the four
// texts only ADD does, so SUB or MULT finds no row here.
constexpr VocabularyRow kCalcOperationTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ADD", L"ADD", 0, 0, 1836, 0},
    {2, "SUBTRACT", L"SUBTRACT", 0, 0, 1837, 0},
    {3, "MULTIPLY", L"MULTIPLY", 0, 0, 1838, 0},
    {4, "DIVIDE", L"DIVIDE", 0, 0, 1839, 0},
    {5, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCalcOperationTableRows) / sizeof(VocabularyRow) == 7);

// NONE at 1 is a choice of its own, apart from CALC_OPE_NOP at 0, unlike the tables where NONE is
// a second text for id 0.
constexpr VocabularyRow kChannelCalcOperatorTableRows[] = {
    {0, "CALC_OPE_NOP", L"CALC_OPE_NOP", 0, 0, 9, 0},
    {1, "NONE", L"NONE", 0, 0, 1842, 0},
    {2, "ADD", L"ADD", 0, 0, 1836, 0},
    {3, "SUB", L"SUB", 0, 0, 1837, 0},
    {4, "MULT", L"MULT", 0, 0, 1838, 0},
    {5, "DIV", L"DIV", 0, 0, 1839, 0},
    {6, "CHCALCORRECTIONTYPE_MAX", L"CHCALCORRECTIONTYPE_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kChannelCalcOperatorTableRows) / sizeof(VocabularyRow) == 8);

// There is no NOP row: id 0 is already M1000000, so a zero-initialised value selects that factor
// and does not mean unset. The neutral entry is NONE, in the middle at 2.
constexpr VocabularyRow kChannelCalcFactorTableRows[] = {
    {0, "M1000000", L"M1000000", 0, 0, 1840, 0},
    {1, "M1000", L"M1000", 0, 0, 1841, 0},
    {2, "NONE", L"NONE", 0, 0, 1842, 0},
    {3, "D1000", L"D1000", 0, 0, 1843, 0},
    {4, "D1000000", L"D1000000", 0, 0, 1844, 0},
    {5, "CALC_FACT_MAX", L"CALC_FACT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kChannelCalcFactorTableRows) / sizeof(VocabularyRow) == 7);

// Ids 1 to 3 are the unit codes held in the fifth field of the sampling interval and time division
// rows: 125 with code 1 reads as 125 us. Renumbering them here would mislabel those rows.
constexpr VocabularyPair kTimeUnitNameTableRows[] = {
    {0, "", L""},
    {1, "us", L"us"},
    {2, "ms", L"ms"},
    {3, "S", L"S"},
};
static_assert(sizeof(kTimeUnitNameTableRows) / sizeof(VocabularyPair) == 4);

// The fourth field is a count and the fifth its unit code. From one second up the count stays in
// seconds, even where the wide text says minutes or hours: 1h is 3600 with code 3. Id 36 has two
// rows, so a top-down search by id gives External before Ext.; both hold 1 ms.
constexpr VocabularyRow kSamplingIntervalTableRows[] = {
    {0, "SAMP_NOP", L"SAMP_NOP", 1, 0, 9, 0},
    {1, "1US", L"1us", 1, 1, 641, 0},
    {2, "2US", L"2us", 2, 1, 642, 0},
    {3, "5US", L"5us", 5, 1, 643, 0},
    {4, "10US", L"10us", 10, 1, 644, 0},
    {5, "20US", L"20us", 20, 1, 645, 0},
    {6, "50US", L"50us", 50, 1, 646, 0},
    {7, "100US", L"100us", 100, 1, 647, 0},
    {8, "125US", L"125us", 125, 1, 647, 0},
    {9, "200US", L"200us", 200, 1, 648, 0},
    {10, "250US", L"250us", 250, 1, 648, 0},
    {11, "500US", L"500us", 500, 1, 649, 0},
    {12, "1MS", L"1ms", 1, 2, 650, 0},
    {13, "2MS", L"2ms", 2, 2, 651, 0},
    {14, "5MS", L"5ms", 5, 2, 652, 0},
    {15, "10MS", L"10ms", 10, 2, 653, 0},
    {16, "20MS", L"20ms", 20, 2, 654, 0},
    {17, "50MS", L"50ms", 50, 2, 655, 0},
    {18, "100MS", L"100ms", 100, 2, 656, 0},
    {19, "125MS", L"125ms", 125, 2, 657, 0},
    {20, "200MS", L"200ms", 200, 2, 658, 0},
    {21, "250MS", L"250ms", 250, 2, 659, 0},
    {22, "500MS", L"500ms", 500, 2, 660, 0},
    {23, "1S", L"1s", 1, 3, 661, 0},
    {24, "2S", L"2s", 2, 3, 662, 0},
    {25, "5S", L"5s", 5, 3, 663, 0},
    {26, "10S", L"10s", 10, 3, 664, 0},
    {27, "20S", L"20s", 20, 3, 665, 0},
    {28, "30S", L"30s", 30, 3, 666, 0},
    {29, "60S", L"1min", 60, 3, 667, 0},
    {30, "120S", L"2min", 120, 3, 668, 0},
    {31, "300S", L"5min", 300, 3, 669, 0},
    {32, "600S", L"10min", 600, 3, 670, 0},
    {33, "1200S", L"20min", 1200, 3, 671, 0},
    {34, "1800S", L"30min", 1800, 3, 672, 0},
    {35, "3600S", L"1h", 3600, 3, 673, 0},
    {36, "EXT", L"External", 1, 2, 674, 0},
    {37, "SAMP_MAX", L"SAMP_MAX", 0, 0, 9, 0},
    {36, "EXT", L"Ext.", 1, 2, 674, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSamplingIntervalTableRows) / sizeof(VocabularyRow) == 40);

// Uses count and unit code too, but has no 125 or 250 steps, so its ids drift from
// SamplingIntervalTable: 200us is 8 here and 9 there. EXT is 38, beyond TD_MAX at 37, so a check
// for id < 37 leaves EXT out.
constexpr VocabularyRow kTimeDivTableRows[] = {
    {0, "TD_NOP", L"TD_NOP", 0, 0, 9, 0},
    {1, "1US", L"1us", 1, 1, 604, 0},
    {2, "2US", L"2us", 2, 1, 605, 0},
    {3, "5US", L"5us", 5, 1, 606, 0},
    {4, "10US", L"10us", 10, 1, 607, 0},
    {5, "20US", L"20us", 20, 1, 608, 0},
    {6, "50US", L"50us", 50, 1, 609, 0},
    {7, "100US", L"100us", 100, 1, 610, 0},
    {8, "200US", L"200us", 200, 1, 611, 0},
    {9, "500US", L"500us", 500, 1, 612, 0},
    {10, "1MS", L"1ms", 1, 2, 613, 0},
    {11, "2MS", L"2ms", 2, 2, 614, 0},
    {12, "5MS", L"5ms", 5, 2, 615, 0},
    {13, "10MS", L"10ms", 10, 2, 616, 0},
    {14, "20MS", L"20ms", 20, 2, 617, 0},
    {15, "50MS", L"50ms", 50, 2, 618, 0},
    {16, "100MS", L"100ms", 100, 2, 619, 0},
    {17, "200MS", L"200ms", 200, 2, 620, 0},
    {18, "500MS", L"500ms", 500, 2, 621, 0},
    {19, "1S", L"1s", 1, 3, 622, 0},
    {20, "2S", L"2s", 2, 3, 623, 0},
    {21, "5S", L"5s", 5, 3, 624, 0},
    {22, "10S", L"10s", 10, 3, 625, 0},
    {23, "20S", L"20s", 20, 3, 626, 0},
    {24, "30S", L"30s", 30, 3, 627, 0},
    {25, "1MIN", L"1min", 60, 3, 628, 0},
    {26, "2MIN", L"2min", 120, 3, 629, 0},
    {27, "5MIN", L"5min", 300, 3, 630, 0},
    {28, "10MIN", L"10min", 600, 3, 631, 0},
    {29, "20MIN", L"20min", 1200, 3, 632, 0},
    {30, "30MIN", L"30min", 1800, 3, 633, 0},
    {31, "1HOUR", L"1hour", 3600, 3, 634, 0},
    {32, "2HOUR", L"2hour", 7200, 3, 635, 0},
    {33, "5HOUR", L"5hour", 18000, 3, 636, 0},
    {34, "10HOUR", L"10hour", 36000, 3, 637, 0},
    {35, "12HOUR", L"12hour", 43200, 3, 638, 0},
    {36, "24HOUR", L"24hour", 86400, 3, 639, 0},
    {37, "TD_MAX", L"TD_MAX", 0, 0, 9, 0},
    {38, "EXT", L"EXT", 1, 2, 640, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTimeDivTableRows) / sizeof(VocabularyRow) == 40);

// The fourth field is plain seconds and the fifth is 0, not a unit code: 30M is 30 * 60 = 1800.
// OFF is id 0 with 0 seconds, so it has to be told apart before the value is used as a period.
constexpr VocabularyRow kNotifyIntervalTableRows[] = {
    {0, "OFF", L"OFF", 0, 0, 948, 0},
    {1, "10S", L"10S", 10, 0, 949, 0},
    {2, "30S", L"30S", 30, 0, 950, 0},
    {3, "1M", L"1M", 60, 0, 951, 0},
    {4, "10M", L"10M", 600, 0, 952, 0},
    {5, "30M", L"30M", 1800, 0, 953, 0},
    {6, "1H", L"1H", 3600, 0, 954, 0},
    {7, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kNotifyIntervalTableRows) / sizeof(VocabularyRow) == 9);

// Ids, counts and unit codes match SamplingIntervalTable up to SAMP_MAX. The rate is 0.4 divided
// by the interval: id 3 is 5 us, and 0.4 / 0.000005 gives 80kHz. The last field is the rate in
// hundredths of a hertz, 8000000 for that row. From id 28 to 35 it stays at 1, because slower
// rates no longer fill one whole unit.
constexpr VocabularyRow kSamplingRateTableRows[] = {
    {0, "SAMP_NOP", L"SAMP_NOP", 1, 0, 9, 0},
    {1, "400kHz", L"400kHz", 1, 1, 967, 40000000},
    {2, "200kHz", L"200kHz", 2, 1, 968, 20000000},
    {3, "80kHz", L"80kHz", 5, 1, 969, 8000000},
    {4, "40kHz", L"40kHz", 10, 1, 970, 4000000},
    {5, "20kHz", L"20kHz", 20, 1, 971, 2000000},
    {6, "8kHz", L"8kHz", 50, 1, 972, 800000},
    {7, "4kHz", L"4kHz", 100, 1, 973, 400000},
    {8, "3.2kHz", L"3.2kHz", 125, 1, 974, 320000},
    {9, "2kHz", L"2kHz", 200, 1, 975, 200000},
    {10, "1.6kHz", L"1.6kHz", 250, 1, 976, 160000},
    {11, "800Hz", L"800Hz", 500, 1, 977, 80000},
    {12, "400Hz", L"400Hz", 1, 2, 978, 40000},
    {13, "200Hz", L"200Hz", 2, 2, 979, 20000},
    {14, "80Hz", L"80Hz", 5, 2, 980, 8000},
    {15, "40Hz", L"40Hz", 10, 2, 981, 4000},
    {16, "20Hz", L"20Hz", 20, 2, 982, 2000},
    {17, "8Hz", L"8Hz", 50, 2, 983, 800},
    {18, "4Hz", L"4Hz", 100, 2, 984, 400},
    {19, "3.2Hz", L"3.2Hz", 125, 2, 985, 320},
    {20, "2Hz", L"2Hz", 200, 2, 986, 200},
    {21, "1.6Hz", L"1.6Hz", 250, 2, 987, 160},
    {22, "800mHz", L"800mHz", 500, 2, 988, 80},
    {23, "400mHz", L"400mHz", 1, 3, 989, 40},
    {24, "200mHz", L"200mHz", 2, 3, 990, 20},
    {25, "80mHz", L"80mHz", 5, 3, 991, 8},
    {26, "40mHz", L"40mHz", 10, 3, 992, 4},
    {27, "20mHz", L"20mHz", 20, 3, 993, 2},
    {28, "13.3mHz", L"13.3mHz", 30, 3, 994, 1},
    {29, "6.66mHz", L"6.66mHz", 60, 3, 995, 1},
    {30, "3.33mHz", L"3.33mHz", 120, 3, 996, 1},
    {31, "1.33mHz", L"1.33mHz", 300, 3, 997, 1},
    {32, "0.66mHz", L"0.66mHz", 600, 3, 998, 1},
    {33, "0.33mHz", L"0.33mHz", 1200, 3, 999, 1},
    {34, "0.22mHz", L"0.22mHz", 1800, 3, 1000, 1},
    {35, "0.11mHz", L"0.11mHz", 3600, 3, 1001, 1},
    {36, "Ext", L"Ext", 1, 2, 9, 0},
    {37, "SAMP_MAX", L"SAMP_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSamplingRateTableRows) / sizeof(VocabularyRow) == 39);

// Keys 3 to 8 all give 3, so the map cannot be run backwards. Keys cover 0 to 9 without a gap.
constexpr IntKeyEntry<int32_t> kIntPairMapAEntries[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 4}};
// Agrees with the map above only at keys 0, 7 and 9. Results do not rise steadily: key 7 gives 3
// and key 8 goes back to 2.
constexpr IntKeyEntry<int32_t> kIntPairMapA2Entries[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 2}, {9, 4}};
constexpr IntKeyEntry<int32_t> kIntPairMapBEntries[] = {{0, 0}, {1, 2}, {2, 3}, {3, 3}, {4, 4}};
// Each key yields two numbers. Keys 1, 2, 5 and 6 give {1, 2}, keys 3, 4, 7 and 8 give {2, 3}, and
// both ends give {0, 0}.
constexpr IntKeyEntry<IntPair> kIntTripleMapEntries[] = {{0, {0, 0}}, {1, {1, 2}}, {2, {1, 2}}, {3, {2, 3}}, {4, {2, 3}}, {5, {1, 2}}, {6, {1, 2}}, {7, {2, 3}}, {8, {2, 3}}, {9, {0, 0}}};
constexpr IntKeyEntry<double> kSmallStepMapEntries[] = {{40, 2e-7}, {41, 2.5e-8}, {42, 3e-8}, {43, 5e-8}, {44, 1e-7}, {45, 2e-7}, {46, 2.5e-7}, {47, 4e-7}, {48, 5e-7}, {49, 1e-6}, {50, 2e-7}, {51, 2.5e-8}, {52, 3e-8}, {53, 5e-8}, {54, 1e-7}, {55, 2e-7}, {56, 2.5e-7}, {57, 4e-7}, {58, 5e-7}, {59, 1e-6}};
// For keys 0 to 4 the factor is 10^(3 * (key - 2)), so key 3 gives 1000. Keys -1 and 5 give 0.0,
// which a caller must exclude before dividing by the result.
constexpr IntKeyEntry<double> kSiFactorMapEntries[] = {{-1, 0.0}, {0, 1e-6}, {1, 1e-3}, {2, 1.0}, {3, 1000.0}, {4, 1000000.0}, {5, 0.0}};
// Position is the key: index i holds 10^(7 - i), so index 7 is 1.0 and index 10 is 0.001.
constexpr double kDecimalPowerTableValues[] = {1e7, 1e6, 1e5, 1e4, 1e3, 100.0, 10.0, 1.0, 0.1, 0.01, 0.001};

}  // namespace

// The row arrays sit in an unnamed namespace, so the tables built from them have to be defined in
// this same file, below the arrays. The table type must fit the row type: VocabularyTable for full
// rows, VocabularyNameTable for bare names and VocabularyPairTable for id and text pairs.
constexpr VocabularyTable LogicPulseTable{kLogicPulseTableRows};
constexpr VocabularyTable HiLoEdgeTable{kHiLoEdgeTableRows};
constexpr VocabularyTable CalcOperatorTable{kCalcOperatorTableRows};
constexpr VocabularyTable CalcFactorTable{kCalcFactorTableRows};
constexpr VocabularyTable BridgeTypeTable{kBridgeTypeTableRows};
constexpr VocabularyTable WireCountTable{kWireCountTableRows};
constexpr VocabularyTable VoltCurrentTable{kVoltCurrentTableRows};
constexpr VocabularyTable BridgeVoltageTable{kBridgeVoltageTableRows};
constexpr VocabularyTable CurrentRangeTable{kCurrentRangeTableRows};
constexpr VocabularyTable GaugeResistanceTable{kGaugeResistanceTableRows};
constexpr VocabularyTable PolarityTable{kPolarityTableRows};
constexpr VocabularyTable StrainUnitTable{kStrainUnitTableRows};
constexpr VocabularyNameTable StrainUnitNameTable{kStrainUnitNameTableRows};
constexpr VocabularyTable SensitivityUnitTable{kSensitivityUnitTableRows};
constexpr VocabularyTable VibrationKindTable{kVibrationKindTableRows};
constexpr VocabularyTable MicUnitTable{kMicUnitTableRows};
constexpr VocabularyTable TempUnitTable{kTempUnitTableRows};
constexpr VocabularyNameTable TempUnitNameTable{kTempUnitNameTableRows};
constexpr VocabularyTable LineFrequencyTable{kLineFrequencyTableRows};
constexpr VocabularyTable OutputHoldTable{kOutputHoldTableRows};
constexpr VocabularyTable WaveformTable{kWaveformTableRows};
constexpr VocabularyTable HiLoTable{kHiLoTableRows};
constexpr VocabularyTable AcWiringTable{kAcWiringTableRows};
constexpr VocabularyTable DetectionKindTable{kDetectionKindTableRows};
constexpr VocabularyTable CalcOperationTable{kCalcOperationTableRows};
constexpr VocabularyTable ChannelCalcOperatorTable{kChannelCalcOperatorTableRows};
constexpr VocabularyTable ChannelCalcFactorTable{kChannelCalcFactorTableRows};
constexpr VocabularyPairTable TimeUnitNameTable{kTimeUnitNameTableRows};
constexpr VocabularyTable SamplingIntervalTable{kSamplingIntervalTableRows};
constexpr VocabularyTable TimeDivTable{kTimeDivTableRows};
constexpr VocabularyTable NotifyIntervalTable{kNotifyIntervalTableRows};
constexpr VocabularyTable SamplingRateTable{kSamplingRateTableRows};
constexpr IntKeyMap<int32_t> IntPairMapA{kIntPairMapAEntries};
constexpr IntKeyMap<int32_t> IntPairMapA2{kIntPairMapA2Entries};
constexpr IntKeyMap<int32_t> IntPairMapB{kIntPairMapBEntries};
constexpr IntKeyMap<IntPair> IntTripleMap{kIntTripleMapEntries};
constexpr IntKeyMap<double> SmallStepMap{kSmallStepMapEntries};
constexpr IntKeyMap<double> SiFactorMap{kSiFactorMapEntries};
constexpr ConstRowTable<double> DecimalPowerTable{kDecimalPowerTableValues};
// clang-format on
