// The pure rules of the connection code as tables: slot searches, supported ids, identification
// answers, unit structures, the worker's steps, poll intervals, the stream check and status bits.
#include <gtest/gtest.h>

#include <algorithm>

#include "connections/ConnectionRules.h"
#include "core/records/DeviceSetting.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

std::array<stLoggerDevice, kSlotCount> Slots() {
    return {};
}

TEST(SlotRules, FreeSlotCountsOccupiedButNeverTakesAFailedIdentification) {
    auto slots = Slots();
    for (int i = 0; i < 49; ++i) {
        slots[i].IF = kIfLan;
        slots[i].ST = kStRegistered;
    }
    slots[49].IF = kIfLan;
    slots[49].ST = kStIdentifyFailed;  // neither occupied nor free
    EXPECT_EQ(FindFreeSlotIn(slots.data(), kSlotCount), -1);
    slots[49].ST = kStReusable;
    EXPECT_EQ(FindFreeSlotIn(slots.data(), kSlotCount), 49);
    // A slot of kind -1 is free whatever its status word says, and the word is set so.
    slots[7].IF = kIfFree;
    slots[7].ST = kStRegistered;
    EXPECT_EQ(FindFreeSlotIn(slots.data(), kSlotCount), 7);
    EXPECT_EQ(slots[7].ST, kStFree);
    // 50 occupied.
    slots[7].IF = kIfUsb;
    slots[7].ST = kStRegistered;
    slots[49].ST = kStReserved;
    EXPECT_EQ(FindFreeSlotIn(slots.data(), kSlotCount), -1);
}

TEST(SlotRules, SameAddressByHostNameAddressOrComPort) {
    auto slots = Slots();
    slots[2].IF = kIfLan;
    slots[2].ST = kStRegistered;
    slots[2].request.address = 0x7F000001;
    slots[2].request.port = 8023;
    slots[5].IF = kIfLanSearch;
    slots[5].ST = kStRegistered;
    slots[5].request.hostName = L"logger.local";
    slots[5].request.port = 9000;
    slots[8].IF = kIfCom;
    slots[8].ST = kStRegisteredFile;
    slots[8].request.comNumber = 17;
    slots[9].IF = kIfLan;
    slots[9].ST = kStReserved;  // being identified: not counted
    slots[9].request.address = 0x7F000002;
    slots[9].request.port = 8023;
    struct Case {
        int32_t address;
        int32_t port;
        const wchar_t* host;
        int32_t com;
        int slot;
    };
    const Case cases[] = {
        {0x7F000001, 8023, L"", -1, 2},
        {0x7F000001, 8024, L"", -1, -1},
        {0, 9000, L"logger.local", -1, 5},
        {0, 9001, L"logger.local", -1, -1},
        {0, 0, L"", 17, 8},
        {0, 0, L"", 18, -1},
        {0x7F000002, 8023, L"", -1, -1},
    };
    for (const Case& c : cases) {
        stConnectRequest request;
        request.address = c.address;
        request.port = c.port;
        request.hostName = c.host;
        request.comNumber = c.com;
        EXPECT_EQ(FindSlotByAddressIn(slots.data(), kSlotCount, request), c.slot)
            << c.address << " " << c.com;
    }
}

TEST(SlotRules, IdentityFilesReviewsAndItemClasses) {
    auto slots = Slots();
    slots[3].identity = L"Tessaview-UsbNo1-";
    slots[4].IF = kIfFile;
    slots[4].ST = kStRegisteredFile;
    slots[4].path = L"C:\\data\\a.QZV";
    slots[6].IF = kIfDemo;
    slots[6].ST = kStReview;
    EXPECT_EQ(FindSlotByIdentityIn(slots.data(), kSlotCount, L"Tessaview-UsbNo1-"), 3);
    EXPECT_EQ(FindSlotByIdentityIn(slots.data(), kSlotCount, L""), -1);
    EXPECT_EQ(FindFileSlotIn(slots.data(), kSlotCount, L"C:\\data\\a.QZV"), 4);
    EXPECT_EQ(FindFileSlotIn(slots.data(), kSlotCount, L"C:\\data\\b.QZV"), -1);
    EXPECT_EQ(GetFreeReviewCountIn(slots.data(), kSlotCount), 19);
    const int classes[][2] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {9, 5}, {18, 2}, {10, 0}};
    for (const auto& c : classes) EXPECT_EQ(TmpFileItemClass(c[0]), c[1]) << c[0];
    EXPECT_TRUE(IsSameTmpFileItemKind(7, 18));
    EXPECT_TRUE(IsSameTmpFileItemKind(18, 7));
    EXPECT_FALSE(IsSameTmpFileItemKind(7, 8));
}

