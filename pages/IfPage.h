#pragma once
// The interface page: a logger's USB ID (written at every change) and its network settings, sent
// together by the network restart, which then reads the addresses back. One class per model line;
// which rows a model shows and its keep-alive choices are rows of one table.
#include <cstdint>
#include <memory>
#include <string>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& IfPageTemplate();

// An IPv4 address as the page shows it ("192.168.0.10", first octet in the high byte), and back;
// false for anything but four numbers 0..255 joined by dots.
std::wstring FormatIpv4(uint32_t address);
bool ParseIpv4(const std::wstring& text, uint32_t& address);
// A host name the logger may be given: letters, digits and "-" (an empty text is sent as a blank).
bool IsSafeHostName(const std::wstring& text);

class CDlgIfMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 12;
    static constexpr int kOwnLabel = 239;

    CDlgIfMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &IfPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    virtual int FillUsbId();
    virtual int FillDhcp();
    virtual int FillIpAddress();
    virtual int FillSubnetMask();
    virtual int FillGateway();
    virtual int FillDns();
    virtual int FillPort();
    virtual int FillKeepAlive();
    virtual int FillHostName();
    virtual int FillRestart();
    virtual int FillMacAddress();
    virtual int PutIpAddress();
    virtual int PutSubnetMask();
    virtual int PutGateway();
    virtual int PutDns();
    virtual int PutPort();
    virtual int PutKeepAlive();
    virtual int PutHostName();
    virtual int EnableIpAddress(bool on);
    virtual int EnableSubnetMask(bool on);
    virtual int EnableGateway(bool on);
    virtual int EnableDns(bool on);
    virtual int RereadAddresses();
    virtual int LockPage() { return 1; }

    void OnUsbIdChange();
    // A change of an address field: nothing is sent until the restart; a text that is no address
    // is marked (the edit stands for the address control, which takes only addresses). 0.
    int OnAddressFieldChanged(int controlId);
    void OnDhcpOff();
    void OnDhcpOn();
    int OnRestartNetwork();

    int m_nStateWord = -1;
    int m_nRowFlag = 1;
    // The address and port the logger had when the page opened (where a LAN link reaches it).
    uint32_t m_nLinkAddress = 0;
    int m_nLinkPort = 0;

protected:
    bool LanLinked() const { return m_nStateWord == 0 || m_nStateWord == 3; }
    // The common steps of a fill: enabled, hidden without the row flag, the enable rule.
    bool CommonSteps(int controlId, bool rowFlag = true);
    int FillAddress(int controlId, int labelId, uint32_t address);
    int PutAddress(int commandId, int controlId, uint32_t& cached);
    // One interface command with its texts or code; true when the logger took it.
    bool Send(int commandId, const std::wstring& first, const std::wstring& second, int code = 0);
    CComboItems m_items;
};

class CDlgIfMenuArvex : public CDlgIfMenu {
public:
    using CDlgIfMenu::CDlgIfMenu;
    int FillHostName() override;
};

class CDlgIfMenuHovra : public CDlgIfMenu {
public:
    using CDlgIfMenu::CDlgIfMenu;
    int FillDhcp() override;
    int FillGateway() override;
    int FillDns() override;
    int FillKeepAlive() override;
    int FillHostName() override;
    int FillRestart() override;
};

class CDlgIfMenuCimra : public CDlgIfMenu {
public:
    using CDlgIfMenu::CDlgIfMenu;
    int LockPage() override;
};

class CDlgIfMenuFenzu : public CDlgIfMenuCimra {
public:
    using CDlgIfMenuCimra::CDlgIfMenuCimra;
};

// The page class of a model id.
std::unique_ptr<CDlgIfMenu> CreateIfMenuForModel(int model, IPageHost* view,
                                                 IDialogControls* controls = nullptr, CDataEx* hub = nullptr);

}  // namespace kx
