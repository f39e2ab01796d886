#pragma once
// The information page: the selected logger's model and version texts from the cached settings
// (nothing is sent to the logger).
#include "pages/PageBase.h"

namespace kx {

const PageTemplate& InfoPageTemplate();

class CDlgInformationMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 13;
    static constexpr int kOwnLabel = 209;

    CDlgInformationMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &InfoPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
};

}  // namespace kx
