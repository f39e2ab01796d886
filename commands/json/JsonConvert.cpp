/*
 * Turns JSON member texts into table codes and 32-bit numbers. The overloads that take an object
 * fetch the member's text with GetJsonText, then look it up or pass it to the text overload.
 */
#include "commands/json/JsonConvert.h"

#include <limits>

#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

int32_t JsonCodeByText(const nlohmann::json& object, const char* key, const VocabularyTable& table) {
    return FindTableRowByText(GetJsonText(object, key), table).code;
}

int32_t JsonCodeByToken(const nlohmann::json& object, const char* key, const VocabularyTable& table) {
    return JsonCodeByToken(GetJsonText(object, key), table);
}

int32_t JsonCodeByToken(const std::wstring& text, const VocabularyTable& table) {
    return FindTableRowByToken(std::wstring_view(text), table).code;
}

int32_t JsonDecimal(const nlohmann::json& object, const char* key) {
    return JsonDecimal(GetJsonText(object, key));
}

int32_t JsonDecimal(const std::wstring& text) {
    const int64_t value = ParseLeadingInteger(text);
    // The limits are checked in 64 bits, before the cast could wrap: "3000000000" gives
    // 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace kx
