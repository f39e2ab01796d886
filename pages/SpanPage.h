#pragma once
// The span page: the values at the upper and lower end of one channel's waveform scale, as the
// logger keeps them per channel (an analog channel, or a pulse channel of a logic/pulse unit). Each
// keystroke checks one edit against the channel's limits; "Set" writes both and reads them back;
// "Close" writes back the span found at opening.
#include <cstdint>
#include <memory>
#include <string>

#include "pages/PageBase.h"

namespace kx {

const PageTemplate& SpanPageTemplate();

class CDlgSpanMenu : public CDlgCommonMenu {
public:
    // Analog form (unit type of the channel's unit); span receives upper then lower on Set / OK.
    CDlgSpanMenu(IPageHost* view, int all, int flat, int unitType, int32_t* span, IDialogControls* controls,
                 CDataEx* hub = nullptr);
    // Pulse form (unit type 4).
    CDlgSpanMenu(IPageHost* view, int all, int flatPulse, int32_t* span, IDialogControls* controls,
                 CDataEx* hub = nullptr);
    ~CDlgSpanMenu() override;
    const PageTemplate* Template() const override { return &SpanPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    bool TakesCancelCommand() const override { return true; }
    void OnOK() override;

    virtual void FillPage();
    virtual void FillChannelFields();
    virtual void FillAnalogValues();
    virtual void FillPulseValues();
    // part 0 both edits, 1 upper, 2 lower; apply 1 writes after a successful check. 1 on success.
    virtual int CheckValues(int part, int apply);
    virtual int CheckAnalogValues(int part, int apply, const std::wstring& upper, const std::wstring& lower);
    virtual int CheckPulseValues(int part, int apply, const std::wstring& upper, const std::wstring& lower);
    virtual std::wstring FormatAnalogLimits(int32_t limit);

    void ShowRange();
    void ReadSpan();
    void OnSet();
    void OnClose();
    void OnValueChanged(int controlId);
    // Focus of an edit (1194 .. 1198): the range, or "----" for the unit field.
    void OnValueFocus(int controlId);
    void OnControlFocus(int controlId) override;
    bool IsPulse() const { return m_nUnitType == 4; }

    int m_nAll;
    int m_nChannel;
    int m_nUnitType;
    int32_t* m_pSpan;
    int32_t m_nUpper = 0;
    int32_t m_nLower = 0;
    int32_t m_nOpenUpper = 0;
    int32_t m_nOpenLower = 0;
    int32_t m_nUpperLimit = 0;
    int32_t m_nLowerLimit = 0;
    std::wstring m_upperLimitText;
    std::wstring m_lowerLimitText;
    bool m_bTextsChecked = true;

protected:
    // A text to raw (analog with the option, pulse as a count); false when it is no number.
    bool TextToRawValue(const std::wstring& text, int option, int32_t& raw);
};

class CDlgSpanMenuArvex : public CDlgSpanMenu {
public:
    using CDlgSpanMenu::CDlgSpanMenu;
    int CheckAnalogValues(int part, int apply, const std::wstring& upper, const std::wstring& lower) override;
    std::wstring FormatAnalogLimits(int32_t limit) override;
};

class CDlgSpanMenuBortz : public CDlgSpanMenuArvex {
public:
    using CDlgSpanMenuArvex::CDlgSpanMenuArvex;
    std::wstring FormatAnalogLimits(int32_t limit) override {
        return CDlgSpanMenu::FormatAnalogLimits(limit);
    }
};

class CDlgSpanMenuLumsar : public CDlgSpanMenuBortz {
public:
    using CDlgSpanMenuBortz::CDlgSpanMenuBortz;
};

// A value the logger keeps counts as written when equal, equal with its last digit cut to 0, or
// equal rounded to tens.
bool SpanValueKept(int32_t typed, int32_t kept);

std::unique_ptr<CDlgSpanMenu> CreateSpanMenu(int all, int flat, int unitType, int32_t* span, int modelId,
                                             IPageHost* view, IDialogControls* controls = nullptr,
                                             CDataEx* hub = nullptr);

}  // namespace kx
