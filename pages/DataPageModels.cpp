// The data page's page classes: the habits of each model line and the rows they choose.
#include "pages/DataPage.h"

#include <algorithm>
#include <limits>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "connections/SlaveTable.h"
#include "core/util/ProgramFolders.h"
#include "pages/DataPageParts.h"
#include "pages/ids/DataPageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

using namespace datapage;

// ================================================================ the model variants

namespace {

DataPageHabits ArvexHabits() {
    DataPageHabits h;
    h.samplingExtSwitch = true;
    h.chooseByFastest = true;
    return h;
}

// The Ermak line (and Cimra): relay limits of their own; the relay through the relay memory,
// its rows by the firmware's generation.
DataPageHabits ErmakHabits() {
    DataPageHabits h = ArvexHabits();
    h.relaySizeMin = 100;
    h.relaySizeMax = 2000;
    h.relayTimeMin = 3600;
    h.ring = DataRingRows::ByGeneration;
    h.relayWrite = DataRelayWrite::Memory;
    return h;
}

DataPageHabits CimraHabits() {
    DataPageHabits h = ErmakHabits();
    h.ring = DataRingRows::RingMode;
    h.relayWrite = DataRelayWrite::MemoryLoop;
    h.capacityAfterFormat = true;
    h.remainingByLoop = true;
    return h;
}

DataPageHabits HovraHabits() {
    DataPageHabits h;
    h.chooseByFastest = true;
    h.recordByMedium = true;
    h.destinationAlways = true;
    h.noRing = true;
    h.ring = DataRingRows::Hidden;
    h.mediumCheck = DataMediumCheck::FileKind;
    h.externalRamOnly = true;
    h.formatAfterFiles = true;
    h.destinationAfterSampling = true;
    return h;
}

DataPageHabits IstelHabits() {
    DataPageHabits h;
    h.chooseByFastest = true;
    h.recordByMedium = true;
    h.destinationAlways = true;
    h.ringCountMax = 10000000;
    h.relaySizeMin = 10;
    h.relaySizeMax = 4000;
    h.record = DataRecordRows::PulseInterval;
    h.ring = DataRingRows::RingRelay;
    h.mediumCheck = DataMediumCheck::Ram;
    h.destinationAfterSampling = true;
    h.memoryRows = true;
    return h;
}

DataPageHabits KelmarPlusHabits() {
    DataPageHabits h;
    h.relaySizeMin = 100;
    h.relaySizeMax = 4000;
    h.record = DataRecordRows::DualSampling;
    h.ring = DataRingRows::RingRelay;
    return h;
}

}  // namespace

