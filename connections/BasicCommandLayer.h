// The command layer a connection window uses until the program installs the full one: the main
// version, the condition status and the 200 ms tick; no first read of the settings.
#pragma once

#include "connections/ConnectionServices.h"

namespace kx {

class CBasicCommandLayer : public ISlaveCommandLayer {
public:
    explicit CBasicCommandLayer(CSlaveTable& window) : m_window(window) {}
    // Nothing is read: the data order follows the unit structure the window read.
    bool StartFirstRead() override;
    bool IsWorkerRunning() const override { return false; }
    void StopFileWorker() override {}
    int GetAllSettings(int, int) override { return StartFirstRead() ? 1 : 0; }
    int ReadMainVersion() override;
    uint32_t TickCounter() const override;
    int ReadConditionStatus() override;

private:
    CSlaveTable& m_window;
};

}  // namespace kx
