// Two requests on the active tab's data: the span step a scale strip's drag ends with (WM_APP+0x1C),
// and the read-back of a unit's stored data into a file of its own (WM_APP+0x3F, posted by a
// recording asked for on a tab of stored data).
#include <cstdlib>

#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "core/util/Clock.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"

namespace {

// Span actions (the drag mode the strip ended) and offset actions (a step on the display values).
constexpr int kSpanUpper = 3;
constexpr int kSpanLower = 4;
constexpr int kSpanBoth = 14;
constexpr int kOffsetA = 5;
constexpr int kOffsetB = 6;
constexpr int kOffsetBoth = 13;

// Input types whose span is a temperature span.
bool IsTemperatureInput(int32_t type) {
    return type == 9 || type == 27 || type == 28;
}

// The read-back's requests.
constexpr intptr_t kReadBackStart = 0;
constexpr intptr_t kReadBackLoop = 2;
constexpr intptr_t kReadBackStop = 3;
constexpr int kReadBackFailedText = 1129;
constexpr int kReadBackStopQuestion = 1174;
constexpr uint32_t kBoxQuestionOkCancel = 1;
constexpr int kAnswerQuestionOk = 1;

}  // namespace

intptr_t CTessaviewView::OnUserChannelSpanStep(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int action = static_cast<int>(wParam);
    const auto step = static_cast<int32_t>(lParam);
    CTabEx* tab = GetTab(-1, -1);
    CTabChannel* channel = tab ? tab->GetChannel(tab->GetCurrentChannel()) : nullptr;
    CMasterTable* table = GetMasterTable();
    if (channel == nullptr || table == nullptr || m_bDestroying) return -1;
    const int slot = channel->deviceSlot;
    CSlaveTable* unit = kx::view::IsLoggerSlot(slot) ? table->GetSlaveTable(slot) : nullptr;
    CSettingParam* settings = unit ? unit->GetSettingParam() : nullptr;
    if (unit == nullptr || settings == nullptr) return -1;
    const int flat = channel->channelNumber;
    const bool pulse = channel->dataOrderKind == kx::kDataPulse;
    const bool temperature = !pulse && IsTemperatureInput(settings->GetInputType(flat));
    switch (action) {
        case kSpanUpper:
        case kSpanLower:
        case kSpanBoth: {
            const kx::LimitPair span = pulse         ? settings->GetPulseSpan(flat)
                                       : temperature ? settings->GetTempSpan(flat)
                                                     : settings->GetSpan(flat);
            const int32_t upper = action == kSpanLower ? span.first : channel->GetValueA();
            const int32_t lower = action == kSpanUpper ? span.second : channel->GetValueB();
            const int run = unit->GetSlaveRunMode();
            CSlaveCommand* command = run >= 2 && run <= 6 ? GetSlaveCommandOfSlot(slot) : nullptr;
            if (command != nullptr) {
                // The logger measures: it takes the span itself.
                if (pulse)
                    command->PutPulseSpan(flat, upper, lower);
                else
                    command->PutSpan(flat, upper, lower, 0);
            } else if (pulse) {
                settings->SetPulseSpan(flat, upper, lower);
            } else if (temperature) {
                settings->SetTempSpan(flat, upper, lower);
            } else {
                settings->SetSpan(flat, upper, lower);
            }
            break;
        }
        case kOffsetA:
            channel->SetValueA(channel->GetValueA() + step);
            break;
        case kOffsetB:
            channel->SetValueB(channel->GetValueB() + step);
            break;
        case kOffsetBoth:
            channel->SetValueA(channel->GetValueA() + step);
            channel->SetValueB(channel->GetValueB() + step);
            break;
        default:
            return 0;
    }
    RequestWindowRedraw(1, GetActiveWindowIndex());
    return 0;
}

intptr_t CTessaviewView::OnUserRecordingData(uint32_t, uintptr_t wParam, intptr_t lParam) {
    // The tab's place as the recording found it (window in the high word); a tab closed since is gone.
    const int window = static_cast<int>(wParam >> 16);
    const int index = static_cast<int>(wParam & 0xFFFF);
    CTabEx* tab = window >= 0 && window <= 3 ? GetTab(window, index) : nullptr;
    if (tab == nullptr || m_bDestroying || m_pDataEx == nullptr) return 0;
    const int slot = tab->GetChannelDevice(-1);
    if (lParam == kReadBackStop) {
        m_nModalState = 1;
        const int answer =
            m_pDataEx->ShowMessage(m_pDataEx->GetText(kReadBackStopQuestion), kBoxQuestionOkCancel);
        m_nModalState = 0;
        // The tab may have gone while the question was open.
        if (answer == kAnswerQuestionOk && GetTab(window, index) == tab) tab->StopConvertReadLoop();
        return 0;
    }
    if (lParam == kReadBackStart) {
        // The file the read-back writes: the user names it (cancelled: no read-back).
        const stSystemTime now = kx::LocalTimeNow();
        const std::wstring name = kx::FormatW(L"Convert_No%d_%04d-%02d-%02d_%02d-%02d-%02d.QZV",
                                              slot + 1,
                                              now.year,
                                              now.month,
                                              now.day,
                                              now.hour,
                                              now.minute,
                                              now.second);
        const std::wstring path = m_dialogs.AskSavePath(*this, L"Data file (*.QZV)", L"QZV", name);
        if (path.empty() || GetTab(window, index) != tab) return 0;
        tab->PrepareConvertReadLoop(path);
    } else if (lParam != kReadBackLoop) {
        return 0;
    }
    if (tab->StartConvertReadLoop(std::wstring()) == nullptr) {
        ShowTextMessage(kReadBackFailedText);
        if (kx::view::IsLoggerSlot(slot)) StopGroupRecording(slot);
    }
    return 0;
}
