/*
 * Builds and runs the page for recorded data: sampling interval, recording switch, destination,
 * data points, file format, naming and path on the logger, and the matching PC side. The
 * constructor binds each control to a refresh and an apply callback in m_rows. OnInitDialog
 * displays those rows, and OnCommand sends later input back through them. An apply method
 * typically sends a command, then refreshes the rows that depend on it, so the page shows what the
 * unit's settings record holds afterwards. Refreshes read the record and destination selections
 * straight from their combos, so those two must be filled before the rows that follow them.
 * Per-model code lists come from kTraits, and m_habits switches between the behaviours of the
 * page's variants.
 */
#include "pages/DataPage.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "commands/SlaveCommand.h"
#include "commands/SlaveCommandModels.h"
#include "connections/ConnectionTypes.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "core/values/IntervalMath.h"
#include "pages/DataPageParts.h"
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

using namespace datapage;

namespace {

// clang-format off
constexpr stDataModelTraits kTraits[] = {
    // model sampling           record              points         destinations        naming                ring                memory loop
    {kModelArvex,  CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestArvex),  CodesOf(kNameAutoUser), CodesOf(kRingOffOn), {}},
    {kModelDulvo,  CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestArvex),  CodesOf(kNameAutoUser), CodesOf(kRingOffOn), {}},
    {kModelHovra,  CodesOf(kSampHovra),  {},                  10, 1000000,  CodesOf(kDestHovra),  CodesOf(kNameAutoUser), CodesOf(kRingOffOn), {}},
    {kModelKelmar, CodesOf(kSampKelmar), CodesOf(kRecordOnOff), 10, 2000000,  CodesOf(kDestKelmar), CodesOf(kNameAutoUser), CodesOf(kRingRelay), {}},
    {kModelBortz,  CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestBortz),  CodesOf(kNameAll),      CodesOf(kRingRelay), {}},
    {kModelErmak,  CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestBortz),  CodesOf(kNameAll),      CodesOf(kRingRelay), {}},
    {kModelIstel,  CodesOf(kSampIstel),  {},                  10, 4000000,  CodesOf(kDestIstel),  CodesOf(kNameAll),      CodesOf(kRingRelay), {}},
    {kModelJorvan, CodesOf(kSampIstel),  {},                  10, 4000000,  CodesOf(kDestIstel),  CodesOf(kNameAll),      CodesOf(kRingRelay), {}},
    {kModelLumsar, CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestLumsar), CodesOf(kNameAll),      CodesOf(kRingRelay), {}},
    {kModelCimra,  CodesOf(kSampArvex),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestLumsar), CodesOf(kNameAll),      CodesOf(kRingRelay), CodesOf(kDataOffOn)},
    {kModelFenzu,  CodesOf(kSampFenzu),  CodesOf(kRecordOnOff), 0, 0,         CodesOf(kDestLumsar), CodesOf(kNameAll),      CodesOf(kRingRelay), CodesOf(kDataOffOn)},
};
// clang-format on
constexpr stDataModelTraits kNoTraits{0, {}, {}, 0, 0, {}, {}, {}, {}};

// Captions set when the page opens. One text id may serve several controls: 303 labels the format
// on both the logger and the PC side. The ring group starts with 306, but OnInitDialog replaces it
// with 1632 when the ring combo is in use.
constexpr stControlText kDataTexts[] = {{IDC_DATA_SAMPLING_LABEL, 294},   {IDC_DATA_DEVICE_GROUP, 298},
                                        {IDC_DATA_PC_GROUP, 299},         {IDC_DATA_RECORD_LABEL, 300},
                                        {IDC_DATA_DEST_LABEL, 301},       {IDC_DATA_POINT_LABEL, 302},
                                        {IDC_DATA_FORMAT_LABEL, 303},     {IDC_DATA_NAME_LABEL, 304},
                                        {IDC_DATA_PATH_LABEL, 305},       {IDC_DATA_PC_ENABLE_LABEL, 1875},
                                        {IDC_DATA_PC_FORMAT_LABEL, 303},  {IDC_DATA_PC_NAME_LABEL, 304},
                                        {IDC_DATA_PC_PATH_LABEL, 305},    {IDC_DATA_RING_GROUP, 306},
                                        {IDC_DATA_RING_OFF, 390},         {IDC_DATA_RING_ON, 391},
                                        {IDC_DATA_RING_COUNT_LABEL, 307}, {IDC_DATA_REMAIN_LABEL, 152},
                                        {IDC_DATA_DISK_LABEL, 308},       {IDC_DATA_RAM_GROUP, 1633},
                                        {IDC_DATA_RING_COND_LABEL, 1634}, {IDC_DATA_PATH_EXEC, 582},
                                        {IDC_DATA_RELAY_LABEL, 1788},     {IDC_DATA_RELAY_CAPA_LABEL, 1788},
                                        {IDC_DATA_BLOCK_LABEL, 1787},     {IDC_DATA_LOOP_LABEL, 2036},
                                        {IDC_DATA_TRANSFER_LABEL, 2066},  {0, 0}};

using K = PageControlKind;
// DataPageTemplate takes the length of this table with std::size, so it needs no closing entry and
// a control added here is counted by itself. Its caption id has to agree with kDataTexts, which
// sets the captions again at opening.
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
    {kPageIdOk, K::Button, 9},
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

}  // namespace

// The template is built at the first call and lives until the program ends, so callers may keep
// the reference. It points at kDataControls, which has static storage as well.
const PageTemplate& DataPageTemplate() {
    static const PageTemplate page{IDD_DATA_MENU, kDataControls, static_cast<int>(std::size(kDataControls))};
    return page;
}

// Returns a reference in every case. An unknown model gets kNoTraits, whose lists are empty and
// whose pointMax is 0, so callers need no null test but must cope with an empty list.
const stDataModelTraits& DataModelTraits(int model) {
    for (const stDataModelTraits& row : kTraits)
        if (row.model == model) return row;
    // With pointMax 0, ShowDataPoints leaves the point limits already held in the page as they
    // are.
    return kNoTraits;
}

