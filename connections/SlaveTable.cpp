// The connection window: construction, message map, creation and connecting, destruction, and the
// state words the view and the recording read.
#include "connections/SlaveTable.h"
#include "vocabulary/CommandIds.h"

#include <chrono>
#include <cwctype>

#include "commands/CommandGate.h"
#include "commands/SlaveCommand.h"
#include "connections/BasicCommandLayer.h"
#include "connections/CommandLayer.h"
#include "connections/ConnectionModels.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

CSlaveTable::CSlaveTable(CMasterTable* master, IMessagePort* ownerView, int slot, int modelId, CDevIoEx* link,
                         const std::wstring& text, int linkKind)
    : m_master(master),
      m_ownerView(ownerView),
      m_slot(slot),
      m_modelId(modelId),
      m_link(link),
      m_nameText(text),
      m_linkKind(linkKind) {
    // The free-run control block exists for each link kind except kIfDeviceFile. Methods that read
    // m_control test it for null for that reason.
    if (linkKind != kIfDeviceFile) m_control = std::make_shared<stFreerunControl>();
    m_queue.Clear(-1, true);
    if (modelId >= 0 && modelId <= kModelMax) {
        m_modelName = Utf8ToWide(ModelNameRow(modelId).name);
        // A virtual call from the constructor reaches this class's list; model classes swap theirs
        // in from their own constructors.
        const std::vector<int>& ids = SupportedCommandIds(modelId);
        // The list's last entry is its end mark.
        for (size_t i = 0; i + 1 < ids.size(); ++i) {
            const int id = ids[i];
            // Negative entries are dropped before the cast, because -1 as a size_t would ask for
            // an enormous vector.
            if (id < 0) continue;
            // The table grows only as far as the highest id met. After ids 3 and 7 it has 8
            // entries, with 3 and 7 true and the gaps false.
            if (m_supported.size() <= static_cast<size_t>(id))
                m_supported.resize(static_cast<size_t>(id) + 1);
            m_supported[static_cast<size_t>(id)] = true;
        }
    }
}

CSlaveTable::~CSlaveTable() {
    // Destroyed without its window having been: the thread must not outlive the object.
    if (m_linkKind != kIfDeviceFile) StopFreerunThread();
    JoinLeftoverThread();
    m_command.reset();
    m_dispatcher.reset();
    // Borrowed settings belong to another owner and are only forgotten. After OnDestroy the
    // pointer is already null, so nothing is deleted twice.
    if (!m_settingsBorrowed && m_settings) CSettingParam::DeleteFactory(m_settings);
    m_settings = nullptr;
}

// ---------------------------------------------------------------- message map

intptr_t CSlaveTable::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    // Handled is assumed, and the two cases that need the base processing set it back to false.
    handled = true;
    switch (message) {
        case kWmCreate:
            return OnCreate();
        case kWmDestroy:
            OnDestroy();
            handled = false;  // the base destruction follows
            return 0;
        case WM_APP_CLOSE_SLOT:
            if (m_master && m_master->Port()) m_master->Port()->Send(WM_APP_CLOSE_SLOT, wParam, lParam);
            return 0;
        case WM_APP_STOP_FREERUN:
            StopFreerunThread();
            return 0;
        case WM_APP_READ_ALL_SETTINGS:
            return m_command ? m_command->GetAllSettings(0, 0) : 0;
        // release() gives up the smart pointer's ownership, so the claimed result is in the hands
        // of OnQueuedResult from here on.
        case WM_APP_LOGGER_EVENT:
            // A result of the window's own queue, by its number: gone when the window closed first.
            OnQueuedResult(static_cast<int>(wParam), m_queue.Claim(static_cast<uint32_t>(lParam)).release());
            return 0;
        case WM_APP_RAM_TRANSFER_END:
            return OnUserRamSaveComprete(static_cast<intptr_t>(wParam), lParam);
        case WM_APP_RUN_MODE:
            return OnRemoteLockEnd(wParam);
        case WM_APP_HIGH_SPEED_EVENT:
            // wParam is unsigned, so it goes through intptr_t first to bring a negative code back
            // with its sign.
            OnFastTransEvent(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
            return 1;
        case WM_APP_FAST_TRANS_TAB:
            OnFastTransTab();
            return 1;
        case WM_APP_FETCH_BLOCK_LIST:
            FetchDualSamplingBlockList();
            return 1;
        default:
            handled = false;
            return 0;
    }
}

