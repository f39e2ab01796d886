// The record bytes of the encoders and what the decoders make of them.
#include <gtest/gtest.h>

#include "core/util/tests/TempFiles.h"
#include "datafiles/tests/DataFileFixtures.h"

namespace kx::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Kelmar-style record: 16 pulse columns carrying alarm flags and the ALARMOUT word.
std::vector<Column> PulseAlarmColumns(int pulses) {
    std::vector<Column> columns;
    // The last field set to 1 says that the pulse carries an alarm flag; with 0 its value is
    // stored as it is.
    for (int n = 0; n < pulses; ++n) columns.push_back({kDataPulse, 4, 1, n % 4, n, 1});
    columns.push_back({kDataAlarmOut, 2});
    return columns;
}

TEST(RecordCodec, AlarmOutWordIsReducedAndPrecededByThePulseAlarmWords) {
    // Each pulse value brings its alarm flag in bit 24. The encoder gathers the flags into 16-bit
    // words, bit n for pulse n of a group of 16, and writes these words just before the ALARMOUT
    // word.
    struct Case {
        const char* name;
        int pulses;
        int flaggedPulse;  // -1 none
        Bytes tail;        // bytes after the pulse columns
    };
    // Pulse 3 sets bit 3, giving 0x0008. With 17 pulses a second word is needed, and pulse 16 is
    // its bit 0, giving 0x0000 then 0x0001. Without pulses there is no such word. The ALARMOUT
    // value 0x7E05 ends as 0x0205 in each case, with bits 10 to 14 cleared.
    const Case cases[] = {
        {"no pulse", 0, -1, {0x02, 0x05}},
        {"pulse 3 flagged", 4, 3, {0x00, 0x08, 0x02, 0x05}},
        {"17 pulses, 16 flagged", 17, 16, {0x00, 0x00, 0x00, 0x01, 0x02, 0x05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamPtr s = MakeColumnSettings(4, PulseAlarmColumns(c.pulses));
        CDataFileEx file;
        ASSERT_EQ(file.Open(L"", 1, s.get()), 0);  // only stores the settings
        std::vector<int32_t> values;
        // The flag sits in the top byte, which is written first, and the count of 7 in the lowest.
        // The loop at the end can therefore look at the first byte of each column to see that the
        // flag is gone.
        for (int n = 0; n < c.pulses; ++n) values.push_back(n == c.flaggedPulse ? 0x01000000 | 7 : 7);
        values.push_back(0x7E05);
        const Bytes bytes = Encode(file, values);
        // Four bytes for each pulse plus the tail: 17 pulses give 68 + 6 = 74 bytes.
        ASSERT_EQ(bytes.size(), static_cast<size_t>(4 * c.pulses) + c.tail.size());
        EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(c.tail.size()), bytes.end()), c.tail);
        // The flag is taken out of the pulse value.
        for (int n = 0; n < c.pulses; ++n) EXPECT_EQ(bytes[static_cast<size_t>(4 * n)], 0) << n;
    }
}

TEST(RecordCodec, PulseWithoutAlarmFlagIsStoredUnchangedAndErmakKeepsTheAlarmOutWord) {
    ParamPtr s = MakeColumnSettings(4, {{kDataPulse, 4, 1, 0, 0, 0}, {kDataAlarmOut, 2}});
    CDataFileEx file;
    file.Open(L"", 1, s.get());
    // The value has bit 24 set on purpose. As the column is not marked as carrying a flag, the bit
    // stays part of the number and no alarm word is put before ALARMOUT.
    EXPECT_EQ(Encode(file, {0x01020304, 0x7E05}), (Bytes{1, 2, 3, 4, 0x02, 0x05}));
    // Takes effect without a second Open, because the file object works on the settings it was
    // given and not on a copy. Model 6 then keeps 0x7E05 whole.
    s->GetRecord()->modelId = 6;
    EXPECT_EQ(Encode(file, {0x01020304, 0x7E05}), (Bytes{1, 2, 3, 4, 0x7E, 0x05}));
}

