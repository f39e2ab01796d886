/*
 * Keeps the installed converter in one atomic pointer, null until something sets it.
 */
#include "datafiles/Calvix.h"

#include <atomic>

namespace kx {
namespace {
std::atomic<ICalvix*> g_calvix{nullptr};
}  // namespace

void SetCalvix(ICalvix* calvix) {
    g_calvix.store(calvix);
}

ICalvix* GetCalvix() {
    return g_calvix.load();
}

}  // namespace kx
