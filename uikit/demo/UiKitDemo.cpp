// Demonstration of the skinned toolkit (not a deliverable): a skinned window with text sets, buttons,
// balloon help and the help strip, drawn like the main view will draw them.
//
//   UiKitDemo.exe                          interactive, 800 x 600 at the screen's top-left corner
//   UiKitDemo.exe --pointer X,Y --ready FILE --seconds N
//                                          the pointer held at (X, Y); FILE is written once the
//                                          window shows its balloon and help strip; ends after N s
//   UiKitDemo.exe --bench FRAMES           full-screen window with 200 buttons: prints frames per second
//   --bits 16                              surfaces of 16 bits per pixel (the program's default) instead of
//   32
//   UiKitDemo.exe --wave 1                 a live waveform window: 16 channels of a simulated logger
//   UiKitDemo.exe --wave-bench FRAMES      the same, drawn as fast as it goes: prints frames per second
//                                          (both need the simulated logger: a build with tests)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "uikit/BalloonHelp.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/NullUiView.h"
#include "uikit/win/BitmapDrawEx.h"
#ifdef KX_DEMO_LIVE_WAVE
#include "uikit/demo/LiveWave.h"
#endif

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// The ready file is written at this frame, about 1.4 seconds in at 16 ms a frame.
constexpr int kReadyFrames = 90;

// Settings from the command line. The defaults give the interactive demonstration; a frame count
// above 0 selects a benchmark.
struct Options {
    bool scripted = false;
    POINT pointer{0, 0};
    std::wstring readyFile;
    int seconds = 0;
    int benchFrames = 0;
    int bits = 32;
    bool wave = false;
    int waveFrames = 0;
};

// Both the native window and the view the toolkit calls back into. Mouse and key messages only
// record state or start an input; the timer's Frame turns that state into hover, press and
// drawing.
class CDemoView : public kx::CWindowObject, public kx::CNullUiView {
public:
    CDemoView(CDataEx& hub, const Options& options) : m_hub(hub), m_options(options) {}

    // Each step needs the one before: the main surface is created from the window's device
    // context, the skin from the main surface, and the hub must know the skin before the table
    // creates windows. The first failure returns false.
    bool Start(int width, int height) {
        m_width = width;
        m_height = height;
        const RECT rect{0, 0, width, height};
        if (!Create(L"Skinned toolkit demonstration", WS_POPUP, 0, rect)) return false;
        kx::CWindowDcScope dc(GetHandle());
        if (!m_main.Create(32, dc.Get(), width, height, L"Main", 0)) return false;
        m_skin = std::make_unique<BitmapImage>(&m_main);
        // LoadFromFile reports success as 0.
        if (m_skin->LoadFromFile(nullptr, ResolveModulePath(L"Res\\System.bmp")) != 0) {
            std::fprintf(stderr, "the skin Res\\System.bmp could not be read\n");
            return false;
        }
        m_hub.m_pSkinBitmap = m_skin.get();
        m_table = std::make_unique<CWindowExCtrl>(&m_hub);
        // Registered before any window is built, so toolkit code that asks for the view while
        // loading finds this one.
        kx::SetUiView(this);
        if (m_options.wave || m_options.waveFrames > 0) return BuildWave();
        return m_options.benchFrames > 0 ? BuildBench() : BuildDemo();
    }

    // Frames of the live waveform window as fast as they go: frames per second.
    double WaveBench() {
#ifdef KX_DEMO_LIVE_WAVE
        LARGE_INTEGER frequency{}, t0{}, t1{};
        ::QueryPerformanceFrequency(&frequency);
        ::QueryPerformanceCounter(&t0);
        // The loop handles no window messages. The measured time includes the short sleep in every
        // tenth frame, so the rate is that of the whole loop and not of the drawing alone.
        for (int i = 0; i < m_options.waveFrames; ++i) {
            ++m_frame;
            m_wave->Frame(&m_main);
            kx::CWindowDcScope dc(GetHandle());
            m_main.BitBltTo(dc.Get(), 0, 0, 0, 0, 0, 0);
            ::GdiFlush();
            // The stream goes on between frames as it would at the program's frame period.
            if (i % 10 == 0) ::Sleep(1);
        }
        ::QueryPerformanceCounter(&t1);
        const double seconds = static_cast<double>(t1.QuadPart - t0.QuadPart) / frequency.QuadPart;
        std::printf("display points drawn: %lld\n", m_wave->PointsDrawn());
        return seconds > 0 ? m_options.waveFrames / seconds : 0;
#else
        return 0;
#endif
    }

