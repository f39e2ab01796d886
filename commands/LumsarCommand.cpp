// Lumsar: the Ermak read without the clamp meter, and its trigger repeat is left as the logger has it.
#include "commands/SlaveCommandModels.h"

int CSlaveCommandLumsar::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllBortzLine(bar, paused, kx::BortzReadForm{true, false, true, true});
}

int CSlaveCommandLumsar::GetMemoryRoot() {
    return CSlaveCommand::GetMemoryRoot();
}

int CSlaveCommandLumsar::ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) {
    stDeviceSetting* r = Record();
    const int repeat = RepeatSwitch();
    GetTrigSource(index, record, 1);
    const int result = GetTrigCombination(index, rule);
    // No repeat OFF goes to this logger; the cache keeps the repeat the user set.
    if (r) r->trigRepeat = repeat;
    return result;
}
