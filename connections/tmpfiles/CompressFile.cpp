#include "connections/tmpfiles/CompressFile.h"

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "settings/SettingParam.h"

namespace kx {

void DeleteCompressTempFiles(const std::wstring& path) {
    for (int n = 1; n <= 3; ++n) {
        std::wstring name = path;
        if (!MakeTempQzwName(name, n, 1, 0)) continue;
        ExtensionForKind2(name, 5);
        DeleteOneFile(name);  // the file layer's own form of the name
    }
}

bool CompressFile(const std::wstring& path, const std::atomic<int>* cancel, CDataEx* hub,
                  const std::function<void(int)>& progress,
                  const std::function<void(const std::wstring&)>& status, int* state) {
    const auto finish = [state](int value, bool result) {
        if (state) *state = value;
        return result;
    };
    if (state) *state = kCompressRunning;
    if (path.empty()) return finish(kCompressNoPath, false);
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(CreateSettingParamFromFile(path, 1),
                                                                      &CSettingParam::DeleteFactory);
    if (!settings || !settings->GetRecord()) return finish(kCompressFailed, false);
    CTmpFileCtrlEx controller(hub);
    if (!controller.StartWriter(settings.get())) return finish(kCompressFailed, false);
    // The controller reads an abort word of its own: the worker's cancel reaches it at each piece.
    std::atomic<bool> abort{cancel != nullptr && cancel->load() != 0};
    const bool built = controller.ConvertFile(
        path,
        &abort,
        [&](int percent) {
            if (cancel && cancel->load() != 0) abort = true;
            if (progress) progress(percent);
        },
        status);
    controller.Teardown();
    if (!built || abort.load()) {
        // A cancelled or failed compression leaves no companion file the display would trust (and
        // never touches the split files beside the data file).
        DeleteCompressTempFiles(path);
        return finish(kCompressFailed, false);
    }
    return finish(kCompressRunning, true);
}

namespace {

class CFileCompressor : public IBackgroundConverter {
public:
    explicit CFileCompressor(CDataEx* hub) : m_hub(hub) {}
    int Compress(const stBackgroundJob& job, const std::atomic<int>& cancel) override {
        return CompressFile(job.path, &cancel, m_hub) ? 1 : 0;
    }

private:
    CDataEx* m_hub;
};

}  // namespace

std::unique_ptr<IBackgroundConverter> MakeFileCompressor(CDataEx* hub) {
    return std::make_unique<CFileCompressor>(hub);
}

}  // namespace kx
