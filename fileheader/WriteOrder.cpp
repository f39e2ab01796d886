// The data-order list: the columns of every binary record, in record order.
#include <algorithm>
#include <charconv>
#include <vector>

#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace {

void Append(std::wstring& text, const wchar_t* token, int number) {
    text += token;
    // Not std::to_wstring: it goes through the C library's wide printf.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    for (const char* d = digits; d < end; ++d) text += static_cast<wchar_t>(*d);
    text += L", ";
}

bool IsListed(int32_t inputOrFunction) {
    return kx::IsActiveInput(inputOrFunction);
}

bool HasAlarmColumn(int32_t type) {
    return type != kx::kUnitNc && type != kx::kUnitLp && type != kx::kUnitDco && type != kx::kUnitDummyLpAmp;
}

// A list whose last column has no closing word would end in a separator, and
// a reader would count an empty column of two bytes more than the records hold.
bool EndList(std::wstring& text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L", ") == 0) text.resize(text.size() - 2);
    return true;
}

// Whether the records hold an analog alarm word: a column the encoder keeps (the RPM mark set or
// its unit with an active channel); settings without a column list: by the settings.
bool StoresAlarmWord(const CSettingParam& s) {
    const stDeviceSetting& rec = *s.GetRecord();
    if (rec.dataOrderEnd <= 0) return true;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        if (column.kind == kx::kDataAlarmCh &&
            (rec.revolutionFlag != 0 || s.CountActiveChannelsOfUnit(column.unit) > 0))
            return true;
    }
    return false;
}

// The closing words: the alarm output words and the mark words, as many as the records hold.
bool CloseList(std::wstring& text, int alarmOut, int event) {
    for (int n = 0; n < alarmOut; ++n) text += L"AlarmOut, ";
    for (int n = 0; n < event; ++n) text += L"Event, ";
    return EndList(text);
}

}  // namespace

// The flat channels of the analog columns the records hold, in record order: the columns of
// the list whose channel has an input (an encoder passes over the others). False for settings
// without a column list.
bool CFileHeaderEx::StoredAnalogChannels(std::vector<int>& flats) const {
    flats.clear();
    const stDeviceSetting& rec = Record();
    bool any = false;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        any = true;
        if (column.kind != kx::kDataAnalog || column.unit < 0 || column.channel < 0) continue;
        const int flat = m_settings->ToFlatChannel(column.unit, column.channel);
        if (flat < 0 || flat >= rec.channelCount) continue;
        if (IsListed(m_settings->ChannelAt(column.unit, column.channel).inputType)) flats.push_back(flat);
    }
    return any;
}

void CFileHeaderEx::AppendListedChannels(std::wstring& text, int* listed) {
    RowScope scope(*this);
    const int count = Record().channelCount;
    // Room for the usual tokens ("CHU12-3, "), so a large list is not copied as it grows.
    text.reserve(text.size() + static_cast<size_t>(count) * 10 + 64);
    int n = 0;
    std::vector<int> stored;
    if (StoredAnalogChannels(stored)) {
        for (const int flat : stored) {
            m_settings->AppendChannelOrderTokenAt(text, flat, AnalogRow(flat).pos);
            text.append(L", ", 2);
            ++n;
        }
        if (listed) *listed = n;
        return;
    }
    for (int flat = 0; flat < count; ++flat) {
        if (!IsListed(AnalogRow(flat).ch->inputType)) continue;
        m_settings->AppendChannelOrderTokenAt(text, flat, AnalogRow(flat).pos);
        text.append(L", ", 2);
        ++n;
    }
    if (listed) *listed = n;
}

