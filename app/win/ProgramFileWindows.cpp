/*
 * Puts the Windows file dialogs, the shell, the archiver and the program's own data-file dialogs
 * behind one object. The browse methods fill an OPENFILENAMEW and return false on cancel, with the
 * caller's path untouched. The dialog runners build a set of callbacks with Services, which lead
 * back into the browse methods and to the hub, and pass it to the kx function that shows the
 * dialog. OwnerWindow picks the owner at each call from the active window or from g_programWindow,
 * which the constructor sets and the destructor clears.
 */
#include "app/win/ProgramFileWindows.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <functional>
#include <utility>
#include <vector>

#include "auxdialogs/win/AuxDialogWindows.h"
#include "connections/win/ArchiveEx.h"
#include "core/hub/DataEx.h"
#include "core/hub/win/FileDialogs.h"
#include "datafiles/win/DataFileDialogs.h"
#include "pages/win/PageWindow.h"
#include "platform/win/Dialog.h"

namespace kx {
namespace {

// In characters, as nMaxFile counts them. A multiple selection puts the folder and every name into
// this one buffer; a selection that does not fit makes the dialog call fail, which the callers see
// as a cancel.
constexpr size_t kPathBuffer = 32768;

// The program's window, which the runner sets; a window of the program active over it (a page)
// owns the dialogs opened from it.
std::function<HWND()> g_programWindow;

// GetActiveWindow knows only the calling thread's windows, so it gives null on a thread without an
// active one; the program's window then steps in, or null when none is set.
HWND OwnerWindow() {
    if (const HWND active = ::GetActiveWindow()) return active;
    return g_programWindow ? g_programWindow() : nullptr;
}

// "Name|*.ext|" to the dialog's form: pairs of texts ended by an empty one.
std::vector<wchar_t> DialogFilter(const std::wstring& filter) {
    std::vector<wchar_t> out(filter.begin(), filter.end());
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    // "Text|*.ext|" already ends its pattern with the last bar, so one null would close the list.
    // The second covers a filter without that bar: "Text|*.ext" needs one null for the pattern and
    // one for the list.
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

// The browse callbacks hold windows by reference, so the set must not be used after that object is
// gone. The hub is looked up inside each callback, not kept, so one that is absent at that moment
// is simply passed over.
DataFileDialogServices Services(IFileWindows& windows) {
    DataFileDialogServices services;
    services.text = [](int id) {
        CDataEx* hub = PeekDataEx();
        return hub ? hub->GetText(id) : std::wstring();
    };
    services.message = [](const std::wstring& text, bool question) {
        CDataEx* hub = PeekDataEx();
        // Without a hub no box appears and the answer is the same as Cancel.
        if (hub == nullptr) return false;
        return hub->ShowMessage(text, question ? MB_OKCANCEL : MB_OK) == IDOK;
    };
    services.browseFiles = [&windows](std::vector<std::wstring>& paths) {
        return windows.BrowseOpenMany(paths, L"QZV Files (*.qzv)|*.qzv|");
    };
    services.browseFolder = [&windows](std::wstring& folder) { return windows.BrowseFolder(folder); };
    services.browseSave = [&windows](
                              std::wstring& path, const std::wstring& extension, const std::wstring& filter) {
        return windows.BrowseSave(path, extension, filter);
    };
    services.addRecentFile = [](const std::wstring& path) {
        if (CDataEx* hub = PeekDataEx()) hub->AddRecentFile(path);
    };
    services.promptName = [](const std::wstring& caption, std::wstring& name) {
        // The owner is asked for when the name is needed, so the data-file dialog active by then
        // owns the input box.
        DialogServices aux = MakeWin32DialogServices(OwnerWindow(), PeekDataEx());
        return RunInputString(OwnerWindow(), aux, caption, 0, name);
    };
    return services;
}

}  // namespace

CProgramFileWindows::CProgramFileWindows(std::function<HWND()> programWindow) {
    g_programWindow = std::move(programWindow);
}

CProgramFileWindows::~CProgramFileWindows() {
    // The stored function may refer to objects of its maker, so it must not be called after this
    // point.
    g_programWindow = nullptr;
}

void CProgramFileWindows::ShowProgress(bool shown, const std::wstring& text) {
    if (!shown) {
        m_progress.reset();
        return;
    }
    // A window already shown only changes its text; it keeps the owner it had when it was first
    // opened.
    if (m_progress) {
        m_progress->SetText(text);
        return;
    }
    m_progress = ShowProgressBar(text, 0, 0, OwnerWindow());
}

bool CProgramFileWindows::BrowseOpen(std::wstring& path, const std::wstring& filter) {
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    const std::vector<wchar_t> filters = DialogFilter(filter);
    const std::wstring folder = GetFileDialogFolder();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filters.data();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    // The dialog reads folder, filters and buffer through bare pointers, so these locals must live
    // until it returns. A null folder leaves the starting place to Windows.
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    CentreFileDialogOnOwner(dialog);
    if (!::GetOpenFileNameW(&dialog)) return false;
    path = buffer.data();
    return !path.empty();
}

// Chosen paths are appended; entries already in the list stay.
bool CProgramFileWindows::BrowseOpenMany(std::vector<std::wstring>& paths, const std::wstring& filter) {
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    const std::vector<wchar_t> filters = DialogFilter(filter);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filters.data();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    // With OFN_EXPLORER the names of a multiple selection come separated by nulls, which the split
    // below relies on; the old style separates them by spaces.
    dialog.Flags =
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    CentreFileDialogOnOwner(dialog);
    if (!::GetOpenFileNameW(&dialog)) return false;
    // One file: its path. Several: the folder, then each name, ended by an empty text.
    const std::wstring first = buffer.data();
    // For "C:\data", "a.qzv", "b.qzv" first has 7 characters, so next starts at index 8 and then
    // moves 5 + 1 to 14, giving C:\data\a.qzv and C:\data\b.qzv. For a single file the zero-filled
    // buffer has a null here.
    const wchar_t* next = buffer.data() + first.size() + 1;
    if (*next == L'\0') {
        paths.push_back(first);
    } else {
        for (; *next != L'\0'; next += std::wcslen(next) + 1) paths.push_back(first + L"\\" + next);
    }
    return !paths.empty();
}

bool CProgramFileWindows::BrowseSave(std::wstring& path, const std::wstring& extension,
                                     const std::wstring& filter) {
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    // The given path becomes the suggested name. copy writes no ending null; the zero-filled
    // buffer supplies it, as long as the last place stays free.
    path.copy(buffer.data(), std::min(path.size(), buffer.size() - 1));
    const std::vector<wchar_t> filters = DialogFilter(filter);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filters.data();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    // Added when the user types a name without an extension: "trend" with "csv" comes back as
    // "trend.csv".
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    CentreFileDialogOnOwner(dialog);
    if (!::GetSaveFileNameW(&dialog)) return false;
    path = buffer.data();
    return !path.empty();
}

bool CProgramFileWindows::BrowseFolder(std::wstring& folder) {
    return ::BrowseForFolder(OwnerWindow(), folder, L"") == 1;
}

bool CProgramFileWindows::ShowFolder(const std::wstring& folder) {
    // ShellExecute returns a number dressed as a handle: above 32 means success, lower values are
    // error codes such as 2 for a file not found.
    return reinterpret_cast<INT_PTR>(
               ::ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

std::wstring CProgramFileWindows::LastUsedFolder() {
    return GetFileDialogFolder();
}

bool CProgramFileWindows::RunArchiver(const std::wstring& command) {
    std::wstring output;
    return CArchiveEx::Run(command, output);
}

bool CProgramFileWindows::AddToArchive(const std::wstring& settingsFolder, const std::wstring& folder,
                                       const std::wstring& name, const std::wstring& extension) {
    // Add gets a copy, so the caller's folder text cannot change.
    std::wstring target = folder;
    return CArchiveEx::Add(settingsFolder, target, name, extension, 1);
}

int CProgramFileWindows::RunConvertDialog(const ConvertDialogRequest& request) {
    DataFileDialogServices services = Services(*this);
    // Only this dialog gets these three callbacks; the other runners leave them unset.
    services.handOver = request.handOver;
    services.freeTabPlaces = request.freeTabPlaces;
    services.isFileShown = request.isFileShown;
    ConvertDialogOptions options;
    options.noHandOver = request.noHandOver;
    ConvertDialogUnits units;
    units.units = request.units;
    units.targetName = request.targetName;
    units.cursorA = request.cursorA;
    units.cursorB = request.cursorB;
    units.autoMode = request.autoMode;
    units.poll = request.pollUnit;
    // The kx:: is needed: inside the class the bare name would find this method instead of the
    // free function. A request without units passes null, whatever else was filled in above.
    return static_cast<int>(kx::RunConvertDialog(OwnerWindow(),
                                                 services,
                                                 request.mode,
                                                 request.folder,
                                                 request.sourceSamplingIndex,
                                                 request.files,
                                                 request.units.empty() ? nullptr : &units,
                                                 options));
}

int CProgramFileWindows::RunCsvConfigDialog(AppSettingsRecord* record) {
    const DataFileDialogServices services = Services(*this);
    return static_cast<int>(kx::RunCsvConfigDialog(OwnerWindow(), services, record));
}

int CProgramFileWindows::RunFileMenuDialog(CSlaveCommand* unit, int variant, std::wstring& result,
                                           IFileMenuFastTransfer* fast) {
    const DataFileDialogServices services = Services(*this);
    return static_cast<int>(
        kx::RunFileMenuDialog(OwnerWindow(), services, unit, variant, result, -1, -1, fast));
}

// The same dialog as RunFileMenuDialog with the variant fixed at 1: here the caller chooses
// folderOnly and fileKind, which the other method passes as -1, and no fast transfer is handed on.
int CProgramFileWindows::RunFileMenuSaveDialog(CSlaveCommand* unit, int folderOnly, int fileKind,
                                               std::wstring& result) {
    const DataFileDialogServices services = Services(*this);
    return static_cast<int>(
        kx::RunFileMenuDialog(OwnerWindow(), services, unit, 1, result, folderOnly, fileKind));
}

}  // namespace kx
