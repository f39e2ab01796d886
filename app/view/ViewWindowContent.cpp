// What a display window shows of its current tab: the switch between the Y-T, X-Y and FFT areas
// (each kind's channel states kept in the view while the tab shows another), the time division the
// command layer hands back applied to the temporary files with the anchor sample kept in its column,
// the scroll range following the newest data, the scroll knobs and steps, typed scale values, and
// the enlarging of one pane of a window.
#include <algorithm>
#include <cmath>

#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataSearch.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewTimeBaseRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/ScaleEx.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace {

constexpr int kContentGridPitch = 40;
constexpr int kContentScrollKnob = 9;
constexpr int kListKnob = 6;
// The enlargement button of a pane (its button 1): normal and enlarged size in 1/16 pixel, text.
constexpr int kZoomButton = 1;
constexpr int kNormalWidth16 = 656;
constexpr int kEnlargedWidth16 = 624;
constexpr int kZoomHeight16 = 336;
constexpr int kNormalText = 45;
constexpr int kEnlargedText = 47;

// The pane slot of each pane kind (0 the area of the wave kind).
int PaneSlotOfKind(int kind, int waveKind) {
    switch (kind) {
        case 0:
            return waveKind == kx::kWaveXy    ? kx::kPaneSlotXy
                   : waveKind == kx::kWaveFft ? kx::kPaneSlotFft
                                              : kx::kPaneSlotYt;
        case 1:
            return kx::kPaneSlotTimeLine;
        case 2:
            return kx::kPaneSlotChList;
        case 3:
            return kx::kPaneSlotChInfo;
        case 4:
            return kx::kPaneSlotRecInfo;
        case 5:
            return kx::kPaneSlotAlarm;
        case 6:
            return kx::kPaneSlotCamera;
        default:
            return -1;
    }
}

// The order the panes take their normal look back in.
constexpr int kRestoreOrder[] = {kx::kPaneSlotYt,
                                 kx::kPaneSlotXy,
                                 kx::kPaneSlotFft,
                                 kx::kPaneSlotTimeLine,
                                 kx::kPaneSlotChList,
                                 kx::kPaneSlotCamera,
                                 kx::kPaneSlotRecInfo,
                                 kx::kPaneSlotChInfo,
                                 kx::kPaneSlotAlarm};

void SetZoomLook(CWindowEx* pane, bool enlarged) {
    CButtonEx* set = pane ? pane->GetButtonSet(0) : nullptr;
    if (set == nullptr || set->GetCount() <= kZoomButton) return;
    CButtonExItem* b = set->GetRecord(kZoomButton);
    b->width = (enlarged ? kEnlargedWidth16 : kNormalWidth16) / 16;
    b->height = kZoomHeight16 / 16;
    set->SetButtonTextById(kZoomButton, enlarged ? kEnlargedText : kNormalText, 0);
    set->Invalidate(kZoomButton);
    pane->RaiseRedraw();
}

void ShowArea(CWindowEx* area, int state) {
    if (area == nullptr) return;
    area->SetShowState(state);
    area->RaiseRedraw();
}

}  // namespace

// ---------------------------------------------------------------- the wave kind of a tab

