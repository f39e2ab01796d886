/*
 * Holds one process-wide environment pointer in an atomic; it is borrowed, never deleted here, and
 * null until set.
 */
#include "fileheader/HeaderEnvironment.h"

#include <atomic>

namespace {
std::atomic<IFileHeaderEnvironment*> g_environment{nullptr};
}  // namespace

namespace kx {

void SetFileHeaderEnvironment(IFileHeaderEnvironment* environment) {
    g_environment.store(environment);
}

IFileHeaderEnvironment* GetFileHeaderEnvironment() {
    return g_environment.load();
}

}  // namespace kx
