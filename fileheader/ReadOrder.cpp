// Reading the "Order" key of "$$Data": the columns of every data record, in
// record order, back into the settings' data-order list with its record size.
//
// The list's items carry the reader's fields in the record's columns: the
// unit family in subIndex, the PULSEMAU mark in reserved1, the Istel mark
// of TCH and RPULSE columns in pairFlag and the position in column.
#include <algorithm>
#include <limits>

#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

// Capacity of rec.dataOrder as both list readers use it. A column whose position reaches it is not
// stored, though the position and the counts kept by ReadDataOrder go on.
constexpr int kMaxItems = kDataOrderSize;

// Saturates instead of wrapping. Callers add and subtract in 64 bits and narrow last, so a header
// number of -2147483648 less 1 stays at the lower limit rather than overflowing a signed 32-bit
// value.
int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A fresh item as the readers start every column.
stDataColumn FreshItem() {
    stDataColumn item;
    // A column that never gets a number keeps -1, which cannot be taken for column 0. The
    // remaining fields start from the defaults of stDataColumn.
    item.number = -1;
    return item;
}

// Stores the item at position i (kept only within the list) and moves i on.
void StoreItem(stDeviceSetting& rec, stDataColumn item, int& i) {
    // The position is written before the bounds test, and i moves on even when the item is
    // dropped. It stops at the largest int, so a very long list cannot turn it negative.
    item.column = i;
    if (i >= 0 && i < kMaxItems) rec.dataOrder[static_cast<size_t>(i)] = std::move(item);
    if (i < std::numeric_limits<int>::max()) ++i;
}

// The rest of the token after the first occurrence of text.
std::wstring_view After(std::wstring_view token, std::wstring_view text) {
    // The text must occur in the token, which callers make sure of with Holds. Without a match
    // npos plus the length wraps to a small offset and the result would be an unrelated part of
    // the token. "CHU2-3" after "CHU" gives "2-3". The view points into the token's string and
    // lives no longer than it.
    return token.substr(token.find(text) + text.size());
}

// Matches anywhere in the token, not just at its start. That is why the order of the tests in the
// readers matters: "TCH" also holds "CH", and "RPULSE" also holds "PULSE".
bool Holds(std::wstring_view token, std::wstring_view text) {
    return token.find(text) != std::wstring_view::npos;
}

// Kinds whose widths make up the record of the modular models.
bool CarriesData(int32_t kind) {
    // The first test relies on the numeric order of the kind codes. A new code placed between
    // kDataAnalog and kDataMark would add its width to the modular record size without any change
    // here.
    return (kind >= kDataAnalog && kind <= kDataMark) || kind == kDataTemp || kind == kDataAlarmPErmak ||
           kind == kDataAlarmCalc;
}

}  // namespace

// ---- the list of the Kelmar, two-unit and plain classes ----

int CFileHeaderEx::ReadOrderTemperature(std::wstring_view, stDataColumn& item, int, int tchCount) {
    // The number is the count of TCH columns before this one, not the number printed in the token:
    // the first such column gets 0, the second 1.
    item.kind = kDataTemp;
    item.number = tchCount;
    item.width = 2;
    return 1;
}

// Takes n already counted from zero. Number and channel are the same here because the pulses sit
// in unit 1. The width of 4 has to agree with the extra word that ReadDataOrder counts for a pulse
// column.
bool CFileHeaderEx::ReadOrderPulse(std::wstring_view, stDataColumn& item, int n) {
    item.kind = kDataPulse;
    item.number = n;
    item.unit = 1;
    item.channel = n;
    item.width = 4;
    return true;
}

// Revolution columns are listed like plain pulse columns in this class. Istel has its own version,
// which marks them.
bool CFileHeaderEx::ReadOrderRevolutionPulse(std::wstring_view text, stDataColumn& item, int n) {
    return ReadOrderPulse(text, item, n);
}

// Adds only d - 1 columns and words, because the loop in ReadDataOrder counts one for the token
// itself. With a count of 3 this adds 2 and the loop 1, which makes 3 columns and 6 bytes. A count
// of 1 or less adds nothing here.
void CFileHeaderEx::ReadOrderDummy(std::wstring_view text, int& columns, int& words) {
    const int32_t d = HeaderInt(text);
    if (d > 1) {
        // A huge count is cut before it is added, and Narrow then keeps the running sums within 32
        // bits.
        const int64_t grow = std::min<int64_t>(int64_t{d} - 1, std::numeric_limits<int>::max() / 4);
        columns = Narrow(int64_t{columns} + grow);
        words = Narrow(int64_t{words} + grow);
    }
    if (m_settings != nullptr) WritableRecord().dummyColumns = d;
}

