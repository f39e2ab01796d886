/*
 * Builds a window from a section of the layout file and then keeps its state: text and button
 * sets, margins, scroll bars and scroll offset. LoadLayout opens the section, LoadLayoutFrom pulls
 * tokens from the reader, and ApplyKey turns them into member changes, reading a key's values from
 * the same reader. Sizes are gathered on the way and applied once the section has ended well. The
 * system buttons include the scroll-bar parts, so the constructor makes them before a layout can
 * switch them. Setters for the current set, inner margins and scroll offset raise a redraw when
 * the value really changes.
 */
#include "uikit/WindowEx.h"

#include <algorithm>

#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/UiView.h"
#include "uikit/WindowExCtrl.h"

using kx::kWindowSetSlots;

namespace {

bool IsAllowedDepth(int bits) {
    return bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

CWindowEx::CWindowEx(CWindowExCtrl* owner, CDataEx* hub) : m_pOwner(owner) {
    // A hub passed in wins over the owner's, and PeekDataEx is asked when there is neither. The
    // result may be null, which the methods below check for.
    m_pData = hub ? hub : owner ? owner->GetDataHub() : kx::PeekDataEx();
    if (m_pData) {
        if (m_pData->GetIniFile()) m_bitsPerPixel = m_pData->GetIniFile()->DefaultColorBit;
        m_pSkin = static_cast<BitmapImage*>(m_pData->m_pSkinBitmap);
    }
    m_pSystemButtons = std::make_unique<CButtonEx>(this, L"Button_System", nullptr, -1, m_pData);
    // Without a graphics object NewSurface gives null, so these members can be empty.
    m_pContent = NewSurface();
    m_pFrame = NewSurface();
    m_pDraw[0] = NewSurface();
    m_pDraw[1] = NewSurface();
}

// The sets were given a pointer to this window, so they are released while the rest of the window
// still exists.
CWindowEx::~CWindowEx() {
    DeleteButtonSets();
    for (auto& set : m_textSets) set.reset();
    DeleteLayer(-1);
    m_pSystemButtons.reset();
}

std::unique_ptr<kx::ISurface> CWindowEx::NewSurface() const {
    kx::IGraphics* graphics = kx::GetGraphics();
    return graphics ? graphics->CreateSurface() : nullptr;
}

std::wstring CWindowEx::Caption() const {
    if (m_captionTextId == -1 || m_pData == nullptr) return std::wstring();
    return m_pData->GetText(m_captionTextId, 1);
}

// An index past the end is ignored, so ApplyKey can ask for buttons up to 26 whatever the set
// holds.
void CWindowEx::SetSystemButtonState(int index, int state) {
    if (m_pSystemButtons && index < m_pSystemButtons->GetCount())
        m_pSystemButtons->SetButtonState(index, state);
}

// Fails when the skin has no surface or the section cannot be opened. By then the show state,
// colour depth and parent are already set and the system buttons hidden, so a failure does not
// bring the former state back.
bool CWindowEx::LoadLayout(CWindowEx* parent, const std::wstring& section) {
    m_showState = 1;
    if (m_pData && m_pData->GetIniFile()) m_bitsPerPixel = m_pData->GetIniFile()->DefaultColorBit;
    if (parent) m_pParent = parent;
    if (m_pSystemButtons) m_pSystemButtons->SetAllButtonState(kButtonHidden);
    if (m_pSkin == nullptr || !m_pSkin->HasSurface()) return false;
    const std::wstring name =
        section.empty()
            ? kx::FormatW(L"WindowEx Handle=%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)))
            : section;
    CTextReader reader;
    if (!reader.Open(kx::GetLayoutFilePath(), name)) return false;
    return LoadLayoutFrom(parent, reader);
}

// Reads until "[EMPTY]". An "[ERROR]" token or a refused value stops the loop: keys applied before
// it keep their effect, but the sizes are not set. The reader is closed and the scroll offset
// reset either way.
bool CWindowEx::LoadLayoutFrom(CWindowEx* parent, CTextReader& reader) {
    if (parent) m_pParent = parent;
    kx::SizeI size;
    kx::SizeI maxSize;
    bool maxSizeRead = false;
    bool ok = true;
    for (;;) {
        std::wstring token = reader.ReadToken();
        if (token.find(L"[EMPTY]") != std::wstring::npos) break;
        if (token.find(L"[ERROR]") != std::wstring::npos) {
            ok = false;
            break;
        }
        if (!ApplyKey(reader, token, size, maxSize, maxSizeRead)) {
            ok = false;
            break;
        }
    }
    reader.Close();
    if (ok) {
        SetContentSize(maxSizeRead ? maxSize.cx : 0, maxSizeRead ? maxSize.cy : 0);
        SetSize(size.cx, size.cy);
    }
    ResetScrollOffset(0);
    return ok;
}

// Applies the keys of one token in the table's order; false when the section must fail.
bool CWindowEx::ApplyKey(CTextReader& reader, std::wstring& token, kx::SizeI& size, kx::SizeI& maxSize,
                         bool& maxSizeRead) {
    // Each value read replaces the token, so the tests further down see the last value and not the
    // key any more. If a value is missing, the following key is read in its place and still takes
    // effect when its test stands lower in this method.
    auto has = [&](const wchar_t* name) { return token.find(name) != std::wstring::npos; };
    auto number = [&](int limit, int& out) {
        token = reader.ReadToken();
        return kx::LayoutNumberWithin(token, limit, out);
    };
    auto colour = [&](int64_t& out) {
        token = reader.ReadToken();
        // "Off" is one token and stores -1; a colour takes three, so the two further reads happen
        // just in that case.
        if (token == L"Off") {
            out = -1;
            return;
        }
        const int r = kx::LayoutNumber(token);
        token = reader.ReadToken();
        const int g = kx::LayoutNumber(token);
        token = reader.ReadToken();
        const int b = kx::LayoutNumber(token);
        out = kx::Rgb(r, g, b);
    };
    constexpr int kCoord = kx::kMaxLayoutCoordinate;
    // The limit is 100000 / 16 = 6250, so sixteen times an accepted value still stays within
    // kMaxLayoutCoordinate.
    constexpr int kTile = kx::kMaxLayoutCoordinate / 16;

    if (has(L"[ApplicationID]")) {
        token = reader.ReadToken();
        if (token != kx::kApplicationId) return false;
    }
    if (has(L"[Bit]")) {
        int bits = 0;
        if (!number(64, bits) || !IsAllowedDepth(bits)) return false;
        m_bitsPerPixel = bits;
        return true;  // the next token is read at once
    }
    if (has(L"[Bar]")) {
        token = reader.ReadToken();
        if (token == L"Normal") {
            m_barKind = 0;
        } else if (token == L"Simple") {
            m_barKind = 1;
            SetSystemButtonState(0, kButtonNormal);
        } else if (token == L"Unnecessary" || token == L"System") {
            m_barKind = token == L"System" ? 3 : 2;
            // Bar kinds 2 and 3 move buttons 4 and 6 up by 16 from where they stand; the break
            // covers a window without system buttons.
            for (int index : {4, 6}) {
                if (!m_pSystemButtons) break;
                const kx::PointI p = m_pSystemButtons->GetButtonXY(index);
                m_pSystemButtons->SetButtonXY(index, p.x, p.y - 16);
            }
        } else {
            return false;
        }
    }
    if (has(L"[Switch]")) {
        token = reader.ReadToken();
        if (m_pSystemButtons) {
            // All buttons are hidden first, the scroll-bar buttons 4 to 9 among them, so a scroll
            // key shows its bar buttons if it is read after this one. Letters are matched with
            // their case: "A" shows button 12 and "a" button 23.
            for (int i = 0; i < m_pSystemButtons->GetCount(); ++i)
                m_pSystemButtons->SetButtonState(i, kButtonHidden);
        }
        auto letter = [&](const wchar_t* l) { return token.find(l) != std::wstring::npos; };
        // The close letter depends on the bar kind, so [Bar] has to come before [Switch]. "CMB"
        // with kind 0 shows buttons 0, 1 and 2; with kind 2 the "C" shows button 26 instead of 0,
        // and with kind 3 it shows none.
        if (letter(L"C")) {
            if (m_barKind == 2) SetSystemButtonState(26, kButtonNormal);
            if (m_barKind == 0 || m_barKind == 1) SetSystemButtonState(0, kButtonNormal);
        }
        if (letter(L"M") && m_barKind != 3) SetSystemButtonState(1, kButtonNormal);
        if (letter(L"B")) SetSystemButtonState(2, kButtonNormal);
        if (letter(L"E")) SetSystemButtonState(10, kButtonNormal);
        if (letter(L"S")) SetSystemButtonState(11, kButtonNormal);
        if (letter(L"A")) SetSystemButtonState(12, kButtonNormal);
        if (letter(L"X")) SetSystemButtonState(13, kButtonNormal);
        if (letter(L"L")) SetSystemButtonState(14, kButtonNormal);
        if (letter(L"y")) {
            SetSystemButtonState(18, kButtonNormal);
            SetSystemButtonState(21, kButtonNormal);
            SetSystemButtonState(22, kButtonNormal);
        }
        if (letter(L"f")) SetSystemButtonState(20, kButtonNormal);
        if (letter(L"a")) SetSystemButtonState(23, kButtonNormal);
        if (letter(L"P")) SetSystemButtonState(25, kButtonNormal);
    }
    if (has(L"[WindowID]")) {
        int id = 0;
        if (!number(kCoord, id)) return false;
        m_windowId = id;
        // The second value is the name of the caption text, looked up once here; Caption then
        // fetches the text by its id. Without a hub the id is -1 and the caption empty.
        token = reader.ReadToken();
        m_captionTextId = m_pData ? m_pData->GetTextId(token) : -1;
    }
    if (has(L"[ImagePoint]")) {
        int c = 0, r = 0;
        if (!number(kTile, c) || !number(kTile, r)) return false;
        m_imagePoint = {c, r};
    }
    if (has(L"[Locate]")) {
        int x = 0, y = 0;
        if (!number(kCoord, x) || !number(kCoord, y)) return false;
        m_position = {x, y};
    }
    if (has(L"[Offset]")) {
        int x = 0, y = 0;
        if (!number(kCoord, x) || !number(kCoord, y)) return false;
        m_scrollOffset = {x, y};
    }
    auto sizeValue = [&](int32_t& out, int32_t maxPart) {
        token = reader.ReadToken();
        if (token == L"MAX") {
            out = maxPart;
            return true;
        }
        int v = 0;
        if (!kx::LayoutNumberWithin(token, kx::kMaxLayoutSurfaceSide, v) || v < 0) return false;
        out = v;
        return true;
    };
    if (has(L"[Size]")) {
        // "MAX" stands for the maximum read so far, which is 0 until [MaxSize] has been seen, so
        // [MaxSize] has to come first in the section.
        if (!sizeValue(size.cx, maxSizeRead ? maxSize.cx : 0) ||
            !sizeValue(size.cy, maxSizeRead ? maxSize.cy : 0))
            return false;
    }
    if (has(L"[MaxSize]")) {
        // "MAX" here keeps the starting value, which is the parent's size or 2000 by 2000 without
        // a parent. Under a parent of 800 by 600, the values "MAX" and "300" give 800 by 300, and
        // a later [Size] of "MAX" and "100" gives 800 by 100.
        maxSize = m_pParent ? m_pParent->m_size : kx::SizeI{2000, 2000};
        maxSizeRead = true;
        if (!sizeValue(maxSize.cx, maxSize.cx) || !sizeValue(maxSize.cy, maxSize.cy)) return false;
    }
    const wchar_t* kMarginKeys[4] = {L"[Left]", L"[Top]", L"[Right]", L"[Bottom]"};
    for (int i = 0; i < 4; ++i) {
        // Index order is left, top, right, bottom, the order GetClientSize and SetInnerMargins
        // work with as well.
        if (has(kMarginKeys[i]) && !number(kCoord, m_margins[static_cast<std::size_t>(i)])) return false;
    }
    auto modeOf = [](const std::wstring& word) {
        if (word == L"Nop") return 0;
        if (word == L"Normal") return 1;
        if (word == L"Ring") return 2;
        if (word == L"User") return 3;
        return -1;
    };
    if (has(L"[ScrollModeX]")) {
        token = reader.ReadToken();
        // An unknown word is ignored and does not fail the section.
        if (modeOf(token) >= 0) SetScrollModeX(modeOf(token));
    }
    if (has(L"[ScrollModeY]")) {
        token = reader.ReadToken();
        if (modeOf(token) >= 0) SetScrollModeY(modeOf(token));
    }
    if (has(L"[RingScroll]") || has(L"[RingScrollX]")) {
        token = reader.ReadToken();
        // This key can just switch the ring on. SetScrollModeX writes the same flag, so of the two
        // keys the later one in the section decides.
        if (token == L"Yes") m_ringX = 1;
    }
    if (has(L"[RingScrollY]")) {
        token = reader.ReadToken();
        if (token == L"Yes") m_ringY = 1;
    }
    if (has(L"[ScrollH]")) {
        token = reader.ReadToken();
        // [ScrollH] drives the Y bar and [ScrollW] the X bar. "Free" shows the bar as "Normal"
        // does and also sets the free-scroll flag; other words change nothing.
        if (token == L"Nop" || token == L"Normal" || token == L"Free") {
            ShowScrollBarY(token == L"Nop" ? 0 : 1);
            m_freeScrollY = token == L"Free" ? 1 : 0;
        }
    }
    if (has(L"[ScrollW]")) {
        token = reader.ReadToken();
        if (token == L"Nop" || token == L"Normal" || token == L"Free") {
            ShowScrollBarX(token == L"Nop" ? 0 : 1);
            m_freeScrollX = token == L"Free" ? 1 : 0;
        }
    }
    if (has(L"[Wall]")) {
        token = reader.ReadToken();
        // A second "On" keeps the surface that is already there.
        if (token == L"On" && !m_pWall) m_pWall = NewSurface();
        if (token == L"Off") m_pWall.reset();
    }
    if (has(L"[TransparentColor]")) colour(m_transparentColour);
    if (has(L"[TransparentRectColor]")) colour(m_transparentRectColour);
    if (has(L"[GRID]")) {
        token = reader.ReadToken();
        if (token == L"On") {
            if (!m_pGrid) m_pGrid = NewSurface();
            if (!m_pEventView) m_pEventView = NewSurface();
        }
    }
    if (has(L"[ActiveWindowImage]")) {
        int c = 0, r = 0;
        if (!number(kTile, c) || !number(kTile, r)) return false;
        if (c != m_activeImage.x || r != m_activeImage.y) RaiseRedraw();
        m_activeImage = {c, r};
        token = reader.ReadToken();
        m_activeKind = token == L"F" ? 1 : token == L"FW" ? 2 : 0;
    }
    if (has(L"[Layer]")) {
        token = reader.ReadToken();
        m_layer = token == L"Hi" ? 1 : token == L"Hi2" ? 2 : 0;
        return true;  // the next token is read at once
    }
    return true;
}

int CWindowEx::SetShowState(int state) {
    if (state == m_showState) return 0;
    m_showState = state;
    // A change to state 0 or 2 posts a pointer event to the view, unless m_nFocusKey names another
    // window. It is posted and not sent, so it is not handled inside this call. Without a hub it
    // is posted too.
    if ((state == 0 || state == 2) &&
        (m_pData == nullptr || m_pData->m_nFocusKey == -1 || m_pData->m_nFocusKey == m_windowId))
        kx::GetUiView().PostViewMessage(kx::WM_APP_POINTER_EVENT, 0, 0);
    RaiseRedraw();
    return 1;
}

// The slot may be empty: just the range is checked. GetTextSet(-1) and GetButtonSet(-1) then give
// null for it.
int CWindowEx::SetCurrentSet(int slot) {
    if (slot < 0 || slot >= kWindowSetSlots) return 0;
    if (slot != m_currentSlot) {
        m_currentSlot = slot;
        RaiseRedraw();
    }
    return 1;
}

CTextEx* CWindowEx::GetTextSet(int slot) {
    if (slot == -1) slot = m_currentSlot;
    if (slot < 0 || slot >= kWindowSetSlots) return nullptr;
    return m_textSets[static_cast<std::size_t>(slot)].get();
}

CButtonEx* CWindowEx::GetButtonSet(int slot) {
    if (slot == -1) slot = m_currentSlot;
    if (slot < 0 || slot >= kWindowSetSlots) return nullptr;
    return m_buttonSets[static_cast<std::size_t>(slot)].get();
}

// Slot -1 asks for the first free one. With none free the slot stays -1 and the check below
// refuses it; a slot in use is refused too, not replaced.
int CWindowEx::AddButtonSet(const std::wstring& section, int slot) {
    if (slot == -1) {
        for (int i = 0; i < kWindowSetSlots; ++i) {
            if (!m_buttonSets[static_cast<std::size_t>(i)]) {
                slot = i;
                break;
            }
        }
    }
    if (slot < 0 || slot >= kWindowSetSlots || m_buttonSets[static_cast<std::size_t>(slot)]) return -1;
    m_buttonSets[static_cast<std::size_t>(slot)] =
        std::make_unique<CButtonEx>(this, section, nullptr, -1, m_pData);
    return slot;
}

int CWindowEx::AddButtonSetByName(const std::wstring& section) {
    for (int i = 0; i < kWindowSetSlots; ++i) {
        if (!m_buttonSets[static_cast<std::size_t>(i)]) return AddButtonSet(section, i);
    }
    return -1;
}

// Unlike in AddButtonSet, -1 is no request for a free slot here; AddTextSetByName does that
// search.
int CWindowEx::AddTextSet(const std::wstring& section, int slot) {
    if (slot < 0 || slot >= kWindowSetSlots || m_textSets[static_cast<std::size_t>(slot)]) return -1;
    auto set = std::make_unique<CTextEx>();
    set->LoadLayout(this, section);
    const bool usable = set->GetLineCount() > 0;
    m_textSets[static_cast<std::size_t>(slot)] = std::move(set);
    return usable ? slot : -1;
}

int CWindowEx::AddTextSetByName(const std::wstring& section) {
    for (int i = 0; i < kWindowSetSlots; ++i) {
        if (m_textSets[static_cast<std::size_t>(i)]) continue;
        if (AddTextSet(section, i) == i) return i;
    }
    return -1;
}

int CWindowEx::AddFontTextSet(int fontHeight, const std::wstring& faceName, int slot) {
    if (slot == -1) {
        for (int i = 0; i < kWindowSetSlots; ++i) {
            if (!m_textSets[static_cast<std::size_t>(i)]) {
                slot = i;
                break;
            }
        }
    }
    if (slot < 0 || slot >= kWindowSetSlots || m_textSets[static_cast<std::size_t>(slot)]) return -1;
    static const FontSetting kDefault;
    // A height of 0 and an empty face name are filled in from this setting; the static default
    // serves when there is no hub or settings object.
    const FontSetting& font = m_pData && m_pData->GetIniFile() ? m_pData->GetIniFile()->SecondFont : kDefault;
    auto set = std::make_unique<CTextEx>(
        this, 0, fontHeight != 0 ? fontHeight : font.Size(1), faceName.empty() ? font.FaceName : faceName, 0);
    set->ClearAllLines(0);
    m_textSets[static_cast<std::size_t>(slot)] = std::move(set);
    return slot;
}

int CWindowEx::DeleteButtonSets() {
    for (auto& set : m_buttonSets) set.reset();
    return 1;
}

// The Y bar takes 16 in addition to the right margin, but the X bar takes the place of the bottom
// margin. A window of 200 by 100 with margins of 5 and no inner margins has 190 by 90; with both
// bars it has 174 by 79.
kx::SizeI CWindowEx::GetClientSize() const {
    int width = m_size.cx - m_extraMargins[2] - m_extraMargins[0] - m_margins[2] - m_margins[0];
    if (m_barYShown) width -= 16;
    const int height =
        m_size.cy - m_extraMargins[3] - m_extraMargins[1] - m_margins[1] - (m_barXShown ? 16 : m_margins[3]);
    return {width, height};
}

kx::PointI CWindowEx::GetClientOrigin() const {
    return {m_margins[0] + m_extraMargins[0], m_margins[1] + m_extraMargins[1]};
}

kx::PointI CWindowEx::GetScreenPos() const {
    return m_position;
}

// The differences are taken in 64 bits so that far-off positions cannot overflow. The edges do not
// count: at width 100 the pointer is inside from 1 to 99.
bool CWindowEx::IsMouseInside() const {
    if (m_pData == nullptr) return false;
    const int64_t dx = static_cast<int64_t>(m_pData->m_ptMouse.x) - m_position.x;
    const int64_t dy = static_cast<int64_t>(m_pData->m_ptMouse.y) - m_position.y;
    return dx > 0 && dx < m_size.cx && dy > 0 && dy < m_size.cy;
}

int CWindowEx::SetInnerMargins(int left, int top, int right, int bottom) {
    const std::array<int32_t, 4> next{left, top, right, bottom};
    if (next != m_extraMargins) {
        m_extraMargins = next;
        RaiseRedraw();
    }
    return 1;
}

// Values other than 1 hide the bar. Buttons 7, 8 and 9 belong to this bar, 4, 5 and 6 to the Y
// bar. The end buttons 5 and 8 sit at offset 0 when both bars are shown and at 16 when their bar
// is alone, so a change of either bar has to place the other bar's end button as well.
void CWindowEx::ShowScrollBarX(int show) {
    m_barXShown = show == 1 ? 1 : 0;
    CButtonEx* s = m_pSystemButtons.get();
    if (s == nullptr) return;
    if (m_barYShown) s->SetButtonOffsetXY(5, s->GetButtonOffsetXY(5).x, m_barXShown ? 0 : 16);
    if (m_barXShown) s->SetButtonOffsetXY(8, m_barYShown ? 0 : 16, s->GetButtonOffsetXY(8).y);
    for (int i : {7, 8, 9}) SetSystemButtonState(i, m_barXShown ? kButtonNormal : kButtonHidden);
    RaiseRedraw();
}

void CWindowEx::ShowScrollBarY(int show) {
    // Set before the button check, so GetClientSize counts the bar even in a window without system
    // buttons.
    m_barYShown = show == 1 ? 1 : 0;
    CButtonEx* s = m_pSystemButtons.get();
    if (s == nullptr) return;
    if (m_barYShown) s->SetButtonOffsetXY(5, s->GetButtonOffsetXY(5).x, m_barXShown ? 0 : 16);
    if (m_barXShown) s->SetButtonOffsetXY(8, m_barYShown ? 0 : 16, s->GetButtonOffsetXY(8).y);
    for (int i : {4, 5, 6}) SetSystemButtonState(i, m_barYShown ? kButtonNormal : kButtonHidden);
    RaiseRedraw();
}

// The mode decides bar, free-scroll flag and ring flag together, so no flag of the former mode
// lingers: going from 2 to 3 clears the ring and sets free scrolling. An unknown mode is stored
// but leaves the three as they were.
void CWindowEx::SetScrollModeX(int mode) {
    m_scrollModeX = mode;
    switch (mode) {
        case 0:
            ShowScrollBarX(0);
            m_freeScrollX = 0;
            m_ringX = 0;
            break;
        case 1:
            ShowScrollBarX(1);
            m_freeScrollX = 0;
            m_ringX = 0;
            break;
        case 2:
            ShowScrollBarX(1);
            m_freeScrollX = 0;
            m_ringX = 1;
            break;
        case 3:
            ShowScrollBarX(1);
            m_freeScrollX = 1;
            m_ringX = 0;
            break;
        default:
            break;
    }
}

// Mirrors SetScrollModeX for the other axis; a change to one belongs in both.
void CWindowEx::SetScrollModeY(int mode) {
    m_scrollModeY = mode;
    switch (mode) {
        case 0:
            ShowScrollBarY(0);
            m_freeScrollY = 0;
            m_ringY = 0;
            break;
        case 1:
            ShowScrollBarY(1);
            m_freeScrollY = 0;
            m_ringY = 0;
            break;
        case 2:
            ShowScrollBarY(1);
            m_freeScrollY = 0;
            m_ringY = 1;
            break;
        case 3:
            ShowScrollBarY(1);
            m_freeScrollY = 1;
            m_ringY = 0;
            break;
        default:
            break;
    }
}

// With toEnd 1 the right end of the content is brought into view: content 1000 wide in a window of
// 300 gives an offset of 700. The vertical offset goes to 0 in both cases.
int CWindowEx::ResetScrollOffset(int toEnd) {
    const kx::PointI next{toEnd == 1 ? m_contentSize.cx - m_size.cx : 0, 0};
    if (next != m_scrollOffset) {
        m_scrollOffset = next;
        RaiseRedraw();
    }
    // The ring state starts over even when the offset did not change, so this stands outside the
    // comparison above.
    m_ringExtent = m_contentSize;
    m_ringWrite = {};
    return 1;
}

// The offset is stored as given, without a check against the content size.
void CWindowEx::SetScrollOffsetX(int x) {
    if (m_scrollOffset.x != x) {
        m_scrollOffset.x = x;
        RaiseRedraw();
    }
}

void CWindowEx::SetScrollOffsetY(int y) {
    if (m_scrollOffset.y != y) {
        m_scrollOffset.y = y;
        RaiseRedraw();
    }
}
