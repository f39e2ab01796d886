#include "pages/DataPage.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "core/values/IntervalMath.h"
#include "pages/ExternalPage.h"
#include "pages/ids/DataPageIds.h"
#include "pages/ids/MenuPageIds.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

template <std::size_t N>
constexpr CodeList Codes(const int (&codes)[N]) {
    return {codes, static_cast<int>(N)};
}

// clang-format off
constexpr int kSampKelmar[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                               26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
constexpr int kSampHovra[] = {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 36};
constexpr int kSampIstel[] = {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28,
                              29, 36};
constexpr int kSampArvex[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
constexpr int kSampFenzu[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                              36};
constexpr int kRecordOnOff[] = {2, 1};
constexpr int kDestKelmar[] = {2, 3, 6, 7};
constexpr int kDestHovra[] = {2, 3, 8, 1};
constexpr int kDestArvex[] = {3, 8};
constexpr int kDestBortz[] = {4, 5};
constexpr int kDestIstel[] = {2, 3, 6, 8, 1};
constexpr int kDestLumsar[] = {3, 6};
constexpr int kNameAutoUser[] = {1, 2};
constexpr int kNameAll[] = {1, 2, 3};
constexpr int kRingOffOn[] = {1, 2};
constexpr int kRingRelay[] = {1, 2, 3};
constexpr int kDataOffOn[] = {1, 2};
constexpr int kFormats[] = {1, 2};

constexpr stDataModelTraits kTraits[] = {
    // model sampling           record              points         destinations        naming                ring                memory loop
    {1,  Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestArvex),  Codes(kNameAutoUser), Codes(kRingOffOn), {}},
    {2,  Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestArvex),  Codes(kNameAutoUser), Codes(kRingOffOn), {}},
    {3,  Codes(kSampHovra),  {},                  10, 1000000,  Codes(kDestHovra),  Codes(kNameAutoUser), Codes(kRingOffOn), {}},
    {4,  Codes(kSampKelmar), Codes(kRecordOnOff), 10, 2000000,  Codes(kDestKelmar), Codes(kNameAutoUser), Codes(kRingRelay), {}},
    {5,  Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestBortz),  Codes(kNameAll),      Codes(kRingRelay), {}},
    {6,  Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestBortz),  Codes(kNameAll),      Codes(kRingRelay), {}},
    {7,  Codes(kSampIstel),  {},                  10, 4000000,  Codes(kDestIstel),  Codes(kNameAll),      Codes(kRingRelay), {}},
    {8,  Codes(kSampIstel),  {},                  10, 4000000,  Codes(kDestIstel),  Codes(kNameAll),      Codes(kRingRelay), {}},
    {9,  Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestLumsar), Codes(kNameAll),      Codes(kRingRelay), {}},
    {10, Codes(kSampArvex),  Codes(kRecordOnOff), 0, 0,         Codes(kDestLumsar), Codes(kNameAll),      Codes(kRingRelay), Codes(kDataOffOn)},
    {11, Codes(kSampFenzu),  Codes(kRecordOnOff), 0, 0,         Codes(kDestLumsar), Codes(kNameAll),      Codes(kRingRelay), Codes(kDataOffOn)},
};
// clang-format on
constexpr stDataModelTraits kNoTraits{0, {}, {}, 0, 0, {}, {}, {}, {}};

constexpr stControlText kDataTexts[] = {
    {1542, 294}, {1544, 298},  {1546, 299},  {1561, 300},  {1548, 301},  {1239, 302},  {1246, 303},
    {1247, 304}, {1248, 305},  {2746, 1875}, {1554, 303},  {1552, 304},  {1550, 305},  {1252, 306},
    {1748, 390}, {1749, 391},  {1282, 307},  {1296, 152},  {1297, 308},  {2111, 1633}, {2113, 1634},
    {1265, 582}, {2246, 1788}, {2732, 1788}, {2249, 1787}, {1285, 2036}, {2907, 2066}, {0, 0}};

using K = PageControlKind;
constexpr stPageControl kDataControls[] = {
    {IDC_DATA_SAMPLING_LABEL, K::Static, 294},
    {IDC_DATA_SAMPLING, K::ComboBox, 9},
    {IDC_DATA_SAMPLING_EXT, K::Static, 9},
    {IDC_DATA_RECORD_LABEL, K::Static, 300},
    {IDC_DATA_RECORD, K::ComboBox, 9},
    {IDC_DATA_RECORD_HELP, K::Button, 9},
    {IDC_DATA_DEVICE_GROUP, K::Button, 298},
    {IDC_DATA_DEST_LABEL, K::Static, 301},
    {IDC_DATA_DEST, K::ComboBox, 9},
    {IDC_DATA_RAM_GROUP, K::Button, 1633},
    {IDC_DATA_POINT_LABEL, K::Static, 302},
    {IDC_DATA_POINTS, K::Edit, 9},
    {IDC_DATA_POINT_UNIT, K::ComboBox, 9},
    {IDC_DATA_POINT_RANGE, K::Static, 9},
    {IDC_DATA_BLOCK_LABEL, K::Static, 1787},
    {IDC_DATA_BLOCKS, K::Static, 9},
    {IDC_DATA_FORMAT_LABEL, K::Static, 303},
    {IDC_DATA_FORMAT, K::ComboBox, 9},
    {IDC_DATA_NAME_LABEL, K::Static, 304},
    {IDC_DATA_NAME, K::ComboBox, 9},
    {IDC_DATA_PATH_LABEL, K::Static, 305},
    {IDC_DATA_PATH, K::Edit, 9},
    {IDC_DATA_PATH_BROWSE, K::Button, 9},
    {IDC_DATA_PATH_EXEC, K::Button, 582},
    {IDC_DATA_RING_GROUP, K::Button, 306},
    {IDC_DATA_RING_COND_LABEL, K::Static, 1634},
    {IDC_DATA_RING_MODE, K::ComboBox, 9},
    {IDC_DATA_RING_OFF, K::CheckBox, 390},
    {IDC_DATA_RING_ON, K::CheckBox, 391},
    {IDC_DATA_RING_COUNT_LABEL, K::Static, 307},
    {IDC_DATA_RING_COUNT, K::Edit, 9},
    {IDC_DATA_RELAY_KIND, K::ComboBox, 9},
    {IDC_DATA_RELAY_LABEL, K::Static, 1788},
    {IDC_DATA_RELAY_SIZE, K::Edit, 9},
    {IDC_DATA_RELAY_TIME, K::Edit, 9},
    {IDC_DATA_RELAY_PICKER, K::Edit, 9},
    {IDC_DATA_RELAY_MB, K::Static, 9},
    {IDC_DATA_RING_LIMITS, K::Static, 9},
    {IDC_DATA_RELAY_LIMITS, K::Static, 9},
    {IDC_DATA_LOOP_LABEL, K::Static, 2036},
    {IDC_DATA_LOOP, K::ComboBox, 9},
    {IDC_DATA_RELAY_CAPA_LABEL, K::Static, 1788},
    {IDC_DATA_RELAY_CAPA, K::Static, 9},
    {IDC_DATA_REMAIN_LABEL, K::Static, 152},
    {IDC_DATA_REMAIN, K::Static, 9},
    {IDC_DATA_DISK_LABEL, K::Static, 308},
    {IDC_DATA_DISK, K::Static, 9},
    {IDC_DATA_PC_GROUP, K::Button, 299},
    {IDC_DATA_PC_ENABLE_LABEL, K::Static, 1875},
    {IDC_DATA_PC_ENABLE, K::ComboBox, 9},
    {IDC_DATA_TRANSFER_LABEL, K::Static, 2066},
    {IDC_DATA_TRANSFER, K::ComboBox, 9},
    {IDC_DATA_PC_FORMAT_LABEL, K::Static, 303},
    {IDC_DATA_PC_FORMAT, K::ComboBox, 9},
    {IDC_DATA_PC_NAME_LABEL, K::Static, 304},
    {IDC_DATA_PC_NAME, K::ComboBox, 9},
    {IDC_DATA_PC_PATH_LABEL, K::Static, 305},
    {IDC_DATA_PC_PATH, K::Edit, 9},
    {IDC_DATA_PC_BROWSE, K::Button, 9},
    {IDC_DATA_COMPRESS, K::Button, 9},
    {IDC_DATA_EXPAND, K::Button, 9},
    {IDC_DATA_UPDATE, K::Button, 9},
    {IDC_PAGE_SELECTOR, K::ComboBox, 9},
    {1, K::Button, 9},
};

// The relay rows the variants' relay modes show; the base page hides them.
constexpr int kRelayIds[] = {IDC_DATA_BLOCKS,
                             IDC_DATA_BLOCK_LABEL,
                             IDC_DATA_RELAY_LABEL,
                             IDC_DATA_RELAY_KIND,
                             IDC_DATA_RELAY_SIZE,
                             IDC_DATA_RELAY_TIME,
                             IDC_DATA_RELAY_PICKER,
                             IDC_DATA_RELAY_LIMITS,
                             IDC_DATA_RELAY_MB,
                             IDC_DATA_RELAY_CAPA_LABEL,
                             IDC_DATA_RELAY_CAPA,
                             IDC_DATA_RECORD_HELP,
                             IDC_DATA_LOOP,
                             IDC_DATA_LOOP_LABEL};

std::atomic<int> g_pointUnit{0};

// Capture kind of a destination code: 1 off, 2 internal RAM, 3 a file on a drive.
int CaptureKindOf(int code) {
    if (code == 1) return 1;
    if (code == 2) return 2;
    if (code >= 3 && code <= 8) return 3;
    if (code == 9) return 4;
    return 0;
}

std::wstring DriveTokenOf(int code) {
    for (const VocabularyRow& row : DrivePathTable)
        if (row.code == code) return AsciiToPageText(row.token);
    return std::wstring();
}

const VocabularyRow* SamplingRow(int code) {
    for (const VocabularyRow& row : SamplingIntervalTable)
        if (row.code == code) return &row;
    return nullptr;
}

bool LeadingInt64(const std::wstring& text, int64_t& out) {
    out = 0;
    size_t i = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        if (out > (std::numeric_limits<int64_t>::max() - 9) / 10) return false;
        out = out * 10 + (text[i] - L'0');
        ++i;
    }
    return i > 0;
}

// A name of a logger folder or file: letters, digits, "_" and "-", one "." before an extension.
bool IsLoggerName(const std::wstring& name, bool file) {
    if (name.empty() || name.size() > 32) return false;
    int dots = 0;
    for (wchar_t c : name) {
        const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                           c == L'_' || c == L'-';
        if (c == L'.') {
            ++dots;
            continue;
        }
        if (!plain) return false;
    }
    if (!file) return dots == 0;
    if (dots != 1 || name.size() < 5 || name[name.size() - 4] != L'.') return false;
    std::wstring ext = name.substr(name.size() - 3);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(c >= L'a' && c <= L'z' ? c - 32 : c);
    return ext == L"QZV" || ext == L"CSV";
}

}  // namespace

