// The dual-sampling block list's view: the logger's setting, the window and tabs that show it,
// their cursors and the review of a block's file, the saved entries that keep the list.
#include "app/view/ports/DualSamplingPort.h"

#include <algorithm>
#include <cmath>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/BlockStrip.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/Codes.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx {

namespace {

// The effective sampling interval of a slot's logger in microseconds; 0 without its settings.
int64_t IntervalMicrosOf(CTessaviewView& view, int slot) {
    const CSettingParam* settings = view.GetSettingParamOfSlot(slot);
    return settings && settings->GetRecord() ? SamplingIntervalMicros(settings->GetSamplingIndex()) : 0;
}

// The recording pane's buttons of the strip: the current recording's and the event recording's
// fill bars, in the pane's set of the recording run modes (the only one that shows them).
constexpr int kCurrentBar = 28;
constexpr int kEventBar = 29;
constexpr int kRecordingSet = 1;
constexpr int kButtonShown = 1;
constexpr int kButtonHidden = 2;
constexpr int kStripLabelHeight = 15;
constexpr uint32_t kStripLabelColour = 0xFFFFFF;
// The pane's rows of the strip: the lower 32 of its dual-sampling height.
constexpr int kDualPaneHeight = 112;
constexpr int kStripRows = 32;
constexpr int kStripMargin = 4;
constexpr int kBarInset = 8;

}  // namespace

void CDualSamplingViewPort::PostToView(unsigned message, uintptr_t wParam, intptr_t lParam) {
    m_port.PostViewMessage(message, wParam, lParam);
}

bool CDualSamplingViewPort::IsDualSamplingOn(int slot) {
    const CSettingParam* settings = m_view.GetSettingParamOfSlot(slot);
    return m_view.GetSlaveTable(slot) != nullptr && settings != nullptr && settings->GetRecord() != nullptr &&
           settings->GetRecord()->dualSampling == kSwitchOn;
}

int CDualSamplingViewPort::GetRunMode(int slot) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    return window ? window->GetSlaveRunMode() : -1;
}

CTabEx* CDualSamplingViewPort::TabAt(int window, int tab) const {
    return window >= 0 && window < 4 && tab >= 0 ? m_view.GetTab(window, tab) : nullptr;
}

// The window whose tab bar holds the logger; its points are the records under cursors A and B.
bool CDualSamplingViewPort::GetBlockWindow(int slot, BlockWindow& shown) {
    CTabWindowCtrlEx* tabs = m_view.GetTabWindows();
    if (tabs == nullptr || m_view.GetSlaveTable(slot) == nullptr) return false;
    const TabPlace place = tabs->LocateDevice(slot);
    if (place.first < 0 || place.first > 3) return false;
    const WindowRecord& record = m_view.Record(place.first);
    if (record.cursors == nullptr) return false;
    shown.window = place.first;
    const CTabEx* selected = m_view.GetTab(place.first, -1);
    shown.loggerTabSelected = selected != nullptr && selected->GetChannelDevice(-1) == slot;
    shown.cursorA = record.cursors->GetActiveCursor() != L"B";
    shown.startPoint = static_cast<double>(m_view.GetWaveCursorA(place.first));
    shown.endPoint = static_cast<double>(m_view.GetWaveCursorB(place.first));
    shown.intervalMicros = IntervalMicrosOf(m_view, slot);
    shown.preTrigIntervalMicros = selected ? IntervalMicrosOf(m_view, selected->GetChannelDevice(-1)) : 0;
    return true;
}

// Records of the window's logger in that many seconds; -1 for -1 or without an interval.
double CDualSamplingViewPort::SecondsToSampleIndex(int window, double seconds) {
    const CTabEx* tab = window >= 0 && window < 4 ? m_view.GetTab(window, -1) : nullptr;
    const int64_t micros = tab ? IntervalMicrosOf(m_view, tab->GetChannelDevice(-1)) : 0;
    if (seconds == -1.0 || micros <= 0 || !std::isfinite(seconds)) return -1.0;
    return seconds * 1e6 / static_cast<double>(micros);
}

void CDualSamplingViewPort::MarkForRedraw(int window) {
    m_view.RequestWindowRedraw(0, window);
}

int CDualSamplingViewPort::GetTabCount(int window) {
    return m_view.GetTabCount(window);
}

