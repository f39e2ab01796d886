/*
 * Draws the value scales of up to four waveform windows. Each window keeps two surfaces, one for
 * the current channel's scale with its labels and handles and one for the axes of the other
 * channels. Init creates them. A frame's Draw selects the window into m_sel, compares what
 * StripInputs returns with the list kept from the last drawing, lets DrawScales repaint a surface
 * that differs, and copies the bands that hold pixels. What stays unpainted keeps the key colour
 * and is left out of the copy. The scale position methods choose each strip's column.
 */
#include "waveform/ScaleEx.h"

#include <algorithm>
#include <functional>

#include "connections/MasterTable.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/DataEx.h"
#include "core/values/Value.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveGeometry.h"
#include "waveform/WaveInternal.h"
#include "waveform/WaveView.h"

using namespace kx;

namespace {

constexpr int kFontHeight = 12;
constexpr int kLineMiddle = 0;
constexpr int kLineUpper = 1;
constexpr int kLineLower = 99;
constexpr int kLineZero = 100;
// Rows per band of a surface's drawn rectangles: the band edges cross the whole width, the rest is
// a strip's column.
constexpr int kBandRows = 8;

// The raw units one last shown digit of a channel's value text stands for, 1 where the text is not
// a plain range number (pulse counts, scaled and calculated channels keep the raw grid).
double ShownDigitStep(CSettingParam* settings, const CTabChannel& channel, const IChannelStatistics* calc) {
    // Calculated and pulse channels leave early because ValueText formats them in another way. For
    // a range number with a divisor of 2 and e of 3, raw 10 counts as 5 in the last of 4 - 3 = 1
    // decimals and reads 0.5, so one shown digit is 2 raw units.
    if (calc != nullptr || settings == nullptr || ChannelKindOf(channel) == kKindPulse) return 1.0;
    stValue converter(settings);
    const ChannelView view = converter.View(channel.channelNumber);
    double divisor = 0.0;
    int32_t e = 0;
    // The text's digits, 4 - e of them decimals, count raw / divisor.
    if (view.channel == nullptr || !converter.RangeNumberForm(view, divisor, e) || e < 0 || e > 4 ||
        !(divisor > 0.0))
        return 1.0;
    return divisor;
}

}  // namespace

CScaleEx::CScaleEx(IWaveView* view, CDataEx* hub) : m_view(view), m_hub(hub) {
    if (m_hub)
        for (int& id : m_hitRegion) id = m_hub->AllocHitRegion(L"CScaleEx");
}

CScaleEx::~CScaleEx() {
    if (m_hub)
        for (int id : m_hitRegion)
            if (id >= 0) m_hub->FreeHitRegion(id, L"CScaleEx");
}

// Here -1 means the active window. RequestRebuild, RequestRedraw and ResizeSurfaces do not come
// through here and take -1 as all four windows.
int CScaleEx::Resolve(int window) const {
    return window == -1 && m_view ? m_view->GetActiveWindowIndex() : window;
}

CTabEx* CScaleEx::TabOf(int window) const {
    window = Resolve(window);
    return m_view && Valid(window) ? m_view->GetSelectedTab(window) : nullptr;
}

// The pointer stays owned by m_surfaces and dies with the next ResizeSurfaces or Init of that
// window, so it must not be kept. It is null before Init has made the surface.
ISurface* CScaleEx::GetSurface(int window, int which) const {
    if (!Valid(window)) return nullptr;
    const WindowSurfaces& s = m_surfaces[static_cast<size_t>(window)];
    return which == 0 ? s.active.get() : s.back.get();
}

CTextEx* CScaleEx::GetLabelSet(int window) const {
    return Valid(window) ? m_surfaces[static_cast<size_t>(window)].labels.get() : nullptr;
}

