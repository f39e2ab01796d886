// Makes the demonstration data file of Tessaview: DemoMaker PATH. Run by the build.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/demo/DemoRecording.h"
#include "app/startup/Startup.h"
#include "core/util/FileIo.h"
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
    // The file is made anew: a recording does not begin over the data file and split files of an
    // earlier build.
    const std::filesystem::path target = kx::ToFsPath(kx::Utf8ToWide(argv[1]));
    std::error_code ignored;
    if (std::filesystem::is_directory(target.parent_path(), ignored)) {
        const std::wstring stem = target.stem().wstring();
        for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ignored)) {
            const std::wstring name = entry.path().filename().wstring();
            if (entry.path() == target ||
                (name.rfind(stem + L"_T", 0) == 0 && entry.path().extension() == L".QZW"))
                std::filesystem::remove(entry.path(), ignored);
        }
    }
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
