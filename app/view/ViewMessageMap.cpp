// The view's message map, in map order (the first entry of a message wins; the second WM_KEYDOWN
// and WM_KEYUP entries are never reached), and the handlers of its own messages. Every entry has a
// handler of the view; heap records posted to the view are freed here whoever handles them.
#include <algorithm>
#include <memory>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "platform/AppMessages.h"
#include "vocabulary/CommandIds.h"

using namespace kx;

namespace {

using V = CTessaviewView;

// clang-format off
const std::vector<V::MessageMapEntry> kMap = {
    {sys::kWmCommand, sys::kIdFilePrintDirect, "OnFilePrintDirect", &V::OnFilePrintDirect},
    {sys::kWmCommand, sys::kIdFilePrintPreview, "OnFilePrintPreview", &V::OnFilePrintPreview},
    {sys::kWmContextMenu, 0, "OnContextMenu", &V::OnContextMenu},
    {sys::kWmRButtonUp, 0, "OnRButtonUp", &V::OnUserIgnore},
    {sys::kWmWindowPosChanged, 0, "OnWindowPosChanged", &V::OnWindowPosChanged},
    {sys::kWmEraseBkgnd, 0, "OnEraseBkgnd", &V::OnEraseBackground},
    {sys::kWmLButtonDown, 0, "OnLButtonDown", &V::OnPointerMessage},  // menus first (ViewCommands.cpp)
    {sys::kWmLButtonUp, 0, "OnLButtonUp", &V::OnPointerMessage},
    {sys::kWmMouseMove, 0, "OnMouseMove", &V::OnPointerMessage},
    {WM_APP_POINTER_EVENT, 0, "OnUserButtonEvent", &V::OnUserButtonEvent},
    {WM_APP_COMMAND_DISPATCH, 0, "OnUserButtonCommand", &V::OnButtonCommand},  // ViewCommands.cpp
    {WM_APP_BUTTON_DRAG, 0, "OnUserButtonDrag", &V::OnUserButtonDrag},  // ViewButtonDrag.cpp
    {WM_APP_KNOB_DRAG, 0, "OnUserScrollKnob", &V::OnUserScrollKnob},
    {WM_APP_BUTTON_CLICK, 0, "OnUserButtonDrop", &V::OnUserButtonDrop},
    {WM_APP_REDRAW, 0, "OnUserRedraw", &V::OnUserRedraw},
    {WM_APP_TABLE_IDLE, 0, "OnUserReturnArgument", &V::OnUserReturnArgument},
    {WM_APP_DEBUG_LINE, 0, "OnUserHubLogLine", &V::OnUserHubLogLine},                    // ViewRelays.cpp
    {WM_APP_DEBUG_LINE_POSTED, 0, "OnUserDebugMonitorLine", &V::OnUserDebugMonitorLine},
    {WM_APP_VIEW_NOTHING, 0, "OnUserIgnore", &V::OnUserIgnore},
    {WM_APP_GET_MASTER_TABLE, 0, "OnUserMasterTableRequest", &V::OnUserMasterTableRequest},
    {WM_APP_TEXT_BY_ID, 0, "OnUserTextById", &V::OnUserTextById},
    {WM_APP_READ_ALL_SETTINGS, 0, "OnUserIgnore", &V::OnUserIgnore},
    {sys::kWmMouseWheel, 0, "OnMouseWheel", &V::OnMouseWheel},
    {WM_APP_CONNECT_REQUEST, 0, "OnUserSearchLoggers", &V::OnUserSearchLoggers},
    {WM_APP_REMOTE_REQUEST, 0, "OnUserNetworkRestart", &V::OnUserSearchLoggers},
    {WM_APP_REGISTER_SLOT, 0, "BuildUnitButtons", &V::OnUserBuildUnitButtons},
    {WM_APP_SLOT_CLOSED, 0, "RemoveDeviceEntry", &V::OnUserRemoveDeviceEntry},
    {WM_APP_SLOT_STATUS, 0, "OnUserSlotStatus", &V::OnUserSlotStatus},
    {WM_APP_CHANNEL_LIST_REQUEST, 0, "OnUserChannelListRequest", &V::OnUserIgnore},
    {WM_APP_SCALE_ACTION, 0, "OnUserChannelSpanStep", &V::OnUserChannelSpanStep},
    {WM_APP_GET_DOCUMENT, 0, "OnUserDataHubRequest", &V::OnUserDataHubRequest},
    {WM_APP_TAB_MOVE, 0, "OnUserTabDragStart", &V::OnUserTabDragStart},
    {WM_APP_TAB_RELEASE, 0, "OnUserTabDrop", &V::OnUserTabDrop},  // ViewTabBar.cpp
    {WM_APP_READ_PERCENT, 0, "OnUserAllReadPercent", &V::OnUserAllReadPercent},
    {WM_APP_ADJUST_WINDOW, 0, "OnUserAdjustWindow", &V::OnUserAdjustWindow},
    {WM_APP_RECORDING, 0, "OnUserRecording", &V::OnUserRecording},
    {WM_APP_REMOTE_START, 0, "OnUserRecordingRequest", &V::OnUserRemoteStartRecord},
    {WM_APP_LIST_DISPLAY_MODE, 0, "OnUserListDisplayMode", &V::OnUserListDisplayMode},
    {WM_APP_LIST_NAVI_OFF, 0, "OnUserListNaviOff", &V::OnUserListNaviOff},
    {WM_APP_SET_VIEW_MODE, 0, "OnUserSetViewMode", &V::OnUserSetViewMode},
    {WM_APP_INPUT_START, 0, "OnUserKeyInputTarget", &V::OnUserKeyInputTarget},
    {WM_APP_INPUT_VALUE, 0, "OnUserScaleText", &V::OnUserScaleText},  // ViewWindowDrawing.cpp
    {WM_APP_WINDOW_REFRESH, 0, "OnUserWindowRefresh", &V::OnUserWindowRefresh},
    {WM_APP_LOG_EVENT, 0, "OnUserLogEvent", &V::OnUserLogEvent},
    {WM_APP_HELP_TEXT, 0, "OnUserHelpText", &V::OnUserHelpText},
    {WM_APP_PRINT_SCALE, 0, "OnUserPrintScale", &V::OnUserPrintScale},
    {WM_APP_REREAD_SETTINGS, 0, "OnUserRereadSettings", &V::OnUserRereadSettings},  // ViewReread.cpp
    {WM_APP_RUN_MODE, 0, "OnUserRereadSettingsRequest", &V::OnUserRunModeRecord},
    {WM_APP_OPEN_DEVICE_DATA, 0, "OnUserOpenDeviceData", &V::OnUserOpenDeviceData},
    {WM_APP_RAM_TRANSFER_REQUEST, 0, "OnUserQueueUnitRequest", &V::OnUserQueueUnitRequest},
    {WM_APP_TAB_COUNT, 0, "OnUserGetTabCount", &V::OnUserGetTabCount},
    {WM_APP_CSV_ANALYSIS_DONE, 0, "OnUserCsvAnalysisDone", &V::OnUserCsvAnalysisDone},
    {WM_APP_LOGGER_EVENT, 0, "OnUserCommandDone", &V::OnUserCommandDone},
    {WM_APP_FILE_READ_RESULT, 0, "OnUserScreenReadDone", &V::OnUserScreenReadDone},
    {WM_APP_FILE_READ_FAILED, 0, "OnUserBlockReadDone", &V::OnUserBlockReadDone},
    {WM_APP_PROGRESS, 0, "OnUserProgressRecord", &V::OnUserProgressRecord},
    {WM_APP_PROGRESS_END, 0, "OnUserProgressRecordEnd", &V::OnUserProgressRecord},
    {WM_APP_FFT_MENU_ACTION, 0, "OnUserFftMenuAction", &V::OnUserFftMenuAction},
    {WM_APP_MODAL_STATE, 0, "OnUserModalState", &V::OnUserModalState},
    {WM_APP_CURSOR_MOVE_RESULT, 0, "OnUserMoveCursor", &V::OnUserMoveCursor},
    {WM_APP_PROGRESS_PERCENT, 0, "OnUserHelpProgress", &V::OnUserHelpProgress},
    {WM_APP_CONVERTED_FILES, 0, "OnConvertedFiles", &V::OnConvertedFiles},
    {WM_APP_FILE_RECORDING_START, 0, "OnUserRecordingData", &V::OnUserRecordingData},
    // the connection sequence and its messages (ViewConnectionSequence.cpp)
    {WM_APP_CONNECT_PHASE_FIRST, 0, "RunConnectionSequence", &V::OnConnectionSequence},
    {WM_APP_SHOW_TEXT_MESSAGE, 0, "OnShowTextMessage", &V::OnShowTextMessage},
    {WM_APP_LINK_ERROR, 0, "OnReconnectAction", &V::OnReconnectAction},
    {WM_APP_FREE_RUN_CONTROL, 0, "OnFreeRunControl", &V::OnFreeRunControl},
    {WM_APP_RETRY_LOG_CLOSED, 0, "OnRetryLogClosed", &V::OnRetryLogClosed},
    {WM_APP_RECONNECT_LOG_CLOSED, 0, "OnReconnectLogClosed", &V::OnReconnectLogClosed},
    {WM_APP_AGING_STEP, 0, "OnUserAgingStep", &V::OnUserAgingStep},
    {WM_APP_REDRAW_DEFERRED, 0, "OnUserRedrawDeferred", &V::OnUserRedrawDeferred},
    {WM_APP_DELETE_TAB, 0, "OnUserDeleteTab", &V::OnUserDeleteTab},
    {WM_APP_ADD_RECENT_FILE, 0, "OnUserAddRecentFile", &V::OnUserAddRecentFile},
    {WM_APP_DUALS_OPEN_BLOCK, 0, "OnUserDualBlock", &V::OnUserDualBlock},
    {WM_APP_OPEN_MAIN_MENU_PAGE, 0, "OnUserOpenMainMenuPage", &V::OnUserOpenMainMenuPage},
    {WM_APP_RUN_MODE_SET, 0, "OnUserControlPanelRefresh", &V::OnUserControlPanelRefresh},
    {WM_APP_VERSION_NOTICE, 0, "OnUserVersionNotice", &V::OnUserVersionNotice},
    {WM_APP_RECORDING_BEGAN, 0, "OnUserTabCleanup", &V::OnUserTabCleanup},
    {sys::kWmTimer, 0, "OnTimer", &V::OnTimerMessage},
    {sys::kWmLButtonDblClk, 0, "OnLButtonDblClk", &V::OnLButtonDblClk},
    {sys::kWmDestroy, 0, "OnDestroy", &V::OnDestroyMessage},
    {sys::kWmKeyDown, 0, "OnKeyDown", &V::OnKeyDown},
    {sys::kWmKeyUp, 0, "OnKeyUp", &V::OnKeyUp},
    // WM_DROPFILES: the view's window reads the drop's paths and calls OpenDroppedFiles.
    {sys::kWmCreate, 0, "OnCreate", &V::OnCreate},
    {sys::kWmShowWindow, 0, "OnShowWindow", nullptr},
    {sys::kWmSize, 0, "OnSize", nullptr},
    {sys::kWmNcMouseMove, 0, "OnNcMouseMove", nullptr},
    {sys::kWmKeyDown, 0, "OnKeyDown", &V::OnKeyDown},
    {sys::kWmCommand, sys::kIdFileNew, "OnFileNew", &V::OnEmptyCommand},
    {sys::kWmCommand, sys::kIdFileOpen, "OnFileOpenKey", &V::OnFileKeyCommand},
    {sys::kWmCommand, sys::kIdFileSave, "OnFileSave", &V::OnEmptyCommand},
    {sys::kWmCommand, sys::kIdFilePrint, "OnFilePrintKey", &V::OnFileKeyCommand},
    {sys::kWmKeyUp, 0, "OnKeyUp", &V::OnKeyUp},
    {sys::kWmRButtonDown, 0, "OnRButtonDown", &V::OnPointerMessage},  // menus first (ViewCommands.cpp)
    {sys::kWmSetCursor, 0, "OnSetCursor", &V::OnSetCursor},
    // The view's own result: the end of a connection pass shown on the UI thread.
    {WM_APP_CONNECT_RESULT_BOX, 0, "OnUserConnectResultBox", &V::OnUserConnectResultBox},
    // The view's own result: a worker's error message shown on the UI thread.
    {WM_APP_ERROR_BOX, 0, "OnUserErrorBox", &V::OnUserErrorBox},
    // Link-log windows asked for on workers, made and ended on the view's thread (ViewLinkLog.cpp).
    {WM_APP_LINK_LOGS, 0, "OnUserLinkLogs", &V::OnUserLinkLogs},
    // Time divisions the command threads handed back, applied on the view's thread (ViewWindowContent.cpp).
    {WM_APP_TIME_DIV_REQUEST, 0, "OnUserTimeDivRequest", &V::OnUserTimeDivRequest},
    // The auto-connect worker's refresh of the first window, done on the view's thread (ViewInfoDisplay.cpp).
    {WM_APP_INFO_REFRESH, 0, "OnUserInfoRefresh", &V::OnUserInfoRefresh},
    // A tab's camera picture changed on its loader: its window is drawn again (ViewTabs.cpp).
    {WM_APP_TAB_CAMERA_IMAGE, 0, "OnTabCameraImage", &V::OnTabCameraImage},
    // The restore pass of the master table's worker, answered on the view's thread (ViewConnection.cpp).
    {WM_APP_RESTORE_ANSWER, 0, "OnRestoreAnswer", &V::OnRestoreAnswer},
    // A logger's file whose header arrived goes into its replay tab (ports/FileCommands.cpp).
    {WM_APP_LOGGER_FILE_OPENED, 0, "OnUserLoggerFileOpened", &V::OnUserLoggerFileOpened},
    // A unit took up compressed split files: its time bases and screens follow (ViewScreenRequests.cpp).
    {WM_APP_COMPRESSED_FILES_TAKEN, 0, "OnCompressedFilesTaken", &V::OnCompressedFilesTaken},
};
// clang-format on

constexpr uint32_t kLowWord = 0xFFFF;

}  // namespace

