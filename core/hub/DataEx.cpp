#include "core/hub/DataEx.h"

#include <chrono>
#include <ctime>

#include "core/hub/FileIo.h"
#include "core/hub/LanguageEx.h"
#include "core/hub/LogEx.h"
#include "core/hub/ModelNames.h"
#include "core/hub/ProgramFolders.h"
#include "platform/Text.h"

std::atomic<int> g_nLanguageType{0};
std::atomic<int> g_nCsvDelimiter{2};
std::atomic<int> g_nDecimalMark{1};

namespace {

std::mutex g_hubLock;
std::atomic<CDataEx*> g_hub{nullptr};
bool g_hubDeleted = false;  // under g_hubLock
std::shared_ptr<IHubPlatform> g_platformForHub;

uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           (static_cast<uint32_t>(b & 0xFF) << 16);
}

class DefaultHubPlatform : public IHubPlatform {
public:
    uint32_t GetTickCount() override {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    stLocalTime GetLocalTime() override { return DefaultLocalTime(); }
    bool IsKeyDown(int) override { return false; }
    int ShowMessage(void*, const std::wstring&, uint32_t) override { return 1; }
    void* LoadCursorHandle(int, int) override { return nullptr; }
};

// Cursor slot -> (kind, resource id); kind 0 arrow, 1 wait, 2 program resource, -1 none.
struct CursorSource {
    int kind;
    int resourceId;
};

CursorSource CursorForSlot(int slot) {
    switch (slot) {
        case 0:
            return {-1, 0};
        case 1:
        case 2:
            return {0, 0};
        case 3:
            return {1, 0};
        case 4:
        case 7:
        case 28:
            return {2, 119};
        case 5:
        case 47:
            return {2, 120};
        case 6:
        case 8:
        case 9:
        case 10:
        case 12:
        case 31:
        case 55:
            return {2, 107};
        case 11:
        case 23:
        case 38:
        case 39:
            return {2, 106};
        case 13:
            return {2, 130};
        case 14:
            return {2, 133};
        case 15:
            return {2, 132};
        case 16:
            return {2, 182};
        case 17:
            return {2, 103};
        case 18:
            return {2, 121};
        case 19:
            return {2, 122};
        case 20:
            return {2, 117};
        case 21:
            return {2, 113};
        case 22:
            return {2, 115};
        case 24:
        case 29:
        case 32:
        case 34:
        case 35:
            return {2, 105};
        case 25:
        case 30:
        case 33:
        case 36:
        case 37:
            return {2, 135};
        case 26:
            return {2, 109};
        case 27:
            return {2, 111};
        case 40:
        case 41:
        case 45:
        case 46:
        case 48:
        case 49:
        case 50:
        case 51:
        case 52:
        case 53:
        case 54:
        case 56:
            return {2, 134};
        case 42:
            return {2, 124};
        case 43:
            return {2, 126};
        case 44:
            return {2, 128};
        case 57:
        case 58:
            return {2, 137};
        case 59:
            return {2, 136};
        case 60:
            return {2, 177};
        case 61:
            return {2, 178};
        case 62:
            return {2, 179};
        default:
            return {-1, 0};
    }
}

template <typename T>
void Limit(T& value, T low, T high, T replacement) {
    if (value < low || value > high) value = replacement;
}

}  // namespace

stLocalTime DefaultLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    stLocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.dayOfWeek = tm.tm_wday;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    lt.milliseconds = static_cast<int32_t>(ms);
    return lt;
}

std::shared_ptr<IHubPlatform> CreateDefaultHubPlatform() {
    return std::make_shared<DefaultHubPlatform>();
}

// ---------------------------------------------------------------- program-wide object

CDataEx* GetDataEx() {
    CDataEx* hub = g_hub.load(std::memory_order_acquire);
    if (hub != nullptr) return hub;
    std::lock_guard lock(g_hubLock);
    hub = g_hub.load(std::memory_order_relaxed);
    if (hub == nullptr && !g_hubDeleted) {
        hub = new CDataEx(g_platformForHub);
        g_hub.store(hub, std::memory_order_release);
    }
    return hub;
}

