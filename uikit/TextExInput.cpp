// Key input in text sets: input boxes, typing, caret moves, number stepping, accept and cancel.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"

namespace {

constexpr int kVkBack = 8;
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kMaxStepDigits = 18;  // longer texts are not stepped (no 64-bit overflow)

int64_t PowerOfTen(int n) {
    int64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

// Leading decimal digits of a text; 0 when there are none.
int64_t LeadingDigits(const std::wstring& text) {
    int64_t v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        v = v * 10 + (c - L'0');
    }
    return v;
}

// A scaled value with d decimals as text, with "." as the decimal point.
std::wstring FormatScaled(int64_t scaled, int decimals, bool signedForm) {
    const bool negative = scaled < 0;
    // Negating as unsigned gives the right magnitude even for the smallest 64-bit value, whose
    // positive form does not fit int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    const uint64_t unit = static_cast<uint64_t>(PowerOfTen(decimals));
    std::wstring text = std::to_wstring(magnitude / unit);
    if (decimals > 0) {
        std::wstring frac = std::to_wstring(magnitude % unit);
        // The remainder loses its leading zeros as a number, so they are put back: 1205 with 2
        // decimals splits into 12 and 5 and becomes "12.05".
        text += L'.' + std::wstring(static_cast<std::size_t>(decimals) - frac.size(), L'0') + frac;
    }
    if (negative) return L'-' + text;
    // Zero gets a plus in the signed form: "-1" stepped up becomes "+0", and the next step still
    // finds a sign and takes the signed path.
    return signedForm ? L'+' + text : text;
}

bool IsLeftButtonDown(const CDataEx* hub) {
    return hub && hub->m_bLButtonDown != 0;
}

}  // namespace

// The width is estimated from the character count, not measured: 5 characters at font height 16
// give 16 * 5 / 2 + 6 = 46. HitTestInput refreshes it before testing, because typing changes the
// length.
int CTextEx::LayoutInputBox(int line) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return 0;
    const int64_t h = item->fontHeight;
    const int64_t n = static_cast<int64_t>(item->text.size());
    int64_t w = h * n / 2 + 6;
    if (w == 0) w = h;
    item->boxWidth = static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
    item->boxHeight = item->segmentExtent[0].cy != 0 ? item->segmentExtent[0].cy : item->fontHeight;
    return 1;
}

