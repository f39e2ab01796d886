// The data files and their headers as the temporary recording files reach
// them from below (the program installs it at start-up).
#pragma once

#include <memory>

#include "connections/tmpfiles/TmpFileServices.h"

namespace kx {

// Stateless: one object serves every thread; each object it makes serves one.
std::unique_ptr<IRecordFileFactory> CreateRecordFileFactory();

}  // namespace kx
