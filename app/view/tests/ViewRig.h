#pragma once
// The main view natively, against recording ports: one trace of what the view asks of its window
// and the system, of the parts object, of the hidden windows of the gateway and the master table
// and of the settings files, in the order it asks. The program's services come from a real
// start-up object; the settings live in a temp folder of the test's own; loggers are simulated ones
// in memory.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/Startup.h"
#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/tests/ConnectionRig.h"
#include "core/hub/SettingsFileFormat.h"
#include "platform/Text.h"
#include "tests/common/TempFolder.h"

namespace kx::test {

// The shared trace (any thread writes; the snapshots of WriteAppSettings are taken by the test).
class CTrace {
public:
    void Add(const std::string& line);
    std::vector<std::string> Lines() const;
    // The index of the first line equal to `line` at or after `from`; -1 when none.
    int Find(const std::string& line, int from = 0) const;
    bool Has(const std::string& line) const { return Find(line) >= 0; }
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// The view's window and system, recorded. Posts wait in a mailbox the test delivers.
class CRecordingSystem : public IViewSystem {
public:
    explicit CRecordingSystem(CTrace& trace);
    RectI clientRect{0, 0, 800, 600};  // the view's client area (a test may size the window)
    void SetView(CTessaviewView* view) { m_view = view; }
    // Delivers the posted messages (the view's own); the number delivered.
    int Pump();
    std::vector<uint32_t> PostedMessages() const;

