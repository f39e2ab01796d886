// The connection screen of display mode 2: the line of each shown logger to the hub or to the
// logger it hangs under, coloured by its link; the labels of ready loggers at their group's place
// (chain heads in the hub's rows, members under their parent); the buttons kept inside the window
// and moved with its size; the icon cells of loggers and tabs; the wallpaper under it all.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

using kx::view::HasButton;
using kx::view::IsLoggerSlot;

namespace {

constexpr int kTopRow = 34;  // buttons stay below the window's title strip

// Where a button is drawn: its place and the offset a drag gave it.
kx::PointI ScreenPlaceOf(const CButtonEx& set, int index) {
    const kx::PointI at = set.GetButtonXY(index);
    const kx::PointI offset = set.GetButtonOffsetXY(index);
    return {at.x + offset.x, at.y + offset.y};
}

kx::PointI ScreenCentreOf(const CButtonEx& set, int index) {
    const kx::PointI at = ScreenPlaceOf(set, index);
    const kx::SizeI size = set.GetButtonExtent(index);
    return {at.x + size.cx / 2, at.y + size.cy / 2};
}

// Moves a button to a place; true when it moved.
bool MoveScreenButton(CButtonEx& set, int index, kx::PointI to) {
    const kx::PointI offset = set.GetButtonOffsetXY(index);
    const kx::PointI now = ScreenPlaceOf(set, index);
    if (now == to) return false;
    set.SetButtonXY(index, to.x - offset.x, to.y - offset.y);
    return true;
}

// Keeps a button inside the client area (the top edge given).
bool KeepScreenButtonInside(CButtonEx& set, int index, kx::SizeI client, int top) {
    const kx::PointI at = ScreenPlaceOf(set, index);
    const kx::SizeI size = set.GetButtonExtent(index);
    kx::PointI to = at;
    to.x = std::max(0, std::min(to.x, client.cx - size.cx));
    to.y = std::max(top, std::min(to.y, client.cy - size.cy));
    return MoveScreenButton(set, index, to);
}

}  // namespace

void CTessaviewView::DrawConnectionScreen(int drawMode) {
    CMasterTable* table = GetMasterTable();
    if (drawMode == 0 || m_pWindowConnect == nullptr || m_pConnectButtons == nullptr || table == nullptr)
        return;
    CButtonEx& set = *m_pConnectButtons;
    const kx::SizeI client = m_pWindowConnect->GetClientSize();
    FitWallpaper();  // a window of a new size
    // 2. The hub and the trash stay inside the window.
    for (int button : {kx::view::kHubButton, kx::view::kTrashButton})
        if (HasButton(&set, button)) KeepScreenButtonInside(set, button, client, 0);
    const bool hasHub = HasButton(&set, kx::view::kHubButton);
    const kx::PointI hub = hasHub ? ScreenPlaceOf(set, kx::view::kHubButton) : kx::PointI{};
    const kx::SizeI hubSize = hasHub ? set.GetButtonExtent(kx::view::kHubButton) : kx::SizeI{};
    // 4. The buttons of every shown logger: kept inside, their labels and icons placed.
    bool moved = false;
    std::array<bool, kx::view::kLoggerSlots> lined{};
    for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot) {
        if (!HasButton(&set, slot)) continue;
        const int state = set.GetButtonState(slot);
        if (state != kButtonNormal && state != kButtonHighlighted) continue;
        moved |= KeepScreenButtonInside(set, slot, client, kTopRow);
        stLoggerDevice& unit = table->GetSlot(slot);
        if (unit.IF == kx::kIfFile) {
            SetUnitButtonIcon(slot, 5);
            continue;
        }
        if (unit.IF == kx::kIfFree || unit.IF == kx::kIfDeviceFile || unit.IF == 9 || unit.IF == 10) continue;
        const int label = kx::view::kLabelButtonBase + slot;
        const int icon = kx::view::kIconButtonBase + slot;
        const kx::PointI at = ScreenPlaceOf(set, slot);
        const kx::SizeI size = set.GetButtonExtent(slot);
        const bool labelHeld = m_bConnectDragging && m_nConnectPress == label;
        if ((unit.ST == kx::kStReady || unit.ST == kx::kStSharedLink) && HasButton(&set, label) &&
            !labelHeld) {
            // A ready logger's label shows where it hangs: the hub's place of its group, or under
            // the logger above it.
            if (unit.chainLink == -1) unit.chainLink = kx::view::kHubButton;
            const kx::SizeI labelSize = set.GetButtonExtent(label);
            if (unit.chainLink == kx::view::kHubButton && hasHub) {
                const auto place = std::find(m_nChainHead.begin(), m_nChainHead.end(), slot);
                const int k =
                    place == m_nChainHead.end() ? -1 : static_cast<int>(place - m_nChainHead.begin());
                moved |= MoveScreenButton(set, label, kx::view::HeadLabelPlace(hub, hubSize, labelSize, k));
            } else if (IsLoggerSlot(unit.chainLink) && HasButton(&set, unit.chainLink)) {
                const kx::PointI parent = ScreenPlaceOf(set, unit.chainLink);
                const kx::SizeI parentSize = set.GetButtonExtent(unit.chainLink);
                moved |= MoveScreenButton(
                    set, label, {parent.x + parentSize.cx / 2 - labelSize.cx / 2, parent.y + parentSize.cy});
            }
        }
        if (HasButton(&set, icon)) {
            const kx::SizeI iconSize = set.GetButtonExtent(icon);
            moved |= MoveScreenButton(set, icon, {at.x + size.cx / 2 - iconSize.cx / 2, at.y + size.cy});
            set.SetButtonState(icon, unit.IF == kx::kIfDemo ? kButtonHidden : kButtonNormal);
        }
        lined[static_cast<size_t>(slot)] = HasButton(&set, label);
    }
    // 1, 4.6, 4.7. The lines, after every label has its place: 3 pixels of black under 1 of the
    // link's colour, from the logger's centre to its label's.
    if (kx::ISurface* lines = m_pConnectLineSurface) {
        const int64_t key = m_pWindowConnect->GetTransparentColour();
        lines->FillRect(key < 0 ? kx::kSkinKeyColour : static_cast<uint32_t>(key), 0, 0, 0, 0);
        for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot) {
            if (!lined[static_cast<size_t>(slot)]) continue;
            const kx::PointI from = ScreenCentreOf(set, slot);
            const kx::PointI to = ScreenCentreOf(set, kx::view::kLabelButtonBase + slot);
            lines->DrawLine(from.x, from.y, to.x, to.y, 3, 0, 0);
            lines->DrawLine(
                from.x, from.y, to.x, to.y, 1, kx::view::ConnectLineColour(table->GetSlot(slot).IF), 0);
        }
    }
    // 5. The window shows the new picture; buttons that moved show in this frame too. A drawn
    // screen asks for no further frame unless something moved (an idle screen costs nothing).
    m_pWindowConnect->RaiseRedraw();
    if (moved) m_redraws.Raise(4);
}

