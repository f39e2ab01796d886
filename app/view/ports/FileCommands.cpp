// The view's file commands over the master table, the tab bars and the temporary-file controllers;
// dialogs and the shell through the installed kx::IFileWindows.
#include "app/view/ports/FileCommands.h"
#include "app/view/ViewDataBlocks.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/FileWindows.h"
#include "auxdialogs/CameraSnapshots.h"
#include "commands/SlaveCommand.h"
#include "connections/BackgroundWorker.h"
#include "connections/DualSampling.h"
#include "connections/DualSamplingList.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/CursorTexts.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/util/Clock.h"
#include "core/util/FileIo.h"
#include "core/util/FileOps.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"

namespace kx {
namespace {

// The one installed set of dialogs and shell calls, held as a bare pointer: nothing in this code
// deletes it, so whoever installs it keeps it alive for as long as file commands can run.
IFileWindows* g_fileWindows = nullptr;

// The three values are those of the Win32 MB_OKCANCEL, MB_ICONINFORMATION and IDOK, so a box type
// goes to the hub's ShowMessage and the pressed button comes back without translation.
constexpr uint32_t kFileMbOkCancel = 0x1;
constexpr uint32_t kFileMbIconInformation = 0x40;
constexpr int kFileIdOk = 1;
constexpr int kTextWritten = 1128;
constexpr int kTextNoData = 1117;
// Records a logger's file shows first (a screen's worth; the rest is read as the tab asks for it).
constexpr int64_t kLoggerFileFirstRead = 10000;

CMasterTable* FileTableOf(const CTessaviewView& view) {
    return view.GetMasterTable();
}

// A message box with the view modal around it; the button pressed.
int ShowBox(CTessaviewView& view, const std::wstring& text, uint32_t type) {
    // Without a hub, or while the view is being destroyed, no box opens and the answer is 0. That
    // is not kFileIdOk, so the workspace commands take it as a refusal and stop before they touch
    // a file.
    if (view.Hub() == nullptr || view.IsDestroying()) return 0;
    view.SetModalState(1);
    const int answer = view.Hub()->ShowMessage(text, type);
    view.SetModalState(0);
    return answer;
}

// An empty text stands in for a view without a hub, so callers can build a message without testing
// the hub themselves.
std::wstring TextOf(const CTessaviewView& view, int id) {
    return view.Hub() ? view.Hub()->GetText(id) : std::wstring();
}

// Dialogs run with the view modal (its threads leave the screen alone meanwhile).
struct CModalScope {
    // The state is set in the constructor and taken back in the destructor, so the early returns
    // inside a dialog command leave the view usable again. Commands that go on to start work or
    // show a box put the scope in an inner block, which ends it first.
    explicit CModalScope(CTessaviewView& view) : m_view(view) { m_view.SetModalState(1); }
    ~CModalScope() { m_view.SetModalState(0); }
    // A copy would run the destructor twice and end the modal state while the dialog of the first
    // scope is still open.
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;
    CTessaviewView& m_view;
};

// The error-code form of exists keeps an unreachable drive or a malformed path from throwing: such
// a path counts as absent. An empty path is answered without asking the file system.
bool PathExists(const std::wstring& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}

// An unknown code falls back to the table's row 0, so an export shows that row's text instead of
// an empty field. The result is empty only when the table gives no row 0 either, or the row found
// has no text.
std::wstring VocabularyText(const VocabularyTable& table, int64_t code) {
    const VocabularyRow* row = RowAtCode(code, table);
    if (row == nullptr) row = table.At(0);
    return row && row->text ? row->text : L"";
}

// The stored setting is a code, not the character itself: 3 gives a tab, 4 a semicolon, and every
// other value, unknown ones included, a comma.
char CsvSeparatorChar() {
    switch (g_nCsvDelimiter.load()) {
        case 3:
            return '\t';
        case 4:
            return ';';
        default:
            return ',';
    }
}

// The setting record of a flat analog channel; null outside the units.
const stChannelSetting* ChannelSettingOf(CSettingParam& settings, int flat) {
    // The flat number is split into unit and channel, and both are checked against the record's
    // own vectors, since a tab or an FFT trace may carry a number that this logger's settings do
    // not have. The callers write filter code 0 when the answer is null.
    const stChannelPos at = settings.ToUnitChannel(flat);
    const stDeviceSetting* record = settings.GetRecord();
    if (record == nullptr || at.unit < 0 || at.channel < 0 ||
        static_cast<size_t>(at.unit) >= record->units.size())
        return nullptr;
    const stUnitSetting& unit = record->units[static_cast<size_t>(at.unit)];
    return static_cast<size_t>(at.channel) < unit.channels.size()
               ? &unit.channels[static_cast<size_t>(at.channel)]
               : nullptr;
}

// The slot of a tab's unit: its current channel's, else its first channel's.
int SlotOfTab(const CTabEx* tab) {
    // The null test has to stay: GetCursorTexts and GetFftSettings pass the selected tab on before
    // they have tested it themselves.
    if (tab == nullptr) return -1;
    const int slot = tab->GetChannelDevice(-1);
    return slot >= 0 ? slot : tab->GetChannelDevice(0);
}

}  // namespace

// The previous pointer is handed back, so a caller that installs its own windows for a while can
// put the former ones back afterwards. Null is accepted and uninstalls them.
IFileWindows* SetFileWindows(IFileWindows* windows) {
    return std::exchange(g_fileWindows, windows);
}

// Callers use the reference unchecked, which holds because a null pointer ends the program at once
// instead of returning.
IFileWindows& GetFileWindows() {
    if (g_fileWindows == nullptr) {
        // A file command with no windows to ask: the program installs them before its view exists.
        std::fputs("file command with no file windows installed (kx::SetFileWindows)\n", stderr);
        std::abort();
    }
    return *g_fileWindows;
}

// ================================================================ replay: the unit table and the view

bool CReviewHostPort::BrowseFile(std::wstring& path, int32_t flags) {
    // A dialog that reports success with an empty path counts as cancelled. The modal scope is
    // opened before the dialog and lasts until the result has been worked out.
    CModalScope modal(m_view);
    return GetFileWindows().BrowseOpen(path, MakeReplayFileFilter(flags)) && !path.empty();
}

bool CReviewHostPort::BrowseFiles(std::vector<std::wstring>& paths, int32_t flags) {
    CModalScope modal(m_view);
    return GetFileWindows().BrowseOpenMany(paths, MakeReplayFileFilter(flags)) && !paths.empty();
}

bool CReviewHostPort::BrowseLoggerFile(int32_t unitSlot, std::wstring& loggerPath) {
    return BrowseLoggerFileAs(unitSlot, 3, loggerPath);
}

// The answer is true only when the dialog returned 1 and also left a path. A slot without a
// command layer is refused before any dialog opens, because the dialog works on that layer.
bool CReviewHostPort::BrowseLoggerFileAs(int32_t unitSlot, int variant, std::wstring& loggerPath) {
    CSlaveCommand* unit = m_view.GetSlaveCommandOfSlot(unitSlot);
    if (unit == nullptr) return false;
    // The transfer object lives on this stack frame, and the dialog gets its address, so the
    // dialog may use it until RunFileMenuDialog returns and must not keep it.
    CLoggerFastTransfer fast(m_view, unitSlot);
    CModalScope modal(m_view);
    return GetFileWindows().RunFileMenuDialog(unit, variant, loggerPath, &fast) == 1 && !loggerPath.empty();
}

// The slot number is stored instead of the window pointer. Both methods look the window up again,
// so a unit closed while the dialog is open makes them answer false instead of reaching a window
// that has gone.
CLoggerFastTransfer::CLoggerFastTransfer(CTessaviewView& view, int slot) : m_view(view), m_slot(slot) {}

bool CLoggerFastTransfer::IsFastTransSupported() {
    CSlaveTable* window = m_view.GetSlaveTable(m_slot);
    return window != nullptr && window->IsFastTransSupported();
}

// Counters are reset first, then the files are queued and the transfer is started once. One
// accepted file is enough: with three files of which one is refused, the other two are
// transferred.
bool CLoggerFastTransfer::StartFastTransfer(const std::vector<stFastTransferFile>& files,
                                            const std::wstring& folder) {
    CSlaveTable* window = m_view.GetSlaveTable(m_slot);
    CFastTrans* transfer = window ? window->GetFastTrans() : nullptr;
    if (transfer == nullptr || files.empty()) return false;
    transfer->ResetCounters();
    // Whole 64-bit sizes: a file of 4 GiB or more is queued with its size.
    bool queued = false;
    // The call stands to the left of the "or" on purpose. With the flag first, the short circuit
    // would skip AddFastTransFile for every file after the first accepted one. A negative size
    // becomes 0 before the cast, which would otherwise turn -1 into a huge unsigned size.
    for (const stFastTransferFile& f : files)
        queued =
            transfer->AddFastTransFile(f.path, static_cast<uint64_t>(std::max<int64_t>(0, f.size)), folder) ||
            queued;
    if (!queued) {
        // An idle transfer would keep the unit's free run locked until its window goes.
        window->DeleteFastTrans();
        return false;
    }
    return transfer->Start(folder, 1, 0) != 0;
}

// The extra text, when there is one, goes on a line of its own under the message. Type 0 shows a
// plain box, and its answer is ignored.
void CReviewHostPort::ShowMessage(int32_t textId, const std::wstring& extra) {
    std::wstring text = TextOf(m_view, textId);
    if (!extra.empty()) text += L"\n" + extra;
    ShowBox(m_view, text, 0);
}

bool CReviewHostPort::FileExists(const std::wstring& path) {
    return PathExists(path);
}

// An empty result means that the list could not be parsed or that its name was refused.
std::wstring CReviewHostPort::ResolveDualSamplingList(const std::wstring& listPath) {
    stDualSamplingInfo info;
    if (ParseDualSamplingList(listPath, 0, info) != 1) return std::wstring();
    // The list names its current block file in its own folder: a name that leaves the folder
    // (a path, a drive or "..") is not followed.
    const std::wstring& name = info.current.fileName;
    // A colon is refused along with the separators, which covers drive names. The test for ".."
    // looks anywhere in the name, so a plain file name such as "rec..1.qzv" is turned down too.
    if (name.empty() || name == L"." || name.find_first_of(L"\\/:") != std::wstring::npos ||
        name.find(L"..") != std::wstring::npos)
        return std::wstring();
    // No separator is put between the two parts, so this join relies on GetFolderPart leaving the
    // closing one on the folder.
    return GetFolderPart(listPath) + name;
}

// Kind and key are written only when the file already has a slot; on false they keep what the
// caller put there. The kind is the slot's status and the key is the slot number itself.
bool CReviewHostPort::FindDeviceByName(const std::wstring& path, int32_t& kind, int32_t& key) {
    CMasterTable* table = FileTableOf(m_view);
    const int slot = table ? table->FindFileSlot(path) : -1;
    if (slot < 0) return false;
    kind = table->GetSlotStatus(slot);
    key = slot;
    return true;
}

int32_t CReviewHostPort::FindFreeSlot() {
    CMasterTable* table = FileTableOf(m_view);
    // Taken at once: the master table's worker probes and searches meanwhile (ReleaseSlot on a
    // refusal gives it back).
    return table ? table->TakeFreeSlot(kIfFile) : -1;
}

// The slot has to be taken already, as FindFreeSlot does. On a refusal nothing is undone at this
// point: the record may already be filled in, and ReleaseSlot is what closes it and marks it free.
bool CReviewHostPort::OpenFileSlot(int32_t slot, const std::wstring& path) {
    CMasterTable* table = FileTableOf(m_view);
    if (table == nullptr || slot < 0 || slot >= kSlotCount) return false;
    stDeviceInfo info;
    CFileHeaderEx reader;
    // The header is read before the slot record is touched, so an unreadable file is refused with
    // the record as it was.
    if (!reader.ReadDeviceInfo(path, info)) return false;
    {
        stLoggerDevice& s = table->GetSlot(slot);
        // The record is filled completely before OpenSlot, which is given just the slot and the
        // model. A file unit has no link to a device and is not chained to another unit, hence the
        // null link and the -1.
        s.IF = kIfFile;
        s.ST = kStRegisteredFile;
        s.unitCount = info.unitCount;
        s.channelCount = info.channelCount;
        s.link = nullptr;
        s.modelId = info.modelId;
        s.modelName = Utf8ToWide(ModelNameRow(info.modelId).name);
        s.path = path;
        s.chainLink = -1;
    }
    if (table->OpenSlot(slot, info.modelId) < 0) return false;
    CSlaveTable* window = table->GetSlaveTable(slot);
    // A file whose header gives no settings leaves a window without them: refused here.
    return window != nullptr && window->GetFileConnectionResult() == 0 &&
           window->GetSettingParam() != nullptr;
}

// Controller 0 decides the result: if it is absent or cannot open the file, the open is refused
// and controller 1 is left alone. Controller 1 opens the same file in addition, and its result
// does not count.
bool CReviewHostPort::OpenSlotTmpFile(int32_t slot, const std::wstring& path) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    if (window == nullptr) return false;
    ITmpFileCtrl* main = window->GetTmpFileCtrl(0);
    ITmpFileCtrl* timeLine = window->GetTmpFileCtrl(1);
    if (main == nullptr || main->OpenDataFile(path, 1) == 0) return false;
    if (timeLine) timeLine->OpenDataFile(path, 1);
    return true;
}

