#include "auxdialogs/SmallDialogForms.h"

#include <vector>

#include "core/hub/DataEx.h"
#include "pages/PageHost.h"

namespace kx {
namespace {

// clang-format off
const DialogControlRow kLanguageRows[] = {
    {1750, ControlKind::Radio, 35},   {1751, ControlKind::Radio, 34},   {1752, ControlKind::Radio, 36},
    {1753, ControlKind::Radio, 37},   {1754, ControlKind::Radio, 38},   {1757, ControlKind::Radio, 39},
    {1756, ControlKind::Radio, 1865}, {1759, ControlKind::Radio, 1866}, {1, ControlKind::Button, 0},
};
const DialogControlRow kProtectRows[] = {
    {1659, ControlKind::Static, 379}, {1661, ControlKind::Edit, 0}, {1, ControlKind::Button, 0},
    {7, ControlKind::Button, 584},
};
const DialogControlRow kDebugCommandRows[] = {
    {1776, ControlKind::Edit, 0}, {1777, ControlKind::Edit, 0}, {1006, ControlKind::Button, 0},
    {1, ControlKind::Button, 0},
};
const DialogControlRow kWaitRows[] = {
    {2144, ControlKind::Static, 0},
};
const DialogControlRow kInputStringRows[] = {
    {2077, ControlKind::Static, 0}, {1856, ControlKind::Edit, 0}, {1, ControlKind::Button, 0},
    {2, ControlKind::Button, 584},
};
const DialogControlRow kHelpRows[] = {
    {2890, ControlKind::Edit, 0},   {2891, ControlKind::Static, 0}, {2893, ControlKind::Edit, 0},
    {2892, ControlKind::Static, 0}, {2894, ControlKind::Edit, 0},   {2895, ControlKind::Static, 0},
    {2886, ControlKind::Edit, 0},   {2888, ControlKind::Static, 0}, {2887, ControlKind::Static, 0},
    {1, ControlKind::Button, 0},
};
const DialogControlRow kPrintRows[] = {
    {1830, ControlKind::Static, 448}, {1834, ControlKind::Radio, 391}, {1835, ControlKind::Radio, 390},
    {1829, ControlKind::Static, 449}, {1836, ControlKind::Radio, 450}, {1837, ControlKind::Radio, 451},
    {1832, ControlKind::Static, 442}, {1346, ControlKind::ComboBox, 0}, {1833, ControlKind::Static, 455},
    {1841, ControlKind::Radio, 456},  {1840, ControlKind::Radio, 457},  {1, ControlKind::Button, 0},
    {2, ControlKind::Button, 584},
};
// {code, text id}
const int kPrintAdjustModeTable[][2] = {{1, 443}, {2, 444}, {3, 445}, {4, 446}, {5, 447}, {7, 0}};
// clang-format on

std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

}  // namespace

const DialogControlTable CDlgLanguage::kControls = MakeControlTable(kLanguageRows);
const DialogControlTable CDlgProtect::kControls = MakeControlTable(kProtectRows);
const DialogControlTable CDlgDebugCommand::kControls = MakeControlTable(kDebugCommandRows);
const DialogControlTable CDlgModelassMessage::kControls = MakeControlTable(kWaitRows);
const DialogControlTable CDlgInputString::kControls = MakeControlTable(kInputStringRows);
const DialogControlTable CDlgHelpMsg::kControls = MakeControlTable(kHelpRows);
const DialogControlTable CDlgPrint::kControls = MakeControlTable(kPrintRows);

// ---- language ----

CDlgLanguage::CDlgLanguage(IDialogControls& controls, DialogServices services, IPageHost* host,
                           int currentCode, bool firstStart)
    : CDialogForm(controls, std::move(services)), m_host(host), m_choice(currentCode, firstStart) {}

void CDlgLanguage::OnInitDialog() {
    SetCaption(Text(241));
    SetControlTexts(kControls);
    const int checked = m_choice.CheckedControl();
    for (const LanguageRow& row : kLanguageTable) m_c.SetChecked(row.control, row.control == checked);
}

void CDlgLanguage::OnRadio(int control) {
    m_choice.OnRadio(control);
    for (const LanguageRow& row : kLanguageTable) m_c.SetChecked(row.control, row.control == control);
}

bool CDlgLanguage::OnOK() {
    switch (m_choice.OnOK()) {
        case CLanguageChoice::Action::Close:
            return false;
        case CLanguageChoice::Action::Ask:
            if (!Message(Text(1672), MessageButtons::OkCancel)) return false;
            break;
        case CLanguageChoice::Action::Apply:
            break;
    }
    return m_host && m_host->ApplyLanguageAndRestart(m_choice.SelectedCode());
}

// ---- operation lock ----

CDlgProtect::CDlgProtect(IDialogControls& controls, DialogServices services, CDataEx& hub, ProtectMode mode,
                         std::wstring masterCode)
    : CDialogForm(controls, std::move(services)),
      m_hub(hub),
      m_mode(mode),
      m_masterCode(std::move(masterCode)) {}

void CDlgProtect::OnInitDialog() {
    SetCaption(Text(238));
    SetControlTexts(kControls);
    std::wstring stored;
    {
        const SettingsReadScope guard(m_hub.LockSettings());
        stored = m_hub.GetIniFile()->Password;
    }
    m_c.SetText(kPasswordEdit, LockPasswordShown(m_mode, stored));
}

bool CDlgProtect::OnOK() {
    m_result = OnProtectOK(m_mode, m_c.GetText(kPasswordEdit), m_hub, m_masterCode);
    if (m_result != ProtectResult::Wrong) return true;
    Message(Text(1127), MessageButtons::Ok);
    return false;
}

// ---- debug command ----

CDlgDebugCommand::CDlgDebugCommand(IDialogControls& controls, DialogServices services, CDevIoEx* link,
                                   CSlaveCommand* command)
    : CDialogForm(controls, std::move(services)), m_link(link), m_command(command) {}

void CDlgDebugCommand::OnInitDialog() {
    SetCaption(L"Debug Dialog");
}

DebugCommandOutcome CDlgDebugCommand::OnSend() {
    std::wstring reply = m_c.GetText(kReplyEdit);
    const DebugCommandOutcome outcome = SendDebugCommand(m_c.GetText(kCommandEdit), m_link, m_command, reply);
    if (outcome == DebugCommandOutcome::Query) m_c.SetText(kReplyEdit, WithCrLf(reply));
    return outcome;
}

// ---- wait message and text entry ----

std::wstring CDlgModelassMessage::WaitText(const DialogServices& services, int languageCode) {
    if (languageCode != 0 && services.text) return services.text(kWaitTextId);
    return L"CDlgModelassMessage Error!!";
}

DialogRect CDlgModelassMessage::CentreOn(const DialogRect& parent, const DialogRect& own) {
    DialogRect r;
    r.left = parent.left + (parent.Width() - own.Width()) / 2;
    r.top = parent.top + (parent.Height() - own.Height()) / 2;
    r.right = r.left + own.Width();
    r.bottom = r.top + own.Height();
    return r;
}

CDlgInputString::CDlgInputString(IDialogControls& controls, DialogServices services, std::wstring caption,
                                 int selectedModel)
    : CDialogForm(controls, std::move(services)), m_selectedModel(selectedModel) {
    SetCaption(std::move(caption));
}

void CDlgInputString::OnInitDialog() {
    m_c.Show(kNote, false);
    // Loggers other than the Kelmar take only some names on their drives: the note says which.
    if (m_selectedModel >= 0 && m_selectedModel != kx::kModelKelmar) {
        m_c.SetText(kNote, Text(525));
        m_c.Show(kNote, true);
    }
    m_c.SetText(2, Text(584));
    m_c.SetText(kEdit, std::wstring());
}

void CDlgInputString::OnOK(std::wstring& result) const {
    result = m_c.GetText(kEdit);
}

// ---- help and information ----

CDlgHelpMsg::CDlgHelpMsg(IDialogControls& controls, DialogServices services, int kind)
    : CDialogForm(controls, std::move(services)), m_kind(kind) {}

std::wstring CDlgHelpMsg::VersionText(int decimalMark) {
    return decimalMark == 2 ? L"2,72" : L"2.72";
}

std::wstring CDlgHelpMsg::HistoryText(const DialogServices& services) {
    std::vector<std::wstring> entries;
    for (int id = 2006; id <= 2014; ++id) {
        std::wstring text = services.text ? services.text(id) : std::wstring();
        if (text != L"<Now Printing>") entries.push_back(std::move(text));
    }
    std::wstring out;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) out += WithCrLf(*it) + L"\r\n\r\n";
    return out;
}

