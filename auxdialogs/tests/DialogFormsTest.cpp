// The auxiliary dialogs' forms over memory controls laid out as their templates declare them: what
// each shows, what its handlers change and what OK stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxdialogs/SettingsPageForms.h"
#include "auxdialogs/SmallDialogForms.h"
#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/util/EncodedText.h"
#include "pages/PageHost.h"
#include "pages/tests/NullPageHost.h"

namespace kx::test {
namespace {

// The id is readable in the text, so an expectation such as "T241" checks which text id a dialog
// asked for, whatever the language.
std::wstring TestText(int id) {
    return L"T" + std::to_wstring(id);
}

// Texts "T<id>"; message boxes recorded and answered with `answer`.
struct FormRig {
    // Filled from the dialog's own control table, so a handler that names a control works on the
    // same ids as the real template.
    CMemoryDialogControls controls;
    std::vector<std::wstring> messages;
    // Read when a message is shown, not when Services is called, so a test may change it between
    // two clicks.
    bool answer = true;
    // Copied by Services, so it has to be set before that call to have an effect.
    int decimalMark = 1;

    explicit FormRig(DialogControlTable table) { AddTableControls(controls, table); }
    // The message handler keeps a pointer to this rig, so the rig must outlive the dialog that is
    // given these services.
    DialogServices Services() {
        DialogServices s;
        s.text = TestText;
        s.message = [this](const std::wstring& text, MessageButtons) {
            messages.push_back(text);
            return answer;
        };
        s.decimalMark = decimalMark;
        return s;
    }
};

// Notes each language code it is asked to apply and answers with `saved`, so a test can tell a
// refused question from an applied change.
class RecordingPageHost : public CNullPageHost {
public:
    std::vector<int> applied;
    bool saved = true;
    bool ApplyLanguageAndRestart(int code) override {
        applied.push_back(code);
        return saved;
    }
};

TEST(LanguageDialog, FirstStartAppliesAndAChangeAsksFirst) {
    {
        FormRig rig(CDlgLanguage::kControls);
        RecordingPageHost host;
        // The last argument marks a first start, and the 2 before it is the current language code,
        // which OnInitDialog shows by checking button 1750.
        CDlgLanguage dialog(rig.controls, rig.Services(), &host, 2, true);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.Caption(), L"T241");
        EXPECT_TRUE(rig.controls.IsChecked(1750));
        EXPECT_EQ(rig.controls.GetText(1756), L"T1865");
        EXPECT_TRUE(dialog.OnOK());  // no question on a first start
        EXPECT_TRUE(rig.messages.empty());
        // The code already current is applied all the same on a first start, without any click.
        EXPECT_EQ(host.applied, std::vector<int>{2});
    }
    {
        FormRig rig(CDlgLanguage::kControls);
        RecordingPageHost host;
        CDlgLanguage dialog(rig.controls, rig.Services(), &host, 1, false);
        dialog.OnInitDialog();
        EXPECT_FALSE(dialog.OnOK());  // nothing clicked: closes without a change
        dialog.OnRadio(1751);         // the checked button again still asks
        // With the answer No, the question is asked once and nothing reaches the host; OnOK
        // returns false as it does when nothing was clicked.
        rig.answer = false;
        EXPECT_FALSE(dialog.OnOK());
        EXPECT_EQ(rig.messages, std::vector<std::wstring>{L"T1672"});
        EXPECT_TRUE(host.applied.empty());
        // Selecting another button moves the check away from 1751. Button 1757 stands for code 5,
        // so ids and codes do not run in parallel.
        dialog.OnRadio(1757);
        EXPECT_TRUE(rig.controls.IsChecked(1757));
        EXPECT_FALSE(rig.controls.IsChecked(1751));
        rig.answer = true;
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_EQ(host.applied, std::vector<int>{5});
    }
}

TEST(ProtectDialog, SetShowsThePasswordAndAWrongOneKeepsTheDialog) {
    CDataEx hub;
    // The hub holds the password in its stored form, so the Set dialog has to decode it before it
    // can show "Bench7".
    hub.GetIniFile()->Password = LockPasswordToStore(L"Bench7");
    FormRig set(CDlgProtect::kControls);
    CDlgProtect setter(set.controls, set.Services(), hub, ProtectMode::Set);
    setter.OnInitDialog();
    EXPECT_EQ(set.controls.GetText(CDlgProtect::kPasswordEdit), L"Bench7");
    EXPECT_EQ(set.controls.GetText(CDlgProtect::kCancel), L"T584");

    FormRig rig(CDlgProtect::kControls);
    // The unlocking password comes in as the last argument. "bench7" typed below equals neither
    // this one nor, because of its first letter, the stored "Bench7".
    CDlgProtect dialog(rig.controls, rig.Services(), hub, ProtectMode::Unlock, L"4711");
    dialog.OnInitDialog();
    EXPECT_EQ(rig.controls.GetText(CDlgProtect::kPasswordEdit), L"");
    // The memory controls run no handlers, so text set here is seen when OnOK reads the edit.
    rig.controls.SetText(CDlgProtect::kPasswordEdit, L"bench7");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(rig.messages, std::vector<std::wstring>{L"T1127"});
    EXPECT_EQ(rig.controls.GetText(CDlgProtect::kPasswordEdit), L"bench7");  // stays with the typed text
    rig.controls.SetText(CDlgProtect::kPasswordEdit, L"4711");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.Result(), ProtectResult::Unlocked);

