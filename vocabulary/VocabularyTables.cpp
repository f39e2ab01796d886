// Rows of the setting vocabulary tables (generated transcription).
#include "vocabulary/VocabularyTables.h"

#include "vocabulary/CommandIds.h"

using namespace kx;

// Rows stay one per line, as transcribed.
// clang-format off

namespace {

// Supplies the vocabulary of an instrument's settings, file headers, commands, triggers, alarms
// and FFT display as constant rows. Most arrays use one of three layouts: full rows with an id,
// two texts and numbers; id and text pairs; or bare names found by position. Header keys and
// device information keys have row types of their own. The arrays are private to this file and the
// table objects at the end wrap them. Where an id has several texts, the earliest row wins a
// top-down search. The rows from LogicPulseTable to SamplingRateTable and the number maps equal
// those in VocabularySettingTables.cpp, and stay equal only if both are edited together.
constexpr VocabularyName kLinkStateNameTableRows[] = {
    {"DELETE", L"DELETE"},
    {"CHECKING", L"CHECKING"},
    {"DISABLE", L"DISABLE"},
    {"CUT", L"CUT"},
    {"CONNECTION", L"CONNECTION"},
    {"UNKNOWN", L"UNKNOWN"},
    {"FILECHECK", L"FILECHECK"},
    {"FILEOPEN", L"FILEOPEN"},
    {"FILENOTFOUND", L"FILENOTFOUND"},
    {"ERROR", L"ERROR"},
    {"NOTFOUND", L"NOTFOUND"},
    {"FOUND", L"FOUND"},
    {"RECONNECT", L"RECONNECT"},
};
// Positions run from 0 (DELETE) to 12 (RECONNECT). Unlike the next two name arrays, this one has
// no NOP at the front and no MAX at the end, so index 0 is a real state and the row count is the
// only upper bound.
static_assert(sizeof(kLinkStateNameTableRows) / sizeof(VocabularyName) == 13);

// Here ON is 1 and OFF is 2, the reverse of OffOnTable, where OFF is 1 and ON is 2. Since these
// rows hold no id, nothing in them reveals a mix-up: an index taken from the wrong table simply
// yields the opposite word.
constexpr VocabularyName kOnOffNameTableRows[] = {
    {"NOP", L"NOP"},
    {"ON", L"ON"},
    {"OFF", L"OFF"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kOnOffNameTableRows) / sizeof(VocabularyName) == 4);

// The mode is the position: FREERUN is 2, RECORDING is 4, DEMOPLAY is 9. NOP and MAX occupy index
// 0 and 10, so the nine usable modes lie strictly between them. A new mode placed before MAX keeps
// the existing positions.
constexpr VocabularyName kRunModeNameTableRows[] = {
    {"NOP", L"NOP"},
    {"NOCONNECTION", L"NOCONNECTION"},
    {"FREERUN", L"FREERUN"},
    {"ARMED", L"ARMED"},
    {"RECORDING", L"RECORDING"},
    {"REPEAT", L"REPEAT"},
    {"TIMER", L"TIMER"},
    {"PCFILEREPLAY", L"PCFILEREPLAY"},
    {"DEVICEREPLAY", L"DEVICEREPLAY"},
    {"DEMOPLAY", L"DEMOPLAY"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kRunModeNameTableRows) / sizeof(VocabularyName) == 11);

// Pairs carry their id explicitly, so the order of the rows is not the only link between number
// and name. Here both agree: row i has id i, from NOP at 0 to MAX at 12. Keeping them equal lets
// either way of access give the same model.
constexpr VocabularyPair kModelNameTableRows[] = {
    {0, "NOP", L"NOP"},
    {1, "Arvex", L"Arvex"},
    {2, "Dulvo", L"Dulvo"},
    {3, "Hovra", L"Hovra"},
    {4, "Kelmar", L"Kelmar"},
    {5, "Bortz", L"Bortz"},
    {6, "Ermak", L"Ermak"},
    {7, "Istel", L"Istel"},
    {8, "Jorvan", L"Jorvan"},
    {9, "Lumsar", L"Lumsar"},
    {10, "Cimra", L"Cimra"},
    {11, "Fenzu", L"Fenzu"},
    {12, "MAX", L"MAX"},
};
static_assert(sizeof(kModelNameTableRows) / sizeof(VocabularyPair) == 13);

// The ids separate every WL and RT member, but the sixth field does not: WL1 to WL5 share 706 and
// RT1 to RT5 share 2018. Going from that number back to a family member is therefore ambiguous,
// and the id has to be kept.
constexpr VocabularyRow kUnitFamilyTableRows[] = {
    {0, "KX", L"KX", 0, 0, 704, 0},
    {1, "PZ", L"PZ", 0, 0, 705, 0},
    {2, "WL1", L"WL1", 0, 0, 706, 0},
    {3, "WL2", L"WL2", 0, 0, 706, 0},
    {4, "WL3", L"WL3", 0, 0, 706, 0},
    {5, "WL4", L"WL4", 0, 0, 706, 0},
    {6, "WL5", L"WL5", 0, 0, 706, 0},
    {7, "RT1", L"RT1", 0, 0, 2018, 0},
    {8, "RT2", L"RT2", 0, 0, 2018, 0},
    {9, "RT3", L"RT3", 0, 0, 2018, 0},
    {10, "RT4", L"RT4", 0, 0, 2018, 0},
    {11, "RT5", L"RT5", 0, 0, 2018, 0},
    {12, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kUnitFamilyTableRows) / sizeof(VocabularyRow) == 14);

// Ids 0 to 27 match their row positions, and then the match ends: NONE repeats id 0 at index 28,
// and UNIT_MAX has id 37 at index 29. Ids 28 to 36 have no row, so id < 37 alone does not prove
// that an id is in the table. The sixth field is not in id order either: DCO at 5 has 687 while
// CHA at 7 has 683.
constexpr VocabularyRow kUnitTypeTableRows[] = {
    {0, "NC", L"NC", 0, 0, 9, 0},
    {1, "V", L"V", 0, 0, 679, 0},
    {2, "M", L"M", 0, 0, 680, 0},
    {3, "HSV", L"HSV", 0, 0, 681, 0},
    {4, "LP", L"LP", 0, 0, 682, 0},
    {5, "DCO", L"DCO", 0, 0, 687, 0},
    {6, "HV", L"HV", 0, 0, 685, 0},
    {7, "CHA", L"CHA", 0, 0, 683, 0},
    {8, "DCB", L"DCB", 0, 0, 684, 0},
    {9, "PWR", L"PWR", 0, 0, 686, 0},
    {10, "OM", L"OM", 0, 0, 688, 0},
    {11, "WV", L"WV", 0, 0, 689, 0},
    {12, "SL", L"SL", 0, 0, 690, 0},
    {13, "TH", L"TH", 0, 0, 691, 0},
    {14, "AT", L"AT", 0, 0, 692, 0},
    {15, "VT", L"VT", 0, 0, 693, 0},
    {16, "TSR", L"TSR", 0, 0, 694, 0},
    {17, "LU", L"LU", 0, 0, 695, 0},
    {18, "CO2", L"CO2", 0, 0, 696, 0},
    {19, "AC", L"AC", 0, 0, 697, 0},
    {20, "TH_LU", L"TH_LU", 0, 0, 698, 0},
    {21, "TH_CO2", L"TH_CO2", 0, 0, 699, 0},
    {22, "LU_CO2", L"LU_CO2", 0, 0, 700, 0},
    {23, "M2", L"M2", 0, 0, 701, 0},
    {24, "SL2", L"SL2", 0, 0, 702, 0},
    {25, "SL3", L"SL3", 0, 0, 703, 0},
    {26, "DUMMY_AMP", L"DUMMY_AMP", 0, 0, 9, 0},
    {27, "DUMMYLP_AMP", L"DUMMYLP_AMP", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {37, "UNIT_MAX", L"UNIT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// The 31 rows are ids 0 to 27, the second row for id 0, UNIT_MAX and TERMINATOR. The number is
// therefore neither the count of unit types nor the value of UNIT_MAX, and must not be used for
// either.
static_assert(sizeof(kUnitTypeTableRows) / sizeof(VocabularyRow) == 31);

// The kind is the position, from NOP at 0 to MAX at 20. The four narrower alarm kinds ALARMCH,
// ALARMLP, ALARML and ALARMP are neighbours at 4 to 7, but ALARMP_Ermak and ALARMCALC come much
// later at 18 and 19, so a test for alarm kinds cannot be a single index range.
constexpr VocabularyName kDataKindNameTableRows[] = {
    {"NOP", L"NOP"},
    {"ANALOG", L"ANALOG"},
    {"PULSE", L"PULSE"},
    {"LOGIC", L"LOGIC"},
    {"ALARMCH", L"ALARMCH"},
    {"ALARMLP", L"ALARMLP"},
    {"ALARML", L"ALARML"},
    {"ALARMP", L"ALARMP"},
    {"ALARMOUT", L"ALARMOUT"},
    {"MARK", L"MARK"},
    {"STATUS", L"STATUS"},
    {"CALC", L"CALC"},
    {"TEMP", L"TEMP"},
    {"NO", L"NO"},
    {"DATE", L"DATE"},
    {"TIME", L"TIME"},
    {"UMS", L"UMS"},
    {"DUMMY", L"DUMMY"},
    {"ALARMP_Ermak", L"ALARMP_Ermak"},
    {"ALARMCALC", L"ALARMCALC"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kDataKindNameTableRows) / sizeof(VocabularyName) == 21);

// NONE is the only text for id 0 here; there is no NOP. Every row has 9 in the sixth field, so
// that field cannot tell the interfaces apart and only the id or the text can.
constexpr VocabularyRow kInterfaceKindTableRows[] = {
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {1, "LAN", L"LAN", 0, 0, 9, 0},
    {2, "WLAN", L"WLAN", 0, 0, 9, 0},
    {3, "USB", L"USB", 0, 0, 9, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kInterfaceKindTableRows) / sizeof(VocabularyRow) == 6);

// The rows come from the KX_COMMAND_IDS list in CommandIds.h: the list applies the row macro to
// each entry, which keeps the id and the text and ignores the name. Writing L"" before the text
// joins two adjacent literals into one wide literal, so both spellings come from a single source.
// This works only while the text is a string literal, not a variable. The macro is undefined right
// after use so that its name does not leak further.
constexpr VocabularyPair kCommandIdNameTableRows[] = {
#define KX_COMMAND_ID_ROW(id, name, text) {id, text, L"" text},
    KX_COMMAND_IDS(KX_COMMAND_ID_ROW)
#undef KX_COMMAND_ID_ROW
};
// Since no row is visible above, this count is the guard on the command list itself: an entry
// added to or removed from KX_COMMAND_IDS fails here until the number is updated. There is no
// TERMINATOR in the 308.
static_assert(sizeof(kCommandIdNameTableRows) / sizeof(VocabularyPair) == 308);

// Ids 0 to 40 follow the row positions, and NONE after MEAS_MAX is a second text for id 0, whose
// first text is NC. The RMS variants are ids of their own and not flags: AC is 2 and ACRMS is 5,
// IEPE is 18 and IEPERMS is 20. Their distance is not constant, so one cannot be computed from the
// other.
constexpr VocabularyRow kInputTypeTableRows[] = {
    {0, "NC", L"NC", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 826, 0},
    {2, "AC", L"AC", 0, 0, 827, 0},
    {3, "DC", L"DC", 0, 0, 828, 0},
    {4, "RMS", L"RMS", 0, 0, 829, 0},
    {5, "ACRMS", L"ACRMS", 0, 0, 830, 0},
    {6, "DCRMS", L"DCRMS", 0, 0, 831, 0},
    {7, "GND", L"GND", 0, 0, 832, 0},
    {8, "CAL", L"CAL", 0, 0, 833, 0},
    {9, "TEMP", L"TEMP", 0, 0, 834, 0},
    {10, "RH", L"RH", 0, 0, 835, 0},
    {11, "OC", L"OC", 0, 0, 836, 0},
    {12, "CALP", L"CALP", 0, 0, 837, 0},
    {13, "CALM", L"CALM", 0, 0, 838, 0},
    {14, "ZERO", L"ZERO", 0, 0, 839, 0},
    {15, "STRAING", L"StrainG", 0, 0, 844, 0},
    {16, "STRAINS", L"StrainS", 0, 0, 845, 0},
    {17, "RESI", L"Resistor", 0, 0, 846, 0},
    {18, "IEPE", L"IEPE", 0, 0, 847, 0},
    {19, "CHAR", L"CHARGE", 0, 0, 848, 0},
    {20, "IEPERMS", L"IEPERMS", 0, 0, 849, 0},
    {21, "CHARRMS", L"CHARGERMS", 0, 0, 850, 0},
    {22, "MIC", L"MIC", 0, 0, 1889, 0},
    {23, "RCH", L"RCH", 0, 0, 840, 0},
    {24, "REVO", L"REVO", 0, 0, 841, 0},
    {25, "INST", L"INST", 0, 0, 842, 0},
    {26, "COUNT", L"COUNT", 0, 0, 843, 0},
    {27, "DEW", L"DEW", 0, 0, 851, 0},
    {28, "ATEMP", L"ATEMP", 0, 0, 852, 0},
    {29, "ACCX", L"ACCX", 0, 0, 853, 0},
    {30, "ACCY", L"ACCY", 0, 0, 854, 0},
    {31, "ACCZ", L"ACCZ", 0, 0, 855, 0},
    {32, "UV", L"UV", 0, 0, 856, 0},
    {33, "AUV", L"AUV", 0, 0, 857, 0},
    {34, "LUX", L"LUX", 0, 0, 858, 0},
    {35, "ALUX", L"ALUX", 0, 0, 859, 0},
    {36, "CO2", L"CO2", 0, 0, 860, 0},
    {37, "CURR", L"CURR", 0, 0, 861, 0},
    {38, "POW", L"POW", 0, 0, 862, 0},
    {39, "APOW", L"APOW", 0, 0, 863, 0},
    {40, "MEAS_MAX", L"MEAS_MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// 41 rows for ids 0 to 40, one for NONE and one for TERMINATOR make 43. A type added at the end of
// the run moves MEAS_MAX up by one as well as this count.
static_assert(sizeof(kInputTypeTableRows) / sizeof(VocabularyRow) == 43);

// For most measuring ranges field4 * 10^field5 / 10000 gives the full scale: 50mV is 5000 * 10^-1
// / 10000 = 0.05 volts, and 20kOHM is 20000 * 10^4 / 10000 = 20000 ohms. The base unit is not
// stored and changes by group: 20kW is 20000 * 10 / 10000 = 20, so that result is in kilowatts.
// STRN, RESI and TEMP at 39, 60 and 109 have zero numbers and stand at the head of the strain,
// resistance and temperature groups.
constexpr VocabularyRow kRangeTableRows[] = {
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 707, 0},
    {2, "1MV", L"1mV", 10000, -3, 708, 0},
    {3, "2MV", L"2mV", 20000, -3, 709, 0},
    {4, "5MV", L"5mV", 5000, -2, 710, 0},
    {5, "10MV", L"10mV", 10000, -2, 711, 0},
    {6, "20MV", L"20mV", 20000, -2, 712, 0},
    {7, "50MV", L"50mV", 5000, -1, 713, 0},
    {8, "100MV", L"100mV", 10000, -1, 714, 0},
    {9, "200MV", L"200mV", 20000, -1, 715, 0},
    {10, "500MV", L"500mV", 5000, 0, 716, 0},
    {11, "1V", L"1V", 10000, 0, 717, 0},
    {12, "2V", L"2V", 20000, 0, 718, 0},
    {13, "5V", L"5V", 5000, 1, 720, 0},
    {14, "10V", L"10V", 10000, 1, 721, 0},
    {15, "20V", L"20V", 20000, 1, 722, 0},
    {16, "50V", L"50V", 5000, 2, 723, 0},
    {17, "100V", L"100V", 10000, 2, 724, 0},
    {18, "200V", L"200V", 20000, 2, 725, 0},
    {19, "500V", L"500V", 5000, 3, 726, 0},
    {20, "1KV", L"1kV", 10000, 3, 727, 0},
    {21, "1000V", L"1000V", 10000, 3, 729, 0},
    {22, "1-5V", L"1-5V", 5000, 1, 730, 0},
    {23, "10MVRMS", L"10mVrms", 10000, -2, 1758, 0},
    {24, "25MVRMS", L"25mVrms", 25000, -2, 1759, 0},
    {25, "50MVRMS", L"50mVrms", 5000, -1, 1760, 0},
    {26, "100MVRMS", L"100mVrms", 10000, -1, 1761, 0},
    {27, "250MVRMS", L"250mVrms", 25000, -1, 1762, 0},
    {28, "500MVRMS", L"500mVrms", 5000, 0, 1763, 0},
    {29, "1VRMS", L"1Vrms", 10000, 0, 1764, 0},
    {30, "2.5VRMS", L"2.5Vrms", 25000, 0, 1765, 0},
    {31, "5VRMS", L"5Vrms", 5000, 1, 1766, 0},
    {32, "10VRMS", L"10Vrms", 10000, 1, 1767, 0},
    {33, "25VRMS", L"25Vrms", 25000, 1, 1768, 0},
    {34, "50VRMS", L"50Vrms", 5000, 2, 1769, 0},
    {35, "100VRMS", L"100Vrms", 10000, 2, 1770, 0},
    {36, "250VRMS", L"250Vrms", 25000, 2, 1771, 0},
    {37, "500VRMS", L"500Vrms", 5000, 3, 1813, 0},
    {38, "1000VRMS", L"1000Vrms", 10000, 3, 1815, 0},
    {39, "STRN", L"STRN", 0, 0, 9, 0},
    {40, "400UE", L"400uE", 4000, 3, 743, 0},
    {41, "500UE", L"500uE", 5000, 3, 744, 0},
    {42, "800UE", L"800uE", 8000, 3, 745, 0},
    {43, "1000UE", L"1000uE", 10000, 3, 746, 0},
    {44, "2000UE", L"2000uE", 20000, 3, 747, 0},
    {45, "4000UE", L"4000uE", 4000, 4, 748, 0},
    {46, "5000UE", L"5000uE", 5000, 4, 749, 0},
    {47, "8000UE", L"8000uE", 8000, 4, 750, 0},
    {48, "10000UE", L"10000uE", 10000, 4, 751, 0},
    {49, "20000UE", L"20000uE", 20000, 4, 752, 0},
    {50, "0.2MVPV", L"0.2mV/V", 20000, -1, 753, 0},
    {51, "0.25MVPV", L"0.25mV/V", 25000, 0, 754, 0},
    {52, "0.4MVPV", L"0.4mV/V", 4000, 0, 755, 0},
    {53, "0.5MVPV", L"0.5mV/V", 5000, 0, 756, 0},
    {54, "1MVPV", L"1mV/V", 10000, 0, 757, 0},
    {55, "2MVPV", L"2mV/V", 20000, 0, 758, 0},
    {56, "2.5MVPV", L"2.5mV/V", 25000, 1, 759, 0},
    {57, "4MVPV", L"4mV/V", 4000, 1, 760, 0},
    {58, "5MVPV", L"5mV/V", 5000, 1, 761, 0},
    {59, "10MVPV", L"10mV/V", 10000, 1, 762, 0},
    {60, "RESI", L"RESI", 0, 0, 9, 0},
    {61, "1OHM", L"1OHM", 10000, 0, 763, 0},
    {62, "2OHM", L"2OHM", 20000, 0, 764, 0},
    {63, "5OHM", L"5OHM", 5000, 1, 765, 0},
    {64, "10OHM", L"10OHM", 10000, 1, 766, 0},
    {65, "20OHM", L"20OHM", 20000, 1, 767, 0},
    {66, "25OHM", L"25OHM", 25000, 1, 768, 0},
    {67, "50OHM", L"50OHM", 5000, 2, 769, 0},
    {68, "100OHM", L"100OHM", 10000, 2, 770, 0},
    {69, "200OHM", L"200OHM", 20000, 2, 771, 0},
    {70, "250OHM", L"250OHM", 25000, 2, 772, 0},
    {71, "500OHM", L"500OHM", 5000, 3, 773, 0},
    {72, "1KOHM", L"1kOHM", 10000, 3, 774, 0},
    {73, "2KOHM", L"2kOHM", 20000, 3, 775, 0},
    {74, "5KOHM", L"5kOHM", 5000, 4, 776, 0},
    {75, "10KOHM", L"10kOHM", 10000, 4, 777, 0},
    {76, "20KOHM", L"20kOHM", 20000, 4, 778, 0},
    {77, "50KOHM", L"50kOHM", 5000, 5, 779, 0},
    {78, "1MPSS", L"1m/s2", 10000, 0, 780, 0},
    {79, "2MPSS", L"2m/s2", 20000, 0, 781, 0},
    {80, "5MPSS", L"5m/s2", 5000, 1, 782, 0},
    {81, "10MPSS", L"10m/s2", 10000, 1, 783, 0},
    {82, "20MPSS", L"20m/s2", 20000, 1, 784, 0},
    {83, "50MPSS", L"50m/s2", 5000, 2, 785, 0},
    {84, "100MPSS", L"100m/s2", 10000, 2, 786, 0},
    {85, "200MPSS", L"200m/s2", 20000, 2, 787, 0},
    {86, "500MPSS", L"500m/s2", 5000, 3, 788, 0},
    {87, "1000MPSS", L"1000m/s2", 10000, 3, 789, 0},
    {88, "2000MPSS", L"2000m/s2", 20000, 3, 790, 0},
    {89, "5000MPSS", L"5000m/s2", 5000, 4, 791, 0},
    {90, "10000MPSS", L"10000m/s2", 10000, 4, 792, 0},
    {91, "20000MPSS", L"20000m/s2", 20000, 4, 793, 0},
    {92, "50000MPSS", L"50000m/s2", 5000, 5, 794, 0},
    {93, "100000MPSS", L"100000m/s2", 10000, 5, 795, 0},
    {94, "200MPA", L"200MPa", 20000, 2, 1950, 0},
    {95, "400MPA", L"400MPa", 4000, 3, 1949, 0},
    {96, "500MPA", L"500MPa", 5000, 3, 1948, 0},
    {97, "1PA", L"1Pa", 10000, 0, 1947, 0},
    {98, "2PA", L"2Pa", 20000, 0, 1946, 0},
    {99, "4PA", L"4Pa", 4000, 1, 1945, 0},
    {100, "5PA", L"5Pa", 5000, 1, 1944, 0},
    {101, "10PA", L"10Pa", 10000, 1, 1943, 0},
    {102, "20PA", L"20Pa", 20000, 1, 1942, 0},
    {103, "40PA", L"40Pa", 4000, 2, 1941, 0},
    {104, "50PA", L"50Pa", 5000, 2, 1940, 0},
    {105, "100PA", L"100Pa", 10000, 2, 1939, 0},
    {106, "200PA", L"200Pa", 20000, 2, 1938, 0},
    {107, "400PA", L"400Pa", 4000, 3, 1937, 0},
    {108, "500PA", L"500Pa", 5000, 3, 1936, 0},
    {109, "TEMP", L"TEMP", 0, 0, 9, 0},
    {110, "TCK", L"TC_K", 0, 0, 731, 0},
    {111, "TCJ", L"TC_J", 0, 0, 732, 0},
    {112, "TCT", L"TC_T", 0, 0, 733, 0},
    {113, "TCR", L"TC_R", 0, 0, 734, 0},
    {114, "TCE", L"TC_E", 0, 0, 735, 0},
    {115, "TCB", L"TC_B", 0, 0, 736, 0},
    {116, "TCS", L"TC_S", 0, 0, 737, 0},
    {117, "TCN", L"TC_N", 0, 0, 738, 0},
    {118, "TCW", L"TC_W", 0, 0, 739, 0},
    {119, "PT100", L"PT100", 0, 0, 740, 0},
    {120, "JPT100", L"JPL", 0, 0, 741, 0},
    {121, "PT1000", L"PTH", 0, 0, 742, 0},
    {122, "HI", L"HI", 0, 0, 796, 0},
    {123, "LO", L"LO", 0, 0, 797, 0},
    {124, "2G", L"2G", 20000, 0, 798, 0},
    {125, "5G", L"5G", 5000, 1, 799, 0},
    {126, "10G", L"10G", 10000, 1, 800, 0},
    {127, "20M_SS", L"20M_SS", 20000, 1, 801, 0},
    {128, "50M_SS", L"50M_SS", 5000, 2, 802, 0},
    {129, "100M_SS", L"100M_SS", 10000, 2, 803, 0},
    {130, "2000LX", L"2000LX", 20000, 3, 804, 0},
    {131, "20000LX", L"20000LX", 20000, 4, 805, 0},
    {132, "200KLX", L"200kLX", 20000, 2, 806, 0},
    {133, "200000LX", L"200000LX", 200000, 4, 806, 0},
    {134, "30MW", L"30mW/cm2", 3000, -1, 807, 0},
    {135, "50A", L"50A", 5000, 2, 808, 0},
    {136, "100A", L"100A", 10000, 2, 809, 0},
    {137, "200A", L"200A", 20000, 2, 810, 0},
    {138, "20KW", L"20kW", 20000, 1, 811, 0},
    {139, "50KW", L"50kW", 5000, 2, 812, 0},
    {140, "100KW", L"100kW", 10000, 2, 813, 0},
    {141, "5000PPM", L"5000ppm", 5000, 4, 814, 0},
    {142, "ON_A", L"TSR_A", 10500, 2, 815, 0},
    {143, "ON_J", L"TSR_J", 12000, 2, 816, 0},
    {144, "100", L"100", 10000, 2, 817, 0},
    {145, "200", L"200", 20000, 2, 818, 0},
    {146, "500", L"500", 50000, 2, 819, 0},
    {147, "2000", L"2000", 20000, 3, 820, 0},
    {148, "500", L"500", 5000, 3, 819, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {110, "TCK", L"TCK", 0, 0, 731, 0},
    {111, "TCJ", L"TCJ", 0, 0, 732, 0},
    {112, "TCT", L"TCT", 0, 0, 733, 0},
    {113, "TCR", L"TCR", 0, 0, 734, 0},
    {114, "TCE", L"TCE", 0, 0, 735, 0},
    {115, "TCB", L"TCB", 0, 0, 736, 0},
    {116, "TCS", L"TCS", 0, 0, 737, 0},
    {117, "TCN", L"TCN", 0, 0, 738, 0},
    {118, "TCW", L"TCW", 0, 0, 739, 0},
    {119, "PTH", L"PTH", 0, 0, 740, 0},
    {120, "JPL", L"JPL", 0, 0, 741, 0},
    {119, "PT", L"PT", 0, 0, 740, 0},
    {120, "JPT", L"JPT", 0, 0, 741, 0},
    {119, "PT100", L"PT100", 0, 0, 740, 0},
    {120, "JPT100", L"JPT100", 0, 0, 741, 0},
    {121, "PT1000", L"PT1000", 0, 0, 742, 0},
    {149, "150", L"150", 15000, 2, 821, 0},
    {150, "300", L"300", 3000, 3, 822, 0},
    {151, "750", L"750", 7500, 3, 823, 0},
    {152, "3000", L"3000", 3000, 4, 824, 0},
    {153, "100%", L"100%", 10000, 2, 9, 0},
    {154, "RANG_MAX", L"RANG_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// Position equals id only up to 148. The rows after that repeat id 0 and ids 110 to 121 under
// further texts, for example PT100, PTH and PT for 119, and only then do ids 149 to 154 follow, so
// an id must not be used as an index. A top-down search by id returns the earlier row, TC_K for
// 110, while the later TCK row serves wide text without the underscore. The narrow text "500"
// occurs for both 146 and 148 and cannot separate them.
static_assert(sizeof(kRangeTableRows) / sizeof(VocabularyRow) == 173);

// Cut-off rows use field4 * 10^field5 / 10000 in hertz: 0.15Hz is 15000 * 10^-1 / 10000, and 50KHz
// is 5000 * 10^5 / 10000 = 50000. Ids 25 to 29 break with this and hold the number of their text
// directly, 20 with a fifth field of 1 for "20". Decoding them as a frequency would give 20 * 10 /
// 10000 = 0.02, so the id range has to be checked first.
constexpr VocabularyRow kFilterTableRows[] = {
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 864, 0},
    {2, "ON", L"On", 0, 0, 865, 0},
    {3, "LINE", L"Line", 15000, 0, 866, 0},
    {4, "FILT_NOP", L"FILT_NOP", 0, 0, 9, 0},
    {5, "0.15HZ", L"0.15Hz", 15000, -1, 867, 0},
    {6, "1HZ", L"1Hz", 10000, 0, 868, 0},
    {7, "1.5HZ", L"1.5Hz", 15000, 0, 869, 0},
    {8, "3HZ", L"3Hz", 3000, 1, 870, 0},
    {9, "5HZ", L"5Hz", 5000, 1, 871, 0},
    {10, "6HZ", L"6Hz", 6000, 1, 872, 0},
    {11, "10HZ", L"10Hz", 10000, 1, 873, 0},
    {12, "30HZ", L"30Hz", 3000, 2, 874, 0},
    {13, "50HZ", L"50Hz", 5000, 2, 875, 0},
    {14, "60HZ", L"60Hz", 6000, 2, 876, 0},
    {15, "100HZ", L"100Hz", 10000, 2, 877, 0},
    {16, "200HZ", L"200Hz", 20000, 2, 878, 0},
    {17, "300HZ", L"300Hz", 3000, 3, 879, 0},
    {18, "500HZ", L"500Hz", 5000, 3, 880, 0},
    {19, "1KHZ", L"1KHz", 10000, 3, 881, 0},
    {20, "3KHZ", L"3KHz", 30000, 3, 882, 0},
    {21, "5KHZ", L"5KHz", 5000, 4, 883, 0},
    {22, "10KHZ", L"10KHZ", 10000, 4, 884, 0},
    {23, "50KHZ", L"50KHz", 5000, 5, 885, 0},
    {24, "500KHZ", L"500KHz", 5000, 6, 886, 0},
    {25, "2", L"2", 2, 1, 887, 0},
    {26, "5", L"5", 5, 1, 888, 0},
    {27, "10", L"10", 10, 1, 889, 0},
    {28, "20", L"20", 20, 1, 890, 0},
    {29, "40", L"40", 40, 1, 891, 0},
    {30, "AUTO", L"Auto", 0, 1, 892, 0},
    {31, "FILT_MAX", L"FILT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
// NONE at 0 and FILT_NOP at 4 are separate ids, so a test against 0 alone does not catch both.
// LINE at 3 holds the same two numbers as 1.5HZ at 7, which means the numbers cannot be turned
// back into an id.
static_assert(sizeof(kFilterTableRows) / sizeof(VocabularyRow) == 33);

// The third field gives the kind of row: 1, 2 and 3 are sections with that many dollar signs, 5 is
// a plain key, 6 is mostly an X-suffixed name such as CHX or PULSEX, and 0 and 7 are the two end
// markers. The fourth field is the section a key belongs to, and a section names itself there.
// "Format" shows why it is needed: it is 25 in section 3, 32 in section 31 and 73 in section 71.
// The text alone does not identify a key, and the kind cannot be read from a trailing X, as AxisX
// is kind 5.
constexpr HeaderKeyRow kHeaderKeyTableRows[] = {
    {0, L"HeaderKeyNop", 0, 0},
    {1, L"$CheckSum", 1, 1},
    {2, L"CheckSum", 5, 1},
    {3, L"$Common", 1, 3},
    {4, L"ID", 5, 3},
    {5, L"Volume", 5, 3},
    {6, L"Shrink", 5, 3},
    {7, L"HeaderSiz", 5, 3},
    {8, L"Model", 5, 3},
    {9, L"Vendor", 5, 3},
    {10, L"Suffix", 5, 3},
    {11, L"User", 5, 3},
    {12, L"Stat", 5, 3},
    {13, L"UserSel", 5, 3},
    {14, L"Unit", 5, 3},
    {15, L"UnitOrder", 5, 3},
    {16, L"UnitLP", 5, 3},
    {17, L"CH", 5, 3},
    {24, L"Option", 5, 3},
    {25, L"Format", 5, 3},
    {26, L"Hardware", 5, 3},
    {27, L"Firmware", 5, 3},
    {28, L"Revision", 5, 3},
    {29, L"OS", 5, 3},
    {30, L"Software", 5, 3},
    {31, L"$$Data", 2, 31},
    {32, L"Format", 5, 31},
    {33, L"Type", 5, 31},
    {18, L"PzStartCH", 5, 31},
    {19, L"WlStartCH", 5, 31},
    {20, L"RtStartCH", 5, 31},
    {21, L"WlUnit", 5, 31},
    {22, L"RtUnit", 5, 31},
    {23, L"RtMaxCh", 5, 31},
    {34, L"Unit", 5, 31},
    {35, L"Order", 5, 31},
    {36, L"MaxCH", 5, 31},
    {37, L"LogicCH", 5, 31},
    {38, L"PulseCH", 5, 31},
    {39, L"AcMode", 5, 31},
    {40, L"AccMode", 5, 31},
    {41, L"Sample", 5, 31},
    {42, L"PulSample", 5, 31},
    {43, L"PulseSample", 5, 31},
    {44, L"ExtSamp", 5, 31},
    {45, L"ExtSampFilt", 5, 31},
    {46, L"TempUnit", 5, 31},
    {47, L"Counts", 5, 31},
    {48, L"Trigger", 5, 31},
    {49, L"OneDataSize", 5, 31},
    {50, L"Stat", 5, 31},
    {51, L"$$Time", 2, 51},
    {52, L"Start", 5, 51},
    {53, L"Stop", 5, 51},
    {54, L"Trigger", 5, 51},
    {55, L"$Comment", 1, 55},
    {56, L"$Strain", 1, 56},
    {57, L"CHX", 6, 56},
    {58, L"$$Calibration", 2, 58},
    {59, L"CHX", 6, 58},
    {60, L"$$Other", 2, 60},
    {61, L"StrainUnit", 5, 60},
    {62, L"StrainAdj", 5, 60},
    {63, L"$Mic", 1, 63},
    {64, L"CHX", 6, 63},
    {65, L"$Amp", 1, 65},
    {66, L"CHX", 6, 65},
    {67, L"$LogiPul", 1, 67},
    {68, L"Function", 5, 67},
    {71, L"$Logic", 1, 71},
    {72, L"Filter", 5, 71},
    {73, L"Format", 5, 71},
    {74, L"LOGICX", 6, 71},
    {69, L"$Pulse", 1, 69},
    {70, L"PULSEX", 6, 69},
    {75, L"$Logic", 1, 75},
    {76, L"LOGICX", 6, 75},
    {77, L"$Measure", 1, 77},
    {78, L"$$Span", 2, 78},
    {79, L"CHX", 6, 78},
    {80, L"PULSEX", 6, 78},
    {83, L"$$$Pulse", 3, 83},
    {80, L"PULSEX", 6, 83},
    {81, L"$$Scale", 2, 81},
    {82, L"CHX", 6, 81},
    {83, L"$$$Pulse", 3, 83},
    {84, L"PULSEX", 6, 83},
    {85, L"$$Calculation", 2, 85},
    {86, L"CHX", 6, 85},
    {87, L"$$Setup", 2, 87},
    {88, L"CHX", 6, 87},
    {89, L"$Alarm", 1, 89},
    {90, L"CHX", 6, 89},
    {91, L"$$Pulse", 2, 91},
    {92, L"PULSEX", 6, 91},
    {93, L"$$Logic", 2, 93},
    {94, L"Pattern", 5, 93},
    {95, L"Port", 5, 93},
    {96, L"LOGICX", 6, 93},
    {97, L"$$Condition", 2, 97},
    {98, L"Detect", 5, 97},
    {99, L"Combination", 5, 97},
    {100, L"KeepAlarm", 5, 97},
    {101, L"$Trigger", 1, 101},
    {102, L"Repeat", 5, 101},
    {103, L"RepeatMode", 5, 101},
    {104, L"RepeatTime", 5, 101},
    {105, L"Pret", 5, 101},
    {106, L"PretTrigger", 5, 101},
    {107, L"PretTriggerMode", 5, 101},
    {108, L"$$Start", 2, 108},
    {109, L"Source", 5, 108},
    {110, L"Combination", 5, 108},
    {111, L"CHX", 6, 108},
    {112, L"PULSEX", 6, 108},
    {113, L"Logic", 5, 108},
    {114, L"LOGICX", 6, 108},
    {115, L"TimeRange", 5, 108},
    {116, L"AbsTime", 5, 108},
    {117, L"RelTime", 5, 108},
    {118, L"RecTime", 5, 108},
    {119, L"WeeklyFlag", 5, 108},
    {120, L"WeeklyTime", 5, 108},
    {121, L"WeekFlag", 5, 108},
    {122, L"WeekTime", 5, 108},
    {123, L"Alarm", 5, 108},
    {124, L"$$$Pulse", 3, 124},
    {125, L"PULSEX", 6, 124},
    {126, L"$$$Logic", 3, 126},
    {127, L"LOGICX", 6, 126},
    {128, L"$$$Condition", 3, 128},
    {129, L"AbsTime", 5, 128},
    {130, L"RelTime", 5, 128},
    {131, L"RecTime", 5, 128},
    {132, L"WeeklyFlag", 5, 128},
    {133, L"WeeklyTime", 5, 128},
    {134, L"Alarm", 5, 128},
    {135, L"$$Stop", 2, 135},
    {136, L"Source", 5, 135},
    {137, L"Combination", 5, 135},
    {138, L"CHX", 6, 135},
    {139, L"PULSEX", 6, 135},
    {140, L"Logic", 5, 135},
    {141, L"LOGICX", 6, 135},
    {142, L"TimeRange", 5, 135},
    {143, L"AbsTime", 5, 135},
    {144, L"RelTime", 5, 135},
    {145, L"RecTime", 5, 135},
    {146, L"WeeklyFlag", 5, 135},
    {147, L"WeeklyTime", 5, 135},
    {148, L"WeekFlag", 5, 135},
    {149, L"WeekTime", 5, 135},
    {150, L"Alarm", 5, 135},
    {151, L"$$$Pulse", 3, 151},
    {152, L"PULSEX", 6, 151},
    {153, L"$$$Logic", 3, 153},
    {154, L"LOGICX", 6, 153},
    {155, L"$$$Condition", 3, 155},
    {156, L"AbsTime", 5, 155},
    {157, L"RelTime", 5, 155},
    {158, L"RecTime", 5, 155},
    {159, L"WeeklyFlag", 5, 155},
    {160, L"WeeklyTime", 5, 155},
    {161, L"Alarm", 5, 155},
    {162, L"$Timer", 1, 162},
    {163, L"TimerMode", 5, 162},
    {164, L"$$Start", 2, 164},
    {165, L"TimerDate", 5, 164},
    {166, L"TimerTime", 5, 164},
    {167, L"TimerMIN", 5, 164},
    {168, L"$$Stop", 2, 168},
    {169, L"TimerDate", 5, 168},
    {170, L"TimerTime", 5, 168},
    {171, L"TimerMIN", 5, 168},
    {172, L"$Annotation", 1, 172},
    {173, L"CHX", 6, 172},
    {174, L"$$Pulse", 2, 174},
    {175, L"PULSEX", 6, 174},
    {176, L"$$Logic", 2, 176},
    {177, L"LOGICX", 6, 176},
    {178, L"$Mark", 1, 178},
    {179, L"USERMARKX", 6, 178},
    {180, L"StartStop", 5, 178},
    {181, L"Trigger", 5, 178},
    {182, L"Alarm", 5, 178},
    {183, L"$Trace", 1, 183},
    {184, L"CHX", 6, 183},
    {185, L"$$Pulse", 2, 185},
    {186, L"PULSEX", 6, 185},
    {187, L"$$Logic", 2, 187},
    {188, L"LOGICX", 6, 187},
    {189, L"Trace", 6, 187},
    {190, L"$Waveform", 1, 190},
    {191, L"$$Line", 2, 191},
    {192, L"CHX", 6, 191},
    {193, L"$$XY", 2, 193},
    {194, L"CHX", 6, 193},
    {195, L"$$XYLine", 2, 195},
    {196, L"CHX", 6, 195},
    {197, L"$$XYApp", 2, 197},
    {198, L"CHX", 6, 197},
    {199, L"$$XYAppOther", 2, 199},
    {200, L"Origin", 5, 199},
    {201, L"PenDown", 5, 199},
    {202, L"$XY", 1, 202},
    {203, L"XYX", 6, 202},
    {204, L"$$Position", 2, 204},
    {205, L"CHX", 6, 204},
    {206, L"$Memory", 1, 206},
    {207, L"Sample", 5, 206},
    {208, L"PulSample", 5, 206},
    {209, L"RAMCounts", 5, 206},
    {210, L"Capture", 5, 206},
    {211, L"Destination", 5, 206},
    {212, L"NameType", 5, 206},
    {213, L"MemSize", 5, 206},
    {214, L"Overwrite", 5, 206},
    {215, L"PlayRamBlock", 5, 206},
    {216, L"CaptEnable", 5, 206},
    {217, L"FileFormat", 5, 206},
    {218, L"AutoSave", 5, 206},
    {219, L"ExtSampFilt", 5, 206},
    {220, L"Backup", 5, 206},
    {221, L"BackupDrive", 5, 206},
    {222, L"BackupPath", 5, 206},
    {223, L"RingCapt", 5, 206},
    {224, L"RingCount", 5, 206},
    {225, L"RelayMode", 5, 206},
    {226, L"RelayTime", 5, 206},
    {227, L"RelayCapa", 5, 206},
    {228, L"MemoryLoop", 5, 206},
    {229, L"$Option", 1, 229},
    {230, L"PowerOn", 5, 229},
    {231, L"RtaMode", 5, 229},
    {232, L"BurnOut", 5, 229},
    {233, L"TempUnit", 5, 229},
    {234, L"BUrnAlm", 5, 229},
    {235, L"AlmHold", 5, 229},
    {236, L"ACCycle", 5, 229},
    {237, L"$Dco", 1, 237},
    {238, L"Synchronize", 5, 237},
    {239, L"Repeat", 5, 237},
    {240, L"EmergencyStopAlarmCH", 5, 237},
    {241, L"StopLevel", 5, 237},
    {242, L"OutputSource", 5, 237},
    {243, L"FileName", 5, 237},
    {244, L"SamplingInterval", 5, 237},
    {245, L"DataPoints", 5, 237},
    {246, L"$$DcoForm", 2, 246},
    {247, L"CHX", 6, 246},
    {248, L"$Application", 1, 248},
    {249, L"Model", 5, 248},
    {250, L"Vendor", 5, 248},
    {252, L"Password", 5, 248},
    {253, L"Language", 5, 248},
    {254, L"WallBmp", 5, 248},
    {255, L"PCIcon", 5, 248},
    {256, L"TrashIcon", 5, 248},
    {257, L"MultiWindowSet", 5, 248},
    {258, L"MultiWindow", 5, 248},
    {259, L"CSVConfig", 5, 248},
    {260, L"FrameRate", 5, 248},
    {261, L"WirelessMode", 5, 248},
    {262, L"RebootFlag", 5, 248},
    {263, L"WaveDrawCpu", 5, 248},
    {264, L"WaveDrawSleepTimer", 5, 248},
    {265, L"DrawTimerBit", 5, 248},
    {266, L"BackCompress", 5, 248},
    {267, L"ShrinkLimit", 5, 248},
    {268, L"MaxTab", 5, 248},
    {269, L"MaxSizeFlag", 5, 248},
    {270, L"WindowRect", 5, 248},
    {271, L"AutoConnectFlag", 5, 248},
    {278, L"MethodSelect", 5, 248},
    {279, L"LanSetting", 5, 248},
    {280, L"RemoteSerial", 5, 248},
    {281, L"RemoteUser", 5, 248},
    {282, L"RemotePass", 5, 248},
    {272, L"QzvCsvFormat", 5, 248},
    {273, L"ConvertArea", 5, 248},
    {274, L"WindowSeparator_W", 5, 248},
    {275, L"WindowSeparator_H", 5, 248},
    {276, L"StartStopMsgFlag", 5, 248},
    {277, L"AutoPulseCountSpanFlag", 5, 248},
    {283, L"CheckSum", 5, 248},
    {284, L"DebugMode", 5, 248},
    {285, L"DebugParam", 5, 248},
    {425, L"DefaultColorBit", 5, 248},
    {426, L"FastInformation", 5, 248},
    {286, L"$$Mail", 2, 286},
    {287, L"SecType", 5, 286},
    {288, L"SslType", 5, 286},
    {289, L"SMTPServ", 5, 286},
    {290, L"SMTPPort", 5, 286},
    {291, L"FromAddr", 5, 286},
    {292, L"POPServ", 5, 286},
    {293, L"POPPort", 5, 286},
    {294, L"Account", 5, 286},
    {295, L"Password", 5, 286},
    {296, L"ToAddr", 5, 286},
    {297, L"CCAddr", 5, 286},
    {298, L"Title", 5, 286},
    {299, L"Message", 5, 286},
    {300, L"$$Print", 2, 300},
    {301, L"PrintAdjust", 5, 300},
    {302, L"PrintBack", 5, 300},
    {303, L"PrintArea", 5, 300},
    {304, L"PrintXAxis", 5, 300},
    {305, L"PrintYAxis", 5, 300},
    {306, L"$$FilePath", 2, 306},
    {307, L"NOX", 6, 306},
    {308, L"$$DeviceEx", 2, 308},
    {309, L"NOEX", 6, 308},
    {317, L"$Group", 1, 317},
    {318, L"GroupChMax", 5, 317},
    {319, L"GCH", 6, 317},
    {320, L"$Device", 1, 320},
    {321, L"KeyCode", 5, 320},
    {322, L"UsbId", 5, 320},
    {323, L"IpAddr", 5, 320},
    {324, L"PortNo", 5, 320},
    {325, L"ComPortNo", 5, 320},
    {326, L"DomainName", 5, 320},
    {327, L"HostName", 5, 320},
    {328, L"RemoteUser", 5, 320},
    {329, L"RemotePass", 5, 320},
    {330, L"Serial", 5, 320},
    {331, L"ReviewFile", 5, 320},
    {332, L"MultiWindow", 5, 320},
    {333, L"TabSort", 5, 320},
    {334, L"TimeDiv", 5, 320},
    {335, L"TimeDivLine", 5, 320},
    {336, L"Icon", 5, 320},
    {337, L"Status", 5, 320},
    {338, L"Connect", 5, 320},
    {339, L"DeviceCaptEnable", 5, 320},
    {340, L"PCCaptEnable", 5, 320},
    {341, L"PCTransAfterRec", 5, 320},
    {342, L"MailEnable", 5, 320},
    {343, L"FileFormat", 5, 320},
    {344, L"NameType", 5, 320},
    {345, L"FilePath", 5, 320},
    {346, L"BackUp", 5, 320},
    {347, L"BackUpPath", 5, 320},
    {374, L"DcoSource", 5, 320},
    {375, L"DcoFilePath", 5, 320},
    {310, L"$$Image", 2, 310},
    {311, L"Func", 5, 310},
    {312, L"Path", 5, 310},
    {313, L"Analyze", 5, 310},
    {314, L"FileName", 5, 310},
    {315, L"Position", 5, 310},
    {316, L"Size", 5, 310},
    {348, L"$$Excel", 2, 348},
    {349, L"Enable", 5, 348},
    {350, L"Sampling", 5, 348},
    {351, L"Template", 5, 348},
    {352, L"Sheet", 5, 348},
    {353, L"Row", 5, 348},
    {354, L"Col", 5, 348},
    {355, L"Limit", 5, 348},
    {356, L"$$FFT", 2, 356},
    {357, L"Data", 5, 356},
    {358, L"Count", 5, 356},
    {359, L"Window", 5, 356},
    {360, L"AveMode", 5, 356},
    {361, L"AveCount", 5, 356},
    {360, L"AveMode", 5, 356},
    {362, L"Form", 5, 356},
    {363, L"Func", 5, 356},
    {364, L"AxisX", 5, 356},
    {365, L"AxisY", 5, 356},
    {366, L"PeakHold", 5, 356},
    {367, L"PeakFilter", 5, 356},
    {368, L"Nyquist", 5, 356},
    {369, L"TrigCh", 5, 356},
    {370, L"TrigDetect", 5, 356},
    {371, L"TrigLevel", 5, 356},
    {372, L"$$$Zone", 3, 372},
    {373, L"CHX", 6, 372},
    {376, L"$$AppParam", 2, 376},
    {377, L"ChildWindowView", 5, 376},
    {378, L"ChildWindowWide", 5, 376},
    {379, L"WaveType", 5, 376},
    {380, L"WaveSort", 5, 376},
    {381, L"TimeAxis", 5, 376},
    {382, L"ListFilter", 5, 376},
    {384, L"TL_WScroll", 5, 376},
    {383, L"YT_WScroll", 5, 376},
    {385, L"YT_CursorA", 5, 376},
    {386, L"YT_CursorB", 5, 376},
    {387, L"CursorLink", 5, 376},
    {388, L"XY_CursorA", 5, 376},
    {389, L"XY_CursorB", 5, 376},
    {427, L"Lines", 5, 376},
    {390, L"FFT_CursorA", 5, 376},
    {391, L"FFT_CursorB", 5, 376},
    {392, L"FFT_Zoom_F", 5, 376},
    {393, L"FFT_Zoom_N", 5, 376},
    {394, L"FFT_SpanMax", 5, 376},
    {395, L"FFT_SpanMin", 5, 376},
    {396, L"CursorLinkFlag", 5, 376},
    {397, L"DualSamplingMode", 5, 376},
    {399, L"$$StretchParam", 2, 399},
    {400, L"STCHX", 6, 399},
    {401, L"STXYX", 6, 399},
    {402, L"$$EditScaleParam", 2, 402},
    {403, L"ESCHX", 6, 402},
    {404, L"ESXYX", 6, 402},
    {405, L"$$CalculationEx_Mas", 2, 405},
    {406, L"NOX", 6, 405},
    {407, L"$$CalculationEx_C1", 2, 407},
    {408, L"NOX", 6, 407},
    {409, L"$$CalculationEx_4P", 2, 409},
    {410, L"NOX", 6, 409},
    {411, L"$DualSampling", 1, 411},
    {412, L"DualsFunc", 5, 411},
    {413, L"DualsWaitSet", 5, 411},
    {414, L"PcAutoCopy", 5, 411},
    {415, L"CurrentDualsamp", 5, 411},
    {416, L"CurrentCaptDest", 5, 411},
    {417, L"CurrentDriveType", 5, 411},
    {418, L"CurrentFilePath", 5, 411},
    {419, L"CurrentStartTimer", 5, 411},
    {420, L"CurrentStopTimer", 5, 411},
    {421, L"EventDualsamp", 5, 411},
    {422, L"EventCaptDest", 5, 411},
    {423, L"EventDriveType", 5, 411},
    {424, L"EventFilePath", 5, 411},
    {428, L"$EndHeader", 1, 428},
    {429, L"HeaderKeyMAX", 7, 429},
};
// Ids 0 to 429 would need 430 rows. Ids 251 and 398 have none, and 80, 83 and 360 each have two,
// which gives 430 - 2 + 3 = 431. Several blocks also stand out of number order, such as 18 to 23
// after 33, because each key is placed below its own section row. Sorting by id would separate
// keys from their sections, and indexing by id would reach the wrong row.
static_assert(sizeof(kHeaderKeyTableRows) / sizeof(HeaderKeyRow) == 431);

constexpr DeviceInfoKeyRow kDeviceInfoKeyTableRows[] = {
    {0, L"NOP", L"NOP"},
    {1, L"Vendor", L"\u30D9\u30F3\u30C0"},
    {2, L"Model", L"\u30E2\u30C7\u30EB"},
    {3, L"Version", L"\u30D0\u30FC\u30B8\u30E7\u30F3"},
    {4, L"MaxChannel", L"\u6700\u5927CH\u6570"},
    {5, L"MaxCH", L"MaxCH"},
    {6, L"MaxUnit", L"MaxUnit"},
    {7, L"PZStartCH", L"PZ\u958B\u59CBCH"},
    {8, L"WLStartCH", L"WL\u958B\u59CBCH"},
    {9, L"RTStartCH", L"RT\u958B\u59CBCH"},
    {10, L"WLUnit", L"WL\u30E6\u30CB\u30C3\u30C8"},
    {11, L"RTUnit", L"RT\u30E6\u30CB\u30C3\u30C8"},
    {12, L"MaxRTChannel", L"RT\u6700\u5927CH"},
    {13, L"MaxLogicChannel", L"\u6700\u5927\u30ED\u30B8\u30C3\u30AFCH\u6570"},
    {14, L"TempUnit", L"\u6E29\u5EA6\u5358\u4F4D"},
    {15, L"UnitOrder", L"UnitOrder"},
    {16, L"UnitLP", L"UnitLP"},
    {17, L"LogicCH", L"LogicCH"},
    {18, L"PulseCH", L"PulseCH"},
    {19, L"Sampling interval", L"\u6E2C\u5B9A\u9593\u9694"},
    {20, L"Total Data Points", L"\u6E2C\u5B9A\u70B9\u6570"},
    {21, L"Trigger", L"\u30C8\u30EA\u30AC\u70B9"},
    {22, L"Start time", L"\u958B\u59CB\u6642\u523B"},
    {23, L"End time", L"\u7D42\u4E86\u6642\u523B"},
    {24, L"Trigger time", L"\u30C8\u30EA\u30AC\u6642\u523B"},
    {25, L"Offset time", L"\u30AA\u30D5\u30BB\u30C3\u30C8\u6642\u9593"},
    {26, L"AutoSpan", L"\u30AA\u30FC\u30C8\u30B9\u30D1\u30F3"},
    {27, L"AMP settings", L"\u30A2\u30F3\u30D7\u8A2D\u5B9A"},
    {28, L"CHX", L"CHX"},
    {29, L"Logic/Pulse", L"Logic/Pulse"},
    {30, L"Logic Filter", L"Logic Filter"},
    {31, L"Logic Color", L"Logic Color"},
    {32, L"PULSEX", L"PULSEX"},
    {33, L"LOGICX", L"LOGICX"},
    {34, L"User Mark Settings", L"\u30E6\u30FC\u30B6\u30FC\u30DE\u30FC\u30AF\u8A2D\u5B9A"},
    {35, L"UserMarkX", L"UserMarkX"},
    {36, L"XYX", L"XYX"},
    {37, L"XY settings", L"XY\u8A2D\u5B9A"},
    {38, L"Position/Vernier settings", L"\u30DD\u30B8\u30B7\u30E7\u30F3\u30FB\u30D0\u30FC\u30CB\u30A2\u8A2D\u5B9A"},
    {39, L"CHX", L"CHX"},
    {40, L"AC Mode", L"AC\u30E2\u30FC\u30C9"},
    {41, L"AC1_2", L"AC1_2"},
    {42, L"AC1_3", L"AC1_3"},
    {43, L"AC3_3", L"AC3_3"},
    {44, L"Data", L"\u6E2C\u5B9A\u5024"},
    {45, L"Number", L"\u756A\u53F7"},
    {46, L"Date/Time", L"\u65E5\u4ED8\u6642\u523B"},
    {47, L"Date&Time", L"\u65E5\u4ED8/\u6642\u9593"},
    {48, L"NO.", L"NO."},
    {48, L"\"NO.\"", L"\"NO.\""},
    {19, L"Sampling", L"\u6E2C\u5B9A\u9593\u9694"},
    {45, L"Data\rNumber", L"\u6E2C\u5B9A\u9593\u9694"},
    {51, L"MAX", L"MAX"},
};
// Ids 0 to 48 give 49 rows. Three further rows add other texts for known ids: quoted "NO." for 48,
// "Sampling" for 19 and a form of 45 with a carriage return inside. MAX at 51 makes 53. Ids 49 and
// 50 have no row, so id < 51 does not guarantee a hit.
static_assert(sizeof(kDeviceInfoKeyTableRows) / sizeof(DeviceInfoKeyRow) == 53);

// Times come as two neighbouring keys, one plain and one with the suffix _ms: Start is 15 and
// Start_ms is 16. The texts must be matched as spelled here: this table has Triger, while
// HeaderKeyTable has Trigger, so a key from one does not match in the other. There is neither MAX
// nor TERMINATOR, and the last id is 24.
constexpr VocabularyPair kInfoKeyTableRows[] = {
    {0, "", L""},
    {1, "ID", L"ID"},
    {2, "Volume", L"Volume"},
    {3, "Vendor", L"Vendor"},
    {4, "Model", L"Model"},
    {5, "Suffix", L"Suffix"},
    {6, "Format", L"Format"},
    {7, "Hardware", L"Hardware"},
    {8, "Firmware", L"Firmware"},
    {9, "OS", L"OS"},
    {10, "Software", L"Software"},
    {11, "Path", L"Path"},
    {12, "File", L"File"},
    {13, "Sample", L"Sample"},
    {14, "Count", L"Count"},
    {15, "Start", L"Start"},
    {16, "Start_ms", L"Start_ms"},
    {17, "Stop", L"Stop"},
    {18, "Stop_ms", L"Stop_ms"},
    {19, "Triger", L"Triger"},
    {20, "Triger_ms", L"Triger_ms"},
    {21, "FileSize", L"FileSize"},
    {22, "FileCount", L"FileCount"},
    {23, "Status", L"Status"},
    {24, "PreTrig", L"PreTrig"},
};
static_assert(sizeof(kInfoKeyTableRows) / sizeof(VocabularyPair) == 25);

// The two texts serve different spellings of one choice: LOGI is the narrow form and Logic the
// wide one. A search has to use the text of the right width, because converting "LOGI" to wide
// characters does not give "Logic".
constexpr VocabularyRow kLogicPulseTableRows[] = {
    {0, "LOGIPUL_NOP", L"LOGIPUL_NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 893, 0},
    {2, "LOGI", L"Logic", 0, 0, 894, 0},
    {3, "PUL", L"Pulse", 0, 0, 895, 0},
    {4, "LOGIPUL_MAX", L"LOGIPUL_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kLogicPulseTableRows) / sizeof(VocabularyRow) == 6);

// Hi and Lo have the sixth fields 796 and 797, which the HI and LO rows of RangeTable use too, but
// their ids differ: HI is 1 here and 122 there. RISE is 3 in this table and 2 in EdgeTable, so
// edge ids cannot be passed between them.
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

// The operators have 9 in the sixth field, as the NOP and MAX rows do. CalcOperationTable and
// ChannelCalcOperatorTable have 1836 to 1839 for the same four operations.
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

// M1 at 3 is the middle entry, with two D steps below it and two M steps above. The factor is
// present only as text, since the fourth and fifth fields are 0 in all rows.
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

// QUART, HALF and FULL take ids 1 to 3 in rising order of the bridge. MAX at 4 is not the last id
// row: NONE, with id 0, follows it, so a loop that stops at MAX never sees the NONE text.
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

// Wide and narrow text differ in form: "3" against 3Wire, both for id 2. Reading the narrow text
// as a number gives the wire count, and taking it for the id would be one too high.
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

// VOLT is 1 and CURR is 2. The same narrow text CURR is id 37 in InputTypeTable and id 2 in
// CaptureModeTable, so the text has a meaning only together with its table.
constexpr VocabularyRow kVoltCurrentTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "VOLT", L"VOLT", 0, 0, 1051, 0},
    {2, "CURR", L"CURR", 0, 0, 1052, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {0, "NONE", L"NONE", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kVoltCurrentTableRows) / sizeof(VocabularyRow) == 6);

// 1V, 2V, 5V and 10V have the same number pair and the same sixth field as in RangeTable, for
// example 10000, 1 and 721 for 10V. A correction to one of these rows therefore concerns the other
// table as well.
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

// The fifth field steps the decade and the fourth holds the digits: 8mA is 8000 * 10^-2 / 10000 =
// 0.008 amperes, and 20mA is 20000 * 10^-2 / 10000 = 0.02. Comparing two ranges by the fourth
// field alone fails, as 0.2mA and 20mA both hold 20000.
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

// 120 is stored as 12000 and 2, which gives 12000 * 100 / 10000 = 120. The id is only a selector,
// so 1 means 120 and 2 means 350.
constexpr VocabularyRow kGaugeResistanceTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "120", L"120", 12000, 2, 1059, 0},
    {2, "350", L"350", 35000, 2, 1060, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kGaugeResistanceTableRows) / sizeof(VocabularyRow) == 5);

// Showing the wide text presents this setting as Off or On, while the narrow text says POSI or
// NEGA. Code that matches On against the narrow column finds nothing.
constexpr VocabularyRow kPolarityTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "POSI", L"Off", 0, 0, 677, 0},
    {2, "NEGA", L"On", 0, 0, 678, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kPolarityTableRows) / sizeof(VocabularyRow) == 5);

// uE is 1 and mV/V is 2. In RangeTable the ranges in uE have ids 40 to 49 and those in mV/V have
// ids 50 to 59, so the unit choice and the range choice have to fit together.
constexpr VocabularyRow kStrainUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UE", L"uE", 0, 0, 1071, 0},
    {2, "MVPV", L"mV/V", 0, 0, 1072, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStrainUnitTableRows) / sizeof(VocabularyRow) == 5);

// The texts here are in display form in both columns: the narrow text is uE, whereas the narrow
// text for the same unit in StrainUnitTable is UE. With case-sensitive matching the two are not
// interchangeable.
constexpr VocabularyName kStrainUnitNameTableRows[] = {
    {"NOP", L"NOP"},
    {"uE", L"uE"},
    {"mV/V", L"mV/V"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kStrainUnitNameTableRows) / sizeof(VocabularyName) == 4);

// Three units at ids 1 to 3. Only mV/V is shared with StrainUnitTable, so a sensitivity id cannot
// stand in for a strain unit id: 1 is uV/V here and uE there.
constexpr VocabularyRow kSensitivityUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UV", L"uV/V", 0, 0, 1931, 0},
    {2, "MV", L"mV/V", 0, 0, 1072, 0},
    {3, "UST", L"uST", 0, 0, 1932, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSensitivityUnitTableRows) / sizeof(VocabularyRow) == 6);

// The wide texts ACCELE, VELOCI and DISPLA are longer than the narrow ACCE, VELO and DISPL but
// still shortened, so matching has to use them exactly as written. NONE gives a second text for id
// 0.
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

// The wide text for DB contains spaces and a full stop. It has to be treated as one text, so input
// split at spaces no longer matches it. MV is mV/Pa here and mV/V in SensitivityUnitTable.
constexpr VocabularyRow kMicUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "DB", L"dB re. 1V/Pa", 0, 0, 1951, 0},
    {2, "MV", L"mV/Pa", 0, 0, 1952, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kMicUnitTableRows) / sizeof(VocabularyRow) == 5);

// Ids 1 and 2 select Celsius and Fahrenheit. The wide text is the bare letter; the longer forms
// degC and degF are in TempUnitNameTable, where the position is not the id but twice the id or one
// more.
constexpr VocabularyRow kTempUnitTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "CELS", L"C", 0, 0, 940, 0},
    {2, "FAHR", L"F", 0, 0, 941, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTempUnitTableRows) / sizeof(VocabularyRow) == 5);

// For a TempUnitTable id u the names are at 2 * u and 2 * u + 1. Fahrenheit has u = 2, so both
// index 4 and index 5 read degF. Eight rows cover u from 0 to 3, including the NOP and MAX ids.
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

// "50" is id 1 and "60" is id 2. InputTypeTable and this table both begin their real choices at 1,
// so 0 can serve as the unset value in either.
constexpr VocabularyRow kLineFrequencyTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "50", L"50", 0, 0, 944, 0},
    {2, "60", L"60", 0, 0, 945, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kLineFrequencyTableRows) / sizeof(VocabularyRow) == 5);

