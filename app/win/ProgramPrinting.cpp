#include "app/win/ProgramPrinting.h"

#include <commdlg.h>

#include <string>

#include "platform/Text.h"
#include "uikit/win/BitmapDrawEx.h"

namespace kx {

namespace {

// A page's picture onto a device context: white, then the source part stretched.
bool DrawPage(HDC dc, SIZE page, const ISurface& source, const RectI& from, const RectI& to) {
    const auto* bitmap = dynamic_cast<const CBitmapDrawEx*>(&source);
    if (bitmap == nullptr || bitmap->GetDc() == nullptr) return false;
    ::PatBlt(dc, 0, 0, page.cx, page.cy, WHITENESS);
    ::SetStretchBltMode(dc, HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    return ::StretchBlt(dc,
                        to.left,
                        to.top,
                        to.right - to.left,
                        to.bottom - to.top,
                        bitmap->GetDc(),
                        from.left,
                        from.top,
                        from.right - from.left,
                        from.bottom - from.top,
                        SRCCOPY) != FALSE;
}

// A printer device context the job owns: the document runs from its start to End().
class CPrinterJob : public IPrintJob {
public:
    CPrinterJob(HDC dc, const std::wstring& documentName, const std::wstring& output) : m_dc(dc) {
        // The printable page: the physical page less twice its offsets.
        m_page.cx = ::GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * ::GetDeviceCaps(dc, PHYSICALOFFSETX);
        m_page.cy = ::GetDeviceCaps(dc, PHYSICALHEIGHT) - 2 * ::GetDeviceCaps(dc, PHYSICALOFFSETY);
        if (m_page.cx <= 0 || m_page.cy <= 0) {
            m_page.cx = ::GetDeviceCaps(dc, HORZRES);
            m_page.cy = ::GetDeviceCaps(dc, VERTRES);
        }
        DOCINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszDocName = documentName.c_str();
        info.lpszOutput = output.empty() ? nullptr : output.c_str();
        m_started = ::StartDocW(dc, &info) > 0;
    }
    ~CPrinterJob() override {
        if (m_started && !m_ended) ::AbortDoc(m_dc);
        ::DeleteDC(m_dc);
    }
    bool IsStarted() const { return m_started; }
    SizeI PageSize() const override { return {m_page.cx, m_page.cy}; }
    bool PrintPage(const ISurface& source, const RectI& from, const RectI& to) override {
        if (!m_started || ::StartPage(m_dc) <= 0) return false;
        const bool drawn = DrawPage(m_dc, m_page, source, from, to);
        return ::EndPage(m_dc) > 0 && drawn;
    }
    bool End() override {
        if (!m_started || m_ended) return false;
        m_ended = true;
        return ::EndDoc(m_dc) > 0;
    }

private:
    HDC m_dc;
    SIZE m_page{};
    bool m_started = false;
    bool m_ended = false;
};

// One enhanced metafile a page, framed as a page of the given size and resolution.
class CMetafileJob : public IPrintJob {
public:
    CMetafileJob(std::wstring base, SIZE page, int dotsPerInch, std::wstring documentName)
        : m_base(std::move(base)),
          m_page(page),
          m_dpi(dotsPerInch > 0 ? dotsPerInch : 300),
          m_name(std::move(documentName)) {}
    SizeI PageSize() const override { return {m_page.cx, m_page.cy}; }
    bool PrintPage(const ISurface& source, const RectI& from, const RectI& to) override {
        const std::wstring path = m_base + L"." + std::to_wstring(++m_pages) + L".emf";
        // The frame in 0.01 mm: the page at its resolution.
        const RECT frame{0, 0, MulDiv(m_page.cx, 2540, m_dpi), MulDiv(m_page.cy, 2540, m_dpi)};
        HDC dc = ::CreateEnhMetaFileW(nullptr, path.c_str(), &frame, m_name.c_str());
        if (dc == nullptr) return false;
        // Page pixels map onto the frame whatever the reference device's resolution.
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, m_page.cx, m_page.cy, nullptr);
        const int hmm = ::GetDeviceCaps(dc, HORZSIZE) * 100;
        const int vmm = ::GetDeviceCaps(dc, VERTSIZE) * 100;
        const int hres = ::GetDeviceCaps(dc, HORZRES);
        const int vres = ::GetDeviceCaps(dc, VERTRES);
        ::SetViewportExtEx(dc,
                           hmm > 0 ? MulDiv(frame.right, hres, hmm) : m_page.cx,
                           vmm > 0 ? MulDiv(frame.bottom, vres, vmm) : m_page.cy,
                           nullptr);
        const bool drawn = DrawPage(dc, m_page, source, from, to);
        HENHMETAFILE file = ::CloseEnhMetaFile(dc);
        if (file) ::DeleteEnhMetaFile(file);
        return drawn && file != nullptr;
    }
    bool End() override { return m_pages > 0; }

private:
    std::wstring m_base;
    SIZE m_page;
    int m_dpi;
    std::wstring m_name;
    int m_pages = 0;
};

}  // namespace

std::unique_ptr<IPrintJob> BeginDialogPrint(HWND owner, const std::wstring& documentName) {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.Flags =
        PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!::PrintDlgW(&dialog) || dialog.hDC == nullptr) {
        if (dialog.hDevMode) ::GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames) ::GlobalFree(dialog.hDevNames);
        return nullptr;
    }
    if (dialog.hDevMode) ::GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) ::GlobalFree(dialog.hDevNames);
    auto job = std::make_unique<CPrinterJob>(dialog.hDC, documentName, L"");
    if (!job->IsStarted()) return nullptr;
    return job;
}

std::unique_ptr<IPrintJob> BeginNamedPrint(const std::wstring& printer, const std::wstring& output,
                                           const std::wstring& documentName) {
    HDC dc = ::CreateDCW(nullptr, printer.c_str(), nullptr, nullptr);
    if (dc == nullptr) return nullptr;
    auto job = std::make_unique<CPrinterJob>(dc, documentName, output);
    if (!job->IsStarted()) return nullptr;
    return job;
}

std::unique_ptr<IPrintJob> BeginMetafilePrint(const std::wstring& base, SIZE page, int dotsPerInch,
                                              const std::wstring& documentName) {
    if (base.empty() || page.cx <= 0 || page.cy <= 0) return nullptr;
    return std::make_unique<CMetafileJob>(base, page, dotsPerInch, documentName);
}

}  // namespace kx
