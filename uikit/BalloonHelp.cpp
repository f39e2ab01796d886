/*
 * Lays out and paints text balloons in two forms: a list of labels on an overlay surface created
 * here, and a single fading help tip on a surface passed in by the caller. For the overlay, Create
 * has to come first, because it builds the surface and the painter; labels are then added, shifted
 * out of keep-out zones, spread apart and finally painted by Redraw, which picks one group. For
 * the tip, Init builds the text line that the other steps rely on, Show and Hide change its text,
 * StepFade moves a counter and reports when a repaint is due, and Draw paints only while that
 * counter is above 3.
 */
#include "uikit/BalloonHelp.h"

#include <algorithm>

#include "core/hub/DataEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

constexpr uint32_t kInnerColour = 0x80FFFF;
// Null until SetBalloonHelp is called, so users of GetBalloonHelp need a null check. Storing a new
// pointer does not delete the previous one; ownership stays with whoever created the tip.
std::atomic<CBalloonHelp*> g_balloonHelp{nullptr};

// Returns a reference, which is why the fallback is a static: a local default would dangle.
// Otherwise the result points into the hub's ini object and is valid only as long as that object
// is.
const FontSetting& FontOf(const CDataEx* hub, bool second) {
    static const FontSetting kDefault;
    if (hub == nullptr || hub->GetIniFile() == nullptr) return kDefault;
    return second ? hub->GetIniFile()->SecondFont : hub->GetIniFile()->FirstFont;
}

}  // namespace

namespace kx {

CBalloonHelp* GetBalloonHelp() {
    return g_balloonHelp.load();
}

void SetBalloonHelp(CBalloonHelp* tip) {
    g_balloonHelp.store(tip);
}

}  // namespace kx

// Adds 8 pixels of padding on both sides of the text and 10 more for a side that comes to a point.
// Text 100 wide gives 116 for a plain box, 126 with one pointed side (types 1 and 2) and 136 with
// two (type 3). The layout and the painter both use this function, so stored widths match what is
// drawn.
int32_t kx::BalloonShapeWidth(int32_t textWidth, int32_t frameType) {
    switch (frameType) {
        case 1:
        case 2:
            return textWidth + 26;
        case 3:
            return textWidth + 36;
        default:
            return textWidth + 16;
    }
}

// ------------------------------------------------------------------ painter

// The hub is read once here, for the label font.
BalloonPainter::BalloonPainter(kx::ISurface* surface, CDataEx* hub) : m_pSurface(surface) {
    const FontSetting& font = FontOf(hub, true);
    kx::stLogFont description;
    description.height = font.Size(4);
    // A Windows LOGFONT face name holds 32 characters including the terminator, so the name is cut
    // to 31.
    description.faceName = font.FaceName.substr(0, 31);
    description.charSet = kx::kAnsiCharset;
    description.quality = kx::kDraftQuality;
    if (kx::IGraphics* graphics = kx::GetGraphics()) m_pFont = graphics->CreateFontObject(description);
}

BalloonPainter::~BalloonPainter() = default;

// Selects the same font as DrawLabel, so sizes measured for layout agree with the painted text.
// Without a surface the size is zero.
kx::SizeI BalloonPainter::GetTextExtent(const std::wstring& text) {
    if (m_pSurface == nullptr) return {};
    kx::CFontSelection selection(m_pSurface, m_pFont.get());
    return m_pSurface->MeasureText(text);
}

// The left edge comes to a point at half height, 10 pixels outside the vertical part of the body.
// This and the two shape helpers below use the surface unchecked; DrawLabel has already ruled out
// null.
void BalloonPainter::DrawConvexLeft(uint32_t colour, int x, int y, int width, int height) {
    const kx::PointI p[5] = {
        {x, y + height / 2}, {x + 10, y}, {x + width, y}, {x + width, y + height}, {x + 10, y + height}};
    m_pSurface->DrawPolygon(p, 5, colour, -1);
}

void BalloonPainter::DrawConvexRight(uint32_t colour, int x, int y, int width, int height) {
    const kx::PointI p[5] = {{x, y},
                             {x + width - 10, y},
                             {x + width, y + height / 2},
                             {x + width - 10, y + height},
                             {x, y + height}};
    m_pSurface->DrawPolygon(p, 5, colour, -1);
}

