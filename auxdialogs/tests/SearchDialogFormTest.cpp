// The search dialog over memory controls: the kinds a logger offers, the cascade of a row, the
// logic and mark rows, the hints, and the search worker: its result reaches the dialog, a cancel
// ends it, and a dialog that goes stops its worker first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "auxdialogs/SearchDialogForm.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

struct SearchRig {
    stSearchBlock block;
    CMemoryDialogControls controls;
    std::vector<std::wstring> messages;
    SearchRig() { AddTableControls(controls, CDlgSearchMenu::kControls); }
    SearchContext Context(int model = 4, bool external = false) {
        SearchContext c;
        c.block = &block;
        // {name, kind, data kind, slot, item size}
        c.channels = {{L"CH1", 1, 1, 0, 8}, {L"P1", 2, 2, 0, 8}, {L"L1", 3, 3, 0, 4}, {L"CH2-1", 1, 6, 1, 8}};
        c.modelId = model;
        c.externalSampling = external;
        c.dateText = [](int channel) { return L"2026/12/18 08:00:00." + std::to_wstring(channel); };
        return c;
    }
    DialogServices Services(int mark = 1) {
        DialogServices s;
        s.text = [](int id) { return L"T" + std::to_wstring(id) + L"."; };
        s.message = [this](const std::wstring& t, MessageButtons) {
            messages.push_back(t);
            return true;
        };
        s.decimalMark = mark;
        return s;
    }
    void Choose(CDlgSearchMenu& d, int id, int data) {
        d.SelectData(id, data);
        d.OnCommand(id, false);
    }
};

TEST(SearchDialog, KindsPerLoggerAndTheCascade) {
    {
        SearchRig rig;
        CDlgSearchMenu d(rig.controls, rig.Services(), rig.Context(1, true));
        d.OnInitDialog();
        EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::Kind(0)), 5);  // no Date, Time, Mark
    }
    SearchRig rig;
    CDlgSearchMenu d(rig.controls, rig.Services(), rig.Context());
    d.OnInitDialog();
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::Kind(0)), 8);
    EXPECT_FALSE(rig.controls.IsShown(CDlgSearchMenu::Condition(0)));  // Off
    EXPECT_EQ(rig.controls.GetText(CDlgSearchMenu::kHint), L"T527.");

    rig.Choose(d, CDlgSearchMenu::Kind(1), CDlgSearchMenu::Level);
    stSearchCondition& r = rig.block.conditions[1];
    EXPECT_EQ(r.channel, 0);
    EXPECT_EQ(rig.controls.GetText(CDlgSearchMenu::Value(1)), L"+000.000");
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::Condition(1)), 4);
    rig.Choose(d, CDlgSearchMenu::Condition(1), 2);
    EXPECT_EQ(r.detector, 2);

    // A logic target: the bit list instead of the value, three conditions; the choice resets them.
    rig.Choose(d, CDlgSearchMenu::Target(1), 2);
    EXPECT_EQ(r.detector, 0);
    EXPECT_TRUE(rig.controls.IsShown(CDlgSearchMenu::SubTarget(1)));
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::SubTarget(1)), 4);
    EXPECT_FALSE(rig.controls.IsShown(CDlgSearchMenu::Value(1)));
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::Condition(1)), 3);
    EXPECT_EQ(r.text, L"L");
    rig.Choose(d, CDlgSearchMenu::Target(1), 1);
    EXPECT_EQ(r.text, L"0");  // a pulse channel

    // Channel alarms: the unit's first channel, the alarm items of the channel's data kind.
    rig.Choose(d, CDlgSearchMenu::Kind(2), CDlgSearchMenu::ChAlarm);
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::Target(2)), 2);
    rig.Choose(d, CDlgSearchMenu::Target(2), 3);
    EXPECT_EQ(rig.controls.GetComboCount(CDlgSearchMenu::SubTarget(2)), 9);  // 1..4, WL1..WL5
    EXPECT_EQ(CDlgSearchMenu::AlarmItems(4).size(), 10u);
    EXPECT_TRUE(CDlgSearchMenu::AlarmItems(12).empty());

    rig.Choose(d, CDlgSearchMenu::Kind(3), CDlgSearchMenu::Date);
    EXPECT_EQ(rig.block.conditions[3].text, L"2026/12/18 08:00:00.0");
    EXPECT_FALSE(rig.controls.IsShown(CDlgSearchMenu::Target(3)));

    // Hints: 529 + kind + 8 x column.
    d.OnCommand(CDlgSearchMenu::Value(1), true);
    EXPECT_EQ(rig.controls.GetText(CDlgSearchMenu::kHint), L"T554.");
}