int CDualSamplingViewPort::GetTabKind(int window, int tab) {
    const CTabEx* t = TabAt(window, tab);
    return t ? t->GetTabType() : -1;
}

int CDualSamplingViewPort::GetTabUnit(int window, int tab) {
    const CTabEx* t = TabAt(window, tab);
    return t ? t->GetChannelDevice(-1) : -1;
}

bool CDualSamplingViewPort::GetListOwner(int slot, int& owner) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    if (window == nullptr) return false;
    owner = window->GetListOwnerSlot();
    return true;
}

bool CDualSamplingViewPort::IsSelectedTab(int window, int tab) {
    return TabAt(window, tab) != nullptr && m_view.GetSelectedTabIndex(window) == tab;
}

// Another block of a list shown in place of the tab's file (no question asked).
void CDualSamplingViewPort::ChangeFileReview(int window, int tab, const std::wstring& path, bool) {
    m_view.ChangeFileReview(path, window, tab, 1);
}

// The file a tab shows: its unit's recording start, sampling row and the records the tab holds.
bool CDualSamplingViewPort::GetTabFile(int window, int tab, ReviewTabFile& file) {
    const CTabEx* t = TabAt(window, tab);
    const CSettingParam* settings = t ? m_view.GetSettingParamOfSlot(t->GetChannelDevice(-1)) : nullptr;
    if (settings == nullptr || settings->GetRecord() == nullptr) return false;
    file.startTime = settings->GetRecord()->startTime;
    file.intervalRow = settings->GetSamplingIndex();
    file.firstRecord = 0;
    const int channel = t->GetCurrentChannel();
    file.recordCount =
        channel >= 0 && channel < kTabChannels ? t->dataCount[static_cast<size_t>(channel)] : 0;
    return true;
}

// A cursor's point in time (100-ns units): the file's start and the records up to the cursor.
bool CDualSamplingViewPort::GetCursorTime(int window, int tab, bool cursorA, int64_t& time) {
    ReviewTabFile file;
    if (!GetTabFile(window, tab, file)) return false;
    const CTabEx* t = TabAt(window, tab);
    const int64_t position = cursorA ? t->GetCursorA() : t->GetCursorB();
    const int64_t micros = SamplingIntervalMicros(file.intervalRow);
    if (position < 0 || micros <= 0) return false;
    time = file.startTime + (position - file.firstRecord) * micros * 10;
    return true;
}

void CDualSamplingViewPort::SetCursor(int window, int tab, bool cursorA, int64_t position) {
    CTabEx* t = TabAt(window, tab);
    if (t == nullptr) return;
    if (cursorA)
        t->SetCursorA(position, 1);
    else
        t->SetCursorB(position, 1);
    m_view.RequestWindowRedraw(0, window);
}

void CDualSamplingViewPort::ScrollToCursor(int window, int tab, bool cursorA) {
    if (CTabEx* t = TabAt(window, tab)) t->ScrollToCursor(cursorA ? 1 : 0);
}

void CDualSamplingViewPort::RefreshInfoTexts(int window) {
    if (window >= 0 && window < 4) m_view.RefreshInfoDisplay(-1, window, 1);
}

void CDualSamplingViewPort::MoveCursor(int window, bool cursorA) {
    if (window < 0 || window > 3) return;
    if (cursorA)
        m_view.MoveCursorA(window);
    else
        m_view.MoveCursorB(window);
}

void CDualSamplingViewPort::PauseWaveDraw() {
    m_view.PauseWaveDrawThread();
}

void CDualSamplingViewPort::ResumeWaveDraw() {
    m_view.ResumeWaveDrawThread();
}

// A file opened for review as a file unit; the slot it took (-1 none).
int CDualSamplingViewPort::ReviewFile(const std::wstring& path) {
    CMasterTable* table = m_view.GetMasterTable();
    if (path.empty() || table == nullptr || m_view.ReviewFile(path, 0, 0) != 1) return -1;
    return table->FindFileSlot(path);
}

// A block's file through the replay into its review tab; the slot it took.
bool CDualSamplingViewPort::OpenReviewFile(const std::wstring& path, int& slot) {
    slot = ReviewFile(path);
    return slot >= 0 && m_view.GetSlaveTable(slot) != nullptr;
}

