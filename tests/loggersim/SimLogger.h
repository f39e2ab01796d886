#pragma once
// A stateful simulated KX logger: the settings of one model, answered in the logger's reply shapes.
// Portable: the loopback TCP server (LoggerSim.h) and the in-memory transport (MemoryLink.h) both
// feed it command lines through a CLoggerScript, whose per-command rules (faults) take precedence.
//
// Replies: the echoed header, one blank, the value ("*IDN" for "*IDN?"); a compound query
// (":IF:ID?;IP?") is answered in one line, joined by ";", the first answer with the full header and
// the others relative to its path; a unit query (":AMP:CH1?;CH2?;") answers every setting of each
// channel, the first with its full header and the others relative to the channel. Blocks: "#", "6", six
// length digits, the word, the body, the trailer.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kx {
class VocabularyTable;
}

namespace kx::test {

enum class SimModel {
    Kelmar,  // model 4: two input modules of 10 channels and one logic/pulse unit of 8
    Arvex,   // model 1: the two-unit layout, unit 0 analog (10 channels), unit 1 logic/pulse (4)
    Cimra,   // model 10: one module of 10 channels, then a logic/pulse unit of 4 in logic mode
    Fenzu,   // model 11: two modules of 10 channels, then a logic/pulse unit of 4 in pulse mode
    // model 4 from main version 1.70: a strain-bridge module (CH1..10), a charge module (CH11..20), a
    // logic/pulse unit of 8, dual sampling and the drives of its two recordings (SimKelmarPlus.cpp)
    KelmarPlus,
};

class CSimLogger {
public:
    explicit CSimLogger(SimModel model = SimModel::Kelmar);

    // The reply bytes for one command line (without its CR LF); empty when the logger says nothing.
    std::string Answer(const std::string& line);
    // Raw bytes the logger still expects after an announcement (output data); Answer's caller feeds
    // them here and sends what comes back once they are all in.
    size_t PendingRawBytes() const;
    std::string ConsumeRaw(const char* bytes, size_t count);

    int ModelId() const { return m_modelId; }
    // Model-dependent answers (the transfer trailer) as another model gives them; the settings stay.
    void SetModelId(int model) { m_modelId = model; }
    const std::string& Identity() const { return m_identity; }
    // The "*IDN?" answer, as another model or firmware gives it (call before the logger is in use).
    void SetIdentity(const std::string& identity) { m_identity = identity; }
    // Settings by header (upper case, e.g. ":AMP:CH1:INP"); an empty text when there is none.
    std::string Value(const std::string& header) const;
    bool Has(const std::string& header) const;
    void SetValue(const std::string& header, const std::string& value);
    // The error queue (":STAT:ERR?" takes the oldest).
    std::vector<std::string> Errors() const;
    bool IsMeasuring() const;
    // Condition status: bits always set besides the measurement's (busy 0x20, remote lockout 0x80 ...),
    // and answers that the next ":STAT:COND?" queries give in turn before the steady state again.
    void SetConditionBits(long bits);
    // A ready query answered "OK" arms the logger (condition bit 2) until it starts or stops, as a
    // logger that waits for the synchronised start; off unless set.
    void SetArmOnReady(bool on);
    void QueueConditions(const std::vector<long>& values);

