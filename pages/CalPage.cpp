/*
 * Builds the calibration page in two forms on top of the scaling page: one edits an input value
 * and a factor, the other a rated capacity, a rated output and the factor that links them.
 * CreateCalMenu picks the form from the model and main version, and RunCalPage runs it modally.
 * Opening fills the fields and saves a copy for RestoreScaling; WriteScaling reads the fields,
 * sends them through the slave command, reads them back and compares. In the rated form each edit
 * recalculates a partner field, steered by three shared states: whether handlers are armed, the
 * last numbers seen, and which field was derived.
 */
#include "pages/CalPage.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/values/NumberText.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/TrigPageIds.h"
#include "settings/SettingParam.h"
#include "settings/ValueTexts.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using CK = PageControlKind;

// Copies the scaling page's controls and appends the extra ones, so handlers inherited from the
// scaling page still find their ids. Both forms use this one list and hide what they don't need in
// UpdateLayout.
std::vector<stPageControl> CalControls() {
    const PageTemplate& base = ScalingPageTemplate();
    std::vector<stPageControl> all(base.controls, base.controls + base.count);
    const stPageControl extra[] = {{IDC_CAL_INPUT_UNIT, CK::Static, 9},
                                   {IDC_CAL_FACTOR_UNIT, CK::Static, 9},
                                   {IDC_CAL_CAPACITY_LABEL, CK::Static, 1888},
                                   {IDC_CAL_CAPACITY, CK::Edit, 9},
                                   {IDC_CAL_CAPACITY_UNIT, CK::Static, 9},
                                   {IDC_CAL_CAPACITY_EXP, CK::ComboBox, 9},
                                   {IDC_CAL_OUTPUT_EXP_LABEL, CK::Static, 9},
                                   {IDC_CAL_OUTPUT_EXP, CK::ComboBox, 9},
                                   {IDC_CAL_RATED_UNIT, CK::ComboBox, 9}};
    all.insert(all.end(), std::begin(extra), std::end(extra));
    return all;
}

// The calibration input's limits: the input value in uV/V, the factor in 1/10000.
constexpr int32_t kCalInputLimit = 99999;
// In units of 1/10000 these bounds are 0.0100 and 9999.9999. Both forms check against them and
// show them as the range text.
constexpr int64_t kFactorLow = 100;
constexpr int64_t kFactorHigh = 99999999;

// The rated-output unit codes and their suffixes (uV/V, mV/V, uST).
struct RatedUnitRow {
    int code;
    const wchar_t* suffix;
};
// The row order matters: the combo is filled in this order and OnRatedUnitChanged uses the
// selected index as a row index, so index 1 gives code 2, mV/V.
constexpr RatedUnitRow kRatedUnits[] = {{1, L"uV/V"}, {2, L"mV/V"}, {3, L"uST"}};

double PowTen(int places) {
    return std::pow(10.0, places);
}

// Turns a decimal index into a number of decimal places, counting down: index 0 means 4 places,
// index 3 means 1, index 4 none. An index outside 0 to 4 counts as no places.
int PlacesOf(int decimalIndex) {
    return decimalIndex >= 0 && decimalIndex <= 4 ? 4 - decimalIndex : 0;
}

// Rounds halves away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3. The result must
// fit 64 bits, as the cast does not check it.
int64_t RoundHalfAway(double x) {
    return static_cast<int64_t>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

// A field's number in the program's decimal mark; false for an empty text or one that is no number.
bool ReadFieldNumber(const std::wstring& original, double& value) {
    // Works on a copy, so the caller's text keeps its blanks and comma. The text is checked as a
    // whole before conversion because wcstod alone would accept a number followed by other
    // characters.
    std::wstring text = original;
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    if (text.empty() || !IsLevelNumberText(text, true)) return false;
    value = std::wcstod(text.c_str(), nullptr);
    // A very long run of digits passes the text check but converts to infinity. In that case value
    // has already been overwritten although the result is false.
    return std::isfinite(value);
}

// Rounds to four decimals and puts a plus before zero and positive factors: 2.5 becomes 25000 and
// is shown with a leading plus. ReadRatedEdits strips that plus again.
std::wstring FactorText(double factor) {
    const int64_t v = RoundHalfAway(factor * 10000.0);
    return (factor >= 0 ? L"+" : L"") + FormatFixed4(v);
}

// Removes blanks at the end only; leading ones stay part of the unit text.
std::wstring Trimmed(std::wstring text) {
    while (!text.empty() && std::iswspace(text.back())) text.pop_back();
    return text;
}

}  // namespace