    // The global pointers to this object and to the balloon are withdrawn first. The tip, the help
    // screen and the table then go while the skin and the main surface still exist, since those
    // two members are destroyed only after this body.
    ~CDemoView() override {
        kx::SetUiView(nullptr);
        kx::SetBalloonHelp(nullptr);
        m_tip.reset();
        m_help.reset();
        m_table.reset();
        m_hub.m_pSkinBitmap = nullptr;
    }

    // kx::IUiView
    bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        return Post(message, wParam, lParam);
    }
    intptr_t SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        return Send(message, wParam, lParam);
    }
    // Goes up by one for each frame, in the timer's Frame as well as in both benchmarks.
    int GetFrameCounter() const override {
        return m_frame;
    }
    CTextEx* GetCurrentInputSet() const override {
        return m_inputSet;
    }
    int GetCurrentInputLine() const override {
        return m_inputLine;
    }
    // The interface method is const but hands out a pointer that can modify, hence the cast.
    BalloonHelpCtl* GetBalloonHelpCtl() const override {
        return const_cast<BalloonHelpCtl*>(&m_balloon);
    }
    CHelpEx* GetHelpScreen() const override {
        return m_help.get();
    }
    // The help screen counts as shown for as long as the object exists.
    bool IsHelpScreenShown() const override {
        return m_help != nullptr;
    }
    CWindowExCtrl* GetWindowTable() const override {
        return m_table.get();
    }

    // Draws the frames back to back and times four stages of each: clear, compose, copy and show.
    // No window messages are handled meanwhile.
    double Bench() {
        LARGE_INTEGER frequency{};
        ::QueryPerformanceFrequency(&frequency);
        auto now = [] {
            LARGE_INTEGER t{};
            ::QueryPerformanceCounter(&t);
            return t.QuadPart;
        };
        // BuildBench creates a single window, and the table puts a new window in its first empty
        // slot, so it is in slot 0.
        CWindowEx* w = m_table->GetWindow(0);
        long long parts[4] = {0, 0, 0, 0};
        const long long start = now();
        for (int i = 0; i < m_options.benchFrames; ++i) {
            ++m_frame;
            long long t0 = now();
            m_main.FillRect(0x202020, 0, 0, 0, 0);
            long long t1 = now();
            w->Draw(0);
            long long t2 = now();
            w->GetFrontBuffer()->BitBltTo(&m_main, 0, 0, w->GetWidth(), w->GetHeight(), 0, 0);
            long long t3 = now();
            kx::CWindowDcScope dc(GetHandle());
            // GDI may collect calls and run them later. The flush that follows forces them out, so
            // their cost lands in this frame's last stage.
            m_main.BitBltTo(dc.Get(), 0, 0, 0, 0, 0, 0);
            ::GdiFlush();
            long long t4 = now();
            parts[0] += t1 - t0;
            parts[1] += t2 - t1;
            parts[2] += t3 - t2;
            parts[3] += t4 - t3;
        }
        const double seconds = static_cast<double>(now() - start) / frequency.QuadPart;
        // Turns summed ticks into milliseconds per frame. At 10,000,000 ticks a second and 100
        // frames the factor is 0.000001, so a stage total of 5,000,000 ticks prints as 5.00.
        const double scale = 1000.0 / frequency.QuadPart / m_options.benchFrames;
        std::printf("ms per frame: clear %.2f, compose the window %.2f, copy to the view %.2f, show %.2f\n",
                    parts[0] * scale,
                    parts[1] * scale,
                    parts[2] * scale,
                    parts[3] * scale);
        return seconds > 0 ? m_options.benchFrames / seconds : 0;
    }

