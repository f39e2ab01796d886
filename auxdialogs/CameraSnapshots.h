// The pictures of an outside camera that belong to a recording: the JPG files of a folder whose
// names carry a capture time inside the recording's span, sorted by that time, for the tab's
// picture loader and the view's steps from picture to picture. Drawing them belongs to the
// window side (`auxdialogs/win`); the fit of a picture into the camera window is here.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "core/records/TimeRecords.h"

namespace kx {

// Name prefixes by name kind (only 1 to 3 are compared with names).
extern const wchar_t* const ImageFilePrefixTable[5];

struct stCameraSnapshot {
    int64_t time = -1;  // yyyyMMddhhmm as one number; -1 none
    std::wstring path;
};

// The settings a list takes when it is made (section "$$Image").
struct stCameraSettings {
    int32_t func = 0;     // camera function on (1)
    int32_t analyze = 0;  // 1: always the configured positions
    std::wstring fileName = L"ImageTest_2019-10-20_12-34-56.jpg";
    std::wstring path;
    stNameLayout positions{10, 15, 0, 18, 21, 24, 0, 0};  // header in the milliseconds member
    stNameLayout sizes{4, 2, 0, 2, 2, 2, 0, 9};
};
// The application's camera settings now (the defaults without a hub).
stCameraSettings CurrentCameraSettings();

// Every file under folder (and its sub-folders; links and junctions are not followed) whose path
// ends in the extension, compared in upper case ("JPG" matches ".jpg"); all files for an empty
// extension. True when any level found a file.
bool ListFilesByExtension(const std::wstring& folder, std::vector<std::wstring>& paths,
                          std::wstring extension);
// The stamp yyyyMMddhhmm as local calendar time (seconds since the epoch); -1 when it is no time.
int64_t StampToTime(int64_t stamp);

class CCameraSnapshotList {
public:
    // currentYear: the local year now (a parameter for tests).
    explicit CCameraSnapshotList(stCameraSettings settings, std::function<int()> currentYear = {});

    // Lists the folder's pictures of the span start..end; false without listing when the camera
    // function is off. An empty folder is the program's "Image" folder (stored as the "Path").
    bool ScanCameraFolder(std::wstring folder, const stFileTime& start, const stFileTime& end);
    // The capture time of a file name; -1 when the name does not fit.
    int64_t ParseCameraFileTime(const std::wstring& name);
    // The name kind of a name's prefix (1 "photo_", 2 "Image_", 3 "P"), 0 for none; becomes the kind.
    int DetectCameraNameKind(const std::wstring& name);
    // 0 a picture of exactly that stamp, 1 the nearest earlier one (or a later index), 2 before
    // every picture (index 0) or none (index -1).
    int FindCameraSnapshotByTime(int64_t stamp, int& index);
    int StepCameraSnapshotForward(int index, int step) const;
    int StepCameraSnapshotBack(int index, int step) const;

    std::vector<stCameraSnapshot> Snapshots() const;
    stCameraSnapshot At(int index) const;
    int Count() const;
    int NameKind() const { return m_nameKind; }
    int LastResult() const { return m_lastResult; }
    void SetNameKind(int kind) { m_nameKind = kind; }

private:
    int64_t ParseConfigured(const std::wstring& name, const std::wstring& year) const;

    stCameraSettings m_settings;
    std::function<int()> m_currentYear;
    mutable std::mutex m_lock;  // the loader thread searches while the UI thread scans
    std::vector<stCameraSnapshot> m_snapshots;
    int m_nameKind = 4;
    int m_lastResult = 2;
};

// Where a picture goes in the camera window: its proportions kept, centred.
struct SnapshotRect {
    int left = 0, top = 0, width = 0, height = 0;
};
SnapshotRect FitSnapshot(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);
// The caption of a picture: the date of the language, hour and minute.
std::wstring CameraCaption(int64_t stamp);
// The difference between two stamps split into days, hours (0..23), minutes and seconds.
struct SnapshotDifference {
    int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
};
SnapshotDifference DifferenceOf(int64_t stampA, int64_t stampB);

}  // namespace kx
