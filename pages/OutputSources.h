#pragma once
// The program's output sources of the analog-output load: the signal generators of the output
// channels (kx::MakeOutputSignal) and the PC data files that feed file channels, read through
// their own headers. The program installs one in the command layers' host at start.
#include <memory>
#include <string>

#include "commands/SlaveServices.h"

namespace kx {

class CProgramOutputSources : public IOutputSources {
public:
    std::unique_ptr<IOutputDataFile> OpenDataFile(const std::wstring& path) override;
    std::unique_ptr<ISignalGenerator> MakeGenerator(const stOutputCh& channel, int samplingIndex) override;
};

}  // namespace kx
