/*
 * Runs a one-row strip: texts are drawn on fixed rows of a tall layer, and that layer is moved
 * behind the window over a coloured bar. A text setter draws its row and picks a mode, the mode
 * gives a target position, and repeated calls of Animate move the layer there and step m_state
 * each time the scroll timer runs out. DrawBar follows a second timer for colour fades, sequences
 * and progress, and Animate calls it too. Create has to come first, since the window, the text set
 * and both timers are made there; texts set earlier draw nothing.
 */
#include "uikit/HelpEx.h"

#include <algorithm>
#include <cmath>

#include "core/hub/DataEx.h"
#include "core/util/TextUtil.h"
#include "platform/Text.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

using kx::kHelpSequenceCount;
using kx::kHelpSequenceLength;
using kx::WindowLayer;

// clang-format off
const HelpColorEntry HelpColorSequences[kHelpSequenceCount][kHelpSequenceLength] = {
    {{800, 0x000000}, {0, 0}},
    {{1, 0x0000FF}, {480, 0x000000}, {-1, 0}},
    {{160, 0x00C8C8}, {160, 0x000000}, {160, 0x00C8C8}, {160, 0x000000}, {160, 0x00C8C8}, {160, 0x000000},
     {160, 0x00C8C8}, {160, 0x000000}, {0, 0}},
    {{320, 0xC86400}, {320, 0x643200}, {0, 0}},
    {{160, 0x00FF00}, {160, 0x00FFFF}, {160, 0x0000FF}, {160, 0xFF00FF}, {160, 0xFF0000}, {160, 0xFFFF00},
     {160, 0xFFFFFF}, {160, 0x000000}, {-1, 0}},
    {{320, 0xC86400}, {320, 0x643200}, {320, 0xC86400}, {320, 0x643200}, {0, 0}},
};
// clang-format on

namespace {

constexpr int kStripHeight = 24;  // the strip's rows

constexpr int kLines = 4;
const wchar_t* const kNotice = L"KX logger suite";

// Region kind -> help text id.
int RegionTextId(int kind) {
    // A kind that matches no test, such as 9 or 47, ends at -1, which GetRegionHelpText turns into
    // an empty string.
    if (kind == 7) return 1198;
    if (kind == 8) return 2054;
    if (kind == 12 || kind == 31) return 1217;
    if (kind == 13 || kind == 16) return 1199;
    if (kind == 14) return 1200;
    if (kind == 15) return 1201;
    // Runs of kinds map to runs of ids by offset: kind 20 gives 1202 + 3 = 1205. The texts must
    // therefore keep their order within a run.
    if (kind >= 17 && kind <= 23) return 1202 + (kind - 17);
    if (kind == 24) return 1210;
    if (kind >= 25 && kind <= 30) return 1211 + (kind - 25);
    if (kind >= 32 && kind <= 44) return 1218 + (kind - 32);
    if (kind >= 48 && kind <= 54) return 1231 + (kind - 48);
    // Kinds 55 and 56 stand apart from the run before them because their ids go the other way
    // round.
    if (kind == 55) return 1239;
    if (kind == 56) return 1238;
    if (kind == 57 || kind == 58) return 1240;
    if (kind == 59) return 1241;
    return -1;
}

// Buttons 0 to 3 of the system set of the waveform-like windows.
int CommonSystemTextId(int index) {
    // The ids do not follow the index, 0 being the highest, so no offset can be used. The -1 of
    // other indices leaves the caller's later tests to set an id.
    switch (index) {
        case 0:
            return 1267;
        case 1:
            return 1264;
        case 2:
            return 1265;
        case 3:
            return 1266;
        default:
            return -1;
    }
}

}  // namespace

