#pragma once
// What the hub's settings load and save need of the main view, its layout, tab windows and the
// table of connected loggers, which are later layers: the view implements it and installs it with
// CDataEx::SetViewStateHost. Without one the settings files are read and written as they stand.
#include <array>
#include <cstdint>
#include <string>

#include "core/hub/AppSettings.h"

namespace kx {

// Slots of the table of connected loggers.
constexpr int kMasterSlotCount = 50;

// Layout buttons of the PC and trash icons.
constexpr int kPcIconButton = 179;
constexpr int kTrashIconButton = 180;

// What a saved entry takes from its connected logger when the view state is collected.
struct stSlotEntryState {
    int32_t mailEnable = 0;
    int32_t timeDiv = 0;
    int32_t timeDivLine = 0;
    int32_t usbId = 0;
    int32_t interfaceKind = -1;  // the connection window's
};

// What a saved entry takes from its connected logger's settings and tab.
struct stSlotRecordingState {
    int32_t multiWindow = 0;  // of the logger's tab in its tab window (else the active window)
    int32_t pcCaptEnable = 0;
    int32_t pcTransAfterRec = 0;
    int32_t deviceCaptEnable = 0;
    int32_t fileFormat = 0;
    int32_t nameType = 0;
    std::wstring filePath;
    int32_t mailEnable = 0;
    stExcelSetting excel;
    bool hasTab = false;
    std::array<int32_t, 7> displayInts{};  // the tab's display record, when hasTab
};

class IViewStateHost {
public:
    virtual ~IViewStateHost() = default;

    // ---- the current layout: false when it has no such button
    virtual bool GetLayoutButtonPos(int buttonId, stIntPoint& pos) const = 0;
    virtual void SetLayoutButtonPos(int buttonId, const stIntPoint& pos) = 0;
    // The trash button's stored value back to 0 and its placed flag raised, before it is placed.
    virtual void ResetTrashButton() = 0;
    // The position of a logger's button (by slot); false outside the layout's buttons.
    virtual bool GetDeviceButtonPos(int slot, stIntPoint& pos) const = 0;

    // ---- the main window
    virtual void SaveWindowRect() = 0;
    virtual void RestoreWindowRect(const stIntRect& rect) = 0;
    virtual bool GetMainWindowRect(stIntRect& rect) const = 0;
    virtual int GetAutoConnectFlag() const = 0;
    virtual int GetWindowLayoutKind() const = 0;
    // The view is changing the reviewed file.
    virtual bool IsReviewFileChanging() const = 0;

    // ---- tab windows
    // Some tab window or tab shows the logger of the slot.
    virtual bool HasWindowOrTab(int slot) const = 0;
    // A tab shows the logger of the slot.
    virtual bool IsDeviceShownInTab(int slot) const = 0;

    // ---- the table of connected loggers
    // False when the slot's logger is not connected.
    virtual bool GetSlotEntryState(int slot, stSlotEntryState& state) const = 0;
    // False when the slot's logger is not connected or has no settings object.
    virtual bool GetSlotRecordingState(int slot, stSlotRecordingState& state) const = 0;
    // Closes a slot that shows a saved logger twice (the table's close message and status 0).
    virtual void CloseDuplicateSlot(int slot) = 0;
};

}  // namespace kx
