// The view's side of the calculated-channel dialog (its window is the program's: ProgramDialogs).
#include "app/view/ViewCalcChannel.h"

#include <algorithm>

#include "app/view/TessaviewView.h"
#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/ChannelChoices.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/records/DataColumn.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "waveform/ScaleEx.h"

namespace kx {
namespace {

// Upper bound for a channel index: PrepareCalcChannelEdit accepts 0 to 999 and refuses the rest
// before it asks the tab for the channel.
constexpr int kFirstNonChannel = 1000;

// The input type of an analog channel by its flat number (2: an input, not NC or OFF).
int AnalogInputType(const std::vector<AnalogChannelChoice>& analog, int flat) {
    // The first entry with the flat number decides; a number missing from the list falls through
    // to 2, so the caller always gets a usable type.
    for (const AnalogChannelChoice& c : analog)
        if (c.flat == flat) return c.inputType;
    return 2;
}

// Where a tab sits: (window, index), (-1, -1) when no window holds it.
std::pair<int, int> PlaceOfTab(CTessaviewView& view, const CTabEx* tab) {
    // Tabs are compared by pointer across the four windows; a null tab skips the search, so it
    // can't match an empty place.
    for (int w = 0; w < 4 && tab != nullptr; ++w)
        for (int t = 0; t < view.GetTabCount(w); ++t)
            if (view.GetTab(w, t) == tab) return {w, t};
    return {-1, -1};
}

// Red goes in the low byte, the order of a Win32 COLORREF: red 255, green 128, blue 0 give
// 0x0080FF.
uint32_t ChannelColourOf(const stRgb& c) {
    return static_cast<uint32_t>(c.red) | static_cast<uint32_t>(c.green) << 8 |
           static_cast<uint32_t>(c.blue) << 16;
}

}  // namespace

int ApplyCalcChannelsToWindow(CTessaviewView& view, CTabEx* tab, int slot) {
    CMasterTable* table = view.GetMasterTable();
    // Each lookup runs only when the one before it succeeded, so a non-null own also proves unit
    // and settings are there.
    CSlaveTable* unit = slot >= 0 ? view.GetSlaveTable(slot) : nullptr;
    CSettingParam* settings = unit ? view.GetSettingParamOfSlot(slot) : nullptr;
    CTabEx* own = settings ? view.FindTabOfSlot(slot) : nullptr;
    if (table == nullptr || own == nullptr) return 0;
    const std::vector<stCalcChannel>& list = settings->calcChannels;
    // Only the value 1 counts as enabled, the same test as in the loop below, so no tab is opened
    // for a list that would fill none of it.
    if (std::none_of(list.begin(), list.end(), [](const stCalcChannel& d) { return d.enabled == 1; }))
        return 0;
    // Two tabs play different parts: own fixes the window and the kind of slot, while source lends
    // the time divisions, the wave kind and the channels' display.
    CTabEx* source = tab != nullptr ? tab : own;
    const int window = PlaceOfTab(view, own).first;
    if (window < 0) return 0;
    const int index = view.AddTab(window, kTabTypeEmptyGroup, 0);
    CTabEx* made = view.GetTab(window, index);
    if (made == nullptr) return 0;
    // The tab owns a slot of the group kind of its logger's data (live or file); it closes with it.
    const int ownKind = own->GetTabType();
    // Kinds 0 to 3 count as live; any other value, negative ones included, takes a file group
    // slot.
    made->ownedSlot =
        table->OpenFileSlot(ownKind >= 0 && ownKind <= 3 ? kTabTypeLiveGroup : kTabTypeFileGroup);
    // The tab already exists here, so it has to be deleted again or an empty one would stay in the
    // window.
    if (made->ownedSlot < 0) {
        view.DelTab(window, index, 1);
        return 0;
    }
    // The logger's thread is paused only while the group member is added. A failed add is looked
    // at later, through member, so the restart below runs in either case.
    unit->FreerunThreadPause();
    const int member = table->AddGroupMember(
        slot, window, index, source->screen0TimeDiv, source->screen1TimeDiv, source->GetWaveKind());
    unit->FreerunThreadStart();
    // k is the position in the logger's list, not among the channels shown: with enabled words 0,
    // 1, 1 the two channels get calcIndex 1 and 2.
    for (size_t k = 0; k < list.size(); ++k) {
        const stCalcChannel& d = list[k];
        if (d.enabled != 1) continue;
        // shown is a channel index in source and added one in the new tab; the two must not be
        // mixed when the display record is copied.
        int shown = source->FindChannelByKind(kDataAnalog, d.operandA);
        if (shown < 0) shown = source->GetCurrentChannel();
        // A target position that yields kind 0 is treated as an analog channel.
        int kind = settings->GetChannelKindOfPos({d.targetUnit, d.targetChannel, 0});
        if (kind == 0) kind = kDataAnalog;
        const int added = made->AddUnitChannel(NextChannelAddId(), slot, kind, d.operandA, -1, -1, -1);
        // A channel A the logger no longer has shows nothing: it is left out.
        CTabChannel* channel = made->GetChannel(added);
        if (added < 0 || channel == nullptr) continue;
        const kx::stYtDisplayRecord* display = source->GetYtDisplayRecord(shown);
        if (kx::stYtDisplayRecord* target = made->GetYtDisplayRecord(added); target && display)
            *target = *display;
        // Set before the label is refreshed, because RefreshCalcChannelLabel finds the definition
        // through calcIndex.
        channel->calcIndex = static_cast<int32_t>(k);
        made->SetChannelColour(ChannelColourOf(d.color), added);
        if (member >= 0) channel->groupKey = member;
        RefreshCalcChannelLabel(view, *made, added);
    }
    // Reached when every enabled definition was left out in the loop.
    if (made->GetChannelCount() == 0) {
        view.DelTab(window, index, 1);
        return 0;
    }
    made->SetCurrentChannel(0, 1);
    made->SetWaveKind(source->GetWaveKind());
    made->SetScreenRedraw(1, -1);
    view.RequestWindowRedraw(1, window);
    view.RefreshInfoDisplay(index, window, 1);
    view.UpdateTabStatus(window);
    return 1;
}

int AssignCalcChannelList(CTessaviewView& view, std::vector<stCalcChannel>& list,
                          const std::vector<stCalcChannel>& source, CTabEx* tab, int slot) {
    // The two-argument overload does the copying; this function adds the saved entry and the tab
    // around it.
    kx::AssignCalcChannelList(list, source);
    // source may be the saved entry's own list: the entry is written after the copy.
    if (const CSettingParam* settings = slot >= 0 ? view.GetSettingParamOfSlot(slot) : nullptr;
        settings != nullptr && &settings->calcChannels == &list)
        StoreCalcChannelsInSavedEntry(view, slot);
    // An emptied list counts as success here, although ApplyCalcChannelsToWindow would return 0
    // for it.
    if (list.empty() || tab == nullptr) return 1;
    return ApplyCalcChannelsToWindow(view, tab, slot);
}

void StoreCalcChannelsInSavedEntry(CTessaviewView& view, int slot) {
    CMasterTable* table = view.GetMasterTable();
    CTabDeviceManager* manager = view.GetTabDeviceManager();
    const CSettingParam* settings = slot >= 0 ? view.GetSettingParamOfSlot(slot) : nullptr;
    if (table == nullptr || manager == nullptr || settings == nullptr) return;
    const std::wstring identity = table->SlotCopy(slot).identity;
    // An empty identity is never searched for. The slot is the fallback both then and when no
    // entry has the identity.
    int index = identity.empty() ? -1 : manager->FindDeviceByKey(identity);
    if (index < 0) index = manager->FindDevice(slot);
    if (stDeviceEntry* entry = index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr)
        StoreEnabledCalcChannels(*settings, *entry);
}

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
    // Kept so that ApplyCalcChannelEdit can tell by comparing pointers whether the slot still has
    // the same settings object.
    plan.settings = settings;
    if (CSlaveTable* window = view.GetSlaveTable(plan.slot)) plan.loggerName = window->GetDisplayName();
    const std::vector<stCalcChannel>& list = settings->calcChannels;
    // An index past the end also means new: calcIndex 3 in a list of 3 names nothing. The negative
    // test comes first, since the cast would turn -1 into a huge number.
    plan.isNew = edited->calcIndex < 0 || static_cast<size_t>(edited->calcIndex) >= list.size();
    if (!plan.isNew) plan.definition = GetCalcChannelAt(list, edited->calcIndex);
    const std::vector<AnalogChannelChoice> analog = ListAnalogChannels(*settings);
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        // Missing channels are skipped, so a row's position in tabChannels need not equal its
        // channel index in the tab.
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
    // The tab and channel are looked up again from the plan's indexes, as pointers from before the
    // dialog may no longer hold.
    CTabEx* tab = view.GetTab(plan.window, plan.tab);
    CTabChannel* channel = tab ? tab->GetChannel(plan.channel) : nullptr;
    CSettingParam* settings = view.GetSettingParamOfSlot(plan.slot);
    // The logger or the tab went while the dialog was open: nothing is written.
    if (channel == nullptr || settings == nullptr || settings != plan.settings ||
        channel->deviceSlot != plan.slot)
        return false;
    std::vector<stCalcChannel>& list = settings->calcChannels;
    if (plan.isNew) {
        // The channel takes the index of the appended definition; the label refresh below depends
        // on it.
        channel->calcIndex = AppendCalcChannelLocked(list, edited);
    } else if (!StoreCalcChannelLocked(list, channel->calcIndex, edited)) {
        return false;
    }
    // Must follow the write to the list, because the saved entry is filled from the list as it
    // stands now.
    StoreCalcChannelsInSavedEntry(view, plan.slot);
    RefreshCalcChannelLabel(view, *tab, plan.channel);
    channel->recompute = 1;
    view.UpdateTabStatus(plan.window);
    if (view.ChannelList())
        view.ChannelList()->SetWindowListValue(1, plan.window, edited.enabled == 1 ? 1 : 0);
    if (view.ScaleStrips()) view.ScaleStrips()->RequestRebuild(plan.window, 1);
    for (int screen = 0; screen < 4; ++screen) tab->SetScreenRedraw(1, screen);
    for (int screen : {0, 1, 3}) tab->SetScreenRequest(screen);
    view.RequestWindowRedraw(1, plan.window);
    return true;
}

