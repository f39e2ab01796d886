#include "app/win/ProgramPrintPreview.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/view/SystemMessages.h"
#include "app/win/ProgramPrinting.h"
#include "core/hub/DataEx.h"

namespace kx {
namespace {

constexpr wchar_t kClassName[] = L"KxPrintPreview";
constexpr int kPrintText = 242;
constexpr int kPreviousText = 420;
constexpr int kNextText = 421;
constexpr int kCloseText = 583;
constexpr int kButtonRow = 40;
constexpr int kMargin = 12;

// The default printer's printable page and resolution; A4 at 300 dpi without a printer.
SIZE DefaultPage(int& dotsPerInch) {
    dotsPerInch = 300;
    SIZE page{2480, 3508};
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (::PrintDlgW(&dialog) && dialog.hDC != nullptr) {
        const int width =
            ::GetDeviceCaps(dialog.hDC, PHYSICALWIDTH) - 2 * ::GetDeviceCaps(dialog.hDC, PHYSICALOFFSETX);
        const int height =
            ::GetDeviceCaps(dialog.hDC, PHYSICALHEIGHT) - 2 * ::GetDeviceCaps(dialog.hDC, PHYSICALOFFSETY);
        const int dpi = ::GetDeviceCaps(dialog.hDC, LOGPIXELSX);
        if (width > 0 && height > 0 && dpi > 0) {
            page = {width, height};
            dotsPerInch = dpi;
        }
        ::DeleteDC(dialog.hDC);
    }
    if (dialog.hDevMode) ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) ::GlobalFree(dialog.hDevNames);
    return page;
}

bool RegisterPreviewClass(WNDPROC procedure) {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;  // the page area paints itself
    windowClass.lpszClassName = kClassName;
    registered = ::RegisterClassExW(&windowClass) != 0;
    return registered;
}

}  // namespace

// The pages go to metafiles; at the job's end the window shows them.
class CPrintPreviewWindow::CJob : public IPrintJob {
public:
    CJob(CPrintPreviewWindow& owner, std::unique_ptr<IPrintJob> files, std::wstring base, SIZE page)
        : m_owner(owner), m_files(std::move(files)), m_base(std::move(base)), m_page(page) {}
    SizeI PageSize() const override { return m_files->PageSize(); }
    bool PrintPage(const ISurface& source, const RectI& from, const RectI& to) override {
        if (!m_files->PrintPage(source, from, to)) return false;
        ++m_count;
        return true;
    }
    bool End() override {
        if (!m_files->End()) return false;
        std::vector<std::wstring> names;
        for (int i = 1; i <= m_count; ++i) names.push_back(m_base + L"." + std::to_wstring(i) + L".emf");
        m_owner.Open(names, m_page);
        return true;
    }

private:
    CPrintPreviewWindow& m_owner;
    std::unique_ptr<IPrintJob> m_files;
    std::wstring m_base;
    SIZE m_page;
    int m_count = 0;
};

CPrintPreviewWindow::CPrintPreviewWindow(HWND view, CDataEx* hub) : m_view(view), m_hub(hub) {}

CPrintPreviewWindow::~CPrintPreviewWindow() {
    if (m_window != nullptr) ::DestroyWindow(m_window);
    FreePages();
}

std::unique_ptr<IPrintJob> CPrintPreviewWindow::BeginJob(const std::wstring& base,
                                                         const std::wstring& documentName) {
    int dpi = 300;
    const SIZE page = DefaultPage(dpi);
    std::unique_ptr<IPrintJob> files = BeginMetafilePrint(base, page, dpi, documentName);
    if (!files) return nullptr;
    m_documentName = documentName;
    return std::make_unique<CJob>(*this, std::move(files), base, page);
}

void CPrintPreviewWindow::FreePages() {
    for (HENHMETAFILE page : m_pages)
        if (page) ::DeleteEnhMetaFile(page);
    m_pages.clear();
    std::error_code error;
    for (const std::wstring& file : m_files) std::filesystem::remove(file, error);
    m_files.clear();
}