// ================================================================ the page

CDlgDataMenu::CDlgDataMenu(IPageHost* view, IDialogControls* controls, CDataEx* hub,
                           const DataPageHabits& habits)
    : CDlgCommonMenu(IDD_DATA_MENU, view, controls, hub), m_items(*this), m_habits(habits) {
    m_nNextPage = kOwnCode;
    // The logger's drive browser through the view: a folder for automatic naming, else a folder
    // and a file name of the format.
    m_browseLoggerPath = [this](std::wstring& path, int nameType, int fileFormat) {
        // Without a view the result is 0. BrowseDeviceDestination takes over a path only on 1, so
        // it then keeps the path it had.
        return m_pView ? m_pView->ChooseLoggerDestination(-1, path, nameType == 1 ? 1 : 2, fileFormat) : 0;
    };
    // BuildLoggerRows and BuildRows only store callables; no setting is read until the rows are
    // displayed. The callables capture this, so the page must stay at one address for as long as
    // its rows exist.
    BuildPcRows();
    BuildLoggerRows();
    BuildEditRows();
    BuildRows();
}

// The logger side's combos over the model's lists and the cached settings.
void CDlgDataMenu::BuildLoggerRows() {
    // The record is looked up at each use instead of being held as a pointer. The lookup is not
    // tested for null, so a unit with settings and a record must be present before one of these
    // rows is filled.
    auto record = [this] { return GetUnitSettings()->GetRecord(); };
    m_destinationRow = RecordRow(
        IDC_DATA_DEST,
        DrivePathTable,
        [this] {
            // Under an external clock some models record to the internal RAM only.
            static constexpr int kRamOnly[] = {2};
            // With index 36 in effect the list shrinks to code 2. If the record still holds
            // another drive, say 7, RecordRow displays 2 because 7 is not in the list; displaying
            // it sends nothing.
            if (m_habits.externalRamOnly && EffectiveIndex() == 36) return CodesOf(kRamOnly);
            return DataModelTraits(m_nModelId).destinations;
        },
        [record] { return record()->captureDrive; },
        [this](int code) { return PutDestination(code); });
    m_formatRow = RecordRow(
        IDC_DATA_FORMAT,
        FileFormatTable,
        [] { return CodesOf(kFormats); },
        [record] { return record()->dataFormat; },
        [this](int code) { return PutFileFormat(code); });
    m_nameRow = RecordRow(
        IDC_DATA_NAME,
        FileNameModeTable,
        [this] {
            // Cuts the list in front of naming code 3. A list 1, 2, 3 would end with count 2, and
            // a list without a 3 stays whole. CodeList is a copy here, so only the local count
            // changes and the model's table keeps its length.
            CodeList codes = DataModelTraits(m_nModelId).nameTypes;
            if (!m_habits.namesBeforeSerial) return codes;
            int count = 0;
            while (count < codes.count && codes.codes[count] != 3) ++count;
            codes.count = count;
            return codes;
        },
        [record] { return record()->fileNameType; },
        [this](int code) { return PutNameType(code); });
}

namespace {
// The rows a changed setting refreshes; the others are displayed when the page opens.
constexpr int kRefreshed = 0;
}  // namespace