void BalloonPainter::DrawHexagon(uint32_t colour, int x, int y, int width, int height) {
    const kx::PointI p[6] = {{x, y + height / 2},
                             {x + 10, y},
                             {x + width - 10, y},
                             {x + width, y + height / 2},
                             {x + width - 10, y + height},
                             {x + 10, y + height}};
    m_pSurface->DrawPolygon(p, 6, colour, -1);
}

// Paints the balloon as two filled shapes, a larger one in the line colour and then the inner one
// on top, so the rim left showing becomes the border. The text goes last, or the fills would cover
// it.
void BalloonPainter::DrawLabel(const BalloonLabel& label) {
    if (label.text.empty() || m_pSurface == nullptr) return;
    kx::CFontSelection selection(m_pSurface, m_pFont.get());
    m_pSurface->SetTextColour(label.textColour);
    m_pSurface->SetTextBackground(label.backColour);
    m_pSurface->SetBackgroundMode(kx::kBkTransparent);
    const kx::SizeI extent = m_pSurface->MeasureText(label.text);
    const int tw = extent.cx;
    const int th = extent.cy;
    const int e = kx::BalloonShapeWidth(tw, label.frameType);
    const int x = label.x;
    const int y = label.y;
    // The text starts 8 pixels in, or 18 when the left side is pointed, which skips the 10 pixel
    // slant. These offsets have to stay in step with BalloonShapeWidth.
    int textX = x + 8;
    switch (label.frameType) {
        case 1:
            DrawConvexLeft(label.lineColour, x - 1, y - 1, e + 2, th + 6);
            DrawConvexLeft(kInnerColour, x, y, e, th + 4);
            textX = x + 18;
            break;
        case 2:
            DrawConvexRight(label.lineColour, x - 1, y - 1, e + 2, th + 6);
            DrawConvexRight(kInnerColour, x, y, e, th + 4);
            break;
        case 3:
            DrawHexagon(label.lineColour, x - 1, y - 1, e + 2, th + 6);
            DrawHexagon(kInnerColour, x, y, e, th + 4);
            textX = x + 18;
            break;
        default:
            // The plain box gets a 2 pixel rim, while the pointed shapes get 1 pixel.
            m_pSurface->DrawRect(x - 2, y - 2, x + e + 2, y + th + 6, 1, label.lineColour, -1);
            m_pSurface->DrawRect(x, y, x + e, y + th + 4, 1, kInnerColour, -1);
            break;
    }
    m_pSurface->TextOutAt(textX, y + 2, label.text);
}

// ------------------------------------------------------------------ overlay

BalloonHelpCtl::BalloonHelpCtl() = default;

BalloonHelpCtl::~BalloonHelpCtl() = default;

// Without a graphics object this returns early and leaves surface and painter as they were, so on
// a first call they stay null and the other methods have to cope with that. The painter keeps a
// raw pointer to the surface and must not be used after the surface is gone.
void BalloonHelpCtl::Create(int width, int height, CDataEx* hub) {
    m_pData = hub;
    kx::IGraphics* graphics = kx::GetGraphics();
    if (graphics == nullptr) return;
    m_pSurface = graphics->CreateSurface();
    const int bits = hub && hub->GetIniFile() ? hub->GetIniFile()->DefaultColorBit : 16;
    m_pSurface->Create(bits, m_pTarget, width, height, L"BalloonHelpCtlEx Class", 0);
    m_pPainter = std::make_unique<BalloonPainter>(m_pSurface.get(), hub);
}

// A measuring function set in m_measure takes precedence over the painter, so layout can work
// without a painter. With neither, text counts as size zero.
kx::SizeI BalloonHelpCtl::Measure(const std::wstring& text) {
    if (m_measure) return m_measure(text);
    return m_pPainter ? m_pPainter->GetTextExtent(text) : kx::SizeI{};
}

kx::SizeI BalloonHelpCtl::SurfaceSize() const {
    return m_pSurface ? kx::SizeI{m_pSurface->GetWidth(), m_pSurface->GetHeight()} : kx::SizeI{};
}

