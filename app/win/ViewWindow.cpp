#include "app/win/ViewWindow.h"

#include <string>
#include <utility>
#include <vector>

#include <commdlg.h>
#include <pdh.h>
#include <shellapi.h>

#include "app/view/SystemMessages.h"
#include "app/win/ProgramPrinting.h"
#include "app/win/resource.h"
#include "auxdialogs/win/PictureDecoder.h"
#include "platform/win/Dialog.h"
#include "platform/win/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "uikit/win/BitmapDrawEx.h"

namespace kx {

static_assert(sys::kWmCreate == WM_CREATE && sys::kWmDestroy == WM_DESTROY && sys::kWmTimer == WM_TIMER);
static_assert(sys::kWmCommand == WM_COMMAND && sys::kWmEraseBkgnd == WM_ERASEBKGND &&
              sys::kWmSetCursor == WM_SETCURSOR && sys::kWmDropFiles == WM_DROPFILES);
static_assert(sys::kWmMouseWheel == WM_MOUSEWHEEL && sys::kWmWindowPosChanged == WM_WINDOWPOSCHANGED &&
              sys::kWmContextMenu == WM_CONTEXTMENU && sys::kWmNcMouseMove == WM_NCMOUSEMOVE);

namespace {

// "% Processor Time" of "_Total" through the Performance Data Helper.
class CPdhProcessorLoad : public IProcessorLoad {
public:
    bool Open() {
        if (::PdhOpenQueryW(nullptr, 0, &m_query) != ERROR_SUCCESS) return false;
        wchar_t path[256] = {};
        DWORD size = 256;
        PDH_COUNTER_PATH_ELEMENTS_W elements{};
        elements.szObjectName = const_cast<wchar_t*>(L"Processor");
        elements.szInstanceName = const_cast<wchar_t*>(L"_Total");
        elements.szCounterName = const_cast<wchar_t*>(L"% Processor Time");
        elements.dwInstanceIndex = static_cast<DWORD>(-1);
        if (::PdhMakeCounterPathW(&elements, path, &size, 0) != ERROR_SUCCESS) return false;
        return ::PdhAddCounterW(m_query, path, 0, &m_counter) == ERROR_SUCCESS;
    }
    ~CPdhProcessorLoad() override {
        if (m_query) ::PdhCloseQuery(m_query);
    }
    bool Sample(double& percent) override {
        if (::PdhCollectQueryData(m_query) != ERROR_SUCCESS) return false;
        PDH_FMT_COUNTERVALUE value{};
        if (::PdhGetFormattedCounterValue(m_counter, PDH_FMT_DOUBLE, nullptr, &value) != ERROR_SUCCESS)
            return false;
        percent = value.doubleValue;
        return true;
    }

private:
    PDH_HQUERY m_query = nullptr;
    PDH_HCOUNTER m_counter = nullptr;
};

}  // namespace

CTessaviewViewWnd::CTessaviewViewWnd() = default;

CTessaviewViewWnd::~CTessaviewViewWnd() {
    Destroy();
    m_view.reset();
}

void CTessaviewViewWnd::DescribeKind(WNDCLASSEXW& windowClass) const {
    windowClass.style = CS_DBLCLKS;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
}

bool CTessaviewViewWnd::CreateView(HWND frame, IViewDialogs& dialogs, CTessaviewDoc& document) {
    m_frame = frame;
    m_view = std::make_unique<CTessaviewView>(*this, dialogs, m_ports);
    m_view->SetDocument(&document);
    RECT client{};
    ::GetClientRect(frame, &client);
    if (!Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, client, frame, AFX_IDW_PANE_FIRST))
        return false;
    // The master table's window and the connection windows are children of the view's window.
    m_ports.SetDefaultParent(GetHandle());
    return true;
}

