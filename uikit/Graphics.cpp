#include "uikit/Graphics.h"

#include <mutex>

namespace kx {

namespace {

std::mutex g_graphicsLock;
std::shared_ptr<IGraphics> g_graphics;

}  // namespace

void SetGraphics(std::shared_ptr<IGraphics> graphics) {
    std::lock_guard lock(g_graphicsLock);
    g_graphics = std::move(graphics);
}

IGraphics* GetGraphics() {
    std::lock_guard lock(g_graphicsLock);
    return g_graphics.get();
}

}  // namespace kx