TEST(RecordCodec, RevolutionChannelScalesByTheSamplingFactor) {
    ParamPtr s = MakeColumnSettings(4, {{kDataPulse, 4, 1, 0, 0, 1}});
    stDeviceSetting& rec = *s->GetRecord();
    rec.revolutionFlag = 0;
    rec.samplingIndex = 23;  // 1 s: 60 samples a minute
    stChannelSetting& ch = GetUnitSettingPtr(rec, 1)->channels[0];
    ch.pulseFunction = 24;
    ch.revolutionCount = 4;
    CDataFileEx file;
    file.Open(L"", 1, s.get());
    // The alarm flag is removed before the scaling, otherwise it would be multiplied along with
    // the count. The record has no ALARMOUT column, and no alarm word is written for the flag.
    EXPECT_EQ(Encode(file, {0x01000000 | 10}), (Bytes{0, 0, 0, 150}));  // 10 x 60 / 4
    ch.revolutionCount = 0;                                             // no division
    // A revolution count of 0 skips the division and leaves 10 x 60 = 600, which is 0x0258.
    EXPECT_EQ(Encode(file, {10}), (Bytes{0, 0, 0x02, 0x58}));
    rec.revolutionFlag = 1;  // RPM files keep the count
    EXPECT_EQ(Encode(file, {10}), (Bytes{0, 0, 0, 10}));
}

TEST(RecordCodec, AnalogColumnsOfSwitchedOffChannelsAreNotStored) {
    // The caller gives a value for each of the three columns, also for the one that is switched
    // off, so the positions of the others stay the same. Two words are written, and the column
    // keeps its width of 2 in the list: it is the channel's input type that leaves it out.
    ParamPtr s = MakeColumnSettings(4, {{kDataAnalog, 2, 0, 0}, {kDataAnalog, 2, 0, 1}, {kDataMark, 2}});
    GetUnitSettingPtr(*s->GetRecord(), 0)->channels[0].inputType = 1;  // OFF
    for (int model : {1, 3, 4, 6}) {
        s->GetRecord()->modelId = model;
        CDataFileEx file;
        file.Open(L"", 1, s.get());
        // The first value is passed over; out-of-range 32-bit codes become 16-bit ones.
        EXPECT_EQ(Encode(file, {111, 0x7FFFFFFF, 5}), (Bytes{0x7F, 0xFF, 0, 5})) << model;
    }
}

TEST(RecordCodec, DecodersSignExtendAndSwapHovraHalvesWithoutSetup) {
    struct Case {
        const char* name;
        int32_t model;
        int32_t setup;
        int32_t expected32;
    };
    // Ten bytes in big-endian order, for columns of 2, 4 and 4 bytes. 0x8001 is -32767 when the
    // sign is kept, and the last four bytes give -1 whichever half comes first. The middle column
    // alone shows the word order: 00 01 00 02 is 0x00010002 read straight and 0x00020001 with the
    // halves swapped.
    const Bytes record{0x80, 0x01, 0x00, 0x01, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF};
    for (const Case& c : {Case{"Kelmar", 4, 0, 0x00010002},
                          Case{"Hovra raw", 3, 0, 0x00020001},
                          Case{"Hovra setup", 3, 1, 0x00010002}}) {
        SCOPED_TRACE(c.name);
        ParamPtr s = MakeColumnSettings(c.model, {{kDataMark, 2}, {kDataPulse, 4, 1}, {kDataPulse, 4, 1}});
        // For Hovra this decides the order of the halves: 0 swaps them and 1 reads them straight.
        // Kelmar reads them straight with 0 as well.
        s->GetRecord()->setupConverted = c.setup;
        CDataFileEx file;
        file.Open(L"", 1, s.get());
        std::vector<int32_t> out(3, 0);
        ASSERT_EQ(file.DecodeRecord(record.data(), static_cast<int>(record.size()), out.data(), nullptr), 1);
        EXPECT_EQ(out[0], -32767);
        EXPECT_EQ(out[1], c.expected32);
        EXPECT_EQ(out[2], -1);
        // A record shorter than its columns is refused, not read past.
        EXPECT_EQ(file.DecodeRecord(record.data(), 9, out.data(), nullptr), 0);
    }
}

