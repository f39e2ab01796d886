// The table of connected loggers: 50 slots, their links and connection windows, the worker thread
// that finds, identifies and restores loggers, the UDP search, and opening and closing slots. The
// class is portable; its window (the hidden child "MasterTable" of the main view in the program) is
// an IWindowPort whose messages come back through OnWindowMessage.
//
// Slots are shared by the UI thread and the worker: one lock guards every search and change of the
// table; a free slot is taken in the same hold of the lock that found it (TakeFreeSlot on the UI
// thread, a holding CSlotFill on the worker), so two threads never fill one slot. No lock is held
// across a message to the owner. While the worker asks a logger through its slot's link (a fill,
// CSlotFill), the link is the worker's: a close of the slot meanwhile is carried out by the worker
// at the fill's end.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/ConnectionServices.h"
#include "connections/ConnectionTypes.h"
#include "connections/SearchDatagram.h"
#include "devicelink/DevIo.h"

class CSlaveTable;
class CSettingParam;
class CDataEx;
struct stDeviceEntry;

class CMasterTable : public kx::IMessageTarget, public kx::ILinkOwner {
public:
    // owner: the main view's window (messages); view: its direct calls; ports: makes our windows.
    CMasterTable(kx::IMessagePort* owner, kx::IConnectionView* view, kx::IWindowPortFactory* ports,
                 kx::ILinkFactory* links = nullptr);
    ~CMasterTable() override;
    CMasterTable(const CMasterTable&) = delete;
    CMasterTable& operator=(const CMasterTable&) = delete;

    // ---- the window
    // Creates the hidden child "MasterTable" of the owner; its creation starts the worker.
    bool Create();
    kx::IWindowPort* Port() const { return m_port.get(); }
    intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;
    int OnCreate();
    kx::IMessagePort* Owner() const { return m_owner; }
    kx::IConnectionView* View() const { return m_view; }

    // ---- accessors
    stLoggerDevice& GetSlot(int slot);
    // A copy taken under the slot lock, for threads other than the worker and the UI thread's own
    // writes (an empty slot for a number out of range).
    stLoggerDevice SlotCopy(int slot);
    void SetSlotIdentity(int slot, const std::wstring& identity);
    bool HasSession(int slot);
    CSlaveTable* GetSlaveTable(int slot);
    // Program exit: asks every high-speed transfer to stop and deletes each once it is not
    // transferring; false when one still ran after 300 passes of 100 ms.
    bool StopTransfers();
    CSettingParam* GetSettingParam(int slot);
    int GetSlotStatus(int slot);
    int SetSlotStatus(int slot, int status);
    CDataEx* GetDataHub();
    kx::IWindowPortFactory* GetPortFactory() const { return m_ports; }
    int FindFreeSlot();
    // Finds a free slot and takes it for a slot of this kind at once (status reserved until its
    // filler writes it), so the worker's searches never hand it out meanwhile; -1 when none is free.
    int TakeFreeSlot(int kind);
    // The restore's slot for a saved unit: its saved number when that is still free, else a free
    // one (a file opened meanwhile took it); taken as TakeFreeSlot does. -1 when none is free.
    int TakeRestoreSlot(int saved, int kind);
    // Gives back a slot TakeRestoreSlot took when the restore fills nothing into it.
    void ReleaseRestoreSlot(int slot);
    int GetFreeReviewCount();
    int FindSlotByIdentity(const std::wstring& identity);
    int FindSlotByAddress(const stConnectRequest& request);
    int FindSlotByRemoteService(const stRemoteServiceParam& record);
    int FindFileSlot(const std::wstring& path);
    int GetGroupSize(int slot);
    bool IsAnyGroupRecording();
    int ExecSupportedCommand(int slot, int id);
    void StartFreeRun(int slot);
    int AddGroupMember(int slot, int window, int tab, int a, int b, int c);
    int GetTmpFileItemClass(int slot, int row);
    int FindTmpFileItemKind(int slot, int kind);
    int FindTmpFileItem(int slot, int kind, int number);
    int CountTmpFileItems(int slot, int kind);
    bool OpenSlotTmpFile(int slot, const std::wstring& path);
    int CloseSlotDataFile(int slot);
    bool IsCommandSupportedBySlot(int slot, int id);
    // The group head reached from the slot along the chain links; -1 when the chain ends or loops.
    int FindChainHead(int slot);

