// The data page's PC-side rows: whether the program records, its format, naming and folder.
#include "pages/DataPage.h"

#include <algorithm>
#include <limits>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "pages/DataPageParts.h"
#include "pages/ids/DataPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace datapage;

// ---------------------------------------------------------------- PC settings

// The PC side's combos, bound to the settings record (the program's own settings of the logger).
void CDlgDataMenu::BuildPcRows() {
    // The record is looked up on each call instead of being held, so the rows follow the settings
    // that are current when they run. There is no null check here, which is why the fill methods
    // test the record first.
    auto record = [this] { return GetUnitSettings()->GetRecord(); };
    m_pcEnableRow = RecordRow(
        IDC_DATA_PC_ENABLE,
        OffOnTable,
        CodesOf(kDataOffOn),
        [record] { return record()->pcAutoRecord; },
        [record](int code) {
            // A code outside 1 to 3, such as the -1 fallback of GetPcEnable, leaves the record
            // unchanged.
            if (code >= 1 && code <= 3) record()->pcAutoRecord = code;
            return 1;
        });
    m_pcFormatRow = RecordRow(
        IDC_DATA_PC_FORMAT,
        FileFormatTable,
        CodesOf(kFormats),
        [record] { return record()->pcAutoWord; },
        [this, record](int code) {
            if (code >= 1 && code <= 8) record()->pcAutoWord = code;
            m_nPcFileFormat = code;
            // Only a path in which a data extension is found is adapted to the new format; a plain
            // folder path stays as it is. This comes before ApplyPcDestination, which checks and
            // stores the adapted path.
            if (FindDataExtension(m_strPcFolder) >= 0) ExtensionForKind2(m_strPcFolder, code);
            ApplyPcDestination();
            RefreshPcDestinationRow();
            return 1;
        });
    m_pcNameRow = RecordRow(
        IDC_DATA_PC_NAME,
        FileNameModeTable,
        CodesOf(kNameAutoUser),
        [record] { return record()->pcAutoName; },
        [this, record](int code) {
            if (code <= 4) record()->pcAutoName = code;
            if (code != m_nPcNameType) {
                SplitDataFilePath(m_strPcFolder, m_strPcFileName, code, m_nPcFileFormat);
                // The new type must be set before ApplyPcDestination, which passes it to
                // CheckPcDataPath to decide whether a file name may end the path.
                m_nPcNameType = code;
                ApplyPcDestination();
            }
            return 1;
        });
    m_transferRow = RecordRow(
        IDC_DATA_TRANSFER,
        OffOnTable,
        CodesOf(kDataOffOn),
        [record] { return record()->pcAutoCopy; },
        [record](int code) {
            record()->pcAutoCopy = code;
            return 1;
        });
}

int CDlgDataMenu::FillPcEnableCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    FillComboRow(*this, m_items, m_pcEnableRow);
    return 1;
}

int CDlgDataMenu::GetPcEnable() {
    return m_items.SelectedCode(IDC_DATA_PC_ENABLE, -1);
}

// The three rows below are refreshed after the choice is stored because each greys itself when
// GetPcEnable gives 1.
int CDlgDataMenu::ApplyPcEnable() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    ApplyComboRow(m_items, m_pcEnableRow);
    RefreshPcFileFormatRow();
    RefreshPcNameTypeRow();
    RefreshPcDestinationRow();
    return 1;
}

void CDlgDataMenu::OnPcEnableChanged() {
    ApplyPcEnable();
    RefreshSamplingRow(0, std::wstring());
}

int CDlgDataMenu::FillPcFileFormatCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    FillComboRow(*this, m_items, m_pcFormatRow);
    return 1;
}

// On media 2 and 7 the enable combo is greyed along with the format. On other media it stays
// usable, and only the format follows it: with GetPcEnable at 1 the format is greyed.
int CDlgDataMenu::RefreshPcFileFormatRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    if (medium != 2 && medium != 7) {
        m_pControls->Enable(IDC_DATA_PC_ENABLE, true);
        EnableIds({IDC_DATA_PC_FORMAT, IDC_DATA_PC_FORMAT_LABEL}, GetPcEnable() != 1);
    } else {
        EnableIds({IDC_DATA_PC_ENABLE, IDC_DATA_PC_FORMAT, IDC_DATA_PC_FORMAT_LABEL}, false);
    }
    // The rules run after the plain enabling, so the Enable calls above cannot undo them.
    RuleIds({IDC_DATA_PC_FORMAT, IDC_DATA_PC_ENABLE});
    FillPcFileFormatCombo();
    return 1;
}