const PageTemplate& DataPageTemplate() {
    static const PageTemplate page{IDD_DATA_MENU, kDataControls, static_cast<int>(std::size(kDataControls))};
    return page;
}

const stDataModelTraits& DataModelTraits(int model) {
    for (const stDataModelTraits& row : kTraits)
        if (row.model == model) return row;
    return kNoTraits;
}

int64_t SamplingMicroseconds(int code) {
    return code >= 1 && code <= 36 ? IntervalTime(code) : 0;
}

int64_t PointsFromText(const std::wstring& text, int unit, int samplingIndex) {
    int64_t n = 0;
    if (!LeadingInt64(text, n)) return -1;
    if (unit < 1 || unit > 3) return n > std::numeric_limits<int32_t>::max() ? -1 : n;
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    if (interval <= 0) return -1;  // a sampling without time has no points per time
    const int64_t factor = unit == 1 ? 1000000 : (unit == 2 ? 1000 : 1);
    if (n > std::numeric_limits<int64_t>::max() / factor) return -1;
    return n * factor / interval;
}

std::wstring FormatPoints(int unit, int64_t points, int samplingIndex) {
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    switch (unit) {
        case 1:
            return std::to_wstring(points * interval / 1000000);
        case 2:
            return std::to_wstring(points * interval / 1000);
        case 3:
            return std::to_wstring(points * interval);
        default:
            return std::to_wstring(points);
    }
}

namespace {

std::wstring RangeText(int64_t low, int64_t high, int64_t step) {
    return L"(" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L" step=" + std::to_wstring(step) +
           L")";
}

// The limits in a time unit of d microseconds: the lower rounded up, the upper down, a step
// below one unit shown as 1.
std::wstring TimeRange(int minPoints, int maxPoints, int samplingIndex, int64_t d) {
    const int64_t interval = SamplingMicroseconds(samplingIndex);
    const int64_t step = interval / d;
    return RangeText(
        (int64_t{minPoints} * interval + d - 1) / d, int64_t{maxPoints} * interval / d, step == 0 ? 1 : step);
}

}  // namespace

std::wstring FormatPointRangeCount(int minPoints, int maxPoints) {
    return RangeText(minPoints, maxPoints, 1);
}

std::wstring FormatPointRangeSeconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1000000);
}

std::wstring FormatPointRangeMilliseconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1000);
}

std::wstring FormatPointRangeMicroseconds(int minPoints, int maxPoints, int samplingIndex) {
    return TimeRange(minPoints, maxPoints, samplingIndex, 1);
}

std::wstring FormatPointRange(int unit, int minPoints, int maxPoints, int samplingIndex) {
    switch (unit) {
        case 0:
            return FormatPointRangeCount(minPoints, maxPoints);
        case 1:
            return FormatPointRangeSeconds(minPoints, maxPoints, samplingIndex);
        case 2:
            return FormatPointRangeMilliseconds(minPoints, maxPoints, samplingIndex);
        case 3:
            return FormatPointRangeMicroseconds(minPoints, maxPoints, samplingIndex);
        default:
            return std::wstring();
    }
}

int DataPointUnit() {
    return g_pointUnit.load();
}

void SetDataPointUnit(int unit) {
    g_pointUnit.store(std::clamp(unit, 0, 3));
}

bool IsSafeLoggerDataPath(const std::wstring& path, int nameType) {
    if (path.empty() || path.front() != L'\\') return false;
    // The drive token (\MEM, \SD1, ...) of the table, then "\" and names.
    const size_t end = path.find(L'\\', 1);
    if (end == std::wstring::npos) return false;
    const int drive = FindDrivePathCode(std::wstring_view(path).substr(0, end));
    if (drive < 3 || drive > 8 || DriveTokenOf(drive) != path.substr(0, end)) return false;
    std::vector<std::wstring> parts;
    size_t start = end + 1;
    while (start <= path.size()) {
        const size_t next = path.find(L'\\', start);
        parts.push_back(path.substr(start, next == std::wstring::npos ? std::wstring::npos : next - start));
        if (next == std::wstring::npos) break;
        start = next + 1;
    }
    const bool withFile = nameType != 1;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        if (last && !withFile) {
            if (!parts[i].empty()) return false;  // a folder path ends with "\"
            continue;
        }
        if (!IsLoggerName(parts[i], last && withFile)) return false;
    }
    return true;
}

bool CheckPcDataPath(const std::wstring& path, int nameType, bool makeFolder) {
    if (path.empty() || path.size() > 240) return false;
    for (size_t i = 0; i < path.size(); ++i) {
        const wchar_t c = path[i];
        if (c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*')
            return false;
        if (c == L':' && i != 1) return false;
    }
    std::wstring folder = path;
    if (nameType != 1 && FindDataExtension(path) >= 0) {
        const size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) return false;
        folder.resize(slash + 1);
    }
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    std::filesystem::path p(folder);
    if (!p.is_absolute()) return false;
    for (const auto& part : p.relative_path())
        if (part == L".." || part == L".") return false;
    std::error_code error;
    if (std::filesystem::is_directory(p, error)) return true;
    if (!makeFolder) return false;
    std::filesystem::create_directories(p, error);
    return !error && std::filesystem::is_directory(p, error);
}

// ================================================================ the page

CDlgDataMenu::CDlgDataMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                           const DataPageHabits& habits)
    : CDlgCommonMenu(IDD_DATA_MENU, view, controls, hub), m_items(*this), m_habits(habits) {
    m_nNextPage = kOwnCode;
    // The logger's drive browser through the view: a folder for automatic naming, else a folder
    // and a file name of the format.
    m_browseLoggerPath = [this](std::wstring& path, int nameType, int fileFormat) {
        return m_pView ? m_pView->ChooseLoggerDestination(-1, path, nameType == 1 ? 1 : 2, fileFormat) : 0;
    };
}

CDlgDataMenu::~CDlgDataMenu() = default;

bool CDlgDataMenu::HasUnit() const {
    return GetUnitCommand() != nullptr && GetUnitSettings() != nullptr && GetUnitSettings()->GetRecord();
}

int CDlgDataMenu::EffectiveIndex() {
    CSlaveCommand* c = GetUnitCommand();
    return c ? c->EffectiveSamplingIndex() : 0;
}

void CDlgDataMenu::Mark(int id, bool invalid) {
    SetErrorMark(id, invalid);
}

void CDlgDataMenu::ShowIds(std::initializer_list<int> ids, bool shown) {
    for (int id : ids) m_pControls->Show(id, shown);
}

void CDlgDataMenu::EnableIds(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) m_pControls->Enable(id, enabled);
}

void CDlgDataMenu::RuleIds(std::initializer_list<int> ids) {
    for (int id : ids) ApplyEnableRule(id);
}

void CDlgDataMenu::FillCodes(int comboId, const VocabularyTable& table, CodeList codes, int selected) {
    m_items.Clear(comboId);
    m_items.AddCodes(comboId, table, codes);
    if (!m_items.SelectCode(comboId, selected) && m_items.Count(comboId) > 0)
        m_pControls->SetComboSelection(comboId, 0);
}

int CDlgDataMenu::OnInitDialog() {
    InitPage(1);
    m_pControls->SetText(0, GetTextById(kOwnLabel));
    SetControlTexts(kDataTexts);
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    stDeviceSetting* r = s->GetRecord();
    if (LoadPageMembers() == 0) return 0;
    int mode = 0;
    command->GetDataCapture(mode, 0);
    // A RAM or SSD capture records: a switch left off is turned on.
    if ((r->captureDrive == 2 || r->captureDrive == 7) && r->dataRec == 1) command->PutDataRec(2);
    for (int id : kRelayIds) m_pControls->Show(id, false);
    int ringMode = 0, ringCount = 0;
    m_ringCombo =
        !m_habits.noRing && RingRelaySupported() && command->GetRingRelay(ringMode, ringCount, 1) == 1;
    m_pControls->Show(IDC_DATA_RING_MODE, m_ringCombo);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, !m_ringCombo);
    m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(m_ringCombo ? 1632 : 306));
    const bool transfer = HasTransferAfterRecording();
    ShowIds({IDC_DATA_TRANSFER_LABEL, IDC_DATA_TRANSFER}, transfer);
    ShowIds({IDC_DATA_COMPRESS, IDC_DATA_EXPAND, IDC_DATA_UPDATE}, false);
    RefreshSamplingRow(0, std::wstring());
    RefreshRecordRow();
    RefreshDestinationRow();
    RefreshDataPointRow();
    RefreshFileFormatRow();
    RefreshNameTypeRow();
    RefreshDestinationPathRow();
    RefreshRingRow();
    RefreshRemainingTime();
    ShowRelayLimits();
    EnableIds({IDC_DATA_PC_ENABLE, IDC_DATA_PC_ENABLE_LABEL}, true);
    ApplyEnableRule(IDC_DATA_PC_ENABLE);
    FillPcEnableCombo();
    RefreshPcFileFormatRow();
    RefreshPcNameTypeRow();
    RefreshPcDestinationRow();
    RefreshTransferAfterRow();
    FillPageSelector(kOwnCode);
    return 1;
}

int CDlgDataMenu::LoadPageMembers() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDeviceSetting* r = s->GetRecord();
    m_nFileFormat = r->dataFormat;
    m_strDataPath = r->dataPath;
    m_nPcFileFormat = r->pcAutoWord;
    m_nPcNameType = r->pcAutoName;
    command->GetSaveFolder(m_strPcFolder);
    return 1;
}

bool CDlgDataMenu::RingRelaySupported() {
    CSettingParam* s = GetUnitSettings();
    if (!s) return false;
    const int model = s->GetModelId();
    // The Arvex and Hovra command classes know only DATA_RING; Kelmar from firmware 145.
    if (model == kModelArvex || model == kModelDulvo || model == kModelHovra) return false;
    return !(model == kModelKelmar && s->GetMainVersionNumber() < 145);
}

bool CDlgDataMenu::HasTransferAfterRecording() {
    CSettingParam* s = GetUnitSettings();
    return s && (s->GetModelId() == kModelCimra || s->GetModelId() == kModelFenzu);
}

