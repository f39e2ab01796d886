/*
 * Lets a test steer the FFT drawer through plain fields and read the result back from the layers
 * of a real window. The view hands out windows and tabs by index, and the tab hands out its
 * engine, cursors and channels. The rig's constructor joins them with raw pointers once the layout
 * file is written and the window is loaded from it. A test then changes a field such as conversion
 * or tabs[0], draws, and probes pixels, texts or counters such as screenRedraws.
 */
#pragma once
// A rig for the FFT screen, its cursors and the coordinator: the toolkit's memory graphics and data
// hub, a real skinned window from a small layout (400 x 200 client area at (10, 10)), a view and a
// tab that answer the FFT ports from plain fields, and channels with given ranges.
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "tests/common/TempFolder.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/ToolkitFixture.h"
#include "waveform/fft/FftCursorEx.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftPeakFilter.h"
#include "waveform/fft/FftScreenHost.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace kx::test {

struct RigChannel {
    double plus = 10.0;  // engineering value of +20000
    std::wstring unit = L"V";
    bool scaled = false;
};

class CRigChannels : public IFftChannels {
public:
    // Scales linearly through zero: with plus = 10, raw 20000 gives 10.0 and raw -5000 gives -2.5.
    // The product is formed in double, so a large raw value cannot overflow an int. Raw 0x7FFFFFFF
    // has no value: the call fails and leaves the output as it was.
    bool ToEngineering(int channel, int32_t raw, double& value) override {
        const RigChannel c = Of(channel);
        if (raw == 0x7FFFFFFF) return false;
        value = c.plus * raw / 20000.0;
        return true;
    }
    std::wstring GetUnitText(int channel) override { return Of(channel).unit; }
    bool IsScaled(int channel) override { return Of(channel).scaled; }
    std::wstring FormatValue(int, double value) override { return std::to_wstring(value); }
    // Looks up with find, so asking for a channel does not add it to the map. A channel the test
    // has not set reads as 10 V at +20000, unscaled.
    RigChannel Of(int channel) const {
        auto it = channels.find(channel);
        return it != channels.end() ? it->second : RigChannel{};
    }
    std::map<int, RigChannel> channels;
};

class CRigTab : public IFftTab {
public:
    // The cursors get -1 as their layer slot here because no drawer is known yet; the rig replaces
    // them once it has one.
    CRigTab(IFftScreenHost* host, int tabNumber) : engine(tabNumber) {
        cursors = std::make_unique<CFftCursorExCtrl>(this, host, -1);
    }
    CFftEx* GetFftEngine() override { return &engine; }
    CFftCursorExCtrl* GetFftCursors() override { return cursors.get(); }
    IFftChannels* GetChannels() override { return hasChannels ? &channels : nullptr; }
    int GetDisplayWindow() const override { return window; }
    bool IsSelectedInWindow() const override { return selected; }
    bool ShowsFft() const override { return showsFft; }
    int GetConversionState() const override { return conversion; }
    int GetSelectedTabState() const override { return tabState; }
    bool IsLiveTab() const override { return live; }
    bool IsTraceSelected(int trace) const override { return trace == selectedTrace; }
    int GetSamplingIndex() const override { return samplingIndex; }
    void RequestScreensRedraw() override { ++screenRedraws; }
    void SetZoomToCursorState(int on) override { zoomToCursors = on; }
    bool StoreSavedPeakFilter(int value1, int value2) override {
        saved[0] = value1;
        saved[1] = value2;
        return true;
    }

    CFftEx engine;
    std::unique_ptr<CFftCursorExCtrl> cursors;
    CRigChannels channels;
    bool hasChannels = true;
    int window = 0;
    bool selected = true;
    bool showsFft = true;
    int conversion = 0;
    int tabState = 0;
    bool live = true;
    int selectedTrace = 0;
    int samplingIndex = 18;
    int screenRedraws = 0;
    int zoomToCursors = -1;
    int saved[2] = {-1, -1};
};

