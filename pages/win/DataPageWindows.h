#pragma once
// The data page's makers with the shell dialogs of the PC side in place (the program installs
// them once at start, after the page runner).

namespace kx {

void InstallDataPageWindows();

}  // namespace kx
