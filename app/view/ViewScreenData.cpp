// A window's content follows its tab's current channel (WM_APP+0x2A); the screen reads themselves
// are ViewScreenRequests.cpp's.
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "platform/AppMessages.h"
#include "tabs/model/TabEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/StretchLineEx.h"

intptr_t CTessaviewView::OnUserWindowRefresh(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window = static_cast<int>(static_cast<intptr_t>(wParam));
    if (window == -1) {
        RefreshInfoDisplay(-1, -1, 0);
        return 0;
    }
    if (window < 0 || window > 3 || m_WindowRecord[static_cast<size_t>(window)].entryMarker == -1) return 0;
    AlignScrollPosition(window, -1);
    if (HasDrawers()) Drawers().Scale().RequestRebuild(window, 1);
    if (m_listParts) m_listParts->List().SetWindowListValue(1, window, 1);
    m_system.SendToView(kx::WM_APP_REDRAW, 0, 0);
    // The stretch lines take the tab's new current channel.
    CStretchLineExCtrl* lines = m_WindowRecord[static_cast<size_t>(window)].stretchLines;
    if (lines != nullptr && lParam >= 0) lines->SetLineValue(static_cast<int>(lParam), 0);
    RefreshInfoDisplay(-1, -1, 0);
    return 0;
}
