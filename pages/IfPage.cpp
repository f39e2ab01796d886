#include "pages/IfPage.h"

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "core/util/TextUtil.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

// {model id, row flag, keep-alive codes offered (count, from 0)}.
struct IfModelRow {
    int model;
    int rowFlag;
    int keepAliveCount;
};
constexpr IfModelRow kIfModels[] = {{1, 0, 1},
                                    {2, 1, 1},
                                    {3, 1, 1},
                                    {4, 1, 7},
                                    {5, 0, 7},
                                    {6, 1, 7},
                                    {7, 1, 7},
                                    {8, 1, 7},
                                    {9, 1, 7},
                                    {10, 0, 7},
                                    {11, 1, 7}};
constexpr int kKeepAliveCodes[] = {0, 1, 2, 3, 4, 5, 6};

const IfModelRow* IfModel(int model) {
    for (const IfModelRow& row : kIfModels)
        if (row.model == model) return &row;
    return nullptr;
}

constexpr stControlText kIfTexts[] = {{IDC_IF_USBID_LABEL, 387},
                                      {IDC_IF_NETWORK_LABEL, 388},
                                      {IDC_IF_DHCP_LABEL, 389},
                                      {IDC_IF_DHCP_OFF, 390},
                                      {IDC_IF_DHCP_ON, 391},
                                      {IDC_IF_IP_LABEL, 393},
                                      {IDC_IF_SUBNET_LABEL, 394},
                                      {IDC_IF_PORT_LABEL, 395},
                                      {IDC_IF_GATEWAY_LABEL, 396},
                                      {IDC_IF_DNS_LABEL, 397},
                                      {IDC_IF_KEEPALIVE_LABEL, 398},
                                      {IDC_IF_HOST_LABEL, 399},
                                      {IDC_IF_RESTART_LABEL, 400},
                                      {IDC_IF_MAC_LABEL, 401},
                                      {0, 0}};

using K = PageControlKind;
constexpr stPageControl kIfControls[] = {
    {IDC_IF_USBID_LABEL, K::Static, 387},     {IDC_IF_USBID, K::Edit, 9},
    {IDC_IF_NETWORK_LABEL, K::Static, 388},   {IDC_IF_DHCP_LABEL, K::Static, 389},
    {IDC_IF_DHCP_OFF, K::CheckBox, 390},      {IDC_IF_DHCP_ON, K::CheckBox, 391},
    {IDC_IF_IP_LABEL, K::Static, 393},        {IDC_IF_IP, K::Edit, 9},
    {IDC_IF_SUBNET_LABEL, K::Static, 394},    {IDC_IF_SUBNET, K::Edit, 9},
    {IDC_IF_GATEWAY_LABEL, K::Static, 396},   {IDC_IF_GATEWAY, K::Edit, 9},
    {IDC_IF_DNS_LABEL, K::Static, 397},       {IDC_IF_DNS, K::Edit, 9},
    {IDC_IF_PORT_LABEL, K::Static, 395},      {IDC_IF_PORT, K::Edit, 9},
    {IDC_IF_KEEPALIVE_LABEL, K::Static, 398}, {IDC_IF_KEEPALIVE, K::ComboBox, 9},
    {IDC_IF_HOST_LABEL, K::Static, 399},      {IDC_IF_HOST, K::Edit, 9},
    {IDC_IF_RESTART_LABEL, K::Static, 400},   {IDC_IF_RESTART, K::Button, 9},
    {IDC_IF_MAC_LABEL, K::Static, 401},       {IDC_IF_MAC, K::Static, 9},
    {IDC_PAGE_SELECTOR, K::ComboBox, 9},      {kPageIdOk, K::Button, 9},
};

bool ReadNumber(const std::wstring& text, int64_t& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + (c - L'0');
    }
    return true;
}

}  // namespace

const PageTemplate& IfPageTemplate() {
    static const PageTemplate page{IDD_IF_MENU, kIfControls, static_cast<int>(std::size(kIfControls))};
    return page;
}

std::wstring FormatIpv4(uint32_t a) {
    return std::to_wstring(a >> 24) + L"." + std::to_wstring((a >> 16) & 255) + L"." +
           std::to_wstring((a >> 8) & 255) + L"." + std::to_wstring(a & 255);
}

