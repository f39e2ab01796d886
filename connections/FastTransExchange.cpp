// The exchanges of the high-speed transfer with the logger: size query, memory header, fast-mode file
// transfer, memory transfer in blocks of records, closing sequence, recovery and draining.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "connections/FastTrans.h"
#include "devicelink/DevIo.h"
#include "devicelink/LinkTypes.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"

using namespace kx;

namespace {

// Largest read of a file transfer and of a drain; the last piece of a file is shorter. A file of
// 40000 bytes arrives as 16384, 16384 and 7232.
constexpr uint32_t kFilePiece = 16384;
constexpr uint32_t kRamPiece = 65536;
constexpr uint32_t kRamBuffer = kRamPiece + 100;
constexpr uint32_t kRecordsPerBlock = 2000;
// Limit for m_retry, which counts reopen attempts and is set back to 0 when data arrives. Reopens
// that succeed but bring no data are bounded separately below.
constexpr int kRetryLimit = 10;
// Successful recoveries in a row without a byte of progress before a transfer gives up: a logger
// that drops the link after every reopen would otherwise be retried for ever.
constexpr int kRecoveriesWithoutProgress = 10;

// On these two tabs the first link fault ends the transfer; no reopen is tried.
bool IsNoRecoveryTab(int tabType) {
    return tabType == 0 || tabType == 3;
}

// The target file: bytes are written at the current offset, which a memory recovery moves back to
// the start of the header or block it asks for again, so nothing stays in the file twice.
class CTargetFile {
public:
    explicit CTargetFile(const std::wstring& path)
        : m_path(path), m_stream(m_path, std::ios::binary | std::ios::out | std::ios::trunc) {}
    bool IsOpen() const { return m_stream.is_open(); }
    // The offset moves only after the stream has taken the bytes, so after a failed write it still
    // marks the end of the last accepted one.
    bool Write(const char* bytes, uint64_t count) {
        m_stream.write(bytes, static_cast<std::streamsize>(count));
        if (!m_stream) return false;
        m_offset += count;
        return true;
    }
    uint64_t Offset() const { return m_offset; }
    // The file keeps its old length here. If the repeated step writes less than the faulted one
    // did, Close() cuts the remainder.
    void RewindTo(uint64_t offset) {
        m_stream.seekp(static_cast<std::streamoff>(offset));
        m_offset = offset;
    }
    // Closes the file and cuts what lies beyond the last byte written.
    void Close() {
        // Makes a second call harmless: the transfers call Close() themselves and the destructor
        // calls it again.
        if (!m_stream.is_open()) return;
        // Closing flushes the stream's buffer, so the size read below is the one on disk.
        m_stream.close();
        std::error_code error;
        // On failure file_size returns the largest possible value, which would pass the
        // comparison. The error is therefore tested as well, after the call has set it.
        if (std::filesystem::file_size(m_path, error) > m_offset && !error)
            std::filesystem::resize_file(m_path, m_offset, error);
    }
    ~CTargetFile() { Close(); }

private:
    // Must stay declared before m_stream: members are initialised in declaration order, and the
    // stream is opened from this path.
    std::filesystem::path m_path;
    std::ofstream m_stream;
    uint64_t m_offset = 0;
};

}  // namespace

std::string CFastTrans::SourceCommand(const std::wstring& source) const {
    return ":FILE:TRANS:SOUR \"" + LinkNarrow(source) + "\"";
}

bool CFastTrans::SendLine(const std::string& command) {
    return m_link && m_link->SendCommand(command, 0) == 0;
}

// count goes in as the number of bytes wanted and comes back as the number that arrived. Callers
// must set it again before each read, and must check it where a short answer matters.
int CFastTrans::ReadExact(char* buffer, uint32_t& count, int timeoutMs) {
    if (!m_link) {
        count = 0;
        return kLinkNoTransport;
    }
    return m_link->ReadBinary(buffer, count, timeoutMs, 0);
}

