#pragma once
// The external-sampling page: the logger's ACC setting of external sampling and the maximum
// sampling it reports for it; the data page runs it right after switching external sampling on.
#include <memory>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& ExternalPageTemplate();

class CDlgExternalMenu : public CDlgCommonMenu {
public:
    CDlgExternalMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &ExternalPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    int FillAccCombo();
    int OnAccChange();
    int ShowMaxSampling();

private:
    CComboItems m_items;
    ComboRow m_acc;
};

std::unique_ptr<CDlgExternalMenu> CreateExternalMenu(IPageHost* view, CDataEx* hub = nullptr);

}  // namespace kx
