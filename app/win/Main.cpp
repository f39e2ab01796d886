// Tessaview's entry: the program's services, the application object and its message loop.
#include <winsock2.h>
#include <windows.h>

#include "app/startup/Startup.h"
#include "app/win/ProgramCrcCheckView.h"
#include "app/win/ProgramFileWindows.h"
#include "app/win/TessaviewApp.h"
#include "commands/SlaveServices.h"
#include "connections/win/DlgFastTrans.h"
#include "core/hub/DataEx.h"
#include "pages/OutputSources.h"
#include "pages/win/DataPageWindows.h"
#include "pages/win/PageWindow.h"
#include "platform/win/MessageLoop.h"
#include "uikit/Graphics.h"
#include "uikit/win/BitmapDrawEx.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    int code = 0;
    {
        // The CRC check's windows and the high-speed transfer's dialog, for the connection windows.
        const CTessaviewApp* running = nullptr;
        kx::CProgramCrcCheckView crcCheckView(
            [&running] { return running ? running->MainWindow() : nullptr; },
            [] { return kx::PeekDataEx(); });
        kx::StartupOptions options;
        options.connectionEnvironment.crcCheckView = &crcCheckView;
        options.connectionEnvironment.makeFastTransDialog = &kx::MakeFastTransDialog;
        kx::ProgramStartup startup(std::move(options));
        kx::SetGraphics(kx::CreateGdiGraphics());
        // The settings pages open as dialogs over their templates, over the program's window.
        kx::CWin32PageRunner pageRunner([&running] { return running ? running->MainWindow() : nullptr; });
        kx::SetPageRunner(&pageRunner);
        kx::InstallDataPageWindows();
        // ---- the analog-output load's generators and PC data files
        kx::CProgramOutputSources outputSources;
        kx::SlaveCommandHost slaveHost = kx::GetSlaveCommandHost();
        slaveHost.outputSources = &outputSources;
        kx::SetSlaveCommandHost(slaveHost);
        // The file commands' dialogs, folders and archiver.
        kx::CProgramFileWindows fileWindows([&running] { return running ? running->MainWindow() : nullptr; });
        kx::SetFileWindows(&fileWindows);
        {
            CTessaviewApp app;
            running = &app;
            if (app.InitInstance()) code = kx::RunMessageLoop();
            code = app.ExitInstance(code);
            running = nullptr;
        }
        kx::SetFileWindows(nullptr);
        slaveHost = kx::GetSlaveCommandHost();
        slaveHost.outputSources = nullptr;
        kx::SetSlaveCommandHost(slaveHost);
        kx::SetPageRunner(nullptr);
        kx::SetGraphics(nullptr);
    }
    return code;
}