    // Set mode stores the new one in the protected form.
    set.controls.SetText(CDlgProtect::kPasswordEdit, L"Neu");
    // This is the first dialog again, still open since the start of the test; OnOK takes the text
    // its edit holds now.
    EXPECT_TRUE(setter.OnOK());
    // The stored form is decoded before the comparison, as the hub keeps the encoded text and not
    // what was typed.
    EXPECT_EQ(DecodeProtectedText(hub.GetIniFile()->Password), L"Neu");
}

TEST(DebugCommandDialog, QueryReplyShownCommandLeavesTheReply) {
    CommandRig rig;
    FormRig form(CDlgDebugCommand::kControls);
    // The dialog works on the rig's link and command object through plain pointers, so `rig` is
    // declared first and outlives it.
    CDlgDebugCommand dialog(form.controls, form.Services(), &rig.link, rig.command.get());
    dialog.OnInitDialog();
    form.controls.SetText(CDlgDebugCommand::kCommandEdit, L"*IDN?");
    // The question mark decides that a reply is read; ":STAT:REM OFF" below has none and is sent
    // as a plain command.
    EXPECT_EQ(dialog.OnSend(), DebugCommandOutcome::Query);
    const std::wstring reply = form.controls.GetText(CDlgDebugCommand::kReplyEdit);
    // rfind with start position 0 can match at the very beginning alone, so this tests that the
    // reply starts with "*IDN ".
    EXPECT_EQ(reply.rfind(L"*IDN ", 0), 0u);
    form.controls.SetText(CDlgDebugCommand::kCommandEdit, L":STAT:REM OFF");
    EXPECT_EQ(dialog.OnSend(), DebugCommandOutcome::Command);
    // A plain command brings no reply, so the edit goes on showing that of the last query instead
    // of being emptied.
    EXPECT_EQ(form.controls.GetText(CDlgDebugCommand::kReplyEdit), reply);
    // A typed line break would make two commands: refused, nothing sent.
    form.controls.SetText(CDlgDebugCommand::kCommandEdit, L"*RST\r\n*IDN?");
    EXPECT_EQ(dialog.OnSend(), DebugCommandOutcome::Refused);

    FormRig none(CDlgDebugCommand::kControls);
    // Null pointers are allowed here: OnSend reports NoLink instead of using them, even for a
    // well-formed query.
    CDlgDebugCommand unbound(none.controls, none.Services(), nullptr, nullptr);
    none.controls.SetText(CDlgDebugCommand::kCommandEdit, L"*IDN?");
    EXPECT_EQ(unbound.OnSend(), DebugCommandOutcome::NoLink);
}

