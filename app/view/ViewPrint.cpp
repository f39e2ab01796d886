// Printing of the view: the print colours and the screen copy saved as a PNG file. The copy
// composes a frame of its own while the screen is held, so the window never shows the print colours.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewPrintRules.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

void CTessaviewView::SetPrintColours(int white, int kind, int width, int height) {
    m_bPrintColours = white;
    RequestWindowRedraw(0, -1);
    if (kind == 5 || kind == 6 || kind == 1) ComposeFrame(width, height);
}

int CTessaviewView::SaveScreenPng() {
    const std::wstring path = m_dialogs.AskSavePath(*this, L"PNG file (*.png)", L"png", L"default");
    if (path.empty()) return 1;
    const int white = m_pDataEx != nullptr ? m_pDataEx->GetIniFile()->PrintBack : 0;
    if (!SaveScreenCopy(path, white)) AddDebugLog(L"The screen copy could not be saved: " + path);
    return 1;
}

bool CTessaviewView::SaveScreenCopy(const std::wstring& path, int white) {
    if (!m_pViewSurface || !m_pViewSurface->HasBitmap() || path.empty()) return false;
    const int held = m_bScreenHold.load();
    const int colours = m_bPrintColours;
    SetScreenHold(1);
    SetPrintColours(white, 1, -1, -1);
    const int width = m_pViewSurface->GetWidth();
    const int height = m_pViewSurface->GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int64_t c = m_pViewSurface->GetPixel(x, y);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                c < 0 ? 0 : static_cast<uint32_t>(c);
        }
    }
    SetPrintColours(colours, 0, -1, -1);
    SetScreenHold(held);
    const std::string png = kx::EncodePng(width, height, pixels);
    if (png.empty()) return false;
    return kx::WriteFileReplacing(path, [&](const std::wstring& temp) {
        kx::CAppendFile file;
        return file.Open(temp, true) && file.WriteAndFlush(png);
    });
}

// ---------------------------------------------------------------- printing through the system's printer

namespace {

constexpr int kPrintDocumentText = 441;
constexpr int kPrintConfirmText = 1150;
constexpr int kPrintLiveTabText = 1152;
constexpr int kPrintTooManyText = 1153;
constexpr uint32_t kBoxYesNo = 4;  // MB_YESNO
constexpr int kAnswerYes = 6;      // IDYES
constexpr uint32_t kPrintBack = 0x3E240D;
constexpr uint32_t kPrintCursorA = 0x0000FF;
constexpr uint32_t kPrintCursorB = 0xFF0000;

}  // namespace

int CTessaviewView::PrintScreen(int mode, const std::wstring& copyPath) {
    if (mode == 1) {
        if (copyPath.empty()) return SaveScreenPng();
        const int white = m_pDataEx && m_pDataEx->GetIniFile() ? m_pDataEx->GetIniFile()->PrintBack : 0;
        return SaveScreenCopy(copyPath, white != 0 ? 1 : 0) ? 1 : 0;
    }
    if (!m_pDataEx || !m_pDataEx->GetIniFile() || !m_pViewSurface) return 0;
    const AppSettingsRecord& settings = *m_pDataEx->GetIniFile();
    const int window = GetActiveWindowIndex();
    CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr) return 0;
    int kind = settings.PrintAdjust >= 1 && settings.PrintAdjust <= 6 ? settings.PrintAdjust : 1;
    if (settings.PrintArea == 0) kind = 6;
    // A waveform over pages needs recorded data.
    if (kind == 6 && (kx::IsLiveTabType(tab->GetTabType()) || GetWindowRunMode(window) != kx::kWaveYt)) {
        ShowTextMessage(kPrintLiveTabText);
        return 0;
    }
    // The preview takes the pages in place of a printer.
    const std::wstring name = m_pDataEx->GetText(kPrintDocumentText);
    std::unique_ptr<kx::IPrintJob> job =
        m_bPrintPreview ? m_dialogs.BeginPrintPreview(*this, name) : m_system.BeginPrint(name);
    if (!job) return 0;
    const kx::SizeI page = job->PageSize();
    if (page.cx <= 0 || page.cy <= 0) return 0;
    m_printerPage = page;
    const int held = m_bScreenHold.load();
    const int colours = m_bPrintColours;
    SetScreenHold(1);
    const int white = settings.PrintBack != 0 ? 1 : 0;
    int result = 0;
    if (kind == 6)
        result = PrintWaveform(*job, window, *tab, white);
    else
        result = PrintPicture(*job, kind, white);
    job->End();
    job.reset();
    m_printerPage.reset();
    SetPrintColours(colours, 0, -1, -1);
    if (kind == 5) {
        RestoreWindows();
        RebuildScreen(1, -1, -1, -1);
        RequestWindowRedraw(1, -1);
        SetDisplayMode(0, 0);
        ComposeFrame(-1, -1);
    }
    SetScreenHold(held);
    if (m_pWindowExCtrl) m_pWindowExCtrl->SetAllWindowsValue(0, 0);
    return result;
}