void CDlgDataMenu::RefreshAllRows(int notify, int reasonTextId) {
    RefreshSamplingRow(notify, reasonTextId ? GetTextById(reasonTextId) : std::wstring());
    RefreshRecordRow();
    RefreshDestinationRow();
    RefreshDataPointRow();
    RefreshFileFormatRow();
    RefreshNameTypeRow();
    RefreshDestinationPathRow();
    RefreshRingRow();
    RefreshRemainingTime();
    RefreshPcFileFormatRow();
    RefreshPcNameTypeRow();
    RefreshPcDestinationRow();
}

// ---------------------------------------------------------------- sampling

int CDlgDataMenu::ShowSamplingExtLabel() {
    const bool hidden = m_pControls->Show(IDC_DATA_SAMPLING_EXT, false);
    if (!m_habits.samplingExtSwitch) return hidden ? 1 : 0;
    return m_pControls->Show(IDC_DATA_SAMPLING_EXT, true) ? 1 : 0;
}

int CDlgDataMenu::ChooseSamplingIndex(int shown, int logger, std::wstring& reason) {
    (void)reason;
    if (m_habits.chooseByFastest) {
        CSlaveCommand* c = GetUnitCommand();
        return std::max(shown, c ? c->GetMinSamplingIndex() : 1);
    }
    return shown < logger && logger != 36 ? logger : shown;
}

int CDlgDataMenu::RefreshSamplingRow(int notify, const std::wstring& reason) {
    (void)notify;
    if (!HasUnit()) return 0;
    ApplyEnableRule(IDC_DATA_SAMPLING);
    FillSamplingCombo(reason);
    RefreshRemainingTime();
    m_pControls->Show(IDC_DATA_SAMPLING_EXT, false);
    RefreshDataPointRow();
    if (!m_habits.samplingExtSwitch) return 1;
    const stDeviceSetting* r = GetUnitSettings()->GetRecord();
    const int effective = r->dualSampling == 2 ? r->dualSamplingIndex : r->samplingIndex;
    if (r->externalSampling == 2 || effective == 36) RefreshExternalSamplingRow();
    return 1;
}

// With its own switch the external clock's interval stands beside the sampling row.
int CDlgDataMenu::RefreshExternalSamplingRow() {
    if (!m_habits.samplingExtSwitch) return 1;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const VocabularyRow* row = SamplingRow(s->GetRecord()->dataAccCode);
    std::wstring text = GetTextById(297) + L":";
    if (row) text += GetRowText(*row);
    m_pControls->SetText(IDC_DATA_SAMPLING_EXT, text);
    ShowSamplingExtLabel();
    return 1;
}

// The logger's interval, only read: writing it back would send a setting and set the program's
// time base up again (its time labels with it) although the user changed nothing. An interval
// the logger changed by itself is applied to the program as a queued reply would be.
int CDlgDataMenu::ReadLoggerSampling(CSlaveCommand& command, int& current) {
    CSettingParam* s = GetUnitSettings();
    stDeviceSetting* r = s ? s->GetRecord() : nullptr;
    if (!r) return command.GetSampling(current, 1);
    const int cached = r->samplingIndex;
    const int result = command.GetSampling(current, 1);
    if (result && r->samplingIndex != cached) {
        stFunctionParam reply;
        reply.code = r->samplingIndex;
        r->samplingIndex = cached;
        command.ApplySamplingReply(0, reply);
        command.GetSampling(current, 0);
    }
    return result;
}

int CDlgDataMenu::FillSamplingCombo(const std::wstring& reason) {
    CSlaveCommand* command = GetUnitCommand();
    CSlaveTable* session = GetUnitSession();
    if (!command || !session) return 0;
    int current = 0;
    int fastest = 1;
    int result = 0;
    if (session->GetLinkKind() == 5 || session->GetSlaveRunMode() == 8) {
        result = command->GetSampling(current, 0);
    } else {
        CFreeRunPause pause(command);
        result = ReadLoggerSampling(*command, current);
        std::wstring why = reason;
        const int shown = m_items.SelectedCode(IDC_DATA_SAMPLING, -1);
        if (shown != -1) current = ChooseSamplingIndex(shown, current, why);
        current = MapSamplingIndex(current, why);
        ShowSamplingChange(why, shown, current);
        fastest = command->GetMinSamplingIndex();
    }
    FillSamplingList(current, fastest);
    return result;
}

void CDlgDataMenu::ShowSamplingChange(const std::wstring& reason, int oldIndex, int newIndex) {
    if (oldIndex == -1 || oldIndex == 0 || oldIndex >= newIndex) return;
    const VocabularyRow* from = SamplingRow(oldIndex);
    const VocabularyRow* to = SamplingRow(newIndex);
    if (!from || !to) return;
    ShowMessageBox(reason + L"\n" + GetRowText(*from) + L" -> " + GetRowText(*to), 0);
}

void CDlgDataMenu::FillSamplingList(int selected, int fastest) {
    m_items.Clear(IDC_DATA_SAMPLING);
    CSettingParam* s = GetUnitSettings();
    if (!s) return;
    // Units whose data cannot follow an external clock (CHA, DCB, PWR, OM, WV).
    bool external = true;
    for (int type = 7; type <= 11; ++type)
        if (s->CountUnitsOfType(type) > 0) external = false;
    const stDataModelTraits& traits = DataModelTraits(m_nModelId);
    bool added = false;
    for (int code : traits.sampling) {
        if (code < fastest || (code == 36 && !external)) continue;
        const VocabularyRow* row = SamplingRow(code);
        if (!row) continue;
        m_items.Add(IDC_DATA_SAMPLING, GetRowText(*row), code);
        added = added || code == selected;
    }
    if (!added || !m_items.SelectCode(IDC_DATA_SAMPLING, selected))
        m_pControls->SetComboSelection(IDC_DATA_SAMPLING, m_items.Count(IDC_DATA_SAMPLING) > 0 ? 0 : -1);
}

int CDlgDataMenu::ApplySampling() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_SAMPLING, -1);
    if (m_habits.samplingExtSwitch) {
        if (code == 36) return OpenExternalSamplingPage();
        command->PutExternalSampling(1);
    }
    CSettingParam* s = GetUnitSettings();
    if (!s || code < 1) return 0;
    if (s->GetModelId() == kModelKelmar && s->CountUnitsOfType(2) > 0 && code == 36)
        return OpenExternalSamplingPage();
    command->PutSampling(code);
    RefreshSamplingRow(0, GetTextById(1155));
    RefreshViewTimeAxes();
    return 1;
}

int CDlgDataMenu::OpenExternalSamplingPage() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int sent = m_habits.samplingExtSwitch ? command->PutExternalSampling(2) : command->PutSampling(36);
    if (sent == 0) return 0;
    RunExternalPage();
    RefreshSamplingRow(0, std::wstring());
    RefreshViewTimeAxes();
    return 1;
}

int CDlgDataMenu::RunExternalPage() {
    if (m_runExternalPage) return m_runExternalPage(*this);
    IPageRunner* runner = GetPageRunner();
    if (!runner) return 0;
    std::unique_ptr<CDlgExternalMenu> page = CreateExternalMenu(m_pView, m_pDataEx);
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

// ---------------------------------------------------------------- recording switch

int CDlgDataMenu::FillRecordCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const CodeList codes = DataModelTraits(m_nModelId).record;
    FillCodes(IDC_DATA_RECORD, OffOnTable, codes, s->GetRecord()->dataRec);
    if (codes.empty()) EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, false);
    return 1;
}

int CDlgDataMenu::GetRecordSelection() {
    if (!m_habits.recordByMedium) return m_items.SelectedCode(IDC_DATA_RECORD, -1);
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 1;
    return s->GetRecord()->captureDrive < 2 ? 1 : 2;
}

int CDlgDataMenu::RefreshRecordRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    const bool fixed = medium == 2 || medium == 7;
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, !fixed);
    ApplyEnableRule(IDC_DATA_RECORD);
    FillRecordCombo();
    return 1;
}

int CDlgDataMenu::ApplyRecord() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    const int medium = GetCaptureMedium();
    if (medium == 2 || medium == 7 || code == 3 || code < 1) return FillRecordCombo();
    command->PutDataRec(code);
    RefreshAllRows(1, 1156);
    return 1;
}

int CDlgDataMenu::OnCaptureMediumChanged(int medium) {
    (void)medium;
    return 1;
}

// ---------------------------------------------------------------- destination and files

int CDlgDataMenu::GetCaptureKind() {
    return CaptureKindOf(m_items.SelectedCode(IDC_DATA_DEST, -1));
}

int CDlgDataMenu::GetCaptureMedium() {
    CSlaveCommand* command = GetUnitCommand();
    int drive = 0;
    return command && command->GetCaptureMedium(drive, 0) ? drive : 0;
}

int CDlgDataMenu::FillDestinationCombo() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    int mode = 0;
    const int result = command->GetDataCapture(mode, 1);
    FillCodes(IDC_DATA_DEST,
              DrivePathTable,
              DataModelTraits(m_nModelId).destinations,
              s->GetRecord()->captureDrive);
    return result;
}

int CDlgDataMenu::RefreshDestinationRow() {
    if (!HasUnit()) return 0;
    const bool shown = m_habits.destinationAlways || GetRecordSelection() != 1;
    ShowIds({IDC_DATA_DEST, IDC_DATA_DEST_LABEL}, shown);
    if (!shown) return 1;
    ApplyEnableRule(IDC_DATA_DEST);
    FillDestinationCombo();
    return 1;
}

int CDlgDataMenu::ApplyDestination() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_DEST, -1);
    if (code < 1) return 0;
    command->PutCaptureDestination(code, 1);
    int medium = 0;
    command->GetCaptureMedium(medium, 1);
    if (medium >= 1) command->PutCaptureDestination(medium, 1);
    if (medium == 2) {
        int mode = 0, count = 0;
        if (command->GetRingRelay(mode, count, 1) && mode >= 3 && mode <= 5)
            command->PutRingRelay(1, -1, s->GetMainVersionNumber());
    }
    OnCaptureMediumChanged(medium);
    RefreshDestinationRow();
    const stDeviceSetting* r = s->GetRecord();
    m_strDataPath = DriveTokenOf(medium);
    if (r->fileNameType <= 1) {
        m_strDataPath += L"\\";
    } else {
        command->PutFileNameType(r->fileNameType);
        AppendPath(m_strDataPath, DefaultDataFileName(r->dataFormat));
    }
    RefreshAllRows(1, 1157);
    AfterFileSettingsChanged();
    return 1;
}

