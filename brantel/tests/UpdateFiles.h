#pragma once
// Small update files of our own for the tests: headers, records and sections in the file's layout.
#include <cstdint>
#include <string>

#include "brantel/UpdateFile.h"

namespace kx::test {

// 56 bytes: the ROM line with CR LF, then filler, the part number in bytes 48 and 49, filler.
inline std::string UpdateHeader(const char* romLine, int part) {
    std::string header = std::string(romLine) + "\r\n";
    header.resize(kUpdatePartNumberOffset, '-');
    header.push_back(static_cast<char>('0' + part / 10 % 10));
    header.push_back(static_cast<char>('0' + part % 10));
    header.resize(kUpdateHeaderSize, '-');
    return header;
}

// A record of n words: length byte, 2n data bytes (counting up from `seed`), checksum.
inline std::string UpdateRecord(int n, uint8_t seed) {
    std::string record(1, static_cast<char>(n));
    unsigned sum = 0;
    for (int i = 0; i < 2 * n; ++i) {
        const uint8_t byte = static_cast<uint8_t>(seed + i);
        record.push_back(static_cast<char>(byte));
        sum += byte;
    }
    record.push_back(static_cast<char>(sum & 0xFFu));
    return record;
}

// `count` records of n words and the END record.
inline std::string UpdateSection(int count, int n = 8, uint8_t seed = 1) {
    std::string section;
    for (int i = 0; i < count; ++i) section += UpdateRecord(n, static_cast<uint8_t>(seed + i));
    section.push_back('\0');
    return section;
}

inline const char* KelmarLine(int romType) {
    return RomLineOfType(kUpdateModelTable[0], romType);
}

}  // namespace kx::test