// A file read with a copy of the recording's settings: the columns are those
// of the settings the copy was made from.
TEST(RecordCodec, DecodersTakeTheColumnsOfTheOriginalSettings) {
    ParamPtr original = MakeColumnSettings(4, {{kDataMark, 2}, {kDataPulse, 4, 1}});
    ParamPtr copy(CSettingParam::FactoryCopy(original.get()));
    // The copy remembers the settings it was made from by address, and the decoder follows that
    // link, so the original has to stay alive while the copy is in use.
    ASSERT_EQ(copy->sourceObject, original.get());
    stDeviceSetting& rec = *copy->GetRecord();
    // Makes the two column lists differ. Read by the copy's list, the first four bytes would give
    // 327680 in place of 5.
    std::swap(rec.dataOrder[0], rec.dataOrder[1]);
    CDataFileEx file;
    file.Open(L"", 1, copy.get());
    const Bytes record{0x00, 0x05, 0x00, 0x00, 0x01, 0x00};
    std::vector<int32_t> out(2, 0);
    ASSERT_EQ(file.DecodeRecord(record.data(), 6, out.data(), nullptr), 1);
    EXPECT_EQ(out, (std::vector<int32_t>{5, 256}));
}

TEST(RecordCodec, StrainAdjustmentOnDecode) {
    ParamPtr s = MakeColumnSettings(4, {{kDataAnalog, 2, 0, 1, 1}});
    stDeviceSetting& rec = *s->GetRecord();
    stChannelSetting& ch = GetUnitSettingPtr(rec, 0)->channels[1];
    ch.sensor.threeWire = 1;
    ch.sensor.threeWireFactor = 0.001;
    CDataFileEx file;
    file.Open(L"", 1, s.get());
    const Bytes record{0x03, 0xE8};  // 1000
    int32_t out = 0;
    // With 1 the adjustment is off, and the channel's factor has no effect although it is set; 2
    // turns it on. Both changes reach the open file object through the shared settings.
    rec.strainAdjust = 1;
    ASSERT_EQ(file.DecodeRecord(record.data(), 2, &out, nullptr), 1);
    EXPECT_EQ(out, 1000);
    rec.strainAdjust = 2;
    ASSERT_EQ(file.DecodeRecord(record.data(), 2, &out, nullptr), 1);
    EXPECT_EQ(out, 2000);  // 1000 + 1000^2 x 0.001
}

TEST(RecordCodec, TemperatureLibraryGetsTheHovraAndIstelArguments) {
    // Records the arguments of each library call. Its results carry a mark, 10000 plus the code
    // for Hovra and 20000 plus the code for Istel, so the decoded values show which conversion was
    // made.
    CCalvixStandIn calvix;
    {
        ParamPtr s = MakeColumnSettings(3, {{kDataAnalog, 2, 0, 0}, {kDataAnalog, 2, 0, 1}});
        stDeviceSetting& rec = *s->GetRecord();
        rec.setupConverted = 0;
        rec.tempUnit = 2;
        for (stChannelSetting& ch : GetUnitSettingPtr(rec, 0)->channels) {
            ch.inputType = 9;
            ch.tempInput = 113;
            ch.setupBlock[4] = 77;
        }
        CDataFileEx file;
        file.Open(L"", 1, s.get());
        const Bytes record{0x00, 0x05, 0x00, 0x06};
        std::vector<int32_t> out(2, 0);
        ASSERT_EQ(file.DecodeRecord(record.data(), 4, out.data(), nullptr), 1);
        EXPECT_EQ(out, (std::vector<int32_t>{10005, 10006}));
        // The last column has no following word inside the record: 0 is passed.
        ASSERT_EQ(calvix.calls.size(), 2u);
        // After the leading number come the column's own word, the word that follows it in the
        // record and the channel's setupBlock[4]: 5, 6 and 77.
        EXPECT_EQ(calvix.calls[0], (std::vector<int32_t>{1, 5, 6, 77, 3, 1}));
        EXPECT_EQ(calvix.calls[1], (std::vector<int32_t>{1, 6, 0, 77, 3, 1}));
    }
    // The next part counts its calls from zero.
    calvix.calls.clear();
    {
        // Only the first column is set up for a temperature here, by its last field and the
        // channel's input. The second is decoded as a plain number and makes no call.
        ParamPtr s = MakeColumnSettings(7, {{kDataAnalog, 2, 0, 0, 0, 0, 1}, {kDataAnalog, 2, 0, 1}});
        GetUnitSettingPtr(*s->GetRecord(), 0)->channels[0].tempInput = 112;
        CDataFileEx file;
        file.Open(L"", 1, s.get());
        const Bytes record{0x00, 0x05, 0x00, 0x06};
        std::vector<int32_t> out(2, 0);
        ASSERT_EQ(file.DecodeRecord(record.data(), 4, out.data(), nullptr), 1);
        EXPECT_EQ(out, (std::vector<int32_t>{20005, 6}));
        ASSERT_EQ(calvix.calls.size(), 1u);
        // Istel does not hand over the following word: the third argument is 0 although a 6 comes
        // next in the record.
        EXPECT_EQ(calvix.calls[0], (std::vector<int32_t>{2, 5, 0, 0, 2, 0}));
    }
}