TEST(SupportedCommands, ListsByModelWithTheirCountsAndEndMark) {
    struct Case {
        int model;
        size_t count;
        std::vector<int> in;
        std::vector<int> out;
    };
    const Case cases[] = {
        {kModelArvex, 141, {1, 99, 172, 354}, {12, 148, 252}},
        {kModelDulvo, 152, {148, 252, 262}, {99}},
        {kModelHovra, 143, {97, 128, 226, 254}, {62}},
        {kModelBortz, 201, {44, 111, 183, 210, 310}, {268}},
        {kModelCimra, 201, {183}, {268}},
        {kModelFenzu, 201, {183}, {268}},
        {kModelErmak, 193, {268}, {111, 114, 170, 171, 183, 186, 210}},
        {kModelIstel, 206, {50, 187, 209, 314}, {172, 173}},
        {kModelJorvan, 206, {202}, {173}},
        {kModelLumsar, 187, {101, 301, 268}, {67, 74, 183}},
        // The other models' list names some ids twice in the text; it holds each once.
        {kModelKelmar, 261, {22, 115, 315}, {44, 111}},
        {kModelNop, 261, {1}, {14}},
        {kModelMax, 261, {354}, {355}},
    };
    for (const Case& c : cases) {
        const std::vector<int>& ids = SupportedCommandIds(c.model);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), kCommandIdEnd) << c.model;
        EXPECT_EQ(ids.size() - 1, c.count) << c.model;
        for (int id : c.in)
            EXPECT_NE(std::find(ids.begin(), ids.end() - 1, id), ids.end() - 1) << c.model << ":" << id;
        for (int id : c.out)
            EXPECT_EQ(std::find(ids.begin(), ids.end() - 1, id), ids.end() - 1) << c.model << ":" << id;
    }
}

TEST(Identification, AnswersOfTheShortQueries) {
    EXPECT_EQ(ParseMainVersionAnswer(L":INFO:VER:MAIN \"1.70\"", false), 170);
    EXPECT_EQ(ParseMainVersionAnswer(L":INFO:VER:MAIN 1,70", true), 170);
    EXPECT_EQ(ParseMainVersionAnswer(L":INFO:VER:MAIN 1,70", false), 1);
    EXPECT_EQ(ParseMainVersionAnswer(L"1.52", false), 152);
    EXPECT_EQ(ParseMainVersionAnswer(L":INFO:VER:MAIN none", false), 0);
    EXPECT_EQ(MainVersionNumber(L"1.31"), 131);
    EXPECT_EQ(ParseFirstValue(L":INFO:CH 20,8"), 20);
    EXPECT_EQ(ParseFirstValue(L":INFO:AMP 3"), 3);
    EXPECT_EQ(ParseFirstValue(L":INFO:AMP x"), 0);
    std::wstring text;
    EXPECT_TRUE(ParseHeaderText(L":IF:NAME \"Line 3\"", L":IF:NAME", text));
    EXPECT_EQ(text, L"Line 3");
    EXPECT_FALSE(ParseHeaderText(L":IF:ID 1", L":IF:NAME", text));
    EXPECT_EQ(ParseAddressValues(L":IF:IP 192,168,0,10"), 0xC0A8000Au);
    EXPECT_EQ(ParseAddressValues(L":IF:IP 192,168,0"), 0u);
    EXPECT_TRUE(IsStandAloneAnswer(L":OPT:MODE STAND_ALONE"));
    EXPECT_FALSE(IsStandAloneAnswer(L":OPT:MODE PC"));
    EXPECT_TRUE(IsWlanInterfaceAnswer(L":IF:CONIF WLAN"));
    EXPECT_FALSE(IsWlanInterfaceAnswer(L":IF:CONIF LAN"));
}

