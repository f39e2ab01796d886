#pragma once
// Two forms of the scaling page the amp page opens for special channels: the charge form adds the
// integration of charge and IEPE inputs (acceleration, velocity, displacement, written at once and
// locking the value fields while the logger integrates); the TEDS form shows a bridge channel's
// scaling from its sensor read-only and never writes.
#include <vector>

#include "pages/ScalingPage.h"

namespace kx {

const PageTemplate& ScalingChaPageTemplate();

// The integration codes a model offers (empty for models without the choice).
std::vector<int> IntegrationChoices(int modelId);

class CDlgScalingChaMenu : public CDlgScalingMenu {
public:
    CDlgScalingChaMenu(IPageHost* view, int all, const stChannelPos& pos, IDialogControls* controls,
                       CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &ScalingChaPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void UpdateLayout() override;
    void FillIntegrationCombo();
    void OnIntegrationChanged();
    bool HasIntegration() const;
    int CachedIntegration() const;

    std::vector<int> m_integCodes;  // the code of each combo item
};

class CDlgScalingTedsMenu : public CDlgScalingMenu {
public:
    CDlgScalingTedsMenu(IPageHost* view, int all, const stChannelPos& pos, IDialogControls* controls,
                        CDataEx* hub = nullptr);
    int OnInitDialog() override;
    void UpdateLayout() override;
    void RestoreScaling() override {}
    int WriteScaling(int) override { return 1; }
};

}  // namespace kx
