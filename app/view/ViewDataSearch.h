#pragma once
// The data search as the view keeps it: the tab the menu's entry picked for the program's search
// dialog ("Data search") and that dialog while it is open. The search and the cursor's move to a
// find are the view's (ViewSearch.cpp).
#include <memory>

#include "app/view/ViewDialogs.h"

class CTabEx;

namespace kx {

class CViewDataSearch {
public:
    // A new search of that tab (an open dialog ends first).
    void Begin(CTabEx* tab) {
        End();
        m_tab = tab;
    }
    // The tab the dialog searches; null without a search.
    CTabEx* Tab() const { return m_tab; }
    // The program's dialog of the search, kept until the search ends.
    void Keep(std::unique_ptr<IKeptWindow> dialog) { m_dialog = std::move(dialog); }
    bool IsOpen() const { return m_dialog != nullptr; }
    // The dialog ends (its worker stops first) and the tab is let go.
    void End() {
        m_dialog.reset();
        m_tab = nullptr;
    }

private:
    CTabEx* m_tab = nullptr;
    std::unique_ptr<IKeptWindow> m_dialog;
};

}  // namespace kx