void CFileHeaderEx::AppendUnitLogicPulseTokens(std::wstring& text, bool highLow) {
    RowScope scope(*this);
    const int32_t kind = m_settings->UnitAt(1).lpKind;
    if (kind == kx::kLpLogic) {
        text += L"Logic, ";
    } else if (kind == kx::kLpPulse && Record().dataOrderEnd > 0) {
        // By the column list: the pulses the encoder keeps (a function above off).
        const stDeviceSetting& rec = Record();
        for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
            const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
            if (column.kind == kx::kDataEnd) break;
            if (column.kind != kx::kDataPulse || column.channel < 0) continue;
            if (!IsListed(m_settings->ChannelAt(column.unit, column.channel).pulseFunction)) continue;
            if (highLow) {
                const std::wstring n = std::to_wstring(column.channel + 1);
                text += L"Pulse" + n + L"H, Pulse" + n + L"L, ";
            } else {
                Append(text, L"Pulse", column.channel + 1);
            }
        }
    } else if (kind == kx::kLpPulse) {
        const int pulses = Record().pulseChannelCount;
        for (int p = 0; p < pulses; ++p) {
            if (!IsListed(PulseRow(p).ch->pulseFunction)) continue;
            if (highLow) {
                const std::wstring n = std::to_wstring(p + 1);
                text += L"Pulse" + n + L"H, Pulse" + n + L"L, ";
            } else {
                Append(text, L"Pulse", p + 1);
            }
        }
    }
}

// The same rules the data files' record encoder keeps: a logic word for a unit in logic mode, an
// alarm word for a logic/pulse unit in either mode that measures (every one with RPM).
bool CFileHeaderEx::IsLogicWordStored(int unit) const {
    if (unit < 0 || unit >= m_settings->UnitCount()) return false;
    const stUnitSetting& u = m_settings->UnitAt(unit);
    return u.type == kx::kUnitLp && u.lpKind == kx::kLpLogic;
}

bool CFileHeaderEx::IsLogicAlarmStored(int unit) const {
    if (unit < 0 || unit >= m_settings->UnitCount()) return false;
    if (m_settings->UnitAt(unit).lpKind <= kx::kLpOff) return false;
    return Record().revolutionFlag != 0 || m_settings->CountActiveChannelsOfUnit(unit) > 0;
}

bool CFileHeaderEx::AppendStoredAlarmWords(std::wstring& text) const {
    const stDeviceSetting& rec = Record();
    // The list names only the words the data files hold, or a reader would lose step with them:
    // the encoder keeps a word while the RPM mark is set or its unit has an active channel.
    bool listed = false;
    int word = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        listed = true;
        if (column.kind != kx::kDataAlarmCh) continue;
        ++word;
        if (rec.revolutionFlag != 0 || m_settings->CountActiveChannelsOfUnit(column.unit) > 0)
            Append(text, L"Alarm", word);
    }
    return listed;
}

void CFileHeaderEx::AppendGroupAlarms(std::wstring& text) const {
    if (AppendStoredAlarmWords(text)) return;
    // Settings without a column list: a word for every group of ten channels.
    const int groups = (Record().channelCount + 9) / 10;
    for (int g = 1; g <= groups; ++g) Append(text, L"Alarm", g);
}

int CFileHeaderEx::ListKindCount(int32_t kind) const {
    const stDeviceSetting& rec = Record();
    if (rec.dataOrderEnd <= 0) return 1;  // no column list: by the settings
    int n = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (k == kx::kDataEnd) break;
        if (k == kind) ++n;
    }
    return n;
}

bool CFileHeaderEx::ListHoldsKind(int32_t kind) const {
    const stDeviceSetting& rec = Record();
    if (rec.dataOrderEnd <= 0) return true;  // no column list: by the settings
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const int32_t k = rec.dataOrder[static_cast<size_t>(i)].kind;
        if (k == kx::kDataEnd) break;
        if (k == kind) return true;
    }
    return false;
}

