// The FFT parts of the running view: the settings page of the selected FFT tab and its actions
// (WM_APP+0x37), the waveform windows' buttons by the tab's kind, the peak-filter pad of the FFT
// pop-up menu, and the X-Y range objects of the loggers an X-Y window draws.
#include "app/view/ViewFft.h"

#include <string>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewMenus.h"
#include "app/view/ViewSystem.h"
#include "auxdialogs/ChannelChoices.h"
#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "menus/ContextController.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/XyRange.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"

namespace kx {
namespace {

// The model PrepareFftPage assumes for a tab without settings; UpdateFftSettings also compares
// with it to decide on button 20 of a live Y-T tab.
constexpr int kFftModelKelmar = 4;

// Null for a null tab and for parts of another type, so callers can pass on whatever GetTab gave
// them and check once at the end.
CTabParts* PartsOf(CTabEx* tab) {
    return tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
}

CFftEx* EngineOf(CTabEx* tab) {
    CTabParts* parts = PartsOf(tab);
    return parts ? parts->GetFftEngine() : nullptr;
}

bool IsStoredDataTabType(int type) {
    return type >= 7 && type <= 10;
}

// The engine of the tab while that tab is still one of the view's (its address and id both match);
// the address is only compared, never followed.
CFftEx* LiveEngineOf(CTessaviewView& view, const CTabEx* tab, uint64_t id) {
    // The callbacks of an open page keep a raw tab pointer that may outlive its tab. Searching the
    // bars of all four windows also finds a tab that has moved to another window or index since.
    CTabWindowCtrlEx* bars = view.GetTabWindows();
    if (bars == nullptr) return nullptr;
    for (int w = 0; w < 4; ++w) {
        const CTabWindowEx* bar = bars->GetWindow(w);
        for (int t = 0; bar != nullptr && t < bar->GetTabCount(); ++t) {
            CTabEx* live = view.GetTab(w, t);
            // The address alone is not enough: a new tab may be allocated where a deleted one
            // stood, and the id tells them apart.
            if (live == tab && live->tabId == id) return EngineOf(live);
        }
    }
    return nullptr;
}

}  // namespace

// Turns the selector sent with action 3 into a page for OpenSettingMenu. Selectors 3 and 4 share
// page 3; selector 9 has no page and gives -1, the same as a code outside the table.
int SettingPageOfFftSelector(int code) {
    // clang-format off
    static constexpr int kPages[] = {1, 13, 2, 3, 3, 4, 6, 7, 8, -1, 5, 9, 10, 11};
    // clang-format on
    return code >= 0 && code < static_cast<int>(std::size(kPages)) ? kPages[code] : -1;
}

// Gathers what the FFT settings page needs: a working copy of the tab's settings, facts about its
// logger, and the callbacks by which the page acts on the view. The page edits the copy, and the
// tab's own record changes only when a callback applies it. Nothing is returned for a tab without
// an FFT engine or setting.
std::optional<FftPagePlan> PrepareFftPage(CTessaviewView& view, int window, int tabIndex) {
    // Resolved once, so the callbacks keep to this window even if another becomes active while the
    // page is open.
    if (window < 0) window = view.GetActiveWindowIndex();
    CTabEx* tab = view.GetTab(window, tabIndex);
    CFftEx* engine = EngineOf(tab);
    if (engine == nullptr || engine->GetSetting() == nullptr) return std::nullopt;
    FftPagePlan plan;
    FftPageContext& c = plan.context;
    const int slot = tab->GetChannelDevice(-1);
    // The plan and the callbacks share this copy. The context holds only a raw pointer to it,
    // which stays valid as long as one of them is alive.
    plan.record = std::make_shared<stFftSetting>(*engine->GetSetting());
    c.setting = plan.record.get();
    c.tabType = tab->GetTabType();
    c.slot = slot;
    CSettingParam* settings = slot >= 0 ? view.GetSettingParamOfSlot(slot) : nullptr;
    CSlaveTable* logger = slot >= 0 ? view.GetSlaveTable(slot) : nullptr;
    // Bound needs both a settings record and a command object; a slot with only one of them counts
    // as unbound.
    c.bound = settings != nullptr && settings->GetRecord() != nullptr &&
              view.GetSlaveCommandOfSlot(slot) != nullptr;
    // Commands without a logger take the model of the FFT window's own kind.
    c.modelId = settings ? settings->GetModelId() : kFftModelKelmar;
    if (logger) c.runMode = logger->GetSlaveRunMode();
    if (settings && settings->GetRecord()) {
        c.samplingCode = settings->GetRecord()->samplingIndex;
        c.channels = ListAnalogChannels(*settings);
    }
    plan.everyChannel = FftPageListsEveryChannel(c.modelId);

    // Captured as a plain pointer by the callbacks, so the view has to outlive the page that holds
    // them.
    CTessaviewView* v = &view;
    // The tab, its engine and the logger are looked up again at each call: any may have gone.
    auto apply = [v, tab, id = tab->tabId, record = plan.record] {
        CFftEx* live = LiveEngineOf(*v, tab, id);
        stFftSetting* target = live ? live->GetSetting() : nullptr;
        if (target == nullptr) return false;
        // The peak-filter pair is the pad's, not the page's.
        const int32_t peak[2] = {target->peakFilter[0], target->peakFilter[1]};
        *target = *record;
        target->peakFilter[0] = peak[0];
        target->peakFilter[1] = peak[1];
        return true;
    };
    plan.view.post = [v, apply](int w, int l) {
        // Only action 1 is dropped when the tab has gone. Actions 2 and 3 are posted all the same,
        // because OnUserFftMenuAction must still forget the ended page.
        if (!apply() && w == 1) return;  // nothing to restart
        v->System().PostToView(WM_APP_FFT_MENU_ACTION, static_cast<uintptr_t>(w), static_cast<intptr_t>(l));
    };
    plan.view.restart = [v, window, apply] {
        if (apply()) v->UpdateFftSettings(window, -1);
    };
    plan.view.store = [v, window, apply] {
        if (apply()) v->RequestWindowRedraw(1, window);
    };
    plan.view.frequencyOfPoint = [v, tab, id = tab->tabId](int item) {
        const CFftEx* live = LiveEngineOf(*v, tab, id);
        return live ? live->FrequencyOfPoint(-1.0, item) : 0.0;
    };
    plan.view.putSampling = [v, slot](int code) {
        CSlaveCommand* command = slot >= 0 ? v->GetSlaveCommandOfSlot(slot) : nullptr;
        return command ? command->PutSampling(code) : 0;
    };
    // A trace's channel changed: the tab takes the logger's channels for the traces again and keeps
    // its current channel.
    plan.view.channelChanged = [v, window, slot, tab, id = tab->tabId, apply] {
        // The lines below follow the raw tab pointer, which is allowed only after the tab has been
        // found among the view's tabs.
        if (!apply() || LiveEngineOf(*v, tab, id) == nullptr) return;
        // Taken before the channels are loaded again and set back last, after the marks of all
        // channels are cleared.
        const int current = tab->GetCurrentChannel();
        if (slot >= 0) tab->AddFftChannelsOfUnit(slot, 1);
        for (int i = 0; i < tab->GetChannelCount(); ++i)
            if (CTabChannel* c = tab->GetChannel(i)) c->marked = 0;
        tab->SetCurrentChannel(current, 1);
        v->RequestWindowRedraw(1, window);
    };
    // Stores the settings in the logger's device entry, apart from the tab's live record. Without
    // a slot or an entry nothing is stored.
    plan.view.saveToEntry = [v, slot](const stFftSetting& saved) {
        CTabDeviceManager* manager = v->GetTabDeviceManager();
        const int index = manager && slot >= 0 ? manager->FindDevice(slot) : -1;
        if (stDeviceEntry* entry = index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr)
            entry->View.Fft = saved;
    };
    return plan;
}

// ---------------------------------------------------------------- the drawers' FFT and X-Y shares

CFftPeakFilter* CViewDrawers::GetPeakFilter() {
    CContextController* controller = m_view.Menus().Controller();
    return controller ? controller->GetMadePeakFilter() : nullptr;
}

CFftPeakFilter* CViewDrawers::MakePeakFilter() {
    CContextController* controller = m_view.Menus().Controller();
    if (controller == nullptr || GetWindowTable() == nullptr) return nullptr;
    // The host is set before the pad is asked for, as the pad reads the drawers through it.
    controller->SetFftHost(this);
    return controller->GetPeakFilterWindow();
}

void CViewDrawers::ReleasePeakFilter() {
    if (CContextController* controller = m_view.Menus().Controller()) controller->ReleasePeakFilter();
}

void CViewDrawers::BindXyRanges(int window) {
    CTabEx* tab = TabOf(window);
    if (tab == nullptr) return;
    int last = -1;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        // Skips repeats only between neighbours: slots 2, 2, 5, 2 attach 2, 5 and 2 again, which
        // changes nothing for channels that already have a range. Leading channels with slot -1
        // are skipped as well, as the search starts from that value.
        if (c == nullptr || c->deviceSlot == last) continue;
        last = c->deviceSlot;
        if (CSettingParam* settings = m_view.GetSettingParamOfSlot(c->deviceSlot)) AttachXyRanges(*settings);
    }
}

}  // namespace kx

