// The painting step of the Y-T drawer: the new display points of a frame become lines, min/max
// bars and stacks of logic bits in each channel's band, with the marks of the points on top.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "connections/MasterTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabColumns.h"
#include "tabs/model/TabEx.h"
#include "uikit/Graphics.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

namespace {

constexpr uint32_t kGrey = 0x808080;

// The layout of a logic stack, main window / focus window.
struct LogicLayout {
    int rowStep, extraStep, firstOffset, levelHeight, secondOffset;
};
// In the main window bit 5 has its high row at top + 10 + 7 + 40 = top + 57 and its low row 5
// below. LogicHalfHeight assumes these same steps, so the two must change together.
constexpr LogicLayout kLogicMain{8, 7, 10, 5, 1};
constexpr LogicLayout kLogicFocus{3, 0, 4, 1, 0};

int32_t At(const int32_t* row, int column, int stride) {
    // A null row or a column outside the row reads as 0, which is an ordinary value and not a gap.
    return row && column >= 0 && column < stride ? row[column] : 0;
}

// Whether a channel's display values are its raw values: analog channels other than strain inputs
// of bridge units and the charge-unit sensor inputs (decided once a frame, not per point).
bool IsPlainAnalog(const CTabChannel& channel, CSettingParam* settings) {
    // Without settings the answer is false, which sends the caller through ReadPointValue; that
    // function handles null settings itself.
    if (!settings || ChannelKindOf(channel) != kKindAnalog) return false;
    const int32_t unit = settings->GetUnitTypeOfChannel(channel.channelNumber);
    const int32_t input = settings->GetInputType(channel.channelNumber);
    if (unit == kUnitDcb && (input == kInpStrainG || input == kInpStrainS)) return false;
    if (unit == kUnitCha && input >= kInpIepe && input <= kInpMic) return false;
    return true;
}

// A bar of one colour as a fill inside the clip (a pattern copy rather than a pen and a brush).
void FillBar(ISurface* surface, int64_t left, int64_t top, int64_t right, int64_t bottom, const RectI& clip,
             uint32_t colour) {
    // The cut is made in 64 bits, so the casts below only see coordinates inside the clip. The
    // clip's left edge can be -1 when a frame starts at column 0, hence the extra limit at 0.
    left = std::max<int64_t>(left, std::max(clip.left, 0));
    top = std::max<int64_t>(top, std::max(clip.top, 0));
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    // An empty bar must not reach FillRect: a call with zero width and height is how whole layers
    // are cleared elsewhere in the drawer.
    if (right <= left || bottom <= top) return;
    surface->FillRect(colour,
                      static_cast<int>(left),
                      static_cast<int>(top),
                      static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
}

}  // namespace

int32_t CWaveDrawEx::ReadPointValue(const CTabChannel& channel, CSettingParam* settings, const int32_t* row,
                                    int stride) {
    // The raw column value is the starting point for every kind; without settings it is returned
    // unconverted.
    int32_t v = At(row, channel.tmpFileItem, stride);
    if (!settings) return v;
    switch (ChannelKindOf(channel)) {
        case kKindAnalog: {
            stValue converter(settings);
            return converter.AdjustStrainValue(1, channel.channelNumber, v);
        }
        case kKindPulse: {
            // Gap codes leave before any masking or scaling, so that IsGapValue still recognises
            // them. Masked to 24 bits, 0x7FFFFFFE would turn into the count 0xFFFFFE.
            if (v == kRawNoValue || v == kRawOver2 || v == static_cast<int32_t>(0x80000000u)) return v;
            if (settings->GetModelId() == kModelKelmar) {
                // Without an alarm word of its own the count keeps its low 24 bits.
                if (channel.alarmItem == -1) v &= 0xFFFFFF;
                return settings->ComputePulseValue(channel.channelNumber, v);
            }
            stValue converter(settings);
            return converter.RevolutionScale(channel.channelNumber, v);
        }
        default:
            // The 16-bit no-value code is widened here because IsGapValue accepts 32766 as a gap
            // for analog channels only.
            if (v == kRawNoValue16 || v == kRawNoValue) return kRawNoValue;
            // The shift brings the channel's first bit to bit 0, where DrawLogicBits starts. It is
            // done unsigned so that a set top bit does not spread: 0x80000000 shifted by 16 gives
            // 0x8000.
            if (channel.logicShift > 0)
                v = static_cast<int32_t>(static_cast<uint32_t>(v) >> channel.logicShift);
            return v;
    }
}

void CWaveDrawEx::DrawLogicBits(int previousX, int x, ISurface* surface, int32_t levels, int32_t edges,
                                int bits, int focus, int top, const CTabChannel& channel, int colourKind) {
    if (!surface) return;
    // Each bit gets a horizontal line from a to b, on its high row when its level is set and on
    // its low row otherwise; a set edge bit adds a vertical line at a. With top 0 in the main
    // layout, bit 0 uses rows 10 and 15, bit 1 rows 18 and 23.
    const LogicLayout& l = focus ? kLogicFocus : kLogicMain;
    const int a = previousX, b = x;
    auto lv = static_cast<uint32_t>(levels);
    auto ed = static_cast<uint32_t>(edges);
    for (int i = 0; i < bits; ++i, lv >>= 1, ed >>= 1) {
        stPen pen;
        const bool hasPen = channel.GetBitPen(i, pen);
        const int high = top + l.firstOffset + (i / 4) * l.extraStep + i * l.rowStep;
        const int low = high + l.levelHeight;
        const bool level = (lv & 1u) != 0;
        if (ed & 1u) {
            if (colourKind == 2)
                surface->DrawLine(a, high, a, low, 3, kGrey, kPenSolid);
            else if (hasPen)
                surface->DrawLine(a, high, a, low, pen.width, pen.colour, pen.style);
        }
        if (hasPen)
            surface->DrawLine(std::min(a, b),
                              level ? high : low,
                              std::max(a, b),
                              level ? high : low,
                              pen.width,
                              pen.colour,
                              pen.style);
        // A set level gets a second line, one row lower in the main window and on the same row in
        // the focus window. It comes after the first line, so the grey of colour kind 2 lies on
        // top of the bit's own colour.
        if (level) {
            if (colourKind == 2)
                surface->DrawLine(a, high + l.secondOffset, b, high + l.secondOffset, 3, kGrey, kPenSolid);
            else if (hasPen)
                surface->DrawLine(
                    a, high + l.secondOffset, b, high + l.secondOffset, pen.width, pen.colour, pen.style);
        }
    }
}

namespace {
// The mark icons in the view's icon image, one under the other by mark bit: in the skin's column
// at x 224, below the system buttons there.
constexpr int kMarkIconsX = 224;
constexpr int kMarkIconsY = 224;
}  // namespace

void CWaveDrawEx::DrawMarks(ISurface* surface, const CTabEx& tab, const CTabChannel& channel,
                            CSettingParam* settings, const CDisplayRing& ring, const stWaveReadRecord& record,
                            int startX, int mode) {
    (void)tab;
    (void)channel;
    if (!settings || !m_view) return;
    // Marks come from a column of the logger's records, not from the channel, so one pass serves
    // all traces of that logger. A ring whose rows are too short for the column draws none.
    const int markColumn = FirstColumnOfKind(*settings, kDataMark);
    if (markColumn < 0 || markColumn >= ring.Stride()) return;
    ISurface* icons = m_view->GetIconImage();
    int32_t previous = 0;
    int64_t x = startX;
    for (int p = record.firstPoint; p < record.pending; ++p) {
        x += ring.Advance(p);
        const int32_t word = ring.First(p)[markColumn];
        // Only bits that were clear in the point before produce a mark, so a bit held over several
        // points gives one icon. After 0b0001, the word 0b1001 leaves 0b1000. As previous starts
        // at 0, bits set in the first point count as risen.
        const uint32_t rose = static_cast<uint32_t>(word) & ~static_cast<uint32_t>(previous);
        previous = word;
        for (int bit = 0; bit <= 10; ++bit) {
            if (!(rose & (1u << bit))) continue;
            // The icon ends at the point's column and the text starts 16 pixels to the right of
            // it.
            const int ix = ClampPixel(x == -1 ? 0 : x);
            if (icons)
                icons->TransparentBltTo(
                    surface, 0xFF00FF, ix - 16, 0, 16, 16, kMarkIconsX, kMarkIconsY + 16 * bit, 16, 16);
            // The focus window gets the icons without text.
            if (mode != 0) continue;
            std::wstring text;
            if (bit == 0) {
                // Bit 0 is labelled with the computer's local time at the moment of painting,
                // followed by a view text. Bits 3 to 10 use messages 0 to 7; bits 1 and 2 have an
                // icon only.
                const std::time_t now = std::time(nullptr);
                std::tm local{};
#ifdef _WIN32
                localtime_s(&local, &now);
#else
                localtime_r(&now, &local);
#endif
                wchar_t buffer[64];
                std::swprintf(buffer, 64, L"%02d:%02d ", local.tm_hour, local.tm_min);
                text = buffer + m_view->GetViewText(957);
            } else if (bit >= 3) {
                text = settings->GetMarkSetting().messages[bit - 3];
            }
            if (!text.empty()) {
                surface->SetBackgroundMode(kBkTransparent);
                surface->SetTextColour(0xFFFFFF);
                surface->TextOutAt(ix + 16, 16, text);
            }
        }
    }
}

int CWaveDrawEx::PaintTraces(int referenceSlot, int index, CWindowEx* target, int mode) {
    // The result is -1 when the window, tab or surface cannot be drawn, and 0 when no channel
    // qualified. Otherwise the first channel that qualifies runs setUpFrame once, and each channel
    // then turns its logger's record and ring into segments. Rings and records must have been
    // prepared for this frame beforehand; the read positions are not moved here.
    if (!m_view || !target || target->GetShowState() == 2) return -1;
    if (index == -1 && m_view->GetActiveWindowIndex() == -1) return -1;
    CTabEx* tab = TabOf(index);
    if (!tab || tab->busy == 1) return -1;
    CMasterTable* table = m_view->GetMasterTable();
    ISurface* surface = target->GetContentSurface();
    if (!table || !surface) return -1;
    const SizeI client = target->GetClientSize();
    const int usableHeight = std::max(client.cy, 0);
    const SizeI content = target->GetContentSize();
    const int type = tab->GetTabType();
    const bool review = IsReviewMode(*target);
    // An empty group tab takes the first logger's record as its reference, whatever slot was
    // passed in.
    const int refSlot = type == kTabTypeEmptyGroup ? 0 : referenceSlot;
    if (refSlot < 0 || refSlot >= kWaveSlots) return 0;
    const stWaveReadRecord& ref = m_records[static_cast<size_t>(refSlot)];
    const int64_t frameAdvance = ref.advance;
    const int alternateAll = m_view->GetDebugButton(11) != 0 ? 1 : 0;
    const int alternateOdd = m_view->GetDebugButton(9) != 0 ? 1 : 0;

    int result = 0;
    bool setUp = false;
    bool marksDrawn = false;
    int64_t startX = -1;  // the first point's previous x
    int64_t n = 0;
    // Run lazily from the channel loop, so a frame in which no channel passes the tests neither
    // clears nor scrolls the surface.
    auto setUpFrame = [&] {
        setUp = true;
        // The advance is limited to one column less than the content width, and this limited value
        // is also what the caller gets back.
        n = std::min<int64_t>(frameAdvance, std::max(content.cx - 1, 0));
        result = static_cast<int>(n);
        // A group tab's main window is cleared and painted from scratch, so it reports no advance.
        if (IsGroupTabType(type) && mode == 0 && !review) {
            surface->FillRect(-1, 0, 0, 0, 0);
            result = 0;
        }
        int64_t s = target->m_ringWrite.x;
        // The surface is used as a ring of columns. With a width of 1000, a write position of 990
        // and an advance of 12, 1002 reaches 999 and the frame starts again at column 0.
        if (s + n >= content.cx - 1) {
            target->m_restartX = 0;
            target->m_ringWrite.x = 0;
            s = 0;
        }
        if (!review) {
            if (ref.filled && tab->timeScale) tab->timeScale->ResetScroll();
            // A recorded screen is drawn whole every frame: the columns its records no longer
            // reach (a longer division, the data's end) are cleared as well.
            if (IsRequestTabType(type))
                target->RingScroll(content.cx, 0);
            else
                target->RingScroll(static_cast<int>(n), static_cast<int>(s));
            // One column before the write position, where the last frame's final point lies. With
            // s = 100 and a first advance of 1, the new point lands on column 100 and is joined to
            // column 99.
            startX = s - 1;
        } else {
            if (mode == 1) target->ScrollLayer(content.cx);
            startX = -1;
        }
    };

    const int count = tab->GetChannelCount();
    if (count <= 0) return 0;
    int current = tab->GetCurrentChannel();
    // The channels of an X-Y tab are taken in pairs, so the even one of the pair is used: 5
    // becomes 4.
    if (tab->GetWaveKind() == kWaveXy) current &= ~1;
    current = std::clamp(current, 0, count - 1);
    for (int step = 1; step <= count; ++step) {
        const int i = (current + step) % count;  // the current channel comes last, on top
        // The focus window shows the current channel alone, yet the loop still has to reach it as
        // its last step.
        if (mode == 1 && i != current) continue;
        CTabChannel* c = tab->GetChannel(i);
        if (!c || !c->displayOn || c->deviceSlot < 0 || c->deviceSlot >= kWaveSlots) continue;
        const stWaveReadRecord& r = m_records[static_cast<size_t>(c->deviceSlot)];
        CDisplayRing& ring = m_rings[static_cast<size_t>(c->deviceSlot)];
        if (r.slot == -1 || !ring.IsOpen()) continue;
        CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
        const int itemClass = ItemClass(settings, c->tmpFileItem);
        if (!settings || itemClass < 1 || itemClass > 3) continue;
        if (IsRequestTabType(type) || IsGroupTabType(type)) {
            if (c->paintState == 2) continue;
            // The change to state 2 takes effect from the next frame: the channel is still painted
            // in this one and skipped afterwards.
            if (c->paintState == 1 && tab->completion) c->paintState = 2;
        }
        if (!setUp) setUpFrame();
        // Band and span.
        int top = c->stretchTop, bottom = c->stretchBottom;
        const int bits = c->logicBits;
        if (mode == 1) {
            top = 0;
            bottom = usableHeight;
            // The focus stack is placed by its bit count, at 3 rows a bit as in the focus layout:
            // 8 bits give top 9, or 17 on a live tab.
            if (itemClass == 2 && bits > 0) top = (48 - 3 * bits) / 2 - 3 + (IsLiveTabType(type) ? 8 : 0);
        } else if (itemClass == 2 && bits > 0) {
            // The stack has a fixed height and is centred in the channel's band: 8 bits in a band
            // of 100 to 300 give 200 - 43 = 157 to 243.
            const int middle = (top + bottom) / 2;
            const int half = LogicHalfHeight(bits);
            top = middle - half;
            bottom = middle + half;
        }
        const int kind = ChannelKindOf(*c);
        int32_t upper = c->GetValueA(), lower = c->GetValueB();
        // A calculated channel's span is in its computed values already.
        const bool calcSpan = itemClass == 1 && c->calcIndex >= 0 && c->IsCalcActive(settings);
        // The span ends must be in the same units as the converted point values, or the rows would
        // not match the scale.
        if (!calcSpan && (kind == kKindAnalog || kind == kKindPulse)) {
            upper = settings->ToScaleValueFlat(kind, c->channelNumber, upper);
            lower = settings->ToScaleValueFlat(kind, c->channelNumber, lower);
        }
        if (itemClass == 1 && upper == lower) continue;
        const CRowScale rows(upper, lower, top, bottom);
        RectI clip{0, 0, content.cx, content.cy};
        if (mode == 0) {
            // The clip covers just the new columns and this channel's band, with one extra row
            // above and below because bars reach one row past their values. Without it a trace
            // could paint over columns of earlier frames or other bands.
            clip = {ClampPixel(startX), top - 1, ClampPixel(startX + n + 1), bottom + 1};
            surface->SetClipRect(&clip);
        }
        // A calculated channel's trace is its definition evaluated over each row the ring holds (a
        // minimum/maximum ring's rows: the definition over the columns' minima and maxima).
        IChannelStatistics* calc = nullptr;
        if (calcSpan) {
            CTmpFileCtrlEx* controller = RingController(*tab, *c, mode);
            // Without a controller calc stays null, and the points are read through ReadPointValue
            // instead.
            calc = controller ? controller->GetCalculation() : nullptr;
        }
        const bool plain = !calc && IsPlainAnalog(*c, settings);
        auto pointValue = [&](const int32_t* row) {
            if (!calc) return ReadPointValue(*c, settings, row, ring.Stride());
            int32_t v = kRawNoValue;
            // A row for which the definition yields nothing becomes a no-value code and so a gap
            // in the trace.
            return row && calc->ComputeCalcChannel(c->calcIndex, row, v) ? v : kRawNoValue;
        };
        auto value = [&](const int32_t* row) {
            return plain ? At(row, c->tmpFileItem, ring.Stride()) : pointValue(row);
        };
        ++m_stats.channelsPainted;
        // The main and focus windows remember their last point separately, since each one
        // continues its own trace.
        stRememberedValues& memory = c->remembered[mode == 0 ? 0 : 1];
        int32_t prevFirst = memory.first, prevSecond = memory.second;
        bool havePrevious = memory.valid;
        // When points were skipped, the remembered point is no longer the neighbour of the first
        // one drawn. The point just before it is still in the ring and takes its place.
        if (r.filled && r.firstPoint > 0) {
            const int32_t* f = ring.First(r.firstPoint - 1);
            prevFirst = pointValue(f);
            prevSecond = ring.IsMinMax() ? pointValue(ring.Second(r.firstPoint - 1)) : prevFirst;
            havePrevious = true;
        }
        const stPen pen = c->GetDrawPen();
        const uint32_t brush = c->GetDrawBrush();
        // The rows of a point's values serve again as the next point's previous rows.
        const bool traceRows = itemClass == 1;
        // The previous rows are worked out from the values and not from the remembered rows,
        // because band or span may have changed since the last frame.
        int64_t prevRowFirst = traceRows ? rows.Row(prevFirst) : 0;
        int64_t prevRowSecond = traceRows ? rows.Row(prevSecond) : 0;
        int64_t previousX = startX;
        for (int p = r.firstPoint, slot = ring.Slot(p); p < r.pending; ++p, slot = ring.NextSlot(slot)) {
            const int32_t advance = ring.AdvanceAtSlot(slot);
            int64_t x = previousX + advance;
            // On a live tab an advance wider than the whole content is not followed; the point is
            // put at the scroll offset plus the client width.
            if (IsLiveTabType(type) && advance > content.cx) {
                const int64_t synced = target->GetScrollOffset().x + client.cx;
                previousX = synced - x;
                x = synced;
            }
            const int32_t first = value(ring.FirstAtSlot(slot));
            const int32_t second = ring.IsMinMax() ? value(ring.SecondAtSlot(slot)) : first;
            const int64_t rowFirst = traceRows ? rows.Row(first) : 0;
            const int64_t rowSecond = !traceRows ? 0 : ring.IsMinMax() ? rows.Row(second) : rowFirst;
            const int64_t number = ring.ReadCount() + p;
            const bool alternate = alternateAll || (alternateOdd && ((p + r.readIndex) & 1));
            bool onlyRemember = !havePrevious;
            // The first point ever read from a ring has nothing before it on a group tab, so it
            // only sets the start of the trace.
            if (IsGroupTabType(type) && number == 0) {
                onlyRemember = true;
                if (type == kTabTypeLiveGroup) previousX = x;
            }
            // In review mode one point is left undrawn: the first for value traces, where it only
            // gives the starting position, and the last for logic.
            if (review && ((itemClass != 2 && p == r.firstPoint) || (itemClass == 2 && p == r.pending - 1)))
                onlyRemember = true;
            // A gap at either end suppresses the segment. For the points 10, gap, 20, 30 only 20
            // to 30 is drawn, because the gap is remembered as the previous value as well.
            const bool gap = IsGapValue(first, kind) || IsGapValue(second, kind) ||
                             IsGapValue(prevFirst, kind) || IsGapValue(prevSecond, kind);
            if (!onlyRemember && !gap) {
                const int32_t px = ClampPixel(previousX), cx = ClampPixel(x);
                if (itemClass == 1 && ring.IsMinMax()) {
                    // The bar covers the point's own minimum to maximum and is stretched to touch
                    // the previous bar. With previous rows 200 (first) and 150 (second) and new
                    // rows 120 and 90, it runs from min(200, 90) = 90 to max(120, 150) = 150. If
                    // the ranges overlap, nothing is added.
                    int64_t r1 = prevRowFirst;
                    int64_t r2 = rowSecond;
                    int64_t r3 = rowFirst;
                    int64_t r4 = prevRowSecond;
                    ClampSegmentRows(r1, r3, content.cy);
                    ClampSegmentRows(r2, r4, content.cy);
                    const int64_t barTop = std::min(r1, r2);
                    int64_t barBottom = std::max(r3, r4);
                    // A point whose minimum and maximum share a row would otherwise have no
                    // height.
                    if (barBottom <= barTop) barBottom = barTop + 1;
                    // The alternate colours need an outline and a filling, as does a brush that
                    // differs from the pen. When both colours agree, a plain fill gives the bar,
                    // and FillBar cuts it to the clip itself.
                    if (alternate)
                        surface->DrawRect(px,
                                          ClampPixel(barTop - 1),
                                          ClampPixel(x + 1),
                                          ClampPixel(barBottom + 1),
                                          1,
                                          tab->alternateBrush,
                                          tab->alternatePen.colour);
                    else if (brush == pen.colour)
                        FillBar(surface, previousX + 1, barTop - 1, x + 1, barBottom + 1, clip, brush);
                    else
                        surface->DrawRect(ClampPixel(previousX + 1),
                                          ClampPixel(barTop - 1),
                                          ClampPixel(x + 1),
                                          ClampPixel(barBottom + 1),
                                          1,
                                          brush,
                                          pen.colour);
                } else if (itemClass == 1) {
                    int64_t r1 = prevRowFirst;
                    int64_t r2 = rowFirst;
                    ClampSegmentRows(r1, r2, content.cy);
                    const stPen& use = alternate ? tab->alternatePen : pen;
                    // Points with no advance between them share a column, so the segment is a
                    // vertical line, drawn from its upper row to its lower one.
                    if (px == cx)
                        surface->DrawLine(px,
                                          ClampPixel(std::min(r1, r2)),
                                          px,
                                          ClampPixel(std::max(r1, r2)),
                                          use.width,
                                          use.colour,
                                          use.style);
                    else
                        surface->DrawLine(
                            px, ClampPixel(r1), cx, ClampPixel(r2), use.width, use.colour, use.style);
                } else if (itemClass == 2) {
                    // In a minimum/maximum ring the second row's word supplies the edges;
                    // otherwise the levels serve as edges too. A channel with no bit count is
                    // drawn as one bit.
                    DrawLogicBits(px,
                                  ClampPixel(x + 1),
                                  surface,
                                  first,
                                  ring.IsMinMax() ? second : first,
                                  std::max(bits, 1),
                                  mode,
                                  top,
                                  *c,
                                  alternate ? 2 : 0);
                }
                ++m_stats.pointsDrawn;
            }
            // This also runs for gaps and undrawn points, so that the next point always refers to
            // its true neighbour.
            prevFirst = first;
            prevSecond = second;
            prevRowFirst = rowFirst;
            prevRowSecond = rowSecond;
            havePrevious = true;
            previousX = x;
        }
        // The next frame continues from these values. With no new points they are stored back
        // unchanged, unless a filled record replaced them above.
        memory.first = prevFirst;
        memory.second = prevSecond;
        // The rows of the last point: the pen marks put their tips there.
        memory.rows[0] = ClampPixel(prevRowFirst);
        memory.rows[1] = ClampPixel(prevRowSecond);
        memory.minMax = ring.IsMinMax() ? 1 : 0;
        memory.valid = havePrevious;
        // Marks are drawn once a frame, with the first suitable channel, so later traces lie over
        // them. The band clip is lifted first because the icons sit at the top of the surface,
        // outside most bands; the next channel sets its own clip.
        if (!marksDrawn && !IsGroupTabType(type) && FirstColumnOfKind(*settings, kDataMark) >= 0) {
            marksDrawn = true;
            if (mode == 0) surface->SetClipRect(nullptr);
            DrawMarks(surface, *tab, *c, settings, ring, r, static_cast<int>(ClampPixel(startX)), mode);
        }
    }
    // The surface outlives this call, so the last band's clip is removed to keep it from cutting
    // off later drawing.
    surface->SetClipRect(nullptr);
    return setUp ? result : 0;
}
