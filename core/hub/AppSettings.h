#pragma once
// In-memory form of the application settings file: program-wide preferences,
// the recent-file list and the 100 saved logger entries.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "core/records/ExcelSetting.h"
#include "core/records/FftSetting.h"
#include "core/util/EncodedText.h"

namespace kx {

constexpr int kDeviceEntryCount = 100;
constexpr int kRecentFileCount = 10;

struct stIntPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const stIntPoint&) const = default;
};

struct stIntRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const stIntRect&) const = default;
};

// Camera name layout: eight 16-bit words in the order of a Windows SYSTEMTIME.
struct stNameLayout {
    uint16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

}  // namespace kx

// One font description of the application settings: two face names and eleven integers, of
// which integers 1 to 8 are the heights Size1 to Size8.
struct FontSetting {
    std::wstring FaceName;
    std::wstring SecondFaceName;
    std::array<int32_t, 11> Value{0, 10, 11, 12, 14, 16, 20, 30, 40, 0, 0};

    FontSetting() : FaceName(L"Segoe UI"), SecondFaceName(L"Consolas") {}
    // Height step k (1..8); 0 for any other k.
    int32_t Size(int k) const { return k >= 1 && k <= 8 ? Value[static_cast<std::size_t>(k)] : 0; }
};

// Mail account settings. The seven account texts (SMTPServ .. CCAddr) are kept in
// their encoded form (CEncryptionCompoundMainParam).
struct stMailSetting {
    int32_t Flag = 0;
    int32_t SecType = 0;
    int32_t SslType = 0;
    std::wstring SMTPServ;
    int32_t SMTPPort = 0;
    std::wstring FromAddr;
    std::wstring POPServ;
    int32_t POPPort = 0;
    std::wstring Account;
    std::wstring Password;
    std::wstring ToAddr;
    std::wstring CCAddr;
    std::wstring Title;
    std::wstring Message;
    std::wstring Text1;
    std::wstring Text2;
};

// The recent data files, most recent first, without duplicates, at most kx::kRecentFileCount.
class RecentFileList {
public:
    // The path at the index; empty outside the list.
    std::wstring At(int index) const;
    // Index of the first path equal to the text (case-sensitive); -1 when absent.
    int Find(const std::wstring& path) const;
    void Remove(const std::wstring& path);
    // Moves or inserts the path at the front, dropping the oldest beyond the bound.
    void Add(const std::wstring& path);
    // Appends in file order while the list is not full (the settings file's reader).
    void Append(const std::wstring& path);
    void clear() { m_paths.clear(); }
    std::size_t size() const { return m_paths.size(); }
    bool empty() const { return m_paths.empty(); }
    std::deque<std::wstring>::const_iterator begin() const { return m_paths.begin(); }
    std::deque<std::wstring>::const_iterator end() const { return m_paths.end(); }
    bool operator==(const RecentFileList&) const = default;

private:
    std::deque<std::wstring> m_paths;
};

// Stretch and edit-scale values of one channel or X-Y pair of a saved tab.
struct stStretchRecord {
    int32_t stretch1 = 0;
    int32_t stretch2 = 0;
    int32_t edit1 = 0;
    int32_t editFlag = 0;  // X-Y records: 1 when the third "ESXY" value is 2
    int32_t edit2 = 0;
    int32_t edit3 = 0;
    bool operator==(const stStretchRecord&) const = default;
};

// One member channel of a group tab.
struct stGroupChannel {
    std::wstring key;  // identity text of the member logger
    int32_t slot = 0;  // master-table slot, -1 until the group is connected
    int32_t kind = 0;
    int32_t channel = 0;
    bool operator==(const stGroupChannel&) const = default;
};

struct stFftZoom {
    double factor1 = 1.0;
    double factor2 = 1.0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    bool operator==(const stFftZoom&) const = default;
};