// ---------------------------------------------------------------- the view

int CTessaviewView::UpdateFftSettings(int window, int tab) {
    // Window -1 means all four. The |= runs the call for each window whatever the earlier ones
    // gave, and the result is 1 if at least one had a tab.
    if (window == -1) {
        int any = 0;
        for (int w = 0; w < 4; ++w) any |= UpdateFftSettings(w, tab);
        return any;
    }
    if (window < 0 || window > 3) return 0;
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    // Buttons 20 to 22 hidden, but 21 and 22 of the Y-T window; each change redraws its window.
    auto put = [](CButtonEx* set, CWindowEx* pane, int button, int state) {
        // A button already in the wanted state is left alone, so repeated calls do not cause
        // needless redraws.
        if (set == nullptr || set->GetButtonState(button) == state) return;
        if (set->SetButtonState(button, state) != 0 && pane != nullptr) pane->RaiseRedraw();
    };
    CWindowEx* xyPane = record.panes[kx::kPaneSlotXy];
    CWindowEx* fftPane = record.panes[kx::kPaneSlotFft];
    CWindowEx* ytPane = record.panes[kx::kPaneSlotYt];
    // First all three button sets go to a common base state; the switch below then adds only what
    // the tab's wave kind needs, so nothing stays behind from the kind shown before.
    for (int button = 20; button <= 22; ++button) {
        put(record.xyButtons, xyPane, button, kButtonHidden);
        put(record.fftProgressButtons, fftPane, button, kButtonHidden);
        put(record.waveButtons, ytPane, button, button == 20 ? kButtonHidden : kButtonNormal);
    }
    const int slot = t->GetChannelDevice(-1);
    CSettingParam* settings = slot >= 0 ? GetSettingParamOfSlot(slot) : nullptr;
    switch (t->GetWaveKind()) {
        case kx::kWaveYt: {
            const bool live = kx::IsLiveTabType(t->GetTabType());
            const bool kelmar = settings != nullptr && settings->GetModelId() == kx::kFftModelKelmar;
            // Button 20 appears for a tab that is not live, and for a live one only if its logger
            // has this model and the tab type lies outside 7 to 10.
            if (!live || (kelmar && !kx::IsStoredDataTabType(t->GetTabType())))
                put(record.waveButtons, ytPane, 20, kButtonNormal);
            break;
        }
        case kx::kWaveFft:
            put(record.fftProgressButtons, fftPane, 20, kButtonNormal);
            // The settings may be null here, when the tab has no logger slot.
            if (CFftEx* engine = kx::EngineOf(t)) engine->UpdateTraceKinds(settings);
            if (m_drawers) m_drawers->MarkFftWindowDirty(window);
            break;
        case kx::kWaveXy:
            if (m_drawers) m_drawers->BindXyRanges(window);
            break;
        default:
            break;
    }
    return 1;
}

