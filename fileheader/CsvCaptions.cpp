// The caption line of a CSV file's record columns ("Number", "Date", "CH1" ...) into the
// settings' data-order list and the size of one record: a token table for the Kelmar and
// two-unit classes, and for the modular classes one operation per column kind.
//
// At most 1200 items are stored; the columns beyond still count into the record size of the
// token-table design, and a caption that holds no token takes no place in the list.
#include <algorithm>
#include <limits>

#include "fileheader/CsvFields.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

constexpr int kMaxItems = kDataOrderSize;

int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A caption prepared for matching: upper-cased, every blank removed.
void PrepareCaption(std::wstring_view field, std::wstring& out) {
    UpperHeaderText(UnquoteCsvField(field), out);
    out.erase(std::remove_if(out.begin(), out.end(), [](wchar_t c) { return c == L' ' || c == L'\t'; }),
              out.end());
}

stDataColumn FreshItem() {
    stDataColumn item;
    item.column = -1;
    return item;
}

void StoreItem(stDeviceSetting& rec, const stDataColumn& item, int& index) {
    if (index >= 0 && index < kMaxItems) rec.dataOrder[static_cast<size_t>(index)] = item;
    if (index < std::numeric_limits<int>::max()) ++index;
}

// The text after the first occurrence of a token.
std::wstring_view After(std::wstring_view field, std::wstring_view token) {
    const size_t p = field.find(token);
    return p == std::wstring_view::npos ? std::wstring_view{} : field.substr(p + token.size());
}

int32_t NumberMinusOne(std::wstring_view rest) {
    const int32_t n = HeaderInt(rest);
    return n < 1 ? 0 : n - 1;
}

}  // namespace

// ---- the token table ----

bool CFileHeaderEx::ParseCsvColumnCaptions(std::wstring_view line) {
    return ParseCsvCaptionTokens(line, CsvCaptionForm::kBase);
}

bool CFileHeaderExKelmar::ParseCsvColumnCaptions(std::wstring_view line) {
    return ParseCsvCaptionTokens(line, CsvCaptionForm::kKelmar);
}

bool CFileHeaderExArvex::ParseCsvColumnCaptions(std::wstring_view line) {
    return ParseCsvCaptionTokens(line, CsvCaptionForm::kArvex);
}

bool CFileHeaderExHovra::ParseCsvColumnCaptions(std::wstring_view line) {
    return ParseCsvCaptionTokens(line, CsvCaptionForm::kHovra);
}

