// The alarm mail of a recording: the recording's data writer queues one text for every record in
// which an alarm output comes on; a worker collects what is queued into one mail, hands it to the
// outside library "Mail.dll" (which does the SMTP dialogue) and then waits 60 s before it sends
// again. The mail settings page sends its test mail through the same sequence.
//
// The worker shares its state with the object (the queue, the words, the sender): an object that
// is destroyed while its worker is still inside a send leaves the worker a state that lives until
// it ends. A mail that fails is logged with the count of its texts and not sent again; a full
// queue logs what it drops. No password is ever written to a log.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connections/tmpfiles/TmpFileServices.h"
#include "core/hub/AppSettings.h"

namespace kx {

// The mail relay provided for this system: settings of the system, none built into the program
// (empty until the program is given them).
struct stMailRelay {
    std::wstring host;
    std::wstring sender;
    std::wstring account;
    std::wstring password;  // held encoded (CEncryptionCompoundMainParam), as the mail record's
};
void SetMailRelay(const stMailRelay& relay);
stMailRelay GetMailRelay();
std::wstring GetRelayHostName();

// The seven account texts encoded / decoded (the settings scramble). Decoding also clears a
// sender that is the relay's own address when the server is not the relay.
stMailSetting EncodeMailSetting(const stMailSetting& record);
stMailSetting DecodeMailSetting(const stMailSetting& record);

// "Mail.dll": its export "SendMail" with the record's eleven values; false when the library or the
// export cannot be had. reply: the text the export returned ("OK" alone means sent).
class IMailSender {
public:
    virtual ~IMailSender() = default;
    virtual bool SendMail(const stMailSetting& decoded, std::wstring& reply) = 0;
};

// Bits 1, 2, 4, 8 of a send sequence's result: connection, authentication, send, disconnect.
std::wstring MailResultText(int result);

struct stMailPreset {
    int textId = 0;
    std::wstring label;
    stMailSetting values;
};
// "--------", the relay ("Easy Setting"), and four providers. The providers' hosts and the relay's
// values come from settings (the relay's: GetMailRelay).
std::vector<stMailPreset> BuildMailPresetList();

struct MailTiming {
    std::chrono::milliseconds tick{100};     // the worker's poll
    std::chrono::milliseconds pause{60000};  // after a mail
    std::chrono::milliseconds stopWait{100000};
    std::function<std::chrono::steady_clock::time_point()> now;  // empty: the steady clock
};

struct MailServices {
    std::shared_ptr<IMailSender> sender;
    // The application's mail record (texts as held, encoded); empty: the hub's.
    std::function<stMailSetting()> account;
    // Where results and drops are logged; empty: nowhere.
    std::function<void(const std::wstring&)> log;
    MailTiming timing;
};

// The base: a sequence that always succeeds; CMail2 sends through the outside library.
class CMail : public IAlarmMail {
public:
    explicit CMail(MailServices services);
    ~CMail() override;
    CMail(const CMail&) = delete;
    CMail& operator=(const CMail&) = delete;

    virtual int Reset();
    virtual int Connect(const stMailSetting& record);
    virtual int Disconnect();
    virtual int Authenticate(const stMailSetting& record);
    virtual int Send(const stMailSetting& record);

    // Starts the worker (lowest priority); false when one runs or it cannot start.
    bool StartWorker();
    // Sends what is queued (CMail2::SendQueuedNow), then asks the worker to stop and waits for it
    // (bounded). True when it stopped in time; either way this object forgets it.
    bool StopWorkerAndWait();

    // IAlarmMail (the recording's data writer).
    bool IsRunning() const override;
    bool IsStopping() const override;
    int QueuedCount() const override;
    void Queue(const std::wstring& text) override;
    void StopWorker() override { StopWorkerAndWait(); }

    int Connected() const { return m_connected; }
    int Authenticated() const { return m_authenticated; }

    struct State;

protected:
    std::shared_ptr<State> m_state;
    int m_connected = 0;
    int m_authenticated = 0;

private:
    // Joined when it stops in time; only one still inside a send at the stop's end is let go (it
    // keeps the state it shares).
    std::mutex m_workerLock;  // a stop from the writer and the owner's end never take it both
    std::thread m_worker;
};

class CMail2 : public CMail {
public:
    explicit CMail2(MailServices services);
    int Reset() override;
    int Send(const stMailSetting& record) override;
    // Connect, Authenticate, Send, Disconnect: 0, or the bits of the first step that failed.
    int RunSendSequence(const stMailSetting& record);
    // Sends the queue at once, regardless of the pause (when a worker runs and texts are queued);
    // waitForSend false: nothing when the worker is inside a send (the stop does not wait for it).
    void SendQueuedNow(bool waitForSend = true);
};

// The alarm mails of recordings, made at a recording's start for the loggers whose mail is on.
// enabled: whether a logger's mail is on (empty: never).
std::unique_ptr<IAlarmMailFactory> CreateAlarmMailFactory(MailServices services,
                                                          std::function<bool(const CSettingParam&)> enabled);

}  // namespace kx