bool CDlgHelpMsg::OnShowWindow() {
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    SetCaption(Text(2003));
    const bool info = m_kind == kInformation;
    ShowControls({2895, 2886, 2891, 2893, 2892, 2894, 2888}, info);
    m_c.Show(2890, !info);
    if (info) {
        SetCaption(L"Tessaview " + Text(209));
        m_c.SetText(2895, Text(2005));
        m_c.SetText(2887, L"Tessaview for the KX data loggers");
        m_c.SetText(2891, Text(252));
        m_c.SetText(2893, VersionText(Services().decimalMark));
        m_c.SetText(2892, Text(253));
        m_c.SetText(2894, L"001");
        m_c.SetText(2886, HistoryText(Services()));
    } else {
        m_c.SetText(2887, std::wstring());
        m_c.SetText(2890, WithCrLf(Text(m_kind)));
    }
    return first;
}

// ---- print ----

CDlgPrint::CDlgPrint(IDialogControls& controls, DialogServices services, CDataEx& hub, int mode,
                     PrintView view)
    : CDialogForm(controls, std::move(services)), m_hub(hub), m_mode(mode), m_view(view) {}

bool CDlgPrint::StoredDataTab() const {
    const int t = m_view.tabType;
    return t == 5 || t == 6 || t == 9 || t == 10;
}