// Drops and recreates the surfaces of one window, or of all four for -1. A window without a frame
// or graphics object ends up with no surfaces, and Draw then has nothing to copy for it; Init has
// to run again once the frame exists.
void CScaleEx::Init(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != Resolve(window)) continue;
        ResizeSurfaces(w);
        CWindowEx* frame = nullptr;
        if (m_view) {
            const int mode = m_view->GetTabRunMode(w);
            frame = mode == kWaveXy ? m_view->GetXyFrame(w) : m_view->GetYtWindow(w, 0);
        }
        IGraphics* graphics = GetGraphics();
        if (!frame || !graphics) continue;
        WindowSurfaces& s = m_surfaces[static_cast<size_t>(w)];
        ISurface* owner = frame->GetContentSurface();
        const SizeI client = frame->GetClientSize();
        const int width = std::max(client.cx, 1), height = std::max(client.cy, 1);
        s.active = graphics->CreateSurface();
        s.back = graphics->CreateSurface();
        s.active->Create(24, owner, width, height, L"m_pScaleVirtualScreen_Active", kScaleKeyColour);
        s.back->Create(24, owner, width, height, L"m_pScaleVirtualScreen_Back", kScaleKeyColour);
        s.active->FillRect(kScaleKeyColour, 0, 0, 0, 0);
        s.back->FillRect(kScaleKeyColour, 0, 0, 0, 0);
        s.labels =
            CTextEx::CTextExOnSurface(s.active.get(), m_hub, nullptr, kScaleLabelLines, kFontHeight, L"", 6);
        s.title = CTextEx::CTextExOnSurface(s.active.get(), m_hub, nullptr, 1, kFontHeight, L"", 6);
        if (s.labels) {
            s.labels->ClearAllLines(1);
            s.labels->SetText(kLineZero, L"-0");
            // The span ends take typed values; the view hears of their start and their end.
            s.labels->SetOwner(frame);
            s.labels->SetInputStartMessage(static_cast<int32_t>(WM_APP_INPUT_START));
            for (int line : {kLineUpper, kLineLower})
                if (CTextExItem* item = s.labels->GetLine(line)) {
                    item->keyInputKind = 1;
                    item->fontHeight = kFontHeight;  // the input box's size
                }
        }
        if (s.title) s.title->SetAngle(0, 90);
        m_rebuild[static_cast<size_t>(w)] = 1;
        m_redraw[static_cast<size_t>(w)] = 1;
    }
}

// Throws away rather than resizes: the surfaces, labels, bands and remembered inputs go together,
// so no stale input list can match a new, blank surface.
void CScaleEx::ResizeSurfaces(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        m_surfaces[static_cast<size_t>(w)] = WindowSurfaces{};
    }
}

// The rebuild flag repaints the other channels' surface and the redraw flag the current channel's,
// so this asks for both, while RequestRedraw leaves the other channels alone. Draw acts on the
// value 1 and sets both back to 0.
void CScaleEx::RequestRebuild(int window, int value) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        m_rebuild[static_cast<size_t>(w)] = value;
        m_redraw[static_cast<size_t>(w)] = value;
    }
}

void CScaleEx::RequestRedraw(int window, int value) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        if (m_redraw[static_cast<size_t>(w)] != value) m_redraw[static_cast<size_t>(w)] = value;
    }
}

std::pair<int32_t, int32_t> CScaleEx::GetRoundedSpan(const CTabEx& tab, const CTabChannel& channel) const {
    if (tab.roundingOff == 1) return {channel.GetValueA(), channel.GetValueB()};
    return RoundedSpan(channel.GetValueA(), channel.GetValueB());
}

