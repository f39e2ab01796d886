// The connection windows of the logger models. Each class replaces only the virtual operations its
// loggers need; the tree is fixed:
//   CSlaveTable -> Arvex -> { Dulvo, Bortz -> { Ermak -> { Lumsar, Fenzu }, Cimra } }
//   CSlaveTable -> Hovra -> Istel;  CSlaveTable -> KelmarPlus
#pragma once

#include "connections/SlaveTable.h"

class CSlaveTableArvex : public CSlaveTable {
public:
    using CSlaveTable::CSlaveTable;
    int ReadUnitStructure(stDeviceInfo& info) override;
    const std::vector<int>& GetModelCommandIds() override;
    // Remote lockout and remote start are not used on this line: a request is left alone.
    int CancelRemoteLockRequest() override;
    int StartRemoteLock() override;
    int WaitRemoteLockRelease() override;
    int StopRemoteLock() override;
    int HandleRemoteStart() override;
    int FinishRemoteStart() override;
};

class CSlaveTableDulvo : public CSlaveTableArvex {
public:
    using CSlaveTableArvex::CSlaveTableArvex;
    const std::vector<int>& GetModelCommandIds() override;
};

class CSlaveTableBortz : public CSlaveTableArvex {
public:
    using CSlaveTableArvex::CSlaveTableArvex;
    int ReadUnitStructure(stDeviceInfo& info) override;
    const std::vector<int>& GetModelCommandIds() override;
    bool HasDataSequence() override;
    uint8_t* GetFreerunData(int& records, int& dummies) override;
    bool IsStreamChecked() override;

protected:
    // INFO_CH, INFO_PZ and INFO_WL.
    bool ReadModularCounts(int& analog, int& sensor, int& wireless);
};

class CSlaveTableErmak : public CSlaveTableBortz {
public:
    using CSlaveTableBortz::CSlaveTableBortz;
    int ReadUnitStructure(stDeviceInfo& info) override;
    void UpdateWirelessStatus() override;
    void UpdateSubUnits() override;
    std::wstring GetStatusText() override;
    bool HasWirelessOption() override;
    uint8_t* GetFreerunData(int& records, int& dummies) override;
    bool IsStreamChecked() override;
    // The Ermak line answers remote lockout and remote start again (the base operations).
    int CancelRemoteLockRequest() override { return CSlaveTable::CancelRemoteLockRequest(); }
    int StartRemoteLock() override { return CSlaveTable::StartRemoteLock(); }
    int WaitRemoteLockRelease() override { return CSlaveTable::WaitRemoteLockRelease(); }
    int StopRemoteLock() override { return CSlaveTable::StopRemoteLock(); }
    int HandleRemoteStart() override { return CSlaveTable::HandleRemoteStart(); }
    int FinishRemoteStart() override { return CSlaveTable::FinishRemoteStart(); }
};

class CSlaveTableLumsar : public CSlaveTableErmak {
public:
    using CSlaveTableErmak::CSlaveTableErmak;
    void SetTriggerRepeatForRecording(int flag) override;
    int ReadUnitStructure(stDeviceInfo& info) override;
    const std::vector<int>& GetModelCommandIds() override;
    void UpdateSubUnits() override {}
    bool HasWirelessOption() override { return false; }
    bool IsStreamChecked() override { return true; }
};

class CSlaveTableFenzu : public CSlaveTableErmak {
public:
    using CSlaveTableErmak::CSlaveTableErmak;
    int ReadUnitStructure(stDeviceInfo& info) override;
    void UpdateWirelessStatus() override;
    void UpdateSubUnits() override {}
    bool HasWirelessOption() override { return true; }
    uint8_t* GetFreerunData(int& records, int& dummies) override;
    bool IsStreamChecked() override { return true; }
};

class CSlaveTableCimra : public CSlaveTableBortz {
public:
    using CSlaveTableBortz::CSlaveTableBortz;
    void UpdateWirelessStatus() override;
    std::wstring GetStatusText() override;
    bool HasWirelessOption() override { return true; }
    void SetTriggerTimeNow() override;
    uint8_t* GetFreerunData(int& records, int& dummies) override;
};

class CSlaveTableHovra : public CSlaveTable {
public:
    using CSlaveTable::CSlaveTable;
    int ReadUnitStructure(stDeviceInfo& info) override;
    const std::vector<int>& GetModelCommandIds() override;
    const std::string* ReadLoggerFileHeader(int handle, int flag) override;
    int FreerunThreadDevicePhase2Armed() override;
    int FreerunThreadDevicePhase2Repeat() override;
    bool IsStopFlagSeen() override { return false; }
    bool IsTriggerRepeatOn() override;
    bool IsStreamChecked() override { return false; }
    int CancelRemoteLockRequest() override;
    int StartRemoteLock() override;
    int WaitRemoteLockRelease() override;
    int StopRemoteLock() override;
    int HandleRemoteStart() override;
    int FinishRemoteStart() override;
};

class CSlaveTableIstel : public CSlaveTableHovra {
public:
    using CSlaveTableHovra::CSlaveTableHovra;
    int ReadUnitStructure(stDeviceInfo& info) override;
    const std::vector<int>& GetModelCommandIds() override;
    int ParseLoggerFileSettings(const std::string& header, CSettingParam* settings) override;
    const std::string* ReadLoggerFileHeader(int handle, int flag) override;
    int ApplyLoggerFileOptions(CSettingParam* settings) override;
    int GetClearCommandId() override;
    int GetStatCommandId() override;
    int GetAckCommandId() override;
    int GetAckDataCommandId() override;
    int GetRetryCommandId() override;
    uint8_t* GetFreerunData(int& records, int& dummies) override;
    uint8_t* GetFreerunDataMinMax(int& records) override;
    int StoreMinMaxRecords(int count, const uint8_t* data) override;
    bool IsStopFlagSeen() override { return CSlaveTable::IsStopFlagSeen(); }
    bool IsTriggerRepeatOn() override { return CSlaveTable::IsTriggerRepeatOn(); }
    int FreerunThreadDevicePhase2Repeat() override;
    // Min/max mode: not external, effective sampling index below 12, capture 2.
    bool IsMinMaxMode() const;
};

class CSlaveTableKelmarPlus : public CSlaveTable {
public:
    using CSlaveTable::CSlaveTable;
    bool IsRemoteLockRequest(int status) override;
    bool IsRemoteLockReleased(int status) override;
    bool IsRemoteStartRequest(int status) override;
};
