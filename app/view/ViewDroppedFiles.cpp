// Files dropped on the view or passed to the running program: a bitmap becomes the connection
// screen's wallpaper, a data file is opened for review (on the multi-window screen in the window
// under the pointer, or with SHIFT held in place of that window's review file), anything else is
// refused with its message. The change of a review tab's file is refused before anything is paused
// or locked unless the tab is a review tab of a unit of its own.
#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubInterfaces.h"
#include "core/util/FileIo.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"

namespace {

constexpr int kNotOpenedHere = 1969;
constexpr int kChangeRefused = 1148;
constexpr int kNotAReviewTab = 1733;
constexpr int kChangeQuestion = 1817;
constexpr int kChangeFailed = 1732;
constexpr int kFileNotOpened = 1657;
constexpr uint32_t kBoxOkCancelInformation = 0x41;  // MB_OKCANCEL | MB_ICONINFORMATION
constexpr int kChangeButtonOk = 1;

}  // namespace

void CTessaviewView::OpenPassedFile(int displayMode, const std::wstring& path) {
    if (path.empty() || m_pDataEx == nullptr) return;
    const kx::view::PassedFileKind kind = kx::view::PassedFileKindOf(path);
    using Kind = kx::view::PassedFileKind;
    auto refuse = [&](int text) { m_pDataEx->ShowMessage(m_pDataEx->GetText(text), 0); };
    if (displayMode == 2) {
        if (kind == Kind::Bitmap) {
            SetWallpaper(path);
            m_pDataEx->GetIniFile()->WallBmp = path;
            RebuildScreen(1, -1, -1, -1);
        } else if (kind == Kind::Data || kind == Kind::DualSamplingList) {
            ReviewFile(path, 1, 1);
        } else {
            refuse(kNotOpenedHere);
        }
        return;
    }
    if (displayMode != 3) return;
    if (kind != Kind::Data && kind != Kind::DualSamplingList) {
        refuse(kNotOpenedHere);
        return;
    }
    // The window under the pointer takes the file (none: the active one).
    const int window = FindWindowAtPoint();
    const kx::IHubPlatform* platform = m_pDataEx->GetPlatform();
    const bool shift =
        platform != nullptr && const_cast<kx::IHubPlatform*>(platform)->IsKeyDown(kx::kVkShift);
    if (shift) {
        // In place of the window's review file; a list has no single file to put there.
        if (kind == Kind::DualSamplingList)
            refuse(kChangeRefused);
        else
            ChangeFileReview(path, window, -1, 0);
        return;
    }
    if (window >= 0 && GetTabWindows()) GetTabWindows()->SetActiveWindow(window);
    ReviewFile(path, 1, 1);  // the replay adds its review tab
}

void CTessaviewView::OpenDroppedFiles(const std::vector<std::wstring>& paths) {
    // One after the other, each to its end; the screen may change between them.
    for (const std::wstring& path : paths) OpenPassedFile(m_nDisplayMode.load(), path);
}

int CTessaviewView::ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) {
    if (m_pDataEx == nullptr) return 0;
    auto refuse = [&](int text) {
        if (!m_bDestroying) m_pDataEx->ShowMessage(m_pDataEx->GetText(text), 0);
        return 0;
    };
    if (window == -1) window = GetTabWindows() ? std::max(GetTabWindows()->GetActiveWindow(), 0) : 0;
    if (m_connection->IsConnecting()) return refuse(kChangeRefused);
    CTabEx* target = GetTab(window, tab);
    if (target == nullptr) return refuse(kChangeRefused);
    // The tab's own unit: a tab without channels has none (the active tab's unit is not taken).
    const int slot = target->GetChannelCount() > 0 ? target->GetChannelDevice(-1) : -1;
    CSlaveTable* unit = kx::view::IsLoggerSlot(slot) ? GetSlaveTable(slot) : nullptr;
    if (unit == nullptr) return refuse(kChangeRefused);
    if (target->GetTabType() != kx::kTabTypeFile) return refuse(kNotAReviewTab);
    if (noConfirm == 0) {
        if (unit->m_recordCountLimit != -1) return refuse(kChangeRefused);
        m_nModalState = 1;
        const int answer =
            m_pDataEx->ShowMessage(m_pDataEx->GetText(kChangeQuestion), kBoxOkCancelInformation);
        m_nModalState = 0;
        if (answer != kChangeButtonOk) return 0;
    }
    if (!path.empty() && !kx::Exists(path)) return refuse(kChangeRefused);
    PauseWaveDrawThread();
    unit->FreerunThreadLock();
    m_bReviewFileChanging = 1;
    const int changed = m_fileCommands->ReplaceReviewFileOfSlot(path, slot);
    m_bReviewFileChanging = 0;
    if (changed == 0) {
        if (CSlaveTable* again = GetSlaveTable(slot); again && !m_bDestroying) {
            const size_t cut = path.find_last_of(L"\\/");
            const std::wstring text = again->m_recordCountLimit == -1
                                          ? m_pDataEx->GetText(kChangeFailed)
                                          : m_pDataEx->GetText(kFileNotOpened) + L"\n" +
                                                (cut == std::wstring::npos ? path : path.substr(cut + 1));
            m_pDataEx->ShowMessage(text, 0);
        }
    }
    // The replay keeps the unit's window: the lock taken above is given back to it.
    unit->FreerunThreadUnLock();
    ResumeWaveDrawThread();
    return changed;
}
