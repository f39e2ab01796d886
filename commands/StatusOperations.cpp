// The logger's condition and event registers turned into answers: recording, armed, busy, the run
// mode of a recording, the stop of a measurement. A condition that cannot be read confirms nothing:
// it is neither "recording" nor "stopped", and the waits end at their bounds with 0.
#include <algorithm>

#include "commands/SlaveCommand.h"
#include "core/values/Numeric.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"

namespace {

// Turns single bits of the logger's condition value into yes/no answers and bounded waits. The
// condition queries go through ReadCondition, which folds a failed call and a negative value into
// one false, so bits are tested on a real reading. The event register, read by isStatusEESR, is
// the second source: the two recording waits consult its lowest bit for a change that polling the
// condition could miss. Which edge sets the event bits depends on the filter sent beforehand by
// InitStatusEvents or InitStatusEventsFall.
constexpr int kStatusCondRecording = 0x1;
constexpr int kCondArmed = 0x4;
constexpr int kCondAfterTrigger = 0x8;
constexpr int kCondRepeatWait = 0x10;
constexpr int kCondBusy = 0x20;

// Run modes of a recording, by the condition bits that decide them (first match wins).
struct stStateRow {
    int bit;
    int state;
};
// The row order is the priority. A condition of 0x0D has the recording, armed and after-trigger
// bits, and the first row answers 4; 0x15 has recording, armed and repeat wait, and answers 3.
constexpr stStateRow kRecordingStates[] = {
    {kCondAfterTrigger, 4},
    {kCondArmed, 3},
    {kCondRepeatWait, 5},
};
// Also the answer for a recording with none of the three table bits set: a condition of 0x01 gives
// 2, so IsRecording is the call that tests the recording bit itself.
constexpr int kNotRecording = 2;

}  // namespace

namespace kx {

// The run mode that a readable condition value stands for.
int RecordingStateOf(int condition) {
    // The sign test has to stay: -1, the mark of an unread condition, has all its bits set and
    // would otherwise come out as state 4.
    if (condition < 0 || (condition & kStatusCondRecording) == 0) return kNotRecording;
    for (const stStateRow& row : kRecordingStates) {
        if ((condition & row.bit) != 0) return row.state;
    }
    return kNotRecording;
}

}  // namespace kx

// A readable condition value; false when the logger did not answer.
static bool ReadCondition(CSlaveCommand& command, int& value, int threadFlag) {
    // Preset to -1 so that a query that reports success without storing a value still counts as
    // unreadable.
    value = -1;
    return command.GetStatusCondition(value, threadFlag) != 0 && value >= 0;
}

// On failure out keeps what the caller put there, so the return value must be checked before the
// bits are used.
int CSlaveCommand::isStatusEESR(int& out, int threadFlag) {
    if (!owner) return 0;
    stFunctionParam reply;
    if (FunctionCall(kx::kCmdStatEesr, nullptr, &reply, threadFlag) == 0) return 0;
    out = static_cast<int>(kx::ParseLeadingInteger(reply.str1));
    return 1;
}

// Sends the edge filter first and then the enable mask 65535, sixteen one bits; when the filter is
// refused the mask is not sent.
int CSlaveCommand::InitStatusEvents() {
    if (!owner) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = 0;
    inp.index2 = 0;
    inp.code = 2;  // RISE
    if (FunctionCall(kx::kCmdStatFilt, &inp, nullptr, 0) == 0) return 0;
    stFunctionParam mask;
    mask.form = 2;
    mask.str1 = L"65535";
    return FunctionCall(kx::kCmdStatEese, &mask, nullptr, 0) != 0 ? 1 : 0;
}

int CSlaveCommand::InitStatusEventsFall() {
    if (!owner) return 0;
    int value = 0;
    // The value is dropped and a failed read does not stop the set-up.
    GetStatusCondition(value, 0);
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = 0;
    inp.index2 = 0;
    inp.code = 3;  // FALL
    if (FunctionCall(kx::kCmdStatFilt, &inp, nullptr, 0) == 0) return 0;
    stFunctionParam mask;
    mask.form = 2;
    mask.str1 = L"65535";
    return FunctionCall(kx::kCmdStatEese, &mask, nullptr, 0) != 0 ? 1 : 0;
}

// 0 covers both a stopped logger and one that did not answer. Code that needs proof of a stop
// calls ReadCondition itself, as isRecordingStop and StopMeasurement do.
int CSlaveCommand::IsRecording(int threadFlag) {
    int value = 0;
    if (!ReadCondition(*this, value, threadFlag)) return 0;
    return (value & kStatusCondRecording) != 0 ? 1 : 0;
}

int CSlaveCommand::IsRepeatWaiting() {
    int value = 0;
    if (!ReadCondition(*this, value, 0)) return 0;
    return (value & kCondRepeatWait) != 0 ? 1 : 0;
}

