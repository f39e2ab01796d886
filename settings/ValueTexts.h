// Sensor values as texts: fixed-point words of the channel record to and
// from the texts the pages show and the logger receives. Texts read from the
// user follow the program's decimal-mark setting; texts for loggers carry a
// point.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/ChannelRecords.h"

// With the comma setting, every ',' becomes '.'.
void NormalizeDecimalComma(std::wstring& text);

// Exact decimal fixed point: the value of the text times 10^decimals,
// truncated toward zero (no binary rounding); 0 for a text without a number.
namespace kx {
int64_t ParseFixedPoint(const std::wstring& text, int decimals);
}  // namespace kx

int32_t ParseIntText(const std::wstring& text);
std::wstring FormatFixed4(int64_t value);
std::wstring FormatFixed4Member(const stRangeText& rec);
void ParseFixed4Text(const std::wstring& text, stRangeText& rec);
void ParseSensitivityIntText(const std::wstring& text, stChannelSetting& ch);
std::wstring FormatSensitivityText(const stChannelSetting& ch);
// Reads the value the text says (1.5 gives 15000).
void ParseSensitivityFixedText(const std::wstring& text, stChannelSetting& ch);
std::wstring GetSensitivityUnitText(int32_t inputType);
std::wstring FormatRatedCapacityText(const stSensorRated& r);
void ParseRatedCapacityText(const std::wstring& text, stSensorRated& r);
std::wstring FormatRatedOutputText(const stSensorRated& r);
void ParseRatedOutputText(const std::wstring& text, stSensorRated& r);
std::wstring FormatRatedCapacityUnitText(const stSensorRated& r);
void ParseRatedCapacityUnitText(const std::wstring& text, stSensorRated& r);
std::wstring FormatRatedOutputUnitText(const stSensorRated& r);
void ParseRatedOutputUnitText(const std::wstring& text, stSensorRated& r);
void ParseSensitivityText(const std::wstring& text, stSensorRated& r);
std::wstring FormatRecordNumberText(const stRangeText& r);
std::wstring FormatScaledFixed(double value, int flag);
std::wstring FormatScaledFixedText(const stMicSetting& mic);
void SetScaledFixed(stMicSetting& mic, double value);
void ParseScaledFixedText(const std::wstring& text, stMicSetting& mic);
std::wstring FormatFixed2(int32_t value);
// Follows the decimal-mark setting like every other user text.
void ParseMicLossText(const std::wstring& text, stMicSetting& mic);

// Remote-monitoring connection record of the cloud service.
struct stRemoteServiceParam {
    int32_t serviceId = 0;
    int32_t serviceWord = 0;
    std::wstring serviceText;
    int32_t serviceIndex = -1;
    std::wstring serviceText2;
    std::wstring brokerHost;
    std::wstring userName;
    std::wstring password;
    std::wstring serviceText3;
    std::wstring loggerSerial;

    stRemoteServiceParam() { Reset(); }
    void Reset();
    // userName without "-", then loggerSerial, then "PC2".
    std::wstring GetClientId() const;
    void CopyFrom(const stRemoteServiceParam& o) { *this = o; }

    // The broker host a reset record takes; a setting of the program.
    static void SetDefaultBrokerHost(const std::wstring& host);
    static std::wstring GetDefaultBrokerHost();
};
