// How the hub's main view looks and points: code colours, separators, pointer mode, focus key.
#include "core/hub/DataEx.h"

namespace {

uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}

}  // namespace

uint32_t CDataEx::GetCodeColor(int32_t code) const {
    const int p = (m_pView && m_pView->GetPrintColorFlag() == 1 && m_pIniFile) ? m_pIniFile->PrintBack : 0;
    if (code >= -14 && code <= -6) {
        static const int kLevels[] = {11, 37, 62, 88, 113, 139, 164, 190, 215};
        const int l = kLevels[-6 - code];
        return p == 1 ? Rgb(l, l, l) : Rgb(255 - l, 255 - l, 255 - l);
    }
    const uint32_t white = Rgb(255, 255, 255);
    const uint32_t black = 0;
    switch (code) {
        case -5:
            return p == 1 ? white : black;
        case -4:
        case -2:
        case -1:
            return p != 0 ? black : white;
        case -3:
            return p != 0 ? white : black;
        default:
            return static_cast<uint32_t>(code);
    }
}

void CDataEx::SetPointerMode(int mode) {
    if (m_nHoverCursor == 3 && mode != 0 && mode != 1 && mode != 2) return;
    m_nCursorMode = mode;
    m_nActiveWindow = (m_pView && m_pView->HasTabManager()) ? m_pView->GetActiveTabWindow() : 0;
    if (m_pView) {
        m_pView->RememberCurrentLayoutWindow();
        m_pView->ShowBalloonHelp(m_nHoverCursor, m_ptMouse.x, m_ptMouse.y);
    }
}

int CDataEx::SetViewDoubleA(double value) {
    SetWindowSeparator(m_pIniFile->WindowSeparator_H, value);
    return 1;
}

int CDataEx::SetViewDoubleB(double value) {
    SetWindowSeparator(m_pIniFile->WindowSeparator_W, value);
    return 1;
}

void CDataEx::SetWindowSeparator(double& separator, double value) {
    if (separator == value) return;
    separator = value;
    // The four layout windows redraw with the new split.
    if (m_pView) {
        for (int w = 0; w < 4; ++w) m_pView->RequestWindowRedraw(1, w);
        m_pView->SetRedrawFlag();
    }
}

bool CDataEx::MatchesFocusKey(int key) const {
    return m_nFocusKey == -1 || m_nFocusKey == key;
}