int CDlgDataMenu::ShowDataPoints() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const stDataModelTraits& traits = DataModelTraits(m_nModelId);
    if (traits.pointMax > 0) {
        m_nMinPoints = traits.pointMin;
        m_nMaxPoints = traits.pointMax;
    }
    const int index = EffectiveIndex();
    if (s->GetRecord()->externalSampling == 2 || index == 36) SetDataPointUnit(0);
    m_pControls->SetText(IDC_DATA_POINTS, FormatPoints(DataPointUnit(), s->GetRecord()->dataPoints, index));
    Mark(IDC_DATA_POINTS, false);
    return ShowDataPointRange();
}

int CDlgDataMenu::ShowDataPointRange() {
    m_pControls->SetText(IDC_DATA_POINT_RANGE,
                         FormatPointRange(DataPointUnit(), m_nMinPoints, m_nMaxPoints, EffectiveIndex()));
    return 1;
}

int CDlgDataMenu::RefreshDataPointRow() {
    if (!HasUnit()) return 0;
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_POINTS,
             IDC_DATA_POINT_LABEL,
             IDC_DATA_POINT_RANGE,
             IDC_DATA_POINT_UNIT,
             IDC_DATA_RAM_GROUP},
            shown);
    if (!shown) return 1;
    const bool ram = GetCaptureKind() == 2;
    EnableIds({IDC_DATA_POINTS,
               IDC_DATA_POINT_LABEL,
               IDC_DATA_POINT_RANGE,
               IDC_DATA_POINT_UNIT,
               IDC_DATA_RAM_GROUP},
              ram);
    ApplyEnableRule(IDC_DATA_POINTS);
    ShowDataPoints();
    SetDataPointUnit(DataPointUnit());
    ApplyEnableRule(IDC_DATA_POINT_UNIT);
    FillPointUnitCombo();
    return 1;
}

void CDlgDataMenu::FillPointUnitCombo() {
    CSettingParam* s = GetUnitSettings();
    m_pControls->ClearCombo(IDC_DATA_POINT_UNIT);
    m_pControls->AddComboItem(IDC_DATA_POINT_UNIT, L"pt");
    const bool timed = s && s->GetRecord() && s->GetRecord()->externalSampling != 2 && EffectiveIndex() != 36;
    if (timed)
        for (const wchar_t* unit : {L"s", L"ms", L"us"}) m_pControls->AddComboItem(IDC_DATA_POINT_UNIT, unit);
    m_pControls->SetComboSelection(IDC_DATA_POINT_UNIT, timed ? DataPointUnit() : 0);
}

void CDlgDataMenu::OnPointUnitChanged() {
    const int row = m_pControls->GetComboSelection(IDC_DATA_POINT_UNIT);
    if (row >= 0) SetDataPointUnit(row);
    RefreshDataPointRow();
}

void CDlgDataMenu::OnDataPointsChanged() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    Mark(IDC_DATA_POINTS, false);
    const std::wstring text = m_pControls->GetText(IDC_DATA_POINTS);
    const bool chars = !text.empty() && text.find_first_not_of(L".1234567890") == std::wstring::npos;
    const int64_t points = chars ? PointsFromText(text, DataPointUnit(), EffectiveIndex()) : -1;
    if (points < m_nMinPoints || points > m_nMaxPoints || points < 0) {
        Mark(IDC_DATA_POINTS, true);
        return;
    }
    if (points == s->GetRecord()->dataPoints) return;
    ApplyDataPoints();
    RefreshRemainingTime();
}

int CDlgDataMenu::ApplyDataPoints() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int64_t points =
        PointsFromText(m_pControls->GetText(IDC_DATA_POINTS), DataPointUnit(), EffectiveIndex());
    if (points < m_nMinPoints || points > m_nMaxPoints || points < 0) return 0;
    command->PutDataPoint(static_cast<int>(points));
    int pre = 0;
    command->GetPreTrigger(pre, 1);
    return 1;
}

int CDlgDataMenu::FillRingModeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const int mode = s->GetRecord()->ringRelayMode;
    FillCodes(IDC_DATA_RING_MODE,
              AlarmOutputModeTable,
              DataModelTraits(m_nModelId).ringModes,
              mode == 4 || mode == 5 ? 3 : mode);
    return 1;
}

int CDlgDataMenu::FillFileFormatCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    static constexpr int kFormatCodes[] = {1, 2};
    FillCodes(IDC_DATA_FORMAT, FileFormatTable, Codes(kFormatCodes), s->GetRecord()->dataFormat);
    return 1;
}

int CDlgDataMenu::RefreshFileFormatRow() {
    if (!HasUnit()) return 0;
    m_pControls->SetText(IDC_DATA_FORMAT_LABEL, GetTextById(303));
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, shown);
    if (!shown) {
        m_pControls->Show(IDC_DATA_RING_MODE, false);
        return 1;
    }
    const bool file = GetCaptureKind() == 3;
    EnableIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL, IDC_DATA_RING_MODE}, file);
    ApplyEnableRule(IDC_DATA_FORMAT);
    FillFileFormatCombo();
    ApplyEnableRule(IDC_DATA_RING_MODE);
    FillRingModeCombo();
    return 1;
}

int CDlgDataMenu::ApplyFileFormat() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_FORMAT, -1);
    if (code < 1) return 0;
    command->PutDataFormat(code);
    m_nFileFormat = code;
    RefreshSamplingRow(1, GetTextById(1158));
    if (FindDataExtension(m_strDataPath) >= 0) ExtensionForKind2(m_strDataPath, code);
    ApplyDestinationPath();
    return 1;
}

int CDlgDataMenu::ApplyDestinationPath() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_DEST, -1);
    const stDeviceSetting* r = s->GetRecord();
    if (r->fileNameType > 1) {
        if (FindDataExtension(m_strDataPath) >= 0) ExtensionForKind2(m_strDataPath, r->dataFormat);
        // A path the logger's rules refuse never reaches a command.
        if (IsSafeLoggerDataPath(m_strDataPath, r->fileNameType)) {
            command->SetMemoryPath(m_strDataPath);
            if (code >= 1) command->PutCaptureDestination(code, 0);
        } else {
            m_strDataPath = r->dataPath;
        }
    }
    RefreshDestinationPathRow();
    return 1;
}

int CDlgDataMenu::FillNameTypeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const CodeList codes = DataModelTraits(m_nModelId).nameTypes;
    FillCodes(IDC_DATA_NAME, FileNameModeTable, codes, s->GetRecord()->fileNameType);
    return 1;
}

int CDlgDataMenu::GetNameTypeAt(int row, int* code) {
    if (code) *code = m_items.CodeAt(IDC_DATA_NAME, row, -1);
    return 1;
}

int CDlgDataMenu::RefreshNameTypeRow() {
    if (!HasUnit()) return 0;
    m_pControls->SetText(IDC_DATA_NAME_LABEL, GetTextById(304));
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, shown);
    if (!shown) return 1;
    EnableIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, GetCaptureKind() == 3);
    ApplyEnableRule(IDC_DATA_NAME);
    FillNameTypeCombo();
    return 1;
}

int CDlgDataMenu::ApplyNameType() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int naming = -1;
    GetNameTypeAt(m_pControls->GetComboSelection(IDC_DATA_NAME), &naming);
    if (naming < 1) return 0;
    command->PutFileNameType(naming);
    SplitDataFilePath(m_strDataPath, m_strDataFileName, naming, m_nFileFormat);
    ApplyDestination();
    if (naming == 3) command->PutFileNameType(3);
    AfterFileSettingsChanged();
    return 1;
}

int CDlgDataMenu::ShowDestinationPath() {
    std::wstring shown = m_strDataPath;
    AbbreviateText(shown, 35);
    m_pControls->SetText(IDC_DATA_PATH, shown);
    return 1;
}

int CDlgDataMenu::RefreshDestinationPathRow() {
    if (!HasUnit()) return 0;
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_PATH, IDC_DATA_PATH_BROWSE, IDC_DATA_PATH_LABEL}, shown);
    m_pControls->Show(IDC_DATA_PATH_EXEC, false);
    if (!shown) return 1;
    const bool file = GetCaptureKind() == 3;
    EnableIds({IDC_DATA_PATH, IDC_DATA_PATH_BROWSE, IDC_DATA_PATH_LABEL}, file);
    m_pControls->Enable(IDC_DATA_PATH_EXEC, false);
    RuleIds({IDC_DATA_PATH, IDC_DATA_PATH_BROWSE});
    ShowDestinationPath();
    return 1;
}

int CDlgDataMenu::BrowseDeviceDestination() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !m_browseLoggerPath) return 0;
    std::wstring chosen = m_strDataPath;
    if (m_browseLoggerPath(chosen, s->GetRecord()->fileNameType, s->GetRecord()->dataFormat) == 1)
        m_strDataPath = chosen;
    return OnBrowserClosed();
}

int CDlgDataMenu::OnBrowserClosed() {
    RereadDestinationPath();
    AfterFileSettingsChanged();
    return 0;
}

int CDlgDataMenu::RereadDestinationPath() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    // The browser's text is checked by the logger's name rules before it is stored or sent.
    if (!IsSafeLoggerDataPath(m_strDataPath, r->fileNameType)) {
        m_strDataPath = r->dataPath;
        ShowDestinationPath();
        return 0;
    }
    command->SetMemoryPath(m_strDataPath);
    int medium = 0;
    command->GetCaptureMedium(medium, 0);
    command->PutCaptureDestination(medium, 0);
    ShowDestinationPath();
    RefreshSamplingRow(1, GetTextById(1157));
    RefreshRemainingTime();
    return 1;
}

// ---------------------------------------------------------------- ring and relay

int CDlgDataMenu::RefreshRingRow() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int mode = 0, count = 0;
    const bool combo = m_ringCombo && command->GetRingRelay(mode, count, 0) == 1;
    if (combo) {
        const int row = mode == 4 || mode == 5 ? 2 : mode - 1;
        m_pControls->SetComboSelection(IDC_DATA_RING_MODE, row);
    }
    bool valid = false;
    if (m_pControls->GetInt(IDC_DATA_RING_COUNT, &valid) != r->ringCount || !valid)
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(r->ringCount));
    Mark(IDC_DATA_RING_COUNT, false);
    if (GetRecordSelection() == 1 || m_habits.noRing) {
        ShowIds({IDC_DATA_RING_MODE,
                 IDC_DATA_RING_OFF,
                 IDC_DATA_RING_ON,
                 IDC_DATA_RING_COUNT,
                 IDC_DATA_RING_COUNT_LABEL,
                 IDC_DATA_RING_LIMITS,
                 IDC_DATA_RING_GROUP,
                 IDC_DATA_RING_COND_LABEL},
                false);
        if (GetRecordSelection() == 1) m_pControls->Show(IDC_DATA_RAM_GROUP, false);
        return 1;
    }
    m_pControls->Show(IDC_DATA_RING_MODE, combo);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, !combo);
    ShowIds({IDC_DATA_RING_COUNT,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RAM_GROUP},
            true);
    const bool on = combo ? mode == 2 : r->ringMode == 2;
    m_pControls->SetChecked(IDC_DATA_RING_ON, on);
    m_pControls->SetChecked(IDC_DATA_RING_OFF, !on);
    const bool counted = on && r->captureDrive != 2;
    EnableIds({IDC_DATA_RING_COUNT, IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_LIMITS}, counted);
    RuleIds({IDC_DATA_RING_OFF,
             IDC_DATA_RING_ON,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RAM_GROUP});
    ShowRingCountLimits();
    return 1;
}