// A null hub is accepted: the font keeps its defaults, no skin is drawn and lookups by id give
// empty texts.
CHelpEx::CHelpEx(CDataEx* hub, CTimerEx::TickSource ticks) : m_pData(hub), m_timers(10, std::move(ticks)) {
    if (hub) {
        m_pSkin = static_cast<BitmapImage*>(hub->m_pSkinBitmap);
        if (hub->GetIniFile()) m_font = hub->GetIniFile()->SecondFont;
    }
    // Sizes are taken after the font is chosen. A line height of 16 gives a pitch of 24, while one
    // of 30 gives 30, so rows never overlap the strip's height at rest.
    m_lineHeight = m_font.Size(5);
    m_rowPitch = std::max(m_lineHeight, kStripHeight);
}

// Defined here, where CTextEx is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
CHelpEx::~CHelpEx() = default;

// Without a table m_pWindow stays null and nothing else is made; the other methods test for that.
void CHelpEx::Create(CWindowExCtrl* table) {
    if (table) m_pWindow = table->CreateWindowEx(L"Window_Help");
    if (m_pWindow == nullptr) return;
    if (m_pWindow->GetShowState() != 1) m_pWindow->SetShowState(1);
    m_layerSlot = m_pWindow->AddLayer(L"HelpScreen", 0, 1, -1, 4000, 20 * m_lineHeight);
    m_pLayerSurface = m_pWindow->GetLayer(m_layerSlot);
    ClearArea(-1);
    // A negative start colour is read as 0 by DrawBar.
    m_fromColour = -1;
    RedrawBar();
    m_pTextSet = CTextEx::CTextExOnSurface(
        m_pLayerSurface, m_pData, m_pWindow, kLines, m_font.Size(4), m_font.FaceName, 0);
    for (int i = 0; i < kLines; ++i) {
        m_pTextSet->PutText(i, L"HelpText", 0, 0, 0, 0, 1);
        m_pTextSet->SetTextColor(i, 0xFFFFFF);
        m_pTextSet->SetBackColor(i, 0);
        m_pTextSet->SetTransparent(i);
        m_pTextSet->SetPosition(i, 12, 3);
        m_pTextSet->SetShadowColor(i, 0x101010);
    }
    m_progressColour = 0;
    m_progress = kNoProgress;
    if (WindowLayer* layer = m_pWindow->GetLayerRecord(m_layerSlot)) layer->x = layer->y = 0;
    // Both slots must exist before SetMode and the fades below, because restarting a timer does
    // nothing without its slot.
    m_scrollTimer = m_timers.Start();
    m_colourTimer = m_timers.Start();
    m_versionText = kx::FormatW(L" [%ls] Version %ls (Rev.%ls)   %ls",
                                L"Tessaview",
                                kx::FormatW(L"%0d.%02d", 2, 72).c_str(),
                                kx::FormatW(L"%03d", 1).c_str(),
                                kNotice);
    SetHelpText(m_versionText, -1);
    SetMode(0);
    // SetMode has just set state 0, a scroll. State 1 marks the strip as already at rest, so the
    // first change to the version row comes after the 300 ms started there and not after a further
    // 3000.
    m_state = 1;
    Animate();
}

// x sets the right end of the strip: with the window at 100 and x at 500 the width becomes 500 + 8
// - 100 = 408. y is only stored.
void CHelpEx::SetPosition(int x, int y) {
    m_stripX = x;
    m_stripY = y;
    if (m_pWindow == nullptr) return;
    const int width = x + 8 - m_pWindow->GetLocate().x;
    m_pWindow->SetSize(width, kStripHeight);
    if (m_pLayerSurface) {
        m_pLayerSurface->CreateBitmap(width, 20 * m_lineHeight, 0);
        // The layer made anew is blank: its texts are drawn on it again.
        if (m_pTextSet)
            for (int i = 0; i < kLines; ++i)
                if (!m_pTextSet->GetText(i, 0).empty()) m_pTextSet->DrawLine(i, nullptr);
    }
    // Drawn after SetSize, so that the bar is laid out for the new width.
    DrawBar(m_pWindow->GetWidth(), m_pWindow->GetHeight());
    if (m_pWindow->GetShowState() != 1) m_pWindow->SetShowState(1);
    m_pWindow->RaiseRedraw();
}

