/*
 * Runs the settings page on which a logger records a slower current recording and faster event
 * recordings side by side. Nearly every row follows one pattern: a Refresh method checks that a
 * unit is there, has a Fill method read the value through the unit's command object and then
 * applies the control's enable rule, while an Apply method writes the user's choice and refreshes
 * the rows that depend on it. User actions enter through OnCommand, whose table leads to those
 * Apply methods and to the browsers. Several refreshes ask the event drive combo whether RAM is
 * chosen, so that combo has to be filled before them. The unit of the data points lives outside
 * the page object and is shared by all its instances.
 */
#include "pages/DualSamplingPage.h"

#include <algorithm>
#include <atomic>

#include "commands/SlaveCommand.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "pages/DataPage.h"
#include "pages/SettingPageMakers.h"
#include "pages/TrigPage.h"
#include "pages/ids/DualsPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

constexpr int kDualsHelpText = 1905;       // what dual sampling records
constexpr int kRecordModeHelpText = 1906;  // where each record mode records
constexpr int kDataEntryLabel = 212;       // the data entry's label in the page selector
// Code 3 is dual sampling itself and keeps the page open; choosing 1 or 2 closes it, as
// ApplyRecordMode shows.
constexpr int kDualsModes[] = {1, 2, 3};
constexpr int kDualsNameTypes[] = {1, 2};
constexpr int kDualsCopyAll[] = {1, 2, 3};
// With events going to RAM, copy code 3 is not offered.
constexpr int kDualsCopyRam[] = {1, 2};
// Ascending order matters here and in the event list, because FromFastest drops only a leading run
// of codes. The current codes start at 12 and the event codes end at 11, so no sampling appears in
// both lists.
constexpr int kDualsCurrentSampling[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                         24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
constexpr int kDualsEventSampling[] = {1, 2, 3, 4, 5, 6, 7, 9, 11};
// The two drive lists share no code, so the current and the event recordings cannot be given the
// same drive from this page.
constexpr int kDualsCurrentDrives[] = {3, 6};
constexpr int kDualsEventDrives[] = {2, 7};
// The order here is the order of the list, so 2 comes first. Code 1 is the value that
// RefreshPcFolderRow takes as no copying.
constexpr int kDualsPcCopy[] = {2, 1};
constexpr int kDualsRamDrive = 2;

// Each row holds a model, its smallest and its largest count of event data points: model 4 takes
// 10 to 2000000, model 3 takes 10 to 1000000.
constexpr stDualsPointLimits kDualsLimits[] = {{4, 10, 2000000}, {3, 10, 1000000}};
// Used for a model without a row above. Both bounds are 0, so the range checks refuse every count
// above 0.
constexpr stDualsPointLimits kNoDualsLimits{0, 0, 0};

// The unit of the event data points (0 pt, 1 s, 2 ms, 3 us), kept from one opening to the next.
std::atomic<int> g_dualsPointUnit{0};

// Pairs of a control and its text number, set when the page opens. The labels carry the same
// numbers in kDualsControls, so a changed text number has to be changed in both tables.
constexpr stControlText kDualsTexts[] = {{IDC_DUALS_CURR_GROUP, 1894},
                                         {IDC_DUALS_CURR_SAMP_LABEL, 294},
                                         {IDC_DUALS_CURR_DRIVE_LABEL, 301},
                                         {IDC_DUALS_CURR_PATH_LABEL, 305},
                                         {IDC_DUALS_CURR_REMAIN_LABEL, 152},
                                         {IDC_DUALS_CURR_FREE_LABEL, 308},
                                         {IDC_DUALS_EVENT_GROUP, 1893},
                                         {IDC_DUALS_EVENT_SAMP_LABEL, 294},
                                         {IDC_DUALS_EVENT_DRIVE_LABEL, 301},
                                         {IDC_DUALS_EVENT_PATH_LABEL, 305},
                                         {IDC_DUALS_EVENT_REMAIN_LABEL, 152},
                                         {IDC_DUALS_EVENT_FREE_LABEL, 308},
                                         {IDC_DUALS_RAM, 1633},
                                         {IDC_DUALS_POINT_LABEL, 302},
                                         {IDC_DUALS_BLOCK_LABEL, 1787},
                                         {IDC_DUALS_COMMON_GROUP, 1898},
                                         {IDC_DUALS_MODE_LABEL, 300},
                                         {IDC_DUALS_NAME_LABEL, 304},
                                         {IDC_DUALS_COPY_LABEL, 1895},
                                         {IDC_DUALS_TRIG_LABEL, 1900},
                                         {IDC_DUALS_PC_GROUP, 299},
                                         {IDC_DUALS_PC_COPY_LABEL, 1896},
                                         {IDC_DUALS_PC_PATH_LABEL, 1899},
                                         {0, 0}};

using K = PageControlKind;
// The controls handed out with the page template. The template takes its count from std::size, so
// a row can be added without adjusting a number elsewhere.
constexpr stPageControl kDualsControls[] = {
    {IDC_DUALS_CURR_GROUP, K::Button, 1894},
    {IDC_DUALS_CURR_SAMP_LABEL, K::Static, 294},
    {IDC_DUALS_CURR_SAMP, K::ComboBox, 9},
    {IDC_DUALS_CURR_DRIVE_LABEL, K::Static, 301},
    {IDC_DUALS_CURR_DRIVE, K::ComboBox, 9},
    {IDC_DUALS_CURR_PATH_LABEL, K::Static, 305},
    {IDC_DUALS_CURR_PATH, K::Edit, 9},
    {IDC_DUALS_CURR_BROWSE, K::Button, 9},
    {IDC_DUALS_CURR_REMAIN_LABEL, K::Static, 152},
    {IDC_DUALS_CURR_REMAIN, K::Static, 9},
    {IDC_DUALS_CURR_FREE_LABEL, K::Static, 308},
    {IDC_DUALS_CURR_FREE, K::Static, 9},
    {IDC_DUALS_EVENT_GROUP, K::Button, 1893},
    {IDC_DUALS_EVENT_SAMP_LABEL, K::Static, 294},
    {IDC_DUALS_EVENT_SAMP, K::ComboBox, 9},
    {IDC_DUALS_EVENT_DRIVE_LABEL, K::Static, 301},
    {IDC_DUALS_EVENT_DRIVE, K::ComboBox, 9},
    {IDC_DUALS_EVENT_PATH_LABEL, K::Static, 305},
    {IDC_DUALS_EVENT_PATH, K::Edit, 9},
    {IDC_DUALS_EVENT_BROWSE, K::Button, 9},
    {IDC_DUALS_EVENT_REMAIN_LABEL, K::Static, 152},
    {IDC_DUALS_EVENT_REMAIN, K::Static, 9},
    {IDC_DUALS_EVENT_FREE_LABEL, K::Static, 308},
    {IDC_DUALS_EVENT_FREE, K::Static, 9},
    {IDC_DUALS_RAM, K::Button, 1633},
    {IDC_DUALS_POINT_LABEL, K::Static, 302},
    {IDC_DUALS_POINTS, K::Edit, 9},
    {IDC_DUALS_POINT_UNIT, K::ComboBox, 9},
    {IDC_DUALS_POINT_RANGE, K::Static, 9},
    {IDC_DUALS_BLOCK_LABEL, K::Static, 1787},
    {IDC_DUALS_BLOCKS, K::Static, 9},
    {IDC_DUALS_COMMON_GROUP, K::Button, 1898},
    {IDC_DUALS_MODE_LABEL, K::Static, 300},
    {IDC_DUALS_MODE, K::ComboBox, 9},
    {IDC_DUALS_NAME_LABEL, K::Static, 304},
    {IDC_DUALS_NAME, K::ComboBox, 9},
    {IDC_DUALS_COPY_LABEL, K::Static, 1895},
    {IDC_DUALS_COPY, K::ComboBox, 9},
    {IDC_DUALS_TRIG_LABEL, K::Static, 1900},
    {IDC_DUALS_TRIG, K::Button, 9},
    {IDC_DUALS_PC_GROUP, K::Button, 299},
    {IDC_DUALS_PC_COPY_LABEL, K::Static, 1896},
    {IDC_DUALS_PC_COPY, K::ComboBox, 9},
    {IDC_DUALS_PC_PATH_LABEL, K::Static, 1899},
    {IDC_DUALS_PC_PATH, K::Edit, 9},
    {IDC_DUALS_PC_BROWSE, K::Button, 9},
    {IDC_DUALS_HELP_A, K::Button, 9},
    {IDC_DUALS_HELP_B, K::Button, 9},
    {kPageSelectorId, K::ComboBox, 9},
    {kPageIdOk, K::Button, 9},
};

// Searches the drive table row by row. A code without a row, such as -1, gives an empty string and
// no error, so callers have to check the code first if that matters.
std::wstring DualsDriveToken(int code) {
    for (const VocabularyRow& row : DrivePathTable)
        if (row.code == code) return AsciiToPageText(row.token);
    return std::wstring();
}

// The browser's start folder of a drive: its token without backslashes, then one ("MEM\").
std::wstring BrowserStartFolder(int drive) {
    std::wstring folder = DualsDriveToken(drive);
    // Removing every backslash before adding one gives exactly one at the end, wherever the token
    // had them: "\MEM" and "MEM\" both become "MEM\". An unknown drive gives a lone backslash.
    folder.erase(std::remove(folder.begin(), folder.end(), L'\\'), folder.end());
    return folder + L"\\";
}

}  // namespace