    // Measurement stream: records waiting in the logger (one family: "" plain, "DATA:", "MINMAX:").
    void QueueRecords(const std::string& bytes, int records, const std::string& family = "");
    int32_t StreamHandle(const std::string& family = "") const;
    void SetStreamDrop(int32_t drop, const std::string& family = "");
    // Records the logger counts as taken but never sends (lost on the way): the record counter jumps.
    void LoseRecords(int32_t records, const std::string& family = "");
    // Sets the record counter, as a logger that restarted or whose counter is corrupt.
    void SetStreamHandle(int32_t handle, const std::string& family = "");
    // Recorded data of the high-speed transfer and of the capture memory, in records of a fixed size.
    void SetTransferData(const std::string& bytes, uint32_t recordSize);
    // The header block of a recorded file (":TRANS:OUTP:HEAD?"); "HEAD" unless set.
    void SetTransferHeader(const std::string& header);
    void SetCaptureData(const std::string& bytes, uint32_t recordSize);
    // Logger files by full path ("\SD1\DATA.QZV").
    void AddFile(const std::string& path, const std::string& bytes);
    // ":FILE:LIST?" in the long form a drive browser reads: "SD1\ 0 d--" at the root, then
    // "NAME\ 2024/05/06 07:08:09 d-w-" per folder and "NAME 2024/05/06 07:08:09 SIZE -w-" per file;
    // ":FILE:MD" adds folders. Off: "NAME SIZE ---" per file of the current folder.
    void SetLongFileListing(bool on);
    // The folders ":FILE:MD" made (full paths with a final backslash).
    std::set<std::string> Folders() const;
    // Bytes received after an ":OUTP:TRANS:INP n?" announcement.
    std::string OutputData() const;
    // Drive formats (":FILE:FORM"): the drives formatted, in order, and how many ":STAT:COND?" polls
    // after each answer "formatting" (bit 0x800); 2 unless set.
    std::vector<std::string> FormattedDrives() const;
    void SetFormatPolls(int polls);
    // The next `count` check answers of output data are wrong (a block that did not arrive intact).
    void CorruptOutputChecks(int count);
    // 16-bit checksum of a transfer block's trailer.
    static uint16_t Checksum(const std::string& bytes);
    static std::string Block(const std::string& body, const std::string& word = {},
                             const std::string& trailer = {}, int32_t lengthBias = 0);

    // Drives (SimKelmarPlus.cpp): ":FILE:SPACE?" answers the free bytes of the current folder's drive
    // once that drive has a size here; a drive set to -1 has no medium: ":FILE:CD" to it is refused.
    void SetDriveSpace(const std::string& drive, long long bytes);

private:
    struct Stream {
        std::string bytes;
        int32_t records = 0;
        int32_t handle = 0;
        int32_t drop = 0;
    };
    std::string AnswerLocked(const std::string& line);
    std::string Query(const std::string& header, const std::string& argument);
    std::string Set(const std::string& header, const std::string& argument);
    std::string Compound(const std::string& line);
    std::string Item(const std::string& header, bool relative, const std::string& path);
    std::string Special(const std::string& header, const std::string& argument, bool& handled);
    void AddChannels(const std::string& family, int first, int count, bool analog);
    void Error(const std::string& text);
    // The JSON settings groups of the Cimra and Fenzu loggers (SimJson.cpp).
    void AddJsonState(int calcEntries);
    std::string JsonAnswer(const std::string& header);
    void JsonSetHook(const std::string& header, const std::string& argument);
    // The KelmarPlus model and the drives (SimKelmarPlus.cpp).
    void AddKelmarPlusState();
    std::string DriveAnswer(const std::string& header, const std::string& argument, bool& handled);
    std::string KelmarPlusAnswer(const std::string& header, const std::string& argument, bool& handled);
    bool m_kelmarPlus = false;
    std::map<std::string, long long> m_driveSpace;  // by drive ("\\SD1"), -1: no medium

    mutable std::mutex m_lock;
    int m_modelId;
    bool m_json = false;  // answers the ":JSON:" queries
    std::string m_identity;
    std::map<std::string, std::string> m_values;
    std::map<std::string, const kx::VocabularyTable*> m_tables;  // sets must start with one of its tokens
    std::vector<std::string> m_errors;
    std::map<std::string, Stream> m_streams;
    bool m_measuring = false;
    long m_conditionBits = 0;
    bool m_armOnReady = false;
    bool m_armed = false;
    std::vector<long> m_conditionQueue;
    std::string m_transferData;
    std::string m_transferHeader = "HEAD";
    bool m_transferHeaderSet = false;
    uint32_t m_transferRecord = 1;
    uint32_t m_transferFirst = 1;
    uint32_t m_transferLast = 0;
    std::string m_captureData;
    uint32_t m_captureRecord = 1;
    uint32_t m_captureFirst = 1;
    uint32_t m_captureLast = 0;
    std::map<std::string, std::string> m_files;
    bool m_longListing = false;
    std::set<std::string> m_folders;  // made with ":FILE:MD" (full paths with a final backslash)
    std::string m_currentFolder = "\\";
    std::vector<std::string> m_formatted;
    int m_formatPolls = 2;
    int m_formatBusy = 0;
    std::string m_fileSource;
    uint32_t m_fileFirst = 1;
    uint32_t m_fileLast = 0;
    uint16_t m_fileBlock = 0;
    size_t m_rawPending = 0;
    std::string m_raw;
    std::string m_outputData;
    int m_corruptChecks = 0;
};

}  // namespace kx::test
