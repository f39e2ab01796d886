// The records and numbers of the table of connected loggers and of its connection windows: slots,
// interface kinds, statuses, connection requests, the free-run handshake record, the link-status
// record and the growable buffers of a window.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/BufferEx.h"
#include "settings/ValueTexts.h"
#include "vocabulary/CommandIds.h"

class CDevIoEx;
class CSlaveTable;

namespace kx {

constexpr int kSlotCount = 50;
constexpr int kCommandIdEnd = 356;  // end mark of the supported-id lists; flags cover ids 0..355
constexpr int kChainHead = 179;     // chain link of a recording group's head
constexpr int kChildWindowId = 1234;
constexpr int kLoggerPort = 8023;

// Interface kinds of a slot (IF).
constexpr int kIfFree = -1;
constexpr int kIfLan = 0;         // LAN logger opened by address or host name (TCP)
constexpr int kIfUsb = 1;         // USB logger found by its ID number
constexpr int kIfCom = 2;         // COM-port logger
constexpr int kIfLanSearch = 3;   // LAN logger found by the UDP search (TCP)
constexpr int kIfDemo = 4;        // data file played as a demonstration logger
constexpr int kIfFile = 5;        // data file replayed on the PC
constexpr int kIfDeviceFile = 6;  // logger file read through another slot's link (borrowed)
constexpr int kIfGroupFirst = 7;  // 7..10 logical group units
constexpr int kIfGroupLast = 10;

// Statuses of a slot (ST).
constexpr int kStFree = 0;
constexpr int kStReserved = 1;
constexpr int kStRegistered = 3;
constexpr int kStReview = 4;
constexpr int kStReady = 4;  // the first read's end: settings read, the logger ready
constexpr int kStReusable = 5;
constexpr int kStRegisteredFile = 6;
constexpr int kStSharedLink = 7;
constexpr int kStIdentifyFailed = 9;
constexpr int kStNoAnswer = 10;
constexpr int kStAnsweredFirst = 11;
constexpr int kStAnsweredReconnect = 12;

// Run modes of a connection window.
constexpr int kRunNop = 0;
constexpr int kRunNoConnection = 1;
constexpr int kRunFreeRun = 2;
constexpr int kRunArmed = 3;
constexpr int kRunRecording = 4;
constexpr int kRunRepeat = 5;
constexpr int kRunTimer = 6;
constexpr int kRunPcFileReplay = 7;
constexpr int kRunDeviceReplay = 8;
constexpr int kRunDemoPlay = 9;

// Command ids the connection code runs itself.
constexpr int kCmdJob = 355;

inline bool IsPhysicalKind(int kind) {
    return kind >= kIfLan && kind <= kIfLanSearch;
}
inline bool IsGroupKind(int kind) {
    return kind >= kIfGroupFirst && kind <= kIfGroupLast;
}

}  // namespace kx

// A connection request of the connect-by-address dialog, the search and the restore.
struct stConnectRequest {
    int32_t address = 0;  // IPv4, host order (first octet in the high byte)
    int32_t port = 0;
    std::wstring hostName;
    int32_t comNumber = -1;
    std::wstring text;
};

// One slot of the table of connected loggers.
struct stLoggerDevice {
    uint8_t block1[16] = {};  // copied with the record, not read here
    uint8_t block2[16] = {};
    int32_t IF = kx::kIfFree;
    int32_t ST = kx::kStFree;
    std::wstring modelName;
    std::wstring serialNumber;
    int32_t modelId = 0;
    std::wstring loggerName = L"None";
    int32_t channelCount = 0;
    int32_t unitCount = 0;
    int32_t version = 0;  // main firmware version without its point ("1.70" -> 170)
    stConnectRequest request;
    int32_t idNumber = 0;
    stRemoteServiceParam remote;
    CDevIoEx* link = nullptr;       // owned by the table unless IF is 6
    CSlaveTable* window = nullptr;  // owned by the table
    std::wstring identity;
    std::wstring path;
    int32_t oneWord = 1;
    int32_t chainLink = -1;  // recording group: slot one step nearer the head, 179 the head, -1 none
    std::wstring sourceIdentity;
    int32_t clearedWord = 0;
    std::wstring Key;
    int32_t DCF = 0;
    int32_t tailWords[3] = {};
};

// Handshake record of a free-run thread. Both sides write the state word: each only the values of
// its own row (the thread 0, 2, 4; the others 1, 3, 5, 7).
struct stFreerunControl {
    std::atomic<int> state{0};
    std::atomic<int> phase{0};
    std::atomic<int> subStep{0};

    // Stores only what changes: the free run sets the same phase after every block, and each
    // store is a locked instruction.
    void SetPhase(int value) {
        if (phase.load(std::memory_order_relaxed) != value) phase.store(value);
        if (subStep.load(std::memory_order_relaxed) != 0) subStep.store(0);
    }
};

namespace kx {
constexpr int kFreerunRunning = 0;
constexpr int kFreerunLeave = 1;
constexpr int kFreerunEnded = 2;
constexpr int kFreerunPauseRequest = 3;
constexpr int kFreerunPaused = 4;
constexpr int kFreerunResumeRequest = 5;
constexpr int kFreerunRunAgain = 6;
constexpr int kFreerunClearRequest = 7;
}  // namespace kx

// One sub-unit entry of the link status (entry 0 the logger, 1..5 wireless or remote sub-units).
struct stSubUnitEntry {
    int32_t number = -1;
    int32_t kind = 0;
    int32_t level = -1;
};

struct stLinkStatus {
    int32_t iconKind = 0;      // 0 none, 1 wired LAN, 2 wireless LAN, 3 Bluetooth or COM, 4 USB
    int32_t wirelessMode = 0;  // 0 not read, 1 "OFF", 2 "AP", 3 "STATION"
    int32_t optionKind = 0;    // 0 not read, 1 none, 2 "WLAN", 3 "BLE"
    int32_t optionChanged = 0;
    std::vector<stSubUnitEntry> entries = std::vector<stSubUnitEntry>(6);
};

// A link-status record as a new session starts: nothing read yet, six empty sub-unit entries
// (the first option kind read is then not reported as a change).
inline void InitSessionEntryList(stLinkStatus& status) {
    status.iconKind = 0;
    status.wirelessMode = 0;
    status.optionKind = 0;
    status.optionChanged = 0;
    status.entries.assign(6, stSubUnitEntry{});
}
