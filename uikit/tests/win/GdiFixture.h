#pragma once
// Set-up of the toolkit's tests with real GDI: the GDI graphics, a main surface compatible with the
// screen, the shipped skin and layout files of the source tree, and the shared data hub.
#include <windows.h>

#include <memory>
#include <string>

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/UiView.h"
#include "uikit/tests/NullUiView.h"
#include "uikit/win/BitmapDrawEx.h"

namespace kx::test {

class GdiFixture {
public:
    explicit GdiFixture(int width = 800, int height = 600, int bits = 32);
    ~GdiFixture();
    GdiFixture(const GdiFixture&) = delete;
    GdiFixture& operator=(const GdiFixture&) = delete;

    CDataEx& Hub() { return *m_hub; }
    CBitmapDrawEx& Main() { return *m_main; }
    BitmapImage& Skin() { return *m_skin; }
    std::wstring ResFile(const std::wstring& name) const;
    CNullUiView view;

private:
    HDC m_screen = nullptr;
    CDataEx* m_hub = nullptr;
    std::unique_ptr<CBitmapDrawEx> m_main;
    std::unique_ptr<BitmapImage> m_skin;
};

// Colour distance: the largest difference of the three channels.
int ColourDistance(int64_t a, int64_t b);

}  // namespace kx::test