// A row's display is its model's refresh and its read the model's apply; the controls a row
// names without a read of their own run its command.
void CDlgDataMenu::BuildRows() {
    using P = CDlgDataMenu;
    // These adapters turn member functions into the argument-free callables a row stores. read
    // passes the method's result on, while the other three drop it or have none. A call through a
    // member pointer keeps virtual dispatch, so a derived page's override runs wherever the method
    // is virtual.
    auto read = [this](int (P::*apply)()) { return [this, apply] { return (this->*apply)(); }; };
    auto refresh = [this](int (P::*shown)()) { return [this, shown] { (this->*shown)(); }; };
    auto run = [this](void (P::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    auto runInt = [this](int (P::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // Emptying the rows first lets this method run again without adding each control twice.
    m_rows.Clear();
    // A row's display callback takes no arguments, so the notify flag and the reason text reach
    // the sampling refresh through members that RefreshAllRows sets around the group refresh.
    m_rows.Add({{IDC_DATA_SAMPLING},
                {},
                [this] { RefreshSamplingRow(m_refreshNotify, m_refreshReason); },
                read(&P::ApplySampling),
                kRefreshed});
    // Later rows read this combo through GetRecordSelection to decide whether they are visible,
    // and the points, format, naming and path rows read the destination combo through
    // GetCaptureKind. Keep the record row and then the destination row ahead of them, or they
    // judge by selections that are not filled yet.
    m_rows.Add({{IDC_DATA_RECORD}, {}, refresh(&P::RefreshRecordRow), read(&P::ApplyRecord), kRefreshed});
    m_rows.Add(
        {{IDC_DATA_DEST}, {}, refresh(&P::RefreshDestinationRow), read(&P::ApplyDestination), kRefreshed});
    m_rows.Add({{IDC_DATA_POINTS},
                {},
                refresh(&P::RefreshDataPointRow),
                {},
                kRefreshed,
                run(&P::OnDataPointsChanged)});
    // The unit combo has no display of its own because RefreshDataPointRow fills it together with
    // the number. Group -1 keeps it out of the rows RefreshAllRows refreshes.
    m_rows.Add({{IDC_DATA_POINT_UNIT}, {}, {}, {}, -1, run(&P::OnPointUnitChanged)});
    m_rows.Add(
        {{IDC_DATA_FORMAT}, {}, refresh(&P::RefreshFileFormatRow), read(&P::ApplyFileFormat), kRefreshed});
    m_rows.Add({{IDC_DATA_NAME}, {}, refresh(&P::RefreshNameTypeRow), read(&P::ApplyNameType), kRefreshed});
    // The path edit has no command in this table, so the refresh of the whole path row hangs on
    // its browse button.
    m_rows.Add({{IDC_DATA_PATH_BROWSE},
                {},
                refresh(&P::RefreshDestinationPathRow),
                {},
                kRefreshed,
                runInt(&P::BrowseDeviceDestination)});
    // On a page with memory rows this button clears the memory while the destination is the RAM;
    // RereadDestinationPath makes that choice.
    m_rows.Add({{IDC_DATA_PATH_EXEC}, {}, {}, read(&P::RereadDestinationPath)});
    // The ring and relay group: the model's rows, each control with its change.
    m_rows.Add({{IDC_DATA_RING_MODE}, {}, refresh(&P::RefreshRingRow), read(&P::ApplyRing), kRefreshed});
    m_rows.Add({{IDC_DATA_RING_OFF}, {}, {}, {}, -1, run(&P::OnRingOff)});
    m_rows.Add({{IDC_DATA_RING_ON}, {}, {}, {}, -1, run(&P::OnRingOn)});
    m_rows.Add({{IDC_DATA_RING_COUNT}, {}, {}, {}, -1, run(&P::OnRingCountChanged)});
    m_rows.Add({{IDC_DATA_RELAY_KIND}, {}, {}, read(&P::ApplyRelayTime)});
    m_rows.Add({{IDC_DATA_RELAY_TIME}, {}, {}, {}, -1, run(&P::OnRelayTimeChange)});
    m_rows.Add({{IDC_DATA_RELAY_SIZE}, {}, {}, {}, -1, run(&P::OnRelaySizeChange)});
    m_rows.Add({{IDC_DATA_RELAY_PICKER}, {}, {}, {}, -1, run(&P::OnRelayTimePickerChange)});
    m_rows.Add({{IDC_DATA_LOOP}, {}, {}, {}, -1, run(&P::OnMemoryLoopChange)});
    m_rows.Add({{IDC_DATA_RECORD_HELP}, {}, {}, read(&P::OnHelpRecordMode)});
    // A row without controls has only a display. The remaining time belongs to the refreshed group
    // and follows every changed setting, whereas the relay limits below name no group.
    m_rows.Add({{}, {}, refresh(&P::RefreshRemainingTime), {}, kRefreshed});
    m_rows.Add({{}, {}, refresh(&P::ShowRelayLimits)});
    // The PC side.
    m_rows.Add({{IDC_DATA_PC_ENABLE},
                {},
                [this] {
                    // The plain enable comes first and the rule second. In the opposite order
                    // EnableIds would overwrite the result of the rule.
                    EnableIds({IDC_DATA_PC_ENABLE, IDC_DATA_PC_ENABLE_LABEL}, true);
                    ApplyEnableRule(IDC_DATA_PC_ENABLE);
                    FillPcEnableCombo();
                },
                {},
                -1,
                run(&P::OnPcEnableChanged)});
    m_rows.Add({{IDC_DATA_PC_FORMAT},
                {},
                refresh(&P::RefreshPcFileFormatRow),
                read(&P::ApplyPcFileFormat),
                kRefreshed});
    m_rows.Add(
        {{IDC_DATA_PC_NAME}, {}, refresh(&P::RefreshPcNameTypeRow), read(&P::ApplyPcNameType), kRefreshed});
    m_rows.Add({{IDC_DATA_PC_BROWSE},
                {},
                refresh(&P::RefreshPcDestinationRow),
                {},
                kRefreshed,
                runInt(&P::OnBrowsePcDestination)});
    m_rows.Add({{IDC_DATA_TRANSFER}, {}, refresh(&P::RefreshTransferAfterRow), read(&P::ApplyTransferAfter)});
}

// Builds a combo row whose displayed value is always one the list offers, as long as the list has
// codes. With codes 1 and 2 and a cached value of 7 it shows 1. An empty list returns the value
// untouched, since there is no first code to read.
ComboRow CDlgDataMenu::RecordRow(int id, const VocabularyTable& table, std::function<CodeList()> codes,
                                 std::function<int()> get, std::function<int(int)> put) {
    auto shown = [codes, get] {
        const CodeList list = codes();
        const int value = get();
        return list.Contains(value) || list.empty() ? value : list.codes[0];
    };
    // The display callable was built above with its own copy of codes, so moving codes into the
    // row does not empty it.
    return {id, &table, std::move(codes), shown, std::move(put), false, {}, false};
}

// Wraps a fixed list as a callable. CodeList refers to its codes rather than owning them, so the
// array behind it must outlive the row.
ComboRow CDlgDataMenu::RecordRow(int id, const VocabularyTable& table, CodeList codes,
                                 std::function<int()> get, std::function<int(int)> put) {
    return RecordRow(
        id, table, [codes] { return codes; }, std::move(get), std::move(put));
}

CDlgDataMenu::~CDlgDataMenu() = default;

// The precondition of most refresh methods: a command, settings and a record are all present. Once
// it has returned true, they use the record without testing it again.
bool CDlgDataMenu::HasUnit() const {
    return GetUnitCommand() != nullptr && GetUnitSettings() != nullptr && GetUnitSettings()->GetRecord();
}

// Index 36 is the external clock, and callers compare with it to decide whether points can be
// given as a time. Without a command the result is 0, which is not 36.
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

void CDlgDataMenu::ShowRingRow(bool shown) {
    ShowIds({IDC_DATA_RING_MODE,
             IDC_DATA_RING_OFF,
             IDC_DATA_RING_ON,
             IDC_DATA_RING_COUNT,
             IDC_DATA_RING_COUNT_LABEL,
             IDC_DATA_RING_LIMITS,
             IDC_DATA_RING_GROUP,
             IDC_DATA_RING_COND_LABEL},
            shown);
}

// The list itself is static, so the array behind it lasts as long as the program. A returned local
// initializer_list would leave its elements dangling.
const std::initializer_list<int>& CDlgDataMenu::RemainingRowIds() {
    static const std::initializer_list<int> ids = {
        IDC_DATA_REMAIN_LABEL, IDC_DATA_REMAIN, IDC_DATA_DISK_LABEL, IDC_DATA_DISK};
    return ids;
}

// Selection 1 means recording is off. An empty record combo gives -1, which counts as on, so
// models without record codes keep these rows visible.
bool CDlgDataMenu::ShowRemainingRows() {
    const bool shown = GetRecordSelection() != 1;
    for (int id : RemainingRowIds()) m_pControls->Show(id, shown);
    return shown;
}

void CDlgDataMenu::EnableIds(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) m_pControls->Enable(id, enabled);
}

void CDlgDataMenu::RuleIds(std::initializer_list<int> ids) {
    for (int id : ids) ApplyEnableRule(id);
}

// A combo of the model's list: a value the list does not offer shows the first; a list without
// codes leaves the combo empty, its enabling to the row.
void CDlgDataMenu::FillCodes(int comboId, const VocabularyTable& table, CodeList codes, int selected) {
    // The row lives for this one fill and is never applied, hence the null put callback.
    FillComboRow(*this,
                 m_items,
                 RecordRow(
                     comboId, table, codes, [selected] { return selected; }, nullptr));
}

// Returns 0 when the unit, its record or the page members are missing. The captions are set before
// that test, so even a page that stops early carries its texts.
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
    // The relay controls are hidden before the rows are displayed. Doing it afterwards would hide
    // again whatever a row's display had just shown.
    for (int id : kRelayIds) m_pControls->Show(id, false);
    int ringMode = 0, ringCount = 0;
    // Decides between the mode combo and the pair of off and on buttons. RingRelaySupported stands
    // before GetRingRelay in the condition, so a logger whose command class lacks that query is
    // not asked here. An answer other than 1 also falls back to the buttons.
    m_ringCombo =
        !m_habits.noRing && RingRelaySupported() && command->GetRingRelay(ringMode, ringCount, 1) == 1;
    m_pControls->Show(IDC_DATA_RING_MODE, m_ringCombo);
    ShowIds({IDC_DATA_RING_OFF, IDC_DATA_RING_ON}, !m_ringCombo);
    m_pControls->SetText(IDC_DATA_RING_GROUP, GetTextById(m_ringCombo ? 1632 : 306));
    const bool transfer = HasTransferAfterRecording();
    ShowIds({IDC_DATA_TRANSFER_LABEL, IDC_DATA_TRANSFER}, transfer);
    ShowIds({IDC_DATA_COMPRESS, IDC_DATA_EXPAND, IDC_DATA_UPDATE}, false);
    // Cleared before the first display so that opening the page does not carry the reason of some
    // earlier refresh.
    m_refreshNotify = 0;
    m_refreshReason.clear();
    m_rows.DisplayAll();
    FillPageSelector(kOwnCode);
    return 1;
}

// Copies the record into the members the page works on while the user edits. m_strDataPath may
// then differ from the record's dataPath, which remains the value to fall back to when a new path
// is refused.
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

// Guards the ring and relay query in OnInitDialog. A Kelmar with main version 144 gives false and
// one with 145 gives true; a model not named here gives true whatever its version.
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

// The flag and the reason are valid only while the group is being refreshed and are cleared
// afterwards, so a later refresh cannot show an outdated reason. A text id of 0 means no reason.
void CDlgDataMenu::RefreshAllRows(int notify, int reasonTextId) {
    m_refreshNotify = notify;
    m_refreshReason = reasonTextId ? GetTextById(reasonTextId) : std::wstring();
    m_rows.RefreshGroup(kRefreshed);
    m_refreshNotify = 0;
    m_refreshReason.clear();
}

// ---------------------------------------------------------------- sampling

int CDlgDataMenu::ShowSamplingExtLabel() {
    const bool hidden = m_pControls->Show(IDC_DATA_SAMPLING_EXT, false);
    if (!m_habits.samplingExtSwitch) return hidden ? 1 : 0;
    return m_pControls->Show(IDC_DATA_SAMPLING_EXT, true) ? 1 : 0;
}

// Picks the index to show after the user's choice met the logger's answer; a higher index is a
// slower interval. With chooseByFastest the choice is only raised to the fastest allowed: 3 with a
// minimum of 5 gives 5, 7 stays 7.
int CDlgDataMenu::ChooseSamplingIndex(int shown, int logger, std::wstring& reason) {
    (void)reason;
    if (m_habits.chooseByFastest) {
        CSlaveCommand* c = GetUnitCommand();
        return std::max(shown, c ? c->GetMinSamplingIndex() : 1);
    }
    // The slower of the two wins: 3 chosen and 5 answered gives 5, while 7 chosen and 5 answered
    // stays 7. An answer of 36 is the external clock and not a slow interval, so it does not
    // displace the choice.
    return shown < logger && logger != 36 ? logger : shown;
}

// Refreshes more than its own combo: the remaining time and the data point row depend on the
// interval too, the latter because points can be shown as a time. The external clock label is
// hidden first and comes back only when that clock is in effect.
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
    // While dual sampling is on (2), its own index decides whether the external clock label is
    // needed, not the normal sampling index.
    const int effective = r->dualSampling == 2 ? r->dualSamplingIndex : r->samplingIndex;
    if (r->externalSampling == 2 || effective == 36) RefreshExternalSamplingRow();
    return 1;
}

// With its own switch the external clock's interval stands beside the sampling row.
int CDlgDataMenu::RefreshExternalSamplingRow() {
    if (!m_habits.samplingExtSwitch) return 1;
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    // An interval code without a row leaves only the caption and its colon, with no interval name
    // behind it.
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
    // Without a record there is no cached index to compare with, so the logger's answer is
    // returned as it is.
    if (!r) return command.GetSampling(current, 1);
    const int cached = r->samplingIndex;
    const int result = command.GetSampling(current, 1);
    if (result && r->samplingIndex != cached) {
        // The query has already overwritten the cached index. The new value goes into a reply and
        // the old one back into the record, so ApplySamplingReply still finds a change to act on.
        // With 4 cached and 6 answered, the reply carries 6 while the record says 4 again.
        stFunctionParam reply;
        reply.code = r->samplingIndex;
        r->samplingIndex = cached;
        command.ApplySamplingReply(0, reply);
        // Read once more because applying the reply settles which index is now in force.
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
    // In these two states the logger is not paused and the index is read with 0 in place of 1.
    // fastest stays 1, so the list is not cut at its fast end.
    if (session->GetLinkKind() == 5 || session->GetSlaveRunMode() == 8) {
        result = command->GetSampling(current, 0);
    } else {
        // The pause object lives to the end of this block and so covers both the sampling query
        // and GetMinSamplingIndex. Moving either call out of the block would run it without the
        // pause.
        CFreeRunPause pause(command);
        result = ReadLoggerSampling(*command, current);
        std::wstring why = reason;
        // On the first fill the combo has no selection and gives -1, so the logger's index is
        // taken over without comparison or message. On later fills this is the interval the user
        // chose.
        const int shown = m_items.SelectedCode(IDC_DATA_SAMPLING, -1);
        if (shown != -1) current = ChooseSamplingIndex(shown, current, why);
        ShowSamplingChange(why, shown, current);
        fastest = command->GetMinSamplingIndex();
    }
    FillSamplingList(current, fastest);
    return result;
}

// Speaks up only when the interval became slower than the one shown. From 3 to 5 brings the
// message, from 5 to 3 or from 5 to 5 does not. Indexes of -1 and 0 mean that nothing was shown
// before, and an index without a row has no name to print.
void CDlgDataMenu::ShowSamplingChange(const std::wstring& reason, int oldIndex, int newIndex) {
    if (oldIndex == -1 || oldIndex == 0 || oldIndex >= newIndex) return;
    const VocabularyRow* from = SamplingRow(oldIndex);
    const VocabularyRow* to = SamplingRow(newIndex);
    if (!from || !to) return;
    ShowMessageBox(reason + L"\n" + GetRowText(*from) + L" -> " + GetRowText(*to), 0);
}

void CDlgDataMenu::FillSamplingList(int selected, int fastest) {
    CSettingParam* s = GetUnitSettings();
    if (!s) {
        m_items.Clear(IDC_DATA_SAMPLING);
        return;
    }
    // Units whose data cannot follow an external clock (CHA, DCB, PWR, OM, WV).
    bool external = true;
    // One unit of any of these types is enough to take the external clock out of the list.
    for (int type = 7; type <= 11; ++type)
        if (s->CountUnitsOfType(type) > 0) external = false;
    std::vector<int> codes;
    // With a fastest index of 5, the codes 1 to 4 drop out. Code 36 passes that comparison but
    // needs external as well, and a code without a row is left out because it has no text.
    for (int code : DataModelTraits(m_nModelId).sampling)
        if (code >= fastest && (code != 36 || external) && SamplingRow(code)) codes.push_back(code);
    // The list handed over points into the local vector. That holds because FillCodes is done with
    // it before this method returns.
    FillCodes(
        IDC_DATA_SAMPLING, SamplingIntervalTable, {codes.data(), static_cast<int>(codes.size())}, selected);
}

// Sends the interval selected in the combo. Nothing selected gives -1, which ends in 0 without an
// interval being sent.
int CDlgDataMenu::SendSampling() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_SAMPLING, -1);
    if (m_habits.samplingExtSwitch) {
        // With its own switch the external clock is not an interval: choosing 36 opens its page,
        // and any other choice first switches the clock off with 1.
        if (code == 36) return OpenExternalSamplingPage();
        command->PutExternalSampling(1);
    }
    CSettingParam* s = GetUnitSettings();
    if (!s || code < 1) return 0;
    // On a Kelmar that has units of type 2, choosing 36 also leads through the external clock's
    // page instead of being sent directly from here.
    if (s->GetModelId() == kModelKelmar && s->CountUnitsOfType(2) > 0 && code == 36)
        return OpenExternalSamplingPage();
    command->PutSampling(code);
    // The logger may settle on a slower interval than the one sent. The refresh reads its answer
    // back and, if so, shows text 1155 with the old and the new interval.
    RefreshSamplingRow(0, GetTextById(1155));
    RefreshViewTimeAxes();
    return 1;
}

