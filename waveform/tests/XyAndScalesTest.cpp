// The X-Y drawer (pens from the records of the rig's logger, traces only with the pen down or while
// recording, verniers and positions), the scale strips (span and stretch steps, the snap, drags and
// hit tests, placement, the handles on the active surface) and the stretch lines (handles kept 40
// pixels apart, stepping, the pair markers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <vector>

#include "core/values/Value.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "uikit/TextEx.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/ScaleEx.h"
#include "waveform/StretchLineEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/XyRange.h"
#include "waveform/tests/WaveRig.h"

namespace {

using namespace kx;
using namespace kx::test;

constexpr uint32_t kPenColour = 0x00FF00;  // the pair's colour (red, green, blue = 0, 255, 0)

struct XyRig {
    XyRig() {
        frame = MakeWaveWindow(fx, 440, 240, 440);
        view.table = &logger.rig.table;
        view.xy[0] = frame.get();
        view.yt[0] = frame.get();
        view.tabs[0] = &tab;
        view.runMode[0] = kWaveXy;
        tab.SetHost(&view);
        tab.SetMasterTable(&logger.rig.table);
        CSettingParam* live = logger.Settings();
        setUp = live && logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(10000));
        if (!setUp) return;
        stDeviceSetting& r = *live->GetRecord();
        for (int c = 0; c < 2; ++c) {
            r.units[0].channels[static_cast<size_t>(c)].inputType = kInpDc;
            r.units[0].channels[static_cast<size_t>(c)].range = FindTableRowByText(L"5V", RangeTable).code;
        }
        AttachXyRanges(*live);
        r.xyPair[0] = {0, 1, 2, 0, stRgb{0, 255, 0}};
        for (int k = 1; k < 4; ++k) r.xyPair[k] = {-1, -1, 0, 0, stRgb{}};
        r.xyOrigin = 1;
        r.xyPenDown = 0;
        tab.AddXyChannelsOfUnit(0, 1);
        for (int i = 0; i < tab.GetChannelCount(); ++i) tab.GetChannel(i)->displayOn = 1;
        tab.SetCurrentChannel(0, 0);
        for (int i = 0; i < kTabXyRecords; ++i)
            tab.axes[static_cast<size_t>(i)] = {0, i % 2 == 0 ? 400 : 200};
    }
    void Append(int32_t x, int32_t y) {
        std::string bytes;
        for (int32_t v : {x, y, 0, 0}) {
            bytes += static_cast<char>((v >> 8) & 0xFF);
            bytes += static_cast<char>(v & 0xFF);
        }
        bytes += std::string("\0\0\0\0\0\1", 6);
        logger.Display()->AppendRecords(
            1, reinterpret_cast<const uint8_t*>(bytes.data()), logger.recordBytes, {});
    }
    // The pixel a sample lands on, from the engineering values and the window's mapping.
    PointI Expected(int32_t rawX, int32_t rawY) {
        stValue converter(logger.Settings());
        double x = 0, y = 0;
        converter.ToEngineering(0, rawX, x, 1, 0);
        converter.ToEngineering(1, rawY, y, 1, 0);
        stXyMapping m;
        m.clientLeft = frame->GetClientOrigin().x;
        m.clientTop = frame->GetClientOrigin().y;
        m.width = frame->GetClientSize().cx;
        m.height = frame->GetClientSize().cy;
        m.centred = true;
        m.xNegative = AxisExtentValue(m.width / 2, 1000, 0.2);
        m.xPositive = AxisExtentValue(m.width - m.width / 2, 1000, 0.2);
        m.yNegative = AxisExtentValue(m.height / 2, 1000, 0.2);
        m.yPositive = AxisExtentValue(m.height - m.height / 2, 1000, 0.2);
        return MapXyPoint(m, x, y);
    }
    bool LayerHas(CXYWaveDrawEx2& xy, int layer, int x, int y, uint32_t colour) {
        ISurface* s = frame->GetLayer(xy.GetLayerSlot(layer));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (s && s->GetPixel(x + dx, y + dy) == colour) return true;
        return false;
    }

