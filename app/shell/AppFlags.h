#pragma once
// The two program-wide flags of Tessaview: set by the application object (and the view's initial
// update), read by the view's threads and the connection code; never cleared while it runs.
namespace kx {

// "/reaging": a connection pass that ends well starts the aging script instead of its message.
void SetAgingMode(bool on);
bool IsAgingMode();
// "/restart" or DebugParam "WR": each newly opened logger gets its saved settings written back.
void SetRestartFlag(bool on);
bool IsRestartFlag();

}  // namespace kx
