#pragma once
// Secrets kept in the user's own settings file: sealed with the per-user protection of
// Windows (only the same user on the same machine can open them). Other systems have no
// such service: there the calls report that they cannot seal.
#include <string>

namespace kx {

// Mark that starts a sealed text in a settings file.
inline constexpr wchar_t kUserSealMark[] = L"$DP1:";

bool IsUserSealAvailable();
// The sealed form ("$DP1:" and hexadecimal digits); false when the text cannot be sealed.
bool SealForUser(const std::wstring& plain, std::wstring& sealed);
// The clear text of a sealed form; false when it is not one or cannot be opened (another
// user or machine, damaged digits).
bool OpenUserSeal(const std::wstring& sealed, std::wstring& plain);
bool IsUserSealed(const std::wstring& text);

}  // namespace kx
