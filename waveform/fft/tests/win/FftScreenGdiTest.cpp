// The FFT screen on real GDI surfaces under Wine: a curve, the grid, the peak band, a measuring
// cursor and the zoom indicator, probed pixel by pixel on the layers of a skinned window.
#include <gtest/gtest.h>

#include "core/util/TextUtil.h"
#include "uikit/tests/win/GdiFixture.h"
#include "waveform/fft/tests/FftScreenRig.h"

namespace kx::test {
namespace {

using GdiRig = FftScreenRigOf<GdiFixture>;

int RowOf(double v) {
    return FftScreenY(FftValueRow(v, 0.0, 100.0, kRigHeight), kRigHeight, 1.0, 0, kRigTop);
}

TEST(FftScreenGdi, CurveGridBandAndCursorOnTheLayers) {
    GdiRig rig;
    stFftSetting& s = rig.Setting();
    s.func = kFftPower;
    s.axisY = kFftAxisLinear;
    s.trace[0].Rms() = 0;  // range 0 .. 100
    rig.Work()->lines = 201;
    rig.Work()->points = 500;
    FftOutputBlock& out = rig.Work()->output[0];
    out.instant[100] = 100.0;
    for (int i = 0; i <= 60; ++i) {
        out.peakMax[static_cast<std::size_t>(i)] = 50.0;
        out.peakMin[static_cast<std::size_t>(i)] = 10.0;
    }
    const uint32_t red = Rgb(255, 0, 0);
    ASSERT_EQ(rig.drawer.DrawTrace(2, nullptr, 0, rig.Work(), 1, red, 0), 1);
    ASSERT_EQ(rig.drawer.DrawTrace(0, nullptr, 0, rig.Work(), 3, red, 0), 1);

    ISurface* wave = rig.Layer(CFFTWaveDrawEx::kWaveLayer);
    ISurface* grid = rig.Layer(CFFTWaveDrawEx::kGridLayer);
    ISurface* band = rig.Layer(CFFTWaveDrawEx::kPeakHoldLayer);
    ASSERT_NE(wave, nullptr);
    // Line 100 at x 199.5, value 100 at the top; a flat stretch of 0 further left.
    EXPECT_LE(ColourDistance(wave->GetPixel(kRigLeft + 199, RowOf(100.0)), red), 8);
    EXPECT_LE(ColourDistance(wave->GetPixel(kRigLeft + 50, RowOf(0.0)), red), 8);
    EXPECT_GT(ColourDistance(wave->GetPixel(kRigLeft + 50, RowOf(50.0)), red), 100);
    // A vertical grid line at W / 10, grey (64, 64, 64).
    EXPECT_LE(ColourDistance(grid->GetPixel(kRigLeft + 40, kRigTop + 55), Rgb(64, 64, 64)), 8);
    EXPECT_GT(ColourDistance(grid->GetPixel(kRigLeft + 43, kRigTop + 55), Rgb(64, 64, 64)), 100);
    // The band from 50 down to the bottom, in the half tone, up to line 60 only.
    const uint32_t half = BlendColor(100, 50, red, 0);
    EXPECT_LE(ColourDistance(band->GetPixel(kRigLeft + 60, RowOf(25.0)), half), 8);
    EXPECT_GT(ColourDistance(band->GetPixel(kRigLeft + 160, RowOf(25.0)), half), 60);

    // Cursor "a" started at 10 % of the width and snapped to line 20 while the curve was drawn: its
    // stem in red on the cursor layer; "b" in blue.
    rig.view.active = 0;
    rig.tab.cursors->Draw();
    ISurface* cursors = rig.Layer(CFFTWaveDrawEx::kCursorLayer);
    const int a = rig.tab.cursors->GetCursor(kFftCursorSlotA)->GetColumn();
    const int b = rig.tab.cursors->GetCursor(kFftCursorSlotB)->GetColumn();
    EXPECT_EQ(a, 39);
    EXPECT_EQ(rig.tab.cursors->GetCursor(kFftCursorSlotA)->GetRequestedPoint(), 20);
    EXPECT_LE(ColourDistance(cursors->GetPixel(kRigLeft + a, kRigTop + 100), red), 8);
    EXPECT_LE(ColourDistance(cursors->GetPixel(kRigLeft + b, kRigTop + 100), Rgb(48, 48, 255)), 8);

    // Zoomed in: the dotted indicator frame in the top right corner.
    rig.Work()->zoomX = 2.0;
    rig.drawer.DrawTrace(1, nullptr, 0, rig.Work(), 2, red, 0);
    const int frameLeft = kRigLeft + kRigWidth - 10 - kRigWidth / 4;
    int grey = 0;
    for (int x = frameLeft; x < frameLeft + kRigWidth / 4; ++x)
        grey += ColourDistance(wave->GetPixel(x, kRigTop + 10), Rgb(180, 180, 180)) <= 8 ? 1 : 0;
    EXPECT_GT(grey, 10);                 // drawn
    EXPECT_LT(grey, kRigWidth / 4 - 5);  // and dotted
}

}  // namespace
}  // namespace kx::test
