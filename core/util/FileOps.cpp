/*
 * Deletes folder contents and the numbered companions of temporary recordings, and tests whether a
 * recording's set of three is complete. Listing, link tests and deletions go through the kx file
 * layer, and MakeTempQzwName supplies the companion names, so the tests and the deletion stay in
 * step with the code that forms them. Single deletions that fail are passed over. The Comp folder
 * is swept on a detached thread, alongside whatever the caller does next.
 */
#include "core/util/FileOps.h"

#include <thread>
#include <vector>

#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"

namespace {

// Lets callers join with one "\" whether or not the folder came with a separator. A text of
// separators only becomes empty, which DeleteFolderTree refuses.
std::wstring TrimTrailingBackslashes(std::wstring folder) {
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

bool EndsWithCnd(const std::wstring& name) {
    static const wchar_t kExt[] = {L'.', L'c', L'n', L'd'};
    if (name.size() < 4) return false;
    const std::size_t base = name.size() - 4;
    for (std::size_t i = 0; i < 4; ++i) {
        wchar_t c = name[base + i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != kExt[i]) return false;
    }
    return true;
}

// Not recursive: folders inside are kept. Without cndOnly, 1 means the folder could be listed;
// with it, 1 means a matching entry was seen, not that its deletion succeeded.
int DeleteFilesMatching(const std::wstring& folder, bool cndOnly) {
    const std::wstring base = TrimTrailingBackslashes(folder);
    std::vector<kx::DirEntry> entries;
    if (!kx::ListFolder(base, entries)) return 0;
    bool any = false;
    for (const auto& e : entries) {
        if (cndOnly && !EndsWithCnd(e.name)) continue;
        any = true;
        if (e.isDirectory) continue;
        kx::DeleteOneFile(base + L"\\" + e.name);
    }
    return cndOnly ? (any ? 1 : 0) : 1;
}

}  // namespace

int DeleteFilesInFolder(const std::wstring& folder) {
    return DeleteFilesMatching(folder, false);
}

int DeleteCndFiles(const std::wstring& folder) {
    return DeleteFilesMatching(folder, true);
}

int DeleteFolderTree(const std::wstring& folder) {
    const std::wstring base = TrimTrailingBackslashes(folder);
    if (base.empty() || kx::IsLinkOrJunction(base)) {
        // A link given as the tree itself: remove the link, never what it points to.
        if (!base.empty() && kx::IsLinkOrJunction(base))
            return (kx::RemoveEmptyFolder(base) || kx::DeleteOneFile(base)) ? 1 : 0;
        return 0;
    }
    std::vector<kx::DirEntry> entries;
    if (!kx::ListFolder(base, entries)) return 0;
    for (const auto& e : entries) {
        const std::wstring path = base + L"\\" + e.name;
        // Tested before isDirectory, so that a link to a folder is never descended into.
        // RemoveEmptyFolder is tried first, DeleteOneFile when that fails.
        if (e.isLink) {
            if (!kx::RemoveEmptyFolder(path)) kx::DeleteOneFile(path);
        } else if (e.isDirectory) {
            DeleteFolderTree(path);
        } else {
            kx::DeleteOneFile(path);
        }
    }
    // Fails while anything is left inside, so this one result also stands for the ignored ones
    // above.
    return kx::RemoveEmptyFolder(base) ? 1 : 0;
}

// Number 0 is the path itself: "C:\d\run.QZW" goes together with run_T1.QZW, run_T2.QZW and
// run_T3.QZW beside it.
int DeleteTempQzwFiles(const std::wstring& path) {
    for (int number = 0; number <= 3; ++number) {
        std::wstring name = path;
        if (number != 0 && !MakeTempQzwName(name, number, 0, 0)) continue;
        if (kx::Exists(name)) kx::DeleteOneFile(name);
    }
    return 1;
}

// With toComp 1, MakeTempQzwName also creates the Comp folder, so this test can change the disk.
bool HasAllSplitFiles(const std::wstring& path, int toComp) {
    for (int number = 1; number <= 3; ++number) {
        std::wstring name = path;
        if (!MakeTempQzwName(name, number, toComp, 0) || !kx::Exists(name)) return false;
    }
    return true;
}

bool HasAllTaggedSplitFiles(const std::wstring& path) {
    for (int number = 1; number <= 3; ++number) {
        std::wstring name = path;
        if (!MakeTempQzwName(name, number, 0, 1) || !kx::Exists(name)) return false;
    }
    return true;
}

// Takes ownership of the argument, which must be null or an int made with new.
unsigned CleanupThreadProc(void* argument) {
    DeleteFilesInFolder(GetCompFolder());
    delete static_cast<int*>(argument);
    return 0;
}

void kx::StartCompCleanup() {
    std::thread([] { CleanupThreadProc(new int(0)); }).detach();
}