const std::vector<CTessaviewView::MessageMapEntry>& CTessaviewView::MessageMap() {
    return kMap;
}

intptr_t CTessaviewView::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = false;
    m_lastHandler = "";
    const uint32_t command = message == sys::kWmCommand ? static_cast<uint32_t>(wParam & kLowWord) : 0;
    for (const MessageMapEntry& entry : kMap) {
        if (entry.message != message || entry.command != command) continue;
        m_lastHandler = entry.handler;
        if (entry.function == nullptr) return 0;  // the default handling
        handled = true;
        const intptr_t result = (this->*entry.function)(message, wParam, lParam);
        m_lastHandler = entry.handler;  // a message sent to the view meanwhile took the name
        return result;
    }
    return 0;
}

// ---------------------------------------------------------------- the map's own handlers

intptr_t CTessaviewView::OnEraseBackground(uint32_t, uintptr_t, intptr_t) {
    return 1;  // the view paints everything
}

intptr_t CTessaviewView::OnEmptyCommand(uint32_t, uintptr_t, intptr_t) {
    return 0;
}

intptr_t CTessaviewView::OnUserReturnArgument(uint32_t, uintptr_t wParam, intptr_t) {
    return static_cast<intptr_t>(wParam);
}

intptr_t CTessaviewView::OnUserIgnore(uint32_t, uintptr_t, intptr_t) {
    return 0;
}