// Fills m_sel for the steps of Draw that follow. It is cleared first and written only after the
// checks have passed, so a failure returns 0 with an empty selection and not a half-filled one.
int CScaleEx::SelectWindow(int window, CWindowEx* frame, int channel) {
    m_sel = stScaleSelection{};
    window = Resolve(window);
    if (!m_view || !Valid(window) || !m_view->IsWindowOpen(window)) return 0;
    if (!frame)
        frame = m_view->GetTabRunMode(window) == kWaveXy ? m_view->GetXyFrame(window)
                                                         : m_view->GetYtWindow(window, 0);
    if (!frame || frame->GetShowState() == 2) return 0;
    CTabEx* tab = m_view->GetSelectedTab(window);
    if (!tab) return 0;
    const int index = channel == -1 ? tab->GetCurrentChannel() : channel;
    CTabChannel* c = tab->GetChannel(index);
    CMasterTable* table = m_view->GetMasterTable();
    if (!c || index >= tab->GetChannelCount() || c->deviceSlot < 0 || !table) return 0;
    CSettingParam* settings = table->GetSettingParam(c->deviceSlot);
    const int itemClass = ItemClass(settings, c->tmpFileItem);
    if (itemClass < 1 || itemClass > 3) return 0;
    m_sel.window = window;
    m_sel.frame = frame;
    m_sel.tab = tab;
    m_sel.channel = index;
    m_sel.record = c;
    m_sel.slot = c->deviceSlot;
    m_sel.settings = settings;
    m_sel.itemClass = itemClass;
    m_sel.client = frame->GetClientSize();
    m_sel.origin = frame->GetClientOrigin();
    // The two stretch ends may be stored in either order, so they are sorted: ends of 300 and 100
    // give a band from 100 to 300 with its middle at 200.
    m_sel.bandTop = std::min(c->stretchTop, c->stretchBottom);
    m_sel.bandBottom = std::max(c->stretchTop, c->stretchBottom);
    m_sel.bandMiddle = (m_sel.bandTop + m_sel.bandBottom) / 2;
    m_sel.stripLeft = c->scalePosition;
    m_sel.stripRight = c->scalePosition + kScaleWidth;
    return 1;
}

// Picks the formatter by channel: calculated values use their definition, a channel without
// settings shows the raw number, pulse channels show a count, and the rest use the range text. The
// calculated case comes first because it does not need the settings.
std::wstring CScaleEx::ValueText(CSettingParam* settings, const CTabChannel& channel, int64_t value,
                                 const IChannelStatistics* calc) const {
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(value, -2147483647, 2147483647));
    if (calc) return calc->FormatCalcValue(channel.calcIndex, v, false);
    std::wstring text;
    if (!settings) return std::to_wstring(v);
    if (ChannelKindOf(channel) == kKindPulse) {
        stValue converter(settings);
        converter.FormatCountText(channel.channelNumber, v, text, 1, 1, 1);
        return text;
    }
    FormatChannelValueText(settings, channel.channelNumber, v, text);
    return text;
}

void CScaleEx::DrawAxisTicks(ISurface* surface, int x, int top, int bottom) {
    const uint32_t contrast = m_view && m_view->IsPrintingWhite() ? 0x000000 : 0xFFFFFF;
    surface->DrawLine(x, top, x, bottom + 1, 1, contrast, 0);
    surface->DrawLine(x - 4, top, x, top, 1, contrast, 0);
    surface->DrawLine(x - 4, bottom, x, bottom, 1, contrast, 0);
    // Inner ticks stop short of the bottom row, which already has its end tick. With a pitch of
    // 40, a band from 100 to 220 gets them at 140 and 180; a band no higher than the pitch gets a
    // single tick in the middle.
    if (bottom - top > kGridPitch) {
        for (int row = top + kGridPitch; row < bottom; row += kGridPitch)
            surface->DrawLine(x - 4, row, x, row, 1, contrast, 0);
    } else {
        const int middle = (top + bottom) / 2;
        surface->DrawLine(x - 4, middle, x, middle, 1, contrast, 0);
    }
}

