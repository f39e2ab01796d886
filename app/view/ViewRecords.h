#pragma once
// The view's own records: the four display windows, the wave-draw handshake, the data blocks and
// the aging script's steps.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

class CButtonEx;
class CWindowEx;
class CTextEx;
class CCursorDrawExCtrl;
class CStretchLineExCtrl;

namespace kx {
class ISurface;
}  // namespace kx

// One of the four display windows; built by the screen layout, emptied at shutdown.
struct WindowRecord {
    CButtonEx* waveButtons = nullptr;         // "Button_Wave" of "Window_WaveFreeRun"
    CButtonEx* tabButtons = nullptr;          // "Button_Main" of "Window_Main"
    CButtonEx* chListButtons = nullptr;       // "Button_ChList" of "Window_ChList"
    CButtonEx* fftProgressButtons = nullptr;  // "Button_FFT_Progress" of "Window_FFTFreeRun"
    CButtonEx* xyButtons = nullptr;           // "Button_XYWave" of "Window_XYFreeRun"
    CWindowEx* mainWindow = nullptr;          // "Window_Main", the frame of the display window
    // "Window_XYFreeRun", "Window_FFTFreeRun", "Window_WaveFreeRun", "Window_FreeRunLine",
    // "Window_ChList", "Window_Camera", "Window_ChInfo", "Window_RecInfo", "Window_Alarm".
    std::array<CWindowEx*, 9> panes{};
    std::array<kx::ISurface*, 2> surfaces{};  // owned by the view
    CCursorDrawExCtrl* cursors = nullptr;
    CStretchLineExCtrl* stretchLines = nullptr;
    // "Text_Wave", "Text_TimeLine", "Mark", "Text_FFT", "Text_XYWave", "Text_Camera".
    std::array<CTextEx*, 6> texts{};
    CButtonEx* cameraButtons = nullptr;  // "Button_Camera"
    int32_t entryMarker = -1;
    // Y-T area A, B, T, (unused), E; time line A, B, T, V, E.
    std::array<int32_t, 10> cursorSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t created = 0;
};

// The handshake of the wave-draw thread.
struct WaveDrawControl {
    std::atomic<int32_t> state{0};    // 0 running, 1 stopping, 2 paused, -1 ended
    std::atomic<int32_t> request{0};  // 0 none or taken, 1 stop, 2 pause, 3 resume
};
inline constexpr int kWaveDrawStop = 1;
inline constexpr int kWaveDrawPause = 2;
inline constexpr int kWaveDrawResume = 3;
inline constexpr int kWaveDrawRunning = 0;
inline constexpr int kWaveDrawPaused = 2;
inline constexpr int kWaveDrawEnded = -1;

// One record of a data block (10000 a block): the conversion dialog and the convert/read loop fill
// them, field 5 marks the end and field 16 is an owned object.
class IDataRecordObject {
public:
    virtual ~IDataRecordObject() = default;
};
struct DataRecord {
    int32_t field0 = 0, field1 = 0, field2 = 0, field3 = 0, field4 = 0;
    int32_t endMarker = 0;  // -1 marks the end of the used records
    int32_t field6 = 0, field7 = 0, field8 = 0, field9 = 0, field10 = 0, field11 = 0;
    std::wstring text12;
    std::wstring strPath;  // field 13
    std::wstring text14;
    int64_t field15 = 0;
    IDataRecordObject* owned = nullptr;  // field 16, deleted with the block
};
inline constexpr int kDataBlockCount = 100;
inline constexpr int kDataBlockRecords = 10000;

// One step of the aging script: {command, from window, from tab, to window, to tab}.
struct AgingScriptStep {
    int32_t command;
    int32_t fromWindow;
    int32_t fromTab;
    int32_t toWindow;
    int32_t toTab;
};
inline constexpr int kAgingStepCount = 71;
