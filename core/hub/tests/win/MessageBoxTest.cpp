#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/hub/DataEx.h"
#include "core/hub/win/FileDialogs.h"
#include "core/hub/win/MessageBox.h"
#include "core/hub/win/WinHubPlatform.h"
#include "core/util/TimerEx.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

std::vector<WPARAM> g_modalStates;

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgModalState) {
        g_modalStates.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A real main window that records the modal-state messages it is sent.
class RecorderView : public IHubView {
public:
    RecorderView() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KxHubRecorder";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowW(L"KxHubRecorder",
                               L"recorder",
                               WS_OVERLAPPEDWINDOW,
                               0,
                               0,
                               200,
                               100,
                               nullptr,
                               nullptr,
                               wc.hInstance,
                               nullptr);
    }
    ~RecorderView() override { DestroyWindow(m_hwnd); }
    intptr_t SendViewMessage(uint32_t msg, uintptr_t w, intptr_t l) override {
        return SendMessageW(m_hwnd, msg, w, l);
    }
    bool PostViewMessage(uint32_t msg, uintptr_t w, intptr_t l) override {
        return PostMessageW(m_hwnd, msg, w, l) != FALSE;
    }
    void RequestWindowRedraw(int, int) override {}
    void SetRedrawFlag() override {}
    int GetPrintColorFlag() const override { return 0; }
    int GetDisplayMode() const override { return 0; }
    bool HasTabManager() const override { return false; }
    int GetActiveTabWindow() const override { return -1; }
    int FindTabDevice(int) const override { return -1; }
    stDeviceEntry* GetTabDeviceEntry(int) override { return nullptr; }
    void RememberCurrentLayoutWindow() override {}
    void ShowBalloonHelp(int, int, int) override {}
    bool GetLayoutMetrics(stLayoutMetrics&) const override { return false; }
    bool GetButtonExtent(int, int&, int&) const override { return false; }
    void RunDebugCommandDialog() override {}
    void* GetWindowHandle() const override { return m_hwnd; }
    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// A box of this process: tests running beside it in the same Wine prefix show boxes too.
HWND FindOwnBox(const wchar_t* caption) {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", caption); w;
         w = FindWindowExW(nullptr, w, L"#32770", caption)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId()) return w;
    }
    return nullptr;
}

// Presses OK on the first box with the caption, from a helper thread, the way a user would.
std::thread CloseBoxLater(const wchar_t* caption, std::atomic<bool>& closed) {
    return std::thread([caption, &closed] {
        HWND box = nullptr;
        if (kx::test::WaitFor([&] { return (box = FindOwnBox(caption)) != nullptr; })) {
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            closed = true;
        }
    });
}

TEST(HubWin, MessageBoxesAreBracketedByTheModalStateMessage) {
    SetDataExPlatform(CreateWin32HubPlatform());
    CDataEx* hub = GetDataEx();
    ASSERT_NE(hub, nullptr);
    RecorderView view;
    ASSERT_NE(view.Handle(), nullptr);
    hub->SetView(&view);

    g_modalStates.clear();
    std::atomic<bool> closed{false};
    std::thread closer = CloseBoxLater(L"Tessaview", closed);
    EXPECT_EQ(ShowMessageBox(L"Closed by a helper thread", MB_OK), IDOK);
    closer.join();
    EXPECT_TRUE(closed);
    EXPECT_EQ(g_modalStates, (std::vector<WPARAM>{1, 0}));

    g_modalStates.clear();
    closed = false;
    closer = CloseBoxLater(L"Own caption", closed);
    EXPECT_EQ(ShowMessageBoxW(L"Second box", L"Own caption"), IDOK);
    closer.join();
    EXPECT_EQ(g_modalStates, (std::vector<WPARAM>{1, 0}));

    // The hub's own boxes (log hot keys) go the same way.
    g_modalStates.clear();
    closed = false;
    closer = CloseBoxLater(L"Tessaview", closed);
    EXPECT_EQ(hub->ShowMessage(L"Hub box"), IDOK);
    closer.join();
    EXPECT_EQ(g_modalStates, (std::vector<WPARAM>{1, 0}));

    hub->SetView(nullptr);
    DeleteDataEx();

    // Without a hub the box still shows.
    g_modalStates.clear();
    closed = false;
    closer = CloseBoxLater(L"Tessaview", closed);
    EXPECT_EQ(ShowMessageBox(L"No hub", MB_OK), IDOK);
    closer.join();
    EXPECT_EQ(GetDataEx(), nullptr);
    EXPECT_TRUE(g_modalStates.empty());

    // A view given to the box hears the modal state without any hub.
    closed = false;
    closer = CloseBoxLater(L"Tessaview", closed);
    EXPECT_EQ(ShowMessageBox(&view, L"Own view", MB_OK), IDOK);
    closer.join();
    EXPECT_EQ(g_modalStates, (std::vector<WPARAM>{1, 0}));
    SetDataExPlatform(nullptr);
}

