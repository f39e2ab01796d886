#pragma once
// What the layers below ask of the view's connection screen, its tabs and its connected loggers
// beyond the view's own operations: the places of the connection screen's buttons that the settings
// keep (the PC and trash icons, each logger's button), the icons' layout window, what a saved entry
// takes from its connected logger, the tabs of a slot, and the active tab as the toolkit's help
// texts read it. Free functions over the view's public parts; UI thread unless a line says not.
#include <string>

#include "core/hub/HubInterfaces.h"
#include "core/hub/ViewStateHost.h"

class CTessaviewView;

namespace kx::view {

// A button of the connection screen's set (the loggers 0 to 49, the PC icon 179, the trash 180):
// its position; false when the set has no such button.
bool ConnectButtonPos(const CTessaviewView& view, int button, kx::stIntPoint& pos);
void PlaceConnectButton(CTessaviewView& view, int button, const kx::stIntPoint& pos);
// The trash button's stored value back to 0 and its record marked for drawing, before it is placed.
void ResetTrashButton(CTessaviewView& view);
// The connection screen's window (the icons' layout): size and margins; a button's extent.
bool ConnectLayoutMetrics(const CTessaviewView& view, kx::stLayoutMetrics& metrics);
bool ConnectButtonExtent(const CTessaviewView& view, int button, int& width, int& height);

// What a saved entry takes from its connected logger; false while the slot has no connection
// window (and, for the recording state, no settings).
bool SlotEntryState(const CTessaviewView& view, int slot, kx::stSlotEntryState& state);
bool SlotRecordingState(const CTessaviewView& view, int slot, kx::stSlotRecordingState& state);

// The tabs of the four windows that show a channel of the slot; any thread (under the bars' lock).
int CountTabsOfSlot(const CTessaviewView& view, int slot);
// Deletes every tab of the slot's logger; the logger stays connected.
void DeleteTabsOfSlot(CTessaviewView& view, int slot);
// The logger's tab sorts its waves again and its window is drawn again.
void RefreshSlotTab(CTessaviewView& view, int slot);

// The active window's selected tab as the help texts read it.
int ActiveTabType(const CTessaviewView& view);
// The list kind of the active window's channel list (1 compact, 2 table, 3 grid; 0 no tab).
int ActiveTabListKind(const CTessaviewView& view);
// 2 while the high-speed transfer of the active tab's logger runs.
int ActiveTabFastTransState(const CTessaviewView& view);
// The channel information of the active tab: the channel line under the pointer (pointed) or
// the current channel; empty without a tab or channel list.
std::wstring ActiveTabChannelInfo(const CTessaviewView& view, bool pointed);
// A scroll bar's knob came back to the track's start: a record-limited logger's live tab goes back
// to the start of its data on that screen.
void ResetLimitedScreen(CTessaviewView& view, int screen);

}  // namespace kx::view
