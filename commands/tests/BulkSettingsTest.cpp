// The bulk read of all settings and the bulk write of a saved condition against the simulated logger:
// the order of commands, the progress, the remote-read indication and the early ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

class CFakeBar : public IProgressBar {
public:
    std::vector<int> positions;
    // Both limits start at -1, so a bar whose range was never set cannot be mistaken for one set
    // to 0..100.
    int low = -1, high = -1;
    void SetRange(int l, int h) override {
        low = l;
        high = h;
    }
    void SetPos(int pos) override { positions.push_back(pos); }
};

// Stands in for the view. It checks the message number on arrival, so a wrong one fails whichever
// test is running, and keeps the two parameters: first the value the tests expect to be 3, then
// the percent.
class CFakeReceiver : public IProgressReceiver {
public:
    std::vector<std::pair<intptr_t, intptr_t>> posts;
    void PostProgress(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        EXPECT_EQ(message, 0x8020u);
        posts.emplace_back(wParam, lParam);
    }
};

// Position of the first line that starts with the prefix; -1 when none.
struct BulkRig : CommandRig {
    CFakeReceiver receiver;
    std::vector<int> runModes;
    // The run mode sink captures this and the receiver is handed over by address, so a rig has to
    // stay where it was built while its command is in use.
    BulkRig() {
        command->SetProgressReceiver(&receiver);
        command->SetRunModeSink([this](int mode) { runModes.push_back(mode); });
        // A fixed time makes the clock command predictable to the character. Hour 9, minute 5 and
        // second 7 are single digits on purpose of the check: they must go out padded, as
        // 09:05:07.
        command->SetLocalTimeSource([] {
            stSystemTime t;
            t.year = 2026;
            t.month = 12;
            t.day = 17;
            t.hour = 9;
            t.minute = 5;
            t.second = 7;
            return t;
        });
    }
};

}  // namespace

TEST(BulkRead, BaseFormReadsGroupByGroupAndSetsTheClock) {
    BulkRig rig;
    // The second argument 0 means the caller has not paused the free run, so the read pauses and
    // restarts it itself; the test with a bar passes 1.
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    const auto sent = rig.Sent();
    // An ASSERT, because the fixed indices below, and size() - 2 further down, need that many
    // lines to exist.
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[0], ":INFO:LOGI?");
    EXPECT_EQ(sent[1], ":INFO:PUL?");
    EXPECT_EQ(sent[2], ":INFO:VER:MAIN?");
    EXPECT_EQ(sent[3], ":OPT:IFC SERI");
    EXPECT_EQ(sent[4], ":DISP:MODE YT");
    // Group order: units, channels, logic/pulse, X-Y, data, trigger, marks, options, versions, clock.
    const int order[] = {IndexOf(sent, ":LOGIPUL:"),
                         IndexOf(sent, ":SYNC:MAS?"),
                         IndexOf(sent, ":AMP:CH1?"),
                         IndexOf(sent, ":SCAL:CH1:FUNC?"),
                         IndexOf(sent, ":FORM:XY1:XAXIS?"),
                         IndexOf(sent, ":DATA:REC?"),
                         IndexOf(sent, ":TRIG:COND1:COMB?"),
                         IndexOf(sent, ":MARK:START?"),
                         IndexOf(sent, ":OPT:POW?;"),
                         IndexOf(sent, ":INFO:VER:SYS?"),
                         IndexOf(sent, ":OPT:DATE")};
    // A missing command has index -1, which would pass the order check if it were the first entry,
    // so presence is checked separately. The streamed i tells which entry failed.
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_GE(order[i], 0) << i;
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    EXPECT_EQ(Count(sent, ":OPT:DATE \"2026-12-17 09:05:07\""), 1);
    const int date = IndexOf(sent, ":OPT:DATE");
    // The clock is followed by a second main version query, the one whose failure turns the whole
    // read into a failure. If no date was sent, -1 + 1 wraps to index 0 and the comparison fails
    // on the first line instead of reading out of range.
    EXPECT_EQ(sent[static_cast<size_t>(date) + 1], ":INFO:VER:MAIN?");
    EXPECT_EQ(sent[static_cast<size_t>(date) + 2], ":DATA:ASAV OFF");
    EXPECT_EQ(sent[sent.size() - 2], ":STAT:COND?");
    EXPECT_EQ(sent.back(), ":STAT:RGET:STOP");
    EXPECT_EQ(rig.runModes, std::vector<int>{2});
    // Pause and restart of the free run once each.
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    // Without a bar: no remote-read start or percents, but the logger that supports the indication
    // is told it ended; the view gets rising percents ending at 100.
    EXPECT_EQ(CountPrefix(sent, ":STAT:RGET"), 1);
    EXPECT_EQ(Count(sent, ":STAT:RGET:STOP"), 1);
    ASSERT_FALSE(rig.receiver.posts.empty());
    for (size_t i = 1; i < rig.receiver.posts.size(); ++i) {
        // Equal neighbours are accepted: several steps may fall on the same whole percent.
        EXPECT_LE(rig.receiver.posts[i - 1].second, rig.receiver.posts[i].second);
        EXPECT_EQ(rig.receiver.posts[i].first, 3);
    }
    EXPECT_EQ(rig.receiver.posts.back().second, 100);
}