CDataEx* PeekDataEx() {
    return g_hub.load(std::memory_order_acquire);
}

void DeleteDataEx() {
    CDataEx* hub = nullptr;
    {
        std::lock_guard lock(g_hubLock);
        g_hubDeleted = true;
        hub = g_hub.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete hub;
}

void SetDataExPlatform(std::shared_ptr<IHubPlatform> platform) {
    std::lock_guard lock(g_hubLock);
    g_platformForHub = std::move(platform);
}

std::wstring GetText(int id, int expand) {
    if (CDataEx* hub = PeekDataEx()) return hub->GetText(id, expand);
    return kx::FormatW(L"Error Code=%d", id);
}

int GetDateFormatCode() {
    CDataEx* hub = PeekDataEx();
    if (hub == nullptr || hub->GetLanguage() == nullptr || !hub->GetLanguage()->HasTexts()) return 2;
    return hub->GetLanguage()->GetLanguage();
}

// ---------------------------------------------------------------- construction

CDataEx::CDataEx(std::shared_ptr<IHubPlatform> platform, std::wstring languageFile)
    : m_platform(platform ? std::move(platform) : CreateDefaultHubPlatform()) {
    g_nLanguageType = 0;
    if (languageFile.empty()) languageFile = ResolveModulePath(L"Res\\LanguageTable.txt");
    m_pLanguage = std::make_unique<CLanguageEx>(languageFile);
    // A missing or damaged file leaves the lists empty: every text then reads
    // "Error Code=...", and GetLanguageProblemText says why.
    m_pLanguage->Load(2);
    m_pIniFile = std::make_unique<AppSettingsRecord>();
    m_bIniFileLoaded = 0;
    m_bLogOn = 0;
    m_nMaxTabs = 34;
    m_pIniFile->DefaultColorBit = 16;
}

CDataEx::~CDataEx() {
    {
        std::lock_guard lock(m_logLock);
        m_pDebugMonitor.reset();
    }
    m_pLanguage.reset();
    if (m_pIniFile) {
        ReleaseDeviceEntry(-1);
        m_pIniFile.reset();
    }
    m_pShortcutKeys.reset();
    std::lock_guard lock(m_logLock);
    m_pLog.reset();
    m_bLogOn = 0;
}

// ---------------------------------------------------------------- texts

std::wstring CDataEx::GetText(int id, int expand) const {
    if (id < kFirstTextId || id > kLastTextId || !m_pLanguage) return kx::FormatW(L"Error Code=%d", id);
    return m_pLanguage->GetText(id - 1, expand);
}

int CDataEx::GetTextId(const std::wstring& text) const {
    return m_pLanguage ? m_pLanguage->FindText(text) : -1;
}

int CDataEx::LoadLanguage(int language) {
    return m_pLanguage ? m_pLanguage->Load(language) : 0;
}

bool CDataEx::IsLanguageAvailable() const {
    return m_pLanguage && m_pLanguage->HasTexts();
}

std::wstring CDataEx::GetLanguageProblemText() const {
    if (IsLanguageAvailable()) return std::wstring();
    return L"The language file could not be read:\n" +
           (m_pLanguage ? m_pLanguage->GetPath() : std::wstring()) +
           L"\nTexts are shown as \"Error Code\" numbers. Reinstall the program to restore the file.";
}

// ---------------------------------------------------------------- debug monitor

int CDataEx::DebugLog(int level, const std::wstring& text) {
    std::lock_guard lock(m_logLock);
    return m_pDebugMonitor ? m_pDebugMonitor->SetRowValue(level, text) : 0;
}

int CDataEx::DebugLogAt(const std::wstring& text, long long value) {
    return DebugLog(1, kx::FormatW(L"%ls(%lld)", text.c_str(), value));
}

int CDataEx::DebugLogRect(const std::wstring& text, long long left, long long top, long long right,
                          long long bottom) {
    return DebugLog(1, kx::FormatW(L"%ls(%lld,%lld,%lld,%lld)", text.c_str(), left, top, right, bottom));
}

void CDataEx::SetDebugMonitor(std::unique_ptr<IDebugMonitor> monitor) {
    std::unique_ptr<IDebugMonitor> old;
    {
        std::lock_guard lock(m_logLock);
        old = std::move(m_pDebugMonitor);
        m_pDebugMonitor = std::move(monitor);
    }
}

void CDataEx::ShowDebugCommandDialog() {
    if (!m_pView) return;
    m_pView->SendViewMessage(kMsgModalState, 1, 0);
    m_pView->RunDebugCommandDialog();
    // The modal state ends with the page, as for every other modal box.
    m_pView->SendViewMessage(kMsgModalState, 0, 0);
}

int CDataEx::ShowMessage(const std::wstring& text, uint32_t type) {
    if (m_pView) m_pView->SendViewMessage(kMsgModalState, 1, 0);
    const int result = m_platform->ShowMessage(m_pView ? m_pView->GetWindowHandle() : nullptr, text, type);
    if (m_pView) m_pView->SendViewMessage(kMsgModalState, 0, 0);
    return result;
}

// ---------------------------------------------------------------- look and pointer

uint32_t CDataEx::GetCodeColor(int32_t code) const {
    const int p = (m_pView && m_pView->GetPrintColorFlag() == 1 && m_pIniFile) ? m_pIniFile->PrintBack : 0;
    if (code >= -14 && code <= -6) {
        static const int kLevels[] = {11, 37, 62, 88, 113, 139, 164, 190, 215};
        const int l = kLevels[-6 - code];
        return p == 1 ? Rgb(l, l, l) : Rgb(255 - l, 255 - l, 255 - l);
    }
    const uint32_t white = Rgb(255, 255, 255);
    const uint32_t black = 0;
    switch (code) {
        case -5:
            return p == 1 ? white : black;
        case -4:
        case -2:
        case -1:
            return p != 0 ? black : white;
        case -3:
            return p != 0 ? white : black;
        default:
            return static_cast<uint32_t>(code);
    }
}

void CDataEx::InitCursors() {
    for (int slot = 0; slot < kCursorSlotCount; ++slot) {
        const CursorSource src = CursorForSlot(slot);
        m_hCursor[static_cast<std::size_t>(slot)] =
            src.kind < 0 ? nullptr : m_platform->LoadCursorHandle(src.kind, src.resourceId);
    }
    SetPointerMode(1);
}

void* CDataEx::GetCursor(int slot) const {
    if (slot < 0 || slot >= kCursorSlotCount) return nullptr;
    return m_hCursor[static_cast<std::size_t>(slot)];
}

void CDataEx::SetPointerMode(int mode) {
    if (m_nHoverCursor == 3 && mode != 0 && mode != 1 && mode != 2) return;
    m_nCursorMode = mode;
    m_nActiveWindow = (m_pView && m_pView->HasTabManager()) ? m_pView->GetActiveTabWindow() : 0;
    if (m_pView) {
        m_pView->RememberCurrentLayoutWindow();
        m_pView->ShowBalloonHelp(m_nHoverCursor, m_ptMouse.x, m_ptMouse.y);
    }
}

int CDataEx::SetViewDoubleA(double value) {
    if (m_pIniFile->WindowSeparator_H != value) {
        m_pIniFile->WindowSeparator_H = value;
        if (m_pView) {
            for (int w = 0; w < 4; ++w) m_pView->RequestWindowRedraw(1, w);
            m_pView->SetRedrawFlag();
        }
    }
    return 1;
}

int CDataEx::SetViewDoubleB(double value) {
    if (m_pIniFile->WindowSeparator_W != value) {
        m_pIniFile->WindowSeparator_W = value;
        if (m_pView) {
            for (int w = 0; w < 4; ++w) m_pView->RequestWindowRedraw(1, w);
            m_pView->SetRedrawFlag();
        }
    }
    return 1;
}

void CDataEx::SetNumberFormat(int code) {
    int decimalMark = 0;
    int delimiter = 0;
    if (!LookupNumberFormat(code, decimalMark, delimiter)) return;
    m_pIniFile->DecimalMark = decimalMark;
    m_pIniFile->CsvDelimiter = delimiter;
    UpdateCsvCopies();
}

bool CDataEx::MatchesFocusKey(int key) const {
    return m_nFocusKey == -1 || m_nFocusKey == key;
}

void CDataEx::UpdateCsvCopies() {
    g_nCsvDelimiter = m_pIniFile->CsvDelimiter;
    g_nDecimalMark = m_pIniFile->DecimalMark;
}

// ---------------------------------------------------------------- settings record

void SetExcelTemplate(stExcelSetting& excel) {
    excel.Enable = 1;
    excel.Sampling = 26;
    excel.Template = GetTempFolderPath() + L"Default.xlt";
    excel.Sheet = L"Sheet1";
    excel.Col = 0;
    excel.Row = 1;
    excel.Limit = 65535;
}

stDeviceEntry& stDeviceEntry::Reset(stDeviceEntry& entry, const std::wstring& dataFolder) {
    entry = stDeviceEntry{};
    entry.FilePath = dataFolder;
    entry.BackupPath = dataFolder;
    SetExcelTemplate(entry.Excel);
    return entry;
}

stDeviceEntry& stDeviceEntry::Reset(stDeviceEntry& entry) {
    return Reset(entry, GetDataFolder());
}

stDeviceEntry& CDataEx::GetDefaultDeviceEntry() {
    static stDeviceEntry entry;
    return entry;
}

void CDataEx::SetMailAndPrintDefaults() {
    stMailSetting& m = m_pIniFile->Mail;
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

void CDataEx::SetAppDefaults() {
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
    r.WindowRect = stIntRect{};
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
    const std::wstring dataFolder = GetDataFolder();
    for (int i = 0; i < kDeviceEntryCount; ++i) {
        ReleaseDeviceEntry(i);
        stDeviceEntry::Reset(r.Device[static_cast<std::size_t>(i)], dataFolder);
    }
    UpdateCsvCopies();
}

void CDataEx::ValidateAppSettings() {
    AppSettingsRecord& r = *m_pIniFile;
    Limit(r.Language, 0, 8, 0);
    if (r.WallBmp.empty() || !hubfs::Exists(r.WallBmp)) r.WallBmp = GetResFolder() + L"Wall.bmp";
    r.PCIcon = r.PCIcon.x == -1 ? DefaultPcIconPosition() : ClampIconPosition(r.PCIcon, 179);
    r.TrashIcon = r.TrashIcon.x == -1 ? DefaultTrashIconPosition() : ClampIconPosition(r.TrashIcon, 180);
    for (auto& w : r.MultiWindow) Limit(w, 0, 9, 0);
    Limit(r.MultiWindowSet, 0, 8, 0);
    Limit(r.CsvDelimiter, 1, 4, 2);
    Limit(r.DecimalMark, 1, 4, 1);
    Limit(r.Mail.Flag, 0, 1, 0);
    Limit(r.Mail.SecType, 0, 4, 0);
    Limit(r.Mail.SslType, 0, 3, 0);
    Limit(r.PrintAdjust, 1, 6, 1);
    Limit(r.PrintBack, 0, 1, 1);
    Limit(r.PrintArea, 0, 1, 1);
    Limit(r.PrintXAxis, 0, 1, 1);
    Limit(r.PrintYAxis, 0, 1, 1);
    UpdateCsvCopies();
}

void CDataEx::ResetDeviceEntries() {
    const std::wstring dataFolder = GetDataFolder();
    for (auto& e : m_pIniFile->Device) {
        // Kept across the clear: output source, the further and display ints.
        const int32_t dcoSource = e.DcoSource;
        const std::wstring dcoFilePath = e.DcoFilePath;
        const auto moreInts = e.MoreInts;
        const auto displayInts = e.DisplayInts;
        stDeviceEntry::Reset(e, dataFolder);
        e.TimeDiv = 22;
        e.TimeDivLine = 25;
        e.DeviceCaptEnable = 0;
        e.DcoSource = dcoSource;
        e.DcoFilePath = dcoFilePath;
        e.MoreInts = moreInts;
        e.DisplayInts = displayInts;
    }
}

void CDataEx::ValidateDeviceEntries() {
    for (auto& e : m_pIniFile->Device) {
        if (e.KeyCode.empty()) continue;
        Limit(e.UsbId, 0, 9, 0);
        Limit(e.MultiWindow, 0, 9, 0);
        Limit(e.TabSort, 4, 6, 4);
        Limit(e.ST, 0, 9, 0);
        Limit(e.IF, -1, 11, -1);
        const stIntPoint icon = ClampIconPosition({e.IconX, e.IconY}, 0);
        e.IconX = icon.x;
        e.IconY = icon.y;
        Limit(e.PCCaptEnable, 1, 2, 2);
        Limit(e.PCTransAfterRec, 1, 2, 1);
        Limit(e.DeviceCaptEnable, 1, 2, 2);
        Limit(e.FileFormat, 1, 7, 1);
        Limit(e.NameType, 1, 3, 1);
        if (e.BackUp < 0) e.BackUp = 0;
        Limit(e.MailEnable, 0, 1, 0);
        Limit(e.Excel.Enable, 1, 2, 1);
        Limit(e.Excel.Sampling, 1, 36, 26);
        if (e.Excel.Row < 1) e.Excel.Row = 1;
        if (e.Excel.Col < 0) e.Excel.Col = 0;
        if (e.Excel.Limit < 0) e.Excel.Limit = 65535;
    }
}

stIntPoint CDataEx::DefaultPcIconPosition() const {
    stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return {};
    m_pView->GetButtonExtent(179, w, h);
    return {(m.width - w - m.left - m.right) / 2, (m.height - h - m.top - m.bottom) / 2};
}

stIntPoint CDataEx::DefaultTrashIconPosition() const {
    stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return {};
    m_pView->GetButtonExtent(180, w, h);
    return {m.width - m.right - m.left - w, m.height - m.bottom - m.top - h - 16};
}

stIntPoint CDataEx::ClampIconPosition(stIntPoint position, int buttonId) const {
    if (position.x < 0) position.x = 0;
    if (position.y < 0) position.y = 0;
    stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return position;
    m_pView->GetButtonExtent(buttonId, w, h);
    position.x = std::min(position.x, m.width - w - m.left - m.right);
    position.y = std::min(position.y, m.height - h - m.top - m.bottom);
    return position;
}

int CDataEx::FindDeviceEntryByName(const stDeviceEntry& entry) const {
    for (int i = 0; i < kDeviceEntryCount; ++i) {
        if (m_pIniFile->Device[static_cast<std::size_t>(i)].KeyCode == entry.KeyCode) return i;
    }
    return -1;
}

stDeviceEntry* CDataEx::GetDeviceEntry(int key) {
    if (!m_pView || !m_pView->HasTabManager()) return nullptr;
    const int index = m_pView->FindTabDevice(key);
    if (index == -1) return nullptr;
    if (index < 0 || index >= kDeviceEntryCount) return &GetDefaultDeviceEntry();
    stDeviceEntry* entry = m_pView->GetTabDeviceEntry(index);
    return entry ? entry : &GetDefaultDeviceEntry();
}

std::wstring CDataEx::GetRecentFile(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= m_pIniFile->RecentFiles.size()) return std::wstring();
    return m_pIniFile->RecentFiles[static_cast<std::size_t>(n)];
}

std::wstring CDataEx::MakeConditionFilePath(const std::wstring& folder, int index) const {
    if (index < 0 || index >= kDeviceEntryCount) return std::wstring();
    const std::wstring& name = m_pIniFile->Device[static_cast<std::size_t>(index)].KeyCode;
    // The entry name comes from files and loggers: it must stay a plain name in the folder.
    if (!IsSafeFileName(name)) return std::wstring();
    return folder + name + L".cnd";
}

void CDataEx::ReleaseDeviceEntry(int index) {
    if (!m_pIniFile) return;
    if (index == -1) {
        for (int i = 0; i < kDeviceEntryCount; ++i) ReleaseDeviceEntry(i);
        return;
    }
    if (index < 0 || index >= kDeviceEntryCount) return;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(index)];
    e.Buffer1.reset();
    e.Buffer2.reset();
    e.Display.reset();
    e.Setting.reset();
    e.CalcChannels.clear();
}

