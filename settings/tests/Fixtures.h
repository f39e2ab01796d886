// Small unit layouts and a fake program environment for the settings tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "settings/tests/NullSettingsEnvironment.h"

namespace kx::test {

// The defaults let a test write {2} for a plain unit: lpKind 1, family 0.
struct UnitSpec {
    int32_t type;
    int32_t lpKind = 1;
    int32_t family = 0;
};

// Spreads the unit list over the parallel per-unit arrays of stDeviceInfo, where index i is unit
// i. Fields not set here keep the defaults of the struct.
inline stDeviceInfo MakeInfo(int32_t model, const std::vector<UnitSpec>& units, int32_t channels,
                             int32_t logic = 0, int32_t pulse = 0) {
    stDeviceInfo info;
    info.modelId = model;
    info.unitCount = static_cast<int32_t>(units.size());
    info.channelCount = channels;
    info.logicChannelCount = logic;
    info.pulseChannelCount = pulse;
    for (size_t i = 0; i < units.size(); ++i) {
        info.unitType[i] = units[i].type;
        info.lpKind[i] = units[i].lpKind;
        info.infoList[i] = units[i].family;
    }
    return info;
}

// Objects from Factory are released through DeleteFactory, not with a plain delete. unique_ptr
// skips this call when it holds null.
struct ParamDeleter {
    void operator()(CSettingParam* p) const { CSettingParam::DeleteFactory(p); }
};
using ParamPtr = std::unique_ptr<CSettingParam, ParamDeleter>;

// Takes the info by value, so the caller's copy stays as it was whatever Factory does with it.
inline ParamPtr Make(stDeviceInfo info) {
    return ParamPtr(CSettingParam::Factory(info));
}

// Installs itself as the program's environment while it lives. Keep one at a time: the destructor
// resets the environment to null, even if another instance was installed later. Declare it before
// the objects that use it, so that it is destroyed after them.
class FakeEnvironment : public CNullSettingsEnvironment {
public:
    FakeEnvironment() { SetSettingsEnvironment(this); }
    ~FakeEnvironment() override { SetSettingsEnvironment(nullptr); }

    CSettingParam* GetSlotSettings(int slot) override {
        auto it = slots.find(slot);
        return it == slots.end() ? nullptr : it->second;
    }
    // On false the output argument is left untouched, as in the other lookups. They use find, so
    // asking for an unknown slot does not insert one.
    bool GetComPort(int slot, int& port) override {
        auto it = comPorts.find(slot);
        if (it == comPorts.end()) return false;
        port = it->second;
        return true;
    }
    bool GetMainVersionText(int slot, std::wstring& text) override {
        auto it = versions.find(slot);
        if (it == versions.end()) return false;
        text = it->second;
        return true;
    }
    bool GetDualOffsets(int, stDualOffsets&) override { return false; }
    bool GetTempFileColumns(int slot, std::vector<stDataColumn>& out) override {
        auto it = columns.find(slot);
        if (it == columns.end()) return false;
        out = it->second;
        return true;
    }
    int GetCsvSeparator() override { return 3; }
    std::wstring GetDataFolder() override { return L"C:\\Docs\\Data\\"; }
    std::wstring GetRootFolder() override { return L"C:\\Docs\\"; }
    void AddDebugLog(const std::wstring& line) override { log.push_back(line); }
    int32_t GetActiveCalcChannelValue() override { return activeCalc; }

    // Not owned: the test keeps the objects alive.
    std::map<int, CSettingParam*> slots;
    std::map<int, int> comPorts;
    std::map<int, std::wstring> versions;
    std::map<int, std::vector<stDataColumn>> columns;
    std::vector<std::wstring> log;
    int32_t activeCalc = 0;  // non-zero: a calculated channel is current
};

// Column kinds of a built data order, up to the end entry.
inline std::vector<int32_t> Kinds(const CSettingParam& p) {
    std::vector<int32_t> k;
    const stDeviceSetting& r = *p.GetRecord();
    for (int i = 0; i < r.dataOrderEnd; ++i) k.push_back(r.dataOrder[static_cast<size_t>(i)].kind);
    return k;
}

}  // namespace kx::test