// The clock is switched on first, and its page opens only if the logger accepted that. The
// sampling row and the time axes are refreshed whatever the page's own result was.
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
    // A function set here replaces the whole modal run, so the page can be driven without a page
    // runner. Otherwise a missing runner gives 0.
    if (m_runExternalPage) return m_runExternalPage(*this);
    IPageRunner* runner = GetPageRunner();
    if (!runner) return 0;
    std::unique_ptr<CDlgExternalMenu> page = CreateExternalMenu(m_pView, m_pDataEx);
    page->NotifyModalStart();
    return runner->RunModal(*page);
}

// ---------------------------------------------------------------- recording switch

int CDlgDataMenu::FillRecordCombo() {
    if (m_habits.record == DataRecordRows::DualSampling) return FillDualSamplingSwitch();
    if (m_habits.record == DataRecordRows::PulseInterval) return FillPulseIntervalCombo();
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const CodeList codes = DataModelTraits(m_nModelId).record;
    FillCodes(IDC_DATA_RECORD, OffOnTable, codes, s->GetRecord()->dataRec);
    // Models without record codes have no switch to offer; the empty combo is disabled together
    // with its label.
    if (codes.empty()) EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, false);
    return 1;
}

// Tells the other rows whether recording is on: 1 is off, and they treat any other result as on,
// including the -1 of an empty combo. With recordByMedium the drive decides instead, so drive 1
// gives 1 and drive 2 gives 2.
int CDlgDataMenu::GetRecordSelection() {
    if (!m_habits.recordByMedium) return m_items.SelectedCode(IDC_DATA_RECORD, -1);
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 1;
    return s->GetRecord()->captureDrive < 2 ? 1 : 2;
}