// Prepares the window by link kind: a physical logger is connected, a demo or file is opened, and
// a group gets a settings record only. The return value is 0 even when Connect fails, so a failed
// connection does not make the creation itself fail.
int CSlaveTable::OnCreate() {
    // Connect reads this flag to put off closing the slot while the window is still being created,
    // so it must cover the whole connection attempt.
    m_creating = true;
    if (IsPhysicalKind(m_linkKind)) {
        // The first read starts only on a connection that went through, since Connect can fail
        // before any settings exist.
        if (Connect(1) == 0 && m_command) m_command->StartFirstRead();
    } else if (m_linkKind == kIfDemo || m_linkKind == kIfFile) {
        OpenFileConnection();
    } else if (IsGroupKind(m_linkKind)) {
        stDeviceInfo info;
        info.Reset(m_modelId);
        // A group window talks to no logger of its own, so it keeps neither command layer nor
        // dispatcher. Its settings are made from a device info that holds just the model.
        m_command.reset();
        m_dispatcher.reset();
        SetSettingParam(CSettingParam::Factory(info), false);
        if (m_settings && m_settings->GetRecord()) {
            stDeviceSetting& r = *m_settings->GetRecord();
            r.fastDisplay = 0;
            m_settings->UpdateTimeDivAFromSampling(0);
            m_settings->UpdateTimeDivBFromSampling(0);
            r.slotNumber = m_slot;
        }
    }
    m_loggingOff = 0;
    m_creating = false;
    return 0;
}

// Takes the window's parts down in dependency order. The dual sampling goes first because ending
// it may send the saved auto-copy value back through m_command, which is released further down.
void CSlaveTable::OnDestroy() {
    DeleteDualSampling();
    m_loggingOff = 1;
    m_queue.Clear(-1, false);
    DeleteFastTrans();
    if (m_linkKind != kIfDeviceFile) {
        for (auto& controller : m_tmpFile) controller.reset();
        // The free-run thread ends before the command layer and the dispatcher are released, as it
        // may be using them.
        StopFreerunThread();
        m_command.reset();
        m_dispatcher.reset();
    } else {
        if (m_openLoggerFile != -1) CloseReview(-1);
        m_openLoggerFile = -1;
        // This window has no free-run thread of its own. The owner's thread is paused while the
        // controllers and settings are released, and the last line of the method starts it again.
        if (m_threadOwner) m_threadOwner->FreerunThreadPause();
    }
    for (auto& controller : m_tmpFile) controller.reset();
    if (!m_settingsBorrowed && m_settings) CSettingParam::DeleteFactory(m_settings);
    m_settings = nullptr;
    // No thread runs this queue now: results whose messages have not arrived go with the window.
    m_queue.DropHeld();
    if (m_linkKind == kIfDeviceFile && m_threadOwner) m_threadOwner->FreerunThreadStart();
}

// ---------------------------------------------------------------- connecting

bool CSlaveTable::IsCommandSupported(int id) const {
    // The order of the tests matters: a negative id is refused before the cast, and an id past the
    // end of the table counts as unsupported.
    return id >= 0 && static_cast<size_t>(id) < m_supported.size() && m_supported[static_cast<size_t>(id)];
}

