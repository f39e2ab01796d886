// The members of a group unit through real controllers: what a window acquires from a simulated
// logger, what it plays and what it reports lost reaches every member's second set in order.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/util/ProgramFolders.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace {

using namespace kx;
using namespace kx::test;
using namespace std::chrono_literals;

constexpr uint32_t kMemberLogger = 0x7F000012;
constexpr int32_t kDummy = -1;  // stands for a dummy record in the expected sequences

// Record numbers of display level 0 in order (kDummy for a dummy record); the first column is the
// record number, the second the flag word.
std::vector<int32_t> DisplayedNumbers(ITmpFileCtrl* controller) {
    auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(controller);
    std::vector<int32_t> numbers;
    if (!ctrl) return numbers;
    auto hold = ctrl->LockDisplay();
    const CTmpFileEx* level0 = ctrl->GetDisplayLevel(0);
    if (!level0) return numbers;
    const int columns = level0->GetColumns();
    for (int slot = 0; slot < level0->GetWriteIndex(); ++slot) {
        const int32_t value = level0->BufferA()[static_cast<size_t>(slot * columns)];
        numbers.push_back(value == kNoValue ? kDummy : value);
    }
    return numbers;
}

std::vector<int32_t> Sequence(std::initializer_list<std::pair<int32_t, int32_t>> runs) {
    std::vector<int32_t> out;
    for (auto [first, last] : runs)
        for (int32_t n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST(GroupMembers, EveryMemberTakesTheWindowsRecordsInOrderWithTheGaps) {
    RigInstall files;
    HostInstall host;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_groups");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ConnectionEnvironment environment;
        environment.createTmpFileCtrl = [](CDataEx* hub) -> std::unique_ptr<ITmpFileCtrl> {
            return std::make_unique<CTmpFileCtrlEx>(hub);
        };
        SetConnectionEnvironment(environment);

        TableRig rig;
        CMemoryLogger& logger = rig.bus.AddTcp(kMemberLogger);
        CSlaveTable* window = OpenLanSlot(rig, 0, kMemberLogger, kModelKelmar);
        ASSERT_NE(window, nullptr);
        CSettingParam* settings = window->GetSettingParam();
        const int bytes = settings->GetRecord()->recordBytes;
        ASSERT_GE(bytes, 8);
        ASSERT_FALSE(settings->GetRecord()->units.empty());
        // The window's records read as: record number, flag word, marks.
        settings->GetRecord()->dataOrder = MakeFreeRunSettings(bytes, 100000)->GetRecord()->dataOrder;
        settings->CountDataOrderItems();

        ASSERT_EQ(window->CreateTmpFileCtrls(), 1);
        ASSERT_EQ(window->ApplyExcelSetting(), 1);
        // Two members from two tabs of the view, each a main and a time-line controller.
        rig.owner.tabMemberIds[{1, 0}] = -1;
        rig.owner.tabMemberIds[{1, 1}] = -1;
        const int keys[2] = {rig.table.AddGroupMember(0, 1, 0, 0, 0, 0),
                             rig.table.AddGroupMember(0, 1, 1, 0, 0, 0)};
        ASSERT_GE(keys[0], 0);
        ASSERT_GT(keys[1], keys[0]);
        EXPECT_EQ(rig.table.AddGroupMember(0, 1, 0, 0, 0, 0), keys[0]);  // an existing member is set up again
        EXPECT_EQ(rig.table.AddGroupMember(0, 1, 7, 0, 0, 0), -1);       // no such tab
        std::vector<ITmpFileCtrl*> members;
        for (int key : keys) {
            members.push_back(window->GetTmpFileCtrlExGroup(key));
            members.push_back(window->GetTmpFileCtrlExGroupTimeLine(key));
        }
        for (ITmpFileCtrl* member : members) {
            auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(member);
            ASSERT_NE(ctrl, nullptr);
            EXPECT_TRUE(member->HasSecondSet());
            EXPECT_FALSE(member->HasFiles());
        }
        EXPECT_EQ(dynamic_cast<CTmpFileCtrlEx*>(members[0])->GetSource(), window->GetTmpFileCtrl(0));
        EXPECT_EQ(dynamic_cast<CTmpFileCtrlEx*>(members[1])->GetSource(), window->GetTmpFileCtrl(1));

        // A played step while the window's file holds nothing gives each member a dummy record.
        window->ReplayStep();

        rig.table.StartFreeRun(0);
        ASSERT_TRUE(WaitStreaming(logger));
        constexpr int kRecords = 3000;
        for (int first = 0; first < kRecords; first += 25)
            logger.Logger()->QueueRecords(FreeRunRecords(first, 25, bytes), 25);
        ASSERT_TRUE(WaitFor(
            [&] {
                for (ITmpFileCtrl* member : members)
                    if (DisplayedNumbers(member).size() < kRecords + 1) return false;
                return true;
            },
            60s));
        EXPECT_TRUE(window->StopFreerunThread());

        // A played step repeats the record the window stored last; a reported loss gives dummies.
        window->ReplayStep();
        window->FeedGroupMembers(2, nullptr, 0);
        std::vector<int32_t> expected{kDummy};
        const std::vector<int32_t> records = Sequence({{0, kRecords - 1}, {kRecords - 1, kRecords - 1}});
        expected.insert(expected.end(), records.begin(), records.end());
        expected.insert(expected.end(), {kDummy, kDummy});
        for (ITmpFileCtrl* member : members) EXPECT_EQ(DisplayedNumbers(member), expected);

        // A removed member gets nothing more; the other goes on.
        EXPECT_EQ(window->RemoveGroupMember(keys[0]), 1);
        const std::string more = FreeRunRecords(5000, 3, bytes);
        window->FeedGroupMembers(3, reinterpret_cast<const uint8_t*>(more.data()), 0);
        expected.insert(expected.end(), {5000, 5001, 5002});
        EXPECT_EQ(DisplayedNumbers(window->GetTmpFileCtrlExGroup(keys[1])), expected);
        EXPECT_EQ(window->GetTmpFileCtrlExGroup(keys[0]), nullptr);

        // The window's controllers go: no member keeps them as its source.
        EXPECT_EQ(window->DeleteTmpFileCtrls(), 1);
        EXPECT_EQ(dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrlExGroup(keys[1]))->GetSource(),
                  nullptr);
        SetConnectionEnvironment({});
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A member's own conversion: without a unit list nothing is taken; with the list handed over a
// measured column of a unit outside it carries no value.
TEST(GroupMembers, ConversionFollowsTheUnitList) {
    HostInstall host;
    std::unique_ptr<CSettingParam> settings = MakeFreeRunSettings(12, 100000);
    CTmpFileCtrlEx member;
    const std::string raw = FreeRunRecords(7, 2, 12);
    const auto* data = reinterpret_cast<const uint8_t*>(raw.data());
    EXPECT_EQ(member.AppendMemberRecords(2, data, 12, false), 0);  // no second set yet
    ASSERT_TRUE(member.Setup(settings.get(), 10, 0));
    member.AttachSource(nullptr);
    std::vector<uint8_t> last;
    EXPECT_FALSE(member.LastWrittenRecord(last));

    settings->GetRecord()->units.clear();
    EXPECT_EQ(member.AppendMemberRecords(2, data, 12, false), 0);
    settings->GetRecord()->units.resize(1);
    EXPECT_EQ(member.AppendMemberRecords(2, data, 12, false), 1);
    EXPECT_EQ(DisplayedNumbers(&member), (std::vector<int32_t>{7, 8}));
    ASSERT_TRUE(member.LastWrittenRecord(last));
    ASSERT_EQ(last.size(), static_cast<size_t>(member.GetColumns()) * sizeof(int32_t));
    int32_t number = 0;
    std::memcpy(&number, last.data(), sizeof number);
    EXPECT_EQ(number, 8);

    // The record number's column moves to a unit the member does not have.
    settings->GetRecord()->dataOrder[0].unit = 3;
    ASSERT_TRUE(member.Setup(settings.get(), 10, 0));
    EXPECT_EQ(member.AppendMemberRecords(2, data, 12, false), 1);
    EXPECT_EQ(member.AppendMemberRecords(2, data, 12, true), 1);
    EXPECT_EQ(DisplayedNumbers(&member), (std::vector<int32_t>{7, 8, kDummy, kDummy}));

    // A played record of another form is refused; a member's dummies go to its second set.
    EXPECT_EQ(member.AppendReplayRecord(std::vector<uint8_t>(3, 0)), 0);
    EXPECT_EQ(member.AppendDummyRecords(1), 1);
    EXPECT_EQ(DisplayedNumbers(&member).size(), 5u);
}

}  // namespace
