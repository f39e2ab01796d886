// What the transports share above their own reads.
#include "devicelink/Transport.h"

#include "devicelink/LineReader.h"

namespace kx {

namespace {

// Reads pieces until four in a row bring nothing; a piece that brings something starts the count again.
template <class ReadPiece>
void ReadUntilQuiet(ReadPiece&& readPiece) {
    int empty = 0;
    while (empty < 4) {
        char buffer[16];
        uint32_t size = 10;
        readPiece(buffer, size);  // the size says what came, whatever the result
        empty = size == 0 ? empty + 1 : 0;
    }
}

}  // namespace

void IComTransport::DrainInput() {
    ReadUntilQuiet([this](char* buffer, uint32_t& size) { Read(buffer, size, 100); });
}

void IUsbTransport::DrainInput() {
    ReadUntilQuiet([this](char* buffer, uint32_t& size) { ReadReplyLine(buffer, size, 100); });
}

int IUsbTransport::ReadReplyLine(char* buffer, uint32_t& size, int timeoutPerByteMs) {
    const LineRead line = ReadLineBytes(
        buffer, size, [&](char* byte, uint32_t& got) { return Read(byte, got, timeoutPerByteMs); });
    if (line.end == LineEnd::kError) {
        size = line.count;
        return line.error;
    }
    // A line that fills the buffer reports length 0 while the buffer holds its text.
    size = line.end == LineEnd::kFull ? 0 : line.count;
    return 0;
}

}  // namespace kx