bool ParseIpv4(const std::wstring& text, uint32_t& address) {
    uint32_t out = 0;
    size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const size_t end = part < 3 ? text.find(L'.', start) : text.size();
        if (end == std::wstring::npos) return false;
        int64_t octet = 0;
        const std::wstring piece = text.substr(start, end - start);
        if (piece.size() > 3 || !ReadNumber(piece, octet) || octet > 255) return false;
        out = (out << 8) | static_cast<uint32_t>(octet);
        start = end + 1;
    }
    address = out;
    return true;
}

bool IsSafeHostName(const std::wstring& text) {
    for (wchar_t c : text) {
        const bool ok =
            (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-';
        if (!ok) return false;
    }
    return true;
}

CDlgIfMenu::CDlgIfMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_IF_MENU, view, controls, hub), m_items(*this) {
    m_nNextPage = kOwnCode;
}

int CDlgIfMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(kOwnLabel));
    SetControlTexts(kIfTexts);
    CSlaveTable* session = GetUnitSession();
    if (!session) return 0;
    m_nStateWord = session->GetLinkKind();
    if (CSettingParam* s = GetUnitSettings(); s && s->GetRecord()) {
        m_nLinkAddress = s->GetRecord()->connection.ipAddress;
        m_nLinkPort = s->GetRecord()->connection.port;
    }
    const IfModelRow* row = IfModel(m_nModelId);
    m_nRowFlag = row ? row->rowFlag : 1;
    FillUsbId();
    FillIpAddress();
    FillDhcp();
    FillSubnetMask();
    FillGateway();
    FillDns();
    FillPort();
    FillKeepAlive();
    FillHostName();
    FillRestart();
    FillMacAddress();
    FillPageSelector(kOwnCode);
    LockPage();
    return 1;
}

bool CDlgIfMenu::CommonSteps(int id, bool rowFlag) {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return false;
    m_pControls->Enable(id, true);
    if (rowFlag && m_nRowFlag == 0) m_pControls->Show(id, false);
    ApplyEnableRule(id);
    return true;
}

int CDlgIfMenu::FillUsbId() {
    if (!CommonSteps(IDC_IF_USBID)) return 0;
    if (m_nStateWord == 1) {
        m_pControls->Enable(IDC_IF_USBID, false);
        m_pControls->Enable(IDC_IF_USBID_LABEL, false);
    }
    m_pControls->SetText(IDC_IF_USBID, std::to_wstring(GetUnitSettings()->GetRecord()->connection.usbId));
    return 1;
}

int CDlgIfMenu::FillDhcp() {
    if (!CommonSteps(IDC_IF_DHCP_OFF) || !CommonSteps(IDC_IF_DHCP_ON)) return 0;
    const bool on = GetUnitSettings()->GetRecord()->connection.dhcp == 2;
    m_pControls->SetChecked(IDC_IF_DHCP_ON, on);
    m_pControls->SetChecked(IDC_IF_DHCP_OFF, !on);
    return 1;
}

int CDlgIfMenu::FillAddress(int id, int label, uint32_t address) {
    if (!CommonSteps(id)) return 0;
    const bool on = GetUnitSettings()->GetRecord()->connection.dhcp != 2;
    m_pControls->Enable(id, on);
    m_pControls->Enable(label, on);
    m_pControls->SetText(id, FormatIpv4(address));
    return 1;
}

int CDlgIfMenu::FillIpAddress() {
    CSettingParam* s = GetUnitSettings();
    return s ? FillAddress(IDC_IF_IP, IDC_IF_IP_LABEL, s->GetRecord()->connection.ipAddress) : 0;
}
int CDlgIfMenu::FillSubnetMask() {
    CSettingParam* s = GetUnitSettings();
    return s ? FillAddress(IDC_IF_SUBNET, IDC_IF_SUBNET_LABEL, s->GetRecord()->connection.subnetMask) : 0;
}
int CDlgIfMenu::FillGateway() {
    CSettingParam* s = GetUnitSettings();
    return s ? FillAddress(IDC_IF_GATEWAY, IDC_IF_GATEWAY_LABEL, s->GetRecord()->connection.gateway) : 0;
}
int CDlgIfMenu::FillDns() {
    CSettingParam* s = GetUnitSettings();
    return s ? FillAddress(IDC_IF_DNS, IDC_IF_DNS_LABEL, s->GetRecord()->connection.dns) : 0;
}

