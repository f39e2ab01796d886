// Brantel.exe under Wine, driven through its dialogs against simulated loggers: on USB through the
// simulated hexlor.dll, whose devices carry their bytes to loggers on loopback TCP in this process,
// and on TCP/IP directly for the firmware update.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "brantel/tests/UpdateFiles.h"
#include "brantel/tests/win/ProgramDriver.h"
#include "brantel/win/resource.h"
#include "tests/common/BuiltFiles.h"
#include "tests/common/ControlTextFit.h"
#include "tests/common/TempFolder.h"
#include "tests/loggersim/LoggerSim.h"
#include "tests/loggersim/SimFirmwareUpdate.h"

using namespace kx::test;

namespace {

constexpr const wchar_t* kCaption = L"Brantel";
constexpr const wchar_t* kSettingsKey = L"Software\\VELTRANO\\BRANTEL\\Settings";

std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(*p));
    return path;
}

// A folder of its own holding Brantel.exe with the simulated hexlor.dll beside it.
class CBrantelFolder {
public:
    CBrantelFolder() : m_path(MakeTempFolder("kxbrantel").wstring() + L"\\") {
        ::CopyFileW(WindowsPath(kx::test::BrantelExe()).c_str(), Exe().c_str(), FALSE);
        ::CopyFileW(WindowsPath(kx::test::HexlorSimDll()).c_str(), (m_path + L"hexlor.dll").c_str(), FALSE);
    }
    ~CBrantelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_path), ignored);
    }
    std::wstring Exe() const { return m_path + L"Brantel.exe"; }
    const std::wstring& Path() const { return m_path; }

    void Write(const std::wstring& name, const std::string& bytes) const {
        std::ofstream file(std::filesystem::path(m_path + name), std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::wstring m_path;
};

// The logger's answers to everything "Read" asks.
// A simulated Kelmar logger with the given USB ID and interface settings of its own.
class CKelmar : public CLoggerSim {
public:
    explicit CKelmar(int usbId) : CLoggerSim(SimModel::Kelmar) {
        CSimLogger& logger = *Logger();
        logger.SetValue(":IF:ID", std::to_string(usbId));
        logger.SetValue(":IF:IP", "192,168,1,20");
        logger.SetValue(":IF:GATEW", "192,168,1,1");
        logger.SetValue(":IF:DNS", "8,8,4,4");
        logger.SetValue(":IF:NAME", "\"Bench 2\"");
        logger.SetValue(":IF:KEEPA", "10M");
        logger.SetValue(":IF:USBDRIVE", "SD");
        logger.SetValue(":INFO:VER:MAIN", "1.71");
        logger.SetValue(":INFO:VER:REVI", "A");
        logger.SetValue(":INFO:VER:PAT", "3");
        logger.SetValue(":INFO:VER:OS", "3.1");
        logger.SetValue(":INFO:VER:SYS", "1.02");
    }
    CSimLogger& State() { return *Logger(); }
};

// The lines after the connection's ":IF:ID?" search, in order.
std::vector<std::string> CommandsOf(const CLoggerScript& script) {
    std::vector<std::string> lines;
    for (const std::string& line : script.Received())
        if (line != ":IF:ID?") lines.push_back(line);
    return lines;
}

std::string Narrow(const std::wstring& text) {
    std::string ascii;
    for (wchar_t c : text) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return ascii;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void WriteLanguage(DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExW(key, L"LangType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

DWORD ReadLanguage() {
    DWORD value = 0xFFFF;
    DWORD size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, L"LangType", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

class BrantelUi : public ::testing::Test {
protected:
    void SetUp() override { WriteLanguage(0); }

    // Starts Brantel with simulated USB loggers (usb id, logger) in enumeration order.
    void StartWith(const std::vector<std::pair<int, CLoggerSim*>>& loggers) {
        std::wstring bridge;
        for (const auto& [id, logger] : loggers)
            bridge +=
                (bridge.empty() ? L"" : L",") + std::to_wstring(id) + L"@" + std::to_wstring(logger->Port());
        ::SetEnvironmentVariableW(L"HEXLOR_SIM_BRIDGE", bridge.empty() ? nullptr : bridge.c_str());
        ASSERT_TRUE(m_program.Start(m_folder.Exe(), m_folder.Path()));
        m_main = m_program.WaitDialog(kCaption);
        ASSERT_NE(m_main, nullptr);
    }

    // The next message box of the program (none of the dialogs open before it).
    std::wstring AnswerBox(int button, const std::vector<HWND>& others = {}) {
        std::vector<HWND> except = others;
        except.push_back(m_main);
        MessageBoxSeen box;
        if (!WaitMessageBox(m_program, kCaption, except, box)) return L"(no box)";
        Answer(box.window, button);
        // Hidden at once; without a window manager Wine takes a while to destroy it.
        WaitUntil([&] { return !::IsWindowVisible(box.window); });
        return box.text;
    }

    void ReadAll(const std::wstring& lastValue = L"1.02") {
        Click(m_main, IDC_READ);
        // The last value read, then the controls the read enables.
        ASSERT_TRUE(WaitUntil([&] { return ItemText(m_main, IDC_VER_SYSTEM) == lastValue; }));
        ASSERT_TRUE(WaitUntil([&] { return IsItemEnabled(m_main, IDC_LAN_SET); }));
    }

    void Close() {
        Click(m_main, IDOK);
        DWORD code = 1;
        ASSERT_TRUE(m_program.WaitExit(30000, code));
        EXPECT_EQ(code, 0u);
    }

    CBrantelFolder m_folder;
    CProgramUnderTest m_program;
    HWND m_main = nullptr;
};

}  // namespace

TEST_F(BrantelUi, ReadAllOverUsbTakesTheLowestId) {
    CKelmar three(3);
    CKelmar seven(7);
    StartWith({{7, &seven}, {3, &three}});

    EXPECT_FALSE(IsItemEnabled(m_main, IDC_LAN_SET));
    EXPECT_EQ(ItemText(m_main, IDC_MAC), L"**-**-**-**-**-**");
    ReadAll();
    EXPECT_EQ(ComboSelection(m_main, IDC_USBID), 3);
    EXPECT_TRUE(IsItemChecked(m_main, IDC_DHCP_OFF));
    EXPECT_EQ(AddressText(m_main, IDC_IPADDRESS), L"192.168.1.20");
    EXPECT_EQ(AddressText(m_main, IDC_SUBNET), L"255.255.255.0");
    EXPECT_EQ(AddressText(m_main, IDC_GATEWAY), L"192.168.1.1");
    EXPECT_EQ(AddressText(m_main, IDC_DNS), L"8.8.4.4");
    EXPECT_EQ(ItemText(m_main, IDC_PORT), L"8023");
    EXPECT_EQ(ItemText(m_main, IDC_IDNAME), L"Bench 2");
    EXPECT_EQ(ComboSelection(m_main, IDC_KEEPALIVE), 4);
    EXPECT_EQ(ItemText(m_main, IDC_MAC), L"00-11-22-33-44-55");
    EXPECT_EQ(ComboSelection(m_main, IDC_USB_DRIVE), 1);
    EXPECT_EQ(ItemText(m_main, IDC_MODEL), L"Kelmar");
    EXPECT_EQ(ItemText(m_main, IDC_VER_MAIN), L"1.71");
    EXPECT_EQ(ItemText(m_main, IDC_VER_REVISION), L"A");
    EXPECT_EQ(ItemText(m_main, IDC_VER_PATTERN), L"3");
    EXPECT_EQ(ItemText(m_main, IDC_VER_OS), L"3.1");
    for (int id : {IDC_USBID,
                   IDC_FORMAT_DRIVE,
                   IDC_KEEPALIVE,
                   IDC_USB_DRIVE,
                   IDC_USBID_SET,
                   IDC_FORMAT_EXECUTE,
                   IDC_LAN_SET,
                   IDC_LAN_RESET,
                   IDC_USB_DRIVE_SET,
                   IDC_DHCP_OFF,
                   IDC_DHCP_ON,
                   IDC_IPADDRESS})
        EXPECT_TRUE(IsItemEnabled(m_main, id)) << id;
    // The logger with ID 7 was only asked for its ID.
    EXPECT_TRUE(CommandsOf(seven.Script()).empty());
    EXPECT_EQ(CommandsOf(three.Script()).size(), 16u);

    // A keep-alive value that is no item's text in capitals selects nothing; the hidden LAN "Read".
    three.Script().SetReply(":IF:KEEPA?", ":IF:KEEPA 2H");
    three.State().SetValue(":IF:DHCP", "ON");
    three.State().SetValue(":IF:MAC", "\"00-11-22-33-44-66\"");
    Click(m_main, IDC_READ_LAN);
    ASSERT_TRUE(WaitUntil([&] { return ItemText(m_main, IDC_MAC) == L"00-11-22-33-44-66"; }));
    EXPECT_EQ(ComboSelection(m_main, IDC_KEEPALIVE), -1);
    EXPECT_TRUE(IsItemChecked(m_main, IDC_DHCP_ON));
    EXPECT_FALSE(IsItemEnabled(m_main, IDC_IPADDRESS));

    // The hidden information "Read": the model and the five versions alone.
    three.Script().ClearReceived();
    three.State().SetValue(":INFO:VER:SYS", "1.03");
    Click(m_main, IDC_READ_INFO);
    ASSERT_TRUE(WaitUntil([&] { return ItemText(m_main, IDC_VER_SYSTEM) == L"1.03"; }));
    EXPECT_EQ(CommandsOf(three.Script()),
              (std::vector<std::string>{"*IDN?",
                                        ":INFO:VER:MAIN?",
                                        ":INFO:VER:REVISION?",
                                        ":INFO:VER:PAT?",
                                        ":INFO:VER:OS?",
                                        ":INFO:VER:SYS?"}));
    Close();
}

TEST_F(BrantelUi, SetCommandsReachTheLogger) {
    CKelmar logger(3);
    StartWith({{3, &logger}});
    ReadAll();
    logger.Script().ClearReceived();

    // USB ID, then "*SAV".
    Choose(m_main, IDC_USBID, 5);
    Click(m_main, IDC_USBID_SET);
    ASSERT_TRUE(WaitUntil([&] { return CommandsOf(logger.Script()).size() == 2; }));
    EXPECT_EQ(CommandsOf(logger.Script()), (std::vector<std::string>{":IF:ID 5", "*SAV"}));
    EXPECT_EQ(logger.State().Value(":IF:ID"), "5");
    logger.Script().ClearReceived();

    // USB drive mode.
    Choose(m_main, IDC_USB_DRIVE, 2);
    Click(m_main, IDC_USB_DRIVE_SET);
    ASSERT_TRUE(WaitUntil([&] { return CommandsOf(logger.Script()).size() == 1; }));
    EXPECT_EQ(CommandsOf(logger.Script()), std::vector<std::string>{":IF:USBDRIVE SSD"});
    EXPECT_EQ(logger.State().Value(":IF:USBDRIVE"), "SSD");
    logger.Script().ClearReceived();

    // LAN settings with DHCP off: the four addresses, port, name, keep-alive, then "*SAV".
    SetAddress(m_main, IDC_IPADDRESS, 10, 1, 2, 3);
    SetAddress(m_main, IDC_SUBNET, 255, 255, 0, 0);
    SetAddress(m_main, IDC_GATEWAY, 10, 1, 0, 1);
    SetAddress(m_main, IDC_DNS, 10, 1, 0, 2);
    SetItemText(m_main, IDC_PORT, L"8024");
    SetItemText(m_main, IDC_IDNAME, L"Line 4");
    Choose(m_main, IDC_KEEPALIVE, 2);
    Click(m_main, IDC_LAN_SET);
    ASSERT_TRUE(WaitUntil([&] { return Contains(CommandsOf(logger.Script()), "*SAV"); }));
    EXPECT_EQ(CommandsOf(logger.Script()),
              (std::vector<std::string>{":IF:DHCP OFF",
                                        ":IF:IP 10,1,2,3",
                                        ":IF:SUBN 255,255,0,0",
                                        ":IF:GATEW 10,1,0,1",
                                        ":IF:DNS 10,1,0,2",
                                        ":IF:PORT 8024",
                                        ":IF:NAME \"Line 4\"",
                                        ":IF:KEEPA 30s",
                                        "*SAV"}));
    EXPECT_EQ(logger.State().Value(":IF:IP"), "10,1,2,3");
    EXPECT_EQ(logger.State().Value(":IF:DNS"), "10,1,0,2");
    EXPECT_EQ(logger.State().Value(":IF:NAME"), "\"Line 4\"");
    EXPECT_EQ(logger.State().Value(":IF:KEEPA"), "30S");
    EXPECT_TRUE(logger.State().Errors().empty());
    logger.Script().ClearReceived();

    // DHCP on: the addresses are neither editable nor sent.
    Press(m_main, IDC_DHCP_ON);
    ASSERT_TRUE(WaitUntil([&] { return !IsItemEnabled(m_main, IDC_IPADDRESS); }));
    Click(m_main, IDC_LAN_SET);
    ASSERT_TRUE(WaitUntil([&] { return Contains(CommandsOf(logger.Script()), "*SAV"); }));
    EXPECT_EQ(CommandsOf(logger.Script()),
              (std::vector<std::string>{
                  ":IF:DHCP ON", ":IF:PORT 8024", ":IF:NAME \"Line 4\"", ":IF:KEEPA 30s", "*SAV"}));
    logger.Script().ClearReceived();

    // A name that would end its quotes early is refused before anything is sent.
    SetItemText(m_main, IDC_IDNAME, L"a\";:FILE:FORM \"SD");
    Click(m_main, IDC_LAN_SET);
    EXPECT_EQ(AnswerBox(IDOK), L"Please check the settings.");
    EXPECT_TRUE(logger.Script().Received().empty());

    // Reset: the logger's factory addresses come back into the controls.
    Click(m_main, IDC_LAN_RESET);
    EXPECT_EQ(AnswerBox(IDOK), L"Reset Complete !!");
    EXPECT_EQ(AddressText(m_main, IDC_IPADDRESS), L"192.168.0.10");
    EXPECT_EQ(AddressText(m_main, IDC_DNS), L"0.0.0.0");
    logger.Script().SetReply(":IF:RESET?", ":IF:RESET NG");
    Click(m_main, IDC_LAN_RESET);
    EXPECT_EQ(AnswerBox(IDOK), L"Reset Failed !!");
    Close();
}

TEST_F(BrantelUi, FormatWaitsForTheDriveOffTheDialogThread) {
    CKelmar logger(3);
    logger.Script().SetReply(":FILE:CD \"\\SD\";CD?", ":FILE:CD \"\\SD1\"");
    StartWith({{3, &logger}});
    ReadAll();
    logger.Script().ClearReceived();

    // The drive's root is another one: nothing is formatted.
    Choose(m_main, IDC_FORMAT_DRIVE, 1);
    Click(m_main, IDC_FORMAT_EXECUTE);
    EXPECT_EQ(AnswerBox(IDOK), L"Please check a target.");
    EXPECT_EQ(CommandsOf(logger.Script()), std::vector<std::string>{":FILE:CD \"\\SD\";CD?"});

    // Cancel at the question: nothing is formatted either.
    logger.Script().Clear(":FILE:CD \"\\SD\";CD?");  // the logger changes to the drive's root
    Click(m_main, IDC_FORMAT_EXECUTE);
    EXPECT_EQ(AnswerBox(IDCANCEL), L"Are you sure ??");
    EXPECT_TRUE(logger.State().FormattedDrives().empty());

    // Formatting: the dialog stays responsive (its thread answers) while the logger is busy.
    logger.State().SetFormatPolls(1);
    logger.Script().SetReply(":STAT:COND?", ":STAT:COND 2048");  // until the test lets it finish
    Click(m_main, IDC_FORMAT_EXECUTE);
    EXPECT_EQ(AnswerBox(IDOK), L"Are you sure ??");
    HWND popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND window : m_program.Dialogs())
            if (ItemText(window, IDC_POPUP_TEXT) == L"Now formatting...") popup = window;
        return popup != nullptr;
    }));
    const auto polls = [&] {
        const auto lines = logger.Script().Received();
        return std::count(lines.begin(), lines.end(), ":STAT:COND?");
    };
    ASSERT_TRUE(WaitUntil([&] { return polls() >= 3; }));
    EXPECT_FALSE(::IsWindowEnabled(m_main));
    DWORD_PTR answered = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(m_main, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answered));
    logger.Script().Clear(":STAT:COND?");
    EXPECT_EQ(AnswerBox(IDOK), L"Format Complete !!");
    EXPECT_EQ(logger.State().FormattedDrives(), std::vector<std::string>{"SD"});
    EXPECT_FALSE(::IsWindowVisible(popup));
    // The box gives its owner back once its modal loop ends, a moment after it is hidden.
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(m_main); }));

    // A status reply without a value ends the wait with a message.
    logger.Script().SetReply(":STAT:COND?", ":STAT:COND");
    Click(m_main, IDC_FORMAT_EXECUTE);
    EXPECT_EQ(AnswerBox(IDOK), L"Are you sure ??");
    EXPECT_EQ(AnswerBox(IDOK), L"No answer to the format status !!");
    Close();
}