// ---------------------------------------------------------------- regions and pointer

int CDataEx::AllocHitRegion(const wchar_t*) {
    for (int i = 0; i < kHitRegionCount; ++i) {
        HitRegion& r = m_region[static_cast<std::size_t>(i)];
        if (r.used == 0) {
            r = HitRegion{};
            r.used = 1;
            return i;
        }
    }
    return -1;
}

void CDataEx::FreeHitRegion(int index, const wchar_t*) {
    if (index == -1) {
        m_region.fill(HitRegion{});
    } else if (index >= 0 && index < kHitRegionCount) {
        m_region[static_cast<std::size_t>(index)] = HitRegion{};
    }
}

void CDataEx::UpdateHitRegions() {
    const int d = m_bLButtonDown;
    for (auto& r : m_region) {
        if (r.used == 0) continue;
        if (d == 1 && r.state == 0) {
            r.downSeen |= 1;
            r.pressX = m_ptMouse.x;
            r.pressY = m_ptMouse.y;
            r.state = 1;
        } else {
            r.downSeen |= d;
            if (d == 0 && r.state == 1) r.state = 2;
        }
    }
}

HitRegion CDataEx::GetHitRegion(int index) {
    HitRegion copy;
    if (index < 0 || index >= kHitRegionCount || m_region[static_cast<std::size_t>(index)].used == 0) {
        copy.used = 0;
        return copy;
    }
    HitRegion& r = m_region[static_cast<std::size_t>(index)];
    copy = r;
    if (r.state == 2) {
        r.state = 0;
        copy.downSeen = 1;
    } else {
        copy.downSeen = 0;
    }
    r.deltaX = m_ptMouse.x - r.lastX;
    r.deltaY = m_ptMouse.y - r.lastY;
    r.lastX = m_ptMouse.x;
    r.lastY = m_ptMouse.y;
    r.downSeen = 0;
    return copy;
}