protected:
    const wchar_t* GetKindName() const override {
        return L"KxUiKitDemo";
    }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_TIMER:
                if (wParam == kFrameTimer) Frame();
                return 0;
            case WM_MOUSEMOVE:
                // In a scripted run the real mouse is ignored, and Pointer writes the position
                // from the command line on each frame.
                if (!m_options.scripted) {
                    // The cast to short keeps the sign: a coordinate word of 0xFFFE is -2 and not
                    // 65534, as happens on a screen left of or above the primary one.
                    m_hub.m_ptMouse.x = static_cast<short>(LOWORD(lParam));
                    m_hub.m_ptMouse.y = static_cast<short>(HIWORD(lParam));
                    if (CBalloonHelp* tip = kx::GetBalloonHelp()) tip->OnPointerMove();
                }
                return 0;
            case WM_LBUTTONDOWN:
                m_hub.m_bDragging = m_hub.m_bLButtonDown = m_hub.m_nButtonDownByte = 1;
                // Group -1 means no balloon; Present skips the balloon surface for as long as it
                // is set.
                m_balloon.m_nGroup = -1;
                m_balloon.Redraw();
                // Remembered until the next Frame, so a press shorter than one frame still reaches
                // the button sets.
                m_pressed = true;
                // An input in progress is ended before the hit test, which may start a new one in
                // another field.
                if (m_inputSet) m_inputSet->NotifyInputDone(m_inputLine);
                if (CTextEx* texts = m_demo ? m_demo->GetTextSet(-1) : nullptr) texts->HitTestInput(1);
                ClickFocusedButton();
                return 0;
            case WM_LBUTTONUP:
                m_hub.m_bDragging = m_hub.m_bLButtonDown = m_hub.m_nButtonDownByte = 0;
                m_released = true;
                return 0;
            case WM_KEYDOWN:
                if (m_inputSet) m_inputSet->OnKey(m_inputLine, static_cast<int>(wParam));
                // Escape ends the program only while no input set is current.
                if (wParam == VK_ESCAPE && m_inputSet == nullptr) ::PostQuitMessage(0);
                return 0;
            case WM_KEYUP:
                // A released key is passed on as key code -1.
                if (m_inputSet) m_inputSet->OnKey(m_inputLine, -1);
                return 0;
            case kx::WM_APP_INPUT_START:
                // The message carries the text set in wParam and its line in lParam. A line of -1
                // ends the input: the set is forgotten, and key presses no longer go to it.
                m_inputSet = reinterpret_cast<CTextEx*>(wParam);
                m_inputLine = static_cast<int>(lParam);
                if (lParam == -1) m_inputSet = nullptr;
                return 0;
            case kx::WM_APP_INPUT_VALUE:
                SetStatus(L"Value accepted");
                return 0;
            case kx::WM_APP_COMMAND_DISPATCH:
                OnButtonCommand(reinterpret_cast<CButtonEx*>(wParam), static_cast<int>(lParam));
                return 0;
            case WM_PAINT: {
                kx::CPaintDcScope paint(GetHandle());
                // Shows the picture composed last; nothing is drawn anew here, so painting between
                // two frames stays cheap.
                m_main.BitBltTo(paint.Get(), 0, 0, 0, 0, 0, 0);
                return 0;
            }
            case WM_DESTROY:
                ::PostQuitMessage(0);
                return 0;
            default:
                return DefaultProc(message, wParam, lParam);
        }
    }

