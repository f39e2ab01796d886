// The time axis under a Y-T window in the running view: the tab's time scale turns the window's
// time range into its two label rows, which stand in the Y-T area's bottom margin (the text set of
// the window's cursor texts, lines 6 and 7). The margin has room for the two label rows above the
// scroll bar (the second row, the part that changes from label to label at fast and slow time
// divisions alike, was under it); the edge texts the scale also makes are not placed.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/tmpfiles/TimeBase.h"
#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "core/values/TimeText.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/ScaleTimeEx.h"
#include "waveform/cursors/CursorInfo.h"

namespace kx {

namespace {

// The row of the sampling-interval table that lasts as long as a row of the time/div table (the
// time scale counts its divisions in the former); -1 when none does.
int SamplingRowOfTimeDiv(int timeDiv) {
    const int64_t micros = TimeDivMicros(timeDiv);
    if (micros <= 0) return -1;
    for (int row = 1; row <= 36; ++row)
        if (SamplingIntervalMicros(row) == micros) return row;
    return -1;
}

// A label every 160 pixels; its time lies 28 pixels into its slot (half of a 7-character label).
constexpr int kTimeLabelSlot = 160;
constexpr int kTimeLabelCentreOffset = 28;

// A label's text without the blanks its format pads it with (the sign's blank included).
std::wstring TrimBlanks(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

}  // namespace kx

int CTessaviewView::DrawTimeAxis(int window, int64_t advance) {
    if (window < 0 || window > 3 || !m_listParts) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CTabEx* tab = GetTab(window, -1);
    CWindowEx* area = record.panes[kx::kPaneSlotYt];
    CTextEx* texts = m_listParts->GetChannelInfoTexts(window);
    if (record.created != 1 || tab == nullptr || area == nullptr || texts == nullptr ||
        texts->GetLineCount() < kx::kWaveTextLines || GetWindowRunMode(window) != kx::kWaveYt)
        return 0;
    auto* scale = dynamic_cast<CScaleTimeEx*>(tab->timeScale.get());
    const int slot = tab->GetChannelDevice(-1);
    const CSettingParam* settings = slot >= 0 ? GetSettingParamOfSlot(slot) : nullptr;
    const int width = std::max(area->GetClientSize().cx, 0);
    if (scale == nullptr || settings == nullptr || settings->GetRecord() == nullptr || width == 0) return 0;
    const bool live = kx::IsLiveTabType(tab->GetTabType());
    // A live window's labels move with the data it painted.
    if (live && advance > 0) scale->AddScroll(advance);
    kx::stScaleTimeText axis;
    const int sampling = kx::EffectiveSamplingIndex(*settings);
    const int timeDiv = settings->GetRecord()->timeDivA;
    axis.timeDivIndex = sampling == 36 ? kx::kTimeDivExternal : kx::SamplingRowOfTimeDiv(timeDiv);
    if (axis.timeDivIndex < 0) return 0;
    axis.timeMode = 3;  // date and time, as the cursor texts show them
    axis.dateFormatCode = kx::GetDateFormatCode();
    axis.decimalMark = m_pDataEx ? m_pDataEx->GetWorkerSettings().DecimalMark : 1;
    axis.dayText = m_pDataEx ? m_pDataEx->GetText(317) : std::wstring();
    // The window's time range: 40 pixels a division.
    const int64_t division = kx::TimeDivMicros(timeDiv) * 10;
    const int64_t span = division * width / 40;
    const int current = std::clamp(tab->GetCurrentChannel(), 0, kx::kTabChannels - 1);
    if (live) {
        axis.labelPhase = scale->LivePhase();
        const auto [device, known] = tab->GetDeviceTime();
        axis.endTime = known != 0 && device > 0 ? device : static_cast<int64_t>(GetLocalFileTime().value);
        axis.startTime = axis.endTime - span;
        axis.endSample = tab->dataCount[static_cast<size_t>(current)];
        axis.startSample =
            std::max<int64_t>(axis.endSample - Ports().TabHost().PixelsToSamples(window, width), 0);
    } else {
        const int64_t shown = std::max<int64_t>(tab->Screen(0).shown, 0);
        const int64_t offset = std::max<int64_t>(SampleIndexToTime(0, shown, window, -1, -1), 0);
        axis.labelPhase = static_cast<int32_t>((offset / 160 + 1) * 160 - offset);
        axis.startTime = IntervalSpan(
            sampling, shown, settings->GetRecord()->triggerPosition, settings->GetStartTimeEx(0, 1));
        axis.endTime = axis.startTime + span;
        axis.startSample = shown;
        axis.endSample =
            shown + std::max<int64_t>(TimeToSampleIndex(0, offset + width, window, -1, -1) - shown, 0);
    }
    scale->ComputeTimePosition(axis);
    scale->FormatTimeLabels(axis, width, live ? 1 : 0);
    // Two rows in the bottom margin, each label centred on the time it names (the middle of its
    // 160-pixel slot's first label width): the font's blanks are narrower than the fill counts.
    const kx::PointI origin = area->GetClientOrigin();
    const int top = area->GetHeight() - kx::kYtBottomMargin + 2;
    for (int row = 0; row < 2; ++row) {
        const std::vector<std::wstring>& labels = row == 0 ? axis.labelA : axis.labelB;
        for (int k = 0; k < kx::kTimeAxisLabels; ++k) {
            const int line = (row == 0 ? kx::kTimeAxisFirstLine : kx::kTimeAxisRowBLine) + k;
            const int centre = axis.labelPhase + kx::kTimeLabelSlot * k + kx::kTimeLabelCentreOffset;
            std::wstring text = static_cast<size_t>(k) < labels.size() ? kx::TrimBlanks(labels[k]) : L"";
            if (texts->GetText(line, 0) != text) texts->SetText(line, text);
            const int half = text.empty() ? 0 : texts->GetTextExtentOf(line, 0).cx / 2;
            // A label running past the area's right edge is left out.
            if (centre + half > width && !text.empty()) {
                texts->SetText(line, L"");
                continue;
            }
            texts->SetPosition(line, origin.x + centre - half, top + 13 * row);
        }
    }
    return 1;
}