// "0V" and "HOLD" are the two behaviours, at 1 and 2. "0V" is a label for a choice and not a
// range: its fourth and fifth fields are 0, which also holds for HOLD, so those numbers cannot
// tell the two apart.
constexpr VocabularyRow kOutputHoldTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "0V", L"0V", 0, 0, 1091, 0},
    {2, "HOLD", L"Hold", 0, 0, 1092, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOutputHoldTableRows) / sizeof(VocabularyRow) == 5);

// OFF is 1, so 0 is not the switched-off state but the NOP row. FILED at 2 takes its data from a
// file according to its wide text DataFile, and ids 3 to 7 are generated shapes. The sixth field
// of OFF is 390, also used by the first row of TextListTable4.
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

// Has just the two levels and no edges, so ids 3 and 4, RISE and FALL in HiLoEdgeTable, mean
// something else here: 3 is MAX and 4 has no row.
constexpr VocabularyRow kHiLoTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "HI", L"HIGH", 0, 0, 1099, 0},
    {2, "LO", L"LO", 0, 0, 1100, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kHiLoTableRows) / sizeof(VocabularyRow) == 5);

// The ids 1 to 3 follow the texts AC1_2, AC1_3 and AC3_3. DeviceInfoKeyTable has these same three
// texts as ids 41 to 43, so the id there is 40 more than here.
constexpr VocabularyRow kAcWiringTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "AC1_2", L"AC1_2", 0, 0, 1101, 0},
    {2, "AC1_3", L"AC1_3", 0, 0, 1102, 0},
    {3, "AC3_3", L"AC3_3", 0, 0, 1103, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAcWiringTableRows) / sizeof(VocabularyRow) == 6);