class CRigView : public IFftScreenHost {
public:
    int GetActiveWindow() const override { return active; }
    // An index outside 0..3 gives null rather than reading past the array, and so does an entry
    // the test has cleared.
    IFftTab* GetCurrentTab(int window) override { return window >= 0 && window < 4 ? tabs[window] : nullptr; }
    CWindowEx* GetFftWindow(int window) override {
        return window >= 0 && window < 4 ? windows[window] : nullptr;
    }
    bool IsLightBackground() const override { return light; }
    int GetDecimalMark() const override { return decimalMark; }
    int64_t GetOverrideColour(int) const override { return -1; }
    void SetRedrawFlag() override { ++redrawFlags; }
    CDataEx* GetDataHub() override { return hub; }
    CWindowExCtrl* GetWindowTable() override { return table; }
    CFftPeakFilter* GetPeakFilter() override { return peakFilter; }

    int active = 0;
    IFftTab* tabs[4] = {};
    CWindowEx* windows[4] = {};
    bool light = false;
    int decimalMark = 1;
    int redrawFlags = 0;
    CDataEx* hub = nullptr;
    CWindowExCtrl* table = nullptr;
    CFftPeakFilter* peakFilter = nullptr;
};

// Client area of the rig's window.
inline constexpr int kRigLeft = 10;
inline constexpr int kRigTop = 10;
inline constexpr int kRigWidth = 400;
inline constexpr int kRigHeight = 200;

// The rig over a toolkit set-up: ToolkitFixture (memory raster) natively, the GDI fixture under Wine.
template <typename Fixture>
struct FftScreenRigOf {
    FftScreenRigOf() : tab(&view, 5) {
        // The layout must exist before LoadLayout reads it. Its margins give the client area: 420
        // - 10 - 10 = 400 wide and 240 - 10 - 30 = 200 high, starting at (10, 10). The kRig
        // constants repeat these numbers, so change both together.
        UseLayout(std::string(kAppLine) +
                  Section("Window_Fft", "[Size] 420, 240\n[Left] 10\n[Top] 10\n[Right] 10\n[Bottom] 30\n"));
        window = std::make_unique<CWindowEx>(nullptr, &fx.Hub());
        window->LoadLayout(nullptr, L"Window_Fft");
        window->AddFontTextSet(0, L"", 0);
        // The view keeps raw pointers to members of this rig, so a copied or moved rig would still
        // point into the old one.
        view.hub = &fx.Hub();
        view.windows[0] = window.get();
        view.tabs[0] = &tab;
        tab.engine.SetTempFolder(folder.Path().wstring() + L"\\Tmp\\");
        drawer.Init(0);
        // Built a second time because the cursor layer's slot comes from the drawer, which has
        // just been initialised. The default cursors are added to this final object, not to the
        // one it replaces.
        tab.cursors = std::make_unique<CFftCursorExCtrl>(
            &tab, &view, drawer.GetLayerSlot(0, CFFTWaveDrawEx::kCursorLayer));
        tab.cursors->AddDefaultCursors();
    }
    // Writes the layout file every section loader reads ("\n" ends lines).
    void UseLayout(const std::string& text) {
        const std::filesystem::path path = folder.Path() / "ResourceFile.txt";
        std::ofstream(path, std::ios::binary) << text;
        SetLayoutFilePathOverride(path.wstring());
    }
    std::wstring TempFile(const std::wstring& name) const { return (folder.Path() / name).wstring(); }
    // Takes one of the drawer's layer constants, turns it into the slot for window 0 and returns
    // that layer of the window.
    ISurface* Layer(int which) const { return window->GetLayer(drawer.GetLayerSlot(0, which)); }
    stFftWorkData* Work() { return tab.engine.GetWorkData(); }
    stFftSetting& Setting() { return *tab.engine.GetSetting(); }
    CTextEx* Texts() { return window->GetTextSet(0); }

    // Declaration order matters: the hub in fx is built before the window that uses it, and the
    // view before the tab and drawer that receive its address. Destruction runs the other way, so
    // the cursors go before the window.
    Fixture fx;
    UniqueTempFolder folder{"kxfftrig"};
    CRigView view;
    std::unique_ptr<CWindowEx> window;
    CRigTab tab;
    CFFTWaveDrawEx drawer{&view};
};

using FftScreenRig = FftScreenRigOf<ToolkitFixture>;

}  // namespace kx::test