// Istel lists a temperature column as an analog one, numbered from the token instead of by
// counting. Only pairFlag tells it from a CH column, which has the same kind, unit and width.
int CFileHeaderExIstel::ReadOrderTemperature(std::wstring_view, stDataColumn& item, int n, int) {
    item.kind = kDataAnalog;
    item.number = n;
    item.unit = 0;
    item.channel = n;
    item.width = 2;
    item.pairFlag = 1;
    return 1;
}

// On false the caller neither stores nor counts the token. A pair of high and low word so yields
// one item of width 4 and two words of the record, both entered when the low word comes.
bool CFileHeaderExIstel::ReadOrderPulse(std::wstring_view text, stDataColumn& item, int n) {
    // A two-word pulse value is listed as its high and low word: the low word names it.
    if (!Holds(text, L"L")) return false;
    return CFileHeaderEx::ReadOrderPulse(text, item, n);
}

// Goes through Istel's own ReadOrderPulse, so the high word is turned down here too and the mark
// is set only on an item that is kept.
bool CFileHeaderExIstel::ReadOrderRevolutionPulse(std::wstring_view text, stDataColumn& item, int n) {
    if (!ReadOrderPulse(text, item, n)) return false;
    item.pairFlag = 1;
    return true;
}

// The number in the token is not used: one dummy column is recorded, and columns and words are
// left alone. The loop's own count then gives it exactly one word.
void CFileHeaderExHovra::ReadOrderDummy(std::wstring_view, int&, int&) {
    if (m_settings != nullptr) WritableRecord().dummyColumns = 1;
}

