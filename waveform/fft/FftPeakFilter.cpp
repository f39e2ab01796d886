/*
 * Builds a small skinned pop-up and carries two integers between its scroll buttons and the
 * settings of the active window's current tab. Show has to succeed before there are values to
 * carry; until then the reads give 0 and SyncValues changes nothing. The button set is looked up
 * on each call through the window's current set slot, so no button pointer is held between calls.
 */
#include "waveform/fft/FftPeakFilter.h"

#include "core/hub/DataEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftScreenHost.h"

CFftPeakFilter::CFftPeakFilter(kx::IFftScreenHost* view) : m_view(view) {
    // A null view leaves the hub and the window table null too, which makes Show return 0 and
    // SyncValues return at once.
    if (m_view != nullptr) {
        m_hub = m_view->GetDataHub();
        m_windowTable = m_view->GetWindowTable();
    }
}

CFftPeakFilter::~CFftPeakFilter() {
    // The window goes back through the table that owns it, so the table must outlive this object.
    if (m_window != nullptr && m_windowTable != nullptr) m_windowTable->DeleteWindow(m_window);
}

int CFftPeakFilter::Show() {
    if (m_windowTable == nullptr) return 0;
    CWindowEx* window = m_windowTable->CreateWindowEx(L"Window_PeakParam");
    if (window == nullptr) return 0;
    // The old window is deleted only once its replacement exists, so a failed rebuild keeps the
    // earlier pad.
    if (m_window != nullptr) m_windowTable->DeleteWindow(m_window);
    m_window = window;
    m_layer = m_window->AddLayer(m_layerName, 0, 1, -1, m_window->GetWidth(), m_window->GetHeight());
    const AppSettingsRecord* settings = m_hub != nullptr ? m_hub->GetIniFile() : nullptr;
    const FontSetting font = settings != nullptr ? settings->FirstFont : FontSetting{};
    const int textSlot = m_window->AddFontTextSet(font.Size(m_fontIndex), font.FaceName, -1);
    // A negative slot from AddFontTextSet falls back to text set 0.
    if (CTextEx* text = m_window->GetTextSet(textSlot >= 0 ? textSlot : 0)) {
        text->SetAnchor(0, 0);
        text->SetAllTextColor(static_cast<int32_t>(m_textColour));
    }
    // The pad's background: the block of the skin at the window's cell.
    BitmapImage* skin = m_window->GetSkin();
    kx::ISurface* layer = m_window->GetLayer(m_layer);
    if (skin != nullptr && skin->GetSurface() != nullptr && layer != nullptr) {
        const kx::PointI cell = m_window->GetImagePoint();
        // Cells are 16 pixels wide and high, and the block starts three cells further down: cell
        // (2, 1) is copied from pixel (32, 64).
        skin->GetSurface()->BitBltTo(
            layer, 0, 0, m_window->GetWidth(), m_window->GetHeight(), 16 * cell.x, 16 * (cell.y + 3));
    }
    m_window->SetShowState(2);
    return 1;
}

CWindowEx* CFftPeakFilter::GetWindow() {
    if (m_window != nullptr) return m_window;
    // Made once and kept to the end of the process (never destroyed after the graphics service).
    static CWindowEx* const empty = new CWindowEx(nullptr, nullptr);
    return empty;
}

int CFftPeakFilter::GetValue1() {
    CButtonEx* set = m_window != nullptr ? m_window->GetButtonSet(m_window->GetCurrentSetSlot()) : nullptr;
    return set != nullptr ? static_cast<int>(set->GetScrollValue(kx::kFftPadButtonAcross)) : 0;
}

int CFftPeakFilter::GetValue2() {
    CButtonEx* set = m_window != nullptr ? m_window->GetButtonSet(m_window->GetCurrentSetSlot()) : nullptr;
    return set != nullptr ? static_cast<int>(set->GetScrollValue(kx::kFftPadButtonDown)) : 0;
}

void CFftPeakFilter::SyncValues(int mode) {
    if (m_view == nullptr) return;
    const int active = m_view->GetActiveWindow();
    if (active < 0 || active > 3) return;
    kx::IFftTab* tab = m_view->GetCurrentTab(active);
    CFftEx* engine = tab != nullptr ? tab->GetFftEngine() : nullptr;
    stFftSetting* setting = engine != nullptr ? engine->GetSetting() : nullptr;
    if (setting == nullptr) return;
    CButtonEx* set = m_window != nullptr ? m_window->GetButtonSet(m_window->GetCurrentSetSlot()) : nullptr;
    if (mode == 1) {
        if (set == nullptr) return;
        set->SetScrollValue(kx::kFftPadButtonAcross, setting->peakFilter[0]);
        set->SetScrollValue(kx::kFftPadButtonDown, setting->peakFilter[1]);
        return;
    }
    // Without a button set GetValue1 and GetValue2 return 0, and those zeros would overwrite the
    // stored filter.
    if (set == nullptr) return;
    setting->peakFilter[0] = GetValue1();
    setting->peakFilter[1] = GetValue2();
    tab->StoreSavedPeakFilter(setting->peakFilter[0], setting->peakFilter[1]);
}