TEST(UnitStructure, LettersAndLogicPulseKinds) {
    int d = 0;
    EXPECT_EQ(ParseUnitTypeLetters(L":INFO:TYP \"M,L,D\"", d), (std::vector<int32_t>{2, 4, 8}));
    EXPECT_EQ(d, 1);
    EXPECT_EQ(ParseUnitTypeLetters(L":INFO:TYP D,D,D,D,D,D,D,D,D", d).size(), 9u);
    EXPECT_EQ(d, 9);
    EXPECT_EQ(ParseUnitTypeLetters(L":INFO:TYP V,?,P", d), (std::vector<int32_t>{1, 0, 9}));
    EXPECT_TRUE(ParseUnitTypeLetters(L":INFO:TYP ", d).empty());
    EXPECT_EQ(ParseLogicPulseKinds(L":INFO:LOGIPUL OFF,LOGI,PUL"), (std::vector<int32_t>{1, 2, 3}));
}

TEST(UnitStructure, ModularLineSimpleAndFixed) {
    stDeviceInfo bortz;
    bortz.Reset(kModelBortz);
    BuildModularUnits(bortz, 25, 20, 10, nullptr);
    EXPECT_EQ(bortz.unitCount, 10);
    EXPECT_EQ(bortz.channelCount, 55);
    const int32_t types[] = {2, 2, 2, 26, 26, 26, 4, 27, 27, 27};
    const int32_t families[] = {0, 0, 0, 1, 1, 2, 0, 1, 1, 2};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(bortz.unitType[i], types[i]) << i;
        EXPECT_EQ(bortz.infoList[i], families[i]) << i;
        EXPECT_EQ(bortz.lpKind[i], kLpOff) << i;
    }
    EXPECT_EQ(bortz.logicChannelCount, 0);

    stDeviceInfo ermak;
    ermak.Reset(kModelErmak);
    const int remote[5] = {0, 15, 0, 0, 0};
    BuildModularUnits(ermak, 10, 0, 0, remote);
    EXPECT_EQ(ermak.channelCount, 25);
    ASSERT_EQ(ermak.unitCount, 4);
    EXPECT_EQ(ermak.unitType[1], kUnitM);
    EXPECT_EQ(ermak.infoList[1], 8);  // remote unit 2
    EXPECT_EQ(ermak.infoList[2], 8);
    EXPECT_EQ(ermak.infoTable[0][2], 10);  // its second unit starts at channel 10
    EXPECT_EQ(ermak.unitType[3], kUnitLp);

    stDeviceInfo fenzu;
    fenzu.Reset(kModelFenzu);
    BuildSimpleUnits(fenzu, 21);
    EXPECT_EQ(fenzu.unitCount, 4);
    EXPECT_EQ(fenzu.unitType[3], kUnitLp);
    EXPECT_EQ(fenzu.channelCount, 21);

    stDeviceInfo istel;
    istel.Reset(kModelIstel);
    BuildIstelUnits(istel);
    EXPECT_EQ(istel.unitCount, 2);
    EXPECT_EQ(istel.logicChannelCount, 4);
    EXPECT_EQ(istel.pulseChannelCount, 4);

    EXPECT_EQ(FirmwareGenerationOf(kModelErmak, L"A02-1.10", true), 2);
    EXPECT_EQ(FirmwareGenerationOf(kModelErmak, L"1.50", true), 1);
    EXPECT_EQ(FirmwareGenerationOf(kModelErmak, L"1.60", true), 3);
    EXPECT_EQ(FirmwareGenerationOf(kModelErmak, L"0.95", true), 3);
    EXPECT_EQ(FirmwareGenerationOf(kModelLumsar, L"1.50", true), 3);
    EXPECT_EQ(FirmwareGenerationOf(kModelErmak, L"", false), 0);
}

TEST(WorkerSteps, ActionsPausesAndAdvance) {
    struct Case {
        int step;
        WorkerAction action;
        int usb;
        int pause;
        int next;
    };
    const Case cases[] = {
        {-3, WorkerAction::Nothing, -1, 10, 1},
        {0, WorkerAction::Nothing, -1, 10, 1},
        {1, WorkerAction::ProbeUsb, 0, 50, 2},
        {11, WorkerAction::ProbeUsb, 10, 50, 12},
        {12, WorkerAction::Nothing, -1, 50, 13},
        {13, WorkerAction::SearchLan, -1, 50, 14},
        {14, WorkerAction::Idle, -1, 100, 14},
        {15, WorkerAction::LanRequest, -1, 50, 15},
        {16, WorkerAction::ComRequest, -1, 50, 16},
        {17, WorkerAction::RemoteRequest, -1, 50, 17},
        {18, WorkerAction::Idle, -1, 100, 18},
    };
    for (const Case& c : cases) {
        const WorkerStep s = WorkerStepOf(c.step, 50);
        EXPECT_EQ(s.action, c.action) << c.step;
        EXPECT_EQ(s.usbIdNumber, c.usb) << c.step;
        EXPECT_EQ(s.pauseMs, c.pause) << c.step;
        EXPECT_EQ(NextWorkerStep(c.step), c.next) << c.step;
    }
}