// The Kelmar list by the column list: a name for every word the encoder keeps, in record order
// (a logic word of a unit in logic mode, a pulse of a unit in pulse mode with a function, an
// alarm word while the RPM mark is set or its unit has an active channel, a logic or pulse
// alarm word of a unit in either mode besides), and the pulse alarm words it gathers from
// pulses that carry alarm flags. False for settings without a column list.
bool CFileHeaderEx::AppendKelmarColumns(std::wstring& text) {
    const stDeviceSetting& rec = Record();
    const bool rpm = rec.revolutionFlag != 0;
    bool any = false;
    int counted = 0, firstCounted[2] = {-1, -1};
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        any = true;
        const int unit = column.unit;
        const int32_t mode = m_settings->UnitAt(unit).lpKind;
        const bool active = rpm || m_settings->CountActiveChannelsOfUnit(unit) > 0;
        switch (column.kind) {
            case kx::kDataLogic:
                if (mode == kx::kLpLogic) Append(text, L"LogicU", unit + 1);
                break;
            case kx::kDataPulse:
                if ((column.reserved1 & 1) != 0) {
                    if (counted < 32 && firstCounted[counted / 16] < 0) firstCounted[counted / 16] = unit;
                    ++counted;
                }
                if (mode == kx::kLpPulse && unit >= 0 && column.channel >= 0 &&
                    IsListed(m_settings->ChannelAt(unit, column.channel).pulseFunction)) {
                    Append(text, L"PulseU", unit + 1);
                    text.resize(text.size() - 2);
                    Append(text, L"-", column.channel + 1);
                }
                break;
            case kx::kDataAlarmCh:
                if (active) Append(text, L"AlarmU", unit + 1);
                break;
            case kx::kDataAlarmLp:
                if (active && mode > kx::kLpOff) text += L"AlarmLP, ";
                break;
            case kx::kDataAlarmL:
                if (active && mode > kx::kLpOff) Append(text, L"AlarmLU", unit + 1);
                break;
            case kx::kDataAlarmP:
                if (active && mode > kx::kLpOff) Append(text, L"AlarmPU", unit + 1);
                break;
            default:
                break;
        }
    }
    // The encoder writes the gathered pulse alarm words right before the alarm output word.
    if (ListHoldsKind(kx::kDataAlarmOut))
        for (int w = 0; w < 2 && counted > 16 * w; ++w) Append(text, L"AlarmPU", firstCounted[w] + 1);
    return any;
}

void CFileHeaderEx::AppendKelmarGroups(std::wstring& text, int listedAnalog, bool everyGroupWhenFlagged) {
    RowScope scope(*this);
    const stDeviceSetting& rec = Record();
    if (AppendKelmarColumns(text)) return;
    const bool allGroups = m_settings->GetAllGroupsFlag() != 0;
    // A logger may report logic channels that no unit takes (its logic/pulse unit off or counting
    // pulses): the records then hold no logic word, and the list must not name one.
    for (int g = 0; g < rec.logicChannelCount; g += 16) {
        if (!IsLogicWordStored(LogicRow(g).pos.unit)) continue;
        text += LogicRow(g).key;
        text += L", ";
    }
    int listedPulses = 0;
    for (int p = 0; p < rec.pulseChannelCount; ++p) {
        if (!IsListed(PulseRow(p).ch->pulseFunction)) continue;
        text += PulseRow(p).key;
        text += L", ";
        ++listedPulses;
    }
    // One name for every alarm word the records hold, by the column list: the encoder keeps a
    // unit's word while the RPM mark is set or the unit has an active channel.
    int alarmWords = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        if (column.kind != kx::kDataAlarmCh) continue;
        ++alarmWords;
        if (rec.revolutionFlag != 0 || m_settings->CountActiveChannelsOfUnit(column.unit) > 0)
            Append(text, L"AlarmU", column.unit + 1);
    }
    // Settings without a column list (a condition file's): by the channel groups.
    for (int g = 0; alarmWords == 0 && g < rec.channelCount; g += 10) {
        bool used = allGroups && (listedAnalog > 0 || everyGroupWhenFlagged);
        for (int c = g; !used && c < g + 10 && c < rec.channelCount; ++c)
            used = IsListed(AnalogRow(c).ch->inputType);
        if (used) Append(text, L"AlarmU", AnalogRow(g).pos.unit + 1);
    }
    for (int g = 0; g < rec.logicChannelCount; g += 16)
        if (IsLogicAlarmStored(LogicRow(g).pos.unit)) Append(text, L"AlarmLU", LogicRow(g).pos.unit + 1);
    for (int g = 0; g < rec.pulseChannelCount; g += 16) {
        bool used = allGroups && (listedPulses > 0 || everyGroupWhenFlagged);
        for (int c = g; !used && c < g + 16 && c < rec.pulseChannelCount; ++c)
            used = IsListed(PulseRow(c).ch->pulseFunction);
        if (used) Append(text, L"AlarmPU", PulseRow(g).pos.unit + 1);
    }
}