// One frame. States: 0 scrolls to a row, 1 rests, 2 rests after Reset, 3 holds the start of a
// page, 4 slides a wide page left, 5 turns the page. The position is updated on each call, the
// state only once the timer has run out.
void CHelpEx::Animate() {
    if (!m_pTextSet) return;
    if (m_pWindow) DrawBar(m_pWindow->GetWidth(), m_pWindow->GetHeight());
    CTimerEx::Slot* slot = m_timers.GetSlot(m_scrollTimer);
    if (m_state == 0 || m_state == 4) {
        // Linear move by the time left: from 0 to -24 in 300 ms with 100 ms left gives -24 - 100 *
        // (-24) / 300 = -16. The product is formed in 64 bits, so long distances and times do not
        // overflow.
        const int64_t d = slot ? slot->duration : 0;
        const int64_t r = m_timers.Remaining(m_scrollTimer);
        for (int a = 0; a < 2; ++a) {
            // No usable timer: the move counts as finished.
            m_current[a] = d <= 0
                               ? m_target[a]
                               : static_cast<int32_t>(
                                     m_target[a] - r * (static_cast<int64_t>(m_target[a]) - m_from[a]) / d);
        }
    }
    if (WindowLayer* layer = m_pWindow ? m_pWindow->GetLayerRecord(m_layerSlot) : nullptr) {
        // A redraw is asked for only when the layer really moves, so a resting strip costs none
        // here.
        if (layer->x != m_current[0] || layer->y != m_current[1]) {
            layer->x = m_current[0];
            layer->y = m_current[1];
            m_pWindow->RaiseRedraw();
        }
    }
    // Past this point the wait is over, or there is no slot at all, and the state takes its next
    // step.
    if (slot && slot->state == 1 && m_timers.Remaining(m_scrollTimer) > 0) return;
    // m_shownMode trails m_mode: it changes only when a timer has run out, which lets SetHelpText
    // and ShowPage tell what has been showing from what was asked for.
    m_shownMode = m_mode;
    m_from = m_target;
    switch (m_state) {
        case 0:
            m_state = 1;
            if (m_mode == 1) {
                // A status text set since the last visit makes the version line be drawn anew,
                // once, on arrival at its row.
                if (m_newText == 1) {
                    ShowVersionLine();
                    m_newText = 0;
                }
                RestartScrollTimer(10000);
            } else if (m_mode == 0) {
                // Mode 2 gets no new wait here, so the next call goes straight on from state 1 to
                // state 3.
                RestartScrollTimer(3000);
            }
            break;
        case 1:
        case 2:
            if (m_mode == 1) {
                SetMode(0);
            } else if (m_mode == 0) {
                SetMode(1);
            } else if (m_mode == 2) {
                if (m_state == 1) {
                    m_state = 3;
                    RestartScrollTimer(4000);
                } else {
                    // State 2 in mode 2 means that the page was withdrawn. A status text other
                    // than the version wins row 0; otherwise the strip goes on to the version row.
                    const std::wstring line0 = m_pTextSet->GetText(0, 0);
                    if (!line0.empty() && line0 != m_versionText) {
                        SetMode(0);
                    } else {
                        SetMode(1);
                        ShowVersionLine();
                    }
                    m_from = m_current;
                }
            }
            break;
        case 3: {
            const int w = m_pTextSet->GetTextExtentOf(2, m_page).cx + 12;
            const int width = m_pWindow ? m_pWindow->GetWidth() : 0;
            // A page wider than the window slides left at 20 ms a pixel. With a text of 388, w is
            // 400; in a window of 300 the move is 400 - 300 + 12 = 112 pixels in 2240 ms.
            if (width < w) {
                m_from[0] = 0;
                m_state = 4;
                m_target[0] -= w - width + 12;
                RestartScrollTimer((w - width + 12) * 20);
            } else {
                // The page fits and has had its 4000 ms, so no timer is started and the next call
                // turns it.
                m_state = 5;
            }
            break;
        }
        case 4:
            m_state = 5;
            RestartScrollTimer(2000);
            break;
        case 5:
            if (m_page < m_pageCount) {
                ++m_page;
                // With a line height of 16 and a pitch of 24, page 2 moves the layer from -48 to
                // -62. After the last page the target returns to -48, so the pages go round.
                m_target[1] = m_target[1] - m_lineHeight + 2;
            } else {
                m_page = 1;
                m_target[1] = -2 * m_rowPitch;
            }
            // Starting from the present position brings a page that was slid left back to x = 0 in
            // the same 300 ms move.
            m_from = m_current;
            m_target[0] = 0;
            m_state = 0;
            RestartScrollTimer(300);
            break;
        default:
            break;
    }
}

