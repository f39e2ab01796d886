// The pictures of an outside camera that belong to a recording: the JPG files of a folder whose
// names carry a capture time inside the recording's span, sorted by that time, for the tab's
// picture loader and the view's steps from picture to picture, and the drawing of the loaded
// picture (decoded by the system's decoder elsewhere) into a display window's camera pane through
// the toolkit's drawing surfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "core/records/TimeRecords.h"
#include "uikit/Graphics.h"

class CTextEx;
class CWindowEx;

namespace kx {

// A decoded picture: 32-bit pixels 0xAARRGGBB, top row first; `keep` holds what owns them.
struct CameraPicture {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
    std::shared_ptr<const void> keep;
};

// What the drawing of one camera pane takes; the view gathers it for the window's selected tab.
struct CameraPaneDrawing {
    CWindowEx* pane = nullptr;    // "Window_Camera"
    CTextEx* caption = nullptr;   // "Text_Camera": the capture time, then how much earlier it is
    ISurface* skin = nullptr;     // the skin sheet with the no-picture mark
    CameraPicture picture;        // no pixels: the no-picture mark
    int64_t pictureStamp = -1;    // the loaded picture's capture time (yyyyMMddhhmm)
    int64_t searchedStamp = -1;   // the cursor's time the loader searched
    int searchResult = 2;         // 1: the picture is the nearest earlier one
    bool whiteBack = false;       // printing with a white background
    std::wstring noPictureText;   // UI text 1980
    std::wstring earlierPattern;  // UI text 1981, with hours and minutes
};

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

    // Draws the picture with its capture time into the pane (the no-picture mark without one) and
    // marks the pane for redraw; 0 without a pane.
    int DrawCameraSnapshot(const CameraPaneDrawing& in);
    int NoPictureShown() const { return m_noPictureShown; }

    std::vector<stCameraSnapshot> Snapshots() const;
    stCameraSnapshot At(int index) const;
    int Count() const;
    int NameKind() const { return m_nameKind; }
    int LastResult() const { return m_lastResult; }
    void SetNameKind(int kind) { m_nameKind = kind; }

private:
    int64_t ParseConfigured(const std::wstring& name, const std::wstring& year) const;
    void DrawSnapshotPicture(const CameraPaneDrawing& in, const std::wstring& caption);
    void DrawNoSnapshotMark(const CameraPaneDrawing& in);
    void PlaceCaption(const CameraPaneDrawing& in, int pictureTop);

    stCameraSettings m_settings;
    std::function<int()> m_currentYear;
    mutable std::mutex m_lock;  // the loader thread searches while the UI thread scans
    std::vector<stCameraSnapshot> m_snapshots;
    int m_nameKind = 4;
    int m_lastResult = 2;
    int m_noPictureShown = 0;
    // The picture last drawn, kept in a surface of its own until another one comes.
    std::unique_ptr<ISurface> m_picture;
    std::shared_ptr<const void> m_pictureHeld;  // its pixels' owner, so their place is not reused
    const uint32_t* m_pictureKey = nullptr;
    const ISurface* m_pictureOwner = nullptr;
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
// A text of the language files with its first two integer fields ("%d", "%02d") filled in; any
// other "%" stands as it is (the text is never a format of its own).
std::wstring FillTwoIntegers(const std::wstring& pattern, int64_t first, int64_t second);

}  // namespace kx