    ToolkitFixture fx;
    LoggerRig logger;
    CWaveViewRig view;
    CTabEx tab;
    std::unique_ptr<CWindowEx> frame;
    bool setUp = false;
};

TEST(XyDrawer, PensFollowTheSamplesAndTraceOnlyWithThePenDown) {
    XyRig r;
    ASSERT_TRUE(r.setUp);
    ASSERT_EQ(r.tab.GetChannelCount(), 2);
    ASSERT_NE(r.logger.window->GetSlaveCommand(), nullptr);
    CXYWaveDrawEx2 xy(&r.view);
    xy.Init(0);
    EXPECT_EQ(r.frame->GetExtraMargins(), (std::array<int32_t, 4>{14, 20, 20, 14}));
    // The first sample after a reset only gives the pen its point.
    r.Append(0, 0);
    xy.DrawWindow(r.frame.get(), 0);
    const PointI origin = r.Expected(0, 0);
    EXPECT_EQ(xy.GetLastPoint(0, 0), origin);
    EXPECT_EQ(xy.GetLastPoint(0, 1), (PointI{-1, -1}));                           // two channels: one pen
    EXPECT_TRUE(r.LayerHas(xy, kXyCursorLayer, origin.x, origin.y, kPenColour));  // its head
    // In free run with the pen up, the trace layer keeps nothing.
    r.Append(1000, 500);
    r.Append(2000, 1000);
    xy.DrawWindow(r.frame.get(), 0);
    const PointI end = r.Expected(2000, 1000);
    ASSERT_NE(end, origin);
    EXPECT_EQ(xy.GetLastPoint(0, 0), end);
    const PointI middle = r.Expected(1000, 500);
    EXPECT_FALSE(r.LayerHas(xy, kXyPenLayer, middle.x, middle.y, kPenColour));
    // With the pen down the segments stay.
    r.logger.Settings()->GetRecord()->xyPenDown = 1;
    r.Append(3000, 1500);
    xy.DrawWindow(r.frame.get(), 0);
    const PointI last = r.Expected(3000, 1500);
    EXPECT_TRUE(r.LayerHas(xy, kXyPenLayer, (end.x + last.x) / 2, (end.y + last.y) / 2, kPenColour));
    // Nothing new: nothing moves.
    xy.DrawWindow(r.frame.get(), 0);
    EXPECT_EQ(xy.GetLastPoint(0, 0), last);
    // A stopped tab draws nothing.
    r.tab.xyStop = 1;
    r.Append(0, 0);
    xy.DrawWindow(r.frame.get(), 0);
    EXPECT_EQ(xy.GetLastPoint(0, 0), last);
}

TEST(XyDrawer, VerniersPositionsAndOrigin) {
    XyRig r;
    ASSERT_TRUE(r.setUp);
    CXYWaveDrawEx2 xy(&r.view);
    xy.Init(0);
    xy.SetAxisRange(6000, 0, -1);
    EXPECT_EQ(xy.GetAxisRange(0, -1, -1), 5000);
    xy.SetAxisRange(50, 0, kXyChannelOfY);
    EXPECT_EQ(xy.GetAxisRange(0, -1, kXyChannelOfY), 100);
    xy.MoveXPosition(12, 0);
    xy.MoveYPosition(5, 0);
    EXPECT_EQ(xy.GetAxisPosition(0, -1, -1), 12);
    EXPECT_EQ(xy.GetAxisPosition(0, -1, kXyChannelOfY), -5);  // the screen's y grows downward
    EXPECT_GT(r.view.redrawRequests, 0);
    EXPECT_EQ(xy.GetCursorInfoCountdown(0), kCursorInfoTicks);
    xy.SetOrigin(2, 0);
    EXPECT_FALSE(xy.IsOriginCenter(0, -1));
    EXPECT_EQ(xy.GetAxisPosition(0, -1, -1), 0);
    EXPECT_NEAR(xy.GetAxisStep(0, -1), 0.2, 1e-12);
    // The information box's countdown runs down on the view's timer.
    for (int i = 0; i < kCursorInfoTicks; ++i) xy.OnCursorInfoTimer(0);
    EXPECT_EQ(xy.GetCursorInfoCountdown(0), 0);
    EXPECT_EQ(r.view.timers.back(), (std::pair<int, int>{200, 0}));
    // Cursors start at 30 % and 70 % of the client and stay inside it.
    const PointI origin = r.frame->GetClientOrigin();
    const SizeI client = r.frame->GetClientSize();
    EXPECT_EQ(xy.GetCursorPoint(0, 0),
              (PointI{origin.x + client.cx * 30 / 100, origin.y + client.cy * 30 / 100}));
    xy.SetCursorPoint(0, 1, {5000, -5});
    EXPECT_EQ(xy.GetCursorPoint(0, 1), (PointI{origin.x + client.cx - 1, origin.y}));
}

