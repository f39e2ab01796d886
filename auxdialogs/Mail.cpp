#include "auxdialogs/Mail.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "core/util/EncodedText.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"

namespace kx {
namespace {

constexpr size_t kQueueLimit = 100;

std::mutex g_relayLock;
stMailRelay g_relay;

// The seven account texts of the record.
template <typename Transform>
stMailSetting MapTexts(const stMailSetting& record, Transform transform) {
    stMailSetting r = record;
    for (std::wstring* text :
         {&r.SMTPServ, &r.FromAddr, &r.POPServ, &r.Account, &r.Password, &r.ToAddr, &r.CCAddr})
        *text = transform(*text);
    return r;
}

// The application's mail record as held (texts encoded). The worker never waits for the settings
// lock (the UI thread may hold it while it waits for the worker): without it, the last copy taken.
class HubAccount {
public:
    stMailSetting operator()() {
        CDataEx* hub = PeekDataEx();
        if (!hub || !hub->GetIniFile()) return m_copy;
        bool heldHere = false;
        if (hub->LockSettings().TryLockRead(heldHere)) {
            m_copy = hub->GetIniFile()->Mail;
            hub->LockSettings().UnlockRead();
        } else if (heldHere) {
            m_copy = hub->GetIniFile()->Mail;
        }
        return m_copy;
    }

private:
    stMailSetting m_copy;
};

}  // namespace

void SetMailRelay(const stMailRelay& relay) {
    std::lock_guard<std::mutex> hold(g_relayLock);
    g_relay = relay;
}

stMailRelay GetMailRelay() {
    std::lock_guard<std::mutex> hold(g_relayLock);
    return g_relay;
}

std::wstring GetRelayHostName() {
    return GetMailRelay().host;
}

stMailSetting EncodeMailSetting(const stMailSetting& record) {
    const CEncryptionCompoundMainParam scramble;
    return MapTexts(record, [&](const std::wstring& t) { return scramble.Encode(t); });
}

stMailSetting DecodeMailSetting(const stMailSetting& record) {
    const CEncryptionCompoundMainParam scramble;
    stMailSetting r = MapTexts(record, [&](const std::wstring& t) { return scramble.Decode(t); });
    // The relay's own sender address goes out only through the relay.
    const stMailRelay relay = GetMailRelay();
    if (r.SMTPServ != relay.host && r.FromAddr == relay.sender) r.FromAddr.clear();
    return r;
}

std::wstring MailResultText(int result) {
    struct Bit {
        int bit, textId;
        const wchar_t* english;
    };
    static const Bit kBits[] = {{1, 1122, L"Connection Error"},
                                {2, 1123, L"Authenticate Error"},
                                {4, 1124, L"Send Mail Error"},
                                {8, 1125, L"Disconnect Error"}};
    const bool texts = PeekDataEx() && PeekDataEx()->IsLanguageAvailable();
    if (result == 0) return texts ? GetText(1126) : L"Send Mail Successful";
    std::wstring out;
    for (const Bit& b : kBits)
        if (result & b.bit) out += texts ? GetText(b.textId) : b.english;
    return out;
}

std::vector<stMailPreset> BuildMailPresetList() {
    const stMailRelay relay = GetMailRelay();
    auto preset = [](int id, const wchar_t* label, int sec, int ssl, int port) {
        stMailPreset p;
        p.textId = id;
        p.label = label;
        p.values.SecType = sec;
        p.values.SslType = ssl;
        p.values.SMTPPort = port;
        return p;
    };
    std::vector<stMailPreset> list{preset(2060, L"--------", 0, 0, 25),
                                   preset(2059, L"Easy Setting", 1, 3, 587),
                                   preset(2062, L"Gmail", 1, 3, 587),
                                   preset(2064, L"Yahoo", 2, 2, 465),
                                   preset(2063, L"Yahoo Japan", 2, 2, 465),
                                   preset(2065, L"Office365", 2, 3, 587)};
    list[1].values.SMTPServ = relay.host;
    list[1].values.FromAddr = relay.sender;
    list[1].values.Account = relay.account;
    list[1].values.Password = relay.password;
    return list;
}

// ---- the shared state of an object and its worker ----

struct CMail::State {
    MailServices services;
    bool library = false;  // CMail2: sends through the outside library
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::wstring> queue;
    int request = 0;      // 0 none, 1 send, 2 stop
    int workerState = 0;  // 3 ready, 4 pausing after a mail
    bool stopAcknowledged = false;
    bool sendPending = false;
    bool running = false;
    std::chrono::steady_clock::time_point pauseEnd{};
    std::mutex sendLock;  // one mail at a time: the worker's and SendQueuedNow's

