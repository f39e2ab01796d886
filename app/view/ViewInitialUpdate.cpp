// Construction and the ordered initial update of the main view: the data hub, the screen objects,
// the layouts, the loggers' machinery (gateway, master table, tab manager), the wave-draw thread,
// the recording objects, the debug window, and last the automatic connection or the background
// worker, the version notice and the 3000 ms timer. Later steps read what earlier ones load.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/shell/AppFlags.h"
#include "app/view/AgingScript.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewDataSearch.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewFrameDrag.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewLogWindows.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewMenus.h"
#include "app/view/ViewRequestThread.h"
#include "app/view/ViewTabSet.h"
#include "app/view/ViewTimers.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/AppGateway.h"
#include "connections/BackgroundWorker.h"
#include "connections/ConnectionServices.h"
#include "connections/MasterTable.h"
#include "connections/Recording.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/FileOps.h"
#include "core/util/ProgramFolders.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/BalloonHelp.h"
#include "uikit/BitmapImage.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

using kx::view::kSpanTimer;
using kx::view::kSpanTimerMs;

namespace {

// A bitmap of the "Res" folder; an empty object when the file is missing.
std::unique_ptr<BitmapImage> LoadResBitmap(kx::ISurface* owner, kx::ISurface* window, const wchar_t* name) {
    auto bitmap = std::make_unique<BitmapImage>(owner);
    bitmap->LoadFromFile(window, ResolveModulePath(std::wstring(L"Res\\") + name));
    return bitmap;
}

// A saved window rectangle counts as unset when top and bottom are both -1 or all four are negative.
bool IsRectSet(const kx::stIntRect& r) {
    if (r.top == -1 && r.bottom == -1) return false;
    return !(r.left < 0 && r.top < 0 && r.right < 0 && r.bottom < 0);
}

}  // namespace

std::wstring TessaviewVersionText() {
    return kx::FormatW(L"%ls%0d.%02d", L"", 2, 72);
}

CTessaviewView::CTessaviewView(kx::IViewSystem& system, kx::IViewDialogs& dialogs,
                               kx::IWindowPortFactory& ports, kx::ILinkFactory* links)
    : m_system(system), m_dialogs(dialogs), m_portFactory(ports), m_links(links) {
    if (kx::IGraphics* graphics = kx::GetGraphics()) {
        m_pViewSurface = graphics->CreateSurface();
        m_pViewExSurface = graphics->CreateSurface();
    }
    m_pBalloonCtl = std::make_unique<BalloonHelpCtl>();
    m_pBalloonCtl->m_pTarget = m_pViewSurface.get();
    m_pTextReader = std::make_unique<CTextReader>();
    m_nChainHead.fill(-1);
    m_pProcessorLoad = m_system.OpenProcessorLoad();
    m_ports = std::make_unique<kx::CViewPorts>(*this);
    m_logWindows = std::make_unique<kx::CViewLogWindows>(*this);
    m_fileCommands = std::make_unique<kx::CViewFileCommands>(*this);
    m_connection = std::make_unique<kx::CViewConnectionPass>(*this);
    m_fftPage = std::make_unique<kx::CViewFftPage>(m_system);
    m_aging = std::make_unique<kx::CViewAgingScript>(*this);
    m_linkLogs = std::make_unique<kx::CViewLinkLogs>(*this);
    m_dataBlocks = std::make_unique<kx::CViewDataBlocks>();
    m_tabs = std::make_unique<kx::CViewTabSet>(*this);
    m_menus = std::make_unique<kx::CViewMenus>();
    m_dataSearch = std::make_unique<kx::CViewDataSearch>();
    m_frameDrag = std::make_unique<kx::CViewFrameDrag>(m_system);
    m_requests = std::make_unique<kx::CViewRequestThread>(
        m_system,
        [this] { return m_fileCommands->IsConvertDialogOpen(); },
        [this] { AddDebugLog(L"View request queue full: the oldest unit request was dropped"); });
    m_waveDraw = std::make_unique<kx::CViewWaveDrawThread>(m_system, static_cast<kx::IWaveDrawHost&>(*this));
}

CTessaviewView::~CTessaviewView() {
    // A view destroyed without its window's WM_DESTROY (a failed start) still ends its threads.
    if (!m_bDestroying) OnDestroy();
}

intptr_t CTessaviewView::OnCreate(uint32_t, uintptr_t, intptr_t) {
    m_system.HideView();
    return 0;
}