// ---------------------------------------------------------------- scale strips

struct ScaleRig : XyRig {
    ScaleRig() : scales(&view, &fx.Hub()) {
        view.runMode[0] = kWaveYt;
        tab.RebuildChannels(0, 1);
        tab.SetTabType(kTabTypeMemory);  // spans go into the cached settings
        for (int i = 0; i < tab.GetChannelCount(); ++i) {
            CTabChannel* c = tab.GetChannel(i);
            c->displayOn = 1;
            c->marked = 0;
            c->stretchTop = 0;
            c->stretchBottom = 80;
        }
        c0 = tab.GetChannel(0);
        c0->marked = 1;
        c0->SetValueA(1000);
        c0->SetValueB(0);
        tab.SetCurrentChannel(0, 0);
        view.drawingHeight = 240;
    }
    CScaleEx scales;
    CTabChannel* c0 = nullptr;
};

TEST(ScaleStrips, SpanStepsAndResets) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    const int32_t otherA = r.tab.GetChannel(1)->GetValueA();
    r.scales.StepSpan(0, 3, 1);  // CSpanDown: step 100, both ends inward
    EXPECT_EQ(r.c0->GetValueA(), 900);
    EXPECT_EQ(r.c0->GetValueB(), 100);
    EXPECT_EQ(r.logger.Settings()->GetSpan(0), (LimitPair{900, 100}));
    EXPECT_EQ(r.tab.GetChannel(1)->GetValueA(), otherA);  // not marked: untouched
    EXPECT_EQ(r.scales.GetRebuildFlag(2), 1);
    // The step follows the span: 7999 steps by 500, 8000 by 1000.
    r.c0->SetValueA(7999);
    r.c0->SetValueB(0);
    r.scales.StepChannelSpan(0, 0, 0, 1);
    EXPECT_EQ(r.c0->GetValueA(), 7499);
    r.c0->SetValueA(8000);
    r.scales.StepChannelSpan(0, 0, 0, 1);
    EXPECT_EQ(r.c0->GetValueA(), 7000);
    r.scales.StepChannelSpan(0, 0, 2, 0);  // move: both ends up by the step of 7000, 500
    EXPECT_EQ(r.c0->GetValueA(), 7500);
    EXPECT_EQ(r.c0->GetValueB(), 500);
    // The reset by input type: a DC channel gets +-10000.
    r.scales.ResetSpan();
    EXPECT_EQ(r.c0->GetValueA(), 10000);
    EXPECT_EQ(r.c0->GetValueB(), -10000);
    // A typed end: stored as typed, the tab's rounding off.
    r.scales.SetSpanEnd(0, 1, -1234);
    EXPECT_EQ(r.c0->GetValueB(), -1234);
    EXPECT_EQ(r.tab.roundingOff, 1);
    EXPECT_EQ(r.scales.GetRoundedSpan(r.tab, *r.c0), std::make_pair(10000, -1234));
    r.tab.roundingOff = 0;
    EXPECT_EQ(r.scales.GetRoundedSpan(r.tab, *r.c0), std::make_pair(10000, -1000));
}