const PageTemplate& DualsPageTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for any caller.
    static const PageTemplate page{
        IDD_DUALS_MENU, kDualsControls, static_cast<int>(std::size(kDualsControls))};
    return page;
}

// Returns a reference to a constant table row, so the caller may keep it. Model 4 gives the row
// with 10 and 2000000; a model that is not listed gives the row of zeros and not an error.
const stDualsPointLimits& DualsPointLimits(int model) {
    for (const stDualsPointLimits& row : kDualsLimits)
        if (row.model == model) return row;
    return kNoDualsLimits;
}

// The callbacks made here and in BuildComboRows capture this, so the page must stay at one
// address: a copied or moved page would hold callbacks that still point to the old object.
CDlgDualsMenu::CDlgDualsMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgCommonMenu(IDD_DUALS_MENU, view, controls, hub), m_items(*this) {
    m_nNextPage = kOwnCode;
    BuildComboRows();
    // The logger's drive browser through the view, for the recordings' format.
    m_browseLoggerPath = [this](std::wstring& path, const std::wstring&, int nameMode) {
        const CSettingParam* s = GetUnitSettings();
        // The settings are looked up when the browser opens, not when the callback is made,
        // because no unit has been bound yet during construction. Without a record the format
        // falls back to 1.
        const int kind = s && s->GetRecord() ? s->GetRecord()->dataFormat : 1;
        // The name mode is reduced to two values: 1 stays 1, and anything else, such as 3, becomes
        // 2. Without a view the result is 0, which the browse methods take as nothing chosen. The
        // start folder they pass is not used by this callback.
        return m_pView ? m_pView->ChooseLoggerDestination(-1, path, nameMode == 1 ? 1 : 2, kind) : 0;
    };
}

