#pragma once
// Small controls of the settings pages and dialogs: ordinary system controls of a dialog template,
// subclassed. An edit box its page can mark red, a numeric edit box, a combo box that paints its
// selected item, a progress bar with a text over the bar, and a list whose column widths stay.
#include <windows.h>

#include <string>

#include "platform/win/Dialog.h"
#include "platform/win/Gdi.h"

class CDataEx;

class CColorEdit : public kx::CControlSubclass {
public:
    CColorEdit();
    ~CColorEdit() override;
    // The page paints an edit whose flag is 1 with white text on this red brush.
    HBRUSH GetBrush() const { return m_brush.Get(); }
    int32_t m_nHighlight = 0;

private:
    kx::CBrushOwner m_brush;
};

class CNumEdit : public CColorEdit {
public:
    CNumEdit();
    ~CNumEdit() override;
    void OnChar(wchar_t character);
    const std::wstring& GetLastText() const { return m_text; }
    // The hub whose decimal mark the box follows (the program-wide one unless given).
    void SetDataHub(CDataEx* hub) { m_pData = hub; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::wstring m_text;
    CDataEx* m_pData;
};

class CComboBoxColor : public kx::CControlSubclass {
public:
    // WM_DRAWITEM of the owner-drawn combo box, handed on by its dialog.
    void OnDrawItem(const DRAWITEMSTRUCT& item);
};

class CInfoProgressBar : public kx::CControlSubclass {
public:
    CInfoProgressBar();
    ~CInfoProgressBar() override;
    // Subclasses the control and copies its font.
    bool Attach(HWND control);

    virtual void SetColors(COLORREF onBar, COLORREF offBar, COLORREF bar);
    virtual void SetGradientStep(uint8_t step);
    virtual void SetGradientBand(uint8_t band);
    virtual void DrawBar(HDC dc);
    virtual void FillBar(HDC dc, int left, int top, int right, int bottom);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

private:
    kx::CFontOwner m_font;
    COLORREF m_onBar = 0;
    COLORREF m_offBar = 0;
    COLORREF m_bar = 0;
    uint8_t m_step = 0;
    uint8_t m_band = 1;
    RECT m_inner{};
};

class CListCtrlEx : public kx::CControlSubclass {
public:
    // True when the notification was handled here, with its result in `result`.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