TEST(ScaleStrips, StretchStepsAndTheSnap) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    // CStretchDown: a band of 80 moves its edges by 20 each, one of 81 by 40 each.
    r.scales.SetPendingSnap(kSnapNone);
    EXPECT_EQ(r.scales.StepChannelStretch(0, 3, 40), 1);
    EXPECT_EQ(r.c0->stretchTop, 20);
    EXPECT_EQ(r.c0->stretchBottom, 60);
    r.c0->stretchTop = 0;
    r.c0->stretchBottom = 81;
    EXPECT_EQ(r.scales.StepChannelStretch(0, 3, 40), 1);
    EXPECT_EQ(r.c0->stretchTop, 40);
    EXPECT_EQ(r.c0->stretchBottom, 41);
    // A bottom beyond the window is refused and the top put back.
    r.c0->stretchTop = 80;
    r.c0->stretchBottom = 160;
    EXPECT_EQ(r.scales.StepChannelStretch(0, 2, 40), 0);
    EXPECT_EQ(r.c0->stretchTop, 80);
    EXPECT_EQ(r.c0->stretchBottom, 160);
    // The snap: 65 .. 70 becomes 80 .. 120.
    r.c0->stretchTop = 65;
    r.c0->stretchBottom = 70;
    r.scales.SetPendingSnap(kSnapBands);
    r.scales.FinishSnap(0);
    EXPECT_EQ(r.c0->stretchTop, 80);
    EXPECT_EQ(r.c0->stretchBottom, 120);
    EXPECT_EQ(r.scales.GetPendingSnap(), kSnapNone);
}

TEST(ScaleStrips, DragsAndHitTests) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    ASSERT_EQ(r.scales.SelectWindow(0, nullptr, -1), 1);
    // The waveform area: a drag turns into a time scroll or a vertical scroll past 8 pixels.
    const struct { int dx, dy, mode; } turns[] = {{9, 3, 18}, {3, 9, 17}, {5, 5, 16}};
    for (const auto& t : turns) {
        r.scales.SetDragMode(16);
        r.scales.SetPointer({100, 100, t.dx, t.dy, true, false});
        r.scales.TrackDrag();
        EXPECT_EQ(r.scales.GetDragMode(), t.mode) << t.dx << " " << t.dy;
    }
    // The scale body shifts the span with the pointer: 1000 over 80 rows, 8 rows down: +100.
    r.c0->SetValueA(1000);
    r.c0->SetValueB(-1000);
    r.scales.SetDragMode(14);
    r.scales.SetPointer({30, 40, 0, 8, true, false});
    r.scales.TrackDrag();
    EXPECT_EQ(r.c0->GetValueA(), 1200);
    EXPECT_EQ(r.c0->GetValueB(), -800);
    // A band of no height moves no span (nothing divides by it).
    r.c0->stretchBottom = r.c0->stretchTop;
    r.scales.TrackDrag();
    EXPECT_EQ(r.c0->GetValueA(), 1200);
    r.c0->stretchBottom = 80;
    // The hit test: the scale body, a click there starts the span drag; the middle mark adjusts.
    r.scales.SetDragMode(0);
    r.scales.SelectWindow(0, nullptr, -1);
    r.scales.SetPointer({30, 20, 0, 0, false, true});
    r.scales.HitTest(1);
    EXPECT_EQ(r.scales.GetPointerKind(), 24);
    EXPECT_EQ(r.scales.GetDragMode(), 14);
    r.scales.SetPointer({30, 20, 0, 0, false, false});
    r.scales.HitTest(1);
    EXPECT_EQ(r.scales.GetDragMode(), 0);
    ASSERT_FALSE(r.view.posted.empty());
    EXPECT_EQ(r.view.posted.back().second, 14u);  // the drag that ended
    r.scales.SetPointer({7, 40, 0, 0, false, true});
    r.scales.HitTest(1);
    EXPECT_EQ(r.scales.GetPointerKind(), 28);
    EXPECT_EQ(r.view.spanAdjusted, std::vector<int>{0});
}