void CDlgPrint::OnInitDialog() {
    SetControlTexts(kControls);
    {
        const SettingsReadScope guard(m_hub.LockSettings());
        const AppSettingsRecord& r = *m_hub.GetIniFile();
        m_adjust = r.PrintAdjust;
        m_back = r.PrintBack;
        m_area = r.PrintArea;
        m_xAxis = r.PrintXAxis;
    }
    m_c.SetChecked(kOn, m_back == 1);
    m_c.SetChecked(kOff, m_back != 1);
    UpdatePrintArea();
    FillAdjustCombo();
    m_c.SetChecked(kView, m_xAxis == 1);
    m_c.SetChecked(kCursor, m_xAxis != 1);
    UpdateEnabling();
    const bool copy = m_mode == 1;
    ShowControls({1829, kAll, kWave, 1832, kAdjust, 1833, kView, kCursor}, !copy);
    SetCaption(Text(copy ? 73 : 242));
}

void CDlgPrint::UpdatePrintArea() {
    const bool yt = m_view.displayKind == 1;
    if (yt && m_view.tabType < 0) return;
    if (yt && StoredDataTab()) {
        m_c.SetChecked(kAll, m_area == 1);
        m_c.SetChecked(kWave, m_area != 1);
        EnableControls({kAll, kWave}, true);
        return;
    }
    m_c.SetChecked(kAll, true);
    m_c.SetChecked(kWave, false);
    EnableControls({kAll, kWave}, false);
}

void CDlgPrint::FillAdjustCombo() {
    if (m_view.tabType < 0) return;
    // Mode 5 fits the waveform of stored data only.
    const bool noFive = m_view.displayKind == 2 || !StoredDataTab();
    if (noFive && m_adjust == 5) m_adjust = 1;
    std::vector<std::pair<std::wstring, int>> items;
    for (const auto& row : kPrintAdjustModeTable) {
        if (row[0] == 7) break;
        if (row[0] == 5 && noFive) continue;
        items.emplace_back(Text(row[1]), row[0]);
    }
    FillCombo(kAdjust, items, m_adjust);
}

void CDlgPrint::UpdateEnabling() {
    const bool all = m_c.IsChecked(kAll);
    m_c.Enable(kAdjust, all);
    EnableControls({kView, kCursor, 1833}, !all);
}

void CDlgPrint::OnAreaClick() {
    UpdateEnabling();
}

void CDlgPrint::OnOK() {
    const SettingsWriteScope guard(m_hub.LockSettings());
    AppSettingsRecord& r = *m_hub.GetIniFile();
    r.PrintBack = m_c.IsChecked(kOn) ? 1 : 0;
    r.PrintArea = m_c.IsChecked(kAll) ? 1 : 0;
    // Without a current tab the list stays empty: the stored mode is kept rather than -1, which the
    // next print could not use.
    const int adjust = SelectedData(kAdjust);
    if (adjust >= 1) r.PrintAdjust = adjust;
    r.PrintXAxis = m_c.IsChecked(kView) ? 1 : 0;
}

}  // namespace kx