TEST(WaitAndEntry, WaitTextCentringAndTheEntryNote) {
    FormRig rig(CDlgModelassMessage::kControls);
    // Kind 0 has no text id of its own and yields a fixed error text, while kind 2 is looked up
    // through the services.
    EXPECT_EQ(CDlgModelassMessage::WaitText(rig.Services(), 0), L"CDlgModelassMessage Error!!");
    EXPECT_EQ(CDlgModelassMessage::WaitText(rig.Services(), 2), L"T2080");
    // Integer halves; a parent partly off screen puts the window off screen too.
    EXPECT_EQ(CDlgModelassMessage::CentreOn({-300, -50, 101, 351}, {0, 0, 222, 66}),
              (DialogRect{-211, 117, 11, 183}));

    struct Case {
        int model;
        bool note;
    };
    // The note depends on the model: shown for 1 and 10, hidden for 4 and for -1.
    for (const Case& c : {Case{-1, false}, Case{4, false}, Case{1, true}, Case{10, true}}) {
        FormRig entry(CDlgInputString::kControls);
        CDlgInputString dialog(entry.controls, entry.Services(), L"New folder", c.model);
        dialog.OnInitDialog();
        EXPECT_EQ(entry.controls.IsShown(CDlgInputString::kNote), c.note) << c.model;
        EXPECT_EQ(dialog.Caption(), L"New folder");
        // Starts with a text so that the check below proves an overwrite; an untouched result
        // would still read "old".
        std::wstring result = L"old";
        dialog.OnOK(result);
        EXPECT_EQ(result, L"");  // an empty edit stores an empty text
    }
}

TEST(HelpWindow, InformationAndHelpKinds) {
    FormRig rig(CDlgHelpMsg::kControls);
    // Set before Services is called, since the mark is copied there; it turns the version "2.72"
    // into "2,72".
    rig.decimalMark = 2;
    DialogServices services = rig.Services();
    // Replaces the rig's texts after Services has filled them. Ids 2008 and 2012 give the
    // placeholder text, and id 2006 has a bare line feed in it.
    services.text = [](int id) {
        if (id == 2008 || id == 2012) return std::wstring(L"<Now Printing>");
        if (id == 2006) return std::wstring(L"1.0\nfirst");
        return TestText(id);
    };
    CDlgHelpMsg info(rig.controls, services, CDlgHelpMsg::kInformation);
    EXPECT_TRUE(info.OnShowWindow());
    EXPECT_FALSE(info.OnShowWindow());  // the owner hears of the first showing only
    EXPECT_EQ(rig.controls.GetText(2893), L"2,72");
    EXPECT_EQ(rig.controls.GetText(2894), L"001");
    // The history runs from id 2014 down to 2006, a blank line after each entry. The two entries
    // with the placeholder text are left out, and the line feed inside the last one has become CR
    // LF.
    EXPECT_EQ(rig.controls.GetText(2886),
              L"T2014\r\n\r\nT2013\r\n\r\nT2011\r\n\r\nT2010\r\n\r\nT2009\r\n\r\nT2007\r\n\r\n1."
              L"0\r\nfirst\r\n\r\n");
    EXPECT_TRUE(rig.controls.IsShown(2886));
    EXPECT_FALSE(rig.controls.IsShown(2890));

    // The kind is switched on the existing window; the next OnShowWindow swaps the controls. The
    // kind's number is also the id of the help text, 2004.
    info.SetKind(2004);
    info.OnShowWindow();
    EXPECT_TRUE(rig.controls.IsShown(2890));
    EXPECT_EQ(rig.controls.GetText(2890), L"T2004");
    // None of the controls of the information view may remain visible behind the help text.
    for (int id : {2895, 2886, 2891, 2893, 2892, 2894, 2888}) EXPECT_FALSE(rig.controls.IsShown(id)) << id;
    EXPECT_EQ(CDlgHelpMsg::VersionText(1), L"2.72");
}