// Places a group 0 label centred on px and two text heights below py. Earlier group 0 labels of
// the same window are removed first, so a window has at most one.
void BalloonHelpCtl::AddLabel(const CButtonEx* set, const std::wstring& text, int windowId, int buttonIndex,
                              int px, int py) {
    if (set == nullptr) return;
    RemoveWindowLabels(windowId);
    const kx::SizeI e = Measure(text);
    int x = std::max(px - e.cx / 2, 2);
    int y = std::max(py + 2 * e.cy, 2);
    const kx::SizeI s = SurfaceSize();
    // Runs after the minimum of 2, so the right and bottom limits win when both apply. With a
    // surface 1024 wide, text 100 wide and px 1000, x starts at 950; 950 + 124 exceeds 1024, so x
    // becomes 900.
    if (x + e.cx + 24 > s.cx) x = s.cx - e.cx - 24;
    if (y + e.cy + 8 > s.cy) y = s.cy - e.cy - 8;
    BalloonLabel label;
    label.text = text;
    label.backColour = 0xFFFFFF;
    label.x = x;
    label.y = y;
    label.width = e.cx;
    label.height = e.cy;
    label.set = set;
    label.windowId = windowId;
    label.group = 0;
    label.buttonIndex = buttonIndex;
    m_labels.push_back(label);
}

// Builds the group 1 label for one button from its record, converting window coordinates to
// surface coordinates by adding the window's location. Only buttons with listDraw equal to 1 get a
// label.
void BalloonHelpCtl::AddButtonLabel(CWindowEx* window, int index) {
    if (window == nullptr) return;
    CButtonEx* set = window->GetButtonSet(-1);
    if (set == nullptr) return;
    const CButtonExItem rec = set->GetButton(index);
    if (rec.listDraw != 1) return;
    // Drops the previous label of this button, so repeated calls replace it instead of piling up
    // duplicates. The new one goes to the end of the list, which also affects paint and grouping
    // order.
    std::erase_if(m_labels, [&](const BalloonLabel& l) {
        return l.set == set && l.group == 1 && l.buttonIndex == index;
    });
    CDataEx* hub = window->GetDataHub();
    // The button name serves as a lookup key; when there is no hub or no text id for it, the name
    // itself is shown.
    const int id = hub ? hub->GetTextId(rec.name) : -1;
    const std::wstring text = id == -1 || hub == nullptr ? rec.name : hub->GetText(id, 1);
    const kx::SizeI e = Measure(text);
    const kx::PointI locate = window->GetLocate();
    int64_t bx = rec.x;
    // A negative x counts from the window's right edge: -50 in a window 800 wide becomes 750.
    if (bx < 0) bx += window->GetWidth();
    // A negative y counts from the bottom edge, and the label is also raised by its own height,
    // text height plus 6. For y -20, window height 600 and text height 12, that is 600 - 20 - 18 =
    // 562 before the window's location is added.
    int64_t by = rec.y;
    by = by < 0 ? by + window->GetHeight() + locate.y - e.cy - 6 : by + locate.y;
    BalloonLabel label;
    label.text = text;
    label.textColour = rec.lineColor0;
    label.lineColour = rec.lineColor;
    label.backColour = rec.backColor;
    label.x = static_cast<int32_t>(bx + locate.x + rec.posX);
    label.y = static_cast<int32_t>(by + rec.posY);
    label.width = kx::BalloonShapeWidth(e.cx, rec.frameType);
    label.height = e.cy + 6;
    label.priority = rec.priority;
    label.move = rec.move;
    // The keep-out bounds are shifted by the window's location too, because ApplyKeepOut compares
    // them directly with the label's surface coordinates.
    label.keepOutLX = rec.keepOutLX + locate.x;
    label.keepOutLY = rec.keepOutLY + locate.y;
    label.keepOutRX = rec.keepOutRX + locate.x;
    label.keepOutRY = rec.keepOutRY + locate.y;
    label.frameType = rec.frameType;
    label.set = set;
    label.windowId = window->GetWindowId();
    label.group = 1;
    label.buttonIndex = index;
    m_labels.push_back(label);
}

