// The archiver command line that puts the condition files of a folder into one archive. Portable: the
// Win32 side (CArchiveEx, connections/win/ArchiveEx.h) runs it through the archiver library.
#pragma once

#include <string>

namespace kx {

// Archive formats of the add command.
constexpr int kArchiveZip = 1;
constexpr int kArchive7z = 2;

// A text that may stand between the command's quotes: no quote and no control character, so no
// path or name can end its quoted place and add switches or files of its own.
bool IsSafeArchiveText(const std::wstring& text);

// Builds the add command. archiveFolder becomes the archive's full path (folder, "\" when missing,
// name, ".", extension; an empty extension is "7Z" or "ZIP" by format). False, with nothing to run,
// for an empty archive or source folder or a text that is not safe between quotes.
bool MakeArchiveAddCommand(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                           const std::wstring& archiveName, const std::wstring& extension, int format,
                           std::wstring& command);

}  // namespace kx
