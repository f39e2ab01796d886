#pragma once
// The logger's side of a firmware update after ":UP:EXEC": byte by byte, the synchronisation code
// (0x16, answered 0x06), the handshake word "KXUPDATE" with CR LF (echoed), the header size 56
// (echoed), the 56-byte header ('Y'), then per section the START record ('Y'), blocks of 64 records
// ('Y' after each 64th) and the END byte 0x00. The section count comes from the header's ROM line.
#include <cstddef>
#include <cstdint>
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
    bool IsActive() const { return m_step != Step::Idle; }
    // Bytes the current step still needs (0 when idle).
    std::size_t PendingBytes() const;
    // Takes at most PendingBytes() bytes; answers what the logger sends back (empty while a step is
    // incomplete or needs no answer).
    std::string Consume(const char* bytes, std::size_t count);

    Faults& GetFaults() { return m_faults; }
    bool Finished() const { return m_finished; }
    const std::string& Header() const { return m_header; }
    // Records per section as received (length byte, data, checksum), START first.
    const std::vector<std::vector<std::string>>& Sections() const { return m_sections; }
    int Acknowledgements() const { return m_acks; }
    int BadChecksums() const { return m_badChecksums; }
    // Sessions begun (":UP:EXEC" lines seen).
    int Sessions() const { return m_sessions; }

    // The sections a header's ROM line asks for (2 for SUB, and PATTERN of the two-section model); 0 unknown.
    static int SectionsOfHeader(const std::string& header);

private:
    enum class Step { Idle, Sync, Handshake, HeaderSize, Header, Length, Record };
    std::string Complete();
    std::string Ack();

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