// Connects the window to its logger and returns 0, or -1 on failure. A wrong model asks for the
// slot to be closed, a full tab bar sets the slot back to registered, and a failed command or unit
// read tells the owner view that the slot is closed. With rebuild 0 the present command layer and
// dispatcher stay, while the queue and the settings still start afresh.
int CSlaveTable::Connect(int rebuild) {
    CDataEx* hub = DataHub();
    const kx::stWorkerSettings app = hub ? hub->GetWorkerSettings() : kx::stWorkerSettings{};
    stDeviceInfo info;
    info.Reset(m_modelId, app.CsvDelimiter, app.DecimalMark);

    // 1. The logger must still be the model the slot was opened for.
    std::wstring identity;
    // Without a link the identity stays empty and goes through the same model comparison as a real
    // answer.
    if (m_link) m_link->SendQuery("*IDN?", identity, 1);
    const int answered = ModelFromText(std::wstring_view(identity));
    if (answered != m_modelId) {
        if (m_creating) {
            // Closing now would delete this window inside its own creation: the table closes the
            // slot once the creation has returned.
            m_closeAfterCreate = true;
        } else if (m_master && m_master->Port()) {
            // Posted rather than sent, so that Connect can return before the slot is closed.
            m_master->Port()->Post(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(m_slot), 0);
        }
        IConnectionView* view = View();
        // A missing view counts as no running connection sequence, so the restore is requested
        // then too. While a sequence is active, neither the request nor the clearing is done.
        if (m_master && !(view && view->IsConnectionSequenceActive())) {
            m_master->RequestRestoreAgain();
            if (view) view->ClearConnectionState();
        }
        return -1;
    }

    // 2. Room on the tab bar.
    if (m_ownerView) {
        const intptr_t tabs = m_ownerView->Send(WM_APP_TAB_COUNT, 0, 0);
        IConnectionView* view = View();
        const int limit = view ? view->GetTabLimit() : 34;
        // The test is on the tabs already there: with a limit of 34, a connection is still
        // accepted at 33 and refused at 34.
        if (tabs >= limit) {
            if (m_master) m_master->SetSlotStatus(m_slot, kStRegistered);
            return -1;
        }
    }

    // 3. A fresh command layer and dispatcher, or only a fresh start.
    const int version = m_master ? m_master->GetSlot(m_slot).version : 0;
    if (rebuild) {
        // The file worker is stopped while its command layer still exists; the reset that follows
        // destroys the layer.
        if (m_command) m_command->StopFileWorker();
        m_command.reset();
        m_dispatcher.reset();
        m_queue.Clear(-1, false);
        SetSettingParam(nullptr, false);
        // The dispatcher is in place before the command layer is made, because the factory
        // receives this window and may reach it from there.
        m_dispatcher = std::make_unique<CDeviceCommand>(this, m_link);
        const SlaveCommandFactory& factory = GetConnectionEnvironment().commandFactory;
        m_command = factory ? factory(m_modelId, version, m_slot, *this)
                            : MakeSlaveCommandFactory()(m_modelId, version, m_slot, *this);
        // The environment's factory has priority, then the default one. If the chosen factory
        // makes nothing for the model, the basic layer steps in, so m_command is set from here on.
        if (!m_command) m_command = std::make_unique<CBasicCommandLayer>(*this);
    } else {
        if (m_command) m_command->StopFileWorker();
        m_queue.Clear(-1, false);
        SetSettingParam(nullptr, false);
    }
    if (!CommandGate::Open(*this, kCmdInfoCh)) {
        if (m_ownerView) m_ownerView->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(m_slot), 0);
        return -1;
    }

    // 4. The channel count, with the free-run thread out of the way.
    stFunctionParam out;
    const int ok = CommandGate::AtWindow(*this, kCmdInfoCh, nullptr, &out, 0);
    if (!ok) {
        if (m_ownerView) m_ownerView->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(m_slot), 0);
        return -1;
    }

    // 5. Unit structure and settings.
    info.channelCount = ParseFirstValue(L"X " + out.str1);
    if (ReadUnitStructure(info) < 0) {
        if (m_ownerView) m_ownerView->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(m_slot), 0);
        return -1;
    }
    if (hub) {
        info.csvSeparator = app.CsvDelimiter;
        info.decimalMark = app.DecimalMark;
    }
    info.slotNumber = m_slot;
    SetSettingParam(CSettingParam::Factory(info), false);
    if (!m_settings || !m_settings->GetRecord()) return -1;
    stDeviceSetting& record = *m_settings->GetRecord();
    record.modelId = m_modelId;
    // The version is read only after the new settings are in place, because MainVersionText takes
    // it from their record.
    if (m_command) m_command->ReadMainVersion();
    record.unitCount = info.unitCount;
    // Bounded by both the reported unit count and the record's own array, so a larger count does
    // not write past the units.
    for (int i = 0; i < info.unitCount && static_cast<size_t>(i) < record.units.size(); ++i)
        record.units[static_cast<size_t>(i)].type = info.unitType[i];
    record.slotNumber = m_slot;
    // Forgets the earlier stream check, so that IsStreamChecked works it out again with the
    // version just read.
    m_streamCheckCache = -1;
    return 0;
}

