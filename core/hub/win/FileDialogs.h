#pragma once
// The shell dialogs for paths: folder browse, save-as, and the folder a file dialog opens in.
#include <string>

#include <windows.h>

#include "core/hub/HubInterfaces.h"

// The dialogs are modal like every box: view is the main view that hears the modal
// state (nullptr: none). The forms without a view take the program-wide hub's.

// Runs the folder-browse dialog starting at folder; on a choice stores it and returns 1.
int BrowseForFolder(kx::IHubView* view, HWND owner, std::wstring& folder, const std::wstring& title);
int BrowseForFolder(HWND owner, std::wstring& folder, const std::wstring& title);
int CALLBACK BrowseFolderCallback(HWND window, UINT event, LPARAM data, LPARAM user);
// The folder a file dialog would open in when it exists, else the Data folder.
std::wstring GetFileDialogFolder();
// Save-as dialog; filter in the "Name|*.ext|Name2|*.ext2||" form. Empty text on cancel.
// Owner nullptr: the main view's window.
std::wstring SaveFileDialog(kx::IHubView* view, const std::wstring& defaultExtension,
                            const std::wstring& fileName, const std::wstring& filter, HWND owner = nullptr);
std::wstring SaveFileDialog(const std::wstring& defaultExtension, const std::wstring& fileName,
                            const std::wstring& filter, HWND owner = nullptr);