bool CFileHeaderEx::BuildDataOrderList(std::wstring& text) {
    text.clear();
    if (m_settings == nullptr) return true;
    const int model = ModelIdOfSettings();
    int listed = 0;
    AppendListedChannels(text, &listed);
    if (model < kx::kModelArvex || model > kx::kModelFenzu || model == kx::kModelIstel ||
        model == kx::kModelJorvan)
        return EndList(text);
    if (model == kx::kModelKelmar) {
        AppendKelmarGroups(text, listed, true);
        return CloseList(text, ListKindCount(kx::kDataAlarmOut), ListKindCount(kx::kDataMark));
    }
    AppendUnitLogicPulseTokens(text, false);
    if (model == kx::kModelHovra) {
        if (StoresAlarmWord(*m_settings)) text += L"Alarm, ";
        if (ListHoldsKind(kx::kDataAlarmOut)) text += L"AlOut";
        return EndList(text);
    }
    AppendGroupAlarms(text);
    if (m_settings->UnitAt(1).lpKind != kx::kLpOff && ListHoldsKind(kx::kDataAlarmLp)) text += L"AlarmLP, ";
    return CloseList(text, ListKindCount(kx::kDataAlarmOut), 0);
}

bool CFileHeaderExKelmar::BuildDataOrderList(std::wstring& text) {
    text.clear();
    int listed = 0;
    AppendListedChannels(text, &listed);
    AppendKelmarGroups(text, listed, false);
    return CloseList(
        text, ListKindCount(kx::kDataAlarmOut), Record().dataOrderEnd > 0 ? ListKindCount(kx::kDataMark) : 0);
}

// The two-unit lists by the column list, in record order: a name for every column the encoder of
// these models keeps (a pulse while the second unit counts pulses and the pulse has a function, a
// logic word while it is in logic mode, an analog alarm word while the RPM mark is set or its unit
// has an active channel, a logic/pulse alarm word unless that unit is off, the alarm output and the
// mark always). False for settings without a column list.
bool CFileHeaderEx::AppendTwoUnitColumns(std::wstring& text, const TwoUnitNames& names) {
    RowScope scope(*this);
    const stDeviceSetting& rec = Record();
    const int32_t mode = m_settings->UnitAt(1).lpKind;
    bool any = false;
    int alarmWord = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        any = true;
        switch (column.kind) {
            case kx::kDataAnalog: {
                if (column.unit < 0 || column.channel < 0) break;
                const int flat = m_settings->ToFlatChannel(column.unit, column.channel);
                if (flat < 0 || flat >= rec.channelCount) break;
                if (!IsListed(m_settings->ChannelAt(column.unit, column.channel).inputType)) break;
                m_settings->AppendChannelOrderTokenAt(text, flat, AnalogRow(flat).pos);
                text += L", ";
                break;
            }
            case kx::kDataPulse:
                if (mode != kx::kLpPulse ||
                    !IsListed(m_settings->ChannelAt(column.unit, column.channel).pulseFunction))
                    break;
                if (names.highLow) {
                    const std::wstring n = std::to_wstring(column.channel + 1);
                    text += L"Pulse" + n + L"H, Pulse" + n + L"L, ";
                } else {
                    Append(text, L"Pulse", column.channel + 1);
                }
                break;
            case kx::kDataLogic:
                if (mode == kx::kLpLogic) text += L"Logic, ";
                break;
            case kx::kDataAlarmCh:
                ++alarmWord;
                if (rec.revolutionFlag == 0 && m_settings->CountActiveChannelsOfUnit(column.unit) <= 0) break;
                if (names.numberedAlarms)
                    Append(text, L"Alarm", alarmWord);
                else
                    text += L"Alarm, ";
                break;
            case kx::kDataAlarmLp:
            case kx::kDataAlarmL:
            case kx::kDataAlarmP:
            case kx::kDataAlarmPErmak:
                if (mode != kx::kLpOff)
                    text += column.kind == kx::kDataAlarmL    ? L"AlarmL, "
                            : column.kind == kx::kDataAlarmLp ? L"AlarmLP, "
                                                              : L"AlarmP, ";
                break;
            case kx::kDataAlarmOut:
                text += names.alarmOut;
                text += L", ";
                break;
            case kx::kDataMark:
                text += L"Event, ";
                break;
            default:
                break;
        }
    }
    return any;
}