CDlgDataMenuArvex::CDlgDataMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuArvex(view, controls, hub, ArvexHabits()) {}
CDlgDataMenuErmak::CDlgDataMenuErmak(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuErmak(view, controls, hub, [] {
          // The first firmware's naming list stops before SERI.
          DataPageHabits h = ErmakHabits();
          h.namesBeforeSerial = true;
          return h;
      }()) {}
CDlgDataMenuErmakRT::CDlgDataMenuErmakRT(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuErmak(view, controls, hub, ErmakHabits()) {}
CDlgDataMenuLumsar::CDlgDataMenuLumsar(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuErmak(view, controls, hub, [] {
          DataPageHabits h = ErmakHabits();
          h.ring = DataRingRows::LoggerRelay;
          return h;
      }()) {}
CDlgDataMenuCimra::CDlgDataMenuCimra(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuArvex(view, controls, hub, CimraHabits()) {}
CDlgDataMenuHovra::CDlgDataMenuHovra(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, HovraHabits()) {}
CDlgDataMenuIstel::CDlgDataMenuIstel(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, IstelHabits()) {}
CDlgDataMenuKelmarPlus::CDlgDataMenuKelmarPlus(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, KelmarPlusHabits()) {}

// ================================================================ the rows of the page classes

bool CDlgDataMenu::ReadRelayEntry(int& kind, int& value) {
    kind = m_items.SelectedCode(IDC_DATA_RELAY_KIND, -1);
    int64_t typed = 0;
    if (kind == 4) {
        if (!ParseHmsSeconds(m_pControls->GetText(IDC_DATA_RELAY_TIME), typed)) return false;
        typed = std::max<int64_t>(typed, 3600);
    } else if (kind == 5) {
        if (!LeadingInt64(m_pControls->GetText(IDC_DATA_RELAY_SIZE), typed)) return false;
        typed = std::max<int64_t>(typed, 100);
    } else {
        return false;
    }
    value = static_cast<int>(std::min<int64_t>(typed, std::numeric_limits<int32_t>::max()));
    return true;
}

int CDlgDataMenu::ApplyRingMode() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDeviceSetting* r = s->GetRecord();
    const bool supported = RingRelaySupported();
    const int ringCount = r->ringCount;
    const int ringSwitch = r->ringMode;
    int mode = m_items.CodeAt(IDC_DATA_RING_MODE, m_pControls->GetComboSelection(IDC_DATA_RING_MODE), 1);
    int typed = 0, reportedMode = 0, reported = 0;
    {
        CWaitWindowScope wait(*this);
        if (mode == r->ringRelayMode) {
            int64_t count = 0;
            if (mode != 1) LeadingInt64(m_pControls->GetText(IDC_DATA_RING_COUNT), count);
            typed = static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
            command->PutRingRelay(mode, typed, -1);
            command->GetRingRelay(reportedMode, reported, 1);
        } else {
            if (mode == 2) {
                command->PutRingRelay(2, ringCount, -1);
            } else if (mode == 3) {
                // The RELAY row starts relay recording by size.
                mode = 5;
                command->PutRingRelay(5, 1000, -1);
            } else {
                command->PutRingRelay(mode, -1, -1);
            }
            command->GetRingRelay(reportedMode, reported, 1);
            bool valid = false;
            if (m_pControls->GetInt(IDC_DATA_RING_COUNT, &valid) != reported || !valid)
                m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(reported));
            typed = reported;
        }
    }
    RefreshSamplingRow(1, GetTextById(1159));
    if (typed != reported) {
        ShowMessageBox(KeptCountMessage(reported), 0);
        if (supported)
            command->PutRingRelay(reportedMode, reported, -1);
        else
            command->PutDataRing(ringSwitch, reported);
    }
    RefreshRingRow();
    return 1;
}

int DataPageGenerationFlag(const CSlaveCommand* command, int model) {
    if (model == kModelLumsar) return 3;
    const auto* ermak = dynamic_cast<const CSlaveCommandErmak*>(command);
    return ermak ? ermak->FirmwareGeneration() : 1;
}

int CDlgDataMenu::GenerationFlag() {
    return DataPageGenerationFlag(GetUnitCommand(), m_nModelId);
}

int CDlgDataMenu::ApplyRelayMemory() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, 0);
    if (mode < 3 || mode > 5) return 0;
    {
        CWaitWindowScope wait(*this);
        if (GenerationFlag() == 1) {
            // The first firmware takes the mode alone, then the mode with its amount.
            command->PutRingRelay(mode, -1, -1);
            command->PutRingRelay(mode, value, -1);
            command->GetRingRelay(mode, value, 1);
        } else {
            int kind = 0, amount = 0;
            if (!ReadRelayEntry(kind, amount)) return 0;
            const int cachedKind = GetUnitSettings()->GetRecord()->relayKind;
            command->PutRingRelayMemory(kind, amount);
            if (kind == cachedKind) {
                int kept = 0;
                command->GetRingRelayMemory(mode, kept, 1);
            } else {
                RefreshRingRow();
            }
        }
    }
    RefreshRelayTimeRow();
    ShowRelayLimits();
    return 1;
}

int CDlgDataMenu::RefreshLoggerRelayRows() {
    ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, false);
    return RingRelayRows(true, false);
}

