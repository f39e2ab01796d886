#include "auxdialogs/DebugCommand.h"

#include "commands/SlaveCommand.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/ReplyText.h"

namespace kx {

bool IsSendableDebugCommand(const std::wstring& text) {
    if (text.empty()) return false;
    // The dispatcher's check on each command of the line (it refuses ";" within one).
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L';', start);
        if (!IsSafeCommandText(std::wstring_view(text).substr(start, end - start), false)) return false;
        if (end == std::wstring::npos) return true;
        start = end + 1;
    }
}

DebugCommandOutcome SendDebugCommand(const std::wstring& text, CDevIoEx* link, CSlaveCommand* command,
                                     std::wstring& reply) {
    if (!link) return DebugCommandOutcome::NoLink;
    if (!IsSendableDebugCommand(text)) {
        link->WriteLog(L"Debug command refused: a line break or NUL in the text");
        return DebugCommandOutcome::Refused;
    }
    if (command) command->PauseFreeRun();
    DebugCommandOutcome outcome;
    if (text.find(L'?') != std::wstring::npos) {
        link->SendQueryRecover(text, reply, 1);
        outcome = DebugCommandOutcome::Query;
    } else {
        link->SendCommandRecover(text, 1);
        outcome = DebugCommandOutcome::Command;
    }
    if (command) command->RestartFreeRun();
    return outcome;
}

}  // namespace kx