// PEAK, AVE and RMS are 1, 2 and 3. StatisticKindTable uses the same three texts with ids 4, 3 and
// 5, in another order, so no fixed offset converts between them.
constexpr VocabularyRow kDetectionKindTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "PEAK", L"PEAK", 0, 0, 1104, 0},
    {2, "AVE", L"AVE", 0, 0, 1105, 0},
    {3, "RMS", L"RMS", 0, 0, 1106, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kDetectionKindTableRows) / sizeof(VocabularyRow) == 6);

// Sixth fields 1836 to 1839 are shared with ChannelCalcOperatorTable, but the id for the same
// operation is one lower here: DIVIDE is 4 and DIV there is 5.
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

// To reach CalcOperatorTable from an operator id of this table, subtract 1: MULT is 4 here and 3
// there. The step does not hold for NONE at 1, which would become NOP.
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

// The ids run from the largest M factor down to the largest D factor, so a higher id means a
// smaller factor if M multiplies and D divides. NONE has sixth field 1842, as in
// ChannelCalcOperatorTable.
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

// The sampling and time division rows refer to these ids by number only. The compiler does not
// check the link, so a code such as 3 is right only while S keeps id 3 here.
constexpr VocabularyPair kTimeUnitNameTableRows[] = {
    {0, "", L""},
    {1, "us", L"us"},
    {2, "ms", L"ms"},
    {3, "S", L"S"},
};
static_assert(sizeof(kTimeUnitNameTableRows) / sizeof(VocabularyPair) == 4);