void CTessaviewView::OnInitialUpdate() {
    // 1. The base step (nothing of ours).
    if (m_pDocument == nullptr) return;
    // 2.
    m_bDrawLock = 0;
    SetScreenHold(0);
    m_bReviewFileChanging = 0;
    m_fileCommands->EndFftCapture();

    // 3. The system bitmap, compatible with the window's surface.
    m_pSystemBitmap = LoadResBitmap(m_pViewSurface.get(), m_system.RootSurface(), L"System.bmp");

    // 4. The data hub; the view's ports reach the layers below from now on.
    m_pDataEx = GetDataEx();
    if (m_pDataEx == nullptr) return;
    m_ports->Install(*m_pDataEx);
    m_pDataEx->m_pSkinBitmap = m_pSystemBitmap.get();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_pDataEx->FreeHitRegion(-1);
    m_pDataEx->InitCursors();
    const int firstLoad = m_pDataEx->LoadSettingsFile();

    // 5. The view rectangle: the saved one when the first load read it and it is set. A maximised
    // start covers the work area: the screen is built at that size, so that places the settings
    // kept in its pixels are not scaled from a size the screen never shows. Without a settings
    // file the defaults maximise too, and the PC and trash icons' first places (worked out on the
    // connection screen's size, and saved by the first start's language choice before the view
    // follows the frame) must be those of the screen the user sees.
    kx::RectI rect = m_system.ViewClientRect();
    const kx::stIntRect& saved = m_pDataEx->GetIniFile()->WindowRect;
    if (firstLoad == 1 && IsRectSet(saved)) rect = {saved.left, saved.top, saved.right, saved.bottom};
    const bool maximised = firstLoad != 1 || m_pDataEx->GetIniFile()->MaxSizeFlag == 1;
    kx::RectI area;
    if (maximised && m_system.GetWorkAreaAt({rect.left, rect.top}, area) && area.right > area.left &&
        area.bottom > area.top)
        rect = area;
    const int width = std::max(1, rect.right - rect.left);
    const int height = std::max(1, rect.bottom - rect.top);

    // 6. Dropped files (their handling is the opening of dropped files).
    m_system.AcceptDroppedFiles();
    // 7.
    m_nChainHead.fill(-1);
    // 8. The two view surfaces.
    m_colourPanel = kx::Rgb(16, 16, 16);
    m_colourWhite = kx::Rgb(255, 255, 255);
    if (m_pViewSurface) {
        m_pViewSurface->Create(32, m_system.RootSurface(), width, height, L"View Class", kx::Rgb(255, 0, 0));
        m_pViewSurface->FillRect(kx::Rgb(255, 0, 0), 0, 0, 0, 0);
    }
    if (m_pViewExSurface) {
        m_pViewExSurface->Create(m_pDataEx->GetIniFile()->DefaultColorBit,
                                 m_system.RootSurface(),
                                 width,
                                 height,
                                 L"ViewEx Class",
                                 m_colourPanel);
        m_pViewExSurface->FillRect(m_colourPanel, 0, 0, 0, 0);
    }
    // 9. The grid bitmaps (their pattern brushes belong to the drawing of the windows).
    m_pGridBitmapB = LoadResBitmap(m_pViewSurface.get(), m_system.RootSurface(), L"GridB.bmp");
    m_pGridBitmapW = LoadResBitmap(m_pViewSurface.get(), m_system.RootSurface(), L"GridW.bmp");

    // 10. The settings' two font records: the first fixed, the second from language text 10
    // (faces and sizes, so that each language brings fonts with its glyphs); the view font from
    // the first.
    AppSettingsRecord& settings = *m_pDataEx->GetIniFile();
    LoadFontSettings(settings);
    m_LogFont = kx::stLogFont{};
    m_LogFont.height = settings.FirstFont.Value[1];
    m_LogFont.quality = kx::kDraftQuality;
    m_LogFont.faceName = settings.FirstFont.FaceName.substr(0, 31);
    if (kx::IGraphics* graphics = kx::GetGraphics()) m_Font = graphics->CreateFontObject(m_LogFont);

    // 11. The balloon-help control with the rectangle's size.
    m_pBalloonCtl->Create(width, height, m_pDataEx);
    // 12, 13. Drawers, channel list, scale strips and pens: made with the first screen that needs them
    // (ViewWindowDrawing.cpp, ViewChannelList.cpp).
    // 14.
    for (int& region : m_nHitRegion) region = m_pDataEx->AllocHitRegion(L"CTessaviewView");
    // 15.
    if (m_pDataEx->GetDebugMonitor() != nullptr) m_pDataEx->m_nDebugLevel = 2;

    // 16. Layout: the window table, "Window_Base" with its logo buttons and texts.
    m_pWindowExCtrl = std::make_unique<CWindowExCtrl>(m_pDataEx);
    m_pWindowBase = m_pWindowExCtrl->CreateWindowEx(L"Window_Base");
    if (m_pWindowBase) {
        m_pWindowBase->SetSize(width, m_pWindowBase->GetHeight());
        m_pLogoButtons = m_pWindowBase->GetButtonSet(m_pWindowBase->AddButtonSet(L"Button_Logo", -1));
        m_pBaseTexts = m_pWindowBase->GetTextSet(m_pWindowBase->AddTextSet(L"Text_Base", -1));
    }
    // 17. Help strip, the program-wide balloon help and the measuring text.
    m_pHelp = std::make_unique<CHelpEx>(m_pDataEx);
    m_pHelp->Create(m_pWindowExCtrl.get());
    // The help strip along the view's bottom (the rebuild places it again on every resize).
    PlaceHelpStrip(width, height);
    m_pHelp->SetHelpText(L"Tessaview " + TessaviewVersionText(), -1);
    if (CBalloonHelp* old = kx::GetBalloonHelp(); old == nullptr) {
        auto* balloon = new CBalloonHelp(m_pViewSurface.get(), m_pDataEx);
        balloon->Init();
        kx::SetBalloonHelp(balloon);
        m_bBalloonMade = 1;
    }
    if (m_pWindowBase)
        m_pMeasureText = std::make_unique<CTextEx>(m_pWindowBase, 1, m_LogFont.height, m_LogFont.faceName, 0);
    // 18. The control panel and its pages: with the menus (step 21).
    // 19. The connection screen's window and buttons.
    m_pWindowConnect = m_pWindowExCtrl->CreateWindowEx(L"Window_Connect");
    if (m_pWindowConnect)
        m_pConnectButtons =
            m_pWindowConnect->GetButtonSet(m_pWindowConnect->AddButtonSet(L"Button_Connect", -1));
    // The label and trash sizes a drag widens and gives back.
    m_szStdLabel =
        m_pConnectButtons ? m_pConnectButtons->GetButtonExtent(kx::view::kLabelButtonBase) : kx::SizeI{};
    m_szStdTrash =
        m_pConnectButtons ? m_pConnectButtons->GetButtonExtent(kx::view::kTrashButton) : kx::SizeI{};
    // 20.
    m_pWindowNavi = m_pWindowExCtrl->CreateWindowEx(L"Window_Navi");
    if (m_pWindowNavi) {
        m_pWindowNavi->AddButtonSet(L"Button_Navi", -1);
        m_pWindowNavi->SetShowState(2);  // shown by a tab's drag only
    }
    m_pWindowConText = m_pWindowExCtrl->CreateWindowEx(L"Window_ConText");
    if (m_pWindowConText) {
        m_pWindowConText->AddButtonSet(L"Button_ConText", -1);
        m_pWindowConText->SetShowState(2);  // hidden: the pop-up menus show their own windows
    }
    // 21.
    BuildMenus();  // the pop-up windows' controller and the control panel (ViewCommands.cpp)
    // 22. The wallpaper of the setting WallBmp, else "Wall.bmp" of "Res".
    const std::wstring wall = !settings.WallBmp.empty() && kx::Exists(settings.WallBmp)
                                  ? settings.WallBmp
                                  : GetResFolder() + L"Wall.bmp";
    SetWallpaper(wall);
    // 23. The screen for the view rectangle.
    RebuildScreen(1, width, height, -1);
    m_nPulseLayer = -1;
    m_pConnectLineSurface = nullptr;
    // The connection screen's lines lie under its buttons, on a layer of their own when the
    // layout gives the window none.
    if (m_pWindowConnect) {
        bool lines = false;
        for (int slot = 0; slot < kx::kWindowLayerSlots; ++slot)
            if (kx::ISurface* layer = m_pWindowConnect->GetLayer(slot))
                lines |= layer->GetName() == L"WindowConnectLineLayer";
        const kx::SizeI area = m_pWindowConnect->GetContentSize();
        if (!lines) m_pWindowConnect->AddLayer(L"WindowConnectLineLayer", 0, 1, -1, area.cx, area.cy);
    }
    if (m_pWindowConnect) {
        for (int slot = 0; slot < kx::kWindowLayerSlots; ++slot) {
            kx::ISurface* layer = m_pWindowConnect->GetLayer(slot);
            if (layer == nullptr) continue;
            if (m_nPulseLayer == -1 && layer->GetName() == L"ConnectScreen") m_nPulseLayer = slot;
            if (!m_pConnectLineSurface && layer->GetName() == L"WindowConnectLineLayer")
                m_pConnectLineSurface = layer;
        }
    }
    // 24.
    m_connection->ClearStopRequest();
    SetConnectButtonState(1);

    // 25. The full settings load: defaults, "IniFile.cnd", every saved logger's condition file.
    m_pDataEx->LoadAllSettings();
    m_nMaxTab = settings.MaxTab;
    m_pDataEx->m_nMaxTabs = settings.MaxTab;

    // 26. The gateway, whose creation builds the table of loggers and the master table's window.
    m_pGateway = std::make_unique<CAppGateway>(
        &m_ports->OwnerPort(), &m_ports->ConnectionView(), &m_portFactory, m_links);
    m_pDocument->m_pAppGateway = m_pGateway.get();
    m_pGateway->SetOwnerDocument(m_pDataEx);
    m_pGateway->Create();
    m_pDocument->m_pMasterTable = m_pGateway->GetMasterTable();
    if (CMasterTable* table = m_pDocument->m_pMasterTable) table->Create();

    // 27. The tab manager with the saved entries (ViewTabs.cpp).
    BuildTabManager();
    // 28. The connection screen.
    SetDisplayMode(1, 1);  // ViewLayout.cpp
    SetDisplayMode(2, 1);
    if (m_pWindowConnect) m_pWindowConnect->SetShowState(m_pWindowConnect->GetShowState());
    // 29. The wave-draw thread (it starts paused).
    m_waveDraw->Start(m_pDataEx ? m_pDataEx->GetIniFile() : nullptr);
    // 30. The recording front (the panels come with the channel list).
    m_pRecording = std::make_unique<CRecording>(&m_ports->RecordingView(), GetMasterTable());
    // 31.
    m_bInitialUpdateDone = 1;
    m_redraws.AskRebuild();
    m_redraws.RaiseIfIdle(1);
    // 32. First start: the language page.
    if (m_pDataEx->m_bIniFileLoaded == 0) m_dialogs.OpenFirstStartLanguage(*this);
    // 33.
    EmptyTempFolder();
    // 34. The debug window in debug mode.
    m_connection->SetAutoConnectFlag(settings.AutoConnectFlag);
    if (m_pLogoButtons) m_pLogoButtons->SetButtonState(6, 2);
    if (settings.DebugMode != 0) {
        m_logWindows->OpenDebugWindow(settings.DebugLogOn != 0);
        if (m_pLogoButtons) m_pLogoButtons->SetButtonState(6, 1);
    }
    // 35.
    m_connection->SetRequested(false);
    StopAutoConnect();
    if (!m_connection->IsBusy() && !IsPulseRunning()) ResetConnectWait();
    // 36.
    if (m_connection->AutoConnectFlag() == 1) {
        m_connection->SetRequested(true);
        ApplyMultiWindowSet();
    }
    // 37.
    SetDisplayMode(2, 1);
    RequestWindowRedraw(1, -1);
    if (settings.DebugParam == L"WR") {
        kx::SetRestartFlag(true);
        kx::ConnectionEnvironment environment = kx::GetConnectionEnvironment();
        environment.restartFlag = true;
        kx::SetConnectionEnvironment(std::move(environment));
    }
    m_connection->ResetResult();
    // 38. The automatic connection, or the background worker.
    if (m_connection->AutoConnectFlag() == 1) {
        StartAutoConnect();
    } else if (m_connection->AutoConnectFlag() == 0) {
        BackgroundWorker& worker = GetBackgroundWorker();
        worker.Setup(&m_ports->BackgroundView());
        if (settings.BackCompress != 0) worker.StartThread();
    }
    m_connection->SettleStart();  // the master table's worker takes its start-up path now
    // 39. The version notice.
    if (!kx::IsRestartFlag() && TessaviewVersionText() != settings.FastInformation)
        m_system.PostToView(kx::WM_APP_VERSION_NOTICE, 0, 0);
    // 40.
    m_system.SetTimer(kSpanTimer, kSpanTimerMs);
    // The screen is built: its drawing starts (the screen layout's rebuilds pause and resume it).
    ResumeWaveDrawThread();
    // A damaged settings file was set aside by the hub: the operator hears of it once the window shows.
    const std::wstring problem = m_pDataEx->TakeSettingsProblemText();
    if (!problem.empty()) {
        auto* text = new std::wstring(problem);
        if (!m_system.PostToView(kx::WM_APP_ERROR_BOX, reinterpret_cast<uintptr_t>(text), 0)) delete text;
    }
}

void CTessaviewView::EmptyTempFolder() {
    // The temporary folder's files and sub-folders; the folder stays.
    const std::wstring folder = GetTempFolder();
    if (kx::Exists(folder)) {
        DeleteFolderTree(folder);
        CreateFolderPath(folder);
    }
}

void CTessaviewView::SetConnectButtonState(int state) {
    m_connection->SetState(state);
    ApplyConnectButtonLook(m_connection->State());  // ViewConnection.cpp
}

void CTessaviewView::ResetConnectWait() {
    // The pulse circle of the connection screen starts, only where it has its layer: the circle's
    // drawing grows it to its end, and a circle nothing grows would ask for frames for ever.
    if (m_nPulseLayer != -1) m_nPulseRadius = 0;
    // The master table's wait ends: an idle worker starts a new pass over USB and the LAN search.
    if (CMasterTable* table = GetMasterTable()) {
        const int step = table->GetWorkerStep();
        if (step == 14 || step > 17) table->SetWorkerStep(0);
    }
}
