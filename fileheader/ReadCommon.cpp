// Reading "$Common" and "$$Data" (model, units, firmware, data type,
// sampling, AC wiring) and the channel designators every key parser shares.
#include <algorithm>

#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

// Parses header lines into either of two targets: a stDeviceInfo while the file is being
// identified, or the settings record behind m_settings once that has been built from the
// identification. Names from the file become codes through the vocabulary tables, and channel
// designators become zero-based flat numbers. Flat numbers are turned into unit and channel
// through position lists that are built on first use and shared by the analog, pulse and logic
// lookups. A change to the model, unit count or unit types therefore has to be followed by
// InvalidatePositions(). The AC wiring and logic/pulse lists are matched to units by family, so
// the unit types must be read before them.
constexpr int kMaxUnits = 100;
// Code of "UNIT_MAX", the end row of the unit types, which takes no position.
constexpr int32_t kUnitMaxCode = 37;
// The cloud service's model marker: a Kelmar logger.
constexpr std::wstring_view kCloudMarker = L"Quintar";
// The version texts hold 15 characters.
constexpr size_t kMaxVersionText = 15;

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
    // substr() clamps its length, so a text shorter than the prefix compares unequal instead of
    // throwing.
    return text.substr(0, prefix.size()) == prefix;
}

int32_t CodeOf(std::wstring_view text, const VocabularyTable& table) {
    return FindTableRowByText(text, table).code;
}

// The model id of a "Model" value; -1 when it names none, 4 with cloud set for the marker.
int32_t ModelOfValue(std::wstring_view token, bool& cloud) {
    // Cleared first, so the caller gets a defined flag on every return path. A name that
    // ModelFromHeaderValue() knows wins over the marker.
    cloud = false;
    const std::wstring name = RemoveHeaderQuotes(token);
    const int32_t model = ModelFromHeaderValue(name);
    if (model >= 0) return model;
    if (name == kCloudMarker) {
        cloud = true;
        return kModelKelmar;
    }
    return -1;
}

}  // namespace

// ---- positions and designators ----

stDeviceSetting& CFileHeaderEx::WritableRecord() {
    // Dereferences m_settings without a test, so each caller checks it for null first.
    return *m_settings->GetRecord();
}

// Resolves a position to its settings entry. The result can be null, so callers test it before
// writing through it.
stChannelSetting* CFileHeaderEx::ChannelAtPos(const stChannelPos& pos) {
    if (m_settings == nullptr) return nullptr;
    return GetChannelSettingPtr(WritableRecord(), pos.unit, pos.channel);
}

namespace {
// Shared result for "no such channel". The position getters return references, so they need an
// object that outlives the call.
const stChannelPos kNoPosition;

std::vector<stChannelPos> MapPositions(const CSettingParam& s, int count, int kind) {
    std::vector<stChannelPos> positions;
    // The clamp turns a negative count into an empty list and caps a huge one at 1200 entries.
    s.MapFlatPositions(kind, std::clamp(count, 0, 1200), positions);
    return positions;
}
}  // namespace

const stChannelPos& CFileHeaderEx::AnalogPos(int flat) {
    if (m_settings == nullptr) return kNoPosition;
    // All three lists are built together from the record's current counts and then reused until
    // they are invalidated. The returned reference points into them, so it must not be kept across
    // an invalidation.
    if (!m_positions) {
        m_positions = std::make_unique<stHeaderPositions>();
        const stDeviceSetting& rec = Record();
        m_positions->analog = MapPositions(*m_settings, rec.channelCount, 0);
        m_positions->pulse = MapPositions(*m_settings, rec.pulseChannelCount, kLpPulse);
        m_positions->logic = MapPositions(*m_settings, rec.logicChannelCount, kLpLogic);
    }
    // The sign test comes first because a negative number cast to size_t would become a huge
    // index.
    if (flat < 0 || static_cast<size_t>(flat) >= m_positions->analog.size()) return kNoPosition;
    return m_positions->analog[static_cast<size_t>(flat)];
}