// Makes one pass over the tokens and keeps two tallies: i counts the stored items, columns and
// words measure the record. For one CH, one plain PULSE and one ALARM column the words are 1 + 2 +
// 1 = 4, so the record has 8 bytes. Without settings it does nothing and still returns 1.
int CFileHeaderEx::ReadDataOrder(std::wstring_view line) {
    if (m_settings == nullptr) return 1;
    stDeviceSetting& rec = WritableRecord();
    // Set afresh for each list, so an earlier read leaves no trace. An alarm output column further
    // on raises it to 2.
    rec.alarmRecord = 1;
    int i = 0, columns = 0, words = 0;
    int tch = 0, alarmCh = 0, alarmL = 0, alarmP = 0, alarmOut = 0;
    CHeaderTokens tokens = Tokens(line);
    std::wstring token;
    do {
        // The names below are compared in upper case. The view t and all that After cuts from it
        // point into token, so they hold only until the next round overwrites that string.
        UpperHeaderText(tokens.Next(), token);
        const std::wstring_view t(token);
        stDataColumn item = FreshItem();
        // The words a column takes beyond its first. The two switches that follow are independent:
        // a dummy or unknown column is counted but not stored, the high word of an Istel pulse is
        // neither.
        int wordsMore = 0;
        bool store = true, count = true;
        auto number = [&t](std::wstring_view text) { return HeaderInt(After(t, text)); };
        auto unitChannel = [&t](std::wstring_view text, int32_t& u, int32_t& c) {
            SplitUnitChannelNumbers(After(t, text), u, c);
        };
        // The first matching branch wins, so a longer name has to be tested before any name it
        // contains: TCH and CHU before CH, PULSEU before PULSE, and the longer ALARM names before
        // ALARM.
        if (Holds(t, L"TCH")) {
            ReadOrderTemperature(After(t, L"TCH"), item, number(L"TCH"), tch);
            ++tch;
        } else if (Holds(t, L"CHU")) {
            // Unit and channel are printed from 1 and kept from 0. With unit 2, channel 3, and a
            // unit whose first channel is 10, the item gets unit 1, channel 2 and number 12.
            int32_t u = 0, c = 0;
            unitChannel(L"CHU", u, c);
            item.kind = kDataAnalog;
            item.unit = Narrow(int64_t{u} - 1);
            item.channel = Narrow(int64_t{c} - 1);
            item.subIndex = kFamilyKx;
            // When both values come out as -1 the number is -1 as well, and no unit is looked up.
            item.number = (item.unit == -1 && item.channel == -1)
                              ? -1
                              : Narrow(int64_t{m_settings->UnitAt(item.unit).firstChannel} + item.channel);
            item.width = 2;
        } else if (Holds(t, L"CH")) {
            const int32_t n = Narrow(int64_t{number(L"CH")} - 1);
            item.kind = kDataAnalog;
            item.number = n;
            item.unit = 0;
            item.channel = n;
            item.width = 2;
        } else if (Holds(t, L"PULSEMAU") || Holds(t, L"PULSEU")) {
            // The two names differ only in the mark: both give a pulse column addressed by unit
            // and channel, whose flat number comes from the settings.
            const bool mau = Holds(t, L"PULSEMAU");
            int32_t u = 0, c = 0;
            unitChannel(mau ? L"PULSEMAU" : L"PULSEU", u, c);
            item.kind = kDataPulse;
            item.unit = Narrow(int64_t{u} - 1);
            item.channel = Narrow(int64_t{c} - 1);
            item.subIndex = kFamilyKx;
            item.number = m_settings->ToFlatPulseNumber(item.unit, item.channel);
            item.width = 4;
            // The mark is kept twice, on the item itself and as a flag of the whole record.
            if (mau) {
                item.reserved1 = 1;
                rec.pulseMauColumns = 1;
            }
            wordsMore = 1;
        } else if (Holds(t, L"RPULSE") || Holds(t, L"PULSE")) {
            const bool revolution = Holds(t, L"RPULSE");
            const std::wstring_view prefix = revolution ? L"RPULSE" : L"PULSE";
            const int32_t n = Narrow(int64_t{number(prefix)} - 1);
            const bool taken = revolution ? ReadOrderRevolutionPulse(After(t, prefix), item, n)
                                          : ReadOrderPulse(After(t, prefix), item, n);
            // With both switches off, the extra word set on the next line has no effect.
            if (!taken) store = count = false;
            wordsMore = 1;
        } else if (Holds(t, L"LOGICU")) {
            // One column stands for all the logic channels of a unit, so it is filed under the
            // unit's channel 0 and the flat number of that channel.
            const int32_t u = number(L"LOGICU");
            item.kind = kDataLogic;
            item.unit = Narrow(int64_t{u} - 1);
            item.channel = 0;
            item.subIndex = kFamilyKx;
            item.number = m_settings->ToFlatLogicNumber(item.unit, 0);
            item.width = 2;
        } else if (Holds(t, L"LOGIC")) {
            // A bare "LOGIC" is column 0 and "LOGIC2" is column 1. The test for an empty rest
            // keeps the bare name from being counted down to -1.
            const int32_t m = After(t, L"LOGIC").empty() ? 0 : Narrow(int64_t{number(L"LOGIC")} - 1);
            item.kind = kDataLogic;
            item.number = m;
            item.unit = 1;
            item.channel = m;
            item.width = 2;
        } else if (Holds(t, L"ALARMLP")) {
            // The column also uses up one number of the pulse alarms: an ALARMP column after a
            // single ALARMLP gets number 1, not 0.
            item.kind = kDataAlarmLp;
            item.number = 1;
            item.width = 2;
            ++alarmP;
        } else if (Holds(t, L"ALARMLU")) {
            item.kind = kDataAlarmL;
            // Shares its running number with the ALARML columns. The number printed in the token
            // only names the unit.
            item.number = alarmL++;
            item.unit = Narrow(int64_t{number(L"ALARMLU")} - 1);
            item.channel = 0;
            item.width = 2;
        } else if (Holds(t, L"ALARML")) {
            item.kind = kDataAlarmL;
            item.number = alarmL++;
            item.width = 2;
        } else if (Holds(t, L"ALARMPU")) {
            item.kind = kDataAlarmP;
            // Numbered by its token, and the running number of the ALARMP columns does not move.
            item.number = Narrow(int64_t{number(L"ALARMPU")} - 1);
            item.unit = item.number;
            item.channel = 0;
            item.width = 2;
        } else if (Holds(t, L"ALARMP")) {
            item.kind = kDataAlarmP;
            item.number = alarmP++;
            item.width = 2;
        } else if (Holds(t, L"ALARMOUT") || Holds(t, L"ALOUT")) {
            item.kind = kDataAlarmOut;
            item.number = alarmOut++;
            item.width = 2;
            rec.alarmRecord = 2;
        } else if (Holds(t, L"ALARMU")) {
            item.kind = kDataAlarmCh;
            item.number = Narrow(int64_t{number(L"ALARMU")} - 1);
            item.unit = item.number;
            item.channel = 0;
            item.width = 2;
            // The number comes from the token, but the running count still advances, so a plain
            // ALARM column after one ALARMU column gets number 1.
            ++alarmCh;
        } else if (Holds(t, L"ALARM")) {
            item.kind = kDataAlarmCh;
            // Any digits after the name are ignored: these columns are numbered in the order they
            // appear.
            item.number = alarmCh++;
            item.width = 2;
        } else if (Holds(t, L"EVENT")) {
            item.kind = kDataMark;
            item.number = 0;
            item.width = 2;
        } else if (Holds(t, L"DUMMY")) {
            ReadOrderDummy(After(t, L"DUMMY"), columns, words);
            store = false;
        } else if (Holds(t, L"STATUS")) {
            item.kind = kDataStatus;
            item.number = 0;
            item.width = 2;
        } else if (t.empty() && tokens.Last() && columns == 0) {
            // An empty list (every column of the settings switched off) names no column.
            store = count = false;
        } else {
            // A column the reader does not know still takes two bytes of the record.
            store = false;
        }
        if (store) StoreItem(rec, std::move(item), i);
        // Counted apart from storing, so a column without an item still takes its place in the
        // record size. An item's column field is therefore its place among the stored items, which
        // can differ from its place in the record.
        if (count) {
            columns = Narrow(int64_t{columns} + 1);
            words = Narrow(int64_t{words} + 1 + wordsMore);
        }
    } while (!tokens.Last());
    // The end mark is written only if there is room, so a full list has none. It takes no part in
    // columns or words.
    if (i < kMaxItems) {
        stDataColumn end = FreshItem();
        end.kind = kDataEnd;
        end.number = 0;
        end.column = i;
        rec.dataOrder[static_cast<size_t>(i)] = std::move(end);
    }
    // Has to come after the end mark, so that the items are counted on the finished list.
    m_settings->CountDataOrderItems();
    rec.orderColumns = columns;
    rec.recordBytes = Narrow(int64_t{words} * 2);
    return 1;
}

