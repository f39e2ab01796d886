#include "pages/SpanPage.h"

#include "commands/SlaveCommand.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "pages/TrigLevelPage.h"
#include "pages/ids/TrigPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using SK = PageControlKind;

constexpr stPageControl kSpanControls[] = {
    {IDC_FIELD_AMP_LABEL, SK::Static, 259},
    {IDC_FIELD_AMP, SK::Edit, 9},
    {IDC_FIELD_CH_LABEL, SK::Static, 260},
    {IDC_FIELD_CH, SK::Edit, 9},
    {IDC_FIELD_UPPER_LABEL, SK::Static, 275},
    {IDC_SPAN_UPPER, SK::Edit, 9},
    {IDC_FIELD_LOWER_LABEL, SK::Static, 276},
    {IDC_SPAN_LOWER, SK::Edit, 9},
    {IDC_FIELD_UNIT_LABEL, SK::Static, 267},
    {IDC_FIELD_UNIT, SK::Edit, 9},
    {IDC_SPAN_RANGE, SK::Static, 9},
    {IDC_PAGE_SET, SK::Button, 581},
    {IDC_PAGE_CLOSE, SK::Button, 584},
};

constexpr stControlText kSpanTexts[] = {{IDC_FIELD_AMP_LABEL, 259},
                                        {IDC_FIELD_CH_LABEL, 260},
                                        {IDC_FIELD_UPPER_LABEL, 275},
                                        {IDC_FIELD_LOWER_LABEL, 276},
                                        {IDC_FIELD_UNIT_LABEL, 267},
                                        {IDC_PAGE_SET, 581},
                                        {kPageIdCancel, 584},
                                        {0, 0}};

constexpr int32_t kPulseSpanMax = 500000000;

}  // namespace

const PageTemplate& SpanPageTemplate() {
    static const PageTemplate page{
        IDD_SPAN_MENU, kSpanControls, static_cast<int>(sizeof(kSpanControls) / sizeof(kSpanControls[0]))};
    return page;
}

bool SpanValueKept(int32_t typed, int32_t kept) {
    if (kept == typed) return true;
    if (kept == typed / 10 * 10) return true;
    const int64_t v = typed;
    const int64_t tens = v > 0 ? (v + 5) / 10 * 10 : (v - 5) / 10 * 10;
    return kept == tens;
}

CDlgSpanMenu::CDlgSpanMenu(IPageHost* view, int all, int flat, int unitType, int32_t* span,
                           IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_SPAN_MENU, view, controls, hub),
      m_nAll(all),
      m_nChannel(flat),
      m_nUnitType(unitType),
      m_pSpan(span) {}

CDlgSpanMenu::CDlgSpanMenu(IPageHost* view, int all, int flatPulse, int32_t* span, IDialogControls* controls,
                           CDataEx* hub)
    : CDlgSpanMenu(view, all, flatPulse, 4, span, controls, hub) {}

CDlgSpanMenu::~CDlgSpanMenu() {
    // The view learns that the span page is gone (it redraws the scales).
    if (m_pView) m_pView->SendViewMessage(WM_APP_CHANNEL_LIST_REQUEST, 0, 0);
}

int CDlgSpanMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(226, L"SPAN"));
    SetControlTexts(kSpanTexts);
    if (!GetUnitSettings() || !GetUnitCommand()) return 1;
    ShowRange();
    ReadSpan();
    FillPage();
    return 1;
}

void CDlgSpanMenu::ReadSpan() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return;
    LimitPair span;
    if (IsPulse()) {
        command->GetPulseSpan(m_nChannel, span, 1, 0);
        bool corrected = false;
        if (span.first < 0) {
            span.first = kPulseSpanMax;
            corrected = true;
        }
        if (span.second < 0) {
            span.second = 0;
            corrected = true;
        }
        if (corrected) command->PutPulseSpan(m_nChannel, span.first, span.second);
    } else {
        command->GetSpan(m_nChannel, span, 1);
    }
    m_nUpper = m_nOpenUpper = span.first;
    m_nLower = m_nOpenLower = span.second;
}

