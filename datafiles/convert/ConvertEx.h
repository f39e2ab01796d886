// The conversion engine: turns a recorded data file into a new CSV or binary data file (whole,
// between two records, decimated with or without a statistic per group), converts files into a
// folder one by one, combines files of one structure into one, and compares structures for the
// replay. Runs on a conversion worker; the outcome of the last operation is the state word.
//
// Outputs are written beside their final name and take it only when complete: a failed or
// aborted run leaves nothing under the final name, and sources are only ever read.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/DataFileCtrlEx.h"

class CSettingParam;
class CFileHeaderEx;

namespace kx {

enum ConvertStateCode : int32_t {
    kConvertIdle = 0,
    kConvertRunning = 1,  // also the final value of a successful run
    kConvertFileError = 2,
    kConvertAborted = 3,
    kConvertMissing = 4,
    kConvertCsvToBinary = 5,
    kConvertRange = 6,
    kConvertNoName = 7,
    kConvertMismatch = 8,
};

// The language text of each state (the batch run's closing message), ended by the state -1.
struct stConvertStateText {
    int32_t state;
    int32_t textId;
};
extern const stConvertStateText ConvertStateTextTable[10];
// Language text id of a state; -1 for an unknown state.
int ConvertStateTextId(int32_t state);

// DecimationCode: bits 0..23 the factor (1 none), bits 24..31 the sampling index of the result.
inline int32_t DecimationFactor(int32_t code) {
    const int32_t f = static_cast<int32_t>(static_cast<uint32_t>(code) << 8) >> 8;
    return f < 1 ? 1 : f;
}
inline int32_t DecimationIndex(int32_t code) {
    return code >> 24;
}

// A settings object of a data file's header (both passes) that frees itself; null when the
// file is missing, not a data file or its header cannot be read.
struct SettingsDeleter {
    void operator()(CSettingParam* p) const;
};

// Records of a file in a logger's memory (connection kind 6), as the logger stores them: the
// binary records of a data file of the unit's settings.
class IDeviceRecordSource {
public:
    virtual ~IDeviceRecordSource() = default;
    // Up to count records from first into bytes; count receives the records delivered. False
    // when the exchange with the logger failed.
    virtual bool ReadDeviceReview(int64_t first, int& count, std::vector<uint8_t>& bytes) = 0;
    // The logger's free-run reading stands still while the records move.
    virtual void PauseFreerun() {}
    virtual void ResumeFreerun() {}
};

// The conversion dialog's choices for one unit (ConvertExecuteConvert).
struct stConvertExecute {
    CSettingParam* settings = nullptr;      // the unit's, describing the source (not changed)
    IDeviceRecordSource* device = nullptr;  // records from the logger's memory; none: the file
    std::wstring source;                    // the file, or the logger's path of the file
    std::wstring target;                    // empty: dialogTarget
    std::wstring dialogTarget;              // the dialog's folder joined with its file name
    int32_t format = 1;                     // 1 binary, 2 CSV
    int32_t area = 1;                       // 1 ALL, 2 BETWEEN the cursors
    int64_t cursorA = -1, cursorB = -1;     // record positions of the selected tab's cursors
    int32_t shrinkCode = 1;                 // the Shrink choice (-1 counts as 1)
    int32_t firstShrinkCode = 1;            // the first Shrink entry (the automatic conversion)
    int32_t statistic = 0;
    bool autoMode = false;  // opened for the automatic conversion after a recording
    int row = -1;           // the list row of this run's progress
};

}  // namespace kx

class CConvertEx {
public:
    CConvertEx();
    virtual ~CConvertEx();
    CConvertEx(const CConvertEx&) = delete;
    CConvertEx& operator=(const CConvertEx&) = delete;

    // One source (described by its settings, which are not changed) into a new file of the
    // target kind (1 binary, 2 CSV). first/last: record indexes (-1 = whole file; swapped when
    // reversed). target: the requested name on entry, the one used on return (a free copy name
    // when it exists). row: the list row the progress goes to (-1 none).
    bool Convert(const std::atomic<int>* abort, kx::IConvertProgress* progress, CSettingParam* settings,
                 const std::wstring& source, std::wstring& target, int targetKind, int64_t first,
                 int64_t last, int32_t decimationCode, int row, int statistic);
    // The dialog's choices for one unit: the area, decimation and statistic (fixed in the
    // automatic mode), then Convert. The written file's path, empty when nothing was written.
    std::wstring ConvertExecuteConvert(const std::atomic<int>* abort, kx::IConvertProgress* progress,
                                       const kx::stConvertExecute& request);
    // Records come from the logger's memory instead of the source file (none: the file).
    void SetDeviceSource(kx::IDeviceRecordSource* device) { m_device = device; }
    // One step of a batch: the source, read with its own header, into the folder under its own
    // name with the target kind's extension; written receives the path used.
    bool ConvertToFolder(const std::atomic<int>* abort, const std::wstring& source,
                         const std::wstring& folder, int targetKind, int64_t first, int64_t last,
                         int32_t factor, kx::IConvertProgress* progress = nullptr,
                         std::wstring* written = nullptr);
    // Combining: position 0 makes the target (its name made free; a name without a data-file
    // extension gets an automatic one in that place) with the first file's header; later
    // positions must match the first file's structure. Records go to a file beside the
    // target until CombineFinish gives it its name; an engine destroyed before that, or a
    // failed step, removes it.
    bool CombineFile(std::wstring& target, const std::wstring& source, int position,
                     const std::atomic<int>* abort, kx::IConvertProgress* progress = nullptr);
    bool CombineFinish(const std::wstring& target);
    // Drops an unfinished combination and its files.
    void CombineAbandon();
    // 1 when the candidate (none: also 1) has the reference's structure.
    int IsSameStructure(const CSettingParam* candidate, const CSettingParam* reference);

    int32_t GetState() const { return m_state; }
    // Records the combination holds so far.
    int64_t GetCombinedRecords() const { return m_sig.total; }

private:
    struct Signature {
        int32_t kind = 0;
        int32_t model = 0;
        int32_t units = 0;
        int32_t analog = 0;
        int32_t logic = 0;
        int32_t pulse = 0;
        int32_t dummy = 0;
        int32_t alarmForm = 0;
        int32_t valuesPerRecord = 0;
        int32_t samplingIndex = 0;
        int32_t unitTypes[100] = {};
        int64_t total = 0;
    };
    static Signature SignatureOf(const CSettingParam& settings, int32_t kind);
    static bool SameSignature(const Signature& a, const Signature& b, bool withSampling);
    bool Fail(kx::IConvertProgress* progress, int32_t state, const wchar_t* what);

    int32_t m_state = kx::kConvertIdle;
    kx::IDeviceRecordSource* m_device = nullptr;
    // The combination between its first file and CombineFinish.
    Signature m_sig;
    CSettingParam* m_combineSource = nullptr;  // the first file's settings
    CSettingParam* m_combineSettings = nullptr;
    CFileHeaderEx* m_combineHeader = nullptr;
    std::wstring m_combineTarget;  // reserved final name (an empty file until finished)
    std::wstring m_combineWork;    // the file the records go to
};