void CDualSamplingViewPort::CloseSlot(int slot) {
    CMasterTable* table = m_view.GetMasterTable();
    if (table && table->Port()) table->Port()->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
}

void CDualSamplingViewPort::SetListOwner(int slot, int owner) {
    if (CSlaveTable* window = m_view.GetSlaveTable(slot)) window->SetListOwnerSlot(owner);
}

// The unit's tab selected in that window (-1: the window that holds it) and drawn again.
void CDualSamplingViewPort::SelectUnitTab(int window, int slot) {
    CTabWindowCtrlEx* tabs = m_view.GetTabWindows();
    if (tabs == nullptr || slot < 0) return;
    TabPlace place = tabs->LocateDevice(slot);
    if (window >= 0 && window < 4) place = {window, tabs->FindTabOfDevice(slot, window)};
    CTabWindowEx* bar = place.first >= 0 && place.first < 4 ? tabs->GetWindow(place.first) : nullptr;
    if (bar == nullptr || place.second < 0) return;
    bar->SelectTab(place.second);
    m_view.RequestWindowRedraw(1, place.first);
}

// The saved entry of a unit keeps its list: the flag (1 the list's logger, 0 a block's file unit)
// and the list's path, so the next start links the review tabs again.
void CDualSamplingViewPort::SetSavedEntry(int slot, int listFlag, const std::wstring& listPath) {
    CTabDeviceManager* manager = m_view.GetTabDeviceManager();
    const int index = manager ? manager->FindDevice(slot) : -1;
    stDeviceEntry* entry = index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr;
    if (entry == nullptr) return;
    entry->Slave = slot;
    entry->DCF = listFlag;
    entry->Key = listPath;
}

bool CDualSamplingViewPort::GetSavedEntry(int slot, int& listFlag, std::wstring& listPath) {
    CTabDeviceManager* manager = m_view.GetTabDeviceManager();
    const int index = manager ? manager->FindDevice(slot) : -1;
    const stDeviceEntry* entry = index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr;
    if (entry == nullptr) return false;
    listFlag = entry->DCF;
    listPath = entry->Key;
    return true;
}

CDualSampling* CDualSamplingViewPort::GetDualSamplingOf(int slot) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    return window ? window->GetDualSampling() : nullptr;
}

// ---------------------------------------------------------------- the strip

CWindowEx* CDualSamplingViewPort::RecordingPane(int window) const {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    if (window < 0 || window > 3) return nullptr;
    const WindowRecord& record = m_view.Record(window);
    return record.created == 1 ? record.panes[kPaneSlotRecInfo] : nullptr;
}

RectI CDualSamplingViewPort::StripRect(int paneHeight, int clientWidth, int clientHeight) {
    // Only the pane's dual-sampling height leaves rows under its five value lines.
    if (paneHeight < kDualPaneHeight || clientWidth <= 2 * kStripMargin || clientHeight < kStripRows)
        return {};
    const int top = clientHeight - kStripRows + 8;
    return {kStripMargin, top, clientWidth - kStripMargin, top + 16};
}

void CDualSamplingViewPort::ShowStatusStrip(int window, const DualSamplingStrip& strip) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    CWindowEx* pane = RecordingPane(window);
    CButtonEx* buttons = pane ? pane->GetButtonSet(kRecordingSet) : nullptr;
    if (buttons == nullptr) return;
    StripState& state = m_strips[static_cast<size_t>(window)];
    state.statusDrawn = true;
    ShowBlockLayer(window, 0, false);
    ShowBlockLayer(window, 1, false);
    const int length = std::max(pane->GetClientSize().cx - kBarInset, 16);
    const struct {
        int button;
        int bar;
        const std::wstring& label;
    } bars[2] = {{kCurrentBar, strip.currentBar, strip.currentLabel},
                 {kEventBar, strip.eventBar, strip.eventLabel}};
    for (const auto& bar : bars) {
        const CButtonExItem* item = buttons->GetRecord(bar.button);
        if (item == nullptr) return;
        const bool changed = !state.statusShown || item->lengthW != length || item->percent != bar.bar;
        buttons->SetButtonState(bar.button, kButtonShown);
        if (!changed && buttons->GetButtonTextObject(bar.button) != nullptr &&
            buttons->GetButtonTextObject(bar.button)->GetLine(0) != nullptr &&
            buttons->GetButtonTextObject(bar.button)->GetLine(0)->text == bar.label)
            continue;
        buttons->SetScrollRange(bar.button, length);
        buttons->SetButtonPercent(bar.button, bar.bar);
        buttons->SetButtonLabel(bar.button, bar.label, kStripLabelColour, kStripLabelHeight, -1, 0, L"");
        buttons->Invalidate(bar.button);
        pane->RaiseRedraw();
    }
    state.statusShown = true;
}

