// The UDP search of the LAN and the network-restart datagram.
#include <chrono>
#include <thread>

#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "core/records/TimeRecords.h"
#include "core/util/SystemText.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

constexpr uint32_t kBoxOkCancel = 1;    // MB_OKCANCEL
constexpr int kButtonCancel = 2;        // IDCANCEL
constexpr size_t kReceiveBytes = 2048;  // larger datagrams than an answer are read whole and ignored

std::wstring AnsiName(const std::string& bytes) {
    return SystemTextToWide(bytes);
}

// The 100 ns count repeats in its low 32 bits after 2^32 units, about 429 seconds, so numbers
// taken further apart than that can coincide.
uint32_t NewTransaction() {
    // The low 32 bits of the system time as a file time (100 ns units since 1601).
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() /
                           100;
    // 116444736000000000 is the span from 1601 to 1970 in 100 ns units (11644473600 s times 10^7);
    // the system clock counts from 1970, so it is added before the conversion.
    return TransactionOfFileTime(static_cast<uint64_t>(since1970) + 116444736000000000ULL);
}

}  // namespace

// Returns 0 for a datagram that does not parse as an answer to this request, 1 for an accepted
// answer and 2 for the end of reading. The 2 has two causes: nothing could be read, or this answer
// brought the counter to the limit. Only the second raises the counter, and SearchLan tells them
// apart by that.
int CMasterTable::ReadSearchReply(CDevIoEx* link, const Datagram& request, stSearchResult& result,
                                  int& counter) {
    uint8_t buffer[kReceiveBytes];
    uint32_t count = sizeof buffer;
    LinkAddress from;
    if (!link || link->ReadFrom(reinterpret_cast<char*>(buffer), count, from) != 0) return 2;
    if (!ParseSearchReply(buffer, count, request, result, &AnsiName)) return 0;
    ++counter;
    return counter >= kSearchAnswerLimit ? 2 : 1;
}

// Sends one request, then collects answers until a read fails, the limit is reached or no slot can
// be had. The return value is that of the last RegisterSlot call, or 0 if none was made.
int CMasterTable::SearchLan() {
    std::unique_ptr<CDevIoEx> link = m_links->MakeLink(kLinkUdp, nullptr, -1, false);
    const int opened = link->OpenIp(m_datagramAddress, m_datagramPort, 10000);
    link->WriteLog(FormatW(L"UdpOpen(LAN IP=%x, Port=%d) ret=%d", -1, kLoggerPort, opened));
    if (!opened) {
        link->Close();
        return 0;
    }
    // Kept for the whole loop, because each received datagram is parsed against this same request.
    const Datagram request = BuildSearchRequest(NewTransaction());
    uint32_t count = static_cast<uint32_t>(request.size());
    const LinkAddress to{m_datagramAddress, static_cast<uint16_t>(m_datagramPort)};
    if (link->WriteTo(reinterpret_cast<const char*>(request.data()), count, to, 5000) != 0) {
        link->Close();
        return 0;
    }
    int counter = 0;
    int result = 0;
    for (;;) {
        stSearchResult answer;
        const int before = counter;
        const int read = ReadSearchReply(link.get(), request, answer, counter);
        // Set before the lookup below, which compares the complete request with those in the
        // slots.
        answer.request.port = m_foundLoggerPort;
        const bool accepted = counter > before;
        if (accepted && (answer.busy != 0 || FindSlotByAddress(answer.request) >= 0)) {
            // A logger that is busy or already in a slot does not use up the pass: loggers answer in
            // much the same order each time, so counting them would never reach past the twentieth.
            --counter;
        } else if (accepted) {
            CSlotFill held(*this);
            const int slot = held.Slot();
            // Leaves the loop rather than the method, so the link is still closed below.
            if (slot < 0) break;
            if (answer.modelId != kx::kModelNop) {
                SetSlotStatus(slot, kStReserved);
                {
                    std::lock_guard<std::recursive_mutex> hold(m_slotLock);
                    stLoggerDevice& s = m_stLoggerDevice[static_cast<size_t>(slot)];
                    // The slot is filled from the answer alone; no connection to the logger is
                    // opened here.
                    s.link = nullptr;
                    s.IF = kIfLanSearch;
                    s.modelId = answer.modelId;
                    s.modelName = ModelNameOf(answer.modelId);
                    s.channelCount = answer.channelCount;
                    s.unitCount = answer.unitCount;
                    s.idNumber = answer.idNumber;
                    s.request = answer.request;
                    s.loggerName = answer.loggerName;
                }
                if (!held.Finish()) result = RegisterSlot(slot);
            }
        }
        // An accepted answer at the limit may have been taken back above: the counter goes from
        // limit - 1 to the limit and back, read is still 2, and the loop must go on.
        if (read == 2 && (!accepted || counter >= kSearchAnswerLimit)) break;
    }
    link->Close();
    return result;
}

// A result of 1 means the datagram was sent; no reply is read.
int CMasterTable::SendNetworkRestart(uint32_t address) {
    std::unique_ptr<CDevIoEx> link = m_links->MakeLink(kLinkUdp, nullptr, -1, false);
    if (!link->OpenIp(address, m_datagramPort, 10000)) {
        link->Close();
        return 0;
    }
    const Datagram request = BuildRestartRequest(NewTransaction());
    uint32_t count = static_cast<uint32_t>(request.size());
    const LinkAddress to{address, static_cast<uint16_t>(m_datagramPort)};
    const int sent = link->WriteTo(reinterpret_cast<const char*>(request.data()), count, to, 3000);
    link->Close();
    return sent == 0 ? 1 : 0;
}

// Also returns 1 when the model needs no confirmation, there is no hub or the user cancels, so 1
// does not prove that a restart was sent.
int CMasterTable::ConfirmNetworkRestart(int modelId, uint32_t address) {
    if (!ConnectionModelRowOf(modelId).confirmsNetworkRestart) return 1;
    CDataEx* hub = GetDataHub();
    if (!hub) return 1;
    if (hub->ShowMessage(hub->GetText(1181) + L"\n" + hub->GetText(1182), kBoxOkCancel) == kButtonCancel)
        return 1;
    const int sent = SendNetworkRestart(address);
    std::wstring wait = hub->GetText(1183);
    // The search resumes behind the two characters just inserted: a mark at 5 continues at 7. A
    // replacement of another length needs another step.
    for (size_t at = wait.find(L"<N>"); at != std::wstring::npos; at = wait.find(L"<N>", at + 2))
        wait.replace(at, 3, L"20");
    hub->ShowMessage(wait, 0);
    // The wait comes from m_restartWaitMs, while the number shown to the user is fixed text;
    // changing one does not change the other.
    Pause(m_restartWaitMs);
    hub->ShowMessage(hub->GetText(1184), 0);
    return sent;
}
