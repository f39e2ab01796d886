/*
 * Fills the connection dialog from the program's settings, enables the fields that belong to the
 * chosen mode, and on OK turns the fields into a stConnectRequest for the view. The mode is kept
 * in LanNumbers[1] as 0 for address, 1 for host name and 2 for COM port, with the COM number in
 * LanNumbers[0]. Octets are joined into one 32-bit address with the first in the high byte. OnOK
 * checks the numbers before SubmitRequest stores anything, so a refused entry leaves the settings
 * alone.
 */
#include "pages/LanConnectPage.h"

#include <climits>
#include <cstdio>

#include "connections/ConnectionTypes.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"

namespace kx {

namespace {

using CK = PageControlKind;

constexpr stPageControl kLanControls[] = {
    {IDC_LAN_PORT_LABEL, CK::Static, 351},
    {IDC_LAN_PORT, CK::Edit, 9},
    {IDC_LAN_IP_LABEL, CK::Static, 375},
    {IDC_LAN_OCTET_1, CK::Edit, 9},
    {IDC_LAN_OCTET_2, CK::Edit, 9},
    {IDC_LAN_OCTET_3, CK::Edit, 9},
    {IDC_LAN_OCTET_4, CK::Edit, 9},
    {IDC_LAN_HOST_LABEL, CK::Static, 1673},
    {IDC_LAN_HOST, CK::Edit, 9},
    {IDC_LAN_MODE_IP, CK::CheckBox, 9},
    {IDC_LAN_MODE_HOST, CK::CheckBox, 9},
    {IDC_LAN_GROUP, CK::Button, 9},
    {IDC_LAN_COM_GROUP, CK::Button, 9},
    {IDC_LAN_MODE_COM, CK::CheckBox, 9},
    {IDC_LAN_COM, CK::Edit, 9},
    {kPageIdOk, CK::Button, 586},
    {kPageIdCancel, CK::Button, 583},
};

constexpr stControlText kLanTexts[] = {{IDC_LAN_PORT_LABEL, 351},
                                       {IDC_LAN_IP_LABEL, 375},
                                       {IDC_LAN_HOST_LABEL, 1673},
                                       {kPageIdOk, 586},
                                       {kPageIdCancel, 583},
                                       {0, 0}};
// The order matters: both the fill and SubmitRequest treat the first entry as the high byte of the
// address.
constexpr int kOctets[4] = {IDC_LAN_OCTET_1, IDC_LAN_OCTET_2, IDC_LAN_OCTET_3, IDC_LAN_OCTET_4};

void EnableFields(IDialogControls& c, bool port, bool octets, bool host, bool com) {
    c.Enable(IDC_LAN_PORT, port);
    for (int id : kOctets) c.Enable(id, octets);
    c.Enable(IDC_LAN_HOST, host);
    c.Enable(IDC_LAN_COM, com);
}

}  // namespace

const PageTemplate& LanConnectTemplate() {
    static const PageTemplate page{
        IDD_LAN_CONNECT, kLanControls, static_cast<int>(sizeof(kLanControls) / sizeof(kLanControls[0]))};
    return page;
}

// Stops at the first character that is no digit, so " 12a" gives 12, "-5" gives -5 and "abc" gives
// 0.
int LanFieldValue(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Clamping at each digit keeps the next multiplication by ten well inside long long;
        // "99999999999" ends as 2147483647.
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

CDlgLanConnect::CDlgLanConnect(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_LAN_CONNECT, view, controls, hub) {}

int CDlgLanConnect::OnInitDialog() {
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(230, L"LAN Settings"));
    SetControlTexts(kLanTexts);
    const AppSettingsRecord* app = Hub() ? Hub()->GetIniFile() : nullptr;
    // Without settings the dialog still opens, with empty fields and no mode checked by this
    // method.
    if (!app) return 1;
    m_pControls->SetText(IDC_LAN_PORT, std::to_wstring(app->LanPort));
    m_pControls->SetText(IDC_LAN_COM, std::to_wstring(app->LanNumbers[0]));
    // The shift runs 24, 16, 8, 0: the address 0xC0A8000A fills the fields with 192, 168, 0 and
    // 10.
    for (int i = 0; i < 4; ++i)
        m_pControls->SetText(kOctets[i], std::to_wstring((app->LanAddress >> (24 - 8 * i)) & 0xFFu));
    m_pControls->SetText(IDC_LAN_HOST, app->LanText);
    // The matching mode method is called directly after the box is set, so the enabled fields
    // agree with it from the start. A stored value outside 0 to 2 checks no box and leaves the
    // fields' enabling untouched.
    switch (app->LanNumbers[1]) {
        case 1:
            m_pControls->SetChecked(IDC_LAN_MODE_HOST, true);
            OnDomainMode();
            break;
        case 0:
            m_pControls->SetChecked(IDC_LAN_MODE_IP, true);
            OnIpMode();
            break;
        case 2:
            m_pControls->SetChecked(IDC_LAN_MODE_COM, true);
            OnComMode();
            break;
        default:
            break;
    }
    return 1;
}

void CDlgLanConnect::OnIpMode() {
    EnableFields(*m_pControls, true, true, false, false);
}
void CDlgLanConnect::OnDomainMode() {
    EnableFields(*m_pControls, true, false, true, false);
}
void CDlgLanConnect::OnComMode() {
    EnableFields(*m_pControls, false, false, false, true);
}

int CDlgLanConnect::SubmitRequest() {
    stConnectRequest request;
    const int port = LanFieldValue(m_pControls->GetText(IDC_LAN_PORT));
    uint32_t address = 0;
    // Each octet is cut to its low eight bits so it cannot spill into its neighbour; 300 would
    // become 44. OnOK refuses such a value in address mode, but in the other modes the octets
    // reach this line unchecked.
    for (int id : kOctets)
        address = (address << 8) | (static_cast<uint32_t>(LanFieldValue(m_pControls->GetText(id))) & 0xFFu);
    const int com = LanFieldValue(m_pControls->GetText(IDC_LAN_COM));
    const std::wstring host = m_pControls->GetText(IDC_LAN_HOST);
    // The typed values are stored before the mode is known, so they are kept even when no mode is
    // checked and 0 is returned.
    if (AppSettingsRecord* app = Hub() ? Hub()->GetIniFile() : nullptr) {
        app->LanPort = port;
        app->LanAddress = address;
        app->LanText = host;
        app->LanNumbers[0] = com;
    }
    // Host name wins over address and address over COM port if several boxes are checked; OnOK
    // tests them with the same precedence, and the two must stay in step.
    int mode = -1;
    intptr_t kind = 0;
    if (m_pControls->IsChecked(IDC_LAN_MODE_HOST)) {
        mode = 1;
        request.hostName = host;
    } else if (m_pControls->IsChecked(IDC_LAN_MODE_IP)) {
        mode = 0;
    } else if (m_pControls->IsChecked(IDC_LAN_MODE_COM)) {
        mode = 2;
        kind = 1;
    }
    // Leaving here keeps the previously remembered mode in LanNumbers[1].
    if (mode < 0) return 0;
    if (AppSettingsRecord* app = Hub() ? Hub()->GetIniFile() : nullptr) app->LanNumbers[1] = mode;
    request.comNumber = mode == 2 ? com : -1;
    request.address = mode == 2 ? 0 : static_cast<int32_t>(address);
    request.port = mode == 2 ? 0 : port;
    // The request lives on this stack frame, so the receiver must take what it needs before the
    // call returns. The last argument is 1 for a COM port and 0 for the network modes.
    if (m_pView)
        m_pView->SendViewMessage(WM_APP_CONNECT_REQUEST, reinterpret_cast<uintptr_t>(&request), kind);
    return 1;
}

void CDlgLanConnect::OnOK() {
    // An address the logger cannot have is not sent to another host: an octet above 255 or a port
    // outside 1 to 65535 keeps the dialog open with a message.
    const bool com = m_pControls->IsChecked(IDC_LAN_MODE_COM) && !m_pControls->IsChecked(IDC_LAN_MODE_HOST) &&
                     !m_pControls->IsChecked(IDC_LAN_MODE_IP);
    // A COM connection uses neither port nor octets, so leftovers in those disabled fields must
    // not block it.
    if (!com) {
        bool valid = true;
        // An empty or non-numeric port reads as 0 and is therefore refused, while an empty octet
        // reads as 0 and passes.
        const int port = LanFieldValue(m_pControls->GetText(IDC_LAN_PORT));
        if (port < 1 || port > 65535) valid = false;
        if (m_pControls->IsChecked(IDC_LAN_MODE_IP) && !m_pControls->IsChecked(IDC_LAN_MODE_HOST))
            for (int id : kOctets) {
                const int octet = LanFieldValue(m_pControls->GetText(id));
                if (octet < 0 || octet > 255) valid = false;
            }
        if (!valid) {
            ShowMessageBox(GetTextById(9, L"The address or the port number is not valid."));
            return;
        }
    }
    SubmitRequest();
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgLanConnect::OnCommand(int id) {
    using P = CDlgLanConnect;
    // The mode boxes only change which fields are enabled; the checked mode itself is read again
    // when OK is handled.
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {kPageIdCancel, [](P& p, int) { p.OnCancel(); }},
        {IDC_LAN_MODE_IP, [](P& p, int) { p.OnIpMode(); }},
        {IDC_LAN_MODE_HOST, [](P& p, int) { p.OnDomainMode(); }},
        {IDC_LAN_MODE_COM, [](P& p, int) { p.OnComMode(); }},
    };
    RunPageCommand(*this, kCommands, id);
}

}  // namespace kx