TEST(FreerunRules, PollIntervalsGrowWithoutDataAndShrinkWithIt) {
    int interval = 1;
    for (int pass = 0; pass < 600; ++pass) interval = NextPollInterval(interval, 0);
    EXPECT_EQ(interval, 500);
    EXPECT_EQ(NextPollInterval(1, 0), 2);
    EXPECT_EQ(NextPollInterval(300, 101), 1);
    EXPECT_EQ(NextPollInterval(300, 50), 299);
    EXPECT_EQ(NextPollInterval(1, 10), 1);
    EXPECT_EQ(NextPollIntervalFast(1, 0), 11);
    EXPECT_EQ(NextPollIntervalFast(1000, 0), 1000);
    EXPECT_EQ(NextPollIntervalFast(500, 3001), 10);
    EXPECT_EQ(NextPollIntervalFast(500, 2000), 490);
    EXPECT_EQ(NextPollIntervalFast(10, 2000), 10);
    EXPECT_TRUE(UsesFastPollRule(kModelKelmar, 5, 2));
    EXPECT_FALSE(UsesFastPollRule(kModelKelmar, 4, 2));
    EXPECT_FALSE(UsesFastPollRule(kModelBortz, 9, 2));
}

TEST(FreerunRules, StreamCheckVariantsAndBlocks) {
    struct Case {
        SlaveClass cls;
        int model;
        int version;
        const wchar_t* text;
        bool checked;
    };
    const Case cases[] = {
        {SlaveClass::Base, kModelKelmar, 169, L"1.69", false},
        {SlaveClass::KelmarPlus, kModelKelmar, 171, L"1.71", true},
        {SlaveClass::Base, kModelKelmar, 95, L"0.95", true},
        {SlaveClass::Arvex, kModelArvex, 50, L"0.50", false},
        {SlaveClass::Bortz, kModelBortz, 128, L"1.28", true},
        {SlaveClass::Bortz, kModelBortz, 127, L"1.27", false},
        {SlaveClass::Cimra, kModelCimra, 99, L"0.99", true},
        {SlaveClass::Ermak, kModelErmak, 131, L"1.31", true},
        {SlaveClass::Ermak, kModelErmak, 130, L"1.30", false},
        {SlaveClass::Ermak, kModelErmak, 130, L"A02-1.30", true},
        {SlaveClass::Lumsar, kModelLumsar, 150, L"1.50", true},
        {SlaveClass::Fenzu, kModelFenzu, 150, L"1.50", true},
        {SlaveClass::Hovra, kModelHovra, 50, L"0.50", false},
        {SlaveClass::Istel, kModelIstel, 50, L"0.50", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStreamCheckedFor(c.cls, c.model, c.version, c.text), c.checked) << c.text;
    EXPECT_EQ(SlaveClassOf(kModelKelmar, 169), SlaveClass::Base);
    EXPECT_EQ(SlaveClassOf(kModelKelmar, 170), SlaveClass::KelmarPlus);
    EXPECT_EQ(SlaveClassOf(kModelJorvan, 0), SlaveClass::Istel);
    EXPECT_EQ(SlaveClassOf(13, 0), SlaveClass::Base);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Bortz, true, true, 0, false), FreerunVariant::Data);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Bortz, true, false, 0, false), FreerunVariant::Ack);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Ermak, true, false, 1, false), FreerunVariant::Ack);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Ermak, true, false, 3, false), FreerunVariant::Data);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Cimra, false, false, 0, false), FreerunVariant::CountedData);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Istel, false, false, 0, true), FreerunVariant::MinMax);
    EXPECT_EQ(FreerunVariantOf(SlaveClass::Istel, false, false, 0, false), FreerunVariant::IstelAck);
    EXPECT_TRUE(HasDataSequenceFor(SlaveClass::Bortz, L"A03-1.00"));
    EXPECT_FALSE(HasDataSequenceFor(SlaveClass::Base, L"A03-1.00"));
    EXPECT_TRUE(IsIstelMinMaxMode(1, 11, 2));
    EXPECT_FALSE(IsIstelMinMaxMode(2, 11, 2));
    EXPECT_FALSE(IsIstelMinMaxMode(1, 12, 2));
    EXPECT_EQ(RecordsInBlock(1001, 100), 10);
    EXPECT_EQ(RecordsInBlock(1001, 0), 0);
    const int intervals[][2] = {{0, 0},
                                {1, 1},
                                {12, 1},
                                {13, 2},
                                {19, 125},
                                {20, 200},
                                {28, 30000},
                                {29, 60000},
                                {35, 60000},
                                {36, 1000},
                                {37, 0}};
    for (const auto& c : intervals) EXPECT_EQ(MinMaxIntervalOfIndex(c[0]), c[1]) << c[0];
}

