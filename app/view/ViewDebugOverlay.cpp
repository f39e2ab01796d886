// The service overlay over a frame (the debug page's button 10): a half-dark veil, one icon per
// master-table slot and per tab, and the tables of the saved entries, the tab manager's entries,
// the occupied slots and the tabs of the four windows. It only reads.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewFrameRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/Text.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/WindowEx.h"

namespace {

// Pixel measures shared by the icons and the tables: the top left corner of the overlay, the edge
// of a square icon cell and the height of a text line.
constexpr int kOrigin = 50;
constexpr int kCell = 16;
constexpr int kLine = 15;
constexpr uint32_t kHeading = 0x00FFFF;
constexpr uint32_t kText = 0xFFFFFF;
// Sheet pixels of this colour are left out when an icon is copied, so the veiled frame shows round
// it.
constexpr uint32_t kMagenta = 0xFF00FF;

}  // namespace

// Draws straight onto the back buffer, so the order counts: veil first, then icons, then text.
// Without the icon sheet, the veil and icons are left out but the tables still appear at the same
// places; without a master table or tab manager just its own column stays empty under its heading.
void CTessaviewView::DrawDebugTables() {
    kx::ISurface* back = m_pViewSurface.get();
    kx::ISurface* sheet = m_pSystemBitmap ? m_pSystemBitmap->GetSurface() : nullptr;
    if (back == nullptr || !back->HasBitmap() || !m_pDataEx) return;
    // The window's size counts when positive; otherwise the surface's own size is used, each
    // dimension decided separately.
    const int width =
        m_pWindowBase && m_pWindowBase->GetWidth() > 0 ? m_pWindowBase->GetWidth() : back->GetWidth();
    const int height =
        m_pWindowBase && m_pWindowBase->GetHeight() > 0 ? m_pWindowBase->GetHeight() : back->GetHeight();
    // The veil: one dark cell of the sheet over everything, half transparent.
    if (sheet != nullptr) sheet->AlphaBlendTo(back, 0, 0, width, height, 336, 544, kCell, kCell, 128);
    CMasterTable* table = GetMasterTable();
    // Ten icons a row: slot 23 lands in column 3, row 2, at x 98, y 82. Without a master table
    // each slot gets the icon of status 0.
    for (int slot = 0; slot < 50; ++slot) {
        const int status = table ? table->GetSlotStatus(slot) : 0;
        const kx::PointI cell = kx::DebugSlotIconCell(status);
        if (sheet != nullptr)
            sheet->TransparentBltTo(back,
                                    kMagenta,
                                    kOrigin + kCell * (slot % 10),
                                    kOrigin + kCell * (slot / 10),
                                    kCell,
                                    kCell,
                                    cell.x,
                                    cell.y,
                                    kCell,
                                    kCell);
    }
    // Starts right below the five rows of slot icons, at y 130. Each window takes one row even
    // without tabs, so y ends at 194 and the text always begins at 210.
    int y = kOrigin + kCell * 5;
    for (int w = 0; w < 4; ++w, y += kCell)
        for (int t = 0; t < GetTabCount(w); ++t) {
            const CTabEx* tab = GetTab(w, t);
            const kx::PointI cell = kx::DebugTabIconCell(tab ? tab->GetChannelDevice(-1) : -1);
            if (sheet != nullptr)
                sheet->TransparentBltTo(
                    back, kMagenta, kOrigin + kCell * t, y, kCell, kCell, cell.x, cell.y, kCell, kCell);
        }
    // The text block below the icons: three tables of entries and slots, and the tabs.
    const int top = y + kCell;
    // The previous font is held until the last line is drawn; a return added in between would
    // leave this one selected.
    const uintptr_t font = back->SelectFont(m_Font.get());
    back->SetBackgroundMode(1);
    // Here row is a pixel height, not a line number. The colour is set on each call, so no line
    // depends on the one before.
    auto line = [&](int x, int row, uint32_t colour, const std::wstring& text) {
        back->SetTextColour(colour);
        back->TextOutAt(x, row, text);
    };
    line(kOrigin + 0, top, kHeading, L"GetDataEx()->GetIniFile()->Device[]");
    line(kOrigin + 320, top, kHeading, L"GetTabDeviceManager()->GetpTabDeviceTable()");
    line(kOrigin + 640, top, kHeading, L"GetMasterTable()->m_stLoggerDevice[]");
    // Raised before each use, so the first entry falls one line below the heading. Skipped entries
    // take no line, which is why the printed index can differ from the position.
    int row = 0;
    if (const AppSettingsRecord* ini = m_pDataEx->GetIniFile())
        for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
            const stDeviceEntry& e = ini->Device[static_cast<size_t>(i)];
            if (e.IF == -1) continue;
            line(kOrigin,
                 top + kLine * ++row,
                 kText,
                 kx::DebugEntryLine(i, e.Slave, e.IF, e.ST, e.DCF, e.Key));
        }
    row = 0;
    if (GetTabDeviceManager() != nullptr)
        for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
            const stDeviceEntry& e = GetTabDeviceManager()->GetDeviceEntry(i);
            if (e.InUse == 0 || e.IF == -1) continue;
            line(kOrigin + 320,
                 top + kLine * ++row,
                 kText,
                 kx::DebugEntryLine(i, e.Slave, e.IF, e.ST, e.DCF, e.Key));
        }
    row = 0;
    // GetSlot returns a reference, so the table is tested in the loop condition before any slot is
    // read.
    for (int slot = 0; slot < 50 && table != nullptr; ++slot) {
        const stLoggerDevice& s = table->GetSlot(slot);
        if (GetSlaveTable(slot) == nullptr || s.IF == -1) continue;
        line(kOrigin + 640,
             top + kLine * ++row,
             kText,
             kx::DebugEntryLine(slot, slot, s.IF, s.ST, s.DCF, s.Key));
    }
    // The tabs' table at (250, 50) of the screen.
    int tabRow = 0;
    // This table has no heading and stands right of the slot icons, which end at x 210.
    for (int w = 0; w < 4; ++w) {
        for (int t = 0; t < GetTabCount(w); ++t) {
            CTabEx* tab = GetTab(w, t);
            if (tab == nullptr) continue;
            const kx::TabScreenState& state = ScreenState(*tab);
            // The cursors and shown position come from screen 0 alone, while the axis starts cover
            // both screens.
            const kx::stScreenRecord& s0 = tab->Screen(0);
            line(250,
                 kOrigin + kLine * tabRow++,
                 kText,
                 kx::DebugTabLine(
                     w, t, state.axisStart[0], state.axisStart[1], s0.cursorA, s0.cursorB, s0.shown));
        }
        // Leaves a blank line after each window: with two tabs in window 0 at y 50 and 65, window
        // 1 starts at 95.
        ++tabRow;
    }
    back->RestoreFont(font);
}