LRESULT CTessaviewViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        Paint();
        return 0;
    }
    if (m_view && message == WM_DROPFILES) {
        // The dropped paths, each as long as it is (spaces, any characters, long paths), opened in
        // the drop's order; the drop handle is released here.
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::wstring> paths;
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            paths.push_back(std::move(path));
        }
        ::DragFinish(drop);
        m_view->OpenDroppedFiles(paths);
        return 0;
    }
    // Another window took the pointer: a frame drag's release will not come here.
    if (message == WM_CAPTURECHANGED && m_view) m_view->OnCaptureChanged(message, wParam, lParam);
    if (m_view) {
        bool handled = false;
        const intptr_t result = m_view->OnWindowMessage(message, wParam, lParam, handled);
        if (handled) return result;
        // The view hid itself at its creation; the initial update shows it again.
    }
    return DefaultProc(message, wParam, lParam);
}

void CTessaviewViewWnd::Paint() {
    CPaintDcScope paint(GetHandle());
    if (!m_view) return;
    // The paint of a frame just composed copies it: composing again would draw the whole screen
    // twice for one change (a click waited for both). A paint the system asked for composes.
    if (!std::exchange(m_frameComposed, false)) m_view->OnDraw();
    // A held screen keeps its old picture while printing or a screen copy draws.
    if (m_view->IsScreenHeld()) return;
    auto* surface = dynamic_cast<CBitmapDrawEx*>(m_view->GetViewSurface());
    if (surface == nullptr) return;
    const RECT& area = paint.GetDirtyRect();
    if (::IsRectEmpty(&area)) return;
    surface->BitBltTo(paint.Get(),
                      area.left,
                      area.top,
                      area.right - area.left,
                      area.bottom - area.top,
                      area.left,
                      area.top);
    if (m_firstFrameTick == 0) m_firstFrameTick = ::GetTickCount();
}

void CTessaviewViewWnd::InvalidateView() {
    // The frame is composed now; the window is painted again only when the frame changed, so a
    // view with nothing new costs no copy to the screen.
    if (m_view && m_view->OnDraw()) {
        m_frameComposed = true;
        Invalidate(false);
    }
}

bool CTessaviewViewWnd::PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return IsCreated() && ::PostMessageW(GetHandle(), message, wParam, lParam) != FALSE;
}

intptr_t CTessaviewViewWnd::SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return IsCreated() ? ::SendMessageW(GetHandle(), message, wParam, lParam) : 0;
}

bool CTessaviewViewWnd::SetTimer(int id, int ms) {
    return CWindowObject::SetTimer(static_cast<UINT_PTR>(id), static_cast<UINT>(ms));
}

void CTessaviewViewWnd::KillTimer(int id) {
    CWindowObject::KillTimer(static_cast<UINT_PTR>(id));
}

void CTessaviewViewWnd::HideView() {
    ::ShowWindow(GetHandle(), SW_HIDE);
    ::SetWindowLongPtrW(
        GetHandle(),
        GWL_EXSTYLE,
        ::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE) & ~(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE));
}

void CTessaviewViewWnd::AcceptDroppedFiles() {
    ::DragAcceptFiles(GetHandle(), TRUE);
}

RectI CTessaviewViewWnd::ViewClientRect() const {
    RECT r{};
    ::GetClientRect(m_frame ? m_frame : GetHandle(), &r);
    return {r.left, r.top, r.right, r.bottom};
}

ISurface* CTessaviewViewWnd::RootSurface() {
    if (!m_root) {
        m_root = std::make_unique<CBitmapDrawEx>();
        CWindowDcScope dc(GetHandle());
        m_root->Create(32, dc.Get(), 1, 1, L"Window", 0);
    }
    return m_root.get();
}

intptr_t CTessaviewViewWnd::SendToWindow(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const HWND target = static_cast<HWND>(window);
    return ::IsWindow(target) ? ::SendMessageW(target, message, wParam, lParam) : 0;
}