// ---- the list of the modular models ----

int CFileHeaderExBortz::ReadDataOrder(std::wstring_view line) {
    // With false, a token holding "ALARMCALC" is read as an ordinary ALARM column, since it holds
    // that name too.
    return ReadModularDataOrder(line, false);
}

// Passing true also allows the downcast to CFileHeaderExCimra inside ReadModularDataOrder, so no
// class but this one and those derived from it may do so.
int CFileHeaderExCimra::ReadDataOrder(std::wstring_view line) {
    return ReadModularDataOrder(line, true);
}

// Gives each token to the reader of its kind and works out the record size afterwards from the
// stored items. A token that no branch knows leaves no item and adds no bytes, unlike in the plain
// list. One CH column and one PULSE column ending in "H" make 2 + 4 = 6 bytes.
int CFileHeaderExBortz::ReadModularDataOrder(std::wstring_view line, bool alarmCalc) {
    if (m_settings == nullptr) return 1;
    stDeviceSetting& rec = WritableRecord();
    rec.alarmRecord = 1;
    int i = 0, alarms = 0;
    // Remember that a high word has already been entered for the whole pair, so that the low word
    // after it is skipped. This depends on the high word being listed first.
    bool logicHigh = false, alarmHigh = false;
    CHeaderTokens tokens = Tokens(line);
    std::wstring token;
    do {
        UpperHeaderText(tokens.Next(), token);
        const std::wstring_view t(token);
        // ALARMLP, ALARMOUT and ALARMCALC all hold "ALARM", so their tests have to stay ahead of
        // it.
        if (Holds(t, L"PULSE"))
            ReadOrderPulse(t, i);
        else if (Holds(t, L"LOGIC"))
            ReadOrderLogic(t, i, logicHigh);
        else if (Holds(t, L"ALARMLP"))
            ReadOrderAlarmLogicPulse(t, i, alarmHigh);
        else if (Holds(t, L"ALARMOUT"))
            ReadOrderAlarmOut(t, i);
        else if (alarmCalc && Holds(t, L"ALARMCALC"))
            static_cast<CFileHeaderExCimra*>(this)->ReadOrderAlarmCalc(t, i);
        else if (Holds(t, L"ALARM"))
            ReadOrderAlarm(t, i, alarms);
        else if (Holds(t, L"STATUS"))
            ReadOrderStatus(t, i);
        else if (Holds(t, L"CH"))
            ReadOrderChannel(t, i);
        else if (Holds(t, L"PZ"))
            ReadOrderPz(t, i);
        else if (Holds(t, L"WL"))
            ReadOrderWl(t, i);
        else if (Holds(t, L"RT"))
            ReadOrderRt(t, i);
    } while (!tokens.Last());
    // The end item must be in place before the count, because dataOrderEnd bounds the sum below
    // and becomes the column count.
    ReadOrderEnd(i);
    m_settings->CountDataOrderItems();
    int64_t bytes = 0;
    // The second bound keeps the index inside the array whatever end position the count gives.
    for (int k = 0; k < rec.dataOrderEnd && k < kMaxItems; ++k) {
        const stDataColumn& c = rec.dataOrder[static_cast<size_t>(k)];
        if (CarriesData(c.kind)) bytes += c.width;
    }
    rec.recordBytes = Narrow(bytes);
    rec.orderColumns = rec.dataOrderEnd;
    return 1;
}