void CTessaviewView::ShowWindowContent(int kind, int rebuild, int window, int tab) {
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr || window < 0 || window > 3) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    kx::TabScreenState& state = ScreenState(*t);
    const int type = t->GetTabType();
    const bool group = type >= kx::kTabTypeEmptyGroup && type <= kx::kTabTypeCombined;
    int unit = group ? t->ownedSlot : t->GetChannelDevice(-1);
    const int present = t->GetWaveKind();
    if (kind == 0) kind = present;
    // Leaving Y-T keeps each channel's band and switches; it needs an analog channel shown.
    if (present == kx::kWaveYt && kind != kx::kWaveYt) {
        if (!m_connection->IsChecking()) {
            state.savedYt.resize(static_cast<size_t>(t->GetChannelCount()));
            for (int i = 0; i < t->GetChannelCount(); ++i) {
                const CTabChannel* c = t->GetChannel(i);
                if (c == nullptr) continue;
                state.savedYt[static_cast<size_t>(i)] = {
                    c->stretchTop, c->stretchBottom, c->effective, c->secondSwitch, c->displayOn};
            }
        }
        bool analog = false;
        for (int i = 0; i < t->GetChannelCount() && !analog; ++i) {
            const CTabChannel* c = t->GetChannel(i);
            analog = c && c->displayOn && c->secondSwitch != 0 && kx::KindClass(c->dataOrderKind) == 1;
        }
        if (!analog) {
            if (m_listParts) m_listParts->List().DrawBackground(window);
            return;
        }
    }
    if (present == kx::kWaveXy && (kind == kx::kWaveYt || kind == kx::kWaveFft) &&
        !m_connection->IsChecking()) {
        for (int i = 0; i < kx::kTabXyRecords; ++i) {
            const CTabChannel* c = t->GetChannel(i);
            const CTabChannel* first = t->GetChannel(i & ~1);
            state.savedXy[static_cast<size_t>(i)] = {c ? c->secondSwitch : 0,
                                                     first && first->effective == 1 ? 1 : 0};
        }
        state.hasSavedXy = 1;
    }
    t->SetWaveKind(kind);
    if (group) unit = t->GetChannelDevice(-1);
    const bool shown = GetSelectedTabIndex(window) == (tab == -1 ? GetSelectedTabIndex(window) : tab);
    const int show = m_nDisplayMode.load() == 3 && shown ? 1 : 2;
    auto& panes = record.panes;
    if (kind == kx::kWaveYt) {
        ShowArea(panes[kx::kPaneSlotYt], show);
        ShowArea(panes[kx::kPaneSlotXy], 2);
        ShowArea(panes[kx::kPaneSlotFft], 2);
        if (rebuild == 1 && unit != -1) {
            t->RebuildChannels(unit, 1);
            RestoreChannelStates(t);
            if (group) {
                SetAllChannelModes(t);
                SetWaveSort(4, window, tab);
            }
        }
        RefreshCursorOrder(window);
        ShowFromSample(0, std::max<int64_t>(GetScreenStart(0, window, tab), 0), window, tab, 1);
        t->SetScreenRequest(-1);
        if (record.mainWindow) record.mainWindow->RaiseRedraw();
        ChangeTimeDiv(0, kx::kTimeDivMaxCode, 1, window, -1);
        t->SetScreenRedraw(1, -1);
    } else if (kind == kx::kWaveXy) {
        ShowArea(panes[kx::kPaneSlotXy], show);
        ShowArea(panes[kx::kPaneSlotYt], 2);
        ShowArea(panes[kx::kPaneSlotFft], 2);
        if (rebuild == 1 && unit != -1) {
            if (t->AddXyChannelsOfUnit(unit, 1) == 0) {
                // The unit gives no X-Y pairs: the tab stays Y-T.
                t->RebuildChannels(unit, 1);
                t->SetWaveKind(kx::kWaveYt);
                ShowWindowContent(kx::kWaveYt, 1, window, tab);
                return;
            }
            if (state.hasSavedXy != 0)
                for (int i = 0; i < kx::kTabXyRecords; ++i) {
                    t->SetChannelShown(state.savedXy[static_cast<size_t>(i)].shown, i);
                    t->SetChannelMode(state.savedXy[static_cast<size_t>(i)].pair, i);
                }
        }
        if (HasDrawers()) Drawers().Xy().Init(window);
        BindStretchLines(window);
        RefreshCursorOrder(window);
        if (CWindowEx* line = GetTimeLineWindow(window)) line->RaiseRedraw();
        if (record.mainWindow) record.mainWindow->RaiseRedraw();
        t->SetScreenRequest(-1);
        if (m_listParts) m_listParts->List().RefreshAfterFileLoad(window);
    } else if (kind == kx::kWaveFft) {
        for (int slot : {kx::kPaneSlotXy, kx::kPaneSlotFft})
            if (CWindowEx* area = panes[static_cast<size_t>(slot)]) {
                area->SetScrollOffsetX(0);
                area->SetScrollOffsetY(0);
            }
        ShowArea(panes[kx::kPaneSlotYt], 2);
        ShowArea(panes[kx::kPaneSlotXy], 2);
        ShowArea(panes[kx::kPaneSlotFft], show);
        if (rebuild == 1 && unit != -1 && t->AddFftChannelsOfUnit(unit, 1) == 0) {
            t->RebuildChannels(unit, 1);
            t->SetWaveKind(kx::kWaveYt);
            ShowWindowContent(kx::kWaveYt, 1, window, tab);
            SetWaveSort(4, window, tab);
            return;
        }
        if (HasDrawers()) Drawers().Fft().Init(window);
        RefreshCursorOrder(window);
        RefreshCursorOrder(window);
        t->SetScreenRequest(-1);
        if (record.mainWindow) record.mainWindow->RaiseRedraw();
        if (m_listParts) {
            m_listParts->List().SelectNextChannel(window);
            m_listParts->List().SelectPrevChannel(window);
        }
    }
    m_redraws.RaiseIfIdle(1);
    // The FFT settings window belongs to FFT tabs; the search page to the content shown.
    if ((kind == kx::kWaveYt || kind == kx::kWaveXy) && m_bDestroying == 0) CloseFftSetting();
    if (m_dataSearch->IsOpen()) CloseDataSearch();
    t->SetWaveKind(kind);
    if (kind != present && CControlPanelNew::Instance().GetWindow() != nullptr) RefreshControlPanelPage();
    t->FixCurrentChannel();
    if (m_listParts && kind >= kx::kWaveYt && kind <= kx::kWaveFft) {
        CChListEx& list = m_listParts->List();
        switch (t->listFilter[kind - 1]) {
            case kx::kFilterEffective:
                list.SetFilterEffective(*t);
                break;
            case kx::kFilterInvalid:
                list.SetFilterInvalid(*t);
                break;
            case kx::kFilterAlarm:
                list.SetFilterAlarm(*t);
                break;
            default:
                list.SetFilterAll(*t);
                break;
        }
    }
    UpdateFftSettings(window, tab);
    RequestWindowRedraw(0, window);
}

