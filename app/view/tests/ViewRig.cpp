/*
 * Runs a view inside a test process, with recorders standing in for the system, the dialogs, the
 * window ports and the settings file format. What the view asks of them goes into one shared trace
 * as text lines, so a test can check both that a call happened and where it came in the order.
 * Posted messages wait in a queue until a pump delivers them on the calling thread, while sent and
 * dispatched messages run at once. The rig ties the parts together: its constructor prepares
 * folders, graphics and settings, Start creates the view, and the destructor takes it all down in
 * the opposite direction.
 */
#include "app/view/tests/ViewRig.h"

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "app/view/tests/NullFileWindows.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/SettingsFiles.h"
#include "platform/Text.h"
#include "uikit/TextReader.h"
#include "uikit/tests/MemoryGraphics.h"

namespace kx::test {

// The views of these tests run with no system dialogs: each is cancelled, unless a test answers it.
CNullFileWindowsScope g_rigFileWindows;

// ---------------------------------------------------------------- trace

void CTrace::Add(const std::string& line) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_lines.push_back(line);
}

// Returns a copy made under the lock, so a test can walk it while other threads go on adding
// lines.
std::vector<std::string> CTrace::Lines() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_lines;
}

// Matches whole lines, not parts of them, and returns the index so that two results can be
// compared for order. A negative start counts as 0; a start past the end finds nothing and gives
// -1.
int CTrace::Find(const std::string& line, int from) const {
    std::lock_guard<std::mutex> hold(m_lock);
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < m_lines.size(); ++i)
        if (m_lines[i] == line) return static_cast<int>(i);
    return -1;
}

void CTrace::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_lines.clear();
}

// ---------------------------------------------------------------- system

namespace {

// Reports a constant 5 percent, so results do not depend on the machine's load. The destructor
// writes to the trace, which makes the moment the owner lets go of the object visible to a test.
class CFixedLoad : public IProcessorLoad {
public:
    explicit CFixedLoad(CTrace& trace) : m_trace(trace) {}
    ~CFixedLoad() override { m_trace.Add("CloseProcessorLoad"); }
    bool Sample(double& percent) override {
        percent = 5.0;
        return true;
    }

private:
    CTrace& m_trace;
};

// A log window without a screen: visibility is only a flag, which starts as hidden. The lines go
// to a list owned by the creator, which must outlive the window. Flush leaves a trace line and
// keeps the lines collected so far.
class CRecordingLogWindow : public IDebugLogWindow {
public:
    CRecordingLogWindow(CTrace& trace, std::string name, std::vector<std::wstring>& lines)
        : m_trace(trace), m_name(std::move(name)), m_lines(lines) {}
    void AddLine(const std::wstring& text) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_lines.push_back(text);
    }
    void Flush() override { m_trace.Add("FlushLog " + m_name); }
    bool IsVisible() const override { return m_visible; }
    void Show(bool show) override { m_visible = show; }
    bool IsKept() const override { return false; }

private:
    CTrace& m_trace;
    std::string m_name;
    std::vector<std::wstring>& m_lines;
    std::mutex m_lock;
    bool m_visible = false;
};

}  // namespace

CRecordingSystem::CRecordingSystem(CTrace& trace) : m_trace(trace) {
    m_root = std::make_unique<CMemorySurface>();
    m_root->Create(32, m_root.get(), 8, 8, L"Root", 0);
}

// Keeps a message twice: its number in a log that Pump does not empty, and a closure in the queue
// that Pump runs. The view is looked up at delivery, not here, so a message posted before SetView
// still reaches the view set later.
bool CRecordingSystem::PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_postedMessages.push_back(message);
    m_posted.push_back([this, message, wParam, lParam] {
        bool handled = false;
        if (m_view) m_view->OnWindowMessage(message, wParam, lParam, handled);
    });
    if (message == WM_APP_VERSION_NOTICE) m_trace.Add("Post VersionNotice");
    return true;
}

