/*
 * Converts settings between their stored integers and the text a user sees or types. Fractions are
 * kept as scaled integers, so 1.25 with four decimals is stored as 12500. Output is printed with a
 * point and switched to a comma if that mark is set; input goes the other way before
 * ParseFixedPoint reads it. Formatter and parser of a field must therefore agree on its scale. The
 * end of the file handles the remote service record and its mutex-guarded default broker host.
 */
#include "settings/ValueTexts.h"

#include "vocabulary/Codes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "core/values/NumberFormat.h"

using namespace kx;

namespace {

bool Comma() {
    return GetDecimalMark() == kDecimalMarkComma;
}

std::wstring Widen(const char* s) {
    std::wstring w;
    while (*s) w.push_back(static_cast<wchar_t>(*s++));
    return w;
}

std::wstring ForUser(std::wstring t) {
    if (Comma()) std::replace(t.begin(), t.end(), L'.', L',');
    return t;
}

std::wstring Printf(const char* format, double v) {
    // snprintf cuts longer output to 63 characters and a terminator, so a huge double loses digits
    // but can't overrun the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return Widen(buf);
}

std::wstring PrintInt(int64_t v) {
    return std::to_wstring(v);
}

// Leading integer of a text (no decimal-comma rule).
int32_t PlainInt(const std::wstring& t) {
    return static_cast<int32_t>(ParseFixedPoint(t, 0));
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void NormalizeDecimalComma(std::wstring& text) {
    if (Comma()) std::replace(text.begin(), text.end(), L',', L'.');
}

// Reads sign, digits and fraction without floating point, so no rounding error creeps in. With
// four decimals "-1.23456" gives -12345: surplus digits are dropped, not rounded. Reading stops at
// the first character that doesn't fit, and text without a leading number gives 0.
int64_t kx::ParseFixedPoint(const std::wstring& text, int decimals) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) neg = text[i++] == L'-';
    int64_t v = 0;
    constexpr int64_t kCap = INT64_C(1) << 50;  // far above every field, far below overflow
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        // Once the cap is reached further digits are skipped, not added. The value is then already
        // far outside int32_t, so Saturate turns it into the nearest limit.
        if (v < kCap) v = v * 10 + (text[i] - L'0');
        ++i;
    }
    int taken = 0;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
            if (taken < decimals) {
                if (v < kCap) v = v * 10 + (text[i] - L'0');
                ++taken;
            }
            ++i;
        }
    }
    // Pads short fractions to the full scale: "2.5" with four decimals arrives as 25 and leaves as
    // 25000.
    for (; taken < decimals; ++taken)
        if (v < kCap) v *= 10;
    return neg ? -v : v;
}

int32_t ParseIntText(const std::wstring& text) {
    std::wstring t = text;
    NormalizeDecimalComma(t);
    return Saturate(ParseFixedPoint(t, 0));
}

std::wstring FormatFixed4(int64_t value) {
    return ForUser(Printf("%.4f", static_cast<double>(value) / 10000.0));
}

std::wstring FormatFixed4Member(const stRangeText& rec) {
    return FormatFixed4(rec.coefficient);
}

void ParseFixed4Text(const std::wstring& text, stRangeText& rec) {
    std::wstring t = text;
    NormalizeDecimalComma(t);
    rec.coefficient = Saturate(ParseFixedPoint(t, 4));
}

// Stores the whole number unscaled: "25" becomes 25, while ParseSensitivityFixedText makes it
// 250000. FormatSensitivityText divides by 10000 and so matches the fixed version.
void ParseSensitivityIntText(const std::wstring& text, stChannelSetting& ch) {
    ch.sensitivity = ParseIntText(text);
}

std::wstring FormatSensitivityText(const stChannelSetting& ch) {
    return FormatFixed4(ch.sensitivity);
}

void ParseSensitivityFixedText(const std::wstring& text, stChannelSetting& ch) {
    std::wstring t = text;
    NormalizeDecimalComma(t);
    ch.sensitivity = Saturate(ParseFixedPoint(t, 4));
}

std::wstring GetSensitivityUnitText(int32_t inputType) {
    if (inputType == kInpIepe || inputType == kInpIepeRms) return L"mV/(m/s2)";
    if (inputType == kInpCharge || inputType == kInpChargeRms) return L"pC/(m/s2)";
    return {};
}

