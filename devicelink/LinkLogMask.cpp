#include "devicelink/LinkLogMask.h"

#include <string_view>

namespace kx {

namespace {

constexpr std::wstring_view kSecretKeys[] = {L"\"wepkey\"", L"\"pass\""};
constexpr std::wstring_view kMask = L"***";

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// End of the value that starts at pos: after its closing quote for a text (backslash escapes
// skipped), else at the next ',' or '}'; the text's end when the value is cut off.
size_t ValueEnd(const std::wstring& text, size_t pos, bool& quoted) {
    quoted = pos < text.size() && text[pos] == L'"';
    if (!quoted) {
        const size_t end = text.find_first_of(L",}", pos);
        return end == std::wstring::npos ? text.size() : end;
    }
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == L'\\') {
            ++i;
        } else if (text[i] == L'"') {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

void MaskLinkLogSecrets(std::wstring& text) {
    for (const std::wstring_view key : kSecretKeys) {
        size_t at = text.find(key);
        while (at != std::wstring::npos) {
            size_t pos = at + key.size();
            while (pos < text.size() && IsBlank(text[pos])) ++pos;
            if (pos >= text.size() || text[pos] != L':') {
                at = text.find(key, at + key.size());
                continue;
            }
            ++pos;
            while (pos < text.size() && IsBlank(text[pos])) ++pos;
            bool quoted = false;
            const size_t end = ValueEnd(text, pos, quoted);
            std::wstring mask(kMask);
            if (quoted) mask = L"\"" + mask + L"\"";
            text.replace(pos, end - pos, mask);
            at = text.find(key, pos + mask.size());
        }
    }
}

}  // namespace kx