// Fills the unit count, the unit types and the logic/pulse kinds. Only nine or more D units give
// -1, which ends the connection. A failed query is tolerated: without the type answer the method
// returns 1 early and leaves the types as they were.
int CSlaveTable::ReadUnitStructure(stDeviceInfo& info) {
    stFunctionParam out;
    // A failed query keeps the count already in info. An answer outside the range is clamped, so
    // 250 becomes 100.
    if (FunctionCall(kCmdInfoAmp, nullptr, &out, 1))
        info.unitCount = std::clamp(ParseFirstValue(L"X " + out.str1), 0, 100);
    stFunctionParam types;
    if (!FunctionCall(kCmdInfoTyp, nullptr, &types, 1)) return 1;
    int dCount = 0;
    const std::vector<int32_t> letters = ParseUnitTypeLetters(L"X " + types.str1, dCount);
    if (dCount >= 9) {
        if (CDataEx* hub = DataHub()) hub->ShowMessage(hub->GetText(1179), 0);
        return -1;
    }
    int lpUnits = 0;
    for (size_t i = 0; i < letters.size() && i < 100; ++i) {
        info.unitType[i] = letters[i];
        if (letters[i] == kUnitLp) ++lpUnits;
    }
    // The type list can raise the count but not lower it: a count of 2 with three letters becomes
    // 3, while a count of 4 with three letters stays 4.
    if (info.unitCount < static_cast<int>(letters.size())) info.unitCount = static_cast<int>(letters.size());
    stFunctionParam kinds;
    if (FunctionCall(kCmdInfoLogipul, nullptr, &kinds, 1)) {
        const std::vector<int32_t> lp = ParseLogicPulseKinds(L"X " + kinds.str1);
        for (size_t i = 0; i < lp.size() && i < 100; ++i) info.lpKind[i] = lp[i];
    }
    // Each LP unit adds 16 channels to both counts, so two units give 32 logic and 32 pulse
    // channels.
    info.logicChannelCount = 16 * lpUnits;
    info.pulseChannelCount = 16 * lpUnits;
    return 1;
}

const std::vector<int>& CSlaveTable::GetSupportedCommandIds(int model) {
    return SupportedCommandIds(model);
}

const std::vector<int>& CSlaveTable::GetModelCommandIds() {
    return GetSupportedCommandIds(m_modelId);
}

void CSlaveTable::SetSettingParam(CSettingParam* settings, bool borrowed) {
    // The old object is deleted only if it was owned and is not the one being set. Passing the
    // same pointer again therefore just changes the borrowed flag.
    if (m_settings && !m_settingsBorrowed && m_settings != settings) CSettingParam::DeleteFactory(m_settings);
    m_settings = settings;
    m_settingsBorrowed = borrowed;
}

void CSlaveTable::SetSlaveCommand(std::unique_ptr<ISlaveCommandLayer> command) {
    m_command = std::move(command);
}

void CSlaveTable::SetDeviceCommand(std::unique_ptr<CDeviceCommand> dispatcher) {
    m_dispatcher = std::move(dispatcher);
}