void CTessaviewView::RestoreChannelStates(CTabEx* tab) {
    if (tab == nullptr) return;
    const kx::TabScreenState& state = ScreenState(*tab);
    for (int i = 0; i < tab->GetChannelCount() && i < static_cast<int>(state.savedYt.size()); ++i) {
        const kx::SavedYtChannel& saved = state.savedYt[static_cast<size_t>(i)];
        tab->SetStretchBottom(saved.bottom, i);
        if (saved.top >= 0) tab->SetStretchTop(saved.top, i);
        tab->SetChannelMode(saved.mode, i);
        tab->SetChannelShown(saved.shown, i);
        if (CTabChannel* c = tab->GetChannel(i)) c->displayOn = saved.display;
    }
    tab->RequestRecount();
}

void CTessaviewView::SetAllChannelModes(CTabEx* tab) {
    if (tab == nullptr) return;
    for (int i = 0; i < tab->GetChannelCount(); ++i) tab->SetChannelMode(1, i);
}

// ---------------------------------------------------------------- time division

void CTessaviewView::QueueTimeDivRequest(const TimeDivRequest& request) {
    {
        std::lock_guard<std::mutex> hold(m_timeDivLock);
        // The newest requests count: a flood keeps the last hundred.
        if (m_timeDivRequests.size() >= 100) m_timeDivRequests.erase(m_timeDivRequests.begin());
        m_timeDivRequests.push_back(request);
    }
    m_system.PostToView(kx::WM_APP_TIME_DIV_REQUEST, 0, 0);
}

intptr_t CTessaviewView::OnUserTimeDivRequest(uint32_t, uintptr_t, intptr_t) {
    std::vector<TimeDivRequest> requests;
    {
        std::lock_guard<std::mutex> hold(m_timeDivLock);
        requests.swap(m_timeDivRequests);
    }
    for (const TimeDivRequest& r : requests)
        ApplyTimeDivToTmpFiles(r.window, r.axis, r.step, r.direction, r.anchor, r.column);
    return 0;
}

