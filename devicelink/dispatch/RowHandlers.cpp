// Rows with steps of their own: unit queries over a channel range, direct exchanges, stream clears
// and status, multi-step transfers.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "devicelink/DevIo.h"
#include "devicelink/dispatch/CommandRows.h"
#include "devicelink/dispatch/ReplyText.h"
#include "platform/Text.h"

using kx::DecimalText;
using kx::DispatchError;

namespace {

constexpr int kLongReplyTimeoutMs = 100000;  // zero point and interface reset answer slowly

// A reply line read by the link itself (ids 21 and 261); false when none came.
bool ReadOneLine(CDevIoEx& link, std::string& line) {
    char buffer[kx::kReplyPieceChars + 1] = {};
    uint32_t size = kx::kReplyPieceChars;
    int continues = 0;
    const int result = link.ReadLn(buffer, size, continues, kLongReplyTimeoutMs);
    line.assign(buffer, size <= kx::kReplyPieceChars ? size : 0);
    return result == 0;
}

}  // namespace

int CDeviceCommand::Idn(const kx::CommandRow& row, stFunctionParam*, stFunctionParam* out) {
    if (!out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    stFunctionParam reply;
    stCommandRequest record;
    record.id = row.id;
    record.mode = 3;
    record.queryText = std::wstring(row.header) + row.querySuffix;
    record.out = &reply;
    const int result = FunctionCall_Read(&record);
    out->str1 = reply.str1;
    return result;
}

int CDeviceCommand::PackedUnitQuery(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    const uint32_t packed = static_cast<uint32_t>(inp->channel);
    const uint32_t first = packed & 0xFFFFu;
    const uint32_t end = packed >> 16;
    // Logic and output items are always "CH"; input-module and pulse items follow the unit family.
    const std::wstring item = row.id == 78 || row.id == 315 ? L"CH%d" : UnitAddressFormat(inp->pos.family);
    std::wstring query = row.header;
    for (uint32_t c = first; c < end; ++c) {
        query += kx::FillPlaceholders(item, {DecimalText(c + 1)});
        query += L"?;";
    }
    stCommandRequest record;
    record.id = row.id;
    record.mode = out ? inp->form : 2;
    record.queryText = kx::EscapePercent(query);
    record.inp = inp;
    record.out = out;
    return ExecCommandRecord(&record);
}

int CDeviceCommand::ManualZero(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    stCommandRequest record;
    if (!MakeRecord(row, inp, out, record)) return 0;
    // The channel's own unit address (also for wireless and relay units), then the zero value.
    std::wstring header = row.header;
    header.replace(header.find(L"%s"), 2, UnitAddressFormat(inp->pos.family));
    record.commandText = header + L" " + kx::EscapePercent(inp->str2);
    return ExecCommandRecord(&record);
}

int CDeviceCommand::ZeroPoint(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    std::wstring header = row.header;
    header.replace(header.find(L"%s"), 2, UnitAddressFormat(inp->pos.family));
    const std::string line = kx::LinkNarrow(
        kx::FillPlaceholders(header + row.querySuffix, {DecimalText(AddressIndex(*inp) + 1LL)}) + L"\r\n");
    m_link->WriteLn(line.c_str(), static_cast<uint32_t>(line.size()), 10000);
    Pause(m_link->Timeouts().SendDelay);
    std::string reply;
    const bool read = ReadOneLine(*m_link, reply);
    // The echoed header holds a blank itself: drop two words.
    std::wstring value = kx::LinkWide(reply);
    for (int i = 0; i < 2; ++i) {
        const size_t blank = value.find(L' ');
        if (blank == std::wstring::npos) {
            if (i == 0) value.clear();
            break;
        }
        value.erase(0, blank + 1);
    }
    out->str1 = value;
    if (!read) Fail(DispatchError::LinkFailed);
    return read ? 1 : 0;
}

int CDeviceCommand::SetResetSwitch(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    stCommandRequest record;
    if (!MakeRecord(row, inp, out, record)) return 0;
    std::wstring header = row.header;
    header.replace(header.find(L"%s"), 2, UnitAddressFormat(inp->pos.family));
    record.commandText = header + (inp->code == 1 ? L" SET" : L" RES");
    return ExecCommandRecord(&record);
}

int CDeviceCommand::AutoSave(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam*) {
    if (!inp) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    stCommandRequest record;
    record.id = row.id;
    record.mode = 1;
    record.commandText = std::wstring(row.header) + (inp->freeRun == 1 ? L"ON" : L"OFF");
    return ExecCommandRecord(&record);
}

int CDeviceCommand::MeasStart(const kx::CommandRow& row, stFunctionParam*, stFunctionParam*) {
    stCommandRequest record;
    record.id = row.id;
    record.mode = 1;
    record.commandText = row.header;
    const int result = ExecCommandRecord(&record);
    if (m_link) {
        // The logger answers its identity once the measurement runs; the answer is not needed.
        std::wstring reply;
        m_link->SendQueryTimeout(L":IF:ID?", reply, 10000, 30000, 1);
    }
    return result;
}

int CDeviceCommand::MeasTime(const kx::CommandRow& row, stFunctionParam*, stFunctionParam* out) {
    if (!out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    std::wstring reply;
    if (m_link->SendQuery(kx::LinkNarrow(std::wstring(row.header) + row.querySuffix), reply, 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    out->str1.clear();
    out->str2.clear();
    out->str3.clear();
    if (CutReplyHeader(reply)) {
        const size_t c1 = reply.find(L',');
        const size_t c2 = c1 == std::wstring::npos ? c1 : reply.find(L',', c1 + 1);
        out->str1 = reply.substr(0, c1);
        if (c1 != std::wstring::npos)
            out->str2 = reply.substr(c1 + 1, c2 == std::wstring::npos ? c2 : c2 - c1 - 1);
        if (c2 != std::wstring::npos) out->str3 = reply.substr(c2 + 1);
    }
    for (std::wstring* text : {&out->str1, &out->str2, &out->str3}) {
        std::wstring kept;
        for (wchar_t c : *text) {
            if (c != L'"') kept.push_back(c);
        }
        *text = kept;
    }
    return 1;
}

int CDeviceCommand::StreamClear(const kx::CommandRow& row, stFunctionParam*, stFunctionParam*) {
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    if (m_link->SendCommand(kx::LinkNarrow(row.header), 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    char answer[8];
    uint32_t count = sizeof answer;
    if (m_link->ReadBinary(answer, count, 10000, 1) != 0 || count < sizeof answer) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    if (m_connection) m_connection->SetLastHandle(0);
    return 1;
}

int CDeviceCommand::StreamStatus(const kx::CommandRow& row, stFunctionParam*, stFunctionParam* out) {
    if (!out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    int32_t values[3] = {out->int1, out->int2, out->int3};
    const int result = ReadStreamStatus(row.id, values);
    out->int1 = values[0];
    out->int2 = values[1];
    out->int3 = values[2];
    return result;
}

namespace {

bool IsWhiteByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The reply's leading integer as the wide reading takes it: white space, a sign, digits.
int32_t LeadingInteger(const char* at, const char* end) {
    while (at < end && IsWhiteByte(*at)) ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    int64_t value = 0;
    while (at < end && *at >= '0' && *at <= '9') {
        if (value < INT64_MAX / 10) value = value * 10 + (*at - '0');
        ++at;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// The usual fields, "digits,digits,digits" up to the reply's end with at most nine digits each (no
// white space, sign, quote or further field), in one pass; false for anything else, which the
// general reading takes (it reads these the same).
bool ParsePlainStatusFields(const char* at, const char* end, int32_t* values) {
    for (int i = 0; i < 3; ++i) {
        const char* start = at;
        int32_t value = 0;
        while (at < end && *at >= '0' && *at <= '9' && at - start < 9) value = value * 10 + (*at++ - '0');
        if (at == start) return false;
        if (i < 2 ? (at == end || *at != ',') : at != end) return false;
        values[i] = value;
        ++at;
    }
    return true;
}

// The three numbers of an ASCII status reply ("<header> stack,handle,drop"), read as the reply's
// wide reading does: the header cut at the first blank, outer quotes dropped, comma fields (a
// trailing empty field is none). false when the reply has no header or fewer than three fields.
bool ParseStatusBytes(const std::string& reply, int32_t* values) {
    const size_t blank = reply.find(' ');
    if (blank == std::string::npos) return false;
    const char* at = reply.data() + blank + 1;
    const char* end = reply.data() + reply.size();
    if (ParsePlainStatusFields(at, end, values)) return true;
    if (at < end && *at == '"') ++at;
    if (at < end && end[-1] == '"') --end;
    int found = 0;
    while (at < end && found < 3) {
        const char* fieldEnd = at;
        while (fieldEnd < end && *fieldEnd != ',') ++fieldEnd;
        values[found++] = LeadingInteger(at, fieldEnd);
        at = fieldEnd < end ? fieldEnd + 1 : end;
    }
    return found == 3;
}

bool IsAscii(const std::string& text) {
    unsigned char seen = 0;  // one pass without a branch per byte
    for (const char c : text) seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

}  // namespace

const std::string* CDeviceCommand::StatusQueryBytes(int id) {
    struct Query {
        int id;
        std::string bytes;
    };
    static const std::array<Query, 3> queries = [] {
        std::array<Query, 3> made{};
        const int ids[3] = {178, 191, 205};
        for (size_t i = 0; i < made.size(); ++i) {
            made[i].id = ids[i];
            if (const kx::CommandRow* r = FindRow(ids[i]))
                made[i].bytes =
                    kx::LinkNarrow(kx::FillPlaceholders(std::wstring(r->header) + r->querySuffix, {}));
        }
        return made;
    }();
    for (const Query& q : queries)
        if (q.id == id && !q.bytes.empty()) return &q.bytes;
    return nullptr;
}

int CDeviceCommand::ReadStreamStatus(int id, int32_t* values) {
    if (!values) return 0;
    const kx::CommandRow* row = FindRow(id);
    if (!row || row->handler != &CDeviceCommand::StreamStatus) return 0;
    const std::string* query = StatusQueryBytes(id);
    if (m_link && query) {
        std::unique_lock<std::recursive_timed_mutex> hold(m_exchange, std::try_to_lock);
        if (!hold.owns_lock() && !hold.try_lock_for(std::chrono::milliseconds(m_waitLimitMs))) {
            Fail(DispatchError::Busy);
            return 0;
        }
        std::string& reply = m_statusReply;
        if (m_link->SendQueryRecoverBytes(*query, reply, 1) != 0) {
            Fail(DispatchError::LinkFailed);
            return 0;
        }
        if (kx::GetLinkDiagnostics())
            Trace(
                "CDeviceCommand::FunctionCall_Read", kx::LinkWide(*query) + L" -> " + kx::LinkWide(reply), 2);
        if (IsAscii(reply)) {
            int32_t read[3] = {0, 0, 0};
            if (!ParseStatusBytes(reply, read)) {
                Fail(DispatchError::BadReply);
                return 0;
            }
            for (int i = 0; i < 3; ++i) values[i] = read[i];
            return 1;
        }
        // Other bytes read in the wire's code page, as every reply does.
        stCommandRequest record;
        record.id = id;
        record.mode = 3;
        stFunctionParam out;
        record.out = &out;
        if (!ParseReply(record, kx::LinkWide(reply))) return 0;
        return StatusFields(out.str1, values);
    }
    stFunctionParam reply;
    stCommandRequest record;
    record.id = id;
    record.mode = 3;
    record.queryText = std::wstring(row->header) + row->querySuffix;
    record.out = &reply;
    const int result = FunctionCall_Read(&record);
    if (!result) return 0;
    return StatusFields(reply.str1, values) ? result : 0;
}

int CDeviceCommand::StatusFields(std::wstring& text, int32_t* values) {
    std::vector<std::wstring> fields;
    SplitCommaList(fields, text);
    if (fields.size() < 3) {
        Fail(DispatchError::BadReply);
        return 0;
    }
    for (int i = 0; i < 3; ++i)
        values[i] = static_cast<int32_t>(kx::ParseLeadingInteger(fields[static_cast<size_t>(i)]));
    return 1;
}

int CDeviceCommand::Get_MEAS_OUTP_STAT_CheckSum(int received) {
    if (!m_connection || !m_connection->SupportsStreamRetry() || received == 0) return 0;
    // Free or this thread's own (nearly always): taken without the clock read of a timed wait.
    std::unique_lock<std::recursive_timed_mutex> hold(m_exchange, std::try_to_lock);
    if (!hold.owns_lock() && !hold.try_lock_for(std::chrono::milliseconds(m_waitLimitMs))) return -1;
    int32_t status[3] = {0, 0, 0};
    if (!ReadStreamStatus(178, status)) return -1;
    const int32_t stack = status[0];
    const int32_t handle = status[1];
    const int32_t drop = status[2];
    IDispatchHost* host = Host();
    if (host && host->DebugLogOption() == 1) {
        m_connection->PutDevIoLog(
            kx::FormatW(L"CSlaveTable(%d)::Get_MEAS_OUTP_STAT_CheckSum(RcvCount=%d) MEAS_OUTP_STAT drop=%d, "
                        L"handle=%d(handle defference=%d), stack=%d",
                        m_connection->UnitNumber(),
                        received,
                        drop,
                        handle,
                        handle - m_connection->LastHandle() - received,
                        stack),
            0);
    }
    if (m_connection->LastHandle() > handle) m_connection->SetLastHandle(handle);
    // Reported as it is, also while a settings page is open: hidden losses would never be retried.
    const int lost = handle - m_connection->LastHandle() - received;
    m_connection->SetLastHandle(handle);
    return lost;
}

int CDeviceCommand::GetInternalCheckSum(int received, int counter) {
    if (!m_connection || !m_connection->SupportsStreamRetry() || received == 0) return 0;
    const int lost = counter - m_connection->LastHandle() - received;
    m_connection->SetLastHandle(counter);
    IDispatchHost* host = Host();
    if (lost != 0 && host && host->DebugLogOption() == 1) {
        m_connection->PutDevIoLog(
            kx::FormatW(
                L"CSlaveTable(%d)::GetInternalCheckSum(breakSum=%d)", m_connection->UnitNumber(), lost),
            0);
    }
    return lost;
}

int CDeviceCommand::DataAck(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    inp->binKind = 1;
    inp->binWord = 0;
    inp->freeRun = 1;
    stCommandRequest record;
    record.id = row.id;
    record.mode = 3;
    record.queryText = std::wstring(row.header) + row.querySuffix;
    record.inp = inp;
    record.out = out;
    const int result = FunctionCall_Read(&record);
    if (out->str1 != L"OK") {
        if (m_connection) {
            m_connection->PutDevIoLog(
                kx::FormatW(
                    L"!!!!!!!!!!! %ls = %ls !!!!!!!!!!!!!!!!", record.queryText.c_str(), out->str1.c_str()),
                1);
        }
        Fail(DispatchError::BadReply);
        return 0;
    }
    return result;
}

int CDeviceCommand::TransferSource(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    stCommandRequest record;
    if (!MakeRecord(row, inp, out, record)) return 0;
    record.commandText = inp->code == 0   ? L":TRANS:SOUR DISK,%s"
                         : inp->code == 2 ? L":TRANS:SOUR MEM,%s"
                                          : L":TRANS:SOUR MEM";
    return ExecCommandRecord(&record);
}

int CDeviceCommand::CaptureData(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    // The range goes as the transfer range does (the set rule of id 219).
    stCommandRequest range;
    range.id = 219;
    range.mode = 2;
    range.commandText = std::wstring(row.header) + row.setSuffix;
    range.inp = inp;
    if (!ExecCommandRecord(&range)) return 0;
    inp->binKind = 1;
    inp->binWord = 2;
    stCommandRequest header;
    header.id = row.id;
    header.mode = 2;
    header.queryText = std::wstring(row.header) + row.querySuffix;
    header.inp = inp;
    header.out = out;
    if (!FunctionCall_ReadBinaryHeader(&header, 1) || out->binLength < 1) return 0;
    if (!out->binBuffer) AllocateBinaryBuffer(*out);
    inp->binKind = 1;
    inp->binTrailer = 0;
    if (!out->binBuffer) return 0;
    stCommandRequest body;
    body.id = row.id;
    body.mode = 3;
    body.inp = inp;
    body.out = out;
    return FunctionCall_ReadBinary(&body, 1);
}

int CDeviceCommand::CaptureHead(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    inp->binKind = 1;
    inp->binWord = 0;
    stCommandRequest header;
    header.id = row.id;
    header.mode = 3;
    header.queryText = std::wstring(row.header) + row.querySuffix;
    header.inp = inp;
    header.out = out;
    if (!FunctionCall_ReadBinaryHeader(&header, 1) || out->binLength < 1) return 0;
    AllocateBinaryBuffer(*out);  // always sized to the announced length
    inp->binKind = 1;
    inp->binTrailer = 0;
    stCommandRequest body;
    body.id = 226;
    body.mode = 3;
    body.inp = inp;
    body.out = out;
    return FunctionCall_ReadBinary(&body, 1);
}

int CDeviceCommand::FileList(const kx::CommandRow& row, stFunctionParam*, stFunctionParam* out) {
    if (!out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    const std::wstring query = std::wstring(row.header) + row.querySuffix;
    std::wstring reply;
    if (m_link->SendQueryWaitLine(query, reply, 1) != 0) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    Trace("CDeviceCommand::FunctionCall_Read", query + L" -> " + reply, 2);
    out->str2 = reply;
    if (!CutReplyHeader(reply)) {
        Fail(DispatchError::BadReply);
        return 0;
    }
    StripQuotes(reply);
    out->str1 = reply;
    return 1;
}

int CDeviceCommand::FileRange(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    const int result = RunRow(row, inp, out);
    Pause(80);  // the logger needs the pause before the block header, also after a failed set
    return result;
}

int CDeviceCommand::InterfaceReset(const kx::CommandRow& row, stFunctionParam*, stFunctionParam*) {
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    const std::string line = kx::LinkNarrow(std::wstring(row.header) + row.querySuffix) + "\r\n";
    m_link->WriteLn(line.c_str(), static_cast<uint32_t>(line.size()), 10000);
    Pause(m_link->Timeouts().SendDelay);
    std::string reply;
    if (!ReadOneLine(*m_link, reply)) {
        Fail(DispatchError::LinkFailed);
        return 0;
    }
    return 1;
}

int CDeviceCommand::RelayInfo(const kx::CommandRow& row, stFunctionParam*, stFunctionParam* out) {
    if (!out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    stCommandRequest record;
    record.id = row.id;
    record.mode = 3;
    // The relay group travels in out.freeRun here.
    record.queryText = out->freeRun >= 1 && out->freeRun <= 5
                           ? std::wstring(row.header) + DecimalText(out->freeRun) + row.querySuffix
                           : std::wstring(row.header) + row.querySuffix;
    record.out = out;
    return ExecCommandRecord(&record);
}

int CDeviceCommand::SetWithOwnOut(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam*) {
    stFunctionParam own;
    stCommandRequest record;
    if (!MakeRecord(row, inp, &own, record)) return 0;
    record.mode = 2;
    record.inp = inp;
    record.out = &own;
    return ExecCommandRecord(&record);
}

int CDeviceCommand::RemotePeriod(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam*) {
    if (!inp) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    stCommandRequest record;
    record.id = row.id;
    record.mode = 1;
    record.commandText = std::wstring(row.header) + kx::EscapePercent(inp->str1);
    return ExecCommandRecord(&record);
}

int CDeviceCommand::OutputRawWrite(const kx::CommandRow&, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp || !out) {
        Fail(DispatchError::NoRecord);
        return 0;
    }
    if (!m_link) {
        Fail(DispatchError::NoLink);
        return 0;
    }
    // Only bytes the caller's buffer holds go out.
    if (inp->binLength < 0 ||
        (inp->binLength > 0 &&
         (!inp->binBuffer || static_cast<uint32_t>(inp->binLength) > inp->binCapacity))) {
        Fail(DispatchError::BlockTooLarge);
        return 0;
    }
    uint32_t count = static_cast<uint32_t>(inp->binLength);
    const int result = m_link->WriteRaw(reinterpret_cast<const char*>(inp->binBuffer), count, 10000);
    out->binLength = static_cast<int32_t>(count);
    if (result != 0) Fail(DispatchError::LinkFailed);
    return result == 0 ? 1 : 0;
}