int CDlgDataMenu::ApplyRelayMemoryLoop() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, 0);
    if (mode < 3 || mode > 5) return 0;
    int kind = 0, amount = 0;
    if (!ReadRelayEntry(kind, amount)) return 0;
    const int previous = kind == 4 ? r->relayTime : r->relayCapacity;
    {
        CWaitWindowScope wait(*this);
        if (kind != r->relayKind) {
            command->PutRingRelayMemory(kind, amount);
            RefreshRingRow();
        }
        int kept = 0;
        command->PutRingRelayMemory(kind, amount);
        command->GetRingRelayMemory(mode, kept, 1);
        if (m_items.SelectedCode(IDC_DATA_LOOP, -1) == 2 && CheckMemoryLoop(1) == 1) {
            // Memory loop cannot run without an end: the previous amount goes back.
            amount = previous != 0 ? previous : (kind == 4 ? 3600 : 100);
            if (kind == 4)
                m_pControls->SetText(IDC_DATA_RELAY_TIME, Hms(amount));
            else
                m_pControls->SetText(IDC_DATA_RELAY_SIZE, std::to_wstring(amount));
            command->PutRingRelayMemory(kind, amount);
            command->GetRingRelayMemory(mode, kept, 1);
        }
    }
    RefreshRelayTimeRow();
    ShowRelayLimits();
    std::wstring remaining;
    command->GetRecordTimeText(-1, remaining);
    m_pControls->SetText(IDC_DATA_REMAIN, remaining);
    return 1;
}

int CDlgDataMenu::RefreshRemainingThroughLoop() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    if (!ShowRemainingRows()) return 1;
    const bool timed = s->GetRecord()->externalSampling != 2 && EffectiveIndex() != 36;
    if (!timed) ShowIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, false);
    const int kind = GetCaptureKind();
    if (kind == 2 || kind == 3) {
        EnableIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, true);
        EnableIds({IDC_DATA_DISK_LABEL, IDC_DATA_DISK}, kind == 3);
        // The remaining time comes through the memory-loop check, which also ends a loop that
        // cannot be kept.
        CheckMemoryLoop(0);
        if (kind == 3) {
            std::wstring space;
            command->GetCaptureFreeSpaceText(space);
            m_pControls->SetText(IDC_DATA_DISK, space);
        }
    } else {
        for (int id : RemainingRowIds()) m_pControls->Enable(id, false);
    }
    for (int id : RemainingRowIds()) ApplyEnableRule(id);
    return 1;
}

int CDlgDataMenu::ApplySampling() {
    const int result = SendSampling();
    const bool pulses = m_habits.record == DataRecordRows::PulseInterval;
    // The min/max output step belongs to the sampling: the logger gets the new one.
    CSlaveCommand* command = GetUnitCommand();
    if (pulses && command && GetCaptureKind() == 2) command->PutMinMaxOutput(EffectiveIndex());
    if (result == 1 && m_habits.destinationAfterSampling) {
        RefreshDestinationRow();
        CSettingParam* s = GetUnitSettings();
        if (pulses && s && (s->GetRecord()->externalSampling == 2 || EffectiveIndex() == 36))
            ApplyDestination();
    }
    if (pulses) RefreshRecordRow();
    return result;
}

namespace {

// Language text 1163 naming the fastest sampling a medium records at.
std::wstring SamplingLimitText(const CDlgCommonMenu& page, int limit) {
    const VocabularyRow* row = SamplingRow(limit);
    std::wstring text = page.GetTextById(1163);
    const size_t at = text.find(L"%s");
    const std::wstring name = row ? page.GetRowText(*row) : std::wstring();
    if (at != std::wstring::npos)
        text.replace(at, 2, name);
    else
        text += L" " + name;
    return text;
}

}  // namespace

// A medium changed: a sampling faster than the medium records at is named (Hovra by the file
// kind, Istel by the medium).
int CDlgDataMenu::ShowMediumLimit(int medium) {
    CSettingParam* s = GetUnitSettings();
    if (m_habits.mediumCheck == DataMediumCheck::Ram) {
        if (!s) return 0;
        const int limit = medium == 2 ? 1 : 12;
        if (EffectiveIndex() < limit) ShowMessageBox(SamplingLimitText(*this, limit), 0);
        return 1;
    }
    if (!s || !s->GetRecord() || medium == 2) return 0;
    const int limit = s->GetRecord()->fileKind == 2 && medium != 1 ? 15 : 12;
    if (EffectiveIndex() >= limit) return 1;
    ShowMessageBox(SamplingLimitText(*this, limit), 0);
    return 1;
}

