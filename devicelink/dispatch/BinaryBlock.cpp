// Binary blocks: header parsing and the two steps of the dispatcher that read a block.
#include "devicelink/dispatch/BinaryBlock.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devicelink/DevIo.h"
#include "devicelink/dispatch/CommandRows.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"

namespace kx {

BlockHeader ParseBlockHeader(const uint8_t* bytes, size_t count, int wordSize) {
    BlockHeader header;
    if (!bytes || count < static_cast<size_t>(kBlockHeaderBytes) || bytes[0] != '#') return header;
    header.valid = true;
    // Signed decimal: leading white space (blank, tab, line feed, carriage return, vertical tab, form
    // feed) and a sign allowed, digits up to the first other character.
    size_t i = 2;
    while (i < 8 && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < 8 && (bytes[i] == '+' || bytes[i] == '-')) {
        negative = bytes[i] == '-';
        ++i;
    }
    int32_t value = 0;
    while (i < 8 && bytes[i] >= '0' && bytes[i] <= '9') value = value * 10 + (bytes[i++] - '0');
    header.length = negative ? -value : value;
    const uint8_t* w = bytes + kBlockHeaderBytes;
    const size_t have = count - kBlockHeaderBytes;
    if (wordSize == 1 && have >= 1) {
        header.word = static_cast<int8_t>(w[0]);
        header.hasWord = true;
    } else if (wordSize == 2 && have >= 2) {
        header.word = (w[0] << 8) | w[1];
        header.hasWord = true;
    } else if (wordSize == 4 && have >= 4) {
        header.word =
            static_cast<int32_t>((static_cast<uint32_t>(w[0]) << 24) | (static_cast<uint32_t>(w[1]) << 16) |
                                 (static_cast<uint32_t>(w[2]) << 8) | w[3]);
        header.hasWord = true;
    }
    return header;
}

uint32_t BlockPacketSize(int32_t packetSize, uint32_t remaining) {
    uint32_t size = packetSize <= 0 || static_cast<uint32_t>(packetSize) > kBlockMaxPacket
                        ? kBlockMaxPacket
                        : static_cast<uint32_t>(packetSize);
    return remaining < size ? remaining : size;
}

void WriteBlockHeader(uint8_t* out, uint32_t length) {
    out[0] = '#';
    out[1] = '6';
    for (int i = 7; i >= 2; --i) {
        out[i] = static_cast<uint8_t>('0' + length % 10);
        length /= 10;
    }
}

}  // namespace kx

namespace {

// Word size and trailer size of the data-transfer rows by model id; a model not listed gives 0.
struct ModelBlockSizes {
    int model;
    int word;
    int trailer;
};
// clang-format off
constexpr ModelBlockSizes kTransferSizes[] = {
    {kx::kModelKelmar, 2, 2}, {kx::kModelHovra, 2, 0},  {kx::kModelArvex, 2, 2}, {kx::kModelDulvo, 2, 2},
    {kx::kModelBortz, 2, 2},  {kx::kModelErmak, 2, 2},  {kx::kModelIstel, 2, 2}, {kx::kModelJorvan, 2, 2},
    {kx::kModelLumsar, 2, 2}, {kx::kModelCimra, 2, 2},  {kx::kModelFenzu, 2, 2}, {kx::kModelMax, 0, 0},
};
// clang-format on

const ModelBlockSizes* TransferSizes(int model) {
    for (const ModelBlockSizes& row : kTransferSizes) {
        if (row.model == model) return &row;
    }
    return nullptr;
}

}  // namespace

int CDeviceCommand::EffectiveLogFlag(const stFunctionParam* inp, int logFlag) const {
    if (inp && inp->freeRun == 1 && m_connection && m_connection->IsFreeRunLogStopped()) return 0;
    return logFlag;
}

const std::string* CDeviceCommand::BlockQueryBytes(const kx::CommandRow& row) {
    // Every row's query bytes at once: the table never changes, and the loggers' threads share it.
    static const std::vector<std::string> bytes = [] {
        std::vector<std::string> made(static_cast<size_t>(kx::kRowIdEnd));
        for (int id = 0; id < kx::kRowIdEnd; ++id) {
            const kx::CommandRow* r = FindRow(id);
            if (r != nullptr && r->header != nullptr && r->querySuffix != nullptr)
                made[static_cast<size_t>(id)] = kx::LinkNarrow(std::wstring(r->header) + r->querySuffix);
        }
        return made;
    }();
    if (row.id < 0 || static_cast<size_t>(row.id) >= bytes.size() || FindRow(row.id) != &row) return nullptr;
    return &bytes[static_cast<size_t>(row.id)];
}

