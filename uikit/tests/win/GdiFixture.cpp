/*
 * Puts process-wide state (graphics, file path overrides, view and hub) into a known condition for
 * one test, and the destructor clears the graphics, paths and view again. Two fixtures must not
 * overlap, because the second would replace the state of the first.
 */
#include "uikit/tests/win/GdiFixture.h"

#include <cstdlib>

#include "tests/common/SourceFolders.h"
#include "uikit/TextReader.h"

namespace kx::test {

GdiFixture::GdiFixture(int width, int height, int bits) {
    SetGraphics(CreateGdiGraphics());
    // Created once and kept for the whole run, so settings and input state are reset below for
    // each test.
    static CDataEx* shared = new CDataEx(nullptr, std::wstring(UikitResFolder()) + L"LanguageTable.txt");
    m_hub = shared;
    *m_hub->GetIniFile() = AppSettingsRecord{};
    m_hub->GetIniFile()->DefaultColorBit = bits;
    m_hub->m_ptMouse = {};
    m_hub->m_bDragging = m_hub->m_bLButtonDown = m_hub->m_nButtonDownByte = 0;
    m_hub->m_nFocusKey = -1;
    m_screen = ::GetDC(nullptr);
    m_main = std::make_unique<CBitmapDrawEx>();
    m_main->Create(32, m_screen, width, height, L"Main", 0);
    m_skin = std::make_unique<BitmapImage>(m_main.get());
    m_skin->LoadFromFile(nullptr, ResFile(L"System.bmp"));
    m_hub->m_pSkinBitmap = m_skin.get();
    SetLayoutFilePathOverride(ResFile(L"ResourceFile.txt"));
    SetShortcutFilePathOverride(ResFile(L"ShortcutKeyFile.txt"));
    SetUiView(&view);
}

GdiFixture::~GdiFixture() {
    SetUiView(nullptr);
    SetLayoutFilePathOverride(std::wstring());
    SetShortcutFilePathOverride(std::wstring());
    // The hub must drop its pointer before the skin is freed.
    m_hub->m_pSkinBitmap = nullptr;
    m_skin.reset();
    m_main.reset();
    if (m_screen) ::ReleaseDC(nullptr, m_screen);
    SetGraphics(nullptr);
}

std::wstring GdiFixture::ResFile(const std::wstring& name) const {
    return std::wstring(UikitResFolder()) + name;
}

int ColourDistance(int64_t a, int64_t b) {
    // A negative reading is no colour; 999 exceeds any real distance of at most 255.
    if (a < 0 || b < 0) return 999;
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > worst) worst = d;
    }
    return worst;
}

}  // namespace kx::test
