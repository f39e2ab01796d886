// The drawers on real GDI surfaces, probed at the places that matter: a trace's extreme points and
// its gap at a no-value point, a min/max bar, the X-Y grid lines and axes, a stretch line's handle,
// and a scale strip's handles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "uikit/TextReader.h"
#include "uikit/tests/win/GdiFixture.h"
#include "vocabulary/Codes.h"
#include "waveform/ScaleEx.h"
#include "waveform/StretchLineEx.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/tests/WaveRig.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr uint32_t kColour = 0x0000FF;

// Windows of their own layout on the GDI graphics: a Y-T window and an X-Y frame with its grid.
struct GdiWaveRig {
    GdiWaveRig() : fx(800, 600, 32) {
        folder = MakeTempFolder("waveform_gdi");
        const std::filesystem::path layout = folder / "Layout.txt";
        std::FILE* f = std::fopen(layout.string().c_str(), "wb");
        const std::string text =
            "[ApplicationID] Tessaview\n[Section] Window_Wave\n[Bit] 32\n[Size] 440, 240\n[ScrollModeX] "
            "Ring\n"
            "[RingScroll] Yes\n[End]\n[Section] Window_Xy\n[Bit] 32\n[Size] 440, 240\n[GRID] On\n[End]\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        // The override must be set before the two LoadLayout calls below, since they find their
        // sections by name in the layout file just written. That file is closed first, so its text
        // is on disk when it is read.
        SetLayoutFilePathOverride(layout.wstring());
        yt = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        yt->LoadLayout(nullptr, L"Window_Wave");
        // Twice the 440 pixels of the window's width.
        yt->SetContentSize(880, 240);
        yt->SetShowStateQuiet(1);
        yt->GetContentSurface()->FillRect(0, 0, 0, 0, 0);
        xy = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        xy->LoadLayout(nullptr, L"Window_Xy");
        xy->SetShowStateQuiet(1);
        // Later layout lookups go to the fixture's resource file again, so both windows have to be
        // loaded above this line.
        SetLayoutFilePathOverride(fx.ResFile(L"ResourceFile.txt"));
        view.table = &logger.rig.table;
        view.yt[0] = yt.get();
        view.xy[0] = xy.get();
        view.tabs[0] = &tab;
        tab.SetHost(&view);
        tab.SetMasterTable(&logger.rig.table);
        // A logger without a window leaves ready false and skips SetupDisplay; tests assert ready
        // before they draw. 1 ms per record at 10 ms per division makes each record 4 pixels wide.
        ready = logger.window && logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(10000));
        tab.RebuildChannels(0, 1);
        // Every channel is switched off first, so that channel 0 alone can put a trace on the
        // surface.
        for (int i = 0; i < tab.GetChannelCount(); ++i) tab.GetChannel(i)->displayOn = 0;
        tab.SetChannelColour(kColour, 0);
        c0 = tab.GetChannel(0);
        c0->displayOn = 1;
        // With a span of +-1000 over rows 0 to 80 a value v lands on row 80 * (1000 - v) / 2000:
        // 1000 on 0, 500 on 20, 0 on 40 and -1000 on 80.
        c0->stretchTop = 0;
        c0->stretchBottom = 80;
        c0->SetValueA(1000);
        c0->SetValueB(-1000);
    }
    ~GdiWaveRig() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Packs each value as a record of four 16-bit columns, high byte first, with the value in
    // column 0 and zeros in the others; -1000 becomes FC 18. Six trailing bytes follow, which
    // makes 14 bytes a record, and this has to agree with the recordBytes passed as the stride.
    void Append(std::initializer_list<int32_t> values) {
        std::string bytes;
        for (int32_t v : values) {
            for (int32_t a : {v, 0, 0, 0}) {
                bytes += static_cast<char>((a >> 8) & 0xFF);
                bytes += static_cast<char>(a & 0xFF);
            }
            // The explicit length is needed: without it the string would end at the first zero
            // byte.
            bytes += std::string("\0\0\0\0\0\1", 6);
        }
        logger.Display()->AppendRecords(static_cast<int>(values.size()),
                                        reinterpret_cast<const uint8_t*>(bytes.data()),
                                        logger.recordBytes,
                                        {});
    }
    // True if any of the nine pixels around (x, y) is within 8 of the colour, so a line that is
    // rounded one pixel off still counts. A probe on row 0 also reads row -1.
    static bool Near(ISurface* s, int x, int y, uint32_t colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ColourDistance(s->GetPixel(x + dx, y + dy), colour) <= 8) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the windows go before the fixture whose hub they
    // were built on.
    GdiFixture fx;
    std::filesystem::path folder;
    LoggerRig logger;
    CWaveViewRig view;
    CTabEx tab;
    CTabChannel* c0 = nullptr;
    std::unique_ptr<CWindowEx> yt;
    std::unique_ptr<CWindowEx> xy;
    bool ready = false;
};