TEST(PrintDialog, AreaAndAdjustModesFollowTheDisplay) {
    struct Case {
        int displayKind, tabType, storedAdjust;
        int entries, selectedCode;
        bool areaEnabled;
    };
    const Case cases[] = {
        {1, 5, 5, 5, 5, true},    // Y-T of stored data: all five modes, the area is the user's
        {1, 1, 5, 4, 1, false},   // a live tab: no mode 5; the whole area
        {2, 9, 5, 4, 1, false},   // X-Y: no mode 5 either
        {3, 10, 3, 5, 3, false},  // FFT on stored data: mode 5 offered, area fixed
    };
    for (const Case& c : cases) {
        CDataEx hub;
        // A stored mode can be missing from the list for this display. Mode 5 with a live tab or
        // X-Y then selects 1, while a stored 3 that is offered stays selected.
        hub.GetIniFile()->PrintAdjust = c.storedAdjust;
        hub.GetIniFile()->PrintArea = 0;
        FormRig rig(CDlgPrint::kControls);
        CDlgPrint dialog(rig.controls, rig.Services(), hub, 0, {c.displayKind, c.tabType});
        dialog.OnInitDialog();
        EXPECT_EQ(rig.controls.GetComboCount(CDlgPrint::kAdjust), c.entries)
            << c.displayKind << "/" << c.tabType;
        // Compares the code attached to the selected entry and not its index, as the list does not
        // contain the same modes in each case.
        EXPECT_EQ(dialog.SelectedData(CDlgPrint::kAdjust), c.selectedCode);
        EXPECT_EQ(rig.controls.IsEnabled(CDlgPrint::kAll), c.areaEnabled);
        EXPECT_EQ(dialog.Caption(), L"T242");
    }

    // Wave ticked: the adjust list off, the X-axis area on; OK stores the choices.
    CDataEx hub;
    hub.GetIniFile()->PrintArea = 0;
    hub.GetIniFile()->PrintAdjust = 2;
    FormRig rig(CDlgPrint::kControls);
    CDlgPrint dialog(rig.controls, rig.Services(), hub, 0, {1, 5});
    dialog.OnInitDialog();
    EXPECT_TRUE(rig.controls.IsChecked(CDlgPrint::kWave));
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgPrint::kAdjust));
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgPrint::kCursor));
    // Setting one check does not count on another being cleared, so the test changes both before
    // it calls the click handler.
    rig.controls.SetChecked(CDlgPrint::kWave, false);
    rig.controls.SetChecked(CDlgPrint::kAll, true);
    // The enabled states follow from the checks when this runs: with kAll the adjust list comes on
    // and the X-axis area goes off.
    dialog.OnAreaClick();
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgPrint::kAdjust));
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgPrint::kView));
    rig.controls.SetChecked(CDlgPrint::kOn, true);
    rig.controls.SetChecked(CDlgPrint::kOff, false);
    dialog.OnOK();
    // The area went from 0, the wave, to 1, the whole; the untouched adjust mode is written back
    // as the 2 it was.
    EXPECT_EQ(hub.GetIniFile()->PrintArea, 1);
    EXPECT_EQ(hub.GetIniFile()->PrintBack, 1);
    EXPECT_EQ(hub.GetIniFile()->PrintAdjust, 2);

    // The display copy shows only the background choice; without a current tab OK keeps the stored
    // adjust mode (never -1).
    FormRig copyRig(CDlgPrint::kControls);
    // The 1 before the braces selects the display copy, and tab type -1 means that no tab is
    // current.
    CDlgPrint copy(copyRig.controls, copyRig.Services(), hub, 1, {1, -1});
    copy.OnInitDialog();
    EXPECT_EQ(copy.Caption(), L"T73");
    for (int id : {1829, 1836, 1837, 1832, 1346, 1833, 1841, 1840})
        EXPECT_FALSE(copyRig.controls.IsShown(id)) << id;
    EXPECT_TRUE(copyRig.controls.IsShown(CDlgPrint::kOn));
    // With no tab there is no valid adjust selection to read, so the 2 stored by the first dialog
    // has to survive this OK.
    copy.OnOK();
    EXPECT_EQ(hub.GetIniFile()->PrintAdjust, 2);
}

