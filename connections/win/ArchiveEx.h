// Condition-file archives through the outside archiver library "7-zip32.dll", called by ordinal:
// 1 runs one command (window 0, ANSI command, output buffer, its size; 0 = success), 10 tells whether
// an operation still runs.
#pragma once

#include <string>

class CArchiveEx {
public:
    virtual ~CArchiveEx() = default;

    // Runs one archiver command; output receives the archiver's text (or why it could not run).
    // True when the archiver reported success and finished within the wait limit.
    static bool Run(const std::wstring& command, std::wstring& output);
    // Adds every condition file of sourceFolder to the archive archiveFolder\name.extension (format 2
    // 7z, others ZIP); archiveFolder becomes the archive's full path.
    static bool Add(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                    const std::wstring& archiveName, const std::wstring& extension, int format);
    static bool Add(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                    const std::wstring& archiveName, const std::wstring& extension, int format,
                    std::wstring& output);

    // The library's name or path ("7-zip32.dll") and the longest wait for a running operation.
    static void SetLibraryName(const std::wstring& name);
    static void SetWaitLimitMs(unsigned limitMs);
};