bool CFileHeaderExArvex::BuildDataOrderList(std::wstring& text) {
    text.clear();
    if (AppendTwoUnitColumns(text, {false, true, L"AlarmOut"})) return EndList(text);
    AppendListedChannels(text, nullptr);
    AppendUnitLogicPulseTokens(text, false);
    AppendGroupAlarms(text);
    if (m_settings->UnitAt(1).lpKind != kx::kLpOff && ListHoldsKind(kx::kDataAlarmLp)) text += L"AlarmLP, ";
    return CloseList(text, ListKindCount(kx::kDataAlarmOut), 0);
}

bool CFileHeaderExIstel::BuildDataOrderList(std::wstring& text) {
    text.clear();
    if (AppendTwoUnitColumns(text, {true, true, L"AlarmOut"})) return EndList(text);
    AppendListedChannels(text, nullptr);
    AppendUnitLogicPulseTokens(text, true);
    AppendGroupAlarms(text);
    if (m_settings->UnitAt(1).lpKind != kx::kLpOff && ListHoldsKind(kx::kDataAlarmLp)) text += L"AlarmLP, ";
    return CloseList(text, ListKindCount(kx::kDataAlarmOut), 0);
}

bool CFileHeaderExHovra::BuildDataOrderList(std::wstring& text) {
    text.clear();
    if (AppendTwoUnitColumns(text, {false, false, L"AlOut"})) return EndList(text);
    AppendListedChannels(text, nullptr);
    AppendUnitLogicPulseTokens(text, false);
    if (StoresAlarmWord(*m_settings)) text += L"Alarm, ";
    if (ListHoldsKind(kx::kDataAlarmOut)) text += L"AlOut";
    return EndList(text);
}

bool CFileHeaderExBortz::BuildDataOrderList(std::wstring& text) {
    text.clear();
    AppendOrderChannels(text);
    AppendOrderPulses(text);
    AppendOrderLogic(text);
    AppendOrderAlarms(text);
    AppendOrderAlarmLogicPulse(text);
    AppendOrderAlarmOut(text);
    return EndList(text);
}

bool CFileHeaderExCimra::BuildDataOrderList(std::wstring& text) {
    text.clear();
    AppendOrderChannels(text);
    AppendOrderPulses(text);
    AppendOrderLogic(text);
    AppendOrderAlarms(text);
    AppendOrderAlarmLogicPulse(text);
    AppendOrderAlarmCalc(text);
    AppendOrderAlarmOut(text);
    return EndList(text);
}

bool CFileHeaderExBortz::AppendOrderChannels(std::wstring& text) {
    RowScope scope(*this);
    std::vector<int> stored;
    if (StoredAnalogChannels(stored)) {
        for (const int flat : stored) AppendOrderChannel(flat, text);
        return true;
    }
    const int count = Record().channelCount;
    for (int flat = 0; flat < count; ++flat)
        if (IsListed(AnalogRow(flat).ch->inputType)) AppendOrderChannel(flat, text);
    return true;
}