namespace {

// The width of a two-word column by its last letter: 4 for "H", 0 (skip) for "L", else 2.
int HighLowWidth(std::wstring_view token) {
    // The high word stands for the pair, so "PZ3H" gives one item of 4 bytes and "PZ3L" gives 0,
    // on which callers return without moving i. The test for an empty token comes first because
    // back() needs a character.
    if (token.empty()) return 2;
    if (token.back() == L'H') return 4;
    if (token.back() == L'L') return 0;
    return 2;
}

}  // namespace

bool CFileHeaderExBortz::ReadOrderChannel(std::wstring_view token, int& i) {
    stDataColumn item = FreshItem();
    // The number is held at 0 or above, so a token with number 0 falls on the first channel
    // instead of looking up position -1.
    item.number = std::max(0, Narrow(int64_t{HeaderInt(After(token, L"CH"))} - 1));
    const stChannelPos pos = AnalogPos(item.number);
    item.unit = pos.unit;
    item.channel = pos.channel;
    item.subIndex = pos.family;
    item.kind = kDataAnalog;
    item.width = 2;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

// The printed number counts within the family, from 1. If the family's first unit starts at
// channel 20, number 3 becomes flat number 22 and channel 2 of that unit.
bool CFileHeaderExBortz::ReadOrderPz(std::wstring_view token, int& i) {
    const int width = HighLowWidth(token);
    if (width == 0) return true;
    const int32_t n = HeaderInt(After(token, L"PZ"));
    const int unit = FirstUnitOfFamily(kFamilyPz);
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + n - 1);
    item.unit = unit;
    item.channel = Narrow(int64_t{n} - 1);
    item.subIndex = kFamilyPz;
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

namespace {
// "WL" w "-" c and "RT" r "-" c: the digit after the prefix, the integer after the next character.
void FamilyAndChannel(std::wstring_view rest, int32_t& which, int32_t& channel) {
    // Exactly one digit is read before the separator, and the separator itself is not checked:
    // "1-03" gives 1 and 3. Without a digit in front the first value is 0, and with fewer than
    // three characters the channel is 0.
    which = !rest.empty() && rest[0] >= L'0' && rest[0] <= L'9' ? rest[0] - L'0' : 0;
    channel = rest.size() > 2 ? HeaderInt(rest.substr(2)) : 0;
}
}  // namespace

bool CFileHeaderExBortz::ReadOrderWl(std::wstring_view token, int& i) {
    const int width = HighLowWidth(token);
    if (width == 0) return true;
    int32_t w = 0, c = 0;
    FamilyAndChannel(After(token, L"WL"), w, c);
    // The family code is one above the printed digit, so WL1 looks for family 2. The same value
    // goes into subIndex, and the two must stay alike.
    const int unit = FirstUnitOfFamily(w + 1);
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + c - 1);
    item.unit = unit;
    item.channel = Narrow(int64_t{c} - 1);
    item.subIndex = w + 1;
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

// These models accept an RT column but enter no item for it, so it adds nothing to the record.
bool CFileHeaderExBortz::ReadOrderRt(std::wstring_view, int&) {
    return true;
}

// The digit after the prefix plus 6 gives the family. If its first unit starts at channel 40,
// channel 12 gives flat number 51.
bool CFileHeaderExErmak::ReadOrderRt(std::wstring_view token, int& i) {
    const int width = HighLowWidth(token);
    if (width == 0) return true;
    int32_t r = 0, c = 0;
    FamilyAndChannel(After(token, L"RT"), r, c);
    const int unit = FirstUnitOfFamily(r + 6);
    stDataColumn item = FreshItem();
    item.kind = kDataAnalog;
    item.number = Narrow(int64_t{m_settings->UnitAt(unit).firstChannel} + c - 1);
    // The place is looked up from the flat number, not taken from the first unit of the family,
    // because a high channel can lie in a later unit. Unit, channel and family then all come from
    // the same lookup.
    const stChannelPos pos = AnalogPos(item.number);
    item.unit = pos.unit;
    item.channel = pos.channel;
    item.subIndex = pos.family;
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

// Enters the item and then brings the settings in line with it: the unit that holds the pulse is
// put in pulse mode, and the logic and pulse channel counts follow.
bool CFileHeaderExBortz::ReadOrderPulse(std::wstring_view token, int& i) {
    const int width = HighLowWidth(token);
    if (width == 0) return true;
    const int32_t n = Narrow(int64_t{HeaderInt(After(token, L"PULSE"))} - 1);
    // The logic/pulse unit whose number range holds the pulse.
    int unit = -1;
    // A number below 0 skips the search and leaves unit at -1, which the item then carries with
    // channel -1 and family 0.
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
    // Takes four channels to a unit: pulse 6 in a unit covering 4 to 7 is channel 2. This holds as
    // long as the ranges start at multiples of four.
    item.channel = unit >= 0 ? n % 4 : -1;
    item.subIndex = unit >= 0 ? m_settings->UnitAt(unit).family : 0;
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), unit);
    if (u != nullptr && (u->type != kUnitLp || u->lpKind != kLpPulse)) {
        // Has to be noted before lpKind is overwritten just below.
        const bool wasLogic = u->lpKind == kLpLogic;
        u->type = kUnitLp;
        u->lpKind = kLpPulse;
        // Its logic channels go with its logic mode ("Function" named it Logic): the logic count is
        // that of the units still in logic mode, or a header written from these settings would
        // announce logic channels that its own "Function" line takes away on the next read.
        if (wasLogic) {
            // The unit is already in pulse mode here, so it no longer counts. With logic units
            // ending at 4 and 8, switching the second to pulse lowers a logic count of 8 to 4. The
            // minimum taken afterwards means the count is never raised.
            int32_t logic = 0;
            for (int k = 0; k < m_settings->UnitCount(); ++k) {
                const stUnitSetting& s = m_settings->UnitAt(k);
                if ((s.type == kUnitLp || s.type == kUnitDummyLpAmp) && s.lpKind == kLpLogic)
                    logic = std::max(logic, s.endChannel);
            }
            stDeviceSetting& rec = WritableRecord();
            rec.logicChannelCount = std::min(rec.logicChannelCount, logic);
        }
        // Channel positions depend on the type and mode of the units, so they are dropped once
        // both have changed.
        InvalidatePositions();
    }
    // A unit the list puts in pulse mode has its pulse channels, whatever the "Function" line said
    // ("Off" there left the count at 0): otherwise the pulse columns have no channels and a header
    // written from these settings names the unit "Pulse" with no pulse channel.
    if (u != nullptr && n >= 0) {
        stDeviceSetting& rec = WritableRecord();
        // Raised to the end of the unit's range and never lowered, so the order of the pulse
        // columns does not matter.
        rec.pulseChannelCount = std::max(rec.pulseChannelCount, u->endChannel);
    }
    return true;
}

