// Ermak: the Bortz read with the amplifier units read in blocks first and the file name after the
// data format.
#include "commands/SlaveCommandModels.h"

int CSlaveCommandErmak::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllBortzLine(bar, paused, kx::BortzReadForm{true, true, true, false});
}

int CSlaveCommandErmak::GetAmpUnitBlocks() {
    // Units of the logger's own family in blocks of 20 channels.
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    int result = 1;
    for (int u = 0; u < r->unitCount; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        if (unit && unit->family == 0 && unit->type != kx::kUnitNc && unit->type != kx::kUnitLp)
            result &= ReadAmpUnit(u) != 0 ? 1 : 0;
    }
    return result;
}