// Keeps the open FFT page on the tab a window now shows. It returns 1 when the page was sent to
// that tab, and 0 when there was nothing to do or the page was closed.
int CTessaviewView::FollowFftPage(int window) {
    if (!m_fftPage->IsOpen() || m_bDestroying || window < 0 || window > 3) return 0;
    const int tab = GetSelectedTabIndex(window);
    CTabEx* shown = GetTab(window, tab);
    if (shown != nullptr && shown->GetWaveKind() == kx::kWaveFft && kx::EngineOf(shown) != nullptr) {
        m_fftPage->Send(kx::WM_APP_FFT_MENU_RETARGET, window, tab);
        return 1;
    }
    // The window shows no FFT now: the page goes.
    m_fftPage->Close();
    return 0;
}

// Receives what the page's post callback sends: action 1 acts on the engine of the active tab, 2
// and 3 end the page, and 3 also opens a settings page. The result is 1 for an action carried out
// and 0 otherwise.
intptr_t CTessaviewView::OnUserFftMenuAction(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int action = static_cast<int>(wParam);
    CTabEx* tab = GetTab(-1, -1);
    CTabParts* parts = kx::PartsOf(tab);
    CFftEx* engine = kx::EngineOf(tab);
    if (action == 1) {
        // A non-null engine also proves the parts non-null, since EngineOf reaches it through
        // them; the code below relies on this.
        if (engine == nullptr) return 0;
        if (lParam == 1) {
            engine->ResetPeakHold();
        } else {
            // The settings changed: the averaging starts again from an empty ring and spectra.
            engine->ResetAveraging();
            if (CFftCursorExCtrl* cursors = parts->GetFftCursors()) cursors->ResetCursorPositions();
        }
        parts->RequestScreensRedraw();
        if (m_drawers) m_drawers->MarkFftWindowDirty(GetActiveWindowIndex());
        RequestWindowRedraw(1, -1);
        PostRedraw();
        return 1;
    }
    if (action == 2 || action == 3) {
        m_fftPage->Forget();  // OK ended the page
        if (action == 3) {
            if (m_pDataEx)
                m_pDataEx->DebugLog(
                    1, L"----------------------------FFTMENUACTION_CLOSE-----------------------------");
            // Selector 1 opens page 13, for example, while selector 9 gives -1 and opens nothing;
            // the action still counts as handled.
            const int page = kx::SettingPageOfFftSelector(static_cast<int>(lParam));
            if (page >= 0) OpenSettingMenu(page);
        }
        return 1;
    }
    return 0;
}