// The page keeps a raw pointer into the vector, so the vector must be built first, live as long as
// the page and never change size. Both being static, in this order, ensures that.
const PageTemplate& CalPageTemplate() {
    static const std::vector<stPageControl> controls = CalControls();
    static const PageTemplate page{IDD_SCALING_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

// ---------------------------------------------------------------- calibration input (before 1.70)

CDlgCalMenu::CDlgCalMenu(IPageHost* view, const stChannelPos& pos, int unitType, IDialogControls* controls,
                         CDataEx* hub)
    : CDlgScalingMenu(view, 0, pos, unitType, controls, hub) {}

// False while the page shows replayed settings. It then keeps the opening reads from asking with 1
// and stops RestoreScaling from writing anything.
bool CDlgCalMenu::IsLive() const {
    return !ShowsReplayedSettings();
}

// Missing settings or a negative flat channel count as no. When true, UpdateLayout locks the
// calibration edits.
bool CDlgCalMenu::HasTeds() const {
    const CSettingParam* s = GetUnitSettings();
    return s && m_nFlat >= 0 && s->GetChannelFlag(m_nFlat) == 1;
}

int CDlgCalMenu::OnInitDialog() {
    if (!CDlgScalingMenu::OnInitDialog()) return 0;
    m_pControls->SetText(0, GetTextById(246, L"CALIBRATION"));
    m_pControls->SetText(IDC_FIELD_UPPER_LABEL, GetTextById(495, L"INPUT"));
    m_pControls->SetText(IDC_FIELD_LOWER_LABEL, GetTextById(496, L"FACTOR"));
    m_pControls->SetText(IDC_CAL_CAPACITY_LABEL, GetTextById(1888, L"CAPACITY"));
    // Taken before the user can edit anything, because RestoreScaling writes exactly this copy
    // back.
    GetUnitCommand()->GetAmpCal(m_nFlat, m_savedCal, IsLive() ? 1 : 0);
    UpdateLayout();
    return 1;
}

// Fetches the record again and refills the fields, then shows only the controls this form uses. It
// can be called again after opening, since it does not depend on what the fields held before.
void CDlgCalMenu::UpdateLayout() {
    for (int id : {IDC_SCAL_EXP_LABEL, IDC_SCAL_EXP, IDC_CAL_RATED_UNIT}) m_pControls->Show(id, false);
    if (HasTeds())
        for (int id :
             {IDC_SCAL_INPUT_UPPER, IDC_SCAL_INPUT_LOWER, IDC_SCAL_SCALED_UPPER, IDC_SCAL_SCALED_LOWER})
            m_pControls->Enable(id, false);
    // Without a command the fields show the record's default values.
    stBridgeCalcInput shown;
    if (CSlaveCommand* command = GetUnitCommand()) command->GetAmpCal(m_nFlat, shown, IsLive() ? 1 : 0);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, std::to_wstring(shown.value));
    m_pControls->SetText(IDC_SCAL_INPUT_LOWER, FormatFixed4Member(shown));
    m_pControls->SetText(IDC_SCAL_UNIT, shown.unitText);
    // The template also carries the rated form's controls, so they have to be hidden here along
    // with the scaled pair.
    for (int id : {IDC_SCAL_INPUT_LABEL,
                   IDC_SCAL_SCALED_LABEL,
                   IDC_SCAL_SCALED_UPPER,
                   IDC_SCAL_SCALED_LOWER,
                   IDC_CAL_CAPACITY_LABEL,
                   IDC_CAL_CAPACITY,
                   IDC_CAL_CAPACITY_UNIT,
                   IDC_CAL_OUTPUT_EXP_LABEL,
                   IDC_CAL_CAPACITY_EXP,
                   IDC_CAL_OUTPUT_EXP})
        m_pControls->Show(id, false);
    m_pControls->Show(IDC_CAL_INPUT_UNIT, true);
    m_pControls->Show(IDC_CAL_FACTOR_UNIT, true);
    m_pControls->SetText(IDC_CAL_INPUT_UNIT, L"uV/V");
    m_pControls->SetText(IDC_CAL_FACTOR_UNIT, L"/uV/V");
    // Comes last and only disables, so fields locked above stay locked whether or not the page is
    // editable.
    if (!IsEditable())
        for (int id : {IDC_PAGE_SET,
                       IDC_SCAL_INPUT_UPPER,
                       IDC_SCAL_INPUT_LOWER,
                       IDC_SCAL_SCALED_UPPER,
                       IDC_SCAL_SCALED_LOWER,
                       IDC_SCAL_UNIT})
            m_pControls->Enable(id, false);
}

// Field 0 reads everything, 1 only the input value, 2 only the factor. A bad field gets its error
// mark and leaves its member of the record as it was; reading goes on, so both fields can be
// marked in one pass.
bool CDlgCalMenu::ReadEdits(stBridgeCalcInput& record, int field) {
    bool readable = true;
    if (field == 0 || field == 1) {
        double value = 0;
        if (!ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_UPPER), value) ||
            std::fabs(value) > kCalInputLimit) {
            SetErrorMark(IDC_SCAL_INPUT_UPPER, true);
            readable = false;
        } else {
            // The fraction is cut off, not rounded: 12.9 becomes 12. The limit test above comes
            // first, so the cast cannot overflow.
            record.value = static_cast<int32_t>(value);
        }
    }
    if (field == 0 || field == 2) {
        double factor = 0;
        // An unreadable text becomes -1, which lies below the lower bound, so one range test
        // covers both cases. For example 0.01 gives 100 and passes, while 0.0099 gives 99 and is
        // refused.
        const int64_t fixed = ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_LOWER), factor)
                                  ? RoundHalfAway(factor * 10000.0)
                                  : -1;
        if (fixed < kFactorLow || fixed > kFactorHigh) {
            SetErrorMark(IDC_SCAL_INPUT_LOWER, true);
            readable = false;
        } else {
            record.coefficient = static_cast<int32_t>(fixed);
        }
    }
    // Trailing blanks are dropped before sending because CompareCalibration compares the unit text
    // exactly.
    if (field == 0) record.unitText = Trimmed(m_pControls->GetText(IDC_SCAL_UNIT));
    return readable;
}

