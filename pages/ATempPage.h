#pragma once
// The ambient-temperature page of a Bortz temperature-humidity module: the module's ATEMP slope
// and correction temperature, with the allowed range beside the value. One row object per control.
#include <memory>

#include "core/records/ChannelPos.h"
#include "core/records/ValueRecords.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

class CSlaveCommand;
class CSettingParam;

namespace kx {

const PageTemplate& ATempPageTemplate();

class CDlgATempMenu;

// A row of a module dialog: the channel it was opened for and the control it fills.
class CATempAbs {
public:
    CATempAbs(CDlgATempMenu& page, const stChannelPos& pos, int controlId);
    virtual ~CATempAbs() = default;
    stChannelPos m_pos;
    int m_nFlat = -1;
    CDlgATempMenu& m_page;
    CSlaveCommand* m_pCommand = nullptr;
    CSettingParam* m_pSettings = nullptr;
    int m_nModelId = 0;
    int m_nControl;
};

class CATempSlope : public CATempAbs {
public:
    using CATempAbs::CATempAbs;
    void Fill(int current);
};
class CATempValue : public CATempAbs {
public:
    using CATempAbs::CATempAbs;
    void Fill(int tenths, const std::wstring& unit);
};
class CATempValueLimit : public CATempAbs {
public:
    using CATempAbs::CATempAbs;
    void Fill(int upper, int lower, const std::wstring& unit);
};

class CDlgATempMenu : public CDlgCommonMenu {
public:
    CDlgATempMenu(IPageHost* view, const stChannelPos& pos, IDialogControls* controls,
                  CDataEx* hub = nullptr);
    ~CDlgATempMenu() override;
    const PageTemplate* Template() const override { return &ATempPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    virtual void ShowHeader();
    virtual void ShowRows();
    // Command 3: writes slope and value and closes; a value outside the allowed range is refused
    // and nothing is sent.
    void OnWrite();
    int TempUnit() const;

    stChannelPos m_pos;
    int m_nFlat = -1;
    int m_nSlope = 1;
    CWlThTemp m_temp;
    CComboItems m_items;
    std::unique_ptr<CATempSlope> m_slope;
    std::unique_ptr<CATempValue> m_value;
    std::unique_ptr<CATempValueLimit> m_limit;
};

}  // namespace kx