// ---- the pulse-data interval and the internal memory rows

namespace {
constexpr int kPulseIntervals[] = {4,  5,  6,  7,  9,  11, 12, 13, 14, 15, 16, 17, 18, 20,
                                   22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
}  // namespace

int CDlgDataMenu::FillPulseIntervalCombo() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int pulses = 0;
    {
        CFreeRunPause pause(command);
        command->GetDataPulses(pulses);
        command->PutDataPulses(pulses);
        command->GetDataPulses(pulses);
    }
    const int index = EffectiveIndex();
    const int64_t step = SamplingMicroseconds(index);
    std::vector<int> codes;
    for (int code : kPulseIntervals) {
        // Under an external clock every interval from 1 ms; otherwise whole multiples of the sampling.
        const int64_t interval = SamplingMicroseconds(code);
        const bool offered = index == 36 ? code > 11 : code >= index && step > 0 && interval % step == 0;
        if (offered && SamplingRow(code)) codes.push_back(code);
    }
    const CodeList offered{codes.data(), static_cast<int>(codes.size())};
    const ComboRow row{IDC_DATA_RECORD,
                       &SamplingIntervalTable,
                       [offered] { return offered; },
                       [pulses] { return pulses; },
                       nullptr,
                       false,
                       {},
                       false};
    FillComboRow(*this, m_items, row);
    return 1;
}

int CDlgDataMenu::RefreshPulseIntervalRow() {
    if (!HasUnit()) return 0;
    ShowIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    m_pControls->SetText(IDC_DATA_RECORD_LABEL, GetTextById(1779));
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    ApplyEnableRule(IDC_DATA_RECORD);
    return FillRecordCombo();
}

int CDlgDataMenu::ApplyPulseInterval() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    if (!command || code < 1) return 0;
    CWaitWindowScope wait(*this);
    command->PutDataPulses(code);
    return 1;
}

int CDlgDataMenu::ShowPartitionPoints() {
    CSettingParam* s = GetUnitSettings();
    // A partitioned memory gives each part its share of the points (set once per refresh).
    const int parts = s->GetRecord()->memoryPartition;
    if (parts > 0) {
        m_nMaxPoints = DataModelTraits(m_nModelId).pointMax / parts;
        ShowDataPointRange();
    }
    // A part holds no more points than its share.
    m_pControls->SetText(
        IDC_DATA_POINTS,
        FormatPoints(
            DataPointUnit(), std::min<int64_t>(m_nMaxPoints, s->GetRecord()->dataPoints), EffectiveIndex()));
    return 1;
}

int CDlgDataMenu::RefreshMemoryBlocks() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command || !HasUnit()) return 0;
    const bool ram = OnRam();
    ShowIds({IDC_DATA_BLOCK_LABEL, IDC_DATA_BLOCKS}, ram);
    EnableIds({IDC_DATA_BLOCK_LABEL, IDC_DATA_BLOCKS}, ram);
    if (ram) {
        std::vector<int32_t> blocks;
        command->GetMemoryKinds(blocks, 0);
        std::wstring text;
        for (size_t i = 0; i < blocks.size(); ++i)
            text += blocks[i] == 2 ? std::wstring(L"  ") : L" " + std::to_wstring(i + 1);
        m_pControls->SetText(IDC_DATA_BLOCKS, text);
    }
    return 1;
}

// On the internal RAM the format row is the memory partition.
int CDlgDataMenu::RefreshPartitionRow() {
    m_pControls->SetText(IDC_DATA_FORMAT_LABEL, GetTextById(1780));
    ShowIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, true);
    EnableIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, true);
    ApplyEnableRule(IDC_DATA_FORMAT);
    FillFileFormatCombo();
    ApplyEnableRule(IDC_DATA_RING_MODE);
    FillRingModeCombo();
    return 1;
}

