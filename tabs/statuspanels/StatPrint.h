// The status icon and label of each display window: what the unit behind the window's selected
// tab is doing (run mode, dual-sampling state, group, high-speed transfer), blinking for the active
// states, with one debug-log line each time a window's text changes. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/hub/AppSettings.h"

class CButtonEx;
class CDataEx;
class CMasterTable;
class CTabEx;
class CTabWindowCtrlEx;

namespace kx {

struct stStatPrintRow {
    int32_t code;
    int32_t button;
    int32_t blink;
    uint32_t colour;
    int32_t textId;
};

// Status rows by code 0..18; a row with button -1 ends the table.
// clang-format off
inline constexpr stStatPrintRow StatPrintTable[] = {
    {0, 0, 0, 0xFFFFFF, 9},       {1, 30, 0, 0xFFFFFF, 61},   {2, 30, 0, 0xFFFFFF, 62},
    {3, 32, 1, 0x007FFF, 64},     {4, 31, 1, 0xFFFF00, 63},   {5, 32, 1, 0x007FFF, 65},
    {6, 32, 1, 0x007FFF, 66},     {7, 33, 0, 0xFFFFFF, 67},   {8, 33, 0, 0xFFFFFF, 67},
    {9, 30, 0, 0xFFFFFF, 68},     {10, 0, 0, 0xFFFFFF, 9},    {11, 32, 1, 0xFFFFFF, 1907},
    {12, 31, 1, 0xFFFF00, 1908},  {13, 31, 1, 0xFFFF00, 1908}, {14, 33, 1, 0x00FFFF, 1910},
    {15, 33, 1, 0xFFFFFF, 1911},  {16, 34, 0, 0xFFFFFF, 1912}, {17, 34, 0, 0xFFFFFF, 1913},
    {18, 0, 0, 0xFFFFFF, 9},      {-1, -1, 0, 0, 0},
};
// clang-format on

// What the status texts need of the view.
class IStatPrintHost {
public:
    virtual ~IStatPrintHost() = default;
    // The PC's local time in whole seconds (the blink follows odd and even seconds).
    virtual int64_t GetLocalSeconds() const = 0;
    // A line of the view's debug log; false when the view has no log window.
    virtual bool AddDebugLog(const std::wstring& line) = 0;
};

}  // namespace kx

class CStatPrint {
public:
    CStatPrint(CTabWindowCtrlEx* windows, CMasterTable* masterTable, CDataEx* hub, kx::IStatPrintHost* host);
    virtual ~CStatPrint() = default;

    int SetupWindow(int window, CButtonEx* buttons);
    int SetStatPrintNormal(int window, CButtonEx* buttons, CTabEx& tab);
    int SetStatPrintGroup(int window, CButtonEx* buttons, CTabEx& tab);
    void SelectStatusIcon(CButtonEx* buttons, int button);
    void SetStatusLabel(CTabEx& tab, CButtonEx* buttons, int code);
    void SetBlinkingStatus(CTabEx& tab, CButtonEx* buttons, int code);
    void SetBlinkingLabel(CButtonEx* buttons, const kx::stStatPrintRow& row, const std::wstring& text);
    void SetButtonLabel(CButtonEx* buttons, int button, const std::wstring& text, uint32_t colour);

    int GetCode(int window) const {
        return window >= 0 && window < 4 ? m_codes[static_cast<size_t>(window)] : 0;
    }
    const std::wstring& GetText(int window) const { return m_texts[static_cast<size_t>(window & 3)]; }

private:
    const kx::stStatPrintRow& Row(int code) const;
    std::wstring Text(int id) const;

    CMasterTable* m_masterTable;
    CDataEx* m_hub;
    kx::IStatPrintHost* m_host;
    std::wstring m_group = L"Group";
    std::array<int32_t, 4> m_codes{};
    std::array<std::wstring, 4> m_texts;
    FontSetting m_font;
};