const stChannelPos& CFileHeaderEx::PulsePos(int flatPulse) {
    // Called only for its side effect of building the lists. Without settings it builds nothing,
    // which is why m_positions is tested again below.
    AnalogPos(0);
    if (!m_positions || flatPulse < 0 || static_cast<size_t>(flatPulse) >= m_positions->pulse.size())
        return kNoPosition;
    return m_positions->pulse[static_cast<size_t>(flatPulse)];
}

const stChannelPos& CFileHeaderEx::LogicPos(int flatLogic) {
    AnalogPos(0);
    if (!m_positions || flatLogic < 0 || static_cast<size_t>(flatLogic) >= m_positions->logic.size())
        return kNoPosition;
    return m_positions->logic[static_cast<size_t>(flatLogic)];
}

void CFileHeaderEx::SetUnitTypeOfChannel(int flat, int32_t type) {
    if (m_settings == nullptr) return;
    // The unit is looked up before the change, and its type is compared before and after.
    // SetUnitTypeIfUnset() may leave the type alone, and then the cached positions stay valid and
    // need no rebuild.
    const int unit = m_settings->ToUnitChannel(flat).unit;
    const int32_t before = m_settings->UnitAt(unit).type;
    m_settings->SetUnitTypeIfUnset(flat, type);
    if (m_settings->UnitAt(unit).type != before) InvalidatePositions();
}

stChannelSetting* CFileHeaderEx::AnalogChannel(int flat) {
    return ChannelAtPos(AnalogPos(flat));
}

stChannelSetting* CFileHeaderEx::PulseChannel(int flatPulse) {
    return ChannelAtPos(PulsePos(flatPulse));
}

stChannelSetting* CFileHeaderEx::LogicChannel(int flatLogic) {
    return ChannelAtPos(LogicPos(flatLogic));
}

int CFileHeaderEx::FirstUnitOfFamily(int family) const {
    return m_settings ? m_settings->FindUnitOfFamilyIndex(family) : -1;
}

// Turns a channel name into a zero-based flat number. The text is trimmed and put in upper case
// first, so case does not matter. On a false return flat keeps its old value.
bool CFileHeaderEx::ParseCsvChannelName(std::wstring_view text, int& flat) const {
    if (m_settings == nullptr) return false;
    const CUpperText upper(TrimHeaderText(text));
    const std::wstring_view t = upper.View();
    const stDeviceSetting& rec = Record();
    const int units = m_settings->UnitCount();
    int64_t n = -1;
    // A channel on the unit of a family: its number within the unit.
    auto onUnit = [&](int unit, int64_t channel) -> int64_t {
        // Every failure becomes -1, which the range test at the end rejects. Example: a unit with
        // firstChannel 20 and 10 channels maps channel 2 to 22 and refuses channel 10.
        if (unit < 0 || unit >= units) return -1;
        const stUnitSetting& u = m_settings->UnitAt(unit);
        if (channel < 0 || channel >= u.channelCount || u.firstChannel < 0) return -1;
        return int64_t{u.firstChannel} + channel;
    };
    // Must be tested before "CH", which is also a prefix of these names. Unit 2, channel 3 goes in
    // as unit index 1, channel index 2.
    if (StartsWith(t, L"CHU")) {
        int32_t u = 0, c = 0;
        SplitUnitChannelNumbers(t.substr(3), u, c);
        n = onUnit(u - 1, int64_t{c} - 1);
    } else if (StartsWith(t, L"CH")) {
        // Widened to 64 bits before the subtraction, so that the smallest int32_t cannot overflow.
        // "CH5" gives 4.
        n = int64_t{HeaderInt(t.substr(2))} - 1;
    } else if (StartsWith(t, L"PZ")) {
        n = onUnit(FirstUnitOfFamily(kFamilyPz), int64_t{HeaderInt(t.substr(2))} - 1);
    } else if (StartsWith(t, L"WL")) {
        int32_t w = 0, c = 0;
        SplitUnitChannelNumbers(t.substr(2), w, c);
        // The number after "WL" selects the family, counted from kFamilyWl1: 1 to 5 add 0 to 4.
        // Other numbers leave n at -1.
        if (w >= 1 && w <= 5) n = onUnit(FirstUnitOfFamily(kFamilyWl1 + w - 1), int64_t{c} - 1);
    } else if (StartsWith(t, L"RT")) {
        int32_t r = 0, c = 0;
        SplitUnitChannelNumbers(t.substr(2), r, c);
        const int first = r >= 1 && r <= 5 ? FirstUnitOfFamily(kFamilyRt1 + r - 1) : -1;
        const int64_t k = int64_t{c} - 1;
        // Relay units hold ten channels each; the antenna's units follow one another.
        if (first >= 0 && k >= 0 && k / 10 <= 20) n = onUnit(first + static_cast<int>(k / 10), k % 10);
    } else {
        return false;
    }
    if (n < 0 || n >= rec.channelCount) return false;
    flat = static_cast<int>(n);
    return true;
}

