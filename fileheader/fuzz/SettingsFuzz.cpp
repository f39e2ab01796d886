// "IniFile.cnd", condition and group files and the header of CSV data files come from
// outside: whatever the bytes, their readers read no byte outside them, fill no index
// outside its table (saved entries, group channels, stretch records, units) and keep
// the recent-file list within its bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "fileheader/FileHeaderEx.h"
#include "fileheader/SettingsFiles.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        const auto p =
            std::filesystem::temp_directory_path() / ("kx_settings_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

std::wstring WriteInput(const std::string& bytes, const char* name) {
    const std::filesystem::path path = Folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.wstring();
}

void CheckEntry(const stDeviceEntry& e) {
    if (!e.GroupChannels.empty() && e.GroupChannels.size() != 1000) __builtin_trap();
    if (!e.View.StretchChannels.empty() && e.View.StretchChannels.size() != 1000) __builtin_trap();
    if (!e.View.StretchXy.empty() && e.View.StretchXy.size() != 8) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The settings file: straight into a record, twice (a second read replaces).
    static auto record = std::make_unique<AppSettingsRecord>();
    const std::wstring ini = WriteInput(bytes, "IniFile.cnd");
    for (int pass = 0; pass < 2; ++pass) {
        CFileHeaderEx h(nullptr);
        h.SetOpenRetryDelay(0);
        h.ReadAppSettings(ini, record.get());
        if (record->RecentFiles.size() > 10) __builtin_trap();
        for (const stDeviceEntry& e : record->Device) CheckEntry(e);
    }

    // A condition or group file through the hub's format (identification, settings, entry).
    static auto format = kx::CreateHeaderSettingsFileFormat();
    stDeviceEntry entry;
    format->ReadConditionFile(ini, entry);
    CheckEntry(entry);

    // The same bytes as the header of a CSV data file, with the separator and decimal
    // mark the first byte chooses; no messages.
    const int choice = size > 0 ? data[0] : 0;
    g_nCsvDelimiter = 2 + choice % 3;
    g_nDecimalMark = 1 + (choice / 3) % 2;
    CFileHeaderEx csv(nullptr);
    csv.SetOpenRetryDelay(0);
    csv.m_readMode = 0;
    stDeviceInfo info;
    if (csv.ReadDeviceInfo(WriteInput(bytes, "input.csv"), info)) {
        if (info.unitCount < 0 || info.unitCount > 100) __builtin_trap();
    }
    return 0;
}
