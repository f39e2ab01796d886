/*
 * Opens recorded files as units in slots of a table and shows them in replay tabs; the work on the
 * table and the view goes through m_host. OpenFile runs the whole path in one call: choose or
 * resolve the file, claim a slot, open it, set its status, add the tab. SelectDeviceFile and
 * OpenTab split that path in two, the first leaving in m_slot the slot that the second needs.
 * ChangeFile keeps the slot and swaps the file under it. Fail and LoadCameraImages act on m_slot,
 * so it has to be set before either is called.
 */
#include "datafiles/replay/Review.h"

#include <cwctype>
#include <memory>

#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"

namespace kx {

std::wstring MakeReplayFileFilter(int32_t flags) {
    const bool qzv = (flags & kReplayQzv) != 0, csv = (flags & kReplayCsv) != 0,
               dsa = (flags & kReplayDsa) != 0;
    // The widest combination is tested first because the narrower tests match it too: with all
    // three flags set, the next line would return a filter without DSA.
    if (qzv && csv && dsa) return L"QZV CSV DSA Files (*.qzv;*.csv;*.dsa)|*.qzv;*.csv;*.dsa|";
    if (qzv && csv) return L"QZV CSV Files (*.qzv;*.csv)|*.qzv;*.csv|";
    if (qzv) return L"QZV Files (*.qzv)|*.qzv|";
    if (csv) return L"CSV Files (*.csv)|*.csv|";
    if (dsa) return L"DSA Files (*.dsa)|*.dsa|";
    return {};
}

// The ten characters are 3 + 3 + 4. For "rec_ev001.qzv" the tail is "_ev001.qzv", upper-cased
// before the comparison, so case does not matter. The three middle characters are not checked.
bool IsEventFileName(const std::wstring& path) {
    if (path.size() < 10) return false;
    std::wstring tail = path.substr(path.size() - 10);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towupper(c));
    return tail.compare(0, 3, L"_EV") == 0 && tail.compare(6, 4, L".QZV") == 0;
}

// For "C:\Data\Logger1\Day\a.QZV" the loop looks at "Day", cuts it off, finds "Logger1" and asks
// for "C:\Data\Image". The prefix is compared with its case. The nearest match ends the walk even
// when its "Image" folder does not exist.
std::wstring CameraFolderOf(const std::wstring& path,
                            const std::function<bool(const std::wstring&)>& exists) {
    const size_t end = path.find_last_of(L"\\/");
    std::wstring folder = end == std::wstring::npos ? std::wstring() : path.substr(0, end);
    while (!folder.empty()) {
        const size_t cut = folder.find_last_of(L"\\/");
        const std::wstring name = cut == std::wstring::npos ? folder : folder.substr(cut + 1);
        if (name.compare(0, 6, L"Logger") == 0) {
            // A relative path that begins with the logger folder has no parent part in which
            // "Image" could stand.
            if (cut == std::wstring::npos) return {};
            const std::wstring candidate = folder.substr(0, cut + 1) + L"Image";
            return exists && exists(candidate) ? candidate : std::wstring();
        }
        if (cut == std::wstring::npos) break;
        folder.erase(cut);
    }
    return {};
}

}  // namespace kx

namespace {

bool IsDsaPath(const std::wstring& path) {
    if (path.size() < 4) return false;
    std::wstring tail = path.substr(path.size() - 4);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towupper(c));
    return tail == L".DSA";
}

constexpr int32_t kTextMissing = 1657;
constexpr int32_t kTextNoEntry = 1135;
constexpr int32_t kTextNoPlace = 1145;
constexpr int32_t kTextNotOpened = 1148;
constexpr int32_t kTextFailed = 1117;

}  // namespace

CReview::CReview(kx::IReviewHost* host) : m_host(host) {
    Reset();
}

CReview CReview::CReviewForSlot(kx::IReviewHost* host, int32_t slot) {
    CReview review(host);
    review.m_slot = slot;
    return review;
}

void CReview::Reset() {
    m_slot = m_tab = m_window = -1;
    m_path.clear();
}

// Takes either error number 9, shown as text 1117, or a text id, which passes through unchanged.
void CReview::ShowError(int32_t code) {
    if (m_host) m_host->ShowMessage(code == 9 ? kTextFailed : code, L"");
}

int CReview::BrowseFile(std::wstring& path) {
    if (m_host == nullptr || !m_host->BrowseFile(path, kx::kReplayQzv | kx::kReplayCsv | kx::kReplayDsa)) {
        path.clear();
        return 0;
    }
    return 1;
}