void CDataEx::ClearHitStates() {
    for (auto& r : m_region) {
        if (r.used) {
            r = HitRegion{};
            r.used = 1;
        }
    }
}

void CDataEx::ResetPendingAction() {
    m_bDragging = 0;
    m_ptDragAnchor = stIntPoint{};
    m_nDragWindowId = -1;
    if (m_nPendingCode != 0) {
        if (m_pView) m_pView->PostViewMessage(kMsgScaleAction, static_cast<uintptr_t>(m_nPendingCode), 0);
        m_nPendingCode = 0;
    }
    m_dwDownTick = 0;
}

int CDataEx::PollArmedFlag() {
    switch (m_nArmState) {
        case 0:
            if (m_bDragging == 1) m_nArmState = 1;
            return 0;
        case 1:
            if (m_bDragging == 0) {
                m_nArmState = 2;
                return 1;
            }
            return 0;
        default:
            return 1;
    }
}

int CDataEx::ConsumeArmedFlag() {
    const int result = PollArmedFlag();
    if (m_nArmState == 2) m_nArmState = 0;
    return result;
}

stIntPoint CDataEx::TakeMouseDelta() {
    if (m_bDragging == 1) {
        const stIntPoint d{m_ptMouse.x - m_ptDeltaBase.x, m_ptMouse.y - m_ptDeltaBase.y};
        m_ptDeltaBase = m_ptMouse;
        return d;
    }
    m_ptDeltaBase = stIntPoint{};
    return {};
}

