// The view's message map, in map order (the first entry of a message wins; the second WM_KEYDOWN
// and WM_KEYUP entries are never reached), and the handlers of its own messages. An entry of a
// later Part forwards to kx::IViewParts by the entry's handler name; heap records posted to the
// view are freed here whoever handles them.
#include <memory>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "connections/FastTrans.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "platform/AppMessages.h"

using namespace kx;

namespace {

using V = CTessaviewView;

// clang-format off
const std::vector<V::MessageMapEntry> kMap = {
    {sys::kWmCommand, sys::kIdFilePrintDirect, "OnFilePrintDirect", "9.107", &V::ForwardToParts},
    {sys::kWmCommand, sys::kIdFilePrintPreview, "OnFilePrintPreview", "9.133", &V::ForwardToParts},
    {sys::kWmContextMenu, 0, "OnContextMenu", "9.122", &V::ForwardToParts},
    {sys::kWmRButtonUp, 0, "OnRButtonUp", "9.133", &V::OnUserIgnore},
    {sys::kWmWindowPosChanged, 0, "OnWindowPosChanged", "9.120", &V::ForwardToParts},
    {sys::kWmEraseBkgnd, 0, "OnEraseBkgnd", "9.107", &V::OnEraseBackground},
    {sys::kWmLButtonDown, 0, "OnLButtonDown", "9.122", &V::ForwardToParts},
    {sys::kWmLButtonUp, 0, "OnLButtonUp", "9.122", &V::ForwardToParts},
    {sys::kWmMouseMove, 0, "OnMouseMove", "9.122", &V::ForwardToParts},
    {WM_APP_POINTER_EVENT, 0, "OnUserButtonEvent", "9.123", &V::ForwardToParts},
    {WM_APP_COMMAND_DISPATCH, 0, "OnUserButtonCommand", "9.123", &V::ForwardToParts},
    {WM_APP_BUTTON_DRAG, 0, "OnUserButtonDrag", "9.154", &V::ForwardToParts},
    {WM_APP_KNOB_DRAG, 0, "OnUserScrollKnob", "9.155", &V::ForwardToParts},
    {WM_APP_BUTTON_CLICK, 0, "OnUserButtonDrop", "9.154", &V::ForwardToParts},
    {WM_APP_REDRAW, 0, "OnUserRedraw", "9.105", &V::OnUserRedraw},
    {WM_APP_TABLE_IDLE, 0, "OnUserReturnArgument", "9.107", &V::OnUserReturnArgument},
    {WM_APP_DEBUG_LINE, 0, "OnUserHubLogLine", "9.141", &V::ForwardToParts},
    {WM_APP_DEBUG_LINE_POSTED, 0, "OnUserDebugMonitorLine", "9.141", &V::ForwardToParts},
    {WM_APP_VIEW_NOTHING, 0, "OnUserIgnore", "9.107", &V::OnUserIgnore},
    {WM_APP_GET_MASTER_TABLE, 0, "OnUserMasterTableRequest", "9.141", &V::OnUserMasterTableRequest},
    {WM_APP_TEXT_BY_ID, 0, "OnUserTextById", "9.141", &V::OnUserTextById},
    {WM_APP_READ_ALL_SETTINGS, 0, "OnUserIgnore", "9.107", &V::OnUserIgnore},
    {sys::kWmMouseWheel, 0, "OnMouseWheel", "9.122", &V::ForwardToParts},
    {WM_APP_CONNECT_REQUEST, 0, "OnUserSearchLoggers", "9.140", &V::OnUserSearchLoggers},
    {WM_APP_REMOTE_REQUEST, 0, "OnUserNetworkRestart", "9.140", &V::OnUserSearchLoggers},
    {WM_APP_REGISTER_SLOT, 0, "BuildUnitButtons", "9.140", &V::ForwardToParts},
    {WM_APP_SLOT_CLOSED, 0, "RemoveDeviceEntry", "9.140", &V::ForwardToParts},
    {WM_APP_SLOT_STATUS, 0, "OnUserSlotStatus", "9.141", &V::OnUserSlotStatus},
    {WM_APP_CHANNEL_LIST_REQUEST, 0, "OnUserChannelListRequest", "9.141", &V::OnUserIgnore},
    {WM_APP_SCALE_ACTION, 0, "OnUserChannelSpanStep", "9.144", &V::ForwardToParts},
    {WM_APP_GET_DOCUMENT, 0, "OnUserDataHubRequest", "9.141", &V::OnUserDataHubRequest},
    {WM_APP_TAB_MOVE, 0, "OnUserTabDragStart", "9.157", &V::ForwardToParts},
    {WM_APP_TAB_RELEASE, 0, "OnUserTabDrop", "9.142", &V::ForwardToParts},
    {WM_APP_READ_PERCENT, 0, "OnUserAllReadPercent", "9.141", &V::ForwardToParts},
    {WM_APP_ADJUST_WINDOW, 0, "OnUserAdjustWindow", "9.121", &V::ForwardToParts},
    {WM_APP_RECORDING, 0, "OnUserRecording", "9.152", &V::ForwardToParts},
    {WM_APP_REMOTE_START, 0, "OnUserRecordingRequest", "9.152", &V::OnUserRemoteStartRecord},
    {WM_APP_LIST_DISPLAY_MODE, 0, "OnUserListDisplayMode", "9.157", &V::ForwardToParts},
    {WM_APP_LIST_NAVI_OFF, 0, "OnUserListNaviOff", "9.157", &V::ForwardToParts},
    {WM_APP_SET_VIEW_MODE, 0, "OnUserSetViewMode", "9.157", &V::ForwardToParts},
    {WM_APP_INPUT_START, 0, "OnUserKeyInputTarget", "9.157", &V::ForwardToParts},
    {WM_APP_INPUT_VALUE, 0, "OnUserScaleText", "9.155", &V::ForwardToParts},
    {WM_APP_WINDOW_REFRESH, 0, "OnUserWindowRefresh", "9.155", &V::ForwardToParts},
    {WM_APP_LOG_EVENT, 0, "OnUserLogEvent", "9.123", &V::ForwardToParts},
    {WM_APP_HELP_TEXT, 0, "OnUserHelpText", "9.123", &V::ForwardToParts},
    {WM_APP_PRINT_SCALE, 0, "OnUserPrintScale", "9.123", &V::ForwardToParts},
    {WM_APP_REREAD_SETTINGS, 0, "OnUserRereadSettings", "9.150", &V::ForwardToParts},
    {WM_APP_RUN_MODE, 0, "OnUserRereadSettingsRequest", "9.150", &V::OnUserRunModeRecord},
    {WM_APP_OPEN_DEVICE_DATA, 0, "OnUserOpenDeviceData", "9.151", &V::ForwardToParts},
    {WM_APP_RAM_TRANSFER_REQUEST, 0, "OnUserQueueUnitRequest", "9.105", &V::OnUserQueueUnitRequest},
    {WM_APP_TAB_COUNT, 0, "OnUserGetTabCount", "9.151", &V::ForwardToParts},
    {WM_APP_CSV_ANALYSIS_DONE, 0, "OnUserCsvAnalysisDone", "9.150", &V::ForwardToParts},
    {WM_APP_LOGGER_EVENT, 0, "OnUserCommandDone", "9.157", &V::OnUserCommandDone},
    {WM_APP_FILE_READ_RESULT, 0, "OnUserScreenReadDone", "9.157", &V::ForwardToParts},
    {WM_APP_FILE_READ_FAILED, 0, "OnUserBlockReadDone", "9.157", &V::ForwardToParts},
    {WM_APP_PROGRESS, 0, "OnUserProgressRecord", "9.157", &V::OnUserProgressRecord},
    {WM_APP_PROGRESS_END, 0, "OnUserProgressRecordEnd", "9.157", &V::OnUserProgressRecord},
    {WM_APP_FFT_MENU_ACTION, 0, "OnUserFftMenuAction", "9.151", &V::ForwardToParts},
    {WM_APP_MODAL_STATE, 0, "OnUserModalState", "9.105", &V::OnUserModalState},
    {WM_APP_CURSOR_MOVE_RESULT, 0, "OnUserMoveCursor", "9.153", &V::ForwardToParts},
    {WM_APP_PROGRESS_PERCENT, 0, "OnUserHelpProgress", "9.157", &V::ForwardToParts},
    {WM_APP_CONVERTED_FILES, 0, "OnConvertedFiles", "9.116", &V::ForwardToParts},
    {WM_APP_FILE_RECORDING_START, 0, "OnUserRecordingData", "9.151", &V::ForwardToParts},
    {WM_APP_CONNECT_PHASE_FIRST, 0, "RunConnectionSequence", "9.113", &V::ForwardToParts},
    {WM_APP_SHOW_TEXT_MESSAGE, 0, "OnShowTextMessage", "9.113", &V::ForwardToParts},
    {WM_APP_LINK_ERROR, 0, "OnReconnectAction", "9.113", &V::ForwardToParts},
    {WM_APP_FREE_RUN_CONTROL, 0, "OnFreeRunControl", "9.113", &V::ForwardToParts},
    {WM_APP_RETRY_LOG_CLOSED, 0, "OnRetryLogClosed", "9.113", &V::ForwardToParts},
    {WM_APP_RECONNECT_LOG_CLOSED, 0, "OnReconnectLogClosed", "9.113", &V::ForwardToParts},
    {WM_APP_AGING_STEP, 0, "OnUserAgingStep", "9.105", &V::OnUserAgingStep},
    {WM_APP_REDRAW_DEFERRED, 0, "OnUserRedrawDeferred", "9.105", &V::OnUserRedrawDeferred},
    {WM_APP_DELETE_TAB, 0, "OnUserDeleteTab", "9.142", &V::ForwardToParts},
    {WM_APP_ADD_RECENT_FILE, 0, "OnUserAddRecentFile", "9.107", &V::OnUserAddRecentFile},
    {WM_APP_DUALS_OPEN_BLOCK, 0, "OnUserDualBlock", "9.153", &V::ForwardToParts},
    {WM_APP_OPEN_MAIN_MENU_PAGE, 0, "OnUserOpenMainMenuPage", "9.150", &V::ForwardToParts},
    {WM_APP_RUN_MODE_SET, 0, "OnUserControlPanelRefresh", "9.107", &V::OnUserControlPanelRefresh},
    {WM_APP_VERSION_NOTICE, 0, "OnUserVersionNotice", "9.150", &V::OnUserVersionNotice},
    {WM_APP_RECORDING_BEGAN, 0, "OnUserTabCleanup", "9.142", &V::ForwardToParts},
    {sys::kWmTimer, 0, "OnTimer", "9.105", &V::OnTimerMessage},
    {sys::kWmLButtonDblClk, 0, "OnLButtonDblClk", "9.122", &V::ForwardToParts},
    {sys::kWmDestroy, 0, "OnDestroy", "9.106", &V::OnDestroyMessage},
    {sys::kWmKeyDown, 0, "OnKeyDown", "9.122", &V::ForwardToParts},
    {sys::kWmKeyUp, 0, "OnKeyUp", "9.122", &V::ForwardToParts},
    {sys::kWmDropFiles, 0, "OnDropFiles", "9.143", &V::ForwardToParts},
    {sys::kWmCreate, 0, "OnCreate", "9.104", &V::OnCreate},
    {sys::kWmShowWindow, 0, "OnShowWindow", "9.107", nullptr},
    {sys::kWmSize, 0, "OnSize", "9.107", nullptr},
    {sys::kWmNcMouseMove, 0, "OnNcMouseMove", "9.107", nullptr},
    {sys::kWmKeyDown, 0, "OnKeyDown", "9.122", &V::ForwardToParts},
    {sys::kWmCommand, sys::kIdFileNew, "OnFileNew", "9.107", &V::OnEmptyCommand},
    {sys::kWmCommand, sys::kIdFileOpen, "OnFileOpenKey", "9.122", &V::ForwardToParts},
    {sys::kWmCommand, sys::kIdFileSave, "OnFileSave", "9.107", &V::OnEmptyCommand},
    {sys::kWmCommand, sys::kIdFilePrint, "OnFilePrintKey", "9.122", &V::ForwardToParts},
    {sys::kWmKeyUp, 0, "OnKeyUp", "9.122", &V::ForwardToParts},
    {sys::kWmRButtonDown, 0, "OnRButtonDown", "9.122", &V::ForwardToParts},
    {sys::kWmSetCursor, 0, "OnSetCursor", "9.122", &V::ForwardToParts},
    // Beyond the map of the Part: the end of a connection pass shown on the UI thread.
    {WM_APP_CONNECT_RESULT_BOX, 0, "OnUserConnectResultBox", "9.105", &V::OnUserConnectResultBox},
    // Beyond the map of the Part: a worker's error message shown on the UI thread.
    {WM_APP_ERROR_BOX, 0, "OnUserErrorBox", "9.107", &V::OnUserErrorBox},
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
        // A view going away answers only what its shutdown needs.
        if (m_bDestroying && message != sys::kWmDestroy && message >= kWmApp &&
            entry.function == &V::ForwardToParts)
            return 0;
        handled = true;
        const intptr_t result = (this->*entry.function)(message, wParam, lParam);
        // A system message a later Part does not handle yet keeps its default handling as well.
        if (entry.function == &V::ForwardToParts && message < kWmApp) handled = false;
        return result;
    }
    return 0;
}