void CTessaviewView::AlignScrollPosition(int window, int axis) {
    if (axis == -1) {
        AlignScrollPosition(window, 0);
        AlignScrollPosition(window, 1);
        return;
    }
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || tab->GetChannelCount() == 0 || window < 0 || window > 3) return;
    tab->ClearScreenMark(axis);
    int64_t latest = -1;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const int64_t last = GetLastDataPosition(window, -1, i);
        if (last < 0 || GetTimeBase(axis, window, -1, i) == nullptr) continue;
        latest = std::max(latest, SampleIndexToTime(axis, last, window, -1, i));
    }
    tab->ResetChannelPositions(-1);
    for (int i = 0; i < tab->GetChannelCount() && latest >= 0; ++i) {
        const int64_t own = TimeToSampleIndex(axis, latest, window, -1, i);
        tab->SetChannelPosition64(std::max(own, GetLastDataPosition(window, -1, i)), i);
    }
    const int64_t current = GetLastDataPosition(window, -1, -1);
    for (int s : {0, 1, 3}) tab->Screen(s).end = std::max<int64_t>(current, 0);
    // Every channel is computed again (the marks of the list stay as the user left them).
    tab->InvalidateChannel(-1);
    // The knob's range: the whole data at the axis's division.
    CWindowEx* area = axis == 0 ? m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt]
                                : GetTimeLineWindow(window);
    if (CButtonEx* bar = area ? area->GetSystemButtons() : nullptr;
        bar && bar->GetCount() > kContentScrollKnob && latest >= 0)
        bar->SetScrollRange(kContentScrollKnob, latest + std::max(area->GetClientSize().cx, 0));
    tab->SetScreenRequest(axis);
    tab->SetScreenRedraw(1, axis);
    if (area) area->RaiseRedraw();
}

void CTessaviewView::PlaceViewMarker(int window) {
    const WindowRecord* r = GetWindowRecord(window);
    const int v = GetTimeLineCursorSlot(3, window);
    CCursorDrawEx* cursor = r && r->cursors ? r->cursors->GetCursor(v) : nullptr;
    if (cursor) cursor->UpdateBandWidth(r->panes[kx::kPaneSlotYt]);
}

// ---------------------------------------------------------------- scroll knobs and steps

intptr_t CTessaviewView::OnUserScrollKnob(uint32_t, uintptr_t wParam, intptr_t lParam) {
    CButtonEx* set = nullptr;
    int button = static_cast<int>(lParam);
    int window = -1;
    int area = -1;  // 0 the wave area, 1 the time line, 2 X-Y or FFT
    if (wParam <= 3) {
        window = static_cast<int>(wParam);
        CWindowEx* pane = lParam == 0   ? m_WindowRecord[wParam].panes[kx::kPaneSlotYt]
                          : lParam == 1 ? GetTimeLineWindow(window)
                                        : nullptr;
        if (pane == nullptr) return 0;
        set = pane->GetSystemButtons();
        area = static_cast<int>(lParam);
        button = kContentScrollKnob;
    } else {
        for (int w = 0; w < 4 && area < 0; ++w)
            for (int slot : {kx::kPaneSlotXy, kx::kPaneSlotFft, kx::kPaneSlotYt, kx::kPaneSlotTimeLine}) {
                CWindowEx* pane = m_WindowRecord[static_cast<size_t>(w)].panes[static_cast<size_t>(slot)];
                if (pane == nullptr) continue;
                if (reinterpret_cast<uintptr_t>(pane->GetSystemButtons()) == wParam ||
                    reinterpret_cast<uintptr_t>(pane->GetButtonSet(0)) == wParam) {
                    set = reinterpret_cast<uintptr_t>(pane->GetSystemButtons()) == wParam
                              ? pane->GetSystemButtons()
                              : pane->GetButtonSet(0);
                    window = w;
                    area = slot == kx::kPaneSlotYt ? 0 : slot == kx::kPaneSlotTimeLine ? 1 : 2;
                    break;
                }
            }
    }
    if (set == nullptr || button != kContentScrollKnob || set->GetCount() <= kContentScrollKnob || area > 1)
        return 0;
    CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return 0;
    set->UpdateScrollValue(kContentScrollKnob);
    const int64_t value = set->GetRecord(kContentScrollKnob)->value;
    if (SetScreenStartFromAxis(value, area, -1, -1) == 0) return 0;
    const int64_t p = tab->GetScreenPosition(area);
    const int64_t d = SampleIndexToTime(area, p, -1, -1, -1);
    CWindowEx* pane = area == 0 ? m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotYt]
                                : GetTimeLineWindow(window);
    if (pane && d >= 0) {
        pane->m_wallOffset.x = static_cast<int32_t>(d % kContentGridPitch);
        pane->m_wallOffset.y = 0;
    }
    if (area == 0) {
        const int v = GetTimeLineCursorSlot(3, window);
        if (v >= 0) SetCursorPosition(p, v, window, 0);
    }
    if (!m_connection->IsChecking() && d >= 0) ScreenState(*tab).axisStart[static_cast<size_t>(area)] = d;
    return 0;
}

