// The statistics' evaluation of calculated channels (`kx::ICalcChannelEvaluator`), installed by the
// program at start-up. It keeps one prepared plan per definition of the lists used last, so a row
// costs the arithmetic of the formula and little more.
#pragma once

#include <chrono>
#include <memory>

#include "auxdialogs/CalculationEx.h"

namespace kx {

// settingsCheck: how long the statistics pass may go on with the channel words it last tested (a
// change of the definitions or of the data order's size is seen at the next row).
std::unique_ptr<ICalcChannelEvaluator> CreateCalcChannelEvaluator(
    std::chrono::microseconds settingsCheck = std::chrono::microseconds(1000));

}  // namespace kx
