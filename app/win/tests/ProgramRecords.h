// A simulated logger measuring for the whole-program tests: its records in the layout the program
// reads from it, streamed in the background, with the values the read-back of a recording file
// expects (kx::test::SentValue).
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "connections/SlaveTable.h"
#include "connections/tests/ConnectionRig.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

namespace kx::test::program {

// Channels 1, 2 and 5 of the logger measure.
inline void MeasureSomeChannels(kx::test::CSimLogger& logger) {
    for (const char* channel : {"1", "2", "5"})
        logger.SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
}

// The live column list the program builds for the logger as it is now: a logger of the model that
// took every setting the program wrote to the simulated one (which measures channels 1, 2 and 5 at
// its sampling interval),
// read as the first read of a connection reads it (every setting). Streamed in another layout
// (that of a bare slot open), the program would store gap fillers.
struct stRecordLayout {
    std::vector<stDataColumn> columns;
    int recordBytes = 0;
    int samplingIndex = 0;
};
inline bool ReadRecordLayout(kx::test::CLoggerSim& logger, stRecordLayout& layout) {
    constexpr uint32_t kAddress = 0x0A000078;
    kx::test::TableRig rig;
    kx::test::CSimLogger& copy = *rig.bus.AddTcp(kAddress, kx::test::SimModel::Kelmar).Logger();
    MeasureSomeChannels(copy);
    if (logger.Logger()->Has(":DATA:SAMP")) copy.SetValue(":DATA:SAMP", logger.Logger()->Value(":DATA:SAMP"));
    for (const std::string& line : logger.Script().Received())
        if (line.find('?') == std::string::npos && line.rfind(":MEAS", 0) != 0 && line.rfind(":SYNC", 0) != 0)
            copy.Answer(line);
    CSlaveTable* window = kx::test::OpenLanSlot(rig, 0, kAddress, kx::kModelKelmar);
    if (!window || !window->GetSlaveCommand() || window->GetSlaveCommand()->GetAllSettings(0, 0) != 1)
        return false;
    CSettingParam* live = window->GetSettingParam();
    if (live == nullptr || live->BuildDataOrder(nullptr) != 1) return false;
    const stDeviceSetting& r = *live->GetRecord();
    layout.columns.assign(r.dataOrder.begin(), r.dataOrder.begin() + r.dataOrderEnd);
    layout.recordBytes = r.recordBytes;
    layout.samplingIndex = r.samplingIndex;
    return layout.recordBytes > 0;
}

// Records first..first+count-1 in that layout, big-endian.
inline std::string LayoutRecords(const stRecordLayout& layout, int64_t first, int count) {
    std::string block;
    for (int64_t n = first; n < first + count; ++n) {
        std::string record;
        for (const stDataColumn& c : layout.columns) {
            const auto v = static_cast<uint32_t>(kx::test::SentValue(c, n));
            for (int b = c.width - 1; b >= 0; --b) record += static_cast<char>((v >> (8 * b)) & 0xFF);
        }
        record.resize(static_cast<size_t>(layout.recordBytes), '\0');
        block += record;
    }
    return block;
}

// The logger measuring: records 0, 1, ... come into its stream, 20 every 50 ms, until Stop() or
// until `limit` of them are made (none when negative).
class CMeasuring {
public:
    CMeasuring(kx::test::CLoggerSim& logger, stRecordLayout layout, int64_t limit = -1)
        : m_thread([this, &logger, layout, limit] {
              using namespace std::chrono_literals;
              while (!m_stop.load()) {
                  const int64_t made = m_made.load();
                  const int count = limit < 0 ? 20 : static_cast<int>(std::min<int64_t>(20, limit - made));
                  if (count <= 0) break;
                  logger.Logger()->QueueRecords(LayoutRecords(layout, made, count), count);
                  m_made += count;
                  std::this_thread::sleep_for(50ms);
              }
          }) {}
    ~CMeasuring() { Stop(); }
    CMeasuring(const CMeasuring&) = delete;
    CMeasuring& operator=(const CMeasuring&) = delete;
    int64_t Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_made.load();
    }
    int64_t Made() const { return m_made.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_made{0};
    std::thread m_thread;
};

}  // namespace kx::test::program
