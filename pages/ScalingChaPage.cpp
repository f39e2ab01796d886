#include "pages/ScalingChaPage.h"

#include "commands/SlaveCommand.h"
#include "pages/ids/TrigPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using CK = PageControlKind;

// The scaling page's controls and the integration pair.
std::vector<stPageControl> ChaControls() {
    const PageTemplate& base = ScalingPageTemplate();
    std::vector<stPageControl> all(base.controls, base.controls + base.count);
    all.push_back({IDC_SCAL_INTEG_LABEL, CK::Static, 504});
    all.push_back({IDC_SCAL_INTEG, CK::ComboBox, 9});
    return all;
}

struct IntegrationChoiceRow {
    int modelId;
    int codes[4];  // ends with 4
};
constexpr IntegrationChoiceRow kIntegrationChoices[] = {{4, {1, 2, 3, 4}}};

bool IsChargeInput(int input) {
    return input >= 18 && input <= 21;  // IEPE, CHAR, IEPERMS, CHARRMS
}

// The value fields the charge form locks while the logger integrates.
constexpr int kChaValueFields[] = {IDC_SCAL_INPUT_UPPER,
                                   IDC_SCAL_INPUT_LOWER,
                                   IDC_SCAL_SCALED_UPPER,
                                   IDC_SCAL_SCALED_LOWER,
                                   IDC_SCAL_UNIT,
                                   IDC_SCAL_EXP};

}  // namespace

const PageTemplate& ScalingChaPageTemplate() {
    static const std::vector<stPageControl> controls = ChaControls();
    static const PageTemplate page{IDD_SCALING_MENU, controls.data(), static_cast<int>(controls.size())};
    return page;
}

std::vector<int> IntegrationChoices(int modelId) {
    std::vector<int> codes;
    for (const IntegrationChoiceRow& row : kIntegrationChoices) {
        if (row.modelId != modelId) continue;
        for (int code : row.codes) {
            if (code == 4) break;
            codes.push_back(code);
        }
    }
    return codes;
}

// ---------------------------------------------------------------- charge form

CDlgScalingChaMenu::CDlgScalingChaMenu(IPageHost* view, int all, const stChannelPos& pos,
                                       IDialogControls* controls, CDataEx* hub)
    : CDlgScalingMenu(view, all, pos, 7, controls, hub) {}

bool CDlgScalingChaMenu::HasIntegration() const {
    return m_pos.unit >= 0 && m_pos.channel >= 0 && IsChargeInput(m_nInputType);
}

int CDlgScalingChaMenu::CachedIntegration() const {
    // The cached settings, not the page's copy: they follow what the logger reports.
    CSettingParam* s = GetUnitSettings();
    const stScaleSpan* block = s && m_nFlat >= 0 ? s->GetScalingBlock(m_nFlat) : nullptr;
    return block ? block->flag : 0;
}

int CDlgScalingChaMenu::OnInitDialog() {
    if (!CDlgScalingMenu::OnInitDialog()) return 0;
    m_pControls->SetText(IDC_SCAL_INTEG_LABEL, GetTextById(504, L"DIFF"));
    UpdateLayout();
    const bool shown = HasIntegration();
    m_pControls->Show(IDC_SCAL_INTEG_LABEL, shown);
    m_pControls->Show(IDC_SCAL_INTEG, shown);
    if (shown) FillIntegrationCombo();
    return 1;
}

void CDlgScalingChaMenu::FillIntegrationCombo() {
    const CSettingParam* s = GetUnitSettings();
    m_integCodes = IntegrationChoices(s ? s->GetModelId() : 0);
    std::vector<ComboItem> kinds;
    for (int code : m_integCodes) {
        const VocabularyRow& row = FindTableRowById(code, VibrationKindTable);
        kinds.push_back({GetTextById(row.textId, AsciiToPageText(row.token)), code});
    }
    FillItemsRow(*this, m_items, IDC_SCAL_INTEG, kinds, CachedIntegration());
}

void CDlgScalingChaMenu::UpdateLayout() {
    CDlgScalingMenu::UpdateLayout();
    const int integ = CachedIntegration();
    if (IsChargeInput(m_nInputType) && (integ == 2 || integ == 3)) {
        // No scaling of a velocity or displacement the logger computes.
        for (int id : kChaValueFields) m_pControls->Enable(id, false);
        return;
    }
    // A temperature input keeps the fields its own layout locked.
    if (!IsTemperature())
        for (int id : kChaValueFields) m_pControls->Enable(id, true);
    if (!IsEditable()) {
        for (int id : kChaValueFields) m_pControls->Enable(id, false);
        m_pControls->Enable(IDC_PAGE_SET, false);
        m_pControls->Enable(IDC_SCAL_INTEG, false);
    }
}

void CDlgScalingChaMenu::OnIntegrationChanged() {
    const int index = m_pControls->GetComboSelection(IDC_SCAL_INTEG);
    CSlaveCommand* command = GetUnitCommand();
    if (!command || index < 0 || index >= static_cast<int>(m_integCodes.size())) return;
    command->PutScalingInteg(m_nFlat, m_integCodes[static_cast<size_t>(index)]);
    int function = 0;
    command->GetScalingFunction(m_nFlat, function, 1);
    command->RefreshScaling(m_nFlat);
    UpdateLayout();
}

void CDlgScalingChaMenu::OnCommand(int id) {
    if (id == IDC_SCAL_INTEG) {
        CSelectionHold hold(*this);
        OnIntegrationChanged();
        return;
    }
    CDlgScalingMenu::OnCommand(id);
}

// ---------------------------------------------------------------- TEDS form

CDlgScalingTedsMenu::CDlgScalingTedsMenu(IPageHost* view, int all, const stChannelPos& pos,
                                         IDialogControls* controls, CDataEx* hub)
    : CDlgScalingMenu(view, all, pos, 8, controls, hub) {}

int CDlgScalingTedsMenu::OnInitDialog() {
    if (!CDlgScalingMenu::OnInitDialog()) return 0;
    UpdateLayout();
    return 1;
}

void CDlgScalingTedsMenu::UpdateLayout() {
    CDlgScalingMenu::UpdateLayout();
    // The sensor's own data: only Close remains, and it sends nothing.
    for (int id : {IDC_SCAL_INPUT_UPPER,
                   IDC_SCAL_INPUT_LOWER,
                   IDC_SCAL_SCALED_UPPER,
                   IDC_SCAL_SCALED_LOWER,
                   IDC_SCAL_UNIT,
                   IDC_SCAL_GET,
                   IDC_SCAL_EXP,
                   IDC_PAGE_SET})
        m_pControls->Enable(id, false);
}

}  // namespace kx
