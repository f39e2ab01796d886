// A logger's high-speed transfer as the display windows show it: its animation over the window of
// the logger's tab, and the tab's place the transfer reports its progress with.
#include "app/view/TessaviewView.h"
#include "connections/ConnectionServices.h"
#include "connections/FastTrans.h"
#include "connections/SlaveTable.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"

// Runs over the four windows and lets the transfer of each shown window's logger draw its progress
// there. A window is passed over at the first link that is absent: the frame, the tab, its device
// slot, the logger or the transfer.
void CTessaviewView::DrawTransferPictures() {
    for (int w = 0; w < 4; ++w) {
        CWindowEx* frame = m_WindowRecord[static_cast<size_t>(w)].mainWindow;
        if (m_WindowRecord[static_cast<size_t>(w)].created != 1 || frame == nullptr ||
            frame->GetShowState() != 1)
            continue;
        const CTabEx* tab = GetTab(w, -1);
        const int slot = tab ? tab->GetChannelDevice(-1) : -1;
        CSlaveTable* unit = slot >= 0 ? GetSlaveTable(slot) : nullptr;
        CFastTrans* transfer = unit ? unit->FindFastTrans() : nullptr;
        // Only state 2 draws and asks for another frame, so the chain of redraws ends by itself
        // once the state changes.
        if (transfer == nullptr || transfer->GetState() != 2) continue;
        transfer->UpdateProgressWindow(w);
        // The next frame comes while the transfer runs, also over a screen that stands still.
        frame->RaiseRedraw();
    }
}

// Finds where the logger of a slot has its tab. On false the caller's place is left untouched, so
// its fields count only after true; a negative slot ends the same way as a slot without a tab.
bool CTessaviewView::FindLoggerTab(int slot, kx::LoggerTabPlace& place) const {
    const CTabWindowCtrlEx* bars = slot >= 0 ? GetTabWindows() : nullptr;
    const kx::TabPlace at = bars ? bars->LocateDevice(slot) : kx::TabPlace{-1, -1};
    const CTabEx* tab = at.first >= 0 && at.second >= 0 ? GetTab(at.first, at.second) : nullptr;
    if (tab == nullptr) return false;
    place.type = tab->GetTabType();
    place.displayWindow = at.first;
    place.tab = at.second;
    return true;
}

// Copies a piece of the system sheet, unscaled, to the middle of a window's frame. Here x and y
// are the piece's corner in the sheet, not a place on the screen.
void CTessaviewView::DrawStripPicture(int window, int x, int y, int width, int height) {
    if (window == -1) window = GetActiveWindowIndex();
    kx::ISurface* sheet = GetSystemSheet();
    // Checked after -1 has been replaced, so an active index outside 0 to 3 is turned away too.
    if (window < 0 || window > 3 || sheet == nullptr || !m_pViewSurface) return;
    const CWindowEx* frame = m_WindowRecord[static_cast<size_t>(window)].mainWindow;
    if (frame == nullptr) return;
    const kx::PointI at = frame->GetLocate();
    // Pixels of the key colour 0xFF00FF are left out. A piece 120 wide over a frame at x 100 and
    // 400 wide lands at 100 + 200 - 60 = 240; one larger than the frame sticks out on both sides.
    sheet->TransparentBltTo(m_pViewSurface.get(),
                            0xFF00FF,
                            at.x + frame->GetWidth() / 2 - width / 2,
                            at.y + frame->GetHeight() / 2 - height / 2,
                            width,
                            height,
                            x,
                            y,
                            width,
                            height);
}