// Accepts "PULSE" anywhere in the text, followed by a plain number or by "U" with unit and
// channel. The result is zero-based, and number is left untouched on failure.
bool CFileHeaderEx::ParseCsvPulseName(std::wstring_view text, int& number) const {
    if (m_settings == nullptr) return false;
    const CUpperText upper(TrimHeaderText(text));
    const std::wstring_view t = upper.View();
    const size_t p = t.find(L"PULSE");
    if (p == std::wstring_view::npos) return false;
    int64_t n = -1;
    // The plain form would read "U" as part of its number, so the unit form is told apart first. A
    // unit takes channels 1 to 16 here.
    if (t.substr(p, 6) == L"PULSEU") {
        int32_t u = 0, c = 0;
        SplitUnitChannelNumbers(t.substr(p + 6), u, c);
        if (u >= 1 && u <= m_settings->UnitCount() && c >= 1 && c <= 16)
            n = m_settings->ToFlatPulseNumber(u - 1, c - 1);
    } else {
        n = int64_t{HeaderInt(t.substr(p + 5))} - 1;
    }
    if (n < 0 || n >= Record().pulseChannelCount) return false;
    number = static_cast<int>(n);
    return true;
}

bool CFileHeaderEx::ParseCsvLogicName(std::wstring_view text, int& number) const {
    if (m_settings == nullptr) return false;
    const CUpperText upper(TrimHeaderText(text));
    const std::wstring_view t = upper.View();
    const size_t p = t.find(L"LOGIC");
    if (p == std::wstring_view::npos) return false;
    // One-based in the file, zero-based in the result: "LOGIC1" gives 0.
    const int64_t n = int64_t{HeaderInt(t.substr(p + 5))} - 1;
    if (n < 0 || n >= Record().logicChannelCount) return false;
    number = static_cast<int>(n);
    return true;
}

// Unlike the CSV name parsers this returns true on every path and reports "no channel" as -1 in
// number. The search for "U" is case-sensitive, since the text is trimmed but not converted.
bool CFileHeaderEx::ParseOperandRef(std::wstring_view text, int& number) const {
    text = TrimHeaderText(text);
    const size_t p = text.find(L'U');
    if (p == std::wstring_view::npos) {
        number = HeaderIndex(text);
        return true;
    }
    int32_t u = 0, c = 0;
    SplitUnitChannelNumbers(text.substr(p + 1), u, c);
    // Zero for both numbers is accepted as a reference to no channel.
    if (u == 0 && c == 0) {
        number = -1;
        return true;
    }
    // A unit outside the settings names no channel.
    if (m_settings == nullptr || u < 1 || u > m_settings->UnitCount()) {
        number = -1;
        return true;
    }
    // Example: unit 2 with firstChannel 10 and channel 3 gives 10 + 3 - 1 = 12. The sum is made in
    // 64 bits so the test below can catch what does not fit an int.
    const int64_t n = int64_t{m_settings->UnitAt(u - 1).firstChannel} + c - 1;
    number = n < -1 || n > 2147483647 ? -1 : static_cast<int>(n);
    return true;
}