// Clears both marks, then marks the fields whose numbers came back different. If only the unit
// text differs the result is still 0, but neither field is marked.
int CDlgCalMenu::CompareCalibration(const stBridgeCalcInput& sent, const stBridgeCalcInput& kept) {
    SetErrorMark(IDC_SCAL_INPUT_UPPER, false);
    SetErrorMark(IDC_SCAL_INPUT_LOWER, false);
    if (sent.value == kept.value && sent.coefficient == kept.coefficient && sent.unitText == kept.unitText)
        return 1;
    if (sent.value != kept.value) SetErrorMark(IDC_SCAL_INPUT_UPPER, true);
    if (sent.coefficient != kept.coefficient) SetErrorMark(IDC_SCAL_INPUT_LOWER, true);
    return 0;
}

int CDlgCalMenu::WriteScaling(int field) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !GetUnitSettings()) return 0;
    SetErrorMark(IDC_SCAL_INPUT_UPPER, false);
    SetErrorMark(IDC_SCAL_INPUT_LOWER, false);
    stBridgeCalcInput record;
    // Starts from the present record so that a write of a single field sends the other members
    // unchanged.
    command->GetAmpCal(m_nFlat, record, 0);
    if (!ReadEdits(record, field)) return 0;
    command->PutAmpCal(m_nFlat, record);
    stBridgeCalcInput kept;
    // Read back with 1 after the write; the write counts as done only if this record equals the
    // one sent.
    command->GetAmpCal(m_nFlat, kept, 1);
    if (!CompareCalibration(record, kept)) return 0;
    // Reached only after a matching read back. The span and conditions read here are not used
    // afterwards; the calls matter for what they do inside the command object.
    LimitPair span;
    command->GetSpan(m_nFlat, span, 1);
    stTrigCondition c;
    command->GetTrigChannelCondition(0, m_nFlat, c, 1);
    command->GetTrigChannelCondition(1, m_nFlat, c, 1);
    command->RefreshAlarmChannelCondition(m_nFlat);
    return 1;
}

// Writes the calibration saved at opening, whatever was set since. Nothing is sent for replayed
// settings.
void CDlgCalMenu::RestoreScaling() {
    CSlaveCommand* command = GetUnitCommand();
    if (command && IsLive()) command->PutAmpCal(m_nFlat, m_savedCal);
}

void CDlgCalMenu::ShowRangeText(int id) {
    std::wstring text = L"----";
    if (id == IDC_SCAL_INPUT_UPPER)
        text = std::to_wstring(-kCalInputLimit) + L" to " + std::to_wstring(kCalInputLimit);
    else if (id == IDC_SCAL_INPUT_LOWER)
        text = FormatFixed4(kFactorLow) + L" to " + FormatFixed4(kFactorHigh);
    m_pControls->SetText(IDC_SCAL_RANGE, text);
}

// ---------------------------------------------------------------- rated sensor data (from 1.70)

int CDlgCalMenuKelmarPlus::OnInitDialog() {
    // Disarmed while the page is filled, so change notifications caused by setting texts do not
    // recalculate a field.
    m_nArmed = 0;
    if (!CDlgScalingMenu::OnInitDialog()) return 0;
    m_pControls->SetText(0, GetTextById(246, L"CALIBRATION"));
    m_pControls->SetText(IDC_FIELD_UPPER_LABEL, GetTextById(495, L"INPUT"));
    m_pControls->SetText(IDC_FIELD_LOWER_LABEL, GetTextById(496, L"FACTOR"));
    m_pControls->SetText(IDC_CAL_CAPACITY_LABEL, GetTextById(1888, L"CAPACITY"));
    CSlaveCommand* command = GetUnitCommand();
    if (IsLive()) {
        // These reads are made for their effect: scratch and unit are dropped, and m_rated is
        // taken from the sensor record afterwards. Moving them below that step would leave m_rated
        // with the record's earlier content.
        stSensorRated scratch;
        command->GetAmpRatedCapacity(m_nFlat, scratch, 1);
        command->GetAmpRatedOutput(m_nFlat, scratch, 1);
        command->GetAmpCalFactor(m_nFlat, scratch, 1);
        int unit = 0;
        command->GetAmpRatedUnit(m_nFlat, unit, 1);
    }
    if (const stSensorSetting* sensor = GetUnitSettings()->GetSensorRecord(m_nFlat))
        m_rated = sensor->GetRated();
    // The copy for RestoreScaling. The chosen unit is also held apart in m_nRatedUnit, which the
    // combo changes at once, while m_rated.ratedWord follows only in ReadRatedEdits.
    m_savedRated = m_rated;
    m_nRatedUnit = m_rated.ratedWord;
    // Needs m_nRatedUnit already set, as the factor's unit label is built from it. Arming comes
    // last, when all fields are filled.
    UpdateLayout();
    InitExtraControls();
    m_nArmed = 1;
    return 1;
}