// The table ascends in time although the count does not: 500us is 500 with code 1 and the next
// row, 1ms, is 1 with code 2. Comparing two intervals means scaling by the unit first, giving 500
// against 1000 microseconds. SAMP_NOP holds count 1 with code 0, so a non-zero count does not
// prove a real interval.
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
// 38 ids from 0 to 37, the second EXT row and TERMINATOR make 40. The second EXT row stands after
// SAMP_MAX, so its wide text Ext. is found only by a search that does not stop there.
static_assert(sizeof(kSamplingIntervalTableRows) / sizeof(VocabularyRow) == 40);

// Steps follow the 1, 2, 5 pattern up to 20S; above it minutes and hours are kept in seconds, so
// 12HOUR is 12 * 3600 = 43200 with code 3. Texts differ from the sampling table for equal times:
// one minute is 1MIN here and 60S there.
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
// Also 40 rows like the sampling interval table, but made up differently: ids 0 to 38 and
// TERMINATOR, with no repeated id. Equal counts do not make the two tables interchangeable.
static_assert(sizeof(kTimeDivTableRows) / sizeof(VocabularyRow) == 40);

// Texts ending in M mean minutes: 10M is 600 seconds. Since the fifth field is 0 rather than 3,
// passing these rows to code that expects a TimeUnitNameTable code would find no unit for them.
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