void CDualSamplingViewPort::HideStatusStrip(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    CWindowEx* pane = RecordingPane(window);
    if (pane == nullptr) return;
    for (int set = 0; set < 3; ++set)
        if (CButtonEx* buttons = pane->GetButtonSet(set)) {
            buttons->SetButtonState(kCurrentBar, kButtonHidden);
            buttons->SetButtonState(kEventBar, kButtonHidden);
        }
    m_strips[static_cast<size_t>(window)].statusShown = false;
}

CWindowEx* CDualSamplingViewPort::StripPane(int window, int strip) const {
    if (strip == 0) return RecordingPane(window);
    if (window < 0 || window > 3) return nullptr;
    const WindowRecord& record = m_view.Record(window);
    return record.created == 1 ? record.panes[kPaneSlotChList] : nullptr;
}

CDualSamplingViewPort::StripState& CDualSamplingViewPort::Strip(int window, int strip) {
    return (strip == 0 ? m_strips : m_listStrips)[static_cast<size_t>(window)];
}

void CDualSamplingViewPort::ShowBlockLayer(int window, int strip, bool shown) {
    CWindowEx* pane = StripPane(window, strip);
    StripState& state = Strip(window, strip);
    WindowLayer* layer = pane && state.layer >= 0 ? pane->GetLayerRecord(state.layer) : nullptr;
    if (layer == nullptr || layer->shown == (shown ? 1 : 0)) return;
    layer->shown = shown ? 1 : 0;
    pane->RaiseRedraw();
}

RectI CDualSamplingViewPort::ListStripRect(int paneHeight, int clientTop, int clientWidth, int clientHeight) {
    // Above the frame's lower border, which the list's last rows run under.
    const int bottom = std::min(clientHeight, paneHeight - 16 - clientTop) - kStripMargin;
    if (clientWidth <= 2 * kStripMargin || bottom < 16) return {};
    return {kStripMargin, bottom - 16, clientWidth - kStripMargin, bottom};
}

// The blocks over the file the logger's tab shows: its records (the trigger's at the trigger
// position) across the strip's width. Strip 0 in the recording pane's lower rows, strip 1 along the
// foot of the channel list, its background transparent over the list.
void CDualSamplingViewPort::DrawBlockMarkers(int window, int strip, const std::vector<BlockSpan>& spans,
                                             int selected) {
    if ((strip != 0 && strip != 1) || window < 0 || window > 3) return;
    CWindowEx* pane = StripPane(window, strip);
    StripState& state = Strip(window, strip);
    const CTabEx* tab = m_view.GetTab(window, -1);
    const CSettingParam* settings = tab ? m_view.GetSettingParamOfSlot(tab->GetChannelDevice(-1)) : nullptr;
    if (pane == nullptr || pane->GetShowState() != 1 || settings == nullptr ||
        settings->GetRecord() == nullptr || m_strips[static_cast<size_t>(window)].statusDrawn)
        return;
    const SizeI client = pane->GetClientSize();
    const RectI where =
        strip == 0 ? StripRect(pane->GetHeight(), client.cx, client.cy)
                   : ListStripRect(pane->GetHeight(), pane->GetClientOrigin().y, client.cx, client.cy);
    const int width = where.right - where.left;
    const int current = tab->GetCurrentChannel();
    const int64_t records =
        current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    BitmapImage* skin = pane->GetSkin();
    if (width <= 0 || records <= 0 || skin == nullptr || skin->GetSurface() == nullptr) return;
    state.blocksDrawn = true;
    const double scale = static_cast<double>(width) / static_cast<double>(records);
    const double trigger = static_cast<double>(settings->GetRecord()->triggerPosition);
    std::vector<StripSpan> placed;
    for (const BlockSpan& span : spans) {
        const double start = (span.start + trigger) * scale;
        placed.push_back({start, std::max((span.end + trigger) * scale, start + 2)});
    }
    WindowLayer* layer = state.layer >= 0 ? pane->GetLayerRecord(state.layer) : nullptr;
    // The pane's new size leaves its layers at the content's size, blank.
    const bool fresh = layer == nullptr || layer->surface == nullptr || layer->surface->GetWidth() != width ||
                       layer->surface->GetHeight() != where.bottom - where.top;
    if (!fresh && state.spans.size() == spans.size() && state.selected == selected && state.width == width &&
        std::equal(
            spans.begin(), spans.end(), state.spans.begin(), [](const BlockSpan& a, const BlockSpan& b) {
                return a.start == b.start && a.end == b.end;
            })) {
        ShowBlockLayer(window, strip, true);
        return;
    }
    if (fresh) {
        state.layer =
            pane->AddLayer(L"DualSamplingBlocks", 0, 1, state.layer, width, where.bottom - where.top);
        layer = state.layer >= 0 ? pane->GetLayerRecord(state.layer) : nullptr;
        if (layer == nullptr || layer->surface == nullptr) return;
        layer->x = where.left;
        layer->y = where.top;
        // Over the list's rows only the markers show: its background is the colour the copy leaves out.
        if (strip == 1) layer->colour = kStripListBackground;
    }
    DrawBlockStrip(layer->surface.get(), skin->GetSurface(), strip, placed, selected, 0);
    state.spans = spans;
    state.selected = selected;
    state.width = width;
    layer->shown = 1;
    pane->RaiseRedraw();
}