private:
    bool BuildDemo() {
        m_demo = m_table->CreateWindowEx(L"Window_Demo");
        // The table returns a window even when its section did not load, so a width of 0 is what
        // shows that the section is missing.
        if (m_demo == nullptr || m_demo->GetWidth() == 0) {
            std::fprintf(stderr, "the section Window_Demo of Res\\ResourceFile.txt could not be read\n");
            return false;
        }
        m_demo->AddButtonSet(L"Button_Demo", 0);
        m_demo->AddTextSet(L"Text_Demo", 0);
        if (CTextEx* texts = m_demo->GetTextSet(0)) {
            // Ties the text set to the handler in OnMessage: the start message is what makes the
            // set current and directs the keys to it.
            texts->SetInputStartMessage(kx::WM_APP_INPUT_START);
            texts->LayoutInputBox(1);  // the value field shows its box before the first click
        }
        if (CButtonEx* buttons = m_demo->GetButtonSet(0)) {
            buttons->SetScrollRange(5, 240);
            buttons->SetButtonPercent(5, m_percent);
        }
        // Created after the table, because Create places the help window in it. The destructor
        // takes them down in the opposite order.
        m_help = std::make_unique<CHelpEx>(&m_hub);
        m_help->Create(m_table.get());
        if (CWindowEx* strip = m_help->GetWindow()) strip->SetLocate(0, m_height - 24);
        m_help->SetPosition(m_width - 8, m_height - 24);
        m_balloon.m_pTarget = &m_main;
        m_balloon.Create(m_width, m_height, &m_hub);
        m_tip = std::make_unique<CBalloonHelp>(&m_main, &m_hub);
        m_tip->Init();
        kx::SetBalloonHelp(m_tip.get());
        // Comes last because SetStatus writes to the text set and to the help screen, and skips
        // whichever does not exist yet.
        SetStatus(L"$<WC0,64,128>Ready: hover the buttons for their help");
        return true;
    }

    bool BuildWave() {
#ifdef KX_DEMO_LIVE_WAVE
        m_wave = std::make_unique<CLiveWave>();
        return m_wave->Start(m_hub, m_width, m_height);
#else
        std::fprintf(stderr, "the live waveform window needs the simulated logger (a build with tests)\n");
        return false;
#endif
    }

    // Fills one window of the full view size with 200 buttons as a steady load for Bench. False
    // when the window or the button section is not usable.
    bool BuildBench() {
        CWindowEx* w = m_table->CreateWindowEx(L"Window_Bench");
        if (w == nullptr) return false;
        w->SetSize(m_width, m_height);
        const int slot = w->AddButtonSet(L"Button_Bench", 0);
        CButtonEx* set = w->GetButtonSet(slot);
        // The loop below addresses records 0 to 199 directly, so a smaller set is refused here.
        if (set == nullptr || set->GetCount() < 200) {
            std::fprintf(stderr, "the section Button_Bench could not be read\n");
            return false;
        }
        // 20 x 10 push buttons with labels, spread over the whole window.
        const int stepX = (m_width - 40) / 20;
        // Integer steps for 20 columns and 10 rows. In a 1920 x 1080 view they are 94 and 102, so
        // button 199, in column 19 and row 9, lands at x = 1796 and y = 928 and ends at x = 1844.
        const int stepY = (m_height - 60) / 10;
        for (int i = 0; i < 200; ++i) {
            set->SetButton(
                i, L"Bench", 10 + (i % 20) * stepX, 10 + (i / 20) * stepY, 0, 8 * 16, 48, 16, kButtonNormal);
            set->GetRecord(i)->imageFlagF = 1;
            set->SetButtonLabel(i, kx::FormatW(L"%d", i), 0, 0, 0, 0, std::wstring());
        }
        return true;
    }

    void SetStatus(const std::wstring& text) {
        if (CTextEx* texts = m_demo ? m_demo->GetTextSet(0) : nullptr) texts->SetText(3, text);
        if (m_help) m_help->SetHelpText(text, -1);
    }

    // A negative focus means that no button is under the pointer, and the click does nothing.
    void ClickFocusedButton() {
        if (m_demo == nullptr) return;
        CButtonEx* set = m_demo->GetButtonSet(-1);
        if (set == nullptr || set->GetFocus() < 0) return;
        set->ToggleButton(set->GetFocus());
        // The toggle is immediate, but the command is posted, so its action runs after the handler
        // of the mouse press has returned.
        Post(kx::WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(set), set->GetFocus());
    }

    void OnButtonCommand(CButtonEx* set, int index) {
        // Commands from any set other than the demonstration's own are ignored. The comparison
        // comes before the pointer is used.
        if (m_demo == nullptr || set != m_demo->GetButtonSet(0)) return;
        switch (index) {
            case 0:
                SetStatus(L"$<BR3>Started");
                break;
            case 1:
                SetStatus(L"$<BR1>Stopped");
                break;
            case 2:
                m_percent = 0;
                SetStatus(L"$<WC0,0,0>Reset");
                break;
            case 3:
                // Steps through 0 to 100 in fives and starts over: 40 becomes 45, and 100 becomes
                // 105 % 105 = 0.
                m_percent = (m_percent + 5) % 105;
                SetStatus(kx::FormatW(L"Value %d %%", m_percent));
                break;
            default:
                break;
        }
        // Runs after every command, so button 5 shows the current value whether or not it changed.
        set->SetButtonPercent(5, m_percent);
    }

    // Brings the hover state up to date for this frame: first the window under the pointer, then
    // the button within it, among both its own and its system buttons.
    void Pointer() {
        if (m_options.scripted) {
            m_hub.m_ptMouse.x = m_options.pointer.x;
            m_hub.m_ptMouse.y = m_options.pointer.y;
        }
        // Layer 1 first, then layer 0, as the main view looks for the window under the pointer.
        CWindowEx* hover = m_table->HitTest(1);
        // Only a null result leads to layer 0. The table's value for \"unchanged\" is not null, so
        // an unchanged hit on layer 1 ends the search there.
        if (hover == nullptr) hover = m_table->HitTest(0);
        if (CWindowEx* w = m_table->GetHoverWindow(); w && w->IsMouseInside()) {
            if (CButtonEx* set = w->GetButtonSet(-1)) set->FindButtonUnderMouse();
            if (CButtonEx* system = w->GetSystemButtons()) system->FindButtonUnderMouse();
        }
    }

    // One timer tick. Hover is settled first, then the animations advance and the draw option is
    // set, and Present comes after them so that the picture shows all of it. A live waveform
    // window takes a shorter way and returns early.
    void Frame() {
        ++m_frame;
#ifdef KX_DEMO_LIVE_WAVE
        if (m_wave) {
            m_wave->Frame(&m_main);
            kx::CWindowDcScope dc(GetHandle());
            m_main.BitBltTo(dc.Get(), 0, 0, 0, 0, 0, 0);
            if (m_options.seconds > 0 && m_frame * 16 > m_options.seconds * 1000) ::PostQuitMessage(0);
            return;
        }
#endif
        Pointer();
        if (m_help) m_help->Animate();
        // The balloon fades one step every eighth frame, about every 128 ms at the timer's 16 ms.
        if (m_tip && m_frame % 8 == 0) m_tip->StepFade();
        // The draw option tells the button sets about the press of this frame.
        m_hub.m_nDrawOption = m_pressed ? 1 : m_released ? 0 : (m_hub.m_bDragging ? 1 : -1);
        // Press and release each count for one frame. The option is 1 in the frame of the press
        // and while the button stays down, 0 in the frame of the release, and -1 otherwise. If
        // both fall into one frame, the press wins.
        m_pressed = m_released = false;
        Present(false);
        // The test for equality makes this happen once, after Present has shown the frame. The
        // file stays empty; its existence is the signal.
        if (m_options.scripted && m_frame == kReadyFrames && !m_options.readyFile.empty()) {
            if (std::FILE* f = ::_wfopen(m_options.readyFile.c_str(), L"wb")) std::fclose(f);
        }
        // Time is counted in frames of a nominal 16 ms, not read from a clock. With 5 seconds the
        // program ends at frame 313, as 313 * 16 = 5008 is the first product above 5000; slow
        // frames make the run longer.
        if (m_options.seconds > 0 && m_frame * 16 > m_options.seconds * 1000) ::PostQuitMessage(0);
    }

    void Present(bool force) {
        m_main.FillRect(0x202020, 0, 0, 0, 0);
        // Layers are drawn from 0 to 2, so a higher one covers a lower one. This is the reverse of
        // the search in Pointer, which asks the upper layer first.
        for (int layer = 0; layer < 3; ++layer) m_table->DrawWindowsOfLayer(force ? 1 : 0, layer);
        if (m_balloon.m_nGroup != -1 && m_balloon.GetSurface())
            m_balloon.GetSurface()->TransparentBltTo(&m_main, kx::kSkinKeyColour, 0, 0, 0, 0, 0, 0, 0, 0);
        if (m_tip) m_tip->Draw();
        // The window receives one finished picture per frame, so the intermediate steps are never
        // visible on the screen.
        kx::CWindowDcScope dc(GetHandle());
        m_main.BitBltTo(dc.Get(), 0, 0, 0, 0, 0, 0);
    }

    CDataEx& m_hub;
    Options m_options;
    int m_width = 0;
    int m_height = 0;
    int m_frame = 0;
    int m_percent = 40;
    bool m_pressed = false;
    bool m_released = false;
    // Declared before the skin, which was given a pointer to it. Members are destroyed in reverse
    // order, so the surface outlives the skin.
    CBitmapDrawEx m_main;
    std::unique_ptr<BitmapImage> m_skin;
    std::unique_ptr<CWindowExCtrl> m_table;
    // Owned by the table. Null in the benchmark and waveform modes, hence the checks before each
    // use.
    CWindowEx* m_demo = nullptr;
    std::unique_ptr<CHelpEx> m_help;
    BalloonHelpCtl m_balloon;
    std::unique_ptr<CBalloonHelp> m_tip;
    // Text set that receives the keys, not owned here; null while no input is active.
    CTextEx* m_inputSet = nullptr;
    int m_inputLine = -1;
