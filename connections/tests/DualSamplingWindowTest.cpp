// The dual-sampling object of a connection window: made once, the logger's auto-copy setting saved
// and set ON meanwhile and written back when the object goes; the list-owner word of a window
// whose object holds a loaded list.
#include <gtest/gtest.h>

#include "connections/BasicCommandLayer.h"
#include "connections/DualSampling.h"
#include "connections/tests/ConnectionRig.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

constexpr uint32_t kWindowLogger = 0x7F000021;

struct AutoCopyLog {
    int value = 2;  // OFF on the logger
    std::vector<int> puts;
};

class CAutoCopyLayer : public CBasicCommandLayer {
public:
    CAutoCopyLayer(CSlaveTable& window, AutoCopyLog& log) : CBasicCommandLayer(window), m_log(log) {}
    int GetDualsAutoCopy(int& value) override {
        value = m_log.value;
        return 1;
    }
    int PutDualsAutoCopy(int value) override {
        m_log.puts.push_back(value);
        m_log.value = value;
        return 1;
    }

private:
    AutoCopyLog& m_log;
};

TEST(DualSamplingOfAWindow, AutoCopyIsSavedAndWrittenBack) {
    AutoCopyLog log;
    ConnectionEnvironment environment;
    environment.commandFactory =
        [&](int, int, int, CSlaveTable& window) -> std::unique_ptr<ISlaveCommandLayer> {
        return std::make_unique<CAutoCopyLayer>(window, log);
    };
    SetConnectionEnvironment(environment);
    {
        TableRig rig;
        rig.bus.AddTcp(kWindowLogger);
        RegisterLanSlot(rig, 4, kWindowLogger, kModelKelmar);
        ASSERT_EQ(rig.table.OpenSlot(4, kModelKelmar), 4);
        CSlaveTable* window = rig.table.GetSlaveTable(4);
        ASSERT_NE(window, nullptr);

        CDualSampling* duals = window->GetDualSampling();
        ASSERT_NE(duals, nullptr);
        EXPECT_EQ(window->GetDualSampling(), duals);
        EXPECT_EQ(duals->GetSavedAutoCopy(), 2);
        EXPECT_EQ(log.puts, std::vector<int>{1});

        window->SetListOwnerSlot(9);
        EXPECT_EQ(window->GetListOwnerSlot(), 9);
        duals->Info().loaded = 1;
        EXPECT_EQ(window->GetListOwnerSlot(), kListOwnerOfLoadedList);

        window->DeleteDualSampling();
        EXPECT_EQ(log.puts, (std::vector<int>{1, 2}));
        EXPECT_EQ(window->GetListOwnerSlot(), 9);
        window->DeleteDualSampling();  // nothing left: nothing written
        EXPECT_EQ(log.puts.size(), 2u);
    }
    SetConnectionEnvironment(ConnectionEnvironment());
}

}  // namespace