TEST(CameraSettingDialog, ViewsPathAndOk) {
    CDataEx hub;
    FormRig rig(CDlgCameraSetting::kControls);
    // Starts at -1, a value OK does not produce here, so the final check proves that the callback
    // ran.
    int applied = -1;
    CDlgCameraSetting dialog(
        rig.controls, rig.Services(), hub, L"C:\\Data\\Image", [&](int func) { applied = func; });
    dialog.OnInitDialog();
    EXPECT_EQ(hub.GetIniFile()->CameraPath, L"C:\\Data\\Image");  // an empty path is stored at once
    EXPECT_EQ(rig.controls.GetText(CDlgCameraSetting::kPath), L"C:\\Data\\Image");
    // The preview name is cut by the stored positions and sizes into these six parts, in the order
    // of kParts.
    const wchar_t* views[] = {L"ImageTest", L"2019", L"10", L"20", L"12", L"34"};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(rig.controls.GetText(CDlgCameraSetting::kParts[p].view), views[p]) << p;

    // Year at 12, two digits: the preview's "20" and the "19" found there.
    rig.controls.SetInt(2865, 12);
    rig.controls.SetInt(2866, 2);
    dialog.UpdateNameViews();
    EXPECT_EQ(rig.controls.GetText(2867), L"2019");
    rig.controls.SetInt(2858, 200);  // outside the name: nothing
    dialog.UpdateNameViews();
    EXPECT_EQ(rig.controls.GetText(2860), L"");

    // Entry 0 turns the analysis of the name off: the handler answers false and the position
    // fields disappear.
    rig.controls.SetComboSelection(CDlgCameraSetting::kAnalyze, 0);
    EXPECT_FALSE(dialog.OnAnalyzeModeChanged());
    EXPECT_FALSE(rig.controls.IsShown(2865));
    // Without the camera the browse button is disabled, but the help and the check box itself stay
    // enabled; otherwise the camera could not be switched on again.
    rig.controls.SetChecked(CDlgCameraSetting::kUse, false);
    dialog.EnableByCameraUse();
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgCameraSetting::kBrowse));
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgCameraSetting::kHelp));
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgCameraSetting::kUse));
    // Help asks for the help window of the name settings.
    int helpKind = 0;
    // The callback is a member set after construction; the dialog passes the help kind on, 2004,
    // which the help window takes as its text id.
    dialog.showHelp = [&](int kind) { helpKind = kind; };
    dialog.OnHelp();
    EXPECT_EQ(helpKind, 2004);

    rig.controls.SetChecked(CDlgCameraSetting::kUse, true);
    dialog.OnBrowseFolder(L"D:\\Cam");
    dialog.OnOK();
    const AppSettingsRecord& r = *hub.GetIniFile();
    EXPECT_EQ(r.CameraFunc, 1);
    EXPECT_EQ(r.CameraPath, L"D:\\Cam");
    // The edited values are in the store after OK. The out-of-range 200 is kept as well: it
    // empties the view but is not rejected.
    EXPECT_EQ(r.CameraPosition.Year, 12);
    EXPECT_EQ(r.CameraSize.Year, 2);
    EXPECT_EQ(r.CameraPosition.Second, 200);  // the header's position
    // Nine is the length of "ImageTest", the header part of the preview name; the record keeps the
    // header in the fields Second and Milliseconds.
    EXPECT_EQ(r.CameraSize.Milliseconds, 9);  // and its size
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(rig.messages, std::vector<std::wstring>{L"T2016"});
    EXPECT_EQ(hub.GetWorkerSettings().CameraPosition.Year, 12);  // the loaders' copy follows
}

