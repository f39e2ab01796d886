// What a whole-program test reads of Tessaview's screen: control texts of its dialogs and boxes,
// areas of the screen, the control panel's buttons and the Option menu's rows, and the language
// dialog opened from that menu as a person does.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/win/tests/ProgramDriver.h"
#include "tests/common/WaitFor.h"

namespace kx::test::program {

inline std::wstring WindowText(HWND w) {
    wchar_t text[512] = {};
    ::GetWindowTextW(w, text, 512);
    return text;
}

// The texts of a box's static controls.
inline BOOL CALLBACK AppendStatic(HWND w, LPARAM l) {
    wchar_t kind[16] = {};
    ::GetClassNameW(w, kind, 16);
    if (std::wstring(kind) == L"Static") *reinterpret_cast<std::wstring*>(l) += WindowText(w);
    return TRUE;
}
inline std::wstring StaticTexts(HWND box) {
    std::wstring text;
    ::EnumChildWindows(box, &AppendStatic, reinterpret_cast<LPARAM>(&text));
    return text;
}

// A click in the middle of a dialog's control.
inline void ClickControl(HWND dialog, int id) {
    const HWND control = ::GetDlgItem(dialog, id);
    RECT r{};
    ::GetClientRect(control, &r);
    Click(control, r.right / 2, r.bottom / 2);
}

// A rectangle of the screen as Xvfb shows it.
inline std::vector<COLORREF> ScreenArea(int x, int y, int w, int h) {
    std::vector<COLORREF> pixels;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, w, h, screen, x, y, SRCCOPY);
        ::GdiFlush();
        const auto* p = static_cast<const COLORREF*>(bits);
        pixels.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The pixels of a label's area that are lighter than its ground (the skin draws light text on
// dark faces): its ink, as a count and as the area itself.
struct Label {
    std::vector<COLORREF> pixels;
    int ink = 0;
};
inline Label ReadLabel(int x, int y, int w, int h) {
    Label label;
    label.pixels = ScreenArea(x, y, w, h);
    for (COLORREF c : label.pixels)
        if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) > 3 * 170) ++label.ink;
    return label;
}

// The views of the running program, with the places of the control panel's buttons.
struct Screen {
    HWND window = nullptr;
    HWND view = nullptr;
    POINT origin{0, 0};
    int panelY = 0;  // the top of the connection screen's panel
    int buttonY = 0;
    explicit Screen(HWND main) : window(main), view(::GetWindow(main, GW_CHILD)) {
        if (view == nullptr) return;
        ::ClientToScreen(view, &origin);
        RECT client{};
        ::GetClientRect(view, &client);
        panelY = client.bottom - 48 - 24;
        buttonY = panelY + 24;
    }
    int ButtonX(int n) const { return 8 + 88 * n + 40; }
    // The label of panel button n (1 the first), within its face.
    Label ButtonLabel(int n) const {
        return ReadLabel(origin.x + 8 + 88 * n + 4, origin.y + panelY + 10, 72, 28);
    }
    bool PanelDrawn() const {
        return Near(ScreenPixel(origin.x + ButtonX(6), origin.y + panelY + 10), 58, 70, 92, 40);
    }
    // The Option menu (eight rows on the connection screen) opened at the Option button: rows of 24
    // points, 8 above the first, moved up to end inside the view.
    int MenuRowY(int row) const {
        RECT client{};
        ::GetClientRect(view, &client);
        const int top = std::max(0, std::min<int>(buttonY, client.bottom - (16 + 24 * 8)));
        return top + 20 + 24 * row;
    }
    bool MenuShown() const {
        return MenuRow(ScreenPixel(origin.x + ButtonX(6) + 36, origin.y + buttonY + 10));
    }
    Label MenuRowLabel(int row) const {
        return ReadLabel(origin.x + ButtonX(6) + 4, origin.y + MenuRowY(row) - 10, 140, 20);
    }
};

constexpr int kLanguageRow = 3;  // camera, lock, wallpaper, language, ...
constexpr int kEnglishButton = 1750;
constexpr int kJapaneseButton = 1751;

// A label drawn and no longer changing (two reads 150 ms apart alike, with ink).
template <class Read>
bool SettledLabel(Read read, Label& label) {
    return kx::test::WaitFor(
        [&] {
            label = read();
            std::this_thread::sleep_for(150ms);
            return label.ink > 0 && read().pixels == label.pixels;
        },
        30s);
}

// What the operator sees of one language, read on the screen.
struct Seen {
    Label measure;   // the panel's first button
    Label language;  // the Option menu's language row
    std::wstring caption;
    std::wstring japaneseButton;
};

// Opens the Option menu and its language entry as a person does; reads what the screen shows on
// the way and the dialog's texts. The dialog is left open; null when it did not come.
template <class Box>
HWND OpenLanguageDialog(const Screen& screen, Box box, Seen& seen) {
    EXPECT_TRUE(kx::test::WaitFor([&] { return screen.PanelDrawn(); }, 60s)) << "no control panel";
    EXPECT_TRUE(SettledLabel([&] { return screen.ButtonLabel(1); }, seen.measure)) << "no panel label";
    HWND dialog = nullptr;
    const bool opened = kx::test::WaitFor(
        [&] {
            if (!screen.MenuShown()) Click(screen.view, screen.ButtonX(6), screen.buttonY);
            return kx::test::WaitFor([&] { return screen.MenuShown(); }, 5s);
        },
        60s);
    EXPECT_TRUE(opened) << "the Option menu did not open";
    if (!opened) return nullptr;
    EXPECT_TRUE(SettledLabel([&] { return screen.MenuRowLabel(kLanguageRow); }, seen.language));
    Click(screen.view, screen.ButtonX(6) + 60, screen.MenuRowY(kLanguageRow));
    kx::test::WaitFor(
        [&] {
            const HWND b = box();
            if (b != nullptr && ::GetDlgItem(b, kEnglishButton) != nullptr) dialog = b;
            return dialog != nullptr;
        },
        30s);
    if (dialog == nullptr) return nullptr;
    seen.caption = WindowText(dialog);
    seen.japaneseButton = WindowText(::GetDlgItem(dialog, kJapaneseButton));
    return dialog;
}

}  // namespace kx::test::program