TEST(ScaleStrips, PlacementAndDrawing) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    const int width = r.frame->GetClientSize().cx;
    for (int i = 1; i < r.tab.GetChannelCount(); ++i) r.tab.GetChannel(i)->scaleShown = 0;
    EXPECT_EQ(r.scales.SetScalePosition(5000, 0, -1, 0), width - kScaleWidth);
    EXPECT_EQ(r.scales.SetScalePosition(-7, 0, -1, 0), -1);
    EXPECT_EQ(r.scales.ApplyScalePosition(0, -1, 0), 0);
    // A second shown scale on the same band moves to the first free place.
    CTabChannel* c1 = r.tab.GetChannel(1);
    c1->scalePosition = 10;
    c1->scaleShown = 1;
    EXPECT_EQ(r.scales.ApplyScalePosition(0, -1, 1), kScaleWidth + 1);
    // The active surface: the handles of the current channel in its colour.
    r.tab.SetChannelColour(0x0000FF, 0);
    r.scales.Init(0);
    CMemorySurface target;
    target.Create(32, &target, 600, 400, L"view", 0);
    EXPECT_EQ(r.scales.Draw(0, 1, &target), 1);
    ISurface* active = r.scales.GetSurface(0, 0);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetPixel(7, 0), 0x0000FF);   // the top handle
    EXPECT_EQ(active->GetPixel(7, 80), 0x0000FF);  // the bottom handle
    EXPECT_EQ(active->GetPixel(7, 37), 0x0000FF);  // the middle knob
    EXPECT_EQ(active->GetPixel(200, 200), kScaleKeyColour);
    EXPECT_EQ(r.c0->zeroRow, 80);  // 1000 .. 0: zero on the bottom row
    EXPECT_EQ(r.scales.GetRedrawFlag(0), 0);
    // Copied transparently: the key colour leaves the view's surface as it was.
    EXPECT_EQ(target.GetPixel(300, 300), 0);
    EXPECT_EQ(target.GetPixel(r.frame->GetClientOrigin().x + 7, r.frame->GetClientOrigin().y + 80), 0x0000FF);
}

// A window's strips are kept between frames: an unchanged frame only copies them, and a change of
// what they show draws them again without any request (the current channel's zero row is written
// by a draw of the active strip), the same as a fresh object's first draw and as copying the whole
// kept surfaces.
TEST(ScaleStrips, KeptStripsAreDrawnAgainWhenWhatTheyShowChangesAndEqualAFreshDraw) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    r.tab.SetChannelColour(0x0000FF, 0);
    r.scales.Init(0);
    auto pixelsOf = [](const CMemorySurface& s) {
        std::vector<int64_t> pixels;
        for (int y = 0; y < s.GetHeight(); ++y)
            for (int x = 0; x < s.GetWidth(); ++x) pixels.push_back(s.GetPixel(x, y));
        return pixels;
    };
    auto frame = [&](CScaleEx& scales) {
        CMemorySurface target;
        target.Create(32, &target, 600, 400, L"view", 0);
        EXPECT_EQ(scales.Draw(0, 1, &target), 1);
        return pixelsOf(target);
    };
    // The kept surfaces copied whole, as the frame's clip and place have them.
    auto wholeCopy = [&](CScaleEx& scales) {
        CMemorySurface target;
        target.Create(32, &target, 600, 400, L"view", 0);
        const PointI at = r.frame->GetScreenPos(), origin = r.frame->GetClientOrigin();
        const SizeI client = r.frame->GetClientSize();
        const RectI clip{
            at.x + origin.x, at.y + origin.y + 16, at.x + origin.x + client.cx, at.y + origin.y + client.cy};
        target.SetClipRect(&clip);
        const int y = at.y + origin.y - r.frame->GetScrollOffset().y;
        for (int which : {1, 0})
            scales.GetSurface(0, which)->TransparentBltTo(
                &target, kScaleKeyColour, at.x + origin.x, y, 0, 0, 0, 0, 0, 0);
        target.SetClipRect(nullptr);
        return pixelsOf(target);
    };
    constexpr int32_t kUnwritten = -5;
    std::vector<int64_t> before = frame(r.scales);
    EXPECT_EQ(r.c0->zeroRow, 80);
    r.c0->zeroRow = kUnwritten;
    EXPECT_EQ(frame(r.scales), before);
    EXPECT_EQ(r.c0->zeroRow, kUnwritten) << "an unchanged strip was drawn again";
    CTabChannel* c1 = r.tab.GetChannel(1);
    ASSERT_NE(c1, nullptr);
    const struct {
        const char* what;
        std::function<void()> change;
        bool active;  // the current channel's strip, else only the other channels' columns
        bool seen;    // pixels change (the value texts are not probed)
    } changes[] = {
        {"span", [&] { r.c0->SetValueA(3000); }, true, false},
        {"band", [&] { r.c0->stretchBottom = 160; }, true, true},
        {"place", [&] { r.c0->scalePosition = 120; }, true, true},
        {"colour", [&] { r.tab.SetChannelColour(0x00FF00, 0); }, true, true},
        {"another channel's column", [&] { c1->scalePosition = 300; }, false, true},
    };
    for (const auto& c : changes) {
        r.c0->zeroRow = kUnwritten;
        c.change();
        const std::vector<int64_t> after = frame(r.scales);
        EXPECT_EQ(r.c0->zeroRow != kUnwritten, c.active) << c.what;
        if (c.seen) {
            EXPECT_NE(after, before) << c.what << ": the kept strip was not drawn again";
        }
        CScaleEx fresh(&r.view, &r.fx.Hub());
        fresh.Init(0);
        EXPECT_EQ(frame(fresh), after) << c.what;
        EXPECT_EQ(wholeCopy(r.scales), after) << c.what;
        before = after;
    }
}

