// Printing: the printed size and page count of each kind, the source of a window printed on one
// page, the pages of a waveform print that overlap by 8 pixels and stop at the confirmed count, and
// the screen copy's PNG file read back and probed by pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/view/ViewPrintRules.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "platform/Text.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx::test {
namespace {

TEST(ViewPrintRules, PrintedSizeAndPages) {
    struct Case {
        int kind, sw, sh, pw, ph;
        PrintLayout expected;
    };
    const Case cases[] = {
        {1, 800, 600, 4800, 6600, {4800, 3600, 1}},  // scaled to fit, proportions kept
        {2, 800, 600, 4800, 6600, {8800, 6600, 2}},  // page high: two pages side by side
        {3, 600, 800, 4800, 6600, {4800, 6400, 1}},
        {3, 400, 1200, 4800, 6600, {4800, 14400, 3}},
        {4, 800, 600, 4800, 6600, {4800, 6600, 1}},
        {5, 1454, 2000, 4800, 6600, {4800, 6600, 1}},
        {1, 0, 600, 4800, 6600, {0, 0, 0}},  // no source: nothing to print, no division by zero
        {2, 800, 600, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PrintLayout got = ComputePrintLayout(c.kind, c.sw, c.sh, c.pw, c.ph);
        EXPECT_EQ(got.width, c.expected.width) << c.kind;
        EXPECT_EQ(got.height, c.expected.height) << c.kind;
        EXPECT_EQ(got.pages, c.expected.pages) << c.kind;
    }
    EXPECT_EQ(WindowPrintSourceSize(4800, 6600), (PrintSize{1454, 2000}));
    EXPECT_EQ(WindowPrintSourceSize(1200, 900), (PrintSize{1200, 900}));
    // 480 high; 6600 / 480 pages high gives 349 wide, 320 in divisions, and 8 for the frame.
    EXPECT_EQ(WavePrintWindowSize(505, 4800, 6600), (PrintSize{328, 480}));
    EXPECT_EQ(WavePrintWindowSize(30, 4800, 6600), (PrintSize{}));
}

TEST(ViewPrintRules, WaveformPagesOverlapAndStopAtTheLimit) {
    const std::vector<int64_t> starts = WavePrintPageStarts(1000, 3000, 808, kPrintPageLimit);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1], 1000 + 808 - 8);
    EXPECT_EQ(WavePrintPageStarts(3000, 1000, 808, kPrintPageLimit), starts);  // data order
    EXPECT_EQ(WavePrintPageStarts(0, 1'000'000'000, 808, kPrintPageLimit).size(), 100u);
    EXPECT_TRUE(WavePrintPageStarts(0, 100, 8, kPrintPageLimit).empty());  // a window that never advances
}

// Reads back a PNG of stored deflate blocks as EncodePng writes it; empty on any fault.
std::vector<uint32_t> DecodeStoredPng(const std::string& png, int& width, int& height) {
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    std::string z;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n = be32(at);
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            width = static_cast<int>(be32(at + 8));
            height = static_cast<int>(be32(at + 12));
        }
        if (type == "IDAT") z += png.substr(at + 8, n);
        at += 12 + n;
    }
    std::string raw;
    for (size_t at = 2; at + 5 <= z.size();) {
        const bool last = (z[at] & 1) != 0;
        const size_t n = uint8_t(z[at + 1]) | (size_t(uint8_t(z[at + 2])) << 8);
        raw += z.substr(at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    const size_t stride = static_cast<size_t>(width) * 3 + 1;
    if (width <= 0 || raw.size() != stride * static_cast<size_t>(height)) return {};
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * stride + 1 + static_cast<size_t>(x) * 3;
            out.push_back(uint32_t(uint8_t(raw[p])) | (uint32_t(uint8_t(raw[p + 1])) << 8) |
                          (uint32_t(uint8_t(raw[p + 2])) << 16));
        }
    return out;
}

TEST(ViewPrint, TheScreenCopyIsAPngOfTheComposedScreen) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.PauseWaveDrawThread();
    rig.system.Pump();
    view.RebuildScreen(0, -1, -1, -1);
    const std::array<int, 2> codes{2, 3};
    for (int i = 0; i < 2; ++i) {
        CWindowEx* frame = view.WindowTable()->CreateWindowEx(L"Window_Bench");
        frame->SetShowState(1);
        view.Record(i).mainWindow = frame;
        view.SetWindowPlacement(i, codes[i]);
    }
    view.Hub()->GetIniFile()->WindowSeparator_H = 0.5;
    view.LayoutWindow(0, -1);
    ViewTestAccess::DisplayMode(view) = 3;
    view.OnDraw();
    const int gapX = view.Record(0).mainWindow->GetLocate().x + view.Record(0).mainWindow->GetWidth();
    const std::wstring path = (rig.folder.Path() / L"Screen.png").wstring();
    ASSERT_TRUE(view.SaveScreenCopy(path, 1));
    EXPECT_FALSE(view.IsScreenHeld());  // the hold ends with the copy
    EXPECT_FALSE(view.IsPrintColourOn());
    std::string png;
    ASSERT_TRUE(ReadWholeFile(path, png));
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = DecodeStoredPng(png, width, height);
    ASSERT_EQ(width, view.GetViewSurface()->GetWidth());
    ASSERT_EQ(height, view.GetViewSurface()->GetHeight());
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
    EXPECT_EQ(at(gapX + 4, 300), 0x828282u);  // the divider between the two halves
    EXPECT_EQ(static_cast<int64_t>(at(10, 300)), view.GetViewSurface()->GetPixel(10, 300));
    EXPECT_FALSE(view.SaveScreenCopy(L"", 1));
    for (int w = 0; w < 4; ++w) view.Record(w).mainWindow = nullptr;
}