intptr_t CTessaviewView::OnUserMasterTableRequest(uint32_t, uintptr_t wParam, intptr_t) {
    if (m_pDocument == nullptr) return -1;
    return m_system.SendToWindow(reinterpret_cast<void*>(wParam),
                                 WM_APP_MASTER_TABLE,
                                 reinterpret_cast<uintptr_t>(GetMasterTable()),
                                 0);
}

intptr_t CTessaviewView::OnUserTextById(uint32_t, uintptr_t wParam, intptr_t lParam) {
    auto* text = reinterpret_cast<std::wstring*>(lParam);
    if (text == nullptr || m_pDataEx == nullptr) return 0;
    *text = m_pDataEx->GetText(static_cast<int>(wParam));
    return 1;
}

intptr_t CTessaviewView::OnUserSearchLoggers(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (m_connection->State() == 1) m_connection->SetState(13);
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || table->Port() == nullptr) return 0;
    return table->Port()->Send(message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserDataHubRequest(uint32_t, uintptr_t, intptr_t lParam) {
    if (auto* location = reinterpret_cast<CDataEx**>(lParam)) *location = m_pDataEx;
    return 0;
}

intptr_t CTessaviewView::OnUserSlotStatus(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int slot = static_cast<int>(wParam);
    const int status = static_cast<int>(lParam);
    if (m_bDestroying) return 1;
    // The tab, buttons and caption of the status change (ViewConnection.cpp).
    return ApplySlotStatus(slot, status);
}

bool CTessaviewView::OnSlotReady(int slot) {
    // A logger's slot reached "connection ready": its acquisition starts here. A slot without
    // settings cannot stream, and stays out of "ready".
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || table->GetSettingParam(slot) == nullptr) return false;
    table->StartFreeRun(slot);
    return true;
}

