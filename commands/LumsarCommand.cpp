// Lumsar: the Ermak read without the clamp meter, and its trigger repeat is left as the logger has it.
#include "commands/SlaveCommandModels.h"

int CSlaveCommandLumsar::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllBortzLine(bar, paused, kx::BortzReadForm{true, false, true, true});
}

int CSlaveCommandLumsar::GetMemoryRoot() {
    return CSlaveCommand::GetMemoryRoot();
}
