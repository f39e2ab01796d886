// Command execution of a connection window: the synchronous call with its free-run pause and error
// report, direct calls, the command queue the free-run thread runs, results handed back to the
// window, and the device-I/O log.
#include <climits>

#include "commands/CommandGate.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

int CSlaveTable::FunctionCall(int id, stFunctionParam* in, stFunctionParam* out, int flag) {
    return CommandGate::AtWindow(*this, id, in, out, flag);
}

bool CSlaveTable::FreeRunNeedsPause() const {
    return m_control && HasFreerunThread() && !IsOnFreerunThread() &&
           m_control->state.load() == kFreerunRunning;
}

bool CSlaveTable::PauseFreeRunThread() {
    return FreerunThreadPause();
}

bool CSlaveTable::RestartFreeRunThread() {
    return FreerunThreadStart();
}

void CSlaveTable::ReportPauseRefused(int id) {
    PutDevIoLog(FormatW(L"CSlaveTable(%d)::FunctionCall(%d) refused: the free run did not pause", m_slot, id),
                0);
}

int CSlaveTable::ExecDirect(int id, stFunctionParam* in, stFunctionParam* out) {
    return CommandGate::Direct(*this, id, in, out);
}

bool CSlaveTable::ExchangeCommand(int id, stFunctionParam* in, stFunctionParam* out) {
    return CommandGate::Direct(*this, id, in, out) == 1;
}

void CSlaveTable::ReportCommandError(int id, stFunctionParam* in, stFunctionParam* out) {
    if (GetFastTransState() == 2 || !m_dispatcher) return;
    m_dispatcher->FunctionCall(kCmdStatErr, in, out);
    std::wstring message;
    if (out) {
        const VocabularyPair& row = CommandIdNameRow(id);
        // An id without a row of its own is named by its number.
        const std::wstring name = row.code == id ? AsciiToWide(row.name) : FormatW(L"FUNC_%d", id);
        message = FormatW(L"Command Error: %ls = %ls\r\n", name.c_str(), out->str1.c_str());
    }
    if (CDataEx* hub = DataHub()) hub->LogEvent(0, L"CSlaveTable::FunctionCall", message, 4);
    m_dispatcher->FunctionCall(kCmdComCls, in, out);
}

bool CSlaveTable::QueueCommand(int id, IMessagePort* notify, std::unique_ptr<stFunctionParam> in,
                               std::unique_ptr<stFunctionParam> out, int, int mode, uintptr_t owner1,
                               uintptr_t owner2) {
    return m_queue.Queue(id, notify, std::move(in), std::move(out), mode, owner1, owner2);
}

bool CSlaveTable::QueueCommand(int id, int, std::unique_ptr<stFunctionParam> in,
                               std::unique_ptr<stFunctionParam> out, uintptr_t owner1, uintptr_t owner2,
                               int mode) {
    return QueueCommand(id, m_port.get(), std::move(in), std::move(out), 0, mode, owner1, owner2);
}

int CSlaveTable::FreerunThreadStop() {
    return StopFreerunThread() ? 1 : 0;
}

bool CSlaveTable::QueueJob(std::function<void()> job) {
    return m_queue.QueueJob(std::move(job));
}

void CSlaveTable::ClearCommandQueue(int index, bool keep) {
    m_queue.Clear(index, keep);
}

int CSlaveTable::RunQueuedCommands(int count) {
    const bool drainAll = m_queue.IsDrainAll();
    int limit = drainAll ? INT_MAX : count;
    int last = 0;
    stQueuedCommand entry;
    while (limit > 0 && m_queue.TakeNext(entry)) {
        if (entry.kind == 1) {
            if (CDeviceCommand* dispatcher = CommandGate::Open(*this, entry.id))
                last = dispatcher->FunctionCall(entry.id, entry.in.get(), nullptr);
        } else if (entry.kind == 2) {
            if (CDeviceCommand* dispatcher = CommandGate::Open(*this, entry.id))
                dispatcher->FunctionCall(entry.id, entry.in.get(), entry.out.get());
            if (entry.notify) {
                // The window's own results stay the queue's until the window claims them by number
                // (a window closed before the message arrives frees them with its queue); another
                // receiver owns the out-record once the message is on its way.
                const bool own = m_port && entry.notify == m_port.get();
                const uint32_t number = own ? m_queue.Hold(std::move(entry.out)) : 0;
                stFunctionParam* record = own ? nullptr : entry.out.release();
                const intptr_t word =
                    own ? static_cast<intptr_t>(number) : reinterpret_cast<intptr_t>(record);
                const bool delivered =
                    entry.sendFlag
                        ? (entry.notify->Send(WM_APP_LOGGER_EVENT, static_cast<uintptr_t>(entry.id), word),
                           true)
                        : entry.notify->Post(WM_APP_LOGGER_EVENT, static_cast<uintptr_t>(entry.id), word);
                if (!delivered) {
                    m_queue.Claim(number);
                    delete record;
                }
            }
        } else if (entry.kind == 3 && entry.job) {
            entry.job();
        }
        entry.in.reset();
        entry.out.reset();
        entry.job = nullptr;
        --limit;
    }
    if (drainAll) m_queue.SetDrainAll(false);
    return last;
}