bool CReviewHostPort::HasUnitObject(int32_t slot) {
    return m_view.GetSlaveTable(slot) != nullptr;
}

int64_t CReviewHostPort::GetRecordLimit(int32_t) {
    return -1;  // a played file has no record-count limit of a logger
}

int32_t CReviewHostPort::SetSlotStatus(int32_t slot, int32_t status) {
    CMasterTable* table = FileTableOf(m_view);
    return table ? table->SetSlotStatus(slot, status) : 0;
}

// Both controllers' readers are stopped. A slot without a window has nothing to stop, so that
// counts as success too.
bool CReviewHostPort::CloseSlotDataFile(int32_t slot) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    if (window == nullptr) return true;
    for (int which : {0, 1})
        if (ITmpFileCtrl* controller = window->GetTmpFileCtrl(which)) controller->StopReader();
    return true;
}

void CReviewHostPort::ReleaseSlot(int32_t slot) {
    CMasterTable* table = FileTableOf(m_view);
    if (table == nullptr || slot < 0 || slot >= kSlotCount) return;
    // The slot is closed while its record still describes the unit, and the record is marked free
    // after that. Marked free first, it could be taken by another search for a slot while its
    // window is still closing. The path is emptied so that a free record keeps no old file name.
    table->CloseSlot(slot);
    stLoggerDevice& s = table->GetSlot(slot);
    s.IF = kIfFree;
    s.ST = kStFree;
    s.path.clear();
}

void CReviewHostPort::QueueFileMove(int32_t slot, const std::wstring& path) {
    // A file that already has its complete split files, beside it or in the compressed folder,
    // needs no job and is left alone.
    if (path.empty() || HasCompressedFiles(path)) return;
    GetBackgroundWorker().AddJob(path, slot, 0);
}

// The list has to parse before its review tabs are opened, so a damaged list changes no tab. The
// tabs are asked for in the window that is active at this moment.
bool CReviewHostPort::OpenDualSamplingReview(int32_t slot, const std::wstring& listPath) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    CDualSampling* dual = window ? window->GetDualSampling() : nullptr;
    if (dual == nullptr || dual->ParseDualSamplingList(listPath, 0) != 1) return false;
    dual->OpenFromReview(slot, m_view.GetActiveWindowIndex());
    return true;
}

int32_t CReviewHostPort::OpenDeviceFileSlot(int32_t unitSlot, const std::wstring& loggerPath, int32_t mode,
                                            int32_t option) {
    CMasterTable* table = FileTableOf(m_view);
    return table ? table->OpenDeviceFileSlot(unitSlot, loggerPath, mode, option, 0) : -1;
}

int32_t CReviewHostPort::BuildUnitButtons(int32_t slot) {
    return m_view.BuildUnitButtons(slot);
}

void CReviewHostPort::RemoveDeviceEntry(int32_t slot) {
    m_view.RemoveDeviceEntry(slot);
}

// Without "add" this just reports the active window, negative when there is none. With it, a
// window is found or made: first the active one, then the lowest-numbered shown one of the four,
// then one created by a split. The result can still be negative if the split gives none.
int32_t CReviewHostPort::GetActiveWindow(bool add) {
    CTabWindowCtrlEx* windows = m_view.GetTabWindows();
    if (windows == nullptr) return -1;
    int window = windows->GetActiveWindow();
    if (window >= 0 || !add) return window;
    for (int w = 0; w < 4 && window < 0; ++w)
        if (windows->GetWindow(w) && windows->GetWindow(w)->IsShown() != 0) window = w;
    if (window < 0) window = windows->SplitWindow(1, 0);
    // The chosen window is also made active, so that later calls which ask for the active window
    // reach the same one.
    if (window >= 0) windows->SetActiveWindow(window);
    return window;
}

