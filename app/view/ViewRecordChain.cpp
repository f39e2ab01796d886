// Group chains of the connected loggers and the recording requests of their connection windows:
// the chain walks over the slots' link words, the chain-head places, linking and unlinking a slot,
// and the start and stop of a whole chain through the recording front. Slots from messages and
// records are checked before use; a posted record names its window, which must be the slot's own.
#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/Recording.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DeviceSetting.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "vocabulary/Codes.h"

using kx::view::IsLoggerSlot;
using kx::view::kHubButton;

namespace {

constexpr int kReadyPlacesText = 1144;
constexpr uintptr_t kStopBit = 0x10000;

kx::view::ChainLinks LinksOf(const CTessaviewView& view) {
    CMasterTable* table = view.GetMasterTable();
    return kx::view::ChainLinks(
        [table](int slot) { return table && IsLoggerSlot(slot) ? table->GetSlot(slot).chainLink : -1; },
        [&view](int slot) {
            // A unit is in a chain while its logger button is shown.
            return view.ConnectButtons() == nullptr || !kx::view::HasButton(view.ConnectButtons(), slot) ||
                   view.ConnectButtons()->GetButtonState(slot) == 1;
        });
}

// The trigger repeat mode that counts for a settings record (the dual-sampling copy when on).
int RepeatModeOf(const stDeviceSetting& record) {
    return record.dualSampling == 2 ? record.dualTrigRepeat : record.trigRepeat;
}

}  // namespace

int CTessaviewView::FindChainHeadSlot(int slot) const {
    return LinksOf(*this).FindChainHeadSlot(slot);
}

int CTessaviewView::GetParentSlot(int slot) const {
    return LinksOf(*this).GetParentSlot(slot);
}

int CTessaviewView::FindLinkedSlot(int slot) const {
    return LinksOf(*this).FindLinkedSlot(slot);
}

int CTessaviewView::FindLastLinkedSlot(int slot) const {
    return LinksOf(*this).FindLastLinkedSlot(slot);
}

int CTessaviewView::OwnChainHead(int slot) {
    // A connected unit in no group is the head of a chain of its own (as the connection screen
    // draws it).
    CMasterTable* table = GetMasterTable();
    if (table && IsLoggerSlot(slot) && table->GetSlot(slot).chainLink == -1 && table->GetSlaveTable(slot)) {
        table->GetSlot(slot).chainLink = kHubButton;
        AddChainHead(slot);
    }
    return FindChainHeadSlot(slot);
}

int CTessaviewView::AddChainHead(int slot) {
    return kx::view::AddChainHead(m_nChainHead, slot);
}

int CTessaviewView::RemoveChainHead(int slot) {
    return kx::view::RemoveChainHead(m_nChainHead, slot);
}

int CTessaviewView::SetSlotLink(int slot, int target) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr) return 0;
    if (target != -1 && target != kHubButton && !IsLoggerSlot(target)) return 0;
    m_redraws.RaiseIfIdle(4);
    stLoggerDevice& unit = table->GetSlot(slot);
    // Nothing hangs under a file unit, and a file unit hangs under nothing.
    if (IsLoggerSlot(target) && table->GetSlot(target).IF == kx::kIfDemo) return 1;
    if (unit.IF == kx::kIfDemo && target != -1) return 1;
    if (unit.chainLink == kHubButton) RemoveChainHead(slot);
    const int oldLink = unit.chainLink;
    unit.chainLink = -1;
    auto refuseNoPlace = [&] {
        if (m_pDataEx && !m_bDestroying) {
            m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
            m_pDataEx->ShowMessage(m_pDataEx->GetText(kReadyPlacesText), 0);
            m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
        }
        return 0;
    };
    if (IsLoggerSlot(target) && FindChainHeadSlot(target) == -1) {
        unit.chainLink = oldLink;
        if (oldLink == kHubButton) AddChainHead(slot);
        return 1;
    }
    if (target == -1 || target == kHubButton) {
        if (unit.oneWord == 0) return 0;
        unit.chainLink = kHubButton;
        if (unit.ST == kx::kStReady) {
            AddChainHead(slot);
            return 1;
        }
        if (table->GetFreeReviewCount() <= 0 || AddChainHead(slot) == -1) return refuseNoPlace();
        return 1;
    }
    if (FindLinkedSlot(target) != -1) {
        AddChainHead(slot);
        return 0;
    }
    const stLoggerDevice& parent = table->GetSlot(target);
    if (unit.oneWord == 1) {
        if (parent.oneWord == 0) return 0;
        if (unit.ST != kx::kStReady && table->GetFreeReviewCount() <= 0) return refuseNoPlace();
    } else if (parent.oneWord != 0) {
        return 0;
    }
    unit.chainLink = target;
    return 1;
}

int CTessaviewView::UnlinkSlot(int slot) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr) return 0;
    table->GetSlot(slot).chainLink = -1;
    RemoveChainHead(slot);
    for (int other = 0; other < kx::view::kLoggerSlots; ++other)
        if (other != slot && table->GetSlot(other).chainLink == slot) SetSlotLink(other, kHubButton);
    if (m_pConnectButtons && kx::view::HasButton(m_pConnectButtons, slot)) {
        const int label = kx::view::kLabelButtonBase + slot;
        const kx::PointI at = m_pConnectButtons->GetButtonXY(slot);
        const kx::SizeI size = m_pConnectButtons->GetButtonExtent(slot);
        if (kx::view::HasButton(m_pConnectButtons, label))
            m_pConnectButtons->SetButtonXY(label, at.x + size.cx / 2 - 8, at.y - 32);
    }
    m_redraws.RaiseIfIdle(4);
    return 1;
}