int CTessaviewView::PrintPicture(kx::IPrintJob& job, int kind, int white) {
    const kx::SizeI page = job.PageSize();
    if (kind == 5) {
        // The window on one page: composed at the page's proportions, its longer side 2000 at most.
        const kx::PrintSize size = kx::WindowPrintSourceSize(page.cx, page.cy);
        MaximiseWindow(GetActiveWindowIndex());
        RebuildScreen(1, size.width, size.height, -1);
        SetPrintColours(white, 5, size.width, size.height);
    } else {
        SetPrintColours(white, kind, -1, -1);
        ComposeFrame(-1, -1);
    }
    // The control panel's strip lies below the windows: the whole width is printed.
    const int width = m_pViewSurface->GetWidth();
    const int height = m_pViewSurface->GetHeight();
    const kx::PrintLayout layout = kx::ComputePrintLayout(kind, width, height, page.cx, page.cy);
    if (!ConfirmPrintPages(layout.pages)) return 0;
    const kx::RectI from{0, 0, width, height};
    // Page after page: bands of the page's height from the top, pages of its width from the left.
    for (int top = 0; top < layout.height; top += page.cy)
        for (int left = 0; left < layout.width; left += page.cx)
            if (!job.PrintPage(
                    *m_pViewSurface, from, {-left, -top, layout.width - left, layout.height - top}))
                return 0;
    return 1;
}

bool CTessaviewView::ConfirmPrintPages(int64_t pages) {
    if (pages <= 0 || !m_pDataEx) return false;
    if (pages > kx::kPrintPageLimit) {
        m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
        m_pDataEx->ShowMessage(kx::FormatW(m_pDataEx->GetText(kPrintTooManyText).c_str(),
                                           static_cast<int>(std::min<int64_t>(pages, 9999999)),
                                           static_cast<int>(kx::kPrintPageLimit)),
                               0);
        m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
        return false;
    }
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
    const int answer = m_pDataEx->ShowMessage(
        kx::FormatW(m_pDataEx->GetText(kPrintConfirmText).c_str(), static_cast<int>(pages)), kBoxYesNo);
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
    return answer == kAnswerYes;
}

