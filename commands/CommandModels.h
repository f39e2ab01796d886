#pragma once
// What the command layer of each model does differently. Every model-dependent step of the base reads
// its model's row here instead of testing the model or having a class override the step; the classes
// of SlaveCommandModels.h stay only where a family's protocol really differs.
#include <cstdint>

class CSlaveCommand;
class ISlaveConnection;

namespace kx {

// An inclusive range of sampling indexes (DataSamplingTable codes).
struct IndexRange {
    int low;
    int high;
};

// The trigger-repeat time from which a model whose row resets long times sends none instead.
inline constexpr int64_t kLongRepeatTime = 36000000;

struct CommandModelRow {
    int32_t model;
    // Remote lockout and remote start go to the logger; without, those operations answer success (a
    // state read: on, the status condition 0) and send nothing.
    bool remoteGroup;
    // The logger announces settings reads and takes remote lockout (IsRemoteControlSupported).
    bool remoteControl;
    // The trigger repeat, when on, is sent again once remote lockout has started.
    bool resendsTrigRepeat;
    // The logger numbers its drives from this code on (ToDriveNumber).
    int8_t firstDriveCode;
    // Module settings of the Bortz line through their own commands (not the JSON loggers).
    bool moduleCommands;
    // A date trigger under trigger repeat goes out as its next occurrence (not the JSON loggers).
    bool nextDateOccurrence;
    // The sampling indexes the logger takes.
    const IndexRange* samplings;
    int samplingCount;
    // The data-pulse codes the logger takes (DATA_PULSES); none: the put is refused.
    const IndexRange* dataPulses;
    int dataPulseCount;
    // The data points read back are held to these bounds; {0, 0}: as the logger says.
    IndexRange dataPoints;
    // The logger's internal memories (the memory list and its partitions).
    int8_t memories;
    // From this main version (x100) the ring count goes through the ring/relay command, which the
    // base class sends to no earlier firmware; 0: no such step.
    int16_t ringRelaySince;
    // A bulk read leaves the logger's trigger repeat off.
    bool repeatOffAfterRead;
    // A trigger-repeat time of kLongRepeatTime or more is sent again as none.
    bool resetsLongRepeatTime;
    // The interface group is read whole in a bulk read (else only the USB id).
    bool readsInterfaceGroup;
    // The command layer of the model (the version picks the class where a model has two).
    CSlaveCommand* (*make)(int version, int unitNo, ISlaveConnection* owner);
};

// Whether one of the ranges holds value.
bool InRanges(const IndexRange* ranges, int count, int value);

// The row of a model id; an id without a row of its own gets the row of kModelNop (the base layer).
const CommandModelRow& CommandModelRowOf(int model);

}  // namespace kx
