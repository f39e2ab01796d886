// Button sets: construction, the records, and the reading of a button section of the layout file.
#include <algorithm>

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"

// Codes 0 to 4 are plain numbers, while those from 16 up are single bits, so one low code and
// several high ones fit into the same flags value: G with P is 2 | 16 = 18.
const FlagLetterRow FlagLetterTable[12] = {
    {L"N", 0},
    {L"T", 1},
    {L"G", 2},
    {L"L", 3},
    {L"B", 4},
    {L"P", 16},
    {L"F", 32},
    {L"D", 64},
    {L"I", 128},
    {L"S", 256},
    {L"M", 512},
    {L"", 0},
};

// The hub is the argument, else the window's, else what PeekDataEx gives, and it may still be
// null. The fonts have to be set before LoadLayout, because labels made while reading take their
// face and height from m_baseFont and m_labelFont. The result of LoadLayout is dropped, so a
// failed load does not show here.
CButtonEx::CButtonEx(CWindowEx* window, const std::wstring& section, CButtonEx* parent, int parentIndex,
                     CDataEx* hub)
    : m_pWindow(window), m_pParent(parent), m_parentIndex(parentIndex) {
    m_pData = hub ? hub : window ? window->GetDataHub() : kx::PeekDataEx();
    if (m_pData && m_pData->GetIniFile()) {
        m_baseFont = m_pData->GetIniFile()->FirstFont;
        m_labelFont = m_pData->GetIniFile()->SecondFont;
    }
    if (m_pData) m_pSkin = static_cast<BitmapImage*>(m_pData->m_pSkinBitmap);
    m_focus = 0;
    SetFocusButton(-1);
    if (!section.empty()) LoadLayout(section);
}

CButtonEx::~CButtonEx() {
    ClearAllButtons();
    for (int i = 0; i < m_count; ++i) ReleaseButtonObjects(i);
}

// Compares the whole string, not a prefix. 0 is the valid code of N, so a caller has to test for a
// negative result, not for zero.
int CButtonEx::FlagCodeOfLetter(const std::wstring& letter) {
    for (const FlagLetterRow& row : FlagLetterTable) {
        if (row.letter[0] == L'\0') return -1;
        if (letter == row.letter) return row.code;
    }
    return -1;
}

// The pointer leads into m_buttons and is void once LoadLayoutFrom clears or reassigns that
// vector, so it must not be kept across a load.
CButtonExItem* CButtonEx::GetRecord(int index) {
    return IsValid(index) ? &m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

const CButtonExItem* CButtonEx::GetRecord(int index) const {
    return IsValid(index) ? &m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

// A record in use is cleared first, which also destroys its label and child set; both therefore
// have to be attached after this call. On a free record only the fields below are written. The
// state is set last, when the record is already filled.
bool CButtonEx::SetButton(int index, const std::wstring& name, int x, int y, int srcX, int srcY, int width,
                          int height, int state) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return false;
    if (b->state != kButtonFree) ClearButton(index);
    b->name = name;
    b->x = x;
    b->y = y;
    b->srcX = srcX;
    b->srcY = srcY;
    b->width = width;
    b->height = height;
    b->baseX = b->baseY = 0;
    b->focusArea = 0;
    b->kind = kStretchNormal;
    SetButtonState(index, state);
    return true;
}

// Puts the record back to its defaults without removing it, so the indices of the other buttons
// stay as they are. Whatever uses b->label or b->childSet has to run before the closing
// ReleaseButtonObjects, which destroys both objects.
bool CButtonEx::ClearButton(int index) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return false;
    SetButtonState(index, kButtonFree);
    if (b->childSet) b->childSet->ClearAllButtons();
    if (b->label) b->label->ClearAllLines(0);
    b->helpTextId = 9;
    b->name.clear();
    b->group = -1;
    b->selectedMark = 0;
    b->hover = b->pressed = b->enable = b->hoverCount = 0;
    b->srcX = b->srcY = b->baseX = b->baseY = b->width = b->height = 0;
    b->offsetX = b->offsetY = b->x = b->y = 0;
    b->flags = b->centerDrawW = b->centerDrag = b->autoRepeat = b->repeatCount = 0;
    // In the layout reader's terms 1 is the position taken for an unnamed value and 2 is Low.
    b->textPosX = 1;
    b->textPosY = 2;
    b->imageFlag = b->imageFlagP = b->imageFlagD = b->imageFlagI = b->imageFlagF = 0;
    b->iconX = b->iconY = 0;
    // Mode 2 with source -1 is the same "no icon" state that the layout reader writes for a button
    // without an icon point.
    b->iconMode = 2;
    b->iconSrcX = b->iconSrcY = -1;
    b->pushX = b->pushY = b->iconWidth = b->iconHeight = 0;
    b->blink = 0;
    b->blinkCount = 0;
    b->kind = kStretchNormal;
    ReleaseButtonObjects(index);
    return true;
}