// Paints the handles when active is set, then labels and title if a label set is given; with none
// it ends after the handles. widest is passed in and out: it grows to the wider span-end label,
// and DrawScales uses it to put the axis clear of the text. The channel's zeroRow is written as
// well, although the tab comes in as const.
void CScaleEx::DrawOneScale(ISurface* surface, CTextEx* labels, CTextEx* title, const CTabEx& tab, int index,
                            bool active, int& widest) {
    CTabChannel* c = const_cast<CTabEx&>(tab).GetChannel(index);
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    CSettingParam* settings = table && c ? table->GetSettingParam(c->deviceSlot) : nullptr;
    if (!c) return;
    const bool printing = m_view && m_view->IsPrintingWhite();
    const uint32_t contrast = printing ? 0x000000 : 0xFFFFFF;
    const int top = std::min(c->stretchTop, c->stretchBottom);
    const int bottom = std::max(c->stretchTop, c->stretchBottom);
    const int middle = (top + bottom) / 2;
    const int left = c->scalePosition;
    const auto [upper, lower] = GetRoundedSpan(tab, *c);
    const uint32_t colour = c->GetChannelColour();
    // A calculated channel's span and labels are in its definition's values and unit.
    const IChannelStatistics* calc = CalcStatisticsOf(table, tab, *c, settings);
    if (active) {
        // Handles of the current channel: its band edges across the area, two grips and a knob.
        const int width = surface->GetWidth();
        for (int row : {top, bottom}) {
            surface->DrawLine(0, row, width, row, printing ? 2 : 1, contrast, 0);
            surface->DrawLine(0, row, width, row, printing ? 2 : 1, colour, 2);
            surface->DrawRect(0, row - 4, kScaleInnerMargin, row + 5, 1, colour, contrast);
        }
        const int m = middle + 2;
        const PointI knob[6] = {{2, m - 6}, {7, m - 11}, {12, m - 6}, {12, m}, {7, m + 5}, {2, m}};
        surface->DrawPolygon(knob, 6, colour, contrast);
    }
    if (!labels) return;
    const int column = left + kScaleInnerMargin + 24;
    auto place = [&](int line, int row, const std::wstring& text, bool keyed) {
        // A span end being typed into keeps the typed text.
        if (line != labels->GetActiveInputLine()) labels->SetText(line, text);
        labels->SetTextColor(line, static_cast<int32_t>(contrast));
        labels->SetMoldColor(line, printing ? -1 : static_cast<int32_t>(printing ? 0xFFFFFF : 0x000000));
        if (keyed) labels->SetBackColor(line, static_cast<int32_t>(colour));
        // The extent is measured after the text is set, because the label is centred on its row: a
        // height of 12 at row 200 starts at 194.
        const SizeI size = labels->GetTextExtentOf(line, 0);
        labels->SetPosition(line, column, row - size.cy / 2);
        labels->SetLineState(line, 1);
        if (keyed) labels->LayoutInputBox(line);
    };
    // The sum is taken in 64 bits, as two large span ends can exceed 32: 2000000000 and 1000000000
    // add up to 3000000000 before halving to 1500000000.
    place(
        kLineMiddle, middle, ValueText(settings, *c, (static_cast<int64_t>(upper) + lower) / 2, calc), false);
    place(kLineUpper, top, ValueText(settings, *c, upper, calc), true);
    place(kLineLower, bottom, ValueText(settings, *c, lower, calc), true);
    widest = std::max(
        {widest, labels->GetTextExtentOf(kLineUpper, 0).cx, labels->GetTextExtentOf(kLineLower, 0).cx});
    // Zero mark.
    const int64_t zero = ZeroRow(upper, lower, top, bottom);
    c->zeroRow = static_cast<int32_t>(zero);
    if (zero < 0) {
        labels->SetLineState(kLineZero, 3);
    } else {
        const SizeI size = labels->GetTextExtentOf(kLineZero, 0);
        labels->SetTextColor(kLineZero, static_cast<int32_t>(contrast));
        // On screen the mark begins at left + 52 + widest, the column where DrawScales later draws
        // the axis, so widest has to be settled before this call.
        labels->SetPosition(
            kLineZero, left + (printing ? 32 : 52) + widest, static_cast<int>(zero) - size.cy / 2);
        labels->SetLineState(kLineZero, 1);
    }
    // Grid values every 40 pixels inside a band higher than 79 pixels.
    for (int line = 2; line <= 98; ++line) labels->SetLineState(line, 3);
    const int height = bottom - top;
    if (height > 79) {
        const int divisions = GridDivisions(height);
        const double digit = ShownDigitStep(settings, *c, calc);
        for (int m = 1; m < divisions && m + 2 <= 98; ++m) {
            const int row = top + m * kGridPitch;
            if (row >= bottom) break;
            place(m + 2,
                  row,
                  ValueText(settings, *c, GridValue(upper, lower, m + 2, divisions, digit), calc),
                  false);
        }
    }
    // Title.
    if (title) {
        std::wstring text = L"Logic";
        const int itemClass = ItemClass(settings, c->tmpFileItem);
        if (itemClass == 1) {
            std::wstring unit;
            if (calc) {
                unit = calc->CalcUnitText(c->calcIndex);
            } else if (settings) {
                stValue converter(settings);
                if (ChannelKindOf(*c) == kKindPulse)
                    converter.GetPulseUnitText(c->channelNumber, unit);
                else
                    converter.GetInputUnitText(c->channelNumber, unit);
            }
            text = ScaleTitle(left + kScaleWidth, c->name, unit, c->annotation);
        }
        title->SetText(0, text);
        title->SetTextColor(0, static_cast<int32_t>(colour));
        // The turned title starts below the middle by half its length, at an estimated 6 pixels a
        // character: 8 characters give 8 * 12 / 4 = 24 rows.
        title->SetPosition(
            0, left + kScaleInnerMargin + 2, middle + static_cast<int>(text.size()) * kFontHeight / 4);
        title->SetLineState(0, 1);
    }
}

