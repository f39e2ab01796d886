// The alarm mail: what goes to the outside library and when (one mail for a burst, a pause of a
// minute on a clock of the test's), the bound of the queue, the stop, failures logged and not retried,
// and an object that goes while its worker is still sending.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "auxdialogs/Mail.h"
#include "core/hub/DataEx.h"
#include "core/util/EncodedText.h"
#include "settings/SettingParam.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// Records every call; answers reply (or has no library at all).
class RecordingSender : public IMailSender {
public:
    bool SendMail(const stMailSetting& decoded, std::wstring& out) override {
        std::unique_lock<std::mutex> hold(lock);
        calls.push_back(decoded);
        changed.notify_all();
        changed.wait(hold, [this] { return !blocked; });
        out = reply;
        return available;
    }
    size_t Count() {
        std::lock_guard<std::mutex> hold(lock);
        return calls.size();
    }
    stMailSetting Call(size_t i) {
        std::lock_guard<std::mutex> hold(lock);
        return calls.at(i);
    }
    void Release() {
        std::lock_guard<std::mutex> hold(lock);
        blocked = false;
        changed.notify_all();
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<stMailSetting> calls;
    std::wstring reply = L"OK";
    bool available = true;
    bool blocked = false;
};

struct Clock {
    std::atomic<int64_t> ms{0};
    mutable std::atomic<int> reads{0};
    std::chrono::steady_clock::time_point Now() const {
        ++reads;
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
    }
};

struct MailRig {
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
    Clock clock;
    std::mutex logLock;
    std::vector<std::wstring> log;
    stMailSetting account;

