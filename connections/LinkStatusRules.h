// The logger's answers about its radio link and sub-units, and the choice of indicator images: pure
// text rules, so the window's refresh only asks and stores.
#pragma once

#include <string>

#include "connections/ConnectionTypes.h"

namespace kx {

// ":WLAN:WLAN?": 1 "OFF", 2 "AP", 3 "STATION" (a later match wins); 0 when none matches.
int WirelessModeOfAnswer(const std::wstring& answer);
// ":INFO:OPT?": 2 "WLAN", 3 "BLE" (when the model knows it, tested last), else 1.
int OptionKindOfAnswer(const std::wstring& answer, bool bleKnown);
// ":WLAN:ANTENNA?" and ":BT:ANTENNA?": the level 0 to 4, or -1 ("NONE", no number, out of range).
int AntennaLevelOfAnswer(const std::wstring& answer);
// The joined question of one unit family: ":SENS:WL1:STAT?;...;:SENS:WL5:STAT?".
std::string UnitFamilyQuery(const char* family, const char* what);
// The answer holds ":SENS:<family><n>:<suffix>" (suffix e.g. "CONNECT ON").
bool HasUnitKey(const std::wstring& answer, const wchar_t* family, int unit, const wchar_t* suffix);
// A remote unit's level from the joined antenna answer: 0 to 4, or 6 when it cannot be read.
int RemoteAntennaLevel(const std::wstring& answer, int unit);
// ":STAT:POW?": the text after the first blank, and of that the part after its first ","; empty
// without a blank.
std::wstring PowerStatusOfAnswer(const std::wstring& answer);

// The view's image choice for one entry: {cell, image row}; {-1, -1} is no image.
struct stIndicatorImage {
    int cell = -1;
    int row = -1;
};
struct stIndicatorInput {
    stSubUnitEntry entry;
    int iconKind = 0;
    int wirelessMode = 0;
    int optionKind = 1;
};
// The "Indicator ..." debug setting replaces what the logger said (a test aid of the view).
void ApplyIndicatorDebug(const std::wstring& debugParam, int index, stIndicatorInput& input);
stIndicatorImage IndicatorImageOf(int index, const stIndicatorInput& input);

}  // namespace kx