int CDlgCalMenuKelmarPlus::InitExtraControls() {
    FillRatedUnitCombo();
    return 1;
}

// Fills the fields from m_rated instead of asking the command, so m_rated must be current before
// the call.
void CDlgCalMenuKelmarPlus::UpdateLayout() {
    m_pControls->Show(IDC_SCAL_EXP_LABEL, false);
    if (HasTeds())
        for (int id : {IDC_SCAL_INPUT_UPPER,
                       IDC_SCAL_INPUT_LOWER,
                       IDC_SCAL_SCALED_UPPER,
                       IDC_SCAL_SCALED_LOWER,
                       IDC_CAL_CAPACITY})
            m_pControls->Enable(id, false);
    FillRatedCapacity();
    FillRatedOutput();
    m_pControls->SetText(IDC_SCAL_INPUT_LOWER, L"+" + FormatFixed4Member(m_rated));
    // An empty unit text leaves the field as the scaling page filled it. The capacity unit and
    // factor label copy from this field, so they are set after it.
    if (!m_rated.unitText.empty()) m_pControls->SetText(IDC_SCAL_UNIT, m_rated.unitText);
    m_pControls->SetText(IDC_CAL_CAPACITY_UNIT, m_pControls->GetText(IDC_SCAL_UNIT));
    UpdateFactorUnitLabel(m_pControls->GetText(IDC_SCAL_UNIT));
    for (int id : {IDC_SCAL_INPUT_LABEL,
                   IDC_SCAL_SCALED_LABEL,
                   IDC_SCAL_SCALED_UPPER,
                   IDC_SCAL_SCALED_LOWER,
                   IDC_SCAL_EXP,
                   IDC_CAL_INPUT_UNIT})
        m_pControls->Show(id, false);
    for (int id : {IDC_CAL_CAPACITY_LABEL,
                   IDC_CAL_CAPACITY,
                   IDC_CAL_CAPACITY_UNIT,
                   IDC_CAL_FACTOR_UNIT,
                   IDC_CAL_OUTPUT_EXP_LABEL,
                   IDC_CAL_CAPACITY_EXP,
                   IDC_CAL_OUTPUT_EXP,
                   IDC_CAL_RATED_UNIT})
        m_pControls->Show(id, true);
    if (!IsEditable())
        for (int id : {IDC_PAGE_SET,
                       IDC_SCAL_INPUT_UPPER,
                       IDC_SCAL_INPUT_LOWER,
                       IDC_SCAL_UNIT,
                       IDC_CAL_CAPACITY,
                       IDC_CAL_OUTPUT_EXP,
                       IDC_CAL_CAPACITY_EXP,
                       IDC_CAL_RATED_UNIT})
            m_pControls->Enable(id, false);
}

// The items are made from the mantissa, so the combo has to be refilled whenever the digits
// change, not only when the decimal point moves.
void CDlgCalMenuKelmarPlus::FillDecimalCombo(int comboId, int32_t mantissa, int decimalIndex) {
    FillItemsRow(*this, m_items, comboId, DecimalItems(mantissa), decimalIndex);
}

// The capacity is kept as whole digits plus a decimal index: 5000 with index 2 has two places and
// stands for 50.00. The combo offers the same digits with the point elsewhere.
void CDlgCalMenuKelmarPlus::FillRatedCapacity() {
    m_pControls->SetText(IDC_CAL_CAPACITY,
                         FormatScaledValue(m_rated.ratedCapacity, m_rated.ratedCapacityUnit));
    FillDecimalCombo(IDC_CAL_CAPACITY_EXP, m_rated.ratedCapacity, m_rated.ratedCapacityUnit);
}

void CDlgCalMenuKelmarPlus::FillRatedOutput() {
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER,
                         FormatScaledValue(m_rated.ratedOutput, m_rated.ratedOutputUnit));
    FillDecimalCombo(IDC_CAL_OUTPUT_EXP, m_rated.ratedOutput, m_rated.ratedOutputUnit);
}

