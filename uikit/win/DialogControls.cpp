/*
 * Alters system controls by catching a few of their messages and leaving the rest to DefaultProc.
 * The numeric edit has typed characters judged before the edit box sees them, and the list refuses
 * some header actions. The progress bar paints itself: OnPaint prepares an off-screen bitmap,
 * DrawBar works out the filled part and writes the text, and FillBar colours that part. The combo
 * box depends on its dialog calling OnDrawItem.
 */
#include "uikit/win/DialogControls.h"

#include <commctrl.h>

#include <vector>

#include "core/hub/DataEx.h"
#include "uikit/DialogControlRules.h"

CColorEdit::CColorEdit() : m_brush(::CreateSolidBrush(RGB(255, 0, 0))) {}

CColorEdit::~CColorEdit() = default;

// ------------------------------------------------------------------ numeric edit

CNumEdit::CNumEdit() : m_pData(GetDataEx()) {}

CNumEdit::~CNumEdit() = default;

LRESULT CNumEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const wchar_t c = static_cast<wchar_t>(wParam);
        const bool comma = m_pData && m_pData->GetIniFile() && m_pData->GetIniFile()->DecimalMark == 2;
        const HWND edit = GetHandle();
        // One more than the length leaves room for the terminating zero, and the second resize
        // cuts it off: "12.5" takes 5 characters, then shrinks to 4.
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        // Kept before the character is applied, so GetLastText gives the text from before the last
        // key.
        m_text = text;
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const kx::NumEditResult r =
            kx::ApplyNumEditChar(text, static_cast<int>(start), static_cast<int>(end), c, comma);
        switch (r.action) {
            case kx::NumEditAction::PassOn:
                return DefaultProc(message, wParam, lParam);
            // Setting the text moves the caret to the start, hence the new selection. Returning 0
            // keeps the edit box from inserting the character a second time.
            case kx::NumEditAction::Replace:
                ::SetWindowTextW(edit, r.text.c_str());
                ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(r.selStart), r.selEnd);
                ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
                return 0;
            case kx::NumEditAction::Refuse:
                ::MessageBeep(0);
                return 0;
        }
    }
    return DefaultProc(message, wParam, lParam);
}

void CNumEdit::OnChar(wchar_t character) {
    OnMessage(WM_CHAR, character, 1);
}

// ------------------------------------------------------------------ combo box