bool CFileHeaderEx::ParseCsvCaptionTokens(std::wstring_view line, CsvCaptionForm form) {
    if (m_settings == nullptr) return true;
    stDeviceSetting& rec = WritableRecord();
    const wchar_t sep = m_csvSeparatorChar;
    const bool twoUnit = form == CsvCaptionForm::kArvex || form == CsvCaptionForm::kHovra;
    rec.alarmRecord = 1;
    stDataColumn number = FreshItem();
    number.kind = kDataNo;
    number.width = 2;
    rec.dataOrder[0] = number;
    int index = 1;
    int64_t words = 0;
    int analogAlarms = 0, logicAlarms = 0, lpAlarms = 0, alarmOuts = 0;
    auto next = [](int& counter) { return counter < std::numeric_limits<int>::max() ? counter++ : counter; };
    std::wstring_view field;
    NextCsvField(line, sep, field);  // the key
    std::wstring t;
    while (!line.empty()) {
        const bool last = NextCsvField(line, sep, field);
        PrepareCaption(field, t);
        const std::wstring_view f(t);
        stDataColumn item = FreshItem();
        item.kind = kDataNo;
        item.width = 2;
        int itemWords = 0;
        bool matched = true;
        auto has = [f](std::wstring_view token) { return f.find(token) != std::wstring_view::npos; };
        auto unitChannel = [&](std::wstring_view token, int32_t& u, int32_t& c) {
            SplitUnitChannelNumbers(After(f, token), u, c);
        };
        if (has(L"MARKEVENT")) {
            item.kind = kDataMark;
            itemWords = 1;
        } else if (has(L"ALARMLOGICU")) {
            item.kind = kDataAlarmL;
            item.unit = Narrow(int64_t{HeaderInt(After(f, L"ALARMLOGICU"))} - 1);
            item.number = next(logicAlarms);
            itemWords = 1;
        } else if (has(L"ALARMLOGIC") || has(L"ALARMPULSEU") || has(L"ALARMPULSE")) {
            const bool logic = has(L"ALARMLOGIC");
            if (!logic && has(L"ALARMPULSEU")) {
                item.kind = kDataAlarmP;
                item.unit = item.number = Narrow(int64_t{HeaderInt(After(f, L"ALARMPULSEU"))} - 1);
            } else if (twoUnit) {
                item.kind = kDataAlarmLp;
                item.number = 1;
            } else {
                item.kind = logic ? kDataAlarmL : kDataAlarmP;
                const bool counted = form == CsvCaptionForm::kKelmar || ModelIdOfSettings() == kModelKelmar;
                item.number = counted ? next(lpAlarms) : 1;
            }
            itemWords = 1;
        } else if (form == CsvCaptionForm::kArvex && has(L"ALARMLP")) {
            item.kind = kDataAlarmLp;
            item.number = 1;
            itemWords = 1;
        } else if (has(L"ALARMOUT")) {
            item.kind = kDataAlarmOut;
            item.number = next(alarmOuts);
            rec.alarmRecord = 2;
            itemWords = 1;
        } else if (has(L"ALARMU")) {
            item.kind = kDataAlarmCh;
            item.unit = item.number = Narrow(int64_t{HeaderInt(After(f, L"ALARMU"))} - 1);
            next(analogAlarms);
            itemWords = 1;
        } else if (has(L"ALARM")) {
            item.kind = kDataAlarmCh;
            item.number = next(analogAlarms);
            itemWords = 1;
        } else if (has(L"PULSEU")) {
            int32_t u = 0, c = 0;
            unitChannel(L"PULSEU", u, c);
            item.kind = kDataPulse;
            item.unit = Narrow(int64_t{u} - 1);
            item.channel = Narrow(int64_t{c} - 1);
            item.number = m_settings->ToFlatPulseNumber(item.unit, item.channel);
            item.width = 4;
            itemWords = 2;
        } else if (has(L"PULSE")) {
            item.kind = kDataPulse;
            item.number = item.channel = NumberMinusOne(After(f, L"PULSE"));
            item.unit = 1;
            item.width = 4;
            itemWords = 2;
        } else if (has(L"LOGICU")) {
            item.kind = kDataLogic;
            item.unit = Narrow(int64_t{HeaderInt(After(f, L"LOGICU"))} - 1);
            item.number = m_settings->ToFlatLogicNumber(item.unit, 0);
            itemWords = 1;
        } else if (has(L"LOGIC")) {
            item.kind = kDataLogic;
            item.number = item.channel = NumberMinusOne(After(f, L"LOGIC"));
            item.unit = 1;
            itemWords = 1;
        } else if (has(L"CALCU") || has(L"CHU")) {
            const bool calc = has(L"CALCU");
            int32_t u = 0, c = 0;
            unitChannel(calc ? L"CALCU" : L"CHU", u, c);
            item.kind = calc ? kDataCalc : kDataAnalog;
            item.unit = Narrow(int64_t{u} - 1);
            item.channel = Narrow(int64_t{c} - 1);
            item.number =
                (u == 0 && c == 0) ? -1 : Narrow(int64_t{m_settings->UnitAt(item.unit).firstChannel} + c - 1);
            itemWords = calc ? 0 : 1;
        } else if (has(L"CALC")) {
            item.kind = kDataCalc;
            item.number = item.channel = NumberMinusOne(After(f, L"CALC"));
        } else if (has(L"CH")) {
            item.kind = kDataAnalog;
            item.number = item.channel = NumberMinusOne(After(f, L"CH"));
            item.unit = 0;
            itemWords = 1;
        } else if (has(L"TIME")) {
            item.kind = kDataTime;
        } else if (has(L"\u65E5\u4ED8") || has(L"DATE") || (form == CsvCaptionForm::kHovra && has(L"DATA"))) {
            item.kind = kDataDate;
        } else if (has(L"\u6642\u9593")) {
            item.kind = kDataTime;
        } else if (has(L"US") || has(L"MS")) {
            item.kind = kDataUms;
        } else {
            matched = false;
        }
        if (matched) {
            StoreItem(rec, item, index);
            words += itemWords;
        }
        if (last) break;
    }
    stDataColumn end = FreshItem();
    end.kind = kDataEnd;
    end.width = 2;
    if (index < kMaxItems) rec.dataOrder[static_cast<size_t>(index)] = end;
    m_settings->CountDataOrderItems();
    rec.recordBytes = Narrow(2 * words);
    rec.orderColumns = rec.dataOrderEnd;
    return true;
}

// ---- the modular classes: one operation per column kind ----