    bool PostToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t SendToView(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void* ViewHandle() const override { return nullptr; }
    void InvalidateView() override { ++invalidations; }
    bool SetTimer(int id, int ms) override;
    void KillTimer(int id) override;
    void HideView() override { m_trace.Add("HideView"); }
    void AcceptDroppedFiles() override { m_trace.Add("AcceptDroppedFiles"); }
    RectI ViewClientRect() const override { return clientRect; }
    ISurface* RootSurface() override { return m_root.get(); }
    intptr_t SendToWindow(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void RestoreMainWindow() override { m_trace.Add("RestoreMainWindow"); }
    void CloseMainWindow() override { m_trace.Add("CloseMainWindow"); }
    bool IsMainWindowMinimised() const override { return false; }
    bool GetMainWindowRect(RectI& rect) const override {
        rect = {10, 20, 810, 620};
        return true;
    }
    void SetMainWindowRect(const RectI& rect) override { movedTo = rect; }
    void PumpPendingMessages() override { Pump(); }
    bool StartProgram(const std::wstring& arguments) override;
    std::unique_ptr<IProcessorLoad> OpenProcessorLoad() override;
    void MinimiseMainWindow() override { m_trace.Add("MinimiseMainWindow"); }
    void CapturePointer(bool capture) override { m_trace.Add(capture ? "CapturePointer" : "ReleasePointer"); }
    bool IsPrimaryButtonHeld() const override { return buttonHeld; }
    bool GetPointerInView(PointI& point) const override {
        point = pointer;
        return true;
    }
    bool GetWorkAreaAt(PointI, RectI& area) const override {
        area = workArea;
        return true;
    }
    void SetPointerShape(void* shape) override { pointerShape = shape; }
    void ShowEditMenu(PointI) override { m_trace.Add("ShowEditMenu"); }
    void OpenAddress(const std::wstring& address) override {
        m_trace.Add("OpenAddress " + WideToUtf8(address));
    }
    std::wstring ChooseBitmapFile() override { return chosenBitmap; }
    // The print dialog answers with a job on a page of printPage pixels (none: cancelled).
    std::unique_ptr<IPrintJob> BeginPrint(const std::wstring& documentName) override;
    // Pictures through the test's decoder (set before the view runs; called on the loader thread).
    bool DecodePicture(const std::wstring& path, int& width, int& height,
                       std::vector<uint32_t>& pixels) override {
        if (decoder) return decoder(path, width, height, pixels);
        return IViewSystem::DecodePicture(path, width, height, pixels);
    }
    std::function<bool(const std::wstring&, int&, int&, std::vector<uint32_t>&)> decoder;

    std::atomic<int> invalidations{0};
    // None unless a test gives one (a maximise then covers it); a start keeps the layout's sizes.
    RectI workArea{};
    void* pointerShape = nullptr;
    std::wstring chosenBitmap;
    bool printerAvailable = true;
    SizeI printPage{1240, 1754};
    // The printed pages as pictures (0x00BBGGRR), and the documents' names and ends.
    std::vector<std::unique_ptr<ISurface>> printedPages;
    std::vector<std::wstring> printDocuments;
    int printEnds = 0;
    bool buttonHeld = true;  // the pointer as the system has it now
    PointI pointer{};
    RectI movedTo{};  // the last rectangle given to the main window
    struct WindowMessage {
        void* window;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::vector<WindowMessage> windowMessages;

private:
    CTrace& m_trace;
    CTessaviewView* m_view = nullptr;
    std::unique_ptr<ISurface> m_root;
    // Sends from other threads are handled one at a time, as the view's window thread takes them.
    std::recursive_mutex m_sendLock;
    mutable std::mutex m_lock;
    std::vector<std::function<void()>> m_posted;
    std::vector<uint32_t> m_postedMessages;
};

// The program's windows of the view, each call recorded by its name: the log windows record their
// lines, the named dialogs answer what the test set (others: the program has none), the save dialog
// gives savePath, progress windows and the notice are only noted, the preview job draws nothing.
class CRecordingDialogs : public IViewDialogs {
public:
    explicit CRecordingDialogs(CTrace& trace) : m_trace(trace) {}
    int OpenFirstStartLanguage(CTessaviewView&) override {
        m_trace.Add("OpenLanguageDialog");
        return 0;
    }
    std::unique_ptr<IDebugLogWindow> CreateDebugWindow(CTessaviewView&, const std::wstring& name, int,
                                                       int) override;
    std::optional<int> RunNamedDialog(CTessaviewView&, const std::wstring& name, int mode) override {
        m_trace.Add("RunNamedDialog " + WideToUtf8(name) + " " + std::to_string(mode));
        const auto it = dialogAnswers.find(name);
        if (it == dialogAnswers.end()) return std::nullopt;
        return it->second;
    }
    std::wstring AskSavePath(CTessaviewView&, const std::wstring&, const std::wstring& extension,
                             const std::wstring&) override {
        m_trace.Add("AskSavePath " + WideToUtf8(extension));
        return savePath;
    }
    std::unique_ptr<IProgressWindow> ShowProgressWindow(CTessaviewView&, const std::wstring&) override {
        m_trace.Add("ShowProgressWindow");
        return nullptr;
    }
    std::unique_ptr<IProgressWindow> ShowWaitWindow(CTessaviewView&) override {
        m_trace.Add("ShowWaitWindow");
        return nullptr;
    }
    bool ShowVersionNotice(CTessaviewView&) override {
        m_trace.Add("ShowVersionNotice");
        return true;
    }
    std::unique_ptr<IPrintJob> BeginPrintPreview(CTessaviewView&, const std::wstring& name) override;
    void CloseWindows(CTessaviewView&) override { m_trace.Add("CloseWindows"); }

    std::map<std::wstring, int> dialogAnswers;
    std::wstring savePath;
    std::vector<std::wstring> debugLines;  // of the debug window CreateDebugWindow made
    int previewPages = 0;                  // pages the last preview job took

private:
    CTrace& m_trace;
};

// The settings files through the program's format, each read and write recorded; a write also
// takes what the test asks to see at that moment.
class CRecordingSettingsFormat : public ISettingsFileFormat {
public:
    explicit CRecordingSettingsFormat(CTrace& trace);
    SettingsReadResult ReadAppSettings(const std::wstring& path, AppSettingsRecord& record) override;
    bool WriteAppSettings(const std::wstring& path, AppSettingsRecord& record,
                          const std::wstring& iniFolder) override;
    SettingsReadResult ReadConditionFile(const std::wstring& path, stDeviceEntry& entry) override;
    bool WriteConditionFile(const std::wstring& path, stDeviceEntry& entry) override;
    bool PatchConditionIcon(const std::wstring& path, int x, int y) override;
    // Called at each WriteAppSettings, its lines go to the trace after "WriteAppSettings".
    std::function<std::vector<std::string>()> snapshotAtWrite;

private:
    CTrace& m_trace;
    std::shared_ptr<ISettingsFileFormat> m_real;
};

// The hidden windows of the gateway and the master table, their creation and end recorded.
class CRecordingPortFactory : public IWindowPortFactory {
public:
    explicit CRecordingPortFactory(CTrace& trace) : m_trace(trace) {}
    std::unique_ptr<IWindowPort> MakePort(IMessageTarget& target, IMessagePort* parentHint) override;
    int Pump() { return m_direct.mailbox.Pump(); }

private:
    CTrace& m_trace;
    CDirectPortFactory m_direct;
};

// What a test sets in "IniFile.cnd" before the view starts (none: a first start).
struct IniSettings {
    bool write = true;
    int autoConnect = 0;
    int backCompress = 0;
    std::wstring fastInformation = L"2.72";
    std::wstring debugParam;
    int debugMode = 0;
    int rebootFlag = 0;
};

// A program around one view: start-up services, the Ini folder in a temp folder, recording ports.
class CViewRig {
public:
    explicit CViewRig(const IniSettings& ini = {});
    ~CViewRig();
    // Constructs the view (with its creation message) and runs the initial update.
    void Start();
    // WM_DESTROY of the view.
    void Destroy();
    CTessaviewView& View() { return *m_view; }
    // Delivers what waits in the mailboxes of the view and of the hidden windows.
    void Pump();
    // Routes a message through the view's map.
    intptr_t Dispatch(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

    UniqueTempFolder folder{"kx-view"};
    CTrace trace;
    CRecordingSystem system{trace};
    CRecordingDialogs dialogs{trace};
    CRecordingPortFactory ports{trace};
    CLoggerBus bus;
    CBusLinkFactory links{bus};
    std::shared_ptr<CBoxPlatform> platform = std::make_shared<CBoxPlatform>();
    std::shared_ptr<CRecordingSettingsFormat> format;
    std::unique_ptr<ProgramStartup> startup;
    std::unique_ptr<CTessaviewDoc> document;
    std::unique_ptr<CTessaviewView> m_view;

private:
    bool m_destroyed = false;
};

}  // namespace kx::test