// Runs the handler at once on the caller's thread and returns its result, or 0 without a view. The
// lock is recursive because a handler may send again from the same thread; sends from other
// threads wait their turn.
intptr_t CRecordingSystem::SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::recursive_mutex> hold(m_sendLock);
    bool handled = false;
    return m_view ? m_view->OnWindowMessage(message, wParam, lParam, handled) : 0;
}

// Delivers until the queue stays empty, including what the handlers post meanwhile. With two
// messages queued, the first of which posts another, the batches are 2 and 1 and the result is 3.
// A handler that reposts without end would keep this from returning.
int CRecordingSystem::Pump() {
    int delivered = 0;
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            // The lock covers only the swap. A delivery may call PostToView, which takes the same
            // non-recursive mutex, so holding it while the batch runs would deadlock.
            std::lock_guard<std::mutex> hold(m_lock);
            batch.swap(m_posted);
        }
        if (batch.empty()) return delivered;
        for (auto& delivery : batch) {
            delivery();
            ++delivered;
        }
    }
}

std::vector<uint32_t> CRecordingSystem::PostedMessages() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_postedMessages;
}

// No clock stands behind this: the request is only recorded, so a test that needs the tick has to
// dispatch the timer message itself.
bool CRecordingSystem::SetTimer(int id, int ms) {
    m_trace.Add("SetTimer " + std::to_string(id) + " " + std::to_string(ms));
    return true;
}

void CRecordingSystem::KillTimer(int id) {
    m_trace.Add("KillTimer " + std::to_string(id));
}

// The message is stored for the test to inspect and goes no further; the answer is 1 whatever the
// window or message.
intptr_t CRecordingSystem::SendToWindow(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    windowMessages.push_back({window, message, wParam, lParam});
    return 1;
}

bool CRecordingSystem::StartProgram(const std::wstring& arguments) {
    m_trace.Add("StartProgram " + WideToUtf8(arguments));
    return true;
}

namespace {

// A printer standing in for the system's: every page a memory picture of the page's size.
class CMemoryPrintJob : public IPrintJob {
public:
    explicit CMemoryPrintJob(CRecordingSystem& system) : m_system(system) {}
    SizeI PageSize() const override { return m_system.printPage; }
    // Builds a page picture in two steps: the source is stretched into the target rectangle, then
    // the paper outside it is painted white. The second step must come last, as the black needed
    // by the OR also lies around the picture.
    bool PrintPage(const ISurface& source, const RectI& from, const RectI& to) override {
        auto page = std::make_unique<CMemorySurface>();
        page->Create(32, page.get(), m_system.printPage.cx, m_system.printPage.cy, L"Page", 0xFFFFFF);
        // A plain copy: the OR of the stretch over black, white around it.
        page->FillRect(0, 0, 0, 0, 0);
        const_cast<ISurface&>(source).StretchOrTo(page.get(),
                                                  to.left,
                                                  to.top,
                                                  to.right - to.left,
                                                  to.bottom - to.top,
                                                  from.left,
                                                  from.top,
                                                  from.right - from.left,
                                                  from.bottom - from.top);
        const int w = m_system.printPage.cx;
        const int h = m_system.printPage.cy;
        // Clamping keeps the margins inside the page when the target reaches beyond it. On a 100
        // by 200 page a target from (10, 20) to (90, 150) leaves a band 20 high on top, one 50
        // high below, and strips 10 wide and 130 high at both sides. A right edge of 120 becomes
        // 100 and leaves no right strip.
        const int l = std::clamp(to.left, 0, w), t = std::clamp(to.top, 0, h);
        const int r = std::clamp(to.right, 0, w), b = std::clamp(to.bottom, 0, h);
        if (t > 0) page->FillRect(0xFFFFFF, 0, 0, w, t);
        if (b < h) page->FillRect(0xFFFFFF, 0, b, w, h - b);
        if (l > 0 && b > t) page->FillRect(0xFFFFFF, 0, t, l, b - t);
        if (r < w && b > t) page->FillRect(0xFFFFFF, r, t, w - r, b - t);
        // The system takes the page over, so tests can read its pixels after the job is gone.
        m_system.printedPages.push_back(std::move(page));
        return true;
    }
    bool End() override {
        ++m_system.printEnds;
        return true;
    }

private:
    CRecordingSystem& m_system;
};

}  // namespace