bool CFileHeaderExBortz::AppendOrderChannel(int flat, std::wstring& text) {
    m_settings->AppendChannelOrderTokenAt(text, flat, AnalogRow(flat).pos);
    text += L", ";
    return true;
}

bool CFileHeaderExBortz::AppendOrderPulses(std::wstring& text) {
    return AppendModularPulses(text, false);
}

bool CFileHeaderExErmak::AppendOrderPulses(std::wstring& text) {
    return AppendModularPulses(text, true);
}

bool CFileHeaderExBortz::AppendModularPulses(std::wstring& text, bool wirelessGap) {
    const stDeviceSetting& rec = Record();
    bool pzPresent = false;
    if (wirelessGap)
        for (int u = 0; u < rec.unitCount && !pzPresent; ++u)
            pzPresent = m_settings->UnitAt(u).family == kx::kFamilyPz;
    // The number of each logic/pulse unit's first pulse.
    std::vector<int> firstPulse(static_cast<size_t>(std::max(rec.unitCount, 0)), -1);
    int p = 0;
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        // Without sensor units the wireless pulse numbers start four further on.
        if (wirelessGap && !pzPresent && unit.family == kx::kFamilyWl1 && p != 0) p += 4;
        if (unit.type == kx::kUnitDummyLpAmp || unit.type == kx::kUnitLp) {
            firstPulse[static_cast<size_t>(u)] = p;
            p += unit.channelCount;
        }
    }
    if (rec.dataOrderEnd > 0) {
        // By the column list: the pulses the encoder keeps (a unit in pulse mode, a function on),
        // each in the width its column has.
        for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
            const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
            if (column.kind == kx::kDataEnd) break;
            if (column.kind != kx::kDataPulse || column.width <= 0) continue;
            if (m_settings->UnitAt(column.unit).lpKind != kx::kLpPulse ||
                !IsListed(m_settings->ChannelAt(column.unit, column.channel).pulseFunction))
                continue;
            const bool known = column.unit >= 0 && column.unit < rec.unitCount &&
                               firstPulse[static_cast<size_t>(column.unit)] >= 0 && column.channel >= 0;
            const int flat = known ? firstPulse[static_cast<size_t>(column.unit)] + column.channel
                                   : std::max(column.number, 0);
            if (column.width == 4) {
                text += m_settings->PulseOrderToken(flat);
                text += L", ";
            } else {
                Append(text, L"Pulse", flat + 1);
            }
        }
        return true;
    }
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        if (unit.type != kx::kUnitLp || unit.lpKind != kx::kLpPulse) continue;
        for (int c = 0; c < unit.channelCount; ++c)
            if (IsListed(m_settings->ChannelAt(u, c).pulseFunction)) {
                text += m_settings->PulseOrderToken(firstPulse[static_cast<size_t>(u)] + c);
                text += L", ";
            }
    }
    return true;
}

bool CFileHeaderExBortz::AppendOrderLogic(std::wstring& text) {
    const stDeviceSetting& rec = Record();
    for (int u = 0; u < rec.unitCount; ++u)
        if (m_settings->UnitAt(u).lpKind == kx::kLpLogic) {
            text += m_settings->LogicOrderToken();
            text += L", ";
            break;
        }
    return true;
}

bool CFileHeaderExBortz::AppendOrderAlarms(std::wstring& text) {
    const stDeviceSetting& rec = Record();
    if (AppendStoredAlarmWords(text)) return true;
    if (rec.alarmRecord == 1) return true;
    if (m_settings->GetHardwareVariant() != 3) {
        AppendGroupAlarms(text);
        return true;
    }
    int n = 0;
    for (int u = 0; u < rec.unitCount; ++u) {
        const stUnitSetting& unit = m_settings->UnitAt(u);
        if (!HasAlarmColumn(unit.type)) continue;
        if (unit.type == kx::kUnitDummyAmp && kx::IsWirelessFamily(unit.family)) continue;
        Append(text, L"Alarm", ++n);
    }
    return true;
}

