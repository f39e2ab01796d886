#pragma once
// The firmware generation of the Ermak line (1, 2 or 3), the one rule the command layer and the
// connection window both read: 2 when the logger's identity text holds "A02", whatever its
// version; else 3 for the Lumsar model or a main version number (dot removed) below 100 or from
// 160 on; else 1.
#include <string>

namespace kx {

int FirmwareGeneration(int modelId, const std::wstring& identity, int mainVersion);

}  // namespace kx
