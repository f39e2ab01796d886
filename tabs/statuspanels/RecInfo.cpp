#include "tabs/statuspanels/RecInfo.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/values/TimeText.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

using namespace kx;

namespace {

constexpr int kStopButtons[] = {23, 24, 25, 4, 26};

std::wstring TimeText(int64_t fileTime) {
    if (fileTime == 0) return kNoTimeText;
    std::wstring text;
    FormatFileTimeBySetting(stFileTime{static_cast<uint64_t>(fileTime)}, text);
    return text;
}

std::wstring Printf(const wchar_t* format, int a, int b = 0, int c = 0) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, a, b, c);
    return buffer;
}

bool LeadingInteger(const std::wstring& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i >= text.size() || !std::iswdigit(text[i])) return false;
    int64_t v = 0;
    while (i < text.size() && std::iswdigit(text[i]) && v < 100000000) v = v * 10 + (text[i++] - L'0');
    value = static_cast<int>(negative ? -v : v);
    return true;
}

std::wstring Trim(const std::wstring& text) {
    size_t a = 0, b = text.size();
    while (a < b && std::iswspace(text[a])) ++a;
    while (b > a && std::iswspace(text[b - 1])) --b;
    return text.substr(a, b - a);
}

}  // namespace

namespace kx {

int PowerLevelOf(const std::wstring& power) {
    if (power.find(L"AC") != std::wstring::npos) return 0;
    int v = 0;
    if (!LeadingInteger(power, v)) return 4;
    if (v >= 75 && v <= 100) return 1;
    if (v >= 50 && v <= 74) return 2;
    if (v >= 25 && v <= 49) return 3;
    return 4;
}

std::wstring PowerTextOf(const std::wstring& power) {
    if (power.find(L"AC") != std::wstring::npos) return Trim(power);
    int v = 0;
    LeadingInteger(power, v);
    return Trim(Printf(L"%d%%", v));
}

}  // namespace kx

CSlaveTable* CRecInfo::LocateUnit(int window, CWindowEx*& panel) {
    panel = nullptr;
    if (window < 0 || window > 3 || !m_host) return nullptr;
    panel = m_host->GetPanelWindow(window);
    CTabWindowCtrlEx* control = m_host->GetTabWindows();
    CMasterTable* table = m_host->GetMasterTable();
    if (!panel || !control || !table) return nullptr;
    CTabEx* tab = control->GetTab(window, -1);
    if (!tab) return nullptr;
    const int current = tab->GetCurrentChannel();
    const int slot = tab->IsInRange(current) ? tab->GetChannelDevice(current) : -1;
    if (slot < 0 || slot > 49) return nullptr;
    return table->GetSlaveTable(slot);
}

int CRecInfo::Refresh(int window) {
    if (window < 0 || window > 3 || !m_host || !m_host->IsPanelShown(window)) return 0;
    UpdatePanel(window);
    return 1;
}

std::wstring CRecInfo::GetPanelText(int window) {
    if (window < 0 || window > 3 || !m_host) return L"";
    CWindowEx* panel = m_host->GetPanelWindow(window);
    if (!panel || panel->GetCurrentSetSlot() > 19) return L"";
    CTextEx* texts = panel->GetTextSet(-1);
    return texts ? texts->GetText(1, 0) : L"";
}

void CRecInfo::ClearBreakCount(int window) {
    CWindowEx* panel = nullptr;
    CSlaveTable* unit = LocateUnit(window, panel);
    if (!unit) return;
    unit->ClearBreakCounts();
    panel->SetCurrentSet(panel->GetCurrentSetSlot());
    if (CTextEx* texts = panel->GetTextSet(-1)) texts->SetText(0, texts->GetText(0, 0));
}

kx::stRecInfoFlags& CRecInfo::GetDeviceFlags(kx::stRecInfoFlags& flags, CSlaveTable& unit) {
    flags = {};
    CSettingParam* settings = unit.GetSettingParam();
    if (!settings || settings->IsFeatureEnabled(3) == 0) return flags;
    flags.power = unit.CopyStatusText().empty() ? 0 : 1;
    const int kind = unit.GetLinkKind();
    if (kind == kIfCom || unit.GetLanType() == 2)
        flags.link = 1;
    else if (kind >= 0 && kind <= 3 && unit.GetModelId() == kModelErmak)
        flags.subUnits = 1;
    return flags;
}

void CRecInfo::SetButton(CWindowEx& panel, int button, int state) {
    CButtonEx* buttons = panel.GetButtonSet(-1);
    if (!buttons || button >= buttons->GetCount()) return;
    if (buttons->GetButtonState(button) != state) buttons->SetButtonState(button, state);
}

