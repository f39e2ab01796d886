/*
 * Holds a set of text lines, splits each into segments at line feeds, and draws them with optional
 * shadow, outline, input box and caret. The set carries current attributes (font, colours, angle,
 * input kind) that PutText copies into a line before applying its text; the loader changes these
 * attributes tag by tag and calls PutText for each line entry. LayoutLine caches segment texts and
 * extents, which DrawLine uses for centring and edge anchoring, so a change of text or font needs
 * a new layout. Colours are stored as codes or RGB values and resolved only at drawing, since the
 * result depends on whether the view is printing.
 */
#include "uikit/TextEx.h"

#include <algorithm>
#include <string_view>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "uikit/HelpEx.h"
#include "uikit/TextReader.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"

using kx::kTextCentred;
using kx::kTextMaxSegments;
using kx::kTextSegmentSlots;

// A tag's position here is its case number in ConvertMarkup, so reordering the list changes what
// the tags do.
const wchar_t* const TextMarkupTags[5] = {L"$<BC", L"$<TC", L"$<WC", L"$<BR", L""};

namespace {

constexpr int kMaxMeasurements = 5;

// Falls back to a static default when there is no hub or ini file, so callers always get a usable
// reference.
const FontSetting& SecondFontOf(const CDataEx* hub) {
    static const FontSetting kDefault;
    return hub && hub->GetIniFile() ? hub->GetIniFile()->SecondFont : kDefault;
}

// Positions are summed in 64 bits and pinned to the 32-bit range here; a plain cast could turn a
// far-right position into a negative one.
int32_t Clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

// Missing parts stay 0 and anything after a third comma is ignored: "255,128" gives (255, 128, 0)
// and "10,20,30,40" gives (10, 20, 30).
uint32_t ParseRgbText(const std::wstring& text) {
    int parts[3] = {0, 0, 0};
    std::wstring rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(L',');
        // Without a comma the length is npos, so substr takes all that is left; the loop then
        // ends.
        parts[i] = kx::LayoutNumber(rest.substr(0, comma));
        if (comma == std::wstring::npos) break;
        rest.erase(0, comma + 1);
    }
    return kx::Rgb(parts[0], parts[1], parts[2]);
}

// ------------------------------------------------------------------ construction

CTextEx::CTextEx() = default;

// The hub pointer has to be set before InitFont, which reads the fallback face and size from it.
CTextEx::CTextEx(CWindowEx* owner, int lineCount, int fontHeight, const std::wstring& faceName, int charWidth)
    : m_pOwner(owner), m_pData(owner ? owner->GetDataHub() : kx::PeekDataEx()) {
    InitFont(fontHeight, faceName, charWidth);
    SetLineCount(lineCount);
    m_inputStartMessage = -1;
    SetDefaults();
}

// Builds a set that draws on a given surface and may have no owner window. The surface is kept as
// a plain pointer and not deleted by the set, so it must stay alive as long as the set draws or
// measures.
std::unique_ptr<CTextEx> CTextEx::CTextExOnSurface(kx::ISurface* surface, CDataEx* hub, CWindowEx* owner,
                                                   int lineCount, int fontHeight,
                                                   const std::wstring& faceName, int charWidth) {
    auto set = std::make_unique<CTextEx>();
    set->m_pOwner = owner;
    set->m_pSurface = surface;
    set->m_pData = hub;
    set->InitFont(fontHeight, faceName, charWidth);
    set->SetLineCount(lineCount);
    set->m_inputStartMessage = -1;
    set->SetDefaults();
    return set;
}

CTextEx::~CTextEx() {
    // The view must not keep a set that is gone as its key-input target.
    if (m_inputStartMessage != -1 && m_activeInputLine != -1 && kx::GetUiView().GetCurrentInputSet() == this)
        kx::GetUiView().SendViewMessage(static_cast<uint32_t>(m_inputStartMessage), 0, -1);
}

// A height of 0 takes size 5 of the second font setting, and an empty face name takes that
// setting's face. The descriptor is rebuilt from scratch, which also drops any earlier angle or
// weight.
void CTextEx::InitFont(int fontHeight, const std::wstring& faceName, int charWidth) {
    const FontSetting& font = SecondFontOf(m_pData);
    m_currentFont = kx::stLogFont{};
    m_currentFont.height = fontHeight != 0 ? fontHeight : font.Size(5);
    m_currentFont.width = charWidth;
    m_currentFont.charSet = kx::kAnsiCharset;
    m_currentFont.quality = kx::kDraftQuality;
    m_faceName = faceName.empty() ? font.FaceName : faceName;
    // The descriptor gets at most 31 characters, while m_faceName keeps the full name for the
    // comparison in LoadLayoutFrom.
    m_currentFont.faceName = m_faceName.substr(0, 31);
}

// Negative colours are codes, not RGB values: -2 for text, and -1, which means none for shadow and
// outline. ResolveCode translates them.
void CTextEx::SetDefaults() {
    m_textColor = -2;
    m_backColor = -1;
    m_shadowColor = -1;
    m_moldColor = -1;
    m_bkMode = kx::kBkTransparent;
    m_blink = 0;
    m_angle = 0;
    m_keyInputKind = 0;
    m_activeInputLine = -1;
}

// Returns null for an invalid line, which every caller has to check. The pointer refers into
// m_lines and dies when SetLineCount rebuilds the vector.
CTextExItem* CTextEx::GetLine(int line) {
    return IsValidLine(line) ? &m_lines[static_cast<std::size_t>(line)] : nullptr;
}

const CTextExItem* CTextEx::GetLine(int line) const {
    return IsValidLine(line) ? &m_lines[static_cast<std::size_t>(line)] : nullptr;
}