bool CFileHeaderExBortz::ParseCsvColumnCaptions(std::wstring_view line) {
    if (m_settings == nullptr) return true;
    stDeviceSetting& rec = WritableRecord();
    const wchar_t sep = m_csvSeparatorChar;
    rec.alarmRecord = 1;
    int position = 0, alarms = 0;
    std::wstring_view field;
    NextCsvField(line, sep, field);  // the key
    AddCsvNumberColumn(position);
    std::wstring t;
    while (!line.empty()) {
        const bool last = NextCsvField(line, sep, field);
        PrepareCaption(field, t);
        const std::wstring_view f(t);
        auto has = [f](std::wstring_view token) { return f.find(token) != std::wstring_view::npos; };
        if (has(L"ALARMLOGIC/PULSE"))
            AddCsvAlarmLogicPulseColumn(f, position);
        else if (has(L"ALARMCALC"))
            AddCsvAlarmCalcColumn(f, position);
        else if (has(L"ALARMOUT"))
            AddCsvAlarmOutColumn(f, position);
        else if (has(L"ALARM"))
            AddCsvAlarmColumn(f, position, alarms);
        else if (has(L"PULSE"))
            AddCsvPulseColumn(f, position);
        else if (has(L"LOGIC"))
            AddCsvLogicColumn(f, position);
        else if (has(L"CALC"))
            AddCsvCalcColumn(f, position);
        else if (has(L"PZ"))
            AddCsvPzColumn(f, position);
        else if (has(L"WL"))
            AddCsvWlColumn(f, position);
        else if (has(L"RT"))
            AddCsvRtColumn(f, position);
        else if (has(L"CH"))
            AddCsvChannelColumn(f, position);
        else if (has(L"DATE") || has(L"\u65E5\u4ED8/\u6642\u9593"))
            AddCsvDateTimeColumn(position);
        else if (has(L"MS") || has(L"US"))
            AddCsvSubsecondColumn(position);
        if (last) break;
    }
    AddCsvEndColumn(position);
    m_settings->CountDataOrderItems();
    int64_t bytes = 0;
    for (int k = 0; k < rec.dataOrderEnd && k < kMaxItems; ++k) {
        const stDataColumn& c = rec.dataOrder[static_cast<size_t>(k)];
        const bool data = (c.kind >= kDataAnalog && c.kind <= kDataMark) || c.kind == kDataTemp ||
                          c.kind == kDataAlarmPErmak || c.kind == kDataAlarmCalc;
        if (data) bytes += c.width;
    }
    rec.recordBytes = Narrow(bytes);
    rec.orderColumns = rec.dataOrderEnd;
    return true;
}

namespace {

// Stores the item at the position with the position as its index.
bool StoreAt(stDeviceSetting& rec, stDataColumn item, int& position) {
    item.column = position;
    const bool stored = position >= 0 && position < kMaxItems;
    if (stored) rec.dataOrder[static_cast<size_t>(position)] = item;
    if (position < std::numeric_limits<int>::max()) ++position;
    return stored;
}

// 4 bytes for the 32-bit sensor sums, else 2 (also for a channel that does not exist).
int32_t AnalogWidth(const CSettingParam& s, int flat) {
    const stChannelPos pos = s.ToUnitChannel(flat);
    if (pos.unit < 0 || pos.channel < 0) return 2;
    return IsSumInput(s.ChannelAt(pos.unit, pos.channel).inputType) ? 4 : 2;
}

}  // namespace

