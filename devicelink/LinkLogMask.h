// Secrets in the lines a link logs: the wireless key and passphrase of a logger's wireless settings
// reply never reach a debug-log window or its file in the clear.
#pragma once

#include <string>

namespace kx {

// Replaces the value of every "wepkey" and "pass" member in the text by "***" (a value cut off at
// the end of the text is masked to the end). Other text stays as it is.
void MaskLinkLogSecrets(std::wstring& text);

}  // namespace kx