void CTessaviewView::RescaleConnectButtons(int width, int height) {
    CMasterTable* table = GetMasterTable();
    if (m_pWindowConnect == nullptr || m_pConnectButtons == nullptr || table == nullptr) return;
    const int oldWidth = m_pWindowConnect->GetWidth();
    const int oldHeight = m_pWindowConnect->GetHeight();
    if (oldWidth == 10 && oldHeight == 10) return;  // the window's first size: nothing to scale
    if (width == -1) width = oldWidth;
    if (height == -1) height = oldHeight;
    CButtonEx& set = *m_pConnectButtons;
    // Moves a button to its place in the new size; gives how far it went.
    auto rescale = [&](int button) -> kx::PointI {
        if (!HasButton(&set, button)) return {};
        const kx::PointI at = set.GetButtonXY(button);
        const kx::SizeI size = set.GetButtonExtent(button);
        const kx::PointI to{kx::view::RescaledCoordinate(at.x, width, oldWidth, size.cx),
                            kx::view::RescaledCoordinate(at.y, height, oldHeight, size.cy)};
        set.SetButtonXY(button, to.x, to.y);
        return {to.x - at.x, to.y - at.y};
    };
    auto shift = [&](int button, kx::PointI by) {
        if (!HasButton(&set, button) || (by.x == 0 && by.y == 0)) return;
        const kx::PointI at = set.GetButtonXY(button);
        set.SetButtonXY(button, at.x + by.x, at.y + by.y);
    };
    rescale(kx::view::kHubButton);
    rescale(kx::view::kTrashButton);
    for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot) {
        const int status = table->GetSlotStatus(slot);
        if (status == kx::kStFree) continue;
        const kx::PointI moved = rescale(slot);
        // A logger's label and icon go with it (the drawing re-places only those of a connected
        // logger, and never a file's): left behind they would cover another button.
        if (status == kx::kStRegistered)
            PlaceLabelButton(slot);
        else
            shift(kx::view::kLabelButtonBase + slot, moved);
        shift(kx::view::kIconButtonBase + slot, moved);
    }
}

kx::PointI CTessaviewView::GetUnitIconCell(int slot, int kind, int flag) {
    kx::view::IconCellQuery query;
    query.kind = kind;
    query.flag = flag;
    CSlaveTable* window = IsLoggerSlot(slot) ? GetSlaveTable(slot) : nullptr;
    query.hasWindow = window != nullptr;
    query.linkState = window ? window->SetOnceFlag() : 1;  // asked first: 0 becomes 1
    query.cursorLinkMode = window ? window->GetCursorLinkMode() : 0;
    const int entry =
        GetTabDeviceManager() && IsLoggerSlot(slot) ? GetTabDeviceManager()->FindDevice(slot) : -1;
    if (entry >= 0) {
        const stDeviceEntry& saved = GetTabDeviceManager()->GetDeviceEntry(entry);
        query.dcf = saved.Key.empty() ? -1 : saved.DCF;
    }
    return kx::view::UnitIconCell(query);
}

