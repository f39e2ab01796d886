#pragma once
// Brantel's texts from its string table, by string id or by a relabel table's row.
#include <windows.h>

#include <string>

#include "brantel/BrantelTexts.h"

namespace kx {

// The string `stringId` of this program's string table; empty when there is none.
std::wstring LoadText(int stringId);
// The string of a table row (control or message) in a language column.
std::wstring TableText(const RelabelRow* table, int id, int column);
// Sets every control row of `table` (messages skipped) to its text in the column.
void RelabelControls(HWND dialog, const RelabelRow* table, bool (*isMessage)(int), int column);

}  // namespace kx