void CSlaveTable::SetTmpFileCtrl(int which, std::unique_ptr<ITmpFileCtrl> controller) {
    // An index outside 0 to 2 stores nothing, and the controller passed in is destroyed when the
    // call ends.
    if (which >= 0 && which < 3) m_tmpFile[which] = std::move(controller);
}

ITmpFileCtrl* CSlaveTable::GetTmpFileCtrl(int which) const {
    return which >= 0 && which < 3 ? m_tmpFile[which].get() : nullptr;
}

// ---------------------------------------------------------------- helpers

CDataEx* CSlaveTable::DataHub() const {
    return m_master ? m_master->GetDataHub() : nullptr;
}

IConnectionView* CSlaveTable::View() const {
    return m_master ? m_master->View() : nullptr;
}

bool CSlaveTable::IsDebugOn() const {
    CDataEx* hub = DataHub();
    return hub && hub->GetWorkerSettings().DebugMode != 0;
}

void CSlaveTable::LogViewDebug(const std::wstring& text) {
    if (IConnectionView* view = View()) view->AddDebugLog(text);
}

int CSlaveTable::RecordBytes() const {
    return m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->recordBytes : 0;
}

std::wstring CSlaveTable::MainVersionText() const {
    return m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->versionMain : std::wstring();
}

int CSlaveTable::MainVersionNumberOfSettings() const {
    return MainVersionNumber(MainVersionText());
}

int CSlaveTable::FirmwareGeneration() const {
    // Models without firmware generations answer 1 at once, without looking at the settings.
    if (!ConnectionModelRowOf(m_modelId).firmwareGenerations) return 1;
    // Read in place: the free run asks on every exchange.
    const stDeviceSetting* record = m_settings ? m_settings->GetRecord() : nullptr;
    // The last argument says whether a version text is known. No record and an empty version text
    // both count as unknown.
    if (!record) return FirmwareGenerationOf(m_modelId, std::wstring(), false);
    return FirmwareGenerationOf(m_modelId, record->versionMain, !record->versionMain.empty());
}

int CSlaveTable::SettingsCapture() const {
    return m_settings && m_settings->GetRecord() ? m_settings->GetRecord()->captureMode : 0;
}

int CSlaveTable::EffectiveSamplingIndex() const {
    return m_settings ? m_settings->GetSamplingIndex() : 0;
}

const ISettingParam* CSlaveTable::SettingParam() const {
    return m_settings;
}

// ---------------------------------------------------------------- state, status and messages

void CSlaveTable::SetSlaveRunMode(int mode) {
    // The log entry and the recording message depend on a real change, so setting kRunRecording
    // twice announces one beginning. The WM_APP_RUN_MODE_SET message further down is posted on
    // every call, changed or not.
    if (mode != m_runMode.load()) {
        m_runMode = mode;
        PutDevIoLog(
            FormatW(L"** CSlaveTable(%d)::SetSlaveRunMode(%d:%ls)", m_slot, mode, RunModeName(mode).c_str()),
            0);
        if (mode == kRunRecording && m_ownerView)
            m_ownerView->Post(WM_APP_RECORDING_BEGAN, static_cast<uintptr_t>(m_slot), 0);
    }
    if (m_ownerView) m_ownerView->Post(WM_APP_RUN_MODE_SET, 0, 0);
}

bool CSlaveTable::IsRecordingMode() const {
    const int mode = m_runMode.load();
    // Counts the modes from kRunArmed to kRunTimer, both included, so the numeric order of those
    // codes matters here. Fast transfer state 2 counts as recording in whatever run mode.
    return (mode >= kRunArmed && mode <= kRunTimer) || GetFastTransState() == 2;
}

void CSlaveTable::SetSlaveRamSaveMode(int mode) {
    m_ramSaveMode = mode;
    LogViewDebug(FormatW(
        L"** CSlaveTable(%d)::SetSlaveRamSaveMode(%d:%ls)", m_slot, mode, RamSaveModeName(mode).c_str()));
}