std::unique_ptr<IPrintJob> CRecordingSystem::BeginPrint(const std::wstring& documentName) {
    // Traced before the printer is checked, so a refused attempt shows in the trace too, while
    // printDocuments holds just the jobs that were started.
    m_trace.Add("BeginPrint " + WideToUtf8(documentName));
    if (!printerAvailable) return nullptr;
    printDocuments.push_back(documentName);
    return std::make_unique<CMemoryPrintJob>(*this);
}

std::unique_ptr<IProcessorLoad> CRecordingSystem::OpenProcessorLoad() {
    m_trace.Add("OpenProcessorLoad");
    return std::make_unique<CFixedLoad>(m_trace);
}

// ---------------------------------------------------------------- the program's windows

std::unique_ptr<IDebugLogWindow> CRecordingDialogs::CreateDebugWindow(CTessaviewView&,
                                                                      const std::wstring& name, int, int) {
    m_trace.Add("CreateDebugWindow " + WideToUtf8(name));
    // The windows made here share debugLines, so a test finds the text in one list whichever
    // window it was written to.
    return std::make_unique<CRecordingLogWindow>(m_trace, WideToUtf8(name), debugLines);
}

namespace {

// A preview's pages counted, an A4 page at 300 dpi.
class CCountingPrintJob : public IPrintJob {
public:
    // The counter belongs to the dialogs and outlives the job. Setting it to 0 here makes it hold
    // the pages of the latest preview, not a sum over several.
    CCountingPrintJob(CTrace& trace, int& pages) : m_trace(trace), m_pages(pages) { m_pages = 0; }
    // A4 is 210 by 297 mm: 210 / 25.4 * 300 is about 2480 dots and 297 / 25.4 * 300 about 3508.
    SizeI PageSize() const override { return {2480, 3508}; }
    bool PrintPage(const ISurface&, const RectI&, const RectI&) override {
        ++m_pages;
        return true;
    }
    bool End() override {
        m_trace.Add("PreviewEnd " + std::to_string(m_pages));
        return true;
    }

private:
    CTrace& m_trace;
    int& m_pages;
};

}  // namespace

std::unique_ptr<IPrintJob> CRecordingDialogs::BeginPrintPreview(CTessaviewView&, const std::wstring&) {
    m_trace.Add("BeginPrintPreview");
    return std::make_unique<CCountingPrintJob>(m_trace, previewPages);
}

// ---------------------------------------------------------------- settings files

CRecordingSettingsFormat::CRecordingSettingsFormat(CTrace& trace)
    : m_trace(trace), m_real(CreateHeaderSettingsFileFormat()) {}

// The trace line comes first, then the real format does the reading, so tests work on real files.
SettingsReadResult CRecordingSettingsFormat::ReadAppSettings(const std::wstring& path,
                                                             AppSettingsRecord& record) {
    m_trace.Add("ReadAppSettings");
    return m_real->ReadAppSettings(path, record);
}

bool CRecordingSettingsFormat::WriteAppSettings(const std::wstring& path, AppSettingsRecord& record,
                                                const std::wstring& iniFolder) {
    m_trace.Add("WriteAppSettings");
    // The snapshot is taken before the file is written and shows the state at that moment. Its
    // lines are indented by two spaces, which a search with Find has to include.
    if (snapshotAtWrite)
        for (const std::string& line : snapshotAtWrite()) m_trace.Add("  " + line);
    return m_real->WriteAppSettings(path, record, iniFolder);
}

// The condition file calls go straight to the real format and leave no trace line.
SettingsReadResult CRecordingSettingsFormat::ReadConditionFile(const std::wstring& path,
                                                               stDeviceEntry& entry) {
    return m_real->ReadConditionFile(path, entry);
}

bool CRecordingSettingsFormat::WriteConditionFile(const std::wstring& path, stDeviceEntry& entry) {
    return m_real->WriteConditionFile(path, entry);
}

