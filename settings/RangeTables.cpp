// Range stepping: the ordered range lists per model, unit type and input type.
#include <algorithm>
#include <initializer_list>

#include "settings/SettingParam.h"

using namespace kx;

namespace {

using Codes = std::vector<int32_t>;

// Both ends are included: Span(11, 14) gives 11, 12, 13, 14. When a is greater than b the loop
// does not run and the list is empty.
Codes Span(int32_t a, int32_t b) {
    Codes c;
    for (int32_t v = a; v <= b; ++v) c.push_back(v);
    return c;
}

// Keeps the order of the parts and neither sorts nor removes duplicates. Order matters because
// StepRange moves by position: Join({Span(6, 16), {22}}) puts 22 right after 16, so one step up
// from 16 gives 22.
Codes Join(std::initializer_list<Codes> parts) {
    Codes c;
    for (const Codes& p : parts) c.insert(c.end(), p.begin(), p.end());
    return c;
}

struct InputList {
    std::vector<int32_t> inputs;
    Codes codes;
};

// A row applies when the model is in models and the unit type is in unitTypes. StepRange takes the
// first such row, so a second row for the same pair would have no effect.
struct UnitRow {
    std::vector<int32_t> models;
    std::vector<int32_t> unitTypes;
    std::vector<InputList> lists;
};

// The lambda builds the table once, on the first call; other threads calling at that moment wait.
// Nothing changes it afterwards, so pointers to its rows and lists stay valid until the program
// ends.
const std::vector<UnitRow>& StepTable() {
    static const std::vector<UnitRow> table = [] {
        const Codes m3a = Join({Span(6, 16), {22}});
        const Codes m3b = Join({Span(6, 17), {22}});
        const Codes temp3 = {144, 146, 147};
        std::vector<UnitRow> t;
        // clang-format off
        t.push_back({{kModelKelmar}, {kUnitV, kUnitHsv}, {{{kInpDc}, Join({Span(8, 17), {22}})}}});
        t.push_back({{kModelKelmar}, {kUnitM, kUnitSl}, {{{kInpDc}, m3a}, {{kInpTemp}, Span(110, 121)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelKelmar}, {kUnitDco}, {{{kInpDc}, Span(11, 14)}}});
        t.push_back({{kModelKelmar}, {kUnitHv}, {{{kInpAc, kInpDc}, Span(12, 20)}, {{kInpAcRms, kInpDcRms}, Span(11, 19)}}});
        t.push_back({{kModelKelmar}, {kUnitWv}, {{{kInpDc}, m3b}, {{kInpTemp}, temp3}, {{kInpRh}, {1}}}});
        // The lists stay empty because StepRange computes the codes for these two unit types, but
        // the row itself is needed: without it no row would match and stepping would return 0.
        t.push_back({{kModelKelmar}, {kUnitCha, kUnitDcb}, {}});
        t.push_back({{kModelArvex}, {kUnitM}, {{{kInpDc}, m3a}, {{kInpTemp}, Span(110, 118)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelDulvo}, {kUnitM}, {{{kInpDc}, m3a}, {{kInpTemp}, Span(110, 121)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelHovra}, {kUnitM}, {{{kInpDc}, Join({Span(6, 19), {22}})}, {{kInpTemp}, Span(110, 118)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelIstel}, {kUnitM}, {{{kInpDc}, Join({Span(6, 19), {22}})}, {{kInpRms}, Span(23, 36)}, {{kInpTemp}, Span(110, 118)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelJorvan}, {kUnitM}, {{{kInpDc}, Join({Span(6, 19), {21, 22}})}, {{kInpRms}, Span(23, 38)}, {{kInpTemp}, Span(110, 118)}, {{kInpRh}, {1}}}});
        t.push_back({{kModelBortz, kModelCimra}, {kUnitM}, {{{kInpDc}, m3b}, {{kInpTemp}, {147}}, {{kInpRh}, {1}}}});
        t.push_back({{kModelErmak, kModelLumsar}, {kUnitM, kUnitWv, kUnitSl, kUnitM2, kUnitSl2}, {{{kInpDc}, m3b}, {{kInpTemp}, temp3}, {{kInpRh}, {1}}}});
        t.push_back({{kModelErmak, kModelLumsar}, {kUnitOm}, {{{kInpDc}, m3a}, {{kInpTemp}, {147}}, {{kInpRh}, {1}}}});
        t.push_back({{kModelFenzu}, {kUnitM, kUnitWv, kUnitSl, kUnitM2, kUnitSl2, kUnitSl3}, {{{kInpDc}, m3b}, {{kInpTemp}, temp3}, {{kInpRh}, {1}}}});
        const std::vector<InputList> th = {{{kInpTemp, kInpDew, kInpATemp}, {144}}, {{kInpRh}, {153}}};
        const std::vector<InputList> lu = {{{kInpLux, kInpALux}, Span(130, 132)}, {{kInpUv, kInpAuv}, {134}}};
        const std::vector<InputList> co2 = {{{kInpCo2}, {141}}};
        const std::vector<int32_t> modular = {kModelBortz, kModelErmak, kModelLumsar, kModelCimra};
        t.push_back({modular, {kUnitTh}, th});
        t.push_back({modular, {kUnitAt}, {{{kInpAccX, kInpAccY, kInpAccZ}, Span(124, 129)}, {{kInpTemp}, {144}}}});
        t.push_back({modular, {kUnitVt}, {{{kInpDc}, m3a}, {{kInpTemp}, {147}}}});
        t.push_back({modular, {kUnitTsr}, {{{kInpTemp}, {145}}}});
        t.push_back({modular, {kUnitLu}, lu});
        t.push_back({modular, {kUnitCo2}, co2});
        t.push_back({modular, {kUnitAc}, {{{kInpCurr}, Span(135, 137)}, {{kInpPow, kInpAPow}, Span(138, 140)}}});
        // clang-format on
        auto both = [](std::vector<InputList> a, const std::vector<InputList>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        t.push_back({modular, {kUnitThLu}, both(th, lu)});
        t.push_back({modular, {kUnitThCo2}, both(th, co2)});
        t.push_back({modular, {kUnitLuCo2}, both(lu, co2)});
        // Every row also steps input 1 (OFF) over the list 1 only.
        for (UnitRow& r : t) r.lists.push_back({{kInpOff}, {1}});
        return t;
    }();
    return table;
}

bool Contains(const std::vector<int32_t>& v, int32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Strain codes come in two parallel blocks, 40 to 49 for mode 1 and 50 to 59 for other modes. 53
// becomes 43 in mode 1, and 43 becomes 53 otherwise. A code already in the right block, or outside
// both, comes back unchanged, so a second conversion changes nothing.
int32_t ConvertDcbRangeCode(int32_t code, int mode) {
    if (mode == 1) return (code >= 50 && code <= 59) ? code - 10 : code;
    return (code >= 40 && code <= 49) ? code + 10 : code;
}

std::vector<int32_t> GetRangeLabelTable(int32_t inputType, int32_t bridgeKind, int32_t strainUnit) {
    if (inputType == kInpDc) return Span(2, 13);
    if (inputType == kInpStrainG || inputType == kInpStrainS) {
        static const std::vector<Codes> kinds = {
            Span(40, 49),
            {43, 44, 46, 48, 49},
            {41, 43, 44, 46, 48, 49},
            {40, 42, 44, 45, 47, 49},
            {40, 43, 44, 45, 48, 49},
            {41, 43, 44, 46, 48, 49},
        };
        if (bridgeKind < 0 || bridgeKind > 5) return {0};
        // The copy keeps the shared static table in the 40 block when the loop below moves the
        // codes. Kind 1 gives 43, 44, 46, 48, 49 for strain unit 1, and 53, 54, 56, 58, 59 for
        // other units.
        Codes c = kinds[static_cast<size_t>(bridgeKind)];
        if (strainUnit != 1)
            for (int32_t& v : c) v += 10;
        return c;
    }
    // Codes 66 and 70 are left out, so one step up from 65 reaches 67.
    if (inputType == kInpResi) return Join({Span(61, 65), Span(67, 69), Span(71, 77)});
    return {1};
}

std::vector<int32_t> GetRangeLabelByValue(double s, int32_t inputType) {
    if (inputType == kInpAc || inputType == kInpDc) return Span(7, 14);
    if (inputType == kInpAcRms || inputType == kInpDcRms) return Span(6, 13);
    struct Row {
        double bound;
        Codes codes;
    };
    // Bounds must rise from row to row, because the first bound not below s wins. Here 0.03 passes
    // over 0.01 and 0.02 and takes the 0.05 row, codes 87 to 92.
    static const std::vector<Row> iepe = {
        {0.01, Span(89, 92)},
        {0.02, Span(89, 92)},
        {0.05, Span(87, 92)},
        {0.1, Span(86, 92)},
        {0.2, Span(86, 92)},
        {0.5, Span(85, 91)},
        {1, Span(83, 90)},
        {2, Span(83, 89)},
        {5, Span(82, 88)},
        {10, Span(81, 87)},
        {20, Span(80, 86)},
        {50, Span(79, 85)},
        {100, Span(78, 84)},
        {200, Span(78, 83)},
        {500, Span(78, 82)},
        {1e300, Span(78, 81)},
    };
    static const std::vector<Row> charge = {
        {0.01, Span(87, 92)},
        {0.02, Span(87, 92)},
        {0.04, Span(87, 92)},
        {0.1, Span(87, 92)},
        {0.2, Span(87, 92)},
        {0.5, Span(87, 92)},
        {1, Span(86, 91)},
        {2, Span(86, 91)},
        {5, Span(84, 90)},
        {10, Span(83, 89)},
        {20, Span(83, 88)},
        {50, Span(81, 87)},
        {100, Span(80, 86)},
        {200, Span(80, 85)},
        {500, Span(78, 84)},
        {1e300, Span(78, 83)},
    };
    // These lists have gaps, and stepping follows the list, not the code number: for s = 0.8 the
    // row with bound 1 applies, and one step up from 102 gives 104.
    static const std::vector<Row> mic = {
        {0.5, {103, 105, 106, 107}},
        {1, {102, 104, 105, 106, 108}},
        {2, {101, 104, 105, 108}},
        {5, {99, 101, 102, 103, 105, 106}},
        {10, {98, 100, 101, 102, 104, 105, 106, 108}},
        {20, {97, 100, 101, 104, 105, 108}},
        {50, {95, 97, 98, 99, 101, 102, 103, 105, 106}},
        {1e300, {94, 96, 97, 98, 100, 101, 102, 104, 105}},
    };
    const std::vector<Row>* rows = nullptr;
    if (inputType == kInpIepe || inputType == kInpIepeRms)
        rows = &iepe;
    else if (inputType == kInpCharge || inputType == kInpChargeRms)
        rows = &charge;
    else if (inputType == kInpMic)
        rows = &mic;
    else
        return {1};
    for (const Row& r : *rows)
        if (s <= r.bound) return r.codes;
    return rows->back().codes;
}

// Moves code by step places in the channel's list and returns 1. On any failure it returns 0 and
// leaves code as it was. step may be negative; with 0 the call just tests whether code is in the
// list.
int CSettingParam::StepRange(int unit, int index, int step, int32_t& code) const {
    const int32_t model = GetModelId();
    const stUnitSetting* u = UnitConstPtr(unit);
    if (!u) return 0;
    const UnitRow* row = nullptr;
    bool modelKnown = false;
    for (const UnitRow& r : StepTable()) {
        if (!Contains(r.models, model)) continue;
        modelKnown = true;
        if (u->type != kUnitNc && Contains(r.unitTypes, u->type)) {
            row = &r;
            break;
        }
    }
    if (!modelKnown || !row) return 0;
    const stChannelSetting& c = ChannelAt(unit, index);
    Codes list;
    if (u->type == kUnitCha) {
        // The stored sensitivity counts ten-thousandths: 5000 gives 0.5 and takes the row with
        // bound 0.5, while 5001 already takes the row with bound 1.
        list = GetRangeLabelByValue(c.sensitivity / 10000.0, c.inputType);
    } else if (u->type == kUnitDcb) {
        list = GetRangeLabelTable(c.inputType, c.sensor.bridgeVoltage, m_record->strainUnit);
    } else {
        const InputList* found = nullptr;
        for (const InputList& l : row->lists)
            if (Contains(l.inputs, c.inputType)) {
                found = &l;
                break;
            }
        if (!found) return 0;
        list = found->codes;
    }
    const auto it = std::find(list.begin(), list.end(), code);
    if (it == list.end()) return 0;
    // The signed type lets a step below the first entry show up as a negative place instead of
    // wrapping round.
    const long place = static_cast<long>(it - list.begin()) + step;
    if (place < 0 || place >= static_cast<long>(list.size())) return 0;
    code = list[static_cast<size_t>(place)];
    return 1;
}
