// The operation lock's password dialog (`CDlgProtect`) without its window. The stored password
// keeps the held form of the settings record (the program's protected text; sealed for the user
// in the settings file); the typed text is compared whole and in constant time, and neither is
// ever written to a log.
#pragma once

#include <string>

class CDataEx;

namespace kx {

enum class ProtectMode { Unlock = 0, Set = 1 };
enum class ProtectResult { Stored, Unlocked, Wrong };

// The held form of a typed password (an empty text gives none).
std::wstring LockPasswordToStore(const std::wstring& typed);
// What the edit starts with: the decoded password in set mode, nothing in unlock mode.
std::wstring LockPasswordShown(ProtectMode mode, const std::wstring& stored);
// The typed text is exactly the stored password, or the master unlock code when one is set.
bool UnlocksWith(const std::wstring& typed, const std::wstring& stored, const std::wstring& masterCode);

// OK: set mode stores the password in the hub's settings record; unlock mode compares. On
// Unlocked the caller clears the operation lock; on Wrong it shows text 1127 and stays open.
ProtectResult OnProtectOK(ProtectMode mode, const std::wstring& typed, CDataEx& hub,
                          const std::wstring& masterCode = {});

}  // namespace kx
