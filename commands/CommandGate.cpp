/*
 * Decides whether a logger's command may reach the dispatcher and what happens to the free run
 * meanwhile. Calls of the command layer enter at FromCommandLayer: with thread flag 0 they go on
 * to the window's FunctionCall, otherwise through Direct and Open to the dispatcher. AtWindow
 * makes its own checks and puts a pause and a restart of the free run around the dispatcher call.
 * FreeRunPauseScope instead holds one pause over several commands, through the command object it
 * is given.
 */
#include "commands/CommandGate.h"

#include "commands/SlaveCommand.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "vocabulary/CommandIds.h"

namespace kx {

CDeviceCommand* CommandGate::Open(ISlaveConnection& window, int id) {
    if (window.IsHighSpeedTransferRunning()) return nullptr;
    CDeviceCommand* dispatcher = window.Dispatcher();
    if (!dispatcher || !window.IsCommandSupported(id)) return nullptr;
    return dispatcher;
}

int CommandGate::Direct(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out) {
    CDeviceCommand* dispatcher = Open(window, id);
    return dispatcher ? dispatcher->FunctionCall(id, in, out) : 0;
}

int CommandGate::FromCommandLayer(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out,
                                  int threadFlag, int freeRunFlag) {
    if (window.IsHighSpeedTransferRunning()) {
        // Worker threads fail quietly; the user-interface side says why.
        if (threadFlag == 0)
            window.PutDevIoLog(L"Function Call is prohibited because high-speed file transfer is in progress",
                               1);
        return 0;
    }
    // The condition read tells when the lockout ends, and the cancel ends it.
    if (id != kCmdStatCond && id != kCmdStatRlockCan && window.IsRemoteLockout()) {
        window.PutDevIoLog(L"Operation is prohibited because RemoteLockout is in progress", 1);
        return 0;
    }
    if (threadFlag == 0) return window.FunctionCall(id, in, out, freeRunFlag);
    return Direct(window, id, in, out);
}

int CommandGate::AtWindow(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out,
                          int freeRunFlag) {
    CDeviceCommand* dispatcher = window.Dispatcher();
    if (window.IsHighSpeedTransferRunning() || !dispatcher) return 0;
    // Both requests are answered ahead of the support check, so they work on a model that doesn't
    // list them. With another flag they go on as ordinary commands.
    if (id == kCmdExFreerunPause && freeRunFlag == 1) return window.PauseFreeRunThread() ? 1 : 0;
    if (id == kCmdExFreerunRestart && freeRunFlag == 1) return window.RestartFreeRunThread() ? 1 : 0;
    if (!window.IsCommandSupported(id)) return 0;
    bool paused = false;
    if (!window.IsRemoteLockout() && window.FreeRunNeedsPause()) {
        if (!window.PauseFreeRunThread()) {
            // The thread still uses the link: the command now would mix its replies with the free
            // run's exchange. It fails instead.
            window.ReportPauseRefused(id);
            return 0;
        }
        paused = true;
    }
    const int result = dispatcher->FunctionCall(id, in, out);
    // The window is asked for its dispatcher again, because the one used above may be gone after
    // the call.
    if (!result && window.Dispatcher()) window.ReportCommandError(id, in, out);
    // Only a pause made in this call is undone; a free run that needed no pause is not started
    // here.
    if (paused) window.RestartFreeRunThread();
    return result;
}

// A null command makes the scope do nothing. Otherwise the command must outlive the scope, because
// the destructor calls it again.
FreeRunPauseScope::FreeRunPauseScope(CSlaveCommand* command) : m_command(command) {
    if (m_command) m_command->PauseFreeRun();
}

FreeRunPauseScope::~FreeRunPauseScope() {
    if (m_command) m_command->RestartFreeRun();
}

}  // namespace kx
