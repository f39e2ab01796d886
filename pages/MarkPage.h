#pragma once
// The mark page: the eight mark texts of a logger, edited (from the settings main menu) or put
// into the running recording with "Set" (from the comment entry).
#include <string>

#include "pages/PageBase.h"

namespace kx {

const PageTemplate& MarkPageTemplate();

// The text cut to 30 bytes of the system code page, whole characters only.
std::wstring TruncateMarkText(const std::wstring& text);

class CDlgMarkMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 10;
    static constexpr int kOwnLabel = 221;

    // mode 1 edit (settings main menu), 0 mark (comment entry).
    CDlgMarkMenu(int mode, IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &MarkPageTemplate(); }
    int OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId) override;
    int OnSetMark(int index);

    int m_nMode;
    int m_nMarkStart = 0;
    int m_nMarkTrigger = 0;
    int m_nMarkAlarm = 0;
    std::wstring m_strMessage[8];
};

// The mark page in mark mode over the selected logger, run modally through the page runner (the
// view's comment entry); its result, 0 without a runner or logger.
int RunMarkPage(IPageHost* view, CDataEx* hub);

}  // namespace kx