// The choice goes into a local list first, so a cancelled dialog leaves the caller's list as it
// was.
int CReview::BrowseFiles(kx::IReviewHost* host, std::vector<std::wstring>& paths, int32_t flags) {
    std::vector<std::wstring> chosen;
    if (host == nullptr || !host->BrowseFiles(chosen, flags)) return 0;
    paths = std::move(chosen);
    return 1;
}

// Common end of a failure after a slot was claimed. It needs a host and m_slot, removes the unit's
// entry while the slot is still held, then gives the slot back. It returns 0 so that callers can
// return its result directly.
int CReview::Fail(int32_t textId, bool buttonsBuilt) {
    if (buttonsBuilt) m_host->RemoveDeviceEntry(m_slot);
    if (m_slot >= 0) m_host->ReleaseSlot(m_slot);
    ShowError(textId);
    return 0;
}

int CReview::OpenFile(const std::wstring& given, int newEntry, int32_t window, int32_t slot, int32_t kind,
                      int addToRecent) {
    if (m_host == nullptr) return 0;
    std::wstring path = given;
    const bool fromDialog = path.empty();
    if (fromDialog && BrowseFile(path) == 0) return 1;
    std::wstring listPath;
    if (IsDsaPath(path)) {
        // From here a non-empty listPath marks a dual-sampling replay: the list goes into the
        // recent files and is opened at the end, while path is the block file that the slot opens.
        listPath = path;
        path = m_host->ResolveDualSamplingList(listPath);
    }
    if (path.empty() || !m_host->FileExists(path)) {
        m_host->ShowMessage(kTextMissing, path.empty() ? listPath : path);
        return 0;
    }
    m_path = path;
    bool reused = false;
    int32_t entryKind = 0, key = -1;
    if (m_host->FindDeviceByName(path, entryKind, key)) {
        // A saved entry of kind 6 brings its own slot, which replaces the caller's. Clearing
        // newEntry and setting reused keeps buttons from being built a second time for it.
        if (entryKind == 6 && key >= 0) {
            slot = key;
            newEntry = 0;
            reused = true;
        } else if (entryKind == 7) {
            ShowError(kTextNoEntry);
            return 0;
        }
    }
    // Every check that needs no slot comes first: a refusal leaves the table as it was.
    if (slot < 0) slot = m_host->FindFreeSlot();
    if (slot < 0) {
        ShowError(kTextNoPlace);
        return 0;
    }
    m_slot = slot;
    if (!m_host->OpenFileSlot(slot, path)) return Fail(kTextNotOpened, false);
    if (!m_host->OpenSlotTmpFile(slot, path)) {
        // A temporary file that does not open is tolerated when the unit exists and either has a
        // record limit other than -1 or the name is an event block's.
        const bool goOn =
            m_host->HasUnitObject(slot) && (m_host->GetRecordLimit(slot) != -1 || IsEventFileName(path));
        if (!goOn) return Fail(kTextNotOpened, false);
    }
    bool built = false;
    int32_t button = -1;
    if (newEntry == 1 || (fromDialog && !reused)) {
        button = m_host->BuildUnitButtons(slot);
        if (button == -1) return Fail(kTextNoEntry, false);
        built = true;
    }
    if (m_host->SetSlotStatus(slot, 7) == 0) return Fail(kTextNoPlace, built);
    if (window < 0) window = m_host->GetActiveWindow(true);
    m_window = window;
    m_tab = m_host->AddTabReview(slot, window, kind == 11 ? 2 : 1);
    if (m_tab == -1) {
        // Puts back the status 6 that the slot had after opening, before Fail gives it up.
        m_host->SetSlotStatus(slot, 6);
        return Fail(kTextNoPlace, built);
    }
    if (kind != 11) {
        if (GetFileMoveFlag(slot) == 1) m_host->QueueFileMove(slot, path);
        if (addToRecent == 1) m_host->AddRecentFile(listPath.empty() ? path : listPath);
    }
    if (!m_host->IsNotifySuppressed()) m_host->NotifyUnitOpened(button, slot);
    if (!listPath.empty()) {
        if (!m_host->OpenDualSamplingReview(slot, listPath)) {
            if (m_host->CloseSlotDataFile(slot)) m_host->ReleaseSlot(slot);
            return 0;
        }
        m_host->SetSlotStatus(slot, 7);
    }
    LoadCameraImages(path);
    return 1;
}

int CReview::LoadCameraImages(const std::wstring& path) {
    if (m_host == nullptr || m_slot < 0 || !m_host->HasUnitObject(m_slot)) return 0;
    const std::wstring folder =
        kx::CameraFolderOf(path, [this](const std::wstring& p) { return m_host->FileExists(p); });
    return m_host->LoadCameraImages(m_slot, folder) ? 1 : 0;
}

