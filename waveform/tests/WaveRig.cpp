/*
 * Builds a window for drawing tests and a simulated logger whose settings and byte stream agree
 * with each other. The LoggerRig constructor installs the connection factories, opens slot 0,
 * rewrites the live settings record and only then creates the controllers. SetupDisplay then binds
 * the display controller to a sampling and a time/div row, after which bytes from Records fit the
 * layout the constructor laid down. The destructor takes this apart and puts an empty connection
 * environment back.
 */
#include "waveform/tests/WaveRig.h"

#include <chrono>
#include "connections/CommandLayer.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "settings/SettingParam.h"

#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {

namespace {

constexpr uint32_t kLoggerAddress = 0x7F000031;

// Appends the low width bytes of v, most significant first: -2 cast to uint32_t gives FF FE at
// width 2.
void Put(std::string& out, uint32_t v, int width) {
    for (int b = width - 1; b >= 0; --b) out += static_cast<char>((v >> (8 * b)) & 0xFF);
}

}  // namespace

std::unique_ptr<CWindowEx> MakeWaveWindow(ToolkitFixture& fx, int width, int height, int contentWidth,
                                          const std::string& extra) {
    fx.UseLayout(kAppLine + Section("Window_Wave",
                                    "[Size] " + std::to_string(width) + ", " + std::to_string(height) +
                                        "\n[ScrollModeX] Ring\n[RingScroll] Yes\n" + extra));
    auto w = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
    w->LoadLayout(nullptr, L"Window_Wave");
    w->SetContentSize(contentWidth, height);
    w->SetShowStateQuiet(1);
    if (ISurface* content = w->GetContentSurface()) content->FillRect(0, 0, 0, 0, 0);
    return w;
}

int TimeDivRowOf(int64_t micros) {
    // Row 0 is never tried; the -1 for no match is refused by SetupDisplay.
    for (int row = 1; row < 40; ++row)
        if (TimeDivMicros(row) == micros) return row;
    return -1;
}

LoggerRig::LoggerRig(int analog) : analogChannels(analog) {
    ConnectionEnvironment environment;
    environment.createTmpFileCtrl = [](CDataEx* hub) -> std::unique_ptr<ITmpFileCtrl> {
        return std::make_unique<CTmpFileCtrlEx>(hub, FastTiming());
    };
    environment.commandFactory = MakeSlaveCommandFactory();
    SetConnectionEnvironment(environment);
    logger = &rig.bus.AddTcp(kLoggerAddress);
    window = OpenLanSlot(rig, 0, kLoggerAddress, kModelKelmar);
    // Leaving here keeps recordBytes at 0 and Settings() null, so SetupDisplay returns false.
    if (!window || !window->GetSettingParam()) return;
    // The first read of the logger's settings ends before the rig cuts them down.
    if (ISlaveCommandLayer* layer = window->GetSlaveCommand())
        WaitFor([&] { return !layer->IsWorkerRunning(); }, std::chrono::seconds(60));
    CSettingParam& live = *window->GetSettingParam();
    stDeviceSetting& r = *live.GetRecord();
    int c = 0;
    // Fills entry c and advances c, so the order of the calls is the column order that Records
    // must follow.
    auto add = [&](int32_t kind, int32_t number, int32_t unit, int32_t channel) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        row = stDataColumn{};
        row.kind = kind;
        row.number = number;
        row.unit = unit;
        row.channel = channel;
        row.column = c;
        row.width = 2;
        ++c;
    };
    for (int n = 0; n < analogChannels; ++n) {
        // Ten channels to a unit: channel 13 becomes unit 1, channel 3.
        add(kDataAnalog, n, n / 10, n % 10);
        // Channels past the first four measure too (a channel that is off carries no values).
        if (n >= 4 && static_cast<size_t>(n / 10) < r.units.size() &&
            static_cast<size_t>(n % 10) < r.units[static_cast<size_t>(n / 10)].channels.size())
            r.units[static_cast<size_t>(n / 10)].channels[static_cast<size_t>(n % 10)].inputType = kInpDc;
    }
    add(kDataLogic, 0, 2, 0);
    add(kDataMark, 0, 0, 0);
    add(kDataStatus, 0, 0, 0);
    // The end entry does not advance c, so it adds nothing to the record size.
    r.dataOrder[static_cast<size_t>(c)] = stDataColumn{};
    r.dataOrder[static_cast<size_t>(c)].kind = kDataEnd;
    live.CountDataOrderItems();
    // Every column is 2 bytes wide: four analog channels plus logic, mark and status make 14
    // bytes.
    r.recordBytes = 2 * c;
    recordBytes = r.recordBytes;
    window->CreateTmpFileCtrls();
}

LoggerRig::~LoggerRig() {
    if (window) {
        // The free-run thread is stopped before the controllers are deleted.
        window->StopFreerunThread();
        window->DeleteTmpFileCtrls();
    }
    rig.Pump();
    SetConnectionEnvironment({});
}

CSettingParam* LoggerRig::Settings() const {
    return window ? window->GetSettingParam() : nullptr;
}

CTmpFileCtrlEx* LoggerRig::Display() const {
    return window ? dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0)) : nullptr;
}

bool LoggerRig::SetupDisplay(int samplingRow, int timeDivRow) {
    CSettingParam* live = Settings();
    CTmpFileCtrlEx* ctrl = Display();
    // Checked before anything is written, so a refused call leaves the record unchanged.
    if (!live || !ctrl || samplingRow < 0 || timeDivRow < 0) return false;
    live->GetRecord()->samplingIndex = samplingRow;
    live->GetRecord()->fastDisplay = 1;
    return ctrl->Setup(live, timeDivRow, 0);
}

int32_t LoggerRig::AnalogValue(int channel, int64_t n) {
    switch (channel) {
        case 0:
            return static_cast<int32_t>(n % 20000);
        case 1:
            return static_cast<int32_t>((2 * n) % 20000);
        case 2:
            return -static_cast<int32_t>(n % 20000);
        case 3:
            return 100;
        default: {
            // A triangle of its own period per channel, within +-15000.
            const int64_t period = 400 + 60 * channel;
            const int64_t phase = n % period;
            const int64_t up = phase < period / 2 ? phase : period - phase;
            // Channel 4 has period 640: n = 0 gives -15000, 160 gives 0, 320 gives the peak 15000.
            // Multiplying before dividing keeps the integer steps fine.
            return static_cast<int32_t>(up * 60000 / period - 15000);
        }
    }
}

// Records follow one another without separators, and a count of 0 gives an empty string.
std::string LoggerRig::Records(int64_t first, int count) const {
    std::string out;
    for (int64_t n = first; n < first + count; ++n) {
        for (int ch = 0; ch < analogChannels; ++ch) Put(out, static_cast<uint32_t>(AnalogValue(ch, n)), 2);
        Put(out, static_cast<uint32_t>(n & 0xFF), 2);
        Put(out, n % 50 == 0 ? 0x8u : 0u, 2);
        Put(out, 1u, 2);
    }
    return out;
}

}  // namespace kx::test
