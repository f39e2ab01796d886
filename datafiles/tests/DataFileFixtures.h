// Settings with a hand-made column list, data files with a header in temp
// folders, and a stand-in of the temperature library.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/Calvix.h"
#include "datafiles/DataFileEx.h"
#include "settings/tests/Fixtures.h"

namespace kx::test {

struct Column {
    int32_t kind;
    int32_t width;
    int32_t unit = 0;
    int32_t channel = 0;
    int32_t number = 0;
    int32_t flags = 0;      // bit 0: the pulse value carries an alarm flag
    int32_t converted = 0;  // the Istel conversion mark
};

// A Kelmar-shaped logger (analog unit of 4 channels, pulse unit of 4) of the
// given model whose column list is exactly `columns`; record size from their widths.
ParamPtr MakeColumnSettings(int32_t model, const std::vector<Column>& columns);

// Bytes of one encoded record.
std::vector<uint8_t> Encode(CDataFileEx& file, const std::vector<int32_t>& values,
                            const std::vector<int32_t>& pairs = {});

// Writes `headerSize` bytes of a stand-in header ending in "$EndHeader" CR LF.
void WriteStandInHeader(const std::wstring& path, int32_t headerSize);

// A file of the settings' layout with `records` records of Value(k, i); the
// settings' header size and count set to match.
void WriteRecords(const std::wstring& path, CSettingParam& settings, int records);
int32_t Value(int record, int column);

// Records every call and answers a fixed transformation of the value.
class CCalvixStandIn : public ICalvix {
public:
    CCalvixStandIn() { SetCalvix(this); }
    ~CCalvixStandIn() override { SetCalvix(nullptr); }
    CCalvixStandIn(const CCalvixStandIn&) = delete;
    CCalvixStandIn& operator=(const CCalvixStandIn&) = delete;
    int32_t ConvertWithReference(int32_t value, int32_t following, int32_t setupValue, int32_t sensorCode,
                                 int32_t fahrenheit) override {
        calls.push_back({1, value, following, setupValue, sensorCode, fahrenheit});
        return value + 10000;
    }
    int32_t Convert(int32_t value, int32_t sensorCode, int32_t fahrenheit) override {
        calls.push_back({2, value, 0, 0, sensorCode, fahrenheit});
        return value + 20000;
    }
    std::vector<std::vector<int32_t>> calls;
};

}  // namespace kx::test
