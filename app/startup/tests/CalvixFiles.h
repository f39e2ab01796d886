// Data files with temperature columns, read back through CDataFileEx with whatever temperature
// library is installed. Kept apart from the start-up's headers: the data files' buffer classes share
// their names with the connection code's.
#pragma once

#include <cstdint>
#include <vector>

namespace kx::test {

// A Hovra file without the Setup mark: two thermocouple columns (sensor code 113, fifth setup value
// 7, Celsius) and the records {5, 6} and {-8, 9}; the values read, record after record.
std::vector<int32_t> ReadHovraTemperatureFile();
// An Istel file: a converted column (sensor code 112) and a plain one, the same records.
std::vector<int32_t> ReadIstelTemperatureFile();

}  // namespace kx::test
