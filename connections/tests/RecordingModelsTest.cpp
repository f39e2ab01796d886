// A recording start and stop of one simulated logger per model family goes through that model's
// own synchronisation forms of the command layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/Recording.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tests/NullConnectionViews.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

// The view as the recording sees it: every tab shows its logger in state 0; boxes answer OK; the
// texts shown are kept.
class CQuietView : public CNullRecordingView {
public:
    bool FindRecordingTab(int, bool, int& tab, int& state, int& dataBlock) override {
        tab = 1;
        state = 0;
        dataBlock = 0;
        return true;
    }
    void ShowText(int textId) override { shown.push_back(textId); }
    std::vector<int> shown;
};

struct ModelCase {
    const char* name;
    int model;
    SimModel layout;
    const char* identity;
    std::vector<std::string> startSent;  // lines the start sends
    std::vector<std::string> startNot;   // lines it does not
    std::vector<std::string> stopSent;
    std::vector<std::string> stopNot;
};

struct OneLogger {
    explicit OneLogger(const ModelCase& c) : logger(rig.bus.AddTcp(kAddress, c.layout)) {
        logger.Logger()->SetIdentity(c.identity);
        logger.Logger()->SetModelId(c.model);
        logger.Logger()->SetArmOnReady(true);
        logger.Logger()->SetValue(":SYNC:MAS", "YES");
        stLoggerDevice& s = RegisterLanSlot(rig, 0, kAddress, c.model);
        s.chainLink = kChainHead;
        if (rig.table.OpenSlot(0, c.model) != 0) return;
        window = rig.table.GetSlaveTable(0);
        stDeviceSetting* r = window->GetSettingParam()->GetRecord();
        r->pcSaveFolder = folder.wstring();
        r->pcAutoName = 2;
        r->pcFileName = L"REC.QZV";
        if (auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand())) {
            command = layer->Command();
            command->SetPauseFunction(
                [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10))); });
        }
        rig.table.StartFreeRun(0);
    }
    ~OneLogger() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    int Sent(const std::string& line) {
        const auto lines = logger.Script().Received();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    static constexpr uint32_t kAddress = 0x7F000040;
    std::filesystem::path folder = MakeTempFolder("recording_models");
    TableRig rig;
    CMemoryLogger& logger;
    CSlaveTable* window = nullptr;
    CSlaveCommand* command = nullptr;
    CQuietView view;
};

TEST(RecordingModels, EachFamilyStartsAndStopsWithItsOwnForms) {
    const ModelCase cases[] = {
        // The Hovra arms by its measurement start and stops by the measurement stop.
        {"Hovra",
         kModelHovra,
         SimModel::Arvex,
         "KX,Hovra,H0001234,1.52",
         {":MEAS:OUTP:CLR?", ":MEAS:START"},
         {":SYNC:READY?", ":SYNC:START"},
         {":MEAS:STOP"},
         {":SYNC:STOP"}},
        // The Istel readies as the Hovra and has its own start and stop.
        {"Istel",
         kModelIstel,
         SimModel::Arvex,
         "KX,Istel,I0001234,1.10",
         {":MEAS:START"},
         {":SYNC:READY?", ":SYNC:START"},
         {":MEAS:STOP"},
         {":SYNC:STOP"}},
        // The KelmarPlus keeps the command layer's base forms: ready, the master's start, stop.
        {"KelmarPlus",
         kModelKelmar,
         SimModel::Kelmar,
         "KX,Kelmar,K0005678,1.71",
         {":SYNC:READY?", ":SYNC:START"},
         {":MEAS:START"},
         {":SYNC:STOP"},
         {":MEAS:STOP"}},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        OneLogger one(c);
        ASSERT_NE(one.window, nullptr);
        ASSERT_NE(one.command, nullptr);
        CRecording recording(&one.view, &one.rig.table);
        ASSERT_TRUE(recording.RecordingStart(0, 0, 0)) << recording.ErrorCode();
        EXPECT_TRUE(one.logger.Logger()->IsMeasuring());
        EXPECT_EQ(one.window->GetSlaveRunMode(), kRunArmed);
        for (const std::string& line : c.startSent) EXPECT_GE(one.Sent(line), 1) << line;
        for (const std::string& line : c.startNot) EXPECT_EQ(one.Sent(line), 0) << line;

        EXPECT_TRUE(recording.RecordingStop(0, 0, 0)) << recording.ErrorCode();
        EXPECT_FALSE(one.logger.Logger()->IsMeasuring());
        EXPECT_EQ(one.window->GetSlaveRunMode(), kRunFreeRun);
        for (const std::string& line : c.stopSent) EXPECT_GE(one.Sent(line), 1) << line;
        for (const std::string& line : c.stopNot) EXPECT_EQ(one.Sent(line), 0) << line;
        EXPECT_EQ(recording.ErrorCode(), 0);
    }
}

// An Istel that records into its memory takes the next memory number first; a number 0 refuses.
TEST(RecordingModels, AnIstelRecordingIntoItsMemoryTakesTheNextMemoryNumber) {
    const ModelCase istel{"Istel", kModelIstel, SimModel::Arvex, "KX,Istel,I0001234,1.10", {}, {}, {}, {}};
    OneLogger one(istel);
    ASSERT_NE(one.window, nullptr);
    stDeviceSetting* r = one.window->GetSettingParam()->GetRecord();
    r->captureMode = 2;
    CRecording recording(&one.view, &one.rig.table);
    one.logger.Logger()->SetValue(":DATA:MEM:NEXT", "NONE");
    EXPECT_FALSE(recording.RecordingStart(0, 0, 0));
    EXPECT_EQ(one.view.shown, std::vector<int>{1796});  // the text of error 10
    EXPECT_EQ(one.Sent(":DATA:MEM:NEXT?"), 1);
    EXPECT_FALSE(one.logger.Logger()->IsMeasuring());

    recording.SetErrorCode(0);
    one.logger.Logger()->SetValue(":DATA:MEM:NEXT", "3");
    ASSERT_TRUE(recording.RecordingStart(0, 0, 0)) << recording.ErrorCode();
    EXPECT_EQ(r->memoryNext, 3);
    EXPECT_TRUE(recording.RecordingStop(0, 0, 0));
}

}  // namespace
