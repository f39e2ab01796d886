#pragma once
// The firmware transfer after ":UP:EXEC": a one-byte synchronisation, the handshake word, the header
// size, the header, then each section's START record alone and the rest in acknowledged blocks of
// 64 records, ended by a 0x00 byte. Portable: it talks to the logger through IUpdateLink.
#include <cstdint>
#include <memory>
#include <string>

#include "brantel/UpdateFile.h"

class CDevIo;

namespace kx {

// Values of the update protocol that the logger's own side must share.
constexpr uint8_t kUpdateSyncCode = 0x16;    // SYN
constexpr uint8_t kUpdateSyncAnswer = 0x06;  // ACK
constexpr char kUpdateHandshakeWord[] = "KXUPDATE";
constexpr uint8_t kUpdateAck = 'Y';
constexpr uint8_t kUpdateEndByte = 0x00;
constexpr int kUpdateBlockRecords = 64;
constexpr std::size_t kUpdateBufferSize = kUpdateBlockRecords * kUpdateMaxRecordSize;  // 32,768
constexpr int kUpdateIoTimeoutMs = 10000;
constexpr int kUpdateFirstUsbId = 0;
constexpr int kUpdateLastUsbId = 9;

// The link operations the transfer needs (a CDevIo in the program).
class IUpdateLink {
public:
    virtual ~IUpdateLink() = default;
    virtual int SendCommand(const std::string& command) = 0;
    virtual int WriteRaw(const char* bytes, uint32_t& count, int timeoutMs) = 0;
    virtual int ReadBinary(char* buffer, uint32_t& count, int timeoutMs) = 0;
};

// Where the transfer reports (the Status box): texts by message id, errors set apart.
class IUpdateProgress {
public:
    virtual ~IUpdateProgress() = default;
    virtual void ShowText(int messageId, bool error) = 0;
    // Text 1219 with the record counter, in place of the last status line.
    virtual void ShowRecordCount(int count) = 0;
};

// Sends the image; the result is the closing text: kUpdCompleted or the error's message id.
int TransferUpdateImage(const UpdateImage& image, IUpdateLink& link, IUpdateProgress& progress);

// A CDevIo as the transfer's link.
class CDevIoUpdateLink : public IUpdateLink {
public:
    explicit CDevIoUpdateLink(CDevIo& link) : m_link(link) {}
    int SendCommand(const std::string& command) override;
    int WriteRaw(const char* bytes, uint32_t& count, int timeoutMs) override;
    int ReadBinary(char* buffer, uint32_t& count, int timeoutMs) override;

private:
    CDevIo& m_link;
};

// What the worker needs, copied at Start so the dialog's controls can change meanwhile.
struct UpdateJob {
    std::wstring path;  // the first part
    UpdateModel model{};
    bool usb = true;
    uint32_t address = 0;  // IPv4, first byte most significant
    int port = 8023;
};

// Makes the link of a kind (the program's CDevIo; tests give their own transports).
class IUpdateLinkMaker {
public:
    virtual ~IUpdateLinkMaker() = default;
    virtual std::unique_ptr<CDevIo> MakeLink(uint8_t kind) = 0;
};

// The whole worker: load and check the image, open the link, transfer, close. The result is the
// closing text's message id (kUpdCompleted on success).
int RunUpdateJob(const UpdateJob& job, IUpdatePartSource& parts, IUpdateLinkMaker& links,
                 IUpdateProgress& progress);

}  // namespace kx