// A window number outside 0..3 falls back to window 0 rather than being refused. The result is the
// new tab's index, or -1 when no tab could be made.
int32_t CReviewHostPort::AddTabReview(int32_t slot, int32_t window, int32_t displayKind) {
    CTabWindowCtrlEx* windows = m_view.GetTabWindows();
    if (windows == nullptr) return -1;
    if (window < 0 || window > 3) window = 0;
    const int index = m_view.AddTab(window, 1, 0);
    CTabEx* tab = m_view.GetTab(window, index);
    if (tab == nullptr) return -1;
    // The channels are built before the tab is selected and its texts refreshed, since both work
    // on the tab's content. The redraw request comes last, when wave kind, sorting and status have
    // been set.
    tab->RebuildChannels(slot, 1);
    if (displayKind == 2) tab->SetWaveKind(2);
    windows->GetWindow(window)->SelectTab(index);
    m_view.RefreshInfoDisplay(index, window, 1);
    // A replayed file's channels share one band over the area.
    m_view.SetWaveSort(4, window, index);
    m_view.UpdateTabStatus(window);
    m_view.RequestWindowRedraw(1, window);
    return index;
}

void CReviewHostPort::AddRecentFile(const std::wstring& path) {
    if (CDataEx* hub = m_view.Hub()) hub->AddRecentFile(path);
}

void CReviewHostPort::NotifyUnitOpened(int32_t buttonIndex, int32_t slot) {
    // The unit buttons answer an entry that existed already with its index + 1000; a reused unit
    // (the file's icon from the last run) has its entry under its slot. Only an entry the settings
    // kept has a view to give back: a file met for the first time keeps its own.
    CTabDeviceManager* manager = m_view.GetTabDeviceManager();
    // An index of 1003 and an index of 3 both lead to entry 3. A negative index, the answer for a
    // unit that got no new button, is resolved through the slot on the next line, provided the
    // slot is in range.
    int unit = buttonIndex >= 1000 ? buttonIndex - 1000 : buttonIndex;
    if (unit < 0 && manager != nullptr && slot >= 0 && slot < kSlotCount) unit = manager->FindDevice(slot);
    const int index = m_view.SavedEntryOfUnit(unit);
    if (index >= 0) m_view.System().PostToView(WM_APP_CONNECT_PHASE_FIRST, 10, index);
}

bool CReviewHostPort::IsNotifySuppressed() {
    // While the connection check is running, an opened file is not announced.
    return m_view.Connection().IsChecking();
}

// A slot without a saved entry counts as empty, like an entry with an empty key. The dual-sampling
// port stores a list's path in this same key, so a text in it can tie the slot to a list.
bool CReviewHostPort::IsEntryTextEmpty(int32_t slot) {
    const CTabDeviceManager* manager = m_view.GetTabDeviceManager();
    const int index = manager && slot >= 0 && slot < kSlotCount ? manager->FindDevice(slot) : -1;
    return index < 0 || manager->GetDeviceEntry(index).Key.empty();
}

bool CReviewHostPort::LoadCameraImages(int32_t slot, const std::wstring& folder) {
    const stCameraSettings settings = CurrentCameraSettings();
    CMasterTable* table = FileTableOf(m_view);
    const CSettingParam* unit =
        table && slot >= 0 && slot < kSlotCount ? table->GetSettingParam(slot) : nullptr;
    // The images are matched by time, so the unit's settings with their start and stop times are
    // needed as well as the camera function being on (1).
    if (settings.func != 1 || unit == nullptr || unit->GetRecord() == nullptr) return false;
    // The recording's own camera folder, else the application's (empty: the program's "Image").
    const std::wstring where = folder.empty() ? settings.path : folder;
    auto list = std::make_unique<CCameraSnapshotList>(settings);
    const stFileTime start{static_cast<uint64_t>(unit->GetRecord()->startTime)};
    const stFileTime end{static_cast<uint64_t>(unit->GetRecord()->stopTime)};
    // The scan is limited to the recording's own start and stop times. Its result is not looked
    // at: a folder without matching images still yields a kept list and the answer true.
    list->ScanCameraFolder(where, start, end);
    // Ownership of the list passes to the view's file commands, together with the slot and the
    // path of the file it was made for.
    m_view.FileCommands().KeepCameraSnapshots(slot, table->GetSlot(slot).path, std::move(list));
    return true;
}

void CReviewHostPort::SaveSettingsFiles() {
    if (CDataEx* hub = m_view.Hub()) hub->SaveSettingsFiles(L"", -1);
}

CSettingParam* CReviewHostPort::GetFileUnitSettings(int32_t slot) {
    CMasterTable* table = FileTableOf(m_view);
    // A slot that holds anything but a file, such as a live logger, answers null, so a caller that
    // changes a replayed file's settings cannot get hold of a logger's.
    if (table == nullptr || slot < 0 || slot >= kSlotCount || table->GetSlot(slot).IF != kIfFile)
        return nullptr;
    return table->GetSettingParam(slot);
}

void CReviewHostPort::StopUnitWork(int32_t slot) {
    CloseSlotDataFile(slot);
}

// The caller keeps its own object and the unit gets a copy. When there is no window to take it,
// the copy is deleted on the spot; deleting a null copy is harmless.
void CReviewHostPort::TakeOverSettings(int32_t slot, CSettingParam& settings) {
    CSlaveTable* window = m_view.GetSlaveTable(slot);
    CSettingParam* copy = CSettingParam::FactoryCopy(&settings);
    if (window == nullptr || copy == nullptr) {
        delete copy;
        return;
    }
    // The copy carries the slot number of the settings it came from and has to be given this
    // slot's before anyone reads it.
    if (copy->GetRecord()) copy->GetRecord()->slotNumber = slot;
    // The window gets the new settings first, then both file controllers are set up on the same
    // object, and last the tab rebuilds its channels. The old settings must not stay in use by a
    // controller once the window has replaced them.
    window->SetSettingParam(copy, false);
    for (int which : {0, 1})
        if (ITmpFileCtrl* controller = window->GetTmpFileCtrl(which)) controller->Setup(copy, 0, 1);
    if (CTabEx* tab = m_view.FindTabOfSlot(slot)) tab->RebuildChannels(slot, 0);
}

void CReviewHostPort::RefreshAfterFileChange(int32_t) {
    m_view.RequestWindowRedraw(1, -1);
}

// The file's path is held twice, in the slot's record and in the saved entry, and both have to
// name the same file. A slot that has no saved entry gets just the first.
void CReviewHostPort::RewriteIdentity(int32_t slot, const std::wstring& path) {
    CMasterTable* table = FileTableOf(m_view);
    if (table == nullptr || slot < 0 || slot >= kSlotCount) return;
    table->GetSlot(slot).path = path;
    if (CTabDeviceManager* manager = m_view.GetTabDeviceManager()) {
        const int entry = manager->FindDevice(slot);
        if (stDeviceEntry* saved = entry >= 0 ? manager->GetDeviceEntryPtr(entry) : nullptr)
            saved->ReviewFile = path;
    }
}

intptr_t CReviewHostPort::NotifySlotStatus(int32_t slot) {
    CMasterTable* table = FileTableOf(m_view);
    return table ? m_view.ApplySlotStatus(slot, table->GetSlotStatus(slot)) : 0;
}

// ================================================================ the analysis export

CTabEx* CCsvExportHostPort::SelectedTab() const {
    // The window is tested before its tab is asked for: without an active window there is no
    // selected tab, and the export's other questions then answer with their empty values.
    const int window = m_view.GetActiveWindowIndex();
    return window < 0 ? nullptr : m_view.GetTab(window, m_view.GetSelectedTabIndex(window));
}

bool CCsvExportHostPort::AskSavePath(std::wstring& path) {
    // The name offered in the dialog replaces whatever the caller had in the path.
    path = L"CSVExport";
    CModalScope modal(m_view);
    return GetFileWindows().BrowseSave(path, L"CSV", L"CSV File (*.CSV)|*.CSV|") && !path.empty();
}

