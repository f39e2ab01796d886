#pragma once
// The forms in which the application settings file keeps its passwords. "IniFile.cnd"
// never leaves the user's machine: its passwords are sealed for the user where the
// system offers it, and the older stored forms still read. The held (in-memory) forms
// stay those of the settings record: the lock password in its protected form, the
// mail password in its encoded form.
#include <string>

namespace kx {

std::wstring WriteStoredLockPassword(const std::wstring& held);
std::wstring ReadStoredLockPassword(const std::wstring& stored);
std::wstring WriteStoredMailPassword(const std::wstring& held);
std::wstring ReadStoredMailPassword(const std::wstring& stored);

}  // namespace kx