#ifdef KX_DEMO_LIVE_WAVE
    std::unique_ptr<CLiveWave> m_wave;
#endif
};

// Reads the arguments as pairs of key and value. An unknown key is skipped together with its
// value, and a last key without a value is ignored.
Options ReadOptions() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring key = argv[i];
        const std::wstring value = argv[i + 1];
        if (key == L"--pointer") {
            o.scripted = true;
            // The conversion stops at the comma: \"320,240\" gives x = 320, and y = 240 is read
            // from behind the comma. Without a comma y stays 0.
            o.pointer.x = std::wcstol(value.c_str(), nullptr, 10);
            const std::size_t comma = value.find(L',');
            if (comma != std::wstring::npos)
                o.pointer.y = std::wcstol(value.c_str() + comma + 1, nullptr, 10);
        } else if (key == L"--ready") {
            o.readyFile = value;
        } else if (key == L"--seconds") {
            o.seconds = std::wcstol(value.c_str(), nullptr, 10);
        } else if (key == L"--bits") {
            o.bits = std::wcstol(value.c_str(), nullptr, 10);
        } else if (key == L"--bench") {
            // Text that is not a number gives 0, which leaves the benchmark off.
            o.benchFrames = std::wcstol(value.c_str(), nullptr, 10);
        } else if (key == L"--wave") {
            o.wave = value != L"0";
        } else if (key == L"--wave-bench") {
            o.waveFrames = std::wcstol(value.c_str(), nullptr, 10);
        }
    }
    ::LocalFree(argv);
    return o;
}

}  // namespace