void CTessaviewView::ScrollButtonCommand(int window, CButtonEx* set, int command) {
    if (window < 0 || window > 3 || set == nullptr) return;
    const WindowRecord& r = m_WindowRecord[static_cast<size_t>(window)];
    int area = -1;
    for (int candidate : {0, 1, 2}) {
        const CWindowEx* pane = r.panes[static_cast<size_t>(candidate == 0   ? kx::kPaneSlotYt
                                                            : candidate == 1 ? kx::kPaneSlotTimeLine
                                                                             : kx::kPaneSlotChList)];
        if (pane && (const_cast<CWindowEx*>(pane)->GetButtonSet(0) == set || pane->GetSystemButtons() == set))
            area = candidate;
    }
    if (area < 0) return;
    if (command == 4 || command == 5) {
        if (set->GetCount() <= kListKnob) return;
        set->PlaceScrollKnob(kListKnob, set->GetScrollKnobPos(kListKnob) + (command == 4 ? -20 : 20), 1);
        set->LayoutButton(kListKnob);
        if (CTabEx* tab = GetTab(-1, -1)) tab->SetScreenRedraw(1, area);
    } else if ((command == 91 || command == 92) && area <= 1) {
        const int64_t start = GetScreenStart(area, window, -1);
        if (start < 0) return;
        const int64_t at = SampleIndexToTime(area, start, window, -1, -1);
        SetScrollPosition(area, std::max<int64_t>(at + (command == 91 ? -200 : 200), 0), window, -1, 1);
    }
}

int CTessaviewView::ScrollByWheel(int area, double amount) {
    // A held screen stands still; only recorded screens scroll.
    if (m_bScreenHold.load() != 0 || (area != 0 && area != 1)) return 0;
    const int window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || kx::IsLiveTabType(tab->GetTabType()) || !std::isfinite(amount)) return 0;
    const int64_t start = GetScreenStart(area, window, -1);
    if (start < 0) return 0;
    const int64_t at = SampleIndexToTime(area, start, window, -1, -1);
    const double to = std::clamp(static_cast<double>(at) + amount, 0.0, 9.0e15);
    return SetScrollPosition(area, static_cast<int64_t>(to), window, -1, 1);
}

intptr_t CTessaviewView::TakeKeyInputValue(uintptr_t wParam, intptr_t lParam) {
    // The set is only compared with the key-input line the toolkit named (WM_APP+0x28), never
    // followed otherwise.
    CTextEx* texts = m_pKeyInputText;
    if (texts == nullptr || reinterpret_cast<uintptr_t>(texts) != wParam || lParam < 0 ||
        lParam >= texts->GetLineCount())
        return 0;
    const std::wstring text = texts->GetText(static_cast<int>(lParam), 0);
    const int32_t value = ParseChannelValueText(text, -1, -1, -1);
    SetScaleValueFromText(lParam == 1 ? 0 : 1, value);
    if (HasDrawers()) Drawers().Scale().RequestRebuild(GetActiveWindowIndex(), 1);
    return 0;
}

void CTessaviewView::SetScaleValueFromText(int which, int32_t value) {
    CTabEx* tab = GetTab(-1, -1);
    CTabChannel* c = tab ? tab->GetChannel(tab->GetCurrentChannel()) : nullptr;
    if (c == nullptr) return;
    if (which == 0)
        c->SetValueA(value);
    else
        c->SetValueB(value);
    tab->SetScreenRequest(-1);
    if (HasDrawers())
        for (int w = 0; w < 4; ++w) Drawers().Scale().RequestRebuild(w, 1);
}

// ---------------------------------------------------------------- enlarged panes

int CTessaviewView::GetTabWidePane(int window) const {
    const CTabEx* tab = GetTab(window, -1);
    return tab ? tab->zoomedPane : -1;
}