// The product of rate and interval is 0.4 in each timed row: 3.2kHz * 125 us, 400Hz * 1 ms and
// 400mHz * 1 s all give it. A changed interval therefore needs its text and last field changed
// too: 250 ms gives 0.4 / 0.25 = 1.6 Hz, held as 160. From id 28 on the last field is 1, so it no
// longer distinguishes the slow rates.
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
// One row fewer than the 40 of the sampling interval table, because external sampling has a single
// row here. Ids 0 to 37 and TERMINATOR give 39.
static_assert(sizeof(kSamplingRateTableRows) / sizeof(VocabularyRow) == 39);

// The choices begin at 0, so Fix is also what a zero-initialised value selects. Id 2 is the end
// marker of this table, in the place where others have a row called MAX.
constexpr VocabularyRow kCursorModeTableRows[] = {
    {0, "Fix", L"Fix", 0, 0, 965, 0},
    {1, "Move", L"Move", 0, 0, 966, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCursorModeTableRows) / sizeof(VocabularyRow) == 4);

// The fourth field splits the modes into two sets: Linear, Power and PSD have 1, while Y-T, Cross,
// TRF, Coherence and COP have 2. The ids do not reflect this in one range, as Y-T at 0 belongs
// with 4 to 7. A new mode has to be given the fitting number.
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