// All logic units share one column. A token ending in "H" gives it 4 bytes and causes later tokens
// without "H" to be skipped. If no high word came before, the token gives a column of 2 bytes.
bool CFileHeaderExBortz::ReadOrderLogic(std::wstring_view token, int& i, bool& logicHigh) {
    int width = 2;
    if (!token.empty() && token.back() == L'H') {
        logicHigh = true;
        width = 4;
    } else if (logicHigh) {
        return true;
    }
    stDataColumn item = FreshItem();
    int first = -1;
    for (int u = 0; u < m_settings->UnitCount(); ++u) {
        const stUnitSetting& s = m_settings->UnitAt(u);
        if (s.lpKind != kLpLogic) continue;
        // Each unit in logic mode adds one sub-column, whose outer two values are four times what
        // IsFeatureEnabled returns for its family.
        const int32_t g = 4 * m_settings->IsFeatureEnabled(s.family);
        item.subColumns.items.push_back({g, 4, g});
        // The first logic unit gives the column its unit, family and flat number. If there is
        // none, unit stays -1 and the family is 0.
        if (first < 0) first = u;
    }
    item.kind = kDataLogic;
    item.unit = first;
    item.channel = 0;
    item.subIndex = first >= 0 ? m_settings->UnitAt(first).family : 0;
    item.number = m_settings->ToFlatLogicNumber(first, 0);
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    stUnitSetting* u = GetUnitSettingPtr(WritableRecord(), first);
    // Only that first unit is changed, and only its type, since it was picked for being in logic
    // mode already.
    if (u != nullptr && u->type != kUnitLp) {
        u->type = kUnitLp;
        InvalidatePositions();
    }
    return true;
}