// 0 means that there is nothing to export from. A tab that exists answers 1, 2 or 3, and a kind
// outside that range, such as 7, is reported as 1.
int32_t CCsvExportHostPort::GetWaveKind() {
    const int window = m_view.GetActiveWindowIndex();
    if (window < 0) return 0;
    const CTabEx* tab = SelectedTab();
    if (tab == nullptr) return 0;
    const int kind = tab->GetWaveKind();
    return kind >= 1 && kind <= 3 ? kind : 1;
}

int32_t CCsvExportHostPort::GetTabType() {
    const CTabEx* tab = SelectedTab();
    return tab ? tab->GetTabType() : -1;
}

bool CCsvExportHostPort::GetCursorTexts(stExportCursorTexts& texts) {
    CTabEx* tab = SelectedTab();
    const CSettingParam* settings = m_view.GetSettingParamOfSlot(SlotOfTab(tab));
    if (tab == nullptr || settings == nullptr) return false;
    const int64_t positions[2] = {tab->GetCursorA(), tab->GetCursorB()};
    for (int i = 0; i < 2; ++i) {
        // A cursor with a negative position has no record, so its times are formatted for record 0
        // instead.
        texts.absolute[i] = WideToUtf8(settings->FormatDateTimeAt(positions[i] < 0 ? 0 : positions[i]));
        texts.relative[i] = WideToUtf8(settings->FormatElapsedTimeAt(positions[i] < 0 ? 0 : positions[i]));
    }
    const int64_t interval = IntervalTime(settings->GetSamplingIndex());
    // The difference keeps its sign and is negative when cursor B lies before A. With A at record
    // 100, B at record 600 and an interval of 1000, the result is 500 x 1000 = 500000.
    texts.deltaMicros = (positions[1] - positions[0]) * interval;
    return true;
}