// The format on a drive, the naming sent with it.
int CDlgDataMenu::ApplyFileFormatAndNaming() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    CWaitWindowScope wait(*this);
    const int result = ApplyComboRow(m_items, m_formatRow);
    int naming = -1;
    GetNameTypeAt(m_pControls->GetComboSelection(IDC_DATA_NAME), &naming);
    if (naming >= 1) {
        command->PutFileNameType(naming);
        SplitDataFilePath(m_strDataPath, m_strDataFileName, naming, m_nFileFormat);
    }
    return result;
}

int CDlgDataMenu::ApplyPartition() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int parts = m_items.SelectedCode(IDC_DATA_FORMAT, -1);
    // A new partition clears the memory: asked first.
    if (parts < 1 || ShowMessageBox(GetTextById(1792), 1) != kPageIdOk) return FillFileFormatCombo();
    command->PutMemoryPartition(parts);
    command->RefreshMemoryNext();
    command->RefreshMemoryKinds();
    RefreshDataPointRow();
    return 1;
}

// On the internal RAM the naming row is the memory overwrite.
int CDlgDataMenu::RefreshOverwriteRow() {
    if (!HasUnit()) return 0;
    m_pControls->SetText(IDC_DATA_NAME_LABEL, GetTextById(1785));
    ShowIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, true);
    EnableIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, true);
    ApplyEnableRule(IDC_DATA_NAME);
    return FillNameTypeCombo();
}

// The naming on a drive goes with the destination; on the internal RAM the overwrite.
int CDlgDataMenu::ApplyMemoryNaming() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    CWaitWindowScope wait(*this);
    if (!OnRam()) {
        int naming = -1;
        GetNameTypeAt(m_pControls->GetComboSelection(IDC_DATA_NAME), &naming);
        CSettingParam* s = GetUnitSettings();
        if (naming < 1 || !s || !s->GetRecord()) return 0;
        // The naming is the page's until the destination goes with it.
        s->GetRecord()->fileNameType = naming;
        SplitDataFilePath(m_strDataPath, m_strDataFileName, naming, m_nFileFormat);
        return ApplyDestination();
    }
    const int code = m_items.SelectedCode(IDC_DATA_NAME, -1);
    if (code < 1) return 0;
    command->PutMemoryOverwrite(code);
    command->RefreshMemoryNext();
    return 1;
}

// On the internal RAM the path row is the memory clear.
int CDlgDataMenu::RefreshClearRow() {
    if (!HasUnit()) return 0;
    ShowIds({IDC_DATA_PATH, IDC_DATA_PATH_BROWSE}, false);
    EnableIds({IDC_DATA_PATH, IDC_DATA_PATH_BROWSE}, false);
    m_pControls->Show(IDC_DATA_PATH_LABEL, true);
    m_pControls->SetText(IDC_DATA_PATH_LABEL, GetTextById(1786));
    m_pControls->Show(IDC_DATA_PATH_EXEC, true);
    m_pControls->Enable(IDC_DATA_PATH_EXEC, true);
    ApplyEnableRule(IDC_DATA_PATH_EXEC);
    return ShowDestinationPath();
}

int CDlgDataMenu::ClearMemory() {
    CSlaveCommand* command = GetUnitCommand();
    {
        // Exec on the internal RAM: the memory is cleared.
        CWaitWindowScope wait(*this);
        command->ClearMemory();
        command->RefreshMemoryNext();
        command->RefreshMemoryKinds();
    }
    RefreshDataPointRow();
    return 1;
}

// ---- the recording switch with dual sampling

void CDlgDataMenu::RedrawFourWindows() {
    if (!m_pView) return;
    for (int window = 0; window < 4; ++window) m_pView->RequestWindowRedraw(1, window);
}

