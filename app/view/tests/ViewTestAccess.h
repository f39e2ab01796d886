#pragma once
// The view's state its tests set up or look at directly, where the view offers no operation for
// it (the view names this struct its friend).
#include "app/view/TessaviewView.h"

struct ViewTestAccess {
    static CWindowEx*& WindowBase(CTessaviewView& v) { return v.m_pWindowBase; }
    static CWindowEx*& WindowConnect(CTessaviewView& v) { return v.m_pWindowConnect; }
    static CWindowEx*& WindowNavi(CTessaviewView& v) { return v.m_pWindowNavi; }
    static CWindowEx*& WindowConText(CTessaviewView& v) { return v.m_pWindowConText; }
    static CButtonEx*& LogoButtons(CTessaviewView& v) { return v.m_pLogoButtons; }
    static kx::ISurface*& ConnectLineSurface(CTessaviewView& v) { return v.m_pConnectLineSurface; }
    static std::unique_ptr<BitmapImage>& Wallpaper(CTessaviewView& v) { return v.m_wallpaper; }
    static std::unique_ptr<CHelpEx>& Help(CTessaviewView& v) { return v.m_pHelp; }
    static uint32_t GridColour(const CTessaviewView& v) { return v.m_colourGrid; }
    static const kx::DividerRecord& Dividers(const CTessaviewView& v) { return v.m_dividers; }
    static std::array<int, 20>& ChainHeads(CTessaviewView& v) { return v.m_nChainHead; }
    static int& PulseLayer(CTessaviewView& v) { return v.m_nPulseLayer; }
    static std::atomic<int>& PulseRadius(CTessaviewView& v) { return v.m_nPulseRadius; }
    static std::atomic<int>& DisplayMode(CTessaviewView& v) { return v.m_nDisplayMode; }
    static int& MaxTab(CTessaviewView& v) { return v.m_nMaxTab; }
    static int& PrintColours(CTessaviewView& v) { return v.m_bPrintColours; }
    static CWindowEx* PrintWindow(const CTessaviewView& v) { return v.m_pPrintWindow; }
    static bool PrintPreview(const CTessaviewView& v) { return v.m_bPrintPreview; }
    static int& TabDropTarget(CTessaviewView& v) { return v.m_nTabDropTarget; }
    static int TabDragging(const CTessaviewView& v) { return v.m_bTabDragging; }
    static const std::wstring& RestartArgs(const CTessaviewView& v) { return v.m_strRestartArgs; }
    static int NoSaveOnExit(const CTessaviewView& v) { return v.m_bNoSaveOnExit; }
    static int InitialUpdateDone(const CTessaviewView& v) { return v.m_bInitialUpdateDone; }
    static std::vector<std::wstring>& FirstStartFiles(CTessaviewView& v) { return v.m_firstStartFiles; }
    static int& SettingsInitRequested(CTessaviewView& v) { return v.m_bSettingsInitRequested; }
};
