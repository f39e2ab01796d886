// Istel and Jorvan: the Hovra read with the replay stopped first and the memory, pre-trigger and
// annotation settings of these loggers.
#include "commands/SlaveCommandModels.h"

int CSlaveCommandIstel::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllHovraLine(bar, paused, true);
}
