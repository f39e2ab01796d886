// The camera pane of the display windows: the picture of the cursor's time drawn with its capture
// time in each frame that asks for it, and the camera buttons' steps from picture to picture, which
// move the cursor to the picture's time.
#include "app/view/ViewCamera.h"

#include <algorithm>
#include <vector>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewInputRules.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/TimeText.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "uikit/BitmapImage.h"
#include "uikit/WindowEx.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace {

// UI texts of the camera caption.
constexpr int kCameraNoPictureText = 1980;
constexpr int kCameraEarlierText = 1981;

}  // namespace

namespace kx {

bool LiveCameraSpan(const CTessaviewView& view, int slot, const stCameraSettings& settings,
                    std::wstring& folder, stFileTime& start, stFileTime& end) {
    if (settings.func != 1) return false;
    const CSettingParam* unit = view.GetSettingParamOfSlot(slot);
    if (unit == nullptr || unit->GetRecord() == nullptr) return false;
    folder = settings.path.empty() ? GetImageFolder() : settings.path;
    start = stFileTime{static_cast<uint64_t>(std::max<int64_t>(unit->GetStartTimeEx(0, 1), 0))};
    constexpr uint64_t kCentury = 36525ull * 864000000000ull;  // a hundred years in 100 ns steps
    end = stFileTime{start.value + kCentury};
    return true;
}

SlotCameraList CameraListOfSlot(const CTessaviewView& view, int slot) {
    SlotCameraList out;
    const stCameraSettings settings = CurrentCameraSettings();
    if (settings.func != 1) return out;
    if ((out.list = view.FileCommands().GetCameraSnapshots(slot)) != nullptr) return out;
    std::wstring folder;
    stFileTime start, end;
    if (!LiveCameraSpan(view, slot, settings, folder, start, end)) return out;
    out.owned = std::make_unique<CCameraSnapshotList>(settings);
    out.owned->ScanCameraFolder(folder, start, end);
    out.list = out.owned.get();
    return out;
}

}  // namespace kx

