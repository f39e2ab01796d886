#pragma once
// The calculated-channel definition of a tab channel, as the view opens and stores it around the
// calculated-channel dialog: what the dialog edits (a copy), and its OK written back into the
// logger's calculation list with the windows refreshed.
#include <optional>
#include <string>
#include <vector>

#include "auxdialogs/CalcChannelEdit.h"
#include "core/records/DeviceSetting.h"

class CSettingParam;
class CTabEx;
class CTessaviewView;

namespace kx {

struct CalcChannelEditPlan {
    int window = -1;
    int tab = -1;
    int channel = -1;          // the tab channel edited
    int slot = -1;             // the logger it shows
    bool isNew = true;         // a new definition (the channel shows no calculated channel yet)
    stCalcChannel definition;  // the copy the dialog edits
    std::vector<CalcTabChannel> tabChannels;
    const CSettingParam* settings = nullptr;
    std::wstring loggerName;
};

// The plan for a channel of the active window's selected tab (-1: its current channel); none
// without a tab, for a channel index of 1000 or more, or without the channel's logger settings.
std::optional<CalcChannelEditPlan> PrepareCalcChannelEdit(CTessaviewView& view, int channel);

// The dialog's OK: a new definition is appended to the logger's list (the channel takes its index),
// an existing one overwritten in place; the label and the windows are refreshed. False when the tab,
// the channel or the logger has gone meanwhile (nothing changed).
bool ApplyCalcChannelEdit(CTessaviewView& view, const CalcChannelEditPlan& plan, const stCalcChannel& edited);

// The enabled definitions of a logger's list as the channels of a new tab of their own (kind 7, a
// group tab with a slot it owns and a group member of the logger, so their values come from the
// logger's data) in the window of the logger's tab. `tab` lends each channel the display of the
// channel that shows its channel A (its current channel when it shows none); without one, the
// logger's tab does. 1 when the tab was made; 0 for slot -1, a logger without connection window or
// settings, no tab of the logger, an empty list or no enabled definition, the tab limit, or no free
// slot for the tab (no tab is left behind).
int ApplyCalcChannelsToWindow(CTessaviewView& view, CTabEx* tab, int slot);
// A logger's list replaced by copies of source; with a tab and a non-empty source, the channels are
// shown in their own tab (the result of ApplyCalcChannelsToWindow); else 1.
int AssignCalcChannelList(CTessaviewView& view, std::vector<stCalcChannel>& list,
                          const std::vector<stCalcChannel>& source, CTabEx* tab, int slot);

// The logger's saved entry (by its identity, else its slot) takes the logger's enabled definitions
// as they are now: a later connection by hand gets them back without a settings save between.
void StoreCalcChannelsInSavedEntry(CTessaviewView& view, int slot);

// The definition a calculation index names in a logger's list: the shared empty definition for
// index -1, a slot without a connection window or settings, or an index outside the list.
const stCalcChannel& GetCalcChannelForDevice(CTessaviewView& view, int index, int slot);
// 0 for index -1; 1 for slot -1; else the definition's enabled word.
int IsCalcChannelEnabled(CTessaviewView& view, int index, int slot);
// The label of a tab channel's definition built again (-1: the tab's current channel); empty for
// a channel without an enabled definition.
void RefreshCalcChannelLabel(CTessaviewView& view, CTabEx& tab, int channel);
// The label of a tab channel's definition (built first when it is empty).
std::wstring GetCalcChannelLabel(CTessaviewView& view, CTabEx& tab, int channel);

}  // namespace kx
