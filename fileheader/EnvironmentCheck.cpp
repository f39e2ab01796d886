// Whether a batch of recorded files comes from loggers without environment units.
#include <atomic>

#include "core/util/FileIo.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"

namespace {
// Null until SetSettingsFromFileReader is called; until then every batch gets the answer 1.
std::atomic<kx::SettingsFromFileReader> g_reader{nullptr};
}  // namespace

namespace kx {

void SetSettingsFromFileReader(SettingsFromFileReader reader) {
    g_reader.store(reader);
}

}  // namespace kx

int FilesHaveNoEnvironmentUnits(const std::vector<std::wstring>& paths) {
    // Loaded once, so the whole batch uses one reader even if another is set meanwhile.
    const kx::SettingsFromFileReader reader = g_reader.load();
    for (const std::wstring& path : paths) {
        if (!kx::Exists(path) || reader == nullptr) continue;
        CSettingParam* settings = reader(path, 1);
        if (settings == nullptr) continue;
        const int has = settings->HasEnvironmentUnits();
        CSettingParam::DeleteFactory(settings);
        if (has == 1) return 0;
    }
    // Missing files and those without settings were skipped, so an empty batch gives 1 too.
    return 1;
}