TEST_F(BrantelUi, LanguageFromTheRegistryAndBack) {
    WriteLanguage(1);
    StartWith({});
    EXPECT_EQ(ComboSelection(m_main, IDC_LANGUAGE), 1);
    EXPECT_EQ(ItemText(m_main, IDC_READ), L"読み込み");
    // Every label and button of the dialog shows its whole text, in Japanese and in English.
    const std::vector<ClippedText> japanese = ClippedControlTexts(m_main);
    EXPECT_TRUE(japanese.empty()) << DescribeClipped(japanese);
    EXPECT_EQ(ItemText(m_main, IDC_LABEL_KEEPALIVE), L"無通信時切断");
    EXPECT_EQ(ComboItemText(m_main, IDC_FORMAT_DRIVE, 0), L"内蔵フラッシュ");
    EXPECT_EQ(ComboItemText(m_main, IDC_USB_DRIVE, 1), L"SDカード");
    EXPECT_EQ(ComboItemText(m_main, IDC_USB_DRIVE, 2), L"SSDユニット");

    // No logger on USB: the message in the language chosen.
    Click(m_main, IDC_READ);
    EXPECT_EQ(AnswerBox(IDOK), L"接続に失敗しました !!");

    // The about box from the system menu.
    ::PostMessageW(m_main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const HWND about = m_program.WaitDialog(L"バージョン情報 Brantel");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(ItemText(about, IDC_ABOUT_TEXT), L"Brantel V1.01");
    Answer(about, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(about); }));

    Choose(m_main, IDC_LANGUAGE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ItemText(m_main, IDC_READ) == L"Read"; }));
    const std::vector<ClippedText> english = ClippedControlTexts(m_main);
    EXPECT_TRUE(english.empty()) << DescribeClipped(english);
    EXPECT_EQ(ComboItemText(m_main, IDC_FORMAT_DRIVE, 0), L"Internal FLASH");
    Click(m_main, IDC_READ);
    EXPECT_EQ(AnswerBox(IDOK), L"Connection Failed !!");
    Close();
    EXPECT_EQ(ReadLanguage(), 0u);
}

