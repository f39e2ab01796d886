// The settings of a logger read again after a page changed them (WM_APP+0x2F) and the lockout's
// end on a logger's window (WM_APP+0x48): the tab rebuilds its channels from what the logger
// holds now, and its scales follow.
#include <memory>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewLoggerRules.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "waveform/ScaleEx.h"

namespace {

// Tabs of files, groups and calculations: nothing to ask a logger for.
bool IsTabWithoutLogger(int type) {
    return type == 4 || type == 5 || type == 6 || type == 9 || type == 10;
}

}  // namespace

int CTessaviewView::RereadTabSettings(int window, int tab, int mode, IProgressBar* bar) {
    CTabEx* t = GetTab(window, tab);
    if (t == nullptr) return 0;
    const int kind = t->GetWaveKind();
    const int slot = t->GetChannelDevice(-1);
    if (IsTabWithoutLogger(t->GetTabType())) {
        if (kind == kx::kWaveXy && kx::view::IsLoggerSlot(slot)) {
            PauseWaveDrawThread();
            t->AddXyChannelsOfUnit(slot, 1);
            ResumeWaveDrawThread();
        }
    } else {
        CSlaveCommand* command = kx::view::IsLoggerSlot(slot) ? GetSlaveCommandOfSlot(slot) : nullptr;
        if (command == nullptr) return 1;
        PauseWaveDrawThread();
        if (command->RereadSettings(mode, bar) == 1) {
            // The free run stands while the columns of its records and the tab's channels follow
            // the settings read now.
            CSlaveTable* table = GetSlaveTable(slot);
            const bool paused = table != nullptr && table->FreerunThreadPause();
            if (CSettingParam* settings = GetSettingParamOfSlot(slot)) settings->BuildDataOrder(nullptr);
            if (kind == kx::kWaveXy)
                t->AddXyChannelsOfUnit(slot, 1);
            else if (kind == kx::kWaveFft)
                t->AddFftChannelsOfUnit(slot, 1);
            else
                t->RebuildChannels(slot, 1);
            t->SetCurrentChannel(0, 0);
            SetWaveSort(3, window, tab);
            if (paused) table->FreerunThreadStart();
        }
        ResumeWaveDrawThread();
    }
    // The channels' labels and spans are drawn from the settings read now.
    if (HasDrawers())
        for (int w = 0; w < 4; ++w) Drawers().Scale().RequestRebuild(w, 1);
    t->SetScreenRequest(-1);
    t->SetScreenRedraw(1, -1);
    RequestWindowRedraw(1, -1);
    return 1;
}

int CTessaviewView::RereadSettingsOfSlot(int slot, int mode, IProgressBar* bar) {
    if (!GetTabWindows()) return 0;
    if (slot == -1) {
        const CTabEx* active = GetTab(-1, -1);
        slot = active ? active->GetChannelDevice(-1) : -1;
    }
    if (!kx::view::IsLoggerSlot(slot)) return 0;
    const int window = GetTabWindows()->FindWindowOfDevice(slot);
    const int tab = window >= 0 ? GetTabWindows()->FindTabOfDevice(slot, window) : -1;
    if (window < 0 || tab < 0) return 0;
    return RereadTabSettings(window, tab, mode, bar);
}

intptr_t CTessaviewView::OnUserRereadSettings(uint32_t, uintptr_t wParam, intptr_t) {
    if (m_bDestroying) return 0;
    return RereadSettingsOfSlot(-1, static_cast<int>(wParam), nullptr);
}