void CTextEx::RaiseOwnerRedraw() {
    if (m_pOwner) m_pOwner->RaiseRedraw();
}

// The caller's surface wins over the set's own, and that one over the owner's content surface. The
// result can still be null.
kx::ISurface* CTextEx::DrawSurface(kx::ISurface* given) const {
    if (given) return given;
    if (m_pSurface) return m_pSurface;
    return m_pOwner ? m_pOwner->GetContentSurface() : nullptr;
}

// The old font is released first, so a failed creation leaves the line without a font rather than
// with an outdated one.
bool CTextEx::MakeLineFont(CTextExItem& item) {
    item.font.reset();
    if (kx::IGraphics* graphics = kx::GetGraphics()) item.font = graphics->CreateFontObject(item.fontDesc);
    return item.font != nullptr;
}

// ------------------------------------------------------------------ lines

int CTextEx::ClearLine(int line, int fresh) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    // Only a line that was in use becomes dirty; clearing an unused one changes nothing on screen.
    if (item->state != 0) item->dirty = 1;
    item->state = 0;
    item->text.clear();
    item->x = item->y = item->offsetX = item->offsetY = 0;
    // A cleared line starts out anchored: until code places it, a negative coordinate counts from
    // the right or bottom edge (see DrawLine).
    item->anchorMode = 1;
    item->keyInputKind = 0;
    item->boxWidth = item->boxHeight = 0;
    item->fontHeight = 0;
    item->segmentCount = 0;
    item->shade = 100;
    // With fresh 0 the font is released and slots that are already empty are skipped below. With
    // fresh 1, used for newly created lines, every slot is written whatever it holds.
    if (fresh == 0) item->font.reset();
    for (int k = 0; k < kTextSegmentSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (fresh == 1 || item->segmentLength[i] != 0) {
            item->segmentLength[i] = 0;
            item->segmentExtent[i] = {};
            item->segmentText[i].clear();
        }
    }
    return 1;
}

// Keeps the number of lines but puts the set's colours, angle and input kind back to their
// defaults, so a following PutText starts from those. The current font stays.
int CTextEx::ClearAllLines(int fresh) {
    for (int i = 0; i < m_lineCount; ++i) ClearLine(i, fresh);
    m_inputStartMessage = -1;
    SetDefaults();
    return 1;
}

// Discards all lines and also resets the set's attributes through SetDefaults. Colours meant for
// the new lines must therefore be set after this call.
int CTextEx::SetLineCount(int count) {
    for (int i = 0; i < m_lineCount; ++i) ClearLine(i, 0);
    m_inputStartMessage = -1;
    SetDefaults();
    m_lines.clear();
    m_lineCount = 0;
    // A negative count becomes 0, and a large one is cut to kMaxLayoutCount before any memory is
    // reserved.
    count = std::clamp(count, 0, kx::kMaxLayoutCount);
    m_lines.resize(static_cast<std::size_t>(count));
    m_lineCount = count;
    for (int i = 0; i < m_lineCount; ++i) ClearLine(i, 1);
    return 1;
}

int CTextEx::PutText(int line, const std::wstring& text, int x, int y, int offsetX, int offsetY, int shown) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    std::wstring t = text;
    // At most one quote is taken from each end. The second emptiness test matters for a text that
    // is just one quote, which is already empty by then.
    if (!t.empty() && t.front() == L'"') t.erase(0, 1);
    if (!t.empty() && t.back() == L'"') t.pop_back();
    // The markup is applied by SetText below, after the set's colours are copied, so that colours
    // given in the text win over the set's.
    if (item->state != 0) ClearLine(line, 0);
    item->x = x;
    item->y = y;
    item->offsetX = offsetX;
    item->offsetY = offsetY;
    // DrawLine accepts states 1 and 2 only, so 3 keeps the line filled in but hidden until
    // SetLineState shows it.
    const int32_t state = shown ? 1 : 3;
    if (item->state != state) item->dirty = 1;
    item->state = state;
    item->fontDesc = m_currentFont;
    item->textColor = m_textColor;
    item->backColor = m_backColor;
    item->shadowColor = m_shadowColor;
    item->moldColor = m_moldColor;
    item->blink = m_blink;
    item->angle = m_angle;
    item->bkMode = m_bkMode;
    // Without a font the call fails here and the text is not applied.
    if (!MakeLineFont(*item)) return 0;
    SetFontHeight(line, m_currentFont.height);
    item->keyInputKind = m_keyInputKind;
    item->boxWidth = item->boxHeight = 0;
    SetText(line, t);
    return 1;
}

// Line -1 is accepted and does nothing. The markup is converted before the comparison, so colour
// tags take effect even when the remaining text equals the current one.
int CTextEx::SetText(int line, const std::wstring& text) {
    if (line == -1) return 1;
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    const std::wstring converted = text.empty() ? text : ConvertMarkup(line, text);
    if (converted != item->text) {
        item->text = converted;
        // Drops the text id; otherwise LayoutLine would replace the new text with the one looked
        // up by id.
        item->textId = -1;
        RaiseOwnerRedraw();
        LayoutLine(line);
    }
    return 1;
}