// ---- "$Common" ----

bool CFileHeaderEx::ReadModel(std::wstring_view line) {
    CHeaderTokens tokens = Tokens(line);
    bool cloud = false;
    const int32_t model = ModelOfValue(tokens.Next(), cloud);
    if (model < 0 || m_settings == nullptr) return false;
    WritableRecord().modelId = model;
    // The cached positions were mapped under the previous model, so they are dropped once the id
    // changes.
    InvalidatePositions();
    if (cloud) WritableRecord().cloudService = 1;
    return true;
}

// The identification counterpart of ReadModel(): it takes the same value but stores only the id,
// and the cloud flag is not kept.
bool CFileHeaderEx::IdentifyModel(std::wstring_view line, stDeviceInfo& info) {
    CHeaderTokens tokens = Tokens(line);
    bool cloud = false;
    const int32_t model = ModelOfValue(tokens.Next(), cloud);
    if (model < 0) return false;
    info.modelId = model;
    return true;
}

// With info the count is stored as read. Without it the settings record is updated.
int CFileHeaderEx::ReadUnitCount(std::wstring_view line, stDeviceInfo* info) {
    CHeaderTokens tokens = Tokens(line);
    const int32_t count = HeaderInt(tokens.Next());
    if (info != nullptr) {
        info->unitCount = count;
    } else if (m_settings != nullptr) {
        // The settings were built from the identification: the count stays within their units.
        stDeviceSetting& rec = WritableRecord();
        rec.unitCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(rec.units.size()));
        InvalidatePositions();
    }
    return 0;
}

int CFileHeaderEx::ReadUnitOrder(std::wstring_view line, stDeviceInfo* info) {
    CHeaderTokens tokens = Tokens(line);
    int position = 0;
    while (!tokens.AtEnd()) {
        const int32_t code = CodeOf(tokens.Next(), UnitTypeTable);
        // Skipped without advancing position, so the types after it stay contiguous: type A,
        // "UNIT_MAX", type B puts B at position 1.
        if (code == kUnitMaxCode) continue;
        if (info != nullptr) {
            if (position >= kMaxUnits) {
                RefuseHeader(L"\"UnitOrder\" lists more than 100 units");
                return 0;
            }
            info->unitType[position] = code;
        } else if (m_settings != nullptr) {
            // A position for which the record has no unit yields null and is passed over.
            if (stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), position)) u->type = code;
            InvalidatePositions();
        }
        ++position;
    }
    return 0;
}

int CFileHeaderEx::ReadUnitLogicPulse(std::wstring_view line, stDeviceInfo& info) {
    CHeaderTokens tokens = Tokens(line);
    int position = 0;
    while (!tokens.AtEnd()) {
        const int32_t code = CodeOf(tokens.Next(), LogicPulseTable);
        // Tested before the write, because lpKind is indexed by position.
        if (position >= kMaxUnits) {
            RefuseHeader(L"\"UnitLP\" lists more than 100 units");
            return 0;
        }
        info.lpKind[position++] = code;
    }
    return 0;
}