intptr_t CTessaviewView::OnUserRemoteStartRecord(uint32_t, uintptr_t, intptr_t lParam) {
    std::unique_ptr<stRemoteStartRecord> record(reinterpret_cast<stRemoteStartRecord*>(lParam));
    // The chain's start or stop (ViewRecordChain.cpp).
    if (record && !m_bDestroying)
        RunRecordingRequest(
            record->recording, record->slot, record->window, static_cast<uint32_t>(record->message));
    return 0;
}

intptr_t CTessaviewView::OnUserRunModeRecord(uint32_t, uintptr_t, intptr_t lParam) {
    std::unique_ptr<stRemoteLockEnd> record(reinterpret_cast<stRemoteLockEnd*>(lParam));
    if (!record || m_bDestroying || record->slot < 0 || record->slot >= kx::kSlotCount) return 0;
    // The record's window is only compared with the slot's own, never followed.
    CSlaveTable* table = GetSlaveTable(record->slot);
    if (table == nullptr || table != record->window) return 0;
    // The master table learns that the slot no longer owns a recording; the reply ends the
    // lockout on the logger's window, so its commands are accepted again (a re-read before it
    // would be refused by the lockout still on).
    constexpr int result = 1;
    CMasterTable* master = GetMasterTable();
    if (master && master->Port())
        master->Port()->Send(WM_APP_RECORDING_OWNER, static_cast<uintptr_t>(record->slot), 0);
    if (table->Port())
        table->Port()->Post(static_cast<uint32_t>(record->message), static_cast<uintptr_t>(result), 0);
    return result;
}