int CDlgDataMenu::ApplyRing() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int mode = 1;
    if (m_ringCombo) {
        const int row = m_pControls->GetComboSelection(IDC_DATA_RING_MODE);
        mode = m_items.CodeAt(IDC_DATA_RING_MODE, row, 1);
    } else {
        mode = m_pControls->IsChecked(IDC_DATA_RING_OFF) ? 1 : 2;
    }
    int64_t typed = 0;
    LeadingInt64(m_pControls->GetText(IDC_DATA_RING_COUNT), typed);
    const int count = static_cast<int>(std::min<int64_t>(typed, std::numeric_limits<int32_t>::max()));
    int reportedMode = 0, reported = 0;
    if (m_ringCombo) {
        command->PutRingRelay(mode, count, s->GetMainVersionNumber());
        command->GetRingRelay(reportedMode, reported, 1);
    } else {
        command->PutDataRing(mode, count);
        command->GetDataRing(reportedMode, reported, 1);
    }
    RefreshSamplingRow(1, GetTextById(1159));
    if (mode == 2 && reported != count) {
        ShowMessageBox(KeptCountMessage(reported), 0);
        if (m_ringCombo)
            command->PutRingRelay(mode, reported, s->GetMainVersionNumber());
        else
            command->PutDataRing(r->ringMode == 0 ? mode : r->ringMode, reported);
    }
    RefreshRingRow();
    return 1;
}

void CDlgDataMenu::OnRingOff() {
    m_pControls->SetChecked(IDC_DATA_RING_OFF, true);
    m_pControls->SetChecked(IDC_DATA_RING_ON, false);
    ApplyRing();
}

void CDlgDataMenu::OnRingOn() {
    m_pControls->SetChecked(IDC_DATA_RING_OFF, false);
    m_pControls->SetChecked(IDC_DATA_RING_ON, true);
    ApplyRing();
}

void CDlgDataMenu::OnRingCountChanged() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return;
    int64_t count = 0;
    const std::wstring text = m_pControls->GetText(IDC_DATA_RING_COUNT);
    const bool number =
        LeadingInt64(text, count) && text.find_first_not_of(L"0123456789") == std::wstring::npos;
    Mark(IDC_DATA_RING_COUNT, false);
    int low = 0, high = 0;
    GetRingCountLimits(&low, &high);
    if (!number || count < low || count > high) {
        Mark(IDC_DATA_RING_COUNT, true);
        return;
    }
    if (count != s->GetRecord()->ringCount) {
        ApplyRing();
        RefreshRingRow();
    }
}

int CDlgDataMenu::GetRingCountLimits(int* min, int* max) {
    if (min) *min = m_habits.ringCountMin;
    if (max) *max = m_habits.ringCountMax;
    return 1;
}

int CDlgDataMenu::GetRelaySizeLimits(int* minMb, int* maxMb) {
    int low = m_habits.relaySizeMin, high = m_habits.relaySizeMax;
    if (high > 0) ClampToFreeSpace(&low, &high);
    if (minMb) *minMb = low;
    if (maxMb) *maxMb = high;
    return 1;
}

int CDlgDataMenu::ClampToFreeSpace(int* a, int* b) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int64_t space = std::max<int64_t>(command->GetCaptureFreeSpace(), 0) / 1048576;
    for (int* v : {a, b})
        if (v && *v > space) *v = static_cast<int>(space);
    return 1;
}

int CDlgDataMenu::GetRelayTimeLimits(int64_t* minSeconds, int64_t* maxSeconds) {
    if (minSeconds) *minSeconds = m_habits.relayTimeMin;
    if (maxSeconds) *maxSeconds = m_habits.relayTimeMax;
    return 1;
}

int CDlgDataMenu::ShowRingCountLimits() {
    int low = 0, high = 0;
    GetRingCountLimits(&low, &high);
    m_pControls->SetText(IDC_DATA_RING_LIMITS,
                         L"(" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L")");
    return 1;
}

namespace {
std::wstring Hms(int64_t seconds) {
    wchar_t text[32];
    std::swprintf(text,
                  32,
                  L"%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}
}  // namespace

namespace {

// "h:mm:ss" (hours not wrapped) into seconds; false for anything else.
bool ParseHmsSeconds(const std::wstring& text, int64_t& seconds) {
    int64_t parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = at;
        while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
        if (end == at || end - at > 9) return false;
        parts[i] = std::stoll(text.substr(at, end - at));
        if (i < 2) {
            if (end >= text.size() || text[end] != L':') return false;
            at = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    if (parts[1] > 59 || parts[2] > 59) return false;
    seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return true;
}

// Language text 1168 with the count the logger kept.
std::wstring KeptCountText(std::wstring text, int reported) {
    const size_t at = text.find(L"%d");
    if (at != std::wstring::npos)
        text.replace(at, 2, std::to_wstring(reported));
    else
        text += L" " + std::to_wstring(reported);
    return text;
}

constexpr int kRelayRowIds[] = {IDC_DATA_RELAY_LABEL,
                                IDC_DATA_RELAY_KIND,
                                IDC_DATA_RELAY_TIME,
                                IDC_DATA_RELAY_SIZE,
                                IDC_DATA_RELAY_MB,
                                IDC_DATA_RELAY_LIMITS,
                                IDC_DATA_RELAY_CAPA_LABEL,
                                IDC_DATA_RELAY_CAPA,
                                IDC_DATA_LOOP,
                                IDC_DATA_LOOP_LABEL};

}  // namespace

std::wstring CDlgDataMenu::KeptCountMessage(int reported) {
    return KeptCountText(GetTextById(1168), reported);
}

int CDlgDataMenu::ShowRelayLimits() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    m_pControls->SetText(IDC_DATA_RELAY_LIMITS, std::wstring());
    if (s->GetRecord()->ringRelayMode == 5) {
        int low = 0, high = 0;
        GetRelaySizeLimits(&low, &high);
        m_pControls->SetText(IDC_DATA_RELAY_LIMITS,
                             std::to_wstring(low) + L" - " + std::to_wstring(high) + L" MB");
    } else {
        int64_t low = 0, high = 0;
        GetRelayTimeLimits(&low, &high);
        m_pControls->SetText(IDC_DATA_RELAY_LIMITS, Hms(low) + L" to " + Hms(high));
    }
    return 1;
}

int CDlgDataMenu::FillRingRelayRows() {
    return RingRelayRows(false, true);
}

int CDlgDataMenu::RingRelayRows(bool fromLogger, bool withLoop) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const stDeviceSetting* r = s->GetRecord();
    const int medium = GetCaptureMedium();
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, fromLogger ? 1 : 0);
    for (int id : kRelayRowIds) m_pControls->Show(id, false);
    Mark(IDC_DATA_RING_COUNT, false);
    if (GetRecordSelection() == 1) {
        ShowIds({IDC_DATA_RING_MODE,
                 IDC_DATA_RING_OFF,
                 IDC_DATA_RING_ON,
                 IDC_DATA_RING_COUNT,
                 IDC_DATA_RING_COUNT_LABEL,
                 IDC_DATA_RING_LIMITS,
                 IDC_DATA_RING_GROUP,
                 IDC_DATA_RING_COND_LABEL},
                false);
        return 1;
    }
    ShowIds({IDC_DATA_RING_COND_LABEL,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_MODE,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_LIMITS},
            true);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, false);
    EnableIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS}, false);
    m_pControls->SetText(IDC_DATA_RING_COUNT_LABEL, GetTextById(307));
    m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(1632));
    RuleIds({IDC_DATA_RING_MODE, IDC_DATA_RING_GROUP, IDC_DATA_RING_COND_LABEL});
    if (medium == 2) {
        // The internal RAM records once: only Off or On, no count.
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::wstring());
        m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(306));
        m_pControls->Show(IDC_DATA_RING_MODE, false);
        ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, true);
        m_pControls->SetChecked(IDC_DATA_RING_ON, mode == 2);
        m_pControls->SetChecked(IDC_DATA_RING_OFF, mode != 2);
        RuleIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON});
        return 1;
    }
    bool valid = false;
    if (m_pControls->GetInt(IDC_DATA_RING_COUNT, &valid) != r->ringCount || !valid)
        m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(r->ringCount));
    m_pControls->SetComboSelection(IDC_DATA_RING_MODE, mode == 4 || mode == 5 ? 2 : std::max(mode - 1, 0));
    if (mode <= 1) return 1;
    if (mode == 2) {
        EnableIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS}, true);
        RuleIds({IDC_DATA_RING_COUNT_LABEL, IDC_DATA_RING_COUNT, IDC_DATA_RING_LIMITS});
        ShowRingCountLimits();
        return 1;
    }
    // Relay: the kind with its time or size in place of the count.
    m_pControls->SetText(IDC_DATA_RING_COUNT_LABEL, GetTextById(1790));
    m_pControls->Enable(IDC_DATA_RING_COUNT_LABEL, true);
    ShowIds({IDC_DATA_RING_LIMITS, IDC_DATA_RING_COUNT}, false);
    ShowIds({IDC_DATA_RELAY_KIND, IDC_DATA_RELAY_LABEL}, true);
    m_pControls->Enable(IDC_DATA_RELAY_KIND, true);
    FillRelayKindCombo();
    const bool size = mode == 5;
    m_pControls->SetText(IDC_DATA_RELAY_LABEL, GetTextById(size ? 1791 : 1033));
    m_pControls->Show(IDC_DATA_RELAY_TIME, !size);
    m_pControls->Show(IDC_DATA_RELAY_SIZE, size);
    if (size)
        m_pControls->SetText(IDC_DATA_RELAY_SIZE, std::to_wstring(value));
    else
        m_pControls->SetText(IDC_DATA_RELAY_TIME, Hms(value));
    Mark(IDC_DATA_RELAY_TIME, false);
    Mark(IDC_DATA_RELAY_SIZE, false);
    ShowIds({IDC_DATA_RELAY_LIMITS}, true);
    ShowIds({IDC_DATA_RELAY_MB, IDC_DATA_RELAY_CAPA_LABEL, IDC_DATA_RELAY_CAPA}, size);
    if (size) ShowRelayCapacityTime();
    ShowRelayLimits();
    if (withLoop) FillMemoryLoopRow();
    RuleIds({IDC_DATA_RELAY_KIND, IDC_DATA_RELAY_TIME, IDC_DATA_RELAY_SIZE});
    return 1;
}