// Needs modelId, unitType and infoList already filled in, as it picks units by them. Models
// outside the five listed, and lists that are too long, leave info's fields unchanged.
int CFileHeaderEx::IdentifyLogicPulseFunction(std::wstring_view line, stDeviceInfo& info) {
    const int32_t model = info.modelId;
    if (model != kModelBortz && model != kModelErmak && model != kModelLumsar && model != kModelCimra &&
        model != kModelFenzu)
        return 1;
    std::vector<int32_t> list = ReadLogicPulseFunctionList(line);
    if (list.size() > static_cast<size_t>(kMaxUnits)) {
        RefuseHeader(L"\"Function\" lists more than 100 entries");
        return 1;
    }
    // Cut before the counts are taken, so dropped entries add no channels.
    if (model == kModelLumsar && list.size() > 1) list.resize(1);
    info.logicChannelCount = 0;
    info.pulseChannelCount = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // Each entry stands for four channels, and the last entry of a kind sets the count,
        // including the places before it. Example: logic, off, pulse gives 4 logic and 12 pulse
        // channels.
        if (list[i] == kLpLogic) info.logicChannelCount = 4 * static_cast<int32_t>(i + 1);
        if (list[i] == kLpPulse) info.pulseChannelCount = 4 * static_cast<int32_t>(i + 1);
    }
    info.infoVector = list;
    // The logic/pulse unit of a family, as the families stand during the pass.
    auto unitOfFamily = [&info](int family) {
        for (int u = 0; u < kMaxUnits; ++u)
            if ((info.unitType[u] == kUnitLp || info.unitType[u] == kUnitDummyLpAmp) &&
                info.infoList[u] == family)
                return u;
        return -1;
    };
    auto assign = [&info](int unit, int32_t entry) {
        if (unit < 0) return;
        info.lpKind[unit] = entry;
        // An off entry is recorded in lpKind but leaves the unit type as it was, so a dummy unit
        // stays a dummy.
        if (entry != kLpOff) info.unitType[unit] = kUnitLp;
    };
    if (model == kModelErmak || model == kModelLumsar) {
        // For these two models the place in the list is itself the family number, up to 6.
        for (size_t k = 0; k < list.size() && k <= 6; ++k) assign(unitOfFamily(static_cast<int>(k)), list[k]);
    } else {
        if (!list.empty()) assign(unitOfFamily(kFamilyKx), list[0]);
        if (list.size() >= 2) assign(unitOfFamily(kFamilyWl1), list[1]);
    }
    return 1;
}

int CFileHeaderEx::ReadFirmware(std::wstring_view line) {
    if (m_settings == nullptr) return 1;
    // A quote directly followed by "Ver" goes, with the quote.
    std::wstring text(line);
    // Searching again from p is enough, since the erase moves "Ver" to that place. The loop ends
    // because each match loses its quote.
    for (size_t p = text.find(L"\"Ver"); p != std::wstring::npos; p = text.find(L"\"Ver", p))
        text.erase(p, 1);
    const size_t quote = text.find(L'"');
    if (quote != std::wstring::npos && quote + 1 < text.size() && text[quote + 1] == L' ')
        WritableRecord().firmwareMark = 1;
    CHeaderTokens tokens = Tokens(text);
    std::wstring value = RemoveHeaderQuotes(tokens.Next());
    // Removes every "Ver", so "Ver 2.10" becomes " 2.10" and the trim leaves "2.10".
    for (size_t p = value.find(L"Ver"); p != std::wstring::npos; p = value.find(L"Ver", p)) value.erase(p, 3);
    std::wstring version(TrimHeaderText(value));
    // Cut to the field, then trimmed again: a cut that ends in blanks would not read back.
    if (version.size() > kMaxVersionText)
        version = std::wstring(TrimHeaderText(version.substr(0, kMaxVersionText)));
    WritableRecord().versionMain = version;
    return 1;
}

// ---- "$$Data" ----

int CFileHeaderEx::ReadDataType(std::wstring_view line) {
    if (m_settings == nullptr) return 1;
    stDeviceSetting& rec = WritableRecord();
    // Both flags are cleared first, so a line without "SETUP" or "RPM" resets them. byteOrder is
    // not cleared and keeps its value when neither endian word appears.
    rec.setupConverted = 0;
    rec.revolutionFlag = 0;
    CHeaderTokens tokens = Tokens(line);
    while (!tokens.AtEnd()) {
        const std::wstring token = UpperHeaderText(tokens.Next());
        if (token.find(L"BIGENDIAN") != std::wstring::npos) rec.byteOrder = 1;
        if (token.find(L"LITTLEENDIAN") != std::wstring::npos) rec.byteOrder = 2;
        if (token.find(L"SETUP") != std::wstring::npos) rec.setupConverted = 1;
        if (token.find(L"RPM") != std::wstring::npos) rec.revolutionFlag = 1;
    }
    return 1;
}