// Confirms that the status bytes arrived; their content is not examined. bytes may be at most 4,
// the size of the local buffer. arrived is filled on failure too, so the caller can trace how much
// came.
bool CFastTrans::ReadStatus(int bytes, int timeoutMs, uint32_t* arrived) {
    char status[4] = {};
    uint32_t count = static_cast<uint32_t>(bytes);
    const int result = ReadExact(status, count, timeoutMs);
    if (arrived) *arrived = count;
    return result == 0 && count == static_cast<uint32_t>(bytes);
}

// Selects the source first, because the size query itself names no file. The result is 0 for a
// failed exchange, a reply without a blank or one without digits after it, so callers cannot tell
// these from an empty file.
uint64_t CFastTrans::QueryFileSize(const std::wstring& source) {
    const std::string command = SourceCommand(source);
    if (!SendLine(command)) {
        TraceAscii(command + "Error occurred in transmission");
        return 0;
    }
    std::string reply;
    if (!m_link || m_link->SendQuery(":FILE:TRANS:SIZE?", reply, 10000, 5000) != 0) {
        TraceAscii(":FILE:TRANS:SIZE? Error occurred in transmission");
        return 0;
    }
    const size_t blank = reply.find(' ');
    if (blank == std::string::npos) return 0;
    uint64_t size = 0;
    for (size_t i = blank + 1; i < reply.size() && reply[i] >= '0' && reply[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(reply[i] - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With size at
        // 1844674407370955161 a further digit 5 still fits into 64 bits, while a 6 is rejected.
        if (size > (UINT64_MAX - digit) / 10) return 0;  // not a size any logger has
        size = size * 10 + digit;
    }
    return size;
}

// Fills m_ramHeader, which TransferRam depends on. It is cleared first, so each early return
// leaves a header that is not valid; the new one is stored only after the drain and the close.
void CFastTrans::ReadRamHeader() {
    m_ramHeader = stFastTransRamHeader{};
    for (const char* command : {":TRANS:SOUR MEM", ":TRANS:OPEN?"}) {
        if (!SendLine(command)) {
            TraceAscii(std::string(command) + "Error occurred in transmission");
            return;
        }
    }
    stFastTransRamHeader header;
    bool valid = false;
    char open[4] = {};
    uint32_t count = 3;
    // All three bytes must be there before the third is looked at; its lowest bit set means the
    // logger refused the open.
    if (ReadExact(open, count, m_timing.replyMs) == 0 && count == 3 && (open[2] & 1) == 0) {
        bool sent = true;
        for (const char* command : {":TRANS:ID 0", ":TRANS:OUTP:HEAD?"}) {
            if (!SendLine(command)) {
                TraceAscii(std::string(command) + "Error occurred in transmission");
                sent = false;
                break;
            }
        }
        char piece[10] = {};
        count = 10;
        uint32_t length = 0;
        if (sent && ReadExact(piece, count, m_timing.replyMs) == 0 && ParseBlockLength(piece, length)) {
            header.headerSize = length;
            TraceAscii(" RAM header size=" + std::to_string(length));
            if (length != 0) {
                header.recordSize = m_host.RecordBytes();
                std::vector<char> line(static_cast<size_t>(length) + 101);
                // Reads the header line by line until a read fails or brings no text. The end is
                // not worked out from the length, so running into the timeout is a normal way out.
                for (;;) {
                    std::string text;
                    int continues = 1;
                    int result = 0;
                    // ReadLn may hand over a long line in parts and sets continues while more
                    // follows. The size test stops the joining once the text exceeds the announced
                    // header length.
                    while (continues && text.size() <= length) {
                        uint32_t size = length;
                        result = m_link->ReadLn(line.data(), size, continues, m_timing.replyMs);
                        if (result != 0) break;
                        text.append(line.data(), size);
                    }
                    if (result != 0 || text.empty()) break;
                    const size_t equals = text.find('=');
                    // Digits are taken directly after the first '=', so a line with "Count=1500"
                    // gives 1500. If several lines match, the last one stands.
                    if (text.find("Count") != std::string::npos && equals != std::string::npos) {
                        uint64_t value = 0;
                        // The value is clamped at each digit, so the next step computes at most
                        // 4294967295 * 10 + 9, which fits easily into 64 bits, and the cast below
                        // cannot cut anything off.
                        for (size_t i = equals + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                            value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'),
                                                       UINT32_MAX);
                        header.recordCount = static_cast<uint32_t>(value);
                    }
                }
                // Valid means that a nonzero header length was announced. It does not depend on a
                // record count having been found.
                valid = true;
            }
        }
    }
    // Drain what the logger still sends, then close the memory.
    for (;;) {
        // Leftover header bytes would otherwise be read as the status of the close command.
        char rest[100];
        uint32_t got = sizeof rest;
        const int result = ReadExact(rest, got, 1000);
        if (result != 0 || got == 0) break;
    }
    // The close is best effort: its outcome changes neither the header nor its valid flag.
    if (SendLine(":TRANS:CLOSE?")) ReadStatus(2, m_timing.replyMs);
    header.valid = valid;
    m_ramHeader = header;
}

// Copies size bytes from the logger's file into target and returns a kFastTrans code. It does not
// close the file on the logger; that exchange is in CloseTransfer. size decides when the loop
// ends, as the stream carries no end mark that is looked for here.
int CFastTrans::TransferFile(const std::wstring& source, const std::wstring& target, uint64_t size) {
    int row = 0;
    {
        // The lock covers just the copy of the row, so the queue stays usable during the long link
        // exchanges.
        std::lock_guard<std::mutex> hold(m_queueLock);
        row = m_currentRow;
    }
    const std::string sourceCommand = SourceCommand(source);
    if (!SendLine(sourceCommand)) {
        TraceAscii(sourceCommand + " Error occurred in transmission");
        return kFastTransFailed;
    }
    // The target is opened before the logger is asked to open the source, so a path that cannot be
    // written leaves no open file on the logger.
    CTargetFile file(target);
    if (!file.IsOpen()) {
        m_host.ShowFileError(target);
        Trace(L"new CFile(" + target + L") Error occurred");
        if (!SendLine(":FILE:TRANS:FASTMODE OFF"))
            TraceAscii(":FILE:TRANS:FASTMODE OFF Error occurred in transmission");
        // The cast through intptr_t extends the sign to pointer width, so the receiver gets -2
        // again when it converts the value back to signed.
        m_host.PostToConnection(
            WM_APP_HIGH_SPEED_EVENT, static_cast<uintptr_t>(static_cast<intptr_t>(-2)), 0);
        return kFastTransNoTarget;
    }
    if (!SendLine(":FILE:TRANS:OPEN?")) {
        TraceAscii(":FILE:TRANS:OPEN? Error occurred in transmission");
        return kFastTransFailed;
    }
    char open[4] = {};
    uint32_t count = 3;
    if (ReadExact(open, count, m_timing.replyMs) != 0 || count != 3) {
        TraceAscii(":FILE:TRANS:OPEN? Error occurred when receiving status");
        return kFastTransFailed;
    }
    if (open[2] & 1) {
        TraceAscii(":FILE:TRANS:OPEN? Error occurs due to abnormal status");
        return kFastTransAbnormal;
    }
    std::vector<char> buffer;
    try {
        buffer.resize(kFilePiece);
    } catch (const std::bad_alloc&) {
        TraceAscii("Error that memory could not be secured");
        return kFastTransNoBuffer;
    }
    TraceAscii(":FILE:TRANS:FASTMODE ON send");
    if (!SendLine(":FILE:TRANS:FASTMODE ON")) {
        TraceAscii(":FILE:TRANS:FASTMODE ON Error occurred in transmission");
        return kFastTransFailed;
    }
    TraceAscii(":FILE:TRANS:FASTOUTP 0? send");
    // This single request starts the whole stream from offset 0. The loop below sends nothing per
    // piece and just reads, which is why a stop has to abort the stream and drain what is still on
    // its way.
    if (!SendLine(":FILE:TRANS:FASTOUTP 0?")) {
        TraceAscii(":FILE:TRANS:FASTOUTP 0? Error occurred in transmission");
        return kFastTransFailed;
    }
    m_throttleSecond = -1;
    m_throttlePercent = -1;
    uint64_t position = 0;
    int result = kFastTransOk;
    while (position < size) {
        if (m_stopRequest.load()) {
            if (m_dialog) m_dialog->PostProgress(row, kRowStopped);
            TraceAscii(":FILE:TRANS:FASTABORT send");
            // A failed abort does not skip the drain; it only makes the result a failure instead
            // of a stop.
            if (!SendLine(":FILE:TRANS:FASTABORT")) {
                TraceAscii(":FILE:TRANS:FASTABORT sending error");
                result = kFastTransFailed;
            }
            TraceAscii(":FILE:TRANS:FASTABORT Returned from sending");
            CleaningFastTrans();
            m_host.Sleep(m_timing.stopSettleMs);
            if (m_dialog) m_dialog->ResetButtons();
            if (result != kFastTransFailed) result = kFastTransStopped;
            break;
        }
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(size - position, kFilePiece));
        m_host.Sleep(m_pauseMs);
        // Each piece starts with the full number of reopen attempts. The recoveries counter below
        // is also new for each piece, so faults spread over a long file do not add up.
        m_retry = 0;
        uint32_t got = piece;
        int error = ReadExact(buffer.data(), got, m_timing.replyMs);
        bool leave = false;
        int recoveries = 0;
        while (error != 0) {
            // The bytes of a failed read are dropped: the recovery asks again from this position.
            if (m_stopRequest.load()) {
                result = kFastTransStopped;
                leave = true;
                break;
            }
            m_host.Trace(L"Error occurred in ReadBinary (Size =" + std::to_wstring(got) + L") Pos=" +
                         std::to_wstring(position) + L",Err=" + std::to_wstring(error) +
                         L" Retry=1 execution");
            if (m_dialog) m_dialog->PostProgress(row, kRowReadError);
            ReportFileProgress(got, position, size, kRowReadError);
            if (IsNoRecoveryTab(m_tabType)) {
                result = kFastTransFailed;
                leave = true;
                break;
            }
            // The tenth recovery for one piece is still tried, the eleventh is not. position
            // counts only bytes already written, so the logger resumes exactly at the end of the
            // file and the target needs no rewind.
            if (++recoveries > kRecoveriesWithoutProgress ||
                !RecoveryFastTrans(static_cast<int64_t>(position))) {
                // A recovery also returns 0 when a stop interrupted it. Asking here keeps that
                // from being shown as an error.
                if (m_stopRequest.load()) {
                    result = kFastTransStopped;
                    leave = true;
                    break;
                }
                if (m_dialog) m_dialog->PostProgress(row, kRowError);
                TraceAscii("Fast transfer retry over error");
                m_resultCode = kRowError;
                result = kFastTransFailed;
                leave = true;
                break;
            }
            m_host.Sleep(m_pauseMs);
            m_retry = 0;
            got = piece;
            // The whole piece is read again into the start of the buffer, over whatever the failed
            // read left there.
            error = ReadExact(buffer.data(), got, m_timing.replyMs);
        }
        if (leave) break;
        AddTransferred(got);
        m_retry = 0;
        ReportFileProgress(got, position, size, 0);
        // The read can succeed with fewer bytes than asked for. Such a piece ends the transfer and
        // is not written, although its bytes were already counted as transferred.
        if (got < piece) {
            TraceAscii("Received data size does not match and error occurs");
            result = kFastTransShortRead;
            break;
        }
        if (!file.Write(buffer.data(), piece)) {
            Trace(L"Error occurred when writing " + target);
            result = kFastTransFailed;
            break;
        }
        position += piece;
    }
    // A stopped or failed transfer leaves the pieces written so far in the target.
    file.Close();
    return result;
}

// Copies the logger's memory as a sequence of steps: open, header, blocks of records, close.
// ReadRamHeader must have run before; without a valid header the answer is kFastTransOk and no
// target file is created. Each step can be repeated on its own after a recovery.
int CFastTrans::TransferRam(const std::wstring& target) {
    if (!m_ramHeader.valid) return kFastTransOk;
    int row = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        row = m_currentRow;
    }
    m_retry = 0;
    std::vector<char> buffer(kRamBuffer);
    CTargetFile file(target);
    if (!file.IsOpen()) {
        m_host.ShowFileError(target);
        Trace(L"Error occurred in new CFile(" + target + L")");
        m_host.PostToConnection(
            WM_APP_HIGH_SPEED_EVENT, static_cast<uintptr_t>(static_cast<intptr_t>(-2)), 0);
        return kFastTransNoTarget;
    }
    const uint32_t records = m_ramHeader.recordCount;
    enum class Phase { Open, Header, Blocks, Close, Done };
    Phase phase = Phase::Open;
    // Records are numbered from 1. With 4500 records the blocks are 1 to 2000, 2001 to 4000 and
    // 4001 to 4500.
    uint64_t start = 1;
    int result = kFastTransOk;
    // Counts over all steps and returns to 0 when a piece of block data arrives. A repeated open
    // or header alone does not count as progress.
    int recoveries = 0;
    m_throttleSecond = -1;
    m_throttlePercent = -1;
    // The codes passed through here must be negative, because the step loop takes 0 and above as
    // success.
    auto fail = [&](const std::string& text, int code = kFastTransFailed) {
        if (!text.empty()) TraceAscii(text);
        return code;
    };
    // One step of the transfer; a negative answer is a failure of that step.
    auto runOpen = [&]() -> int {
        for (const char* command : {":TRANS:SOUR MEM", ":TRANS:OPEN?"})
            if (!SendLine(command)) return fail(std::string(command) + "Error occurred in transmission");
        char open[4] = {};
        uint32_t count = 3;
        if (ReadExact(open, count, m_timing.replyMs) != 0 || count != 3)
            return fail(":TRANS:OPEN?Error occurred when receiving status");
        if (open[2] & 1)
            return fail(":FILE:TRANS:OPEN? Error occurs due to abnormal status", kFastTransAbnormal);
        if (!SendLine(":TRANS:ID 0")) return fail(":TRANS:ID 0Error occurred in transmission");
        return 0;
    };
    auto runHeader = [&]() -> int {
        const std::string command = ":TRANS:OUTP:HEAD?";
        if (!SendLine(command)) return fail(command + "Error occurred in transmission");
        char piece[10] = {};
        uint32_t count = 10;
        uint32_t length = 0;
        if (ReadExact(piece, count, m_timing.replyMs) != 0 || !ParseBlockLength(piece, length))
            return fail(command + "Error occurred when receiving header size");
        TraceAscii(" RAM header size=" + std::to_string(length));
        if (length == 0) return fail(command + "Error occurs at header size 0");
        std::vector<char> header(length);
        count = length;
        if (ReadExact(header.data(), count, m_timing.replyMs) != 0)
            return fail(command + "Error occurred when receiving header");
        if (!file.Write(header.data(), length)) return fail("RAM.QZV write error");
        // The two status bytes follow the data and must be taken off the link, or the next reply
        // would be read out of step.
        if (!ReadStatus(2, m_timing.replyMs))
            return fail(command + "Error occurred when receiving header status");
        return 0;
    };
    // One block of records; 1 when a stop request ended it.
    auto runBlock = [&]() -> int {
        // Computed in 64 bits, so adding the block size cannot wrap near the largest record count.
        // The last block is cut to the count: start 4001 of 4500 ends at 4500, not 6000.
        const uint64_t end = std::min<uint64_t>(start + kRecordsPerBlock - 1, records);
        const std::string range = ":TRANS:OUTP:DATA " + std::to_string(start) + ", " + std::to_string(end);
        for (const std::string& command :
             {std::string(":TRANS:ID 0"), range, std::string(":TRANS:OUTP:DATA?")})
            if (!SendLine(command)) return fail(command + "Error occurred in transmission");
        const std::string command = ":TRANS:OUTP:DATA?";
        char piece[10] = {};
        uint32_t count = 10;
        if (ReadExact(piece, count, m_timing.replyMs) != 0)
            return fail(command + "Error occurred when receiving binary");
        uint32_t length = 0;
        if (!ParseBlockLength(piece, length))
            return fail(command + "An error occurred in the received contents of the binary header");
        TraceAscii(" RAM data size=" + std::to_string(length));
        // The announced length includes the two bytes read separately below, so a smaller one
        // would make length - 2 wrap to a huge value.
        if (length < 2) return fail(command + "RAM data size 0 error occurred");
        char word[2];
        count = 2;
        if (ReadExact(word, count, m_timing.replyMs) != 0)
            return fail(command + "Error occurred when receiving status");
        if (!file.Write(word, 2)) return fail("RAM.QZV write error");
        // The first two bytes are already in the file. A length of 150000 is thus read as 2,
        // 65536, 65536 and 18926 bytes.
        uint32_t remaining = length - 2;
        for (;;) {
            // Tested before the end of the block, so a stop is also seen when all data has
            // arrived. The block's status is then still unread and is left to the drain in the
            // step loop.
            if (m_stopRequest.load()) return 1;
            if (remaining == 0) break;
            // Progress is reported in records here, not in bytes: the first record of the block
            // against the total.
            ReportFileProgress(0, start, records, 0);
            const uint32_t part = std::min(remaining, kRamPiece);
            count = part;
            if (ReadExact(buffer.data(), count, m_timing.replyMs) != 0)
                return fail(command + "Error occurred when receiving data");
            AddTransferred(part);
            m_retry = 0;
            recoveries = 0;
            if (!file.Write(buffer.data(), part)) return fail("RAM.QZV write error");
            remaining -= part;
        }
        if (!ReadStatus(2, m_timing.replyMs))
            return fail(command + "Error occurred when receiving binary status");
        return 0;
    };
    auto runClose = [&]() -> int {
        const std::string command = ":TRANS:CLOSE?";
        if (!SendLine(command)) return fail(command + "Error occurred in transmission");
        if (!ReadStatus(2, m_timing.replyMs)) return fail(command + "Error occurred when receiving status");
        return 0;
    };

    uint64_t stepOffset = 0;
    while (phase != Phase::Done) {
        // Everything the step writes lies behind this offset, so a fault can undo the step as a
        // whole.
        stepOffset = file.Offset();
        int step = 0;
        switch (phase) {
            case Phase::Open:
                step = runOpen();
                break;
            case Phase::Header:
                step = runHeader();
                break;
            case Phase::Blocks:
                step = records == 0 ? 0 : runBlock();
                // After a stop the rest of the block is drained and the loop goes on to Close, so
                // the logger's memory is still closed. A successful close leaves result at
                // kFastTransStopped.
                if (step == 1) {
                    if (m_dialog) m_dialog->PostProgress(row, kRowStopped);
                    CleaningFastTrans();
                    m_host.Sleep(m_timing.stopSettleMs);
                    if (m_dialog) m_dialog->ResetButtons();
                    if (result == kFastTransOk) result = kFastTransStopped;
                    phase = Phase::Close;
                    continue;
                }
                break;
            case Phase::Close:
                step = runClose();
                break;
            case Phase::Done:
                break;
        }
        if (step >= 0) {
            if (phase == Phase::Open) {
                phase = Phase::Header;
            } else if (phase == Phase::Header) {
                // Without records a block request would have no valid range, so the header alone
                // makes up the file.
                phase = records == 0 ? Phase::Close : Phase::Blocks;
            } else if (phase == Phase::Blocks) {
                start += kRecordsPerBlock;
                if (start > records) phase = Phase::Close;
            } else if (phase == Phase::Close) {
                phase = Phase::Done;
            }
            continue;
        }
        result = step;
        if (m_dialog) m_dialog->PostProgress(row, kRowReadError);
        if (IsNoRecoveryTab(m_tabType)) break;
        // A fault after a stop request is reported as the stop, and no reopen is started.
        if (m_stopRequest.load()) {
            result = kFastTransStopped;
            break;
        }
        if (++recoveries > kRecoveriesWithoutProgress || !RecoveryFastTransRam()) {
            if (m_stopRequest.load()) result = kFastTransStopped;
            break;
        }
        // The step is asked again from its beginning: what it wrote before the fault goes.
        result = kFastTransOk;
        m_retry = 0;
        // A fault in the second block puts the file back to the end of the first. start has not
        // moved yet, so the same records are asked for again.
        file.RewindTo(stepOffset);
        // The recovery has already opened the memory and set the ID, so an interrupted open
        // continues with the header. The other steps are repeated as they are.
        if (phase == Phase::Open) phase = Phase::Header;
    }
    file.Close();
    return result;
}