int CSlaveCommand::GetRecordingState() {
    int value = 0;
    if (!ReadCondition(*this, value, 0)) return kNotRecording;
    return kx::RecordingStateOf(value);
}

void CSlaveCommand::ArmedWaitPause() {}

// Waits for the recording bit, not for kCondArmed. The event read catches a start that a condition
// poll could miss; after it come up to 500 polls with 499 pauses of 200, about 100 seconds plus
// the time of the queries.
int CSlaveCommand::WaitMeasurementArmed() {
    if (!owner) return 0;
    int value = 0;
    if (ReadCondition(*this, value, 0) && (value & kStatusCondRecording) != 0) return 1;
    ArmedWaitPause();
    int events = 0;
    if (isStatusEESR(events, 0) == 0) return 0;
    if ((events & 1) != 0) return 1;
    for (int poll = 0; poll < 500; ++poll) {
        if (poll > 0) Pause(200);
        if (ReadCondition(*this, value, 0) && (value & kStatusCondRecording) != 0) return 1;
    }
    return 0;
}

// Works in stages: one condition read, up to five event reads, then a long poll of the condition.
// When all of them fail it sends the stop command itself and still returns 0, because that stop
// has not been confirmed.
int CSlaveCommand::isRecordingStop(int threadFlag) {
    if (!owner) {
        WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() m_pSlaveTable is NULL!!");
        return 0;
    }
    int value = 0;
    if (ReadCondition(*this, value, threadFlag) && (value & kStatusCondRecording) == 0) {
        WriteLinkLog(L"CSlaveCommand::isRecordingStop() Confirmed that recording has already stopped");
        return 1;
    }
    for (int i = 0; i < 5; ++i) {
        int events = 0;
        if (isStatusEESR(events, threadFlag) == 0) {
            WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() isStatusEESR () returned Error");
            return 0;
        }
        if ((events & 1) != 0) return 1;
        Pause(100);
    }
    for (int pass = 0; pass < 600; ++pass) {
        // Reads on every fourth pass, so 600 pauses of 100 make about 60 seconds with 150 queries,
        // while the pauses stay short.
        if (pass % 4 == 0 && ReadCondition(*this, value, threadFlag) && (value & kStatusCondRecording) == 0) {
            WriteLinkLog(L"CSlaveCommand::isRecordingStop() Recording stopped");
            return 1;
        }
        Pause(100);
    }
    WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() Recording did not stop");
    {
        // The window lives until the end of this block and so covers the stop command; view may be
        // null, and then none is shown.
        std::unique_ptr<IProgressWindow> wait = view ? view->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
        owner->FunctionCall(kx::kCmdMeasStop, nullptr, nullptr, 1);
        WriteLinkLog(
            L"CSlaveCommand::isRecordingStop() Send the MEAS_STOP command as it is still being recorded");
    }
    return 0;
}

int CSlaveCommand::StopMeasurement(int waitMs) {
    if (!owner) return 1;
    int value = 0;
    // Only a logger that says it records is stopped; one that does not answer is not confirmed.
    const bool readable = ReadCondition(*this, value, 0);
    if (readable && (value & kStatusCondRecording) == 0) return 1;
    std::unique_ptr<IProgressWindow> wait = view ? view->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
    FunctionCall(kx::kCmdMeasStop, nullptr, nullptr, 0);
    int polls = 0;
    for (;;) {
        if (ReadCondition(*this, value, 0) && (value & kStatusCondRecording) == 0) return 1;
        // Eleven reads with ten pauses between them. A waitMs of 1000 gives pauses of 101, about
        // 1010 in all; the added 1 keeps the pause above zero for a waitMs below 10.
        if (++polls >= 11) return 0;
        Pause(waitMs / 10 + 1);
    }
}

int CSlaveCommand::WaitWhileBusy(int threadFlag) {
    if (!owner) return 1;
    CDeviceCommand* dispatcher = Dispatcher();
    CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr;
    int oldSend = 0, oldReceive = 0;
    if (link) {
        // The link's own timeouts are kept here and put back after the loop. The loop therefore
        // leaves by break; a return inside it would leave the link at 10000.
        oldSend = link->Timeouts().SendTimeout;
        oldReceive = link->Timeouts().ReceiveTimeout;
        link->Timeouts().SendTimeout = 10000;
        link->Timeouts().ReceiveTimeout = 10000;
    }
    int result = 0;
    // Up to 300 polls with a pause of 1000 after each busy answer: a logger that stays busy is
    // given up after about five minutes.
    for (int poll = 0; poll < 300; ++poll) {
        int value = 0;
        // A logger that does not answer is not busy: the wait fails at once instead of running out.
        if (!ReadCondition(*this, value, threadFlag)) break;
        if ((value & kCondBusy) == 0) {
            result = 1;
            break;
        }
        Pause(1000);
    }
    if (link) {
        link->Timeouts().SendTimeout = oldSend;
        link->Timeouts().ReceiveTimeout = oldReceive;
    }
    return result;
}