// The close button of a tab bar (window, tab): the tab goes, a logger's with its connection.
intptr_t CTessaviewView::OnUserDeleteTab(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (m_bDestroying || wParam > 3) return 0;
    DeleteTabEntry(static_cast<int>(wParam), static_cast<int>(lParam));
    return 1;
}

// A queued request of the view's request thread for a logger's stored data (flags, slot).
intptr_t CTessaviewView::OnUserOpenDeviceData(uint32_t, uintptr_t wParam, intptr_t lParam) {
    return OpenDeviceData(static_cast<int>(wParam), static_cast<int>(lParam));
}

// The tabs of the four windows together (a window without a tab bar counts none).
intptr_t CTessaviewView::OnUserGetTabCount(uint32_t, uintptr_t, intptr_t) {
    int count = 0;
    for (int window = 0; window < 4; ++window) count += std::max(GetTabCount(window), 0);
    return count;
}

intptr_t CTessaviewView::OnUserCommandDone(uint32_t, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<stFunctionParam> record(reinterpret_cast<stFunctionParam*>(lParam));
    // A time division handed back by the logger's command queue (ViewTimeDivision.cpp).
    if (record && (wParam == static_cast<uintptr_t>(kx::kCmdExTimediv) ||
                   wParam == static_cast<uintptr_t>(kx::kCmdExTimedivTimeline)))
        ApplyTimeDivToTmpFiles(
            record->channel, record->unit, record->code, record->value, record->Int45(), record->Int67());
    return 0;
}

intptr_t CTessaviewView::OnUserProgressRecord(uint32_t message, uintptr_t, intptr_t lParam) {
    std::unique_ptr<stProgressMessage> record(reinterpret_cast<stProgressMessage*>(lParam));
    if (record) ShowProgressRecord(*record, message == WM_APP_PROGRESS_END);
    return 0;
}

intptr_t CTessaviewView::OnUserAddRecentFile(uint32_t, uintptr_t wParam, intptr_t) {
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(wParam));
    if (text && m_pDataEx) m_pDataEx->AddRecentFile(*text);
    return 1;
}

intptr_t CTessaviewView::OnUserVersionNotice(uint32_t, uintptr_t, intptr_t) {
    // The information window beside the screen: the start goes on while it is open.
    if (!m_bDestroying && m_pDataEx != nullptr) m_dialogs.ShowVersionNotice(*this);
    return 1;
}

intptr_t CTessaviewView::OnUserErrorBox(uint32_t, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(wParam));
    const auto type = lParam != 0 ? static_cast<uint32_t>(lParam) : 0x30u;  // MB_ICONWARNING
    if (text && m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(*text, type);
    return 1;
}

intptr_t CTessaviewView::OnPaint(uint32_t, uintptr_t, intptr_t) {
    return OnDraw() ? 1 : 0;
}