// The current channel's labels (band top, bottom and zero) and its title reach the strip's image:
// their text set lies on that image and belongs to no window.
TEST(ScaleStrips, TheCurrentChannelsLabelsAndTitleAreDrawnOnTheStripsImage) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    r.scales.Init(0);
    CMemorySurface target;
    target.Create(32, &target, 600, 400, L"view", 0);
    ASSERT_EQ(r.scales.Draw(0, 1, &target), 1);
    auto* strip = dynamic_cast<CMemorySurface*>(r.scales.GetSurface(0, 0));
    ASSERT_NE(strip, nullptr);
    CTextEx* labels = r.scales.GetLabelSet(0);
    ASSERT_NE(labels, nullptr);
    std::vector<std::wstring> drawn;
    for (const TextCall& call : strip->m_textCalls) drawn.push_back(call.text);
    for (const std::wstring& label : {labels->GetSegmentText(1, 0), labels->GetSegmentText(99, 0)}) {
        ASSERT_FALSE(label.empty());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), label), drawn.end()) << "not drawn: " << label;
    }
    EXPECT_GE(drawn.size(), 3u);  // top, bottom and the title at least
}

// A span of 14 grid divisions: every grid label reads its line's value rounded once to the label's
// digits (its parsed number within half a digit of the line's, between the band's end labels), so
// labels mirrored about zero read alike.
TEST(ScaleStrips, GridLabelsReadTheirLinesValueRoundedOnce) {
    ScaleRig r;
    ASSERT_TRUE(r.setUp);
    // The 10 V range: two raw units a shown digit.
    r.logger.Settings()->GetRecord()->units[0].channels[0].range =
        FindTableRowByText(L"10V", RangeTable).code;
    struct Span {
        int32_t upper, lower;
    };
    for (const Span& span : {Span{20000, -20000}, Span{10000, -10000}, Span{7000, -7000}}) {
        r.c0->SetValueA(span.upper);
        r.c0->SetValueB(span.lower);
        r.c0->stretchTop = 0;
        r.c0->stretchBottom = 14 * 40;
        r.view.drawingHeight = 600;
        r.scales.Init(0);
        CMemorySurface target;
        target.Create(32, &target, 600, 600, L"view", 0);
        ASSERT_EQ(r.scales.Draw(0, 1, &target), 1);
        CTextEx* labels = r.scales.GetLabelSet(0);
        ASSERT_NE(labels, nullptr);
        const auto number = [&](int line) {
            return std::wcstod(labels->GetSegmentText(line, 0).c_str(), nullptr);
        };
        const std::wstring top = labels->GetSegmentText(1, 0);
        const size_t mark = top.find_first_of(L".,");
        ASSERT_NE(mark, std::wstring::npos) << kx::WideToUtf8(top);
        const double half = 0.5 * std::pow(10.0, -static_cast<double>(top.size() - mark - 1));
        const double upper = number(1), lower = number(99);
        for (int m = 1; m < 14; ++m) {
            const double line = upper + (lower - upper) * m / 14.0;
            EXPECT_LE(std::fabs(number(m + 2) - line), half + 1e-9)
                << kx::WideToUtf8(labels->GetSegmentText(m + 2, 0)) << " for " << line;
        }
    }
}

