/*
 * Streams simulated records into a skinned window from a background thread while the caller draws
 * frame by frame. Start loads the window from a temporary layout, ties the tab and the view to the
 * logger's table, and launches the feeder thread last, when all it uses exists. Each frame draws
 * new points into the window's content, composes the window and copies its front buffer to the
 * target. An atomic flag tells the feeder to stop, and the destructor waits for it.
 */
#include "uikit/demo/LiveWave.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tabs/model/TabEx.h"
#include "tests/common/TempFolder.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "waveform/WaveDrawEx.h"
#include "waveform/tests/WaveRig.h"

namespace {

constexpr int kChannels = 16;
constexpr int kRecordsPerTick = 20;  // 1 ms per record: 1000 records a second

}  // namespace

struct CLiveWave::Parts {
    kx::test::LoggerRig logger{kChannels};
    kx::test::CWaveViewRig view;
    CTabEx tab;
    // Members are destroyed in reverse order, so the drawer goes before the window, and both go
    // before the tab, view and logger they were connected to.
    std::unique_ptr<CWindowEx> window;
    std::unique_ptr<CWaveDrawEx> drawer;
    std::thread feeder;
    std::atomic<bool> stop{false};
    long long drawn = 0;
};

CLiveWave::CLiveWave() : m(std::make_unique<Parts>()) {}

// Destroying a std::thread that is still joinable ends the program, so the feeder is joined first.
// It may finish its 20 ms sleep before it sees the flag. After a failed Start there is no thread
// to join.
CLiveWave::~CLiveWave() {
    m->stop = true;
    if (m->feeder.joinable()) m->feeder.join();
}

bool CLiveWave::Start(CDataEx& hub, int width, int height) {
    if (!m->logger.window) {
        std::fprintf(stderr, "the simulated logger did not connect\n");
        return false;
    }
    // The window's layout: a file of its own, read once.
    const std::filesystem::path folder = kx::test::MakeTempFolder("kx_demo_wave");
    const std::filesystem::path layout = folder / "Wave.txt";
    if (std::FILE* f = std::fopen(layout.string().c_str(), "wb")) {
        const std::string text = "[ApplicationID] Tessaview\n[Section] Window_Wave\n[Bit] 32\n[Size] " +
                                 std::to_string(width) + ", " + std::to_string(height) +
                                 "\n[ScrollModeX] Ring\n[RingScroll] Yes\n[End]\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    kx::SetLayoutFilePathOverride(layout.wstring());
    m->window = std::make_unique<CWindowEx>(nullptr, &hub);
    const bool loaded = m->window->LoadLayout(nullptr, L"Window_Wave");
    // Reset before the result is checked, so a failed load does not leave the override pointing
    // into the folder removed below.
    kx::SetLayoutFilePathOverride(std::wstring());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!loaded || !m->window->GetContentSurface()) {
        std::fprintf(stderr, "the waveform window could not be made\n");
        return false;
    }
    m->window->SetContentSize(2 * width, height);
    m->window->SetShowStateQuiet(1);
    m->window->GetContentSurface()->FillRect(0x101010, 0, 0, 0, 0);
    // 1 ms per record, 100 ms per division: two or three records a pixel.
    if (!m->logger.SetupDisplay(kx::test::SamplingRowOf(1000), kx::test::TimeDivRowOf(100000))) return false;
    m->view.table = &m->logger.rig.table;
    m->view.yt[0] = m->window.get();
    m->view.tabs[0] = &m->tab;
    m->tab.SetHost(&m->view);
    m->tab.SetMasterTable(&m->logger.rig.table);
    m->tab.RebuildChannels(0, 1);
    // With a height of 656 each band is 41 rows: channel 1 runs from 41 to 80 and channel 2 starts
    // at 82.
    const int band = height / kChannels;
    for (int i = 0; i < m->tab.GetChannelCount(); ++i) {
        CTabChannel* c = m->tab.GetChannel(i);
        c->displayOn = i < kChannels ? 1 : 0;
        c->SetValueA(16000);
        c->SetValueB(-16000);
        c->stretchTop = band * i;
        c->stretchBottom = band * i + band - 2;
        static const uint32_t kColours[4] = {0x4040FF, 0x40FF40, 0xFF8040, 0x40FFFF};
        m->tab.SetChannelColour(kColours[i % 4] + 0x000800 * (i / 4), i);
    }
    m->drawer = std::make_unique<CWaveDrawEx>(&m->view);
    m->logger.rig.table.StartFreeRun(0);
    m->feeder = std::thread([this] {
        int64_t next = 0;
        while (!m->stop) {
            m->logger.logger->Logger()->QueueRecords(m->logger.Records(next, kRecordsPerTick),
                                                     kRecordsPerTick);
            next += kRecordsPerTick;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    return true;
}

void CLiveWave::Frame(kx::ISurface* target) {
    if (!m->drawer || !m->window) return;
    m->drawer->DrawWindow(m->window.get(), 0, 0);
    m->drawn += m->drawer->GetFrameStats().pointsDrawn;
    // The order matters: the drawer changes the content, Draw composes it and swaps the buffers,
    // and only then does the front buffer hold this frame.
    m->window->Draw(0);
    if (target)
        m->window->GetFrontBuffer()->BitBltTo(
            target, 0, 0, m->window->GetWidth(), m->window->GetHeight(), 0, 0);
}

long long CLiveWave::PointsDrawn() const {
    return m->drawn;
}
