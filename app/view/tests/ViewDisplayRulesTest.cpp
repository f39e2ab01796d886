// The display windows' pure rules as tables: the bands a Y-T tab's channels are arranged in, what a
// wheel step does by window and interaction kind, the kinds of the tab-drop codes, the hit test of
// a drawn item, the held-button steps, the printer ratio, the captions' padding, the thinning
// suffixes, the first label of the time axis and the glide of a knob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/ViewInfoRules.h"
#include "app/view/ViewInputRules.h"
#include "app/view/ViewWaveSortRules.h"

namespace kx::test {
namespace {

std::vector<int> Tops(const std::vector<WaveBand>& bands) {
    std::vector<int> tops;
    for (const WaveBand& b : bands) tops.push_back(b.top);
    return tops;
}

TEST(ViewWaveSortRules, BandsByArrangementMode) {
    const std::vector<WaveBandChannel> three(3);
    // Spread over the visible height: 480 pixels, three channels: bands of 80 every 120.
    const std::vector<WaveBand> screen = ComputeWaveBands(5, 960, 480, three, false);
    EXPECT_EQ(Tops(screen), (std::vector<int>{40, 160, 280}));
    for (const WaveBand& b : screen) EXPECT_EQ(b.bottom - b.top, 80);
    // One band for all: the visible height less the grid, centred on the 40-pixel grid.
    const std::vector<WaveBand> all = ComputeWaveBands(4, 960, 480, three, false);
    for (const WaveBand& b : all) {
        EXPECT_EQ(b.top, 40);
        EXPECT_EQ(b.bottom, 440);
    }
    // Spread over the whole scrollable height (960): bands of 240 every 280.
    const std::vector<WaveBand> full = ComputeWaveBands(6, 960, 480, three, false);
    EXPECT_EQ(Tops(full), (std::vector<int>{40, 320, 600}));
    EXPECT_EQ(full[0].bottom - full[0].top, 240);
    // More channels than fit the visible height start again at the top.
    const std::vector<WaveBand> many = ComputeWaveBands(5, 200, 200, std::vector<WaveBandChannel>(8), false);
    for (const WaveBand& b : many) EXPECT_LE(b.bottom, 200);
    // No shown channel: no band; heights below the grid give the smallest band.
    EXPECT_TRUE(ComputeWaveBands(5, 480, 480, {}, false).empty());
    const std::vector<WaveBand> tiny = ComputeWaveBands(4, 0, 0, three, false);
    for (const WaveBand& b : tiny) EXPECT_EQ(b.bottom - b.top, 40);
}

TEST(ViewWaveSortRules, ThinBandsAndKeptBands) {
    // An alarm channel (class 3) gets a thin band of its own row by row, only where bands are not spread.
    std::vector<WaveBandChannel> mixed(3);
    mixed[1].kindClass = 3;
    mixed[2].kindClass = 3;
    const std::vector<WaveBand> bands = ComputeWaveBands(4, 960, 480, mixed, false);
    EXPECT_EQ(bands[1].top, 80);
    EXPECT_EQ(bands[1].bottom, 120);
    EXPECT_EQ(bands[2].top, 240);
    EXPECT_EQ(ComputeWaveBands(5, 960, 480, mixed, false)[1].top, 160);
    // Kept bands narrower than the computed one stay; taller ones are narrowed around their centre.
    std::vector<WaveBandChannel> kept(2);
    kept[0].storedTop = 80;
    kept[0].storedBottom = 160;
    kept[1].storedTop = 0;
    kept[1].storedBottom = 960;
    const std::vector<WaveBand> stored = ComputeWaveBands(4, 960, 480, kept, true);
    EXPECT_EQ(stored[0].top, 80);
    EXPECT_EQ(stored[0].bottom, 160);
    EXPECT_EQ(stored[1].bottom - stored[1].top, 400);
    EXPECT_EQ(stored[1].top % 40, 0);
    // The step of the arrangement: 4, 5, 6 and round.
    EXPECT_EQ(NextWaveSortMode(4), 5);
    EXPECT_EQ(NextWaveSortMode(6), 4);
    EXPECT_EQ(NextWaveSortMode(0), 4);
}

TEST(ViewInputRules, TheWheelByWindowAndInteractionKind) {
    struct Row {
        int id;
        int kind;
        bool shift;
        bool vertical;
        bool horizontal;
        WheelAction action;
    };
    const Row rows[] = {
        {kIdFftArea, 11, false, false, false, WheelAction::FftWheel},
        {kIdFftArea, 45, false, false, false, WheelAction::FftSpanStep},
        {kIdFftArea, 10, false, false, false, WheelAction::FftSpanBand},
        {kIdFftArea, 1, false, false, false, WheelAction::None},
        {kIdXyArea, 1, false, false, false, WheelAction::SelectChannel},
        {kIdXyArea, 33, false, false, false, WheelAction::ScaleStep3},
        {kIdXyArea, 29, false, false, false, WheelAction::XyRangeY},
        {kIdXyArea, 29, true, false, false, WheelAction::XySpanY},
        {kIdXyArea, 30, true, false, false, WheelAction::None},
        {kIdXyArea, 31, true, false, false, WheelAction::XySpanBoth},
        {kIdWaveArea, 24, false, false, false, WheelAction::ScaleStep3},
        {kIdWaveArea, 57, false, false, false, WheelAction::ScaleStep0},
        {kIdWaveArea, 59, false, false, false, WheelAction::KeyArrow},
        // Kind 1 inside the scroll-bar band moves the knob, outside it selects a channel.
        {kIdWaveArea, 1, false, true, false, WheelAction::KnobVertical},
        {kIdWaveArea, 1, false, false, true, WheelAction::KnobHorizontal},
        {kIdWaveArea, 1, false, false, false, WheelAction::SelectChannel},
        {kIdWaveArea, 42, false, false, true, WheelAction::KnobHorizontal},
        {kIdWaveArea, 42, false, false, false, WheelAction::ZoomTime},
        {kIdWaveArea, 48, false, false, false, WheelAction::ZoomTime},
        {kIdTimeLine, 1, false, false, true, WheelAction::TimeLineKnob},
        {kIdTimeLine, 1, false, false, false, WheelAction::TimeLineZoom},
        {kIdChannelList, 1, false, true, false, WheelAction::ListKnob},
        {kIdChannelList, 1, false, false, false, WheelAction::SelectChannel},
        {kIdCamera, 1, false, false, false, WheelAction::None},
    };
    for (const Row& r : rows) {
        WheelInput in;
        in.windowId = r.id;
        in.kind = r.kind;
        in.shift = r.shift;
        in.inVerticalBar = r.vertical;
        in.inHorizontalBar = r.horizontal;
        EXPECT_EQ(ChooseWheelAction(in), r.action) << "window " << r.id << " kind " << r.kind;
    }
}

TEST(ViewInputRules, DropKindsHitTestsStepsAndPrinterRatio) {
    struct Drop {
        int code;
        bool canAdd;
        bool active;
        int kind;
        int codeAfter;
    };
    const Drop drops[] = {{0, true, false, 20, 0},
                          {1, true, false, 22, 1},
                          {2, false, false, 20, 0},
                          {3, true, false, 21, 3},
                          {4, false, false, 20, 0},
                          {5, false, true, 18, 5},
                          {6, false, false, 17, 6},
                          {10, false, false, 19, 10},
                          {11, false, false, 18, 11},
                          {13, false, false, 17, 13},
                          {99, false, false, 17, 99}};
    for (const Drop& d : drops) {
        int code = d.code;
        EXPECT_EQ(TabDropKind(code, d.canAdd, d.active), d.kind) << d.code;
        EXPECT_EQ(code, d.codeAfter) << d.code;
    }
    // The item (10, 20) .. (40, 60) with a margin of 8; another window under the pointer wins.
    EXPECT_TRUE(IsPointInItem({10, 20}, false, 0, 10, 20, 0, 0, 30, 40));
    EXPECT_FALSE(IsPointInItem({40, 20}, false, 0, 10, 20, 0, 0, 30, 40));
    EXPECT_TRUE(IsPointInItem({47, 67}, false, 8, 10, 20, 0, 0, 30, 40));
    EXPECT_FALSE(IsPointInItem({15, 25}, true, 8, 10, 20, 0, 0, 30, 40));
    for (const auto& [count, steps] :
         std::vector<std::pair<int, int>>{{0, 1}, {29, 1}, {30, 2}, {59, 2}, {65, 5}, {90, 10}})
        EXPECT_EQ(HeldButtonSteps(count), steps) << count;
    // A 1000 x 500 screen on a 4800 x 6600 page: 1 and 4 say yes; 2 and 3 the page ratios.
    EXPECT_EQ(PrintScaleAnswer(1, 1000, 500, 4800, 6600), 1);
    EXPECT_EQ(PrintScaleAnswer(4, 1000, 500, 4800, 6600), 1);
    EXPECT_EQ(PrintScaleAnswer(2, 1000, 500, 4800, 6600), 13200 / 4800);
    EXPECT_EQ(PrintScaleAnswer(3, 1000, 500, 4800, 6600), 2400 / 6600);
    EXPECT_EQ(PrintScaleAnswer(1, 0, 500, 4800, 6600), 0);
    EXPECT_EQ(PrintScaleAnswer(2, 1000, 500, 0, 6600), 0);
}

TEST(ViewInfoRules, CaptionsSuffixesLabelsAndGlide) {
    EXPECT_EQ(PadCaption(0, L"ABC", 24), L" ABC");
    EXPECT_EQ(PadCaption(1, L"ABC", 24), L"  ABC   ");
    EXPECT_EQ(PadCaption(0, L"A", 8), L" A  ");
    EXPECT_EQ(PadCaption(1, L"A", 8), L"   A    ");
    EXPECT_EQ(PadCaption(0, L"ABCDEFGH", 64), L"ABCDEFGH");
    EXPECT_EQ(PadCaption(1, L"ABCDEFG", 56), L" ABCDEFG");
    EXPECT_EQ(ThinningSuffix(0), L"(1/1)    ");
    EXPECT_EQ(ThinningSuffix(3), L"(1/10000)");
    EXPECT_EQ(ThinningSuffix(-1), L"");
    EXPECT_EQ(FirstLabelOffset(0), 160);
    EXPECT_EQ(FirstLabelOffset(100), 60);
    EXPECT_EQ(FirstLabelOffset(160), 160);
    EXPECT_EQ(FirstLabelOffset(-5), 160);
    EXPECT_DOUBLE_EQ(GlideStep(50.0), 5.0);
    EXPECT_DOUBLE_EQ(GlideStep(0.5), 0.1);
    EXPECT_DOUBLE_EQ(GlideStep(-0.5), -0.1);
}

}  // namespace
}  // namespace kx::test