// -1 stands for white. The parameter has 64 bits, so that -1 cannot be mistaken for a 32-bit
// colour; the top byte of a real colour is masked off.
void CHelpEx::PlaceLine(int line, int y, int64_t colour) {
    m_pTextSet->SetPosition(line, 12, y);
    m_pTextSet->SetTextColor(line, colour == -1 ? 0xFFFFFF : static_cast<int32_t>(colour & 0xFFFFFF));
}

// An empty text means the last one given, which is remembered even when there is no text set to
// draw on.
void CHelpEx::SetHelpText(const std::wstring& text, int64_t colour) {
    const std::wstring shown = text.empty() ? m_lastText : text;
    m_lastText = shown;
    // The same text again neither redraws the row nor restarts the scroll.
    if (!m_pTextSet || m_pTextSet->GetText(0, 0) == shown) return;
    ClearArea(0);
    PlaceLine(0, 2, colour);
    m_pTextSet->SetText(0, shown);
    m_pTextSet->DrawLine(0, nullptr);
    // While a help page is showing, the status changes unseen on its own row and does not pull the
    // strip away.
    if (m_shownMode == 0 || m_shownMode == 1) SetMode(0);
    m_newText = 1;
}

void CHelpEx::ShowTextById(int textId, int64_t colour) {
    SetHelpText(m_pData ? m_pData->GetText(textId, 0) : std::wstring(), colour);
}

void CHelpEx::ShowText(const std::wstring& text, int64_t colour) {
    // Locked before the text is set, so that the SetMode call inside SetHelpText already sees the
    // lock.
    m_locked = 1;
    SetHelpText(text, colour);
}

void CHelpEx::Unlock() {
    // Cleared first: with the lock still on, SetMode would restart the scroll even if row 0 is
    // already shown.
    m_locked = 0;
    SetMode(0);
    SetHelpText(std::wstring(), -1);
    m_progressColour = 0;
    m_progress = kNoProgress;
}

void CHelpEx::ShowVersionLine() {
    // On line 1, the row the strip's mode 1 scrolls to (line 0 keeps the status text).
    if (m_pTextSet) {
        ClearArea(1);
        PlaceLine(1, m_rowPitch + 2, -1);
        m_pTextSet->SetText(1, m_versionText);
        m_pTextSet->DrawLine(1, nullptr);
    }
    // A running colour sequence ends with the return to the version line, and the bar fades to
    // black.
    StopColorSequence();
}

void CHelpEx::ShowPage(const std::wstring& text, int64_t colour) {
    if (text == m_helpText || !m_pTextSet) return;
    m_helpText = text;
    ClearArea(2);
    PlaceLine(2, 2 * m_rowPitch + 2, colour);
    m_pTextSet->SetText(2, text);
    m_pageCount = m_pTextSet->CountSegments(2);
    if (m_pageCount > 1) {
        std::wstring pages;
        for (int k = 1; k <= m_pageCount; ++k)
            pages += kx::FormatW(L"(%d/%d)%ls\n", k, m_pageCount, m_pTextSet->GetSegmentText(2, k).c_str());
        m_pTextSet->SetText(2, pages);
    }
    m_pTextSet->DrawLine(2, nullptr);
    SetMode(2);
    // A new text starts at its first page, even if the old one had been turned further.
    if (m_page != 1) {
        m_page = 1;
        m_target[0] = 0;
        m_target[1] = -2 * m_rowPitch;
    }
    // Takes back the state Reset left: in state 2 the next step of Animate would leave the page
    // row, in state 1 it goes on to hold the page.
    if (m_shownMode == 2 && m_state == 2) m_state = 1;
}