// Ends the file transfer on the logger and hands result back unchanged when the close is
// confirmed. m_retry is not reset between the rounds, so their reopens count towards one common
// limit.
int CFastTrans::CloseTransfer(int result) {
    // An error the transfer already had is kept; a failed close replaces only a result of 0.
    const int failed = result != 0 ? result : kFastTransFailed;
    bool offSent = false;
    for (;;) {
        if (!offSent) {
            TraceAscii(":FILE:TRANS:FASTMODE OFF send");
            if (!SendLine(":FILE:TRANS:FASTMODE OFF")) {
                TraceAscii(":FILE:TRANS:FASTMODE OFF Error occurred in transmission");
                // Position -1 asks for a recovery that closes the file on the logger but does not
                // restart the stream.
                if (!IsNoRecoveryTab(m_tabType) && RecoveryFastTrans(-1)) continue;
                return failed;
            }
            offSent = true;
        }
        TraceAscii(":FILE:TRANS:CLOSE? send");
        if (!SendLine(":FILE:TRANS:CLOSE?")) {
            TraceAscii(":FILE:TRANS:CLOSE? Error occurred in transmission");
            if (!IsNoRecoveryTab(m_tabType) && RecoveryFastTrans(-1)) continue;
            return failed;
        }
        uint32_t arrived = 0;
        if (ReadStatus(2, m_timing.closeStatusMs, &arrived)) return result;
        TraceAscii(":FILE:TRANS:CLOSE? Timeout on status reception(size=" + std::to_string(arrived) + ")");
        if (!IsNoRecoveryTab(m_tabType) && RecoveryFastTrans(-1)) continue;
        return failed;
    }
}

