#include "auxdialogs/SettingsPageForms.h"

#include <algorithm>
#include <cstdio>

#include "core/hub/DataEx.h"
#include "core/util/EncodedText.h"

namespace kx {
namespace {

// clang-format off
const DialogControlRow kCameraRows[] = {
    {2856, ControlKind::CheckBox, 1985}, {2107, ControlKind::Static, 1988}, {1332, ControlKind::ComboBox, 0},
    {2104, ControlKind::Static, 1986},   {2268, ControlKind::Edit, 0},      {1271, ControlKind::Button, 0},
    {2868, ControlKind::Static, 1987},   {2098, ControlKind::Static, 1991}, {2110, ControlKind::Static, 1996},
    {2262, ControlKind::Edit, 0},        {2861, ControlKind::Static, 1992}, {2862, ControlKind::Static, 1993},
    {2863, ControlKind::Static, 1994},
    {2857, ControlKind::Static, 1995}, {2858, ControlKind::Edit, 0}, {2859, ControlKind::Edit, 0}, {2860, ControlKind::Edit, 0},
    {2864, ControlKind::Static, 426},  {2865, ControlKind::Edit, 0}, {2866, ControlKind::Edit, 0}, {2867, ControlKind::Edit, 0},
    {2869, ControlKind::Static, 427},  {2870, ControlKind::Edit, 0}, {2871, ControlKind::Edit, 0}, {2872, ControlKind::Edit, 0},
    {2873, ControlKind::Static, 428},  {2874, ControlKind::Edit, 0}, {2875, ControlKind::Edit, 0}, {2876, ControlKind::Edit, 0},
    {2877, ControlKind::Static, 1974}, {2878, ControlKind::Edit, 0}, {2879, ControlKind::Edit, 0}, {2880, ControlKind::Edit, 0},
    {2881, ControlKind::Static, 430},  {2882, ControlKind::Edit, 0}, {2883, ControlKind::Edit, 0}, {2884, ControlKind::Edit, 0},
    {2885, ControlKind::Button, 2002}, {1, ControlKind::Button, 2017}, {2, ControlKind::Button, 584},
    {4, ControlKind::Button, 0},
};
const DialogControlRow kMailRows[] = {
    {1372, ControlKind::CheckBox, 598}, {1616, ControlKind::Static, 2059}, {1369, ControlKind::ComboBox, 0},
    {1602, ControlKind::Static, 348},   {1605, ControlKind::Static, 350},  {1375, ControlKind::Edit, 0},
    {1606, ControlKind::Static, 351},   {1381, ControlKind::Edit, 0},      {1383, ControlKind::Static, 0},
    {1607, ControlKind::Static, 352},   {1367, ControlKind::ComboBox, 0},  {1433, ControlKind::ComboBox, 0},
    {1608, ControlKind::Static, 353},   {1385, ControlKind::Edit, 0},      {1609, ControlKind::Static, 354},
    {1387, ControlKind::Edit, 0},       {1604, ControlKind::Static, 349},  {1419, ControlKind::Edit, 0},
    {1612, ControlKind::Static, 357},   {1420, ControlKind::Edit, 0},      {1613, ControlKind::Static, 358},
    {1431, ControlKind::Edit, 0},       {1614, ControlKind::Static, 359},  {1418, ControlKind::Edit, 0},
    {1610, ControlKind::Static, 355},   {1416, ControlKind::Edit, 0},      {1611, ControlKind::Static, 356},
    {1417, ControlKind::Edit, 0},       {1305, ControlKind::Button, 599},  {1, ControlKind::Button, 0},
    {2899, ControlKind::ComboBox, 0},
};
const DialogControlRow kExcelRows[] = {
    {1615, ControlKind::Static, 369}, {1500, ControlKind::ComboBox, 0}, {1618, ControlKind::Static, 371},
    {1502, ControlKind::Edit, 0},     {1306, ControlKind::Button, 0},   {1619, ControlKind::Static, 372},
    {1503, ControlKind::Edit, 0},     {1620, ControlKind::Static, 373}, {1382, ControlKind::ComboBox, 0},
    {1505, ControlKind::Edit, 0},     {1621, ControlKind::Static, 374}, {1504, ControlKind::Edit, 0},
    {2100, ControlKind::Static, 0},   {1617, ControlKind::Static, 370}, {1828, ControlKind::Edit, 0},
    {1, ControlKind::Button, 0},      {2899, ControlKind::ComboBox, 0},
};
// clang-format on

int FieldInt(const IDialogControls& c, int id) {
    return c.GetInt(id);
}

}  // namespace

const DialogControlTable CDlgCameraSetting::kControls = MakeControlTable(kCameraRows);
const DialogControlTable CDlgMailMenu::kControls = MakeControlTable(kMailRows);
const DialogControlTable CDlgExcelMenu::kControls = MakeControlTable(kExcelRows);

// ---- camera settings ----

const CDlgCameraSetting::NamePart CDlgCameraSetting::kParts[6] = {
    {2857, 2858, 2859, 2860},
    {2864, 2865, 2866, 2867},
    {2869, 2870, 2871, 2872},
    {2873, 2874, 2875, 2876},
    {2877, 2878, 2879, 2880},
    {2881, 2882, 2883, 2884},
};

namespace {

// The record's words of each name part: header (second and millisecond words), year, month, day,
// hour, minute.
uint16_t& LayoutWord(stNameLayout& layout, int part) {
    switch (part) {
        case 0:
            return layout.Second;
        case 1:
            return layout.Year;
        case 2:
            return layout.Month;
        case 3:
            return layout.Day;
        case 4:
            return layout.Hour;
        default:
            return layout.Minute;
    }
}

uint16_t& HeaderSize(stNameLayout& size) {
    return size.Milliseconds;
}

}  // namespace

CDlgCameraSetting::CDlgCameraSetting(IDialogControls& controls, DialogServices services, CDataEx& hub,
                                     std::wstring imageFolder, std::function<void(int)> applyToTabs)
    : CDialogForm(controls, std::move(services)),
      m_hub(hub),
      m_imageFolder(std::move(imageFolder)),
      m_applyToTabs(std::move(applyToTabs)) {}

void CDlgCameraSetting::OnInitDialog() {
    SetCaption(Text(1984));
    SetControlTexts(kControls);
    FillCombo(kAnalyze, {{Text(1989), 0}, {Text(1990), 1}}, 0);
    LoadControls();
    UpdateNameViews();
}

void CDlgCameraSetting::LoadControls() {
    const SettingsWriteScope guard(m_hub.LockSettings());
    AppSettingsRecord& r = *m_hub.GetIniFile();
    if (r.CameraPath.empty()) r.CameraPath = m_imageFolder;
    m_c.SetText(kPath, r.CameraPath);
    m_c.SetChecked(kUse, r.CameraFunc != 0);
    m_c.SetComboSelection(kAnalyze, r.CameraAnalyze == 1 ? 1 : 0);
    m_c.SetText(kSample, r.CameraFileName);
    for (int p = 0; p < 6; ++p) {
        m_c.SetInt(kParts[p].position, LayoutWord(r.CameraPosition, p));
        m_c.SetInt(kParts[p].size, p == 0 ? HeaderSize(r.CameraSize) : LayoutWord(r.CameraSize, p));
    }
}

void CDlgCameraSetting::SaveControls() {
    const SettingsWriteScope guard(m_hub.LockSettings());
    AppSettingsRecord& r = *m_hub.GetIniFile();
    r.CameraFunc = m_c.IsChecked(kUse) ? 1 : 0;
    r.CameraAnalyze = std::max(0, m_c.GetComboSelection(kAnalyze));
    r.CameraPath = m_c.GetText(kPath);
    r.CameraFileName = m_c.GetText(kSample);
    for (int p = 0; p < 6; ++p) {
        const auto word = [&](int id) {
            return static_cast<uint16_t>(std::clamp(FieldInt(m_c, id), 0, 65535));
        };
        LayoutWord(r.CameraPosition, p) = word(kParts[p].position);
        (p == 0 ? HeaderSize(r.CameraSize) : LayoutWord(r.CameraSize, p)) = word(kParts[p].size);
    }
}

std::wstring CDlgCameraSetting::NamePartText(const std::wstring& sample, int position, int size) {
    if (position < 0 || size <= 0 || static_cast<size_t>(position) >= sample.size()) return std::wstring();
    return sample.substr(static_cast<size_t>(position), static_cast<size_t>(size));
}

std::wstring CDlgCameraSetting::YearViewText(const std::wstring& sample, int position, int size) {
    static const wchar_t* const kPreview[] = {L"2019", L"201", L"20", L"2"};
    const std::wstring prefix = size >= 0 && size < 4 ? kPreview[size] : L"";
    return prefix + NamePartText(sample, position, size);
}

bool CDlgCameraSetting::IsNameField(int id) {
    for (int f : {2262, 2858, 2859, 2865, 2866, 2870, 2874, 2878, 2882})
        if (f == id) return true;
    return false;
}

void CDlgCameraSetting::UpdateNameViews() {
    const std::wstring sample = m_c.GetText(kSample);
    for (int p = 0; p < 6; ++p) {
        const int position = FieldInt(m_c, kParts[p].position), size = FieldInt(m_c, kParts[p].size);
        m_c.SetText(kParts[p].view,
                    p == 1 ? YearViewText(sample, position, size) : NamePartText(sample, position, size));
    }
}

bool CDlgCameraSetting::OnAnalyzeModeChanged() {
    const bool full = m_c.GetComboSelection(kAnalyze) == 1;
    ShowControls({2868, 2098, 2110, 2861, 2862, 2863}, full);
    for (const NamePart& part : kParts) ShowControls({part.label, part.position, part.size, part.view}, full);
    return full;
}

void CDlgCameraSetting::EnableByCameraUse() {
    const bool on = m_c.IsChecked(kUse);
    for (const DialogControlRow& row : kControls)
        if (row.id != kUse && row.id != 1 && row.id != 2 && row.id != kHelp && row.id != 4)
            m_c.Enable(row.id, on);
}

void CDlgCameraSetting::OnBrowseFolder(const std::wstring& chosen) {
    if (!chosen.empty()) m_c.SetText(kPath, chosen);
}

void CDlgCameraSetting::OnOK() {
    SaveControls();
    if (m_applyToTabs) m_applyToTabs(m_c.IsChecked(kUse) ? 1 : 0);
    Message(Text(2016), MessageButtons::Ok);
}

// ---- mail settings ----

int CDlgMailMenu::DefaultPort(int secure, int ssl) {
    if (secure == 0) return 25;
    switch (ssl) {
        case 1:
        case 2:
            return 465;
        case 3:
            return 587;
        default:
            return 25;
    }
}

CDlgMailMenu::CDlgMailMenu(IDialogControls& controls, DialogServices services, CDataEx& hub,
                           int32_t* unitMailEnable, std::shared_ptr<IMailSender> sender,
                           std::vector<SettingPageEntry> pages)
    : CDialogForm(controls, std::move(services)),
      m_hub(hub),
      m_unitMailEnable(unitMailEnable),
      m_sender(std::move(sender)),
      m_pages(std::move(pages)),
      m_presets(BuildMailPresetList()) {}

void CDlgMailMenu::OnInitDialog() {
    SetCaption(Text(217));
    SetControlTexts(kControls);
    LoadControls();
    UpdateEnableState();
    FillPageSelector(m_pages, kOwnCode);
    ShowServerFieldsByHost();
}

void CDlgMailMenu::LoadControls() {
    {
        const SettingsReadScope guard(m_hub.LockSettings());
        m_page = DecodeMailSetting(m_hub.GetIniFile()->Mail);
    }
    if (!m_unitMailEnable) return;
    m_c.SetChecked(kEnable, *m_unitMailEnable != 0);
    std::vector<std::pair<std::wstring, int>> presets;
    for (size_t i = 0; i < m_presets.size(); ++i) {
        const std::wstring text = Text(m_presets[i].textId);
        presets.emplace_back(text.empty() ? m_presets[i].label : text, static_cast<int>(i));
    }
    FillCombo(kPreset, presets, 0);
    m_c.SetText(kFrom, m_page.FromAddr);
    m_c.SetText(kServer, m_page.SMTPServ);
    m_c.SetInt(kPort, m_page.SMTPPort);
    m_c.SetText(kPortNote, L"Default: Port25");
    FillCombo(kSecure, {{Text(360), 0}, {Text(361), 1}, {Text(362), 2}, {Text(363), 3}}, m_page.SecType);
    FillCombo(kSsl, {{Text(365), 0}, {Text(366), 1}, {Text(367), 2}, {Text(368), 3}}, m_page.SslType);
    UpdateSecurityControls();
    m_c.SetText(kAccount, m_page.Account);
    m_c.SetText(kPassword, m_page.Password);
    m_c.SetText(kPopServer, m_page.POPServ);
    m_c.SetInt(kPopPort, m_page.POPPort);
    m_c.SetText(kTo, m_page.ToAddr);
    m_c.SetText(kCc, m_page.CCAddr);
    m_c.SetText(kTitle, m_page.Title);
}

void CDlgMailMenu::UpdateEnableState() {
    const bool on = m_c.IsChecked(kEnable);
    EnableControls({kPreset,
                    kFrom,
                    kServer,
                    kPort,
                    kPortNote,
                    kSecure,
                    kSsl,
                    kAccount,
                    kPassword,
                    kPopServer,
                    kPopPort,
                    kTitle,
                    kTo,
                    kCc,
                    kSendTest},
                   on);
    if (on) UpdateSecurityControls();
}

void CDlgMailMenu::UpdateSecurityControls() {
    const int secure = std::max(0, SelectedData(kSecure, 0));
    int ssl = std::max(0, SelectedData(kSsl, 0));
    bool account = true;
    if (secure == 0) {
        m_c.Enable(kSsl, false);
        m_c.SetComboSelection(kSsl, 0);
        ssl = 0;
        account = false;
    } else {
        m_c.Enable(kSsl, true);
        account = ssl != 0;
    }
    EnableControls({kAccount, kPassword}, account);
    const int port = DefaultPort(secure, ssl);
    m_c.SetInt(kPort, port);
    m_c.SetText(kPortNote, L"Default: Port" + std::to_wstring(port));
}

void CDlgMailMenu::OnPresetChanged() {
    const int index = m_c.GetComboSelection(kPreset);
    if (index < 0 || index >= static_cast<int>(m_presets.size())) return;
    stMailSetting values = m_presets[static_cast<size_t>(index)].values;
    // The relay's password is held encoded, as the application's record holds it.
    if (!values.Password.empty()) values.Password = CEncryptionCompoundMainParam().Decode(values.Password);
    m_c.SetText(kServer, values.SMTPServ);
    ShowServerFieldsByHost();
    m_c.SetInt(kPort, values.SMTPPort);
    m_c.SetText(kPortNote, L"Default: Port" + std::to_wstring(values.SMTPPort));
    m_c.SetText(kAccount, values.Account);
    m_c.SetText(kPassword, values.Password);
    SelectData(kSecure, values.SecType);
    SelectData(kSsl, values.SslType);
    m_c.SetText(kFrom, values.FromAddr);
    UpdateSecurityControls();
}

void CDlgMailMenu::ShowServerFieldsByHost() {
    const std::wstring relay = GetRelayHostName();
    const bool isRelay = !relay.empty() && m_c.GetText(kServer) == relay;
    if (isRelay) m_c.SetComboSelection(kPreset, 1);
    // The relay's account is never shown.
    ShowControls({kServer,
                  kPort,
                  kPortNote,
                  kAccount,
                  kPassword,
                  kSecure,
                  kSsl,
                  kFrom,
                  1605,
                  1606,
                  1607,
                  1608,
                  1609,
                  1604},
                 !isRelay);
}

void CDlgMailMenu::ReadControls() {
    m_page.Flag = m_c.IsChecked(kEnable) ? 1 : 0;
    m_page.SecType = std::max(0, SelectedData(kSecure, 0));
    m_page.SslType = std::max(0, SelectedData(kSsl, 0));
    const std::wstring server = m_c.GetText(kServer);
    if (!server.empty()) m_page.SMTPServ = server;
    m_page.SMTPPort = m_c.GetInt(kPort);
    m_page.POPServ = m_c.GetText(kPopServer);
    m_page.POPPort = m_page.POPServ.empty() ? 0 : m_c.GetInt(kPopPort);
    m_page.Account = m_c.GetText(kAccount);
    m_page.Password = m_c.GetText(kPassword);
    m_page.FromAddr = m_c.GetText(kFrom);
    m_page.ToAddr = m_c.GetText(kTo);
    m_page.CCAddr = m_c.GetText(kCc);
    m_page.Title = m_c.GetText(kTitle);
    m_page.Message = L"Send Test Mail.";
}

void CDlgMailMenu::OnOK() {
    if (!m_unitMailEnable) return;
    ReadControls();
    {
        const SettingsWriteScope guard(m_hub.LockSettings());
        m_hub.GetIniFile()->Mail = EncodeMailSetting(m_page);
    }
    // The logger keeps its switch; the account stays in the application's record only, so no
    // password is held in the clear beside it.
    *m_unitMailEnable = m_page.Flag;
}

std::wstring CDlgMailMenu::OnSendTest() {
    MailServices services;
    services.sender = m_sender;
    CMail2 mail(std::move(services));
    ReadControls();
    const std::wstring text = MailResultText(mail.RunSendSequence(m_page));
    Message(text, MessageButtons::Ok);
    return text;
}

// ---- direct Excel ----

CDlgExcelMenu::CDlgExcelMenu(IDialogControls& controls, DialogServices services, stExcelSetting* unit,
                             std::function<void(const stExcelSetting&)> storeSaved,
                             std::vector<SettingPageEntry> pages)
    : CDialogForm(controls, std::move(services)),
      m_unit(unit),
      m_storeSaved(std::move(storeSaved)),
      m_pages(std::move(pages)) {}

void CDlgExcelMenu::OnInitDialog() {
    SetCaption(Text(219));
    SetControlTexts(kControls);
    LoadControls();
    FillPageSelector(m_pages, kOwnCode);
}

std::wstring CDlgExcelMenu::ShortTemplatePath(const std::wstring& path) {
    if (path.size() <= 35) return path;
    return L"..." + path.substr(path.size() - 32);
}

void CDlgExcelMenu::LoadControls() {
    if (!m_unit) return;
    m_page = *m_unit;
    FillCombo(kEnable, {{Text(677), 1}, {Text(678), 2}}, m_page.Enable);
    ShowTemplatePath();
    m_c.SetText(kSheet, m_page.Sheet);
    FillColumnCombo();
    m_c.SetInt(kRow, m_page.Row);
    m_c.SetInt(kNextSheet, m_page.Limit);
    m_c.SetText(kNote, L"(1000 to 1048576 or 0 is unlimited)");
    UpdateEnableState();
}

void CDlgExcelMenu::ShowTemplatePath() {
    m_c.SetText(kTemplate, ShortTemplatePath(m_page.Template));
}

std::wstring CDlgExcelMenu::ToolTipText(int id) const {
    if (id == kTemplate) return m_page.Template;
    if (id == kSheet) return m_page.Sheet;
    return L"";
}

void CDlgExcelMenu::FillColumnCombo() {
    std::vector<std::pair<std::wstring, int>> columns;
    for (int i = 0; i < 26; ++i) columns.emplace_back(std::wstring(1, static_cast<wchar_t>(L'A' + i)), i);
    FillCombo(kColumn, columns, m_page.Col);
}

void CDlgExcelMenu::UpdateEnableState() {
    m_c.Enable(kEnable, true);
    EnableControls({kSampling, kBrowse, kTemplate, kSheet, kColumn, kRow, kNextSheet, kNote},
                   m_page.Enable == 2);
}

void CDlgExcelMenu::OnEnableChanged() {
    m_page.Enable = m_c.GetComboSelection(kEnable) == 1 ? 2 : 1;
    UpdateEnableState();
}

void CDlgExcelMenu::OnBrowseTemplate(const std::wstring& path) {
    if (path.empty()) return;
    m_page.Template = path;
    ShowTemplatePath();
}

void CDlgExcelMenu::OnSheetChanged() {
    m_page.Sheet = m_c.GetText(kSheet);
}

void CDlgExcelMenu::OnColumnChanged() {
    m_page.Col = std::max(0, m_c.GetComboSelection(kColumn));
}

void CDlgExcelMenu::OnRowChanged() {
    const int v = m_c.GetInt(kRow);
    if (v > 0) {
        const int n = m_c.GetInt(kNextSheet);
        if (n != 0 && n < v) m_c.SetInt(kRow, n - 1);
    }
    m_page.Row = m_c.GetInt(kRow);
}

void CDlgExcelMenu::OnNextSheetChanged() {
    SetError(kNextSheet, false);
    bool valid = false;
    const int n = m_c.GetInt(kNextSheet, &valid);
    bool ok = valid && (n == 0 || (n >= 1000 && n <= 1048576));
    if (ok && m_page.Row > 1000 && n < m_page.Row) ok = false;
    if (ok)
        m_page.Limit = n;
    else
        SetError(kNextSheet, true);
}

void CDlgExcelMenu::OnOkButton() {
    if (!m_unit) return;
    m_page.Sheet = m_c.GetText(kSheet);
    m_page.Col = std::max(0, m_c.GetComboSelection(kColumn));
    m_page.Row = m_c.GetInt(kRow);
    // The sampling field is never shown or filled: the stored sampling stays (rather than 0).
    *m_unit = m_page;
    if (m_storeSaved) m_storeSaved(m_page);
}

}  // namespace kx
