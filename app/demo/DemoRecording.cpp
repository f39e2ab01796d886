/*
 * Produces a recording by driving a simulated logger through the connection window and its
 * temporary-file controller, then opens the finished file to check its record count. DemoRecord
 * lays the DemoWave values out in the column order of the live settings, and these bytes are
 * queued in the logger and reach the controller through the free run. The steps depend on each
 * other: inputs are set before the column list is built, and the list before the temporary files
 * are created. A failed step comes back as a text.
 */
#include "app/demo/DemoRecording.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/Recording.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx::demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAmplitude = 15000;
constexpr uint32_t kAddress = 0x7F000064;

// The record of the live column list for record n, big-endian, as the logger streams it.
std::string DemoRecord(const CSettingParam& live, int64_t n) {
    const stDeviceSetting& r = *live.GetRecord();
    std::string record;
    // Counts the analog columns met so far, so waves are given out in column order; a fifth analog
    // column would carry wave 0 again.
    int analog = 0;
    for (int i = 0; i < r.dataOrderEnd; ++i) {
        const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
        // A column of a kind not handled below keeps zero but still takes its width, so the
        // columns behind it stay in place.
        int32_t value = 0;
        if (c.kind == kDataAnalog)
            value = DemoWave(analog++ % kDemoChannels, n);
        else if (c.kind == kDataStatus)
            value = 1;  // the bit of a running recording: the records count
        // The shifts work on the unsigned form, so negative values split into their two's
        // complement bytes: in a column two bytes wide, -12000 is 0xD120 and goes out as D1, then
        // 20.
        const auto v = static_cast<uint32_t>(value);
        for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
    }
    // Brings the record to the exact length the settings announce, filling with zero bytes where
    // the columns end earlier.
    record.resize(static_cast<size_t>(r.recordBytes), '\0');
    return record;
}

}  // namespace

int32_t DemoWave(int channel, int64_t n) {
    // The remainder is taken in integers, so the phase stays exact for large n: record 750 gives
    // 250 / 500 = 0.5.
    const double phase = static_cast<double>(n % kDemoPeriod) / kDemoPeriod;
    double value = 0;
    switch (channel) {
        case 0:  // sine
            value = std::sin(2 * kPi * phase);
            break;
        case 1:  // triangle, twice the frequency
            // Starts at 0 and rises: phase 0 gives 1 - 4 * 0.25 = 0, phase 0.125 the peak 1, phase
            // 0.375 the trough -1. One cycle takes 250 records.
            value = 1 - 4 * std::abs(std::fmod(2 * phase + 0.25, 1.0) - 0.5);
            break;
        case 2:  // square
            value = phase < 0.5 ? 0.8 : -0.8;
            break;
        default: {  // a slow sine with a faster one on top
            // The slow part needs 2000 records for a cycle and the fast one 62.5. Their factors
            // add up to 0.95, so the sum stays within 14250.
            const double slow = static_cast<double>(n % (4 * kDemoPeriod)) / (4 * kDemoPeriod);
            value = 0.7 * std::sin(2 * kPi * slow) + 0.25 * std::sin(2 * kPi * 8 * phase);
            break;
        }
    }
    // No wave exceeds 1 in size, so results lie within -15000 to 15000 and fit a signed 16-bit
    // value.
    return static_cast<int32_t>(std::lround(value * kAmplitude));
}

std::wstring MakeDemoRecording(const std::wstring& path, int records) {
    using namespace std::chrono_literals;
    test::TableRig rig;
    test::CMemoryLogger& logger = rig.bus.AddTcp(kAddress, test::SimModel::Kelmar);
    CSlaveTable* window = test::OpenLanSlot(rig, 0, kAddress, kModelKelmar);
    if (window == nullptr) return L"the simulated logger did not open";
    CSettingParam* live = window->GetSettingParam();
    if (live == nullptr || live->GetRecord()->units.empty()) return L"the logger has no settings";
    stDeviceSetting& r = *live->GetRecord();
    if (r.units[0].channels.size() < static_cast<size_t>(kDemoChannels))
        return L"the logger has too few channels";
    auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand());
    CSlaveCommand* command = layer ? layer->Command() : nullptr;
    if (command == nullptr) return L"the logger has no command layer";
    for (int c = 0; c < kDemoChannels; ++c) {
        r.units[0].channels[static_cast<size_t>(c)].inputType = kInpDc;
        // The channel's range and span as the logger holds them, so the file's scales are the
        // logger's and hold the waves.
        int range = 0;
        LimitPair span;
        // The settings count channels within a unit, while the command calls take one flat number
        // across the units.
        const int flat = live->ToFlatChannel(0, c);
        if (command->GetAmpRange(flat, range, kInpDc, 1) != 1 || command->GetSpan(flat, span, 1) != 1)
            return L"the logger's range or span did not read";
    }
    // Built after the input types are set, since DemoRecord and the file's header both follow this
    // list.
    if (live->BuildDataOrder(nullptr) != 1 || r.recordBytes <= 0) return L"no column list for the channels";
    if (window->CreateTmpFileCtrls() != 1 || window->StartTmpFileWriters() != 1)
        return L"the temporary files did not start";
    auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
    if (ctrl == nullptr) return L"no temporary-file controller";
    // The program's recording start stamps the start time before the header is written; the
    // demonstration begins its file itself, so it stamps the time the same way.
    CRecordingCommands times;
    times.StampRecordStartTime(*window);
    if (!ctrl->BeginRecording(path, 0, false, false, false, false)) return L"the recording did not begin";
    rig.table.StartFreeRun(0);
    // Records are queued once the logger is streaming, not before.
    if (!test::WaitStreaming(logger)) return L"the free run did not start";
    constexpr int kBlock = 250;
    for (int first = 0; first < records; first += kBlock) {
        // The last block may be shorter: 1200 records go out as four blocks of 250 and one of 200.
        const int count = std::min(kBlock, records - first);
        std::string block;
        for (int n = first; n < first + count; ++n) block += DemoRecord(*live, n);
        logger.Logger()->QueueRecords(block, count);
    }
    // A time-out is remembered rather than returned here, so the thread is still stopped and the
    // file closed before the error is reported.
    const bool all = test::WaitFor([&] { return ctrl->GetFileInfo(0)->GetRecordedCount() >= records; }, 120s);
    window->StopFreerunThread();
    times.UpdateRecordingTimes(*window);
    ctrl->EndRecording(0);
    window->DeleteTmpFileCtrls();
    if (!all) return L"the recording did not take every record";
    std::wstring error;
    // The settings object is released through the class's own DeleteFactory, not by a plain
    // delete.
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> file(CreateSettingParamFromFile(path, 0, &error),
                                                                  &CSettingParam::DeleteFactory);
    if (!file) return L"the file does not read back: " + error;
    if (file->GetRecord()->counts != records)
        return L"the file holds " + std::to_wstring(file->GetRecord()->counts) + L" records";
    return std::wstring();
}

}  // namespace kx::demo