bool CFileHeaderExBortz::AppendOrderAlarmLogicPulse(std::wstring& text) {
    const stDeviceSetting& rec = Record();
    // By the column list where there is one: the words the encoder keeps (the RPM mark or an
    // active channel, and the unit in logic or pulse mode), one or two by the column's width.
    bool listed = false;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        listed = true;
        if (column.kind != kx::kDataAlarmLp && column.kind != kx::kDataAlarmL &&
            column.kind != kx::kDataAlarmP && column.kind != kx::kDataAlarmPErmak)
            continue;
        const bool active = rec.revolutionFlag != 0 || m_settings->CountActiveChannelsOfUnit(column.unit) > 0;
        if (!active || m_settings->UnitAt(column.unit).lpKind <= kx::kLpOff) continue;
        text += column.width == 4 ? L"AlarmLPH, AlarmLPL, " : L"AlarmLPL, ";
    }
    if (listed || rec.alarmRecord == 1) return true;
    const int m =
        rec.logicChannelCount > rec.pulseChannelCount ? rec.logicChannelCount : rec.pulseChannelCount;
    if (m <= 0) return true;
    text += m <= 16 ? L"AlarmLPL, " : L"AlarmLPH, AlarmLPL, ";
    return true;
}

bool CFileHeaderExBortz::AppendOrderAlarmOut(std::wstring& text) {
    // The column list decides where there is one (a file's damaged list may lack the word).
    const int words =
        Record().dataOrderEnd > 0 ? ListKindCount(kx::kDataAlarmOut) : Record().alarmRecord != 1;
    for (int n = 0; n < words; ++n) text += L"AlarmOut, ";
    return true;
}

// The calculated channels' alarm words the records hold, by the column list (the encoder keeps a
// word while the RPM mark is set or its unit has an active channel); -1 for settings without one.
int CFileHeaderExCimra::StoredAlarmCalcWords() const {
    const stDeviceSetting& rec = Record();
    if (rec.dataOrderEnd <= 0) return -1;
    int words = 0;
    for (int i = 0; i < rec.dataOrderEnd && i < kx::kDataOrderSize; ++i) {
        const stDataColumn& column = rec.dataOrder[static_cast<size_t>(i)];
        if (column.kind == kx::kDataEnd) break;
        if (column.kind == kx::kDataAlarmCalc &&
            (rec.revolutionFlag != 0 || m_settings->CountActiveChannelsOfUnit(column.unit) > 0))
            ++words;
    }
    return words;
}

bool CFileHeaderExCimra::AppendOrderAlarmCalc(std::wstring& text) {
    const int words = StoredAlarmCalcWords();
    if (words < 0) {
        if (m_settings->CountCalcEntriesInState2() > 0) text += L"AlarmCalc1, ";
        return true;
    }
    for (int w = 0; w < words; ++w) Append(text, L"AlarmCalc", w + 1);
    return true;
}

bool CFileHeaderExFenzu::AppendOrderAlarmCalc(std::wstring& text) {
    // The blocks of ten calculated channels with an alarm; the words the records hold take
    // their names while there are as many, else their places.
    const uint32_t mask = m_settings->GetCalcEntryState2Mask();
    std::vector<const wchar_t*> blocks;
    if ((mask & 0x3FFu) != 0) blocks.push_back(L"AlarmCalc1-10, ");
    if ((mask & ~0x3FFu) != 0) blocks.push_back(L"AlarmCalc11-20, ");
    const int words = StoredAlarmCalcWords();
    if (words < 0 || words == static_cast<int>(blocks.size())) {
        for (const wchar_t* block : blocks) text += block;
        return true;
    }
    for (int w = 0; w < words; ++w) {
        Append(text, L"AlarmCalc", 10 * w + 1);
        text.resize(text.size() - 2);
        Append(text, L"-", 10 * w + 10);
    }
    return true;
}
