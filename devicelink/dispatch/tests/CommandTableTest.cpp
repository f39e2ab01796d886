// Every command row as bytes on the wire and as a parsed reply, against the simulated logger: a set
// case stores a value in the logger, the query case after it reads it back through the reply rule.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "devicelink/dispatch/tests/DispatchRig.h"

using namespace kx::test;

namespace {

// The caller's in record.
struct In {
    stFunctionParam p;
    In& ch(int c) {
        p.channel = c;
        p.pos = {0, c, 0};
        return *this;
    }
    In& fam(int family, int unit, int channel) {
        p.pos = {unit, channel, family};
        return *this;
    }
    In& flat(int c) {
        p.channel = c;
        return *this;
    }
    In& packed(int first, int end) {
        p.channel = first | (end << 16);
        return *this;
    }
    In& code(int c) {
        p.code = c;
        return *this;
    }
    In& idx2(int n) {
        p.index2 = n;
        return *this;
    }
    In& form(int f) {
        p.form = f;
        return *this;
    }
    In& fr(int n) {
        p.freeRun = n;
        return *this;
    }
    In& rng(int a, int b) {
        p.rangeFirst = a;
        p.rangeLast = b;
        return *this;
    }
    In& s(int n, const wchar_t* text) {
        std::wstring* f[] = {&p.str1, &p.str2, &p.str3, &p.str4, &p.str5, &p.str6};
        *f[n - 1] = text;
        return *this;
    }
    In& s1(const wchar_t* t) { return s(1, t); }
    In& s2(const wchar_t* t) { return s(2, t); }
    In& s3(const wchar_t* t) { return s(3, t); }
};

// What the out record must hold afterwards.
struct Expect {
    std::optional<int> code;
    std::optional<std::wstring> str[6];
    std::optional<std::wstring> rawPrefix;  // out.str2 (the whole reply line) starts with it
    Expect& c(int v) {
        code = v;
        return *this;
    }
    Expect& s(int n, const wchar_t* t) {
        str[n - 1] = t;
        return *this;
    }
    Expect& s1(const wchar_t* t) { return s(1, t); }
    Expect& s2(const wchar_t* t) { return s(2, t); }
    Expect& raw(const wchar_t* t) {
        rawPrefix = t;
        return *this;
    }
};

enum class Call {
    Set,      // inp only
    Query,    // inp with form 3 and out
    Plain,    // inp with form 1 and out
    OutOnly,  // out only
    Bare,     // neither
    Both4,    // inp with form 4 and out
};

struct Case {
    Case(int i, Call c, In input, std::vector<std::string> lines, int r = 1, Expect e = {},
         std::string scripted = {}, int m = 4)
        : id(i),
          call(c),
          in(std::move(input)),
          sent(std::move(lines)),
          result(r),
          out(std::move(e)),
          reply(std::move(scripted)),
          model(m) {}
    int id;
    Call call;
    In in;
    std::vector<std::string> sent;  // lines on the wire, without their CR LF
    int result;
    Expect out;
    std::string reply;  // a scripted reply line for the query instead of the logger's own
    int model;
};

std::vector<Case> Cases() {
    using C = Call;
    const In I;
    const Expect X;
    return {
        // Common commands.
        {1, C::Bare, I, {}},
        {2, C::Bare, I, {"*CLS"}},
        {2, C::Query, I, {"*CLS"}},  // a plain command whatever the records
        {3, C::Set, I, {}},
        {4, C::Bare, I, {}},
        {5, C::Bare, I, {}},
        {6, C::Bare, I, {}},
        {7, C::OutOnly, I, {"*IDN?"}, 1, Expect(X).s1(L"KX,Kelmar,K0005678,1.71")},
        {7, C::Bare, I, {}, 0},  // the identity needs somewhere to go
        {8, C::Bare, I, {}},
        {9, C::Bare, I, {"*SAV"}},

        // Input modules.
        {10, C::Query, In(I).packed(0, 3), {":AMP:CH1?;CH2?;CH3?;"}, 1, Expect(X).raw(L":AMP:CH1:")},
        {10, C::Query, In(I).packed(2, 2), {":AMP:"}, 0},
        {11, C::Query, In(I).ch(0), {":AMP:CH1?"}, 1, Expect(X).raw(L":AMP:CH1:")},
        {12, C::Set, In(I).ch(4).code(2), {":AMP:CH5:TYP M"}},
        {12, C::Query, In(I).ch(4), {":AMP:CH5:TYP?"}, 1, Expect(X).c(2).s1(L"M")},
        {12, C::Set, In(I).fam(9, 2, 1).code(1), {":AMP:RT3-12:TYP V"}},
        {12, C::Set, In(I).fam(3, 1, 4).code(1), {":AMP:WL2-5:TYP V"}},
        {12, C::Set, In(I).fam(1, 0, 0).code(1), {":AMP:PZ1:TYP V"}},
        {12, C::Set, In(I).fam(99, 0, 2).code(1), {":AMP:CH3:TYP V"}},
        {13, C::Set, In(I).ch(0).code(3), {":AMP:CH1:INP DC"}},
        {13, C::Query, In(I).ch(0), {":AMP:CH1:INP?"}, 1, Expect(X).c(3).s1(L"DC")},
        {14, C::Set, In(I).ch(1).code(14), {":AMP:CH2:TEMPI 10V"}},
        {14, C::Query, In(I).ch(1), {":AMP:CH2:TEMPI?"}, 1, Expect(X).c(14)},
        {15, C::Set, In(I).ch(1).code(2), {":AMP:CH2:RANG 1MV"}},
        {15, C::Query, In(I).ch(1), {":AMP:CH2:RANG?"}, 1, Expect(X).c(2).s1(L"1MV")},
        {16, C::Set, In(I).ch(1).s1(L"2mv"), {":AMP:CH2:TEMPR 2mv"}},
        {16, C::Query, In(I).ch(1), {":AMP:CH2:TEMPR?"}, 1, Expect(X).c(3).s1(L"2MV")},
        {17, C::Set, In(I).ch(0).code(2), {":AMP:CH1:FILT ON"}},
        {17, C::Query, In(I).ch(0), {":AMP:CH1:FILT?"}, 1, Expect(X).c(2)},
        {18, C::Plain, In(I).ch(0), {":AMP:CH1:AZERO SET"}},
        {18, C::Set, In(I).ch(0), {}, 0},  // run as a set it still needs an argument text
        {19, C::Plain, In(I).ch(0), {":AMP:CH1:AZERO RES"}},
        {20, C::Plain, In(I).ch(2).s2(L"1.5"), {":AMP:CH3:AZERO MAN 1.5"}},
        {20, C::Plain, In(I).fam(9, 2, 1).s2(L"0.5"), {":AMP:RT3-12:AZERO MAN 0.5"}},
        {20, C::Plain, In(I).fam(2, 0, 0).s2(L"0"), {":AMP:WL1-1:AZERO MAN 0"}},
        {21, C::Query, In(I).ch(2), {":AMP:CH3:AZERO POINT?"}, 1, Expect(X).s1(L"1.5")},
        {22, C::Query, In(I).ch(0), {":AMP:CH1:RANGI?"}, 1, Expect(X).s1(L"10V")},
        {23, C::Set, In(I).ch(0).code(3), {":AMP:CH1:HPF LINE"}},
        {23, C::Query, In(I).ch(0), {":AMP:CH1:HPF?"}, 1, Expect(X).c(3)},
        {24, C::Set, In(I).ch(0).code(1).s2(L"-"), {":AMP:CH1:ABAL SET"}},
        {24, C::Query, In(I).ch(0), {":AMP:CH1:ABAL?"}, 1, Expect(X).s1(L"ON")},
        {24, C::Set, In(I).ch(0).code(2).s2(L"-"), {":AMP:CH1:ABAL RES"}},
        {25, C::Set, In(I).ch(1).code(1).s2(L"-"), {":AMP:CH2:SHCAL SET"}},
        {25, C::Query, In(I).ch(1), {":AMP:CH2:SHCAL?"}, 1, Expect(X).s1(L"ON")},
        {26, C::Set, In(I).ch(0).code(3), {":AMP:CH1:BTYPE FULL"}},
        {26, C::Query, In(I).ch(0), {":AMP:CH1:BTYPE?"}, 1, Expect(X).c(3)},
        {27, C::Set, In(I).ch(0).code(3), {":AMP:CH1:WIRE 4"}},
        {27, C::Query, In(I).ch(0), {":AMP:CH1:WIRE?"}, 1, Expect(X).c(3)},
        {28, C::Set, In(I).ch(0).s2(L"350"), {":AMP:CH1:GAGER 350"}},
        {28, C::Query, In(I).ch(0), {":AMP:CH1:GAGER?"}, 1, Expect(X).s1(L"350")},
        {29, C::Set, In(I).ch(0).s1(L"120"), {":AMP:CH1:BRIDGER \"120\""}},
        {29, C::Query, In(I).ch(0), {":AMP:CH1:BRIDGER?"}, 1, Expect(X).s1(L"120")},
        {30, C::Set, In(I).ch(0).s2(L"-").form(2), {":AMP:CH1:TEDS SET"}},  // the mode is always inp.form
        {30, C::Set, In(I).ch(0).form(3), {}, 0},                           // a query without out
        {30, C::Query, In(I).ch(0), {":AMP:CH1:TEDS?"}, 1, Expect(X).s1(L"ON")},
        {31, C::Plain, In(I).ch(0), {":AMP:CH1:TEDS RES"}},
        {32, C::Set, In(I).ch(0).s1(L"probe"), {":AMP:CH1:TEDS SAVE,\"probe\""}},
        {33, C::Set, In(I).ch(1).s2(L"probe"), {":AMP:CH2:TEDS LOAD,\"probe\""}},
        {34, C::Set, In(I).ch(0).code(2), {":AMP:CH1:BPOW CURR"}},
        {34, C::Query, In(I).ch(0), {":AMP:CH1:BPOW?"}, 1, Expect(X).c(2)},
        {35, C::Set, In(I).ch(0).code(3), {":AMP:CH1:BVOLT 2.5V"}},
        {35, C::Query, In(I).ch(0), {":AMP:CH1:BVOLT?"}, 1, Expect(X).c(3)},
        {36, C::Set, In(I).ch(0).code(1), {":AMP:CH1:APPCURR 0.1MAMPE"}},
        {36, C::Query, In(I).ch(0), {":AMP:CH1:APPCURR?"}, 1, Expect(X).c(1)},
        {37, C::Set, In(I).ch(0).s2(L"2.5"), {":AMP:CH1:SENSI 2.5"}},
        {37, C::Query, In(I).ch(0), {":AMP:CH1:SENSI?"}, 1, Expect(X).s1(L"2.5")},
        {38, C::Set, In(I).ch(0).s1(L"1").s2(L"2").s3(L"V"), {":AMP:CH1:CAL 1,2,\"V\""}},
        {38, C::Query, In(I).ch(0), {":AMP:CH1:CAL?"}, 1, Expect(X).s1(L"1").s2(L"2").s(3, L"V")},
        {38,
         C::Query,
         In(I).ch(0),
         {":AMP:CH1:CAL?"},
         1,
         Expect(X).s1(L"1").s2(L"2").s(3, L""),
         ":AMP:CH1:CAL 1,2"},
        {38, C::Query, In(I).ch(0), {":AMP:CH1:CAL?"}, 0, X, ":AMP:CH1:CAL 1"},
        {39, C::Set, In(I).ch(0).s1(L"5").s2(L"kN"), {":AMP:CH1:RATEDCAPA 5,kN"}},
        {39, C::Query, In(I).ch(0), {":AMP:CH1:RATEDCAPA?"}, 1, Expect(X).s1(L"5").s2(L"kN")},
        {40, C::Set, In(I).ch(0).s1(L"2").s2(L"kN"), {":AMP:CH1:CFAC 2,\"kN\""}},
        {40, C::Query, In(I).ch(0), {":AMP:CH1:CFAC?"}, 1, Expect(X).s1(L"2").s2(L"kN")},
        {41, C::Set, In(I).ch(0).s1(L"2").s2(L"mV/V"), {":AMP:CH1:RATEDOUT 2,mV/V"}},
        {41, C::Query, In(I).ch(0), {":AMP:CH1:RATEDOUT?"}, 1, Expect(X).s1(L"2").s2(L"mV/V")},
        {42, C::Set, In(I).ch(0).code(2), {":AMP:CH1:RATEDUNIT MV"}},
        {42, C::Query, In(I).ch(0), {":AMP:CH1:RATEDUNIT?"}, 1, Expect(X).c(2)},
        {43, C::Set, In(I).ch(0).code(2), {":AMP:CH1:POLA NEGA"}},
        {43, C::Query, In(I).ch(0), {":AMP:CH1:POLA?"}, 1, Expect(X).c(2)},
        {44, C::Set, In(I).ch(0).code(2).s2(L"25"), {":AMP:CH1:ATEMP LO,25"}},
        {44, C::Query, In(I).ch(0), {":AMP:CH1:ATEMP?"}, 1, Expect(X).c(2).s2(L"25")},
        {45, C::Set, In(I).ch(0).s2(L"200"), {":AMP:CH1:VOLT 200"}},
        {45, C::Query, In(I).ch(0), {":AMP:CH1:VOLT?"}, 1, Expect(X).s1(L"200")},
        {46, C::Set, In(I).ch(0).s2(L"90"), {":AMP:CH1:POWF 90"}},
        {46, C::Query, In(I).ch(0), {":AMP:CH1:POWF?"}, 1, Expect(X).s1(L"90")},
        {47, C::Set, In(I).ch(0).code(3), {":AMP:CH1:CLAMPM AC3_3"}},
        {47, C::Query, In(I).ch(0), {":AMP:CH1:CLAMPM?"}, 1, Expect(X).c(3)},
        {48, C::Set, In(I).ch(0).code(3), {":AMP:CH1:SUBS RMS"}},
        {48, C::Query, In(I).ch(0), {":AMP:CH1:SUBS?"}, 1, Expect(X).c(3)},
        {49, C::Set, In(I).ch(0).code(2), {":AMP:CH1:CO2CAL ON"}},
        {49, C::Query, In(I).ch(0), {":AMP:CH1:CO2CAL?"}, 1, Expect(X).c(2)},
        {50, C::Query, In(I).ch(0), {":AMP:CH1:BURN?"}, 1, Expect(X).c(1).s1(L"OFF")},
        {51, C::Set, In(I).ch(0).s1(L"x").s2(L"45.5"), {":AMP:CH1:MICSENS 45.5"}},
        {51, C::Query, In(I).ch(0), {":AMP:CH1:MICSENS?"}, 1, Expect(X).s1(L"45.5")},
        {52, C::Set, In(I).ch(0).s2(L"0.5"), {":AMP:CH1:MICLOSS 0.5"}},
        {52, C::Query, In(I).ch(0), {":AMP:CH1:MICLOSS?"}, 1, Expect(X).s1(L"0.5")},

        // Annotation, span, scaling, calculation.
        {53, C::Set, In(I).ch(0).s1(L"Motor A"), {":ANN:CH1 \"Motor A\""}},
        {53, C::Query, In(I).ch(0), {":ANN:CH1?"}, 1, Expect(X).s1(L"Motor A")},
        {54, C::Set, In(I).ch(2).s1(L"Door"), {":ANN:LOGI3 \"Door\""}},
        {54, C::Query, In(I).ch(2), {":ANN:LOGI3?"}, 1, Expect(X).s1(L"Door")},
        {55, C::Set, In(I).ch(0).s2(L"Fan"), {":ANN:PUL1 Fan"}},
        {55, C::Query, In(I).ch(0), {":ANN:PUL1?"}, 1, Expect(X).s1(L"Fan")},
        {56, C::Set, In(I).ch(0).s1(L"5").s2(L"-5"), {":SPAN:CH1:SET 5,-5"}},
        {56, C::Query, In(I).ch(0), {":SPAN:CH1:SET?"}, 1, Expect(X).s1(L"5").s2(L"-5").s(3, L"")},
        {57, C::Set, In(I).ch(1).s1(L"8").s2(L"0"), {":SPAN:CH2:VAL 8,0"}},
        {57, C::Query, In(I).ch(1), {":SPAN:CH2:VAL?"}, 1, Expect(X).s1(L"8").s2(L"0")},
        {58, C::Set, In(I).ch(0).code(2), {":SCAL:CH1:FUNC ON"}},
        {58, C::Query, In(I).ch(0), {":SCAL:CH1:FUNC?"}, 1, Expect(X).c(2)},
        {59,
         C::Set,
         In(I).ch(0).s1(L"1").s2(L"2").s3(L"3").s(4, L"4").s(5, L"mV"),
         {":SCAL:CH1:SET 1,2,3,4,\"mV\""}},
        {59,
         C::Query,
         In(I).ch(0),
         {":SCAL:CH1:SET?"},
         1,
         Expect(X).s1(L"1").s2(L"2").s(3, L"3").s(4, L"4").s(5, L"mV")},
        {60,
         C::Set,
         In(I).ch(0).s1(L"1").s2(L"2").s3(L"3").s(4, L"4").s(5, L"5").s(6, L"V"),
         {":SCAL:CH1:VAL 1,2,3,4,5,\"V\""}},
        {60, C::Query, In(I).ch(0), {":SCAL:CH1:VAL?"}, 1, Expect(X).s1(L"1").s(5, L"5").s(6, L"V")},
        {61, C::Set, In(I).ch(0).code(2), {":SCAL:CH1:INTEG VELO"}},
        {61, C::Query, In(I).ch(0), {":SCAL:CH1:INTEG?"}, 1, Expect(X).c(2)},
        {62, C::Set, In(I).ch(0).code(2), {}},
        {63, C::Query, In(I).ch(0), {}},
        {64, C::Bare, I, {}},
        {65, C::Bare, I, {}},
        {66, C::Bare, I, {}},
        {67, C::Plain, I, {":CALC:OFF"}},
        {67, C::Query, I, {}, 0},  // no out in its record: nothing can be read
        {68, C::Set, In(I).flat(1).code(2), {":CALC:CALC2:FUNC ON"}},
        {68, C::Query, In(I).flat(1), {":CALC:CALC2:FUNC?"}, 1, Expect(X).c(2)},
        {69, C::Bare, I, {}},
        {70, C::Bare, I, {}},
        {71, C::Bare, I, {}},
        {72, C::Set, In(I).flat(0).s2(L"-"), {":CALC:CALC1:EXTOPE ,,,,,"}},
        {72, C::Query, In(I).flat(0), {":CALC:CALC1:EXTOPE?"}, 1, Expect(X).s1(L",,,,,")},
        {73, C::Set, In(I).flat(0).s2(L"-"), {":CALC:CALC1:SCAL "}},
        {73, C::Query, In(I).flat(0), {":CALC:CALC1:SCAL?"}, 1, Expect(X).s1(L"")},
        {74, C::Bare, I, {}},

        // Logic and pulse.
        {75, C::Set, In(I).flat(0).code(3), {":LOGIPUL:AMP1:FUNC PUL"}},
        {75, C::Query, In(I).flat(0), {":LOGIPUL:AMP1:FUNC?"}, 1, Expect(X).c(3)},
        {76, C::Set, In(I).flat(0).code(2), {":LOGIPUL:AMP1 LOGI"}},
        {76, C::Query, In(I).flat(0), {":LOGIPUL:AMP1?"}, 1, Expect(X).c(2)},
        {77, C::Set, In(I).code(2), {":LOGIPUL:FUNC LOGI"}},
        {77, C::OutOnly, I, {":LOGIPUL:FUNC?"}, 1, Expect(X).c(2)},
        {78, C::Query, In(I).packed(0, 2), {":LOGI:CH1?;CH2?;"}, 1, Expect(X).raw(L":LOGI:CH1:FILT")},
        {79, C::Set, In(I).flat(0).code(2), {":LOGI:CH1:FILT ON"}},
        {79, C::Query, In(I).flat(0), {":LOGI:CH1:FILT?"}, 1, Expect(X).c(2)},
        {80, C::Query, In(I).packed(0, 2), {":PUL:CH1?;CH2?;"}, 1, Expect(X).raw(L":PUL:CH1:")},
        {80, C::Query, In(I).fam(2, 0, 0).packed(0, 2), {":PUL:WL1-1?;WL1-2?;"}},
        {81, C::Query, In(I).flat(0), {":PUL:CH1?"}, 1, Expect(X).raw(L":PUL:CH1:")},
        {82, C::Set, In(I).flat(0).code(24), {":PUL:CH1:FUNC REVO"}},
        {82, C::Query, In(I).flat(0), {":PUL:CH1:FUNC?"}, 1, Expect(X).c(24)},
        {82, C::Set, In(I).fam(9, 2, 0).flat(3).code(24), {":PUL:RT3-4:FUNC REVO"}},
        {83, C::Set, In(I).flat(0).code(3), {":PUL:CH1:SLOP RISE"}},
        {83, C::Query, In(I).flat(0), {":PUL:CH1:SLOP?"}, 1, Expect(X).c(3)},
        {84, C::Set, In(I).flat(0).s1(L"100").s2(L"0"), {":PUL:CH1:SPAN 100,0"}},
        {84, C::Query, In(I).flat(0), {":PUL:CH1:SPAN?"}, 1, Expect(X).s1(L"100").s2(L"0")},
        {85, C::Set, In(I).flat(0).code(2), {":PUL:CH1:FILT ON"}},
        {85, C::Query, In(I).flat(0), {":PUL:CH1:FILT?"}, 1, Expect(X).c(2)},
        {86, C::Set, In(I).flat(0).code(2), {":PUL:CH1:SCAL:FUNC ON"}},
        {86, C::Query, In(I).flat(0), {":PUL:CH1:SCAL:FUNC?"}, 1, Expect(X).c(2)},
        {87, C::Set, In(I).flat(0).s1(L"1").s2(L"2").s3(L"rpm"), {":PUL:CH1:SCAL:SET 1,2,\"rpm\""}},
        {87, C::Query, In(I).flat(0), {":PUL:CH1:SCAL:SET?"}, 1, Expect(X).s1(L"1").s2(L"2").s(3, L"rpm")},
        {88, C::Set, In(I).flat(0).s1(L"Fan"), {":PUL:CH1:ANN \"Fan\""}},  // quoted once
        {88, C::Set, In(I).flat(0).s2(L"Pump"), {":PUL:CH1:ANN \"Pump\""}},
        {88, C::Query, In(I).flat(0), {":PUL:CH1:ANN?"}, 1, Expect(X).s1(L"Pump")},
        {89, C::Query, In(I).flat(1), {":PUL:CH2:CLR"}},  // always a plain command
        {90, C::Set, In(I).flat(0).s2(L"2"), {":PUL:CH1:RPMC 2"}},
        {90, C::Query, In(I).flat(0), {":PUL:CH1:RPMC?"}, 1, Expect(X).s1(L"2")},

        // Data, memory, dual sampling.
        {91, C::Set, In(I).code(12), {":DATA:SAMP 1MS"}},
        {91, C::OutOnly, I, {":DATA:SAMP?"}, 1, Expect(X).c(12).s1(L"1MS")},
        {91, C::OutOnly, I, {":DATA:SAMP?"}, 1, Expect(X).c(36), ":DATA:SAMP EXT"},  // alias, main code
        {91, C::OutOnly, I, {":DATA:SAMP?"}, 1, Expect(X).c(0), ":DATA:SAMP WHAT"},  // unknown: row 0
        {91, C::OutOnly, I, {":DATA:SAMP?"}, 0, X, ":DATA:SAMP"},                    // no header
        {92, C::Set, In(I).code(13), {":DATA:PULSES 2MS"}},
        {92, C::OutOnly, I, {":DATA:PULSES?"}, 1, Expect(X).c(13)},
        {93, C::Set, In(I).code(2), {":DATA:REC ON"}},
        {93, C::OutOnly, I, {":DATA:REC?"}, 1, Expect(X).c(2)},
        {94, C::Set, In(I).code(3).s2(L"\\SD1\\DATA"), {":DATA:CAPT DISK,\"\\SD1\\DATA\""}},
        {94, C::OutOnly, I, {":DATA:CAPT?"}, 1, Expect(X).c(3).s2(L"\\SD1\\DATA")},
        {94, C::Set, In(I).code(2), {":DATA:CAPT MEM"}},
        {95, C::Set, In(I).code(2), {":DATA:NAME USER"}},
        {95, C::OutOnly, I, {":DATA:NAME?"}, 1, Expect(X).c(2)},
        {96, C::Set, In(I).s1(L"AB"), {":DATA:PREF AB"}},
        {96, C::OutOnly, I, {":DATA:PREF?"}, 1, Expect(X).s2(L"AB")},
        {97, C::Set, In(I).s1(L"5000"), {":DATA:POINT 5000"}},
        {97, C::OutOnly, I, {":DATA:POINT?"}, 1, Expect(X).s1(L"5000")},
        {97, C::Set, I, {":DATA:POINT "}},  // str1 goes also when empty
        {98, C::Set, In(I).code(2).s2(L"10"), {":DATA:RING ON,10"}},
        {98, C::OutOnly, I, {":DATA:RING?"}, 1, Expect(X).c(2).s2(L"10")},
        {99, C::Set, In(I).code(4).s2(L"5"), {":DATA:RINGRELAY RELAYT,5"}},
        {99, C::OutOnly, I, {":DATA:RINGRELAY?"}, 1, Expect(X).c(4).s2(L"5")},
        {99, C::Set, In(I).code(3).s2(L"5"), {":DATA:RINGRELAY RELAY"}},
        {100, C::Set, In(I).code(5).s2(L"10"), {":DATA:RINGRELAY:RELAYM RELAYC,10MB"}},
        {100, C::Set, In(I).code(5), {":DATA:RINGRELAY:RELAYM RELAYC"}},
        {100, C::Set, In(I).code(2).s2(L"3"), {":DATA:RINGRELAY:RELAYM RING,3"}},
        {100, C::OutOnly, I, {":DATA:RINGRELAY:RELAYM?"}, 1, Expect(X).c(2).s2(L"3")},
        {101, C::Set, In(I).code(2), {}},
        {102, C::Set, In(I).code(2), {":DATA:FORM CSV"}},
        {102, C::OutOnly, I, {":DATA:FORM?"}, 1, Expect(X).c(2)},
        {103, C::Set, In(I).code(2), {":DATA:EXT ON"}},
        {103, C::OutOnly, I, {":DATA:EXT?"}, 1, Expect(X).c(2)},
        {104, C::Set, In(I).code(2), {":DATA:ACC ON"}},
        {104, C::OutOnly, I, {":DATA:ACC?"}, 1, Expect(X).c(2).s1(L"")},
        {104, C::OutOnly, I, {":DATA:ACC?"}, 1, Expect(X).c(2).s1(L"5"), ":DATA:ACC ON,5"},
        {105, C::Set, In(I).fr(1), {":DATA:ASAV ON"}},
        {105, C::Query, In(I).fr(2), {":DATA:ASAV OFF"}},
        {106, C::Set, In(I).code(2), {":DATA:MEM:PART 2"}},
        {106, C::OutOnly, I, {":DATA:MEM:PART?"}, 1, Expect(X).c(2)},
        {107, C::Set, In(I).code(2), {":DATA:MEM:OVERW ON"}},
        {107, C::OutOnly, I, {":DATA:MEM:OVERW?"}, 1, Expect(X).c(2)},
        {108, C::OutOnly, I, {":DATA:MEM:NEXT?"}, 1, Expect(X).c(1)},
        {109, C::Query, In(I).ch(2), {":DATA:MEM:KIND 2?"}, 1, Expect(X).c(1).s1(L"ON")},
        {110, C::Bare, I, {":DATA:MEM:CLR"}},
        {111, C::Set, In(I).code(2), {":DATA:ALARMR ON"}},
        {111, C::OutOnly, I, {":DATA:ALARMR?"}, 1, Expect(X).c(2)},
        {112, C::Set, In(I).code(2), {":DATA:RELAYMEML ON"}},
        {112, C::OutOnly, I, {":DATA:RELAYMEML?"}, 1, Expect(X).c(2)},
        {113, C::Query, I, {":DATA:RECORDABLET?"}, 1, Expect(X).s1(L"100:00:00")},
        {114, C::OutOnly, I, {":DATA:RELAYT?"}, 1, Expect(X).s1(L"00:10:00")},
        {115, C::Set, In(I).code(2), {":DUALS:FUNC ON"}},
        {115, C::OutOnly, I, {":DUALS:FUNC?"}, 1, Expect(X).c(2)},
        {116, C::Set, In(I).code(2), {":DUALS:ASAV CURR"}},
        {116, C::OutOnly, I, {":DUALS:ASAV?"}, 1, Expect(X).c(2)},
        {117, C::OutOnly, I, {":DUALS:CAPT?"}, 1, Expect(X).s1(L"\\SD1\\")},
        {117, C::Set, In(I).s1(L"x"), {}, 0},  // its record has no in record
        {117, C::Bare, I, {""}},
        {118, C::Set, In(I).code(20), {":DUALS:CURR:SAMP 200MS"}},
        {118, C::OutOnly, I, {":DUALS:CURR:SAMP?"}, 1, Expect(X).c(20)},
        {119, C::Set, In(I).code(2).s2(L"\\SD1"), {":DUALS:CURR:CAPT DISK,\"\\SD1\""}},
        {119, C::OutOnly, I, {":DUALS:CURR:CAPT?"}, 1, Expect(X).c(2).s2(L"\\SD1")},
        {119, C::Set, In(I).code(1).s2(L"\\SD1"), {":DUALS:CURR:CAPT MEM"}},
        {120, C::Set, In(I).code(2), {":DUALS:CURR:TIMER:REP ON"}},
        {120, C::OutOnly, I, {":DUALS:CURR:TIMER:REP?"}, 1, Expect(X).c(2)},
        {121,
         C::Set,
         In(I).idx2(1).code(7).s2(L",\"12:00\"").s3(L"OFF"),
         {":DUALS:CURR:TIMER:COND1:SOUR TIME,\"12:00\""}},
        {121, C::Query, In(I).idx2(1), {":DUALS:CURR:TIMER:COND1:SOUR?"}, 1, Expect(X).c(7).s1(L"\"12:00\"")},
        {121, C::Set, In(I).idx2(0).code(3).s3(L"ON"), {":DUALS:CURR:TIMER:COND0:SOUR LDATE"}},
        {121, C::Set, In(I).idx2(0).code(3).s3(L"OFF"), {":DUALS:CURR:TIMER:COND0:SOUR DATE"}},
        {121, C::Query, In(I).idx2(0), {":DUALS:CURR:TIMER:COND0:SOUR?"}, 1, Expect(X).c(3)},
        {123, C::Set, In(I).code(12), {":DUALS:EVENT:SAMP 1MS"}},
        {123, C::OutOnly, I, {":DUALS:EVENT:SAMP?"}, 1, Expect(X).c(12)},
        {124, C::Set, In(I).code(3).s2(L"\\SSD"), {":DUALS:EVENT:CAPT SSD,\"\\SSD\""}},
        {124, C::OutOnly, I, {":DUALS:EVENT:CAPT?"}, 1, Expect(X).c(3).s2(L"\\SSD")},
        {125, C::Set, In(I).s2(L"100"), {":DUALS:EVENT:POINT 100"}},
        {125, C::OutOnly, I, {":DUALS:EVENT:POINT?"}, 1, Expect(X).s1(L"100")},
        {126, C::Set, In(I).code(2), {":DUALS:WAIT:SET ON"}},
        {126, C::OutOnly, I, {":DUALS:WAIT:SET?"}, 1, Expect(X).c(2)},
        {126, C::OutOnly, I, {":DUALS:WAIT:SET?"}, 1, Expect(X).c(1), ":DUALS:WAIT:SET on"},
        {126, C::Set, In(I).code(5), {":DUALS:WAIT:SET OFF"}},
        {127, C::Bare, I, {":DUALS:WAIT:CLR"}},

        // Display colours and X-Y forms.
        {128, C::Set, In(I).ch(0).s1(L"255").s2(L"0").s3(L"128"), {":FORM:CH1:COL 255,0,128"}},
        {128, C::Query, In(I).ch(0), {":FORM:CH1:COL?"}, 1, Expect(X).s1(L"255").s2(L"0").s(3, L"128")},
        {128, C::Query, In(I).ch(0), {":FORM:CH1:COL?"}, 0, X, ":FORM:CH1:COL 1,2"},
        {129, C::Set, In(I).flat(2).s2(L"1").s3(L"2"), {":FORM:LOGI3:COL ,1,2"}},
        {129, C::Query, In(I).flat(2), {":FORM:LOGI3:COL?"}, 1, Expect(X).s1(L"").s2(L"1").s(3, L"2")},
        {129, C::Set, In(I).flat(2).s3(L"2"), {}, 0},  // the argument rule finds nothing
        {130, C::Set, In(I).flat(0).s1(L"1").s2(L"2").s3(L"3"), {":FORM:PUL1:COL 1,2,3"}},
        {130, C::Query, In(I).flat(0), {":FORM:PUL1:COL?"}, 1, Expect(X).s(3, L"3")},
        {131, C::Set, In(I).flat(0).s2(L"3"), {":FORM:XY1:XAXIS 3"}},
        {131, C::Query, In(I).flat(0), {":FORM:XY1:XAXIS?"}, 1, Expect(X).s1(L"3")},
        {132, C::Set, In(I).flat(0).s2(L"4"), {":FORM:XY1:YAXIS 4"}},
        {132, C::Query, In(I).flat(0), {":FORM:XY1:YAXIS?"}, 1, Expect(X).s1(L"4")},
        {133, C::Set, In(I).flat(1).code(2), {":FORM:XY2:TRACE ON"}},
        {133, C::Query, In(I).flat(1), {":FORM:XY2:TRACE?"}, 1, Expect(X).c(2)},
        {134, C::Set, In(I).flat(3).s1(L"1").s2(L"2").s3(L"3"), {":FORM:XY4:COL 1,2,3"}},
        {134, C::Query, In(I).flat(3), {":FORM:XY4:COL?"}, 1, Expect(X).s1(L"1").s2(L"2").s(3, L"3")},

        // Triggers, timers, alarms, marks.
        {135, C::Set, In(I).code(2), {":TRIG:REP ON"}},
        {135, C::OutOnly, I, {":TRIG:REP?"}, 1, Expect(X).c(2)},
        {136, C::Set, In(I).code(2), {":TRIG:REPEATM STOP"}},
        {136, C::OutOnly, I, {":TRIG:REPEATM?"}, 1, Expect(X).c(2)},
        {137, C::Set, In(I).code(2).s2(L"10"), {":TRIG:REP ON,10"}},
        {137, C::OutOnly, I, {":TRIG:REP?"}, 1, Expect(X).c(2).s1(L"10")},
        {138, C::Set, In(I).s1(L"10"), {":TRIG:PRET 10"}},
        {138, C::OutOnly, I, {":TRIG:PRET?"}, 1, Expect(X).s1(L"10")},
        {139, C::Set, In(I).s1(L"5"), {":TRIG:PRET:SET 5"}},
        {139, C::OutOnly, I, {":TRIG:PRET:SET?"}, 1, Expect(X).s1(L"5")},
        {140, C::Set, In(I).code(2), {":TRIG:PRET:MODE TRIG"}},
        {140, C::OutOnly, I, {":TRIG:PRET:MODE?"}, 1, Expect(X).c(2)},
        {141, C::Set, In(I).idx2(0).code(3).s3(L"ON"), {":TRIG:COND0:SOUR LDATE"}},
        {141, C::Set, In(I).idx2(0).code(3).s3(L"ON"), {":TRIG:COND0:SOUR DATE"}, 1, X, "", 5},
        {141, C::Set, In(I).idx2(0).code(3).s3(L"OFF"), {":TRIG:COND0:SOUR DATE"}, 1, X, "", 3},
        {141,
         C::Set,
         In(I).idx2(1).code(7).s2(L",\"08:00\"").s3(L"OFF"),
         {":TRIG:COND1:SOUR TIME,\"08:00\""}},
        {141, C::Query, In(I).idx2(1), {":TRIG:COND1:SOUR?"}, 1, Expect(X).c(7).s1(L"\"08:00\"")},
        {141,
         C::Query,
         In(I).idx2(0),
         {":TRIG:COND0:SOUR?"},
         1,
         Expect(X).c(3).s1(L"2024/01/01"),
         ":TRIG:COND0:SOUR LDATE,\"2024/01/01\""},
        {141,
         C::Query,
         In(I).idx2(0),
         {":TRIG:COND0:SOUR?"},
         1,
         Expect(X).c(6).s1(L"\"MON\"").s2(L"12:00"),
         ":TRIG:COND0:SOUR WEEK,\"MON\",\"12:00\""},
        {142, C::Set, In(I).idx2(1).code(2), {":TRIG:COND1:DATER YEAR"}},
        {142, C::Query, In(I).idx2(1), {":TRIG:COND1:DATER?"}, 1, Expect(X).c(2)},
        {143, C::Set, In(I).idx2(1).code(2), {":TRIG:COND1:COMB LEV,AND"}},
        {143, C::Query, In(I).idx2(1), {":TRIG:COND1:COMB?"}, 1, Expect(X).c(2)},
        {144, C::Set, In(I).idx2(0).ch(2).code(2).s2(L"1.5"), {":TRIG:COND0:CH3:SET HI,1.5"}},
        {144, C::Query, In(I).idx2(0).ch(2), {":TRIG:COND0:CH3:SET?"}, 1, Expect(X).c(2).s1(L"1.5")},
        {144, C::Set, In(I).idx2(1).ch(0).code(4).s2(L"1").s3(L"2"), {":TRIG:COND1:CH1:SET WIND,IN,1,2"}},
        {144, C::Query, In(I).idx2(1).ch(0), {":TRIG:COND1:CH1:SET?"}, 1, Expect(X).c(4).s1(L"1").s2(L"2")},
        {144, C::Query, In(I).idx2(1).ch(0), {":TRIG:COND1:CH1:SET?"}, 0, X, ":TRIG:COND1:CH1:SET WIND,IN,1"},
        {145, C::Set, In(I).idx2(0).ch(0).code(3).s2(L"-2"), {":TRIG:COND0:CH1:VAL LO,-2"}},
        {145, C::Query, In(I).idx2(0).ch(0), {":TRIG:COND0:CH1:VAL?"}, 1, Expect(X).c(3).s1(L"-2")},
        {146, C::Set, In(I).idx2(0).flat(4).code(3).s2(L"2"), {":TRIG:COND0:PUL5:SET LO,2"}},
        {146, C::Query, In(I).idx2(0).flat(4), {":TRIG:COND0:PUL5:SET?"}, 1, Expect(X).c(3).s1(L"2")},
        {147, C::Set, In(I).idx2(1).flat(0).code(2), {":TRIG:COND1:LOGI1:SET HI"}},
        {147, C::Query, In(I).idx2(1).flat(0), {":TRIG:COND1:LOGI1:SET?"}, 1, Expect(X).c(2)},
        {148,
         C::Set,
         In(I).idx2(1).flat(5).code(2).s2(L"2024/01/01"),
         {":TIMER:COND1:MODE DATE,\"2024/01/01\""}},
        {148, C::Query, In(I).idx2(1).flat(5), {":TIMER:COND1:MODE?"}, 1, Expect(X).c(2).s1(L"2024/01/01")},
        {148, C::Set, In(I).idx2(0).code(1).s2(L"x"), {":TIMER:COND0:MODE OFF"}},
        {149, C::Set, In(I).fam(3, 1, 4).code(2).s2(L"5"), {":ALARM:WL2-5:SET HI,5"}},
        {149, C::Set, In(I).ch(0).code(2).s2(L"5"), {":ALARM:CH1:SET HI,5"}},
        {149, C::Query, In(I).ch(0), {":ALARM:CH1:SET?"}, 1, Expect(X).c(2).s1(L"5")},
        {150, C::Set, In(I).ch(0).code(5).s2(L"1").s3(L"9"), {":ALARM:CH1:VAL WIND,OUT,1,9"}},
        {150, C::Query, In(I).ch(0), {":ALARM:CH1:VAL?"}, 1, Expect(X).c(5).s1(L"1").s2(L"9")},
        {151, C::Set, In(I).ch(0).code(11), {":ALARM:CH1:OUTP WL1"}},
        {151, C::Query, In(I).ch(0), {":ALARM:CH1:OUTP?"}, 1, Expect(X).c(11)},
        {152, C::Set, In(I).flat(1).code(3).s2(L"0"), {":ALARM:PUL2:SET LO,0"}},
        {152, C::Query, In(I).flat(1), {":ALARM:PUL2:SET?"}, 1, Expect(X).c(3).s1(L"0")},
        {153, C::Set, In(I).flat(1).code(2), {":ALARM:PUL2:OUTP 2"}},
        {153, C::Query, In(I).flat(1), {":ALARM:PUL2:OUTP?"}, 1, Expect(X).c(2)},
        {154, C::Set, In(I).flat(0).code(2), {":ALARM:LOGI1:SET HI"}},
        {154, C::Query, In(I).flat(0), {":ALARM:LOGI1:SET?"}, 1, Expect(X).c(2)},
        {155, C::Set, In(I).flat(0).code(3), {":ALARM:LOGI1:OUTP 3"}},
        {155, C::Query, In(I).flat(0), {":ALARM:LOGI1:OUTP?"}, 1, Expect(X).c(3)},
        {156, C::Set, In(I).code(2), {":ALARM:COMB EDGE"}},
        {156, C::OutOnly, I, {":ALARM:COMB?"}, 1, Expect(X).c(2)},
        {157, C::Query, I, {":ALARM:CAN"}},
        {158, C::Set, In(I).code(2), {":ALARM:OUTP EDGE"}},
        {158, C::OutOnly, I, {":ALARM:OUTP?"}, 1, Expect(X).c(2)},
        {159, C::Set, In(I).code(1), {":ALARM:EXEC LEV"}},
        {159, C::OutOnly, I, {":ALARM:EXEC?"}, 1, Expect(X).c(1)},
        {160, C::Set, In(I).code(2), {":MARK:START ON"}},
        {160, C::OutOnly, I, {":MARK:START?"}, 1, Expect(X).c(2)},
        {161, C::Set, In(I).code(2), {":MARK:TRIG ON"}},
        {161, C::OutOnly, I, {":MARK:TRIG?"}, 1, Expect(X).c(2)},
        {162, C::Set, In(I).code(2), {":MARK:ALARM ON"}},
        {162, C::OutOnly, I, {":MARK:ALARM?"}, 1, Expect(X).c(2)},
        {163, C::Set, In(I).flat(0).s1(L"Start"), {":MARK:SET1:MESS \"Start\""}},
        {163, C::Query, In(I).flat(0), {":MARK:SET1:MESS?"}, 1, Expect(X).s1(L"Start")},
        {164, C::Query, In(I).flat(2), {":MARK:SET3:EXEC"}},

        // Measurement, stream status, synchronisation (blocks: BinaryBlockTest).
        {165, C::Bare, I, {":MEAS:START", ":IF:ID?"}},
        {166, C::Query, I, {":MEAS:STOP"}},
        {167, C::OutOnly, I, {":MEAS:TIME?"}, 1, Expect(X).s1(L"2024/01/01").s2(L"12:00:00").s(3, L"0")},
        {167, C::OutOnly, I, {":MEAS:TIME?"}, 1, Expect(X).s1(L"12").s2(L"").s(3, L""), ":MEAS:TIME \"12\""},
        {167, C::Bare, I, {}, 0},
        {168, C::Bare, I, {}},
        {169, C::Bare, I, {}},
        {170, C::Set, In(I).code(2), {":MEAS:WAIT:SET ON"}},
        {170, C::OutOnly, I, {":MEAS:WAIT:SET?"}, 1, Expect(X).c(2)},
        {171, C::Bare, I, {":MEAS:WAIT:CLR"}},
        {176, C::Bare, I, {}},
        {177, C::Bare, I, {}},
        {179, C::Bare, I, {}},
        {180, C::OutOnly, I, {":MEAS:OUTP:REC?"}, 1, Expect(X).s1(L"32")},
        {181, C::Query, I, {":MEAS:OUTP:ORDER?"}, 1, Expect(X).s1(L"CH1,CH2")},
        {186, C::Bare, I, {":MEAS:STOPNW"}},
        {190, C::Bare, I, {}},
        {192, C::Bare, I, {}},
        {193, C::Bare, I, {}},
        {194, C::Bare, I, {}},
        {195, C::Bare, I, {}},
        {196, C::OutOnly, I, {":MEAS:OUTP:DATA:REC?"}, 1, Expect(X).s1(L"32")},
        {197, C::OutOnly, I, {":MEAS:OUTP:DATA:ORDER?"}, 1, Expect(X).s1(L"CH1,CH2")},
        {198, C::Bare, I, {}},
        {199, C::Bare, I, {}},
        {204, C::Bare, I, {}},
        {206, C::Set, In(I).s2(L"ON"), {":MEAS:OUTP:MINMAX:SET ON"}},
        {206, C::OutOnly, I, {":MEAS:OUTP:MINMAX:SET?"}, 1, Expect(X).s1(L"ON")},
        {207, C::OutOnly, I, {":MEAS:OUTP:MINMAX:REC?"}, 1, Expect(X).s1(L"64")},
        {208, C::OutOnly, I, {":MEAS:OUTP:MINMAX:ORDER?"}, 1, Expect(X).s1(L"CH1,CH2")},
        {209, C::Bare, I, {}},
        {210, C::Query, I, {":MEAS:RECFILE?"}, 1, Expect(X).s1(L"")},
        {211, C::OutOnly, I, {":SYNC:MAS?"}, 1, Expect(X).c(1).s1(L"NO")},
        {211, C::OutOnly, I, {":SYNC:MAS?"}, 0, X, ":SYNC:MAS MAYBE"},  // no garbled reply reads as YES
        {211, C::Bare, I, {""}},                                        // without out an empty line goes out
        {212, C::OutOnly, I, {":SYNC:READY?"}, 1, Expect(X).s1(L"OK")},
        {213, C::Bare, I, {":SYNC:START"}},
        {214, C::Bare, I, {":SYNC:STOP"}},
        {215, C::OutOnly, I, {":SYNC:SLAVE?"}, 1, Expect(X).s1(L"0")},
        {216, C::OutOnly, I, {":SYNC:MAC?"}, 1, Expect(X).s1(L"00-11-22-33-44-55")},

        // Transfer, capture, logger files (blocks: BinaryBlockTest).
        {217, C::Set, In(I).code(0).s2(L"\\SD1\\A.QZV"), {":TRANS:SOUR DISK,\\SD1\\A.QZV"}},
        {217, C::Set, In(I).code(0).s1(L"\\SD1\\A.QZV"), {":TRANS:SOUR DISK,\"\\SD1\\A.QZV\""}},
        {217, C::Query, I, {":TRANS:SOUR?"}, 1, Expect(X).s1(L"DISK").s2(L"\\SD1\\A.QZV")},
        {217, C::Set, In(I).code(2).s1(L"\\RAM\\"), {":TRANS:SOUR MEM,\"\\RAM\\\""}},
        {217, C::Set, In(I).code(1).s2(L"-"), {":TRANS:SOUR MEM"}},
        {217, C::Query, I, {":TRANS:SOUR?"}, 1, Expect(X).s1(L"MEM")},
        {219, C::Set, In(I).rng(1, 100), {":TRANS:OUTP:DATA 1,100"}},
        {219, C::Set, In(I).rng(-1, 2), {":TRANS:OUTP:DATA 4294967295,2"}},  // printed unsigned
        {222, C::Set, In(I).code(5), {":TRANS:ID 5"}},
        {222, C::OutOnly, I, {":TRANS:ID?"}, 1, Expect(X).s1(L"5")},
        {225, C::Set, In(I).flat(-1).s2(L"ON"), {":CAPT:MEM ON"}},
        {225, C::Query, In(I).flat(-1), {":CAPT:MEM?"}, 1, Expect(X).s1(L"ON")},
        {227, C::Query, I, {":CAPT:SIZE?"}, 1, Expect(X).s1(L"0")},
        {229, C::Set, In(I).s1(L"COND1"), {":FILE:SAVE \"COND1\""}},
        {230, C::Query, In(I).s1(L"COND1"), {":FILE:LOAD \"COND1\""}},  // always a set
        {231, C::Set, In(I).s1(L"\\SD1\\"), {":FILE:CD \"\\SD1\\\""}},
        {231, C::OutOnly, I, {":FILE:CD?"}, 1, Expect(X).s1(L"\\SD1\\")},
        {232, C::Set, In(I).s1(L"NEW"), {":FILE:MD \"NEW\""}},
        {233, C::Set, In(I).s1(L"NEW"), {":FILE:RD \"NEW\""}},
        {234, C::Set, In(I).s1(L"\\SD1\\OLD.QZV"), {":FILE:RM \"\\SD1\\OLD.QZV\""}},
        {235, C::Set, In(I).s1(L"x"), {}},
        {236, C::Set, In(I).s1(L"x"), {}},
        {237, C::Query, I, {":FILE:SPACE?"}, 1, Expect(X).s1(L"123456789")},
        {238, C::OutOnly, I, {":FILE:DRIVE?"}, 1, Expect(X).s1(L"SD1")},
        {239, C::OutOnly, I, {":FILE:LIST?"}, 1, Expect(X).s1(L"A.QZV 3 ---,").raw(L":FILE:LIST \"")},
        {239, C::OutOnly, I, {":FILE:LIST?"}, 0, X, "NOBLANK"},
        {240, C::Set, In(I).code(2), {":FILE:LIST:FORM LONG"}},
        {240, C::OutOnly, I, {":FILE:LIST:FORM?"}, 1, Expect(X).c(2)},
        {241, C::Set, In(I).s1(L"*.QZV"), {":FILE:LIST:FILT \"*.QZV\""}},
        {241, C::Set, In(I).s1(L"OFF"), {":FILE:LIST:FILT OFF"}},
        {241, C::OutOnly, I, {":FILE:LIST:FILT?"}, 1, Expect(X).s1(L"OFF")},
        {242,
         C::Both4,
         In(I).s1(L"\\SD1\\A.QZV"),
         {":FILE:TRANS:SOUR \"\\SD1\\A.QZV\"", ":FILE:TRANS:SOUR?"},
         1,
         Expect(X).s1(L"\\SD1\\A.QZV")},
        {243, C::Set, In(I).rng(1, 256000), {":FILE:TRANS:OUTP 1,256000"}},
        {246, C::OutOnly, I, {":FILE:TRANS:SIZE?"}, 1, Expect(X).s1(L"3")},

        // Interface, information, options.
        {249,
         C::Query,
         I,
         {":IF:ID?;IP?;SUBN?;PORT?;GATEW?;DNS?;KEEPA?;DHCP?;NAME?;MAC?"},
         1,
         Expect(X).raw(L":IF:ID 1;IP 192,168,0,10;SUBN 255,255,255,0;PORT 8023;GATEW 192,168,0,1;DNS "
                       L"0,0,0,0;KEEPA OFF;DHCP OFF;NAME \"KX-SIM\";MAC \"00-11-22-33-44-55\"")},
        {250, C::Set, In(I).code(1), {":IF:NLC LF"}},  // the token, not a number through "%d"
        {250, C::OutOnly, I, {":IF:NLC?"}, 1, Expect(X).c(1)},
        {251, C::Set, In(I).s2(L"3"), {":IF:ID 3"}},
        {251, C::OutOnly, I, {":IF:ID?"}, 1, Expect(X).s1(L"3")},
        {252, C::Set, In(I).s1(L"10").s2(L"0").s3(L"0").s(4, L"5"), {":IF:IP 10,0,0,5"}},
        {252, C::OutOnly, I, {":IF:IP?"}, 1, Expect(X).s1(L"10").s2(L"0").s(3, L"0").s(4, L"5")},
        {252, C::OutOnly, I, {":IF:IP?"}, 0, X, ":IF:IP 10,0,0"},
        {253, C::Set, In(I).s1(L"255").s2(L"255").s3(L"0").s(4, L"0"), {":IF:SUBN 255,255,0,0"}},
        {253, C::OutOnly, I, {":IF:SUBN?"}, 1, Expect(X).s(3, L"0")},
        {254, C::Set, In(I).s2(L"8024"), {":IF:PORT 8024"}},
        {254, C::OutOnly, I, {":IF:PORT?"}, 1, Expect(X).s1(L"8024")},
        {255, C::Set, In(I).s1(L"10").s2(L"0").s3(L"0").s(4, L"1"), {":IF:GATEW 10,0,0,1"}},
        {255, C::OutOnly, I, {":IF:GATEW?"}, 1, Expect(X).s(4, L"1")},
        {256, C::Set, In(I).s1(L"8").s2(L"8").s3(L"8").s(4, L"8"), {":IF:DNS 8,8,8,8"}},
        {256, C::OutOnly, I, {":IF:DNS?"}, 1, Expect(X).s1(L"8").s(4, L"8")},
        {257, C::Set, In(I).code(3), {":IF:KEEPA 1M"}},
        {257, C::OutOnly, I, {":IF:KEEPA?"}, 1, Expect(X).c(3)},
        {258, C::Set, In(I).code(2), {":IF:NOT 30S"}},  // the interval goes with the header
        {259, C::Set, In(I).code(2), {":IF:DHCP ON"}},
        {259, C::OutOnly, I, {":IF:DHCP?"}, 1, Expect(X).c(2)},
        {260, C::Set, In(I).s1(L"LOGGER-1"), {":IF:NAME \"LOGGER-1\""}},
        {260, C::OutOnly, I, {":IF:NAME?"}, 1, Expect(X).s1(L"LOGGER-1")},
        {261, C::Bare, I, {":IF:RES?"}},
        {262, C::OutOnly, I, {":IF:MAC?"}, 1, Expect(X).s1(L"00-11-22-33-44-55")},
        {263, C::OutOnly, I, {":IF:CONIF?"}, 1, Expect(X).c(1)},
        {263, C::OutOnly, I, {":IF:CONIF?"}, 1, Expect(X).c(2), ":IF:CONIF WLAN"},
        {264, C::Set, In(I).code(2), {":IF:NAGLE ON"}},
        {264, C::OutOnly, I, {":IF:NAGLE?"}, 1, Expect(X).c(2)},
        {265, C::OutOnly, I, {":INFO:CH?"}, 1, Expect(X).s1(L"20")},
        {266, C::Query, I, {":INFO:PZ?"}, 1, Expect(X).s1(L"0")},
        {267, C::OutOnly, I, {":INFO:WL?"}, 1, Expect(X).s1(L"0")},
        {268, C::OutOnly, I, {":INFO:RT?"}, 1, Expect(X).s1(L"0")},
        {269, C::OutOnly, I, {":INFO:AMP?"}, 1, Expect(X).s1(L"2")},
        {270, C::OutOnly, I, {":INFO:TYP?"}, 1, Expect(X).s1(L"V,V")},
        {271, C::OutOnly, I, {":INFO:LOGIPUL?"}, 1, Expect(X).s1(L"1")},
        {272, C::OutOnly, I, {":INFO:LOGI?"}, 1, Expect(X).s1(L"8")},
        {273, C::OutOnly, I, {":INFO:PUL?"}, 1, Expect(X).s1(L"8")},
        {274, C::Bare, I, {}},
        {275, C::OutOnly, I, {":INFO:VER:SYS?"}, 1, Expect(X).s1(L"1.71")},
        {276, C::OutOnly, I, {":INFO:VER:MAIN?"}, 1, Expect(X).s1(L"1.71")},
        {277, C::OutOnly, I, {":INFO:VER:REVI?"}, 1, Expect(X).s1(L"A")},
        {278, C::OutOnly, I, {":INFO:VER:PAT?"}, 1, Expect(X).s1(L"0")},
        {279, C::OutOnly, I, {":INFO:VER:OS?"}, 1, Expect(X).s1(L"3.1")},
        {280,
         C::OutOnly,
         I,
         {":OPT:POW?;TUNIT?;ALMHLD?;ALMBO?;BURN?;ACC?;TEMP?"},
         1,
         Expect(X).raw(L":OPT:POW OFF;TUNIT CELS;ALMHLD OFF;ALMBO OFF;BURN OFF;ACC 50;TEMP OFF")},
        {281, C::Set, In(I).s2(L"2024/05/06 07:08:09"), {":OPT:DATE 2024/05/06 07:08:09"}},
        {281, C::OutOnly, I, {":OPT:DATE?"}, 1, Expect(X).s1(L"2024/05/06 07:08:09")},
        {282, C::Set, In(I).code(2), {":OPT:TEMP ON"}},
        {282, C::OutOnly, I, {":OPT:TEMP?"}, 1, Expect(X).c(2)},
        {283, C::OutOnly, I, {":OPT:INIT?"}, 1, Expect(X).s1(L"0")},
        {283, C::Bare, I, {""}},
        {284, C::Set, In(I).code(2), {":OPT:POW ON"}},
        {284, C::OutOnly, I, {":OPT:POW?"}, 1, Expect(X).c(2)},
        {285, C::Set, In(I).code(2), {":OPT:TUNIT FAHR"}},
        {285, C::OutOnly, I, {":OPT:TUNIT?"}, 1, Expect(X).c(2)},
        {286, C::Set, In(I).code(2), {":OPT:ALMHLD ON"}},
        {286, C::OutOnly, I, {":OPT:ALMHLD?"}, 1, Expect(X).c(2)},
        {287, C::Set, In(I).code(2), {":OPT:BURN ON"}},
        {287, C::OutOnly, I, {":OPT:BURN?"}, 1, Expect(X).c(2)},
        {288, C::OutOnly, I, {":OPT:BURN?"}, 1, Expect(X).s1(L"ON"), ":OPT:BURN ON"},
        {289, C::Set, In(I).code(2), {":OPT:ACC 60"}},
        {289, C::OutOnly, I, {":OPT:ACC?"}, 1, Expect(X).c(2)},
        {290, C::Set, In(I).code(2), {":OPT:ALMBO ON"}},
        {290, C::OutOnly, I, {":OPT:ALMBO?"}, 1, Expect(X).c(2)},
        {291, C::Set, In(I).code(2), {":OPT:CHF SERI"}},
        {291, C::OutOnly, I, {":OPT:CHF?"}, 1, Expect(X).c(2)},
        {292, C::Set, In(I).code(2), {":OPT:IFC SERI"}},
        {292, C::OutOnly, I, {":OPT:IFC?"}, 1, Expect(X).c(2)},
        {293, C::Set, In(I).code(2), {":OPT:STRUNIT MVPV"}},
        {293, C::OutOnly, I, {":OPT:STRUNIT?"}, 1, Expect(X).c(2)},

        // Status, display, output units.
        {294, C::Set, In(I).flat(0).code(2), {":STAT:FILT0 RISE"}},  // the set prints the index as it is
        {294, C::Query, In(I).flat(0), {":STAT:FILT1?"}, 1, Expect(X).c(1)},
        {294, C::Query, In(I).flat(0).idx2(0), {":STAT:FILT0?"}, 1, Expect(X).c(2)},
        {295, C::Set, In(I).s1(L"65535"), {":STAT:EESE 65535"}},
        {295, C::OutOnly, I, {":STAT:EESE?"}, 1, Expect(X).s1(L"65535")},
        {296, C::OutOnly, I, {":STAT:EESR?"}, 1, Expect(X).s1(L"0")},
        {297, C::OutOnly, I, {":STAT:COND?"}, 1, Expect(X).s1(L"0")},
        {298, C::Query, I, {":STAT:ERR?"}},
        {299, C::Query, In(I).code(2), {":STAT:REM ON"}},  // always a set; out is not filled
        {299, C::OutOnly, I, {}, 0},
        {300, C::Bare, I, {}},
        {301, C::OutOnly, I, {":STAT:REC?"}, 1, Expect(X).s1(L"0")},
        {302, C::Bare, I, {":STAT:RLOCK:START"}},
        {303, C::Bare, I, {":STAT:RLOCK:STOP"}},
        {304, C::Bare, I, {":STAT:RLOCK:CAN"}},
        {305, C::Bare, I, {":STAT:RSTART:START"}},
        {306, C::Bare, I, {":STAT:RSTART:STOP"}},
        {307, C::Bare, I, {":STAT:RSTART:CAN"}},
        {308, C::Set, In(I).s1(L"10"), {":STAT:RGET:PER 10"}},
        {309, C::Bare, I, {":STAT:RGET:START"}},
        {310, C::Bare, I, {":STAT:RGET:STOP"}},
        {311, C::Query, In(I).code(2), {":DISP:MODE YTA"}, 1, Expect(X).s1(L"")},
        {312, C::Bare, I, {}},
        {313, C::Bare, I, {}},
        {314, C::Bare, I, {":DISP:REPL:STOP"}},
        {315, C::Query, In(I).packed(0, 2), {":OUTP:CH1?;CH2?;"}, 1, Expect(X).raw(L":OUTP:CH1:")},
        {315, C::Query, In(I).packed(3, 3), {":OUTP:"}, 0},
        {316, C::Set, In(I).code(1), {":OUTP:SYNC ON"}},
        {316, C::OutOnly, I, {":OUTP:SYNC?"}, 1, Expect(X).c(1)},
        {317, C::Set, In(I).code(0), {":OUTP:REP OFF"}},
        {317, C::OutOnly, I, {":OUTP:REP?"}, 1, Expect(X).c(0)},
        {318, C::Set, In(I).flat(-1).s2(L"1"), {":OUTP:STOPA 1"}},
        {318, C::Query, In(I).flat(-1), {":OUTP:STOPA?"}, 1, Expect(X).s1(L"1")},
        {319, C::Set, In(I).code(2), {":OUTP:STOPL HOLD"}},
        {319, C::OutOnly, I, {":OUTP:STOPL?"}, 1, Expect(X).c(2)},
        {320, C::OutOnly, I, {":OUTP:LOAD?"}, 1, Expect(X).s1(L"100")},
        {321, C::Bare, I, {":OUTP:LOAD EXEC"}},
        {321, C::Set, I, {}, 0},
        {322, C::Bare, I, {":OUTP:LOAD ABORT"}},
        {323, C::Set, In(I).code(1), {":OUTP:OPE ON"}},
        {323, C::OutOnly, I, {":OUTP:OPE?"}, 1, Expect(X).c(1)},
        {324, C::Set, In(I).code(12), {":OUTP:SAMP 1MS"}},
        {324, C::OutOnly, I, {":OUTP:SAMP?"}, 1, Expect(X).c(12)},
        {325, C::Set, In(I).s2(L"500"), {":OUTP:POINT 500"}},
        {325, C::OutOnly, I, {":OUTP:POINT?"}, 1, Expect(X).s1(L"500")},
        {326, C::Set, In(I).code(3).s2(L"\\SD1\\W.QZV"), {":OUTP:SOUR DISK,\"\\SD1\\W.QZV\""}},
        {326, C::OutOnly, I, {":OUTP:SOUR?"}, 1, Expect(X).c(3).s2(L"\\SD1\\W.QZV")},
        {327, C::Bare, I, {}},
        {328, C::Bare, I, {":OUTP:TRANS:CLR"}},
        {329, C::Set, In(I).flat(1).code(1), {":OUTP:TRANS:CH2 ON"}},
        {329, C::Query, In(I).flat(1), {":OUTP:TRANS:CH2?"}, 1, Expect(X).c(1)},
        {333, C::Bare, I, {":OUTP:TRANS:ABORT"}},
        {334, C::Bare, I, {}},
        {335,
         C::Set,
         In(I).flat(0).code(4).s2(L"1").s3(L"2").s(4, L"3").s(5, L"4"),
         {":OUTP:CH1:DATAT SINW,1,2,3,4"}},
        {335,
         C::Query,
         In(I).flat(0),
         {":OUTP:CH1:DATAT?"},
         1,
         Expect(X).c(4).s1(L"1").s2(L"2").s(3, L"3").s(4, L"4")},
        {335,
         C::Set,
         In(I).flat(1).code(7).s2(L"1").s3(L"2").s(4, L"3").s(5, L"4").s(6, L"5"),
         {":OUTP:CH2:DATAT PULS,1,2,3,4,5"}},
        {335, C::Query, In(I).flat(1), {":OUTP:CH2:DATAT?"}, 1, Expect(X).c(7).s(4, L"4").s(5, L"5")},
        {335, C::Set, In(I).flat(1).code(2).s2(L"\\SD1\\W.QZV"), {":OUTP:CH2:DATAT FILED,\\SD1\\W.QZV"}},
        {335, C::Query, In(I).flat(1), {":OUTP:CH2:DATAT?"}, 1, Expect(X).c(2).s1(L"\\SD1\\W.QZV")},
        {336, C::Set, In(I).flat(0).code(14), {":OUTP:CH1:RANG 10V"}},
        {336, C::Query, In(I).flat(0), {":OUTP:CH1:RANG?"}, 1, Expect(X).c(14)},
        {337, C::Set, In(I).flat(0).code(2), {":OUTP:CH1:FILT ON"}},
        {337, C::Query, In(I).flat(0), {":OUTP:CH1:FILT?"}, 1, Expect(X).c(2)},
        {341, C::Bare, I, {}},
        {342, C::Bare, I, {}},
        {343, C::Bare, I, {}},
        {344, C::Bare, I, {}},
        {0, C::Bare, I, {}},
        {355, C::Bare, I, {}},
        {-5, C::Bare, I, {}},
    };
}

std::string Describe(const Case& c, size_t n) {
    return "case " + std::to_string(n) + " (id " + std::to_string(c.id) + ")";
}

TEST(CommandTable, EveryRowOnTheWireAndBack) {
    DispatchRig rig;
    rig.Logger().AddFile("\\SD1\\A.QZV", "abc");
    rig.Logger().SetValue(":FILE:TRANS:SIZE", "3");
    const std::vector<Case> cases = Cases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(Describe(c, n));
        rig.ClearSent();
        rig.connection.settings.record.modelId = c.model;
        if (!c.reply.empty()) rig.Script().SetReply(c.sent.back(), c.reply);
        stFunctionParam inp = c.in.p;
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
        if (!c.reply.empty()) rig.Script().Clear(c.sent.back());
        EXPECT_EQ(rig.Sent(), c.sent);
        EXPECT_EQ(result, c.result);
        if (c.out.code) {
            EXPECT_EQ(out.code, *c.out.code);
        }
        const std::wstring* fields[] = {&out.str1, &out.str2, &out.str3, &out.str4, &out.str5, &out.str6};
        for (int i = 0; i < 6; ++i) {
            if (c.out.str[i]) {
                EXPECT_EQ(*fields[i], *c.out.str[i]) << "str" << (i + 1);
            }
        }
        if (c.out.rawPrefix) {
            EXPECT_EQ(out.str2.rfind(*c.out.rawPrefix, 0), 0u)
                << std::string(out.str2.begin(), out.str2.end());
        }
    }
}

// Every id of the table is met by a case here or by the block, stream and internal tests.
TEST(CommandTable, CoversEveryId) {
    std::set<int> covered;
    for (const Case& c : Cases()) covered.insert(c.id);
    const std::set<int> elsewhere = {122, 172, 173, 174, 175, 178, 182, 183, 184, 185, 187, 188,
                                     189, 191, 200, 201, 202, 203, 205, 218, 220, 221, 223, 224,
                                     226, 228, 244, 245, 247, 248, 330, 331, 332, 338, 339, 340,
                                     345, 346, 347, 348, 349, 350, 351, 352, 353, 354};
    for (int id = 1; id <= 354; ++id) {
        EXPECT_TRUE(covered.count(id) || elsewhere.count(id)) << "id " << id;
    }
}

}  // namespace