TEST(FreerunRules, DummyCountsThatReachTheStore) {
    EXPECT_EQ(DummyRecordsToStore(5, 1000), 5);
    EXPECT_EQ(DummyRecordsToStore(0, 1000), 0);
    EXPECT_EQ(DummyRecordsToStore(-15, 1000), 0);   // the counter went back
    EXPECT_EQ(DummyRecordsToStore(1001, 1000), 0);  // no logger lost that many
    EXPECT_EQ(DummyRecordsToStore(INT32_MAX, kDummyRecordLimit), 0);
}

TEST(StatusRules, RecordingAnswersBitsAndNames) {
    const std::pair<const wchar_t*, int> answers[] = {
        {L"1", 2}, {L"2", 3}, {L"3", 3}, {L"4", 4}, {L"8", 4}, {L"0", 0}, {L"9", 0}, {L"", 0}, {L"\"5\"", 4}};
    for (const auto& a : answers) EXPECT_EQ(RunModeOfRecordingAnswer(a.first), a.second) << a.first;
    EXPECT_TRUE(IsRemoteLockRequestBits(1 << 7, false));
    EXPECT_FALSE(IsRemoteLockRequestBits(1 << 7, true));
    EXPECT_TRUE(IsRemoteLockRequestBits(1 << 8, true));
    EXPECT_TRUE(IsRemoteStartBits(1 << 8, false));
    EXPECT_TRUE(IsRemoteStartBits(1 << 9, true));
    EXPECT_TRUE(IsRemoteLockRequestBits(-1, false));  // a failed query reads as every bit set
    EXPECT_EQ(StatusKindOfFlags(0), 2);
    EXPECT_EQ(StatusKindOfFlags(1 | 8), 4);
    EXPECT_EQ(StatusKindOfFlags(1 | 4), 3);
    EXPECT_EQ(StatusKindOfFlags(1), 0);
    EXPECT_EQ(RunModeName(2), L"FREERUN");
    EXPECT_EQ(RunModeName(10), L"MAX");
    EXPECT_EQ(RamSaveModeName(1), L"ON");
}

}  // namespace

namespace {

TEST(SearchTargetRules, AddressPortAndLoggerPortOrNothing) {
    struct Case {
        const wchar_t* text;
        bool ok;
        uint32_t address;
        int port;
        int loggerPort;
    };
    const Case cases[] = {
        {L"127.0.0.1:5000", true, 0x7F000001, 5000, kLoggerPort},
        {L"127.0.0.1:5000:6001", true, 0x7F000001, 5000, 6001},
        {L"10.1.2.255:65535:1", true, 0x0A0102FF, 65535, 1},
        {L"", false, 0, 0, 0},
        {L"127.0.0.1", false, 0, 0, 0},
        {L"127.0.0:5000", false, 0, 0, 0},
        {L"127.0.0.256:5000", false, 0, 0, 0},
        {L"127.0.0.1:0", false, 0, 0, 0},
        {L"127.0.0.1:65536", false, 0, 0, 0},
        {L"127.0.0.1:5000:", false, 0, 0, 0},
        {L"127.0.0.1:5000:6001x", false, 0, 0, 0},
        {L"127.0.0.1:99999999999999999999", false, 0, 0, 0},
        {L" 127.0.0.1:5000", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SearchTarget target;
        EXPECT_EQ(ParseSearchTarget(c.text, target), c.ok) << std::wstring(c.text).size();
        if (c.ok) {
            EXPECT_EQ(target.address, c.address);
            EXPECT_EQ(target.port, c.port);
            EXPECT_EQ(target.loggerPort, c.loggerPort);
        } else {
            EXPECT_EQ(target.address, 0xFFFFFFFFu);  // unchanged
            EXPECT_EQ(target.port, kLoggerPort);
        }
    }
}

}  // namespace
