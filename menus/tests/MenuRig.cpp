/*
 * Lets the menu tests run without an application behind them. Command methods of the host append
 * their name and arguments as text to calls and return a set result, while its query methods
 * answer from public fields that a test fills beforehand. CMenuScope puts such a host into the
 * menu environment, where the menu code finds it. A test sets up the host, installs it with a
 * scope, builds or opens a tree with the helpers at the end, and then compares calls. The hosts
 * share one language table, and the recorded text is compared literally, so its format must stay
 * stable.
 */
#include "menus/tests/MenuRig.h"

#include <sstream>

#include "core/hub/DataEx.h"
#include "tests/common/SourceFolders.h"

namespace kx::test {
namespace {

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

// Formats one call as Name(a,b,c). The arguments go through operator<<, so integers appear in
// decimal with their sign, and an empty pack gives Name().
template <class... A>
std::string Call(const char* name, const A&... args) {
    std::ostringstream s;
    s << name << '(';
    // sep is empty for the first argument and a comma from then on, so no comma leads or trails:
    // the arguments 0 and -1 write "0" and then ",-1". With an empty pack the fold expands to
    // nothing and sep is not read, hence maybe_unused.
    [[maybe_unused]] const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ')';
    return s.str();
}

}  // namespace

namespace {
// The shipped texts, read once for all hosts of the test program.
CDataEx& ShippedTexts() {
    // The static is initialised on the first call alone and the table is not deleted, so the
    // reference stays valid for a host of any lifetime. The file name is appended to the folder as
    // it stands, so UikitResFolder() has to end with a separator.
    static CDataEx* hub = new CDataEx(nullptr, std::wstring(UikitResFolder()) + L"LanguageTable.txt");
    return *hub;
}
}  // namespace

// m_hub is borrowed from the shared table: a later host reads no file again, and the destructor
// must not delete it.
CRecordingMenuHost::CRecordingMenuHost() : m_hub(&ShippedTexts()) {}
CRecordingMenuHost::~CRecordingMenuHost() = default;

std::wstring CRecordingMenuHost::ShippedText(int textId) const {
    const std::wstring text = m_hub->GetText(textId);
    // Two results count as no text, an empty string and "#" followed by the id. For id 812 the
    // result "#812" becomes empty, so a caller can test with empty() and need not know the
    // placeholder.
    if (text.empty() || text == L"#" + std::to_wstring(textId)) return std::wstring();
    return text;
}

std::wstring CRecordingMenuHost::GetText(int textId) {
    // Passes on what the table gives, placeholder included, so the menus see what they would show.
    // A check for missing texts has to use ShippedText() instead.
    return m_hub->GetText(textId);
}

SlotFacts CRecordingMenuHost::GetSlotFacts(int slot) {
    // find() is used because operator[] would add an entry to slots for each slot a menu asks
    // about. A slot the test did not set answers with default facts.
    auto it = slots.find(slot);
    return it == slots.end() ? SlotFacts{} : it->second;
}

// #Name becomes the recorded text, so it has to be spelled like the method or the expected calls
// will not match. ##__VA_ARGS__ removes the comma before it when there are no arguments. A void
// method passes an empty Result, which leaves a bare return. The macro expands to two statements,
// so it can fill a braced body but not an unbraced if.
#define KX_REC(Result, Name, ...)                \
    calls.push_back(Call(#Name, ##__VA_ARGS__)); \
    return Result

// Most int commands answer 1. A test that needs other behaviour overrides the method and calls
// this version as well to keep the record, as CReentrantMenuHost does with ShowInformation().
int CRecordingMenuHost::OpenSettingMenu(int page) {
    KX_REC(1, OpenSettingMenu, page);
}
int CRecordingMenuHost::OpenFftSetting() {
    KX_REC(1, OpenFftSetting);
}
int CRecordingMenuHost::ShowInformation() {
    KX_REC(1, ShowInformation);
}
int CRecordingMenuHost::OpenLanConnectDialog() {
    KX_REC(1, OpenLanConnectDialog);
}
int CRecordingMenuHost::ToggleControlPanel() {
    KX_REC(1, ToggleControlPanel);
}
int CRecordingMenuHost::OpenPrintDialog(int mode) {
    KX_REC(1, OpenPrintDialog, mode);
}
int CRecordingMenuHost::OpenProtectDialog(int mode) {
    KX_REC(1, OpenProtectDialog, mode);
}
int CRecordingMenuHost::OpenLanguageDialog() {
    KX_REC(1, OpenLanguageDialog);
}
int CRecordingMenuHost::InitializeSettings() {
    KX_REC(1, InitializeSettings);
}
int CRecordingMenuHost::OpenCsvOutput() {
    KX_REC(1, OpenCsvOutput);
}
int CRecordingMenuHost::OpenDataSearch() {
    KX_REC(1, OpenDataSearch);
}
int CRecordingMenuHost::ReviewFile(const std::wstring& path, int option, int flag) {
    // A std::wstring cannot be written to a narrow stream, so paths go through Narrow() first. An
    // empty path still keeps its place in the text, as in ReviewFile(,0,1).
    KX_REC(1, ReviewFile, Narrow(path), option, flag);
}
bool CRecordingMenuHost::StartDemo(const std::wstring& path) {
    KX_REC(true, StartDemo, Narrow(path));
}
int CRecordingMenuHost::OpenDeviceData(int flags, int slot) {
    KX_REC(1, OpenDeviceData, flags, slot);
}
int CRecordingMenuHost::OpenFileConvert(int slot, int a, int b, int c, int d) {
    KX_REC(1, OpenFileConvert, slot, a, b, c, d);
}
int CRecordingMenuHost::ChangeFileReview(const std::wstring& path, int window, int tab, int noConfirm) {
    KX_REC(1, ChangeFileReview, Narrow(path), window, tab, noConfirm);
}
int CRecordingMenuHost::SetWaveSort(int mode, int window, int tab) {
    KX_REC(1, SetWaveSort, mode, window, tab);
}
int CRecordingMenuHost::ChangeWaveType(int kind, int rebuild, int window, int tab) {
    KX_REC(1, ChangeWaveType, kind, rebuild, window, tab);
}
int CRecordingMenuHost::SetTimeAxisMode(int mode, int window, int tab) {
    KX_REC(1, SetTimeAxisMode, mode, window, tab);
}
int CRecordingMenuHost::MoveToPosition(int where) {
    KX_REC(1, MoveToPosition, where);
}
int CRecordingMenuHost::MoveCursorA(int window) {
    KX_REC(1, MoveCursorA, window);
}
int CRecordingMenuHost::MoveCursorB(int window) {
    KX_REC(1, MoveCursorB, window);
}
int CRecordingMenuHost::CallCursor(int a, int b) {
    KX_REC(1, CallCursor, a, b);
}
int CRecordingMenuHost::JumpToEvent(int forward) {
    KX_REC(1, JumpToEvent, forward);
}
int CRecordingMenuHost::MoveToMaxMin(int max) {
    KX_REC(1, MoveToMaxMin, max);
}
int CRecordingMenuHost::SetTabCursorLink(int slot, int mode) {
    KX_REC(1, SetTabCursorLink, slot, mode);
}
int CRecordingMenuHost::SpanAdjust() {
    KX_REC(1, SpanAdjust);
}
void CRecordingMenuHost::RequestWindowRedraw(int full, int window) {
    KX_REC(, RequestWindowRedraw, full, window);
}
int CRecordingMenuHost::HandleConnectButton(CButtonEx*, int index) {
    // The button pointer is left out of the record: its value can differ from run to run, so no
    // fixed expected text could contain it.
    KX_REC(1, HandleConnectButton, index);
}
int CRecordingMenuHost::SaveWorkspace() {
    KX_REC(1, SaveWorkspace);
}
int CRecordingMenuHost::LoadWorkspace() {
    KX_REC(1, LoadWorkspace);
}
void CRecordingMenuHost::StartAgingTimer() {
    KX_REC(, StartAgingTimer);
}
void CRecordingMenuHost::StopAgingTimer() {
    KX_REC(, StopAgingTimer);
}
bool CRecordingMenuHost::PostViewMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The three numbers are recorded in decimal, so an expected text has to write 0x111 as 273.
    KX_REC(true, PostViewMessage, message, wParam, lParam);
}
int CRecordingMenuHost::TogglePopupMenu(int item) {
    KX_REC(1, TogglePopupMenu, item);
}
int CRecordingMenuHost::StartStopRecording() {
    KX_REC(1, StartStopRecording);
}
void CRecordingMenuHost::ResetConnectWait() {
    KX_REC(, ResetConnectWait);
}
void CRecordingMenuHost::SetDrawStopAll(int stop) {
    KX_REC(, SetDrawStopAll, stop);
}
void CRecordingMenuHost::ToggleYellowGrid() {
    KX_REC(, ToggleYellowGrid);
}
void CRecordingMenuHost::ToggleDebugMonitor() {
    KX_REC(, ToggleDebugMonitor);
}
void CRecordingMenuHost::ShowDebugCommandDialog() {
    KX_REC(, ShowDebugCommandDialog);
}
int CRecordingMenuHost::CancelRemoteLockout(int slot) {
    KX_REC(1, CancelRemoteLockout, slot);
}
void CRecordingMenuHost::UpdateFftSettings(int window, int tab) {
    KX_REC(, UpdateFftSettings, window, tab);
}
void CRecordingMenuHost::SetModalState(int state) {
    KX_REC(, SetModalState, state);
}
int CRecordingMenuHost::ToggleChildWindowWave(int window, int kind) {
    KX_REC(1, ToggleChildWindowWave, window, kind);
}
int CRecordingMenuHost::AddWindow(int flag) {
    // Answers 0 where the other commands with a constant int result answer 1, so a caller that
    // tests the result takes its zero branch.
    KX_REC(0, AddWindow, flag);
}
void CRecordingMenuHost::LeaveControlPanelMode() {
    KX_REC(, LeaveControlPanelMode);
}
int CRecordingMenuHost::CopyTab(int window, int tab, int toWindow, int toTab, int flag) {
    KX_REC(1, CopyTab, window, tab, toWindow, toTab, flag);
}
int CRecordingMenuHost::CopyTabToRight(int window, int tab) {
    KX_REC(1, CopyTabToRight, window, tab);
}
int CRecordingMenuHost::CopyTabToLower(int window, int tab) {
    KX_REC(1, CopyTabToLower, window, tab);
}
int CRecordingMenuHost::MoveTabToRight(int window, int tab) {
    KX_REC(1, MoveTabToRight, window, tab);
}
int CRecordingMenuHost::MoveTabToLower(int window, int tab) {
    KX_REC(1, MoveTabToLower, window, tab);
}
int CRecordingMenuHost::ConfirmTabDelete() {
    // The answer comes from a field so that a test can choose it. With the default 1, the
    // CDeleteTab case expects DeleteTabEntry(0,0) to be called.
    KX_REC(confirmDelete, ConfirmTabDelete);
}
int CRecordingMenuHost::DeleteTabEntry(int window, int tab) {
    KX_REC(1, DeleteTabEntry, window, tab);
}
int CRecordingMenuHost::ExecPulseClear(int slot) {
    KX_REC(1, ExecPulseClear, slot);
}
int CRecordingMenuHost::ClearMemory(int slot) {
    KX_REC(1, ClearMemory, slot);
}
int CRecordingMenuHost::CheckCrc(int slot) {
    KX_REC(1, CheckCrc, slot);
}
int CRecordingMenuHost::ToggleDcoOutput() {
    KX_REC(1, ToggleDcoOutput);
}
int CRecordingMenuHost::OpenAmpViewer() {
    KX_REC(1, OpenAmpViewer);
}
int CRecordingMenuHost::ClearXyDrawing(int window) {
    KX_REC(1, ClearXyDrawing, window);
}
int CRecordingMenuHost::RunDialog(MenuDialog dialog, int mode) {
    // The cast puts the enumerator's number into the text, as in RunDialog(2,0), so reordering
    // MenuDialog changes the expected calls.
    KX_REC(1, RunDialog, static_cast<int>(dialog), mode);
}
int CRecordingMenuHost::ChangeWallpaper() {
    KX_REC(1, ChangeWallpaper);
}
void CRecordingMenuHost::ToggleDebugMode() {
    KX_REC(, ToggleDebugMode);
}
int CRecordingMenuHost::OpenFolderOf(int which) {
    KX_REC(1, OpenFolderOf, which);
}
int CRecordingMenuHost::OpenRecentFile(const std::wstring& path) {
    KX_REC(1, OpenRecentFile, Narrow(path));
}
int CRecordingMenuHost::ReviewContainedFile() {
    KX_REC(1, ReviewContainedFile);
}
int CRecordingMenuHost::ClickLoggerIcon(int slot) {
    KX_REC(1, ClickLoggerIcon, slot);
}
int CRecordingMenuHost::CutLogger(int slot) {
    KX_REC(1, CutLogger, slot);
}
int CRecordingMenuHost::DeleteSlot(int slot) {
    KX_REC(1, DeleteSlot, slot);
}
int CRecordingMenuHost::ShowLinkLog(int slot) {
    KX_REC(1, ShowLinkLog, slot);
}
int CRecordingMenuHost::OpenConnectInfoLog() {
    KX_REC(1, OpenConnectInfoLog);
}
int CRecordingMenuHost::DeleteFileIcons() {
    KX_REC(1, DeleteFileIcons);
}
void CRecordingMenuHost::UpdateTabButtons() {
    KX_REC(, UpdateTabButtons);
}
void CRecordingMenuHost::SetAutoConnectWord(int value) {
    KX_REC(, SetAutoConnectWord, value);
}

// ---- waveform-area menus
WaveFacts CRecordingMenuHost::GetWaveFacts(int window) {
    // The active window can be asked for as -1 or by its own number, and wave answers both. It is
    // tested first, so an entry in windows under the same number is not used. Another number
    // missing from windows gives default facts.
    if (window == -1 || window == wave.window) return wave;
    auto it = windows.find(window);
    return it == windows.end() ? WaveFacts{} : it->second;
}
std::wstring CRecordingMenuHost::FormatDivisionValue(int channel, int kind) {
    // A made-up text that shows which channel and kind were asked for: channel 3 and kind 2 give
    // "div3/2". It is a query, so nothing is added to calls.
    return L"div" + std::to_wstring(channel) + L"/" + std::to_wstring(kind);
}
std::wstring CRecordingMenuHost::FormatScaleValue(int channel, int kind) {
    return L"scale" + std::to_wstring(channel) + L"/" + std::to_wstring(kind);
}
int CRecordingMenuHost::PrepareTargetWindow(int origin, int mode) {
    // Answers with wave.window whatever origin and mode are; with LiveWave() that is window 0.
    calls.push_back(Call("PrepareTargetWindow", origin, mode));
    return wave.window;
}
int CRecordingMenuHost::ChangeTimeDiv(int area, int index, int direction, int window, int64_t position) {
    KX_REC(1, ChangeTimeDiv, area, index, direction, window, position);
}
int CRecordingMenuHost::SetTimeDivAll(int area, int64_t first, int64_t last, int window) {
    KX_REC(1, SetTimeDivAll, area, first, last, window);
}
int CRecordingMenuHost::SetYtHold(int window, int hold) {
    KX_REC(1, SetYtHold, window, hold);
}
int CRecordingMenuHost::SetFftHoldWord(int window, int word) {
    KX_REC(1, SetFftHoldWord, window, word);
}
int CRecordingMenuHost::StepSpan(int window, int mode, int direction) {
    KX_REC(1, StepSpan, window, mode, direction);
}
int CRecordingMenuHost::StepStretch(int window, int mode, int pixels) {
    KX_REC(1, StepStretch, window, mode, pixels);
}
int CRecordingMenuHost::ResetSpan() {
    KX_REC(1, ResetSpan);
}
int CRecordingMenuHost::XyStepRangeSpan(int axis, int up, int window) {
    KX_REC(1, XyStepRangeSpan, axis, up, window);
}
int CRecordingMenuHost::XyStepPosition(int axis, int up, int window) {
    KX_REC(1, XyStepPosition, axis, up, window);
}
int CRecordingMenuHost::XySetOrigin(int center, int window, int tab) {
    KX_REC(1, XySetOrigin, center, window, tab);
}
int CRecordingMenuHost::XySetAxisPosition(int value, int window, int tab, int axis) {
    KX_REC(1, XySetAxisPosition, value, window, tab, axis);
}
int CRecordingMenuHost::SetPenDown(int down) {
    KX_REC(1, SetPenDown, down);
}
int CRecordingMenuHost::OpenVernier() {
    KX_REC(1, OpenVernier);
}
int CRecordingMenuHost::RestartFftAnalysis() {
    KX_REC(1, RestartFftAnalysis);
}
int CRecordingMenuHost::SetZoomBetweenCursors(int window, int on) {
    KX_REC(1, SetZoomBetweenCursors, window, on);
}
int CRecordingMenuHost::DrawWindow(int window) {
    KX_REC(1, DrawWindow, window);
}
int CRecordingMenuHost::FftStepSpan(int direction, int centred, int window, int axis) {
    KX_REC(1, FftStepSpan, direction, centred, window, axis);
}
int CRecordingMenuHost::FftStepPosition(int window, int dx, int dy) {
    KX_REC(1, FftStepPosition, window, dx, dy);
}
int CRecordingMenuHost::ShowPeakFilter(int x, int y, int show) {
    KX_REC(1, ShowPeakFilter, x, y, show);
}
int CRecordingMenuHost::MoveToTrigger(int area, int64_t start, int window) {
    KX_REC(1, MoveToTrigger, area, start, window);
}
int CRecordingMenuHost::SyncCursors(int on) {
    KX_REC(1, SyncCursors, on);
}
int CRecordingMenuHost::RedrawTabCursors() {
    KX_REC(1, RedrawTabCursors);
}
int CRecordingMenuHost::ClearReconnectCount(int window) {
    KX_REC(1, ClearReconnectCount, window);
}
int CRecordingMenuHost::ClearBreakCount(int window) {
    KX_REC(1, ClearBreakCount, window);
}
int CRecordingMenuHost::CancelAlarm(int slot) {
    KX_REC(1, CancelAlarm, slot);
}
int CRecordingMenuHost::OpenMarkPage() {
    KX_REC(1, OpenMarkPage);
}
int CRecordingMenuHost::MarkAllChannels(int window, int tab) {
    KX_REC(1, MarkAllChannels, window, tab);
}
int CRecordingMenuHost::FilterChannels(int filter) {
    KX_REC(1, FilterChannels, filter);
}
int CRecordingMenuHost::SetChannelDisplay(int window, int mode) {
    KX_REC(1, SetChannelDisplay, window, mode);
}
int CRecordingMenuHost::SetListLines(int lines) {
    KX_REC(1, SetListLines, lines);
}
int CRecordingMenuHost::CopyChannelsToTab(int how, int window, int tab) {
    KX_REC(1, CopyChannelsToTab, how, window, tab);
}
int CRecordingMenuHost::DeleteMarkedChannels(int window, int tab) {
    KX_REC(1, DeleteMarkedChannels, window, tab);
}
int CRecordingMenuHost::EditCalcChannel(int channel, int slot) {
    KX_REC(1, EditCalcChannel, channel, slot);
}

#undef KX_REC

// The old environment is saved in the initialiser list, before the body replaces it. Just the
// host's address is installed, so the host has to outlive the scope; the tests declare it first.
CMenuScope::CMenuScope(IMenuHost& host, CContextController* controller) : m_saved(GetMenuEnvironment()) {
    SetMenuEnvironment({&host, controller});
}
CMenuScope::~CMenuScope() {
    // Restores what the constructor found, so nested scopes work as long as they end in the
    // reverse order of their creation.
    SetMenuEnvironment(m_saved);
}

// The active window 0 showing a tab of the selected logger.
WaveFacts LiveWave(int wave) {
    // Some of these values return in the expected calls: dataEnd in SetTimeDivAll(0,0,999,0),
    // currentChannel in EditCalcChannel(2,0). MoveToTrigger(0,400,0) fits triggerSample 500 less
    // half of widthSamples 200. A change here needs the same change in those rows.
    WaveFacts w;
    w.exists = 1;
    w.window = 0;
    w.tab = 0;
    w.waveType = wave;
    w.memberSlot = 0;
    w.linkMode = 0;
    w.penDown = 0;
    w.listLines = 5;
    w.dataEnd = 999;
    w.selectedMember = 0;
    w.xChannel = 3;
    w.xKind = 2;
    w.yChannel = 4;
    w.yKind = 1;
    w.triggerSample = 500;
    w.widthSamples = 200;
    w.currentChannel = 2;
    w.currentChannelSlot = 0;
    w.hasRecInfo = 1;
    return w;
}

void BuildFully(AbsContext& root) {
    // Children that exist already are kept, not built a second time. A list is numbered before its
    // sub-lists are visited, and the recursion ends at entries that have no children after the
    // build. Hidden children stay in the tree, unlike in OpenRoot().
    if (root.HasNoChildren()) root.BuildChildren();
    root.NumberChildren();
    for (const auto& child : root.Children()) BuildFully(*child);
}

std::vector<std::string> ChildNames(const AbsContext& root) {
    std::vector<std::string> names;
    // The names are copied into strings, so the result outlives the tree. That allows
    // ChildNames(*OpenRoot(...)), where the tree is gone at the end of the expression.
    for (const auto& child : root.Children()) names.emplace_back(child->ClassName());
    return names;
}

std::unique_ptr<AbsContext> OpenRoot(const std::string& name) {
    std::unique_ptr<AbsContext> root = MakeRootByName(name);
    if (!root) return nullptr;
    root->BuildChildren();
    // Hidden children go before the numbering, so the ids belong to the entries that remain. Just
    // the root's own list is built here; sub-lists stay unbuilt. An unknown name has already
    // returned null above.
    root->DropHiddenChildren();
    root->NumberChildren();
    return root;
}

}  // namespace kx::test
