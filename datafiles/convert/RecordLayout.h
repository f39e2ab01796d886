// How the records of a settings object's data order lie in the value arrays of the data-file
// objects: a binary file's Read gives one value per entry of the order list, a CSV file's Read
// and every Write one per value column (every entry when the order lists dummy columns).
#pragma once

#include <cstdint>
#include <vector>

class CSettingParam;

namespace kx {

struct stRecordLayout {
    int entries = 0;                // entries of the order list
    std::vector<int> writeEntries;  // the order entry of each value of a written record
    std::vector<int32_t> kinds;     // the column kind of each value of a written record
    std::vector<int32_t> widths;    // stored bytes of each of them (0, 2 or 4)

    int WriteStride() const { return static_cast<int>(writeEntries.size()); }
    // Values per record a Read of a file of this kind delivers.
    int ReadStride(int fileKind) const;
    // Packs count records read from a file of the kind into the written form.
    void Pack(int fileKind, const int32_t* read, int count, int32_t* written) const;
};

stRecordLayout MakeRecordLayout(const CSettingParam& settings);

}  // namespace kx
