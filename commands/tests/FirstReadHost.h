// A connection window as the first read sees it: records the statuses and log lines it is given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "commands/FirstReadServices.h"
#include "core/hub/AppSettings.h"

namespace kx::test {

class CFakeFirstReadHost : public IFirstReadHost {
public:
    int slot = 0;
    int linkKind = 1;
    bool restart = false;
    int masterAnswer = 1;
    std::vector<std::pair<int, int>> statuses;
    std::vector<std::wstring> connectLog;
    int prepared = 0, dropped = 0, rereads = 0;
    std::wstring identity = L"KX,Kelmar,K0005678";
    std::vector<stDeviceEntry> entries;

    int Slot() const override { return slot; }
    int LinkKind() const override { return linkKind; }
    int NotifyMasterTable(int s, int status) override {
        statuses.emplace_back(s, status);
        return masterAnswer;
    }
    bool HasMasterTable() const override { return true; }
    bool HasOwnerView() const override { return true; }
    bool IsRestart() const override { return restart; }
    void AppendConnectLog(const std::wstring& label) override { connectLog.push_back(label); }
    std::wstring ModelName() const override { return L"Kelmar"; }
    int UsbId() const override { return 3; }
    int ComPort() const override { return 0; }
    std::wstring HostName() const override { return {}; }
    uint32_t IpAddress() const override { return 0; }
    int Port() const override { return 8023; }
    std::wstring IdentityText(int) override { return identity; }
    const stDeviceEntry* SavedEntry(int index) override {
        return static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
    }
    void PrepareTmpFiles() override { ++prepared; }
    void DropTmpFiles() override { ++dropped; }
};

}  // namespace kx::test