int CDlgDataMenu::ApplyPcFileFormat() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    return ApplyComboRow(m_items, m_pcFormatRow);
}

int CDlgDataMenu::FillPcNameTypeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    FillComboRow(*this, m_items, m_pcNameRow);
    return 1;
}

int CDlgDataMenu::RefreshPcNameTypeRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    // Unlike the format row, this one is fixed only when record selection 2 meets medium 2 or 7.
    // With selection 1 on medium 2 the name combo still follows GetPcEnable.
    const bool fixed = GetRecordSelection() == 2 && (medium == 2 || medium == 7);
    EnableIds({IDC_DATA_PC_NAME, IDC_DATA_PC_NAME_LABEL}, !fixed && GetPcEnable() != 1);
    ApplyEnableRule(IDC_DATA_PC_NAME);
    FillPcNameTypeCombo();
    return 1;
}

int CDlgDataMenu::ApplyPcNameType() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    return ApplyComboRow(m_items, m_pcNameRow);
}

// The enabling and its rule run even without a unit; the result is then 0. A row that is not shown
// counts as done and its combo is not filled.
int CDlgDataMenu::RefreshTransferAfterRow() {
    CSettingParam* s = GetUnitSettings();
    m_pControls->Enable(IDC_DATA_TRANSFER, true);
    ApplyEnableRule(IDC_DATA_TRANSFER);
    if (!GetUnitCommand() || !s) return 0;
    const bool shown = HasTransferAfterRecording();
    m_pControls->Show(IDC_DATA_TRANSFER, shown);
    if (!shown) return 1;
    FillComboRow(*this, m_items, m_transferRow);
    return 1;
}

int CDlgDataMenu::ApplyTransferAfter() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    ApplyComboRow(m_items, m_transferRow);
    return RefreshTransferAfterRow();
}

int CDlgDataMenu::RefreshPcDestinationRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    const int record = GetRecordSelection();
    // The same condition as in RefreshPcNameTypeRow, written the other way round, so the name and
    // the path are enabled together.
    const bool on = (record != 2 || (medium != 2 && medium != 7)) && GetPcEnable() != 1;
    EnableIds({IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE, IDC_DATA_PC_PATH_LABEL}, on);
    RuleIds({IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE});
    ShowPcFolder(IDC_DATA_PC_PATH);
    return 1;
}

// A folder that fails the check is replaced by the recorded one, so the member, the record and the
// text shown agree again. An empty folder skips the check and leaves the record alone.
int CDlgDataMenu::ApplyPcDestination() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand()) return 0;
    // Only a folder the program can write to (made when missing) becomes the logger's PC folder.
    if (s && s->GetRecord() && !m_strPcFolder.empty()) {
        if (CheckPcDataPath(m_strPcFolder, m_nPcNameType, true))
            s->GetRecord()->pcSaveFolder = m_strPcFolder;
        else
            m_strPcFolder = s->GetRecord()->pcSaveFolder;
    }
    ShowPcFolder(IDC_DATA_PC_PATH);
    return 1;
}

int CDlgDataMenu::OnBrowsePcDestination() {
    if (!GetUnitCommand()) return 0;
    std::wstring ext, name, filter;
    if (m_nPcFileFormat == 1) {
        ext = L"QZV";
        name = L"DEFAULT.QZV";
        filter = L"QZV File(*.QZV)|*.QZV";
    } else if (m_nPcFileFormat == 2) {
        ext = L"CSV";
        name = L"DEFAULT.CSV";
        filter = L"CSV File(*.CSV)|*.CSV";
    }
    // The chooser works on a copy, so a cancelled choice leaves m_strPcFolder as it was.
    std::wstring chosen = m_strPcFolder;
    int picked = 0;
    // Name type 1 and format 3 need only a folder; the other combinations pick a file. A chooser
    // that is not set gives 0, the same as no choice.
    if (m_nPcNameType != 1 && m_nPcFileFormat != 3)
        picked = m_choosePcFile ? m_choosePcFile(chosen, ext, name, filter) : 0;
    else
        picked = m_choosePcFolder ? m_choosePcFolder(chosen, L"Select Folder") : 0;
    if (picked != 1) return 0;
    m_strPcFolder = chosen;
    ApplyPcDestination();
    return 1;
}

// Only a copy is shortened to 35 for display. The member keeps the full path, which the check and
// the record need.
void CDlgDataMenu::ShowPcFolder(int editId) {
    std::wstring shown = m_strPcFolder;
    AbbreviateText(shown, 35);
    m_pControls->SetText(editId, shown);
}

}  // namespace kx