// The result can refer to an element of the logger's list, so it holds only until that list grows
// or is replaced; copy it to keep it longer.
const stCalcChannel& GetCalcChannelForDevice(CTessaviewView& view, int index, int slot) {
    if (index == -1 || view.GetSlaveTable(slot) == nullptr) return SharedEmptyCalcChannel();
    const CSettingParam* settings = view.GetSettingParamOfSlot(slot);
    if (settings == nullptr) return SharedEmptyCalcChannel();
    return GetCalcChannelAt(settings->calcChannels, index);
}

int IsCalcChannelEnabled(CTessaviewView& view, int index, int slot) {
    // Tested before the slot, so index -1 with slot -1 gives 0.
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
    // Without settings the text is cleared, so no label of an earlier definition stays behind.
    c->texts[1] = settings != nullptr ? BuildCalcLabel(definition, *settings) : std::wstring();
}

std::wstring GetCalcChannelLabel(CTessaviewView& view, CTabEx& tab, int channel) {
    CTabChannel* c = tab.GetChannel(channel < 0 ? tab.GetCurrentChannel() : channel);
    if (c == nullptr) return L"";
    // Only an empty label is built here. Code that changes a definition has to call
    // RefreshCalcChannelLabel itself, as ApplyCalcChannelEdit does, or the old text is returned.
    if (c->texts[1].empty()) RefreshCalcChannelLabel(view, tab, channel);
    return c->texts[1];
}

}  // namespace kx
