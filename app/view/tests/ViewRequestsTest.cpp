// Requests on the active tab of a replayed recording: the span steps a scale strip's drag ends with
// (WM_APP+0x1C), the read-back of the stored data into a file of its own (WM_APP+0x3F), and the
// print preview, whose pages go to the preview and none to a printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/view/SystemMessages.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

constexpr int kRequestAnswerYes = 6;
constexpr int kRequestAnswerOk = 1;

TEST(ViewRequests, SpanStepsSetTheSpanOrMoveTheDisplayValuesOfTheCurrentChannel) {
    {
        // Without a tab there is no channel: -1.
        CViewRig bare;
        bare.Start();
        EXPECT_EQ(bare.Dispatch(WM_APP_SCALE_ACTION, 5, 1), -1);
    }
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    CTabChannel* channel = r.tab->GetChannel(r.tab->GetCurrentChannel());
    ASSERT_NE(channel, nullptr);
    CSettingParam* settings = view.GetSettingParamOfSlot(channel->deviceSlot);
    ASSERT_NE(settings, nullptr);
    const int flat = channel->channelNumber;
    channel->SetValueA(5000);
    channel->SetValueB(-3000);
    settings->SetSpan(flat, 800, -800);
    struct Step {
        int action;
        int step;
        int32_t a, b;                  // the display values after it
        int32_t spanUpper, spanLower;  // the stored span after it
    };
    const Step steps[] = {
        {5, -10, 4990, -3000, 800, -800},   // offset A
        {6, 25, 4990, -2975, 800, -800},    // offset B
        {13, 10, 5000, -2965, 800, -800},   // both
        {3, 0, 5000, -2965, 5000, -800},    // the upper end from display value A
        {4, 0, 5000, -2965, 5000, -2965},   // the lower end from display value B
        {14, 0, 5000, -2965, 5000, -2965},  // both ends
        {99, 7, 5000, -2965, 5000, -2965},  // another action: nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        EXPECT_EQ(r.rig.Dispatch(WM_APP_SCALE_ACTION, static_cast<uintptr_t>(s.action), s.step), 0);
        EXPECT_EQ(channel->GetValueA(), s.a);
        EXPECT_EQ(channel->GetValueB(), s.b);
        const LimitPair span = settings->GetSpan(flat);
        EXPECT_EQ(span.first, s.spanUpper);
        EXPECT_EQ(span.second, s.spanLower);
    }
    r.Finish();
}

TEST(ViewRequests, AReadBackWritesTheTabsDataToTheNamedFileAndAStopIsAskedFirst) {
    ScreenRig r(2);
    ASSERT_NE(r.tab, nullptr);
    ASSERT_TRUE(r.ReadEnds());
    CTessaviewView& view = r.View();
    const int index = view.GetSelectedTabIndex(r.window);
    const auto place = static_cast<uintptr_t>((r.window << 16) | index);
    // Cancelled name: nothing starts.
    r.rig.dialogs.savePath.clear();
    EXPECT_EQ(r.rig.Dispatch(WM_APP_FILE_RECORDING_START, place, 0), 0);
    EXPECT_NE(r.tab->GetConvertReadState(), 1);
    // A tab that is not there is not followed.
    EXPECT_EQ(r.rig.Dispatch(WM_APP_FILE_RECORDING_START, (3u << 16) | 40u, 0), 0);
    // Named: the loop writes the tab's data into the file and ends by itself.
    const std::filesystem::path out = r.rig.folder.File("ReadBack.QZV");
    r.rig.dialogs.savePath = out.wstring();
    EXPECT_EQ(r.rig.Dispatch(WM_APP_FILE_RECORDING_START, place, 0), 0);
    EXPECT_TRUE(r.rig.trace.Has("AskSavePath QZV"));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frames(1);
            return r.tab->GetConvertReadState() != 1;
        },
        60s));
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(out, error), 1024u);
    // A stop asks first (text 1174); an idle loop has nothing to stop.
    const size_t boxes = r.rig.platform->Boxes().size();
    r.rig.platform->answers = {kRequestAnswerOk};
    EXPECT_EQ(r.rig.Dispatch(WM_APP_FILE_RECORDING_START, place, 3), 0);
    ASSERT_EQ(r.rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(r.rig.platform->Boxes().back(), view.Hub()->GetText(1174));
    r.Finish();
}

TEST(ViewRequests, ThePrintPreviewTakesThePagesAndNoPrinterDoes) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    ASSERT_TRUE(r.ReadEnds());
    CTessaviewView& view = r.View();
    AppSettingsRecord& settings = *view.Hub()->GetIniFile();
    settings.PrintAdjust = 3;  // the page's width, over pages of its height
    settings.PrintArea = 1;
    r.rig.platform->answers = {kRequestAnswerYes};
    r.rig.trace.Clear();
    EXPECT_EQ(r.rig.Dispatch(sys::kWmCommand, sys::kIdFilePrintPreview, 0), 0);
    EXPECT_TRUE(r.rig.trace.Has("BeginPrintPreview"));
    EXPECT_EQ(r.rig.dialogs.previewPages, 1);
    EXPECT_TRUE(r.rig.trace.Has("PreviewEnd 1"));
    EXPECT_TRUE(r.rig.system.printedPages.empty());
    EXPECT_FALSE(view.IsScreenHeld());
    EXPECT_FALSE(ViewTestAccess::PrintPreview(view));
    // The print itself still goes to the printer.
    r.rig.platform->answers = {kRequestAnswerYes};
    EXPECT_EQ(view.PrintScreen(0), 1);
    EXPECT_EQ(r.rig.system.printedPages.size(), 1u);
    r.Finish();
}

}  // namespace
}  // namespace kx::test