TEST(HubWin, PlatformServices) {
    auto platform = CreateWin32HubPlatform();
    EXPECT_NE(platform->LoadCursorHandle(0, 0), nullptr);
    EXPECT_NE(platform->LoadCursorHandle(1, 0), nullptr);
    EXPECT_EQ(platform->LoadCursorHandle(2, 60000), nullptr);  // no such resource: slot stays empty
    const stSystemTime t = platform->GetLocalTime();
    EXPECT_GE(t.year, 2000);
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_FALSE(platform->IsKeyDown(VK_SHIFT));
}

// The folder browser of this process: a box with a tree of folders.
struct BrowserSearch {
    HWND box = nullptr;
    HWND tree = nullptr;
};
BOOL CALLBACK MatchTree(HWND w, LPARAM l) {
    wchar_t kind[32] = {};
    GetClassNameW(w, kind, 32);
    if (std::wstring(kind) != WC_TREEVIEWW) return TRUE;
    reinterpret_cast<BrowserSearch*>(l)->tree = w;
    return FALSE;
}
BOOL CALLBACK MatchBrowser(HWND w, LPARAM l) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t kind[16] = {};
    GetClassNameW(w, kind, 16);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(w) || std::wstring(kind) != L"#32770") return TRUE;
    auto* s = reinterpret_cast<BrowserSearch*>(l);
    EnumChildWindows(w, &MatchTree, l);
    if (s->tree == nullptr) return TRUE;
    s->box = w;
    return FALSE;
}
std::wstring SelectedFolderName(HWND tree) {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[MAX_PATH] = {};
    TVITEMW entry{};
    entry.mask = TVIF_TEXT;
    entry.hItem = item;
    entry.pszText = text;
    entry.cchTextMax = MAX_PATH;
    if (item == nullptr || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&entry))) return {};
    return text;
}

// The browser opens on the folder of the field it was opened for, also when the field names a folder
// not made yet, a file, or writes "/": on the nearest folder that exists, not on the desktop.
TEST(HubWin, TheFolderBrowserOpensOnTheFieldsFolderOrItsNearestExistingParent) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path base =
        std::filesystem::path(temp) / (L"kxbrowse" + std::to_wstring(GetCurrentProcessId()));
    const std::filesystem::path folder = base / L"Records";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / L"run.QZV") << "data";
    std::wstring slashed = folder.wstring();
    for (wchar_t& c : slashed)
        if (c == L'\\') c = L'/';
    const std::wstring cases[] = {folder.wstring(),
                                  (folder / L"not made" / L"yet").wstring(),
                                  (folder / L"run.QZV").wstring(),
                                  slashed,
                                  L" \"" + folder.wstring() + L"\\\" "};
    // One browse of `field`, cancelled once its tree settles on "Records" or `limit` passed: the name
    // its tree shows then.
    const auto browse = [](const std::wstring& field, std::chrono::seconds limit) {
        std::wstring seen;
        std::thread reader([&] {
            BrowserSearch found;
            kx::test::WaitFor(
                [&] {
                    found = BrowserSearch{};
                    EnumWindows(&MatchBrowser, reinterpret_cast<LPARAM>(&found));
                    return found.box != nullptr;
                },
                std::chrono::seconds(60));
            // The tree fills and selects as the browser starts: the name it settles on.
            if (found.tree)
                kx::test::WaitFor([&] { return (seen = SelectedFolderName(found.tree)) == L"Records"; },
                                  limit);
            if (found.box) PostMessageW(found.box, WM_COMMAND, IDCANCEL, 0);
        });
        std::wstring chosen = field;
        EXPECT_EQ(BrowseForFolder(nullptr, chosen, L"Folder"), 0);  // cancelled
        reader.join();
        return seen;
    };
    // While a fresh Wine session still sets up the shell's folders (seen in parallel test runs for
    // some 20 s), its browser stops at the profile folder: the cases run once a browse got through.
    for (int tries = 0; tries < 6 && browse(folder.wstring(), std::chrono::seconds(10)) != L"Records";
         ++tries) {}
    for (const std::wstring& field : cases) {
        SCOPED_TRACE(std::string(field.begin(), field.end()));
        EXPECT_EQ(browse(field, std::chrono::seconds(30)), L"Records");
    }
    std::error_code error;
    std::filesystem::remove_all(base, error);
}

TEST(HubWin, FileDialogFolderExists) {
    const std::wstring folder = GetFileDialogFolder();
    EXPECT_FALSE(folder.empty());
}

}  // namespace
}  // namespace kx::test
