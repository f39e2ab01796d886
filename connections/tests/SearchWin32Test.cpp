// The UDP search against loggers that answer on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "connections/tests/SearchAnswer.h"
#include "connections/tests/UdpSearchResponder.h"
#include "connections/tests/Win32Rig.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

TEST(SearchWin32, AnswersOpenSlotsOfTheLoggersThatMayBeOpened) {
    std::vector<SearchReply> answers = {MakeSearchReply("Kelmar", "K-1", 0x0A000001, 0, 7, 20, 2),
                                        MakeSearchReply("Nadrel", "N-1", 0x0A000002, 0, 8, 10, 1),
                                        MakeSearchReply("Kelmar", "busy", 0x0A000003, 1),
                                        MakeSearchReply("Lumsar", "remote", 0x0A000005),
                                        MakeSearchReply("Bortz", "open", 0x0A000004),
                                        MakeSearchReply("Cimra", "tagged", 0x0A000006),
                                        MakeSearchReply("Cimra", "short", 0x0A000007),
                                        MakeSearchReply("Istel", "I-1", 0x0A000008)};
    answers[3].text156 = "RT";   // a Lumsar with this text is no logger to open
    answers[5].wrongTag = true;  // another kind of datagram
    answers[6].length = 200;     // not an answer's length
    CUdpSearchResponder responder(answers);
    Win32TableRig rig;
    rig.table->SetDatagramTarget(0x7F000001, responder.Port());
    stLoggerDevice& open = rig.table->GetSlot(0);
    open.IF = kIfLanSearch;
    open.ST = kStRegistered;
    open.request.address = 0x0A000004;
    open.request.port = 8023;
    rig.table->SearchLan();
    EXPECT_EQ(responder.Requests(), 1);
    ASSERT_EQ(rig.host.registered.size(), 3u);
    const stLoggerDevice& kelmar = rig.table->GetSlot(rig.host.registered[0]);
    EXPECT_EQ(kelmar.IF, kIfLanSearch);
    EXPECT_EQ(kelmar.modelId, kModelKelmar);
    EXPECT_EQ(kelmar.loggerName, L"K-1");
    EXPECT_EQ(kelmar.idNumber, 7);
    EXPECT_EQ(kelmar.channelCount, 20);
    EXPECT_EQ(kelmar.request.port, 8023);
    EXPECT_EQ(static_cast<uint32_t>(kelmar.request.address), 0x0A000001u);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[1]).modelId, kModelKelmar);  // "Nadrel"
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[2]).modelId, kModelIstel);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered[2]).ST, kStRegistered);
}

TEST(SearchWin32, TheTwentiethAnswerIsOpenedAndEndsTheSearch) {
    std::vector<SearchReply> answers;
    for (uint32_t i = 0; i < 25; ++i)
        answers.push_back(MakeSearchReply("Kelmar", "K", 0x0A000100 + i, 0, static_cast<int32_t>(i), 10, 1));
    CUdpSearchResponder responder(answers);
    Win32TableRig rig;
    rig.table->SetDatagramTarget(0x7F000001, responder.Port());
    rig.table->SearchLan();
    ASSERT_EQ(rig.host.registered.size(), 20u);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered.back()).idNumber, 19);
    // The next search passes over the loggers already in a slot and opens the other five.
    rig.table->SearchLan();
    ASSERT_EQ(rig.host.registered.size(), 25u);
    EXPECT_EQ(rig.table->GetSlot(rig.host.registered.back()).idNumber, 24);
    rig.table->SearchLan();
    EXPECT_EQ(rig.host.registered.size(), 25u);
}

}  // namespace
