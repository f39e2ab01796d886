/*
 * Works out, paints and hit-tests the pen marks at the right edge of a display window, and glides
 * the view so that the current channel's band comes into sight. Draw rebuilds a window's marks and
 * clip rectangle from the selected tab, spreads the label boxes with LayOutPenLabels and then
 * handles picks. Paint only reads what the last Draw stored, so Draw has to run first.
 * FollowAmount measures how far the band is off and FollowBand decides whether to move, both using
 * flags kept per window.
 */
#include "waveform/cursors/PenEx.h"

#include <algorithm>
#include <cstdlib>

#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"

using namespace kx;

namespace kx {

// Maps linearly: first lands on bandTop, second on bandBottom, and values beyond them fall outside
// the band. With first 100, second 0, a band from 20 to 220 and value 25, the row is 220 + 25 *
// 200 / -100 = 170. Equal ends return bandBottom, which avoids dividing by zero.
int64_t PenTipRow(int32_t value, int32_t first, int32_t second, int32_t bandTop, int32_t bandBottom) {
    const int64_t span = static_cast<int64_t>(second) - first;
    if (span == 0) return bandBottom;
    return bandBottom +
           (static_cast<int64_t>(value) - second) * (static_cast<int64_t>(bandBottom) - bandTop) / span;
}

}  // namespace kx

void CPenEx::EndFollow(int window) {
    Set(m_follow, window, 0);
    Set(m_reversals, window, 0);
    Set(m_lastAmount, window, 0);
}

// Three things stop a follow: a distance within 10, more than 5 changes of direction, or the same
// amount twice running, meaning the last glide changed nothing. The stored amount starts at 0, so
// a first negative amount already counts as a change: -40, 40, -40, 40, -40, 40 counts six, and
// the seventh call ends the follow.
void CPenEx::FollowBand(int amount, int window) {
    if (window < 0 || window > 3) return;
    if (std::abs(amount) <= 10) {
        EndFollow(window);
        return;
    }
    if (Get(m_follow, window) != 1) return;
    if (Get(m_reversals, window) > 5) {
        EndFollow(window);
        return;
    }
    const int last = Get(m_lastAmount, window);
    if ((amount < 0 && last >= 0) || (amount > 0 && last < 0))
        Set(m_reversals, window, Get(m_reversals, window) + 1);
    if (amount == last) {
        EndFollow(window);
        return;
    }
    Set(m_lastAmount, window, amount);
    if (m_host) m_host->GlideWaveKnob(window, amount);
}

// A positive result means the band lies too low. lo, hi and the clip rows are screen rows, while
// bandTop and bandBottom are rows of the scrolled content, so only these two may be compared with
// scroll.
int CPenEx::FollowAmount(int window, int lo, int hi, int clipTop, int clipBottom, int bandTop, int bandBottom,
                         int scroll, int clientHeight) {
    const int bandCentre = lo + std::abs(hi - lo) / 2;
    const int clipCentre = clipTop + std::abs(clipBottom - clipTop) / 2;
    const int centring = Get(m_follow, window) == 1 ? bandCentre - clipCentre : 0;
    const int state = m_host ? m_host->GetViewButtonState() : 0;
    if (state == 1) {
        if (clientHeight < bandBottom - bandTop) {
            Set(m_bandFits, window, 0);
            return bandCentre - clipCentre;
        }
        // An edge is pulled back only if the band has stood wholly in view since the flag was last
        // cleared. With scroll 150 and bandTop 100 the result is then -50.
        if (scroll > bandTop) return Get(m_bandFits, window) == 1 ? bandTop - scroll : 0;
        if (scroll + clientHeight < bandBottom)
            return Get(m_bandFits, window) == 1 ? bandBottom - scroll - clientHeight : 0;
        Set(m_bandFits, window, 1);
        return 0;
    }
    if (state == 0) m_bandFits.fill(0);
    return centring;
}

