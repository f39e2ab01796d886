// The command layers by model id: the one place that names every model class.
#include <new>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "vocabulary/Codes.h"

CSlaveCommand* CreateSlaveCommand(int modelId, int version, int unitNo, ISlaveConnection* owner) {
    try {
        switch (modelId) {
            case kx::kModelArvex:
            case kx::kModelDulvo:
                return new CSlaveCommandArvex(unitNo, owner);
            case kx::kModelHovra:
                return new CSlaveCommandHovra(unitNo, owner);
            case kx::kModelKelmar:
                if (version >= 170) return new CSlaveCommandKelmarPlus(unitNo, owner);
                return new CSlaveCommand(unitNo, owner);
            case kx::kModelBortz:
                return new CSlaveCommandBortz(unitNo, owner);
            case kx::kModelErmak:
                return new CSlaveCommandErmak(unitNo, owner);
            case kx::kModelIstel:
            case kx::kModelJorvan:
                return new CSlaveCommandIstel(unitNo, owner);
            case kx::kModelLumsar:
                return new CSlaveCommandLumsar(unitNo, owner);
            case kx::kModelCimra:
                return new CSlaveCommandCimra(unitNo, owner);
            case kx::kModelFenzu:
                return new CSlaveCommandFenzu(unitNo, owner);
            default:
                return new CSlaveCommand(unitNo, owner);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
