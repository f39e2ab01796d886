// The demonstration's live waveform window: a simulated logger in memory streams 16 channels
// through a connection window's free run into real temporary-file controllers, and the Y-T drawer
// draws their display rings into a skinned window every frame.
#pragma once

#include <memory>

class CDataEx;

namespace kx {
class ISurface;
}

class CLiveWave {
public:
    CLiveWave();
    ~CLiveWave();
    CLiveWave(const CLiveWave&) = delete;
    CLiveWave& operator=(const CLiveWave&) = delete;

    // Builds the window (width x height at the top-left corner) and starts the stream; false when a
    // part could not be made.
    bool Start(CDataEx& hub, int width, int height);
    // One frame: the new points drawn, the window composed and copied onto target.
    void Frame(kx::ISurface* target);
    // Display points drawn so far.
    long long PointsDrawn() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};
