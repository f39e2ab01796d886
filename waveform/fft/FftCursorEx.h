#pragma once
// The FFT cursors of a tab: the measuring cursors "a" and "b" the user drags along the spectrum, the
// ten peak markers "1" to "10", the peak detector the FFT screen feeds line by line, the peak tables
// of the four traces, and the drawing of the cursor layer and of the peak-filter pad. UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/Graphics.h"
#include "waveform/fft/FftScreenGeometry.h"

class CDataEx;
class CFftCursorExCtrl;
class CTextEx;
class CWindowEx;
struct stFftWorkData;

namespace kx {
class IFftScreenHost;
class IFftTab;

// Frequency (Hz) of point n from the range code and line count of a tab's work data; 0 for a
// negative point or without lines.
double FftPointFrequency(const stFftWorkData* work, int n);

inline constexpr int kFftCursorSlots = 12;
inline constexpr int kFftCursorSlotA = 11;
inline constexpr int kFftCursorSlotB = 10;
inline constexpr int kFftKindCursorA = 45;
inline constexpr int kFftKindCursorB = 46;
inline constexpr int kFftKindPeakPad = 47;
inline constexpr int kFftCursorVariantMeasuring = 0;
inline constexpr int kFftCursorVariantPeak = 1;
}  // namespace kx

class CFftCursorEx {
public:
    explicit CFftCursorEx(CFftCursorExCtrl* owner);
    virtual ~CFftCursorEx();
    CFftCursorEx(const CFftCursorEx&) = delete;
    CFftCursorEx& operator=(const CFftCursorEx&) = delete;

    void Init(int variant, int slot, const std::wstring& name, uint32_t colour, int kind, int layer,
              int percent);
    void SetPositionPercent(int percent);
    void SetColumn(int x);
    // The requested point becomes the point when it lies on the axis (0 .. n - 1).
    int GetPoint();
    // Frequency (Hz) or period (s) of point n (-1: the cursor's own); 0 where there is none.
    double GetPointFrequency(int n);
    double GetPointPeriod(int n);
    // Draws the cursor on its layer; the kind code when the mouse is on it, else 0.
    int DrawLabel(int pass);

    int GetSlot() const { return m_slot; }
    const std::wstring& GetName() const { return m_name; }
    uint32_t GetColour() const { return m_colour; }
    int GetKind() const { return m_kind; }
    int GetColumn() const { return m_column; }
    int GetRequestedPoint() const { return m_requestedPoint; }
    void SetRequestedPoint(int point) { m_requestedPoint = point; }
    int GetPointValue() const { return m_point; }
    int GetVariant() const { return m_variant; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    double GetLevel() const { return m_level; }
    double GetLevelRow() const { return m_levelRow; }

private:
    friend class CFftCursorExCtrl;
    int DrawCursor(int pass, kx::ISurface* layer, kx::PointI origin, kx::SizeI client);
    int DrawPeakMarker(int pass, kx::ISurface* layer, kx::PointI origin, kx::SizeI client);
    CWindowEx* Window() const;
    void PutLabel(CTextEx* label, const std::wstring& text, int x, int y, kx::ISurface* layer);

    CFftCursorExCtrl* m_owner;
    int m_layer = -1;
    std::unique_ptr<CTextEx> m_nameLabel;
    std::unique_ptr<CTextEx> m_axisLabel;
    std::unique_ptr<CTextEx> m_levelLabel;
    int m_slot = -1;
    std::wstring m_name;
    uint32_t m_colour = 0;
    int m_kind = 0;
    int m_column = -1;
    int m_requestedPoint = -1;
    int m_point = -1;
    int m_columnChanged = 0;
    int m_clampPending = 0;
    int m_movePending = 0;
    double m_levelRow = 0.0;
    double m_level = 0.0;
    int m_labelPoint = 0;
    int m_variant = kx::kFftCursorVariantMeasuring;
    int m_state = 2;
};

class CFftCursorExCtrl {
public:
    // The tab it belongs to, the view, and the slot of the FFT screen's cursor layer.
    CFftCursorExCtrl(kx::IFftTab* tab, kx::IFftScreenHost* host, int cursorLayer);
    virtual ~CFftCursorExCtrl();
    CFftCursorExCtrl(const CFftCursorExCtrl&) = delete;
    CFftCursorExCtrl& operator=(const CFftCursorExCtrl&) = delete;