int CDlgIfMenu::FillPort() {
    if (!CommonSteps(IDC_IF_PORT)) return 0;
    m_pControls->SetText(IDC_IF_PORT, std::to_wstring(GetUnitSettings()->GetRecord()->connection.port));
    return 1;
}

int CDlgIfMenu::FillKeepAlive() {
    if (!CommonSteps(IDC_IF_KEEPALIVE)) return 0;
    const IfModelRow* row = IfModel(m_nModelId);
    m_items.Clear(IDC_IF_KEEPALIVE);
    m_items.AddCodes(IDC_IF_KEEPALIVE, NotifyIntervalTable, {kKeepAliveCodes, row ? row->keepAliveCount : 1});
    m_items.SelectCode(IDC_IF_KEEPALIVE, GetUnitSettings()->GetRecord()->connection.keepAlive);
    return 1;
}

int CDlgIfMenu::FillHostName() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    m_pControls->Enable(IDC_IF_HOST, true);
    ApplyEnableRule(IDC_IF_HOST);
    m_pControls->SetText(IDC_IF_HOST, s->GetRecord()->connection.domainName);
    return 1;
}

int CDlgIfMenu::FillRestart() {
    if (!CommonSteps(IDC_IF_RESTART)) return 0;
    return 1;
}

int CDlgIfMenu::FillMacAddress() {
    if (!CommonSteps(IDC_IF_MAC)) return 0;
    m_pControls->SetText(IDC_IF_MAC, GetUnitSettings()->GetRecord()->connection.macAddress);
    return 1;
}

bool CDlgIfMenu::Send(int commandId, const std::wstring& first, const std::wstring& second, int code) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !GetUnitSettings()) return false;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = -1;
    inp.index2 = -1;
    inp.code = code;
    inp.str1 = first;
    inp.str2 = second;
    return command->FunctionCall(commandId, &inp, nullptr, 0) != 0;
}

int CDlgIfMenu::PutAddress(int commandId, int controlId, uint32_t& cached) {
    CSlaveCommand* command = GetUnitCommand();
    uint32_t address = 0;
    // A text that is not an address is never sent.
    if (!command || !ParseIpv4(m_pControls->GetText(controlId), address)) return 0;
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = -1;
    inp.index2 = -1;
    inp.str1 = std::to_wstring(address >> 24);
    inp.str2 = std::to_wstring((address >> 16) & 255);
    inp.str3 = std::to_wstring((address >> 8) & 255);
    inp.str4 = std::to_wstring(address & 255);
    if (command->FunctionCall(commandId, &inp, nullptr, 0) == 0) return 0;
    cached = address;
    return 1;
}

int CDlgIfMenu::PutIpAddress() {
    CSettingParam* s = GetUnitSettings();
    return s ? PutAddress(kCmdIfIp, IDC_IF_IP, s->GetRecord()->connection.ipAddress) : 0;
}
int CDlgIfMenu::PutSubnetMask() {
    CSettingParam* s = GetUnitSettings();
    return s ? PutAddress(kCmdIfSubn, IDC_IF_SUBNET, s->GetRecord()->connection.subnetMask) : 0;
}
int CDlgIfMenu::PutGateway() {
    CSettingParam* s = GetUnitSettings();
    return s ? PutAddress(kCmdIfGatew, IDC_IF_GATEWAY, s->GetRecord()->connection.gateway) : 0;
}
int CDlgIfMenu::PutDns() {
    CSettingParam* s = GetUnitSettings();
    return s ? PutAddress(kCmdIfDns, IDC_IF_DNS, s->GetRecord()->connection.dns) : 0;
}

int CDlgIfMenu::PutPort() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    int64_t port = 0;
    if (!ReadNumber(m_pControls->GetText(IDC_IF_PORT), port) || port < 1 || port > 65535) return 0;
    if (port == s->GetRecord()->connection.port) return 1;
    if (!Send(kCmdIfPort, std::wstring(), std::to_wstring(port))) return 0;
    s->GetRecord()->connection.port = static_cast<int32_t>(port);
    return 1;
}

