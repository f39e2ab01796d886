#pragma once
// The application object of Tessaview: the command line, the single instance (a second start
// hands its data files to the first with WM_COPYDATA and ends), the start-up of the system's
// services, the frame, the document and the view, the files passed from outside, the message-box
// hook and the exit step. Everything runs on the UI thread.
#include <winsock2.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/CommandLine.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDialogs.h"
#include "app/win/MainFrame.h"
#include "app/win/ViewWindow.h"

class CTessaviewApp {
public:
    CTessaviewApp();
    ~CTessaviewApp();

    // Start-up; false ends the program (a second instance, a failed start).
    bool InitInstance();
    int ExitInstance(int code);
    void ParseOwnCommandLine(CKXCommandLineInfo& info) const;
    int ProcessShellCommandAndFiles(const CKXCommandLineInfo& info);
    // A data file passed from outside: 1 done or skipped, 0 nothing to open it into.
    int OpenDataFile(const std::wstring& path);
    void ReplayPassedFiles(const CKXCommandLineInfo& info);
    bool OnDDECommand(const std::wstring& command);
    // Every box of the program: the title "Tessaview".
    int DoMessageBox(const std::wstring& prompt, UINT type, UINT helpId);
    void OnAppAbout();
    void PreLoadState();

    HWND MainWindow() const { return m_frame ? m_frame->GetHandle() : nullptr; }
    CTessaviewView* View() const { return m_viewWindow ? m_viewWindow->View() : nullptr; }

private:
    // The second instance's part: the first one's window to the front, the paths handed over.
    void HandOver(const CKXCommandLineInfo& info);
    // The class library's shell command: the frame, the document and the view with its update.
    bool ProcessShellCommand();
    void RegisterShellFileTypes();

    std::vector<std::wstring> m_args;
    HANDLE m_hMutex = nullptr;
    int m_bStartupPending = 1;
    bool m_bReplayPassedFiles = false;  // the first start's restart: its files replay at once
    bool m_oleReady = false;
    bool m_socketsReady = false;
    std::wstring m_loadedText300;
    std::unique_ptr<kx::IViewDialogs> m_dialogs;
    std::unique_ptr<CTessaviewDoc> m_document;
    std::unique_ptr<kx::CMainFrame> m_frame;
    std::unique_ptr<kx::CTessaviewViewWnd> m_viewWindow;
};