int CDlgDataMenu::RefreshRecordRow() {
    if (m_habits.record == DataRecordRows::DualSampling) return RefreshDualSamplingRow();
    if (m_habits.record == DataRecordRows::PulseInterval) return RefreshPulseIntervalRow();
    if (!HasUnit()) return 0;
    const int medium = GetCaptureMedium();
    // Recording cannot be switched off on the media 2 and 7. OnInitDialog turns a switch left off
    // back on for the same two.
    const bool fixed = medium == 2 || medium == 7;
    EnableIds({IDC_DATA_RECORD, IDC_DATA_RECORD_LABEL}, !fixed);
    ApplyEnableRule(IDC_DATA_RECORD);
    FillRecordCombo();
    return 1;
}

int CDlgDataMenu::ApplyRecord() {
    if (m_habits.record == DataRecordRows::DualSampling) return ApplyDualSamplingSwitch();
    if (m_habits.record == DataRecordRows::PulseInterval) return ApplyPulseInterval();
    return ApplyRecordSwitch();
}

int CDlgDataMenu::ApplyRecordSwitch() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    const int code = m_items.SelectedCode(IDC_DATA_RECORD, -1);
    const int medium = GetCaptureMedium();
    // A choice that may not be sent is undone by filling the combo again from the record, so it
    // does not keep showing a state the logger never received.
    if (medium == 2 || medium == 7 || code == 3 || code < 1) return FillRecordCombo();
    command->PutDataRec(code);
    // The switch decides whether the destination, points, format, naming and path rows are
    // visible, so all rows are refreshed and not just this one.
    RefreshAllRows(1, 1156);
    return 1;
}