void CComboBoxColor::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if ((item.itemState & ODS_SELECTED) == 0 || (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    kx::CPenOwner pen(::CreatePen(PS_SOLID, 1, highlight));
    kx::CBrushOwner brush(::CreateSolidBrush(highlight));
    // Declared after the pen and brush, so these scopes end first; a GDI object must leave the DC
    // before it is deleted.
    kx::CSelectScope selectPen(item.hDC, pen);
    kx::CSelectScope selectBrush(item.hDC, brush);
    const RECT& r = item.rcItem;
    ::Rectangle(item.hDC, r.left, r.top, r.right, r.bottom);
    ::SetBkColor(item.hDC, highlight);
    ::SetTextColor(item.hDC, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
}

// ------------------------------------------------------------------ progress bar with text

CInfoProgressBar::CInfoProgressBar() = default;

CInfoProgressBar::~CInfoProgressBar() = default;

bool CInfoProgressBar::Attach(HWND control) {
    if (!kx::CControlSubclass::Attach(control)) return false;
    LOGFONTW lf{};
    auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // A separate copy, so the bar does not depend on how long the control's font lives. Without it
    // DrawBar uses the stock font.
    if (::GetObjectW(font, sizeof lf, &lf)) m_font.Reset(::CreateFontIndirectW(&lf));
    return true;
}

void CInfoProgressBar::SetColors(COLORREF onBar, COLORREF offBar, COLORREF bar) {
    m_onBar = onBar;
    m_offBar = offBar;
    m_bar = bar;
}

void CInfoProgressBar::SetGradientStep(uint8_t step) {
    m_step = step;
}

void CInfoProgressBar::SetGradientBand(uint8_t band) {
    m_band = band;
}

void CInfoProgressBar::FillBar(HDC dc, int left, int top, int right, int bottom) {
    if (m_step != 0) {
        // A gradient band reaches to left + right, which can pass the inner edge: a full bar from
        // 1 to 99 would run to 100, and this region cuts it at 99.
        kx::CRegionOwner clip(::CreateRectRgn(m_inner.left, m_inner.top, m_inner.right, m_inner.bottom));
        ::SelectClipRgn(dc, clip);
    }
    for (const kx::ProgressBand& band : kx::ProgressBands(top, bottom, m_step, m_band, m_bar)) {
        kx::CBrushOwner brush(::CreateSolidBrush(band.colour));
        // A gradient band runs from left with a width of `right`, as the bar has always done.
        const RECT r = m_step == 0 ? RECT{left, top, right, bottom}
                                   : RECT{left, band.top, left + right, band.top + band.height};
        ::FillRect(dc, &r, brush);
    }
    if (m_step != 0) ::SelectClipRgn(dc, nullptr);
}

void CInfoProgressBar::DrawBar(HDC dc) {
    const HWND bar = GetHandle();
    RECT client{};
    ::GetClientRect(bar, &client);
    m_inner = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const int position = static_cast<int>(::SendMessageW(bar, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    ::SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const int width = m_inner.right - m_inner.left;
    const int end = m_inner.left + kx::ProgressFillEnd(position, range.iLow, range.iHigh, width);
    FillBar(dc, m_inner.left, m_inner.top, end, m_inner.bottom);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(bar)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(bar, text.data(), static_cast<int>(text.size()))));
    kx::CSelectScope selectFont(
        dc, m_font.IsValid() ? static_cast<HGDIOBJ>(m_font.Get()) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    // The text is drawn twice in the same rectangle. The first pass covers the whole inner area;
    // the second is clipped to start at end, so a letter the bar's edge crosses gets both colours.
    RECT inner = m_inner;
    ::SetTextColor(dc, m_onBar);
    {
        kx::CRegionOwner clip(::CreateRectRgn(m_inner.left, m_inner.top, m_inner.right, m_inner.bottom));
        ::SelectClipRgn(dc, clip);
        ::DrawTextW(
            dc, text.c_str(), static_cast<int>(text.size()), &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SetTextColor(dc, m_offBar);
    {
        // When end equals m_inner.right the region is empty and the first pass stands unchanged.
        kx::CRegionOwner clip(::CreateRectRgn(end, m_inner.top, m_inner.right, m_inner.bottom));
        ::SelectClipRgn(dc, clip);
        inner = m_inner;
        ::DrawTextW(
            dc, text.c_str(), static_cast<int>(text.size()), &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectClipRgn(dc, nullptr);
}

void CInfoProgressBar::OnPaint() {
    kx::CPaintDcScope paint(GetHandle());
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    m_inner = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    kx::CCompatibleDcScope memory(paint);
    // Made from the paint DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would be monochrome too.
    kx::CBitmapOwner bitmap(::CreateCompatibleBitmap(paint, width, height));
    kx::CSelectScope select(memory, bitmap);
    // A new bitmap has undefined content, so all of it is filled; the one-pixel edge outside
    // m_inner keeps this colour.
    kx::CBrushOwner face(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    ::FillRect(memory, &client, face);
    DrawBar(memory);
    ::BitBlt(paint, 0, 0, width, height, memory, 0, 0, SRCCOPY);
}

LRESULT CInfoProgressBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        OnPaint();
        return 0;
    }
    return DefaultProc(message, wParam, lParam);
}

// ------------------------------------------------------------------ list without width changes

bool CListCtrlEx::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    // Read as a header notification before its kind is known: hdr comes first in the struct, and
    // iItem is looked at only after the code matched.
    const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
    if (header == nullptr) return false;
    // A result of 1 stops the header from starting a drag. That applies to the column with index
    // 2, while a double-click is caught on every divider.
    if ((header->hdr.code == HDN_BEGINTRACKW && header->iItem == 2) ||
        header->hdr.code == HDN_DIVIDERDBLCLICKW) {
        *result = 1;
        return true;
    }
    return false;
}

LRESULT CListCtrlEx::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        // A handled double-click does not reach the list, which would otherwise fit the column to
        // its contents.
        if (OnNotify(wParam, lParam, &result)) return result;
    }
    return DefaultProc(message, wParam, lParam);
}
