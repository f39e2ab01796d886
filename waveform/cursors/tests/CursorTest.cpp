// The waveform cursors keep their sample positions through zoom, scrolling and time-division
// changes (only their columns move); moves, the A-B pair rules, band widths and labels; the cursor
// information texts against hand-worked values; the pen marks' rows and reserved values and the
// follow scroll's ends.
#include <gtest/gtest.h>

#include <cwchar>

#include "connections/tests/ConnectionRig.h"
#include "core/values/IntervalMath.h"
#include "core/values/Numeric.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"
#include "waveform/cursors/PenEx.h"

namespace kx::test {
namespace {

// A view whose time base is linear: samplesPerDivision samples make 40 axis points.
class CCursorHostRecord : public ICursorHost {
public:
    CTabEx* GetTab(int, int) override { return tab; }
    int GetActiveWindow() const override { return 0; }
    bool SampleToAxis(int, int screen, int64_t sample, int64_t& axis) override {
        axis = sample * 40 / Per(screen);
        return true;
    }
    bool AxisToSample(int, int screen, int64_t axis, int64_t& sample) override {
        sample = axis * Per(screen) / 40;
        return true;
    }
    int64_t GetScreenStartAxis(int, int screen) override { return start[screen]; }
    void SetScreenStartAxis(int, int screen, int64_t axis) override { start[screen] = axis; }
    int GetPenMarkRow(int) override { return penRow; }
    int GetFftAverageMode(int) override { return fftAverage; }
    int GetFftPoints(int) override { return fftPoints; }
    bool IsWhiteOutput() const override { return false; }
    void OnCursorColumnChanged(int, int x) override { columns.push_back(x); }
    int64_t Per(int screen) const { return screen == 0 ? perDivision : 10 * perDivision; }

    CTabEx* tab = nullptr;
    int64_t perDivision = 100;  // the time division: samples per 40 points
    int64_t start[2] = {0, 0};
    int penRow = 30;
    int fftAverage = 1;
    int fftPoints = 1000;
    std::vector<int> columns;
};

// A tab of a simulated logger's channels in display window 0.
struct CursorRig {
    CursorRig() : control(&fx.Hub(), &host) {
        rig.bus.AddTcp(0x7F000041);
        unit = OpenLanSlot(rig, 0, 0x7F000041, kModelKelmar);
        tab.SetMasterTable(&rig.table);
        tab.RebuildChannels(0, 1);
        host.tab = &tab;
        surface = fx.Graphics().CreateSurface();
        surface->Create(32, &fx.Main(), 800, 200, L"wave", 0);
        line = fx.Graphics().CreateSurface();
        line->Create(32, &fx.Main(), 800, 60, L"line", 0);
        control.SetWindow(0);
        control.AddDefaultCursors(surface.get(), nullptr, line.get(), nullptr);
        tab.dataCount[0] = 100000;
    }
    int Column(int kind) { return control.FindCursorByKind(kind)->GetX(); }