// The print dialog's OK reaches the view's print operation on a held screen; Cancel prints nothing.
TEST(ViewPrint, ThePrintDialogsOkRunsThePrintOrTheScreenCopy) {
    IniSettings ini;
    ini.debugMode = 1;  // the print's "not built" line goes to the debug window
    CViewRig rig(ini);
    rig.Start();
    CTessaviewView& view = rig.View();
    view.PauseWaveDrawThread();
    rig.system.Pump();
    view.RebuildScreen(0, -1, -1, -1);
    view.OnDraw();
    const std::wstring path = (rig.folder.Path() / L"Copy.png").wstring();
    rig.dialogs.savePath = path;
    rig.dialogs.dialogAnswers[L"Screen copy"] = 1;
    ASSERT_EQ(view.OpenPrintDialog(1), 1);
    std::string png;
    EXPECT_TRUE(ReadWholeFile(path, png));
    EXPECT_EQ(png.compare(0, 4, "\x89PNG"), 0);
    EXPECT_TRUE(rig.trace.Has("AskSavePath png"));
    EXPECT_FALSE(view.IsScreenHeld());
    // Cancel: no file is asked for.
    rig.dialogs.dialogAnswers[L"Screen copy"] = 0;
    rig.trace.Clear();
    view.OpenPrintDialog(1);
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Screen copy 1"));
    EXPECT_FALSE(rig.trace.Has("AskSavePath png"));
    // Print mode: OK goes to the print operation, which without a tab to print starts no job (the
    // printing itself: DisplayPrintTest.cpp).
    rig.dialogs.dialogAnswers[L"Print"] = 1;
    view.OpenPrintDialog(0);
    EXPECT_TRUE(rig.trace.Has("RunNamedDialog Print 0"));
    EXPECT_EQ(rig.trace.Find("BeginPrint " + WideToUtf8(view.Hub()->GetText(441))), -1);
    EXPECT_FALSE(view.IsScreenHeld());
    rig.Destroy();
}

}  // namespace
}  // namespace kx::test
