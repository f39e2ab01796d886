// Condition-file archives through the archiver library's ordinals, with the stand-in library beside
// the test under the library's name: real condition files in temp folders, then the archive listed
// and extracted again.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "connections/win/ArchiveEx.h"
#include "tests/common/TempFolder.h"

using namespace kx::test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the \r\n pairs and the zero byte of the test files as given. The stream closes
// on return, so the file is complete before the archiver opens it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temp folders have names with spaces ("saved work", "back 2"), which the archiver would
// otherwise split into several arguments. Quotes inside the path are not escaped.
std::wstring Quoted(const fs::path& path) {
    return L"\"" + path.wstring() + L"\"";
}

// Gives each test its own source folder and an empty target folder. The library name, the wait
// limit and the environment variable are process-wide, so they are set before and restored after
// each test; otherwise the 300 ms limit or the missing library of one test would reach the next.
class ArchiveWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        ::SetEnvironmentVariableA("KX_ARCHIVER_BUSY_MS", nullptr);
        CArchiveEx::SetLibraryName(L"7-zip32.dll");
        CArchiveEx::SetWaitLimitMs(60000);
        fs::create_directory(m_ini);
        fs::create_directory(m_out);
        WriteFile(m_ini / "KX-SIM_001.cnd", "$$DeviceEx\r\n  Slot = 1\r\n");
        // The length is given because the text holds a zero byte: 6 + 1 + 5 + 1 = 13 bytes.
        // Without it the string would end after "binary". The listing is later searched for the
        // same 13.
        WriteFile(m_ini / "logger two.cnd", std::string("binary\0bytes\xff", 13));
        WriteFile(m_ini / "notes.txt", "not a condition file");
    }
    void TearDown() override {
        ::SetEnvironmentVariableA("KX_ARCHIVER_BUSY_MS", nullptr);
        CArchiveEx::SetLibraryName(L"7-zip32.dll");
        CArchiveEx::SetWaitLimitMs(60000);
    }

    // Must stay declared before the two paths, whose initialisers read it; members are initialised
    // in declaration order.
    UniqueTempFolder m_temp{"kxarchive"};
    fs::path m_ini = m_temp.Path() / "Ini";
    fs::path m_out = m_temp.Path() / "saved work";
};

}  // namespace