// How the tab of a saved entry looked: the view-state sections of its condition file.
struct stEntryView {
    std::array<int32_t, 7> ChildWindowView{1, 1, 1, 1, 1, 1, 1};
    int32_t ChildWindowWide = 0;  // 0 Wave, 2 Monitor, 6 Camera, other Off
    int32_t BigMonitor = 0;       // with ChildWindowWide 2: the big monitor
    int32_t WaveSort = 0;         // 5 SCREEN_AVERAGE, 6 FULL_AVERAGE, other MATCH
    int32_t WaveType = 1;         // 1 YT, 2 XY, 3 FFT, other Off
    int32_t TimeAxis = 0;         // 4 RELATIVE, 5 POINT, other ABSOLUTE
    int64_t TL_WScroll = 0;
    int64_t YT_WScroll = 0;
    int64_t YT_CursorA = 0;
    int64_t YT_CursorB = 0;
    int32_t CursorLink = 0;
    std::array<double, 2> XY_CursorA{};
    std::array<double, 2> XY_CursorB{};
    int32_t FFT_CursorA = 0;
    int32_t FFT_CursorB = 0;
    stFftZoom FFT_Zoom_F;
    stFftZoom FFT_Zoom_N;
    std::array<double, 4> FFT_SpanMax{};
    std::array<double, 4> FFT_SpanMin{};
    std::array<std::wstring, 3> ListFilter{L"NOP", L"NOP", L"NOP"};
    int32_t Lines = 0;
    int32_t DualSamplingModeKind = -1;  // -1 none, 0 event file, 1 current-value file
    std::wstring DualSamplingFile;
    int32_t CursorLinkMode = 0;  // 0 none, 1 begin, 2 position
    int64_t CursorLinkPosition = 0;
    std::vector<stStretchRecord> StretchChannels;  // empty, or 1000 records
    std::vector<stStretchRecord> StretchXy;        // empty, or 8 records
    stFftSetting Fft;
    bool operator==(const stEntryView&) const = default;
};

// One saved logger, file, replay or group entry. Objects owned by later subsystems
// (settings object, display object, option record, buffers) are held opaquely; the
// owning subsystem knows their type.
struct stDeviceEntry {
    std::wstring KeyCode;  // identity text / entry name; empty = free entry
    std::wstring Text2;
    int32_t IconX = 0;
    int32_t IconY = 0;
    int32_t IF = -1;  // interface kind, written as "Connect"
    int32_t Int1 = 0;
    int32_t ST = 0;  // state, written as "Status"
    int32_t UsbId = 0;
    uint32_t IpAddr = 0;
    int32_t PortNo = 8023;
    std::wstring DomainName;
    int32_t ComPortNo = 0;
    std::wstring RemoteUser;
    std::wstring RemotePass;  // protected text form in files
    std::wstring Serial;
    std::wstring ReviewFile;
    int32_t MultiWindow = 0;
    int32_t TabSort = 4;
    int32_t TimeDiv = 0;
    int32_t TimeDivLine = 0;
    std::array<int32_t, 7> DisplayInts{1, 1, 1, 1, 1, 1, 1};
    std::array<int32_t, 9> MoreInts{};
    int32_t DeviceCaptEnable = 0;
    int32_t PCCaptEnable = 2;
    int32_t PCTransAfterRec = 1;
    int32_t MailEnable = 0;
    int32_t FileFormat = 1;
    int32_t NameType = 1;
    std::wstring FilePath;
    int32_t BackUp = 0;
    std::wstring BackupPath;
    stExcelSetting Excel;
    std::shared_ptr<void> SettingOption;  // option record of the settings model
    int32_t DcoSource = 1;
    std::wstring DcoFilePath;
    int32_t Int2 = 0;
    std::shared_ptr<void> Display;  // display object
    int32_t InUse = 0;              // used by the tab manager's copies
    int32_t Slave = -1;             // master-table slot, -1 none
    std::wstring ReplayText;        // "[REPLAY]" lines: the replay source
    int32_t RestoreMark = 0;        // non-zero: reconnect at start-up
    std::wstring ParentKey;         // KeyCode of the entry at the head of the logger's group chain
    std::shared_ptr<void> Setting;  // the entry's settings object
    std::shared_ptr<void> Buffer1;
    std::shared_ptr<void> Buffer2;
    std::wstring HostName;
    std::vector<stCalcChannel> CalcChannels;    // calculated channels read from the condition file
    std::vector<stGroupChannel> GroupChannels;  // empty, or 1000 records of a group file
    stEntryView View;
    std::wstring Key;
    int32_t DCF = 0;
    std::array<int32_t, 3> TailInts{};

