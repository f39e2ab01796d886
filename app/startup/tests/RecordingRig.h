// Recordings from the simulated logger through the program's own controllers, data files and
// headers: a connection window on an in-memory logger, the records the logger streams, and the
// data file read back through its own header.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "connections/tests/ConnectionRig.h"
#include "settings/SettingParam.h"

class CTmpFileCtrlEx;

namespace kx::test {

// Channels 1, 2 and 5 of the first unit measure; the others, and every channel of another analog
// unit, stay off and are not recorded. The column list is built again.
bool MeasureSomeChannels(CSettingParam& live);

// The value the logger sends for a column of record n: analog channels carry the record number
// and their unit and channel (inside every range), a pulse counter the record number, the status
// word the bit of a running recording (records count only while it is set), the rest 0.
int32_t SentValue(const stDataColumn& column, int64_t n);
// Records first..first+count-1 of the live column list, big-endian, as the logger streams them.
std::string StreamRecords(const CSettingParam& live, int64_t first, int count);
// The same with the analog channels' values from analog(column, n); the other columns as above.
std::string StreamRecords(const CSettingParam& live, int64_t first, int count,
                          const std::function<int32_t(const stDataColumn&, int64_t)>& analog);

// A window whose controllers (made by the installed factory) record into path.
struct SimRecording {
    CMemoryLogger* logger = nullptr;
    CSlaveTable* window = nullptr;
    CTmpFileCtrlEx* ctrl = nullptr;
};
// Opens the logger in slot (with bulkRead, reads every setting of the logger first, as the first
// read of a connection does), starts its writers, begins the recording and the free run; the
// failure as a message.
::testing::AssertionResult StartSimRecording(TableRig& rig, int slot, uint32_t address, SimModel sim,
                                             int model, const std::filesystem::path& path, SimRecording& out,
                                             bool bulkRead = false);
// Records the window's level 0 has taken.
int64_t RecordedCount(const SimRecording& recording);

// The file read through its own header: every record it holds as the logger sent it, in order
// from record 0, and exactly `expected` of them (any number when negative). The file's size must
// fit the header's record size.
// The file's record 0 is the logger's record firstSent; when negative, whichever record the file's
// first measured value names (a recording that began while the logger was streaming).
struct ReadBack {
    int64_t headerCount = -1;
    int64_t records = -1;
    int64_t firstSent = 0;
};
::testing::AssertionResult ReadBackAsSent(const std::filesystem::path& path, int64_t expected,
                                          ReadBack* got = nullptr, int64_t firstSent = 0);
// The same for a CSV data file: every line has as many fields as the header's caption row, and the
// lines read back through the header's column list as the logger sent them.
::testing::AssertionResult ReadBackCsvAsSent(const std::filesystem::path& path, int64_t expected);

}  // namespace kx::test