// ---------------------------------------------------------------- diagnostic log

void CDataEx::LogEvent(uint32_t address, const std::wstring& function, const std::wstring& message,
                       int level) {
    std::lock_guard lock(m_logLock);
    if (m_pLog) m_pLog->Write(address, function, message, level);
    if (m_pDebugMonitor) m_pDebugMonitor->SetRowValue(level, message);
}

bool CDataEx::IsLogOn() const {
    std::lock_guard lock(m_logLock);
    return m_bLogOn == 1 && m_pLog != nullptr;
}

void CDataEx::OnLogHotKey(int key) {
    const bool shift = m_platform->IsKeyDown(kVkShift);
    const bool ctrl = m_platform->IsKeyDown(kVkControl);
    if (shift && ctrl) {
        std::wstring message;
        if (key == 'L') {
            std::unique_ptr<CLogEx> closing;
            {
                std::lock_guard lock(m_logLock);
                if (m_pLog) {
                    closing = std::move(m_pLog);
                    m_bLogOn = 0;
                    message = L"Log Output Disable";
                } else {
                    IHubPlatform* platform = m_platform.get();
                    std::wstring folder = m_logFolder.empty() ? GetIniFolder() : m_logFolder;
                    if (folder.rfind(L"../", 0) == 0) folder = ResolveModulePath(folder);
                    auto log =
                        std::make_unique<CLogEx>(folder, [platform] { return platform->GetLocalTime(); });
                    if (log->IsOpen()) {
                        m_pLog = std::move(log);
                        m_bLogOn = 1;
                        message = L"Log Output Enable";
                    } else {
                        // Never report a log as on that writes nowhere.
                        m_bLogOn = 0;
                        message = L"Log Output Error: the log file could not be created";
                    }
                }
            }
            closing.reset();
        } else {
            std::lock_guard lock(m_logLock);
            if (m_bLogOn == 1 && m_pLog) {
                switch (key) {
                    case kVkF1:
                        m_pLog->SetMinLevel(kLogError);
                        message = L"Log Level: ERROR";
                        break;
                    case kVkF2:
                        m_pLog->SetMinLevel(kLogWarning);
                        message = L"Log Level: WARNING";
                        break;
                    case kVkF3:
                        m_pLog->SetMinLevel(kLogInfo);
                        message = L"Log Level: INFO";
                        break;
                    case kVkF4:
                        m_pLog->SetMinLevel(kLogFull);
                        message = L"Log Level: FULL";
                        break;
                    case 'M':
                        m_pLog->Write(0, L"mark", L"", kLogInfo);
                        break;
                    default:
                        break;
                }
            }
        }
        // The box is modal: show it without holding the log lock.
        if (!message.empty()) ShowMessage(message);
    }
    if (m_pShortcutKeys) {
        const int table = (m_pView && m_pView->GetDisplayMode() == 2) ? 0 : 1;
        const int count = m_pShortcutKeys->GetCount(table);
        for (int i = 0; i < count; ++i) {
            int c = 0, s = 0, k = 0;
            if (m_pShortcutKeys->GetEntry(table, i, c, s, k) && (c != 0) == ctrl && (s != 0) == shift &&
                k == key)
                m_pShortcutKeys->Execute(table, i);
        }
    }
}
