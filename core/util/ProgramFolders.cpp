/*
 * Builds the program's folder paths and splits, extends and invents data-file names, nearly all as
 * plain text work. The data folders hang off the personal folder from GetSpecialFolder, the Res
 * folder off the program's own, and asking for a folder's name does not create it.
 * FindDataExtension decides where an extension begins, and splitting, renaming and copying rest on
 * it. The disk is changed by CreateFolderPath, by MakeCopyFileName, and by MakeTempQzwName when it
 * aims at the Comp folder. The state that changes here is the override map, kept under its mutex.
 */
#include "core/util/ProgramFolders.h"

#include <map>
#include <mutex>

#include "core/util/ConnectionString.h"
#include "core/util/DateStamp.h"
#include "core/util/FileIo.h"
#include "core/util/ModelNames.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#endif

namespace {

// Needed because folders are asked for on other threads too: the Comp clean-up reaches
// GetSpecialFolder through GetCompFolder.
std::mutex g_overrideLock;
std::map<int, std::wstring> g_overrides;

const std::wstring kRamPath = L"\\RAM\\InternalRAM";

std::wstring KindExtensionFromTable(int kind) {
    return L"." + kx::FileFormatToken(kind);
}

}  // namespace

// Empty text has to erase the entry, not be stored: GetSpecialFolder returns whatever entry it
// finds, even an empty one.
void kx::SetSpecialFolderOverride(int csidl, const std::wstring& path) {
    std::lock_guard lock(g_overrideLock);
    if (path.empty())
        g_overrides.erase(csidl);
    else
        g_overrides[csidl] = path;
}

// An override wins over the system's answer. The inner block ends the lock before the shell is
// called, so a slow shell call does not hold up other threads.
std::wstring GetSpecialFolder(int csidl) {
    {
        std::lock_guard lock(g_overrideLock);
        auto it = g_overrides.find(csidl);
        if (it != g_overrides.end()) return it->second;
    }
#ifdef _WIN32
    LPITEMIDLIST item = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &item)) || item == nullptr) return std::wstring();
    // SHGetPathFromIDListW takes no buffer size and expects room for MAX_PATH characters.
    wchar_t buffer[MAX_PATH] = {};
    const BOOL ok = SHGetPathFromIDListW(item, buffer);
    // The item list belongs to the caller and is freed whether or not the conversion worked.
    CoTaskMemFree(item);
    return ok ? std::wstring(buffer) : std::wstring();
#else
    if (csidl == kx::kCsidlPersonal) {
        const char* home = std::getenv("HOME");
        return home ? kx::Utf8ToWide(home) : std::wstring();
    }
    return std::wstring();
#endif
}

std::wstring GetLoggerRootFolder() {
    // A folder given with its separator (a drive's root, an override) gets no second one.
    std::wstring documents = GetSpecialFolder(kx::kCsidlPersonal);
    while (!documents.empty() && (documents.back() == L'\\' || documents.back() == L'/'))
        documents.pop_back();
    return documents + L"\\Veltrano\\Tessaview\\";
}
std::wstring GetLogFolder() {
    return GetLoggerRootFolder() + L"Log" + L"\\";
}
std::wstring GetIniFolder() {
    return GetLoggerRootFolder() + L"Ini" + L"\\";
}
std::wstring GetDataFolder() {
    return GetLoggerRootFolder() + L"Data" + L"\\";
}
// Not the same place as GetTempFolder: this is Temp directly under the root, that one is Tmp
// inside Data.
std::wstring GetTempFolderPath() {
    return GetLoggerRootFolder() + L"Temp" + L"\\";
}
std::wstring GetTempFolder() {
    return GetDataFolder() + L"Tmp\\";
}
std::wstring GetCompFolder() {
    return GetDataFolder() + L"Comp\\";
}
// Unlike its neighbours this has no trailing "\", so join names to it with AppendPath.
std::wstring GetImageFolder() {
    return GetDataFolder() + L"Image";
}
std::wstring GetResFolder() {
    return kx::GetProgramFolderText() + L"Res\\";
}