void CButtonEx::ClearAllButtons() {
    for (int i = 0; i < m_count; ++i) ClearButton(i);
}

// m_labels and m_children own the objects, while the pointers in the record only refer to them.
// Both sides have to be emptied together, or the record would point at a destroyed object. A
// second call finds the owners null and changes nothing.
void CButtonEx::ReleaseButtonObjects(int index) {
    if (!IsValid(index)) return;
    const auto i = static_cast<std::size_t>(index);
    CButtonExItem& b = m_buttons[i];
    if (m_labels[i]) {
        m_labels[i]->ClearAllLines(0);
        m_labels[i].reset();
    }
    if (m_children[i]) {
        m_children[i]->ClearAllButtons();
        m_children[i].reset();
    }
    b.label = nullptr;
    b.childSet = nullptr;
}

// Builds a set that knows this one as its parent and shares its hub, and loads the section in its
// constructor. An earlier child set at the index is destroyed by the assignment, so the record's
// pointer has to be renewed right after it. True means only that the index was valid, not that the
// section could be read.
bool CButtonEx::AttachChildSet(int index, const std::wstring& section) {
    if (!IsValid(index)) return false;
    const auto i = static_cast<std::size_t>(index);
    m_children[i] = std::make_unique<CButtonEx>(m_pWindow, section, this, index, m_pData);
    m_buttons[i].childSet = m_children[i].get();
    return true;
}

// Resets the values that carry over from one button to the next. The set-wide members, such as
// m_functionFlags and m_textPosX, are not part of m_entry; LoadLayoutFrom resets them itself.
void CButtonEx::ResetEntryDefaults() {
    m_entry = EntryValues{};
    m_text.clear();
}

int CButtonEx::LoadLayout(const std::wstring& section) {
    CTextReader reader;
    reader.Open(kx::GetLayoutFilePath(), section);  // a missing section reads as an empty one
    return LoadLayoutFrom(reader);
}

