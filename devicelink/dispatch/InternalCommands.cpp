// Internal ids: recorded data, logger files, cursors and temporary files routed through the dispatcher.
// Only id 340 talks to the logger; the others reach the program through IDispatchHost.
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/CommandRows.h"

using kx::DispatchError;

namespace {

// Both the least capacity AckBlock accepts and the fixed count it asks of the link; half of it,
// 20, caps the words swapped.
constexpr int kAckBlockBytes = 40;
// Together with the step below this bounds RecordedSeek's wait: 10000 pauses of 10 ms, about 100 s
// plus the time of the checks.
constexpr int kBusyWaitSteps = 10000;
constexpr int kBusyWaitStepMs = 10;
constexpr int kEventLinkBack = 1;
constexpr int kEventLinkLost = 3;

}  // namespace

// Passes a sampling change to the host's temporary files. No logger exchange takes place, so 1
// means the request was handed over; out is optional and receives a copy of the request.
int CDeviceCommand::TimeDiv(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    IDispatchHost* host = Host();
    if (!inp || !host) {
        Fail(inp ? DispatchError::NoLink : DispatchError::NoRecord);
        return 0;
    }
    if (out) *out = *inp;
    host->ApplySamplingToTmpFiles(
        inp->channel, inp->unit, inp->code, inp->value, inp->int4, inp->int5, inp->Int67());
    return 1;
}