TEST(RecordCodec, MinMaxPairsAndTheirReservedCodes) {
    ParamPtr s = MakeColumnSettings(4, {{kDataMark, 2}, {kDataMark, 2}});
    CDataFileExQzw file;
    file.Open(L"", 1, s.get());
    // Two columns with two values of 2 bytes each.
    EXPECT_EQ(file.GetRecordSize(), 8);
    // The two values of a column stand side by side, so the bytes run -5, 7 for the first column
    // and then 0, 32767 for the second, not one whole list after the other.
    EXPECT_EQ(Encode(file, {-5, 0}, {7, 32767}), (Bytes{0xFF, 0xFB, 0x00, 0x07, 0x00, 0x00, 0x7F, 0xFF}));
    // The 32-bit codes 0x7FFFFFFF and 0x7FFFFFFE become 0x7FFF and 0x7FFE, so the two stay
    // distinct in 16 bits. The ordinary 1000 beside them is stored as 0x03E8.
    EXPECT_EQ(Encode(file, {0x7FFFFFFF, 0x7FFFFFFF}, {0x7FFFFFFE, 1000}),
              (Bytes{0x7F, 0xFF, 0x7F, 0xFE, 0x7F, 0xFF, 0x03, 0xE8}));
    const Bytes record{0xFF, 0xFB, 0x00, 0x07, 0x00, 0x00, 0x7F, 0xFF};
    std::vector<int32_t> first(2), second(2);
    ASSERT_EQ(file.DecodeRecord(record.data(), 8, first.data(), second.data()), 1);
    EXPECT_EQ(first, (std::vector<int32_t>{-5, 0}));
    // The stored 0x7FFF comes back as the plain number 32767, not widened to the 32-bit code.
    EXPECT_EQ(second, (std::vector<int32_t>{7, 32767}));
    // One byte short of the two pairs, so the record is refused.
    EXPECT_EQ(file.DecodeRecord(record.data(), 7, first.data(), second.data()), 0);
}

TEST(RecordCodec, FileKindsOfPathsAndTheObjectsMadeForThem) {
    struct Case {
        const wchar_t* path;
        int kind;
    };
    // The last extension decides, in upper or lower case. A bare ".CSV" has no name before it and
    // gives 0, as does an extension that belongs to a folder, as in x.QZV\y.
    for (const Case& c : {Case{L"C:\\d\\a.qzv", 1},
                          Case{L"a.csv.bak", 0},
                          Case{L".CSV", 0},
                          Case{L"x.Csv", 2},
                          Case{L"x.QZW", 3},
                          Case{L"x.dsa", 7},
                          Case{L"x.dat", 5},
                          Case{L"x.QZV\\y", 0}})
        EXPECT_EQ(GetFileKindOfPath(c.path), c.kind) << std::wstring(c.path).size();
    std::unique_ptr<CDataFileEx> qzv(CDataFileEx::Create(L"a.QZV", 5));
    // A .dat file is handled by the same class as .QZW, although its kind number is 5 and not 3.
    std::unique_ptr<CDataFileEx> qzw(CDataFileEx::Create(L"a.dat", 5));
    std::unique_ptr<CDataFileEx> csv(CDataFileEx::Create(L"a.csv", 5));
    std::unique_ptr<CDataFileEx> other(CDataFileEx::Create(L"a.txt", 5));
    EXPECT_NE(dynamic_cast<CDataFileExQzv*>(qzv.get()), nullptr);
    EXPECT_NE(dynamic_cast<CDataFileExQzw*>(qzw.get()), nullptr);
    EXPECT_NE(dynamic_cast<CDataFileExCsv*>(csv.get()), nullptr);
    EXPECT_EQ(qzv->GetOwner(), 5);
    // An unknown extension still gives an object, but the owner passed in is not kept.
    EXPECT_EQ(other->GetOwner(), 0);
}

