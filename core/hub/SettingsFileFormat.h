#pragma once
// The file side of the hub's settings: "IniFile.cnd" and the condition files are
// header-syntax files whose writers and reader live in a later subsystem. The program
// installs them at start-up; without them nothing is read or written.
#include <memory>
#include <string>

struct AppSettingsRecord;
struct stDeviceEntry;

namespace kx {

enum class SettingsReadResult {
    kRead,     // the file was read
    kMissing,  // no file
    kDamaged,  // the file is there but cannot be read whole
};

class ISettingsFileFormat {
public:
    virtual ~ISettingsFileFormat() = default;
    // Reads "IniFile.cnd" into the record.
    virtual SettingsReadResult ReadAppSettings(const std::wstring& path, AppSettingsRecord& record) = 0;
    // Writes the whole settings file (group files go to iniFolder); false when not written.
    virtual bool WriteAppSettings(const std::wstring& path, AppSettingsRecord& record,
                                  const std::wstring& iniFolder) = 0;
    // Reads an entry's condition file; the entry keeps the settings object it builds.
    virtual SettingsReadResult ReadConditionFile(const std::wstring& path, stDeviceEntry& entry) = 0;
    // Writes an entry's condition file with the entry's settings object (none: the entry's
    // own sections only); false when not written.
    virtual bool WriteConditionFile(const std::wstring& path, stDeviceEntry& entry) = 0;
    // Rewrites the "Icon" line of a condition file in place; false when it could not (the caller
    // then writes the whole file).
    virtual bool PatchConditionIcon(const std::wstring& path, int x, int y) {
        (void)path;
        (void)x;
        (void)y;
        return false;
    }
};

void SetSettingsFileFormat(std::shared_ptr<ISettingsFileFormat> format);
ISettingsFileFormat* GetSettingsFileFormat();

}  // namespace kx