int CDeviceCommand::SendRequestQuery(const stCommandRequest& record, int logFlag) {
    return record.queryBytes != nullptr ? m_link->SendCommandRecoverBytes(*record.queryBytes, logFlag)
                                        : m_link->SendCommandRecover(record.queryText, logFlag);
}

std::wstring CDeviceCommand::RequestQueryText(const stCommandRequest& record) {
    return record.queryBytes != nullptr ? kx::LinkWide(*record.queryBytes) : record.queryText;
}

int CDeviceCommand::RunBlockRow(const kx::CommandRow& row, stFunctionParam* inp, stFunctionParam* out) {
    if (!inp) {
        Fail(kx::DispatchError::NoRecord);
        return 0;
    }
    const ModelBlockSizes* sizes = nullptr;
    if (row.binWord == kx::kByModel || row.binTrailer == kx::kByModel) sizes = TransferSizes(ModelId());
    if (row.binKind != kx::kKeep) inp->binKind = row.binKind;
    if (row.binWord == kx::kByModel) {
        inp->binWord = sizes ? sizes->word : 0;
    } else if (row.binWord != kx::kKeep) {
        inp->binWord = row.binWord;
    }
    if (row.binTrailer == kx::kByModel) {
        inp->binTrailer = sizes ? sizes->trailer : 0;
    } else if (row.binTrailer != kx::kKeep) {
        inp->binTrailer = row.binTrailer;
    }
    if (row.freeRun != kx::kKeep) inp->freeRun = row.freeRun;

    stCommandRequest record;
    record.id = row.id;
    record.mode = 3;
    record.inp = inp;
    record.out = out;
    if (row.querySuffix) record.queryBytes = BlockQueryBytes(row);
    switch (row.kind) {
        case kx::RowKind::Header: {
            const int result = FunctionCall_ReadBinaryHeader(&record, row.logFlag);
            if (row.wordInLength && out) {
                // The word is counted in the announced length.
                out->binLength -= 4;
                inp->binLength = out->binLength;
            }
            return result;
        }
        case kx::RowKind::Fixed:
            inp->binKind = 2;
            inp->binLength = row.fixedLength;
            inp->binWord = 0;
            inp->binTrailer = 0;
            return FunctionCall_ReadBinary(&record, row.logFlag);
        default:
            if (!out) {
                Fail(kx::DispatchError::NoRecord);
                return 0;
            }
            return FunctionCall_ReadBinary(&record, row.logFlag);
    }
}

int CDeviceCommand::FunctionCall_ReadBinaryHeader(stCommandRequest* record, int logFlag) {
    stFunctionParam* out = record->out;
    stFunctionParam* inp = record->inp;
    if (!m_link || !out) {
        Fail(m_link ? kx::DispatchError::NoRecord : kx::DispatchError::NoLink);
        return 0;
    }
    out->code = 0;
    if (!inp) {
        Fail(kx::DispatchError::NoRecord);
        return 0;
    }
    const int flag = EffectiveLogFlag(inp, logFlag);
    if (inp->binKind == 2) return 1;  // the body step sends the query
    if (inp->binWord < 0 || inp->binWord > kx::kBlockMaxWord) inp->binWord = 0;
    uint32_t count = static_cast<uint32_t>(kx::kBlockHeaderBytes + inp->binWord);
    if (SendRequestQuery(*record, flag) != 0) {
        Trace("FunctionCall_ReadBinaryHeader SendCommand Error!!", RequestQueryText(*record), 4);
        out->code = 1;
        Fail(kx::DispatchError::LinkFailed);
        return 0;
    }
    Pause(m_link->Timeouts().SendDelay);
    uint8_t bytes[kx::kBlockHeaderBytes + kx::kBlockMaxWord] = {};
    if (m_link->ReadBinary(reinterpret_cast<char*>(bytes), count, kx::kBlockReadTimeoutMs, flag) != 0) {
        Trace("FunctionCall_ReadBinaryHeader ReadBinary Error!!", L"", 4);
        out->code = 2;
        Fail(kx::DispatchError::LinkFailed);
        return 0;
    }
    const kx::BlockHeader header = kx::ParseBlockHeader(bytes, count, inp->binWord);
    if (!header.valid || header.length < 0) {
        // Not a block (or a length no block can have): drop what is left of it.
        out->code = 2;
        if (header.valid) Trace("FunctionCall_ReadBinaryHeader", L"negative block length", 4);
        m_link->Cleaning();
        Fail(kx::DispatchError::BadBlock);
        return 0;
    }
    inp->binLength = out->binLength = header.length;
    if (header.hasWord) out->binWord = header.word;
    return 1;
}