void CDlgCalMenuKelmarPlus::FillRatedUnitCombo() {
    std::vector<ComboItem> units;
    for (const RatedUnitRow& unit : kRatedUnits)
        units.push_back(
            {GetTextById(FindTableRowById(unit.code, SensitivityUnitTable).textId, unit.suffix), unit.code});
    FillItemsRow(*this, m_items, IDC_CAL_RATED_UNIT, units, m_nRatedUnit);
}

// Gives a label such as kN/(mV/V) for the unit text kN and code 2. A code that is not in the table
// leaves the old label in place.
void CDlgCalMenuKelmarPlus::UpdateFactorUnitLabel(const std::wstring& unitText) {
    for (const RatedUnitRow& row : kRatedUnits)
        if (row.code == m_nRatedUnit)
            m_pControls->SetText(IDC_CAL_FACTOR_UNIT, unitText + L"/(" + row.suffix + L")");
}

void CDlgCalMenuKelmarPlus::OnRatedUnitChanged() {
    const int index = m_pControls->GetComboSelection(IDC_CAL_RATED_UNIT);
    if (index < 0 || index >= static_cast<int>(std::size(kRatedUnits))) return;
    m_nRatedUnit = kRatedUnits[index].code;
    UpdateFactorUnitLabel(m_pControls->GetText(IDC_SCAL_UNIT));
}

// The inherited handler runs first; the capacity's unit and the factor's label then follow the
// text in the unit field.
void CDlgCalMenuKelmarPlus::OnRatedUnitTextChanged() {
    OnUnitTextChanged();
    const std::wstring text = m_pControls->GetText(IDC_SCAL_UNIT);
    m_pControls->SetText(IDC_CAL_CAPACITY_UNIT, text);
    UpdateFactorUnitLabel(text);
}

// Moves the decimal point and keeps the digits: 5000 goes from 5.000 at index 1 to 50.00 at index
// 2. The index must be stored before the refill, which formats with it, and the number has then
// changed, so the factor is derived again.
void CDlgCalMenuKelmarPlus::OnCapacityExpChanged() {
    const int index = m_pControls->GetComboSelection(IDC_CAL_CAPACITY_EXP);
    if (index < 0 || index > 4) return;
    m_rated.ratedCapacityUnit = index;
    FillRatedCapacity();
    ShowRangeText(IDC_CAL_CAPACITY);
    OnCapacityChanged();  // the moved point changes the capacity
}

// Same steps for the output: new index, field refilled from the same digits, range text, then a
// new factor from the moved value.
void CDlgCalMenuKelmarPlus::OnOutputExpChanged() {
    const int index = m_pControls->GetComboSelection(IDC_CAL_OUTPUT_EXP);
    if (index < 0 || index > 4) return;
    m_rated.ratedOutputUnit = index;
    FillRatedOutput();
    ShowRangeText(IDC_SCAL_INPUT_UPPER);
    OnOutputChanged();
}

// Counts in units of the last shown place, so the limits move with the point: at index 2 the
// capacity may run from 0.01 to 500.00. The mark is set or cleared here, and WriteScaling refuses
// to send while it is set.
bool CDlgCalMenuKelmarPlus::CheckCapacityRange(double capacity) {
    const int64_t units = RoundHalfAway(capacity * PowTen(PlacesOf(m_rated.ratedCapacityUnit)));
    const bool bad = units > 50000 || units < 1;
    SetErrorMark(IDC_CAL_CAPACITY, bad);
    return !bad;
}

// Allows 1 to 99999 units of the last place, which at index 0 is 0.0001 to 9.9999.
bool CDlgCalMenuKelmarPlus::CheckOutputRange(double output) {
    const int64_t units = RoundHalfAway(output * PowTen(PlacesOf(m_rated.ratedOutputUnit)));
    const bool bad = units > 99999 || units < 1;
    SetErrorMark(IDC_SCAL_INPUT_UPPER, bad);
    return !bad;
}

bool CDlgCalMenuKelmarPlus::CheckFactorRange(double factor) {
    const int64_t fixed = RoundHalfAway(factor * 10000.0);
    const bool bad = fixed < kFactorLow || fixed > kFactorHigh;
    SetErrorMark(IDC_SCAL_INPUT_LOWER, bad);
    return !bad;
}

void CDlgCalMenuKelmarPlus::OnCapacityChanged() {
    if (m_nArmed == 1) CalcFactorFromCapacity();
}

void CDlgCalMenuKelmarPlus::OnOutputChanged() {
    if (m_nArmed == 1) CalcFactorFromOutput();
}

void CDlgCalMenuKelmarPlus::OnFactorChanged() {
    if (m_nArmed == 1) CalcOutputFromFactor();
}

// Takes the digits from the edit so that a later move of the point uses what was typed. A text
// that cannot be parsed keeps the previous digits.
void CDlgCalMenuKelmarPlus::RefreshCapacityDecimals() {
    int32_t mantissa = 0;
    if (ParseScaledValueText(m_pControls->GetText(IDC_CAL_CAPACITY), m_rated.ratedCapacityUnit, mantissa))
        m_rated.ratedCapacity = mantissa;
    FillDecimalCombo(IDC_CAL_CAPACITY_EXP, m_rated.ratedCapacity, m_rated.ratedCapacityUnit);
}

