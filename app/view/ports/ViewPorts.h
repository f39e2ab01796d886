#pragma once
// The view as the layers below reach it: one small adapter per seam, all over the one view and
// one shared port (the operations several seams have: posts and sends to the view, the debug-log
// line, redraw requests, the frame counter). CViewPorts makes them with the view, installs the
// program-wide ones at the initial update (Install) and removes them before the hub goes (Remove).
// A seam operation whose owner is not built yet answers "none" in its adapter, with the owner
// named.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commands/SlaveServices.h"
#include "connections/BackgroundWorker.h"
#include "connections/ConnectionServices.h"
#include "connections/DualSampling.h"
#include "connections/Recording.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/HubInterfaces.h"
#include "core/hub/ViewStateHost.h"
#include "devicelink/dispatch/DispatchServices.h"
#include "fileheader/HeaderEnvironment.h"
#include "menus/MenuHost.h"
#include "pages/PageHost.h"
#include "settings/SettingsEnvironment.h"
#include "tabs/model/TabEx.h"
#include "uikit/UiView.h"
#include "waveform/WaveView.h"

class CDataEx;
class CTessaviewView;

namespace kx {

// What every adapter shares.
class CViewPort {
public:
    explicit CViewPort(CTessaviewView& view) : m_view(view) {}
    bool PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    intptr_t SendViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void AddDebugLog(const std::wstring& text);
    // The view's redraw flag (a whole redraw at the next frame).
    void SetRedrawFlag();
    int FrameCounter() const { return m_frames.load(); }
    void AdvanceFrameCounter() { ++m_frames; }
    // The RAM-save event stack (pairs of slots, last in first out).
    void PushRamSaveEvent(int value);
    bool PopRamSaveEvent(int& value);
    CTessaviewView& View() const { return m_view; }

private:
    CTessaviewView& m_view;
    std::atomic<int> m_frames{0};
    std::mutex m_stackLock;
    std::vector<int> m_ramSaveEvents;
};

// The view's window as the gateway's and the master table's owner.
class COwnerPort : public IMessagePort {
public:
    explicit COwnerPort(CViewPort& port) : m_port(port) {}
    bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    CViewPort& m_port;
};

class CUiViewPort;
class CHubViewPort;
class CViewStateHostPort;
class CConnectionViewPort;
class CRecordingViewPort;
class CTmpFileHostPort;
class CDualSamplingViewPort;
class CBackgroundViewPort;
class CSlaveViewPort;
class CFileHeaderEnvironmentPort;
class CSettingsEnvironmentPort;
class CMenuHostPort;
class CPageHostPort;
class CWaveViewPort;
class CTabHostPort;
class CShortcutHostPort;

class CViewPorts {
public:
    explicit CViewPorts(CTessaviewView& view);
    ~CViewPorts();
    CViewPorts(const CViewPorts&) = delete;
    CViewPorts& operator=(const CViewPorts&) = delete;

    // Installs the program-wide seams (toolkit view, hub view and view state, command layers'
    // view, temporary files' host, dual-sampling view, header and settings environments).
    void Install(CDataEx& hub);
    // Removes what Install put in place (only what still points at these adapters).
    void Remove();
    bool IsInstalled() const { return m_hub != nullptr; }

    CViewPort& Shared() { return m_port; }
    void AdvanceFrameCounter() { m_port.AdvanceFrameCounter(); }
    IMessagePort& OwnerPort() { return m_owner; }
    IUiView& UiView();
    IHubView& HubView();
    IViewStateHost& ViewStateHost();
    IConnectionView& ConnectionView();
    IRecordingView& RecordingView();
    ITmpFileHost& TmpFileHost();
    IDualSamplingView& DualSamplingView();
    // A display window's dual-sampling strip, each time its panels are drawn.
    void RefreshDualSamplingStrip(int window);
    IBackgroundView& BackgroundView();
    ISlaveView& SlaveView();
    IFileHeaderEnvironment& FileHeaderEnvironment();
    ISettingsEnvironment& SettingsEnvironment();
    IMenuHost& MenuHost();
    IPageHost& PageHost();
    // Given to the drawers and the tabs when they are made.
    IWaveView& WaveView();
    ITabHost& TabHost();

private:
    CViewPort m_port;
    COwnerPort m_owner;
    std::unique_ptr<CUiViewPort> m_ui;
    std::unique_ptr<CHubViewPort> m_hubView;
    std::unique_ptr<CViewStateHostPort> m_viewState;
    std::unique_ptr<CConnectionViewPort> m_connection;
    std::unique_ptr<CRecordingViewPort> m_recording;
    std::unique_ptr<CTmpFileHostPort> m_tmpFiles;
    std::unique_ptr<CDualSamplingViewPort> m_dualSampling;
    std::unique_ptr<CBackgroundViewPort> m_background;
    std::unique_ptr<CSlaveViewPort> m_slave;
    std::unique_ptr<CFileHeaderEnvironmentPort> m_headers;
    std::unique_ptr<CSettingsEnvironmentPort> m_settings;
    std::unique_ptr<CMenuHostPort> m_menus;
    std::unique_ptr<CPageHostPort> m_pages;
    std::unique_ptr<CWaveViewPort> m_wave;
    std::unique_ptr<CTabHostPort> m_tabs;
    std::unique_ptr<CShortcutHostPort> m_shortcuts;
    CDataEx* m_hub = nullptr;
    SlaveCommandHost m_previousSlaveHost;
    // The dispatcher's host (FileCommands.h).
    std::unique_ptr<::IDispatchHost> m_dispatch;
};

}  // namespace kx
