#pragma once
// The shell dialogs for paths: folder browse, save-as, and the folder a file dialog opens in.
#include <string>

#include <windows.h>

// Runs the folder-browse dialog starting at folder; on a choice stores it and returns 1.
int BrowseForFolder(HWND owner, std::wstring& folder, const std::wstring& title);
int CALLBACK BrowseFolderCallback(HWND window, UINT event, LPARAM data, LPARAM user);
// The folder a file dialog would open in when it exists, else the Data folder.
std::wstring GetFileDialogFolder();
// Save-as dialog; filter in the "Name|*.ext|Name2|*.ext2||" form. Empty text on cancel.
std::wstring SaveFileDialog(const std::wstring& defaultExtension, const std::wstring& fileName,
                            const std::wstring& filter, HWND owner = nullptr);
