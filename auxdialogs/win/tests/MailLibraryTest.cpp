// "Mail.dll" as the program calls it, through the stand-in: the eleven values in their order, the
// reply, a library that is not there, and an alarm mail of a worker all the way to the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "auxdialogs/Mail.h"
#include "auxdialogs/win/MailLibrary.h"
#include "core/util/tests/TempFiles.h"
#include "platform/Text.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// The calls the stand-in wrote, each split into its eleven values.
std::vector<std::vector<std::wstring>> Outbox(const std::wstring& path) {
    std::vector<std::vector<std::wstring>> calls;
    const std::wstring text = Utf8ToWide(ReadBytes(path));
    std::vector<std::wstring> call(1);
    for (wchar_t c : text) {
        if (c == L'\x1F') {
            call.emplace_back();
        } else if (c == L'\x1E') {
            calls.push_back(call);
            call.assign(1, std::wstring());
        } else {
            call.back() += c;
        }
    }
    return calls;
}

stMailSetting Account() {
    stMailSetting r;
    r.SMTPServ = L"smtp.example.com";
    r.SMTPPort = 465;
    r.SslType = 2;
    r.SecType = 1;
    r.Account = L"bench";
    r.Password = L"p\u00E4ss";
    r.FromAddr = L"logger@example.com";
    r.ToAddr = L"operator@example.com";
    r.CCAddr = L"cc@example.com";
    r.Title = L"Alarm \u30A2\u30E9\u30FC\u30E0";
    r.Message = L"line 1\r\nline 2";
    return r;
}

struct OutboxScope {
    TempFolder folder;
    std::wstring path = folder.File(L"outbox.txt");
    OutboxScope() { SetEnvironmentVariableW(L"KX_MAIL_OUTBOX", path.c_str()); }
    ~OutboxScope() {
        SetEnvironmentVariableW(L"KX_MAIL_OUTBOX", nullptr);
        SetEnvironmentVariableW(L"KX_MAIL_REPLY", nullptr);
    }
};

TEST(MailLibrary, ElevenValuesInTheirOrder) {
    OutboxScope outbox;
    CMailLibrary library;  // "Mail.dll" beside the program
    std::wstring reply;
    ASSERT_TRUE(library.SendMail(Account(), reply)) << WideToUtf8(library.Path());
    EXPECT_EQ(reply, L"OK");
    const auto calls = Outbox(outbox.path);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              (std::vector<std::wstring>{L"smtp.example.com",
                                         L"465",
                                         L"2",
                                         L"1",
                                         L"bench",
                                         L"p\u00E4ss",
                                         L"logger@example.com",
                                         L"operator@example.com",
                                         L"cc@example.com",
                                         L"Alarm \u30A2\u30E9\u30FC\u30E0",
                                         L"line 1\r\nline 2"}));

    SetEnvironmentVariableW(L"KX_MAIL_REPLY", L"ok");
    ASSERT_TRUE(library.SendMail(Account(), reply));
    EXPECT_EQ(reply, L"ok");

    CMailLibrary missing(outbox.folder.File(L"Mail.dll"));
    EXPECT_FALSE(missing.SendMail(Account(), reply));
}

// An alarm mail of the worker, through the library: "ok" is a failure that keeps the texts, "OK"
// sends them.
TEST(MailLibrary, AlarmMailReachesTheLibrary) {
    OutboxScope outbox;
    std::vector<std::wstring> log;
    MailServices services;
    services.sender = std::make_shared<CMailLibrary>();
    services.account = [] { return EncodeMailSetting(Account()); };
    services.log = [&log](const std::wstring& line) { log.push_back(line); };
    services.timing.tick = std::chrono::milliseconds(5);
    CMail2 mail(std::move(services));
    SetEnvironmentVariableW(L"KX_MAIL_REPLY", L"ok");
    EXPECT_EQ(mail.RunSendSequence(Account()), 4);
    SetEnvironmentVariableW(L"KX_MAIL_REPLY", nullptr);
    ASSERT_TRUE(mail.StartWorker());
    mail.Queue(L"first alarm");
    mail.Queue(L"second alarm");
    EXPECT_TRUE(mail.StopWorkerAndWait());
    const auto calls = Outbox(outbox.path);
    ASSERT_GE(calls.size(), 2u);
    std::wstring bodies;
    for (size_t i = 1; i < calls.size(); ++i) bodies += calls[i][10];
    EXPECT_NE(bodies.find(L"first alarm\r\nsecond alarm\r\n"), std::wstring::npos);
    EXPECT_EQ(calls.back()[5], L"p\u00E4ss");  // the password decoded for the library, nowhere else
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace kx::test