void CDlgCalMenuKelmarPlus::RefreshOutputDecimals() {
    int32_t mantissa = 0;
    if (ParseScaledValueText(m_pControls->GetText(IDC_SCAL_INPUT_UPPER), m_rated.ratedOutputUnit, mantissa))
        m_rated.ratedOutput = mantissa;
    FillDecimalCombo(IDC_CAL_OUTPUT_EXP, m_rated.ratedOutput, m_rated.ratedOutputUnit);
}

// Divides capacity by output: 500 and 2 give a factor of 250. If either text is not yet a number,
// as during typing, nothing changes. An output of 0 is treated as 1 to avoid dividing by zero.
void CDlgCalMenuKelmarPlus::CalcFactorFromCapacity() {
    double capacity = 0;
    double output = 0;
    if (!ReadFieldNumber(m_pControls->GetText(IDC_CAL_CAPACITY), capacity) ||
        !ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_UPPER), output))
        return;
    // The same number again is ignored, so repeated notifications or a rewritten text do not
    // overwrite the factor.
    if (m_lastCapacity && *m_lastCapacity == capacity) return;
    CheckCapacityRange(capacity);
    m_lastCapacity = capacity;
    const std::wstring text = FactorText(capacity / (output == 0 ? 1 : output));
    RefreshCapacityDecimals();
    ShowDerivedFactor(text);
}

void CDlgCalMenuKelmarPlus::CalcFactorFromOutput() {
    double capacity = 0;
    double output = 0;
    if (!ReadFieldNumber(m_pControls->GetText(IDC_CAL_CAPACITY), capacity) ||
        !ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_UPPER), output))
        return;
    if (m_lastOutput && *m_lastOutput == output) return;
    CheckOutputRange(output);
    // Replaces 0 by 1 because the next line divides by the remembered output.
    m_lastOutput = output == 0 ? 1 : output;
    const std::wstring text = FactorText(capacity / *m_lastOutput);
    RefreshOutputDecimals();
    ShowDerivedFactor(text);
}

// The factor as shown is the one remembered, so a later edit compares against what the user sees.
void CDlgCalMenuKelmarPlus::ShowDerivedFactor(const std::wstring& text) {
    double factor = 0;
    ReadFieldNumber(text, factor);
    // Must be remembered before the text is set: the change notification then finds the same
    // number and CalcOutputFromFactor returns, so the two fields don't keep driving each other. It
    // is the rounded number, 33.3333 for 100 divided by 3.
    m_lastFactor = factor;
    CheckFactorRange(factor);
    m_pControls->SetText(IDC_SCAL_INPUT_LOWER, text);
    // Records that capacity and output were given and the factor follows; WriteScaling and
    // AdoptReadBack choose their path by this.
    m_nDerived = 1;
}

// The reverse direction: capacity 500 and factor 250 give an output of 2. It runs when the user
// edits the factor, and a factor of 0 divides as 1.
void CDlgCalMenuKelmarPlus::CalcOutputFromFactor() {
    double capacity = 0;
    double factor = 0;
    if (!ReadFieldNumber(m_pControls->GetText(IDC_CAL_CAPACITY), capacity) ||
        !ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_LOWER), factor))
        return;
    if (m_lastFactor && *m_lastFactor == factor) return;
    CheckFactorRange(factor);
    m_lastFactor = factor == 0 ? 1 : factor;
    // The small addition is a tenth of the last place at four places and less at fewer: 2 becomes
    // 20000.1 and still rounds to 20000.
    const double output = capacity / *m_lastFactor + 0.00001;
    const int64_t mantissa = RoundHalfAway(output * PowTen(PlacesOf(m_rated.ratedOutputUnit)));
    // Clamped before narrowing to 32 bits, since a small factor can give a huge output. The bound
    // of 100000 lies just past the allowed 99999, so a clamped output still gets its error mark.
    const std::wstring text = FormatScaledValue(static_cast<int32_t>(mantissa > 100000    ? 100000
                                                                     : mantissa < -100000 ? -100000
                                                                                          : mantissa),
                                                m_rated.ratedOutputUnit);
    double shown = 0;
    ReadFieldNumber(text, shown);
    // Stored before the text is set, for the same reason as the factor in ShowDerivedFactor.
    m_lastOutput = shown;
    CheckOutputRange(shown);
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER, text);
    m_nDerived = 0;
    // Reads the digits from the output field, so it must come after the new text is set.
    RefreshOutputDecimals();
}

