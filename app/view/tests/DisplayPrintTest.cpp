// Printing through the system's print job, natively: the screen on one page scaled to fit and the
// same pixels where the page shows them, the screen over pages of the page's height, a recorded
// waveform over pages of its range with its trace and the cursor lines, the confirmation's No that
// prints nothing, a live tab that is not printed as a waveform, and more pages than allowed.
#include <gtest/gtest.h>

#include "app/view/ViewPrintRules.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "platform/Text.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

AppSettingsRecord& Settings(CTessaviewView& view) {
    return *view.Hub()->GetIniFile();
}

// A point of the view inside a patch of one colour, so that a scaled copy shows the same colour.
bool FindPlainPoint(const ISurface& surface, int& x, int& y) {
    for (int j = surface.GetHeight() / 4; j < surface.GetHeight() * 3 / 4; j += 7)
        for (int i = surface.GetWidth() / 4; i < surface.GetWidth() * 3 / 4; i += 7) {
            const int64_t c = surface.GetPixel(i, j);
            bool plain = true;
            for (int dj = -4; dj <= 4 && plain; ++dj)
                for (int di = -4; di <= 4 && plain; ++di) plain = surface.GetPixel(i + di, j + dj) == c;
            if (plain) {
                x = i;
                y = j;
                return true;
            }
        }
    return false;
}

TEST(DisplayPrint, TheScreenOnOnePageIsScaledToFitWithTheScreensPixels) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    ASSERT_TRUE(r.ReadEnds());
    Settings(view).PrintAdjust = 1;
    Settings(view).PrintArea = 1;
    Settings(view).PrintBack = 0;
    r.rig.system.printPage = {1240, 1754};
    r.rig.platform->answers = {kAnswerYes};
    EXPECT_EQ(view.PrintScreen(0), 1);
    ASSERT_EQ(r.rig.system.printedPages.size(), 1u);
    EXPECT_EQ(r.rig.system.printEnds, 1);
    EXPECT_FALSE(view.IsScreenHeld());
    EXPECT_FALSE(view.IsPrintColourOn());
    // The whole view on the page's width, proportions kept, white below.
    const ISurface& screen = *view.GetViewSurface();
    const ISurface& page = *r.rig.system.printedPages[0];
    const int w = screen.GetWidth();
    const int h = screen.GetHeight();
    const PrintLayout layout = ComputePrintLayout(1, w, h, 1240, 1754);
    ASSERT_EQ(layout.pages, 1);
    int x = 0, y = 0;
    ASSERT_TRUE(FindPlainPoint(screen, x, y));
    EXPECT_EQ(page.GetPixel(x * layout.width / w, y * layout.height / h), screen.GetPixel(x, y));
    EXPECT_EQ(page.GetPixel(0, 0), screen.GetPixel(0, 0));
    EXPECT_EQ(page.GetPixel(620, layout.height + 10), 0xFFFFFF);
    // The confirmation named one page.
    const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), FormatW(view.Hub()->GetText(1150).c_str(), 1));
    r.Finish();
}

TEST(DisplayPrint, TheScreenOverPagesOfThePagesHeightAndANoPrintsNothing) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    ASSERT_TRUE(r.ReadEnds());
    Settings(view).PrintAdjust = 2;
    Settings(view).PrintArea = 1;
    r.rig.system.printPage = {500, 800};
    const ISurface& screen = *view.GetViewSurface();
    const PrintLayout layout = ComputePrintLayout(2, screen.GetWidth(), screen.GetHeight(), 500, 800);
    ASSERT_GT(layout.pages, 1);
    r.rig.platform->answers = {kAnswerYes};
    EXPECT_EQ(view.PrintScreen(0), 1);
    ASSERT_EQ(r.rig.system.printedPages.size(), static_cast<size_t>(layout.pages));
    // The second page goes on from the first page's right edge.
    int x = 0, y = 0;
    ASSERT_TRUE(FindPlainPoint(screen, x, y));
    const int px = x * layout.width / screen.GetWidth();
    const int py = y * layout.height / screen.GetHeight();
    EXPECT_EQ(r.rig.system.printedPages[static_cast<size_t>(px / 500)]->GetPixel(px % 500, py),
              screen.GetPixel(x, y));
    // No: the document is begun and ended, no page.
    r.rig.system.printedPages.clear();
    r.rig.platform->answers = {kAnswerNo};
    EXPECT_EQ(view.PrintScreen(0), 0);
    EXPECT_TRUE(r.rig.system.printedPages.empty());
    EXPECT_EQ(r.rig.system.printEnds, 2);
    // Without a printer (the dialog cancelled) nothing happens.
    r.rig.system.printerAvailable = false;
    EXPECT_EQ(view.PrintScreen(0), 0);
    EXPECT_EQ(r.rig.system.printEnds, 2);
    // More pages than allowed are refused with their count.
    EXPECT_FALSE(view.ConfirmPrintPages(kPrintPageLimit + 1));
    EXPECT_EQ(r.rig.platform->Boxes().back(),
              FormatW(view.Hub()->GetText(1153).c_str(),
                      static_cast<int>(kPrintPageLimit + 1),
                      static_cast<int>(kPrintPageLimit)));
    r.Finish();
}

