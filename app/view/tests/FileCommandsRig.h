// The rigs of the file-command tests: the file windows answered by the test, a view with a
// recording in its folder, and a connected simulated logger whose memory holds that recording.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/loggerfiles/FileMenu.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tests/common/WaitFor.h"
#include "tests/loggersim/MemoryLink.h"

namespace kx::test {

// The file windows as a test answers them; every call recorded.
class CScriptedFileWindows : public IFileWindows {
public:
    CScriptedFileWindows() { m_previousWindows = SetFileWindows(this); }
    ~CScriptedFileWindows() override { SetFileWindows(m_previousWindows); }
    CScriptedFileWindows(const CScriptedFileWindows&) = delete;
    CScriptedFileWindows& operator=(const CScriptedFileWindows&) = delete;
    IFileWindows* m_previousWindows = nullptr;

    bool BrowseOpen(std::wstring& path, const std::wstring& filter) override {
        calls.push_back(L"BrowseOpen " + filter);
        path = openAnswer;
        return !openAnswer.empty();
    }
    bool BrowseOpenMany(std::vector<std::wstring>&, const std::wstring&) override { return false; }
    bool BrowseSave(std::wstring& path, const std::wstring& extension, const std::wstring&) override {
        calls.push_back(L"BrowseSave " + path + L" " + extension);
        path = saveAnswer;
        return !saveAnswer.empty();
    }
    bool BrowseFolder(std::wstring&) override { return false; }
    bool ShowFolder(const std::wstring& folder) override {
        calls.push_back(L"ShowFolder " + folder);
        return true;
    }
    std::wstring LastUsedFolder() override { return lastUsed; }
    bool RunArchiver(const std::wstring& command) override {
        calls.push_back(L"RunArchiver " + command);
        return onArchiver ? onArchiver(command) : true;
    }
    bool AddToArchive(const std::wstring& settings, const std::wstring& folder, const std::wstring& name,
                      const std::wstring& extension) override {
        calls.push_back(L"AddToArchive " + settings + L"|" + folder + L"|" + name + L"|" + extension);
        // The archiver writes the archive where it was asked to (a fault writes nothing).
        if (!archiveWrites) return false;
        std::ofstream(ToFsPath(folder + name + L"." + extension), std::ios::binary) << "archive";
        return true;
    }
    int RunConvertDialog(const ConvertDialogRequest& request) override {
        convert = request;
        calls.push_back(L"RunConvertDialog " + std::to_wstring(request.mode));
        if (onConvert) onConvert(request);
        return 2;
    }
    int RunCsvConfigDialog(AppSettingsRecord* record) override {
        calls.push_back(record ? L"RunCsvConfigDialog record" : L"RunCsvConfigDialog none");
        return 1;
    }
    int RunFileMenuDialog(CSlaveCommand*, int variant, std::wstring& result,
                          IFileMenuFastTransfer* fast) override {
        calls.push_back(L"RunFileMenuDialog " + std::to_wstring(variant));
        fastTransfer = fast != nullptr ? (fast->IsFastTransSupported() ? 2 : 1) : 0;
        result = loggerFileAnswer;
        return loggerFileAnswer.empty() ? 2 : 1;
    }
    bool Called(const std::wstring& prefix) const {
        for (const std::wstring& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    std::wstring openAnswer, saveAnswer, lastUsed, loggerFileAnswer;
    int fastTransfer = -1;  // the last drive browser's high-speed transfer: 0 none, 1 not offered, 2 offered
    bool archiveWrites = true;
    std::function<bool(const std::wstring& command)> onArchiver;  // the extraction, when set
    ConvertDialogRequest convert;
    std::function<void(const ConvertDialogRequest&)> onConvert;  // the dialog's run (modal)
    std::vector<std::wstring> calls;
};

// A view with a recording of the simulated logger in its temp folder.
struct ReplayRig {
    ReplayRig() {
        path = rig.folder.File("Run 1.QZV").wstring();
        EXPECT_EQ(demo::MakeDemoRecording(path, 1200), L"");
        rig.Start();
        // The master table's worker probes and searches at its start, holding the free slot it
        // asks for: the tests that name the slot a file takes wait for its idle step.
        EXPECT_TRUE(WaitFor([&] { return Table().GetWorkerStep() == 14; }));
    }
    CTessaviewView& View() { return rig.View(); }
    CMasterTable& Table() { return *rig.View().GetMasterTable(); }
    CViewRig rig;
    CScriptedFileWindows windows;
    std::wstring path;
};

// A connected simulated logger whose memory holds the rig's recording (header and records as the
// file has them), its tab selected in the active window.
struct LoggerWithRecording {
    explicit LoggerWithRecording(ReplayRig& r, uint32_t address) {
        file = ReadBytes(r.path);
        recorded.reset(CreateSettingParamFromFile(r.path, 0));
        EXPECT_TRUE(recorded);
        if (!recorded) return;
        headerSize = static_cast<size_t>(recorded->GetRecord()->headerSize);
        const int recordBytes = recorded->GetRecord()->recordBytes;
        logger = &r.rig.bus.AddTcp(address);
        logger->Logger()->SetTransferHeader(file.substr(0, headerSize));
        logger->Logger()->SetTransferData(file.substr(headerSize), static_cast<uint32_t>(recordBytes));
        slot = r.Table().TakeFreeSlot(kIfLanSearch);
        PlaceSearchFound(r.Table(), slot, address);
        EXPECT_NE(r.rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0), -1);
        connected = ConnectUntilReady(r.rig, slot);
        CTabWindowCtrlEx& tabs = *r.View().GetTabWindows();
        window = tabs.FindWindowOfDevice(slot);
        if (window < 0) return;
        tabs.SetActiveWindow(window);
        tabs.GetWindow(window)->SelectTab(tabs.FindTabOfDevice(slot, window));
    }
    bool Received(const std::string& command) const {
        const std::vector<std::string> received = logger->Script().Received();
        return std::find(received.begin(), received.end(), command) != received.end();
    }
    std::string file;
    std::unique_ptr<CSettingParam, SettingsDeleter> recorded;
    size_t headerSize = 0;
    CMemoryLogger* logger = nullptr;
    int slot = -1;
    int window = -1;
    bool connected = false;
};

}  // namespace kx::test