int CDeviceCommand::FunctionCall_ReadBinary(stCommandRequest* record, int logFlag) {
    stFunctionParam* out = record->out;
    stFunctionParam* inp = record->inp;
    if (!m_link || !inp || !out) {
        Fail(m_link ? kx::DispatchError::NoRecord : kx::DispatchError::NoLink);
        return 0;
    }
    const int flag = EffectiveLogFlag(inp, logFlag);
    const int32_t length = inp->binLength;
    // The body goes straight into the caller's buffer: it must be there and hold the whole block.
    if (length < 0 || (length > 0 && (!out->binBuffer || static_cast<uint32_t>(length) > out->binCapacity))) {
        Trace("FunctionCall_ReadBinary",
              kx::FormatW(L"block of %d bytes refused, the buffer holds %u",
                          static_cast<int>(length),
                          out->binBuffer ? out->binCapacity : 0u),
              4);
        Fail(kx::DispatchError::BlockTooLarge);
        if (inp->binKind != 2) m_link->Cleaning();  // the announced bytes are on their way: drop them
        return 0;
    }
    if (inp->binKind == 2 && SendRequestQuery(*record, 1) != 0) {
        Fail(kx::DispatchError::LinkFailed);
        return 0;
    }
    IDispatchHost* host = Host();
    const bool dump = flag == 1 && host && host->DebugMode() == 1;
    uint32_t remaining = static_cast<uint32_t>(length);
    uint8_t* destination = out->binBuffer;
    bool retried = false;
    do {
        uint32_t size = kx::BlockPacketSize(inp->packetSize, remaining);
        const uint32_t before = remaining;
        uint32_t got = size;
        while (m_link->ReadBinary(reinterpret_cast<char*>(destination), got, kx::kBlockReadTimeoutMs, flag) !=
               0) {
            Trace("FunctionCall_ReadBinary ReadBinary Error!!", L"", 4);
            if (retried) {
                Fail(kx::DispatchError::LinkFailed);
                return 0;
            }
            retried = true;
            // What did come is kept: the retry reads the rest of the packet, not the packet again.
            if (got > size) got = size;
            destination += got;
            remaining -= got;
            size -= got;
            got = size;
        }
        if (dump) {
            std::wstring line;
            if (size <= 256) {
                line = kx::FormatW(L"FunctionCall_ReadBinary(Packet=%d,", static_cast<int>(size));
                for (uint32_t i = 0; i < size; ++i) {
                    line += kx::FormatW(L" %02X", destination[i]);
                    if ((i + 1) % 16 == 0) line += L" | ";
                }
                line += L")\n";
            } else {
                line = kx::FormatW(
                    L"FunctionCall_ReadBinary(Packet=%d, !!!! Memory dump cannot be displayed because paket "
                    L"size "
                    L"is too large !!!!) Counter=%d, dwSize=%d, dwPacket=%d",
                    static_cast<int>(size),
                    0,
                    static_cast<int>(before),
                    static_cast<int>(kx::BlockPacketSize(inp->packetSize, UINT32_MAX)));
            }
            if (m_connection) m_connection->PutDevIoLog(line, 0);
        }
        remaining -= size;
        destination += size;
    } while (remaining != 0);

    if (inp->binKind == 1) {
        if (inp->binTrailer < 0 || inp->binTrailer > kx::kBlockMaxTrailer) inp->binTrailer = 0;
        if (inp->binTrailer != 0) {
            uint8_t trailer[kx::kBlockMaxTrailer] = {};
            uint32_t count = static_cast<uint32_t>(inp->binTrailer);
            if (m_link->ReadBinary(reinterpret_cast<char*>(trailer), count, kx::kBlockReadTimeoutMs, 1) !=
                0) {
                Trace("FunctionCall_ReadBinary ReadBinary Error!!",
                      kx::FormatW(L"CheckSum %d", static_cast<int>(count)),
                      4);
                // A block without its checksum is not a whole block.
                Fail(kx::DispatchError::LinkFailed);
                return 0;
            }
            out->binTrailer = (trailer[0] << 8) + trailer[1];
        }
    }
    return 1;
}