std::wstring CDlgSpanMenu::FormatAnalogLimits(int32_t limit) {
    stValue value(GetUnitSettings());
    value.m_nClamp = 1;
    std::wstring text;
    value.FormatChannelValue(m_nChannel, limit, text, 1, 0);
    return text;
}

void CDlgSpanMenu::ShowRange() {
    CSettingParam* s = GetUnitSettings();
    if (!s) return;
    if (IsPulse()) {
        m_nUpperLimit = kPulseSpanMax;
        m_nLowerLimit = 0;
        stValue value(s);
        value.FormatCountText(m_nChannel, m_nUpperLimit, m_upperLimitText, 1, 1, 1);
        value.FormatCountText(m_nChannel, m_nLowerLimit, m_lowerLimitText, 1, 1, 1);
    } else {
        if (ScalingCalc(static_cast<const ISettingParam*>(s)).IsStrainsChannel(m_nChannel)) {
            m_nUpperLimit = 22000;
            m_nLowerLimit = -22000;
        } else {
            const stChannelPos pos = s->ToUnitChannel(m_nChannel);
            m_nUpperLimit = s->GetValueLimit(pos, 1);
            m_nLowerLimit = s->GetValueLimit(pos, 0);
        }
        m_upperLimitText = FormatAnalogLimits(m_nUpperLimit);
        m_lowerLimitText = FormatAnalogLimits(m_nLowerLimit);
    }
    m_pControls->SetText(IDC_SPAN_RANGE, m_lowerLimitText + L" to " + m_upperLimitText);
}

void CDlgSpanMenu::FillPage() {
    FillChannelFields();
    if (IsPulse())
        FillPulseValues();
    else
        FillAnalogValues();
}

void CDlgSpanMenu::FillChannelFields() {
    CSettingParam* s = GetUnitSettings();
    m_pControls->SetText(IDC_FIELD_AMP, AsciiToPageText(FindTableRowById(m_nUnitType, UnitTypeTable).token));
    if (m_nAll)
        m_pControls->SetText(IDC_FIELD_CH, L"All");
    else if (s)
        m_pControls->SetText(IDC_FIELD_CH,
                             IsPulse() ? s->GetPulseLabel(m_nChannel)
                                       : s->GetUnitChannelLabelAt(s->ToUnitChannel(m_nChannel)));
}

void CDlgSpanMenu::FillAnalogValues() {
    stValue value(GetUnitSettings());
    std::wstring text;
    value.FormatChannelValue(m_nChannel, m_nUpper, text, 0, 0);
    m_pControls->SetText(IDC_SPAN_UPPER, text);
    value.FormatChannelValue(m_nChannel, m_nLower, text, 0, 0);
    m_pControls->SetText(IDC_SPAN_LOWER, text);
    value.GetInputUnitText(m_nChannel, text);
    m_pControls->SetText(IDC_FIELD_UNIT, text);
}

void CDlgSpanMenu::FillPulseValues() {
    stValue value(GetUnitSettings());
    std::wstring text;
    value.FormatCountText(m_nChannel, m_nUpper, text, 1, 1, 0);
    m_pControls->SetText(IDC_SPAN_UPPER, text);
    value.FormatCountText(m_nChannel, m_nLower, text, 1, 1, 0);
    m_pControls->SetText(IDC_SPAN_LOWER, text);
    value.GetPulseUnitText(m_nChannel, text);
    m_pControls->SetText(IDC_FIELD_UNIT, text);
}

bool CDlgSpanMenu::TextToRawValue(const std::wstring& original, int option, int32_t& raw) {
    std::wstring text = original;
    RemoveBlanks(text);
    // Only a number reaches the converters (they read "abc" as 0).
    if (!IsLevelNumberText(text, !IsPulse())) return false;
    stValue value(GetUnitSettings());
    if (IsPulse()) return value.ParsePulseText(m_nChannel, text, raw, option) != 0;
    return value.TextToRaw(m_nChannel, text, raw, option) != 0;
}

int CDlgSpanMenu::CheckValues(int part, int apply) {
    SetErrorMark(IDC_SPAN_UPPER, false);
    SetErrorMark(IDC_SPAN_LOWER, false);
    const std::wstring upper = m_pControls->GetText(IDC_SPAN_UPPER);
    const std::wstring lower = m_pControls->GetText(IDC_SPAN_LOWER);
    return IsPulse() ? CheckPulseValues(part, apply, upper, lower)
                     : CheckAnalogValues(part, apply, upper, lower);
}

