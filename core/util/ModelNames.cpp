/*
 * Passes look-ups on to the vocabulary tables and hands the results back as plain types, keeping
 * no state.
 */
#include "core/util/ModelNames.h"

#include "vocabulary/NumericMaps.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

int FindModelCodeInText(const std::wstring& text) {
    return ModelFromText(std::wstring_view(text));
}

// Both outputs keep their old values when false is returned.
bool LookupNumberFormat(int language, int& decimalMark, int& delimiter) {
    const kx::IntPair* pair = IntTripleMap.Find(language);
    if (pair == nullptr) return false;
    decimalMark = pair->first;
    delimiter = pair->second;
    return true;
}

std::wstring FileFormatToken(int code) {
    const VocabularyRow& row = FindTableRowById(code, FileFormatTable);
    std::wstring token;
    // By way of unsigned char, since a signed char of 0x80 or more would widen to a wrong
    // character.
    for (char c : row.Token()) token.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return token;
}

}  // namespace kx
