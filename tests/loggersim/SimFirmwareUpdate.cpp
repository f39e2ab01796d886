/*
 * Receives a firmware image as a state machine in which each step waits for a known number of
 * bytes. Begin opens a session; the caller then hands bytes to Consume, which gathers them until
 * the step is full and lets Complete check them, choose the next step and give the answer. A wrong
 * sync byte, word, header size or header puts the machine back to idle, where bytes are ignored
 * until the next Begin. One mutex covers the state, so tests can query progress during a transfer.
 */
#include "tests/loggersim/SimFirmwareUpdate.h"

namespace kx::test {

namespace {

constexpr char kSync = 0x16;
constexpr char kWord[] = "KXUPDATE\r\n";
constexpr std::size_t kHeaderSize = 56;
constexpr int kBlock = 64;

}  // namespace

// The size check must come first, because compare at position 30 throws on a shorter string. A
// result of 0 makes Complete refuse the header with 'N'.
int CSimFirmwareUpdate::SectionsOfHeader(const std::string& header) {
    // "VELTRANO <model> <type> ROM" padded to 30 characters, then CR LF.
    if (header.size() < 32 || header.compare(0, 9, "VELTRANO ") != 0 || header.compare(30, 2, "\r\n") != 0)
        return 0;
    const std::string line = header.substr(0, 30);
    // The leading blank in each pattern makes the ROM kind match only at the start of a word.
    if (line.find(" SUB ROM") != std::string::npos) return 2;
    if (line.find(" PATTERN ROM") != std::string::npos)
        return line.find(" Pelvo ") != std::string::npos ? 2 : 1;
    if (line.find(" MAIN ROM") != std::string::npos || line.find(" EMG ROM") != std::string::npos) return 1;
    return 0;
}

void CSimFirmwareUpdate::SetFaults(const Faults& faults) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_faults = faults;
}

bool CSimFirmwareUpdate::IsActive() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_step != Step::Idle;
}

bool CSimFirmwareUpdate::Finished() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_finished;
}

std::string CSimFirmwareUpdate::Header() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_header;
}

std::vector<std::vector<std::string>> CSimFirmwareUpdate::Sections() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_sections;
}

int CSimFirmwareUpdate::Acknowledgements() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_acks;
}

int CSimFirmwareUpdate::BadChecksums() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_badChecksums;
}

int CSimFirmwareUpdate::Sessions() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_sessions;
}

// Drops whatever an earlier session left, even an unfinished one. The faults stay in force and the
// session count keeps growing.
void CSimFirmwareUpdate::Begin() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_step = Step::Sync;
    m_need = 1;
    m_part.clear();
    m_header.clear();
    m_sections.clear();
    m_sectionCount = 0;
    m_counter = 0;
    m_acks = 0;
    m_badChecksums = 0;
    m_finished = false;
    ++m_sessions;
}

std::size_t CSimFirmwareUpdate::PendingBytes() const {
    std::lock_guard<std::mutex> hold(m_lock);
    // Cannot wrap, because Consume never gathers more than the step needs.
    return m_step == Step::Idle ? 0 : m_need - m_part.size();
}

// Takes bytes for the current step only and doesn't say how many it took. Callers must ask
// PendingBytes first and offer the remainder again, as the next step may need a different count.
std::string CSimFirmwareUpdate::Consume(const char* bytes, std::size_t count) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_step == Step::Idle) return {};
    const std::size_t pending = m_need - m_part.size();
    const std::size_t take = count < pending ? count : pending;
    m_part.append(bytes, take);
    if (m_part.size() < m_need) return {};
    std::string answer = Complete();
    return answer;
}

// The index runs through all sections of a session and is compared before it is raised. After one
// bad checksum every further acknowledgement is 'N' until Begin clears the count. Called with the
// lock already held.
std::string CSimFirmwareUpdate::Ack() {
    const bool nak = m_acks == m_faults.nakAtAck || m_badChecksums > 0;
    ++m_acks;
    return std::string(1, nak ? 'N' : 'Y');
}