int CDlgIfMenu::PutKeepAlive() {
    CSettingParam* s = GetUnitSettings();
    const int code = m_items.SelectedCode(IDC_IF_KEEPALIVE, -1);
    if (!s || code < 0) return 0;
    if (!Send(kCmdIfKeepa, std::wstring(), std::wstring(), code)) return 0;
    s->GetRecord()->connection.keepAlive = code;
    return 1;
}

int CDlgIfMenu::PutHostName() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const std::wstring typed = m_pControls->GetText(IDC_IF_HOST);
    std::wstring name = TruncateMultiByte(typed, 15);
    if (name != typed) m_pControls->SetText(IDC_IF_HOST, name);
    // A name that could end or split the command is refused; the logger keeps its own.
    if (!IsSafeHostName(name)) {
        m_pControls->SetText(IDC_IF_HOST, s->GetRecord()->connection.domainName);
        return 0;
    }
    if (name == s->GetRecord()->connection.domainName) return 1;
    const std::wstring sent = name.empty() ? L" " : name;
    if (!Send(kCmdIfName, sent, std::wstring())) return 0;
    s->SetInterfaceName(sent);
    return 1;
}

int CDlgIfMenu::EnableIpAddress(bool on) {
    m_pControls->Enable(IDC_IF_IP, on);
    return m_pControls->Enable(IDC_IF_IP_LABEL, on) ? 1 : 0;
}
int CDlgIfMenu::EnableSubnetMask(bool on) {
    m_pControls->Enable(IDC_IF_SUBNET, on);
    return m_pControls->Enable(IDC_IF_SUBNET_LABEL, on) ? 1 : 0;
}
int CDlgIfMenu::EnableGateway(bool on) {
    m_pControls->Enable(IDC_IF_GATEWAY, on);
    return m_pControls->Enable(IDC_IF_GATEWAY_LABEL, on) ? 1 : 0;
}
int CDlgIfMenu::EnableDns(bool on) {
    m_pControls->Enable(IDC_IF_DNS, on);
    return m_pControls->Enable(IDC_IF_DNS_LABEL, on) ? 1 : 0;
}

int CDlgIfMenu::RereadAddresses() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    command->GetInterfaceSettings();
    FillIpAddress();
    FillSubnetMask();
    FillGateway();
    FillDns();
    return 1;
}

void CDlgIfMenu::OnUsbIdChange() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    int64_t id = 0;
    if (!ReadNumber(m_pControls->GetText(IDC_IF_USBID), id) || id > 9) return;
    if (id == s->GetRecord()->connection.usbId) return;
    if (Send(kCmdIfId, std::wstring(), std::to_wstring(id)))
        s->GetRecord()->connection.usbId = static_cast<int32_t>(id);
}

void CDlgIfMenu::OnDhcpOff() {
    EnableIpAddress(true);
    EnableSubnetMask(true);
    EnableGateway(true);
    EnableDns(true);
}

void CDlgIfMenu::OnDhcpOn() {
    EnableIpAddress(false);
    EnableSubnetMask(false);
    EnableGateway(false);
    EnableDns(false);
}

int CDlgIfMenu::OnRestartNetwork() {
    CSettingParam* s = GetUnitSettings();
    CSlaveCommand* command = GetUnitCommand();
    if (!s || !s->GetRecord() || !command) return 0;
    const bool on = m_pControls->IsChecked(IDC_IF_DHCP_ON);
    if (Send(kCmdIfDhcp, std::wstring(), std::wstring(), on ? 2 : 1))
        s->GetRecord()->connection.dhcp = on ? 2 : 1;
    if (!on) {
        PutIpAddress();
        PutSubnetMask();
        PutGateway();
        PutDns();
    }
    PutPort();
    PutKeepAlive();
    PutHostName();
    const uint32_t address = s->GetRecord()->connection.ipAddress;
    const int port = s->GetRecord()->connection.port;
    // The restart and the reconnection under the progress window ("restarting the network").
    CWaitWindowScope progress(*this, 1149);
    stFunctionParam out;
    command->FunctionCall(kCmdIfReset, nullptr, &out, 0);
    // A LAN logger with a fixed address that changed is reached at its new address from now on.
    if (LanLinked() && !on && m_pView && (address != m_nLinkAddress || port != m_nLinkPort)) {
        CFreeRunPause pause(command);
        if (m_pView->ReconnectSlotAt(m_nSlot, address, port) == 1) {
            m_nLinkAddress = address;
            m_nLinkPort = port;
        }
    }
    RereadAddresses();
    return 1;
}