// Works as a state machine over tokens: a key stores its value in m_entry or a member, and
// [ButtonID] copies the collected values into one record. Values stay in force for the following
// buttons until a key changes them; only the text, listDraw and the two nextAdd values are used up
// by one button. The result is 1 at [EMPTY] and 0 at [ERROR] or a refused value, in which case the
// buttons read so far remain.
int CButtonEx::LoadLayoutFrom(CTextReader& reader) {
    // The old buttons are cleared while m_count and the three vectors still agree, since the
    // clearing loops run up to m_count and index all of them.
    ClearAllButtons();
    for (int i = 0; i < m_count; ++i) ReleaseButtonObjects(i);
    m_count = 0;
    m_buttons.clear();
    m_labels.clear();
    m_children.clear();
    SetFocusButton(-1);
    m_functionFlags = m_centerDrawW = m_centerDrag = m_autoRepeat = 0;
    m_imageFlagF = m_imageFlag = m_imageFlagP = m_imageFlagD = m_imageFlagI = 0;
    m_textPosX = m_textPosY = 1;
    m_layer = 0;
    ResetEntryDefaults();
    bool maxRead = false;
    EntryValues& e = m_entry;
    constexpr int kCoord = kx::kMaxLayoutCoordinate;
    // Limit for values given in cells of 16 pixels. Being a sixteenth of the coordinate limit, it
    // keeps the scaled result within kMaxLayoutCoordinate.
    constexpr int kTile = kx::kMaxLayoutCoordinate / 16;

    std::wstring token;
    // Searches for a part of the token, so the brackets belong to the key: without the closing
    // one, [ImagePoint] would also match [ImagePoint1].
    auto has = [&](const wchar_t* key) { return token.find(key) != std::wstring::npos; };
    // Replaces the token that the key tests look at. After a key has read its value, the tests
    // further down see that value and no longer the key.
    auto next = [&] {
        token = reader.ReadToken();
        return token;
    };
    // A number of the section; false when it lies beyond the layout limits.
    auto number = [&](int limit, int32_t& out) {
        next();
        int v = 0;
        if (!kx::LayoutNumberWithin(token, limit, v)) return false;
        out = v;
        return true;
    };
    // If the second number is refused, the first is already stored, but unscaled. That has no
    // effect because every caller ends the load on false.
    auto pair = [&](int limit, int32_t& a, int32_t& b, int scale) {
        if (!number(limit, a) || !number(limit, b)) return false;
        a *= scale;
        b *= scale;
        return true;
    };
    auto rgb = [&](uint32_t& out) {
        // Three statements fix the order red, green, blue; as arguments of one call the reads
        // could happen in any order. There is no range check, as Rgb keeps the low 8 bits of each
        // value.
        const int r = kx::LayoutNumber(next());
        const int g = kx::LayoutNumber(next());
        const int b = kx::LayoutNumber(next());
        out = kx::Rgb(r, g, b);
    };
    auto finish = [&](int result) {
        reader.Close();
        return result;
    };

    for (;;) {
        next();
        if (has(L"[EMPTY]")) return finish(1);
        if (has(L"[ERROR]")) return finish(0);
        if (has(L"[ApplicationID]")) {
            if (next() != kx::kApplicationId) return finish(0);
        }
        // Sizes the set and has to come before the first button that is to be stored. A second
        // [Max] drops all buttons read up to then. Zero is accepted and gives an empty set.
        if (has(L"[Max]")) {
            int32_t n = 0;
            if (!number(kx::kMaxLayoutCount, n) || n < 0) return finish(0);
            ClearAllButtons();
            for (int i = 0; i < m_count; ++i) ReleaseButtonObjects(i);
            m_buttons.assign(static_cast<std::size_t>(n), CButtonExItem{});
            m_labels.clear();
            m_labels.resize(static_cast<std::size_t>(n));
            m_children.clear();
            m_children.resize(static_cast<std::size_t>(n));
            // The count changes only after all three vectors have the new size. The
            // ClearAllButtons below relies on it to give every new record the defaults of
            // ClearButton, such as group -1.
            m_count = n;
            maxRead = true;
            ClearAllButtons();
        }
        if (has(L"[FocusArea]")) {
            next();
            int v = 0;
            if (token == L"Reset")
                e.focusArea = 0;
            else if (kx::LayoutNumberWithin(token, kCoord, v))
                e.focusArea = v;
            else
                return finish(0);
        }
        if (has(L"[Group]") && !number(INT32_MAX, e.group)) return finish(0);
        // The spaces stay in force and go into the "Next" position worked out after each button,
        // while the nextAdd values shift just the next button.
        if (has(L"[NextSpaceX]") && !number(kCoord, e.nextSpaceX)) return finish(0);
        if (has(L"[NextSpaceY]") && !number(kCoord, e.nextSpaceY)) return finish(0);
        if (has(L"[NextAddX]") && !number(kCoord, e.nextAddX)) return finish(0);
        if (has(L"[NextAddY]") && !number(kCoord, e.nextAddY)) return finish(0);
        if (has(L"[TextPositionX]")) {
            next();
            m_textPosX = token == L"Hi" ? 3 : token == L"Low" ? 2 : 1;
        }
        if (has(L"[TextPositionY]")) {
            next();
            m_textPosY = token == L"Hi" ? 3 : token == L"Low" ? 2 : token == L"Hang" ? 4 : 1;
        }
        if (has(L"[TextColor]")) rgb(e.textColor);
        if (has(L"[LineColor]")) rgb(e.lineColor);
        if (has(L"[BackColor]")) rgb(e.backColor);
        if (has(L"[FrameType]")) {
            next();
            // An unknown name matches none of the tests and leaves the former value in force;
            // [Move] and [Display] behave the same way.
            if (has(L"FRAMETYPE_CONVEXLEFT")) e.frameType = 1;
            if (has(L"FRAMETYPE_CONVEXRIGHT")) e.frameType = 2;
            if (has(L"FRAMETYPE_HEXAGON")) e.frameType = 3;
            if (has(L"FRAMETYPE_SQUARE")) e.frameType = 0;
        }
        if (has(L"[Priority]") && !number(kCoord, e.priority)) return finish(0);
        if (has(L"[Move]")) {
            next();
            if (has(L"MOVE_RIGHT")) e.move = 1;
            if (has(L"MOVE_UP")) e.move = 2;
            if (has(L"MOVE_DOWN")) e.move = 3;
            if (has(L"MOVE_LEFT")) e.move = 0;
        }
        if (has(L"[Pos]") && !pair(kCoord, e.posX, e.posY, 1)) return finish(0);
        // Given in cells of 16 pixels, so 3 2 is stored as 48, 32; [Pos] above is in single
        // pixels.
        if (has(L"[KeepOutPosL]") && !pair(kTile, e.keepOutLX, e.keepOutLY, 16)) return finish(0);
        if (has(L"[KeepOutPosR]") && !pair(kTile, e.keepOutRX, e.keepOutRY, 16)) return finish(0);
        if (has(L"[ListDraw]")) {
            next();
            e.listDraw = has(L"ON") ? 1 : 0;
        }
        if (has(L"[CenterDrag]")) {
            next();
            m_centerDrag = has(L"Reset") ? 0 : has(L"True") ? 1 : 0;
        }
        if (has(L"[CenterDrawW]")) {
            next();
            m_centerDrawW = has(L"Reset") ? 0 : has(L"True") ? 1 : 0;
        }
        if (has(L"[FunctionFlag]")) {
            next();
            // Every [FunctionFlag] replaces the former set as a whole, so auto-repeat has to be
            // named again with A to stay on.
            m_autoRepeat = 0;
            if (has(L"Reset")) {
                m_functionFlags = 0;
            } else {
                int32_t flags = 0;
                // Each letter in this list needs a row in FlagLetterTable: the -1 for an unknown
                // one would set every bit. The letters may stand in any order within the token;
                // "PD" gives 16 | 64 = 80. I, S and M have codes but are not looked for here.
                for (const wchar_t* letter : {L"N", L"T", L"G", L"L", L"B", L"P", L"D", L"F"}) {
                    if (has(letter)) flags |= FlagCodeOfLetter(letter);
                }
                m_functionFlags = flags;
                if (has(L"A")) m_autoRepeat = 1;
            }
        }
        if (has(L"[ImageFlag]")) {
            next();
            m_imageFlagF = m_imageFlag = m_imageFlagP = m_imageFlagD = m_imageFlagI = 0;
            if (!has(L"Reset")) {
                m_imageFlagP = has(L"P") ? 1 : 0;
                m_imageFlagD = has(L"D") ? 1 : 0;
                m_imageFlagF = has(L"F") ? 1 : 0;
                m_imageFlagI = has(L"I") ? 1 : 0;
            }
        }
        if (has(L"[ImagePoint]") && !pair(kTile, e.srcX, e.srcY, 16)) return finish(0);
        if (has(L"[ImageSize]") && !pair(kTile, e.width, e.height, 16)) return finish(0);
        if (has(L"[ImagePoint1]") && !pair(kCoord, e.srcX, e.srcY, 1)) return finish(0);
        if (has(L"[ImageSize1]") && !pair(kCoord, e.width, e.height, 1)) return finish(0);
        // "Reset" stands alone, with no second value behind it, and stores the -1 that [ButtonID]
        // takes as "no icon". Both numbers are checked before either is stored, so a refused pair
        // leaves the former point untouched.
        auto iconPoint = [&](int limit, int scale) {
            next();
            if (token == L"Reset") {
                e.iconSrcX = e.iconSrcY = -1;
                return true;
            }
            int x = 0;
            if (!kx::LayoutNumberWithin(token, limit, x)) return false;
            int32_t y = 0;
            if (!number(limit, y)) return false;
            e.iconSrcX = x * scale;
            e.iconSrcY = y * scale;
            return true;
        };
        if (has(L"[IconImagePoint1]") && !iconPoint(kCoord, 1)) return finish(0);
        if (has(L"[IconImageSize1]") && !pair(kCoord, e.iconWidth, e.iconHeight, 1)) return finish(0);
        if (has(L"[IconImagePoint]") && !iconPoint(kTile, 16)) return finish(0);
        if (has(L"[IconImageSize]") && !pair(kTile, e.iconWidth, e.iconHeight, 16)) return finish(0);
        if (has(L"[IconPushPoint]") && !pair(kCoord, e.pushX, e.pushY, 1)) return finish(0);
        // Each axis is either "Center" or a number. Centring is worked out only at [ButtonID], but
        // a negative number is resolved here, so the button and icon sizes have to come earlier in
        // the section.
        if (has(L"[IconLocate]")) {
            for (int axis = 0; axis < 2; ++axis) {
                next();
                bool& centre = axis == 0 ? e.iconCentreX : e.iconCentreY;
                int32_t& position = axis == 0 ? e.iconX : e.iconY;
                if (token == L"Center") {
                    centre = true;
                    continue;
                }
                int n = 0;
                if (!kx::LayoutNumberWithin(token, kCoord, n)) return finish(0);
                centre = false;
                const int32_t button = axis == 0 ? e.width : e.height;
                const int32_t icon = axis == 0 ? e.iconWidth : e.iconHeight;
                // Negative values count from the far edge, with -1 lying flush against it: for a
                // button 64 wide and an icon 16 wide, -1 gives 48 and -3 gives 46.
                position = n < 0 ? n + button - icon + 1 : n;
            }
        }
        if (has(L"[Offset]") && !pair(kCoord, e.offsetX, e.offsetY, 1)) return finish(0);
        if (has(L"[Display]")) {
            next();
            if (token == L"TRUE") e.display = kButtonNormal;
            if (token == L"FALSE") e.display = kButtonHidden;
            if (token == L"INERT") e.display = kButtonInert;
        }
        if (has(L"[Layer]")) {
            next();
            if (token == L"Hi") m_layer = 1;
            if (token == L"Low") m_layer = 0;
        }
        if (has(L"[Text]")) m_text = next();
        if (has(L"[Transparent]")) {
            next();
            // The position in this list is the value stored as the kind, so the order has to match
            // the kStretch constants.
            static const wchar_t* const kKinds[] = {
                L"Normal", L"BarH", L"BarW", L"TabH", L"TabW", L"ProH", L"ProW", L"StbW", L"Free"};
            for (int k = 0; k < 9; ++k) {
                if (token == kKinds[k]) e.kind = k;
            }
            if (e.kind != kStretchNormal) {
                int32_t a = 0, b = 0, c = 0, d = 0;
                if (!number(kCoord, a) || !number(kCoord, b) || !number(kCoord, c) || !number(kCoord, d))
                    return finish(0);
                // BarW, TabW and ProW split the width, the other kinds the height. The size is
                // taken as it stands now, so a size key further down does not change the slices.
                const bool alongWidth =
                    e.kind == kStretchBarW || e.kind == kStretchTabW || e.kind == kStretchProW;
                e.extent = alongWidth ? e.width : e.height;
                e.slices[0] = a;
                e.slices[1] = b;
                // The four numbers are the outer slices, two at each end, and the middle gets the
                // rest: an extent of 100 with 10 5 5 10 leaves 70.
                e.slices[2] = e.extent - a - b - c - d;
                e.slices[3] = c;
                e.slices[4] = d;
            }
        }
        if (has(L"[TransValid]")) {
            next();
            std::wstring upper = token;
            // Only the letters a to z are raised, so the comparison does not depend on the locale.
            // The other keywords are matched with their exact case.
            for (wchar_t& ch : upper) ch = static_cast<wchar_t>(ch >= L'a' && ch <= L'z' ? ch - 32 : ch);
            e.transValid = upper == L"TRUE" ? 1 : 0;
        }
        // Four tokens follow in a fixed order: index, x, y and name. All are read before any test,
        // so a skipped button still leaves the reader at the next key. The sums are done in 64
        // bits and narrowed only after the range check.
        if (has(L"[ButtonID]")) {
            next();
            const int64_t index =
                token == L"Next" ? static_cast<int64_t>(e.prevIndex) + 1 : kx::LayoutNumber(token);
            int64_t x = 0;
            int64_t y = 0;
            next();
            x = token == L"Same" ? e.prevX : token == L"Next" ? e.nextX : kx::LayoutNumber(token);
            // The extra shift applies to absolute and "Same" positions as well, and is zeroed at
            // once so that it moves one button only.
            x += e.nextAddX;
            e.nextAddX = 0;
            next();
            y = token == L"Same" ? e.prevY : token == L"Next" ? e.nextY : kx::LayoutNumber(token);
            y += e.nextAddY;
            e.nextAddY = 0;
            const std::wstring name = next();
            // Text and listDraw are taken over and cleared before the checks below, so that even a
            // skipped button uses them up and they never pass to a later one.
            const std::wstring text = m_text;
            const int32_t listDraw = e.listDraw;
            m_text.clear();
            e.listDraw = 0;
            if (x < -kCoord || x > kCoord || y < -kCoord || y > kCoord) return finish(0);
            // Before [Max] there are no records; such a button does not move the "Same" and "Next"
            // positions either.
            if (!maxRead) continue;
            const int32_t xi = static_cast<int32_t>(x);
            const int32_t yi = static_cast<int32_t>(y);
            // An index beyond [Max] is no error. The record is skipped, but the previous and next
            // positions still advance, so later buttons placed with "Next" land where they would
            // have anyway.
            const bool inRange = index >= 0 && index < m_count;
            if (inRange) {
                const int i = static_cast<int>(index);
                // Has to come before the other assignments: if an earlier entry used the same
                // index, this call clears the record and would wipe them.
                SetButton(i, name, xi, yi, e.srcX, e.srcY, e.width, e.height, e.display);
                CButtonExItem& b = m_buttons[static_cast<std::size_t>(i)];
                b.pushX = e.pushX;
                b.pushY = e.pushY;
                if (e.iconSrcX == -1) {
                    b.iconMode = 2;
                    b.iconSrcX = b.iconSrcY = -1;
                    b.iconWidth = b.iconHeight = b.iconX = b.iconY = 0;
                } else {
                    b.iconMode = 1;
                    b.iconSrcX = e.iconSrcX;
                    b.iconSrcY = e.iconSrcY;
                    b.iconWidth = e.iconWidth;
                    b.iconHeight = e.iconHeight;
                    // Uses the record's final sizes, so a 16 wide icon in a 64 wide button starts
                    // at (64 - 16) / 2 = 24.
                    b.iconX = e.iconCentreX ? (b.width - b.iconWidth) / 2 : e.iconX;
                    b.iconY = e.iconCentreY ? (b.height - b.iconHeight) / 2 : e.iconY;
                }
                b.offsetX = e.offsetX;
                b.offsetY = e.offsetY;
                b.kind = e.kind;
                std::copy(std::begin(e.slices), std::end(e.slices), std::begin(b.slices));
                b.extent = e.extent;
                b.flags = m_functionFlags;
                b.centerDrawW = m_centerDrawW;
                b.centerDrag = m_centerDrag;
                b.autoRepeat = m_autoRepeat;
                b.repeatCount = 0;
                b.tabMoved = 0;
                b.group = e.group;
                b.transValid = e.transValid;
                b.lockExempt = 0;
            }
            // The upper bound leaves room for the + 1 of a following "Next".
            e.prevIndex = static_cast<int32_t>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX - 1));
            e.prevX = xi;
            e.prevY = yi;
            // With x 10, width 32 and a space of 4, "Next" is 46; a [NextAddX] of 5 would make it
            // 51 for one button. The result may pass kCoord here, as after the last button of a
            // row, and is refused only if a button uses it.
            e.nextX = static_cast<int32_t>(
                std::clamp<int64_t>(x + e.width + e.nextSpaceX, -2 * kCoord, 2 * kCoord));
            e.nextY = static_cast<int32_t>(
                std::clamp<int64_t>(y + e.height + e.nextSpaceY, -2 * kCoord, 2 * kCoord));
            if (!inRange) continue;
            const int i = static_cast<int>(index);
            CButtonExItem& b = m_buttons[static_cast<std::size_t>(i)];
            b.imageFlag = m_imageFlag;
            b.imageFlagP = m_imageFlagP;
            b.imageFlagD = m_imageFlagD;
            b.imageFlagI = m_imageFlagI;
            b.imageFlagF = m_imageFlagF;
            if (!text.empty()) {
                // Without a hub the raw text serves as the label and the id is -1. The label has
                // to be made after SetButton, which destroys an existing one when it clears the
                // record.
                m_textId = m_pData ? m_pData->GetTextId(text) : -1;
                const std::wstring label = m_pData ? m_pData->GetText(m_textId, 1) : text;
                // ProW and StbW take the second face and size 3 of the base font; the other kinds
                // combine the base font's first face with size 4 of the label font.
                const bool bars = e.kind == kStretchProW || e.kind == kStretchStbW;
                const std::wstring face = bars ? m_baseFont.SecondFaceName : m_baseFont.FaceName;
                const int height = bars ? m_baseFont.Size(3) : m_labelFont.Size(4);
                SetButtonLabelEx(i, label, m_textId, e.textColor, height, e.backColor, 0, face);
            }
            b.lineColor0 = 0;
            b.lineColor = e.lineColor;
            b.backColor = e.backColor;
            b.move = e.move;
            b.priority = e.priority;
            b.frameType = e.frameType;
            b.posX = e.posX;
            b.posY = e.posY;
            b.keepOutLX = e.keepOutLX;
            b.keepOutLY = e.keepOutLY;
            b.keepOutRX = e.keepOutRX;
            b.keepOutRY = e.keepOutRY;
            b.listDraw = listDraw;
            b.focusArea = e.focusArea;
            b.textPosX = m_textPosX;
            b.textPosY = m_textPosY;
        }
    }
}