    // Fresh entry with the reset defaults. dataFolder is the program's Data folder.
    static stDeviceEntry& Reset(stDeviceEntry& entry, const std::wstring& dataFolder);
    static stDeviceEntry& Reset(stDeviceEntry& entry);  // uses GetDataFolder()
};

// Writes the Excel settings defaults (template in the Temp folder).
void SetExcelTemplate(stExcelSetting& excel);

struct AppSettingsRecord {
    std::wstring Model;  // product name
    std::wstring Version;
    std::wstring Password;  // operation lock, protected text form in files
    int32_t Language = 0;
    int32_t FrameRate = 0;
    int32_t WaveDrawCpu = 0;
    int32_t WaveDrawSleepTimer = 0;
    int32_t DrawTimerBit = 0;
    int32_t BackCompress = 0;
    int32_t ShrinkLimit = 0;
    int32_t DebugMode = 0;
    int32_t DebugLogOn = 0;
    int32_t RebootFlag = 0;
    int32_t WirelessMode = 0;
    std::wstring DebugParam;
    std::wstring FastInformation;  // the version whose notice was seen
    int32_t MaxTab = 0;
    std::wstring WallBmp;
    kx::stIntPoint PCIcon;
    kx::stIntPoint TrashIcon;
    std::array<int32_t, 4> MultiWindow{};
    int32_t MultiWindowSet = 0;
    int32_t CsvDelimiter = 0;  // "CSVConfig" first value
    int32_t DecimalMark = 0;   // "CSVConfig" second value, 2 = comma
    stMailSetting Mail;
    int32_t PrintAdjust = 0;
    int32_t PrintBack = 0;
    int32_t PrintArea = 0;
    int32_t PrintXAxis = 0;
    int32_t PrintYAxis = 0;
    RecentFileList RecentFiles;
    std::array<stDeviceEntry, kx::kDeviceEntryCount> Device;
    int32_t MaxSizeFlag = 0;
    kx::stIntRect WindowRect;
    int32_t AutoConnectFlag = 0;
    uint32_t LanAddress = 0;
    int32_t LanPort = 0;
    std::wstring LanText;
    std::array<std::wstring, 3> MoreTexts;
    std::wstring RemoteSerial;  // remote link: serial, user and password (clear text in memory)
    std::wstring RemoteUser;
    std::wstring RemotePass;
    std::array<int32_t, 2> LanNumbers{};
    int32_t MoreInt = 0;
    int32_t ConvertOption = 0;
    int32_t QzvCsvFormat = 0;
    int32_t ConvertArea = 0;
    double WindowSeparator_H = 0.5;
    double WindowSeparator_W = 0.5;
    int32_t StartStopMsgFlag = 0;
    int32_t AutoPulseCountSpanFlag = 0;
    int32_t CheckSum = 1;
    int32_t DefaultColorBit = 16;
    // The first (fixed) and the second (from the language texts) font description.
    FontSetting FirstFont;
    FontSetting SecondFont;
    int32_t CameraFunc = 0;
    int32_t CameraAnalyze = 0;
    std::wstring CameraFileName = L"ImageTest_2019-10-20_12-34-56.jpg";
    std::wstring CameraPath;
    kx::stNameLayout CameraPosition{10, 15, 0, 18, 21, 24, 0, 0};
    kx::stNameLayout CameraSize{4, 2, 0, 2, 2, 2, 0, 9};
    std::wstring LastText;
    // Offset of the protected-text form of stored passwords. Held as a setting, not
    // a constant of the program, so a site can choose its own.
    int32_t ProtectedTextOffset = kx::kDefaultProtectedTextOffset;
};