std::wstring FormatRatedCapacityText(const stSensorRated& r) {
    return PrintInt(r.ratedCapacity);
}
void ParseRatedCapacityText(const std::wstring& text, stSensorRated& r) {
    r.ratedCapacity = ParseIntText(text);
}
std::wstring FormatRatedOutputText(const stSensorRated& r) {
    return PrintInt(r.ratedOutput);
}
void ParseRatedOutputText(const std::wstring& text, stSensorRated& r) {
    r.ratedOutput = ParseIntText(text);
}
std::wstring FormatRatedCapacityUnitText(const stSensorRated& r) {
    return PrintInt(r.ratedCapacityUnit);
}
void ParseRatedCapacityUnitText(const std::wstring& text, stSensorRated& r) {
    r.ratedCapacityUnit = PlainInt(text);
}
std::wstring FormatRatedOutputUnitText(const stSensorRated& r) {
    return PrintInt(r.ratedOutputUnit);
}
void ParseRatedOutputUnitText(const std::wstring& text, stSensorRated& r) {
    r.ratedOutputUnit = PlainInt(text);
}
void ParseSensitivityText(const std::wstring& text, stSensorRated& r) {
    r.ratedCapacity = PlainInt(text);
}
std::wstring FormatRecordNumberText(const stRangeText& r) {
    return PrintInt(r.value);
}

std::wstring FormatScaledFixed(double value, int flag) {
    return ForUser(Printf(flag == 1 ? "%.2f" : "%.4f", value));
}

std::wstring FormatScaledFixedText(const stMicSetting& mic) {
    if (mic.micUnit == 1) return FormatScaledFixed(mic.micSensitivity / 100.0, 1);
    return FormatScaledFixed(mic.micSensitivity / 10000.0, 0);
}

void SetScaledFixed(stMicSetting& mic, double value) {
    // Cuts towards zero, so 1.239 under unit 1 is stored as 123.
    const double scaled = std::trunc(value * (mic.micUnit == 1 ? 100.0 : 10000.0));
    // NaN and infinity become 0. The clamp has to come before the cast, since converting a double
    // outside the integer's range is undefined.
    mic.micSensitivity = std::isfinite(scaled)
                             ? Saturate(static_cast<int64_t>(std::clamp(scaled, -2147483648.0, 2147483647.0)))
                             : 0;
}

void ParseScaledFixedText(const std::wstring& text, stMicSetting& mic) {
    std::wstring t = text;
    NormalizeDecimalComma(t);
    mic.micSensitivity = Saturate(ParseFixedPoint(t, mic.micUnit == 1 ? 2 : 4));
}

std::wstring FormatFixed2(int32_t value) {
    return ForUser(Printf("%.2f", value / 100.0));
}

void ParseMicLossText(const std::wstring& text, stMicSetting& mic) {
    std::wstring t = text;
    NormalizeDecimalComma(t);
    mic.micLoss = Saturate(ParseFixedPoint(t, 2));
}

namespace {
std::mutex g_brokerMutex;
std::wstring g_defaultBroker;
}  // namespace

void stRemoteServiceParam::SetDefaultBrokerHost(const std::wstring& host) {
    std::lock_guard<std::mutex> lock(g_brokerMutex);
    g_defaultBroker = host;
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// host.
std::wstring stRemoteServiceParam::GetDefaultBrokerHost() {
    std::lock_guard<std::mutex> lock(g_brokerMutex);
    return g_defaultBroker;
}

// serviceIndex restarts at -1, not 0. The broker host is copied at this moment; a default set
// later reaches this record only at its next Reset.
void stRemoteServiceParam::Reset() {
    serviceId = 0;
    serviceWord = 0;
    serviceIndex = -1;
    serviceText.clear();
    serviceText2.clear();
    brokerHost = GetDefaultBrokerHost();
    userName.clear();
    password.clear();
    serviceText3.clear();
    loggerSerial.clear();
}

std::wstring stRemoteServiceParam::GetClientId() const {
    // Works on a copy so userName keeps its dashes. User "ab-cd" with serial "123" gives
    // "abcd123PC2"; dashes in the serial would stay.
    std::wstring user = userName;
    user.erase(std::remove(user.begin(), user.end(), L'-'), user.end());
    return user + loggerSerial + L"PC2";
}
