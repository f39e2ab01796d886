/*
 * Turns the dialog's control states into a conversion request and reflects the progress of the
 * jobs back into the controls. The mode given at construction decides which controls show, how
 * many files the list takes and whether Execute starts jobs or, in mode 5, passes the listed files
 * straight to the view. Changes to the file list go through Refill, which rewrites the rows, the
 * count and the Execute button. Once jobs start, the editing controls stay locked until OnRunEnded
 * releases them.
 */
#include "datafiles/convert/DlgConvert.h"

#include <algorithm>

#include <cwctype>

#include "core/util/Clock.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

// Offers the intervals that are whole multiples of the source's own. With a source time of 10, a
// time of 50 gives factor 5, while 25 leaves a remainder and is dropped. A source index outside 1
// to 35 yields an empty list, which callers treat as no decimation.
std::vector<stShrinkChoice> MakeShrinkChoices(int32_t s) {
    std::vector<stShrinkChoice> choices;
    if (s <= 0 || s >= 37 || s == 36) return choices;
    const int64_t base = IntervalTime(s);
    if (base <= 0) return choices;
    for (int32_t i = 1; i <= 35; ++i) {
        if (i == 8 || i == 10) continue;  // not selectable
        const int64_t t = IntervalTime(i);
        if (t <= 0 || t % base != 0) continue;
        const int64_t factor = t / base;
        if (factor < 1 || factor > 10000000) continue;
        std::wstring interval;
        if (const VocabularyRow* row = SamplingIntervalTable.At(i)) interval = row->text ? row->text : L"";
        // Cuts the table text at its first parenthesis and trims the blanks before it, so a text
        // like "50 ms (x)" would be shown as "5 (50 ms)" for factor 5.
        const size_t paren = interval.find(L'(');
        if (paren != std::wstring::npos) interval.erase(paren);
        while (!interval.empty() && interval.back() == L' ') interval.pop_back();
        const std::wstring shown = L"(" + interval + L")";
        // The code packs the factor into the low 24 bits and the interval index above them: factor
        // 5 at index 4 is 5 + 4 * 16777216 = 67108869. The factor limit of 10000000 stays below
        // 16777216, so the two parts cannot overlap, and index 35 still fits an int32_t.
        choices.push_back({factor == 1 ? L"Off " + shown : std::to_wstring(factor) + L" " + shown,
                           static_cast<int32_t>(factor + int64_t{i} * 16777216)});
    }
    return choices;
}

}  // namespace kx

// The host may be null, and the methods test for that before using it; the controls are held by
// reference and must outlive the dialog.
CDlgConvert::CDlgConvert(kx::IDialogControls& controls, kx::IConvertDialogHost* host, int32_t mode)
    : m_controls(controls), m_host(host), m_mode(mode), m_jobs(std::make_unique<kx::CConvertJobs>(host)) {}

CDlgConvert::~CDlgConvert() = default;

