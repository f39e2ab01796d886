// The view's side of the X-Y vernier page (its window is the program's: ProgramDialogs).
#include "app/view/ViewXyVernier.h"

#include "app/view/TessaviewView.h"
#include "commands/SlaveCommand.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "waveform/XYWaveDrawEx2.h"

namespace kx {
namespace {

// Looks the record up afresh from the slot and position kept in the plan, so no settings pointer
// has to survive between PrepareVernier and ApplyVernier.
stChannelSetting* VernierChannel(CTessaviewView& view, int slot, const stChannelPos& position) {
    CSettingParam* settings = view.GetSettingParamOfSlot(slot);
    return settings ? XyChannelSetting(*settings, position) : nullptr;
}

}  // namespace

// The result points into the settings record itself, so a write through it changes the setting in
// place. A missing record or an out-of-range unit or channel gives null.
stChannelSetting* XyChannelSetting(CSettingParam& settings, const stChannelPos& position) {
    stDeviceSetting* record = settings.GetRecord();
    if (record == nullptr || position.unit < 0 || static_cast<size_t>(position.unit) >= record->units.size())
        return nullptr;
    stUnitSetting& unit = record->units[static_cast<size_t>(position.unit)];
    if (position.channel < 0 || static_cast<size_t>(position.channel) >= unit.channels.size()) return nullptr;
    return &unit.channels[static_cast<size_t>(position.channel)];
}

// All or nothing: the plan is returned only when both axes resolve to a channel with settings,
// otherwise the caller gets nullopt.
std::optional<VernierPlan> PrepareVernier(CTessaviewView& view) {
    VernierPlan plan;
    plan.window = view.GetActiveWindowIndex();
    CTabEx* tab = view.GetTab(plan.window, -1);
    if (tab == nullptr) return std::nullopt;
    const int current = tab->GetCurrentChannel();
    for (int a = 0; a < 2; ++a) {
        // The axes are two neighbouring tab channels: with current 2, axis 0 takes channel 2 and
        // axis 1 channel 3. Without the negative check, current -1 would make axis 1 read channel
        // 0.
        const CTabChannel* c = current < 0 ? nullptr : tab->GetChannel(current + a);
        CSettingParam* settings = c ? view.GetSettingParamOfSlot(c->deviceSlot) : nullptr;
        if (settings == nullptr) return std::nullopt;
        plan.slot[a] = c->deviceSlot;
        plan.position[a] = settings->ToUnitChannelByKind(c->dataOrderKind, c->channelNumber);
        const stChannelSetting* channel = XyChannelSetting(*settings, plan.position[a]);
        if (channel == nullptr) return std::nullopt;
        VernierAxis& axis = plan.axis[a];
        axis.vernier = static_cast<int32_t>(channel->vernier.Get());
        // A channel without a scale still gets a plan, with nominal 0.0.
        axis.nominal = channel->scale ? channel->scale->UnitValue() : 0.0;
        settings->GetChannelUnitText(plan.position[a], axis.unitText);
        // The scale text is optional: without a command object it is left unset and the plan still
        // succeeds.
        if (CSlaveCommand* command = view.GetSlaveCommandOfSlot(c->deviceSlot))
            command->FormatScaleValue(axis.scaleText, c->dataOrderKind, c->channelNumber);
    }
    return plan;
}

// Negative values are refused before the unsigned cast, which would turn -1 into 4294967295. True
// means Set returned 1; nothing is redrawn here, that is RefreshAfterVernier's part.
bool ApplyVernier(CTessaviewView& view, const VernierPlan& plan, int axis, int32_t vernier) {
    if (axis < 0 || axis > 1 || vernier < 0) return false;
    stChannelSetting* channel = VernierChannel(view, plan.slot[axis], plan.position[axis]);
    return channel != nullptr && channel->vernier.Set(static_cast<uint32_t>(vernier)) == 1;
}

void RefreshAfterVernier(CTessaviewView& view) {
    if (CTabWindowCtrlEx* windows = view.GetTabWindows())
        for (int w = 0; w < 4; ++w) {
            windows->RequestRedrawCurrentTab(w);
            windows->RequestRescaleCurrentTab(w);
        }
    // XyDrawer() doesn't create the drawers, so it is null before their first use and after
    // DestroyWindowDrawers.
    if (view.XyDrawer()) {
        for (int w = 0; w < 4; ++w) {
            view.XyDrawer()->StartCursorInfoTimer(w);
            view.XyDrawer()->SetCursorInfoVisible(1, w);
        }
        view.XyDrawer()->DrawScaleScreen(view.GetActiveWindowIndex(), 1);
    }
    view.RequestWindowRedraw(1, -1);
}

}  // namespace kx