// The current step has all its bytes.
std::string CSimFirmwareUpdate::Complete() {
    const std::string got = std::move(m_part);
    // A moved-from string has no guaranteed content, so it is emptied before the next step gathers
    // into it.
    m_part.clear();
    switch (m_step) {
        case Step::Sync:
            if (got[0] != kSync) {
                m_step = Step::Idle;
                return std::string(1, '\x15');
            }
            m_step = Step::Handshake;
            // Leaves out the literal's closing zero: ten bytes, eight letters plus CR LF.
            m_need = sizeof kWord - 1;
            return std::string(1, static_cast<char>(m_faults.syncAnswer));
        case Step::Handshake:
            if (got != kWord) {
                m_step = Step::Idle;
                return "NGNGNGNG\r\n";
            }
            m_step = Step::HeaderSize;
            m_need = 1;
            return m_faults.handshakeEcho.empty() ? got : m_faults.handshakeEcho;
        case Step::HeaderSize: {
            const int echo =
                m_faults.headerSizeEcho >= 0 ? m_faults.headerSizeEcho : static_cast<uint8_t>(got[0]);
            // The received size decides, not the echo, so a faulty echo still lets the session go
            // on to the header.
            if (static_cast<uint8_t>(got[0]) != kHeaderSize) {
                m_step = Step::Idle;
            } else {
                m_step = Step::Header;
                m_need = kHeaderSize;
            }
            return std::string(1, static_cast<char>(echo));
        }
        case Step::Header:
            m_header = got;
            m_sectionCount = SectionsOfHeader(got);
            if (m_sectionCount == 0 || m_faults.headerAnswer != 'Y') {
                m_step = Step::Idle;
                // An unknown ROM line gives 'N' whatever the faults say; otherwise the configured
                // refusal is sent.
                return std::string(1, m_sectionCount == 0 ? 'N' : m_faults.headerAnswer);
            }
            // The first section exists from the start, so the record step can always append to the
            // last one.
            m_sections.assign(1, {});
            m_counter = 0;
            m_step = Step::Length;
            m_need = 1;
            return "Y";
        case Step::Length: {
            const std::size_t n = static_cast<uint8_t>(got[0]);
            if (n == 0) {
                // END of a section: no answer.
                if (static_cast<int>(m_sections.size()) == m_sectionCount) {
                    m_finished = true;
                    m_step = Step::Idle;
                } else {
                    // The step stays at Length, so the next byte is the length of the new
                    // section's START record.
                    m_sections.emplace_back();
                    m_counter = 0;
                    m_need = 1;
                }
                return {};
            }
            m_part = got;  // the record keeps its length byte
            m_step = Step::Record;
            // Counts the whole record: length byte, 2n data bytes and checksum. For n = 16 that is
            // 34, of which 33 are still to come.
            m_need = 2 * n + 2;
            return {};
        }
        case Step::Record: {
            unsigned sum = 0;
            // Skips the length byte in front and the checksum at the end. Only the low byte of the
            // sum counts: data 80 90 (hex) adds up to 110, so the checksum must be 10.
            for (std::size_t i = 1; i + 1 < got.size(); ++i) sum += static_cast<uint8_t>(got[i]);
            if (static_cast<uint8_t>(sum) != static_cast<uint8_t>(got.back())) ++m_badChecksums;
            // A record with a bad checksum is stored too, and the transfer goes on.
            m_sections.back().push_back(got);
            m_step = Step::Length;
            m_need = 1;
            const int counter = m_counter++;
            // Record 0 is START, so data records count from 1. With 130 of them, answers follow
            // records 0, 64 and 128, and the last two get none.
            if (counter == 0 || counter % kBlock == 0) return Ack();
            return {};
        }
        case Step::Idle:
            break;
    }
    return {};
}

}  // namespace kx::test
