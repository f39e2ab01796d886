// Shape of one row of the command table: how an id becomes a prepared command record, which rule
// builds its set text and which rule reads its reply.
#pragma once

#include <cstdint>

#include "devicelink/dispatch/DeviceCommand.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

enum class RowKind : uint8_t {
    NoCommand,  // answers 1, sends nothing
    Record,     // a prepared record run by ExecCommandRecord
    Header,     // binary block: the header step
    Body,       // binary block: the body step
    Fixed,      // binary block of fixed length without header: the body step sends the query itself
    Handler,    // the row's own steps
};

// Where the record's index and number come from.
enum class Address : uint8_t {
    None,        // index -1
    Unit,        // "%s" of the header = unit-address pattern of inp.pos.family; index by the address rule
    Fixed,       // pattern in the literal; index by the address rule
    Flat,        // index = inp.channel
    UnitFlat,    // unit-address pattern, index = inp.channel
    Number,      // number = inp.index2
    NumberUnit,  // number = inp.index2, unit-address pattern, index by the address rule
    NumberFlat,  // number = inp.index2, index = inp.channel
    FlatNumber,  // id 294: index = inp.channel, number = inp.index2 (the set prints the index as it is)
    AsIs,        // id 109: number = the address index, printed as it is
};

// How the record's mode is chosen.
enum class Mode : uint8_t {
    Rule,     // inp and out: inp.form; inp: 2; out: 3; neither: 1
    Plain,    // always 1
    Set,      // always 2
    Query,    // always 3
    OutOnly,  // 3 with out, 1 without
    Form,     // always inp.form
};

// Which of the caller's records the record carries.
enum class Records : uint8_t { Both, InpOnly, OutOnly, None };

// Set texts (default: argument rule, then number, index + 1 and argument).
enum class SendRule : uint8_t {
    Std,
    TedsName,    // 32, 33: header, "," and the name in quotes
    Fields3Q,    // 38, 87: str1, str2, "str3"
    Fields2,     // 39, 41, 56, 57, 84: str1, str2
    Cfac,        // 40: str1, "str2"
    ArgStr2,     // 44, 137: argument, str2
    Str2,        // 51, 52: str2
    Scal5,       // 59: str1..str4, "str5"
    Scal6,       // 60: str1..str5, "str6"
    CodeQuoted,  // 94, 326: argument; code 3 adds ,"str2"
    Str1,        // 97, 138, 139, 295: str1 verbatim, also when empty
    Ring,        // 98: argument; code 2 adds ,str2
    RingRelay,   // 99: argument; codes 2, 4, 5 add ,str2 when given
    RingRelayM,  // 100: as 99, code 5 adds ,str2MB
    Media,       // 119, 124: argument; codes other than 1 add ,"str2"
    TokenStr2,   // 121, 141: number, then the token directly followed by str2
    OnOffCode,   // 126: ON for code 2, else OFF
    Colour,      // 128, 129, 130, 134: str1,str2,str3 (the argument rule must still succeed)
    Level,       // 144..146: number, index, argument with its level texts
    AlarmLevel,  // 149, 150, 152: index, argument with its level texts
    TimerMode,   // 148: number, argument; codes other than 1 add ,"str2"
    Range,       // 219, 243: rangeFirst,rangeLast
    CodeNumber,  // 222: inp.code as a decimal number
    ListFilter,  // 241: OFF, or "str1"
    Fields4,     // 252, 253, 255, 256: str1,str2,str3,str4
    IndexAsIs,   // 294: index as it is, argument
    Waveform,    // 335: argument with its waveform texts
    Annotation,  // 88: the text between the literal's quotes, quoted once whichever field holds it
};

// Reply rules (value = the reply after the echoed header).
enum class ReadRule : uint8_t {
    Std,
    FirstRest,  // reply rule on field 1, the rest into str2 without quotes
    Three,      // 38, 56, 57, 84
    Rated,      // 39, 40, 41
    Scal5,      // 59
    Scal6,      // 60
    PulScal,    // 87
    Pref,       // 96: the value without quotes into str2
    AccRest,    // 104, 137: reply rule on field 1, the rest into str1
    AllQuotes,  // 117: every leading and trailing quote removed
    Source,     // 121, 141
    DualsStat,  // 122
    OnExact,    // 126
    Colour,     // 128..134
    Level,      // 144..152
    TimerMode,  // 148
    NoParse,    // block rows: nothing is parsed
    TransSour,  // 217
    Fields4,    // 252, 253, 255, 256
    Waveform,   // 335
};

// Trigger-source table of ids 121 and 141.
enum class TableChoice : uint8_t {
    Fixed,
    Str3Off,       // 121: TriggerSourceTable when inp.str3 holds "OFF", else TriggerSourceTable2
    ModelStr3Off,  // 141: as 121 for Hovra, Kelmar, Cimra, Fenzu; TriggerSourceTable for the others
};

// Row ids run from 0 to below this.
constexpr int kRowIdEnd = 355;
constexpr int8_t kKeep = -1;     // block field: the caller's value counts
constexpr int8_t kByModel = -2;  // block field: from the model tables of the data transfer

using RowHandler = int (CDeviceCommand::*)(const CommandRow&, stFunctionParam*, stFunctionParam*);

struct CommandRow {
    int16_t id;
    RowKind kind;
    const wchar_t* header;       // "%s": unit-address pattern
    const wchar_t* setSuffix;    // nullptr: the row has no set or command text
    const wchar_t* querySuffix;  // nullptr: the row has no query
    const kx::VocabularyTable* table;
    Address address;
    Mode mode;
    Records records;
    SendRule send;
    ReadRule read;
    // Binary rows.
    int8_t binKind = kKeep;
    int8_t binWord = kKeep;
    int8_t binTrailer = kKeep;
    int8_t freeRun = kKeep;
    int8_t logFlag = 0;
    int8_t fixedLength = 0;     // Fixed rows: bytes of the answer
    bool wordInLength = false;  // the header's word is counted in the announced length
    TableChoice choice = TableChoice::Fixed;
    RowHandler handler = nullptr;
};

}  // namespace kx