// Paints one surface: 0 takes the current channel alone, whether or not its scaleShown is set, and
// 1 takes the other channels whose scaleShown is set. The caller clears the surface first, as
// nothing is erased here. The result is the widest span-end label, 0 if none was measured, or -1
// without a tab or surface.
int CScaleEx::DrawScales(int which, int window, CWindowEx* frame) {
    window = Resolve(window);
    (void)frame;
    CTabEx* tab = TabOf(window);
    if (!tab || !Valid(window)) return -1;
    WindowSurfaces& s = m_surfaces[static_cast<size_t>(window)];
    ISurface* surface = which == 0 ? s.active.get() : s.back.get();
    if (!surface) return -1;
    int widest = 0;
    const int current = tab->GetCurrentChannel();
    CMasterTable* table = m_view->GetMasterTable();
    int axisTop = 0, axisBottom = -1, axisLeft = 0;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        if (!c || !c->displayOn || !c->waveformShown) continue;
        const bool isCurrent = i == current;
        if (which == 0 ? !isCurrent : (isCurrent || !c->scaleShown)) continue;
        const int itemClass =
            ItemClass(table ? table->GetSettingParam(c->deviceSlot) : nullptr, c->tmpFileItem);
        if (itemClass != 1 && itemClass != 2) continue;
        DrawOneScale(surface,
                     which == 0 ? s.labels.get() : nullptr,
                     which == 0 ? s.title.get() : nullptr,
                     *tab,
                     i,
                     which == 0,
                     widest);
        if (which == 1) {
            // The scales of the other channels: an axis each, at their own column.
            const int top = std::min(c->stretchTop, c->stretchBottom);
            const int bottom = std::max(c->stretchTop, c->stretchBottom);
            DrawAxisTicks(surface, c->scalePosition + 52, top, bottom);
        } else {
            axisTop = std::min(c->stretchTop, c->stretchBottom);
            axisBottom = std::max(c->stretchTop, c->stretchBottom);
            axisLeft = c->scalePosition;
        }
    }
    if (which == 0) {
        // The axis waits until after the loop because its column depends on the label width found
        // there. Labels and title are drawn last and lie over it.
        if (axisBottom >= axisTop) DrawAxisTicks(surface, axisLeft + widest + 52, axisTop, axisBottom);
        if (s.labels) s.labels->Draw(surface);
        if (s.title) s.title->Draw(surface);
    }
    return widest;
}

