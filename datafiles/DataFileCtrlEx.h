// Appends every record of one data file to the end of another (the combining of data files).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CSettingParam;

namespace kx {

// Where a long file operation shows how far it is; every call comes from the worker thread
// (an implementation posts to its window). All operations are optional.
class IConvertProgress {
public:
    virtual ~IConvertProgress() = default;
    virtual void SetProgress(int /*percent*/) {}
    virtual void SetRowText(int /*row*/, int /*column*/, const std::wstring& /*text*/) {}
    virtual void SetStatusText(const std::wstring& /*text*/) {}
    virtual void WriteLog(const std::wstring& /*line*/) {}
    // An OK box with the language text of the id (the implementation shows it on its UI thread).
    virtual void ShowMessage(int /*textId*/) {}
    // A finished output file (the program adds it to the recent-file list).
    virtual void TargetWritten(const std::wstring& /*path*/) {}
};

}  // namespace kx

class CDataFileCtrlEx {
public:
    CDataFileCtrlEx() = default;
    virtual ~CDataFileCtrlEx() = default;
    CDataFileCtrlEx(const CDataFileCtrlEx&) = delete;
    CDataFileCtrlEx& operator=(const CDataFileCtrlEx&) = delete;

    // Copies the source's records (its settings' Counts) to the end of the target, 100 at a
    // time; the abort flag is read once per block. 1 when every record reached the target; 0
    // after an abort, a failed open, a read that delivered fewer records than the source holds
    // or a failed write (the records appended so far stay: the caller removes the target).
    // Binary files of one record size are copied byte for byte; otherwise records are decoded
    // and encoded, numbered on from the records the target already holds (targetRecords).
    int AppendRecords(const std::wstring& target, const std::wstring& source, CSettingParam* targetSettings,
                      CSettingParam* sourceSettings, const std::atomic<int>* abort,
                      kx::IConvertProgress* progress, int64_t targetRecords = 0);

    int64_t GetRecordsCopied() const { return m_copied; }

private:
    std::vector<int32_t> m_buffer;
    std::vector<char> m_bytes;
    int64_t m_copied = 0;
};