// Needs a link; both recoveries check it before calling. The count lives in m_retry, so attempts
// add up over several calls until a caller sets it back after data has arrived.
bool CFastTrans::ReopenAfterDrop() {
    for (;;) {
        // Catches a call that begins with the attempts used up, as after ten reopens that
        // succeeded but brought no data.
        if (++m_retry > kRetryLimit) return false;
        Trace(L"RecoveryFastTrans() execution Count=" + std::to_wstring(m_retry.load()));
        const bool reopened = m_link->Reconnect(m_timing.reconnectMs) == 1;
        // The wait also follows a successful reopen, before the first command goes out.
        m_host.Sleep(m_timing.reconnectMs);
        if (reopened) return true;
        TraceAscii("ReOpen() Failure");
        Trace(L"High-speed transfer retry " + std::to_wstring(m_retry.load()));
        // A stop asked for while the link stays down is honoured between the attempts.
        if (m_retry.load() >= kRetryLimit || m_stopRequest.load() || m_closing.load()) return false;
    }
}

// Brings link and logger back to a known state after a fault; 1 is success, 0 means giving up.
// With a position of 0 or more it also reopens the source and restarts the stream there.
int CFastTrans::RecoveryFastTrans(int64_t position) {
    if (!m_link) return 1;
    int row = 0;
    std::wstring source;
    {
        // Row and source are copied together, so they belong to the same queue entry, and the lock
        // is free again before the slow reconnect.
        std::lock_guard<std::mutex> hold(m_queueLock);
        row = m_currentRow;
        source = m_currentSource;
    }
    if (!ReopenAfterDrop()) return 0;
    if (m_dialog) m_dialog->PostProgress(row, kRowReopened);
    TraceAscii("ReOpen() success");
    // Stream data sent before the drop may still arrive. It has to be gone before the close is
    // asked, or it would be taken for the status.
    CleaningFastTrans();
    m_link->Cleaning();
    for (const char* command : {":FILE:TRANS:FASTMODE OFF", "*CLS", ":FILE:TRANS:CLOSE?"}) {
        TraceAscii(std::string(command) + " send");
        if (!SendLine(command)) {
            TraceAscii(std::string(command) + " Error occurred in transmission");
            return 0;
        }
    }
    // A status that never arrived means the logger did not take the close: not a recovery.
    if (!ReadStatus(2, m_timing.replyMs)) {
        TraceAscii(":FILE:TRANS:CLOSE? Error occurred when receiving status");
        return 0;
    }
    if (position < 0) {
        m_host.Sleep(m_timing.reopenSettleMs);
        return 1;
    }
    const std::string sourceCommand = SourceCommand(source);
    // The comma operator traces first and then yields 0 as the return value; the lines below use
    // the same form.
    if (!SendLine(sourceCommand)) return TraceAscii(":FILE:TRANS:SOUR Error occurred in transmission"), 0;
    if (!SendLine(":FILE:TRANS:OPEN?"))
        return TraceAscii(":FILE:TRANS:OPEN? Error occurred in transmission"), 0;
    char open[4] = {};
    uint32_t count = 3;
    if (ReadExact(open, count, m_timing.replyMs) != 0 || count != 3 || (open[2] & 1)) {
        TraceAscii(":FILE:TRANS:OPEN? Error occurred when receiving status");
        return 0;
    }
    if (!SendLine(":FILE:TRANS:FASTMODE ON"))
        return TraceAscii(":FILE:TRANS:FASTMODE ON Error occurred in transmission"), 0;
    // After two written pieces this sends ":FILE:TRANS:FASTOUTP 32768?", and the logger streams
    // from there without further requests.
    if (!SendLine(":FILE:TRANS:FASTOUTP " + std::to_string(position) + "?"))
        return TraceAscii(":FILE:TRANS:FASTOUTP Error occurred in transmission"), 0;
    m_host.Sleep(m_timing.reopenSettleMs);
    return 1;
}

