// The UDP search and restart datagrams, byte by byte, and search answers as a table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connections/SearchDatagram.h"
#include "connections/tests/SearchAnswer.h"
#include "vocabulary/Codes.h"

using namespace kx;
using kx::test::SearchAnswer;

namespace {

TEST(SearchDatagram, RequestsByteForByte) {
    const Datagram search = BuildSearchRequest(0x01020304);
    // The string is built up to the first NUL, so equality also proves that the 11-character tag
    // is terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(search.data())), "VELTRANO-RD");
    // Three big-endian words from offset 16: the transaction number, then 1, then the command code
    // 3. A restart carries 0 and 2 in the last two places.
    const uint8_t head[] = {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 1, 0, 0, 0, 3};
    EXPECT_EQ(std::memcmp(search.data() + 16, head, sizeof head), 0);
    // With the tag and the head checked, these two loops cover the remaining bytes, so stray data
    // anywhere in the request fails the test.
    for (size_t i = 11; i < 16; ++i) EXPECT_EQ(search[i], 0) << i;
    for (size_t i = 28; i < kDatagramBytes; ++i) ASSERT_EQ(search[i], 0) << i;
    const Datagram restart = BuildRestartRequest(0xAABBCCDD);
    const uint8_t restartHead[] = {0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 0, 0, 0, 0, 0, 2};
    EXPECT_EQ(std::memcmp(restart.data() + 16, restartHead, sizeof restartHead), 0);
    // Only the low 32 bits of the file time become the transaction number.
    EXPECT_EQ(TransactionOfFileTime(0x1122334455667788ULL), 0x55667788u);
}

TEST(SearchDatagram, AnswersOfEachModel) {
    const Datagram request = BuildSearchRequest(77);
    struct Case {
        const char* model;
        int32_t id;
        bool words;  // busy, id, channels, units read from the datagram
    };
    // Two names share one model: "Nadrel" is reported as kModelKelmar. The lower-case "kelmar"
    // shows that the match is case-sensitive.
    const Case cases[] = {{"Dulvo", kModelDulvo, false},
                          {"Kelmar", kModelKelmar, true},
                          {"Nadrel", kModelKelmar, true},
                          {"Bortz", kModelBortz, false},
                          {"Cimra", kModelCimra, false},
                          {"Ermak", kModelErmak, false},
                          {"Fenzu", kModelFenzu, false},
                          {"Istel", kModelIstel, false},
                          {"Jorvan", kModelJorvan, false},
                          {"Lumsar", kModelLumsar, false},
                          {"kelmar", 0, false},
                          {"Unknown", 0, false}};
    for (const Case& c : cases) {
        SearchAnswer answer(request, c.model, "Line-A", 0xC0A8000A);
        // Every answer carries the same busy, id, channel and unit words, so a result without 12,
        // 30 and 3 shows that the parser passed them over for that model.
        answer.SetWords(0, 12, 30, 3);
        // Fresh for each case, so no value can linger from the model before.
        stSearchResult result;
        // An unknown model name is still a valid answer; it parses and reports model 0.
        ASSERT_TRUE(ParseSearchReply(answer.Bytes(), kDatagramBytes, request, result)) << c.model;
        EXPECT_EQ(result.modelId, c.id) << c.model;
        EXPECT_EQ(result.loggerName, L"Line-A");
        EXPECT_EQ(static_cast<uint32_t>(result.request.address), 0xC0A8000Au);
        EXPECT_EQ(result.request.port, 8023);
        EXPECT_EQ(result.request.comNumber, -1);
        EXPECT_TRUE(result.request.hostName.empty());
        // Three outcomes: the Kelmar names take the words from the datagram, other known models
        // get zeros, and unknown names keep -1.
        if (c.words) {
            EXPECT_EQ(result.idNumber, 12);
            EXPECT_EQ(result.channelCount, 30);
            EXPECT_EQ(result.unitCount, 3);
        } else if (c.id != 0) {
            EXPECT_EQ(result.idNumber, 0);
            EXPECT_EQ(result.channelCount, 0);
        } else {
            EXPECT_EQ(result.idNumber, -1) << c.model;
            EXPECT_EQ(result.unitCount, -1);
        }
    }
}

TEST(SearchDatagram, BusyLumsarTextAndWhatIsIgnored) {
    const Datagram request = BuildSearchRequest(5);
    stSearchResult result;
    SearchAnswer busy(request, "Kelmar", "K", 1);
    busy.SetWords(1, 0, 0, 0);
    ASSERT_TRUE(ParseSearchReply(busy.Bytes(), kDatagramBytes, request, result));
    EXPECT_EQ(result.busy, 1);
    SearchAnswer busyOther(request, "Bortz", "B", 1);
    busyOther.SetWords(1, 0, 0, 0);  // read for the Kelmar names only
    // The result still holds busy 1 from the parse before, so the 0 expected below must come from
    // this call.
    ASSERT_TRUE(ParseSearchReply(busyOther.Bytes(), kDatagramBytes, request, result));
    EXPECT_EQ(result.busy, 0);

    SearchAnswer lumsar(request, "Lumsar", "L", 1);
    // The table above accepts the same model name without this text; with it the answer still
    // parses, but the model becomes 0.
    lumsar.SetText156("X");
    ASSERT_TRUE(ParseSearchReply(lumsar.Bytes(), kDatagramBytes, request, result));
    EXPECT_EQ(result.modelId, 0);

    // Another tag, transaction number, command code or length: not an answer.
    SearchAnswer good(request, "Kelmar", "K", 1);
    struct Bad {
        size_t at;
        uint8_t value;
    };
    // Bytes 0 and 10 are the ends of the tag, 19 is the low byte of the transaction number (5
    // here), and 27 is the low byte of the command code, changed to that of a restart.
    for (const Bad& b : {Bad{0, 'W'}, Bad{10, 'x'}, Bad{19, 0xEE}, Bad{27, 2}}) {
        // A new copy each time, so exactly one byte is wrong in each case.
        SearchAnswer changed = good;
        changed.Bytes()[b.at] = b.value;
        EXPECT_FALSE(ParseSearchReply(changed.Bytes(), kDatagramBytes, request, result)) << b.at;
    }
    // The transaction number matches the request, so it cannot be the reason for the refusal.
    SearchAnswer restartAnswer(BuildRestartRequest(5), "Kelmar", "K", 1);
    EXPECT_FALSE(ParseSearchReply(restartAnswer.Bytes(), kDatagramBytes, request, result));
    EXPECT_FALSE(ParseSearchReply(good.Bytes(), kDatagramBytes - 1, request, result));
    EXPECT_FALSE(ParseSearchReply(nullptr, kDatagramBytes, request, result));
    // The word at 20 is not compared.
    SearchAnswer word20 = good;
    // The low byte of the big-endian word at 20.
    word20.Bytes()[23] = 9;
    EXPECT_TRUE(ParseSearchReply(word20.Bytes(), kDatagramBytes, request, result));
}

TEST(SearchDatagram, TheLoggerNameFieldIsBounded) {
    const Datagram request = BuildSearchRequest(5);
    SearchAnswer answer(request, "Kelmar", "", 1);
    // 16 name bytes without a NUL, then the address bytes and more text: only the field is read.
    std::memset(answer.Bytes() + 76, 'N', 16);
    // Covers bytes 92 to 151, leaving no NUL right after the name. A parser that read on to the
    // next NUL would append the A's to the 16 N's.
    std::memset(answer.Bytes() + 92, 'A', 60);
    stSearchResult result;
    ASSERT_TRUE(ParseSearchReply(answer.Bytes(), kDatagramBytes, request, result));
    EXPECT_EQ(result.loggerName, std::wstring(16, L'N'));
    // A model name that fills its field without a NUL matches nothing.
    SearchAnswer longModel(request, "", "n", 1);
    // The 48 bytes from 28 end at 76, exactly where the logger name starts. The name must still
    // come out as "n", which shows that the two fields are read apart.
    std::memset(longModel.Bytes() + 28, 'K', 48);
    ASSERT_TRUE(ParseSearchReply(longModel.Bytes(), kDatagramBytes, request, result));
    EXPECT_EQ(result.modelId, 0);
    EXPECT_EQ(result.loggerName, L"n");
}

}  // namespace
