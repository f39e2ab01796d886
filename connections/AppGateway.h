// The one front door from the rest of the program to the connected loggers: the hidden child window
// "AppGateway" of the main view, whose creation builds the table of loggers, and slot-based access to
// a logger's connection window, settings, command layer and main temporary-file controller. The class
// is portable; its window is an IWindowPort (a Win32 hidden child in the program).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "connections/ConnectionServices.h"
#include "connections/ConnectionTypes.h"

class CMasterTable;
class CSlaveTable;
class CSettingParam;
class CSlaveCommand;
class CDataEx;

namespace kx {

// What another part keeps in one of the gateway's 50 slot objects; the gateway only deletes them.
class IGatewaySlotObject {
public:
    virtual ~IGatewaySlotObject() = default;
};

}  // namespace kx

class CAppGateway : public kx::IMessageTarget {
public:
    // owner: the main view's window (the master table's owner); view: its direct calls; ports: makes
    // our windows; links: the slots' links (null: the default ones).
    CAppGateway(kx::IMessagePort* owner, kx::IConnectionView* view, kx::IWindowPortFactory* ports,
                kx::ILinkFactory* links = nullptr);
    ~CAppGateway() override;
    CAppGateway(const CAppGateway&) = delete;
    CAppGateway& operator=(const CAppGateway&) = delete;

    // The document the view hands over before the window is made.
    void SetOwnerDocument(CDataEx* document) { m_ownerDocument = document; }
    CDataEx* GetOwnerDocument() const { return m_ownerDocument; }
    // 1 after construction; kept for the parts that mark the gateway.
    uint32_t GetFlags() const { return m_flags; }
    // Creates the hidden child "AppGateway" (id 1234) of the owner's window; its creation builds the
    // master table. False when the window could not be made (no master table then).
    bool Create();
    kx::IWindowPort* Port() const { return m_port.get(); }
    intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;

    CMasterTable* GetMasterTable() const { return m_table.get(); }
    CSlaveTable* GetSlaveTable(int slot) const;
    CSettingParam* GetSettingParam(int slot) const;
    CSlaveCommand* GetSlaveCommand(int slot) const;
    // The window's command layer as the connection code sees it (the basic layer included).
    kx::ISlaveCommandLayer* GetCommandLayer(int slot) const;
    kx::ITmpFileCtrl* GetTmpFileCtrlEx(int slot) const;
    void EndSlotRecording(int slot);
    // Asks the owner's window for the document and keeps it.
    CDataEx* QueryDocument();
    CDataEx* GetDocument() const { return m_document; }

    // Objects other parts keep per slot; replaced ones are deleted.
    void SetSlotObject(int slot, std::unique_ptr<kx::IGatewaySlotObject> object);
    kx::IGatewaySlotObject* GetSlotObject(int slot) const;

private:
    int OnCreate();
    void OnDestroy();

    kx::IMessagePort* m_owner;
    kx::IConnectionView* m_view;
    kx::IWindowPortFactory* m_ports;
    kx::ILinkFactory* m_links;
    std::unique_ptr<kx::IWindowPort> m_port;
    CDataEx* m_ownerDocument = nullptr;
    std::vector<uint8_t> m_scratch;
    std::array<std::unique_ptr<kx::IGatewaySlotObject>, kx::kSlotCount> m_slotObjects;
    std::unique_ptr<CMasterTable> m_table;
    CDataEx* m_document = nullptr;
    uint32_t m_flags = 1;
};

// Byte size of one data item of a kind.
int GetDataItemSize(int kind);
