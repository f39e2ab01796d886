// Analog-output, interface and wireless-LAN records embedded in the settings
// record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/DataColumn.h"

// The signal generator of an analog-output channel; implemented by the pages.
class ISignalGenerator {
public:
    virtual ~ISignalGenerator() = default;
    // A new generator with the same settings; copies of a channel own theirs.
    virtual std::unique_ptr<ISignalGenerator> Clone() const = 0;
    // Prepares the generator (the output transfer passes -1 before the first block).
    virtual void Prepare(int /*step*/) {}
    // The 16-bit output value of step n, within -22000..22000.
    virtual int16_t Value(int64_t /*step*/) const { return 0; }
    // The values of count steps from first (one call per block of output data).
    virtual void Fill(int64_t first, int count, int16_t* out) const {
        for (int i = 0; i < count; ++i) out[i] = Value(first + i);
    }
};

// Waveform settings of one analog-output channel.
class stOutputCh {
public:
    stOutputCh() = default;
    virtual ~stOutputCh() = default;
    // A copy gets its own generator (or none), never the source's object.
    stOutputCh(const stOutputCh& o) { *this = o; }
    stOutputCh& operator=(const stOutputCh& o);

    int32_t waveform = 1;       // data type: 1 none, 2 channel data, 3 level, 4-6 periodic, 7 with duty
    int32_t sourceChannel = 0;  // flat channel of the file column (waveform 2)
    int32_t sourceUnit = 0;     // position of that channel, sent as "CH%d-%d" plus one
    int32_t sourceIndex = 0;
    int32_t sourceOrder = 0;  // data-order index of that channel
    // offset, amplitude, frequency, phase, phase of data type 7, duty cycle
    double values[6] = {0.0, 1.0, 1.0, 0.0, 0.0, 50.0};
    int32_t range = 11;
    int32_t filter = 1;
    int32_t outputWord = 0;
    int32_t fileColumn = -1;                      // column index of the source in the file's data order
    std::unique_ptr<ISignalGenerator> generator;  // owned
};

// Analog-output file playback settings ("$Dco").
class stOutput {
public:
    stOutput();
    virtual ~stOutput();
    stOutput(const stOutput& o);
    stOutput& operator=(const stOutput& o);

    int32_t outputWord = 0;
    int32_t synchronize = 0;
    int32_t repeat = 0;
    int32_t stopAlarmChannel = -1;  // -1 "Off", else the 0-based channel
    int32_t stopLevel = 0;
    int32_t operation = 0;
    int32_t samplingIndex = 0;
    int64_t dataPoints = 1000;  // at most 128000000
    int32_t fileSource = 1;     // 1 a PC file, 2 a logger file
    int32_t outputSource = 0;   // 2 "RAM", otherwise "File"
    std::wstring firstPath;     // logger file path
    std::wstring secondPath;    // PC file path
    int32_t sourceSamplingIndex = 0;
    int64_t outputPoints = 128000000;  // records of the file to play
    int32_t sourceChannelCount = -1;
    std::vector<stDataColumn> channelList;  // data-order columns of the file to play
    int32_t loadResult = 0;                 // result of the last output load
};

void SetOutputFileFirstPath(stOutput& out, const std::wstring& path);
void SetOutputFileSecondPath(stOutput& out, const std::wstring& path);
void SetOutputFileSourcePath(stOutput& out, const std::wstring& path);

// Wired interface settings.
struct stDeviceConnection {
    int32_t usbId = 0;
    int32_t groupId = 0;
    uint32_t ipAddress = 0;  // first octet in the highest byte
    uint32_t subnetMask = 0;
    uint32_t gateway = 0;
    int32_t port = 8023;
    int32_t connWord = 0;
    uint32_t dns = 0;
    int32_t keepAlive = 0;
    int32_t dhcp = 1;         // 2 on
    std::wstring domainName;  // host name
    std::wstring macAddress;
    int32_t connWord2 = 0;
    int32_t connWord3 = 1;
    bool operator==(const stDeviceConnection&) const = default;
};

// Wireless LAN settings as texts (":JSON:WLAN?").
struct stWlanSetting {
    std::wstring ssid, encryption, wepKey, passPhrase, channel, stealth, networkMode, signalStrength,
        macAddress, extra;
};

// Two numbers and twenty texts, assigned as a whole.
struct stTextBlock {
    int32_t word[2] = {0, 0};
    std::wstring texts[20];
};
void CopyTwentyTextRecord(stTextBlock& to, const stTextBlock& from);
