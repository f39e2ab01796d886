#pragma once
// The option page: the logger's general options (room temperature compensation, temperature unit,
// AC line, burn-out detection, start at power-on), the program's start-message switch and the
// logger's factory initialisation. One row object per option behind IOption, found by key.
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "pages/AmpChoiceTables.h"
#include "pages/PageBase.h"
#include "vocabulary/VocabularyRow.h"

namespace kx {

const PageTemplate& OptionPageTemplate();

class CDlgOptionMenu;

class IOption {
public:
    virtual ~IOption() = default;
    virtual void Fill(int combo) = 0;
    // The code at a position of the model's list; 0 without a list.
    virtual int GetValue(int index) = 0;
    virtual void Init() = 0;
    virtual void Apply() = 0;
};

class COptionNull : public IOption {
public:
    void Fill(int) override {}
    int GetValue(int) override { return 0; }
    void Init() override {}
    void Apply() override {}
};

// A combo row over a per-model list of codes of a vocabulary table.
class COptionRow : public IOption {
public:
    COptionRow(CDlgOptionMenu& page, int combo) : m_page(page), m_nCombo(combo) {}
    void Fill(int combo) override;
    int GetValue(int index) override;
    void Init() override;
    void Apply() override;

protected:
    virtual CodeList Codes() const = 0;
    virtual const VocabularyTable& Table() const = 0;
    virtual int Current() const = 0;
    virtual void Write(int code) = 0;
    CDlgOptionMenu& m_page;
    int m_nCombo;
};

class COptionRta : public COptionRow {
public:
    using COptionRow::COptionRow;

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override;
};

class COptionTemp : public COptionRow {
public:
    using COptionRow::COptionRow;
    void ApplyTempUnit(int code);
    void RefreshChannel(int channel, int code);
    void LimitCelsiusLevels(int channel);
    void LimitAtempLevels(int channel);

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override { ApplyTempUnit(code); }
};

class COptionAcc : public COptionRow {
public:
    using COptionRow::COptionRow;

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override;
};

class COptionBurn : public COptionRow {
public:
    using COptionRow::COptionRow;

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override;
};

class COptionPow : public COptionRow {
public:
    using COptionRow::COptionRow;

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override;
};

class COptionMsg : public COptionRow {
public:
    using COptionRow::COptionRow;

protected:
    CodeList Codes() const override;
    const VocabularyTable& Table() const override;
    int Current() const override;
    void Write(int code) override;
};

// Factory initialisation: asks first, then runs on a worker thread of the lowest priority; the
// page keeps its controls (and OK, selector and close) off until the worker is done.
class COptionInit : public IOption {
public:
    explicit COptionInit(CDlgOptionMenu& page) : m_page(page) {}
    ~COptionInit() override;
    void Fill(int) override {}
    int GetValue(int) override { return 0; }
    void Init() override;
    void Apply() override;
    bool IsRunning() const { return m_bRunning.load(); }
    // Waits for the worker (the page's end and the tests).
    void Join();

private:
    static void FactoryInitThreadProc(CDlgOptionMenu* page, COptionInit* row);
    CDlgOptionMenu& m_page;
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
};

class CDlgOptionMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 6;
    static constexpr int kOwnLabel = 218;
    CDlgOptionMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    ~CDlgOptionMenu() override;
    const PageTemplate* Template() const override { return &OptionPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    // The factory initialisation's worker posts its end (WM_APP_OPTION_INIT_DONE).
    void OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void AddOption(int key, std::unique_ptr<IOption> row);
    IOption& FindOption(int key);
    void EnableControls(int enable);
    void InitOptions();
    void SelectPage();
    // The UI thread's end of the factory initialisation: controls back, rows refilled, the message.
    void FinishFactoryInit();
    COptionInit* InitRow();

    int m_SettingType = kOwnCode;
    std::vector<std::pair<int, std::unique_ptr<IOption>>> m_options;

private:
    COptionNull m_null;
};

}  // namespace kx
