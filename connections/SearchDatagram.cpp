/*
 * Builds the 256-byte search and restart requests and turns a received datagram into a search
 * result. Both requests go through BuildRequest and differ only in the search word and the command
 * code. ParseSearchReply needs the request that was sent, because an answer counts only when it
 * repeats that request's tag, transaction number and command. An accepted answer's model name is
 * then looked up in a fixed table, which decides the model and whether the status words are read.
 */
#include "connections/SearchDatagram.h"

#include <cstring>

#include "vocabulary/Codes.h"

namespace kx {

namespace {

constexpr size_t kTagField = 16;
constexpr size_t kTransactionAt = 16;
constexpr size_t kSearchWordAt = 20;
constexpr size_t kCommandAt = 24;
constexpr size_t kModelNameAt = 28;
constexpr size_t kLoggerNameAt = 76;
// The name field ends exactly where the address begins: 76 + 16 = 92.
constexpr size_t kLoggerNameBytes = 16;
constexpr size_t kAddressAt = 92;
constexpr size_t kBusyAt = 100;
constexpr size_t kIdAt = 104;
constexpr size_t kChannelsAt = 108;
constexpr size_t kUnitsAt = 112;
constexpr size_t kLumsarTextAt = 156;

// The caller keeps at + 3 inside the datagram. Command 3 goes out as the bytes 00 00 00 03.
void PutBigEndian(Datagram& d, size_t at, uint32_t value) {
    d[at] = static_cast<uint8_t>(value >> 24);
    d[at + 1] = static_cast<uint8_t>(value >> 16);
    d[at + 2] = static_cast<uint8_t>(value >> 8);
    d[at + 3] = static_cast<uint8_t>(value);
}

uint32_t BigEndianAt(const uint8_t* b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

// Only the four status words of an answer are read low byte first; bytes FF FF FF FF give -1.
int32_t LittleEndianAt(const uint8_t* b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                                (static_cast<uint32_t>(b[at + 2]) << 16) |
                                (static_cast<uint32_t>(b[at + 3]) << 24));
}

// A NUL-terminated text inside [at, at + limit): never read past the field.
std::string TextAt(const uint8_t* b, size_t at, size_t limit) {
    size_t n = 0;
    while (n < limit && b[at + n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(b + at), n);
}

Datagram BuildRequest(uint32_t transaction, uint32_t searchWord, uint32_t command) {
    Datagram d{};
    // The copy includes the terminating NUL, 12 bytes in the 16-byte field. The rest is already
    // zero from the initialisation, so TextAt finds the end of the tag.
    std::memcpy(d.data(), kDatagramTag, sizeof kDatagramTag);
    PutBigEndian(d, kTransactionAt, transaction);
    PutBigEndian(d, kSearchWordAt, searchWord);
    PutBigEndian(d, kCommandAt, command);
    return d;
}

struct ModelRow {
    const char* name;
    int32_t modelId;
    bool wordsFromDatagram;
};

// clang-format off
constexpr ModelRow kModelRows[] = {
    {"Dulvo", kModelDulvo, false}, {"Kelmar", kModelKelmar, true}, {"Nadrel", kModelKelmar, true},
    {"Bortz", kModelBortz, false}, {"Cimra", kModelCimra, false}, {"Ermak", kModelErmak, false},
    {"Fenzu", kModelFenzu, false}, {"Istel", kModelIstel, false}, {"Jorvan", kModelJorvan, false},
    {"Lumsar", kModelLumsar, false},
};
// clang-format on

const ModelRow* FindModelRow(const std::string& name) {
    for (const ModelRow& row : kModelRows)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

Datagram BuildSearchRequest(uint32_t transaction) {
    return BuildRequest(transaction, 1, kSearchCommandCode);
}

Datagram BuildRestartRequest(uint32_t transaction) {
    return BuildRequest(transaction, 0, kRestartCommandCode);
}

std::wstring Latin1ToWide(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    // The step through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes character
    // 0xE9 even where char is signed.
    for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

int ModelOfSearchName(const std::string& name, bool lumsarTextEmpty) {
    const ModelRow* row = FindModelRow(name);
    if (!row) return 0;
    // A Lumsar name alone is not enough: with text at offset 156 the answer has no model.
    if (row->modelId == kModelLumsar && !lumsarTextEmpty) return 0;
    return row->modelId;
}

bool ParseSearchReply(const uint8_t* bytes, size_t length, const Datagram& request, stSearchResult& result,
                      AnsiToWide decode) {
    // The exact length is what makes the fixed offsets below valid, so this test must stay first.
    if (!bytes || length != kDatagramBytes) return false;
    // The tag compared up to the NUL, the two words as raw bytes.
    if (TextAt(bytes, 0, kTagField) != TextAt(request.data(), 0, kTagField)) return false;
    if (std::memcmp(bytes + kTransactionAt, request.data() + kTransactionAt, 4) != 0) return false;
    if (std::memcmp(bytes + kCommandAt, request.data() + kCommandAt, 4) != 0) return false;

    // The result is reset only after the checks, so a rejected datagram leaves the caller's value
    // as it was.
    result = stSearchResult{};
    result.request.address = static_cast<int32_t>(BigEndianAt(bytes, kAddressAt));
    result.request.port = kLoggerPort;
    result.request.comNumber = -1;
    // The logger name is at most its 16-byte field, terminated or not.
    result.loggerName = (decode ? decode : Latin1ToWide)(TextAt(bytes, kLoggerNameAt, kLoggerNameBytes));
    const std::string model = TextAt(bytes, kModelNameAt, kLoggerNameAt - kModelNameAt);
    const ModelRow* row = FindModelRow(model);
    result.modelId = ModelOfSearchName(model, bytes[kLumsarTextAt] == 0);
    if (row && row->wordsFromDatagram) {
        result.busy = LittleEndianAt(bytes, kBusyAt);
        result.idNumber = LittleEndianAt(bytes, kIdAt);
        result.channelCount = LittleEndianAt(bytes, kChannelsAt);
        result.unitCount = LittleEndianAt(bytes, kUnitsAt);
    } else if (!row) {
        // Minus one marks the counts of an unlisted model name, while busy stays 0. A listed name
        // without datagram words keeps 0 in all four.
        result.idNumber = result.channelCount = result.unitCount = -1;
    }
    return true;
}

}  // namespace kx