// Here a token without a final letter counts as the high form: it takes 4 bytes and sets
// alarmHigh. Only a final "L" gives 2 bytes, and then only if no high form came before.
bool CFileHeaderExBortz::ReadOrderAlarmLogicPulse(std::wstring_view token, int& i, bool& alarmHigh) {
    int width = 4;
    if (!token.empty() && token.back() == L'L') {
        if (alarmHigh) return true;
        width = 2;
    } else {
        alarmHigh = true;
    }
    // The column is filed under the first unit whose mode is not off, or under unit 0 if every
    // unit is off.
    int unit = 0;
    for (int u = 0; u < m_settings->UnitCount(); ++u)
        if (m_settings->UnitAt(u).lpKind != kLpOff) {
            unit = u;
            break;
        }
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmLp;
    item.number = 1;
    item.unit = unit;
    item.channel = 0;
    item.width = width;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

bool CFileHeaderExBortz::ReadOrderAlarm(std::wstring_view, int& i, int& alarmCount) {
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmCh;
    // Numbered by order of appearance. The counter belongs to the caller, so it runs on across the
    // whole list.
    item.number = alarmCount;
    item.width = 2;
    StoreItem(WritableRecord(), std::move(item), i);
    if (alarmCount < std::numeric_limits<int>::max()) ++alarmCount;
    return true;
}

bool CFileHeaderExCimra::ReadOrderAlarmCalc(std::wstring_view, int& i) {
    // Each such column switches on one more calculation entry, ten apart: with none in state 2 yet
    // it sets entry 0, with two it sets entry 20. The bound on k keeps 10 * k from overflowing.
    const int k = m_settings->CountCalcEntriesInState2();
    if (k < std::numeric_limits<int>::max() / 10) m_settings->SetCalcEntryState(10 * k, 2);
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmCalc;
    item.number = 0;
    item.width = 2;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

bool CFileHeaderExBortz::ReadOrderAlarmOut(std::wstring_view, int& i) {
    stDataColumn item = FreshItem();
    item.kind = kDataAlarmOut;
    item.number = 0;
    item.width = 2;
    StoreItem(WritableRecord(), std::move(item), i);
    // The same mark that the plain list sets for its alarm output columns, replacing the 1 set at
    // the start of the list.
    WritableRecord().alarmRecord = 2;
    return true;
}

bool CFileHeaderExBortz::ReadOrderStatus(std::wstring_view, int& i) {
    stDataColumn item = FreshItem();
    item.kind = kDataStatus;
    item.number = 0;
    item.width = 2;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}

// Goes through StoreItem like any column, so it is dropped when the list is full, and i ends one
// past it.
bool CFileHeaderExBortz::ReadOrderEnd(int& i) {
    stDataColumn item = FreshItem();
    item.kind = kDataEnd;
    item.number = 0;
    item.width = 0;
    StoreItem(WritableRecord(), std::move(item), i);
    return true;
}