intptr_t CTessaviewView::ForwardToParts(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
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
    if (m_nConnectState == 1) m_nConnectState = 13;
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || table->Port() == nullptr) return 0;
    return table->Port()->Send(message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserDataHubRequest(uint32_t, uintptr_t, intptr_t lParam) {
    if (auto* location = reinterpret_cast<CDataEx**>(lParam)) *location = m_pDataEx;
    return 0;
}

intptr_t CTessaviewView::OnUserSlotStatus(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const int slot = static_cast<int>(wParam);
    const int status = static_cast<int>(lParam);
    if (m_bDestroying) return 1;
    // The tabs, buttons and captions of the status change are the later Part's; the status itself
    // is always consented to here.
    m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
    if (status == 4) return OnSlotReady(slot) ? 1 : 0;
    return 1;
}

bool CTessaviewView::OnSlotReady(int slot) {
    // A logger's slot reached "connection ready": its acquisition starts here. A slot without
    // settings cannot stream, and stays out of "ready".
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || table->GetSettingParam(slot) == nullptr) return false;
    table->StartFreeRun(slot);
    return true;
}

intptr_t CTessaviewView::OnUserRemoteStartRecord(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<stRemoteStartRecord> record(reinterpret_cast<stRemoteStartRecord*>(lParam));
    return m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserRunModeRecord(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<stRemoteLockEnd> record(reinterpret_cast<stRemoteLockEnd*>(lParam));
    return m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserCommandDone(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<stFunctionParam> record(reinterpret_cast<stFunctionParam*>(lParam));
    return m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserProgressRecord(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::unique_ptr<stProgressMessage> record(reinterpret_cast<stProgressMessage*>(lParam));
    return m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
}

intptr_t CTessaviewView::OnUserAddRecentFile(uint32_t, uintptr_t wParam, intptr_t) {
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(wParam));
    if (text && m_pDataEx) m_pDataEx->AddRecentFile(*text);
    return 1;
}

intptr_t CTessaviewView::OnUserControlPanelRefresh(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The control panel's current page refreshes itself (the control panel is a later Part's).
    m_parts.HandleMessage(*this, m_lastHandler, message, wParam, lParam);
    return 1;
}

intptr_t CTessaviewView::OnUserVersionNotice(uint32_t, uintptr_t, intptr_t) {
    m_parts.ShowInformation(*this);
    return 1;
}

intptr_t CTessaviewView::OnUserErrorBox(uint32_t, uintptr_t wParam, intptr_t) {
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(wParam));
    if (text && m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(*text, 0x30);  // MB_ICONWARNING
    return 1;
}

intptr_t CTessaviewView::OnPaint(uint32_t, uintptr_t, intptr_t) {
    return OnDraw() ? 1 : 0;
}