// Answers the line whose box lies under the pointer, or -1. With the left button down it also
// opens that line for editing. Line -1 tries the lines in order up to the first hit, provided that
// window 3 or 11 is active.
int CTextEx::HitTestInput(int line) {
    if (m_pOwner == nullptr) return -1;
    if (line == -1) {
        const int id = m_pData ? m_pData->m_nActiveWindowId : -1;
        if (id != 3 && id != 11) return -1;
        for (int i = 0; i < m_lineCount; ++i) {
            const int hit = HitTestInput(i);
            if (hit != -1) return hit;
        }
        return -1;
    }
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return -1;
    const CWindowEx& w = *m_pOwner;
    const kx::SizeI seg0 = item->segmentExtent[0];
    int64_t x = item->x;
    int64_t y = item->y;
    // In anchor mode 1 a negative coordinate counts back from the right or bottom edge: width 200,
    // extent 40 and margins of 5 turn -1 into 200 - 40 - 5 - 5 + 1 - 1 = 150.
    if (item->anchorMode == 1) {
        if (x < 0) x += w.GetWidth() - seg0.cx - w.GetRightMargin() - w.GetLeftMargin() + 1;
        if (y < 0) y += w.GetHeight() - seg0.cy - w.GetBottomMargin() - w.GetTopMargin() + 1;
    }
    x += item->offsetX + m_hitOrigin.x;
    y += item->offsetY + m_hitOrigin.y;
    if (item->keyInputKind == 0) return -1;
    LayoutInputBox(line);
    if (item->state != 1) return -1;
    if (m_pData == nullptr) return -1;
    const int64_t mx = m_pData->m_ptMouse.x;
    const int64_t my = m_pData->m_ptMouse.y;
    const kx::PointI pos = w.GetScreenPos();
    const int64_t wx = pos.x;
    const int64_t wy = static_cast<int64_t>(pos.y) - w.GetContentOrigin().y;
    const int64_t bw = item->boxWidth;
    const int64_t bh = item->boxHeight;
    bool hit;
    // The box is widened by 2 on each side. An angle other than 0 is tested as an upright box,
    // boxHeight wide and reaching boxWidth upwards from y.
    if (item->angle == 0)
        hit = wx + x - 2 < mx && mx < wx + x + bw + 2 && wy + y - 2 < my && my < wy + y + bh + 2;
    else
        hit = wx + x - 2 < mx && mx < wx + x + bh + 2 && wy + y - bw - 2 < my && my < wy + y + 2;
    if (!hit) return -1;
    if (m_pData->m_bMouseTracking != 0 || m_pData->m_nHoverCursor == 48 || m_pData->m_nHoverCursor == 49)
        return -1;
    kx::IUiView& view = kx::GetUiView();
    if (line == m_activeInputLine) {
        if (w.GetWindowId() == 1) {
            m_pData->SetPointerMode(59);
            return line;
        }
        return -1;
    }
    if (view.GetCurrentInputSet() != nullptr) return -1;
    if (w.GetWindowId() == 1) {
        if (line == 1) m_pData->SetPointerMode(57);
        if (line == 99) m_pData->SetPointerMode(58);
    }
    if (!IsLeftButtonDown(m_pData)) return -1;
    if (m_inputStartMessage == -1) return line;
    // This has to come before the members below change: closing a line that is still open needs
    // the old m_activeInputLine and puts the old m_savedText back into it.
    NotifyInputDone(-1);
    m_activeInputLine = line;
    view.SendViewMessage(static_cast<uint32_t>(m_inputStartMessage), reinterpret_cast<uintptr_t>(this), line);
    m_savedText = item->text;
    item->caret = static_cast<int32_t>(item->text.size());
    return line;
}

// Ends the editing of the active line. The view is first sent the value, then the start message
// with no set and line -1. The saved text comes back when the caller passes -1 or the view answers
// -1 to the value. Returns 0 without a start message and 1 otherwise, even when nothing was open.
int CTextEx::NotifyInputDone(int line) {
    if (m_inputStartMessage == -1) return 0;
    if (m_activeInputLine == -1) return 1;
    const int active = m_activeInputLine;
    kx::IUiView& view = kx::GetUiView();
    if (CTextExItem* item = GetLine(active)) item->dirty = 1;
    const intptr_t answer =
        view.SendViewMessage(kx::WM_APP_INPUT_VALUE, reinterpret_cast<uintptr_t>(this), active);
    view.SendViewMessage(static_cast<uint32_t>(m_inputStartMessage), 0, -1);
    if (line == -1 || answer == -1) SetText(active, m_savedText);
    DrawLine(active, nullptr);
    m_activeInputLine = -1;
    if (CTextExItem* item = GetLine(active)) item->caret = 0;
    return 1;
}

// Moves the caret but leaves storing the text to the caller. "+12" with the caret at 2 and a "5"
// gives "+152" and caret 3.
std::wstring CTextEx::InsertChar(int line, wchar_t character) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return std::wstring();
    std::wstring t = item->text;
    const int n = static_cast<int>(t.size());
    const int c = std::clamp(item->caret, 0, n);
    // Nothing is put in front of a text, so a sign stays first. An empty text gets a plus of its
    // own: typing "5" gives "+5" with caret 2.
    if (c == 0) {
        if (n == 0) {
            t = std::wstring(L"+") + character;
            item->caret = 2;
        }
        return t;
    }
    t.insert(static_cast<std::size_t>(c), 1, character);
    item->caret = c + 1;
    return t;
}

