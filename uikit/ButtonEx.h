#pragma once
// The skinned buttons of one window: panel buttons, scroll-bar arrows and knobs, tabs, percent and
// status bars, icons. Each button is a record that says where it stands, which rectangle of the
// shared skin bitmap it shows, how it reacts to the pointer and which label it carries.
// Layout reading in ButtonExLayout.cpp, behaviour in ButtonEx.cpp, drawing in ButtonExDraw.cpp.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "uikit/Graphics.h"

class BitmapImage;
class CDataEx;
class CTextEx;
class CTextReader;
class CWindowEx;
class CButtonEx;

namespace kx {

// An integer flag that other threads may write while the UI thread reads it. Copies take a snapshot.
class AtomicFlag {
public:
    AtomicFlag(int32_t value = 0) : m_value(value) {}
    AtomicFlag(const AtomicFlag& other) : m_value(other.m_value.load(std::memory_order_relaxed)) {}
    AtomicFlag& operator=(const AtomicFlag& other) {
        m_value.store(other.m_value.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    AtomicFlag& operator=(int32_t value) {
        m_value.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator int32_t() const { return m_value.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_value;
};

}  // namespace kx

// Button states.
enum ButtonState : int32_t {
    kButtonFree = 0,
    kButtonNormal = 1,
    kButtonHidden = 2,
    kButtonInert = 3,
    kButtonHighlighted = 4,
};

// Function flags of [FunctionFlag]; the toggle kind is flags AND 3.
enum ButtonFlags : int32_t {
    kFlagPlain = 0,
    kFlagToggle = 1,
    kFlagRadio = 2,
    kFlagLatch = 3,
    kFlagB = 4,
    kFlagP = 16,
    kFlagFocus = 32,
    kFlagDrag = 64,
    kFlagI = 128,
    kFlagS = 256,
    kFlagM = 512,
};

// Stretch kinds of [Transparent].
enum StretchKind : int32_t {
    kStretchNormal = 0,
    kStretchBarH = 1,
    kStretchBarW = 2,
    kStretchTabH = 3,
    kStretchTabW = 4,
    kStretchProH = 5,
    kStretchProW = 6,
    kStretchStbW = 7,
    kStretchFree = 8,
};

struct FlagLetterRow {
    const wchar_t* letter;
    int32_t code;
};
// Letters of [FunctionFlag] and their codes, ended by an empty row.
extern const FlagLetterRow FlagLetterTable[12];

// One button.
struct CButtonExItem {
    std::wstring name;
    int32_t group = -1;
    kx::AtomicFlag dirty;  // also written by the master-table worker (blink)
    int32_t state = 0;
    int32_t hoverCount = 0;
    int32_t transValid = 0;
    int32_t lockExempt = 0;
    uint8_t selectedMark = 0;
    int32_t hover = 0;
    int32_t pressed = 0;
    int32_t enable = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t textPosX = 1;
    int32_t textPosY = 2;
    int32_t baseX = 0;
    int32_t baseY = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t faceWidth = 0;  // a plain button drawn and hit this wide, its image stretched; 0: its width
    kx::AtomicFlag blink;   // also written by the master-table worker
    int32_t blinkCount = 0;
    int32_t iconMode = 2;
    int32_t iconSrcX = -1;
    int32_t iconSrcY = -1;
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    int32_t iconX = 0;
    int32_t iconY = 0;
    int32_t pushX = 0;
    int32_t pushY = 0;
    int32_t flags = 0;
    int32_t centerDrawW = 0;
    int32_t centerDrag = 0;
    int32_t autoRepeat = 0;
    int32_t repeatCount = 0;
    CTextEx* label = nullptr;       // owned by the set
    CButtonEx* childSet = nullptr;  // owned by the set
    int32_t helpTextId = 9;
    int32_t kind = 0;
    int32_t slices[5] = {0, 0, 0, 0, 0};  // a, b, middle, c, d
    int32_t extent = 0;
    int32_t fillShiftX = 0;
    int32_t fillShiftY = 0;
    int32_t percent = 0;
    int32_t negative = 0;
    int64_t lengthW = 0;
    int64_t lengthH = 0;
    int64_t value = 0;
    int32_t track = 0;
    int32_t knob = 0;
    double knobPos = 0.0;
    int32_t zone = 0;
    int32_t tabMoved = 0;
    uint32_t lineColor0 = 0;
    uint32_t lineColor = 0;
    uint32_t backColor = 0;
    int32_t priority = 0;
    int32_t move = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t keepOutLX = 0;
    int32_t keepOutLY = 0;
    int32_t keepOutRX = 0;
    int32_t keepOutRY = 0;
    int32_t frameType = 0;
    int32_t listDraw = 0;
    int32_t focusArea = 0;
    int32_t imageFlag = 0;
    int32_t imageFlagP = 0;
    int32_t imageFlagD = 0;
    int32_t imageFlagI = 0;
    int32_t imageFlagF = 0;

    void Assign(const CButtonExItem& other) { *this = other; }
};

namespace kx {

// The rectangles one button draws, worked out before any copy (the drawing and its tests share it).
struct ButtonPiece {
    int32_t x, y, w, h;      // destination
    int32_t sx, sy, sw, sh;  // source in the skin
};

// Cuts a knob or bar of length `length` from an image of `extent` pixels with the five slices
// a, b, middle, c, d along its axis: the pieces as (offset along the axis, length, source offset,
// source length). The stored knob length comes back in `drawnLength`.
struct SlicePiece {
    int32_t at, length, srcAt, srcLength;
};
std::vector<SlicePiece> CutSlices(const int32_t slices[5], int32_t extent, int32_t length,
                                  int32_t& drawnLength);

}  // namespace kx

class CButtonEx {
public:
    // Loads the section when its name is not empty.
    CButtonEx(CWindowEx* window, const std::wstring& section, CButtonEx* parent = nullptr,
              int parentIndex = -1, CDataEx* hub = nullptr);
    virtual ~CButtonEx();
    CButtonEx(const CButtonEx&) = delete;
    CButtonEx& operator=(const CButtonEx&) = delete;

    // --- layout (ButtonExLayout.cpp) ---
    int LoadLayout(const std::wstring& section);
    // The keys of an open section (tests and fuzz targets).
    int LoadLayoutFrom(CTextReader& reader);
    bool SetButton(int index, const std::wstring& name, int x, int y, int srcX, int srcY, int width,
                   int height, int state);
    bool ClearButton(int index);
    void ClearAllButtons();
    void ReleaseButtonObjects(int index);
    bool AttachChildSet(int index, const std::wstring& section);
    static int FlagCodeOfLetter(const std::wstring& letter);

    // --- states and values ---
    int SetButtonState(int index, int state);
    int SetAllButtonState(int state);
    void SetButtonStateQuiet(int index, int state);
    int GetButtonState(int index) const;
    int SetButtonEnable(int index, int value);
    int GetButtonEnable(int index) const;
    void Invalidate(int index);
    void SetButtonBlink(int index, int value);  // safe from a worker thread
    void SetLockExempt(int index);
    int GetRepeatCount(int index) const;
    void PressButton(int index);
    void ReleaseAllPressed();
    void SetHover(int index, int value);
    void ClearHover();
    int SelectButton(int index);

    // --- geometry and images ---
    void SetButtonXY(int index, int x, int y);
    kx::PointI GetButtonXY(int index) const;
    int SetButtonOffsetXY(int index, int x, int y);
    int SetButtonOffsetXYChecked(int index, int x, int y);
    kx::PointI GetButtonOffsetXY(int index) const;
    void SetFirstButtonOffsetY(int y);
    void SetButtonImagePoint(int index, int x, int y);
    void SetButtonImagePointChecked(int index, int x, int y);
    void SetButtonImagePoint1(int index, int x, int y);
    kx::PointI GetButtonImagePoint(int index) const;
    void SetButtonBase(int index, int x, int y);
    void CopyButtonImage(int from, int to);
    void SetButtonIconPoint(int index, int x, int y);
    void SetButtonIconMode(int index, int mode);
    kx::SizeI GetButtonExtent(int index) const;
    CButtonExItem GetButton(int index) const;
    std::wstring GetButtonName(int index) const;
    void SetButtonName(int index, const std::wstring& name);
    CButtonEx* GetChildSet(int index) const;
    CTextEx* GetButtonTextObject(int index) const;

    // --- pointer ---
    int IsMouseOver(int index);
    int FindButtonUnderMouse();
    void SetFocusButton(int index);
    void ToggleButton(int index);
    void ClearGroup(int index);
    kx::PointI DragButton(int index);

    // --- scroll and percent bars ---
    int LayoutButton(int index);
    void UpdateScrollValue(int index);
    int SetScrollValue(int index, int64_t value);
    int PlaceScrollKnob(int index, double position, int recompute);
    void SetScrollRange(int index, int64_t length);
    void SetScrollRangeH(int index, int64_t length);
    int64_t GetScrollRange(int index) const;
    int64_t GetScrollValue(int index) const;
    double GetScrollKnobPos(int index) const;
    void SetButtonPercent(int index, int percent);

    // --- labels ---
    bool SetButtonLabelEx(int index, const std::wstring& text, int textId, uint32_t textColor, int fontHeight,
                          int64_t backColor, int flag, const std::wstring& faceName);
    bool SetButtonLabel(int index, const std::wstring& text, uint32_t textColor, int fontHeight,
                        int64_t backColor, int flag, const std::wstring& faceName);
    bool SetButtonTextById(int index, int textId, int fontHeight);
    void SetButtonTextColor(int index, uint32_t colour);
    void SetButtonMoldColor(int index, int32_t colour);
    void SetButtonTextX(int index, int x);
    void SetButtonTextPosY(int value, int index);
    void SetButtonTextPos(int index, int x, int y);
    void RefreshButtonText(int index);

    // --- drawing (ButtonExDraw.cpp) ---
    int Draw(int buttonState, kx::ISurface* surface);
    int DrawButton(int buttonState, int index, kx::ISurface* surface, int pass);

    // --- set fields ---
    int GetCount() const { return m_count; }
    int GetFocus() const { return m_focus; }
    int GetSelected() const { return m_selected; }
    int GetDragged() const { return m_dragged; }
    int GetLayer() const { return m_layer; }
    CWindowEx* GetWindow() const { return m_pWindow; }
    CButtonEx* GetParentSet() const { return m_pParent; }
    int GetParentIndex() const { return m_parentIndex; }
    CButtonExItem* GetRecord(int index);
    const CButtonExItem* GetRecord(int index) const;

private:
    friend struct ButtonExTestAccess;

    bool IsValid(int index) const { return index >= 0 && index < m_count; }
    void RaiseRedraw();
    void PostToView(uint32_t message, intptr_t lParam);
    kx::PointI HitOrigin(const CButtonExItem& b) const;
    kx::PointI DrawOrigin(const CButtonExItem& b) const;
    void DrawPieces(kx::ISurface* surface, const std::vector<kx::ButtonPiece>& pieces) const;
    void DrawKnob(kx::ISurface* surface, CButtonExItem& b, int index, int axis, int x, int y, int srcX,
                  int srcY, int length);
    void DrawPercentBar(kx::ISurface* surface, CButtonExItem& b, int x, int y, int srcX, int srcY);
    void UpdateBarZone(CButtonExItem& b, int x, int y);
    void ResetEntryDefaults();

    CDataEx* m_pData = nullptr;
    int32_t m_count = 0;
    CWindowEx* m_pWindow = nullptr;
    BitmapImage* m_pSkin = nullptr;
    std::vector<CButtonExItem> m_buttons;
    std::vector<std::unique_ptr<CTextEx>> m_labels;      // per record
    std::vector<std::unique_ptr<CButtonEx>> m_children;  // per record
    int32_t m_focus = -1;
    int32_t m_dragged = -1;
    int32_t m_selected = -1;
    int32_t m_textId = 9;
    std::wstring m_text;
    int32_t m_layer = 0;
    CButtonEx* m_pParent = nullptr;
    int32_t m_parentIndex = -1;
    FontSetting m_labelFont;
    FontSetting m_baseFont;
    int32_t m_functionFlags = 0;
    int32_t m_centerDrawW = 0;
    int32_t m_centerDrag = 0;
    int32_t m_autoRepeat = 0;
    int32_t m_textPosX = 1;
    int32_t m_textPosY = 1;
    int32_t m_imageFlagF = 0;
    int32_t m_imageFlag = 0;
    int32_t m_imageFlagP = 0;
    int32_t m_imageFlagD = 0;
    int32_t m_imageFlagI = 0;

    // Entry values of the section being read (sticky and once keys).
    struct EntryValues {
        int32_t focusArea = 0;
        int32_t group = -1;
        int32_t nextSpaceX = 0, nextSpaceY = 0, nextAddX = 0, nextAddY = 0;
        uint32_t textColor = 0, lineColor = 0, backColor = 0;
        int32_t frameType = 0, priority = 0, move = 0, posX = 0, posY = 0;
        int32_t keepOutLX = 0, keepOutLY = 0, keepOutRX = 0, keepOutRY = 0;
        int32_t listDraw = 0;
        int32_t srcX = 0, srcY = 0, width = 1, height = 1;
        int32_t iconSrcX = -1, iconSrcY = -1, iconWidth = 0, iconHeight = 0;
        int32_t pushX = 0, pushY = 0;
        int32_t iconX = 0, iconY = 0;
        bool iconCentreX = false, iconCentreY = false;
        int32_t offsetX = 0, offsetY = 0;
        int32_t display = 1;
        int32_t kind = 0;
        int32_t slices[5] = {0, 0, 0, 0, 0};
        int32_t extent = 0;
        int32_t transValid = 0;
        int32_t prevIndex = -1, prevX = 0, prevY = 0, nextX = 0, nextY = 0;
    } m_entry;
};