int CPenEx::Draw(int window) {
    if (!m_host) return 0;
    if (window == -1) {
        window = m_host->GetActiveWindow();
        if (window == -1) return -1;
    }
    if (window < 0 || window > 3) return 0;
    Set(m_drawCount, window, Get(m_drawCount, window) + 1);
    std::vector<stPenMark>& marks = m_marks[static_cast<size_t>(window)];
    // Cleared before the checks below, so that a window without a usable tab paints no stale
    // marks.
    marks.clear();
    CWindowEx* wave = m_host->GetWaveWindow(window);
    CTabEx* tab = m_host->GetSelectedTab(window);
    if (!wave || !tab || (tab->tabState != 0 && tab->tabState != -1) || tab->GetChannelDevice(-1) < 0)
        return 0;
    const PointI origin = wave->GetLocate();
    const std::array<int32_t, 4> frame = wave->GetMargins();
    const std::array<int32_t, 4> inner = wave->GetExtraMargins();
    const int width = wave->GetWidth(), height = wave->GetHeight();
    const bool bar = m_host->HasVerticalScrollBar(window);
    const int scroll = m_host->GetVerticalScroll(window);
    const int clientHeight = wave->GetClientSize().cy;
    const RectI clip{origin.x + frame[0],
                     origin.y + frame[1] + 16,
                     origin.x + width - (bar ? 16 : 0),
                     origin.y + 16 + height - frame[3] - (bar ? 16 : 0)};
    // The tips stand at the client's right edge, the label boxes in the window's right margin.
    const int column = origin.x + width - inner[2] - frame[2] - (bar ? 16 : 0);
    const int top = origin.y + frame[1] + 16;
    m_clip[static_cast<size_t>(window)] = clip;
    const int count = tab->GetChannelCount();
    // Copied before the loop because a pick inside it can change the tab's current channel; this
    // pass finishes with the old one and the next Draw takes up the new one.
    const int current = tab->GetCurrentChannel();
    for (int step = 1; step <= count; ++step) {
        const int i = (current + step) % count;  // the current channel last, on top
        CTabChannel* c = tab->GetChannel(i);
        if (!c || (!c->displayOn && tab->GetWaveKind() != kWaveFft)) continue;
        if (!c->waveformShown) {
            Set(m_markRow, window, 0);
            continue;
        }
        CSettingParam* settings = m_host->GetSettings(c->deviceSlot);
        const int itemClass = KindClass(c->dataOrderKind) >= 1 && KindClass(c->dataOrderKind) <= 3
                                  ? (c->dataOrderKind == kDataLogic     ? 2
                                     : KindClass(c->dataOrderKind) == 3 ? 3
                                                                        : 1)
                                  : 0;
        if (!settings || itemClass == 0) continue;
        const int32_t first = c->GetValueA(), second = c->GetValueB();
        if (first == second) continue;
        // The current channel comes last and writes its own row further down, so the loop order
        // decides which row remains.
        Set(m_markRow, window, 0);
        const bool review = m_host->IsReviewDisplay(window);
        const int32_t value = review ? c->referenceValues[4] : c->remembered[0].first;
        const int64_t row = review ? PenTipRow(value, first, second, c->stretchTop, c->stretchBottom)
                                   : c->remembered[0].rows[0];
        const bool wide = c->tmpFileItem >= 0 && settings->GetRecord() &&
                          settings->GetDataOrderEntry(c->tmpFileItem).width >= 4;
        const bool reserved = !IsMeasuredValue(value, wide ? 1 : 0);
        const int y = static_cast<int>(row - scroll + top);
        const int bandTop = c->stretchTop + top;
        const int half = (c->stretchBottom - c->stretchTop) / 2;
        const int labelTop = bandTop + half - scroll - 7;
        const int lo = bandTop - scroll - 40;
        const int hi = bandTop + 2 * half - scroll + 40;
        if (i == current) {
            // Following comes before the visibility test below; otherwise a current band outside
            // the clip would be skipped and never brought back.
            const int amount = FollowAmount(
                window, lo, hi, clip.top, clip.bottom, c->stretchTop, c->stretchBottom, scroll, clientHeight);
            FollowBand(amount, window);
            if (!reserved)
                Set(m_markRow, window, itemClass == 1 ? y - top : itemClass == 2 ? labelTop + 7 - top : 0);
        }
        if (!(clip.top <= std::max(y, hi) - 28 && std::min(y, lo) <= clip.bottom)) continue;
        // Class 3 leaves no mark, so its box position is tested here with the labelTop before
        // spreading; the other classes are tested after the layout.
        if (itemClass == 3) {
            if (LabelPicked(window, column, labelTop)) PickChannel(*tab, i);
            continue;
        }
        stPenMark mark;
        mark.itemClass = itemClass;
        mark.column = column;
        mark.tip = y;
        mark.tipHalf = i == current ? 3 : 2;
        mark.labelTop = labelTop;
        mark.colour = c->GetChannelColour();
        mark.tipPen = i == current ? 0xFFFFFF : mark.colour;
        mark.caption = c->texts[1];
        mark.channel = i;
        marks.push_back(std::move(mark));
    }
    kx::LayOutPenLabels(marks, clip.top, clip.bottom);
    // Picking: a click on a label box (where it stands now) makes its channel current.
    for (const stPenMark& mark : marks)
        if (LabelPicked(window, mark.column, mark.labelTop)) {
            PickChannel(*tab, mark.channel);
            break;
        }
    return 0;
}