// One row is made for each analog channel that is in effect in the selected tab, looking at 1000
// channels at most. A tab may mix channels of several units, so window, settings and controller
// are looked up for each channel.
std::vector<stExportChannelRow> CCsvExportHostPort::BuildChannelRows() {
    std::vector<stExportChannelRow> rows;
    CTabEx* tab = SelectedTab();
    if (tab == nullptr) return rows;
    const int count = std::min(tab->GetChannelCount(), 1000);
    const int type = tab->GetTabType();
    const bool recorded = type == kTabTypeFile || type == kTabTypeMemory || type == kTabTypeFileGroup ||
                          type == kTabTypeCombined;
    // Cursor B may stand left of A, so the range is put in order before it is read. If either
    // cursor is negative, the lower end is negative too and no range is read at all.
    const int64_t first = std::min(tab->GetCursorA(), tab->GetCursorB());
    const int64_t last = std::max(tab->GetCursorA(), tab->GetCursorB());
    // The range read takes no channel, so it is run once for each unit, at its first analog
    // channel. Without this note a unit with twenty channels would read the same records twenty
    // times.
    std::array<bool, kSlotCount> computed{};
    for (int i = 0; i < count; ++i) {
        const CTabChannel* channel = tab->GetChannel(i);
        if (channel == nullptr || channel->deviceSlot < 0 || channel->deviceSlot >= kSlotCount ||
            channel->effective == 0)
            continue;
        CSlaveTable* window = m_view.GetSlaveTable(channel->deviceSlot);
        CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
        auto* controller = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
        if (settings == nullptr || channel->dataOrderKind != 1) continue;  // analog channels
        // The statistics of a recorded tab are those of the records from A to B, read here: a read
        // the cursors queued may not have run yet, and a cursor read since resets them.
        if (recorded && controller != nullptr && first >= 0 &&
            !computed[static_cast<size_t>(channel->deviceSlot)]) {
            computed[static_cast<size_t>(channel->deviceSlot)] = true;
            // The free-run thread stands still while the range is read, and it is started again
            // only if this call paused it. A thread that something else had stopped stays stopped.
            const bool paused = window->FreerunThreadPause();
            if (type == kTabTypeMemory)
                window->ComputeRangeStatistics(first, last, nullptr);
            else
                controller->ReadRange(first, last);
            if (paused) window->FreerunThreadStart();
        }
        const int flat = channel->channelNumber;
        stExportChannelRow row;
        std::wstring fields[8];
        // A channel without its own name is numbered from 1: flat number 4 becomes "CH5".
        fields[0] = channel->texts[0].empty() ? L"CH" + std::to_wstring(flat + 1) : channel->texts[0];
        const stChannelSetting* setting = ChannelSettingOf(*settings, flat);
        fields[1] = settings->GetAnnotation(flat);
        fields[2] = VocabularyText(UnitTypeTable, settings->GetUnitTypeOfChannel(flat));
        fields[3] = VocabularyText(InputTypeTable, settings->GetInputType(flat));
        fields[4] = VocabularyText(RangeTable, settings->GetRange(flat));
        fields[5] = VocabularyText(FilterTable, setting ? setting->filter : 0);
        fields[6] = L"Off";
        fields[7] = VocabularyText(SamplingIntervalTable, settings->GetSamplingIndex());
        // The order of the eight fields is the order of the row's setting columns, so a new field
        // belongs where its column is to appear.
        for (const std::wstring& f : fields) row.settings.push_back(WideToUtf8(f));
        std::vector<std::wstring> values;
        // Without a controller, or for a channel with no item in it, the row keeps its settings
        // and simply has no values.
        if (controller != nullptr && channel->channelItem >= 0) {
            stCursorTextRequest request;
            request.texts = &values;
            request.channel = channel->channelItem;
            request.viewKind = type;
            request.positionA = tab->GetCursorA();
            request.positionB = tab->GetCursorB();
            // A memory tab gets a way to fetch a record's values through the unit's window. The
            // lambda holds the bare window pointer, so it must not be used after this request.
            if (type == kTabTypeMemory)
                request.monitorRow = [window](int64_t position, std::vector<int32_t>& row) {
                    return window->ReadMonitorValues(position, row, 1) == 1;
                };
            controller->ExportText(request);
        }
        for (const std::wstring& v : values) row.values.push_back(WideToUtf8(v));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both the FFT engine's settings and the settings of the tab's unit are required: the first say
// what was analysed, the second name the input, range and filter of the analysed channels.
bool CCsvExportHostPort::GetFftSettings(stExportFftSettings& out, double& cursorA, double& cursorB) {
    CTabEx* tab = SelectedTab();
    auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    const stFftSetting* s = engine ? engine->GetSetting() : nullptr;
    CSettingParam* settings = m_view.GetSettingParamOfSlot(SlotOfTab(tab));
    // A setting can only have come from an engine, and an engine only from the parts, so once this
    // test is passed the parts pointer is known to be valid for the cursors further down.
    if (s == nullptr || settings == nullptr) return false;
    auto text = [](const VocabularyTable& table, int64_t code) {
        return WideToUtf8(VocabularyText(table, code));
    };
    // The range the spectrum was computed for (the FFT drawing sets it from the tab's sampling), so
    // that the Frequency line, the cursors and every point's frequency agree; the unit's sampling
    // before the first analysis.
    const int32_t code =
        IsFftRangeCode(s->FrequencyRange()) ? s->FrequencyRange() : settings->GetClampedSamplingIndex();
    const VocabularyRow* range = SamplingRateTable.At(code);
    // A code that leads to no row, or to the row that ends the table, falls back to row 0, so the
    // Frequency line and the numeric range still come from one and the same row.
    if (range == nullptr || range->IsTerminator()) range = SamplingRateTable.At(0);
    out.frequency = range && range->text ? WideToUtf8(range->text) : std::string();
    out.frequencyRange = range ? static_cast<double>(range->extra) : 0.0;
    out.function = text(FftModeTable, s->func);
    out.counts = text(FftPointsTable, s->count);
    out.window = text(FftWindowTable, s->window);
    out.averageMode = text(FftAverageTable, s->aveMode);
    out.averageCount = s->aveCount;
    out.xAxisKind = s->axisX;
    for (int t = 0; t < 4; ++t) {
        const stFftTrace& trace = s->trace[t];
        stExportFftTrace& x = out.traces[t];
        // Each trace is blanked first. An inactive one then leaves the loop without keeping
        // anything from an earlier export in the same structure.
        x = stExportFftTrace{};
        x.active = trace.On() != 0;
        if (!x.active) continue;
        const stChannelPos a = settings->ToUnitChannel(trace.ChannelA());
        const stChannelPos b = settings->ToUnitChannel(trace.ChannelB());
        // A channel that has no place in the settings comes back with a negative unit or channel,
        // which is written as 0.
        x.unitA = std::max(0, a.unit);
        x.channelA = std::max(0, a.channel);
        x.unitB = std::max(0, b.unit);
        x.channelB = std::max(0, b.channel);
        x.rms = text(OffOnTextTable, trace.Rms() != 0 ? 1 : 0);
        x.parzen = text(OffOnTextTable, trace.Parzen() != 0 ? 1 : 0);
        x.inputA = text(InputTypeTable, settings->GetInputType(trace.ChannelA()));
        x.inputB = text(InputTypeTable, settings->GetInputType(trace.ChannelB()));
        x.rangeA = text(RangeTable, settings->GetRange(trace.ChannelA()));
        x.rangeB = text(RangeTable, settings->GetRange(trace.ChannelB()));
        const stChannelSetting* channelA = ChannelSettingOf(*settings, trace.ChannelA());
        const stChannelSetting* channelB = ChannelSettingOf(*settings, trace.ChannelB());
        x.filterA = text(FilterTable, channelA ? channelA->filter : 0);
        x.filterB = text(FilterTable, channelB ? channelB->filter : 0);
    }
    // The cursors' points: a requested point off the axis keeps the cursor where it was.
    cursorA = cursorB = -1.0;
    // A cursor that does not exist leaves its frequency at -1, which the caller can tell from a
    // real one. For an existing cursor GetPoint runs before its frequency is read.
    if (CFftCursorExCtrl* cursors = parts->GetFftCursors()) {
        if (CFftCursorEx* c = cursors->GetCursor(kFftCursorSlotA)) {
            c->GetPoint();
            cursorA = c->GetPointFrequency(-1);
        }
        if (CFftCursorEx* c = cursors->GetCursor(kFftCursorSlotB)) {
            c->GetPoint();
            cursorB = c->GetPointFrequency(-1);
        }
    }
    return true;
}

void CCsvExportHostPort::RequestFftCapture() {
    m_view.FileCommands().RequestFftCapture();
}

void CCsvExportHostPort::ShowProgress(bool shown) {
    GetFileWindows().ShowProgress(shown, shown ? TextOf(m_view, 1149) : std::wstring());
}

void CCsvExportHostPort::AddRecentFile(const std::wstring& path) {
    if (CDataEx* hub = m_view.Hub()) hub->AddRecentFile(path);
}

void CCsvExportHostPort::ShowMessage(int32_t textId) {
    ShowBox(m_view, TextOf(m_view, textId), 0);
}

stSystemTime CCsvExportHostPort::Now() {
    return LocalTimeNow();
}

// ================================================================ the commands

int CViewFileCommands::ReviewDataFile(const std::wstring& path, int option, int flag) {
    if (m_view.IsDestroying() || FileTableOf(m_view) == nullptr) return -1;
    // The host answers for the view and the review keeps a pointer to it. The host is therefore
    // declared first, so that it is destroyed last. Both live for this one command; the other
    // review commands follow the same pattern.
    CReviewHostPort host(m_view);
    CReview review(&host);
    // Passed files (option 1) get their own unit entry; a file picked in the dialog gets one too.
    const int opened = review.OpenFile(path, option == 1 ? 1 : 0, -1, -1, 5, flag);
    m_view.RequestWindowRedraw(1, -1);
    // Every answer of the review other than 1 is turned into -1. The redraw is requested in either
    // case, since a refused file may already have changed what the windows show.
    return opened == 1 ? 1 : -1;
}

int CViewFileCommands::ChangeReviewFile(const std::wstring& path, int window, int tab, int noConfirm) {
    return m_view.ChangeFileReview(path, window, tab, noConfirm);  // ViewDroppedFiles.cpp
}

int CViewFileCommands::ReplaceReviewFileOfSlot(const std::wstring& path, int slot) {
    CReviewHostPort host(m_view);
    CReview review(&host);
    return review.ChangeFile(path, slot);
}

// A selected unit that is not recording answers 1, as nothing has to be opened. 0 is kept for a
// recording whose file has no path yet or could not be opened.
int CViewFileCommands::ReviewRecordingFile() {
    CSlaveTable* window = m_view.GetSlaveTable(-1);
    if (window == nullptr || window->GetSlaveRunMode() != kRunRecording) return 1;
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
    const CTmpFileEx* level = main ? main->GetFileInfo(0) : nullptr;
    if (level == nullptr || level->GetPath().empty()) return 0;
    return ReviewDataFile(level->GetPath(), 0, 1) == 1 ? 1 : 0;
}

bool CViewFileCommands::ChooseDemoFile() {
    std::wstring path;
    {
        // The inner block ends the modal state before the demo starts.
        CModalScope modal(m_view);
        if (!GetFileWindows().BrowseOpen(path, MakeReplayFileFilter(kReplayQzv)) || path.empty())
            return false;
    }
    return m_view.StartDemo(path);
}

int CViewFileCommands::ReplayLoggerFile(int slot, const std::wstring& loggerPath) {
    // An empty path is refused because SelectDeviceFile takes it as the request to let the user
    // choose a file, which is how OpenLoggerDataFile uses it.
    if (slot < 0 || loggerPath.empty() || m_view.GetSlaveTable(slot) == nullptr) return 0;
    CReviewHostPort host(m_view);
    CReview review(&host);
    return review.SelectDeviceFile(0, slot, 0, loggerPath) == 1 ? 1 : 0;
}

int CViewFileCommands::OpenLoggerDataFile(int flags, int slot) {
    // Slot -1 stands for the selected unit. With no unit selected the command ends quietly, and 1
    // is returned whatever the review answers.
    if (slot == -1) {
        CSlaveTable* selected = m_view.GetSlaveTable(-1);
        slot = selected ? selected->GetSlot() : -1;
    }
    if (slot < 0) return 1;
    CReviewHostPort host(m_view);
    CReview review(&host);
    review.SelectDeviceFile(flags, slot, 0, std::wstring());
    return 1;
}

// The slot must hold a file in a logger's memory, already in device replay and with its settings
// read. Anything else answers 0 and changes no tab.
int CViewFileCommands::OpenLoggerFileTab(int slot) {
    CMasterTable* table = FileTableOf(m_view);
    CTabWindowCtrlEx* tabs = m_view.GetTabWindows();
    if (m_view.IsDestroying() || table == nullptr || tabs == nullptr || slot < 0 || slot >= kSlotCount ||
        table->GetSlot(slot).IF != kIfDeviceFile)
        return 0;
    CSlaveTable* window = table->GetSlaveTable(slot);
    if (window == nullptr || window->GetSlaveRunMode() != kRunDeviceReplay ||
        window->GetSettingParam() == nullptr)
        return 0;
    // A tab the unit's buttons made already is the replay tab; otherwise the replay makes one.
    TabPlace place = tabs->LocateDevice(slot);
    if (place.first < 0 || place.second < 0) {
        CReviewHostPort host(m_view);
        CReview review = CReview::CReviewForSlot(&host, slot);
        if (review.OpenTab(-1) != 1) return 0;
        place = {review.GetWindow(), review.GetTab()};
    } else if (table->SetSlotStatus(slot, 7) == 0) {
        return 0;
    }
    // The file's first records, read through the logger's link on its window's thread.
    const int source = table->FindSlotByIdentity(table->GetSlot(slot).sourceIdentity);
    // The logger is found through the identity stored with the file, not through a slot number,
    // because the file has a slot of its own. If the logger has gone, the tab still opens, just
    // without a first read.
    CSlaveCommand* layer = source >= 0 ? m_view.GetSlaveCommandOfSlot(source) : nullptr;
    const int64_t records = window->GetSettingParam()->GetRecord()->counts;
    // The limit is applied in 64 bits before the number is narrowed to int. A file of 3,000,000
    // records asks for 10000 and one of 4200 for 4200; an empty one queues nothing.
    const int first = static_cast<int>(std::min<int64_t>(records, kLoggerFileFirstRead));
    if (layer != nullptr && first > 0)
        layer->QueueRecordedReadEx(place.first, place.second, 0, first, 0, 0, slot, -1);
    m_view.RequestWindowRedraw(1, place.first);
    return 1;
}

// Everything a later read needs is noted once, at construction: the unit's window, its logger, the
// record size and the open file's handle. A value that is not there becomes null, 0 or -1, and
// ReadDeviceReview then refuses. The object must therefore be made after the file has been opened.
CLoggerMemoryRecords::CLoggerMemoryRecords(CMasterTable& table, int slot) : m_table(table), m_slot(slot) {
    m_window = table.GetSlaveTable(slot);
    m_sourceIdentity = table.GetSlot(slot).sourceIdentity;
    const int source = table.FindSlotByIdentity(m_sourceIdentity);
    m_source = source >= 0 ? table.GetSlaveTable(source) : nullptr;
    const CSettingParam* settings = m_window ? m_window->GetSettingParam() : nullptr;
    m_recordBytes = settings && settings->GetRecord() ? settings->GetRecord()->recordBytes : 0;
    m_handle = m_window ? m_window->GetOpenLoggerFile() : -1;
}

ISlaveCommandLayer* CLoggerMemoryRecords::Layer() {
    // A unit or logger closed meanwhile is not read.
    if (m_source == nullptr || m_table.GetSlaveTable(m_slot) != m_window) return nullptr;
    // The stored pointers are compared with the table's present ones before either is used, since
    // the objects behind them may have been deleted meanwhile. The logger is searched by identity
    // again because it may sit in another slot by now.
    const int source = m_table.FindSlotByIdentity(m_sourceIdentity);
    if (source < 0 || m_table.GetSlaveTable(source) != m_source) return nullptr;
    return m_source->GetSlaveCommand();
}

bool CLoggerMemoryRecords::ReadDeviceReview(int64_t first, int& count, std::vector<uint8_t>& bytes) {
    ISlaveCommandLayer* layer = Layer();
    if (layer == nullptr || m_recordBytes <= 0 || m_handle == -1 || count < 0) return false;
    // Both factors are widened before the multiplication, so a large count cannot overflow int.
    // 1000 records of 12 bytes need 12000 bytes. A count of 0 succeeds with an empty buffer and
    // without asking the logger.
    bytes.resize(static_cast<size_t>(count) * static_cast<size_t>(m_recordBytes));
    if (count == 0) return true;
    return layer->ReadTransferData(m_handle, first, count, m_recordBytes, bytes.data(), 1) != 0;
}

void CLoggerMemoryRecords::PauseFreerun() {
    // Only pauses that the logger's layer confirmed are counted, so ResumeFreerun gives back
    // exactly as many as were taken.
    if (ISlaveCommandLayer* layer = Layer()) m_paused += layer->PauseFreeRun() != 0 ? 1 : 0;
}

void CLoggerMemoryRecords::ResumeFreerun() {
    ISlaveCommandLayer* layer = Layer();
    // The count runs down to 0 even when the layer has gone. Otherwise pauses of a closed logger
    // would stay on the books and be restarted later.
    for (; m_paused > 0; --m_paused)
        if (layer) layer->RestartFreeRun();
}

IDispatchConnection* CDispatchHostPort::ConnectionOfSlot(int slot) {
    CMasterTable* table = FileTableOf(m_view);
    return table && slot >= 0 && slot < kSlotCount ? table->GetSlaveTable(slot) : nullptr;
}

// A logger's command thread asks: the tab is read under its bar's lock (the UI thread may remove it).
bool CDispatchHostPort::FindTab(int window, int tab, int& selectedSlot) {
    const CTabWindowCtrlEx* bars = m_view.GetTabWindows();
    // Just the slot number is carried out of the visit, as the tab itself may be removed once the
    // lock is released. Negative numbers are passed on as -1, and the caller's slot stays
    // unchanged if no tab is found.
    return bars && bars->VisitTab(window < 0 ? -1 : window, tab < 0 ? -1 : tab, [&](const CTabEx& found) {
        selectedSlot = SlotOfTab(&found);
    });
}

int CDispatchHostPort::DebugMode() const {
    const CDataEx* hub = m_view.Hub();
    return hub ? hub->GetWorkerSettings().DebugMode : 0;
}

int CDispatchHostPort::DebugLogOption() const {
    const CDataEx* hub = m_view.Hub();
    return hub ? hub->GetWorkerSettings().DebugLogOn : 0;
}

bool CDispatchHostPort::IsWindowReadBusy(int window) const {
    return m_view.Redraws().IsWindowReading(window);
}

bool CDispatchHostPort::TabChannelEntry(int window, int channel, int& entry) {
    const CTabWindowCtrlEx* bars = m_view.GetTabWindows();
    // The flag is separate from the visit's own result, because a tab can be there without having
    // this channel. The entry is written only when the channel exists, and it is copied out while
    // the tab is still held.
    bool found = false;
    if (bars)
        bars->VisitTab(window, -1, [&](const CTabEx& tab) {
            if (const CTabChannel* c = tab.GetChannel(channel)) {
                entry = c->tmpFileItem;
                found = true;
            }
        });
    return found;
}

bool CDispatchHostPort::IsActiveCursorA(int window) {
    const WindowRecord* record = window >= 0 && window < 4 ? m_view.GetWindowRecord(window) : nullptr;
    // A window number out of range, or a window without cursors, answers as if cursor A were
    // active.
    return record == nullptr || record->cursors == nullptr || record->cursors->IsActiveCursorA();
}

void CDispatchHostPort::ApplySamplingToTmpFiles(int window, int axis, int step, int direction, int low,
                                                int high, int64_t column) {
    // A time division that went through the logger's command queue (its worker): the view applies it
    // on its own thread; the request is queued by value (the message carries no pointer, so none is
    // lost when the view closes first).
    const int64_t anchor =
        (static_cast<int64_t>(high) << 32) | static_cast<int64_t>(static_cast<uint32_t>(low));
    // The anchor record arrives as two 32-bit halves. The low one was made unsigned before
    // joining: low -1 with high 0 gives 4294967295, whereas a sign-extended low half would have
    // overwritten the high one and given -1.
    m_view.QueueTimeDivRequest({window, axis, step, direction, anchor, column});
}

namespace {

int64_t JoinWords(int low, int high) {
    // The shift is done on an unsigned value, as the high half may be negative. High 1 and low 5
    // give 4294967301; both halves -1 give -1 again, so a position of -1 survives the split.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                static_cast<uint32_t>(low));
}

}  // namespace

int CDispatchHostPort::ReadCursorValues(int slot, int key, int aLow, int aHigh, int bLow, int bHigh) {
    CChListEx* list = m_view.ChannelList();
    if (list == nullptr) return 0;
    // The read runs on the calling thread, and the four windows are told by posted messages, so no
    // list is drawn from this thread. A result of 0 posts nothing, because there are no new values
    // to show.
    const int read = list->ReadCursorValues(slot, key, JoinWords(aLow, aHigh), JoinWords(bLow, bHigh));
    // The lists show the values read (on the view's thread).
    if (read != 0)
        for (int w = 0; w < 4; ++w)
            m_view.System().PostToView(WM_APP_WINDOW_REFRESH, static_cast<uintptr_t>(w), -1);
    return read;
}

int CDispatchHostPort::ComputeCursorStatistics(int slot, int key, int aLow, int aHigh, int bLow, int bHigh,
                                               int progress) {
    CChListEx* list = m_view.ChannelList();
    if (list == nullptr) return 0;
    const int read = list->ReadStatisticsBetweenCursors(
        slot, key, JoinWords(aLow, aHigh), JoinWords(bLow, bHigh), progress);
    // As with the cursor values, the lists are refreshed through posted messages and only after a
    // read that gave a result.
    if (read != 0)
        for (int w = 0; w < 4; ++w)
            m_view.System().PostToView(WM_APP_WINDOW_REFRESH, static_cast<uintptr_t>(w), -1);
    return read;
}

void CDispatchHostPort::PostLinkEvent(int slot, int index) {
    m_view.System().PostToView(WM_APP_LINK_ERROR, static_cast<uintptr_t>(slot), index);
}

bool HasCompressedFiles(const std::wstring& path) {
    // The file's own split files beside it, or the compressed copies of the Comp folder.
    return HasAllSplitFiles(path, 0) || HasAllSplitFiles(path, 1);
}

// The path is the one that level 0 of the unit's main file controller has open, which is what is
// really being replayed. The caller's string is left unchanged when the answer is false.
bool CViewFileCommands::GetReplayedFile(int unit, std::wstring& path) const {
    CMasterTable* table = FileTableOf(m_view);
    CSlaveTable* window = table && unit >= 0 && unit < kSlotCount ? table->GetSlaveTable(unit) : nullptr;
    auto* main = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
    const CTmpFileEx* level = main ? main->GetFileInfo(0) : nullptr;
    if (level == nullptr || level->GetPath().empty()) return false;
    path = level->GetPath();
    return true;
}

void CViewFileCommands::TakeUpCompressedFiles(int unit, const std::wstring& path) {
    std::wstring replayed;
    // The unit may have changed to another file, or closed, since the compressed copies were made,
    // so the path has to match the file it replays now. Passing this test also shows that the
    // table and the window exist, which the next line relies on.
    if (!GetReplayedFile(unit, replayed) || replayed != path) return;
    CSlaveTable* window = FileTableOf(m_view)->GetSlaveTable(unit);
    // The unit's screen reads run on its free-run thread: they stand still while its levels reopen.
    const bool paused = window->FreerunThreadPause();
    for (int which : {0, 1})
        if (ITmpFileCtrl* controller = window->GetTmpFileCtrl(which)) controller->OpenCompressedFiles();
    // Only a thread that this call paused is started again.
    if (paused) window->FreerunThreadStart();
    // The time bases and the screens follow on the view's thread.
    m_view.System().PostToView(WM_APP_COMPRESSED_FILES_TAKEN, static_cast<uintptr_t>(unit), 0);
}

// The answer has three values: -1 the slot no longer holds a logger's file or its settings could
// not be copied, 0 not ready yet so ask again, 1 the unit is filled in.
int CViewFileCommands::PollConvertUnit(int slot, stConvertUnit& unit) const {
    CMasterTable* table = FileTableOf(m_view);
    if (table == nullptr || slot < 0 || slot >= kSlotCount || table->GetSlot(slot).IF != kIfDeviceFile)
        return -1;
    CSlaveTable* window = table->GetSlaveTable(slot);
    const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
    // The open handle is waited for because CLoggerMemoryRecords notes it once, when it is made.
    // Built any earlier, it would hold -1 and refuse every read.
    if (settings == nullptr || window->GetOpenLoggerFile() == -1 ||
        window->GetSlaveRunMode() != kRunDeviceReplay)
        return 0;
    // The job gets its own copy of the settings, so closing or changing the unit does not pull
    // them away while files are being converted. The shared pointer has to be given the matching
    // deleter.
    std::shared_ptr<CSettingParam> copy(CSettingParam::FactoryCopy(settings), SettingsDeleter());
    if (!copy) return -1;
    unit.settings = std::move(copy);
    unit.device = std::make_shared<CLoggerMemoryRecords>(*table, slot);
    unit.source = table->GetSlot(slot).path;
    unit.waiting = false;
    return 1;
}

bool CViewFileCommands::HandOverConvertedFiles(const std::vector<std::wstring>& files, int job) {
    if (files.empty() || m_view.IsDestroying()) return false;
    // All 100 blocks in use: nothing is handed over (and nothing started).
    const int block = m_view.DataBlocks().Alloc();
    if (block < 0) return false;
    DataRecord* records = m_view.DataBlocks().Get(block);
    // One record of the block is kept for the end marker, so at most kDataBlockRecords - 1 files
    // go into a block. The reader can then stop at the marker of -1 instead of needing a count.
    const size_t n = std::min<size_t>(files.size(), kDataBlockRecords - 1);
    for (size_t i = 0; i < n; ++i) {
        records[i].endMarker = 0;
        records[i].strPath = files[i];
    }
    records[n].endMarker = -1;
    // The message carries the block's number, and with a successful post the block belongs to
    // whoever handles that message. If the post is refused nobody will, so the block is freed
    // again; otherwise it would stay in use. The job goes through intptr_t to keep its sign.
    if (!m_view.System().PostToView(WM_APP_CONVERTED_FILES,
                                    static_cast<uintptr_t>(static_cast<intptr_t>(job)),
                                    static_cast<intptr_t>(block))) {
        m_view.DataBlocks().Free(block);
        return false;
    }
    return true;
}

int CViewFileCommands::RunConvertDialog(int mode, bool noHandOver, bool autoMode) {
    ConvertDialogRequest request;
    request.mode = mode;
    request.folder = GetDataFolder();
    request.noHandOver = noHandOver;
    request.autoMode = autoMode;
    // The callbacks refer to this object and are meant for the time of the dialog, which runs to
    // its end inside this function.
    request.handOver = [this](const std::vector<std::wstring>& files, int job) {
        HandOverConvertedFiles(files, job);
    };
    // More tabs than the limit allows would give a negative number, so it stops at 0: a limit of
    // 10 with 12 tabs open leaves 0 places.
    request.freeTabPlaces = [this] { return std::max(0, m_view.GetTabLimit() - m_view.CountOpenTabs()); };
    request.isFileShown = [this](const std::wstring& path) {
        CMasterTable* table = FileTableOf(m_view);
        const int slot = table ? table->FindFileSlot(path) : -1;
        // A file counts as shown only if it has a slot and that slot has a tab; a unit that is
        // merely registered does not count.
        return slot >= 0 && m_view.FindTabOfSlot(slot) != nullptr;
    };
    int waitSlot = -1;
    if (mode == 1) {
        // The selected unit: its replayed file, or a file of its logger's memory.
        CMasterTable* table = FileTableOf(m_view);
        CSlaveTable* window = m_view.GetSlaveTable(-1);
        const int slot = window ? window->GetSlot() : -1;
        const int kind = table && slot >= 0 ? table->GetSlot(slot).IF : kIfFree;
        if (const CSettingParam* settings = window ? window->GetSettingParam() : nullptr)
            request.sourceSamplingIndex = settings->GetSamplingIndex();
        const stSystemTime now = LocalTimeNow();
        // The unit is numbered from 1 in the name, so slot 2 gives a name that starts with
        // "Convert_No3_". Hyphens stand between the parts of the time because a colon is not
        // allowed in a Windows file name.
        request.targetName = FormatW(L"Convert_No%d_%04d-%02d-%02d_%02d-%02d-%02d.QZV",
                                     slot + 1,
                                     now.year,
                                     now.month,
                                     now.day,
                                     now.hour,
                                     now.minute,
                                     now.second);
        if (CTabEx* tab = m_view.FindTabOfSlot(slot)) {
            request.cursorA = tab->GetCursorA();
            request.cursorB = tab->GetCursorB();
        }
        if (kind == kIfDeviceFile || IsPhysicalKind(kind)) {
            // The logger's memory: a live logger's file is chosen on its drive and opened through
            // its link; the job waits until the file's header has arrived.
            waitSlot = slot;
            // A slot that already holds a logger's file is used as it is. For a live logger the
            // review opens the chosen file in a slot of its own, and that slot is the one to wait
            // for. If the choice is cancelled, the command ends before the convert dialog appears.
            if (kind != kIfDeviceFile) {
                CReviewHostPort host(m_view);
                CReview review(&host);
                if (review.SelectDeviceFile(0, slot, 0, std::wstring()) != 1) return 0;
                waitSlot = review.GetSlot();
            }
            stConvertUnit unit;
            unit.source = table->GetSlot(waitSlot).path;
            // One poll is made right away, so a file whose header is already there starts without
            // waiting. Any other answer marks the unit as waiting and leaves the decision to the
            // dialog's later polls.
            if (PollConvertUnit(waitSlot, unit) != 1) unit.waiting = true;
            request.units.push_back(std::move(unit));
            const auto started = std::chrono::steady_clock::now();
            // The slot and the start time are captured by value. The minute is counted from this
            // point, not from the first poll, and it limits only the answer 0: a header found on a
            // late poll is still accepted.
            request.pollUnit = [this, waitSlot, started](int, stConvertUnit& unit) {
                const int answer = PollConvertUnit(waitSlot, unit);
                // A logger that never sends the file's header fails the job after a minute.
                if (answer == 0 && std::chrono::steady_clock::now() - started > std::chrono::minutes(1))
                    return -1;
                return answer;
            };
        } else if (table && slot >= 0 && !table->GetSlot(slot).path.empty()) {
            request.files.push_back(table->GetSlot(slot).path);
        }
    }
    m_convertDialogOpen = true;  // the view's request thread holds its requests meanwhile
    int result = 0;
    {
        CModalScope modal(m_view);
        result = GetFileWindows().RunConvertDialog(request);
    }
    // The flag is cleared after the modal scope has ended, so the held requests stay held for the
    // whole run of the dialog.
    m_convertDialogOpen = false;
    return result;
}

int CViewFileCommands::RunCsvConfigDialog() {
    CModalScope modal(m_view);
    return GetFileWindows().RunCsvConfigDialog(m_view.Hub() ? m_view.Hub()->GetIniFile() : nullptr);
}

int CViewFileCommands::RunCsvOutput() {
    if (m_view.GetActiveWindowIndex() < 0) {
        ShowBox(m_view, TextOf(m_view, kTextNoData), kFileMbIconInformation);
        return 0;
    }
    // The export works through a bare pointer to the host, so the host is created first. When the
    // export is finished at once, the two locals are destroyed in reverse order, the export before
    // its host.
    auto host = std::make_unique<CCsvExportHostPort>(m_view);
    auto export_ = std::make_unique<CCsvExportCtrl>(
        host.get(), CsvSeparatorChar(), g_nDecimalMark.load(), g_nLanguageType.load() == 1);
    const int result = export_->Run();
    if (result == 1 && export_->IsWaitingForCapture()) {
        // The FFT export ends when the drawing's capture arrives (FinishCsvExport); a later export
        // takes the place of one still waiting.
        m_pendingExport = std::move(export_);
        // The host is stored after the export on purpose. Storing the export destroys one that was
        // still waiting, and the old host has to exist until then.
        m_exportHost = std::move(host);
    }
    return result;
}

int CViewFileCommands::OpenFolder(int which) {
    std::wstring folder;
    // Choice 2 is the folder of the selected unit's file, 1 the folder last used, and any other
    // value the data folder. The command answers 1 even when there is no folder to show.
    if (which == 2) {
        CMasterTable* table = FileTableOf(m_view);
        CSlaveTable* window = m_view.GetSlaveTable(-1);
        if (table == nullptr || window == nullptr) return 1;
        folder = GetFolderPart(table->GetSlot(window->GetSlot()).path);
    } else if (which == 1) {
        folder = GetFileWindows().LastUsedFolder();
        // The last used folder may have been deleted or lie on a removed drive; the data folder is
        // shown instead.
        if (!PathExists(folder)) folder = GetDataFolder();
    } else {
        folder = GetDataFolder();
    }
    if (folder.empty()) return 1;
    GetFileWindows().ShowFolder(folder);
    return 1;
}

void SplitWorkspacePath(const std::wstring& chosen, std::wstring& folder, std::wstring& name) {
    std::wstring path = chosen;
    const size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos && dot + 5 == path.size()) path.erase(dot);
    // The folder keeps its closing backslash, so callers can join folder and name directly.
    // "D:\Set\line1.acnd" has its last dot at index 12 and 17 characters, so 12 + 5 matches, the
    // ending goes, and the result is "D:\Set\" and "line1". Without a backslash the folder is
    // empty.
    const size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, cut + 1);
        name = path.substr(cut + 1);
    }
}