// The page's combos: each shows its list with the value its fill read (m_shown) selected; a choice
// is written by the row's apply.
void CDlgDualsMenu::BuildComboRows() {
    // The part of a combo row that differs between combos. The codes are a function and not a
    // fixed list because some lists depend on the model, the fastest sampling or the copy drive,
    // and have to be worked out again at each fill.
    struct Row {
        Combo combo;
        int id;
        const VocabularyTable* table;
        std::function<CodeList()> codes;
        int (CDlgDualsMenu::*apply)();
    };
    const Row rows[] = {
        {kModeCombo,
         IDC_DUALS_MODE,
         &DualSamplingTable,
         [] { return CodesOf(kDualsModes); },
         &CDlgDualsMenu::ApplyRecordMode},
        {kNameCombo,
         IDC_DUALS_NAME,
         &FileNameModeTable,
         [this] { return NameTypeCodes(); },
         &CDlgDualsMenu::ApplyNameType},
        {kCopyCombo,
         IDC_DUALS_COPY,
         &CaptureModeTable,
         [this] { return m_nCopyDrive == kDualsRamDrive ? CodesOf(kDualsCopyRam) : CodesOf(kDualsCopyAll); },
         &CDlgDualsMenu::ApplyAutoCopy},
        {kCurrentSamplingCombo,
         IDC_DUALS_CURR_SAMP,
         &SamplingIntervalTable,
         [this] { return FromFastest(CodesOf(kDualsCurrentSampling)); },
         &CDlgDualsMenu::ApplyCurrentSampling},
        {kCurrentDriveCombo,
         IDC_DUALS_CURR_DRIVE,
         &DrivePathTable,
         [] { return CodesOf(kDualsCurrentDrives); },
         &CDlgDualsMenu::ApplyCurrentDrive},
        {kEventSamplingCombo,
         IDC_DUALS_EVENT_SAMP,
         &SamplingIntervalTable,
         [this] { return FromFastest(CodesOf(kDualsEventSampling)); },
         &CDlgDualsMenu::ApplyEventSampling},
        {kEventDriveCombo,
         IDC_DUALS_EVENT_DRIVE,
         &DrivePathTable,
         [] { return CodesOf(kDualsEventDrives); },
         &CDlgDualsMenu::ApplyEventDrive},
        {kPcCopyCombo,
         IDC_DUALS_PC_COPY,
         &OffOnTable,
         [] { return CodesOf(kDualsPcCopy); },
         &CDlgDualsMenu::ApplyPcAutoCopy},
    };
    // Stops the build when a combo is added to the enumeration without a row here, which would
    // leave its entry in m_combos unset.
    static_assert(std::size(rows) == kCombos);
    for (const Row& r : rows) {
        // Copied out of the row because the lambdas below outlive it: rows is a local array and is
        // gone when this method returns, so capturing r by reference would leave them dangling.
        const Combo combo = r.combo;
        const auto apply = r.apply;
        // The selected value comes from m_shown at the time of the fill. The apply wrapper ignores
        // its argument, since the Apply methods read the choice from the control themselves.
        m_combos[combo] = {r.id,
                           r.table,
                           r.codes,
                           [this, combo] { return m_shown[combo]; },
                           [this, apply](int) { return (this->*apply)(); },
                           false,
                           {},
                           false};
    }
}

void CDlgDualsMenu::FillCombo(Combo combo, int shown) {
    // Has to be stored before the fill, because the row's callback reads m_shown to find out which
    // entry to select. The other order would select the value of the previous fill.
    m_shown[combo] = shown;
    FillComboRow(*this, m_items, m_combos[combo]);
}

CodeList CDlgDualsMenu::NameTypeCodes() const {
    // Only one model gets a choice of name types. All others get an empty list, which
    // FillNameTypeCombo has to allow for.
    return m_nModelId == kModelKelmar ? CodesOf(kDualsNameTypes) : CodeList{};
}

// The samplings from the fastest the logger allows on (the lists run from fast to slow).
CodeList CDlgDualsMenu::FromFastest(CodeList codes) const {
    // With a fastest code of 3 the event list loses 1 and 2 and starts at 3; with 14 the current
    // list loses 12 and 13. A limit beyond the last code leaves an empty list, as the loop stops
    // at the count.
    int skip = 0;
    while (skip < codes.count && codes.codes[skip] < m_nFastest) ++skip;
    // The result points into the array it was given and copies nothing, so that array has to
    // outlive it. The constant tables at the top do.
    return {codes.codes + skip, codes.count - skip};
}

bool CDlgDualsMenu::HasUnit() const {
    // The order of the tests matters: the record is asked for only once the settings are known to
    // exist.
    return GetUnitCommand() != nullptr && GetUnitSettings() != nullptr && GetUnitSettings()->GetRecord();
}

int CDlgDualsMenu::EventDriveChoice() const {
    // The answer is what the combo shows, not what the logger holds. With nothing selected it is
    // -1, which the callers treat like a drive with files, because it differs from the RAM code.
    return m_items.SelectedCode(IDC_DUALS_EVENT_DRIVE, -1);
}

void CDlgDualsMenu::SetRecordModeResult(int value) {
    // The result is kept in the page and, when the opener supplied a place for it, written there
    // as well. That pointer may be null.
    m_nRecordModeResult = value;
    if (m_pRecordModeOut) *m_pRecordModeOut = value;
}

// Switches controls directly by the state of the page. Where RuleIds is also used it comes
// afterwards, so that the enable rule of each control has the last word.
void CDlgDualsMenu::EnableIds(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) m_pControls->Enable(id, enabled);
}

void CDlgDualsMenu::RuleIds(std::initializer_list<int> ids) {
    for (int id : ids) ApplyEnableRule(id);
}