// Leaves the memory open with its ID set but asks for no data; TransferRam repeats the interrupted
// step itself.
int CFastTrans::RecoveryFastTransRam() {
    if (!m_link) return 1;
    int row = 0;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        row = m_currentRow;
    }
    if (!ReopenAfterDrop()) return 0;
    if (m_dialog) m_dialog->PostProgress(row, kRowReopened);
    TraceAscii("ReOpen() success");
    CleaningFastTrans();
    m_link->Cleaning();
    if (!SendLine("*CLS")) return TraceAscii("*CLS Error occurred in transmission"), 0;
    for (const char* command : {":TRANS:SOUR MEM", ":TRANS:OPEN?"})
        if (!SendLine(command)) return TraceAscii(std::string(command) + "Error occurred in transmission"), 0;
    char open[4] = {};
    uint32_t count = 3;
    if (ReadExact(open, count, m_timing.replyMs) != 0 || count != 3 || (open[2] & 1)) {
        TraceAscii(":TRANS:OPEN?Error occurred when receiving status");
        return 0;
    }
    if (!SendLine(":TRANS:ID 0")) return TraceAscii(":TRANS:ID 0Error occurred in transmission"), 0;
    m_host.Sleep(m_timing.reopenSettleMs);
    return 1;
}

// Throws away what still arrives until a read brings nothing. It runs after a stop and after a
// reopen, before the next command whose answer is read.
bool CFastTrans::CleaningFastTrans() {
    TraceAscii("CleaningFastTrans() execution");
    if (!m_link) return false;
    std::vector<char> buffer(kFilePiece);
    for (;;) {
        uint32_t count = kFilePiece;
        // The result is ignored on purpose of the loop: a read that timed out with some bytes
        // means more may follow, so just the count decides.
        ReadExact(buffer.data(), count, m_timing.cleaningReadMs);
        if (count == 0) break;
        m_host.Sleep(m_timing.cleaningGapMs);
    }
    return true;
}