void CDualSamplingViewPort::ClearStripImages(int window) {
    if (window < 0 || window > 3) return;
    for (int strip = 0; strip <= 1; ++strip) {
        CWindowEx* pane = StripPane(window, strip);
        StripState& state = Strip(window, strip);
        WindowLayer* layer = pane && state.layer >= 0 ? pane->GetLayerRecord(state.layer) : nullptr;
        if (layer == nullptr || layer->surface == nullptr) continue;
        layer->surface->FillRect(strip == 0 ? 0 : kStripListBackground, 0, 0, 0, 0);
        state.spans.clear();
        state.selected = -2;
        pane->RaiseRedraw();
    }
}

void CDualSamplingViewPort::ResetStripButtons(int window) {
    CWindowEx* pane = RecordingPane(window);
    CButtonEx* buttons = pane ? pane->GetButtonSet(kRecordingSet) : nullptr;
    if (buttons == nullptr) return;
    for (int button : {kCurrentBar, kEventBar}) buttons->SetButtonPercent(button, 0);
    buttons->SetButtonState(kEventBar, kButtonHidden);
    pane->RaiseRedraw();
}

void CDualSamplingViewPort::HideEventButton(int window) {
    CWindowEx* pane = RecordingPane(window);
    if (CButtonEx* buttons = pane ? pane->GetButtonSet(kRecordingSet) : nullptr)
        buttons->SetButtonState(kEventBar, kButtonHidden);
}

void CDualSamplingViewPort::RefreshStrip(int window) {
    if (window < 0 || window > 3) return;
    StripState& state = m_strips[static_cast<size_t>(window)];
    StripState& list = m_listStrips[static_cast<size_t>(window)];
    state.statusDrawn = state.blocksDrawn = list.blocksDrawn = false;
    const CTabEx* tab = m_view.GetTab(window, -1);
    CSlaveTable* unit = tab ? m_view.GetSlaveTable(tab->GetChannelDevice(-1)) : nullptr;
    if (unit != nullptr) {
        unit->UpdateDualSamplingStrip(window);
        // A loaded list (its object exists then) marks its blocks on the file its tab shows.
        if (!state.statusDrawn && unit->GetListOwnerSlot() == kListOwnerOfLoadedList)
            unit->GetDualSampling()->UpdateBlockView(-1, 0);
    }
    if (!state.statusDrawn && state.statusShown) HideStatusStrip(window);
    if (!state.blocksDrawn) ShowBlockLayer(window, 0, false);
    if (!list.blocksDrawn) ShowBlockLayer(window, 1, false);
}

}  // namespace kx
