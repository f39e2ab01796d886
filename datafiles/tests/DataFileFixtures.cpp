/*
 * Builds logger settings from a column list and writes data files whose contents a test can
 * recompute. The column list ends up in the settings record, which then drives both the encoding
 * of single records and the writing of whole files. A file gets its header first, then CDataFileEx
 * adds the records, and the record's count is updated last.
 */
#include "datafiles/tests/DataFileFixtures.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/util/FileIo.h"

namespace kx::test {

// The columns plus one end entry must fit in dataOrder.
ParamPtr MakeColumnSettings(int32_t model, const std::vector<Column>& columns) {
    ParamPtr p = Make(MakeInfo(model, {{8}, {4, 3}}, 4, 0, 4));
    stDeviceSetting& rec = *p->GetRecord();
    for (int u = 0; u < rec.unitCount; ++u)
        if (stUnitSetting* unit = GetUnitSettingPtr(rec, u))
            for (stChannelSetting& ch : unit->channels) {
                ch.inputType = u == 0 ? 2 : 0;  // a voltage input
                ch.pulseFunction = 26;
            }
    int bytes = 0;
    size_t i = 0;
    for (const Column& c : columns) {
        stDataColumn& e = rec.dataOrder[i];
        e = stDataColumn{};
        e.kind = c.kind;
        e.width = c.width;
        e.unit = c.unit;
        e.channel = c.channel;
        e.number = c.number;
        e.reserved1 = c.flags;
        e.pairFlag = c.converted;
        e.column = static_cast<int32_t>(i);
        bytes += c.width;
        ++i;
    }
    // The end entry closes the list before the items are counted; it adds nothing to recordBytes.
    rec.dataOrder[i] = stDataColumn{};
    rec.dataOrder[i].kind = kDataEnd;
    p->CountDataOrderItems();
    rec.recordBytes = bytes;
    rec.setupConverted = 1;
    rec.dummyColumns = 0;
    return p;
}

std::vector<uint8_t> Encode(CDataFileEx& file, const std::vector<int32_t>& values,
                            const std::vector<int32_t>& pairs) {
    // The 0xEE fill makes bytes the encoder left untouched stand out. A record must fit in 4096
    // bytes.
    std::vector<uint8_t> out(4096, 0xEE);
    int length = 0;
    EXPECT_EQ(file.EncodeRecord(values.data(), pairs.empty() ? nullptr : pairs.data(), out.data(), length),
              1);
    out.resize(static_cast<size_t>(length));
    return out;
}

void WriteStandInHeader(const std::wstring& path, int32_t headerSize) {
    // headerSize must be at least 12, the length of the end mark, or the subtraction below wraps
    // around.
    std::string header(static_cast<size_t>(headerSize), ' ');
    const std::string end = "$EndHeader\r\n";
    header.replace(header.size() - end.size(), end.size(), end);
    std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
    out << header;
}

int32_t Value(int record, int column) {
    // For non-negative arguments the result lies in -1500..1499, so it fits a signed 16-bit
    // column; Value(2, 3) is 107 - 1500 = -1393.
    return ((record * 37 + column * 11) % 3000) - 1500;
}

void WriteRecords(const std::wstring& path, CSettingParam& settings, int records) {
    constexpr int32_t kHeaderSize = 64;
    WriteStandInHeader(path, kHeaderSize);
    stDeviceSetting& rec = *settings.GetRecord();
    // Set before Open, which receives these settings, so that they agree with the header just
    // written.
    rec.headerSize = kHeaderSize;
    CDataFileEx writer;
    ASSERT_EQ(writer.Open(path, 0, &settings), 1);
    const int columns = rec.dataOrderEnd;
    std::vector<int32_t> values;
    // Values lie record by record, with all columns of one record side by side.
    for (int k = 0; k < records; ++k)
        for (int i = 0; i < columns; ++i) values.push_back(Value(k, i));
    int count = records;
    ASSERT_EQ(writer.Write(values.data(), nullptr, count, 1), 1);
    ASSERT_EQ(count, records);
    writer.Close();
    rec.counts = records;
}

}  // namespace kx::test