int CTessaviewView::SplitDualSamplingChains() {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr) return 1;
    for (int slot = 0; slot < kx::view::kLoggerSlots; ++slot) {
        if (table->GetSlot(slot).chainLink == -1 || table->GetSlaveTable(slot) == nullptr) continue;
        const CSettingParam* settings = table->GetSettingParam(slot);
        const bool dual = settings && settings->GetRecord() && settings->GetRecord()->dualSampling == 2;
        if (dual) SetSlotLink(slot, kHubButton);
        const int member = FindLinkedSlot(slot);
        if (!IsLoggerSlot(member) || table->GetSlaveTable(member) == nullptr) continue;
        const CSettingParam* own = table->GetSettingParam(member);
        if (dual || (own && own->GetRecord() && own->GetRecord()->dualSampling == 2))
            SetSlotLink(member, kHubButton);
    }
    return 1;
}

int CTessaviewView::StopGroupRecording(int slot) {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr) return -1;
    // From the tail towards the head: each member that records to its internal memory with trigger
    // repeat stops, and gets back the repeat time the recording's start kept.
    int current = FindLastLinkedSlot(slot);
    for (int steps = 0; steps < kx::view::kLoggerSlots && IsLoggerSlot(current); ++steps) {
        const CSettingParam* settings = table->GetSettingParam(current);
        const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
        CSlaveCommand* command = GetSlaveCommandOfSlot(current);
        if (record && command && table->GetSlaveTable(current) &&
            table->GetSlot(current).modelId == kx::kModelKelmar && record->captureDrive == 2 &&
            RepeatModeOf(*record) == 2 && record->trigRepeatTime != -1 && command->StopMeasurement(5000) == 1)
            command->PutTrigRepeatTime(2, record->trigRepeatTime);
        current = table->GetSlot(current).chainLink;
    }
    return -1;
}

intptr_t CTessaviewView::OnUserRecording(uint32_t, uintptr_t wParam, intptr_t lParam) {
    auto* result = reinterpret_cast<int32_t*>(lParam);
    const int slot = static_cast<int>(wParam & 0xFFFF);
    const bool stop = (wParam & ~static_cast<uintptr_t>(0xFFFF)) != 0;
    int answer = 0;
    if (IsLoggerSlot(slot) && m_pRecording) {
        if (stop)
            answer = m_pRecording->RecordingStop(slot, 1, 0) ? 1 : 0;
        else if (const int head = OwnChainHead(slot); IsLoggerSlot(head))
            answer = m_pRecording->RecordingStart(head, 1, 0) ? 1 : 0;
    }
    (void)kStopBit;
    if (result != nullptr) *result = answer;
    return 0;
}

int CTessaviewView::RunRecordingRequest(int stop, int slot, CSlaveTable* replyWindow, uint32_t replyMessage) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr || !m_pRecording) return 0;
    // Only the slot's own connection window gets an answer.
    if (replyWindow != nullptr && table->GetSlaveTable(slot) != replyWindow) replyWindow = nullptr;
    const int head = OwnChainHead(slot);
    int result = 0;
    if (IsLoggerSlot(head)) {
        if (stop == 0) {
            result = m_pRecording->RecordingStart(head, 1, 1) ? 1 : 0;
        } else {
            result = m_pRecording->RecordingStop(head, 1, 1) ? 1 : 0;
            const CSettingParam* settings =
                table->GetSlaveTable(head) ? table->GetSettingParam(head) : nullptr;
            const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
            if (record && table->GetSlot(head).modelId == kx::kModelKelmar && RepeatModeOf(*record) == 2)
                StopGroupRecording(head);
        }
    }
    // A recording's start and stop change what the FFT screens read: each window's current tab
    // takes its settings again.
    for (int window = 0; window < 4; ++window)
        if (GetTab(window, -1) != nullptr) UpdateFftSettings(window, -1);
    if (replyWindow != nullptr && replyWindow->Port() != nullptr)
        replyWindow->Port()->Post(replyMessage, static_cast<uintptr_t>(result), 0);
    return result;
}

void CTessaviewView::SetSlotRecordingState(int slot, int state) {
    if (CTabEx* tab = FindTabOfSlot(slot)) tab->SetRecordingState(state);
    CSlaveTable* window = GetSlaveTable(slot);
    const CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
    const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
    auto* ctrl = window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
    if (ctrl == nullptr || record == nullptr) return;
    if (state == 2 && !record->pcFileName.empty() && !ctrl->IsWritingDataFile()) {
        // A live logger's controllers hold the display files only: the recording files come now.
        if (ctrl->GetFileInfo(0) == nullptr) window->StartTmpFileWriters();
        if (!ctrl->BeginRecording(record->pcFileName, 0, false, false, false, false))
            AddDebugLog(L"The recording file did not begin: " + record->pcFileName);
    } else if (state == 0 && ctrl->IsWritingDataFile()) {
        if (!ctrl->EndRecording(0))
            AddDebugLog(L"The recording file did not end cleanly: " + record->pcFileName);
    }
}