TEST(GdiWave, TraceExtremesAndAGap) {
    GdiWaveRig r;
    ASSERT_TRUE(r.ready);
    CWaveDrawEx drawer(&r.view);
    // Points at x = 3, 7, 11, ... (records of 4 pixels).
    r.Append({1000, 1000, -1000, -1000, 500, kRawNoValue16, 500, 500});
    // Eight records of 4 pixels each.
    EXPECT_EQ(drawer.DrawWindow(r.yt.get(), 0, 0), 32);
    ISurface* s = r.yt->GetContentSurface();
    EXPECT_TRUE(GdiWaveRig::Near(s, 5, 0, kColour));    // the top of the band
    EXPECT_TRUE(GdiWaveRig::Near(s, 13, 80, kColour));  // its bottom
    // Halfway down the edge from 1000 at x = 7 to -1000 at x = 11.
    EXPECT_TRUE(GdiWaveRig::Near(s, 9, 40, kColour));
    // The sixth record, at x = 23, has no value, so neither the segment from x = 19 nor the one to
    // x = 27 may be drawn, although both neighbours lie on row 20.
    for (int x = 21; x <= 25; ++x) EXPECT_GT(ColourDistance(s->GetPixel(x, 20), kColour), 8) << x;
    EXPECT_TRUE(GdiWaveRig::Near(s, 29, 20, kColour));
    // Row 120 is below the band, which ends at 80.
    EXPECT_GT(ColourDistance(s->GetPixel(5, 120), kColour), 8);
}

TEST(GdiWave, XyGridStretchLineAndScaleHandles) {
    GdiWaveRig r;
    ASSERT_TRUE(r.ready);
    CSettingParam* live = r.logger.Settings();
    live->GetRecord()->xyOrigin = 1;
    live->GetRecord()->xyPair[0] = {0, 1, 2, 0, stRgb{0, 255, 0}};
    r.view.runMode[0] = kWaveXy;
    CXYWaveDrawEx2 xy(&r.view);
    xy.Init(0);
    xy.DrawGrid(0);
    ISurface* grid = r.xy->GetContentSurface();
    ASSERT_NE(grid, nullptr);
    const int ox = grid->GetWidth() / 2, oy = grid->GetHeight() / 2;
    // Seven rows below the centre the probe is clear of the horizontal axis, so the colour found
    // belongs to a vertical line.
    EXPECT_LE(ColourDistance(grid->GetPixel(ox, oy + 7), 0x8E8E8E), 8);       // the axis through the origin
    EXPECT_LE(ColourDistance(grid->GetPixel(ox + 40, oy + 7), 0x414141), 8);  // a grid line 40 pixels off
    EXPECT_LE(ColourDistance(grid->GetPixel(ox + 13, oy + 7), 0x000000), 8);  // between them, dark
    // A stretch line of the current pair: its handle below the client area in the line's colour.
    r.tab.AddXyChannelsOfUnit(0, 1);
    r.tab.SetWaveKind(kWaveXy);
    for (int i = 0; i < r.tab.GetChannelCount(); ++i) r.tab.GetChannel(i)->displayOn = 1;
    // Channel 0 gets a colour other than the pair's green, so the handle probe below tells the two
    // apart.
    r.tab.SetChannelColour(kColour, 0);
    r.tab.stretchLines[1][0] = 200;
    r.tab.stretchLines[1][1] = 40;
    CStretchLineExCtrl control(&r.view, &xy, nullptr);
    ISurface* layer = r.xy->GetLayer(xy.GetLayerSlot(kXyStretchLineLayer));
    control.Init(&r.fx.Hub(), layer, 0);
    control.SetRegion({-1000, -1000, 0, 0, 0});
    control.Draw();
    // Positions on the layer count from the window's corner, so the client origin is added to the
    // line's 200.
    const PointI origin = r.xy->GetClientOrigin();
    const int bottom = origin.y + r.xy->GetClientSize().cy;
    EXPECT_LE(ColourDistance(layer->GetPixel(origin.x + 200, bottom + 8), 0x00FF00), 8);
    // The line: white under the green dots.
    for (int y = origin.y + 100; y < origin.y + 104; ++y) {
        const int64_t pixel = layer->GetPixel(origin.x + 200, y);
        // Either colour passes, so the check does not depend on where the dots begin.
        EXPECT_TRUE(ColourDistance(pixel, 0xFFFFFF) <= 8 || ColourDistance(pixel, 0x00FF00) <= 8) << y;
    }
    // The scale strip of a Y-T tab: its handles in the channel's colour on a 24-bit surface.
    r.view.runMode[0] = kWaveYt;
    CTabEx yt(&r.logger.rig.table, &r.view);
    yt.RebuildChannels(0, 1);
    yt.SetChannelColour(kColour, 0);
    CTabChannel* c = yt.GetChannel(0);
    c->displayOn = 1;
    c->stretchTop = 40;
    c->stretchBottom = 120;
    c->SetValueA(1000);
    c->SetValueB(-1000);
    // The strip is given the view and not a tab, so the tab to be shown has to be in the view's
    // slot.
    r.view.tabs[0] = &yt;
    CScaleEx scales(&r.view, &r.fx.Hub());
    scales.Init(0);
    ASSERT_EQ(scales.Draw(0, 1, &r.fx.Main()), 1);
    ISurface* active = scales.GetSurface(0, 0);
    ASSERT_NE(active, nullptr);
    // The handles sit at the band's edges, rows 40 and 120.
    EXPECT_LE(ColourDistance(active->GetPixel(7, 40), kColour), 8);
    EXPECT_LE(ColourDistance(active->GetPixel(7, 120), kColour), 8);
    // Away from the handles the strip is left in the key colour.
    EXPECT_LE(ColourDistance(active->GetPixel(300, 200), kScaleKeyColour), 8);
}

}  // namespace