int CDlgDualsMenu::OnInitDialog() {
    // Comes first, because the lines below ask for the command and the settings of the bound unit.
    BindSelectedUnit();
    m_pControls->SetText(0, GetTextById(kOwnLabel));
    SetControlTexts(kDualsTexts);
    // The paths are read once here. The path rows further down only show these members, so the
    // reading has to come before them. Without a command they are left as they were.
    if (CSlaveCommand* command = GetUnitCommand()) {
        command->GetDualCurrentPath(m_strCurrentPath);
        command->GetDualEventPath(m_strEventPath);
        command->GetSaveFolder(m_strPcFolder);
    }
    // The block count has texts and a place in the template, but the page hides it on opening.
    m_pControls->Show(IDC_DUALS_BLOCK_LABEL, false);
    m_pControls->Show(IDC_DUALS_BLOCKS, false);
    // The order is part of the logic. The event drive row comes before the event sampling, path
    // and data point rows, which look at the selected drive, and the PC copy row comes before the
    // PC folder row, which looks at the selected copy setting.
    RefreshRecordModeRow();
    RefreshNameTypeRow();
    RefreshAutoCopyRow();
    RefreshCurrentDriveRow();
    RefreshEventDriveRow();
    RefreshCurrentSamplingRow();
    RefreshEventSamplingRow();
    RefreshCurrentPathRow();
    RefreshEventPathRow();
    RefreshPcAutoCopyRow();
    RefreshPcFolderRow();
    RefreshDataPointRow();
    FillPageSelector(kOwnCode);
    return 1;
}

// ---------------------------------------------------------------- recording mode and names

int CDlgDualsMenu::RefreshRecordModeRow() {
    if (!HasUnit()) return 0;
    FillRecordModeCombo();
    ApplyEnableRule(IDC_DUALS_MODE);
    return 1;
}

int CDlgDualsMenu::FillRecordModeCombo() {
    // The mode is not read from the unit: as long as this page is open, it stands for dual
    // sampling, which is code 3.
    FillCombo(kModeCombo, 3);
    return 1;
}

// Choice 3 only switches dual sampling on and leaves the page open. Choices 1 and 2 switch it off,
// set that record mode and close the page, since its settings no longer apply.
int CDlgDualsMenu::ApplyRecordMode() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int choice = m_items.SelectedCode(IDC_DUALS_MODE, -1);
    // Nothing selected gives -1, so no command is sent.
    if (choice < 1) return 0;
    CWaitWindowScope wait(*this);
    if (choice == 3) {
        command->PutDualSamplingFunction(2);
        return 1;
    }
    command->PutDualSamplingFunction(1);
    command->PutDataRec(choice);
    // The mode read back is not used any further in this method.
    int mode = 0;
    command->GetDataCapture(mode, 1);
    // Stored before the dialog ends, so that the opener finds the chosen mode once the page has
    // closed.
    SetRecordModeResult(choice);
    EndDialog(kPageIdCancel);
    return 1;
}

int CDlgDualsMenu::FillNameTypeCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int mode = 0;
    command->GetFileNameType(mode);
    // A mode the list does not offer shows its first.
    const CodeList codes = NameTypeCodes();
    // The test for an empty list keeps codes[0] from being read when there is none. For example,
    // mode 3 against the list 1, 2 shows 1, while a model with no list keeps 3 as its shown value.
    FillCombo(kNameCombo, codes.Contains(mode) || codes.empty() ? mode : codes.codes[0]);
    return 1;
}

int CDlgDualsMenu::GetNameTypeAt(int row, int* code) {
    // A row without a code gives 0, which ApplyNameType refuses as below 1. A null code pointer is
    // allowed and simply gets nothing.
    if (code) *code = m_items.CodeAt(IDC_DUALS_NAME, row, 0);
    return 1;
}

int CDlgDualsMenu::RefreshNameTypeRow() {
    if (!HasUnit()) return 0;
    FillNameTypeCombo();
    ApplyEnableRule(IDC_DUALS_NAME);
    return 1;
}

// Writes the name type first, then applies both drives again, because their paths are built
// according to the type. Both path members are rebuilt from the drive on the way, so a path chosen
// earlier in the browser is replaced.
int CDlgDualsMenu::ApplyNameType() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    int code = 0;
    GetNameTypeAt(m_pControls->GetComboSelection(IDC_DUALS_NAME), &code);
    if (code < 1) return 0;
    command->PutFileNameType(code);
    const int kind = s->GetRecord()->dataFormat;
    SplitDataFilePath(m_strCurrentPath, m_strCurrentPathName, code, kind);
    // Event recordings are always handled as name type 1 here, whatever the user chose;
    // OnBrowseEventPath does the same.
    SplitDataFilePath(m_strEventPath, m_strEventPathName, 1, kind);
    ApplyCurrentDrive();
    ApplyEventDrive();
    // The drives set the mode from the path they read back.
    if (code == 3) command->PutFileNameType(3);
    return 1;
}

// ---------------------------------------------------------------- automatic copy

int CDlgDualsMenu::RefreshAutoCopyRow() {
    if (!HasUnit()) return 0;
    FillAutoCopyCombo();
    ApplyEnableRule(IDC_DUALS_COPY);
    return 1;
}

int CDlgDualsMenu::FillAutoCopyCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int cached = 0, logger = 0;
    // The same setting is read twice, as the value held by the program and as the one in the
    // logger. If they differ the user is told, and the logger's value is the one shown.
    command->GetDualSamplingAutoSave(cached, 0);
    command->GetDualSamplingAutoSave(logger, 1);
    if (cached != logger) ShowMessageBox(GetTextById(1917));
    // Has to be read before the combo is filled, because the list depends on it: drive 2 offers
    // copy codes 1 and 2, any other drive offers 1, 2 and 3.
    command->GetDualEventCaptureDrive(m_nCopyDrive, 0);
    FillCombo(kCopyCombo, logger);
    return 1;
}

int CDlgDualsMenu::ApplyAutoCopy() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DUALS_COPY, -1);
    if (!command || code < 1) return 0;
    // The wait window lasts until this object goes out of scope, here at the end of the method.
    CWaitWindowScope wait(*this);
    command->PutDualSamplingAutoSave(code);
    return 1;
}

// ---------------------------------------------------------------- current recording

int CDlgDualsMenu::RefreshCurrentSamplingRow() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !HasUnit()) return 0;
    FillCurrentSamplingCombo(command->GetMinSamplingIndex());
    // Changes of the sampling change how long the recording can run, so the remaining time is
    // shown again together with the list.
    RefreshCurrentRemaining();
    ApplyEnableRule(IDC_DUALS_CURR_SAMP);
    return 1;
}

