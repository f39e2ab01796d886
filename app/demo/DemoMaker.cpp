// Makes the demonstration data file of Tessaview: DemoMaker PATH. Run by the build.
#include <cstdio>
#include <string>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/util/ProgramFolders.h"
#include "platform/Text.h"
#include "tests/common/TempFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DemoMaker PATH\n");
        return 2;
    }
    // The recording's temporary files go to a folder of its own, never the user's.
    kx::test::UniqueTempFolder scratch("kx-demo");
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, scratch.Path().wstring());
    std::wstring error;
    {
        kx::ProgramStartup startup;
        error = kx::demo::MakeDemoRecording(kx::Utf8ToWide(argv[1]));
    }
    kx::SetSpecialFolderOverride(kx::kCsidlPersonal, L"");
    if (!error.empty()) {
        std::fprintf(stderr, "DemoMaker: %s\n", kx::WideToUtf8(error).c_str());
        return 1;
    }
    return 0;
}