int CDlgDataMenu::FillDualSamplingSwitch() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    int mode = 0;
    command->GetDataCapture(mode, 0);
    static constexpr int kAll[] = {1, 2, 3};
    static constexpr int kRecording[] = {2, 3};
    const int medium = GetCaptureMedium();
    const bool fixed = medium == 2 || medium == 7;
    FillCodes(IDC_DATA_RECORD,
              DualSamplingTable,
              fixed ? CodesOf(kRecording) : CodesOf(kAll),
              s->GetRecord()->dataRec);
    return 1;
}

int CDlgDataMenu::RefreshDualSamplingRow() {
    if (!HasUnit()) return 0;
    m_pControls->Show(IDC_DATA_RECORD_HELP, true);
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    ApplyEnableRule(IDC_DATA_RECORD);
    FillRecordCombo();
    RedrawFourWindows();
    return 1;
}

int CDlgDataMenu::ApplyDualSamplingSwitch() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    CWaitWindowScope wait(*this);
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    if (code != 3) {
        const int result = ApplyRecordSwitch();
        RedrawFourWindows();
        return result;
    }
    command->PutDualSamplingFunction(2);
    int function = 1;
    command->GetDualSamplingFunction(function, 1);
    if (function == 1) {
        const int result = ApplyRecordSwitch();
        RedrawFourWindows();
        return result;
    }
    // Dual sampling records in the binary format.
    command->PutDataFormat(1);
    m_nFileFormat = 1;
    const size_t dot = m_strDataPath.find_last_of(L'.');
    const size_t slash = m_strDataPath.find_last_of(L'\\');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
        m_strDataPath = m_strDataPath.substr(0, dot + 1) + L"QZV";
    // The recording option (the PC's own recording) is off while the logger records both.
    s->GetRecord()->pcAutoRecord = 1;
    if (m_nPcNameType != 1) {
        m_nPcNameType = 1;
        SplitDataFilePath(m_strPcFolder, m_strPcFileName, 1, m_nPcFileFormat);
        ApplyPcDestination();
    }
    command->RefreshDualCurrentCapture();
    command->RefreshDualCurrentSampling();
    command->RefreshDualEventCapture();
    command->RefreshDualEventSampling();
    m_nRecordModeResult = 3;
    if (m_pRecordModeOut) *m_pRecordModeOut = 3;
    OnOK();
    RedrawFourWindows();
    return 1;
}

std::unique_ptr<CDlgDataMenu> CreateDataMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub) {
    CSlaveTable* session = view ? view->GetSlaveTable(-1) : nullptr;
    CSettingParam* s = session ? session->GetSettingParam() : nullptr;
    if (!s || !s->GetRecord()) return nullptr;
    switch (s->GetModelId()) {
        case kModelArvex:
        case kModelDulvo:
        case kModelBortz:
            return std::make_unique<CDlgDataMenuArvex>(view, controls, hub);
        case kModelHovra:
            return std::make_unique<CDlgDataMenuHovra>(view, controls, hub);
        case kModelKelmar:
            if (s->GetMainVersionNumber() < 170) return std::make_unique<CDlgDataMenu>(view, controls, hub);
            return std::make_unique<CDlgDataMenuKelmarPlus>(view, controls, hub);
        case kModelErmak: {
            // The firmware of generation 3 has the relay memory and serial naming.
            if (DataPageGenerationFlag(view->GetSlaveCommandOfSlot(-1), 6) == 3)
                return std::make_unique<CDlgDataMenuErmakRT>(view, controls, hub);
            return std::make_unique<CDlgDataMenuErmak>(view, controls, hub);
        }
        case kModelIstel:
        case kModelJorvan:
            return std::make_unique<CDlgDataMenuIstel>(view, controls, hub);
        case kModelLumsar:
            return std::make_unique<CDlgDataMenuLumsar>(view, controls, hub);
        case kModelCimra:
        case kModelFenzu:
            return std::make_unique<CDlgDataMenuCimra>(view, controls, hub);
        default:
            return std::make_unique<CDlgDataMenu>(view, controls, hub);
    }
}

}  // namespace kx