TEST(BulkRead, WithABarTheLoggerIsToldAndTheViewIsNot) {
    BulkRig rig;
    CFakeBar bar;
    ASSERT_EQ(rig.command->GetAllSettings(&bar, 1), 1);
    const auto sent = rig.Sent();
    EXPECT_EQ(IndexOf(sent, ":STAT:RGET:START"), 2);  // after the counts of the total
    EXPECT_EQ(sent.back(), ":STAT:RGET:STOP");
    EXPECT_EQ(Count(sent, ":STAT:RGET:PER 100"), 1);
    // The prefix also matches the PER 100 line counted above, so at least four other percents must
    // have been sent.
    EXPECT_GE(CountPrefix(sent, ":STAT:RGET:PER"), 5);
    // Progress goes to the bar or to the receiver, not both: this rig has a receiver installed and
    // it still gets nothing.
    EXPECT_TRUE(rig.receiver.posts.empty());
    EXPECT_EQ(bar.high, 100);
    EXPECT_EQ(bar.positions.back(), 100);
    // Paused by the caller: whatever paused inside was given back.
    EXPECT_EQ(rig.table.pauses, rig.table.resumes);
}

TEST(BulkRead, NoRemoteReadLinesForModelThreeOrAReplay) {
    {
        BulkRig rig;
        // The id is changed in the record after the rig has built its command, so the object keeps
        // its class and the record's value alone has to silence the indication.
        rig.Record().modelId = 3;
        CFakeBar bar;
        ASSERT_EQ(rig.command->GetAllSettings(&bar, 0), 1);
        EXPECT_EQ(CountPrefix(rig.Sent(), ":STAT:RGET"), 0);
    }
    {
        BulkRig rig;
        // Run mode 8 is the replay of a file. Only the indication lines are ruled out here, not
        // the read itself.
        rig.table.runMode = 8;
        CFakeBar bar;
        ASSERT_EQ(rig.command->GetAllSettings(&bar, 0), 1);
        EXPECT_EQ(CountPrefix(rig.Sent(), ":STAT:RGET"), 0);
    }
}

TEST(BulkRead, EarlyEnds) {
    {
        // A stop request ends the read at the next check; it still counts as done.
        BulkRig rig;
        // Set before the call, so the first check inside the read already sees it. The closing
        // steps still run: the view reaches 100 and the free run is restarted.
        rig.command->m_stopRequest.store(1);
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        EXPECT_EQ(IndexOf(rig.Sent(), ":SYNC:MAS?"), -1);
        EXPECT_EQ(rig.receiver.posts.back().second, 100);
        EXPECT_EQ(rig.table.resumes, 1);
    }
    {
        // The first version query fails: done, nothing more asked.
        BulkRig rig;
        rig.Script().Set(":INFO:VER:MAIN?", Rule::Silence());
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        // In a full read :OPT:IFC follows directly after this query, so its absence shows that the
        // read ended there.
        EXPECT_EQ(IndexOf(rig.Sent(), ":OPT:IFC"), -1);
    }
    {
        // The closing version query fails: a failure, the view gets the negative percent.
        BulkRig rig;
        CFakeBar bar;
        // The first query, at the start of the read, is answered; the second, sent after the clock
        // has been set, gets silence. That separates this case from the one above, where the same
        // query fails at once and the result is 1.
        rig.Script().Set(":INFO:VER:MAIN?", Rule::Nth(2, Rule::Silence()));
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 0);
        ASSERT_FALSE(rig.receiver.posts.empty());
        EXPECT_LT(rig.receiver.posts.back().second, 0);
        // The run mode is reported only when the read completes; a full read reports a single 2.
        EXPECT_TRUE(rig.runModes.empty());
        EXPECT_EQ(rig.table.resumes, 1);
    }
}

// ---- the bulk write

TEST(BulkWrite, ASavedRecordThatDoesNotFitLeavesTheLoggerAndReadsBack) {
    BulkRig rig;
    rig.command->SetSavedSettingsSource([](int) {
        // One entry longer than the list in the recording test below: the extra {2} at the end.
        return MakeSettings(kx::kModelKelmar, {{2}, {2}, {4, 2}, {4, 3}, {2}});
    });
    ASSERT_EQ(rig.command->PutAllSettings(nullptr), 0);
    const auto sent = rig.Sent();
    EXPECT_EQ(Count(sent, "*SAV"), 0);
    // The trailing space matches the writing form only; a query has a question mark in that place,
    // and the closing read may send queries.
    EXPECT_EQ(IndexOf(sent, ":OPT:TUNIT "), -1);
    EXPECT_GE(IndexOf(sent, ":OPT:DATE"), 0);  // the closing read ran
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
}