void CHelpEx::ShowPageById(int textId, int64_t colour) {
    if (textId == -1) return;
    ShowPage(m_pData ? m_pData->GetText(textId, 0) : std::wstring(), colour);
}

// Finds the text for one button from its window, its set and its index; an empty string means no
// help.
std::wstring CHelpEx::GetButtonHelpText(int windowId, const CButtonEx* set, int slot, int index) const {
    const CWindowEx* window = set ? set->GetWindow() : nullptr;
    // The same index means different buttons in the window's system set and in its other sets, so
    // most cases split on this first.
    const bool system = window && window->GetSystemButtons() == set;
    kx::IUiView& view = kx::GetUiView();
    auto tabText = [&] {
        const int type = view.GetActiveTabType();
        return type == 5 || type == 6 || type == 9 || type == 10 ? 1334 : 1333;
    };
    int id = -1;
    switch (windowId) {
        case 0:
            if (index == 0) id = 1242;
            if (index == 1) id = 1244;
            if (index == 2) id = view.IsMainFrameMaximized() ? 1247 : 1243;
            if (index == 3) id = 1245;
            if (index == 4) id = 1246;
            if (index == 5) id = 1248;
            break;
        case 1:
            if (system) {
                if (index == 0 || index == 26) id = 1315;
            } else if (slot == 0) {
                static const int kIds[] = {-1, 1316, 1317, 1318, 1746, 1747, 1321, 1333};
                if (index >= 1 && index <= 7) id = kIds[index];
            } else if (slot == 1) {
                static const int kIds[] = {-1, 1326, 1327, 1328, 1334, 1331, 1332};
                if (index >= 1 && index <= 6) id = kIds[index];
                if (index == 7) {
                    if (!view.HasActiveTab())
                        id = 1333;
                    else
                        id = view.GetActiveTabFastTransState() == 2 ? 1965 : tabText();
                }
            } else if (slot == 3) {
                if (index == 1) id = 1326;
                if (index == 2) id = 1718;
                if (index == 3) id = view.HasActiveTab() ? tabText() : 1333;
            }
            break;
        case 2:
            if (index >= 0 && index <= 29) id = 2053;
            if (index >= 30 && index <= 33) id = 1263;
            if (index == 36) id = 1748;
            if (index == 37) id = 1749;
            if (index == 39) id = 1755;
            break;
        case 3:
            if (system) {
                // The shared ids come first and the tests after them fill in the rest: index 2
                // gives 1265, while index 4 gets -1 here and then 1274.
                id = CommonSystemTextId(index);
                if (index == 4 || index == 5) id = 1274;
                if (index == 6) id = 1276;
                if (index == 7 || index == 8) id = 1275;
                if (index == 9) id = 1277;
                if (index == 15) id = 1707;
                if (index == 18) id = 1750;
                if (index == 20) id = 1752;
                if (index == 21) id = 2056;
                if (index == 22) id = 2057;
            } else if (index == 0) {
                id = 1373;
            }
            break;
        case 4:
            if (system) {
                id = CommonSystemTextId(index);
                if (index == 4 || index == 5) id = 1283;
                if (index == 6) id = 1284;
                if (index == 7 || index == 8) id = 1285;
                if (index == 9) id = 1286;
                if (index == 10) id = 1288;
                if (index == 14) id = 1287;
                if (index == 23) id = 1753;
            } else {
                if (index == 0) id = 1290;
                if (index == 1) id = 1289;
            }
            break;
        case 5:
            if (system) {
                id = CommonSystemTextId(index);
                if (index == 25) id = 1373;
            } else {
                if (index == 0) id = 1292;
                if (index == 1) id = 1293;
                if (index == 2) id = 1294;
            }
            break;
        case 6:
            if (system) {
                id = CommonSystemTextId(index);
            } else if (slot == 1) {
                if (index == 20) id = 1296;
                if (index == 21) id = 1297;
                if (index == 22) id = 1298;
                if (index == 23) id = 1299;
                if (index == 30) id = 2020;
                if (index == 31) id = 2019;
                if (index == 38) id = 2021;
            } else if (slot == 2) {
                if (index == 40) id = 1300;
                if (index == 41) id = 1301;
                if (index == 42) id = 1302;
            } else {
                if (index == 0) id = 1295;
                if (index == 5) id = 2020;
                if (index == 6) id = 2019;
                if (index == 13) id = 2021;
            }
            break;
        case 7:
            if (system) {
                id = CommonSystemTextId(index);
                if (index == 4 || index == 5) id = 1283;
                if (index == 6) id = 1284;
                if (index == 7 || index == 8) id = 1281;
                if (index == 9) id = 1282;
                if (index == 15) id = 1707;
            }
            break;
        case 8:
            if (index >= 0 && index <= 49) {
                // The interface kind goes before the status: a slot of kind 5 gives 1777 whatever
                // its status. A slot of another kind has help only with status 3 or 4.
                if (view.GetSlotInterfaceKind(index) == 5)
                    id = 1777;
                else if (view.GetSlotStatus(index) == 4)
                    id = 1251;
                else if (view.GetSlotStatus(index) == 3)
                    id = 1776;
            }
            if (index >= 51 && index <= 100) id = 1254;
            if (index == 179) id = 1775;
            if (index == 180) id = 1253;
            break;
        case 9:
            if (!system && index >= 0 && index <= 9) id = 1303;
            if (system && index == 12) id = 1304;
            break;
        case 10:
            if (index == 0) id = 1311;
            if (index == 1) id = 1312;
            if (index == 2) id = 1313;
            if (index == 3 || index == 4) id = 1309;
            if (index == 5) id = 1310;
            break;
        case 11:
        case 12:
            if (system) {
                id = CommonSystemTextId(index);
                if (index == 18) id = 1750;
                if (index == 20) id = 1752;
            }
            break;
        case 17:
            if (!system) {
                if (index == 0 || index == 2) id = 1999;
                if (index == 1 || index == 3) id = 2000;
            }
            break;
        default:
            break;
    }
    if (id == -1 || m_pData == nullptr) return std::wstring();
    return m_pData->GetText(id, 1);
}

