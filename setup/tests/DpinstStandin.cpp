// Stand-in installer: records its command line and folder, then ends after a short while,
// so a test can tell that the launcher waited for it.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int main() {
    ::Sleep(300);
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    FILE* f = ::_wfopen(L"dpinst-ran.txt", L"wb");
    if (f == nullptr) return 9;
    std::fwprintf(f, L"%ls\n%ls\n", ::GetCommandLineW(), folder);
    std::fclose(f);
    return 7;
}
