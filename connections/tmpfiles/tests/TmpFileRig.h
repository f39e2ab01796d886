// Real files for the temporary recording files: a plain data-file format of the tests' own behind
// the data-file and header seam (a fixed header line with the record count, then the records as
// 32-bit values, maxima after minima for paired files), with a writer that can be made slow or
// failing; a settings object with a small data order; a host that keeps what it was told.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "connections/tmpfiles/tests/NullTmpFileHost.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"

namespace kx::test {

inline constexpr int kRigHeaderBytes = 64;

// The columns of the rig's data order: analog (kind 1), pulse (2), logic (3), alarm output (8) and
// the flag word (10).
inline constexpr int kRigColumns = 5;
inline constexpr int kRigFlagColumn = 4;
inline constexpr int kRigStatusColumn = 3;

// A settings object of the rig's data order at a sampling row of the given interval.
std::unique_ptr<CSettingParam> MakeRigSettings(int64_t intervalMicros);
// The sampling-table row of an interval (-1 when none).
int SamplingRowOf(int64_t intervalMicros);

// One record of the rig: analog = n, pulse = n * 3, logic = n & 7, status 0, flags 1 (triggered).
void MakeRecord(int64_t n, int32_t* record, int32_t flags = 1);
// The free run's raw form of records first..first+count-1 (big-endian, the rig's widths).
std::vector<uint8_t> RawRecords(int64_t first, int count, int32_t flags = 1);
inline constexpr int kRigRawBytes = 2 + 4 + 2 + 2 + 4;

// A logger of a real model whose records are the flag word and ten 16-bit mark words, for
// recordings through the program's own data files and headers: 20 bytes a record in the file.
inline constexpr int kMarkFileRecordBytes = 20;
inline constexpr int kMarkRawRecordBytes =
    4 + kMarkFileRecordBytes;  // the flag word (not stored), then the marks
ParamPtr MarkFileSettings(int64_t intervalMicros);
// The free run's form of count such records: flag word 1 (triggered), then the marks, big-endian.
std::string RawMarkRecords(int count);

// What the data files of the rig do; shared by every file the factory makes.
struct RigDisk {
    std::atomic<bool> failOpen{false};
    std::atomic<bool> failWrite{false};
    std::atomic<int> writeDelayMs{0};
    std::atomic<int64_t> failReadFrom{-1};  // reads from this record on fail (-1 never)
    std::atomic<int> writes{0};
    std::atomic<int> patches{0};
    std::atomic<int> triggerPatches{0};  // trigger lines (48, 54) patched
    // While closed, every write waits at the gate (a stalled disk).
    void CloseGate();
    void OpenGate();
    bool WaitingAtGate() const { return waiting.load() > 0; }
    void PassGate();

    std::mutex lock;
    std::condition_variable opened;
    bool gateClosed = false;
    std::atomic<int> waiting{0};
};

class RigFileFactory : public IRecordFileFactory {
public:
    explicit RigFileFactory(std::shared_ptr<RigDisk> disk) : m_disk(std::move(disk)) {}
    std::unique_ptr<IRecordDataFile> CreateDataFile(const std::wstring& path, int32_t level) override;
    std::unique_ptr<IRecordFileHeader> CreateHeaderForModel(CSettingParam* settings) override;

private:
    std::shared_ptr<RigDisk> m_disk;
};

// Installs the rig's factory for the life of the object.
struct RigInstall {
    std::shared_ptr<RigDisk> disk = std::make_shared<RigDisk>();
    RigFileFactory factory{disk};
    RigInstall() { SetRecordFileFactory(&factory); }
    ~RigInstall() { SetRecordFileFactory(nullptr); }
};

// The file of the rig read back: the header's count and the records (columns each, maxima after
// minima when paired). countFromSize: the count recovered from the file size instead.
struct RigFile {
    int64_t headerCount = -1;
    std::vector<int32_t> values;
    int64_t Records(int columns) const { return static_cast<int64_t>(values.size()) / columns; }
};
RigFile ReadRigFile(const std::filesystem::path& path, int valuesPerRecord);
// The first of the file's records 0..count-1 that is not as MakeRecord makes it (flags 1); -1 when
// all are (the file of the rig's columns).
int64_t FirstRecordNotAsMade(const RigFile& file, int64_t count);

// A host that keeps the lines and errors it was given.
class RigHost : public CNullTmpFileHost {
public:
    void DeviceLog(int slot, const std::wstring& text) override;
    void AddDebugLog(const std::wstring& text) override;
    void ReportError(const std::wstring& text) override;
    bool HasLine(const std::wstring& part) const;
    std::vector<std::wstring> Errors() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_lines;
    std::vector<std::wstring> m_errors;
};

struct HostInstall {
    RigHost host;
    ITmpFileHost* previous = SetTmpFileHost(&host);
    ~HostInstall() { SetTmpFileHost(previous); }
};

// The controllers of these tests run with no view: a host answering "none" under every test of a
// program that includes the rig (a test's own host stands in front of it for its time).
inline CNullTmpFileHostScope g_rigSilentHost;

// Waits of a few milliseconds with generous tries: tests never wait out the program's seconds, and
// a loaded machine still gets its time.
inline stTmpFileTiming FastTiming() {
    stTmpFileTiming t;
    t.pollMs = 5;
    t.commandWaitMs = 2000;
    t.pushWaitMs = 5;
    t.pushTries = 2000;
    t.beginWaitMs = 5;
    t.beginTries = 2000;
    t.idleWaitMs = 5;
    t.idleTries = 4000;
    t.stopDrainWaitMs = 5;
    t.stopDrainTries = 2000;
    t.stopWaitMs = 5;
    t.stopTries = 4000;
    t.dummyFullWaitMs = 5;
    t.dummySkipWaitMs = 1;
    return t;
}

}  // namespace kx::test

namespace kx::test {
// A settings object whose data order reads the free run's records of recordBytes (even, at least 8)
// as: record number (pulse, 4 bytes), flag word (4 bytes), then 2-byte marks.
std::unique_ptr<CSettingParam> MakeFreeRunSettings(int recordBytes, int64_t intervalMicros);
inline int FreeRunColumns(int recordBytes) {
    return 2 + (recordBytes - 8) / 2;
}
// Records first..first+count-1 in that layout, flag word 1, marks 0.
std::string FreeRunRecords(int first, int count, int recordBytes);
// The same layout with analog columns in place of the marks, and records 0..count-1 of it whose
// analog values move (a sawtooth per column, never a range marker).
std::unique_ptr<CSettingParam> MakeFreeRunAnalogSettings(int recordBytes, int64_t intervalMicros);
std::string FreeRunAnalogRecords(int count, int recordBytes);
}  // namespace kx::test
