// The unit command layer (CSlaveCommand) of a connection window, behind the window's view of it.
#pragma once

#include <memory>

#include "connections/ConnectionServices.h"

class CSlaveCommand;

namespace kx {

class CCommandLayer : public ISlaveCommandLayer {
public:
    CCommandLayer(CSlaveTable& window, std::unique_ptr<CSlaveCommand> command);
    ~CCommandLayer() override;
    // Builds the data order from the unit structure the window read; the layer's own settings
    // reads follow through its operations.
    bool StartFirstRead() override;
    bool IsWorkerRunning() const override;
    void StopFileWorker() override;
    int GetAllSettings(int a, int b) override;
    int ReadMainVersion() override;
    uint32_t TickCounter() const override;
    // The free-run thread asks: straight to the dispatcher, never through the window's pause.
    int ReadConditionStatus() override;
    int GetDualsAutoCopy(int& value) override;
    int PutDualsAutoCopy(int value) override;
    CSlaveCommand* Command() const { return m_command.get(); }

private:
    CSlaveTable& m_window;
    std::unique_ptr<CSlaveCommand> m_command;
};

// The factory the program installs: the model's CSlaveCommand class (CreateSlaveCommand).
SlaveCommandFactory MakeSlaveCommandFactory();

}  // namespace kx
