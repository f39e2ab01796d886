#pragma once
// The window table: owns every skinned window of the main screen, finds the window under the
// pointer, draws the windows layer by layer onto the main surface and hides them together.
// User-interface thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// windows.h names a macro after the table's creation operation; this header keeps the name.
#ifdef CreateWindowEx
#undef CreateWindowEx
#endif

class CDataEx;
class CWindowEx;

namespace kx {
constexpr int kWindowTableSlots = 100;
}  // namespace kx

// Result of HitTest meaning "unchanged".
inline CWindowEx* const kHitUnchanged = reinterpret_cast<CWindowEx*>(static_cast<intptr_t>(-1));

class CWindowExCtrl {
public:
    explicit CWindowExCtrl(CDataEx* hub);
    virtual ~CWindowExCtrl();
    CWindowExCtrl(const CWindowExCtrl&) = delete;
    CWindowExCtrl& operator=(const CWindowExCtrl&) = delete;

    // The new window in the first empty slot (also when its section did not load); none when full.
    CWindowEx* CreateWindowEx(const std::wstring& section);
    int DeleteWindow(CWindowEx* window);
    // The window under the pointer on that layer, none, or kHitUnchanged.
    CWindowEx* HitTest(int layer);
    int GetHoverWindowId();
    void SetHoverWindow(int slot);
    int DrawWindowsOfLayer(int force, int layer);
    int InvalidateAll();
    void HideAllWindows();
    bool SetActiveWindow(CWindowEx* activate, CWindowEx* deactivate);
    // Draws `front` after `behind` (their slots trade places when front came first); false when
    // either is not in the table.
    bool BringToFront(CWindowEx* front, CWindowEx* behind);
    bool SetAllWindowsValue(int32_t a, int32_t b);

    CDataEx* GetDataHub() const { return m_pData; }
    CWindowEx* GetWindow(int slot) const;
    CWindowEx* GetHoverWindow() const { return m_pHover; }
    CWindowEx* GetLastHoverWindow() const { return m_pLastHover; }
    void SetLastHoverWindow(CWindowEx* window) { m_pLastHover = window; }
    CWindowEx* GetRememberedWindow() const { return m_pRemembered; }
    void SetRememberedWindow(CWindowEx* window) { m_pRemembered = window; }

private:
    struct Slot {
        std::unique_ptr<CWindowEx> window;
        int32_t word = 0;
    };
    std::array<Slot, kx::kWindowTableSlots> m_slots;
    CDataEx* m_pData;
    CWindowEx* m_pHover = nullptr;
    CWindowEx* m_pLastHover = nullptr;
    CWindowEx* m_pRemembered = nullptr;
};