int CDlgDualsMenu::FillCurrentSamplingCombo(int fastest) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int current = 0;
    command->GetDualCurrentSampling(current, 0);
    // Shared with the event sampling combo, so it is set directly before the fill that cuts the
    // list by it.
    m_nFastest = fastest;
    FillCombo(kCurrentSamplingCombo, current);
    return 1;
}

int CDlgDualsMenu::ApplyCurrentSampling() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DUALS_CURR_SAMP, -1);
    if (!command || code < 1) return 0;
    {
        // The inner block ends the wait window before the rows are refreshed, so that it covers
        // only the command. The other Apply methods with such a block do the same.
        CWaitWindowScope wait(*this);
        command->PutDualCurrentSampling(code);
    }
    RefreshCurrentRemaining();
    // Done for the current sampling only; a change of the event sampling does not touch the time
    // axes of the views.
    RefreshViewTimeAxes();
    return 1;
}

int CDlgDualsMenu::RefreshCurrentDriveRow() {
    if (!HasUnit()) return 0;
    FillCurrentDriveCombo();
    ApplyEnableRule(IDC_DUALS_CURR_DRIVE);
    return 1;
}

int CDlgDualsMenu::FillCurrentDriveCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int drive = 0;
    command->GetDualCurrentCaptureDrive(drive, 0);
    FillCombo(kCurrentDriveCombo, drive);
    return 1;
}

// Writes the chosen drive, then reads back the one in effect and writes that. From there on code
// may differ from the user's choice, and the path is built from the drive read back.
int CDlgDualsMenu::ApplyCurrentDrive() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    int code = m_items.SelectedCode(IDC_DUALS_CURR_DRIVE, -1);
    if (!command || !s || !s->GetRecord() || code < 1) return 0;
    {
        CWaitWindowScope wait(*this);
        command->PutDualCurrentDriveType(code, 1);
        command->GetDualCurrentCaptureDrive(code, 1);
        command->PutDualCurrentDriveType(code, 1);
    }
    const stDeviceSetting* r = s->GetRecord();
    m_strCurrentPath = DualsDriveToken(code);
    // With name type 1 the path is only the drive and a backslash. With any other type a default
    // file name for the data format is added, so that the path names a file.
    if (r->fileNameType == 1) {
        m_strCurrentPath += L"\\";
    } else {
        // Sent again because the drive commands above can change the name type.
        command->PutFileNameType(r->fileNameType);
        AppendPath(m_strCurrentPath, DefaultDataFileName(r->dataFormat));
    }
    RefreshCurrentPathRow();
    RefreshCurrentRemaining();
    return 1;
}

int CDlgDualsMenu::ShowCurrentPath(int editId) {
    // Only a copy is shortened to 35 characters for display. The full path stays in the member,
    // which is what is sent to the logger, so the text of the edit must not be taken as the path.
    std::wstring shown = m_strCurrentPath;
    AbbreviateText(shown, 35);
    return m_pControls->SetText(editId, shown) ? 1 : 0;
}

int CDlgDualsMenu::RefreshCurrentPathRow() {
    if (!HasUnit()) return 0;
    ShowCurrentPath(IDC_DUALS_CURR_PATH);
    RuleIds({IDC_DUALS_CURR_PATH, IDC_DUALS_CURR_BROWSE});
    return 1;
}

// Despite its name this first sends the path held in the member, which the caller has to set
// beforehand. The drive is then read back and set as drive type, so that it follows the new path.
int CDlgDualsMenu::RereadCurrentPath() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    command->PutDualCurrentPath(m_strCurrentPath);
    int code = 0;
    command->GetDualCurrentCaptureDrive(code, 0);
    command->PutDualCurrentDriveType(code, 0);
    ShowCurrentPath(IDC_DUALS_CURR_PATH);
    RefreshCurrentRemaining();
    return 1;
}

// ---------------------------------------------------------------- event recordings

int CDlgDualsMenu::RefreshEventSamplingRow() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !HasUnit()) return 0;
    FillEventSamplingCombo(command->GetMinSamplingIndex());
    // Both refreshes look at the selected event drive, so the drive combo has to be filled by
    // then.
    RefreshEventRemaining();
    RefreshDataPointRow();
    ApplyEnableRule(IDC_DUALS_EVENT_SAMP);
    return 1;
}

int CDlgDualsMenu::FillEventSamplingCombo(int fastest) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int current = 0;
    command->GetDualEventSampling(current, 1);
    // Set again for this combo, just before its fill, because the current sampling combo uses the
    // same member.
    m_nFastest = fastest;
    FillCombo(kEventSamplingCombo, current);
    return 1;
}

int CDlgDualsMenu::ApplyEventSampling() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DUALS_EVENT_SAMP, -1);
    if (!command || code < 1) return 0;
    {
        CWaitWindowScope wait(*this);
        command->PutDualEventSampling(code);
    }
    RefreshEventRemaining();
    // The data points are shown at the event sampling: their time texts follow it.
    RefreshDataPointRow();
    return 1;
}

int CDlgDualsMenu::RefreshEventDriveRow() {
    if (!HasUnit()) return 0;
    FillEventDriveCombo();
    ApplyEnableRule(IDC_DUALS_EVENT_DRIVE);
    return 1;
}

int CDlgDualsMenu::FillEventDriveCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int drive = 0;
    command->GetDualEventCaptureDrive(drive, 1);
    FillCombo(kEventDriveCombo, drive);
    return 1;
}