// Fills the combos before anything reads their selections: OnShrinkChanged depends on the codes
// from FillShrink, and Refill comes last because it decides whether Execute, disabled at the
// start, becomes available.
void CDlgConvert::OnInitDialog(const std::wstring& defaultFolder, int32_t sourceIndex) {
    m_sourceIndex = sourceIndex;
    m_controls.Enable(kx::kIdConvExecute, false);
    m_controls.Show(kx::kIdConvCancelRun, false);
    const bool addButtons = m_mode == 3 || m_mode == 4 || m_mode == 5;
    for (int id : {kx::kIdConvAdd, kx::kIdConvDelete, kx::kIdConvDeleteAll}) m_controls.Show(id, addButtons);
    m_controls.Show(kx::kIdConvAllAdd, m_mode == 3);
    m_controls.SetText(kx::kIdConvFolder, defaultFolder);
    std::wstring name;
    if (m_mode == 4) name = L"Combine_";
    if (m_mode == 5 || m_mode == 6) name = L"Bind_";
    if (!name.empty()) {
        name = AppendDateStamp(name, LocalTimeNow(), kx::DateOrder::Ymd);
        // Kind 1 matches the first Format entry, which is selected below, so the proposed name and
        // the format agree from the start.
        ExtensionForKind(name, 1);
    }
    m_controls.SetText(kx::kIdConvFileName, name);
    m_controls.Enable(kx::kIdConvFileName, m_mode != 3);
    m_controls.ClearCombo(kx::kIdConvFormat);
    m_controls.AddComboItem(kx::kIdConvFormat, m_host ? m_host->Text(905) : L"QZV");
    m_controls.AddComboItem(kx::kIdConvFormat, m_host ? m_host->Text(906) : L"CSV");
    m_controls.SetComboSelection(kx::kIdConvFormat, 0);
    m_controls.ClearCombo(kx::kIdConvArea);
    m_controls.AddComboItem(kx::kIdConvArea, L"ALL");
    m_controls.AddComboItem(kx::kIdConvArea, L"BETWEEN");
    m_controls.SetComboSelection(kx::kIdConvArea, 0);
    m_controls.ClearCombo(kx::kIdConvCalc);
    // The order must follow the StatisticKind codes, since GetStatistic returns the selected
    // position as the code: AVE at position 3 is kStatAve.
    for (const wchar_t* t : {L"NONE", L"MAX", L"MIN", L"AVE", L"PEAK", L"RMS"})
        m_controls.AddComboItem(kx::kIdConvCalc, t);
    m_controls.SetComboSelection(kx::kIdConvCalc, 0);
    const bool choices = m_mode == 1 || m_mode == 5 || m_mode == 6;
    for (int id : {kx::kIdConvFormat, kx::kIdConvCalc}) m_controls.Show(id, choices);
    m_controls.Show(kx::kIdConvArea, m_mode == 1 || m_mode == 6);
    if (m_mode == 4) m_controls.Enable(kx::kIdConvFormat, false);  // a combination stays binary
    FillShrink(sourceIndex);
    m_controls.Show(kx::kIdConvShrink, choices);
    m_controls.Show(kx::kIdConvShrinkLabel, choices);
    OnShrinkChanged();
    Refill();
}

// Keeps m_shrinkCodes parallel to the combo's entries, so that a selected position can be looked
// up as a code. An empty list leaves the combo without a selection.
void CDlgConvert::FillShrink(int32_t sourceIndex) {
    m_controls.ClearCombo(kx::kIdConvShrink);
    m_shrinkCodes.clear();
    for (const kx::stShrinkChoice& c : kx::MakeShrinkChoices(sourceIndex)) {
        m_controls.AddComboItem(kx::kIdConvShrink, c.text);
        m_shrinkCodes.push_back(c.code);
    }
    if (!m_shrinkCodes.empty()) m_controls.SetComboSelection(kx::kIdConvShrink, 0);
}

void CDlgConvert::Refill() {
    std::vector<std::wstring> names;
    for (const std::wstring& f : m_files) names.push_back(GetFileNamePart(f));

    if (m_host) m_host->SetListRows(names);
    // Mode 6 can execute with an empty list; the other modes need at least one file.
    m_controls.Enable(kx::kIdConvExecute, !m_files.empty() || m_mode == 6);
    m_controls.SetText(
        kx::kIdConvStatus,
        (m_host ? m_host->Text(2046) : std::wstring(L"Files")) + L":" + std::to_wstring(m_files.size()));
}

void CDlgConvert::RefillShrinkForFiles() {
    if (m_mode != 5) return;
    // Files shown together are decimated alike: the Shrink choices of the fastest of them.
    int32_t fastest = 37;
    for (const std::wstring& f : m_files) {
        std::unique_ptr<CSettingParam, kx::SettingsDeleter> settings(CreateSettingParamFromFile(f, 0));
        if (settings) fastest = std::min<int32_t>(fastest, settings->GetSamplingIndex());
    }
    m_sourceIndex = fastest == 37 ? 0 : fastest;
    FillShrink(m_sourceIndex);
    m_controls.Enable(kx::kIdConvShrink, !m_files.empty());
    OnShrinkChanged();
}

// Replaces the list; files beyond ListLimit are dropped without a message.
void CDlgConvert::SetFiles(const std::vector<std::wstring>& files) {
    m_files.clear();
    for (const std::wstring& f : files) {
        if (m_files.size() >= ListLimit()) break;
        m_files.push_back(f);
    }
    Refill();
}

