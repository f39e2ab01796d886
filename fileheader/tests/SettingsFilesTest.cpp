// "IniFile.cnd", condition files and group files: what the writers write is
// what the readers read back (application record, 100 saved loggers, view
// state, calculated channels), the key parsers' rules on single lines, and
// numbers from files that would reach past a table.
#include <gtest/gtest.h>

#include <limits>

#include "core/hub/HubDefaults.h"
#include "core/util/EncodedText.h"
#include "core/util/FileIo.h"
#include "core/util/UserProtection.h"
#include "core/values/TimeText.h"
#include "fileheader/SettingsFiles.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "settings/SettingParam.h"

namespace kx::test {
namespace {

// A settings file or condition file of the given key lines (sections included) and its end.
std::wstring WriteLines(const TempFolder& temp, const std::wstring& name, const std::string& lines) {
    // The end line is added here, so callers give sections and keys alone. Their last line must
    // end in CR LF, or "$EndHeader" would become part of its value. A second call with the same
    // name replaces the file.
    const std::wstring path = temp.File(name);
    WriteBytes(path, lines + "$EndHeader\r\n");
    return path;
}

// Reads over a copy of the given start record, so a test can tell a field that a line set from one
// it left alone. EXPECT_TRUE is used because an ASSERT cannot stand in a function that returns a
// value.
AppSettingsRecord ReadApp(const std::wstring& path, AppSettingsRecord start = {}) {
    CFileHeaderEx h(nullptr);
    EXPECT_TRUE(h.ReadAppSettings(path, &start));
    return start;
}

// The null third argument means that no settings object takes part: what comes back is what the
// lines put into the entry itself.
stDeviceEntry ReadEntry(const std::wstring& path, stDeviceEntry start = {}) {
    CFileHeaderEx h(nullptr);
    EXPECT_TRUE(h.ReadConditionFile(path, &start, nullptr));
    return start;
}

// Every field of the application record set to a value of its own.
std::unique_ptr<AppSettingsRecord> FilledRecord() {
    auto r = std::make_unique<AppSettingsRecord>();
    r->Model = L"Tessaview";
    // The record holds this password in its protected form. The tests thus compare protected forms
    // after reading, and look for the clear text "lock" in the file to show that it did not get
    // there.
    r->Password = EncodeProtectedText(L"lock\u00e9", kDefaultProtectedTextOffset);
    r->Language = 3;
    r->WallBmp = L"wall, blue.bmp";
    r->PCIcon = {12, 34};
    r->TrashIcon = {56, 78};
    r->MultiWindow = {1, 2, 3, 4};
    r->MultiWindowSet = 2;
    r->CsvDelimiter = 3;
    r->DecimalMark = 2;
    r->FrameRate = 20;
    r->WaveDrawCpu = 5;
    r->WaveDrawSleepTimer = 6;
    r->DrawTimerBit = 7;
    r->BackCompress = 8;
    r->ShrinkLimit = 9;
    r->MaxTab = 12;
    r->WindowRect = {10, 20, 810, 620};
    r->MaxSizeFlag = 1;
    r->AutoConnectFlag = 1;
    r->LanPort = 8023;
    r->LanAddress = 0xC0A80001;  // 192.168.0.1
    r->LanText = L"host, \"lab\"";
    r->LanNumbers = {7, 2};  // COM port, mode
    r->QzvCsvFormat = 2;
    r->ConvertArea = 2;
    r->WindowSeparator_H = 0.25;
    r->WindowSeparator_W = 0.75;
    r->StartStopMsgFlag = 1;
    r->AutoPulseCountSpanFlag = 1;
    r->WirelessMode = 1;
    r->CheckSum = 0;
    r->DebugMode = 1;
    r->DebugLogOn = 1;
    r->DefaultColorBit = 24;
    r->RebootFlag = 1;
    r->DebugParam = L"trace=1";
    r->Mail.SecType = 1;
    r->Mail.SslType = 2;
    r->Mail.SMTPServ = CEncryptionCompoundMainParam().Encode(L"smtp.example");
    r->Mail.SMTPPort = 587;
    r->Mail.FromAddr = CEncryptionCompoundMainParam().Encode(L"a@example");
    r->Mail.POPServ = CEncryptionCompoundMainParam().Encode(L"pop.example");
    r->Mail.POPPort = 995;
    r->Mail.Account = CEncryptionCompoundMainParam().Encode(L"acct");
    r->Mail.Password = CEncryptionCompoundMainParam().Encode(L"secret\u3042");
    r->Mail.ToAddr = CEncryptionCompoundMainParam().Encode(L"b@example");
    r->Mail.CCAddr = CEncryptionCompoundMainParam().Encode(L"c@example");
    r->Mail.Title = L"Start, please";
    // Written as it stands, this text would end the header early and add a password line of its
    // own. It must travel as one line, with its breaks turned into marks.
    r->Mail.Message = L"line one\r\n$EndHeader\r\n  Password = x";
    r->PrintAdjust = 1;
    r->PrintBack = 2;
    r->PrintArea = 3;
    r->PrintXAxis = 4;
    r->PrintYAxis = 5;
    // Add puts the newest path first, so counting down leaves "run 0" in front and "run 9" last.
    // Ten paths fill the ten "NO" lines, and the comma in each name must not split its line.
    for (int i = 9; i >= 0; --i) r->RecentFiles.Add(L"C:\\data\\run " + std::to_wstring(i) + L", part.QZV");
    r->CameraFunc = 1;
    r->CameraPath = L"C:\\img";
    r->CameraAnalyze = 1;
    r->CameraFileName = L"Cam_2020-01-02_03-04-05.jpg";
    // The third and seventh numbers stay 0 because the "Position" and "Size" lines carry the other
    // six and have no place for them; a value there would be lost on the way through the file.
    r->CameraPosition = {11, 16, 0, 19, 22, 25, 0, 1};
    r->CameraSize = {4, 2, 0, 2, 2, 2, 0, 3};
    // 100 saved loggers, every tenth with a comma in its name; the chain head of
    // entry k > 0 is the slot of entry 0.
    for (int i = 0; i < kDeviceEntryCount; ++i) {
        stDeviceEntry& e = r->Device[static_cast<size_t>(i)];
        e.KeyCode = L"Tessaview-UsbNo" + std::to_wstring(i) + (i % 10 == 0 ? L"-A,B" : L"-");
        e.IF = i % 4;
        e.ST = 4;
        e.MultiWindow = 1 + i % 9;
        // Entries 0 and 50 share slot 0 and so have no parent in the test below. The other 98 must
        // name entry 0, the first one found with that slot, and not entry 50.
        e.Slave = i % 50;
    }
    return r;
}

TEST(SettingsFile, ApplicationRecordAndHundredLoggersReadBackUnchanged) {
    TempFolder temp;
    auto written = FilledRecord();
    SettingsWriteContext context;
    // Slot 0 is its own end of the chain and answers -1; every other slot answers 0. The writer
    // turns that slot into the name of the entry holding it, which comes back as ParentKey.
    context.parentSlot = [](int slot) { return slot == 0 ? -1 : 0; };
    const std::wstring path = temp.File(L"IniFile.cnd");
    ASSERT_EQ(WriteSettingsFile(path, *written, temp.Path(), context), 1);
    const std::string bytes = ReadBytes(path);
    // The clear texts of the passwords never reach the file.
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
    EXPECT_EQ(bytes.find("lock"), std::string::npos);
    // A text's line breaks stay inside its line.
    EXPECT_EQ(FindLine(bytes, "$$Mail", "  Message"),
              "  Message     = \"line one<CR>$EndHeader<CR>  Password = x\"");

    AppSettingsRecord read;
    CFileHeaderEx h(nullptr);
    ASSERT_TRUE(h.ReadAppSettings(path, &read));
    // The expected values come from the record after the write, not before it, because
    // WriteSettingsFile may change the entries it is given, as the next test shows.
    AppSettingsRecord expected = *written;
    // The saved list carries names, restore marks and parents; the kind comes from each
    // entry's condition file.
    for (int i = 0; i < kDeviceEntryCount; ++i) {
        stDeviceEntry& e = expected.Device[static_cast<size_t>(i)];
        const stDeviceEntry& r = read.Device[static_cast<size_t>(i)];
        // Names at 0, 10, 20 and so on contain a comma and are followed by a window number and
        // perhaps a parent name. They come back whole only if the writer quotes them and the
        // reader undoes it.
        EXPECT_EQ(r.KeyCode, e.KeyCode) << i;
        EXPECT_EQ(r.RestoreMark, e.MultiWindow) << i;
        EXPECT_EQ(r.ParentKey, i % 50 == 0 ? L"" : expected.Device[0].KeyCode) << i;
        EXPECT_EQ(r.IF, -1) << i;
    }
#ifdef _WIN32
    // Sealed for the user where the system offers it.
    EXPECT_EQ(FindLine(bytes, "$Application", "  Password").rfind("  Password    = $DP1:", 0), 0u);
    EXPECT_EQ(FindLine(bytes, "$$Mail", "  Password").rfind("  Password    = $DP1:", 0), 0u);
#endif
    EXPECT_EQ(read.Mail.Password, expected.Mail.Password);
    EXPECT_EQ(read.Password, expected.Password);
    EXPECT_EQ(read.LanText, expected.LanText);
    EXPECT_EQ(read.Mail.Message, expected.Mail.Message);
    EXPECT_TRUE(read.RecentFiles == expected.RecentFiles);
    // Field by field through a byte-exact second write, once the condition files gave
    // the entries their kind, state, window and slot.
    for (int i = 0; i < kDeviceEntryCount; ++i) {
        // The reader stores the saved window number in RestoreMark while the writer takes it from
        // MultiWindow. Without these copies the second file would lack lines, since an entry with
        // MultiWindow 0 gives none.
        stDeviceEntry& r = read.Device[static_cast<size_t>(i)];
        const stDeviceEntry& w = written->Device[static_cast<size_t>(i)];
        r.IF = w.IF;
        r.ST = w.ST;
        r.MultiWindow = w.MultiWindow;
        r.Slave = w.Slave;
    }
    ASSERT_EQ(WriteSettingsFile(temp.File(L"again.cnd"), read, temp.Path(), context), 1);
    // Sealed passwords differ from seal to seal; every other line is the same.
    auto withoutPasswords = [](const std::string& b) {
        std::vector<std::string> lines = HeaderLines(b);
        // Drops the "Password" lines of "$Application" and of "$$Mail" alike, on both sides of the
        // comparison. The lines that remain must agree in content and in order.
        std::erase_if(lines, [](const std::string& l) { return l.rfind("  Password", 0) == 0; });
        return lines;
    };
    EXPECT_EQ(withoutPasswords(ReadBytes(temp.File(L"again.cnd"))), withoutPasswords(bytes));
}

TEST(SettingsFile, LineFormsOfTheWriter) {
    TempFolder temp;
    auto r = FilledRecord();
    r->MaxTab = 34;
    // These are values for which the writer leaves the line out: 16 here, 0 for the three switches
    // and an empty DebugParam. FindLine gives an empty string for a missing line, which is what
    // the checks below rely on.
    r->DefaultColorBit = 16;
    r->WirelessMode = 0;
    r->DebugMode = 0;
    r->RebootFlag = 0;
    r->DebugParam.clear();
    r->RecentFiles.clear();
    r->RecentFiles.Add(L"C:\\a.QZV");
    // Empties the 100 entries first, so that the "NOE" lines found below can come from nothing but
    // the entries set here.
    for (stDeviceEntry& e : r->Device) e = stDeviceEntry{};
    r->Device[0].KeyCode = L"A";
    r->Device[0].IF = 0;
    r->Device[0].MultiWindow = 1;
    r->Device[1].KeyCode = L"B";  // MultiWindow 0: no line, no gap
    r->Device[1].IF = 0;
    r->Device[2].KeyCode = L"C";
    r->Device[2].IF = 0;
    r->Device[2].MultiWindow = 2;
    r->Device[2].ST = 2;
    r->Device[3].KeyCode = L"gone";  // a file entry whose files left the recent list
    r->Device[3].IF = 5;
    r->Device[3].ReviewFile = L"C:\\old.QZV";
    // The writer looks for an entry's condition file in the folder it is given, under the entry's
    // KeyCode. Dropping entry 3 must also delete this file; without it, the check at the end would
    // prove nothing.
    WriteBytes(temp.File(L"gone.cnd"), "$EndHeader\r\n");
    r->Device[4].KeyCode = L"kept";
    r->Device[4].IF = 5;
    r->Device[4].ST = 7;
    r->Device[4].MultiWindow = 3;
    // This path is in the recent list, which keeps entry 4. Entry 3 has the same IF value but a
    // path that is not in the list, and goes.
    r->Device[4].ReviewFile = L"C:\\a.QZV";
    r->Device[5].KeyCode = L"demo.QZV";
    r->Device[5].IF = 4;
    r->Device[5].MultiWindow = 1;
    r->Device[6].KeyCode = L"y.QZV";
    r->Device[6].IF = 6;
    r->Device[6].MultiWindow = 2;
    r->Device[6].ReplayText = L"x.QZV";
    const std::wstring path = temp.File(L"IniFile.cnd");
    ASSERT_EQ(WriteSettingsFile(path, *r, temp.Path()), 1);
    const std::string b = ReadBytes(path);
    EXPECT_EQ(FindLine(b, "$Application", "  MaxTab"), "  MaxTab      = MAX");
    // The rectangle {10, 20, 810, 620} is written as its second, fourth, first and third number.
    // The reader has to undo the same order, or a window would come back with its sides exchanged.
    EXPECT_EQ(FindLine(b, "$Application", "  WindowRect"), "  WindowRect  = 20, 620, 10, 810");
    // The address is written as four numbers from the highest byte down. The text has a comma and
    // quotes, so it is quoted and its inner quotes doubled. LanNumbers {7, 2} goes out in reverse,
    // the mode before the COM port.
    EXPECT_EQ(FindLine(b, "$Application", "  LanSetting"),
              "  LanSetting  = 8023, 192,168,0,1, \"host, \"\"lab\"\"\", 2, 7");
    EXPECT_EQ(FindLine(b, "$Application", "  DefaultColorBit"), "");
    EXPECT_EQ(FindLine(b, "$Application", "  WirelessMode"), "");
    EXPECT_EQ(FindLine(b, "$Application", "  DebugMode"), "");
    EXPECT_EQ(FindLine(b, "$Application", "  RebootFlag"), "");
    EXPECT_EQ(FindLine(b, "$Application", "  DebugParam"), "");
    EXPECT_EQ(FindLine(b, "$$FilePath", "  NO1 "), "  NO1         = C:\\a.QZV");
    // The ten path lines are written even when the list is shorter; an unused number has an empty
    // value.
    EXPECT_EQ(FindLine(b, "$$FilePath", "  NO10"), "  NO10        = ");
    EXPECT_EQ(FindLine(b, "$$Image", "  Position"), "  Position    = 1, 11, 16, 19, 22, 25");
    // Numbers count the lines written, not the entries: entries 0, 2, 4, 5 and 6 become NOE1 to
    // NOE5. "A" and "C" show no window number although theirs are 1 and 2, while "kept", with ST
    // 7, shows its 3. The replay line ends in its number even with ST left at its default.
    const std::vector<std::string> expected = {"  NOE1        = A",
                                               "  NOE2        = C",
                                               "  NOE3        = kept,3",
                                               "  NOE4        = [DEMO],demo.QZV",
                                               "  NOE5        = [REPLAY],x.QZV,y.QZV,2"};
    std::vector<std::string> noe;
    for (const std::string& line : HeaderLines(b))
        if (line.rfind("  NOE", 0) == 0) noe.push_back(line);
    EXPECT_EQ(noe, expected);
    // The writer empties the dropped entry in the caller's record too, so the record and the saved
    // list stay in step.
    EXPECT_TRUE(r->Device[3].KeyCode.empty());
    EXPECT_FALSE(Exists(temp.File(L"gone.cnd")));
}

// The whole file, byte for byte: the padding of every key, the conditional lines, the saved
// list's numbering across kinds (master-table condition, parent part, file-entry rule, groups).
TEST(SettingsFile, WholeFileBytes) {
    TempFolder temp;
    ParamPtr settings = MakeModelSettings(ModelCases()[3]);
    auto r = FilledRecord();
    // Both passwords are emptied because a seal differs each time it is made, and no fixed bytes
    // could match it.
    r->Password.clear();
    r->WallBmp = L"wall.bmp";
    r->DebugParam = L"trace1";
    // The mail texts are given in clear here. The writer puts them into the file as the record
    // holds them and does no encoding of its own, which lets the expected bytes stay readable.
    r->Mail.SMTPServ = L"smtp.example";
    r->Mail.FromAddr = L"a@example";
    r->Mail.POPServ = L"pop.example";
    r->Mail.Account = L"acct";
    r->Mail.Password.clear();
    r->Mail.ToAddr = L"b@example";
    r->Mail.CCAddr = L"c@example";
    r->Mail.Title = L"Start";
    r->Mail.Message = L"a\r\nb";
    r->CameraFileName = L"Cam.jpg";
    r->RecentFiles.clear();
    r->RecentFiles.Add(L"C:\\b.QZV");
    r->RecentFiles.Add(L"C:\\a.QZV");
    for (stDeviceEntry& e : r->Device) e = stDeviceEntry{};
    // Gives back a reference into the record, so a case can set one more field, such as Key or
    // ReplayText, in the same statement.
    auto entry =
        [&r](size_t i, const wchar_t* key, int kind, int state, int window, int slot) -> stDeviceEntry& {
        stDeviceEntry& e = r->Device[i];
        e.KeyCode = key;
        e.IF = kind;
        e.ST = state;
        e.MultiWindow = window;
        e.Slave = slot;
        return e;
    };
    entry(0, L"A", 0, 4, 2, 2);
    entry(1, L"unknown", 1, 4, 1, 2);                // no master-table slot of its identity: no line, no gap
    entry(2, L"D", 4, 2, 1, 5);                      // demo entry whose chain head is A's slot
    // ReviewFile, set on the next line, is not in the recent list but Key is. Either of the two
    // being listed is enough to keep the entry.
    entry(3, L"F", 5, 7, 3, -1).Key = L"C:\\b.QZV";  // kept by its key text alone
    r->Device[3].ReviewFile = L"C:\\x.QZV";
    entry(4, L"R.QZV", 6, 4, 2, -1).ReplayText = L"S.QZV";
    entry(5, L"G", 7, 4, 1, -1);  // a group entry gives no line of its own
    entry(6, L"B", 3, 4, 1, 7);   // logger without a chain head
    SettingsWriteContext context;
    context.isSlotKnown = [](const std::wstring& identity) { return identity != L"unknown"; };
    // Slot 5 belongs to "D" and leads to slot 2, which is A's, so D's line ends in the name A.
    // Slots 2 and 7 answer -1, and their lines carry no parent.
    context.parentSlot = [](int slot) { return slot == 5 ? 2 : -1; };
    GroupTabState g;
    // Window 1 and tab 2 make the name "GroupFile(1-2)", and displayValue is the number at the end
    // of its line. The settings are borrowed, so the settings object must live until the write is
    // done.
    g.window = 1;
    g.tab = 2;
    g.displayValue = 3;
    g.settings = settings.get();
    context.groupTabs.push_back(g);

    const std::wstring path = temp.File(L"IniFile.cnd");
    ASSERT_EQ(WriteSettingsFile(path, *r, temp.Path(), context), 1);
    // The space after a key follows no single rule. Short keys are padded to 12 characters, but
    // longer ones are followed by no space ("WindowSeparator_H"), one ("MultiWindowSet") or two
    // ("DefaultColorBit"). These differences are part of the format that this test holds fast.
    std::string expected =
        "$Application\r\n"
        "  Model       = Tessaview\r\n"
        "  Password    = \r\n"
        "  Language    = 3\r\n"
        "  WallBmp     = wall.bmp\r\n"
        "  PCIcon      = 12, 34\r\n"
        "  TrashIcon   = 56, 78\r\n"
        "  MultiWindow = 1, 2, 3, 4\r\n"
        "  MultiWindowSet = 2\r\n"
        "  CSVConfig   = 3, 2\r\n"
        "  FrameRate   = 20\r\n"
        "  WaveDrawCpu = 5\r\n"
        "  WaveDrawSleepTimer = 6\r\n"
        "  DrawTimerBit = 7\r\n"
        "  BackCompress= 8\r\n"
        "  ShrinkLimit = 9\r\n"
        "  MaxTab      = 12\r\n"
        "  WindowRect  = 20, 620, 10, 810\r\n"
        "  MaxSizeFlag = On\r\n"
        "  AutoConnectFlag = On\r\n"
        "  LanSetting  = 8023, 192,168,0,1, \"host, \"\"lab\"\"\", 2, 7\r\n"
        "  QzvCsvFormat= CSV\r\n"
        "  ConvertArea = BETWEEN\r\n"
        "  WindowSeparator_H= 0.2500\r\n"
        "  WindowSeparator_W= 0.7500\r\n"
        "  StartStopMsgFlag = On\r\n"
        "  AutoPulseCountSpanFlag = On\r\n"
        "  WirelessMode= On\r\n"
        "  CheckSum    = Off\r\n"
        "  DebugMode   = LogOn\r\n"
        "  DefaultColorBit  = 24\r\n"
        "  FastInformation = 2.72\r\n"
        "  RebootFlag  = On\r\n"
        "  DebugParam  = trace1\r\n"
        "$$Mail\r\n"
        "  SecType     = 1\r\n"
        "  SslType     = 2\r\n"
        "  SMTPServ    = smtp.example\r\n"
        "  SMTPPort    = 587\r\n"
        "  FromAddr    = a@example\r\n"
        "  POPServ     = pop.example\r\n"
        "  POPPort     = 995\r\n"
        "  Account     = acct\r\n"
        "  Password    = \r\n"
        "  ToAddr      = b@example\r\n"
        "  CCAddr      = c@example\r\n"
        "  Title       = Start\r\n"
        "  Message     = a<CR>b\r\n"
        "$$Print\r\n"
        "  PrintAdjust = 1\r\n"
        "  PrintBack   = 2\r\n"
        "  PrintArea   = 3\r\n"
        "  PrintXAxis  = 4\r\n"
        "  PrintYAxis  = 5\r\n"
        "$$FilePath\r\n"
        "  NO1         = C:\\a.QZV\r\n"
        "  NO2         = C:\\b.QZV\r\n"
        "  NO3         = \r\n"
        "  NO4         = \r\n"
        "  NO5         = \r\n"
        "  NO6         = \r\n"
        "  NO7         = \r\n"
        "  NO8         = \r\n"
        "  NO9         = \r\n"
        "  NO10        = \r\n"
        "$$DeviceEx\r\n"
        "  NOE1        = A,2\r\n"
        "  NOE2        = [DEMO],D,A\r\n"
        "  NOE3        = F,3\r\n"
        "  NOE4        = [REPLAY],S.QZV,R.QZV,2\r\n"
        "  NOE5        = B,1\r\n"
        "  NOE6        = [GROUP],GroupFile(1-2),3\r\n"
        "$$Image\r\n"
        "  Func        = 1\r\n"
        "  Path        = C:\\img\r\n"
        "  Analyze     = 1\r\n"
        "  FileName    = Cam.jpg\r\n"
        "  Position    = 1, 11, 16, 19, 22, 25\r\n"
        "  Size        = 3, 4, 2, 2, 2, 2\r\n"
        "$EndHeader\r\n";
    // The end line fills the header up to its next 2048-byte block.
    expected.append((expected.size() / 2048 + 1) * 2048 - expected.size(), ' ');
    // The fill is at least one space: a text of 2000 bytes would grow by 48, and one of exactly
    // 2048 bytes by a whole further block to 4096. The size compared here is thus a multiple of
    // 2048.
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(r->Device[3].KeyCode, L"F");
}

// Sealed passwords come back as they were held, also where the held form cannot carry every
// character (a protected form of a Japanese password, a clear Japanese mail password); seals of
// the clear text, as earlier versions wrote them, still read.
TEST(SettingsFile, SealedPasswordsComeBackAsHeld) {
    // The skip ends the test at once. Where the system offers no sealing, the writer has no sealed
    // form whose reading could be tested.
    if (!IsUserSealAvailable()) GTEST_SKIP() << "no per-user protection on this system";
    TempFolder temp;
    AppSettingsRecord written;
    written.Password = EncodeProtectedText(L"\u9375\u3042");
    // This password is held in clear, unlike the account below, which is held encoded. Reading
    // must give back the same form, so the seal has to carry the held text and not one converted
    // from it.
    written.Mail.Password = L"pass\u3042";
    written.Mail.Account = CEncryptionCompoundMainParam().Encode(L"acct");
    const std::wstring path = temp.File(L"IniFile.cnd");
    ASSERT_EQ(WriteSettingsFile(path, written, temp.Path()), 1);
    const AppSettingsRecord read = ReadApp(path);
    EXPECT_EQ(read.Password, written.Password);
    EXPECT_EQ(read.Mail.Password, written.Mail.Password);
    EXPECT_EQ(read.Mail.Account, written.Mail.Account);

    std::wstring lock, mail;
    // These two seals contain the clear text itself. The reader must recognise that and put the
    // result into the form the record holds, which differs between the application password and
    // the mail password.
    ASSERT_TRUE(SealForUser(L"lock", lock));
    ASSERT_TRUE(SealForUser(L"secret", mail));
    const AppSettingsRecord older =
        ReadApp(WriteLines(temp,
                           L"older.cnd",
                           "$Application\r\n  Password    = " + Narrow(lock) +
                               "\r\n$$Mail\r\n  Password    = " + Narrow(mail) + "\r\n"));
    EXPECT_EQ(older.Password, EncodeProtectedText(L"lock"));
    EXPECT_EQ(older.Mail.Password, CEncryptionCompoundMainParam().Encode(L"secret"));
}

// One line after its section: the record field it sets, or that it changes nothing.
TEST(SettingsFile, ApplicationKeyRules) {
    TempFolder temp;
    AppSettingsRecord base;
    // Recognisable values, so that a refused "WindowRect" line shows as four times -1 and cannot
    // be taken for a line that was read.
    base.WindowRect = {-1, -1, -1, -1};
    // Each call rewrites the same file and starts again from base, so no check depends on the one
    // before it.
    auto app = [&](const std::string& line, const std::string& section = "$Application") {
        return ReadApp(WriteLines(temp, L"a.cnd", section + "\r\n" + line + "\r\n"), base);
    };
    // The order in the file is second, fourth, first and third number of the rectangle. The line
    // needs exactly four values: with three or five it is refused as a whole and not applied in
    // part.
    EXPECT_EQ(app("  WindowRect  = 10, 610, 20, 820").WindowRect, (stIntRect{20, 10, 820, 610}));
    EXPECT_EQ(app("  WindowRect  = 10, 610, 20").WindowRect, base.WindowRect);
    EXPECT_EQ(app("  WindowRect  = 10, 610, 20, 820, 5").WindowRect, base.WindowRect);
    // 34 stands for the maximum. The word MAX, 0 and a number above the limit such as 99 all lead
    // to it, 12 is taken as it is, and a second value on the line makes the reader ignore it.
    EXPECT_EQ(app("  MaxTab = MAX").MaxTab, 34);
    EXPECT_EQ(app("  MaxTab = 0").MaxTab, 34);
    EXPECT_EQ(app("  MaxTab = 99").MaxTab, 34);
    EXPECT_EQ(app("  MaxTab = 12").MaxTab, 12);
    EXPECT_EQ(app("  MaxTab = 12, 3").MaxTab, base.MaxTab);
    // "LogOn" counts only in this exact case, while "CheckSum" below accepts a lower-case "on".
    EXPECT_EQ(app("  DebugMode = logon").DebugMode, 0);
    EXPECT_EQ(app("  DebugMode = LogOn").DebugLogOn, 1);
    // Passwords of older files still read; a seal that cannot be opened leaves none.
    EXPECT_EQ(app("  Password = 04380436").Password, L"04380436");
    // A seal that cannot be opened must give an empty password. Keeping its text would make the
    // seal itself pass for a password.
    EXPECT_EQ(app("  Password = $DP1:ZZ").Password, L"");
    const std::string remote = Narrow(EncodeProtectedText(L"remote", kDefaultProtectedTextOffset));
    EXPECT_EQ(app("  RemotePass = " + remote).RemotePass, L"remote");
    EXPECT_EQ(app("  RemotePass = $DP1:ZZ").RemotePass, L"");
    std::wstring sealed;
    // Checked only where the system can seal; elsewhere SealForUser returns false and there is
    // nothing to read.
    if (SealForUser(L"remote", sealed)) {
        EXPECT_EQ(app("  RemotePass = " + Narrow(sealed)).RemotePass, L"remote");
    }
    EXPECT_EQ(app("  CheckSum = Off").CheckSum, 0);
    EXPECT_EQ(app("  CheckSum = on").CheckSum, 1);
    const AppSettingsRecord lan = app("  LanSetting = 8023, 192,168,300,10");
    // An address part above 255 keeps its low byte and does not spill into its neighbour: 300 is
    // 0x12C and gives 0x2C. The line ends after the address, so the text stays empty and both
    // numbers 0.
    EXPECT_EQ(lan.LanAddress, 0xC0A82C0Au);
    EXPECT_EQ(lan.LanText, L"");
    EXPECT_EQ(lan.LanNumbers, (std::array<int32_t, 2>{0, 0}));
    const AppSettingsRecord files = app("  NO2 = b.QZV\r\n  NO1 = a.QZV\r\n  NO3 =", "$$FilePath");
    // Paths are kept in the order of their lines and not of their numbers, so NO2, which comes
    // first in the file, is first in the list. The empty NO3 adds no path, hence the size of 2.
    EXPECT_EQ(files.RecentFiles.At(0), L"b.QZV");
    EXPECT_EQ(files.RecentFiles.At(1), L"a.QZV");
    EXPECT_EQ(files.RecentFiles.size(), 2u);
    const AppSettingsRecord image = app("  Position = 0, 10", "$$Image");
    // The first number of a "Position" line goes to Milliseconds and the second to Year. This line
    // stops there, so Day keeps its 0.
    EXPECT_EQ(image.CameraPosition.Year, 10);
    EXPECT_EQ(image.CameraPosition.Day, 0);

    // "$$DeviceEx": markers, and numbers outside 1..100 never reach past the record.
    const AppSettingsRecord list = app(
        "  NOE1 = [DEMO], a.QZV, 2\r\n  NOE2 = [REPLAY], x, y, 1\r\n  NOE3 = [GROUP], GroupFile(1-2), 1\r\n"
        "  NOE4 = [demo], b\r\n  NOE0 = bad\r\n  NOE101 = bad\r\n  NOE-5 = bad\r\n  NOE99999999999 = bad",
        "$$DeviceEx");
    // The marker in front decides how the rest is read: for [DEMO] as a path and a window number,
    // for [REPLAY] as source, path and number. The spaces after the commas are not part of the
    // values.
    EXPECT_EQ(list.Device[0].IF, 4);
    EXPECT_EQ(list.Device[0].ReviewFile, L"a.QZV");
    EXPECT_EQ(list.Device[0].RestoreMark, 2);
    EXPECT_EQ(list.Device[1].IF, 6);
    EXPECT_EQ(list.Device[1].ReplayText, L"x");
    EXPECT_EQ(list.Device[1].FilePath, L"y");
    EXPECT_EQ(list.Device[2].IF, 7);
    EXPECT_EQ(list.Device[2].KeyCode, L"GroupFile(1-2)");
    // Markers are matched in upper case only. "[demo]" is therefore taken as an ordinary name, and
    // IF keeps the -1 of an entry whose kind is not known yet.
    EXPECT_EQ(list.Device[3].IF, -1);
    EXPECT_EQ(list.Device[3].KeyCode, L"[demo]");
    // The numbers 0, 101, -5 and 99999999999 must leave no trace. The last does not even fit into
    // 32 bits, so it must not be cut down to a valid number on the way.
    for (int i = 4; i < kDeviceEntryCount; ++i)
        EXPECT_TRUE(list.Device[static_cast<size_t>(i)].KeyCode.empty());

    // Numbers the writer never quotes are read as written: a quoted one reads as 0.
    const AppSettingsRecord csv = app("  CSVConfig = \"3\", \"2\"");
    EXPECT_EQ(csv.CsvDelimiter, 0);
    EXPECT_EQ(csv.DecimalMark, 2);
    // A quote inside a switch text is not removed before the comparison, so this does not read as
    // ON.
    EXPECT_EQ(app("  CheckSum = O\"N").CheckSum, 0);
    EXPECT_EQ(app("  LanSetting = 8023, 1,2,3,4, host, \"2\", \"7\"").LanNumbers,
              (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(app("  Position = \"5\", 10", "$$Image").CameraPosition.Milliseconds, 0);

    // A saved-list line that ends early leaves the fields after its last value.
    AppSettingsRecord kept = base;
    // Fills the fields with marks first, so that the checks below can tell a field the reader left
    // alone from one it cleared.
    for (stDeviceEntry& e : kept.Device) {
        e.KeyCode = e.ReviewFile = e.FilePath = L"kept";
        e.ReplayText = L"source";
        e.RestoreMark = 5;
    }
    const AppSettingsRecord early = ReadApp(
        WriteLines(
            temp, L"e.cnd", "$$DeviceEx\r\n  NOE1 = [DEMO]\r\n  NOE2 = [REPLAY], x\r\n  NOE3 = [GROUP]\r\n"),
        kept);
    // A lone marker sets IF and leaves the name. With "[REPLAY], x" the source is replaced as
    // well, and the fields after it stay. "[GROUP]" also clears ReplayText but keeps the path and
    // the restore mark.
    EXPECT_EQ(early.Device[0].IF, 4);
    EXPECT_EQ(early.Device[0].KeyCode, L"kept");
    EXPECT_EQ(early.Device[1].IF, 6);
    EXPECT_EQ(early.Device[1].ReplayText, L"x");
    EXPECT_EQ(early.Device[1].ReviewFile, L"kept");
    EXPECT_EQ(early.Device[1].KeyCode, L"kept");
    EXPECT_EQ(early.Device[2].IF, 7);
    EXPECT_EQ(early.Device[2].ReplayText, L"");
    EXPECT_EQ(early.Device[2].FilePath, L"kept");
    EXPECT_EQ(early.Device[2].RestoreMark, 5);

    // Reading the same file twice gives the same recent list, not two copies.
    const std::wstring twice = WriteLines(temp, L"b.cnd", "$$FilePath\r\n  NO1 = a.QZV\r\n  NO2 = b.QZV\r\n");
    AppSettingsRecord again = ReadApp(twice);
    // The second read starts from the result of the first, as a program reading its settings again
    // would; the list is replaced and not added to.
    again = ReadApp(twice, again);
    EXPECT_EQ(again.RecentFiles.size(), 2u);
}

// Every view-state and entry field set to a value of its own.
stDeviceEntry FilledEntry() {
    stDeviceEntry e;
    e.KeyCode = L"Tessaview-UsbNo1-";
    e.UsbId = 1;
    e.IpAddr = 0xC0A80002;
    e.PortNo = 8024;
    e.ComPortNo = 5;
    e.RemoteUser = L"user";
    // This password is in clear and has characters outside ASCII, which the protected form in the
    // file must bring back unchanged.
    e.RemotePass = L"pa\u00dfw\u3042rd";
    e.Serial = L"SN1";
    e.DomainName = L"lab.example";
    e.HostName = L"kx1";
    e.ReviewFile = L"C:\\data\\a, b.QZV";
    e.MultiWindow = 2;
    e.TabSort = 5;
    e.TimeDiv = 22;
    e.TimeDivLine = 25;
    e.IconX = 12;
    e.IconY = 340;
    e.ST = 2;
    e.IF = 1;
    e.MailEnable = 1;
    e.PCCaptEnable = 2;
    e.PCTransAfterRec = 1;
    e.DeviceCaptEnable = 2;
    e.FileFormat = 3;
    e.NameType = 2;
    e.FilePath = L"C:\\data\\";
    e.BackUp = 1;
    e.BackupPath = L"D:\\backup\\";
    e.DcoSource = 2;
    e.DcoFilePath = L"C:\\dco.csv";
    e.Excel.Enable = 2;
    e.Excel.Sampling = 12;
    e.Excel.Template = L"T.xlt";
    e.Excel.Sheet = L"S";
    e.Excel.Row = 3;
    e.Excel.Col = 4;
    e.Excel.Limit = 500;
    stEntryView& v = e.View;
    v.ChildWindowView = {1, 0, 1, 0, 1, 0, 1};
    v.ChildWindowWide = 2;
    v.BigMonitor = 1;
    v.WaveSort = 6;
    v.WaveType = 2;
    v.TimeAxis = 5;
    // This scroll position and the cursor-link position below do not fit into 32 bits. They would
    // come back changed if the writer or the reader passed them through an int.
    v.TL_WScroll = 1234567890123;
    v.YT_WScroll = -5;
    v.YT_CursorA = 10;
    v.YT_CursorB = 20;
    v.CursorLink = 1;
    v.FFT_CursorA = 3;
    v.FFT_CursorB = 4;
    v.FFT_Zoom_F = {2.5, 0.5, 3, 4};
    v.FFT_Zoom_N = {1.25, 1.0, -1, 7};
    v.FFT_SpanMax = {1.5, 2.25, 3.125, -4.0};
    v.FFT_SpanMin = {-1.5, 0.0, 0.5, 0.0625};
    v.ListFilter = {L"CHON", L"CHALARM", L"RESET"};
    v.Lines = 3;
    v.DualSamplingModeKind = 0;
    v.DualSamplingFile = L"C:\\ev, 1.QZV";
    v.CursorLinkMode = 2;
    v.CursorLinkPosition = static_cast<int64_t>(5000000000LL);
    // The reader makes tables of 1000 channel rows and 8 X-Y rows. The sizes must be the same
    // here, or the views would differ even with equal contents.
    v.StretchChannels.resize(1000);
    // The fourth number of a channel row has no place in the file: the "STCH" line takes the first
    // two and the "ESCH" line the third, fifth and sixth. It stays 0 so that the row can come back
    // equal.
    v.StretchChannels[0] = {1, 2, 3, 0, 4, 5};
    v.StretchChannels[6] = {7, 8, 9, 0, 10, 11};
    v.StretchXy.resize(8);
    v.StretchXy[1] = {5, 6, 7, 1, 8, 0};
    v.Fft.data = 1;
    v.Fft.count = 2;
    v.Fft.window = 3;
    v.Fft.peakFilter[0] = 4;
    v.Fft.peakFilter[1] = 5;
    v.Fft.trigLevel = 6;
    v.Fft.trace[2].values1[1] = 9;
    v.Fft.trace[2].byte1 = -3;
    v.Fft.trace[2].color = {10, 20, 30};
    return e;
}

TEST(ConditionFile, EntryAndViewStateReadBackUnchanged) {
    TempFolder temp;
    stDeviceEntry written = FilledEntry();
    const std::wstring path = temp.File(L"logger.cnd");
    ASSERT_EQ(WriteDeviceConditionFile(path, written, nullptr), 1);
    const std::string bytes = ReadBytes(path);
    // Condition files travel: the remote password keeps the program's protected form.
    EXPECT_EQ(
        FindLine(bytes, "$Device", "  RemotePass"),
        "  RemotePass   = " + Narrow(EncodeProtectedText(L"pa\u00dfw\u3042rd", kDefaultProtectedTextOffset)));
    // Both icon numbers are set right-aligned in four columns, so 12 gets two leading spaces and
    // 340 one.
    EXPECT_EQ(FindLine(bytes, "$Device", "  Icon"), "  Icon        =   12,  340");
    EXPECT_EQ(FindLine(bytes, "$$AppParam", "  XY_CursorA"), "  XY_CursorA = 0.000000,0.000000");
    // Without the logger's settings "$$AppParam" ends after "ListFilter".
    EXPECT_EQ(FindLine(bytes, "$$AppParam", "  Lines"), "");
    EXPECT_EQ(FindLine(bytes, "$$AppParam", "  CursorLinkFlag"), "");
    EXPECT_EQ(written.RemotePass, L"pa\u00dfw\u3042rd");  // the entry keeps the clear text
    EXPECT_EQ(SectionLines(bytes),
              (std::vector<std::string>{"$Device",
                                        "$$Excel",
                                        "$$FFT",
                                        "$$$Zone",
                                        "$$AppParam",
                                        "$$StretchParam",
                                        "$$EditScaleParam",
                                        "$EndHeader"}));

    const stDeviceEntry read = ReadEntry(path);
    stEntryView view = written.View;
    // These five fields are written only with the logger's settings, and this file has none. The
    // expected view therefore takes them from a fresh view, while the rest must equal what was
    // written.
    const stEntryView fresh;
    view.Lines = fresh.Lines;
    view.DualSamplingModeKind = fresh.DualSamplingModeKind;
    view.DualSamplingFile = fresh.DualSamplingFile;
    view.CursorLinkMode = fresh.CursorLinkMode;
    view.CursorLinkPosition = fresh.CursorLinkPosition;
    EXPECT_TRUE(read.View == view);
    stDeviceEntry expected = written;
    expected.View = read.View;
    EXPECT_EQ(read.KeyCode, expected.KeyCode);
    EXPECT_EQ(read.RemotePass, expected.RemotePass);
    EXPECT_EQ(read.ReviewFile, expected.ReviewFile);
    EXPECT_EQ(read.Excel, expected.Excel);
    EXPECT_EQ(read.IpAddr, expected.IpAddr);
    EXPECT_EQ(read.IconX, 12);
    EXPECT_EQ(read.IconY, 340);
    EXPECT_EQ(read.PCCaptEnable, 2);
    EXPECT_EQ(read.DeviceCaptEnable, 2);
    EXPECT_EQ(read.PCTransAfterRec, 1);
    EXPECT_EQ(read.MailEnable, 1);
    EXPECT_EQ(read.DcoFilePath, expected.DcoFilePath);
    // A second write of what was read is the same file.
    stDeviceEntry again = read;
    // Writing the entry just read shows that no field was lost that the checks above do not name,
    // as long as it appears in the file.
    ASSERT_EQ(WriteDeviceConditionFile(temp.File(L"again.cnd"), again, nullptr), 1);
    EXPECT_EQ(ReadBytes(temp.File(L"again.cnd")), bytes);
}

// "$Device" and "$$Excel" byte for byte: padding, the Icon columns, Status 7 saved as 6 (and kept),
// each On/Off coding (mail 1, capture codes 1 and 2 of their table, Excel 2), the COM port only
// for a tab of kind 2, DomainName only when set, RemotePass protected while the entry keeps it.
TEST(ConditionFile, DeviceSectionBytes) {
    // The writer asks this environment for tabs although it is not passed in. The tab at number 4
    // below is the one found for the entry, because Slave is 4.
    CFakeHeaderEnvironment env;
    TempFolder temp;
    stDeviceEntry e;
    e.KeyCode = L"K";
    e.Slave = 4;
    e.UsbId = 1;
    e.IpAddr = 0xC0A80002;
    e.ComPortNo = 5;
    e.RemoteUser = L"u";
    e.RemotePass = L"pw";
    e.Serial = L"S1";
    e.HostName = L"h";
    e.MultiWindow = 2;
    e.TabSort = 5;
    e.TimeDiv = 22;
    e.TimeDivLine = 25;
    e.IconX = 7;
    e.IconY = -12;
    e.ST = 7;
    e.IF = 2;
    // The switches do not share one coding: 1 is On for MailEnable but Off for PCTransAfterRec and
    // Excel.Enable, and PCCaptEnable and Excel.Enable have 2 for On. Reusing the text of one for
    // another would turn its meaning round.
    e.MailEnable = 1;
    e.PCCaptEnable = 2;
    e.PCTransAfterRec = 1;
    e.DeviceCaptEnable = 0;  // not in the table: its first row's empty text
    e.FileFormat = 1;
    e.NameType = 2;
    e.FilePath = L"C:\\d\\";
    e.BackUp = 0;
    e.BackupPath = L"C:\\b\\";
    e.DcoSource = 1;
    e.DcoFilePath.clear();
    e.Excel = {};
    e.Excel.Enable = 1;
    e.Excel.Sampling = 26;
    e.Excel.Template = L"T.xlt";
    e.Excel.Sheet = L"Sheet1";
    e.Excel.Row = 1;
    e.Excel.Col = 0;
    e.Excel.Limit = 65535;
    // Takes the entry by reference, so changes made between two calls show in the next file. It
    // cuts out the text from "$Device" up to "$$FFT"; if either is missing it returns the whole
    // file, which makes the failure message useful.
    auto deviceBytes = [&temp, &e](const wchar_t* name) {
        const std::wstring path = temp.File(name);
        EXPECT_EQ(WriteDeviceConditionFile(path, e, nullptr), 1);
        const std::string bytes = ReadBytes(path);
        const size_t from = bytes.find("$Device\r\n");
        const size_t to = bytes.find("$$FFT\r\n");
        return from == std::string::npos || to == std::string::npos ? bytes : bytes.substr(from, to - from);
    };
    auto expected = [](const std::string& comPort, const std::string& domain) {
        // The address is written as a signed number: 0xC0A80002 is 3232235522, and less 4294967296
        // that gives -1062731774. A reader has to accept the minus sign. PortNo was not set above
        // and shows its default, 8023.
        return "$Device\r\n"
               "  KeyCode     = K\r\n"
               "  UsbId       = 1\r\n"
               "  IpAddr      = -1062731774\r\n"
               "  PortNo      = 8023\r\n"
               "  ComPortNo   = " +
               comPort +
               "\r\n"
               "  RemoteUser   = u\r\n"
               "  RemotePass   = " +
               Narrow(EncodeProtectedText(L"pw")) +
               "\r\n"
               "  Serial   = S1\r\n" +
               domain +
               "  HostName    = h\r\n"
               "  ReviewFile  = \r\n"
               "  MultiWindow = 2\r\n"
               "  TabSort     = 5\r\n"
               "  TimeDiv     = 22\r\n"
               "  TimeDivLine = 25\r\n"
               "  Icon        =    7,  -12\r\n"
               "  Status      = 6\r\n"
               "  Connect     = 2\r\n"
               "  MailEnable  = On\r\n"
               "  PCCaptEnable  = On\r\n"
               "  PCTransAfterRec= Off\r\n"
               "  DeviceCaptEnable  = \r\n"
               "  FileFormat  = 1\r\n"
               "  NameType    = 2\r\n"
               "  FilePath    = C:\\d\\\r\n"
               "  BackUp      = 0\r\n"
               "  BackupPath  = C:\\b\\\r\n"
               "  DcoSource   = 1\r\n"
               "  DcoFilePath = \r\n"
               "$$Excel\r\n"
               "  Enable      = Off\r\n"
               "  Sampling    = 26\r\n"
               "  Template    = T.xlt\r\n"
               "  Sheet       = Sheet1\r\n"
               "  Row         = 1\r\n"
               "  Col         = 0\r\n"
               "  Limit       = 65535\r\n";
    };
    stHeaderTab comTab;
    comTab.kind = 2;
    env.tabs[4] = comTab;
    EXPECT_EQ(deviceBytes(L"com.cnd"), expected("5", ""));
    // The entry itself now holds 6, the status that was saved, so the second write below starts
    // from 6 and gives the same "Status" line.
    EXPECT_EQ(e.ST, 6);
    EXPECT_EQ(e.RemotePass, L"pw");

    // With a tab of another kind the COM port is saved as -1, although the entry still holds 5.
    env.tabs[4].kind = 1;
    e.DomainName = L"lab.example";
    EXPECT_EQ(deviceBytes(L"lan.cnd"), expected("-1", "  DomainName  = lab.example\r\n"));

    // A logger no tab shows gets no file, and that is no failure.
    env.tabs.clear();
    EXPECT_EQ(WriteDeviceConditionFile(temp.File(L"none.cnd"), e, nullptr), 1);
    EXPECT_FALSE(Exists(temp.File(L"none.cnd")));
}

// The hub's save of a connected logger writes the settings of its slot's connection window,
// not the object its condition file gave at start-up.
TEST(ConditionFile, AConnectedLoggerIsSavedWithItsLiveSettings) {
    CFakeHeaderEnvironment env;
    TempFolder temp;
    // Two different models are used so that the "Model" line tells which of the two settings
    // objects was written.
    ParamPtr live = MakeModelSettings(ModelCases()[3]);
    FillSettings(*live);
    ParamPtr loaded = MakeModelSettings(ModelCases()[5]);
    env.tabs[4] = stHeaderTab{};
    // This pointer stands for the settings of the connection window at slot 4, the slot of the
    // entry. The hub's format finds it through the environment, while the direct call below is
    // handed it.
    env.settings[4] = live.get();
    stDeviceEntry e;
    e.KeyCode = L"K";
    e.Slave = 4;
    // The deleter does nothing because loaded owns the object; an ordinary one would destroy it a
    // second time. The entry must not be used after loaded is gone.
    e.Setting = std::shared_ptr<void>(loaded.get(), [](void*) {});
    // A separate copy, because writing may change the entry, and both writes have to start from
    // the same state.
    stDeviceEntry copy = e;
    ASSERT_TRUE(CreateHeaderSettingsFileFormat()->WriteConditionFile(temp.File(L"a.cnd"), e));
    ASSERT_EQ(WriteDeviceConditionFile(temp.File(L"b.cnd"), copy, live.get()), 1);
    // The identification line carries the time of writing.
    auto withoutId = [](const std::wstring& path) {
        std::vector<std::string> lines = HeaderLines(ReadBytes(path));
        std::erase_if(lines, [](const std::string& l) { return l.rfind("  ID ", 0) == 0; });
        return lines;
    };
    EXPECT_EQ(withoutId(temp.File(L"a.cnd")), withoutId(temp.File(L"b.cnd")));
    // Without a connection window the entry's own object is written.
    env.settings[4] = nullptr;
    ASSERT_TRUE(CreateHeaderSettingsFileFormat()->WriteConditionFile(temp.File(L"c.cnd"), e));
    // The file now comes from the entry's own object, of the other model, so its "Model" line must
    // differ from that of the live settings.
    EXPECT_NE(FindLine(ReadBytes(temp.File(L"c.cnd")), "$Common", "  Model"),
              FindLine(ReadBytes(temp.File(L"b.cnd")), "$Common", "  Model"));
}

// The stretch and edit-scale blocks: a logger's tab always gets both, a group tab only the block
// of the display type it shows.
TEST(ConditionFile, StretchBlocksByTabKindAndDisplayType) {
    TempFolder temp;
    stEntryView v;
    v.StretchChannels.resize(1000);
    v.StretchChannels[0] = {1, 2, 3, 0, 4, 5};
    v.StretchChannels[1] = {-6, 7, 8, 0, 9, 10};
    v.StretchXy.resize(8);
    v.StretchXy[0] = {11, 12, 13, 1, 14, 0};
    // Of the 1000 channel rows only the two with values give lines. The eight X-Y rows are
    // different: each gives a line, even when its numbers are zero, which the loop below adds to
    // the expected text.
    const std::string yt = "  STCH1 = 1,2\r\n  STCH2 = -6,7\r\n";
    const std::string ytEdit = "  ESCH1 = 3,4,5\r\n  ESCH2 = 8,9,10\r\n";
    // The row {11, 12, 13, 1, 14, 0} gives "11,12" for the stretch line and "13,14,2" for the edit
    // line. The last number is the edit flag plus one, so an untouched row shows 1 and not 0.
    std::string xy = "  STXY1 = 11,12\r\n", xyEdit = "  ESXY1 = 13,14,2\r\n";
    for (int i = 2; i <= 8; ++i) {
        xy += "  STXY" + std::to_string(i) + " = 0,0\r\n";
        xyEdit += "  ESXY" + std::to_string(i) + " = 0,0,1\r\n";
    }
    struct Case {
        bool group;
        int waveType;
        std::string blocks;
    };
    const Case cases[] = {
        {false, 2, "$$StretchParam\r\n" + yt + xy + "$$EditScaleParam\r\n" + ytEdit + xyEdit},
        {true, 1, "$$StretchParam\r\n" + yt + "$$EditScaleParam\r\n" + ytEdit},
        {true, 2, "$$StretchParam\r\n" + xy + "$$EditScaleParam\r\n" + xyEdit},
        {true, 3, "$$StretchParam\r\n$$EditScaleParam\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.waveType);
        v.WaveType = c.waveType;
        // Wave type 2 occurs both for a logger's tab and for a group, so the "g" keeps their files
        // apart.
        const std::wstring path =
            temp.File(L"s" + std::to_wstring(c.waveType) + (c.group ? L"g" : L"") + L".cnd");
        // The section is written alone into a file opened by hand. No end line follows it, which
        // is why the text from "$$StretchParam" to the end of the file can be compared as a whole.
        CFileHeaderEx h(nullptr);
        ASSERT_TRUE(h.Open(path, kOpenTruncate));
        EXPECT_EQ(WriteAppParamSection(h, v, c.group, false), 1);
        // The file must be closed before it is read back, so that the bytes compared are those of
        // the finished file.
        ASSERT_TRUE(h.Close());
        const std::string bytes = ReadBytes(path);
        const size_t from = bytes.find("$$StretchParam");
        ASSERT_NE(from, std::string::npos);
        EXPECT_EQ(bytes.substr(from), c.blocks);
    }
}

TEST(ConditionFile, SettingsAndCalculatedChannelsReadBackAndReplaceOnASecondRead) {
    CFakeHeaderEnvironment env;
    TempFolder temp;
    const ModelCase& kelmar = ModelCases()[3];
    ParamPtr settings = MakeModelSettings(kelmar);
    FillSettings(*settings);
    // Drops any calculated channels that came with the filled settings, so the three made below
    // are the whole list and the sizes checked at the end are exact.
    settings->calcChannels.clear();
    for (int i = 0; i < 3; ++i) {
        stCalcChannel d;
        d.enabled = 1;
        d.targetUnit = 0;
        d.targetChannel = i;
        d.operandA = settings->ToFlatChannel(0, i);
        d.operandAValue = 4 + i;
        d.coefficient = 2.5;
        d.constant = -0.5;
        d.scaling.scaleHigh = 100;
        d.scaling.scaleLow = -100;
        d.scaling.decimals = 1;
        d.scaling.unitText = L"mV";
        d.color = {255, 0, static_cast<uint8_t>(i)};
        d.kind = i == 1 ? 3 : 2;
        d.x1 = 0.5;
        d.y1 = 1.5;
        d.x2 = 10.0;
        d.y2 = 100.0;
        // The third definition has no further operand. It shows that an empty list comes back
        // empty, and that the operands of the others are given to the right definition.
        if (i != 2) d.operands.push_back(stCalcOperand{0, 1, 2, 3, 0.25});
        settings->calcChannels.push_back(d);
    }
    stDeviceEntry entry = FilledEntry();
    // The entry, the settings record and the tab must name the same slot; without a tab at 4 no
    // file would be written.
    entry.Slave = 4;
    settings->GetRecord()->slotNumber = 4;
    env.tabs[4] = stHeaderTab{};
    const std::wstring path = temp.File(L"kelmar.cnd");
    ASSERT_EQ(WriteDeviceConditionFile(path, entry, settings.get()), 1);
    // Mode 2 is written as the word POSITION. The line appears because settings were passed,
    // unlike in the file written without them further up.
    EXPECT_EQ(FindLine(ReadBytes(path), "$$AppParam", "  CursorLinkFlag"),
              "  CursorLinkFlag = POSITION, 5000000000");

    auto format = CreateHeaderSettingsFileFormat();
    stDeviceEntry read;
    ASSERT_EQ(format->ReadConditionFile(path, read), SettingsReadResult::kRead);
    // The entry holds its settings as a pointer to void, so the caller has to know the type. The
    // object belongs to the entry, and built is valid only while read keeps it.
    auto* built = static_cast<CSettingParam*>(read.Setting.get());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetModelId(), settings->GetModelId());
    EXPECT_EQ(built->calcChannels, settings->calcChannels);
    // The definitions go to two places, the settings and the entry, and both lists must be
    // complete.
    EXPECT_EQ(read.CalcChannels, settings->calcChannels);
    EXPECT_TRUE(read.View == entry.View);
    // A second read into the same entry and settings replaces the definitions.
    CFileHeaderEx h(built);
    // Uses the same entry and the same object again. If the reader did not clear both lists first,
    // each would now hold six definitions.
    ASSERT_TRUE(h.ReadConditionFile(path, &read, built));
    EXPECT_EQ(built->calcChannels.size(), 3u);
    EXPECT_EQ(read.CalcChannels.size(), 3u);
    // The logger has no tab: nothing is written and the old file stays.
    env.tabs.clear();
    EXPECT_EQ(WriteDeviceConditionFile(temp.File(L"none.cnd"), entry, settings.get()), 1);
    EXPECT_FALSE(Exists(temp.File(L"none.cnd")));
}

TEST(ConditionFile, KeyRulesAndIndexesOutsideTheirTables) {
    TempFolder temp;
    // Each call starts from a new entry, so a value found below comes from its own lines or is a
    // default.
    auto entry = [&](const std::string& lines) { return ReadEntry(WriteLines(temp, L"c.cnd", lines)); };
    EXPECT_EQ(entry("$Device\r\n  MailEnable = On\r\n").MailEnable, 1);
    // The test for "On" minds the case and looks at the beginning of the text: "on" does not
    // count, but "Only" does. "Off" for Excel gives 1, not 0, as that switch has its own coding.
    EXPECT_EQ(entry("$Device\r\n  MailEnable = on\r\n").MailEnable, 0);
    EXPECT_EQ(entry("$Device\r\n  MailEnable = Only\r\n").MailEnable, 1);
    EXPECT_EQ(entry("$$Excel\r\n  Enable = Off\r\n").Excel.Enable, 1);
    EXPECT_EQ(entry("$$Excel\r\n  Enable = On\r\n").Excel.Enable, 2);
    EXPECT_EQ(entry("$Device\r\n  PCCaptEnable = Maybe\r\n").PCCaptEnable, 0);

    const stDeviceEntry group = entry(
        "$Group\r\n  GroupChMax = 3\r\n  GCH = 3, key, 1, 5\r\n  GCH = 1001, x, 1, 1\r\n  GCH = 0, y, 1, "
        "1\r\n"
        "  GCH = -7, z, 1, 1\r\n");
    // The table has its full 1000 rows although the file says GroupChMax = 3. The lines numbered
    // 1001, 0 and -7 lie outside it and change nothing.
    ASSERT_EQ(group.GroupChannels.size(), 1000u);
    // Channel numbers in the file begin at 1, so GCH 3 fills index 2. The -1 is the slot, which
    // the file does not carry.
    EXPECT_EQ(group.GroupChannels[2], (stGroupChannel{L"key", -1, 1, 5}));
    EXPECT_EQ(group.GroupChannels[0], stGroupChannel{});

    const stDeviceEntry view = entry(
        "$$FFT\r\n$$$Zone\r\n  CH2 = 7, 1, 1, 0, 0, 0, 0, 0, 255, 0, 0\r\n  CH5 = 1, 1, 1, 1, 1, 1, 1, 1, 1, "
        "1, 1\r\n"
        "  CH0 = 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1\r\n"
        "  CH3 = 1, -99999999999999999999, 99999999999999999999, 1, 1, 1, 1, 1, 1, 1, 1\r\n"
        "$$AppParam\r\n  FFT_Zoom_F = 0.0, -2, 3, 4\r\n  CursorLinkFlag = POSITION, 123456\r\n"
        "  DualSamplingMode = Current, a.QZV\r\n$$StretchParam\r\n  STCH1001 = 1, 2\r\n  STXY9 = 1, 2\r\n"
        "$$EditScaleParam\r\n  ESXY2 = 5, 6, 2\r\n  ESXY3 = 5, 6, -2\r\n  ESXY9 = 5, 6, 2\r\n");
    // Zoom factors of 0 and below become 1.0, so no later scaling has to work with zero or a
    // negative factor. The two numbers after them are taken as they are.
    EXPECT_EQ(view.View.FFT_Zoom_F, (stFftZoom{1.0, 1.0, 3, 4}));
    EXPECT_EQ(view.View.CursorLinkMode, 2);
    EXPECT_EQ(view.View.CursorLinkPosition, 123456);
    EXPECT_EQ(view.View.DualSamplingModeKind, -1);
    // STCH1001 lies one past the table. The table exists because a stretch line was met, but its
    // 1000 rows keep their defaults.
    EXPECT_EQ(view.View.StretchChannels, std::vector<stStretchRecord>(1000));
    // The file's flag is one higher than the field, so 2 gives 1. A negative value such as -2
    // gives 0.
    EXPECT_EQ(view.View.StretchXy[1].editFlag, 1);
    EXPECT_EQ(view.View.StretchXy[2].editFlag, 0);
    // CH2 is index 1. Its first number is stored as it stands, while the second counts from 1 in
    // the file and is stored one lower, so 1 becomes 0.
    EXPECT_EQ(view.View.Fft.trace[1].values1[0], 7);
    EXPECT_EQ(view.View.Fft.trace[1].values1[1], 0);
    EXPECT_EQ(view.View.Fft.trace[1].color.red, 255);
    // Numbers beyond 32 bits saturate, the 1-based ones too.
    EXPECT_EQ(view.View.Fft.trace[2].values1[1], std::numeric_limits<int32_t>::min());
    EXPECT_EQ(view.View.Fft.trace[2].values1[2], std::numeric_limits<int32_t>::max() - 1);
    const stFftSetting untouched;
    // CH0 and CH5 lie just outside the table. The rows next to them, first and last, must not have
    // received their values.
    EXPECT_EQ(view.View.Fft.trace[0], untouched.trace[0]);
    EXPECT_EQ(view.View.Fft.trace[3], untouched.trace[3]);

    // An edit-scale line before any stretch line makes both tables.
    const stDeviceEntry edit = entry("$$EditScaleParam\r\n  ESCH2 = 1, 2, 3\r\n");
    ASSERT_EQ(edit.View.StretchChannels.size(), 1000u);
    // The edit line fills the third, fifth and sixth numbers of the row. The others stay 0 because
    // no stretch line came before it.
    EXPECT_EQ(edit.View.StretchChannels[1], (stStretchRecord{0, 0, 1, 0, 2, 3}));
    EXPECT_EQ(edit.View.StretchXy, std::vector<stStretchRecord>(8));
}

// Keys read outside the settings and condition files (a data file's header holds some of
// them) find no record, entry or settings to write into: they change nothing and say so.
TEST(ConditionFile, KeysWithoutTheirTargetChangeNothing) {
    // Each line goes to ReadHeader together with the id of its key, so the text and the number of
    // a row belong together and must be changed together.
    const struct {
        const wchar_t* line;
        int32_t keyId;
    } lines[] = {
        {L"  PCIcon      = 1, 2", 255},
        {L"  Model       = x", 249},
        {L"  PrintBack   = 3", 302},
        {L"  NOE1        = A", 309},
        {L"  RemotePass  = 0123", 329},
        {L"  MailEnable  = On", 342},
        {L"  Icon        = 1, 2", 336},
        {L"  GCH         = 1, A, 1, 1", 319},
        {L"  STCH1       = 1, 2", 400},
        {L"  CH1         = 1, 1, 1, 1", 373},
        {L"  Lines       = 2", 427},
        {L"  CurrentFilePath = C:\\a", 418},
        {L"  PcAutoCopy  = On", 414},
        {L"  CurrentStopTimer = On,08:00:00,On", 420},
    };
    // Built without settings, and no reading function has given it a record or an entry, so each
    // of these keys lacks the object it would write to.
    CFileHeaderEx h(nullptr);
    for (const auto& l : lines) EXPECT_FALSE(h.ReadHeader(l.line, l.keyId)) << l.keyId;
}

// Definitions are appended in file order, an empty channel giving a disabled one; a further
// operand or a scaling line names a definition that each list present must hold.
TEST(ConditionFile, CalculationLines) {
    ParamPtr settings = MakeModelSettings(ModelCases()[3]);
    settings->calcChannels.clear();
    CFileHeaderEx h(settings.get());
    EXPECT_TRUE(h.ReadHeader(L"  NO1         = , 4, 1, 0", 406));
    // A refused line adds no definition, not even a disabled one. The numbers used below therefore
    // still count from a list of one.
    EXPECT_FALSE(h.ReadHeader(L"  NO2         = CH3, 4, 1, 0", 406));
    ASSERT_EQ(settings->calcChannels.size(), 1u);
    EXPECT_EQ(settings->calcChannels[0].enabled, 0);
    EXPECT_EQ(settings->calcChannels[0].operandA, -1);
    // The values are the kind and then x1, y1, x2 and y2. The last is missing here and keeps the
    // -1.0 of a new definition.
    EXPECT_TRUE(h.ReadHeader(L"  NO1         = 3, 0, 0, 10", 410));
    EXPECT_EQ(settings->calcChannels[0].x2, 10.0);
    EXPECT_EQ(settings->calcChannels[0].y2, -1.0);  // missing: the new definition's
    // "CHU1-2" counts from 1 in both parts and is stored as unit 0 and channel 1. The line adds an
    // operand to definition 1; one for NO2 is refused because the list has no second definition.
    EXPECT_TRUE(h.ReadHeader(L"  NO1         = CHU1-2, 3, 4, 0.5", 408));
    EXPECT_FALSE(h.ReadHeader(L"  NO2         = CHU1-2, 3, 4, 0.5", 408));
    EXPECT_FALSE(h.ReadHeader(L"  NO2         = 3, 0, 0, 10, 100", 410));
    ASSERT_EQ(settings->calcChannels[0].operands.size(), 1u);
    EXPECT_EQ(settings->calcChannels[0].operands[0], (stCalcOperand{0, 1, 3, 4, 0.5}));
    // The number is accepted only after the letters "NO". Without that check the 1 of "X1" would
    // reach the first definition.
    EXPECT_FALSE(h.ReadHeader(L"  X1          = CHU1-2, 3, 4, 0.5", 408));  // no "NO"
    // Numbers are read as written: a quoted coefficient is no number.
    EXPECT_TRUE(h.ReadHeader(L"  NO1         = 3, 0, 0, 10, \"100\"", 410));
    EXPECT_EQ(settings->calcChannels[0].kind, 3);
    // A missing value and an unreadable one are different: missing leaves -1.0, while the quoted
    // 100 is read and gives 0.0.
    EXPECT_EQ(settings->calcChannels[0].y2, 0.0);
}

TEST(ConditionFile, DualSamplingPathsAndTimers) {
    TempFolder temp;
    ParamPtr settings = MakeModelSettings(ModelCases()[4]);
    const std::wstring path =
        WriteLines(temp,
                   L"d.cnd",
                   "$DualSampling\r\n  PcAutoCopy = On\r\n  CurrentFilePath = \"C:\\a, b\"\r\n"
                   "  CurrentStartTimer = On,08:30:00\r\n  CurrentStopTimer = off,09:00:00,On\r\n"
                   "  EventFilePath = D:\\e\r\n");
    stDeviceEntry entry;
    CFileHeaderEx h(settings.get());
    ASSERT_TRUE(h.ReadConditionFile(path, &entry, settings.get()));
    const stDeviceSetting& rec = *settings->GetRecord();
    // The expected times come from the same parser that the product code offers, so this test
    // settles which text reaches which timer and not how a time is turned into a number.
    stFileTime start{}, stop{};
    ParseTimeText(L"08:30:00", start);
    ParseTimeText(L"09:00:00", stop);
    // These switches are stored as 2 for On and 1 for off, not as 1 and 0. The third value of the
    // stop line is a switch of its own and ends up in dualTrigRepeat.
    EXPECT_EQ(rec.pcAutoCopy, 2);
    // The quotes hold the path together across its comma and are not part of the stored text.
    EXPECT_EQ(rec.currentPath, L"C:\\a, b");
    EXPECT_EQ(rec.eventPath, L"D:\\e");
    EXPECT_EQ(rec.dualTimerSwitch[0], 2);
    EXPECT_EQ(rec.dualTimer[0].time, static_cast<int64_t>(start.value));
    EXPECT_EQ(rec.dualTimerSwitch[1], 1);
    EXPECT_EQ(rec.dualTimer[1].time, static_cast<int64_t>(stop.value));
    EXPECT_EQ(rec.dualTrigRepeat, 2);
}

TEST(GroupFile, WrittenBesideTheSettingsFileAndReadBack) {
    CFakeHeaderEnvironment env;
    TempFolder temp;
    ParamPtr settings = MakeModelSettings(ModelCases()[3]);
    FillSettings(*settings);
    ASSERT_FALSE(settings->calcChannels.empty());
    // The channels of the group below name slot 0, and this gives that slot the same settings
    // object as the tab itself.
    env.settings[0] = settings.get();
    AppSettingsRecord record;
    SettingsWriteContext context;
    GroupTabState g;
    g.window = 1;
    g.tab = 2;
    g.displayValue = 3;
    g.settings = settings.get();
    g.entry.TabSort = 5;
    g.entry.View.WaveType = 1;
    // The test expects "B" to be left out of the group file. "C" then moves up to the second row,
    // so row numbers in the file need not be those of this list.
    g.channels = {{L"A,1", 0, 1, 4}, {L"B", 0, 5, 1}, {L"C", 0, 2, 7}};
    g.calcChannels = {{0, 0}};  // the first channel shows the logger's first calculated channel
    context.groupTabs.push_back(g);
    // The same group without a logger's settings. It must give neither a line in the saved list
    // nor a file of its own.
    GroupTabState noLogger = g;
    noLogger.tab = 3;
    noLogger.settings = nullptr;
    context.groupTabs.push_back(noLogger);
    const std::wstring path = temp.File(L"IniFile.cnd");
    ASSERT_EQ(WriteSettingsFile(path, record, temp.Path(), context), 1);
    EXPECT_EQ(FindLine(ReadBytes(path), "$$DeviceEx", "  NOE1"), "  NOE1        = [GROUP],GroupFile(1-2),3");
    EXPECT_EQ(FindLine(ReadBytes(path), "$$DeviceEx", "  NOE2"), "");
    EXPECT_FALSE(Exists(temp.File(L"GroupFile(1-3).cnd")));
    const std::string groupBytes = ReadBytes(temp.File(L"GroupFile(1-2).cnd"));
    EXPECT_EQ(FindLine(groupBytes, "$$StretchParam", "  STXY1"), "");  // a Y-T group tab
    const stDeviceEntry read = ReadEntry(temp.File(L"GroupFile(1-2).cnd"));
    EXPECT_EQ(read.GroupChannels[0], (stGroupChannel{L"A,1", -1, 1, 4}));
    EXPECT_EQ(read.GroupChannels[1], (stGroupChannel{L"C", -1, 2, 7}));
    EXPECT_EQ(read.GroupChannels[2], stGroupChannel{});
    // A group file has no logger's name to give, so its own full path becomes the KeyCode. The
    // window number 3 comes from displayValue and not from g.entry.
    EXPECT_EQ(read.KeyCode, temp.File(L"GroupFile(1-2).cnd"));
    EXPECT_EQ(read.TabSort, 5);
    EXPECT_EQ(read.MultiWindow, 3);
    // The definitions are read into the entry although this read has no settings object to hold
    // them.
    ASSERT_FALSE(read.CalcChannels.empty());
    stCalcChannel definition = settings->calcChannels[0];
    definition.operands.resize(1);  // only the first further operand travels
    EXPECT_TRUE(read.CalcChannels[0] == definition);

    // A group file that cannot be written again keeps the previous one, and the list names it.
    const std::wstring blocked = ReplacingTempName(temp.File(L"GroupFile(1-2).cnd"));
    CreateFolders(blocked);
    WriteBytes(blocked + L"\\x", "x");
    // A changed value, so that a group file written after all would differ from the bytes kept
    // from the first write.
    context.groupTabs[0].entry.TabSort = 6;
    // Removes the first settings file, so that the line checked below can come only from the
    // second write.
    DeleteOneFile(path);
    // The failed group file does not make the whole write fail: the settings file is still written
    // and the result is 1.
    ASSERT_EQ(WriteSettingsFile(path, record, temp.Path(), context), 1);
    EXPECT_EQ(FindLine(ReadBytes(path), "$$DeviceEx", "  NOE1"), "  NOE1        = [GROUP],GroupFile(1-2),3");
    EXPECT_EQ(ReadBytes(temp.File(L"GroupFile(1-2).cnd")), groupBytes);
}

}  // namespace
}  // namespace kx::test