class BrantelUpdateUi : public BrantelUi {
protected:
    HWND OpenUpdate() {
        Click(m_main, IDC_FIRMWARE_UPDATE);
        HWND update = m_program.WaitDialog(L"Firmware Update");
        EXPECT_NE(update, nullptr);
        return update;
    }

    // Picks a file through the open-file dialog, as the user types its path.
    void Browse(HWND update, const std::wstring& name) {
        Click(update, IDC_UPD_BROWSE);
        HWND files = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            files = m_program.FindDialog(L"", {m_main, update});
            return files && (::GetDlgItem(files, 0x47C) || ::GetDlgItem(files, 0x480));
        }));
        const int nameField = ::GetDlgItem(files, 0x47C) ? 0x47C : 0x480;
        ASSERT_TRUE(SetItemText(files, nameField, m_folder.Path() + name));
        Answer(files, IDOK);
        ASSERT_TRUE(WaitUntil([&] { return ItemText(update, IDC_UPD_FILE) == name; }));
    }

    std::wstring Status(HWND update) { return ItemText(update, IDC_UPD_STATUS); }

    bool WaitIdle(HWND update) {
        return WaitUntil(
            [&] { return IsItemEnabled(update, IDC_UPD_START) && IsItemEnabled(update, IDCANCEL); },
            std::chrono::milliseconds(120000));
    }

    static std::string Sections(const std::vector<std::string>& sections) {
        std::string bytes;
        for (const std::string& s : sections) bytes += s;
        return bytes;
    }
};

