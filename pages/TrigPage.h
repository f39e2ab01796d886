#pragma once
// The trigger page: when a logger starts and stops recording. Two conditions side by side (start,
// stop), each with a source and the controls of that source (level combination and the level
// grid's button, alarm target, date and time, weekly schedule, elapsed time); the pre-trigger with
// its unit on the start side, the repeat switch and time on the stop side. Every change goes to the
// logger at once through the command layer; OK only closes. One class per logger family
// (CreateTrigMenu), what a family does differently a field of its TrigPageHabits that the base
// page reads; the Hovra and dual-sampling pages carry the timer parts (TrigTimers.h).
//
// Date and time pickers are edits here: a date as the language's picker format shows it
// ("yyyy-MM-dd", "MM/dd/yyyy", ...), a time as "HH:mm:ss".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

class CTimerController;

const PageTemplate& TrigPageTemplate(int templateId);

// The date picker's display format by the user-interface language code.
const wchar_t* GetDatePickerFormat(int languageCode);
// A date as a picker of that format shows it, and back (false for a text that is not a date).
std::wstring FormatPickerDate(const wchar_t* format, const stSystemTime& date);
bool ParsePickerDate(const wchar_t* format, const std::wstring& text, stSystemTime& date);
// A time of day as "HH:mm:ss", and back.
std::wstring FormatPickerTime(const stSystemTime& time);
bool ParsePickerTime(const std::wstring& text, stSystemTime& time);

// Samples as text in a unit (0 samples, 1 s, 2 ms, 3 us) at a sampling-table code's interval,
// whole units truncated; and a typed whole number of units back to samples (false when the text
// is not a number or the interval is unknown).
std::wstring FormatPointsInUnit(int unit, int64_t count, int samplingIndex);
bool ParsePointsInUnit(const std::wstring& text, int unit, int samplingIndex, int64_t& count);

// The process-wide pre-trigger unit of the trigger pages (0 at start, not saved).
int& PreTriggerUnitIndex();

// What a page class of a logger family has beyond the base page; its operations read it.
struct TrigPageHabits {
    bool repeatMode = false;      // the repeat-mode combo, enabled with the repeat time (Kelmar Plus, Istel)
    bool preTriggerMode = false;  // the pre-trigger mode combo (Istel)
    // Each condition's date group is six field edits with spin buttons and the date-repeat combo,
    // in place of the pickers (Istel).
    bool dateFields = false;
    bool allSources = false;  // every source of the model's list offered (Kelmar)
    // The Arvex family: external sampling is a switch of its own (the external source is not
    // offered while it is on), and so is the repeat: a stop condition switched off sends it off,
    // the repeat sends repeatCommand before its time, which is never typed here.
    bool repeatSwitch = false;
    // The repeat command before the time: 1 (Arvex), 0 the chosen switch (Cimra), -1 none (Lumsar).
    int repeatCommand = 1;
    bool offRepeats = false;           // a stop source OFF leaves the repeat to the capture (Hovra, Istel)
    bool elapsedNoPreTrigger = false;  // an elapsed-time start has no pre-trigger (Hovra)
};

class CDlgTrigMenu : public CDlgCommonMenu {
public:
    static constexpr int kOwnCode = 3;
    static constexpr int kOwnLabel = 213;

    CDlgTrigMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr, int templateId = 316);
    ~CDlgTrigMenu() override;
    const PageTemplate* Template() const override { return &TrigPageTemplate(TemplateId()); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    // ---- the virtual steps (the variants replace some)
    virtual int FillPage();
    // A condition's source and rule as the logger has them, writing nothing.
    void ReadCondition(int index);
    // Controls that share a place in the template stand at the top of their hidden row marker
    // (1849 .. 1858), and the page ends at the marker 1855; 0 without a window.
    int LayoutControls();
    void ShowOffRow(int index);
    virtual void ShowLevelRow(int index);
    virtual void ShowDateRow(int index);
    virtual void ShowDateAndTimePickers(int index);
    virtual void ShowTimeOfDayPicker(int index);
    virtual void ShowAlarmRow(int index);
    virtual void ShowExternalRow(int index);
    virtual void ShowWeeklyRow(int index);
    void ShowTimeRow(int index);
    virtual int GetCaptureSetting();
    virtual void ShowLevelControls(int index, bool show);
    virtual void ShowAlarmControls(int index, bool show);
    void ShowDateControls(int index, int parts, bool show);
    virtual void ShowWeeklyControls(int index, bool show);
    virtual void ShowTimeControls(int index, bool show);
    virtual void EnablePreTrigger(int on);
    virtual void EnableRepeat(int on);
    virtual void EnableRepeatTime(int on);
    bool IsSourceOffered(int code);
    void ApplySource(int index);
    void FillDateControls(int index);
    stFileTime ReadDateControls(int index);
    void ApplyDate(int index);
    // The date fields' enables by the date repeat, and their limits and spin ranges (pages
    // with date fields only).
    void UpdateDateFieldStates(int index);
    void SetupDateFields();
    // A date field's edit changed: the date sent when it differs from the cached one.
    void OnDateFieldChanged(int index, int field);
    virtual void FillPreTrigger();
    virtual void ShowPreTriggerRange();
    // The mode combos, rows the page has by its habits (a page without one leaves its combo as
    // the template has it); 0 when the page has no such row.
    int FillPreTriggerMode() { return FillModeRow(m_preTriggerModeRow); }
    int ApplyPreTriggerMode() { return ApplyModeRow(m_preTriggerModeRow); }
    int FillDateRepeat(int index) { return FillModeRow(m_dateRepeatRows[index]); }
    // A new date repeat opens other date fields: the row is read again.
    int ApplyDateRepeat(int index);
    int FillRepeatMode() { return FillModeRow(m_repeatModeRow); }
    int ApplyRepeatMode() { return ApplyModeRow(m_repeatModeRow); }
    const TrigPageHabits& Habits() const { return m_habits; }
    virtual void RefreshPreTriggerRow();
    // The pre-trigger between the logger's value and the count shown (toLogger 0: to the display).
    virtual int64_t ConvertPreTrigger(int64_t value, int toLogger) {
        (void)toLogger;
        return value;
    }
    virtual void RefreshRepeatRow();
    // 1 when the logger kept the repeat sent.
    virtual int ApplyRepeat();
    // The page's own name in the selector (the dual-sampling page has its own).
    virtual int OwnLabelTextId() const { return kOwnLabel; }

    // ---- rows of the conditions
    void FillSourceCombo(int index);
    void ShowSourceRow(int index);
    void FillCombinationCombo(int index);
    void ApplyCombination(int index);
    void OpenLevelGrid(int index);
    void RefreshDateRow(int index);
    void FillAlarmCombo(int index);
    void ApplyAlarmTarget(int index);
    void FillWeekly(int index);
    void ApplyWeekly(int index);
    void RefreshElapsedTimeRow(int index);
    void FillElapsedTime(int index);
    void ApplyElapsedTime(int index);
    void FillPreTriggerUnits();
    void ApplyPreTrigger();
    void FillRepeatCombo();
    bool ReadRepeatInputs(int position, int& repeatSwitch, int64_t& seconds);
    void SelectPage();
    void OnRepeatChanged();
    void OnRepeatTimeChanged();

    // ---- what the page reads of the logger's settings
    int ModelId() const;
    int EffectiveSamplingIndex() const;
    bool ExternalSampling() const;
    int DataPoints() const;
    // The selected logger's command layer and settings, or null.
    CSlaveCommand* Command() const { return GetUnitCommand(); }

    // The module window on a level tab (1 start, 2 stop) for a unit; set by the opener (the
    // settings main menu runs it modally), none by default.
    std::function<int(int module, int tab)> m_openLevelGrid;

    stTrigSource m_source[2];
    int m_nCombination[2] = {0, 0};
    int m_nRepeat = 0;  // 0 until the first read
    int64_t m_nRepeatTime = 0;
    int m_nPreTrigger = 0;
    int m_nNavigationLock = 0;
    CComboItems m_items;
    std::unique_ptr<CTimerController> m_timers;

    // The date pickers' format (the language's).
    const wchar_t* DateFormat() const;

protected:
    static int SourceComboId(int index);
    // The groups of a condition's controls; ShowOnly hides all but one (kNoGroup: all).
    enum Group { kNoGroup = -1, kLevelGroup, kAlarmGroup, kDateGroup, kWeeklyGroup, kTimeGroup };
    void ShowOnly(int index, int group);
    // The enables every source but OFF gives the pre-trigger (start) or the repeat (stop).
    void EnableAsLevel(int index);
    TrigPageHabits m_habits;

private:
    void BuildConditionRows();
    CodeList OfferedSources(int index);
    CodeList OfferedAlarmTargets(int index);
    int FillModeRow(const ComboRow& row);
    int ApplyModeRow(const ComboRow& row);
    // The rows of the logger families (TrigPageModels.cpp).
    void ShowDateFields(int index, bool show);
    void FillDateFields(int index);
    stFileTime ReadDateFields(int index);
    int ApplySwitchRepeat();
    ComboRow m_repeatModeRow;
    ComboRow m_preTriggerModeRow;
    ComboRow m_dateRepeatRows[2];
    ComboRow m_sourceRows[2];
    ComboRow m_combinationRows[2];
    ComboRow m_alarmRows[2];
    ComboRow m_repeatRow;
    // The codes a condition's source and alarm combos offer.
    std::vector<int> m_offeredSources[2];
    std::vector<int> m_offeredAlarms[2];
};