    ToolkitFixture fx;
    TableRig rig;
    CSlaveTable* unit = nullptr;
    CTabEx tab;
    CCursorHostRecord host;
    CCursorDrawExCtrl control;
    std::unique_ptr<ISurface> surface, line;
};

TEST(Cursors, SamplePositionsStayThroughZoomScrollAndTimeDivision) {
    CursorRig r;
    r.tab.SetCursorA(1234, 0);
    r.tab.SetCursorB(2000, 0);
    r.control.PlaceCursors();
    EXPECT_EQ(r.Column(kCursorWaveA), 1234 * 40 / 100);
    EXPECT_EQ(r.Column(kCursorWaveB), 2000 * 40 / 100);
    EXPECT_EQ(r.Column(kCursorLineA), 1234 * 40 / 1000);
    // Another time division (a zoom): other columns, the same samples.
    r.host.perDivision = 50;
    r.control.PlaceCursors();
    EXPECT_EQ(r.Column(kCursorWaveA), 1234 * 40 / 50);
    EXPECT_EQ(r.tab.GetCursorA(), 1234);
    EXPECT_EQ(r.tab.GetCursorB(), 2000);
    // Scrolling moves the columns by the scrolled points only.
    r.host.start[0] = 300;
    r.control.PlaceCursors();
    EXPECT_EQ(r.Column(kCursorWaveA), 1234 * 40 / 50 - 300);
    EXPECT_EQ(r.control.FindCursorByKind(kCursorWaveA)->GetDataPosition(), 1234);
    // Dragging A to a column: the sample under the pointer, which then stays through a zoom.
    r.fx.Hub().m_nHoverCursor = kCursorWaveA;
    const int x = r.Column(kCursorWaveA);
    r.fx.Hub().m_ptMouse = {x + 2, 100};
    r.fx.Hub().m_bLButtonDown = 1;
    r.fx.Hub().UpdateHitRegions();
    r.control.Update(0, 0);
    r.fx.Hub().m_ptMouse = {x + 100, 100};
    r.fx.Hub().UpdateHitRegions();
    r.control.Update(0, 0);
    const int64_t dragged = (300 + x + 100 + 1) * 50 / 40;
    EXPECT_EQ(r.tab.GetCursorA(), dragged);
    r.fx.Hub().m_bLButtonDown = 0;
    r.fx.Hub().UpdateHitRegions();
    r.control.Update(0, 0);
    EXPECT_EQ(r.control.GetHotKind(), 0);
    r.host.perDivision = 400;
    r.host.start[0] = 0;
    r.control.PlaceCursors();
    EXPECT_EQ(r.tab.GetCursorA(), dragged);
    EXPECT_EQ(r.Column(kCursorWaveA), dragged * 40 / 400);
}

TEST(Cursors, MovesStopAtTheDataAndTheLinkMovesBoth) {
    CursorRig r;
    CCursorDrawEx& a = *r.control.FindCursorByKind(kCursorWaveA);
    CCursorDrawEx& b = *r.control.FindCursorByKind(kCursorWaveB);
    r.tab.dataCount[0] = 5000;
    struct Case {
        int64_t to;
        int result;
        int64_t at;
    };
    for (const Case& c : {Case{7000, 1, 5000}, Case{-3, 1, 0}, Case{250, 1, 250}}) {
        EXPECT_EQ(a.MoveToPosition(c.to, 1), c.result) << c.to;
        EXPECT_EQ(r.tab.GetCursorA(), c.at) << c.to;
    }
    r.tab.dataCount[0] = 0;
    EXPECT_EQ(a.MoveToPosition(10, 1), 0);  // no data: refused
    EXPECT_EQ(r.tab.GetCursorA(), 250);
    EXPECT_EQ(a.MoveToPosition(-1, 1), 1);  // a negative position still moves to 0
    EXPECT_EQ(r.tab.GetCursorA(), 0);
    r.tab.dataCount[0] = 5000;
    r.tab.SetCursorB(1000, 0);
    r.tab.cursorLinkMode = 1;
    b.MoveToPosition(1500, 1);
    EXPECT_EQ(r.tab.GetCursorB(), 1500);
    EXPECT_EQ(r.tab.GetCursorA(), 500);  // the distance stays
    // T and E write the screen records.
    r.control.FindCursorByKind(kCursorWaveT)->MoveToPosition(42, 1);
    EXPECT_EQ(r.tab.Screen(3).trigger, 42);
}

TEST(Cursors, FftPairRuleBandWidthsLabelsAndSlots) {
    CursorRig r;
    r.tab.SetWaveKind(kWaveFft);
    r.tab.dataCount[0] = 7000;
    struct Case {
        int average;
        int64_t b;
    };
    for (const Case& c : {Case{0, 1001}, Case{1, 5001}}) {
        r.tab.SetCursorA(0, 0);
        r.tab.SetCursorB(5000, 0);
        r.host.fftAverage = c.average;
        r.control.ApplyCursorPairRule(1);
        EXPECT_EQ(r.tab.GetCursorB(), c.b) << c.average;
        EXPECT_EQ(r.tab.rangeLength, c.b + 1);
    }
    CCursorDrawEx& v = *r.control.FindCursorByKind(kCursorLineV);
    for (auto [in, stored] : {std::pair<int64_t, int64_t>{7, 4}, {8, 8}, {-1, 4}, {120, 120}}) {
        v.SetBandWidth(in);
        EXPECT_EQ(v.GetBandWidth(), stored) << in;
    }
    // Only the active cursor shows a label point, and only from row 20.
    CCursorDrawEx& a = *r.control.FindCursorByKind(kCursorWaveA);
    a.SetScreenPosition(10, 19, 1);
    EXPECT_EQ(a.GetLabelPoint().x, -1);
    a.SetScreenPosition(10, 20, 1);
    EXPECT_EQ(a.GetLabelPoint(), (PointI{10, 20}));
    r.control.FindCursorByKind(kCursorWaveB)->SetScreenPosition(10, 40, 1);
    EXPECT_EQ(r.control.FindCursorByKind(kCursorWaveB)->GetLabelPoint().x, -1);
    EXPECT_EQ(a.GetHead()[3], (PointI{10, 19}));
    // Ten slots: the nine cursors and one more.
    EXPECT_EQ(r.control.AddCursor(nullptr, nullptr, L"X", 0, 48, 0), 9);
    EXPECT_EQ(r.control.AddCursor(nullptr, nullptr, L"Y", 0, 48, 0), -1);
    EXPECT_EQ(r.control.DeleteCursor(10), 0);
    // The active name: "A" or "B" only, and only while the pointer is on a cursor (unless forced).
    r.control.SetActiveCursor(L"T", 1);
    EXPECT_EQ(r.control.GetActiveCursor(), L"A");
    r.fx.Hub().m_nHoverCursor = 2;
    r.control.SetActiveCursor(L"B", 0);
    EXPECT_EQ(r.control.GetActiveCursor(), L"A");
    r.control.SetActiveCursor(L"B", 1);
    EXPECT_EQ(r.control.GetActiveCursor(), L"B");
}

// The time line's band of the shown range: hatched over the line's picture (the data under it stays
// visible) in a dotted frame; on an X-Y tab the part of a read already done is cross-hatched in a
// solid frame, f' = 2 for one block of two.
TEST(Cursors, TheTimeLinesBandIsHatchedAndFramedWithTheReadsDonePartCrossHatched) {
    CursorRig r;
    CCursorDrawEx& v = *r.control.FindCursorByKind(kCursorLineV);
    constexpr int x = 100, width = 120, top = 16, bottom = 59;  // the line surface is 60 rows high
    const auto draw = [&](int wave, int total, int done) {
        r.tab.SetWaveKind(wave);
        r.control.SetProgress(total, done);
        r.line->FillRect(0x000000, 0, 0, 0, 0);
        v.SetScreenPosition(x, 0, 1);
        v.SetBandWidth(width);
        v.Draw(0, nullptr, 0);
    };
    const auto white = [&](int px, int py) { return r.line->GetPixel(px, py) == 0xFFFFFF; };
    // White pixels in columns [x0, x1) of the band's inner rows, and pairs of them side by side.
    const auto inner = [&](int x0, int x1, int& adjacent) {
        int count = 0;
        adjacent = 0;
        for (int py = top + 1; py < bottom - 1; ++py)
            for (int px = x0; px < x1; ++px)
                if (white(px, py)) {
                    ++count;
                    if (white(px + 1, py) && px + 1 < x1) ++adjacent;
                }
        return count;
    };
    const auto topRow = [&](int x0, int x1) {
        int count = 0;
        for (int px = x0; px < x1; ++px) count += white(px, top) ? 1 : 0;
        return count;
    };
    struct Case {
        int wave, total, done;
        int crossTo;  // right end of the cross-hatched part; x: none
    };
    for (const Case& c : {Case{kWaveYt, 4, 1, x},
                          Case{kWaveXy, 4, 0, x},
                          Case{kWaveXy, 4, 1, x + width / 4},
                          Case{kWaveXy, 2, 1, x + width},
                          Case{kWaveXy, 500, 1, x}}) {
        draw(c.wave, c.total, c.done);
        const std::string at =
            std::to_string(c.wave) + " " + std::to_string(c.total) + "/" + std::to_string(c.done);
        // Nothing outside the band; none of it above the cursor heads' rows.
        for (int py = 0; py < 60; ++py) {
            EXPECT_FALSE(white(x - 1, py)) << at << " row " << py;
            EXPECT_FALSE(white(x + width, py)) << at << " row " << py;
        }
        for (int px = x; px < x + width; ++px) EXPECT_FALSE(white(px, top - 1)) << at << " column " << px;
        int adjacent = 0;
        const int plain = c.crossTo + 1;
        if (plain < x + width - 1) {
            const int hatched = inner(plain, x + width - 1, adjacent);
            const int area = (x + width - 1 - plain) * (bottom - 1 - top - 1);
            // A hatch: about one pixel in eight, no two side by side.
            EXPECT_GT(hatched, area / 16) << at;
            EXPECT_LT(hatched, area / 4) << at;
            EXPECT_EQ(adjacent, 0) << at;
        }
        if (c.crossTo == x) {
            // A dotted frame: every other pixel of its top edge (and the hatch's under it).
            EXPECT_GE(topRow(x, x + width), width / 2) << at;
            EXPECT_LE(topRow(x, x + width), width * 3 / 4) << at;
            continue;
        }
        // The done part: a denser hatch than the band's, in a solid frame down its right edge.
        const int crossed = inner(x + 1, c.crossTo - 1, adjacent);
        const int crossArea = (c.crossTo - 1 - x - 1) * (bottom - 1 - top - 1);
        EXPECT_GT(crossed, crossArea / 8) << at;
        EXPECT_LT(crossed, crossArea / 2) << at;
        EXPECT_EQ(topRow(x, c.crossTo), c.crossTo - x) << at;
        for (int py = top; py < bottom; ++py) EXPECT_TRUE(white(c.crossTo - 1, py)) << at << " row " << py;
    }
}

// ---------------------------------------------------------------- cursor information texts

class CInfoHostRecord : public ICursorInfoHost {
public:
    CTabEx* GetTab(int window, int) override { return window == 0 ? tab : nullptr; }
    CTextEx* GetChannelInfoTexts(int window) override { return window == 0 ? texts : nullptr; }
    CSettingParam* GetSettings(int slot) override { return slot == 0 ? settings : nullptr; }
    int GetStoredTimeAxisMode(int, int) override { return mode; }
    int GetDecimalMark() const override { return decimal; }
    CTabEx* tab = nullptr;
    CTextEx* texts = nullptr;
    CSettingParam* settings = nullptr;
    int mode = 3;
    int decimal = 1;
};

// The band of a time line window that is hidden (its tab does not show it) is not drawn.
TEST(Cursors, TheCursorsOfAHiddenWindowAreNotDrawn) {
    CursorRig r;
    CWindowEx lineWindow(nullptr, &r.fx.Hub());
    lineWindow.SetSize(800, 60);
    CCursorDrawExCtrl control(&r.fx.Hub(), &r.host);
    control.SetWindow(0);
    control.AddDefaultCursors(r.surface.get(), nullptr, r.line.get(), &lineWindow);
    CCursorDrawEx& v = *control.FindCursorByKind(kCursorLineV);
    for (const int state : {1, 2}) {
        lineWindow.SetShowState(state);
        r.line->FillRect(0x000000, 0, 0, 0, 0);
        v.SetScreenPosition(100, 0, 1);
        v.SetBandWidth(120);
        v.Draw(0, nullptr, 0);
        int white = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 800; ++x) white += r.line->GetPixel(x, y) == 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(white > 0, state == 1) << "window state " << state << ": " << white;
    }
}

TEST(CursorInfo, LineTextsAgainstHandWorkedValues) {
    CursorRig rig;
    ASSERT_NE(rig.unit, nullptr);
    CSettingParam* settings = rig.unit->GetSettingParam();
    stDeviceSetting& r = *settings->GetRecord();
    r.samplingIndex = 12;  // 1 ms
    const int64_t interval = IntervalTime(12);
    ASSERT_EQ(interval, 1000);
    // 2023-04-05 12:00:00.123456 as the start of the data (first sample 0).
    stSystemTime s{2023, 4, 0, 5, 12, 0, 0, 0};
    r.stopTime = static_cast<int64_t>(FileTimeOfFields(s).value) + 1234560;
    r.triggerPosition = 0;
    CInfoHostRecord host;
    host.settings = settings;
    CCursorInfo info(&host);
    // Kind 3: the last 8 characters, the decimal mark, milliseconds, a blank and microseconds.
    EXPECT_EQ(info.FormatTimeText(3, 0, *settings, 3), L".123 456");
    host.decimal = 2;
    EXPECT_EQ(info.FormatTimeText(3, 0, *settings, 3), L",123 456");
    host.decimal = 1;
    // Kind 1: the date and time to the second (19 characters).
    const std::wstring a = info.FormatTimeText(1, 0, *settings, 3);
    EXPECT_EQ(a.size(), 19u);
    EXPECT_NE(a.find(L"2023"), std::wstring::npos) << a;
    EXPECT_NE(a.find(L"12:00:00"), std::wstring::npos) << a;
    // Kind 4: the frequency of the span, 16 wide; a span of 0 gives 0.
    EXPECT_EQ(info.FormatTimeText(4, 0, *settings, 3), L"        0.000000 Hz");
    const int64_t quarter = 4;  // a span of 4 ms: 250 Hz
    EXPECT_EQ(info.FormatTimeText(4, quarter, *settings, 3), L"      250.000000 Hz");
    EXPECT_EQ(info.FormatTimeText(4, -quarter, *settings, 3), info.FormatTimeText(4, quarter, *settings, 3));
    // Kind 2: the span as an elapsed time (1.5 s).
    EXPECT_EQ(info.FormatTimeText(2, 1500, *settings, 3), L" 0000:00:01.500 000");
    EXPECT_EQ(info.FormatTimeText(9, 0, *settings, 3), L"");
    // External sampling (or the sample-number mode): the position, nine blanks and ten digits.
    r.externalSampling = 2;
    EXPECT_EQ(info.FormatCursorValue(0, -1, 1, 1234, *settings, 3), L"         0000001234");
    EXPECT_EQ(info.FormatCursorValue(0, -1, 3, 1234, *settings, 3), std::wstring(19, L' '));
    EXPECT_EQ(info.FormatCursorValue(0, -1, 6, 1234, *settings, 3), L"");
    r.externalSampling = 0;
    EXPECT_EQ(info.FormatCursorValue(0, -1, 2, 77, *settings, kTimePoints), L"         0000000077");
    // The line table; window -1 draws nothing.
    EXPECT_EQ(CCursorInfo::GetLineKind(5), 4);
    EXPECT_EQ(CCursorInfo::GetLineKind(6), 0);
    EXPECT_EQ(info.Draw(-1), 0);
    EXPECT_EQ(info.FormatCursorText(1, -1, -1), L"");
}

// A live tab's cursor times count back from its newest sample, whose time is the logger's newest
// record's (here, without a logger link, now), as its time axis does: a live logger has no start
// time before a recording stamps one (the texts read 1601-01-01).
TEST(CursorInfo, ALiveTabsCursorTimesCountBackFromItsNewestSample) {
    CursorRig rig;
    ASSERT_NE(rig.unit, nullptr);
    CSettingParam* settings = rig.unit->GetSettingParam();
    stDeviceSetting& r = *settings->GetRecord();
    r.samplingIndex = 12;  // 1 ms
    r.startTime = r.stopTime = 0;
    r.triggerPosition = 0;
    CTabEx tab;
    tab.SetTabType(0);
    tab.dataCount[0] = 20000;
    CInfoHostRecord host;
    host.settings = settings;
    host.tab = &tab;
    CCursorInfo info(&host);
    // 5 s before the newest sample.
    const stSystemTime before = FieldsOfFileTime(stFileTime{GetLocalFileTime().value - 50000000});
    const std::wstring text = info.FormatCursorValue(0, -1, 1, 15000, *settings, 3);
    const stSystemTime after = FieldsOfFileTime(stFileTime{GetLocalFileTime().value - 50000000});
    EXPECT_EQ(text.find(L"1601"), std::wstring::npos) << text;
    const std::wstring year = std::to_wstring(before.year), later = std::to_wstring(after.year);
    EXPECT_TRUE(text.find(year) != std::wstring::npos || text.find(later) != std::wstring::npos) << text;
    wchar_t clock[3][16];
    std::swprintf(clock[0], 16, L"%02d:%02d:%02d", before.hour, before.minute, before.second);
    std::swprintf(clock[1], 16, L"%02d:%02d:%02d", after.hour, after.minute, after.second);
    EXPECT_TRUE(text.find(clock[0]) != std::wstring::npos || text.find(clock[1]) != std::wstring::npos)
        << text << " for " << clock[0];
    // A recorded file's tab keeps its stored start.
    tab.SetTabType(kTabTypeFile);
    EXPECT_NE(info.FormatCursorValue(0, -1, 1, 15000, *settings, 3).find(L"1601"), std::wstring::npos);
}

// ---------------------------------------------------------------- pen marks

class CPenHostRecord : public IPenHost {
public:
    CWindowEx* GetWaveWindow(int) override { return nullptr; }
    CTabEx* GetSelectedTab(int) override { return nullptr; }
    int GetActiveWindow() const override { return 0; }
    CSettingParam* GetSettings(int) override { return nullptr; }
    CDataEx* GetDataHub() override { return nullptr; }
    bool IsReviewDisplay(int) override { return true; }
    int GetVerticalScroll(int) override { return 0; }
    bool HasVerticalScrollBar(int) override { return false; }
    int GetViewButtonState() override { return 0; }
    void GlideWaveKnob(int window, int amount) override { glides.emplace_back(window, amount); }
    std::vector<std::pair<int, int>> glides;
};

TEST(PenMarks, TipRowsReservedValuesAndTheEndsOfTheFollow) {
    // The first scale value falls on the band top, the second on the bottom.
    EXPECT_EQ(PenTipRow(1000, 1000, -1000, 40, 80), 40);
    EXPECT_EQ(PenTipRow(-1000, 1000, -1000, 40, 80), 80);
    EXPECT_EQ(PenTipRow(0, 1000, -1000, 40, 80), 60);
    EXPECT_FALSE(IsMeasuredValue(kRawNoValue, 1));
    EXPECT_FALSE(IsMeasuredValue(kRawOver, 0));
    EXPECT_TRUE(IsMeasuredValue(123, 0));

    CPenHostRecord host;
    CPenEx pens(&host);
    pens.RequestFollow(1);
    pens.FollowBand(10, 1);  // 10 pixels or less ends it without a glide
    EXPECT_EQ(pens.GetFollow(1), 0);
    EXPECT_TRUE(host.glides.empty());
    pens.RequestFollow(1);
    pens.FollowBand(40, 1);
    pens.FollowBand(40, 1);  // the same amount again ends it
    EXPECT_EQ(host.glides.size(), 1u);
    EXPECT_EQ(pens.GetFollow(1), 0);
    // More than five changes of direction end it.
    pens.RequestFollow(2);
    int amount = 50;
    for (int k = 0; k < 10; ++k, amount = -amount - 1) pens.FollowBand(amount, 2);
    EXPECT_EQ(pens.GetFollow(2), 0);
    EXPECT_LE(host.glides.size(), 1u + 7u);
    EXPECT_EQ(pens.Draw(-1), 0);
    EXPECT_EQ(pens.GetDrawCount(0), 1);
}

// Label boxes that would overlap are stacked below one another in the order of their rows, then of
// their channels; a stack past the clip's bottom moves up; the marks keep their painting order.
TEST(PenMarks, LabelBoxesOfChannelsSharingABandAreStackedInsideTheClip) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> marks;  // (label top, channel) in painting order
        int clipTop, clipBottom;
        std::vector<int> tops;  // the label tops afterwards, in painting order
    };
    const Case cases[] = {
        {"apart", {{10, 0}, {40, 1}}, 0, 200, {10, 40}},
        {"one band", {{50, 1}, {50, 2}, {50, 0}}, 0, 200, {66, 82, 50}},
        {"touching", {{50, 0}, {60, 1}, {100, 2}}, 0, 200, {50, 66, 100}},
        {"at the bottom", {{180, 0}, {180, 1}, {180, 2}}, 0, 200, {154, 170, 186}},
        {"taller than the clip", {{5, 0}, {5, 1}, {5, 2}}, 0, 30, {0, 0, 16}},
    };
    for (const Case& c : cases) {
        std::vector<stPenMark> marks;
        for (const auto& [top, channel] : c.marks) {
            stPenMark m;
            m.labelTop = top;
            m.channel = channel;
            marks.push_back(m);
        }
        LayOutPenLabels(marks, c.clipTop, c.clipBottom);
        std::vector<int> tops;
        for (const stPenMark& m : marks) tops.push_back(m.labelTop);
        EXPECT_EQ(tops, c.tops) << c.what;
    }
}

}  // namespace
}  // namespace kx::test
