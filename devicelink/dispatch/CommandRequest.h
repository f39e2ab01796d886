// The prepared command record of one exchange: filled by the command rows, run by the dispatcher.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/FunctionParam.h"
#include "vocabulary/VocabularyRow.h"

struct stCommandRequest {
    int32_t id = 0;
    int32_t mode = 1;          // 1 plain command, 2 set, 3 query, 4 set then query; others send nothing
    std::wstring commandText;  // plain command, or the set format
    std::wstring queryText;    // query format
    // The query as the link's bytes, made once for a row that fills in nothing (queryText then
    // stays empty): the free run sends one with every block.
    const std::string* queryBytes = nullptr;
    const kx::VocabularyTable* table = nullptr;
    stFunctionParam* inp = nullptr;
    stFunctionParam* out = nullptr;
    int32_t index = -1;   // 0-based channel or item, printed + 1; -1 none
    int32_t number = -1;  // printed as it is, before the index; -1 none
    int32_t maxCode = 0;  // carried only
};