void BalloonHelpCtl::AddButtonLabels(CWindowEx* window) {
    if (window == nullptr) return;
    CButtonEx* set = window->GetButtonSet(-1);
    if (set == nullptr) return;
    for (int i = 0; i < set->GetCount(); ++i) {
        if (set->GetButtonState(i) == kButtonNormal) AddButtonLabel(window, i);
    }
    // Keep-out shifts come first so that overlaps are judged on the shifted positions. Both passes
    // cover the whole list, including labels added earlier for other windows.
    ApplyKeepOut();
    ResolveOverlaps();
}

void BalloonHelpCtl::RemoveWindowLabels(int windowId) {
    std::erase_if(m_labels, [&](const BalloonLabel& l) { return l.group == 0 && l.windowId == windowId; });
}

void BalloonHelpCtl::ClearLabels() {
    m_labels.clear();
}

// The move value selects the axis: 0 and 1 test and change only x, 2 and 3 only y. Labels with
// other values stay where they are.
void BalloonHelpCtl::ApplyKeepOut() {
    const kx::SizeI s = SurfaceSize();
    for (BalloonLabel& l : m_labels) {
        if (l.move == 0 || l.move == 1) {
            const bool inside = (l.x >= l.keepOutLX && l.x <= l.keepOutRX) ||
                                (l.x + l.width >= l.keepOutLX && l.x + l.width <= l.keepOutRX);
            if (!inside) continue;
            if (l.move == 1) {
                if (l.keepOutRX != s.cx) l.x = l.keepOutRX + l.width;
                if (l.x + l.width >= s.cx) l.x = s.cx - l.width;
            } else {
                if (l.keepOutLX != 0) l.x = l.keepOutLX - l.width;
                if (l.x <= 0) l.x = 0;
            }
        } else if (l.move == 2 || l.move == 3) {
            const bool inside = (l.y >= l.keepOutLY && l.y <= l.keepOutRY) ||
                                (l.y + l.height >= l.keepOutLY && l.y + l.height <= l.keepOutRY);
            if (!inside) continue;
            if (l.move == 3) {
                if (l.keepOutRY != s.cy) l.y = l.keepOutRY + l.height;
                if (l.y + l.height >= s.cy) l.y = s.cy - l.height;
            } else {
                if (l.keepOutLY != 0) l.y = l.keepOutLY - l.height;
                if (l.y <= 0) l.y = 0;
            }
        }
    }
}

// Collects labels that collide with label i and spreads them as one group. Candidates are compared
// with label i only, not with each other, and a claimed label neither joins a second group nor
// starts its own. Groups are spread as they are found, so later comparisons see positions already
// changed.
void BalloonHelpCtl::ResolveOverlaps() {
    std::vector<bool> claimed(m_labels.size(), false);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (claimed[i]) continue;
        std::vector<int> group{static_cast<int>(i)};
        for (std::size_t j = i + 1; j < m_labels.size(); ++j) {
            if (claimed[j]) continue;
            const BalloonLabel& a = m_labels[i];
            const BalloonLabel& b = m_labels[j];
            const bool leftIn = b.x >= a.x && b.x <= a.x + a.width;
            const bool rightIn = b.x + b.width >= a.x && b.x + b.width <= a.x + a.width;
            // Vertically, b must start exactly on a's row or exactly at its bottom edge. With a at
            // x 100, y 50, width 80 and height 18, a label at x 150, y 68 joins the group.
            if ((leftIn || rightIn) && (b.y == a.y || b.y == a.y + a.height)) {
                group.push_back(static_cast<int>(j));
                claimed[j] = true;
            }
        }
        if (group.size() >= 2) SpreadGroup(group);
    }
}

// Orders the group by falling priority, keeping list order among equals: priorities 1, 3, 3 give
// the two 3s and then the 1. The first label keeps its place. Labels with a negative priority
// never enter the order and are not moved.
void BalloonHelpCtl::SpreadGroup(const std::vector<int>& members) {
    int highest = -1;
    for (int m : members) highest = std::max(highest, m_labels[static_cast<std::size_t>(m)].priority);
    std::vector<int> order;
    for (int p = highest; p >= 0; --p) {
        for (int m : members) {
            if (m_labels[static_cast<std::size_t>(m)].priority == p) order.push_back(m);
        }
    }
    // Each label is placed against its predecessor, which already has its final position, so the
    // group forms a chain. An order of fewer than two entries skips the loop.
    for (std::size_t k = 1; k < order.size(); ++k)
        PushApart(m_labels[static_cast<std::size_t>(order[k])],
                  m_labels[static_cast<std::size_t>(order[k - 1])]);
}