// The row number is the link between a unit, its job and its list row, so m_files is rebuilt in
// the order of the units and later answers find their row by index.
std::wstring CDlgConvert::PrepareUnitJobs(const std::vector<kx::stConvertUnit>& units,
                                          const std::wstring& targetName) {
    m_jobs->SetUnitJobs(units);
    m_files.clear();
    for (const kx::stConvertUnit& u : units) m_files.push_back(u.source);
    // Refill has to run before the status texts, as it sets the rows anew, and before the waiting
    // check, as it enables Execute for a filled list.
    Refill();
    bool waiting = false;
    for (size_t row = 0; row < units.size(); ++row) {
        waiting = waiting || units[row].waiting;
        if (m_host) m_host->SetRowText(static_cast<int>(row), 1, units[row].waiting ? L"Wait" : L"Ready");
    }
    if (!targetName.empty()) m_controls.SetText(kx::kIdConvFileName, targetName);
    if (waiting) {
        m_controls.Enable(kx::kIdConvExecute, false);
        if (m_host) m_host->EnableDialog(false);
    }
    // Read after the name was set, so the path already contains targetName.
    return GetTargetPath();
}

// Scans all jobs after each answer, where state 0 means still waiting and -1 failed. With one unit
// ready, one failed and one waiting, nothing starts yet; when the last answers, the ready ones can
// run despite the failure. An answer that SetUnitReady refuses changes nothing.
void CDlgConvert::OnUnitJobReady(int row, bool ok, std::shared_ptr<CSettingParam> settings,
                                 std::shared_ptr<kx::IDeviceRecordSource> device) {
    if (!m_jobs->SetUnitReady(row, ok, std::move(settings), std::move(device))) return;
    if (m_host) m_host->SetRowText(row, 1, ok ? L"Ready" : L"Err");
    bool waiting = false, anyReady = false;
    for (const kx::stConvertJob& j : m_jobs->GetJobs()) {
        waiting = waiting || j.state == 0;
        anyReady = anyReady || j.state != -1;
    }
    if (waiting) {
        // The others still wait; a failed unit gives the dialog back to the user meanwhile.
        if (!ok && m_host) m_host->EnableDialog(true);
        return;
    }
    if (m_host) m_host->EnableDialog(true);
    // With every unit failed the user gets the dialog back, but there is nothing to execute.
    if (!anyReady) return;
    // In the automatic mode the button stays disabled and the run starts from here instead.
    m_controls.Enable(kx::kIdConvExecute, !m_auto);
    if (m_auto) OnExecute();
}

void CDlgConvert::OnAdd() {
    std::vector<std::wstring> chosen;
    if (m_host == nullptr || !m_host->BrowseFiles(chosen)) return;
    for (const std::wstring& f : chosen) {
        if (m_files.size() >= ListLimit()) break;
        m_files.push_back(f);
    }
    Refill();
    RefillShrinkForFiles();
}

// Appends to the list and does not replace it. The Shrink choices need no refresh, because this
// button is shown only in mode 3 and they depend on the files only in mode 5.
void CDlgConvert::OnAllAdd() {
    std::wstring folder = m_controls.GetText(kx::kIdConvFolder);
    if (m_host == nullptr || !m_host->BrowseForFolder(folder)) return;
    m_controls.SetText(kx::kIdConvFolder, folder);
    // The binary data files: the kind of the name's end (a folder-like ".QZV" inside a name does not count).
    for (const std::wstring& name : m_host->ListFolderFiles(folder)) {
        if (m_files.size() >= ListLimit()) break;
        // Guards the substr below, whose start would wrap around for a name shorter than four
        // characters.
        if (name.size() < 4) continue;
        std::wstring tail = name.substr(name.size() - 4);
        for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towupper(c));
        if (tail != L".QZV") continue;
        std::wstring path = folder;
        AppendPath(path, name);
        m_files.push_back(path);
    }
    Refill();
}