std::wstring CHelpEx::GetRegionHelpText(int regionKind) const {
    const int id = RegionTextId(regionKind);
    if (id == -1 || m_pData == nullptr) return std::wstring();
    return m_pData->GetText(id, 1);
}

// Acts on changes only. Staying on a region does not send its page again, and Reset is called once
// on leaving, so a region without help does not keep wiping a page shown by another caller.
void CHelpEx::ShowRegionHelp(int regionKind) {
    const std::wstring text = GetRegionHelpText(regionKind);
    if (!text.empty()) {
        if (text != m_lastRegionText) {
            ShowPage(text, -1);
            m_lastRegionText = text;
        }
    } else if (!m_lastRegionText.empty()) {
        m_lastRegionText.clear();
        Reset();
    }
}

void CHelpEx::FadeToBlack(int duration) {
    if (m_targetColour != 0) {
        m_fromColour = m_targetColour;
        m_targetColour = 0;
        if (m_timers.GetSlot(m_colourTimer)) m_timers.Start(m_colourTimer, duration);
    }
}

// Withdraws the help page: empties the rows, jumps to the page row without scrolling and lets
// Animate choose the next row after 500 ms. While locked it only forgets the page text.
void CHelpEx::Reset() {
    m_helpText.clear();
    if (m_locked || !m_pTextSet) return;
    m_state = 2;
    for (int i = 1; i < kLines; ++i) m_pTextSet->SetText(i, std::wstring());
    if (m_newText == 0) m_pTextSet->SetText(0, std::wstring());
    m_sequence = -1;
    m_step = 0;
    FadeToBlack(800);
    // Start, present and target positions are set alike, so the next frame has no distance left to
    // move.
    m_current[0] = m_from[0] = m_target[0] = 0;
    m_page = 1;
    m_pageCount = 0;
    m_current[1] = m_from[1] = m_target[1] = -2 * m_rowPitch;
    SetHelpText(m_versionText, -1);
    // Comes last, because SetHelpText may start a 300 ms scroll that this wait has to replace.
    RestartScrollTimer(500);
}

