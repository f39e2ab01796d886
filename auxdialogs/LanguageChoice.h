// The language dialog (`CDlgLanguage`) without its window: the eight language buttons, the choice,
// and what OK does. A confirmed change reloads the texts, takes the language's number format,
// saves the settings files and asks the program to restart (the shell's RestartProgram).
#pragma once

#include <string>

class CDataEx;

namespace kx {

struct LanguageRow {
    int control;
    int code;
    int textId;
};
extern const LanguageRow kLanguageTable[8];

class CLanguageChoice {
public:
    // currentCode: the language texts' code (2 without texts); firstStart: the program's language
    // code is still 0 (no settings file was read).
    CLanguageChoice(int currentCode, bool firstStart);

    // The button to check at the start; 0 when no row has the code.
    int CheckedControl() const;
    // A button was clicked (also the one already checked): its code is chosen.
    void OnRadio(int control);
    int SelectedCode() const { return m_code; }
    bool Changed() const { return m_changed; }

    enum class Action { Close, Ask, Apply };
    // First start: apply at once; nothing clicked: close; else ask (text 1672) and apply on OK.
    Action OnOK() const;

private:
    int m_code;
    bool m_firstStart;
    bool m_changed = false;
};

// The language applied: texts of the code loaded, the program's language code and number format
// set, the code saved as "Language" with the settings files. True when they were saved; the caller
// then restarts the program.
bool ApplyLanguage(CDataEx& hub, int code);

}  // namespace kx
