#pragma once
// Every modal message box of the program: the main view hears the modal-state
// message with 1 before the box shows and with 0 after it closed.
#include <cstdint>
#include <string>

#include "core/hub/HubInterfaces.h"

// The application's box: owner is the main view's window, caption the program name.
// view: the main view that hears the modal state (nullptr: none).
int ShowMessageBox(kx::IHubView* view, const std::wstring& text, uint32_t type = 0);
// A system box without owner, with the given caption and an OK button.
int ShowMessageBoxW(kx::IHubView* view, const std::wstring& text, const std::wstring& caption);

// The same through the program-wide hub: its main view hears the modal state.
int ShowMessageBox(const std::wstring& text, uint32_t type = 0);
int ShowMessageBoxW(const std::wstring& text, const std::wstring& caption);