void CTessaviewView::SetUnitButtonIcon(int slot, int kind) {
    if (kind < 0 || kind > 5 || m_pConnectButtons == nullptr || !HasButton(m_pConnectButtons, slot)) return;
    const kx::PointI cell = GetUnitIconCell(slot, kind, 0);
    // The button's user data: the cell in pixels.
    const CButtonExItem* item = m_pConnectButtons->GetRecord(slot);
    if (item && item->iconSrcX == cell.x * 16 && item->iconSrcY == cell.y * 16) return;
    m_pConnectButtons->SetButtonIconPoint(slot, cell.x * 16, cell.y * 16);
}

int CTessaviewView::CountOpenTabs(int window) const {
    if (!GetTabWindows() || window < 0 || window > 3 || GetWindowPlacement(window) == 0) return 0;
    return GetTabWindows()->GetTabCount(window);
}

// ---------------------------------------------------------------- the wallpaper

namespace {

constexpr const wchar_t* kWallpaperLayer = L"WallpaperLayer";

int FindLayer(CWindowEx& window, const wchar_t* name) {
    for (int slot = 0; slot < kx::kWindowLayerSlots; ++slot)
        if (kx::ISurface* layer = window.GetLayer(slot); layer && layer->GetName() == name) return slot;
    return -1;
}

uint32_t LayerKeyOf(const CWindowEx& window) {
    const int64_t key = window.GetTransparentColour();
    return key < 0 ? kx::kSkinKeyColour : static_cast<uint32_t>(key);
}

// The picture stretched over the whole layer; the layer's key colour (nothing) without one.
void PaintWallpaper(CWindowEx& window, int slot, const BitmapImage* image) {
    kx::ISurface* layer = window.GetLayer(slot);
    if (layer == nullptr) return;
    layer->FillRect(LayerKeyOf(window), 0, 0, 0, 0);
    if (image != nullptr && image->GetSurface() != nullptr)
        image->DrawTransparent(
            layer, 0, 0, layer->GetWidth(), layer->GetHeight(), 0, 0, image->GetWidth(), image->GetHeight());
    window.RaiseRedraw();
}

}  // namespace

bool CTessaviewView::SetWallpaper(const std::wstring& path) {
    if (path.empty()) return false;
    m_wallpaper.reset();
    if (m_pWindowConnect == nullptr) return true;
    // The connection screen's background layer, under the lines and buttons (made once, first).
    int slot = FindLayer(*m_pWindowConnect, kWallpaperLayer);
    if (slot < 0) {
        const kx::SizeI area = m_pWindowConnect->GetContentSize();
        slot =
            m_pWindowConnect->AddLayer(kWallpaperLayer, 0, 1, -1, std::max(area.cx, 1), std::max(area.cy, 1));
    }
    kx::ISurface* layer = slot >= 0 ? m_pWindowConnect->GetLayer(slot) : nullptr;
    if (layer == nullptr) return true;
    auto image = std::make_unique<BitmapImage>(layer);
    // A file that cannot be read leaves the screen without a wallpaper.
    if (image->LoadFromFile(m_system.RootSurface(), path) == 0) m_wallpaper = std::move(image);
    PaintWallpaper(*m_pWindowConnect, slot, m_wallpaper.get());
    m_wallpaperPainted = {layer->GetWidth(), layer->GetHeight()};
    m_wallpaperProbe = layer->GetPixel(layer->GetWidth() / 2, layer->GetHeight() / 2);
    return true;
}

void CTessaviewView::FitWallpaper() {
    if (m_pWindowConnect == nullptr || !m_wallpaper) return;
    const int slot = FindLayer(*m_pWindowConnect, kWallpaperLayer);
    kx::ISurface* layer = slot >= 0 ? m_pWindowConnect->GetLayer(slot) : nullptr;
    const kx::SizeI area = m_pWindowConnect->GetContentSize();
    if (layer == nullptr || area.cx <= 0 || area.cy <= 0) return;
    // A resize of the window clears its layers: the picture's centre pixel tells.
    if (m_wallpaperPainted.cx == area.cx && m_wallpaperPainted.cy == area.cy &&
        layer->GetWidth() == area.cx && layer->GetHeight() == area.cy &&
        layer->GetPixel(area.cx / 2, area.cy / 2) == m_wallpaperProbe)
        return;
    if (layer->GetWidth() != area.cx || layer->GetHeight() != area.cy)
        m_pWindowConnect->ResizeLayer(area.cx, area.cy, slot);
    PaintWallpaper(*m_pWindowConnect, slot, m_wallpaper.get());
    m_wallpaperPainted = area;
    m_wallpaperProbe = layer->GetPixel(area.cx / 2, area.cy / 2);
}