bool CSlaveTable::SetDeviceStatus(const std::wstring& text) {
    {
        // Waits at most one second, so a holder that keeps the lock cannot block the caller for
        // good. False means the text was not stored; an unchanged text returns true without a log
        // entry. The log is written after the lock is released.
        std::unique_lock<std::timed_mutex> peek(m_statusMutex, std::chrono::milliseconds(1000));
        // Never written without the lock: a wait that fails leaves the text as it was.
        if (!peek.owns_lock()) return false;
        if (text == m_deviceStatus) return true;
        m_deviceStatus = text;
    }
    PutDevIoLog(L"** DeviceStatus CSlaveTable::SetDeviceStatus( :STAT:COND? )=" + text, 0);
    return true;
}

std::wstring CSlaveTable::GetDeviceStatus() const {
    std::unique_lock<std::timed_mutex> hold(m_statusMutex, std::chrono::milliseconds(1000));
    // A failed wait also gives an empty text, so the caller cannot tell it from a status that is
    // really empty.
    return hold.owns_lock() ? m_deviceStatus : std::wstring();
}

std::wstring CSlaveTable::CopyStatusText() const {
    // The copy is made under the lock, so the caller's text cannot change while another thread
    // sets a new one.
    std::lock_guard<std::mutex> hold(m_listMutex);
    return m_statusText;
}

void CSlaveTable::SetStatusText(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(m_listMutex);
    m_statusText = text;
}

// Asks the logger for its recording state and brings the run mode into line with it. A failed
// query, or an answer that maps to mode 0, changes nothing.
void CSlaveTable::ReadRecordingState() {
    if (!IsPhysicalKind(m_linkKind)) return;
    stFunctionParam out;
    if (!CommandGate::Direct(*this, kCmdStatRec, nullptr, &out)) return;
    const int mode = RunModeOfRecordingAnswer(out.str1);
    if (mode == 0) return;
    // With trigger repeat off, a free-run answer ends the hold, so the next line can change the
    // mode in the same call. With repeat on, a hold of 1 stays and the present mode is kept.
    if (!IsTriggerRepeatOn() && mode == kRunFreeRun) m_runModeHold = 0;
    if (mode != m_runMode.load() && m_runModeHold != 1) SetSlaveRunMode(mode);
}

bool CSlaveTable::SetReconnectState(int state) {
    // Setting the same state again is refused, except for state 4, which is accepted each time.
    if (state == m_linkState.load() && state != 4) return false;
    m_linkState = state;
    // Both counters stop at 999 instead of growing on, and they count only accepted changes to
    // their state.
    if (state == 3 && m_reconnectCount < 999) ++m_reconnectCount;
    if (state == 2 && m_retryCount < 999) ++m_retryCount;
    return true;
}

int CSlaveTable::SetOnceFlag() {
    int expected = 0;
    // Moves the state from 0 to 1 in one atomic step and leaves other states alone. If the state
    // is 2, it stays 2 and 2 is returned.
    m_linkState.compare_exchange_strong(expected, 1);
    return m_linkState.load();
}

int CSlaveTable::NextEventIndex() {
    int next = m_eventIndex.load() + 1;
    // The event ring has ten places, so index 8 is followed by 9 and 9 by 0.
    if (next > 9) next = 0;
    m_eventIndex = next;
    return next;
}

void CSlaveTable::SetEventIndex(int index) {
    if (index >= 0 && index <= 9) m_eventIndex = index;
}

void CSlaveTable::SetEventCode(int index, int code) {
    if (index >= 0 && index <= 9) m_eventRing[index].event = code;
}

const stLinkEvent* CSlaveTable::GetEventRecord(int index) const {
    return index >= 0 && index <= 9 ? &m_eventRing[index] : nullptr;
}