int CTessaviewView::DrawCameraSnapshot(int window) {
    if (window < 0 || window > 3 || GetWindowRunMode(window) != kx::kWaveYt) return 0;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CWindowEx* pane = record.panes[kx::kPaneSlotCamera];
    CTabEx* tab = GetTab(window, -1);
    if (pane == nullptr || pane->GetShowState() != 1 || tab == nullptr) return 0;
    auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
    int64_t key = 0;
    bool fresh = false;
    const std::shared_ptr<kx::ITabImage> image = parts ? parts->GetImage(key, fresh) : nullptr;
    if (fresh && m_nYellowGrid != 0) tab->SetScreenRedraw(1, 0);
    // Drawn when the loader brought another picture, a step or the layout asked for it.
    if (!fresh && tab->cameraRedraw == 0) return 0;
    tab->cameraRedraw = 0;
    kx::CameraPaneDrawing in;
    in.pane = pane;
    in.caption = record.texts[5];
    in.skin = m_pSystemBitmap ? m_pSystemBitmap->GetSurface() : nullptr;
    // The loader replaces its picture and never changes one it handed out: no lock while drawing.
    if (image && image->width > 0 && image->height > 0 &&
        image->pixels.size() >= static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
        in.picture = {image->width, image->height, image->pixels.data(), image};
    in.pictureStamp = key > 0 ? key : -1;
    in.searchedStamp = parts ? parts->GetSearchedStamp() : -1;
    in.searchResult = parts ? parts->GetSearchResult() : 2;
    in.whiteBack = m_bPrintColours != 0 && m_pDataEx && m_pDataEx->GetIniFile()->PrintBack != 0;
    if (m_pDataEx) {
        in.noPictureText = m_pDataEx->GetText(kCameraNoPictureText);
        in.earlierPattern = m_pDataEx->GetText(kCameraEarlierText);
    }
    return m_fileCommands->CameraPaneList(window).DrawCameraSnapshot(in);
}

int CTessaviewView::StepCameraSnapshot(int window, int button, int holdCount) {
    CTabEx* tab = GetTab(window, -1);
    const WindowRecord* record = GetWindowRecord(window);
    if (tab == nullptr || record == nullptr || button < 0 || button > 3) return 0;
    const int slot = tab->GetChannelDevice(-1);
    const kx::SlotCameraList cameras = kx::CameraListOfSlot(*this, slot);
    const CSettingParam* settings = GetSettingParamOfSlot(slot);
    if (cameras.list == nullptr || settings == nullptr) return 0;
    const std::vector<kx::stCameraSnapshot> snapshots = cameras.list->Snapshots();
    const int count = static_cast<int>(snapshots.size());
    auto indexOf = [&](int64_t stamp) {
        for (int i = 0; i < count; ++i)
            if (snapshots[static_cast<size_t>(i)].time == stamp) return i;
        return -1;
    };
    // From the picture shown when the cursor has moved since the last step.
    int current = tab->cameraStamp >= 0 ? indexOf(tab->cameraStamp) : -1;
    int64_t currentStamp = current >= 0 ? tab->cameraStamp : -1;
    auto* parts = dynamic_cast<CTabParts*>(tab->GetParts());
    if (const int64_t shown = parts ? parts->GetImageKey() : 0; shown > 0 && shown != currentStamp)
        if (const int i = indexOf(shown); i >= 0) current = i, currentStamp = shown;
    const bool back = button == 0 || button == 2;
    const int steps = kx::HeldButtonSteps(holdCount);
    int next = -1;
    if (back)
        next = currentStamp < 0 || current <= 0 ? -1 : cameras.list->StepCameraSnapshotBack(current, steps);
    else if (currentStamp < 0)
        next = count > 0 ? 0 : -1;
    else
        next = current >= count - 1 ? -1 : cameras.list->StepCameraSnapshotForward(current, steps);
    if (next < 0 || next >= count) return 0;
    const kx::stCameraSnapshot& picture = snapshots[static_cast<size_t>(next)];
    // The cursor to the picture's time, counted from the data's start.
    stSystemTime fields;
    MakeSystemTime(fields, picture.time);
    const int64_t taken = static_cast<int64_t>(kx::FileTimeOfFields(fields).value);
    const int64_t start = settings->GetStartTimeEx(0, 1);
    const int64_t span = taken > start ? (taken - start) / 10 : 0;
    const std::wstring name = record->cursors ? record->cursors->GetActiveCursor() : L"A";
    const bool isA = name != L"B";
    const int64_t before = isA ? GetWaveCursorA(window) : GetWaveCursorB(window);
    SetCursorToElapsedTime(0, span, window, isA ? L"A" : L"B");
    int chosen = next;
    if ((isA ? GetWaveCursorA(window) : GetWaveCursorB(window)) == before && before >= 0) {
        // Pictures closer than a sample: one sample further, and the picture of that time.
        SetCursorPosition(before + (back ? -1 : 1), record->cursorSlots[isA ? 0 : 1], window, 0);
        const int64_t now = GetCursorAbsoluteTime(window, isA ? L"A" : L"B");
        int64_t stamp = -1;
        if (now >= 0) FileTimeToDecimalStamp(stFileTime{static_cast<uint64_t>(now)}, stamp);
        std::vector<kx::stTabSnapshot> listed;
        listed.reserve(snapshots.size());
        for (const kx::stCameraSnapshot& s : snapshots) listed.push_back({s.time, s.path});
        int found = -1;
        if (stamp >= 0 && kx::FindCameraSnapshotByStamp(listed, stamp, found) != 2 && found >= 0)
            chosen = found;
    } else {
        GetCursorAbsoluteTime(window, isA ? L"A" : L"B");
    }
    tab->cameraSnapshot = chosen;
    tab->cameraStamp = snapshots[static_cast<size_t>(chosen)].time;
    tab->cameraRedraw = 1;
    // The tab's loader takes the picture of the cursor's new time.
    if (m_listParts) m_listParts->OnCursorColumnChanged(window, 0);
    RequestWindowRedraw(1, window);
    return 1;
}
