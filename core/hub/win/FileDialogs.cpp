/*
 * Runs the shell's folder and save dialogs and turns their results into path text. Each function
 * opens COM for its own duration, and those that show a dialog hold a ModalStateScope around it.
 * The folder browser gets its start folder through a file-level string that its callback reads
 * while the dialog runs; the file dialogs convert their shell items through one helper. Cancel and
 * failure look the same to the caller: 0 or an empty text.
 */
#include "core/hub/win/FileDialogs.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "core/hub/ModalState.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TimerEx.h"
#include "platform/win/Com.h"

namespace {

// Start folder of the browse dialog, read by its callback on the same (UI) thread.
std::wstring g_browseStartFolder;

// COM for the shell dialogs of this thread.
constexpr DWORD kDialogComModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

// Empty when there is no item or the item has no file system path. The shell allocates the text,
// so it is copied and then released with CoTaskMemFree.
std::wstring TakeShellPath(IShellItem* item) {
    std::wstring path;
    PWSTR text = nullptr;
    if (item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &text)) && text) {
        path = text;
        CoTaskMemFree(text);
    }
    return path;
}

}  // namespace

int CALLBACK BrowseFolderCallback(HWND window, UINT event, LPARAM, LPARAM) {
    // The tree can take a selection only once the dialog reports that it is initialized. TRUE says
    // that the last argument is a path string, not an item list; with an empty start folder the
    // shell's own default stays.
    if (event == BFFM_INITIALIZED && !g_browseStartFolder.empty())
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(g_browseStartFolder.c_str()));
    return 0;
}

int BrowseForFolder(kx::IHubView* view, HWND owner, std::wstring& folder, const std::wstring& title) {
    // Must be set before the dialog runs, because the callback reads it during that call.
    g_browseStartFolder = kx::BrowseStartFolder(folder);
    wchar_t buffer[MAX_PATH] = {};
    lstrcpynW(buffer, folder.c_str(), MAX_PATH);
    // The new dialog style requested below needs COM initialized on this thread as a
    // single-threaded apartment.
    kx::CComInitScope com(kDialogComModel);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = buffer;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(buffer);
    LPITEMIDLIST item = nullptr;
    {
        // The inner block ends the modal state as soon as the dialog closes, before the result is
        // looked at.
        kx::ModalStateScope modal(view);
        item = SHBrowseForFolderW(&info);
    }
    if (item == nullptr) return 0;
    // The buffer held the display name until now and is reused for the full path, which needs
    // MAX_PATH characters. The item list belongs to the caller, so it is freed before the result
    // is checked; on failure the caller's folder stays unchanged.
    const BOOL ok = SHGetPathFromIDListW(item, buffer);
    CoTaskMemFree(item);
    if (!ok) return 0;
    folder = buffer;
    return 1;
}

std::wstring GetFileDialogFolder() {
    std::wstring folder;
    if (IsVistaOrLater()) {
        kx::CComInitScope com(kDialogComModel);
        kx::CComRef<IFileOpenDialog> dialog;
        // The dialog is created but not shown, just to ask which folder it would open in.
        if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog,
                                       nullptr,
                                       CLSCTX_INPROC_SERVER,
                                       IID_IFileOpenDialog,
                                       reinterpret_cast<void**>(dialog.Put())))) {
            // Declared after the COM scope, like the dialog, so both references are destroyed
            // before it.
            kx::CComRef<IShellItem> item;
            if (SUCCEEDED(dialog->GetFolder(item.Put())) && item) folder = TakeShellPath(item.Get());
        }
    }
    if (!folder.empty() && kx::Exists(folder)) return folder;
    return GetDataFolder();
}

std::wstring SaveFileDialog(kx::IHubView* view, const std::wstring& defaultExtension,
                            const std::wstring& fileName, const std::wstring& filter, HWND owner) {
    // "Name|*.ext|...||" -> pairs of the dialog's file types.
    std::vector<std::wstring> parts;
    std::wstring piece;
    for (wchar_t c : filter) {
        if (c == L'|') {
            parts.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    // Text after the last bar counts too, so the closing bars are optional. "Text|*.txt||" gives
    // "Text", "*.txt" and an empty part: one pair, and the odd part left over is ignored.
    if (!piece.empty()) parts.push_back(piece);
    std::vector<COMDLG_FILTERSPEC> specs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        // The specs point into the strings of parts, which must stay unchanged until the dialog is
        // done.
        specs.push_back({parts[i].c_str(), parts[i + 1].c_str()});
    }

    kx::CComInitScope com(kDialogComModel);
    kx::CComRef<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog,
                                nullptr,
                                CLSCTX_INPROC_SERVER,
                                IID_IFileSaveDialog,
                                reinterpret_cast<void**>(dialog.Put()))))
        return std::wstring();
    DWORD options = 0;
    dialog->GetOptions(&options);
    // Added to the dialog's default options. FOS_FORCEFILESYSTEM limits the choice to items that
    // have a path to return.
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM);
    if (!specs.empty()) dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    std::wstring extension = defaultExtension;
    // The dialog expects the extension without its dot: ".csv" becomes "csv".
    if (!extension.empty() && extension[0] == L'.') extension.erase(0, 1);
    if (!extension.empty()) dialog->SetDefaultExtension(extension.c_str());
    if (!fileName.empty()) dialog->SetFileName(fileName.c_str());
    // Also supplies the owner window when the caller gives none, so it must exist before Show.
    kx::ModalStateScope modal(view);
    if (FAILED(dialog->Show(owner ? owner : static_cast<HWND>(modal.Owner())))) return std::wstring();
    kx::CComRef<IShellItem> result;
    if (FAILED(dialog->GetResult(result.Put())) || !result) return std::wstring();
    return TakeShellPath(result.Get());
}