bool CSlaveTable::IsFreeRunHeld() const {
    // The local copy shares ownership, which keeps the control block alive while its state is
    // read. Without a block the free run does not count as held.
    const std::shared_ptr<stFreerunControl> control = m_control;
    return control && control->state.load() != kFreerunRunning;
}

void CSlaveTable::SetCursorLinkMode(int mode) {
    m_cursorLinkMode = mode;
    // The cursor positions have a meaning only in mode 2, so a change to another mode clears them.
    if (mode != 2) m_cursorA = m_cursorB = 0;
}

int CSlaveTable::GetListOwnerSlot() const {
    if (m_dualSampling && m_dualSampling->Info().loaded) return kx::kListOwnerOfLoadedList;
    return m_listOwnerSlot;
}

std::wstring CSlaveTable::GetDisplayName() const {
    if (!m_settings) return {};
    std::wstring name;
    if (m_linkKind >= kIfDemo && m_linkKind <= kIfDeviceFile) {
        // The cut is at the last slash of either kind: a path ending in "data\run1.dat" in slot 0
        // is shown as "run1.dat (No.1)". A text without a slash is used whole.
        const size_t cut = m_nameText.find_last_of(L"\\/");
        name = cut == std::wstring::npos ? m_nameText : m_nameText.substr(cut + 1);
    } else if (!IsGroupKind(m_linkKind)) {
        name = m_settings->FormatConnectionText(m_linkKind);
    }
    // The number shown is one above the slot index. A group adds no name of its own, so slot 2
    // gives just " (No.3)" with its leading space.
    return name + FormatW(L" (No.%d)", m_slot + 1);
}

std::wstring CSlaveTable::GetDisplayNameEx() const {
    if (m_linkKind > kIfLanSearch || !m_settings) return {};
    return m_settings->FormatConnectionText(m_linkKind) + FormatW(L" (No.%d)", m_slot + 1);
}

// Creates the dual sampling object on first use. On a physical link the logger's auto-copy value
// is remembered if it is 1 to 3, and the logger is then set to 1 for as long as the object lives.
// DeleteDualSampling puts the remembered value back.
CDualSampling* CSlaveTable::GetDualSampling() {
    if (!m_dualSampling) {
        auto made = std::make_unique<CDualSampling>(m_slot, kx::GetDualSamplingView());
        int saved = 0;
        if (IsPhysicalKind(m_linkKind) && m_command && m_command->GetDualsAutoCopy(saved) == 1 &&
            saved >= 1 && saved <= 3) {
            made->SetSavedAutoCopy(saved);
            m_command->PutDualsAutoCopy(1);
        }
        // The lock covers only the hand-over of the finished object, so the status pass does not
        // wait for the logger queries above.
        std::lock_guard<std::mutex> hold(m_dualSamplingLock);
        m_dualSampling = std::move(made);
    }
    return m_dualSampling.get();
}

void CSlaveTable::DeleteDualSampling() {
    std::unique_ptr<CDualSampling> gone;
    {
        // The free-run thread's status pass never sees it half gone.
        std::lock_guard<std::mutex> hold(m_dualSamplingLock);
        gone = std::move(m_dualSampling);
    }
    if (!gone) return;
    // Read before the object goes, as the value is lost with it. Zero means that nothing was saved
    // and nothing has to be restored.
    const int saved = gone->GetSavedAutoCopy();
    gone.reset();  // its poll thread ends first
    if (saved != 0 && m_command) m_command->PutDualsAutoCopy(saved);
}

// ---------------------------------------------------------------- the dispatcher's view of the window

