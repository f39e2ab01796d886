// Conversions of JSON member texts into settings values, shared by the group readers.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/json/JsonReply.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

// Code of the row whose display text equals the member's text (exactly, then ignoring case); the
// table's first row when none does.
int32_t JsonCodeByText(const nlohmann::json& object, const char* key, const VocabularyTable& table);
// Code of the row whose token equals the text, ignoring case; the table's first row when none does.
int32_t JsonCodeByToken(const nlohmann::json& object, const char* key, const VocabularyTable& table);
int32_t JsonCodeByToken(const std::wstring& text, const VocabularyTable& table);
// Base-10 integer at the start of the text (blanks and a sign first); 0 without digits; saturated.
int32_t JsonDecimal(const nlohmann::json& object, const char* key);
int32_t JsonDecimal(const std::wstring& text);

}  // namespace kx
