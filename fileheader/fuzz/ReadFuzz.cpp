// Data-file headers, condition files and the header text of a logger come
// from outside: whatever the bytes, the reading frame reads no byte outside
// them, refuses a header beyond the bounds, and a settings object it builds
// stays within 100 units and 1200 channels with a data-order list inside its
// 1200 items.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/hub/AppSettings.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"

namespace {

// A folder of this run's own (several runs share the machine), removed when the run ends.
std::filesystem::path Folder() {
    static const kx::test::UniqueTempFolder folder("kx_header_read_fuzz");
    return folder.Path();
}

std::wstring WriteInput(const std::string& bytes, const char* name) {
    const std::filesystem::path path = Folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.wstring();
}

void CheckBuilt(const CSettingParam& s) {
    const stDeviceSetting& rec = *s.GetRecord();
    if (s.UnitCount() > 100 || rec.units.size() > 100) __builtin_trap();
    if (int64_t{rec.channelCount} + rec.logicChannelCount + rec.pulseChannelCount > 1200) __builtin_trap();
    if (rec.dataOrderEnd < 0 || rec.dataOrderEnd > 1200) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // A data file: both passes.
    std::wstring error;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(
        CreateSettingParamFromFile(WriteInput(bytes, "input.qzv"), 0, &error), &CSettingParam::DeleteFactory);
    if (settings) {
        CheckBuilt(*settings);
        // The same text as a logger sends it, into the same settings again.
        std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
        header->SetOpenRetryDelay(0);
        header->ReadHeaderFromBuffer(bytes.c_str(), settings.get());
        CheckBuilt(*settings);
    }

    // The identification pass over the text a logger sends for a file it holds.
    {
        CFileHeaderEx logger(nullptr);
        stDeviceInfo info;
        if (logger.ReadDeviceInfoFromBuffer(bytes.c_str(), info)) {
            std::wstring reason;
            if (!CheckDeviceInfoLimits(info, reason)) __builtin_trap();
        }
    }

    // A condition file: the identification, the settings built from it, the loop from "$Common".
    const std::wstring condition = WriteInput(bytes, "input.cnd");
    CFileHeaderEx identification(nullptr);
    identification.SetOpenRetryDelay(0);
    stDeviceInfo info;
    if (identification.ReadDeviceInfo(condition, info)) {
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> built(CSettingParam::Factory(info),
                                                                       &CSettingParam::DeleteFactory);
        if (built) {
            CheckBuilt(*built);
            stDeviceEntry entry;
            std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(built.get()));
            header->SetOpenRetryDelay(0);
            header->ReadConditionFile(condition, &entry, built.get());
            CheckBuilt(*built);
        }
    }
    return 0;
}