TEST_F(BrantelUpdateUi, OverTcpFromStartToEnd) {
    CLoggerSim logger(SimModel::Kelmar);
    CSimFirmwareUpdate receiver;
    logger.Script().SetFirmwareUpdate(&receiver);
    StartWith({});
    const HWND update = OpenUpdate();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(ComboItemText(update, IDC_UPD_MODEL, 0), L"Kelmar");
    EXPECT_TRUE(IsItemChecked(update, IDC_UPD_USB));
    EXPECT_FALSE(IsItemEnabled(update, IDC_UPD_IPADDRESS));
    EXPECT_EQ(AddressText(update, IDC_UPD_IPADDRESS), L"192.168.0.1");
    EXPECT_EQ(ItemText(update, IDC_UPD_PORT), L"8023");
    EXPECT_FALSE(IsItemEnabled(update, IDC_UPD_START));

    Press(update, IDC_UPD_TCP);
    ASSERT_TRUE(WaitUntil([&] { return IsItemEnabled(update, IDC_UPD_IPADDRESS); }));
    SetAddress(update, IDC_UPD_IPADDRESS, 127, 0, 0, 1);
    SetItemText(update, IDC_UPD_PORT, std::to_wstring(logger.Port()));

    // A file whose record is off by one is refused before the logger hears of it.
    std::string bad = UpdateHeader(KelmarLine(kx::kRomMain), 1) + UpdateSection(3);
    bad[56 + 18 + 5] ^= 0x01;
    m_folder.Write(L"bad1.Kelmar", bad);
    Browse(update, L"bad1.Kelmar");
    EXPECT_EQ(ItemText(update, IDC_UPD_HEADER).substr(0, 30), L"VELTRANO Kelmar MAIN ROM      ");
    Click(update, IDC_UPD_START);
    ASSERT_TRUE(
        WaitUntil([&] { return Status(update).find(L"Check Sum is Inaccurate.") != std::wstring::npos; }));
    ASSERT_TRUE(WaitIdle(update));
    EXPECT_EQ(logger.Connections(), 0);

    // A SUB image over two parts: part 2 is missing until the user puts it in.
    const std::string sub = KelmarLine(kx::kRomSub);
    m_folder.Write(L"sub1.Kelmar", UpdateHeader(sub.c_str(), 1) + UpdateSection(70).substr(0, 70 * 18));
    const std::string part2 =
        UpdateHeader(sub.c_str(), 2) + UpdateSection(1, 8, 90) + UpdateSection(3, 255, 7);
    Browse(update, L"sub1.Kelmar");
    Click(update, IDC_UPD_START);
    MessageBoxSeen prompt;
    ASSERT_TRUE(WaitMessageBox(m_program, kCaption, {m_main}, prompt));
    EXPECT_EQ(prompt.text, L"Please put in Disk 2.");
    // While it runs, nothing changes what the worker was given, and the dialog stays.
    for (int id : {IDC_UPD_START,
                   IDCANCEL,
                   IDC_UPD_BROWSE,
                   IDC_UPD_MODEL,
                   IDC_UPD_USB,
                   IDC_UPD_TCP,
                   IDC_UPD_IPADDRESS,
                   IDC_UPD_PORT})
        EXPECT_FALSE(IsItemEnabled(update, id)) << id;
    EXPECT_EQ(logger.Connections(), 0);  // nothing goes out before the whole image is there
    m_folder.Write(L"sub2.Kelmar", part2);
    Answer(prompt.window, IDOK);
    ASSERT_TRUE(WaitIdle(update));
    ASSERT_NE(Status(update).find(L"Transmission was completed."), std::wstring::npos)
        << Narrow(Status(update));
    EXPECT_NE(Status(update).find(L"\r\nRecord（64）Sending...\r\nSTART Record Sending..."),
              std::wstring::npos)
        << Narrow(Status(update));
    // The END byte needs no answer: the logger may still be taking it in.
    ASSERT_TRUE(WaitUntil([&] { return receiver.Finished(); }));
    EXPECT_EQ(receiver.Header(), UpdateHeader(sub.c_str(), 1));
    const auto sections = receiver.Sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].size(), 71u);
    EXPECT_EQ(sections[1].size(), 3u);
    EXPECT_EQ(Sections(sections[0]), UpdateSection(70).substr(0, 70 * 18) + UpdateRecord(8, 90));
    EXPECT_EQ(Sections(sections[1]) + std::string(1, '\0'), UpdateSection(3, 255, 7));

    Click(update, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(update); }));
    Close();
}

