// A recording process for the kill test: the program's services record the simulated logger's
// records into the file named by its argument until it is killed (or, should nobody kill it, for
// a bounded time).
#include <chrono>
#include <filesystem>
#include <string>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

int main(int argc, char** argv) {
    using namespace kx::test;
    if (argc < 2) return 2;
    const std::filesystem::path path = argv[1];
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, path.parent_path().wstring());
    kx::ProgramStartup startup;
    TableRig rig;
    SimRecording recording;
    if (!StartSimRecording(rig, 0, 0x7F000031, SimModel::Kelmar, kx::kModelKelmar, path, recording)) return 3;
    const CSettingParam& live = *recording.window->GetSettingParam();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int64_t fed = 0;
    while (std::chrono::steady_clock::now() < end) {
        recording.logger->Logger()->QueueRecords(StreamRecords(live, fed, 50), 50);
        fed += 50;
        // In step with the free run, so the logger's queue stays short.
        WaitFor([&] { return RecordedCount(recording) >= fed; }, std::chrono::seconds(10));
    }
    return 0;
}