    std::chrono::steady_clock::time_point Now() const {
        return services.timing.now ? services.timing.now() : std::chrono::steady_clock::now();
    }
    void Log(const std::wstring& text) const {
        if (services.log) services.log(text);
    }

    // Connect, Authenticate, Send, Disconnect of CMail2 (or of the base, which sends nothing).
    int Sequence(const stMailSetting& record) {
        if (!library) return 0;
        std::wstring reply;
        const bool sent = services.sender && services.sender->SendMail(record, reply) && reply == L"OK";
        return sent ? 0 : 4;
    }

    // One mail of everything queued. A failed one is logged and not sent again: its texts were
    // taken from the queue (a retry would mail the same alarms again and again while the library
    // keeps failing). Without wait, nothing when a mail is being sent now.
    void SendQueued(bool wait = true) {
        std::unique_lock<std::mutex> one(sendLock, std::defer_lock);
        if (wait)
            one.lock();
        else if (!one.try_lock())
            return;
        std::deque<std::wstring> texts;
        {
            std::lock_guard<std::mutex> hold(lock);
            texts.swap(queue);
        }
        if (texts.empty()) return;
        std::wstring body = GetText(1120) + L"\r\n\r\n";
        for (const std::wstring& t : texts) body += t + L"\r\n";
        stMailSetting record = DecodeMailSetting(services.account ? services.account() : stMailSetting{});
        record.Message = body;
        const int result = Sequence(record);
        if (result == 0) return;
        Log(FormatW(L"Alarm mail to %ls not sent (%ls): %d alarm texts dropped",
                    record.ToAddr.c_str(),
                    MailResultText(result).c_str(),
                    static_cast<int>(texts.size())));
    }

    // The worker: polls every tick, one mail per request, then the pause. Its words were cleared
    // when it was started (before the thread ran: a text queued at once is not lost).
    void MailLoop() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait_for(hold, services.timing.tick);
            if (request == 1) {
                request = 0;
                sendPending = true;
            } else if (request == 2) {
                request = 0;
                stopAcknowledged = true;
                wake.notify_all();
                return;
            }
            if (workerState == 4 && Now() >= pauseEnd) workerState = 3;
            if (workerState == 3 && sendPending) {
                sendPending = false;
                if (queue.empty()) continue;
                hold.unlock();
                SendQueued();
                hold.lock();
                pauseEnd = Now() + services.timing.pause;
                workerState = 4;
            }
        }
    }
};

// ---- CMail ----

namespace {

// The worker thread: CMail2::MailLoop on the shared state (a worker still inside a send when its
// object was stopped keeps the state alive).
void MailThreadProc(std::shared_ptr<CMail::State> state) {
    SetCurrentThreadLowestPriority();
    state->MailLoop();
}

}  // namespace

CMail::CMail(MailServices services) : m_state(std::make_shared<State>()) {
    m_state->services = std::move(services);
}

CMail::~CMail() {
    StopWorkerAndWait();
    std::lock_guard<std::mutex> worker(m_workerLock);
    if (m_worker.joinable()) m_worker.detach();
    std::lock_guard<std::mutex> hold(m_state->lock);
    if (!m_state->queue.empty())
        m_state->Log(
            FormatW(L"Alarm mail: %d alarm texts not sent", static_cast<int>(m_state->queue.size())));
}

int CMail::Reset() {
    m_connected = 0;
    m_authenticated = 0;
    std::lock_guard<std::mutex> hold(m_state->lock);
    m_state->request = 0;
    m_state->workerState = 0;
    m_state->stopAcknowledged = false;
    m_state->sendPending = false;
    return 1;
}

int CMail::Connect(const stMailSetting&) {
    m_connected = 1;
    return 1;
}

int CMail::Disconnect() {
    return 1;
}

int CMail::Authenticate(const stMailSetting&) {
    m_authenticated = 1;
    return 1;
}

int CMail::Send(const stMailSetting&) {
    return 1;
}

