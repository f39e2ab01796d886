#pragma once
// The logger's side of the high-speed transfer: files of its drives in fast mode (a 3-byte open
// status, then the raw bytes from the asked position on) and its internal measurement memory
// (a header and blocks of records, each after a 10-byte "#" header piece and followed by a 2-byte
// status word). Install it on a script with Attach; faults (short answers, hang-ups) are the
// script's rules on these lines.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "tests/loggersim/LoggerScript.h"

namespace kx::test {

class CSimFastTrans {
public:
    // Answers the transfer lines of `script` before anything else.
    void Attach(CLoggerScript& script);

    // A file by its logger path ("\SD1\DATA.QZV", compared without case).
    void AddFile(const std::string& path, const std::string& bytes);
    // The size the logger reports for a path, instead of the bytes' count (a file of 4 GiB or more).
    void SetReportedSize(const std::string& path, uint64_t size);
    // The memory: its header text (with a "Count=<records>" line) and records of recordSize bytes.
    void SetMemory(const std::string& header, const std::string& records, uint32_t recordSize);
    // What "RAM.QZV" must hold after a whole transfer: the header, then per block its 2-byte word
    // and its records.
    std::string ExpectedRamFile() const;
    // The 2-byte word that begins the block of records starting at `first`.
    static std::string BlockWord(uint64_t first);

    // Answer of one line; false when the line is not a transfer line.
    bool Answer(const std::string& line, std::string& reply);

    bool IsFastMode() const;
    int Aborts() const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_files;
    std::map<std::string, uint64_t> m_reported;
    std::string m_source;
    bool m_fastMode = false;
    int m_aborts = 0;
    std::string m_header;
    std::string m_records;
    uint32_t m_recordSize = 1;
    uint64_t m_first = 1;
    uint64_t m_last = 0;
};

}  // namespace kx::test
