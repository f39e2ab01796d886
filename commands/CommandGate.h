#pragma once
// The gate every command of a logger passes on its way to the dispatcher: all its checks in one
// object, in the order they are made, and the one free-run pause the connection window offers.
#include "commands/SlaveServices.h"

class CDeviceCommand;
class CSlaveCommand;
struct stFunctionParam;

namespace kx {

class CommandGate {
public:
    // The dispatcher a command may go to now: none while a high-speed transfer runs, without a
    // dispatcher, or when the model lacks the command.
    static CDeviceCommand* Open(ISlaveConnection& window, int id);
    // A command straight to the dispatcher after those checks, the free run left as it is (the free
    // run's own exchange, the command queue, a worker's call).
    static int Direct(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out);
    // A command of the command layer (CSlaveCommand::FunctionCall). A high-speed transfer refuses
    // every call (only a user-interface call, thread flag 0, says why); remote lockout refuses all but
    // the status condition read and the lockout cancel. A user-interface call then passes the
    // window's entry with the layer's free-run flag; a worker's call goes Direct, the free run left
    // running.
    static int FromCommandLayer(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out,
                                int threadFlag, int freeRunFlag);
    // The window's entry (its FunctionCall, which other parts of the program call too). Refused
    // during a high-speed transfer or without a dispatcher; with the free-run flag 1 the pause and
    // restart requests (EX_FREERUN_PAUSE, EX_FREERUN_RESTART) are the free run's own; a command the
    // model lacks is refused; outside remote lockout a running free run is paused around the call
    // (the call is refused when it does not pause), and a failed call is reported.
    static int AtWindow(ISlaveConnection& window, int id, stFunctionParam* in, stFunctionParam* out,
                        int freeRunFlag);
};

// One pause of a logger's free run for a scope (the settings pages' writes): the command layer's
// pause nesting, which sends the pause request through the gate and the restart at the end.
class FreeRunPauseScope {
public:
    explicit FreeRunPauseScope(CSlaveCommand* command);
    ~FreeRunPauseScope();
    FreeRunPauseScope(const FreeRunPauseScope&) = delete;
    FreeRunPauseScope& operator=(const FreeRunPauseScope&) = delete;

private:
    CSlaveCommand* m_command;
};

}  // namespace kx