// Like ApplyCurrentDrive it writes the drive, reads back the one in effect and goes on with that.
// The event path gets no default file name here: it is the drive alone, with a backslash for name
// type 1.
int CDlgDualsMenu::ApplyEventDrive() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    int code = m_items.SelectedCode(IDC_DUALS_EVENT_DRIVE, -1);
    if (!command || !s || !s->GetRecord() || code < 1) return 0;
    {
        CWaitWindowScope wait(*this);
        command->PutDualEventDriveType(code, 1);
        command->GetDualEventCaptureDrive(code, 1);
        command->PutDualEventDriveType(code, 1);
        // Brings the combo in line with the drive read back. The refreshes below ask the combo
        // whether RAM is chosen, so without this they could follow a drive that was not accepted.
        RefreshEventDriveRow();
        const stDeviceSetting* r = s->GetRecord();
        m_strEventPath = DualsDriveToken(code);
        if (r->fileNameType == 1)
            m_strEventPath += L"\\";
        else
            command->PutFileNameType(r->fileNameType);
        // Recording events to RAM also sets the timer repeat to 1.
        if (code == kDualsRamDrive) command->PutDualTimerRepeat(1);
        int repeat = 0;
        int64_t time = 0;
        // The repeat and the time are read from the unit after the drive change, but the values
        // are not used here.
        command->GetTrigRepeatTime(repeat, time, 1);
    }
    // All four rows depend on whether the drive is RAM: the path, the remaining time, the data
    // points and the list of copy modes.
    RefreshEventPathRow();
    RefreshEventRemaining();
    RefreshDataPointRow();
    RefreshAutoCopyRow();
    return 1;
}

int CDlgDualsMenu::ShowEventPath(int editId) {
    std::wstring shown = m_strEventPath;
    AbbreviateText(shown, 35);
    return m_pControls->SetText(editId, shown) ? 1 : 0;
}

int CDlgDualsMenu::RefreshEventPathRow() {
    if (!HasUnit()) return 0;
    // Events in RAM have no file, so the path, its label and its browse button are switched off
    // for drive 2.
    const bool file = EventDriveChoice() != kDualsRamDrive;
    EnableIds({IDC_DUALS_EVENT_PATH, IDC_DUALS_EVENT_BROWSE, IDC_DUALS_EVENT_PATH_LABEL}, file);
    ShowEventPath(IDC_DUALS_EVENT_PATH);
    RuleIds(
        {IDC_DUALS_EVENT_PATH, IDC_DUALS_EVENT_DRIVE, IDC_DUALS_EVENT_BROWSE, IDC_DUALS_EVENT_PATH_LABEL});
    return 1;
}

// Works like RereadCurrentPath: the caller sets the member, the path is sent first, and the drive
// type is then taken from what the unit reports.
int CDlgDualsMenu::RereadEventPath() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    command->PutDualEventPath(m_strEventPath);
    int code = 0;
    command->GetDualEventCaptureDrive(code, 0);
    command->PutDualEventDriveType(code, 0);
    ShowEventPath(IDC_DUALS_EVENT_PATH);
    RefreshEventRemaining();
    return 1;
}

// ---------------------------------------------------------------- remaining time and space

int CDlgDualsMenu::RefreshCurrentRemaining() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    EnableIds(
        {IDC_DUALS_CURR_REMAIN_LABEL, IDC_DUALS_CURR_REMAIN, IDC_DUALS_CURR_FREE_LABEL, IDC_DUALS_CURR_FREE},
        true);
    std::wstring text;
    // The first argument selects the recording, 1 for the current one and 0 for the events. The
    // second is -1 unless the events go to RAM, where the number of data points is given.
    command->GetDualRecordTimeText(1, -1, text);
    m_pControls->SetText(IDC_DUALS_CURR_REMAIN, text);
    command->GetDualCurrentFreeText(text);
    m_pControls->SetText(IDC_DUALS_CURR_FREE, text);
    RuleIds(
        {IDC_DUALS_CURR_REMAIN_LABEL, IDC_DUALS_CURR_REMAIN, IDC_DUALS_CURR_FREE_LABEL, IDC_DUALS_CURR_FREE});
    return 1;
}

int CDlgDualsMenu::RefreshEventRemaining() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    std::wstring text;
    // In RAM the length of an event is fixed by its number of data points, so the time is worked
    // out from that count. The free space is greyed out and its text is not updated.
    if (EventDriveChoice() == kDualsRamDrive) {
        EnableIds({IDC_DUALS_EVENT_REMAIN_LABEL, IDC_DUALS_EVENT_REMAIN}, true);
        EnableIds({IDC_DUALS_EVENT_FREE_LABEL, IDC_DUALS_EVENT_FREE}, false);
        command->GetDualRecordTimeText(0, s->GetRecord()->dataPoints, text);
        m_pControls->SetText(IDC_DUALS_EVENT_REMAIN, text);
        return 1;
    }
    EnableIds({IDC_DUALS_EVENT_REMAIN_LABEL,
               IDC_DUALS_EVENT_REMAIN,
               IDC_DUALS_EVENT_FREE_LABEL,
               IDC_DUALS_EVENT_FREE},
              true);
    command->GetDualRecordTimeText(0, -1, text);
    m_pControls->SetText(IDC_DUALS_EVENT_REMAIN, text);
    command->GetDualEventFreeText(text);
    m_pControls->SetText(IDC_DUALS_EVENT_FREE, text);
    RuleIds({IDC_DUALS_EVENT_REMAIN_LABEL,
             IDC_DUALS_EVENT_REMAIN,
             IDC_DUALS_EVENT_FREE_LABEL,
             IDC_DUALS_EVENT_FREE});
    return 1;
}

// ---------------------------------------------------------------- PC copy

int CDlgDualsMenu::RefreshPcAutoCopyRow() {
    if (!HasUnit()) return 0;
    FillPcAutoCopyCombo();
    ApplyEnableRule(IDC_DUALS_PC_COPY);
    return 1;
}

int CDlgDualsMenu::FillPcAutoCopyCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int value = 0;
    command->GetPcAutoCopy(value);
    FillCombo(kPcCopyCombo, value);
    return 1;
}