TEST_F(ArchiveWin32, AddPutsEveryConditionFileIntoTheArchiveAndItExtractsWhole) {
    const struct {
        int format;
        const wchar_t* extension;
        const wchar_t* name;
        const char* type;
    } cases[] = {{2, L"", L"ws.7Z", "7z"}, {1, L"", L"ws.ZIP", "zip"}, {0, L"kxw", L"ws.kxw", "zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Add replaces the folder with the path of the archive it made, so the text is built anew
        // for each format.
        std::wstring folder = m_out.wstring() + L"\\";
        std::wstring output;
        ASSERT_TRUE(CArchiveEx::Add(m_ini.wstring(), folder, L"ws", c.extension, c.format, output))
            << output.c_str();
        EXPECT_EQ(folder, (m_out / c.name).wstring());
        ASSERT_TRUE(fs::exists(folder));
        // The library received the command as built, its output came back.
        EXPECT_NE(output.find(L"command: a -t"), std::wstring::npos);
        EXPECT_NE(output.find(L"Everything is Ok"), std::wstring::npos);

        ASSERT_TRUE(CArchiveEx::Run(L"l -r " + Quoted(folder), output)) << output.c_str();
        EXPECT_NE(output.find(L"KX-SIM_001.cnd"), std::wstring::npos);
        EXPECT_NE(output.find(L"logger two.cnd 13"), std::wstring::npos);
        EXPECT_EQ(output.find(L"notes.txt"), std::wstring::npos);
        EXPECT_NE(output.find(L"Type = " + std::wstring(c.type, c.type + strlen(c.type))),
                  std::wstring::npos);

        // One target per format, so files extracted from an earlier archive cannot make the
        // comparison pass.
        const fs::path target = m_temp.Path() / (std::string("back ") + std::to_string(c.format));
        fs::create_directory(target);
        ASSERT_TRUE(CArchiveEx::Run(L"x -hide -aoa -y " + Quoted(folder) + L" " + Quoted(target), output))
            << output.c_str();
        EXPECT_EQ(ReadFile(target / "KX-SIM_001.cnd"), ReadFile(m_ini / "KX-SIM_001.cnd"));
        EXPECT_EQ(ReadFile(target / "logger two.cnd"), ReadFile(m_ini / "logger two.cnd"));
        EXPECT_FALSE(fs::exists(target / "notes.txt"));
    }
}

TEST_F(ArchiveWin32, FailuresAreReportedWithTheArchiversText) {
    std::wstring output;
    // The archiver cannot create the archive in a folder that does not exist.
    std::wstring folder = (m_temp.Path() / "no such folder").wstring();
    EXPECT_FALSE(CArchiveEx::Add(m_ini.wstring(), folder, L"ws", L"", 2, output));
    EXPECT_NE(output.find(L"ERROR: cannot create archive"), std::wstring::npos) << output.c_str();
    // No condition files: the archiver's warning is a failure.
    folder = m_out.wstring();
    // The empty output folder serves as the source here, so no file matches *.cnd.
    EXPECT_FALSE(CArchiveEx::Add(m_out.wstring(), folder, L"ws", L"", 1, output));
    EXPECT_NE(output.find(L"no files"), std::wstring::npos);
    // An unknown command.
    EXPECT_FALSE(CArchiveEx::Run(L"q nothing", output));
    EXPECT_NE(output.find(L"ERROR"), std::wstring::npos);
}

TEST_F(ArchiveWin32, AQuoteInANameNeverReachesTheArchiver) {
    std::wstring output;
    std::wstring folder = m_out.wstring();
    // The quote in the name would close the quoted archive path and add the whole temp folder as a
    // second source.
    const std::wstring injected = L"ws\" \"" + m_temp.Path().wstring() + L"\\*";
    EXPECT_FALSE(CArchiveEx::Add(m_ini.wstring(), folder, injected, L"", 2, output));
    EXPECT_EQ(output.find(L"command:"), std::wstring::npos);
    EXPECT_TRUE(fs::is_empty(m_out));
}

TEST_F(ArchiveWin32, AMissingLibraryIsAClearFailure) {
    CArchiveEx::SetLibraryName(L"kx-no-such-archiver.dll");
    std::wstring output;
    std::wstring folder = m_out.wstring();
    EXPECT_FALSE(CArchiveEx::Add(m_ini.wstring(), folder, L"ws", L"", 2, output));
    EXPECT_NE(output.find(L"kx-no-such-archiver.dll could not be loaded"), std::wstring::npos);
    EXPECT_TRUE(fs::is_empty(m_out));
}

TEST_F(ArchiveWin32, TheWaitForARunningOperationIsBounded) {
    std::wstring folder = m_out.wstring();
    std::wstring output;
    // A short operation is waited for.
    ::SetEnvironmentVariableA("KX_ARCHIVER_BUSY_MS", "200");
    // The tick count advances in steps of some 10 to 16 ms, so 150 is asked for where the
    // operation takes 200. The unsigned difference stays right even if the counter wraps.
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(CArchiveEx::Add(m_ini.wstring(), folder, L"ws", L"", 2, output)) << output.c_str();
    EXPECT_GE(::GetTickCount() - start, 150u);

    // One that never ends is given up after the limit, as a failure.
    ::SetEnvironmentVariableA("KX_ARCHIVER_BUSY_MS", "-1");
    CArchiveEx::SetWaitLimitMs(300);
    const DWORD hung = ::GetTickCount();
    // The folder now holds the archive path from the Add above, which is why ws.7Z can be expected
    // in the partial output.
    EXPECT_FALSE(CArchiveEx::Run(L"l -r " + Quoted(folder), output));
    // Far above the 300 ms limit, so a slow machine does not fail the test, yet below the default
    // limit of 60000 ms.
    EXPECT_LT(::GetTickCount() - hung, 30000u);
    EXPECT_NE(output.find(L"did not finish"), std::wstring::npos);
    EXPECT_NE(output.find(L"ws.7Z"), std::wstring::npos);  // what it wrote so far
}
