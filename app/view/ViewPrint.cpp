// Printing of the view: the print colours and the screen copy saved as a PNG file. The copy
// composes a frame of its own while the screen is held, so the window never shows the print colours.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewPrintRules.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"

void CTessaviewView::SetPrintColours(int white, int kind, int width, int height) {
    m_bPrintColours = white;
    RequestWindowRedraw(0, -1);
    if (kind == 5 || kind == 6 || kind == 1) ComposeFrame(width, height);
}

int CTessaviewView::PrintScreen(int mode) {
    if (mode == 1) return SaveScreenPng();
    // The printer path (pages in print colours through the system's print dialog) is not built yet.
    AddDebugLog(L"Printing of the waveforms is not built yet.");
    return 0;
}

int CTessaviewView::SaveScreenPng() {
    const std::wstring path = m_parts.AskSavePath(*this, L"PNG file (*.png)", L"png", L"default");
    if (path.empty()) return 1;
    const int white = m_pDataEx != nullptr ? m_pDataEx->GetIniFile()->PrintBack : 0;
    if (!SaveScreenCopy(path, white)) AddDebugLog(L"The screen copy could not be saved: " + path);
    return 1;
}

bool CTessaviewView::SaveScreenCopy(const std::wstring& path, int white) {
    if (!m_pViewSurface || !m_pViewSurface->HasBitmap() || path.empty()) return false;
    const int held = m_bScreenHold.load();
    const int colours = m_bPrintColours;
    SetScreenHold(1);
    SetPrintColours(white, 1, -1, -1);
    const int width = m_pViewSurface->GetWidth();
    const int height = m_pViewSurface->GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int64_t c = m_pViewSurface->GetPixel(x, y);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                c < 0 ? 0 : static_cast<uint32_t>(c);
        }
    }
    SetPrintColours(colours, 0, -1, -1);
    SetScreenHold(held);
    const std::string png = kx::EncodePng(width, height, pixels);
    if (png.empty()) return false;
    return kx::WriteFileReplacing(path, [&](const std::wstring& temp) {
        kx::CAppendFile file;
        return file.Open(temp, true) && file.WriteAndFlush(png);
    });
}