    // ---- opening and closing
    int OpenSlot(int slot, int modelId);
    // Closes the slot: its window, free run and link. The caller waits at most kCloseFreerunPolls x
    // 10 ms for the free run; a window whose threads do not end by then (a silent logger) is taken
    // down by a closing thread (WaitClosingSlots waits for those). A slot the worker is filling is
    // closed by the worker when its fill ends (the call returns at once).
    int CloseSlot(int slot);
    static constexpr int kCloseFreerunPolls = 100;
    bool WaitClosingSlots();
    // Slots whose windows a closing thread is still taking down.
    int ClosingSlotCount() const { return m_closing.load(); }
    void CloseAllSlots();
    int OpenFileSlot(int kind);
    int OpenDemoSlot(const stDeviceEntry* entry, const std::wstring& path);
    int OpenDeviceFileSlot(int source, const std::wstring& path, int a, int b, int64_t c);
    int RegisterSlot(int slot);
    intptr_t SendRegisterSlot(int slot);
    int QueryModel(CDevIoEx* link);
    int QueryMainVersion(CDevIoEx* link);
    bool IsStandAlone(CDevIoEx* link);
    std::wstring QueryLoggerName(int slot);
    std::wstring QuerySerialNumber(int slot);
    int QueryUnitCount(CDevIoEx* link, int modelId);
    // ":INFO:CHannel?": false when the query failed.
    bool QueryChannelCount(CDevIoEx* link, int& count);
    // The link to keep using after a TCP open: the same, a new wireless-LAN link, or none (the
    // link passed in is deleted then).
    CDevIoEx* CheckWirelessLink(CDevIoEx* link);
    bool IsWlanApWithClient(CDevIoEx* link);

    // ---- the worker
    bool StopWorker();
    int GetWorkerState() const { return m_workerState.load(); }
    int GetWorkerStep() const { return m_step.load(); }
    void SetWorkerStep(int step) { m_step = step; }
    uint32_t GetWorkerTicks() const { return m_workerTicks.load(); }
    int ProbeUsb(stDeviceEntry* entry, int restore, int laterPass);
    int ConnectLanRequest();
    int ConnectComRequest();
    int ConnectRemoteRequest();
    // The restore of saved loggers: done once per pass; a connection window whose logger turned out
    // to be another model asks for it again (unless the view's connection sequence runs). The view
    // asks the worker to close the slots left waiting once the restore is done.
    void RequestRestoreAgain() { m_restoreFinished = 0; }
    bool IsRestoreFinished() const { return m_restoreFinished.load() == 1; }
    void RequestCloseStaleSlots() { m_closeStaleRequest = 1; }
    int GetRestoredPhysicalCount() const { return m_restoredPhysical; }
    int GetRestoredLogicalCount() const { return m_restoredLogical; }

    // ---- UDP search and network restart
    int SearchLan();
    int ReadSearchReply(CDevIoEx* link, const kx::Datagram& request, kx::stSearchResult& result,
                        int& counter);
    int SendNetworkRestart(uint32_t address);
    int ConfirmNetworkRestart(int modelId, uint32_t address);
    // Where the search and the restart go (255.255.255.255:8023 unless a test says otherwise).
    void SetDatagramTarget(uint32_t address, int port) {
        m_datagramAddress = address;
        m_datagramPort = port;
    }
    // The port the loggers the search finds are opened at (theirs unless a test says otherwise).
    void SetFoundLoggerPort(int port) { m_foundLoggerPort = port; }
    void SetRestartWaitMs(int ms) { m_restartWaitMs = ms; }

    // ---- restoring saved loggers
    int RestoreDevices(int pass);
    int ConnectSavedEntries();
    int RestoreLanEntry(stDeviceEntry* entry, int restore, int laterPass);
    int RestoreComEntry(stDeviceEntry* entry, int restore, int laterPass);
    int RestoreDemoEntry(stDeviceEntry* entry, int restore, int laterPass);
    int RestoreFileEntry(stDeviceEntry* entry, int restore, int laterPass);
    // The data file a saved file or demonstration entry stands for: its review file, else the one
    // its identity key names.
    std::wstring SavedFilePath(const stDeviceEntry& entry) const;

    // ---- requests and the recording owner
    bool HasPendingRequest() const;
    int GetRecordingOwnerSlot() const { return m_recordingOwnerSlot.load(); }
    int GetRecordingOwnerFlag() const { return m_recordingOwnerFlag.load(); }
    kx::ILinkFactory& Links() const { return *m_links; }

    // ---- the default command-id list the gateway sets (the stored list ends with the end mark,
    // which the count leaves out)
    std::array<int, 9> m_defaultCommandIds{};
    int m_defaultCommandCount = 0;

