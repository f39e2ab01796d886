// The camera settings dialog (`CDlgCameraSetting`), the mail settings page (`CDlgMailMenu`) and the
// direct-Excel page (`CDlgExcelMenu`) without their windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auxdialogs/DialogForm.h"
#include "auxdialogs/Mail.h"
#include "core/records/ExcelSetting.h"

class CDataEx;

namespace kx {

// ---- camera settings (template 204) ----
class CDlgCameraSetting : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kUse = 2856, kAnalyze = 1332, kPath = 2268, kBrowse = 1271, kSample = 2262,
                         kHelp = 2885;
    static constexpr int kHelpKind = 2004;  // the help window's text of the file-name settings
    // The six name parts: label, position, size and view controls (header, year, month, day, hour,
    // minute).
    struct NamePart {
        int label, position, size, view;
    };
    static const NamePart kParts[6];

    // imageFolder: what an empty path becomes (the program's "Image" folder); applyToTabs: the
    // camera display of the display windows' tabs after OK (the stored camera function).
    CDlgCameraSetting(IDialogControls& controls, DialogServices services, CDataEx& hub,
                      std::wstring imageFolder, std::function<void(int cameraFunc)> applyToTabs = {});
    void OnInitDialog();
    void LoadControls();
    void SaveControls();
    void UpdateNameViews();
    // The name analysis shown (index 1) or hidden (index 0); the window moves the buttons.
    bool OnAnalyzeModeChanged();
    void EnableByCameraUse();
    void OnBrowseFolder(const std::wstring& chosen);
    // Help: the help window of the name settings (kind 2004), made on its first use.
    void OnHelp() {
        if (showHelp) showHelp(kHelpKind);
    }
    std::function<void(int kind)> showHelp;
    // True: the text change belongs to a field the View column reads.
    static bool IsNameField(int id);
    void OnOK();

    // The part of `sample` at position, size characters (none outside it); the year view gets the
    // preview year's leading digits the size leaves out.
    static std::wstring NamePartText(const std::wstring& sample, int position, int size);
    static std::wstring YearViewText(const std::wstring& sample, int position, int size);

private:
    CDataEx& m_hub;
    std::wstring m_imageFolder;
    std::function<void(int)> m_applyToTabs;
};

// ---- mail settings (template 314, page code 11) ----
class CDlgMailMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kOwnCode = 11;
    static constexpr int kEnable = 1372, kPreset = 1369, kServer = 1375, kPort = 1381, kPortNote = 1383,
                         kSecure = 1367, kSsl = 1433, kAccount = 1385, kPassword = 1387, kFrom = 1419,
                         kTo = 1420, kCc = 1431, kTitle = 1418, kPopServer = 1416, kPopPort = 1417,
                         kSendTest = 1305;
    // hub: the application's mail record (held encoded); unitMailEnable: the selected logger's mail
    // switch (its saved entry's), null when no logger is selected; sender: "Mail.dll" (null: a test
    // mail reports a connection error).
    CDlgMailMenu(IDialogControls& controls, DialogServices services, CDataEx& hub, int32_t* unitMailEnable,
                 std::shared_ptr<IMailSender> sender, std::vector<SettingPageEntry> pages = {});
    void OnInitDialog();
    void LoadControls();
    void UpdateEnableState();
    void UpdateSecurityControls();
    void OnPresetChanged();
    void ShowServerFieldsByHost();
    void ReadControls();
    void OnOK();
    // The test mail's result text (also shown).
    std::wstring OnSendTest();
    int OnPageSelectorChange() const { return SelectPage(kOwnCode); }
    const stMailSetting& PageRecord() const { return m_page; }
    static int DefaultPort(int secure, int ssl);

private:
    CDataEx& m_hub;
    int32_t* m_unitMailEnable;
    std::shared_ptr<IMailSender> m_sender;
    std::vector<SettingPageEntry> m_pages;
    std::vector<stMailPreset> m_presets;
    stMailSetting m_page;  // plain texts while the page is open
};

// ---- direct-Excel settings (template 321, page code 7) ----
class CDlgExcelMenu : public CDialogForm {
public:
    static const DialogControlTable kControls;
    static constexpr int kOwnCode = 7;
    static constexpr int kEnable = 1500, kTemplate = 1502, kBrowse = 1306, kSheet = 1503, kColumn = 1382,
                         kRow = 1505, kNextSheet = 1504, kNote = 2100, kSampling = 1828;
    // unit: the selected logger's record, null when none (or no command layer); storeSaved: the
    // saved entry of the logger takes the record too (may be empty).
    CDlgExcelMenu(IDialogControls& controls, DialogServices services, stExcelSetting* unit,
                  std::function<void(const stExcelSetting&)> storeSaved = {},
                  std::vector<SettingPageEntry> pages = {});
    void OnInitDialog();
    void LoadControls();
    // The template field: the path shortened to 35 characters.
    void ShowTemplatePath();
    // "A" to "Z", the stored column selected.
    void FillColumnCombo();
    // The tip of a field: the whole template path, the sheet's name; empty for others.
    std::wstring ToolTipText(int id) const;
    void UpdateEnableState();
    void OnEnableChanged();
    void OnBrowseTemplate(const std::wstring& path);
    void OnSheetChanged();
    void OnColumnChanged();
    void OnRowChanged();
    void OnNextSheetChanged();
    void OnOkButton();
    int OnPageSelectorChange() const { return SelectPage(kOwnCode); }
    const stExcelSetting& PageRecord() const { return m_page; }
    // The template path as the field shows it (35 characters at most, "..." where cut).
    static std::wstring ShortTemplatePath(const std::wstring& path);

private:
    stExcelSetting* m_unit;
    std::function<void(const stExcelSetting&)> m_storeSaved;
    std::vector<SettingPageEntry> m_pages;
    stExcelSetting m_page;
};

}  // namespace kx