// Moves a next to r in the direction given by a.move: 0 left, 1 right, 2 up, 3 down. If there is
// no room, a sideways move turns into a step down and a vertical one into a step left. For move 0
// with r.x 30 and a.width 50, 30 - 50 is below zero, so a keeps its x and goes lower instead.
void BalloonHelpCtl::PushApart(BalloonLabel& a, const BalloonLabel& r) {
    const kx::SizeI s = SurfaceSize();
    switch (a.move) {
        case 0:
            if (r.x - a.width < 0) {
                a.y = r.y + a.height;
            } else {
                a.x = r.x - a.width;
                if (a.y + a.height >= s.cy) a.y = s.cy - a.height;
            }
            break;
        case 1:
            if (r.x + r.width + a.width > s.cx) {
                a.y = r.y + a.height;
            } else {
                a.x = r.x + r.width;
                if (a.y + a.height >= s.cy) a.y = s.cy - a.height;
            }
            break;
        case 2:
            if (r.y - a.height < 0) {
                a.x = r.x - a.width;
            } else {
                a.y = r.y - a.height;
                if (a.x + a.width >= s.cx) a.x = s.cx - a.width;
            }
            break;
        case 3:
            if (r.y + a.height > s.cy) {
                a.x = r.x - a.width;
            } else {
                a.y = r.y + a.height;
                if (a.x + a.width >= s.cx) a.x = s.cx - a.width;
            }
            break;
        default:
            break;
    }
}

// Group -1 empties the label list and leaves the surface untouched. For other groups, labels that
// do not match m_nGroup stay in the list unpainted and appear once their group is selected.
void BalloonHelpCtl::Redraw() {
    if (m_nGroup == -1) {
        m_labels.clear();
        return;
    }
    if (!m_pSurface) return;
    m_pSurface->FillRect(kx::kSkinKeyColour, 0, 0, 0, 0);
    if (!m_pPainter) return;
    for (const BalloonLabel& l : m_labels) {
        if (l.group == m_nGroup) m_pPainter->DrawLabel(l);
    }
}

// ------------------------------------------------------------------ help tip

CBalloonHelp::CBalloonHelp(kx::ISurface* surface, CDataEx* hub) : m_pSurface(surface), m_pData(hub) {}

CBalloonHelp::~CBalloonHelp() = default;

// Must run before the tip can be used: without m_pLine, Show, Hide and Draw do nothing. It also
// resets owner, visibility and fade.
void CBalloonHelp::Init() {
    m_bShown = 0;
    m_x = m_y = 0;
    m_nFade = 0;
    m_pOwner = nullptr;
    m_textColour = 0;
    m_font = FontOf(m_pData, false);
    CWindowExCtrl* table = kx::GetUiView().GetWindowTable();
    CWindowEx* window = table ? table->GetWindow(0) : nullptr;
    m_pLine =
        CTextEx::CTextExOnSurface(m_pSurface, m_pData, window, 1, m_font.Size(6), m_font.SecondFaceName, 0);
    m_pLine->PutText(0, std::wstring(), 0, 0, 0, 0, 1);
}

// New text is accepted only when nobody owns the tip or the caller is the current owner; the owner
// pointer is compared, never dereferenced. The position is updated even when the text is refused
// or unchanged, so a visible tip follows the coordinates passed in.
void CBalloonHelp::Show(const std::wstring& text, const void* owner, int x, int y) {
    if (!m_pLine) return;
    const bool candidate = m_bShown == 0 || m_pLine->GetText(0, 0) != text;
    if (candidate && (m_pOwner == nullptr || m_pOwner == owner)) {
        m_x = x;
        m_y = y;
        m_pOwner = owner;
        m_bShown = 1;
        m_pLine->SetText(0, text);
    }
    m_x = x;
    m_y = y;
}

// Clears only the text, which is enough to stop Draw. The shown flag and the owner remain, so
// another owner is still refused until Release.
void CBalloonHelp::Hide() {
    if (m_pLine && !m_pLine->GetText(0, 0).empty()) m_pLine->SetText(0, std::wstring());
}