int CDlgDataMenu::OnCaptureMediumChanged(int medium) {
    return m_habits.mediumCheck == DataMediumCheck::None ? 1 : ShowMediumLimit(medium);
}

// ---------------------------------------------------------------- destination and files

int CDlgDataMenu::GetCaptureKind() {
    // The kind follows the destination shown in the combo, while GetCaptureMedium asks the
    // command, so the two can differ until a choice has been sent. Kind 2 enables the data points;
    // kind 3 enables format, naming and path.
    return CaptureKindOf(m_items.SelectedCode(IDC_DATA_DEST, -1));
}

int CDlgDataMenu::GetCaptureMedium() {
    CSlaveCommand* command = GetUnitCommand();
    int drive = 0;
    // A missing command and a failed query both give 0, which matches none of the media tested on
    // this page.
    return command && command->GetCaptureMedium(drive, 0) ? drive : 0;
}

int CDlgDataMenu::FillDestinationCombo() {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    int mode = 0;
    const int result = command->GetDataCapture(mode, 1);
    // The combo is filled whether or not the query succeeded, from the drive the record holds at
    // that moment. The query's result only goes back to the caller.
    FillComboRow(*this, m_items, m_destinationRow);
    return result;
}

int CDlgDataMenu::RefreshDestinationRow() {
    if (!HasUnit()) return 0;
    const bool shown = m_habits.destinationAlways || GetRecordSelection() != 1;
    ShowIds({IDC_DATA_DEST, IDC_DATA_DEST_LABEL}, shown);
    // A hidden row is not refilled, so its combo keeps the earlier selection until recording is
    // switched on again.
    if (!shown) return 1;
    ApplyEnableRule(IDC_DATA_DEST);
    FillDestinationCombo();
    return 1;
}

// Tests the unit on behalf of PutDestination, which the row calls with the chosen code and which
// uses command and settings without testing them.
int CDlgDataMenu::ApplyDestination() {
    if (!GetUnitCommand() || !GetUnitSettings()) return 0;
    return ApplyComboRow(m_items, m_destinationRow);
}

// The destination chosen: the logger's medium written back as it took it (a relay ends on the
// internal RAM), the path made anew on that medium, every row refreshed.
int CDlgDataMenu::PutDestination(int code) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    command->PutCaptureDestination(code, 1);
    int medium = 0;
    command->GetCaptureMedium(medium, 1);
    if (medium >= 1) command->PutCaptureDestination(medium, 1);
    if (medium == 2) {
        int mode = 0, count = 0;
        // Modes 3 to 5 are the relay modes and are replaced by mode 1 on medium 2. A logger in
        // mode 4 would therefore go to 1, while one in mode 2 is left alone.
        if (command->GetRingRelay(mode, count, 1) && mode >= 3 && mode <= 5)
            command->PutRingRelay(1, -1, s->GetMainVersionNumber());
    }
    OnCaptureMediumChanged(medium);
    RefreshDestinationRow();
    const stDeviceSetting* r = s->GetRecord();
    // The path restarts from the drive alone, so a folder chosen on the previous medium is not
    // carried over. Up to naming type 1 it ends in a backslash as a bare folder; above that a
    // default file name with the current format is appended.
    m_strDataPath = DriveTokenOf(medium);
    if (r->fileNameType <= 1) {
        m_strDataPath += L"\\";
    } else {
        command->PutFileNameType(r->fileNameType);
        AppendPath(m_strDataPath, DefaultDataFileName(r->dataFormat));
    }
    // This comes after the path is rebuilt because the path row displays m_strDataPath.
    RefreshAllRows(1, 1157);
    AfterFileSettingsChanged();
    return 1;
}

int CDlgDataMenu::ShowDataPoints() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    const stDataModelTraits& traits = DataModelTraits(m_nModelId);
    // A model with pointMax 0 has no fixed limits in its traits, and the values already in the two
    // members stay in force.
    if (traits.pointMax > 0) {
        m_nMinPoints = traits.pointMin;
        m_nMaxPoints = traits.pointMax;
    }
    const int index = EffectiveIndex();
    // An external clock gives no known interval to turn points into a time, so the unit falls back
    // to 0, plain points, before the number is formatted.
    if (s->GetRecord()->externalSampling == 2 || index == 36) SetDataPointUnit(0);
    m_pControls->SetText(IDC_DATA_POINTS, FormatPoints(DataPointUnit(), s->GetRecord()->dataPoints, index));
    Mark(IDC_DATA_POINTS, false);
    ShowDataPointRange();
    return m_habits.memoryRows ? ShowPartitionPoints() : 1;
}

int CDlgDataMenu::ShowDataPointRange() {
    m_pControls->SetText(IDC_DATA_POINT_RANGE,
                         FormatPointRange(DataPointUnit(), m_nMinPoints, m_nMaxPoints, EffectiveIndex()));
    return 1;
}

