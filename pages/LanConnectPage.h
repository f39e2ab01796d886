#pragma once
// The connect-by-address dialog: a logger the search does not find, by IPv4 address and port, host
// name and port, or COM port. OK stores what was typed in the program's settings (offered again
// next time) and hands a connection request to the main view, which passes it to the table of
// loggers; the dialog opens no link itself.
#include <cstdint>
#include <string>

#include "pages/PageBase.h"

namespace kx {

const PageTemplate& LanConnectTemplate();

// An integer as the dialog reads its fields: leading blanks, an optional sign, decimal digits;
// 0 without digits (saturating).
int LanFieldValue(const std::wstring& text);

class CDlgLanConnect : public CDlgCommonMenu {
public:
    CDlgLanConnect(IPageHost* view, IDialogControls* controls, CDataEx* hub);
    const PageTemplate* Template() const override { return &LanConnectTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }
    void OnOK() override;
    void OnIpMode();
    void OnDomainMode();
    void OnComMode();
    // Stores the fields and sends the request of the checked mode; 0 when no mode is checked.
    int SubmitRequest();
};

}  // namespace kx
