#pragma once
// Deleting files and folders, and the companion files of temporary recordings.
#include <string>

int DeleteFilesInFolder(const std::wstring& folder);
int DeleteCndFiles(const std::wstring& folder);
// Never follows symbolic links or junctions: a link inside the tree is removed
// itself, what it points to is left alone.
int DeleteFolderTree(const std::wstring& folder);
int DeleteTempQzwFiles(const std::wstring& path);
bool HasAllSplitFiles(const std::wstring& path, int toComp);
bool HasAllTaggedSplitFiles(const std::wstring& path);
// Clean-up of the Comp folder on a detached thread; frees its argument block.
unsigned CleanupThreadProc(void* argument);
namespace kx {
// Starts CleanupThreadProc on a detached thread.
void StartCompCleanup();
}  // namespace kx
