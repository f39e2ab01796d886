#pragma once
// The page makers of the data, interface, mark and information pages for the settings main menu,
// and which of the view's settings screens have a built page.

namespace kx {

// Installs the makers (the program once at start, tests before they open the menu).
void InstallDataPageMakers();
// A settings screen of the view (1..13) whose page the main menu can open.
bool IsSettingScreenBuilt(int screen);

}  // namespace kx