// The fourth field is the number of points, and k means 1000, not 1024: 4k is 4000. Code that
// needs a power of two cannot take the number from here as it stands.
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

// Id 0 is Rectangular, so there is no separate off or unset row. The sixth field is 1002 + id for
// the six windows: FLATTOP at 4 has 1006.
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

// Off is 0 and the three averaging methods are 1 to 3. Exp is also a word in FftWindowTable,
// written EXP there with id 5, so the two must be kept apart by table and by case.
constexpr VocabularyRow kFftAverageTableRows[] = {
    {0, "Off", L"Off", 0, 0, 1014, 0},
    {1, "SumMove", L"SumMove", 0, 0, 1015, 0},
    {2, "Sum", L"Sum", 0, 0, 1016, 0},
    {3, "Exp", L"Exp", 0, 0, 1017, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftAverageTableRows) / sizeof(VocabularyRow) == 6);

// Each id fixes both the quantity and the scale: Hz or Ph, then Lin or Log. The end marker has id
// 5 at index 4, with no row for id 4, so position and id differ on that row.
constexpr VocabularyRow kFftAxisTableRows[] = {
    {0, "HzLin", L"HzLin", 0, 0, 1029, 0},
    {1, "HzLog", L"HzLog", 0, 0, 1030, 0},
    {2, "PhLin", L"PhLin", 0, 0, 1031, 0},
    {3, "PhLog", L"PhLog", 0, 0, 1032, 0},
    {5, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftAxisTableRows) / sizeof(VocabularyRow) == 6);

// Linear is id 0 here and id 1 in FftModeTable. The sixth field jumps from 1028 for Log to 1034
// for Phase, so it has to be read and not counted on from the id.
constexpr VocabularyRow kFftScaleTableRows[] = {
    {0, "Linear", L"Linear", 0, 0, 1027, 0},
    {1, "Log", L"Log", 0, 0, 1028, 0},
    {2, "Phase", L"Phase", 0, 0, 1034, 0},
    {3, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftScaleTableRows) / sizeof(VocabularyRow) == 5);

// Off is 0 and On is 1, which lets the id serve directly as a boolean. OffOnTable and
// OffOnNopTable start with another row and have 1 and 2, so there the test id != 0 would also be
// true for OFF.
constexpr VocabularyRow kOffOnTextTableRows[] = {
    {0, "Off", L"Off", 0, 0, 1036, 0},
    {1, "On", L"On", 0, 0, 1037, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnTextTableRows) / sizeof(VocabularyRow) == 4);

// Single and double forms alternate: Dif 1, DDif 2, Int 3, DInt 4. The id is a choice among five
// and not a set of flags, although DInt at 4 would look like a separate bit.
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

// The text "1" belongs to id 0, and id 1 is Nyquist. Parsing the text as a number instead of
// looking it up would select the wrong limit.
constexpr VocabularyRow kFftFrequencyLimitTableRows[] = {
    {0, "1", L"1", 0, 0, 1038, 0},
    {1, "Nyquist", L"Nyquist", 0, 0, 1039, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFftFrequencyLimitTableRows) / sizeof(VocabularyRow) == 4);

// YT, YTA, LOGG, XY and FFT are ids 1 to 5. All sixth fields are 9, so nothing beyond id and text
// distinguishes the modes.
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

// PC is 1 and DEVICE is 2, but their sixth fields run the other way, 511 and 510.
constexpr VocabularyRow kSourceLocationTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "PC", L"PC", 0, 0, 511, 0},
    {2, "DEVICE", L"Device", 0, 0, 510, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSourceLocationTableRows) / sizeof(VocabularyRow) == 5);

// The last row is the end marker with id 2; no TERMINATOR follows it. A loop that looks for id
// 9999999 would run past the array, so walking this table has to be bounded by its three rows.
constexpr VocabularyRow kOffOnLowerTableRows[] = {
    {0, "OFF", L"OFF", 0, 0, 1794, 0},
    {1, "ON", L"ON", 0, 0, 1793, 0},
    {2, "", L"", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnLowerTableRows) / sizeof(VocabularyRow) == 3);

// The names are padded with spaces to nine characters, the length of (1/10000), so they line up in
// a column. The spaces belong to the text: "(1/10)" without them does not match exactly. Positions
// are not powers of ten throughout, as index 2 is 1/100 and index 3 is 1/10000.
constexpr VocabularyName kDecimationNameTableRows[] = {
    {"(1/1)    ", L"(1/1)    "},
    {"(1/10)   ", L"(1/10)   "},
    {"(1/100)  ", L"(1/100)  "},
    {"(1/10000)", L"(1/10000)"},
    {"(0/0)    ", L"(0/0)    "},
};
static_assert(sizeof(kDecimationNameTableRows) / sizeof(VocabularyName) == 5);

