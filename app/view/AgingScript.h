#pragma once
// The aging script as one object the view owns: an endurance test that repeats a fixed list of
// screen operations, one every third tick of timer 0 (100 ms), started by shortcut action 54 or, in
// aging mode, by a connection pass that ends well. With RebootFlag on, every cycle ends with a
// restart "/reaging". Its steps call the view's tab, zoom and panel operations.
#include <array>
#include <vector>

#include "app/view/ViewRecords.h"

class CTessaviewView;

namespace kx {

class CViewAgingScript {
public:
    explicit CViewAgingScript(CTessaviewView& view);

    static const std::array<AgingScriptStep, kAgingStepCount>& Script();
    // The script from its first step, cycle 1; its timer started.
    void Start();
    // The timer killed, the script ended.
    void Stop();
    bool IsRunning() const { return m_position >= 0; }
    // Whether a step is under way (the timer posts no new step meanwhile).
    bool IsBusy() const { return m_busy != 0; }
    // One tick (WM_APP+0x47): every third runs the next step.
    void Step();
    // The step the next one runs (-1: not running), the cycle, a step of this run's script.
    int Position() const { return m_position; }
    int Cycle() const { return m_cycle; }
    const AgingScriptStep& StepAt(int index) const { return m_steps.at(static_cast<size_t>(index)); }

private:
    CTessaviewView& m_view;
    int m_position = -1;
    int m_cycle = 0;
    int m_ticks = 0;
    int m_busy = 0;
    std::vector<AgingScriptStep> m_steps;  // the script, changed in place by a RebootFlag run
};

}  // namespace kx