bool CRecordingSettingsFormat::PatchConditionIcon(const std::wstring& path, int x, int y) {
    return m_real->PatchConditionIcon(path, x, y);
}

// ---------------------------------------------------------------- hidden windows

namespace {

// Wraps a working port and forwards every call to it, adding trace lines for creation and
// destruction only. It owns the inner port.
class CRecordingPort : public IWindowPort {
public:
    CRecordingPort(std::unique_ptr<IWindowPort> inner, CTrace& trace)
        : m_inner(std::move(inner)), m_trace(trace) {}
    bool Post(uint32_t m, uintptr_t w, intptr_t l) override { return m_inner->Post(m, w, l); }
    intptr_t Send(uint32_t m, uintptr_t w, intptr_t l) override { return m_inner->Send(m, w, l); }
    bool Create(const std::wstring& name, IWindowPort* parent, int id) override {
        // Kept because Destroy gets no name but has to write one into the trace.
        m_name = WideToUtf8(name);
        m_trace.Add("Create " + m_name);
        return m_inner->Create(name, parent, id);
    }
    void Destroy() override {
        // The handle must be tested before the inner port is destroyed. A port that was not
        // created, or has lost its handle already, adds no line, so the trace shows real
        // destructions only.
        if (m_inner->HasHandle()) m_trace.Add("Destroy " + m_name);
        m_inner->Destroy();
    }
    bool HasHandle() const override { return m_inner->HasHandle(); }
    void* Handle() const override { return m_inner->Handle(); }

private:
    std::unique_ptr<IWindowPort> m_inner;
    CTrace& m_trace;
    std::string m_name;
};

}  // namespace

std::unique_ptr<IWindowPort> CRecordingPortFactory::MakePort(IMessageTarget& target,
                                                             IMessagePort* parentHint) {
    return std::make_unique<CRecordingPort>(m_direct.MakePort(target, parentHint), m_trace);
}

// ---------------------------------------------------------------- rig