int32_t CReview::GetFileMoveFlag(int32_t slot) {
    if (m_host == nullptr || !m_host->HasUnitObject(slot)) return 1;
    return m_host->GetFileMoveFlag(slot);
}

int CReview::TakeOverSettings(int32_t slot, CSettingParam& settings) {
    if (m_host == nullptr) return 0;
    m_host->TakeOverSettings(slot, settings);
    return 1;
}

int CReview::SelectDeviceFile(int32_t mode, int32_t unitSlot, int32_t option,
                              const std::wstring& loggerPath) {
    if (m_host == nullptr) return 0;
    std::wstring path = loggerPath;
    // Drops what stands before the first backslash: "E:\SD1\a.QZV" becomes "\SD1\a.QZV". A path
    // without a backslash stays whole.
    const size_t cut = path.find(L'\\');
    if (!path.empty() && cut != std::wstring::npos) path = path.substr(cut);
    if (unitSlot < 0 || !m_host->HasUnitObject(unitSlot)) {
        ShowError(9);
        return 0;
    }
    // Only mode 0 may ask the user for a missing path; in other modes an empty path ends here with
    // no message.
    if (path.empty() && (mode != 0 || !m_host->BrowseLoggerFile(unitSlot, path) || path.empty())) return 0;
    const int32_t slot = m_host->OpenDeviceFileSlot(unitSlot, path, mode, option);
    if (slot < 0) {
        // Without a slot, a following OpenTab returns 0 at once.
        m_slot = -1;
        ShowError(9);
        return 0;
    }
    m_slot = slot;
    m_path = path;
    m_host->BuildUnitButtons(slot);
    return 1;
}

int CReview::OpenTab(int32_t window) {
    if (m_host == nullptr || m_slot < 0) return 0;
    // The view answers the replay status: 0 refuses the unit, anything else lets it go on.
    if (m_host->SetSlotStatus(m_slot, 7) == 0) {
        m_host->ReleaseSlot(m_slot);
        ShowError(9);
        return 0;
    }
    if (window < 0) window = m_host->GetActiveWindow(true);
    if (window < 0) window = 0;
    m_window = window;
    m_tab = m_host->AddTabReview(m_slot, window, 1);
    if (m_tab == -1) {
        m_host->SetSlotStatus(m_slot, 6);
        m_host->ReleaseSlot(m_slot);
        ShowError(9);
        return 0;
    }
    return 1;
}

int CReview::ChangeFile(const std::wstring& given, int32_t slot) {
    if (m_host == nullptr) return 0;
    m_host->SaveSettingsFiles();
    CSettingParam* unit = m_host->GetFileUnitSettings(slot);
    if (unit == nullptr) return 0;
    m_host->StopUnitWork(slot);
    std::wstring path = given;
    const bool fromDialog = path.empty();
    if (fromDialog && BrowseFile(path) == 0) return 1;
    if (fromDialog || m_host->IsEntryTextEmpty(slot)) m_host->AddRecentFile(path);
    std::unique_ptr<CSettingParam, kx::SettingsDeleter> settings(CreateSettingParamFromFile(path, 1));
    if (!settings) return 0;
    CConvertEx compare;
    // The structures are compared before the slot's data file is closed, so a file of another
    // structure leaves the old one open.
    if (compare.IsSameStructure(settings.get(), unit) != 1) return 0;
    TakeOverSettings(slot, *settings);
    // Set before the first Fail below, which gives back the slot in m_slot.
    m_slot = slot;
    m_path = path;
    m_host->CloseSlotDataFile(slot);
    if (!m_host->OpenSlotTmpFile(slot, path) && m_host->GetRecordLimit(slot) == -1)
        return Fail(kTextNotOpened, false);
    if (m_host->SetSlotStatus(slot, 7) == 0) return Fail(kTextNoPlace, false);
    if (GetFileMoveFlag(slot) == 1) m_host->QueueFileMove(slot, path);
    m_host->RefreshAfterFileChange(slot);
    m_host->RewriteIdentity(slot, path);
    LoadCameraImages(path);
    const intptr_t answer = m_host->NotifySlotStatus(slot);
    m_host->SaveSettingsFiles();
    // An answer other than 1 counts as a failure: Fail shows text 1117 for error 9 and gives the
    // slot back. The settings were saved in both cases.
    if (answer == 1) return 1;
    return Fail(9, false);
}