std::wstring kx::GetProgramFolderText() {
    std::wstring folder = kx::GetProgramFolder();
    for (auto& c : folder) {
        if (c == L'/') c = L'\\';
    }
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

// A dot four places from the end marks the text as a file path, and its last part is dropped
// first: "C:\a\run.CSV" creates "C:\a\". A bare "run.CSV" leaves nothing to create. The result is
// 1 in every case, so it does not tell whether the folder exists.
int CreateFolderPath(const std::wstring& path) {
    std::wstring p = path;
    if (p.size() >= 4 && p[p.size() - 4] == L'.') RemoveFileName(p);
    if (!p.empty()) kx::CreateFolders(p);
    return 1;
}

std::wstring DefaultDataFileName(int kind) {
    switch (kind) {
        case 1:
            return L"DEFAULT.QZV";
        case 2:
            return L"DEFAULT.CSV";
        case 3:
            return L"DEFAULT.QZW";
        case 7:
            return L"DEFAULT.DSA";
        default:
            return std::wstring();
    }
}

// Appends without looking for an extension already there; ExtensionForKind2 replaces one. Kinds
// not listed get ".QZV".
int ExtensionForKind(std::wstring& text, int kind) {
    switch (kind) {
        case 2:
            text += L".CSV";
            break;
        case 3:
            text += L".QZW";
            break;
        case 4:
            text += L".CND";
            break;
        case 7:
            text += L".DSA";
            break;
        default:
            text += L".QZV";
            break;
    }
    return 1;
}

// Cuts the path at FindDataExtension and puts the kind's extension there: "run.CSV" with kind 3
// becomes "run.QZW". A path without an extension stays as it is, and the result is still 1.
int ExtensionForKind2(std::wstring& path, int kind) {
    const int p = FindDataExtension(path);
    if (p < 0) return 1;
    path.erase(static_cast<std::size_t>(p));
    switch (kind) {
        case 2:
            path += L".CSV";
            break;
        case 3:
            path += L".QZW";
            break;
        case 5:
            path += L".DAT";
            break;
        case 7:
            path += L".DSA";
            break;
        default:
            path += L".QZV";
            break;
    }
    return 1;
}

// The order of the tests decides when several extensions occur: "run.QZV.CND" gives 1 here but 4
// from kx::GetDataFileKind, which looks for ".CND" first.
int FileKindOfPath(const std::wstring& path) {
    const std::wstring u = kx::UpperAscii(path);
    if (u.find(L".QZV") != std::wstring::npos) return 1;
    if (u.find(L".CSV") != std::wstring::npos) return 2;
    if (u.find(L".QZW") != std::wstring::npos) return 3;
    if (u.find(L".CND") != std::wstring::npos) return 4;
    if (u.find(L".DSA") != std::wstring::npos) return 7;
    return 0;
}

// Tells only whether there is an extension: 2 with one, 1 without, 0 for empty text. These are not
// the kind codes of FileKindOfPath.
int DataFileKind(const std::wstring& path) {
    if (path.empty()) return 0;
    return FindDataExtension(path) >= 0 ? 2 : 1;
}

// Position of the extension's dot, or -1. The list's order counts, not the place in the text:
// "run.CSV.QZV" gives 7, as ".QZV" is tried first.
int FindDataExtension(const std::wstring& path) {
    static const wchar_t* const kExtensions[] = {
        L".QZV", L".qzv", L".CSV", L".csv", L".QZN", L".qzn", L".DSA", L".dsa"};
    for (const wchar_t* e : kExtensions) {
        const std::size_t p = path.find(e);
        if (p != std::wstring::npos) return static_cast<int>(p);
    }
    // Any other three-character extension, mixed case included: "run.Csv" gives 3. At least one
    // character must stand before the dot.
    if (path.size() >= 5 && path[path.size() - 4] == L'.') return static_cast<int>(path.size() - 4);
    return -1;
}

// Runs to the end of the text, not just over the extension: "run.QZV.bak" gives ".QZV.bak".
std::wstring GetDataExtensionTail(const std::wstring& path) {
    const int p = FindDataExtension(path);
    return p < 0 ? std::wstring() : path.substr(static_cast<std::size_t>(p));
}

int LastBackslash(const std::wstring& path) {
    const std::size_t p = path.rfind(L'\\');
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int AppendPath(std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        folder = name;
    else if (folder.back() == L'\\')
        folder += name;
    else
        folder += L"\\" + name;
    return 1;
}

// Drops the last part, file or folder, and keeps the separator before it: "C:\a\b.CSV" and
// "C:\a\b\" both become "C:\a\" and return 4, the position of that separator. A root such as "C:\"
// is left alone with -1; a name without any separator is cleared, also with -1.
int RemoveFileName(std::wstring& path) {
    if (path.size() <= 3) return -1;
    std::size_t p;
    if (path.back() == L'\\') {
        p = path.rfind(L'\\', path.size() - 2);
        // A separator at 0 or 1 belongs to the start of a network path: "\\srv\" must not be cut
        // down to "\\".
        if (p == std::wstring::npos || p < 2) return -1;
    } else {
        p = path.rfind(L'\\');
        if (p == std::wstring::npos) {
            path.clear();
            return -1;
        }
    }
    path.erase(p + 1);
    return static_cast<int>(p);
}

// Name of the last part without separators: "C:\a\b" and "C:\a\b\" both give "b". Texts of up to
// three characters, such as "C:\", give empty text.
std::wstring MakeFolderName(const std::wstring& path) {
    if (path.size() <= 3) return std::wstring();
    std::size_t p;
    if (path.back() == L'\\') {
        p = path.rfind(L'\\', path.size() - 2);
        if (p == std::wstring::npos) return path.find(L'\\') == std::wstring::npos ? path : std::wstring();
        if (p < 2) return std::wstring();
    } else {
        p = path.rfind(L'\\');
        if (p == std::wstring::npos) return path;
    }
    std::wstring r = path.substr(p);
    const std::size_t first = r.find_first_not_of(L'\\');
    if (first == std::wstring::npos) return std::wstring();
    const std::size_t last = r.find_last_not_of(L'\\');
    return r.substr(first, last - first + 1);
}

// A closing separator stays with the name: "C:\a\b\" gives "b\". GetFolderPart relies on the
// result being the exact end of the path, so that folder and name joined give the path again.
std::wstring GetFileNamePart(const std::wstring& path) {
    // The shell's rule: the part after the last separator that is followed by a name.
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const wchar_t c = path[i];
        if ((c == L'\\' || c == L':' || c == L'/') && i + 1 < path.size() && path[i + 1] != L'\\' &&
            path[i + 1] != L'/')
            start = i + 1;
    }
    return path.substr(start);
}

std::wstring GetFolderPart(const std::wstring& path) {
    const std::wstring name = GetFileNamePart(path);
    return path.substr(0, path.size() - name.size());
}

// Mode 1 splits a full path into folder and name; modes 2 and 3 join them again, taking the
// default name of the kind when name is empty. A path that already has an extension is taken as
// complete in modes 2 and 3. Other modes change nothing and return 0.
int SplitDataFilePath(std::wstring& path, std::wstring& name, int mode, int kind) {
    if (mode == 1) {
        const std::size_t slash = path.rfind(L'\\');
        if (FindDataExtension(path) >= 0 && slash != std::wstring::npos) {
            name = path.substr(slash + 1);
            path.erase(slash + 1);
        }
        return 1;
    }
    if (mode == 2 || mode == 3) {
        if (FindDataExtension(path) >= 0) return 1;
        std::wstring n = name;
        if (n.empty())
            n = DefaultDataFileName(kind);
        else
            ExtensionForKind2(n, kind);
        AppendPath(path, n);
        return 1;
    }
    return 0;
}

bool FindRamPath(const std::wstring& path) {
    return path.find(kRamPath) != std::wstring::npos;
}

// Index 3 gives the RAM path followed by "_3", which FindRamPath still recognises because it
// searches for the bare path; -1 gives the path without a number.
std::wstring MakeRamPath(int index) {
    if (index == -1) return kRamPath;
    return kRamPath + kx::FormatW(L"_%d", index);
}

std::wstring AppendDateStamp(const std::wstring& text, const stSystemTime& t, kx::DateOrder order) {
    return text + kx::DateStampText(order, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Units count from 0 in the program but from 1 in names: index 2 adds "No3_". Index -1 leaves the
// unit out.
std::wstring MakeUnitFilePrefix(const std::wstring& text, const stSystemTime& time, int unitIndex,
                                kx::DateOrder order) {
    std::wstring s = text;
    if (unitIndex != -1) s += kx::FormatW(L"No%d_", unitIndex + 1);
    return AppendDateStamp(s, time, order);
}

// Turns folder into folder, date folder and file name in one text. The date folder is only named
// here, so it has to exist before the file is opened.
int MakeAutoDataFileName(std::wstring& folder, int kind, int unitIndex, const std::wstring& prefix,
                         const stSystemTime& t, kx::DateOrder order) {
    const std::wstring dateFolder = kx::DateText(order, t.year, t.month, t.day) + L"\\";
    const std::wstring name = MakeUnitFilePrefix(prefix, t, unitIndex, order) + KindExtensionFromTable(kind);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    folder += dateFolder + name;
    return 1;
}

std::wstring FormatShortDateParts(const stSystemTime& t, kx::DateOrder order) {
    return kx::ShortDateText(order, t.year, t.month, t.day);
}

// The time is padded to two digits each, so 14:05:09 always adds "-140509" and names of one day
// sort by time.
std::wstring MakeDatedFileName(int kind, const stSystemTime& time, kx::DateOrder order) {
    return kx::FormatW(L"%ls-%02d%02d%02d",
                       FormatShortDateParts(time, order).c_str(),
                       time.hour,
                       time.minute,
                       time.second) +
           KindExtensionFromTable(kind);
}

std::wstring MakeArchiveName(const stSystemTime& time, kx::DateOrder order) {
    return MakeDatedFileName(6, time, order);
}

// The path's own name is tried first and, when free, is created and kept. Otherwise "run.CSV"
// leads to run_CP1.CSV, then run_CP2.CSV. A replay mark stays behind the copy mark: "run_REP2.CSV"
// becomes "run_CP1_REP2.CSV". A name that already holds "_CP4" goes on counting from 4. On 0 the
// path is unchanged.
int MakeCopyFileName(std::wstring& path) {
    if (kx::IsDirectory(path)) return 0;
    const std::wstring folder = GetFolderPart(path);
    std::wstring name = folder.empty() ? path : GetFileNamePart(path);

    std::size_t rep = std::wstring::npos;
    for (std::size_t p = name.find(L"_REP"); p != std::wstring::npos; p = name.find(L"_REP", p + 4)) rep = p;

    int counter = 1;
    const std::size_t cp = name.find(L"_CP");
    if (cp != std::wstring::npos) {
        const std::size_t dot = name.rfind(L'.');
        if (dot == std::wstring::npos || dot < cp) return 0;
        counter = kx::ParseDecimalPrefix(name.substr(cp + 3, dot - cp - 3));
        if (counter <= 0) counter = 1;
    }
    const int ext = FindDataExtension(name);
    if (ext < 0) return 0;
    // Taken once from the starting name, since name is rewritten on each round.
    const std::wstring tail =
        rep != std::wstring::npos ? name.substr(rep) : name.substr(static_cast<std::size_t>(ext));

    // Bounded: a folder cannot hold that many copies of one file.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        const std::wstring candidate = folder + name;
        if (!kx::Exists(candidate)) {
            // Test and reservation in one step, so two callers never get the same name.
            const kx::CreateResult r = kx::CreateNewEmptyFile(candidate);
            if (r == kx::CreateResult::Created) {
                path = candidate;
                return 1;
            }
            // AlreadyExists goes on to the next number: another caller took the name after the
            // Exists test.
            if (r == kx::CreateResult::Failed) return 0;
        }
        const std::wstring piece = kx::FormatW(L"_CP%d%ls", counter, tail.c_str());
        // Cutting at an existing "_CP" replaces the old number instead of adding a second mark.
        std::size_t cut = name.find(L"_CP");
        if (cut == std::wstring::npos) cut = name.rfind(L"_REP");
        if (cut == std::wstring::npos) cut = name.rfind(L'.');
        if (cut == std::wstring::npos) return 0;
        name = name.substr(0, cut) + piece;
        ++counter;
    }
    return 0;
}

// The index counts from 0: "run.QZV" with 0 becomes "run_REP1.QZV". Without a dot the path is
// unchanged and the result 0.
int MakeReplayFileName(std::wstring& path, int index) {
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return 0;
    path.insert(dot, kx::FormatW(L"_REP%d", index + 1));
    return 1;
}

// Needs a three-character extension and a number other than 0, else returns 0 with path untouched.
// "C:\d\run.CSV" with number 2 gives "C:\d\run_T2.QZW", and with tag 1 "C:\d\run_CSV_T2.QZW". With
// toComp 1 the file lies in the Comp folder as "C@;@@d@@run_CSV_T2.QZW": the escaped path keeps
// files of the same name from different folders apart.
int MakeTempQzwName(std::wstring& path, int number, int toComp, int tag) {
    if (path.empty() || number == 0 || path.size() < 4 || path[path.size() - 4] != L'.') return 0;
    std::wstring p = path;
    if (toComp == 1) {
        CreateFolderPath(GetCompFolder());
        if (p.find_first_of(L"/\\") != std::wstring::npos) p = GetCompFolder() + EscapePathText(p);
    }
    // Read before the extension is cut off; it keeps the companions of run.CSV and run.QZV apart.
    const std::wstring tagText = L"_" + p.substr(p.size() - 3);
    p.erase(p.size() - 4);
    if (toComp == 1 || tag == 1) p += tagText;
    p += kx::FormatW(L"_T%d.QZW", number);
    if (toComp == 1) p = GetCompFolder() + GetFileNamePart(p);
    path = p;
    return 1;
}

// Each "../" takes one folder off the end: "C:\app\bin" with "../lib/x.dll" gives
// "C:\app\lib/x.dll". The climb stops once the folder has no "\" left, such as "C:", and any
// further "../" stays in the result.
std::wstring kx::ResolveModulePathFrom(const std::wstring& programFolder, const std::wstring& relative) {
    std::wstring folder = programFolder;
    if (folder.find(L'\\') == std::wstring::npos) return relative;
    std::wstring rel = relative;
    for (std::size_t p = rel.find(L"../"); p != std::wstring::npos; p = rel.find(L"../")) {
        rel.erase(0, p + 3);
        const std::size_t slash = folder.rfind(L'\\');
        if (slash == std::wstring::npos) break;
        folder.erase(slash);
        if (folder.find(L'\\') == std::wstring::npos) break;
    }
    return folder + L"\\" + rel;
}

std::wstring ResolveModulePath(const std::wstring& relative) {
    std::wstring folder = kx::GetProgramFolderText();
    // With the separator left on, the first "../" would remove only that and not a folder.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return kx::ResolveModulePathFrom(folder, relative);
}

// Makes one flat file name of a path: "D:\a" becomes "D@;@@a". Neither pass produces the character
// the other looks for, so they do not disturb each other.
std::wstring EscapePathText(const std::wstring& path) {
    std::wstring out;
    for (wchar_t c : path) {
        if (c == L'\\')
            out += L"@@";
        else
            out.push_back(c);
    }
    std::wstring out2;
    for (wchar_t c : out) {
        if (c == L':')
            out2 += L"@;";
        else
            out2.push_back(c);
    }
    return out2;
}

std::wstring UnescapePathText(const std::wstring& text) {
    // One pass over the escape's pairs: replacing "@;" everywhere first misreads the "@@;" of a
    // "\;" in the path ("D:\a\;b" came back as "D:\a@:b").
    std::wstring s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'@' && i + 1 < text.size() && (text[i + 1] == L'@' || text[i + 1] == L';')) {
            s.push_back(text[i + 1] == L'@' ? L'\\' : L':');
            // Skips the pair's second character, which must not start another pair.
            ++i;
        } else {
            s.push_back(text[i]);
        }
    }
    return s;
}

bool kx::IsSafeFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    for (wchar_t c : name) {
        // The cast matters where wchar_t is signed: a negative value would otherwise count as a
        // control character.
        if (c == L'\\' || c == L'/' || c == L':' || static_cast<uint32_t>(c) < 0x20) return false;
    }
    return true;
}

int kx::GetDataFileKind(const std::wstring& path) {
    const std::wstring upper = kx::UpperAscii(path);
    static const struct {
        const wchar_t* ext;
        int kind;
    } kKinds[] = {{L".CND", 4}, {L".QZV", 1}, {L".QZW", 3}, {L".DAT", 3}, {L".CSV", 2}, {L".DSA", 7}};
    for (const auto& k : kKinds)
        if (upper.find(k.ext) != std::wstring::npos) return k.kind;
    return 0;
}