int CDlgDualsMenu::ApplyPcAutoCopy() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = GetPcAutoCopySelection();
    if (!command || code < 1) return 0;
    {
        CWaitWindowScope wait(*this);
        command->PutPcAutoCopy(code);
    }
    // Follows the new choice, because the folder controls are of use only while copying is on.
    RefreshPcFolderRow();
    return 1;
}

int CDlgDualsMenu::RefreshPcFolderRow() {
    if (!HasUnit()) return 0;
    // Only code 1 switches the folder controls off. With nothing selected the value is -1, which
    // counts as on until the enable rules below are applied.
    const bool on = GetPcAutoCopySelection() != 1;
    EnableIds({IDC_DUALS_PC_PATH, IDC_DUALS_PC_BROWSE, IDC_DUALS_PC_PATH_LABEL}, on);
    RuleIds({IDC_DUALS_PC_PATH, IDC_DUALS_PC_BROWSE, IDC_DUALS_PC_PATH_LABEL});
    ShowPcFolder(IDC_DUALS_PC_PATH);
    return 1;
}

int CDlgDualsMenu::ApplyPcFolder() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand()) return 0;
    // Only a folder the program can write to (made when missing) becomes the logger's PC folder.
    if (s && s->GetRecord() && !m_strPcFolder.empty()) {
        // A refused folder is replaced by the one already in the settings, so the page never goes
        // on showing a folder that is not in use. The text is therefore shown again in both cases.
        if (CheckPcDataPath(m_strPcFolder, 1, true))
            s->GetRecord()->pcSaveFolder = m_strPcFolder;
        else
            m_strPcFolder = s->GetRecord()->pcSaveFolder;
    }
    ShowPcFolder(IDC_DUALS_PC_PATH);
    return 1;
}

int CDlgDualsMenu::GetPcAutoCopySelection() {
    return m_items.SelectedCode(IDC_DUALS_PC_COPY, -1);
}

void CDlgDualsMenu::ShowPcFolder(int editId) {
    std::wstring shown = m_strPcFolder;
    AbbreviateText(shown, 35);
    m_pControls->SetText(editId, shown);
}

// ---------------------------------------------------------------- event data points

int CDlgDualsMenu::ShowDataPoints() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDualsPointLimits& limits = DualsPointLimits(m_nModelId);
    // The limits are stored here for the range text and for the checks in OnDataPointsChanged and
    // ApplyDataPoints, so this method has to run before those are used.
    m_nMinPoints = limits.minimum;
    m_nMaxPoints = limits.maximum;
    int index = 0;
    // The sampling is needed because the count can be shown as a time, and the same number of
    // points lasts longer at a slower sampling.
    command->GetDualEventSampling(index, 0);
    m_pControls->SetText(IDC_DUALS_POINTS,
                         FormatPoints(g_dualsPointUnit.load(), s->GetRecord()->dataPoints, index));
    // The text now comes from the stored count, so an error mark left by an earlier entry no
    // longer applies.
    SetErrorMark(IDC_DUALS_POINTS, false);
    return ShowDataPointRange();
}

int CDlgDualsMenu::ShowDataPointRange() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int index = 0;
    command->GetDualEventSampling(index, 0);
    m_pControls->SetText(IDC_DUALS_POINT_RANGE,
                         FormatPointRange(g_dualsPointUnit.load(), m_nMinPoints, m_nMaxPoints, index));
    return 1;
}

int CDlgDualsMenu::RefreshDataPointRow() {
    if (!HasUnit()) return 0;
    // The number of points is a setting of recordings in RAM only; for events written to files the
    // controls are switched off.
    const bool ram = EventDriveChoice() == kDualsRamDrive;
    EnableIds(
        {IDC_DUALS_POINTS, IDC_DUALS_POINT_LABEL, IDC_DUALS_POINT_RANGE, IDC_DUALS_POINT_UNIT, IDC_DUALS_RAM},
        ram);
    RuleIds({IDC_DUALS_POINTS, IDC_DUALS_POINT_LABEL, IDC_DUALS_POINT_RANGE, IDC_DUALS_POINT_UNIT});
    ShowDataPoints();
    g_dualsPointUnit.store(std::clamp(g_dualsPointUnit.load(), 0, 3));
    // The row number in this list is the unit itself, 0 to 3. OnPointUnitChanged relies on this
    // when it stores the selected row as the unit.
    FillPointUnitRow(
        *this, m_items, IDC_DUALS_POINT_UNIT, PointUnitItems(L"pt", true), g_dualsPointUnit.load());
    ApplyEnableRule(IDC_DUALS_POINT_UNIT);
    return 1;
}

void CDlgDualsMenu::OnPointUnitChanged() {
    const int row = m_pControls->GetComboSelection(IDC_DUALS_POINT_UNIT);
    // A row of -1, with nothing selected, keeps the old unit. The refresh then writes the stored
    // count in the new unit; the count itself does not change, and an entry not yet accepted is
    // replaced.
    if (row >= 0) g_dualsPointUnit.store(std::clamp(row, 0, 3));
    RefreshDataPointRow();
}

void CDlgDualsMenu::OnDataPointsChanged() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return;
    SetErrorMark(IDC_DUALS_POINTS, false);
    const std::wstring text = m_pControls->GetText(IDC_DUALS_POINTS);
    int index = 0;
    command->GetDualEventSampling(index, 0);
    // Only digits and dots are let through, so "-5", "1e3" and an empty field end as -1 and get
    // the error mark, without reaching the conversion.
    const bool chars = !text.empty() && text.find_first_not_of(L".1234567890") == std::wstring::npos;
    const int64_t points = chars ? PointsFromText(text, g_dualsPointUnit.load(), index) : -1;
    // For model 4 the counts 10 and 2000000 are still accepted, while 9 and 2000001 are marked. A
    // marked entry stays in the field for correction and nothing is sent.
    if (points < 0 || points < m_nMinPoints || points > m_nMaxPoints) {
        SetErrorMark(IDC_DUALS_POINTS, true);
        return;
    }
    // An entry that gives the stored count sends no command, for example when the field shows the
    // same value again.
    if (points == s->GetRecord()->dataPoints) return;
    ApplyDataPoints();
    RefreshEventRemaining();
}

