#pragma once
// A temp folder of this process for a benchmark's files, removed at exit.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kx::bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix)
        : m_path(std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path File(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace kx::bench