int CTessaviewView::PrintWaveform(kx::IPrintJob& job, int window, CTabEx& tab, int white) {
    const kx::SizeI page = job.PageSize();
    CWindowEx* area = GetWaveDrawer(window);
    if (area == nullptr || !m_pWindowExCtrl || !HasDrawers()) return 0;
    const kx::PrintSize size = kx::WavePrintWindowSize(std::max(area->GetHeight(), 40), page.cx, page.cy);
    if (size.width <= 8 || size.height <= 0) return 0;
    // The print window: the page's proportions, the back colour of the Y-T area.
    CWindowEx* print = m_pWindowExCtrl->CreateWindowEx(L"Window_WavePrint");
    if (print == nullptr) return 0;
    m_pPrintWindow = print;
    // Shown for the drawers, but to the left of the view where no frame shows it.
    print->SetShowState(1);
    print->SetLocate(-size.width - 64, 0);
    print->SetSize(size.width, size.height);
    print->SetContentSize(size.width, size.height);
    // No margins: the drawers use the whole width, which the page advance counts on.
    print->SetInnerMargins(0, 0, 0, 0);
    SetPrintColours(white, 6, -1, -1);
    print->SetBackColour(white ? 0xFFFFFF : kPrintBack);
    // The range: between the cursors in data order, or the whole data.
    const int64_t last = std::max<int64_t>(GetLastDataPosition(window, -1, -1), 0);
    int64_t from = 0;
    int64_t to = last;
    if (m_pDataEx->GetIniFile()->PrintXAxis == 0) {
        from = std::min(tab.GetCursorA(), tab.GetCursorB());
        to = std::max(tab.GetCursorA(), tab.GetCursorB());
    }
    // The pages in samples: the print window's width less the 8 pixels the pages share.
    const int64_t advance = std::max<int64_t>(TimeToSampleIndex(0, size.width - 8, window, -1, -1), 1);
    std::vector<int64_t> starts;
    for (int64_t at = from; at <= to && static_cast<int64_t>(starts.size()) <= kx::kPrintPageLimit;
         at += advance)
        starts.push_back(at);
    int result = 0;
    // The pages printed are the pages confirmed.
    if (ConfirmPrintPages(static_cast<int64_t>(starts.size()))) {
        result = 1;
        const int tabIndex = GetSelectedTabIndex(window);
        const int slot = tab.GetChannelDevice(-1);
        CSlaveTable* unit = GetSlaveTable(slot);
        for (const int64_t start : starts) {
            kx::ISurface* content = print->GetContentSurface();
            if (content == nullptr || unit == nullptr) {
                result = 0;
                break;
            }
            content->FillRect(white ? 0xFFFFFF : kPrintBack, 0, 0, 0, 0);
            tab.SetScreenPosition(start, 3);
            // The page's records into the display ring, at once on this thread.
            const int64_t records = GetPrintReadSize(window, tabIndex, slot, -1);
            if (records > 0)
                unit->SeekRecordedBlock(0, static_cast<int>(records), start, 0, -1, tab.rangeLength);
            Drawers().Yt().DrawWindow(print, window, 0);
            // The cursors A and B where they fall on the page; after the range end the window's colour.
            for (const auto& [cursor, colour] :
                 {std::pair{tab.GetCursorA(), kPrintCursorA}, std::pair{tab.GetCursorB(), kPrintCursorB}}) {
                const int64_t x = SampleIndexToTime(0, cursor, window, -1, -1) -
                                  SampleIndexToTime(0, start, window, -1, -1);
                if (cursor >= start && x >= 0 && x < size.width)
                    content->DrawLine(
                        static_cast<int>(x), 0, static_cast<int>(x), size.height - 1, 1, colour, 0);
            }
            const int64_t endX =
                SampleIndexToTime(0, to, window, -1, -1) - SampleIndexToTime(0, start, window, -1, -1);
            if (endX >= 0 && endX < size.width)
                content->FillRect(white ? 0xFFFFFF : kPrintBack,
                                  static_cast<int>(endX) + 1,
                                  0,
                                  std::max(size.width - static_cast<int>(endX) - 1, 1),
                                  size.height);
            if (!job.PrintPage(*content, {0, 0, size.width, size.height}, {0, 0, page.cx, page.cy})) {
                result = 0;
                break;
            }
        }
    }
    // Back to the window's own screens: read again where they were.
    m_pWindowExCtrl->DeleteWindow(print);
    m_pPrintWindow = nullptr;
    ScreenState(tab).requested[0]++;
    ScreenState(tab).requested[1]++;
    tab.SetScreenRequest(-1);
    ShowFromSample(0, std::max<int64_t>(tab.GetScreenPosition(0), 0), window, -1, 1);
    return result;
}

intptr_t CTessaviewView::OnFilePrintPreview(uint32_t, uintptr_t, intptr_t) {
    if (m_bDestroying || m_bPrintPreview) return 0;
    // The pages of a print with the stored settings, on a held screen, into the preview window.
    const int held = m_bScreenHold.load();
    SetScreenHold(1);
    m_bPrintPreview = true;
    PrintScreen(0);
    m_bPrintPreview = false;
    SetScreenHold(held);
    return 0;
}

intptr_t CTessaviewView::OnFilePrintDirect(uint32_t, uintptr_t, intptr_t) {
    return PrintScreen(0);
}