bool CMail::StartWorker() {
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        if (m_state->running) return false;
        m_state->running = true;
        m_state->request = 0;
        m_state->sendPending = false;
        m_state->stopAcknowledged = false;
        m_state->workerState = 3;
    }
    try {
        std::lock_guard<std::mutex> worker(m_workerLock);
        if (m_worker.joinable()) m_worker.detach();  // one let go at an earlier stop
        m_worker = std::thread(MailThreadProc, m_state);
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->running = false;
        return false;
    }
    return true;
}

bool CMail::StopWorkerAndWait() {
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        if (!m_state->running) return false;
    }
    // What is queued goes now; a worker inside a send keeps it (the stop does not wait for that).
    if (auto* mail = dynamic_cast<CMail2*>(this))
        mail->SendQueuedNow(false);
    else if (m_state->library)
        m_state->SendQueued(false);
    std::unique_lock<std::mutex> hold(m_state->lock);
    m_state->stopAcknowledged = false;
    m_state->request = 2;
    m_state->wake.notify_all();
    const bool stopped = m_state->wake.wait_for(
        hold, m_state->services.timing.stopWait, [this] { return m_state->stopAcknowledged; });
    m_state->running = false;
    hold.unlock();
    std::lock_guard<std::mutex> worker(m_workerLock);
    // A worker that stopped is waited for to its end: a thread left running could still be in its
    // last steps when the program ends. One still inside a send keeps the state it shares.
    if (m_worker.joinable()) {
        if (stopped)
            m_worker.join();
        else
            m_worker.detach();
    }
    return stopped;
}

bool CMail::IsRunning() const {
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->running;
}

bool CMail::IsStopping() const {
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->request == 2;
}

int CMail::QueuedCount() const {
    std::lock_guard<std::mutex> hold(m_state->lock);
    return static_cast<int>(m_state->queue.size());
}

void CMail::Queue(const std::wstring& text) {
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        if (m_state->running && m_state->request != 2 && m_state->queue.size() < kQueueLimit) {
            // The worker takes it at its next poll, with whatever else a burst brings by then.
            m_state->queue.push_back(text);
            m_state->request = 1;
            return;
        }
    }
    m_state->Log(L"Alarm mail queue full or stopped: an alarm text dropped");
}

// ---- CMail2 ----

CMail2::CMail2(MailServices services) : CMail(std::move(services)) {
    m_state->library = true;
}

int CMail2::Reset() {
    return 1;
}

int CMail2::Send(const stMailSetting& record) {
    try {
        std::wstring reply;
        return m_state->services.sender && m_state->services.sender->SendMail(record, reply) && reply == L"OK"
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

int CMail2::RunSendSequence(const stMailSetting& record) {
    if (Connect(record) == 0) return 1;
    if (Authenticate(record) == 0) {
        Disconnect();
        return 2;
    }
    if (Send(record) == 0) {
        Disconnect();
        return 4;
    }
    return Disconnect() == 0 ? 8 : 0;
}

void CMail2::SendQueuedNow(bool waitForSend) {
    if (IsRunning() && m_state->library) m_state->SendQueued(waitForSend);
}

// ---- the recordings' mails ----

namespace {

class AlarmMailFactory final : public IAlarmMailFactory {
public:
    AlarmMailFactory(MailServices services, std::function<bool(const CSettingParam&)> enabled)
        : m_services(std::move(services)), m_enabled(std::move(enabled)) {}

    std::unique_ptr<IAlarmMail> Create(CSettingParam* settings) override {
        if (!settings || !m_enabled || !m_enabled(*settings)) return nullptr;
        MailServices services = m_services;
        if (!services.account) {
            auto account = std::make_shared<HubAccount>();
            (*account)();  // the copy a busy lock leaves the worker
            services.account = [account] { return (*account)(); };
        }
        auto mail = std::make_unique<CMail2>(std::move(services));
        mail->StopWorker();
        if (!mail->StartWorker()) return nullptr;
        return mail;
    }

private:
    MailServices m_services;
    std::function<bool(const CSettingParam&)> m_enabled;
};

}  // namespace

std::unique_ptr<IAlarmMailFactory> CreateAlarmMailFactory(MailServices services,
                                                          std::function<bool(const CSettingParam&)> enabled) {
    return std::make_unique<AlarmMailFactory>(std::move(services), std::move(enabled));
}

}  // namespace kx
