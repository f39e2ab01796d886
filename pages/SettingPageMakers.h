#pragma once
// The settings main menu's makers of the trigger page (selector code 3) and the option page (code
// 6); installed once by the program (and by tests) before the menu opens them.
namespace kx {
void InstallTriggerAndOptionPages();
}  // namespace kx