// Exit code 1 means there is no data hub, and 2 that the view could not be built; otherwise it is
// the message loop's result, or 0 after a benchmark.
int main() {
    const Options options = ReadOptions();
    kx::SetGraphics(kx::CreateGdiGraphics());
    CDataEx* hub = GetDataEx();
    if (hub == nullptr) return 1;
    // Has to come before the view is started, because the windows are built there.
    hub->GetIniFile()->DefaultColorBit = options.bits;
    int width = 800;
    int height = 600;
    if (options.benchFrames > 0) {
        width = ::GetSystemMetrics(SM_CXSCREEN);
        height = ::GetSystemMetrics(SM_CYSCREEN);
    }
    // Comes after the full-screen choice and so overrides it. The height of 656 gives each of the
    // 16 channels 41 rows.
    if (options.wave || options.waveFrames > 0) {
        width = 1280;
        height = 656;
    }
    int result = 0;
    {
        // The inner block ends the view's life before the hub and the graphics object are taken
        // down below; its destructor still writes to the hub.
        CDemoView view(*hub, options);
        if (!view.Start(width, height)) return 2;
        view.Show(SW_SHOW);
        if (options.benchFrames > 0) {
            const double fps = view.Bench();
            std::printf("frames per second, %d x %d window with 200 buttons: %.1f\n", width, height, fps);
        } else if (options.waveFrames > 0) {
            const double fps = view.WaveBench();
            std::printf("frames per second, %d x %d waveform window with 16 live channels: %.1f\n",
                        width,
                        height,
                        fps);
        } else {
            // Only the interactive modes use the timer and the message loop. The benchmarks call
            // their drawing loops directly.
            view.SetTimer(kFrameTimer, 16);
            result = kx::RunMessageLoop();
        }
    }
    kx::DeleteDataEx();
    kx::SetGraphics(nullptr);
    return result;
}