// The rows refer to the list as it was before the deletion. Copying the files to keep avoids
// shifting indexes: rows 0 and 2 of four leave the former 1 and 3.
void CDlgConvert::OnDelete(const std::vector<int>& selectedRows) {
    std::vector<std::wstring> kept;
    for (size_t i = 0; i < m_files.size(); ++i)
        if (std::find(selectedRows.begin(), selectedRows.end(), static_cast<int>(i)) == selectedRows.end())
            kept.push_back(m_files[i]);
    m_files = std::move(kept);
    Refill();
    RefillShrinkForFiles();
}

void CDlgConvert::OnDeleteAll() {
    m_files.clear();
    Refill();
    RefillShrinkForFiles();
}

// Maps the combo's position to the format code, 1 for the binary file and 2 for CSV; a missing
// selection counts as 1.
int32_t CDlgConvert::GetFormat() const {
    return m_controls.GetComboSelection(kx::kIdConvFormat) == 1 ? 2 : 1;
}

// Falls back to 1, which in the packing of MakeShrinkChoices is factor 1 without an interval
// index, when nothing is selected or the list is empty.
int32_t CDlgConvert::GetDecimationCode() const {
    const int sel = m_controls.GetComboSelection(kx::kIdConvShrink);
    return sel >= 0 && static_cast<size_t>(sel) < m_shrinkCodes.size()
               ? m_shrinkCodes[static_cast<size_t>(sel)]
               : 1;
}

int32_t CDlgConvert::GetArea() const {
    return m_controls.GetComboSelection(kx::kIdConvArea) == 1 ? 2 : 1;
}

int32_t CDlgConvert::GetStatistic() const {
    // A combo without a selection reports a negative position, which becomes 0, no statistic.
    return std::max(0, m_controls.GetComboSelection(kx::kIdConvCalc));
}

// Swaps just the last extension, so "a.b.QZV" keeps "a.b". A name without a dot is left alone, and
// a batch has no single target name to adjust.
void CDlgConvert::OnFormatChanged() {
    if (m_mode == 3) return;
    std::wstring name = m_controls.GetText(kx::kIdConvFileName);
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return;
    name.erase(dot);
    ExtensionForKind(name, GetFormat());
    m_controls.SetText(kx::kIdConvFileName, name);
}

// A statistic needs groups of more than one record, so Calc is offered only when the chosen factor
// is not 1.
void CDlgConvert::OnShrinkChanged() {
    const bool decimated = kx::DecimationFactor(GetDecimationCode()) != 1;
    m_controls.Show(kx::kIdConvCalc, decimated && (m_mode == 1 || m_mode == 5 || m_mode == 6));
    m_controls.Show(kx::kIdConvCalcLabel, decimated && (m_mode == 1 || m_mode == 5 || m_mode == 6));
}

std::wstring CDlgConvert::GetTargetPath() const {
    kx::stConvertChoices c;
    c.targetFolder = m_controls.GetText(kx::kIdConvFolder);
    c.targetName = m_controls.GetText(kx::kIdConvFileName);
    c.format = GetFormat();
    return kx::CConvertJobs::TargetPath(c);
}

// Besides answering, this can change the dialog: the automatic mode has no user to ask, so it
// selects CSV and reports success. Callers that need the format afterwards must read it again.
bool CDlgConvert::CheckBinaryTarget(int32_t format) {
    if (format == 2) return true;
    bool allowed = true;
    for (const std::wstring& f : m_files) {
        // Files that are not there or do not read are not asked.
        std::unique_ptr<CSettingParam, kx::SettingsDeleter> settings(CreateSettingParamFromFile(f, 0));
        if (settings && settings->HasEnvironmentUnits()) {
            allowed = false;
            break;
        }
    }
    if (allowed) return true;
    if (m_auto) {
        // The selection goes first, because OnFormatChanged takes the new extension from it.
        m_controls.SetComboSelection(kx::kIdConvFormat, 1);
        OnFormatChanged();
        return true;
    }
    if (m_host) m_host->ShowMessage(1674);
    return false;
}

int CDlgConvert::CountJobs(int32_t state) const {
    const std::vector<kx::stConvertJob> jobs = m_jobs->GetJobs();
    // -1 counts them all (a failed job's state is -1 too: count those with AnyJobInState).
    if (state == -1) return static_cast<int>(jobs.size());
    return static_cast<int>(
        std::count_if(jobs.begin(), jobs.end(), [&](const kx::stConvertJob& j) { return j.state == state; }));
}

