// Defaults and validation of the application settings record, and its number format.
#include "core/hub/DataEx.h"
#include "core/hub/SettingLimits.h"
#include "core/util/FileIo.h"
#include "core/util/ModelNames.h"
#include "core/util/ProgramFolders.h"

// Fills the Excel part of an entry that stDeviceEntry::Reset has just cleared. Sampling 26 and
// Limit 65535 are also the replacement values in ValidateDeviceEntries, so change them together.
void SetExcelTemplate(stExcelSetting& excel) {
    excel.Enable = 1;
    excel.Sampling = 26;
    excel.Template = GetTempFolderPath() + L"Default.xlt";
    excel.Sheet = L"Sheet1";
    excel.Col = 0;
    excel.Row = 1;
    excel.Limit = 65535;
}

void CDataEx::SetMailAndPrintDefaults() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    stMailSetting& m = m_pIniFile->Mail;
    // Wipes the whole mail block first, so a field not named below falls back to its member
    // default. Moving this line down would erase the texts.
    m = stMailSetting{};
    m.SMTPServ = L"smtp.example.com";
    m.POPServ = L"pop.example.com";
    m.FromAddr = L"sender@example.com";
    m.ToAddr = L"recipient@example.com";
    m.Title = L"title";
    m_pIniFile->PrintAdjust = 1;
    m_pIniFile->PrintBack = 1;
    m_pIniFile->PrintArea = 1;
    m_pIniFile->PrintXAxis = 1;
    m_pIniFile->PrintYAxis = 1;
}

// Leaves Language, the mail block and the print flags alone; SetMailAndPrintDefaults covers the
// last two. The icon positions depend on the view's layout, so without a view they are just an
// empty point.
void CDataEx::SetAppDefaults() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    AppSettingsRecord& r = *m_pIniFile;
    r.Model = L"Tessaview";
    r.Version = L"1.00";
    r.Password.clear();
    r.WallBmp = GetResFolder() + L"Wall.bmp";
    r.PCIcon = DefaultPcIconPosition();
    r.TrashIcon = DefaultTrashIconPosition();
    r.MultiWindow = {0, 0, 0, 0};
    r.MultiWindowSet = 0;
    r.CsvDelimiter = 2;
    r.DecimalMark = 1;
    r.FrameRate = 60;
    r.WaveDrawCpu = 70;
    r.BackCompress = 1;
    r.ShrinkLimit = 125;
    r.MaxTab = 34;
    r.MaxSizeFlag = 1;
    r.WindowRect = kx::stIntRect{};
    r.AutoConnectFlag = 1;
    r.StartStopMsgFlag = 1;
    r.AutoPulseCountSpanFlag = 1;
    r.QzvCsvFormat = 1;
    r.ConvertArea = 1;
    r.ConvertOption = 0;
    r.WaveDrawSleepTimer = 40;
    r.DrawTimerBit = 3;
    r.LanAddress = 0xC0A80001u;  // 192.168.0.1
    r.LanPort = 8023;
    r.DebugMode = 0;
    r.DebugLogOn = 0;
    r.RebootFlag = 0;
    r.WirelessMode = 0;
    r.RecentFiles.clear();
    // Looked up once here and passed in, because the one-argument Reset would ask for the folder
    // again for each entry.
    const std::wstring dataFolder = GetDataFolder();
    for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
        // Drops the entry's buffers, display, settings object and calculated channels; Reset then
        // overwrites the rest, so the saved loggers are gone from the record. This call takes the
        // settings lock again while it is already held.
        ReleaseDeviceEntry(i);
        stDeviceEntry::Reset(r.Device[static_cast<std::size_t>(i)], dataFolder);
    }
    UpdateCsvCopies();
}

void CDataEx::ValidateAppSettings() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    AppSettingsRecord& r = *m_pIniFile;
    // Each LimitTo call gives the lowest and highest allowed value and then the replacement. The
    // replacements for the delimiter, decimal mark and print flags equal the defaults set above.
    kx::LimitTo(r.Language, 0, 8, 0);
    if (r.WallBmp.empty() || !kx::Exists(r.WallBmp)) r.WallBmp = GetResFolder() + L"Wall.bmp";
    // Only x == -1 means that no position is stored and selects the default place; any other point
    // is clamped, so x = -2 becomes 0. The ids 179 and 180 must match those in the default
    // position methods, as they select the button size.
    r.PCIcon = r.PCIcon.x == -1 ? DefaultPcIconPosition() : ClampIconPosition(r.PCIcon, 179);
    r.TrashIcon = r.TrashIcon.x == -1 ? DefaultTrashIconPosition() : ClampIconPosition(r.TrashIcon, 180);
    for (auto& w : r.MultiWindow) kx::LimitTo(w, 0, 9, 0);
    kx::LimitTo(r.MultiWindowSet, 0, 8, 0);
    kx::LimitTo(r.CsvDelimiter, 1, 4, 2);
    kx::LimitTo(r.DecimalMark, 1, 4, 1);
    kx::LimitTo(r.Mail.Flag, 0, 1, 0);
    kx::LimitTo(r.Mail.SecType, 0, 4, 0);
    kx::LimitTo(r.Mail.SslType, 0, 3, 0);
    kx::LimitTo(r.PrintAdjust, 1, 6, 1);
    kx::LimitTo(r.PrintBack, 0, 1, 1);
    kx::LimitTo(r.PrintArea, 0, 1, 1);
    kx::LimitTo(r.PrintXAxis, 0, 1, 1);
    kx::LimitTo(r.PrintYAxis, 0, 1, 1);
    UpdateCsvCopies();
}

void CDataEx::SetNumberFormat(int code) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    int decimalMark = 0;
    int delimiter = 0;
    // Looks up into locals, so an unknown code returns with both record fields and their global
    // copies unchanged.
    if (!kx::LookupNumberFormat(code, decimalMark, delimiter)) return;
    m_pIniFile->DecimalMark = decimalMark;
    m_pIniFile->CsvDelimiter = delimiter;
    UpdateCsvCopies();
}

// Callers hold the settings lock and call this after both fields have their final values. The
// atomics let other code read the two values without taking the lock.
void CDataEx::UpdateCsvCopies() {
    g_nCsvDelimiter = m_pIniFile->CsvDelimiter;
    g_nDecimalMark = m_pIniFile->DecimalMark;
}
