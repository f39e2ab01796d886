// Replies of a logger through every reply rule of the command table, and the reply helpers of the
// command layer. The first byte picks the command id; the rest is the reply line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/VocabularyTables.h"

namespace {

struct Row {
    int id;
    const kx::VocabularyTable* table;
};

// One command of each reply rule, with its table.
const Row kRows[] = {
    {13, &InputTypeTable},
    {32, nullptr},
    {38, nullptr},
    {39, nullptr},
    {59, nullptr},
    {60, nullptr},
    {87, nullptr},
    {96, &OffOnTable},
    {104, &OffOnTable},
    {117, nullptr},
    {121, &TriggerSourceTable2},
    {122, nullptr},
    {126, nullptr},
    {128, nullptr},
    {144, &TriggerModeTable},
    {148, &TimerModeTable},
    {217, nullptr},
    {252, nullptr},
    {335, &WaveformTable},
    {211, &YesNoTable},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Row& row = kRows[data[0] % (sizeof kRows / sizeof kRows[0])];
    std::wstring reply;
    reply.reserve(size - 1);
    for (size_t i = 1; i < size; ++i) reply.push_back(static_cast<wchar_t>(data[i]));

    CDeviceCommand command(nullptr, nullptr);
    stFunctionParam out;
    stDualsStatusReply status;
    out.ext1.Borrow(&status);
    stCommandRequest record;
    record.id = row.id;
    record.table = row.table;
    record.out = &out;
    command.ParseReply(record, reply);

    std::wstring text = reply;
    stChannelPos pos;
    ParseUnitChannelAddress(text, pos);
    SplitChannelPrefix(text);
    text = reply;
    uint32_t address = 0;
    ParseIpv4Reply(text, address);
    text = reply;
    ParseIpv4ReplyDns(text, address);
    text = reply;
    stReplyValueList list;
    ParseValueListReply(list, text);
    text = reply;
    ParseKeepAliveReply(text);
    text = reply;
    StripCommandPath(text);
    std::wstring part;
    while (!text.empty()) TakeField(part, text, L":AMP:");
    return 0;
}
