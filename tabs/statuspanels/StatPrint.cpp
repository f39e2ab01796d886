#include "tabs/statuspanels/StatPrint.h"

#include <cstdio>

#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"

using namespace kx;

namespace {

constexpr int kFirstStatusButton = 30;
constexpr int kLastStatusButton = 35;

}  // namespace

CStatPrint::CStatPrint(CTabWindowCtrlEx*, CMasterTable* masterTable, CDataEx* hub, IStatPrintHost* host)
    : m_masterTable(masterTable), m_hub(hub), m_host(host) {}

const stStatPrintRow& CStatPrint::Row(int code) const {
    for (const stStatPrintRow& row : StatPrintTable) {
        if (row.button == -1) break;
        if (row.code == code) return row;
    }
    return StatPrintTable[0];
}

std::wstring CStatPrint::Text(int id) const {
    return m_hub ? m_hub->GetText(id) : std::to_wstring(id);
}

int CStatPrint::SetupWindow(int window, CButtonEx* buttons) {
    if (window < 0 || window > 3) return 1;
    m_codes[static_cast<size_t>(window)] = 0;
    if (m_hub) m_font = m_hub->GetIniFile()->SecondFont;
    SelectStatusIcon(buttons, 0);
    m_texts[static_cast<size_t>(window)] = Text(9);
    SetButtonLabel(buttons, 0, m_texts[static_cast<size_t>(window)], 0xFFFFFF);
    return 1;
}

int CStatPrint::SetStatPrintNormal(int window, CButtonEx* buttons, CTabEx& tab) {
    const int current = tab.GetCurrentChannel();
    if (current >= kTabChannels) return 0;
    if (!tab.IsInRange(current) || window < 0 || window > 3) return 1;
    const int slot = tab.GetChannelDevice(current);
    CSlaveTable* unit =
        m_masterTable && slot >= 0 && slot <= 49 ? m_masterTable->GetSlaveTable(slot) : nullptr;
    if (!unit) return 1;
    int code = unit->GetDualSamplingStatusCode();
    if (code == 0) code = unit->GetSlaveRunMode();
    if (tab.GetTabType() == kTabTypeFile) {
        const int owner = unit->GetListOwnerSlot();
        if (owner == kListOwnerOfLoadedList)
            code = 16;
        else if (owner != -1)
            code = 17;
    }
    const stStatPrintRow& row = Row(code);
    SelectStatusIcon(buttons, row.button);
    SetStatusLabel(tab, buttons, code);
    std::wstring text;
    if (IsGroupTabType(tab.GetTabType())) {
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"Group No.%d", slot + 1);
        text = buffer;
    } else {
        text = Text(row.textId);
    }
    if (unit->GetFastTransState() == 2) text = Text(1911);
    std::wstring& stored = m_texts[static_cast<size_t>(window)];
    if (text == stored) return 1;
    SetButtonLabel(buttons, row.button, text, 0xFFFFFF);
    m_codes[static_cast<size_t>(window)] = code;
    stored = text;
    if (m_host) {
        wchar_t head[160];
        std::swprintf(head,
                      160,
                      L"CStatPrint::SetStatPrintNormal(WindowHandle=%d,TabHandle=%d,ButtonName=%ls)=",
                      window,
                      tab.tabIndex,
                      buttons ? buttons->GetButtonName(slot).c_str() : L"");
        m_host->AddDebugLog(head + text);
    }
    return 1;
}

int CStatPrint::SetStatPrintGroup(int window, CButtonEx* buttons, CTabEx& tab) {
    if (window < 0 || window > 3) return 1;
    std::wstring& stored = m_texts[static_cast<size_t>(window)];
    if (stored == m_group) return 1;
    if (buttons) {
        if (kFirstStatusButton < buttons->GetCount()) buttons->SetButtonState(kFirstStatusButton, 1);
        for (int b = kFirstStatusButton + 1; b <= kLastStatusButton; ++b)
            if (b < buttons->GetCount()) buttons->SetButtonState(b, 2);
    }
    SetButtonLabel(buttons, kFirstStatusButton, m_group, 0xFFFFFF);
    stored = m_group;
    if (m_host) {
        const int slot = tab.GetChannelDevice(-1);
        wchar_t head[160];
        std::swprintf(head,
                      160,
                      L"CStatPrint::SetStatPrintGroup(WindowHandle=%d,TabHandle=%d,ButtonName=%ls)=",
                      window,
                      tab.tabIndex,
                      buttons && slot >= 0 ? buttons->GetButtonName(slot).c_str() : L"");
        m_host->AddDebugLog(head + m_group);
    }
    return 1;
}

void CStatPrint::SelectStatusIcon(CButtonEx* buttons, int button) {
    if (!buttons) return;
    if (button >= 31 && button <= kLastStatusButton) {
        for (int b = kFirstStatusButton; b <= kLastStatusButton; ++b)
            if (b < buttons->GetCount()) buttons->SetButtonState(b, b == button ? 1 : 2);
        return;
    }
    for (int b = kFirstStatusButton; b <= kLastStatusButton; ++b)
        if (b < buttons->GetCount()) buttons->SetButtonState(b, b == kFirstStatusButton ? 1 : 2);
}

void CStatPrint::SetStatusLabel(CTabEx& tab, CButtonEx* buttons, int code) {
    const stStatPrintRow& row = Row(code);
    if (row.blink == 1)
        SetBlinkingStatus(tab, buttons, code);
    else
        SetButtonLabel(buttons, row.button, Text(row.textId), row.colour);
}

void CStatPrint::SetBlinkingStatus(CTabEx& tab, CButtonEx* buttons, int code) {
    const stStatPrintRow& row = Row(code);
    std::wstring text = Text(row.textId);
    const int slot = tab.GetChannelDevice(-1);
    CSettingParam* settings = m_masterTable && slot >= 0 ? m_masterTable->GetSettingParam(slot) : nullptr;
    if (code == 4 && settings && settings->recordingOption == 1 && settings->GetRecord() &&
        settings->GetRecord()->captureDrive != 2)
        text = Text(1876);
    SetBlinkingLabel(buttons, row, text);
}

void CStatPrint::SetBlinkingLabel(CButtonEx* buttons, const stStatPrintRow& row, const std::wstring& text) {
    const int64_t seconds = m_host ? m_host->GetLocalSeconds() : 0;
    SetButtonLabel(buttons, row.button, text, (seconds & 1) != 0 ? row.colour : 0xFFFFFF);
}

void CStatPrint::SetButtonLabel(CButtonEx* buttons, int button, const std::wstring& text, uint32_t colour) {
    // Rows without a status icon (button 0) leave the tab bar's first tab alone.
    if (!buttons || button < kFirstStatusButton) return;
    buttons->SetButtonLabelEx(button, text, -1, colour, m_font.Value[5], -1, 9, m_font.FaceName);
}