// The Arvex family: external sampling and the repeat are switches of their own; Cimra sends the
// chosen repeat switch, Lumsar none.
class CDlgTrigMenuArvex : public CDlgTrigMenu {
public:
    CDlgTrigMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr)
        : CDlgTrigMenuArvex(view, controls, hub, 1) {}

protected:
    CDlgTrigMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub, int repeatCommand);
};

class CDlgTrigMenuCimra : public CDlgTrigMenuArvex {
public:
    CDlgTrigMenuCimra(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr)
        : CDlgTrigMenuArvex(view, controls, hub, 0) {}
};

class CDlgTrigMenuLumsar : public CDlgTrigMenuArvex {
public:
    CDlgTrigMenuLumsar(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr)
        : CDlgTrigMenuArvex(view, controls, hub, -1) {}
};

class CDlgTrigMenuHovra : public CDlgTrigMenu {
public:
    CDlgTrigMenuHovra(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    void EnableRepeatTime(int on) override;
    void ShowPreTriggerRange() override;
    int64_t ConvertPreTrigger(int64_t value, int toLogger) override;
    void WriteTimerValue(int index);
};

class CDlgTrigMenuKelmar : public CDlgTrigMenu {
public:
    CDlgTrigMenuKelmar(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

class CDlgTrigMenuKelmarPlus : public CDlgTrigMenu {
public:
    CDlgTrigMenuKelmarPlus(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr,
                           int templateId = 316);
};

class CDlgTrigMenuKelmarPlusDuals : public CDlgTrigMenuKelmarPlus {
public:
    static constexpr int kOwnLabelDuals = 1900;
    CDlgTrigMenuKelmarPlusDuals(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    int OnInitDialog() override;
    void OnCommand(int controlId) override;
    int FillPage() override;
    int GetCaptureSetting() override;
    void EnablePreTrigger(int on) override;
    void EnableRepeat(int on) override;
    void EnableRepeatTime(int on) override;
    void RefreshPreTriggerRow() override;
    int ApplyRepeat() override;
    int OwnLabelTextId() const override { return kOwnLabelDuals; }
    int EventDriveType() const;
};

// The date fields, the pre-trigger and repeat modes.
class CDlgTrigMenuIstel : public CDlgTrigMenu {
public:
    CDlgTrigMenuIstel(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
};

// The six date fields of a condition (year .. second) and which of them a date repeat code leaves
// open (bit 0 year .. bit 5 second).
int IstelDateFieldId(int index, int field);
int DateRepeatOpenFields(int code);

// The page of the selected logger's model; null without a selected logger or its settings.
std::unique_ptr<CDlgTrigMenu> CreateTrigMenu(int modelId, IPageHost* view,
                                             IDialogControls* controls = nullptr, CDataEx* hub = nullptr);

}  // namespace kx
