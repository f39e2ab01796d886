#include "auxdialogs/win/AuxFormWindow.h"

#include <string>
#include <vector>

namespace kx {
namespace {

// The first character at or above the CJK radicals (the Japanese texts' scripts), 0 when none.
wchar_t FirstWideScriptCharacter(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0x2E80) return c;
    return 0;
}

std::wstring WindowText(HWND hwnd) {
    const int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

bool FontHasGlyph(HFONT font, wchar_t c) {
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ before =
        ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    WORD index = 0xFFFF;
    const bool known = ::GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
    ::SelectObject(dc, before);
    ::ReleaseDC(nullptr, dc);
    return known && index != 0xFFFF;
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// A face of the system with Japanese glyphs: the Windows user-interface faces first, then common
// free ones (Wine's prefixes have no Windows fonts).
std::wstring JapaneseFace() {
    static const wchar_t* const kFaces[] = {L"MS UI Gothic",
                                            L"Meiryo UI",
                                            L"Yu Gothic UI",
                                            L"MS Gothic",
                                            L"Noto Sans CJK JP",
                                            L"IPAGothic",
                                            L"WenQuanYi Micro Hei",
                                            L"Droid Sans Fallback"};
    const HDC dc = ::GetDC(nullptr);
    std::wstring chosen;
    for (const wchar_t* face : kFaces) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        wcsncpy_s(lf.lfFaceName, LF_FACESIZE, face, LF_FACESIZE - 1);
        bool found = false;
        ::EnumFontFamiliesExW(dc, &lf, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            chosen = face;
            break;
        }
    }
    ::ReleaseDC(nullptr, dc);
    return chosen;
}

}  // namespace

CAuxFormWindow::CAuxFormWindow(UINT templateId)
    : CDialogObject(templateId), m_controls(*this), m_errorBrush(::CreateSolidBrush(RGB(255, 0, 0))) {
    SetCentredOnOwner(true);
}

void CAuxFormWindow::ShowCaption() {
    if (m_form && !m_form->Caption().empty()) ::SetWindowTextW(GetHandle(), m_form->Caption().c_str());
}

bool CAuxFormWindow::OnInitDialog() {
    if (onInit) onInit();
    ShowCaption();
    UseFontForTexts();
    return true;
}

void CAuxFormWindow::UseFontForTexts() {
    const HWND hwnd = GetHandle();
    if (!hwnd || m_textFont.IsValid()) return;
    std::vector<HWND> windows{hwnd};
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    wchar_t sample = 0;
    for (HWND w : windows)
        if ((sample = FirstWideScriptCharacter(WindowText(w))) != 0) break;
    const HFONT current = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    if (sample == 0 || FontHasGlyph(current, sample)) return;
    const std::wstring face = JapaneseFace();
    if (face.empty()) return;
    LOGFONTW lf{};
    if (!current || ::GetObjectW(current, sizeof(lf), &lf) == 0) lf.lfHeight = -12;
    wcsncpy_s(lf.lfFaceName, LF_FACESIZE, face.c_str(), LF_FACESIZE - 1);
    lf.lfCharSet = DEFAULT_CHARSET;
    m_textFont.Reset(::CreateFontIndirectW(&lf));
    if (!m_textFont.IsValid()) return;
    for (HWND w : windows) ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(m_textFont.Get()), TRUE);
}

void CAuxFormWindow::Close(INT_PTR result) {
    if (hideOnClose)
        ::ShowWindow(GetHandle(), SW_HIDE);
    else
        End(result);
}

bool CAuxFormWindow::OnCommand(int id, int notifyCode) {
    // The dialog manager turns Enter into OK and Esc into Cancel; the key is still down then.
    if (keepOnEnterAndEsc && notifyCode == BN_CLICKED &&
        ((id == IDOK && ::GetKeyState(VK_RETURN) < 0) || (id == IDCANCEL && ::GetKeyState(VK_ESCAPE) < 0)))
        return true;
    if (id == IDOK && notifyCode == BN_CLICKED) {
        if (!onOk || onOk()) Close(IDOK);
        ShowCaption();
        return true;
    }
    if ((id == IDCANCEL || id == cancelId) && notifyCode == BN_CLICKED) {
        if (onCancel) onCancel();
        Close(IDCANCEL);
        return true;
    }
    const bool handled = onCommand && onCommand(id, notifyCode);
    if (handled && m_form) {
        ShowCaption();
        // The error flags may have changed: the edits repaint.
        ::InvalidateRect(GetHandle(), nullptr, TRUE);
    }
    return handled;
}

bool CAuxFormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLOREDIT && m_form) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (m_form->IsInError(id)) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(255, 255, 255));
            ::SetBkColor(dc, RGB(255, 0, 0));
            result = reinterpret_cast<INT_PTR>(m_errorBrush.Get());
            return true;
        }
    }
    return onMessage && onMessage(message, wParam, lParam, result);
}

}  // namespace kx