// Updates the pointer state even when doDraw is not 1, as long as the window has a hit region.
// Returns -1 for a bad window, 0 when nothing is drawn and 1 after a pass. Without a target the
// surfaces are still brought up to date, just not copied.
int CScaleEx::Draw(int window, int doDraw, ISurface* target) {
    if (!Valid(window)) return -1;
    if (m_hub && m_hitRegion[static_cast<size_t>(window)] >= 0) {
        const HitRegion r = m_hub->GetHitRegion(m_hitRegion[static_cast<size_t>(window)]);
        CWindowEx* frame = m_view ? m_view->GetYtWindow(window, 0) : nullptr;
        const PointI at = frame ? frame->GetScreenPos() : PointI{};
        const PointI origin = frame ? frame->GetClientOrigin() : PointI{};
        m_pointer = {r.lastX - at.x - origin.x,
                     r.lastY - at.y - origin.y,
                     r.deltaX,
                     r.deltaY,
                     r.state == 1,
                     r.downSeen != 0};
    }
    if (doDraw != 1) return 0;
    if (!m_view || !m_view->IsWindowOpen(window)) return 0;
    CTabEx* tab = m_view->GetSelectedTab(window);
    if (!tab || (tab->tabState != -1 && tab->tabState != 0)) return 0;
    if (!SelectWindow(window, nullptr, -1)) return 0;
    const bool active = window == m_view->GetActiveWindowIndex();
    // Dragging is handled before the inputs are collected, so a change to the channel is noticed
    // in this same frame.
    if (active) TrackDrag();
    WindowSurfaces& s = m_surfaces[static_cast<size_t>(window)];
    const PointI at = m_sel.frame->GetScreenPos();
    // The strip scrolls with the window's content, while the clip below stays fixed to the client
    // area and leaves out its top 16 rows.
    const int x = at.x + m_sel.origin.x, y = at.y + m_sel.origin.y - m_sel.frame->GetScrollOffset().y;
    if (target) {
        const RectI clip{at.x + m_sel.origin.x,
                         at.y + m_sel.origin.y + 16,
                         at.x + m_sel.origin.x + m_sel.client.cx,
                         at.y + m_sel.origin.y + m_sel.client.cy};
        target->SetClipRect(&clip);
    }
    if (m_sel.client.cx > kScaleWidth) {
        if (active) HitTest(1);
        // Each surface is kept and drawn again only when asked or when what it shows changed;
        // otherwise a frame only copies its drawn bands.
        std::vector<int64_t> backInputs = StripInputs(1);
        if ((m_rebuild[static_cast<size_t>(window)] == 1 || backInputs != s.backInputs) && s.back) {
            s.back->FillRect(kScaleKeyColour, 0, 0, 0, 0);
            DrawScales(1, window, nullptr);
            s.backBands = DrawnBands(*s.back);
            s.backInputs = std::move(backInputs);
        }
        // The other channels are copied first, so the current channel's scale lies on top where
        // strips overlap.
        if (s.back && target) CopyBands(*s.back, s.backBands, target, x, y);
        std::vector<int64_t> activeInputs = StripInputs(0);
        // Typed text lives in the label set and is not among the inputs, so an open input line
        // forces a redraw in each frame.
        const bool typing = s.labels && s.labels->GetActiveInputLine() != -1;
        if ((m_view->IsPrintingWhite() || m_redraw[static_cast<size_t>(window)] == 1 || typing ||
             activeInputs != s.activeInputs) &&
            s.active) {
            s.active->FillRect(kScaleKeyColour, 0, 0, 0, 0);
            DrawScales(0, window, nullptr);
            s.activeBands = DrawnBands(*s.active);
            s.activeInputs = std::move(activeInputs);
        }
        if (s.active && target) CopyBands(*s.active, s.activeBands, target, x, y);
        if (active) HitTestLabels();
        m_redraw[static_cast<size_t>(window)] = 0;
        // In the narrow case below, the flags stay set, and a rebuild asked for meanwhile is done
        // once the window is wide enough again.
        m_rebuild[static_cast<size_t>(window)] = 0;
    } else if (active) {
        HitTest(0);
    }
    // No return lies between setting the clip and this line; one added there would leave the
    // target clipped.
    if (target) target->SetClipRect(nullptr);
    return 1;
}

