// The recent-file list of the settings record.
#include "core/hub/AppSettings.h"

std::wstring RecentFileList::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_paths.size()) return std::wstring();
    return m_paths[static_cast<std::size_t>(index)];
}

int RecentFileList::Find(const std::wstring& path) const {
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        if (m_paths[i] == path) return static_cast<int>(i);
    return -1;
}

void RecentFileList::Remove(const std::wstring& path) {
    const int i = Find(path);
    if (i >= 0) m_paths.erase(m_paths.begin() + i);
}

void RecentFileList::Add(const std::wstring& path) {
    Remove(path);
    while (m_paths.size() >= static_cast<std::size_t>(kx::kRecentFileCount)) m_paths.pop_back();
    m_paths.push_front(path);
}

void RecentFileList::Append(const std::wstring& path) {
    if (m_paths.size() >= static_cast<std::size_t>(kx::kRecentFileCount) || Find(path) >= 0) return;
    m_paths.push_back(path);
}
