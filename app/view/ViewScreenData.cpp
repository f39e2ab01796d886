// Screen data of the display windows: the block progress of long reads on the window's cursor
// control, and the answers of the loggers' connection windows to finished screen and block reads.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewTimeBaseRules.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabEx.h"
#include "waveform/cursors/CursorDrawEx.h"

int CTessaviewView::SetReadBlocks(int blocks, int tab, int window, int timeLine) {
    (void)tab;
    if (blocks <= 0) return 1;
    const int w = window == -1 ? GetActiveWindowIndex() : window;
    if (w < 0 || w > 3) return 0;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(w)].cursors;
    if (cursors == nullptr) return 0;
    if (timeLine != 0)
        cursors->SetProgress(std::max(cursors->GetProgressTotal(), 1), 0);
    else
        cursors->SetProgress(blocks, 0);
    return 1;
}

intptr_t CTessaviewView::OnUserScreenReadDone(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window = static_cast<int>((wParam >> 16) & 0xFFFF);
    const int tabIndex = static_cast<int>(wParam & 0xFFFF);
    if (CTabEx* tab = GetTab(window, tabIndex)) {
        const int screen = static_cast<int>(lParam);
        if (screen == -1) {
            for (int s = 0; s < 4; ++s) tab->SetScreenRedraw(1, s);
            RequestWindowRedraw(0, window);
        } else if (screen >= 0 && screen <= 4) {
            tab->SetScreenRequest(screen);
        }
        tab->MarkAllChannels(1);
    }
    int zero = 0;
    m_nRedrawBits.compare_exchange_strong(zero, 1);
    return 0;
}

intptr_t CTessaviewView::OnUserBlockReadDone(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window =
        wParam == static_cast<uintptr_t>(-1) ? GetActiveWindowIndex() : static_cast<int>(wParam);
    if (window < 0 || window > 3) return 0;
    CCursorDrawExCtrl* cursors = m_WindowRecord[static_cast<size_t>(window)].cursors;
    if (cursors == nullptr) return 0;
    // A late or repeated answer never shows more blocks than the read has.
    const int total = cursors->GetProgressTotal();
    cursors->SetProgress(total, static_cast<int>(kx::BlockDoneCount(static_cast<int64_t>(lParam), total)));
    if (CTabEx* tab = GetTab(window, -1)) tab->SetScreenRequest(0);
    int zero = 0;
    m_nRedrawBits.compare_exchange_strong(zero, 1);
    return 0;
}

intptr_t CTessaviewView::OnUserWindowRefresh(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int window = static_cast<int>(static_cast<intptr_t>(wParam));
    // A window whose layout is not built has nothing to refresh.
    if (window == -1 || window < 0 || window > 3 ||
        m_WindowRecord[static_cast<size_t>(window)].created != 1) {
        if (window == -1) m_parts.RefreshInfoDisplay(*this, -1, -1, 0);
        return 0;
    }
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    if (m_drawers) m_drawers->Scale().RequestRebuild(window, 1);
    if (m_pChList) m_pChList->SetWindowListValue(1, window, 1);
    RequestWindowRedraw(0, window);
    // The stretch lines take the tab's new current channel.
    if (record.stretchLines != nullptr && lParam >= 0)
        record.stretchLines->SetLineValue(static_cast<int>(lParam), 0);
    m_parts.RefreshInfoDisplay(*this, -1, -1, 0);
    return 0;
}
