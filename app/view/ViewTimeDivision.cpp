// The time division a request asked for, applied on the view's thread once the logger's command
// queue handed it back: the tab's row of the axis, the loggers' words and the temporary-file
// controllers that feed the tab, and the anchor sample kept at its column.
#include <set>

#include "app/view/TessaviewView.h"
#include "app/view/ViewTimeBaseRules.h"
#include "connections/SlaveTable.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"

namespace {

// The row a controller of the axis shows now (1..36), from the logger's word; 0 when unknown.
int StoredRow(CSlaveTable* unit, int axis) {
    CSettingParam* settings = unit ? unit->GetSettingParam() : nullptr;
    const stDeviceSetting* record = settings ? settings->GetRecord() : nullptr;
    if (record == nullptr) return 0;
    const int row = axis == 0 ? record->timeDivA : record->timeDivB;
    return row >= kx::kTimeDivFirstRow && row <= kx::kTimeDivLastRow ? row : 0;
}

// The logger's word of the axis and the controller take the row.
bool ApplyRow(CSlaveTable* unit, kx::ITmpFileCtrl* controller, int axis, int row) {
    if (CSettingParam* settings = unit->GetSettingParam())
        if (stDeviceSetting* record = settings->GetRecord())
            (axis == 0 ? record->timeDivA : record->timeDivB) = row;
    return controller != nullptr && controller->UpdateTimeBase(row);
}

}  // namespace

int CTessaviewView::ApplyTimeDivToTmpFiles(int window, int axis, int step, int direction, int64_t anchor,
                                           int64_t column) {
    if (window < 0 || window > 3 || (axis != 0 && axis != 1) || !kx::IsTimeDivStepValid(step)) return 0;
    CTabEx* tab = GetTab(window, -1);
    const CTabChannel* current = tab ? tab->GetChannel(tab->GetCurrentChannel()) : nullptr;
    const int slot = current ? current->deviceSlot : -1;
    CSlaveTable* unit = slot >= 0 ? GetSlaveTable(slot) : nullptr;
    // (a unit of a file in a logger's memory has the command layer of the logger whose link it borrows)
    if (unit == nullptr || GetReadCommandOfSlot(slot) == nullptr) return 0;
    // The tab's row of the axis; a tab that has none yet starts from its logger's.
    int present = axis == 0 ? tab->screen0TimeDiv : tab->screen1TimeDiv;
    if (present < kx::kTimeDivFirstRow || present > kx::kTimeDivLastRow) present = StoredRow(unit, axis);
    if (present == 0) present = kx::kTimeDivFirstRow;
    const int row = kx::NextTimeDivRow(present, step, direction);
    if (row < kx::kTimeDivFirstRow || row > kx::kTimeDivLastRow) return 0;
    const bool changed = row != present;
    if (!changed && step != kx::kTimeDivMaxCode) return 1;
    if (axis == 0)
        tab->SetScreen0Setting(row);
    else
        tab->SetScreen1Setting(row);
    // The controllers that feed the tab: a group tab's members through their group controllers
    // (each logger once), any other tab through its logger's own.
    if (kx::IsGroupTabType(tab->GetTabType())) {
        std::set<int> done;
        for (int i = 0; i < tab->GetChannelCount() && i < kx::kTabChannels; ++i) {
            const CTabChannel* c = tab->GetChannel(i);
            if (c == nullptr || c->deviceSlot < 0 || !done.insert(c->deviceSlot).second) continue;
            CSlaveTable* member = GetSlaveTable(c->deviceSlot);
            if (member == nullptr || GetSlaveCommandOfSlot(c->deviceSlot) == nullptr) continue;
            kx::ITmpFileCtrl* controller = axis == 0 ? member->GetTmpFileCtrlExGroup(c->groupKey)
                                                     : member->GetTmpFileCtrlExGroupTimeLine(c->groupKey);
            if (controller == nullptr)
                AddDebugLog(axis == 0 ? L"!!!!!!!!!!! GetTmpFileCtrlExGroup=Null !!!!!!!!!!"
                                      : L"!!!!!!!!!!! GetTmpFileCtrlExGroupTimeLine=Null !!!!!!!!!!");
            else
                controller->UpdateTimeBase(row);
        }
    } else if (!ApplyRow(unit, unit->GetTmpFileCtrl(axis), axis, row)) {
        AddDebugLog(axis == 0 ? L"!!!!!!!!!!! GetTmpFileCtrlEx=Null !!!!!!!!!!"
                              : L"!!!!!!!!!!! GetTmpFileCtrlExTimeLine=Null !!!!!!!!!!");
    }
    // The anchor sample keeps its column under the new division.
    if (changed) {
        const int64_t at = anchor >= 0 ? anchor : tab->GetScreenPosition(axis);
        if (at >= 0 && column >= 0) {
            const int64_t shift =
                TimeToSampleIndex(axis, SampleIndexToTime(axis, at, window, -1, -1) - column, window, -1, -1);
            ShowFromSample(axis, shift > 0 ? shift : 0, window, -1, 1);
        }
    }
    for (int screen = 0; screen < 4; ++screen) tab->SetScreenRedraw(1, screen);
    RequestWindowRedraw(1, window);
    return 1;
}
