// The view's side of the calculated-channel dialog (its window is the program's: ProgramDialogs).
#include "app/view/ViewCalcChannel.h"

#include "app/view/TessaviewView.h"
#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/ChannelChoices.h"
#include "connections/SlaveTable.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "waveform/ScaleEx.h"

namespace kx {
namespace {

constexpr int kFirstNonChannel = 1000;

// The input type of an analog channel by its flat number (2: an input, not NC or OFF).
int AnalogInputType(const std::vector<AnalogChannelChoice>& analog, int flat) {
    for (const AnalogChannelChoice& c : analog)
        if (c.flat == flat) return c.inputType;
    return 2;
}

}  // namespace

std::optional<CalcChannelEditPlan> PrepareCalcChannelEdit(CTessaviewView& view, int channel) {
    CalcChannelEditPlan plan;
    plan.window = view.GetActiveWindowIndex();
    plan.tab = view.GetSelectedTabIndex(plan.window);
    CTabEx* tab = view.GetTab(plan.window, plan.tab);
    if (tab == nullptr) return std::nullopt;
    plan.channel = channel < 0 ? tab->GetCurrentChannel() : channel;
    if (plan.channel < 0 || plan.channel >= kFirstNonChannel) return std::nullopt;
    const CTabChannel* edited = tab->GetChannel(plan.channel);
    if (edited == nullptr) return std::nullopt;
    plan.slot = edited->deviceSlot;
    CSettingParam* settings = view.GetSettingParamOfSlot(plan.slot);
    if (settings == nullptr) return std::nullopt;
    plan.settings = settings;
    if (CSlaveTable* window = view.GetSlaveTable(plan.slot)) plan.loggerName = window->GetDisplayName();
    const std::vector<stCalcChannel>& list = settings->calcChannels;
    plan.isNew = edited->calcIndex < 0 || static_cast<size_t>(edited->calcIndex) >= list.size();
    if (!plan.isNew) plan.definition = GetCalcChannelAt(list, edited->calcIndex);
    const std::vector<AnalogChannelChoice> analog = ListAnalogChannels(*settings);
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const CTabChannel* c = tab->GetChannel(i);
        if (c == nullptr) continue;
        CalcTabChannel row;
        row.name = c->name;
        row.kind = c->dataOrderKind;
        row.number = c->channelNumber;
        row.inputType = c->dataOrderKind == 1 ? AnalogInputType(analog, c->channelNumber) : 2;
        row.color = c->channelColour;
        plan.tabChannels.push_back(row);
    }
    return plan;
}

bool ApplyCalcChannelEdit(CTessaviewView& view, const CalcChannelEditPlan& plan,
                          const stCalcChannel& edited) {
    CTabEx* tab = view.GetTab(plan.window, plan.tab);
    CTabChannel* channel = tab ? tab->GetChannel(plan.channel) : nullptr;
    CSettingParam* settings = view.GetSettingParamOfSlot(plan.slot);
    // The logger or the tab went while the dialog was open: nothing is written.
    if (channel == nullptr || settings == nullptr || settings != plan.settings ||
        channel->deviceSlot != plan.slot)
        return false;
    std::vector<stCalcChannel>& list = settings->calcChannels;
    if (plan.isNew) {
        channel->calcIndex = AppendCalcChannelLocked(list, edited);
    } else if (!StoreCalcChannelLocked(list, channel->calcIndex, edited)) {
        return false;
    }
    RefreshCalcChannelLabel(view, *tab, plan.channel);
    channel->recompute = 1;
    view.Parts().UpdateTabStatus(view, plan.window);
    if (view.m_pChList) view.m_pChList->SetWindowListValue(1, plan.window, edited.enabled == 1 ? 1 : 0);
    if (view.m_pScale) view.m_pScale->RequestRebuild(plan.window, 1);
    for (int screen = 0; screen < 4; ++screen) tab->SetScreenRedraw(1, screen);
    for (int screen : {0, 1, 3}) tab->SetScreenRequest(screen);
    view.RequestWindowRedraw(1, plan.window);
    return true;
}

const stCalcChannel& GetCalcChannelForDevice(CTessaviewView& view, int index, int slot) {
    if (index == -1 || view.GetSlaveTable(slot) == nullptr) return SharedEmptyCalcChannel();
    const CSettingParam* settings = view.GetSettingParamOfSlot(slot);
    if (settings == nullptr) return SharedEmptyCalcChannel();
    return GetCalcChannelAt(settings->calcChannels, index);
}

int IsCalcChannelEnabled(CTessaviewView& view, int index, int slot) {
    if (index == -1) return 0;
    if (slot == -1) return 1;
    return GetCalcChannelForDevice(view, index, slot).enabled;
}

void RefreshCalcChannelLabel(CTessaviewView& view, CTabEx& tab, int channel) {
    CTabChannel* c = tab.GetChannel(channel < 0 ? tab.GetCurrentChannel() : channel);
    if (c == nullptr) return;
    const CSettingParam* settings = view.GetSettingParamOfSlot(c->deviceSlot);
    const stCalcChannel& definition = settings != nullptr
                                          ? GetCalcChannelForDevice(view, c->calcIndex, c->deviceSlot)
                                          : SharedEmptyCalcChannel();
    c->texts[1] = settings != nullptr ? BuildCalcLabel(definition, *settings) : std::wstring();
}

std::wstring GetCalcChannelLabel(CTessaviewView& view, CTabEx& tab, int channel) {
    CTabChannel* c = tab.GetChannel(channel < 0 ? tab.GetCurrentChannel() : channel);
    if (c == nullptr) return L"";
    if (c->texts[1].empty()) RefreshCalcChannelLabel(view, tab, channel);
    return c->texts[1];
}

}  // namespace kx