// ---------------------------------------------------------------- stretch lines

TEST(StretchLines, HandlesKeepTheirDistanceAndStepsStayInside) {
    XyRig r;
    ASSERT_TRUE(r.setUp);
    CXYWaveDrawEx2 xy(&r.view);
    xy.Init(0);
    CStretchLineExCtrl control(&r.view, &xy, nullptr);
    control.Init(&r.fx.Hub(), r.frame->GetLayer(xy.GetLayerSlot(kXyStretchLineLayer)), 0);
    r.tab.stretchLines[1][0] = 200;  // X line 0
    r.tab.stretchLines[1][1] = 0;    // X line 1, at the origin
    r.tab.GetChannel(0)->SetValueA(2000);
    r.tab.GetChannel(0)->SetValueB(0);
    control.StepLinesX(1);  // refused: line 1 would leave the client
    EXPECT_EQ(r.tab.stretchLines[1][1], 0);
    control.StepLinesX(0);
    EXPECT_EQ(r.tab.stretchLines[1][1], 40);
    EXPECT_EQ(r.tab.stretchLines[1][0], 240);
    // Press on X line 0's handle below the client, then drag it to 10 pixels from line 1.
    const int bottom = r.frame->GetClientSize().cy;
    control.SetRegion({240, bottom + 8, 0, 0, 1});
    EXPECT_EQ(control.Draw(), StretchHandleCode(1, 0));
    control.SetRegion({50, bottom + 8, -190, 0, 1});
    control.Draw();
    EXPECT_EQ(r.tab.stretchLines[1][0], 80);
    // Its value follows the line through the old positions: 2000 at 240, 0 at 40.
    EXPECT_EQ(r.tab.GetChannel(0)->GetValueA(), 400);
    EXPECT_EQ(control.changedFlag, 1);
    EXPECT_EQ(r.tab.spanChanged, 1);
    // Released: the lines snap and the drag ends.
    control.SetRegion({50, bottom + 8, 0, 0, 2});
    control.Draw();
    EXPECT_EQ(control.GetDragCode(), 0);
}

TEST(StretchLines, PairMarkersInModeZero) {
    XyRig r;
    ASSERT_TRUE(r.setUp);
    CXYWaveDrawEx2 xy(&r.view);
    xy.Init(0);
    ISurface* layer = r.frame->GetLayer(xy.GetLayerSlot(kXyStretchLineLayer));
    CStretchLineExCtrl control(&r.view, &xy, nullptr);
    control.Init(&r.fx.Hub(), layer, 0);
    control.modeFlag = 0;
    const PointI origin = r.frame->GetClientOrigin();
    const int boxX = origin.x + r.frame->GetClientSize().cx / 2 - 44;
    const int ft = r.frame->GetMargins()[1];
    control.Draw();
    EXPECT_EQ(layer->GetPixel(boxX + 1, ft + 1), kPenColour);   // the X box of pair 1
    EXPECT_NE(layer->GetPixel(boxX + 8, ft + 16), kPenColour);  // no marker line before the pen drew
    r.Append(0, 0);
    xy.DrawWindow(r.frame.get(), 0);
    control.Draw();
    const PointI pen = xy.GetLastPoint(0, 0);
    EXPECT_EQ(layer->GetPixel(pen.x, ft + 24), kPenColour);  // the marker under the pen's x
    // A pair switched off gets no box.
    r.logger.Settings()->GetRecord()->xyPair[0].trace = 1;
    control.Draw();
    EXPECT_NE(layer->GetPixel(boxX + 1, ft + 1), kPenColour);
}

}  // namespace