bool CPenEx::LabelPicked(int window, int column, int labelTop) const {
    CDataEx* hub = m_host->GetDataHub();
    if (!hub || window != m_host->GetActiveWindow() || hub->m_nHoverCursor != 1 || !hub->m_bLButtonDown)
        return false;
    const PointI p{hub->m_ptMouse.x, hub->m_ptMouse.y};
    return p.x >= column + 24 && p.x <= column + 58 && p.y >= labelTop && p.y <= labelTop + kPenLabelHeight;
}

void CPenEx::PickChannel(CTabEx& tab, int channel) {
    CTabChannel* c = tab.GetChannel(channel);
    if (!c) return;
    tab.SetCurrentChannel(channel, 1);
    // Clearing all marks has to come before marking this channel, or its own mark would be lost.
    tab.MarkAllChannels(0);
    c->marked = 1;
    tab.SetScreenRedraw(1, -1);
}

// Sorts pointers, so the list keeps its painting order with the current channel on top. One pass
// pushes boxes down, the next lifts them from the bottom. Assuming a pitch of 16, a height of 15
// and a clip from 0 to 90, tops 50, 52, 54 become 50, 66, 82 and then 43, 59, 75.
void kx::LayOutPenLabels(std::vector<stPenMark>& marks, int clipTop, int clipBottom) {
    std::vector<stPenMark*> order;
    for (stPenMark& m : marks) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(), [](const stPenMark* a, const stPenMark* b) {
        return a->labelTop != b->labelTop ? a->labelTop < b->labelTop : a->channel < b->channel;
    });
    for (size_t k = 1; k < order.size(); ++k)
        order[k]->labelTop = std::max(order[k]->labelTop, order[k - 1]->labelTop + kPenLabelPitch);
    // From the bottom up: the last box ends inside the clip, each above the one below it, none above
    // the clip's top unless the stack is taller than the clip.
    for (size_t k = order.size(); k-- > 0;) {
        const int limit =
            k + 1 < order.size() ? order[k + 1]->labelTop - kPenLabelPitch : clipBottom - kPenLabelHeight;
        // When the stack is taller than the clip, several boxes end up at clipTop and overlap. A
        // box already at or above its limit keeps its row.
        if (order[k]->labelTop > limit) order[k]->labelTop = std::max(limit, clipTop);
    }
}

const std::vector<stPenMark>& CPenEx::GetMarks(int window) const {
    static const std::vector<stPenMark> none;
    return window >= 0 && window < 4 ? m_marks[static_cast<size_t>(window)] : none;
}

int CPenEx::Paint(int window, ISurface* surface) const {
    // GetMarks gives an empty list for a window outside 0 to 3, so the return below also guards
    // the m_clip index.
    const std::vector<stPenMark>& marks = GetMarks(window);
    if (!surface || marks.empty()) return 0;
    surface->SetClipRect(&m_clip[static_cast<size_t>(window)]);
    for (const stPenMark& m : marks) {
        if (m.itemClass == 1) {
            surface->DrawRect(
                m.column, m.tip - m.tipHalf, m.column + 8, m.tip + m.tipHalf, 1, m.colour, m.tipPen);
            surface->DrawLine(m.column + 8, m.tip, m.column + 16, m.labelTop + 7, 1, m.colour, kPenSolid);
        } else {
            surface->DrawLine(
                m.column + 8, m.labelTop + 7, m.column + 16, m.labelTop + 7, 1, kGreyColour, kPenSolid);
        }
        surface->DrawRect(m.column + 16, m.labelTop, m.column + 50, m.labelTop + 14, 1, m.colour, m.colour);
        surface->SetBackgroundMode(kBkTransparent);
        // The black caption goes first and the white one over it, one pixel to the left, which
        // leaves a shadow; in the other order black would cover the white.
        surface->SetTextColour(0x000000);
        surface->TextOutAt(m.column + 19, m.labelTop + 1, m.caption);
        surface->SetTextColour(0xFFFFFF);
        surface->TextOutAt(m.column + 18, m.labelTop + 1, m.caption);
    }
    surface->SetClipRect(nullptr);
    return 1;
}
