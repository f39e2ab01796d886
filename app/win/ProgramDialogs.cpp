// The auxiliary dialogs the menus and the view's commands open by name: one row per name, each
// runs its dialog over the view's window with the selected logger's records. A name without a row
// is not a dialog of the program (the caller is told so).
// The command layer's header comes before windows.h (its GetFreeSpace is also a Win32 macro); the
// file compiles alone for that (CMakeLists.txt).
#include "commands/SlaveCommand.h"
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/view/TessaviewView.h"
#include "app/view/ViewCalcChannel.h"
#include "app/view/ViewDataSearch.h"
#include "app/view/ViewFft.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewXyVernier.h"
#include "app/view/ports/ViewPorts.h"
#include "app/win/ProgramViewDialogs.h"
#include "auxdialogs/ChannelChoices.h"
#include "auxdialogs/win/AuxDialogWindows.h"
#include "auxdialogs/win/MailLibrary.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "core/util/ProgramFolders.h"
#include "platform/win/Dialog.h"
#include "settings/SettingParam.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tabs/statuspanels/AmpViewer.h"
#include "tabs/win/DlgAmpViewerWin.h"
#include "uikit/win/DebugEx.h"
#include "waveform/SearchEx.h"

namespace kx {
namespace {

struct DialogCall {
    CTessaviewView& view;
    CDataEx& hub;
    HWND owner;
    DialogServices services;
    int mode;
    CProgramViewDialogs& dialogs;
};

// The settings main menu's pages of the selected logger, as a page's selector (2899) lists them.
std::vector<SettingPageEntry> SelectorPages(DialogCall& c) {
    std::vector<IPageHost::SettingMenuEntry> entries;
    std::vector<SettingPageEntry> pages;
    if (!c.view.Ports().PageHost().GetSettingMenuEntries(entries)) return pages;
    for (const IPageHost::SettingMenuEntry& entry : entries)
        pages.push_back({c.hub.GetText(entry.textId), entry.code});
    return pages;
}

// A modal page closed through its selector: the view opens the chosen page next.
void OpenChosenPage(DialogCall& c, int code) {
    const int page = code >= 0 ? SettingPageOfFftSelector(code) : -1;
    if (page >= 0) c.view.OpenSettingMenu(page);
}

// The saved entry of the selected logger (its mail switch and spreadsheet record); null when none.
stDeviceEntry* SelectedEntry(CTessaviewView& view) {
    CSlaveTable* window = view.GetSlaveTable(-1);
    CTabDeviceManager* manager = view.GetTabDeviceManager();
    if (window == nullptr || manager == nullptr) return nullptr;
    const int index = manager->FindDevice(window->GetSlot());
    return index >= 0 ? manager->GetDeviceEntryPtr(index) : nullptr;
}

// A file name from the save dialog ("" when cancelled).
std::wstring AskSaveFilePath(HWND owner, const wchar_t* filter, const wchar_t* extension,
                             const std::wstring& defaultName = L"") {
    wchar_t path[MAX_PATH] = {};
    if (defaultName.size() < MAX_PATH) std::copy(defaultName.begin(), defaultName.end(), path);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = extension;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    CentreFileDialogOnOwner(ofn);
    return ::GetSaveFileNameW(&ofn) ? std::wstring(path) : std::wstring();
}

std::wstring AskOpenPath(HWND owner, const wchar_t* filter) {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    CentreFileDialogOnOwner(ofn);
    return ::GetOpenFileNameW(&ofn) ? std::wstring(path) : std::wstring();
}

// ---- print and screen copy (mode 0 print, 1 screen copy): the dialog stores the settings; on OK the
// view prints or copies (CTessaviewView::PrintScreen).
int RunPrint(DialogCall& c) {
    PrintView shown;
    shown.displayKind = c.view.GetTabWaveKind(-1, -1);
    if (shown.displayKind < 1) shown.displayKind = 1;
    if (const CTabEx* tab = c.view.GetTab(-1, -1)) shown.tabType = tab->GetTabType();
    return RunPrintDialog(c.owner, c.services, c.hub, c.mode, shown) ? 1 : 0;
}

int RunProtect(DialogCall& c) {
    ProtectResult result = ProtectResult::Wrong;
    const ProtectMode mode = c.mode == 1 ? ProtectMode::Set : ProtectMode::Unlock;
    return RunProtectDialog(c.owner, c.services, c.hub, mode, std::wstring(), result) == IDOK ? 1 : 0;
}

int RunInformation(DialogCall& c) {
    RunHelpWindow(c.owner, c.services, CDlgHelpMsg::kInformation);
    return 1;
}

int RunCamera(DialogCall& c) {
    CTessaviewView& view = c.view;
    const bool ok =
        RunCameraSettingDialog(c.owner, c.services, c.hub, [&view](int) { view.RequestWindowRedraw(1, -1); });
    return ok ? 1 : 0;
}

int RunMail(DialogCall& c) {
    stDeviceEntry* entry = SelectedEntry(c.view);
    const int next = RunMailPage(c.owner,
                                 c.services,
                                 c.hub,
                                 entry ? &entry->MailEnable : nullptr,
                                 std::make_shared<CMailLibrary>(),
                                 SelectorPages(c));
    OpenChosenPage(c, next);
    return 0;
}

int RunExcel(DialogCall& c) {
    CSettingParam* settings = c.view.GetSettingParamOfSlot(-1);
    stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
    CTessaviewView& view = c.view;
    const int next = RunExcelPage(
        c.owner,
        c.services,
        record ? &record->excel : nullptr,
        [&view](const stExcelSetting& saved) {
            if (stDeviceEntry* entry = SelectedEntry(view)) entry->Excel = saved;
        },
        SelectorPages(c));
    OpenChosenPage(c, next);
    return 0;
}

int RunXy(DialogCall& c) {
    CSettingParam* settings = c.view.GetSettingParamOfSlot(-1);
    CSlaveCommand* command = c.view.GetSlaveCommandOfSlot(-1);
    const CTabEx* tab = c.view.GetTab(-1, -1);
    CDlgXyMenu::Writer writer;
    if (command != nullptr) {
        writer.putXyAxis = [command](int axis, int pair, int channel) {
            return command->PutXyAxis(axis, pair, channel);
        };
        writer.putXyColor = [command](int pair, stRgb colour) { return command->PutXyColor(pair, colour); };
    }
    const int next = RunXyPage(c.owner,
                               c.services,
                               settings ? settings->GetRecord() : nullptr,
                               settings ? ListAnalogChannels(*settings) : std::vector<AnalogChannelChoice>{},
                               tab ? tab->GetTabType() : -1,
                               writer,
                               SelectorPages(c),
                               settings != nullptr && XyPageListsEveryChannel(settings->GetModelId()));
    c.view.RequestWindowRedraw(1, -1);
    OpenChosenPage(c, next);
    return 0;
}

int RunDebugCommand(DialogCall& c) {
    CSlaveTable* window = c.view.GetSlaveTable(-1);
    CMasterTable* table = c.view.GetMasterTable();
    CDevIoEx* link = window && table ? table->GetSlot(window->GetSlot()).link : nullptr;
    RunDebugCommandDialog(c.owner, c.services, link, window ? c.view.GetSlaveCommandOfSlot(-1) : nullptr);
    return 1;
}

int RunDebugMonitor(DialogCall& c) {
    ToggleDebugMonitor(c.hub, c.owner);
    return 1;
}

int RunWallpaper(DialogCall& c) {
    const std::wstring path = AskOpenPath(c.owner, L"Bitmap (*.bmp)\0*.bmp\0");
    if (path.empty()) return 0;
    c.view.SetWallpaper(path);
    c.hub.GetIniFile()->WallBmp = path;
    c.view.RequestWindowRedraw(1, -1);
    return 1;
}

int RunModuleList(DialogCall& c) {
    CSlaveTable* window = c.view.GetSlaveTable(-1);
    if (window == nullptr) return 0;
    CDlgAmpViewerWindow dialog(c.owner, &c.hub);
    CAmpViewer viewer(c.view.GetMasterTable(), &c.hub, &dialog, window->GetSlot());
    return viewer.OpenDialog();
}

// The calculated channel of a tab channel (mode: its index, -1 the current one).
int RunCalcChannel(DialogCall& c) {
    const std::optional<CalcChannelEditPlan> plan = PrepareCalcChannelEdit(c.view, c.mode);
    if (!plan) return 1;
    CCalcChannelEdit edit(plan->definition, plan->settings, plan->tabChannels, plan->channel, -1);
    if (RunCalcChannelDialog(c.owner, c.services, edit, plan->loggerName))
        ApplyCalcChannelEdit(c.view, *plan, edit.Definition());
    return 1;
}

// The X-Y vernier page of the active window's pen: each change applies at once; the windows are
// redrawn and rescaled after it.
int RunVernier(DialogCall& c) {
    const std::optional<VernierPlan> plan = PrepareVernier(c.view);
    if (!plan) return 0;
    CTessaviewView& view = c.view;
    const VernierPlan& p = *plan;
    const bool ok = RunVernierPage(
        c.owner,
        c.services,
        p.axis[0],
        p.axis[1],
        [&view, &p](int axis, int32_t vernier) { ApplyVernier(view, p, axis, vernier); },
        [&view] { RefreshAfterVernier(view); });
    RefreshAfterVernier(view);
    return ok ? 1 : 0;
}

// The FFT settings page of the selected FFT tab: modeless, one at a time (a new one ends the last);
// its changes reach the tab's engine at once and restart the analysis (WM_APP+0x37).
int RunFftPage(DialogCall& c) {
    std::optional<FftPagePlan> plan = PrepareFftPage(c.view);
    if (!plan) {
        c.view.AddDebugLog(L"FFT settings: no tab with an FFT analysis is selected.");
        return 0;
    }
    std::unique_ptr<CFftPageWindow>& page = c.dialogs.FftPageSlot();
    page.reset();
    page = std::make_unique<CFftPageWindow>(c.owner,
                                            c.services,
                                            std::move(plan->context),
                                            std::move(plan->view),
                                            SelectorPages(c),
                                            plan->everyChannel);
    // WM_APP+0x38: the active window shows another FFT tab; the page takes that tab's record.
    CTessaviewView& view = c.view;
    CFftPageWindow* shown = page.get();
    page->onRetarget = [&view, shown](int window, int tab) {
        std::optional<FftPagePlan> next = PrepareFftPage(view, window, tab);
        if (next) shown->Form().OnRetarget(std::move(next->context), std::move(next->view), true);
    };
    c.view.FftPage().Opened(page->GetHandle());
    return page->GetHandle() != nullptr ? 1 : 0;
}

// The search dialog of the tab the view picked: modeless, kept by the view until the next open or
// the shutdown; its worker searches from the active cursor and reports progress to the dialog's window.
class CSearchProgressPost : public ISearchProgress {
public:
    explicit CSearchProgressPost(const CSearchWindow* window) : m_window(window) {}
    void SetRange(int low, int high) override {
        if (m_window) m_window->PostProgressRange(low, high);
    }
    void SetPos(int position) override {
        if (m_window) m_window->PostProgress(position);
    }

private:
    const CSearchWindow* m_window;
};

// The search window as the view keeps it: it ends with its keeper.
struct CKeptSearchWindow : IKeptWindow {
    explicit CKeptSearchWindow(std::shared_ptr<CSearchWindow> shown) : window(std::move(shown)) {}
    std::shared_ptr<CSearchWindow> window;
};

int RunDataSearch(DialogCall& c) {
    CTessaviewView& view = c.view;
    CTabEx* tab = view.DataSearch().Tab();
    if (tab == nullptr) return 0;
    SearchContext context = view.MakeSearchContext(*tab);
    const int cursor = context.cursorB ? 1 : 0;  // the active cursor when the dialog opened
    auto self = std::make_shared<std::atomic<const CSearchWindow*>>(nullptr);
    auto window = std::make_shared<CSearchWindow>(
        c.owner,
        c.services,
        std::move(context),
        [&view, tab, self, cursor](const std::atomic<int>& cancel, int direction) {
            CSearchProgressPost progress(self->load());
            return view.SearchTabData(tab, cancel, direction, cursor, &progress);
        },
        [&view, tab, cursor](int64_t position) { view.MoveCursorToFind(tab, position, cursor); });
    const HWND handle = window->GetHandle();
    if (handle == nullptr) return 0;
    self->store(window.get());
    RECT owner{}, own{};
    if (c.owner && ::GetWindowRect(c.owner, &owner) && ::GetWindowRect(handle, &own)) {
        const int x = owner.left + ((owner.right - owner.left) - (own.right - own.left)) / 2;
        const int y = owner.top + ((owner.bottom - owner.top) - (own.bottom - own.top)) / 2;
        ::SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    view.DataSearch().Keep(std::make_unique<CKeptSearchWindow>(std::move(window)));
    return 1;
}

// The language dialog from the menu: a confirmed choice is applied and the program restarts (the
// view's ApplyLanguageAndRestart through the page host).
int RunLanguage(DialogCall& c) {
    const CLanguageEx* texts = c.hub.GetLanguage();
    const int current = texts && texts->HasTexts() ? texts->GetLanguage() : 2;
    const bool firstStart = g_nLanguageType == 0;
    return RunLanguageDialog(c.owner, c.services, &c.view.Ports().PageHost(), current, firstStart) ? 1 : 0;
}

struct NamedDialog {
    const wchar_t* name;
    int (*run)(DialogCall&);
};

const NamedDialog kNamedDialogs[] = {
    {L"Print", RunPrint},
    {L"Screen copy", RunPrint},
    {L"Operation lock", RunProtect},
    {L"Information", RunInformation},
    {L"Camera settings", RunCamera},
    {L"Mail settings", RunMail},
    {L"Excel settings", RunExcel},
    {L"X-Y settings", RunXy},
    {L"Debug command", RunDebugCommand},
    {L"Debug monitor", RunDebugMonitor},
    {L"Wallpaper", RunWallpaper},
    {L"Module list", RunModuleList},
    {L"Calculated channel", RunCalcChannel},
    {L"Vernier", RunVernier},
    {L"FFT settings", RunFftPage},
    {L"Data search", RunDataSearch},
    {L"Language", RunLanguage},
};

}  // namespace

// The first start's language page: only while no language was ever chosen (no settings file was
// read, and none was set aside as damaged: that one had a language). A run whose starter chose the
// language (the variable KX_LANGUAGE_CHOSEN, set by the whole-program tests) goes without it.
int CProgramViewDialogs::OpenFirstStartLanguage(CTessaviewView& view) {
    if (view.Hub() == nullptr || g_nLanguageType != 0) return 0;
    wchar_t chosen[8] = {};
    if (::GetEnvironmentVariableW(L"KX_LANGUAGE_CHOSEN", chosen, 8) > 0) return 0;
    std::error_code error;
    if (std::filesystem::exists(GetIniFolder() + L"IniFile.cnd.damaged", error)) return 0;
    const HWND owner = static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
    DialogCall call{view, *view.Hub(), owner, MakeWin32DialogServices(owner, view.Hub()), 0, *this};
    return RunLanguage(call);
}

std::wstring CProgramViewDialogs::AskSavePath(CTessaviewView& view, const std::wstring& filterLabel,
                                              const std::wstring& extension,
                                              const std::wstring& defaultName) {
    const HWND owner = static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
    // "label", "*.ext", "All Files (*.*)", "*.*", each ended by a null character.
    std::wstring filter =
        filterLabel + L'\0' + L"*." + extension + L'\0' + L"All Files (*.*)" + L'\0' + L"*.*" + L'\0';
    return AskSaveFilePath(owner, filter.c_str(), extension.c_str(), defaultName);
}

std::optional<int> CProgramViewDialogs::RunNamedDialog(CTessaviewView& view, const std::wstring& name,
                                                       int mode) {
    if (view.Hub() == nullptr) return std::nullopt;
    for (const NamedDialog& row : kNamedDialogs) {
        if (name != row.name) continue;
        const HWND owner = static_cast<HWND>(view.Ports().PageHost().GetWindowHandle());
        DialogCall call{view, *view.Hub(), owner, MakeWin32DialogServices(owner, view.Hub()), mode, *this};
        return row.run(call);
    }
    return std::nullopt;
}

}  // namespace kx