int CSlaveTable::SeekRecordedBlock(int count, int step, int64_t first, int timeLine, int groupKey,
                                   int64_t limit) {
    // The screen reads of ids 345 and 346 position this window's own temporary files.
    return kx::SeekRecordedBlockOf(this, count, step, first, timeLine, groupKey, limit);
}
bool CSlaveTable::SetupTmpFileController(bool timeLine) {
    return GetTmpFileCtrl(timeLine ? 1 : 0) != nullptr;
}
bool CSlaveTable::StatisticsExtreme(int memberKey, int entry, int which, int32_t& low, int32_t& high) {
    // Key -1 stands for this window's own first controller; other keys select the controller of a
    // group member.
    const ITmpFileCtrl* controller = memberKey == -1 ? GetTmpFileCtrl(0) : GetTmpFileCtrlExGroup(memberKey);
    if (controller == nullptr) return false;
    int64_t position = 0;
    // A negative entry skips the calculation and succeeds with position 0, which gives 0 in both
    // words.
    if (entry >= 0) {
        int64_t minimum = 0;
        int64_t maximum = 0;
        // Nothing read yet: nowhere to move to.
        if (!controller->CalculationExtremes(entry, minimum, maximum)) return false;
        position = which == 0 ? minimum : maximum;
    }
    // The 64-bit position is returned as two 32-bit halves: 0x100000005 gives low 5 and high 1.
    low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(position)));
    high = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(position) >> 32));
    return true;
}

// ---------------------------------------------------------------- base virtual operations

void CSlaveTable::SetTriggerRepeatForRecording(int) {}

int CSlaveTable::GetLanType() {
    return m_link ? m_link->GetLanType() : 1;
}

bool CSlaveTable::IsKelmarPlus() {
    return m_modelId == kModelKelmar && m_master && m_master->GetSlot(m_slot).version >= 170;
}
int CSlaveTable::ApplyLoggerFileOptions(CSettingParam*) {
    return 1;
}
bool CSlaveTable::IsRemoteLockPending() {
    return m_control && m_control->phase.load() == 11;
}
bool CSlaveTable::IsRemoteLockRequest(int status) {
    // Together with IsRemoteLockReleased this reports changes rather than states. A request counts
    // only while the lockout is 0 and a release only while it is 1, so a status bit that stays set
    // is not reported again once the lockout has been changed.
    return IsRemoteLockRequestBits(status, false) && m_remoteLockout.load() == 0;
}
bool CSlaveTable::IsRemoteLockReleased(int status) {
    return !IsRemoteLockRequestBits(status, false) && m_remoteLockout.load() == 1;
}
bool CSlaveTable::IsRemoteStartRequest(int status) {
    return IsRemoteStartBits(status, false);
}

bool CSlaveTable::IsStopFlagSeen() {
    return false;
}

bool CSlaveTable::IsTriggerRepeatOn() {
    if (!m_settings || !m_settings->GetRecord()) return false;
    const stDeviceSetting& r = *m_settings->GetRecord();
    // The record keeps two repeat settings, and dualSampling equal to 2 selects the dual one. In
    // either of them the value 2 means on.
    return (r.dualSampling == 2 ? r.dualTrigRepeat : r.trigRepeat) == 2;
}

bool CSlaveTable::MainVersionContains(const std::wstring& text) {
    // An empty search text is found in every version, even an empty one, and so gives true.
    return MainVersionText().find(text) != std::wstring::npos;
}

bool CSlaveTable::IsStreamChecked() {
    // The cache holds -1 for not yet known, then 0 or 1. The version text is examined once per
    // connection, because Connect sets the cache back to -1.
    if (m_streamCheckCache < 0)
        m_streamCheckCache =
            IsStreamCheckedFor(SlaveClass::Base, m_modelId, MainVersionNumberOfSettings(), MainVersionText())
                ? 1
                : 0;
    return m_streamCheckCache == 1;
}

bool CSlaveTable::HasDataSequence() {
    return false;
}

bool CSlaveTable::HasWirelessOption() {
    return false;
}

int CSlaveTable::StatusKindFromFlags(int flags) {
    return StatusKindOfFlags(flags);
}

int CSlaveTable::LocalPassStep() {
    const int phase = m_control ? m_control->phase.load() : 0;
    // Queued commands run only in phases 0 to 3. Without a control block the phase is taken as 0,
    // so they run there too. The result is 1 either way.
    if (phase >= 0 && phase <= 3) RunQueuedCommands(10);
    return 1;
}
