#pragma once
// Where the program's files live and how data files are named. Paths are texts
// with "\" separators; positions count characters from 0.
#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"
#include "core/util/DateStamp.h"

namespace kx {
constexpr int kCsidlPersonal = 0x05;
constexpr int kCsidlProgramFiles = 0x26;
}  // namespace kx

// Path of a shell special folder without a trailing backslash; empty when unknown.
std::wstring GetSpecialFolder(int csidl);
namespace kx {
// Tests and portable builds: replaces a special folder (empty text: back to the system's).
void SetSpecialFolderOverride(int csidl, const std::wstring& path);
// The program's folder with "\" separators and a trailing "\".
std::wstring GetProgramFolderText();
}  // namespace kx

std::wstring GetLoggerRootFolder();
std::wstring GetLogFolder();
std::wstring GetIniFolder();
std::wstring GetDataFolder();
std::wstring GetTempFolderPath();
std::wstring GetTempFolder();
std::wstring GetCompFolder();
std::wstring GetImageFolder();
// The Res folder lies beside the program file: program folder + "Res\".
std::wstring GetResFolder();

int CreateFolderPath(const std::wstring& path);
std::wstring DefaultDataFileName(int kind);
int ExtensionForKind(std::wstring& text, int kind);
int ExtensionForKind2(std::wstring& path, int kind);
int FileKindOfPath(const std::wstring& path);
int DataFileKind(const std::wstring& path);
int FindDataExtension(const std::wstring& path);
std::wstring GetDataExtensionTail(const std::wstring& path);
int LastBackslash(const std::wstring& path);
int AppendPath(std::wstring& folder, const std::wstring& name);
int RemoveFileName(std::wstring& path);
std::wstring MakeFolderName(const std::wstring& path);
std::wstring GetFileNamePart(const std::wstring& path);
std::wstring GetFolderPart(const std::wstring& path);
int SplitDataFilePath(std::wstring& path, std::wstring& name, int mode, int kind);
bool FindRamPath(const std::wstring& path);
std::wstring MakeRamPath(int index);
// Names with a date take the time and the date order of the date-format code; the hub's
// forms of the same names (core/hub/HubDefaults.h) pass the local time now and the
// current code.
std::wstring AppendDateStamp(const std::wstring& text, const stSystemTime& time, kx::DateOrder order);
std::wstring MakeUnitFilePrefix(const std::wstring& text, const stSystemTime& time, int unitIndex,
                                kx::DateOrder order);
int MakeAutoDataFileName(std::wstring& folder, int kind, int unitIndex, const std::wstring& prefix,
                         const stSystemTime& time, kx::DateOrder order);
std::wstring MakeDatedFileName(int kind, const stSystemTime& time, kx::DateOrder order);
std::wstring FormatShortDateParts(const stSystemTime& time, kx::DateOrder order);
std::wstring MakeArchiveName(const stSystemTime& time, kx::DateOrder order);
// Finds a free copy name and reserves it by creating the file (in one atomic step).
// 0 when the path is a folder, no name can be formed or the file cannot be created.
int MakeCopyFileName(std::wstring& path);
int MakeReplayFileName(std::wstring& path, int index);
int MakeTempQzwName(std::wstring& path, int number, int toComp, int tag);
std::wstring ResolveModulePath(const std::wstring& relative);
std::wstring EscapePathText(const std::wstring& path);
std::wstring UnescapePathText(const std::wstring& text);

namespace kx {
// ResolveModulePath against a given program folder (no trailing backslash).
std::wstring ResolveModulePathFrom(const std::wstring& programFolder, const std::wstring& relative);
// True when name can be used as a file name inside a folder: not empty, no folder
// separators, no drive or stream colon, not "." or "..", no control characters.
bool IsSafeFileName(const std::wstring& name);
// File kind from the path alone: the upper-cased path is searched for ".CND"
// (4), ".QZV" (1), ".QZW" (3), ".DAT" (3), ".CSV" (2), ".DSA" (7) in that
// order; 0 when none is found.
int GetDataFileKind(const std::wstring& path);
}  // namespace kx