TEST(DisplayPrint, ARecordedWaveformIsPrintedOverPagesWithItsTraceAndTheCursors) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    // A division at which a page of about 240 pixels holds some hundred samples: a few pages.
    int row = 14;
    for (; row < 30; ++row) {
        view.ApplyTimeDivToTmpFiles(r.window, 0, row, 0, -1, -1);
        if (view.TimeToSampleIndex(0, 240, r.window, -1, -1) >= 400) break;
    }
    ASSERT_LT(row, 30);
    ASSERT_TRUE(r.ReadEnds());
    Settings(view).PrintArea = 0;  // the waveform whatever the kind
    Settings(view).PrintBack = 1;
    Settings(view).PrintXAxis = 0;  // between the cursors
    r.tab->SetCursorA(100, 0);
    r.tab->SetCursorB(2500, 0);
    const int64_t before = r.tab->GetScreenPosition(0);
    r.rig.system.printPage = {1240, 1754};
    r.rig.platform->answers = {kAnswerYes};
    EXPECT_EQ(view.PrintScreen(0), 1);
    const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
    ASSERT_FALSE(boxes.empty());
    const size_t pages = r.rig.system.printedPages.size();
    ASSERT_GE(pages, 2u);
    // The pages printed are the pages confirmed.
    EXPECT_EQ(boxes.back(), FormatW(view.Hub()->GetText(1150).c_str(), static_cast<int>(pages)));
    // Page one: cursor A along its left edge, a trace on white, nothing past the range on the last.
    const ISurface& first = *r.rig.system.printedPages[0];
    EXPECT_EQ(first.GetPixel(1, 877), 0x0000FF);
    int marked = 0;
    int white = 0;
    int right = 0;  // the trace goes on to the page's right edge
    for (int y = 40; y < 1700; y += 3)
        for (int x = 60; x < 1230; x += 3) {
            const bool plain = first.GetPixel(x, y) == 0xFFFFFF;
            (plain ? white : marked) += 1;
            if (!plain && x >= 1000) ++right;
        }
    EXPECT_GT(white, marked);
    EXPECT_GT(marked, 200);
    EXPECT_GT(right, 20);
    const ISurface& last = *r.rig.system.printedPages[pages - 1];
    bool blue = false;
    for (int x = 0; x < 1240 && !blue; ++x) blue = last.GetPixel(x, 877) == 0xFF0000;
    EXPECT_TRUE(blue);  // cursor B on the last page
    EXPECT_EQ(last.GetPixel(1230, 877), 0xFFFFFF);
    EXPECT_EQ(r.rig.system.printEnds, 1);
    // The print window is gone and the screen reads again where it was.
    EXPECT_EQ(ViewTestAccess::PrintWindow(view), nullptr);
    ASSERT_TRUE(r.ReadEnds());
    EXPECT_EQ(r.tab->GetScreenPosition(0), before);
    r.Finish();
}

TEST(DisplayPrint, ALiveTabIsNotPrintedAsAWaveform) {
    LiveRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    r.Frame(20);
    Settings(view).PrintArea = 0;
    EXPECT_EQ(view.PrintScreen(0), 0);
    EXPECT_FALSE(r.rig.trace.Has("BeginPrint"));
    const std::vector<std::wstring> boxes = r.rig.platform->Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), view.Hub()->GetText(1152));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