// Gives up ownership but keeps the text, so Draw can go on painting the tip while StepFade counts
// down.
void CBalloonHelp::Release() {
    if (m_bShown == 1) {
        m_bShown = 0;
        m_pOwner = nullptr;
    }
}

// Tips from here have no owner, so they cannot replace the text of a tip that someone owns. A
// region without text hides the tip.
void CBalloonHelp::ShowForRegion(int regionKind, int x, int y) {
    kx::IUiView& view = kx::GetUiView();
    std::wstring text;
    int helpId = -1;
    if (regionKind == 7 && view.HasActiveTab() && view.GetActiveTabDisplayValue() != 1) {
        text = view.FormatActiveTabChannelInfo(true);
        helpId = 1198;
    } else if (regionKind == 12 && view.HasActiveTab()) {
        text = view.FormatActiveTabChannelInfo(false);
        helpId = 1217;
    }
    if (!text.empty())
        Show(text, nullptr, x, y);
    else
        Hide();
    // Depends on the region alone, so the help page is requested even if the formatted text came
    // back empty.
    if (helpId != -1) {
        if (CHelpEx* help = view.GetHelpScreen()) help->ShowPageById(helpId, -1);
    }
}

void CBalloonHelp::Draw() {
    if (!m_pLine || m_pSurface == nullptr || m_pLine->GetText(0, 0).empty() || m_nFade <= 3) return;
    const int n = m_pLine->GetWidestSegment(0);
    const kx::SizeI seg = m_pLine->GetTextExtentOf(0, n);
    const CTextExItem* item = m_pLine->GetLine(0);
    const int count = item ? item->segmentCount : 1;
    const int w = seg.cx + 16;
    // Uses the height of the widest segment for every segment; a line without an item counts as
    // one segment.
    const int h = seg.cy * count + 4;
    m_boxWidth = w;
    m_boxHeight = h;
    const int width = m_pSurface->GetWidth();
    const int height = m_pSurface->GetHeight();
    // Centres the box on m_x but keeps it at least 10 from the left: m_x 30 with w 100 gives -20,
    // raised to 10.
    int x = std::max(m_x - w / 2, 10);
    if (x + w - 10 > width) x = width - w - 10;
    int y = std::max(m_y + 28, 10);
    if (y + h - 10 > height) y = height - h - 20;
    m_pSurface->DrawRect(x - 2, y - 2, x + w + 2, y + h + 2, 1, 0, -1);
    m_pSurface->DrawRect(x, y, x + w, y + h, 1, kInnerColour, -1);
    m_pLine->SetPosition(0, x + 4, y + 2);
    m_pLine->SetTextColor(0, m_textColour);
    m_pLine->DrawLine(0, m_pSurface);
}

// Advances the fade by one and returns whether the caller should repaint. While shown it climbs
// from 0 to 6 and asks for a repaint on reaching 6 and on each later call that finds it there.
// After Release it falls to 0 and asks once, on the step from 4 to 3, where Draw stops painting
// and the tip has to vanish. A value of -1 freezes the counter.
bool CBalloonHelp::StepFade() {
    for (;;) {
        int32_t fade = m_nFade.load();
        if (fade == -1) return false;
        int32_t next = fade;
        bool redraw = false;
        if (m_bShown == 0) {
            if (fade > 0) next = fade - 1;
            redraw = next == 3 && fade != 3;
        } else {
            if (fade >= 0 && fade <= 5) next = fade + 1;
            redraw = next == 6;
        }
        // If the counter was changed in between, for example by OnPointerMove, the exchange fails
        // and the step is worked out again from the new value, so neither change is lost.
        if (next == fade || m_nFade.compare_exchange_weak(fade, next)) return redraw;
    }
}

// Takes one step off the fade, so a moving pointer delays the tip. Values of 0 and -1 are left
// alone.
void CBalloonHelp::OnPointerMove() {
    int32_t fade = m_nFade.load();
    // A failed exchange reloads fade, so the test above zero is repeated on the current value
    // before each try.
    while (fade > 0 && !m_nFade.compare_exchange_weak(fade, fade - 1)) {}
}