int CTextEx::SetTextId(int textId) {
    CTextExItem* item = GetLine(0);
    if (item == nullptr) return 0;
    item->textId = textId;
    const std::wstring text =
        (textId == -1 || m_pData == nullptr) ? std::wstring() : m_pData->GetText(textId, 1);
    if (!text.empty() && text != item->text) {
        item->text = text;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetFirstLineText(const std::wstring& text, int offsetX, int offsetY, int64_t colour) {
    CTextExItem* item = GetLine(0);
    if (item == nullptr) return 0;
    // An offset of -1 means leave it as it is, so -1 can't be set as an offset through this
    // method.
    if (offsetX != -1) SetOffsetX(0, offsetX);
    if (offsetY != -1) SetOffsetY(0, offsetY);
    int32_t textColour = 0xFFFFFF;
    int32_t mold = 0x5A5A5A;
    if (colour != -1) {
        textColour = static_cast<int32_t>(colour & 0xFFFFFF);
        // The outline is derived from the text colour with BlendColor at 60 out of 100, so it
        // follows whatever colour is given; only the default white text has a fixed outline.
        mold = static_cast<int32_t>(BlendColor(100, 60, static_cast<uint32_t>(textColour), 0));
    }
    if (kx::GetUiView().IsPrinting()) mold = -1;
    if (item->textColor != textColour) {
        item->textColor = textColour;
        RaiseOwnerRedraw();
    }
    if (item->moldColor != mold) {
        item->moldColor = mold;
        RaiseOwnerRedraw();
    }
    // The text comes after the colours so that a colour tag inside it overrides the ones just
    // stored. The line is then drawn at once, without waiting for the owner's redraw.
    SetText(0, text);
    DrawLine(0, nullptr);
    return 1;
}

// ------------------------------------------------------------------ queries

std::wstring CTextEx::LineDisplayText(const CTextExItem& item) const {
    // Ids 9 and -1 mean that the line's own text counts. Any other id is looked up afresh on each
    // call, which is how DrawLine notices that the text behind an id has changed.
    if (item.textId != 9 && item.textId != -1 && m_pData) return m_pData->GetText(item.textId, 1);
    return item.text;
}

// Segment 0 is the whole text and pieces count from 1. For "A\nB\n" segment 1 is "A", 2 is "B" and
// 3 is empty, because one trailing line feed doesn't open another piece.
std::wstring CTextEx::GetSegmentText(int line, int segment) const {
    const CTextExItem* item = GetLine(line);
    std::wstring text = item ? LineDisplayText(*item) : std::wstring();
    if (!text.empty() && text.back() == L'\n') text.pop_back();
    if (segment == 0) return text;
    if (segment < 0) return std::wstring();
    // The added line feed closes the last piece, so the loop finds it by the same search as the
    // others.
    text.push_back(L'\n');
    std::size_t start = 0;
    for (int k = 1;; ++k) {
        const std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) return std::wstring();
        if (k == segment) return text.substr(start, end - start);
        start = end + 1;
    }
}

// An empty text counts as one segment. Unlike segmentCount, the result is not limited to
// kTextMaxSegments.
int CTextEx::CountSegments(int line) const {
    const CTextExItem* item = GetLine(line);
    std::wstring text = item ? LineDisplayText(*item) : std::wstring();
    if (!text.empty() && text.back() == L'\n') text.pop_back();
    return static_cast<int>(std::count(text.begin(), text.end(), L'\n')) + 1;
}

std::wstring CTextEx::GetText(int line, int segment) const {
    const CTextExItem* item = GetLine(line);
    if (item == nullptr || !item->font) return std::wstring();
    return GetSegmentText(line, segment);
}

// Returns what the last LayoutLine measured and measures nothing itself.
kx::SizeI CTextEx::GetTextExtentOf(int line, int segment) const {
    const CTextExItem* item = GetLine(line);
    if (item == nullptr || segment < 0 || segment >= kTextSegmentSlots) return {};
    return item->segmentExtent[static_cast<std::size_t>(segment)];
}

// The first of equally wide segments wins. Before any layout segmentCount is 0 and the result is
// 0, the slot of the whole text, so the result is always a valid index into segmentExtent.
int CTextEx::GetWidestSegment(int line) const {
    const CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    int best = 0;
    // Starting below zero lets a segment of width 0 be chosen, so a laid-out line gives at least
    // 1.
    int32_t width = -1;
    for (int k = 1; k <= item->segmentCount && k < kTextSegmentSlots; ++k) {
        const int32_t w = item->segmentExtent[static_cast<std::size_t>(k)].cx;
        if (w > width) {
            width = w;
            best = k;
        }
    }
    return best;
}

int CTextEx::GetKeyInputKind(int line) const {
    const CTextExItem* item = GetLine(line);
    return item ? item->keyInputKind : 0;
}

// Codes: -1 is no shadow or outline, otherwise black; -2 is white; -3 is black on screen and
// nothing in print. When printing with PrintBack 1, -2 swaps to black and the plain -1 to white. A
// result of -1 tells the caller to skip that part. Other values are cut to 24 bits.
int32_t CTextEx::ResolveCode(int32_t colour, bool shadowOrOutline) const {
    const bool printing = kx::GetUiView().IsPrinting();
    const bool white = m_pData && m_pData->GetIniFile() && m_pData->GetIniFile()->PrintBack == 1;
    const bool inverted = printing && white;
    switch (colour) {
        case -1:
            if (shadowOrOutline) return -1;
            return inverted ? 0xFFFFFF : 0;
        case -2:
            return inverted ? 0 : 0xFFFFFF;
        case -3:
            return printing ? -1 : 0;
        default:
            return colour & 0xFFFFFF;
    }
}

int32_t CTextEx::ResolveTextColor(int line) const {
    const CTextExItem* item = GetLine(line);
    return item ? ResolveCode(item->textColor, false) : 0;
}

int32_t CTextEx::ResolveBackColor(int line) const {
    const CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    int64_t colour;
    // An opaque line uses its own colour, with -1 standing for the owner's background. A
    // transparent input line also uses its own, since its box is filled; any other line takes the
    // owner's transparent colour.
    if (item->bkMode == kx::kBkOpaque) {
        colour = item->backColor;
        if (colour == -1 && m_pOwner) colour = m_pOwner->GetBackColour();
    } else if (item->keyInputKind != 0) {
        colour = item->backColor;
    } else {
        colour = m_pOwner ? m_pOwner->GetTransparentColour() : 0;
    }
    return ResolveCode(static_cast<int32_t>(colour), false);
}

// ------------------------------------------------------------------ setters

// Placing a line by code always ends its anchoring to the far edges.
int CTextEx::SetX(int line, int value) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    // An anchored line needs the update even if the number is the same: -5 counts from the right
    // edge while anchored and is a plain coordinate afterwards.
    if (item->x != value || item->anchorMode != 0) {
        item->x = value;
        item->anchorMode = 0;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetY(int line, int value) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    if (item->y != value || item->anchorMode != 0) {
        item->y = value;
        item->anchorMode = 0;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetPosition(int line, int x, int y) {
    CTextExItem* item = GetLine(line);
    // An invalid line counts as success here and in SetOffset, whereas SetX and SetY return 0 for
    // it.
    if (item == nullptr) return 1;
    if (item->x != x || item->y != y || item->anchorMode != 0) {
        item->x = x;
        item->y = y;
        item->anchorMode = 0;
        RaiseOwnerRedraw();
    }
    return 1;
}

// Offsets are added after centring and anchoring, so a line stays centred or anchored when they
// change.
int CTextEx::SetOffset(int line, int x, int y) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 1;
    if (item->offsetX != x || item->offsetY != y) {
        item->offsetX = x;
        item->offsetY = y;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetOffsetX(int line, int value) {
    const CTextExItem* item = GetLine(line);
    return item ? SetOffset(line, value, item->offsetY) : 1;
}

int CTextEx::SetOffsetY(int line, int value) {
    const CTextExItem* item = GetLine(line);
    return item ? SetOffset(line, item->offsetX, value) : 1;
}

int CTextEx::SetAnchor(int x, int y) {
    return SetOffset(0, x, y);
}

// Takes an RGB value or one of the negative codes. It is stored as given and resolved when drawn,
// so the same line can come out differently on screen and in print.
int CTextEx::SetTextColor(int line, int32_t colour) {
    CTextExItem* item = GetLine(line);
    if (item && item->textColor != colour) {
        item->textColor = colour;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetBackColor(int line, int32_t colour) {
    CTextExItem* item = GetLine(line);
    if (item && item->backColor != colour) {
        item->backColor = colour;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetAllTextColor(int32_t colour) {
    for (int i = 0; i < m_lineCount; ++i) SetTextColor(i, colour);
    return 1;
}

int CTextEx::SetAllBackColor(int32_t colour) {
    for (int i = 0; i < m_lineCount; ++i) SetBackColor(i, colour);
    return 1;
}

int CTextEx::SetShadowColor(int line, int32_t colour) {
    CTextExItem* item = GetLine(line);
    // While printing, -1 is what gets stored, so the shadow stays off afterwards until a colour is
    // set again.
    if (kx::GetUiView().IsPrinting()) colour = -1;
    if (item && item->shadowColor != colour) {
        item->shadowColor = colour;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::ClearAllShadowColor() {
    for (auto& item : m_lines) {
        if (item.shadowColor != -1) {
            item.shadowColor = -1;
            RaiseOwnerRedraw();
        }
    }
    return 1;
}

int CTextEx::SetMoldColor(int line, int32_t colour, int32_t* stored) {
    if (kx::GetUiView().IsPrinting()) colour = -1;
    CTextExItem* item = GetLine(line);
    if (item && item->moldColor != colour) {
        item->moldColor = colour;
        RaiseOwnerRedraw();
    }
    // Reports the colour really used, which is -1 while printing, and does so even if the line
    // doesn't exist.
    if (stored) *stored = colour;
    return 1;
}

int CTextEx::SetAllMoldColor(int32_t colour) {
    for (int i = 0; i < m_lineCount; ++i) SetMoldColor(i, colour);
    return 1;
}

int CTextEx::SetTransparent(int line) {
    CTextExItem* item = GetLine(line);
    if (item && item->bkMode != kx::kBkTransparent) {
        item->bkMode = kx::kBkTransparent;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetShade(int percentage) {
    CTextExItem* item = GetLine(0);
    if (item && item->shade != percentage) {
        item->shade = percentage;
        RaiseOwnerRedraw();
    }
    return 1;
}

int CTextEx::SetLineState(int line, int state) {
    CTextExItem* item = GetLine(line);
    if (item && item->state != state) {
        item->state = state;
        // Only marks the line; unlike the colour setters this doesn't raise the owner's redraw.
        item->dirty = 1;
    }
    return 1;
}

int CTextEx::SetAllLineState(int state) {
    for (int i = 0; i < m_lineCount; ++i) SetLineState(i, state);
    return 1;
}

// Also changes the set's current angle and font, even when the line is invalid, so lines placed
// later by PutText are turned as well.
int CTextEx::SetAngle(int line, int degrees) {
    m_angle = degrees;
    // The font wants tenths of a degree: 90 becomes 900. The product is formed in 64 bits and
    // clamped so that a huge angle can't overflow.
    m_currentFont.escapement = m_currentFont.orientation = Clamp32(static_cast<int64_t>(degrees) * 10);
    CTextExItem* item = GetLine(line);
    if (item == nullptr || item->angle == degrees) return 1;
    item->angle = degrees;
    // The line takes over the whole current font, so its face and height may change along with the
    // angle.
    item->fontDesc = m_currentFont;
    MakeLineFont(*item);
    LayoutLine(line);
    return 1;
}

// Clears weight and width of the set's current font as well, so later lines start without them.
// PutText comes through here with each line it places.
int CTextEx::SetFontHeight(int line, int height) {
    m_currentFont.weight = 0;
    m_currentFont.width = 0;
    m_currentFont.height = height;
    CTextExItem* item = GetLine(line);
    if (item == nullptr || item->fontHeight == height) return 1;
    item->fontHeight = height;
    item->fontDesc = m_currentFont;
    MakeLineFont(*item);
    if (DrawSurface(nullptr) == nullptr) return 1;
    LayoutLine(line);
    return 1;
}

// ------------------------------------------------------------------ layout and drawing

int CTextEx::LayoutLine(int line) {
    if (line == -1) {
        for (int i = 0; i < m_lineCount; ++i) LayoutLine(i);
        return 1;
    }
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 1;
    kx::ISurface* surface = DrawSurface(nullptr);
    if (surface == nullptr) return 1;
    if (item->textId != -1 && item->textId != 9 && m_pData) item->text = m_pData->GetText(item->textId, 1);
    // The line's font has to be selected before measuring, because the extents depend on it.
    kx::CFontSelection selection(surface, item->font.get());
    // Segment 0 is the whole text less one trailing line feed; segments 1..n the pieces between
    // line feeds. One pass over the text.
    std::wstring text = LineDisplayText(*item);
    if (!text.empty() && text.back() == L'\n') text.pop_back();
    // The pieces are views into text, so text must not change until they have been copied into the
    // line below.
    std::array<std::wstring_view, kTextSegmentSlots> pieces{};
    pieces[0] = text;
    int n = 0;
    for (std::size_t start = 0; n < kTextMaxSegments;) {
        const std::size_t end = text.find(L'\n', start);
        // The counter is raised first, which leaves slot 0 to the whole text: "A\nB" fills slots 1
        // and 2 and ends with n = 2. Pieces beyond kTextMaxSegments get no slot of their own but
        // remain part of slot 0.
        pieces[static_cast<std::size_t>(++n)] = std::wstring_view(text).substr(
            start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    for (int k = 0; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        item->segmentText[i].assign(pieces[i]);
        item->segmentLength[i] = static_cast<int32_t>(item->segmentText[i].size());
        kx::SizeI extent{};
        // An empty segment isn't measured and keeps a zero extent, so the retries below aren't
        // spent on it.
        if (!item->segmentText[i].empty()) {
            // A failed measurement is repeated a few times at once; it never waits or loops on.
            for (int attempt = 0; attempt < kMaxMeasurements; ++attempt) {
                extent = surface->MeasureText(item->segmentText[i]);
                extent.cx = std::max(extent.cx, 0);
                extent.cy = std::max(extent.cy, 0);
                if (extent.cx != 0 || extent.cy != 0) break;
            }
        }
        item->segmentExtent[i] = extent;
    }
    // Empties slots left over from a longer earlier text, so GetTextExtentOf doesn't report sizes
    // of pieces that are gone.
    for (int k = n + 1; k < kTextSegmentSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (item->segmentLength[i] == 0 && item->segmentText[i].empty()) continue;
        item->segmentLength[i] = 0;
        item->segmentExtent[i] = {};
        item->segmentText[i].clear();
    }
    item->segmentCount = n;
    return 1;
}

// Input lines are drawn in a second pass so that their boxes end up on top of the plain text.
int CTextEx::Draw(kx::ISurface* surface) {
    for (int i = 0; i < m_lineCount; ++i) {
        if (m_lines[static_cast<std::size_t>(i)].keyInputKind == 0) DrawLine(i, surface);
    }
    for (int i = 0; i < m_lineCount; ++i) {
        if (m_lines[static_cast<std::size_t>(i)].keyInputKind != 0) DrawLine(i, surface);
    }
    return 1;
}

int CTextEx::DrawLine(int line, kx::ISurface* given) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr || (item->state != 1 && item->state != 2)) return 0;
    kx::ISurface* surface = DrawSurface(given);
    if (surface == nullptr) return 0;
    kx::IUiView& view = kx::GetUiView();
    const int frame = view.GetFrameCounter();
    // Bit 3 of the frame counter makes the line visible for eight frames and hidden for the next
    // eight. The hidden phase still returns 1 and leaves the dirty mark set.
    if (item->blink == 1 && (frame & 8) != 0) return 1;

    // Catches a text id whose text has changed since the last layout; the extents used below would
    // otherwise belong to the old text.
    if (LineDisplayText(*item) != item->text) LayoutLine(line);
    kx::CFontSelection selection(surface, item->font.get());

    // A set on a surface of its own (no window, e.g. a scale strip's image) lays out on that
    // surface, without margins.
    const CWindowEx* w = m_pOwner;
    const kx::SizeI client = w ? w->GetClientSize() : kx::SizeI{surface->GetWidth(), surface->GetHeight()};
    const int width = w ? w->GetWidth() : client.cx;
    const int height = w ? w->GetHeight() : client.cy;
    const int left = w ? w->GetLeftMargin() : 0;
    const int top = w ? w->GetTopMargin() : 0;
    const int right = w ? w->GetRightMargin() : 0;
    const int bottom = w ? w->GetBottomMargin() : 0;
    const kx::SizeI seg0 = item->segmentExtent[0];
    int64_t x = item->x;
    int64_t y = item->y;
    const bool centredX = item->x == kTextCentred;
    const bool centredY = item->y == kTextCentred;
    if (centredX) {
        // The block is centred by its widest segment: with a client width of 200, a widest segment
        // of 80 and a left margin of 10, x = (200 - 80) / 2 + 10 = 70.
        const int widest = GetWidestSegment(line);
        x = (static_cast<int64_t>(client.cx) - item->segmentExtent[static_cast<std::size_t>(widest)].cx) / 2 +
            left;
    }
    // The height of the whole block is taken as the height of slot 0 times the number of segments:
    // client 100, height 20 and two segments give 30 plus the top margin.
    if (centredY)
        y = (static_cast<int64_t>(client.cy) - static_cast<int64_t>(seg0.cy) * item->segmentCount) / 2 + top;
    if (item->anchorMode == 1) {
        // A negative coordinate is turned into a distance from the far edge. Width 300, text 50,
        // both margins 5 and x = -1 give -1 + 300 - 50 - 5 - 5 + 17 = 256. Centred lines are left
        // out, as their position is already final.
        if (!centredX && x < 0) x += width - seg0.cx - right - left + 17;
        if (!centredY && y < 0) y += height - seg0.cy - bottom - top + 17;
    }
    x += item->offsetX;
    y += item->offsetY;
    const int px = Clamp32(x);
    const int py = Clamp32(y);

    surface->SetBackgroundMode(item->bkMode);
    const int32_t back = ResolveBackColor(line);
    const int32_t textColour = ResolveTextColor(line);
    // A negative result means no background colour, and the cast would turn it into a meaningless
    // large value.
    if (back >= 0) surface->SetTextBackground(static_cast<uint32_t>(back));

    if (item->keyInputKind != 0 && item->state == 1 && textColour >= 0) {
        int bw = item->boxWidth;
        int bh = item->boxHeight;
        int pad = 2;
        // Text at 90 degrees runs upwards from its origin, so the box is turned with it: 80 by 20
        // becomes width 20 and height -80. The vertical padding changes sign too, so that it still
        // widens the box instead of shrinking it.
        if (item->angle == 90) {
            std::swap(bw, bh);
            bh = -bh;
            pad = -2;
        }
        surface->DrawRect(
            px - 2, py - pad, px + bw + 2, py + bh + pad, 1, static_cast<uint32_t>(textColour), -1);
        // One pixel nearer to zero than pad in either direction, which puts the second rectangle
        // just inside the first: 2 gives 1 and -2 gives -1.
        const int inner = pad > 0 ? pad - 1 : pad + 1;
        if (line == m_activeInputLine)
            surface->DrawRect(px - 1, py - inner, px + bw + 1, py + bh + inner, 1, 0, 0xFFFFFF);
        else if (back >= 0)
            surface->DrawRect(
                px - 1, py - inner, px + bw + 1, py + bh + inner, 1, static_cast<uint32_t>(back), textColour);
    }

    std::wstring text = item->text;
    int drawX = px;
    if (view.GetCurrentInputSet() == this) {
        // The caret may lie beyond the end if the text has become shorter; insert would throw for
        // such a position.
        const auto at =
            static_cast<std::size_t>(std::clamp<int32_t>(item->caret, 0, static_cast<int32_t>(text.size())));
        if (m_activeInputLine == -1) {
            text.insert(at, L" ");
        } else if (line == m_activeInputLine && item->state == 1) {
            // The caret is part of the drawn string and alternates with a space every eight
            // frames. Only the local copy is changed, so item->text never contains it.
            text.insert(at, (frame & 8) != 0 ? L"|" : L" ");
        } else {
            // Lines other than the active one get a space at their caret position and start half
            // the current font height further left, 10 pixels for a height of 20.
            drawX -= m_currentFont.height / 2;
            text.insert(at, L" ");
        }
    }

    if (item->shadowColor != -1) {
        const int32_t shadow = ResolveCode(item->shadowColor, true);
        if (shadow >= 0) {
            surface->SetTextColour(static_cast<uint32_t>(shadow));
            // Shadow, outline and text are drawn in this order, each over the one before. With an
            // outline the shadow moves to 2 pixels, because the outline already covers the first
            // one.
            surface->DrawTextAt(text, drawX + (item->moldColor != -1 ? 2 : 1), py, kx::kTextNoClipNoPrefix);
        }
    }
    if (item->moldColor != -1) {
        const int32_t mold = ResolveCode(item->moldColor, true);
        if (mold >= 0) {
            surface->SetTextColour(static_cast<uint32_t>(mold));
            // The outline is the same text drawn four times, one pixel off in each direction; the
            // real text then covers the middle.
            surface->DrawTextAt(text, drawX, py + 1, kx::kTextNoClipNoPrefix);
            surface->DrawTextAt(text, drawX, py - 1, kx::kTextNoClipNoPrefix);
            surface->DrawTextAt(text, drawX + 1, py, kx::kTextNoClipNoPrefix);
            surface->DrawTextAt(text, drawX - 1, py, kx::kTextNoClipNoPrefix);
        }
    }
    if (textColour >= 0) {
        uint32_t colour = static_cast<uint32_t>(textColour);
        // A shade of 100 means the plain colour, so the blend is skipped.
        if (item->shade != 100) colour = BlendColor(100, item->shade, colour, 0);
        surface->SetTextColour(colour);
        surface->DrawTextAt(text, drawX, py, kx::kTextNoClipNoPrefix);
    }
    item->dirty = 0;
    return 1;
}

// ------------------------------------------------------------------ markup

std::wstring CTextEx::ConvertMarkup(int line, const std::wstring& input) {
    std::wstring text = input;
    for (int t = 0; TextMarkupTags[t][0] != L'\0'; ++t) {
        const std::wstring_view tag = TextMarkupTags[t];
        // Removing a tag can join a new one across the cut: the search resumes a tag's length back.
        for (std::size_t at = text.find(tag); at != std::wstring::npos;
             at = text.find(tag, at >= tag.size() ? at - tag.size() : 0)) {
            const std::size_t close = text.find(L'>', at);
            // An unclosed tag returns the input unchanged, tags included, although tags handled
            // before it have already had their effect.
            if (close == std::wstring::npos) return input;
            // For "$<TC255,0,0>Hot" at is 0 and close is 11, so the value is the 7 characters from
            // position 4, "255,0,0". Twelve characters are then erased and "Hot" remains.
            const std::wstring value = text.substr(at + tag.size(), close - at - tag.size());
            text.erase(at, close - at + 1);
            CTextExItem* item = GetLine(line);
            switch (t) {
                case 0:
                case 1: {
                    // The tag has already been cut out at this point, so without a valid line the
                    // text still comes back free of it.
                    if (item == nullptr) break;
                    int32_t& colour = t == 0 ? item->backColor : item->textColor;
                    const auto parsed = static_cast<int32_t>(ParseRgbText(value));
                    if (colour != parsed) {
                        colour = parsed;
                        RaiseOwnerRedraw();
                    }
                    break;
                }
                case 2:
                    // This tag and the one below act on the help screen and not on the line. They
                    // fire once, when the text is converted, and not when it is drawn.
                    if (CHelpEx* help = kx::GetUiView().GetHelpScreen())
                        help->FadeBarTo(ParseRgbText(value), 160);
                    break;
                default:
                    if (CHelpEx* help = kx::GetUiView().GetHelpScreen())
                        help->StartColorSequence(kx::LayoutNumber(value));
                    break;
            }
        }
    }
    return text;
}

// ------------------------------------------------------------------ layout section

void CTextEx::LoadLayout(CWindowEx* owner, const std::wstring& section) {
    m_pOwner = owner;
    m_pData = owner ? owner->GetDataHub() : kx::PeekDataEx();
    // The reader lives only for this call; both ways out release it.
    m_pReader = std::make_unique<CTextReader>();
    if (!m_pReader->Open(kx::GetLayoutFilePath(), section)) {
        // A section that can't be opened leaves an empty set with default font and colours, so
        // nothing of an earlier layout remains.
        m_pReader.reset();
        m_lineCount = 0;
        m_lines.clear();
        m_inputStartMessage = -1;
        m_pSurface = nullptr;
        const FontSetting& font = SecondFontOf(m_pData);
        InitFont(font.Size(5), font.FaceName, 0);
        SetDefaults();
        return;
    }
    LoadLayoutFrom(owner, *m_pReader);
    m_pReader.reset();
}

void CTextEx::LoadLayoutFrom(CWindowEx* owner, CTextReader& reader) {
    m_pOwner = owner;
    // Without an owner the hub set earlier stays in use.
    if (owner) m_pData = owner->GetDataHub();
    m_lineCount = 0;
    m_lines.clear();
    m_inputStartMessage = -1;
    m_pSurface = nullptr;
    const FontSetting& second = SecondFontOf(m_pData);
    const FontSetting& first = m_pData && m_pData->GetIniFile() ? m_pData->GetIniFile()->FirstFont : second;
    InitFont(second.Size(5), second.FaceName, 0);
    SetDefaults();

    // Running values for the "Next" and "Join" forms. They are 64 bits wide so that a long chain
    // of steps can't wrap before the range check rejects it.
    int64_t nextIndex = 0;
    int64_t prevX = 0;
    int64_t prevY = 0;
    int64_t stepX = 0;
    int64_t stepY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int shown = 1;
    constexpr int64_t kLimit = kx::kMaxLayoutCoordinate;

    auto sizeValue = [&](const std::wstring& v, int& out) {
        if (v.size() == 5 && v.compare(0, 4, L"Size") == 0 && v[4] >= L'0' && v[4] <= L'8') {
            const int k = v[4] - L'0';
            // "Size3" means size 3 of the second font setting; "Size0" is 2 less than its size 1.
            // Anything else must be a number within the layout limit.
            out = k == 0 ? second.Size(1) - 2 : second.Size(k);
            return true;
        }
        return kx::LayoutNumberWithin(v, kx::kMaxLayoutCoordinate, out);
    };
    // "Reset" and "Print" take one token, a colour three. The token is passed by reference, so the
    // tests that follow in the main loop see the last one read.
    auto colourValue = [&](std::wstring& token, int32_t printCode, int32_t& out) {
        token = reader.ReadToken();
        if (token == L"Reset") {
            out = -1;
        } else if (token == L"Print") {
            out = printCode;
        } else {
            const int r = kx::LayoutNumber(token);
            token = reader.ReadToken();
            const int g = kx::LayoutNumber(token);
            token = reader.ReadToken();
            const int b = kx::LayoutNumber(token);
            out = static_cast<int32_t>(kx::Rgb(r, g, b));
        }
    };

    for (;;) {
        std::wstring token = reader.ReadToken();
        if (token.find(L"[EMPTY]") != std::wstring::npos || token.find(L"[ERROR]") != std::wstring::npos)
            break;
        if (token.find(L"[ApplicationID]") != std::wstring::npos) {
            token = reader.ReadToken();
            // A different application id ends the load; lines placed before it stay.
            if (token != kx::kApplicationId) break;
        }
        if (token.find(L"[Max]") != std::wstring::npos) {
            token = reader.ReadToken();
            int n = 0;
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCount, n) || n < 0) break;
            // Resets colours, background mode and input kind, so tags for these only count if they
            // come after [Max]. Font, offsets and spacing are kept.
            SetLineCount(n);
        }
        if (token.find(L"[Font]") != std::wstring::npos) {
            token = reader.ReadToken();
            std::wstring face;
            if (token == L"P")
                face = second.FaceName;
            else if (token == L"NP")
                face = second.SecondFaceName;
            else if (token == L"BP")
                face = first.FaceName;
            else if (token == L"BNP")
                face = first.SecondFaceName;
            else
                face = token;
            if (face != m_faceName) {
                m_faceName = face;
                m_currentFont.faceName = face.substr(0, 31);
            }
        }
        if (token.find(L"[Angle]") != std::wstring::npos) {
            token = reader.ReadToken();
            int n = 0;
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCoordinate, n)) break;
            m_currentFont.escapement = m_currentFont.orientation = n * 10;
        }
        if (token.find(L"[KeyInput]") != std::wstring::npos) {
            token = reader.ReadToken();
            m_keyInputKind = token == L"10Key" ? 1 : token == L"FullKey" ? 2 : 0;
        }
        if (token.find(L"[FontSize]") != std::wstring::npos ||
            token.find(L"[FontSizeH]") != std::wstring::npos) {
            token = reader.ReadToken();
            int h = 0;
            if (!sizeValue(token, h)) break;
            m_currentFont.height = h;
        }
        if (token.find(L"[FontSizeW]") != std::wstring::npos) {
            token = reader.ReadToken();
            int wv = 0;
            if (!sizeValue(token, wv)) break;
            m_currentFont.width = wv;
        }
        if (token.find(L"[ShadowColor]") != std::wstring::npos) colourValue(token, -3, m_shadowColor);
        if (token.find(L"[MoldColor]") != std::wstring::npos) colourValue(token, -3, m_moldColor);
        if (token.find(L"[BackColor]") != std::wstring::npos) colourValue(token, -3, m_backColor);
        if (token.find(L"[TextColor]") != std::wstring::npos) colourValue(token, -2, m_textColor);
        if (token.find(L"[BkMode]") != std::wstring::npos) {
            token = reader.ReadToken();
            m_bkMode = token == L"OPAQUE" ? kx::kBkOpaque : kx::kBkTransparent;
        }
        // The offset applies to each following [TextID] entry until the next [Offset].
        if (token.find(L"[Offset]") != std::wstring::npos) {
            token = reader.ReadToken();
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCoordinate, offsetX)) break;
            token = reader.ReadToken();
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCoordinate, offsetY)) break;
        }
        if (token.find(L"[Display]") != std::wstring::npos) {
            token = reader.ReadToken();
            if (token == L"TRUE") shown = 1;
            if (token == L"FALSE") shown = 0;
        }
        if (token.find(L"[TextID]") != std::wstring::npos) {
            token = reader.ReadToken();
            // An entry is read as index, x, y and text, in that order. "Next" continues from the
            // last index even if that line wasn't placed.
            int64_t index = nextIndex;
            if (token != L"Next") index = kx::LayoutNumber(token);
            nextIndex = index + 1;
            token = reader.ReadToken();
            int64_t x = 0;
            if (token == L"Next") {
                // Without an explicit width half the height serves as one. With prevX 100, height
                // 20 and stepX 5, x becomes 100 + 10 + 5 = 115. The length of the previous text
                // plays no part.
                const int32_t w = m_currentFont.width != 0 ? m_currentFont.width : m_currentFont.height / 2;
                x = prevX + w + stepX;
                prevX = x;
            } else if (token == L"Join") {
                x = prevX;
            } else if (token == L"Center") {
                // Centring leaves prevX alone, so a later "Next" or "Join" continues from the last
                // real coordinate. The same holds for y below.
                x = kTextCentred;
            } else {
                x = kx::LayoutNumber(token);
                prevX = x;
            }
            token = reader.ReadToken();
            int64_t y = 0;
            if (token == L"Next") {
                // With prevY 40, height 20 and stepY 4, y becomes 64.
                y = prevY + m_currentFont.height + stepY;
                prevY = y;
            } else if (token == L"Join") {
                y = prevY;
            } else if (token == L"Center") {
                y = kTextCentred;
            } else {
                y = kx::LayoutNumber(token);
                prevY = y;
            }
            const std::wstring text = reader.ReadToken();
            token = text;
            // The centring value is tested separately because it is a marker and not a coordinate.
            // The check also ensures that the casts to int below lose nothing.
            const bool xOk = x == kTextCentred || (x >= -kLimit && x <= kLimit);
            const bool yOk = y == kTextCentred || (y >= -kLimit && y <= kLimit);
            if (!xOk || !yOk) break;
            // An index outside the set skips the line but doesn't end the load, whereas a
            // coordinate out of range does.
            if (m_lineCount > 0 && index >= 0 && index < m_lineCount)
                PutText(static_cast<int>(index),
                        text,
                        static_cast<int>(x),
                        static_cast<int>(y),
                        offsetX,
                        offsetY,
                        shown);
        }
        if (token.find(L"[NextSpaceX]") != std::wstring::npos) {
            token = reader.ReadToken();
            int n = 0;
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCoordinate, n)) break;
            stepX = n;
        }
        if (token.find(L"[NextSpaceY]") != std::wstring::npos) {
            token = reader.ReadToken();
            int n = 0;
            if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutCoordinate, n)) break;
            stepY = n;
        }
    }
    // Every break above ends up here, so the reader is closed after a faulty entry too, and the
    // lines placed until then are kept.
    reader.Close();
}
