// The channel information and alarm panes of a display window: the cursor texts of the window's
// tab in "Window_ChInfo" and the channels in alarm in "Window_Alarm", written each frame the
// window's panels are drawn (a text set raises its pane's redraw only when a line changed).
#include <array>
#include <cstdint>
#include <string>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "platform/Text.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace {

struct PaneLine {
    int x, y;
    uint32_t colour;
    const wchar_t* prefix;
};

constexpr uint32_t kColourA = 0x0000FF;  // the colours of cursors A and B
constexpr uint32_t kColourB = 0xFF0000;
constexpr uint32_t kColourText = 0xFFFFFF;
constexpr uint32_t kColourQuiet = 0xA0A0A0;
constexpr uint32_t kColourAlarm = 0x3030FF;

// The panes' frames cover their top and bottom 16 pixels (the bar and the lower strip): the lines
// lie between, 12 pixels apart in the pane's 10-pixel font.
// The six cursor texts: A's time and its fraction, B's, their span and its frequency.
constexpr std::array<PaneLine, 6> kChInfoLines = {{{4, 18, kColourA, L"A "},
                                                   {18, 30, kColourA, L""},
                                                   {4, 42, kColourB, L"B "},
                                                   {18, 54, kColourB, L""},
                                                   {4, 66, kColourText, L"B-A "},
                                                   {18, 78, kColourText, L""}}};
// Title and the count of channels in alarm beside it, the channels in alarm (or none) below.
constexpr std::array<PaneLine, 3> kAlarmLines = {
    {{4, 18, kColourText, L""}, {4, 30, kColourQuiet, L""}, {60, 18, kColourAlarm, L""}}};
constexpr int kAlarmTitleText = 171;  // "Alarm"
constexpr int kNoAlarmText = 360;     // "None"
constexpr std::size_t kAlarmNamesShown = 4;

template <std::size_t N>
CTextEx* PaneTexts(CWindowEx* pane, const std::array<PaneLine, N>& lines) {
    if (pane == nullptr || pane->GetShowState() != 1) return nullptr;
    if (CTextEx* texts = pane->GetTextSet(0)) return texts;
    if (pane->AddFontTextSet(0, L"", 0) < 0) return nullptr;
    CTextEx* texts = pane->GetTextSet(0);
    if (texts == nullptr || texts->SetLineCount(static_cast<int>(N)) == 0) return nullptr;
    for (std::size_t i = 0; i < N; ++i) {
        const int line = static_cast<int>(i);
        texts->PutText(line, L"", lines[i].x, lines[i].y, 0, 0, 1);
        texts->SetTextColor(line, static_cast<int32_t>(lines[i].colour));
    }
    pane->SetCurrentSet(0);
    return texts;
}

std::wstring TrimLeft(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

}  // namespace

void CTessaviewView::DrawInfoPanes(int window) {
    if (window < 0 || window > 3 || !m_listParts) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CTabEx* tab = GetTab(window, -1);
    if (record.created != 1 || tab == nullptr) return;

    // Channel information: the cursor texts the window's Y-T area keeps; while the pane shows them
    // the area's top margin does not.
    CWindowEx* chInfo = record.panes[kx::kPaneSlotChInfo];
    CTextEx* cursorTexts = m_listParts->GetChannelInfoTexts(window);
    const bool paneShown = chInfo != nullptr && chInfo->GetShowState() == 1;
    if (cursorTexts != nullptr)
        for (int line = 0; line < 6; ++line) cursorTexts->SetLineState(line, paneShown ? 3 : 1);
    if (CTextEx* texts = PaneTexts(chInfo, kChInfoLines)) {
        const bool yt = GetWindowRunMode(window) == kx::kWaveYt;
        for (std::size_t i = 0; i < kChInfoLines.size(); ++i) {
            const int line = static_cast<int>(i);
            const std::wstring value = yt && cursorTexts ? TrimLeft(cursorTexts->GetLine(line)->text) : L"";
            texts->SetText(line, value.empty() ? std::wstring() : kChInfoLines[i].prefix + value);
        }
    }

    // Alarm: the channels whose alarm is on, in the newest record of a live tab, at cursor A of a
    // recorded one.
    if (CTextEx* texts = PaneTexts(record.panes[kx::kPaneSlotAlarm], kAlarmLines)) {
        const bool live = kx::IsLiveTabType(tab->GetTabType());
        std::wstring names;
        int count = 0;
        for (int i = 0; i < tab->GetChannelCount(); ++i) {
            const CTabChannel* c = tab->GetChannel(i);
            if (c == nullptr || (live ? c->info.shownAlarm : c->info.aAlarm) == 0) continue;
            if (static_cast<std::size_t>(count) < kAlarmNamesShown)
                names += (names.empty() ? L"" : L" ") + c->name;
            ++count;
        }
        texts->SetText(0, m_pDataEx ? m_pDataEx->GetText(kAlarmTitleText) : std::wstring());
        if (count == 0) {
            texts->SetText(1, m_pDataEx ? m_pDataEx->GetText(kNoAlarmText) : std::wstring());
            texts->SetTextColor(1, static_cast<int32_t>(kColourQuiet));
            texts->SetText(2, L"");
        } else {
            if (static_cast<std::size_t>(count) > kAlarmNamesShown) names += L" ...";
            texts->SetText(1, names);
            texts->SetTextColor(1, static_cast<int32_t>(kColourAlarm));
            texts->SetText(2, kx::FormatW(L"%d CH", count));
        }
    }
}