// A negative line clears nothing.
void CHelpEx::ClearArea(int line) {
    if (line < 0 || m_pLayerSurface == nullptr) return;
    m_pLayerSurface->SetClipRect(nullptr);
    const int y = line * m_rowPitch + 2;
    const int width = m_pLayerSurface->GetWidth();
    const int height = line <= 1 ? m_rowPitch : m_pLayerSurface->GetHeight() - y;
    if (width <= 0 || height <= 0) return;
    m_pLayerSurface->FillRect(0, 0, y, width, height);
}

// Turns a mode into a vertical target; with a pitch of 24, modes -1, 0, 1 and 2 give 24, 0, -24
// and -48.
void CHelpEx::SetMode(int mode) {
    // The -1 makes the comparison below differ, so while locked every request becomes a fresh
    // scroll to row 0.
    if (m_locked) {
        m_mode = -1;
        mode = 0;
    }
    if (mode != m_mode) {
        m_mode = mode;
        m_state = 0;
        RestartScrollTimer(300);
        // A change in the middle of a scroll goes on from where the layer stands, without a jump.
        m_from = m_current;
        switch (mode) {
            case -1:
                m_target[1] = m_rowPitch;
                break;
            case 0:
                m_target[1] = 0;
                break;
            case 1:
                m_target[1] = -m_rowPitch;
                break;
            default:
                m_target[1] = -2 * m_rowPitch;
                break;
        }
    } else if (m_state == 1) {
        // Asking again for the row at rest starts its wait over, so a new status text gets its
        // full time.
        RestartScrollTimer(0);
    }
}

// 0 repeats the last duration. A slot in state 0 is left alone.
void CHelpEx::RestartScrollTimer(int milliseconds) {
    CTimerEx::Slot* slot = m_timers.GetSlot(m_scrollTimer);
    if (slot == nullptr || slot->state == 0) return;
    m_timers.Start(m_scrollTimer, milliseconds != 0 ? milliseconds : slot->duration);
}

// A colour that is already the target starts no fade; a duration of 0 keeps the timer's last one.
void CHelpEx::FadeBarTo(uint32_t colour, int duration) {
    if (colour == m_targetColour) return;
    m_fromColour = m_targetColour;
    m_targetColour = colour;
    CTimerEx::Slot* slot = m_timers.GetSlot(m_colourTimer);
    if (slot && slot->state != 0) m_timers.Start(m_colourTimer, duration != 0 ? duration : slot->duration);
}

void CHelpEx::StopColorSequence() {
    if (m_sequence == -1) return;
    m_sequence = -1;
    m_step = 0;
    FadeToBlack(800);
}

void CHelpEx::StartColorSequence(int index) {
    // The markup can carry any number: only the sequences of the table start.
    if (index < 0 || index >= kHelpSequenceCount) return;
    // Only the place in the table is set. DrawBar reads the first entry once the fade in progress
    // has ended.
    m_sequence = index;
    m_step = 0;
}

void CHelpEx::RedrawBar() {
    m_barDrawn = false;
    if (m_pWindow) DrawBar(m_pWindow->GetWidth(), m_pWindow->GetHeight());
}