void CPrintPreviewWindow::Open(const std::vector<std::wstring>& files, SIZE page) {
    if (m_window != nullptr) ::DestroyWindow(m_window);
    FreePages();
    m_files = files;
    for (const std::wstring& file : files) m_pages.push_back(::GetEnhMetaFileW(file.c_str()));
    m_page = page;
    m_current = 0;
    if (!RegisterPreviewClass(&CPrintPreviewWindow::WindowProc)) return;
    // Beside the program's frame, its height, with the page's proportions.
    HWND frame = ::GetAncestor(m_view, GA_ROOT);
    RECT owner{0, 0, 800, 900};
    if (frame) ::GetWindowRect(frame, &owner);
    const int height = std::max(400, static_cast<int>(owner.bottom - owner.top) - 40);
    const int pageHeight = height - kButtonRow - 2 * kMargin - 40;
    const int width =
        std::max(420,
                 static_cast<int>(static_cast<int64_t>(pageHeight) * page.cx / std::max<LONG>(page.cy, 1)) +
                     2 * kMargin + 16);
    m_window = ::CreateWindowExW(0,
                                 kClassName,
                                 L"",
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 owner.left + 20,
                                 owner.top + 20,
                                 width,
                                 height,
                                 frame,
                                 nullptr,
                                 ::GetModuleHandleW(nullptr),
                                 this);
    if (m_window == nullptr) return;
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const struct {
        int id;
        int text;
    } buttons[] = {{kPrintButton, kPrintText},
                   {kPreviousButton, kPreviousText},
                   {kNextButton, kNextText},
                   {kCloseButton, kCloseText}};
    int x = kMargin;
    for (const auto& button : buttons) {
        const std::wstring text = m_hub ? m_hub->GetText(button.text) : std::wstring();
        HWND control = ::CreateWindowExW(0,
                                         L"BUTTON",
                                         text.c_str(),
                                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                         x,
                                         8,
                                         96,
                                         26,
                                         m_window,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                                         ::GetModuleHandleW(nullptr),
                                         nullptr);
        if (control) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        x += 104;
    }
    ShowPage(0);
    ::ShowWindow(m_window, SW_SHOW);
}

void CPrintPreviewWindow::ShowPage(int page) {
    if (m_window == nullptr || m_pages.empty()) return;
    m_current = std::clamp(page, 0, PageCount() - 1);
    // "Print - <document> - 1 / n"
    const std::wstring caption = (m_hub ? m_hub->GetText(kPrintText) : std::wstring()) + L" - " +
                                 m_documentName + L" - " + std::to_wstring(m_current + 1) + L" / " +
                                 std::to_wstring(PageCount());
    ::SetWindowTextW(m_window, caption.c_str());
    ::EnableWindow(::GetDlgItem(m_window, kPreviousButton), m_current > 0);
    ::EnableWindow(::GetDlgItem(m_window, kNextButton), m_current + 1 < PageCount());
    ::InvalidateRect(m_window, nullptr, FALSE);
}

void CPrintPreviewWindow::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(m_window, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    if (m_pages.empty() || m_page.cx <= 0 || m_page.cy <= 0) return;
    // The page as large as the area below the buttons allows, at its proportions.
    const int areaWidth = std::max(1, static_cast<int>(client.right) - 2 * kMargin);
    const int areaHeight = std::max(1, static_cast<int>(client.bottom) - kButtonRow - 2 * kMargin);
    int width = areaWidth;
    int height = static_cast<int>(static_cast<int64_t>(width) * m_page.cy / m_page.cx);
    if (height > areaHeight) {
        height = areaHeight;
        width = static_cast<int>(static_cast<int64_t>(height) * m_page.cx / m_page.cy);
    }
    const int left = (static_cast<int>(client.right) - width) / 2;
    const int top = kButtonRow + kMargin;
    RECT sheet{left, top, left + width, top + height};
    ::FillRect(dc, &sheet, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (HENHMETAFILE page = m_pages[static_cast<size_t>(m_current)]) {
        ::SetStretchBltMode(dc, HALFTONE);
        ::PlayEnhMetaFile(dc, page, &sheet);
    }
    ::FrameRect(dc, &sheet, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

LRESULT CALLBACK CPrintPreviewWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CPrintPreviewWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || (self->m_window != nullptr && self->m_window != window))
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(window, message, wParam, lParam);
}

LRESULT CPrintPreviewWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            if (window == m_window) Paint(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_SIZE:
            ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kPrintButton:
                    // The print itself, with the same settings, through the system's print dialog.
                    ::PostMessageW(m_view, WM_COMMAND, sys::kIdFilePrintDirect, 0);
                    ::DestroyWindow(window);
                    return 0;
                case kPreviousButton:
                    ShowPage(m_current - 1);
                    return 0;
                case kNextButton:
                    ShowPage(m_current + 1);
                    return 0;
                case kCloseButton:
                    ::DestroyWindow(window);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) ::DestroyWindow(window);
            if (wParam == VK_NEXT || wParam == VK_RIGHT) ShowPage(m_current + 1);
            if (wParam == VK_PRIOR || wParam == VK_LEFT) ShowPage(m_current - 1);
            return 0;
        case WM_DESTROY:
            m_window = nullptr;
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kx
