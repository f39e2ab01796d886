#pragma once
// Whether the texts of a dialog's controls fit them as Wine draws them: each visible label, check
// box, radio button, push button and group box text measured in the control's own font against
// the room the control gives it. A clipped text is named with its control id and the widths.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kx::test {

struct ClippedText {
    int id = 0;
    std::wstring text;
    int needed = 0;  // pixels the text takes with the control's own margins
    int room = 0;    // pixels the control has
};

namespace detail {

inline std::wstring ControlKind(HWND w) {
    wchar_t kind[32] = {};
    ::GetClassNameW(w, kind, 32);
    return kind;
}

// The room a control's text needs beyond its extent: a check box's or radio's box, a push
// button's edges, a group box's indent on both sides; 0 for a plain label.
inline int TextMargin(HWND w, int& textWidthOut, const std::wstring& text) {
    HDC dc = ::GetDC(w);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(w, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    // The widest line of the text, without the mnemonic marks.
    std::wstring shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] != L'&') continue;
        shown.push_back(text[i]);
    }
    int widest = 0;
    size_t start = 0;
    while (start <= shown.size()) {
        const size_t end = std::min(shown.find(L'\n', start), shown.size());
        SIZE extent{};
        const std::wstring line = shown.substr(start, end - start);
        ::GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
        start = end + 1;
    }
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(w, dc);
    textWidthOut = widest;
    const LONG style = ::GetWindowLongW(w, GWL_STYLE);
    const int type = static_cast<int>(style & BS_TYPEMASK);
    if (ControlKind(w) != L"Button") return 0;
    if (type == BS_GROUPBOX) return 2 * metrics.tmAveCharWidth + 4;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
        type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE)
        return ::GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2 + 2;
    if (type == BS_OWNERDRAW) return -1;  // its owner draws what it likes
    return 6;                             // a push button's edges
}

struct FitSearch {
    std::vector<ClippedText>* clipped;
    int slack;  // pixels a text keeps free besides its margins
};

inline BOOL CALLBACK CheckControl(HWND w, LPARAM l) {
    auto* search = reinterpret_cast<FitSearch*>(l);
    if (!::IsWindowVisible(w)) return TRUE;
    const std::wstring kind = ControlKind(w);
    if (kind != L"Static" && kind != L"Button") return TRUE;
    const LONG style = ::GetWindowLongW(w, GWL_STYLE);
    // Pictures and frames have no text to fit; nor do labels that wrap onto more lines.
    if (kind == L"Static") {
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
            type != SS_SIMPLE)
            return TRUE;
    }
    wchar_t buffer[512] = {};
    ::GetWindowTextW(w, buffer, 512);
    const std::wstring text = buffer;
    if (text.empty()) return TRUE;
    int textWidth = 0;
    const int margin = TextMargin(w, textWidth, text);
    if (margin < 0) return TRUE;
    RECT client{};
    ::GetClientRect(w, &client);
    const int room = client.right - client.left;
    // A label that wraps has the room of its lines: only a single word longer than the label is cut.
    if (kind == L"Static" && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP &&
        (style & SS_TYPEMASK) != SS_SIMPLE) {
        RECT r{};
        ::GetClientRect(w, &r);
        HDC dc = ::GetDC(w);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(w, WM_GETFONT, 0, 0));
        HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
        RECT needed = r;
        ::DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (old) ::SelectObject(dc, old);
        ::ReleaseDC(w, dc);
        if (needed.right - needed.left + search->slack <= room &&
            needed.bottom - needed.top <= r.bottom - r.top)
            return TRUE;
    }
    if (textWidth + margin + search->slack > room)
        search->clipped->push_back({::GetDlgCtrlID(w), text, textWidth + margin + search->slack, room});
    return TRUE;
}

}  // namespace detail

// The controls of a dialog (at any depth) whose texts do not fit them; with a slack, those that
// fill them to fewer than that many pixels (Wine wraps a label's last word at an exact fit).
inline std::vector<ClippedText> ClippedControlTexts(HWND dialog, int slack = 0) {
    std::vector<ClippedText> clipped;
    detail::FitSearch search{&clipped, slack};
    ::EnumChildWindows(dialog, &detail::CheckControl, reinterpret_cast<LPARAM>(&search));
    return clipped;
}

// A failure message naming each clipped text (UTF-8).
inline std::string DescribeClipped(const std::vector<ClippedText>& clipped) {
    std::string out;
    for (const ClippedText& c : clipped) {
        char head[64] = {};
        std::snprintf(head, sizeof head, "control %d needs %d of %d pixels: ", c.id, c.needed, c.room);
        out += head;
        const int bytes = ::WideCharToMultiByte(
            CP_UTF8, 0, c.text.c_str(), static_cast<int>(c.text.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(bytes), '\0');
        ::WideCharToMultiByte(CP_UTF8,
                              0,
                              c.text.c_str(),
                              static_cast<int>(c.text.size()),
                              utf8.data(),
                              bytes,
                              nullptr,
                              nullptr);
        out += utf8 + "\n";
    }
    return out;
}

}  // namespace kx::test
