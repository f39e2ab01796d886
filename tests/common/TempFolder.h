#pragma once
// Temp folders of a test's own. Several builds run their suites on one machine at the same time,
// so a name is never fixed: it holds the process id, a counter and a random part, and the folder
// is created exclusively (a name that exists is never reused).
#include <atomic>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace kx::test {

// Creates a new, empty folder under the system temp folder: "<stem>_<pid>_<counter>_<random>".
inline std::filesystem::path MakeTempFolder(const std::string& stem) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const unsigned long pid = static_cast<unsigned long>(_getpid());
#else
    const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path =
            base / (stem + "_" + std::to_string(pid) + "_" + std::to_string(counter.fetch_add(1)) + "_" +
                    std::to_string(random() % 1000000u));
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) return path;
    }
    throw std::runtime_error("no temp folder of our own could be made under " + base.string());
}

// A folder made by MakeTempFolder, removed with its contents at the end.
class UniqueTempFolder {
public:
    explicit UniqueTempFolder(const std::string& stem = "kxtest") : m_path(MakeTempFolder(stem)) {}
    ~UniqueTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    UniqueTempFolder(const UniqueTempFolder&) = delete;
    UniqueTempFolder& operator=(const UniqueTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // A path inside the folder, in the system's own form (backslashes on Windows).
    std::filesystem::path File(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace kx::test