// In "+125" with the caret at 2, Back gives "+25" and caret 1, while Delete gives "+15" and leaves
// the caret. At the end of the text both keys take the last character; at caret 0 neither takes
// any.
std::wstring CTextEx::DeleteChar(int line, int code) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return std::wstring();
    std::wstring t = item->text;
    const int n = static_cast<int>(t.size());
    const int c = std::clamp(item->caret, 0, n);
    if (c == 0) return t;
    if (c == n) {
        t.pop_back();
        item->caret = c - 1;
    } else if (code == kVkBack) {
        t.erase(static_cast<std::size_t>(c - 1), 1);
        item->caret = c - 1;
    } else {
        t.erase(static_cast<std::size_t>(c), 1);
        item->caret = c;
    }
    return t;
}

// Steps the digit left of the caret. The text is read as an integer without its decimal point,
// which avoids rounding, and the step is that digit's power of ten. "+12.5" is read as 125: with
// the caret at 5 the step is 1 and gives "+12.6"; with the caret at 3 it is 10 and gives "+13.5".
std::wstring CTextEx::StepSignedValue(int line, int down) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return std::wstring();
    std::wstring t = item->text;
    const int n = static_cast<int>(t.size());
    int c = item->caret == -1 ? n - 1 : std::clamp(item->caret, 0, n);
    if (m_pData && m_pData->GetIniFile() && m_pData->GetIniFile()->DecimalMark == 2)
        std::replace(t.begin(), t.end(), L',', L'.');
    if (t.find(L'+') == std::wstring::npos && t.find(L'-') == std::wstring::npos)
        return StepUnsignedValue(line, down);
    // There is no digit to step at the start, right behind the sign or right behind the point.
    if (c <= 1 || t[static_cast<std::size_t>(c - 1)] == L'.' || n > kMaxStepDigits) return t;
    const bool negative = t[0] == L'-';
    const std::size_t p = t.find(L'.');
    int decimals = 0;
    int64_t scaled = 0;
    int64_t step = 0;
    if (p != std::wstring::npos && p >= 1) {
        decimals = n - static_cast<int>(p) - 1;
        const int64_t whole = LeadingDigits(t.substr(1, p - 1));
        const int64_t frac = LeadingDigits(t.substr(p + 1));
        scaled = whole * PowerOfTen(decimals) + frac;
        const int pi = static_cast<int>(p);
        step = c > pi + 1 ? PowerOfTen(decimals - (c - pi - 1)) : PowerOfTen(pi - c + decimals);
    } else {
        scaled = LeadingDigits(t.substr(1));
        step = PowerOfTen(n - c);
    }
    const int64_t value = negative ? -scaled : scaled;
    const int64_t next = down ? value - step : value + step;
    std::wstring result = FormatScaled(next, decimals, true);
    // A longer result moves the caret along: "+99" stepped up at caret 2 adds 10 and gives "+109"
    // with caret 3, still behind the tens digit.
    if (static_cast<int>(result.size()) != n) item->caret = down ? c - 1 : c + 1;
    return result;
}

// The counterpart for texts without a sign; the result gets no plus. The caret is taken as stored,
// so -1 leaves the text alone here. "9.5" stepped up at caret 1 is 95 plus 10 and gives "10.5"
// with caret 2.
std::wstring CTextEx::StepUnsignedValue(int line, int down) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr) return std::wstring();
    std::wstring t = item->text;
    const int n = static_cast<int>(t.size());
    const int c = std::min(item->caret, n);
    if (c <= 0 || n > kMaxStepDigits) return t;
    if (m_pData && m_pData->GetIniFile() && m_pData->GetIniFile()->DecimalMark == 2)
        std::replace(t.begin(), t.end(), L',', L'.');
    const std::size_t p = t.find(L'.');
    std::wstring result;
    if (p != std::wstring::npos && p >= 1) {
        // A decimal text steps the digit left of the caret and keeps its fraction.
        if (t[static_cast<std::size_t>(c - 1)] == L'.') return t;
        const int decimals = n - static_cast<int>(p) - 1;
        const int pi = static_cast<int>(p);
        const int64_t scaled =
            LeadingDigits(t.substr(0, p)) * PowerOfTen(decimals) + LeadingDigits(t.substr(p + 1));
        const int64_t step = c > pi ? PowerOfTen(decimals - (c - pi - 1)) : PowerOfTen(pi - c + decimals);
        result = FormatScaled(down ? scaled - step : scaled + step, decimals, false);
    } else {
        const int64_t value = LeadingDigits(t);
        const int64_t step = PowerOfTen(n - c);
        result = std::to_wstring(down ? value - step : value + step);
    }
    if (static_cast<int>(result.size()) != n) item->caret = down ? c - 1 : c + 1;
    return result;
}