// Stands in for the mail sender: keeps each setting as it arrives, already decoded, and reports
// success, so no mail leaves the test.
class PageMailSender : public IMailSender {
public:
    std::vector<stMailSetting> calls;
    bool SendMail(const stMailSetting& decoded, std::wstring& reply) override {
        calls.push_back(decoded);
        reply = L"OK";
        return true;
    }
};

TEST(MailSettingsPage, PortsPresetsAndWhatOkStores) {
    // The relay is process-wide and is cleared at the end of this test. Its password is given in
    // encoded form, and the page shows it decoded as "relaypass".
    SetMailRelay({L"relay.example.com",
                  L"alarm@relay.example.com",
                  L"relayuser",
                  CEncryptionCompoundMainParam().Encode(L"relaypass")});
    CDataEx hub;
    stMailSetting stored;
    stored.SMTPServ = L"smtp.site.example";
    stored.SMTPPort = 2525;
    stored.SecType = 1;
    stored.SslType = 3;
    stored.Account = L"bench";
    stored.Password = L"Secret1";
    // The record is stored encoded, as the page decodes what it reads from the hub; the password
    // edit then shows "Secret1".
    hub.GetIniFile()->Mail = EncodeMailSetting(stored);
    // Owned by the caller and written through the pointer at OK, so it must outlive the page.
    int32_t unitEnable = 1;
    auto sender = std::make_shared<PageMailSender>();
    FormRig rig(CDlgMailMenu::kControls);
    CDlgMailMenu page(rig.controls, rig.Services(), hub, &unitEnable, sender, {{L"Mail", 11}, {L"Excel", 7}});
    page.OnInitDialog();
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPort), L"587");  // the port follows the codes
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPortNote), L"Default: Port587");
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPassword), L"Secret1");
    EXPECT_TRUE(rig.controls.IsShown(CDlgMailMenu::kServer));

    // Secure code 0: encryption entry 0, port 25, no account.
    rig.controls.SetComboSelection(CDlgMailMenu::kSecure, 0);
    // Choosing an entry in the memory controls triggers nothing, so the handler is called by hand;
    // it then sets the encryption entry, the port and the enabled states.
    page.UpdateSecurityControls();
    EXPECT_EQ(rig.controls.GetComboSelection(CDlgMailMenu::kSsl), 0);
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgMailMenu::kAccount));
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPort), L"25");

    // The relay preset hides the server and the account; a provider shows them again, emptied.
    rig.controls.SetComboSelection(CDlgMailMenu::kPreset, 1);
    page.OnPresetChanged();
    EXPECT_FALSE(rig.controls.IsShown(CDlgMailMenu::kServer));
    EXPECT_FALSE(rig.controls.IsShown(CDlgMailMenu::kPassword));
    // The hidden edit still receives the relay's password: hiding a control does not keep its
    // value from being filled in.
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPassword), L"relaypass");
    rig.controls.SetComboSelection(CDlgMailMenu::kPreset, 2);
    page.OnPresetChanged();
    EXPECT_TRUE(rig.controls.IsShown(CDlgMailMenu::kServer));
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kAccount), L"");
    EXPECT_EQ(rig.controls.GetText(CDlgMailMenu::kPort), L"587");

    // A cleared server keeps the stored one; OK stores the account scrambled and the switch.
    rig.controls.SetText(CDlgMailMenu::kServer, L"");
    rig.controls.SetText(CDlgMailMenu::kAccount, L"ops");
    rig.controls.SetText(CDlgMailMenu::kPassword, L"Secret2");
    rig.controls.SetChecked(CDlgMailMenu::kEnable, false);
    page.OnOK();
    // A copy of the stored record as it is, so that both the scrambled password and its decoded
    // form can be checked.
    const stMailSetting held = hub.GetIniFile()->Mail;
    EXPECT_NE(held.Password, L"Secret2");
    const stMailSetting back = DecodeMailSetting(held);
    EXPECT_EQ(back.SMTPServ, L"smtp.site.example");
    EXPECT_EQ(back.Account, L"ops");
    EXPECT_EQ(back.Password, L"Secret2");
    // Unticking the enable box arrives in the caller's variable, which started at 1.
    EXPECT_EQ(unitEnable, 0);

    // The test mail goes through the sender with the page's values and shows its result.
    rig.controls.SetText(CDlgMailMenu::kServer, L"smtp.other.example");
    const std::wstring result = page.OnSendTest();
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0].SMTPServ, L"smtp.other.example");
    EXPECT_EQ(sender->calls[0].Message, L"Send Test Mail.");
    // The returned result is also the last message shown, so both must be the same text.
    EXPECT_EQ(rig.messages.back(), result);

    rig.controls.SetComboSelection(2899, 1);
    // The selector returns the number attached to the chosen entry: index 1 is the pair with 7.
    EXPECT_EQ(page.OnPageSelectorChange(), 7);
    SetMailRelay({});
}

