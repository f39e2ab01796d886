/*
 * Plays the logger's end of file and memory transfers by matching each command line and building
 * its binary reply. Attach routes the script's lines into Answer, which works on the files and
 * records a test has stored beforehand. Some commands only leave state for a later one: the source
 * path, the fast mode and the record range must be set before the queries that use them. One mutex
 * guards all of this, since tests may read or change it while another thread is answering.
 */
#include "tests/loggersim/SimFastTrans.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kx::test {

namespace {

// Changes ASCII letters only, so other bytes in a path must match exactly.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Unquote(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// "#", "6", six digits of the length, two bytes the reader skips.
std::string Piece(uint64_t length) {
    // The modulo keeps the text at eight characters, which the fixed cut below needs: a length of
    // 8002 gives "#6008002".
    char text[16];
    std::snprintf(text, sizeof text, "#6%06llu", static_cast<unsigned long long>(length % 1000000));
    return std::string(text, 8) + std::string(2, '\0');
}

// The explicit length is needed, since a string built from the literal alone would end at its
// first zero byte.
const std::string kStatus("\x00\x00", 2);

}  // namespace

// The responder captures this object's address, so the object must live as long as the script may
// call it.
void CSimFastTrans::Attach(CLoggerScript& script) {
    script.SetResponder([this](const std::string& line, std::string& reply) { return Answer(line, reply); });
}

void CSimFastTrans::AddFile(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Keys are stored in upper case, as the source path is, which makes the lookup ignore case.
    // Adding a path again replaces its bytes.
    m_files[Upper(path)] = bytes;
}

void CSimFastTrans::SetReportedSize(const std::string& path, uint64_t size) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_reported[Upper(path)] = size;
}

void CSimFastTrans::SetMemory(const std::string& header, const std::string& records, uint32_t recordSize) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_header = header;
    m_records = records;
    // The record size is a divisor later, so zero becomes 1.
    m_recordSize = recordSize ? recordSize : 1;
}

// Low byte first, and only the low 16 bits: record 2001 is 0x07D1 and gives D1 07.
std::string CSimFastTrans::BlockWord(uint64_t first) {
    return std::string{static_cast<char>(first & 0xFF), static_cast<char>((first >> 8) & 0xFF)};
}

std::string CSimFastTrans::ExpectedRamFile() const {
    std::lock_guard<std::mutex> hold(m_lock);
    std::string file = m_header;
    const uint64_t count = m_records.size() / m_recordSize;
    // Blocks hold 2000 records and the last may be shorter: 4500 records give 1-2000, 2001-4000
    // and 4001-4500. Bytes that don't fill a whole record are left out.
    for (uint64_t first = 1; first <= count; first += 2000) {
        const uint64_t last = std::min<uint64_t>(first + 1999, count);
        file += BlockWord(first) +
                m_records.substr((first - 1) * m_recordSize, (last - first + 1) * m_recordSize);
    }
    return file;
}

bool CSimFastTrans::IsFastMode() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_fastMode;
}

int CSimFastTrans::Aborts() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_aborts;
}

// The lock is held for the whole line and is not recursive, so nothing called from here may take
// it again. True with an empty reply means the line was recognised but has no answer.
bool CSimFastTrans::Answer(const std::string& line, std::string& reply) {
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t blank = line.find(' ');
    const std::string header = Upper(line.substr(0, blank));
    const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    reply.clear();
    if (header == "*CLS") return true;
    if (header == ":FILE:TRANS:SOUR") {
        m_source = Upper(Unquote(argument));
        return true;
    }
    if (header == ":FILE:TRANS:OPEN?") {
        // The last byte is the result: 0 when the chosen file exists, 1 when it doesn't.
        reply = std::string{2, 0, static_cast<char>(m_files.count(m_source) ? 0 : 1)};
        return true;
    }
    if (header == ":FILE:TRANS:SIZE?") {
        const auto reported = m_reported.find(m_source);
        const auto found = m_files.find(m_source);
        // A reported size wins over the real one and needs no stored file; an unknown path gives
        // 0.
        const uint64_t size = reported != m_reported.end() ? reported->second
                              : found != m_files.end()     ? found->second.size()
                                                           : 0;
        reply = ":FILE:TRANS:SIZE " + std::to_string(size) + "\r\n";
        return true;
    }
    if (header == ":FILE:TRANS:FASTMODE") {
        m_fastMode = Upper(argument) == "ON";
        return true;
    }
    if (header == ":FILE:TRANS:FASTOUTP") {
        const auto found = m_files.find(m_source);
        const uint64_t from = std::strtoull(argument.c_str(), nullptr, 10);
        // The position counts from zero: 4 in a 10-byte file gives the last six bytes. With fast
        // mode off, no such file or a position at or past the end, the reply stays empty.
        if (m_fastMode && found != m_files.end() && from < found->second.size())
            reply = found->second.substr(from);
        return true;
    }
    if (header == ":FILE:TRANS:FASTABORT") {
        ++m_aborts;
        return true;
    }
    if (header == ":FILE:TRANS:CLOSE?" || header == ":TRANS:CLOSE?") {
        reply = kStatus;
        return true;
    }
    if (header == ":TRANS:SOUR" || header == ":TRANS:ID") return true;
    if (header == ":TRANS:OPEN?") {
        reply = std::string{1, 0, 0};
        return true;
    }
    if (header == ":TRANS:OUTP:HEAD?") {
        reply = Piece(m_header.size()) + m_header + kStatus;
        return true;
    }
    if (header == ":TRANS:OUTP:DATA") {
        const size_t comma = argument.find(',');
        // Only remembers the range; the records go out on the query form below. Without a comma
        // the range is a single record.
        m_first = std::strtoull(argument.c_str(), nullptr, 10);
        m_last =
            comma == std::string::npos ? m_first : std::strtoull(argument.c_str() + comma + 1, nullptr, 10);
        return true;
    }
    if (header == ":TRANS:OUTP:DATA?") {
        const uint64_t count = m_records.size() / m_recordSize;
        // Clips the range to the stored records: 4001 to 6000 of 4500 gives 500 records.
        const uint64_t last = std::min(m_last, count);
        std::string body = BlockWord(m_first);
        // Record numbers start at 1, so a first of 0 would wrap in the subtraction. An empty range
        // sends just the block word.
        if (m_first >= 1 && m_first <= last)
            body += m_records.substr((m_first - 1) * m_recordSize, (last - m_first + 1) * m_recordSize);
        // The announced length covers the block word and the records but not the status: 500
        // records of 4 bytes give 2002.
        reply = Piece(body.size()) + body + kStatus;
        return true;
    }
    return false;
}

}  // namespace kx::test
