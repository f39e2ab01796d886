// What the debug command dialog (`CDlgDebugCommand`) does with a typed line, without its window:
// the line goes to the bound logger as it was typed, inside a pause of the free run, as a query
// when it holds a "?" (its reply then shows in the lower box), else as a command.
#pragma once

#include <string>

class CDevIoEx;
class CSlaveCommand;

namespace kx {

// One line of the command language: no line break or NUL (which would make it several lines to the
// logger); ";" joins commands as the language itself does.
bool IsSendableDebugCommand(const std::wstring& text);

enum class DebugCommandOutcome { NoLink, Refused, Command, Query };

// The Send button. Without a link nothing happens (and the free run is not paused). A refused
// line is logged to the link's debug log and not sent. reply: the query's reply (unchanged for a
// command).
DebugCommandOutcome SendDebugCommand(const std::wstring& text, CDevIoEx* link, CSlaveCommand* command,
                                     std::wstring& reply);

}  // namespace kx