int CDlgDataMenu::RefreshDataPointRow() {
    // On pages with memory rows the blocks are refreshed first, and a 0 from there ends the
    // refresh before any point control is touched.
    if (m_habits.memoryRows && RefreshMemoryBlocks() == 0) return 0;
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
    // Has to run before the unit combo is filled, since it can reset the unit to 0 under an
    // external clock.
    ShowDataPoints();
    SetDataPointUnit(DataPointUnit());
    ApplyEnableRule(IDC_DATA_POINT_UNIT);
    FillPointUnitCombo();
    return 1;
}

void CDlgDataMenu::FillPointUnitCombo() {
    CSettingParam* s = GetUnitSettings();
    const bool timed = s && s->GetRecord() && s->GetRecord()->externalSampling != 2 && EffectiveIndex() != 36;
    // Without a known interval the items are built as untimed and the first one is selected,
    // whatever unit was used before.
    FillPointUnitRow(
        *this, m_items, IDC_DATA_POINT_UNIT, PointUnitItems(L"pt", timed), timed ? DataPointUnit() : 0);
}

// Changes only the unit of display: the record's point count stays as it is, and the refresh
// writes the same count in the new unit. Without a selection the old unit is kept.
void CDlgDataMenu::OnPointUnitChanged() {
    const int row = m_pControls->GetComboSelection(IDC_DATA_POINT_UNIT);
    if (row >= 0) SetDataPointUnit(row);
    RefreshDataPointRow();
}

void CDlgDataMenu::OnDataPointsChanged() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    ApplyEditRow(*this, m_pointsRow);
}

int CDlgDataMenu::ApplyDataPoints() {
    CSlaveCommand* command = GetUnitCommand();
    if (!command) return 0;
    // The text is read in the unit now shown and converted to points in 64 bits. The range is
    // tested at that width, before the cast to int, so a huge entry is refused and does not wrap
    // into a valid number.
    const int64_t points =
        PointsFromText(m_pControls->GetText(IDC_DATA_POINTS), DataPointUnit(), EffectiveIndex());
    // Both limits are allowed values: with 10 and 1000000, an entry of 10 is sent and 9 is not. A
    // refused entry returns 0 and leaves the logger's setting unchanged.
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
    // The list has one entry for the relay, so the modes 4 and 5 are shown as 3. A record with
    // mode 5 selects the same line as one with mode 3; the record itself is not changed.
    FillCodes(IDC_DATA_RING_MODE,
              AlarmOutputModeTable,
              DataModelTraits(m_nModelId).ringModes,
              mode == 4 || mode == 5 ? 3 : mode);
    return 1;
}

int CDlgDataMenu::FillFileFormatCombo() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return 0;
    // With memory rows and the RAM as destination, the format combo offers the number of memory
    // partitions instead of file formats. Its codes then have another meaning, so filling and
    // applying must make the same distinction.
    if (m_habits.memoryRows && OnRam())
        FillCodes(IDC_DATA_FORMAT, CountStepTable, CodesOf(kPartitions), s->GetRecord()->memoryPartition);
    else
        FillComboRow(*this, m_items, m_formatRow);
    return 1;
}

int CDlgDataMenu::RefreshFileFormatRow() {
    if (m_habits.memoryRows && OnRam()) return RefreshPartitionRow();
    if (!HasUnit()) return 0;
    // The label is set on every refresh because on the RAM these controls belong to the partition
    // row.
    m_pControls->SetText(IDC_DATA_FORMAT_LABEL, GetTextById(303));
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL}, shown);
    if (!shown) {
        m_pControls->Show(IDC_DATA_RING_MODE, false);
        return 1;
    }
    // A format matters only for a destination that takes files. On other media the row stays
    // visible but disabled, and the ring mode combo goes with it.
    const bool file = GetCaptureKind() == 3;
    EnableIds({IDC_DATA_FORMAT, IDC_DATA_FORMAT_LABEL, IDC_DATA_RING_MODE}, file);
    ApplyEnableRule(IDC_DATA_FORMAT);
    FillFileFormatCombo();
    ApplyEnableRule(IDC_DATA_RING_MODE);
    FillRingModeCombo();
    return 1;
}

int CDlgDataMenu::ApplyFileFormat() {
    // The codes in the combo are partitions on the RAM and formats elsewhere, matching what
    // FillFileFormatCombo put there.
    if (m_habits.memoryRows) return OnRam() ? ApplyPartition() : ApplyFileFormatAndNaming();
    const int result = GetUnitCommand() ? ApplyComboRow(m_items, m_formatRow) : 0;
    if (m_habits.capacityAfterFormat) ShowRelayCapacityTime();
    return result;
}