int CDlgIfMenu::OnAddressFieldChanged(int controlId) {
    uint32_t address = 0;
    SetErrorMark(controlId, !ParseIpv4(m_pControls->GetText(controlId), address));
    return 0;
}

void CDlgIfMenu::OnCommand(int id) {
    using P = CDlgIfMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_IF_USBID, [](P& p, int) { p.OnUsbIdChange(); }},
        {IDC_IF_IP, [](P& p, int id) { p.OnAddressFieldChanged(id); }},
        {IDC_IF_SUBNET, [](P& p, int id) { p.OnAddressFieldChanged(id); }},
        {IDC_IF_GATEWAY, [](P& p, int id) { p.OnAddressFieldChanged(id); }},
        {IDC_IF_DNS, [](P& p, int id) { p.OnAddressFieldChanged(id); }},
        {IDC_IF_DHCP_OFF, [](P& p, int) { p.OnDhcpOff(); }},
        {IDC_IF_DHCP_ON, [](P& p, int) { p.OnDhcpOn(); }},
        {IDC_IF_RESTART, [](P& p, int) { p.OnRestartNetwork(); }},
        {IDC_PAGE_SELECTOR, [](P& p, int) { p.OnPageSelectorChanged(kOwnLabel); }},
    };
    RunPageCommand(*this, kCommands, id);
}

int CDlgIfMenuArvex::FillHostName() {
    m_pControls->Enable(IDC_IF_HOST, false);
    m_pControls->Enable(IDC_IF_HOST_LABEL, false);
    return 1;
}

int CDlgIfMenuHovra::FillDhcp() {
    for (int id : {IDC_IF_DHCP_OFF, IDC_IF_DHCP_ON, IDC_IF_NETWORK_LABEL, IDC_IF_DHCP_LABEL})
        m_pControls->Enable(id, false);
    return 1;
}
int CDlgIfMenuHovra::FillGateway() {
    m_pControls->Enable(IDC_IF_GATEWAY, false);
    m_pControls->Enable(IDC_IF_GATEWAY_LABEL, false);
    return 1;
}
int CDlgIfMenuHovra::FillDns() {
    m_pControls->Enable(IDC_IF_DNS, false);
    m_pControls->Enable(IDC_IF_DNS_LABEL, false);
    return 1;
}
int CDlgIfMenuHovra::FillKeepAlive() {
    m_pControls->Enable(IDC_IF_KEEPALIVE, false);
    m_pControls->Enable(IDC_IF_KEEPALIVE_LABEL, false);
    return 1;
}
int CDlgIfMenuHovra::FillHostName() {
    m_pControls->Enable(IDC_IF_HOST, false);
    m_pControls->Enable(IDC_IF_HOST_LABEL, false);
    return 1;
}
int CDlgIfMenuHovra::FillRestart() {
    m_pControls->Enable(IDC_IF_RESTART, false);
    m_pControls->Enable(IDC_IF_RESTART_LABEL, false);
    return 1;
}

int CDlgIfMenuCimra::LockPage() {
    for (int id : {IDC_IF_USBID,
                   IDC_IF_DHCP_OFF,
                   IDC_IF_DHCP_ON,
                   IDC_IF_IP,
                   IDC_IF_SUBNET,
                   IDC_IF_GATEWAY,
                   IDC_IF_DNS,
                   IDC_IF_PORT,
                   IDC_IF_KEEPALIVE,
                   IDC_IF_HOST,
                   IDC_IF_RESTART})
        m_pControls->Enable(id, false);
    return 1;
}

std::unique_ptr<CDlgIfMenu> CreateIfMenuForModel(int model, IPageHost* view, IDialogControls* controls,
                                                 CDataEx* hub) {
    switch (model) {
        case kModelArvex:
            return std::make_unique<CDlgIfMenuArvex>(view, controls, hub);
        case kModelHovra:
            return std::make_unique<CDlgIfMenuHovra>(view, controls, hub);
        case kModelCimra:
            return std::make_unique<CDlgIfMenuCimra>(view, controls, hub);
        case kModelFenzu:
            return std::make_unique<CDlgIfMenuFenzu>(view, controls, hub);
        default:
            return std::make_unique<CDlgIfMenu>(view, controls, hub);
    }
}

}  // namespace kx