    MailRig() {
        account.SecType = 1;
        account.SslType = 3;
        account.SMTPServ = L"smtp.example.com";
        account.SMTPPort = 587;
        account.FromAddr = L"logger@example.com";
        account.Account = L"bench";
        account.Password = L"s3cret pass";
        account.ToAddr = L"operator@example.com";
        account.CCAddr = L"cc@example.com";
        account.Title = L"Alarm";
        account = EncodeMailSetting(account);
    }
    MailServices Services() {
        MailServices s;
        s.sender = sender;
        s.account = [this] { return account; };
        s.log = [this](const std::wstring& line) {
            std::lock_guard<std::mutex> hold(logLock);
            log.push_back(line);
        };
        s.timing.tick = 2ms;
        s.timing.stopWait = 10s;
        s.timing.now = [this] { return clock.Now(); };
        return s;
    }
    std::vector<std::wstring> Log() {
        std::lock_guard<std::mutex> hold(logLock);
        return log;
    }
    // The pause runs from the end of a send: once a test has seen the send, it moves the clock only
    // after the worker has read it again.
    bool WaitForThePausesStart() {
        const int seen = clock.reads.load();
        return WaitFor([&] { return clock.reads.load() > seen; });
    }
};

std::wstring Body(std::initializer_list<std::wstring> texts) {
    std::wstring body = GetText(1120) + L"\r\n\r\n";
    for (const std::wstring& t : texts) body += t + L"\r\n";
    return body;
}

TEST(Mail, SettingsEncodedAndDecoded) {
    stMailSetting plain;
    plain.SMTPServ = L"smtp.example.com";
    plain.FromAddr = L"a@example.com";
    plain.POPServ = L"pop.example.com";
    plain.Account = L"user";
    plain.Password = L"pa\u00DFword";
    plain.ToAddr = L"b@example.com";
    plain.CCAddr = L"c@example.com";
    plain.Title = L"title";
    const stMailSetting held = EncodeMailSetting(plain);
    const CEncryptionCompoundMainParam scramble;
    for (const std::wstring* t : {&held.SMTPServ,
                                  &held.FromAddr,
                                  &held.POPServ,
                                  &held.Account,
                                  &held.Password,
                                  &held.ToAddr,
                                  &held.CCAddr})
        EXPECT_TRUE(scramble.IsEncoded(*t));
    EXPECT_EQ(held.Title, L"title");  // subject and message stay plain
    const stMailSetting back = DecodeMailSetting(held);
    EXPECT_EQ(back.Password, plain.Password);
    EXPECT_EQ(back.CCAddr, plain.CCAddr);

    // The relay's own sender address goes out only through the relay.
    SetMailRelay({L"relay.example.com", L"alarm@relay.example.com", L"", L""});
    stMailSetting viaOther = plain;
    viaOther.FromAddr = L"alarm@relay.example.com";
    EXPECT_EQ(DecodeMailSetting(EncodeMailSetting(viaOther)).FromAddr, L"");
    viaOther.SMTPServ = L"relay.example.com";
    EXPECT_EQ(DecodeMailSetting(EncodeMailSetting(viaOther)).FromAddr, L"alarm@relay.example.com");
    const std::vector<stMailPreset> presets = BuildMailPresetList();
    ASSERT_EQ(presets.size(), 6u);
    EXPECT_EQ(presets[1].values.SMTPServ, L"relay.example.com");
    EXPECT_EQ(
        (std::vector<int>{presets[3].values.SecType, presets[3].values.SslType, presets[3].values.SMTPPort}),
        (std::vector<int>{2, 2, 465}));
    EXPECT_EQ(presets[0].values.SMTPPort, 25);
    SetMailRelay({});
}

// The language's texts, or the English ones where no language texts could be read.
TEST(Mail, ResultTexts) {
    const bool texts = PeekDataEx() && PeekDataEx()->IsLanguageAvailable();
    EXPECT_EQ(MailResultText(0), texts ? GetText(1126) : L"Send Mail Successful");
    EXPECT_EQ(MailResultText(4), texts ? GetText(1124) : L"Send Mail Error");
    EXPECT_EQ(MailResultText(1 | 8),
              texts ? GetText(1122) + GetText(1125) : std::wstring(L"Connection ErrorDisconnect Error"));
}

// After a mail the worker waits a minute; the alarms of that minute go together in one mail.
TEST(Mail, OneMailPerBurstThenAMinutesPause) {
    MailRig rig;
    CMail2 mail(rig.Services());
    ASSERT_TRUE(mail.StartWorker());
    EXPECT_FALSE(mail.StartWorker());
    mail.Queue(L"alarm 1");
    ASSERT_TRUE(WaitFor([&] { return rig.sender->Count() == 1; }));
    ASSERT_TRUE(rig.WaitForThePausesStart());
    const stMailSetting sent = rig.sender->Call(0);
    EXPECT_EQ(sent.Message, Body({L"alarm 1"}));
    // The eleven values, the account's texts decoded.
    EXPECT_EQ(sent.SMTPServ, L"smtp.example.com");
    EXPECT_EQ(sent.SMTPPort, 587);
    EXPECT_EQ(sent.SslType, 3);
    EXPECT_EQ(sent.SecType, 1);
    EXPECT_EQ(sent.Account, L"bench");
    EXPECT_EQ(sent.Password, L"s3cret pass");
    EXPECT_EQ(sent.FromAddr, L"logger@example.com");
    EXPECT_EQ(sent.ToAddr, L"operator@example.com");
    EXPECT_EQ(sent.CCAddr, L"cc@example.com");
    EXPECT_EQ(sent.Title, L"Alarm");

    rig.clock.ms = 10000;  // 10 s after the mail: three alarms
    for (const wchar_t* t : {L"alarm 2", L"alarm 3", L"alarm 4"}) mail.Queue(t);
    rig.clock.ms = 59999;
    EXPECT_FALSE(WaitFor([&] { return rig.sender->Count() > 1; }, 100ms));
    rig.clock.ms = 60000;  // a minute after the first mail
    ASSERT_TRUE(WaitFor([&] { return rig.sender->Count() == 2; }));
    EXPECT_EQ(rig.sender->Call(1).Message, Body({L"alarm 2", L"alarm 3", L"alarm 4"}));
    EXPECT_TRUE(mail.StopWorkerAndWait());
    EXPECT_FALSE(mail.IsRunning());
    EXPECT_TRUE(rig.Log().empty());
}

TEST(Mail, QueueHoldsAHundredTextsAndStopSendsThem) {
    MailRig rig;
    CMail2 mail(rig.Services());
    mail.Queue(L"before the worker");  // no worker: dropped
    EXPECT_EQ(mail.QueuedCount(), 0);
    ASSERT_TRUE(mail.StartWorker());
    mail.Queue(L"first");
    ASSERT_TRUE(WaitFor([&] { return rig.sender->Count() == 1; }));
    // In the pause: a hundred texts wait, the next is dropped and logged.
    for (int i = 0; i < 101; ++i) mail.Queue(L"text " + std::to_wstring(i));
    EXPECT_EQ(mail.QueuedCount(), 100);
    EXPECT_EQ(rig.Log().size(), 2u);
    // The stop sends them at once, without waiting for the pause.
    EXPECT_TRUE(mail.StopWorkerAndWait());
    ASSERT_EQ(rig.sender->Count(), 2u);
    EXPECT_NE(rig.sender->Call(1).Message.find(L"text 99\r\n"), std::wstring::npos);
    EXPECT_EQ(rig.sender->Call(1).Message.find(L"text 100"), std::wstring::npos);
    EXPECT_FALSE(mail.IsStopping());
    mail.Queue(L"after the stop");
    EXPECT_EQ(mail.QueuedCount(), 0);
}

// A reply other than exactly "OK" is a failure: logged (never with the password) and not sent
// again; texts queued later go in the next mail after the pause.
TEST(Mail, FailedMailIsLoggedAndNotSentAgain) {
    MailRig rig;
    rig.sender->reply = L"ok";
    CMail2 mail(rig.Services());
    EXPECT_EQ(mail.RunSendSequence(DecodeMailSetting(rig.account)), 4);
    ASSERT_TRUE(mail.StartWorker());
    mail.Queue(L"alarm");
    ASSERT_TRUE(WaitFor([&] { return !rig.Log().empty(); }));
    ASSERT_TRUE(rig.WaitForThePausesStart());
    EXPECT_NE(rig.Log()[0].find(MailResultText(4)), std::wstring::npos);
    EXPECT_NE(rig.Log()[0].find(L"1 alarm texts dropped"), std::wstring::npos);
    EXPECT_EQ(mail.QueuedCount(), 0);
    const size_t sent = rig.sender->Count();
    rig.sender->reply = L"OK";
    rig.clock.ms = 60000;
    mail.Queue(L"later");
    ASSERT_TRUE(WaitFor([&] { return rig.sender->Count() == sent + 1; }));
    EXPECT_EQ(rig.sender->Call(sent).Message, Body({L"later"}));
    EXPECT_TRUE(mail.StopWorkerAndWait());
    EXPECT_EQ(rig.sender->Count(), sent + 1);

    // Without the library every send fails the same way.
    MailRig none;
    none.sender->available = false;
    CMail2 missing(none.Services());
    ASSERT_TRUE(missing.StartWorker());
    missing.Queue(L"alarm");
    ASSERT_TRUE(WaitFor([&] { return !none.Log().empty(); }));
    missing.StopWorkerAndWait();
    for (const std::vector<std::wstring>& log : {rig.Log(), none.Log()})
        for (const std::wstring& line : log) EXPECT_EQ(line.find(L"s3cret"), std::wstring::npos);
}

// The object goes while its worker is still inside the library: the worker finishes on the state
// it shares, not on the freed object.
TEST(Mail, ObjectGoesWhileItsWorkerSends) {
    MailRig rig;
    rig.sender->blocked = true;
    MailServices services = rig.Services();
    services.timing.stopWait = 20ms;
    {
        CMail2 mail(std::move(services));
        ASSERT_TRUE(mail.StartWorker());
        mail.Queue(L"alarm");
        ASSERT_TRUE(WaitFor([&] { return rig.sender->Count() == 1; }));
    }
    rig.sender->Release();
    EXPECT_TRUE(WaitFor([&] { return rig.sender.use_count() == 1; }));  // the worker let its state go
}

TEST(Mail, FactoryMakesMailsOfLoggersWithMailOn) {
    MailRig rig;
    bool on = false;
    auto factory = CreateAlarmMailFactory(rig.Services(), [&](const CSettingParam&) { return on; });
    std::unique_ptr<CSettingParam> settings = CSettingParam::CreateForModel(kModelKelmar);
    EXPECT_EQ(factory->Create(settings.get()), nullptr);
    EXPECT_EQ(factory->Create(nullptr), nullptr);
    on = true;
    std::unique_ptr<IAlarmMail> mail = factory->Create(settings.get());
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->IsRunning());
    mail->Queue(L"alarm");
    EXPECT_TRUE(WaitFor([&] { return rig.sender->Count() == 1; }));
    mail->StopWorker();
    EXPECT_FALSE(mail->IsRunning());
}

}  // namespace
}  // namespace kx::test