namespace {

constexpr int kTextWorkspaceNotWritten = 1645;
constexpr int kTextWorkspaceNotRead = 1652;
// The name starts with its separator because SettingsFolderOf returns the folder without one at
// its end.
constexpr const wchar_t* kWorkspaceStaging = L"\\WorkspaceLoad";

std::wstring SettingsFolderOf() {
    // Closing separators of either kind are removed, so "D:\Ini\" and "D:\Ini" give the same
    // folder and callers add the one separator they need.
    std::wstring settings = GetIniFolder();
    while (!settings.empty() && (settings.back() == L'\\' || settings.back() == L'/')) settings.pop_back();
    return settings;
}

bool IsConditionFileName(const std::wstring& name) {
    static constexpr wchar_t kTail[] = L".cnd";
    // Five characters is the shortest name with something before the ending, so a file called just
    // ".cnd" does not count.
    if (name.size() < 5) return false;
    for (size_t k = 0; k < 4; ++k) {
        wchar_t c = name[name.size() - 4 + k];
        // Only the letters A to Z are lowered, which makes the test independent of the system's
        // language: "A.CND" is accepted just like "a.cnd".
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != kTail[k]) return false;
    }
    return true;
}

// The plain condition files of a folder (no folders, no links).
std::vector<std::wstring> ConditionFilesIn(const std::wstring& folder) {
    std::vector<DirEntry> entries;
    std::vector<std::wstring> names;
    // A folder that cannot be listed gives the same empty answer as one without condition files.
    // LoadWorkspace treats both as an archive it could not read.
    if (!ListFolder(folder, entries)) return names;
    for (const DirEntry& e : entries)
        if (!e.isDirectory && !e.isLink && IsConditionFileName(e.name)) names.push_back(e.name);
    return names;
}

}  // namespace