bool CDlgConvert::AnyJobInState(int32_t state, bool all) const {
    std::vector<kx::stConvertJob> jobs = m_jobs->GetJobs();
    // The answer rests on the first 100 jobs; the states of later ones have no influence.
    if (jobs.size() > 100) jobs.resize(100);
    // For an empty job list this is true, so a caller that needs at least one job has to test for
    // that itself.
    if (all)
        return std::all_of(
            jobs.begin(), jobs.end(), [&](const kx::stConvertJob& j) { return j.state == state; });
    return std::any_of(jobs.begin(), jobs.end(), [&](const kx::stConvertJob& j) { return j.state == state; });
}

void CDlgConvert::SetControlsEnabled(bool enabled) {
    for (int id : {kx::kIdConvAdd,
                   kx::kIdConvAllAdd,
                   kx::kIdConvDelete,
                   kx::kIdConvDeleteAll,
                   kx::kIdConvFormat,
                   kx::kIdConvArea,
                   kx::kIdConvShrink,
                   kx::kIdConvDirectory,
                   kx::kIdConvClose})
        m_controls.Enable(id, enabled);
    // The automatic mode starts its run from OnUnitJobReady, so the button is left in its present
    // state.
    if (!m_auto) m_controls.Enable(kx::kIdConvExecute, enabled);
}

void CDlgConvert::SetListText(int row, int column, const std::wstring& text) {
    if (m_host) m_host->SetRowText(row, column, text);
}

// Column 2 is blanked once the result stands in column 1, whether the job succeeded or not.
void CDlgConvert::OnJobFinished(int row, bool ok) {
    SetListText(row, 1, m_host ? m_host->Text(ok ? 314 : 315) : std::wstring());
    SetListText(row, 2, L"");
}

void CDlgConvert::HandOverToView(const std::wstring& path) {
    if (m_host == nullptr) return;
    m_host->HandOverToView({path.empty() ? GetTargetPath() : path}, -1);
    m_host->CloseAfter(1000);
}

void CDlgConvert::OnConvertState(intptr_t wParam, intptr_t lParam) {
    if (lParam == -1 || lParam == 1) {
        if (m_host) m_host->CloseAfter(1000);
    } else if (lParam == 0) {
        OnJobFinished(static_cast<int>(wParam), true);
    }
}

// Restores the controls before looking at the host, so they come back even without one. What
// follows depends on the mode of the run, and the state argument is used only for the batch's
// message.
void CDlgConvert::OnRunEnded(int32_t mode, int32_t state) {
    m_controls.Show(kx::kIdConvCancelRun, false);
    SetControlsEnabled(true);
    if (m_host == nullptr) return;
    const std::vector<kx::stConvertJob> jobs = m_jobs->GetJobs();
    switch (mode) {
        case kx::kConvertModeBatch:
            // The batch's closing message: the text of the last conversion's state.
            m_host->ShowMessage(kx::ConvertStateTextId(state));
            break;
        case kx::kConvertModeCombine:
            // The empty test is needed because AnyJobInState answers true for no jobs. A
            // combination hands over one path, that of the first job, and only after the jobs
            // examined are all done.
            if (!jobs.empty() && AnyJobInState(kx::kConvertJobDone, true) && !m_noHandOver)
                HandOverToView(jobs[0].target);
            break;
        default: {
            std::vector<std::wstring> written;
            for (const kx::stConvertJob& j : jobs)
                if (j.state == kx::kConvertJobDone && !j.target.empty()) written.push_back(j.target);
            // A partly failed run still hands over what was written: two done jobs out of three
            // give two paths. An automatic run closes the dialog even with nothing to hand over,
            // while a manual one stays open.
            if (!written.empty() && !m_noHandOver) {
                m_host->HandOverToView(written, -1);
                m_host->CloseAfter(1000);
            } else if (m_auto) {
                m_host->CloseAfter(1000);
            }
            break;
        }
    }
}

