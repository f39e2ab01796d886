// Every command row as bytes on the wire and as a parsed reply, against the simulated logger: a set
// case stores a value in the logger, the query case after it reads it back through the reply rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>

#include "devicelink/dispatch/tests/DispatchRig.h"

using namespace kx;
using namespace kx::test;

namespace {

enum class Call {
    Set,      // inp only
    Query,    // inp with form 3 and out
    Plain,    // inp with form 1 and out
    OutOnly,  // out only
    Bare,     // neither
    Both4,    // inp with form 4 and out
};

constexpr int kUnset = INT32_MIN;

// The caller's in record (plain data, so that the table below is a constant array).
struct InRow {
    int channel = -1;
    stChannelPos pos = {};
    int code = 0;
    int index2 = -1;
    int freeRun = 0;
    int rangeFirst = 0;
    int rangeLast = 0;
    int form = 0;
    const wchar_t* str[6] = {};
};

// What the out record must hold afterwards.
struct OutRow {
    int code = kUnset;
    const wchar_t* str[6] = {};
    const wchar_t* raw = nullptr;  // out.str2 (the whole reply line) starts with it
};

struct Case {
    int id;
    Call call;
    InRow in = {};
    const char* sent[2] = {};  // lines on the wire, without their CR LF
    int result = 1;
    OutRow out = {};
    const char* reply = nullptr;  // a scripted reply line for the query instead of the logger's own
    int model = 4;
};

using C = Call;

// clang-format off
const Case kCases[] = {
        // Common commands.
        {.id = 1, .call = C::Bare},
        {.id = 2, .call = C::Bare, .sent = {"*CLS"}},
        {.id = 2, .call = C::Query, .sent = {"*CLS"}},  // a plain command whatever the records
        {.id = 3, .call = C::Set},
        {.id = 4, .call = C::Bare},
        {.id = 5, .call = C::Bare},
        {.id = 6, .call = C::Bare},
        {.id = 7, .call = C::OutOnly, .sent = {"*IDN?"}, .out = {.str = {L"KX,Kelmar,K0005678,1.71"}}},
        {.id = 7, .call = C::Bare, .result = 0},  // the identity needs somewhere to go
        {.id = 8, .call = C::Bare},
        {.id = 9, .call = C::Bare, .sent = {"*SAV"}},

        // Input modules.
        {.id = 10, .call = C::Query, .in = {.channel = 0 | (3 << 16)}, .sent = {":AMP:CH1?;CH2?;CH3?;"}, .out = {.raw = L":AMP:CH1:"}},
        {.id = 10, .call = C::Query, .in = {.channel = 2 | (2 << 16)}, .sent = {":AMP:"}, .result = 0},
        {.id = 11, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1?"}, .out = {.raw = L":AMP:CH1:"}},
        {.id = 12, .call = C::Set, .in = {.channel = 4, .pos = {0, 4, 0}, .code = 2}, .sent = {":AMP:CH5:TYP M"}},
        {.id = 12, .call = C::Query, .in = {.channel = 4, .pos = {0, 4, 0}}, .sent = {":AMP:CH5:TYP?"}, .out = {.code = 2, .str = {L"M"}}},
        {.id = 12, .call = C::Set, .in = {.pos = {2, 1, 9}, .code = 1}, .sent = {":AMP:RT3-12:TYP V"}},
        {.id = 12, .call = C::Set, .in = {.pos = {1, 4, 3}, .code = 1}, .sent = {":AMP:WL2-5:TYP V"}},
        {.id = 12, .call = C::Set, .in = {.pos = {0, 0, 1}, .code = 1}, .sent = {":AMP:PZ1:TYP V"}},
        {.id = 12, .call = C::Set, .in = {.pos = {0, 2, 99}, .code = 1}, .sent = {":AMP:CH3:TYP V"}},
        {.id = 13, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:INP DC"}},
        {.id = 13, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:INP?"}, .out = {.code = 3, .str = {L"DC"}}},
        {.id = 14, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .code = 14}, .sent = {":AMP:CH2:TEMPI 10V"}},
        {.id = 14, .call = C::Query, .in = {.channel = 1, .pos = {0, 1, 0}}, .sent = {":AMP:CH2:TEMPI?"}, .out = {.code = 14}},
        {.id = 15, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .code = 2}, .sent = {":AMP:CH2:RANG 1MV"}},
        {.id = 15, .call = C::Query, .in = {.channel = 1, .pos = {0, 1, 0}}, .sent = {":AMP:CH2:RANG?"}, .out = {.code = 2, .str = {L"1MV"}}},
        {.id = 16, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .str = {L"2mv"}}, .sent = {":AMP:CH2:TEMPR 2mv"}},
        {.id = 16, .call = C::Query, .in = {.channel = 1, .pos = {0, 1, 0}}, .sent = {":AMP:CH2:TEMPR?"}, .out = {.code = 3, .str = {L"2MV"}}},
        {.id = 17, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":AMP:CH1:FILT ON"}},
        {.id = 17, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:FILT?"}, .out = {.code = 2}},
        {.id = 18, .call = C::Plain, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:AZERO SET"}},
        {.id = 18, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}}, .result = 0},  // run as a set it still needs an argument text
        {.id = 19, .call = C::Plain, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:AZERO RES"}},
        {.id = 20, .call = C::Plain, .in = {.channel = 2, .pos = {0, 2, 0}, .str = {nullptr, L"1.5"}}, .sent = {":AMP:CH3:AZERO MAN 1.5"}},
        {.id = 20, .call = C::Plain, .in = {.pos = {2, 1, 9}, .str = {nullptr, L"0.5"}}, .sent = {":AMP:RT3-12:AZERO MAN 0.5"}},
        {.id = 20, .call = C::Plain, .in = {.pos = {0, 0, 2}, .str = {nullptr, L"0"}}, .sent = {":AMP:WL1-1:AZERO MAN 0"}},
        {.id = 21, .call = C::Query, .in = {.channel = 2, .pos = {0, 2, 0}}, .sent = {":AMP:CH3:AZERO POINT?"}, .out = {.str = {L"1.5"}}},
        {.id = 22, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:RANGI?"}, .out = {.str = {L"10V"}}},
        {.id = 23, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:HPF LINE"}},
        {.id = 23, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:HPF?"}, .out = {.code = 3}},
        {.id = 24, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 1, .str = {nullptr, L"-"}}, .sent = {":AMP:CH1:ABAL SET"}},
        {.id = 24, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:ABAL?"}, .out = {.str = {L"ON"}}},
        {.id = 24, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2, .str = {nullptr, L"-"}}, .sent = {":AMP:CH1:ABAL RES"}},
        {.id = 25, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .code = 1, .str = {nullptr, L"-"}}, .sent = {":AMP:CH2:SHCAL SET"}},
        {.id = 25, .call = C::Query, .in = {.channel = 1, .pos = {0, 1, 0}}, .sent = {":AMP:CH2:SHCAL?"}, .out = {.str = {L"ON"}}},
        {.id = 26, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:BTYPE FULL"}},
        {.id = 26, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:BTYPE?"}, .out = {.code = 3}},
        {.id = 27, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:WIRE 4"}},
        {.id = 27, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:WIRE?"}, .out = {.code = 3}},
        {.id = 28, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"350"}}, .sent = {":AMP:CH1:GAGER 350"}},
        {.id = 28, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:GAGER?"}, .out = {.str = {L"350"}}},
        {.id = 29, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"120"}}, .sent = {":AMP:CH1:BRIDGER \"120\""}},
        {.id = 29, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:BRIDGER?"}, .out = {.str = {L"120"}}},
        {.id = 30, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .form = 2, .str = {nullptr, L"-"}}, .sent = {":AMP:CH1:TEDS SET"}},  // the mode is always inp.form
        {.id = 30, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .form = 3}, .result = 0},  // a query without out
        {.id = 30, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:TEDS?"}, .out = {.str = {L"ON"}}},
        {.id = 31, .call = C::Plain, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:TEDS RES"}},
        {.id = 32, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"probe"}}, .sent = {":AMP:CH1:TEDS SAVE,\"probe\""}},
        {.id = 33, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .str = {nullptr, L"probe"}}, .sent = {":AMP:CH2:TEDS LOAD,\"probe\""}},
        {.id = 34, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":AMP:CH1:BPOW CURR"}},
        {.id = 34, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:BPOW?"}, .out = {.code = 2}},
        {.id = 35, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:BVOLT 2.5V"}},
        {.id = 35, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:BVOLT?"}, .out = {.code = 3}},
        {.id = 36, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 1}, .sent = {":AMP:CH1:APPCURR 0.1MAMPE"}},
        {.id = 36, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:APPCURR?"}, .out = {.code = 1}},
        {.id = 37, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"2.5"}}, .sent = {":AMP:CH1:SENSI 2.5"}},
        {.id = 37, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:SENSI?"}, .out = {.str = {L"2.5"}}},
        {.id = 38, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"1", L"2", L"V"}}, .sent = {":AMP:CH1:CAL 1,2,\"V\""}},
        {.id = 38, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CAL?"}, .out = {.str = {L"1", L"2", L"V"}}},
        {.id = 38, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CAL?"}, .out = {.str = {L"1", L"2", L""}}, .reply = ":AMP:CH1:CAL 1,2"},
        {.id = 38, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CAL?"}, .result = 0, .reply = ":AMP:CH1:CAL 1"},
        {.id = 39, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"5", L"kN"}}, .sent = {":AMP:CH1:RATEDCAPA 5,kN"}},
        {.id = 39, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:RATEDCAPA?"}, .out = {.str = {L"5", L"kN"}}},
        {.id = 40, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"2", L"kN"}}, .sent = {":AMP:CH1:CFAC 2,\"kN\""}},
        {.id = 40, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CFAC?"}, .out = {.str = {L"2", L"kN"}}},
        {.id = 41, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"2", L"mV/V"}}, .sent = {":AMP:CH1:RATEDOUT 2,mV/V"}},
        {.id = 41, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:RATEDOUT?"}, .out = {.str = {L"2", L"mV/V"}}},
        {.id = 42, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":AMP:CH1:RATEDUNIT MV"}},
        {.id = 42, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:RATEDUNIT?"}, .out = {.code = 2}},
        {.id = 43, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":AMP:CH1:POLA NEGA"}},
        {.id = 43, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:POLA?"}, .out = {.code = 2}},
        {.id = 44, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2, .str = {nullptr, L"25"}}, .sent = {":AMP:CH1:ATEMP LO,25"}},
        {.id = 44, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:ATEMP?"}, .out = {.code = 2, .str = {nullptr, L"25"}}},
        {.id = 45, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"200"}}, .sent = {":AMP:CH1:VOLT 200"}},
        {.id = 45, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:VOLT?"}, .out = {.str = {L"200"}}},
        {.id = 46, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"90"}}, .sent = {":AMP:CH1:POWF 90"}},
        {.id = 46, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:POWF?"}, .out = {.str = {L"90"}}},
        {.id = 47, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:CLAMPM AC3_3"}},
        {.id = 47, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CLAMPM?"}, .out = {.code = 3}},
        {.id = 48, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3}, .sent = {":AMP:CH1:SUBS RMS"}},
        {.id = 48, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:SUBS?"}, .out = {.code = 3}},
        {.id = 49, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":AMP:CH1:CO2CAL ON"}},
        {.id = 49, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:CO2CAL?"}, .out = {.code = 2}},
        {.id = 50, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:BURN?"}, .out = {.code = 1, .str = {L"OFF"}}},
        {.id = 51, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"x", L"45.5"}}, .sent = {":AMP:CH1:MICSENS 45.5"}},
        {.id = 51, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:MICSENS?"}, .out = {.str = {L"45.5"}}},
        {.id = 52, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"0.5"}}, .sent = {":AMP:CH1:MICLOSS 0.5"}},
        {.id = 52, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":AMP:CH1:MICLOSS?"}, .out = {.str = {L"0.5"}}},

        // Annotation, span, scaling, calculation.
        {.id = 53, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"Motor A"}}, .sent = {":ANN:CH1 \"Motor A\""}},
        {.id = 53, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":ANN:CH1?"}, .out = {.str = {L"Motor A"}}},
        {.id = 54, .call = C::Set, .in = {.channel = 2, .pos = {0, 2, 0}, .str = {L"Door"}}, .sent = {":ANN:LOGI3 \"Door\""}},
        {.id = 54, .call = C::Query, .in = {.channel = 2, .pos = {0, 2, 0}}, .sent = {":ANN:LOGI3?"}, .out = {.str = {L"Door"}}},
        {.id = 55, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {nullptr, L"Fan"}}, .sent = {":ANN:PUL1 Fan"}},
        {.id = 55, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":ANN:PUL1?"}, .out = {.str = {L"Fan"}}},
        {.id = 56, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"5", L"-5"}}, .sent = {":SPAN:CH1:SET 5,-5"}},
        {.id = 56, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":SPAN:CH1:SET?"}, .out = {.str = {L"5", L"-5", L""}}},
        {.id = 57, .call = C::Set, .in = {.channel = 1, .pos = {0, 1, 0}, .str = {L"8", L"0"}}, .sent = {":SPAN:CH2:VAL 8,0"}},
        {.id = 57, .call = C::Query, .in = {.channel = 1, .pos = {0, 1, 0}}, .sent = {":SPAN:CH2:VAL?"}, .out = {.str = {L"8", L"0"}}},
        {.id = 58, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":SCAL:CH1:FUNC ON"}},
        {.id = 58, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":SCAL:CH1:FUNC?"}, .out = {.code = 2}},
        {.id = 59, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"1", L"2", L"3", L"4", L"mV"}}, .sent = {":SCAL:CH1:SET 1,2,3,4,\"mV\""}},
        {.id = 59, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":SCAL:CH1:SET?"}, .out = {.str = {L"1", L"2", L"3", L"4", L"mV"}}},
        {.id = 60, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"1", L"2", L"3", L"4", L"5", L"V"}}, .sent = {":SCAL:CH1:VAL 1,2,3,4,5,\"V\""}},
        {.id = 60, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":SCAL:CH1:VAL?"}, .out = {.str = {L"1", nullptr, nullptr, nullptr, L"5", L"V"}}},
        {.id = 61, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}, .sent = {":SCAL:CH1:INTEG VELO"}},
        {.id = 61, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":SCAL:CH1:INTEG?"}, .out = {.code = 2}},
        {.id = 62, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2}},
        {.id = 63, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}},
        {.id = 64, .call = C::Bare},
        {.id = 65, .call = C::Bare},
        {.id = 66, .call = C::Bare},
        {.id = 67, .call = C::Plain, .sent = {":CALC:OFF"}},
        {.id = 67, .call = C::Query, .result = 0},  // no out in its record: nothing can be read
        {.id = 68, .call = C::Set, .in = {.channel = 1, .code = 2}, .sent = {":CALC:CALC2:FUNC ON"}},
        {.id = 68, .call = C::Query, .in = {.channel = 1}, .sent = {":CALC:CALC2:FUNC?"}, .out = {.code = 2}},
        {.id = 69, .call = C::Bare},
        {.id = 70, .call = C::Bare},
        {.id = 71, .call = C::Bare},
        {.id = 72, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"-"}}, .sent = {":CALC:CALC1:EXTOPE ,,,,,"}},
        {.id = 72, .call = C::Query, .in = {.channel = 0}, .sent = {":CALC:CALC1:EXTOPE?"}, .out = {.str = {L",,,,,"}}},
        {.id = 73, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"-"}}, .sent = {":CALC:CALC1:SCAL "}},
        {.id = 73, .call = C::Query, .in = {.channel = 0}, .sent = {":CALC:CALC1:SCAL?"}, .out = {.str = {L""}}},
        {.id = 74, .call = C::Bare},

        // Logic and pulse.
        {.id = 75, .call = C::Set, .in = {.channel = 0, .code = 3}, .sent = {":LOGIPUL:AMP1:FUNC PUL"}},
        {.id = 75, .call = C::Query, .in = {.channel = 0}, .sent = {":LOGIPUL:AMP1:FUNC?"}, .out = {.code = 3}},
        {.id = 76, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":LOGIPUL:AMP1 LOGI"}},
        {.id = 76, .call = C::Query, .in = {.channel = 0}, .sent = {":LOGIPUL:AMP1?"}, .out = {.code = 2}},
        {.id = 77, .call = C::Set, .in = {.code = 2}, .sent = {":LOGIPUL:FUNC LOGI"}},
        {.id = 77, .call = C::OutOnly, .sent = {":LOGIPUL:FUNC?"}, .out = {.code = 2}},
        {.id = 78, .call = C::Query, .in = {.channel = 0 | (2 << 16)}, .sent = {":LOGI:CH1?;CH2?;"}, .out = {.raw = L":LOGI:CH1:FILT"}},
        {.id = 79, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":LOGI:CH1:FILT ON"}},
        {.id = 79, .call = C::Query, .in = {.channel = 0}, .sent = {":LOGI:CH1:FILT?"}, .out = {.code = 2}},
        {.id = 80, .call = C::Query, .in = {.channel = 0 | (2 << 16)}, .sent = {":PUL:CH1?;CH2?;"}, .out = {.raw = L":PUL:CH1:"}},
        {.id = 80, .call = C::Query, .in = {.channel = 0 | (2 << 16), .pos = {0, 0, 2}}, .sent = {":PUL:WL1-1?;WL1-2?;"}},
        {.id = 81, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1?"}, .out = {.raw = L":PUL:CH1:"}},
        {.id = 82, .call = C::Set, .in = {.channel = 0, .code = 24}, .sent = {":PUL:CH1:FUNC REVO"}},
        {.id = 82, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:FUNC?"}, .out = {.code = 24}},
        {.id = 82, .call = C::Set, .in = {.channel = 3, .pos = {2, 0, 9}, .code = 24}, .sent = {":PUL:RT3-4:FUNC REVO"}},
        {.id = 83, .call = C::Set, .in = {.channel = 0, .code = 3}, .sent = {":PUL:CH1:SLOP RISE"}},
        {.id = 83, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:SLOP?"}, .out = {.code = 3}},
        {.id = 84, .call = C::Set, .in = {.channel = 0, .str = {L"100", L"0"}}, .sent = {":PUL:CH1:SPAN 100,0"}},
        {.id = 84, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:SPAN?"}, .out = {.str = {L"100", L"0"}}},
        {.id = 85, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":PUL:CH1:FILT ON"}},
        {.id = 85, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:FILT?"}, .out = {.code = 2}},
        {.id = 86, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":PUL:CH1:SCAL:FUNC ON"}},
        {.id = 86, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:SCAL:FUNC?"}, .out = {.code = 2}},
        {.id = 87, .call = C::Set, .in = {.channel = 0, .str = {L"1", L"2", L"rpm"}}, .sent = {":PUL:CH1:SCAL:SET 1,2,\"rpm\""}},
        {.id = 87, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:SCAL:SET?"}, .out = {.str = {L"1", L"2", L"rpm"}}},
        {.id = 88, .call = C::Set, .in = {.channel = 0, .str = {L"Fan"}}, .sent = {":PUL:CH1:ANN \"Fan\""}},  // quoted once
        {.id = 88, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"Pump"}}, .sent = {":PUL:CH1:ANN \"Pump\""}},
        {.id = 88, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:ANN?"}, .out = {.str = {L"Pump"}}},
        {.id = 89, .call = C::Query, .in = {.channel = 1}, .sent = {":PUL:CH2:CLR"}},  // always a plain command
        {.id = 90, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"2"}}, .sent = {":PUL:CH1:RPMC 2"}},
        {.id = 90, .call = C::Query, .in = {.channel = 0}, .sent = {":PUL:CH1:RPMC?"}, .out = {.str = {L"2"}}},

        // Data, memory, dual sampling.
        {.id = 91, .call = C::Set, .in = {.code = 12}, .sent = {":DATA:SAMP 1MS"}},
        {.id = 91, .call = C::OutOnly, .sent = {":DATA:SAMP?"}, .out = {.code = 12, .str = {L"1MS"}}},
        {.id = 91, .call = C::OutOnly, .sent = {":DATA:SAMP?"}, .out = {.code = 36}, .reply = ":DATA:SAMP EXT"},  // alias, main code
        {.id = 91, .call = C::OutOnly, .sent = {":DATA:SAMP?"}, .out = {.code = 0}, .reply = ":DATA:SAMP WHAT"},  // unknown: row 0
        {.id = 91, .call = C::OutOnly, .sent = {":DATA:SAMP?"}, .result = 0, .reply = ":DATA:SAMP"},  // no header
        {.id = 92, .call = C::Set, .in = {.code = 13}, .sent = {":DATA:PULSES 2MS"}},
        {.id = 92, .call = C::OutOnly, .sent = {":DATA:PULSES?"}, .out = {.code = 13}},
        {.id = 93, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:REC ON"}},
        {.id = 93, .call = C::OutOnly, .sent = {":DATA:REC?"}, .out = {.code = 2}},
        {.id = 94, .call = C::Set, .in = {.code = 3, .str = {nullptr, L"\\SD1\\DATA"}}, .sent = {":DATA:CAPT DISK,\"\\SD1\\DATA\""}},
        {.id = 94, .call = C::OutOnly, .sent = {":DATA:CAPT?"}, .out = {.code = 3, .str = {nullptr, L"\\SD1\\DATA"}}},
        {.id = 94, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:CAPT MEM"}},
        {.id = 95, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:NAME USER"}},
        {.id = 95, .call = C::OutOnly, .sent = {":DATA:NAME?"}, .out = {.code = 2}},
        {.id = 96, .call = C::Set, .in = {.str = {L"AB"}}, .sent = {":DATA:PREF AB"}},
        {.id = 96, .call = C::OutOnly, .sent = {":DATA:PREF?"}, .out = {.str = {nullptr, L"AB"}}},
        {.id = 97, .call = C::Set, .in = {.str = {L"5000"}}, .sent = {":DATA:POINT 5000"}},
        {.id = 97, .call = C::OutOnly, .sent = {":DATA:POINT?"}, .out = {.str = {L"5000"}}},
        {.id = 97, .call = C::Set, .sent = {":DATA:POINT "}},  // str1 goes also when empty
        {.id = 98, .call = C::Set, .in = {.code = 2, .str = {nullptr, L"10"}}, .sent = {":DATA:RING ON,10"}},
        {.id = 98, .call = C::OutOnly, .sent = {":DATA:RING?"}, .out = {.code = 2, .str = {nullptr, L"10"}}},
        {.id = 99, .call = C::Set, .in = {.code = 4, .str = {nullptr, L"5"}}, .sent = {":DATA:RINGRELAY RELAYT,5"}},
        {.id = 99, .call = C::OutOnly, .sent = {":DATA:RINGRELAY?"}, .out = {.code = 4, .str = {nullptr, L"5"}}},
        {.id = 99, .call = C::Set, .in = {.code = 3, .str = {nullptr, L"5"}}, .sent = {":DATA:RINGRELAY RELAY"}},
        {.id = 100, .call = C::Set, .in = {.code = 5, .str = {nullptr, L"10"}}, .sent = {":DATA:RINGRELAY:RELAYM RELAYC,10MB"}},
        {.id = 100, .call = C::Set, .in = {.code = 5}, .sent = {":DATA:RINGRELAY:RELAYM RELAYC"}},
        {.id = 100, .call = C::Set, .in = {.code = 2, .str = {nullptr, L"3"}}, .sent = {":DATA:RINGRELAY:RELAYM RING,3"}},
        {.id = 100, .call = C::OutOnly, .sent = {":DATA:RINGRELAY:RELAYM?"}, .out = {.code = 2, .str = {nullptr, L"3"}}},
        {.id = 101, .call = C::Set, .in = {.code = 2}},
        {.id = 102, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:FORM CSV"}},
        {.id = 102, .call = C::OutOnly, .sent = {":DATA:FORM?"}, .out = {.code = 2}},
        {.id = 103, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:EXT ON"}},
        {.id = 103, .call = C::OutOnly, .sent = {":DATA:EXT?"}, .out = {.code = 2}},
        {.id = 104, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:ACC ON"}},
        {.id = 104, .call = C::OutOnly, .sent = {":DATA:ACC?"}, .out = {.code = 2, .str = {L""}}},
        {.id = 104, .call = C::OutOnly, .sent = {":DATA:ACC?"}, .out = {.code = 2, .str = {L"5"}}, .reply = ":DATA:ACC ON,5"},
        {.id = 105, .call = C::Set, .in = {.freeRun = 1}, .sent = {":DATA:ASAV ON"}},
        {.id = 105, .call = C::Query, .in = {.freeRun = 2}, .sent = {":DATA:ASAV OFF"}},
        {.id = 106, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:MEM:PART 2"}},
        {.id = 106, .call = C::OutOnly, .sent = {":DATA:MEM:PART?"}, .out = {.code = 2}},
        {.id = 107, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:MEM:OVERW ON"}},
        {.id = 107, .call = C::OutOnly, .sent = {":DATA:MEM:OVERW?"}, .out = {.code = 2}},
        {.id = 108, .call = C::OutOnly, .sent = {":DATA:MEM:NEXT?"}, .out = {.code = 1}},
        {.id = 109, .call = C::Query, .in = {.channel = 2, .pos = {0, 2, 0}}, .sent = {":DATA:MEM:KIND 2?"}, .out = {.code = 1, .str = {L"ON"}}},
        {.id = 110, .call = C::Bare, .sent = {":DATA:MEM:CLR"}},
        {.id = 111, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:ALARMR ON"}},
        {.id = 111, .call = C::OutOnly, .sent = {":DATA:ALARMR?"}, .out = {.code = 2}},
        {.id = 112, .call = C::Set, .in = {.code = 2}, .sent = {":DATA:RELAYMEML ON"}},
        {.id = 112, .call = C::OutOnly, .sent = {":DATA:RELAYMEML?"}, .out = {.code = 2}},
        {.id = 113, .call = C::Query, .sent = {":DATA:RECORDABLET?"}, .out = {.str = {L"100:00:00"}}},
        {.id = 114, .call = C::OutOnly, .sent = {":DATA:RELAYT?"}, .out = {.str = {L"00:10:00"}}},
        {.id = 115, .call = C::Set, .in = {.code = 2}, .sent = {":DUALS:FUNC ON"}},
        {.id = 115, .call = C::OutOnly, .sent = {":DUALS:FUNC?"}, .out = {.code = 2}},
        {.id = 116, .call = C::Set, .in = {.code = 2}, .sent = {":DUALS:ASAV CURR"}},
        {.id = 116, .call = C::OutOnly, .sent = {":DUALS:ASAV?"}, .out = {.code = 2}},
        {.id = 117, .call = C::OutOnly, .sent = {":DUALS:CAPT?"}, .out = {.str = {L"\\SD1\\"}}},
        {.id = 117, .call = C::Set, .in = {.str = {L"x"}}, .result = 0},  // its record has no in record
        {.id = 117, .call = C::Bare, .sent = {""}},
        {.id = 118, .call = C::Set, .in = {.code = 20}, .sent = {":DUALS:CURR:SAMP 200MS"}},
        {.id = 118, .call = C::OutOnly, .sent = {":DUALS:CURR:SAMP?"}, .out = {.code = 20}},
        {.id = 119, .call = C::Set, .in = {.code = 2, .str = {nullptr, L"\\SD1"}}, .sent = {":DUALS:CURR:CAPT DISK,\"\\SD1\""}},
        {.id = 119, .call = C::OutOnly, .sent = {":DUALS:CURR:CAPT?"}, .out = {.code = 2, .str = {nullptr, L"\\SD1"}}},
        {.id = 119, .call = C::Set, .in = {.code = 1, .str = {nullptr, L"\\SD1"}}, .sent = {":DUALS:CURR:CAPT MEM"}},
        {.id = 120, .call = C::Set, .in = {.code = 2}, .sent = {":DUALS:CURR:TIMER:REP ON"}},
        {.id = 120, .call = C::OutOnly, .sent = {":DUALS:CURR:TIMER:REP?"}, .out = {.code = 2}},
        {.id = 121, .call = C::Set, .in = {.code = 7, .index2 = 1, .str = {nullptr, L",\"12:00\"", L"OFF"}}, .sent = {":DUALS:CURR:TIMER:COND1:SOUR TIME,\"12:00\""}},
        {.id = 121, .call = C::Query, .in = {.index2 = 1}, .sent = {":DUALS:CURR:TIMER:COND1:SOUR?"}, .out = {.code = 7, .str = {L"\"12:00\""}}},
        {.id = 121, .call = C::Set, .in = {.code = 3, .index2 = 0, .str = {nullptr, nullptr, L"ON"}}, .sent = {":DUALS:CURR:TIMER:COND0:SOUR LDATE"}},
        {.id = 121, .call = C::Set, .in = {.code = 3, .index2 = 0, .str = {nullptr, nullptr, L"OFF"}}, .sent = {":DUALS:CURR:TIMER:COND0:SOUR DATE"}},
        {.id = 121, .call = C::Query, .in = {.index2 = 0}, .sent = {":DUALS:CURR:TIMER:COND0:SOUR?"}, .out = {.code = 3}},
        {.id = 123, .call = C::Set, .in = {.code = 12}, .sent = {":DUALS:EVENT:SAMP 1MS"}},
        {.id = 123, .call = C::OutOnly, .sent = {":DUALS:EVENT:SAMP?"}, .out = {.code = 12}},
        {.id = 124, .call = C::Set, .in = {.code = 3, .str = {nullptr, L"\\SSD"}}, .sent = {":DUALS:EVENT:CAPT SSD,\"\\SSD\""}},
        {.id = 124, .call = C::OutOnly, .sent = {":DUALS:EVENT:CAPT?"}, .out = {.code = 3, .str = {nullptr, L"\\SSD"}}},
        {.id = 125, .call = C::Set, .in = {.str = {nullptr, L"100"}}, .sent = {":DUALS:EVENT:POINT 100"}},
        {.id = 125, .call = C::OutOnly, .sent = {":DUALS:EVENT:POINT?"}, .out = {.str = {L"100"}}},
        {.id = 126, .call = C::Set, .in = {.code = 2}, .sent = {":DUALS:WAIT:SET ON"}},
        {.id = 126, .call = C::OutOnly, .sent = {":DUALS:WAIT:SET?"}, .out = {.code = 2}},
        {.id = 126, .call = C::OutOnly, .sent = {":DUALS:WAIT:SET?"}, .out = {.code = 1}, .reply = ":DUALS:WAIT:SET on"},
        {.id = 126, .call = C::Set, .in = {.code = 5}, .sent = {":DUALS:WAIT:SET OFF"}},
        {.id = 127, .call = C::Bare, .sent = {":DUALS:WAIT:CLR"}},

        // Display colours and X-Y forms.
        {.id = 128, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .str = {L"255", L"0", L"128"}}, .sent = {":FORM:CH1:COL 255,0,128"}},
        {.id = 128, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":FORM:CH1:COL?"}, .out = {.str = {L"255", L"0", L"128"}}},
        {.id = 128, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":FORM:CH1:COL?"}, .result = 0, .reply = ":FORM:CH1:COL 1,2"},
        {.id = 129, .call = C::Set, .in = {.channel = 2, .str = {nullptr, L"1", L"2"}}, .sent = {":FORM:LOGI3:COL ,1,2"}},
        {.id = 129, .call = C::Query, .in = {.channel = 2}, .sent = {":FORM:LOGI3:COL?"}, .out = {.str = {L"", L"1", L"2"}}},
        {.id = 129, .call = C::Set, .in = {.channel = 2, .str = {nullptr, nullptr, L"2"}}, .result = 0},  // the argument rule finds nothing
        {.id = 130, .call = C::Set, .in = {.channel = 0, .str = {L"1", L"2", L"3"}}, .sent = {":FORM:PUL1:COL 1,2,3"}},
        {.id = 130, .call = C::Query, .in = {.channel = 0}, .sent = {":FORM:PUL1:COL?"}, .out = {.str = {nullptr, nullptr, L"3"}}},
        {.id = 131, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"3"}}, .sent = {":FORM:XY1:XAXIS 3"}},
        {.id = 131, .call = C::Query, .in = {.channel = 0}, .sent = {":FORM:XY1:XAXIS?"}, .out = {.str = {L"3"}}},
        {.id = 132, .call = C::Set, .in = {.channel = 0, .str = {nullptr, L"4"}}, .sent = {":FORM:XY1:YAXIS 4"}},
        {.id = 132, .call = C::Query, .in = {.channel = 0}, .sent = {":FORM:XY1:YAXIS?"}, .out = {.str = {L"4"}}},
        {.id = 133, .call = C::Set, .in = {.channel = 1, .code = 2}, .sent = {":FORM:XY2:TRACE ON"}},
        {.id = 133, .call = C::Query, .in = {.channel = 1}, .sent = {":FORM:XY2:TRACE?"}, .out = {.code = 2}},
        {.id = 134, .call = C::Set, .in = {.channel = 3, .str = {L"1", L"2", L"3"}}, .sent = {":FORM:XY4:COL 1,2,3"}},
        {.id = 134, .call = C::Query, .in = {.channel = 3}, .sent = {":FORM:XY4:COL?"}, .out = {.str = {L"1", L"2", L"3"}}},

        // Triggers, timers, alarms, marks.
        {.id = 135, .call = C::Set, .in = {.code = 2}, .sent = {":TRIG:REP ON"}},
        {.id = 135, .call = C::OutOnly, .sent = {":TRIG:REP?"}, .out = {.code = 2}},
        {.id = 136, .call = C::Set, .in = {.code = 2}, .sent = {":TRIG:REPEATM STOP"}},
        {.id = 136, .call = C::OutOnly, .sent = {":TRIG:REPEATM?"}, .out = {.code = 2}},
        {.id = 137, .call = C::Set, .in = {.code = 2, .str = {nullptr, L"10"}}, .sent = {":TRIG:REP ON,10"}},
        {.id = 137, .call = C::OutOnly, .sent = {":TRIG:REP?"}, .out = {.code = 2, .str = {L"10"}}},
        {.id = 138, .call = C::Set, .in = {.str = {L"10"}}, .sent = {":TRIG:PRET 10"}},
        {.id = 138, .call = C::OutOnly, .sent = {":TRIG:PRET?"}, .out = {.str = {L"10"}}},
        {.id = 139, .call = C::Set, .in = {.str = {L"5"}}, .sent = {":TRIG:PRET:SET 5"}},
        {.id = 139, .call = C::OutOnly, .sent = {":TRIG:PRET:SET?"}, .out = {.str = {L"5"}}},
        {.id = 140, .call = C::Set, .in = {.code = 2}, .sent = {":TRIG:PRET:MODE TRIG"}},
        {.id = 140, .call = C::OutOnly, .sent = {":TRIG:PRET:MODE?"}, .out = {.code = 2}},
        {.id = 141, .call = C::Set, .in = {.code = 3, .index2 = 0, .str = {nullptr, nullptr, L"ON"}}, .sent = {":TRIG:COND0:SOUR LDATE"}},
        {.id = 141, .call = C::Set, .in = {.code = 3, .index2 = 0, .str = {nullptr, nullptr, L"ON"}}, .sent = {":TRIG:COND0:SOUR DATE"}, .model = 5},
        {.id = 141, .call = C::Set, .in = {.code = 3, .index2 = 0, .str = {nullptr, nullptr, L"OFF"}}, .sent = {":TRIG:COND0:SOUR DATE"}, .model = 3},
        {.id = 141, .call = C::Set, .in = {.code = 7, .index2 = 1, .str = {nullptr, L",\"08:00\"", L"OFF"}}, .sent = {":TRIG:COND1:SOUR TIME,\"08:00\""}},
        {.id = 141, .call = C::Query, .in = {.index2 = 1}, .sent = {":TRIG:COND1:SOUR?"}, .out = {.code = 7, .str = {L"\"08:00\""}}},
        {.id = 141, .call = C::Query, .in = {.index2 = 0}, .sent = {":TRIG:COND0:SOUR?"}, .out = {.code = 3, .str = {L"2024/01/01"}}, .reply = ":TRIG:COND0:SOUR LDATE,\"2024/01/01\""},
        {.id = 141, .call = C::Query, .in = {.index2 = 0}, .sent = {":TRIG:COND0:SOUR?"}, .out = {.code = 6, .str = {L"\"MON\"", L"12:00"}}, .reply = ":TRIG:COND0:SOUR WEEK,\"MON\",\"12:00\""},
        {.id = 142, .call = C::Set, .in = {.code = 2, .index2 = 1}, .sent = {":TRIG:COND1:DATER YEAR"}},
        {.id = 142, .call = C::Query, .in = {.index2 = 1}, .sent = {":TRIG:COND1:DATER?"}, .out = {.code = 2}},
        {.id = 143, .call = C::Set, .in = {.code = 2, .index2 = 1}, .sent = {":TRIG:COND1:COMB LEV,AND"}},
        {.id = 143, .call = C::Query, .in = {.index2 = 1}, .sent = {":TRIG:COND1:COMB?"}, .out = {.code = 2}},
        {.id = 144, .call = C::Set, .in = {.channel = 2, .pos = {0, 2, 0}, .code = 2, .index2 = 0, .str = {nullptr, L"1.5"}}, .sent = {":TRIG:COND0:CH3:SET HI,1.5"}},
        {.id = 144, .call = C::Query, .in = {.channel = 2, .pos = {0, 2, 0}, .index2 = 0}, .sent = {":TRIG:COND0:CH3:SET?"}, .out = {.code = 2, .str = {L"1.5"}}},
        {.id = 144, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 4, .index2 = 1, .str = {nullptr, L"1", L"2"}}, .sent = {":TRIG:COND1:CH1:SET WIND,IN,1,2"}},
        {.id = 144, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}, .index2 = 1}, .sent = {":TRIG:COND1:CH1:SET?"}, .out = {.code = 4, .str = {L"1", L"2"}}},
        {.id = 144, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}, .index2 = 1}, .sent = {":TRIG:COND1:CH1:SET?"}, .result = 0, .reply = ":TRIG:COND1:CH1:SET WIND,IN,1"},
        {.id = 145, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 3, .index2 = 0, .str = {nullptr, L"-2"}}, .sent = {":TRIG:COND0:CH1:VAL LO,-2"}},
        {.id = 145, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}, .index2 = 0}, .sent = {":TRIG:COND0:CH1:VAL?"}, .out = {.code = 3, .str = {L"-2"}}},
        {.id = 146, .call = C::Set, .in = {.channel = 4, .code = 3, .index2 = 0, .str = {nullptr, L"2"}}, .sent = {":TRIG:COND0:PUL5:SET LO,2"}},
        {.id = 146, .call = C::Query, .in = {.channel = 4, .index2 = 0}, .sent = {":TRIG:COND0:PUL5:SET?"}, .out = {.code = 3, .str = {L"2"}}},
        {.id = 147, .call = C::Set, .in = {.channel = 0, .code = 2, .index2 = 1}, .sent = {":TRIG:COND1:LOGI1:SET HI"}},
        {.id = 147, .call = C::Query, .in = {.channel = 0, .index2 = 1}, .sent = {":TRIG:COND1:LOGI1:SET?"}, .out = {.code = 2}},
        {.id = 148, .call = C::Set, .in = {.channel = 5, .code = 2, .index2 = 1, .str = {nullptr, L"2024/01/01"}}, .sent = {":TIMER:COND1:MODE DATE,\"2024/01/01\""}},
        {.id = 148, .call = C::Query, .in = {.channel = 5, .index2 = 1}, .sent = {":TIMER:COND1:MODE?"}, .out = {.code = 2, .str = {L"2024/01/01"}}},
        {.id = 148, .call = C::Set, .in = {.code = 1, .index2 = 0, .str = {nullptr, L"x"}}, .sent = {":TIMER:COND0:MODE OFF"}},
        {.id = 149, .call = C::Set, .in = {.pos = {1, 4, 3}, .code = 2, .str = {nullptr, L"5"}}, .sent = {":ALARM:WL2-5:SET HI,5"}},
        {.id = 149, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 2, .str = {nullptr, L"5"}}, .sent = {":ALARM:CH1:SET HI,5"}},
        {.id = 149, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":ALARM:CH1:SET?"}, .out = {.code = 2, .str = {L"5"}}},
        {.id = 150, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 5, .str = {nullptr, L"1", L"9"}}, .sent = {":ALARM:CH1:VAL WIND,OUT,1,9"}},
        {.id = 150, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":ALARM:CH1:VAL?"}, .out = {.code = 5, .str = {L"1", L"9"}}},
        {.id = 151, .call = C::Set, .in = {.channel = 0, .pos = {0, 0, 0}, .code = 11}, .sent = {":ALARM:CH1:OUTP WL1"}},
        {.id = 151, .call = C::Query, .in = {.channel = 0, .pos = {0, 0, 0}}, .sent = {":ALARM:CH1:OUTP?"}, .out = {.code = 11}},
        {.id = 152, .call = C::Set, .in = {.channel = 1, .code = 3, .str = {nullptr, L"0"}}, .sent = {":ALARM:PUL2:SET LO,0"}},
        {.id = 152, .call = C::Query, .in = {.channel = 1}, .sent = {":ALARM:PUL2:SET?"}, .out = {.code = 3, .str = {L"0"}}},
        {.id = 153, .call = C::Set, .in = {.channel = 1, .code = 2}, .sent = {":ALARM:PUL2:OUTP 2"}},
        {.id = 153, .call = C::Query, .in = {.channel = 1}, .sent = {":ALARM:PUL2:OUTP?"}, .out = {.code = 2}},
        {.id = 154, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":ALARM:LOGI1:SET HI"}},
        {.id = 154, .call = C::Query, .in = {.channel = 0}, .sent = {":ALARM:LOGI1:SET?"}, .out = {.code = 2}},
        {.id = 155, .call = C::Set, .in = {.channel = 0, .code = 3}, .sent = {":ALARM:LOGI1:OUTP 3"}},
        {.id = 155, .call = C::Query, .in = {.channel = 0}, .sent = {":ALARM:LOGI1:OUTP?"}, .out = {.code = 3}},
        {.id = 156, .call = C::Set, .in = {.code = 2}, .sent = {":ALARM:COMB EDGE"}},
        {.id = 156, .call = C::OutOnly, .sent = {":ALARM:COMB?"}, .out = {.code = 2}},
        {.id = 157, .call = C::Query, .sent = {":ALARM:CAN"}},
        {.id = 158, .call = C::Set, .in = {.code = 2}, .sent = {":ALARM:OUTP EDGE"}},
        {.id = 158, .call = C::OutOnly, .sent = {":ALARM:OUTP?"}, .out = {.code = 2}},
        {.id = 159, .call = C::Set, .in = {.code = 1}, .sent = {":ALARM:EXEC LEV"}},
        {.id = 159, .call = C::OutOnly, .sent = {":ALARM:EXEC?"}, .out = {.code = 1}},
        {.id = 160, .call = C::Set, .in = {.code = 2}, .sent = {":MARK:START ON"}},
        {.id = 160, .call = C::OutOnly, .sent = {":MARK:START?"}, .out = {.code = 2}},
        {.id = 161, .call = C::Set, .in = {.code = 2}, .sent = {":MARK:TRIG ON"}},
        {.id = 161, .call = C::OutOnly, .sent = {":MARK:TRIG?"}, .out = {.code = 2}},
        {.id = 162, .call = C::Set, .in = {.code = 2}, .sent = {":MARK:ALARM ON"}},
        {.id = 162, .call = C::OutOnly, .sent = {":MARK:ALARM?"}, .out = {.code = 2}},
        {.id = 163, .call = C::Set, .in = {.channel = 0, .str = {L"Start"}}, .sent = {":MARK:SET1:MESS \"Start\""}},
        {.id = 163, .call = C::Query, .in = {.channel = 0}, .sent = {":MARK:SET1:MESS?"}, .out = {.str = {L"Start"}}},
        {.id = 164, .call = C::Query, .in = {.channel = 2}, .sent = {":MARK:SET3:EXEC"}},

        // Measurement, stream status, synchronisation (blocks: BinaryBlockTest).
        {.id = 165, .call = C::Bare, .sent = {":MEAS:START", ":IF:ID?"}},
        {.id = 166, .call = C::Query, .sent = {":MEAS:STOP"}},
        {.id = 167, .call = C::OutOnly, .sent = {":MEAS:TIME?"}, .out = {.str = {L"2024/01/01", L"12:00:00", L"0"}}},
        {.id = 167, .call = C::OutOnly, .sent = {":MEAS:TIME?"}, .out = {.str = {L"12", L"", L""}}, .reply = ":MEAS:TIME \"12\""},
        {.id = 167, .call = C::Bare, .result = 0},
        {.id = 168, .call = C::Bare},
        {.id = 169, .call = C::Bare},
        {.id = 170, .call = C::Set, .in = {.code = 2}, .sent = {":MEAS:WAIT:SET ON"}},
        {.id = 170, .call = C::OutOnly, .sent = {":MEAS:WAIT:SET?"}, .out = {.code = 2}},
        {.id = 171, .call = C::Bare, .sent = {":MEAS:WAIT:CLR"}},
        {.id = 176, .call = C::Bare},
        {.id = 177, .call = C::Bare},
        {.id = 179, .call = C::Bare},
        {.id = 180, .call = C::OutOnly, .sent = {":MEAS:OUTP:REC?"}, .out = {.str = {L"32"}}},
        {.id = 181, .call = C::Query, .sent = {":MEAS:OUTP:ORDER?"}, .out = {.str = {L"CH1,CH2"}}},
        {.id = 186, .call = C::Bare, .sent = {":MEAS:STOPNW"}},
        {.id = 190, .call = C::Bare},
        {.id = 192, .call = C::Bare},
        {.id = 193, .call = C::Bare},
        {.id = 194, .call = C::Bare},
        {.id = 195, .call = C::Bare},
        {.id = 196, .call = C::OutOnly, .sent = {":MEAS:OUTP:DATA:REC?"}, .out = {.str = {L"32"}}},
        {.id = 197, .call = C::OutOnly, .sent = {":MEAS:OUTP:DATA:ORDER?"}, .out = {.str = {L"CH1,CH2"}}},
        {.id = 198, .call = C::Bare},
        {.id = 199, .call = C::Bare},
        {.id = 204, .call = C::Bare},
        {.id = 206, .call = C::Set, .in = {.str = {nullptr, L"ON"}}, .sent = {":MEAS:OUTP:MINMAX:SET ON"}},
        {.id = 206, .call = C::OutOnly, .sent = {":MEAS:OUTP:MINMAX:SET?"}, .out = {.str = {L"ON"}}},
        {.id = 207, .call = C::OutOnly, .sent = {":MEAS:OUTP:MINMAX:REC?"}, .out = {.str = {L"64"}}},
        {.id = 208, .call = C::OutOnly, .sent = {":MEAS:OUTP:MINMAX:ORDER?"}, .out = {.str = {L"CH1,CH2"}}},
        {.id = 209, .call = C::Bare},
        {.id = 210, .call = C::Query, .sent = {":MEAS:RECFILE?"}, .out = {.str = {L""}}},
        {.id = 211, .call = C::OutOnly, .sent = {":SYNC:MAS?"}, .out = {.code = 1, .str = {L"NO"}}},
        {.id = 211, .call = C::OutOnly, .sent = {":SYNC:MAS?"}, .result = 0, .reply = ":SYNC:MAS MAYBE"},  // no garbled reply reads as YES
        {.id = 211, .call = C::Bare, .sent = {""}},  // without out an empty line goes out
        {.id = 212, .call = C::OutOnly, .sent = {":SYNC:READY?"}, .out = {.str = {L"OK"}}},
        {.id = 213, .call = C::Bare, .sent = {":SYNC:START"}},
        {.id = 214, .call = C::Bare, .sent = {":SYNC:STOP"}},
        {.id = 215, .call = C::OutOnly, .sent = {":SYNC:SLAVE?"}, .out = {.str = {L"0"}}},
        {.id = 216, .call = C::OutOnly, .sent = {":SYNC:MAC?"}, .out = {.str = {L"00-11-22-33-44-55"}}},

        // Transfer, capture, logger files (blocks: BinaryBlockTest).
        {.id = 217, .call = C::Set, .in = {.code = 0, .str = {nullptr, L"\\SD1\\A.QZV"}}, .sent = {":TRANS:SOUR DISK,\\SD1\\A.QZV"}},
        {.id = 217, .call = C::Set, .in = {.code = 0, .str = {L"\\SD1\\A.QZV"}}, .sent = {":TRANS:SOUR DISK,\"\\SD1\\A.QZV\""}},
        {.id = 217, .call = C::Query, .sent = {":TRANS:SOUR?"}, .out = {.str = {L"DISK", L"\\SD1\\A.QZV"}}},
        {.id = 217, .call = C::Set, .in = {.code = 2, .str = {L"\\RAM\\"}}, .sent = {":TRANS:SOUR MEM,\"\\RAM\\\""}},
        {.id = 217, .call = C::Set, .in = {.code = 1, .str = {nullptr, L"-"}}, .sent = {":TRANS:SOUR MEM"}},
        {.id = 217, .call = C::Query, .sent = {":TRANS:SOUR?"}, .out = {.str = {L"MEM"}}},
        {.id = 219, .call = C::Set, .in = {.rangeFirst = 1, .rangeLast = 100}, .sent = {":TRANS:OUTP:DATA 1,100"}},
        {.id = 219, .call = C::Set, .in = {.rangeFirst = -1, .rangeLast = 2}, .sent = {":TRANS:OUTP:DATA 4294967295,2"}},  // printed unsigned
        {.id = 222, .call = C::Set, .in = {.code = 5}, .sent = {":TRANS:ID 5"}},
        {.id = 222, .call = C::OutOnly, .sent = {":TRANS:ID?"}, .out = {.str = {L"5"}}},
        {.id = 225, .call = C::Set, .in = {.channel = -1, .str = {nullptr, L"ON"}}, .sent = {":CAPT:MEM ON"}},
        {.id = 225, .call = C::Query, .in = {.channel = -1}, .sent = {":CAPT:MEM?"}, .out = {.str = {L"ON"}}},
        {.id = 227, .call = C::Query, .sent = {":CAPT:SIZE?"}, .out = {.str = {L"0"}}},
        {.id = 229, .call = C::Set, .in = {.str = {L"COND1"}}, .sent = {":FILE:SAVE \"COND1\""}},
        {.id = 230, .call = C::Query, .in = {.str = {L"COND1"}}, .sent = {":FILE:LOAD \"COND1\""}},  // always a set
        {.id = 231, .call = C::Set, .in = {.str = {L"\\SD1\\"}}, .sent = {":FILE:CD \"\\SD1\\\""}},
        {.id = 231, .call = C::OutOnly, .sent = {":FILE:CD?"}, .out = {.str = {L"\\SD1\\"}}},
        {.id = 232, .call = C::Set, .in = {.str = {L"NEW"}}, .sent = {":FILE:MD \"NEW\""}},
        {.id = 233, .call = C::Set, .in = {.str = {L"NEW"}}, .sent = {":FILE:RD \"NEW\""}},
        {.id = 234, .call = C::Set, .in = {.str = {L"\\SD1\\OLD.QZV"}}, .sent = {":FILE:RM \"\\SD1\\OLD.QZV\""}},
        {.id = 235, .call = C::Set, .in = {.str = {L"x"}}},
        {.id = 236, .call = C::Set, .in = {.str = {L"x"}}},
        {.id = 237, .call = C::Query, .sent = {":FILE:SPACE?"}, .out = {.str = {L"123456789"}}},
        {.id = 238, .call = C::OutOnly, .sent = {":FILE:DRIVE?"}, .out = {.str = {L"SD1"}}},
        {.id = 239, .call = C::OutOnly, .sent = {":FILE:LIST?"}, .out = {.str = {L"A.QZV 3 ---,"}, .raw = L":FILE:LIST \""}},
        {.id = 239, .call = C::OutOnly, .sent = {":FILE:LIST?"}, .result = 0, .reply = "NOBLANK"},
        {.id = 240, .call = C::Set, .in = {.code = 2}, .sent = {":FILE:LIST:FORM LONG"}},
        {.id = 240, .call = C::OutOnly, .sent = {":FILE:LIST:FORM?"}, .out = {.code = 2}},
        {.id = 241, .call = C::Set, .in = {.str = {L"*.QZV"}}, .sent = {":FILE:LIST:FILT \"*.QZV\""}},
        {.id = 241, .call = C::Set, .in = {.str = {L"OFF"}}, .sent = {":FILE:LIST:FILT OFF"}},
        {.id = 241, .call = C::OutOnly, .sent = {":FILE:LIST:FILT?"}, .out = {.str = {L"OFF"}}},
        {.id = 242, .call = C::Both4, .in = {.str = {L"\\SD1\\A.QZV"}}, .sent = {":FILE:TRANS:SOUR \"\\SD1\\A.QZV\"", ":FILE:TRANS:SOUR?"}, .out = {.str = {L"\\SD1\\A.QZV"}}},
        {.id = 243, .call = C::Set, .in = {.rangeFirst = 1, .rangeLast = 256000}, .sent = {":FILE:TRANS:OUTP 1,256000"}},
        {.id = 246, .call = C::OutOnly, .sent = {":FILE:TRANS:SIZE?"}, .out = {.str = {L"3"}}},

        // Interface, information, options.
        {.id = 249, .call = C::Query, .sent = {":IF:ID?;IP?;SUBN?;PORT?;GATEW?;DNS?;KEEPA?;DHCP?;NAME?;MAC?"}, .out = {.raw = L":IF:ID 1;IP 192,168,0,10;SUBN 255,255,255,0;PORT 8023;GATEW 192,168,0,1;DNS " L"0,0,0,0;KEEPA OFF;DHCP OFF;NAME \"KX-SIM\";MAC \"00-11-22-33-44-55\""}},
        {.id = 250, .call = C::Set, .in = {.code = 1}, .sent = {":IF:NLC LF"}},  // the token, not a number through "%d"
        {.id = 250, .call = C::OutOnly, .sent = {":IF:NLC?"}, .out = {.code = 1}},
        {.id = 251, .call = C::Set, .in = {.str = {nullptr, L"3"}}, .sent = {":IF:ID 3"}},
        {.id = 251, .call = C::OutOnly, .sent = {":IF:ID?"}, .out = {.str = {L"3"}}},
        {.id = 252, .call = C::Set, .in = {.str = {L"10", L"0", L"0", L"5"}}, .sent = {":IF:IP 10,0,0,5"}},
        {.id = 252, .call = C::OutOnly, .sent = {":IF:IP?"}, .out = {.str = {L"10", L"0", L"0", L"5"}}},
        {.id = 252, .call = C::OutOnly, .sent = {":IF:IP?"}, .result = 0, .reply = ":IF:IP 10,0,0"},
        {.id = 253, .call = C::Set, .in = {.str = {L"255", L"255", L"0", L"0"}}, .sent = {":IF:SUBN 255,255,0,0"}},
        {.id = 253, .call = C::OutOnly, .sent = {":IF:SUBN?"}, .out = {.str = {nullptr, nullptr, L"0"}}},
        {.id = 254, .call = C::Set, .in = {.str = {nullptr, L"8024"}}, .sent = {":IF:PORT 8024"}},
        {.id = 254, .call = C::OutOnly, .sent = {":IF:PORT?"}, .out = {.str = {L"8024"}}},
        {.id = 255, .call = C::Set, .in = {.str = {L"10", L"0", L"0", L"1"}}, .sent = {":IF:GATEW 10,0,0,1"}},
        {.id = 255, .call = C::OutOnly, .sent = {":IF:GATEW?"}, .out = {.str = {nullptr, nullptr, nullptr, L"1"}}},
        {.id = 256, .call = C::Set, .in = {.str = {L"8", L"8", L"8", L"8"}}, .sent = {":IF:DNS 8,8,8,8"}},
        {.id = 256, .call = C::OutOnly, .sent = {":IF:DNS?"}, .out = {.str = {L"8", nullptr, nullptr, L"8"}}},
        {.id = 257, .call = C::Set, .in = {.code = 3}, .sent = {":IF:KEEPA 1M"}},
        {.id = 257, .call = C::OutOnly, .sent = {":IF:KEEPA?"}, .out = {.code = 3}},
        {.id = 258, .call = C::Set, .in = {.code = 2}, .sent = {":IF:NOT 30S"}},  // the interval goes with the header
        {.id = 259, .call = C::Set, .in = {.code = 2}, .sent = {":IF:DHCP ON"}},
        {.id = 259, .call = C::OutOnly, .sent = {":IF:DHCP?"}, .out = {.code = 2}},
        {.id = 260, .call = C::Set, .in = {.str = {L"LOGGER-1"}}, .sent = {":IF:NAME \"LOGGER-1\""}},
        {.id = 260, .call = C::OutOnly, .sent = {":IF:NAME?"}, .out = {.str = {L"LOGGER-1"}}},
        {.id = 261, .call = C::Bare, .sent = {":IF:RES?"}},
        {.id = 262, .call = C::OutOnly, .sent = {":IF:MAC?"}, .out = {.str = {L"00-11-22-33-44-55"}}},
        {.id = 263, .call = C::OutOnly, .sent = {":IF:CONIF?"}, .out = {.code = 1}},
        {.id = 263, .call = C::OutOnly, .sent = {":IF:CONIF?"}, .out = {.code = 2}, .reply = ":IF:CONIF WLAN"},
        {.id = 264, .call = C::Set, .in = {.code = 2}, .sent = {":IF:NAGLE ON"}},
        {.id = 264, .call = C::OutOnly, .sent = {":IF:NAGLE?"}, .out = {.code = 2}},
        {.id = 265, .call = C::OutOnly, .sent = {":INFO:CH?"}, .out = {.str = {L"20"}}},
        {.id = 266, .call = C::Query, .sent = {":INFO:PZ?"}, .out = {.str = {L"0"}}},
        {.id = 267, .call = C::OutOnly, .sent = {":INFO:WL?"}, .out = {.str = {L"0"}}},
        {.id = 268, .call = C::OutOnly, .sent = {":INFO:RT?"}, .out = {.str = {L"0"}}},
        {.id = 269, .call = C::OutOnly, .sent = {":INFO:AMP?"}, .out = {.str = {L"2"}}},
        {.id = 270, .call = C::OutOnly, .sent = {":INFO:TYP?"}, .out = {.str = {L"V,V"}}},
        {.id = 271, .call = C::OutOnly, .sent = {":INFO:LOGIPUL?"}, .out = {.str = {L"1"}}},
        {.id = 272, .call = C::OutOnly, .sent = {":INFO:LOGI?"}, .out = {.str = {L"8"}}},
        {.id = 273, .call = C::OutOnly, .sent = {":INFO:PUL?"}, .out = {.str = {L"8"}}},
        {.id = 274, .call = C::Bare},
        {.id = 275, .call = C::OutOnly, .sent = {":INFO:VER:SYS?"}, .out = {.str = {L"1.71"}}},
        {.id = 276, .call = C::OutOnly, .sent = {":INFO:VER:MAIN?"}, .out = {.str = {L"1.71"}}},
        {.id = 277, .call = C::OutOnly, .sent = {":INFO:VER:REVI?"}, .out = {.str = {L"A"}}},
        {.id = 278, .call = C::OutOnly, .sent = {":INFO:VER:PAT?"}, .out = {.str = {L"0"}}},
        {.id = 279, .call = C::OutOnly, .sent = {":INFO:VER:OS?"}, .out = {.str = {L"3.1"}}},
        {.id = 280, .call = C::OutOnly, .sent = {":OPT:POW?;TUNIT?;ALMHLD?;ALMBO?;BURN?;ACC?;TEMP?"}, .out = {.raw = L":OPT:POW OFF;TUNIT CELS;ALMHLD OFF;ALMBO OFF;BURN OFF;ACC 50;TEMP OFF"}},
        {.id = 281, .call = C::Set, .in = {.str = {nullptr, L"2024/05/06 07:08:09"}}, .sent = {":OPT:DATE 2024/05/06 07:08:09"}},
        {.id = 281, .call = C::OutOnly, .sent = {":OPT:DATE?"}, .out = {.str = {L"2024/05/06 07:08:09"}}},
        {.id = 282, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:TEMP ON"}},
        {.id = 282, .call = C::OutOnly, .sent = {":OPT:TEMP?"}, .out = {.code = 2}},
        {.id = 283, .call = C::OutOnly, .sent = {":OPT:INIT?"}, .out = {.str = {L"0"}}},
        {.id = 283, .call = C::Bare, .sent = {""}},
        {.id = 284, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:POW ON"}},
        {.id = 284, .call = C::OutOnly, .sent = {":OPT:POW?"}, .out = {.code = 2}},
        {.id = 285, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:TUNIT FAHR"}},
        {.id = 285, .call = C::OutOnly, .sent = {":OPT:TUNIT?"}, .out = {.code = 2}},
        {.id = 286, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:ALMHLD ON"}},
        {.id = 286, .call = C::OutOnly, .sent = {":OPT:ALMHLD?"}, .out = {.code = 2}},
        {.id = 287, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:BURN ON"}},
        {.id = 287, .call = C::OutOnly, .sent = {":OPT:BURN?"}, .out = {.code = 2}},
        {.id = 288, .call = C::OutOnly, .sent = {":OPT:BURN?"}, .out = {.str = {L"ON"}}, .reply = ":OPT:BURN ON"},
        {.id = 289, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:ACC 60"}},
        {.id = 289, .call = C::OutOnly, .sent = {":OPT:ACC?"}, .out = {.code = 2}},
        {.id = 290, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:ALMBO ON"}},
        {.id = 290, .call = C::OutOnly, .sent = {":OPT:ALMBO?"}, .out = {.code = 2}},
        {.id = 291, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:CHF SERI"}},
        {.id = 291, .call = C::OutOnly, .sent = {":OPT:CHF?"}, .out = {.code = 2}},
        {.id = 292, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:IFC SERI"}},
        {.id = 292, .call = C::OutOnly, .sent = {":OPT:IFC?"}, .out = {.code = 2}},
        {.id = 293, .call = C::Set, .in = {.code = 2}, .sent = {":OPT:STRUNIT MVPV"}},
        {.id = 293, .call = C::OutOnly, .sent = {":OPT:STRUNIT?"}, .out = {.code = 2}},

        // Status, display, output units.
        {.id = 294, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":STAT:FILT0 RISE"}},  // the set prints the index as it is
        {.id = 294, .call = C::Query, .in = {.channel = 0}, .sent = {":STAT:FILT1?"}, .out = {.code = 1}},
        {.id = 294, .call = C::Query, .in = {.channel = 0, .index2 = 0}, .sent = {":STAT:FILT0?"}, .out = {.code = 2}},
        {.id = 295, .call = C::Set, .in = {.str = {L"65535"}}, .sent = {":STAT:EESE 65535"}},
        {.id = 295, .call = C::OutOnly, .sent = {":STAT:EESE?"}, .out = {.str = {L"65535"}}},
        {.id = 296, .call = C::OutOnly, .sent = {":STAT:EESR?"}, .out = {.str = {L"0"}}},
        {.id = 297, .call = C::OutOnly, .sent = {":STAT:COND?"}, .out = {.str = {L"0"}}},
        {.id = 298, .call = C::Query, .sent = {":STAT:ERR?"}},
        {.id = 299, .call = C::Query, .in = {.code = 2}, .sent = {":STAT:REM ON"}},  // always a set; out is not filled
        {.id = 299, .call = C::OutOnly, .result = 0},
        {.id = 300, .call = C::Bare},
        {.id = 301, .call = C::OutOnly, .sent = {":STAT:REC?"}, .out = {.str = {L"0"}}},
        {.id = 302, .call = C::Bare, .sent = {":STAT:RLOCK:START"}},
        {.id = 303, .call = C::Bare, .sent = {":STAT:RLOCK:STOP"}},
        {.id = 304, .call = C::Bare, .sent = {":STAT:RLOCK:CAN"}},
        {.id = 305, .call = C::Bare, .sent = {":STAT:RSTART:START"}},
        {.id = 306, .call = C::Bare, .sent = {":STAT:RSTART:STOP"}},
        {.id = 307, .call = C::Bare, .sent = {":STAT:RSTART:CAN"}},
        {.id = 308, .call = C::Set, .in = {.str = {L"10"}}, .sent = {":STAT:RGET:PER 10"}},
        {.id = 309, .call = C::Bare, .sent = {":STAT:RGET:START"}},
        {.id = 310, .call = C::Bare, .sent = {":STAT:RGET:STOP"}},
        {.id = 311, .call = C::Query, .in = {.code = 2}, .sent = {":DISP:MODE YTA"}, .out = {.str = {L""}}},
        {.id = 312, .call = C::Bare},
        {.id = 313, .call = C::Bare},
        {.id = 314, .call = C::Bare, .sent = {":DISP:REPL:STOP"}},
        {.id = 315, .call = C::Query, .in = {.channel = 0 | (2 << 16)}, .sent = {":OUTP:CH1?;CH2?;"}, .out = {.raw = L":OUTP:CH1:"}},
        {.id = 315, .call = C::Query, .in = {.channel = 3 | (3 << 16)}, .sent = {":OUTP:"}, .result = 0},
        {.id = 316, .call = C::Set, .in = {.code = 1}, .sent = {":OUTP:SYNC ON"}},
        {.id = 316, .call = C::OutOnly, .sent = {":OUTP:SYNC?"}, .out = {.code = 1}},
        {.id = 317, .call = C::Set, .in = {.code = 0}, .sent = {":OUTP:REP OFF"}},
        {.id = 317, .call = C::OutOnly, .sent = {":OUTP:REP?"}, .out = {.code = 0}},
        {.id = 318, .call = C::Set, .in = {.channel = -1, .str = {nullptr, L"1"}}, .sent = {":OUTP:STOPA 1"}},
        {.id = 318, .call = C::Query, .in = {.channel = -1}, .sent = {":OUTP:STOPA?"}, .out = {.str = {L"1"}}},
        {.id = 319, .call = C::Set, .in = {.code = 2}, .sent = {":OUTP:STOPL HOLD"}},
        {.id = 319, .call = C::OutOnly, .sent = {":OUTP:STOPL?"}, .out = {.code = 2}},
        {.id = 320, .call = C::OutOnly, .sent = {":OUTP:LOAD?"}, .out = {.str = {L"100"}}},
        {.id = 321, .call = C::Bare, .sent = {":OUTP:LOAD EXEC"}},
        {.id = 321, .call = C::Set, .result = 0},
        {.id = 322, .call = C::Bare, .sent = {":OUTP:LOAD ABORT"}},
        {.id = 323, .call = C::Set, .in = {.code = 1}, .sent = {":OUTP:OPE ON"}},
        {.id = 323, .call = C::OutOnly, .sent = {":OUTP:OPE?"}, .out = {.code = 1}},
        {.id = 324, .call = C::Set, .in = {.code = 12}, .sent = {":OUTP:SAMP 1MS"}},
        {.id = 324, .call = C::OutOnly, .sent = {":OUTP:SAMP?"}, .out = {.code = 12}},
        {.id = 325, .call = C::Set, .in = {.str = {nullptr, L"500"}}, .sent = {":OUTP:POINT 500"}},
        {.id = 325, .call = C::OutOnly, .sent = {":OUTP:POINT?"}, .out = {.str = {L"500"}}},
        {.id = 326, .call = C::Set, .in = {.code = 3, .str = {nullptr, L"\\SD1\\W.QZV"}}, .sent = {":OUTP:SOUR DISK,\"\\SD1\\W.QZV\""}},
        {.id = 326, .call = C::OutOnly, .sent = {":OUTP:SOUR?"}, .out = {.code = 3, .str = {nullptr, L"\\SD1\\W.QZV"}}},
        {.id = 327, .call = C::Bare},
        {.id = 328, .call = C::Bare, .sent = {":OUTP:TRANS:CLR"}},
        {.id = 329, .call = C::Set, .in = {.channel = 1, .code = 1}, .sent = {":OUTP:TRANS:CH2 ON"}},
        {.id = 329, .call = C::Query, .in = {.channel = 1}, .sent = {":OUTP:TRANS:CH2?"}, .out = {.code = 1}},
        {.id = 333, .call = C::Bare, .sent = {":OUTP:TRANS:ABORT"}},
        {.id = 334, .call = C::Bare},
        {.id = 335, .call = C::Set, .in = {.channel = 0, .code = 4, .str = {nullptr, L"1", L"2", L"3", L"4"}}, .sent = {":OUTP:CH1:DATAT SINW,1,2,3,4"}},
        {.id = 335, .call = C::Query, .in = {.channel = 0}, .sent = {":OUTP:CH1:DATAT?"}, .out = {.code = 4, .str = {L"1", L"2", L"3", L"4"}}},
        {.id = 335, .call = C::Set, .in = {.channel = 1, .code = 7, .str = {nullptr, L"1", L"2", L"3", L"4", L"5"}}, .sent = {":OUTP:CH2:DATAT PULS,1,2,3,4,5"}},
        {.id = 335, .call = C::Query, .in = {.channel = 1}, .sent = {":OUTP:CH2:DATAT?"}, .out = {.code = 7, .str = {nullptr, nullptr, nullptr, L"4", L"5"}}},
        {.id = 335, .call = C::Set, .in = {.channel = 1, .code = 2, .str = {nullptr, L"\\SD1\\W.QZV"}}, .sent = {":OUTP:CH2:DATAT FILED,\\SD1\\W.QZV"}},
        {.id = 335, .call = C::Query, .in = {.channel = 1}, .sent = {":OUTP:CH2:DATAT?"}, .out = {.code = 2, .str = {L"\\SD1\\W.QZV"}}},
        {.id = 336, .call = C::Set, .in = {.channel = 0, .code = 14}, .sent = {":OUTP:CH1:RANG 10V"}},
        {.id = 336, .call = C::Query, .in = {.channel = 0}, .sent = {":OUTP:CH1:RANG?"}, .out = {.code = 14}},
        {.id = 337, .call = C::Set, .in = {.channel = 0, .code = 2}, .sent = {":OUTP:CH1:FILT ON"}},
        {.id = 337, .call = C::Query, .in = {.channel = 0}, .sent = {":OUTP:CH1:FILT?"}, .out = {.code = 2}},
        {.id = 341, .call = C::Bare},
        {.id = 342, .call = C::Bare},
        {.id = 343, .call = C::Bare},
        {.id = 344, .call = C::Bare},
        {.id = 0, .call = C::Bare},
        {.id = 355, .call = C::Bare},
        {.id = -5, .call = C::Bare},

};
// clang-format on

std::string Describe(const Case& c, size_t n) {
    return "case " + std::to_string(n) + " (id " + std::to_string(c.id) + ")";
}

std::vector<std::string> Lines(const Case& c) {
    std::vector<std::string> lines;
    for (const char* line : c.sent) {
        if (line) lines.push_back(line);
    }
    return lines;
}

stFunctionParam MakeInput(const InRow& row) {
    stFunctionParam p;
    p.channel = row.channel;
    p.pos = row.pos;
    p.code = row.code;
    p.index2 = row.index2;
    p.freeRun = row.freeRun;
    p.rangeFirst = row.rangeFirst;
    p.rangeLast = row.rangeLast;
    p.form = row.form;
    std::wstring* fields[] = {&p.str1, &p.str2, &p.str3, &p.str4, &p.str5, &p.str6};
    for (int i = 0; i < 6; ++i) {
        if (row.str[i]) *fields[i] = row.str[i];
    }
    return p;
}

TEST(CommandTable, EveryRowOnTheWireAndBack) {
    DispatchRig rig;
    rig.Logger().AddFile("\\SD1\\A.QZV", "abc");
    for (size_t n = 0; n < std::size(kCases); ++n) {
        const Case& c = kCases[n];
        SCOPED_TRACE(Describe(c, n));
        const std::vector<std::string> expected = Lines(c);
        rig.ClearSent();
        rig.connection.settings.GetRecord()->modelId = c.model;
        if (c.reply) rig.Script().SetReply(expected.back(), c.reply);
        stFunctionParam inp = MakeInput(c.in);
        stFunctionParam out;
        int result = 0;
        switch (c.call) {
            case Call::Set:
                result = rig.command.FunctionCall(c.id, &inp, nullptr);
                break;
            case Call::Query:
                inp.form = 3;
                result = rig.command.FunctionCall(c.id, &inp, &out);
                break;
            case Call::Plain:
                inp.form = 1;
                result = rig.command.FunctionCall(c.id, &inp, &out);
                break;
            case Call::Both4:
                inp.form = 4;
                result = rig.command.FunctionCall(c.id, &inp, &out);
                break;
            case Call::OutOnly:
                result = rig.command.FunctionCall(c.id, nullptr, &out);
                break;
            case Call::Bare:
                result = rig.command.FunctionCall(c.id, nullptr, nullptr);
                break;
        }
        if (c.reply) rig.Script().Clear(expected.back());
        EXPECT_EQ(rig.Sent(), expected);
        EXPECT_EQ(result, c.result);
        if (c.out.code != kUnset) {
            EXPECT_EQ(out.code, c.out.code);
        }
        const std::wstring* fields[] = {&out.str1, &out.str2, &out.str3, &out.str4, &out.str5, &out.str6};
        for (int i = 0; i < 6; ++i) {
            if (c.out.str[i]) {
                EXPECT_EQ(*fields[i], c.out.str[i]) << "str" << (i + 1);
            }
        }
        if (c.out.raw) {
            EXPECT_EQ(out.str2.rfind(c.out.raw, 0), 0u) << std::string(out.str2.begin(), out.str2.end());
        }
    }
}

// Every id of the table is met by a case here or by the block, stream and internal tests.
TEST(CommandTable, CoversEveryId) {
    std::set<int> covered;
    for (const Case& c : kCases) covered.insert(c.id);
    const std::set<int> elsewhere = {122, 172, 173, 174, 175, 178, 182, 183, 184, 185, 187, 188,
                                     189, 191, 200, 201, 202, 203, 205, 218, 220, 221, 223, 224,
                                     226, 228, 244, 245, 247, 248, 330, 331, 332, 338, 339, 340,
                                     345, 346, 347, 348, 349, 350, 351, 352, 353, 354};
    for (int id = 1; id <= 354; ++id) {
        EXPECT_TRUE(covered.count(id) || elsewhere.count(id)) << "id " << id;
    }
}

}  // namespace