int CDlgSpanMenu::CheckAnalogValues(int part, int apply, const std::wstring& upper,
                                    const std::wstring& lower) {
    bool ok = true;
    const auto outside = [&](int32_t v) { return v > m_nUpperLimit || v < m_nLowerLimit; };
    if (part == 0 || part == 1) {
        if (!TextToRawValue(upper, 1, m_nUpper) || outside(m_nUpper)) {
            SetErrorMark(IDC_SPAN_UPPER, true);
            ok = false;
        }
    }
    if (part == 0 || part == 2) {
        if (!TextToRawValue(lower, 1, m_nLower) || outside(m_nLower)) {
            SetErrorMark(IDC_SPAN_LOWER, true);
            ok = false;
        }
    }
    if (!ok) return 0;
    if (apply != 1) return 1;
    CSlaveCommand* command = GetUnitCommand();
    int32_t up = 0, low = 0;
    if (!command || !TextToRawValue(upper, 0, up) || !TextToRawValue(lower, 0, low)) return 0;
    command->PutSpan(m_nChannel, up, low, 0);
    LimitPair kept;
    command->GetSpan(m_nChannel, kept, 0);
    if (kept.first != up || kept.second != low) {
        ReadSpan();
        FillPage();
        return 0;
    }
    m_nUpper = up;
    m_nLower = low;
    return 1;
}

int CDlgSpanMenuArvex::CheckAnalogValues(int part, int apply, const std::wstring& upper,
                                         const std::wstring& lower) {
    CSettingParam* s = GetUnitSettings();
    const int model = s ? s->GetModelId() : 0;
    const int option = (model == kModelArvex || model == kModelDulvo) && s &&
                               s->GetInputType(m_nChannel) == kInpTemp &&
                               s->GetScalingFunction(m_nChannel) == 2
                           ? 0
                           : 1;
    bool ok = true;
    const auto outside = [&](int32_t v) { return v > m_nUpperLimit || v < m_nLowerLimit; };
    if ((part == 0 || part == 1) && (!TextToRawValue(upper, option, m_nUpper) || outside(m_nUpper))) {
        SetErrorMark(IDC_SPAN_UPPER, true);
        ok = false;
    }
    if ((part == 0 || part == 2) && (!TextToRawValue(lower, option, m_nLower) || outside(m_nLower))) {
        SetErrorMark(IDC_SPAN_LOWER, true);
        ok = false;
    }
    if (!ok) return 0;
    if (apply != 1) return 1;
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    command->PutSpanValue(m_nChannel, upper, lower);
    LimitPair kept;
    command->GetSpan(m_nChannel, kept, 0);
    int32_t up = 0, low = 0;
    TextToRawValue(upper, 0, up);
    TextToRawValue(lower, 0, low);
    if (!SpanValueKept(up, kept.first) || !SpanValueKept(low, kept.second)) {
        ReadSpan();
        FillPage();
        return 0;
    }
    m_nUpper = up;
    m_nLower = low;
    return 1;
}

std::wstring CDlgSpanMenuArvex::FormatAnalogLimits(int32_t limit) {
    CSettingParam* s = GetUnitSettings();
    stValue value(s);
    value.m_nClamp = 1;
    std::wstring text;
    value.FormatChannelValue(
        m_nChannel, limit, text, s && s->GetInputType(m_nChannel) == kInpTemp ? 0 : 1, 0);
    return text;
}