// Works out the bar's colour for this moment, moves the colour sequence on, and repaints only if
// something visible has changed.
void CHelpEx::DrawBar(int width, int height) {
    if (m_pWindow == nullptr) return;
    kx::ISurface* wall = m_pWindow->GetWallSurface();
    if (wall == nullptr) return;
    CTimerEx::Slot* slot = m_timers.GetSlot(m_colourTimer);
    const int64_t d = slot && slot->state != 0 ? slot->duration : 0;
    int64_t r = 0;
    if (slot && slot->state == 1) {
        // Time left, taken as a signed 32-bit difference so that it stays right when the tick
        // counter wraps: start 1000, duration 160 and now 1100 leave 60.
        r = static_cast<int32_t>(slot->start + static_cast<uint32_t>(slot->duration) - m_timers.Now());
        if (r < 0) {
            slot->state = 2;
            r = 0;
        }
    }
    const uint32_t from = m_fromColour < 0 ? 0 : static_cast<uint32_t>(m_fromColour);
    const uint32_t colour = BlendColor(static_cast<int>(d), static_cast<int>(r), m_targetColour, from);
    if (r != 0) {
        // Each frame of a fade asks for the next one.
        m_pWindow->RaiseRedraw();
    } else {
        // The fade has arrived, so the next one starts from this colour. Sequences move on only
        // here, which paces them by the duration of each entry.
        m_fromColour = m_targetColour;
        if (m_sequence >= 0 && m_sequence < kHelpSequenceCount) {
            if (m_step < 0 || m_step >= kHelpSequenceLength) m_step = 0;
            const HelpColorEntry* entry = &HelpColorSequences[m_sequence][m_step];
            if (entry->duration == 0) {
                StopColorSequence();
            } else {
                // The entry that starts the sequence again has no colour of its own, so the first
                // entry is used in the same frame and the step then becomes 1.
                if (entry->duration == -1) {
                    m_step = 0;
                    entry = &HelpColorSequences[m_sequence][0];
                }
                FadeBarTo(entry->colour, entry->duration);
                ++m_step;
            }
        }
    }
    const bool progress = (m_mode == 0 || m_mode == 2) && m_progress != kNoProgress;
    const kx::PointI image = m_pWindow->GetImagePoint();
    const BarLook look{wall,
                       m_pSkin,
                       colour,
                       progress ? m_progress : kNoProgress,
                       m_progressColour,
                       m_mode,
                       width,
                       height,
                       image.x,
                       image.y};
    // Compared after the fade and the sequence have moved on; returning earlier would stop them.
    if (m_barDrawn && look == m_lastBar) return;
    m_lastBar = look;
    m_barDrawn = true;
    // A changed bar is drawn whole: a shorter progress bar leaves nothing of the longer one.
    wall->FillRect(colour, 0, 0, 0, 0);
    m_lastFilled = colour;
    if (progress) {
        uint32_t bar = 0;
        // The sign is tested first, so a negative value keeps its own colour even when a progress
        // colour is set. A progress colour of 0 means none, and the value then picks the colour:
        // 31 blends with 31 - 25 = 6 of 12.
        const int p = static_cast<int>(m_progress);
        if (m_progress < 0)
            bar = 0x000080;
        else if (m_progressColour != 0)
            bar = m_progressColour;
        else if (p < 25)
            bar = 0x008080;
        else if (p < 37)
            bar = BlendColor(12, p - 25, 0x008080, 0x008000);
        else if (p < 62)
            bar = 0x008000;
        else if (p < 75)
            bar = BlendColor(13, p - 62, 0x008000, 0x808000);
        else if (p < 100)
            bar = 0x808000;
        else
            bar = 0;
        // The length uses the size without its sign: -25 in a width of 400 draws 100 pixels.
        const int w = static_cast<int>(std::fabs(m_progress) * width / 100);
        wall->DrawRect(0, 0, w, 128, 1, bar, -1);
    }
    if (m_pSkin) {
        const int row = (image.y + 5) * 16;
        // The middle runs from 16 to width - 22, where the right end begins: for a width of 200 it
        // is 162 wide and ends at 178. It is drawn before the two 16-pixel ends, and all three go
        // over the progress bar.
        const int capWidth = width - 38;
        m_pSkin->DrawOr(
            wall, 16, 0, capWidth == 0 ? m_pSkin->GetWidth() : capWidth, 16, (image.x + 1) * 16, row, 16, 16);
        m_pSkin->DrawOr(wall, 0, 0, 16, 16, image.x * 16, row, 16, 16);
        m_pSkin->DrawOr(wall, width - 22, 0, 16, 16, (image.x + 2) * 16, row, 16, 16);
    }
}