void CTessaviewViewWnd::RestoreMainWindow() {
    if (m_frame) ::SendMessageW(m_frame, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void CTessaviewViewWnd::CloseMainWindow() {
    if (m_frame) ::PostMessageW(m_frame, WM_CLOSE, 0, 0);
}

bool CTessaviewViewWnd::IsMainWindowMinimised() const {
    return m_frame && ::IsIconic(m_frame);
}

bool CTessaviewViewWnd::GetMainWindowRect(RectI& rect) const {
    RECT r{};
    if (!m_frame || !::GetWindowRect(m_frame, &r)) return false;
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

void CTessaviewViewWnd::SetMainWindowRect(const RectI& rect) {
    if (m_frame)
        ::SetWindowPos(m_frame,
                       nullptr,
                       rect.left,
                       rect.top,
                       rect.right - rect.left,
                       rect.bottom - rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTessaviewViewWnd::PumpPendingMessages() {
    kx::PumpPendingMessages();
}

bool CTessaviewViewWnd::StartProgram(const std::wstring& arguments) {
    wchar_t module[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    if (::GetModuleFileNameW(nullptr, module, MAX_PATH) == 0) return false;
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    const HINSTANCE started =
        ::ShellExecuteW(nullptr, nullptr, module, arguments.c_str(), folder, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}

std::unique_ptr<IProcessorLoad> CTessaviewViewWnd::OpenProcessorLoad() {
    auto load = std::make_unique<CPdhProcessorLoad>();
    if (!load->Open()) return nullptr;
    return load;
}

void CTessaviewViewWnd::MinimiseMainWindow() {
    if (m_frame) ::PostMessageW(m_frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CTessaviewViewWnd::CapturePointer(bool capture) {
    if (capture) {
        if (GetHandle()) ::SetCapture(GetHandle());
    } else if (::GetCapture() == GetHandle()) {
        ::ReleaseCapture();
    }
}

bool CTessaviewViewWnd::IsPrimaryButtonHeld() const {
    const int key = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

bool CTessaviewViewWnd::GetPointerInView(PointI& point) const {
    POINT p{};
    if (!::GetCursorPos(&p) || !::ScreenToClient(GetHandle(), &p)) return false;
    point = {p.x, p.y};
    return true;
}

bool CTessaviewViewWnd::GetWorkAreaAt(PointI point, RectI& area) const {
    HMONITOR monitor = ::MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return false;
    area = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    return true;
}

void CTessaviewViewWnd::SetPointerShape(void* shape) {
    if (shape) ::SetCursor(static_cast<HCURSOR>(shape));
}

void CTessaviewViewWnd::ShowEditMenu(PointI at) {
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) return;
    // The edit commands of the class library's menu 123.
    ::AppendMenuW(menu, MF_STRING, 0xE123, L"Cu&t");
    ::AppendMenuW(menu, MF_STRING, 0xE122, L"&Copy");
    ::AppendMenuW(menu, MF_STRING, 0xE125, L"&Paste");
    POINT p{at.x, at.y};
    if (p.x == -1 && p.y == -1) ::GetCursorPos(&p);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, GetHandle(), nullptr);
    ::DestroyMenu(menu);
}

void CTessaviewViewWnd::OpenAddress(const std::wstring& address) {
    ::ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::wstring CTessaviewViewWnd::ChooseBitmapFile() {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetHandle();
    dialog.lpstrFilter = L"BMP Files (*.bmp)\0*.bmp\0\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    CentreFileDialogOnOwner(dialog);
    return ::GetOpenFileNameW(&dialog) ? std::wstring(path) : std::wstring();
}

std::unique_ptr<IPrintJob> CTessaviewViewWnd::BeginPrint(const std::wstring& documentName) {
    wchar_t output[MAX_PATH] = {};
    wchar_t printer[256] = {};
    if (::GetEnvironmentVariableW(L"KX_PRINT_OUTPUT", output, MAX_PATH) > 0) {
        if (::GetEnvironmentVariableW(L"KX_PRINTER", printer, 256) > 0)
            return BeginNamedPrint(printer, output, documentName);
        return BeginMetafilePrint(output, SIZE{1240, 1754}, 150, documentName);
    }
    return BeginDialogPrint(GetHandle(), documentName);
}

bool CTessaviewViewWnd::DecodePicture(const std::wstring& path, int& width, int& height,
                                      std::vector<uint32_t>& pixels) {
    stPicture picture;
    std::wstring error;
    const bool ok = kx::DecodePicture(path, picture, error);
    width = picture.width;
    height = picture.height;
    pixels = std::move(picture.pixels);
    return ok;
}

}  // namespace kx