int CDlgDataMenu::PutFileFormat(int code) {
    GetUnitCommand()->PutDataFormat(code);
    m_nFileFormat = code;
    RefreshSamplingRow(1, GetTextById(1158));
    // The extension is exchanged only when the path has a data extension; a folder path stays as
    // it is. m_nFileFormat and the logger already have the new format here, so the path sent next
    // agrees with both.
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
    // With a naming type of 1 or less the path is only displayed again and nothing is sent. Above
    // 1 the path holds a file name, whose extension must follow the record's format.
    if (r->fileNameType > 1) {
        if (FindDataExtension(m_strDataPath) >= 0) ExtensionForKind2(m_strDataPath, r->dataFormat);
        // A path the logger's rules refuse never reaches a command.
        if (IsSafeLoggerDataPath(m_strDataPath, r->fileNameType)) {
            command->SetMemoryPath(m_strDataPath);
            // The path is stored before the destination is sent. With nothing selected in the
            // destination combo the code is -1 and that second step is left out.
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
    // On the RAM of a page with memory rows this combo switches overwriting off and on, so its
    // codes are not naming types then.
    if (m_habits.memoryRows && OnRam())
        FillCodes(IDC_DATA_NAME, OffOnTable, CodesOf(kDataOffOn), s->GetRecord()->memoryOverwrite);
    else
        FillComboRow(*this, m_items, m_nameRow);
    return 1;
}

int CDlgDataMenu::GetNameTypeAt(int row, int* code) {
    if (code) *code = m_items.CodeAt(IDC_DATA_NAME, row, -1);
    return 1;
}

int CDlgDataMenu::RefreshNameTypeRow() {
    if (m_habits.memoryRows && OnRam()) return RefreshOverwriteRow();
    if (!HasUnit()) return 0;
    m_pControls->SetText(IDC_DATA_NAME_LABEL, GetTextById(304));
    const bool shown = GetRecordSelection() != 1;
    ShowIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, shown);
    if (!shown) return 1;
    // A file name has meaning only for destinations of kind 3; on others the row is visible but
    // disabled.
    EnableIds({IDC_DATA_NAME, IDC_DATA_NAME_LABEL}, GetCaptureKind() == 3);
    ApplyEnableRule(IDC_DATA_NAME);
    FillNameTypeCombo();
    return 1;
}

int CDlgDataMenu::ApplyNameType() {
    if (m_habits.memoryRows) return ApplyMemoryNaming();
    return GetUnitCommand() ? ApplyComboRow(m_items, m_nameRow) : 0;
}

// A naming chosen: the file name split off or made, the destination sent again with it.
int CDlgDataMenu::PutNameType(int naming) {
    CSlaveCommand* command = GetUnitCommand();
    // The naming goes out first because ApplyDestination leads to PutDestination, which reads the
    // naming type from the record to decide between a bare folder and a file name.
    command->PutFileNameType(naming);
    SplitDataFilePath(m_strDataPath, m_strDataFileName, naming, m_nFileFormat);
    ApplyDestination();
    // Naming 3 is sent once more as the last step, after the destination has been sent again.
    if (naming == 3) command->PutFileNameType(3);
    AfterFileSettingsChanged();
    return 1;
}

int CDlgDataMenu::ShowDestinationPath() {
    if (m_habits.memoryRows && OnRam()) return 1;
    // Only this copy is shortened to 35. m_strDataPath keeps the full path, which is why the
    // commands take it from the member and never from the edit.
    std::wstring shown = m_strDataPath;
    AbbreviateText(shown, 35);
    m_pControls->SetText(IDC_DATA_PATH, shown);
    return 1;
}

int CDlgDataMenu::RefreshDestinationPathRow() {
    if (m_habits.memoryRows) {
        // On the RAM of a page with memory rows these controls form the row that clears the
        // memory. For other destinations the caption is put back and the button hidden.
        if (OnRam()) return RefreshClearRow();
        m_pControls->SetText(IDC_DATA_PATH_LABEL, GetTextById(305));
        m_pControls->Show(IDC_DATA_PATH_EXEC, false);
    }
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
    // The browser starts at the current path, and only a result of 1 takes its choice over.
    // OnBrowserClosed runs either way, so closing without a choice sends the present path again.
    if (m_browseLoggerPath(chosen, s->GetRecord()->fileNameType, s->GetRecord()->dataFormat) == 1)
        m_strDataPath = chosen;
    return OnBrowserClosed();
}

// Reached both from BrowseDeviceDestination and from the message that reports a closed browser. In
// either case m_strDataPath must already hold the path to be used.
int CDlgDataMenu::OnBrowserClosed() {
    RereadDestinationPath();
    AfterFileSettingsChanged();
    return 0;
}

int CDlgDataMenu::RereadDestinationPath() {
    CSlaveCommand* command = GetUnitCommand();
    if (m_habits.memoryRows && command && OnRam()) return ClearMemory();
    CSettingParam* s = GetUnitSettings();
    if (!command || !s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    // The browser's text is checked by the logger's name rules before it is stored or sent.
    if (!IsSafeLoggerDataPath(m_strDataPath, r->fileNameType)) {
        // A refused path is replaced by the record's path and displayed, so the page does not go
        // on showing a text that was never sent.
        m_strDataPath = r->dataPath;
        ShowDestinationPath();
        return 0;
    }
    command->SetMemoryPath(m_strDataPath);
    int medium = 0;
    command->GetCaptureMedium(medium, 0);
    // Sends the destination the command already has, so the medium stays the same and the newly
    // stored path goes out with it.
    command->PutCaptureDestination(medium, 0);
    ShowDestinationPath();
    RefreshSamplingRow(1, GetTextById(1157));
    RefreshRemainingTime();
    return 1;
}

void CDlgDataMenu::OnAppMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_APP_PAGE_COMMAND_DONE) {
        // The message's lParam owns its result. It goes into a unique_ptr at once and is freed
        // with it, so the sender must allocate it with new and must not delete it after posting.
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
        // Asks the queue to drain and waits for it before the base class tears the page down. The
        // wait ends as soon as the queue reports it is done, or after 100 steps of 100 ms, about
        // 10 seconds, during which the calling thread is blocked.
        session->SetDrainAll();
        for (int i = 0; i < 100 && session->Queue().IsDrainAll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    CDlgCommonMenu::OnDestroy();
}

int CDlgDataMenu::OnUnitCommandDone(int commandId, std::unique_ptr<::stFunctionParam> result) {
    // Only the command id matters here, so the result is released right away. A finished sampling
    // command refreshes the row and the time axes with an empty reason text.
    result.reset();
    if (commandId == kCmdDataSamp) {
        RefreshSamplingRow(0, std::wstring());
        RefreshViewTimeAxes();
    }
    return 0;
}

void CDlgDataMenu::OnCommand(int id) {
    using P = CDlgDataMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {kPageIdOk, [](P& p, int) { p.OnOK(); }},
        {IDC_PAGE_SELECTOR, [](P& p, int) { p.OnPageSelectorChanged(kOwnLabel); }},
    };
    // OK and the page selector are handled by the table; every other control id goes to the rows.
    // A control added in BuildRows therefore needs no entry here.
    if (!RunPageCommand(*this, kCommands, id)) m_rows.Command(id);
}

}  // namespace kx