int CDeviceCommand::AckBlock(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    // The stream reader's 40-byte buffer is out's body buffer.
    if (!inp || !out || !out->binBuffer || out->binCapacity < static_cast<uint32_t>(kAckBlockBytes)) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    uint32_t count = kAckBlockBytes;
    // ReadBinary answers 0 for success, so any other value ends the call before the buffer's bytes
    // are swapped.
    if (m_link->ReadBinary(reinterpret_cast<char*>(out->binBuffer), count, 10000, 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    // Words of the logger (big-endian) to the host's order, never past the 40 bytes.
    const int words = inp->form < kAckBlockBytes / 2 ? inp->form : kAckBlockBytes / 2;
    // form counts 16-bit words, not bytes: 3 swaps the pairs 0-1, 2-3 and 4-5, 30 is cut to 20,
    // and zero or a negative count swaps nothing.
    for (int i = 0; i < words; ++i) std::swap(out->binBuffer[2 * i], out->binBuffer[2 * i + 1]);
    return 1;
}

int CDeviceCommand::RecordedSeek(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out || !m_connection) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (IDispatchHost* host = Host()) {
        // Polls until the window's read ends, and stops waiting at the step limit even if it is
        // still busy. Without a host there is no wait at all.
        for (int i = 0; i < kBusyWaitSteps && host->IsWindowReadBusy(inp->int2); ++i) Pause(kBusyWaitStepMs);
    }
    const int result = m_connection->SeekRecordedBlock(
        inp->int4, inp->code, inp->position, inp->value, inp->int1, inp->Int67());
    // Only a result of exactly 1 fills out; after any other answer the caller's record keeps its
    // earlier content.
    if (result == 1) *out = *inp;
    return result;
}

int CDeviceCommand::DeviceFileOpen(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    // Channel, slot and path are taken before out is written, so they hold even if inp and out are
    // the same record. ReadSettingFile takes channel by reference and therefore gets this local.
    int channel = inp->channel;
    const int slot = inp->freeRun;
    const std::wstring path = inp->str1;
    *out = *inp;
    out->int2 = 0;  // the answer: a request that cannot reach its window did not open the file
    IDispatchHost* host = Host();
    if (!m_connection || !host || slot < 0 || slot > 49) return 0;
    IDispatchConnection* target = host->ConnectionOfSlot(slot);
    if (!target) return 0;
    const int result = target->ReadSettingFile(path, channel, slot);
    out->int2 = result;
    if (result == 0) out->int3 = target->CommandUnitNumber();
    return result;
}

int CDeviceCommand::DeviceFileRead(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    // The whole request is copied first, because the steps below must not depend on whether out
    // shares its storage.
    const stFunctionParam request = *inp;
    *out = *inp;
    const int slot = request.freeRun;
    IDispatchHost* host = Host();
    if (!m_connection || !host || slot < 0 || slot > 49) return 0;
    IDispatchConnection* target = host->ConnectionOfSlot(slot);
    int selected = -1;
    // The read goes on only if the tab exists and its selected member is this very slot; otherwise
    // it ends here, before any link event can be posted.
    if (!target || !host->FindTab(request.int2, request.int3, selected) || selected != slot) return 0;
    // Widened before the sign change, so even the lowest int has a positive magnitude.
    const int64_t step = request.code < 0 ? -static_cast<int64_t>(request.code) : request.code;
    // The start lies count steps beyond the position, whatever the sign of code: position 100,
    // int4 3 and code -5 give 100 + 3 * 5 = 115. The signed code itself still goes to the read.
    const int64_t start = request.position + static_cast<int64_t>(request.int4) * step;
    const int result =
        target->ReadDeviceFileBlock(start, request.code, request.int4, request.value, request.int1, 1);
    // Link events: back after a success on a link that was not marked connected, lost after a failure.
    const int state = target->SetOnceFlag();
    // Only a change is reported: success with state 1, or failure with any other state, posts
    // nothing. The code is stored under its index before the post, so the receiver can find it
    // there.
    if ((result && state != 1) || (!result && state == 1)) {
        const int index = target->NextEventIndex();
        target->SetEventCode(index, result ? kEventLinkBack : kEventLinkLost);
        host->PostLinkEvent(slot, index);
    }
    return result;
}

int CDeviceCommand::CursorRead(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    IDispatchHost* host = Host();
    if (!inp || !host) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (out) *out = *inp;
    host->ReadCursorValues(inp->freeRun, inp->int3, inp->int4, inp->int5, inp->int6, inp->int7);
    return 1;
}

int CDeviceCommand::StatisticsRead(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    IDispatchHost* host = Host();
    if (!inp || !host) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (out) *out = *inp;
    // The host's result is not passed on: 1 means that the computation was requested. unit travels
    // as the progress argument.
    host->ComputeCursorStatistics(
        inp->freeRun, inp->int3, inp->int4, inp->int5, inp->int6, inp->int7, inp->unit);
    return 1;
}

int CDeviceCommand::CursorMoveMinMax(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    IDispatchHost* host = Host();
    if (!inp || !out || !host) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    const stFunctionParam request = *inp;
    *out = *inp;
    // Runs before the extremes are asked for below, and also when the request then ends without a
    // cursor move.
    host->ComputeCursorStatistics(
        request.freeRun, request.int3, request.int4, request.int5, request.int6, request.int7, request.unit);
    // Shared exit for the cases without a target position; it overwrites the request's copy in
    // out, so the caller can tell by int1 being -1.
    auto none = [out] {
        out->int1 = -1;  // no window: the answer moves no cursor
        out->int2 = 0;
        out->int4 = 0;
        out->int5 = 0;
        return 0;
    };
    if (request.freeRun == -1) return none();
    IDispatchConnection* target = host->ConnectionOfSlot(request.freeRun);
    int selected = -1;
    int entry = -1;
    if (!target || !host->FindTab(request.int1, -1, selected) ||
        !host->TabChannelEntry(request.int1, request.channel, entry))
        return none();
    int32_t low = 0;
    int32_t high = 0;
    // code 0 selects the first extreme, any other value the second. A channel without a
    // calculation entry keeps entry at -1 and still succeeds, with position 0, 0.
    if (!target->StatisticsExtreme(request.int3, entry, request.code == 0 ? 0 : 1, low, high)) return none();
    // int2 names the cursor to move, 0 for A and 1 otherwise; int1 still holds the request's
    // window.
    out->int2 = host->IsActiveCursorA(request.int1) ? 0 : 1;
    out->int4 = low;
    out->int5 = high;
    return 1;
}

int CDeviceCommand::TmpFileCreateView(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    IDispatchHost* host = Host();
    if (!inp || !host) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (out) *out = *inp;
    const int slot = inp->freeRun;
    // Checked before the lookup, since the master table has slots 0 to 49 only; out already holds
    // the request's copy by then.
    if (slot < 0 || slot > 49) return 0;
    IDispatchConnection* target = host->ConnectionOfSlot(slot);
    if (!target) return 0;
    // A nonzero int1 picks the time-line controller, zero the main one. The addressed slot's
    // window does the work, not this dispatcher's own connection.
    return target->SetupTmpFileController(inp->int1 != 0) ? 1 : 0;
}