    // ---- kx::ILinkOwner
    kx::ILinkConnection* FindConnection(int slotHandle) override;
    void PostLinkEvent(int slotHandle, int eventIndex) override;
    std::unique_ptr<kx::ILinkDebugLog> CreateDebugLog(void* parentWindow, intptr_t ownerValue,
                                                      int slotHandle) override;

private:
    // The worker's fill of a slot: while the worker asks the slot's logger through the link it holds
    // or put in the slot, up to its registration or status change. Ending it (Finish, or the
    // destructor on the other ways out) carries out a close asked for meanwhile.
    class CSlotFill {
    public:
        CSlotFill(CMasterTable& table, int slot);
        // Finds a free slot and holds it in the same hold of the lock; Slot() is -1 when none is.
        explicit CSlotFill(CMasterTable& table);
        ~CSlotFill();
        CSlotFill(const CSlotFill&) = delete;
        CSlotFill& operator=(const CSlotFill&) = delete;
        // Ends the fill; true when the slot was closed meanwhile: its link was told goodbye and
        // deleted and the slot is free, so the filler registers nothing.
        bool Finish();
        int Slot() const { return m_slot; }

    private:
        CMasterTable& m_table;
        int m_slot;
        bool m_active = true;
    };
    static constexpr uint8_t kFilling = 1;
    static constexpr uint8_t kClosedWhileFilling = 2;

    std::atomic<int> m_restoreFinished{0};
    std::atomic<int> m_closeStaleRequest{0};
    void BuildTable();
    void MasterTableWorker();
    int Identify(int slot, CDevIoEx* link, int kind, int form);
    int IdentifyFromEntry(int slot, CDevIoEx* link, int kind, stDeviceEntry* entry, int result);
    int RestoreLinkEntry(stDeviceEntry* entry, int restore, int laterPass, bool com);
    int ProbeUsbEntry(stDeviceEntry* entry, int restore, int laterPass);
    int ConnectRequest(bool com);
    void DropRequest();
    void RestoreSavedStep() { m_step = m_savedStep.load(); }
    // The start-up's end: what its restore left pending goes, and a dialog's request that came
    // meanwhile is served next; `step` is where the worker goes on after it.
    void EndStartUp(int step);
    void DeleteLink(CDevIoEx*& link);
    std::unique_ptr<CDevIoEx> OpenRequestLink(int slot, const stConnectRequest& request, bool com,
                                              int timeoutMs, bool* nameFound = nullptr);
    // SetSlotStatus without its "unchanged" shortcut: for a slot reserved here, which the view
    // has not been told of yet.
    int SendSlotStatus(int slot, int status);
    bool IsDebugMode() const;
    int DebugModeValue() const;
    bool IsWirelessMode() const;
    bool IsDecimalComma() const;
    int ShowBox(int textId, uint32_t type, const std::wstring& suffix = std::wstring());
    void LogRestore(const std::wstring& line);
    std::wstring ModelNameOf(int modelId) const;
    void Pause(int ms) const;

    kx::IMessagePort* m_owner;
    kx::IConnectionView* m_view;
    kx::IWindowPortFactory* m_ports;
    kx::ILinkFactory* m_links;
    std::unique_ptr<kx::IWindowPort> m_port;
    std::wstring m_name = L"VELTRANO Kelmar";
    std::array<std::array<int, kx::kCommandIdEnd>, kx::kSlotCount> m_commandSupport{};
    std::array<stLoggerDevice, kx::kSlotCount> m_stLoggerDevice;
    std::array<uint8_t, kx::kSlotCount> m_fill{};  // per slot: 0, kFilling or kClosedWhileFilling
    mutable std::recursive_mutex m_slotLock;
    std::atomic<CDataEx*> m_hub{nullptr};
    int m_restoredPhysical = -1;
    int m_restoredLogical = -1;
    std::unique_ptr<stConnectRequest> m_pendingRequest;
    std::unique_ptr<stRemoteServiceParam> m_pendingRemote;
    // The worker's start-up restores saved loggers through m_pendingRequest and drops what is left
    // there: a dialog's request meanwhile waits here, with its step, until the start-up ends.
    bool m_starting = false;
    std::unique_ptr<stConnectRequest> m_requestDuringStart;
    int m_requestDuringStartStep = 0;
    mutable std::mutex m_requestLock;
    std::atomic<int> m_recordingOwnerSlot{-1};
    std::atomic<int> m_recordingOwnerFlag{0};
    std::thread m_worker;
    std::mutex m_closerLock;
    std::vector<std::thread> m_closers;  // closing threads of silent loggers' windows
    std::atomic<int> m_closing{0};
    std::atomic<bool> m_workerStarted{false};
    std::atomic<uint32_t> m_workerTicks{0};
    std::atomic<int> m_workerState{-1};  // -1 none, 0 running, 1 stop requested, 2 stopped
    std::atomic<int> m_step{0};
    std::atomic<int> m_savedStep{0};
    uint32_t m_datagramAddress = 0xFFFFFFFFu;
    int m_datagramPort = kx::kLoggerPort;
    int m_foundLoggerPort = kx::kLoggerPort;
    int m_restartWaitMs = 20000;
};