int CScaleEx::HitTestInput(int window) {
    if (!Valid(window) || !m_view || m_view->GetTabRunMode(window) != kWaveYt) return -1;
    CTextEx* labels = m_surfaces[static_cast<size_t>(window)].labels.get();
    CWindowEx* frame = m_view->GetYtWindow(window, 0);
    if (!labels || !frame || frame->GetShowState() != 1) return -1;
    // The strip's surface lies in the frame's client area, scrolled as the window draws it.
    const PointI origin = frame->GetClientOrigin();
    labels->SetOwner(frame);
    labels->SetHitOrigin({origin.x, origin.y - frame->GetScrollOffset().y + frame->GetContentOrigin().y});
    // Only the span ends take input; the strip is the Y-T frame's, whichever window the hover named.
    for (int line : {kLineUpper, kLineLower})
        if (labels->HitTestInput(line) == line) return line;
    return -1;
}

// Gathers the numbers a strip's picture depends on, so that Draw can tell by comparing two lists
// whether to repaint. Anything new that DrawOneScale or DrawScales takes from the channel has to
// be added here, or the surface keeps its old picture. It needs m_sel filled by SelectWindow and
// returns an empty list otherwise.
std::vector<int64_t> CScaleEx::StripInputs(int which) const {
    std::vector<int64_t> inputs;
    const CTabEx* tab = m_sel.tab;
    if (!tab || !m_sel.frame) return inputs;
    CMasterTable* table = m_view ? m_view->GetMasterTable() : nullptr;
    const int current = tab->GetCurrentChannel();
    const std::hash<std::wstring> hash;
    inputs.reserve(which == 0 ? 24 : 8 + 6 * static_cast<size_t>(tab->GetChannelCount()));
    inputs.insert(inputs.end(),
                  {reinterpret_cast<intptr_t>(tab),
                   current,
                   m_sel.client.cx,
                   m_sel.client.cy,
                   m_view && m_view->IsPrintingWhite() ? 1 : 0});
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = const_cast<CTabEx*>(tab)->GetChannel(i);
        if (!c || (which == 0) != (i == current)) continue;
        CSettingParam* settings = table ? table->GetSettingParam(c->deviceSlot) : nullptr;
        inputs.insert(inputs.end(),
                      {i,
                       c->displayOn,
                       c->waveformShown,
                       c->scaleShown,
                       c->stretchTop,
                       c->stretchBottom,
                       c->scalePosition,
                       ItemClass(settings, c->tmpFileItem)});
        if (which != 0) continue;
        const auto [upper, lower] = GetRoundedSpan(*tab, *c);
        // Settings go in by address: a change inside the same settings object does not alter that
        // entry and needs RequestRedraw.
        inputs.insert(inputs.end(),
                      {upper,
                       lower,
                       c->GetChannelColour(),
                       c->deviceSlot,
                       c->channelNumber,
                       c->dataOrderKind,
                       c->calcIndex,
                       reinterpret_cast<intptr_t>(settings),
                       static_cast<int64_t>(hash(c->name)),
                       static_cast<int64_t>(hash(c->annotation))});
    }
    return inputs;
}

