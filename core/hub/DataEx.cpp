/*
 * Creates, publishes and destroys the one program-wide hub. Readers take an atomic pointer without
 * locking, while building and removing it are serialized by g_hubLock. Removal sets a flag that
 * stops GetDataEx from building again until OpenDataEx clears it. The platform must be installed
 * before the hub is built, since the constructor takes it over.
 */
#include "core/hub/DataEx.h"

#include "core/hub/LanguageEx.h"
#include "core/hub/LogEx.h"
#include "core/util/ProgramFolders.h"

// These start values match those in stWorkerSettings and SetAppDefaults, so readers agree before
// any settings are loaded.
std::atomic<int> g_nLanguageType{0};
std::atomic<int> g_nCsvDelimiter{2};
std::atomic<int> g_nDecimalMark{1};

namespace {

std::mutex g_hubLock;
std::atomic<CDataEx*> g_hub{nullptr};
bool g_hubDeleted = false;  // under g_hubLock
std::shared_ptr<kx::IHubPlatform> g_platformForHub;

}  // namespace

// ---------------------------------------------------------------- program-wide object

CDataEx* GetDataEx() {
    CDataEx* hub = g_hub.load(std::memory_order_acquire);
    if (hub != nullptr) return hub;
    std::lock_guard lock(g_hubLock);
    // Looks again under the lock, as another thread may have built the hub since the first load.
    // The mutex already gives the ordering, so relaxed is enough here.
    hub = g_hub.load(std::memory_order_relaxed);
    if (hub == nullptr && !g_hubDeleted) {
        // The constructor runs with g_hubLock held, so nothing in it may call GetDataEx: the mutex
        // is not recursive.
        hub = new CDataEx(g_platformForHub);
        g_hub.store(hub, std::memory_order_release);
    }
    return hub;
}

CDataEx* kx::PeekDataEx() {
    return g_hub.load(std::memory_order_acquire);
}

void kx::DeleteDataEx() {
    CDataEx* hub = nullptr;
    {
        std::lock_guard lock(g_hubLock);
        g_hubDeleted = true;
        hub = g_hub.exchange(nullptr, std::memory_order_acq_rel);
    }
    // Deleted after the lock is released and the pointer is cleared, so a GetDataEx call made
    // during destruction returns nullptr instead of blocking. Pointers fetched earlier dangle from
    // here on.
    delete hub;
}

void kx::SetDataExPlatform(std::shared_ptr<IHubPlatform> platform) {
    std::lock_guard lock(g_hubLock);
    g_platformForHub = std::move(platform);
}

CDataEx* kx::OpenDataEx() {
    std::lock_guard lock(g_hubLock);
    CDataEx* hub = g_hub.load(std::memory_order_relaxed);
    if (hub == nullptr) {
        hub = new CDataEx(g_platformForHub);
        g_hub.store(hub, std::memory_order_release);
    }
    // Lets GetDataEx build again after a later loss of the pointer; it is reached only once a hub
    // exists.
    g_hubDeleted = false;
    return hub;
}

kx::IHubView* kx::GetHubView() {
    CDataEx* hub = PeekDataEx();
    return hub ? hub->GetView() : nullptr;
}

// ---------------------------------------------------------------- construction

CDataEx::CDataEx(std::shared_ptr<kx::IHubPlatform> platform, std::wstring languageFile)
    : m_platform(platform ? std::move(platform) : kx::CreateDefaultHubPlatform()) {
    g_nLanguageType = 0;
    if (languageFile.empty()) languageFile = ResolveModulePath(L"Res\\LanguageTable.txt");
    m_pLanguage = std::make_unique<CLanguageEx>(languageFile);
    // A missing or damaged file leaves the lists empty: every text then reads
    // "Error Code=...", and GetLanguageProblemText says why.
    m_pLanguage->Load(2);
    m_pIniFile = std::make_unique<AppSettingsRecord>();
    // The record has to exist before the hook is set and the first copy for other threads is taken
    // from it.
    m_settingsLock.SetReleaseHook([this] { RefreshWorkerSettings(); });
    RefreshWorkerSettings();
    m_bIniFileLoaded = 0;
    m_bLogOn = 0;
    m_nMaxTabs = 34;
    m_pIniFile->DefaultColorBit = 16;
}

CDataEx::~CDataEx() {
    {
        // The inner block gives up m_logLock before it is locked again below; holding it
        // throughout would deadlock.
        std::lock_guard lock(m_logLock);
        m_pDebugMonitor.reset();
    }
    m_pLanguage.reset();
    if (m_pIniFile) {
        // Needs the record and takes the settings lock, so it must finish before the record is
        // freed.
        ReleaseDeviceEntry(-1);
        m_pIniFile.reset();
    }
    m_pShortcutKeys.reset();
    std::lock_guard lock(m_logLock);
    m_pLog.reset();
    m_bLogOn = 0;
}
