#include "commands/SlaveCommandModels.h"

// Whatever the row says, an Arvex-line object going away puts a trigger repeat that is on back to
// the logger (the JSON loggers too).
CSlaveCommandArvex::~CSlaveCommandArvex() {
    if (RepeatSwitch() == 2) PutTrigRepeat(2);
}