// START is 0 and STOP is 1, as in StartStopTable; the end markers are TRIG_MAX here and MAX there.
// With START at 0, a zeroed value already means the start trigger.
constexpr VocabularyRow kTrigStartStopTableRows[] = {
    {0, "START", L"START", 0, 0, 9, 0},
    {1, "STOP", L"STOP", 0, 0, 9, 0},
    {2, "TRIG_MAX", L"TRIG_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTrigStartStopTableRows) / sizeof(VocabularyRow) == 4);

// Ids 2 and 3 have two narrow texts each: AMP and LEVEL, DATE and LDATE. Both spellings resolve to
// the same id, but a top-down search by id yields AMP and DATE. The extra rows stand after
// TRIG_SRC_MAX, so a text search must go on beyond that row.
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
static_assert(sizeof(kTriggerSourceTableRows) / sizeof(VocabularyRow) == 12);

// Holds the same ids and texts as TriggerSourceTable, with LDATE and DATE changing places. Reading
// text to id gives equal results from both. Going from id 3 to text differs: top-down this table
// yields LDATE and the other DATE, so the choice of table sets the spelling that is written out.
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

// The narrow texts contain a comma, as in "LEV,OR". A line that is split at commas has to have the
// two parts joined again before the lookup, since neither LEV nor OR has a row of its own here.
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

// NONE is a real entry at 6 with its own sixth field 933, not another text for id 0 as in
// RangeTable or BridgeTypeTable. OFF is 1, so a check for an inactive mode has to know which of 0,
// 1 and 6 it means. The window modes use comma texts, "WIND,IN" and "WIND,OUT".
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

// The wide text spells out both ends: START is START-START and STOP is STOP-START. The narrow text
// gives only the first half, so the second half is visible only in the wide column.
constexpr VocabularyRow kTriggerRepeatTableRows[] = {
    {0, "TRIG_REPEAT_NOP", L"TRIG_REPEAT_NOP", 0, 0, 9, 0},
    {1, "START", L"START-START", 0, 0, 1802, 0},
    {2, "STOP", L"STOP-START", 0, 0, 1803, 0},
    {3, "TRIG_REPEAT_MAX", L"TRIG_REPEAT_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTriggerRepeatTableRows) / sizeof(VocabularyRow) == 5);

// REC is 1 and TRIG is 2, with sixth fields 1800 and 1801. No row for OFF exists, so switching the
// function off cannot be expressed by an id of this table other than 0.
constexpr VocabularyRow kPreTriggerTableRows[] = {
    {0, "TRIG_PRET_NOP", L"TRIG_PRET_NOP", 0, 0, 9, 0},
    {1, "REC", L"REC", 0, 0, 1800, 0},
    {2, "TRIG", L"TRIG", 0, 0, 1801, 0},
    {3, "TRIG_PRET_MAX", L"TRIG_PRET_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kPreTriggerTableRows) / sizeof(VocabularyRow) == 5);

// ABS is the single absolute form and ids 2 to 6 go from the longest period, YEAR, to the
// shortest, MIN. Sixth fields are not continuous: DAY has 428, HOUR 1974 and MIN 430.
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

// Ids 3 to 6 repeat the four comma texts of TriggerCombinationTable, each two higher: "EDGE,AND"
// is 6 here and 4 there. Unlike that table, this one also accepts the parts alone, LEV, EDGE, OR
// and AND, as ids of their own.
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

// The fourth field is the number behind the text and is not the id for the named entries: WL1 to
// WL5 and RT1 to RT5 both give 5 to 9. WL3 has id 13 and value 7, and so does RT3 with id 18. The
// value can therefore not be turned back into a name, and "7" yields it as well.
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
static_assert(sizeof(kAlarmTargetTableRows) / sizeof(VocabularyRow) == 23);

// OFF is 1, and DATE, TIME and MIN are 2 to 4. HeaderKeyTable has the keys TimerDate, TimerTime
// and TimerMIN under both the start and the stop section of $Timer. MIN is also id 2 in
// StatisticKindTable, where it stands beside MAX.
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

// Eight ids, 3 to 10, have the same text User and the same sixth field 962. Going from id to text
// loses which of them it was, and a top-down search for User always ends at 3. The rows must all
// stay, because each id needs an entry of its own.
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

// NEV takes id 1, which puts RISE at 2 and FALL at 3, one lower than in HiLoEdgeTable. BOTH is an
// id of its own at 4, not the sum of the two edges.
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

// RELAY, RELAYT and RELAYC are 3 to 5, so the relay modes form one id range. The texts share a
// beginning, and comparing only the first five letters would take each of them for RELAY.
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

// OFF is 1 and ON is 2, so the id is not a boolean: both are non-zero. Subtracting 1 leads to the
// ids of OffOnShortTable, which has the same texts and the same sixth fields 677 and 678.
constexpr VocabularyRow kOffOnTableRows[] = {
    {0, "", L"", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 677, 0},
    {2, "ON", L"On", 0, 0, 678, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnTableRows) / sizeof(VocabularyRow) == 5);

// Has OFF at 0 and ON at 1 with nothing before or between. TERMINATOR follows at once without a
// MAX row, so the three rows hold only two choices.
constexpr VocabularyRow kOffOnShortTableRows[] = {
    {0, "OFF", L"Off", 0, 0, 677, 0},
    {1, "ON", L"On", 0, 0, 678, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnShortTableRows) / sizeof(VocabularyRow) == 3);

// YES is 0 and NO is 1, the opposite of a boolean. A test such as if (id) is true for NO, so the
// id has to be compared with the entry and not used as a truth value.
constexpr VocabularyRow kYesNoTableRows[] = {
    {0, "YES", L"YES", 0, 0, 9, 0},
    {1, "NO", L"NO", 0, 0, 9, 0},
    {2, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kYesNoTableRows) / sizeof(VocabularyRow) == 4);

// START is 0 and STOP is 1. Since STOP is the larger and non-zero value, a test for non-zero means
// stopped, not started.
constexpr VocabularyRow kStartStopTableRows[] = {
    {0, "START", L"START", 0, 0, 9, 0},
    {1, "STOP", L"STOP", 0, 0, 9, 0},
    {2, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStartStopTableRows) / sizeof(VocabularyRow) == 4);

// The wide texts say Off and On for EXTERNAL and INTERNAL, with sixth fields 938 and 939 of their
// own. What is shown as On is the internal choice.
constexpr VocabularyRow kExternalInternalTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "EXTERNAL", L"Off", 0, 0, 938, 0},
    {2, "INTERNAL", L"On", 0, 0, 939, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kExternalInternalTableRows) / sizeof(VocabularyRow) == 5);

// Same ids and texts as OffOnTable for OFF and ON, but with sixth fields 946 and 947 in place of
// 677 and 678, and with NOP at 0. The two tables agree for text and id but not for that field.
constexpr VocabularyRow kOffOnNopTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"Off", 0, 0, 946, 0},
    {2, "ON", L"On", 0, 0, 947, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kOffOnNopTableRows) / sizeof(VocabularyRow) == 5);

// MEM is 2 and DISK is 3, since OFF comes first. StorageMediaTable has no OFF and counts them one
// lower, while the sixth fields 897 and 898 are the same in both, so that field and not the id
// links equal entries.
constexpr VocabularyRow kSaveDestinationTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 896, 0},
    {2, "MEM", L"MEM", 0, 0, 897, 0},
    {3, "DISK", L"DISK", 0, 0, 898, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kSaveDestinationTableRows) / sizeof(VocabularyRow) == 6);

// Every real choice names a medium, so 1 is MEM here and OFF in SaveDestinationTable. Passing an
// id across would store to memory where the setting was off. SSD at 3 has no counterpart in that
// table.
constexpr VocabularyRow kStorageMediaTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "MEM", L"MEM", 0, 0, 897, 0},
    {2, "DISK", L"DISK", 0, 0, 898, 0},
    {3, "SSD", L"SSD", 0, 0, 901, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kStorageMediaTableRows) / sizeof(VocabularyRow) == 6);

// The id is the step itself: 1, 2, 4 and 8. Ids 3 and 5 to 7 have no row, so id < 9 does not make
// an id valid. Position and id differ from the fourth row on, as 4 stands at index 3 and 8 at
// index 4.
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

// In the source each leading backslash is doubled by the escape rule, so the text for id 2 is \RAM
// with one backslash. MEM and SD also have rows without it, leading to 3 and 6, while the other
// drives are matched only with the backslash. SD, SD1 and SD2 are three ids, so a comparison has
// to cover the whole text.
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
static_assert(sizeof(kDrivePathTableRows) / sizeof(VocabularyRow) == 13);

// CR_LF is 0, so it is also the line end of a zero-initialised setting. The texts are names, not
// the characters themselves: a writer has to turn the id into the actual bytes.
constexpr VocabularyRow kLineEndTableRows[] = {
    {0, "CR_LF", L"CR_LF", 0, 0, 9, 0},
    {1, "LF", L"LF", 0, 0, 9, 0},
    {2, "CR", L"CR", 0, 0, 9, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kLineEndTableRows) / sizeof(VocabularyRow) == 5);

// Two schemes, UNIT at 1 and SERI at 2. SERI also occurs in FileNameModeTable with id 3, so its id
// depends on the table searched.
constexpr VocabularyRow kChannelNumberingTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "UNIT", L"UNIT", 0, 0, 9, 0},
    {2, "SERI", L"SERI", 0, 0, 9, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kChannelNumberingTableRows) / sizeof(VocabularyRow) == 5);

// SHORT is 1 and LONG is 2. The end markers have long prefixed names here, so code that looks for
// the plain text MAX to find the end does not find it in this table.
constexpr VocabularyRow kFileListFormTableRows[] = {
    {0, "FILE_LIST_FORM_NOP", L"FILE_LIST_FORM_NOP", 0, 0, 9, 0},
    {1, "SHORT", L"SHORT", 0, 0, 9, 0},
    {2, "LONG", L"LONG", 0, 0, 9, 0},
    {3, "FILE_LIST_FORM_MAX", L"FILE_LIST_FORM_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFileListFormTableRows) / sizeof(VocabularyRow) == 5);

// The texts are in mixed case, BigEndian and LittleEndian, in the narrow column too, unlike the
// capitals of most narrow texts above. Id 0 is ENDIAN_NOP and so does not stand for either byte
// order.
constexpr VocabularyRow kEndianTableRows[] = {
    {0, "ENDIAN_NOP", L"ENDIAN_NOP", 0, 0, 9, 0},
    {1, "BigEndian", L"BigEndian", 0, 0, 9, 0},
    {2, "LittleEndian", L"LittleEndian", 0, 0, 9, 0},
    {3, "ENDIAN_MAX", L"ENDIAN_MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kEndianTableRows) / sizeof(VocabularyRow) == 5);

// MAX at 1 is the maximum, a real choice, and not an end marker as in the other tables. No marker
// stands between RMS and TERMINATOR. Code that treats the text MAX as the end would lose all five
// statistics. For ids 1 to 5 the sixth field is 434 + id.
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

// OFF uses 677 as its sixth field, as OffOnTable does. NORMAL and DUALS are separate choices at 2
// and 3, so anything above 1 and below 4 means sampling is on in one of two ways.
constexpr VocabularyRow kDualSamplingTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 677, 0},
    {2, "NORMAL", L"NORMAL", 0, 0, 1891, 0},
    {3, "DUALS", L"DUALS", 0, 0, 1892, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kDualSamplingTableRows) / sizeof(VocabularyRow) == 6);

// CND, DAT and ACND share sixth field 908 but have ids 4, 5 and 6, so only the id or the text
// keeps them apart. CND is also the ending of ACND, so a search for it inside a longer text would
// hit both.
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

// ON is 1 and OFF is 2, the other way round from OffOnTable. The sixth fields 1793 and 1794 are
// those of OffOnLowerTable, where the ids are 1 for ON and 0 for OFF. Only ON has the same id in
// these two.
constexpr VocabularyRow kAutoSaveTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ON", L"ON", 0, 0, 1793, 0},
    {2, "OFF", L"OFF", 0, 0, 1794, 0},
    {3, "SAVE", L"SAVE", 0, 0, 1795, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kAutoSaveTableRows) / sizeof(VocabularyRow) == 6);

// NOP and NONE both stand at the front with id 0, so the number rows sit one position later than
// their id: "3" has id 3 at index 4. Using the id as an index would return the group before.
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

// AUTO, USER and SERI are 1 to 3. Nothing in a row says whether a user-given name is needed, so
// the code that handles id 2 has to supply it.
constexpr VocabularyRow kFileNameModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "AUTO", L"AUTO", 0, 0, 909, 0},
    {2, "USER", L"USER", 0, 0, 910, 0},
    {3, "SERI", L"SERI", 0, 0, 1789, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kFileNameModeTableRows) / sizeof(VocabularyRow) == 6);

// Five ways to handle an existing target, at 1 to 5. KIND and CLR have 9 in the sixth field, the
// number NOP and MAX carry, so that number cannot be used to tell choices from markers.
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

// Separators are given as words because the characters could not stand in a separated line without
// being taken for separators. A writer has to map COMMA to the character itself. DOT is 1, so the
// first choice is the dot and not the comma.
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

// ALL is 1 and BETWEEN is 2. BETWEEN needs two limits, which the row does not carry, so they have
// to come from elsewhere.
constexpr VocabularyRow kRangeSelectTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "ALL", L"ALL", 0, 0, 955, 0},
    {2, "BETWEEN", L"BETWEEN", 0, 0, 956, 0},
    {3, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kRangeSelectTableRows) / sizeof(VocabularyRow) == 5);

// CURR means the id 2 here and has its own sixth field 1903. The same text is a current in
// VoltCurrentTable, with sixth field 1052, so the wording for one must not be taken from the
// other.
constexpr VocabularyRow kCaptureModeTableRows[] = {
    {0, "NOP", L"NOP", 0, 0, 9, 0},
    {1, "OFF", L"OFF", 0, 0, 677, 0},
    {2, "CURR", L"CURR", 0, 0, 1903, 0},
    {3, "EVENT", L"EVENT", 0, 0, 1904, 0},
    {4, "MAX", L"MAX", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kCaptureModeTableRows) / sizeof(VocabularyRow) == 6);

// Two pages can share a text: SETTAMP is 0 and 1, SETTTRIG is 3 and 4, SETTINF is 13 and 14. A
// top-down search by text reaches only the first of each pair, so a page has to be carried by id.
// For the first two pairs the sixth field differs, 211 against 1883 and 213 against 1900.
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
// 15 rows for ids 0 to 14 and no TERMINATOR, so the count is the only limit for a loop. Because
// ids and positions agree throughout, an id below 15 can serve as the index.
static_assert(sizeof(kSettingsPageTableRows) / sizeof(VocabularyRow) == 15);

// Position 1 is CH and 2 is PULSE. PULSE is also at index 2 in DataKindNameTable, but index 1 is
// ANALOG there, so the agreement is no reason to swap the tables.
constexpr VocabularyName kPulseKindNameTableRows[] = {
    {"NOP", L"NOP"},
    {"CH", L"CH"},
    {"PULSE", L"PULSE"},
    {"MAX", L"MAX"},
};
static_assert(sizeof(kPulseKindNameTableRows) / sizeof(VocabularyName) == 4);

// Add, Sub, Mul and Div stand at index 1 to 4, the ids that CalcOperatorTable gives ADD, SUB, MULT
// and DIV. An operator id can thus pick the short name directly. With a ChannelCalcOperatorTable
// id the result would be one name too far.
constexpr VocabularyName kCalcOperatorNameTableRows[] = {
    {"", L""},
    {"Add", L"Add"},
    {"Sub", L"Sub"},
    {"Mul", L"Mul"},
    {"Div", L"Div"},
};
static_assert(sizeof(kCalcOperatorNameTableRows) / sizeof(VocabularyName) == 5);

