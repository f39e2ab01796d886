#pragma once
// The camera pictures of a display window: the pictures of the unit its tab shows (a replayed
// recording's kept list, or a live unit's camera folder listed now) and where a live unit's camera
// folder and span are.
#include <memory>
#include <string>

#include "auxdialogs/CameraSnapshots.h"

class CTessaviewView;

namespace kx {

// A unit's camera pictures: the kept list of a replayed recording, else a listing made now.
struct SlotCameraList {
    const CCameraSnapshotList* list = nullptr;
    std::unique_ptr<CCameraSnapshotList> owned;
};
SlotCameraList CameraListOfSlot(const CTessaviewView& view, int slot);

// A live unit's camera folder (the application's, else the program's "Image" folder) and its span
// from the unit's start on; false when the camera function is off or there is no unit.
bool LiveCameraSpan(const CTessaviewView& view, int slot, const stCameraSettings& settings,
                    std::wstring& folder, stFileTime& start, stFileTime& end);

}  // namespace kx