TEST(MailSettingsPage, NoLoggerShowsNothingAndStoresNothing) {
    CDataEx hub;
    // A copy, not a reference, so that a change of the hub's record would show in the comparison
    // at the end.
    const stMailSetting before = hub.GetIniFile()->Mail;
    FormRig rig(CDlgMailMenu::kControls);
    // Null stands in place of the unit's switch. The page then does not even fill its lists, and
    // OK writes nothing although the server edit was changed.
    CDlgMailMenu page(rig.controls, rig.Services(), hub, nullptr, nullptr);
    page.OnInitDialog();
    EXPECT_EQ(rig.controls.GetComboCount(CDlgMailMenu::kPreset), 0);
    rig.controls.SetText(CDlgMailMenu::kServer, L"x");
    page.OnOK();
    EXPECT_EQ(hub.GetIniFile()->Mail.SMTPServ, before.SMTPServ);
}

TEST(ExcelPage, NextSheetRowAndOk) {
    // The caller's record: the page gets a pointer to it and writes into it at OK.
    stExcelSetting unit;
    unit.Enable = 2;
    unit.Sampling = 26;
    int savedCalls = 0;
    FormRig rig(CDlgExcelMenu::kControls);
    // Counts how often the changed record is handed over for saving; one OK must lead to exactly
    // one call.
    CDlgExcelMenu page(rig.controls, rig.Services(), &unit, [&](const stExcelSetting&) { ++savedCalls; });
    page.OnInitDialog();
    EXPECT_EQ(rig.controls.GetComboCount(CDlgExcelMenu::kColumn), 26);
    EXPECT_EQ(rig.controls.GetComboItemText(CDlgExcelMenu::kColumn, 25), L"Z");
    // A long template path: cut in the field, whole in its tip.
    const std::wstring path = L"C:\\Users\\operator\\Documents\\Templates\\Bench\\Report.xltx";
    page.OnBrowseTemplate(path);
    // The path has 55 characters and is cut to 35 for the field, so the whole of it can be read in
    // the tip alone.
    EXPECT_EQ(rig.controls.GetText(CDlgExcelMenu::kTemplate).size(), 35u);
    EXPECT_EQ(page.ToolTipText(CDlgExcelMenu::kTemplate), path);
    rig.controls.SetText(CDlgExcelMenu::kSheet, L"Run 7");
    page.OnSheetChanged();
    EXPECT_EQ(page.ToolTipText(CDlgExcelMenu::kSheet), L"Run 7");
    // A numeric field such as the row has no tip.
    EXPECT_EQ(page.ToolTipText(CDlgExcelMenu::kRow), L"");

    struct Case {
        int row;
        const wchar_t* typed;
        bool accepted;
    };
    const Case cases[] = {
        {1, L"999", false},
        {1, L"1048577", false},
        {1, L"0", true},
        {1, L"1000", true},
        {1500, L"0", false},
        {1500, L"1200", false},
        {1500, L"2000", true},
        {1, L"", false},
    };
    for (const Case& c : cases) {
        // The next-sheet number goes back to 65535 first, which also ends an error left by the
        // previous case. Set later, a row of 1500 would meet a smaller number and be pulled below
        // it.
        rig.controls.SetInt(CDlgExcelMenu::kNextSheet, 65535);
        page.OnNextSheetChanged();
        rig.controls.SetInt(CDlgExcelMenu::kRow, c.row);
        page.OnRowChanged();
        rig.controls.SetText(CDlgExcelMenu::kNextSheet, c.typed);
        page.OnNextSheetChanged();
        // With row 1 the number 1000 is accepted and 999 refused; 0 is accepted too, but not with
        // row 1500, where 1200 also fails because it lies below the row.
        EXPECT_EQ(!page.IsInError(CDlgExcelMenu::kNextSheet), c.accepted) << c.row << " " << c.typed;
        // A refused entry does not reach the record, which keeps the 65535 set at the start of the
        // pass.
        EXPECT_EQ(page.PageRecord().Limit, c.accepted ? ParseDialogInt(c.typed, nullptr) : 65535);
    }

    // A start row past the next-sheet number is pulled below it.
    rig.controls.SetInt(CDlgExcelMenu::kNextSheet, 65535);
    page.OnNextSheetChanged();
    rig.controls.SetInt(CDlgExcelMenu::kRow, 70000);
    page.OnRowChanged();
    // 70000 is larger than 65535, so the row becomes 65535 - 1. The corrected number is written
    // back into the field, not just into the record.
    EXPECT_EQ(rig.controls.GetText(CDlgExcelMenu::kRow), L"65534");

    rig.controls.SetComboSelection(CDlgExcelMenu::kEnable, 0);
    // The enable list itself stays enabled, as it is the way to turn the other fields on again.
    page.OnEnableChanged();
    EXPECT_FALSE(rig.controls.IsEnabled(CDlgExcelMenu::kSheet));
    EXPECT_TRUE(rig.controls.IsEnabled(CDlgExcelMenu::kEnable));

    // OnSheetChanged is not called after this, so "Run" gets into the record because OK reads the
    // field itself.
    rig.controls.SetText(CDlgExcelMenu::kSheet, L"Run");
    rig.controls.SetComboSelection(CDlgExcelMenu::kColumn, 2);
    page.OnOkButton();
    // The stored code is one above the list index: entry 0 gives 1, replacing the 2 the record
    // came with.
    EXPECT_EQ(unit.Enable, 1);
    EXPECT_EQ(unit.Sheet, L"Run");
    // The column is stored as the index counted from 0, so 2 is the third entry, C.
    EXPECT_EQ(unit.Col, 2);
    EXPECT_EQ(unit.Row, 65534);
    EXPECT_EQ(unit.Sampling, 26);  // kept, not reset to 0
    EXPECT_EQ(savedCalls, 1);
    // This path has 51 characters; the result has the same 35 as the one shown in the field above.
    EXPECT_EQ(CDlgExcelMenu::ShortTemplatePath(L"C:\\A\\very\\long\\folder\\name\\of\\templates\\Default.xlt")
                  .size(),
              35u);
}

}  // namespace
}  // namespace kx::test