int CDlgSpanMenu::CheckPulseValues(int part, int apply, const std::wstring& upper,
                                   const std::wstring& lower) {
    bool ok = true;
    const bool upperRead = (part == 0 || part == 1) ? TextToRawValue(upper, 1, m_nUpper) : true;
    const bool lowerRead = (part == 0 || part == 2) ? TextToRawValue(lower, 1, m_nLower) : true;
    const auto outside = [&](int32_t v) { return v > m_nUpperLimit || v < m_nLowerLimit; };
    if (!upperRead || m_nLower > m_nUpper || outside(m_nUpper) || m_nUpper < 0) {
        SetErrorMark(IDC_SPAN_UPPER, true);
        ok = false;
    }
    if (!lowerRead || outside(m_nLower) || m_nLower < 0) {
        SetErrorMark(IDC_SPAN_LOWER, true);
        ok = false;
    }
    if (!ok) return 0;
    if (apply != 1) return 1;
    CSlaveCommand* command = GetUnitCommand();
    int32_t up = 0, low = 0;
    if (!command || !TextToRawValue(upper, 0, up) || !TextToRawValue(lower, 0, low)) return 0;
    command->PutPulseSpan(m_nChannel, up, low);
    LimitPair kept;
    command->GetPulseSpan(m_nChannel, kept, 0, 0);
    if (kept.first != up || kept.second != low) {
        ReadSpan();
        FillPage();
        return 0;
    }
    m_nUpper = up;
    m_nLower = low;
    return 1;
}

void CDlgSpanMenu::OnValueChanged(int id) {
    CheckValues(id == IDC_SPAN_UPPER ? 1 : 2, 0);
}

void CDlgSpanMenu::OnControlFocus(int id) {
    if (id == IDC_SPAN_UPPER || id == IDC_SPAN_LOWER || id == IDC_FIELD_UNIT) OnValueFocus(id);
}

void CDlgSpanMenu::OnValueFocus(int id) {
    if (id == IDC_FIELD_UNIT)
        m_pControls->SetText(IDC_SPAN_RANGE, L"----");
    else
        ShowRange();
}

void CDlgSpanMenu::OnSet() {
    if (CheckValues(0, 1) != 1) return;
    if (m_pSpan) {
        m_pSpan[0] = m_nUpper;
        m_pSpan[1] = m_nLower;
    }
    // The selected tab shows the span as set, not rounded to the grid.
    if (m_pView) m_pView->SetSelectedTabExactSpan();
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgSpanMenu::OnOK() {
    if (CheckValues(0, 0) != 1) return;
    if (m_pSpan) {
        m_pSpan[0] = m_nUpper;
        m_pSpan[1] = m_nLower;
    }
    CDlgCommonMenu::OnOK();
}

void CDlgSpanMenu::OnClose() {
    if (CSlaveCommand* command = GetUnitCommand()) {
        if (IsPulse())
            command->PutPulseSpan(m_nChannel, m_nOpenUpper, m_nOpenLower);
        else
            command->PutSpan(m_nChannel, m_nOpenUpper, m_nOpenLower, 0);
    }
    StopCloseWatch();
    EndDialog(kPageIdOk);
}

void CDlgSpanMenu::OnCommand(int id) {
    CSelectionHold hold(*this);
    using P = CDlgSpanMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_PAGE_SET, [](P& p, int) { p.OnSet(); }},
        {IDC_PAGE_CLOSE, [](P& p, int) { p.OnClose(); }},
        {IDC_SPAN_UPPER, [](P& p, int id) { p.OnValueChanged(id); }},
        {IDC_SPAN_LOWER, [](P& p, int id) { p.OnValueChanged(id); }},
    };
    RunPageCommand(*this, kCommands, id);
}

std::unique_ptr<CDlgSpanMenu> CreateSpanMenu(int all, int flat, int unitType, int32_t* span, int modelId,
                                             IPageHost* view, IDialogControls* controls, CDataEx* hub) {
    switch (modelId) {
        case kModelArvex:
        case kModelDulvo:
        case kModelHovra:
            return std::make_unique<CDlgSpanMenuArvex>(view, all, flat, unitType, span, controls, hub);
        case kModelLumsar:
            return std::make_unique<CDlgSpanMenuLumsar>(view, all, flat, unitType, span, controls, hub);
        case kModelBortz:
        case kModelErmak:
        case kModelIstel:
        case kModelJorvan:
        case kModelCimra:
        case kModelFenzu:
            return std::make_unique<CDlgSpanMenuBortz>(view, all, flat, unitType, span, controls, hub);
        default:
            return std::make_unique<CDlgSpanMenu>(view, all, flat, unitType, span, controls, hub);
    }
}

}  // namespace kx