TEST(SearchDialog, MarkRowsAndTheDecimalComma) {
    SearchRig rig;
    rig.block.conditions[0].mode = CDlgSearchMenu::Mark;
    rig.block.conditions[0].mark = 5;
    rig.block.conditions[1].mode = CDlgSearchMenu::Mark;
    rig.block.conditions[1].mark = 2;  // not a code of the list
    SearchContext ctx = rig.Context();
    ctx.cursorB = true;
    CDlgSearchMenu d(rig.controls, rig.Services(2), ctx);
    d.OnInitDialog();
    EXPECT_EQ(rig.controls.GetComboSelection(CDlgSearchMenu::Target(0)), 3);  // the third user mark
    EXPECT_EQ(rig.controls.GetComboSelection(CDlgSearchMenu::Target(1)), 0);  // "Alarm"
    EXPECT_EQ(rig.controls.GetText(CDlgSearchMenu::kHint), L"T528,");
    rig.Choose(d, CDlgSearchMenu::Kind(2), CDlgSearchMenu::Time);
    EXPECT_EQ(rig.block.conditions[2].text, L"0000:00:00,000 000");
}

TEST(SearchDialog, WorkerFindsCancelsAndStopsWithTheDialog) {
    SearchRig rig;
    auto d = std::make_unique<CDlgSearchMenu>(rig.controls, rig.Services(), rig.Context());
    d->OnInitDialog();
    rig.controls.SetText(CDlgSearchMenu::Value(0), L"typed");
    std::atomic<int64_t> result{-2};
    ASSERT_TRUE(d->StartSearch(
        1,
        [](const std::atomic<int>&, int direction) { return direction == 1 ? 42 : -1; },
        [&](int64_t p) { result = p; }));
    EXPECT_EQ(rig.block.conditions[0].text, L"typed");
    ASSERT_TRUE(WaitFor([&] { return result.load() != -2; }));
    EXPECT_EQ(result.load(), 42);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgSearchMenu::kNext));
    d->OnSearchEnded(result);
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgSearchMenu::kNext));
    EXPECT_TRUE(rig.messages.empty());

    // Cancel: the engine sees the flag and reports nothing found.
    std::atomic<bool> running{false};
    result = -2;
    ASSERT_TRUE(d->StartSearch(
        0,
        [&](const std::atomic<int>& cancel, int) -> int64_t {
            running = true;
            while (cancel.load() == 0) std::this_thread::yield();
            return -1;
        },
        [&](int64_t p) { result = p; }));
    ASSERT_TRUE(WaitFor([&] { return running.load(); }));
    EXPECT_TRUE(rig.controls.IsShown(CDlgSearchMenu::kCancel));
    d->OnCommand(CDlgSearchMenu::kCancel, false);
    ASSERT_TRUE(WaitFor([&] { return result.load() == -1; }));
    d->OnSearchEnded(result);
    EXPECT_EQ(rig.messages, std::vector<std::wstring>{L"T1137."});

    // A dialog that goes while its search runs stops the worker before its members go.
    running = false;
    ASSERT_TRUE(d->StartSearch(1,
                               [&](const std::atomic<int>& cancel, int) -> int64_t {
                                   running = true;
                                   while (cancel.load() == 0) std::this_thread::yield();
                                   return -1;
                               },
                               {}));
    ASSERT_TRUE(WaitFor([&] { return running.load(); }));
    d.reset();
    SUCCEED();
}

}  // namespace
}  // namespace kx::test
