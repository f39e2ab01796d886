#include "auxdialogs/LanguageChoice.h"

#include "core/hub/DataEx.h"

namespace kx {

// clang-format off
const LanguageRow kLanguageTable[8] = {
    {1750, 2, 35}, {1751, 1, 34}, {1752, 3, 36}, {1753, 4, 37},
    {1754, 6, 38}, {1757, 5, 39}, {1756, 7, 1865}, {1759, 8, 1866},
};
// clang-format on

CLanguageChoice::CLanguageChoice(int currentCode, bool firstStart)
    : m_code(currentCode), m_firstStart(firstStart) {}

int CLanguageChoice::CheckedControl() const {
    for (const LanguageRow& row : kLanguageTable)
        if (row.code == m_code) return row.control;
    return 0;
}

void CLanguageChoice::OnRadio(int control) {
    for (const LanguageRow& row : kLanguageTable) {
        if (row.control != control) continue;
        m_code = row.code;
        m_changed = true;
        return;
    }
}

CLanguageChoice::Action CLanguageChoice::OnOK() const {
    if (m_firstStart) return Action::Apply;
    return m_changed ? Action::Ask : Action::Close;
}

bool ApplyLanguage(CDataEx& hub, int code) {
    hub.LoadLanguage(code);
    g_nLanguageType = code;
    hub.SetNumberFormat(code);
    {
        const SettingsWriteScope guard(hub.LockSettings());
        hub.GetIniFile()->Language = code;
    }
    return hub.SaveSettingsFiles(std::wstring(), -1) == 1;
}

}  // namespace kx