void CRecInfo::ClearBlockArea(CWindowEx& panel, CTextEx& texts, int line) {
    if (ISurface* surface = panel.GetContentSurface())
        surface->DrawRect(25, 46, 220, 60, 1, Rgb(32, 32, 32), static_cast<int64_t>(Rgb(32, 32, 32)));
    for (int k = 0; k < 9; ++k) {
        if (line + k >= texts.GetLineCount()) break;
        texts.SetFontHeight(line + k, 14);
        texts.SetText(line + k, L"");
        texts.SetX(line + k, 24);
    }
}

int CRecInfo::DrawMemoryBlocks(CWindowEx& panel, CTextEx& texts, const CSettingParam& settings, int window,
                               int& line, int kind) {
    ClearBlockArea(panel, texts, line);
    const stDeviceSetting* r = settings.GetRecord();
    // The memory is split into MemSize blocks (the codes 1, 2, 4 or 8) while the capture goes to it.
    const int code = r ? r->memoryPartition : 0;
    const int n = code == 1 || code == 2 || code == 4 || code == 8 ? code : 0;
    if (!r || r->captureDrive != 2 || n == 0) return 0;
    ISurface* surface = panel.GetContentSurface();
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    CTabEx* tab = control ? control->GetTab(window, -1) : nullptr;
    const uint32_t framePen = tab ? tab->tabPens[1].colour : 0xFFFFFF;
    const int w = 110 / (2 * n);
    int x = 25;
    for (int i = 1; i <= n; ++i) {
        if (line < texts.GetLineCount()) {
            texts.SetFontHeight(line, 12);
            texts.SetX(line, x - 25 + w);
            texts.SetY(line, 48);
            texts.SetText(line, std::to_wstring(i));
        }
        const bool current = i == r->memoryNext;
        if (surface) {
            surface->DrawRect(x, 47, x + 2 * w + 1, 59, 1, 0, static_cast<int64_t>(framePen));
            if (current && (kind == 4 || kind == 3)) {
                const uint32_t fill = kind == 4 ? Rgb(0, 165, 255) : Rgb(240, 150, 0);
                surface->DrawRect(x + 1, 48, x + 2 * w + 1, 59, 1, fill, -1);
            } else {
                const bool recorded = static_cast<size_t>(i - 1) < r->memoryPartitionList.size() &&
                                      r->memoryPartitionList[static_cast<size_t>(i - 1)] == 1;
                surface->DrawRect(x + 1,
                                  48,
                                  recorded ? x + 2 * w + 1 : x + 2 * w,
                                  59,
                                  1,
                                  recorded ? Rgb(74, 154, 74) : Rgb(32, 32, 32),
                                  -1);
            }
            if (current) surface->DrawLine(x + 1, 48, x + 2 * w, 49, 2, Rgb(255, 255, 0), kPenSolid);
        }
        ++line;
        x += 2 * w + 5;
    }
    return 1;
}