// Levels rise from FULL at 0 to RELEASE at 5, so a higher id means less output if the id is used
// as a threshold. Being pairs, the rows hold no further numbers, and MAX at 6 is the last row.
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

// The prefix is picked by position. "P" is the shortest and also differs from "photo_" only by
// case in its first letter, so a prefix test that ignores case has to try the longer one first.
constexpr VocabularyName kImageFilePrefixTableRows[] = {
    {"Manual", L"Manual"},
    {"photo_", L"photo_"},
    {"Image_", L"Image_"},
    {"P", L"P"},
    {"", L""},
};
static_assert(sizeof(kImageFilePrefixTableRows) / sizeof(VocabularyName) == 5);

// CHON is 2, CHOFF is 3 and CHALARM is 4. No MAX row follows, so a new event is added at the end
// and the bound is the row count of 5.
constexpr VocabularyPair kChannelEventTableRows[] = {
    {0, "NOP", L"NOP"},
    {1, "RESET", L"RESET"},
    {2, "CHON", L"CHON"},
    {3, "CHOFF", L"CHOFF"},
    {4, "CHALARM", L"CHALARM"},
};
static_assert(sizeof(kChannelEventTableRows) / sizeof(VocabularyPair) == 5);

// The order is start, trigger, stop, record time, break count. The last entry is a count although
// it stands among times, so code that formats all five alike has to treat index 4 separately.
constexpr VocabularyName kButtonTimeNameTableRows[] = {
    {"BUTTON_START_TIME", L"BUTTON_START_TIME"},
    {"BUTTON_TRIG_TIME", L"BUTTON_TRIG_TIME"},
    {"BUTTON_STOP_TIME", L"BUTTON_STOP_TIME"},
    {"BUTTON_REC_TIME", L"BUTTON_REC_TIME"},
    {"BUTTON_BREAK_COUNT", L"BUTTON_BREAK_COUNT"},
};
static_assert(sizeof(kButtonTimeNameTableRows) / sizeof(VocabularyName) == 5);

// The sixth field is 360 + id for ids 0 to 4, so id 2 has 362. The row with id 5 and sixth field 9
// marks the end, ahead of TERMINATOR, leaving five entries in seven rows.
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

// Continues the numbers of the list before: ids 0 to 3 have 365 to 368. The shared run means that
// a number added to the first list would collide with this one.
constexpr VocabularyRow kTextListTable2Rows[] = {
    {0, "", L"", 0, 0, 365, 0},
    {1, "", L"", 0, 0, 366, 0},
    {2, "", L"", 0, 0, 367, 0},
    {3, "", L"", 0, 0, 368, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable2Rows) / sizeof(VocabularyRow) == 6);

// Two entries, 403 and 404, so the id can act as a two-way switch. Id 2 is already the end marker
// and not a third state.
constexpr VocabularyRow kTextListTable3Rows[] = {
    {0, "", L"", 0, 0, 403, 0},
    {1, "", L"", 0, 0, 404, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable3Rows) / sizeof(VocabularyRow) == 4);

// The first entry breaks the run: id 0 has 390, the number WaveformTable uses for Off, and ids 1
// to 7 have 404 + id. An offset computed from id 0 would be wrong for all the others.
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

// Sixth fields 412 to 415 follow directly on 411 of the list above. The next list starts at 417,
// because 416 belongs to TextListTable8.
constexpr VocabularyRow kTextListTable5Rows[] = {
    {0, "", L"", 0, 0, 412, 0},
    {1, "", L"", 0, 0, 413, 0},
    {2, "", L"", 0, 0, 414, 0},
    {3, "", L"", 0, 0, 415, 0},
    {4, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable5Rows) / sizeof(VocabularyRow) == 6);

// Three entries with 417 + id, so id 2 has 419. Five rows are asserted: the three entries, the end
// marker at 3 and TERMINATOR.
constexpr VocabularyRow kTextListTable6Rows[] = {
    {0, "", L"", 0, 0, 417, 0},
    {1, "", L"", 0, 0, 418, 0},
    {2, "", L"", 0, 0, 419, 0},
    {3, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable6Rows) / sizeof(VocabularyRow) == 5);

// The order is reversed: id 0 has 421 and id 1 has 420, so the number is 421 - id. Sorting by the
// sixth field would swap the two choices.
constexpr VocabularyRow kTextListTable7Rows[] = {
    {0, "", L"", 0, 0, 421, 0},
    {1, "", L"", 0, 0, 420, 0},
    {2, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable7Rows) / sizeof(VocabularyRow) == 4);

// A list with a single entry, 416 at id 0. Id 1 is the end marker, so an index taken from one of
// the longer lists is out of range here as soon as it is not 0.
constexpr VocabularyRow kTextListTable8Rows[] = {
    {0, "", L"", 0, 0, 416, 0},
    {1, "", L"", 0, 0, 9, 0},
    {9999999, "TERMINATOR", L"TERMINATOR", 0, 0, 9, 0},
};
static_assert(sizeof(kTextListTable8Rows) / sizeof(VocabularyRow) == 3);

// Keys 0 to 2 map to themselves and 3 to 8 fold into 3. Key 9 gives 4, so the result reaches from
// 0 to 4 and is never as large as the key from 4 on.
constexpr IntKeyEntry<int32_t> kIntPairMapAEntries[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 4}};
// Compared with the map above, key 1 gives 0 just as key 0 does, so a result of 0 does not prove
// that the key was 0. Result 2 comes from keys 3 to 6 and from 8, which are not one range.
constexpr IntKeyEntry<int32_t> kIntPairMapA2Entries[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 2}, {9, 4}};
// Covers only keys 0 to 4, fewer than the two maps above, so keys 5 to 9 have no entry here. The
// result 1 does not occur: key 1 already gives 2.
constexpr IntKeyEntry<int32_t> kIntPairMapBEntries[] = {{0, 0}, {1, 2}, {2, 3}, {3, 3}, {4, 4}};
// Ends in {0, 0} at keys 0 and 9, which cannot be told apart by the result. For the keys between,
// the second number is the first plus 1, as in {2, 3} for key 7.
constexpr IntKeyEntry<IntPair> kIntTripleMapEntries[] = {{0, {0, 0}}, {1, {1, 2}}, {2, {1, 2}}, {3, {2, 3}}, {4, {2, 3}}, {5, {1, 2}}, {6, {1, 2}}, {7, {2, 3}}, {8, {2, 3}}, {9, {0, 0}}};
// The keys are the numbers that RangeTable uses for its strain ranges, 40 to 49 in uE and 50 to 59
// in mV/V. Entry k + 10 repeats entry k: 43 and 53 both hold 5e-8. An edit to one half has to be
// made in the other for this to hold.
constexpr IntKeyEntry<double> kSmallStepMapEntries[] = {{40, 2e-7}, {41, 2.5e-8}, {42, 3e-8}, {43, 5e-8}, {44, 1e-7}, {45, 2e-7}, {46, 2.5e-7}, {47, 4e-7}, {48, 5e-7}, {49, 1e-6}, {50, 2e-7}, {51, 2.5e-8}, {52, 3e-8}, {53, 5e-8}, {54, 1e-7}, {55, 2e-7}, {56, 2.5e-7}, {57, 4e-7}, {58, 5e-7}, {59, 1e-6}};
// Each key step multiplies by 1000 between 0 and 4, with 1.0 at key 2. The guard entries -1 and 5
// hold 0.0, so multiplying by them silently gives zero instead of an error. Key -1 also rules out
// using the key as an array index.
constexpr IntKeyEntry<double> kSiFactorMapEntries[] = {{-1, 0.0}, {0, 1e-6}, {1, 1e-3}, {2, 1.0}, {3, 1000.0}, {4, 1000000.0}, {5, 0.0}};
// Eleven powers in falling order. The index for an exponent e is 7 - e, so e = 3 is index 4 and e
// = -3 is index 10. Exponents above 7 or below -3 fall outside the array.
constexpr double kDecimalPowerTableValues[] = {1e7, 1e6, 1e5, 1e4, 1e3, 100.0, 10.0, 1.0, 0.1, 0.01, 0.001};

}  // namespace

// From here the row arrays get their table objects, all built at compile time. The definitions
// must stay below the arrays, since an array has to be declared, with its size known, before it
// can initialise a table.
constexpr VocabularyNameTable LinkStateNameTable{kLinkStateNameTableRows};
constexpr VocabularyNameTable OnOffNameTable{kOnOffNameTableRows};
constexpr VocabularyNameTable RunModeNameTable{kRunModeNameTableRows};
// Model names need the pair table type because their rows have an id and two texts but no numbers.
// Using VocabularyTable here would not fit the row type.
constexpr VocabularyPairTable ModelNameTable{kModelNameTableRows};
constexpr VocabularyTable UnitFamilyTable{kUnitFamilyTableRows};
constexpr VocabularyTable UnitTypeTable{kUnitTypeTableRows};
constexpr VocabularyNameTable DataKindNameTable{kDataKindNameTableRows};
constexpr VocabularyTable InterfaceKindTable{kInterfaceKindTableRows};
// Takes its 308 rows from the generated command list, so a change of commands is made in that list
// and reaches this table without an edit here.
constexpr VocabularyPairTable CommandIdNameTable{kCommandIdNameTableRows};
constexpr VocabularyTable InputTypeTable{kInputTypeTableRows};
constexpr VocabularyTable RangeTable{kRangeTableRows};
constexpr VocabularyTable FilterTable{kFilterTableRows};
// A search in this table needs the section as well as the text to be unique. $Logic, a section
// itself, occurs as 71 and 75, so there even the kind and the text together are not enough and the
// position in the header has to decide.
constexpr HeaderKeyTableView HeaderKeyTable{kHeaderKeyTableRows};
constexpr DeviceInfoKeyTableView DeviceInfoKeyTable{kDeviceInfoKeyTableRows};
constexpr VocabularyPairTable InfoKeyTable{kInfoKeyTableRows};
// The tables from here to SamplingRateTable have the names and rows found in
// VocabularySettingTables.cpp.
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
// The only table of the OFF and ON group whose rows do not end in TERMINATOR, so its users need
// the row count.
constexpr VocabularyTable OffOnLowerTable{kOffOnLowerTableRows};
constexpr VocabularyNameTable DecimationNameTable{kDecimationNameTableRows};
constexpr VocabularyTable TrigStartStopTable{kTrigStartStopTableRows};
// This table and the next differ only in which date text comes first. Replacing one by the other
// leaves parsing unchanged and alters the text produced for id 3.
constexpr VocabularyTable TriggerSourceTable{kTriggerSourceTableRows};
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
// Like OffOnLowerTable, built from rows without a TERMINATOR, so the same loop rule applies.
constexpr VocabularyTable SettingsPageTable{kSettingsPageTableRows};
constexpr VocabularyNameTable PulseKindNameTable{kPulseKindNameTableRows};
constexpr VocabularyNameTable CalcOperatorNameTable{kCalcOperatorNameTableRows};
constexpr VocabularyPairTable LogLevelTable{kLogLevelTableRows};
constexpr VocabularyNameTable ImageFilePrefixTable{kImageFilePrefixTableRows};
constexpr VocabularyPairTable ChannelEventTable{kChannelEventTableRows};
constexpr VocabularyNameTable ButtonTimeNameTable{kButtonTimeNameTableRows};
// The eight numbered lists are told apart by number only. They differ in length, from one entry in
// TextListTable8 to eight in TextListTable4, so a bound belongs to one list.
constexpr VocabularyTable TextListTable1{kTextListTable1Rows};
constexpr VocabularyTable TextListTable2{kTextListTable2Rows};
constexpr VocabularyTable TextListTable3{kTextListTable3Rows};
constexpr VocabularyTable TextListTable4{kTextListTable4Rows};
constexpr VocabularyTable TextListTable5{kTextListTable5Rows};
constexpr VocabularyTable TextListTable6{kTextListTable6Rows};
constexpr VocabularyTable TextListTable7{kTextListTable7Rows};
constexpr VocabularyTable TextListTable8{kTextListTable8Rows};

// The number maps are searched by key and have no TERMINATOR or MAX entry. Their keys need not
// start at 0: SmallStepMap begins at 40 and SiFactorMap at -1.
constexpr IntKeyMap<int32_t> IntPairMapA{kIntPairMapAEntries};
constexpr IntKeyMap<int32_t> IntPairMapA2{kIntPairMapA2Entries};
constexpr IntKeyMap<int32_t> IntPairMapB{kIntPairMapBEntries};
constexpr IntKeyMap<IntPair> IntTripleMap{kIntTripleMapEntries};
constexpr IntKeyMap<double> SmallStepMap{kSmallStepMapEntries};
constexpr IntKeyMap<double> SiFactorMap{kSiFactorMapEntries};
// Holds plain values without keys, so it uses the row table type and not IntKeyMap. Access is by
// position alone, and inserting a value would shift the powers after it.
constexpr ConstRowTable<double> DecimalPowerTable{kDecimalPowerTableValues};
// clang-format on
