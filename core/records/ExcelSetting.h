#pragma once
// Excel output settings of one saved logger. One record for the saved entry and the settings
// record alike; the keys are those of a condition file's "$$Excel" section.
#include <cstdint>
#include <string>

struct stExcelSetting {
    int32_t Enable = 1;  // 2 = Excel output on, 1 off
    int32_t Sampling = 26;
    std::wstring Template = L"Default.xlt";
    std::wstring Sheet = L"Sheet1";
    int32_t Col = 0;
    int32_t Row = 1;
    int32_t Limit = 65535;
    bool operator==(const stExcelSetting&) const = default;
};
