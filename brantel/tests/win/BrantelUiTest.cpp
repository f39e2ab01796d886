// Brantel.exe under Wine, driven through its dialogs against simulated loggers: on USB through the
// simulated hexlor.dll, whose devices carry their bytes to loggers on loopback TCP in this process.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "brantel/tests/win/ProgramDriver.h"
#include "brantel/win/resource.h"
#include "tests/loggersim/LoggerSim.h"

using namespace kx::test;

namespace {

std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(*p));
    return path;
}

// A folder of its own holding Brantel.exe with the simulated hexlor.dll beside it.
class CBrantelFolder {
public:
    CBrantelFolder() {
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        std::random_device random;
        do {
            m_path = std::wstring(base) + L"kxbrantel_" + std::to_wstring(random()) + L"\\";
        } while (!::CreateDirectoryW(m_path.c_str(), nullptr));
        ::CopyFileW(WindowsPath(KX_BRANTEL_EXE).c_str(), Exe().c_str(), FALSE);
        ::CopyFileW(WindowsPath(KX_HEXLOR_SIM_DLL).c_str(), (m_path + L"hexlor.dll").c_str(), FALSE);
    }
    ~CBrantelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_path), ignored);
    }
    std::wstring Exe() const { return m_path + L"Brantel.exe"; }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

void ScriptLogger(CLoggerScript& script, int usbId) {
    script.SetReply(":IF:ID?", ":IF:ID " + std::to_string(usbId));
    script.SetReply(":IF:DHCP?", ":IF:DHCP OFF");
    script.SetReply(":IF:IP?", ":IF:IP 192,168,1,20");
    script.SetReply(":IF:SUBN?", ":IF:SUBN 255,255,255,0");
    script.SetReply(":IF:GATEW?", ":IF:GATEW 192,168,1,1");
    script.SetReply(":IF:DNS?", ":IF:DNS 8,8,4,4");
    script.SetReply(":IF:PORT?", ":IF:PORT 8023");
    script.SetReply(":IF:NAME?", ":IF:NAME \"Bench 2\"");
    script.SetReply(":IF:KEEPA?", ":IF:KEEPA 10M");
    script.SetReply(":IF:MAC?", ":IF:MAC \"00-11-22-33-44-55\"");
    script.SetReply(":IF:USBDRIVE?", ":IF:USBDRIVE SD");
    script.SetReply("*IDN?", "*IDN VELTRANO,Kelmar,1234,1.71");
    script.SetReply(":INFO:VER:MAIN?", ":INFO:VER:MAIN 1.71");
    script.SetReply(":INFO:VER:REVISION?", ":INFO:VER:REVISION A");
    script.SetReply(":INFO:VER:PAT?", ":INFO:VER:PAT 3");
    script.SetReply(":INFO:VER:OS?", ":INFO:VER:OS 3.1");
    script.SetReply(":INFO:VER:SYS?", ":INFO:VER:SYS 1.02");
}

class BrantelUi : public ::testing::Test {
protected:
    void StartWith(const std::vector<CLoggerSim*>& loggers, const std::vector<int>& ids) {
        std::wstring bridge;
        for (std::size_t i = 0; i < loggers.size(); ++i)
            bridge += (i ? L"," : L"") + std::to_wstring(ids[i]) + L"@" + std::to_wstring(loggers[i]->Port());
        ::SetEnvironmentVariableW(L"HEXLOR_SIM_BRIDGE", bridge.empty() ? nullptr : bridge.c_str());
        ASSERT_TRUE(m_program.Start(m_folder.Exe(), m_folder.Path()));
        m_main = m_program.WaitDialog(L"Brantel");
        ASSERT_NE(m_main, nullptr);
    }

    CBrantelFolder m_folder;
    CProgramUnderTest m_program;
    HWND m_main = nullptr;
};

}  // namespace

TEST_F(BrantelUi, ReadAllOverUsbTakesTheLowestId) {
    CLoggerSim three;
    CLoggerSim seven;
    ScriptLogger(three.Script(), 3);
    ScriptLogger(seven.Script(), 7);
    StartWith({&seven, &three}, {7, 3});

    EXPECT_FALSE(IsItemEnabled(m_main, IDC_LAN_SET));
    Click(m_main, IDC_READ);
    ASSERT_TRUE(WaitUntil([&] { return ItemText(m_main, IDC_VER_SYSTEM) == L"1.02"; }));
    EXPECT_EQ(ComboSelection(m_main, IDC_USBID), 3);
    EXPECT_EQ(AddressText(m_main, IDC_IPADDRESS), L"192.168.1.20");
    EXPECT_EQ(ItemText(m_main, IDC_IDNAME), L"Bench 2");
    EXPECT_EQ(ComboSelection(m_main, IDC_KEEPALIVE), 4);
    EXPECT_EQ(ItemText(m_main, IDC_MAC), L"00-11-22-33-44-55");
    EXPECT_EQ(ItemText(m_main, IDC_MODEL), L"Kelmar");
    EXPECT_EQ(ComboSelection(m_main, IDC_USB_DRIVE), 1);
    EXPECT_TRUE(IsItemEnabled(m_main, IDC_LAN_SET));
    for (const std::string& line : seven.Script().Received()) EXPECT_EQ(line, ":IF:ID?");

    Click(m_main, IDOK);
    DWORD code = 1;
    ASSERT_TRUE(m_program.WaitExit(20000, code));
    EXPECT_EQ(code, 0u);
}
