#pragma once
// The open pop-up menu of the main view: opening a root for a click, choosing an entry (a click or
// the pointer resting on it), closing. The view owns one and calls it from TogglePopupMenu,
// OpenPopupMenu and the right click.
#include <memory>
#include <vector>

#include "menus/AbsContext.h"

class CWindowExCtrl;

namespace kx {

// A pop-up of w x h at (x, y) moved back into the view (viewWidth x viewHeight; a size of 0 is
// not known and not fitted): its right and bottom edges inside, its left and top edges first.
void FitPopupIntoView(int& x, int& y, int w, int h, int viewWidth, int viewHeight);

class CPopupMenuRun {
public:
    // Closes an open menu (true: it was open, nothing else happens); else creates the root for
    // the window id and item and shows it at (x, y). False when no menu opened.
    bool Toggle(int windowId, int originWindow, int item, int x, int y);
    // Opens a root made elsewhere (built, attached, numbered and shown as Toggle does).
    bool Open(std::unique_ptr<AbsContext> root, int originWindow, int item, int x, int y);
    // An entry of the open menu by its id (hover 1: the pointer rests on it).
    void Choose(int id, int hover);
    // Hides the pop-up windows and deletes the tree.
    void Close();
    AbsContext* Root() const { return m_root.get(); }
    bool IsShown() const { return m_shown; }
    void SetWindowTable(CWindowExCtrl* windows) { m_windows = windows; }

private:
    void HidePopups();
    std::unique_ptr<AbsContext> m_root;
    // Trees closed while one of their entries ran its command (deleted once it returned).
    std::vector<std::unique_ptr<AbsContext>> m_retired;
    int m_executing = 0;
    bool m_shown = false;
    int m_originWindow = -1;
    CWindowExCtrl* m_windows = nullptr;
};

}  // namespace kx