// ---------------------------------------------------------------- memory loop

int CDlgDataMenu::FillMemoryLoopRow() {
    ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, true);
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    int loop = 0;
    command->GetRelayMemoryLoop(loop, 1);
    const CodeList codes = DataModelTraits(m_nModelId).memoryLoop;
    if (codes.empty()) {
        m_items.Clear(IDC_DATA_LOOP);
        ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, false);
        return 1;
    }
    FillCodes(IDC_DATA_LOOP, OffOnTable, codes, loop);
    ApplyEnableRule(IDC_DATA_LOOP);
    return 1;
}

void CDlgDataMenu::OnMemoryLoopChange() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DATA_LOOP, -1);
    if (!command || code < 1) return;
    command->PutRelayMemoryLoop(code);
    CheckMemoryLoop(0);
}

int CDlgDataMenu::CheckMemoryLoop(int report) {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    std::wstring remaining;
    command->GetRecordTimeText(-1, remaining);
    if (m_items.SelectedCode(IDC_DATA_LOOP, -1) == 2 && remaining == GetTextById(2044)) {
        // A loop over a recording without end would overwrite what it has just written.
        ShowMessageBox(GetTextById(2037), 0);
        if (report == 1) return 1;
        command->PutRelayMemoryLoop(1);
        static constexpr int kLoopCodes[] = {1, 2};
        FillCodes(IDC_DATA_LOOP, OffOnTable, Codes(kLoopCodes), 1);
    }
    command->GetRecordTimeText(-1, remaining);
    m_pControls->SetText(IDC_DATA_REMAIN, remaining);
    return 0;
}

int CDlgDataMenu::ApplyRingRelayChoice() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    stDeviceSetting* r = s->GetRecord();
    const int version = s->GetMainVersionNumber();
    if (GetCaptureMedium() == 2) {
        const int mode = m_pControls->IsChecked(IDC_DATA_RING_OFF) ? 1 : 2;
        CWaitWindowScope wait(*this);
        if (command->PutRingRelay(mode, -1, version) == 1) r->ringMode = mode;
        RefreshRingRow();
        return 1;
    }
    const int mode =
        m_items.CodeAt(IDC_DATA_RING_MODE, m_pControls->GetComboSelection(IDC_DATA_RING_MODE), 1);
    int64_t typed = 0;
    LeadingInt64(m_pControls->GetText(IDC_DATA_RING_COUNT), typed);
    const int count = static_cast<int>(std::min<int64_t>(typed, std::numeric_limits<int32_t>::max()));
    const bool withCount = mode == r->ringRelayMode;
    int reportedMode = 0, reported = 0;
    {
        CWaitWindowScope wait(*this);
        command->PutRingRelay(mode, withCount ? count : -1, version);
        command->GetRingRelay(reportedMode, reported, 1);
    }
    if (!withCount && reportedMode == 2) m_pControls->SetText(IDC_DATA_RING_COUNT, std::to_wstring(reported));
    RefreshSamplingRow(1, GetTextById(1159));
    if (withCount && mode == 2 && reported != count) {
        ShowMessageBox(KeptCountMessage(reported), 0);
        command->PutRingRelay(mode, reported, version);
    }
    RefreshRingRow();
    return 1;
}

int CDlgDataMenu::FillRelayKinds() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    static constexpr int kKinds[] = {4, 5};
    const stDeviceSetting* r = s->GetRecord();
    const int kind = r->relayKind != 0 ? r->relayKind : r->ringRelayMode;
    FillCodes(IDC_DATA_RELAY_KIND, AlarmOutputModeTable, Codes(kKinds), kind);
    return 1;
}

int CDlgDataMenu::RefreshRelayTimeRow() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    int mode = 0, value = 0;
    command->GetRingRelay(mode, value, 0);
    if (mode != 4 && mode != 5) {
        m_pControls->SetText(IDC_DATA_RELAY_LABEL, std::wstring());
        return 1;
    }
    const bool size = mode == 5;
    m_pControls->SetText(IDC_DATA_RELAY_LABEL, GetTextById(size ? 1791 : 1033));
    m_pControls->Show(IDC_DATA_RELAY_TIME, !size);
    m_pControls->Show(IDC_DATA_RELAY_SIZE, size);
    m_pControls->Show(IDC_DATA_RELAY_LIMITS, true);
    m_pControls->Enable(IDC_DATA_RELAY_LIMITS, true);
    ShowIds({IDC_DATA_RELAY_MB, IDC_DATA_RELAY_CAPA_LABEL, IDC_DATA_RELAY_CAPA}, size);
    if (size) ShowRelayCapacityTime();
    return 1;
}

int CDlgDataMenu::ApplyRelayTime() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    const int kind = m_items.SelectedCode(IDC_DATA_RELAY_KIND, -1);
    if (kind != 4 && kind != 5) return 0;
    const int version = s->GetMainVersionNumber();
    int mode = 0, value = 0;
    {
        CWaitWindowScope wait(*this);
        if (kind == s->GetRecord()->relayKind) {
            int64_t typed = 0;
            if (kind == 4) {
                if (!ParseHmsSeconds(m_pControls->GetText(IDC_DATA_RELAY_TIME), typed)) return 0;
            } else if (!LeadingInt64(m_pControls->GetText(IDC_DATA_RELAY_SIZE), typed)) {
                return 0;
            }
            command->PutRingRelay(kind, static_cast<int>(std::min<int64_t>(typed, INT32_MAX)), version);
            command->GetRingRelay(mode, value, 1);
        } else {
            command->PutRingRelay(kind, -1, version);
            command->GetRingRelay(mode, value, 1);
            if (kind == 4)
                m_pControls->SetText(IDC_DATA_RELAY_TIME, Hms(value));
            else
                m_pControls->SetText(IDC_DATA_RELAY_SIZE, std::to_wstring(value));
        }
    }
    RefreshRelayTimeRow();
    ShowRelayLimits();
    return 1;
}

int CDlgDataMenu::ShowRelayCapacityTime() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    std::wstring text;
    command->GetRelayTimeText(text);
    m_pControls->SetText(IDC_DATA_RELAY_CAPA, text);
    return 1;
}

void CDlgDataMenu::OnRelayTimeChange() {
    if (!GetUnitCommand()) return;
    Mark(IDC_DATA_RELAY_TIME, false);
    int64_t seconds = 0, low = 0, high = 0;
    GetRelayTimeLimits(&low, &high);
    if (!ParseHmsSeconds(m_pControls->GetText(IDC_DATA_RELAY_TIME), seconds) || seconds < low ||
        seconds > high) {
        Mark(IDC_DATA_RELAY_TIME, true);
        return;
    }
    ApplyRelayTime();
}

void CDlgDataMenu::OnRelaySizeChange() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s || !s->GetRecord()) return;
    Mark(IDC_DATA_RELAY_SIZE, false);
    const std::wstring text = m_pControls->GetText(IDC_DATA_RELAY_SIZE);
    int64_t size = 0;
    int low = 0, high = 0;
    GetRelaySizeLimits(&low, &high);
    if (!LeadingInt64(text, size) || text.find_first_not_of(L"0123456789") != std::wstring::npos ||
        size < low || size > high) {
        Mark(IDC_DATA_RELAY_SIZE, true);
        return;
    }
    if (size == s->GetRecord()->relayCapacity) return;
    ApplyRelayTime();
    ShowRelayCapacityTime();
}

int CDlgDataMenu::RefreshRemainingTime() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const int ids[] = {IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN, IDC_DATA_DISK_LABEL, IDC_DATA_DISK};
    if (GetRecordSelection() == 1) {
        for (int id : ids) m_pControls->Show(id, false);
        return 1;
    }
    for (int id : ids) m_pControls->Show(id, true);
    const int index = EffectiveIndex();
    const bool timed = s->GetRecord()->externalSampling != 2 && index != 36;
    if (!timed) ShowIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, false);
    const int kind = GetCaptureKind();
    std::wstring text;
    if (kind == 2) {
        EnableIds({IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN}, true);
        EnableIds({IDC_DATA_DISK_LABEL, IDC_DATA_DISK}, false);
        if (timed) command->GetRecordTimeText(s->GetRecord()->dataPoints, text);
        m_pControls->SetText(IDC_DATA_REMAIN, text);
    } else if (kind == 3) {
        for (int id : ids) m_pControls->Enable(id, true);
        if (timed) command->GetRecordTimeText(-1, text);
        m_pControls->SetText(IDC_DATA_REMAIN, text);
        std::wstring space;
        command->GetCaptureFreeSpaceText(space);
        m_pControls->SetText(IDC_DATA_DISK, space);
    } else {
        for (int id : ids) m_pControls->Enable(id, false);
    }
    for (int id : ids) ApplyEnableRule(id);
    return 1;
}

int CDlgDataMenu::OnHelpRecordMode() {
    ShowMessageBox(GetTextById(1906), 0);
    return 1;
}

// ---------------------------------------------------------------- PC settings

int CDlgDataMenu::FillPcEnableCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    FillCodes(IDC_DATA_PC_ENABLE, OffOnTable, Codes(kDataOffOn), s->GetRecord()->pcAutoRecord);
    return 1;
}

int CDlgDataMenu::GetPcEnable() {
    return m_items.SelectedCode(IDC_DATA_PC_ENABLE, -1);
}

int CDlgDataMenu::ApplyPcEnable() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    const int code = GetPcEnable();
    if (code >= 1 && code <= 3) s->GetRecord()->pcAutoRecord = code;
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
    FillCodes(IDC_DATA_PC_FORMAT, FileFormatTable, Codes(kFormats), s->GetRecord()->pcAutoWord);
    return 1;
}

int CDlgDataMenu::RefreshPcFileFormatRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    if (medium != 2 && medium != 7) {
        m_pControls->Enable(IDC_DATA_PC_ENABLE, true);
        EnableIds({IDC_DATA_PC_FORMAT, IDC_DATA_PC_FORMAT_LABEL}, GetPcEnable() != 1);
    } else {
        EnableIds({IDC_DATA_PC_ENABLE, IDC_DATA_PC_FORMAT, IDC_DATA_PC_FORMAT_LABEL}, false);
    }
    RuleIds({IDC_DATA_PC_FORMAT, IDC_DATA_PC_ENABLE});
    FillPcFileFormatCombo();
    return 1;
}

