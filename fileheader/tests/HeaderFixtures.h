// Settings objects per model class, temp folders, a fixed clock and a fake
// program environment for the header tests.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Crc32c.h"
#include "core/util/tests/TempFiles.h"
#include "fileheader/FileHeaderModels.h"
#include "fileheader/SettingsFiles.h"
#include "fileheader/tests/NullHeaderEnvironment.h"
#include "settings/tests/Fixtures.h"

namespace kx::test {

// The CheckSum setting for the time of a test.
class CChecksumSetting {
public:
    explicit CChecksumSetting(bool on) {
        Crc32c::SetEnabledQuery([on] { return on; });
    }
    ~CChecksumSetting() { Crc32c::SetEnabledQuery(nullptr); }
    CChecksumSetting(const CChecksumSetting&) = delete;
    CChecksumSetting& operator=(const CChecksumSetting&) = delete;
};

// The lines of a header (without CR LF) up to and including "$EndHeader".
std::vector<std::string> HeaderLines(const std::string& bytes);
// The section lines ("$...") of a header, in order.
std::vector<std::string> SectionLines(const std::string& bytes);
// The first line that starts with `prefix` after the section line `section`
// (the whole file when section is empty); empty when there is none.
std::string FindLine(const std::string& bytes, const std::string& section, const std::string& prefix);

// 2024-05-06 07:08:09.120
stHeaderClock FixedClock();
// 100 ns ticks of a local date and time.
int64_t Ticks(int year, int month, int day, int hour, int minute, int second);
// The bytes of a text that holds only ASCII.
std::string Narrow(const std::wstring& text);

// One settings object of each model class with every setting the header
// writes set to a value of its own; names are the model class names.
struct ModelCase {
    const char* name;
    int32_t model;
    std::wstring firmware;
};
const std::vector<ModelCase>& ModelCases();
ParamPtr MakeModelSettings(const ModelCase& c);
// Fills the settings with distinctive values (channels, trigger, alarm, ...).
void FillSettings(CSettingParam& settings);

// A header object for the settings with the fixed clock and no open pauses.
std::unique_ptr<CFileHeaderEx> MakeHeader(CSettingParam* settings);

// The program's CSV settings and UI language for the time of a test (separator code,
// decimal-mark code, language 1 Japanese).
class CCsvProgramSettings {
public:
    CCsvProgramSettings(int separator, int decimalMark, int language = 0);
    ~CCsvProgramSettings();
    CCsvProgramSettings(const CCsvProgramSettings&) = delete;
    CCsvProgramSettings& operator=(const CCsvProgramSettings&) = delete;

private:
    int m_separator, m_decimalMark, m_language;
};

// A code page that holds the Japanese labels: 932 where the build has Windows' conversions,
// else UTF-8 (the native build's portable codec holds only Windows-1252).
std::unique_ptr<IAnsiCodec> JapaneseCapableCodec();
// CreateSettingParamFromFile with a header codec of the caller's (nullptr: the system's).
ParamPtr ReadSettingsFromFile(const std::wstring& path, const IAnsiCodec* codec,
                              std::wstring* error = nullptr);

// The program's side for the header writers.
class CFakeHeaderEnvironment : public CNullFileHeaderEnvironment {
public:
    CFakeHeaderEnvironment() { SetFileHeaderEnvironment(this); }
    ~CFakeHeaderEnvironment() override { SetFileHeaderEnvironment(nullptr); }
    bool HasMainView() override { return mainView; }
    bool FindTabOfSlot(int slot, stHeaderTab& tab) override {
        auto it = tabs.find(slot);
        if (it == tabs.end()) return false;
        tab = it->second;
        return true;
    }
    CSettingParam* GetSlotSettings(int slot) override {
        auto it = settings.find(slot);
        return it == settings.end() ? nullptr : it->second;
    }
    bool HasConnection(int slot) override { return connections.count(slot) != 0; }
    bool GetDualSampling(int slot, stDualSamplingState& state, int& partner) override {
        auto it = dual.find(slot);
        if (it == dual.end()) return false;
        state = it->second.first;
        partner = it->second.second;
        return true;
    }
    void WriteLog(int, bool, const std::wstring& line) override { log.push_back(line); }
    bool HasMasterTable() override { return masterTable; }
    int FindSlotByIdentity(const std::wstring& identity) override {
        auto it = identities.find(identity);
        return it == identities.end() ? -1 : it->second;
    }
    int GetParentSlot(int slot) override {
        auto it = parents.find(slot);
        return it == parents.end() ? -1 : it->second;
    }
    void GetGroupTabs(std::vector<GroupTabState>& tabs) override { tabs = groupTabs; }

    bool mainView = true;
    std::map<int, stHeaderTab> tabs;
    std::map<int, CSettingParam*> settings;
    std::map<int, int> connections;
    std::map<int, std::pair<stDualSamplingState, int>> dual;
    std::vector<std::wstring> log;
    bool masterTable = false;
    std::map<std::wstring, int> identities;  // identity text -> slot
    std::map<int, int> parents;              // slot -> chain-head slot
    std::vector<GroupTabState> groupTabs;
};

}  // namespace kx::test
