// The boxes and dialogs in their plain-call forms: the main view of the program-wide
// hub hears the modal state.
#include "core/hub/DataEx.h"
#include "core/hub/win/FileDialogs.h"
#include "core/hub/win/MessageBox.h"

int ShowMessageBox(const std::wstring& text, uint32_t type) {
    return ShowMessageBox(kx::GetHubView(), text, type);
}

int ShowMessageBoxW(const std::wstring& text, const std::wstring& caption) {
    return ShowMessageBoxW(kx::GetHubView(), text, caption);
}

int BrowseForFolder(HWND owner, std::wstring& folder, const std::wstring& title) {
    return BrowseForFolder(kx::GetHubView(), owner, folder, title);
}

std::wstring SaveFileDialog(const std::wstring& defaultExtension, const std::wstring& fileName,
                            const std::wstring& filter, HWND owner) {
    return SaveFileDialog(kx::GetHubView(), defaultExtension, fileName, filter, owner);
}