int CDlgDataMenu::ApplyPcFileFormat() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_PC_FORMAT, -1);
    if (code >= 1 && code <= 8) s->GetRecord()->pcAutoWord = code;
    if (code < 1) return 0;
    m_nPcFileFormat = code;
    if (FindDataExtension(m_strPcFolder) >= 0) ExtensionForKind2(m_strPcFolder, code);
    ApplyPcDestination();
    RefreshPcDestinationRow();
    return 1;
}

int CDlgDataMenu::FillPcNameTypeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    FillCodes(IDC_DATA_PC_NAME, FileNameModeTable, Codes(kNameAutoUser), s->GetRecord()->pcAutoName);
    return 1;
}

int CDlgDataMenu::RefreshPcNameTypeRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    const bool fixed = GetRecordSelection() == 2 && (medium == 2 || medium == 7);
    EnableIds({IDC_DATA_PC_NAME, IDC_DATA_PC_NAME_LABEL}, !fixed && GetPcEnable() != 1);
    ApplyEnableRule(IDC_DATA_PC_NAME);
    FillPcNameTypeCombo();
    return 1;
}

int CDlgDataMenu::ApplyPcNameType() {
    CSettingParam* s = GetUnitSettings();
    if (!GetUnitCommand() || !s) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_PC_NAME, -1);
    if (code < 1) return 0;
    if (code <= 4) s->GetRecord()->pcAutoName = code;
    if (code != m_nPcNameType) {
        SplitDataFilePath(m_strPcFolder, m_strPcFileName, code, m_nPcFileFormat);
        m_nPcNameType = code;
        ApplyPcDestination();
    }
    return 1;
}

int CDlgDataMenu::RefreshTransferAfterRow() {
    CSettingParam* s = GetUnitSettings();
    m_pControls->Enable(IDC_DATA_TRANSFER, true);
    ApplyEnableRule(IDC_DATA_TRANSFER);
    if (!GetUnitCommand() || !s) return 0;
    const bool shown = HasTransferAfterRecording();
    m_pControls->Show(IDC_DATA_TRANSFER, shown);
    if (!shown) return 1;
    FillCodes(IDC_DATA_TRANSFER, OffOnTable, Codes(kDataOffOn), s->GetRecord()->pcAutoCopy);
    return 1;
}

int CDlgDataMenu::ApplyTransferAfter() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_TRANSFER, -1);
    if (code >= 1) s->GetRecord()->pcAutoCopy = code;
    return RefreshTransferAfterRow();
}

int CDlgDataMenu::RefreshPcDestinationRow() {
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    const int record = GetRecordSelection();
    const bool on = (record != 2 || (medium != 2 && medium != 7)) && GetPcEnable() != 1;
    EnableIds({IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE, IDC_DATA_PC_PATH_LABEL}, on);
    RuleIds({IDC_DATA_PC_PATH, IDC_DATA_PC_BROWSE});
    ShowPcFolder(IDC_DATA_PC_PATH);
    return 1;
}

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
    std::wstring chosen = m_strPcFolder;
    int picked = 0;
    if (m_nPcNameType != 1 && m_nPcFileFormat != 3)
        picked = m_choosePcFile ? m_choosePcFile(chosen, ext, name, filter) : 0;
    else
        picked = m_choosePcFolder ? m_choosePcFolder(chosen, L"Select Folder") : 0;
    if (picked != 1) return 0;
    m_strPcFolder = chosen;
    ApplyPcDestination();
    return 1;
}

void CDlgDataMenu::ShowPcFolder(int editId) {
    std::wstring shown = m_strPcFolder;
    AbbreviateText(shown, 35);
    m_pControls->SetText(editId, shown);
}

void CDlgDataMenu::OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_APP_PAGE_COMMAND_DONE) {
        OnUnitCommandDone(static_cast<int>(wParam),
                          std::unique_ptr<::stFunctionParam>(reinterpret_cast<::stFunctionParam*>(lParam)));
    } else if (message == WM_APP_PAGE_BROWSER_CLOSED) {
        OnBrowserClosed();
    }
}

