// Load and save of "IniFile.cnd" and the saved entries' condition files. The file side
// is the installed settings file format. A save never loses the previous good file: the
// new file is written beside it and takes its place only when complete. A file that
// cannot be read whole never stops the program: it is kept aside under another name,
// the defaults stay in force, and the user is told once.
#include <memory>
#include <mutex>

#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "core/hub/LogEx.h"
#include "core/hub/SettingsFileFormat.h"
#include "core/hub/ViewStateHost.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"

namespace kx {

namespace {
std::mutex g_formatLock;
std::shared_ptr<ISettingsFileFormat> g_format;
}  // namespace

void SetSettingsFileFormat(std::shared_ptr<ISettingsFileFormat> format) {
    std::lock_guard lock(g_formatLock);
    g_format = std::move(format);
}

ISettingsFileFormat* GetSettingsFileFormat() {
    std::lock_guard lock(g_formatLock);
    return g_format.get();
}

}  // namespace kx

namespace {

constexpr wchar_t kSettingsFileName[] = L"IniFile.cnd";

// Settings files are those of the ".CND" kind.
bool IsSettingsFilePath(const std::wstring& path) {
    if (path.size() <= 4) return false;
    std::wstring tail = path.substr(path.size() - 4);
    for (wchar_t& c : tail)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return tail == L".CND";
}

std::wstring WithSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

}  // namespace

std::wstring CDataEx::SetAsideDamagedFile(const std::wstring& path) {
    std::wstring aside = path + L".damaged";
    for (int n = 2; kx::Exists(aside) && n < 1000; ++n) aside = path + L".damaged" + std::to_wstring(n);
    if (!kx::ReplaceFileWith(path, aside)) {
        // Cannot be moved: at least do not read it again.
        kx::DeleteOneFile(path);
        aside.clear();
    }
    const std::wstring text =
        L"The settings file " + path + L" is damaged and could not be read; the program uses " +
        L"default settings." +
        (aside.empty() ? std::wstring() : L" The damaged file was kept as " + aside + L".");
    LogEvent(0, L"CDataEx::LoadSettings", text, kx::kLogWarning);
    if (m_settingsProblem.empty()) m_settingsProblem = text;
    return aside;
}

std::wstring CDataEx::TakeSettingsProblemText() {
    std::wstring text;
    text.swap(m_settingsProblem);
    return text;
}

int CDataEx::ReadSettingsFile(const std::wstring& path) {
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    if (format == nullptr || !IsSettingsFilePath(path)) return 0;
    switch (format->ReadAppSettings(path, *m_pIniFile)) {
        case kx::SettingsReadResult::kRead:
            return 1;
        case kx::SettingsReadResult::kDamaged:
            SetAsideDamagedFile(path);
            return 0;
        default:
            return 0;
    }
}

int CDataEx::LoadSettingsFile() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    AppSettingsRecord& r = *m_pIniFile;
    r.PCIcon = {-1, -1};
    r.TrashIcon = {-1, -1};
    r.WindowRect = {-1, -1, -1, -1};
    const int result = ReadSettingsFile(GetIniFolder() + kSettingsFileName);
    if (result == 1) {
        if (r.Language == 0) r.Language = 2;
        m_bIniFileLoaded = 1;
        if (r.Language != 2 || !m_pLanguage) LoadLanguage(r.Language);
        g_nLanguageType = r.Language;
        UpdateCsvCopies();
    }
    return result;
}

int CDataEx::LoadAllSettings() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    SetAppDefaults();
    SetMailAndPrintDefaults();
    ResetDeviceEntries();
    const int result = ReadSettingsFile(GetIniFolder() + kSettingsFileName);
    if (result == 1) {
        UpdateCsvCopies();
        for (int i = 0; i < kx::kDeviceEntryCount; ++i) LoadConditionFile(i);
    }
    RestoreViewLayout();
    return result;
}

bool CDataEx::LoadConditionFile(int i) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    if (i < 0 || i >= kx::kDeviceEntryCount) return false;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
    if (e.KeyCode.empty()) return false;
    const std::wstring path = MakeConditionFilePath(GetIniFolder(), i);
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    if (path.empty() || format == nullptr || !kx::Exists(path)) {
        e.KeyCode.clear();  // the entry becomes free
        return false;
    }
    if (!IsSettingsFilePath(path)) return false;
    // The list names the entry; the file's own KeyCode (a group file's path) does not rename it.
    const std::wstring name = e.KeyCode;
    switch (format->ReadConditionFile(path, e)) {
        case kx::SettingsReadResult::kRead:
            e.KeyCode = name;
            return true;
        case kx::SettingsReadResult::kDamaged:
            SetAsideDamagedFile(path);
            e.KeyCode.clear();
            return false;
        default:
            e.KeyCode.clear();
            return false;
    }
}

