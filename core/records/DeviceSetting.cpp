#include "core/records/DeviceSetting.h"

#include "vocabulary/Codes.h"

#include <cstdio>
#include <memory>

namespace {

std::wstring Widen(const char* s) {
    std::wstring w;
    while (*s) w.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s++)));
    return w;
}

// Reads up to `count` unsigned numbers separated by any of `seps`; the text
// must hold exactly that many (blanks around it allowed).
bool ReadNumbers(const std::wstring& text, const wchar_t* seps, int count, int* out) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    };
    skipBlanks();
    for (int n = 0; n < count; ++n) {
        if (n > 0) {
            if (i >= text.size()) return false;
            bool isSep = false;
            for (const wchar_t* p = seps; *p; ++p) isSep = isSep || text[i] == *p;
            if (!isSep) return false;
            ++i;
        }
        if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return false;
        int64_t v = 0;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
            v = v * 10 + (text[i++] - L'0');
            if (v > 1000000) return false;
        }
        out[n] = static_cast<int>(v);
    }
    skipBlanks();
    return i == text.size();
}

constexpr int64_t kSettingTicksPerSecond = 10000000;

}  // namespace

int stTimerDate::SetFromText(const std::wstring& text) {
    int f[6];
    if (!ReadNumbers(text, L"-/ :", 6, f)) return 0;
    stSystemTime st;
    st.year = static_cast<uint16_t>(f[0]);
    st.month = static_cast<uint16_t>(f[1]);
    st.day = static_cast<uint16_t>(f[2]);
    st.hour = static_cast<uint16_t>(f[3]);
    st.minute = static_cast<uint16_t>(f[4]);
    st.second = static_cast<uint16_t>(f[5]);
    stFileTime ft;
    if (!SystemTimeToFileTimeKx(st, ft)) return 0;
    m_value = static_cast<int64_t>(ft.value);
    return 1;
}

int stTimerDate::ToText(std::wstring& out) const {
    stSystemTime st;
    FileTimeToSystemTimeKx(stFileTime{static_cast<uint64_t>(m_value < 0 ? 0 : m_value)}, st);
    char buf[64];
    std::snprintf(buf,
                  sizeof buf,
                  "%4d-%02d-%02d %02d:%02d:%02d",
                  st.year,
                  st.month,
                  st.day,
                  st.hour,
                  st.minute,
                  st.second);
    out = Widen(buf);
    return 1;
}

int stTimerTime::SetFromText(const std::wstring& text) {
    int f[3] = {0, 0, 0};
    if (!ReadNumbers(text, L":", 3, f) && !ReadNumbers(text, L":", 2, f)) return 0;
    if (f[0] > 23 || f[1] > 59 || f[2] > 59) return 0;
    m_value = (static_cast<int64_t>(f[0]) * 3600 + f[1] * 60 + f[2]) * kSettingTicksPerSecond;
    return 1;
}

int stTimerTime::ToText(std::wstring& out) const {
    const int64_t secs = (m_value < 0 ? 0 : m_value) / kSettingTicksPerSecond % 86400;
    char buf[32];
    std::snprintf(buf,
                  sizeof buf,
                  "%02d:%02d:%02d",
                  static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    out = Widen(buf);
    return 1;
}

int stTimerMin::SetFromText(const std::wstring& text) {
    int f[2];
    if (!ReadNumbers(text, L":", 2, f)) return 0;  // nothing changes
    if (f[1] > 59) return 0;
    // Minutes and seconds, kept as seconds in the low word so that the text
    // reads back the same.
    m_value = static_cast<int64_t>(f[0]) * 60 + f[1];
    return 1;
}

int stTimerMin::ToText(std::wstring& out) const {
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(m_value) & 0xFFFFFFFFu);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u", low / 60, low % 60);
    out = Widen(buf);
    return 1;
}

int stTimerCondition::PartToText(int kind, std::wstring& out) const {
    switch (kind) {
        case 2:
            date.ToText(out);
            break;
        case 3:
            time.ToText(out);
            break;
        case 4:
            minutes.ToText(out);
            break;
        default:
            break;
    }
    return 1;
}

int TimerPartToText(int kind, const stTimerCondition& cond, std::wstring& out) {
    return cond.PartToText(kind, out);
}

int TimerPartFromText(int kind, const std::wstring& text, stTimerCondition& cond) {
    switch (kind) {
        case 2:
            return cond.date.SetFromText(text);
        case 3:
            return cond.time.SetFromText(text);
        case 4:
            return cond.minutes.SetFromText(text);
        default:
            return 0;
    }
}

namespace {
// Identification defaults per model id: the channel count and whether the
// logger comes with the default two units (Kelmar has no default units).
struct ModelDefaults {
    int32_t channelCount;
    bool twoUnits;
};
// clang-format off
constexpr ModelDefaults kModelDefaults[] = {
    {0, false},    // NOP
    {10, true},    // Arvex
    {200, true},   // Dulvo
    {8, true},     // Hovra
    {0, false},    // Kelmar
    {10, true},    // Bortz
    {200, true},   // Ermak
    {8, true},     // Istel
    {4, true},     // Jorvan
    {200, true},   // Lumsar
    {10, true},    // Cimra
    {300, true},   // Fenzu
};
// clang-format on
}  // namespace

void stDeviceInfo::Reset(int32_t id, int32_t appCsvSeparator, int32_t appDecimalMark) {
    csvSeparator = appCsvSeparator;
    decimalMark = appDecimalMark;
    infoVector.clear();
    infoWord1 = infoWord2 = infoWord3 = 0;
    pzChannelCount = wlChannelCount = rtStartChannel = firmwareVersion = 0;
    for (int i = 0; i < 5; ++i) wlUnitList[i] = rtUnitList[i] = rtChannelCount[i] = 0;
    for (int i = 0; i < 100; ++i) {
        unitType[i] = kx::kUnitNc;
        infoList[i] = 0;
        lpKind[i] = kx::kLpOff;
    }
    for (auto& row : infoTable)
        for (int32_t& v : row) v = 0;
    modelId = id;
    if (id < kx::kModelArvex || id > kx::kModelFenzu) return;
    const ModelDefaults& d = kModelDefaults[id];
    channelCount = d.channelCount;
    if (!d.twoUnits) {
        unitCount = logicChannelCount = pulseChannelCount = 0;
        return;
    }
    unitCount = 2;
    logicChannelCount = 4;
    pulseChannelCount = 4;
    unitType[0] = kx::kUnitM;
    unitType[1] = kx::kUnitLp;
    lpKind[0] = kx::kLpOff;
    lpKind[1] = kx::kLpOff;
}

const stCalcEntry& GetCalcEntryOrDefault(const std::vector<stCalcEntry>& list, int index) {
    static const stCalcEntry kDefault;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return kDefault;
    return list[static_cast<size_t>(index)];
}

void stDeviceSetting::InitGeneralPart() {
    auto fresh = std::make_unique<stDeviceSettingBody>();
    Body() = std::move(*fresh);
    for (auto& t : timer) t.date.SetValue(static_cast<int64_t>(LocalFileTimeNow().value));
}