int CFileHeaderEx::ReadSampling(std::wstring_view line) {
    if (m_settings == nullptr) return 1;
    CHeaderTokens tokens = Tokens(line);
    const std::wstring_view token = tokens.Next();
    // "EXTERNAL" is matched exactly and bypasses the interval table, with its own fixed index.
    WritableRecord().samplingIndex = token == L"EXTERNAL" ? 36 : CodeOf(token, SamplingIntervalTable);
    return 1;
}

// The base class accepts the line and stores nothing.
int CFileHeaderEx::ReadAcMode(std::wstring_view) {
    return 1;
}

int CFileHeaderEx::ApplyAcWiringList(const std::vector<int32_t>&) {
    return 1;
}

// Collects one code per token and stops at the first empty token or after kMaxUnits entries, then
// leaves the assignment to ApplyAcWiringList().
int CFileHeaderExBortz::ReadAcMode(std::wstring_view line) {
    std::vector<int32_t> codes;
    CHeaderTokens tokens = Tokens(line);
    while (!tokens.AtEnd() && codes.size() < static_cast<size_t>(kMaxUnits)) {
        const std::wstring_view token = tokens.Next();
        if (token.empty()) break;
        codes.push_back(CodeOf(token, AcWiringTable));
    }
    ApplyAcWiringList(codes);
    return 1;
}

namespace {
// The AC wiring of the first channel of the first unit of a family.
void SetFamilyAcWiring(CSettingParam& s, int family, int32_t code) {
    const int unit = s.FindUnitOfFamilyIndex(family);
    // A family without a unit is skipped, so a list may name more families than the device has.
    if (unit < 0) return;
    if (stChannelSetting* ch = GetChannelSettingPtr(*s.GetRecord(), unit, 0)) ch->outputValue = code;
}
}  // namespace

int CFileHeaderExBortz::ApplyAcWiringList(const std::vector<int32_t>& codes) {
    if (m_settings == nullptr || codes.empty()) return 1;
    // The first entry belongs to the kFamilyKx unit and the second, when present, to kFamilyWl1.
    // Further entries are ignored.
    SetFamilyAcWiring(*m_settings, kFamilyKx, codes[0]);
    if (codes.size() >= 2) SetFamilyAcWiring(*m_settings, kFamilyWl1, codes[1]);
    return 1;
}

int CFileHeaderExErmak::ApplyAcWiringList(const std::vector<int32_t>& codes) {
    if (m_settings == nullptr) return 1;
    // Here the index in the list is the family number, so entry 3 goes to family 3. At most 12
    // entries are used.
    for (size_t k = 0; k < codes.size() && k < 12; ++k)
        SetFamilyAcWiring(*m_settings, static_cast<int>(k), codes[k]);
    return 1;
}

std::vector<int32_t> ReadLogicPulseFunctionList(std::wstring_view line) {
    // The value part: the separator is looked for after the key.
    const size_t eq = FindUnquoted(line, L'=');
    const std::wstring_view values = eq == std::wstring_view::npos ? line : line.substr(eq + 1);
    wchar_t separator = L',';
    // The first of the four characters found decides for the whole line, and a comma is assumed
    // when there is none. A value such as "A;B,C" is split at the semicolon only.
    const size_t p = values.find_first_of(L",;\t.");
    if (p != std::wstring_view::npos) separator = values[p];
    std::vector<int32_t> list;
    CHeaderTokens tokens(line, separator);
    while (!tokens.AtEnd()) {
        const std::wstring_view token = tokens.Next();
        // Empty tokens are dropped, so later entries move up, and an entry's index counts only the
        // filled places.
        if (!token.empty()) list.push_back(CodeOf(token, LogicPulseTable));
        if (tokens.Overflow()) break;
    }
    return list;
}