std::shared_ptr<void> CDataEx::LoadDeviceSettings(int key) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    if (format == nullptr || !m_pView || !m_pView->HasTabManager()) return nullptr;
    const int index = m_pView->FindTabDevice(key);
    if (index < 0 || index >= kx::kDeviceEntryCount) return nullptr;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(index)];
    const stDeviceEntry* tab = m_pView->GetTabDeviceEntry(index);
    const std::wstring name = tab != nullptr ? tab->KeyCode : e.KeyCode;
    if (name.empty() || !kx::IsSafeFileName(name)) return nullptr;
    const std::wstring path = GetIniFolder() + name + L".cnd";
    if (!kx::Exists(path) || format->ReadConditionFile(path, e) != kx::SettingsReadResult::kRead)
        return nullptr;
    e.KeyCode = name;
    return e.Setting;
}

bool CDataEx::ScanDeviceEntries() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    bool removed = false;
    auto& d = m_pIniFile->Device;
    // First the entries not in state 7, then those in state 7: the first survives.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < d.size(); ++i) {
            if (d[i].KeyCode.empty() || (d[i].ST == 7) != (pass == 1)) continue;
            for (std::size_t k = 0; k < d.size(); ++k) {
                if (k == i || d[k].KeyCode != d[i].KeyCode) continue;
                d[k].KeyCode.clear();
                d[k].ReviewFile.clear();
                d[k].IF = -1;
                removed = true;
            }
        }
    }
    CloseDuplicateSlots();
    return removed;
}

int CDataEx::SaveAppSettings(const std::wstring& folder) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    const std::wstring dir = WithSeparator(folder.empty() ? GetIniFolder() : folder);
    const std::wstring path = dir + kSettingsFileName;
    if (format == nullptr || !IsSettingsFilePath(path)) return 0;
    if (m_pViewState) m_pIniFile->MultiWindowSet = m_pViewState->GetWindowLayoutKind();
    const bool ok = kx::WriteFileReplacing(
        path, [&](const std::wstring& temp) { return format->WriteAppSettings(temp, *m_pIniFile, dir); });
    if (!ok) LogEvent(0, L"CDataEx::SaveAppSettings", L"could not write " + path, kx::kLogError);
    return ok ? 1 : 0;
}

int CDataEx::SaveDeviceEntry(int i, int expectedIndex, const std::wstring& folder) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    if (i < 0 || i >= kx::kDeviceEntryCount) return 0;
    const std::wstring dir = WithSeparator(folder.empty() ? GetIniFolder() : folder);
    if (expectedIndex != -1 && expectedIndex != i) return 0;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
    if (e.KeyCode.empty()) return 0;
    const std::wstring path = MakeConditionFilePath(dir, i);
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    if (path.empty() || format == nullptr) return 0;
    // Without a settings object only a file entry is written.
    if (!e.Setting && e.IF != 5) return 0;
    if (!IsSettingsFilePath(path)) return 0;
    if (m_pViewState) {
        // A connected logger that no tab window or tab shows keeps its file as it was.
        if (e.Slave >= 0 && e.Slave < kx::kMasterSlotCount && !m_pViewState->HasWindowOrTab(e.Slave))
            return 1;
        // While the view changes the reviewed file no file is made for a logger that had none.
        if (m_pViewState->IsReviewFileChanging() && !kx::Exists(path)) return 0;
    }
    // The writer leaves out a logger that no tab shows: its file then stays as it was.
    bool leftAlone = false;
    const bool ok = kx::WriteFileReplacing(path, [&](const std::wstring& temp) {
        if (!format->WriteConditionFile(temp, e)) return false;
        leftAlone = !kx::Exists(temp);
        return !leftAlone;
    });
    if (leftAlone) return 1;
    if (!ok) LogEvent(0, L"CDataEx::SaveDeviceEntry", L"could not write " + path, kx::kLogError);
    return ok ? 1 : 0;
}

int CDataEx::SaveSettingsFiles(const std::wstring& folder, int index) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    CollectViewState();
    const std::wstring dir = WithSeparator(folder.empty() ? GetIniFolder() : folder);
    ScanDeviceEntries();
    kx::CreateFolders(dir);
    // A folder that cannot be made fails at once, not once per file after the open's retries.
    if (!kx::IsDirectory(dir)) {
        LogEvent(0, L"CDataEx::SaveSettingsFiles", L"the folder " + dir + L" cannot be made", kx::kLogError);
        return 0;
    }
    // Every failure counts: a failed settings file or entry is not reported as saved.
    int result = SaveAppSettings(dir);
    if (index != -1) {
        // An entry without a name or settings is not an error: there is nothing to save.
        const stDeviceEntry* e = index >= 0 && index < kx::kDeviceEntryCount
                                     ? &m_pIniFile->Device[static_cast<std::size_t>(index)]
                                     : nullptr;
        const bool wanted = e != nullptr && !e->KeyCode.empty() && (e->Setting || e->IF == 5);
        if (wanted && SaveDeviceEntry(index, -1, dir) != 1) result = 0;
        return result;
    }
    for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
        const stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
        if (e.KeyCode.empty() || (!e.Setting && e.IF != 5)) continue;
        if (SaveDeviceEntry(i, -1, dir) != 1) result = 0;
    }
    return result;
}
