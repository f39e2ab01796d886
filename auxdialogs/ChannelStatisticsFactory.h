// The temporary-file controllers' statistics: `CCalculationEx` behind the seam of the connections
// layer, installed by the program at start-up.
#pragma once

#include <memory>

#include "connections/tmpfiles/TmpFileServices.h"

namespace kx {

std::unique_ptr<IChannelStatisticsFactory> CreateChannelStatisticsFactory();

}  // namespace kx