void CSlaveTable::OnQueuedResult(int id, stFunctionParam* out) {
    std::unique_ptr<stFunctionParam> record(out);
    if (!record) return;
    const stFunctionParam& r = *record;
    switch (id) {
        case 56:
        case 57: {
            if (!m_settings) break;
            // The logger's span: the lower value first.
            int32_t upper = 0;
            int32_t lower = 0;
            if (id == 57) {
                lower = ParseFirstValue(L"X " + r.str1);
                upper = ParseFirstValue(L"X " + r.str2);
            } else {
                stValue value(m_settings);
                std::wstring a = r.str1;
                std::wstring b = r.str2;
                value.TextToRaw(r.channel, a, lower, 0);
                value.TextToRaw(r.channel, b, upper, 0);
            }
            const int32_t input = m_settings->GetInputType(r.channel);
            if (input == kInpTemp || input == kInpDew || input == kInpATemp)
                m_settings->SetTempSpan(r.channel, upper, lower);
            else
                m_settings->SetSpan(r.channel, upper, lower);
            break;
        }
        case 91:
            if (m_command) m_command->OnSamplingResult(r);
            break;
        case 345:
        case 346:
        case 348:
        case 349:
            if (!m_command || !m_ownerView) break;
            // The request names the view's window in int2, its tab in int3 and the block in int4.
            if (r.code < 0)
                m_ownerView->Post(WM_APP_FILE_READ_FAILED, static_cast<uintptr_t>(r.int2), r.int4);
            else
                m_ownerView->Post(WM_APP_FILE_READ_RESULT,
                                  static_cast<uintptr_t>(static_cast<uint32_t>(r.int2) * 0x10000u +
                                                         (static_cast<uint32_t>(r.int3) & 0xFFFFu)),
                                  r.value);
            break;
        case 347:
            if (!m_command) break;
            // The dispatcher's answer is in int2 (int3 then holds the unit number when it failed, else
            // the request's own word): a file whose header is in is shown in its unit's replay tab; one
            // that did not open ends its RAM transfer, which also takes its tab away.
            if (r.int2 == 1 && m_ownerView)
                m_ownerView->Post(WM_APP_LOGGER_FILE_OPENED, static_cast<uintptr_t>(r.int1), 0);
            if (r.int2 == 0) {
                PutDevIoLog(L"Open Failure " + r.str1, 0);
                if (m_port) m_port->Send(WM_APP_RAM_TRANSFER_END, static_cast<uintptr_t>(-1), r.int1);
                if (m_ownerView)
                    m_ownerView->Post(WM_APP_CONVERT_OPEN_FAILED, static_cast<uintptr_t>(r.int1), -1);
            }
            break;
        case 350:
        case 351:
        case 352:
            if (m_command && m_ownerView)
                // A range request names the window in int1 and the tab in int2.
                m_ownerView->Post(WM_APP_FILE_READ_RESULT,
                                  static_cast<uintptr_t>(static_cast<uint32_t>(r.int1) * 0x10000u +
                                                         (static_cast<uint32_t>(r.int2) & 0xFFFFu)),
                                  2);
            break;
        case 353:
            // A search that found nothing names no window.
            if (m_command && m_ownerView && r.int1 >= 0 && r.int1 < 4)
                m_ownerView->Post(
                    WM_APP_CURSOR_MOVE_RESULT,
                    static_cast<uintptr_t>(
                        // window (int1) and cursor (int2) over the found position's high (int5)
                        // and low (int4) words.
                        (static_cast<uint32_t>(r.int1) * 256u + static_cast<uint32_t>(r.int2)) * 0x10000u +
                        (static_cast<uint32_t>(r.int5) & 0xFFFFu)),
                    r.int4);
            break;
        default:
            break;
    }
}

bool CSlaveTable::PutDevIoLog(const std::wstring& text, int) {
    if (m_loggingOff.load() != 0 || !m_link || !m_link->HasDebugLog()) return false;
    m_link->WriteLog(text);
    return true;
}
