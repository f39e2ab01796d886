#pragma once
// The choices the amp page's combos offer, by model, unit type and (for ranges) input type: rows of
// constant tables, looked up in order. Codes are those of InputTypeTable, RangeTable, FilterTable.
#include <cstddef>

namespace kx {

struct CodeList {
    const int* codes = nullptr;
    int count = 0;
    bool empty() const { return count == 0; }
    const int* begin() const { return codes; }
    const int* end() const { return codes + count; }
    bool Contains(int code) const;
};

// The list of a constant array's codes.
template <std::size_t N>
constexpr CodeList CodesOf(const int (&codes)[N]) {
    return {codes, static_cast<int>(N)};
}

// Input types of a module; the KelmarPlus page has its own CHA list (with MIC).
CodeList AmpInputChoices(int model, int unitType, bool kelmarPlus);
// Ranges of a row by its input (Kelmar CHA and DCB rows are built elsewhere: empty here).
CodeList AmpRangeChoices(int model, int unitType, int input);
// Ranges of the header combo (the page leaves out 1 OFF).
CodeList AmpRangeHeaderChoices(int model, int unitType, bool kelmarPlus);
// Ranges of the header combo of a Kelmar strain-bridge module by the strain unit (1 uE).
CodeList AmpBridgeRangeHeader(int strainUnit);
CodeList AmpFilterChoices(int model, int unitType);
// Input class of an input type, and of a range code (the range header's matching).
int AmpInputClass(int input);
int AmpRangeClass(int range);
// Channels of a Kelmar module by unit type (ChannelsPerUnitType; 0 for codes outside the table).
int AmpChannelsPerUnitType(int unitType);

}  // namespace kx