    // The twelve cursors a tab builds: "a", "b" and the peak markers "1" to "10".
    void AddDefaultCursors();
    int AddCursor(int slot, int variant, const std::wstring& name, uint32_t colour, int kind, int percent);
    int DeleteCursor(int slot);
    void ResetCursorPositions();
    CFftCursorEx* GetCursor(int slot) const;
    int GetPoint(int slot) const;

    // Peak tables and the detector (trace 0..3, -1 all).
    void ResetCursors(int trace);
    // One line of a curve: out gets a peak, or column -1.
    void DetectPeak(kx::FftPeakEntry& out, int column, int point, int trace, double level);
    void AddPeak(int trace, const kx::FftPeakEntry& peak);
    const std::array<kx::FftPeakEntry, kx::kFftPeaksPerTrace>& GetPeaks(int trace) const;
    void ApplyPeakRecords(int trace);
    void StorePeakStates(int trace);

    // Snaps the measuring cursors to the two neighbouring lines (column, point) of a curve.
    void MoveCursorPair(int column1, int point1, int column2, int point2);
    void UpdateLevels();
    // Draws the cursor layer and the peak-filter pad; the kind code of a hovered cursor, 0 none.
    int Draw();

    kx::IFftTab* GetTab() const { return m_tab; }
    kx::IFftScreenHost* GetHost() const { return m_host; }
    CDataEx* GetDataHub() const;
    int GetCursorLayer() const { return m_cursorLayer; }
    void SetCursorLayer(int layer) { m_cursorLayer = layer; }
    int GetHitRegion() const { return m_hitRegion; }
    int GetHotSlot() const { return m_hotSlot; }
    void SetHotSlot(int slot) { m_hotSlot = slot; }
    void MarkDirty() { m_dirty = 1; }
    int IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = 0; }
    uint32_t GetLabelTextColour() const { return m_labelText; }
    uint32_t GetLabelBackColour() const { return m_labelBack; }
    bool IsPadHovered() const { return m_padHover != 0; }
    // The pad values (Q1, Q2) the peak markers' arms show, and the arms' reaches for this frame:
    // the full values while the pad is held, then shrinking away frame by frame.
    void GetPadValues(int& q1, int& q2) const;
    void ArmReaches(int q1, int q2, int& r1, int& r2);
    // Button state of the region copy: 0 idle, 1 pressed, 2 released.
    int GetButtonState() const { return m_buttonState; }

private:
    struct Detector {
        double level = 0.0;
        int32_t point = 0;
        int32_t reported = 0;
        int32_t column = -1;
        int32_t phase = 0;
    };
    void DrawPad();
    bool InSearchRange(int point) const;

    kx::IFftTab* m_tab;
    kx::IFftScreenHost* m_host;
    int m_cursorLayer;
    std::array<std::unique_ptr<CFftCursorEx>, kx::kFftCursorSlots> m_cursors;
    int m_hitRegion = -1;
    int m_buttonState = 0;
    int m_hotSlot = -1;
    int m_dirty = 0;
    std::array<std::array<kx::FftPeakEntry, kx::kFftPeaksPerTrace>, 4> m_peaks;
    std::array<Detector, 4> m_detector;
    uint32_t m_labelText = 0xFFFFFF;
    uint32_t m_labelBack = kx::Rgb(16, 16, 16);
    int m_padHover = 0;
    double m_armFactor1 = 0.0;
    double m_armFactor2 = 0.0;
};
