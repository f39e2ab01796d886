#pragma once
// Every private window message of the programs, one line each (WM_APP + n).
// Kept free of windows.h so portable code can name them.

namespace kx {

inline constexpr unsigned kWmApp = 0x8000;  // WM_APP

inline constexpr unsigned WM_APP_POINTER_EVENT = kWmApp + 0x01;     // pointer event of an interactive region
inline constexpr unsigned WM_APP_BUTTON_DRAG = kWmApp + 0x02;       // a button with the drag flag is dragged
inline constexpr unsigned WM_APP_BUTTON_CLICK = kWmApp + 0x03;      // a click on a draggable button completed
inline constexpr unsigned WM_APP_COMMAND_DISPATCH = kWmApp + 0x04;  // pop-up command to the view
inline constexpr unsigned WM_APP_REDRAW = kWmApp + 0x05;            // redraw request
inline constexpr unsigned WM_APP_TABLE_IDLE = kWmApp + 0x06;        // master table: nothing
inline constexpr unsigned WM_APP_EXEC_SUPPORTED = kWmApp + 0x07;    // run a supported command of a slot
inline constexpr unsigned WM_APP_OPEN_SLOT = kWmApp + 0x08;         // open a slot (slot, model)
inline constexpr unsigned WM_APP_DEBUG_LINE = kWmApp + 0x09;        // diagnostic line for the debug monitor
inline constexpr unsigned WM_APP_SLOT_STATUS = kWmApp + 0x0A;       // slot status change
inline constexpr unsigned WM_APP_CLOSE_SLOT = kWmApp + 0x0B;        // close a logger's slot
inline constexpr unsigned WM_APP_CONNECT_LOG_VALUE = kWmApp + 0x0C;  // connection log value
inline constexpr unsigned WM_APP_VIEW_NOTHING = kWmApp + 0x0D;       // the view answers 0 and does nothing
inline constexpr unsigned WM_APP_STOP_FREERUN = kWmApp + 0x0E;       // end a connection window's free run
inline constexpr unsigned WM_APP_GET_MASTER_TABLE =
    kWmApp + 0x10;                                              // a page asks the view for the master table
inline constexpr unsigned WM_APP_MASTER_TABLE = kWmApp + 0x12;  // the view hands a page the master table
inline constexpr unsigned WM_APP_DEBUG_LINE_POSTED = kWmApp + 0x14;  // the same; the receiver frees the text
inline constexpr unsigned WM_APP_TEXT_BY_ID = kWmApp + 0x16;         // the UI text of id wParam into lParam
inline constexpr unsigned WM_APP_CONNECT_REQUEST = kWmApp + 0x18;    // connect by address or COM port
inline constexpr unsigned WM_APP_REGISTER_SLOT = kWmApp + 0x19;      // a found logger for the tab bar
inline constexpr unsigned WM_APP_SLOT_CLOSED = kWmApp + 0x1A;        // a slot was closed
inline constexpr unsigned WM_APP_CHANNEL_LIST_REQUEST = kWmApp + 0x1B;  // channel-list request (no effect)
inline constexpr unsigned WM_APP_SCALE_ACTION = kWmApp + 0x1C;          // scale-strip action after a drag
inline constexpr unsigned WM_APP_GET_DOCUMENT = kWmApp + 0x1D;          // hand out the document
inline constexpr unsigned WM_APP_TAB_MOVE = kWmApp + 0x1E;              // a selected tab is being moved
inline constexpr unsigned WM_APP_TAB_RELEASE = kWmApp + 0x1F;           // a moved tab was released
inline constexpr unsigned WM_APP_READ_PERCENT = kWmApp + 0x20;   // read-all progress (slot, percent; 0 ends)
inline constexpr unsigned WM_APP_ADJUST_WINDOW = kWmApp + 0x21;  // lay the tab windows out again
inline constexpr unsigned WM_APP_READ_ALL_SETTINGS = kWmApp + 0x22;  // a connection window reads all settings
inline constexpr unsigned WM_APP_SLOT_IDENTITY = kWmApp + 0x23;      // identity text of a slot
inline constexpr unsigned WM_APP_RECORDING = kWmApp + 0x24;  // recording start (slot) / stop (slot + 0x10000)
inline constexpr unsigned WM_APP_LIST_DISPLAY_MODE = kWmApp + 0x25;  // the channel list takes display mode 1
inline constexpr unsigned WM_APP_LIST_NAVI_OFF = kWmApp + 0x26;      // hide the drop-target selector
inline constexpr unsigned WM_APP_SET_VIEW_MODE = kWmApp + 0x27;      // the requested interaction kind
inline constexpr unsigned WM_APP_INPUT_START = kWmApp + 0x28;  // key input starts (set, line), ends (0, -1)
inline constexpr unsigned WM_APP_INPUT_VALUE = kWmApp + 0x29;  // typed or stepped value; -1 rejects it
inline constexpr unsigned WM_APP_WINDOW_REFRESH =
    kWmApp + 0x2A;                                             // a window's scroll position, scale and list
inline constexpr unsigned WM_APP_LOG_EVENT = kWmApp + 0x2B;    // a posted log record; the view frees it
inline constexpr unsigned WM_APP_KNOB_DRAG = kWmApp + 0x2C;    // a scroll knob was dragged
inline constexpr unsigned WM_APP_HELP_TEXT = kWmApp + 0x2D;    // help text of a text id
inline constexpr unsigned WM_APP_PRINT_SCALE = kWmApp + 0x2E;  // printer page to screen ratio
inline constexpr unsigned WM_APP_REREAD_SETTINGS = kWmApp + 0x2F;  // re-read the active unit's settings
inline constexpr unsigned WM_APP_OPEN_DEVICE_DATA =
    kWmApp + 0x30;                                           // open a logger's stored data (request thread)
inline constexpr unsigned WM_APP_TAB_COUNT = kWmApp + 0x31;  // total tab count of the view
inline constexpr unsigned WM_APP_CSV_ANALYSIS_DONE = kWmApp + 0x32;  // an FFT peak-list export has its data
inline constexpr unsigned WM_APP_LOGGER_EVENT = kWmApp + 0x33;       // logger event to its connection window
inline constexpr unsigned WM_APP_FILE_READ_RESULT = kWmApp + 0x34;   // result of a queued file read
inline constexpr unsigned WM_APP_FILE_READ_FAILED = kWmApp + 0x35;   // a queued file read failed
inline constexpr unsigned WM_APP_PROGRESS = kWmApp + 0x36;           // progress record; the receiver frees it
inline constexpr unsigned WM_APP_FFT_MENU_ACTION = kWmApp + 0x37;    // an action of the FFT settings window
inline constexpr unsigned WM_APP_FFT_MENU_RETARGET =
    kWmApp + 0x38;  // the FFT page takes window wParam, tab lParam
inline constexpr unsigned WM_APP_NETWORK_RESTART = kWmApp + 0x39;  // confirm a network restart
inline constexpr unsigned WM_APP_MODAL_STATE = kWmApp + 0x3A;  // 1 before, 0 after every modal box or page
inline constexpr unsigned WM_APP_CURSOR_MOVE_RESULT = kWmApp + 0x3B;  // result of a queued cursor move
inline constexpr unsigned WM_APP_PROGRESS_PERCENT = kWmApp + 0x3C;    // progress display percentage
inline constexpr unsigned WM_APP_CONVERTED_FILES = kWmApp + 0x3D;  // converted files to open; -1 ends the job
inline constexpr unsigned WM_APP_CONVERT_OPEN_FAILED = kWmApp + 0x3E;   // a RAM transfer's file did not open
inline constexpr unsigned WM_APP_FILE_RECORDING_START = kWmApp + 0x3F;  // recording start of a file tab
inline constexpr unsigned WM_APP_CONNECT_PHASE_FIRST =
    kWmApp + 0x40;                                                   // connection sequence phases 0x40..0x45
inline constexpr unsigned WM_APP_SHOW_TEXT_MESSAGE = kWmApp + 0x41;  // a message box of text id wParam
inline constexpr unsigned WM_APP_FREE_RUN_CONTROL = kWmApp + 0x43;   // resume (1) or pause a slot's free run
inline constexpr unsigned WM_APP_RETRY_LOG_CLOSED = kWmApp + 0x44;   // a retry log window closed
inline constexpr unsigned WM_APP_CONNECT_PHASE_LAST = kWmApp + 0x45;
inline constexpr unsigned WM_APP_LINK_ERROR = kWmApp + 0x42;            // link error
inline constexpr unsigned WM_APP_RECONNECT_LOG_CLOSED = kWmApp + 0x45;  // a reconnect log window closed
inline constexpr unsigned WM_APP_RAM_TRANSFER_END = kWmApp + 0x46;      // end of a RAM transfer
inline constexpr unsigned WM_APP_AGING_STEP = kWmApp + 0x47;            // one step of the aging script
inline constexpr unsigned WM_APP_RUN_MODE = kWmApp + 0x48;              // run-mode change
inline constexpr unsigned WM_APP_REMOTE_START = kWmApp + 0x49;          // remote start or stop of a logger
inline constexpr unsigned WM_APP_REDRAW_DEFERRED = kWmApp + 0x4A;       // adds the view's redraw bit 4
inline constexpr unsigned WM_APP_RECORDING_OWNER = kWmApp + 0x4B;       // recording owner slot and flag
inline constexpr unsigned WM_APP_DELETE_TAB = kWmApp + 0x4C;  // the user deletes a tab (window, tab)
inline constexpr unsigned WM_APP_RAM_TRANSFER_REQUEST = kWmApp + 0x4D;  // after a recording stop
inline constexpr unsigned WM_APP_ADD_RECENT_FILE = kWmApp + 0x4E;   // a heap text to the recent files; freed
inline constexpr unsigned WM_APP_HIGH_SPEED_EVENT = kWmApp + 0x4F;  // high-speed transfer event
inline constexpr unsigned WM_APP_OPEN_MAIN_MENU_PAGE = kWmApp + 0x50;  // open settings page wParam
inline constexpr unsigned WM_APP_FAST_TRANS_PROGRESS =
    kWmApp + 0x51;  // high-speed transfer row code to its dialog
inline constexpr unsigned WM_APP_FAST_TRANS_FILE_END =
    kWmApp + 0x52;                                               // a transfer file ended (wParam finish code)
inline constexpr unsigned WM_APP_FAST_TRANS_OK = kWmApp + 0x53;  // the transfer dialog's OK
inline constexpr unsigned WM_APP_FAST_TRANS_TAB =
    kWmApp + 0x54;  // to a connection window: its transfer's tab looked up again and refreshed
inline constexpr unsigned WM_APP_DUALS_OPEN_BLOCK = kWmApp + 0x56;  // open the picked dual-sampling block
inline constexpr unsigned WM_APP_FETCH_BLOCK_LIST = kWmApp + 0x57;  // fetch the dual-sampling block list
inline constexpr unsigned WM_APP_RUN_MODE_SET = kWmApp + 0x58;      // after every run-mode set
inline constexpr unsigned WM_APP_VERSION_NOTICE = kWmApp + 0x5A;    // version notice
inline constexpr unsigned WM_APP_RECORDING_BEGAN = kWmApp + 0x5B;   // a logger's run mode became recording
inline constexpr unsigned WM_APP_PROGRESS_END =
    kWmApp + 0x5C;  // a last progress record; the receiver frees it
inline constexpr unsigned WM_APP_FORMAT_DONE = kWmApp + 0x60;    // Brantel: format poll ended (wParam result)
inline constexpr unsigned WM_APP_UPDATE_STATUS = kWmApp + 0x61;  // Brantel: update status texts are queued
inline constexpr unsigned WM_APP_UPDATE_DISK = kWmApp + 0x62;    // Brantel: the update asks for part wParam
inline constexpr unsigned WM_APP_UPDATE_DONE = kWmApp + 0x63;    // Brantel: the update worker ended
inline constexpr unsigned WM_APP_REMOTE_REQUEST = kWmApp + 0x65;  // connect through the cloud link
inline constexpr unsigned WM_APP_DESTROY_WINDOW = kWmApp + 0x70;  // destroy on the window's thread
inline constexpr unsigned WM_APP_FAST_TRANS_ROW =
    kWmApp + 0x7A;  // transfer dialog: a row or cell from another thread; it frees it
inline constexpr unsigned WM_APP_CONNECT_RESULT_BOX =
    kWmApp + 0x7B;  // a connection pass's result box, on the UI thread
inline constexpr unsigned WM_APP_ERROR_BOX =
    kWmApp + 0x7C;  // a worker's text for a box on the UI thread (lParam its type, 0 a warning); freed
inline constexpr unsigned WM_APP_LOGGER_FILE_OPENED =
    kWmApp + 0x7F;  // a logger's file opened into its own slot (wParam): its replay tab

// ---- the auxiliary dialogs' own windows ----
inline constexpr unsigned WM_APP_FLUSH_DEBUG_LOG =
    kWmApp + 0x7E;                                              // a debug-log window: flush its queued lines
inline constexpr unsigned WM_APP_SEARCH_ENDED = kWmApp + 0x7D;  // a search dialog's worker ended

// ---- the data-file dialogs' own windows ----
inline constexpr unsigned WM_APP_CONVERT_EVENT = kWmApp + 0x90;   // conversion dialog: a job's report; freed
inline constexpr unsigned WM_APP_FILE_MENU_WORK = kWmApp + 0x91;  // drive browser: its worker's call
// ---- settings pages: their workers' posts to the page's own window ----
inline constexpr unsigned WM_APP_PAGE_ENABLE_CONTROL =
    kWmApp + 0x05;  // module window: enable control wParam by lParam (the output pages)
inline constexpr unsigned WM_APP_OUTPUT_LOAD_EVENT =
    kWmApp + 0x6A;  // module window: an output load's step (wParam event, lParam value)
inline constexpr unsigned WM_APP_BALANCE_STEP =
    kWmApp + 0x6B;  // balance dialog: box wParam being balanced (lParam done so far); -1 hides
inline constexpr unsigned WM_APP_BALANCE_DONE =
    kWmApp + 0x6C;  // balance dialog: the run ended (wParam result)
inline constexpr unsigned WM_APP_OPTION_INIT_DONE =
    kWmApp + 0x6D;  // option page: the factory initialisation's worker ended
// ---- data page: from the logger's connection window and its file browser ----
inline constexpr unsigned WM_APP_PAGE_BROWSER_CLOSED =
    kWmApp + 0x17;  // data page: the logger file browser it opened has closed
inline constexpr unsigned WM_APP_PAGE_COMMAND_DONE =
    kWmApp + 0x33;  // a page's queued command ran (wParam command id, lParam result block, the page's)

// ---- data search and link logs (auxiliary dialogs) ----
inline constexpr unsigned WM_APP_SEARCH_PROGRESS =
    kWmApp + 0xA0;  // search dialog: its worker's progress (wParam percent)
inline constexpr unsigned WM_APP_LINK_LOGS =
    kWmApp + 0xA1;  // main view: link-log windows to make, show or end on its thread
inline constexpr unsigned WM_APP_TIME_DIV_REQUEST =
    kWmApp + 0xA2;  // main view: time divisions the command threads handed back, to apply on its thread
inline constexpr unsigned WM_APP_INFO_REFRESH =
    kWmApp + 0xA3;  // main view: refresh window lParam's tab wParam (its texts, bars and screens)
inline constexpr unsigned WM_APP_TAB_CAMERA_IMAGE =
    kWmApp + 0xA4;  // main view: a tab's camera picture changed (wParam its display window)
// main view: a restore pass's answer (lParam 1: tab-manager entry wParam freed; 0: slot wParam's mark off)
inline constexpr unsigned WM_APP_RESTORE_ANSWER = kWmApp + 0xA5;
inline constexpr unsigned WM_APP_COMPRESSED_FILES_TAKEN =
    kWmApp + 0xA6;  // main view: unit wParam took up compressed split files; its screens read anew
// ---- the program's CRC check window (its message-only window) ----
inline constexpr unsigned WM_APP_CRC_CHECK =
    kWmApp + 0xB0;  // a step of the check from the free-run thread (wParam step, lParam owned text)

// WM_APP_HELP_TEXT's word once a page closed: the strip shows what the pointer is over again.
inline constexpr unsigned kHelpTextPageClosed = 0;

}  // namespace kx
