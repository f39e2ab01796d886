#pragma once
// The settings main menu's makers of the trigger page (selector code 3) and the option page (code
// 6); installed once by the program (and by tests) before the menu opens them.
namespace kx {
class CDlgTrigMenu;
class IPageRunner;

void InstallTriggerAndOptionPages();
// The trigger page's level buttons open the module window of the unit on its start or stop
// level tab through the runner (the menu's page and the dual-sampling page's own).
void ConnectLevelGrid(CDlgTrigMenu& page, IPageRunner* runner);
}  // namespace kx