// Answers 1 when the key was used. Editing keys and digits work whatever the input kind; the other
// keys depend on it. A key without effect, such as a second decimal point, still counts as used.
int CTextEx::OnKey(int line, int code) {
    CTextExItem* item = GetLine(line);
    if (item == nullptr || code == -1) return 0;
    const int kind = item->keyInputKind;
    kx::IUiView& view = kx::GetUiView();
    // After a refusal (-1) the text from when the line was opened comes back, not the last
    // accepted step.
    auto accept = [&] {
        if (view.SendViewMessage(kx::WM_APP_INPUT_VALUE, reinterpret_cast<uintptr_t>(this), line) == -1)
            SetText(line, m_savedText);
    };
    auto insert = [&](wchar_t c) { SetText(line, InsertChar(line, c)); };
    auto sign = [&](wchar_t add, wchar_t remove) {
        std::wstring t = item->text;
        if (t.find(remove) != std::wstring::npos) t.erase(0, 1);
        if (t.find(add) == std::wstring::npos) {
            t.insert(t.begin(), add);
            // A sign typed into an empty text moves the caret behind it, because InsertChar adds
            // nothing to a non-empty text at caret 0.
            if (t.size() == 1) ++item->caret;
        }
        SetText(line, t);
    };
    switch (code) {
        case kVkBack:
        case kVkDelete:
            SetText(line, DeleteChar(line, code));
            return 1;
        case kVkReturn:
            accept();
            NotifyInputDone(line);
            return 1;
        case kVkEscape:
            // The text is restored before closing, since NotifyInputDone announces the value to
            // the view and, given a real line number, keeps the text unless the view refuses it.
            SetText(line, m_savedText);
            NotifyInputDone(line);
            return 1;
        default:
            break;
    }
    if ((code >= 48 && code <= 57) || (code >= 96 && code <= 105)) {
        // Codes 96 to 105 are a second run of digits: 99 gives "3", as 51 does.
        insert(static_cast<wchar_t>(L'0' + (code >= 96 ? code - 96 : code - 48)));
        return 1;
    }
    if (kind == 1) {
        switch (code) {
            case kVkLeft:
                if (item->caret > 0) --item->caret;
                return 1;
            case kVkRight:
                if (item->caret < static_cast<int32_t>(item->text.size())) ++item->caret;
                return 1;
            case kVkUp:
            case kVkDown: {
                const int c = item->caret == -1 ? static_cast<int>(item->text.size()) - 1 : item->caret;
                if (c >= 1) {
                    SetText(line, StepSignedValue(line, code == kVkDown ? 1 : 0));
                    accept();
                }
                return 1;
            }
            case 107:
            case 187:
                sign(L'+', L'-');
                return 1;
            case 109:
            case 189:
                sign(L'-', L'+');
                return 1;
            case 110:
            case 190:
                if (item->text.find(L'.') == std::wstring::npos) insert(L'.');
                return 1;
            case 188:
                if (item->text.find(L',') == std::wstring::npos) insert(L',');
                return 1;
            default:
                return 0;
        }
    }
    if (kind == 2) {
        if (code >= 65 && code <= 90) {
            insert(static_cast<wchar_t>(code));
            return 1;
        }
        switch (code) {
            case 107:
            case 187:
                insert(L'+');
                return 1;
            case 109:
            case 189:
                insert(L'-');
                return 1;
            case 110:
            case 190:
                insert(L'.');
                return 1;
            case 188:
                insert(L',');
                return 1;
            default:
                return 0;
        }
    }
    return 0;
}
