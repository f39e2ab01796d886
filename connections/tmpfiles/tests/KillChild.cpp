// A recording process for the kill test: records numbered records into the file named by its
// argument until it is killed (or, should nobody kill it, for a bounded time).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    kx::test::RigInstall rig;
    std::unique_ptr<CSettingParam> settings = kx::test::MakeRigSettings(100000);
    kx::stTmpFileTiming timing;
    timing.pollMs = 5;
    CTmpFileCtrlEx ctrl(nullptr, timing);
    if (!ctrl.StartWriter(settings.get()) || !ctrl.Setup(settings.get(), 10, 0)) return 3;
    const std::string path = argv[1];
    if (!ctrl.BeginRecording(std::wstring(path.begin(), path.end()), 0, false, false, false, false)) return 4;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int64_t fed = 0;
    while (std::chrono::steady_clock::now() < end) {
        const std::vector<uint8_t> raw = kx::test::RawRecords(fed, 50);
        ctrl.AppendRecords(50, raw.data(), kx::test::kRigRawBytes, {});
        fed += 50;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ctrl.EndRecording(0) ? 0 : 5;
}