// Turns the fields into the record to send. Output and capacity are both parsed before anything is
// stored, so a false result leaves m_rated unchanged.
bool CDlgCalMenuKelmarPlus::ReadRatedEdits() {
    double output = 0;
    double capacity = 0;
    if (!ReadFieldNumber(m_pControls->GetText(IDC_SCAL_INPUT_UPPER), output) ||
        !ReadFieldNumber(m_pControls->GetText(IDC_CAL_CAPACITY), capacity))
        return false;
    m_rated.ratedOutput =
        static_cast<int32_t>(RoundHalfAway(output * PowTen(PlacesOf(m_rated.ratedOutputUnit))));
    std::wstring factor = m_pControls->GetText(IDC_SCAL_INPUT_LOWER);
    RemoveBlanks(factor);
    if (!factor.empty() && factor.front() == L'+') factor.erase(0, 1);
    ParseFixed4Text(factor, m_rated);
    m_rated.unitText = m_pControls->GetText(IDC_SCAL_UNIT);
    m_rated.ratedWord = m_nRatedUnit;
    const double units = capacity * PowTen(PlacesOf(m_rated.ratedCapacityUnit));
    // With no decimal places the capacity is cut to whole units, 12.7 giving 12; otherwise it is
    // rounded in the last place, 12.34 with one place giving 123.
    m_rated.ratedCapacity =
        static_cast<int32_t>(m_rated.ratedCapacityUnit == 4 ? std::trunc(units) : RoundHalfAway(units));
    return true;
}

// Compares only the value the logger may have settled differently: the factor if it was derived
// here, otherwise the output and its decimal index. On a difference it takes over the kept value,
// shows it and returns 0.
int CDlgCalMenuKelmarPlus::AdoptReadBack(const stSensorRated& kept) {
    if (m_nDerived == 1) {
        if (kept.coefficient == m_rated.coefficient) return 1;
        m_rated.coefficient = kept.coefficient;
        // Disarmed so that showing the kept value does not recalculate its partner. The caller
        // arms the handlers again.
        m_nArmed = 0;
        m_pControls->SetText(IDC_SCAL_INPUT_LOWER, FormatFixed4Member(m_rated));
        return 0;
    }
    if (kept.ratedOutput == m_rated.ratedOutput && kept.ratedOutputUnit == m_rated.ratedOutputUnit) return 1;
    m_rated.ratedOutput = kept.ratedOutput;
    m_rated.ratedOutputUnit = kept.ratedOutputUnit;
    m_nArmed = 0;
    m_pControls->SetText(IDC_SCAL_INPUT_UPPER,
                         FormatScaledValue(m_rated.ratedOutput, m_rated.ratedOutputUnit));
    return 0;
}

// Sends the whole rated set whichever field is asked for. A marked or unreadable field stops it
// before the first write.
int CDlgCalMenuKelmarPlus::WriteScaling(int) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    for (int id : {IDC_SCAL_INPUT_UPPER, IDC_SCAL_INPUT_LOWER, IDC_CAL_CAPACITY})
        if (HasErrorMark(id)) return 0;
    if (!ReadRatedEdits()) return 0;
    command->PutAmpRatedCapacity(m_nFlat, m_rated);
    if (m_nDerived == 1) {
        // The output goes out again after the factor, because the logger derives an output from
        // the factor and the entered output has to stand last.
        command->PutAmpRatedOutput(m_nFlat, m_rated);
        command->PutAmpCalFactor(m_nFlat, m_rated);
        command->PutAmpRatedOutput(m_nFlat, m_rated);
    } else {
        // The logger derives the output from the factor: an output of 1 goes first.
        stSensorRated one = m_rated;
        // An output of 1 in the current decimal position: index 1 has three places, so it is 1000.
        one.ratedOutput = static_cast<int32_t>(PowTen(PlacesOf(m_rated.ratedOutputUnit)));
        command->PutAmpRatedOutput(m_nFlat, one);
        command->PutAmpCalFactor(m_nFlat, m_rated);
    }
    command->PutAmpRatedUnit(m_nFlat, m_rated.ratedWord);
    stSensorRated kept;
    command->GetAmpRatedCapacity(m_nFlat, kept, 1);
    command->GetAmpCalFactor(m_nFlat, kept, 1);
    command->GetAmpRatedOutput(m_nFlat, kept, 1);
    int unit = 0;
    command->GetAmpRatedUnit(m_nFlat, unit, 1);
    // The unit is read into its own variable and has to be copied, since kept is stored in the
    // sensor record below.
    kept.ratedWord = unit;
    if (!AdoptReadBack(kept)) {
        // The kept output may have other digits or another decimal index, so its combo is rebuilt.
        // Arming waits until the message is closed.
        FillDecimalCombo(IDC_CAL_OUTPUT_EXP, m_rated.ratedOutput, m_rated.ratedOutputUnit);
        ShowMessageBox(GetTextById(1966, L"The logger keeps another value: check the values and Set again."));
        m_nArmed = 1;
        return 0;
    }
    if (stSensorSetting* sensor = s->GetSensorRecord(m_nFlat)) {
        sensor->SetRated(kept);
        // Brings the plain calibration input into line, which is held in uV/V: a kept output of
        // 2.0000 mV/V becomes 2000. Larger results are clamped to 99999 either way, so 150 mV/V is
        // stored as 99999.
        double output = kept.ratedOutput / PowTen(PlacesOf(kept.ratedOutputUnit));
        if (kept.ratedWord == 2) output *= 1000.0;  // mV/V
        const int64_t microVolts = RoundHalfAway(output);
        sensor->calcInput.value = static_cast<int32_t>(microVolts > kCalInputLimit    ? kCalInputLimit
                                                       : microVolts < -kCalInputLimit ? -kCalInputLimit
                                                                                      : microVolts);
        sensor->calcInput.coefficient = m_rated.coefficient;
        sensor->calcInput.unitText = m_rated.unitText;
    }
    command->RefreshSpan(m_nFlat);
    stTrigCondition c;
    command->GetTrigChannelCondition(0, m_nFlat, c, 1);
    command->GetTrigChannelCondition(1, m_nFlat, c, 1);
    command->RefreshAlarmChannelCondition(m_nFlat);
    return 1;
}

