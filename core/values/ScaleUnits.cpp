/*
 * Holds the unit catalogue as one static table and searches it by unit text. The category classes
 * answer name and unit queries from their row, and BuildScaleUnitList creates one object of each
 * class. FindUnitCategory sees the categories only through GetUnit, so the empty string returned
 * past the last unit is its end mark, and a unit in the table must not be empty.
 */
#include "core/values/ScaleUnits.h"

#include "core/hub/DataEx.h"

namespace kx {

// The category classes pick their row by a fixed index and keep a reference to it. Inserting or
// moving a row therefore needs the same change in those indices, and the vector has to stay as it
// is once built.
const std::vector<ScaleUnitRow>& ScaleUnitRows() {
    // clang-format off
    static const std::vector<ScaleUnitRow> rows = {
        {1881, {L"V", L"mV", L"kV"}},
        {1076, {L"A", L"mA"}},
        {1077, {L"mm", L"cm", L"m", L"km", L"in.", L"ft."}},
        {1078, {L"mm2", L"cm2", L"m2", L"sq in", L"sq ft", L"in.2", L"ft.2"}},
        {1079, {L"mm3", L"cm3", L"m3", L"cc", L"ml", L"l", L"kl", L"gal", L"kgal"}},
        {1080, {L"mm/s", L"mm/min", L"mm/h", L"cm/s", L"cm/min", L"cm/h", L"m/s", L"m/min", L"m/h", L"km/s",
                L"km/min", L"km/h", L"ft/s", L"ft/min", L"ft/h", L"yd/s", L"yd/min", L"yd/h", L"miles/h"}},
        {1081, {L"m/s2", L"km/h2", L"Gal", L"G", L"ft/s2"}},
        {1082, {L"mHz", L"Hz", L"kHz", L"rpm", L"RPM"}},
        {1083, {L"mg", L"g", L"kg", L"t", L"N", L"kN", L"kgf", L"slug", L"Ibm", L"lbf", L"kp", L"kf", L"dyn",
                L"pdl"}},
        {1084, {L"mW", L"W", L"kW", L"PS", L"HP", L"J", L"W.h", L"cal", L"erg/s"}},
        {1085, {L"kgf/cm2", L"Pa", L"kPa", L"MPa", L"hPa", L"PSI", L"psi"}},
        {1086, {L"m3/s", L"m3/min", L"m3/h", L"t/s", L"t/min", L"t/h", L"l/s", L"l/min", L"l/h", L"kg/s",
                L"kg/min", L"kg/h", L"kl/s", L"kl/min", L"kl/h", L"cc/s", L"cc/min", L"cc/h", L"ft3/s",
                L"slug/s", L"lb/s", L"pdl/s"}},
        {1087, {L"degC", L"K", L"degF"}},
        {1088, {L"u\u03B5", L"m\u03B5", L"mV/V"}},
        {1089, {L"lx", L"klx", L"mW/cm2", L"W/cm2", L"lux", L"klux"}},
        {1090, {L"ppm", L"PPM"}},
        {1880, {}},
    };
    // clang-format on
    return rows;
}

std::wstring AbsScaleUnit::GetName() const {
    return GetText(m_row.textId);
}

std::wstring AbsScaleUnit::GetUnit(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_row.units.size()) return std::wstring();
    return m_row.units[static_cast<size_t>(index)];
}

// The order has to follow the rows, because FindUnitCategory returns a list position as the
// category. Objects are appended, so a second call on the same list would double the categories.
void BuildScaleUnitList(ScaleUnitList& list) {
    list.push_back(std::make_unique<CScaleUnitVoltage>());
    list.push_back(std::make_unique<CScaleUnitCurrent>());
    list.push_back(std::make_unique<CScaleUnitLength>());
    list.push_back(std::make_unique<CScaleUnitArea>());
    list.push_back(std::make_unique<CScaleUnitVolume>());
    list.push_back(std::make_unique<CScaleUnitVelocity>());
    list.push_back(std::make_unique<CScaleUnitAcce>());
    list.push_back(std::make_unique<CScaleUnitFreq>());
    list.push_back(std::make_unique<CScaleUnitMass>());
    list.push_back(std::make_unique<CScaleUnitEnergy>());
    list.push_back(std::make_unique<CScaleUnitPressure>());
    list.push_back(std::make_unique<CScaleUnitFlow>());
    list.push_back(std::make_unique<CScaleUnitTemp>());
    list.push_back(std::make_unique<CScaleUnitStrain>());
    list.push_back(std::make_unique<CScaleUnitBright>());
    list.push_back(std::make_unique<CScaleUnitConcent>());
    list.push_back(std::make_unique<CScaleUnitOptional>());
}

void FindUnitCategory(const ScaleUnitList& list, const std::wstring& text, int& category, int& unit) {
    for (size_t c = 0; c < list.size(); ++c) {
        for (int u = 0;; ++u) {
            const std::wstring name = list[c]->GetUnit(u);
            // The end test comes before the comparison, so an empty text matches nothing. L"Hz" is
            // found at category 7, unit 1.
            if (name.empty()) break;
            if (name == text) {
                category = static_cast<int>(c);
                unit = u;
                return;
            }
        }
    }
    // Texts typed by the user end here, since the free category has no units to compare with; an
    // empty list gives 0 instead of -1.
    category = list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

}  // namespace kx