void CDlgDataMenu::OnDestroy() {
    CSlaveTable* session = GetUnitSession();
    // Only a queue with work in it is drained: an empty one has nothing to report to the page.
    if (session && session->Queue().Count() > 0) {
        session->SetDrainAll();
        for (int i = 0; i < 100 && session->Queue().IsDrainAll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    CDlgCommonMenu::OnDestroy();
}

int CDlgDataMenu::OnUnitCommandDone(int commandId, std::unique_ptr<::stFunctionParam> result) {
    result.reset();
    if (commandId == kCmdDataSamp) {
        RefreshSamplingRow(0, std::wstring());
        RefreshViewTimeAxes();
    }
    return 0;
}

void CDlgDataMenu::OnCommand(int id) {
    switch (id) {
        case kPageIdOk:
            OnOK();
            break;
        case IDC_DATA_SAMPLING:
            ApplySampling();
            break;
        case IDC_DATA_RECORD:
            ApplyRecord();
            break;
        case IDC_DATA_POINTS:
            OnDataPointsChanged();
            break;
        case IDC_DATA_POINT_UNIT:
            OnPointUnitChanged();
            break;
        case IDC_DATA_DEST:
            ApplyDestination();
            break;
        case IDC_DATA_FORMAT:
            ApplyFileFormat();
            break;
        case IDC_DATA_NAME:
            ApplyNameType();
            break;
        case IDC_DATA_PATH_BROWSE:
            BrowseDeviceDestination();
            break;
        case IDC_DATA_PATH_EXEC:
            RereadDestinationPath();
            break;
        case IDC_DATA_RING_OFF:
            OnRingOff();
            break;
        case IDC_DATA_RING_ON:
            OnRingOn();
            break;
        case IDC_DATA_RING_MODE:
            ApplyRing();
            break;
        case IDC_DATA_RELAY_KIND:
            ApplyRelayTime();
            break;
        case IDC_DATA_RELAY_TIME:
            OnRelayTimeChange();
            break;
        case IDC_DATA_RELAY_SIZE:
            OnRelaySizeChange();
            break;
        case IDC_DATA_RING_COUNT:
            OnRingCountChanged();
            break;
        case IDC_DATA_RECORD_HELP:
            OnHelpRecordMode();
            break;
        case IDC_DATA_LOOP:
            OnMemoryLoopChange();
            break;
        case IDC_DATA_RELAY_PICKER:
            OnRelayTimePickerChange();
            break;
        case IDC_DATA_PC_ENABLE:
            OnPcEnableChanged();
            break;
        case IDC_DATA_TRANSFER:
            ApplyTransferAfter();
            break;
        case IDC_DATA_PC_FORMAT:
            ApplyPcFileFormat();
            break;
        case IDC_DATA_PC_NAME:
            ApplyPcNameType();
            break;
        case IDC_DATA_PC_BROWSE:
            OnBrowsePcDestination();
            break;
        case IDC_PAGE_SELECTOR:
            OnPageSelectorChanged(kOwnLabel);
            break;
        default:
            break;
    }
}

// ================================================================ the model variants

namespace {

DataPageHabits ArvexHabits() {
    DataPageHabits h;
    h.samplingExtSwitch = true;
    h.chooseByFastest = true;
    return h;
}

DataPageHabits ErmakHabits() {
    DataPageHabits h = ArvexHabits();
    h.relaySizeMin = 100;
    h.relaySizeMax = 2000;
    h.relayTimeMin = 3600;
    return h;
}

DataPageHabits HovraHabits() {
    DataPageHabits h;
    h.chooseByFastest = true;
    h.recordByMedium = true;
    h.destinationAlways = true;
    h.noRing = true;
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
    return h;
}

DataPageHabits KelmarPlusHabits() {
    DataPageHabits h;
    h.relaySizeMin = 100;
    h.relaySizeMax = 4000;
    return h;
}

}  // namespace

CDlgDataMenuArvex::CDlgDataMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, ArvexHabits()) {}
CDlgDataMenuArvex::CDlgDataMenuArvex(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                                     const DataPageHabits& habits)
    : CDlgDataMenu(view, controls, hub, habits) {}

bool CDlgDataMenuArvex::ReadRelayEntry(int& kind, int& value) {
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

int CDlgDataMenuArvex::ApplyRingMode() {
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

CDlgDataMenuErmak::CDlgDataMenuErmak(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuArvex(view, controls, hub, ErmakHabits()) {}
CDlgDataMenuErmak::CDlgDataMenuErmak(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                                     const DataPageHabits& habits)
    : CDlgDataMenuArvex(view, controls, hub, habits) {}

int CDlgDataMenuErmak::GenerationFlag() {
    return DataPageGenerationFlag(GetUnitCommand(), m_nModelId);
}

int CDlgDataMenuErmak::FillNameTypeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    CodeList codes = DataModelTraits(m_nModelId).nameTypes;
    // The list ends before SERI (3).
    int count = 0;
    while (count < codes.count && codes.codes[count] != 3) ++count;
    codes.count = count;
    FillCodes(IDC_DATA_NAME, FileNameModeTable, codes, s->GetRecord()->fileNameType);
    return 1;
}

int CDlgDataMenuErmak::RefreshRingRow() {
    return GenerationFlag() == 3 ? FillRingRelayRows() : CDlgDataMenu::RefreshRingRow();
}

int CDlgDataMenuErmak::ApplyRing() {
    return GenerationFlag() == 3 ? ApplyRingMode() : CDlgDataMenu::ApplyRing();
}

int CDlgDataMenuErmak::FillRelayKindCombo() {
    return GenerationFlag() == 3 ? FillRelayKinds() : 1;
}

int CDlgDataMenuErmak::ApplyRelayTime() {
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

int CDlgDataMenuLumsar::RefreshRelayRows() {
    ShowIds({IDC_DATA_LOOP, IDC_DATA_LOOP_LABEL}, false);
    return RingRelayRows(true, false);
}

CDlgDataMenuErmakRT::CDlgDataMenuErmakRT(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuErmak(view, controls, hub, ErmakHabits()) {}

CDlgDataMenuLumsar::CDlgDataMenuLumsar(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuErmak(view, controls, hub, ErmakHabits()) {}

CDlgDataMenuCimra::CDlgDataMenuCimra(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenuArvex(view, controls, hub, ErmakHabits()) {}

int CDlgDataMenuCimra::ApplyFileFormat() {
    const int result = CDlgDataMenu::ApplyFileFormat();
    ShowRelayCapacityTime();
    return result;
}

int CDlgDataMenuCimra::ApplyRelayTime() {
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

int CDlgDataMenuCimra::RefreshRemainingTime() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const int ids[] = {IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN, IDC_DATA_DISK_LABEL, IDC_DATA_DISK};
    if (GetRecordSelection() == 1) {
        for (int id : ids) m_pControls->Show(id, false);
        return 1;
    }
    for (int id : ids) m_pControls->Show(id, true);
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
        for (int id : ids) m_pControls->Enable(id, false);
    }
    for (int id : ids) ApplyEnableRule(id);
    return 1;
}

CDlgDataMenuHovra::CDlgDataMenuHovra(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, HovraHabits()) {}

int CDlgDataMenuHovra::ApplySampling() {
    const int result = CDlgDataMenu::ApplySampling();
    if (result == 1) RefreshDestinationRow();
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

int CDlgDataMenuHovra::OnCaptureMediumChanged(int medium) {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord() || medium == 2) return 0;
    const int limit = s->GetRecord()->fileKind == 2 && medium != 1 ? 15 : 12;
    if (EffectiveIndex() >= limit) return 1;
    ShowMessageBox(SamplingLimitText(*this, limit), 0);
    return 1;
}

int CDlgDataMenuIstel::OnCaptureMediumChanged(int medium) {
    if (!GetUnitSettings()) return 0;
    const int limit = medium == 2 ? 1 : 12;
    if (EffectiveIndex() < limit) ShowMessageBox(SamplingLimitText(*this, limit), 0);
    return 1;
}

int CDlgDataMenuHovra::FillDestinationCombo() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    int mode = 0;
    const int result = command->GetDataCapture(mode, 1);
    static constexpr int kRamOnly[] = {2};
    const bool external = EffectiveIndex() == 36;
    FillCodes(IDC_DATA_DEST,
              DrivePathTable,
              external ? Codes(kRamOnly) : DataModelTraits(m_nModelId).destinations,
              s->GetRecord()->captureDrive);
    return result;
}

int CDlgDataMenuHovra::RefreshRingRow() {
    ShowIds({IDC_DATA_RING_MODE,
             IDC_DATA_RING_OFF,
             IDC_DATA_RING_ON,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL},
            false);
    return 1;
}

CDlgDataMenuIstel::CDlgDataMenuIstel(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, IstelHabits()) {}

int CDlgDataMenuIstel::ApplySampling() {
    const int result = CDlgDataMenu::ApplySampling();
    // The min/max output step belongs to the sampling: the logger gets the new one.
    CSlaveCommand* command = GetUnitCommand();
    if (command && GetCaptureKind() == 2) command->PutMinMaxOutput(EffectiveIndex());
    if (result == 1) {
        RefreshDestinationRow();
        CSettingParam* s = GetUnitSettings();
        if (s && (s->GetRecord()->externalSampling == 2 || EffectiveIndex() == 36)) ApplyDestination();
    }
    RefreshRecordRow();
    return result;
}

// ---- Istel: pulse-data interval and the internal memory rows

namespace {
constexpr int kIstelPulses[] = {4,  5,  6,  7,  9,  11, 12, 13, 14, 15, 16, 17, 18, 20,
                                22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
constexpr int kIstelPartitions[] = {1, 2, 4, 8};
}  // namespace

int CDlgDataMenuIstel::FillRecordCombo() {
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
    m_items.Clear(IDC_DATA_RECORD);
    for (int code : kIstelPulses) {
        // Under an external clock every interval from 1 ms; otherwise whole multiples of the sampling.
        const int64_t interval = SamplingMicroseconds(code);
        const bool offered = index == 36 ? code > 11 : code >= index && step > 0 && interval % step == 0;
        if (!offered) continue;
        for (const VocabularyRow& row : SamplingIntervalTable)
            if (row.code == code) {
                m_items.Add(IDC_DATA_RECORD, GetRowText(row), code);
                break;
            }
    }
    if (!m_items.SelectCode(IDC_DATA_RECORD, pulses)) m_pControls->SetComboSelection(IDC_DATA_RECORD, -1);
    return 1;
}

int CDlgDataMenuIstel::RefreshRecordRow() {
    if (!HasUnit()) return 0;
    ShowIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    m_pControls->SetText(IDC_DATA_RECORD_LABEL, GetTextById(1779));
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    ApplyEnableRule(IDC_DATA_RECORD);
    return FillRecordCombo();
}

int CDlgDataMenuIstel::ApplyRecord() {
    CSlaveCommand* command = GetUnitCommand();
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    if (!command || code < 1) return 0;
    CWaitWindowScope wait(*this);
    command->PutDataPulses(code);
    return 1;
}

int CDlgDataMenuIstel::ShowDataPoints() {
    const int result = CDlgDataMenu::ShowDataPoints();
    CSettingParam* s = GetUnitSettings();
    // A partitioned memory gives each part its share of the points (set once per refresh).
    const int parts = s && s->GetRecord() ? s->GetRecord()->memoryPartition : 0;
    if (result == 1 && parts > 0) {
        m_nMaxPoints = DataModelTraits(m_nModelId).pointMax / parts;
        ShowDataPointRange();
    }
    // A part holds no more points than its share.
    if (result == 1)
        m_pControls->SetText(IDC_DATA_POINTS,
                             FormatPoints(DataPointUnit(),
                                          std::min<int64_t>(m_nMaxPoints, s->GetRecord()->dataPoints),
                                          EffectiveIndex()));
    return result;
}

int CDlgDataMenuIstel::RefreshDataPointRow() {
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
    return CDlgDataMenu::RefreshDataPointRow();
}

int CDlgDataMenuIstel::FillFileFormatCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!OnRam() || !s || !s->GetRecord()) return CDlgDataMenu::FillFileFormatCombo();
    FillCodes(IDC_DATA_FORMAT, CountStepTable, Codes(kIstelPartitions), s->GetRecord()->memoryPartition);
    return 1;
}

int CDlgDataMenuIstel::RefreshFileFormatRow() {
    if (!OnRam()) {
        m_pControls->SetText(IDC_DATA_FORMAT_LABEL, GetTextById(303));
        return CDlgDataMenu::RefreshFileFormatRow();
    }
    m_pControls->SetText(IDC_DATA_FORMAT_LABEL, GetTextById(1780));
    ShowIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, true);
    EnableIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, true);
    ApplyEnableRule(IDC_DATA_FORMAT);
    FillFileFormatCombo();
    ApplyEnableRule(IDC_DATA_RING_MODE);
    FillRingModeCombo();
    return 1;
}

int CDlgDataMenuIstel::ApplyFileFormat() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    if (!OnRam()) {
        CWaitWindowScope wait(*this);
        const int result = CDlgDataMenu::ApplyFileFormat();
        int naming = -1;
        GetNameTypeAt(m_pControls->GetComboSelection(IDC_DATA_NAME), &naming);
        if (naming >= 1) {
            command->PutFileNameType(naming);
            SplitDataFilePath(m_strDataPath, m_strDataFileName, naming, m_nFileFormat);
        }
        return result;
    }
    const int parts = m_items.SelectedCode(IDC_DATA_FORMAT, -1);
    // A new partition clears the memory: asked first.
    if (parts < 1 || ShowMessageBox(GetTextById(1792), 1) != kPageIdOk) return FillFileFormatCombo();
    command->PutMemoryPartition(parts);
    command->RefreshMemoryNext();
    command->RefreshMemoryKinds();
    RefreshDataPointRow();
    return 1;
}

int CDlgDataMenuIstel::FillNameTypeCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!OnRam() || !s || !s->GetRecord()) return CDlgDataMenu::FillNameTypeCombo();
    FillCodes(IDC_DATA_NAME, OffOnTable, Codes(kDataOffOn), s->GetRecord()->memoryOverwrite);
    return 1;
}

int CDlgDataMenuIstel::RefreshNameTypeRow() {
    if (!OnRam()) {
        m_pControls->SetText(IDC_DATA_NAME_LABEL, GetTextById(304));
        return CDlgDataMenu::RefreshNameTypeRow();
    }
    if (!HasUnit()) return 0;
    m_pControls->SetText(IDC_DATA_NAME_LABEL, GetTextById(1785));
    ShowIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, true);
    EnableIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, true);
    ApplyEnableRule(IDC_DATA_NAME);
    return FillNameTypeCombo();
}

int CDlgDataMenuIstel::ApplyNameType() {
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

int CDlgDataMenuIstel::ShowDestinationPath() {
    return OnRam() ? 1 : CDlgDataMenu::ShowDestinationPath();
}

int CDlgDataMenuIstel::RefreshDestinationPathRow() {
    if (!OnRam()) {
        m_pControls->SetText(IDC_DATA_PATH_LABEL, GetTextById(305));
        m_pControls->Show(IDC_DATA_PATH_EXEC, false);
        return CDlgDataMenu::RefreshDestinationPathRow();
    }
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

int CDlgDataMenuIstel::RereadDestinationPath() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    if (!OnRam()) return CDlgDataMenu::RereadDestinationPath();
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

CDlgDataMenuKelmarPlus::CDlgDataMenuKelmarPlus(IPageHost* view, IDialogControls* controls, CDataEx* hub)
    : CDlgDataMenu(view, controls, hub, KelmarPlusHabits()) {}

void CDlgDataMenuKelmarPlus::RedrawFourWindows() {
    if (!m_pView) return;
    for (int window = 0; window < 4; ++window) m_pView->RequestWindowRedraw(1, window);
}

int CDlgDataMenuKelmarPlus::FillRecordCombo() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    int mode = 0;
    command->GetDataCapture(mode, 0);
    static constexpr int kAll[] = {1, 2, 3};
    static constexpr int kRecording[] = {2, 3};
    const int medium = GetCaptureMedium();
    const bool fixed = medium == 2 || medium == 7;
    FillCodes(
        IDC_DATA_RECORD, DualSamplingTable, fixed ? Codes(kRecording) : Codes(kAll), s->GetRecord()->dataRec);
    return 1;
}

int CDlgDataMenuKelmarPlus::RefreshRecordRow() {
    if (!HasUnit()) return 0;
    m_pControls->Show(IDC_DATA_RECORD_HELP, true);
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, true);
    ApplyEnableRule(IDC_DATA_RECORD);
    FillRecordCombo();
    RedrawFourWindows();
    return 1;
}

int CDlgDataMenuKelmarPlus::ApplyRecord() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s || !s->GetRecord()) return 0;
    CWaitWindowScope wait(*this);
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    if (code != 3) {
        const int result = CDlgDataMenu::ApplyRecord();
        RedrawFourWindows();
        return result;
    }
    command->PutDualSamplingFunction(2);
    int function = 1;
    command->GetDualSamplingFunction(function, 1);
    if (function == 1) {
        const int result = CDlgDataMenu::ApplyRecord();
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