TEST_F(BrantelUpdateUi, OverUsbFromStartToEnd) {
    CKelmar logger(2);
    CSimFirmwareUpdate receiver;
    logger.Script().SetFirmwareUpdate(&receiver);
    StartWith({{2, &logger}});
    const HWND update = OpenUpdate();
    ASSERT_NE(update, nullptr);

    const std::string image = UpdateHeader(KelmarLine(kx::kRomMain), 1) + UpdateSection(1 + 64, 255, 3);
    m_folder.Write(L"Main.Kelmar", image);
    Browse(update, L"Main.Kelmar");
    Click(update, IDC_UPD_START);
    ASSERT_TRUE(WaitUntil([&] { return !IsItemEnabled(update, IDC_UPD_START); }));
    ASSERT_TRUE(WaitIdle(update));
    ASSERT_NE(Status(update).find(L"Transmission was completed."), std::wstring::npos)
        << Narrow(Status(update));
    // The END byte needs no answer: the logger may still be taking it in.
    ASSERT_TRUE(WaitUntil([&] { return receiver.Finished(); }));
    const auto sections = receiver.Sections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(Sections(sections[0]) + std::string(1, '\0'), image.substr(56));
    EXPECT_EQ(receiver.Acknowledgements(), 2);
    const auto lines = logger.Script().Received();
    EXPECT_TRUE(Contains(lines, ":UP:EXEC"));
    Click(update, IDCANCEL);
    Close();
}