namespace {

// Pixels lie row by row without padding, so (x, y) is at y * width + x: with a width of 4, pixel
// (1, 2) is at 9. An empty vector means that the bitmap could not be loaded.
struct SkinPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

SkinPixels ReadShippedSkin(CMemoryGraphics& graphics, const std::wstring& path) {
    SkinPixels skin;
    CMemorySurface owner;  // a surface is made only for an owner
    owner.Create(32, &owner, 1, 1, L"Owner", 0);
    const std::unique_ptr<ISurface> bitmap = graphics.LoadBitmapFile(path, &owner);
    if (!bitmap) return skin;
    skin.width = bitmap->GetWidth();
    skin.height = bitmap->GetHeight();
    skin.pixels.resize(static_cast<size_t>(skin.width) * static_cast<size_t>(skin.height));
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x)
            skin.pixels[static_cast<size_t>(y) * static_cast<size_t>(skin.width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>(bitmap->GetPixel(x, y));
    return skin;
}

}  // namespace

CViewRig::CViewRig(const IniSettings& ini) {
    // The personal folder is redirected before anything below saves settings, so the files land in
    // the rig's own folder.
    SetSpecialFolderOverride(kCsidlPersonal, folder.Path().wstring());
    // The shipped layout file, named the way this system's file calls understand.
    SetLayoutFilePathOverride(ToFsPath(ResolveModulePath(L"Res\\ResourceFile.txt")).wstring());
    SetShortcutFilePathOverride(ToFsPath(ResolveModulePath(L"Res\\ShortcutKeyFile.txt")).wstring());
    // The skin the view loads by its program path: the shipped bitmap under that name (read once).
    auto graphics = std::make_shared<CMemoryGraphics>();
    const std::wstring skin = ResolveModulePath(L"Res\\System.bmp");
    // Being static, this is filled by the first rig of the process and reused by the later ones. A
    // failed load is remembered as well: no rig then registers the bitmap.
    static const SkinPixels shipped = ReadShippedSkin(*graphics, ToFsPath(skin).wstring());
    if (!shipped.pixels.empty()) graphics->AddBitmap(skin, shipped.width, shipped.height, shipped.pixels);
    SetGraphics(graphics);
    StartupOptions options;
    options.hubPlatform = platform;
    startup = std::make_unique<ProgramStartup>(std::move(options));
    format = std::make_shared<CRecordingSettingsFormat>(trace);
    // Installed ahead of the save below, so that save already goes through the recording format;
    // its trace lines are cleared at the end.
    SetSettingsFileFormat(format);
    if (ini.write) {
        CDataEx& hub = startup->Hub();
        AppSettingsRecord& r = *hub.GetIniFile();
        // Defaults come first, as they would otherwise overwrite the test's values set next.
        hub.SetAppDefaults();
        r.AutoConnectFlag = ini.autoConnect;
        r.BackCompress = ini.backCompress;
        r.FastInformation = ini.fastInformation;
        r.DebugParam = ini.debugParam;
        r.DebugMode = ini.debugMode;
        r.RebootFlag = ini.rebootFlag;
        // Written before any view: the icons are left for the view's layout to place.
        r.PCIcon = r.TrashIcon = {-1, -1};
        EXPECT_EQ(hub.SaveSettingsFiles(L"", -1), 1);
        // Puts the hub's record back to defaults after the save, so the test's values are left in
        // the file and have to be read from there.
        hub.SetAppDefaults();
        // The writer marks the current version as seen; an older one is put in by hand.
        if (ini.fastInformation != L"2.72") {
            const std::wstring path = GetIniFolder() + L"IniFile.cnd";
            std::string text;
            EXPECT_TRUE(ReadWholeFile(path, text));
            const std::string key = "FastInformation = 2.72";
            const size_t at = text.find(key);
            EXPECT_NE(at, std::string::npos);
            if (at != std::string::npos) {
                // Replaces the whole key and value in the text: for a test value of 2.70 the line
                // becomes FastInformation = 2.70. The search relies on the exact spacing the
                // writer uses, and the expectation above reports when it no longer matches.
                text.replace(at, key.size(), "FastInformation = " + WideToAscii(ini.fastInformation));
                std::ofstream(ToFsPath(path), std::ios::binary | std::ios::trunc) << text;
            }
        }
    }
    // Drops what the preparation recorded, so a test's trace starts with the view's own calls.
    trace.Clear();
}

// The order matters: the view gets its destroy message while the document, hub and graphics still
// exist, then it is deleted, and only then the startup object with the hub. A test that called
// Destroy itself does not cause a second message.
CViewRig::~CViewRig() {
    if (m_view && !m_destroyed) Destroy();
    m_view.reset();
    startup.reset();
    SetGraphics(nullptr);
    SetLayoutFilePathOverride(L"");
    SetShortcutFilePathOverride(L"");
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

void CViewRig::Start() {
    document = std::make_unique<CTessaviewDoc>();
    m_view = std::make_unique<CTessaviewView>(system, dialogs, ports, &links);
    // The system must know the view before the create message goes out; otherwise what the view
    // sends to itself during creation would be answered with 0 and not handled.
    system.SetView(m_view.get());
    m_view->SetDocument(document.get());
    Dispatch(sys::kWmCreate);
    m_view->OnInitialUpdate();
}

void CViewRig::Destroy() {
    Dispatch(sys::kWmDestroy);
    m_destroyed = true;
}

// Delivering from one queue can fill the other, so both are emptied in turn until a round delivers
// nothing. The sum makes sure both pumps run in each round, which a short-circuiting test would
// not. Ten rounds are the limit, so two sides that keep answering each other cannot hang the test
// here.
void CViewRig::Pump() {
    for (int round = 0; round < 10; ++round)
        if (system.Pump() + ports.Pump() == 0) return;
}

// Calls the view directly, past the queue and the send lock, and returns the handler's result;
// whether the message was handled is not reported. Start must have run, as there is no view before
// it.
intptr_t CViewRig::Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    bool handled = false;
    return m_view->OnWindowMessage(message, wParam, lParam, handled);
}

}  // namespace kx::test