void CRecInfo::UpdatePanel(int window) {
    CWindowEx* panel = nullptr;
    CSlaveTable* unit = LocateUnit(window, panel);
    if (!unit || !panel || panel->GetCurrentSetSlot() > 19) return;
    CSettingParam* settings = unit->GetSettingParam();
    if (!settings || !settings->GetRecord()) return;
    const stDeviceSetting& r = *settings->GetRecord();
    stRecInfoFlags flags;
    GetDeviceFlags(flags, *unit);
    const int mode = std::clamp(unit->GetSlaveRunMode(), 0, 9);
    const int set = RecInfoSetTable[static_cast<size_t>(mode)];
    panel->SetCurrentSet(set);
    CTextEx* texts = panel->GetTextSet(-1);
    CButtonEx* buttons = panel->GetButtonSet(-1);
    if (!texts || !buttons) return;
    CTabWindowCtrlEx* control = m_host->GetTabWindows();
    CTabEx* tab = control ? control->GetTab(window, -1) : nullptr;

    int line = 0;
    int count = 0;
    std::wstring text;
    for (int item = 0; item < 8 && count < 5; ++item) {
        if (RecInfoItemTable[item][mode] != 1) continue;
        // A line an item leaves without a text of its own stays blank.
        text = kBlankValueLine;
        switch (item) {
            case 0:
                text = TimeText(r.startTime);
                break;
            case 1:
                text = TimeText(r.timeValue);
                break;
            case 2:
                for (int b : kStopButtons) SetButton(*panel, b, 2);
                text = TimeText(r.stopTime);
                ClearBlockArea(*panel, *texts, line);
                break;
            case 3: {
                auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(unit->GetTmpFileCtrl(0));
                CTmpFileEx* file = ctrl ? ctrl->GetFileInfo(0) : nullptr;
                if (!file) break;
                const int64_t records = file->GetRecordedCount();
                const int sampling = r.dualSampling == 2 ? r.dualSamplingIndex : r.samplingIndex;
                if (r.externalSampling == 2 || sampling == 36) {
                    wchar_t buffer[40];
                    std::swprintf(buffer, 40, L"         %010d", static_cast<int32_t>(records & 0xFFFFFFFF));
                    text = buffer;
                } else {
                    text = FormatElapsedMicros(records * SamplingIntervalMicros(std::max(sampling, 12)));
                }
                break;
            }
            case 4: {
                const int breaks = unit->GetBreakCount();
                if (mode == 4 || mode == 3 || mode == 5) {
                    const int startLine = line;
                    int blockLine = line + 1;
                    const bool drew =
                        DrawMemoryBlocks(*panel, *texts, *settings, window, blockLine, mode) == 1;
                    if (drew) {
                        for (int b : {23, 24, 25, 4}) SetButton(*panel, b, 2);
                        SetButton(*panel, 26, 1);
                        text.clear();
                        line = blockLine - 1;
                    } else if (mode == 4) {
                        for (int b : {23, 24, 25}) SetButton(*panel, b, 1);
                        for (int b : {4, 26}) SetButton(*panel, b, 2);
                        text = Printf(L"%04d     %03d    %03d",
                                      std::min(breaks, 9999),
                                      unit->GetRetryCount(),
                                      unit->GetReconnectCount());
                    } else {
                        SetButton(*panel, 23, 1);
                        for (int b : {24, 25, 4, 26}) SetButton(*panel, b, 2);
                        text =
                            Printf(L"%04d (Buf:%04d)", std::min(breaks, 9999), unit->GetBufferBreakCount());
                    }
                    (void)startLine;
                } else {
                    text = Printf(L"%04d", breaks);
                }
                break;
            }
            case 5:
                texts->SetText(line,
                               Printf(L"%03d       %03d", unit->GetRetryCount(), unit->GetReconnectCount()));
                ++line;
                ++count;
                text = TimeText(tab ? tab->GetDeviceTime().first : 0);
                break;
            case 6: {
                int blockLine = line + 1;
                if (DrawMemoryBlocks(*panel, *texts, *settings, window, blockLine, 2) == 1) {
                    SetButton(*panel, 4, 1);
                    text = L"               ";
                    line = blockLine - 1;
                } else {
                    SetButton(*panel, 4, 2);
                    const int64_t device = tab ? tab->GetDeviceTime().first : 0;
                    const int64_t now = static_cast<int64_t>(m_host->GetLocalTime().value);
                    // A logger clock not read yet (or ahead of the PC) gives no elapsed time.
                    if (device > 0 && now >= device)
                        text = FormatElapsedDays(m_host->GetDayWord(),
                                                 stFileTime{static_cast<uint64_t>(now - device)});
                    else
                        text = L"               ";
                }
                break;
            }
            case 7:
                texts->SetText(12, flags.power == 1 ? PowerTextOf(unit->CopyStatusText()) : L"");
                break;
            default:
                break;
        }
        if (count >= 5) break;
        texts->SetText(line, text);
        ++line;
        ++count;
    }
    while (count < 5) texts->SetText(count++, kBlankValueLine);

    // Indicators (sets 0 and 1).
    if (set > 1) return;
    const int32_t* B = RecInfoButtonTable[set];
    int state = 2;
    if (flags.link == 1) {
        const std::pair<int, int> cell = unit->GetIndicatorImage(0);
        state = cell.first != -1 ? 1 : 2;
        if (B[2] < buttons->GetCount()) {
            buttons->SetButtonImagePoint(B[2], 20 * (cell.first + 88), 20 * cell.second);
            buttons->Invalidate(B[2]);
        }
    }
    SetButton(*panel, B[0], state);
    SetButton(*panel, B[2], state);
    if (flags.subUnits == 1) {
        bool any = false;
        for (int k = 3; k <= 7; ++k) SetButton(*panel, B[k], 2);
        for (int k = 1; k <= 5; ++k) {
            const std::pair<int, int> cell = unit->GetIndicatorImage(k);
            if (cell.first == -1) continue;
            any = true;
            if (B[k + 2] < buttons->GetCount()) {
                const PointI point{20 * (cell.first + 440), 20 * cell.second};
                if (!(buttons->GetButtonImagePoint(B[k + 2]) == point)) {
                    buttons->SetButtonImagePoint(B[k + 2], point.x, point.y);
                    buttons->Invalidate(B[k + 2]);
                }
            }
            SetButton(*panel, B[k + 2], 1);
        }
        SetButton(*panel, B[1], any ? 1 : 2);
    } else {
        SetButton(*panel, B[1], 2);
        for (int k = 3; k <= 7; ++k) SetButton(*panel, B[k], 2);
    }
    if (flags.power == 1) {
        const int level = PowerLevelOf(unit->CopyStatusText());
        if (B[8] < buttons->GetCount()) {
            const PointI point{16 * (level + 54), 400};
            if (!(buttons->GetButtonImagePoint(B[8]) == point)) {
                buttons->SetButtonImagePoint(B[8], point.x, point.y);
                buttons->Invalidate(B[8]);
            }
        }
        SetButton(*panel, B[8], 1);
    } else {
        SetButton(*panel, B[8], 2);
    }
}