bool CFileHeaderExBortz::AddCsvNumberColumn(int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataNo;
    item.width = 2;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvDateTimeColumn(int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataDate;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvSubsecondColumn(int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataUms;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvEndColumn(int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataEnd;
    item.width = 2;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvChannelColumn(std::wstring_view field, int& position) {
    const int before = position;
    ReadOrderChannel(field, position);
    if (before >= 0 && before < kMaxItems) {
        stDataColumn& item = WritableRecord().dataOrder[static_cast<size_t>(before)];
        item.width = AnalogWidth(*m_settings, item.number);
    }
    return before >= 0 && before < kMaxItems;
}

bool CFileHeaderExBortz::AddCsvPzColumn(std::wstring_view field, int& position) {
    const int32_t n = HeaderInt(After(field, L"PZ"));
    const int unit = FirstUnitOfFamily(kFamilyPz);
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + n - 1);
    item.unit = unit;
    item.channel = Narrow(int64_t{n} - 1);
    item.subIndex = kFamilyPz;
    item.width = AnalogWidth(*m_settings, item.number);
    return StoreAt(WritableRecord(), item, position);
}

namespace {
// "WL" w "-" n and "RT" r "-" n: the digit after the prefix, the integer after the next character.
void FamilyAndNumber(std::wstring_view rest, int32_t& which, int32_t& n) {
    which = !rest.empty() && rest[0] >= L'0' && rest[0] <= L'9' ? rest[0] - L'0' : 0;
    n = rest.size() > 2 ? HeaderInt(rest.substr(2)) : 0;
}
}  // namespace

bool CFileHeaderExBortz::AddCsvWlColumn(std::wstring_view field, int& position) {
    int32_t w = 0, n = 0;
    FamilyAndNumber(After(field, L"WL"), w, n);
    const int unit = FirstUnitOfFamily(w + 1);
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + n - 1);
    item.unit = unit;
    item.channel = Narrow(int64_t{n} - 1);
    item.subIndex = w + 1;
    item.width = AnalogWidth(*m_settings, item.number);
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvRtColumn(std::wstring_view field, int& position) {
    int32_t r = 0, n = 0;
    FamilyAndNumber(After(field, L"RT"), r, n);
    int unit = FirstUnitOfFamily(r + 6);
    int32_t k = Narrow(int64_t{n} - 1);
    // Relay units hold ten channels each.
    for (int step = 0; k > 9 && step < 20; ++step) {
        if (unit >= 0) ++unit;
        k -= 10;
    }
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + k);
    item.unit = unit;
    item.channel = k;
    item.subIndex = r + 6;
    item.width = AnalogWidth(*m_settings, item.number);
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvLogicColumn(std::wstring_view, int& position) {
    stDataColumn item = FreshItem();
    int first = -1;
    bool wide = false;
    for (int u = 0; u < m_settings->UnitCount(); ++u) {
        const stUnitSetting& s = m_settings->UnitAt(u);
        if (s.lpKind != kLpLogic) continue;
        const int32_t x = 4 * m_settings->IsFeatureEnabled(s.family);
        item.subColumns.items.push_back({x, 4, x});
        if (s.family >= 4) wide = true;
        if (first < 0) first = u;
    }
    item.kind = kDataLogic;
    item.unit = first;
    item.channel = 0;
    item.subIndex = first >= 0 ? m_settings->UnitAt(first).family : 0;
    item.number = m_settings->ToFlatLogicNumber(first, 0);
    item.width = wide ? 4 : 2;
    const bool stored = StoreAt(WritableRecord(), item, position);
    stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), first);
    if (u != nullptr && u->type != kUnitLp) {
        u->type = kUnitLp;
        InvalidatePositions();
    }
    return stored;
}

bool CFileHeaderExBortz::AddCsvPulseColumn(std::wstring_view field, int& position) {
    const int32_t n = Narrow(int64_t{HeaderInt(After(field, L"PULSE"))} - 1);
    // The logic/pulse unit whose number range holds the pulse.
    int unit = -1;
    for (int u = 0; u < m_settings->UnitCount() && n >= 0; ++u) {
        const stUnitSetting& s = m_settings->UnitAt(u);
        if ((s.type == kUnitLp || s.type == kUnitDummyLpAmp) && s.firstLogicPulse <= n && n < s.endChannel) {
            unit = u;
            break;
        }
    }
    stDataColumn item = FreshItem();
    item.kind = kDataPulse;
    item.number = n;
    item.unit = unit;
    item.channel = unit >= 0 ? n % 4 : -1;
    item.subIndex = unit >= 0 ? m_settings->UnitAt(unit).family : 0;
    item.width = 4;
    const bool stored = StoreAt(WritableRecord(), item, position);
    stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), unit);
    if (u != nullptr && (u->type != kUnitLp || u->lpKind != kLpPulse)) {
        u->type = kUnitLp;
        u->lpKind = kLpPulse;
        InvalidatePositions();
    }
    return stored;
}

bool CFileHeaderExErmak::AddCsvPulseColumn(std::wstring_view field, int& position) {
    const int before = position;
    const bool stored = CFileHeaderExBortz::AddCsvPulseColumn(field, position);
    if (stored) WritableRecord().dataOrder[static_cast<size_t>(before)].column = -1;
    return stored;
}

bool CFileHeaderExBortz::AddCsvAlarmColumn(std::wstring_view field, int& position, int& alarmCount) {
    const int before = position;
    ReadOrderAlarm(field, position, alarmCount);
    return before >= 0 && before < kMaxItems;
}

bool CFileHeaderExBortz::AddCsvAlarmLogicPulseColumn(std::wstring_view, int& position) {
    int unit = 0;
    bool wide = false;
    for (int u = 0; u < m_settings->UnitCount(); ++u) {
        const stUnitSetting& s = m_settings->UnitAt(u);
        if (s.lpKind != kLpLogic && s.lpKind != kLpPulse) continue;
        unit = u;
        if (s.family >= 4) wide = true;
    }
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmLp;
    item.number = 1;
    item.unit = unit;
    item.channel = 0;
    item.width = wide ? 4 : 2;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvAlarmCalcColumn(std::wstring_view, int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmCalc;
    return StoreAt(WritableRecord(), item, position);
}

bool CFileHeaderExBortz::AddCsvAlarmOutColumn(std::wstring_view field, int& position) {
    const int before = position;
    ReadOrderAlarmOut(field, position);
    return before >= 0 && before < kMaxItems;
}

bool CFileHeaderExBortz::AddCsvCalcColumn(std::wstring_view, int& position) {
    stDataColumn item = FreshItem();
    item.kind = kDataCalc;
    item.number = -1;
    return StoreAt(WritableRecord(), item, position);
}