// Joins bands that touch and have the same sides, to copy fewer rectangles: rows 0 to 8 and 8 to
// 16, both from column 0 to 64, become one band of 16 rows.
std::vector<RectI> CScaleEx::DrawnBands(const ISurface& surface) {
    std::vector<RectI> bands = surface.OpaqueBands(kScaleKeyColour, kBandRows);
    std::vector<RectI> joined;
    for (const RectI& b : bands) {
        if (!joined.empty() && joined.back().bottom == b.top && joined.back().left == b.left &&
            joined.back().right == b.right)
            joined.back().bottom = b.bottom;
        else
            joined.push_back(b);
    }
    return joined;
}

void CScaleEx::CopyBands(ISurface& surface, const std::vector<RectI>& bands, ISurface* target, int x, int y) {
    for (const RectI& b : bands) {
        const int width = b.right - b.left, height = b.bottom - b.top;
        surface.TransparentBltTo(
            target, kScaleKeyColour, x + b.left, y + b.top, width, height, b.left, b.top, width, height);
    }
}

int CScaleEx::GetScalePosition(int window, int tabIndex, int channel) {
    (void)tabIndex;
    CTabEx* tab = TabOf(window);
    const CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    return c && channel < kTabChannels ? c->scalePosition : 0;
}

int CScaleEx::SetScalePosition(int position, int window, int tabIndex, int channel) {
    (void)tabIndex;
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetYtWindow(window, 0) : nullptr;
    if (!c || !frame) return 0;
    const int width = frame->GetClientSize().cx;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. In a window narrower than the strip both are -1, and so is the position.
    c->scalePosition = std::clamp(position, -1, std::max(width - kScaleWidth, -1));
    return c->scalePosition;
}

// Keeps the channel's column if it collides with no shown scale, otherwise moves it to the first
// free column from the left. Then channels whose scale is hidden get a free column too, ready for
// when they are shown.
int CScaleEx::ApplyScalePosition(int window, int tabIndex, int channel) {
    window = Resolve(window);
    CTabEx* tab = TabOf(window);
    CTabChannel* c = tab ? tab->GetChannel(channel) : nullptr;
    CWindowEx* frame = m_view && Valid(window) ? m_view->GetYtWindow(window, 0) : nullptr;
    if (!c || !frame) return 0;
    const int width = frame->GetClientSize().cx;
    const int limit = std::max(width - kScaleWidth, 0);
    auto overlapsShown = [&](int x, int top, int bottom, int self) {
        for (int i = 0; i < tab->GetChannelCount(); ++i) {
            if (i == self) continue;
            const CTabChannel* o = tab->GetChannel(i);
            if (!o || !o->waveformShown || !o->scaleShown || !o->displayOn) continue;
            if (RectsOverlap(x,
                             top,
                             bottom,
                             o->scalePosition,
                             std::min(o->stretchTop, o->stretchBottom),
                             std::max(o->stretchTop, o->stretchBottom)))
                return true;
        }
        return false;
    };
    // Tries each column from the left and settles for 0 when none is free, so strips can overlap
    // in a crowded window.
    auto freePosition = [&](int top, int bottom, int self) {
        for (int x = 0; x <= width - kScaleWidth - 1; ++x)
            if (!overlapsShown(x, top, bottom, self)) return x;
        return 0;
    };
    const int top = std::min(c->stretchTop, c->stretchBottom),
              bottom = std::max(c->stretchTop, c->stretchBottom);
    int position = std::min(limit, std::max(0, c->scalePosition));
    if (overlapsShown(position, top, bottom, channel)) position = freePosition(top, bottom, channel);
    SetScalePosition(position, window, tabIndex, channel);
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        CTabChannel* o = tab->GetChannel(i);
        if (!o || i == channel || o->scaleShown) continue;
        const int ot = std::min(o->stretchTop, o->stretchBottom),
                  ob = std::max(o->stretchTop, o->stretchBottom);
        // Hidden scales are compared with shown ones and not with each other, so two of them may
        // get the same column.
        SetScalePosition(freePosition(ot, ob, i), window, tabIndex, i);
    }
    return position;
}
