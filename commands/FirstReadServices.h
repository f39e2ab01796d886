// What the first read of a connected logger and the re-read need of the connection window, the
// master table, the view and the program around them. The connection window implements it.
#pragma once

#include <cstdint>
#include <string>

struct stDeviceEntry;

class IFirstReadHost {
public:
    virtual ~IFirstReadHost() = default;

    // The window's master-table slot (-1 none) and its link kind (1 USB, 2 COM, 0 and 3 LAN).
    virtual int Slot() const = 0;
    virtual int LinkKind() const = 0;
    // Sends WM_APP+0x0A (slot, status) to the master-table window; its answer (0 without a window).
    virtual int NotifyMasterTable(int slot, int status) = 0;
    virtual bool HasMasterTable() const = 0;
    virtual bool HasOwnerView() const = 0;
    // The program was started with "/restart".
    virtual bool IsRestart() const = 0;
    // Appends a line to the view's connection log; a pending message 9 becomes 1660.
    virtual void AppendConnectLog(const std::wstring& label) = 0;
    // Model name text of the window and the link's identity for the connection label.
    virtual std::wstring ModelName() const = 0;
    virtual int UsbId() const = 0;
    virtual int ComPort() const = 0;
    virtual std::wstring HostName() const = 0;
    virtual uint32_t IpAddress() const = 0;  // first octet in the highest byte
    virtual int Port() const = 0;
    // Identity text of a slot (WM_APP+0x23 to the master table); empty when unknown.
    virtual std::wstring IdentityText(int slot) = 0;
    // Saved entry i (0..99) of the tab device manager; none past the end.
    virtual const stDeviceEntry* SavedEntry(int index) = 0;
    // Data order rebuilt, time/div from sampling, temporary-file controllers made, Excel settings copied.
    virtual void PrepareTmpFiles() = 0;
    virtual void DropTmpFiles() = 0;
    // Re-read: background worker, reconnect, view refresh and the free run's buffer.
    virtual void StopBackgroundWorker() {}
    virtual void StartBackgroundWorker() {}
    virtual int Reconnect() { return 1; }
    virtual void RefreshView() {}
    virtual void FreerunClearBuffer() {}
    virtual void ApplyExcelSetting() {}
};

namespace kx {
// "No.%d: %s(%s) %s": slot + 1, model name, interface text by link kind, "[Rec]" when recording.
std::wstring MakeConnectionLabel(int slot, const std::wstring& model, int linkKind, int usbId, int comPort,
                                 const std::wstring& host, uint32_t ip, int port, bool recording);
}  // namespace kx
