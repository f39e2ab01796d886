// The command dispatcher of one logger: a command id and its in and out records become one exchange
// of the logger's command language (a plain command, a set, a query, or a binary block), and the reply
// goes back into the out record. The commands themselves are rows of one table (CommandRows.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/records/FunctionParam.h"
#include "devicelink/dispatch/CommandRequest.h"
#include "devicelink/dispatch/DispatchServices.h"

class CDevIoEx;

namespace kx {

struct CommandRow;

// Why the last call failed where the link did not say it.
enum class DispatchError {
    None,
    NoLink,
    NoRecord,       // a record the command needs was not given
    NoArgument,     // a set without an argument text
    UnsafeText,     // a text that holds a quote, ";" or a line break where it cannot stand
    LinkFailed,     // the link answered an error
    BadReply,       // a reply without header, with too few fields, or with an unknown value
    BadBlock,       // a block header without "#" or with a negative length
    BlockTooLarge,  // a block longer than the caller's buffer
    Busy,           // another exchange on this link did not end within the wait limit
};

// The process-wide program around the dispatchers (set once at start-up; none in tests unless set).
void SetDispatchHost(IDispatchHost* host);
IDispatchHost* GetDispatchHost();

}  // namespace kx

class CDeviceCommand {
public:
    // The connection window and its link; either may be null (then every exchange fails).
    CDeviceCommand(IDispatchConnection* connection, CDevIoEx* link);
    virtual ~CDeviceCommand();
    CDeviceCommand(const CDeviceCommand&) = delete;
    CDeviceCommand& operator=(const CDeviceCommand&) = delete;

    // 1 success, 0 failure. Ids without a command answer 1 and send nothing. Exchanges on one link never
    // interleave: a call from another thread while one runs waits for it, at most WaitLimitMs.
    int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out);

    // The exchange held by this thread for a run of calls that belong together (the free run's block:
    // its query, body and status), so that they take the lock once and no other thread's line comes
    // between them. Taken only when free: else the calls wait each as they would alone.
    class ExchangeHold {
    public:
        explicit ExchangeHold(CDeviceCommand* dispatcher);
        ExchangeHold(const ExchangeHold&) = delete;
        ExchangeHold& operator=(const ExchangeHold&) = delete;
        // Ends the hold early (before a wait that other threads' calls need not sit out).
        void Release();

    private:
        std::unique_lock<std::recursive_timed_mutex> m_hold;
    };

    int ExecCommandRecord(stCommandRequest* record);
    int FunctionCall_Send(stCommandRequest* record);
    int FunctionCall_Read(stCommandRequest* record);
    int FunctionCall_ReadBinaryHeader(stCommandRequest* record, int logFlag);
    int FunctionCall_ReadBinary(stCommandRequest* record, int logFlag);

    // Records lost since the previous check of the stream status; -1 when the status query fails, 0
    // when the check does not apply.
    int Get_MEAS_OUTP_STAT_CheckSum(int received);
    int GetInternalCheckSum(int received, int counter);
    // Stack count, handle and drop count of a stream status query (ids 178, 191, 205).
    int ReadStreamStatus(int id, int32_t* values);
    // The stack, handle and drop fields of a status reply's text; 0 (bad reply) for fewer than three.
    int StatusFields(std::wstring& text, int32_t* values);

    // The texts of one record without sending them (the runners use these).
    // false when the set has no argument or a text that cannot stand in a command line.
    bool BuildSetText(const stCommandRequest& record, std::wstring& text);
    std::wstring BuildQueryText(const stCommandRequest& record) const;
    // The reply line of a query into record.out by the row's reply rule.
    bool ParseReply(const stCommandRequest& record, const std::wstring& reply);

    void SetHost(IDispatchHost* host) { m_host = host; }
    void SetWaitLimitMs(int ms) { m_waitLimitMs = ms; }
    kx::DispatchError LastError() const { return m_lastError.load(); }
    CDevIoEx* Link() const { return m_link; }
    IDispatchConnection* Connection() const { return m_connection; }
    bool IsBusy() const { return m_busy.load() != 0; }
    // Whether the table holds a row for the id (ids without one send nothing and answer 1).
    static bool HasRow(int id) { return FindRow(id) != nullptr; }

protected:
    // Every pause of the dispatcher (tests record instead of sleeping): the link's own pause.
    virtual void Pause(int ms);

private:
    // The row of an id; null for ids without a row (no command). Defined beside the table.
    static const kx::CommandRow* FindRow(int id);
    // The status query's command bytes, made once (the free run sends one after every block);
    // null for an id that is no status query.
    static const std::string* StatusQueryBytes(int id);
    // A block row's query (header and suffix) as the link's bytes, made once per row.
    static const std::string* BlockQueryBytes(const kx::CommandRow& row);
    // The request's query sent as a command: its bytes when made before, else its text.
    int SendRequestQuery(const stCommandRequest& record, int logFlag);
    // The request's query as text, for the log lines of a failure.
    static std::wstring RequestQueryText(const stCommandRequest& record);

    int Dispatch(int id, stFunctionParam* inp, stFunctionParam* out);
    int RunRow(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out);
    bool MakeRecord(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out,
                    stCommandRequest& record);
    int RunBlockRow(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out);
    int EffectiveLogFlag(const stFunctionParam* inp, int logFlag) const;
    void Trace(const char* function, const std::wstring& message, int level) const;
    void Fail(kx::DispatchError error) { m_lastError = error; }
    IDispatchHost* Host() const;
    int ModelId() const;
    int AddressIndex(const stFunctionParam& inp) const;

    // Rows with their own steps.
    int Idn(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int PackedUnitQuery(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int ManualZero(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int ZeroPoint(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int SetResetSwitch(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int AutoSave(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int MeasStart(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int MeasTime(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int StreamClear(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int StreamStatus(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int DataAck(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int TransferSource(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int CaptureData(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int CaptureHead(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int FileList(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int FileRange(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int InterfaceReset(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int RelayInfo(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int SetWithOwnOut(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int RemotePeriod(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int OutputRawWrite(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int TimeDiv(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int AckBlock(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int RecordedSeek(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int DeviceFileOpen(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int DeviceFileRead(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int CursorRead(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int StatisticsRead(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int CursorMoveMinMax(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);
    int TmpFileCreateView(const kx::CommandRow&, stFunctionParam*, stFunctionParam*);

    CDevIoEx* m_link;
    IDispatchConnection* m_connection;
    IDispatchHost* m_host = nullptr;
    std::recursive_timed_mutex m_exchange;
    std::atomic<int> m_busy{0};  // depth of the calls of the thread that holds the exchange
    std::atomic<int> m_idInProgress{0};
    int m_waitLimitMs = 60000;
    std::atomic<kx::DispatchError> m_lastError{kx::DispatchError::None};
    std::string m_statusReply;  // the stream status reply's bytes, kept for the next (under the exchange)
};