// In mode 3 only a folder is chosen. Otherwise the chosen path is split into the folder and name
// controls, from which GetTargetPath builds the path again.
void CDlgConvert::OnDirectory() {
    if (m_host == nullptr) return;
    if (m_mode == 3) {
        std::wstring folder = m_controls.GetText(kx::kIdConvFolder);
        if (m_host->BrowseForFolder(folder)) m_controls.SetText(kx::kIdConvFolder, folder);
        return;
    }
    const bool csv = GetFormat() == 2;
    std::wstring path = GetTargetPath();
    if (!m_host->BrowseTargetFile(
            path, csv ? L"CSV" : L"QZV", csv ? L"CSV File(*.CSV)|*.CSV||" : L"QZV File(*.QZV)|*.QZV||"))
        return;
    m_controls.SetText(kx::kIdConvFolder, GetFolderPart(path));
    m_controls.SetText(kx::kIdConvFileName, GetFileNamePart(path));
}

void CDlgConvert::BindFiles() {
    if (m_files.empty() || m_host == nullptr) return;
    // A file shown already cannot be shown a second time together with the others.
    for (const std::wstring& f : m_files)
        if (m_host->IsFileShown(f)) {
            m_host->ShowMessage(1675);
            return;
        }
    // All files must fit at once: with 3 free places, 4 files are refused as a whole and none is
    // shown.
    if (static_cast<int>(m_files.size()) > m_host->FreeTabPlaces()) {
        m_host->ShowMessage(1145);
        return;
    }
    if (!CheckBinaryTarget(GetFormat())) {
        m_controls.Enable(kx::kIdConvExecute, true);
        return;
    }
    m_host->HandOverToView(m_files, 0);
}

// Collects the choices, runs the checks of the mode and starts the jobs. A refused check returns
// before Execute, so the controls remain usable.
void CDlgConvert::OnExecute() {
    if (m_mode == 5) {
        BindFiles();
        return;
    }
    kx::stConvertChoices c;
    c.mode =
        m_mode == 3 ? kx::kConvertModeBatch : (m_mode == 4 ? kx::kConvertModeCombine : kx::kConvertModeUnit);
    c.files = m_files;
    c.targetFolder = m_controls.GetText(kx::kIdConvFolder);
    c.targetName = m_controls.GetText(kx::kIdConvFileName);
    // A combination takes format 1 whatever the combo holds.
    c.format = m_mode == 4 ? 1 : GetFormat();
    c.decimation = GetDecimationCode();
    c.statistic = GetStatistic();
    // Other modes do not show the Area combo, so they use 1, and the cursor positions are then not
    // passed on.
    c.area = m_mode == 1 || m_mode == 6 ? GetArea() : 1;
    c.firstShrinkCode = m_shrinkCodes.empty() ? 1 : m_shrinkCodes.front();
    c.autoMode = m_auto;
    if (c.area == 2) {
        c.first = m_cursorA;
        c.last = m_cursorB;
    }
    if (m_mode == 1) {
        // Every converted file opens in a tab of its own.
        const size_t jobs = m_jobs->HasUnitJobs() ? m_jobs->GetJobs().size() : m_files.size();
        // Five jobs with four free places start nothing. With the no-hand-over option no tabs are
        // opened, so the limit does not apply.
        if (!m_noHandOver && m_host && static_cast<int>(jobs) > m_host->FreeTabPlaces()) {
            m_host->ShowMessage(1145);
            return;
        }
        if (!CheckBinaryTarget(GetFormat())) return;
        // The check may have moved the selection to CSV in the automatic mode, so the earlier
        // value could be stale.
        c.format = GetFormat();
    }
    // The controls are locked only when the jobs really started; after a refusal no OnRunEnded
    // could be relied on to unlock them.
    if (m_jobs->Execute(c)) {
        SetControlsEnabled(false);
        m_controls.Show(kx::kIdConvCancelRun, true);
        m_controls.Enable(kx::kIdConvCancelRun, true);
    }
}

// Disables the button at once so that a cancel is requested a single time. OnRunEnded hides it
// later, and the next successful Execute enables it again.
void CDlgConvert::OnCancelRun() {
    m_controls.Enable(kx::kIdConvCancelRun, false);
    m_jobs->Cancel();
}
