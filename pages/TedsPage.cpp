/*
 * Runs the TEDS page of one logger channel: it sends the set, reset, save and load commands and
 * shows whether they worked. Each button reaches its handler through the table in OnCommand, and
 * the handlers share Send, which resolves the channel, fills the parameter record and, for file
 * commands, asks for the error code as well. After an accepted command the handler calls
 * GetAmpTeds and then UpdateButtons, so the Get and Cancel buttons follow the channel's flag in
 * the settings.
 */
#include "pages/TedsPage.h"

#include <chrono>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "pages/ids/BridgePageIds.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyTables.h"

namespace kx {

namespace {

using TK = PageControlKind;

const stPageControl kTedsControls[] = {
    {kPageIdUnitHead, TK::Static, 259},
    {IDC_TEDS_UNIT, TK::Edit, 9},
    {kPageIdChannelHead, TK::Static, 260},
    {IDC_TEDS_CHANNEL, TK::Edit, 9},
    {IDC_TEDS_GET_LABEL, TK::Static, 490},
    {IDC_TEDS_GET, TK::Button, 582},
    {IDC_TEDS_CANCEL_LABEL, TK::Static, 491},
    {IDC_TEDS_CANCEL, TK::Button, 582},
    {IDC_TEDS_SAVE_LABEL, TK::Static, 493},
    {IDC_TEDS_SAVE_NAME_LABEL, TK::Static, 309},
    {IDC_TEDS_SAVE_PATH, TK::Edit, 9},
    {IDC_TEDS_SAVE_BROWSE, TK::Button, 9},
    {IDC_TEDS_SAVE, TK::Button, 596},
    {IDC_TEDS_LOAD_LABEL, TK::Static, 492},
    {IDC_TEDS_LOAD_NAME_LABEL, TK::Static, 309},
    {IDC_TEDS_LOAD_PATH, TK::Edit, 9},
    {IDC_TEDS_LOAD_BROWSE, TK::Button, 9},
    {IDC_TEDS_LOAD, TK::Button, 597},
    {kPageIdCancel, TK::Button, 583},
};

// Repeats the text ids of the captions in kTedsControls, so a changed caption has to be changed in
// both tables. Edits and browse buttons have no row here.
constexpr stControlText kTedsTexts[] = {{kPageIdUnitHead, 259},
                                        {kPageIdChannelHead, 260},
                                        {IDC_TEDS_GET_LABEL, 490},
                                        {IDC_TEDS_GET, 582},
                                        {IDC_TEDS_CANCEL_LABEL, 491},
                                        {IDC_TEDS_CANCEL, 582},
                                        {IDC_TEDS_SAVE_LABEL, 493},
                                        {IDC_TEDS_SAVE_NAME_LABEL, 309},
                                        {IDC_TEDS_SAVE, 596},
                                        {IDC_TEDS_LOAD_LABEL, 492},
                                        {IDC_TEDS_LOAD_NAME_LABEL, 309},
                                        {IDC_TEDS_LOAD, 597},
                                        {kPageIdCancel, 583},
                                        {0, 0}};

// Highest flat channel number Send accepts: 1200 still goes out, 1201 is refused before a command
// is sent.
constexpr int kTedsMaxFlat = 1200;

}  // namespace

const PageTemplate& TedsPageTemplate() {
    static const PageTemplate page{
        IDD_TEDS_MENU, kTedsControls, static_cast<int>(sizeof(kTedsControls) / sizeof(kTedsControls[0]))};
    return page;
}

CDlgTedsMenu::CDlgTedsMenu(IPageHost* view, int unit, int channel, int channelFlag, IDialogControls* controls,
                           CDataEx* hub)
    : CDlgCommonMenu(IDD_TEDS_MENU, view, controls, hub),
      m_nUnit(unit),
      m_nChannel(channel),
      m_nChannelFlag(channelFlag),
      m_pause([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

int CDlgTedsMenu::OnInitDialog() {
    BindSelectedUnit();
    SetControlTexts(kTedsTexts);
    m_pControls->SetText(0, GetTextById(245, L"TEDS"));
    FillHeader();
    UpdateButtons();
    return 1;
}

// -1 also stands for settings without a record, so TedsFlag and Send test for a negative number
// before using it.
int CDlgTedsMenu::FlatChannel() const {
    CSettingParam* s = GetUnitSettings();
    return s && s->GetRecord() ? s->ToFlatChannel(m_nUnit, m_nChannel) : -1;
}

// Returns 0 both for a channel whose flag is 0 and for one that cannot be resolved.
int CDlgTedsMenu::TedsFlag() const {
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    return s && flat >= 0 ? s->GetChannelFlag(flat) : 0;
}

void CDlgTedsMenu::FillHeader() {
    CSettingParam* s = GetUnitSettings();
    if (!s || !s->GetRecord()) return;
    const int type = GetUnitSetting(*s->GetRecord(), m_nUnit).type;
    m_pControls->SetText(IDC_TEDS_UNIT, AsciiToPageText(FindTableRowById(type, UnitTypeTable).token));
    m_pControls->SetText(IDC_TEDS_CHANNEL, s->GetUnitChannelLabelAt(stChannelPos{m_nUnit, m_nChannel, 0}));
}

// The two buttons exclude each other: flag 1 leaves only Cancel enabled, another value only Get.
// Without settings both keep their state.
void CDlgTedsMenu::UpdateButtons() {
    if (!GetUnitSettings()) return;
    const bool set = TedsFlag() == 1;
    m_pControls->Enable(IDC_TEDS_GET, !set);
    m_pControls->Enable(IDC_TEDS_CANCEL, set);
}

bool CDlgTedsMenu::Send(int commandId, const std::wstring& path) {
    CSlaveCommand* command = GetUnitCommand();
    CSettingParam* s = GetUnitSettings();
    const int flat = FlatChannel();
    if (!command || !s || !s->GetRecord() || flat < 0 || flat > kTedsMaxFlat) return false;
    // Form 1 is the bare set or reset without a path. A file command gets form 2 even when its
    // path is empty, because the test also looks at the command id.
    stFunctionParam inp;
    // The file commands carry their path as a set does.
    inp.form = path.empty() && (commandId == kCmdAmpChxTedsSet || commandId == kCmdAmpChxTedsRes) ? 1 : 2;
    inp.channel = flat;
    inp.pos = s->ToUnitChannel(flat);
    inp.str2 = path;
    stFunctionParam out;
    if (command->FunctionCall(commandId, &inp, &out, 0) == 0) return false;
    if (commandId != kCmdAmpChxTedsSave && commandId != kCmdAmpChxTedsLoad) return true;
    // A file the logger cannot write or read (missing, not TEDS data) is refused through its
    // error queue, not the command's reply.
    stFunctionParam error;
    int code = 0;
    if (command->FunctionCall(kCmdStatErr, nullptr, &error, 0) == 0) return false;
    // An unreadable reply counts as a refusal; only one that parses to code 0 lets the file
    // command succeed.
    return ReadErrorCodeReply(error.str1, code) && code == 0;
}

void CDlgTedsMenu::OnGet() {
    if (!Send(kCmdAmpChxTedsSet, std::wstring())) {
        ShowResult(false);
        return;
    }
    // The command pointer needs no test here because Send has already failed without one.
    // GetAmpTeds runs before TedsFlag is read, so the message goes by the flag and not merely by
    // the command being accepted.
    GetUnitCommand()->GetAmpTeds(FlatChannel());
    ShowResult(TedsFlag() == 1);
    UpdateButtons();
}

void CDlgTedsMenu::OnCancelTeds() {
    if (!Send(kCmdAmpChxTedsRes, std::wstring())) {
        ShowResult(false);
        return;
    }
    // The pause lies between the reset and the query, and the default m_pause blocks the calling
    // thread for that second. Success means flag 0 here, the reverse of OnGet.
    m_pause(1000);
    GetUnitCommand()->GetAmpTeds(FlatChannel());
    ShowResult(TedsFlag() == 0);
    UpdateButtons();
}

// The result message comes first, so the pause and the new query start after ShowMessageBox
// returns. A refused command leaves the buttons untouched.
void CDlgTedsMenu::AfterFileCommand(bool sent) {
    ShowResult(sent);
    if (!sent) return;
    m_pause(1000);
    GetUnitCommand()->GetAmpTeds(FlatChannel());
    UpdateButtons();
}

void CDlgTedsMenu::OnSave() {
    AfterFileCommand(Send(kCmdAmpChxTedsSave, m_pControls->GetText(IDC_TEDS_SAVE_PATH)));
}

void CDlgTedsMenu::OnLoad() {
    AfterFileCommand(Send(kCmdAmpChxTedsLoad, m_pControls->GetText(IDC_TEDS_LOAD_PATH)));
}

// The logger's drive browser; a cancelled choice leaves the edit empty.
bool CDlgTedsMenu::Browse(int mode, std::wstring& path) {
    // A browser set in m_browse takes over completely. Otherwise a missing view or a negative slot
    // counts as a cancelled choice.
    if (m_browse) return m_browse(mode, path);
    const int variant = mode == 1 ? IPageHost::kBrowseTedsSave : IPageHost::kBrowseTedsLoad;
    return m_pView && m_nSlot >= 0 && m_pView->BrowseLoggerFile(m_nSlot, variant, path) == 1;
}

void CDlgTedsMenu::OnBrowseSave() {
    std::wstring path;
    if (!Browse(1, path)) path.clear();
    m_pControls->SetText(IDC_TEDS_SAVE_PATH, path);
}

void CDlgTedsMenu::OnBrowseLoad() {
    std::wstring path;
    if (!Browse(2, path)) path.clear();
    m_pControls->SetText(IDC_TEDS_LOAD_PATH, path);
}

void CDlgTedsMenu::ShowResult(bool success) {
    ShowMessageBox(GetTextById(success ? 1128 : 1129));
}

void CDlgTedsMenu::OnCommand(int id) {
    using P = CDlgTedsMenu;
    static constexpr PageCommand<P> kCommands[] = {
        {IDC_TEDS_GET, [](P& p, int) { p.OnGet(); }},
        {IDC_TEDS_CANCEL, [](P& p, int) { p.OnCancelTeds(); }},
        {IDC_TEDS_SAVE_BROWSE, [](P& p, int) { p.OnBrowseSave(); }},
        {IDC_TEDS_SAVE, [](P& p, int) { p.OnSave(); }},
        {IDC_TEDS_LOAD_BROWSE, [](P& p, int) { p.OnBrowseLoad(); }},
        {IDC_TEDS_LOAD, [](P& p, int) { p.OnLoad(); }},
        {kPageIdCancel, [](P& p, int) { p.OnOK(); }},  // Close
    };
    RunPageCommand(*this, kCommands, id);
}

}  // namespace kx