bool CTessaviewView::PaneHasZoomButton(int window, const CWindowEx* pane) const {
    if (pane == nullptr || window < 0 || window > 3) return false;
    // The channel list's and the camera's first sets are their own function sets (the list's
    // switches, the picture steps): their button 1 keeps its own look and place.
    const WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    const CButtonEx* set = const_cast<CWindowEx*>(pane)->GetButtonSet(0);
    return set != nullptr && set != record.chListButtons && set != record.cameraButtons;
}

void CTessaviewView::EnlargePane(int window, CWindowEx* pane, int value) {
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr) return;
    tab->zoomedPane = value;
    if (PaneHasZoomButton(window, pane)) SetZoomLook(pane, value != -1);
    RequestWindowRedraw(1, window);
    m_redraws.Raise(2);
}

void CTessaviewView::RestorePane(int window, CWindowEx* pane) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return;
    CTabEx* tab = GetTab(window, -1);
    if (pane != nullptr) {
        if (tab) tab->zoomedPane = -1;
        if (PaneHasZoomButton(window, pane)) SetZoomLook(pane, false);
        RequestWindowRedraw(1, window);
        m_redraws.Raise(2);
        return;
    }
    for (int slot : kRestoreOrder)
        if (CWindowEx* p = m_WindowRecord[static_cast<size_t>(window)].panes[static_cast<size_t>(slot)])
            RestorePane(window, p);
}

void CTessaviewView::RefreshWidePane(int window) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return;
    const int value = GetTabWidePane(window);
    if (value == -1) {
        RestorePane(window, nullptr);
        return;
    }
    const int slot = PaneSlotOfKind(value, GetTabWaveKind(window, -1));
    CWindowEx* pane =
        slot >= 0 ? m_WindowRecord[static_cast<size_t>(window)].panes[static_cast<size_t>(slot)] : nullptr;
    if (pane != nullptr &&
        (value != 0 || (GetTabWaveKind(window, -1) >= 1 && GetTabWaveKind(window, -1) <= 3))) {
        EnlargePane(window, pane, value);
        return;
    }
    for (int s : kRestoreOrder)
        if (CWindowEx* p = m_WindowRecord[static_cast<size_t>(window)].panes[static_cast<size_t>(s)];
            PaneHasZoomButton(window, p))
            SetZoomLook(p, false);
}

void CTessaviewView::TogglePane(int window, CWindowEx* pane, int value) {
    if (window == -1) window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || window < 0 || window > 3) return;
    if (tab->zoomedPane != -1) {
        RestorePane(window, nullptr);
        return;
    }
    if (value == -1) return;
    tab->zoomedPane = value;
    if (PaneHasZoomButton(window, pane)) SetZoomLook(pane, true);
    if (value == 0)
        for (int slot : {kx::kPaneSlotYt, kx::kPaneSlotXy, kx::kPaneSlotFft})
            SetZoomLook(m_WindowRecord[static_cast<size_t>(window)].panes[static_cast<size_t>(slot)], true);
    SetTimeDivMax(window);
    RequestWindowRedraw(1, window);
    m_redraws.Raise(2);
}

int CTessaviewView::SetChannelDisplay(int window, int type) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return 0;
    CWindowEx* list = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotChList];
    const int wide = GetTabWidePane(-1);
    if (type == 0) {
        if (wide == 2) {
            TogglePane(window, list, 2);
            return 0;
        }
        return wide;
    }
    if (wide != 2) TogglePane(window, list, 2);
    CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return 0;
    const int mode = tab->channelListState;
    const int wanted = type == 2 ? 1 : 0;
    if (mode != wanted) {
        tab->channelListState = wanted;
        if (m_listParts) m_listParts->List().SetWindowListValue(1, window, 1);
        return wanted;
    }
    return mode;
}

int CTessaviewView::IsTabValid(int window, int tab) const {
    if (window == -1) window = GetActiveWindowIndex();
    if (tab == -1) tab = GetSelectedTabIndex(window);
    return tab >= 0 && tab < GetTabCount(window) && GetTab(window, tab) != nullptr ? 1 : 0;
}

int CTessaviewView::GetTabCursorSync() const {
    const CTabEx* tab = GetTab(-1, -1);
    return tab ? tab->cursorLinkMode : 0;
}
