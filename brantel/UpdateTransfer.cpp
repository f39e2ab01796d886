/*
 * Sends a checked firmware image to the logger and reports each stage through message ids.
 * RunUpdateJob loads the image, opens a USB or network link and hands both to TransferUpdateImage,
 * which runs one CTransfer over them. The transfer is strictly ordered: each handshake step must
 * get its expected answer before the next one starts, and the first failure ends the job with that
 * step's message id. CDevIoUpdateLink is the thin adapter that lets the transfer use a CDevIo
 * without knowing it.
 */
#include "brantel/UpdateTransfer.h"

#include <cstring>

#include "brantel/BrantelTexts.h"
#include "devicelink/DevIo.h"

namespace kx {

namespace {

// A write whose pieces all go out; a piece that moves nothing is a failure.
bool WriteAll(IUpdateLink& link, const char* bytes, std::size_t size) {
    // The count goes in as the bytes wanted and comes back as the bytes moved, so a short write
    // continues from where it stopped. A success that moved 0 bytes has to fail, or the loop would
    // never end.
    std::size_t done = 0;
    while (done < size) {
        uint32_t count = static_cast<uint32_t>(size - done);
        if (link.WriteRaw(bytes + done, count, kUpdateIoTimeoutMs) != 0 || count == 0) return false;
        // Capping at the remainder keeps done from passing size, where size - done would wrap to a
        // huge value.
        done += count < size - done ? count : size - done;
    }
    return true;
}

enum class ByteRead { Ok, Failed };

ByteRead ReadBytes(IUpdateLink& link, char* buffer, uint32_t wanted) {
    uint32_t count = wanted;
    // Unlike a write, a short read is not continued: fewer bytes than wanted is a failure.
    if (link.ReadBinary(buffer, count, kUpdateIoTimeoutMs) != 0 || count != wanted) return ByteRead::Failed;
    return ByteRead::Ok;
}

// One byte answered to a write: the answer, or -1 when the read failed.
int ReadAnswer(IUpdateLink& link) {
    char byte = 0;
    if (ReadBytes(link, &byte, 1) != ByteRead::Ok) return -1;
    // Going through uint8_t keeps an answer of 0xFF at 255, so it cannot be mistaken for the -1 of
    // a failed read.
    return static_cast<uint8_t>(byte);
}

// Holds references only, so the image, link and progress must outlive it.
class CTransfer {
public:
    CTransfer(const UpdateImage& image, IUpdateLink& link, IUpdateProgress& progress)
        : m_image(image), m_link(link), m_progress(progress) {
        // Room for a full block of 64 records of the largest size; clear() in SendSection normally
        // keeps it, so appending need not reallocate.
        m_buffer.reserve(kUpdateBufferSize);
    }