TEST(BulkWrite, NothingSavedIsSuccessAndARecordingLoggerIsNotWritten) {
    {
        BulkRig rig;
        // No source of saved settings is installed in this rig, so there is no record to write and
        // the result is 1.
        EXPECT_EQ(rig.command->PutAllSettings(nullptr), 1);
        EXPECT_EQ(Count(rig.Sent(), "*SAV"), 0);
    }
    {
        BulkRig rig;
        // The start goes straight to the simulated logger, not through the command, so it is
        // already recording when the write begins.
        rig.Logger().Answer(":MEAS:START");
        rig.command->SetSavedSettingsSource([](int) {
            return MakeSettings(kx::kModelKelmar, {{2}, {2}, {4, 2}, {4, 3}});
        });
        EXPECT_EQ(rig.command->PutAllSettings(nullptr), 0);
        EXPECT_EQ(Count(rig.Sent(), "*SAV"), 0);
    }
}

TEST(BulkWrite, GroupsInOrderThenSaveAndReadBack) {
    // This read also fills the rig's settings, which the source below copies when the write asks
    // for them.
    BulkRig rig;
    // A condition saved from this logger earlier, with a few settings changed since.
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    rig.command->SetSavedSettingsSource([&rig](int slot) {
        EXPECT_EQ(slot, 3);
        CSettingParam* s = CSettingParam::FactoryCopy(&rig.Settings());
        // Unit 2 is sent as FAHR, which the order list and the logger's stored value check below.
        s->GetRecord()->tempUnit = 2;
        for (int k = 0; k < 8; ++k)
            s->GetRecord()->markSetting.messages[k] = L"mark " + std::to_wstring(k + 1);
        return s;
    });
    // The read above has sent :OPT:IFC SERI and :OPT:DATE too. IndexOf finds the first match, so
    // without clearing, the old lines would be measured and the date would appear to come before
    // the save.
    rig.ClearSent();
    CFakeBar bar;
    EXPECT_EQ(rig.command->PutAllSettings(&bar), 1);
    const auto sent = rig.Sent();
    const int order[] = {IndexOf(sent, ":OPT:IFC SERI"),
                         IndexOf(sent, ":OPT:TUNIT FAHR"),
                         IndexOf(sent, ":AMP:CH1:INP"),
                         IndexOf(sent, ":DATA:CAPT"),
                         IndexOf(sent, ":ALARM:COMB"),
                         IndexOf(sent, ":MARK:SET1:MESS"),
                         IndexOf(sent, ":OPT:BURN"),
                         IndexOf(sent, "*SAV")};
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_GE(order[i], 0) << i;
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    // The date belongs to the closing read, so that read must start after the save.
    EXPECT_GT(IndexOf(sent, ":OPT:DATE"), order[std::size(order) - 1]);
    EXPECT_EQ(rig.Logger().Value(":OPT:TUNIT"), "FAHR");
    // Messages count from 0 and the logger's marks from 1: messages[7] holds "mark 8" and ends up
    // in SET8.
    EXPECT_EQ(rig.Logger().Value(":MARK:SET8:MESS"), "\"mark 8\"");
    EXPECT_EQ(bar.high, 100);
    // One pause for the preparing read and one for the write together with its closing read.
    // ClearSent drops the sent lines but not these counters.
    EXPECT_EQ(rig.table.pauses, 2);
    EXPECT_EQ(rig.table.resumes, 2);
}

TEST(BulkWrite, AFailedGroupWriteIsCountedAndTheWriteGoesOn) {
    BulkRig rig;
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    rig.command->SetSavedSettingsSource([&rig](int) {
        CSettingParam* s = CSettingParam::FactoryCopy(&rig.Settings());
        // The marks come after the alarm group, so finding them among the sent lines proves that
        // the write went past the failure.
        for (int k = 0; k < 8; ++k) s->GetRecord()->markSetting.messages[k] = L"m";
        return s;
    });
    rig.ClearSent();
    rig.table.unsupported = {156};  // the alarm combination cannot be written
    // The result 0 reports the failed group although the remaining groups were written and the
    // save was sent once.
    EXPECT_EQ(rig.command->PutAllSettings(nullptr), 0);
    EXPECT_GE(IndexOf(rig.Sent(), ":MARK:SET1:MESS"), 0);
    EXPECT_EQ(Count(rig.Sent(), "*SAV"), 1);
}

TEST(BulkWrite, EmptyMarksOfASavedConditionAreWrittenAndCountNoFailure) {
    BulkRig rig;
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    rig.command->SetSavedSettingsSource([&rig](int) { return CSettingParam::FactoryCopy(&rig.Settings()); });
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutAllSettings(nullptr), 1);
    // Mark 8 is the last one, so the empty texts were written to the end; an empty text goes out
    // as a pair of quotes.
    EXPECT_GE(IndexOf(rig.Sent(), ":MARK:SET8:MESS \"\""), 0);
}
