#pragma once
// What the data hub needs of the subsystems built on top of it. The main view,
// tab manager, balloon help, window control, debug monitor and shortcut table
// implement these; tests use fakes.
#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"
#include "platform/AppMessages.h"

struct stDeviceEntry;

namespace kx {

// Private window messages the hub sends or posts (WM_APP + n).
constexpr uint32_t kHubWmApp = 0x8000;
constexpr uint32_t kMsgPointerEvent = kHubWmApp + 0x01;      // mouse handlers
constexpr uint32_t kMsgScaleAction = kHubWmApp + 0x1C;       // pending scale-strip code
constexpr uint32_t kMsgModalState = kx::WM_APP_MODAL_STATE;  // 1 before, 0 after a modal box

struct stLayoutMetrics {
    int32_t width = 0, height = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The main view as the hub sees it.
class IHubView {
public:
    virtual ~IHubView() = default;
    // Synchronous (SendMessage) and queued (PostMessage) private messages to the view window.
    virtual intptr_t SendViewMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
    virtual bool PostViewMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
    virtual void RequestWindowRedraw(int kind, int window) = 0;
    virtual void SetRedrawFlag() = 0;
    virtual int GetPrintColorFlag() const = 0;
    virtual int GetDisplayMode() const = 0;  // 2 = connect-window mode
    // Tab manager; -1 when the view has none.
    virtual bool HasTabManager() const = 0;
    virtual int GetActiveTabWindow() const = 0;
    virtual int FindTabDevice(int key) const = 0;  // index 0..99, -1 when none
    // The tab manager's entry at an index when in use, else nullptr.
    virtual stDeviceEntry* GetTabDeviceEntry(int index) = 0;
    // Window control: the current layout window becomes the remembered one.
    virtual void RememberCurrentLayoutWindow() = 0;
    // Balloon help for an item kind at a point (does nothing when there is none).
    virtual void ShowBalloonHelp(int kind, int x, int y) = 0;
    // Current layout window: size and margins; a button's extent. False when unknown.
    virtual bool GetLayoutMetrics(stLayoutMetrics& metrics) const = 0;
    virtual bool GetButtonExtent(int buttonId, int& width, int& height) const = 0;
    // Runs the debug command page modally.
    virtual void RunDebugCommandDialog() = 0;
    // The view's window (HWND) as owner of modal boxes; nullptr when there is none.
    virtual void* GetWindowHandle() const = 0;
};

// Developer debug monitor window.
class IDebugMonitor {
public:
    virtual ~IDebugMonitor() = default;
    // Adds a row when level >= its own level and its logging box is ticked; returns 1.
    virtual int SetRowValue(int level, const std::wstring& text) = 0;
    virtual int GetLevel() const = 0;
};

// Keyboard shortcut table: table 0 connect window, table 1 multi-window.
class IShortcutKeyTable {
public:
    virtual ~IShortcutKeyTable() = default;
    virtual int GetCount(int table) const = 0;
    virtual bool GetEntry(int table, int index, int& ctrl, int& shift, int& key) const = 0;
    virtual void Execute(int table, int index) = 0;
};

// Operating-system services of the hub. The Windows library supplies the real
// one; the portable default has no message boxes and no keyboard.
class IHubPlatform {
public:
    virtual ~IHubPlatform() = default;
    virtual uint32_t GetTickCount() = 0;
    virtual stSystemTime GetLocalTime() = 0;
    virtual bool IsKeyDown(int virtualKey) = 0;
    // Modal message box (already bracketed by the modal-state message); returns its result.
    // owner: the main view's window or nullptr.
    virtual int ShowMessage(void* owner, const std::wstring& text, uint32_t type) = 0;
    // kind 0: system arrow, 1: system wait, 2: program cursor resource. nullptr when none.
    virtual void* LoadCursorHandle(int kind, int resourceId) = 0;
};

// Virtual-key codes the hub tests.
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkF1 = 0x70;
constexpr int kVkF2 = 0x71;
constexpr int kVkF3 = 0x72;
constexpr int kVkF4 = 0x73;

}  // namespace kx