    int Run() {
        if (m_link.SendCommand(":UP:EXEC") != 0) return kUpdConnectionError;

        const char sync = static_cast<char>(kUpdateSyncCode);
        if (!WriteAll(m_link, &sync, 1)) return kUpdConnectionError;
        const int syncAnswer = ReadAnswer(m_link);
        if (syncAnswer < 0) return kUpdConnectionError;
        // Silence and a wrong byte are told apart: no answer is a connection error, any byte but
        // 0x06 a failed connection.
        if (syncAnswer != kUpdateSyncAnswer) return kUpdConnectionFailed;

        if (m_link.SendCommand(kUpdateHandshakeWord) != 0) return kUpdConnectionError;
        // The logger must echo the word with its line end, 8 + 2 = 10 bytes, and nothing shorter
        // or different passes.
        const std::string expected = std::string(kUpdateHandshakeWord) + "\r\n";
        std::string echo(expected.size(), '\0');
        if (ReadBytes(m_link, echo.data(), static_cast<uint32_t>(echo.size())) != ByteRead::Ok ||
            echo != expected)
            return kUpdHandshakeFailed;

        m_progress.ShowText(kUpdHeaderSending, false);
        // The size travels as a single byte, 56, and must come back as the same number.
        const char headerSize = static_cast<char>(kUpdateHeaderSize);
        if (!WriteAll(m_link, &headerSize, 1)) return kUpdConnectionError;
        const int sizeAnswer = ReadAnswer(m_link);
        if (sizeAnswer < 0) return kUpdConnectionError;
        if (sizeAnswer != static_cast<int>(kUpdateHeaderSize)) return kUpdHeaderSizeFailed;

        // The logger has just been promised 56 bytes, so a header of another length must not go
        // out.
        if (m_image.header.size() != kUpdateHeaderSize) return kUpdInputInaccurate;
        if (!WriteAll(m_link, m_image.header.data(), m_image.header.size())) return kUpdConnectionError;
        const int headerAnswer = ReadAnswer(m_link);
        if (headerAnswer < 0) return kUpdConnectionError;
        if (headerAnswer != kUpdateAck) return kUpdHeaderFailed;

        for (const auto& section : m_image.sections) {
            const int result = SendSection(section);
            if (result != 0) return result;
        }
        return kUpdCompleted;
    }

private:
    int SendSection(const std::vector<std::string>& records) {
        m_buffer.clear();
        int counter = 0;
        for (const std::string& record : records) {
            // Counter 0 marks the START record, which goes out alone and must be acknowledged
            // before any block.
            if (counter == 0) {
                if (!WriteAll(m_link, record.data(), record.size())) return kUpdConnectionError;
                m_progress.ShowText(kUpdStartRecordSending, false);
                if (ReadAnswer(m_link) != kUpdateAck) return kUpdConnectionError;
                counter = 1;
                continue;
            }
            m_buffer.append(record);
            // The counter numbers the records after START. With 129 of them, blocks go out at 64
            // and 128, and the last record is left for the write after the loop.
            if (counter % kUpdateBlockRecords == 0) {
                if (!WriteAll(m_link, m_buffer.data(), m_buffer.size())) return kUpdConnectionError;
                m_buffer.clear();
                m_progress.ShowRecordCount(counter);
                if (ReadAnswer(m_link) != kUpdateAck) return kUpdConnectionError;
            }
            ++counter;
        }
        if (!m_buffer.empty() && !WriteAll(m_link, m_buffer.data(), m_buffer.size()))
            return kUpdConnectionError;
        m_buffer.clear();
        const char end = static_cast<char>(kUpdateEndByte);
        if (!WriteAll(m_link, &end, 1)) return kUpdConnectionError;
        return 0;
    }

    const UpdateImage& m_image;
    IUpdateLink& m_link;
    IUpdateProgress& m_progress;
    std::string m_buffer;
};

bool IsErrorText(int messageId) {
    return messageId != kUpdCompleted;
}

}  // namespace

int TransferUpdateImage(const UpdateImage& image, IUpdateLink& link, IUpdateProgress& progress) {
    CTransfer transfer(image, link, progress);
    return transfer.Run();
}

int CDevIoUpdateLink::SendCommand(const std::string& command) {
    return m_link.SendCommand(command);
}

int CDevIoUpdateLink::WriteRaw(const char* bytes, uint32_t& count, int timeoutMs) {
    return m_link.WriteRaw(bytes, count, timeoutMs);
}

int CDevIoUpdateLink::ReadBinary(char* buffer, uint32_t& count, int timeoutMs) {
    return m_link.ReadBinary(buffer, count, timeoutMs);
}

int RunUpdateJob(const UpdateJob& job, IUpdatePartSource& parts, IUpdateLinkMaker& links,
                 IUpdateProgress& progress) {
    progress.ShowText(kUpdFileOpen, false);
    UpdateImage image;
    const UpdateLoadResult loaded = LoadUpdateImage(parts, job.path, job.model, image);
    if (loaded != UpdateLoadResult::Ok) {
        const int message = UpdateLoadMessage(loaded);
        progress.ShowText(message, true);
        return message;
    }

    progress.ShowText(kUpdTargetDetected, false);
    // The link is made only after the whole image has loaded, so a bad file ends the job before
    // any device is opened.
    std::unique_ptr<CDevIo> link = links.MakeLink(job.usb ? kLinkUsb : kLinkTcp);
    bool opened = false;
    if (link) {
        if (job.usb) {
            // Tries the IDs 0 to 9 in turn and stops at the first that opens.
            for (int id = kUpdateFirstUsbId; id <= kUpdateLastUsbId && !opened; ++id)
                opened = link->OpenUsb(job.model.idQuery, id) == 1;
        } else if (job.port >= 1 && job.port <= 65535) {
            // A port outside the range would reach another one once cut to 16 bits.
            opened = link->OpenIp(job.address, job.port, kUpdateIoTimeoutMs) == 1;
        }
    }
    // Stays the result when no link was made, no USB ID opened, the port was out of range or the
    // network open failed.
    int result = kUpdOpenFailed;
    if (opened) {
        CDevIoUpdateLink updateLink(*link);
        result = TransferUpdateImage(image, updateLink, progress);
    }
    // Also runs when opening failed, since a link may exist without being open.
    if (link) link->CloseTransport();
    progress.ShowText(result, IsErrorText(result));
    return result;
}

}  // namespace kx