// Sends the four values saved at opening, including the unit. Nothing is written for replayed
// settings.
void CDlgCalMenuKelmarPlus::RestoreScaling() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !IsLive()) return;
    command->PutAmpRatedCapacity(m_nFlat, m_savedRated);
    command->PutAmpRatedOutput(m_nFlat, m_savedRated);
    command->PutAmpCalFactor(m_nFlat, m_savedRated);
    command->PutAmpRatedUnit(m_nFlat, m_savedRated.ratedWord);
}

// Shows the limits the Check methods enforce, formatted with the current decimal index, which is
// why the decimal handlers call it after moving the point. Other ids show dashes.
void CDlgCalMenuKelmarPlus::ShowRangeText(int id) {
    std::wstring text = L"----";
    if (id == IDC_SCAL_INPUT_UPPER)
        text = FormatScaledValue(1, m_rated.ratedOutputUnit) + L" to " +
               FormatScaledValue(99999, m_rated.ratedOutputUnit);
    else if (id == IDC_SCAL_INPUT_LOWER)
        text = FormatFixed4(kFactorLow) + L" to " + FormatFixed4(kFactorHigh);
    else if (id == IDC_CAL_CAPACITY)
        text = FormatScaledValue(1, m_rated.ratedCapacityUnit) + L" to " +
               FormatScaledValue(50000, m_rated.ratedCapacityUnit);
    m_pControls->SetText(IDC_SCAL_RANGE, text);
}

// Handles the edits and combos that the rated form treats differently and passes other ids on to
// CDlgCalMenu. The unit text is caught here so that its dependent labels follow.
void CDlgCalMenuKelmarPlus::OnCommand(int id) {
    using P = CDlgCalMenuKelmarPlus;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_SCAL_INPUT_UPPER, [](P& p, int) { p.OnOutputChanged(); }},
        {IDC_SCAL_INPUT_LOWER, [](P& p, int) { p.OnFactorChanged(); }},
        {IDC_CAL_CAPACITY, [](P& p, int) { p.OnCapacityChanged(); }},
        {IDC_SCAL_UNIT, [](P& p, int) { p.OnRatedUnitTextChanged(); }},
        {IDC_CAL_RATED_UNIT, [](P& p, int) { p.OnRatedUnitChanged(); }},
        {IDC_CAL_CAPACITY_EXP, [](P& p, int) { p.OnCapacityExpChanged(); }},
        {IDC_CAL_OUTPUT_EXP, [](P& p, int) { p.OnOutputExpChanged(); }},
    };
    if (!RunPageCommand(*this, kCommands, id)) CDlgCalMenu::OnCommand(id);
}

// ---------------------------------------------------------------- making it

std::unique_ptr<CDlgCalMenu> CreateCalMenu(const stChannelPos& pos, int unitType, IPageHost* view,
                                           IDialogControls* controls, CDataEx* hub) {
    // No view, no settings or another model gives no page, and the caller must check for null.
    CSettingParam* s = view ? view->GetSettingParamOfSlot(-1) : nullptr;
    if (!s || s->GetModelId() != kModelKelmar) return nullptr;
    if (s->GetMainVersionNumber() < 170)
        return std::make_unique<CDlgCalMenu>(view, pos, unitType, controls, hub);
    return std::make_unique<CDlgCalMenuKelmarPlus>(view, pos, unitType, controls, hub);
}

// Returns -1 when there is no page or no runner, otherwise the runner's result. The page is owned
// here and destroyed on return, so nothing may hold on to it after the modal run.
int RunCalPage(IPageHost* view, CDataEx* hub, const stChannelPos& pos, int unitType) {
    IPageRunner* runner = GetPageRunner();
    auto page = CreateCalMenu(pos, unitType, view, nullptr, hub);
    if (!page || !runner) return -1;
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

}  // namespace kx