int CViewFileCommands::SaveWorkspace() {
    if (m_view.Hub() == nullptr) return 0;
    if (ShowBox(m_view, TextOf(m_view, 1649), kFileMbOkCancel) != kFileIdOk) return 0;
    const stSystemTime now = LocalTimeNow();
    // The present time is the name offered, so two workspaces saved one after the other do not
    // suggest the same file.
    std::wstring path =
        FormatW(L"%04d%02d%02d_%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute, now.second);
    {
        CModalScope modal(m_view);
        if (!GetFileWindows().BrowseSave(path, L"acnd", L"Condition Files (*.acnd)|*.acnd|") || path.empty())
            return 0;
    }
    std::wstring folder, name;
    SplitWorkspacePath(path, folder, name);
    const std::wstring settings = SettingsFolderOf();
    // The current settings are written to their files first, because the archive is made from that
    // folder and would otherwise hold the state of the last save.
    m_view.Hub()->SaveSettingsFiles(settings + L"\\", -1);
    // An archive of the same name is removed beforehand. Left in place, it would make the
    // existence test below succeed even when the archiver wrote nothing.
    DeleteOneFile(folder + name + L".acnd");
    // Saved is said only of an archive the archiver wrote.
    if (!GetFileWindows().AddToArchive(settings, folder, name, L"acnd") ||
        !Exists(folder + name + L".acnd")) {
        ShowBox(m_view, TextOf(m_view, kTextWorkspaceNotWritten), 0x30);  // MB_ICONWARNING
        return 0;
    }
    m_view.System().PostToView(WM_APP_SHOW_TEXT_MESSAGE, kTextWritten, 0);
    return 1;
}

int CViewFileCommands::LoadWorkspace() {
    if (m_view.Hub() == nullptr) return 0;
    // The question comes before the file is chosen, and any answer but OK ends the command with
    // the tabs and settings as they were.
    if (ShowBox(m_view, TextOf(m_view, 1648), kFileMbOkCancel) != kFileIdOk) return 0;
    std::wstring path;
    {
        CModalScope modal(m_view);
        if (!GetFileWindows().BrowseOpen(path, L"Condition Files (*.acnd)|*.acnd|") || path.empty()) return 0;
    }
    std::wstring folder, name;
    SplitWorkspacePath(path, folder, name);
    const std::wstring settings = SettingsFolderOf();
    // The archive is taken apart beside the settings first: a damaged or foreign one leaves the
    // current condition files as they are. Only plain condition files come from it.
    const std::wstring staging = settings + kWorkspaceStaging;
    // Files left from an earlier load that was interrupted would be taken for part of this
    // archive, so the staging folder is emptied before it is created.
    DeleteFolderTree(staging);
    CreateFolders(staging);
    // Both paths stand in quotation marks, since a folder name may contain spaces that would
    // otherwise split the archiver's arguments.
    const bool extracted = GetFileWindows().RunArchiver(L"x -hide -aoa -y \"" + folder + name +
                                                        L".acnd\" -o\"" + staging + L"\"");
    const std::vector<std::wstring> loaded =
        extracted ? ConditionFilesIn(staging) : std::vector<std::wstring>{};
    // A failed extraction and an archive without condition files end the same way: the staging
    // folder is removed and the user is told, with the tabs still open.
    if (loaded.empty()) {
        DeleteFolderTree(staging);
        ShowBox(m_view, TextOf(m_view, kTextWorkspaceNotRead), 0x30);  // MB_ICONWARNING
        return 0;
    }
    // The tabs are closed only now that there are files to load, and before the first settings
    // file is replaced.
    if (CTabWindowCtrlEx* windows = m_view.GetTabWindows()) windows->RemoveAllTabs();
    // Each loaded file takes its place in one step; the current files it does not replace go.
    for (const std::wstring& file : loaded) ReplaceFileWith(staging + L"\\" + file, settings + L"\\" + file);
    for (const std::wstring& file : ConditionFilesIn(settings))
        if (std::find(loaded.begin(), loaded.end(), file) == loaded.end())
            DeleteOneFile(settings + L"\\" + file);
    DeleteFolderTree(staging);
    // The loaded files are not read into the running program at this point; the restart is what
    // brings them into use, so it has to follow the last file operation.
    m_view.ExitForRestart(L"/restart");
    return 1;
}

}  // namespace kx
