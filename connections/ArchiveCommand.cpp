#include "connections/ArchiveCommand.h"

bool kx::IsSafeArchiveText(const std::wstring& text) {
    for (wchar_t c : text)
        if (c == L'"' || c < 0x20 || c == 0x7F) return false;
    return true;
}

bool kx::MakeArchiveAddCommand(const std::wstring& sourceFolder, std::wstring& archiveFolder,
                               const std::wstring& archiveName, const std::wstring& extension, int format,
                               std::wstring& command) {
    command.clear();
    const bool sevenZip = format == kArchive7z;
    const wchar_t* type = sevenZip ? L"-t7z -y" : L"-tzip -y";
    const wchar_t* solid = sevenZip ? L"-ms=off" : L"";
    const wchar_t* threads = sevenZip ? L"-mmt=on" : L"";
    const wchar_t* update = L"-uz0";
    const wchar_t* compression = sevenZip ? L"" : L"-mx=0";
    const std::wstring ext = extension.empty() ? std::wstring(sevenZip ? L"7Z" : L"ZIP") : extension;

    if (archiveFolder.empty()) return false;
    // An empty source would archive the condition files of the drive's root.
    if (sourceFolder.empty()) return false;
    if (!IsSafeArchiveText(sourceFolder) || !IsSafeArchiveText(archiveFolder) ||
        !IsSafeArchiveText(archiveName) || !IsSafeArchiveText(ext))
        return false;

    std::wstring path = archiveFolder;
    if (path.back() != L'\\') path += L'\\';
    path += archiveName + L"." + ext;
    archiveFolder = path;

    command = L"a ";
    command += type;
    command += L" ";
    command += solid;
    command += L" ";
    command += threads;
    command += L" ";
    command += update;
    command += L" ";
    command += compression;
    command += L" \"" + path + L"\" \"" + sourceFolder + L"\\*.cnd\"";
    return true;
}
