#pragma once
// The dual-sampling page of KelmarPlus loggers (firmware 170 on): a slow current recording beside
// fast event recordings of a fixed length, each with its sampling, drive and path; the recording
// mode (switching dual sampling off ends the page, the main menu then opens the data page), the
// name type, the automatic copies and the PC folder.
#include <cstdint>
#include <functional>
#include <string>

#include "pages/PageBase.h"
#include "pages/PageBinder.h"

namespace kx {

const PageTemplate& DualsPageTemplate();

// Event data-point limits of a model ({0, 0} for a model without dual sampling).
struct stDualsPointLimits {
    int model;
    int minimum;
    int maximum;
};
const stDualsPointLimits& DualsPointLimits(int model);

class CDlgDualsMenu : public CDlgCommonMenu {
public:
    // The selector code of the page's maker; the page itself selects the data entry (2).
    static constexpr int kMakerCode = 100;
    static constexpr int kOwnCode = 2;
    static constexpr int kOwnLabel = 1897;

    CDlgDualsMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub = nullptr);
    const PageTemplate* Template() const override { return &DualsPageTemplate(); }
    int OnInitDialog() override;
    void OnCommand(int controlId) override;

    // ---- rows, in the order of the page's operations
    virtual int RefreshRecordModeRow();
    virtual int FillRecordModeCombo();
    virtual int ApplyRecordMode();
    virtual int FillNameTypeCombo();
    virtual int GetNameTypeAt(int row, int* code);
    virtual int RefreshNameTypeRow();
    virtual int ApplyNameType();
    virtual int RefreshAutoCopyRow();
    virtual int FillAutoCopyCombo();
    virtual int ApplyAutoCopy();
    virtual int RefreshCurrentSamplingRow();
    virtual int FillCurrentSamplingCombo(int fastest);
    virtual int ApplyCurrentSampling();
    virtual int RefreshCurrentDriveRow();
    virtual int FillCurrentDriveCombo();
    virtual int ApplyCurrentDrive();
    virtual int ShowCurrentPath(int editId);
    virtual int RefreshCurrentPathRow();
    virtual int RereadCurrentPath();
    virtual int RefreshEventSamplingRow();
    virtual int FillEventSamplingCombo(int fastest);
    virtual int ApplyEventSampling();
    virtual int RefreshEventDriveRow();
    virtual int FillEventDriveCombo();
    virtual int ApplyEventDrive();
    virtual int ShowEventPath(int editId);
    virtual int RefreshEventPathRow();
    virtual int RereadEventPath();
    virtual int RefreshCurrentRemaining();
    virtual int RefreshEventRemaining();
    virtual int RefreshPcAutoCopyRow();
    virtual int FillPcAutoCopyCombo();
    virtual int ApplyPcAutoCopy();
    virtual int RefreshPcFolderRow();
    virtual int ApplyPcFolder();
    virtual int GetPcAutoCopySelection();
    virtual int ShowDataPoints();
    virtual int RefreshDataPointRow();
    virtual int ShowDataPointRange();

    // ---- handlers
    void OnPointUnitChanged();
    void OnDataPointsChanged();
    int ApplyDataPoints();
    int OnBrowseCurrentPath();
    int OnBrowseEventPath();
    int OnBrowsePcFolder();
    int OnTimerTriggerSettings();
    void ShowPcFolder(int editId);

    // Members as the page keeps them.
    int m_nRecordModeResult = 3;
    std::wstring m_strCurrentPath;
    std::wstring m_strCurrentPathName;
    std::wstring m_strEventPath;
    std::wstring m_strEventPathName;
    std::wstring m_strPcFolder;
    int m_nMaxPoints = 0;
    int m_nMinPoints = 0;
    // Where the opener reads the record-mode result after the page has gone (null: nowhere).
    int* m_pRecordModeOut = nullptr;

    // Windows the page opens (the program's window side sets them; none: nothing opens). The
    // logger's file browser (start folder, file-name mode) writes the chosen path; 1 on OK. The
    // folder browser (folder, title); 1 on a choice.
    std::function<int(std::wstring& path, const std::wstring& startFolder, int nameMode)> m_browseLoggerPath;
    std::function<int(std::wstring& folder, const std::wstring& title)> m_choosePcFolder;

private:
    enum Combo {
        kModeCombo,
        kNameCombo,
        kCopyCombo,
        kCurrentSamplingCombo,
        kCurrentDriveCombo,
        kEventSamplingCombo,
        kEventDriveCombo,
        kPcCopyCombo,
        kCombos
    };
    void BuildComboRows();
    void FillCombo(Combo combo, int shown);
    CodeList NameTypeCodes() const;
    CodeList FromFastest(CodeList codes) const;
    bool HasUnit() const;
    int EventDriveChoice() const;
    void SetRecordModeResult(int value);
    void EnableIds(std::initializer_list<int> ids, bool enabled);
    void RuleIds(std::initializer_list<int> ids);
    CComboItems m_items;
    ComboRow m_combos[kCombos];
    int m_shown[kCombos] = {};
    int m_nCopyDrive = 0;  // the event drive the copy list was made for
    int m_nFastest = 0;    // the fastest sampling the sampling lists offer
};

}  // namespace kx
