#pragma once
// Operations that several model families have in the same form although they are not in one line of
// classes (the Hovra line takes habits of the Arvex and of the Cimra): one routine each, on the
// command object, so the families cannot drift apart.
#include <cstdint>
#include <string>

#include "commands/SlaveCommand.h"

namespace kx {

// Which inputs keep their span in the temperature span pair.
enum class TempSpanRule {
    TempDewAtemp,  // TEMP, DEW and ATEMP (Arvex, Istel)
    TempDew,       // TEMP and DEW only (Hovra)
};

struct ModelHabits {
    // ---- the Arvex habits: the span only through its setting command, one logic/pulse mode for
    // the whole logger, pulse scaling apart from its function, a bare recording switch, the alarm
    // combination as the logger says it, and a group start with plain measurement commands.
    static int GetSpan(CSlaveCommand& c, int ch, LimitPair& pair, int read, TempSpanRule rule);
    static int PutSpan(CSlaveCommand& c, int ch, int32_t upper, int32_t lower, int queued, TempSpanRule rule);
    static int PutSpanValue(CSlaveCommand& c, int ch, const std::wstring& upper, const std::wstring& lower,
                            TempSpanRule rule);
    static int GetLogicPulseFunction(CSlaveCommand& c, int unit, int& out, int read);
    static int PutLogicPulseFunction(CSlaveCommand& c, int unit, int value);
    static int PutPulseScalingFunction(CSlaveCommand& c, int ch, int value);
    static int PutPulseScaling(CSlaveCommand& c, int ch, const stScaleSpan& record);
    static int PutDataRec(CSlaveCommand& c, int value);
    static int GetAlarmCombination(CSlaveCommand& c, int& out, int read);
    static int SyncStartPlain(CSlaveCommand& c, int& failed);

    // ---- the Cimra habits: the trigger-repeat test of a stop, the measurement wait and the ready
    // step of a synchronised start.
    // 1 when a stop leaves the logger running on: a context, no remote stop on the way, repeat on.
    static int IsTrigRepeatActive(CSlaveCommand& c, int context);
    // Cleared when cc is not 1 and a is 1, else set (1 without, 2 with trigger repeat).
    static int PutMeasWait(CSlaveCommand& c, int a, int context, int cc);
    static int SetMeasWait(CSlaveCommand& c, int code, int context);
    static int ClearMeasWait(CSlaveCommand& c, int context);
    // Status events, output clear, measurement wait, then ":MEAS:START"; failed 1 when it failed.
    static int SyncReady(CSlaveCommand& c, int& failed, int a, int b);
};

}  // namespace kx
