#pragma once
// The logger's side of a firmware update after ":UP:EXEC": byte by byte, the synchronisation code
// (0x16, answered 0x06), the handshake word "KXUPDATE" with CR LF (echoed), the header size 56
// (echoed), the 56-byte header ('Y'), then per section the START record ('Y'), blocks of 64 records
// ('Y' after each 64th) and the END byte 0x00. The section count comes from the header's ROM line.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kx::test {

class CSimFirmwareUpdate {
public:
    // Answers that make the logger misbehave; the defaults are the protocol's own.
    struct Faults {
        int syncAnswer = 0x06;
        std::string handshakeEcho;  // empty: echo the word
        int headerSizeEcho = -1;    // -1: echo the size
        char headerAnswer = 'Y';
        int nakAtAck = -1;  // the acknowledgement with this index (0 = the first after the header) is 'N'
    };

    // ":UP:EXEC" arrived: the next bytes are the update's.
    void Begin();
    bool IsActive() const;
    // Bytes the current step still needs (0 when idle).
    std::size_t PendingBytes() const;
    // Takes at most PendingBytes() bytes; answers what the logger sends back (empty while a step is
    // incomplete or needs no answer).
    std::string Consume(const char* bytes, std::size_t count);

    // Set before the transfer starts.
    void SetFaults(const Faults& faults);
    // What arrived; safe from any thread while a transfer runs.
    bool Finished() const;
    std::string Header() const;
    // Records per section as received (length byte, data, checksum), START first.
    std::vector<std::vector<std::string>> Sections() const;
    int Acknowledgements() const;
    int BadChecksums() const;
    // Sessions begun (":UP:EXEC" lines seen).
    int Sessions() const;

    // The sections a header's ROM line asks for (2 for SUB, and PATTERN of the two-section model); 0 unknown.
    static int SectionsOfHeader(const std::string& header);

private:
    enum class Step { Idle, Sync, Handshake, HeaderSize, Header, Length, Record };
    std::string Complete();
    std::string Ack();

    mutable std::mutex m_lock;
    Faults m_faults;
    Step m_step = Step::Idle;
    std::string m_part;  // bytes of the current step
    std::size_t m_need = 0;
    std::string m_header;
    std::vector<std::vector<std::string>> m_sections;
    int m_sectionCount = 0;
    int m_counter = 0;  // records of the current section
    int m_acks = 0;
    int m_badChecksums = 0;
    int m_sessions = 0;
    bool m_finished = false;
};

}  // namespace kx::test