// A read of many records gives what the records read one at a time give, whichever decoder the
// layout and model take: runs of columns of one width, widths changing, columns not stored, words
// alone, a copy of the settings, the strain adjustment, the Hovra and Istel decoders.
TEST(RecordCodec, ReadOfManyRecordsGivesTheRecordsReadOneByOne) {
    // The last two fields ask for reading through a copy of the settings and for the strain
    // adjustment; cases that name neither get the plain path.
    struct Case {
        const char* name;
        int32_t model;
        std::vector<Column> columns;
        bool copy = false;
        bool strain = false;
    };
    // Puts 2-byte and 4-byte columns next to each other and has one column of width 0 between
    // analog ones, so a run of equal columns is broken both by a change of width and by a column
    // that is not stored.
    const std::vector<Column> mixed{{kDataMark, 2},
                                    {kDataPulse, 4, 1},
                                    {kDataPulse, 4, 1, 1, 1},
                                    {kDataAnalog, 2},
                                    {kDataAnalog, 2, 0, 1, 1},
                                    {kDataAnalog, 0, 0, 2, 2},
                                    {kDataAnalog, 2, 0, 3, 3},
                                    {kDataPulse, 4, 1, 2, 2},
                                    {kDataAlarmOut, 2}};
    const Case cases[] = {
        {"Kelmar mixed", 4, mixed},
        {"Kelmar copied settings", 4, mixed, true},
        {"Kelmar strain", 4, mixed, false, true},
        {"Kelmar pulses", 4, PulseAlarmColumns(8)},
        {"Kelmar words alone",
         4,
         {{kDataMark, 2},
          {kDataAnalog, 2},
          {kDataAnalog, 2, 0, 1, 1},
          {kDataAnalog, 2, 0, 2, 2},
          {kDataAnalog, 2, 0, 3, 3}}},
        {"Hovra", 3, mixed},
        {"Istel", 7, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the records never join those of a case with another layout.
        TempFolder temp;
        const std::wstring path = temp.File(L"many.QZV");
        ParamPtr s = MakeColumnSettings(c.model, c.columns);
        if (c.strain) {
            s->GetRecord()->strainAdjust = kSwitchOn;
            stChannelSetting& ch = GetUnitSettingPtr(*s->GetRecord(), 0)->channels[1];
            ch.sensor.threeWire = 1;
            ch.sensor.threeWireFactor = 0.5;
        }
        // Writes before the copy is made and reordered, so the file has the column order of the
        // original.
        WriteRecords(path, *s, 40);
        ParamPtr copy(c.copy ? CSettingParam::FactoryCopy(s.get()) : nullptr);
        // The copy's own order is not the file's: the decoders take the original's.
        if (copy) std::swap(copy->GetRecord()->dataOrder[0], copy->GetRecord()->dataOrder[1]);
        CSettingParam* reading = c.copy ? copy.get() : s.get();
        const size_t stride = c.columns.size();
        CDataFileEx file;
        ASSERT_EQ(file.Open(path, 1, reading), 1);
        // Both buffers start with the same pattern. A column that is not stored leaves its places
        // untouched, so the comparison also shows a decoder that writes where it should not.
        std::vector<int32_t> many(40 * stride, 0x5A5A5A5A), single(40 * stride, 0x5A5A5A5A);
        int count = 40;
        ASSERT_EQ(file.Read(0, count, many.data(), nullptr), 1);
        ASSERT_GT(count, 1);  // as many as the model's record size leaves in the file
        // The count may come back below 40, and the places after it hold nothing but the starting
        // pattern.
        many.resize(static_cast<size_t>(count) * stride);
        single.resize(many.size());
        for (int k = 0; k < count; ++k) {
            // Read takes the count by reference and may change it, so it is set to 1 again for
            // each record.
            int one = 1;
            ASSERT_EQ(file.Read(k, one, single.data() + k * stride, nullptr), 1);
            EXPECT_EQ(one, 1);
        }
        EXPECT_EQ(many, single);
    }
}

}  // namespace
}  // namespace kx::test