int CDlgDualsMenu::ApplyDataPoints() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int index = 0;
    command->GetDualEventSampling(index, 0);
    // The text is converted and checked again, so that this method does not depend on its caller
    // having done so.
    const int64_t points =
        PointsFromText(m_pControls->GetText(IDC_DUALS_POINTS), g_dualsPointUnit.load(), index);
    if (points < 0 || points < m_nMinPoints || points > m_nMaxPoints) return 0;
    // The cast loses nothing, because the check above has held the count to at most 2000000.
    command->PutDataPoint(static_cast<int>(points));
    int pre = 0;
    // Reads the pre-trigger after the new count has been set; the value is not used here.
    command->GetPreTrigger(pre, 1);
    return 1;
}

// ---------------------------------------------------------------- browsers and the trigger page

int CDlgDualsMenu::OnBrowseCurrentPath() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord() || !m_browseLoggerPath) return 0;
    int drive = 0;
    command->GetDualCurrentCaptureDrive(drive, 0);
    // The browser works on a copy, so a cancelled or refused choice leaves the member and the
    // shown path as they were.
    std::wstring path = m_strCurrentPath;
    if (m_browseLoggerPath(path, BrowserStartFolder(drive), s->GetRecord()->fileNameType) != 1) return 0;
    // A chosen path goes into a command: only one the logger's rules allow.
    if (!IsSafeLoggerDataPath(path, s->GetRecord()->fileNameType)) return 0;
    m_strCurrentPath = path;
    return RereadCurrentPath();
}

int CDlgDualsMenu::OnBrowseEventPath() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !m_browseLoggerPath) return 0;
    int drive = 0;
    command->GetDualEventCaptureDrive(drive, 0);
    std::wstring path = m_strEventPath;
    // Name type 1 is passed here and to the check below, whatever the unit's setting, unlike for
    // the current path, where the unit's type is used.
    if (m_browseLoggerPath(path, BrowserStartFolder(drive), 1) != 1) return 0;
    if (!IsSafeLoggerDataPath(path, 1)) return 0;
    m_strEventPath = path;
    return RereadEventPath();
}

int CDlgDualsMenu::OnBrowsePcFolder() {
    // The folder chooser has to be supplied from outside this constructor; without it the button
    // does nothing.
    if (!GetUnitCommand() || !m_choosePcFolder) return 0;
    std::wstring folder = m_strPcFolder;
    if (m_choosePcFolder(folder, L"Select Forlder") != 1) return 0;
    // Taken over before it is checked: ApplyPcFolder puts the folder from the settings back if
    // this one cannot be used.
    m_strPcFolder = folder;
    return ApplyPcFolder();
}

// Runs the trigger page modally on top of this one. The page belongs to this method and is
// destroyed after RunModal returns, so nothing may keep a pointer to it beyond that.
int CDlgDualsMenu::OnTimerTriggerSettings() {
    IPageRunner* runner = GetPageRunner();
    if (!runner || !HasUnit()) return 0;
    std::unique_ptr<CDlgTrigMenu> page = CreateTrigMenu(m_nModelId, m_pView, nullptr, m_pDataEx);
    if (!page) return 0;
    // The grid and the lock are set before the page starts, so that it opens with both in place.
    ConnectLevelGrid(*page, runner);
    // Opened from here the trigger page leads to no other page.
    page->m_nNavigationLock = 1;
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

void CDlgDualsMenu::OnCommand(int id) {
    using P = CDlgDualsMenu;
    // One entry for each control that the user can act on. The lambdas capture nothing and get the
    // page as an argument, so a single constant table serves all instances. The results of the
    // methods are dropped, so a refused change shows only through what the method itself displays.
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_DUALS_MODE, [](P& p, int) { p.ApplyRecordMode(); }},
        {IDC_DUALS_NAME, [](P& p, int) { p.ApplyNameType(); }},
        {IDC_DUALS_COPY, [](P& p, int) { p.ApplyAutoCopy(); }},
        {IDC_DUALS_CURR_SAMP, [](P& p, int) { p.ApplyCurrentSampling(); }},
        {IDC_DUALS_CURR_DRIVE, [](P& p, int) { p.ApplyCurrentDrive(); }},
        {IDC_DUALS_EVENT_SAMP, [](P& p, int) { p.ApplyEventSampling(); }},
        {IDC_DUALS_EVENT_DRIVE, [](P& p, int) { p.ApplyEventDrive(); }},
        {IDC_DUALS_PC_COPY, [](P& p, int) { p.ApplyPcAutoCopy(); }},
        {IDC_DUALS_POINT_UNIT, [](P& p, int) { p.OnPointUnitChanged(); }},
        {IDC_DUALS_POINTS, [](P& p, int) { p.OnDataPointsChanged(); }},
        {IDC_DUALS_CURR_BROWSE, [](P& p, int) { p.OnBrowseCurrentPath(); }},
        {IDC_DUALS_EVENT_BROWSE, [](P& p, int) { p.OnBrowseEventPath(); }},
        {IDC_DUALS_PC_BROWSE, [](P& p, int) { p.OnBrowsePcFolder(); }},
        {IDC_DUALS_TRIG, [](P& p, int) { p.OnTimerTriggerSettings(); }},
        {IDC_DUALS_HELP_B, [](P& p, int) { p.ShowMessageBox(p.GetTextById(kDualsHelpText)); }},
        {IDC_DUALS_HELP_A, [](P& p, int) { p.ShowMessageBox(p.GetTextById(kRecordModeHelpText)); }},
        {kPageSelectorId, [](P& p, int) { p.OnPageSelectorChanged(kDataEntryLabel); }},
    };
    RunPageCommand(*this, kCommands, id);
}

}  // namespace kx
